#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Where and how the connection reaches its database through Qt's SQL drivers.
struct DbConnectionTarget
{
    QString driver;       // "QSQLITE", "QMYSQL", "QODBC"
    QString databaseName; // SQLite file, MariaDB database, ODBC connection string
    QString hostName;
    int port = -1;
    QString userName;
    QString password;
    QString connectOptions;
    QStringList afterOpen;             // statements run right after connecting
    bool registerUnicodeUpper = false; // SQLite: UPPER that knows umlauts
    bool requireExistingFile = false;  // SQLite: never create a missing file
};

// The one database connection of the program. Keeps the provider and the
// connection string text it was given and opens the Qt driver the target names.
class DbConnection : public QObject
{
    Q_OBJECT
public:
    explicit DbConnection(QObject* parent = nullptr);
    ~DbConnection() override;

    QString provider() const { return m_provider; }
    void setProvider(const QString& provider) { m_provider = provider; }
    QString connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& text) { m_connectionString = text; }

    // Seconds to wait for the server when connecting.
    int connectionTimeout() const { return m_connectionTimeout; }
    void setConnectionTimeout(int seconds) { m_connectionTimeout = seconds; }

    const DbConnectionTarget& target() const { return m_target; }
    void setTarget(const DbConnectionTarget& target);

    // Opens the target; throws DbError with the driver's text on failure.
    void open();
    void close();
    bool connected() const;

    // The Qt connection (valid after setTarget).
    QSqlDatabase database() const;
    // The Qt connection when it is open; throws DbError otherwise.
    QSqlDatabase openDatabase() const;
    QString connectionName() const { return m_connectionName; }
    QString driverName() const { return m_target.driver; }
    QString lastError() const { return m_lastError; }

    // Transactions open on this connection (DbTransaction nests through it).
    int transactionDepth() const { return m_transactionDepth; }
    void setTransactionDepth(int depth) { m_transactionDepth = depth; }
    // Set when a joined transaction rolled back: the outermost one may then not commit.
    bool transactionRollbackOnly() const { return m_transactionRollbackOnly; }
    void setTransactionRollbackOnly(bool rollbackOnly) { m_transactionRollbackOnly = rollbackOnly; }

private:
    void removeDatabase();

    QString m_connectionName;
    QString m_provider;
    QString m_connectionString;
    int m_connectionTimeout = 30;
    DbConnectionTarget m_target;
    QString m_lastError;
    bool m_added = false;
    int m_transactionDepth = 0;
    bool m_transactionRollbackOnly = false;
};

// Milliseconds an SQLite connection waits for a lock another process holds before its
// statement fails with "database is locked": 3000, or $QNADMIN_SQLITE_BUSY_TIMEOUT_MS.
// Servers (MariaDB, MSSQL) keep their own lock wait. Applies to connections set up after.
int sqliteBusyTimeoutMs();
void setSqliteBusyTimeoutMs(int ms);

// ODBC driver names used for MSSQL (FreeTDS) and Oracle; configurable.
QString mssqlOdbcDriverName();
void setMssqlOdbcDriverName(const QString& name);
QString oracleOdbcDriverName();
void setOracleOdbcDriverName(const QString& name);
