/*
 * Sets up a database and an INI for tests that start the program, and gives those tests a way to
 * look into the database. The constructor creates the database, opens a connection of its own
 * under a unique name, fills in the data and writes the first INI. The ini writers all replace the
 * same file, so the last one called before the program starts decides what it connects to. exec,
 * count and value work on the fixture's own connection, which the destructor closes and removes.
 */
#include "StartupFixture.h"

#include "db/DemoData.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xAdoConnection.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

StartupFixture::StartupFixture(const QString& backend, Seed seed)
{
    m_db = testsupport::createTestDatabase(backend);
    // Without a database the fixture stays not ok, no connection name is set and no INI is
    // written; the destructor then has nothing to remove.
    if (m_db.database.isEmpty())
        return;
    // Qt keeps connections by name for the whole process, so a fixed name would make two fixtures
    // replace each other's connection.
    m_connection = QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::Id128);
    m_ok = testsupport::openTestDatabase(m_db, m_connection).isOpen();
    if (m_ok && seed == Seed::Demo) {
        QString error;
        m_ok = testsupport::loadDemoData(m_db, &error);
        if (!m_ok)
            QTest::qFail(qPrintable(QStringLiteral("Demodaten: ") + error), __FILE__, __LINE__);
    } else if (m_ok) {
        m_ok = exec(QStringLiteral("INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, FILIALE, FirmenID) "
                                   "VALUES (7, 'ADMIN', 'Demo', 'Administrator', '01', 12)"));
    }
    writeIni();
}

StartupFixture::~StartupFixture()
{
    if (!m_connection.isEmpty()) {
        // Passing false keeps Qt from reopening a closed connection. The handle is a temporary
        // that is gone before removeDatabase runs, which must not find the connection still in
        // use.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

QStringList StartupFixture::args(const QStringList& more) const
{
    return QStringList{iniSwitch()} + more;
}

void StartupFixture::writeIni(const QStringList& options, const QStringList& paths) const
{
    QStringList lines{QStringLiteral("[Path]"), QStringLiteral("Prog=") + m_dir.path() + QLatin1Char('/'),
                      QStringLiteral("User=") + userRoot()};
    // These lines have to come before [Options], or they would belong to the wrong section.
    lines += paths;
    lines += QStringList{QStringLiteral("[Options]"), QStringLiteral("DatabaseDriverName=") + m_db.serverType,
                         QStringLiteral("DatabaseName=") + m_db.database};
    // A database without a server, as with SQLite, gets no login keys at all.
    if (!m_db.server.isEmpty())
        lines += QStringList{QStringLiteral("DatabaseServerName=") + m_db.server,
                             QStringLiteral("UseSQLUser=1"), QStringLiteral("DatabaseUser=") + m_db.user,
                             QStringLiteral("DatabasePW=") + m_db.password};
    lines += options;
    QFile file(iniFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

void StartupFixture::writeDemoIni() const
{
    QFile file(iniFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(qndb::demoIniText(folder(), m_db.database).toUtf8());
}

void StartupFixture::writeIniWithMissingDatabase() const
{
    writeIniNamingDatabase(m_dir.filePath(QStringLiteral("missing.sqlite")));
}

void StartupFixture::writeIniNamingDatabase(const QString& path) const
{
    QFile file(iniFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral("[Path]\r\nUser=%1\r\n[Options]\r\nDatabaseDriverName=SQLITE\r\n"
                                  "DatabaseName=%2\r\n")
                       .arg(userRoot(), path)
                       .toUtf8());
}

int StartupFixture::connectLater(DbConnection* connection) const
{
    int code = -1;
    QString message;
    xMakeADOConnection(connection, QString(), QStringLiteral("SQLITE"), false, QString(), QString(),
                       m_db.database, QString(), 0, 0, code, message, QString());
    return code;
}

bool StartupFixture::exec(const QString& sql) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (q.exec(sql))
        return true;
    QTest::qFail(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
    return false;
}

int StartupFixture::count(const QString& sql) const
{
    bool ok = false;
    // Besides a failed statement, a missing row, NULL or text that is no number also ends as -1,
    // because value() returns text that toInt rejects.
    const int n = value(sql).toInt(&ok);
    return ok ? n : -1;
}

QString StartupFixture::value(const QString& sql) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.exec(sql) || !q.next())
        return QString();
    return q.value(0).toString();
}
