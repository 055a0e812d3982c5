#pragma once

#include <QString>
#include <Qt>

class QAbstractItemModel;
class QModelIndex;
class QStandardItem;
class QTreeView;

// Item data roles that carry a tree node's slots. The parameter tree and the
// qualification tree keep their data in these roles; the exports read them.
namespace TreeNodeRole {
enum : int
{
    ImageIndex = Qt::UserRole + 1, // level code (parameter tree) or row ID (qualifications)
    SelectedIndex,                 // node number (parameter tree), -1 (qualifications)
    StateIndex,                    // 1 for check-mark nodes, else -1
    StringData1,                   // description (HTML)
    StringData2,                   // help page name or remark
    NumericTag,                    // parent row ID (qualifications)
};
}

// Writes every node in tree order as one line: as many TABs as its image index,
// the text, TAB, the first text slot, TAB, the second text slot, CR LF; in the
// suite's ANSI code page. A missing tree writes nothing. False with the error text
// when the file cannot be written.
bool xExportTreeViewToTextFile(const QAbstractItemModel* tree, const QString& sFileName,
                               QString* errorText = nullptr);

// Writes the tree as a wiki page with a table of every setting (see the .cpp).
bool xExportTreeViewToWikiFile(const QAbstractItemModel* tree, const QString& sFileName,
                               QString* errorText = nullptr);

// The two exports as bytes, for the writers above.
QByteArray treeTextExport(const QAbstractItemModel& tree);
QByteArray treeWikiExport(const QAbstractItemModel& tree);

// Writes the captions only, one node a line indented by TABs per depth (the tree
// file format the save dialog offers as ".tvf").
bool xExportTreeViewToTreeFile(const QAbstractItemModel* tree, const QString& sFileName,
                               QString* errorText = nullptr);

// Expands every node; the view's expanded signal stays silent and painting is
// suspended meanwhile, both restored in every outcome.
void xBaumTreeViewFullExpanded(QTreeView* baumTreeView);
