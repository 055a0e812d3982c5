// Start-up of the main window against a SQLite database with a scripted UiServices.
#include "StartupFixture.h"
#include "admin/AccessPage.h"
#include "admin/CurrentUsersPage.h"
#include "admin/JournalPage.h"
#include "app/ConnectionPage.h"
#include "app/DlgPercent.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPages.h"
#include "app/StartPage.h"
#include "app/StartupSteps.h"
#include "dialogs/DArtBaum.h"
#include "lib/db/DataModul.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xDecode.h"
#include "lib/ui/Pager.h"
#include "lib/ui/StyleSettings.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/ParamTreePage.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"
#include "tools/ToolsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

// Runs the program's start-up inside the test process, with the fixture's INI file and SQLite
// database, and compares the log, the program state, the pages and the files left behind. The
// usual order is to change the fixture, script the expected messages, call start() and then
// inspect the window, because the window's constructor already performs the start-up. The tests of
// GetIni, GetVersion and updateOffered call these functions directly and need no window.
// Environment variables, the stored style and the help address outlast a single window, so tests
// that change them put them back or set them anew.
class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void getIniPasswordSources_data();
    void getIniPasswordSources();
    void getIniDefaults();
    void defaultFoldersFollowDataHome_data();
    void defaultFoldersFollowDataHome();
    void versionText_data();
    void versionText();
    void updateDecision_data();
    void updateDecision();

    void logLinesAndProgress();
    void defaultParameters();
    void seededParameters();
    void refusedStart_data();
    void refusedStart();
    void failedConnection();
    void laterPageSwitchKeepsJournalPage();
    void missingIniIsNamed();
    void failedStepIsCaught_data();
    void failedStepIsCaught();
    void missingArticleGroupsLogged();
    void companySelectors();
    void noCompanyBlockHidesSelectors();
    void helpAddressFromIni();
    void placementFromProfile();
    void profileKeptWithoutUserFolderInIni();
    void userFolderThatCannotBeMade_data();
    void userFolderThatCannotBeMade();
    void updaterStarted();
    void updaterNotOfferedWithoutUpdateFolder();
    void functionKeysConsumed();
    void helpAndSearchKeys();
    void helpKeyWithoutBrowser();
    void statusBarSizeAndHint();
    void language_data();
    void language();
    void storedStyle_data();
    void storedStyle();

private:
    std::unique_ptr<TFrmMainQnAdmin> start(const QStringList& args);
    int journalRows() const;
    void removeIniPaths() const;

    // Exists from init() to cleanup(). The helpers use it without a check, so they may be called
    // only from within a test.
    std::unique_ptr<StartupFixture> m_fx;
};

// Qt Test calls this before each test function and each data row, so a row never sees the INI or
// database changes of the row before. If the check fails, the test function is not run.
void TestStartup::init()
{
    m_fx = std::make_unique<StartupFixture>();
    QVERIFY(m_fx->ok());
}

// Runs after failed rows too. A window created in the test body is a local variable and is already
// destroyed here, so the fixture goes last.
void TestStartup::cleanup()
{
    m_fx.reset();
}

// Building the window is the start-up itself, so fixture changes and expected messages have to be
// in place before this call. The arguments pass through the fixture; missingIniIsNamed goes round
// it to name an INI of its own.
std::unique_ptr<TFrmMainQnAdmin> TestStartup::start(const QStringList& args)
{
    return std::make_unique<TFrmMainQnAdmin>(m_fx->args(args));
}

// The tests take the rows of vdiv as the sign that a start was recorded: 0 after a refused or
// failed one, 1 after a completed one, and still 1 when completion is asked for again.
int TestStartup::journalRows() const
{
    return m_fx->count(QStringLiteral("SELECT COUNT(*) FROM vdiv"));
}

// Leaves the fixture's INI without its [Path] section, so that every folder takes its default.
void TestStartup::removeIniPaths() const
{
    QFile file(m_fx->iniFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting and joining with the same line end keeps the rest of the file as it was.
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    // open() fails on a QFile that is still open, so the reading has to end before the same object
    // is opened for writing.
    file.close();
    // Keys are matched by their beginning wherever they stand, not just below the [Path] header; a
    // key in another section starting with "User=" would be dropped as well.
    lines.removeIf([](const QString& line) {
        return line == "[Path]" || line.startsWith("Prog=") || line.startsWith("User=");
    });
    // The new text is shorter than the old one, so without truncation the old end would remain
    // behind it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(lines.join("\r\n").toUtf8());
}

// ---------------------------------------------------------------------------
// Plain steps

void TestStartup::getIniPasswordSources_data()
{
    // The rows show the order of precedence: each leaves out the strongest source of the row
    // before. With DPW2, DPW and DatabasePW all present DPW2 wins, then DPW, and the plain entry
    // counts only when it is alone.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("logLine");
    const QString hex = PassVerschl64(QStringLiteral("Hex#Pw"), 20);
    const QString shortForm = PassVerschl(QStringLiteral("kurz")).value();
    QTest::newRow("DPW2") << QStringList{"DPW2=" + hex, "DPW=" + shortForm, "DatabasePW=plain"} << "Hex#Pw"
                          << "Using new encryption!";
    // The text is put in with small letters and expected back in capitals: this form does not keep
    // the case, while the DPW2 row gets its mixed case back.
    QTest::newRow("DPW") << QStringList{"DPW=" + shortForm, "DatabasePW=plain"} << "KURZ"
                         << "Using encryption!";
    QTest::newRow("DatabasePW") << QStringList{"DatabasePW=plain"} << "plain"
                                << "Using none encryption!";
    // Without a source the password is empty and nothing is logged about it; the empty last column
    // tells the test to expect no such line.
    QTest::newRow("none") << QStringList{} << ""
                          << "";
}

void TestStartup::getIniPasswordSources()
{
    QFETCH(QStringList, options);
    QFETCH(QString, password);
    QFETCH(QString, logLine);
    m_fx->writeIni(options);
    ProgramState st;
    // The INI name and the short name go in before GetIni runs, since it logs the one and ends the
    // user folder with the other.
    st.strIniFile = m_fx->iniFile();
    st.strKurzname = "ADMIN";
    QStringList lines;
    GetIni(st, IniFile(st.strIniFile), "/opt/qn/", [&](const QString& l) { lines << l; });
    QCOMPARE(st.sSQLPW, password);
    // The driver is kept outside ProgramState and so carries over between tests; getIniDefaults
    // expects MSSQL in the same variable.
    QCOMPARE(iDB_SQL_DRV, int(DB_SQLITE));
    const QStringList expected{"Loading Ini: \"" + st.strIniFile + "\"...",
                               "DatabaseName: \"" + m_fx->db().database + "\"", "SQLServerName: \"\"",
                               "SQLUser: \"QUORAN\""};
    // The line about the password belongs between the SQL user and the folder check. The lists are
    // compared in order, so there are six lines with a password source and five without.
    QStringList withPassword = expected;
    if (!logLine.isEmpty())
        withPassword << logLine;
    withPassword << "Checking UserDir: \"" + m_fx->userRoot() + "/ADMIN\"...";
    QCOMPARE(lines, withPassword);
}

void TestStartup::getIniDefaults()
{
    // Reading an INI that does not exist must not fail; every key then takes its default.
    QFile::remove(m_fx->iniFile());
    ProgramState st;
    st.strIniFile = m_fx->iniFile();
    st.strKurzname = "ADMIN";
    GetIni(st, IniFile(st.strIniFile), "/opt/qn/", [](const QString&) {});
    QCOMPARE(st.strAppPath, QString("/opt/qn/"));
    // The folders the program writes are not the program's own.
    const QString userData = qEnvironmentVariable("XDG_DATA_HOME") + "/Jyvanto";
    QCOMPARE(st.strUserDirRoot, userData + "/User");
    QCOMPARE(st.strUserDir, userData + "/User/ADMIN");
    QCOMPARE(st.strRptPath, userData + "/REPORT");
    QCOMPARE(st.strUpdatePath, QString());
    QCOMPARE(st.strDataBase, QString("QUORAN"));
    QCOMPARE(st.strDatabaseName, QString("QUORAN"));
    QCOMPARE(st.sDriverID, QString("MSSQL"));
    QCOMPARE(iDB_SQL_DRV, int(DB_MSSQL));
    QCOMPARE(st.sSQLUser, QString("QUORAN"));
    // The user and database flags are false although both names above hold a default text, so a
    // name that is filled in does not mean that it is to be used.
    QVERIFY(!st.bUseSQLUser);
    QVERIFY(!st.bUseSQLServerName);
    QVERIFY(!st.bUseDatabaseName);
    QVERIFY(st.bUseODBCDriver);
    // GetIni only works out the paths. Creating the folders here would leave traces even of a
    // start that is refused later.
    QVERIFY(!QFileInfo::exists(userData));
}

void TestStartup::defaultFoldersFollowDataHome_data()
{
    QTest::addColumn<QByteArray>("dataHome");
    QTest::addColumn<QString>("expected");
    const QString home = qEnvironmentVariable("HOME");
    // The value ends in a slash and the expected path still has a single one, so the separator
    // must not be doubled.
    QTest::newRow("XDG_DATA_HOME") << QByteArray("/srv/daten/") << "/srv/daten/Jyvanto";
    // An empty array stands for a variable that is not set at all; the test removes it from the
    // environment in that case.
    QTest::newRow("unset") << QByteArray() << home + "/.local/share/Jyvanto";
}

// Without [Path] User and Reports, the folders lie in ${XDG_DATA_HOME:-~/.local/share}/Jyvanto.
void TestStartup::defaultFoldersFollowDataHome()
{
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, expected);
    m_fx->writeIni();
    removeIniPaths();
    // The environment belongs to the whole process and other tests build their expected paths from
    // this variable, so the old value is kept.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", dataHome);
    ProgramState st;
    st.strIniFile = m_fx->iniFile();
    st.strKurzname = "ADMIN";
    GetIni(st, IniFile(st.strIniFile), "/usr/bin/", [](const QString&) {});
    // Restored before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the changed value to the tests that follow.
    qputenv("XDG_DATA_HOME", saved);
    QCOMPARE(st.strAppPath, QString("/usr/bin/"));
    QCOMPARE(st.strUserDirRoot, expected + "/User");
    QCOMPARE(st.strUserDir, expected + "/User/ADMIN");
    QCOMPARE(st.strRptPath, expected + "/REPORT");
}

void TestStartup::versionText_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("expected");
    QTest::newRow("three parts") << "1.0.0"
                                 << "1.0.0.0000";
    QTest::newRow("four parts") << "2.3.4.56"
                                << "2.3.4.0056";
    QTest::newRow("long build") << "2.3.4.123456"
                                << "2.3.4.123456";
    QTest::newRow("none") << ""
                          << "";
}

void TestStartup::versionText()
{
    QFETCH(QString, build);
    QFETCH(QString, expected);
    QCOMPARE(GetVersion(build), expected);
}

// An update is offered when its age number is greater than the local one and is not the number
// declined before. With local 100 and update 200, a declined 150 still offers it and a declined
// 200 does not. A value of -1 means no declined age, or no copy to compare with.
void TestStartup::updateDecision_data()
{
    QTest::addColumn<qint64>("local");
    QTest::addColumn<qint64>("update");
    QTest::addColumn<qint64>("declined");
    QTest::addColumn<bool>("offered");
    QTest::newRow("newer copy") << 100LL << 200LL << -1LL << true;
    QTest::newRow("declined age") << 100LL << 200LL << 200LL << false;
    QTest::newRow("other declined age") << 100LL << 200LL << 150LL << true;
    QTest::newRow("same age") << 200LL << 200LL << -1LL << false;
    QTest::newRow("older copy") << 300LL << 200LL << -1LL << false;
    QTest::newRow("missing copy") << 300LL << -1LL << -1LL << false;
}

void TestStartup::updateDecision()
{
    QFETCH(qint64, local);
    QFETCH(qint64, update);
    QFETCH(qint64, declined);
    QFETCH(bool, offered);
    QCOMPARE(updateOffered(local, update, declined), offered);
}

// ---------------------------------------------------------------------------
// The start-up

void TestStartup::logLinesAndProgress()
{
    // Declared before the window so that the fake is in place during the constructor and is
    // destroyed after the window.
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    QVERIFY(w->startUpComplete());
    // The expected log runs on to "FormShow ended!", so the window has to be shown before the
    // lines are compared.
    w->show();
    const QString db = m_fx->db().database;
    const QStringList expected{"Start...",
                               "Loading Ini: \"" + m_fx->iniFile() + "\"...",
                               "DatabaseName: \"" + db + "\"",
                               "SQLServerName: \"\"",
                               "SQLUser: \"QUORAN\"",
                               "Checking UserDir: \"" + m_fx->userRoot() + "/ADMIN\"...",
                               "Creating DataModule...",
                               "DataModule created...",
                               "Connecting to Database \"" + db + "\" on Server \"\"...",
                               "Connected to Database!",
                               "GetParameter...",
                               "CheckAnmeldung...",
                               "Get UserFirma ID...",
                               "Show Form...",
                               "FormShow ended!"};
    QCOMPARE(w->startupLog()->lines(), expected);
    // The history keeps repeated values: 80 is reported twice and must stand twice.
    QCOMPARE(w->startupLog()->progressHistory(), (QList<int>{10, 30, 60, 80, 80, 90}));
    QVERIFY(!w->startupLog()->isVisible());
    // The log window stood in the middle of the screen.
    const QPoint offCentre =
        w->startupLog()->geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    // The distance is the sum of the horizontal and vertical offsets: 25 and 15 give 40 and still
    // pass, 25 and 16 do not. The tolerance leaves room for rounding and for window frames.
    QVERIFY2(offCentre.manhattanLength() <= 40, qPrintable(QString::number(offCentre.manhattanLength())));
    QVERIFY(w->formIsCreated());
    QVERIFY(QFileInfo(m_fx->userRoot() + "/ADMIN").isDir());
    const ProgramState& st = w->state();
    // Both profile files take the short name as their base name and lie in the folder of that
    // name.
    QCOMPARE(st.strUserProfile, m_fx->userRoot() + "/ADMIN/ADMIN.JUP");
    QCOMPARE(st.strUserGridProfile, m_fx->userRoot() + "/ADMIN/ADMIN.JGP");
    QCOMPARE(st.strLangname, QString("Demo Administrator"));
    QCOMPARE(st.sFiliale, QString("01"));
    QCOMPARE(st.sSprache, QString("NTV"));
    QCOMPARE(st.strProgKurzname, QString("QnAdmin"));
    QCOMPARE(w->findChild<QLabel*>("labUser")->text(), QString("ADMIN"));
    QCOMPARE(w->findChild<QWidget*>("panUser")->toolTip(),
             "ADMIN (Demo Administrator) in " + st.strUserProfile);
    QCOMPARE(w->findChild<QLabel*>("labVers")->text(), GetVersion());
    QCOMPARE(w->findChild<QLabel*>("labDB")->text(), QString("QUORAN"));
    QVERIFY(!w->pages().pagectrlMain->isTabVisible(w->pages().tsConnetion));
    QCOMPARE(w->pages().pagectrlMain->activePage(), w->pages().tsMenu);
    // The user lists: empty first item, every user, empty last item.
    QCOMPARE(w->findChild<QComboBox*>("cboLoginUser")->count(), 3);
    QCOMPARE(w->findChild<QComboBox*>("cboLoginUser")->itemText(1), QString("ADMIN"));
    QCOMPARE(w->findChild<QComboBox*>("cboUserLoginOut")->count(), 3);
    QVERIFY(ui->verifyAllConsumed());
}

// Starts without adding any parameter rows, so the values below are those used when nothing is
// configured. seededParameters is the counterpart; a changed default has to be followed here.
void TestStartup::defaultParameters()
{
    ScopedFakeUi ui;
    auto w = start({"/U=admin", "/P=x"});
    const ProgramState& st = w->state();
    // The user was named in small letters and is found all the same.
    QCOMPARE(st.i_JYVUSER_ID, 7);
    QCOMPARE(st.iStandMwstKennz, 1);
    QCOMPARE(st.iStandMwstKennzVerk, 1);
    QCOMPARE(st.iStandMwstKennzBest1, 1);
    // The one tax code of this group whose default is 2 instead of 1.
    QCOMPARE(st.iStandMwstKennzBest2, 2);
    QCOMPARE(st.sStandWaehrung, QString());
    QCOMPARE(st.fStandKurs, 1.0);
    // The public folder already ends in a slash, so the subfolder name is appended directly.
    QCOMPARE(st.strDocDir, st.sPublicFolder + "Dokumente");
    QCOMPARE(st.strVorlageDir, st.sPublicFolder + "Vorlagen");
    QCOMPARE(st.sPublicFolder, qEnvironmentVariable("QUORAN_PUBLIC_DIR") + "/Jyvanto/");
    QCOMPARE(st.iMieteBerBasis, 1);
    QCOMPARE(st.iGerVersichMethode, 1);
    QCOMPARE(st.iShortage, 0);
    QVERIFY(!st.bAutoDispo);
    QCOMPARE(st.sArtOberGruSort, QString("SORTKENNZ"));
    QCOMPARE(st.sArtGruSort, QString("SORTKENNZ"));
    QCOMPARE(st.sArtUntGruSort, QString("SORTKENNZ"));
    QCOMPARE(st.i_Zubehoer_Zusammenfassung, 0);
    QVERIFY(!st.bMultiLager);
    QVERIFY(!st.bAuftrNrMehr);
    QVERIFY(!st.bInvNrDigitsOnly);
    // -1 stands for no company, since the INI of this test names no company block.
    QCOMPARE(st.iUserFirmenID, -1);
}

void TestStartup::seededParameters()
{
    // Each entry is the value list of one INSERT: name, variant, first text, first number.
    // Switches carry their value in the variant and leave both others NULL, while a number such as
    // ('Shortage','Enhanced',NULL,2) is read from the last column.
    const QStringList rows{
        "('AuftrNrMehr','1',NULL,NULL)",
        "('MWST','STD',NULL,3)",
        "('MWST','STDVERK',NULL,4)",
        "('MWST','STDBEST1',NULL,5)",
        "('MWST','STDBEST2',NULL,6)",
        "('Dokumente','Pfad','/srv/dok',NULL)",
        "('Dokumente','Vorlagen','/srv/vorl',NULL)",
        "('MieteBerBasis','1',NULL,7)",
        "('Shortage','Enhanced',NULL,2)",
        "('GerVersich','Berech',NULL,3)",
        "('InvNrDigitsOnly','1',NULL,NULL)",
        "('UseVorgProtDel','1',NULL,NULL)",
        "('ArtGruppen','Sort','BEZEICHNUNG',NULL)",
        "('AuftrOrien','Pfad','  /srv/kunden  ',NULL)",
        "('ElektrSignEingR','1',NULL,NULL)",
        "('ZUB_ZUSAMMEN','2',NULL,NULL)",
        "('MultiLager','1',NULL,NULL)",
    };
    // The rows have to be in the table before the window is made, as the parameters are read
    // during its construction.
    for (const QString& row : rows)
        QVERIFY(m_fx->exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1) VALUES " +
                           row));
    // The currency needs an INSERT of its own because its rate is stored in PARAMFLOAT1, a column
    // the other rows do not fill.
    QVERIFY(m_fx->exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMFLOAT1) "
                       "VALUES ('WAEHRUNG','STD','CHF',1.0825)"));
    ScopedFakeUi ui;
    auto w = start({"/U=admin", "/P=x"});
    QVERIFY(w->startUpComplete());
    const ProgramState& st = w->state();
    QVERIFY(st.bAuftrNrMehr);
    // Only the order number switch was inserted; the similar one for invoices has to stay off.
    QVERIFY(!st.bRechNrMehr);
    QCOMPARE(st.iStandMwstKennz, 3);
    QCOMPARE(st.iStandMwstKennzVerk, 4);
    QCOMPARE(st.iStandMwstKennzBest1, 5);
    QCOMPARE(st.iStandMwstKennzBest2, 6);
    QCOMPARE(st.sStandWaehrung, QString("CHF"));
    QCOMPARE(st.fStandKurs, 1.0825);
    QCOMPARE(st.strDocDir, QString("/srv/dok"));
    QCOMPARE(st.strVorlageDir, QString("/srv/vorl"));
    QCOMPARE(st.iMieteBerBasis, 7);
    QCOMPARE(st.iShortage, 2);
    // Switched on by the inserted rows: defaultParameters finds it off, beside a shortage value of
    // 0.
    QVERIFY(st.bAutoDispo);
    QCOMPARE(st.iGerVersichMethode, 3);
    QVERIFY(st.bInvNrDigitsOnly);
    QVERIFY(st.bUseVorgProtDel);
    QVERIFY(!st.bUseVorgProt);
    // The sort row changes the middle level only; the level above keeps its default.
    QCOMPARE(st.sArtGruSort, QString("BEZEICHNUNG"));
    QCOMPARE(st.sArtOberGruSort, QString("SORTKENNZ"));
    // The path was stored with two blanks on either side, which have to be trimmed before it is
    // used.
    QCOMPARE(st.s_Auftragsorientierter_Kundenordner_Basispfad, QString("/srv/kunden"));
    QVERIFY(st.bElektronische_Signatur_EingangsRechnungen_Aktiv);
    QCOMPARE(st.i_Zubehoer_Zusammenfassung, 2);
    // Multi-branch mode: the branch of the user, looked up by the upper-cased short name.
    QVERIFY(st.bMultiLager);
    QCOMPARE(w->findChild<QLabel*>("panFiliale")->text(), QString("01"));
}

// A missing user and a missing password give the same message, and both differ from the one for an
// unknown user.
void TestStartup::refusedStart_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString notFromQuoran = "QUORAN Admin: Dieses Programm muss aus QUORAN heraus gestartet werden!";
    QTest::newRow("no user") << QStringList{"/P=x"} << notFromQuoran;
    QTest::newRow("no password") << QStringList{"/U=ADMIN"} << notFromQuoran;
    QTest::newRow("unknown user") << QStringList{"/U=NOBODY", "/P=x"}
                                  << "QUORAN Admin: Benutzername oder Passwort ist ungültig!";
    // The short name becomes a folder below the user root and a file name in it, so a name with
    // path parts has to be refused before a folder is made.
    QTest::newRow("path in short name")
        << QStringList{"/U=../ADMIN", "/P=x"} << "QUORAN Admin: Der Benutzername \"../ADMIN\" ist ungültig!";
    QTest::newRow("separator in short name")
        << QStringList{"/U=A/B", "/P=x"} << "QUORAN Admin: Der Benutzername \"A/B\" ist ungültig!";
}

void TestStartup::refusedStart()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    auto w = start(args);
    QVERIFY(w->startRefused());
    QVERIFY(w->endRequested());
    // A refused start ends with a code other than 0, unlike the end for an update, which
    // updaterStarted expects to be 0.
    QVERIFY(w->exitCode() != 0);
    QVERIFY(!w->startUpComplete());
    // Nothing written: no journal row, no user folder, no profile on closing.
    QCOMPARE(journalRows(), 0);
    QVERIFY(!QFileInfo::exists(m_fx->userRoot()));
    // Closing normally writes the window placement to the profile and is therefore checked
    // separately: after a refused start it must not create the folder either.
    w->close();
    QVERIFY(!QFileInfo::exists(m_fx->userRoot()));
    QVERIFY(!w->startupLog()->lines().contains("Get UserFirma ID..."));
    QVERIFY(ui->verifyAllConsumed());
}

void TestStartup::failedConnection()
{
    m_fx->writeIniWithMissingDatabase();

    ScopedFakeUi ui;
    // The page switch asks for a page that needs the database; the failed connection has to win
    // over it.
    auto w = start({"/U=ADMIN", "/P=x", "/PAGEZUGRIFF"});
    QVERIFY(!w->startUpComplete());
    QVERIFY(!w->startRefused());
    const QStringList lines = w->startupLog()->lines();
    // Guards the access to the last line but one.
    QVERIFY(lines.size() >= 2);
    QVERIFY(lines.at(lines.size() - 2).startsWith("Error on Connecting: \""));
    QCOMPARE(lines.last(), QString("Start-Log is now in Clipbpard!"));
    // The clipboard also holds the line that announces it, so the log is copied with that line
    // included.
    QCOMPARE(ui->clipboardText(), lines.join('\n'));
    QVERIFY(!lines.contains("GetParameter..."));
    // The progress stops at its first value; a full start goes on from 10 to 30 and further.
    QCOMPARE(w->startupLog()->progressHistory(), QList<int>{10});
    const MainPages& p = w->pages();
    QVERIFY(p.pagectrlMain->isTabVisible(p.tsConnetion));
    QCOMPARE(p.pagectrlMain->activePage(), p.tsConnetion);
    QVERIFY(p.tsConnetion->isEnabled());
    // The tools page stays usable without a connection, while pages that read the database are
    // disabled.
    QVERIFY(p.tsTools->isEnabled());
    QVERIFY(!p.tsZugriff->isEnabled());
    QVERIFY(!p.tsEinstellungen->isEnabled());
    QCOMPARE(journalRows(), 0);
    QVERIFY(!QFileInfo::exists(m_fx->userRoot()));
    // The failure is shown on the connection page and in the log only, not in a message box.
    QCOMPARE(ui->messages().size(), 0);

    // A later successful connection test completes the start-up.
    QCOMPARE(m_fx->connectLater(w->dataModule()->ADOConnection1), 0);
    // Catches up on what the failed start left out: the user is read, the journal row and the user
    // folder are written and the pages are enabled.
    QVERIFY(w->completeStartUp());
    QVERIFY(w->startUpComplete());
    QVERIFY(p.tsZugriff->isEnabled());
    QCOMPARE(w->state().i_JYVUSER_ID, 7);
    QCOMPARE(journalRows(), 1);
    QVERIFY(QFileInfo(m_fx->userRoot() + "/ADMIN").isDir());
    // A further successful test finds nothing left to do: no second journal row.
    QVERIFY(w->completeStartUp());
    QCOMPARE(journalRows(), 1);
}

// Two page switches are given. The later one decides the active main page, but the journal page
// chosen by the earlier one must remain selected inside the log page.
void TestStartup::laterPageSwitchKeepsJournalPage()
{
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x", "/PAGESMTP", "/PAGEPARAMETER"});
    const MainPages& p = w->pages();
    // QCOMPARE wants the same type on both sides, hence the cast to the base class.
    QCOMPARE(p.pagectrlMain->activePage(), static_cast<QWidget*>(p.tsEinstellungen));
    Pager* logbuch = p.tsParameterLog->innerPager();
    QCOMPARE(logbuch->activePage(), logbuch->page("tsLogSmtpProt"));
    QVERIFY(!logbuch->isTabVisible(logbuch->page("tsLogParameter")));
    // The page is active although its tab is hidden, so an active page cannot be recognised by its
    // visible tab.
    QVERIFY(!p.pagectrlMain->isTabVisible(p.tsEinstellungen));
}

// An INI named by /K= that does not exist: the connection page names the file it looked for.
void TestStartup::missingIniIsNamed()
{
    ScopedFakeUi ui;
    const QString missing = m_fx->folder() + QStringLiteral("/fehlt");
    // Built directly instead of through start(), so that the INI named here is the one in the
    // arguments. The name is given without an extension, and the expected text shows ".INI" added
    // to it.
    auto w = std::make_unique<TFrmMainQnAdmin>(QStringList{"/K=" + missing, "/U=ADMIN", "/P=x"});
    QCOMPARE(w->pages().pagectrlMain->activePage(), w->pages().tsConnetion);
    const QString info = w->pages().tsConnetion->findChild<QLabel*>("labConnectionInfo")->text();
    QVERIFY2(info.contains(QStringLiteral("Die INI-Datei \"%1.INI\" gibt es nicht").arg(missing)),
             qPrintable(info));
}

void TestStartup::failedStepIsCaught_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("parameter table missing") << "no JYVPARAM";
    QTest::newRow("file is no database") << "no database";
}

// A database that is connected but cannot be read: one German message saying so, the
// connection page says the connection was made, nothing is written.
void TestStartup::failedStepIsCaught()
{
    QFETCH(QString, fault);
    if (fault == QLatin1String("no JYVPARAM")) {
        // Only the parameter table goes; the connection itself still works and the error comes
        // with the first parameter read.
        QVERIFY(m_fx->exec("DROP TABLE JYVPARAM"));
    } else {
        const QString path = m_fx->folder() + QStringLiteral("/keine-datenbank.sqlite");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // SQLite opens a file without reading it, so the connection is made and the wrong content
        // is noticed only at the first query.
        file.write(QByteArray("Dies ist keine Datenbank, sondern ein Brief.\n").repeated(200));
        file.close();
        m_fx->writeIniNamingDatabase(path);
    }
    ScopedFakeUi ui;
    // Only the beginning is scripted, as the database's name follows it; the remaining text is
    // checked after the start.
    ui->expectMessage(mrOk, "Fehler beim Programmstart:\nDie Datenbank \"", MsgDlgType::Error);
    std::unique_ptr<TFrmMainQnAdmin> w;
    w = start({"/U=ADMIN", "/P=x"});
    QVERIFY(!w->startUpComplete());
    QVERIFY(!w->startRefused());
    QVERIFY(ui->messages().value(0).text.contains("Tabellen lassen sich nicht lesen"));
    QVERIFY(w->startupLog()->lines().last().startsWith("Error on Start-Up: \""));
    QCOMPARE(w->pages().pagectrlMain->activePage(), w->pages().tsConnetion);
    const QString info = w->pages().tsConnetion->findChild<QLabel*>("labConnectionInfo")->text();
    // Both halves matter: the page has to say that the connection exists and must not also say
    // that it could not be made.
    QVERIFY2(info.contains("besteht, aber") && !info.contains("nicht hergestellt"), qPrintable(info));
    if (fault == QLatin1String("no JYVPARAM"))
        QCOMPARE(journalRows(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

void TestStartup::missingArticleGroupsLogged()
{
    QVERIFY(m_fx->exec("DROP TABLE ARTGRUPP"));
    ScopedFakeUi ui;
    // Said once, with the database's text; the start goes on.
    ui->expectMessage(mrOk, "Die Artikelgruppen konnten nicht gelesen werden:\n", MsgDlgType::Error);
    auto w = start({"/U=ADMIN", "/P=x"});
    QVERIFY(w->startUpComplete());
    QVERIFY(ui->messages().first().text.contains("ARTGRUPP", Qt::CaseInsensitive));
    const QStringList lines = w->startupLog()->lines();
    // indexOf gives -1 when the line is missing, so both ends are checked before the line after it
    // is read.
    const qsizetype at = lines.indexOf("GetParameter...");
    QVERIFY(at >= 0 && at + 1 < lines.size());
    QVERIFY2(lines.at(at + 1).startsWith("Article groups not read: "), qPrintable(lines.at(at + 1)));
    QVERIFY2(lines.at(at + 1).contains("ARTGRUPP", Qt::CaseInsensitive), qPrintable(lines.at(at + 1)));
    QVERIFY(w->state().DlgArtBaumPublic);
    // The tree is created even when its table cannot be read and then holds a single row, so code
    // using it need not expect a null pointer after such a start.
    QCOMPARE(w->state().DlgArtBaumPublic->TreeView1()->rowCount(), 1);
    QVERIFY(ui->verifyAllConsumed());
}

void TestStartup::companySelectors()
{
    m_fx->writeIni({"FirmenBlock=10", "FirmenName11=Verleih GmbH", "FirmenName12=Technik GmbH",
                    "FirmenName13=Service GmbH"});
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x", "/MANDANT=M1"});
    // The user's company is number 12, the second of the three named in the INI. Both selectors
    // have to be set to it from this one value.
    QCOMPARE(w->state().iUserFirmenID, 12);
    const MainPages& p = w->pages();
    QComboBox* param = w->paramTreePage()->companySelector();
    // Items: "Alle Firmen", 11, 12, 13; company 12 is item 2.
    QCOMPARE(p.tsZugriff->findChild<QComboBox*>("cboFirmaSearch")->count(), 4);
    QCOMPARE(p.tsZugriff->findChild<QComboBox*>("cboFirmaSearch")->currentIndex(), 2);
    QCOMPARE(p.tsZugriff->findChild<QComboBox*>("cboFirmaSearch")->currentText(), QString("Technik GmbH"));
    QCOMPARE(param->currentIndex(), 2);
    // The window is not shown in this test, so isVisible() would be false for every control;
    // isHidden() tells whether the control itself was hidden.
    QVERIFY(!p.tsZugriff->findChild<QComboBox*>("cboFirmaSearch")->isHidden());
    QVERIFY(!param->isHidden());
    QVERIFY(!p.tsZugriff->findChild<QCheckBox*>("chkFirmenBezug")->isHidden());
    QVERIFY(p.tsZugriff->findChild<QWidget*>("panBenutzerOderGruppe")->isHidden());
    QVERIFY(p.tsZugriff->findChild<QLabel*>("labGruppeCaption")->isHidden());
    QCOMPARE(w->findChild<QLabel*>("labMandant")->text(), QString("M1"));
    QVERIFY(!w->findChild<QLabel*>("labMandant")->isHidden());
}

void TestStartup::helpAddressFromIni()
{
    m_fx->writeIni({"WikiAdresse=https://hilfe.example.org/"});
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    QVERIFY(w->startUpComplete());
    // The address in the INI ends in a slash and the result has a single one before "index.php".
    QCOMPARE(xJyvantoWikiUrl("QUORAN_Benutzer"),
             QString("https://hilfe.example.org/index.php?title=QUORAN_Benutzer"));
    // The first window goes before the second start. The address is read through free functions
    // and outlasts the window, so a start without the entry has to bring back the default.
    w.reset();
    m_fx->writeIni({});
    w = start({"/U=ADMIN", "/P=x"});
    QCOMPARE(xJyvantoWikiAdresse(), QString("https://wiki.jyvanto.de"));
}

void TestStartup::noCompanyBlockHidesSelectors()
{
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    const MainPages& p = w->pages();
    QVERIFY(p.tsZugriff->findChild<QComboBox*>("cboFirmaSearch")->isHidden());
    QVERIFY(p.tsZugriff->findChild<QLabel*>("labFirmaSearch")->isHidden());
    QVERIFY(p.tsZugriff->findChild<QCheckBox*>("chkFirmenBezug")->isHidden());
    // The filter must also be off, because a user could not switch it off in a hidden box.
    QVERIFY(!p.tsZugriff->findChild<QCheckBox*>("chkFirmenBezug")->isChecked());
    QVERIFY(w->paramTreePage()->companySelector()->isHidden());
    QVERIFY(w->paramTreePage()->companyLabel()->isHidden());
    QVERIFY(w->findChild<QLabel*>("labMandant")->isHidden());
}

void TestStartup::placementFromProfile()
{
    // The profile is laid down before the start, so its folder has to be made by the test.
    QDir().mkpath(m_fx->userRoot() + "/ADMIN");
    {
        // The inner block ends this object before the window reads the same file.
        IniFile profile(m_fx->userRoot() + "/ADMIN/ADMIN.JUP");
        profile.WriteInteger("FrmMainQnAdminPos", "Left", 40);
        profile.WriteInteger("FrmMainQnAdminPos", "Top", 30);
        profile.WriteInteger("FrmMainQnAdminPos", "Width", 1100);
        profile.WriteInteger("FrmMainQnAdminPos", "Height", 720);
        profile.WriteString("Andere", "Wert", "bleibt");
    }
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    w->show();
    QCOMPARE(w->geometry(), QRect(40, 30, 1100, 720));
    // These values differ from the stored ones in all four numbers, so what is read back below can
    // only come from the closing window.
    w->setGeometry(50, 60, 1000, 700);
    w->close();
    const IniFile profile(m_fx->userRoot() + "/ADMIN/ADMIN.JUP");
    QCOMPARE(profile.ReadInteger("FrmMainQnAdminPos", "Left"), 50);
    QCOMPARE(profile.ReadInteger("FrmMainQnAdminPos", "Top"), 60);
    QCOMPARE(profile.ReadInteger("FrmMainQnAdminPos", "Width"), 1000);
    QCOMPARE(profile.ReadInteger("FrmMainQnAdminPos", "Height"), 700);
    QVERIFY(profile.ValueExists("FrmMainQnAdminGrdMain", "Width"));
    // A section the window does not know has to survive the saving, so the profile may not be
    // written from scratch.
    QCOMPARE(profile.ReadString("Andere", "Wert"), QString("bleibt"));
}

// An INI that names no folders, as an installed program meets it: the user's folder and profile lie
// in the user's data folder and nothing is made beside the program.
void TestStartup::profileKeptWithoutUserFolderInIni()
{
    removeIniPaths();
    // The fixture's own folder entry is gone, so the expected place is worked out from the data
    // folder alone.
    const QString userFolder = qEnvironmentVariable("XDG_DATA_HOME") + "/Jyvanto/User/ADMIN";
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    QVERIFY(w->startUpComplete());
    QCOMPARE(w->state().strUserProfile, userFolder + "/ADMIN.JUP");
    QVERIFY(QFileInfo(userFolder).isDir());
    w->show();
    w->setGeometry(50, 60, 1000, 700);
    w->close();
    // The width set just before closing is found again, which shows that the profile was really
    // written at this place.
    QCOMPARE(IniFile(userFolder + "/ADMIN.JUP").ReadInteger("FrmMainQnAdminPos", "Width"), 1000);
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/User"));
    QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + "/REPORT"));
    QVERIFY(ui->verifyAllConsumed());
}

// A user folder that cannot be made is said once, in German, naming the folder; the program
// starts all the same.
void TestStartup::userFolderThatCannotBeMade_data()
{
    // The first column is the path, below a test folder, where a plain file takes the place of a
    // folder. Left empty, the test folder itself becomes the file and everything below it is
    // unreachable.
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("reason");
    QTest::newRow("root of the user folders") << "User"
                                              << "An seiner Stelle liegt eine Datei gleichen Namens.";
    QTest::newRow("folder of the user") << "User/ADMIN"
                                        << "An seiner Stelle liegt eine Datei gleichen Namens.";
    QTest::newRow("part of the path") << ""
                                      << "Ein Teil des Pfades ist eine Datei, kein Ordner.";
}

void TestStartup::userFolderThatCannotBeMade()
{
    QFETCH(QString, blocked);
    QFETCH(QString, reason);
    const QString root = m_fx->folder() + "/blocked";
    const QString file = blocked.isEmpty() ? root : root + "/" + blocked;
    // Makes only the folders above the file: for "User/ADMIN" the folder "User" exists afterwards,
    // for the empty row nothing below the root does.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QFile block(file);
    QVERIFY(block.open(QIODevice::WriteOnly));
    block.close();
    m_fx->writeIni({}, {"User=" + root + "/User"});
    // The message names the first folder that cannot be made. With "User/ADMIN" blocked that is
    // the user's own folder; in the other two rows it is already "User" above it.
    const QString missing = blocked == "User/ADMIN" ? root + "/User/ADMIN" : root + "/User";

    ScopedFakeUi ui;
    ui->expectMessage(mrOk,
                      "Verzeichnis konnte nicht angelegt werden:\r\n" + reason + "\r\n" + missing +
                          "\r\nFensterposition und Einstellungen des Benutzers werden nicht gespeichert.",
                      MsgDlgType::Warning);
    auto w = start({"/U=ADMIN", "/P=x"});
    QVERIFY(w->startUpComplete());
    w->show();
    w->close();
    QVERIFY(ui->verifyAllConsumed());
    // Closing the window would want to save the placement again, but it must not add a second
    // message.
    QCOMPARE(ui->messages().size(), 1);
}

void TestStartup::updaterStarted()
{
    const QString updateDir = m_fx->folder() + "/update";
    QVERIFY(QDir().mkpath(updateDir));
    const QString local = QCoreApplication::applicationFilePath();
    // The copy needs the file name of the running program, because the update folder is searched
    // for that name.
    const QString copy = updateDir + "/" + QFileInfo(local).fileName();
    QVERIFY(QFile::copy(local, copy));
    QFile f(copy);
    // setFileTime works only on an open file.
    QVERIFY(f.open(QIODevice::ReadWrite));
    // One hour ahead of the running program, so the copy counts as newer whatever the resolution
    // of the file times.
    QVERIFY(f.setFileTime(QFileInfo(local).lastModified().addSecs(3600), QFileDevice::FileModificationTime));
    f.close();
    // A declined age is stored, but 5 is not the age of this copy, so the question still has to
    // come.
    m_fx->writeIni({"UpdateAgeDispoExport=5"}, {"Update=" + updateDir});

    ScopedFakeUi ui;
    ui->expectMessage(mrYes, "Es gibt eine neuere Programmversion! Wollen Sie nun ein Update durchführen?",
                      MsgDlgType::Confirmation);
    auto w = start({"/U=ADMIN", "/P=x"});
    w->show();
    QVERIFY(w->endRequested());
    QCOMPARE(w->exitCode(), 0);
    QCOMPARE(ui->startedPrograms().size(), 1);
    const QString updater = updateDir + "/ZAZOVO.EXE";
    QCOMPARE(ui->startedPrograms().first().program, updater);
    // The first argument repeats the program's own path. "/A=" carries the running program and
    // "/N=" the newer copy.
    QCOMPARE(ui->startedPrograms().first().arguments,
             (QStringList{updater, "/ZMN", "/CP", "/A=" + local, "/N=" + copy}));
    // Accepting the update resets the stored age to -1, the value for nothing declined.
    QCOMPARE(IniFile(m_fx->iniFile()).ReadInteger("Options", "UpdateAgeDispoExport"), -1);
    QVERIFY(ui->verifyAllConsumed());
}

void TestStartup::updaterNotOfferedWithoutUpdateFolder()
{
    ScopedFakeUi ui; // any question would fail the test
    auto w = start({"/U=ADMIN", "/P=x"});
    w->show();
    QVERIFY(!w->endRequested());
    QVERIFY(ui->startedPrograms().isEmpty());
}

// Every function key is taken by the main window; no control receives it.
class KeyCounter : public QObject
{
public:
    // Counts the key presses that reach the watched control.
    int keys = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++keys;
        // False lets the event go on to the control, so the filter counts without changing what
        // happens.
        return false;
    }
};

void TestStartup::functionKeysConsumed()
{
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    w->show();
    QLineEdit* edit = w->pages().tsConnetion->findChild<QLineEdit*>("editDBUser");
    KeyCounter counter;
    edit->installEventFilter(&counter);
    QTest::keyClick(edit, Qt::Key_F5);
    QTest::keyClick(edit, Qt::Key_F12);
    QCOMPARE(counter.keys, 0);
    // The counter-check: an ordinary letter does arrive, so the 0 above means that the keys were
    // taken and not that the filter was idle.
    QTest::keyClick(edit, Qt::Key_A);
    QCOMPARE(counter.keys, 1);
    // Asked directly, for the upper end of the range: true means that the window takes the key.
    // Escape is no function key and is left to others.
    QVERIFY(w->FormKeyDown(Qt::Key_F24));
    QVERIFY(!w->FormKeyDown(Qt::Key_Escape));
}

// F1 opens the German help page of the selected node only on the parameter page; F3 searches
// the tree whatever page is active.
void TestStartup::helpAndSearchKeys()
{
    ScopedFakeUi ui;
    // The program runs in English here, yet the address must end in "_D" for the German page.
    auto w = start({"/U=ADMIN", "/P=x", "/LNG=EN"});
    w->show();
    const MainPages& p = w->pages();
    ParamTreePage* page = w->paramTreePage();
    // A node is selected before the first F1, so that nothing opens because of the active page and
    // not for want of a selection.
    page->selectNode(page->model()->index(0, 0));
    QTest::keyClick(p.tsConnetion->findChild<QLineEdit*>("editDBUser"), Qt::Key_F1);
    QVERIFY(ui->openedUrls().isEmpty());
    p.pagectrlMain->setActivePage(p.tsEinstellungen);
    ui->expectOpenUrl(QStringLiteral("QUORAN-Programmparameter_"));
    QTest::keyClick(page->treeView(), Qt::Key_F1);
    QCOMPARE(ui->openedUrls().size(), 1);
    QVERIFY(ui->openedUrls().first().toString().contains("QUORAN-Programmparameter_"));
    QVERIFY(ui->openedUrls().first().toString().endsWith("_D"));

    p.pagectrlMain->setActivePage(p.tsTools);
    page->findChild<QLineEdit*>("editSuchen")->setText("gibt es nirgends");
    ui->expectMessage(mrOk, "\"gibt es nirgends\" wurde in dem Parameter-Baum nicht gefunden!");
    // The tools page is active and the key goes to a field of the connection page; the search must
    // answer all the same.
    QTest::keyClick(p.tsConnetion->findChild<QLineEdit*>("editDBUser"), Qt::Key_F3);
    QVERIFY(ui->verifyAllConsumed());
}

// F1 when no browser starts: a warning with the address, nothing else.
void TestStartup::helpKeyWithoutBrowser()
{
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    w->show();
    const MainPages& p = w->pages();
    ParamTreePage* page = w->paramTreePage();
    p.pagectrlMain->setActivePage(p.tsEinstellungen);
    page->selectNode(page->model()->index(0, 0));
    // Has to be set before the key press, as the answer decides whether the warning follows.
    ui->setOpenUrlResult(false);
    ui->expectOpenUrl(QStringLiteral("QUORAN-Programmparameter_"));
    ui->expectMessage(mrOk, QStringLiteral("Bitte öffnen Sie diese Adresse von Hand:\r\nhttp"),
                      MsgDlgType::Warning);
    QTest::keyClick(page->treeView(), Qt::Key_F1);
    QVERIFY(ui->verifyAllConsumed());
}

void TestStartup::statusBarSizeAndHint()
{
    ScopedFakeUi ui;
    auto w = start({"/U=ADMIN", "/P=x"});
    w->show();
    auto* status = w->findChild<QStatusBar*>("panStatus");
    w->resize(900, 700);
    // The text is built from the window's real size, because a minimum size may keep it from
    // becoming 900 x 700.
    QCOMPARE(status->currentMessage(), QString("%1 x %2").arg(w->width()).arg(w->height()));
    w->ShowHint("Schaltet Filter Firmen-Bezug ein");
    QCOMPARE(status->currentMessage(), QString("Schaltet Filter Firmen-Bezug ein"));
}

// An empty message column means that nothing is shown and no beep sounds. The switch is accepted
// in small letters as well, and without it the language is "NTV".
void TestStartup::language_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("message");
    QTest::newRow("none given") << QStringList{} << "NTV"
                                << "";
    QTest::newRow("native") << QStringList{"/LNG=NTV"} << "NTV"
                            << "";
    QTest::newRow("english") << QStringList{"/lng=EN"} << "EN"
                             << "";
    // The state keeps the unknown code "XYZ" although the texts stay German, so sSprache does not
    // tell whether a translation was loaded.
    QTest::newRow("unknown")
        << QStringList{"/LNG=XYZ"} << "XYZ"
        << "Die Sprache konnte nicht geladen werden:\nFür die Sprache \"XYZ\" gibt es keine "
           "Übersetzung; das Programm zeigt seine deutschen Texte.";
}

// A language that cannot be loaded is reported with a beep; the start goes on in German.
void TestStartup::language()
{
    QFETCH(QStringList, args);
    QFETCH(QString, sprache);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    auto w = start(QStringList{"/U=ADMIN", "/P=x"} + args);
    QCOMPARE(w->state().sSprache, sprache);
    QCOMPARE(ui->beepCount(), message.isEmpty() ? 0 : 1);
    QVERIFY(w->startUpComplete());
    QVERIFY(ui->verifyAllConsumed());
}

void TestStartup::storedStyle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("known");
    QTest::newRow("known") << "Fusion" << true;
    QTest::newRow("unknown") << "Carbon" << false;
}

// The style chosen last is applied at start; an unknown name is reported and changes nothing.
void TestStartup::storedStyle()
{
    QFETCH(QString, stored);
    QFETCH(bool, known);
    QVERIFY(storeStyleName(stored));
    // Taken before the start, since an earlier test may have changed the style of the running
    // application.
    const QString before = activeStyleName();
    ScopedFakeUi ui;
    if (!known)
        ui->expectMessage(mrOk, "Die Darstellung \"Carbon\" gibt es nicht; es bleibt die bisherige.",
                          MsgDlgType::Error);
    auto w = start({"/U=ADMIN", "/P=x"});
    // Clears the stored name for the tests that follow. This stands before the comparisons,
    // because a failing one would return and leave the name behind.
    storeStyleName(QString());
    // The label shows the stored name even when no such style exists, so it may differ from the
    // style in use.
    QCOMPARE(w->findChild<QLabel*>("labStyle")->text(), stored);
    QCOMPARE(activeStyleName(), known ? stored : before);
    QVERIFY(w->startUpComplete());
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
