// Data module, connection and query execution against SQLite and MariaDB.
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/DbSavepoint.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/StatementWait.h"
#include "lib/db/XClientDataSet.h"
#include "lib/db/xAdoBib.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xAdoConnection.h"
#include "lib/suite/xBibFields.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::TestDatabase;

// Exercises the database layer from connection texts up to savepoints, first without a reachable
// server, then against real databases. Slots ending in _data fill a table of rows, and the slot of
// the same name runs once per row. Tests that need a live database get a "backend" column, build a
// fresh database and data module through connected(), and then drive that module's queries. The
// helpers insertParam() and countRows() prepare and check rows of one parameter table. The SQL
// dialect is a program-wide value that connecting changes, so several text-only tests put it under
// a scoped guard.
class TestDbLayer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the _data slot before its partner and matches the two by name, so renaming one
    // without the other leaves the test without its rows.
    void connectionStrings_data();
    void connectionStrings();
    void odbcDriverFromIni_data();
    void odbcDriverFromIni();
    void emptyAndUnknownServerType_data();
    void emptyAndUnknownServerType();
    void sqliteMissingFile();
    void clientDataSet();
    void setAllQueriesConnection();
    void workQueriesNameTablesByDialect_data();
    void workQueriesNameTablesByDialect();

    // The added "backend" column is what connected() fetches. A test that calls connected()
    // therefore needs a _data slot like this one, or the QFETCH inside finds no column to read.
    void connect_data() { testsupport::addBackendColumn(); }
    void connect();
    void openForms_data() { testsupport::addBackendColumn(); }
    void openForms();
    void dropDataGuard_data() { testsupport::addBackendColumn(); }
    void dropDataGuard();
    void execForms_data() { testsupport::addBackendColumn(); }
    void execForms();
    void intFieldFromSelect_data() { testsupport::addBackendColumn(); }
    void intFieldFromSelect();
    void statementsMarkTheirWait_data() { testsupport::addBackendColumn(); }
    void statementsMarkTheirWait();
    void editableQuery_data() { testsupport::addBackendColumn(); }
    void editableQuery();
    void editOfVanishedRowFails_data() { testsupport::addBackendColumn(); }
    void editOfVanishedRowFails();
    void readOnlyQueryRefusesEdit_data() { testsupport::addBackendColumn(); }
    void readOnlyQueryRefusesEdit();
    void fieldKindsAndValues_data() { testsupport::addBackendColumn(); }
    void fieldKindsAndValues();
    void use3Lookup_data() { testsupport::addBackendColumn(); }
    void use3Lookup();
    void transactionGuard_data() { testsupport::addBackendColumn(); }
    void transactionGuard();
    void savepointTexts_data();
    void savepointTexts();
    void savepointGuard_data() { testsupport::addBackendColumn(); }
    void savepointGuard();
    // This test and the next have no backend rows: they concern only the MySQL path of
    // xMakeADOConnection and choose their server themselves.
    void mysqlFallbackWritesIni();
    void mysqlBothVariantsFail();

private:
    // Fresh database of the row's backend and a data module connected to it.
    std::unique_ptr<TDM> connected(TestDatabase* dbOut = nullptr);
    // One directory serves the whole run and is removed with the test object. Files therefore
    // outlive a single test or row, which is why the tests use different file names and one of
    // them deletes its ini file before starting.
    QTemporaryDir m_dir;
};

// Returns null when no connection could be made, and fills dbOut only on success, so a caller may
// read the database details only after checking the pointer. The backend name comes from the
// current data row, not from a parameter.
std::unique_ptr<TDM> TestDbLayer::connected(TestDatabase* dbOut)
{
    QFETCH(QString, backend);
    auto made = testsupport::connectDataModule(backend, m_dir.filePath("QUORAN.ini"));
    if (made.dm && dbOut)
        *dbOut = made.database;
    // The pointer is a member of the local result, not a local variable itself, so it would not be
    // moved implicitly. Without std::move the return would try to copy a unique_ptr and fail to
    // compile.
    return std::move(made.dm);
}

// A macro rather than a function because QVERIFY2 leaves the function it stands in: on a failed
// connection the test itself must stop before it uses a null module. It declares the variable dm
// in the caller's scope, and the optional argument is passed on to connected().
#define CONNECT_OR_FAIL(dm, ...)                                                                             \
    auto dm = connected(__VA_ARGS__);                                                                        \
    QVERIFY2(dm, "no connection");

namespace {

// Uses the line form of ExecQryAdo, which throws DbError on a refused statement, so a failed
// preparation ends the test rather than leaving a row silently absent. It runs on the query passed
// in and replaces that query's statement, so pass one whose open result is no longer needed.
void insertParam(AdoQuery* q, const QString& name, const QString& variant, const QString& text, int int1)
{
    ExecQryAdo(q, {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1)",
                   "VALUES (" + GetSQLString(name) + "," + GetSQLString(variant) + "," +
                       GetSQLString(text, true) + "," + GetSQLInt(int1) + ")"});
}

// The condition goes in as raw SQL. The count runs on q itself, so tests pass a query other than
// the one whose state they are still checking.
int countRows(AdoQuery* q, const QString& where)
{
    return testsupport::countRows(q, "~JYVPARAM", where);
}

} // namespace

// ------------------------------------------------------------ text only

void TestDbLayer::connectionStrings_data()
{
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<bool>("sqlUser");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("oracleDriver");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // Only the start of the expected message. The driver's own reason follows it and differs
    // between systems, so connectionStrings() compares with startsWith.
    const QString login =
        "Anmeldung an Server nicht erfolgreich! Entweder ist der Server nicht erreichbar oder "
        "die Einstellungen sind falsch.";
    QTest::newRow("mssql sql login") << "MSSQL" << true << "QNDB"
                                     << "127.0.0.1,1" << 0 << 0
                                     << "Provider=SQLOLEDB.1;Persist Security Info=True;Current "
                                        "Language=German;User ID=sa;Password=geh;eim;"
                                        "database=QNDB;Server=127.0.0.1,1;"
                                     << 3 << login;
    // With the Windows login, user and password are left out of the text: Integrated Security=SSPI
    // and an empty user ID take their place, although the test passes "sa" and a password in every
    // row.
    QTest::newRow("mssql windows login") << "MSSQL" << false << "QNDB"
                                         << "SRV" << 0 << 0
                                         << "Provider=SQLOLEDB.1;Persist Security Info=True;Current "
                                            "Language=German;Integrated Security=SSPI;User "
                                            "ID=\"\";database=QNDB;Server=SRV;"
                                         << 3 << login;
    // An empty database name drops the whole "database=" part instead of leaving it with an empty
    // value. The rest of the text stays as in the first row.
    QTest::newRow("mssql without database") << "MSSQL" << true << ""
                                            << "127.0.0.1,1" << 0 << 0
                                            << "Provider=SQLOLEDB.1;Persist Security Info=True;Current "
                                               "Language=German;User ID=sa;Password=geh;eim;"
                                               "Server=127.0.0.1,1;"
                                            << 3 << login;
    QTest::newRow("oracle msdaora") << "ORACLE" << true << ""
                                    << "ORA1" << 0 << 0
                                    << "Provider=MSDAORA.1; Data Source=ORA1;User ID=sa;Password=geh;eim;"
                                    << 3 << login;
    // The last number before the expected text selects the Oracle provider: 0 gives MSDAORA.1 as
    // in the row above, 1 gives OraOLEDB.Oracle.1. The remaining parts are the same for both.
    QTest::newRow("oracle oraoledb")
        << "ORACLE" << true << ""
        << "ORA1" << 0 << 1 << "Provider=OraOLEDB.Oracle.1; Data Source=ORA1;User ID=sa;Password=geh;eim;"
        << 3 << login;
    QTest::newRow("oracle windows login")
        << "ORACLE" << false << ""
        << "ORA1" << 0 << 0
        << "Provider=MSDAORA.1; Data Source=ORA1;Integrated Security=SSPI;User "
           "ID=\"\";"
        << 3 << login;
    // The sqlUser flag has no effect on this variant: it is false here, yet user and password
    // still appear in the expected text.
    QTest::newRow("mysql driver variant windows login")
        << "MYSQL" << false << "qn"
        << "127.0.0.1:1" << 1 << 0
        << "DRIVER={MySQL ODBC 3.51 Driver};SERVER=127.0.0.1:1;DATABASE=qn;USER=sa;PASSWORD=geh;eim;OPTION=3;"
        << 3 << login;
    // Variants other than 0 and 1 are refused before a connection text is built, so the expected
    // text is empty. The error code is still 3, as for a failed login, and only the message tells
    // the two apart.
    QTest::newRow("mysql unknown variant")
        << "MYSQL" << true << "qn"
        << "127.0.0.1:1" << 2 << 0 << "" << 3
        << "Unbekannte MySQL-Verbindungsvariante 2 (erlaubt sind 0 und 1)!";
}

void TestDbLayer::connectionStrings()
{
    QFETCH(QString, serverType);
    QFETCH(bool, sqlUser);
    QFETCH(QString, database);
    QFETCH(QString, server);
    QFETCH(int, variant);
    QFETCH(int, oracleDriver);
    QFETCH(QString, expected);
    QFETCH(int, code);
    QFETCH(QString, message);

    DbConnection con;
    int iErrorCode = -1;
    QString sErrorMessage;
    // Each row is meant to fail: the addresses lead to no database server. That is enough for this
    // test, because the connection text is stored on the connection even when opening it fails and
    // can be compared afterwards.
    const bool ok =
        xMakeADOConnection(&con, m_dir.filePath("strings.ini"), serverType, sqlUser, "sa", "geh;eim",
                           database, server, variant, oracleDriver, iErrorCode, sErrorMessage, "");
    QVERIFY(!ok);
    QCOMPARE(con.connectionString(), expected);
    QCOMPARE(iErrorCode, code);
    QVERIFY2(sErrorMessage.startsWith(message), qPrintable(sErrorMessage));
    QVERIFY(!con.connected());
    // A failed attempt must leave no settings file behind. The ini file is written when a MySQL
    // fallback succeeds, which mysqlFallbackWritesIni() covers.
    QVERIFY(!QFile::exists(m_dir.filePath("strings.ini")));
}

void TestDbLayer::odbcDriverFromIni_data()
{
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultDriver");
    QTest::newRow("mssql") << "MSSQL"
                           << "MSSQLODBCDriver"
                           << "FreeTDS";
    QTest::newRow("oracle") << "ORACLE"
                            << "OracleODBCDriver"
                            << "Oracle";
}

void TestDbLayer::odbcDriverFromIni()
{
    QFETCH(QString, serverType);
    QFETCH(QString, key);
    QFETCH(QString, defaultDriver);
    // xMakeADOConnection switches the program-wide dialect even if the connection fails, as
    // sqliteMissingFile() shows. The guard keeps that change from reaching the tests that follow.
    ScopedSqlDialect keep(DB_SQLITE);
    const QString iniFile = m_dir.filePath("driver.ini");
    // Both rows use the same path, so the file of an earlier row has to go. Otherwise the first
    // connect() would not start from missing settings, and the default driver would not be what is
    // tested.
    QFile::remove(iniFile);
    DbConnection con;
    int code = 0;
    QString message;
    // Captures by reference, so both calls work on the same connection, code and message. The ini
    // file is looked at again on each call, which lets the second one pick up the driver written
    // in between.
    const auto connect = [&] {
        return xMakeADOConnection(&con, iniFile, serverType, true, "sa", "x", "QNDB", "127.0.0.1,1", 0, 0,
                                  code, message, "");
    };
    QVERIFY(!connect());
    // The text handed to the ODBC driver starts with the driver name in braces, for example
    // "DRIVER={FreeTDS};" for the MSSQL row. Only this start is compared.
    QVERIFY2(con.target().databaseName.startsWith("DRIVER={" + defaultDriver + "};"),
             qPrintable(con.target().databaseName));
    {
        // The inner block ends this object's life before connect() reads the same path, so no
        // second writer is open on the file at that time.
        IniFile ini(iniFile);
        ini.WriteString("Options", key, "QnAdmin Test Driver");
    }
    QVERIFY(!connect());
    QCOMPARE(code, 3);
    QVERIFY2(con.target().databaseName.startsWith("DRIVER={QnAdmin Test Driver};"),
             qPrintable(con.target().databaseName));
    QCOMPARE(con.target().driver, QString("QODBC"));
}

void TestDbLayer::emptyAndUnknownServerType_data()
{
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "DatenbankTyp fehlt!";
    // Type names are matched with exact case: "MSSQL" is a known type, "mssql" is refused just
    // like the made-up "DB2".
    QTest::newRow("lower case") << "mssql"
                                << "Unbekannter DatenbankTyp \"mssql\"!";
    QTest::newRow("db2") << "DB2"
                         << "Unbekannter DatenbankTyp \"DB2\"!";
}

void TestDbLayer::emptyAndUnknownServerType()
{
    QFETCH(QString, serverType);
    QFETCH(QString, message);
    // Sets a known dialect first so that the check below can see whether it was touched. A refused
    // type must leave it at DB_MYSQL, in contrast to a known type whose connection fails.
    ScopedSqlDialect keep(DB_MYSQL);
    DbConnection con;
    int code = 0;
    QString text;
    QVERIFY(!xMakeADOConnection(&con, "", serverType, true, "u", "p", "d", "s", 1, 0, code, text, ""));
    // Code 17 stands for a missing or unknown server type and code 3 for a failed connection, so a
    // caller can tell a wrong setting from an unreachable database.
    QCOMPARE(code, 17);
    QVERIFY2(text.startsWith(message), qPrintable(text));
    QCOMPARE(iDB_SQL_DRV, int(DB_MYSQL));
    QVERIFY(!con.connected());
}

void TestDbLayer::sqliteMissingFile()
{
    // Starts from a dialect other than SQLite on purpose. The later comparison with DB_SQLITE then
    // proves that the call switched it, although the connection was not made.
    ScopedSqlDialect keep(DB_MSSQL);
    DbConnection con;
    int code = 0;
    QString text;
    const QString file = m_dir.filePath("missing.sqlite");
    QVERIFY(!xMakeADOConnection(&con, "", "SQLITE", true, "", "", file, "", 1, 0, code, text, ""));
    QCOMPARE(code, 3);
    QVERIFY2(text.endsWith("\nDatenbank-Datei nicht gefunden: " + file), qPrintable(text));
    // SQLite by default creates a missing file when it opens it. This check ensures that a
    // mistyped path is reported and does not turn into a new, empty database.
    QVERIFY(!QFile::exists(file));
    QCOMPARE(iDB_SQL_DRV, int(DB_SQLITE));
    QCOMPARE(con.connectionString(), "Provider=SQLITE;Data Source=" + file + ";");
}

void TestDbLayer::clientDataSet()
{
    ClientDataSet ds;
    ds.fieldDefs().append({"Name", FieldKind::String, 30});
    ds.fieldDefs().append({"Nr", FieldKind::Integer, 0});
    // The field definitions have to be in place before this call, which builds the data set from
    // them. With an empty file name the set lives in memory and is open for records at once.
    xClientDataSet_Create(&ds, "");
    QVERIFY(ds.active());
    ds.appendRecord({"A", 1});
    QCOMPARE(ds.recordCount(), 1);

    const QString file = m_dir.filePath("import.cds");
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    // Creating again on the same data set discards its record and deletes the stale file at the
    // given path, but keeps the field definitions: the next appendRecord still takes a name and a
    // number. The path is only remembered; no new file appears yet.
    xClientDataSet_Create(&ds, file);
    QVERIFY(!QFile::exists(file));
    QVERIFY(ds.active());
    QCOMPARE(ds.recordCount(), 0);
    QCOMPARE(ds.fileName(), file);
    // appendRecord returns the record's position, which value() takes as its first argument. Field
    // names are found regardless of case: "nr" reaches the field defined as "Nr".
    QCOMPARE(ds.value(ds.appendRecord({"B", 2}), "nr").toInt(), 2);
}

void TestDbLayer::workQueriesNameTablesByDialect_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QStringList>("use3Lookup");
    QTest::addColumn<QStringList>("paramLive");
    // The condition 0=1 matches no row, so such a statement delivers the table's fields without
    // any data. Under MSSQL the table name stays in upper case; the MySQL row expects it in lower
    // case.
    QTest::newRow("mssql") << int(DB_MSSQL) << QStringList{"select * from JYVUSE3 where 0=1"}
                           << QStringList{"select * from JYVPARAM", "where 0=1"};
    QTest::newRow("mysql") << int(DB_MYSQL) << QStringList{"select * from jyvuse3 where 0=1"}
                           << QStringList{"select * from jyvparam", "where 0=1"};
}

// The statements the data module starts its queries with name their tables in the
// dialect's case, as every other statement does.
void TestDbLayer::workQueriesNameTablesByDialect()
{
    QFETCH(int, dialect);
    QFETCH(QStringList, use3Lookup);
    QFETCH(QStringList, paramLive);
    ScopedSqlDialect d(dialect);
    TDM module;
    // The queries are not opened here, so the table names are resolved by an explicit call. No
    // connection is needed, as only the statement text changes.
    ChangeSQLTablePrefix(module.qryUse3Lookup);
    ChangeSQLTablePrefix(module.qryJyvParamLive);
    QCOMPARE(module.qryUse3Lookup->SQL().lines(), use3Lookup);
    QCOMPARE(module.qryJyvParamLive->SQL().lines(), paramLive);
}

void TestDbLayer::setAllQueriesConnection()
{
    DbConnection main;
    DbConnection other;
    // Order of declaration matters. Locals are destroyed in reverse, so the module goes before the
    // form that owns it and removes itself from the form's children. Were the form destroyed
    // first, it would try to delete a module that lives on the stack.
    QObject form;
    auto* own = new AdoQuery(&form);
    TDM module(&form); // a data module owned by the form keeps its own connection
    auto* nested = new AdoQuery(&module);
    nested->setConnection(&other);
    // The walk reaches queries that belong to the form but stops at a data module: own gets the
    // main connection, while nested keeps the other one and the module's qry1 stays on
    // ADOConnection1.
    SetAllAdoQueriesConnection(&form, &main);
    QCOMPARE(own->connection(), &main);
    QCOMPARE(nested->connection(), &other);
    QCOMPARE(module.qry1->connection(), module.ADOConnection1);
    // A missing form is allowed and must simply do nothing.
    SetAllAdoQueriesConnection(nullptr, &main);
}

// ------------------------------------------------------------ both backends

void TestDbLayer::connect()
{
    TestDatabase db;
    CONNECT_OR_FAIL(dm, &db);
    QCOMPARE(iDB_SQL_DRV, db.dialect);
    QVERIFY(dm->ADOConnection1->connected());
    if (db.serverType == "SQLITE") {
        QCOMPARE(dm->ADOConnection1->connectionString(), "Provider=SQLITE;Data Source=" + db.database + ";");
        QCOMPARE(dm->ADOConnection1->driverName(), QString("QSQLITE"));
    } else {
        QCOMPARE(dm->ADOConnection1->connectionString(),
                 "DRIVER={MySQL ODBC 3.51 Driver};SERVER=" + db.server + ";DATABASE=" + db.database +
                     ";USER=" + db.user + ";PASSWORD=" + db.password + ";OPTION=3;");
        // The connection text names an ODBC driver, yet Qt's native QMYSQL driver does the work.
        // The text is kept as a description of the connection and does not reveal which driver is
        // loaded.
        QCOMPARE(dm->ADOConnection1->driverName(), QString("QMYSQL"));
    }
    // A second call (the connection test) closes and reopens the same connection.
    int code = -1;
    QString message;
    QVERIFY(xMakeADOConnection(dm->ADOConnection1, "", db.serverType, true, db.user, db.password, db.database,
                               db.server, 1, 0, code, message, ""));
    QCOMPARE(code, 0);
    QVERIFY(dm->ADOConnection1->connected());

    // A connection test with an unusable server type ends the old connection and fails.
    for (const QString& type : {QString(), QString("DB2")}) {
        // Reconnects at the start of each round, because the round before left the connection
        // closed. Without it the second type would be tried on a closed connection and the check
        // that the old one is ended would prove nothing.
        QVERIFY(xMakeADOConnection(dm->ADOConnection1, "", db.serverType, true, db.user, db.password,
                                   db.database, db.server, 1, 0, code, message, ""));
        QVERIFY(dm->ADOConnection1->connected());
        QVERIFY(!xMakeADOConnection(dm->ADOConnection1, "", type, true, db.user, db.password, db.database,
                                    db.server, 1, 0, code, message, ""));
        QCOMPARE(code, 17);
        QVERIFY(!dm->ADOConnection1->connected());
        // A refused type closes the connection but leaves the dialect at the value of the last
        // accepted one.
        QCOMPARE(iDB_SQL_DRV, db.dialect);
    }
}

void TestDbLayer::openForms()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    insertParam(q, "A", "1", "eins", 1);
    insertParam(q, "A", "2", "zwei", 2);

    // Each string becomes one line of the statement. The table marker works in either case:
    // "~jyvparam" here and "~JYVPARAM" below reach the same table on both backends.
    QVERIFY(OpenQryAdo(q, {"select PARAMVARIANTE, PARAMINT1", "from ~jyvparam", "order by PARAMVARIANTE"}));
    QVERIFY(q->active());
    QCOMPARE(q->recordCount(), 2);
    QCOMPARE(xGetFieldAsString(q, "PARAMVARIANTE"), QString("1"));
    q->next();
    QCOMPARE(xGetFieldAsInteger(q, "PARAMINT1"), 2);
    q->next();
    QVERIFY(q->eof());

    // Preset to values that success does not produce, so the checks show that the call really
    // resets both the code and the message.
    int code = -1;
    QString message = "x";
    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM where PARAMVARIANTE='2'"}, code, message));
    QCOMPARE(code, 0);
    QVERIFY(message.isEmpty());
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT1"), QString("zwei"));

    // The form with code and message reports a database error through its result and does not
    // throw. Code 1000 marks such an error, and the size check makes sure that the driver's text
    // follows the fixed start, which is 36 characters long.
    QVERIFY(!OpenQryAdo(q, {"select NOSUCHCOLUMN from ~JYVPARAM"}, code, message));
    QCOMPARE(code, 1000);
    QVERIFY2(message.startsWith("Fehler bei einer Datenbank-Abfrage!:") && message.size() > 37,
             qPrintable(message));
    QVERIFY(!q->active());

    // The form on the current text.
    CloseQry(q);
    q->SQL().add("select * from ~JYVPARAM");
    q->SQL().add("where PARAMVARIANTE='1'");
    QVERIFY(OpenQryAdo(q, code, message));
    QCOMPARE(code, 0);
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT1"), QString("eins"));
    // The text was already resolved and opened once. Opening it again must work without setting
    // the statement anew.
    QVERIFY(OpenQryAdo(q)); // reopens the same text
    QCOMPARE(q->recordCount(), 1);

    CloseQry(q);
    q->SQL().add("select * from ~NOSUCHTABLE");
    QVERIFY(!OpenQryAdo(q, code, message));
    QCOMPARE(code, 1000);
    QVERIFY(message.startsWith("Fehler bei einer Datenbank-Abfrage!\n"));

    // Without code and message to fill, the same failure is thrown. The failed open left its
    // statement in place, so this call runs into the same missing table again.
    QVERIFY_THROWS_EXCEPTION(DbError, OpenQryAdo(q));
    QVERIFY_THROWS_EXCEPTION(DbError, OpenQryAdo(q, {"select * from ~NOSUCHTABLE"}));

    // CloseQry also clears the statement. That is why the tests can call it and then add lines
    // without mixing them with the previous text.
    CloseQry(q);
    QVERIFY(!q->active());
    QVERIFY(q->SQL().isEmpty());
}

void TestDbLayer::dropDataGuard()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    insertParam(q, "GUARD", "1", "", 0);

    int code = 0;
    QString message;
    // The guard looks for the upper-case words "DROP DATA" anywhere in the text: "DROP DATABASE X"
    // contains them, and so does the harmless comparison with a literal below. In the form with a
    // code the result is true even though nothing was opened, so a caller has to look at the code,
    // here 1005, or at active().
    QVERIFY(OpenQryAdo(q, {"DROP DATABASE X"}, code, message));
    QCOMPARE(code, 1005);
    QCOMPARE(message,
             QString("Unzulässige Anweisung \"[S]\" in einer Abfrage![LF][LF]Bitte diese Meldung an den "
                     "Support schicken![LF][LF]Diese Anweisung wird ignoriert!"));
    QVERIFY(!q->active());
    // The forms without a code answer the same refusal with false, and they do not throw as they
    // do for a database error.
    QVERIFY(!OpenQryAdo(q, {"select * from ~JYVPARAM", "where PARAMTEXT1='DROP DATA'"}));
    QVERIFY(!q->active());

    CloseQry(q);
    q->SQL().add("select * from ~JYVPARAM where PARAMTEXT1='DROP DATA'");
    QVERIFY(!OpenQryAdo(q));
    QVERIFY(OpenQryAdo(q, code, message));
    QCOMPARE(code, 1005);
    QVERIFY(!q->active());

    // Lower case passes the guard.
    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM where PARAMTEXT1='drop data'"}, code, message));
    QCOMPARE(code, 0);

    // Execution has no guard.
    QVERIFY(ExecQryAdo(q, {"UPDATE ~JYVPARAM SET PARAMTEXT1='DROP DATA' where PARAMNAME='GUARD'"}));
    // The guard examines the statement, not the data. This one selects by PARAMNAME and does not
    // contain the words, so the stored value can be read back.
    QVERIFY(OpenQryAdo(q, {"select PARAMTEXT1 from ~JYVPARAM where PARAMNAME='GUARD'"}));
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT1"), QString("DROP DATA"));
}

void TestDbLayer::execForms()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    QVERIFY(ExecQryAdo(q, {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE)", "VALUES ('E','1')"}));
    // Counts through the second query so that q, whose behaviour is under test, is left alone.
    QCOMPARE(countRows(dm->qry2, "PARAMNAME='E'"), 1);

    // A refused statement raises from the line form ...
    QVERIFY_THROWS_EXCEPTION(
        DbError, ExecQryAdo(q, {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE)", "VALUES ('E','1')"}));
    // ... and is reported, not swallowed, by the form on the current text.
    CloseQry(q);
    q->SQL().add("UPDATE ~JYVPARAM SET NOSUCHCOLUMN=1");
    // The form on the current text returns false and leaves the reason in lastError(), and a later
    // success empties it again. Callers of this form have to check the result, as no exception
    // reaches them.
    QVERIFY(!ExecQryAdo(q));
    QVERIFY(!q->lastError().isEmpty());
    CloseQry(q);
    q->SQL().add("UPDATE ~JYVPARAM SET PARAMINT1=7 where PARAMNAME='E'");
    QVERIFY(ExecQryAdo(q));
    QVERIFY(q->lastError().isEmpty());
    // Besides reading the value, this call leaves q closed with an empty statement, so the update
    // added next does not need a CloseQry before it.
    QCOMPARE(GetIntFieldFromSqlSelect(q, "select PARAMINT1 from ~JYVPARAM where PARAMNAME='E'", "PARAMINT1"),
             7);
    // An update that changes nothing still counts the rows it matched.
    q->SQL().add("UPDATE ~JYVPARAM SET PARAMINT1=7 where PARAMNAME='E'");
    // The statement is run by execSQL on the query itself and not through ExecQryAdo, so the table
    // marker has to be resolved by hand first.
    ChangeSQLTablePrefixAdo(q);
    // PARAMINT1 already holds 7, so no value changes. MySQL by default would report 0 affected
    // rows here, while this layer promises 1, the number matched. Code that takes 0 as "row is
    // gone" depends on it.
    QCOMPARE(q->execSQL(), 1);

    CloseQry(q);
    q->SQL().add("delete from ~JYVPARAM where PARAMNAME='E'");
    // ExecQry works on the current text like ExecQryAdo(q), but throws when the statement fails,
    // as the missing table below shows.
    QVERIFY(ExecQry(q));
    QCOMPARE(countRows(dm->qry2, "PARAMNAME='E'"), 0);
    CloseQry(q);
    q->SQL().add("delete from ~NOSUCHTABLE");
    QVERIFY_THROWS_EXCEPTION(DbError, ExecQry(q));
}

void TestDbLayer::intFieldFromSelect()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    insertParam(q, "N", "1", "", 42);
    // Leaves PARAMINT1 out, so the column is null in this row. The case marked "null" below relies
    // on it.
    ExecQryAdo(q, {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('N','2')"});

    const QString base = "select PARAMINT1 from ~JYVPARAM where PARAMNAME='N' and PARAMVARIANTE=";
    QCOMPARE(GetIntFieldFromSqlSelect(q, base + "'1'", "PARAMINT1"), 42);
    QCOMPARE(GetIntFieldFromSqlSelect(q, base + "'2'", "PARAMINT1"), 0); // null
    QCOMPARE(GetIntFieldFromSqlSelect(q, base + "'9'", "PARAMINT1"), 0); // no row
    // A faulty statement also gives 0, so a caller cannot tell it from a null, a missing row or a
    // stored 0. A field name absent from the result is different and throws.
    QCOMPARE(GetIntFieldFromSqlSelect(q, "select nonsense from", "PARAMINT1"), 0);
    QVERIFY(!q->active());
    QVERIFY(q->SQL().isEmpty());
    QVERIFY_THROWS_EXCEPTION(DbError, GetIntFieldFromSqlSelect(q, base + "'1'", "NOSUCHFIELD"));
    // The query is closed and cleared on the way out through the exception too, so it can be
    // reused at once.
    QVERIFY(!q->active());
    QVERIFY(q->SQL().isEmpty());
}

namespace {

// Kept outside the class because the indicator is a plain callback that receives only a flag. The
// depth rises and falls with each statement, while the other counter only rises and so shows that
// statements were noticed at all.
int g_waitDepth = 0;
int g_waitsBegun = 0;

void countWaits(bool begins)
{
    g_waitDepth += begins ? 1 : -1;
    g_waitsBegun += begins ? 1 : 0;
}

} // namespace

// Every statement, also a refused one, tells the installed indicator that it began
// and that it ended, so the program's hourglass never stays on.
void TestDbLayer::statementsMarkTheirWait()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    // The test runs once per backend in the same process, so counts from the row before have to be
    // cleared.
    g_waitDepth = 0;
    g_waitsBegun = 0;
    // setIndicator hands back the previous indicator, which is put back before the counters are
    // checked. A failing check leaves the function at once and would otherwise leave countWaits
    // installed for later tests.
    const StatementWait::Indicator before = StatementWait::setIndicator(countWaits);
    QVERIFY(ExecQryAdo(q, {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('W','1')"}));
    const int afterExec = g_waitsBegun;
    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM where PARAMNAME='W'"}));
    const int afterOpen = g_waitsBegun;
    CloseQry(q);
    QVERIFY_THROWS_EXCEPTION(DbError, ExecQryAdo(q, {"select nonsense from"}));
    StatementWait::setIndicator(before);
    // Lower bounds and not exact numbers, since one call may run more than one statement. The firm
    // rule is the last check: as many ends as beginnings, also after the statement that threw.
    QVERIFY(afterExec >= 1);
    QVERIFY(afterOpen > afterExec);
    QVERIFY(g_waitsBegun > afterOpen);
    QCOMPARE(g_waitDepth, 0);
}

void TestDbLayer::editableQuery()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* live = dm->qryJyvParamLive;
    // The filter finds nothing yet, but the fields are known all the same, and rows can be
    // inserted into the empty result.
    QVERIFY(OpenQryAdo(live, {"select * from ~JYVPARAM", "where PARAMNAME='LIVE'"}));
    QCOMPARE(live->fieldCount(), 19);
    QCOMPARE(live->fieldNames().mid(0, 6), (QStringList{"PARAMNAME", "PARAMVARIANTE", "PARAMTEXT1",
                                                        "PARAMTEXT2", "PARAMTEXT3", "PARAMINT1"}));
    QCOMPARE(live->fieldNames().mid(15),
             (QStringList{"BESCHREIBUNG", "PARAMINT6", "PARAMTEXT4", "PARAMTEXT5"}));
    QVERIFY(live->isEmpty());

    // The text is it's C:\Temp\neu. The quote would end an SQL literal, and MySQL by default
    // treats a backslash as an escape, so "\n" could turn into a line break. The value must come
    // back unchanged on both backends.
    const QString typed = "it's C:\\Temp\\neu";
    SetInsertMode(live);
    live->fieldByName("PARAMNAME").setValue("LIVE");
    live->fieldByName("PARAMVARIANTE").setValue("1");
    live->fieldByName("PARAMTEXT1").setValue(typed);
    live->fieldByName("PARAMINT1").setValue(5);
    live->fieldByName("PARAMFLOAT1").setValue(1.2346);
    // Posting writes the pending row and returns the query to Browse. The values assigned before
    // it exist only in the query's buffer.
    QVERIFY(PostQry(live));
    QCOMPARE(live->state(), DataSetState::Browse);
    QCOMPARE(live->recordCount(), 1);

    AdoQuery* q = dm->qry1;
    // Reads through a second query, so the values come from the database and not from the buffer
    // of the query that wrote them.
    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM where PARAMNAME='LIVE'"}));
    QCOMPARE(q->fieldByName("PARAMTEXT1").asString(), typed);
    QCOMPARE(xGetFieldAsInteger(q, "PARAMINT1"), 5);
    QCOMPARE(xGetFieldAsFloat(q, "PARAMFLOAT1"), 1.2346);

    SetEditMode(live);
    QCOMPARE(live->state(), DataSetState::Edit);
    live->fieldByName("PARAMTEXT1").setValue("O'Neil \\ '' x");
    live->fieldByName("PARAMINT2").setValue(-3);
    QVERIFY(PostQryAdo(live));
    QVERIFY(!PostQryAdo(live)); // nothing pending
    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM where PARAMNAME='LIVE'"}));
    QCOMPARE(q->recordCount(), 1);
    QCOMPARE(q->fieldByName("PARAMTEXT1").asString(), QString("O'Neil \\ '' x"));
    QCOMPARE(xGetFieldAsInteger(q, "PARAMINT2"), -3);
    // PARAMINT1 was not assigned in this edit, and its value 5 from the insert must survive the
    // update.
    QCOMPARE(xGetFieldAsInteger(q, "PARAMINT1"), 5);

    // A cancelled edit writes nothing.
    SetEditMode(live);
    live->fieldByName("PARAMTEXT1").setValue("verworfen");
    live->cancel();
    QCOMPARE(live->fieldByName("PARAMTEXT1").asString(), QString("O'Neil \\ '' x"));

    // A second row, then delete the first.
    SetInsertMode(live);
    live->fieldByName("PARAMNAME").setValue("LIVE");
    live->fieldByName("PARAMVARIANTE").setValue("2");
    PostQry(live);
    QCOMPARE(countRows(q, "PARAMNAME='LIVE'"), 2);
    live->first();
    // The new row was inserted before the current one, so it comes first although its key is the
    // higher one. The order in an edited query is the local one, not that of a fresh select.
    QCOMPARE(xGetFieldAsString(live, "PARAMVARIANTE"), QString("2"));
    xQueryDelete(live);
    QCOMPARE(live->recordCount(), 1);
    // After the deletion the cursor stands on the row that followed, and the counts below confirm
    // that exactly one row left the table.
    QCOMPARE(xGetFieldAsString(live, "PARAMVARIANTE"), QString("1"));
    QCOMPARE(countRows(q, "PARAMNAME='LIVE' and PARAMVARIANTE='2'"), 0);
    QCOMPARE(countRows(q, "PARAMNAME='LIVE'"), 1);

    // A duplicate key is refused by the database and raised.
    SetInsertMode(live);
    live->fieldByName("PARAMNAME").setValue("LIVE");
    live->fieldByName("PARAMVARIANTE").setValue("1");
    QVERIFY_THROWS_EXCEPTION(DbError, PostQry(live));
    // A refused post keeps the query in Insert with its pending values, so the caller can correct
    // them and post again or, as here, give up with cancel().
    QCOMPARE(live->state(), DataSetState::Insert);
    live->cancel();

    CloseQry(live);
    // Deleting on a closed query or a null pointer is a quiet no-op, so callers need no check of
    // their own.
    xQueryDelete(live); // closed: nothing
    xQueryDelete(nullptr);
}

void TestDbLayer::editOfVanishedRowFails()
{
    CONNECT_OR_FAIL(dm);
    insertParam(dm->qry1, "GONE", "1", "x", 1);
    AdoQuery* live = dm->qryJyvParamLive;
    QVERIFY(OpenQryAdo(live, {"select * from ~JYVPARAM where PARAMNAME='GONE'"}));
    // Removes the row through another query while live still holds it in its result, as a second
    // user might.
    ExecQryAdo(dm->qry1, {"delete from ~JYVPARAM where PARAMNAME='GONE'"});
    SetEditMode(live);
    live->fieldByName("PARAMTEXT1").setValue("y");
    // The update matches no row, and that counts as an error. Without this rule the user's change
    // would be lost without notice.
    QVERIFY_THROWS_EXCEPTION(DbError, PostQry(live));
    QCOMPARE(countRows(dm->qry1, "PARAMNAME='GONE'"), 0);
}

void TestDbLayer::readOnlyQueryRefusesEdit()
{
    CONNECT_OR_FAIL(dm);
    insertParam(dm->qry1, "RO", "1", "x", 1);
    AdoQuery* q = dm->qry1;
    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM"}));
    // qry1 opens for reading only, in contrast to qryJyvParamLive in the tests above. Entering
    // edit mode, assigning a value and asking for an unknown field all throw; posting with nothing
    // pending just returns false.
    QVERIFY_THROWS_EXCEPTION(DbError, SetEditMode(q));
    QVERIFY_THROWS_EXCEPTION(DbError, q->fieldByName("PARAMTEXT1").setValue("y"));
    QVERIFY_THROWS_EXCEPTION(DbError, q->fieldByName("NOSUCHFIELD"));
    QVERIFY(!PostQryAdo(q));
}

void TestDbLayer::fieldKindsAndValues()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    // The blanks around abc are written straight into the statement and thus stored, so the
    // trimmed results further down come from the reading side. The large number checks that 14
    // digits pass through without an exponent.
    ExecQryAdo(
        q,
        {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMFLOAT1,PARAMFLOAT2)",
         "VALUES ('K','1','  abc  ',12," + GetSQLFloat(1.2346) + "," + GetSQLFloat(12345678901234.0) + ")"});
    ExecQryAdo(q, {"INSERT INTO ~vdiv (IDENTIFIKATION_STRING,DATETIME_01,MEMO_01)",
                   "VALUES ('X'," + GetSQLDate(QDate(2024, 2, 1)) + ",'lang')"});

    QVERIFY(OpenQryAdo(q, {"select * from ~JYVPARAM"}));
    QCOMPARE(q->fieldByName("PARAMNAME").kind(), FieldKind::String);
    QCOMPARE(q->fieldByName("PARAMNAME").size(), 15);
    QCOMPARE(q->fieldByName("PARAMINT1").kind(), FieldKind::Integer);
    QCOMPARE(q->fieldByName("PARAMFLOAT1").kind(), FieldKind::BCD);
    // As text, the number has a decimal comma, the form meant for display. Statements are built
    // with GetSQLFloat instead.
    QCOMPARE(q->fieldByName("PARAMFLOAT1").asString(), QString("1,2346"));
    QCOMPARE(q->fieldByName("PARAMFLOAT1").asFloat(), 1.2346);
    QCOMPARE(GetSQLFloat(q->fieldByName("PARAMFLOAT2")), QString("12345678901234"));
    QCOMPARE(GetSQLInt(q->fieldByName("PARAMINT1")), QString("12"));
    // The second argument decides what a null field becomes in a statement: true gives NULL, while
    // leaving it out gives a neutral value, 0 for numbers and '' for text.
    QCOMPARE(GetSQLInt(q->fieldByName("PARAMINT2"), true), QString("NULL"));
    QCOMPARE(GetSQLString(q->fieldByName("PARAMTEXT1")), QString("'abc'"));
    QCOMPARE(GetSQLString(q->fieldByName("PARAMTEXT2")), QString("''"));
    QCOMPARE(GetSQLString(q->fieldByName("PARAMTEXT2"), true), QString("NULL"));
    QCOMPARE(GetSQLFloat(q->fieldByName("PARAMFLOAT3")), QString("0"));
    QCOMPARE(GetSQLFloat(q->fieldByName("PARAMFLOAT3"), true), QString("NULL"));
    QCOMPARE(GetSQLInt(q->fieldByName("PARAMINT2")), QString("0"));
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT1"), QString("abc"));
    QCOMPARE(xGetFieldAsString(q, "PARAMTEXT2"), QString());
    QCOMPARE(xGetFieldAsInteger(q, "PARAMTEXT1"), 0); // does not convert

    QVERIFY(OpenQryAdo(q, {"select * from ~vdiv"}));
    // SQLite has no date type of its own, so the kind has to be worked out by this layer. The test
    // demands the same kinds on both backends.
    QCOMPARE(q->fieldByName("DATETIME_01").kind(), FieldKind::DateTime);
    QCOMPARE(q->fieldByName("MEMO_01").kind(), FieldKind::Memo);
    // ID is not part of the insert, so a positive value shows that the database assigned it.
    QCOMPARE(q->fieldByName("ID").asInteger() > 0, true);
    QCOMPARE(q->fieldByName("DATETIME_01").asDateTime().date(), QDate(2024, 2, 1));
    // A value without a time of day is shown as the date alone, day first, with no zeros for the
    // time.
    QCOMPARE(q->fieldByName("DATETIME_01").asString(), QString("01.02.2024"));
}

void TestDbLayer::use3Lookup()
{
    CONNECT_OR_FAIL(dm);
    // Row B goes in before row A, so finding A first below shows that the lookup sorts its rows
    // and does not rely on the order of insertion.
    ExecQryAdo(dm->qry1, {"INSERT INTO ~JYVUSE3 (KEYCODE,BEZEICHNUNG,KeyGroup) VALUES ('B','Zweiter',0)"});
    ExecQryAdo(dm->qry1, {"INSERT INTO ~JYVUSE3 (KEYCODE,BEZEICHNUNG,KeyGroup) VALUES ('A','Erster',1)"});
    dm->MakeSQLJyvUse3Lookup();
    AdoQuery* q = dm->qryUse3Lookup;
    QVERIFY(q->active());
    QCOMPARE(q->fieldNames(), (QStringList{"Bezeichnung", "KeyCode", "KeyGroup"}));
    QCOMPARE(q->fieldByName("KeyCode").displayWidth(), 51);
    QCOMPARE(q->recordCount(), 2);
    QCOMPARE(xGetFieldAsString(q, "KeyCode"), QString("A"));
    QCOMPARE(xGetFieldAsInteger(q, "KeyGroup"), 1);
    QVERIFY(!q->controlsDisabled());
    QCOMPARE(dm->datUse3->dataSet(), q);

    // Closing the connection makes the reload fail midway. The controls are switched off while the
    // query is reloaded and have to come back on even then, or the bound display would stay
    // frozen.
    dm->ADOConnection1->close();
    QVERIFY_THROWS_EXCEPTION(DbError, dm->MakeSQLJyvUse3Lookup());
    QVERIFY(!q->controlsDisabled());
}

void TestDbLayer::transactionGuard()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    {
        // No commit follows, so the guard's destructor rolls the insert back. The guard accepts a
        // query as here, or a connection as in the next block.
        DbTransaction t(q);
        insertParam(q, "T", "1", "", 1);
    }
    QCOMPARE(countRows(q, "PARAMNAME='T'"), 0);
    {
        DbTransaction t(dm->ADOConnection1);
        insertParam(q, "T", "2", "", 1);
        t.commit();
    }
    QCOMPARE(countRows(q, "PARAMNAME='T'"), 1);

    // A joined guard that ends without commit keeps the outer one from committing
    // the half that did run.
    {
        DbTransaction outer(q);
        insertParam(q, "J", "1", "", 1);
        {
            DbTransaction inner(q);
            insertParam(q, "J", "2", "", 1);
        }
        // The inner guard ended without commit, so the whole transaction is marked as failed. The
        // commit throws, and leaving the block then undoes both J rows, including the one inserted
        // by the outer part.
        QVERIFY_THROWS_EXCEPTION(DbError, outer.commit());
    }
    QCOMPARE(countRows(q, "PARAMNAME='J'"), 0);
    {
        DbTransaction outer(q);
        {
            DbTransaction inner(q);
            insertParam(q, "J", "3", "", 1);
            inner.commit();
        }
        outer.commit();
    }
    // Just row 3 remains: rows 1 and 2 went with the failed pair above. An inner commit alone
    // settles nothing; the outer one makes the row permanent.
    QCOMPARE(countRows(q, "PARAMNAME='J'"), 1);
}

void TestDbLayer::savepointTexts_data()
{
    QTest::addColumn<int>("dialect");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("release");
    // SQL Server uses its own wording and has no statement to release a savepoint, nor does
    // Oracle. An empty text means that there is nothing to send.
    QTest::newRow("MSSQL") << int(DB_MSSQL) << "SAVE TRANSACTION sp1"
                           << "ROLLBACK TRANSACTION sp1"
                           << "";
    QTest::newRow("MYSQL") << int(DB_MYSQL) << "SAVEPOINT sp1"
                           << "ROLLBACK TO SAVEPOINT sp1"
                           << "RELEASE SAVEPOINT sp1";
    QTest::newRow("ORACLE") << int(DB_ORACLE) << "SAVEPOINT sp1"
                            << "ROLLBACK TO SAVEPOINT sp1"
                            << "";
    QTest::newRow("SQLITE") << int(DB_SQLITE) << "SAVEPOINT sp1"
                            << "ROLLBACK TO SAVEPOINT sp1"
                            << "RELEASE SAVEPOINT sp1";
}

void TestDbLayer::savepointTexts()
{
    QFETCH(int, dialect);
    QFETCH(QString, set);
    QFETCH(QString, undo);
    QFETCH(QString, release);
    QCOMPARE(savepointStatement(dialect, "sp1"), set);
    QCOMPARE(rollbackToSavepointStatement(dialect, "sp1"), undo);
    QCOMPARE(releaseSavepointStatement(dialect, "sp1"), release);
}

void TestDbLayer::savepointGuard()
{
    CONNECT_OR_FAIL(dm);
    AdoQuery* q = dm->qry1;
    DbConnection* connection = dm->ADOConnection1;
    QVERIFY(!transactionOpen(connection));
    // A savepoint needs an open transaction, and the constructor enforces this by throwing.
    // Otherwise a caller would count on an undo point that does not exist.
    QVERIFY_THROWS_EXCEPTION(DbError, DbSavepoint(connection, "sp")); // no transaction
    {
        DbTransaction t(q);
        QVERIFY(transactionOpen(connection));
        insertParam(q, "S", "1", "", 1);
        {
            // The name "sp" serves three savepoints in turn. That works because each one is
            // finished, by rollback, destructor or release, before the next is set.
            DbSavepoint undone(connection, "sp");
            insertParam(q, "S", "2", "", 1);
            QString error;
            // An explicit rollback reports failure through its result and the error text instead
            // of throwing.
            QVERIFY2(undone.rollback(&error), qPrintable(error));
        }
        {
            DbSavepoint left(connection, "sp"); // undone by its destructor
            insertParam(q, "S", "3", "", 1);
        }
        {
            DbSavepoint kept(connection, "sp");
            insertParam(q, "S", "4", "", 1);
            kept.release();
        }
        t.commit();
    }
    // Of the four rows, 2 and 3 are undone with their savepoints, while 1 and 4 are committed. The
    // total and the count of just these two together rule out any other combination.
    QCOMPARE(countRows(q, "PARAMNAME='S'"), 2);
    QCOMPARE(countRows(q, "PARAMNAME='S' AND PARAMVARIANTE IN ('1','4')"), 2);

    // The database ends the transaction behind the guard's back: the rollback to the
    // savepoint says so, and no new savepoint is set outside a transaction.
    {
        DbTransaction t(q);
        insertParam(q, "E", "1", "", 1);
        DbSavepoint savepoint(connection, "sp");
        // Sends ROLLBACK past the guard, directly on the underlying database. The guard t is still
        // alive, yet transactionOpen() must answer false, so it has to ask the database and cannot
        // rely on the guard.
        QSqlQuery end(connection->database());
        QVERIFY(end.exec("ROLLBACK"));
        QVERIFY(!transactionOpen(connection));
        QString error;
        QVERIFY(!savepoint.rollback(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY_THROWS_EXCEPTION(DbError, DbSavepoint(connection, "sp2"));
    }
    // By now both guards have ended with no transaction left to undo, and the row is gone with the
    // raw rollback.
    QCOMPARE(countRows(q, "PARAMNAME='E'"), 0);
}

void TestDbLayer::mysqlFallbackWritesIni()
{
    if (!testsupport::mariadbAvailable())
        QSKIP("needs the MariaDB fixture");
    const TestDatabase db = testsupport::createTestDatabase("mariadb");
    QVERIFY(!db.database.isEmpty());
    const QString iniFile = m_dir.filePath("fallback.ini");
    {
        // Puts a foreign entry into the file beforehand, so the last check can show that saving
        // the variant leaves other settings as they were.
        IniFile ini(iniFile);
        ini.WriteString("Options", "Other", "bleibt");
    }
    DbConnection con;
    int code = -1;
    QString message;
    // Variant 0 connects through the named data source, which does not exist, so the call falls
    // back to variant 1 and succeeds. The working variant is then saved, which spares the next
    // start the failed attempt.
    QVERIFY(xMakeADOConnection(&con, iniFile, "MYSQL", true, db.user, db.password, db.database, db.server, 0,
                               0, code, message, "QNADMIN_NO_SUCH_DSN"));
    QCOMPARE(code, 0);
    QVERIFY(con.connected());
    IniFile ini(iniFile);
    // The default is 0, so a missing entry would fail the comparison. The key has to be spelled
    // exactly like this, since existing ini files hold it in this form.
    QCOMPARE(ini.ReadInteger("Options", "MySQLConncetionVariante", 0), 1);
    QCOMPARE(ini.ReadString("Options", "Other"), QString("bleibt"));

    // Variant 1 directly writes nothing.
    const QString second = m_dir.filePath("second.ini");
    QVERIFY(xMakeADOConnection(&con, second, "MYSQL", true, db.user, db.password, db.database, db.server, 1,
                               0, code, message, "QNADMIN_NO_SUCH_DSN"));
    QCOMPARE(code, 0);
    QVERIFY(!QFile::exists(second));
}

void TestDbLayer::mysqlBothVariantsFail()
{
    const QString iniFile = m_dir.filePath("bothfail.ini");
    DbConnection con;
    int code = -1;
    QString message;
    // Variant 0 fails on the unknown data source and variant 1 on an address where no server
    // answers. No MariaDB is needed, so this test runs everywhere.
    QVERIFY(!xMakeADOConnection(&con, iniFile, "MYSQL", true, "u", "p", "qn", "127.0.0.1:1", 0, 0, code,
                                message, "QNADMIN_NO_SUCH_DSN"));
    QCOMPARE(code, 3);
    // The login message, then the driver's reason on a line of its own.
    const QString login =
        "Anmeldung an Server nicht erfolgreich! Entweder ist der Server nicht erreichbar oder "
        "die Einstellungen sind falsch.\n";
    QVERIFY2(message.startsWith(login) && message.size() > login.size(), qPrintable(message));
    // What follows the fixed text must be the connection's own last error, trimmed, so that the
    // user sees the driver's actual reason.
    QCOMPARE(message.mid(login.size()), con.lastError().trimmed());
    // The variant is saved only after a fallback that worked. Saving it here would record a choice
    // that did not connect.
    QVERIFY(!QFile::exists(iniFile));
}

QNADMIN_TEST_GUILESS_MAIN(TestDbLayer)
#include "tst_dblayer.moc"
