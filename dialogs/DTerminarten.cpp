/*
 * Edits two sets of rows of one parameter table, kinds and types, each with its own query, model
 * and grid on a tab page. The constructor builds the models, then the buttons, then the pages;
 * loadOnShow runs the statements and reads the bar colour switch, and closing may write the switch
 * just when that reading succeeded. Buttons and shortcuts act on the grid of the active page, and
 * a changed row stays pending in its model until it is posted. On OK both grids are posted before
 * the models close, while cancelling writes the switch alone.
 */
#include "dialogs/DTerminarten.h"

#include "dialogs/AppointmentSettings.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xuTermine.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Heads the message of the first load and of the reload after a change of sorting.
const QString kKindsUnreadable = QStringLiteral("Die Terminarten konnten nicht gelesen werden:");
const QString kNumber = QStringLiteral("PARAMVARIANTE");
const QString kBackground = QStringLiteral("PARAMINT4");
const QString kFont = QStringLiteral("PARAMINT5");
const QString kTypeColour = QStringLiteral("PARAMINT2");

// The appointment types a kind gives its appointments.
QList<ListItem> typeItems()
{
    return {{QStringLiteral("Allgemein"), 0},
            {QStringLiteral("Logistik: Anlieferung, Abholung usw"), 1},
            {QStringLiteral("Timing: Auftragplanung"), 2},
            {QStringLiteral("Arbeitszeit: Konkreter Termin"), 3},
            {QStringLiteral("Projekt-Termin"), 4},
            {QStringLiteral("Milestone"), 5}};
}

QList<EditableColumn> kindColumns()
{
    EditableColumn type1{QStringLiteral("PARAMINT2"), QStringLiteral("Termintyp~in QUORAN angelegt"),
                         CellEditor::FixedList};
    type1.items = typeItems();
    EditableColumn type2{QStringLiteral("PARAMINT3"), QStringLiteral("Termintyp~in DavUvazudev angelegt"),
                         CellEditor::FixedList};
    type2.items = typeItems();
    // Both colour cells preview the row's pair.
    EditableColumn background{kBackground, QStringLiteral("Farbe~Hintergrund"), CellEditor::Colour};
    EditableColumn font{kFont, QStringLiteral("Farbe~Schrift"), CellEditor::Colour};
    for (EditableColumn* colour : {&background, &font}) {
        colour->backgroundField = kBackground;
        colour->foregroundField = kFont;
    }
    return {{kNumber, QStringLiteral("Nr.")},
            {QStringLiteral("PARAMTEXT2"), QStringLiteral("Kuzname")},
            {QStringLiteral("PARAMTEXT1"), QStringLiteral("Text")},
            {QStringLiteral("PARAMINT1"), QStringLiteral("Sortierung"), CellEditor::SpinBox},
            type1,
            type2,
            {QStringLiteral("BESCHREIBUNG"), QStringLiteral("Beschreibung")},
            {QStringLiteral("PARAMTEXT3"), QStringLiteral("Aktion")},
            background,
            font};
}

QList<EditableColumn> typeColumns()
{
    // newRow proposes no number for a type, unlike for a kind, so a number left empty needs a
    // message of its own.
    EditableColumn number{kNumber, QStringLiteral("Termin-~Typ")};
    number.requiredMessage = QStringLiteral("Bitte eine Nummer für den Termin-Typ eingeben.");
    return {number,
            {QStringLiteral("PARAMTEXT1"), QStringLiteral("Text")},
            {QStringLiteral("PARAMTEXT2"), QStringLiteral("Beschreibung")},
            {QStringLiteral("PARAMINT1"), QStringLiteral("Sortierung"), CellEditor::SpinBox},
            {kTypeColour, QStringLiteral("Farbe"), CellEditor::Colour}};
}

QString hintText()
{
    return QStringLiteral(
        "Terminarten-Nummern: \"00\" bis \"99\" für den Dispo-Kalender, \"01\" bis \"99\" für den "
        "Termin-Manager. Die Nummer ist zweistellig (aus \"1\" wird \"01\").\n\n"
        "Beschreibung: optional.\n"
        "Text: der angezeigte Text der Terminart.\n"
        "Sortierung: die Reihenfolge im QUORAN-Termin-Assistenten und im Dispo-Kalender; Terminarten "
        "mit der Sortierung 0 erscheinen nicht im Termin-Assistenten.\n\n"
        "Termintyp in QUORAN angelegt: wird vergeben, wenn ein Termin dieser Art im QUORAN-Hauptprogramm "
        "angelegt wird.\n"
        "Termintyp in DavUvazudev angelegt: wird vergeben, wenn er im Dispo-Kalender angelegt wird.\n\n"
        "Termintypen:\n"
        "0 Allgemein\n"
        "1 Logistik: Anlieferung, Abholung usw. (im Logistik-Bereich des Dispo-Kalenders)\n"
        "2 Timing: Auftragsplanung, Aufbau, Probe, Abbau (im Timing-Bereich)\n"
        "3 Konkrete Termine und Arbeitszeit\n"
        "4 Projekt-Termin\n"
        "5 Milestone (noch nicht verwendet)");
}

EditableGridView* makeGrid(const char* name, EditableGridModel* model, QWidget* parent)
{
    auto* grid = makeNamed<EditableGridView>(name, parent);
    grid->setGridModel(model);
    grid->setColourPostsRow(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace

TDlgTerminarten::TDlgTerminarten(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgTerminarten")), m_dm(dm),
      m_kindsQuery(makeNamed<AdoQuery>("qryTerminarten", this)),
      m_typesQuery(makeNamed<AdoQuery>("qryTermintypen", this)),
      m_lookup(makeNamed<AdoQuery>("qryLookup", this))
{
    setWindowTitle(QStringLiteral("Termin-Arten und -Typen"));
    setFitOnActivate(true);
    // A null dm is accepted here and leaves the three queries without a connection.
    for (AdoQuery* q : {m_kindsQuery, m_typesQuery, m_lookup})
        q->setConnection(dm ? dm->ADOConnection1 : nullptr);
    // The models get the table name that GetTabellenName returns, whereas the statements in
    // MakeSQL keep the form with the tilde.
    QString table;
    GetTabellenName(QStringLiteral("~JYVPARAM"), table);
    // Kinds and types lie in the same table and differ by PARAMNAME, so the number alone is no
    // key: a kind "01" and a type "01" can exist side by side.
    const QStringList key{QStringLiteral("PARAMNAME"), kNumber};
    m_kinds = new EditableGridModel(m_kindsQuery, table, key, kindColumns(), this);
    m_types = new EditableGridModel(m_typesQuery, table, key, typeColumns(), this);
    m_types->setBackgroundColourField(kTypeColour);
    // A number typed is refused while another kind or type has it.
    m_kinds->setTakenKeyMessage([](const QVariantList& key) {
        // The values come in the order of the key list above, so index 1 is the number and index 0
        // the parameter name.
        return QStringLiteral("Die Terminart \"%1\" gibt es schon.").arg(key.value(1).toString());
    });
    m_types->setTakenKeyMessage([](const QVariantList& key) {
        return QStringLiteral("Den Termin-Typ \"%1\" gibt es schon.").arg(key.value(1).toString());
    });
    // A new row must carry the name its statement in MakeSQL selects by; without it the row would
    // be missing after the next load.
    m_kinds->setNewRowDefaults(
        [](AdoQuery& row) { row.fieldByName(QStringLiteral("PARAMNAME")).setValue(kAppointmentKindName); });
    m_types->setNewRowDefaults(
        [](AdoQuery& row) { row.fieldByName(QStringLiteral("PARAMNAME")).setValue(kAppointmentTypeName); });
    // A typed number gets its two digits; one left as stored ("5" from another
    // program) stays, as the appointments that use it do.
    m_kinds->setBeforePost([this](AdoQuery& row) {
        AdoField& number = row.fieldByName(kNumber);
        const QVariant stored = m_kinds->storedFieldValue(m_kinds->pendingRow(), kNumber);
        // The number is normalised for a new row, for a row without a stored number and when the
        // text differs from the stored one. A stored "5" therefore survives a change of the
        // description, while a "3" typed over it becomes "03".
        if (m_kinds->pendingIsNew() || stored.isNull() || stored.toString() != number.value().toString())
            number.setValue(normalisedKindNumber(number.value().toString()));
    });

    // The button bar goes into the content layout first, so it comes before the tab widget that is
    // added below.
    buildButtons();
    m_pages = makeNamed<QTabWidget>("pcTerminarten", this);
    m_pages->setTabPosition(QTabWidget::West);
    auto* kindsPage = makeNamed<QWidget>("tsTerminarten", m_pages);
    auto* typesPage = makeNamed<QWidget>("tsTermintypen", m_pages);
    buildKindsPage(kindsPage);
    buildTypesPage(typesPage);
    // The kinds must stay at index 0, because kindsPageActive tells the pages apart by the index
    // alone.
    m_pages->addTab(kindsPage, QStringLiteral("Terminarten"));
    m_pages->addTab(typesPage, QStringLiteral("Termin-Typen"));
    contentLayout()->addWidget(m_pages, 1);

    m_barColour = makeNamed<QCheckBox>("cbBalkenFarbe", QStringLiteral("Balken-Farbe mit Terminarten-Farbe"),
                                       panAppBar());
    buttonLayout()->insertWidget(0, m_barColour);
    resize(1280, 520);
}

void TDlgTerminarten::buildButtons()
{
    auto* bar = makeNamed<QWidget>("panNavigator", this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Makes a button of the bar, connects it when a member function is given, and returns it so
    // that applyMode can hide or disable it later.
    const auto add = [&](const char* name, const QString& caption, void (TDlgTerminarten::*action)()) {
        auto* button = makeNamed<QPushButton>(name, caption, bar);
        // An auto-default button in a dialog can be triggered by Enter, which the user also
        // presses while editing in a grid.
        button->setAutoDefault(false);
        if (action)
            connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
        return button;
    };
    m_btnNeu = add("btnNeu", QStringLiteral("Neu"), &TDlgTerminarten::newRow);
    // Speichern and Verwerfen have no member function of their own; the lambdas below look up the
    // active grid at the moment of the click.
    m_btnSpeichern = add("btnSpeichern", QStringLiteral("Speichern"), nullptr);
    m_btnVerwerfen = add("btnVerwerfen", QStringLiteral("Verwerfen"), nullptr);
    m_btnVerwerfen->setToolTip(QStringLiteral("Alle gemachte Änderungen verwerfen"));
    // Speichern posts the active page's pending row, Verwerfen discards it.
    connect(m_btnSpeichern, &QPushButton::clicked, this, [this] { activeGrid()->postPending(); });
    connect(m_btnVerwerfen, &QPushButton::clicked, this, [this] {
        // The open editor is committed first, so its text belongs to the pending row that cancel
        // then drops and does not remain behind in the cell.
        activeGrid()->commitOpenEditor();
        activeGrid()->gridModel()->cancel();
    });
    m_btnLoeschen = add("btnLoeschen", QStringLiteral("Löschen"), &TDlgTerminarten::deleteRow);
    m_btnFarben =
        add("btnFarbenZuruecksetzen", QStringLiteral("Farben zurücksetzen"), &TDlgTerminarten::resetColours);
    row->addStretch(1);
    auto* help = makeNamed<QPushButton>("btnHilfe", QStringLiteral("Hilfe"), bar);
    help->setAutoDefault(false);
    row->addWidget(help);
    // m_hint is created later, in buildKindsPage, so the lambda reads the member at the click.
    // isHidden asks for the label's own flag and not for its visibility on screen, so the toggle
    // also works while the types page is in front.
    connect(help, &QPushButton::clicked, this, [this] { m_hint->setVisible(m_hint->isHidden()); });
    contentLayout()->addWidget(bar);
}

void TDlgTerminarten::buildKindsPage(QWidget* page)
{
    auto* layout = new QHBoxLayout(page);
    m_kindsGrid = makeGrid("grdTerminarten", m_kinds, page);
    QHeaderView* header = m_kindsGrid->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Column 0 is the number, which matches the initial value of sOrderByTerminarten.
    header->setSortIndicator(0, Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &TDlgTerminarten::sortBy);
    layout->addWidget(m_kindsGrid, 1);
    m_hint = makeNamed<QLabel>("panHinweis", hintText(), page);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_hint->setFixedWidth(300);
    m_hint->hide();
    layout->addWidget(m_hint);
    // With the widget context the shortcut fires just while the grid itself has the focus, so
    // Ctrl+Del in an open cell editor does not delete the row.
    auto* del = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), m_kindsGrid);
    del->setContext(Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &TDlgTerminarten::deleteRow);
}

void TDlgTerminarten::buildTypesPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    m_typesGrid = makeGrid("grdTermintypen", m_types, page);
    layout->addWidget(m_typesGrid);
    auto* del = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), m_typesGrid);
    del->setContext(Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &TDlgTerminarten::deleteRow);
}

// The argument is ignored, as the mode depends on b_Nur_Lesen alone. Nothing here switches
// controls back on, so the flag has to be set before the dialog is shown. The kinds grid is
// disabled as a whole, which also stops sorting by its header, while the types grid merely leaves
// its edit mode; Hilfe stays usable.
void TDlgTerminarten::applyMode(bool)
{
    if (!b_Nur_Lesen)
        return;
    m_btnSpeichern->hide();
    m_btnVerwerfen->hide();
    m_kindsGrid->setEnabled(false);
    m_typesGrid->setEditMode(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnNeu, m_btnLoeschen, m_btnFarben, m_barColour})
        w->setEnabled(false);
}

void TDlgTerminarten::loadOnShow()
{
    try {
        // A further showing with the models still open keeps their rows and the column widths and
        // reads just the switch again.
        if (!m_kinds->isOpen()) {
            MakeSQL();
            m_kindsGrid->resizeColumnsToContents();
            m_typesGrid->resizeColumnsToContents();
        }
        m_barColour->setChecked(
            CheckParam(m_dm->qry1, QString::fromUtf8(kBarColourSwitch), QStringLiteral("1")));
        // Set last, so an error in a statement or in reading the switch leaves it false and
        // closing does not touch the stored switch.
        m_loaded = true;
    } catch (const DbError& e) {
        setLoadFailed(kKindsUnreadable, e);
    }
}

// Opens both models anew, also when just the sorting of the kinds has changed, so pending rows
// must be posted beforehand. The sort field goes into the statement as plain SQL text, not as a
// quoted value; sOrderByTerminarten must therefore hold a column name of the table. A DbError is
// left to the caller.
void TDlgTerminarten::MakeSQL()
{
    m_kinds->openStatement({QStringLiteral("SELECT * FROM ~JYVPARAM WHERE PARAMNAME=") +
                            GetSQLString(kAppointmentKindName) + QStringLiteral(" ORDER BY ") +
                            sOrderByTerminarten});
    m_types->openStatement({QStringLiteral("SELECT * FROM ~JYVPARAM WHERE PARAMNAME=") +
                            GetSQLString(kAppointmentTypeName) + QStringLiteral(" ORDER BY PARAMVARIANTE")});
}

bool TDlgTerminarten::kindsPageActive() const
{
    return m_pages->currentIndex() == 0;
}

EditableGridView* TDlgTerminarten::activeGrid() const
{
    return kindsPageActive() ? m_kindsGrid : m_typesGrid;
}

void TDlgTerminarten::showError(const QString& text) const
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

void TDlgTerminarten::newRow()
{
    EditableGridView* grid = activeGrid();
    // The row in progress has to be stored before another is begun; when posting is refused, the
    // user stays on it and no row is added.
    if (!grid->postPending())
        return;
    if (kindsPageActive()) {
        int code = 0;
        QString message;
        // The free number is looked up before a row is appended, so a failure leaves nothing to
        // take back. The code kTerminartenVergeben is shown as a warning, other codes except 0 as
        // an error.
        const QString number = xGetNextTerminart(m_lookup, code, message);
        if (code != 0) {
            uiServices().messageDlg(
                message, code == kTerminartenVergeben ? MsgDlgType::Warning : MsgDlgType::Error, mbOK);
            return;
        }
        grid->run(
            [&] {
                // The appended row is the pending one, so pendingRow gives the index at which the
                // proposed number is entered. The parameter name comes from the defaults set in
                // the constructor.
                m_kinds->appendRow();
                m_kinds->setFieldValue(m_kinds->pendingRow(), kNumber, number);
            },
            GridHeading::kNewRow);
    } else {
        grid->run([this] { m_types->appendRow(); }, GridHeading::kNewRow);
    }
    grid->setFocus();
}

void TDlgTerminarten::deleteRow()
{
    // The test is needed although applyMode disables the button: the Ctrl+Del shortcuts lead here
    // too, and the types grid stays enabled in read-only mode.
    if (b_Nur_Lesen)
        return;
    EditableGridView* grid = activeGrid();
    EditableGridModel* model = grid->gridModel();
    const int row = model->currentRow();
    if (row < 0)
        return;
    if (!grid->commitOpenEditor())
        return;
    // Read after the open editor was committed, so the question names the number as it now stands
    // in the cell.
    const QString number = model->fieldValue(row, kNumber).toString();
    if (xMessageDlg(QStringLiteral("Eintrag [S] löschen?"), {number}, MsgDlgType::Confirmation, mbYesNo) !=
        mrYes)
        return;
    grid->run([model] { model->deleteCurrent(); }, GridHeading::kDeleteRow);
}

// The colours of the current row of the page shown: a kind's pair, a type's colour.
void TDlgTerminarten::resetColours()
{
    EditableGridView* grid = activeGrid();
    EditableGridModel* model = grid->gridModel();
    const int row = model->currentRow();
    if (row < 0 || !grid->commitOpenEditor())
        return;
    grid->run(
        [&] {
            if (model == m_kinds) {
                m_kinds->setFieldValue(row, kBackground, 0);
                // The first write makes the row pending, and the second asks the model for the
                // index of that pending row instead of reusing row. Both colours thus go to the
                // same record even if its position has changed.
                m_kinds->setFieldValue(m_kinds->pendingRow(), kFont, 0);
            } else {
                m_types->setFieldValue(row, kTypeColour, 0);
            }
        },
        QStringLiteral("Die Farben konnten nicht zurückgesetzt werden:"));
}

void TDlgTerminarten::sortBy(int column)
{
    const QString field = m_kinds->column(column).fieldName;
    // A click on the header makes Qt turn the arrow round by itself, but the statement sorts in
    // ascending order without exception, so the arrow is set back.
    m_kindsGrid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    // Both grids are posted, not just the kinds, because MakeSQL reopens both models. If either
    // refuses, the old sort field stays in force and nothing is reloaded.
    if (!m_kindsGrid->postPending() || !m_typesGrid->postPending())
        return;
    sOrderByTerminarten = field;
    try {
        MakeSQL();
    } catch (const DbError& e) {
        showError(dbErrorText(kKindsUnreadable, e));
    }
}

// Returns false with both models still open when a row of either grid could not be posted. In
// read-only mode pending rows are dropped and the switch is not written. A database error from
// writing the switch is not caught here and passes to the caller.
bool TDlgTerminarten::save()
{
    if (b_Nur_Lesen) {
        m_kinds->cancel();
        m_types->cancel();
    } else {
        if (!m_kindsGrid->postPendingOnClose() || !m_typesGrid->postPendingOnClose())
            return false;
        // Without this test a failed load would overwrite the stored switch with the check box's
        // initial unchecked state.
        if (m_loaded)
            writeBarColourSwitch(m_dm->qry1, m_barColour->isChecked());
    }
    m_kinds->close();
    m_types->close();
    return true;
}

void TDlgTerminarten::cancelAction()
{
    // The switch is stored on cancelling as well. If that fails, the method returns before the
    // base class acts, so the dialog is not cancelled and the user can try again.
    if (m_loaded && !b_Nur_Lesen) {
        try {
            writeBarColourSwitch(m_dm->qry1, m_barColour->isChecked());
        } catch (const DbError& e) {
            showError(
                dbErrorText(QStringLiteral("Die Einstellung der Balkenfarbe wurde nicht gespeichert:"), e));
            return;
        }
    }
    EditorDialogBase::cancelAction();
}

// Closes without posting: a pending row is lost, while rows posted earlier stay stored.
void TDlgTerminarten::discard()
{
    m_kinds->close();
    m_types->close();
}
