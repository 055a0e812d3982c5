#pragma once

#include "tests/support/TestDatabase.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class DbConnection;

// A SQLite database with the schema, one user and a program INI that points at it,
// all in a private folder.
class StartupFixture
{
public:
    StartupFixture();
    ~StartupFixture();

    bool ok() const { return m_ok; }
    const testsupport::TestDatabase& db() const { return m_db; }
    QString folder() const { return m_dir.path(); }
    QString iniFile() const { return m_dir.filePath(QStringLiteral("site.INI")); }
    QString userRoot() const { return m_dir.filePath(QStringLiteral("User")); }
    // The "/K=" switch naming the INI.
    QString iniSwitch() const { return QStringLiteral("/K=") + m_dir.filePath(QStringLiteral("site")); }
    QStringList args(const QStringList& more = {}) const;

    // Writes the INI: the connection to the database plus the given [Options] and
    // [Path] lines (key=value).
    void writeIni(const QStringList& options = {}, const QStringList& paths = {}) const;
    // Writes an INI whose database cannot be opened (a missing SQLite file).
    void writeIniWithMissingDatabase() const;
    // Connects the program's connection to the fixture's database, as a successful
    // connection test does; the error code (0 when connected).
    int connectLater(DbConnection* connection) const;
    // Runs SQL on the database; false with a test failure message when it fails.
    bool exec(const QString& sql) const;
    int count(const QString& sql) const;
    QString value(const QString& sql) const;

private:
    QTemporaryDir m_dir;
    testsupport::TestDatabase m_db;
    QString m_connection;
    bool m_ok = false;
};
