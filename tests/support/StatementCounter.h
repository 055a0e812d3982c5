#pragma once

#include <QSqlDatabase>

namespace testsupport {

// Counts the SELECT statements the database runs for one connection, as the
// database sees them (SQLite: its statement trace; MariaDB: the session's
// Com_select status), so that a test can tell how often a table was read.
class StatementCounter
{
public:
    explicit StatementCounter(const QSqlDatabase& db);
    ~StatementCounter();
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    // SELECTs run since the counter was made or last reset; -1 when it cannot count.
    int selects() const;
    void reset();

private:
    long long serverCount() const;

    QSqlDatabase m_db;
    void* m_handle = nullptr; // sqlite3*
    long long m_start = 0;
};

} // namespace testsupport
