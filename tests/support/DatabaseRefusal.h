#pragma once

#include "tests/support/TestDatabase.h"

#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// Makes a test database stop answering a program's connection for a while, as a lock
// held elsewhere or rights taken away would, and answer again afterwards.
// SQLite: a second connection holds BEGIN EXCLUSIVE and the program's connection waits
// only briefly for it (short busy timeout). MariaDB: the program logs in with a login
// of its own (login()) that holds table rights on this database only; refusing revokes
// them, answering grants them back (table rights take effect at the next statement).
class DatabaseRefusal
{
public:
    // Prepares the refusal; false (and the test failed with the reason) when it cannot.
    explicit DatabaseRefusal(const TestDatabase& db);
    ~DatabaseRefusal();
    DatabaseRefusal(const DatabaseRefusal&) = delete;
    DatabaseRefusal& operator=(const DatabaseRefusal&) = delete;

    bool ok() const { return m_ok; }
    // The database the program should connect to: for MariaDB with the own login.
    const TestDatabase& login() const { return m_login; }
    // Once the program's connection is open: makes it wait only briefly for a lock.
    bool shortenWaits(const QSqlDatabase& programConnection);

    bool refuse();
    bool answer();
    bool refusing() const { return m_refusing; }
    // A part of the text the database gives on a refused statement.
    QString refusalText() const;

private:
    bool run(const QString& sql);
    bool grantTables(bool grant);

    TestDatabase m_db;
    TestDatabase m_login;
    QString m_connection;
    bool m_ok = false;
    bool m_refusing = false;
};

} // namespace testsupport
