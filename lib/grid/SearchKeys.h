#pragma once

class QKeyEvent;
class QTableView;

// Function keys that never re-run a search typed into a search field.
enum class ExcludedFunctionKeys
{
    F1ToF12, // pick lists and most journal pages
    F7ToF9,  // searches that let the other function keys re-run
    None,    // every function key re-runs
};

// When releasing a key in a search field runs the search again.
struct SearchKeyRule
{
    ExcludedFunctionKeys excluded = ExcludedFunctionKeys::F1ToF12;
    bool spaceReruns = false;
};

// Whether the released key re-runs the search: every key whose Windows key code is
// above 47 (letters, digits, punctuation, number pad, function keys, lock keys),
// Backspace and Delete; the function keys the rule excludes never; Space only
// where the rule says so. Navigation, editing and modifier keys never.
bool searchRerunsOnKeyRelease(const QKeyEvent& event, const SearchKeyRule& rule = {});

// Rows a search-field key moves the grid by: Page Up/Down ten, Up/Down one; 0 for
// every other key.
int gridRowStepOfKey(int key);

// Moves the grid's current row by the key's step, kept within the rows; the marks
// of a grid with multiple selection stay as they are. True when the key is one of
// the four (the caller consumes it), also on an empty grid.
bool moveGridRowByKey(QTableView* grid, int key);
