#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;
class QTableWidget;
class QWidget;

// The dialogs' string grids: a table of plain texts with column titles and a
// fixed number of rows; every cell exists and is editable unless made fixed.
QTableWidget* makeStringGrid(QWidget* parent, const QString& objectName, const QStringList& titles, int rows);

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
