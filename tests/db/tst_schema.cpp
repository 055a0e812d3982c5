// Schema and demo data on every backend the tests have (SQLite, and MariaDB with the fixture).
#include "db/DemoData.h"
#include "db/SchemaDdl.h"
#include "lib/suite/xDecode.h"
#include "tests/db/ExpectedTables.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QDate>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// The data functions that cross their own case list with the backends loop over this list; the
// other tests get their rows from addBackendColumn.
QStringList backends()
{
    return testsupport::testBackends();
}

// Runs one statement with bound values; returns the error text (empty on success).
QString exec(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    // An empty result has to mean success and nothing else, because tests that expect a refusal
    // check only that the text is not empty. The suffix on a prepare error keeps that text
    // non-empty even if the driver gives none.
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return q.lastError().text() + QStringLiteral(" (prepare)");
    // Values go to the question marks by position, so a caller's list must follow the column order
    // of its statement.
    for (const QVariant& v : values)
        q.addBindValue(v);
    // Some failures may come without a driver text; the fallback word keeps them from looking like
    // success.
    if (!q.exec())
        return q.lastError().text().isEmpty() ? QStringLiteral("failed") : q.lastError().text();
    return {};
}

// Gives the first column of the first row. A failed query and an empty result both give an invalid
// QVariant, which toInt() turns into 0 and toString() into an empty text, so the warning in the
// log is what tells them from a real zero.
QVariant scalar(QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db);
    bool ok = true;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok || !q.next()) {
        qWarning() << "query failed:" << sql << q.lastError().text();
        return {};
    }
    return q.value(0);
}

} // namespace

// Tests on a scratch database leave their rows behind for the next test, so each one needs key
// values that no other scratch test stores, or its counts go wrong. Tests that expect exact IDs or
// whole-table counts, or that load the demo data, take a fresh database instead.
class SchemaTest : public QObject
{
    Q_OBJECT

private:
    // One database per backend shared by the tests that only add rows of their own.
    QSqlDatabase scratch(const QString& backend);
    // A new database of its own, open under a new connection name.
    QSqlDatabase fresh(const QString& backend, TestDatabase* info = nullptr);
    // Backend name to connection name. A backend is entered only after its database was created,
    // so after a failed creation the next test tries again.
    QHash<QString, QString> m_scratchConnections;
    // Names of scratch and fresh connections alike, for cleanupTestCase to close. The list only
    // grows during the run, and fresh() relies on that for its numbering.
    QStringList m_connections;

private Q_SLOTS:
    void cleanupTestCase();

    void everyTableHasItsColumns_data() { testsupport::addBackendColumn(); }
    void everyTableHasItsColumns();
    void textWidthsAreEnforced_data();
    void textWidthsAreEnforced();
    void keyColumnsCompareWithoutCase_data();
    void keyColumnsCompareWithoutCase();
    void accessCodesMayRepeat_data() { testsupport::addBackendColumn(); }
    void accessCodesMayRepeat();
    void identityIsGeneratedAndNeverReused_data() { testsupport::addBackendColumn(); }
    void identityIsGeneratedAndNeverReused();
    void upperHandlesUmlauts_data() { testsupport::addBackendColumn(); }
    void upperHandlesUmlauts();
    void demoDataLoads_data() { testsupport::addBackendColumn(); }
    void demoDataLoads();
    void failedDemoLoadLeavesNothingBehind_data() { testsupport::addBackendColumn(); }
    void failedDemoLoadLeavesNothingBehind();
};

// The first call for a backend creates and opens its database; later calls find the connection by
// name and get the same data.
QSqlDatabase SchemaTest::scratch(const QString& backend)
{
    if (!m_scratchConnections.contains(backend)) {
        const TestDatabase db = testsupport::createTestDatabase(backend);
        // An empty database name means there is none to open. The default QSqlDatabase returned
        // here is not open, so the caller stops at its isOpen() check.
        if (db.database.isEmpty())
            return {};
        const QString name = QStringLiteral("scratch-") + backend;
        testsupport::openTestDatabase(db, name);
        m_scratchConnections.insert(backend, name);
        m_connections << name;
    }
    return QSqlDatabase::database(m_scratchConnections.value(backend));
}

QSqlDatabase SchemaTest::fresh(const QString& backend, TestDatabase* info)
{
    // Each call creates another database, even for the same backend.
    const TestDatabase db = testsupport::createTestDatabase(backend);
    // Copied before the check below, so the caller gets the details even when no database was
    // created. The demo data tests pass them on to loadDemoData.
    if (info)
        *info = db;
    if (db.database.isEmpty())
        return {};
    // The number is the count of all names so far, scratch ones included: with one scratch
    // connection open the next names are fresh-1 and fresh-2. A repeated name would make Qt
    // replace the earlier connection.
    const QString name = QStringLiteral("fresh-%1").arg(m_connections.size());
    m_connections << name;
    return testsupport::openTestDatabase(db, name);
}

void SchemaTest::cleanupTestCase()
{
    for (const QString& name : std::as_const(m_connections)) {
        // The false keeps Qt from reopening a closed connection just to close it. The temporary
        // handle is gone at the end of this statement, which matters because removeDatabase warns
        // when a handle to the connection still exists.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

void SchemaTest::everyTableHasItsColumns()
{
    QFETCH(QString, backend);
    QSqlDatabase db = scratch(backend);
    QVERIFY(db.isOpen());

    QStringList tables;
    // Backends differ in the letter case of the table names they report, so both sides are
    // compared in upper case.
    for (const QString& t : db.tables())
        tables << t.toUpper();
    for (const ExpectedTable& expected : expectedTables()) {
        QVERIFY2(tables.contains(expected.name.toUpper()), qPrintable("missing table " + expected.name));
        // The MySQL driver is asked with the lower-case name, since table names there can be
        // case-sensitive; SQLite finds a table in either spelling.
        const QSqlRecord record =
            db.record(db.driver()->dbmsType() == QSqlDriver::MySqlServer ? expected.name.toLower()
                                                                         : expected.name.toUpper());
        // Only missing columns fail the test. Additional columns and a different column order
        // pass.
        for (const QString& column : expected.columns) {
            bool found = false;
            for (int i = 0; i < record.count() && !found; ++i)
                found = record.fieldName(i).compare(column, Qt::CaseInsensitive) == 0;
            QVERIFY2(found, qPrintable(QStringLiteral("%1 lacks column %2").arg(expected.name, column)));
        }
    }
}

void SchemaTest::textWidthsAreEnforced_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("otherColumns");
    QTest::addColumn<QVariantList>("otherValues");

    // One text column with its width in characters. otherColumns and otherValues run in parallel
    // and fill further columns of the same row, such as the rest of a key.
    struct Case
    {
        const char* table;
        const char* column;
        int width;
        QStringList otherColumns;
        QVariantList otherValues;
    };
    // The fixed values keep the accepted rows apart in the shared database. JYVPARAM gets four
    // different pairs of PARAMNAME and PARAMVARIANTE: the umlaut text with W, then WIDTH with the
    // umlaut text, with T1 and with B. Reusing a pair would make an insert fail for its key and
    // not for its width.
    const Case cases[] = {
        {"JYVPARAM", "PARAMNAME", 15, {"PARAMVARIANTE"}, {"W"}},
        {"JYVPARAM", "PARAMVARIANTE", 15, {"PARAMNAME"}, {"WIDTH"}},
        {"JYVPARAM", "PARAMTEXT1", 100, {"PARAMNAME", "PARAMVARIANTE"}, {"WIDTH", "T1"}},
        {"JYVPARAM", "BESCHREIBUNG", 200, {"PARAMNAME", "PARAMVARIANTE"}, {"WIDTH", "B"}},
        {"JYVUSER", "KURZNAME", 10, {}, {}},
        {"JYVUSER", "PASSWORT", 10, {"KURZNAME"}, {"PWTEST"}},
        {"JYVUSE2", "USERNAME", 10, {"KEYCODE"}, {"menX"}},
        {"JYVUSE3", "KEYCODE", 60, {}, {}},
        {"vdiv", "STRING_KENNZ_005_01", 5, {}, {}},
        {"vdiv", "STRING_KENNZ_160_01", 160, {}, {}},
        {"LOGINS", "ZEIT", 10, {}, {}},
        {"FILIALEN", "FILIALE", 5, {}, {}},
        {"FormText", "SPRACHE", 1, {}, {}},
    };
    for (const QString& backend : backends()) {
        for (const Case& c : cases) {
            // The row name joins backend, table and column, so a failure names the column
            // directly.
            QTest::addRow("%s %s.%s", qPrintable(backend), c.table, c.column)
                << backend << QString::fromLatin1(c.table) << QString::fromLatin1(c.column) << c.width
                << c.otherColumns << c.otherValues;
        }
    }
}

void SchemaTest::textWidthsAreEnforced()
{
    QFETCH(QString, backend);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, width);
    QFETCH(QStringList, otherColumns);
    QFETCH(QVariantList, otherValues);
    QSqlDatabase db = scratch(backend);
    QVERIFY(db.isOpen());

    // The tested column comes first, and both value lists below put the tested text first to
    // match.
    const QString sql = qndb::insertStatement(table, QStringList{column} + otherColumns);

    // One character too many is refused; the full width is accepted, counted in characters.
    const QString tooLong = QString(width + 1, QLatin1Char('x'));
    // For width 15 this tries 16 letters. It runs before the valid insert, so with the same
    // otherValues no stored row can be the cause of the refusal.
    QVERIFY2(!exec(db, sql, QVariantList{tooLong} + otherValues).isEmpty(), "over-long text was stored");
    // An ä takes two bytes in UTF-8, so 15 of them are 30 bytes. A limit counted in bytes would
    // refuse this text, although it has just the allowed number of characters.
    const QString fits = QString(width, QChar(0x00E4)); // ä
    const QString error = exec(db, sql, QVariantList{fits} + otherValues);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Searching for the full text shows that it was stored whole; a silently shortened value would
    // not be found.
    QCOMPARE(
        scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {fits}).toInt(),
        1);
}

void SchemaTest::keyColumnsCompareWithoutCase_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QVariantList>("searched");
    QTest::addColumn<bool>("unique");

    // columns, stored and searched run in parallel. With unique false the test leaves out the
    // second insert and says nothing about whether repeats are allowed.
    struct Case
    {
        const char* name;
        const char* table;
        QStringList columns;
        QVariantList stored;
        QVariantList searched;
        bool unique;
    };
    // stored and searched differ in letter case only. Each stored key must be new to the scratch
    // database, because the search has to find exactly one row.
    const Case cases[] = {
        {"user short name", "JYVUSER", {"KURZNAME"}, {"admin"}, {"ADMIN"}, true},
        {"parameter key", "JYVPARAM", {"PARAMNAME", "PARAMVARIANTE"}, {"Mwst", "std"}, {"MWST", "STD"}, true},
        {"object key", "JYVUSE3", {"KEYCODE"}, {"menAuftrag"}, {"MENAUFTRAG"}, true},
        {"access code user",
         "JYVUSE2",
         {"USERNAME", "KEYCODE"},
         {"mayer", "menFakt"},
         {"MAYER", "MENFAKT"},
         false},
        {"application",
         "jyvuse3_a",
         {"ANWENDUNG", "KEYCODE"},
         {"Termin-Manager", "termin_x"},
         {"TERMIN-MANAGER", "TERMIN_X"},
         false},
        {"staff code", "PERS", {"KURZZEICHEN"}, {"hm"}, {"HM"}, false},
        {"branch", "FILIALEN", {"FILIALE"}, {"nord"}, {"NORD"}, false},
        {"login journal user", "LOGINS", {"USERKURZNAME"}, {"mueller"}, {"MUELLER"}, false},
    };
    for (const QString& backend : backends()) {
        for (const Case& c : cases) {
            QTest::addRow("%s %s", qPrintable(backend), c.name)
                << backend << QString::fromLatin1(c.table) << c.columns << c.stored << c.searched << c.unique;
        }
    }
}

void SchemaTest::keyColumnsCompareWithoutCase()
{
    QFETCH(QString, backend);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, stored);
    QFETCH(QVariantList, searched);
    QFETCH(bool, unique);
    QSqlDatabase db = scratch(backend);
    QVERIFY(db.isOpen());

    const QString insert = qndb::insertStatement(table, columns);
    const QString error = exec(db, insert, stored);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList conditions;
    // For the parameter key this builds PARAMNAME = ? AND PARAMVARIANTE = ?. There is no UPPER
    // around the columns, so the match rests on how the columns themselves compare.
    for (const QString& c : columns)
        conditions << c + QStringLiteral(" = ?");
    const QString count =
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, conditions.join(" AND "));
    QCOMPARE(scalar(db, count, searched).toInt(), 1);
    // The upper-case key, such as MWST with STD after Mwst with std, must run into the unique key
    // of the table.
    if (unique)
        QVERIFY2(!exec(db, insert, searched).isEmpty(), "the same key in other letter case was stored twice");
}

// Both inserts are equal in all four columns, so a unique key over any of them would make the
// second one fail.
void SchemaTest::accessCodesMayRepeat()
{
    QFETCH(QString, backend);
    QSqlDatabase db = scratch(backend);
    QVERIFY(db.isOpen());
    const QString insert =
        QStringLiteral("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE, CODE2) VALUES (?,?,?,?)");
    QCOMPARE(exec(db, insert, {"DUP", "menDup", 2, 0}), QString());
    QCOMPARE(exec(db, insert, {"DUP", "menDup", 2, 0}), QString());
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME = 'DUP'").toInt(), 2);
}

void SchemaTest::identityIsGeneratedAndNeverReused()
{
    QFETCH(QString, backend);
    // The exact IDs below need an empty vdiv; in the scratch database the width test adds rows to
    // it.
    QSqlDatabase db = fresh(backend);
    QVERIFY(db.isOpen());
    const QString insert = QStringLiteral("INSERT INTO vdiv (IDENTIFIKATION_STRING) VALUES (?)");
    for (const char* kind : {"A", "B", "C"})
        QCOMPARE(exec(db, insert, {kind}), QString());
    QCOMPARE(scalar(db, "SELECT ID FROM vdiv WHERE IDENTIFIKATION_STRING = 'C'").toInt(), 3);
    // Removes the highest ID on purpose. A generator that takes the highest existing ID plus one
    // would give 3 to D again, as SQLite does for a plain integer key without AUTOINCREMENT; a
    // kept counter gives 4.
    QCOMPARE(exec(db, "DELETE FROM vdiv WHERE ID = 3"), QString());
    QCOMPARE(exec(db, insert, {"D"}), QString());
    QCOMPARE(scalar(db, "SELECT ID FROM vdiv WHERE IDENTIFIKATION_STRING = 'D'").toInt(), 4);
}

void SchemaTest::upperHandlesUmlauts()
{
    QFETCH(QString, backend);
    QSqlDatabase db = scratch(backend);
    QVERIFY(db.isOpen());
    // SQLite's built-in UPPER changes ASCII letters only, so on that backend this passes only with
    // a replacement function on the connection.
    QCOMPARE(scalar(db, QString::fromUtf8("SELECT UPPER('äöü mayer é')")).toString(),
             QString::fromUtf8("ÄÖÜ MAYER É"));
    QCOMPARE(exec(db, "INSERT INTO PERS (PERSNR, KURZZEICHEN, NACHNAME) VALUES (?,?,?)",
                  {901, "UPPER", QString::fromUtf8("Müller-Lüdenscheidt")}),
             QString());
    // The same conversion on a stored column, in the form a name search uses: the column is
    // converted and the search text is already in upper case.
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM PERS WHERE UPPER(NACHNAME) = ?",
                    {QString::fromUtf8("MÜLLER-LÜDENSCHEIDT")})
                 .toInt(),
             1);
}

void SchemaTest::demoDataLoads()
{
    QFETCH(QString, backend);
    TestDatabase info;
    QSqlDatabase db = fresh(backend, &info);
    QVERIFY(db.isOpen());
    QString error;
    QVERIFY2(testsupport::loadDemoData(info, &error), qPrintable(error));

    for (const char* table :
         {"FILIALEN",        "JYVUSER",       "PERS",      "JYVPARAM",  "JYVPARAMTEXT", "JYVUSE2",
          "JYVUSE3",         "vdiv",          "LOGINS",    "KENNZ9",    "ARTGRUPP",     "AGRUPPEN",
          "AGRUPP2",         "JYVUSERGRUPPE", "jyvuse3_a", "jyvuse2_a", "Promotips",    "jyvuserfiliale",
          "JyvantoCopyScan", "SMTP_PROTOCOL", "WS_LOG"}) {
        // A missing table fails here too, since scalar then gives an invalid value that reads as
        // 0.
        QVERIFY2(scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt() > 0,
                 qPrintable(QStringLiteral("no demo rows in %1").arg(table)));
    }
    // The users the demo and the tests rely on, with staff rows and company numbers of block 10.
    for (const char* user : {"ADMIN", "MAYER", "MUELLER"}) {
        QCOMPARE(scalar(db, "SELECT AUSGESCHKENNZ FROM JYVUSER WHERE KURZNAME = ?", {user}).toInt(), 0);
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM PERS WHERE KURZZEICHEN = ?", {user}).toInt(), 1);
    }
    // Exactly one user carries both the flag and the date.
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM JYVUSER WHERE AUSGESCHKENNZ = 1 AND AUSGESCHDATUM IS NOT NULL")
                 .toInt(),
             1);
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM JYVUSER WHERE FirmenID < 10 OR FirmenID > 19").toInt(), 0);
    QCOMPARE(scalar(db, "SELECT NACHNAME FROM JYVUSER WHERE KURZNAME = 'MUELLER'").toString(),
             QString::fromUtf8("Müller"));
    // ADMIN's password is stored scrambled (its bytes above 127 survive the database);
    // MUELLER has none.
    const QString adminPasswort =
        scalar(db, "SELECT PASSWORT FROM JYVUSER WHERE KURZNAME = 'ADMIN'").toString();
    // The expected text is scrambled anew from the constant, so a byte changed by the database's
    // character set would show as a difference.
    QCOMPARE(adminPasswort, *PassVerschl(QString::fromLatin1(qndb::kDemoAdminPassword)));
    // Unscrambling gives the password in upper case, whatever the case of the constant.
    QCOMPARE(PassEntschl(adminPasswort), QString::fromLatin1(qndb::kDemoAdminPassword).toUpper());
    QVERIFY(adminPasswort != QString::fromLatin1(qndb::kDemoAdminPassword).toUpper());
    QVERIFY(scalar(db, "SELECT PASSWORT FROM JYVUSER WHERE KURZNAME = 'MUELLER'").toString().isEmpty());
    // Counts branch assignments whose user does not exist. The next check does the same for access
    // codes whose KEYCODE has no object in JYVUSE3.
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM jyvuserfiliale f WHERE NOT EXISTS "
                        "(SELECT 1 FROM JYVUSER u WHERE u.ID = f.JYVUSER_ID)")
                 .toInt(),
             0);
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM JYVUSE2 c WHERE NOT EXISTS "
                        "(SELECT 1 FROM JYVUSE3 o WHERE o.KEYCODE = c.KEYCODE)")
                 .toInt(),
             0);

    // Parameters as the program reads them at start.
    QCOMPARE(scalar(db, "SELECT PARAMINT1 FROM JYVPARAM WHERE PARAMNAME = 'MWST' AND PARAMVARIANTE = 'STD'")
                 .toInt(),
             1);
    QCOMPARE(
        scalar(db, "SELECT PARAMINT1 FROM JYVPARAM WHERE PARAMNAME = 'MWST' AND PARAMVARIANTE = 'STDBEST2'")
            .toInt(),
        2);
    QCOMPARE(
        scalar(db, "SELECT BESCHREIBUNG FROM JYVPARAM WHERE PARAMNAME = 'WAEHRUNG' AND PARAMVARIANTE = 'STD'")
            .toString(),
        QString::fromUtf8("Standard-WÃ¤hrung"));
    QCOMPARE(
        scalar(db, "SELECT PARAMFLOAT1 FROM JYVPARAM WHERE PARAMNAME = 'WAEHRUNG' AND PARAMVARIANTE = 'STD'")
            .toDouble(),
        1.0);
    QVERIFY(
        !scalar(db,
                "SELECT PARAMTEXT1 FROM JYVPARAM WHERE PARAMNAME = 'Dokumente' AND PARAMVARIANTE = 'Pfad'")
             .toString()
             .isEmpty());

    // Journal rows: running numbers 1..n of the parameter-change kind, dates readable as dates.
    const int journalRows =
        scalar(db, "SELECT COUNT(*) FROM vdiv WHERE IDENTIFIKATION_STRING = 'AENDERUNG_PARAMETER' "
                   "AND IDENTIFIKATION_KENNZ_02 = 2843 AND IDENTIFIKATION_KENNZ_03 = 741")
            .toInt();
    QVERIFY(journalRows >= 3);
    // With n rows the highest number must be n, so 3 rows end at 3. The maximum covers the whole
    // IDENTIFIKATION_STRING while the count also filters on two numbers, so a demo row outside
    // that filter must not carry a higher number.
    QCOMPARE(scalar(db, "SELECT MAX(IDENTIFIKATION_KENNZ_01) FROM vdiv WHERE IDENTIFIKATION_STRING = "
                        "'AENDERUNG_PARAMETER'")
                 .toInt(),
             journalRows);
    // toDate() works whether the driver returns a date or an ISO text.
    QCOMPARE(scalar(db, "SELECT DATETIME_01 FROM vdiv WHERE IDENTIFIKATION_KENNZ_01 = 1").toDate(),
             QDate(2026, 3, 2));

    // The journals filtered from today on (login differences, running programs) show rows.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Both tables need rows dated on the day of the test or later, which rows with fixed dates
    // would stop meeting as time passes.
    QVERIFY(scalar(db, "SELECT COUNT(*) FROM LOGINS WHERE DATUM >= ?", {today}).toInt() > 0);
    QVERIFY(scalar(db, "SELECT COUNT(*) FROM KENNZ9 WHERE ERFDATUM >= ?", {today}).toInt() > 0);

    // Object kinds told by their keys.
    QVERIFY(scalar(db, "SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE LIKE 'men%'").toInt() > 0);
    QVERIFY(scalar(db, "SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE LIKE 'fld%'").toInt() > 0);
    QVERIFY(scalar(db, "SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE LIKE '0%'").toInt() > 0);
    QVERIFY(scalar(db, "SELECT COUNT(*) FROM jyvuse3_a WHERE ANWENDUNG = 'Termin-Manager'").toInt() > 0);
}

void SchemaTest::failedDemoLoadLeavesNothingBehind()
{
    QFETCH(QString, backend);
    TestDatabase info;
    QSqlDatabase db = fresh(backend, &info);
    QVERIFY(db.isOpen());
    QString error;
    QVERIFY2(testsupport::loadDemoData(info, &error), qPrintable(error));
    const int branches = scalar(db, "SELECT COUNT(*) FROM FILIALEN").toInt();

    // A second load collides with the keys of the first: reported, and rolled back as a whole.
    QVERIFY(!testsupport::loadDemoData(info, &error));
    QVERIFY(!error.isEmpty());
    // Branches that the second load had inserted before it failed would raise this count if they
    // were kept.
    QCOMPARE(scalar(db, "SELECT COUNT(*) FROM FILIALEN").toInt(), branches);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QNADMIN_TEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
