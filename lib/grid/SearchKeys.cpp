/*
 * Decides what a key does in a search field that stands above a grid. One path answers, on key
 * release, whether the search runs again; the other turns four navigation keys into row steps and
 * moves the grid's current row. The two do not overlap: the navigation keys never re-run the
 * search. No state is kept between calls.
 */
#include "lib/grid/SearchKeys.h"

#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace {

// first and last count from 1, and the test relies on Qt numbering the function keys
// consecutively: 7 to 9 means Key_F1 + 6 to Key_F1 + 8.
bool isFunctionKey(int key, int first, int last)
{
    return key >= Qt::Key_F1 + first - 1 && key <= Qt::Key_F1 + last - 1;
}

// Keys whose Windows key code is above 47 without producing a character.
bool isHighCodeSpecialKey(int key)
{
    switch (key) {
    case Qt::Key_Meta:
    case Qt::Key_Menu:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

// Character keys other than Space: letters, digits, punctuation (the Windows OEM
// keys), the Latin-1 letters of German keyboards and dead keys.
bool isCharacterKey(int key)
{
    if (key > Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return true;
    return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
}

} // namespace

bool searchRerunsOnKeyRelease(const QKeyEvent& event, const SearchKeyRule& rule)
{
    const int key = event.key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    if (key == Qt::Key_Space)
        return rule.spaceReruns;
    // Function keys above F24 skip this block and match none of the later tests, so they do not
    // re-run. Under F1ToF12, F13 to F24 still do.
    if (isFunctionKey(key, 1, 24)) {
        switch (rule.excluded) {
        case ExcludedFunctionKeys::F1ToF12:
            return !isFunctionKey(key, 1, 12);
        case ExcludedFunctionKeys::F7ToF9:
            return !isFunctionKey(key, 7, 9);
        case ExcludedFunctionKeys::None:
            return true;
        }
    }
    return isCharacterKey(key) || isHighCodeSpecialKey(key);
}

int gridRowStepOfKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
        return -10;
    case Qt::Key_PageDown:
        return 10;
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    default:
        return 0;
    }
}

bool moveGridRowByKey(QTableView* grid, int key)
{
    const int step = gridRowStepOfKey(key);
    if (step == 0)
        return false;
    const QAbstractItemModel* model = grid ? grid->model() : nullptr;
    if (!model || model->rowCount() == 0)
        return true;
    const QModelIndex current = grid->currentIndex();
    // Without a current row the step counts from row 0, so Down lands on the second row.
    const int from = current.isValid() ? current.row() : 0;
    // Page Up from row 4 would give -6 and stops at row 0.
    const int to = std::clamp(from + step, 0, model->rowCount() - 1);
    const int column = current.isValid() ? current.column() : 0;
    const QModelIndex target = model->index(to, column);
    if (grid->selectionMode() == QAbstractItemView::ExtendedSelection ||
        grid->selectionMode() == QAbstractItemView::MultiSelection) {
        // The marks of a multi-selection grid are the user's: only the current row moves.
        grid->selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        grid->scrollTo(target);
    } else {
        // In the other selection modes the selection follows the current row.
        grid->setCurrentIndex(target);
    }
    return true;
}
