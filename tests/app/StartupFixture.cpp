#include "StartupFixture.h"

#include "lib/xAdoBib.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

StartupFixture::StartupFixture()
{
    m_db = testsupport::createTestDatabase(QStringLiteral("sqlite"));
    if (m_db.database.isEmpty())
        return;
    m_connection = QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::Id128);
    m_ok = testsupport::openTestDatabase(m_db, m_connection).isOpen() &&
           exec(QStringLiteral("INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, FILIALE, FirmenID) "
                               "VALUES (7, 'ADMIN', 'Demo', 'Administrator', '01', 12)"));
    writeIni();
}

StartupFixture::~StartupFixture()
{
    if (!m_connection.isEmpty()) {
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
    lines += paths;
    lines += QStringList{QStringLiteral("[Options]"), QStringLiteral("DatabaseDriverName=SQLITE"),
                         QStringLiteral("DatabaseName=") + m_db.database};
    lines += options;
    QFile file(iniFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

void StartupFixture::writeIniWithMissingDatabase() const
{
    QFile file(iniFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral("[Path]\r\nUser=%1\r\n[Options]\r\nDatabaseDriverName=SQLITE\r\n"
                                  "DatabaseName=%2/missing.sqlite\r\n")
                       .arg(userRoot(), folder())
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
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

int StartupFixture::count(const QString& sql) const
{
    return value(sql).toInt();
}

QString StartupFixture::value(const QString& sql) const
{
    QSqlQuery q(QSqlDatabase::database(m_connection));
    if (!q.exec(sql) || !q.next())
        return QString();
    return q.value(0).toString();
}
