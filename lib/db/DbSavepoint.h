#pragma once

#include <QString>

class DbConnection;

// The statements of a savepoint in a dialect (0 MSSQL, 1 MYSQL, 2 ORACLE, 3 SQLITE).
// MSSQL and Oracle have no release: theirs is empty.
QString savepointStatement(int dialect, const QString& name);
QString rollbackToSavepointStatement(int dialect, const QString& name);
QString releaseSavepointStatement(int dialect, const QString& name);

// Whether the connection is inside a transaction, as the database itself says: false
// once the database has ended it (a deadlock victim, a trigger's RAISE(ROLLBACK), an
// error that dooms an MSSQL transaction). Where the database cannot say (Oracle, a
// server without the variable), true: then a failed rollback to a savepoint tells.
bool transactionOpen(DbConnection* connection);

// A savepoint inside the open transaction of the connection (DbTransaction): set on
// construction, undone to on destruction unless released. A statement that fails
// after it can be undone alone with rollback(), leaving the transaction open.
class DbSavepoint
{
public:
    // Throws DbError when no transaction is open or the savepoint cannot be set.
    DbSavepoint(DbConnection* connection, const QString& name);
    ~DbSavepoint();
    DbSavepoint(const DbSavepoint&) = delete;
    DbSavepoint& operator=(const DbSavepoint&) = delete;

    // Keeps what ran since the savepoint. Throws DbError (the savepoint stays set then).
    void release();
    // Undoes what ran since the savepoint. False with the database's text when it cannot:
    // the transaction is gone and everything since its begin with it.
    bool rollback(QString* error);

private:
    bool exec(const QString& sql, QString* error) const;

    DbConnection* m_connection;
    QString m_name;
    bool m_open = false;
};
