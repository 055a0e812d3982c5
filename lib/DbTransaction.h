#pragma once

#include <QSqlDatabase>

class AdoQuery;
class DbConnection;

// One transaction on the connection: begun on construction, rolled back on
// destruction unless commit() was called. Throws DbError when begin or commit fail.
class DbTransaction
{
public:
    explicit DbTransaction(DbConnection* connection);
    explicit DbTransaction(AdoQuery* query);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    void commit();
    void rollback();

private:
    void begin();

    QSqlDatabase m_db;
    bool m_open = false;
};
