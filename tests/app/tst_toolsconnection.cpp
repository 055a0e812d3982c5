// The tools and connection pages in the main window: the links that lead elsewhere, the
// coloured status, and the connection test that completes a failed start.
#include "StartupFixture.h"
#include "admin/AccessPage.h"
#include "app/ConnectionPage.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPages.h"
#include "app/StartPage.h"
#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xAdoConnection.h"
#include "lib/ui/Pager.h"
#include "paramtree/ParamTreePage.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"
#include "tools/ToolsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

// Operates the shown main window as a person would, by activating links, typing and clicking, and
// checks which page, status or dialog results. init() gives each test its own fixture, and start()
// builds the window on it with the ADMIN login. The connection tests first write an INI that makes
// the start fail, so the window comes up with its pages shut. They then press the connection test
// button, which either reports an error and leaves everything shut or carries the interrupted
// start through to its end.
class TestToolsConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> m_fx;

    // Returns null when the window is not exposed within Qt's default timeout. QVERIFY cannot be
    // used in a function that returns a value, so each caller verifies the pointer itself.
    std::unique_ptr<TFrmMainQnAdmin> start()
    {
        auto w = std::make_unique<TFrmMainQnAdmin>(m_fx->args({"/U=ADMIN", "/P=x"}));
        w->resize(1200, 800);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

    // Writes an INI whose connection names no database type.
    void writeIniWithoutType() const
    {
        // The empty DatabaseDriverName is what makes the start fail. The database name points to a
        // file in the fixture's folder that the test later replaces with the real one. Must run
        // before start(), because the window reads its settings while it is constructed.
        QFile file(m_fx->iniFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("[Path]\r\nUser=%1\r\n[Options]\r\nDatabaseDriverName=\r\n"
                                  "DatabaseName=%2/missing.sqlite\r\n")
                       .arg(m_fx->userRoot(), m_fx->folder())
                       .toUtf8());
    }

    // Brings the tools tab and then the inner page to the front before looking the label up by
    // object name in the whole window. The result is null if no label has that name.
    static QLabel* toolsLabel(TFrmMainQnAdmin& w, const char* innerPage, const char* label)
    {
        w.pages().pagectrlMain->setActivePage(w.pages().tsTools);
        w.pages().tsTools->showInnerPage(QString::fromLatin1(innerPage));
        return w.findChild<QLabel*>(label);
    }

    // True only if all three conditions hold. A false result therefore does not prove that the
    // pages are open, and the test of the completed start checks every page separately.
    static bool pagesShut(const TFrmMainQnAdmin& w)
    {
        const MainPages& p = w.pages();
        return !p.tsZugriff->isEnabled() && !p.tsEinstellungen->isEnabled() &&
               p.pagectrlMain->isTabVisible(p.tsConnetion);
    }

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<StartupFixture>();
        QVERIFY(m_fx->ok());
    }
    void cleanup() { m_fx.reset(); }

    void parameterLinkShowsTheSettings();
    void reportStatusIsColoured();
    void articleMoveLinkOpensTheWizard();
    void failedConnectionTest_data();
    void failedConnectionTest();
    void connectionTestCompletesTheStart();
};

void TestToolsConnection::parameterLinkShowsTheSettings()
{
    ScopedFakeUi ui;
    auto w = start();
    QVERIFY(w);
    QVERIFY(
        testsupport::activateLink(toolsLabel(*w, "tsToolsSMTP", "LMDHTMLLabel6"), "Parameter-Einstellungen"));
    QCOMPARE(w->pages().pagectrlMain->activePage(), w->pages().tsEinstellungen);
    QVERIFY(ui->verifyAllConsumed());
}

void TestToolsConnection::reportStatusIsColoured()
{
    ScopedFakeUi ui;
    auto w = start();
    QVERIFY(w);
    auto* status = w->findChild<QStatusBar*>("panStatus");
    QStringList shown;
    // Records each message with the background colour in force at that moment, so the colour has
    // to be set before the text. The two section() calls cut the value out of the style sheet:
    // "background-color: #ffff00;" gives "#ffff00".
    connect(status, &QStatusBar::messageChanged, this, [&](const QString& text) {
        shown << text + " " + status->styleSheet().section("background-color: ", 1).section(';', 0, 0);
    });
    QVERIFY(
        testsupport::activateLink(toolsLabel(*w, "tsToolsFirmenID", "LMDHTMLLabelTools"), "GetFirmenIDNull"));
    const QString yellow = QColor(Qt::yellow).name();
    QCOMPARE(shown.first(), "Check ADR " + yellow);
    // Only the first and the last two messages are pinned; others may come between them.
    QCOMPARE(shown.at(shown.size() - 2), "Check PERS " + yellow);
    QCOMPARE(shown.last(), "Fertig " + w->pages().tsTools->palette().color(QPalette::Button).name());
    // A hint takes the plain status bar back.
    w->ShowHint("Hinweis");
    QCOMPARE(status->styleSheet(), QString());
    QVERIFY(ui->verifyAllConsumed());
}

void TestToolsConnection::articleMoveLinkOpensTheWizard()
{
    ScopedFakeUi ui;
    auto w = start();
    QVERIFY(w);
    QString shown;
    // Registered before the link is activated, because a modal dialog runs its own event loop and
    // the activation does not return until it closes.
    const auto modal =
        testsupport::onNextModal([&](QWidget* window) { shown = window->metaObject()->className(); });
    QVERIFY(testsupport::activateLink(toolsLabel(*w, "tsToolsFirmenID", "LMDHTMLLabelTools"),
                                      "FirmenArtikelUmzug"));
    // Without this check a dialog that never opened would show up only as an empty class name.
    QVERIFY(modal->ran);
    QCOMPARE(shown, QString("TDlgFirmenArtikelUmzug"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestToolsConnection::failedConnectionTest_data()
{
    // Each row is a combination that cannot connect. The database name is no column, since the
    // test takes it from the page.
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("windowsLogin");
    // clang-format off
    QTest::newRow("no server, windows login") << "MSSQL" << "" << true;
    QTest::newRow("no server, database login") << "MSSQL" << "" << false;
    QTest::newRow("missing file") << "SQLITE" << "" << false;
    QTest::newRow("no type") << "" << "" << false;
    // clang-format on
}

void TestToolsConnection::failedConnectionTest()
{
    QFETCH(QString, driver);
    QFETCH(QString, server);
    QFETCH(bool, windowsLogin);
    // Makes the start itself fail, so that the connection page is offered before any value is
    // changed.
    m_fx->writeIniWithMissingDatabase();
    ScopedFakeUi ui;
    auto w = start();
    QVERIFY(w);
    QVERIFY(pagesShut(*w));
    ConnectionPage* page = w->pages().tsConnetion;
    page->findChild<QComboBox*>("cboDBDriver")->setCurrentText(driver);
    page->findChild<QLineEdit*>("editDBServer")->setText(server);
    page->findChild<QCheckBox*>("chkUseWindowsSecure")->setChecked(windowsLogin);
    // Read back from the page so that the reference call below uses the same name as the button's
    // handler.
    const QString database = page->findChild<QLineEdit*>("editDatabaseName")->text();

    // The library's own text for these values.
    DbConnection scratch;
    int code = 0;
    QString expected;
    // Runs the same attempt on a separate connection to obtain the expected text. The login flag
    // has the opposite sense of the check box, hence the negation.
    xMakeADOConnection(&scratch, QString(), driver, !windowsLogin, QString(), QString(), database, server, 0,
                       0, code, expected, QString());
    // Guards the data rows: if one of them did connect, there would be no error text to compare
    // with.
    QVERIFY(code > 0);
    QVERIFY(!expected.isEmpty());

    // The answer must be queued before the click, since the message is raised while the click is
    // handled.
    ui->expectMessage(mrOk, "Error:\n" + expected, MsgDlgType::Warning);
    QTest::mouseClick(page->findChild<QPushButton*>("btnSQLTextConnection"), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().text, "Error:\n" + expected);
    // A failed test must leave the window as it was: pages shut, start incomplete and the
    // connection page in front.
    QVERIFY(pagesShut(*w));
    QVERIFY(!w->startUpComplete());
    QCOMPARE(w->pages().pagectrlMain->activePage(), page);
}

void TestToolsConnection::connectionTestCompletesTheStart()
{
    writeIniWithoutType();
    ScopedFakeUi ui;
    auto w = start();
    QVERIFY(w);
    QVERIFY(pagesShut(*w));
    QCOMPARE(w->state().sDriverID, QString());
    ConnectionPage* page = w->pages().tsConnetion;
    QVERIFY(page->isVisible());

    auto* name = page->findChild<QLineEdit*>("editDatabaseName");
    // Selecting the text first lets the typed name replace the path from the INI instead of being
    // added to it.
    name->selectAll();
    QTest::keyClicks(name, m_fx->db().database);
    auto* driver = page->findChild<QComboBox*>("cboDBDriver");
    driver->setCurrentIndex(driver->findText("SQLITE"));
    QTest::mouseClick(page->findChild<QPushButton*>("btnSQLTextConnection"), Qt::LeftButton);

    // Success is silent; a message here would mean that the connection or a later start step had
    // complained.
    QVERIFY(ui->messages().isEmpty());
    QCOMPARE(w->state().sDriverID, QString("SQLITE"));
    QCOMPARE(w->state().strDatabaseName, m_fx->db().database);
    QVERIFY(w->startUpComplete());
    QCOMPARE(w->state().i_JYVUSER_ID, 7); // the user check ran
    // A total of one means that the failed attempt and its completion together journal a single
    // start.
    QCOMPARE(m_fx->count("SELECT COUNT(*) FROM vdiv"), 1);
    for (PageWidget* p : w->pages().all())
        QVERIFY2(p->isEnabled(), qPrintable(p->objectName()));
    // The connection tab disappears again once the start is complete, and the menu page takes its
    // place as the active one.
    QVERIFY(!w->pages().pagectrlMain->isTabVisible(page));
    QCOMPARE(w->pages().pagectrlMain->activePage(), w->pages().tsMenu);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestToolsConnection)
#include "tst_toolsconnection.moc"
