/*
 * Sets a savepoint inside a running transaction and undoes the work since then unless it is
 * released. The constructor sets it, release() keeps the work, and rollback() or the destructor
 * takes it back. The statements follow the global SQL dialect. After a rollback the database is
 * asked whether the outer transaction still lives, since some errors make a server or SQLite end
 * it by itself.
 */
#include "lib/db/DbSavepoint.h"

#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/db/SqlDialect.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

QString savepointStatement(int dialect, const QString& name)
{
    return dialect == DB_MSSQL ? QStringLiteral("SAVE TRANSACTION ") + name
                               : QStringLiteral("SAVEPOINT ") + name;
}

QString rollbackToSavepointStatement(int dialect, const QString& name)
{
    return dialect == DB_MSSQL ? QStringLiteral("ROLLBACK TRANSACTION ") + name
                               : QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
}

QString releaseSavepointStatement(int dialect, const QString& name)
{
    // These two have no statement for releasing a savepoint; the empty text tells callers to run
    // nothing.
    if (dialect == DB_MSSQL || dialect == DB_ORACLE)
        return {};
    return QStringLiteral("RELEASE SAVEPOINT ") + name;
}

namespace {

// The first column of a one-row answer; an invalid QVariant when it fails.
QVariant scalar(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return {};
    return q.value(0);
}

bool sqliteInTransaction(const QSqlDatabase& db)
{
    // Qt hands out the driver's native handle in a variant, so its type name is checked before the
    // cast. A handle of another type counts as an open transaction.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return true;
    sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
    // SQLite switches autocommit off while a transaction is open, so 0 means open.
    return !sqlite || sqlite3_get_autocommit(sqlite) == 0;
}

} // namespace

bool transactionOpen(DbConnection* connection)
{
    const QSqlDatabase db = connection->database();
    if (!db.isOpen())
        return false;
    if (db.driverName() == QLatin1String("QSQLITE"))
        return sqliteInTransaction(db);
    QVariant answer;
    switch (iDB_SQL_DRV) {
    case DB_MYSQL:
        answer = scalar(db, QStringLiteral("SELECT @@in_transaction"));
        break;
    case DB_MSSQL:
        answer = scalar(db, QStringLiteral("SELECT @@TRANCOUNT"));
        break;
    default:
        break;
    }
    // A question that failed, or a dialect without one, counts as open. On MSSQL the answer is a
    // nesting count, so 2 is open as well.
    return !answer.isValid() || answer.toInt() > 0;
}

DbSavepoint::DbSavepoint(DbConnection* connection, const QString& name)
    : m_connection(connection), m_name(name)
{
    // The order matters: the null test guards the calls after it. Depth 0 is refused because
    // SQLite would otherwise start a transaction of its own with the savepoint.
    if (!m_connection || m_connection->transactionDepth() == 0 || !transactionOpen(m_connection))
        throw DbError(QStringLiteral("Die Transaktion ist nicht mehr offen."));
    QString error;
    if (!exec(savepointStatement(iDB_SQL_DRV, m_name), &error))
        throw DbError(error, savepointStatement(iDB_SQL_DRV, m_name));
    m_open = true;
}

DbSavepoint::~DbSavepoint()
{
    // rollback() reports failure by its result rather than by throwing, as a destructor needs;
    // here the result is dropped.
    if (m_open)
        rollback(nullptr);
}

bool DbSavepoint::exec(const QString& sql, QString* error) const
{
    QSqlQuery q(m_connection->database());
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

void DbSavepoint::release()
{
    if (!m_open)
        return;
    // Where the dialect has no release statement, the savepoint is just marked as closed and ends
    // with the transaction.
    const QString sql = releaseSavepointStatement(iDB_SQL_DRV, m_name);
    QString error;
    if (!sql.isEmpty() && !exec(sql, &error))
        throw DbError(error, sql); // still open: a rollback to it tells whether the transaction lives
    m_open = false;
}

bool DbSavepoint::rollback(QString* error)
{
    if (!m_open)
        return true;
    // Cleared before the attempt, so the destructor does not repeat a failed rollback; a further
    // call returns true without running anything.
    m_open = false;
    if (!exec(rollbackToSavepointStatement(iDB_SQL_DRV, m_name), error))
        return false;
    // SQLite and MariaDB keep the savepoint after a rollback to it.
    const QString release = releaseSavepointStatement(iDB_SQL_DRV, m_name);
    // A failure here is ignored because the work is already undone.
    if (!release.isEmpty())
        exec(release, nullptr);
    // False here means that the outer transaction is gone, so the caller cannot go on with it.
    if (transactionOpen(m_connection))
        return true;
    if (error)
        *error = QStringLiteral("Die Transaktion ist nicht mehr offen.");
    return false;
}
