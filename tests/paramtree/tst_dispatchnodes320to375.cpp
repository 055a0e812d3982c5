// The dispatch entries of the nodes 320 to 375 on SQLite and MariaDB: what each
// node shows, stores and journals, and that a refused write leaves the rows as
// they were.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xDecode.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace dispatch;
using namespace dispatchtest;
using testsupport::ScopedFakeUi;

namespace {

// Drives the parameter tree's nodes 320 to 375 through a DispatchHarness with scripted dialogs,
// and compares what the dialog showed, which rows remained and what was journaled. The data slots
// describe cases as table rows, and the matching test slots seed the database with insertParam,
// queue a script or an expected message, call h.run and then check. That order matters, because
// the dialogs and messages are answered while h.run is executing. A refusal of writes is set up
// after the seeding, so that only the node's own statements meet it. The journal grows over the
// runs of one harness, so later checks in a test count earlier entries too.
const QString kNode = QStringLiteral("Knoten");

// Name and variant are upper-cased and put between quotes here, but int1 and text1 go into the
// statement as they are. A text must therefore arrive as a finished SQL literal: "'alt'" is stored
// as alt, while the default NULL leaves the column without a value. For example ("DMS", "SYSTEM",
// "0") gives the values ('DMS','SYSTEM',0,NULL).
QString insertParam(const QString& name, const QString& variant, const QString& int1 = QStringLiteral("NULL"),
                    const QString& text1 = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMTEXT1) VALUES "
                          "('%1','%2',%3,%4)")
        .arg(name.toUpper(), variant.toUpper(), int1, text1);
}

// "VARIANT:col1|col2" of every row of a name, by variant; floats as numbers (a
// missing one as 0: MariaDB's columns default to it).
QStringList snapshot(DispatchHarness& h, const QString& name, const QStringList& columns)
{
    // The variants are listed first and each column is then read on its own by name and variant,
    // so the result has a fixed column order whatever the table's layout is. A row '2' without
    // text and percent, asked for PARAMTEXT1 and PARAMFLOAT1, becomes "2:|0".
    QStringList result;
    for (const QString& row : h.rows(name, QStringLiteral("PARAMVARIANTE"))) {
        const QString variant = row.section(':', 0, 0);
        QStringList values;
        for (const QString& column : columns) {
            const QVariant v = h.value(column, name, variant);
            // Going through a double gives both backends the same spelling, so 7.5 is compared as
            // "7.5", and a NULL becomes 0. Without it a NULL on one backend and a default of 0 on
            // the other would need different expectations.
            values << (column.startsWith(QLatin1String("PARAMFLOAT")) ? QString::number(v.toDouble())
                                                                      : v.toString());
        }
        result << variant + ':' + values.join('|');
    }
    return result;
}

// What the input dialog showed.
struct ShownInput
{
    QString caption;
    QString heading;
    QString hint;
    QString htmlHint;
    // The caption keeps its own colon, which is why entries look like "Standard %:=7,50". The list
    // is appended to and never cleared, so a second recording needs a fresh ShownInput.
    QStringList labels; // the labels shown, "label=value"
};

// Builds a script that first copies the texts of the input dialog into shown and then hands over
// to typeInputs, which fills the fields and delivers the dialog result. shown is held by reference
// and must outlive the h.run call; typed is copied, so a temporary list is fine.
Script recordInput(ShownInput& shown, const QStringList& typed, int result = kResultSaved)
{
    return [&shown, typed, result](QDialog& dlg) {
        // The cast is unchecked: the script may be queued only for nodes that open a
        // TDlgInputPara. For another dialog class the member accesses below would be undefined
        // behaviour.
        auto& input = static_cast<TDlgInputPara&>(dlg);
        shown.caption = input.windowTitle();
        shown.heading = input.labText->text();
        shown.hint = input.labHinweis->text();
        shown.htmlHint = input.labHinweisHtml->text();
        // The dialog has five label and input pairs, numbered from 1. A pair with an empty caption
        // counts as unused and is left out, so the length of the list also proves that no
        // additional field was shown.
        for (int i = 1; i <= 5; ++i)
            if (!input.label(i)->text().isEmpty())
                shown.labels << input.label(i)->text() + '=' + input.input(i)->text();
        // Typing comes last, because the recording has to hold the values the node proposed and
        // not those the test enters.
        return typeInputs(typed, result)(dlg);
    };
}

} // namespace

// Qt Test finds the data slot of a test by its name with "_data" appended, so both must be renamed
// together. The class keeps no members: tests that touch the database create their own
// ScopedFakeUi and DispatchHarness, which keeps scripts, expected messages and the journal of one
// case out of the next.
class TestDispatchNodes320to375 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows added here are global test data, so Qt Test repeats the slots once for each backend, on
    // top of their own rows. QFETCH_GLOBAL reads the column in the tests, and the name it yields
    // is what the harness is opened with.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void entriesOfTheRange_data();
    void entriesOfTheRange();

    void switches_data();
    void switches();
    void indexChoices_data();
    void indexChoices();
    void writtenWithoutDelete_data();
    void writtenWithoutDelete();
    void jobCalendarStart_data();
    void jobCalendarStart();
    void refusedWritesKeepTheRows_data();
    void refusedWritesKeepTheRows();

    void inputs_data();
    void inputs();
    void formPrintReleaseOfToday();
    void invoiceMailFooter();
    void salesInsurance_data();
    void salesInsurance();
    void transferOrderClerk_data();
    void transferOrderClerk();
    void documentSystemFolder_data();
    void documentSystemFolder();
    void refusedWrites_data();
    void refusedWrites();
    void driverMailAccount();

    void reminderUserPicked_data();
    void reminderUserPicked();
    void reminderUserRemoved_data();
    void reminderUserRemoved();

    void clickedInTheTree();
};

// ---- the table ------------------------------------------------------------------

void TestDispatchNodes320to375::entriesOfTheRange_data()
{
    // The map begins with Choice for all 56 nodes, and the assignments that follow overwrite the
    // exceptions. 13 inputs, 6 editors, one picker and one direct entry leave 35 choices. A node
    // whose kind of entry changes has to be moved here as well as in its behaviour test.
    QMap<int, int> patterns;
    for (int n = 320; n <= 375; ++n)
        patterns[n] = Choice;
    // Nine of these nodes share the table of inputs(). 330, 337, 359 and 370 have tests of their
    // own, because they involve a memo, a follow-up question, a length limit or a masked field.
    for (int n : {321, 322, 323, 329, 330, 331, 337, 347, 353, 359, 364, 366, 370})
        patterns[n] = Input;
    for (int n : {324, 325, 326, 336, 362, 371})
        patterns[n] = Editor;
    // Node 333 asks for a folder, so its tests queue a directory answer instead of a dialog
    // script.
    patterns[333] = Picker;
    // Node 363 opens no dialog of its own: it goes straight to a confirmation message, which the
    // tests answer with expectMessage.
    patterns[363] = Direct;
    addRangeRows(320, 375, patterns);
}

void TestDispatchNodes320to375::entriesOfTheRange()
{
    QFETCH(int, node);
    QFETCH(int, pattern);
    // Only the classification of the entry is compared. No harness is opened, so a wrong pattern
    // shows up here even if the database is not involved.
    QCOMPARE(entryPattern(node), pattern);
}

// ---- switches ---------------------------------------------------------------------

// Each switch: the "on" item writes its row, the other item removes it; a row of
// another variant goes too unless only the switch's own variant is deleted.
void TestDispatchNodes320to375::switches_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    // The index of the item that writes the row, 0 or 1. The test takes the other one as 1 -
    // onItem, so the table suits only choices with exactly two items.
    QTest::addColumn<int>("onItem");
    // True if the node deletes just its own variant; false if it deletes all rows of the name
    // before it writes. The test tells the two apart by an additional row ANDERE.
    QTest::addColumn<bool>("ownVariantOnly");
    QTest::addColumn<QString>("prompt"); // empty: the node text
    QTest::addColumn<QStringList>("items");
    // Builds a row title such as "327 LagRueckVdeDat" from node and name, so a title stays unique
    // as long as a node is listed once. The prompt is decoded as UTF-8 because some of the texts
    // contain umlauts.
    const auto add = [](int node, const char* name, const char* variant, int onItem, bool own,
                        const char* prompt, const QStringList& items) {
        QTest::addRow("%d %s", node, name) << node << QString(name) << QString(variant) << onItem << own
                                           << QString::fromUtf8(prompt) << items;
    };
    // "Ja" stands first here and is the item that writes, so onItem is 0 and a missing row ticks
    // item 1, "Nein". In most other rows the writing item is the second one; the position of the
    // items decides, not their wording.
    add(327, "LagRueckVdeDat", "1", 0, false, "", {"Ja", "Nein"});
    add(335, "FaktorManuell", "1", 1, false, "", {"Nein", "Ja"});
    add(338, "ZUB_AUTOAUSG", "1", 1, false, "",
        {"Nein, Zubehör wird manuell ausgegeben (Standard)", "Ja, Zubehör automatisch ausgeben"});
    // The row is identified by the variant STORNO_DELETE and not by "1". Other variants of
    // FAHRZEUGDISPO are separate settings, so the switch may touch only its own.
    add(339, "FAHRZEUGDISPO", "STORNO_DELETE", 1, true, "",
        {"Nein, Fahraufträge NICHT automatisch löschen (Standard)",
         "Ja, alle Fahraufträge zu dem Auftrag automatisch löschen"});
    add(340, "AuftrDatEingDlg", "1", 1, true, "",
        {"Direkte Eingabe VA-/Dispo-Datum ist zulässig (Standard)",
         "VA-/Dispo-Datum über Popup-Dialog, bei OK wird erst gerechnet und DispoChek gemacht"});
    add(341, "NURVERKAUF", "1", 1, true, "",
        {"Gemischter Betrieb mit Miete und Verkauf",
         "QUORAN wird mit dieser Datenbank nur im Verkauf eingesetzt!"});
    add(342, "JOBCALAUTOCLOSE", "1", 1, true, "",
        {"Job-Kalender geöffnet lassen", "Job-Kalender beenden, wenn Job-Fenster geschlossen wird"});
    add(345, "JOBCALLOGTERMCH", "1", 1, true, "",
        {"Logistik-Termine darf man im Job-Kalender ändern",
         "Logistik-Termine darf man im Job-Kalender nicht ändern!"});
    add(346, "LagAusMitAZeit", "1", 1, true, "",
        {"Nur Miet- und Verkaufsartikel anbieten (Standard)",
         "Auch Arbeitszeit und Dienstleistung zur Ausgabe anbieten"});
    // The dialog asks a question of its own instead of repeating the node text, hence the filled
    // prompt column. With an empty prompt the test expects kNode.
    add(348, "AUFTRCHKLIAN", "1", 0, false,
        "Drucken verbieten, wenn keine Liefer- und Rückliefer-Adresse im Auftrag vorhanden?",
        {"Ja", "Nein (Standard)"});
    add(349, "BESTFREIGANFR", "1", 1, false,
        "Beim Freigeben einer Bestell-Anfrage Status auf \"Auftrag\" setzen?",
        {"Ja (Standard)",
         "Nein, Status auf \"Anfrage\" lassen. \"Anfrage\" muss manuell auf \"Auftrag\" gestellt werden!"});
    // For this node and the next one the item "Nein" writes the row, and a missing row means "Ja".
    // Swapping onItem because the wording looks reversed would turn the stored meaning round.
    add(350, "PauschNichtBest", "1", 0, false, "", {"Nein", "Ja"});
    add(351, "BestNichtVK", "1", 0, false, "", {"Nein", "Ja (Standard)"});
    add(352, "AuftrInaktArt", "1", 1, false, "", {"Nein (Standard)", "Ja, inaktive Artikel zulassen"});
    add(354, "JOBCALNOHISTO", "1", 1, true, "",
        {"In Bestellungen History in Kapitel 9000 verwenden (Standard)",
         "Kapitel 9000 verwenden aber verstecken"});
    add(355, "JOBCALNOSTORNO", "1", 1, true, "",
        {"Bestellung NICHT stornieren (Standard)",
         "Bestellung stornieren, wenn keine aktive Position vorhanden ist"});
    add(356, "JobCalBestAnfNo", "1", 1, true, "",
        {"Bestellung auf Anfrage setzen (Standard)", "Bestell-Status NICHT ändern"});
    add(358, "StockSuchPickPt", "1", 1, true, "",
        {"NICHT in PickingPoint suchen (Standard)", "Artikel auch in PickingPoint suchen!"});
    add(361, "AutoErinnAbge", "1", 1, true, "",
        {"Keine Erinnerung",
         "Erinnerung an Auftragsbearbeiter/Stellvertreter*in oder an speziellen User (s.u.)"});
    add(365, "LagAusBeiAusg", "1", 1, true, "",
        {"Nicht zulassen", "Automatisch zurückbuchen und dann ausbuchen"});
    add(368, "PDFEXP_NOT_HIGH", "1", 1, false, "", {"Hochauflösende Grafiken", "Nicht hochauflösend"});
    add(374, "StockLogVirtFA", "1", 1, false, "",
        {"Keinen virtuellen Fahrauftrag anlegen", "Virtuellen, abgeschlossenen Fahrauftrag anlegen"});
    add(375, "UseGebrVerkBest", "1", 1, false, "",
        {"Gebrauchtverkaufsmenge nicht verwenden", "Gebrauchtverkaufsmenge verwenden!"});
}

// Runs one switch three times on the same harness: on, off and cancelled. Each run starts from the
// rows the previous one left, so the ticked item of the second run also proves that the first
// run's row is read back.
void TestDispatchNodes320to375::switches()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(int, onItem);
    QFETCH(bool, ownVariantOnly);
    QFETCH(QString, prompt);
    QFETCH(QStringList, items);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // With onItem 0 this gives 1, and with onItem 1 it gives 0.
    const int offItem = 1 - onItem;
    const QString on = variant.toUpper();
    // This row shows how far the delete reaches. It survives for a switch limited to its own
    // variant and disappears with the first write for a switch that clears the whole name.
    h.exec(insertParam(name, "ANDERE", "4"));
    // Same variant but another name: a delete that filtered by the variant alone would take this
    // row too, which the count after the second run would reveal.
    h.exec(insertParam("NACHBAR", variant));

    // No row: the "off" item is ticked; choosing "on" writes the row.
    ChoiceSeen shown;
    h.script(recordChoice(shown, onItem));
    h.run(node, kNode);
    QCOMPARE(shown.caption, QStringLiteral("Auswahl"));
    QCOMPARE(shown.prompt, prompt.isEmpty() ? kNode : prompt);
    QCOMPARE(shown.items, items);
    QCOMPARE(shown.ticked, offItem);
    QStringList expected = ownVariantOnly ? QStringList{"ANDERE", on} : QStringList{on};
    // The list is put into the order in which variantsOf delivers it. {"ANDERE", "1"} becomes
    // {"1", "ANDERE"}, since digits sort before letters, while {"ANDERE", "STORNO_DELETE"} stays
    // as it is.
    expected.sort();
    QCOMPARE(variantsOf(h, name), expected);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});

    // With the row the "on" item is ticked; choosing "off" removes it.
    h.script(recordChoice(shown, offItem));
    h.run(node, kNode);
    QCOMPARE(shown.ticked, onItem);
    // Where the whole name is cleared, ANDERE was already lost when "on" was stored, so nothing is
    // left now. Otherwise exactly the switch's own row is gone.
    QCOMPARE(variantsOf(h, name), ownVariantOnly ? QStringList{"ANDERE"} : QStringList());
    QCOMPARE(h.paramCount("PARAMNAME='NACHBAR'"), 1);
    // Removing the row is journaled like writing it. The journal still holds the entry of the
    // first run, hence two.
    QCOMPARE(h.journalTexts(), (QStringList{kChanged, kChanged}));

    // Cancelled: nothing written, nothing journaled.
    h.script(recordChoice(shown, -1));
    h.run(node, kNode);
    QCOMPARE(variantsOf(h, name), ownVariantOnly ? QStringList{"ANDERE"} : QStringList());
    QCOMPARE(h.journal.size(), 2);
}

// ---- index values -------------------------------------------------------------------

void TestDispatchNodes320to375::indexChoices_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("company"); // company number, -1: selector hidden
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("items"); // empty: not compared
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("name");
    // Shows the neighbouring variants too, so a row states both what was written and what had to
    // stay or vanish.
    QTest::addColumn<QStringList>("rows"); // VARIANT:PARAMINT1 of the name after
    QTest::addColumn<bool>("journaled");
    // Some nodes append a colon to the node text in their prompt and others show it bare, so the
    // table says which form is expected.
    const QString colon = kNode + ':';
    const QStringList offers{"1", "2", "3", "4", "5"};
    // Here the stored number is the item index plus 1: choosing index 4 stores 5. Without a row
    // for variant 1 the item at index 1, "2", is ticked; the 9 in variant X is not taken for it. X
    // is gone afterwards, because the node clears the whole name.
    QTest::newRow("320 no row ticks 2, 5 stores 5")
        << 320 << -1 << QStringList{insertParam("TRAPOBESTANFR", "X", "9")} << "Auswahl" << kNode << offers
        << 1 << 4 << "TRAPOBESTANFR" << QStringList{"1:5"} << true;
    // The way back of the same shift: a stored 1 ticks index 0, and choosing index 2 stores 3.
    QTest::newRow("320 stored 1 ticks 1")
        << 320 << -1 << QStringList{insertParam("TRAPOBESTANFR", "1", "1")} << "Auswahl" << kNode << offers
        << 0 << 2 << "TRAPOBESTANFR" << QStringList{"1:3"} << true;
    // Here the number stored is the index itself. The preselected item is 3 and not 0 when METHODE
    // has no row, and ANDERE with its 7 must not influence that or be removed.
    QTest::newRow("328 no row ticks SMTP, other variants stay")
        << 328 << -1 << QStringList{insertParam("AUTOSIGNMAIL", "ANDERE", "7")} << "Auswahl" << colon
        << QStringList{"0 - Outlook", "1 - MAPI", "2 - FastReport (derzeit nicht unterstützt)",
                       "3 - SMTP (Empfohlen)", "4 - Kein automatisches Mail nach dem signieren!"}
        << 3 << 1 << "AUTOSIGNMAIL" << QStringList{"ANDERE:7", "METHODE:1"} << false;
    // Company 2 gets its number appended to the variant, so SYSTEM2 changes to 1 while SYSTEM
    // keeps its 0. The company's name appears in the caption so that the user sees whose value is
    // edited.
    QTest::newRow("332 company 2: own variant, caption with the name")
        << 332 << 2 << QStringList{insertParam("DMS", "SYSTEM", "0"), insertParam("DMS", "SYSTEM2", "0")}
        << "Auswahl (Firma Zwei)" << colon << QStringList{"0 - Keines", "1 - DokuBit"} << 0 << 1 << "DMS"
        << QStringList{"SYSTEM:0", "SYSTEM2:1"} << false;
    // Company 1 uses the variant without a number. SYSTEM holds 1 and SYSTEM2 holds 0, so ticking
    // item 1 proves that the right row was read. The items stay empty here because the previous
    // row has compared them already.
    QTest::newRow("332 company 1: plain variant")
        << 332 << 1 << QStringList{insertParam("DMS", "SYSTEM", "1"), insertParam("DMS", "SYSTEM2", "0")}
        << "Auswahl (Firma Eins)" << colon << QStringList() << 1 << 0 << "DMS"
        << QStringList{"SYSTEM:0", "SYSTEM2:0"} << false;
    // A company is selected, yet neither caption nor variant carries it: this setting applies to
    // all companies. Adding the suffix here would make the node miss the row CHECK, and item 0
    // would be ticked instead of 1.
    QTest::newRow("334 company 2: plain caption and key")
        << 334 << 2 << QStringList{insertParam("MWST_AUSNAHME", "CHECK", "1")} << "Auswahl" << colon
        << QStringList{"0 - Keine Prüfung auf Ausnahme-Mehrwertsteuer",
                       "1 - Mwst. anhand Dispo-Datum-Von prüfen/korrigieren, Rechnung wird bei Anlieferung "
                       "erstellt.",
                       "2 - Mwst. anhand Dispo-Datum-Bis prüfen/korrigieren, Rechnung wird nach "
                       "Veranstaltung "
                       "erstellt.",
                       "3 - Mwst. anhand VA-Von-Datum prüfen/korrigieren, entscheidend ist das Datum des "
                       "Anlasses."}
        << 1 << 3 << "MWST_AUSNAHME" << QStringList{"CHECK:3"} << false;
    QTest::newRow("344 items without customer names")
        << 344 << -1 << QStringList() << "Auswahl" << kNode << QStringList{"Standard", "Erweitert"} << 0 << 1
        << "JobCalTextVar" << QStringList{"1:1"} << true;
}

// Seeds the rows, chooses one item and then opens the same node again. The second opening matters
// for nodes that shift between index and stored number: a mistake in only one direction would make
// the ticked item differ from the chosen one.
void TestDispatchNodes320to375::indexChoices()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(int, company);
    QFETCH(QStringList, setup);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    QFETCH(QStringList, items);
    QFETCH(int, ticked);
    QFETCH(int, chosen);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(bool, journaled);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // For -1 the harness keeps its initial company context, which the table describes as the
    // hidden selector. Only companies 1 and 2 occur, so two names are enough.
    if (company >= 0)
        h.company = makeCompanyContext(true, company, company == 2 ? "Firma Zwei" : "Firma Eins");
    for (const QString& sql : setup)
        h.exec(sql);
    ChoiceSeen shown;
    h.script(recordChoice(shown, chosen));
    h.run(node, kNode);
    QCOMPARE(shown.caption, caption);
    QCOMPARE(shown.prompt, prompt);
    // An empty list means "not compared", so it cannot be used to expect a choice without items.
    if (!items.isEmpty())
        QCOMPARE(shown.items, items);
    QCOMPARE(shown.ticked, ticked);
    QCOMPARE(h.rows(name), rows);
    // Whether a node journals is part of its expected behaviour: of the nodes in this table 320
    // and 344 do, while 328, 332 and 334 write without an entry.
    QCOMPARE(h.journalTexts(), journaled ? QStringList{kChanged} : QStringList());

    // Reopening ticks the item now stored.
    h.script(recordChoice(shown, -1));
    // For node 320 with 5 stored this must tick index 4 again. The script answers with -1, so the
    // second opening changes nothing.
    h.run(node, kNode);
    QCOMPARE(shown.ticked, chosen);
}

// The entries that write their value into the row as it is: no delete, the other
// columns and variants stay, no journal row.
void TestDispatchNodes320to375::writtenWithoutDelete_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    // PARAMINT1 for all nodes but 357, which puts its index into PARAMINT2. The test uses it at
    // the end to check that the index went into the right column.
    QTest::addColumn<QString>("column"); // the column the item index goes to
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("seeded"); // the row exists with PARAMINT1 = 7, PARAMINT2 = 2, PARAMTEXT1 'bleibt'
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("after"); // PARAMINT1|PARAMINT2|PARAMTEXT1 of the row
    const QStringList days{"0 Aussschalten", "1 Tag", "2 Tage", "3 Tage", "4 Tage"};
    // The seeded row holds 7 in PARAMINT1 and 2 in PARAMINT2. Ticking index 2 shows that PARAMINT2
    // is read, and "7|4|bleibt" shows that only this column was changed. A delete followed by an
    // insert would lose the 7 and the text.
    QTest::newRow("357 keeps PARAMINT1") << 357 << "DispoPlusMinus"
                                         << "1"
                                         << "PARAMINT2" << days << true << 2 << 4 << "7|4|bleibt";
    // If the row is missing it has to be created. The other columns then read as 0 or empty, which
    // gives "0|1|" after item 1.
    QTest::newRow("357 no row: PARAMINT1 0") << 357 << "DispoPlusMinus"
                                             << "1"
                                             << "PARAMINT2" << days << false << 0 << 1 << "0|1|";
    // The seeded 7 lies just outside the seven items with the indexes 0 to 6, so the first one is
    // ticked instead of none. Choosing 6 covers the highest index that can be stored.
    QTest::newRow("360") << 360 << "MVPREISGRUPPE"
                         << "1"
                         << "PARAMINT1" << QStringList{"0 Keine", "1", "2", "3", "4", "5", "6"} << true << 0
                         << 6 << "6|2|bleibt";
    QTest::newRow("367") << 367 << "MissImp"
                         << "DaysBefore"
                         << "PARAMINT1" << days << false << 0 << 3 << "3|0|";
    // Five items allow 0 to 4, and the row holds 7. The dialog falls back to item 0 without
    // touching the row; only the choice of 2 replaces the 7, while PARAMINT2 and the text stay.
    QTest::newRow("369 stored value outside the items")
        << 369 << "MissImp"
        << "DaysReduce"
        << "PARAMINT1" << days << true << 0 << 2 << "2|2|bleibt";
    QTest::newRow("372") << 372 << "ProMonSync"
                         << "1"
                         << "PARAMINT1" << QStringList{"Aussschalten", "Synchronisation einschalten"} << false
                         << 0 << 1 << "1|0|";
    QTest::newRow("373") << 373 << "AutoOrder"
                         << "1"
                         << "PARAMINT1"
                         << QStringList{"Nicht verwenden, eingebaute Funktion wird aufgerufen",
                                        "Verwenden, Modul \"Auto-Auftrag\" wird aufgerufen"}
                         << false << 0 << 1 << "1|0|";
}

void TestDispatchNodes320to375::writtenWithoutDelete()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, column);
    QFETCH(QStringList, items);
    QFETCH(bool, seeded);
    QFETCH(int, ticked);
    QFETCH(int, chosen);
    QFETCH(QString, after);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Distinct values in three columns make an unwanted overwrite of any of them visible. Name and
    // variant are upper-cased by hand because this statement sets PARAMINT2, which insertParam
    // does not offer.
    if (seeded)
        h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMINT2,PARAMTEXT1) VALUES ('" +
               name.toUpper() + "','" + variant.toUpper() + "',7,2,'bleibt')");
    h.exec(insertParam(name, "ANDERE", "5"));
    ChoiceSeen shown;
    h.script(recordChoice(shown, chosen));
    h.run(node, kNode);
    QCOMPARE(shown.prompt, kNode + ':');
    QCOMPARE(shown.items, items);
    QCOMPARE(shown.ticked, ticked);
    // toInt turns a NULL into 0, so the expectation does not depend on whether a backend leaves an
    // unset number column NULL or fills it with 0.
    const QStringList values{QString::number(h.value("PARAMINT1", name, variant).toInt()),
                             QString::number(h.value("PARAMINT2", name, variant).toInt()),
                             h.value("PARAMTEXT1", name, variant).toString()};
    QCOMPARE(values.join('|'), after);
    QCOMPARE(h.value("PARAMINT1", name, "ANDERE").toInt(), 5);
    QVERIFY(h.journal.isEmpty());
    h.script(recordChoice(shown, -1));
    h.run(node, kNode);
    QCOMPARE(shown.ticked, chosen);
    // Reads the column the table names, so the ticked item and the stored number are checked
    // against the same index.
    QCOMPARE(h.value(column, name, variant).toInt(), chosen);
}

// Node 343 spreads one choice of three items over two names. No row of variant 1 means item 0,
// STARTDISPOLIST/1 means item 1 and STARTPERS/1 means item 2. The two further rows have other
// variants and have to survive every choice.
void TestDispatchNodes320to375::jobCalendarStart_data()
{
    QTest::addColumn<QStringList>("before"); // NAME/VARIANT rows
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("after");
    const QStringList others{"STARTDISPOLIST/2", "STARTPERS/X"};
    QTest::newRow("none ticks 0, item 1")
        << others << 0 << 1 << QStringList{"STARTDISPOLIST/1", "STARTDISPOLIST/2", "STARTPERS/X"};
    // Switching from item 1 to item 2 takes two steps: STARTDISPOLIST/1 is removed and STARTPERS/1
    // is written. If only the second happened, both rows would exist and the setting would be
    // ambiguous.
    QTest::newRow("dispo list ticks 1, item 2")
        << (QStringList{"STARTDISPOLIST/1"} + others) << 1 << 2
        << QStringList{"STARTDISPOLIST/2", "STARTPERS/1", "STARTPERS/X"};
    QTest::newRow("persons ticks 2, item 1")
        << (QStringList{"STARTPERS/1"} + others) << 2 << 1
        << QStringList{"STARTDISPOLIST/1", "STARTDISPOLIST/2", "STARTPERS/X"};
    // Both rows at once are not a state the choices produce, but the node has to cope with it: the
    // persons' page wins, so item 2 is ticked. Item 0 must then remove both rows and not just the
    // one that was ticked.
    QTest::newRow("both tick 2, item 0 leaves neither")
        << (QStringList{"STARTDISPOLIST/1", "STARTPERS/1"} + others) << 2 << 0 << others;
}

void TestDispatchNodes320to375::jobCalendarStart()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QStringList, before);
    QFETCH(int, ticked);
    QFETCH(int, chosen);
    QFETCH(QStringList, after);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // "STARTPERS/X" is split at the slash into name and variant. The rows carry no values, because
    // for this node their existence alone decides.
    for (const QString& row : before)
        h.exec(insertParam(row.section('/', 0, 0), row.section('/', 1)));
    ChoiceSeen shown;
    h.script(recordChoice(shown, chosen));
    h.run(343, QStringLiteral("Starten des Programms..."));
    QCOMPARE(shown.prompt, QStringLiteral("Starten des Programms..."));
    QCOMPARE(shown.items, (QStringList{"Ohne Auftr.Nr.: Job-Kalender mit Seite \"Aufträge\" öffnen",
                                       "Ohne Auftr.Nr.: Job-Kalender mit Seite \"Dispo-Listen\" öffnen",
                                       "DavUvazudev immer mit der Seite \"Personen/Ressourcen\" starten"}));
    QCOMPARE(shown.ticked, ticked);
    // The names are collected in a fixed order with their variants inside, and the lists in the
    // after column are written in just that order.
    QStringList rows;
    for (const QString& name : {QStringLiteral("STARTDISPOLIST"), QStringLiteral("STARTPERS")})
        for (const QString& variant : variantsOf(h, name))
            rows << name + '/' + variant;
    QCOMPARE(rows, after);
    // Although two names are changed, the choice counts as one edit and leaves one journal entry.
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// Every entry of the range that deletes before it writes: a write refused after the
// delete leaves every row as it was, the error is shown, nothing is journaled.
void TestDispatchNodes320to375::refusedWritesKeepTheRows_data()
{
    // The cases differ in how much has been done when the refusal comes: the whole name deleted,
    // one variant deleted, another name already changed, or a first column already written.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name"); // its writes are refused
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("chosen"); // choice entries: the item; inputs: -1
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("refused");   // INSERT or UPDATE
    QTest::addColumn<QString>("condition"); // further condition of the refusal
    // The row '1' and the row X are both deleted before the new value is inserted. Both have to be
    // back with 2 and 9, so undoing only the row of variant 1 would not be enough.
    QTest::newRow("320 upsert after the delete")
        << 320 << "TRAPOBESTANFR"
        << QStringList{insertParam("TRAPOBESTANFR", "1", "2"), insertParam("TRAPOBESTANFR", "X", "9")} << 3
        << QStringList() << "INSERT" << QString();
    QTest::newRow("327 switch of every row")
        << 327 << "LagRueckVdeDat" << QStringList{insertParam("LagRueckVdeDat", "X", "9")} << 0
        << QStringList() << "INSERT" << QString();
    QTest::newRow("339 switch of its variant")
        << 339 << "FAHRZEUGDISPO" << QStringList{insertParam("FAHRZEUGDISPO", "ANDERE", "9")} << 1
        << QStringList() << "INSERT" << QString();
    // PATH belongs to the same name but is no part of the choice. It must neither be deleted with
    // SYSTEM nor be lost when the change is undone.
    QTest::newRow("332 upsert of its variant")
        << 332 << "DMS" << QStringList{insertParam("DMS", "SYSTEM", "0"), insertParam("DMS", "PATH")} << 1
        << QStringList() << "INSERT" << QString();
    // Only inserts for STARTPERS are refused, so the removal of STARTDISPOLIST/1 goes through
    // first. The row has to reappear, which needs both names in one transaction.
    QTest::newRow("343 second switch row")
        << 343 << "STARTPERS"
        << QStringList{insertParam("STARTDISPOLIST", "1"), insertParam("STARTPERS", "X")} << 2
        << QStringList() << "INSERT" << QString();
    // Here the insert of the text succeeds and the later UPDATE with the percent fails. The
    // condition limits the refusal to an update whose new row has a percent. Afterwards the old
    // text 'alt' and the row '2' with its 3 have to be there again.
    QTest::newRow("359 percent after the text")
        << 359 << "AUFTRVERSICHVK"
        << QStringList{insertParam("AUFTRVERSICHVK", "1", "NULL", "'alt'"),
                       insertParam("AUFTRVERSICHVK", "2", "3")}
        << -1 << QStringList{"neu", "2,5"} << "UPDATE"
        << "NEW.PARAMFLOAT1 IS NOT NULL";
}

void TestDispatchNodes320to375::refusedWritesKeepTheRows()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QStringList, setup);
    QFETCH(int, chosen);
    QFETCH(QStringList, typed);
    QFETCH(QString, refused);
    QFETCH(QString, condition);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    for (const QString& sql : setup)
        h.exec(sql);
    // These cover the number, the text and the percent, so a row that came back without one of its
    // values is noticed as well as a missing row.
    const QStringList columns{"PARAMINT1", "PARAMTEXT1", "PARAMFLOAT1"};
    // Node 343 also changes STARTDISPOLIST, so that name is watched along with STARTPERS. For the
    // other nodes the same name is simply read twice.
    const QString other = name == "STARTPERS" ? QStringLiteral("STARTDISPOLIST") : name;
    const QStringList before = snapshot(h, name, columns) + snapshot(h, other, columns);
    // Must follow the seeding and the snapshot: the seeds are inserts of the same name and would
    // be refused as well. The refusal is tied to the name, so writes to other parameters still
    // succeed.
    QVERIFY(h.refuseWrites(
        "JYVPARAM", refused == "INSERT" ? testsupport::WriteKind::Insert : testsupport::WriteKind::Update,
        condition.isEmpty() ? ofName(name) : ofName(name) + " AND " + condition));
    // Queued before the run, because the node shows the error while h.run is executing.
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    // The table marks input nodes with -1, which is no item index; they get their typed texts
    // instead. Passing -1 to a choice would cancel it, and the refusal would never be reached.
    if (chosen >= 0)
        h.script(choose(chosen));
    else
        h.script(typeInputs(typed));
    h.run(node, kNode);
    // Confirms that the error was really shown. The comparison of the rows alone would also hold
    // if the node had failed silently or had written nothing at all.
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(snapshot(h, name, columns) + snapshot(h, other, columns), before);
    QVERIFY(h.journal.isEmpty());
}

// ---- inputs -----------------------------------------------------------------------------

void TestDispatchNodes320to375::inputs_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("hint");      // labHinweis
    QTest::addColumn<QString>("htmlHint");  // labHinweisHtml
    QTest::addColumn<QStringList>("shown"); // "label=value"
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");    // a refusal shown; nothing stored then
    // Each entry names one cell and its value. For a refused input it lists the old values, which
    // proves that the row was left alone.
    QTest::addColumn<QStringList>("stored"); // "NAME/VARIANT:COLUMN=value"
    QTest::addColumn<QStringList>("journal");
    const QString eingeben = kNode + " eingeben";
    const QString reminderHint = "Die Erinnerung wird beim Wechsel auf den Status \"Auftrag\" erstellt.";
    // The journal entry names the parameter, its variant and each column with the SQL literal that
    // was written, so the quotes are part of the expected text.
    QTest::newRow("321 two texts, journal with the literals")
        << 321 << QStringList() << eingeben << QString() << QString()
        << QStringList{"Nur Artikel aus der Obergruppe:=", "Überschrift des neuen Kapitels:="}
        << QStringList{"Boxen", "Neues Kapitel"} << QString()
        << QStringList{"SYSTEMBOX/AUTO:PARAMTEXT1=Boxen", "SYSTEMBOX/AUTO:PARAMTEXT2=Neues Kapitel"}
        << QStringList{"Systembox/Auto / PARAMTEXT1 = 'Boxen' / PARAMTEXT2 = 'Neues Kapitel'"};
    // Without a row the dialog proposes 30 days and a ready text. The typed 14 ends up as a number
    // in PARAMINT1, while the journal shows it as the text literal '14'.
    QTest::newRow("322 no row, days as a text literal")
        << 322 << QStringList() << eingeben << QString() << reminderHint
        << QStringList{"Anzahl Tage vor VA-Beginn (0=Keine Erinnerung):=30",
                       "Text für die Erinnerung:=Anzahlungsrechnung erstellt?"}
        << QStringList{"14", "Anzahlung prüfen"} << QString()
        << QStringList{"AUFTRAUTOERINN/ANZRECHN:PARAMINT1=14",
                       "AUFTRAUTOERINN/ANZRECHN:PARAMTEXT1=Anzahlung prüfen"}
        << QStringList{"AuftrAutoErinn/AnzRechn / PARAMINT1 = '14' / PARAMTEXT1 = 'Anzahlung prüfen'"};
    // An empty number field is accepted and stored as 0, which the label describes as no reminder.
    // The journal still shows what was typed, an empty literal, and not the 0.
    QTest::newRow("323 stored, empty days are 0")
        << 323
        << QStringList{"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMTEXT1) VALUES "
                       "('AUFTRAUTOERINN','RECHN',5,'Rechnung?')"}
        << eingeben << QString() << reminderHint
        << QStringList{"Anzahl Tage nach VA-Beginn (0=Keine Erinnerung):=5",
                       "Text für die Erinnerung:=Rechnung?"}
        << QStringList{"", "Rechnung?"} << QString()
        << QStringList{"AUFTRAUTOERINN/RECHN:PARAMINT1=0", "AUFTRAUTOERINN/RECHN:PARAMTEXT1=Rechnung?"}
        << QStringList{"AuftrAutoErinn/Rechn / PARAMINT1 = '' / PARAMTEXT1 = 'Rechnung?'"};
    // The digits at the start of "5 Tage" must not be taken as 5. The refusal covers the whole
    // input: the valid text "Neu" is not stored either, and no journal entry is made.
    QTest::newRow("323 letters in the days refused")
        << 323
        << QStringList{"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMTEXT1) VALUES "
                       "('AUFTRAUTOERINN','RECHN',5,'Rechnung?')"}
        << eingeben << QString() << reminderHint
        << QStringList{"Anzahl Tage nach VA-Beginn (0=Keine Erinnerung):=5",
                       "Text für die Erinnerung:=Rechnung?"}
        << QStringList{"5 Tage", "Neu"}
        << "\"5 Tage\" ist keine gültige Zahl für \"Anzahl Tage nach VA-Beginn (0=Keine Erinnerung)\": "
           "erwartet wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma)."
        << QStringList{"AUFTRAUTOERINN/RECHN:PARAMINT1=5", "AUFTRAUTOERINN/RECHN:PARAMTEXT1=Rechnung?"}
        << QStringList();
    QTest::newRow("329 sender, no journal")
        << 329 << QStringList() << "SMTP-Absender-Daten eingeben" << QString() << QString()
        << QStringList{"Name:=", "E-Mail:="} << QStringList{"Vermietung", "info@example.org"} << QString()
        << QStringList{"AUTOEMAIL/ABS:PARAMTEXT1=Vermietung", "AUTOEMAIL/ABS:PARAMTEXT2=info@example.org"}
        << QStringList();
    // A missing row is shown as 0, the value for no limit, and not as an empty field.
    QTest::newRow("331 row limit with the tree's hint")
        << 331 << QStringList() << "Abfrage-Beschränkung festlegen (Nur bei MS-SQL-Server!)" << QString()
        << "Die höchste Anzahl Zeilen großer Datenbank-Abfragen (nur MS-SQL-Server); 0 schaltet die "
           "Begrenzung aus."
        << QStringList{"Max. Anzahl Zeilen (0=Ausschalten):=0"} << QStringList{"5000"} << QString()
        << QStringList{"SQL/MAXROWS:PARAMINT1=5000"} << QStringList();
    QTest::newRow("331 letters refused")
        << 331 << QStringList{insertParam("SQL", "MAXROWS", "100")}
        << "Abfrage-Beschränkung festlegen (Nur bei MS-SQL-Server!)" << QString()
        << "Die höchste Anzahl Zeilen großer Datenbank-Abfragen (nur MS-SQL-Server); 0 schaltet die "
           "Begrenzung aus."
        << QStringList{"Max. Anzahl Zeilen (0=Ausschalten):=100"} << QStringList{"viele"}
        << "\"viele\" ist keine gültige Zahl für \"Max. Anzahl Zeilen (0=Ausschalten)\": erwartet wird eine "
           "ganze Zahl (nur Ziffern, ohne Punkt und Komma)."
        << QStringList{"SQL/MAXROWS:PARAMINT1=100"} << QStringList();
    // The fields are shown in the reverse order of the columns: the first one edits PARAMTEXT2 and
    // the second one PARAMTEXT1. "Öffnen" therefore goes to PARAMTEXT2 and "/b /c" to PARAMTEXT1;
    // distinct values make a mix-up visible.
    QTest::newRow("347 button text first, one row")
        << 347
        << QStringList{"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) VALUES "
                       "('AUFTREXTSTART','1','/a','Start')"}
        << "Aufruf festlegen" << QString() << QString()
        << QStringList{"Text im Button (Auftragsdokumente):=Start", "Start-Parameter=/a"}
        << QStringList{"Öffnen", "/b /c"} << QString()
        << QStringList{"AUFTREXTSTART/1:PARAMTEXT1=/b /c", "AUFTREXTSTART/1:PARAMTEXT2=Öffnen"}
        << QStringList();
    QTest::newRow("353 stored release")
        << 353 << QStringList{insertParam("ProgRelJFPMin", "1", "NULL", "'240101'")} << eingeben << QString()
        << QString() << QStringList{"Mind. Release (6 Ziffern):=240101"} << QStringList{"250315"} << QString()
        << QStringList{"PROGRELJFPMIN/1:PARAMTEXT1=250315"}
        << QStringList{"ProgRelJFPMin/1 / PARAMTEXT1 = '250315'"};
    // One dialog edits two rows, the variants TEXT and DELETE, and journals once. The blanks in
    // the defaults count: the text begins with one and "DO-NL " ends with one, so trimming them
    // would break the comparison.
    QTest::newRow("364 two rows with their defaults")
        << 364 << QStringList() << kNode + ':'
        << "Variablen: {AuftrNr} {Kunde} {Menge} {Fahrzeug} {Fzg}=(Kurzform)" << QString()
        << QStringList{"Textvorgabe:= {Menge} x {AuftrNr} von {Kunde} {Fzg}",
                       "Aus Kennzeichen entfernen:=DO-NL "}
        << QStringList{"{Menge} {Kunde}", "DO-"} << QString()
        << QStringList{"INOUTDISPO/DELETE:PARAMTEXT1=DO-", "INOUTDISPO/TEXT:PARAMTEXT1={Menge} {Kunde}"}
        << QStringList{kChanged};
    // The node text serves as the field's label, and the typed number is appended to the journal
    // text as ": 15".
    QTest::newRow("366 percent, journal with the typed text")
        << 366 << QStringList{insertParam("ZuschlBeiUnt", "1", "10")}
        << kNode + ":\r\nProzent eingeben. 0 = Ausschalten" << QString() << QString()
        << QStringList{kNode + "=10"} << QStringList{"15"} << QString()
        << QStringList{"ZUSCHLBEIUNT/1:PARAMINT1=15"} << QStringList{kChanged + ": 15"};
    // Reading "abc" as 0 would switch the surcharge off without notice, since 0 is the value for
    // that. The stored 10 has to stay.
    QTest::newRow("366 letters refused, not stored as 0")
        << 366 << QStringList{insertParam("ZuschlBeiUnt", "1", "10")}
        << kNode + ":\r\nProzent eingeben. 0 = Ausschalten" << QString() << QString()
        << QStringList{kNode + "=10"} << QStringList{"abc"}
        << "\"abc\" ist keine gültige Zahl für \"" + kNode +
               "\": erwartet wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma)."
        << QStringList{"ZUSCHLBEIUNT/1:PARAMINT1=10"} << QStringList();
}

// Shared run for the plain input nodes: seed, record and type, then compare the dialog's texts,
// the stored cells and the journal. It always ends the dialog as saved, so for refused input the
// node itself has to hold the write back.
void TestDispatchNodes320to375::inputs()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QStringList, setup);
    QFETCH(QString, heading);
    QFETCH(QString, hint);
    QFETCH(QString, htmlHint);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    for (const QString& sql : setup)
        h.exec(sql);
    // An error is expected only in rows that name one. In the other rows an empty journal or an
    // unchanged value is thus not mistaken for an accepted refusal.
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    ShownInput seen;
    h.script(recordInput(seen, typed));
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.caption, kNode);
    QCOMPARE(seen.heading, heading);
    QCOMPARE(seen.hint, hint);
    QCOMPARE(seen.htmlHint, htmlHint);
    QCOMPARE(seen.labels, shown);
    QStringList after;
    // Each expected entry serves as the address of the cell and is rebuilt with the value read.
    // "SQL/MAXROWS:PARAMINT1=5000" splits into the name SQL, the variant MAXROWS and the column
    // PARAMINT1; the typed value after "=" is ignored here and compared afterwards.
    for (const QString& row : stored) {
        const QString key = row.section(':', 0, 0);
        const QString column = row.section(':', 1).section('=', 0, 0);
        after << key + ':' + column + '=' +
                     h.value(column, key.section('/', 0, 0), key.section('/', 1)).toString();
    }
    QCOMPARE(after, stored);
    QCOMPARE(h.journalTexts(), journal);
}

// Without a stored release node 353 proposes the current date as two digits each for year, month
// and day. The clock is set because the proposal would otherwise change daily: 5 March 2027 gives
// "270305", with the leading zeros kept.
void TestDispatchNodes320to375::formPrintReleaseOfToday()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    ui->setNow(QDateTime(QDate(2027, 3, 5), QTime(23, 59)));
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    ShownInput seen;
    // The empty list leaves the proposed value in the field, and saving then has to store it like
    // a typed one.
    h.script(recordInput(seen, {}, kResultSaved));
    h.run(353, kNode);
    QCOMPARE(seen.labels, QStringList{"Mind. Release (6 Ziffern):=270305"});
    QCOMPARE(h.value("PARAMTEXT1", "ProgRelJFPMin", "1").toString(), QStringLiteral("270305"));
    QCOMPARE(h.journalTexts(), QStringList{"ProgRelJFPMin/1 / PARAMTEXT1 = '270305'"});
}

// Company 2 of a user with a company: its own text, the hint names the company.
void TestDispatchNodes320to375::invoiceMailFooter()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.company = makeCompanyContext(true, 2, QStringLiteral("Firma Zwei"));
    // Not zero, so the user counts as belonging to a company and the hint gets its company line.
    // The 12 differs from the selected company 2 on purpose of telling them apart: the line must
    // show the 2.
    h.state.iUserFirmenID = 12;
    // The general text and the one with the company number are different, so the memo's content
    // tells which of the two was read, and the check after saving tells which was written.
    QVERIFY(WriteJyvParamText(h.q(), QStringLiteral("AUTORECHFUSS"), QStringLiteral("Allgemein")));
    QVERIFY(WriteJyvParamText(h.q(), QStringLiteral("AUTORECHFUSS2"), QStringLiteral("Alt <b>zwei</b>")));
    QString heading, htmlHint, memo;
    int height = 0;
    bool memoShown = false;
    // A script of its own is needed because the text sits in the memo and not in one of the five
    // fields that recordInput reads.
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        heading = input.labText->text();
        htmlHint = input.labHinweisHtml->text();
        memo = input.MemoText->toPlainText();
        memoShown = !input.MemoText->isHidden();
        height = input.height();
        // Replaced only after the old text has been read. The brackets are stored literally; the
        // variable is not resolved when the text is saved.
        input.MemoText->setPlainText(QStringLiteral("Neu [AuftrNr]"));
        return kResultSaved;
    });
    h.run(330, kNode);
    QCOMPARE(heading, QStringLiteral("Text"));
    QCOMPARE(htmlHint,
             QStringLiteral("Dieser Text wird an das Ende der Mail gesetzt. Der Text kann HTML-Tags "
                            "enthalten.<br> (Firma Zwei)<br>Variablen: [AuftrNr] [RechNr] [DatumBis] "
                            "[BearbeiterName] [BearbeiterMail]<br><br><b>Firma 2 = Firma Zwei</b><br>Firma "
                            "ggf. oben auswählen!"));
    QCOMPARE(memo, QStringLiteral("Alt <b>zwei</b>"));
    QVERIFY(memoShown);
    QCOMPARE(height, 700);
    QCOMPARE(ReadJyvParamText(h.q(), QStringLiteral("AUTORECHFUSS2")), QStringLiteral("Neu [AuftrNr]"));
    QCOMPARE(ReadJyvParamText(h.q(), QStringLiteral("AUTORECHFUSS")), QStringLiteral("Allgemein"));
    QCOMPARE(h.journalTexts(), QStringList{kChanged});

    // A user without a company, selector hidden: the plain name, no company line.
    h.company = CompanyContext();
    h.state.iUserFirmenID = 0;
    // Reads the same dialog once more and cancels it. The variables of the first script are
    // reused, so the checks after the run concern this second opening.
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        htmlHint = input.labHinweisHtml->text();
        memo = input.MemoText->toPlainText();
        return kResultCancelled;
    });
    h.run(330, kNode);
    QCOMPARE(memo, QStringLiteral("Allgemein"));
    // The hint ends right after the variables, so no company line follows. The brackets for the
    // company name stay in the text and are empty.
    QVERIFY(htmlHint.endsWith(QStringLiteral("[BearbeiterMail]<br><br>")));
    QVERIFY(htmlHint.contains(QStringLiteral("<br> ()<br>")));
    // Still the single entry of the first save; the cancelled dialog added none.
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

void TestDispatchNodes320to375::salesInsurance_data()
{
    QTest::addColumn<QString>("text"); // PARAMTEXT1 of row '1' (percent 7.5, beside row '2'); empty: no rows
    QTest::addColumn<QStringList>("shown");
    // The limit is normally 50. If a longer text is already stored, the field takes that text's
    // length, here 60, because a limit of 50 would cut the text as soon as it is shown.
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QStringList>("typed"); // empty: cancelled
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after"); // VARIANT:PARAMTEXT1|PARAMFLOAT1
    QTest::addColumn<bool>("journaled");
    const QStringList stored{"1:Versicherung|7.5", "2:|0"};
    // The percent is shown with a decimal comma and two places, so the stored 7.5 appears as
    // "7,50".
    const QStringList seenStored{"Standard-Text (maximal 50 Zeichen):=Versicherung", "Standard %:=7,50"};
    const QString longText(60, 'x');
    // A missing row shows an empty text and 0,00. The comma is converted on saving: "3,25" is
    // stored as 3.25.
    QTest::newRow("no row shows 0,00")
        << QString() << QStringList{"Standard-Text (maximal 50 Zeichen):=", "Standard %:=0,00"} << 50
        << QStringList{"Schutz", "3,25"} << QString() << QStringList{"1:Schutz|3.25"} << true;
    // Saving clears the whole name, so the row '2' is gone and only the newly written row '1' is
    // left.
    QTest::newRow("German percent replaces every row")
        << "Versicherung" << seenStored << 50 << QStringList{"Schutz", "2,5"} << QString()
        << QStringList{"1:Schutz|2.5"} << true;
    // The point is refused and not read as a decimal sign or dropped as a thousands separator,
    // which would give 2.75 or 275. Both rows stay as they were.
    QTest::newRow("point in the percent refused")
        << "Versicherung" << seenStored << 50 << QStringList{"Schutz", "2.75"}
        << "\"2.75\" ist keine gültige Zahl für \"Standard %\": erwartet wird eine Zahl; das Dezimalzeichen "
           "ist das Komma, Tausenderpunkte sind nicht erlaubt."
        << stored << false;
    // The two places apply to the display only. Three typed places are stored as typed and are not
    // rounded to 2.76.
    QTest::newRow("percent keeps every typed place")
        << "Versicherung" << seenStored << 50 << QStringList{"Schutz", "2,755"} << QString()
        << QStringList{"1:Schutz|2.755"} << true;
    QTest::newRow("empty percent stores 0") << "Versicherung" << seenStored << 50 << QStringList{"Schutz", ""}
                                            << QString() << QStringList{"1:Schutz|0"} << true;
    QTest::newRow("letters refused")
        << "Versicherung" << seenStored << 50 << QStringList{"Schutz", "abc"}
        << "\"abc\" ist keine gültige Zahl für \"Standard %\": erwartet wird eine Zahl; das Dezimalzeichen "
           "ist das Komma, Tausenderpunkte sind nicht erlaubt."
        << stored << false;
    // 60 characters exceed the limit, but the text is unchanged, so saving is allowed and the
    // percent alone can be edited.
    QTest::newRow("a longer text stored before is shown whole and kept")
        << longText << QStringList{"Standard-Text (maximal 50 Zeichen):=" + longText, "Standard %:=7,50"}
        << 60 << QStringList{longText, "1"} << QString() << QStringList{"1:" + longText + "|1"} << true;
    // Shortened to 55 characters the text is still above 50, and it has been changed, so the
    // exception for old texts no longer applies. The percent 1 is not stored either, and 7.5
    // stays.
    QTest::newRow("a longer text stored before and changed is refused")
        << longText << QStringList{"Standard-Text (maximal 50 Zeichen):=" + longText, "Standard %:=7,50"}
        << 60 << QStringList{longText.left(55), "1"} << "höchstens 50 Zeichen"
        << QStringList{"1:" + longText + "|7.5", "2:|0"} << false;
    QTest::newRow("cancelled") << "Versicherung" << seenStored << 50 << QStringList() << QString() << stored
                               << false;
}

void TestDispatchNodes320to375::salesInsurance()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    QFETCH(int, maxLength);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    QFETCH(bool, journaled);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // An empty text stands for a table without rows, so a stored row with an empty text cannot be
    // expressed here.
    if (!text.isEmpty()) {
        h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMFLOAT1) VALUES "
               "('AUFTRVERSICHVK','1','" +
               text + "',7.5)");
        h.exec(insertParam("AUFTRVERSICHVK", "2"));
    }
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    ShownInput seen;
    int seenMaxLength = 0;
    // Wraps recordInput to read the length limit first, while the dialog is still as the node
    // prepared it. An empty list of typed texts means cancel; {"Schutz", ""} has two entries and
    // is therefore saved.
    h.script([&](QDialog& dlg) {
        seenMaxLength = static_cast<TDlgInputPara&>(dlg).input(1)->maxLength();
        return recordInput(seen, typed, typed.isEmpty() ? kResultCancelled : kResultSaved)(dlg);
    });
    h.run(359, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.labels, shown);
    QCOMPARE(seenMaxLength, maxLength);
    QCOMPARE(snapshot(h, "AUFTRVERSICHVK", {"PARAMTEXT1", "PARAMFLOAT1"}), after);
    QCOMPARE(h.journalTexts(), journaled ? QStringList{kChanged} : QStringList());
}

void TestDispatchNodes320to375::transferOrderClerk_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: not asked
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");     // PARAMTEXT1 after
    QTest::addColumn<QStringList>("clerks"); // AUFTRNR:BEARBEITER after
    QTest::addColumn<QStringList>("journal");
    // Orders 1-4 and 8 are current transfer orders (status 1, 2, 4, 7 from today on);
    // 5 and 9-13 have other states, 6 began yesterday, 7 is no transfer order.
    QStringList untouched, current;
    // Two expectations for the same 13 orders: all of them still with ALT, and the five current
    // ones with NEU. Order 6 is ":ALT" in both lists because it lies before today.
    for (int order = 1; order <= 13; ++order) {
        untouched << QString::number(order) + ":ALT";
        current << QString::number(order) + (QList<int>{1, 2, 3, 4, 8}.contains(order) ? ":NEU" : ":ALT");
    }
    QTest::newRow("Yes: the current transfer orders")
        << "NEU" << int(mrYes) << QString() << "NEU" << current << QStringList{kChanged};
    QTest::newRow("No: stored, orders unchanged")
        << "NEU" << int(mrNo) << QString() << "NEU" << untouched << QStringList{kChanged};
    // Clearing the name is a valid setting for new orders, but existing ones must not lose their
    // clerk, so there is no question and no update.
    QTest::newRow("empty name: stored, not asked")
        << "" << -1 << QString() << "" << untouched << QStringList{kChanged};
    // With 11 characters the name is one over the limit of 10. It is refused before anything is
    // stored, so ALT remains and the question does not come up.
    QTest::newRow("eleven characters refused") << "ZU_LANG_123" << -1 << "höchstens 10 Zeichen"
                                               << "ALT" << untouched << QStringList();
}

void TestDispatchNodes320to375::transferOrderClerk()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    QFETCH(QStringList, clerks);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    // The date is fixed and given to the fake clock as well, so "from today on" means the same day
    // for the node and for the orders below.
    const QDate today(2027, 6, 10);
    ui->setNow(QDateTime(today, QTime(9, 0)));
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertParam("Transfer", "Bearbeiter", "NULL", "'ALT'"));
    struct Order
    {
        int number, status, transfer;
        QDate from;
    };
    // The statuses 0 to 9 all occur, so the list shows both which ones count as current and which
    // do not. The orders 1 and 8 begin today and are included, order 6 is one day earlier and is
    // not. Five orders remain, the number the final message states.
    const QList<Order> orders{{1, 1, 1, today},
                              {2, 2, 1, today.addDays(3)},
                              {3, 4, 1, today.addDays(30)},
                              {4, 7, 1, today.addDays(1)},
                              {5, 3, 1, today},
                              {6, 1, 1, today.addDays(-1)},
                              {7, 1, 0, today},
                              {8, 7, 1, today},
                              {9, 0, 1, today},
                              {10, 5, 1, today},
                              {11, 6, 1, today},
                              {12, 8, 1, today.addDays(2)},
                              {13, 9, 1, today}};
    for (const Order& o : orders)
        h.exec(
            QStringLiteral("INSERT INTO ~MAUFKO (AUFTRNR,BEARBEITER,STATUSNR,IsTransferOrder,VERANSTVONDAT) "
                           "VALUES (%1,'ALT',%2,%3,%4)")
                .arg(o.number)
                .arg(o.status)
                .arg(o.transfer)
                .arg(GetSQLDate(o.from)));
    // The messages are queued in the order in which the node shows them: first the question and,
    // only after Yes, the number of changed orders. An answer of -1 queues nothing, because the
    // question must not appear then.
    if (answer >= 0)
        ui->expectMessage(
            answer,
            "Willst Du " + typed +
                " als Bearbeiter\r\nin die aktuellen Transferaufträge (ab heute)\r\nübernehmen?",
            MsgDlgType::Confirmation);
    if (answer == mrYes)
        ui->expectMessage(mrOk, "5 Aufträge geändert!", MsgDlgType::Information);
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    ShownInput seen;
    h.script(recordInput(seen, {typed}));
    h.run(337, QStringLiteral("Bearbeiter für neue Transfer-Aufträge"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.labels, QStringList{"User-Name (nur EIN Name!):=ALT"});
    QCOMPARE(seen.hint,
             QStringLiteral("Dieser User wird als Bearbeiter in einen neuen Transfer-Auftrag eingetragen."));
    if (answer >= 0)
        QCOMPARE(ui->messages().first().buttons, mbYesNo);
    QCOMPARE(h.value("PARAMTEXT1", "Transfer", "Bearbeiter").toString(), stored);
    QStringList after;
    // Sorting by the order number makes the result line up with the expected lists, which are
    // built from 1 to 13. All orders are read, so a change to one that should be left alone is
    // noticed.
    OpenQryAdo(h.q(), QStringList{"SELECT AUFTRNR, BEARBEITER FROM ~MAUFKO ORDER BY AUFTRNR"});
    for (; !h.q()->eof(); h.q()->next())
        after << h.q()->fieldByName("AUFTRNR").asString() + ':' + h.q()->fieldByName("BEARBEITER").asString();
    h.q()->close();
    QCOMPARE(after, clerks);
    QCOMPARE(h.journalTexts(), journal);
}

void TestDispatchNodes320to375::documentSystemFolder_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("storedBefore"); // PARAMTEXT1 of the company's row, empty: no row
    QTest::addColumn<QString>("chosen");       // empty: cancelled
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("after");
    // A backslash is appended to the chosen folder even if its path uses slashes. The number of
    // company 2 goes into the variant PATH2, and without a stored row the selection starts with an
    // empty folder.
    QTest::newRow("company 2 gets its own row with the separator") << 2 << ""
                                                                   << "/srv/dms/firma2"
                                                                   << "Ordner wählen (Firma Zwei)"
                                                                   << ""
                                                                   << "PATH2"
                                                                   << "/srv/dms/firma2\\";
    // The separator is taken off again before the folder is offered as the start: "/srv/alt\"
    // opens as "/srv/alt". The new choice then replaces the text of the same row.
    QTest::newRow("starts in the stored folder") << 2 << "/srv/alt\\"
                                                 << "/srv/neu"
                                                 << "Ordner wählen (Firma Zwei)"
                                                 << "/srv/alt"
                                                 << "PATH2"
                                                 << "/srv/neu\\";
    // "/" already ends with a separator, so none is added and the result is not "/\". Without a
    // company the brackets in the caption stay empty.
    QTest::newRow("a root keeps its one separator") << -1 << ""
                                                    << "/"
                                                    << "Ordner wählen ()"
                                                    << ""
                                                    << "PATH"
                                                    << "/";
    // Even a cancelled selection shows the right start folder. The stored text keeps its
    // separator, since stripping it concerns only what is displayed.
    QTest::newRow("cancelled") << 1 << "D:\\DMS\\"
                               << ""
                               << "Ordner wählen (Firma Eins)"
                               << "D:\\DMS"
                               << "PATH"
                               << "D:\\DMS\\";
}

void TestDispatchNodes320to375::documentSystemFolder()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, company);
    QFETCH(QString, storedBefore);
    QFETCH(QString, chosen);
    QFETCH(QString, caption);
    QFETCH(QString, start);
    QFETCH(QString, variant);
    QFETCH(QString, after);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (company >= 0)
        h.company = makeCompanyContext(true, company, company == 2 ? "Firma Zwei" : "Firma Eins");
    // Gives the other variant a folder too, PATH for company 2 and PATH2 for the rest. It shows
    // that a company neither reads nor overwrites the folder of the other.
    h.exec(insertParam("DMS", company == 2 ? "PATH" : "PATH2", "NULL", "'/andere'"));
    if (!storedBefore.isEmpty())
        h.exec(insertParam("DMS", variant, "NULL", GetSQLString(storedBefore)));
    // An empty answer stands for a cancelled folder selection, which is why the table uses an
    // empty text for it.
    ui->expectExistingDirectory(chosen);
    h.run(333, QStringLiteral("Ordner für das Ablegen der Dokumente/Steuerdateien"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->requests().last().caption, caption);
    QCOMPARE(ui->requests().last().value, start);
    QCOMPARE(h.value("PARAMTEXT1", "DMS", variant).toString(), after);
    // The neighbouring row must be unchanged in every case, whether the selection was confirmed or
    // cancelled.
    QCOMPARE(h.value("PARAMTEXT1", "DMS", company == 2 ? "PATH" : "PATH2").toString(),
             QStringLiteral("/andere"));
    QCOMPARE(h.journalTexts(), chosen.isEmpty() ? QStringList() : QStringList{"Parameter wurde bearbeitet"});
}

namespace {

// "a|b|..." of every row a statement reads.
QStringList statementRows(DispatchHarness& h, const QString& sql)
{
    // Takes whatever columns the statement selects, so one helper serves both the parameter table
    // and the table of long texts. The statement has to contain an ORDER BY, because the lists
    // before and after are compared position by position.
    OpenQryAdo(h.q(), {sql});
    QStringList rows;
    for (; !h.q()->eof(); h.q()->next()) {
        QStringList values;
        for (int i = 0; i < h.q()->fieldCount(); ++i)
            values << h.q()->field(i).asString();
        rows << values.join(QLatin1Char('|'));
    }
    // h.q() is the harness's shared query, so it is closed before the next helper opens it with
    // another statement.
    h.q()->close();
    return rows;
}

} // namespace

void TestDispatchNodes320to375::refusedWrites_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("table");
    // Holds the enum as a number, because a plain int needs no registration as a test data type;
    // the test casts it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("stored"); // what the statement reads before and after
    const QString text = "SELECT PARAMNAME, PARAMTEXT FROM JYVPARAMTEXT ORDER BY PARAMNAME";
    const QString params = "SELECT PARAMNAME, PARAMVARIANTE, PARAMTEXT1 FROM JYVPARAM ORDER BY PARAMNAME, "
                           "PARAMVARIANTE";
    // No text is stored in this case, so saving has to insert. The list before the run is empty
    // and has to be empty afterwards as well.
    QTest::newRow("330 long text, insert")
        << 330 << "JYVPARAMTEXT" << int(testsupport::WriteKind::Insert) << "1=1" << text;
    // The same node with a text already stored, so that saving takes the way through UPDATE.
    QTest::newRow("330 long text, update")
        << 330 << "JYVPARAMTEXT" << int(testsupport::WriteKind::Update) << "1=1" << text;
    QTest::newRow("333 folder") << 333 << "JYVPARAM" << int(testsupport::WriteKind::Insert)
                                << "NEW.PARAMNAME = 'DMS'" << params;
    // Only the delete of the variant '2' is refused. Variant '1' must not stay removed on its own:
    // the node clears both rows or none.
    QTest::newRow("363 reminder user, second row")
        << 363 << "JYVPARAM" << int(testsupport::WriteKind::Delete) << "OLD.PARAMVARIANTE = '2'" << params;
}

// A refused write is shown; the rows stay as they were and nothing is journaled.
void TestDispatchNodes320to375::refusedWrites()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, table);
    QFETCH(int, kind);
    QFETCH(QString, condition);
    QFETCH(QString, stored);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertParam("AuftrErinnUser", "1", "NULL", "'MM'"));
    h.exec(insertParam("AuftrErinnUser", "2", "NULL", "'XY'"));
    // Decides which statement node 330 will use: with a text present it updates, otherwise it
    // inserts. Written before the refusal is set up, as it would be a refused write itself.
    if (kind == int(testsupport::WriteKind::Update))
        QVERIFY(WriteJyvParamText(h.q(), QStringLiteral("AUTORECHFUSS"), QStringLiteral("Alt")));
    const QStringList before = statementRows(h, stored);
    QVERIFY(h.refuseWrites(table, testsupport::WriteKind(kind), condition));
    // Each node gets its input in its own way: a filled memo for 330, a folder for 333 and a
    // confirmed question for 363. All of them then go on to the same refused write.
    switch (node) {
    case 330:
        h.script([](QDialog& dlg) {
            static_cast<TDlgInputPara&>(dlg).MemoText->setPlainText(QStringLiteral("Neu"));
            return kResultSaved;
        });
        break;
    case 333:
        ui->expectExistingDirectory(QStringLiteral("/srv/dms"));
        break;
    default:
        ui->expectMessage(mrYes, "für automatische Erinnerung entfernen?", MsgDlgType::Confirmation);
    }
    // Queued after the question of node 363, because there the error follows the answer.
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(statementRows(h, stored), before);
    QVERIFY(h.journal.isEmpty());
}

// The drivers' SMTP account: the password from its own row only, no delete
// button, both rows written, no journal row.
void TestDispatchNodes320to375::driverMailAccount()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The row SMTP carries a text in PARAMTEXT3 as well. It must not turn up as the password,
    // which comes from the row SMTPPW only.
    h.exec(
        "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMTEXT2,PARAMTEXT3) VALUES "
        "('AUTOEMAILLOG','SMTP','smtp.alt',465,'fahrer@alt','altes')");
    h.exec(insertParam("AUTOEMAILLOG", "SMTPPW", "NULL", GetSQLString(PassVerschl64("Geheim", 20))));
    ShownInput seen;
    // Starts as true, the value the test does not want, so the check also fails if the script was
    // never run.
    bool deleteShown = true;
    QString masked;
    // Looks at the delete button and the echo mode of the fourth field, then lets recordInput do
    // the rest. It reads the password as text although the field is masked, since masking affects
    // only the display.
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        deleteShown = !input.btnDeleteParam->isHidden();
        masked = input.input(4)->echoMode() == QLineEdit::Password ? QStringLiteral("masked") : QString();
        return recordInput(seen, {"smtp.neu", "587", "fahrer@neu", "Neu 1"})(dlg);
    });
    h.run(370, kNode);
    QCOMPARE(seen.heading, QStringLiteral("SMTP-Server-Daten eingeben"));
    QCOMPARE(seen.labels, (QStringList{"Host-Server:=smtp.alt", "Port (Standard 25):=465",
                                       "Absender:=fahrer@alt", "Passwort:=Geheim"}));
    QVERIFY(!deleteShown);
    QCOMPARE(masked, QStringLiteral("masked"));
    // Both rows are rewritten. PARAMTEXT3 of the row SMTP is empty afterwards, so the old 'altes'
    // does not remain, and the new password is stored encoded in the row SMTPPW.
    QCOMPARE(snapshot(h, "AUTOEMAILLOG", {"PARAMTEXT1", "PARAMTEXT2", "PARAMTEXT3"}),
             (QStringList{"SMTP:smtp.neu|fahrer@neu|", "SMTPPW:" + PassVerschl64("Neu 1", 20) + "||"}));
    QCOMPARE(h.value("PARAMINT1", "AUTOEMAILLOG", "SMTP").toInt(), 587);
    QVERIFY(h.journal.isEmpty());

    // Without rows: port 25, nothing else.
    h.exec("DELETE FROM ~JYVPARAM");
    // A fresh record, because the labels of the first run would otherwise still be in the list.
    ShownInput empty;
    h.script(recordInput(empty, {}, kResultCancelled));
    h.run(370, kNode);
    // The port is the one field with a default if no row exists.
    QCOMPARE(empty.labels,
             (QStringList{"Host-Server:=", "Port (Standard 25):=25", "Absender:=", "Passwort:="}));
    QCOMPARE(h.paramCount("1=1"), 0);
}

// ---- reminder user ----------------------------------------------------------------------

void TestDispatchNodes320to375::reminderUserPicked_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("after"); // VARIANT:PARAMTEXT1
    const QStringList before{"1:ALT", "2:ZWEI"};
    // Two rows go in and one comes out: the whole name is cleared and the picked user becomes
    // variant 1.
    QTest::newRow("picked user replaces every row")
        << int(kResultSaved) << "MM" << false << QStringList{"1:MM"};
    // A confirmed dialog without a user must not count as a removal, for which there is a node of
    // its own. The rows stay, so the pick is checked before the delete.
    QTest::newRow("empty pick keeps the rows") << int(kResultSaved) << "" << false << before;
    QTest::newRow("cancelled") << int(kResultCancelled) << "MM" << false << before;
    // The delete has already happened when the insert is refused, so both users have to come back.
    QTest::newRow("write refused after the delete") << int(kResultSaved) << "MM" << true << before;
}

void TestDispatchNodes320to375::reminderUserPicked()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, result);
    QFETCH(QString, picked);
    QFETCH(bool, refused);
    QFETCH(QStringList, after);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Replaces the user search by a FakeEditor for this class name. It has to be set before the
    // run, and the cast in the script relies on it.
    h.fake(QStringLiteral("TDlgSuchJyvUser"));
    h.exec(insertParam("AuftrErinnUser", "1", "NULL", "'ALT'"));
    h.exec(insertParam("AuftrErinnUser", "2", "NULL", "'ZWEI'"));
    if (refused) {
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName("AuftrErinnUser")));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    QStringList recorded;
    // Plays the user: it notes what the node had set on the dialog and leaves the picked name in
    // the property sAuswahlEiner, where the node fetches it. The property is set for a cancelled
    // dialog too, so that case proves that the result is looked at first.
    h.script([&](QDialog& dlg) {
        recorded = static_cast<FakeEditor&>(dlg).recorded;
        dlg.setProperty("sAuswahlEiner", picked);
        return result;
    });
    h.run(362, QStringLiteral("User auswählen..."));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(recorded.first(), QStringLiteral("iJyvUserGruppe_ID=0"));
    QCOMPARE(h.rows("AuftrErinnUser", "PARAMTEXT1"), after);
    QVERIFY(h.journal.isEmpty());
    // The node has to release the dialog exactly once on every path, including cancel and the
    // refused write.
    QCOMPARE(FakeEditor::freed, 1);
}

void TestDispatchNodes320to375::reminderUserRemoved_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("rowsAfter");
    // The question names the user of variant 1, MM, but Yes removes the row of XY too.
    QTest::newRow("Yes removes every row")
        << true << int(mrYes) << "User \"MM\" für automatische Erinnerung entfernen?" << 0;
    QTest::newRow("No keeps them") << true << int(mrNo)
                                   << "User \"MM\" für automatische Erinnerung entfernen?" << 2;
    // Without a stored user the question still appears, with an empty name between the quotes, and
    // Yes then has nothing to remove.
    QTest::newRow("no user: asks about an empty name")
        << false << int(mrYes) << "User \"\" für automatische Erinnerung entfernen?" << 0;
}

void TestDispatchNodes320to375::reminderUserRemoved()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(bool, stored);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(int, rowsAfter);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (stored) {
        h.exec(insertParam("AuftrErinnUser", "1", "NULL", "'MM'"));
        h.exec(insertParam("AuftrErinnUser", "2", "NULL", "'XY'"));
    }
    // A similar name that must not be caught by the delete, so the name has to be compared in
    // full.
    h.exec(insertParam("AuftrErinn", "1", "NULL", "'bleibt'"));
    ui->expectMessage(answer, question, MsgDlgType::Confirmation);
    h.run(363, QStringLiteral("User entfernen..."));
    QVERIFY(ui->verifyAllConsumed());
    // Compares the complete question, including the user's name between the quotes.
    QCOMPARE(ui->messages().first().text, question);
    QCOMPARE(ui->messages().first().buttons, mbYesNo);
    QCOMPARE(h.paramCount("PARAMNAME='AUFTRERINNUSER'"), rowsAfter);
    QCOMPARE(h.paramCount("PARAMNAME='AUFTRERINN'"), 1);
    QVERIFY(h.journal.isEmpty());
}

// ---- through the widgets ------------------------------------------------------------------

// A click on node 343 in the tree opens the choice; a click on its third item and
// on OK stores the persons' start page.
void TestDispatchNodes320to375::clickedInTheTree()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertParam("STARTDISPOLIST", "1"));
    // Goes through the tree and the dialog's widgets instead of calling the entry directly. Index
    // 2 is the third item. The return value is the caption of the node, which is compared and then
    // looked for in the journal.
    const QString caption = h.chooseInTree(343, 2);
    QCOMPARE(caption, QStringLiteral("Starten des Programms..."));
    QVERIFY(CheckParam(h.q(), "STARTPERS", "1"));
    // The row seeded above stands for item 1, so choosing item 2 has to remove it.
    QVERIFY(!CheckParam(h.q(), "STARTDISPOLIST", "1"));
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
    // The first part of a journal entry is the node's caption; the text checked before is the
    // second part.
    QCOMPARE(h.journal.first().first, caption);
}

// The .moc include after the macro is needed because a class with Q_OBJECT is declared in a source
// file and not in a header. Without it the class's meta object would be undefined when linking.
QNADMIN_TEST_MAIN(TestDispatchNodes320to375)
#include "tst_dispatchnodes320to375.moc"
