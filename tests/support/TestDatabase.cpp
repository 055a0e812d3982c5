#include "tests/support/TestDatabase.h"

#include "db/DemoData.h"
#include "db/SchemaDdl.h"
#include "lib/db/SqliteFunctions.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace testsupport {

namespace {

QAtomicInt g_counter;

bool fixtureRunning()
{
    return !qEnvironmentVariable("QNADMIN_MARIADB_PORT").isEmpty();
}

const QTemporaryDir& scratchFolder()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto d =
            std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("qnadmin-testdb-XXXXXX")));
        return d;
    }();
    return *dir;
}

QString uniqueConnectionName(const char* purpose)
{
    return QStringLiteral("testsupport-%1-%2")
        .arg(QLatin1String(purpose), QUuid::createUuid().toString(QUuid::Id128));
}

// Runs fn with a private connection to db and removes the connection afterwards.
template <typename Fn> QString withConnection(const TestDatabase& db, bool toServerOnly, Fn fn)
{
    const QString name = uniqueConnectionName("setup");
    QString error;
    {
        TestDatabase target = db;
        if (toServerOnly)
            target.database.clear();
        QSqlDatabase con = openTestDatabase(target, name);
        if (!con.isOpen())
            error = QStringLiteral("Verbindung fehlgeschlagen: ") + con.lastError().text();
        else
            error = fn(con);
        con.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

qndb::SqlDialect dialectOf(const TestDatabase& db)
{
    return static_cast<qndb::SqlDialect>(db.dialect);
}

TestDatabase failed(const QString& message)
{
    QTest::qFail(qPrintable(QStringLiteral("createTestDatabase: ") + message), __FILE__, __LINE__);
    return {};
}

// The schema in one SQLite file per process, made in one transaction; each test
// database is a copy of it.
struct SqliteTemplate
{
    QString path;
    QString error;
};

const SqliteTemplate& sqliteTemplate()
{
    static const SqliteTemplate made = [] {
        SqliteTemplate result;
        if (!scratchFolder().isValid()) {
            result.error = QStringLiteral("temporary folder: ") + scratchFolder().errorString();
            return result;
        }
        TestDatabase db;
        db.serverType = QStringLiteral("SQLITE");
        db.dialect = 3;
        db.database = scratchFolder().filePath(QStringLiteral("schema.sqlite"));
        result.error = withConnection(db, false, [](QSqlDatabase& con) -> QString {
            if (!con.transaction())
                return con.lastError().text();
            const QString error = qndb::createSchema(con, qndb::SqlDialect::Sqlite);
            if (!error.isEmpty()) {
                con.rollback();
                return error;
            }
            return con.commit() ? QString() : con.lastError().text();
        });
        if (result.error.isEmpty())
            result.path = db.database;
        return result;
    }();
    return made;
}

TestDatabase createSqlite()
{
    const SqliteTemplate& schema = sqliteTemplate();
    if (schema.path.isEmpty())
        return failed(schema.error);
    TestDatabase db;
    db.serverType = QStringLiteral("SQLITE");
    db.dialect = 3;
    db.database =
        scratchFolder().filePath(QStringLiteral("test-%1.sqlite").arg(g_counter.fetchAndAddRelaxed(1)));
    if (!QFile::copy(schema.path, db.database))
        return failed(QStringLiteral("cannot copy %1 to %2").arg(schema.path, db.database));
    return db;
}

// ---- MariaDB: a database made once is emptied for later test cases ----
//
// Making the schema on the server takes seconds, emptying it milliseconds. A database
// made during one test case (test function and data row) is handed out again in a
// later case once no connection uses it: its triggers dropped, its rows deleted and its
// counters restarted. One whose tables a test changed is dropped instead. Databases made
// outside a test function or in initTestCase are never handed out again.

struct PooledDatabase
{
    QString name;
    QString testCase; // empty: kept for the whole run
};

QList<PooledDatabase>& mariadbPool()
{
    static QList<PooledDatabase> pool;
    return pool;
}

// The structure of a freshly made database (see structureOf), taken once.
QString& freshStructure()
{
    static QString structure;
    return structure;
}

QString currentTestCase()
{
    const char* function = QTest::currentTestFunction();
    if (!function || qstrcmp(function, "initTestCase") == 0 || qstrcmp(function, "cleanupTestCase") == 0)
        return {};
    return QString::fromUtf8(function) + QLatin1Char('/') + QString::fromUtf8(QTest::currentDataTag());
}

bool connectionOpenTo(const QString& database)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase con = QSqlDatabase::database(name, false);
        if (con.isOpen() && con.databaseName().compare(database, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Runs the query and gives its first column, one line per row.
QStringList firstColumn(QSqlQuery& q, const QString& sql, QString* error)
{
    QStringList values;
    if (!q.exec(sql)) {
        *error = sql + QLatin1Char('\n') + q.lastError().text();
        return values;
    }
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Tables, columns, indexes, triggers and routines of the connection's database.
QString structureOf(QSqlDatabase& con, QString* error)
{
    static const QStringList queries{
        QStringLiteral("SELECT CONCAT_WS('|', DEFAULT_CHARACTER_SET_NAME, DEFAULT_COLLATION_NAME) "
                       "FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = DATABASE()"),
        QStringLiteral("SELECT CONCAT_WS('|', TABLE_NAME, TABLE_TYPE, ENGINE, TABLE_COLLATION) "
                       "FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME"),
        QStringLiteral("SELECT CONCAT_WS('|', TABLE_NAME, ORDINAL_POSITION, COLUMN_NAME, COLUMN_TYPE, "
                       "IS_NULLABLE, IFNULL(COLUMN_DEFAULT, '-'), IFNULL(COLLATION_NAME, '-'), EXTRA) "
                       "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "ORDER BY TABLE_NAME, ORDINAL_POSITION"),
        QStringLiteral("SELECT CONCAT_WS('|', TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE) "
                       "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                       "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"),
        QStringLiteral("SELECT CONCAT_WS('|', ROUTINE_TYPE, ROUTINE_NAME) FROM information_schema.ROUTINES "
                       "WHERE ROUTINE_SCHEMA = DATABASE() ORDER BY ROUTINE_NAME"),
        QStringLiteral("SELECT EVENT_NAME FROM information_schema.EVENTS WHERE EVENT_SCHEMA = DATABASE()"),
    };
    QSqlQuery q(con);
    QStringList parts;
    for (const QString& sql : queries) {
        parts << firstColumn(q, sql, error).join(QLatin1Char('\n'));
        if (!error->isEmpty())
            return {};
    }
    return parts.join(QStringLiteral("\n--\n"));
}

QString quotedName(const QString& name)
{
    return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QStringLiteral("``")) +
           QLatin1Char('`');
}

// Drops the triggers, deletes every row and restarts the auto-increment counters, so that
// the database is as createSchema left it. Sets `changed` (and does nothing) when its
// structure is no longer the fresh one.
QString emptyDatabase(QSqlDatabase& con, bool& changed)
{
    QSqlQuery q(con);
    QString error;
    auto run = [&q, &error](const QString& sql) {
        if (!q.exec(sql))
            error = sql + QLatin1Char('\n') + q.lastError().text();
        return error.isEmpty();
    };
    const QStringList triggers = firstColumn(q, QStringLiteral("SHOW TRIGGERS"), &error);
    for (const QString& trigger : triggers) {
        if (!run(QStringLiteral("DROP TRIGGER ") + quotedName(trigger)))
            return error;
    }
    const QString structure = structureOf(con, &error);
    if (!error.isEmpty())
        return error;
    changed = structure != freshStructure();
    if (changed)
        return {};
    const QStringList tables = firstColumn(
        q,
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                       "ORDER BY TABLE_NAME"),
        &error);
    if (!error.isEmpty())
        return error;
    // One round trip finds the tables that hold rows.
    QStringList probes;
    for (const QString& table : tables)
        probes << QStringLiteral("EXISTS(SELECT 1 FROM %1)").arg(quotedName(table));
    if (!run(QStringLiteral("SELECT ") + probes.join(QStringLiteral(", "))) || !q.next())
        return error.isEmpty() ? QStringLiteral("no answer to the row probe") : error;
    QStringList filled;
    for (int i = 0; i < tables.size(); ++i) {
        if (q.value(i).toInt() != 0)
            filled << tables.at(i);
    }
    if (!run(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0")))
        return error;
    for (const QString& table : filled) {
        if (!run(QStringLiteral("DELETE FROM ") + quotedName(table)))
            return error;
    }
    const QStringList counted = firstColumn(
        q,
        QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                       "AND AUTO_INCREMENT > 1"),
        &error);
    for (const QString& table : counted) {
        if (!run(QStringLiteral("ALTER TABLE %1 AUTO_INCREMENT = 1").arg(quotedName(table))))
            return error;
    }
    run(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    return error;
}

TestDatabase mariadbServer()
{
    TestDatabase db;
    db.serverType = QStringLiteral("MYSQL");
    db.dialect = 1;
    db.server = qEnvironmentVariable("QNADMIN_MARIADB_HOST", QStringLiteral("127.0.0.1")) + QLatin1Char(':') +
                qEnvironmentVariable("QNADMIN_MARIADB_PORT");
    db.user = qEnvironmentVariable("QNADMIN_MARIADB_USER");
    db.password = qEnvironmentVariable("QNADMIN_MARIADB_PASSWORD");
    return db;
}

// A database of an earlier test case, emptied; its name stays in the pool. Empty when
// none is free. A database a test changed is dropped and leaves the pool.
QString reusedMariadb(const TestDatabase& server, const QString& testCase)
{
    QList<PooledDatabase>& pool = mariadbPool();
    for (qsizetype i = 0; i < pool.size(); ++i) {
        PooledDatabase& entry = pool[i];
        if (entry.testCase.isEmpty() || entry.testCase == testCase || connectionOpenTo(entry.name))
            continue;
        TestDatabase db = server;
        db.database = entry.name;
        bool changed = false;
        QString error =
            withConnection(db, false, [&changed](QSqlDatabase& con) { return emptyDatabase(con, changed); });
        if (error.isEmpty() && !changed) {
            entry.testCase = testCase;
            return entry.name;
        }
        if (!error.isEmpty())
            qWarning("createTestDatabase: %s not reused: %s", qPrintable(entry.name), qPrintable(error));
        withConnection(db, true, [&db](QSqlDatabase& con) {
            QSqlQuery q(con);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + quotedName(db.database));
            return QString();
        });
        pool.removeAt(i--);
    }
    return {};
}

TestDatabase createMariadb()
{
    if (!fixtureRunning())
        return failed(QStringLiteral(
            "no MariaDB fixture (QNADMIN_MARIADB_PORT is not set; register the test with MARIADB)"));
    TestDatabase db = mariadbServer();
    const QString testCase = currentTestCase();
    if (!testCase.isEmpty() && !freshStructure().isEmpty()) {
        db.database = reusedMariadb(db, testCase);
        if (!db.database.isEmpty())
            return db;
    }
    db.database = QStringLiteral("qn_%1_%2_%3")
                      .arg(QCoreApplication::applicationPid())
                      .arg(g_counter.fetchAndAddRelaxed(1))
                      .arg(QRandomGenerator::global()->bounded(1000000));
    QString error = withConnection(db, true, [&db](QSqlDatabase& con) -> QString {
        QSqlQuery q(con);
        if (!q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                        .arg(db.database)))
            return q.lastError().text();
        return {};
    });
    if (error.isEmpty()) {
        error = withConnection(db, false, [](QSqlDatabase& con) {
            QString error = qndb::createSchema(con, qndb::SqlDialect::Mysql);
            if (error.isEmpty() && freshStructure().isEmpty())
                freshStructure() = structureOf(con, &error);
            return error;
        });
    }
    if (!error.isEmpty())
        return failed(error);
    mariadbPool().append({db.database, testCase});
    return db;
}

} // namespace

bool mariadbAvailable()
{
    return fixtureRunning();
}

QStringList testBackends()
{
    QStringList backends{QStringLiteral("sqlite")};
    if (mariadbAvailable())
        backends << QStringLiteral("mariadb");
    return backends;
}

void addBackendColumn()
{
    QTest::addColumn<QString>("backend");
    for (const QString& backend : testBackends())
        QTest::newRow(qPrintable(backend)) << backend;
}

TestDatabase createTestDatabase(const QString& backend)
{
    if (backend == QLatin1String("sqlite"))
        return createSqlite();
    if (backend == QLatin1String("mariadb"))
        return createMariadb();
    return failed(QStringLiteral("unknown backend \"%1\"").arg(backend));
}

QSqlDatabase openTestDatabase(const TestDatabase& db, const QString& connectionName)
{
    if (db.dialect == 3) {
        QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        con.setDatabaseName(db.database);
        if (!db.database.isEmpty() && con.open()) // an empty name would open an in-memory database
            registerSqliteUnicodeUpper(con);
        return con;
    }
    QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    const qsizetype colon = db.server.lastIndexOf(QLatin1Char(':'));
    con.setHostName(colon < 0 ? db.server : db.server.left(colon));
    if (colon >= 0)
        con.setPort(db.server.mid(colon + 1).toInt());
    con.setUserName(db.user);
    con.setPassword(db.password);
    con.setDatabaseName(db.database);
    con.setConnectOptions(QStringLiteral("CLIENT_FOUND_ROWS=1"));
    con.open();
    return con;
}

bool insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows, QString* error)
{
    // SQLite syncs the file after every statement outside a transaction: many rows go
    // in one (the rows before a refused one stay, as they would without it). A connection
    // already inside a transaction keeps it.
    QSqlDatabase con = db;
    const bool ownTransaction =
        con.driverName() == QLatin1String("QSQLITE") && rows.size() > 1 && con.transaction();
    QSqlQuery q(con);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    bool ok = q.prepare(sql);
    if (!ok && error)
        *error = q.lastError().text();
    for (qsizetype r = 0; ok && r < rows.size(); ++r) {
        const QVariantList& row = rows.at(r);
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row.at(i));
        ok = q.exec();
        if (!ok && error)
            *error = QStringLiteral("%1: %2").arg(sql, q.lastError().text());
    }
    q.finish();
    if (ownTransaction && !con.commit()) {
        if (error && ok)
            *error = con.lastError().text();
        return false;
    }
    return ok;
}

bool loadDemoData(const TestDatabase& db, QString* error)
{
    const QString folder = scratchFolder().path();
    const QString message = withConnection(db, false, [&db, &folder](QSqlDatabase& con) {
        return qndb::insertDemoData(con, dialectOf(db), folder);
    });
    if (error)
        *error = message;
    return message.isEmpty();
}

} // namespace testsupport

namespace testsupport {} // namespace testsupport
