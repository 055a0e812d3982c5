#pragma once

#include <QString>

class QLineEdit;
class QTableView;

namespace testsupport {

// Clicks a cell as a person does, scrolled into view first.
void clickCell(QTableView* view, int row, int column);

// Clicks the cell (the selection cleared first, so that also works on the current,
// selected cell), opens its editor with F2 and types the text over what it held;
// the editor stays open. Null when no line editor opened.
QLineEdit* typeIntoCell(QTableView* view, int row, int column, const QString& text);

} // namespace testsupport
