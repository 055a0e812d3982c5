#pragma once

class AdoQuery;
class DbConnection;

// One transaction on the connection: begun on construction, rolled back on
// destruction unless commit() was called. Throws DbError when begin or commit
// fail. A guard made while another is open on the same connection joins it:
// only the outermost one commits or rolls back, and it refuses to commit (rolls
// back and throws) once a joined guard has rolled back.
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
    void finish();

    DbConnection* m_connection = nullptr;
    bool m_open = false;
    bool m_outermost = false;
};
