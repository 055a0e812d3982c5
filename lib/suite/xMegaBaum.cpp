/*
 * Writes a tree model to text in three layouts and expands a tree view completely. The exports
 * share one recursive walk that calls a visitor for each node, parents before children; the
 * visitors collect lines with CRLF endings, which are converted to CP1252 bytes. The file
 * functions build the whole content in memory before they pass it to writeFileAtomically.
 */
#include "lib/suite/xMegaBaum.h"

#include "lib/formats/AtomicFile.h"
#include "lib/formats/Cp1252.h"

#include <QAbstractItemModel>
#include <QSignalBlocker>
#include <QStringList>
#include <QTreeView>

#include <functional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

using NodeVisitor = std::function<void(const QModelIndex& index, int depth)>;

// Visits every node in tree order (a node, then its descendants); top nodes have depth 0.
void forEachNode(const QAbstractItemModel& tree, const QModelIndex& parent, const NodeVisitor& visit,
                 int depth = 0)
{
    // The row count is read once per parent, so a visitor must not add or remove rows. Children
    // are taken from column 0 only.
    const int rows = tree.rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = tree.index(row, 0, parent);
        visit(index, depth);
        forEachNode(tree, index, visit, depth + 1);
    }
}

QString textOf(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

QString slot1(const QModelIndex& index)
{
    return index.data(TreeNodeRole::StringData1).toString();
}

QString slot2(const QModelIndex& index)
{
    return index.data(TreeNodeRole::StringData2).toString();
}

int imageIndex(const QModelIndex& index)
{
    // A node without this role reads as 0.
    return index.data(TreeNodeRole::ImageIndex).toInt();
}

QString withoutFirst(QString text, const QString& part)
{
    // The part is removed wherever it first occurs, not just at the front: "A+B+" without "+"
    // becomes "AB+".
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
    return text;
}

QString joinLines(const QStringList& lines)
{
    QString text;
    // The last line gets its line end too, which QStringList::join would leave out.
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

// Ancestors' texts, farthest first, at most five levels up.
QString ancestorPath(const QModelIndex& index)
{
    QStringList parts;
    QModelIndex parent = index.parent();
    // Prepending while climbing puts the farthest ancestor first: a node below "+B", itself below
    // "+A", gives "A»B»". For a top node the path is empty. Beyond five levels the outermost
    // ancestors are missing.
    for (int level = 0; parent.isValid() && level < 5; ++level, parent = parent.parent())
        parts.prepend(withoutFirst(textOf(parent), QStringLiteral("+")) + QStringLiteral("»"));
    return parts.join(QString());
}

// The last four entries open the wiki table and name its three columns, so each row added in
// treeWikiExport needs three cells.
const QStringList kWikiHead = {
    QStringLiteral("== Allgemeines =="),
    QString(),
    QStringLiteral("Über den Parameter-Baum werden die meisten Einstellungen interaktiv vorgenommen."),
    QString(),
    QStringLiteral(";Wichtig!"),
    QStringLiteral("* Die Einstellungen, die über den QUORAN-Admin &rArr; Parameter-Einstellungen "
                   "vorgenommen werden, werden erst wirksam, wenn QUORAN neu gestartet wird!"),
    QStringLiteral("== Parameter-Baum =="),
    QString(),
    QString(),
    QStringLiteral("{| class=\"wikitable\" style=\"text-align: left;width: 100%;\""),
    QStringLiteral("!style=\"width: 20%;\"|Bereich"),
    QStringLiteral("!style=\"width: 30%;\"|Name"),
    QStringLiteral("!style=\"width: 50%;\"|Beschreibung"),
};

// The first entry closes the table opened by kWikiHead and so has to follow directly after the
// last row.
const QStringList kWikiFoot = {
    QStringLiteral("|}"),
    QString(),
    QStringLiteral("== Links =="),
    QString(),
    QStringLiteral("* [[QUORAN: Programmparameter und Einstellungen]]"),
    QString(),
    QStringLiteral("* [[Quoran Übersicht|QUORAN Übersicht]]"),
    QString(),
    QStringLiteral("* [[QUORAN-Installation: Technische Informationen|Technische Informationen]]"),
    QString(),
    QStringLiteral("* [[QUORAN-Installation: Client-Installation: Programm installieren|Client-Installation: "
                   "Programm installieren]]"),
    QString(),
    QStringLiteral("* [[QUORAN#F.C3.BCr_den_Admin|QUORAN für den Admin]]"),
};

const QString kRowStart = QStringLiteral("|- valign=\"top\"");

} // namespace

QByteArray treeTextExport(const QAbstractItemModel& tree)
{
    QString text;
    forEachNode(tree, {}, [&](const QModelIndex& index, int) {
        // The indent comes from the image index and not from the depth in the tree: index 2 gives
        // two tabs. A negative index is taken as 0, since it cannot be a length.
        text += QString(std::max(0, imageIndex(index)), QLatin1Char('\t'));
        text += textOf(index) + QLatin1Char('\t') + slot1(index) + QLatin1Char('\t') + slot2(index) + kCrLf;
    });
    return cp1252::fromUnicode(text);
}

QByteArray treeWikiExport(const QAbstractItemModel& tree)
{
    QStringList lines = kWikiHead;
    // Carries the latest heading over to the rows after it, which works only because nodes arrive
    // in tree order. It is empty until the first heading.
    QString area;
    forEachNode(tree, {}, [&](const QModelIndex& index, int) {
        const QString text = textOf(index);
        // Only the separator node itself is skipped; the walk still visits its children.
        if (text.contains(QStringLiteral("———")))
            return;
        // Image index 1 marks a heading, which gets its own row with an empty middle cell. This
        // test comes before the one for children, so a heading with children is not taken for a
        // plain group.
        if (imageIndex(index) == 1) {
            area = text + QStringLiteral("» ");
            lines << kRowStart
                  << QStringLiteral("|<b><big>") + withoutFirst(text, QStringLiteral("+")) +
                         QStringLiteral("</big></b>")
                  << QStringLiteral("|")
                  << QStringLiteral("|<big>") + slot1(index) + QStringLiteral("</big>");
            return;
        }
        // Other groups add just an empty line; their names reach the output through ancestorPath
        // of the leaves below them.
        if (tree.hasChildren(index)) {
            lines << QString();
            return;
        }
        // The first "#boot" mark is cut from the description, and a second text, if present, is
        // added as a wiki link.
        QString description = QStringLiteral("|") + withoutFirst(slot1(index), QStringLiteral("#boot"));
        if (!slot2(index).isEmpty())
            description += QStringLiteral("<br>Siehe auch:<b>[[") + slot2(index) + QStringLiteral("]]</b>");
        lines << kRowStart << QStringLiteral("|") + area + ancestorPath(index)
              << QStringLiteral("|") + withoutFirst(text, QStringLiteral("+")) << description << QString();
    });
    lines << kWikiFoot;
    return cp1252::fromUnicode(joinLines(lines));
}

bool xExportTreeViewToTextFile(const QAbstractItemModel* tree, const QString& sFileName, QString* errorText)
{
    // Without a tree this counts as success, and an existing file stays as it is.
    if (!tree)
        return true;
    return writeFileAtomically(sFileName, treeTextExport(*tree), errorText);
}

bool xExportTreeViewToWikiFile(const QAbstractItemModel* tree, const QString& sFileName, QString* errorText)
{
    if (!tree)
        return true;
    return writeFileAtomically(sFileName, treeWikiExport(*tree), errorText);
}

bool xExportTreeViewToTreeFile(const QAbstractItemModel* tree, const QString& sFileName, QString* errorText)
{
    if (!tree)
        return true;
    QString text;
    forEachNode(*tree, {}, [&](const QModelIndex& index, int depth) {
        // Here the tabs show the real depth, unlike in treeTextExport: a top node has none, its
        // child one.
        text += QString(depth, QLatin1Char('\t')) + textOf(index) + kCrLf;
    });
    return writeFileAtomically(sFileName, cp1252::fromUnicode(text), errorText);
}

void xBaumTreeViewFullExpanded(QTreeView* baumTreeView)
{
    if (!baumTreeView)
        return;
    // Expanding sends a signal for nodes that open; blocking the view keeps connected handlers
    // from running. The blocker restores the former state at the end of the function.
    const QSignalBlocker silent(baumTreeView);
    const bool painting = baumTreeView->updatesEnabled();
    baumTreeView->setUpdatesEnabled(false);
    baumTreeView->expandAll();
    // Puts back the state found before, so a caller that had switched painting off keeps it off.
    baumTreeView->setUpdatesEnabled(painting);
}
