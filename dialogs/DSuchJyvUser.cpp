/*
 * Offers the users for marking and returns their short names in the order they were marked.
 * MakeSQL first reads the members of the preset group and then opens the list without them;
 * rowsChanged resets the marks and places the start user. The grid's selection signals keep
 * m_markOrder up to date, and save turns it into the two results. Marks and the current row are
 * separate: marks fill sAuswahl, while the current row decides whether OK is enabled.
 */
#include "dialogs/DSuchJyvUser.h"

#include "dialogs/DialogButtons.h"

#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/GridLayoutStorage.h"
#include "lib/suite/xBibFields.h"

#include <QItemSelectionModel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace picklist;

namespace {

const QString kShortName = QStringLiteral("KURZNAME");

} // namespace

TDlgSuchJyvUser::TDlgSuchJyvUser(QWidget* parent, DbConnection* connection)
    : PickListDialog(parent, QStringLiteral("DlgSuchJyvUser"), connection), m_members(new AdoQuery(this))
{
    setWindowTitle(QStringLiteral("Benutzer/innen"));
    nameButtons(true);
    btnOK()->setToolTip(QStringLiteral("Auswahl übernehmen"));
    setFitOnActivate(true);
    searchQuery()->setObjectName(QStringLiteral("qryJyvUser"));
    m_members->setConnection(connection);

    createSearchEdit(QStringLiteral("EditSearch"), QStringLiteral("&Suchen:"),
                     SearchKeyRule{ExcludedFunctionKeys::F1ToF12, true});
    btnAlle = namedButton(searchBar(), QStringLiteral("btnAlle"), QStringLiteral("Alle"));
    btnKeine = namedButton(searchBar(), QStringLiteral("btnKeine"), QStringLiteral("Keine"));
    searchBar()->layout()->addWidget(btnAlle);
    searchBar()->layout()->addWidget(btnKeine);
    createGrid(QStringLiteral("grdMain"), jyvUserColumns());
    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The size the user left; the place is the middle of the window it opens over.
    setPlacementFromProfile();
    setCenterOnOwner(true);

    // Connected after createGrid because these signals belong to the grid's selection model; a
    // view that is given another model gets a new selection model, without these connections.
    connect(grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TDlgSuchJyvUser::selectionChanged);
    connect(grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TDlgSuchJyvUser::enableOk);
    connect(btnAlle, &QPushButton::clicked, grid(), &QTableView::selectAll);
    connect(btnKeine, &QPushButton::clicked, grid(), &QTableView::clearSelection);
    enableOk();
}

void TDlgSuchJyvUser::loadOnShow()
{
    MakeSQL();
    searchEdit()->setFocus();
}

// An empty list means nobody is left out, as for a group id of 0 or below. nullopt means the read
// failed after its message was shown, so the caller must not treat the two alike.
std::optional<QStringList> TDlgSuchJyvUser::groupMembers()
{
    QStringList names;
    if (m_groupId <= 0)
        return names;
    try {
        const xQueryReset reset(m_members);
        OpenQryAdo(m_members, groupMembersStatement(m_groupId));
        for (; !m_members->eof(); m_members->next())
            names << m_members->fieldByName(kShortName).asString();
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Mitglieder der Gruppe konnten nicht gelesen werden:"));
        return std::nullopt;
    }
    return names;
}

void TDlgSuchJyvUser::MakeSQL()
{
    grid()->clearSelection();
    const std::optional<QStringList> excluded = groupMembers();
    if (!excluded) {
        // Without the members the list would offer them again: show none.
        CloseQry(searchQuery());
        enableOk();
        return;
    }
    openSearch(jyvUserSearchStatement(searchEdit()->text(), *excluded));
    enableOk();
}

void TDlgSuchJyvUser::rowsChanged()
{
    // A new list starts unmarked; the current row is not a mark.
    grid()->clearSelection();
    // Cleared by hand because a selection model that is reset emits no selectionChanged, and old
    // row numbers would then point at other users. This has to come before openOnStartUser, whose
    // selection enters the start user as the first mark.
    m_markOrder.clear();
    openOnStartUser();
    enableOk();
}

void TDlgSuchJyvUser::openOnStartUser()
{
    if (m_startShortName.isEmpty() || m_startPlaced)
        return;
    // Set before the search through the rows, so one attempt is made even if the user is not
    // found; later searches do not jump back to the start user.
    m_startPlaced = true;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (shortNameOfRow(row).trimmed().compare(m_startShortName.trimmed(), Qt::CaseInsensitive) == 0) {
            grid()->selectionModel()->setCurrentIndex(
                model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            grid()->scrollTo(model->index(row, 0));
            return;
        }
    }
    // Without a current row enableOk, which rowsChanged calls next, disables OK until the user
    // picks a row.
    grid()->selectionModel()->clearCurrentIndex();
}

// Keeps one entry per marked row by looking at column 0 only. Rows that arrive together are sorted
// and appended: with 7 marked, adding 4 and 2 in one step gives 7, 2, 4; unmarking 7 leaves 2, 4.
void TDlgSuchJyvUser::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QModelIndex& index : deselected.indexes())
        if (index.column() == 0)
            m_markOrder.removeAll(index.row());
    QList<int> added;
    for (const QModelIndex& index : selected.indexes())
        if (index.column() == 0 && !m_markOrder.contains(index.row()))
            added << index.row();
    std::sort(added.begin(), added.end());
    m_markOrder << added;
}

QString TDlgSuchJyvUser::shortNameOfRow(int row) const
{
    // The column is looked up by field name, so its position in the grid does not matter; without
    // such a column the result is empty.
    const QAbstractItemModel* model = grid()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (gridColumnFieldName(model, column).compare(kShortName, Qt::CaseInsensitive) == 0)
            return model->index(row, column).data(Qt::EditRole).toString();
    }
    return {};
}

QStringList TDlgSuchJyvUser::markedShortNames() const
{
    QStringList names;
    for (int row : m_markOrder)
        names << shortNameOfRow(row);
    return names;
}

void TDlgSuchJyvUser::enableOk()
{
    btnOK()->setEnabled(grid()->currentIndex().isValid());
}

// Returns false without a current row and leaves the earlier results untouched. With AB current
// and CD, then EF marked, sAuswahl lists CD and EF while sAuswahlEiner is AB; with no marks both
// come from AB.
bool TDlgSuchJyvUser::save()
{
    const QModelIndex current = grid()->currentIndex();
    if (!current.isValid())
        return false;
    m_sAuswahlEiner = shortNameOfRow(current.row());
    const QStringList marked = markedShortNames();
    m_sAuswahl = quotedNameList(marked.isEmpty() ? QStringList{m_sAuswahlEiner} : marked);
    return true;
}
