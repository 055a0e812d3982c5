// Reading a parameter row for the dispatch leaves the shared query reset on every path.
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "paramtree/DispatchValues.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

// Every data row runs against the query object that the data module shares, so what one reader
// leaves behind is met by the next.
class TestDispatchValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readParamRowResetsTheQuery_data();
    void readParamRowResetsTheQuery();

private:
    QTemporaryDir m_dir;
};

void TestDispatchValues::readParamRowResetsTheQuery_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QVariant>("text1");
    QTest::newRow("row read") << "1" << QStringList{"PARAMTEXT1"} << false << QVariant("Wert");
    QTest::newRow("no row") << "2" << QStringList{"PARAMTEXT1"} << false << QVariant();
    QTest::newRow("unknown column") << "1" << QStringList{"PARAMTEXT1", "KEINESPALTE"} << true << QVariant();
}

void TestDispatchValues::readParamRowResetsTheQuery()
{
    QFETCH(QString, variant);
    QFETCH(QStringList, columns);
    QFETCH(bool, throws);
    QFETCH(QVariant, text1);
    auto dm = testsupport::connectDataModule(QStringLiteral("sqlite"), m_dir.filePath("QUORAN.ini")).dm;
    QVERIFY(dm);
    // The name is stored in capitals while the calls below ask for "TestParam", so "row read"
    // passes only if the lookup bridges the difference in case.
    QVERIFY(ExecQryAdo(dm->qry1, {"INSERT INTO ~JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) "
                                  "VALUES ('TESTPARAM', '1', 'Wert')"}));
    AdoQuery* qry = dm->qry1;
    std::optional<QVariantMap> row;
    // The exception prevents the assignment, so row stays empty exactly as it does when no row is
    // found; both cases therefore expect an invalid QVariant in the comparison below.
    if (throws)
        QVERIFY_THROWS_EXCEPTION(DbError, row = dispatch::readParamRow(qry, "TestParam", variant, columns));
    else
        row = dispatch::readParamRow(qry, "TestParam", variant, columns);
    QCOMPARE(row ? row->value("PARAMTEXT1") : QVariant(), text1);
    // These two checks come after the exception as well, so a reset placed only behind a
    // successful read would fail in "unknown column".
    QVERIFY(!qry->active());
    QVERIFY(qry->SQL().isEmpty());
}

QNADMIN_TEST_MAIN(TestDispatchValues)
#include "tst_dispatchvalues.moc"
