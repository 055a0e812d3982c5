#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QTableView;
class QTableWidget;
class QWidget;

// The dialogs' string grids: a table of plain texts with column titles and a
// fixed number of rows; every cell exists and is editable unless made fixed.
QTableWidget* makeStringGrid(QWidget* parent, const QString& objectName, const QStringList& titles, int rows);
// Gives the grid this number of rows, each cell with its item.
void setStringGridRows(QTableWidget* grid, int rows);

// Text of a cell; empty for a cell outside the grid.
QString cellText(const QTableWidget* grid, int row, int column);
void setCellText(QTableWidget* grid, int row, int column, const QString& text);
// A column whose cells the user cannot edit (row labels).
void setColumnFixed(QTableWidget* grid, int column);

// The texts of one row, column by column.
QStringList rowTexts(const QTableWidget* grid, int row);
void setRowTexts(QTableWidget* grid, int row, const QStringList& texts);

// Writes the text of an open cell editor into its cell and closes the editor,
// so that a save sees what was typed last.
void commitActiveEditor(QAbstractItemView* view);

// Rows of the dialogs' grids: as high as a line of text with a little room.
void setCompactRows(QTableView* grid);
// Makes the grid show every column whole, each at least as wide as its title and its
// cells, and up to `rows` rows (at most what fits in about two thirds of the screen):
// the grid asks its dialog for that much room.
void showGridWhole(QTableView* grid, int rows);
