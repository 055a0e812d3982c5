// The main window's page table: the command line's page switches, the pages usable after
// a failed connection and the opening of a page each time it becomes active.
#include "StartupFixture.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPageTable.h"
#include "app/MainPages.h"
#include "lib/db/DataModul.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/Pager.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QtTest>

#include <map>
#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Each test builds its own main window from a StartupFixture's arguments while a ScopedFakeUi is
// alive, then reads pages and tab bars back through MainPages. The names below are both the
// expected page order and the map from a name to its tab index, which clickTab relies on.
// ActivationCounter listens to each page's activated signal; a test acts, calls take() and
// compares the result with the exact set of pages it expects. Counting starts at the counter's
// construction, so its place before or after show() decides whether the activation on showing is
// included.
const QStringList kPagesInOrder{"tsMenu", "tsEinstellungen", "tsTabelle", "tsParameterLog", "tsZugriff",
                                "tsUser", "tsConnetion",     "tsTools",   "tsPromoTips"};

// Counts the activations of every page of the main window.
class ActivationCounter
{
public:
    // Spies on the pages that exist now, keyed by object name; activations before this point are
    // not seen.
    explicit ActivationCounter(const MainPages& pages)
    {
        for (PageWidget* page : pages.all())
            m_spies[page->objectName()] = std::make_unique<QSignalSpy>(page, &PageWidget::activated);
    }
    // The pages that were opened since the last call, with how often.
    QMap<QString, int> take()
    {
        // Pages without an activation are left out instead of being listed with 0, so an empty map
        // means that nothing opened, and comparing with {{name, 1}} also proves that no other page
        // opened.
        QMap<QString, int> counts;
        for (auto& [name, spy] : m_spies) {
            if (!spy->isEmpty())
                counts[name] = int(spy->size());
            // Without the reset, the next take() would report these activations again.
            spy->clear();
        }
        return counts;
    }

private:
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the map holds it by
    // pointer.
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};

// Clicks the tab of a page as a person would.
void clickTab(const MainPages& pages, const QString& name)
{
    QTabBar* tabs = pages.pagectrlMain->tabBar();
    // The position in kPagesInOrder is the tab index only while the bar keeps that order, which
    // pagesOfTheTable checks. The tab must be visible: for a hidden one tabRect gives a null
    // rectangle and the click would miss.
    const int index = int(kPagesInOrder.indexOf(name));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

} // namespace

class TestMainPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pagesOfTheTable();
    void innerPagers_data();
    void innerPagers();
    void pageSwitchShowsItsPage_data();
    void pageSwitchShowsItsPage();
    void failedConnectionLeavesPagesWithoutDatabase();
    void eachActivationOpensThePageOnce();
};

void TestMainPages::pagesOfTheTable()
{
    // The declaration order matters here and in the other tests: locals are destroyed in reverse,
    // so the window goes first, while the fake UI and the fixture still exist.
    StartupFixture fx;
    QVERIFY(fx.ok());
    ScopedFakeUi ui;
    TFrmMainQnAdmin w(fx.args({"/U=ADMIN", "/P=x"}));
    const MainPages& pages = w.pages();
    QCOMPARE(pages.pagectrlMain->count(), int(kPagesInOrder.size()));
    QStringList names;
    for (PageWidget* page : pages.all())
        names << page->objectName();
    QCOMPARE(names, kPagesInOrder);
    QCOMPARE(pages.pagectrlMain->tabBar()->tabText(4), QString("Zugriffsverwaltung"));
    // A row whose name is not in kPagesInOrder gives index -1, for which tabText returns an empty
    // string, so the comparison with its caption fails.
    for (const MainPageRow& row : mainPageTable())
        QCOMPARE(pages.pagectrlMain->tabBar()->tabText(int(kPagesInOrder.indexOf(row.name))),
                 QString::fromUtf8(row.caption));
}

void TestMainPages::innerPagers_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("pager");
    QTest::addColumn<QStringList>("tabs"); // visible tabs; the first is active
    QTest::newRow("journals") << "tsParameterLog"
                              << "advOPagerLogbuch"
                              << QStringList{"Parameter", "Scan-Copy", "SMTP-Protokoll", "Web-Service"};
    QTest::newRow("rights") << "tsZugriff"
                            << "pagectrlZugr" << QStringList{"QUORAN",       "DaduduZudevez",
                                                             "CRM",          "MultiLager Transporte",
                                                             "Jyvanto Sync", "Transport-Logistik",
                                                             "Objekt-Liste"};
    QTest::newRow("current users") << "tsUser"
                                   << "PageControlAktUser"
                                   << QStringList{"Aktive User", "Aktivitäten", "Login/Logout",
                                                  "Login/Logout Differenzen"};
    QTest::newRow("tools") << "tsTools"
                           << "pagectrlTools" << QStringList{"Firmen-IDs", "Artikel", "MultiMandant", "SMTP"};
    QTest::newRow("access codes") << "tsZugrQnMenus"
                                  << "pgctrlZugrQuoran"
                                  << QStringList{"Menüs", "Programmteile", "Felder", "Alle Zugriffsobjekte"};
    // An empty list means that the pager shows no tab at all.
    QTest::newRow("scan log") << "tsLogScanCopy"
                              << "PageControlScanCopy" << QStringList{};
}

void TestMainPages::innerPagers()
{
    QFETCH(QString, page);
    QFETCH(QString, pager);
    QFETCH(QStringList, tabs);
    StartupFixture fx;
    QVERIFY(fx.ok());
    ScopedFakeUi ui;
    TFrmMainQnAdmin w(fx.args({"/U=ADMIN", "/P=x"}));
    // Searched in the whole window because some rows name nested pages, such as tsZugrQnMenus,
    // which are not among the main pages.
    auto* owner = w.findChild<PageWidget*>(page);
    QVERIFY(owner);
    Pager* inner = owner->innerPager();
    QVERIFY(inner);
    QCOMPARE(inner->objectName(), pager);
    QStringList visible;
    for (int i = 0; i < inner->tabBar()->count(); ++i)
        if (inner->tabBar()->isTabVisible(i))
            visible << inner->tabBar()->tabText(i);
    QCOMPARE(visible, tabs);
    // The guard is needed because first() must not be called on an empty list, as in the scan log
    // row.
    if (!tabs.isEmpty())
        QCOMPARE(inner->tabBar()->tabText(inner->tabBar()->currentIndex()), tabs.first());
}

void TestMainPages::pageSwitchShowsItsPage_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("innerPage");
    QTest::addColumn<QStringList>("tabs");

    // Eight captions for nine pages: the tab of tsConnetion stays hidden even when all others
    // show.
    const QStringList all{"Menü",
                          "Parameter Einstellungen",
                          "Parameter-Tabelle",
                          "Logbuch",
                          "Zugriffsverwaltung",
                          "Aktuelle User",
                          "Tools",
                          "Promo-Tips"};
    const QStringList alone{"Logbuch", "Tools", "Promo-Tips"};
    QTest::newRow("/PAGEPARAMETER") << "/PAGEPARAMETER"
                                    << "tsEinstellungen" << QString() << all;
    QTest::newRow("/PAGEZUGRIFF") << "/PAGEZUGRIFF"
                                  << "tsZugriff" << QString() << all;
    QTest::newRow("/PAGEAKTUSER") << "/PAGEAKTUSER"
                                  << "tsUser" << QString() << alone;
    QTest::newRow("/PAGEWEBSERVICE") << "/PAGEWEBSERVICE"
                                     << "tsParameterLog"
                                     << "tsLogWebService" << alone;
    QTest::newRow("/PAGESCANCOPY") << "/PAGESCANCOPY"
                                   << "tsParameterLog"
                                   << "tsLogScanCopy" << alone;
    QTest::newRow("/PAGESMTP") << "/PAGESMTP"
                               << "tsParameterLog"
                               << "tsLogSmtpProt" << alone;

    // Every switch of the table has its row here.
    int switches = 0;
    // Entries with a null argument are not counted. A seventh switch in the table makes the
    // comparison fail until a row is added above and the number is raised.
    for (const MainPageRow& row : mainPageTable())
        for (const MainPageSwitch& s : row.switches)
            switches += s.argument ? 1 : 0;
    QCOMPARE(switches, 6);
}

void TestMainPages::pageSwitchShowsItsPage()
{
    QFETCH(QString, argument);
    QFETCH(QString, page);
    QFETCH(QString, innerPage);
    QFETCH(QStringList, tabs);
    StartupFixture fx;
    QVERIFY(fx.ok());
    ScopedFakeUi ui;
    TFrmMainQnAdmin w(fx.args({"/U=ADMIN", "/P=x", argument}));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const MainPages& pages = w.pages();
    QCOMPARE(pages.pagectrlMain->activePage()->objectName(), page);
    QVERIFY(pages.pagectrlMain->activePage()->isVisible());
    QStringList visible;
    for (int i = 0; i < pages.pagectrlMain->tabBar()->count(); ++i)
        if (pages.pagectrlMain->tabBar()->isTabVisible(i))
            visible << pages.pagectrlMain->tabBar()->tabText(i);
    QCOMPARE(visible, tabs);
    // Checked for every switch, also those that lead elsewhere. With /PAGEAKTUSER, innerPage is
    // empty and "Menü" is not among the tabs, so tsLogParameter must be the active journal page
    // although its own tab is hidden.
    Pager* journals = pages.page("tsParameterLog")->innerPager();
    QCOMPARE(journals->activePage()->objectName(),
             innerPage.isEmpty() ? QString("tsLogParameter") : innerPage);
    QCOMPARE(journals->isTabVisible(journals->page("tsLogParameter")), tabs.contains("Menü"));
}

void TestMainPages::failedConnectionLeavesPagesWithoutDatabase()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    // Must come before the window is constructed, since the next check expects the start-up to
    // have failed by then.
    fx.writeIniWithMissingDatabase();
    ScopedFakeUi ui;
    TFrmMainQnAdmin w(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(!w.startUpComplete());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const MainPages& pages = w.pages();
    // Created after showing, so that only the page changes of the loop are counted.
    ActivationCounter opened(pages);
    const QStringList usable{"tsConnetion", "tsTools"};
    for (const QString& name : kPagesInOrder) {
        PageWidget* page = pages.page(name);
        QCOMPARE(page->isEnabled(), usable.contains(name));
        // A disabled page is made active as well, and must then send no activation.
        pages.pagectrlMain->setActivePage(page);
        QCOMPARE(opened.take(),
                 (usable.contains(name) ? QMap<QString, int>{{name, 1}} : QMap<QString, int>{}));
    }

    // A later successful connection opens them all.
    QCOMPARE(fx.connectLater(w.dataModule()->ADOConnection1), 0);
    QVERIFY(w.completeStartUp());
    for (PageWidget* page : pages.all())
        QVERIFY2(page->isEnabled(), qPrintable(page->objectName()));
    pages.pagectrlMain->setActivePage(pages.page("tsZugriff"));
    // This take() also covers completeStartUp(): tsPromoTips, left active by the loop, was enabled
    // by it but must not have been opened.
    QCOMPARE(opened.take(), (QMap<QString, int>{{"tsZugriff", 1}}));
    QVERIFY(ui->messages().isEmpty());
}

void TestMainPages::eachActivationOpensThePageOnce()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    ScopedFakeUi ui;
    TFrmMainQnAdmin w(fx.args({"/U=ADMIN", "/P=x"}));
    // Created before show(), so that the one activation on showing is caught.
    ActivationCounter opened(w.pages());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(opened.take(), (QMap<QString, int>{{"tsMenu", 1}})); // the run at the end of showing

    const MainPages& pages = w.pages();
    for (const QString& name : kPagesInOrder) {
        if (name == "tsMenu" || name == "tsConnetion") // already active; tab hidden
            continue;
        clickTab(pages, name);
        QCOMPARE(pages.pagectrlMain->activePage()->objectName(), name);
        QCOMPARE(opened.take(), (QMap<QString, int>{{name, 1}}));
        clickTab(pages, name); // the page stays active: nothing opens again
        QCOMPARE(opened.take(), (QMap<QString, int>{}));
    }
    // With its tab hidden, this page can only be reached by the call, which must open it just as a
    // click does.
    pages.pagectrlMain->setActivePage(pages.page("tsConnetion"));
    QCOMPARE(opened.take(), (QMap<QString, int>{{"tsConnetion", 1}}));
    clickTab(pages, "tsTools");
    clickTab(pages, "tsMenu");
    // Both clicks are taken together; the map proves one opening each, not their order.
    QCOMPARE(opened.take(), (QMap<QString, int>{{"tsMenu", 1}, {"tsTools", 1}}));
    QVERIFY(ui->messages().isEmpty());
}

QNADMIN_TEST_MAIN(TestMainPages)
#include "tst_mainpages.moc"
