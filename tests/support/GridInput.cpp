#include "tests/support/GridInput.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace testsupport {

void clickCell(QTableView* view, int row, int column)
{
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

QWidget* openCellEditor(QTableView* view, int row, int column)
{
    // A click on the current, selected cell only starts the view's delayed edit, which
    // refuses F2 until the double-click interval is over: with the selection cleared
    // the click selects the cell, and F2 opens its editor on any cell.
    if (QItemSelectionModel* selection = view->selectionModel())
        selection->clearSelection();
    clickCell(view, row, column);
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    return editor && view->isAncestorOf(editor) ? editor : nullptr;
}

QLineEdit* typeIntoCell(QTableView* view, int row, int column, const QString& text)
{
    auto* editor = qobject_cast<QLineEdit*>(openCellEditor(view, row, column));
    if (!editor)
        return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}

} // namespace testsupport
