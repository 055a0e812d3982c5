// The dispatch entries of the nodes 67 to 133 on SQLite and MariaDB: what each
// node shows, stores and journals, and that a refused write leaves the rows as
// they were.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xFirmenID.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>

using namespace dispatch;
using namespace dispatchtest;
using testsupport::ScopedFakeUi;

namespace {

// These two texts are the journal entries expected from node 131: the first after Yes with an
// accepted number, the second after No. They also occur inside the question that node shows, but
// there they are written out again with padding and line breaks.
const QString kAutomatic = QStringLiteral("Artikelnummer wird automatisch erzeugt");
const QString kManual = QStringLiteral("Artikelnummer muss manuell angegeben werden");

// A parameter row; values are SQL literals ("NULL" for none).
QString paramRow(const QString& name, const QString& variant, const QString& int1 = QStringLiteral("NULL"))
{
    // Name and variant go in upper case and quoted, while int1 is placed as it stands so that NULL
    // remains an SQL null. For example paramRow("AutoMailLS", "2", "7") ends in VALUES
    // ('AUTOMAILLS','2',7). Quotes are not doubled, so a value holding an apostrophe would break
    // the statement. The three-argument arg() replaces all markers in one pass, so a percent sign
    // in a value is not taken for a marker.
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('%1','%2',%3)")
        .arg(name.toUpper(), variant.toUpper(), int1);
}

// Every write to the rows of a name refused (insert, update and delete).
void refuseAllWrites(DispatchHarness& h, const QString& name)
{
    // No message is queued here, unlike in refuseInserts. The caller adds the expected error
    // itself when the entry is meant to run into the refusal, and leaves it out when the entry
    // must not write at all.
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName(name));
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofName(name));
    // A delete trigger sees only the OLD row, so the condition has to name that one; the
    // conditions for insert and update use the default.
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Delete, ofName(name, "OLD"));
}

// Inserts of rows of the name refused; the refusal is shown once.
void refuseInserts(DispatchHarness& h, testsupport::FakeUiServices& ui, const QString& name)
{
    // Deletes and updates stay allowed on purpose. An entry that first deletes the old rows of a
    // name and then fails on the insert can only pass if the deletes are undone, which is what the
    // callers check by expecting the rows from before.
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName(name));
    ui.expectMessage(mrOk, kRefused, MsgDlgType::Error);
}

// "NAME/VARIANT:PARAMINT1" of every row of the names, in name and variant order.
QStringList rowsOf(DispatchHarness& h, const QStringList& names)
{
    // The order of the names is the order of the list passed in, so expected lists must be written
    // the same way. A row without PARAMINT1 ends in a bare colon: UseVorgProt with variant 1 and
    // no number gives "USEVORGPROT/1:".
    QStringList rows;
    for (const QString& name : names)
        for (const QString& row : h.rows(name.toUpper()))
            rows << name.toUpper() + '/' + row;
    return rows;
}

} // namespace

// Each test slot is driven by the rows of its _data slot. The usual course is to build a fake UI
// and a harness on the chosen database, store the starting rows, queue the expected messages and
// dialog scripts, run one node and then compare rows, fields and journal. The queueing has to come
// before the run, because the dialogs open and close inside it. A row builds its own harness, so
// no case depends on the rows another one left.
class TestDispatchNodes067to133 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The column added here is global data in Qt Test, so the slots run once for each backend in
    // addition to their own rows. The tests read it with QFETCH_GLOBAL; a plain QFETCH would not
    // be the way to reach it.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void entriesOfTheRange_data();
    void entriesOfTheRange();

    void yesNoEntries_data();
    void yesNoEntries();

    void switchChoices_data();
    void switchChoices();
    void orderProtocol_data();
    void orderProtocol();
    void deliveryTime_data();
    void deliveryTime();
    void reportRuntime_data();
    void reportRuntime();
    void contactPersonFormat_data();
    void contactPersonFormat();
    void projectNumbering_data();
    void projectNumbering();

    void inventoryNumbers_data();
    void inventoryNumbers();
    void inputs_data();
    void inputs();
    void articleNumbers_data();
    void articleNumbers();
    void orderMemoTemplate();

    void clickedInTheTree();
};

// ---- the table ----------------------------------------------------------------

void TestDispatchNodes067to133::entriesOfTheRange_data()
{
    // Each node belongs in one list only, since a second assignment would silently replace the
    // first. The pattern stands for the first thing the node opens: 131 is YesNo although Yes
    // leads on to an input, and 132 is Choice although its item 0 leads on to an editor.
    QMap<int, int> patterns;
    for (int n : {70, 71, 72, 73, 74, 75, 76, 96, 131})
        patterns[n] = YesNo;
    for (int n : {80, 81, 90, 91, 99, 101, 107, 110, 112, 114, 117, 123})
        patterns[n] = Editor;
    for (int n : {82, 83, 94, 100, 108, 113, 116, 118, 121, 125, 129})
        patterns[n] = Input;
    for (int n : {84,  85,  86,  87,  88,  89,  92,  93,  95,  97,  98,  103, 104, 105,
                  106, 109, 111, 115, 119, 120, 122, 124, 126, 127, 128, 130, 132, 133})
        patterns[n] = Choice;
    patterns[102] = Picker;
    // Nodes 67 to 69 and 77 to 79 are not in the map, so the pattern expected for them comes from
    // addRangeRows. It also supplies the columns node and pattern that the test fetches.
    addRangeRows(67, 133, patterns);
}

// Compares the table alone: no database, UI or dialog is involved. If a node changes its kind of
// dialog, this test fails first and the lists in the data slot have to follow.
void TestDispatchNodes067to133::entriesOfTheRange()
{
    QFETCH(int, node);
    QFETCH(int, pattern);
    QCOMPARE(entryPattern(node), pattern);
}

// ---- yes/no -------------------------------------------------------------------

void TestDispatchNodes067to133::yesNoEntries_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("before"); // variants of the name
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("journal");
    // The message type travels through the data table as an int and is cast back to MsgDlgType
    // when the expectation is set.
    const int confirm = int(MsgDlgType::Confirmation);
    const QString q71 =
        "Wollen Sie, dass der Auftragsbearbeiter automatisch vom Programm eine E-Mail\r\nüber den "
        "Druck eines Lieferscheins erhält?";
    const QString q96 = "Wollen Sie den Zugriff der Benutzer (ausser Administratoren!)\r\nauf das Programm "
                        "sperren?Wählen Sie JA, um die Sperre zu setzen\r\nWählen Sie NEIN um die Sperre "
                        "aufzuheben:";
    // The mail entries treat variant 1 as the switch and leave other variants alone. Here variant
    // 2 is there before, Yes adds 1, and both are expected afterwards.
    QTest::newRow("71 Yes") << 71 << "AutoMailLS" << QStringList{"2"} << int(mrYes) << q71 << confirm << false
                            << QStringList{"1", "2"}
                            << "Der Auftragsbearbeiter bekommt automatisch eine E-Mail";
    // With variants 1 and 2 stored, No must remove 1 and keep 2. A delete by name alone would take
    // both and fail this row.
    QTest::newRow("70 No deletes only its row")
        << 70 << "AutoMailAusg" << QStringList{"1", "2"} << int(mrNo)
        << "Wollen Sie, dass der Auftragsbearbeiter automatisch vom Programm eine E-Mail\r\nüber den Beginn "
           "der "
           "Lagerausgabe erhält?"
        << confirm << false << QStringList{"2"}
        << "Der Auftragsbearbeiter bekommt NICHT automatisch eine E-Mail";
    QTest::newRow("73 No")
        << 73 << "AutoMailRueck" << QStringList{"1"} << int(mrNo)
        << "Wollen Sie, dass der Auftragsbearbeiter automatisch eine E-Mail\r\nüber den Beginn "
           "der Lagerrücknahme erhält?"
        << confirm << false << QStringList() << "Der Auftragsbearbeiter bekommt KEINE automatische E-Mail";
    QTest::newRow("76 Yes") << 76 << "AutoMailAufAuft" << QStringList() << int(mrYes)
                            << "Wollen Sie, dass das Lager automatisch eine E-Mail\r\nbeim Ändern eines "
                               "Auftrags-Status auf AUFTR erhält?"
                            << confirm << false << QStringList{"1"}
                            << "Das Lager bekommt automatisch eine E-Mail";
    // The starting row has variant 0, so the switch is off and Yes needs an insert. That insert is
    // refused: variant 0 must remain, no variant 1 may appear and nothing may be journaled.
    QTest::newRow("72 Yes refused keeps the row")
        << 72 << "AutoMailAbge" << QStringList{"0"} << int(mrYes)
        << "Wollen Sie, dass der Auftragsbearbeiter automatisch eine E-Mail\r\nüber das Abschliessen eines "
           "Auftrags durch die Lagerrücknahme erhält?"
        << confirm << true << QStringList{"0"} << QString();
    QTest::newRow("74 Cancel")
        << 74 << "AutoMailAufSto" << QStringList{"1"} << int(mrCancel)
        << "Wollen Sie, dass der Auftragsbearbeiter automatisch eine E-Mail\r\nüber das "
           "Stornieren eines Auftrags mit Fremdmengen erhält?"
        << confirm << false << QStringList{"1"} << QString();
    // Node 96 works differently from the mail entries: its answer replaces all rows of the name.
    // Variants 0 and X go and a single variant 1 is left. Its question is also shown as a warning
    // instead of a confirmation.
    QTest::newRow("96 Yes locks") << 96 << "SYSTEMSTOP" << QStringList{"0", "X"} << int(mrYes) << q96
                                  << int(MsgDlgType::Warning) << false << QStringList{"1"}
                                  << "Programm Sperre wurde gesetzt";
    // For node 96 No is a stored value as well: variant 1 is replaced by variant 0, where the mail
    // entries would simply have no row.
    QTest::newRow("96 No unlocks") << 96 << "SYSTEMSTOP" << QStringList{"1"} << int(mrNo) << q96
                                   << int(MsgDlgType::Warning) << false << QStringList{"0"}
                                   << "Programm Sperre wurde entfernt";
    // The refused insert of variant 0 must not cost the old variant 1. If the delete were kept
    // without the insert, the lock would be gone although the user was told that the write failed.
    QTest::newRow("96 No refused keeps the lock")
        << 96 << "SYSTEMSTOP" << QStringList{"1"} << int(mrNo) << q96 << int(MsgDlgType::Warning) << true
        << QStringList{"1"} << QString();
}

// Runs one yes/no node and checks the question, the rows and the journal. Besides the variants it
// looks at PARAMINT1, to tell a row that was left alone from one that was deleted and written
// again.
void TestDispatchNodes067to133::yesNoEntries()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QStringList, before);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(int, type);
    QFETCH(bool, refused);
    QFETCH(QStringList, after);
    QFETCH(QString, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The 7 is a marker. A row that survives untouched still carries it, while a row the entry
    // writes has no number.
    for (const QString& variant : before)
        h.exec(paramRow(name, variant, "7"));
    // A row of an unrelated name. It is counted again after the run, so a delete or update that is
    // not limited to the entry's own name shows up.
    h.exec(paramRow("NACHBAR", "1"));
    if (refused)
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName(name));
    // The expectations are queued in the order in which they should appear: first the question,
    // then, if the write is refused, the error. With Cancel or an accepted write there is only the
    // question.
    ui->expectMessage(answer, question, MsgDlgType(type));
    if (refused)
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.run(node, QStringLiteral("Knoten"));
    // A failed QVERIFY leaves the test function. That matters here because the next lines call
    // first() on the list of messages, which must not be done on an empty list.
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().text, question);
    QCOMPARE(ui->messages().first().buttons, mbYesNoCancel);
    // In the row "71 Yes" the rows come back as 1 without a number and 2 with 7. Variant 1 was not
    // among the rows before, so the loop below expects nothing after its colon. Qt treats a null
    // and an empty string as equal, so QString() matches that empty part.
    QCOMPARE(variantsOf(h, name), after);
    // Rows kept keep their values; new ones carry none.
    for (const QString& row : h.rows(name))
        QCOMPARE(row.section(':', 1), before.contains(row.section(':', 0, 0)) ? QString("7") : QString());
    QCOMPARE(h.paramCount("PARAMNAME='NACHBAR'"), 1);
    QCOMPARE(h.journalTexts(), journal.isEmpty() ? QStringList() : QStringList{journal});
}

// ---- choices stored as switch rows -------------------------------------------------

void TestDispatchNodes067to133::switchChoices_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("before"); // variants of the name
    QTest::addColumn<int>("fieldBefore");    // -1: the entry has no field; else 0/1
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("hints");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen"); // -1: cancelled
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("fieldAfter");
    QTest::addColumn<QStringList>("journal");
    const QString a = "Auswahl";
    // The item lists must match the dialog in text and order, since the chosen number is an index
    // into them. Which index means "row stored" differs by node: for 84, 88, 98, 104, 130 and 133
    // it is item 1, for 89, 93 and 106 it is item 0.
    const QStringList i84{"Nein, Ziffern und Buchstaben möglich",
                          "Ja, nur Ziffern erlaubt, alles andere wird bei der Eingabe ausgefiltert"};
    const QString p84 = "Wollen Sie, dass in der Inventarnummer nur Ziffern möglich sind?";
    const QStringList i88{"Buchhaltungskonten (aus dem Kontenplan)",
                          "Bank-Konten (aus den Programm-Parametern)"};
    const QString p88 = "Welche Konten wollen Sie bei der Errfassung des Zahlungseingangs verwenden?";
    const QStringList i89{"Ja", "Nein"};
    const QString p89 = "Standardmäßig bei Arb.zeitartikeln im Auftrag eine Zeitraumangabe zulassen?";
    const QStringList i93{"Alle Konfliktpositionen live aktualisieren (Kann langsam sein!)",
                          "Konfliktpositionen markieren, nicht live aktualisieren (Empfohlen)"};
    const QString p93 = "Bei ERWEITERTER Unterdeckungsbehandlung ALLE Auftragspos. live aktualisieren:";
    const QStringList i98{"Nein", "Ja, bei Mengeneingabe autom. Reservemenge bis zur Verp.einh. aufrunden."};
    const QStringList h98{"",
                          "Beispiel: Verp.Einheit=3, Eingabe Auftragsmenge 4, Reservemenge wird zu 2, damit "
                          "die Verp.menge 6 teilbar durch 3 ist!"};
    const QStringList i104{"Individuelle Eingabe (Standard)",
                           "Immer identisch, automatische Übernahme in das jeweils andere Feld"};
    const QStringList i106{"Ja, auch Verkauf im Dispo-Check",
                           "Nein, nur Miete (Bei Verk.aufträgen wird IMMER geprüft)"};
    const QStringList i130{"VA-Uhrzeit nicht füllen", "VA-Uhrzeit auch füllen"};
    const QStringList i133{"Konzernmenge", "Ausgabemenge (Anweisung für das Lager)"};
    const QString p133 =
        "Auftragspositionen: Feld \"Packlistenmenge\" als Ausgabemenge oder Konzernmenge benutzen:";
    const QStringList none;

    // There is no row, but the field is on, and item 1 is preselected: node 84 takes the
    // preselection from the field and not from the table. OK on the preselected item still writes
    // the row and a journal entry.
    QTest::newRow("84 preselected from the field, item 1 on")
        << 84 << "InvNrDigitsOnly" << none << 1 << a << p84 << i84 << none << 1 << 1 << false
        << QStringList{"1"} << 1 << QStringList{kChanged};
    // Switching off deletes by name: both variant 1 and variant X are gone afterwards, and the
    // field follows to 0.
    QTest::newRow("84 item 0 deletes the row")
        << 84 << "InvNrDigitsOnly" << QStringList{"1", "X"} << 1 << a << p84 << i84 << none << 1 << 0 << false
        << none << 0 << QStringList{kChanged};
    // The reverse of the first case: the row is there but the field is off, so item 0 is
    // preselected. Cancelling leaves both as they are, even though they disagree.
    QTest::newRow("84 field off though the row exists")
        << 84 << "InvNrDigitsOnly" << QStringList{"1"} << 0 << a << p84 << i84 << none << 0 << -1 << false
        << QStringList{"1"} << 0 << none;
    // Node 88 reads the row when it opens and updates the field from it. The field starts at 0,
    // the row makes it 1, and it stays 1 after the cancel because that update is not part of the
    // choice.
    QTest::newRow("88 field refreshed from the row, then cancelled")
        << 88 << "UseZahlBanken" << QStringList{"1"} << 0 << a << p88 << i88 << none << 1 << -1 << false
        << QStringList{"1"} << 1 << none;
    // Without a row the field is turned off on opening, which is why item 0 is preselected
    // although the field started at 1. Choosing item 1 then stores the row and turns the field on
    // again.
    QTest::newRow("88 no row, field on before: item 0")
        << 88 << "UseZahlBanken" << none << 1 << a << p88 << i88 << none << 0 << 1 << false
        << QStringList{"1"} << 1 << QStringList{kChanged};
    // The items of node 89 read Ja, Nein, so the switch is on at item 0. With the field at 0 the
    // preselection is 1, and choosing 0 stores the row.
    QTest::newRow("89 switch on item 0") << 89 << "UseZeitInAZeit" << none << 0 << a << p89 << i89 << none
                                         << 1 << 0 << false << QStringList{"1"} << 1 << QStringList{kChanged};
    QTest::newRow("89 Nein deletes") << 89 << "UseZeitInAZeit" << QStringList{"1"} << 1 << a << p89 << i89
                                     << none << 0 << 1 << false << none << 0 << QStringList{kChanged};
    // Node 93 also has its switch on item 0. No row gives the preselection 1 even though the field
    // starts at 1. The journal gets the text of the chosen item itself, not the usual text for a
    // change.
    QTest::newRow("93 journals the item alone")
        << 93 << "ShortageZazoVo" << none << 1 << a << p93 << i93 << none << 1 << 0 << false
        << QStringList{"1"} << 1 << QStringList{i93.at(0)};
    // The field ends at 1 although it starts at 0 and the write fails. The stored row turns it on
    // when the dialog opens, and the refused delete then must not turn it off.
    QTest::newRow("93 refused keeps row and field")
        << 93 << "ShortageZazoVo" << QStringList{"1"} << 0 << a << p93 << i93 << none << 0 << 1 << true
        << QStringList{"1"} << 1 << none;
    // Only item 1 has a hint; the empty first entry keeps hints and items aligned by index. The -1
    // in both field columns says that this node has no field to check.
    QTest::newRow("98 item hints") << 98 << "RundArtVerpEinh" << none << -1 << a
                                   << "Auftrag: Artikel-Verpackungseinheit mit Reservemenge füllen/aufrunden:"
                                   << i98 << h98 << 0 << 1 << false << QStringList{"1"} << -1
                                   << QStringList{kChanged};
    // Item 0 deletes the row here. Two journal entries are expected and their order counts: the
    // text that begins with AUFTRAG, then the common one.
    QTest::newRow("104 own caption, order text then the default")
        << 104 << "AuftrDispoIstVA" << QStringList{"1"} << -1 << "Dispo-Zeitraum = VA-Zeitraum"
        << "Dispo- bzw. VA-Zeitraum" << i104 << none << 1 << 0 << false << none << -1
        << QStringList{"AUFTRAG : Individuelle Eingabe (Standard)", kChanged};
    // No row means item 1, and item 0 stores the row, so the meaning is the reverse of node 104.
    // This node writes only the text beginning with AUFTRAG and leaves out the common one.
    QTest::newRow("106 order text alone")
        << 106 << "DispoCheckVk" << none << -1 << a
        << "Auftrag->Dispo-Check: Auch Verkaufsware prüfen/anzeigen?" << i106 << none << 1 << 0 << false
        << QStringList{"1"} << -1 << QStringList{"AUFTRAG : Ja, auch Verkauf im Dispo-Check"};
    // The prompt "Knoten" is the text handed to run(), so this row proves that the node's text is
    // passed through instead of a fixed prompt.
    QTest::newRow("130 prompt is the node text")
        << 130 << "StdZeitInVAZeit" << none << -1 << a << "Knoten" << i130 << none << 0 << 1 << false
        << QStringList{"1"} << -1 << QStringList{"AUFTRAG : VA-Uhrzeit auch füllen", kChanged};
    // Item 0 would delete both rows. The refusal has to keep variant X as well as variant 1, not
    // just the row that counts as the switch.
    QTest::newRow("133 refused delete keeps every row")
        << 133 << "LagPackList" << QStringList{"1", "X"} << -1 << a << p133 << i133 << none << 1 << 0 << true
        << QStringList{"1", "X"} << -1 << none;
}

// Runs one two-item choice from the table above. The dialog's content is recorded by the script
// while it is open and compared after the run, when the dialog itself is no longer needed.
void TestDispatchNodes067to133::switchChoices()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QStringList, before);
    QFETCH(int, fieldBefore);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    QFETCH(QStringList, items);
    QFETCH(QStringList, hints);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(bool, refused);
    QFETCH(QStringList, after);
    QFETCH(int, fieldAfter);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Pointers to members let one test body set and read a different bool for each node. A node
    // that is not in the map gets a null pointer, and both field steps are skipped for it. A new
    // data row with a field value of 0 or 1 therefore needs an entry here too, otherwise its field
    // columns are ignored.
    const QMap<int, bool ProgramState::*> fields{{84, &ProgramState::bInvNrDigitsOnly},
                                                 {88, &ProgramState::bUseZahlBanken},
                                                 {89, &ProgramState::bUseZeitInAZeit},
                                                 {93, &ProgramState::bShortageZazoVo}};
    bool ProgramState::*field = fields.value(node, nullptr);
    if (field)
        h.state.*field = fieldBefore == 1;
    for (const QString& variant : before)
        h.exec(paramRow(name, variant, "7"));
    h.exec(paramRow("NACHBAR", "1"));
    // Some choices insert and others delete, so all kinds of writes are refused. One error is
    // queued, since an entry is expected to give up at the first refused write.
    if (refused) {
        refuseAllWrites(h, name);
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    ChoiceSeen seen;
    // The script must be in place before run(), and seen must outlive it, as it is filled while
    // the dialog is open. A chosen value of -1 makes the script cancel.
    h.script(recordChoice(seen, chosen));
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.prompt, prompt);
    QCOMPARE(seen.items, items);
    // An empty hint list means that hints are not compared for this row. It does not state that
    // the dialog has none.
    if (!hints.isEmpty())
        QCOMPARE(seen.hints, hints);
    QCOMPARE(seen.ticked, preselected);
    QCOMPARE(variantsOf(h, name), after);
    if (field)
        QCOMPARE(int(h.state.*field), fieldAfter);
    QCOMPARE(h.paramCount("PARAMNAME='NACHBAR'"), 1);
    QCOMPARE(h.journalTexts(), journal);
}

void TestDispatchNodes067to133::orderProtocol_data()
{
    QTest::addColumn<bool>("used");      // bUseVorgProt before
    QTest::addColumn<bool>("deletions"); // bUseVorgProtDel before
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("usedAfter");
    QTest::addColumn<bool>("deletionsAfter");
    QTest::addColumn<QStringList>("journal");
    // The same three rows are stored for each case, only the two fields differ. So the changing
    // preselection can only come from the fields: 0 if both are off, 1 if only the first is on,
    // and 2 as soon as the second is on, even together with the first.
    const QStringList before{"USEVORGPROT/1:", "USEVORGPROT/X:", "USEVORGPROTDEL/2:"};
    // Item 2 clears both variants of USEVORGPROT and replaces variant 2 of USEVORGPROTDEL by
    // variant 1. The two fields swap over, so after this choice only the one for deletions is on.
    QTest::newRow("item 2 leaves only the deletion row")
        << true << false << 1 << 2 << false << QStringList{"USEVORGPROTDEL/1:"} << false << true
        << QStringList{"AUFTRAG : Vorgangsprotokoll nur für Löschungen verwenden"};
    QTest::newRow("item 1")
        << false << true << 2 << 1 << false << QStringList{"USEVORGPROT/1:"} << true << false
        << QStringList{"AUFTRAG : Ja, Vorgangsprotokoll verwenden (beim man./autom. Dispo-Check)"};
    // Both fields may be on before the dialog opens, but none of the choices leaves them so: item
    // 0 clears both, items 1 and 2 each set one and clear the other.
    QTest::newRow("item 0 removes both")
        << true << true << 2 << 0 << false << QStringList() << false << false
        << QStringList{"AUFTRAG : Nein, kein Protokoll (erzeugt weniger Datenverkehr)"};
    QTest::newRow("cancelled") << false << false << 0 << -1 << false << before << false << false
                               << QStringList();
    // The list from before is expected unchanged, including the rows of the name whose writes were
    // not refused. It follows that the changes to both names have to succeed or fail together.
    QTest::newRow("refused write keeps both names")
        << true << false << 1 << 2 << true << before << true << false << QStringList();
}

// Node 86 spreads one choice over two parameter names and two fields, so it gets its own test.
// Rows, fields and journal are compared together to catch a case where only part of them changed.
void TestDispatchNodes067to133::orderProtocol()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(bool, used);
    QFETCH(bool, deletions);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(bool, refused);
    QFETCH(QStringList, rows);
    QFETCH(bool, usedAfter);
    QFETCH(bool, deletionsAfter);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.state.bUseVorgProt = used;
    h.state.bUseVorgProtDel = deletions;
    h.exec(paramRow("UseVorgProt", "1"));
    h.exec(paramRow("UseVorgProt", "X"));
    h.exec(paramRow("UseVorgProtDel", "2"));
    // Only inserts of the second name are refused. Deleting the rows of the first name would work,
    // so their survival shows a real undo and not just a write that never got through.
    if (refused)
        refuseInserts(h, *ui, "UseVorgProtDel");
    ChoiceSeen seen;
    h.script(recordChoice(seen, chosen));
    h.run(86, QStringLiteral("Vorgangsprotokoll"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.prompt, QStringLiteral("Soll das Vorgangsprotokoll für die Dispo benutzt werden?"));
    QCOMPARE(seen.items.size(), 3);
    QCOMPARE(seen.ticked, preselected);
    QCOMPARE(rowsOf(h, {"UseVorgProt", "UseVorgProtDel"}), rows);
    QCOMPARE(h.state.bUseVorgProt, usedAfter);
    QCOMPARE(h.state.bUseVorgProtDel, deletionsAfter);
    QCOMPARE(h.journalTexts(), journal);
}

void TestDispatchNodes067to133::deliveryTime_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("rows");
    // The stored number is the item index plus 1. Without a row the default is 2 days, which is
    // item 1; choosing item 0 stores 1.
    QTest::newRow("no row: 2 days; 1 Tag stores 1")
        << QStringList() << 1 << 0 << false << QStringList{"AUFBESTLIEFZEIT/1:1"};
    // The preselection comes from variant 1, whose 5 gives item 4; the 3 in variant X would have
    // given item 2. Choosing item 19 stores 20, and the row with variant X is removed along with
    // the old one.
    QTest::newRow("stored 5: item 4; 20 Tage stores 20")
        << QStringList{paramRow("AufBestLiefZeit", "1", "5"), paramRow("AufBestLiefZeit", "X", "3")} << 4
        << 19 << false << QStringList{"AUFBESTLIEFZEIT/1:20"};
    // A stored 0 would give index -1, below the list, so the default of 2 days is preselected
    // instead. The next row covers the other end, where 21 would give index 20 while the last item
    // has index 19.
    QTest::newRow("stored 0 outside the items: 2 days")
        << QStringList{paramRow("AufBestLiefZeit", "1", "0")} << 1 << 1 << false
        << QStringList{"AUFBESTLIEFZEIT/1:2"};
    QTest::newRow("stored 21 outside the items: 2 days")
        << QStringList{paramRow("AufBestLiefZeit", "1", "21")} << 1 << 2 << false
        << QStringList{"AUFBESTLIEFZEIT/1:3"};
    QTest::newRow("refused write keeps the rows")
        << QStringList{paramRow("AufBestLiefZeit", "1", "5"), paramRow("AufBestLiefZeit", "X", "3")} << 4 << 0
        << true << QStringList{"AUFBESTLIEFZEIT/1:5", "AUFBESTLIEFZEIT/X:3"};
}

// Node 109 keeps its value in PARAMINT1, not in the variant, so the test compares whole rows with
// their numbers through rowsOf.
void TestDispatchNodes067to133::deliveryTime()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QStringList, setup);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(bool, refused);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    for (const QString& sql : setup)
        h.exec(sql);
    if (refused)
        refuseInserts(h, *ui, "AufBestLiefZeit");
    ChoiceSeen seen;
    h.script(recordChoice(seen, chosen));
    h.run(109, QStringLiteral("Lieferzeit"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.caption, QStringLiteral("Standard-Lieferzeit für Bestellungen"));
    QCOMPARE(seen.prompt, QStringLiteral("Auswahl:"));
    // The list is checked by its length and its two edges. Item 1 is looked at as well because the
    // singular "Tag" applies to the first item alone.
    QCOMPARE(seen.items.size(), 20);
    QCOMPARE(seen.items.first(), QStringLiteral("1 Tag"));
    QCOMPARE(seen.items.at(1), QStringLiteral("2 Tage"));
    QCOMPARE(seen.items.last(), QStringLiteral("20 Tage"));
    QCOMPARE(seen.ticked, preselected);
    QCOMPARE(rowsOf(h, {"AufBestLiefZeit"}), rows);
    QCOMPARE(h.journalTexts(), refused ? QStringList() : QStringList{kChanged});
}

void TestDispatchNodes067to133::reportRuntime_data()
{
    QTest::addColumn<QStringList>("before"); // variants
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("after");
    // For node 115 the variant itself is the chosen item. When several rows exist the highest one
    // wins, so variants 1 and 3 preselect item 3. Saving item 2 then leaves variant 2 as the only
    // row.
    QTest::newRow("rows 1 and 3: the highest")
        << QStringList{"1", "3"} << 3 << 2 << false << QStringList{"2"};
    // Item 0 is stored as the absence of a row. OK is journaled all the same, since the test
    // expects an entry in each case that is not refused.
    QTest::newRow("no row: item 0, OK leaves none") << QStringList() << 0 << 0 << false << QStringList();
    QTest::newRow("row 2 alone") << QStringList{"2"} << 2 << 3 << false << QStringList{"3"};
    QTest::newRow("refused keeps the rows")
        << QStringList{"1", "3"} << 3 << 1 << true << QStringList{"1", "3"};
}

// The rows are written without a number, as only their variants matter. The refusal case shows
// that clearing the old variants and storing the new one are undone together.
void TestDispatchNodes067to133::reportRuntime()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QStringList, before);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(bool, refused);
    QFETCH(QStringList, after);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    for (const QString& variant : before)
        h.exec(paramRow("CRVERSION", variant));
    if (refused)
        refuseInserts(h, *ui, "CRVERSION");
    ChoiceSeen seen;
    h.script(recordChoice(seen, chosen));
    h.run(115, QStringLiteral("Crystal Reports"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.prompt, QStringLiteral("Welche CrystalReports RUNTIME-Version ist installiert?"));
    QCOMPARE(seen.items, (QStringList{"Version 6.0 bis 8.5 (eingebaute Runtime)",
                                      "Version 9 oder höher (nicht mehr unterstützt!)",
                                      "CRRUN11 (nicht mehr unterstützt!)", "CRRUN12"}));
    QCOMPARE(seen.ticked, preselected);
    QCOMPARE(variantsOf(h, "CRVERSION"), after);
    QCOMPARE(h.journalTexts(), refused ? QStringList() : QStringList{kChanged});
}

void TestDispatchNodes067to133::contactPersonFormat_data()
{
    // Item 0 and item 1 are stored as variants 0 and 1, and no row counts as item 0. A real change
    // replaces all rows of the name, so variant X disappears with the old value. Note that OK
    // without a change is journaled even though nothing is written.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("journaled");
    // Every write to the rows is refused: an OK without a change must not touch them.
    QTest::newRow("unchanged OK touches no row")
        << QStringList{"1", "X"} << 1 << 1 << QStringList{"1", "X"} << true;
    QTest::newRow("no row, unchanged OK writes none") << QStringList() << 0 << 0 << QStringList() << true;
    QTest::newRow("changed to 0") << QStringList{"1", "X"} << 1 << 0 << QStringList{"0"} << true;
    QTest::newRow("changed to 1") << QStringList{"0"} << 0 << 1 << QStringList{"1"} << true;
    QTest::newRow("cancelled") << QStringList{"0"} << 0 << -1 << QStringList{"0"} << false;
}

// Node 126 writes only if the chosen item differs from the preselected one. The test therefore has
// two modes: for an unchanged OK the database rejects writes to the name, for a change or a cancel
// it accepts them.
void TestDispatchNodes067to133::contactPersonFormat()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QStringList, before);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(QStringList, after);
    QFETCH(bool, journaled);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    for (const QString& variant : before)
        h.exec(paramRow("AutoAnsprPartn", variant));
    // A cancel has chosen at -1, which never equals a preselection, so it counts as changed here
    // and no writes are refused. The comparison of the variants covers that case.
    const bool unchanged = chosen == preselected;
    if (unchanged)
        refuseAllWrites(h, "AutoAnsprPartn");
    ChoiceSeen seen;
    h.script(recordChoice(seen, chosen));
    h.run(126, QStringLiteral("Ansprechpartner"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.prompt, QStringLiteral("Legen Sie hier fest, wie ein Ansprechpartner in die entsprechenden "
                                         "Formulare eingefügt werden soll:"));
    QCOMPARE(seen.items, (QStringList{"Es wird der Kurzname eingefügt",
                                      "Es werden der Vorname und der Nachname eingefügt"}));
    QCOMPARE(seen.ticked, preselected);
    QCOMPARE(variantsOf(h, "AutoAnsprPartn"), after);
    QCOMPARE(h.journalTexts(), journaled ? QStringList{kChanged} : QStringList());
}

void TestDispatchNodes067to133::projectNumbering_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("editorShown");
    // This second entry is written although the script only cancels the editor, so it depends on
    // the editor having been opened, not on a saved change.
    const QString usual = QStringLiteral("Dieser Parameter wurde wahrscheinlich bearbeitet");
    // Row 1 means manual and preselects item 1; item 0 replaces it by row 0 and then goes on to
    // the editor for the number ranges.
    QTest::newRow("automatic: journal, then the number ranges in edit mode")
        << QStringList{"1"} << 1 << 0 << false << QStringList{"0"} << QStringList{kChanged, usual} << true;
    QTest::newRow("manual is journaled too")
        << QStringList{"0", "X"} << 0 << 1 << false << QStringList{"1"} << QStringList{kChanged} << false;
    QTest::newRow("cancelled") << QStringList{"1"} << 1 << -1 << false << QStringList{"1"} << QStringList()
                               << false;
    // After a refused write the step to the editor must not happen, so both the second journal
    // text and the dialog are missing from the expectations.
    QTest::newRow("refused: rows kept, no editor")
        << QStringList{"1"} << 1 << 0 << true << QStringList{"1"} << QStringList() << false;
}

// Node 132 can open two dialogs in one run: the choice and then an editor. The test checks the
// order of storing, journaling and opening, and that the editor is freed again.
void TestDispatchNodes067to133::projectNumbering()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QStringList, before);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(bool, refused);
    QFETCH(QStringList, after);
    QFETCH(QStringList, journal);
    QFETCH(bool, editorShown);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The editor is replaced by the FakeEditor class, which the script below relies on when it
    // casts the dialog.
    h.fake("TDlgProjNrKreise");
    for (const QString& variant : before)
        h.exec(paramRow("ProjNrManuel", variant));
    if (refused)
        refuseInserts(h, *ui, "ProjNrManuel");
    ChoiceSeen seen;
    h.script(recordChoice(seen, chosen));
    // The dash is a start value that the journal does not contain. If the script did not run, the
    // comparison at the end would show the dash and not an empty list, which could be mistaken for
    // an empty journal.
    QStringList journalWhenShown{"-"};
    bool editMode = false;
    // Queued after the choice, because the scripts are used in the order in which the dialogs
    // open. It is queued only when the editor is expected.
    if (editorShown)
        h.script([&](QDialog& dlg) {
            journalWhenShown = h.journalTexts();
            // isHidden() tells whether the label itself was hidden. isVisible() would also depend
            // on the dialog being shown on screen, so it would not answer the question here.
            editMode = !static_cast<FakeEditor&>(dlg).labBearb->isHidden();
            return kResultCancelled;
        });
    h.run(132, QStringLiteral("Projektnummern"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.prompt,
             QStringLiteral("Legen Sie hier fest, wie die Nummernkreisen Vergabe erfolgen sollte:"));
    QCOMPARE(seen.items, (QStringList{"Automatische Nummer Vergabe", "Manuelle Nummer Vergabe"}));
    QCOMPARE(seen.ticked, preselected);
    QCOMPARE(variantsOf(h, "ProjNrManuel"), after);
    QCOMPARE(h.journalTexts(), journal);
    QCOMPARE(FakeEditor::created, editorShown ? 1 : 0);
    // Equal counts mean that the editor was deleted after use, and in the cases without an editor
    // both are 0.
    QCOMPARE(FakeEditor::freed, FakeEditor::created);
    if (editorShown) {
        // At the moment the editor opens, the change is already in the journal but the second text
        // is not. That text comes after the editor has closed.
        QCOMPARE(journalWhenShown, QStringList{kChanged});
        QVERIFY(editMode);
    }
}

// ---- inputs -------------------------------------------------------------------

void TestDispatchNodes067to133::inventoryNumbers_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("user");           // iUserFirmenID
    QTest::addColumn<QStringList>("stored"); // "VARIANT:PARAMFLOAT1|PARAMFLOAT2"
    QTest::addColumn<QStringList>("shown");  // fldInput1..3 (empty: hidden)
    QTest::addColumn<QStringList>("behind"); // Label1_Hinten..Label3_Hinten
    QTest::addColumn<QStringList>("typed");  // fldInput1..3
    QTest::addColumn<QString>("refuse");     // variant whose update is refused
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("journal");
    const QString label = "Nächste Inventarnummer:";
    // Each string holds a variant and its two numbers. In general node 82 works on the first
    // number and node 83 on the second, so the number a node does not own must come through
    // unchanged.
    const QStringList stored{"1:5000|6000", "2:7000|8000"};
    // User 12 falls into block 10, which fills all three fields from variants 1, 2 and 3. Variant
    // 3 has no row, so its field starts at 2000000. Saving 2000001 creates the row with the second
    // number left null, hence the open end in "3:2000001|".
    QTest::newRow("82, user of block 10: three companies, variant 3 missing")
        << 82 << 12 << stored << QStringList{"5000", "7000", "2000000"}
        << QStringList{"für Elfte AG", "für Zwölfte AG", "für Dreizehnte AG"}
        << QStringList{"5001", "7001", "2000001"} << QString()
        << QStringList{"1:5001|6000", "2:7001|8000", "3:2000001|"} << QStringList{kChanged};
    // In block 0 only the first and the third field are used, and the third belongs to variant 2,
    // not 3. Node 83 changes 6000 to 6001 and 8000 to 8001, while 5000 and 7000 stay.
    QTest::newRow("83, user of block 0: fields 1 and 3")
        << 83 << 0 << stored << QStringList{"6000", "", "8000"}
        << QStringList{"für Erste GmbH", "", "für Zweite GmbH"} << QStringList{"6001", "", "8001"}
        << QString() << QStringList{"1:5000|6001", "2:7000|8001"} << QStringList{kChanged};
    // User 25 gives block 20, with the same layout as block 0. Missing variants 1 and 2 start at
    // 1000000. The first field is saved without being altered, yet its row is created, because it
    // did not exist before.
    QTest::newRow("82, user of block 20: fields 1 and 3, missing rows")
        << 82 << 25 << QStringList() << QStringList{"1000000", "", "1000000"}
        << QStringList{"für Einundzwanzig KG", "", "für Zweiundzwanzig KG"} << QStringList{"1000000", "", "3"}
        << QString() << QStringList{"1:1000000|", "2:3|"} << QStringList{kChanged};
    // Without a company node 83 leaves its usual place: it uses the first number of variant 2. So
    // 7000 becomes 7500 and the 8000 beside it is kept.
    QTest::newRow("83 without a company: PARAMFLOAT1 of variant 2")
        << 83 << -1 << stored << QStringList{"7000", "", ""} << QStringList{"", "", ""}
        << QStringList{"7500", "", ""} << QString() << QStringList{"1:5000|6000", "2:7500|8000"}
        << QStringList{kChanged};
    QTest::newRow("82 without a company: PARAMFLOAT1 of variant 1")
        << 82 << -1 << QStringList() << QStringList{"1000000", "", ""} << QStringList{"", "", ""}
        << QStringList{"4", "", ""} << QString() << QStringList{"1:4|"} << QStringList{kChanged};
    // User 30 belongs to no block with companies. The dialog still opens, but without usable
    // fields, so OK has nothing to write and nothing to journal.
    QTest::newRow("82 past the blocks: no field, OK changes nothing")
        << 82 << 30 << stored << QStringList{"", "", ""} << QStringList{"", "", ""} << QStringList{"", "", ""}
        << QString() << stored << QStringList();
    // Fourteen digits do not fit a single-precision float, and a short number format would turn
    // them into an exponent. The row makes sure that reading, showing and saving them loses no
    // digit, and that equal values are not counted as a change.
    QTest::newRow("14 digits kept by an unchanged OK")
        << 82 << 11 << QStringList{"1:12345678901234|6000", "2:99999999999999|8000", "3:1|2"}
        << QStringList{"12345678901234", "99999999999999", "1"}
        << QStringList{"für Elfte AG", "für Zwölfte AG", "für Dreizehnte AG"}
        << QStringList{"12345678901234", "99999999999999", "1"} << QString()
        << QStringList{"1:12345678901234|6000", "2:99999999999999|8000", "3:1|2"} << QStringList();
    // The long second number belongs to a column this case does not use. It must survive exactly,
    // and the unchanged 1 must not lead to a journal entry.
    QTest::newRow("83 without a company leaves PARAMFLOAT2 alone")
        << 83 << -1 << QStringList{"2:1|98765432109876"} << QStringList{"1", "", ""}
        << QStringList{"", "", ""} << QStringList{"1", "", ""} << QString()
        << QStringList{"2:1|98765432109876"} << QStringList();
    QTest::newRow("83, 14 digits in PARAMFLOAT2 kept")
        << 83 << 1 << QStringList{"1:1|12345678901234", "2:2|99999999999999"}
        << QStringList{"12345678901234", "", "99999999999999"}
        << QStringList{"für Erste GmbH", "", "für Zweite GmbH"}
        << QStringList{"12345678901234", "", "99999999999999"} << QString()
        << QStringList{"1:1|12345678901234", "2:2|99999999999999"} << QStringList();
    // The first entry, 5001, is valid, but the second is not a number. All fields have to be
    // checked before the first write, since 5000 is still expected in variant 1.
    QTest::newRow("a letter refused before any write")
        << 82 << 12 << stored << QStringList{"5000", "7000", "2000000"}
        << QStringList{"für Elfte AG", "für Zwölfte AG", "für Dreizehnte AG"}
        << QStringList{"5001", "70x1", "3"} << QString() << stored << QStringList();
    // Variant 1 is written first and would hold 6001. When the update of variant 2 is refused,
    // variant 1 must return to 6000, and variant 3 must not be created.
    QTest::newRow("second write refused: the first rolled back")
        << 83 << 12 << stored << QStringList{"6000", "8000", "2000000"}
        << QStringList{"für Elfte AG", "für Zwölfte AG", "für Dreizehnte AG"}
        << QStringList{"6001", "8001", "3"} << "2" << stored << QStringList();
}

// Drives the input dialog of nodes 82 and 83. The user's company decides which fields are shown,
// the node and the company decide which column they belong to. The test checks texts and colours
// while the dialog is open, and the two stored numbers afterwards.
void TestDispatchNodes067to133::inventoryNumbers()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(int, user);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, behind);
    QFETCH(QStringList, typed);
    QFETCH(QString, refuse);
    QFETCH(QStringList, after);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    const QMap<int, QString> names{{1, "Erste GmbH"},        {2, "Zweite GmbH"},    {11, "Elfte AG"},
                                   {12, "Zwölfte AG"},       {13, "Dreizehnte AG"}, {21, "Einundzwanzig KG"},
                                   {22, "Zweiundzwanzig KG"}};
    // The text behind a field is built from these names, so they have to be set before the run.
    // The keys are the company numbers of the blocks 0, 10 and 20 that the cases use.
    for (auto it = names.begin(); it != names.end(); ++it)
        xSetFirmenName(it.key(), it.value());
    h.state.iUserFirmenID = user;
    for (const QString& row : stored) {
        const QStringList values = row.section(':', 1).split('|');
        h.exec(
            QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMFLOAT1,PARAMFLOAT2) VALUES "
                           "('AUTOINVNR','%1',%2,%3)")
                .arg(row.section(':', 0, 0), values.at(0), values.at(1)));
    }
    // Only updates of the one variant are refused, which lets the writes to the other variants
    // through and puts the failure in the middle of the save.
    if (!refuse.isEmpty()) {
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update,
                       "UPPER(NEW.PARAMNAME)='AUTOINVNR' AND NEW.PARAMVARIANTE='" + refuse + "'");
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    // The data has no column for this message, so the letter x in a typed value announces it. The
    // expected text names "70x1" literally; another invalid value would need its own text.
    const bool letter =
        std::any_of(typed.begin(), typed.end(), [](const QString& t) { return t.contains('x'); });
    if (letter)
        ui->expectMessage(mrOk,
                          "\"70x1\" ist keine gültige Zahl für \"Nächste Inventarnummer\": erwartet wird "
                          "eine Zahl; das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.",
                          MsgDlgType::Error);
    QStringList seenShown, seenBehind, seenLabels;
    QString heading;
    QList<QColor> colours;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        heading = input.labText->text();
        for (int i = 1; i <= 3; ++i) {
            // A field counts as used when its label has a text. Reading the values of unused
            // fields is avoided so that leftovers in them do not enter the comparison.
            const bool used = !input.label(i)->text().isEmpty();
            seenLabels << input.label(i)->text();
            seenShown << (used ? input.input(i)->text() : QString());
            seenBehind << input.behindLabel(i)->text();
            colours << input.input(i)->palette().color(QPalette::Base);
        }
        // Only the shown fields can be typed into.
        for (int i = 1; i <= 3; ++i)
            if (!input.label(i)->text().isEmpty())
                input.input(i)->setText(typed.at(i - 1));
        return kResultSaved;
    });
    h.run(node, QStringLiteral("Nächste Inventarnummer"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(heading, QStringLiteral("Nächste Inventarnummer:"));
    QCOMPARE(seenShown, shown);
    QCOMPARE(seenBehind, behind);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(seenLabels.at(i),
                 shown.at(i).isEmpty() ? QString() : QStringLiteral("Nächste Inventarnummer:"));
    // Each company's field carries its colours.
    const int block = user < 0 ? -1 : user - user % 10;
    // One company for each field, with -1 for a field that has none. The list is worked out
    // separately from the dialog, so a wrong assignment of company to field shows in the colours.
    const QList<int> companies = block == 10   ? QList<int>{11, 12, 13}
                                 : block == 0  ? QList<int>{1, -1, 2}
                                 : block == 20 ? QList<int>{21, -1, 22}
                                               : QList<int>{-1, -1, -1};
    for (int i = 0; i < 3; ++i)
        if (companies.at(i) >= 0)
            QCOMPARE(colours.at(i), xFirmen_Farbe(companies.at(i), block, false).background);
    QStringList rows;
    // Only the variant is taken from the listed row, by cutting at the first colon. The two
    // numbers are then read by column, since the list does not carry both.
    for (const QString& variantRow : h.rows("AUTOINVNR", "PARAMVARIANTE")) {
        const QString variant = variantRow.section(':', 0, 0);
        const QVariant first = h.value("PARAMFLOAT1", "AUTOINVNR", variant);
        const QVariant second = h.value("PARAMFLOAT2", "AUTOINVNR", variant);
        // A null becomes an empty text, so it can be told from a stored 0. The format 'f' with no
        // decimals prints all 14 digits; the default format of QString::number would round to six
        // significant ones.
        const auto text = [](const QVariant& v) {
            return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 0);
        };
        rows << variant + ':' + text(first) + '|' + text(second);
    }
    QCOMPARE(rows, after);
    QCOMPARE(h.journalTexts(), journal);
}

void TestDispatchNodes067to133::inputs_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("typed"); // empty: Abbrechen
    QTest::addColumn<QString>("message");   // refusal shown
    QTest::addColumn<QString>("refuse");    // name whose inserts and updates are refused
    QTest::addColumn<QStringList>("rows");  // "NAME/VARIANT:column=value;..." of the entry's rows
    const QString address = "EMail-Adresse:";
    // Node 94 is the exception in its heading: the node text gets a colon, while the other cases
    // add "eingeben".
    QTest::newRow("94 heading with a colon")
        << 94 << QStringList() << "Knoten:" << QStringList{address}
        << "An diese Adresse gehen automatische EMails z.B. bei nachträglichen Mengenänderungen einer "
           "Auftragsposition."
        << QStringList{""} << QStringList{"lager@firma.de"} << QString() << QString()
        << QStringList{"AUTOEMAIL/WAREHOUSE:PARAMTEXT1=lager@firma.de"};
    QTest::newRow("125 prefilled")
        << 125
        << QStringList{"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES "
                       "('AUTOEMAIL','TRANSAUF','alt@firma.de')"}
        << "Knoten eingeben" << QStringList{address}
        << "An diese Adresse gehen automatische EMails z.B. bei stornieren eines Auftrags mit "
           "Transportaufträgen."
        << QStringList{"alt@firma.de"} << QStringList{"neu@firma.de"} << QString() << QString()
        << QStringList{"AUTOEMAIL/TRANSAUF:PARAMTEXT1=neu@firma.de"};
    // Without a row the field starts at 60. The entry of 30 is stored in the row with variant
    // INTERVALL, which is created by this save.
    QTest::newRow("100 no row shows 60")
        << 100 << QStringList() << "Knoten eingeben" << QStringList{"Sekunden:"} << "Sekunden"
        << QStringList{"60"} << QStringList{"30"} << QString() << QString()
        << QStringList{"TERMERINNER/INTERVALL:PARAMINT1=30"};
    // This number must be whole, so the message differs from the one for the inventory numbers,
    // which accept a decimal comma. The stored 45 stays.
    QTest::newRow("100 letters refused")
        << 100 << QStringList{paramRow("TermErinner", "Intervall", "45")} << "Knoten eingeben"
        << QStringList{"Sekunden:"} << "Sekunden" << QStringList{"45"} << QStringList{"halb"}
        << "\"halb\" ist keine gültige Zahl für \"Sekunden\": erwartet wird eine ganze Zahl (nur Ziffern, "
           "ohne Punkt und Komma)."
        << QString() << QStringList{"TERMERINNER/INTERVALL:PARAMINT1=45"};
    // Both times go into one row, in two text columns. The values contain colons themselves, which
    // the parsing in the test has to allow for.
    QTest::newRow("108 two times in one row")
        << 108 << QStringList() << "Knoten eingeben"
        << QStringList{"Uhrzeit VON (Mit : angeben!):", "Uhrzeit BIS (Mit : angeben!):"} << QString()
        << QStringList{"08:00", "18:00"} << QStringList{"07:30", "16:00"} << QString() << QString()
        << QStringList{"AUFTRTERM/ZEIT:PARAMTEXT1=07:30;PARAMTEXT2=16:00"};
    QTest::newRow("113") << 113 << QStringList() << "Knoten eingeben" << QStringList{"Text:"} << QString()
                         << QStringList{""} << QStringList{"Zeitraum"} << QString() << QString()
                         << QStringList{"EXTRAPOSZEIT/1:PARAMTEXT1=Zeitraum"};
    // Here the two fields belong to two rows of the same name, VON and BIS. A 0 is a normal value
    // that is stored, not a reason to delete the row.
    QTest::newRow("116 shows the bounds written last")
        << 116 << QStringList{paramRow("ERLKTO", "VON", "8000"), paramRow("ERLKTO", "BIS", "8999")}
        << "Knoten eingeben (0=Keine Überwachung)"
        << QStringList{"Zulässige Kontonummer VON:", "Zulässige Kontonummer BIS:"} << QString()
        << QStringList{"8000", "8999"} << QStringList{"8100", "0"} << QString() << QString()
        << QStringList{"ERLKTO/BIS:PARAMINT1=0", "ERLKTO/VON:PARAMINT1=8100"};
    // BIS has no row and is shown as 0. The write for VON succeeds with 8100, the one for BIS is
    // refused, and VON must then be back at 8000 with no BIS row created.
    QTest::newRow("116 second row refused: the first kept")
        << 116 << QStringList{paramRow("ERLKTO", "VON", "8000")} << "Knoten eingeben (0=Keine Überwachung)"
        << QStringList{"Zulässige Kontonummer VON:", "Zulässige Kontonummer BIS:"} << QString()
        << QStringList{"8000", "0"} << QStringList{"8100", "8200"} << kRefused << "ERLKTO"
        << QStringList{"ERLKTO/VON:PARAMINT1=8000"};
    const QString insurance = "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
                              "('AUFTRVERSICH','1','%1',5)";
    const QStringList insuranceLabels{"Standard-Text (maximal 50 Zeichen):", "Standard %:"};
    QTest::newRow("118 OK") << 118 << QStringList{insurance.arg("Versicherung")} << "Knoten eingeben"
                            << insuranceLabels << QString() << QStringList{"Versicherung", "5"}
                            << QStringList{"Haftung", "7"} << QString() << QString()
                            << QStringList{"AUFTRVERSICH/1:PARAMTEXT1=Haftung;PARAMINT1=7"};
    QTest::newRow("118 Abbrechen changes nothing")
        << 118 << QStringList{insurance.arg("Versicherung")} << "Knoten eingeben" << insuranceLabels
        << QString() << QStringList{"Versicherung", "5"} << QStringList() << QString() << QString()
        << QStringList{"AUFTRVERSICH/1:PARAMTEXT1=Versicherung;PARAMINT1=5"};
    const QString long60 = QString(60, 'x');
    // The stored text has 60 characters and the limit is 50. It must be shown uncut, so that
    // opening the dialog does not shorten it unnoticed. OK refuses the whole input: the percentage
    // stays 5 although 6 was typed.
    QTest::newRow("118 a longer stored text is shown whole and refused")
        << 118 << QStringList{insurance.arg(long60)} << "Knoten eingeben" << insuranceLabels << QString()
        << QStringList{long60, "5"} << QStringList{long60, "6"} << "Standard-Text (maximal 50 Zeichen)"
        << QString() << QStringList{"AUFTRVERSICH/1:PARAMTEXT1=" + long60 + ";PARAMINT1=5"};
    QTest::newRow("121") << 121 << QStringList() << "Knoten eingeben" << QStringList{"Text:"} << QString()
                         << QStringList{""} << QStringList{"Reparaturen"} << QString() << QString()
                         << QStringList{"REPRECHKAP/1:PARAMTEXT1=Reparaturen"};
    // The three starting values are defaults, as no row exists. Saving puts the three entries side
    // by side into one row.
    QTest::newRow("129 defaults") << 129 << QStringList() << "Knoten eingeben"
                                  << QStringList{"Miete:", "Verkauf:", "Werkstatt:"} << QString()
                                  << QStringList{"RE", "RE", "WRE"} << QStringList{"RM", "RV", "RW"}
                                  << QString() << QString()
                                  << QStringList{"FAKTURA/STATUS:PARAMTEXT1=RM;PARAMTEXT2=RV;PARAMTEXT3=RW"};
}

// Runs one input node. The expected rows serve twice: their names and columns say what to read
// from the database, and their values say what should be there.
void TestDispatchNodes067to133::inputs()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QStringList, setup);
    QFETCH(QString, heading);
    QFETCH(QStringList, labels);
    QFETCH(QString, hint);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QString, refuse);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    for (const QString& sql : setup)
        h.exec(sql);
    // Both kinds of write are refused, so it does not matter whether the entry inserts or updates
    // the BIS row. The restriction to BIS lets the write of VON through, which makes the undo
    // visible.
    if (!refuse.isEmpty()) {
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert,
                       ofName(refuse) + " AND NEW.PARAMVARIANTE='BIS'");
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update,
                       ofName(refuse) + " AND NEW.PARAMVARIANTE='BIS'");
    }
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    QStringList seenLabels, seenValues;
    QString seenHeading, seenHint;
    QPair<int, int> widths;
    // All reading is done before typing, otherwise the typed values would be recorded as the ones
    // shown. Only as many fields are read as the case has labels; further fields are not looked
    // at.
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seenHeading = input.labText->text();
        seenHint = input.labHinweis->text();
        for (int i = 1; i <= labels.size(); ++i) {
            seenLabels << input.label(i)->text();
            seenValues << input.input(i)->text();
        }
        widths = {input.width(), input.input(1)->minimumWidth()};
        // typeInputs returns a script, which is called at once on the same dialog. Its result is
        // passed on, so the run ends with whatever that script returns for the dialog.
        return typed.isEmpty() ? kResultCancelled : typeInputs(typed)(dlg);
    });
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seenHeading, heading);
    QCOMPARE(seenHint, hint);
    QCOMPARE(seenLabels, labels);
    QCOMPARE(seenValues, shown);
    // The widths were taken inside the script, while the dialog existed. Node 121 is the only one
    // checked for a minimum size.
    if (node == 121) {
        QVERIFY(widths.first >= 1024);
        QVERIFY(widths.second >= 730);
    }
    QStringList after;
    // For "AUFTRTERM/ZEIT:PARAMTEXT1=07:30;PARAMTEXT2=16:00" the first slash and the first colon
    // separate name, variant and columns. section(':', 1) runs to the end of the string, so the
    // colons in 07:30 and 16:00 are kept. The semicolon then divides the two columns.
    for (const QString& expected : rows) {
        const QString name = expected.section('/', 0, 0);
        const QString variant = expected.section('/', 1).section(':', 0, 0);
        QStringList values;
        for (const QString& pair : expected.section(':', 1).split(';')) {
            const QString column = pair.section('=', 0, 0);
            values << column + '=' + h.value(column, name, variant).toString();
        }
        after << name + '/' + variant + ':' + values.join(';');
    }
    QCOMPARE(after, rows);
    // The loop above only finds rows it was told about. The count over the whole table catches any
    // additional one, such as a BIS row left behind after a refusal.
    QCOMPARE(h.paramCount("1=1"), int(rows.size()));
    const bool stored = !typed.isEmpty() && message.isEmpty();
    QCOMPARE(h.journalTexts(), stored ? QStringList{kChanged} : QStringList());
}

// ---- numeric article numbers ----------------------------------------------------------

void TestDispatchNodes067to133::articleNumbers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("typed");        // empty: Abbrechen
    QTest::addColumn<QString>("refuse");       // name whose deletes a trigger refuses
    QTest::addColumn<QStringList>("messages"); // shown after the question, in order
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("journal");
    // Two schemes exist side by side before each run: one row under AUTOARTNR and two under
    // AUTOARTNRNUMER. The first name is the beginning of the second, so an entry or trigger has to
    // compare whole names.
    const QStringList before{"AUTOARTNR/GRUPPE:2", "AUTOARTNRNUMER/1:9", "AUTOARTNRNUMER/X:3"};
    const QString notSet =
        "Die automatische, numerische Vergabe von Artikelnummer wurde nicht gesetzt.\r\n\r\n";
    const QString notNumeric = "Die angegebene nächste Artikelnummer=\"%1\" ist kein numerischer (größer "
                               "Null) Wert\r\nDie automatische "
                               "Vergabe von Artikelnummer konnte nicht gesetzt werden.\r\n\r\n";
    // Saving 500 removes all three rows and leaves one, AUTOARTNRNUMER with variant 1. The new
    // number and the end of the other scheme belong to the same save.
    QTest::newRow("Yes with 500 removes the group-key scheme")
        << int(mrYes) << "500" << QString() << QStringList() << QStringList{"AUTOARTNRNUMER/1:500"}
        << QStringList{kAutomatic};
    // Zero is a number but not greater than zero, so it gets the same message as letters, with the
    // typed text filled in for the marker. Nothing may have been deleted by then.
    QTest::newRow("Yes, 0 refused with its message")
        << int(mrYes) << "0" << QString() << QStringList{notNumeric.arg("0")} << before << QStringList();
    QTest::newRow("Yes, letters refused")
        << int(mrYes) << "elf" << QString() << QStringList{notNumeric.arg("elf")} << before << QStringList();
    // Leaving the input after Yes is different from Cancel in the question: the user is told that
    // nothing was set, while Cancel ends without a message.
    QTest::newRow("Yes, then Abbrechen")
        << int(mrYes) << QString() << QString() << QStringList{notSet} << before << QStringList();
    QTest::newRow("Yes, delete of the group keys refused")
        << int(mrYes) << "500"
        << "AUTOARTNR" << QStringList{kRefused} << before << QStringList();
    QTest::newRow("No removes both schemes")
        << int(mrNo) << QString() << QString() << QStringList() << QStringList() << QStringList{kManual};
    // Deleting the AUTOARTNR row is allowed, deleting the AUTOARTNRNUMER rows is not. The first
    // row must come back, so both deletes have to stand or fall together.
    QTest::newRow("No, second delete refused")
        << int(mrNo) << QString() << "AUTOARTNRNUMER" << QStringList{kRefused} << before << QStringList();
    QTest::newRow("Cancel") << int(mrCancel) << QString() << QString() << QStringList() << before
                            << QStringList();
}

// Follows node 131 through its whole dialogue: the question, after Yes the input for the next
// number, and then possibly a notice or an error. Each stage can end the run, and except after
// full success the rows must be as before.
void TestDispatchNodes067to133::articleNumbers()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, answer);
    QFETCH(QString, typed);
    QFETCH(QString, refuse);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(paramRow("AUTOARTNR", "GRUPPE", "2"));
    h.exec(paramRow("AUTOARTNRNUMER", "1", "9"));
    h.exec(paramRow("AUTOARTNRNUMER", "X", "3"));
    // ARTNR is contained in both scheme names. The row is counted at the end, so a match by part
    // of the name would be noticed.
    h.exec(paramRow("ARTNR", "1", "1"));
    if (!refuse.isEmpty())
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Delete, ofName(refuse, "OLD"));
    ui->expectMessage(
        answer,
        "Sie können bestimmen, ob die Artikelnummern vom Programm\r\nautomatisch fortlaufend, "
        "numerisch vergeben werden.\r\n\r\nWenn Sie hier mit [Ja oder Nein] antworten, wird "
        "die\r\n\"Automatische Vergabe der Artikelnummer\r\nanhand der Sortierkenneichen in den "
        "Artikelgruppen)\",\r\nfalls aktiv, ausgeschaltet.\r\n\r\nJa      :Artikelnummer wird "
        "automatisch erzeugt\r\n\r\nNein : Artikelnummer muss manuell angegeben werden\r\n",
        MsgDlgType::Warning);
    // The kind of message is derived from its text. The test uses startsWith because the message
    // about a wrong number also contains "Die automatische", but further on; with contains it
    // would be taken for the notice after a cancel.
    for (const QString& message : messages) {
        const bool refusal = message == kRefused;
        const bool cancelNotice = message.startsWith("Die automatische");
        ui->expectMessage(refusal ? mrOk : mrYes, message,
                          refusal        ? MsgDlgType::Error
                          : cancelNotice ? MsgDlgType::Information
                                         : MsgDlgType::Warning);
    }
    QStringList shown;
    // No and Cancel do not open the input, so a script is queued only for Yes.
    if (answer == mrYes)
        h.script([&](QDialog& dlg) {
            auto& input = static_cast<TDlgInputPara&>(dlg);
            shown << input.windowTitle() << input.labText->text() << input.label(1)->text()
                  << input.input(1)->text();
            return typed.isEmpty() ? kResultCancelled : typeInputs({typed})(dlg);
        });
    h.run(131, QStringLiteral("Numerische Artikelnummer"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().buttons, mbYesNoCancel);
    // The loop starts at 1 because the question is message 0 and has its own buttons. Notices
    // offer a single button, which is Yes; the error after a refused write is left out of this
    // check.
    for (int i = 1; i < ui->messages().size(); ++i)
        if (!ui->messages().at(i).text.contains(kRefused))
            QCOMPARE(ui->messages().at(i).buttons, MsgDlgButtons(mbYes));
    // The 9 is the number stored in variant 1. Variant X holds 3, so the value shows which of the
    // two rows fills the field.
    if (answer == mrYes)
        QCOMPARE(shown, (QStringList{"Numerische Artikelnummer", "Numerische Artikelnummer eingeben",
                                     "Nächste Artikelnummer:", "9"}));
    QCOMPARE(rowsOf(h, {"AUTOARTNR", "AUTOARTNRNUMER"}), rows);
    QCOMPARE(h.paramCount("PARAMNAME='ARTNR'"), 1);
    QCOMPARE(h.journalTexts(), journal);
}

void TestDispatchNodes067to133::orderMemoTemplate()
{
    // There is no _data slot, so the test runs once per backend. Its three stages, cancelled,
    // saved and refused, share one harness, and each builds on the rows and the journal the stage
    // before left.
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.state.strVorlageDir = QStringLiteral("/srv/vorlagen");
    h.exec(
        "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUFTRSTDMEMO','1','alt.rtf')");
    // Cancelled: nothing written.
    ui->expectOpenFileName(QString());
    h.run(102, QStringLiteral("Standard-Memo"));
    QVERIFY(ui->verifyAllConsumed());
    const testsupport::UiRequest request = ui->requests().last();
    QCOMPARE(request.kind, testsupport::UiRequestKind::OpenFileName);
    QCOMPARE(request.caption, QStringLiteral("Standard-Memo"));
    // The proposed file is the template folder plus a fixed name. The stored alt.rtf has no
    // influence on it, which is why the starting row holds a different name.
    QCOMPARE(request.value, QStringLiteral("/srv/vorlagen/Vorlage.rtf"));
    QCOMPARE(request.filter, QStringLiteral("RTF-Dateien (*.rtf);;Word-Dokumente (*.doc);;Word-Vorlagen "
                                            "(*.dot);;Alle Dateien (*.*)"));
    QCOMPARE(h.value("PARAMTEXT1", "AuftrStdMemo", "1").toString(), QStringLiteral("alt.rtf"));
    QVERIFY(h.journal.isEmpty());

    ui->expectOpenFileName(QStringLiteral("/srv/vorlagen/Auftrag.rtf"));
    h.run(102, QStringLiteral("Standard-Memo"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.value("PARAMTEXT1", "AuftrStdMemo", "1").toString(),
             QStringLiteral("/srv/vorlagen/Auftrag.rtf"));
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
    // Choosing a file must not move the template folder; the field is the source of the proposal
    // for the next call.
    QCOMPARE(h.state.strVorlageDir, QStringLiteral("/srv/vorlagen"));

    // Refused: shown, the file stored before stays, nothing journaled.
    QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, "NEW.PARAMNAME = 'AUFTRSTDMEMO'"));
    ui->expectOpenFileName(QStringLiteral("/srv/vorlagen/Neu.rtf"));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.run(102, QStringLiteral("Standard-Memo"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.value("PARAMTEXT1", "AuftrStdMemo", "1").toString(),
             QStringLiteral("/srv/vorlagen/Auftrag.rtf"));
    // The journal keeps growing over the stages. One entry is still the one from the second stage,
    // so the refused write added none.
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// ---- through the widgets --------------------------------------------------------

// A click on node 86 in the tree opens the choice; a click on its third item and
// on OK stores it and sets both fields.
void TestDispatchNodes067to133::clickedInTheTree()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The field is set without storing a row, so the later check that it is off proves the effect
    // of the choice and not of the starting state.
    h.state.bUseVorgProt = true;
    // The index counts from 0, so 2 is the third item. Unlike the other tests this one calls no
    // run() itself; the returned caption is compared at the end with the first part of the journal
    // entry.
    const QString caption = h.chooseInTree(86, 2);
    QVERIFY(!caption.isEmpty());
    QCOMPARE(rowsOf(h, {"UseVorgProt", "UseVorgProtDel"}), QStringList{"USEVORGPROTDEL/1:"});
    QVERIFY(!h.state.bUseVorgProt);
    QVERIFY(h.state.bUseVorgProtDel);
    QCOMPARE(h.journalTexts(), QStringList{"AUFTRAG : Vorgangsprotokoll nur für Löschungen verwenden"});
    QCOMPARE(h.journal.first().first, caption);
}

QNADMIN_TEST_MAIN(TestDispatchNodes067to133)
#include "tst_dispatchnodes067to133.moc"
