// The key rule of the search fields and the row mover of their grids.
#include "lib/grid/SearchKeys.h"
#include "tests/support/TestMain.h"

#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

// The key rule runs as a table of single key releases, while the row mover is driven through a
// sequence of keys on one grid, where each step starts from the row the last one left.
class TestSearchKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keyRule_data();
    void keyRule();
    void rowMover();
    void rowMoverOnEmptyGrid();
};

void TestSearchKeys::keyRule_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<bool>("space");
    QTest::addColumn<bool>("reruns");

    // The columns are plain ints, so the enum values and modifiers are converted here and turned
    // back in keyRule().
    const int pick = int(ExcludedFunctionKeys::F1ToF12);
    const int f789 = int(ExcludedFunctionKeys::F7ToF9);
    const int none = int(ExcludedFunctionKeys::None);
    const int plain = int(Qt::NoModifier);
    // One case in the order of the columns. The member reruns is the expected answer; the four
    // between it and the name are the input.
    struct Row
    {
        const char* name;
        int key;
        int modifiers;
        int excluded;
        bool space;
        bool reruns;
    };
    // Keys that can change the text re-run the search, while keys that move the cursor, leave the
    // field or act as modifiers do not. Space follows its own flag. The function keys are tried at
    // the edges of each excluded range: F12 is excluded but F13 re-runs, and with F7 to F9
    // excluded, F6 and F10 still re-run. Num Lock re-runs although Caps Lock does not.
    const Row rows[] = {
        {"letter", Qt::Key_A, plain, pick, false, true},
        {"letter with Ctrl", Qt::Key_A, int(Qt::ControlModifier), pick, false, true},
        {"digit", Qt::Key_5, plain, pick, false, true},
        {"number pad digit", Qt::Key_5, int(Qt::KeypadModifier), pick, false, true},
        {"number pad plus", Qt::Key_Plus, int(Qt::KeypadModifier), pick, false, true},
        {"comma", Qt::Key_Comma, plain, pick, false, true},
        {"minus", Qt::Key_Minus, plain, pick, false, true},
        {"asterisk", Qt::Key_Asterisk, plain, pick, false, true},
        {"umlaut", Qt::Key_Adiaeresis, plain, pick, false, true},
        {"sharp s", Qt::Key_ssharp, plain, pick, false, true},
        {"dead circumflex", Qt::Key_Dead_Circumflex, plain, pick, false, true},
        {"Backspace", Qt::Key_Backspace, plain, pick, false, true},
        {"Delete", Qt::Key_Delete, plain, pick, false, true},
        {"Space, not re-running", Qt::Key_Space, plain, pick, false, false},
        {"Space, re-running", Qt::Key_Space, plain, pick, true, true},
        {"F1, F1-F12 excluded", Qt::Key_F1, plain, pick, false, false},
        {"F8, F1-F12 excluded", Qt::Key_F8, plain, pick, false, false},
        {"F12, F1-F12 excluded", Qt::Key_F12, plain, pick, false, false},
        {"F13, F1-F12 excluded", Qt::Key_F13, plain, pick, false, true},
        {"F6, F7-F9 excluded", Qt::Key_F6, plain, f789, false, true},
        {"F7, F7-F9 excluded", Qt::Key_F7, plain, f789, false, false},
        {"F9, F7-F9 excluded", Qt::Key_F9, plain, f789, false, false},
        {"F10, F7-F9 excluded", Qt::Key_F10, plain, f789, false, true},
        {"F1, none excluded", Qt::Key_F1, plain, none, false, true},
        {"F12, none excluded", Qt::Key_F12, plain, none, false, true},
        {"Num Lock", Qt::Key_NumLock, plain, pick, false, true},
        {"Left", Qt::Key_Left, plain, pick, false, false},
        {"Home", Qt::Key_Home, plain, pick, false, false},
        {"Page Down", Qt::Key_PageDown, plain, pick, false, false},
        {"Up", Qt::Key_Up, plain, pick, false, false},
        {"Insert", Qt::Key_Insert, plain, pick, false, false},
        {"Tab", Qt::Key_Tab, plain, pick, false, false},
        {"Return", Qt::Key_Return, plain, pick, false, false},
        {"Escape", Qt::Key_Escape, plain, pick, false, false},
        {"Shift", Qt::Key_Shift, plain, pick, false, false},
        {"Control", Qt::Key_Control, plain, none, false, false},
        {"Alt", Qt::Key_Alt, plain, pick, false, false},
        {"Caps Lock", Qt::Key_CapsLock, plain, pick, false, false},
        {"Pause", Qt::Key_Pause, plain, pick, false, false},
    };
    for (const Row& r : rows)
        QTest::newRow(r.name) << r.key << r.modifiers << r.excluded << r.space << r.reruns;
}

void TestSearchKeys::keyRule()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, excluded);
    QFETCH(bool, space);
    QFETCH(bool, reruns);
    // The event is built directly and passed to the rule, so no widget or focus is involved.
    const QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(searchRerunsOnKeyRelease(release, {ExcludedFunctionKeys(excluded), space}), reruns);
}

void TestSearchKeys::rowMover()
{
    // 25 rows give the valid row numbers 0 to 24, which is not a multiple of the page step, so the
    // last page has to be cut short.
    QStandardItemModel model(25, 2);
    QTableView grid;
    grid.setModel(&model);
    // Starts in the second column, so that a mover which falls back to column 0 is noticed.
    grid.setCurrentIndex(model.index(0, 1));
    // Each row is the one expected after the key. A page is ten rows, even though the grid is
    // never shown: 0, 10, 20, then 24 instead of 30. Going back gives 23, 13, 3, then 0 instead of
    // -7. Down on the last row and Up on the first stay put.
    const struct
    {
        int key;
        int row;
    } steps[] = {{Qt::Key_PageDown, 10}, {Qt::Key_PageDown, 20}, {Qt::Key_PageDown, 24}, {Qt::Key_Down, 24},
                 {Qt::Key_Up, 23},       {Qt::Key_PageUp, 13},   {Qt::Key_PageUp, 3},    {Qt::Key_PageUp, 0},
                 {Qt::Key_Up, 0},        {Qt::Key_Down, 1}};
    for (const auto& step : steps) {
        // The result is true even where the row cannot change, so true means that the key belongs
        // to the mover and not that it moved.
        QVERIFY(moveGridRowByKey(&grid, step.key));
        QCOMPARE(grid.currentIndex().row(), step.row);
        QCOMPARE(grid.currentIndex().column(), 1);
    }
    // Keys outside the mover's four give false and leave the current row at 1, where the last step
    // put it.
    QVERIFY(!moveGridRowByKey(&grid, Qt::Key_Home));
    QVERIFY(!moveGridRowByKey(&grid, Qt::Key_A));
    QCOMPARE(grid.currentIndex().row(), 1);
}

void TestSearchKeys::rowMoverOnEmptyGrid()
{
    QStandardItemModel model(0, 2);
    QTableView grid;
    grid.setModel(&model);
    // With no rows there is nothing to select, yet the key still counts as handled and the current
    // index stays invalid.
    QVERIFY(moveGridRowByKey(&grid, Qt::Key_PageDown));
    QVERIFY(!grid.currentIndex().isValid());
    // A null grid is accepted and gives the same answer.
    QVERIFY(moveGridRowByKey(nullptr, Qt::Key_Up));
}

QNADMIN_TEST_MAIN(TestSearchKeys)
#include "tst_searchkeys.moc"
