/*
 * Writes a tree of qualification entries from a Qt item model to its table and removes branches of
 * it again, with SQL text run on the caller's AdoQuery. A node's ImageIndex role carries its table
 * ID, 0 meaning not stored yet, and NumericTag carries the parent's ID. Saving walks the model
 * level by level, because a child's row needs the ID its parent got one level earlier; the rows
 * read beforehand decide which columns an update touches. For a deletion, branchIds supplies the
 * kind of ID list that staffHoldingList and deleteQualificationBranch take.
 */
#include "dialogs/QualificationTreeStore.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xMegaBaum.h"

#include <QStandardItemModel>

#include <map>

namespace {

// Deepest level a save reaches, counted from 0, so the walk ends after 1001 levels at the latest.
constexpr int kMaxDepth = 1000;

int idOf(const QStandardItem* node)
{
    return node->data(TreeNodeRole::ImageIndex).toInt();
}

QString remarkOf(const QStandardItem* node)
{
    return node->data(TreeNodeRole::StringData2).toString().trimmed();
}

// Goes one level down. Children follow the order of their parents and, within a parent, their row
// order; the sort numbers of a save rest on this order.
QList<QStandardItem*> childrenOf(const QList<QStandardItem*>& parents)
{
    QList<QStandardItem*> children;
    for (QStandardItem* parent : parents)
        for (int r = 0; r < parent->rowCount(); ++r)
            children.append(parent->child(r));
    return children;
}

// Inserts the node and returns the ID the table gave it. The INSERT does not name the ID, so the
// row is looked up again through the ID_STRING written with it. If no row comes back, the DbError
// leaves the caller's transaction uncommitted.
int insertNode(AdoQuery* query, const QStandardItem* node, int parentId, int depth, int sort,
               const QualificationWriter& writer)
{
    const QString idString = ID_Zufallsgenerator(writer.user);
    ExecQryAdo(query, {QStringLiteral("INSERT INTO ~PERS_QUALIFIKATIONEN "),
                       QStringLiteral("(ID_PARENT, BAUM_TIEFE, BAUM_SORTIERUNG, QUALIFIKATIONEN, "),
                       QStringLiteral("BEMERKUNG, ERFDAT, ERFUSER, ID_STRING, DELETE_KENNZ)"),
                       QStringLiteral("VALUES (") + GetSQLInt(parentId) + QLatin1Char(',') +
                           GetSQLInt(depth) + QLatin1Char(',') + GetSQLInt(sort) + QLatin1Char(',') +
                           GetSQLString(node->text().trimmed()) + QLatin1Char(',') +
                           GetSQLString(remarkOf(node)) + QLatin1Char(',') + GetSQLDate(writer.today) +
                           QLatin1Char(',') + GetSQLString(writer.user) + QLatin1Char(',') +
                           GetSQLString(idString) + QLatin1Char(',') + GetSQLInt(0) + QLatin1Char(')')});
    OpenQryAdo(query, {QStringLiteral("SELECT ID FROM ~PERS_QUALIFIKATIONEN "),
                       QStringLiteral("WHERE ID_STRING = ") + GetSQLString(idString),
                       // the newest row, should an identifier ever repeat
                       QStringLiteral("ORDER BY ID DESC")});
    const int id = query->eof() ? 0 : query->fieldByName(QStringLiteral("ID")).asInteger();
    CloseQry(query);
    if (id <= 0)
        throw DbError(
            QStringLiteral("Schwerer Programmier Fehler Nr. x543 in der unit [DDetaillierteQualifikationen]"
                           "\n\nEine ID an dieser Stelle muss vorhanden sein!"));
    return id;
}

// A stored entry as read: its place in the tree, its name and remark.
struct StoredNode
{
    QVariant parentId;
    QVariant depth;
    QVariant sort;
    QString text;
    QString remark;
};

// Reads rows into a map keyed by ID. The condition is appended directly to the table name, so it
// has to begin with a blank; without one the whole table is read. Place values stay QVariant so
// that NULL remains distinct from 0.
std::map<int, StoredNode> readStoredNodes(AdoQuery* query, const QString& condition = {})
{
    OpenQryAdo(query, {QStringLiteral("SELECT ID, ID_PARENT, BAUM_TIEFE, BAUM_SORTIERUNG, QUALIFIKATIONEN, "
                                      "BEMERKUNG FROM ~PERS_QUALIFIKATIONEN") +
                       condition});
    std::map<int, StoredNode> nodes;
    for (query->first(); !query->eof(); query->next())
        nodes[query->fieldByName(QStringLiteral("ID")).asInteger()] = {
            query->fieldByName(QStringLiteral("ID_PARENT")).value(),
            query->fieldByName(QStringLiteral("BAUM_TIEFE")).value(),
            query->fieldByName(QStringLiteral("BAUM_SORTIERUNG")).value(),
            query->fieldByName(QStringLiteral("QUALIFIKATIONEN")).value().toString(),
            query->fieldByName(QStringLiteral("BEMERKUNG")).value().toString()};
    CloseQry(query);
    return nodes;
}

// NULL and text that is no number equal nothing. A root's NULL ID_PARENT would convert to 0, yet
// it counts as different from 0 and so gets written. The test of ok stands last because toInt sets
// it first.
bool sameNumber(const QVariant& stored, int value)
{
    bool ok = false;
    return !stored.isNull() && stored.toInt(&ok) == value && ok;
}

// The name and remark that differ from the stored ones (shown trimmed), as "COLUMN = value".
QStringList changedTexts(const StoredNode* stored, const QString& text, const QString& remark)
{
    // Without a stored row both columns are listed. Only the stored side is trimmed here; text and
    // remark are compared and written as passed in.
    QStringList sets;
    if (!stored || stored->text.trimmed() != text)
        sets.append(QStringLiteral("QUALIFIKATIONEN = ") + GetSQLString(text));
    if (!stored || stored->remark.trimmed() != remark)
        sets.append(QStringLiteral("BEMERKUNG = ") + GetSQLString(remark));
    return sets;
}

// Writes what differs from the stored entry, with the change stamp; nothing when
// nothing differs.
void updateChanged(AdoQuery* query, int id, QStringList sets, const QualificationWriter& writer)
{
    if (sets.isEmpty())
        return;
    // The stamp joins the list after the empty check, so it cannot cause a write by itself.
    sets.append(QStringLiteral("AENDDAT = ") + GetSQLDate(writer.today));
    sets.append(QStringLiteral("AENDUSER = ") + GetSQLString(writer.user));
    ExecQryAdo(query, {QStringLiteral("UPDATE ~PERS_QUALIFIKATIONEN "),
                       QStringLiteral("SET ") + sets.join(QLatin1Char(',')),
                       QStringLiteral("WHERE ID = ") + GetSQLInt(id)});
}

// Compares each column with the row read at the start of the save. If node 7 only moved from sort
// number 2 to 3, the SET list holds BAUM_SORTIERUNG = 3 and the two stamp columns. An ID missing
// from the map gets all five columns listed.
void updateNode(AdoQuery* query, const QStandardItem* node, int parentId, int depth, int sort,
                const QualificationWriter& writer, const std::map<int, StoredNode>& storedNodes)
{
    const auto found = storedNodes.find(idOf(node));
    const StoredNode* stored = found == storedNodes.end() ? nullptr : &found->second;
    QStringList sets;
    if (!stored || !sameNumber(stored->parentId, parentId))
        sets.append(QStringLiteral("ID_PARENT = ") + GetSQLInt(parentId));
    if (!stored || !sameNumber(stored->depth, depth))
        sets.append(QStringLiteral("BAUM_TIEFE = ") + GetSQLInt(depth));
    if (!stored || !sameNumber(stored->sort, sort))
        sets.append(QStringLiteral("BAUM_SORTIERUNG = ") + GetSQLInt(sort));
    sets += changedTexts(stored, node->text().trimmed(), remarkOf(node));
    updateChanged(query, idOf(node), sets, writer);
}

// Needs at least one ID, since the first is taken unchecked; callers test for an empty list
// beforehand. IDs 4 and 9 give WHERE (( ... = 4 ) OR ( ... = 9 )), the outer brackets holding the
// OR chain together.
QString idCondition(const QList<int>& ids)
{
    QString where = QStringLiteral(" WHERE (( ID_PERS_QUALIFIKATIONEN = ") + GetSQLInt(ids.first()) +
                    QStringLiteral(" ) ");
    for (int i = 1; i < ids.size(); ++i)
        where +=
            QStringLiteral(" OR ( ID_PERS_QUALIFIKATIONEN = ") + GetSQLInt(ids.at(i)) + QStringLiteral(" ) ");
    return where + QStringLiteral(" ) ");
}

// Leaves the query open after reading, so a caller that goes on using it closes it first.
QList<int> intsOf(AdoQuery* query, const QString& field)
{
    QList<int> values;
    for (query->first(); !query->eof(); query->next())
        values.append(query->fieldByName(field).asInteger());
    return values;
}

} // namespace

void saveQualificationTree(AdoQuery* query, QStandardItemModel* model, const QualificationWriter& writer)
{
    xQueryReset reset(query);
    QList<QStandardItem*> inserted;
    try {
        // Declared inside the try block, so on a failure it is destroyed, and the transaction
        // ended, before the catch block resets the nodes.
        DbTransaction transaction(query);
        // Read once before the first write, so every comparison is against the state before this
        // save.
        const std::map<int, StoredNode> storedNodes = readStoredNodes(query);
        QList<QStandardItem*> level;
        for (int r = 0; r < model->rowCount(); ++r)
            level.append(model->item(r));
        for (int depth = 0; depth <= kMaxDepth && !level.isEmpty(); ++depth) {
            // Sort numbers run through the whole level, not per parent: two roots with two
            // children each give the children 1 to 4. Nodes with a blank name are skipped and use
            // up no number.
            int sort = 0;
            for (QStandardItem* node : level) {
                if (node->text().trimmed().isEmpty())
                    continue;
                // The parent's level is already written, so a parent inserted in this save has its
                // new ID here. Top nodes get 0.
                const int parentId = node->parent() ? idOf(node->parent()) : 0;
                node->setData(parentId, TreeNodeRole::NumericTag);
                ++sort;
                if (idOf(node) == 0) {
                    node->setData(insertNode(query, node, parentId, depth, sort, writer),
                                  TreeNodeRole::ImageIndex);
                    inserted.append(node);
                } else {
                    updateNode(query, node, parentId, depth, sort, writer, storedNodes);
                }
            }
            // A level without a single named node ends the walk, and nothing beneath it is stored.
            if (sort == 0)
                break;
            level = childrenOf(level);
        }
        transaction.commit();
    } catch (...) {
        // The rows behind these IDs are gone with the transaction. Back at 0, the nodes are
        // inserted again by the next save instead of updating rows that do not exist.
        for (QStandardItem* node : inserted)
            node->setData(0, TreeNodeRole::ImageIndex);
        // Children already visited had taken over their parent's new ID, which no longer stands
        // for a row.
        for (QStandardItem* node : inserted)
            for (int r = 0; r < node->rowCount(); ++r)
                node->child(r)->setData(0, TreeNodeRole::NumericTag);
        throw;
    }
}

void updateQualificationNode(AdoQuery* query, int id, const QString& text, const QString& remark,
                             const QualificationWriter& writer)
{
    xQueryReset reset(query);
    // Only the one row is read. If it is missing, both texts count as changed and the UPDATE finds
    // no row to alter.
    const std::map<int, StoredNode> stored =
        readStoredNodes(query, QStringLiteral(" WHERE ID = ") + GetSQLInt(id));
    const auto found = stored.find(id);
    updateChanged(query, id, changedTexts(found == stored.end() ? nullptr : &found->second, text, remark),
                  writer);
}

// Puts a node ahead of its descendants, depth first. A null node or one without a positive ID ends
// its branch with an empty list.
QList<int> branchIds(const QStandardItem* node)
{
    if (!node || idOf(node) <= 0)
        return {};
    QList<int> ids{idOf(node)};
    for (int r = 0; r < node->rowCount(); ++r)
        ids += branchIds(node->child(r));
    return ids;
}

// The distinct selection names a person once, however many of the IDs they hold: staff 12 and 30
// give "[12], [30]". No order is requested from the database.
QString staffHoldingList(AdoQuery* query, const QList<int>& ids)
{
    if (ids.isEmpty())
        return {};
    xQueryReset reset(query);
    OpenQryAdo(query,
               {QStringLiteral("SELECT distinct PERSNR FROM ~PERS_QUALIBAUM_IDS ") + idCondition(ids)});
    QStringList staff;
    for (int number : intsOf(query, QStringLiteral("PERSNR")))
        staff.append(QLatin1Char('[') + QString::number(number) + QLatin1Char(']'));
    return staff.join(QStringLiteral(", "));
}

void deleteQualificationBranch(AdoQuery* query, const QList<int>& ids, const QualificationWriter& writer)
{
    if (ids.isEmpty())
        return;
    xQueryReset reset(query);
    DbTransaction transaction(query);
    // The assignments have to be read before anything changes, as they decide between marking and
    // removing.
    OpenQryAdo(query, {QStringLiteral("SELECT distinct ID_PERS_QUALIFIKATIONEN FROM ~PERS_QUALIBAUM_IDS ") +
                       idCondition(ids)});
    const QList<int> held = intsOf(query, QStringLiteral("ID_PERS_QUALIFIKATIONEN"));
    CloseQry(query);
    // With IDs 5 and 6, of which only 6 is held, row 5 is deleted while row 6 stays with
    // DELETE_KENNZ = 1, the date and the user.
    for (int id : ids) {
        if (held.contains(id))
            ExecQryAdo(query, {QStringLiteral("UPDATE ~PERS_QUALIFIKATIONEN "), QStringLiteral("SET "),
                               QStringLiteral("DELETE_KENNZ = ") + GetSQLInt(1) + QLatin1Char(','),
                               QStringLiteral("DELETEDAT = ") + GetSQLDate(writer.today) + QLatin1Char(','),
                               QStringLiteral("DELETEUSER = ") + GetSQLString(writer.user),
                               QStringLiteral("WHERE ID = ") + GetSQLInt(id)});
        else
            ExecQryAdo(query,
                       {QStringLiteral("DELETE FROM ~PERS_QUALIFIKATIONEN WHERE ID = ") + GetSQLInt(id)});
    }
    // Entries outside this list had no assignments to remove. The check also keeps an empty list
    // away from idCondition.
    if (!held.isEmpty())
        ExecQryAdo(query, {QStringLiteral("DELETE FROM ~PERS_QUALIBAUM_IDS ") + idCondition(held)});
    transaction.commit();
}
