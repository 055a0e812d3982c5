#pragma once

#include "tests/support/TestDatabase.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class DbConnection;

// A database with the schema and one user (or the demo data), and a program INI that points at it, in a
// private folder. The database is SQLite unless another backend ("mariadb") is named;
// the INI then logs in with the test server's login.
class StartupFixture
{
public:
    // What the database holds besides the schema: the one user ADMIN (no password), or
    // the demo data set (ADMIN with the password "demo").
    enum class Seed
    {
        OneUser,
        Demo,
    };
    explicit StartupFixture(const QString& backend = QStringLiteral("sqlite"), Seed seed = Seed::OneUser);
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
    // The program logs in as this login from the next writeIni on (MariaDB).
    void useLogin(const QString& user, const QString& password)
    {
        m_db.user = user;
        m_db.password = password;
    }
    // Writes an INI whose database cannot be opened (a missing SQLite file).
    void writeIniWithMissingDatabase() const;
    // The INI the demo is started with (its alias, its companies), on this database.
    void writeDemoIni() const;
    // The same naming the SQLite database at the path.
    void writeIniNamingDatabase(const QString& path) const;
    // Connects the program's connection to the fixture's database, as a successful
    // connection test does; the error code (0 when connected).
    int connectLater(DbConnection* connection) const;
    // Runs SQL on the database; false with a test failure message when it fails.
    bool exec(const QString& sql) const;
    // The first column of the first row as a number; -1 when the statement fails.
    int count(const QString& sql) const;
    QString value(const QString& sql) const;
    // The fixture's own connection to the database (not the program's).
    QSqlDatabase database() const { return QSqlDatabase::database(m_connection, false); }

private:
    QTemporaryDir m_dir;
    testsupport::TestDatabase m_db;
    QString m_connection;
    bool m_ok = false;
};
