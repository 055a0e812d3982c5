/*
 * Shows the stored qualifications as a tree and edits that tree in memory. The build reads the
 * rows sorted by depth, so a parent is already in the model when its children look it up by the
 * row ID in its ImageIndex slot. Adding, deleting and moving change only the QStandardItemModel
 * behind the view; none of them writes to the database. Each entry point first gets this model
 * through modelOf and returns false without it. Nodes are created as unique_ptr and released to
 * the model, which owns them from then on.
 */
#include "lib/suite/xMegaBaumQualifikation.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xMegaBaum.h"
#include "lib/ui/xBibMessages.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <memory>

namespace {

// Null for a missing view, a view without a model and a model of another class (a proxy, for
// instance), so callers need just one test.
QStandardItemModel* modelOf(QTreeView* view)
{
    return view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
}

// The caller owns the node until release() hands it to a parent item. The ID slots must be set
// before that, because findById recognises parents by ImageIndex alone.
std::unique_ptr<QStandardItem> qualificationNode(const QString& text, int id, int parentId,
                                                 const QString& remark, bool checkBox)
{
    auto item = std::make_unique<QStandardItem>(text);
    item->setEditable(false);
    item->setData(id, TreeNodeRole::ImageIndex);
    item->setData(-1, TreeNodeRole::SelectedIndex);
    item->setData(parentId, TreeNodeRole::NumericTag);
    item->setData(QString(), TreeNodeRole::StringData1);
    item->setData(remark, TreeNodeRole::StringData2);
    if (checkBox)
        item->setCheckable(true);
    return item;
}

// The first node in tree order whose image index is id.
QStandardItem* findById(QStandardItem* parent, int id)
{
    // Depth first: a child, then its subtree, then the next sibling. The starting item itself is
    // not compared, so the invisible root can be passed in.
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* child = parent->child(row);
        if (child->data(TreeNodeRole::ImageIndex).toInt() == id)
            return child;
        if (QStandardItem* found = findById(child, id))
            return found;
    }
    return nullptr;
}

// A NULL field counts as 0. In addRow a row with a NULL BAUM_TIEFE therefore becomes a top-level
// node.
int intOrZero(AdoQuery* query, const QString& name)
{
    AdoField& field = query->fieldByName(name);
    return field.isNull() ? 0 : field.asInteger();
}

// Walks the model in tree order without recursion; null when nothing is selected or the model is
// empty.
QStandardItem* firstSelected(QTreeView* view, QStandardItemModel* model)
{
    for (QModelIndex i = model->index(0, 0); i.isValid();) {
        if (view->selectionModel()->isSelected(i))
            return model->itemFromIndex(i);
        if (model->rowCount(i) > 0) {
            i = model->index(0, 0, i);
            continue;
        }
        QModelIndex next;
        // At a leaf, climbs until some ancestor has a next sibling. With A(A1, A2) and B, the step
        // after A2 finds no sibling, goes up to A and continues at B. After the last node next
        // stays invalid and ends the outer loop.
        for (QModelIndex node = i; node.isValid() && !next.isValid(); node = node.parent())
            next = node.siblingAtRow(node.row() + 1);
        i = next;
    }
    return nullptr;
}

void addRow(QStandardItemModel& model, AdoQuery* query, bool checkBox, QStandardItem*& firstTop)
{
    const QString name = query->fieldByName(QStringLiteral("QUALIFIKATIONEN")).asString().trimmed();
    // A skipped row is missing as a parent too, so its children are dropped by the findById test
    // below.
    if (name.isEmpty())
        return;
    const int id = intOrZero(query, QStringLiteral("ID"));
    const int parentId = intOrZero(query, QStringLiteral("ID_PARENT"));
    const int depth = intOrZero(query, QStringLiteral("BAUM_TIEFE"));
    const QString remark = query->fieldByName(QStringLiteral("BEMERKUNG")).asString();
    // The depth only separates top-level rows from the others; the place of a child comes from
    // ID_PARENT. A top-level node gets parent ID 0 whatever ID_PARENT holds, and a negative depth
    // adds nothing.
    if (depth == 0) {
        auto node = qualificationNode(name, id, 0, remark, checkBox);
        if (!firstTop)
            firstTop = node.get();
        model.appendRow(node.release());
    } else if (depth > 0) {
        if (QStandardItem* parent = findById(model.invisibleRootItem(), parentId))
            parent->appendRow(
                qualificationNode(name, id, parent->data(TreeNodeRole::ImageIndex).toInt(), remark, checkBox)
                    .release());
    }
}

// The expanded nodes of a subtree, the node itself included.
void collectExpanded(QTreeView* view, QStandardItem* item, QList<QStandardItem*>& expanded)
{
    // Parents are listed before their children. Item pointers are collected instead of indexes
    // because they stay valid when the row is taken out and inserted again.
    if (view->isExpanded(item->index()))
        expanded.append(item);
    for (int row = 0; row < item->rowCount(); ++row)
        collectExpanded(view, item->child(row), expanded);
}

} // namespace

bool xQualifikation_Baum_Aufbauen(AdoQuery* Query, QTreeView* BaumTreeView, bool b_Ersten_Knoten_Selected,
                                  bool /*b_Baum_Oeffnen*/, bool b_CheckBoxTyp)
{
    QStandardItemModel* model = modelOf(BaumTreeView);
    if (!Query || !model)
        return false;
    // Cleared before the query runs, so a query that cannot be opened leaves an empty tree, not
    // the former one.
    model->clear();
    QStandardItem* firstTop = nullptr;
    QString error;
    try {
        // The sort by BAUM_TIEFE is required by addRow: a child read before its parent would be
        // lost. BAUM_SORTIERUNG then gives the order among siblings, since nodes are only ever
        // appended.
        const QStringList sql{QStringLiteral("SELECT ID, ID_PARENT, BAUM_TIEFE, QUALIFIKATIONEN, BEMERKUNG "
                                             "FROM ~PERS_QUALIFIKATIONEN "),
                              QStringLiteral("WHERE DELETE_KENNZ = 0 "),
                              QStringLiteral("ORDER BY BAUM_TIEFE, BAUM_SORTIERUNG ")};
        int code = 0;
        if (OpenQryAdo(Query, sql, code, error) && code == 0) {
            for (; !Query->eof(); Query->next())
                addRow(*model, Query, b_CheckBoxTyp, firstTop);
        }
    } catch (const std::exception& e) { // DbError, FieldConversionError
        error = QString::fromUtf8(e.what());
    }
    // Stands after the catch so that the query is closed on success and after a caught exception
    // alike.
    CloseQry(Query);
    xBaumTreeViewFullExpanded(BaumTreeView);
    if (b_Ersten_Knoten_Selected && firstTop)
        BaumTreeView->selectionModel()->setCurrentIndex(firstTop->index(),
                                                        QItemSelectionModel::ClearAndSelect);
    if (!error.isEmpty()) {
        xMessageDlg(
            QStringLiteral("Der Qualifikations-Baum konnte nicht vollständig gelesen werden:[LF][LF][S]"),
            {error}, MsgDlgType::Error, mbOK);
        return false;
    }
    return true;
}

bool xBaumQualifikationen_Add(QTreeView* BaumTreeView, QStandardItem* Knoten, const QString& s_Knoten_Text,
                              const QString& s_Knoten_StringData2, bool /*b_Sortiert_Einfuegen*/,
                              bool b_Neuen_Knoten_Select)
{
    // The name is checked before the tree, so a blank one brings the message even when there is no
    // model.
    const QString text = s_Knoten_Text.trimmed();
    if (text.isEmpty()) {
        xMessageDlg(
            QStringLiteral("Eine Quallifikation ohne Bezeichnung kann leider NICHT eingefügt werden."), {},
            MsgDlgType::Error, mbOK);
        return false;
    }
    QStandardItemModel* model = modelOf(BaumTreeView);
    if (!model)
        return false;
    // The parent's row ID is copied now. Under a parent not yet stored (ImageIndex 0) the new node
    // gets 0, the same value as at the top level.
    const int parentId = Knoten ? Knoten->data(TreeNodeRole::ImageIndex).toInt() : 0;
    auto node = qualificationNode(text, 0, parentId, s_Knoten_StringData2.trimmed(), false);
    // Kept because release() empties the unique_ptr, while the selection below still needs the
    // node.
    QStandardItem* added = node.get();
    (Knoten ? Knoten : model->invisibleRootItem())->appendRow(node.release());
    if (b_Neuen_Knoten_Select) {
        BaumTreeView->selectionModel()->setCurrentIndex(added->index(), QItemSelectionModel::ClearAndSelect);
        if (BaumTreeView->isVisible() && BaumTreeView->isEnabled())
            BaumTreeView->setFocus();
    }
    return true;
}

bool xBaumDeleteKnoten(QTreeView* Baum)
{
    QStandardItemModel* model = modelOf(Baum);
    if (!model)
        return false;
    QStandardItem* selected = firstSelected(Baum, model);
    if (!selected)
        return false;
    // parent() is null for a top-level item; the invisible root stands in, so one removeRow call
    // serves every level.
    QStandardItem* parent = selected->parent() ? selected->parent() : model->invisibleRootItem();
    // Deletes the item and its subtree; selected must not be used afterwards.
    parent->removeRow(selected->row());
    return true;
}

bool xKnotenInerhalbEinerEbene_Verschieben(QTreeView* BaumTreeView, QStandardItem* Knoten_zum_Verschieben,
                                           bool b_Knoten_Nach_Oben_Verschieben)
{
    QStandardItemModel* model = modelOf(BaumTreeView);
    // A node of another model is refused, since its row numbers and indexes mean nothing in this
    // view.
    if (!model || !Knoten_zum_Verschieben || Knoten_zum_Verschieben->model() != model)
        return false;
    QStandardItem* parent =
        Knoten_zum_Verschieben->parent() ? Knoten_zum_Verschieben->parent() : model->invisibleRootItem();
    const int row = Knoten_zum_Verschieben->row();
    const int target = b_Knoten_Nach_Oben_Verschieben ? row - 1 : row + 1;
    // Row 0 moved up gives -1, and row 2 of three moved down gives 3; both are refused before
    // anything changes or painting is switched off.
    if (target < 0 || target >= parent->rowCount())
        return false;
    const bool painting = BaumTreeView->updatesEnabled();
    BaumTreeView->setUpdatesEnabled(false);
    // Has to be read before takeRow, because removing the row also drops its selection.
    const bool wasSelected = BaumTreeView->selectionModel()->isSelected(Knoten_zum_Verschieben->index());
    // Taking the row out forgets its expanded nodes; they are opened again after the move.
    QList<QStandardItem*> expanded;
    collectExpanded(BaumTreeView, Knoten_zum_Verschieben, expanded);
    QList<QStandardItem*> moved = parent->takeRow(row);
    // The target counts rows after the removal, so no correction is needed. With A, B, C, moving B
    // (row 1) down takes it out, leaves A, C and inserts at 2: A, C, B. Moving it up inserts at 0:
    // B, A, C.
    parent->insertRow(target, moved);
    for (QStandardItem* item : expanded)
        BaumTreeView->expand(item->index());
    if (wasSelected)
        BaumTreeView->selectionModel()->setCurrentIndex(moved.first()->index(),
                                                        QItemSelectionModel::ClearAndSelect);
    // Puts back the former state instead of true, so a caller that had already suspended painting
    // keeps it suspended.
    BaumTreeView->setUpdatesEnabled(painting);
    return true;
}
