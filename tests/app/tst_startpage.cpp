// Start page links, the standard menu with the style choice and the test window.
#include "app/FNurZumTesten.h"
#include "app/StandardMenu.h"
#include "app/StartPage.h"
#include "dialogs/DSetStyle.h"
#include "lib/ui/RegistrySettings.h"
#include "lib/ui/StyleSettings.h"
#include "lib/ui/xBibMessages.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>

using testsupport::onNextModal;
using testsupport::ScopedFakeUi;

// Feeds link names to the start page, drives the standard menu and opens the modal test window,
// while a scripted UiServices takes the questions, messages and browser calls. Link tests call
// LMDHTMLLabel1LinkClick and then compare the emitted page signal, the opened addresses and the
// recorded requests. Tests with a dialog register a step through onNextModal before the call that
// opens it, because the step has to act and close the dialog while that call is still running. The
// active style and the stored style name live outside the test object, so the style tests set or
// choose what they compare.
class TestStartPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageLinks_data();
    void pageLinks();
    void helpLink();
    void helpLinkWithoutBrowser();
    void unknownLinkDoesNothing();
    void deletedLink_data();
    void deletedLink();
    void deletedLinkWithoutViewerDoesNothing();
    void linksInTheText();

    void menuEntries();
    void styleChosenWithOk();
    void styleCancelledKeepsLabel();
    void styleNotStoredIsReported();
    void beendenClosesTheWindow();
    void testWindow();
};

// Two link names share a page: both "Programm-Parameter" and "Parameter-Einstellungen" expect
// tsEinstellungen. The names must match the href values that linksInTheText looks for.
void TestStartPage::pageLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("page");
    QTest::newRow("Programm-Parameter") << "Programm-Parameter"
                                        << "tsEinstellungen";
    QTest::newRow("Parameter-Einstellungen") << "Parameter-Einstellungen"
                                             << "tsEinstellungen";
    QTest::newRow("Parameter-Tabelle") << "Parameter-Tabelle"
                                       << "tsTabelle";
    QTest::newRow("Parameter-Log") << "Parameter-Log"
                                   << "tsParameterLog";
    QTest::newRow("Zugriffsverwaltung") << "Zugriffsverwaltung"
                                        << "tsZugriff";
    QTest::newRow("Aktuelle User") << "Aktuelle User"
                                   << "tsUser";
}

void TestStartPage::pageLinks()
{
    QFETCH(QString, link);
    QFETCH(QString, page);
    ScopedFakeUi ui;
    TStartPage start;
    // A spy records only what is emitted after it is made, so it has to stand before the click.
    QSignalSpy spy(&start, &TStartPage::showPageRequested);
    start.LMDHTMLLabel1LinkClick(link);
    QCOMPARE(spy.size(), 1);
    // The first index picks the emission, the second its argument. The size check before it
    // returns from the test on failure, so the access stays in range.
    QCOMPARE(spy.at(0).at(0).toString(), page);
    QVERIFY(ui->openedUrls().isEmpty());
}

// The help link takes the other route: an address goes to the browser and no page is requested,
// the reverse of what pageLinks expects.
void TestStartPage::helpLink()
{
    ScopedFakeUi ui;
    TStartPage start;
    QSignalSpy spy(&start, &TStartPage::showPageRequested);
    ui->expectOpenUrl(QStringLiteral("QUORAN-Admin"));
    start.LMDHTMLLabel1LinkClick("QUORAN-Admin");
    QCOMPARE(ui->openedUrls(), QList<QUrl>{QUrl(xJyvantoWikiUrl("QUORAN-Admin"))});
    QCOMPARE(spy.size(), 0);
}

// No browser starts: the person learns it, with the address to open by hand.
void TestStartPage::helpLinkWithoutBrowser()
{
    ScopedFakeUi ui;
    TStartPage start;
    // Makes the fake answer that nothing was opened, which is what leads the click to the warning.
    ui->setOpenUrlResult(false);
    ui->expectOpenUrl(QStringLiteral("QUORAN-Admin"));
    ui->expectMessage(mrOk, xJyvantoWikiUrl("QUORAN-Admin"), MsgDlgType::Warning);
    start.LMDHTMLLabel1LinkClick("QUORAN-Admin");
    // value(0) gives an empty entry when no message was recorded, so a missing message fails the
    // prefix check instead of reading past the end.
    const QString shown = ui->messages().value(0).text;
    QVERIFY2(shown.startsWith(QStringLiteral("Die Hilfe konnte nicht geöffnet werden")), qPrintable(shown));
}

void TestStartPage::unknownLinkDoesNothing()
{
    ScopedFakeUi ui;
    TStartPage start;
    QSignalSpy spy(&start, &TStartPage::showPageRequested);
    // Near misses of known names: the first differs only in case, the last only by a trailing
    // blank. Link names must match exactly, and "Deleted " must not even bring up the question.
    for (const char* link : {"parameter-tabelle", "Logbuch", "", "Deleted "})
        start.LMDHTMLLabel1LinkClick(link);
    QCOMPARE(spy.size(), 0);
    QVERIFY(ui->requests().isEmpty());
    QVERIFY(ui->openedUrls().isEmpty());
}

// The optional keeps a cancelled question (no value) apart from an empty text that was confirmed;
// neither opens the viewer. The entry is compared with its case and without trimming, so a
// trailing blank makes it wrong.
void TestStartPage::deletedLink_data()
{
    QTest::addColumn<std::optional<QString>>("entry");
    QTest::addColumn<bool>("opens");
    QTest::newRow("access code") << std::optional<QString>("QXZ") << true;
    QTest::newRow("other case") << std::optional<QString>("qxz") << false;
    QTest::newRow("with a blank") << std::optional<QString>("QXZ ") << false;
    QTest::newRow("wrong") << std::optional<QString>("ABC") << false;
    QTest::newRow("empty") << std::optional<QString>("") << false;
    QTest::newRow("cancelled") << std::optional<QString>() << false;
}

void TestStartPage::deletedLink()
{
    QFETCH(std::optional<QString>, entry);
    QFETCH(bool, opens);
    ScopedFakeUi ui;
    TStartPage start;
    int opened = 0;
    // The callback counts through a reference to a local variable, so it is valid only while this
    // test function runs.
    start.setDeletedRecordsViewer([&opened] { ++opened; });
    ui->expectInputQuery(entry);
    start.LMDHTMLLabel1LinkClick("Deleted");
    QCOMPARE(opened, opens ? 1 : 0);
    QCOMPARE(ui->requests().size(), 1); // the question only: nothing shown after a wrong entry
    const testsupport::UiRequest& ask = ui->requests().first();
    QCOMPARE(ask.caption, QString("Gelöschte Belege"));
    QCOMPARE(ask.text, QString("Passwort:"));
    // The question starts with an empty field; a null QString compares equal to an empty one here.
    QCOMPARE(ask.value, QString());
}

void TestStartPage::deletedLinkWithoutViewerDoesNothing()
{
    ScopedFakeUi ui;
    TStartPage start;
    // The right entry is given on purpose: a wrong one would stop the click before it reaches the
    // viewer that was not set, and the test would prove nothing.
    ui->expectInputQuery(QString("QXZ"));
    start.LMDHTMLLabel1LinkClick("Deleted");
    QCOMPARE(ui->requests().size(), 1); // the question only
}

void TestStartPage::linksInTheText()
{
    TStartPage start;
    auto* LMDHTMLLabel1 = start.findChild<QLabel*>("LMDHTMLLabel1");
    QVERIFY(LMDHTMLLabel1);
    QCOMPARE(LMDHTMLLabel1->font().pixelSize(), 16);
    const QString html = LMDHTMLLabel1->text();
    QVERIFY(
        html.contains("Mit diesem Programm können <b>grundlegende</b> Einstellungen vorgenommen werden:"));
    // The href is the name the link handler is called with in the tests above, and it may differ
    // from the visible text: "Parameter-Log" is shown as "Logbuch".
    for (const char* link :
         {"<a href=\"Programm-Parameter\">Programm-Parameter</a>",
          "<a href=\"Parameter-Einstellungen\">Parameter-Einstellungen</a>",
          "<a href=\"Parameter-Tabelle\">Parameter-Tabelle</a>", "<a href=\"Parameter-Log\">Logbuch</a>",
          "<a href=\"Zugriffsverwaltung\">Zugriffsverwaltung</a>",
          "<a href=\"Aktuelle User\">Aktuelle User</a>", "<a href=\"QUORAN-Admin\">QUORAN-Admin</a>",
          "<a href=\"Deleted\">Gelöschte Belege</a> anzeigen."})
        QVERIFY2(html.contains(QString::fromUtf8(link)), link);
}

void TestStartPage::menuEntries()
{
    QMainWindow main;
    // The window owns the label and is declared before the menu, so the label outlives the menu
    // that points to it.
    auto* labStyle = new QLabel(&main);
    TStandardMenu menu(&main, labStyle);
    const QList<QAction*> actions = menu.popupStandard->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QString("Style..."));
    QCOMPARE(actions.at(0)->objectName(), QString("popStandardSetStyle"));
    QVERIFY(actions.at(1)->isSeparator());
    QCOMPARE(actions.at(2)->text(), QString("Beenden"));
    QCOMPARE(actions.at(2)->objectName(), QString("Beenden1"));
}

// Style names are compared in lower case, so a different spelling of the factory key and the
// reported name does no harm.
void TestStartPage::styleChosenWithOk()
{
    const QStringList styles = QStyleFactory::keys();
    QVERIFY(!styles.isEmpty());
    const QString wanted = styles.last();
    QMainWindow main;
    auto* labStyle = new QLabel(&main);
    TStandardMenu menu(&main, labStyle);
    const auto step = onNextModal([wanted](QWidget* modal) {
        auto* dlg = qobject_cast<TDlgSetStyle*>(modal);
        // A failing check in here returns from the lambda only; the test body goes on once the
        // dialog has closed.
        QVERIFY(dlg);
        QCOMPARE(dlg->lboxStylesAuswahl->count(), QStyleFactory::keys().size());
        QCOMPARE(dlg->labOptionenAppStyle->text(), activeStyleName());
        QListWidgetItem* item = dlg->lboxStylesAuswahl->findItems(wanted, Qt::MatchFixedString).value(0);
        QVERIFY(item);
        // The click goes to the viewport, because visualItemRect gives viewport coordinates and
        // item views take their mouse events there.
        QTest::mouseClick(dlg->lboxStylesAuswahl->viewport(), Qt::LeftButton, {},
                          dlg->lboxStylesAuswahl->visualItemRect(item).center());
        QCOMPARE(activeStyleName().toLower(), wanted.toLower()); // applied at once
        QTest::mouseClick(dlg->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    menu.popStandardSetStyle->trigger();
    QVERIFY(step->ran);
    QCOMPARE(labStyle->text().toLower(), wanted.toLower());
    QCOMPARE(readStoredStyleName(), labStyle->text()); // the next start finds it
    QCOMPARE(activeStyleName().toLower(), wanted.toLower());
}

// Label and stored name both start as "Fusion", so a change by the cancelled dialog would show.
// Cancelling protects these two only and does not take back the applied style.
void TestStartPage::styleCancelledKeepsLabel()
{
    QMainWindow main;
    auto* labStyle = new QLabel("Fusion", &main);
    storeStyleName("Fusion");
    TStandardMenu menu(&main, labStyle);
    const QString other = QStyleFactory::keys().first();
    const auto step = onNextModal([other](QWidget* modal) {
        auto* dlg = qobject_cast<TDlgSetStyle*>(modal);
        QVERIFY(dlg);
        dlg->chooseStyle(other);
        dlg->btnCancel()->click();
    });
    menu.popStandardSetStyleClick();
    QVERIFY(step->ran);
    QCOMPARE(labStyle->text(), QString("Fusion"));
    QCOMPARE(readStoredStyleName(), QString("Fusion"));
    QCOMPARE(activeStyleName().toLower(), other.toLower()); // the style clicked stays applied
    QCOMPARE(RegistrySettings::filePath().isEmpty(), false);
}

void TestStartPage::styleNotStoredIsReported()
{
    // A folder in place of the settings file: the choice cannot be written.
    storeStyleName("Fusion");
    const QString file = RegistrySettings::filePath();
    // QFile::remove fails on a missing file; storing a name first makes sure there is one to
    // replace.
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    ScopedFakeUi ui;
    ui->expectMessage(mrOk, "konnte nicht gespeichert werden", MsgDlgType::Error);
    QMainWindow main;
    auto* labStyle = new QLabel(&main);
    TStandardMenu menu(&main, labStyle);
    const QString wanted = QStyleFactory::keys().first();
    const auto step = onNextModal([wanted](QWidget* modal) {
        auto* dlg = qobject_cast<TDlgSetStyle*>(modal);
        QVERIFY(dlg);
        dlg->chooseStyle(wanted);
        dlg->btnOK()->click();
    });
    menu.popStandardSetStyleClick();
    QVERIFY(step->ran);
    // The folder has to go again, or later tests could not write their settings file at this path.
    QVERIFY(QDir(file).removeRecursively());
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(labStyle->text().toLower(), wanted.toLower());
}

void TestStartPage::beendenClosesTheWindow()
{
    QMainWindow main;
    main.show();
    // No label is passed: closing the window does not depend on one.
    TStandardMenu menu(&main, nullptr);
    menu.Beenden1->trigger();
    QVERIFY(!main.isVisible());
}

void TestStartPage::testWindow()
{
    QMainWindow main;
    bool checked = false;
    const auto step = onNextModal([&checked](QWidget* modal) {
        auto* frm = qobject_cast<TFrmNurZumTesten*>(modal);
        QVERIFY(frm);
        QCOMPARE(frm->windowTitle(), QString("Nur Zum Testen"));
        QVERIFY(frm->MainMenu1->actions().isEmpty());
        QVERIFY(frm->ToolBar1->actions().isEmpty());
        // Reached only when the checks above passed, since a failing one leaves the lambda early.
        checked = true;
        frm->reject();
    });
    btnNurZumTestenClick(&main);
    QVERIFY(step->ran);
    QVERIFY(checked);
    QVERIFY(main.findChildren<TFrmNurZumTesten*>().isEmpty()); // freed after closing
}

QNADMIN_TEST_MAIN(TestStartPage)
#include "tst_startpage.moc"
