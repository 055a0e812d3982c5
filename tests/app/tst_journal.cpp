// The parameter-change journal on SQLite and MariaDB.
#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibFields.h"
#include "paramtree/ParameterJournal.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

// Exercises xParameter_Ueberwachung against real tables, once per backend row. Qt Test runs init,
// the test slot and cleanup for each row, so no data module is carried over from one run to the
// next. The tests pin clock and user through a ScopedFakeUi, call the journal function on one
// query object, and read the stored row back through another. Both query objects belong to the
// data module held in m_dm, so they are usable only between init and cleanup.
class TestJournal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Each test needs its _data slot, because init fetches the "backend" column that it supplies.
    void firstRowAndColumns_data() { testsupport::addBackendColumn(); }
    void firstRowAndColumns();
    void runningNumberOverOtherKinds_data() { testsupport::addBackendColumn(); }
    void runningNumberOverOtherKinds();
    void apostropheAndLongTexts_data() { testsupport::addBackendColumn(); }
    void apostropheAndLongTexts();
    void nothingWritten_data() { testsupport::addBackendColumn(); }
    void nothingWritten();
    void treeCaption_data() { testsupport::addBackendColumn(); }
    void treeCaption();
    void missingTableSwallowed_data() { testsupport::addBackendColumn(); }
    void missingTableSwallowed();

private:
    // The journal works on qry1 while the helpers use qry2, so seeding and reading back never
    // disturb the state of the query under test.
    AdoQuery* q() { return m_dm->qry1; }
    void exec(const QString& sql) { testsupport::seedRows(m_dm->qry2, {sql}); }
    // Counts the whole table without filtering by kind, so stray rows of another kind would show
    // up too.
    int rows() { return GetIntFieldFromSqlSelect(m_dm->qry2, "select count(*) AS N from ~vdiv", "N"); }
    QString column(const QString& col, int number);

    std::unique_ptr<TDM> m_dm;
};

void TestJournal::init()
{
    QFETCH(QString, backend);
    m_dm = testsupport::connectDataModule(backend).dm;
    // A failed check here makes Qt Test skip the test slot, so the slots may use m_dm without a
    // null check.
    QVERIFY(m_dm);
}

void TestJournal::cleanup()
{
    // Ends the old module before the next init; otherwise the assignment there would build the new
    // one while the old one still existed.
    m_dm.reset();
}

// Reads one column of the journal row with the given running number. The filter covers kind and
// number but not the two group columns, so seeded rows of other groups need numbers that no test
// reads back. col goes into the SQL as it stands and must be a plain column name.
QString TestJournal::column(const QString& col, int number)
{
    AdoQuery* q2 = m_dm->qry2;
    OpenQryAdo(q2, {"select " + col +
                    " AS V from ~vdiv where IDENTIFIKATION_STRING='AENDERUNG_PARAMETER' "
                    "and IDENTIFIKATION_KENNZ_01=" +
                    QString::number(number)});
    const QString v = xGetFieldAsString(q2, "V");
    CloseQry(q2);
    return v;
}

void TestJournal::firstRowAndColumns()
{
    ScopedFakeUi ui;
    // The 59 seconds show that the time is cut to minutes, not rounded: 09:05:59 is stored as
    // "09:05", with the leading zero kept.
    ui->setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 59)));
    ui->setUserName("jdoe");
    ui->setComputerName("WS-07");
    QVERIFY(xParameter_Ueberwachung(q(), nullptr, "MWST", "Parameter wurde geändert", "ADMIN"));
    QCOMPARE(rows(), 1);
    QCOMPARE(column("IDENTIFIKATION_KENNZ_02", 1), QString("2843"));
    QCOMPARE(column("IDENTIFIKATION_KENNZ_03", 1), QString("741"));
    QCOMPARE(column("STRING_KENNZ_200_01", 1), QString("MWST"));
    QCOMPARE(column("STRING_KENNZ_160_01", 1), QString("Parameter wurde geändert"));
    QCOMPARE(column("STRING_KENNZ_005_01", 1), QString("09:05"));
    QCOMPARE(column("STRING_KENNZ_010_01", 1), QString("ADMIN"));
    QCOMPARE(column("STRING_KENNZ_200_02", 1), QString("jdoe"));
    QCOMPARE(column("MEMO_01", 1), QString("WS-07"));
    // Only the date part is compared; whatever text follows it is left open.
    QVERIFY(column("DATETIME_01", 1).startsWith("04.03.2026"));
}

void TestJournal::runningNumberOverOtherKinds()
{
    ScopedFakeUi ui;
    ui->setNow(QDateTime(QDate(2026, 3, 4), QTime(14, 30)));
    // Rows of other kinds, or of this kind's name in other groups, do not count.
    exec("insert into ~vdiv (IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, IDENTIFIKATION_KENNZ_03, "
         "IDENTIFIKATION_STRING) values (900, 2843, 741, 'GELOESCHTE_ARTIKEL')");
    // Same kind name but group 4700 instead of 2843: if it counted, the next entry would get 801
    // instead of 1.
    exec("insert into ~vdiv (IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, IDENTIFIKATION_KENNZ_03, "
         "IDENTIFIKATION_STRING) values (800, 4700, 741, 'AENDERUNG_PARAMETER')");
    QVERIFY(xParameter_Ueberwachung(q(), nullptr, "A", "x", "ADMIN"));
    QCOMPARE(column("STRING_KENNZ_200_01", 1), QString("A"));
    // Leaves a gap after entry 1, which tells highest plus one (42) apart from row count plus one
    // (3).
    exec("insert into ~vdiv (IDENTIFIKATION_KENNZ_01, IDENTIFIKATION_KENNZ_02, IDENTIFIKATION_KENNZ_03, "
         "IDENTIFIKATION_STRING) values (41, 2843, 741, 'AENDERUNG_PARAMETER')");
    QVERIFY(xParameter_Ueberwachung(q(), nullptr, "B", "x", "ADMIN"));
    QCOMPARE(column("STRING_KENNZ_200_01", 42), QString("B"));
    QCOMPARE(column("STRING_KENNZ_005_01", 42), QString("14:30"));
}

void TestJournal::apostropheAndLongTexts()
{
    ScopedFakeUi ui;
    ui->setNow(QDateTime(QDate(2026, 3, 4), QTime(8, 0)));
    // All three texts carry an apostrophe, and each is expected back with an acute accent in its
    // place.
    QVERIFY(xParameter_Ueberwachung(q(), nullptr, "Kunde's Ordner", "it's done", "O'NEIL"));
    QCOMPARE(column("STRING_KENNZ_200_01", 1), QString("Kunde´s Ordner"));
    QCOMPARE(column("STRING_KENNZ_160_01", 1), QString("it´s done"));
    QCOMPARE(column("STRING_KENNZ_010_01", 1), QString("O´NEIL"));
    // Texts longer than their columns are cut; the row is not lost.
    const QString name = QString(250, QChar('N'));
    const QString action = QString(170, QChar('A'));
    // The lengths 250, 170 and 12 exceed the limits of 200, 160 and 10. This is the second entry
    // of the test, hence number 2 below.
    QVERIFY(xParameter_Ueberwachung(q(), nullptr, name, action, "LANGERNAME12"));
    QCOMPARE(column("STRING_KENNZ_200_01", 2), name.left(200));
    QCOMPARE(column("STRING_KENNZ_160_01", 2), action.left(160));
    QCOMPARE(column("STRING_KENNZ_010_01", 2), QString("LANGERNAME"));
}

void TestJournal::nothingWritten()
{
    ScopedFakeUi ui;
    QVERIFY(!xParameter_Ueberwachung(q(), nullptr, "MWST", "", "ADMIN"));
    QVERIFY(!xParameter_Ueberwachung(q(), nullptr, "", "Parameter wurde geändert", "ADMIN"));
    QStandardItemModel model;
    model.appendRow(new QStandardItem("Knoten"));
    QTreeView tree;
    tree.setModel(&model);
    // The tree has a node but no current one, since setting a model selects nothing. The call must
    // refuse even though "Name" is filled: a given tree takes precedence, with no fallback to the
    // text.
    QVERIFY(!xParameter_Ueberwachung(q(), &tree, "Name", "Parameter wurde geändert", "ADMIN"));
    QCOMPARE(rows(), 0);
    QVERIFY(ui->messages().isEmpty());
}

void TestJournal::treeCaption()
{
    ScopedFakeUi ui;
    QStandardItemModel model;
    model.appendRow(new QStandardItem("  Mehrwertsteuer  "));
    QTreeView tree;
    tree.setModel(&model);
    // Without a current index the call would write nothing, as nothingWritten shows. The caption
    // is then stored trimmed, and the passed name is not used.
    tree.selectionModel()->setCurrentIndex(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
    QVERIFY(xParameter_Ueberwachung(q(), &tree, "ignored", "Parameter wurde geändert", "ADMIN"));
    QCOMPARE(column("STRING_KENNZ_200_01", 1), QString("Mehrwertsteuer"));
}

void TestJournal::missingTableSwallowed()
{
    ScopedFakeUi ui;
    // Makes the journal's own SQL fail. The caller should see only a false result: no message, and
    // a query left closed for further use.
    exec("drop table ~vdiv");
    bool written = true;
    written = xParameter_Ueberwachung(q(), nullptr, "MWST", "Parameter wurde geändert", "ADMIN");
    QVERIFY(!written);
    QVERIFY(ui->messages().isEmpty());
    QVERIFY(!q()->active());
}

QNADMIN_TEST_MAIN(TestJournal)
#include "tst_journal.moc"
