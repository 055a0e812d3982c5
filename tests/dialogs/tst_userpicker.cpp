// The user picker on SQLite and MariaDB: listing, exclusion of a group's members,
// search, marks in marking order and the two results, driven through its widgets.
#include "dialogs/DSuchJyvUser.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/xAdoBib.h"
#include "lib/formats/IniFile.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

// Group 1 has B, the lower-case "bx" and "D'A"; WEG has left; "V W" has a blank in its name.
bool seed(const QSqlDatabase& db, QString* error)
{
    // The users are inserted only if the groups went in, since && stops at the first failure. C
    // has NULL in AUSGESCHKENNZ where others have 0, and both count as present; only the 1 of WEG
    // keeps a user off the list. Users with group 0 match no row in JYVUSERGRUPPE and must still
    // be listed.
    return testsupport::insertRows(db, "JYVUSERGRUPPE", {"ID", "GRUPPENNAME"},
                                   {{1, "Verwaltung"}, {2, "Lager"}}, error) &&
           testsupport::insertRows(
               db, "JYVUSER", {"ID", "KURZNAME", "VORNAME", "NACHNAME", "AUSGESCHKENNZ", "JyvUserGruppe_ID"},
               {{1, "A", "Anna", "Alt", 0, 0},
                {2, "B", "Bernd", "Berg", 0, 1},
                {3, "C", "Clara", "Conrad", QVariant(), 0},
                {4, "MUE", "Jürgen", "Müller", 0, 2},
                {5, "ONEIL", "Owen", "O'Neil", 0, 0},
                {6, "WEG", "Wilma", "Weg", 1, 0},
                {7, "bx", "Bea", "Xaver", 0, 1},
                {8, "V W", "Vera", "Wolf", 0, 2},
                {9, "D'A", "Dora", "Amsel", 0, 1}},
               error);
}

// Reads column 0 from the top row down, so comparing the result checks the sort order as well as
// the content.
QStringList shortNames(const QTableView* grid)
{
    QStringList names;
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

int rowOf(const QTableView* grid, const QString& shortName)
{
    // The match is exact and case-sensitive, and an absent name gives -1.
    return int(shortNames(grid).indexOf(shortName));
}

// A missing name fails the test, but QVERIFY2 returns only from this helper, so the calling test
// function runs on to its next line.
void clickRow(QTableView* grid, const QString& shortName, Qt::KeyboardModifiers modifiers = {})
{
    const int row = rowOf(grid, shortName);
    QVERIFY2(row >= 0, qPrintable(shortName));
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      grid->visualRect(grid->model()->index(row, 0)).center());
}

// Types the text key by key (QTest::keyClicks takes ASCII only).
void typeText(QWidget* edit, const QString& text)
{
    // Each character is its own key event, as from a user. For "ü" (U+00FC) the key code is that
    // of the upper-case U+00DC, which is Qt::Key_Udiaeresis, while the text sent along stays "ü",
    // so the field receives the lower-case letter.
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

QPushButton* okButton(QWidget& dlg)
{
    return dlg.findChild<QPushButton*>(QStringLiteral("BtnOk"));
}

} // namespace

// The global data runs all the tests once per backend. Within that, init() and cleanup() surround
// each test function and each row of listing(), so every case starts from freshly seeded tables.
class TestUserPicker : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // EditorDialogBase holds a bare pointer to this between initTestCase() and cleanupTestCase(),
    // so it has to outlive the dialogs.
    ProgramState m_state;
    testsupport::ConnectedDataModule m_db;

    // Usable only between init() and cleanup(), as it dereferences the data module without a
    // check.
    DbConnection* connection() const { return m_db.dm->ADOConnection1; }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // The profile lies in the temporary directory, so placements saved by the dialogs vanish with
    // it.
    void initTestCase()
    {
        m_state.strUserProfile = m_dir.filePath("ADMIN.JUP");
        EditorDialogBase::setProgramState(&m_state);
    }
    void cleanupTestCase() { EditorDialogBase::setProgramState(nullptr); }
    void init();
    void cleanup() { m_db = {}; }

    void listing_data();
    void listing();
    void marksInMarkingOrder();
    void noMarkGivesTheCurrentRow();
    void typingClearsMarks();
    void allAndNone();
    void okNeedsACurrentRow();
    void failingOpenIsShown();
    void placementInTheProfile();
    void opensCentredOnItsOwner();
};

void TestUserPicker::init()
{
    QFETCH_GLOBAL(QString, backend);
    // A dialog from an earlier test may have left its placement here; placementInTheProfile() and
    // opensCentredOnItsOwner() count on the default size.
    QFile::remove(m_state.strUserProfile);
    m_db = testsupport::connectDataModule(backend);
    // A failure here makes Qt Test skip the test function, so no test runs with a null data
    // module.
    QVERIFY(m_db.dm);
    QString error;
    QVERIFY2(seed(m_db.dm->ADOConnection1->database(), &error), qPrintable(error));
}

void TestUserPicker::listing_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    // The order ignores case: "bx" stands between "B" and "C", where a plain byte order would put
    // it last.
    const QStringList everyone{"A", "B", "bx", "C", "D'A", "MUE", "ONEIL", "V W"};
    QTest::newRow("all, departed left out") << 0 << "" << everyone;
    QTest::newRow("star is all") << 0 << "*" << everyone;
    QTest::newRow("group 1 left out") << 1 << "" << QStringList{"A", "C", "MUE", "ONEIL", "V W"};
    QTest::newRow("members out whatever the search") << 1 << "b" << QStringList{};
    // B is missing although its group name "Verwaltung" contains an "a", so the row also shows
    // that group names are not searched.
    QTest::newRow("group 2 left out, search on first name") << 2 << "a" << QStringList{"A", "bx", "C", "D'A"};
    // The run may be empty: in "Müller" nothing stands between "ü" and "ller".
    QTest::newRow("blank matches any run") << 0 << "mü ller" << QStringList{"MUE"};
    QTest::newRow("star matches any run") << 0 << "c*d" << QStringList{"C"};
    QTest::newRow("apostrophe") << 0 << "O'N" << QStringList{"ONEIL"};
    QTest::newRow("departed never") << 0 << "weg" << QStringList{};
    QTest::newRow("percent stays a wildcard") << 0 << "a%t" << QStringList{"A"};
}

void TestUserPicker::listing()
{
    QFETCH(int, group);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    ScopedFakeUi ui;
    TDlgSuchJyvUser dlg(nullptr, connection());
    dlg.setProperty("iJyvUserGruppe_ID", group);
    showActive(dlg);
    typeText(dlg.searchEdit(), typed);
    // A lost or altered key shows up here instead of as a puzzling difference in the list.
    QCOMPARE(dlg.searchEdit()->text(), typed);
    // Joined into one string, so a failure prints both lists whole.
    QCOMPARE(shortNames(dlg.grid()).join(" | "), listed.join(" | "));
    QCOMPARE(dlg.grid()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Gruppe"));
    if (listed.contains("MUE"))
        QCOMPARE(dlg.grid()->model()->index(rowOf(dlg.grid(), "MUE"), 3).data().toString(),
                 QStringLiteral("Lager"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::marksInMarkingOrder()
{
    ScopedFakeUi ui;
    TDlgSuchJyvUser dlg(nullptr, connection());
    showActive(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Benutzer/innen"));
    // Ctrl toggles one row and leaves the other marks alone. The marks grow to C, A, V W, B;
    // taking out V W leaves C, A, B, whereas list order would give A, B, C.
    clickRow(dlg.grid(), "C", Qt::ControlModifier);
    clickRow(dlg.grid(), "A", Qt::ControlModifier);
    clickRow(dlg.grid(), "V W", Qt::ControlModifier);
    clickRow(dlg.grid(), "B", Qt::ControlModifier);
    clickRow(dlg.grid(), "V W", Qt::ControlModifier); // unmarked again
    QCOMPARE(dlg.markedShortNames(), (QStringList{"C", "A", "B"}));
    QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(dlg.property("sAuswahl").toString(), QStringLiteral("'C','A','B'"));
    // Unmarking V W left it the current row, and this result follows the current row rather than
    // the marks.
    QCOMPARE(dlg.property("sAuswahlEiner").toString(), QStringLiteral("V W")); // the row clicked last

    // A name with a blank stays one literal, an apostrophe is kept; Shift adds the rows between.
    TDlgSuchJyvUser again(nullptr, connection());
    showActive(again);
    // V W is the last row, so the Shift click on MUE reaches upwards. V W keeps its first place,
    // the added rows follow in list order as MUE, ONEIL, and D'A comes last with its apostrophe
    // doubled for SQL.
    clickRow(again.grid(), "V W");
    clickRow(again.grid(), "MUE", Qt::ShiftModifier);
    clickRow(again.grid(), "D'A", Qt::ControlModifier);
    QTest::keyClick(again.searchEdit(), Qt::Key_Return);
    QCOMPARE(again.result(), 1);
    QCOMPARE(again.sAuswahl(), QStringLiteral("'V W','MUE','ONEIL','D''A'"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::noMarkGivesTheCurrentRow()
{
    ScopedFakeUi ui;
    TDlgSuchJyvUser dlg(nullptr, connection());
    // Both results are empty until the dialog is accepted.
    QCOMPARE(dlg.sAuswahl(), QString());
    QCOMPARE(dlg.sAuswahlEiner(), QString());
    showActive(dlg);
    // The arrow keys go to the search field but move the grid's row. The list opens on its first
    // row, so three steps lead from A over B and bx to C.
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Down);
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Down);
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Down); // moves the current row, marks nothing
    QCOMPARE(dlg.markedShortNames(), QStringList());
    QCOMPARE(shortNames(dlg.grid()).at(dlg.grid()->currentIndex().row()), QStringLiteral("C"));
    QTest::mouseClick(okButton(dlg), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    // Without marks the current row stands in, quoted in the same way as a marked one.
    QCOMPARE(dlg.sAuswahl(), QStringLiteral("'C'"));
    QCOMPARE(dlg.sAuswahlEiner(), QStringLiteral("C"));

    // A double click on a row is OK.
    TDlgSuchJyvUser again(nullptr, connection());
    showActive(again);
    // The double click lands in column 1, so it need not hit the short name.
    QVERIFY(testsupport::doubleClickIndex(again.grid(),
                                          again.grid()->model()->index(rowOf(again.grid(), "ONEIL"), 1)));
    QCOMPARE(again.result(), 1);
    QCOMPARE(again.sAuswahlEiner(), QStringLiteral("ONEIL"));
    QCOMPARE(again.sAuswahl(), QStringLiteral("'ONEIL'"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::typingClearsMarks()
{
    ScopedFakeUi ui;
    TDlgSuchJyvUser dlg(nullptr, connection());
    showActive(dlg);
    clickRow(dlg.grid(), "A", Qt::ControlModifier);
    clickRow(dlg.grid(), "C", Qt::ControlModifier);
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Space); // Space re-runs the search too
    QCOMPARE(dlg.markedShortNames(), QStringList());
    // The marking order and the view's selection are separate state, and a new search has to empty
    // both.
    QVERIFY(dlg.grid()->selectionModel()->selectedRows().isEmpty());
    clickRow(dlg.grid(), "C", Qt::ControlModifier);
    QTest::keyClicks(dlg.searchEdit(), "n");
    // The field now holds " n". The leading blank matches any run, even an empty one, so this
    // finds what "n" alone would, for example Jürgen for MUE.
    QCOMPARE(shortNames(dlg.grid()), (QStringList{"A", "B", "C", "MUE", "ONEIL"}));
    QCOMPARE(dlg.markedShortNames(), QStringList());
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::allAndNone()
{
    ScopedFakeUi ui;
    TDlgSuchJyvUser dlg(nullptr, connection());
    dlg.setIJyvUserGruppe_ID(2);
    showActive(dlg);
    QTest::mouseClick(dlg.btnAlle, Qt::LeftButton);
    // MUE and V W belong to the excluded group 2. Marking all takes the rows in list order.
    QCOMPARE(dlg.markedShortNames(), (QStringList{"A", "B", "bx", "C", "D'A", "ONEIL"}));
    QTest::mouseClick(dlg.btnKeine, Qt::LeftButton);
    QCOMPARE(dlg.markedShortNames(), QStringList());
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::okNeedsACurrentRow()
{
    ScopedFakeUi ui;
    TDlgSuchJyvUser dlg(nullptr, connection());
    showActive(dlg);
    QVERIFY(okButton(dlg)->isEnabled());
    // No name contains "zz", so the list is empty and there is no current row to return.
    QTest::keyClicks(dlg.searchEdit(), "zz");
    QCOMPARE(dlg.grid()->model()->rowCount(), 0);
    QVERIFY(!okButton(dlg)->isEnabled());
    // Return must not get past the disabled button: the dialog stays open and the result stays
    // empty.
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.sAuswahl(), QString());
    // Two Backspaces empty the field, the full list returns with a current row, and OK is enabled
    // again.
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Backspace);
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Backspace);
    QVERIFY(okButton(dlg)->isEnabled());
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Escape);
    // Escape closes with 2, where OK gives 1, and leaves the result empty although a row was
    // current.
    QCOMPARE(dlg.result(), 2);
    QCOMPARE(dlg.sAuswahlEiner(), QString());
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::failingOpenIsShown()
{
    // The listing needs this table for the group names. init() sets up the tables anew for the
    // next test.
    QSqlQuery drop(m_db.dm->ADOConnection1->database());
    QVERIFY(drop.exec("DROP TABLE JYVUSERGRUPPE"));
    ScopedFakeUi ui;
    // Queued before the dialog exists, so that the error is expected whenever the list is first
    // opened.
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    TDlgSuchJyvUser dlg(nullptr, connection());
    showActive(dlg);
    QCOMPARE(ui->messages().size(), 1);
    // The text has to name the missing table; its letter case may differ between the backends.
    QVERIFY2(ui->messages().first().text.contains("jyvusergruppe", Qt::CaseInsensitive),
             qPrintable(ui->messages().first().text));
    QCOMPARE(dlg.grid()->model()->rowCount(), 0);
    QVERIFY(!okButton(dlg)->isEnabled());
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::placementInTheProfile()
{
    ScopedFakeUi ui;
    {
        TDlgSuchJyvUser dlg(nullptr, connection());
        // With no profile and no owner the dialog takes its default place and size.
        QCOMPARE(dlg.pos(), QPoint(10, 10));
        QCOMPARE(dlg.size(), QSize(750, 550));
        showActive(dlg);
        dlg.move(120, 90);
        dlg.resize(700, 480);
    }
    // Read only after the block above has destroyed the dialog, so that its placement is written.
    // The fallback 0 differs from each expected value, so a missing key fails the test.
    const IniFile ini(m_state.strUserProfile);
    QCOMPARE(ini.ReadInteger("DlgSuchJyvUser", "DlgLeft", 0), 120);
    QCOMPARE(ini.ReadInteger("DlgSuchJyvUser", "DlgTop", 0), 90);
    QCOMPARE(ini.ReadInteger("DlgSuchJyvUser", "DlgWidth", 0), 700);
    QCOMPARE(ini.ReadInteger("DlgSuchJyvUser", "DlgHeight", 0), 480);
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserPicker::opensCentredOnItsOwner()
{
    ScopedFakeUi ui;
    QWidget owner;
    owner.setGeometry(200, 150, 1100, 760);
    showActive(owner);
    TDlgSuchJyvUser dlg(&owner, connection());
    showActive(dlg);
    // The size the profile keeps; the place is the middle of the owner, not its corner.
    QCOMPARE(dlg.size(), QSize(750, 550));
    // One pixel of leeway in total, as halving an odd difference in size has to round.
    QVERIFY((dlg.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 1);
}

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after it.
QNADMIN_TEST_MAIN(TestUserPicker)
#include "tst_userpicker.moc"
