// The article flags on SQLite and MariaDB: every close saves the names and posts
// the value grids, a duplicate value is refused, a refused name write stores none.
#include "dialogs/DArtikelKennz.h"
#include "lib/db/DataModul.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

// Qt Test runs init() and cleanup() around each data row, so a row starts with a data module of
// its own. The tests seed JYVPARAM and the KENNZ tables with SQL, open the dialog with shown(),
// drive it with mouse and key events, and read the tables back through names() and values(). The
// expected strings are therefore what the database holds, not what the dialog shows.
class TestArtikelKennz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fills the class-wide data table: the whole set of tests repeats for each backend row, and
    // init() reads the current one with QFETCH_GLOBAL.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_dm = testsupport::connectDataModule(backend).dm;
        QVERIFY(m_dm);
        // The dialogs get a plain pointer to m_state, so it is set before a test constructs one
        // and withdrawn in cleanup().
        EditorDialogBase::setProgramState(&m_state);
    }
    void cleanup()
    {
        EditorDialogBase::setProgramState(nullptr);
        // The dialogs are locals of the test functions and already destroyed here, so none is left
        // holding the raw module pointer that shown() passed in.
        m_dm.reset();
    }

    void everyCloseSaves_data();
    void everyCloseSaves();
    void editedValuePostedOnClose();
    void duplicateValueRefused();
    void refusedNameWriteStoresNone();
    void valueInOtherCaseRefused();
    void repeatedValueChangedOnce();
    void nameLimitedToColumn();
    void untouchedNamesStayExact_data();
    void untouchedNamesStayExact();

private:
    QSqlDatabase db() const { return m_dm->ADOConnection1->database(); }
    std::unique_ptr<TDlgArtikelKennz> shown()
    {
        auto dlg = std::make_unique<TDlgArtikelKennz>(nullptr, m_dm.get());
        dlg->show();
        // A timeout gives a warning and no failure, so a platform that does not activate windows
        // still runs the test. Key events that rely on focus may then miss their target, which is
        // what the warning helps to explain.
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    QStringList names() const
    {
        return testsupport::queryRows(db(), "SELECT PARAMVARIANTE, PARAMTEXT1 FROM JYVPARAM WHERE PARAMNAME "
                                            "= 'ArtKennz' ORDER BY PARAMVARIANTE");
    }
    QStringList values(int n) const
    {
        // SELECT * returns the description column even for a table whose grid does not show it,
        // which is why the expected rows read like "Y|NULL". Sorting by KENNZEICHEN makes the
        // result independent of the insert order.
        return testsupport::queryRows(db(),
                                      QStringLiteral("SELECT * FROM KENNZ%1 ORDER BY KENNZEICHEN").arg(n));
    }

    std::unique_ptr<TDM> m_dm;
    ProgramState m_state;
};

void TestArtikelKennz::everyCloseSaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("close box") << "close";
    QTest::newRow("Esc") << "esc";
}

void TestArtikelKennz::everyCloseSaves()
{
    QFETCH(QString, how);
    QVERIFY(testsupport::execSql(
        db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('ArtKennz','1','Farbe')"));
    auto dlg = shown();
    QCOMPARE(dlg->nameEdit(1)->text(), QStringLiteral("Farbe"));
    // There is no way to leave without saving, so the cancel button is not offered.
    QVERIFY(dlg->btnCancel()->isHidden());
    dlg->nameEdit(3)->setText(QStringLiteral("Größe"));
    if (how == "ok")
        QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    else if (how == "close")
        dlg->close();
    else
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), kResultSaved);
    // Flag 1 alone was stored before. The save adds rows for the other four as well, with empty
    // text where nothing was typed, so 2, 4 and 5 appear as "2|", "4|" and "5|".
    QCOMPARE(names(), QStringList({"1|Farbe", "2|", "3|Größe", "4|", "5|"}));
}

void TestArtikelKennz::editedValuePostedOnClose()
{
    QVERIFY(testsupport::execSql(db(), "INSERT INTO KENNZ1 (KENNZEICHEN,BEZEICHNUNG) VALUES ('A','alt')"));
    QVERIFY(testsupport::execSql(db(), "INSERT INTO KENNZ2 (KENNZEICHEN) VALUES ('X')"));
    auto dlg = shown();
    QCOMPARE(dlg->valueModel(1)->columnCount(), 2);
    QCOMPARE(dlg->valueModel(2)->columnCount(), 1);
    // Two grids are edited before the single click on OK, so the close has to post both. The
    // blanks around " neu " must survive, which shows that descriptions are not trimmed.
    QVERIFY(testsupport::typeIntoCell(dlg->valueGrid(2), 0, 0, QStringLiteral("Y")));
    QVERIFY(testsupport::typeIntoCell(dlg->valueGrid(1), 0, 1, QStringLiteral(" neu ")));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(values(1), QStringList{"A| neu "});
    QCOMPARE(values(2), QStringList{"Y|NULL"});
}

void TestArtikelKennz::duplicateValueRefused()
{
    ScopedFakeUi ui;
    QVERIFY(testsupport::execSql(db(), "INSERT INTO KENNZ3 (KENNZEICHEN) VALUES ('A')"));
    QVERIFY(testsupport::execSql(db(), "INSERT INTO KENNZ3 (KENNZEICHEN) VALUES ('B')"));
    auto dlg = shown();
    QVERIFY(testsupport::typeIntoCell(dlg->valueGrid(3), 1, 0, QStringLiteral("A")));
    // The message is queued before the click because the dialog asks for it inside the click
    // handler.
    ui->expectMessage(mrOk, QStringLiteral("Das Kennzeichen \"A\" gibt es schon."), MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(values(3), QStringList({"A|NULL", "B|NULL"}));
    // Not even empty names are stored: a save that wrote the names before checking the values
    // would have left five rows here.
    QCOMPARE(names(), QStringList());

    // The unchanged value of an edited row is no duplicate.
    dlg->valueModel(3)->cancel();
    // Retyping "B" over "B" opens an edit without changing the value. A check that compared the
    // row with itself would report a duplicate here.
    QVERIFY(testsupport::typeIntoCell(dlg->valueGrid(3), 1, 0, QStringLiteral("B")));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(values(3), QStringList({"A|NULL", "B|NULL"}));
}

void TestArtikelKennz::refusedNameWriteStoresNone()
{
    ScopedFakeUi ui;
    // The trigger refuses flag 4 alone. If the names are written in number order, 1 to 3 have gone
    // through by then, so an empty names() shows that the save is one unit.
    QVERIFY(testsupport::refuseStatement(db(), "JYVPARAM", testsupport::WriteKind::Insert,
                                         "NEW.PARAMVARIANTE = '4'"));
    auto dlg = shown();
    dlg->nameEdit(1)->setText(QStringLiteral("Farbe"));
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    dlg->close();
    QVERIFY(dlg->isVisible());
    QCOMPARE(names(), QStringList());
    QCOMPARE(dlg->nameEdit(1)->text(), QStringLiteral("Farbe"));
}

// "a" typed where "A" is stored is refused like "A"; the row itself may change its case.
void TestArtikelKennz::valueInOtherCaseRefused()
{
    ScopedFakeUi ui;
    QVERIFY(testsupport::execSql(db(), "INSERT INTO KENNZ2 (KENNZEICHEN) VALUES ('A')"));
    QVERIFY(testsupport::execSql(db(), "INSERT INTO KENNZ2 (KENNZEICHEN) VALUES ('B')"));
    auto dlg = shown();
    QVERIFY(testsupport::typeIntoCell(dlg->valueGrid(2), 1, 0, QStringLiteral("a")));
    ui->expectMessage(mrOk, QStringLiteral("Das Kennzeichen \"a\" gibt es schon."), MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(values(2), QStringList({"A|NULL", "B|NULL"}));
    // Checked halfway so that the refusal is known to have been shown before the second part,
    // which expects no message.
    QVERIFY(ui->verifyAllConsumed());

    dlg->valueModel(2)->cancel();
    // "b" over the row's own "B" differs in case alone. The check ignores case towards other rows
    // but must leave out the row being edited.
    QVERIFY(testsupport::typeIntoCell(dlg->valueGrid(2), 1, 0, QStringLiteral("b")));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(values(2), QStringList({"A|NULL", "b|NULL"}));
}

// Two stored rows with the same value: changing one changes only that one.
void TestArtikelKennz::repeatedValueChangedOnce()
{
    for (int i = 0; i < 2; ++i)
        QVERIFY(testsupport::execSql(db(), "INSERT INTO KENNZ2 (KENNZEICHEN) VALUES ('X')"));
    auto dlg = shown();
    dlg->valueGrid(2)->clearSelection();
    // An update that found its row by value would match both and store "Y" twice. The expected "X"
    // and "Y" prove that one particular row is addressed.
    QVERIFY(testsupport::typeIntoCell(dlg->valueGrid(2), 1, 0, QStringLiteral("Y")));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(values(2), QStringList({"X|NULL", "Y|NULL"}));
}

// The flag name takes as many characters as PARAMTEXT1 holds.
void TestArtikelKennz::nameLimitedToColumn()
{
    auto dlg = shown();
    QLineEdit* name = dlg->nameEdit(2);
    name->setFocus();
    // Typed as key events, so the 101st "n" meets the field's length limit and is dropped, leaving
    // 100.
    QTest::keyClicks(name, QString(101, QLatin1Char('n')));
    QCOMPARE(name->text(), QString(100, QLatin1Char('n')));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    // Index 1 is flag 2 in the sorted list. value() gives an empty string if the list is too
    // short, so a save that failed ends in a failed comparison and not in an invalid access.
    QCOMPARE(names().value(1), QStringLiteral("2|") + QString(100, QLatin1Char('n')));
}

void TestArtikelKennz::untouchedNamesStayExact_data()
{
    QTest::addColumn<bool>("typed"); // the name of flag 3 typed anew
    QTest::newRow("closed with Esc") << false;
    QTest::newRow("one name typed") << true;
}

// Every close saves, but a name left as shown stays exactly as stored (apostrophes,
// blanks, the columns the dialog does not show).
void TestArtikelKennz::untouchedNamesStayExact()
{
    QFETCH(bool, typed);
    ScopedFakeUi ui;
    // The number fills each %1, so flag 3 gets the text Farbe '3' with two trailing blanks and
    // PARAMINT2 = 3. The doubled apostrophes are the SQL form of single ones.
    for (int n = 1; n <= TDlgArtikelKennz::kFlags; ++n)
        QVERIFY(testsupport::execSql(
            db(),
            QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT2,BESCHREIBUNG) "
                           "VALUES ('ArtKennz','%1','Farbe ''%1''  ',%1,'von Hand')")
                .arg(n)));
    const QString everything =
        QStringLiteral("SELECT * FROM JYVPARAM WHERE PARAMNAME = 'ArtKennz' ORDER BY PARAMVARIANTE");
    // Read back after seeding instead of written by hand, so the column order and number format
    // are those of the backend under test.
    QStringList expected = testsupport::queryRows(db(), everything);
    auto dlg = shown();
    if (typed) {
        QLineEdit* name = dlg->nameEdit(3);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Groesse"));
        // Index 2 is flag 3, since the rows are sorted by PARAMVARIANTE. Just PARAMTEXT1 is
        // replaced in the expectation, so a save that rewrote the row and lost PARAMINT2 or
        // BESCHREIBUNG would fail.
        expected[2] = testsupport::withValue(db(), "JYVPARAM", expected[2], "PARAMTEXT1", "Groesse");
    }
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(testsupport::queryRows(db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestArtikelKennz)
#include "tst_artikelkennz.moc"
