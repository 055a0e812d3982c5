/*
 * Edits the values and the display name of numbered flags, for addresses or contact persons
 * depending on iTabellenWahl. loadOnShow writes the captions and loads flag 1; after that the flag
 * buttons and the spin edit both switch through chooseFlag and are set back to m_flag when it
 * refuses. Rows are written through the grid model, with checkBeforePost ahead of the write and
 * followRenamedValue after it. Renaming and deleting compare against m_storedNames, a snapshot of
 * the short names by ID, to offer the same change for the records that hold the old name, so it
 * must be retaken after each load, write and deletion. updateButtons derives the button states
 * from the model, and menu entries and editing shortcuts work by clicking those buttons.
 */
#include "dialogs/DKennzeichenOptionen.h"

#include "dialogs/FlagDefinitions.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using namespace flagdefs;

// Shared by the dialog's instances: once nameEdited has shown its message it clears this, and a
// later dialog stays silent too.
bool TDlgKennzeichenOptionen::bShowMassage = true;

namespace {

const char* const kHelpPage = "QUORAN_Bedienungsanleitung_Stammdaten_Kontakte";
const char* const kUeberschrift = "Aktuelles Kennzeichen Nr. %1: %2";
const char* const kNoShortName = "Kennzeichen muß einen Wert haben.";
const char* const kShortNameTaken = "Kennzeichen-Name ist schon vorhanden.";
const char* const kNoDescription = "Bezeichnung muß einen Wert haben.";
const QString kFlagsOfRecordsUnchanged =
    QStringLiteral("Die Kennzeichen der Datensätze wurden nicht geändert:");
const char* const kNamesUnreadable = "Die Bezeichnungen für das Kennzeichen konnten nicht vergeben werden.";
const char* const kNameTooLong = "Bezeichnung für das Kennzeichen kann höchstens 12 Zeichen enthalten.";
const char* const kNameEmpty = "Die Bezeichnung für das Kennzeichen muss einen Wert haben.";

QString renameQuestion(int count, const QString& oldName, const QString& newName)
{
    // Both names go into one arg() call, which replaces them in a single pass. With separate
    // calls, an old name containing "%3" would itself be filled in.
    return QStringLiteral("Für dieses Kennzeichen gibt es %1 Einträge in den Kontakten!\n\n"
                          "Wollen Sie diese Kennzeichen nun von \"%2\" nach \"%3\" umbenennen?\n"
                          "(Dringend empfohlen!)")
        .arg(count)
        .arg(oldName, newName);
}

QString clearQuestion(int count)
{
    return QStringLiteral(
               "Für dieses Kennzeichen gibt es noch %1 Datensätze!\nDiese Kennzeichen nun entfernen?")
        .arg(count);
}

AdoQuery* namedQuery(QObject* owner, const char* name, TDM* dm)
{
    auto* query = makeNamed<AdoQuery>(QLatin1String(name), owner);
    // Without a data module the query gets a null connection instead of the pointer being
    // dereferenced.
    query->setConnection(dm ? dm->ADOConnection1 : nullptr);
    return query;
}

QPushButton* barButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = makeNamed<QPushButton>(QLatin1String(name), caption, parent);
    // Keeps Enter in a field of the dialog from pressing one of these buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDlgKennzeichenOptionen::TDlgKennzeichenOptionen(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgKennzeichenOptionen")), m_dm(dm),
      m_qryKennzeichen(namedQuery(this, "qryKennzeichen", dm)),
      m_qryKennzeichenBereich(namedQuery(this, "qryKennzeichenBereich", dm)),
      m_qryHelfer(namedQuery(this, "qryHelfer", dm))
{
    QString table;
    GetTabellenName(QStringLiteral("~ADRKENNZ"), table);
    // saveName appends and edits rows through this query, so it needs a target table and the ID as
    // key.
    m_qryKennzeichenBereich->setUpdateTable(table, {QStringLiteral("ID")});
    m_qryKennzeichenBereich->setReadOnly(false);
    m_qryHelfer->setReadOnly(true);
    // The base's own buttons stay out of sight; closing runs through "Beenden" and cancelAction.
    btnOK()->hide();
    btnCancel()->hide();
    // The order matters: buildButtonBar puts m_grid into the layout and hangs the menu on it, and
    // buildKeys copies the button pointers that buildButtonBar creates.
    buildFlagButtons();
    buildValueGrid();
    buildButtonBar();
    buildNamePanel();
    buildKeys();
    resize(720, 520);
}

// Child widgets are destroyed by the QWidget base after this body, when the members of this class
// are already gone, so the link to qApp has to be cut here.
TDlgKennzeichenOptionen::~TDlgKennzeichenOptionen()
{
    // The focus moves while the children go away: no more button updates.
    disconnect(qApp, nullptr, this, nullptr);
}

void TDlgKennzeichenOptionen::buildFlagButtons()
{
    auto* box = makeNamed<QWidget>("panKennzeichen", this);
    auto* buttons = new QGridLayout(box);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    m_flagButtons = new QButtonGroup(this);
    m_flagButtons->setExclusive(true);
    for (int n = 1; n <= kFlagCount; ++n) {
        auto* button =
            makeNamed<QPushButton>(QStringLiteral("btnKennzeichen%1").arg(n), QString::number(n), box);
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setProperty("Tag", n);
        // Ten buttons to a row: n = 10 lands in row 0, column 9, and n = 11 in row 1, column 0.
        buttons->addWidget(button, (n - 1) / 10, (n - 1) % 10);
        m_flagButtons->addButton(button, n);
    }
    // idClicked reports clicks only. The setChecked calls in this class therefore do not start
    // another load.
    connect(m_flagButtons, &QButtonGroup::idClicked, this, &TDlgKennzeichenOptionen::flagButtonClicked);
    contentLayout()->addWidget(box);

    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Kennzeichen:"), this));
    m_spinFlag = makeNamed<QSpinBox>("SpinEditKennzeichen", this);
    // One step wider than the flags at both ends, so that stepping past the last flag still
    // changes the value; spinChanged turns both outer values into 1, which wraps the top end round
    // to the first flag.
    m_spinFlag->setRange(0, kFlagCount + 1);
    m_spinFlag->setValue(1);
    m_spinFlag->setToolTip(QStringLiteral("Blättern in der Kennzeichengruppen"));
    m_spinFlag->installEventFilter(this);
    // Connected after setValue(1), so the initial value does not start a load while the grid is
    // still missing.
    connect(m_spinFlag, &QSpinBox::valueChanged, this, &TDlgKennzeichenOptionen::spinChanged);
    line->addWidget(m_spinFlag);
    auto* rename = barButton("btnNameAendern", QStringLiteral("Name des Kennzeichens ändern"), this);
    connect(rename, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::showNamePanel);
    line->addWidget(rename);
    line->addStretch(1);
    contentLayout()->addLayout(line);

    m_labUeberschrift = makeNamed<QLabel>("Ueberschrift", this);
    QFont bold = m_labUeberschrift->font();
    bold.setBold(true);
    m_labUeberschrift->setFont(bold);
    contentLayout()->addWidget(m_labUeberschrift);
}

void TDlgKennzeichenOptionen::buildValueGrid()
{
    QString table;
    GetTabellenName(QStringLiteral("~ADRKENNZ"), table);
    EditableColumn shortName{QStringLiteral("KURZNAME"), QStringLiteral("Kurzname")};
    shortName.maxLength = kShortNameWidth;
    EditableColumn description{QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")};
    description.maxLength = 50;
    m_model = new EditableGridModel(m_qryKennzeichen, table, {QStringLiteral("ID")}, {shortName, description},
                                    this);
    // FUER_KENNZ has no grid column, so a new row gets it here. The lambda reads m_intFuerKennz
    // when the row is created, which ties the row to the flag shown at that moment.
    m_model->setNewRowDefaults(
        [this](AdoQuery& row) { row.fieldByName(QStringLiteral("FUER_KENNZ")).setValue(m_intFuerKennz); });
    // checkBeforePost refuses a row by throwing DbError.
    m_model->setBeforePost([this](AdoQuery& row) { checkBeforePost(row); });
    // Arrives once the row is written, while m_storedNames still holds the names from before;
    // followRenamedValue relies on that difference.
    connect(m_model, &EditableGridModel::rowWritten, this, &TDlgKennzeichenOptionen::followRenamedValue);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TDlgKennzeichenOptionen::updateButtons);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TDlgKennzeichenOptionen::updateButtons);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TDlgKennzeichenOptionen::updateButtons);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &TDlgKennzeichenOptionen::updateButtons);
    connect(m_model, &EditableGridModel::currentRowChanged, this, &TDlgKennzeichenOptionen::updateButtons);

    m_grid = makeNamed<EditableGridView>("grdKennzeichen", this);
    m_grid->setGridModel(m_model);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 90);
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_grid->installEventFilter(this);
    // Opening or leaving a cell editor moves the focus without necessarily changing the model, so
    // the model's signals alone would leave the buttons out of date.
    connect(qApp, &QApplication::focusChanged, this, &TDlgKennzeichenOptionen::updateButtons);
}

void TDlgKennzeichenOptionen::buildButtonBar()
{
    auto* bar = makeNamed<QWidget>("panNavigator", this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_btnNeu = barButton("btnNeu", QStringLiteral("Neu"), bar);
    m_btnBearbeiten = barButton("btnBearbeiten", QStringLiteral("Bearbeiten"), bar);
    m_btnSpeichern = barButton("btnSpeichern", QStringLiteral("Speichern"), bar);
    m_btnVerwerfen = barButton("btnVerwerfen", QStringLiteral("Verwerfen"), bar);
    m_btnLoeschen = barButton("btnLoeschen", QStringLiteral("Löschen"), bar);
    auto* print = barButton("btnDrucken", QStringLiteral("&Drucken"), bar); // no action in this design
    for (QPushButton* button :
         {m_btnNeu, m_btnBearbeiten, m_btnSpeichern, m_btnVerwerfen, m_btnLoeschen, print})
        row->addWidget(button);
    row->addStretch(1);
    connect(m_btnNeu, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::newValue);
    connect(m_btnBearbeiten, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::editValue);
    connect(m_btnSpeichern, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::saveValue);
    connect(m_btnVerwerfen, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::discardValue);
    connect(m_btnLoeschen, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::deleteValue);
    contentLayout()->addWidget(bar);
    // Added after the bar, which places the grid below it; the stretch gives it the spare height.
    contentLayout()->addWidget(m_grid, 1);

    auto* help = barButton("btnHilfe", QStringLiteral("Hilfe"), panAppBar());
    connect(help, &QPushButton::clicked, this, [] { showHelpPage(QString::fromUtf8(kHelpPage)); });
    auto* close = barButton("btnBeenden", QStringLiteral("Beenden"), panAppBar());
    connect(close, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::cancelAction);
    buttonLayout()->insertWidget(0, help);
    buttonLayout()->addWidget(close);

    const struct
    {
        const char* caption;
        QKeySequence keys;
        QPushButton* button;
    } menu[] = {{"&Neu", QKeySequence(Qt::Key_Insert), m_btnNeu},
                {"&Bearbeiten", QKeySequence(), m_btnBearbeiten},
                {"&Speichern", QKeySequence(Qt::CTRL | Qt::Key_S), m_btnSpeichern},
                {"&Verwerfen", QKeySequence(), m_btnVerwerfen},
                {"&Löschen", QKeySequence(Qt::CTRL | Qt::Key_D), m_btnLoeschen},
                {"&Beenden", QKeySequence(Qt::CTRL | Qt::Key_F4), close}};
    for (const auto& item : menu) {
        auto* action = new QAction(QString::fromUtf8(item.caption), m_grid);
        action->setShortcut(item.keys);
        // The keys work only while the focus is in the grid or a child of it, unlike the
        // window-wide ones from buildKeys.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The table ends with this function, so the lambda takes a copy of the button pointer
        // rather than a reference to the entry.
        QPushButton* button = item.button;
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled())
                button->click();
        });
        m_grid->addAction(action);
        // Remembered as pairs so that updateButtons can give each entry the state of its button.
        m_menuActions.append({action, button});
    }
}

void TDlgKennzeichenOptionen::buildNamePanel()
{
    // Belongs to no layout of the dialog: it floats above the other controls at a fixed position,
    // and showNamePanel raises it over them.
    m_panName = makeNamed<QFrame>("panName", this);
    m_panName->setFrameShape(QFrame::Box);
    m_panName->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_panName);
    auto* hint = new QLabel(QStringLiteral("Geben Sie dem Kennzeichen einen aussagekräftigen Namen. "
                                           "Dieser wird dann in den Stammdaten angezeigt."),
                            m_panName);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_editName = makeNamed<QLineEdit>("editKennzeichenName", m_panName);
    m_editName->setToolTip(QStringLiteral("Kennzeichen benennen"));
    // textEdited fires for typing only, so the setText calls in chooseFlag and nameEdited do not
    // come back into nameEdited.
    connect(m_editName, &QLineEdit::textEdited, this, &TDlgKennzeichenOptionen::nameEdited);
    layout->addWidget(m_editName);
    auto* buttons = new QHBoxLayout;
    auto* save = barButton("btnNameSpeichern", QStringLiteral("Speichern"), m_panName);
    save->setToolTip(QStringLiteral("Name speichern"));
    connect(save, &QPushButton::clicked, this, &TDlgKennzeichenOptionen::saveName);
    // "Abbruch!" has no action: the panel closes through a stored name only.
    auto* abort = barButton("btnNameAbbruch", QStringLiteral("Abbruch!"), m_panName);
    buttons->addWidget(save);
    buttons->addWidget(abort);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The width is fixed first so that adjustSize can work out the height the wrapped hint needs
    // at that width.
    m_panName->setFixedWidth(360);
    m_panName->adjustSize();
    m_panName->move(140, 60);
    m_panName->hide();
}

void TDlgKennzeichenOptionen::buildKeys()
{
    const struct
    {
        QKeySequence keys;
        QPushButton* button;
    } keys[] = {{QKeySequence(Qt::SHIFT | Qt::Key_F2), m_btnVerwerfen},
                {QKeySequence(Qt::ALT | Qt::Key_F2), m_btnVerwerfen},
                {QKeySequence(Qt::Key_F3), m_btnSpeichern},
                {QKeySequence(Qt::Key_F5), m_btnNeu},
                {QKeySequence(Qt::SHIFT | Qt::Key_F5), m_btnLoeschen},
                {QKeySequence(Qt::ALT | Qt::Key_F5), m_btnLoeschen},
                {QKeySequence(Qt::Key_F12), nullptr}}; // printing has no action
    for (const auto& key : keys) {
        auto* shortcut = new QShortcut(key.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        QPushButton* button = key.button;
        connect(shortcut, &QShortcut::activated, this, [button] {
            // The null test is for F12, whose shortcut is registered but has no button. The
            // enabled test keeps a key from doing what its button currently forbids.
            if (button && button->isEnabled())
                button->click();
        });
    }
    // F2 edits the current cell in the grid (its own key) and the current row elsewhere.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, [this] {
        if (m_btnBearbeiten->isEnabled())
            m_btnBearbeiten->click();
    });
    // Takes the same route as "Beenden", so a pending row leads to the save question here too.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &TDlgKennzeichenOptionen::cancelAction);
}

void TDlgKennzeichenOptionen::loadOnShow()
{
    setWindowTitle(iTabellenWahl == 2 ? QStringLiteral("   Kennzeichen für die Ansprechpartner definieren")
                                      : QStringLiteral("   Kennzeichen für die Adressen definieren"));
    // Without captions the dialog gives up. done() waits for the event loop because the dialog is
    // still being shown, and with this as context the call is dropped if the dialog is destroyed
    // first.
    if (!writeButtonCaptions()) {
        QTimer::singleShot(0, this, [this] { done(kResultCancelled); });
        return;
    }
    // Only marks the button; the load is the chooseFlag call that follows.
    m_flagButtons->button(1)->setChecked(true);
    if (chooseFlag(1))
        m_grid->setFocus();
}

bool TDlgKennzeichenOptionen::writeButtonCaptions()
{
    // Back to plain numbers first, so a flag without a name row shows its number and no caption
    // from an earlier call remains.
    for (int n = 1; n <= kFlagCount; ++n)
        m_flagButtons->button(n)->setText(QString::number(n));
    try {
        OpenQryAdo(m_qryKennzeichenBereich, nameRowsStatement(iTabellenWahl));
        for (; !m_qryKennzeichenBereich->eof(); m_qryKennzeichenBereich->next()) {
            const int flag =
                flagOfNameRow(m_qryKennzeichenBereich->fieldByName(QStringLiteral("FUER_KENNZ")).asInteger());
            const QString name =
                m_qryKennzeichenBereich->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
            // A name row that maps to no flag, or has no text, is skipped. flagOfNameRow must not
            // return more than kFlagCount, because button() gives null for an unknown id.
            if (flag > 0 && !name.isEmpty())
                m_flagButtons->button(flag)->setText(name);
        }
        m_qryKennzeichenBereich->close();
    } catch (const DbError& e) {
        // Closed on failure as well, since saveName opens the same query with another statement.
        m_qryKennzeichenBereich->close();
        uiServices().messageDlg(QString::fromUtf8(kNamesUnreadable) + QStringLiteral("\n\n") + e.text(),
                                MsgDlgType::Warning, mbYes);
        return false;
    }
    return true;
}

// Switches the grid to another flag, or returns false and leaves m_flag and m_intFuerKennz as they
// were. The callers then set their own control back.
bool TDlgKennzeichenOptionen::chooseFlag(int flag)
{
    // A pending row is stored while m_intFuerKennz still names its own flag; followRenamedValue
    // uses that number to find the column of the records.
    if (!m_grid->postPending())
        return false;
    // flag is the button number from 1 to kFlagCount; number is what FUER_KENNZ holds for it,
    // which also depends on iTabellenWahl.
    const int number = valueFlagNumber(iTabellenWahl, flag);
    try {
        m_model->openStatement(valuesStatement(number));
    } catch (const DbError& e) {
        showError(dbErrorText(QStringLiteral("Die Werte des Kennzeichens konnten nicht gelesen werden:"), e));
        try {
            // m_intFuerKennz has not changed yet, so this brings back the list of the previous
            // flag.
            m_model->openStatement(valuesStatement(m_intFuerKennz));
        } catch (const DbError&) {
            // The error is shown; the list stays closed.
        }
        takeStoredNames();
        updateButtons();
        return false;
    }
    // Taken over only after the new list has opened, so a failed read cannot leave the members
    // pointing at a flag that is not shown.
    m_flag = flag;
    m_intFuerKennz = number;
    // setValue emits valueChanged at once; the guard makes spinChanged ignore it instead of
    // switching again.
    m_settingSpin = true;
    m_spinFlag->setValue(flag);
    m_settingSpin = false;
    // The caption is the flag's name, or its number if it has none.
    m_editName->setText(m_flagButtons->button(flag)->text());
    showHeading();
    takeStoredNames();
    updateButtons();
    return true;
}

void TDlgKennzeichenOptionen::flagButtonClicked(int flag)
{
    // A click on the current flag does nothing, unless its list is closed after a failed read:
    // then the click tries again.
    if (flag == m_flag && m_model->isOpen())
        return;
    if (!chooseFlag(flag)) {
        // The exclusive group has already checked the clicked button by now, so the old one must
        // be checked again.
        m_flagButtons->button(m_flag)->setChecked(true);
        m_settingSpin = true;
        m_spinFlag->setValue(m_flag);
        m_settingSpin = false;
    }
}

void TDlgKennzeichenOptionen::spinChanged(int value)
{
    if (m_settingSpin)
        return;
    // Stepping down from flag 1 gives 0, which becomes 1 again and ends at the comparison with
    // m_flag, without a reload. A 0 typed while flag 5 is shown loads flag 1.
    const int flag = value >= 1 && value <= kFlagCount ? value : 1;
    if (flag != value) {
        m_settingSpin = true;
        m_spinFlag->setValue(flag);
        m_settingSpin = false;
    }
    if (flag == m_flag)
        return;
    if (chooseFlag(flag)) {
        m_flagButtons->button(flag)->setChecked(true);
        return;
    }
    // chooseFlag refused, so the spin edit returns to the flag still shown; the flag buttons were
    // not touched.
    m_settingSpin = true;
    m_spinFlag->setValue(m_flag);
    m_settingSpin = false;
}

bool TDlgKennzeichenOptionen::eventFilter(QObject* watched, QEvent* event)
{
    // In the grid F2 opens the current cell (the grid's own key), elsewhere it edits the row.
    if (watched == m_grid && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // An accepted ShortcutOverride makes Qt deliver F2 to the grid as a normal key press, and
        // the window-wide F2 shortcut from buildKeys does not fire.
        event->accept();
        return true;
    }
    // Entering the spin edit stores a pending value first; a refusal is shown and
    // the focus goes back to the grid.
    if (watched == m_spinFlag && event->type() == QEvent::FocusIn && m_model->hasPending()) {
        if (!m_grid->postPending()) {
            // The focus change is still under way here, so the focus moves back only after this
            // event is done. Returning true keeps the spin edit from handling the event.
            QTimer::singleShot(0, m_grid, [grid = m_grid] { grid->setFocus(); });
            return true;
        }
    }
    return EditorDialogBase::eventFilter(watched, event);
}

void TDlgKennzeichenOptionen::showHeading()
{
    m_labUeberschrift->setText(
        QString::fromUtf8(kUeberschrift).arg(m_flag).arg(m_flagButtons->button(m_flag)->text()));
}

void TDlgKennzeichenOptionen::updateButtons()
{
    // An open cell editor counts as editing: what it holds is stored by "Speichern".
    const bool editorOpen = m_grid->isAncestorOf(QApplication::focusWidget());
    // Text in an open cell editor is not in the model yet, so hasPending alone would leave
    // "Speichern" disabled during typing. The editor counts only while the focus is inside the
    // grid.
    const bool editing = m_model->hasPending() || (editorOpen && m_grid->indexWidget(m_grid->currentIndex()));
    const bool hasValue = m_model->isOpen() && m_model->rowCount() > 0;
    // Blocked only while a new row is already being edited; during a change to an existing row it
    // stays available.
    m_btnNeu->setEnabled(m_model->isOpen() && !(editing && m_model->pendingIsNew()));
    m_btnBearbeiten->setEnabled(hasValue && !editing);
    m_btnSpeichern->setEnabled(editing);
    m_btnVerwerfen->setEnabled(editing);
    m_btnLoeschen->setEnabled(hasValue);
    // Comes last because the menu copies the states just set.
    for (const auto& [action, button] : m_menuActions)
        action->setEnabled(button->isEnabled());
}

void TDlgKennzeichenOptionen::newValue()
{
    if (m_model->hasPending() && m_model->pendingIsNew())
        return;
    // Moves the text of an open cell into its row first, so it is not lost when the new row is
    // appended.
    m_grid->commitOpenEditor();
    if (!m_grid->run([this] { m_model->appendRow(); }, GridHeading::kNewRow))
        return;
    m_grid->setFocus();
    const QModelIndex cell = m_model->index(m_model->currentRow(), 0);
    m_grid->setCurrentIndex(cell);
    // The cast names the one-argument edit() of QAbstractItemView, which opens the first cell for
    // typing straight away.
    static_cast<QAbstractItemView*>(m_grid)->edit(cell);
}

void TDlgKennzeichenOptionen::editValue()
{
    m_grid->commitOpenEditor();
    if (!m_grid->run([this] { m_model->editCurrent(); }, GridHeading::kEditRow))
        return;
    m_grid->setFocus();
    // Called directly so that "Speichern" and "Verwerfen" become available as soon as the row is
    // in edit state.
    updateButtons();
}

void TDlgKennzeichenOptionen::saveValue()
{
    // Runs checkBeforePost and, once the row is written, followRenamedValue. The result is not
    // needed, as the focus returns to the grid either way.
    m_grid->postPending();
    m_grid->setFocus();
}

void TDlgKennzeichenOptionen::discardValue()
{
    // The open cell's text joins the pending row first, so that cancel drops it along with the
    // rest.
    m_grid->commitOpenEditor();
    m_grid->run([this] { m_model->cancel(); }, GridHeading::kDiscard);
    m_grid->setFocus();
}

void TDlgKennzeichenOptionen::checkBeforePost(AdoQuery& row)
{
    AdoField& shortName = row.fieldByName(QStringLiteral("KURZNAME"));
    // A short name left as stored stays as it is: the stored flags of the addresses
    // hold it so, blanks and all. Only a typed one is trimmed and checked.
    const QVariant stored = m_model->storedFieldValue(m_model->pendingRow(), QStringLiteral("KURZNAME"));
    // With "A " stored and only the description changed, this is false and "A " keeps its blank.
    // Typing " B " makes it true, and "B" is checked and stored.
    const bool typed =
        m_model->pendingIsNew() || stored.isNull() || stored.toString() != shortName.asString();
    if (typed) {
        if (shortName.isNull())
            throw DbError(QString::fromUtf8(kNoShortName));
        const QString trimmed = shortName.asString().trimmed();
        shortName.setValue(trimmed);
        if (trimmed.isEmpty())
            throw DbError(QString::fromUtf8(kNoShortName));
        // A new row has no ID to read, so 0 is passed in its place.
        const int id = m_model->pendingIsNew() ? 0 : row.fieldByName(QStringLiteral("ID")).asInteger();
        const int flagNumber = row.fieldByName(QStringLiteral("FUER_KENNZ")).asInteger();
        if (hasDuplicate(m_qryHelfer, flagNumber, trimmed, id))
            throw DbError(QString::fromUtf8(kShortNameTaken));
    }
    const AdoField& description = row.fieldByName(QStringLiteral("BEZEICHNUNG"));
    // Checked on each post, even when the short name was left alone.
    if (description.isNull() || description.asString().isEmpty())
        throw DbError(QString::fromUtf8(kNoDescription));
}

void TDlgKennzeichenOptionen::takeStoredNames()
{
    m_storedNames.clear();
    if (!m_model->isOpen())
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // A new row that is still pending has no stored name, so it must not enter the snapshot.
        if (m_model->hasPending() && m_model->pendingIsNew() && row == m_model->pendingRow())
            continue;
        m_storedNames.insert(m_model->fieldValue(row, QStringLiteral("ID")).toInt(),
                             m_model->fieldValue(row, QStringLiteral("KURZNAME")).toString());
    }
}

// Finds the renamed value by comparing the model with the snapshot, then offers to rename it in
// the records too. With 7 -> "A" in the snapshot and "B" in the row with ID 7, oldName is "A" and
// newName "B".
void TDlgKennzeichenOptionen::followRenamedValue()
{
    QString oldName;
    QString newName;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int id = m_model->fieldValue(row, QStringLiteral("ID")).toInt();
        const QString name = m_model->fieldValue(row, QStringLiteral("KURZNAME")).toString();
        const auto stored = m_storedNames.constFind(id);
        // A newly inserted row has no entry in the snapshot, so it does not count as renamed.
        if (stored != m_storedNames.constEnd() && *stored != name) {
            oldName = *stored;
            newName = name;
            break;
        }
    }
    const std::optional<StoredFlagColumn> column = storedFlagColumn(m_intFuerKennz);
    // Without a column for this flag, or without an old name, there is nothing in the records to
    // look for.
    if (column && !oldName.isEmpty()) {
        try {
            const int count = countStoredFlags(m_qryHelfer, *column, oldName);
            // The value itself is already stored under its new name. Answering No leaves the
            // records with the old one, and a count of 0 skips the question.
            if (count > 0 && uiServices().messageDlg(renameQuestion(count, oldName, newName),
                                                     MsgDlgType::Confirmation, mbYesNo) == mrYes)
                ExecQryAdo(m_qryHelfer, renameStatement(*column, oldName, newName));
        } catch (const DbError& e) {
            showError(dbErrorText(kFlagsOfRecordsUnchanged, e));
        }
    }
    // Only after the comparison: taken earlier, the snapshot would already hold the new name and
    // the change would go unnoticed. It is retaken after No or an error too.
    takeStoredNames();
    updateButtons();
}

void TDlgKennzeichenOptionen::deleteValue()
{
    const int row = m_model->currentRow();
    if (!m_model->isOpen() || row < 0 || row >= m_model->rowCount())
        return;
    const std::optional<StoredFlagColumn> column = storedFlagColumn(m_intFuerKennz);
    if (!column)
        return; // a value of no known flag is not deleted
    m_grid->commitOpenEditor();
    // Worked out before deleteCurrent, because the row and its pending state are gone afterwards.
    const bool stored = !(m_model->hasPending() && m_model->pendingIsNew() && m_model->pendingRow() == row);
    // Taken from the snapshot, not the model: if "A" was changed to "B" without saving, the
    // records still hold "A". An unknown ID gives an empty name, and the records are then left
    // alone.
    const QString oldName = m_storedNames.value(m_model->fieldValue(row, QStringLiteral("ID")).toInt());
    if (!m_grid->run([this] { m_model->deleteCurrent(); }, GridHeading::kDeleteRow))
        return;
    // The value is already deleted here, so No or an error affects only the flags in the records.
    if (stored && !oldName.isEmpty()) {
        try {
            const int count = countStoredFlags(m_qryHelfer, *column, oldName);
            if (count > 0 &&
                uiServices().messageDlg(clearQuestion(count), MsgDlgType::Confirmation, mbYesNo) == mrYes)
                ExecQryAdo(m_qryHelfer, clearStatement(*column, oldName));
        } catch (const DbError& e) {
            showError(dbErrorText(kFlagsOfRecordsUnchanged, e));
        }
    }
    takeStoredNames();
    updateButtons();
}

void TDlgKennzeichenOptionen::showNamePanel()
{
    m_panName->show();
    m_panName->raise();
    m_editName->setFocus();
    // The field holds the text set by chooseFlag; with it selected, typing replaces it.
    m_editName->selectAll();
}

void TDlgKennzeichenOptionen::nameEdited(const QString& text)
{
    if (text.size() <= kFlagNameWidth)
        return;
    // Cuts at the end, so typing into the middle of a full name pushes out its last character.
    m_editName->setText(text.left(kFlagNameWidth));
    if (bShowMassage) {
        // Cleared before the message opens, so input handled while it is showing cannot raise a
        // second one.
        bShowMassage = false;
        uiServices().messageDlg(QString::fromUtf8(kNameTooLong), MsgDlgType::Information, mbYes);
    }
}

void TDlgKennzeichenOptionen::saveName()
{
    const QString name = m_editName->text();
    // Trimmed for this test only; the name is stored with its blanks as typed.
    if (name.trimmed().isEmpty()) {
        uiServices().messageDlg(QString::fromUtf8(kNameEmpty), MsgDlgType::Error, mbYes);
        m_editName->setFocus();
        return;
    }
    AdoQuery* names = m_qryKennzeichenBereich;
    try {
        OpenQryAdo(names, nameRowStatement(m_intFuerKennz));
        if (names->isEmpty()) {
            names->append();
            // The name row carries the negated flag number: the name for number 3 sits under -3,
            // apart from the values under 3. writeButtonCaptions gets the flag back through
            // flagOfNameRow.
            names->fieldByName(QStringLiteral("FUER_KENNZ")).setValue(-m_intFuerKennz);
            names->fieldByName(QStringLiteral("KURZNAME")).setValue(QString::fromLatin1(kNameRowShortName));
        } else {
            names->edit();
        }
        names->fieldByName(QStringLiteral("BEZEICHNUNG")).setValue(name);
        names->post();
        // Closed before writeButtonCaptions opens the same query again.
        names->close();
    } catch (const DbError& e) {
        // Drops the half-written row before closing. The panel stays open with the typed name, so
        // saving can be tried again.
        names->cancel();
        names->close();
        showError(
            dbErrorText(QStringLiteral("Die Bezeichnung des Kennzeichens wurde nicht gespeichert:"), e));
        m_editName->setFocus();
        return;
    }
    // The heading reads the button caption, so the captions must be reread first. The name is
    // already stored, so the panel closes even if rereading fails.
    if (writeButtonCaptions())
        showHeading();
    m_panName->hide();
}

void TDlgKennzeichenOptionen::cancelAction()
{
    // Makes text in an open cell count as pending; otherwise it would be lost without a question.
    m_grid->commitOpenEditor();
    if (m_model->hasPending()) {
        const int answer = uiServices().messageDlg(QStringLiteral("Änderungen speichern?"),
                                                   MsgDlgType::Information, mbYesNoCancel);
        // Yes stores the row but leaves the dialog open, whether or not the row was accepted;
        // closing takes another call.
        if (answer == mrYes) {
            m_grid->postPending();
            return;
        }
        // Anything other than No, such as cancel, keeps both the dialog and the pending row.
        if (answer != mrNo)
            return;
        m_grid->run([this] { m_model->cancel(); }, GridHeading::kDiscard);
    }
    // Reached with nothing pending or with the changes discarded; the list is closed before the
    // base class ends the dialog.
    m_model->close();
    EditorDialogBase::cancelAction();
}

void TDlgKennzeichenOptionen::showError(const QString& text) const
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}
