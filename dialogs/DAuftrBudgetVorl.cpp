/*
 * Edits the budget templates on two pages: one lists the template names, the other holds the lines
 * of a single template beside a table of cost types that can be dragged into them. Weiter() loads
 * the selected template and turns to its lines; Zurueck() checks and stores them before turning
 * back. The names are read in the constructor and stored only by save(), which also stores the
 * lines if their page is open. Copies taken after each load (m_namesAsRead, m_linesAsRead,
 * m_linesShown) let the later steps tell what has changed.
 */
#include "dialogs/DAuftrBudgetVorl.h"

#include "dialogs/BudgetTemplates.h"
#include "dialogs/RowDrag.h"
#include "dialogs/StringGrid.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

// Drag source and drop target in buildContentsPage() both use this type; if they differed, the
// cost types could not be dropped.
const QString TDlgAuftrBudgetVorl::kCostTypeMime = QStringLiteral("application/x-qnadmin-kostenart");

namespace {

const QString kNameTitle = QStringLiteral("Bezeichnung");

// Sections at least as wide as their titles.
void fitSections(QHeaderView* header, const QList<int>& widths)
{
    // A given width is only a minimum: 40 stays 40 if the title needs 30, but becomes 60 if the
    // title needs 60. The header must already have its sections, so the model is set first.
    for (int c = 0; c < widths.size(); ++c)
        header->resizeSection(c, qMax(widths.at(c), header->sectionSizeHint(c)));
}

} // namespace

TDlgAuftrBudgetVorl::TDlgAuftrBudgetVorl(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgAuftrBudgetVorl")), m_dm(dm),
      m_qry(makeNamed<AdoQuery>("qryVorlagen", this)),
      m_costTypes(makeNamed<AdoQuery>("qryKostenarten", this))
{
    setWindowTitle(QStringLiteral("Vorlagen für den Auftragsbudget-Assistenten"));
    m_qry->setConnection(dm ? dm->ADOConnection1 : nullptr);
    m_costTypes->setConnection(dm ? dm->ADOConnection1 : nullptr);
    btnOK()->setText(QStringLiteral("&Ok"));
    btnCancel()->setText(QStringLiteral("A&bbrechen"));
    // The help button has no page in this design.
    btnHilfe = makeNamed<QPushButton>("btnHilfe", QStringLiteral("&Hilfe"), panAppBar());
    btnHilfe->setAutoDefault(false);
    buttonLayout()->insertWidget(0, btnHilfe);

    PageControl1 = makeNamed<QStackedWidget>("PageControl1", this);
    contentLayout()->addWidget(PageControl1, 1);
    // Both pages are built before the names are read, because the names go straight into
    // sgrdVorlagen.
    buildSelectionPage();
    buildContentsPage();
    PageControl1->setCurrentWidget(tsAuswahl);
    resize(1000, 600);

    const BusyCursor hourglass;
    try {
        const QStringList stored = readBudgetTemplateNames(m_qry);
        for (int t = 0; t < kBudgetTemplates; ++t)
            setCellText(sgrdVorlagen, t, 1, stored.value(t));
        // Read back from the grid, so that later comparisons set grid text against grid text. If
        // the read throws, this list stays empty.
        m_namesAsRead = names();
    } catch (const DbError& e) {
        // The error is only kept here; loadOnShow() reports it once the dialog is being shown.
        m_loadError = dbErrorText(QStringLiteral("Die Namen der Vorlagen konnten nicht gelesen werden:"), e);
    }
}

void TDlgAuftrBudgetVorl::buildSelectionPage()
{
    tsAuswahl = makeNamed<QWidget>("tsAuswahl", PageControl1);
    PageControl1->addWidget(tsAuswahl);
    tsAuswahl->setWindowTitle(QStringLiteral("Vorlagen-Auswahl"));
    auto* layout = new QVBoxLayout(tsAuswahl);
    sgrdVorlagen = makeStringGrid(tsAuswahl, QStringLiteral("sgrdVorlagen"),
                                  {QStringLiteral("Nr."), kNameTitle}, kBudgetTemplates);
    // The number shown is the row index, counted from 0, and Weiter() uses the same index as the
    // template number.
    for (int t = 0; t < kBudgetTemplates; ++t)
        setCellText(sgrdVorlagen, t, 0, QString::number(t));
    setColumnFixed(sgrdVorlagen, 0);
    fitSections(sgrdVorlagen->horizontalHeader(), {40, 400});
    sgrdVorlagen->horizontalHeader()->setStretchLastSection(true);
    // A double-click opens the template, not the cell.
    sgrdVorlagen->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                  QAbstractItemView::SelectedClicked);
    sgrdVorlagen->setCurrentCell(0, 1);
    connect(sgrdVorlagen, &QTableWidget::cellDoubleClicked, this, [this] { Weiter(); });
    layout->addWidget(sgrdVorlagen, 1);

    auto* bottom = new QHBoxLayout;
    labHinweis = makeNamed<QLabel>(
        "labHinweis", QStringLiteral("* Die Vorlage Nr. 0 wird für den Projekt-Manager verwendet!"),
        tsAuswahl);
    bottom->addWidget(labHinweis, 1);
    btnWeiter = makeNamed<QPushButton>("btnWeiter", QStringLiteral("Weiter"), tsAuswahl);
    btnWeiter->setAutoDefault(false);
    connect(btnWeiter, &QPushButton::clicked, this, [this] { Weiter(); });
    bottom->addWidget(btnWeiter);
    layout->addLayout(bottom);
}

void TDlgAuftrBudgetVorl::buildContentsPage()
{
    tsInhalt = makeNamed<QWidget>("tsInhalt", PageControl1);
    PageControl1->addWidget(tsInhalt);
    tsInhalt->setWindowTitle(QStringLiteral("Vorlagen-Inhalt"));
    auto* layout = new QVBoxLayout(tsInhalt);
    auto* grids = new QHBoxLayout;
    // Template 0 merely supplies the titles and widths here; the lines are loaded in Weiter() with
    // the number of the selected template.
    const ListDeclaration lines = budgetTemplateLines(0);
    sgrdInhalt = makeStringGrid(tsInhalt, QStringLiteral("sgrdInhalt"), listTitles(lines), kBudgetLines);
    fitSections(sgrdInhalt->horizontalHeader(), {lines.columns.at(0).width, lines.columns.at(1).width});
    sgrdInhalt->horizontalHeader()->setStretchLastSection(true);
    sgrdInhalt->verticalHeader()->show();
    applyGridMode(sgrdInhalt, true);
    grids->addWidget(sgrdInhalt, 3);

    m_costTypeModel = new DataSetModel(m_costTypes, this);
    // The drag code below reads these columns by position, 0 for the account and 1 for the name,
    // so a change of order here must be made there too.
    m_costTypeModel->setColumns(
        {{QStringLiteral("KONTO"), QStringLiteral("KoArt/Konto")}, {QStringLiteral("BEZEICHNUNG"), "Bez."}});
    grdKostenarten = makeNamed<QTableView>("grdKostenarten", tsInhalt);
    grdKostenarten->setModel(m_costTypeModel);
    grdKostenarten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKostenarten->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKostenarten->setSelectionMode(QAbstractItemView::SingleSelection);
    grdKostenarten->verticalHeader()->hide();
    fitSections(grdKostenarten->horizontalHeader(), {90, 220});
    grdKostenarten->horizontalHeader()->setStretchLastSection(true);
    grids->addWidget(grdKostenarten, 2);
    layout->addLayout(grids, 1);

    // Without a valid row there is no data and so nothing to drag. Otherwise the two texts travel
    // as account, then name, and dropCostType() relies on that order.
    new RowDragSource(grdKostenarten, [this](const QModelIndex& index) -> std::unique_ptr<QMimeData> {
        if (!index.isValid())
            return nullptr;
        const QString account = m_costTypeModel->index(index.row(), 0).data().toString();
        const QString name = m_costTypeModel->index(index.row(), 1).data().toString();
        return rowDragData(grdKostenarten, kCostTypeMime, {account, name});
    });
    new RowDropTarget(sgrdInhalt, grdKostenarten, kCostTypeMime,
                      [this](const QModelIndex& at, const QStringList& values) { dropCostType(at, values); });

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnZurueck = makeNamed<QPushButton>("btnZurueck", QStringLiteral("Zurück"), tsInhalt);
    btnZurueck->setAutoDefault(false);
    connect(btnZurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
    bottom->addWidget(btnZurueck);
    layout->addLayout(bottom);
}

void TDlgAuftrBudgetVorl::loadOnShow()
{
    // Marks the load as failed if the constructor could not read the names.
    if (!m_loadError.isEmpty())
        setLoadFailed(m_loadError);
    sgrdVorlagen->setFocus();
}

void TDlgAuftrBudgetVorl::dropCostType(const QModelIndex& at, const QStringList& values)
{
    if (!at.isValid())
        return;
    // The line grid has the name first, so the order is turned round: the dragged values "4000",
    // "Material" put "Material" in column 0 and "4000" in column 1, replacing what stood there. A
    // drop outside the rows is ignored above.
    setCellText(sgrdInhalt, at.row(), 0, values.value(1));
    setCellText(sgrdInhalt, at.row(), 1, values.value(0));
    sgrdInhalt->setCurrentCell(at.row(), 0);
}

QList<QStringList> TDlgAuftrBudgetVorl::lineRows() const
{
    QList<QStringList> rows;
    // Takes in empty rows as well, so that comparing with m_linesShown also notices a line that
    // was cleared or moved.
    for (int row = 0; row < sgrdInhalt->rowCount(); ++row)
        rows.append(rowTexts(sgrdInhalt, row));
    return rows;
}

QStringList TDlgAuftrBudgetVorl::names() const
{
    QStringList texts;
    // The position in the result is the template number, so unnamed templates must stay in as
    // empty texts.
    for (int t = 0; t < kBudgetTemplates; ++t)
        texts.append(cellText(sgrdVorlagen, t, 1));
    return texts;
}

bool TDlgAuftrBudgetVorl::Weiter()
{
    commitActiveEditor(sgrdVorlagen);
    const int row = sgrdVorlagen->currentRow();
    // Without a valid current row, template 0 is opened.
    const int templateNo = row >= 0 && row < kBudgetTemplates ? row : 0;
    int notShown = 0;
    try {
        const BusyCursor hourglass;
        // The cost types are read again each time a template is opened, so the table shows their
        // present state.
        OpenQryAdo(m_costTypes,
                   {QStringLiteral("select ID,KONTO,BEZEICHNUNG from ~KOSTENART where KENNZ1 = 1 "
                                   "ORDER BY KONTO")});
        // Loaded into a local first: if the read throws, m_linesAsRead, m_template and the grid
        // still belong together.
        ListAsRead asRead;
        const QList<QStringList> rows =
            loadListRows(m_qry, budgetTemplateLines(templateNo), &notShown, &asRead);
        // Goes through all grid rows, not just the loaded ones; rows past the end get an empty
        // list, as the grid may still hold the lines of the template opened before.
        for (int line = 0; line < kBudgetLines; ++line)
            setRowTexts(sgrdInhalt, line, rows.value(line));
        m_linesAsRead = asRead;
        // Taken from the grid after filling, since Zurueck() and save() compare it with the grid
        // to decide whether to write at all.
        m_linesShown = lineRows();
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Vorlage konnte nicht gelesen werden:"));
        return false;
    }
    if (notShown > 0)
        uiServices().messageDlg(
            QStringLiteral("%1 gespeicherte Zeile(n) dieser Vorlage haben keinen Platz in der "
                           "Liste und werden hier nicht angezeigt; sie bleiben unverändert "
                           "gespeichert.")
                .arg(notShown),
            MsgDlgType::Information, mbOK);
    // Set only after a successful load; parseLines(), Zurueck() and save() take the template to
    // check and store from here.
    m_template = templateNo;
    sgrdInhalt->setCurrentCell(0, 0);
    PageControl1->setCurrentWidget(tsInhalt);
    sgrdInhalt->setFocus();
    return true;
}

bool TDlgAuftrBudgetVorl::parseLines(QList<ListRecord>& records) const
{
    // Text still in an open cell editor would otherwise be missing from the rows that are checked
    // and stored.
    commitActiveEditor(sgrdInhalt);
    const ListDeclaration spec = budgetTemplateLines(m_template);
    const ListParsed parsed = parseListRows(spec, lineRows(), m_linesAsRead);
    // The first problem is shown and its cell made current; the caller's records are then left
    // untouched.
    if (parsed.problem) {
        uiServices().messageDlg(parsed.problem->message, MsgDlgType::Warning, mbOK);
        sgrdInhalt->setCurrentCell(parsed.problem->row, parsed.problem->column);
        return false;
    }
    records = parsed.records;
    // Applied after parsing, to match the new records with the keys noted when the template was
    // read.
    keepReadKeys(spec, records, m_linesAsRead);
    return true;
}

bool TDlgAuftrBudgetVorl::checkNames() const
{
    commitActiveEditor(sgrdVorlagen);
    const std::optional<GridProblem> problem = checkBudgetTemplateNames(names(), kNameTitle, m_namesAsRead);
    if (!problem)
        return true;
    uiServices().messageDlg(problem->message, MsgDlgType::Warning, mbOK);
    // The cell is made current only if its page is visible; when save() runs from the lines page,
    // the message alone must tell the user.
    if (PageControl1->currentWidget() == tsAuswahl)
        sgrdVorlagen->setCurrentCell(problem->row, problem->column);
    return false;
}

bool TDlgAuftrBudgetVorl::Zurueck()
{
    QList<ListRecord> records;
    // Checked even when nothing was changed, so a problem in the lines keeps the user on this
    // page.
    if (!parseLines(records))
        return false;
    try {
        const BusyCursor hourglass;
        // Unchanged lines are not written. The names are not stored here either; that is left to
        // save().
        if (lineRows() != m_linesShown)
            saveList(m_qry, budgetTemplateLines(m_template), records);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Vorlage wurde nicht gespeichert:"));
        return false;
    }
    PageControl1->setCurrentWidget(tsAuswahl);
    sgrdVorlagen->setFocus();
    return true;
}

// On the lines page the lines are stored first, then the names, together: an
// unnamed template then loses the lines just stored, as it would after "Zurück".
bool TDlgAuftrBudgetVorl::save()
{
    // On the selection page there are no lines left to store, because Zurueck() has already
    // written them before turning back.
    const bool withLines = PageControl1->currentWidget() == tsInhalt;
    QList<ListRecord> records;
    if (withLines && !parseLines(records))
        return false;
    // Both checks can open a message, so they come before the busy cursor and the transaction.
    if (!checkNames())
        return false;
    const BusyCursor hourglass;
    // Covers lines and names: a DbError from either leaves before commit() and passes on to the
    // caller, as it is not caught here.
    DbTransaction transaction(m_qry);
    if (withLines && lineRows() != m_linesShown)
        saveList(m_qry, budgetTemplateLines(m_template), records);
    saveBudgetTemplateNames(m_qry, names(), m_namesAsRead);
    transaction.commit();
    return true;
}
