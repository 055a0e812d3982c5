// Field readers, the search filter and the record copy.
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/FieldText.h"
#include "lib/db/XClientDataSet.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibFields.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QtTest>

#include <memory>

// Tests named where... and shownDates work on text alone; the others run once per backend against
// the data module in m_dm. Qt Test calls init() before and cleanup() after each data row, so rows
// inserted by one test must be seeded again by the next that needs them.
class TestFieldReaders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void whereText_data();
    void whereText();
    void whereFieldOptions();
    void whereLikePatterns_data();
    void whereLikePatterns();
    void shownDates_data();
    void shownDates();

    void init();
    void cleanup();
    // Adds the "backend" column that init() fetches; a database test without it could not connect.
    void readers_data() { testsupport::addBackendColumn(); }
    void readers();
    void fieldKindsFromDriver_data() { testsupport::addBackendColumn(); }
    void fieldKindsFromDriver();
    void searchOnDatabase_data();
    void searchOnDatabase();
    void bracketSearchOnDatabase_data() { testsupport::addBackendColumn(); }
    void bracketSearchOnDatabase();
    void recordCopy_data() { testsupport::addBackendColumn(); }
    void recordCopy();
    void recordCopyAssignsNewId_data() { testsupport::addBackendColumn(); }
    void recordCopyAssignsNewId();
    void allDataSetClose_data() { testsupport::addBackendColumn(); }
    void allDataSetClose();

private:
    // Runs on qry1, which most database tests also read from, so seed the rows before opening it
    // for the checks.
    void exec(const QString& sql) { testsupport::seedRows(m_dm->qry1, {sql}); }
    std::unique_ptr<TDM> m_dm;
};

// ------------------------------------------------------------ text only

void TestFieldReaders::whereText_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("expected");

    // The kind is passed as int because Qt Test checks the type of each streamed value against its
    // column, and the column is declared int.
    auto row = [](const char* name, int dialect, const char* field, FieldKind kind, const QString& search,
                  const QString& expected) {
        QTest::newRow(name) << dialect << QString(field) << int(kind) << search << expected;
    };
    const int ms = DB_MSSQL;
    // The search is upper-cased and "*" becomes "%". As the text then ends in a wildcard, no
    // second "%" is added.
    row("string prefix", ms, "NACHNAME", FieldKind::String, "mü*", "WHERE  UPPER(NACHNAME) LIKE 'MÜ%'");
    // A lone "*" must also find rows without a value. NULL LIKE '%' is not true in SQL, hence the
    // extra IS NULL.
    row("string all", ms, "NACHNAME", FieldKind::String, "*",
        "WHERE (UPPER(NACHNAME) LIKE '%' OR (NACHNAME IS NULL))");
    // In a string search the apostrophe is dropped, not doubled: O'Neil becomes ONEIL%.
    // likeLiteral() doubles it instead, see whereLikePatterns.
    row("string apostrophe", ms, "NACHNAME", FieldKind::String, "O'Neil",
        "WHERE  UPPER(NACHNAME) LIKE 'ONEIL%'");
    // A blank acts as a wildcard, so "a b" also finds "A. Bauer".
    row("string blank", ms, "NACHNAME", FieldKind::String, "a b", "WHERE  UPPER(NACHNAME) LIKE 'A%B%'");
    // Unlike "*", an empty search adds no IS NULL, so rows holding NULL are left out.
    row("string empty", ms, "NACHNAME", FieldKind::String, "", "WHERE  UPPER(NACHNAME) LIKE '%'");
    // The sharp s stays as it is; full Unicode upper-casing would turn it into SS and change the
    // search.
    row("string sharp s", ms, "STRASSE", FieldKind::String, "straße*",
        "WHERE  UPPER(STRASSE) LIKE 'STRAßE%'");
    // "?" becomes "%", not "_", so it stands for any number of characters, including none.
    row("string question mark", ms, "NACHNAME", FieldKind::String, "m?ller",
        "WHERE  UPPER(NACHNAME) LIKE 'M%LLER%'");
    row("string backslash", ms, "PFAD", FieldKind::String, "c:\\d", "WHERE  UPPER(PFAD) LIKE 'C:\\D%'");
    // The expected SQL holds four backslashes. MySQL's string parser halves them to two, and LIKE
    // reads those two as one literal backslash.
    row("string backslash mysql", DB_MYSQL, "PFAD", FieldKind::String, "c:\\d",
        "WHERE  UPPER(PFAD) LIKE 'C:\\\\\\\\D%'");
    // On SQL Server "[" opens a character class inside LIKE, so it is wrapped as "[[]". MySQL has
    // no such classes and gets the bracket unchanged.
    row("string bracket", ms, "NACHNAME", FieldKind::String, "[a*", "WHERE  UPPER(NACHNAME) LIKE '[[]A%'");
    row("string bracket mysql", DB_MYSQL, "NACHNAME", FieldKind::String, "[a*",
        "WHERE  UPPER(NACHNAME) LIKE '[A%'");
    row("empty marker", ms, "NACHNAME", FieldKind::String, "##LEERSTRING##", "WHERE(0 = 1)");
    // For a memo the search text is upper-cased but the column is not wrapped in UPPER, so on this
    // dialect the match depends on the column's collation. The SQLite row further down does wrap
    // the column.
    row("memo", ms, "MEMO_01", FieldKind::Memo, "abc", "WHERE  MEMO_01 LIKE 'ABC%'");
    row("memo all", ms, "MEMO_01", FieldKind::Memo, "*", "WHERE (MEMO_01 LIKE '%' OR (MEMO_01 IS NULL))");
    row("memo sqlite", DB_SQLITE, "MEMO_01", FieldKind::Memo, "mü", "WHERE  UPPER(MEMO_01) LIKE 'MÜ%'");
    // Without a sign an integer is matched as a text prefix: "12" finds 12, 120 and 1234.
    row("integer", ms, "PERSNR", FieldKind::Integer, "12", "WHERE  PERSNR LIKE '12%'");
    // A trailing "+" means at least and a trailing "-" at most. A "-" with no digits counts as 0,
    // which finds zero and negative values.
    row("integer at least", ms, "PERSNR", FieldKind::Integer, "100+", "WHERE  PERSNR >= 100");
    row("integer at most", ms, "PERSNR", FieldKind::Integer, "100-", "WHERE  PERSNR <= 100");
    row("integer minus only", ms, "PERSNR", FieldKind::Integer, "-", "WHERE  PERSNR <= 0");
    // Input that is not a number gives a condition that is false for every row, so a bad entry
    // finds nothing instead of raising an SQL error. An empty integer search is treated the same
    // way.
    row("integer letters", ms, "PERSNR", FieldKind::Integer, "abc", "WHERE 1=0 ");
    row("integer empty", ms, "PERSNR", FieldKind::Integer, "", "WHERE 1=0 ");
    row("integer injection", ms, "PERSNR", FieldKind::Integer, "1)OR(1=1", "WHERE 1=0 ");
    row("integer all", ms, "PERSNR", FieldKind::Integer, "*", "WHERE (PERSNR LIKE '%' OR (PERSNR IS NULL))");
    row("smallint not checked", ms, "CODE", FieldKind::Smallint, "1)OR(1=1", "WHERE  CODE LIKE '1)OR(1=1%'");
    // The decimal comma is turned into the point SQL expects: "12,5+" gives >= 12.5.
    row("float at least", ms, "PREIS", FieldKind::Float, "12,5+", "WHERE  PREIS >= 12.5");
    row("float like", ms, "PREIS", FieldKind::Float, "12,5", "WHERE  PREIS LIKE '12.5%'");
    // An empty float search counts as 0 and gives the prefix '0%', whereas an empty integer search
    // finds nothing.
    row("float empty", ms, "PREIS", FieldKind::Float, "", "WHERE  PREIS LIKE '0%'");
    row("float bad", ms, "PREIS", FieldKind::Float, "x", "WHERE 1=0 ");
    row("bcd at least", ms, "PARAMFLOAT1", FieldKind::BCD, "3+", "WHERE  PARAMFLOAT1 >= 3");
    row("bcd bad with sign", ms, "PARAMFLOAT1", FieldKind::BCD, "x+", "WHERE 1=0 ");
    // A date search means "from this day on". Day and month are padded to two digits and the text
    // follows the dialect's own date format.
    row("date mssql", ms, "DATUM", FieldKind::DateTime, "1.2.2024", "WHERE (DATUM>='01.02.2024')");
    // Only the year is raised to 1900; day and month stay, so 1.2.1850 becomes 01.02.1900.
    row("date before 1900", ms, "DATUM", FieldKind::DateTime, "1.2.1850", "WHERE (DATUM>='01.02.1900')");
    row("date unreadable", ms, "DATUM", FieldKind::DateTime, "xyz", "WHERE 1=0 ");
    row("date injection", ms, "DATUM", FieldKind::DateTime, "1)OR(1=1", "WHERE 1=0 ");
    // A wildcard or an empty date search starts at 1 January 1900. Rows with a NULL date are still
    // left out, since no IS NULL is added.
    row("date wildcard mssql", ms, "DATUM", FieldKind::DateTime, "*", "WHERE (DATUM>='01.01.1900')");
    row("date empty mssql", ms, "DATUM", FieldKind::Date, "", "WHERE (DATUM>='01.01.1900')");
    row("date mysql", DB_MYSQL, "DATUM", FieldKind::DateTime, "1.2.2024", "WHERE (DATUM>='2024/02/01')");
    row("date wildcard mysql", DB_MYSQL, "DATUM", FieldKind::DateTime, "*", "WHERE (DATUM>='1900/01/01')");
    // The trailing "*" is ignored and the year 24 is read as 2024. SQLite compares these dates as
    // text, which gives the right order only with the year first.
    row("date sqlite", DB_SQLITE, "DATUM", FieldKind::DateTime, "01.02.24*", "WHERE (DATUM>='2024-02-01')");
    row("date sqlite wildcard", DB_SQLITE, "DATUM", FieldKind::Date, "*", "WHERE (DATUM>='1900-01-01')");
    // The missing year comes from the clock, which whereText() fixes at 15 June 2026.
    row("date without year", ms, "DATUM", FieldKind::DateTime, "1.2", "WHERE (DATUM>='01.02.2026')");
    row("date blanks", ms, "DATUM", FieldKind::DateTime, "1. 2. 2024", "WHERE (DATUM>='01.02.2024')");
    // Two-digit years are placed around the clock's year: with 2026, 76 goes back 50 years to
    // 1976, while 75 in the next row goes ahead 49 years to 2075. Changing the fixed clock shifts
    // this border.
    row("date two-digit year past", ms, "DATUM", FieldKind::DateTime, "1.2.76",
        "WHERE (DATUM>='01.02.1976')");
    row("date two-digit year ahead", ms, "DATUM", FieldKind::DateTime, "1.2.75",
        "WHERE (DATUM>='01.02.2075')");
    row("date no such day", ms, "DATUM", FieldKind::DateTime, "31.2.2024", "WHERE 1=0 ");
    row("date oracle", DB_ORACLE, "DATUM", FieldKind::DateTime, "1.2.2024",
        "WHERE (DATUM>=TO_DATE('01.02.2024','DD.MM.YYYY'))");
    row("date wildcard oracle", DB_ORACLE, "DATUM", FieldKind::DateTime, "%",
        "WHERE (DATUM>=TO_DATE('01.01.1900','DD.MM.YYYY'))");
    row("autoinc", ms, "ID", FieldKind::AutoInc, "12", "WHERE (ID=12)");
    // Only the digits survive for an identity column: "1)OR(1=1" holds 1, 1 and 1 and so becomes
    // 111.
    row("autoinc injection", ms, "ID", FieldKind::AutoInc, "1)OR(1=1", "WHERE (ID=111)");
    // A wildcard turns the equality into "at least": "1*" gives ID>=1.
    row("autoinc wildcard", ms, "ID", FieldKind::AutoInc, "1*", "WHERE (ID>=1)");
    row("autoinc empty", ms, "ID", FieldKind::AutoInc, "", "WHERE (ID=0 OR ID IS NULL)");
    row("boolean", ms, "AKTIV", FieldKind::Boolean, "1", "WHERE (AKTIV=1)");
    // The comma drops out, so 12,50 is compared as 1250, with >= and not with equality.
    row("currency", ms, "BETRAG", FieldKind::Currency, "12,50", "WHERE (BETRAG>=1250)");
    row("unknown kind", ms, "DATEN", FieldKind::Blob, "abc", "WHERE 1=0 ");
}

void TestFieldReaders::whereText()
{
    QFETCH(int, dialect);
    QFETCH(QString, field);
    QFETCH(int, kind);
    QFETCH(QString, search);
    QFETCH(QString, expected);
    ScopedSqlDialect d(dialect);
    testsupport::FakeUiServices ui;
    // The date rows depend on this clock; with the real one, "1.2" and the two-digit years would
    // give other results as time passes.
    ui.setNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
    // Declared after ui, so it is destroyed first and does not outlive the services it refers to.
    ScopedUiServices scoped(ui);
    QCOMPARE(GetSQLWhereString(field, FieldKind(kind), search, "WHERE"), expected);
}

void TestFieldReaders::whereFieldOptions()
{
    // With the last argument true the "_" in a_NAME is read as the separator after a table alias,
    // giving a.NAME. In the next call the flag is false and the prefix "t." is put before the
    // column, in the LIKE part as well as in the IS NULL part.
    QCOMPARE(GetSQLWhereString("a_NAME", FieldKind::String, "x", " AND ", "", true),
             QString(" AND   UPPER(a.NAME) LIKE 'X%'"));
    QCOMPARE(GetSQLWhereString("NAME", FieldKind::String, "*", " AND ", "t.", false),
             QString(" AND  (UPPER(t.NAME) LIKE '%' OR (t.NAME IS NULL))"));
    // The data rows spell this marker out as plain text, so a changed constant would leave them
    // testing an ordinary search.
    QCOMPARE(sWHERE_1_0, QString("##LEERSTRING##"));
}

// The text inside a LIKE literal and the condition around it, per dialect: no typed
// character may act as anything but itself, apart from the wildcards "%" and "_".
void TestFieldReaders::whereLikePatterns_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");

    struct Case
    {
        const char* name;
        const char* text;
        const char* mssql;
        const char* mysql;
        const char* other; // Oracle and SQLite
    };
    // Only "[" needs wrapping on SQL Server; a "]" without an open class is already an ordinary
    // character. The apostrophe is doubled in each dialect, and the backslash is multiplied for
    // MySQL alone.
    const QList<Case> cases = {
        {"character class", "[A-Z]", "[[]A-Z]", "[A-Z]", "[A-Z]"},
        {"lone bracket", "a[b", "a[[]b", "a[b", "a[b"},
        {"closing bracket", "a]b", "a]b", "a]b", "a]b"},
        {"wildcards kept", "%a_b%", "%a_b%", "%a_b%", "%a_b%"},
        {"apostrophe", "O'Neil", "O''Neil", "O''Neil", "O''Neil"},
        {"backslash", "c:\\d", "c:\\d", "c:\\\\\\\\d", "c:\\d"},
        {"bracket and apostrophe", "[x]'s", "[[]x]''s", "[x]''s", "[x]''s"},
    };
    // Each case gives four rows, one per dialect, with Oracle and SQLite sharing an expectation.
    // The dialect is part of the row name so that a failure shows which one broke.
    for (const Case& c : cases) {
        QTest::newRow(qPrintable(QString("mssql ") + c.name)) << int(DB_MSSQL) << c.text << c.mssql;
        QTest::newRow(qPrintable(QString("mysql ") + c.name)) << int(DB_MYSQL) << c.text << c.mysql;
        QTest::newRow(qPrintable(QString("oracle ") + c.name)) << int(DB_ORACLE) << c.text << c.other;
        QTest::newRow(qPrintable(QString("sqlite ") + c.name)) << int(DB_SQLITE) << c.text << c.other;
    }
}

void TestFieldReaders::whereLikePatterns()
{
    QFETCH(int, dialect);
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    ScopedSqlDialect d(dialect);
    QCOMPARE(likePattern(text), pattern);
    QCOMPARE(likeLiteral(text), "'" + pattern + "'");
    // A text that already ends in "%" gets no second one: "%a_b%" closes with a plain quote, while
    // "a[b" is extended to a prefix search.
    const QString suffix = text.endsWith('%') ? "'" : "%'";
    QCOMPARE(likeCondition("F", "F", text), " F LIKE '" + pattern + suffix);
    // The program's own "all" stays a wildcard in every dialect.
    QCOMPARE(likeCondition("F", "F", "%"), QString("(F LIKE '%' OR (F IS NULL))"));
}

// ------------------------------------------------------------ both backends

// A day or a moment as the grids show it, stored as text (SQLite) or typed (a server).
void TestFieldReaders::shownDates_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDateTime>("read");

    const QDateTime midnight(QDate(2026, 3, 14), QTime(0, 0));
    const QDateTime morning(QDate(2026, 3, 14), QTime(9, 5, 7));
    // Keeps the variant's own type, which matters here: the same day arrives once as text and once
    // as a QDate.
    auto row = [](const char* name, const QVariant& stored, FieldKind kind, const char* shown,
                  const QDateTime& read) { QTest::newRow(name) << stored << int(kind) << shown << read; };
    row("day as text", QStringLiteral("2026-03-14"), FieldKind::DateTime, "14.03.2026", midnight);
    row("day as text, blanks around", QStringLiteral(" 2026-03-14 "), FieldKind::Date, "14.03.2026",
        midnight);
    // The kind decides the display: a text column shows its content unchanged, yet the same value
    // can still be read as a date.
    row("day as text in a text column", QStringLiteral("2026-03-14"), FieldKind::String, "2026-03-14",
        midnight);
    row("moment as text", QStringLiteral("2026-03-14 09:05:07"), FieldKind::DateTime, "14.03.2026 09:05:07",
        morning);
    // A time of exactly midnight is taken as a plain day and is not shown.
    row("midnight as text", QStringLiteral("2026-03-14 00:00:00"), FieldKind::DateTime, "14.03.2026",
        midnight);
    row("German day as text", QStringLiteral("14.03.2026"), FieldKind::Date, "14.03.2026", midnight);
    row("typed moment", morning, FieldKind::DateTime, "14.03.2026 09:05:07", morning);
    row("typed day", QDate(2026, 3, 14), FieldKind::Date, "14.03.2026", midnight);
    // An impossible day is shown as stored, so the user still sees the content. The invalid
    // QDateTime tells shownDates() to expect an exception when it is read as a date.
    row("no such day", QStringLiteral("2026-02-30"), FieldKind::DateTime, "2026-02-30", QDateTime());
}

void TestFieldReaders::shownDates()
{
    QFETCH(QVariant, stored);
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QFETCH(QDateTime, read);
    QCOMPARE(fieldValueText(stored, FieldKind(kind)), shown);
    if (!read.isValid()) {
        QVERIFY_THROWS_EXCEPTION(FieldConversionError, fieldValueToDateTime(stored, QStringLiteral("DATUM")));
        // There is no value to compare after the expected exception; going on would call the
        // reader again and let it escape.
        return;
    }
    QCOMPARE(fieldValueToDateTime(stored, QStringLiteral("DATUM")), read);
}

void TestFieldReaders::init()
{
    // The tests of text alone need no database.
    const QString test = QString::fromLatin1(QTest::currentTestFunction());
    // The choice goes by function name. A new text-only test needs a name starting with "where" or
    // an entry here, otherwise the fetch below asks for a column it does not have. A database test
    // named that way would find m_dm null.
    if (test.startsWith(QLatin1String("where")) || test == QLatin1String("shownDates"))
        return;
    QFETCH(QString, backend);
    m_dm = testsupport::connectDataModule(backend).dm;
    // A failed check in init() makes Qt Test skip the test function, so the tests can use m_dm
    // without checking it.
    QVERIFY(m_dm);
}

void TestFieldReaders::cleanup()
{
    // Runs after a failed test as well, so the next row starts with a new connection. For the
    // text-only tests the pointer is already null and this does nothing.
    m_dm.reset();
}

void TestFieldReaders::readers()
{
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMFLOAT1) "
         "VALUES ('R','1','  abc  ',7,2.5)");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('R','2','12')");
    AdoQuery* q = m_dm->qry1;
    // On a closed query the readers return an empty or zero value instead of throwing.
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT1"), QString()); // closed
    QCOMPARE(xGetFieldAsInteger(q, "PARAMINT1"), 0);
    QCOMPARE(xGetFieldAsFloat(q, "PARAMFLOAT1"), 0.0);

    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM order by PARAMVARIANTE"}));
    // The stored text has two blanks on each side; the string reader trims them. The next line
    // shows that field names ignore case.
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT1"), QString("abc"));
    QCOMPARE(xGetFieldAsInteger(q, "paramint1"), 7);
    QCOMPARE(xGetFieldAsFloat(q, "PARAMFLOAT1"), 2.5);
    // Text that is not a number reads as 0, without an error.
    QCOMPARE(xGetFieldAsInteger(q, "PARAMTEXT1"), 0);
    QCOMPARE(xGetFieldAsFloat(q, "PARAMTEXT1"), 0.0);
    // A field name missing from an open query is an error, unlike a closed query or a NULL value.
    QVERIFY_THROWS_EXCEPTION(DbError, xGetFieldAsString(q, "NOSUCHFIELD"));
    QVERIFY_THROWS_EXCEPTION(DbError, xGetFieldAsInteger(q, "NOSUCHFIELD"));

    QString s = "old";
    QVERIFY(xCheckFieldAsString(q, "PARAMTEXT1", s));
    QCOMPARE(s, QString("abc"));
    // A NULL field returns false and also clears the target, so the earlier "abc" does not remain.
    QVERIFY(!xCheckFieldAsString(q, "PARAMTEXT2", s));
    QCOMPARE(s, QString());

    int i = 42;
    QVERIFY(xCheckFieldAsInteger(q, "PARAMINT1", i, false));
    QCOMPARE(i, 7);
    i = 42;
    // For integers the last argument decides what a failed read leaves behind: false keeps the
    // caller's 42, true sets 0. The result is false either way.
    QVERIFY(!xCheckFieldAsInteger(q, "PARAMINT2", i, false));
    QCOMPARE(i, 42);
    QVERIFY(!xCheckFieldAsInteger(q, "PARAMINT2", i, true));
    QCOMPARE(i, 0);
    i = 42;
    QVERIFY(!xCheckFieldAsInteger(q, "PARAMTEXT1", i, false)); // does not convert
    QCOMPARE(i, 42);
    QVERIFY_THROWS_EXCEPTION(DbError, xCheckFieldAsInteger(q, "NOSUCHFIELD", i, true));

    q->next();
    // The second row, by PARAMVARIANTE, holds the text '12', which does convert.
    QCOMPARE(xGetFieldAsInteger(q, "PARAMTEXT1"), 12);
}

// The kinds the search filter works with, as each driver reports the columns.
void TestFieldReaders::fieldKindsFromDriver()
{
    AdoQuery* q = m_dm->qry1;
    // The condition is never true, so the three tables can be listed without a join and need no
    // rows; only the column descriptions are wanted.
    QVERIFY(OpenQryAdo(q, {"select v.ID, v.IDENTIFIKATION_STRING, v.INTEGER_01, v.DATETIME_01, v.MEMO_01,",
                           "u.AUSGESCHKENNZ, p.PARAMFLOAT1, p.PARAMNAME",
                           "from ~vdiv v, ~JYVUSER u, ~JYVPARAM p", "where 0=1"}));
    // The kinds must be the same on each backend, because the search builder picks its condition
    // by kind. A float column reported as a string, for example, would lose "at least" and "at
    // most".
    const QList<QPair<QString, FieldKind>> expected = {
        {"ID", FieldKind::AutoInc},         {"IDENTIFIKATION_STRING", FieldKind::String},
        {"INTEGER_01", FieldKind::Integer}, {"DATETIME_01", FieldKind::DateTime},
        {"MEMO_01", FieldKind::Memo},       {"AUSGESCHKENNZ", FieldKind::Smallint},
        {"PARAMFLOAT1", FieldKind::BCD},    {"PARAMNAME", FieldKind::String}};
    for (const auto& [name, kind] : expected)
        QVERIFY2(q->fieldByName(name).kind() == kind, qPrintable(name));
    QCOMPARE(q->fieldByName("IDENTIFIKATION_STRING").size(), 30);
    QCOMPARE(q->fieldByName("PARAMNAME").size(), 15);
}

void TestFieldReaders::searchOnDatabase_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("expected"); // PARAMVARIANTE of the rows found

    struct Case
    {
        const char* name;
        const char* field;
        const char* search;
        QStringList expected;
    };
    // Row 3 has no PARAMTEXT1 and row 4 has neither date nor memo. That is why "empty" finds only
    // 1 and 2, the date wildcard stops at 3, and "memo all" reaches 4. "integer like" turns 10
    // into '10%' and so finds the 100 of row 2.
    const QList<Case> cases = {
        {"umlaut prefix", "PARAMTEXT1", "mü*", {"1"}},
        {"lower case", "PARAMTEXT1", "meier", {"2"}},
        {"all with null", "PARAMTEXT1", "*", {"1", "2", "3"}},
        {"empty", "PARAMTEXT1", "", {"1", "2"}},
        {"injection string", "PARAMTEXT1", "1')OR('1'='1", {}},
        {"injection integer", "PARAMINT1", "1)OR(1=1", {}},
        {"at least", "PARAMINT1", "100+", {"2", "3"}},
        {"at most", "PARAMINT1", "-", {"1"}},
        {"integer like", "PARAMINT1", "10", {"2"}},
        {"empty marker", "PARAMTEXT1", "##LEERSTRING##", {}},
        {"decimal at least", "PARAMFLOAT1", "2,5+", {"2", "3"}},
        {"date", "DATUM", "1.2.2024", {"2", "3"}},
        {"date wildcard", "DATUM", "*", {"1", "2", "3"}},
        {"date injection", "DATUM", "1)OR(1=1", {}},
        {"memo umlaut", "MEMO", "mü*", {"2"}},
        {"memo all", "MEMO", "*", {"1", "2", "3", "4"}},
        {"string backslash", "PARAMTEXT2", "c:\\daten\\b*", {"3"}},
        {"memo backslash", "MEMO", "c:\\daten*", {"3"}},
    };
    for (const QString& backend : testsupport::testBackends()) {
        for (const Case& c : cases)
            QTest::newRow(qPrintable(backend + " " + c.name)) << backend << c.field << c.search << c.expected;
    }
}

void TestFieldReaders::searchOnDatabase()
{
    QFETCH(QString, field);
    QFETCH(QString, search);
    QFETCH(QStringList, expected);
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMFLOAT1) VALUES "
         "('S','1','Müller',-5,1)");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMFLOAT1) VALUES "
         "('S','2','Meier',100,2.5)");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT2,PARAMINT1,PARAMFLOAT1) VALUES ('S','3'," +
         GetSQLString("C:\\Daten\\Briefe") + ",250,3)");
    exec("INSERT INTO ~vdiv (IDENTIFIKATION_STRING,DATETIME_01) VALUES ('1'," +
         GetSQLDate(QDate(1999, 5, 1)) + ")");
    exec("INSERT INTO ~vdiv (IDENTIFIKATION_STRING,DATETIME_01,MEMO_01) VALUES ('2'," +
         GetSQLDate(QDate(2024, 2, 1)) + ",'müller im Text')");
    exec("INSERT INTO ~vdiv (IDENTIFIKATION_STRING,DATETIME_01,MEMO_01) VALUES ('3'," +
         GetSQLDate(QDate(2025, 1, 1)) + "," + GetSQLString("C:\\Daten") + ")");
    exec("INSERT INTO ~vdiv (IDENTIFIKATION_STRING) VALUES ('4')");

    AdoQuery* q = m_dm->qry1;
    // DATUM and MEMO are names used only by the test data; they select the second table and are
    // mapped to its real columns below.
    const bool vdiv = field == "DATUM" || field == "MEMO";
    const QString table = vdiv ? "~vdiv" : "~JYVPARAM";
    const QString column = field == "DATUM" ? "DATETIME_01" : field == "MEMO" ? "MEMO_01" : field;
    const QString key = vdiv ? "IDENTIFIKATION_STRING" : "PARAMVARIANTE";
    // The field kind comes from the driver, as in the pick lists.
    QVERIFY(OpenQryAdo(q, {"select * from " + table + " where 0=1"}));
    // Built before the query is opened again, since the field belongs to the result that is open
    // now.
    const QString where = GetSQLWhereString(q->fieldByName(column), search, "WHERE");
    QVERIFY(OpenQryAdo(q, {"select " + key + " AS K from " + table, where, "order by " + key}));
    QStringList found;
    for (q->first(); !q->eof(); q->next())
        found.append(xGetFieldAsString(q, "K"));
    QCOMPARE(found, expected);
}

// A typed "[" is an ordinary character in a search: "a[b" finds only itself, "[a-z]" is
// no character class.
void TestFieldReaders::bracketSearchOnDatabase()
{
    // The position plus one becomes PARAMVARIANTE, so "a[b" is row 1 and "x]y" is row 5; the
    // expected lists refer to these numbers.
    const QStringList texts = {"a[b", "ab", "[A-Z]", "B", "x]y"};
    for (int i = 0; i < texts.size(); ++i) {
        exec(QString("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('K','%1',%2)")
                 .arg(i + 1)
                 .arg(GetSQLString(texts.at(i))));
    }
    AdoQuery* q = m_dm->qry1;
    auto found = [&](const QString& where) {
        QStringList variants;
        if (!OpenQryAdo(q, {"select PARAMVARIANTE from ~JYVPARAM where PARAMNAME='K' and", where,
                            "order by PARAMVARIANTE"}))
            return QStringList{"<not opened>"};
        for (q->first(); !q->eof(); q->next())
            variants.append(xGetFieldAsString(q, "PARAMVARIANTE"));
        return variants;
    };
    // Read as a character class, "[a-z]" would find rows starting with a letter, such as "ab" and
    // "B", and miss row 3. "*[*" becomes "%[%" and finds both texts with an opening bracket.
    const QList<QPair<QString, QStringList>> searches = {
        {"a[b", {"1"}}, {"[a-z]", {"3"}}, {"*[*", {"1", "3"}}, {"x]", {"5"}}};
    for (const auto& [search, expected] : searches) {
        const QString where = GetSQLWhereString("PARAMTEXT1", FieldKind::String, search, "");
        QVERIFY2(found(where) == expected, qPrintable(search + ": " + found(where).join(',')));
    }
    // Row 1 also has a bracket, but a "b" follows it, so only "[A-Z]" matches.
    QCOMPARE(found("PARAMTEXT1 like " + likeLiteral("%[A%")), QStringList{"3"});
}

void TestFieldReaders::recordCopy()
{
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMINT1,PARAMINT2) "
         "VALUES ('KOPIE','1','text','zwei',5,6)");
    AdoQuery* live = m_dm->qryJyvParamLive;
    QVERIFY(OpenQryAdo(live, {"select * from ~JYVPARAM where PARAMNAME='KOPIE'"}));
    // The first list names fields that must not be copied; the next two belong together by
    // position, field and new value. The 99 for PARAMINT2 is dropped because that field is also in
    // the first list. The last argument posts the copy.
    xDatensatzLiveKopieren(live, {"paramtext1", "PARAMINT2"}, {"paramvariante", "PARAMINT2", "PARAMTEXT2"},
                           {"2", 99, "neu"}, true);
    QCOMPARE(live->state(), DataSetState::Browse);
    QCOMPARE(live->recordCount(), 2);

    AdoQuery* q = m_dm->qry1;
    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM where PARAMNAME='KOPIE' and PARAMVARIANTE='2'"}));
    QCOMPARE(q->recordCount(), 1);
    QVERIFY(q->fieldByName("PARAMTEXT1").isNull()); // forbidden
    QVERIFY(q->fieldByName("PARAMINT2").isNull());  // forbidden wins over the override
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT2"), QString("neu"));
    QCOMPARE(xGetFieldAsInteger(q, "PARAMINT1"), 5);

    // Without posting the copy waits in insert state.
    xDatensatzLiveKopieren(live, {}, {"PARAMVARIANTE"}, {"3"}, false);
    QCOMPARE(live->state(), DataSetState::Insert);
    QCOMPARE(xGetFieldAsString(live, "PARAMVARIANTE"), QString("3"));
    // Discards the pending insert, so the query is back out of insert state before it is opened
    // again.
    live->cancel();

    // An empty dataset: nothing happens.
    QVERIFY(OpenQryAdo(live, {"select * from ~JYVPARAM where 0=1"}));
    xDatensatzLiveKopieren(live, {}, {}, {}, true);
    QCOMPARE(live->state(), DataSetState::Browse);
    QCOMPARE(live->recordCount(), 0);
}

void TestFieldReaders::recordCopyAssignsNewId()
{
    exec("INSERT INTO ~vdiv (IDENTIFIKATION_STRING,INTEGER_01) VALUES ('ORIGINAL',4)");
    AdoQuery vdiv;
    vdiv.setConnection(m_dm->ADOConnection1);
    // The copy is inserted through this same query, so it has to be writable.
    vdiv.setReadOnly(false);
    QVERIFY(OpenQryAdo(&vdiv, {"select * from ~vdiv"}));
    const int id = xGetFieldAsInteger(&vdiv, "ID");
    // The ID is kept out of the copy so that the database assigns a new one; the old value would
    // clash with the original row.
    xDatensatzLiveKopieren(&vdiv, {"ID"}, {"IDENTIFIKATION_STRING"}, {"KOPIE"}, true);
    // After posting, the query stands on the copy and already knows its new ID.
    const int newId = xGetFieldAsInteger(&vdiv, "ID");
    QVERIFY(newId > 0);
    QVERIFY(newId != id);
    // Looks the copy up by text and ID together, which proves that the ID read back belongs to the
    // stored row and that INTEGER_01 came along as 4.
    QCOMPARE(
        GetIntFieldFromSqlSelect(m_dm->qry1,
                                 "select INTEGER_01 from ~vdiv where IDENTIFIKATION_STRING='KOPIE' and ID=" +
                                     GetSQLInt(newId),
                                 "INTEGER_01"),
        4);
}

void TestFieldReaders::allDataSetClose()
{
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('A','1')");
    OpenQryAdo(m_dm->qry1, {"select * from ~JYVPARAM"});
    OpenQryAdo(m_dm->qry2, {"select * from ~JYVPARAM"});
    // An in-memory table beside the two queries, to show that closing covers both sorts of
    // dataset. As a local object it is gone before cleanup() deletes the module it was created
    // with.
    ClientDataSet table(m_dm.get());
    table.fieldDefs().append({"NAME", FieldKind::String, 10});
    table.createDataSet();
    AllDataSetClose(m_dm.get());
    QVERIFY(!m_dm->qry1->active());
    QVERIFY(!m_dm->qry2->active());
    QVERIFY(!table.active());
    // Null and an object without datasets must both be accepted; the test passes if the calls
    // simply return.
    AllDataSetClose(nullptr);
    QObject empty;
    AllDataSetClose(&empty);
}

QNADMIN_TEST_GUILESS_MAIN(TestFieldReaders)
#include "tst_fieldreaders.moc"
