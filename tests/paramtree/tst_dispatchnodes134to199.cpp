// The dispatch entries of the nodes 134 to 199 on SQLite and MariaDB: what each
// node shows, stores and journals, and that a refused write leaves the rows as
// they were.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xEingangsRechnungen.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <variant>

using namespace dispatch;
using namespace dispatchtest;
using testsupport::closeWith;
using testsupport::ScopedFakeUi;

namespace {

// Expected text of the information that nodes 163 and 177 give while bMultiLager is off;
// transportsNeedMultiWarehouse then expects this message in place of the choice.
const QString kMultiWarehouseOnly =
    QStringLiteral("Diese Funktion kann nur dann benutzt werden, wenn MultiLager (Mehrlager) aktiviert ist.");

// Builds the SQL for one parameter row. Name and variant are upper-cased here, so the case table
// can keep mixed-case names such as "FaktWarnLiefDat". int1 goes in without quotes, which is why
// the default "NULL" becomes an SQL NULL and "7" a number. Nothing is escaped, so the arguments
// must not contain an apostrophe.
QString insertParam(const QString& name, const QString& variant, const QString& int1 = QStringLiteral("NULL"))
{
    // The table name carries the "~" that statements run through the harness use; the plain
    // QSqlQuery in startNumberTakenOnce names the same table without it. The three values go into
    // one arg() call, so a "%1" inside a value would not be replaced again.
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('%1','%2',%3)")
        .arg(name.toUpper(), variant.toUpper(), int1);
}

// The counterpart of insertParam for rows that hold a text. Only name and variant are upper-cased;
// text1 is stored as given, and PARAMINT1 is not set.
QString insertText(const QString& name, const QString& variant, const QString& text1)
{
    return QStringLiteral(
               "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('%1','%2','%3')")
        .arg(name.toUpper(), variant.toUpper(), text1);
}

// The switch nodes: key, the item that writes the row, whether only the variant's
// row is deleted.
struct SwitchCase
{
    // Number of the node, passed to run() and also printed when a check in the loop of everySwitch
    // fails.
    int node;
    // PARAMNAME of the row in mixed case; insertParam and the cleanup in everySwitch upper-case it
    // themselves.
    const char* name;
    // PARAMVARIANTE of the row that means "on". It must differ from "ZZ", which everySwitch uses
    // for the neighbour row.
    const char* variant;
    // Index of the item that writes the row. It has to be 0 or 1, because everySwitch computes the
    // other item as 1 - onItem.
    int onItem;
    // True if switching off deletes just the row of this variant; false if every row of the name
    // goes, neighbours included.
    bool variantOnly;
};

// The one list of plain switches, used by entriesOfTheRange_data for the expected pattern and by
// everySwitch for the behaviour. A node added here is therefore covered by both.
const QList<SwitchCase>& switchCases()
{
    // Reading example: {136, "NNullMARTEINZ", "EIGENTUEMER", 0, true} means that item 0 writes the
    // row NNULLMARTEINZ/EIGENTUEMER, and item 1 deletes that row but leaves other variants of the
    // name alone. With false, as for node 134, item 0 clears the whole name.
    static const QList<SwitchCase> cases{
        {134, "FaktWarnLiefDat", "1", 1, false},         {135, "EingRechNoDel", "1", 1, false},
        {136, "NNullMARTEINZ", "EIGENTUEMER", 0, true},  {137, "NNullMAUFKO", "PRO_LEITER", 0, true},
        {138, "MARTBESTAND", "COUNT", 0, true},          {139, "FAKTKOPBEZ", "1", 0, true},
        {143, "CrystTabNamOpt", "1", 1, false},          {146, "CrystTabUntBer", "1", 1, false},
        {149, "AUTOINVNRCHANGE", "1", 1, false},         {150, "NNullMART", "KOSTNR", 0, true},
        {151, "BestLiefStRab", "1", 1, false},           {154, "KundenNrLuecken", "1", 1, false},
        {156, "ArtWerkstKzAus", "1", 1, false},          {159, "LiefNrLuecken", "1", 1, false},
        {165, "AuftrInBearbRO", "1", 1, false},          {166, "ProjSummeMan", "1", 1, false},
        {169, "FerKalkEKPreis", "1", 1, false},          {173, "ZEITERF", "AUFWEND_AUS", 1, true},
        {174, "ZEITERF", "ANDERE_AUS", 1, true},         {176, "DispoCheck", "OhneVergangene", 1, true},
        {183, "AufTerminZwang", "1", 0, false},          {184, "FrageBerchnTage", "1", 0, false},
        {186, "AutoMailAngAuf", "1", 0, false},          {189, "AutoMailDlg", "1", 0, false},
        {190, "AutoMailAufFil", "1", 0, false},          {192, "KommissionAN", "1", 1, false},
        {195, "LagAusUntdeckNo", "1", 1, false},         {196, "AUTOEMAIL", "SQLSERVER", 1, true},
        {197, "AUFTRSTATUS", "KONTAKTNURGEPR", 1, true}, {198, "AutoDispoNBAng", "1", 1, true},
        {199, "AuftrFixiertRO", "1", 1, false},
    };
    return cases;
}

} // namespace

// Each test that touches data builds its own fake UI and its own database connection, scripts the
// answer to the coming dialog, runs the node and then compares three things: what the dialog
// showed, the rows of JYVPARAM and the journal. The answer must be set before the run, because the
// dialog is answered while the node is running.
class TestDispatchNodes134to199 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Global data: the column "backend" read by QFETCH_GLOBAL. Qt Test repeats every test function
    // for each global row, and combines these with the function's own rows if it has a _data slot.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    // Qt Test finds the rows of a test by name: a slot with the suffix _data runs before the slot
    // it is named after. Renaming one of the pair without the other leaves the test without its
    // rows.
    void entriesOfTheRange_data();
    void entriesOfTheRange();

    // Has no _data slot; it loops over switchCases() on a single connection, so the cases share
    // one database and one journal.
    void everySwitch();
    void switchTexts_data();
    void switchTexts();
    void switchWriteRefused();
    void periodInputAsksBeforeOff_data();
    void periodInputAsksBeforeOff();
    void transportsNeedMultiWarehouse_data();
    void transportsNeedMultiWarehouse();
    void costPriceBasis();
    void insuranceRecordsWhoAndWhen();
    void variantPerItem_data();
    void variantPerItem();

    void inputs_data();
    void inputs();
    void dispoInterval_data();
    void dispoInterval();
    void negativeRefused_data();
    void negativeRefused();
    void purchasePriceDeviationReplacesEveryRow();
    void nextBookingNumberPrefill();
    void startNumberTakenOnce();

    void yesNoAndMessage();
    void timeRecordingGroups();

    void clickedInTheTree();
};

// ---- the table ----------------------------------------------------------------

void TestDispatchNodes134to199::entriesOfTheRange_data()
{
    // Expected pattern for each node, filled group by group. The groups add up to 31 switches + 5
    // further choices + 2 direct + 12 inputs + 13 editors + 2 yes/no + 1 message = 66, which is
    // exactly the number of nodes from 134 to 199. A node listed in two groups would silently keep
    // the later pattern.
    QMap<int, int> patterns;
    for (const SwitchCase& c : switchCases())
        patterns[c.node] = Choice;
    // These are choices too, but they do more than write or delete one row: 144 stores a number,
    // 147 records who set it, 148 asks first, 164 and 193 use one variant per item. Each has its
    // own test below, so they stay out of switchCases().
    for (int n : {144, 147, 148, 164, 193})
        patterns[n] = Choice;
    // Direct nodes decide for themselves what to open: with bMultiLager off they give an
    // information, with it on they offer a choice.
    for (int n : {163, 177})
        patterns[n] = Direct;
    // Of these inputs, 157, 178 and 185 have tests of their own for range, prefill or replacement;
    // the others are checked through the rows of inputs_data. Node 194 appears both there and in
    // negativeRefused.
    for (int n : {141, 142, 152, 155, 157, 172, 178, 182, 185, 187, 188, 194})
        patterns[n] = Input;
    // Of the editor nodes only 175 is opened in this test, in timeRecordingGroups; for the others
    // just the pattern is compared.
    for (int n : {140, 145, 153, 158, 160, 161, 162, 167, 168, 175, 179, 180, 181})
        patterns[n] = Editor;
    for (int n : {170, 171})
        patterns[n] = YesNo;
    patterns[191] = Message;
    addRangeRows(134, 199, patterns);
}

void TestDispatchNodes134to199::entriesOfTheRange()
{
    QFETCH(int, node);
    QFETCH(int, pattern);
    QVERIFY(pattern != None); // every node of the range has an entry
    // The expected value is known not to be None at this point, so equality also proves that the
    // node really has an entry.
    QCOMPARE(entryPattern(node), pattern);
}

// ---- switches -----------------------------------------------------------------

// Each switch node: with its row and a neighbour variant stored, the other item
// removes the row (and the neighbour unless only the variant goes); the "on" item
// writes it again; each time the item in force is ticked.
void TestDispatchNodes134to199::everySwitch()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The journal is counted after the loop over all 31 cases: two runs each give 62 rows, and
    // node 198 adds one more because its item 1 journals its own text before the change, which
    // makes 63. A new case with a journal text of its own may need that sum adjusted.
    for (const SwitchCase& c : switchCases()) {
        const QString name = c.name, variant = c.variant;
        const QString neighbour = QStringLiteral("ZZ");
        // The stored 7 marks the prepared row. The row written later by the node must have an
        // empty PARAMINT1, so the two cannot be confused.
        h.exec(insertParam(name, variant, "7"));
        // A second row of the same name under another variant shows how far the delete reaches.
        h.exec(insertParam(name, neighbour, "8"));
        // Turns the index round: onItem 1 gives 0, onItem 0 gives 1.
        const int off = 1 - c.onItem;
        ChoiceSeen shown;
        // recordChoice notes in shown what the dialog displayed and then answers with the given
        // item. shown.ticked is thus the state before the answer.
        h.script(recordChoice(shown, off));
        h.run(c.node, QStringLiteral("Knoten"));
        // A loop has no data row name to print, so each check passes the node number as its
        // message; without it a failure would not tell which switch broke.
        QVERIFY2(shown.ticked == c.onItem, qPrintable(QString::number(c.node)));
        QVERIFY2(!CheckParam(h.q(), name, variant), qPrintable(QString::number(c.node)));
        // Compares two truth values: the neighbour must survive if variantOnly is true and must be
        // gone if it is false. One line thus covers both kinds of switch.
        QVERIFY2(CheckParam(h.q(), name, neighbour) == c.variantOnly, qPrintable(QString::number(c.node)));

        h.script(recordChoice(shown, c.onItem));
        h.run(c.node, QStringLiteral("Knoten"));
        // For a variantOnly node the ZZ row is still stored here, yet the off item must be ticked.
        // The state is therefore read from the node's own variant, not from the mere presence of
        // the name.
        QVERIFY2(shown.ticked == off, qPrintable(QString::number(c.node)));
        QVERIFY2(CheckParam(h.q(), name, variant), qPrintable(QString::number(c.node)));
        // A switch row counts by being there; its number stays NULL. The line above has already
        // shown that the row exists, so a null value here really means an empty column.
        QVERIFY2(h.value("PARAMINT1", name, variant).isNull(), qPrintable(QString::number(c.node)));
        // Removes what is left, including the neighbour that a variantOnly node kept. ZEITERF
        // serves nodes 173 and 174, so rows of the first would otherwise still be there when the
        // second inserts its own.
        h.exec("DELETE FROM ~JYVPARAM WHERE PARAMNAME='" + name.toUpper() + "'");
    }
    // Two rows per node, except where a node writes its own journal.
    QCOMPARE(h.journal.size(), 2 * switchCases().size() + 1);
}

void TestDispatchNodes134to199::switchTexts_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("chosen"); // -1: cancelled
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("items");
    // Expected journal texts in the order written; an empty list means that the run must not
    // journal at all.
    QTest::addColumn<QStringList>("journal");
    // Kept in a variable because node 176 uses the item text twice: as a line of the dialog and,
    // after "AUFTRAG : ", as the journal entry. Choosing index 1 must journal "AUFTRAG : "
    // followed by the second string.
    const QStringList i176{"Ja, auch vergangene (aktive) Aufträge prüfen (empfohlen, Standard)",
                           "Nein, Vergangenheit nicht berücksichtigen (bessere Performance)"};
    // Shared by both rows of node 198, which show the same items but differ in the journal.
    const QStringList i198{"Auch bei Angeboten den automatischen Dispo-Check",
                           "Bei Angeboten keinen automatischen Dispo-Check"};
    QTest::newRow("139 quotes in an item")
        << 139 << 0 << "Auswahl"
        << "Nach dem Kopieren einer Rechnung zur Gutschrift..."
        << QStringList{"Möglichkeit anbieten, die Rechnung als \"Bezahlt\" zu markieren.",
                       "Nein, diese Auswahl nicht anbieten"}
        << QStringList{kChanged};
    QTest::newRow("149 double blank kept")
        << 149 << 1 << "Auswahl"
        << "Bei eingeschalteter automatischer Vergabe manuelle  Eingabe neuer Inventarnummer ermöglichen"
        << QStringList{"Nein, nicht zulassen", "Ja, neue Inventarnummer kann man auch selbst eingeben"}
        << QStringList{kChanged};
    QTest::newRow("176 own caption, the item as journal")
        << 176 << 1 << "Dispo-Prüfung mit Vergangenheit"
        << "Bei Dispo-Prüfung auch Vergangenheit prüfen?" << i176 << QStringList{"AUFTRAG : " + i176.at(1)};
    QTest::newRow("176 item 0") << 176 << 0 << "Dispo-Prüfung mit Vergangenheit"
                                << "Bei Dispo-Prüfung auch Vergangenheit prüfen?" << i176
                                << QStringList{"AUFTRAG : " + i176.at(0)};
    // A cancelled run has to leave no trace; with chosen below 0 switchTexts also checks that the
    // parameter table is still empty.
    QTest::newRow("176 cancelled") << 176 << -1 << "Dispo-Prüfung mit Vergangenheit"
                                   << "Bei Dispo-Prüfung auch Vergangenheit prüfen?" << i176 << QStringList();
    // switchTexts runs each node with the text "Knoten", so that word as prompt shows that the
    // node passes its own tree text on. Node 198 does the same but adds a colon.
    QTest::newRow("195 prompt is the node text")
        << 195 << 1 << "Auswahl"
        << "Knoten"
        << QStringList{"Ja, Ausgabe nach Nachfrage zulassen (Standard)", "Nein, Ausgabe nicht zulassen"}
        << QStringList{kChanged};
    QTest::newRow("198 item 1: its text, then the change")
        << 198 << 1 << "Auswahl"
        << "Knoten:" << i198 << QStringList{i198.at(1), kChanged};
    QTest::newRow("198 item 0: the change only") << 198 << 0 << "Auswahl"
                                                 << "Knoten:" << i198 << QStringList{kChanged};
}

void TestDispatchNodes134to199::switchTexts()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(int, chosen);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    QFETCH(QStringList, items);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    ChoiceSeen shown;
    // An index of -1 makes the script cancel the dialog after recording it. The harness starts
    // without parameter rows, so these runs show the dialog as it looks when nothing is set.
    h.script(recordChoice(shown, chosen));
    h.run(node, QStringLiteral("Knoten"));
    QCOMPARE(shown.caption, caption);
    QCOMPARE(shown.prompt, prompt);
    QCOMPARE(shown.items, items);
    QCOMPARE(h.journalTexts(), journal);
    // The condition 1=1 matches every parameter row, so a row written under an unexpected name
    // would be found as well.
    if (chosen < 0)
        QCOMPARE(h.paramCount("1=1"), 0);
}

// A switch whose write is refused after its delete: the rows as before, the error
// shown, no journal row.
void TestDispatchNodes134to199::switchWriteRefused()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The variants are inserted as 2, then 1, while the expected list further down reads "1:6",
    // "2:5". Each entry is the variant, a colon and PARAMINT1, listed by variant and not by order
    // of insertion.
    h.exec(insertParam("FaktWarnLiefDat", "2", "5"));
    h.exec(insertParam("FaktWarnLiefDat", "1", "6"));
    // Only inserts for this name are refused, so the node's delete goes through and the failure
    // comes after it. That is the moment at which rows could get lost. The refusal must be set up
    // after the test's own inserts, which it would otherwise stop as well.
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName("FaktWarnLiefDat"));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.script(choose(1));
    h.run(134, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    // Node 134 deletes all rows of its name before writing, so both must be back: the one it
    // wanted to replace and the neighbour 2 with its 5.
    QCOMPARE(h.rows("FaktWarnLiefDat"), (QStringList{"1:6", "2:5"}));
    QVERIFY(h.journal.isEmpty());
}

void TestDispatchNodes134to199::periodInputAsksBeforeOff_data()
{
    // Whether the row of variant 1 exists before the run; it decides which item is ticked.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("answer"); // 0: no question
    QTest::addColumn<bool>("storedAfter");
    QTest::addColumn<bool>("journaled");
    QTest::newRow("on, Nein, answered No") << true << 1 << int(mrNo) << true << false;
    QTest::newRow("on, Nein, answered Yes") << true << 1 << int(mrYes) << false << true;
    // Switching off what is already off asks nothing, as no setting would be lost, but the choice
    // still runs through and is journaled.
    QTest::newRow("off, Nein: no question") << false << 1 << 0 << false << true;
    QTest::newRow("off, Ja") << false << 0 << 0 << true << true;
    QTest::newRow("on, Ja") << true << 0 << 0 << true << true;
}

void TestDispatchNodes134to199::periodInputAsksBeforeOff()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(bool, stored);
    QFETCH(int, chosen);
    QFETCH(int, answer);
    QFETCH(bool, storedAfter);
    QFETCH(bool, journaled);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (stored)
        h.exec(insertParam("UseZeitInFZeit", "1"));
    // Present in every case, with or without variant 1. It counts as "off" for the dialog and
    // shows afterwards whether the rows of the name were deleted.
    h.exec(insertParam("UseZeitInFZeit", "X"));
    // The question is expected only where the data row names an answer. In the other rows nothing
    // is prepared, and beepCount() must stay 0.
    if (answer)
        ui->expectMessage(
            answer,
            "Wenn Sie diesen Parameter auf \"Nein\" setzen, werden die Eingabefelder\r\nfür die "
            "Zeitraumangabe in der Faktura ausgeblendet!\r\nBei neu erzeugten Rechnungen werden "
            "diese Daten nicht mehr übernommen.\r\n\r\nAußerdem wird bei Änderungen an älteren "
            "Arbeitszeitpositionen\r\nmit Zeitraumangaben diese Zeitraumangabe unwiederbringlich "
            "gelöscht.Wollen Sie diesen Parameter jetzt wirklich auf \"NEIN\" setzen? \r\n\r\n",
            MsgDlgType::Confirmation);
    ChoiceSeen shown;
    h.script(recordChoice(shown, chosen));
    h.run(148, QStringLiteral("Zeitraum"));
    QVERIFY(ui->verifyAllConsumed());
    // Item 0 is "Ja" and item 1 "Nein", so a stored row ticks 0 and a missing one ticks 1.
    QCOMPARE(shown.ticked, stored ? 0 : 1);
    QCOMPARE(ui->beepCount(), answer ? 1 : 0);
    // The guard is needed: without a question the message list is empty, and first() must not be
    // called on an empty list.
    if (answer)
        QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYesNo));
    // For "on, Nein, answered No" the row stays although "Nein" was chosen, since the answer to
    // the question outweighs the item. With the answer Yes the same choice removes it.
    QCOMPARE(CheckParam(h.q(), "UseZeitInFZeit", "1"), storedAfter);
    // Switching deletes every row of the name; the answer No keeps them all.
    QCOMPARE(CheckParam(h.q(), "UseZeitInFZeit", "X"), answer == mrNo);
    QCOMPARE(h.journalTexts(), journaled ? QStringList{kChanged} : QStringList());
}

void TestDispatchNodes134to199::transportsNeedMultiWarehouse_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<bool>("multiWarehouse");
    QTest::addColumn<int>("chosen"); // -1: cancelled
    QTest::addColumn<bool>("storedAfter");
    QTest::addColumn<QStringList>("journal");
    QTest::newRow("163 off: the information only") << 163 << false << -1 << false << QStringList();
    QTest::newRow("177 off: the information only") << 177 << false << -1 << false << QStringList();
    QTest::newRow("163 on, chosen") << 163 << true << 0 << true << QStringList{kChanged};
    // The two nodes differ when cancelled: 163 still journals the change although no row is
    // written, while 177 journals nothing. The expected lists keep them apart.
    QTest::newRow("163 on, cancelled: journaled") << 163 << true << -1 << false << QStringList{kChanged};
    QTest::newRow("177 on, chosen") << 177 << true << 0 << true << QStringList{kChanged};
    QTest::newRow("177 on, cancelled") << 177 << true << -1 << false << QStringList();
}

void TestDispatchNodes134to199::transportsNeedMultiWarehouse()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(bool, multiWarehouse);
    QFETCH(int, chosen);
    QFETCH(bool, storedAfter);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The two nodes behave alike apart from the parameter name and the journal on cancel, so one
    // test body serves both.
    const QString name = node == 163 ? "TransportAn" : "TransportOK";
    // Must be set before run(), because the node looks at this state to decide between the
    // information and the choice.
    h.state.bMultiLager = multiWarehouse;
    ChoiceSeen shown;
    if (multiWarehouse)
        h.script(recordChoice(shown, chosen)); // without: any dialog fails the test
    else
        ui->expectMessage(mrOk, kMultiWarehouseOnly, MsgDlgType::Information);
    h.run(node, QStringLiteral("Transport"));
    QVERIFY(ui->verifyAllConsumed());
    if (!multiWarehouse)
        QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbOK));
    else
        QCOMPARE(shown.ticked, 1);
    // Item 0 is the one that writes the row: with an empty table item 1 is ticked, and choosing 0
    // makes the variant 1 appear.
    QCOMPARE(CheckParam(h.q(), name, "1"), storedAfter);
    // Counts all rows of the table, so the one row found above must also be the only one.
    QCOMPARE(h.paramCount("1=1"), storedAfter ? 1 : 0);
    QCOMPARE(h.journalTexts(), journal);
}

// Node 144 stores the index + 1 without deleting first and ticks the stored value - 1.
void TestDispatchNodes134to199::costPriceBasis()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // A row of another variant with a value of its own. It is still "2:9" after the write, which
    // shows that nothing was deleted, and it does not influence the ticked item.
    h.exec(insertParam("SelbstKosBasis", "2", "9"));
    ChoiceSeen shown;
    // Choosing index 3, the last of four items, must store 4; the next run must then tick 4 - 1 =
    // 3 again.
    h.script(recordChoice(shown, 3));
    h.run(144, QStringLiteral("Selbstkosten"));
    QCOMPARE(shown.ticked, 0); // no row
    QCOMPARE(shown.items.size(), 4);
    QCOMPARE(shown.items.at(0),
             QStringLiteral("aus dem Feld \"Berechnungstage\" der Auftragsposition (Standard)"));
    QCOMPARE(h.rows("SelbstKosBasis"), (QStringList{"1:4", "2:9"}));
    // Cancelling makes this a run that only reads: it shows the ticked item and leaves both row
    // and journal alone.
    h.script(recordChoice(shown, -1));
    h.run(144, QStringLiteral("Selbstkosten"));
    QCOMPARE(shown.ticked, 3);
    // With a stored 0 the formula gives 0 - 1 = -1, which is no valid index. The dialog is
    // expected to fall back to item 0.
    h.exec("UPDATE ~JYVPARAM SET PARAMINT1=0 WHERE PARAMNAME='SELBSTKOSBASIS' AND PARAMVARIANTE='1'");
    h.script(recordChoice(shown, -1));
    h.run(144, QStringLiteral("Selbstkosten"));
    QCOMPARE(shown.ticked, 0); // a stored 0 lies outside the items
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// Node 147: the caption shows who set the value last; the row of the chosen item
// records it ("Gesetzt" for item 1, "gesetzt" for item 0).
void TestDispatchNodes134to199::insuranceRecordsWhoAndWhen()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    // The clock is fixed because the date becomes part of the stored text. Day 5 and month 3 also
    // show that both are padded with a zero: "05.03.2026".
    ui->setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 15)));
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The short name of the user who is logged in; it is written into the row and later shown in
    // the caption.
    h.state.strKurzname = QStringLiteral("ADMIN");
    // Variant X belongs to neither item. With just this row the dialog must act as if nothing were
    // set: plain caption, item 0 ticked. The first write then removes it.
    h.exec(insertParam("VersicherMwst", "X"));
    ChoiceSeen shown;
    h.script(recordChoice(shown, 1));
    h.run(147, QStringLiteral("Versicherung"));
    QCOMPARE(shown.caption, QStringLiteral("Auswahl... wird protokoliert (Name und Datum):"));
    QCOMPARE(shown.prompt,
             QStringLiteral("Wie soll die Versicherung im Auftrag-/Faktura-Fuss berechnet werden?"));
    QCOMPARE(shown.items,
             (QStringList{"Versicherung wird immer zu dem NETTO-Betrag addiert",
                          "Versicherung fließt (laut Gesetz) nur in den Gesamtbetrag (BRUTTO) ein."}));
    QCOMPARE(shown.ticked, 0);
    // Each item has its own variant, 1 or 0, and only one of them may be stored at a time. Item 0
    // writes a row as well, since a missing row could not tell who chose it.
    QCOMPARE(variantsOf(h, "VersicherMwst"), QStringList{"1"});
    // Used twice: as the stored text now and, after "Letzte Änderung ", as part of the caption of
    // the next run.
    const QString setBy = QStringLiteral("Gesetzt durch: ADMIN am 05.03.2026");
    QCOMPARE(h.value("PARAMTEXT1", "VersicherMwst", "1").toString(), setBy);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});

    // Another user and another day, so that the caption can only come from the stored row and not
    // from the current state.
    ui->setNow(QDateTime(QDate(2026, 11, 20), QTime(8, 0)));
    h.state.strKurzname = QStringLiteral("BERT");
    h.script(recordChoice(shown, 0));
    h.run(147, QStringLiteral("Versicherung"));
    QCOMPARE(shown.caption, "Letzte Änderung " + setBy);
    QCOMPARE(shown.ticked, 1);
    QCOMPARE(variantsOf(h, "VersicherMwst"), QStringList{"0"});
    QCOMPARE(h.value("PARAMTEXT1", "VersicherMwst", "0").toString(),
             QStringLiteral("gesetzt durch: BERT am 20.11.2026"));

    // A refused write keeps the record as it was.
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName("VersicherMwst"));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.script(recordChoice(shown, 1));
    h.run(147, QStringLiteral("Versicherung"));
    QVERIFY(ui->verifyAllConsumed());
    // The caption is built before the refused write, so it still names the last successful change
    // by BERT.
    QCOMPARE(shown.caption, QStringLiteral("Letzte Änderung gesetzt durch: BERT am 20.11.2026"));
    QCOMPARE(variantsOf(h, "VersicherMwst"), QStringList{"0"});
    // Three runs but two entries: the refused one is not journaled.
    QCOMPARE(h.journalTexts(), (QStringList{kChanged, kChanged}));
}

void TestDispatchNodes134to199::variantPerItem_data()
{
    // Nodes 164 and 193 offer three items. Item 1 or 2 is stored as a row whose variant is that
    // number; item 0 is stored as no row at all.
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("field"); // i_Zubehoer_Zusammenfassung before
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("fieldAfter");
    // If both variants are stored, the higher one is ticked. Choosing item 1 then leaves only
    // variant 1, so the leftover 2 is cleared as well.
    QTest::newRow("164 rows 1 and 2: item 2 ticked, 1 chosen")
        << 164 << QStringList{"1", "2"} << 0 << 2 << 1 << false << QStringList{"1"} << 0;
    QTest::newRow("164 no row, item 0 chosen")
        << 164 << QStringList() << 0 << 0 << 0 << false << QStringList() << 0;
    // The delete of variant 1 must be undone when the insert of variant 2 is refused, so the list
    // after the run equals the one before.
    QTest::newRow("164 refused") << 164 << QStringList{"1"} << 0 << 1 << 2 << true << QStringList{"1"} << 0;
    // Node 193 ticks what the field i_Zubehoer_Zusammenfassung holds and sets the field to the
    // chosen item once the row is written.
    QTest::newRow("193 item 2 from the field")
        << 193 << QStringList{"1"} << 1 << 1 << 2 << false << QStringList{"2"} << 2;
    // This row tells the two sources apart: variants 1 and 2 are stored, but the field holds 5,
    // which is no item, so item 0 is ticked. Reading the rows would have given 1 or 2.
    QTest::newRow("193 field outside the items, item 0")
        << 193 << QStringList{"1", "2"} << 5 << 0 << 0 << false << QStringList() << 0;
    // Field and table have to stay in step: as the row is not written, the field must keep its 1
    // too.
    QTest::newRow("193 refused") << 193 << QStringList{"1"} << 1 << 1 << 2 << true << QStringList{"1"} << 1;
}

void TestDispatchNodes134to199::variantPerItem()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QStringList, before);
    QFETCH(int, field);
    QFETCH(int, ticked);
    QFETCH(int, chosen);
    QFETCH(bool, refused);
    QFETCH(QStringList, after);
    QFETCH(int, fieldAfter);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    const QString name = node == 164 ? "ADRUSTIDCHECK" : "ZUB_ZUSAMMEN";
    for (const QString& variant : before)
        h.exec(insertParam(name, variant));
    // Set for both nodes. For 164 it is 0 before and after, which also shows that this node leaves
    // the field alone.
    h.state.i_Zubehoer_Zusammenfassung = field;
    if (refused) {
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName(name));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    ChoiceSeen shown;
    h.script(recordChoice(shown, chosen));
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(shown.ticked, ticked);
    QCOMPARE(shown.items.size(), 3);
    QCOMPARE(variantsOf(h, name), after);
    QCOMPARE(h.state.i_Zubehoer_Zusammenfassung, fieldAfter);
    QCOMPARE(h.journalTexts(), refused ? QStringList() : QStringList{kChanged});
}

// ---- inputs -------------------------------------------------------------------

// Text and number inputs: heading, labels, hint, prefill and what is stored.
void TestDispatchNodes134to199::inputs_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("stored"); // "NAME/VARIANT/COLUMN=value"
    // Nodes 141 and 142 are the same input for two menu entries; they differ in the variant, 1 or
    // 2, under the name MEN_EXTRA.
    const QStringList menuLabels{"Programm (incl. Pfad) oder Webseite:", "Text, Beschreibung:"};
    QTest::newRow("141 no row") << 141 << QStringList() << "Knoten eingeben" << menuLabels << QString()
                                << QStringList{"", ""} << QStringList{"C:\\Tools\\calc.exe", "Rechner"}
                                << QStringList{"MEN_EXTRA/1/PARAMTEXT1=C:\\Tools\\calc.exe",
                                               "MEN_EXTRA/1/PARAMTEXT2=Rechner"};
    QTest::newRow("142 stored")
        << 142
        << QStringList{"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) VALUES "
                       "('MEN_EXTRA','2','https://example.org','Web')"}
        << "Knoten eingeben" << menuLabels << QString() << QStringList{"https://example.org", "Web"}
        << QStringList{"https://example.org/neu", "Web's"}
        << QStringList{"MEN_EXTRA/2/PARAMTEXT1=https://example.org/neu",
                       "MEN_EXTRA/2/PARAMTEXT2=Web´s"}; // the formatter's apostrophe
    // An empty input is accepted and overwrites the stored text; the part after "=" is therefore
    // empty.
    QTest::newRow("152 empty clears")
        << 152 << QStringList{insertText("AUFTRFIL", "FELD", "FILIALE")}
        << "Feldname (MAUFKO.xxx) eingeben (oder entfernen)" << QStringList{"Feld:"} << QString()
        << QStringList{"FILIALE"} << QStringList{""} << QStringList{"AUFTRFIL/FELD/PARAMTEXT1="};
    // Without a row the input offers 999999. Only the typed 500000 is stored.
    QTest::newRow("155 no row: 999999")
        << 155 << QStringList() << "Knoten eingeben" << QStringList{"Max. Nummer:"} << QString()
        << QStringList{"999999"} << QStringList{"500000"} << QStringList{"KUNDENNR/MAX/PARAMFLOAT1=500000"};
    // The number is shown with a decimal comma and without rounding: 12345.5 in the table appears
    // as "12345,5". A whole number such as 999999 gets no decimals.
    QTest::newRow("155 stored fraction as it is")
        << 155
        << QStringList{"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMFLOAT1) VALUES "
                       "('KUNDENNR','MAX',12345.5)"}
        << "Knoten eingeben" << QStringList{"Max. Nummer:"} << QString() << QStringList{"12345,5"}
        << QStringList{"70000"} << QStringList{"KUNDENNR/MAX/PARAMFLOAT1=70000"};
    const QString mailHint = "An diese Adresse gehen automatische EMails bei Erreichen von Mindestbeständen.";
    QTest::newRow("172") << 172 << QStringList() << "Knoten eingeben" << QStringList{"EMail-Adresse:"}
                         << mailHint << QStringList{""} << QStringList{"lager@example.org"}
                         << QStringList{"AUTOMAILMINDBST/EMAIL/PARAMTEXT1=lager@example.org"};
    // Here the prefill is an amount with two decimals, but the typed value is not cut to two:
    // "2500,125" arrives in the table as 2500.125.
    QTest::newRow("182 no row: 10000,00")
        << 182 << QStringList() << "Knoten, Betrag eingeben (0=Ausschalten)"
        << QStringList{"Ab diesem Betrag warnen:"} << QString() << QStringList{"10000,00"}
        << QStringList{"2500,125"} << QStringList{"EKPREIS/WARNBETRAG/PARAMFLOAT1=2500.125"};
    // Zero is stored as a value and does not delete the row. Without a row the next input would
    // again offer 10000,00, so "off" could not be told from "not set".
    QTest::newRow("182 zero switches off")
        << 182 << QStringList() << "Knoten, Betrag eingeben (0=Ausschalten)"
        << QStringList{"Ab diesem Betrag warnen:"} << QString() << QStringList{"10000,00"} << QStringList{"0"}
        << QStringList{"EKPREIS/WARNBETRAG/PARAMFLOAT1=0"};
    QTest::newRow("187")
        << 187 << QStringList() << "Knoten eingeben" << QStringList{"EMail-Adresse:"}
        << "An diese Adresse gehen automatische E-Mails bei Änderung des Auftrag-Status auf AUFTR "
           "für einen bestimmten Kundenkreis."
        << QStringList{""} << QStringList{"vertrieb@example.org"}
        << QStringList{"AUTOMAILANGAUF1/1/PARAMTEXT1=vertrieb@example.org"};
    // The two inputs belong to two parameter names, AUTOMAILANGAUF2 and AUTOMAILANGAUF3. Only the
    // second is stored beforehand, so the prefill must be empty for one and "VIP" for the other.
    QTest::newRow("188 two rows") << 188 << QStringList{insertText("AutoMailAngAuf3", "1", "VIP")}
                                  << "Knoten eingeben"
                                  << QStringList{"Adresskennzeichen-Feld (1-20):", "Nur bei Kennzeichen:"}
                                  << "Für Kunden mit diesem Adress-Kennzeichen werden automatische E-Mails "
                                     "bei Änderung des Auftrag-Status "
                                     "auf AUFTR gesendet."
                                  << QStringList{"", "VIP"} << QStringList{"7", "A"}
                                  << QStringList{"AUTOMAILANGAUF2/1/PARAMTEXT1=7",
                                                 "AUTOMAILANGAUF3/1/PARAMTEXT1=A"};
    // Zero is the lowest value accepted here; negativeRefused checks that the same node turns down
    // -5.
    QTest::newRow("194 zero") << 194 << QStringList{insertParam("GARANTIE", "MON", "12")}
                              << "Knoten, Anzahl Monate für Garantie eingeben (0=Ausschalten)"
                              << QStringList{"Garantie in Monaten:"} << QString() << QStringList{"12"}
                              << QStringList{"0"} << QStringList{"GARANTIE/MON/PARAMINT1=0"};
}

void TestDispatchNodes134to199::inputs()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QStringList, setup);
    QFETCH(QString, heading);
    QFETCH(QStringList, labels);
    QFETCH(QString, hint);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The prepared rows must be in the table before run(), since the input reads its prefill when
    // it opens.
    for (const QString& sql : setup)
        h.exec(sql);
    QStringList seenLabels, seenValues;
    QString seenHeading, seenHint, seenCaption;
    // Runs inside h.run() while the dialog is open. The captures by reference are fine because
    // run() returns before these variables go out of scope. Everything shown is noted first, as
    // typing would overwrite the prefill.
    h.script([&](QDialog& dlg) {
        // static_cast does not check the type, so a node may be listed in inputs_data only if it
        // really opens a TDlgInputPara.
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seenCaption = input.windowTitle();
        seenHeading = input.labText->text();
        seenHint = input.labHinweis->text();
        // Labels and inputs of the dialog are numbered from 1, the list of expected labels from 0.
        for (int i = 1; i <= labels.size(); ++i) {
            seenLabels << input.label(i)->text();
            seenValues << input.input(i)->text();
        }
        seenLabels << input.label(labels.size() + 1)->text(); // the next label stays empty
        // typeInputs(typed) yields a function that fills in the texts; calling it with the dialog
        // also gives the result with which the dialog closes.
        return typeInputs(typed)(dlg);
    });
    h.run(node, QStringLiteral("Knoten"));
    QCOMPARE(seenCaption, QStringLiteral("Knoten"));
    QCOMPARE(seenHeading, heading);
    QCOMPARE(seenLabels, QStringList(labels) << QString());
    QCOMPARE(seenHint, hint);
    QCOMPARE(seenValues, shown);
    for (const QString& expected : stored) {
        // Takes the part before the first "=" and splits it:
        // "EKPREIS/WARNBETRAG/PARAMFLOAT1=2500.125" gives name, variant and column. A slash in the
        // value, as in a web address, is not touched because the value has been cut off before.
        const QStringList key = expected.section('=', 0, 0).split('/');
        const QVariant value = h.value(key.at(2), key.at(0), key.at(1));
        // Floats are formatted here so that the result does not depend on how a database driver
        // turns them into text. With 15 digits 2500.125 stays whole; the default of 6 would
        // shorten it.
        const QString text = key.at(2).startsWith("PARAMFLOAT") ? QString::number(value.toDouble(), 'g', 15)
                                                                : value.toString();
        // The key is put back in front of the value, so a failed comparison names the row and
        // column concerned.
        QCOMPARE(key.join('/') + '=' + text, expected);
    }
    // One entry per run, also for the nodes that store two texts or two rows.
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

void TestDispatchNodes134to199::dispoInterval_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored"); // PARAMINT1 after (45 before)
    QTest::addColumn<bool>("refused");
    // The rows cover both edges of the range: 0 and 120 are stored, -1 and 121 are refused. Text
    // that is no number, or none at all, is refused with the same message, and the 45 from before
    // stays.
    QTest::newRow("60") << "60" << 60 << false;
    QTest::newRow("0") << "0" << 0 << false;
    QTest::newRow("120") << "120" << 120 << false;
    QTest::newRow("121") << "121" << 45 << true;
    QTest::newRow("-1") << "-1" << 45 << true;
    QTest::newRow("letters") << "sechzig" << 45 << true;
    QTest::newRow("empty") << "" << 45 << true;
}

void TestDispatchNodes134to199::dispoInterval()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(bool, refused);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertParam("DISPO_SEK", "DISPO_POS", "45"));
    // The message repeats the typed text: for "121" it starts with "EINGABE FEHLER 121:". Its
    // single button is Yes, hence the answer mrYes, although nothing is being asked.
    if (refused)
        ui->expectMessage(mrYes,
                          "EINGABE FEHLER " + typed +
                              ":\r\nEs sind nur Werte zwischen 0 und 120 Sekunden zugelassen...\r\n\r\n",
                          MsgDlgType::Error);
    QStringList seen;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seen << input.labText->text() << input.label(1)->text() << input.input(1)->text();
        return typeInputs({typed})(dlg);
    });
    h.run(157, QStringLiteral("Dispo"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen,
             (QStringList{"Sekunden-Takt zwischen 0 und 120 eingeben (Standard = 0 / Empfohlen 60 Sekunden)",
                          "Prüfe Verfügbarkeit nach X-Sekunden:", "45"}));
    if (refused)
        QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYes));
    QCOMPARE(h.value("PARAMINT1", "DISPO_SEK", "DISPO_POS").toInt(), stored);
    // This node journals the new value in its own words, for example "AUFTRAG : geändert auf -> 60
    // Sekunden", instead of kChanged.
    QCOMPARE(h.journalTexts(),
             refused ? QStringList() : QStringList{"AUFTRAG : geändert auf -> " + typed + " Sekunden"});
}

// Nodes 178, 185 and 194 refuse a negative value before writing anything.
void TestDispatchNodes134to199::negativeRefused_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    // Names and variants as insertParam takes them; the test upper-cases the variant again when it
    // builds the expected rows.
    QTest::newRow("178") << 178 << "EINGRECH"
                         << "BUCHNR";
    QTest::newRow("185") << 185 << "EKUeberw"
                         << "1";
    QTest::newRow("194") << 194 << "GARANTIE"
                         << "MON";
}

void TestDispatchNodes134to199::negativeRefused()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertParam(name, variant, "5"));
    // Node 185 replaces every row of its name, so a check made only after the delete would cost
    // this neighbour. Its presence at the end shows that the value is tested first.
    h.exec(insertParam(name, "ZZ", "6"));
    ui->expectMessage(mrOk, "Negative Eingaben werden hier nicht akzeptiert.", MsgDlgType::Error);
    h.script(typeInputs({"-5"}));
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbOK));
    QCOMPARE(h.rows(name), (QStringList{variant.toUpper() + ":5", "ZZ:6"}));
    QVERIFY(h.journal.isEmpty());

    // A letter gets the conversion message, nothing more.
    ui->expectMessage(mrOk, "\"x\" ist keine gültige Zahl für \"", MsgDlgType::Error);
    // Second run on the same connection: the rows must still be those from the start, after the
    // negative value as well as after the letter.
    h.script(typeInputs({"x"}));
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.rows(name), (QStringList{variant.toUpper() + ":5", "ZZ:6"}));
    QVERIFY(h.journal.isEmpty());
}

// Node 185 replaces every row of the name; a refused write keeps them all.
void TestDispatchNodes134to199::purchasePriceDeviationReplacesEveryRow()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Variant 1 holds the value that the input shows, here 5. The row of variant 2 is there to be
    // removed by the write.
    h.exec(insertParam("EKUeberw", "1", "5"));
    h.exec(insertParam("EKUeberw", "2", "6"));
    QStringList seen;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seen << input.labText->text() << input.label(1)->text() << input.input(1)->text();
        return typeInputs({"12"})(dlg);
    });
    h.run(185, QStringLiteral("EK-Überwachung"));
    QCOMPARE(seen, (QStringList{"EK-Überwachung definieren", "EK-Preis Abweichung (in Prozent):", "5"}));
    QCOMPARE(h.rows("EKUeberw"), QStringList{"1:12"});
    QCOMPARE(h.journalTexts(), QStringList{kChanged});

    // The first run deleted variant 2, so it is stored again to give the refused run something to
    // lose. This has to happen before refuseWrites, which would block this insert too.
    h.exec(insertParam("EKUeberw", "2", "6"));
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName("EKUeberw"));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.script(typeInputs({"20"}));
    h.run(185, QStringLiteral("EK-Überwachung"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.rows("EKUeberw"), (QStringList{"1:12", "2:6"}));
    // Still the one entry of the successful run; the refused one added none.
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// Node 178 shows the highest booking number + 1 without a row, else the row.
void TestDispatchNodes134to199::nextBookingNumberPrefill()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The higher number is inserted first, so 121 can only come from the maximum 120 and not from
    // the row added last.
    h.exec("INSERT INTO ~EINGANGSRECH (BUCHNR) VALUES (120)");
    h.exec("INSERT INTO ~EINGANGSRECH (BUCHNR) VALUES (98)");
    QStringList seen;
    // Makes a dialog script that notes label and prefill, then types the text, or cancels if the
    // text is empty. The inner function copies typed, because the reference would no longer be
    // valid when the dialog opens after record() has returned.
    const auto record = [&](const QString& typed) {
        return [&seen, typed](QDialog& dlg) {
            auto& input = static_cast<TDlgInputPara&>(dlg);
            seen << input.label(1)->text() + '=' + input.input(1)->text();
            return typed.isEmpty() ? kResultCancelled : typeInputs({typed})(dlg);
        };
    };
    h.script(record({}));
    h.run(178, QStringLiteral("Buchungsnummer"));
    QCOMPARE(seen, QStringList{"Nächste Buchungs-Nummer:=121"});
    // Looking at the suggestion must not store it: after cancelling, 121 appears nowhere in the
    // parameter table.
    QCOMPARE(h.paramCount("1=1"), 0);
    QVERIFY(h.journal.isEmpty());

    h.script(record("5000"));
    h.run(178, QStringLiteral("Buchungsnummer"));
    QCOMPARE(h.value("PARAMINT1", "EINGRECH", "BUCHNR").toInt(), 5000);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
    // Cancelled again, so that this run only reads. The row with 5000 now takes precedence over
    // the highest number + 1.
    h.script(record({}));
    h.run(178, QStringLiteral("Buchungsnummer"));
    QCOMPARE(seen.last(), QStringLiteral("Nächste Buchungs-Nummer:=5000"));
    // The entry reads without taking the start number.
    QCOMPARE(h.value("PARAMINT1", "EINGRECH", "BUCHNR").toInt(), 5000);
}

// The one-time start number goes to one caller only, also when another
// connection takes it between the read and the reset.
void TestDispatchNodes134to199::startNumberTakenOnce()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    // Works on the data module directly, without harness or dialog, since the functions that hand
    // out the number are tested here and not a node.
    testsupport::ConnectedDataModule db = testsupport::connectDataModule(backend);
    QVERIFY(db.dm);
    AdoQuery* q = db.dm->qry1;
    // A second connection to the same database under its own name plays the other user. What it
    // writes must be seen by the queries of the first.
    QSqlDatabase other = testsupport::openTestDatabase(db.database, QStringLiteral("other-user"));
    QVERIFY(other.isOpen());
    // Runs one statement as the other user. A failed QVERIFY2 leaves only this function, not the
    // test, but the test is still marked as failed.
    const auto otherRuns = [&](const QString& sql) {
        QSqlQuery query(other);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
    };
    otherRuns("INSERT INTO EINGANGSRECH (BUCHNR) VALUES (120)");
    otherRuns("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('EINGRECH','BUCHNR',5000)");

    // Taken once, then the highest stored number.
    QCOMPARE(xGetEingRechMaxBuchNr(q, false), 120);
    // The function reports the highest number used so far, and the next one is that + 1. A start
    // number of 5000 is therefore returned as 4999, just as 120 leads to 121.
    QCOMPARE(xGetEingRechMaxBuchNr(q, true), 4999);
    // Taking sets the row to 0, which means that no start number is waiting. The next call thus
    // falls back to the stored maximum 120.
    QCOMPARE(readIncomingInvoiceStartNumber(q), 0);
    QCOMPARE(xGetEingRechMaxBuchNr(q, true), 120);

    // Another user takes it between our read and our reset: our reset changes nothing.
    otherRuns("UPDATE JYVPARAM SET PARAMINT1=6000 WHERE PARAMNAME='EINGRECH'");
    const int read = readIncomingInvoiceStartNumber(q);
    QCOMPARE(read, 6000);
    otherRuns("UPDATE JYVPARAM SET PARAMINT1=0 WHERE PARAMNAME='EINGRECH' AND PARAMINT1=6000");
    // The reset applies only if the row still holds the number read before. It holds 0 instead of
    // 6000 now, so no row is changed and the result is false.
    QVERIFY(!resetIncomingInvoiceStartNumber(q, read));
    QCOMPARE(readIncomingInvoiceStartNumber(q), 0);

    // The call reads again: the number another user took is not handed out twice...
    otherRuns("UPDATE JYVPARAM SET PARAMINT1=7000 WHERE PARAMNAME='EINGRECH'");
    int reads = 0;
    // The function given here is called between read and reset. Sequence: 7000 is read, the other
    // user sets 0, the reset of 7000 fails, the second read finds 0 and this is returned.
    QCOMPARE(takeIncomingInvoiceStartNumber(q,
                                            [&] {
                                                if (++reads == 1)
                                                    otherRuns("UPDATE JYVPARAM SET PARAMINT1=0 WHERE "
                                                              "PARAMNAME='EINGRECH'");
                                            }),
             0);
    // The second read found 0, so there was nothing to take and the function was not called again.
    QCOMPARE(reads, 1);
    // ...and a new start number stored meanwhile is the one taken.
    otherRuns("UPDATE JYVPARAM SET PARAMINT1=7000 WHERE PARAMNAME='EINGRECH'");
    reads = 0;
    // Sequence: 7000 is read, the other user stores 8000, the reset of 7000 fails, 8000 is read,
    // this time nobody interferes, and the reset succeeds. That makes two calls.
    QCOMPARE(takeIncomingInvoiceStartNumber(q,
                                            [&] {
                                                if (++reads == 1)
                                                    otherRuns("UPDATE JYVPARAM SET PARAMINT1=8000 WHERE "
                                                              "PARAMNAME='EINGRECH'");
                                            }),
             8000);
    QCOMPARE(reads, 2);
    QCOMPARE(readIncomingInvoiceStartNumber(q), 0);
    other.close();
}

// ---- yes/no, message, editor ------------------------------------------------------

void TestDispatchNodes134to199::yesNoAndMessage()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The address row that node 172 writes shares its name with the switch of node 171. It must
    // outlive both switching on and switching off.
    h.exec(insertParam("AutoMailMindBst", "EMAIL"));
    ui->expectMessage(mrYes,
                      "Wollen Sie, dass beim Ändern eines Auftrags-Status\r\n\r\nAngebot-->Auftrag oder "
                      "Auftrag-->Storno\r\n\r\neine E-Mail an die Personaldisposition der "
                      "zugehörigen\r\nBestellungen geht?",
                      MsgDlgType::Confirmation);
    h.run(170, QStringLiteral("Mail"));
    ui->expectMessage(mrYes,
                      "Wollen Sie, dass beim Erreichen/Unterschreiten\r\nvon Mindestbeständen eine E-Mail an "
                      "die\r\nangegebene E-Mail-Adresse geht?",
                      MsgDlgType::Confirmation);
    h.run(171, QStringLiteral("Mail"));
    QVERIFY(CheckParam(h.q(), "AutoMailAufBest", "1"));
    QCOMPARE(variantsOf(h, "AutoMailMindBst"), (QStringList{"1", "EMAIL"}));
    // No switches off and deletes variant 1 only, so EMAIL stays. The text is given only as far as
    // needed to tell the two questions apart.
    ui->expectMessage(mrNo, "Wollen Sie, dass beim Erreichen", MsgDlgType::Confirmation);
    h.run(171, QStringLiteral("Mail"));
    // Cancel is not the same as No: the row written by the Yes above stays and nothing is
    // journaled.
    ui->expectMessage(mrCancel, "Wollen Sie, dass beim Ändern", MsgDlgType::Confirmation);
    h.run(170, QStringLiteral("Mail"));
    QCOMPARE(variantsOf(h, "AutoMailMindBst"), QStringList{"EMAIL"});
    QVERIFY(CheckParam(h.q(), "AutoMailAufBest", "1"));
    QCOMPARE(h.journalTexts(),
             (QStringList{"Dieser Parameter wurde aktiviert", "Dieser Parameter wurde aktiviert",
                          "Dieser Parameter wurde deaktiviert"}));

    ui->expectMessage(mrOk, "Filialen werden in den Stammdaten von QUORAN festgelegt!",
                      MsgDlgType::Information);
    h.run(191, QStringLiteral("Filialen"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().last().buttons, MsgDlgButtons(mbOK));
    // Node 191 only informs, so the journal still has the three entries of the two Yes and the one
    // No.
    QCOMPARE(h.journal.size(), 3);
}

// Node 175 stores the three group levels the pick dialog shows, on OK only.
void TestDispatchNodes134to199::timeRecordingGroups()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.fake("TDlgGruppeWahl", {{"labOberGruppe", "Montage"}, {"labGruppe", "Team A"}, {"labGru2", ""}});
    h.script(closeWith(kResultCancelled));
    h.run(175, QStringLiteral("Gruppen"));
    QCOMPARE(h.paramCount("1=1"), 0);
    QVERIFY(h.journal.isEmpty());
    // The dialog opens on the stored groups (none); the person picks in its tree.
    h.script([](QDialog& dlg) {
        // The fields are found by their object names, which must match those given to h.fake
        // above; findChild returns null for an unknown name.
        dlg.findChild<QLineEdit*>("labOberGruppe")->setText("Montage");
        dlg.findChild<QLineEdit*>("labGruppe")->setText("Team A");
        return kResultSaved;
    });
    h.run(175, QStringLiteral("Gruppen"));
    // All three levels are written, also the empty one: UNTGRUPPE gets a row without text.
    QCOMPARE(h.rows("ZEITERF", "PARAMTEXT1"),
             (QStringList{"GRUPPE:Team A", "OBERGRUPPE:Montage", "UNTGRUPPE:"}));
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
    // Two runs, two dialogs, and both must be released, the cancelled one included.
    QCOMPARE(FakeEditor::created, 2);
    QCOMPARE(FakeEditor::freed, 2);
}

// ---- through the widgets --------------------------------------------------------

// A click on node 134 in the tree opens the choice; a click on its second item and
// on OK switches the warning on.
void TestDispatchNodes134to199::clickedInTheTree()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Index 1 is the second item, the one that writes the row for node 134. The returned caption
    // is kept to compare it with the journal.
    const QString caption = h.chooseInTree(134, 1);
    QVERIFY(!caption.isEmpty());
    QVERIFY(CheckParam(h.q(), "FaktWarnLiefDat", "1"));
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
    // A journal entry is a pair; its first part names the node by the caption shown in the tree.
    QCOMPARE(h.journal.first().first, caption);
}

// Supplies main(). The .moc file has to be included after it because the class with Q_OBJECT is
// defined in this .cpp and not in a header.
QNADMIN_TEST_MAIN(TestDispatchNodes134to199)
#include "tst_dispatchnodes134to199.moc"
