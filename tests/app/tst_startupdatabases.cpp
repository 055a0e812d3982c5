// The start-up's database steps on SQLite and on the MariaDB server, logging in with
// the test login: the refused password and the journal row of the start.
#include "StartupFixture.h"
#include "app/FMainQnAdmin.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xDecode.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

// Each test function runs whole program starts on a new fixture, once per global backend row. The
// window's constructor performs the login and database steps, so ScopedFakeUi must be installed
// before start() is called. Results are then read from the window's state and, through the
// fixture, directly from the database.
class TestStartupDatabases : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows added here are global data: Qt Test repeats init(), the test and cleanup() for each
    // one.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup() { m_fx.reset(); }

    void wrongPasswordRefused();
    void journalRowAtStart();
    void profileFolderUnderTheStoredName();

private:
    // A refused start still returns a window, so callers must ask startRefused() or
    // startUpComplete().
    std::unique_ptr<TFrmMainQnAdmin> start(const QStringList& args)
    {
        return std::make_unique<TFrmMainQnAdmin>(m_fx->args(args));
    }
    // Counts without a filter, so 1 means a single row of whatever kind.
    int journalRows() const { return m_fx->count(QStringLiteral("SELECT COUNT(*) FROM vdiv")); }

    std::unique_ptr<StartupFixture> m_fx;
};

void TestStartupDatabases::init()
{
    QFETCH_GLOBAL(QString, backend);
    m_fx = std::make_unique<StartupFixture>(backend);
    // When this fails, Qt Test skips the test function, which is why the tests use m_fx unchecked.
    QVERIFY(m_fx->ok());
}

void TestStartupDatabases::wrongPasswordRefused()
{
    QVERIFY(m_fx->exec("UPDATE JYVUSER SET PASSWORT=" + GetSQLStringExact(PassVerschl("geheim").value())));
    {
        // The block destroys the first window and its fake UI before the second start begins.
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, "QUORAN Admin: Benutzername oder Passwort ist ungültig!", MsgDlgType::Error);
        auto w = start({"/U=ADMIN", "/P=falsch"});
        QVERIFY(w->startRefused());
        QVERIFY(w->exitCode() != 0);
        // Nothing is journalled for the refused login, so the single row counted below comes from
        // the second start.
        QCOMPARE(journalRows(), 0);
    }
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=geheim"});
    QVERIFY(!w->startRefused());
    QVERIFY(w->startUpComplete());
    QCOMPARE(journalRows(), 1);
}

void TestStartupDatabases::journalRowAtStart()
{
    ScopedFakeUi ui;
    // Pins the values that reach the row: 9:05:30 is stored as 09:05, while jdoe and WS-07 fill
    // the last two columns.
    ui->setNow(QDateTime(QDate(2026, 12, 1), QTime(9, 5, 30)));
    ui->setUserName("jdoe");
    ui->setComputerName("WS-07");
    auto w = start({"/U=ADMIN", "/P=x"});
    QVERIFY(w->startUpComplete());
    QCOMPARE(journalRows(), 1);
    const QStringList columns{"IDENTIFIKATION_KENNZ_01", "IDENTIFIKATION_KENNZ_02",
                              "IDENTIFIKATION_KENNZ_03", "IDENTIFIKATION_STRING",
                              "STRING_KENNZ_200_01",     "STRING_KENNZ_160_01",
                              "STRING_KENNZ_005_01",     "STRING_KENNZ_010_01",
                              "STRING_KENNZ_200_02",     "MEMO_01"};
    QStringList row;
    // These queries have no WHERE clause and rely on the single row checked above.
    for (const QString& column : columns)
        row << m_fx->value("SELECT " + column + " FROM vdiv");
    QCOMPARE(row.join('|'),
             QString("1|2843|741|AENDERUNG_PARAMETER|ALLE PARAMETER|Programm-Parameter Fenster "
                     "wurde geöffnet|09:05|ADMIN|jdoe|WS-07"));
    QCOMPARE(m_fx->value("SELECT DATETIME_01 FROM vdiv").left(10).replace('T', ' '), QString("2026-12-01"));
}

// "/U=admin" logs ADMIN in: the user folder and the profiles carry the name as stored,
// so there is one folder per user whatever case the name was given in.
void TestStartupDatabases::profileFolderUnderTheStoredName()
{
    ScopedFakeUi ui;
    for (const char* given : {"/U=admin", "/U=Admin", "/U=ADMIN"}) {
        auto w = start({given, "/P=x"});
        QVERIFY(w->startUpComplete());
        const QDir root(m_fx->userRoot());
        QCOMPARE(w->state().strUserDir, root.filePath("ADMIN"));
        QCOMPARE(w->state().strUserProfile, root.filePath("ADMIN/ADMIN.JUP"));
        QCOMPARE(w->state().strUserGridProfile, root.filePath("ADMIN/ADMIN.JGP"));
    }
    // All three starts share one user root, so a folder under another spelling would remain and
    // show up here.
    QCOMPARE(QDir(m_fx->userRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"ADMIN"});
}

QNADMIN_TEST_MAIN(TestStartupDatabases)
#include "tst_startupdatabases.moc"
