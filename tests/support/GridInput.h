#pragma once

#include <QString>

class QLineEdit;
class QTableView;
class QWidget;

namespace testsupport {

// Clicks a cell as a person does, scrolled into view first.
void clickCell(QTableView* view, int row, int column);

// Clicks the cell and opens its editor with F2, as a person does; also on the current,
// selected cell, where a click alone only starts the view's delayed edit. The focused
// editor, null when none opened inside the view.
QWidget* openCellEditor(QTableView* view, int row, int column);

// Opens the cell's editor (openCellEditor) and types the text over what it held; the
// editor stays open. Null when no line editor opened.
QLineEdit* typeIntoCell(QTableView* view, int row, int column, const QString& text);

} // namespace testsupport
