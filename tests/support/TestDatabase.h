#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace testsupport {

struct TestDatabase
{
    QString serverType; // "SQLITE" or "MYSQL" (the program's server-type texts)
    QString server;     // "" for SQLite; "127.0.0.1:<port>" for MariaDB
    QString database;   // SQLite: absolute file path; MariaDB: database name
    QString user;       // MariaDB login ("" for SQLite)
    QString password;
    int dialect = 3; // iDB_SQL_DRV value: 3 SQLite, 1 MySQL
};

// Data-driven helper: adds a QString column "backend" and rows "sqlite" and "mariadb".
// The "mariadb" row is added only when the test runs with the MariaDB fixture
// (QNADMIN_MARIADB_PORT set); tests registered with MARIADB always have it.
void addBackendColumn();

// True when the test runs with the MariaDB fixture.
bool mariadbAvailable();

// The backends a test runs on: "sqlite", and "mariadb" with the fixture.
QStringList testBackends();

// A fresh, empty database with the whole schema for backend "sqlite" or "mariadb"
// (SQLite: a new file in a temporary folder that lives until the process ends, copied
//  from one schema file made per process; MariaDB: a database with a unique name on the
//  fixture server). On MariaDB a database made in an earlier test case (test function
// and data row) that no connection uses any more is emptied and handed out again:
// triggers dropped, rows deleted, counters restarted; one whose tables a test changed is
// dropped instead. Databases made outside a test function or in initTestCase are never
// handed out again. When it cannot be made, the running test is marked failed with the
// reason and the result has an empty `database`.
TestDatabase createTestDatabase(const QString& backend);

// Plain Qt connection to it under the given connection name (SQLite gets the Unicode UPPER).
// Not open when the connection fails (lastError() tells why).
QSqlDatabase openTestDatabase(const TestDatabase& db, const QString& connectionName);

// Inserts rows (values in the order of the columns, bound) into a table of an open
// connection. False at the first row refused; error (when given) says why.
bool insertRows(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                const QList<QVariantList>& rows, QString* error = nullptr);

// Inserts the demo data set into it.
bool loadDemoData(const TestDatabase& db, QString* error);

} // namespace testsupport
