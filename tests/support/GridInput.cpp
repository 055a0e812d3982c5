#include "tests/support/GridInput.h"

#include <QApplication>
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

QLineEdit* typeIntoCell(QTableView* view, int row, int column, const QString& text)
{
    clickCell(view, row, column);
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !view->isAncestorOf(editor))
        return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}

} // namespace testsupport
