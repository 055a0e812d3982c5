/*
 * Drives a ParamTreePage through clicks, hovers, keys, searches and exports, and checks the
 * signals, labels, ticks, opened URLs, messages and files that result. Each test builds its own
 * page and looks nodes up in its model by number or caption. The program state is shared by the
 * tests and reset before each one; a page sees it only after setProgramState(). ScopedFakeUi takes
 * the place of message boxes, file dialogs, browser and clipboard, so expected calls are queued
 * before the action that causes them. The calendar tests pass lambdas to setHost() in place of a
 * stored parameter.
 */
#include "lib/ui/ProgramState.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/ParamTree.h"
#include "paramtree/ParamTreeLogic.h"
#include "paramtree/ParamTreePage.h"
#include "tests/paramtree/ParamTreeLookup.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>

using namespace paramtree;
using paramtreetest::findCaption;
using paramtreetest::findNumber;
using testsupport::ScopedFakeUi;

namespace {

// Sends the expected address through QUrl and back, so that it has the same normalised form as the
// recorded URL it is compared with.
QString wikiUrl(const QString& page)
{
    return QUrl(xJyvantoWikiUrl(page), QUrl::TolerantMode).toString();
}

// An index without a check state gives an invalid variant, which converts to 0, the value of
// Qt::Unchecked. A result of Unchecked therefore does not prove that the node has a box.
int checkState(const QModelIndex& index)
{
    return index.data(Qt::CheckStateRole).toInt();
}

} // namespace

// The state member lives longer than the pages, which are locals of the slots and are given only
// its address.
class TestParamTreePage : public QObject
{
    Q_OBJECT

    ProgramState state;

    // Returns the label's text with its markup, so the tests can compare tags such as <b> and <u>
    // too.
    QString hintText(ParamTreePage& page) { return page.findChild<QLabel*>("htmllabHinweis")->text(); }

private Q_SLOTS:
    // QtTest calls this before every test function and every data row, so a language or user set
    // by one test cannot leak into the next.
    void init() { state = ProgramState{}; }

    // The other tests reach the controls through findChild() with these names and use the result
    // without a null check. A renamed control shows up here by name, where elsewhere it would be a
    // crash.
    void namedControls()
    {
        ParamTreePage page;
        QCOMPARE(page.objectName(), QString("tsEinstellungen"));
        for (const char* name :
             {"fcTreeView1", "htmllabHinweis", "labParamNr", "panWikiHelp", "panNavBar1", "btnTreeViewExport",
              "btnParamBaumOpen", "btnParamBaumClose", "editSuchen", "btnParamBaumSuchen", "cboFirmaParam",
              "labFirmaParam", "btnOnlineHelp", "popFcTreeView1"})
            QVERIFY2(page.findChild<QObject*>(name), name);
        QCOMPARE(page.findChild<QPushButton*>("btnParamBaumSuchen")->toolTip(),
                 QString("Anzeige aktualisieren"));
        QCOMPARE(page.findChild<QPushButton*>("btnOnlineHelp")->toolTip(), QString("Hilfe im Internet"));
        QCOMPARE(page.treeView()->indentation(), 25);
        // rowCount() without a parent counts the top level only, so settings below the groups do
        // not change this number.
        QCOMPARE(page.model()->rowCount(), 32);
    }

    // A click on a setting emits nodeActivated once, with the node's number and its caption, and
    // shows the number in the label.
    void clickOnLeafDispatches()
    {
        ParamTreePage page;
        QSignalSpy spy(&page, &ParamTreePage::nodeActivated);
        const QModelIndex n = findNumber(*page.model(), 269);
        // selectNode() does here what the hover does in use: nodeHovered() makes the node the
        // selected one before a click arrives.
        page.selectNode(n);
        page.nodeClicked(n);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toInt(), 269);
        QCOMPARE(spy[0][1].toString(), QString("Aufschlag für automatische VK-Preis-Berechnung"));
        QCOMPARE(page.findChild<QLabel*>("labParamNr")->text(), QString("269"));
        QVERIFY(hintText(page).contains("Diese Änderung wirkt sich erst nach einem Programm-Neustart aus!"));
        // The #boot mark in a hint must not reach the user; the sentence about the restart is
        // shown instead.
        QVERIFY(!hintText(page).contains("#boot"));
    }

    // A group has nothing to dispatch: the first click expands it, the second collapses it, and
    // nodeActivated stays silent throughout.
    void clickOnGroupToggles()
    {
        ParamTreePage page;
        QSignalSpy spy(&page, &ParamTreePage::nodeActivated);
        const QModelIndex group = findCaption(*page.model(), "Artikel...");
        page.nodeClicked(group);
        QVERIFY(page.treeView()->isExpanded(group));
        // The invitation to click belongs to hovering; once the group has been clicked it must not
        // be in the hint.
        QVERIFY(!hintText(page).contains("Klicken für weitere Optionen"));
        QCOMPARE(page.findChild<QLabel*>("labParamNr")->text(), QString("000"));
        page.nodeClicked(group);
        QVERIFY(!page.treeView()->isExpanded(group));
        QCOMPARE(spy.size(), 0);
    }

    void hoverOnGroupOffersOptionsAndHelpButton()
    {
        ParamTreePage page;
        // Needed for the isVisible() checks below, since a child of a hidden window never counts
        // as visible.
        page.show();
        const QModelIndex group = findCaption(*page.model(), "Eingangsrechnungen »");
        page.nodeHovered(group, QPoint(10, 40));
        QCOMPARE(page.selectedNode(), group);
        QVERIFY(hintText(page).contains("<b>Klicken für weitere Optionen für Eingangsrechnungen »!</b>"));
        QVERIFY(hintText(page).endsWith("<u>Klicken Sie hier für mehr Informationen</u>"));
        auto* help = page.findChild<QToolButton*>("panWikiHelp");
        QVERIFY(help->isVisible());
        // The help button takes over the y of the hover point, here 40.
        QCOMPARE(help->pos().y(), 40);
        auto* hint = page.findChild<QLabel*>("htmllabHinweis");
        QCOMPARE(hint->cursor().shape(), Qt::PointingHandCursor);

        // Two levels down: placed at level x indent - 10.
        page.nodeHovered(findNumber(*page.model(), 32), QPoint(60, 80));
        QVERIFY(help->isVisible());
        // With an indentation of 25 the second level gives x = 40; the pointer's own x of 60 plays
        // no part.
        QCOMPARE(help->pos(), QPoint(2 * 25 - 10, 80));
        QVERIFY(!hintText(page).contains("Klicken für weitere Optionen"));

        // This group has no help page, so button, hand cursor and the line about more information
        // all have to go again.
        page.nodeHovered(findCaption(*page.model(), "Artikel..."), QPoint(10, 10));
        QVERIFY(!help->isVisible());
        QCOMPARE(hint->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!hintText(page).contains("mehr Informationen"));
    }

    // A hover selects the node under the pointer. If that also scrolled the tree, the rows would
    // move away beneath the mouse.
    void hoverDoesNotScroll()
    {
        ParamTreePage page;
        page.resize(600, 300);
        page.show();
        // Row positions and scroll range are dependable only once the window is on screen and laid
        // out.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTreeView* tree = page.treeView();
        tree->expandAll();
        const QModelIndex far = findNumber(*page.model(), 331);
        // Precondition of the test: the node has to lie outside the visible part, otherwise
        // selecting it could not scroll anything.
        QVERIFY(!tree->viewport()->rect().intersects(tree->visualRect(far)));
        const int before = tree->verticalScrollBar()->value();
        page.nodeHovered(far, QPoint(10, tree->viewport()->height() - 2));
        QCOMPARE(page.selectedNode(), far);
        QCOMPARE(tree->verticalScrollBar()->value(), before);
        // The search still brings its hit into view.
        page.selectNode(QModelIndex());
        page.findChild<QLineEdit*>("editSuchen")->setText("331");
        page.search();
        // Intersecting is enough here, so a row that is only partly in view counts as shown.
        QVERIFY(tree->viewport()->rect().intersects(tree->visualRect(far)));
    }

    // Expanding a group drops the selection if a setting is selected, but leaves it alone if a
    // group is.
    void expandingClearsASelectedSetting()
    {
        ParamTreePage page;
        const QModelIndex setting = findNumber(*page.model(), 25);
        page.selectNode(setting);
        // Calls the view itself and not nodeClicked(), so the page has to react to the expansion
        // however it came about.
        page.treeView()->expand(findCaption(*page.model(), "Preise..."));
        QVERIFY(!page.selectedNode().isValid());
        // A selected group stays selected.
        const QModelIndex group = findCaption(*page.model(), "Kontakte/Adressen »");
        page.selectNode(group);
        page.treeView()->expand(findCaption(*page.model(), "Bearbeiter/Ressourcen »"));
        QCOMPARE(page.selectedNode(), group);
    }

    // A caption too long for the narrow view is offered in full as a tool tip; a short one gets
    // none.
    void cutOffCaptionAsToolTip()
    {
        ParamTreePage page;
        page.resize(500, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTreeView* tree = page.treeView();
        // Rows below a collapsed group have an empty visualRect(), which would give the help event
        // no usable position.
        tree->expandAll();
        const auto tipAt = [&](const QModelIndex& index) {
            // The event carries a viewport position, so the row has to be scrolled into view
            // before its rectangle is taken.
            tree->scrollTo(index);
            const QPoint pos = tree->visualRect(index).center();
            QHelpEvent event(QEvent::ToolTip, pos, tree->viewport()->mapToGlobal(pos));
            QCoreApplication::sendEvent(tree->viewport(), &event);
            // Both conditions are needed: a tip still on screen from an earlier call must not
            // count when this event was not accepted.
            return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QModelIndex longCaption = findNumber(*page.model(), 149);
        QCOMPARE(tipAt(longCaption), longCaption.data().toString());
        // Asked after the long caption on purpose of order: a tip wrongly carried over from node
        // 149 would appear here.
        QCOMPARE(tipAt(findCaption(*page.model(), "Artikel...")), QString());
    }

    // Return and double click lead to the same signal as a click, once per action.
    void enterAndDoubleClickDispatch()
    {
        ParamTreePage page;
        QSignalSpy spy(&page, &ParamTreePage::nodeActivated);
        const QModelIndex n = findNumber(*page.model(), 5);
        page.selectNode(n);
        QTest::keyClick(page.treeView(), Qt::Key_Return);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toInt(), 5);
        // Emitting the view's signal directly leaves out the mouse events, so this checks only
        // that the page listens to it. The count going from 1 to 2 also rules out a double
        // dispatch.
        Q_EMIT page.treeView()->doubleClicked(n);
        QCOMPARE(spy.size(), 2);
    }

    // The rows search by caption and by number: "344" has to lead to node 344.
    void searchSelectsAndShowsHit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::newRow("four levels down") << "Dispo-Check (Verfügbarkeitsprüfung)" << 157;
        QTest::newRow("near the end") << "Anzahl der Zeilen" << 331;
        QTest::newRow("by number") << "344" << 344;
    }
    void searchSelectsAndShowsHit()
    {
        QFETCH(QString, text);
        QFETCH(int, number);
        ScopedFakeUi ui;
        ParamTreePage page;
        page.resize(700, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.findChild<QLineEdit*>("editSuchen")->setText(text);
        page.search();
        const QModelIndex hit = page.selectedNode();
        QCOMPARE(hit.data(ParamNodeRole::Number).toInt(), number);
        // Starts at the hit's parent, since the hit itself need not be open, and climbs until the
        // invalid index above the top level. One collapsed ancestor would hide the hit.
        for (QModelIndex p = hit.parent(); p.isValid(); p = p.parent())
            QVERIFY(page.treeView()->isExpanded(p));
        // The page is only 300 pixels high, so a hit near the end is in view only if the search
        // scrolled to it.
        QVERIFY(page.treeView()->viewport()->rect().contains(page.treeView()->visualRect(hit).center()));
        QVERIFY(ui->messages().isEmpty());
    }

    // A search without a hit reports the text and falls back to the first top-level row.
    void searchMissReportsAndSelectsFirst()
    {
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, "\"xyz\" wurde in dem Parameter-Baum nicht gefunden!",
                          MsgDlgType::Information);
        ParamTreePage page;
        // Selecting another node first makes the fallback visible; otherwise the first row might
        // have been selected all along.
        page.selectNode(findNumber(*page.model(), 25));
        page.findChild<QLineEdit*>("editSuchen")->setText("xyz");
        // Return in the search field has to start the search, just as a direct call to search()
        // does in the other tests.
        QTest::keyClick(page.findChild<QLineEdit*>("editSuchen"), Qt::Key_Return);
        QCOMPARE(page.selectedNode(), page.model()->index(0, 0));
        QVERIFY(ui->verifyAllConsumed());
    }

    // The same search text matches under two parents. The second search must begin after the
    // selected hit, or it would find the first one again for ever.
    void searchGoesOnFromSelected()
    {
        ScopedFakeUi ui;
        ParamTreePage page;
        page.findChild<QLineEdit*>("editSuchen")->setText("Nächste Auftragsnummer");
        page.search();
        const QModelIndex first = page.selectedNode();
        // The parents' captions tell the two hits apart.
        QCOMPARE(first.parent().data().toString(), QString("Nummern..."));
        page.search();
        QCOMPARE(page.selectedNode().parent().data().toString(), QString("Nummerkreise »"));
    }

    void nodeHelpByLanguage_data() { paramtreetest::addHelpPageRows(); }
    void nodeHelpByLanguage()
    {
        QFETCH(int, number);
        QFETCH(QString, language);
        // The name of the expected wiki page, which is why the page object is called p here. An
        // empty name means that the node has no help in this language and nothing may open.
        QFETCH(QString, page);
        ScopedFakeUi ui;
        state.sSprache = language;
        ParamTreePage p;
        p.setProgramState(&state);
        p.selectNode(findNumber(*p.model(), number));
        // A call is queued only if one is due; the empty case is checked through the list of
        // opened URLs.
        if (!page.isEmpty())
            ui->expectOpenUrl();
        p.openNodeHelp();
        if (page.isEmpty()) {
            QVERIFY(ui->openedUrls().isEmpty());
            // Ends the row here, because first() must not be called on an empty list.
            return;
        }
        QCOMPARE(ui->openedUrls().size(), 1);
        QCOMPARE(ui->openedUrls().first().toString(), wikiUrl(page));
    }

    // The entry for the German page ignores the program language: the state says EN, yet the
    // address ends in _D.
    void f1OpensGermanPageWhatever()
    {
        ScopedFakeUi ui;
        state.sSprache = "EN";
        state.strKurzname = "ADMIN";
        ParamTreePage page;
        page.setProgramState(&state);
        // The argument picks the page's language: false leads to the _D page, true to the _E page.
        // Without a selected node neither has anything to open.
        page.showWikiHelp(false); // nothing selected: nothing happens
        QVERIFY(ui->openedUrls().isEmpty());
        page.selectNode(findNumber(*page.model(), 334));
        ui->expectOpenUrl();
        page.findChild<QAction*>("popTfcTreeview1Wiki_D")->trigger();
        QCOMPARE(ui->openedUrls().size(), 1);
        QCOMPARE(ui->openedUrls().first().toString(), wikiUrl("QUORAN-Programmparameter_334_D"));
        // The user ADMIN gets the page alone; the wiki source goes to the clipboard for a user
        // such as QZ, as the next test shows.
        QCOMPARE(ui->clipboardText(), QString());
    }

    // For the short name QZ, opening the wiki page also puts the node's caption and hint on the
    // clipboard as wiki source.
    void developerGetsWikiSource()
    {
        ScopedFakeUi ui;
        state.strKurzname = "QZ";
        ParamTreePage page;
        page.setProgramState(&state);
        const QModelIndex n = findNumber(*page.model(), 11);
        page.selectNode(n);
        ui->expectOpenUrl();
        page.showWikiHelp(true);
        QCOMPARE(ui->openedUrls().first().toString(), wikiUrl("QUORAN-Programmparameter_11_E"));
        QCOMPARE(ui->clipboardText(),
                 wikiSourceText(n.data().toString(), n.data(ParamNodeRole::Hint).toString()));
        // The comparison above builds its expected value with wikiSourceText() itself; this
        // literal start also catches a mistake inside that function.
        QVERIFY(ui->clipboardText().startsWith(
            "==Automatischer Dispo-Check beim Speichern==\nBei '''Ja''' wird"));
    }

    // Ordinary users see the one entry for their language, whereas QZ sees both even with the
    // language set to EN.
    void popupItemsPerUser_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("german");
        QTest::addColumn<bool>("english");
        QTest::newRow("German user") << "ADMIN"
                                     << "NTV" << true << false;
        QTest::newRow("English user") << "ADMIN"
                                      << "EN" << false << true;
        QTest::newRow("developer") << "QZ"
                                   << "EN" << true << true;
    }
    void popupItemsPerUser()
    {
        QFETCH(QString, user);
        QFETCH(QString, language);
        QFETCH(bool, german);
        QFETCH(bool, english);
        state.strKurzname = user;
        state.sSprache = language;
        ParamTreePage page;
        page.setProgramState(&state);
        // The entries follow the state only when this is called. QAction keeps its own visible
        // flag, so the page need not be shown.
        page.updatePopupItems();
        QCOMPARE(page.findChild<QAction*>("popTfcTreeview1Wiki_D")->isVisible(), german);
        QCOMPARE(page.findChild<QAction*>("popTfcTreeview1Wiki_E")->isVisible(), english);
    }

    // Help from a choice dialog depends on the selected node: 25 leads to the general parameter
    // page, 334 to a page named for its subject, and 193 to its own numbered page.
    void choiceDialogHelp()
    {
        ScopedFakeUi ui;
        for (int i = 0; i < 3; ++i)
            ui->expectOpenUrl();
        ParamTreePage page;
        page.selectNode(findNumber(*page.model(), 25));
        page.openChoiceDialogHelp();
        page.selectNode(findNumber(*page.model(), 334));
        page.openChoiceDialogHelp();
        // A "#wiki" field opens the node's own page, not the wiki's front page.
        state.sSprache = "EN";
        // The state is handed over only now, for the last node, whose address ends in _E because
        // of the language EN.
        page.setProgramState(&state);
        page.selectNode(findNumber(*page.model(), 193));
        page.openChoiceDialogHelp();
        QCOMPARE(ui->openedUrls().size(), 3);
        QCOMPARE(ui->openedUrls()[0].toString(), wikiUrl("QUORAN:_Programmparameter_und_Einstellungen"));
        QCOMPARE(ui->openedUrls()[1].toString(), wikiUrl("Ausnahme-Mehrwertsteuer"));
        QCOMPARE(ui->openedUrls()[2].toString(), wikiUrl("QUORAN-Programmparameter_193_E"));
    }

    // Nodes 50 and 51 act as a pair: one click changes both ticks, writes a single value and adds
    // one journal entry.
    void calendarChoicesExcludeEachOther()
    {
        ScopedFakeUi ui;
        ParamTreePage page;
        QList<int> written;
        QStringList journal;
        // The first callback stores the value and says whether that worked; the second receives
        // the node's caption and the action for the journal.
        page.setHost({[&](int value, QString&) {
                          written << value;
                          return true;
                      },
                      [&](const QString& name, const QString& action) { journal << name + "|" + action; }});
        QSignalSpy spy(&page, &ParamTreePage::nodeActivated);
        const QModelIndex outlook = findNumber(*page.model(), 50);
        const QModelIndex none = findNumber(*page.model(), 51);
        page.showCalendarChoice(0);
        QCOMPARE(checkState(outlook), int(Qt::Unchecked));
        QCOMPARE(checkState(none), int(Qt::Checked));

        page.nodeClicked(outlook); // mark Outlook
        QCOMPARE(written, QList<int>{1});
        QCOMPARE(checkState(outlook), int(Qt::Checked));
        QCOMPARE(checkState(none), int(Qt::Unchecked));

        page.nodeClicked(none); // mark "Nicht verwenden"
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(written, (QList<int>{1, 0}));
        QCOMPARE(checkState(outlook), int(Qt::Unchecked));
        QCOMPARE(checkState(none), int(Qt::Checked));

        // One of the two has to stay ticked, so unticking node 51 ticks node 50 and writes 1.
        page.nodeClicked(none); // unmark "Nicht verwenden": Outlook again
        QCOMPARE(written, (QList<int>{1, 0, 1}));
        QCOMPARE(checkState(outlook), int(Qt::Checked));

        // The journal names the node that was clicked and not the one that ends up ticked: the
        // third entry reads "Nicht verwenden" although the value written was 1.
        QCOMPARE(journal, (QStringList{"Outlook/Exchange|Parameter wurde geändert",
                                       "Nicht verwenden|Parameter wurde geändert",
                                       "Nicht verwenden|Parameter wurde geändert"}));
        // The page handles these nodes itself, so they must not be dispatched as settings as well.
        QCOMPARE(spy.size(), 0);
        QVERIFY(ui->messages().isEmpty());
    }

    // If the store refuses, the ticks stay as they were and the journal gets no entry, since
    // nothing was changed.
    void calendarWriteFailureKeepsMarks()
    {
        ScopedFakeUi ui;
        // Only part of the message is given here; the page puts its own sentence in front of the
        // store's error text.
        ui->expectMessage(mrOk, "Tabelle gesperrt", MsgDlgType::Error);
        ParamTreePage page;
        bool journalled = false;
        page.setHost({[](int, QString& error) {
                          error = "Tabelle gesperrt";
                          return false;
                      },
                      [&](const QString&, const QString&) { journalled = true; }});
        page.showCalendarChoice(1);
        const QModelIndex outlook = findNumber(*page.model(), 50);
        page.nodeClicked(outlook);
        QCOMPARE(checkState(outlook), int(Qt::Checked));
        QVERIFY(!journalled);
        QVERIFY(ui->verifyAllConsumed());
    }

    void storedCalendarChoiceShown_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("outlook");
        QTest::addColumn<int>("none");
        QTest::newRow("Outlook") << 1 << int(Qt::Checked) << int(Qt::Unchecked);
        QTest::newRow("none") << 0 << int(Qt::Unchecked) << int(Qt::Checked);
    }
    void storedCalendarChoiceShown()
    {
        QFETCH(int, stored);
        QFETCH(int, outlook);
        QFETCH(int, none);
        ParamTreePage page;
        // Until showCalendarChoice() is called neither node reads as ticked, so a fresh page
        // claims no choice.
        QCOMPARE(checkState(findNumber(*page.model(), 50)), int(Qt::Unchecked));
        QCOMPARE(checkState(findNumber(*page.model(), 51)), int(Qt::Unchecked));
        page.showCalendarChoice(stored);
        QCOMPARE(checkState(findNumber(*page.model(), 50)), outlook);
        QCOMPARE(checkState(findNumber(*page.model(), 51)), none);
        // 372 is a setting of its own and dispatched like any leaf.
        QSignalSpy spy(&page, &ParamTreePage::nodeActivated);
        // The pair's special handling must not spread to this node: its click still emits
        // nodeActivated.
        page.nodeClicked(findNumber(*page.model(), 372));
        QCOMPARE(spy.size(), 1);
    }

    // Opening and closing go through the real buttons, and the tree must be enabled again after
    // each of them.
    void openAndCloseAll()
    {
        ParamTreePage page;
        page.findChild<QPushButton*>("btnParamBaumOpen")->click();
        QVERIFY(page.treeView()->isExpanded(findCaption(*page.model(), "Dispo-Check »")));
        QVERIFY(page.treeView()->isEnabled());
        page.findChild<QPushButton*>("btnParamBaumClose")->click();
        QVERIFY(!page.treeView()->isExpanded(findCaption(*page.model(), "Artikel...")));
        QVERIFY(page.treeView()->isEnabled());
    }

    // The suffix of the chosen file name picks the format, and a name without one is written as
    // text. Every expected start has \r\n line ends, whatever the platform.
    void exportByFileType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("begin");
        QTest::newRow("text") << "Baum.txt" << QByteArray("\tStammdaten:\t\t\r\n\t\tArtikel...\t\t\r\n");
        QTest::newRow("no suffix") << "Baum" << QByteArray("\tStammdaten:\t\t\r\n");
        QTest::newRow("wiki") << "Baum.wiki" << QByteArray("== Allgemeines ==\r\n");
        QTest::newRow("tree file") << "Baum.tvf"
                                   << QByteArray("Stammdaten:\r\nArtikel...\r\n\tNummern...\r\n");
    }
    void exportByFileType()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, begin);
        QTemporaryDir dir;
        ScopedFakeUi ui;
        ui->expectSaveFileName(dir.filePath(name));
        ParamTreePage page;
        page.findChild<QPushButton*>("btnTreeViewExport")->click();
        // Mirrors the naming rule: "Baum" is expected on disk as "Baum.txt", while "Baum.wiki"
        // keeps its name.
        QFile file(dir.filePath(name.contains('.') ? name : name + ".txt"));
        // Opened without the Text flag, so the \r\n pairs arrive as they were written and can be
        // compared.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith(begin));
    }

    void exportErrorShown()
    {
        ScopedFakeUi ui;
        // The folder does not exist, so the file cannot be created and the error must name the
        // path.
        ui->expectSaveFileName("/nonexistent-folder/Baum.txt");
        ui->expectMessage(mrOk, "/nonexistent-folder/Baum.txt", MsgDlgType::Error);
        ParamTreePage page;
        page.exportTree();
        QVERIFY(ui->verifyAllConsumed());
    }

    // The general help opens with no node selected and no program state set.
    void onlineHelp()
    {
        ScopedFakeUi ui;
        ParamTreePage page;
        ui->expectOpenUrl();
        page.findChild<QPushButton*>("btnOnlineHelp")->click();
        QCOMPARE(ui->openedUrls().first().toString(), wikiUrl("QUORAN Parameter-Baum"));
    }
};

QNADMIN_TEST_MAIN(TestParamTreePage)
#include "tst_paramtreepage.moc"
