/*
 * Checks how the program's arguments become CommandLineOptions. Each data row hands a list of
 * arguments to parseCommandLine, and the test compares the fields of the result with the columns
 * of that row. The tables cover the login and INI values, the switches that choose a start page,
 * and the values a calling program passes on. Nothing is shared between the tests, so a row can be
 * added or removed on its own.
 */
#include "app/CommandLine.h"
#include "tests/support/TestMain.h"

#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void values_data();
    void values();
    void pageSwitches_data();
    void pageSwitches();
    void callerValues_data();
    void callerValues();
    void missingPasswordIsNotGiven();
};

// Each row names the arguments and then all five results, so a switch that also changed a field it
// does not own would fail here.
void TestCommandLine::values_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("kurzname");
    QTest::addColumn<QString>("passwort");
    QTest::addColumn<QString>("iniFile");
    QTest::addColumn<QString>("mandant");
    QTest::addColumn<QString>("sprache");

    // The switch itself is matched without regard to case, while abc is kept in lower case as
    // typed.
    QTest::newRow("lower-case switch keeps value case") << QStringList{"/u=abc"} << "abc"
                                                        << ""
                                                        << ""
                                                        << ""
                                                        << "";
    // A switch counts just at the start of an argument; one found further inside must not set the
    // user.
    QTest::newRow("prefix before switch is ignored") << QStringList{"x/U=abc"} << ""
                                                     << ""
                                                     << ""
                                                     << ""
                                                     << "";
    QTest::newRow("user cut to 10") << QStringList{"/U=ABCDEFGHIJKLMN"} << "ABCDEFGHIJ"
                                    << ""
                                    << ""
                                    << ""
                                    << "";
    // A password given as empty becomes a single blank, which keeps it apart from no password at
    // all, where the field stays empty.
    QTest::newRow("empty password is one blank") << QStringList{"/U=ADMIN", "/P="} << "ADMIN"
                                                 << " "
                                                 << ""
                                                 << ""
                                                 << "";
    // Ten characters are kept: the 15 of secret-password end after secret-pas.
    QTest::newRow("password cut to 10") << QStringList{"/P=secret-password"} << ""
                                        << "secret-pas"
                                        << ""
                                        << ""
                                        << "";
    // The argument names the INI without its extension, which the parser appends.
    QTest::newRow("ini path gets .INI") << QStringList{"/K=/srv/cfg/site"} << ""
                                        << ""
                                        << "/srv/cfg/site.INI"
                                        << ""
                                        << "";
    QTest::newRow("mandant skips switch and one character") << QStringList{"/MANDANT=Firma Nord"} << ""
                                                            << ""
                                                            << ""
                                                            << "Firma Nord"
                                                            << "";
    QTest::newRow("language cut to 3") << QStringList{"/LNG=ENGLISH"} << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "ENG";
    // Arguments the parser does not know neither stop it nor hide a valid switch that follows
    // them.
    QTest::newRow("unknown arguments ignored") << QStringList{"foo", "/X=1", "/U=Q"} << "Q"
                                               << ""
                                               << ""
                                               << ""
                                               << "";
}

void TestCommandLine::values()
{
    QFETCH(QStringList, args);
    const CommandLineOptions o = parseCommandLine(args);
    QTEST(o.kurzname, "kurzname");
    QTEST(o.passwort, "passwort");
    QTEST(o.iniFile, "iniFile");
    QTEST(o.mandantKurzname, "mandant");
    QTEST(o.sprache, "sprache");
}

// The logbuch column is the inner page of the journal, empty where no journal switch is given.
// Once a journal switch has hidden the tabs, a later /PAGEPARAMETER changes the start page but
// does not bring them back.
void TestCommandLine::pageSwitches_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("logbuch");

    // A null string equals an empty one in Qt's comparison, so it stands for a page that is not
    // set.
    const QString none;
    QTest::newRow("none") << QStringList{} << none << false << none;
    QTest::newRow("parameter") << QStringList{"/PAGEPARAMETER"} << "tsEinstellungen" << false << none;
    QTest::newRow("zugriff lower case") << QStringList{"/pagezugriff"} << "tsZugriff" << false << none;
    QTest::newRow("aktuser hides") << QStringList{"/PAGEAKTUSER"} << "tsUser" << true << none;
    QTest::newRow("webservice hides")
        << QStringList{"/PAGEWEBSERVICE"} << "tsParameterLog" << true << "tsLogWebService";
    QTest::newRow("scancopy hides") << QStringList{"/PAGESCANCOPY"} << "tsParameterLog" << true
                                    << "tsLogScanCopy";
    QTest::newRow("smtp hides") << QStringList{"/PAGESMTP"} << "tsParameterLog" << true << "tsLogSmtpProt";
    // A later switch picks the main page; the journal's inner page stays as chosen.
    QTest::newRow("later switch wins")
        << QStringList{"/PAGESMTP", "/PAGEPARAMETER"} << "tsEinstellungen" << true << "tsLogSmtpProt";
    // Of two journal switches the later one replaces the inner page, while both lead to the same
    // main page.
    QTest::newRow("last journal page wins")
        << QStringList{"/PAGESMTP", "/PAGESCANCOPY"} << "tsParameterLog" << true << "tsLogScanCopy";
}

void TestCommandLine::pageSwitches()
{
    QFETCH(QStringList, args);
    QFETCH(QString, logbuch);
    const CommandLineOptions o = parseCommandLine(args);
    QTEST(o.startPage, "page");
    QTEST(o.hideSixTabs, "hidden");
    QCOMPARE(o.innerPage, logbuch);
    // The owner follows the inner page and not the start page: after /PAGESMTP and /PAGEPARAMETER
    // the start page is tsEinstellungen, but the owner is still tsParameterLog.
    QCOMPARE(o.innerPageOwner, logbuch.isEmpty() ? QString() : QString("tsParameterLog"));
}

void TestCommandLine::callerValues_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("modulId");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("mandant");

    const QString id150 = QString(150, QChar('i'));
    QTest::newRow("as given") << QStringList{"/id=Dispo", "/r=R12", "/v=7.4.1"} << "Dispo"
                              << "R12"
                              << "7.4.1"
                              << "";
    // Every value is longer than its limit: the id goes from 150 to 100 characters, the release
    // from 24 to 20, the version from 26 to 20 and the mandant from 40 to 30.
    QTest::newRow("cut to their lengths")
        << QStringList{"/ID=" + id150, "/R=123456789012345678901234", "/V=abcdefghijklmnopqrstuvwxyz",
                       "/MANDANT=" + QString(40, QChar('m'))}
        << id150.left(100) << "12345678901234567890"
        << "abcdefghijklmnopqrst" << QString(30, QChar('m'));
}

void TestCommandLine::callerValues()
{
    QFETCH(QStringList, args);
    const CommandLineOptions o = parseCommandLine(args);
    QTEST(o.modulId, "modulId");
    QTEST(o.release, "release");
    QTEST(o.version, "version");
    QTEST(o.mandantKurzname, "mandant");
}

// Counterpart to the row with an empty /P=: without the switch the password is really empty and
// passwordGiven is false, so a caller can tell the two cases apart.
void TestCommandLine::missingPasswordIsNotGiven()
{
    const CommandLineOptions o = parseCommandLine({"/U=ADMIN"});
    QVERIFY(!o.passwordGiven);
    QVERIFY(o.passwort.isEmpty());
}

QNADMIN_TEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
