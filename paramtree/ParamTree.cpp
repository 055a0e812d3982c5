/*
 * Turns the flat parameter catalogue into a tree of items: an entry's depth decides under which
 * item it hangs, and its codes and texts travel in data roles. The fonts are set in a pass of
 * their own once the tree is complete, because they depend on whether a node has children.
 */
#include "paramtree/ParamTree.h"

#include "paramtree/ParamCatalogue.h"

#include <QStandardItemModel>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<QStandardItem> makeItem(const ParamCatalogueEntry& entry)
{
    auto item = std::make_unique<QStandardItem>(QString::fromUtf8(entry.caption));
    item->setEditable(false);
    item->setData(entry.level, ParamNodeRole::Level);
    item->setData(entry.number, ParamNodeRole::Number);
    item->setData(entry.stateIndex, ParamNodeRole::State);
    item->setData(QString::fromUtf8(entry.hint), ParamNodeRole::Hint);
    item->setData(QString::fromUtf8(entry.helpPage), ParamNodeRole::HelpPage);
    if (entry.stateIndex == 1) {
        item->setCheckable(true);
        item->setCheckState(Qt::Unchecked);
    }
    return item;
}

void applyFonts(QStandardItem* parent, const QFont& base)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* item = parent->child(row);
        item->setFont(paramNodeFont(base, item->data(ParamNodeRole::Level).toInt(), item->hasChildren()));
        applyFonts(item, base);
    }
}

} // namespace

QFont paramTreeBaseFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    return font;
}

QFont paramNodeFont(const QFont& base, int level, bool hasChildren)
{
    QFont font = base;
    if (level == 1) {
        font.setBold(true);
        font.setPointSize(13);
    } else if (level == 2) {
        font.setBold(false);
        font.setPointSize(11);
    } else {
        font.setPointSize(hasChildren ? 12 : 11);
    }
    return font;
}

void xBaum_Dynamisch_Erzeugen(QStandardItemModel& model)
{
    // Built apart, then handed to the model in one step per top-level node.
    QStandardItem root;
    // Holds the path to the latest entry: parents[d] takes entries of depth d, and parents[0] is
    // the root. Depths 0, 1, 1 cut it to 1, 2, 2 items, so both later entries land under the
    // first. An entry may be at most one level deeper than its predecessor, or resize would add
    // null parents.
    std::vector<QStandardItem*> parents{&root};
    for (const ParamCatalogueEntry& entry : paramCatalogue()) {
        parents.resize(size_t(entry.depth) + 1);
        auto item = makeItem(entry);
        QStandardItem* raw = item.get();
        parents.back()->appendRow(item.release());
        parents.push_back(raw);
    }
    applyFonts(&root, paramTreeBaseFont());
    model.clear();
    model.setColumnCount(1);
    // takeRow gives up ownership, so the local root does not delete the nodes.
    while (root.rowCount() > 0)
        model.appendRow(root.takeRow(0));
}
