/*
 * Ties a database transaction to the lifetime of an object. Both constructors end in begin(), and
 * m_open, set only once the transaction has started, decides whether commit(), rollback() or the
 * destructor still have anything to do.
 */
#include "lib/DbTransaction.h"

#include "lib/AdoQuery.h"
#include "lib/DbConnection.h"
#include "lib/DbError.h"

#include <QSqlError>

DbTransaction::DbTransaction(DbConnection* connection) : m_db(connection->database())
{
    begin();
}

DbTransaction::DbTransaction(AdoQuery* query)
{
    if (!query->connection())
        throw DbError(QStringLiteral("Keine Verbindung für die Transaktion"));
    m_db = query->connection()->database();
    begin();
}

DbTransaction::~DbTransaction()
{
    if (m_open)
        m_db.rollback();
}

void DbTransaction::begin()
{
    if (!m_db.isOpen())
        throw DbError(QStringLiteral("Die Datenbank-Verbindung ist nicht geöffnet"));
    if (!m_db.transaction())
        throw DbError(m_db.lastError().text());
    m_open = true;
}

void DbTransaction::commit()
{
    if (!m_open)
        return;
    if (!m_db.commit()) {
        // The error text is taken before the rollback, which could replace lastError(). Clearing
        // m_open keeps the destructor from rolling back a second time.
        const QString text = m_db.lastError().text();
        m_db.rollback();
        m_open = false;
        throw DbError(text);
    }
    m_open = false;
}

void DbTransaction::rollback()
{
    if (m_open) {
        m_db.rollback();
        m_open = false;
    }
}
