#include "tests/support/TestDatabase.h"

#include "db/DemoData.h"
#include "db/SchemaDdl.h"
#include "lib/SqliteFunctions.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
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

TestDatabase createSqlite()
{
    if (!scratchFolder().isValid())
        return failed(QStringLiteral("temporary folder: ") + scratchFolder().errorString());
    TestDatabase db;
    db.serverType = QStringLiteral("SQLITE");
    db.dialect = 3;
    db.database =
        scratchFolder().filePath(QStringLiteral("test-%1.sqlite").arg(g_counter.fetchAndAddRelaxed(1)));
    const QString error = withConnection(
        db, false, [](QSqlDatabase& con) { return qndb::createSchema(con, qndb::SqlDialect::Sqlite); });
    if (!error.isEmpty())
        return failed(error);
    return db;
}

TestDatabase createMariadb()
{
    const QString port = qEnvironmentVariable("QNADMIN_MARIADB_PORT");
    if (port.isEmpty())
        return failed(QStringLiteral(
            "no MariaDB fixture (QNADMIN_MARIADB_PORT is not set; register the test with MARIADB)"));
    TestDatabase db;
    db.serverType = QStringLiteral("MYSQL");
    db.dialect = 1;
    db.server =
        qEnvironmentVariable("QNADMIN_MARIADB_HOST", QStringLiteral("127.0.0.1")) + QLatin1Char(':') + port;
    db.user = qEnvironmentVariable("QNADMIN_MARIADB_USER");
    db.password = qEnvironmentVariable("QNADMIN_MARIADB_PASSWORD");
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
        error = withConnection(
            db, false, [](QSqlDatabase& con) { return qndb::createSchema(con, qndb::SqlDialect::Mysql); });
    }
    if (!error.isEmpty())
        return failed(error);
    return db;
}

} // namespace

bool mariadbAvailable()
{
    return !qEnvironmentVariable("QNADMIN_MARIADB_PORT").isEmpty();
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
    QSqlQuery q(db);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")),
                                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (const QVariantList& row : rows) {
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row.at(i));
        if (!q.exec()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(sql, q.lastError().text());
            return false;
        }
    }
    return true;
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

namespace testsupport {

bool createRefusingTrigger(const QSqlDatabase& db, const QString& backend, const QString& table,
                           const QString& event, const QString& condition, QString* error)
{
    const QString name = QStringLiteral("refuse_%1_%2").arg(table, event).toLower();
    const QString sql = backend == QLatin1String("sqlite")
                            ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 "
                                             "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END")
                                  .arg(name, event, table, condition)
                            : QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW IF %4 THEN "
                                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'abgelehnt'; END IF")
                                  .arg(name, event, table.toLower(), condition);
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

} // namespace testsupport
