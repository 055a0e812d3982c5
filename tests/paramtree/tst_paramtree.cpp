/*
 * Checks the parameter tree that xBaum_Dynamisch_Erzeugen fills into a Qt item model, together
 * with the functions that search it and derive texts, page names and stored values from its nodes.
 * One model is built before the first test and shared by the tests that read the tree; they locate
 * nodes by number or caption, or walk the tree with nextInTreeOrder. Other tests pass literal
 * arguments to the text and value functions and need no tree. Expected captions, numbers and
 * counts are written out here, so a change to the tree's content has to be matched in these tests.
 */
#include "paramtree/ParamTree.h"
#include "paramtree/ParamTreeLogic.h"
#include "tests/paramtree/ParamTreeLookup.h"
#include "tests/support/TestMain.h"

#include <QStandardItemModel>
#include <QTest>

using namespace paramtree;
using paramtreetest::findCaption;
using paramtreetest::findNumber;

namespace {

// Walks the whole tree and keeps the last valid index, so the result is the final node in tree
// order, however deep it is nested. An empty model gives an invalid index.
QModelIndex lastNode(const QAbstractItemModel& model)
{
    QModelIndex last;
    for (QModelIndex i = model.index(0, 0); i.isValid(); i = nextInTreeOrder(model, i))
        last = i;
    return last;
}

} // namespace

class TestParamTree : public QObject
{
    Q_OBJECT

    QStandardItemModel model;

private Q_SLOTS:
    // Qt Test runs this slot once before the first test. The model is not rebuilt between tests,
    // so a test that changed a node would affect the later ones.
    void initTestCase() { xBaum_Dynamisch_Erzeugen(model); }

    void buildsWithoutDatabase()
    {
        // rowCount without a parent counts top-level rows only, here 32, while the walk below also
        // enters the children and reaches 410.
        QCOMPARE(model.rowCount(), 32);
        int nodes = 0;
        for (QModelIndex i = model.index(0, 0); i.isValid(); i = nextInTreeOrder(model, i))
            ++nodes;
        QCOMPARE(nodes, 410);
        // Building again replaces the nodes instead of adding to them.
        xBaum_Dynamisch_Erzeugen(model);
        QCOMPARE(model.rowCount(), 32);
    }

    void nodeData()
    {
        const QModelIndex n = findNumber(model, 25);
        QCOMPARE(n.data().toString(), QString("Nummernlängen"));
        // The stored level is not the nesting depth: this node has level 4 but only two ancestors,
        // as the parent checks below show.
        QCOMPARE(n.data(ParamNodeRole::Level).toInt(), 4);
        QCOMPARE(n.data(ParamNodeRole::State).toInt(), -1);
        QCOMPARE(n.parent().data().toString(), QString("Nummern..."));
        QCOMPARE(n.parent().parent().data().toString(), QString("Artikel..."));
        QVERIFY(!n.parent().parent().parent().isValid());
        QCOMPARE(findNumber(model, 185).data(ParamNodeRole::HelpPage).toString(), QString("#wiki"));
        // The stored hint still carries the raw #boot marker; paramHintHtml turns it into the
        // restart notice.
        QVERIFY(findNumber(model, 269).data(ParamNodeRole::Hint).toString().contains("#boot"));
    }

    // Qt Test calls fonts() once for each row added here and pairs the two by the _data suffix.
    // QFETCH needs the same column names and types.
    void fonts_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("points");
        QTest::newRow("heading") << "Stammdaten:" << true << 13;
        QTest::newRow("group") << "Artikel..." << false << 11;
        QTest::newRow("sub-group") << "Nummern..." << false << 12;
        QTest::newRow("entry") << "Nummernlängen" << false << 11;
        QTest::newRow("top entry level 2") << "Währungen" << false << 11;
        QTest::newRow("deep group") << "Dispo-Check »" << false << 12;
    }
    void fonts()
    {
        QFETCH(QString, caption);
        QFETCH(bool, bold);
        QFETCH(int, points);
        const QModelIndex n = findCaption(model, caption);
        // QVERIFY leaves the function on failure, so a missing caption is reported here and not as
        // a wrong font.
        QVERIFY(n.isValid());
        const QFont font = n.data(Qt::FontRole).value<QFont>();
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.pointSize(), points);
        QCOMPARE(font.family(), QString("Arial"));
    }

    void checkMarks()
    {
        for (QModelIndex i = model.index(0, 0); i.isValid(); i = nextInTreeOrder(model, i)) {
            const int number = i.data(ParamNodeRole::Number).toInt();
            // Just these three numbers carry a check box. For other nodes the role must hold no
            // value at all, because a view draws a box as soon as CheckStateRole is valid, even
            // when it is unchecked.
            const bool choice = number == 372 || number == 50 || number == 51;
            QCOMPARE(bool(model.flags(i) & Qt::ItemIsUserCheckable), choice);
            QCOMPARE(i.data(Qt::CheckStateRole).isValid(), choice);
            if (choice)
                QCOMPARE(i.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        }
    }

    void search_data()
    {
        QTest::addColumn<int>("startNumber"); // 0: nothing selected, -1: last node
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("foundNumber"); // -1: not found
        QTest::addColumn<QString>("foundCaption");
        QTest::newRow("caption from nothing selected") << 0 << "Währung" << 5 << "Währungen";
        QTest::newRow("any case") << 0 << "wÄhRUNG" << 5 << "Währungen";
        QTest::newRow("number") << 0 << "336" << 336 << "Termin-Arten und -Typen";
        QTest::newRow("number with blanks") << 0 << " 336 " << 336 << "Termin-Arten und -Typen";
        // The start node itself is part of the search: starting on node 2 with its own caption
        // returns node 2 again.
        QTest::newRow("from the selected node on")
            << 2 << "Nächste Auftragsnummer" << 2 << "Nächste Auftragsnummer";
        // A node whose number equals the text wins over captions that merely contain it.
        QTest::newRow("number 25 before caption 25") << 0 << "25" << 25 << "Nummernlängen";
        // Node 25 has this caption but lies before node 336, and the search does not go back to
        // the top.
        QTest::newRow("no wrap") << 336 << "Nummernlängen" << -1 << "";
        QTest::newRow("unknown") << 0 << "xyz" << -1 << "";
        QTest::newRow("empty text") << 0 << "" << -1 << "";
        QTest::newRow("last node selected") << -1 << "Extra" << -1 << "";
        // Part of a caption is enough for a hit; the found caption goes on after the searched
        // text.
        QTest::newRow("deep and collapsed")
            << 0 << "Dispo-Check (Verfügbarkeitsprüfung)" << 157
            << "Dispo-Check (Verfügbarkeitsprüfung) in X-Sekunden-Takt ausführen";
    }
    void search()
    {
        QFETCH(int, startNumber);
        QFETCH(QString, text);
        QFETCH(int, foundNumber);
        QFETCH(QString, foundCaption);
        // Stays invalid for startNumber 0, which makes findParamNode begin at the top of the tree.
        QModelIndex start;
        if (startNumber > 0)
            start = findNumber(model, startNumber);
        else if (startNumber < 0)
            start = lastNode(model);
        const QModelIndex found = findParamNode(model, start, text);
        if (foundNumber < 0) {
            QVERIFY(!found.isValid());
            return;
        }
        QVERIFY(found.isValid());
        QCOMPARE(found.data(ParamNodeRole::Number).toInt(), foundNumber);
        QCOMPARE(found.data().toString(), foundCaption);
        if (startNumber == 2)
            QCOMPARE(found.parent().data().toString(), QString("Nummerkreise »"));
    }

    void zeroMatchesCaptionsOnly()
    {
        // Headings, groups and separators carry 0 but are no search hit for "0".
        const QModelIndex found = findParamNode(model, {}, "0");
        QVERIFY(found.isValid());
        QVERIFY(found.data().toString().contains(u'0'));
        // Nodes between the first one and the hit must have no 0 in their captions. If a stored
        // number of 0 counted as a match, the search would stop too early at one of them.
        for (QModelIndex i = nextInTreeOrder(model, model.index(0, 0)); i != found;
             i = nextInTreeOrder(model, i))
            QVERIFY(!i.data().toString().contains(u'0'));
    }

    void notFoundText()
    {
        QCOMPARE(searchNotFoundText("xyz"), QString("\"xyz\" wurde in dem Parameter-Baum nicht gefunden!"));
    }

    void numberText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        // Zero is padded like other numbers and does not become an empty text.
        QTest::newRow("none") << 0 << "000";
        QTest::newRow("one digit") << 5 << "005";
        QTest::newRow("two digits") << 25 << "025";
        QTest::newRow("three digits") << 375 << "375";
    }
    void numberText()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(paramNumberText(number), text);
    }

    void hintHtml()
    {
        const QModelIndex n = findNumber(model, 269);
        const QString html = paramHintHtml(n.data().toString(), n.data(ParamNodeRole::Hint).toString(),
                                           n.data(ParamNodeRole::HelpPage).toString(), false);
        QVERIFY(html.startsWith("<b><u>Aufschlag für automatische VK-Preis-Berechnung</u></b><br><br>"));
        QVERIFY(
            html.endsWith("<br><br><b>Diese Änderung wirkt sich erst nach einem Programm-Neustart aus!</b>"));
        QVERIFY(!html.contains("#boot"));
        // Rules out both the options line and the help link, since each contains this word.
        QVERIFY(!html.contains("Klicken"));
    }

    void hintHtmlLines()
    {
        // The marker is recognised in upper case too and is cut out, leaving the blank before it.
        // The order is fixed: title, hint, restart notice, options line, help link.
        QCOMPARE(paramHintHtml("Gruppe", "Text #BOOT", "#wiki", true),
                 QString("<b><u>Gruppe</u></b><br><br>Text "
                         "<br><br><b>Diese Änderung wirkt sich erst nach einem Programm-Neustart aus!</b>"
                         "<br><br><b>Klicken für weitere Optionen für Gruppe!</b>"
                         "<br><br><u>Klicken Sie hier für mehr Informationen</u>"));
        // The title and its two line breaks remain even when the hint is empty.
        QCOMPARE(paramHintHtml("A", "", "", false), QString("<b><u>A</u></b><br><br>"));
    }

    // The rows come from a shared helper, which has to define the columns number, language and
    // page with the types fetched below.
    void helpPageNames_data() { paramtreetest::addHelpPageRows(); }
    void helpPageNames()
    {
        QFETCH(int, number);
        QFETCH(QString, language);
        QFETCH(QString, page);
        const QModelIndex n = findNumber(model, number);
        QCOMPARE(helpPageForNode(number, n.data(ParamNodeRole::HelpPage).toString(), language), page);
    }

    void f1AlwaysGerman()
    {
        // F1 and the menu ignore the field: 334 opens its numbered page.
        QCOMPARE(wikiPageName(334, false), QString("QUORAN-Programmparameter_334_D"));
        // The flag alone picks the suffix: false gives _D, true gives _E.
        QCOMPARE(wikiPageName(334, true), QString("QUORAN-Programmparameter_334_E"));
    }

    void wikiSource()
    {
        // Tags are replaced whatever their case: <BR> becomes a line break, and <b> and </B> both
        // become three apostrophes.
        QCOMPARE(
            wikiSourceText("Name", "Zeile 1<BR>Bei <b>Ja</B> wird"),
            QString(
                "==Name==\nZeile 1\nBei '''Ja''' wird\n\n\n\n\n== Links ==\n[[QUORAN Parameter-Baum]]\n"
                "[[QUORAN: Programmparameter und Einstellungen]]\n[[Quoran Übersicht|QUORAN Übersicht]]\n"));
    }

    void calendarValues_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("paramInt1");
        // Both boxes map to the same kind of value but in opposite senses: marking 50 gives 1,
        // marking 51 gives 0.
        QTest::newRow("Outlook marked") << 50 << true << 1;
        QTest::newRow("Outlook unmarked") << 50 << false << 0;
        QTest::newRow("none marked") << 51 << true << 0;
        QTest::newRow("none unmarked") << 51 << false << 1;
    }
    void calendarValues()
    {
        QFETCH(int, number);
        QFETCH(bool, checked);
        QFETCH(int, paramInt1);
        QCOMPARE(calendarParamInt1(number, checked), paramInt1);
    }
};

// The moc include below has to stay, because a Q_OBJECT class defined in a .cpp file needs its
// generated code compiled in the same file.
QNADMIN_TEST_MAIN(TestParamTree)
#include "tst_paramtree.moc"
