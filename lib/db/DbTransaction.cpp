/*
 * Nests transactions on one connection through a depth counter and a rollback-only flag, both kept
 * on the connection. The guard that finds the depth at 0 begins and ends the database transaction;
 * guards joined later only change the depth, and their rollback() sets the flag that the outermost
 * commit() checks.
 */
#include "lib/db/DbTransaction.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"

#include <QSqlDatabase>
#include <QSqlError>

DbTransaction::DbTransaction(DbConnection* connection) : m_connection(connection)
{
    begin();
}

DbTransaction::DbTransaction(AdoQuery* query) : m_connection(query->connection())
{
    begin();
}

DbTransaction::~DbTransaction()
{
    rollback();
}

void DbTransaction::begin()
{
    if (!m_connection)
        throw DbError(QStringLiteral("Keine Verbindung für die Transaktion"));
    QSqlDatabase db = m_connection->openDatabase();
    m_outermost = m_connection->transactionDepth() == 0;
    if (m_outermost) {
        if (!db.transaction())
            throw DbError(db.lastError().text());
        // Clears the mark that a joined guard of an earlier transaction may have left, which would
        // make this commit() fail.
        m_connection->setTransactionRollbackOnly(false);
    }
    m_connection->setTransactionDepth(m_connection->transactionDepth() + 1);
    m_open = true;
}

void DbTransaction::finish()
{
    m_open = false;
    m_connection->setTransactionDepth(qMax(0, m_connection->transactionDepth() - 1));
}

void DbTransaction::commit()
{
    if (!m_open)
        return;
    // Closes the guard before anything below can throw, so the destructor's rollback() does
    // nothing and the depth is lowered once.
    finish();
    if (!m_outermost)
        return;
    QSqlDatabase db = m_connection->database();
    if (m_connection->transactionRollbackOnly()) {
        db.rollback();
        throw DbError(
            QStringLiteral("Die Transaktion wurde zurückgesetzt, weil ein Teil davon fehlgeschlagen ist"));
    }
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        throw DbError(text);
    }
}

void DbTransaction::rollback()
{
    if (!m_open)
        return;
    finish();
    if (m_outermost)
        m_connection->database().rollback();
    else
        m_connection->setTransactionRollbackOnly(true);
}
