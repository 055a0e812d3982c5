/*
 * Reads three tables of article groups into an item model, one tree level per table, and offers
 * that tree for copying, searching and translating a node into its group names. The constructor
 * fills the model, and TreeView1Fill can be called again to reload it. Each node carries an image
 * index that also tells its level; the search and pathOfNode go by it, so a tree handed to them
 * needs that role on its nodes, as copyInto provides.
 */
#include "dialogs/DArtBaum.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xBibFields.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <functional>
#include <iterator>

namespace {

const QString kDefaultSort = QStringLiteral("SORTKENNZ");
const QString kUnreadable = QStringLiteral("Die Artikelgruppen konnten nicht gelesen werden:");

// Captions serve as keys, compared by the search and returned by pathOfNode; with editing off they
// stay equal to the names read.
QStandardItem* newNode(const QString& caption, int imageIndex)
{
    auto* item = new QStandardItem(caption);
    item->setEditable(false);
    item->setData(imageIndex, TDlgArtBaum::ImageIndexRole);
    return item;
}

int imageIndexOf(const QModelIndex& index)
{
    return index.data(TDlgArtBaum::ImageIndexRole).toInt();
}

// Every node of the model in display order (depth first), as the tree's index walks.
QList<QModelIndex> allNodes(const QAbstractItemModel* model)
{
    QList<QModelIndex> nodes;
    // A std::function because the lambda has to call itself. A parent is listed ahead of its
    // descendants, which lets selectGroupPath go on from a found node's position. The indexes hold
    // only while the model is unchanged.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            nodes.append(index);
            walk(index);
        }
    };
    walk(QModelIndex());
    return nodes;
}

// The texts of one column over every row of the open query.
QStringList columnTexts(AdoQuery* query, const QString& column)
{
    QStringList texts;
    for (query->first(); !query->eof(); query->next())
        texts.append(xGetFieldAsString(query, column));
    return texts;
}

void expandAndSelect(QTreeView* tree, const QModelIndex& index)
{
    tree->expand(index);
    tree->setCurrentIndex(index);
}

// From node `from` on, expands and selects every node of the path's level (image and
// caption, under the caption of the level above) and goes on one level down under it
// unless that level is not named. True once the deepest level was found: the search ends.
bool selectGroupPath(QTreeView* tree, const QList<QModelIndex>& nodes, int from, const QStringList& path,
                     int level)
{
    static constexpr int kImages[] = {TDlgArtBaum::ImageOberGruppe, TDlgArtBaum::ImageGruppe,
                                      TDlgArtBaum::ImageUntGruppe};
    const int deepest = int(std::size(kImages)) - 1;
    // For the path {"A", "B", ""} level 0 finds and selects A, then level 1 starts from there and
    // selects B. The empty third name stops the descent, so the result is false and the scan runs
    // on to the end, with B left as the current node unless a later node matches as well.
    for (int i = from; i < nodes.size(); ++i) {
        const QModelIndex& node = nodes[i];
        if (imageIndexOf(node) != kImages[level] || node.data().toString() != path[level])
            continue;
        // The same caption can occur under several parents; this skips those whose parent has
        // another name.
        if (level > 0 && node.parent().data().toString() != path[level - 1])
            continue;
        expandAndSelect(tree, node);
        if (level == deepest)
            return true;
        if (!path[level + 1].isEmpty() && selectGroupPath(tree, nodes, i, path, level + 1))
            return true;
    }
    return false;
}

// Takes over only the text and the image index. A bold font set by emphasiseMarkedNodes is not
// copied, so marking has to follow copying.
void copyChildren(const QStandardItem* from, QStandardItem* to)
{
    for (int row = 0; row < from->rowCount(); ++row) {
        const QStandardItem* child = from->child(row);
        QStandardItem* copy = newNode(child->text(), child->data(TDlgArtBaum::ImageIndexRole).toInt());
        to->appendRow(copy);
        copyChildren(child, copy);
    }
}

} // namespace

TDlgArtBaum::TDlgArtBaum(DbConnection* connection, const SortColumns& sort, QObject* parent)
    : QObject(parent), qryArtGrupp(new AdoQuery(this)), qryAGruppen(new AdoQuery(this)),
      qryAGrupp2(new AdoQuery(this)), m_model(new QStandardItemModel(this)), m_sort(sort)
{
    setObjectName(QStringLiteral("DlgArtBaum"));
    qryArtGrupp->setObjectName(QStringLiteral("qryArtGrupp"));
    qryAGruppen->setObjectName(QStringLiteral("qryAGruppen"));
    qryAGrupp2->setObjectName(QStringLiteral("qryAGrupp2"));
    for (AdoQuery* query : {qryArtGrupp, qryAGruppen, qryAGrupp2}) {
        query->setConnection(connection);
        query->setReadOnly(true);
    }
    // Needs the connections set above. A database error does not leave the constructor: it is
    // shown, and the object remains with the root node alone and m_fillFailed set.
    TreeView1Fill();
}

TDlgArtBaum::~TDlgArtBaum() = default;

bool TDlgArtBaum::TreeView1Fill()
{
    m_fillError.clear();
    m_fillFailed = false;
    m_model->clear();
    // The root is row 0 of the top level and the main groups follow as its siblings, not as its
    // children.
    m_model->appendRow(newNode(QStringLiteral("*"), ImageRoot));
    try {
        // Checked once per fill and handed down, since each check may open a query of its own.
        // Inside the try block, so that an error there is handled like one from reading the
        // groups.
        const SortColumns sort{validSortColumn(QStringLiteral("ARTGRUPP"), m_sort.oberGruppen),
                               validSortColumn(QStringLiteral("AGRUPPEN"), m_sort.gruppen),
                               validSortColumn(QStringLiteral("AGRUPP2"), m_sort.untGruppen)};
        OpenQryAdo(qryArtGrupp, {QStringLiteral("SELECT * FROM ~ARTGRUPP ORDER BY ") + sort.oberGruppen});
        for (const QString& oberGruppe : columnTexts(qryArtGrupp, QStringLiteral("GRUPPENBEZ"))) {
            QStandardItem* oberNode = newNode(oberGruppe, ImageOberGruppe);
            m_model->appendRow(oberNode);
            addGruppen(oberNode, oberGruppe, sort);
        }
    } catch (const DbError& error) {
        // A half-read tree would offer some groups and hide others: keep only the root.
        m_fillError = error.text();
        m_fillFailed = true;
        // With four top rows this removes rows 1 to 3, and their children go with them.
        m_model->removeRows(1, m_model->rowCount() - 1);
        AllDataSetClose(this);
        showDbError(error, kUnreadable);
        return false;
    }
    AllDataSetClose(this);
    return true;
}

void TDlgArtBaum::addGruppen(QStandardItem* oberNode, const QString& oberGruppe, const SortColumns& sort)
{
    OpenQryAdo(qryAGruppen, {QStringLiteral("SELECT * FROM ~AGRUPPEN WHERE OBERGRUPPE=") +
                             GetSQLStringExact(oberGruppe) + QStringLiteral(" ORDER BY ") + sort.gruppen});
    for (const QString& gruppe : columnTexts(qryAGruppen, QStringLiteral("GRUPPE"))) {
        QStandardItem* gruppeNode = newNode(gruppe, ImageGruppe);
        oberNode->appendRow(gruppeNode);
        addUntGruppen(gruppeNode, oberGruppe, gruppe, sort);
    }
}

void TDlgArtBaum::addUntGruppen(QStandardItem* gruppeNode, const QString& oberGruppe, const QString& gruppe,
                                const SortColumns& sort)
{
    // GRUPPE is compared in upper case on both sides, so a row stored with "schuhe" still comes
    // under the group "Schuhe". OBERGRUPPE has to match as it is written.
    OpenQryAdo(qryAGrupp2, {QStringLiteral("SELECT * FROM ~AGRUPP2"),
                            QStringLiteral("WHERE OBERGRUPPE=") + GetSQLStringExact(oberGruppe),
                            QStringLiteral("AND   UPPER(GRUPPE)=") + GetSQLStringExact(gruppe.toUpper()) +
                                QStringLiteral("  ORDER BY ") + sort.untGruppen});
    for (const QString& untGruppe : columnTexts(qryAGrupp2, QStringLiteral("UNTGRUPPE")))
        if (!untGruppe.isEmpty())
            gruppeNode->appendRow(newNode(untGruppe, ImageUntGruppe));
}

// The sort column upper-cased when the table has it, else SORTKENNZ: the
// parameter text must never reach the statement as anything but a column name.
QString TDlgArtBaum::validSortColumn(const QString& table, const QString& requested)
{
    const QString column = requested.trimmed().toUpper();
    if (column.isEmpty() || column == kDefaultSort)
        return kDefaultSort;
    AdoQuery probe;
    probe.setConnection(qryArtGrupp->connection());
    probe.setReadOnly(true);
    // The condition is never true, so no rows are fetched, but the open query still knows the
    // table's field names.
    OpenQryAdo(&probe, {QStringLiteral("SELECT * FROM ~") + table + QStringLiteral(" WHERE 1=0")});
    const bool known = probe.fieldNames().contains(column, Qt::CaseInsensitive);
    probe.close();
    return known ? column : kDefaultSort;
}

void TDlgArtBaum::copyInto(QStandardItemModel* target) const
{
    // The target must not be this object's own model, because clearing it would empty the source
    // before the copy.
    target->clear();
    copyChildren(m_model->invisibleRootItem(), target->invisibleRootItem());
}

void TDlgArtBaum::SucheGruppen(QTreeView* TreeBaum, const QString& sOberGruppe, const QString& sGruppe,
                               const QString& sUntGruppe)
{
    // Without a main group nothing is searched and the tree keeps its current node.
    if (sOberGruppe.isEmpty() || !TreeBaum->model())
        return;
    selectGroupPath(TreeBaum, allNodes(TreeBaum->model()), 0, {sOberGruppe, sGruppe, sUntGruppe}, 0);
}

namespace {

// Goes through all levels and sets captions starting with "-" or "+" in bold. It does not take
// bold away again from a node whose mark has gone.
void emphasiseMarkedChildren(QStandardItem* parent)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* item = parent->child(row);
        if (item->text().startsWith(QLatin1Char('-')) || item->text().startsWith(QLatin1Char('+'))) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        emphasiseMarkedChildren(item);
    }
}

QString captionOf(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

} // namespace

void TDlgArtBaum::emphasiseMarkedNodes(QStandardItemModel* tree)
{
    emphasiseMarkedChildren(tree->invisibleRootItem());
}

std::optional<TDlgArtBaum::GroupPath> TDlgArtBaum::pathOfNode(const QModelIndex& index)
{
    // The level decides how many parents are read: a subgroup C under B under A gives {A, B, C},
    // the group B gives {A, B, ""}. The root gives a path of three empty names, which differs from
    // nullopt, the answer for an unknown image index.
    switch (index.data(ImageIndexRole).toInt()) {
    case ImageRoot:
        return GroupPath{};
    case ImageOberGruppe:
        return GroupPath{captionOf(index), {}, {}};
    case ImageGruppe:
        return GroupPath{captionOf(index.parent()), captionOf(index), {}};
    case ImageUntGruppe:
        return GroupPath{captionOf(index.parent().parent()), captionOf(index.parent()), captionOf(index)};
    default:
        return std::nullopt;
    }
}
