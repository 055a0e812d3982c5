// The calendar choice nodes of the parameter tree on a real parameter table.
#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "paramtree/ParamTree.h"
#include "paramtree/ParamTreeCalendar.h"
#include "paramtree/ParamTreeLogic.h"
#include "paramtree/ParamTreePage.h"
#include "tests/paramtree/ParamTreeLookup.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

// Each slot runs once per backend row and connects its own data module, so no test depends on what
// another one stored. The stored value is 1 when node 50 is ticked and 0 when node 51 is.
class TestParamTreeCalendar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Hands back whatever the connection attempt gave. QVERIFY returns without a value and so
    // cannot stand in here; each slot checks the pointer itself before using it.
    std::unique_ptr<TDM> connected()
    {
        // Reads the current row of the running slot, so this works only in slots whose _data
        // function adds the backend column.
        QFETCH(QString, backend);
        return testsupport::connectDataModule(backend, m_dir.filePath("QUORAN.ini")).dm;
    }

    static QModelIndex node(const ParamTreePage& page, int number)
    {
        return paramtreetest::findNumber(*page.model(), number);
    }

private Q_SLOTS:
    void storedChoiceRoundTrip_data() { testsupport::addBackendColumn(); }
    void storedChoiceRoundTrip()
    {
        auto dm = connected();
        QVERIFY(dm);
        // Before any write the choice must already read as 0.
        QCOMPARE(readCalendarChoice(dm->qry1), 0);
        QString error;
        QVERIFY(writeCalendarChoice(dm->qry1, 1, error));
        QCOMPARE(readCalendarChoice(dm->qry1), 1);
        // Going back to 0 proves that the write replaces a stored 1; a read that merely falls back
        // to 0 would not show that.
        QVERIFY(writeCalendarChoice(dm->qry1, 0, error));
        QCOMPARE(readCalendarChoice(dm->qry1), 0);
    }

    void pageWritesThroughTheStore_data() { testsupport::addBackendColumn(); }
    void pageWritesThroughTheStore()
    {
        auto dm = connected();
        QVERIFY(dm);
        QString error;
        // Starts from 1, because with 0 in the table the click on node 51 would seem to work even
        // if nothing were written.
        QVERIFY(writeCalendarChoice(dm->qry1, 1, error));
        ParamTreePage page;
        // Only the store callback is set; the journal callback stays empty, and a click has to
        // work without it. The lambda holds dm by reference, and dm outlives the page because it
        // is declared first.
        page.setHost(
            {[&](int value, QString& text) { return writeCalendarChoice(dm->qry1, value, text); }, {}});
        page.showCalendarChoice(readCalendarChoice(dm->qry1));
        QCOMPARE(node(page, 50).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(node(page, 51).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        page.nodeClicked(node(page, 51));
        QCOMPARE(readCalendarChoice(dm->qry1), 0);
        page.nodeClicked(node(page, 50));
        QCOMPARE(readCalendarChoice(dm->qry1), 1);
    }

    void refusedWriteReported_data() { testsupport::addBackendColumn(); }
    void refusedWriteReported()
    {
        auto dm = connected();
        QVERIFY(dm);
        QSqlQuery drop(dm->ADOConnection1->database());
        QVERIFY(drop.exec("DROP TABLE JYVPARAM"));
        QString error;
        QVERIFY(!writeCalendarChoice(dm->qry1, 1, error));
        QVERIFY(!error.isEmpty());
        // With the table gone, the read still gives 0, the same value as for "not used".
        QCOMPARE(readCalendarChoice(dm->qry1), 0);
    }

    // A refused write through the page: one error, what could not be done first, then
    // the database's text; the node keeps its tick.
    void pageSaysWhatWasNotStored_data() { testsupport::addBackendColumn(); }
    void pageSaysWhatWasNotStored()
    {
        auto dm = connected();
        QVERIFY(dm);
        ParamTreePage page;
        page.setHost(
            {[&](int value, QString& text) { return writeCalendarChoice(dm->qry1, value, text); }, {}});
        page.showCalendarChoice(1);
        QSqlQuery drop(dm->ADOConnection1->database());
        QVERIFY(drop.exec("DROP TABLE JYVPARAM"));
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, "Die Kalender-Synchronisation konnte nicht gespeichert werden:\n",
                          MsgDlgType::Error);
        page.nodeClicked(node(page, 50));
        QVERIFY(ui->verifyAllConsumed());
        const QString shown = ui->messages().first().text;
        // Cutting off the first line makes sure the table name comes from the database's text and
        // not from the page's own sentence.
        QVERIFY2(shown.section('\n', 1).contains("JYVPARAM", Qt::CaseInsensitive), qPrintable(shown));
        QCOMPARE(node(page, 50).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }
};

QNADMIN_TEST_MAIN(TestParamTreeCalendar)
#include "tst_paramtreecalendar.moc"
