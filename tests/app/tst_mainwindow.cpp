// The main window on screen (offscreen platform): title, pages and the tab set.
#include "StartupFixture.h"
#include "admin/AccessPage.h"
#include "admin/CurrentUsersPage.h"
#include "admin/JournalPage.h"
#include "app/ConnectionPage.h"
#include "app/FMainQnAdmin.h"
#include "app/FNurZumTesten.h"
#include "app/MainPages.h"
#include "app/ProgramEntry.h"
#include "app/PromoTipsPage.h"
#include "app/StartPage.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "paramtree/Dispatch.h"
#include "paramtree/ParamTablePage.h"
#include "paramtree/ParamTreePage.h"
#include "tests/paramtree/ParamTreeLookup.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"
#include "tools/ToolsPage.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

// Starts the real main window against a fixture database and checks what a user would meet: tabs,
// active page, dialogs and stored rows. Each test sets up a StartupFixture, then the fake message
// services, then the window, and waits until it is exposed before working with its pages. Some
// tests call page methods or the pager directly, while others go through clicks, keys and links on
// widgets found by object name. Results are read from the widgets, the window's data module and
// the fixture's database. The locals are destroyed in reverse order, so the window goes before the
// services and the fixture it was started with.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsWithTitleAndPages();
    void pageSwitchHidesSixTabs();
    void startPageLinksSwitchPages();
    void pagesOpenOnlyOnceShown();
    void menuButtonsOfTheTableToolBar();
    void tablePageListsAndJournalsThroughTheWindow();

    // The wiring a person uses, driven through the widgets found by name.
    void tabClickSwitchesPage();
    void treeDispatchesOnDoubleClickClickAndEnter();
    void startPageLinkSwitchesPage();
    void promoTipDeletedThroughItsLink();
};

namespace {

// Hidden tabs stay in the tab bar and keep their index, so they are skipped by visibility. The
// titles come in bar order, which makes a comparison with a list check the order as well as the
// selection.
QStringList visibleTabs(Pager* pager)
{
    QStringList tabs;
    for (int i = 0; i < pager->tabBar()->count(); ++i) {
        if (pager->tabBar()->isTabVisible(i))
            tabs << pager->tabBar()->tabText(i);
    }
    return tabs;
}

} // namespace

void TestMainWindow::showsWithTitleAndPages()
{
    StartupFixture fx;
    // A failing QVERIFY returns from the test function, so no window is built on a fixture that
    // could not be set up.
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->windowTitle(), QString("QUORAN Admin"));
    QCOMPARE(w->objectName(), QString("FrmMainQnAdmin"));
    // A default-constructed QLocale is the default locale of the process, so this checks the
    // formats the running program uses and not those of the machine.
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(visibleTabs(w->pages().pagectrlMain),
             (QStringList{"Menü", "Parameter Einstellungen", "Parameter-Tabelle", "Logbuch",
                          "Zugriffsverwaltung", "Aktuelle User", "Tools", "Promo-Tips"}));
    // Without a page argument the window opens on the menu page; compare pageSwitchHidesSixTabs.
    QCOMPARE(w->pages().pagectrlMain->activePage(), w->pages().tsMenu);
    // The parameter page hosts the parameter tree.
    QCOMPARE(w->paramTreePage()->objectName(), QString("tsEinstellungen"));
    QVERIFY(w->paramTreePage()->model()->rowCount() > 0);
    // The search goes by object name with plain QObject as the type, so a change of widget class
    // does not break it. The name is also the failure message, which tells which object is
    // missing.
    for (const char* name : {"panStatus", "panUser", "panVers", "labVers", "panDB", "labDB", "panFiliale",
                             "labStyle", "labMandant", "cboFirmaParam", "cboFirmaSearch", "cboLoginUser",
                             "cboUserLoginOut", "rgrpAuswahlUserRecht", "grdMain"})
        QVERIFY2(w->findChild<QObject*>(name), name);
    // The loop above has proved that labStyle exists, so the pointer can be used directly; the
    // label is present but must not be shown.
    QVERIFY(!w->findChild<QWidget*>("labStyle")->isVisible());

    // A chosen setting of the tree runs its entry: here the notice of a dialog not built yet
    // (its class taken out of the program's registry for the test).
    auto* treeDispatch = w->paramTreePage()->findChild<dispatch::TreeDispatch*>();
    QVERIFY(treeDispatch);
    treeDispatch->editorFactory().remove(QStringLiteral("TDlgAuftrBudgetVorl"));
    // The expectation has to be queued before the signal is emitted, because the message is asked
    // for and answered during the emit.
    ui->expectMessage(mrOk, QStringLiteral("\"TDlgAuftrBudgetVorl\""), MsgDlgType::Information);
    // Emitting the page's own signal skips the tree widget and tests just the path from a node
    // number to its entry. The mouse and keyboard path is covered by
    // treeDispatchesOnDoubleClickClickAndEnter.
    Q_EMIT w->paramTreePage()->nodeActivated(107, QStringLiteral("Budget-Vorlagen"));
    QVERIFY(ui->verifyAllConsumed());
}

// Two page arguments are given at once and the window must settle on tsUser. Of the eight tabs
// listed in showsWithTitleAndPages three remain visible in the main pager, and the inner pager of
// the log page is checked as well.
void TestMainWindow::pageSwitchHidesSixTabs()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x", "/PAGEPARAMETER", "/PAGEAKTUSER"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const MainPages& p = w->pages();
    QCOMPARE(p.pagectrlMain->activePage(), p.tsUser);
    // The tab of this page is among the hidden ones, yet the page itself must be on screen: hiding
    // a tab must not hide the active page.
    QVERIFY(p.tsUser->isVisible());
    QCOMPARE(visibleTabs(p.pagectrlMain), (QStringList{"Logbuch", "Tools", "Promo-Tips"}));
    QCOMPARE(visibleTabs(p.tsParameterLog->innerPager()),
             (QStringList{"Scan-Copy", "SMTP-Protokoll", "Web-Service"}));
}

// Calls the link handler with the link's name, without the label in between;
// startPageLinkSwitchesPage covers the label. The link names are keys of their own and need not
// equal a tab title: "Programm-Parameter" leads to the page whose tab reads "Parameter
// Einstellungen".
void TestMainWindow::startPageLinksSwitchPages()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    // Inserted before the window starts, so that the object list has a record to stand on once the
    // access page opens it.
    QVERIFY(fx.exec("INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG, KeyGroup) VALUES ('menDatei', 'Datei', 0)"));
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const MainPages& p = w->pages();
    QVERIFY(p.tsMenu->isVisible());

    p.tsMenu->LMDHTMLLabel1LinkClick("Parameter-Tabelle");
    QCOMPARE(p.pagectrlMain->activePage(), p.tsTabelle);
    // Still closed after the visit to the table page, so the opening checked below can be put down
    // to the access page.
    QVERIFY(!w->dataModule()->qryUse3Lookup->active());
    p.tsMenu->LMDHTMLLabel1LinkClick("Zugriffsverwaltung");
    QCOMPARE(p.pagectrlMain->activePage(), p.tsZugriff);
    QVERIFY(w->dataModule()->qryUse3Lookup->active()); // the access page opens the object list
    QCOMPARE(w->dataModule()->qryUse3Lookup->fieldByName("KeyCode").asString(), QString("menDatei"));
    p.tsMenu->LMDHTMLLabel1LinkClick("Parameter-Log");
    QCOMPARE(p.pagectrlMain->activePage(), p.tsParameterLog);
    p.tsMenu->LMDHTMLLabel1LinkClick("Programm-Parameter");
    QCOMPARE(p.pagectrlMain->activePage(), static_cast<QWidget*>(p.tsEinstellungen));
}

// Builds the window directly instead of through openMainWindow, because the pages have to be
// switched after construction but before show().
void TestMainWindow::pagesOpenOnlyOnceShown()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    QVERIFY(fx.exec("INSERT INTO Promotips (ModulName, TipDate) VALUES ('Dispo', '2026-01-15 08:00:00')"));
    QVERIFY(fx.exec("INSERT INTO Promotips (ModulName, TipDate) VALUES ('Faktura', '2026-02-01 08:00:00')"));
    testsupport::ScopedFakeUi ui;
    TFrmMainQnAdmin w(fx.args({"/U=ADMIN", "/P=x"}));
    // This is already true before the window is shown, so it is not the condition that lets a page
    // open its query; the showing is.
    QVERIFY(w.startUpComplete());
    const MainPages& p = w.pages();
    // The round trip ends on the tips page, which makes it the one that show() has to open. The
    // access page is merely passed through, and its lookup query must stay closed too.
    p.pagectrlMain->setActivePage(p.tsPromoTips);
    p.pagectrlMain->setActivePage(p.tsZugriff);
    p.pagectrlMain->setActivePage(p.tsPromoTips);
    QVERIFY(!p.tsPromoTips->qryPromotips()->active()); // start-up still running
    QVERIFY(!w.dataModule()->qryUse3Lookup->active());

    w.show(); // the end of showing runs the page change once
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(p.tsPromoTips->qryPromotips()->active());
    QCOMPARE(p.tsPromoTips->grdPromotips()->model()->rowCount(), 2);

    // The row is removed past the window, so the count can fall from 2 to 1 only if the page reads
    // the table again.
    QVERIFY(fx.exec("DELETE FROM Promotips WHERE ModulName = 'Dispo'"));
    // Leaving for the menu first makes the return a real change of page.
    p.pagectrlMain->setActivePage(p.tsMenu);
    p.pagectrlMain->setActivePage(p.tsPromoTips); // each visit reads the tips again
    QCOMPARE(p.tsPromoTips->grdPromotips()->model()->rowCount(), 1);
    QVERIFY(ui->messages().isEmpty());
}

void TestMainWindow::menuButtonsOfTheTableToolBar()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const MainPages& p = w->pages();
    p.pagectrlMain->setActivePage(p.tsTabelle);

    auto* menu = w->findChild<QMenu*>("popupStandard");
    QVERIFY(menu);
    auto* btnMenu = p.tsTabelle->findChild<QToolButton*>("btnMenu");
    btnMenu->click();
    // The menu may appear only after events have been processed, so visibility is polled and not
    // read once.
    QTRY_VERIFY(menu->isVisible());
    const QPoint corner = btnMenu->mapToGlobal(QPoint(0, btnMenu->height()));
    // The menu has to start at the left edge of the button. Just the horizontal position is
    // compared; the vertical one is left open.
    QCOMPARE(menu->pos().x(), corner.x());
    menu->close();

    // The handler must be in place before the click, because a modal dialog keeps click() from
    // returning. A failing QVERIFY inside the lambda leaves only the lambda, and if no dialog
    // appears it does not run at all; therefore modal->ran is checked afterwards.
    const auto modal =
        testsupport::onNextModal([](QWidget* shown) { QVERIFY(qobject_cast<TFrmNurZumTesten*>(shown)); });
    auto* btnNurZumTesten = p.tsTabelle->findChild<QToolButton*>("btnNurZumTesten");
    QVERIFY(btnNurZumTesten->text().isEmpty());
    btnNurZumTesten->click();
    QVERIFY(modal->ran);
    // The dialog must not stay behind as a child of the window once it has been closed.
    QVERIFY(w->findChildren<TFrmNurZumTesten*>().isEmpty());

    auto* beenden = w->findChild<QAction*>("Beenden1");
    QVERIFY(beenden);
    beenden->trigger();
    // Closing hides the window but the object lives on in w, so its state can still be read below.
    QVERIFY(!w->isVisible());
    QVERIFY(QFile::exists(w->state().strUserProfile)); // closing stored the placement
}

// The table page opens its rows when shown; a delete there writes its parameter-journal
// row through the window.
void TestMainWindow::tablePageListsAndJournalsThroughTheWindow()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    // The row must exist before the page is shown, since the page reads its rows at that moment.
    QVERIFY(
        fx.exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('ALT', '1', 'weg')"));
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const MainPages& p = w->pages();
    QVERIFY(testsupport::clickTab(p.pagectrlMain->tabBar(), QStringLiteral("Parameter-Tabelle")));
    LazyQueryModel* model = p.tsTabelle->model();
    // The row is found through both key columns, name and variant, so the test does not depend on
    // its position or on other rows in the table.
    const int row = model->locate({"PARAMNAME", "PARAMVARIANTE"}, {"ALT", "1"});
    QVERIFY(row >= 0);
    // The click makes the row current, and the delete button works on the current row: the
    // question below has to name ALT/1.
    QVERIFY(testsupport::clickIndex(p.tsTabelle->grdMain(), model->index(row, 0)));
    ui->expectMessage(mrYes, "Parameter \"ALT/1\" löschen?");
    p.tsTabelle->findChild<QToolButton*>("btnParamDelete")->click();
    QCOMPARE(fx.count("SELECT COUNT(*) FROM JYVPARAM WHERE PARAMNAME = 'ALT'"), 0);
    // The journal entry is found by its type and its German text, and its STRING_KENNZ_200_01
    // column must hold the name of the deleted parameter.
    QCOMPARE(
        fx.value("SELECT STRING_KENNZ_200_01 FROM vdiv WHERE IDENTIFIKATION_STRING = 'AENDERUNG_PARAMETER' "
                 "AND STRING_KENNZ_160_01 = 'Parameter wurde manuel gelöscht'"),
        QString("ALT"));
}

namespace {

// Takes the pager from the widget tree and not from pages(), so these tests depend on the object
// name alone.
Pager* mainPager(QWidget& window)
{
    return window.findChild<Pager*>(QStringLiteral("pagectrlMain"));
}

// Gives an empty string when there is no pager or no active page, so a comparison fails with both
// texts shown instead of crashing.
QString activePageName(QWidget& window)
{
    Pager* pager = mainPager(window);
    return pager && pager->activePage() ? pager->activePage()->objectName() : QString();
}

} // namespace

void TestMainWindow::tabClickSwitchesPage()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(testsupport::clickTab(mainPager(*w)->tabBar(), QStringLiteral("Parameter-Tabelle")));
    QCOMPARE(activePageName(*w), QStringLiteral("tsTabelle"));
    QVERIFY(testsupport::clickTab(mainPager(*w)->tabBar(), QStringLiteral("Parameter Einstellungen")));
    QCOMPARE(activePageName(*w), QStringLiteral("tsEinstellungen"));
    // An active page alone does not prove that its contents are on screen, so the tree inside it
    // is checked too.
    QVERIFY(w->findChild<QWidget*>(QStringLiteral("fcTreeView1"))->isVisible());
}

// A leaf reached by a double-click, a click and Enter runs the dispatch each time:
// the entry of node 36 shows a message (today the notice of an entry not built yet).
void TestMainWindow::treeDispatchesOnDoubleClickClickAndEnter()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    // The argument opens the window on the tree page, so the tree is visible without a tab click.
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x", "/PAGEPARAMETER"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* tree = w->findChild<QTreeView*>(QStringLiteral("fcTreeView1"));
    QVERIFY(tree && tree->isVisible());
    const QModelIndex leaf = paramtreetest::findNumber(*tree->model(), 36);
    QVERIFY(leaf.isValid());
    // Opens the groups from the nearest parent upwards until the invalid root index ends the loop.
    // A leaf below a collapsed group has no rectangle in the view, and the mouse events need one
    // to aim at.
    for (QModelIndex group = leaf.parent(); group.isValid(); group = group.parent())
        tree->expand(group);

    // One answer is queued for the whole double-click, although it consists of several mouse
    // events.
    ui->expectMessage(mrOk);
    QVERIFY(testsupport::doubleClickIndex(tree, leaf));
    QVERIFY(ui->verifyAllConsumed());
    // The release that ends a double-click must not run the entry again. No answer is queued for
    // it, and the total at the end would show an extra message.
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(leaf).center());
    QVERIFY(ui->verifyAllConsumed());

    ui->expectMessage(mrOk);
    QVERIFY(testsupport::clickIndex(tree, leaf));
    QVERIFY(ui->verifyAllConsumed());
    // The number is shown with three digits, so node 36 reads 036.
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("labParamNr"))->text(), QStringLiteral("036"));

    ui->expectMessage(mrOk);
    tree->setFocus();
    // The leaf is still the current item from the click before, and Enter acts on the current
    // item; the tree needs the focus for it.
    QTest::keyClick(tree, Qt::Key_Return);
    QVERIFY(ui->verifyAllConsumed());
    // Three gestures with one message each; a gesture that ran the entry twice would give four.
    QCOMPARE(ui->messages().size(), 3);
}

void TestMainWindow::startPageLinkSwitchesPage()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* links = w->findChild<QLabel*>(QStringLiteral("LMDHTMLLabel1"));
    // Goes through the label's own link, so it also covers the connection from the label to the
    // handler.
    QVERIFY(testsupport::activateLink(links, QStringLiteral("Parameter-Log")));
    QCOMPARE(activePageName(*w), QStringLiteral("tsParameterLog"));
}

void TestMainWindow::promoTipDeletedThroughItsLink()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    QVERIFY(fx.exec("INSERT INTO Promotips (ModulName, TipDate) VALUES ('Dispo', '2026-01-15 08:00:00')"));
    QVERIFY(fx.exec("INSERT INTO Promotips (ModulName, TipDate) VALUES ('Faktura', '2026-02-01 08:00:00')"));
    testsupport::ScopedFakeUi ui;
    auto w = openMainWindow(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(testsupport::clickTab(mainPager(*w)->tabBar(), QStringLiteral("Promo-Tips")));
    auto* grid = w->findChild<QTableView*>(QStringLiteral("grdPromotips"));
    QVERIFY(grid && grid->isVisible());
    QCOMPARE(grid->model()->rowCount(), 2);
    // The tips are listed by date, so row 1 is Faktura of 1 February, after Dispo of 15 January.
    QVERIFY(testsupport::clickIndex(grid, grid->model()->index(1, 0)));
    ui->expectMessage(mrYes, QStringLiteral("\"Faktura\""), MsgDlgType::Confirmation);
    QVERIFY(testsupport::activateLink(w->findChild<QLabel*>(QStringLiteral("LMDHTMLLabelPromotips")),
                                      QStringLiteral("DeletePromoTip")));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(fx.count("SELECT COUNT(*) FROM Promotips"), 1);
    // The grid must follow the deletion without another visit to the page.
    QCOMPARE(grid->model()->rowCount(), 1);
}

QNADMIN_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
