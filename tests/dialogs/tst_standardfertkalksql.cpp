// The statements of the standard production articles on SQLite and MariaDB: the
// article search as one table of cases, and the insert and removal of a
// standard article with their refused writes.
#include "dialogs/StandardFertKalkSql.h"
#include "lib/db/DbError.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QtTest>

// Checks the statements by their effect on a real database. The global backend column runs each
// test once per backend; before each test row init() starts the fixture and fills MART with four
// articles, and cleanup() stops it afterwards. The search tests turn an ArticleSearch into
// statement lines, run them through the fixture's one query and compare the article numbers in
// result order. The write tests call the insert and removal functions on the same query, then read
// FER_STLIS_STANDARD back through the connection, so what counts is the stored row.
class TestStandardFertKalkSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup() { m_fx.stop(); }

    void search_data();
    void search();
    void standardListJoinsArticles();
    void insertKeepsOneRow();
    void refusedInsertKeepsTheOldRow();
    void refusedRemovalKeepsTheRow();

private:
    // The numbers stay in the order the statement returns them, so one comparison checks both the
    // filter and the sorting.
    QStringList found(const QStringList& sql)
    {
        QStringList numbers;
        OpenQryAdo(m_fx.q(), sql);
        for (; !m_fx.q()->eof(); m_fx.q()->next())
            numbers << m_fx.q()->fieldByName("ARTNR").asString();
        // The query belongs to the fixture and is shared: standardListJoinsArticles() runs two
        // lists through it one after the other.
        m_fx.q()->close();
        return numbers;
    }
    QStringList stored() const
    {
        return testsupport::queryRows(m_fx.db(),
                                      "SELECT ARTNR, ERFDAT, ERFUSER FROM FER_STLIS_STANDARD ORDER BY ARTNR");
    }

    EditorDbFixture m_fx;
};

void TestStandardFertKalkSql::init()
{
    QFETCH_GLOBAL(QString, backend);
    QVERIFY(m_fx.start(backend));
    // The rows are chosen so that each condition can be told apart: "12" occurs in the number of
    // A-12, the description of B-1 and the type of C-1, and each ARTIKELART from 1 to 4 occurs
    // once.
    QVERIFY(testsupport::insertRows(
        m_fx.db(), "MART", {"ARTNR", "BEZEICHNUNG", "TYP", "ARTIKELART", "OBERGRUPPE", "GRUPPE", "UNTGRUPPE"},
        {
            {"A-12", "Box", "T1", 1, "Beschallung", "Lautsprecher", "Aktiv"},
            {"B-1", "Kabel 12m", "K", 2, "Kunde's", "Kabel", ""},
            {"C-1", "O'Neill Stativ", "X12", 3, "Licht", "Stative", "Klein"},
            {"D-1", "Stativ", "S", 4, "Licht", "Stative", "Groß"},
        }));
}

void TestStandardFertKalkSql::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("groupsShown");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("orderBy");
    QTest::addColumn<QStringList>("expected");
    const QStringList all{"A-12", "B-1", "C-1", "D-1"};
    QTest::newRow("everything") << "" << 0 << true << QStringList() << "" << all;
    QTest::newRow("12 in number, description or type")
        << "12" << 0 << true << QStringList() << "ARTNR" << QStringList{"A-12", "B-1", "C-1"};
    QTest::newRow("rental") << "" << 1 << true << QStringList() << "" << QStringList{"A-12"};
    QTest::newRow("sale") << "" << 2 << true << QStringList() << "" << QStringList{"B-1"};
    QTest::newRow("service") << "" << 3 << true << QStringList() << "" << QStringList{"C-1"};
    QTest::newRow("work") << "" << 4 << true << QStringList() << "" << QStringList{"D-1"};
    // The group is written in lower case here and stored as "Licht": the comparison has to ignore
    // case on both backends.
    QTest::newRow("main group") << "" << 0 << true << QStringList{"licht"} << "" << QStringList{"C-1", "D-1"};
    QTest::newRow("sub-group") << "" << 0 << true << QStringList{"Licht", "Stative", "Groß"} << ""
                               << QStringList{"D-1"};
    QTest::newRow("all articles") << "" << 0 << true << QStringList{kAllArticles} << "" << all;
    // With the groups hidden a path left over from before must not filter; applied, "Licht" would
    // leave only C-1 and D-1.
    QTest::newRow("groups hidden") << "" << 0 << false << QStringList{"Licht"} << "" << all;
    // The search values stand inside the statement text, where an apostrophe that is not doubled
    // would end the literal.
    QTest::newRow("apostrophe in the text")
        << "O'Ne" << 0 << true << QStringList() << "" << QStringList{"C-1"};
    QTest::newRow("apostrophe in a group")
        << "" << 0 << true << QStringList{"Kunde's"} << "" << QStringList{"B-1"};
    // The conditions narrow each other: "Stativ" and the group path both fit C-1 and D-1, and kind
    // 4 leaves D-1.
    QTest::newRow("text, kind and group")
        << "Stativ" << 4 << true << QStringList{"Licht", "Stative"} << "" << QStringList{"D-1"};
    // The types in order are K, S, T1, X12, which gives a sequence different from that of the
    // numbers.
    QTest::newRow("by type") << "" << 0 << true << QStringList() << "TYP"
                             << QStringList{"B-1", "D-1", "A-12", "C-1"};
    QTest::newRow("by description") << "" << 0 << true << QStringList() << "BEZEICHNUNG"
                                    << QStringList{"A-12", "B-1", "C-1", "D-1"};
}

void TestStandardFertKalkSql::search()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, groupsShown);
    QFETCH(QStringList, path);
    QFETCH(QString, orderBy);
    QFETCH(QStringList, expected);
    ArticleSearch s;
    s.text = text;
    s.kind = kind;
    s.groupsShown = groupsShown;
    // value() gives an empty string past the end of the list, so a short path leaves the lower
    // levels unfiltered.
    s.oberGruppe = path.value(0);
    s.gruppe = path.value(1);
    s.untGruppe = path.value(2);
    s.orderBy = orderBy;
    QCOMPARE(found(articleSearchSql(s)), expected);
}

void TestStandardFertKalkSql::standardListJoinsArticles()
{
    // Inserted out of order, and with one number that MART does not have, so the sorting and the
    // outer join both show in the result.
    for (const char* number : {"D-1", "ZZ-weg", "A-12"})
        m_fx.exec({QStringLiteral("insert into ~FER_STLIS_STANDARD (ARTNR) values ('%1')").arg(number)});
    QCOMPARE(found(standardListSql("")), QStringList({"A-12", "D-1", "ZZ-weg"}));
    // An article gone from MART has no type and comes first.
    QCOMPARE(found(standardListSql("TYP")), QStringList({"ZZ-weg", "D-1", "A-12"}));
}

void TestStandardFertKalkSql::insertKeepsOneRow()
{
    insertStandardArticle(m_fx.q(), "C-1", QDate(2026, 3, 1), "MEIER");
    // The second insert of the same number replaces the first: one row is left, with the later
    // date and user.
    insertStandardArticle(m_fx.q(), "C-1", QDate(2026, 3, 2), "ADMIN");
    const QStringList rows = stored();
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.at(0).startsWith("C-1|2026-03-02") && rows.at(0).endsWith("|ADMIN"),
             qPrintable(rows.at(0)));
    removeStandardArticle(m_fx.q(), "C-1");
    QCOMPARE(stored(), QStringList());
}

void TestStandardFertKalkSql::refusedInsertKeepsTheOldRow()
{
    insertStandardArticle(m_fx.q(), "A-12", QDate(2026, 3, 1), "MEIER");
    const QStringList before = stored();
    // The refusal fits only the second user, so MEIER's row is already stored when ADMIN's insert
    // fails. The old row must still be there unchanged, even if replacing it began with a delete.
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "FER_STLIS_STANDARD", testsupport::WriteKind::Insert,
                                         "NEW.ERFUSER = 'ADMIN'"));
    QVERIFY_THROWS_EXCEPTION(DbError, insertStandardArticle(m_fx.q(), "A-12", QDate(2026, 3, 2), "ADMIN"));
    QCOMPARE(stored(), before);
}

void TestStandardFertKalkSql::refusedRemovalKeepsTheRow()
{
    insertStandardArticle(m_fx.q(), "A-12", QDate(2026, 3, 1), "MEIER");
    const QStringList before = stored();
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "FER_STLIS_STANDARD", testsupport::WriteKind::Delete,
                                         "OLD.ARTNR = 'A-12'"));
    QVERIFY_THROWS_EXCEPTION(DbError, removeStandardArticle(m_fx.q(), "A-12"));
    QCOMPARE(stored(), before);
}

QNADMIN_TEST_MAIN(TestStandardFertKalkSql)
#include "tst_standardfertkalksql.moc"
