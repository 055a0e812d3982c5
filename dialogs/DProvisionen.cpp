/*
 * Maintains commission percentages per employee and product group on two stacked pages. The first
 * lists the employees; Bearbeiten() remembers the chosen one in m_employee, loads that employee's
 * rates and the product groups, and turns to the second page. There, double clicks, drags and
 * buttons end in InsertProvision() or removeRate(), which first post rows still being edited, then
 * change the database and read the rates again. Database errors in these actions are caught and
 * shown as messages. m_employee has to be set before the rates are read, because their statement
 * is built from it.
 */
#include "dialogs/DProvisionen.h"

#include "dialogs/Commissions.h"
#include "dialogs/DSuchBearb.h"
#include "dialogs/RowDrag.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

const QString TDlgProvisionen::kGroupMime = QStringLiteral("application/x-qnadmin-warengruppe");
const QString TDlgProvisionen::kRateMime = QStringLiteral("application/x-qnadmin-provision");

namespace {

const char* const kHelpPage = "QUORAN_Bedienungsanleitung_Provisionsliste";
const QString kEmployeesUnreadable = QStringLiteral("Die Mitarbeiter-Liste konnte nicht gelesen werden:");
const QString kAssigned = QStringLiteral("Diese Provision ist schon zugewiesen!");
const QString kCode = QStringLiteral("KURZZEICHEN");
const QString kGroup = QStringLiteral("WARENGRUPPE");
const QString kGroupNameColumn = QStringLiteral("BEZEICHNUNG");
const QString kRate = QStringLiteral("PROVPROZ");
// These widths belong to the columns by position, in the order in which buildRatesPage() lists
// them.
const QList<int> kRateWidths{70, 240, 60};
const QList<int> kGroupWidths{50, 240, 60};

// Sections at least as wide as their titles.
void fitSections(QHeaderView* header, const QList<int>& widths)
{
    // Stops at the shorter of the two, so a header that has no sections yet is simply left alone.
    // A width of 50 under a title needing 64 becomes 64.
    for (int c = 0; c < widths.size() && c < header->count(); ++c)
        header->resizeSection(c, qMax(widths.at(c), header->sectionSizeHint(c)));
}

// Puts "~" before the name and has GetTabellenName() turn it into the table name to use.
QString tableName(const char* table)
{
    QString name;
    GetTabellenName(QStringLiteral("~") + QString::fromLatin1(table), name);
    return name;
}

} // namespace

TDlgProvisionen::TDlgProvisionen(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Grid, QStringLiteral("DlgProvisionen")), m_dm(dm),
      m_qry(makeNamed<AdoQuery>("qryProvisionen", this)),
      m_employees(makeNamed<AdoQuery>("qryMitarbeiter", this)),
      m_rateRows(makeNamed<AdoQuery>("qryMitarbeiterProvisionen", this)),
      m_groupRows(makeNamed<AdoQuery>("qryWarengruppen", this))
{
    setWindowTitle(QStringLiteral("Provisionen"));
    setToolTip(QStringLiteral("Provisionstabelle für die Provisionsliste bearbeiten"));
    // The three list queries each feed one grid, while m_qry is handed to the helper functions for
    // checks and changes, so their statements do not disturb an open list. Without a data module
    // the connection is null.
    for (AdoQuery* query : {m_qry, m_employees, m_rateRows, m_groupRows})
        query->setConnection(dm ? dm->ADOConnection1 : nullptr);
    btnHilfe = makeNamed<QPushButton>("btnHilfe", QStringLiteral("&Hilfe"), panAppBar());
    btnHilfe->setAutoDefault(false);
    connect(btnHilfe, &QPushButton::clicked, this, [] { showHelpPage(QString::fromLatin1(kHelpPage)); });
    buttonLayout()->insertWidget(0, btnHilfe);

    PageControl1 = makeNamed<QStackedWidget>("PageControl1", this);
    contentLayout()->addWidget(PageControl1, 1);
    buildEmployeePage();
    buildRatesPage();
    // Both pages must exist before this; the dialog starts with the employee list.
    PageControl1->setCurrentWidget(tsMitarbeiter);
    resize(900, 560);

    try {
        const BusyCursor hourglass;
        MakeSQL_MITARBEITER(QString());
    } catch (const DbError& e) {
        // The error is only kept here, so that construction can finish; loadOnShow() reports it.
        m_loadError = dbErrorText(kEmployeesUnreadable, e);
    }
}

// Builds the first page: a read-only list with single-row selection and the three buttons beside
// it. A double click does the same as btnBearbeiten.
void TDlgProvisionen::buildEmployeePage()
{
    tsMitarbeiter = makeNamed<QWidget>("tsMitarbeiter", PageControl1);
    PageControl1->addWidget(tsMitarbeiter);
    tsMitarbeiter->setWindowTitle(QStringLiteral("Mitarbeiter-Auswahl"));
    auto* layout = new QHBoxLayout(tsMitarbeiter);
    m_employeeModel = new DataSetModel(m_employees, this);
    // The short code has to stay the first column, because currentEmployee() and
    // MakeSQL_MITARBEITER() read it from column 0.
    m_employeeModel->setColumns({{kCode, QStringLiteral("Kurzzeichen")},
                                 {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                                 {QStringLiteral("NACHNAME"), QStringLiteral("Nachname")},
                                 {QStringLiteral("FUNKTION"), QStringLiteral("Funktion")}});
    grdMitarbeiter = makeNamed<QTableView>("grdMitarbeiter", tsMitarbeiter);
    grdMitarbeiter->setModel(m_employeeModel);
    grdMitarbeiter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMitarbeiter->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMitarbeiter->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMitarbeiter->verticalHeader()->hide();
    grdMitarbeiter->horizontalHeader()->setStretchLastSection(true);
    connect(grdMitarbeiter, &QTableView::doubleClicked, this, [this] { Bearbeiten(); });
    layout->addWidget(grdMitarbeiter, 1);

    auto* buttons = new QVBoxLayout;
    btnNeu = makeNamed<QPushButton>("btnNeu", QStringLiteral("Neu"), tsMitarbeiter);
    btnLoeschen = makeNamed<QPushButton>("btnLoeschen", QStringLiteral("Löschen"), tsMitarbeiter);
    btnBearbeiten = makeNamed<QPushButton>("btnBearbeiten", QStringLiteral("Bearbeiten"), tsMitarbeiter);
    for (QPushButton* button : {btnNeu, btnLoeschen, btnBearbeiten}) {
        // Keeps Enter from pressing one of these buttons merely because it has the focus or comes
        // first in the dialog.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(btnNeu, &QPushButton::clicked, this, &TDlgProvisionen::Neu);
    connect(btnLoeschen, &QPushButton::clicked, this, &TDlgProvisionen::LoeschenMitarbeiter);
    connect(btnBearbeiten, &QPushButton::clicked, this, &TDlgProvisionen::Bearbeiten);
    layout->addLayout(buttons);
}

// Creates an editable grid on tsProvisionen, which must therefore exist already.
EditableGridView* TDlgProvisionen::makeGrid(const char* name, EditableGridModel* model,
                                            const QList<int>& widths)
{
    auto* grid = makeNamed<EditableGridView>(name, tsProvisionen);
    grid->setGridModel(model);
    grid->setEditMode(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // A model reset rebuilds the header, so the widths are applied again each time. They are
    // captured by value because the connection outlives this call.
    connect(model, &QAbstractItemModel::modelReset, grid,
            [grid, widths] { fitSections(grid->horizontalHeader(), widths); });
    fitSections(grid->horizontalHeader(), widths);
    return grid;
}

// Builds the second page: the rates on the left, the product groups on the right, and the drag
// paths between them. The models are created first, since the grids and the handlers below use
// them.
void TDlgProvisionen::buildRatesPage()
{
    tsProvisionen = makeNamed<QWidget>("tsProvisionen", PageControl1);
    PageControl1->addWidget(tsProvisionen);
    tsProvisionen->setWindowTitle(QStringLiteral("Provisionen"));
    auto* layout = new QVBoxLayout(tsProvisionen);
    labKurzzeichen = makeNamed<QLabel>("labKurzzeichen", tsProvisionen);
    QFont bold = labKurzzeichen->font();
    bold.setBold(true);
    labKurzzeichen->setFont(bold);
    layout->addWidget(labKurzzeichen);

    m_rates = new EditableGridModel(m_rateRows, tableName("PROVISIONEN"), {QStringLiteral("ID")},
                                    {{kGroup, QStringLiteral("Warengr.")},
                                     {kGroupNameColumn, QStringLiteral("Bezeichnung")},
                                     {kRate, QStringLiteral("Prov.%")}},
                                    this);
    // A group typed must exist, and an employee has each group once.
    m_rates->setPostCheck([this](AdoQuery& row) {
        // The ID lets the checks tell this row from the employee's other rates, so that it does
        // not count as its own duplicate.
        const int id = row.fieldByName(QStringLiteral("ID")).value().toInt();
        const QVariant typed = row.fieldByName(kGroup).value();
        const int group = typed.toInt();
        const QVariant stored = storedRateGroup(m_qry, id);
        // The group is looked up only when it differs from the stored one. A rate stored with
        // group 12 can still get a new percentage after group 12 has left the product groups,
        // while changing 12 to 15 requires that 15 exists. An emptied cell counts as changed and
        // is refused.
        const bool changed = stored.isNull() || typed.isNull() || stored.toInt() != group;
        if (changed && (typed.isNull() || !productGroupExists(m_qry, group))) {
            uiServices().beep();
            xMessageDlg(QStringLiteral("Die Warengruppe \"[S]\" gibt es nicht."), {typed.toString()},
                        MsgDlgType::Warning, mbOK);
            return PostVerdict::Stop;
        }
        // Reached with a group that is either unchanged or known to exist; what remains is that no
        // other rate of this employee uses it.
        if (assignedCount(m_qry, m_employee, group, id) == 0)
            return PostVerdict::Post;
        uiServices().beep();
        xMessageDlg(kAssigned, {}, MsgDlgType::Warning, mbOK);
        return PostVerdict::Stop;
    });
    m_groups = new EditableGridModel(m_groupRows, tableName("WARENGRUPPEN"), {QStringLiteral("ID")},
                                     {{QStringLiteral("WARENGRUPPEN_NR"), QStringLiteral("Nr.")},
                                      {kGroupNameColumn, QStringLiteral("Bezeichnung")},
                                      {kRate, QStringLiteral("Prov.%")}},
                                     this);
    auto* grids = new QHBoxLayout;
    grdProvisionen = makeGrid("grdProvisionen", m_rates, kRateWidths);
    grdWarengruppen = makeGrid("grdWarengruppen", m_groups, kGroupWidths);
    connect(grdWarengruppen, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { InsertProvision(index.row()); });
    grids->addWidget(grdProvisionen, 1);
    grids->addWidget(grdWarengruppen, 1);
    layout->addLayout(grids, 1);

    // A dragged group travels as its row number in the group grid, which is what InsertProvision()
    // expects. Nothing is dragged when the pointer is not on a row.
    new RowDragSource(grdWarengruppen, [this](const QModelIndex& index) -> std::unique_ptr<QMimeData> {
        if (!index.isValid())
            return nullptr;
        return rowDragData(grdWarengruppen, kGroupMime, {QString::number(index.row())});
    });
    new RowDropTarget(
        grdProvisionen, grdWarengruppen, kGroupMime,
        [this](const QModelIndex&, const QStringList& values) { InsertProvision(values.value(0).toInt()); });
    // A dragged rate travels as its database ID instead, because removeRate() deletes by ID and
    // not by position.
    new RowDragSource(grdProvisionen, [this](const QModelIndex& index) -> std::unique_ptr<QMimeData> {
        if (!index.isValid())
            return nullptr;
        const QVariant id = m_rates->fieldValue(index.row(), QStringLiteral("ID"));
        return rowDragData(grdProvisionen, kRateMime, {id.toString()});
    });
    // Dropping a rate on the product groups removes it, after the same question as with the
    // button. Text that is not a number turns into 0, which removeRate() ignores.
    new RowDropTarget(
        grdWarengruppen, grdProvisionen, kRateMime,
        [this](const QModelIndex&, const QStringList& values) { removeRate(values.value(0).toInt()); });

    auto* bottom = new QHBoxLayout;
    btnLoeschenProv = makeNamed<QPushButton>("btnLoeschenProv", QStringLiteral("Löschen"), tsProvisionen);
    btnZurueck = makeNamed<QPushButton>("btnZurueck", QStringLiteral("Zurück"), tsProvisionen);
    for (QPushButton* button : {btnLoeschenProv, btnZurueck}) {
        button->setAutoDefault(false);
        bottom->addWidget(button);
    }
    bottom->addStretch(1);
    // Does nothing while the rates are closed or no row is current.
    connect(btnLoeschenProv, &QPushButton::clicked, this, [this] {
        const int row = m_rates->currentRow();
        if (m_rates->isOpen() && row >= 0)
            removeRate(m_rates->fieldValue(row, QStringLiteral("ID")).toInt());
    });
    // Leaves the page only once both grids have posted their pending rows; a refused row keeps the
    // user here to correct it. The employees are then read again with the list on the same
    // employee. If that reading fails, the message appears and the page changes all the same.
    connect(btnZurueck, &QPushButton::clicked, this, [this] {
        if (!postBoth())
            return;
        try {
            MakeSQL_MITARBEITER(m_employee);
        } catch (const DbError& e) {
            showError(dbErrorText(kEmployeesUnreadable, e));
        }
        PageControl1->setCurrentWidget(tsMitarbeiter);
    });
    layout->addLayout(bottom);
}

// Reports a failure kept from the constructor, then sets the column widths and puts the focus on
// the employee list.
void TDlgProvisionen::loadOnShow()
{
    if (!m_loadError.isEmpty())
        setLoadFailed(m_loadError);
    fitSections(grdMitarbeiter->horizontalHeader(), {100, 160, 160, 160});
    grdMitarbeiter->setFocus();
}

void TDlgProvisionen::showError(const QString& text) const
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

QString TDlgProvisionen::currentEmployee() const
{
    const QModelIndex current = grdMitarbeiter->currentIndex();
    if (!current.isValid())
        return {};
    // As stored: it is the key of the employee's rows.
    return m_employeeModel->index(current.row(), 0).data().toString();
}

// Reads the list anew and then looks for the code, ignoring case and surrounding blanks, so "ab"
// finds a stored "AB  ". DbError is passed on to the caller.
void TDlgProvisionen::MakeSQL_MITARBEITER(const QString& code)
{
    OpenQryAdo(m_employees, commissionEmployeesSql());
    // Starts on the first row as the fallback, or on -1 for an empty list, where no current row is
    // set. Should several rows match, the last one wins.
    int row = m_employeeModel->rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < m_employeeModel->rowCount(); ++r)
        if (m_employeeModel->index(r, 0).data().toString().trimmed().compare(code.trimmed(),
                                                                             Qt::CaseInsensitive) == 0)
            row = r;
    if (row >= 0)
        grdMitarbeiter->setCurrentIndex(m_employeeModel->index(row, 0));
}

void TDlgProvisionen::MakeSQL_MITARBEITER_PROVISIONEN()
{
    m_rates->openStatement(employeeRatesSql(m_employee));
}

// Lets the user pick a person and gives that person commission rows. The choice of resource kind
// is fixed to 1 and locked in the picker.
void TDlgProvisionen::Neu()
{
    TDlgSuchBearb picker(this, m_dm ? m_dm->ADOConnection1 : nullptr);
    picker.setResourceKind(1);
    picker.rgrpResArt->setEnabled(false);
    if (picker.exec() != kResultSaved)
        return;
    const QString code = picker.qrySearchKURZZEICHEN().trimmed();
    if (code.isEmpty())
        return;
    try {
        const BusyCursor hourglass;
        // Someone who already has rows gets no second set; the list just moves to the existing
        // entry.
        if (!hasCommissionRows(m_qry, code))
            addCommissionEmployee(m_qry, code);
        MakeSQL_MITARBEITER(code);
    } catch (const DbError& e) {
        showError(dbErrorText(QStringLiteral("Der Mitarbeiter wurde nicht hinzugefügt:"), e));
    }
}

// Deletes by the code as stored, without trimming it, after asking. Trimming serves only to
// recognise an empty selection.
void TDlgProvisionen::LoeschenMitarbeiter()
{
    const QString code = currentEmployee();
    if (code.trimmed().isEmpty())
        return;
    if (xMessageDlg(QStringLiteral("Wollen Sie jetzt die Provisionen dieses Mitarbeiters löschen?"), {},
                    MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    try {
        const BusyCursor hourglass;
        deleteCommissionEmployee(m_qry, code);
        // The deleted code is no longer in the list, so an empty one is passed and the first row
        // becomes current.
        MakeSQL_MITARBEITER(QString());
    } catch (const DbError& e) {
        showError(dbErrorText(QStringLiteral("Die Provisionen des Mitarbeiters wurden nicht gelöscht:"), e));
    }
}

// Opens the second page for the current employee. All three lists are read before the page is
// changed, so after a failed read the user stays on the employee list.
void TDlgProvisionen::Bearbeiten()
{
    const QString code = currentEmployee();
    if (code.trimmed().isEmpty())
        return;
    try {
        const BusyCursor hourglass;
        // Must come before the rates are read, as their statement takes the employee from this
        // member.
        m_employee = code;
        labKurzzeichen->setText(code);
        MakeSQL_MITARBEITER_PROVISIONEN();
        MakeSQL_MITARBEITER(code);
        m_groups->openStatement(productGroupsSql());
    } catch (const DbError& e) {
        showError(
            dbErrorText(QStringLiteral("Die Provisionen des Mitarbeiters konnten nicht gelesen werden:"), e));
        return;
    }
    PageControl1->setCurrentWidget(tsProvisionen);
    grdProvisionen->setFocus();
}

// Stops at the first refusal: when the rate row cannot be posted, the group row stays pending as
// well. Callers give up their action on false.
bool TDlgProvisionen::postBoth()
{
    return grdProvisionen->postPending() && grdWarengruppen->postPending();
}

// Copies number, name and percentage of a product group into a new rate for m_employee. The
// percentage is thus a starting value that can be edited in the rates afterwards.
void TDlgProvisionen::InsertProvision(int groupRow)
{
    // postBoth() stands last so that an invalid row number does not cause a pending row to be
    // written. The group's values are read only after it, so a percentage just typed there is the
    // one assigned.
    if (!m_groups->isOpen() || groupRow < 0 || groupRow >= m_groups->rowCount() || !postBoth())
        return;
    const int group = m_groups->fieldValue(groupRow, QStringLiteral("WARENGRUPPEN_NR")).toInt();
    try {
        const BusyCursor hourglass;
        // A false result means that the employee already has this group, and the user gets the
        // same message as for a duplicate typed into the grid.
        if (!assignProductGroup(m_qry, m_employee, group, m_groups->fieldValue(groupRow, kGroupNameColumn).toString(),
                                m_groups->fieldValue(groupRow, kRate))) {
            uiServices().beep();
            xMessageDlg(kAssigned, {}, MsgDlgType::Warning, mbOK);
            return;
        }
        // Reads the rates again so that the new one appears, passing along the group that was just
        // assigned.
        m_rates->openStatement(employeeRatesSql(m_employee), kGroup, group);
    } catch (const DbError& e) {
        showError(dbErrorText(QStringLiteral("Die Warengruppe wurde nicht zugeordnet:"), e));
    }
}

// IDs of 0 or less name no stored rate, for example when the ID field was empty, and end the call
// without a question. Pending edits are posted before the question, since the rates are read again
// after the removal.
void TDlgProvisionen::removeRate(int id)
{
    if (id <= 0 || !postBoth())
        return;
    if (xMessageDlg(QStringLiteral("Wollen Sie diese Provision entfernen?"), {}, MsgDlgType::Confirmation,
                    mbYesNo) != mrYes)
        return;
    try {
        const BusyCursor hourglass;
        removeCommissionRate(m_qry, id);
        MakeSQL_MITARBEITER_PROVISIONEN();
    } catch (const DbError& e) {
        showError(dbErrorText(QStringLiteral("Die Provision wurde nicht entfernt:"), e));
    }
}

// Every change is stored already; a row still being edited is stored first.
bool TDlgProvisionen::save()
{
    // The lists are closed only when both grids have let go of their pending rows; otherwise false
    // is returned with both still open.
    if (!grdProvisionen->postPendingOnClose() || !grdWarengruppen->postPendingOnClose())
        return false;
    m_rates->close();
    m_groups->close();
    return true;
}

// Closes the lists without posting first. Rates and groups stored earlier stay stored, because
// each change was written when it was made.
void TDlgProvisionen::discard()
{
    m_rates->close();
    m_groups->close();
}
