// Logins against the private MariaDB server, which checks them: a wrong password, the
// ODBC data source of connection variant 0 and the fall-back to variant 1.
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/db/xAdoBib.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xAdoConnection.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

// Each test makes its own TDM and logs in through connect(), then asks the server which database
// it is in. The tests with a data source take its name from environment variables and fail if
// these are not set.
class TestServerLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before each test function, and a failure here keeps that function from
    // running.
    void init();
    void wrongPasswordGivesTheServersReason();
    void variantZeroThroughTheDataSource();
    void dataSourceDownFallsBackToVariantOne();

private:
    // What one login gave back. The code starts at -1, which is neither the 0 of a success nor the
    // 3 of a refused login, so a code that was never set cannot pass for either.
    struct Attempt
    {
        bool result = false;
        int code = -1;
        QString message;
    };
    // Hides QObject::connect() within this class; a signal connection here would need the
    // qualified name.
    Attempt connect(TDM& dm, const QString& password, int variant, const QString& dataSource);
    QString currentDatabase(TDM& dm);

    testsupport::TestDatabase m_db;
    QTemporaryDir m_dir;
    QString m_ini;
};

void TestServerLogin::init()
{
    m_db = testsupport::createTestDatabase(QStringLiteral("mariadb"));
    QVERIFY(!m_db.database.isEmpty());
    QVERIFY(!m_db.password.isEmpty()); // the fixture's login has a password the server checks
    m_ini = m_dir.filePath(QStringLiteral("QUORAN.ini"));
    // Written anew for each test, so a connection variant stored by an earlier one is gone and the
    // key starts out absent.
    QVERIFY(testsupport::writeFileBytes(m_ini, "[Options]\r\nDatabaseDriverName=MYSQL\r\n"));
}

TestServerLogin::Attempt TestServerLogin::connect(TDM& dm, const QString& password, int variant,
                                                  const QString& dataSource)
{
    Attempt a;
    a.result =
        xMakeADOConnection(dm.ADOConnection1, m_ini, QStringLiteral("MYSQL"), true, m_db.user, password,
                           m_db.database, m_db.server, variant, 0, a.code, a.message, dataSource);
    return a;
}

// Asks the server itself, because the connection's settings would show just what was requested. On
// failure it returns a text that is no database name, so the caller's comparison fails and shows
// it.
QString TestServerLogin::currentDatabase(TDM& dm)
{
    if (!OpenQryAdo(dm.qry1, {QStringLiteral("SELECT DATABASE() AS D")}))
        return QStringLiteral("<not read>");
    const QString name = dm.qry1->fieldByName(QStringLiteral("D")).asString();
    dm.qry1->close();
    return name;
}

void TestServerLogin::wrongPasswordGivesTheServersReason()
{
    TDM dm;
    // One added letter makes the password wrong while the rest of the settings stay right.
    const Attempt a = connect(dm, m_db.password + QStringLiteral("x"), 1, {});
    QVERIFY(!a.result);
    QCOMPARE(a.code, 3);
    // The first line is the general message; the server's own reason is looked for in the whole
    // text.
    const QStringList lines = a.message.split('\n');
    QCOMPARE(lines.first(),
             QStringLiteral("Anmeldung an Server nicht erfolgreich! Entweder ist der Server nicht "
                            "erreichbar oder die Einstellungen sind falsch."));
    QVERIFY2(a.message.contains(QStringLiteral("Access denied for user '%1'").arg(m_db.user)),
             qPrintable(a.message));
    QVERIFY(!dm.ADOConnection1->connected());

    // The right password with the same settings logs in.
    const Attempt ok = connect(dm, m_db.password, 1, {});
    // Uses the same TDM again, so a refused login must leave the connection usable.
    QVERIFY2(ok.result && ok.code == 0, qPrintable(ok.message));
    QCOMPARE(currentDatabase(dm), m_db.database);
}

void TestServerLogin::variantZeroThroughTheDataSource()
{
    const QString dsn = qEnvironmentVariable("QNADMIN_MARIADB_DSN");
    QVERIFY(!dsn.isEmpty());
    TDM dm;
    const Attempt a = connect(dm, m_db.password, 0, dsn);
    QVERIFY2(a.result && a.code == 0, qPrintable(a.message));
    // The string names just the data source and the login. The server and database passed to
    // connect() do not appear in it.
    QCOMPARE(
        dm.ADOConnection1->connectionString(),
        QStringLiteral("Provider=MSDASQL;DSN=%1;User=%2;Password=%3;").arg(dsn, m_db.user, m_db.password));
    QCOMPARE(dm.ADOConnection1->target().driver, QStringLiteral("QODBC"));
    // The data source names its own database, not the one passed by name.
    QCOMPARE(currentDatabase(dm), qEnvironmentVariable("QNADMIN_MARIADB_DSN_DATABASE"));
    // -1 is the default passed here, so the key is still absent: a login that works with the
    // requested variant stores nothing.
    QCOMPARE(
        IniFile(m_ini).ReadInteger(QStringLiteral("Options"), QStringLiteral("MySQLConncetionVariante"), -1),
        -1);
}

void TestServerLogin::dataSourceDownFallsBackToVariantOne()
{
    const QString dsn = qEnvironmentVariable("QNADMIN_MARIADB_DSN_DOWN");
    QVERIFY(!dsn.isEmpty());
    TDM dm;
    const Attempt a = connect(dm, m_db.password, 0, dsn);
    // The caller sees a plain success with code 0 although the data source was down.
    QVERIFY2(a.result && a.code == 0, qPrintable(a.message));
    QVERIFY(
        dm.ADOConnection1->connectionString().startsWith(QStringLiteral("DRIVER={MySQL ODBC 3.51 Driver};")));
    // The connection string names an ODBC driver, but the connection really runs over Qt's own
    // MySQL driver.
    QCOMPARE(dm.ADOConnection1->target().driver, QStringLiteral("QMYSQL"));
    // Variant 1 uses the database passed by name, unlike the data source, which brings its own.
    QCOMPARE(currentDatabase(dm), m_db.database);
    // The variant that worked is now stored in the INI file.
    QCOMPARE(
        IniFile(m_ini).ReadInteger(QStringLiteral("Options"), QStringLiteral("MySQLConncetionVariante"), -1),
        1);
    QCOMPARE(IniFile(m_ini).ReadString(QStringLiteral("Options"), QStringLiteral("DatabaseDriverName")),
             QStringLiteral("MYSQL")); // the rest of the INI kept
}

QNADMIN_TEST_MAIN(TestServerLogin)
#include "tst_serverlogin.moc"
