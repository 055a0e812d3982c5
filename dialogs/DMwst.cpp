/*
 * Shows the VAT keys in a grid, as an editor in edit mode and as a pick list otherwise, and lets
 * the user assign the standard keys. The constructor builds the widgets and loads the keys; the
 * purchase-footer switch is read only when the dialog is shown. The selected row fills the detail
 * labels, and labAusgew is also the source from which assigning a standard takes its key. Keys and
 * switch are written on saving, whereas a standard goes to the database and the program state as
 * soon as it is confirmed.
 */
#include "dialogs/DMwst.h"

#include "dialogs/StringGrid.h"
#include "dialogs/VatKeys.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/TypedText.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A button that Enter does not press: Enter belongs to the grid and to OK.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* pushButton = makeNamed<QPushButton>(name, text, parent);
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

TDlgMwst::TDlgMwst(QWidget* parent, AdoQuery* qry)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgMwst")), m_qry(qry)
{
    setSystemMenu(true);
    setWindowTitle(QStringLiteral("Mehrwertsteuersätze"));
    resize(960, 640);

    contentLayout()->addWidget(makeNamed<QLabel>(
        "labKontenHinweis",
        QStringLiteral("Erlöskonten (4100 bis 4499) gelten für Kunden und Rechnungen, Vorsteuerkonten "
                       "(54xx) für Eingangsrechnungen."),
        this));
    grdMwst = makeStringGrid(this, QStringLiteral("grdMwst"), vatColumnTitles(), kVatKeyRows);
    grdMwst->horizontalHeader()->setSectionResizeMode(VatDescriptionColumn, QHeaderView::Stretch);
    contentLayout()->addWidget(grdMwst, 1);
    contentLayout()->addWidget(buildDetails());
    panStandard = buildStandardPanel();
    panStandard->hide();
    contentLayout()->addWidget(panStandard);

    // Moving with the keys shows the row like a click; the first current cell
    // the view picks by itself when it gets the focus does not.
    connect(grdMwst, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
        if (previousRow >= 0)
            showRow(row);
    });
    connect(grdMwst, &QTableWidget::cellClicked, this, [this](int row) { showRow(row); });
    // In the pick list a double-click accepts the row; in edit mode it must not close the dialog,
    // as the cells are being edited.
    connect(grdMwst, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!isEditMode())
            okAction();
    });

    // Comes after the widgets are built, because loading writes into the grid and the detail
    // labels.
    loadKeys();
    showGridWhole(grdMwst, kVatKeyRows);
}

QWidget* TDlgMwst::buildDetails()
{
    auto* details = makeNamed<QWidget>("panDetails", this);
    auto* grid = new QGridLayout(details);
    grid->setContentsMargins(0, 0, 0, 0);
    labAusgew = makeNamed<QLabel>("labAusgew", details);
    labBezeichnung = makeNamed<QLabel>("labBezeichnung", details);
    labSteuerSatz = makeNamed<QLabel>("labSteuerSatz", details);
    labErlKonto = makeNamed<QLabel>("labErlKonto", details);
    const QList<std::pair<QString, QLabel*>> rows{{QStringLiteral("Ausgewählt:"), labAusgew},
                                                  {QStringLiteral("Bezeichnung:"), labBezeichnung},
                                                  {QStringLiteral("Steuer-Satz:"), labSteuerSatz},
                                                  {QStringLiteral("Erl.Ktonto:"), labErlKonto}};
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows.at(i).first, details), i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    grid->setColumnStretch(1, 1);

    btnStandard = button(details, "btnStandard", QStringLiteral("Standard..."));
    btnHelpAusnMwst = button(details, "btnHelpAusnMwst", QStringLiteral("Online-Hilfe zur Ausnahme-Mwst."));
    grid->addWidget(btnStandard, 0, 2);
    grid->addWidget(btnHelpAusnMwst, 1, 2);
    connect(btnStandard, &QPushButton::clicked, this, &TDlgMwst::openStandardPanel);
    connect(btnHelpAusnMwst, &QPushButton::clicked, this,
            [] { showHelpPage(QString::fromUtf8(kHelpAusnahmeMwst)); });
    return details;
}

QWidget* TDlgMwst::buildStandardPanel()
{
    auto* panel = makeNamed<QWidget>("panStandard", this);
    auto* layout = new QVBoxLayout(panel);
    auto* buttons = new QGridLayout;
    int row = 0;
    // The address of each entry serves as a map key and is captured by the click handler, so
    // vatStandards() must return a list that outlives this dialog rather than a temporary.
    for (const VatStandard& standard : vatStandards()) {
        QLabel* current = makeNamed<QLabel>(standard.currentName, panel);
        m_currentLabels.insert(&standard, current);
        QPushButton* assign = button(panel, standard.objectName, QString::fromUtf8(standard.caption));
        connect(assign, &QPushButton::clicked, this, [this, &standard] { assignStandard(standard); });
        buttons->addWidget(current, row, 0);
        buttons->addWidget(assign, row, 1);
        ++row;
    }
    layout->addLayout(buttons);
    chkBestellFussDynamisch = makeNamed<QCheckBox>(
        "chkBestellFussDynamisch", QStringLiteral("Steuer im Bestell-Fuss dynamisch berechnen"), panel);
    layout->addWidget(chkBestellFussDynamisch);
    auto* explanation = makeNamed<QLabel>(
        "labBestellFussHinweis",
        QStringLiteral("Wenn diese Option eingeschaltet ist, werden die Steuer-Felder im Bestell-Fuss "
                       "dynamisch aus den Steuer-Sätzen der Positionen berechnet und NICHT anhand dieser "
                       "Vorgaben hier!"),
        panel);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    btnStandardSchliessen = button(panel, "btnStandardSchliessen", QStringLiteral("Schliessen"));
    // Only hides the panel; standards already assigned stay as they are.
    connect(btnStandardSchliessen, &QPushButton::clicked, panel, &QWidget::hide);
    layout->addWidget(btnStandardSchliessen, 0, Qt::AlignRight);
    return panel;
}

// The state shared by the program takes precedence, so a standard assigned here takes effect
// outside the dialog too. Without one, m_ownState stands in and lasts as long as the dialog.
ProgramState& TDlgMwst::state()
{
    if (ProgramState* shared = programState())
        return *shared;
    return m_ownState;
}

void TDlgMwst::loadKeys()
{
    // Set before anything can fail, so the label names the rental standard even when no keys are
    // loaded or no row carries that key.
    labAusgew->setText(QString::number(state().iStandMwstKennz));
    if (!m_qry) {
        setLoadFailed(QStringLiteral("Keine Datenbankverbindung."));
        return;
    }
    try {
        // Cut to the rows the grid has. The index in m_read equals the grid row, and save() relies
        // on this when it passes both to parseVatKeys().
        m_read = loadVatKeys(m_qry).mid(0, kVatKeyRows);
        for (int row = 0; row < m_read.size(); ++row)
            setRowTexts(grdMwst, row, vatKeyCells(m_read.at(row)));
    } catch (const DbError& e) {
        setLoadFailed(QStringLiteral("Die Mehrwertsteuer-Schlüssel konnten nicht gelesen werden:"), e);
        return;
    }
    selectStandardRow();
}

// The row whose key is the rental standard, wherever the sort order put it.
void TDlgMwst::selectStandardRow()
{
    // Setting the current cell would emit currentCellChanged; with the grid's signals blocked, the
    // details are filled by the direct call to showRow() alone.
    const QSignalBlocker blocker(grdMwst);
    for (int row = 0; row < grdMwst->rowCount(); ++row) {
        if (parseInteger(cellText(grdMwst, row, VatKeyColumn), false) == state().iStandMwstKennz) {
            grdMwst->setCurrentCell(row, VatKeyColumn);
            showRow(row); // the details name the key "Ausgewählt" shows
            return;
        }
    }
}

void TDlgMwst::showRow(int row)
{
    // The current row is -1 when the grid has no current cell; the details then keep the row shown
    // last.
    if (row < 0)
        return;
    labAusgew->setText(cellText(grdMwst, row, VatKeyColumn));
    labBezeichnung->setText(cellText(grdMwst, row, VatDescriptionColumn));
    labSteuerSatz->setText(cellText(grdMwst, row, VatRateColumn));
    labErlKonto->setText(cellText(grdMwst, row, VatAccountColumn));
    fMwst = parseDecimal(cellText(grdMwst, row, VatRateColumn), true).value_or(0);
}

void TDlgMwst::applyMode(bool editMode)
{
    applyGridMode(grdMwst, editMode);
    // The standard panel is opened only through this button, so standards cannot be assigned from
    // the pick list.
    btnStandard->setVisible(editMode);
    // Scrolled only now that the grid has its height: the first rows stay in view
    // unless the standard row lies below them.
    grdMwst->scrollToTop();
    if (QTableWidgetItem* current = grdMwst->currentItem())
        grdMwst->scrollToItem(current);
}

void TDlgMwst::loadOnShow()
{
    // Skipped when there is no query or OK is disabled, so nothing more is read for a dialog that
    // cannot be confirmed.
    if (m_qry && btnOK()->isEnabled()) {
        try {
            // The value read is kept beside the check box because save() passes both, the present
            // state and the one it started from.
            m_switchAsRead = readPurchaseFooterSwitch(m_qry);
            chkBestellFussDynamisch->setChecked(m_switchAsRead);
        } catch (const DbError& e) {
            setLoadFailed(kValuesUnreadable, e);
        }
    }
    grdMwst->setFocus();
}

void TDlgMwst::openStandardPanel()
{
    // The captions are refreshed at each opening, since a standard may have been assigned since
    // the last one. The field of an entry is a pointer to the matching member of ProgramState.
    for (auto it = m_currentLabels.cbegin(); it != m_currentLabels.cend(); ++it)
        it.value()->setText(QStringLiteral("Aktuell: ") + QString::number(state().*(it.key()->field)));
    panStandard->show();
}

// The label alone is not enough, as it may hold a standard that no row carries. With keys 1, 2 and
// 3 in the grid and 7 in the label, the result is empty and assignStandard() asks for a selection.
std::optional<int> TDlgMwst::chosenKey() const
{
    const std::optional<int> key = parseInteger(labAusgew->text(), false);
    if (!key)
        return std::nullopt;
    for (int row = 0; row < grdMwst->rowCount(); ++row)
        if (parseInteger(cellText(grdMwst, row, VatKeyColumn), false) == key)
            return key;
    return std::nullopt;
}

void TDlgMwst::assignStandard(const VatStandard& standard)
{
    const std::optional<int> key = chosenKey();
    if (!key) {
        uiServices().messageDlg(QStringLiteral("Bitte wählen Sie zuerst in der Liste einen Mwst.-Satz mit "
                                               "Schlüssel aus."),
                                MsgDlgType::Error, mbOK);
        return;
    }
    if (xMessageDlg(QString::fromUtf8(standard.question), {QString::number(*key)}, MsgDlgType::Confirmation,
                    mbYesNo) != mrYes)
        return;
    try {
        writeVatStandard(m_qry, standard, *key);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Standard-Schlüssel wurde nicht gespeichert:"));
        return;
    }
    // The program state follows only after the write has succeeded. On a DbError the method has
    // already returned, so the old standard stays in force and the panel stays open for another
    // try. Cancelling the dialog later does not take the assignment back.
    state().*standard.field = *key;
    panStandard->hide();
}

bool TDlgMwst::save()
{
    // Must come first: text still in an open cell editor would otherwise be missing from the rows
    // collected below.
    commitActiveEditor(grdMwst);
    QList<VatKey> keys;
    if (isEditMode()) {
        QList<QStringList> rows;
        for (int row = 0; row < grdMwst->rowCount(); ++row)
            rows.append(rowTexts(grdMwst, row));
        // The rows are parsed against the keys as read. At a problem nothing is written, and the
        // cursor goes to the cell concerned so that it can be corrected.
        const VatKeysParsed parsed = parseVatKeys(rows, m_read);
        if (parsed.problem) {
            uiServices().messageDlg(parsed.problem->message, MsgDlgType::Error, mbOK);
            grdMwst->setCurrentCell(parsed.problem->row, parsed.problem->column);
            return false;
        }
        keys = parsed.keys;
    }
    // In the pick list keys is empty because the grid was not parsed; the last argument tells
    // saveVatKeys() which case it has, so the empty list is not to be taken as an edited one.
    saveVatKeys(m_qry, keys, chkBestellFussDynamisch->isChecked(), m_switchAsRead, isEditMode());
    return true;
}

void TDlgMwst::cancelAction()
{
    // isHidden() reflects the panel's own hide() and show(), whether or not the dialog is on
    // screen. With the panel open, the first cancel closes it and only the next one cancels the
    // dialog.
    if (!panStandard->isHidden()) {
        panStandard->hide();
        return;
    }
    EditorDialogBase::cancelAction();
}

void TDlgMwst::done(int result)
{
    // The result is not looked at, because standards are stored when assigned and a conflict would
    // outlast a cancel as well.
    if (purchaseStandardsConflict(state())) {
        if (xMessageDlg(QString::fromUtf8(kPurchaseStandardQuestion),
                        {QString::number(state().iStandMwstKennzBest1)}, MsgDlgType::Confirmation,
                        mbYesNo) == mrYes)
            return;
        xMessageDlg(QString::fromUtf8(kPurchaseStandardWarning), {}, MsgDlgType::Warning, mbOK);
    }
    EditorDialogBase::done(result);
}

// The close box cancels the dialog, also while the standard panel is open.
void TDlgMwst::closeEvent(QCloseEvent* event)
{
    // Hidden first, because cancelAction() with an open panel would close only the panel.
    panStandard->hide();
    EditorDialogBase::closeEvent(event);
}
