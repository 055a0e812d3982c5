// The main window on screen (offscreen platform): title, pages and the tab set.
#include "StartupFixture.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPages.h"
#include "app/ProgramEntry.h"
#include "lib/Pager.h"
#include "paramtree/ParamTreePage.h"
#include "tests/support/FakeUiServices.h"

#include <QLocale>
#include <QStandardItemModel>
#include <QTabBar>
#include <QtTest>

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsWithTitleAndPages();
    void pageSwitchHidesSixTabs();
};

namespace {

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
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    auto w = xProgrammStarten(fx.args({"/U=ADMIN", "/P=x"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->windowTitle(), QString("QUORAN Admin"));
    QCOMPARE(w->objectName(), QString("FrmMainQnAdmin"));
    QCOMPARE(QLocale().language(), QLocale::German);
    QCOMPARE(visibleTabs(w->pages().pagectrlMain),
             (QStringList{"Menü", "Parameter Einstellungen", "Parameter-Tabelle", "Logbuch",
                          "Zugriffsverwaltung", "Aktuelle User", "Tools", "Promo-Tips"}));
    QCOMPARE(w->pages().pagectrlMain->activePage(), w->pages().tsMenu);
    // The parameter page hosts the parameter tree.
    QCOMPARE(w->paramTreePage()->objectName(), QString("tsEinstellungen"));
    QVERIFY(w->paramTreePage()->model()->rowCount() > 0);
    for (const char* name : {"panStatus", "panUser", "panVers", "labVers", "panDB", "labDB", "panFiliale",
                             "labStyle", "labMandant", "cboFirmaParam", "cboFirmaSearch", "cboLoginUser",
                             "cboUserLoginOut", "rgrpAuswahlUserRecht", "grdMain"})
        QVERIFY2(w->findChild<QObject*>(name), name);
    QVERIFY(!w->findChild<QWidget*>("labStyle")->isVisible());

    // A chosen setting of the tree runs its entry: here the notice of a dialog not built yet.
    ui->expectMessage(mrOk, QStringLiteral("\"TDlgMwst\""), MsgDlgType::Information);
    Q_EMIT w->paramTreePage()->nodeActivated(4, QStringLiteral("Mehrwertsteuer"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestMainWindow::pageSwitchHidesSixTabs()
{
    StartupFixture fx;
    QVERIFY(fx.ok());
    testsupport::ScopedFakeUi ui;
    auto w = xProgrammStarten(fx.args({"/U=ADMIN", "/P=x", "/PAGEPARAMETER", "/PAGEAKTUSER"}));
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const MainPages& p = w->pages();
    QCOMPARE(p.pagectrlMain->activePage(), p.tsUser);
    QVERIFY(p.tsUser->isVisible());
    QCOMPARE(visibleTabs(p.pagectrlMain), (QStringList{"Logbuch", "Tools", "Promo-Tips"}));
    QCOMPARE(visibleTabs(p.advOPagerLogbuch), (QStringList{"Scan-Copy", "SMTP-Protokoll", "Web-Service"}));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
