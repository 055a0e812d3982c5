/*
 * Opens a database connection for one of four server types from the program's settings and reports
 * the outcome as a bool, an error code and a German message. The entry function picks the dialect,
 * closes the previous connection and hands over to one function per server type. Each of these
 * stores a provider and an ADO-style connection string, and, once its checks are passed, a target
 * with the data for a Qt driver before it tries to open. Failures are collected through one
 * helper, with code 17 for the server type, 5 for a missing name and 3 for a login or variant that
 * does not work.
 */
#include "lib/suite/xAdoConnection.h"

#include "lib/db/DbError.h"
#include "lib/db/SqlDialect.h"
#include "lib/formats/IniFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Also the first part of longer messages: loginFailedText adds the driver's reason, and the
// Windows login case adds the text below.
const QString kLoginFailed =
    QStringLiteral("Anmeldung an Server nicht erfolgreich! Entweder ist der Server nicht "
                   "erreichbar oder die Einstellungen sind falsch.");
// Starts with a line break because it is only used as an addition to kLoginFailed.
const QString kNoWindowsLogin =
    QStringLiteral("\nDie Windows-Anmeldung steht unter Linux nicht zur Verfügung; "
                   "bitte eine Datenbank-Anmeldung mit Benutzer und Passwort einrichten.");

// The login message followed by the driver's own reason, when it gave one.
QString loginFailedText(const DbConnection* Connection)
{
    // Meant to be called right after a failed tryOpen, which drops the exception itself; the
    // reason is taken from the connection instead. Trimming makes a reason of blanks or line
    // breaks count as none.
    const QString reason = Connection->lastError().trimmed();
    return reason.isEmpty() ? kLoginFailed : kLoginFailed + QLatin1Char('\n') + reason;
}

// "host:port", "host,port" or "[v6-address]:port" into its pieces.
void splitHostPort(const QString& server, QString& host, int& port)
{
    // The defaults hold for every early return below: the whole trimmed text as host and -1 for
    // "no port given". " db1,1433 " ends as host "db1" and port 1433.
    host = server.trimmed();
    port = -1;
    // Brackets are handled first, since the colons inside an IPv6 address must not be taken for
    // the port separator. "[::1]:3306" has its closing bracket at index 4, which leaves ":3306"
    // for the port and "::1" for the host. Without a closing bracket the text stays as it is.
    if (host.startsWith(QLatin1Char('['))) {
        const int close = int(host.indexOf(QLatin1Char(']')));
        if (close > 0) {
            const QString rest = host.mid(close + 1);
            bool ok = false;
            // Anything but a colon after the bracket leaves ok false, so the port stays -1 while
            // the host is still freed from its brackets.
            const int p = rest.startsWith(QLatin1Char(':')) ? rest.mid(1).toInt(&ok) : 0;
            if (ok && p > 0)
                port = p;
            host = host.mid(1, close - 1);
        }
        return;
    }
    if (host.count(QLatin1Char(':')) > 1)
        return; // a bare IPv6 address
    // Searches from the end for either separator. The result is -1 when there is none and 0 when
    // the text begins with one; in both cases no host could be split off, so the text is kept
    // whole.
    const int sep = int(host.lastIndexOf(QRegularExpression(QStringLiteral("[:,]"))));
    if (sep <= 0)
        return;
    bool ok = false;
    const int p = host.mid(sep + 1).toInt(&ok);
    // Host and port change only together. With "db1:abc" or "db1:0" the host remains the full text
    // and the port remains -1.
    if (ok && p > 0) {
        port = p;
        host = host.left(sep);
    }
}

// An ODBC connection-string value in braces, so ";" and "}" stay data.
QString odbcValue(const QString& value)
{
    // A copy is needed because replace() changes the string in place and the parameter is const.
    // The value a}b;c becomes {a}}b;c}.
    QString v = value;
    return QLatin1Char('{') + v.replace(QLatin1Char('}'), QStringLiteral("}}")) + QLatin1Char('}');
}

// Without a user the password is left out as well, so the connection string carries no login at
// all. Both values are inserted by one arg() call, so a "%2" inside the user name is not taken for
// a placeholder.
QString odbcLogin(const QString& user, const QString& password)
{
    if (user.isEmpty())
        return QString();
    return QStringLiteral("UID=%1;PWD=%2;").arg(odbcValue(user), odbcValue(password));
}

// A single arg() call fills both places, as it replaces every occurrence of the lowest
// placeholder. A timeout of 15 gives 15 for the connection and for the login.
const QString kOdbcTimeouts = QStringLiteral("SQL_ATTR_CONNECTION_TIMEOUT=%1;SQL_ATTR_LOGIN_TIMEOUT=%1");

// ODBC driver name from "[Options] <key>" of the program INI, else the default.
QString odbcDriverName(const QString& strIniFile, const QString& key, const QString& defaultName)
{
    // A missing INI file is a normal case and leads to the default name. An entry that is absent,
    // empty or made of blanks does the same further down.
    if (strIniFile.isEmpty() || !QFileInfo::exists(strIniFile))
        return defaultName;
    const QString name = IniFile(strIniFile).ReadString(QStringLiteral("Options"), key).trimmed();
    return name.isEmpty() ? defaultName : name;
}

// Turns the exception of open() into a bool, so that connectMysql can go on to its second way of
// connecting. Only DbError is caught; other exceptions reach the caller.
bool tryOpen(DbConnection* Connection)
{
    try {
        Connection->open();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// Sets the three outputs together so that they cannot disagree. It does not end the calling
// function, and a later call overwrites the code and message of an earlier one.
void fail(int code, const QString& message, int& iErrorCode, QString& sErrorMessage, bool& result)
{
    iErrorCode = code;
    sErrorMessage = message;
    result = false;
}

// Keeps two descriptions of the same login: the ADO text in s, and the ODBC string in the target,
// whose values are put in braces by odbcValue. Server and port are separated only for the target;
// s keeps the server name as configured.
void connectMssql(DbConnection* Connection, const QString& strIniFile, bool bUseSQLUser,
                  const QString& sSQLUser, const QString& sSQLPW, const QString& strDataBaseName,
                  const QString& sServerName, int& iErrorCode, QString& sErrorMessage, bool& result)
{
    QString s = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Current Language=German;");
    if (!bUseSQLUser)
        s += QStringLiteral("Integrated Security=SSPI;User ID=\"\";");
    else if (!sSQLUser.isEmpty())
        s += QStringLiteral("User ID=%1;Password=%2;").arg(sSQLUser, sSQLPW);
    if (!strDataBaseName.isEmpty())
        s += QStringLiteral("database=%1;").arg(strDataBaseName);
    else
        fail(5,
             QStringLiteral(
                 "Datenbank-Name fehlt in Konfiguration, Verbindung kann nicht hergestellt werden!"),
             iErrorCode, sErrorMessage, result);
    if (!sServerName.isEmpty())
        s += QStringLiteral("Server=%1;").arg(sServerName);
    else
        fail(5,
             QStringLiteral("Server-Name fehlt in Konfiguration, Verbindung kann nicht hergestellt werden!"),
             iErrorCode, sErrorMessage, result);
    Connection->setProvider(QStringLiteral("SQLOLEDB"));
    Connection->setConnectionString(s);

    // Checked after provider and connection string are set, so both are on the connection even
    // though no attempt to open follows.
    if (!bUseSQLUser) {
        fail(3, kLoginFailed + kNoWindowsLogin, iErrorCode, sErrorMessage, result);
        return;
    }
    QString host;
    int port = -1;
    splitHostPort(sServerName, host, port);
    DbConnectionTarget t;
    t.driver = QStringLiteral("QODBC");
    // All five values go in through one arg() call, so a "%" in a name or password is not expanded
    // again. Port and login bring their own semicolon and vanish completely when empty. "db1,1433"
    // with database "shop" gives SERVER={db1};PORT=1433;DATABASE={shop}; and without a port the
    // PORT part is missing.
    t.databaseName =
        QStringLiteral("DRIVER=%1;SERVER=%2;%3DATABASE=%4;%5TDS_Version=7.4;ClientCharset=UTF-8;")
            .arg(odbcValue(
                     odbcDriverName(strIniFile, QStringLiteral("MSSQLODBCDriver"), mssqlOdbcDriverName())),
                 odbcValue(host), port > 0 ? QStringLiteral("PORT=%1;").arg(port) : QString(),
                 odbcValue(strDataBaseName), odbcLogin(sSQLUser, sSQLPW));
    t.connectOptions = kOdbcTimeouts.arg(Connection->connectionTimeout());
    // Counterpart of "Current Language=German" in the ADO text. On SQL Server the session language
    // decides, among other things, how date texts are read.
    t.afterOpen = {QStringLiteral("SET LANGUAGE German")};
    Connection->setTarget(t);
    if (!tryOpen(Connection))
        fail(3, loginFailedText(Connection), iErrorCode, sErrorMessage, result);
}

// Builds the target for Qt's own MySQL driver. Names and password go into separate fields rather
// than a connection string, so they need no braces as in the ODBC targets.
DbConnectionTarget mysqlDriverTarget(DbConnection* Connection, const QString& sSQLUser, const QString& sSQLPW,
                                     const QString& strDataBaseName, const QString& sServerName)
{
    DbConnectionTarget t;
    t.driver = QStringLiteral("QMYSQL");
    // Writes straight into the target. Without a port in the server name the field becomes -1,
    // which is Qt's value for the default port.
    splitHostPort(sServerName, t.hostName, t.port);
    t.databaseName = strDataBaseName;
    t.userName = sSQLUser;
    t.password = sSQLPW;
    // CLIENT_FOUND_ROWS makes MySQL report the rows an UPDATE matched, not just those whose values
    // really changed. Reading and writing have a fixed limit of 300 seconds; only the connect
    // timeout follows the connection's setting.
    t.connectOptions =
        QStringLiteral("CLIENT_FOUND_ROWS;MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=300;"
                       "MYSQL_OPT_WRITE_TIMEOUT=300")
            .arg(Connection->connectionTimeout());
    return t;
}

// Variant 0 first tries the ODBC data source named in strDataBase and falls back to the direct
// driver; variant 1 goes to the direct driver at once. bUseSQLUser matters only for the data
// source, as the direct way uses sSQLUser in either case.
void connectMysql(DbConnection* Connection, const QString& strIniFile, bool bUseSQLUser,
                  const QString& sSQLUser, const QString& sSQLPW, const QString& strDataBaseName,
                  const QString& sServerName, int iVariante, const QString& strDataBase, int& iErrorCode,
                  QString& sErrorMessage, bool& result)
{
    if (iVariante != 0 && iVariante != 1) {
        fail(3,
             QStringLiteral("Unbekannte MySQL-Verbindungsvariante %1 (erlaubt sind 0 und 1)!").arg(iVariante),
             iErrorCode, sErrorMessage, result);
        return;
    }
    bool variant0Failed = false;
    if (iVariante == 0) {
        QString s = QStringLiteral("Provider=MSDASQL;");
        if (!strDataBase.isEmpty())
            s += QStringLiteral("DSN=%1;").arg(strDataBase);
        if (bUseSQLUser && !sSQLUser.isEmpty())
            s += QStringLiteral("User=%1;Password=%2;").arg(sSQLUser, sSQLPW);
        Connection->setProvider(QStringLiteral("MSDASQL"));
        Connection->setConnectionString(s);
        // Qt's ODBC driver writes "DSN=" before the name and the login after it itself.
        DbConnectionTarget t;
        t.driver = QStringLiteral("QODBC");
        if (!strDataBase.isEmpty())
            t.databaseName = odbcValue(strDataBase);
        // Without a database login both fields stay empty and no user is passed along with the
        // data source name.
        if (bUseSQLUser && !sSQLUser.isEmpty()) {
            t.userName = odbcValue(sSQLUser);
            t.password = odbcValue(sSQLPW);
        }
        t.connectOptions = kOdbcTimeouts.arg(Connection->connectionTimeout());
        Connection->setTarget(t);
        if (tryOpen(Connection))
            return;
        // No error is reported for the failed data source, because the direct way may still
        // succeed. The flag only decides whether the INI file is updated at the end.
        variant0Failed = true;
    }
    // Replaces the connection string of variant 0, so after a fallback the connection describes
    // the second attempt. Empty settings leave out their part.
    QString s = QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};");
    if (!sServerName.isEmpty())
        s += QStringLiteral("SERVER=%1;").arg(sServerName);
    if (!strDataBaseName.isEmpty())
        s += QStringLiteral("DATABASE=%1;").arg(strDataBaseName);
    if (!sSQLUser.isEmpty())
        s += QStringLiteral("USER=%1;PASSWORD=%2;").arg(sSQLUser, sSQLPW);
    s += QStringLiteral("OPTION=3;");
    Connection->setConnectionString(s);
    Connection->setProvider(QStringLiteral("MSDASQL"));
    Connection->setTarget(mysqlDriverTarget(Connection, sSQLUser, sSQLPW, strDataBaseName, sServerName));
    if (!tryOpen(Connection)) {
        fail(3, loginFailedText(Connection), iErrorCode, sErrorMessage, result);
        return;
    }
    // Reached only when the direct driver has opened the connection. Variant 1 is stored only if
    // the data source failed just before, so a setting of 1 is not written again and a failed
    // login changes nothing in the file.
    if (variant0Failed && !strIniFile.isEmpty()) {
        IniFile ini(strIniFile);
        ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("MySQLConncetionVariante"), 1);
    }
}

// The server name alone identifies the database here; it becomes Data Source in the ADO text and
// DBQ in the ODBC string. iAdoOracleTreiber selects the provider named in the ADO text (0 gives
// MSDAORA, any other value OraOLEDB) and has no influence on the target.
void connectOracle(DbConnection* Connection, const QString& strIniFile, bool bUseSQLUser,
                   const QString& sSQLUser, const QString& sSQLPW, const QString& sServerName,
                   int iAdoOracleTreiber, int& iErrorCode, QString& sErrorMessage, bool& result)
{
    Connection->setProvider(QStringLiteral("MSDAORA.1"));
    QString s = iAdoOracleTreiber == 0 ? QStringLiteral("Provider=MSDAORA.1; Data Source=")
                                       : QStringLiteral("Provider=OraOLEDB.Oracle.1; Data Source=");
    s += sServerName + QLatin1Char(';');
    if (!bUseSQLUser)
        s += QStringLiteral("Integrated Security=SSPI;User ID=\"\";");
    else if (!sSQLUser.isEmpty())
        s += QStringLiteral("User ID=%1;Password=%2;").arg(sSQLUser, sSQLPW);
    Connection->close();
    Connection->setConnectionString(s);
    if (!bUseSQLUser) {
        fail(3, kLoginFailed + kNoWindowsLogin, iErrorCode, sErrorMessage, result);
        return;
    }
    DbConnectionTarget t;
    t.driver = QStringLiteral("QODBC");
    // The login comes last because it may be empty; the string then simply ends after the DBQ
    // part.
    t.databaseName = QStringLiteral("DRIVER=%1;DBQ=%2;%3")
                         .arg(odbcValue(odbcDriverName(strIniFile, QStringLiteral("OracleODBCDriver"),
                                                       oracleOdbcDriverName())),
                              odbcValue(sServerName), odbcLogin(sSQLUser, sSQLPW));
    t.connectOptions = kOdbcTimeouts.arg(Connection->connectionTimeout());
    Connection->setTarget(t);
    if (!tryOpen(Connection))
        fail(3, loginFailedText(Connection), iErrorCode, sErrorMessage, result);
}

void connectSqlite(DbConnection* Connection, const QString& strDataBaseName, int& iErrorCode,
                   QString& sErrorMessage, bool& result)
{
    Connection->setProvider(QStringLiteral("SQLITE"));
    Connection->setConnectionString(QStringLiteral("Provider=SQLITE;Data Source=%1;").arg(strDataBaseName));
    // Has to stop before opening, since SQLite takes an empty name as a request for a temporary
    // database and would not report an error.
    if (strDataBaseName.isEmpty()) {
        fail(5,
             QStringLiteral(
                 "Datenbank-Name fehlt in Konfiguration, Verbindung kann nicht hergestellt werden!"),
             iErrorCode, sErrorMessage, result);
        return;
    }
    DbConnectionTarget t;
    t.driver = QStringLiteral("QSQLITE");
    t.databaseName = strDataBaseName;
    // SQLite's built-in upper() converts only ASCII letters, so "ä" would stay small without a
    // replacement.
    t.registerUnicodeUpper = true;
    // SQLite normally creates a missing file, so a mistyped path would otherwise look like a
    // successful login to an empty database.
    t.requireExistingFile = true;
    Connection->setTarget(t);
    if (!tryOpen(Connection))
        fail(3, loginFailedText(Connection), iErrorCode, sErrorMessage, result);
}

} // namespace

bool xMakeADOConnection(DbConnection* Connection, const QString& strIniFile, const QString& sServerType,
                        bool bUseSQLUser, const QString& sSQLUser, const QString& sSQLPW,
                        const QString& strDataBaseName, const QString& sServerName,
                        int iMySQLConncetionVariante, int iAdoOracleTreiber, int& iErrorCode,
                        QString& sErrorMessage, const QString& strDataBase)
{
    // Cleared first, so a successful call leaves code 0 and an empty message, whatever the
    // caller's variables held before.
    iErrorCode = 0;
    sErrorMessage.clear();
    bool result = true;
    // A negative value means the type is not known. For a known type iDB_SQL_DRV, which lives
    // outside this function, is set before the login is tried and so keeps the new dialect even
    // when the login fails; for an unknown or empty type it stays unchanged.
    const int dialect = dialectOfServerType(sServerType);
    if (sServerType.isEmpty())
        fail(17, QStringLiteral("DatenbankTyp fehlt!"), iErrorCode, sErrorMessage, result);
    else if (dialect < 0)
        fail(17,
             QStringLiteral("Unbekannter DatenbankTyp \"%1\"! Erlaubt sind MSSQL, MYSQL, ORACLE und SQLITE.")
                 .arg(sServerType),
             iErrorCode, sErrorMessage, result);
    else
        iDB_SQL_DRV = dialect;
    // The previous connection ends in every case, also when no new one can be made.
    const bool wasOpen = Connection->connected();
    Connection->close();
    if (!result)
        return result;
    if (wasOpen && Connection->connected())
        fail(3, QStringLiteral("Connection ist angeblich geöffnet, konnte aber nicht geöffnet werden!"),
             iErrorCode, sErrorMessage, result);

    // Only known dialects get here, as a negative one has already led to the return above. SQLite
    // takes the default branch, so a further dialect needs its own case or it would be opened as
    // an SQLite file.
    switch (dialect) {
    case DB_MSSQL:
        connectMssql(Connection, strIniFile, bUseSQLUser, sSQLUser, sSQLPW, strDataBaseName, sServerName,
                     iErrorCode, sErrorMessage, result);
        break;
    case DB_MYSQL:
        connectMysql(Connection, strIniFile, bUseSQLUser, sSQLUser, sSQLPW, strDataBaseName, sServerName,
                     iMySQLConncetionVariante, strDataBase, iErrorCode, sErrorMessage, result);
        break;
    case DB_ORACLE:
        connectOracle(Connection, strIniFile, bUseSQLUser, sSQLUser, sSQLPW, sServerName, iAdoOracleTreiber,
                      iErrorCode, sErrorMessage, result);
        break;
    default:
        connectSqlite(Connection, strDataBaseName, iErrorCode, sErrorMessage, result);
        break;
    }
    return result;
}
