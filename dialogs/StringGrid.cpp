/*
 * Helpers that let a table widget be used as a plain grid of texts, and that size grids and close
 * open cell editors. Qt leaves cells without an item until one is set, so the helpers create items
 * up front or on demand and read a missing one as empty text. Row height comes from
 * setCompactRows(), which should run before showGridWhole() because the latter multiplies that
 * height.
 */
#include "dialogs/StringGrid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

QTableWidget* makeStringGrid(QWidget* parent, const QString& objectName, const QStringList& titles, int rows)
{
    auto* grid = new QTableWidget(rows, int(titles.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    setCompactRows(grid);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < titles.size(); ++column)
            grid->setItem(row, column, new QTableWidgetItem);
    return grid;
}

void setStringGridRows(QTableWidget* grid, int rows)
{
    const int before = grid->rowCount();
    grid->setRowCount(rows);
    // Only added rows need items: going from 3 to 5 fills rows 3 and 4. When the grid shrinks the
    // loop does not run, and Qt deletes the dropped items.
    for (int row = before; row < rows; ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            grid->setItem(row, column, new QTableWidgetItem);
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// Covers the rows present now; rows added later get editable cells until this is called again.
void setColumnFixed(QTableWidget* grid, int column)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        // The flag belongs to the item, so an empty cell needs one before it can be locked.
        if (!grid->item(row, column))
            grid->setItem(row, column, new QTableWidgetItem);
        QTableWidgetItem* item = grid->item(row, column);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    }
}

QStringList rowTexts(const QTableWidget* grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column)
        texts.append(cellText(grid, row, column));
    return texts;
}

// A list shorter than the row blanks the remaining columns, and surplus texts are ignored.
void setRowTexts(QTableWidget* grid, int row, const QStringList& texts)
{
    for (int column = 0; column < grid->columnCount(); ++column)
        setCellText(grid, row, column, texts.value(column));
}

// Takes over text still being typed in a cell, which the item does not hold until the editor
// commits.
void commitActiveEditor(QAbstractItemView* view)
{
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->currentIndex());
    if (!delegate)
        return;
    // The open editors are the visible children of the viewport.
    const auto children = view->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* editor : children) {
        if (!editor->isVisible())
            continue;
        // Commit must come before close, which discards the editor. NoHint keeps the view from
        // opening an editor in a neighbouring cell.
        Q_EMIT delegate->commitData(editor);
        Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void setCompactRows(QTableView* grid)
{
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}

void showGridWhole(QTableView* grid, int rows)
{
    QHeaderView* header = grid->horizontalHeader();
    // Room for the vertical scroll bar is reserved even while it is hidden, so its appearance does
    // not cover a column.
    int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    if (!grid->verticalHeader()->isHidden())
        width += grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // As wide as its title and its cells, never narrower than it was.
        const int before = header->sectionSize(c);
        grid->resizeColumnToContents(c);
        if (header->sectionSize(c) < before)
            header->resizeSection(c, before);
        width += header->sectionSize(c);
    }
    grid->setMinimumWidth(width);

    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    int shown = rows;
    if (const QScreen* screen = grid->screen())
        shown = qMin(shown, screen->availableGeometry().height() * 2 / 3 / qMax(1, rowHeight));
    grid->setMinimumHeight(2 * grid->frameWidth() + header->sizeHint().height() + shown * rowHeight);
}
