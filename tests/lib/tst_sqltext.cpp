// SQL text preparation: the "~" rewrite, table names, literal formatters and
// the field-kind classifier. No database needed.
#include "lib/db/FieldKind.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/xBibQueryAdo.h"
#include "tests/support/TestMain.h"

#include <QMetaType>
#include <QtTest>

// QtTest runs the private slots one after another. Apart from rewriteOfQueryLines, a slot X has a
// partner X_data that runs first and fills a table, and X then runs once per row. The pairing goes
// by name, so both have to be renamed together. The text functions get neither dialect nor locale
// as an argument, so a slot whose result depends on one sets it before the call.
class TestSqlText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rewrite_data();
    void rewrite();
    void rewriteOfQueryLines();
    void tableName_data();
    void tableName();
    void sqlString_data();
    void sqlString();
    void sqlInt_data();
    void sqlInt();
    void sqlFloatText_data();
    void sqlFloatText();
    void numbersInEnglishLocale_data();
    void numbersInEnglishLocale();
    void sqlFloatNumber_data();
    void sqlFloatNumber();
    void sqlDateText_data();
    void sqlDateText();
    void sqlDateValue_data();
    void sqlDateValue();
    void classifier_data();
    void classifier();
};

// The rows show which words open a stretch where markers are removed (from, insert into, update,
// table, sequence, trigger, index) and which close it (where, set, values, begin, end if). Markers
// in quoted literals stay. Expected texts are compared exactly, so blanks and line breaks count as
// well as names.
void TestSqlText::rewrite_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");

    QTest::newRow("lines mssql") << int(DB_MSSQL) << "select *\r\nfrom ~jyvparam\r\nwhere PARAMNAME='X'"
                                 << "select *\r\nfrom JYVPARAM\r\nwhere PARAMNAME='X'";
    // Mixed case JyvParam becomes jyvparam under MySQL, while the other dialects expect upper
    // case. The case matters because MySQL can treat table names as case-sensitive, depending on
    // the platform.
    QTest::newRow("lines mysql") << int(DB_MYSQL) << "select *\r\nfrom ~JyvParam\r\nwhere PARAMNAME='X'"
                                 << "select *\r\nfrom jyvparam\r\nwhere PARAMNAME='X'";
    QTest::newRow("sqlite upper") << int(DB_SQLITE) << "select * from ~jyvparam"
                                  << "select * from JYVPARAM";
    QTest::newRow("oracle upper") << int(DB_ORACLE) << "select * from ~jyvparam"
                                  << "select * from JYVPARAM";
    QTest::newRow("literal after set") << int(DB_MSSQL) << "UPDATE ~Mart SET ARTNR='~1'"
                                       << "UPDATE MART SET ARTNR='~1'";
    // The quoted '~' is kept, but the from of the sub-select opens a new stretch after where has
    // closed the first, so ~Y becomes Y. A rewrite that stopped for good at the first where would
    // fail here.
    QTest::newRow("literal before sub-select")
        << int(DB_MSSQL) << "select a from ~X where b='~' and c in (select d from ~Y)"
        << "select a from X where b='~' and c in (select d from Y)";
    QTest::newRow("literal in from context") << int(DB_MSSQL) << "select '~a' as k, x from ~T"
                                             << "select '~a' as k, x from T";
    // SET has closed the stretch, and the word from inside the quotes must not reopen it. If it
    // did, the rewrite would change the data being stored, not just the table name.
    QTest::newRow("keyword inside literal") << int(DB_MSSQL) << "UPDATE ~A SET B=' from ~x' where C=1"
                                            << "UPDATE A SET B=' from ~x' where C=1";
    QTest::newRow("from list") << int(DB_MSSQL) << "select * from ~A, ~B where x=1"
                               << "select * from A, B where x=1";
    QTest::newRow("punctuation kept") << int(DB_MSSQL) << "select * from ~MART,~ADR where 1=1"
                                      << "select * from MART,ADR where 1=1";
    // The same name appears on both sides of where: the first ~A becomes A, the second keeps its
    // marker. Column references in a condition therefore keep a marker if they are written with
    // one.
    QTest::newRow("marker after where stays") << int(DB_MSSQL) << "select * from ~A where ~A.X=1"
                                              << "select * from A where ~A.X=1";
    QTest::newRow("marker after set stays") << int(DB_MSSQL) << "UPDATE ~A SET ~B=1"
                                            << "UPDATE A SET ~B=1";
    QTest::newRow("values") << int(DB_MSSQL) << "INSERT INTO ~jyvparam (A) VALUES ('~x')"
                            << "INSERT INTO JYVPARAM (A) VALUES ('~x')";
    QTest::newRow("marker after values stays") << int(DB_MSSQL) << "INSERT INTO ~A (X) VALUES (~B)"
                                               << "INSERT INTO A (X) VALUES (~B)";
    QTest::newRow("insert lower case") << int(DB_MYSQL) << "insert into ~JYVPARAM (A) values (1)"
                                       << "insert into jyvparam (A) values (1)";
    QTest::newRow("delete with sub-select")
        << int(DB_MSSQL) << "delete from ~jyvuse2 where KEYCODE in (select KEYCODE from ~jyvuse3)"
        << "delete from JYVUSE2 where KEYCODE in (select KEYCODE from JYVUSE3)";
    // Only the marker character goes. The blank before it and the blank after it both stay, which
    // gives two blanks between from and T.
    QTest::newRow("marker before blank removed") << int(DB_MSSQL) << "select * from ~ T"
                                                 << "select * from  T";
    QTest::newRow("doubled apostrophes") << int(DB_MSSQL) << "select * from ~A where b='it''s ~x' and c=1"
                                         << "select * from A where b='it''s ~x' and c=1";
    QTest::newRow("create table") << int(DB_MYSQL) << "x CREATE TABLE ~Neu (A int)"
                                  << "x CREATE TABLE neu (A int)";
    QTest::newRow("no marker") << int(DB_MSSQL) << "select 1"
                               << "select 1";
    // Every keyword of the context table, entering and leaving.
    QTest::newRow("insert from select")
        << int(DB_MSSQL) << "INSERT INTO ~A (X) SELECT ~B.X FROM ~B WHERE ~B.Y=1"
        << "INSERT INTO A (X) SELECT B.X FROM B WHERE ~B.Y=1";
    QTest::newRow("sequence") << int(DB_ORACLE) << "x CREATE SEQUENCE ~Seq START WITH 1"
                              << "x CREATE SEQUENCE SEQ START WITH 1";
    // BEFORE INSERT does not close the stretch that TRIGGER opened, so both the trigger name and
    // the table after ON lose their markers.
    QTest::newRow("trigger") << int(DB_ORACLE) << "x CREATE TRIGGER ~Trg BEFORE INSERT ON ~A"
                             << "x CREATE TRIGGER TRG BEFORE INSERT ON A";
    QTest::newRow("index") << int(DB_MYSQL) << "x CREATE INDEX ~Ix ON ~Tab (B)"
                           << "x CREATE INDEX ix ON tab (B)";
    // TABLE opens the stretch and BEGIN closes it, so ~A changes and ~B stays. The next row shows
    // the same for END IF.
    QTest::newRow("begin leaves") << int(DB_MSSQL) << "x TABLE ~A BEGIN ~B"
                                  << "x TABLE A BEGIN ~B";
    QTest::newRow("end if leaves") << int(DB_MSSQL) << "x TABLE ~A END IF ~B"
                                   << "x TABLE A END IF ~B";
    // Compare with the row where a marker after where stays. Here ~B loses its marker although
    // where came earlier, because the letters UPDATE at the end of LASTUPDATE count as the keyword
    // and open a new stretch.
    QTest::newRow("update ending a word")
        << int(DB_MSSQL) << "select * from ~A where LASTUPDATE = 1 and ~B.X=1"
        << "select * from A where LASTUPDATE = 1 and B.X=1";
}

void TestSqlText::rewrite()
{
    QFETCH(int, dialect);
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    // Has to come before the call: the rewrite takes only the text, yet the expected case of the
    // name depends on the dialect.
    ScopedSqlDialect d(dialect);
    QCOMPARE(ChangeSQLTablePrefixText(sql), expected);
}

// Runs the rewrite on a query object instead of a plain string. The marker sits in the second of
// three lines, and comparing the list of lines proves that the rewrite keeps the line boundaries.
// The query is never opened, so no connection is needed.
void TestSqlText::rewriteOfQueryLines()
{
    ScopedSqlDialect d(DB_MSSQL);
    AdoQuery q;
    q.SQL().add("select *");
    q.SQL().add("from ~jyvparam");
    q.SQL().add("where PARAMNAME='X'");
    ChangeSQLTablePrefix(&q);
    QCOMPARE(q.SQL().lines(), (QStringList{"select *", "from JYVPARAM", "where PARAMNAME='X'"}));
}

// GetTabellenName reports success in its return value and hands the name back through its second
// argument, already in the case of the dialect.
void TestSqlText::tableName_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << int(DB_MSSQL) << "select * from ~jyvparam where" << true << "JYVPARAM";
    QTest::newRow("mysql lower") << int(DB_MYSQL) << "from ~JYVPARAM" << true << "jyvparam";
    // The name runs up to the next blank or line break and not to the next punctuation mark, so
    // the comma belongs to the result: "MART,". The second marker is ignored.
    QTest::newRow("punctuation") << int(DB_MSSQL) << "from ~MART, ~ADR" << true << "MART,";
    QTest::newRow("line break") << int(DB_MSSQL) << "from ~MART\r\nwhere" << true << "MART";
    // A blank right after the marker leaves no name, so the result is false and an empty string.
    QTest::newRow("blank after marker") << int(DB_MSSQL) << "from ~ MART" << false << "";
    // Without a marker the first word of the text is taken, so "abc def" gives ABC and true. A
    // true result is therefore no proof that the text held a marker.
    QTest::newRow("no marker") << int(DB_MSSQL) << "abc def" << true << "ABC";
}

void TestSqlText::tableName()
{
    QFETCH(int, dialect);
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, name);
    ScopedSqlDialect d(dialect);
    // Starts with a value that no row expects. The row that returns false can then only pass if
    // the function clears the old content.
    QString result = "old";
    QCOMPARE(GetTabellenName(text, result), found);
    QCOMPARE(result, name);
}

void TestSqlText::sqlString_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<int>("maxLen");
    QTest::addColumn<QString>("expected");

    // These rules hold for all four dialects. The dialect number is added to the row names so that
    // a failure shows which round it came from.
    for (int d : {int(DB_MSSQL), int(DB_MYSQL), int(DB_ORACLE), int(DB_SQLITE)}) {
        const QByteArray n = QByteArray::number(d);
        // Outer blanks are trimmed and the apostrophe becomes an acute accent instead of being
        // doubled. The stored text thus differs from the input: O'Neil is written as O´Neil.
        QTest::newRow("apostrophe " + n) << d << "  O'Neil  " << false << 0 << QString::fromUtf8("'O´Neil'");
        QTest::newRow("empty null " + n) << d << "" << true << 0 << "NULL";
        // Trimming comes before the check for emptiness, so three blanks count as empty and give
        // NULL when isNull is set. Without isNull, empty text gives '' as in the next row.
        QTest::newRow("blanks null " + n) << d << "   " << true << 0 << "NULL";
        QTest::newRow("empty " + n) << d << "" << false << 0 << "''";
        // A maxLen of 0 means no limit, as the other rows show. Here 3 keeps abc. The enclosing
        // quotes are not counted.
        QTest::newRow("max length " + n) << d << "abcdef" << false << 3 << "'abc'";
        QTest::newRow("cut before escape " + n) << d << "ab'cdef" << false << 3 << QString::fromUtf8("'ab´'");
        // isNull only matters for empty text: with content, the text is quoted as usual even when
        // the flag is true.
        QTest::newRow("umlauts " + n) << d << "Müller" << true << 0 << QString::fromUtf8("'Müller'");
    }
    // RTF text is treated differently: its apostrophe is doubled and not replaced by an accent, so
    // the server stores the markup unchanged.
    QTest::newRow("rtf mssql") << int(DB_MSSQL) << "{\\rtf1 it's}" << false << 0 << "'{\\rtf1 it''s}'";
    QTest::newRow("rtf mysql") << int(DB_MYSQL) << "{\\rtf1 it's}" << false << 0 << "'{\\\\rtf1 it''s}'";
    // Backslash is an escape character in MySQL string literals, so C:\Temp needs a doubled
    // backslash there to be stored as written. The next two rows show that SQL Server and SQLite
    // get it unchanged.
    QTest::newRow("backslash mysql") << int(DB_MYSQL) << "C:\\Temp" << false << 0 << "'C:\\\\Temp'";
    QTest::newRow("backslash mssql") << int(DB_MSSQL) << "C:\\Temp" << false << 0 << "'C:\\Temp'";
    QTest::newRow("backslash sqlite") << int(DB_SQLITE) << "C:\\Temp" << false << 0 << "'C:\\Temp'";
    // Both replacements meet here: the backslash is doubled and the apostrophe becomes an accent.
    // Neither can then end the literal early, and OR 1=1 stays inside the quotes as plain text.
    QTest::newRow("trailing backslash mysql")
        << int(DB_MYSQL) << "x\\' OR 1=1" << false << 0 << QString::fromUtf8("'x\\\\´ OR 1=1'");
}

void TestSqlText::sqlString()
{
    QFETCH(int, dialect);
    QFETCH(QString, text);
    QFETCH(bool, isNull);
    QFETCH(int, maxLen);
    QFETCH(QString, expected);
    ScopedSqlDialect d(dialect);
    QCOMPARE(GetSQLString(text, isNull, maxLen), expected);
}

// The rows rely on a user locale with the point as thousands separator. Text that is no whole
// number is not passed through to the SQL: it becomes NULL when isNull is set, else 0.
void TestSqlText::sqlInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("expected");

    QTest::newRow("digits") << "42" << false << "42";
    QTest::newRow("negative") << "-7" << false << "-7";
    QTest::newRow("plus sign") << "+5" << false << "5";
    // Points that split the digits into groups of three are dropped: 1.234.567 becomes 1234567.
    QTest::newRow("thousands") << "1.234.567" << false << "1234567";
    QTest::newRow("blanks") << " 12 " << false << "12";
    QTest::newRow("empty") << "" << false << "0";
    QTest::newRow("empty null") << "" << true << "NULL";
    QTest::newRow("injection") << "1; DROP TABLE X" << false << "0";
    QTest::newRow("injection null") << "1; DROP TABLE X" << true << "NULL";
    QTest::newRow("decimal") << "12,5" << false << "0";
    // The point is not followed by three digits, so it is no thousands separator, and the text is
    // refused instead of being cut to 12 or read as 125.
    QTest::newRow("point decimal") << "12.5" << false << "0";
    QTest::newRow("broken grouping") << "1.23" << true << "NULL";
    QTest::newRow("negative thousands") << " -1.234 " << false << "-1234";
    QTest::newRow("letters") << "abc" << true << "NULL";
    QTest::newRow("quote") << "1' OR '1'='1" << false << "0";
}

void TestSqlText::sqlInt()
{
    QFETCH(QString, text);
    QFETCH(bool, isNull);
    QFETCH(QString, expected);
    QCOMPARE(GetSQLInt(text, isNull), expected);
    QCOMPARE(GetSQLInt(123), QString("123"));
    // Written as a subtraction because 2147483648 does not fit into an int: -2147483648 would be
    // the negation of a wider type, which could select another overload. This line and the one
    // above do not use the row data and simply run again with each row.
    QCOMPARE(GetSQLInt(-2147483647 - 1), QString("-2147483648"));
}

// Both comma and point can be the decimal sign here, and the output uses a point. Bad or empty
// text follows the same rule as for integers: NULL with isNull, else 0.
void TestSqlText::sqlFloatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals"); // -1: the form without decimals
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("expected");

    QTest::newRow("comma") << "12,5" << -1 << false << "12.5";
    // A point followed by one digit cannot separate thousands, so it is read as the decimal sign.
    // In "1.000" three digits follow, and the same point is taken as grouping, giving 1000.
    QTest::newRow("point") << "12.5" << -1 << false << "12.5";
    QTest::newRow("grouped") << "1.234,5" << -1 << false << "1234.5";
    // When both signs occur, the last one is the decimal sign, so 1,234.5 and 1.234,5 give the
    // same number.
    QTest::newRow("grouped english") << "1,234.5" << -1 << false << "1234.5";
    QTest::newRow("thousands") << "1.000" << -1 << false << "1000";
    QTest::newRow("two groups") << "1.000.000" << -1 << false << "1000000";
    QTest::newRow("negative") << "-0,5" << -1 << false << "-0.5";
    QTest::newRow("leading comma") << ",5" << -1 << false << "0.5";
    // A decimal sign without digits gets a zero after it, since "12." is not what the rows expect;
    // "12" without a sign stays a plain integer.
    QTest::newRow("trailing comma") << "12," << -1 << false << "12.0";
    QTest::newRow("empty") << "" << -1 << false << "0";
    QTest::newRow("empty null") << "" << -1 << true << "NULL";
    QTest::newRow("letters") << "abc" << -1 << false << "0";
    QTest::newRow("letters null") << "abc" << -1 << true << "NULL";
    QTest::newRow("two commas") << "1,2,3" << -1 << false << "0";
    QTest::newRow("injection") << "1;DELETE FROM X" << -1 << true << "NULL";
    QTest::newRow("decimals trailing comma") << "12," << 2 << false << "12.0";
    QTest::newRow("decimals cut") << "3,14159" << 2 << false << "3.14";
    // With 0 decimals the fraction is cut, yet ".0" remains: 12,5 becomes 12.0. The next row shows
    // that a number without a fraction is not padded, even with 2 decimals.
    QTest::newRow("decimals zero") << "12,5" << 0 << false << "12.0";
    QTest::newRow("decimals integer") << "12" << 2 << false << "12";
    QTest::newRow("decimals empty null") << "" << 2 << true << "NULL";
    QTest::newRow("decimals bad") << "x1" << 2 << false << "0";
}

void TestSqlText::sqlFloatText()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(bool, isNull);
    QFETCH(QString, expected);
    // -1 only selects the overload and is not passed on. The two forms differ in the type of the
    // second argument, a bool in one and an int in the other, so the calls cannot be merged into
    // one.
    if (decimals < 0)
        QCOMPARE(GetSQLFloat(text, isNull), expected);
    else
        QCOMPARE(GetSQLFloat(text, decimals, isNull), expected);
}

// Takes the same kind of input under a locale where comma groups and point is decimal. Only the
// ambiguous texts change meaning: "1.234" is now 1.234 as a float and no valid integer, while
// "12,5" and "1.234,5" still read as they do in German notation.
void TestSqlText::numbersInEnglishLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("asInt");
    QTest::addColumn<QString>("asFloat");
    QTest::newRow("thousands") << "1,234"
                               << "1234"
                               << "1234";
    QTest::newRow("decimal point") << "1.234"
                                   << "0"
                                   << "1.234";
    QTest::newRow("decimal comma") << "12,5"
                                   << "0"
                                   << "12.5";
    QTest::newRow("grouped") << "1,234.5"
                             << "0"
                             << "1234.5";
    QTest::newRow("german grouped") << "1.234,5"
                                    << "0"
                                    << "1234.5";
}

void TestSqlText::numbersInEnglishLocale()
{
    QFETCH(QString, text);
    QFETCH(QString, asInt);
    QFETCH(QString, asFloat);
    // The locale is shared by the whole process, so the old one is kept for the rows and slots
    // that follow.
    const QLocale previous = xUserLocale();
    xSetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString i = GetSQLInt(text);
    const QString f = GetSQLFloat(text);
    // Restored before the comparisons because QCOMPARE leaves the function on failure. Placed
    // after them, a failing row would leave the English locale set for later tests.
    xSetUserLocale(previous);
    QCOMPARE(i, asInt);
    QCOMPARE(f, asFloat);
}

// Shows that digits are cut and not rounded: 12.999 with 2 decimals gives 12.99, where rounding
// would give 13.00. As in the text form, -1 stands for the overload without decimals.
void TestSqlText::sqlFloatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cut 2") << 12.999 << 2 << "12.99";
    QTest::newRow("integer 0") << 12.0 << 0 << "12";
    // A fraction that is cut away completely still leaves ".0", while 12.0 in the row above comes
    // out as 12.
    QTest::newRow("half 0") << 12.5 << 0 << "12.0";
    QTest::newRow("negative") << -1.005 << 2 << "-1.00";
    // The sum is stored as 0.30000000000000004, so the output must have fewer digits than a double
    // can hold.
    QTest::newRow("plain") << 0.1 + 0.2 << -1 << "0.3";
    // Long and very small numbers have to appear in full digits. A general number format could
    // switch to an exponent such as 1.2e+13 and lose digits.
    QTest::newRow("inventory number") << 12345678901234.0 << -1 << "12345678901234";
    QTest::newRow("small") << 0.0001 << -1 << "0.0001";
    QTest::newRow("negative plain") << -2.5 << -1 << "-2.5";
}

void TestSqlText::sqlFloatNumber()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(decimals < 0 ? GetSQLFloat(value) : GetSQLFloat(value, decimals), expected);
}

// The input is a German date text, and each dialect gets its own literal form. Empty text does not
// give NULL in this overload: it becomes 01.01.1900, or an empty literal under MySQL.
void TestSqlText::sqlDateText_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("mssql") << int(DB_MSSQL) << "31.12.2024"
                           << "'31.12.2024'";
    QTest::newRow("mssql empty") << int(DB_MSSQL) << ""
                                 << "'01.01.1900'";
    QTest::newRow("mysql") << int(DB_MYSQL) << "31.12.2024"
                           << "'2024/12/31'";
    QTest::newRow("mysql empty") << int(DB_MYSQL) << ""
                                 << "''";
    QTest::newRow("oracle") << int(DB_ORACLE) << "31.12.2024"
                            << "TO_DATE('31.12.2024','DD.MM.YYYY')";
    // This literal has a blank after the comma and the one for a filled date has none. The
    // comparison is exact, so the difference has to be kept.
    QTest::newRow("oracle empty") << int(DB_ORACLE) << ""
                                  << "TO_DATE('01.01.1900', 'DD.MM.YYYY')";
    QTest::newRow("sqlite") << int(DB_SQLITE) << "31.12.2024"
                            << "'2024-12-31'";
    QTest::newRow("sqlite empty") << int(DB_SQLITE) << ""
                                  << "'1900-01-01'";
    // Text that is no date is still quoted under SQL Server, with its apostrophes doubled, so it
    // cannot end the literal.
    QTest::newRow("mssql quote") << int(DB_MSSQL) << "1' OR '1'='1"
                                 << "'1'' OR ''1''=''1'";
}

void TestSqlText::sqlDateText()
{
    QFETCH(int, dialect);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ScopedSqlDialect d(dialect);
    QCOMPARE(GetSQLDate(text), expected);
}

// Unlike the text form, this overload turns a missing date into NULL, or into an unquoted 0 under
// MySQL.
void TestSqlText::sqlDateValue_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    const QDate day(2024, 12, 31);
    // This day stands for "no date": the rows expect the same result for it as for a missing
    // value.
    const QDate zero(1899, 12, 30);
    QTest::newRow("mssql") << int(DB_MSSQL) << day << "'31.12.2024'";
    QTest::newRow("mssql zero") << int(DB_MSSQL) << zero << "NULL";
    QTest::newRow("mysql") << int(DB_MYSQL) << day << "'2024/12/31'";
    QTest::newRow("mysql zero") << int(DB_MYSQL) << zero << "0";
    QTest::newRow("mysql invalid") << int(DB_MYSQL) << QDate() << "0";
    QTest::newRow("oracle") << int(DB_ORACLE) << day << "TO_DATE('31.12.2024','DD.MM.YYYY')";
    QTest::newRow("oracle zero") << int(DB_ORACLE) << zero << "NULL";
    QTest::newRow("sqlite") << int(DB_SQLITE) << day << "'2024-12-31'";
    QTest::newRow("sqlite zero") << int(DB_SQLITE) << QDate() << "NULL";
}

void TestSqlText::sqlDateValue()
{
    QFETCH(int, dialect);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    ScopedSqlDialect d(dialect);
    QCOMPARE(GetSQLDate(date), expected);
}

// The expected kind depends on the driver together with its type number, length and declared type.
// Type number 3 is an Integer for QMYSQL but a BCD for QODBC, so a number means nothing without
// its driver.
void TestSqlText::classifier_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("metaType");
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("kind");

    // Keeps the rows short and turns the FieldKind into an int, which is the type of the last
    // column.
    auto row = [](const char* name, const char* driver, int meta, int typeId, int length, const char* decl,
                  FieldKind kind) {
        QTest::newRow(name) << QString(driver) << meta << typeId << length << QString(decl) << int(kind);
    };
    // SQLite rows carry no type number or length (-1), so the declared type decides. VARCHAR(15)
    // and TEXT arrive with the same meta type but become String and Memo.
    row("sqlite varchar", "QSQLITE", QMetaType::QString, -1, -1, "VARCHAR(15)", FieldKind::String);
    row("sqlite text", "QSQLITE", QMetaType::QString, -1, -1, "TEXT", FieldKind::Memo);
    row("sqlite integer", "QSQLITE", QMetaType::LongLong, -1, -1, "INTEGER", FieldKind::Integer);
    row("sqlite smallint", "QSQLITE", QMetaType::LongLong, -1, -1, "SMALLINT", FieldKind::Smallint);
    row("sqlite decimal", "QSQLITE", QMetaType::Double, -1, -1, "DECIMAL(19,4)", FieldKind::BCD);
    row("sqlite datetime", "QSQLITE", QMetaType::QString, -1, -1, "DATETIME", FieldKind::DateTime);
    row("sqlite date", "QSQLITE", QMetaType::QString, -1, -1, "DATE", FieldKind::Date);
    // An expression has no declared type, so the meta type is all that is left: LongLong gives
    // LargeInt, while the same meta type declared as INTEGER gives Integer.
    row("sqlite expression", "QSQLITE", QMetaType::LongLong, -1, -1, "", FieldKind::LargeInt);
    row("mysql varchar", "QMYSQL", QMetaType::QString, 253, 60, "", FieldKind::String);
    row("mysql longtext", "QMYSQL", QMetaType::QString, 252, -1, "", FieldKind::Memo);
    // Shares type number 252 with the longtext row. Only the meta type separates them: a QString
    // is a Memo, a QByteArray a Blob.
    row("mysql blob", "QMYSQL", QMetaType::QByteArray, 252, -1, "", FieldKind::Blob);
    // The value arrives as text, but the type number must win over the meta type, or decimals
    // would be classified as strings.
    row("mysql decimal as text", "QMYSQL", QMetaType::QString, 246, 21, "", FieldKind::BCD);
    row("mysql int", "QMYSQL", QMetaType::Int, 3, 11, "", FieldKind::Integer);
    row("mysql smallint", "QMYSQL", QMetaType::Int, 2, 6, "", FieldKind::Smallint);
    row("mysql datetime", "QMYSQL", QMetaType::QDateTime, 12, 19, "", FieldKind::DateTime);
    row("mysql date", "QMYSQL", QMetaType::QDate, 10, 10, "", FieldKind::Date);
    row("odbc wvarchar", "QODBC", QMetaType::QString, -9, 15, "", FieldKind::String);
    row("odbc ntext", "QODBC", QMetaType::QString, -10, 1073741823, "", FieldKind::Memo);
    // Length 0 marks a column without a fixed limit, so it becomes a Memo and not a String.
    row("odbc varchar max", "QODBC", QMetaType::QString, 12, 0, "", FieldKind::Memo);
    row("odbc decimal as text", "QODBC", QMetaType::QString, 3, 19, "", FieldKind::BCD);
    row("odbc integer", "QODBC", QMetaType::Int, 4, 10, "", FieldKind::Integer);
    row("odbc timestamp", "QODBC", QMetaType::QDateTime, 93, 23, "", FieldKind::DateTime);
    row("odbc bit", "QODBC", QMetaType::Bool, -7, 1, "", FieldKind::Boolean);
}

void TestSqlText::classifier()
{
    QFETCH(QString, driver);
    QFETCH(int, metaType);
    QFETCH(int, typeId);
    QFETCH(int, length);
    QFETCH(QString, declared);
    QFETCH(int, kind);
    FieldTypeInfo info;
    info.driverName = driver;
    info.metaTypeId = metaType;
    info.typeId = typeId;
    info.length = length;
    info.declaredType = declared;
    // Compared as int because the table holds the kind as a number; a failure therefore prints two
    // numbers, not the names of the kinds.
    QCOMPARE(int(classifyField(info)), kind);
}

// The class has Q_OBJECT in a .cpp file, so the moc output is included below it. Without that
// include the slots would not be found and the program would not link.
QNADMIN_TEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
