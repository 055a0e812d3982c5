#pragma once

#include "tests/support/TestDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// Makes a test database stop answering a program's connection for a while, as a lock
// held elsewhere does, and answer again afterwards. A second connection holds the lock:
// SQLite BEGIN EXCLUSIVE; MariaDB LOCK TABLES ... WRITE on every table of the database.
// The program's connection then waits only briefly (shortenWaits) and gets the
// database's lock error.
class DatabaseRefusal
{
public:
    // Prepares the refusal; false (and the test failed with the reason) when it cannot.
    explicit DatabaseRefusal(const TestDatabase& db);
    ~DatabaseRefusal();
    DatabaseRefusal(const DatabaseRefusal&) = delete;
    DatabaseRefusal& operator=(const DatabaseRefusal&) = delete;

    bool ok() const { return m_ok; }
    // The database the program should connect to.
    const TestDatabase& login() const { return m_db; }
    // Once the program's connection is open: makes it wait only briefly for a lock
    // (SQLite: busy timeout; MariaDB: the session's lock wait timeouts).
    bool shortenWaits(const QSqlDatabase& programConnection);

    bool refuse();
    bool answer();
    bool refusing() const { return m_refusing; }
    // A part of the text the database gives on a refused statement.
    QString refusalText() const;
    // Empty when a message shown for a refused statement explains it: a German sentence
    // saying what could not be done (first, or under the suite's label "Fehler:"), the
    // database's text after it; otherwise what is wrong with it.
    QString unexplained(const QString& message) const;

private:
    bool run(const QString& sql);
    bool lockTables();

    TestDatabase m_db;
    QString m_connection;
    bool m_ok = false;
    bool m_refusing = false;
};

} // namespace testsupport
