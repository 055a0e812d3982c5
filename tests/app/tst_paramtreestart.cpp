// The parameter tree page inside the started main window: the calendar choice
// shows the stored value and a change is stored and journaled.
#include "StartupFixture.h"
#include "app/FMainQnAdmin.h"
#include "lib/db/DataModul.h"
#include "paramtree/ParamTree.h"
#include "paramtree/ParamTreeLogic.h"
#include "paramtree/ParamTreePage.h"
#include "tests/paramtree/ParamTreeLookup.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Looked up anew on each call, so no index is kept while a click changes the model.
QModelIndex node(const ParamTreePage& page, int number)
{
    return paramtreetest::findNumber(*page.model(), number);
}

// An invalid index gives an empty value and so 0, which equals Qt::Unchecked: a node that is not
// found reads like an unmarked one.
int mark(const ParamTreePage& page, int number)
{
    return node(page, number).data(Qt::CheckStateRole).toInt();
}

} // namespace

// Checks the calendar choice of the parameter tree from the stored row to the check marks and
// back. Nodes 50 (Outlook) and 51 (none) mirror PARAMINT1 of the KALENDER row, 1 and 0. The window
// is started but not shown, since the tree is filled during start-up, and clicks are passed
// straight to nodeClicked.
class TestParamTreeStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> m_fx;

    // Reads the database and not the tree, so a mark that changed without being stored is noticed.
    QString storedChoice() const
    {
        return m_fx->value(
            "SELECT PARAMINT1 FROM JYVPARAM WHERE PARAMNAME = 'KALENDER' AND PARAMVARIANTE = '1'");
    }

private Q_SLOTS:
    // Qt Test runs this before each test and each data row, so a stored choice never carries over
    // to the next one.
    void init()
    {
        m_fx = std::make_unique<StartupFixture>();
        QVERIFY(m_fx->ok());
    }
    void cleanup() { m_fx.reset(); }

    void calendarChoiceShownAfterConnecting_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("outlook");
        QTest::addColumn<int>("none");
        QTest::newRow("Outlook stored") << "('KALENDER','1',1)" << int(Qt::Checked) << int(Qt::Unchecked);
        QTest::newRow("none stored") << "('KALENDER','1',0)" << int(Qt::Unchecked) << int(Qt::Checked);
        // An empty text means that nothing is inserted; a missing row must look like a stored 0.
        QTest::newRow("no row") << "" << int(Qt::Unchecked) << int(Qt::Checked);
    }
    void calendarChoiceShownAfterConnecting()
    {
        QFETCH(QString, row);
        QFETCH(int, outlook);
        QFETCH(int, none);
        if (!row.isEmpty())
            QVERIFY(m_fx->exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMINT1) VALUES " + row));
        ScopedFakeUi ui;
        TFrmMainQnAdmin w(m_fx->args({"/U=ADMIN", "/P=x"}));
        QVERIFY(w.startUpComplete());
        QCOMPARE(mark(*w.paramTreePage(), 50), outlook);
        QCOMPARE(mark(*w.paramTreePage(), 51), none);
        QCOMPARE(mark(*w.paramTreePage(), 372), int(Qt::Unchecked));
    }

    void calendarChangeStoredAndJournaled()
    {
        QVERIFY(m_fx->exec(
            "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMINT1) VALUES ('KALENDER','1',1)"));
        ScopedFakeUi ui;
        TFrmMainQnAdmin w(m_fx->args({"/U=ADMIN", "/P=x"}));
        QVERIFY(w.startUpComplete());
        ParamTreePage& page = *w.paramTreePage();
        // Start-up may already have written journal rows, so the test compares the growth and not
        // the total.
        const int rowsBefore = m_fx->count("SELECT COUNT(*) FROM vdiv");

        // Clicking the marked node takes its mark away: 1 becomes 0 and the mark moves to node 51.
        page.nodeClicked(node(page, 50)); // unmark Outlook: no synchronisation
        QCOMPARE(storedChoice(), QString("0"));
        QCOMPARE(mark(page, 50), int(Qt::Unchecked));
        QCOMPARE(mark(page, 51), int(Qt::Checked));

        page.nodeClicked(node(page, 50)); // mark it again
        QCOMPARE(storedChoice(), QString("1"));
        QCOMPARE(mark(page, 51), int(Qt::Unchecked));

        QCOMPARE(m_fx->count("SELECT COUNT(*) FROM vdiv"), rowsBefore + 2);
        // The highest ID is the latest entry. Joining both columns with a bar checks the setting's
        // name and the action text in one comparison.
        QCOMPARE(m_fx->value("SELECT STRING_KENNZ_200_01 || '|' || STRING_KENNZ_160_01 FROM vdiv "
                             "ORDER BY ID DESC LIMIT 1"),
                 QString("Outlook/Exchange|Parameter wurde geändert"));
        QVERIFY(ui->messages().isEmpty());
    }

    // After a failed connection, a later successful connection makes the tree's settings
    // writable again.
    void calendarWritableAfterLateConnection()
    {
        // Must come before the window is built, because the constructor already tries to connect.
        m_fx->writeIniWithMissingDatabase();
        ScopedFakeUi ui;
        TFrmMainQnAdmin w(m_fx->args({"/U=ADMIN", "/P=x"}));
        QVERIFY(!w.startUpComplete());
        // A return value of 0 means connected. completeStartUp then has to follow, as it makes up
        // for the part of the start that failed.
        QCOMPARE(m_fx->connectLater(w.dataModule()->ADOConnection1), 0);
        QVERIFY(w.completeStartUp());

        ParamTreePage& page = *w.paramTreePage();
        // No choice is stored here, so the first click marks Outlook and must store 1.
        page.nodeClicked(node(page, 50)); // mark Outlook
        QCOMPARE(storedChoice(), QString("1"));
        QCOMPARE(mark(page, 50), int(Qt::Checked));
        QVERIFY(ui->messages().isEmpty());
    }
};

QNADMIN_TEST_MAIN(TestParamTreeStart)
#include "tst_paramtreestart.moc"
