/*
 * Edits a grid with a fixed number of currencies and sets the standard currency. loadRows fills
 * the grid and keeps the records in m_stored, which are handed to parseCurrencies together with
 * the grid's texts whenever these are checked. OK in edit mode writes the whole grid, whereas the
 * two Standard buttons write the standard currency at once after a question, independently of OK.
 * Its name and rate then go into the program state.
 */
#include "dialogs/DWaehrungen.h"

#include "dialogs/Currencies.h"
#include "dialogs/StringGrid.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QString kStandardHint = QStringLiteral("Ausgewählte Währung als Standard verwenden!");

} // namespace

TDlgWaehrungen::TDlgWaehrungen(QWidget* parent, AdoQuery* qry)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgWaehrungen")), m_qry(qry)
{
    setSystemMenu(true);
    setWindowTitle(QStringLiteral("Währungen"));
    resize(640, 420);

    contentLayout()->addWidget(makeNamed<QLabel>(
        "labHinweis", QStringLiteral("Die Währung 0 muss die Standard-Währung Ihres Landes sein!"), this));

    auto* standardRow = new QHBoxLayout;
    standardRow->addWidget(new QLabel(QStringLiteral("Standard-Währung:"), this));
    labStandard = makeNamed<QLabel>("labStandard", this);
    standardRow->addWidget(labStandard, 1);
    sbStandard = makeNamed<QToolButton>("sbStandard", this);
    sbStandard->setText(QStringLiteral("Standard"));
    sbStandard->setToolTip(kStandardHint);
    standardRow->addWidget(sbStandard);
    contentLayout()->addLayout(standardRow);

    grdWaehrung = makeStringGrid(this, QStringLiteral("grdWaehrung"), currencyColumnTitles(), kCurrencyRows);
    setColumnFixed(grdWaehrung, CurrencyNumberColumn);
    grdWaehrung->horizontalHeader()->setSectionResizeMode(CurrencyDescriptionColumn, QHeaderView::Stretch);
    contentLayout()->addWidget(grdWaehrung, 1);

    auto* chosenRow = new QHBoxLayout;
    chosenRow->addWidget(new QLabel(QStringLiteral("Ausgewählte Währung:"), this));
    labAusgew = makeNamed<QLabel>("labAusgew", this);
    chosenRow->addWidget(labAusgew, 1);
    contentLayout()->addLayout(chosenRow);

    panNavBarBearb = makeNamed<QWidget>("panNavBarBearb", this);
    auto* bar = new QHBoxLayout(panNavBarBearb);
    bar->setContentsMargins(0, 0, 0, 0);
    btnStandard = makeNamed<QPushButton>("btnStandard", QStringLiteral("&Standard!"), panNavBarBearb);
    btnStandard->setToolTip(kStandardHint);
    btnStandard->setAutoDefault(false);
    bar->addWidget(btnStandard);
    bar->addStretch(1);
    contentLayout()->addWidget(panNavBarBearb);

    connect(btnStandard, &QPushButton::clicked, this, &TDlgWaehrungen::makeStandard);
    connect(sbStandard, &QToolButton::clicked, this, &TDlgWaehrungen::makeStandard);
    // Moving with the keys shows the row like a click; the first current cell
    // the view picks by itself when it gets the focus does not.
    connect(grdWaehrung, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
        // previousRow is -1 when there was no current cell before.
        if (previousRow >= 0)
            showRow(row);
    });
    // Needed beside currentCellChanged, because a click on the cell that is already current
    // changes nothing there.
    connect(grdWaehrung, &QTableWidget::cellClicked, this, [this](int row) { showRow(row); });
    connect(grdWaehrung, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!isEditMode())
            okAction();
    });
    // Key preview: Enter is OK wherever the focus is, also in an open cell editor.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, this, &TDlgWaehrungen::okAction);
    }

    loadRows();
    showGridWhole(grdWaehrung, kCurrencyRows);
}

// Returns the shared program state if there is one, otherwise a state owned by this dialog, so
// callers need no null check.
ProgramState& TDlgWaehrungen::state()
{
    if (ProgramState* shared = programState())
        return *shared;
    return m_ownState;
}

void TDlgWaehrungen::loadRows()
{
    labStandard->setText(state().sStandWaehrung);
    // The numbers are filled in before the database is used, so the rows are numbered even when
    // there is no connection or reading fails.
    for (int number = 0; number < kCurrencyRows; ++number)
        setCellText(grdWaehrung, number, CurrencyNumberColumn,
                    currencyCells(number, {}).at(CurrencyNumberColumn));
    if (!m_qry) {
        setLoadFailed(QStringLiteral("Keine Datenbankverbindung."));
        return;
    }
    try {
        // The position in m_stored is at once the currency number and the grid row.
        m_stored = loadCurrencies(m_qry);
        for (int number = 0; number < m_stored.size(); ++number)
            setRowTexts(grdWaehrung, number, currencyCells(number, m_stored.at(number)));
    } catch (const DbError& e) {
        setLoadFailed(QStringLiteral("Die Währungen konnten nicht gelesen werden:"), e);
    }
}

void TDlgWaehrungen::showRow(int row)
{
    // The row is -1 when the grid has no current cell; the label then keeps its text.
    if (row >= 0)
        labAusgew->setText(cellText(grdWaehrung, row, CurrencyShortNameColumn));
}

void TDlgWaehrungen::applyMode(bool editMode)
{
    applyGridMode(grdWaehrung, editMode);
    // Both controls that lead to makeStandard are hidden outside edit mode.
    panNavBarBearb->setVisible(editMode);
    sbStandard->setVisible(editMode);
    grdWaehrung->setFocus();
}

void TDlgWaehrungen::makeStandard()
{
    // Takes over the text of an open cell editor, which would otherwise be missing from the row
    // read below.
    commitActiveEditor(grdWaehrung);
    const int row = grdWaehrung->currentRow();
    const QList<QStringList> texts{row >= 0 ? rowTexts(grdWaehrung, row) : QStringList()};
    // Just the current row is checked, so a mistake elsewhere in the grid does not get in the way.
    // Its index is passed along because the list holds a single entry: for grid row 3 the text at
    // position 0 belongs to currency 3. Without a current row the result is empty, value(0) gives
    // a default currency, and its empty short name leads to the request to choose one.
    CurrenciesParsed parsed = row >= 0 ? parseCurrencies(texts, row, m_stored) : CurrenciesParsed{};
    if (parsed.problem) {
        uiServices().messageDlg(parsed.problem->message, MsgDlgType::Error, mbOK);
        return;
    }
    const Currency currency = parsed.currencies.value(0);
    if (currency.shortName.isEmpty()) {
        uiServices().messageDlg(QStringLiteral("Bitte wählen Sie zuerst eine Währung mit Kurzname aus."),
                                MsgDlgType::Error, mbOK);
        return;
    }
    // The rate is optional and is dereferenced below, so a currency without one must be turned
    // away here.
    if (!currency.rate) {
        xMessageDlg(
            QStringLiteral("Die Währung \"[S]\" hat keinen Kurs.[LF]Eine Standard-Währung braucht einen "
                           "Kurs größer als 0."),
            {currency.shortName}, MsgDlgType::Error, mbOK);
        return;
    }
    if (xMessageDlg(QString::fromUtf8(kStandardCurrencyQuestion),
                    {currency.shortName, state().sStandWaehrung}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    try {
        writeStandardCurrency(m_qry, currency.shortName, *currency.rate);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Standard-Währung wurde nicht gespeichert:"));
        return;
    }
    // State and label change after the write has succeeded; on an error they keep the previous
    // standard currency.
    state().sStandWaehrung = currency.shortName;
    state().fStandKurs = *currency.rate;
    labStandard->setText(currency.shortName);
}

bool TDlgWaehrungen::save()
{
    commitActiveEditor(grdWaehrung);
    if (!isEditMode())
        return true;
    QList<QStringList> rows;
    for (int row = 0; row < grdWaehrung->rowCount(); ++row)
        rows.append(rowTexts(grdWaehrung, row));
    // The list starts with grid row 0, so the row of a reported problem can be used directly to
    // move to the faulty cell.
    CurrenciesParsed parsed = parseCurrencies(rows, 0, m_stored);
    if (parsed.problem) {
        uiServices().messageDlg(parsed.problem->message, MsgDlgType::Error, mbOK);
        grdWaehrung->setCurrentCell(parsed.problem->row, parsed.problem->column);
        return false;
    }
    // Reached once the whole grid has been parsed without a problem, so a single bad row keeps the
    // others from being written too.
    saveCurrencies(m_qry, parsed.currencies);
    return true;
}
