#include "tests/support/DatabaseRefusal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

namespace testsupport {

namespace {

bool sqlite(const TestDatabase& db)
{
    return db.dialect == 3;
}

// root over the server's socket: it may grant and revoke.
QSqlDatabase openRoot(const QString& name)
{
    QSqlDatabase con = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    con.setUserName(QStringLiteral("root"));
    con.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + qEnvironmentVariable("QNADMIN_MARIADB_SOCKET"));
    con.open();
    return con;
}

QString fail(const QString& what)
{
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    return what;
}

} // namespace

DatabaseRefusal::DatabaseRefusal(const TestDatabase& db) : m_db(db), m_login(db)
{
    m_connection = QStringLiteral("refusal-") + QUuid::createUuid().toString(QUuid::Id128);
    if (sqlite(db)) {
        QSqlDatabase con = openTestDatabase(db, m_connection);
        if (!con.isOpen()) {
            fail(QStringLiteral("second connection: ") + con.lastError().text());
            return;
        }
        m_ok = run(QStringLiteral("PRAGMA busy_timeout = 2000"));
        return;
    }
    QSqlDatabase root = openRoot(m_connection);
    if (!root.isOpen()) {
        fail(QStringLiteral("root over the socket: ") + root.lastError().text());
        return;
    }
    m_login.user = QStringLiteral("qnr") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    m_login.password = QStringLiteral("Refusal-7");
    m_ok = run(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'")
                   .arg(m_login.user, m_login.password)) &&
           grantTables(true);
}

DatabaseRefusal::~DatabaseRefusal()
{
    if (m_refusing)
        answer();
    if (!sqlite(m_db) && m_ok)
        run(QStringLiteral("DROP USER '%1'@'127.0.0.1'").arg(m_login.user));
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool DatabaseRefusal::run(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (q.exec(sql))
        return true;
    fail(sql + QStringLiteral(": ") + q.lastError().text());
    return false;
}

bool DatabaseRefusal::grantTables(bool grant)
{
    QSqlQuery tables(QSqlDatabase::database(m_connection, false));
    if (!tables.exec(
            QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'")
                .arg(m_db.database))) {
        fail(QStringLiteral("tables: ") + tables.lastError().text());
        return false;
    }
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString& table : names) {
        const QString sql =
            grant
                ? QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON `%1`.`%2` TO '%3'@'127.0.0.1'")
                : QStringLiteral("REVOKE SELECT, INSERT, UPDATE, DELETE ON `%1`.`%2` FROM '%3'@'127.0.0.1'");
        if (!run(sql.arg(m_db.database, table, m_login.user)))
            return false;
    }
    return true;
}

bool DatabaseRefusal::shortenWaits(const QSqlDatabase& programConnection)
{
    if (!sqlite(m_db))
        return true;
    QSqlQuery q(programConnection);
    if (q.exec(QStringLiteral("PRAGMA busy_timeout = 50")))
        return true;
    fail(QStringLiteral("busy timeout: ") + q.lastError().text());
    return false;
}

bool DatabaseRefusal::refuse()
{
    if (m_refusing)
        return true;
    m_refusing = sqlite(m_db) ? run(QStringLiteral("BEGIN EXCLUSIVE")) : grantTables(false);
    return m_refusing;
}

bool DatabaseRefusal::answer()
{
    if (!m_refusing)
        return true;
    const bool done = sqlite(m_db) ? run(QStringLiteral("ROLLBACK")) : grantTables(true);
    m_refusing = !done;
    return done;
}

QString DatabaseRefusal::refusalText() const
{
    return sqlite(m_db) ? QStringLiteral("database is locked") : QStringLiteral("command denied");
}

} // namespace testsupport
