// The Unicode-aware UPPER registered on SQLite connections.
#include "lib/db/SqliteFunctions.h"
#include "tests/support/TestMain.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// The tests share one in-memory database on the connection named upper, which exists from
// initTestCase to cleanupTestCase.
class SqliteUpperTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void upper_data();
    void upper();
    void nullStaysNull();
    void findsByUpperCasedName();
    void refusesConnectionsItCannotServe();

private:
    // Looks the connection up on each call. A handle kept as a member would still be in use when
    // cleanupTestCase removes the connection.
    QSqlDatabase db() const { return QSqlDatabase::database(QStringLiteral("upper")); }
};

void SqliteUpperTest::initTestCase()
{
    QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("upper"));
    con.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(con.open());
    // Has to follow open(): a closed connection is refused, as the last test shows.
    QVERIFY(registerSqliteUnicodeUpper(con));
}

void SqliteUpperTest::cleanupTestCase()
{
    QSqlDatabase::database(QStringLiteral("upper"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("upper"));
}

void SqliteUpperTest::upper_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "mayer"
                           << "MAYER";
    // These characters are the direct neighbours of a to z and A to Z in ASCII, so a range that is
    // one too wide would change them.
    QTest::newRow("ascii edges") << "`az{ AZ@[ 09_"
                                 << "`AZ{ AZ@[ 09_";
    QTest::newRow("umlauts") << QString::fromUtf8("äöü") << QString::fromUtf8("ÄÖÜ");
    QTest::newRow("mixed") << QString::fromUtf8("Müller-Lüdenscheidt")
                           << QString::fromUtf8("MÜLLER-LÜDENSCHEIDT");
    // Full Unicode upper-casing turns ß into SS and would give the seven letters STRASSE; here the
    // text keeps its six.
    QTest::newRow("sharp s stays one character")
        << QString::fromUtf8("straße") << QString::fromUtf8("STRAßE");
    QTest::newRow("accents") << QString::fromUtf8("éèç") << QString::fromUtf8("ÉÈÇ");
    // The emoji is a surrogate pair in UTF-16, and both halves must come through intact.
    QTest::newRow("outside the BMP unchanged") << QString::fromUtf8("a😀b") << QString::fromUtf8("A😀B");
    QTest::newRow("empty") << ""
                           << "";
}

void SqliteUpperTest::upper()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QSqlQuery q(db());
    QVERIFY(q.prepare(QStringLiteral("SELECT UPPER(?)")));
    q.addBindValue(input);
    QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toString(), expected);
}

void SqliteUpperTest::nullStaysNull()
{
    QSqlQuery q(db());
    // NULL must stay NULL and not become an empty text, while a number is converted to text.
    QVERIFY(q.exec(QStringLiteral("SELECT UPPER(NULL), UPPER(12)")) && q.next());
    QVERIFY(q.value(0).isNull());
    QCOMPARE(q.value(1).toString(), QStringLiteral("12"));
}

void SqliteUpperTest::findsByUpperCasedName()
{
    QSqlQuery q(db());
    QVERIFY(q.exec(QStringLiteral("CREATE TABLE PERS (NACHNAME TEXT)")));
    QVERIFY(q.exec(QString::fromUtf8("INSERT INTO PERS VALUES ('Jürgen Müller')")));
    QVERIFY(q.exec(QString::fromUtf8("SELECT COUNT(*) FROM PERS WHERE UPPER(NACHNAME) = 'JÜRGEN MÜLLER'")) &&
            q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void SqliteUpperTest::refusesConnectionsItCannotServe()
{
    // A default QSqlDatabase has no driver behind it.
    QVERIFY(!registerSqliteUnicodeUpper(QSqlDatabase()));
    {
        // The block ends the handle's life before removeDatabase below, which needs the connection
        // to be unused.
        QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
        QVERIFY(!registerSqliteUnicodeUpper(closed));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("closed"));
}

QNADMIN_TEST_GUILESS_MAIN(SqliteUpperTest)
#include "tst_sqliteupper.moc"
