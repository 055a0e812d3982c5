/*
 * Manages one named entry in Qt's connection registry and turns driver failures into DbError.
 * Setting a target closes and removes the old entry and registers a new one; opening then
 * connects, adds the SQLite function if asked and runs the target's start statements. A target
 * must therefore be set before opening. The ODBC driver names and the SQLite lock wait are shared
 * by the whole process, and the wait is read when a target is set.
 */
#include "lib/db/DbConnection.h"

#include "lib/db/DbError.h"
#include "lib/db/SqliteFunctions.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Qt replaces a connection registered again under the same name, so each object needs its own; the
// counter makes them end in 1, 2 and so on.
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("qnadmin-db-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString& mssqlDriver()
{
    static QString name = QStringLiteral("FreeTDS");
    return name;
}

QString& oracleDriver()
{
    static QString name = QStringLiteral("Oracle");
    return name;
}

constexpr int kSqliteBusyTimeoutMs = 3000;

int& busyTimeout()
{
    // The environment is read once, at first use. Text that is no number, or a negative one, falls
    // back to 3000, while 0 is accepted and means no waiting.
    static int ms = [] {
        bool ok = false;
        const int fromEnvironment = qEnvironmentVariableIntValue("QNADMIN_SQLITE_BUSY_TIMEOUT_MS", &ok);
        return ok && fromEnvironment >= 0 ? fromEnvironment : kSqliteBusyTimeoutMs;
    }();
    return ms;
}

// The driver's options with the lock wait: SQLite's default would be 5 s per statement.
QString withBusyTimeout(const QString& driver, const QString& options)
{
    // A timeout already given in the options wins over the shared one.
    if (driver != QLatin1String("QSQLITE") || options.contains(QLatin1String("QSQLITE_BUSY_TIMEOUT")))
        return options;
    const QString wait = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(sqliteBusyTimeoutMs());
    // With a wait of 3000, options "A=1" become "A=1;QSQLITE_BUSY_TIMEOUT=3000".
    return options.isEmpty() ? wait : options + QLatin1Char(';') + wait;
}

QString driverErrorText(const QSqlError& error)
{
    QString text = error.databaseText();
    // The driver's text goes in front of the database's, unless it is already part of it; if the
    // database gave none, it stands alone.
    if (!error.driverText().isEmpty() && !text.contains(error.driverText()))
        text = text.isEmpty() ? error.driverText() : error.driverText() + QStringLiteral(": ") + text;
    return text;
}

} // namespace

int sqliteBusyTimeoutMs()
{
    return busyTimeout();
}

void setSqliteBusyTimeoutMs(int ms)
{
    busyTimeout() = qMax(0, ms);
}

QString mssqlOdbcDriverName()
{
    return mssqlDriver();
}

void setMssqlOdbcDriverName(const QString& name)
{
    mssqlDriver() = name;
}

QString oracleOdbcDriverName()
{
    return oracleDriver();
}

void setOracleOdbcDriverName(const QString& name)
{
    oracleDriver() = name;
}

DbConnection::DbConnection(QObject* parent) : QObject(parent), m_connectionName(nextConnectionName()) {}

DbConnection::~DbConnection()
{
    // Closing comes first because Qt warns about removing a connection that is still in use.
    // Copies of the database handle and queries on it should be gone by then too.
    close();
    removeDatabase();
}

void DbConnection::removeDatabase()
{
    if (!m_added)
        return;
    m_added = false;
    QSqlDatabase::removeDatabase(m_connectionName);
}

void DbConnection::setTarget(const DbConnectionTarget& target)
{
    close();
    removeDatabase();
    m_target = target;
    // An empty driver leaves nothing registered, so a later open() fails with its first error.
    if (target.driver.isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::addDatabase(target.driver, m_connectionName);
    m_added = true;
    db.setDatabaseName(target.databaseName);
    db.setHostName(target.hostName);
    // The default of -1 leaves the port to the driver.
    if (target.port > 0)
        db.setPort(target.port);
    db.setUserName(target.userName);
    db.setPassword(target.password);
    db.setConnectOptions(withBusyTimeout(target.driver, target.connectOptions));
}

void DbConnection::open()
{
    m_lastError.clear();
    if (!m_added) {
        m_lastError = QStringLiteral("Keine Datenbank-Verbindung eingerichtet");
        throw DbError(m_lastError);
    }
    // Tested before connecting, because SQLite creates a missing file when it opens it.
    if (m_target.requireExistingFile && !QFileInfo::exists(m_target.databaseName)) {
        m_lastError = QStringLiteral("Datenbank-Datei nicht gefunden: %1").arg(m_target.databaseName);
        throw DbError(m_lastError);
    }
    QSqlDatabase db = database();
    if (!db.open()) {
        m_lastError = driverErrorText(db.lastError());
        throw DbError(m_lastError);
    }
    // SQLite functions belong to the open handle, so this is repeated at each opening, and before
    // the statements below, which may use it.
    if (m_target.registerUnicodeUpper)
        registerSqliteUnicodeUpper(db);
    for (const QString& statement : m_target.afterOpen) {
        QSqlQuery q(db);
        if (!q.exec(statement)) {
            m_lastError = driverErrorText(q.lastError());
            // A failed start statement closes the connection again, so connected() does not report
            // one that is half set up.
            db.close();
            throw DbError(m_lastError, statement);
        }
    }
}

void DbConnection::close()
{
    if (!m_added)
        return;
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

bool DbConnection::connected() const
{
    return m_added && database().isOpen();
}

QSqlDatabase DbConnection::database() const
{
    // The false keeps Qt from opening the connection as a side effect, which would bypass the file
    // check and the start statements in open().
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlDatabase DbConnection::openDatabase() const
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw DbError(QStringLiteral("Die Datenbank-Verbindung ist nicht geöffnet"));
    return db;
}
