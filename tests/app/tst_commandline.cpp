#include "app/CommandLine.h"

#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void values_data();
    void values();
    void pageSwitches_data();
    void pageSwitches();
    void missingPasswordIsNotGiven();
};

void TestCommandLine::values_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("kurzname");
    QTest::addColumn<QString>("passwort");
    QTest::addColumn<QString>("iniFile");
    QTest::addColumn<QString>("mandant");
    QTest::addColumn<QString>("sprache");

    QTest::newRow("lower-case switch keeps value case") << QStringList{"/u=abc"} << "abc"
                                                        << ""
                                                        << ""
                                                        << ""
                                                        << "";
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
    QTest::newRow("empty password is one blank") << QStringList{"/U=ADMIN", "/P="} << "ADMIN"
                                                 << " "
                                                 << ""
                                                 << ""
                                                 << "";
    QTest::newRow("password cut to 10") << QStringList{"/P=secret-password"} << ""
                                        << "secret-pas"
                                        << ""
                                        << ""
                                        << "";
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

void TestCommandLine::pageSwitches_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("none") << QStringList{} << int(StartPage::Menu) << false;
    QTest::newRow("parameter") << QStringList{"/PAGEPARAMETER"} << int(StartPage::Parameter) << false;
    QTest::newRow("zugriff lower case") << QStringList{"/pagezugriff"} << int(StartPage::Zugriff) << false;
    QTest::newRow("aktuser hides") << QStringList{"/PAGEAKTUSER"} << int(StartPage::AktUser) << true;
    QTest::newRow("webservice hides") << QStringList{"/PAGEWEBSERVICE"} << int(StartPage::WebService) << true;
    QTest::newRow("scancopy hides") << QStringList{"/PAGESCANCOPY"} << int(StartPage::ScanCopy) << true;
    QTest::newRow("smtp hides") << QStringList{"/PAGESMTP"} << int(StartPage::Smtp) << true;
    QTest::newRow("later switch wins")
        << QStringList{"/PAGESMTP", "/PAGEPARAMETER"} << int(StartPage::Parameter) << true;
}

void TestCommandLine::pageSwitches()
{
    QFETCH(QStringList, args);
    const CommandLineOptions o = parseCommandLine(args);
    QTEST(int(o.startPage), "page");
    QTEST(o.hideSixTabs, "hidden");
}

void TestCommandLine::missingPasswordIsNotGiven()
{
    const CommandLineOptions o = parseCommandLine({"/U=ADMIN"});
    QVERIFY(!o.passwordGiven);
    QVERIFY(o.passwort.isEmpty());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
