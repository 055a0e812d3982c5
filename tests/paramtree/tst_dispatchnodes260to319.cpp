// The dispatch entries of the nodes 260 to 319 on SQLite and MariaDB: what each
// node shows, stores and journals, and that a refused write leaves the rows as
// they were.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xDecode.h"
#include "paramtree/ParameterJournal.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <variant>

using namespace dispatch;
using namespace dispatchtest;
using testsupport::ScopedFakeUi;

namespace {

// The text handed to h.run as the name of the tree node. Entries that build their dialog from it
// show it again: the input entries head their dialog "Knoten eingeben", 303 and 309 use it bare as
// the prompt, and 298 puts a colon after it. Changing this word means changing those expected
// strings too.
const QString kNode = QStringLiteral("Knoten");

// int1 goes into the statement without quotes, so the caller can pass digits or the word NULL,
// while name and variant are quoted as text. With the default the row exists but carries no
// number, which is enough for electronicSignature, where the variant alone tells on from off. The
// three values are filled in by one arg call, so a percent sign inside a value is not taken for a
// place marker.
QString insertParam(const QString& name, const QString& variant, const QString& int1 = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('%1','%2',%3)")
        .arg(name, variant, int1);
}

// The column is spliced in bare as %3 ahead of the values, so the numbers in the template do not
// follow the order of the text. The caller chooses which text column is filled and the others keep
// their default. insertText("AUTORIEN", "PFAD", "PARAMTEXT1", "basis"), for instance, would give
// one row with "basis" in PARAMTEXT1 alone.
QString insertText(const QString& name, const QString& variant, const QString& column, const QString& text)
{
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,%3) VALUES ('%1','%2','%4')")
        .arg(name, variant, column, text);
}

// Refuses both ways of storing a parameter, so a test need not know whether the entry inserts or
// updates. Node 266 is tested with a row already stored and node 271 without one, and both rely on
// this. Call it after the rows of the setup are in, because their inserts would otherwise meet the
// same condition.
void refuseWritesOf(DispatchHarness& h, const QString& condition)
{
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, condition);
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, condition);
}

// A stored value as text; empty for NULL or no row.
QString textOf(const QVariant& value)
{
    // NULL, a missing row and an empty text become the same empty string here. A comparison
    // through this helper therefore cannot tell a cleared column from one that was not filled;
    // tests that need the difference ask isNull or isValid on the value itself.
    return value.isNull() ? QString() : value.toString();
}

// Scripts chkDlg: records it and picks the item (-1: cancelled).
void scriptChoice(DispatchHarness& h, ChoiceSeen& seen, int chosen)
{
    // The answer has to be queued before h.run, because the dialog opens and closes inside that
    // call. What the dialog showed is in seen once h.run returns, so seen must live that long. An
    // entry that opens two dialogs needs two scripts, queued in the order in which the dialogs
    // appear, as the tests of node 260 do.
    h.script(recordChoice(seen, chosen));
}

// What an input dialog showed.
struct InputSeen
{
    // Taken from labText, the line above the fields. Company entries carry the company's name
    // here, for example "Knoten eingeben (Eins GmbH)".
    QString heading;
    QStringList labels; // "label=value" of the fields with a label
    // The text of labHinweis, recorded whether or not that label is hidden. For an entry with an
    // HTML hint it holds the same HTML text as htmlHint, which plainInputs checks.
    QString hint;
    // Empty when the HTML label is hidden, so an entry with a plain hint can be told from one with
    // an HTML hint.
    QString htmlHint;
    // The memo's content as the entry filled it, read before the script puts its own text in.
    QString memo;
    bool memoShown = false;
    // Whether panPERS2 was not hidden. The two reminder entries, 267 and 268, are the ones tested
    // for it.
    bool personPanel = false;
    // The height after the controls were arranged; the tests compare it for node 278, which must
    // come out at 700.
    int height = 0;
};

// Plays the user of an input dialog: first everything the dialog offers is copied into seen, then
// the values are typed and the dialog ends with the given result. Recording first matters, since
// afterwards the prefilled values would be gone. The entry under test must open a TDlgInputPara,
// because the script casts to that type without a check. A cancelled dialog is played by passing
// kResultCancelled.
void scriptInput(DispatchHarness& h, InputSeen& seen, const QStringList& typed, int result = kResultSaved,
                 const QString& memo = {})
{
    // The script runs later, inside h.run, so the typed values, the result and the memo are
    // captured as copies, while seen is captured by reference to carry the findings back. The
    // InputSeen of the caller must therefore still exist when h.run is called.
    h.script([&seen, typed, result, memo](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        // The controls are arranged before anything is read, so that the hidden states and the
        // height below describe the finished layout. Without this call they would be those of a
        // dialog that has not been laid out yet.
        input.arrangeControls();
        seen.heading = input.labText->text();
        // Fields without a label text are skipped, so the length of the list also tells how many
        // inputs the entry uses. The list is appended to and not cleared, so an InputSeen used for
        // a second dialog must be reset first, as wageSurcharges and minimumRelease do with seen =
        // {}.
        for (int n = 1; n <= 5; ++n)
            if (!input.label(n)->text().isEmpty())
                seen.labels << input.label(n)->text() + '=' + input.input(n)->text();
        seen.hint = input.labHinweis->text();
        // isHidden looks at the label's own state. isVisible would also be false for a label that
        // is merely inside a dialog not yet shown, and the hint would then look missing.
        seen.htmlHint = input.labHinweisHtml->isHidden() ? QString() : input.labHinweisHtml->text();
        seen.memo = input.MemoText->toPlainText();
        seen.memoShown = !input.MemoText->isHidden();
        seen.personPanel = !input.panPERS2->isHidden();
        seen.height = input.height();
        // The old text was copied to seen.memo above, so replacing it here loses nothing. Entries
        // without a memo leave the memo argument unused.
        if (seen.memoShown)
            input.MemoText->setPlainText(memo);
        // typeInputs gives back a script of its own, which is called at once on the same dialog.
        // Its return value is the dialog's result and so decides whether the entry stores.
        return typeInputs(typed, result)(dlg);
    });
}

} // namespace

// Qt Test runs a slot once for each row of its _data function, and does that again for each row of
// the global backend table. Tests without a _data function thus still run once per backend. Each
// test that touches the database builds its own DispatchHarness, queues the dialog answers and
// expected messages, runs one node, and then compares the rows, the messages and the journal. A
// failed comparison leaves the slot at once, so cleanup must sit in destructors or guards.
class TestDispatchNodes260to319 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The global table supplies the backend column that the tests read with QFETCH_GLOBAL. Because
    // it is global, the _data functions below describe their cases without naming a database, and
    // a case added there is tested on each backend without further work.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void entriesOfTheRange_data();
    void entriesOfTheRange();

    void switches_data();
    void switches();
    void choiceWriteRefused_data();
    void choiceWriteRefused();
    void loadedAsksForTheQualification();
    void loadedQualificationRefused();
    void yearsOfTheDispo_data();
    void yearsOfTheDispo();
    void automaticInvoiceKind_data();
    void automaticInvoiceKind();
    void electronicSignature_data();
    void electronicSignature();

    void plainInputs_data();
    void plainInputs();
    void rangedNumbers_data();
    void rangedNumbers();
    void priceLevelCopiesPrices_data();
    void priceLevelCopiesPrices();
    void toleranceOfEveryCustomer_data();
    void toleranceOfEveryCustomer();
    void reminderForwarding_data();
    void reminderForwarding();
    void reminderPersonPickedInTheDialog();

    void customerMailTexts_data();
    void customerMailTexts();
    void companyInputs_data();
    void companyInputs();
    void journalTextCutToItsColumn();
    void wageSurcharges();
    void customerSubFolders_data();
    void customerSubFolders();
    void lastMinuteDiscount_data();
    void lastMinuteDiscount();
    void minimumRelease();
    void companySignatureChoiceCancelled();

    void sslAccounts_data();
    void sslAccounts();
    void sslAccountDeleteButton_data();
    void sslAccountDeleteButton();
    void sslTestMail_data();
    void sslTestMail();
};

// ---- the table ----------------------------------------------------------------

void TestDispatchNodes260to319::entriesOfTheRange_data()
{
    // The lists together name each of the 60 nodes from 260 to 319 once: 25 choices, 24 inputs, 9
    // editors and 2 direct entries. A node that changes its kind must be taken out of its old
    // list, because a later assignment silently replaces an earlier one in the map.
    QMap<int, int> patterns;
    for (int n : {260, 261, 263, 270, 272, 274, 282, 286, 287, 289, 290, 291, 298,
                  299, 301, 302, 303, 304, 305, 308, 309, 311, 312, 313, 314})
        patterns[n] = Choice;
    for (int n : {315, 318, 319, 262, 264, 265, 266, 267, 268, 269, 271, 273,
                  275, 276, 277, 278, 283, 284, 285, 288, 292, 306, 310, 317})
        patterns[n] = Input;
    for (int n : {280, 281, 293, 294, 295, 296, 297, 300, 307})
        patterns[n] = Editor;
    // The two direct entries have tests of their own below: 279 may open a company choice before
    // its signature editor, and 316 asks a question and starts a program without a parameter
    // dialog.
    patterns[279] = Direct;
    patterns[316] = Direct;
    // Turns the map into test rows with the columns node and pattern, which entriesOfTheRange
    // fetches. The range is given apart from the map, so both ends have to be changed together
    // with the lists above.
    addRangeRows(260, 319, patterns);
}

void TestDispatchNodes260to319::entriesOfTheRange()
{
    QFETCH(int, node);
    QFETCH(int, pattern);
    QCOMPARE(entryPattern(node), pattern);
}

// ---- choices ------------------------------------------------------------------

// Every switch: the prompt and items, the "no row" item, the row written for the
// "on" item and deleted for the other, and which neighbour variants go with it.
void TestDispatchNodes260to319::switches_data()
{
    // One row describes a two-item switch completely, so a new switch needs a row here and no new
    // test code. The variant is the row the switch writes, the caption and prompt are what the
    // dialog shows, and the journal column lists the texts that a single change leaves behind, in
    // order.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("items");
    // The item whose choice writes the row; the other item deletes it and is the one ticked when
    // no row exists. It need not be the item that says yes.
    QTest::addColumn<int>("onItem");
    QTest::addColumn<bool>("variantOnly"); // only the switch's variant deleted
    QTest::addColumn<QStringList>("journal");
    const QString a = "Auswahl";
    // The two orders of the same answers decide how onItem reads. With ny the item 1 is "Ja"; with
    // jn the item 0 is "Ja". Node 302 uses jn with onItem 0, so "Ja" writes its row, while 287
    // uses jn with onItem 1, so there "Nein" does.
    const QStringList ny{"Nein", "Ja"}, jn{"Ja", "Nein"};
    const QStringList changed{kChanged};
    QTest::newRow("261") << 261 << "RundMngVerpEinh"
                         << "1" << a
                         << "Auftrag: Mengeneingabe auf Artikel-Verpackungseinheit aufrunden:" << ny << 1
                         << false << changed;
    QTest::newRow("263")
        << 263 << "AusgDatVonCheck"
        << "1" << a
        << "Bei Lagerausgabe das [Datum-Von] in der jeweiligen Position auf das tatsächliche "
           "(vorzeitige) Ausgabe Datum setzen."
        << QStringList{"[Datum-Von] bleibt unverändert",
                       "Neues [Datum-Von] bei vorzeitigen Lagerausgabe, setzen"}
        << 1 << false << changed;
    QTest::newRow("270") << 270 << "StatusInt2Auf"
                         << "1" << a
                         << "Beim Statuswechsel eines Auftrags von INT zu AUFT neue Auftragsnummer vergeben?"
                         << QStringList{"Nein, Auftragsnummer NICHT ändern (Standard)",
                                        "Ja, Auftragsnummer neu aus Nummernkreis holen"}
                         << 1 << false << changed;
    // Here the first item writes the row. Without a row the second one, "Nein, kein E-Mail", is
    // ticked, so a database that lacks the parameter sends no mail.
    QTest::newRow("272 on item 0")
        << 272 << "AutoMailNoPack"
        << "1" << a << "Auto-EMail an Auftragsbearbeiter, wenn Packliste nicht gedruckt werden konnte?"
        << QStringList{"Ja, E-Mail senden (Optional auch an Vertriebsleiter, wenn Mail-Adresse angegeben "
                       "wurde)",
                       "Nein, kein E-Mail"}
        << 0 << false << changed;
    // The row stands for "Nein". Without it the dialog ticks item 0, and active orders that end in
    // the past are taken into account.
    QTest::newRow("274")
        << 274 << "TraDisOhneVerg"
        << "1" << a << "In der Dispo der Transport-Logistik vergangen Aufträge berücksichtigen?"
        << QStringList{"Ja, auch aktive Aufträge berücksichtigen, die in der in der Vergangenheit enden!",
                       "Nein"}
        << 1 << false << changed;
    QTest::newRow("286") << 286 << "EingRechErinner"
                         << "1" << a
                         << "Bei Erfassen einer Eingangsrechnung Erinnerung an Auftragsbearbeiter erzeugen:"
                         << ny << 1 << false << changed;
    // The stored row means that the page is not opened. A fresh database has no row and so ticks
    // "Ja", item 0.
    QTest::newRow("287 on the item Nein")
        << 287 << "AuftrDispoNiAnz"
        << "1" << a << "Nach Dispo-Check im Auftrag die Dispo-Seite öffnen?" << jn << 1 << false << changed;
    QTest::newRow("290 caption")
        << 290 << "MwstSatzKunNull"
        << "1"
        << "Auswahl (gilt nur für den Bereich Miete)"
        << "Mwst.Sätze bei allen Kunden (Stammdaten/Adressen) deaktivieren?"
        << QStringList{"Nein, Mwst.Sätze bei allen Kunden (Stammdaten/Adressen) bleiben aktiv",
                       "Ja, Mwst.Sätze bei allen Kunden (Stammdaten/Adressen) DEAKTIVIEREN"}
        << 1 << false << changed;
    QTest::newRow("291") << 291 << "ZeitArtUebAktiv"
                         << "1" << a << "Zeitart aus Auftrag in Zeiterfassung überwachen?"
                         << QStringList{"Nein, Zeitart aus Auftrag in Zeiterfassung wird nicht überwacht",
                                        "Ja, Zeitart aus Auftrag in Zeiterfassung wird überwacht"}
                         << 1 << false << changed;
    // This entry journals twice for one change: first the question spelled out, then the common
    // text. The dialog itself shows the node's name with a colon instead of that question. It
    // deletes its variant "1" alone, so a neighbouring variant of the same name must survive both
    // runs.
    QTest::newRow("298 two journal rows, only its variant")
        << 298 << "DispoOhneAngebo"
        << "1" << a << "Knoten:"
        << QStringList{"JA, Angebote werden beim DispoCheck IMMER berücksichtigt",
                       "NEIN, Angebote werden beim DispoCheck NICHT berücksichtigt"}
        << 1 << true << QStringList{"Sollen Angebote beim DispoCheck berücksichtigt werden?", kChanged};
    QTest::newRow("299")
        << 299 << "UseOnlEntfMess"
        << "1" << a << "Online-Entfernungsmessung benutzen?"
        << QStringList{"Nein, nur die interne Entfernungstabelle der Datenbank benutzen",
                       "Ja, Entfernung übers Internet messen, falls nicht in Entfernungstabelle "
                       "enthalten"}
        << 1 << false << changed;
    QTest::newRow("301")
        << 301 << "AutoErinnAusg"
        << "1" << a
        << "Bei vollständiger Ausgabe Erinnerung an Bearbeiter, dass Rechnung geschrieben werden kann."
        << QStringList{"Nein, keine Erinnerung", "Ja, Erinnerung an Auftragsbearbeiter erzeugen"} << 1
        << false << changed;
    QTest::newRow("302") << 302 << "DispoCheckMiVk"
                         << "1" << a << "Im Dispo-Check auch Miet-Verkaufs-Aufträge berücksichtigen?" << jn
                         << 0 << false << changed;
    // The variant is PRO_NR instead of "1", and rows of other variants under this name are left
    // alone. The prompt is the node's text with nothing added, as for 309 below.
    QTest::newRow("303 node text, only its variant")
        << 303 << "NNullMAUFKO"
        << "PRO_NR" << a << "Knoten" << jn << 0 << true << changed;
    QTest::newRow("304") << 304 << "DispoCheckFerBs"
                         << "1" << a
                         << "Im Dispo-Check den virtuellen Bestand aus Fertigungsaufträgen berücksichtigen?"
                         << jn << 0 << false << changed;
    QTest::newRow("305") << 305 << "AUFTRCHKMEMOS"
                         << "1" << a << "Drucken verbieten, wenn kein Memo-Text im Auftrag vorhanden?" << jn
                         << 0 << false << changed;
    QTest::newRow("308") << 308 << "BESTVONBISTEXT"
                         << "1" << a << "In Bestellung Anmietung von/bis Versandtexte einblenden?" << jn << 0
                         << false << changed;
    QTest::newRow("309 node text") << 309 << "ADRMITFIL"
                                   << "1" << a << "Knoten" << jn << 0 << false << changed;
}

void TestDispatchNodes260to319::switches()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, caption);
    QFETCH(QString, prompt);
    QFETCH(QStringList, items);
    QFETCH(int, onItem);
    QFETCH(bool, variantOnly);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Works because a switch has exactly two items, 0 and 1: for onItem 0 this gives 1, and for
    // onItem 1 it gives 0.
    const int offItem = 1 - onItem;
    // A second row of the same name under a foreign variant. It shows two things: that the entry
    // looks for its own variant and does not take any row of the name as "on", and whether its
    // delete reaches the whole name or just its variant.
    h.exec(insertParam(name, "NACHBAR", "4"));

    // No row: the other item; the "on" item writes the row.
    ChoiceSeen seen;
    scriptChoice(h, seen, onItem);
    h.run(node, kNode);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.prompt, prompt);
    QCOMPARE(seen.items, items);
    // The neighbour row already exists here, yet the off item must be ticked, since the switch's
    // own variant is missing.
    QCOMPARE(seen.ticked, offItem);
    // Node 261 hands the dialog one hint that is empty, whereas the other switches hand over no
    // hints at all. The recorded lists differ accordingly.
    QCOMPARE(seen.hints, node == 261 ? QStringList{QString()} : QStringList());
    QStringList expected{variant.toUpper()};
    // Where the delete covers the whole name, the neighbour is gone after the first run even
    // though the chosen item writes a row, because the delete comes before the insert. For 303 the
    // expected list is NACHBAR and PRO_NR; for 302 it is "1" alone.
    if (variantOnly)
        expected << "NACHBAR";
    // The variants are compared as a sorted list. The switch's own variant was put in first, which
    // is not its sorted place for each row.
    expected.sort();
    QCOMPARE(variantsOf(h, name), expected);
    QCOMPARE(h.journalTexts(), journal);

    // The row ticks the "on" item; the other item deletes it.
    scriptChoice(h, seen, offItem);
    // The second run starts from what the first one stored, so the tick now has to be on the "on"
    // item. The harness is the same, which is why the journal compared below holds the texts of
    // both runs.
    h.run(node, kNode);
    QCOMPARE(seen.ticked, onItem);
    QCOMPARE(variantsOf(h, name), variantOnly ? QStringList{"NACHBAR"} : QStringList());
    // Switching off is journaled just like switching on. For 298 this makes four texts: the
    // question, the common text, and both again.
    QCOMPARE(h.journalTexts(), journal + journal);

    // Cancelled: nothing written, no journal row.
    scriptChoice(h, seen, -1);
    // The third run finds the journal as the second left it, so the size is compared with two
    // changes and not with zero.
    h.run(node, kNode);
    QCOMPARE(h.journal.size(), 2 * journal.size());
}

// The write after the delete is refused: every row stored before is still there,
// the error is shown and nothing is journaled.
void TestDispatchNodes260to319::choiceWriteRefused_data()
{
    // The chosen column holds an item that makes the entry write and not just delete. For 302 and
    // 303 that is item 0, for 311 item 9, which stands for ten years, and for 289 item 1.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("chosen");
    QTest::addRow("302 switch, every row deleted first") << 302 << "DispoCheckMiVk" << 0;
    QTest::addRow("303 switch of one variant") << 303 << "NNullMAUFKO" << 0;
    QTest::addRow("311 years, every row deleted first") << 311 << "MVDISPOJAHRE" << 9;
    QTest::addRow("289 signature") << 289 << "ElektrSignEingR" << 1;
}

void TestDispatchNodes260to319::choiceWriteRefused()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(int, chosen);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Both rows lie beside the variant that the entry writes. An entry that clears the whole name
    // removes them before its insert, and they can be back afterwards only if the delete and the
    // insert share one transaction.
    h.exec(insertParam(name, "2", "5"));
    h.exec(insertParam(name, "PRO_NR0", "6"));
    // The refusal is put in place after the setup rows, which carry the same name and would
    // otherwise be turned away themselves. Inserts and updates are both covered, while deletes go
    // through, so the entry gets as far as its write and fails there.
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName(name));
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofName(name));
    // The expectation must be registered before the run that triggers the message.
    // verifyAllConsumed then proves that the error was really shown.
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    ChoiceSeen seen;
    scriptChoice(h, seen, chosen);
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.rows(name), (QStringList{"2:5", "PRO_NR0:6"}));
    QVERIFY(h.journal.isEmpty());
    // This matters for node 289, which keeps a copy of its switch in the main-window state. Item 1
    // was chosen there, so a state set before the write had succeeded would be true here and
    // disagree with the table.
    QVERIFY(!h.state.bElektronische_Signatur_EingangsRechnungen_Aktiv);
}

// 260: switched on, the qualification is asked for and stored with the switch.
void TestDispatchNodes260to319::loadedAsksForTheQualification()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Registers a fake for the qualification dialog with the two fields the script looks up by
    // name, Label1 and fldInput. Label1 starts empty, so the text found in it later must have come
    // from the entry.
    h.fake("TDlgAuswahlParameter", {{"Label1", ""}, {"fldInput", "Monteur"}});
    ChoiceSeen seen;
    scriptChoice(h, seen, 1);
    QStringList shown;
    // The second script in the queue answers the second dialog, which opens after "Ja" was chosen
    // in the first. It notes the label and the parameter name that the entry set on the dialog
    // before running it, then picks a value and saves.
    h.script([&](QDialog& dlg) {
        shown << dlg.findChild<QLineEdit*>("Label1")->text() << dlg.property("sPARAMNAME").toString();
        dlg.findChild<QLineEdit*>("fldInput")->setText("Monteur"); // picked
        return kResultSaved;
    });
    h.run(260, kNode);
    QCOMPARE(seen.prompt,
             QStringLiteral("Bei der Lager-Ausgabe das Feld \"Verladen\" als Pflichtfeld festlegen?"));
    QCOMPARE(seen.items, (QStringList{"Nein, kein Pflichfeld", "Ja, Pflichfeld"}));
    QCOMPARE(seen.ticked, 0);
    QCOMPARE(shown, (QStringList{"Qualifikation dazu auswählen:", "QUALIFIKATION"}));
    // The qualification lands in PARAMTEXT1 of the row that is itself the switch, so both are read
    // and deleted together.
    QCOMPARE(h.value("PARAMTEXT1", "AusVerlaPfl", "1").toString(), QStringLiteral("Monteur"));
    // Two dialogs were answered, but they count as one change.
    QCOMPARE(h.journalTexts(), QStringList{kChanged});

    // Switched off: no qualification asked, the row goes.
    scriptChoice(h, seen, 0);
    // Just one script is queued for this run, since choosing "Nein" must not lead to the
    // qualification dialog.
    h.run(260, kNode);
    QCOMPARE(seen.ticked, 1);
    // The condition is raw SQL, so the name is written in capitals as it is stored. With the row
    // gone, the qualification in its text column is gone as well.
    QCOMPARE(h.paramCount("PARAMNAME='AUSVERLAPFL'"), 0);
    QCOMPARE(h.journalTexts(), (QStringList{kChanged, kChanged}));
}

// 260: a refused qualification leaves the switch stored, is shown and the change
// journaled.
void TestDispatchNodes260to319::loadedQualificationRefused()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.fake("TDlgAuswahlParameter", {{"Label1", ""}, {"fldInput", "Monteur"}});
    // The condition lets the switch's own row through and stops the later update that carries the
    // qualification, so the failure falls exactly between the two steps. QVERIFY makes sure the
    // refusal is in place; without it the test would go on to fail for a misleading reason.
    QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, "NEW.PARAMTEXT1 IS NOT NULL"));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    ChoiceSeen seen;
    scriptChoice(h, seen, 1);
    h.script([](QDialog& dlg) {
        dlg.findChild<QLineEdit*>("fldInput")->setText("Monteur"); // picked
        return kResultSaved;
    });
    h.run(260, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.paramCount("PARAMNAME='AUSVERLAPFL'"), 1); // switched on
    // The row is there without a text, which shows that the switch and the qualification are two
    // writes and that the failure of the second does not take back the first. This differs from
    // the transactions checked in choiceWriteRefused.
    QVERIFY(h.value("PARAMTEXT1", "AusVerlaPfl", "1").isNull());
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
    // The dialog must be released on the error path too, so the two counters have to agree after
    // the refused write.
    QCOMPARE(FakeEditor::freed, FakeEditor::created);
}

// 311 to 314: every row of the name replaced by (name, "1") with the value.
void TestDispatchNodes260to319::yearsOfTheDispo_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    // An invalid QVariant stands for a missing row. A number could not do that, because 0 is a
    // stored value with a case of its own.
    QTest::addColumn<QVariant>("stored"); // invalid: no row
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("value");
    const QVariant none;
    // For 311 the value is the item's index plus one. Without a row, index 1 is ticked, which is
    // two years, and choosing index 9 stores 10.
    QTest::newRow("311 no row: 2 years") << 311 << "MVDISPOJAHRE" << none << 1 << 9 << 10;
    QTest::newRow("311 stored 1") << 311 << "MVDISPOJAHRE" << QVariant(1) << 0 << 0 << 1;
    QTest::newRow("311 stored 10") << 311 << "MVDISPOJAHRE" << QVariant(10) << 9 << 4 << 5;
    // Zero years lies below the range of 1 to 10. The entry falls back to index 1, two years, and
    // does not compute index -1.
    QTest::newRow("311 stored 0: 2 years") << 311 << "MVDISPOJAHRE" << QVariant(0) << 1 << 1 << 2;
    // The other end of the range: 12 would be index 11, past the last item, and also falls back to
    // two years.
    QTest::newRow("311 stored 12: 2 years") << 311 << "MVDISPOJAHRE" << QVariant(12) << 1 << 2 << 3;
    // From 312 on, the stored value is the index itself, so choosing item 3 stores 3 and a missing
    // row ticks item 0.
    QTest::newRow("312 no row") << 312 << "SMTPTLS" << none << 0 << 3 << 3;
    QTest::newRow("313 stored 1") << 313 << "SMTSSLIOHANDLER" << QVariant(1) << 1 << 0 << 0;
    // A stored 7 matches none of the entry's items, and the first one is ticked instead.
    QTest::newRow("314 stored 7: item 0") << 314 << "SMTAUTHTYPE" << QVariant(7) << 0 << 2 << 2;
}

void TestDispatchNodes260to319::yearsOfTheDispo()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QVariant, stored);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(int, value);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (stored.isValid())
        h.exec(insertParam(name, "1", stored.toString()));
    // A row of another variant that has to disappear, since these entries clear the whole name
    // before they write. The comparison with a one-element list further down proves it.
    h.exec(insertParam(name, "NACHBAR", "3"));
    ChoiceSeen seen;
    scriptChoice(h, seen, chosen);
    h.run(node, kNode);
    QCOMPARE(seen.prompt, kNode);
    QCOMPARE(seen.ticked, preselected);
    if (node == 311)
        QCOMPARE(seen.items.value(9), QStringLiteral("10 Jahre"));
    QCOMPARE(h.rows(name), QStringList{"1:" + QString::number(value)});
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

void TestDispatchNodes260to319::automaticInvoiceKind_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no row
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("value");
    // The two items stand for the values 0 and 3 and for nothing between. Choosing item 1 stores
    // 3, and item 0 stores 0.
    QTest::newRow("no row") << QVariant() << 0 << 1 << 3;
    QTest::newRow("stored 3") << QVariant(3) << 1 << 0 << 0;
    // Of the stored values just 3 ticks the mail item. The cases 1, 2 and 5 tick the printout, and
    // whichever item is then chosen replaces the old number by 0 or 3.
    QTest::newRow("stored 1") << QVariant(1) << 0 << 0 << 0;
    QTest::newRow("stored 2") << QVariant(2) << 0 << 1 << 3;
    QTest::newRow("stored 5") << QVariant(5) << 0 << 1 << 3;
}

void TestDispatchNodes260to319::automaticInvoiceKind()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QVariant, stored);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(int, value);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (stored.isValid())
        h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMTEXT1) VALUES "
               "('AUTORECH','PARAM'," +
               stored.toString() + ",'Firma')");
    // The PARAMSSL row belongs to the entry 317 and must come through unchanged. This entry
    // therefore may not clear the whole name as 311 does.
    h.exec(insertParam("AUTORECH", "PARAMSSL", "3"));
    ChoiceSeen seen;
    scriptChoice(h, seen, chosen);
    h.run(282, kNode);
    QCOMPARE(seen.prompt, QStringLiteral("Wie sollen automatische Rechnungen erzeugt werden:"));
    QCOMPARE(seen.items, (QStringList{"Als Ausdruck", "Als Mail mit PDF-Anhang"}));
    QCOMPARE(seen.ticked, preselected);
    // Each element is a variant and its PARAMINT1. For the case of a stored 3 with item 0 chosen,
    // the expected list is "PARAM:0" and "PARAMSSL:3".
    QCOMPARE(h.rows("AUTORECH"), (QStringList{"PARAM:" + QString::number(value), "PARAMSSL:3"}));
    QCOMPARE(textOf(h.value("PARAMTEXT1", "AutoRech", "Param")),
             stored.isValid() ? QString("Firma") : QString());
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// 289: the main-window field follows the switch; a journal row only on a change.
void TestDispatchNodes260to319::electronicSignature_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("journal");
    // The journal text names the new state first and the old one in brackets, so the expected text
    // depends on the direction of the change.
    QTest::newRow("off to on") << false << 1 << QStringList{kChanged + " auf JA (vorher war NEIN)"};
    QTest::newRow("on to off") << true << 0 << QStringList{kChanged + " auf NEIN (vorher war JA)"};
    QTest::newRow("on stays on") << true << 1 << QStringList();
    QTest::newRow("off stays off") << false << 0 << QStringList();
    QTest::newRow("cancelled") << true << -1 << QStringList();
}

void TestDispatchNodes260to319::electronicSignature()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(bool, before);
    QFETCH(int, chosen);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The state and the row are set to the same value, as they are after a normal switch. The
    // dialog's tick is then expected to agree with both.
    h.state.bElektronische_Signatur_EingangsRechnungen_Aktiv = before;
    // On and off are told apart by the variant, "1" or "0"; the number column stays NULL. An entry
    // that looked at PARAMINT1 would find nothing in either case.
    h.exec(insertParam("ELEKTRSIGNEINGR", before ? "1" : "0"));
    ChoiceSeen seen;
    scriptChoice(h, seen, chosen);
    h.run(289, kNode);
    QCOMPARE(seen.prompt, QStringLiteral("Elektronische Signatur erforderlich (Eingangsrechnungen)"));
    QCOMPARE(seen.ticked, before ? 1 : 0);
    // A cancelled dialog returns a negative choice and must keep the old state; otherwise item 1
    // means on.
    const bool after = chosen < 0 ? before : chosen == 1;
    QCOMPARE(h.state.bElektronische_Signatur_EingangsRechnungen_Aktiv, after);
    // Switching on leaves the variant "1" alone. Switching off leaves no row, not even the "0" row
    // that was there before: in the case "off stays off" the row is deleted although nothing is
    // journaled. Only a cancelled dialog leaves the table as it was.
    const QStringList stored = chosen < 0 ? QStringList{before ? "1" : "0"}
                               : after    ? QStringList{"1"}
                                          : QStringList();
    QCOMPARE(variantsOf(h, "ELEKTRSIGNEINGR"), stored);
    QCOMPARE(h.journalTexts(), journal);
}

// ---- inputs -------------------------------------------------------------------

void TestDispatchNodes260to319::plainInputs_data()
{
    // A row covers one single-field entry from prefill to storage. An empty setup means that no
    // row exists and the prefill must be the entry's default. An empty message means that the
    // input is accepted; otherwise the stored column holds the old value that has to survive.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("shown"); // "label=value"
    QTest::addColumn<QString>("hint");      // plain hint
    QTest::addColumn<QString>("htmlHint");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored"); // empty with a message: unchanged
    QTest::addColumn<QString>("message");
    QTest::newRow("262 no row: 1") << 262 << QString() << QStringList{"Tage:=1"} << ""
                                   << ""
                                   << "3"
                                   << "AutoAuftrTage"
                                   << "1"
                                   << "PARAMINT1"
                                   << "3" << QString();
    // The old value 2 must still be there after the refusal. The message quotes both the typed
    // text and the field's label, so a change to the label changes this text as well.
    QTest::newRow("262 letters refused")
        << 262 << insertParam("AUTOAUFTRTAGE", "1", "2") << QStringList{"Tage:=2"} << ""
        << ""
        << "drei"
        << "AutoAuftrTage"
        << "1"
        << "PARAMINT1"
        << "2"
        << "\"drei\" ist keine gültige Zahl für \"Tage\": erwartet wird eine ganze Zahl (nur Ziffern, ohne "
           "Punkt und Komma).";
    QTest::newRow("264 no row: 4") << 264 << QString() << QStringList{"Tage:=4"} << ""
                                   << ""
                                   << "6"
                                   << "AutoAuftrKulanz"
                                   << "1"
                                   << "PARAMINT1"
                                   << "6" << QString();
    // The default text contains the {AUFTRNR} variable literally, and so does what is stored. It
    // is not replaced when the parameter is entered.
    QTest::newRow("265 description written")
        << 265 << QString() << QStringList{"Text:=Auto-Auftrag {AUFTRNR}"} << ""
        << "Dieser Text wird als VA-Name in den Auftrag genommen. Verwenden Sie die Variable "
           "<b>{AUFTRNR}</b>, um "
           "die Auftragsnummer zur Laufzeit einzusetzen."
        << "Miete {AUFTRNR}"
        << "AutoAuftrText"
        << "1"
        << "PARAMTEXT1"
        << "Miete {AUFTRNR}" << QString();
    QTest::newRow("273") << 273 << insertText("AUTOMAILNOPACK1", "1", "PARAMTEXT1", "alt@firma.de")
                         << QStringList{"EMail-Adresse des Vertriebsleiters:=alt@firma.de"}
                         << "Ohne diese Adresse gehen automatische E-Mails nur an den Auftragsbearbeiter."
                         << ""
                         << "vl@firma.de"
                         << "AutoMailNoPack1"
                         << "1"
                         << "PARAMTEXT1"
                         << "vl@firma.de" << QString();
    // The hint demands an existing file, yet the path is stored exactly as typed even though it
    // does not exist.
    QTest::newRow("284 path not tested")
        << 284 << QString() << QStringList{"Pfad und Dateiname:=CompanyManual.docx"}
        << "Der Pfad und die Datei müssen existieren!"
        << ""
        << "/gibt/es/nicht.docx"
        << "CompanyManual"
        << "PathAndFile"
        << "PARAMTEXT1"
        << "/gibt/es/nicht.docx" << QString();
    QTest::newRow("306 HTML hint") << 306 << QString() << QStringList{"EMail-Adresse(n):="} << ""
                                   << "An diese Mail-Adresse(n) gehen automatische E-Mails beim <b>Buchen "
                                      "des Lagerzugangs aufgrund einer "
                                      "Bestellung</b>.<br><br>Mehrere Adressen sind möglich und müssen mit "
                                      "<b>;</b> getrennt werden.<br><br>Leer: "
                                      "Funktion ausgeschaltet!"
                                   << "a@b.de;c@d.de"
                                   << "AutoMailZugBest"
                                   << "1"
                                   << "PARAMTEXT1"
                                   << "a@b.de;c@d.de" << QString();
}

void TestDispatchNodes260to319::plainInputs()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, setup);
    QFETCH(QStringList, shown);
    QFETCH(QString, hint);
    QFETCH(QString, htmlHint);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Without a setup statement the table has no row for the entry, so the labels recorded below
    // show its built-in default.
    if (!setup.isEmpty())
        h.exec(setup);
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    InputSeen seen;
    scriptInput(h, seen, {typed});
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.heading, QStringLiteral("Knoten eingeben"));
    QCOMPARE(seen.labels, shown);
    // An entry with an HTML hint puts the same text into the plain label as well, so for those
    // rows the plain hint is compared with the HTML text and not with the empty hint column.
    QCOMPARE(seen.hint, htmlHint.isEmpty() ? hint : htmlHint);
    QCOMPARE(seen.htmlHint, htmlHint);
    QCOMPARE(textOf(h.value(column, name, variant)), stored);
    QCOMPARE(h.journalTexts(), message.isEmpty() ? QStringList{kChanged} : QStringList());
    // Node 265 fills a second column along with its value. It is checked here rather than through
    // a table column, because it applies to this one entry of the list.
    if (node == 265)
        QCOMPARE(h.value("BESCHREIBUNG", name, variant).toString(),
                 QStringLiteral("VA-Text für Auto-Auftrag"));
}

// Whole numbers with a range of their own: a text that is no number is refused with
// the range message, never stored as 0.
void TestDispatchNodes260to319::rangedNumbers_data()
{
    // The cases sit on the edges of each range: 7 and 0 around 1 to 6, 0, 999 and 1000 for 269,
    // and -1, 100 and 101 for 271. The refusal text names the range, which is why each node has a
    // text of its own.
    QTest::addColumn<int>("node");
    QTest::addColumn<QVariant>("stored"); // invalid: no row
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // refusal; empty: stored
    const QString m266 = "Falsche Eingabe! Nur 1-6 zulässig!";
    const QString m269 = "Falsche Eingabe! Nur 0-999 zulässig!";
    const QString m271 = "Falsche Eingabe! Nur 0-100 zulässig!";
    QTest::newRow("266 no row shows 1, 3 stored") << 266 << QVariant() << "1"
                                                  << "3" << QString();
    QTest::newRow("266 7 refused") << 266 << QVariant(2) << "2"
                                   << "7" << m266;
    QTest::newRow("266 0 refused") << 266 << QVariant(2) << "2"
                                   << "0" << m266;
    QTest::newRow("266 letters refused") << 266 << QVariant(2) << "2"
                                         << "drei" << m266;
    QTest::newRow("269 no row shows 0, 999 stored") << 269 << QVariant() << "0"
                                                    << "999" << QString();
    QTest::newRow("269 0 stored") << 269 << QVariant(15) << "15"
                                  << "0" << QString();
    QTest::newRow("269 1000 refused") << 269 << QVariant(15) << "15"
                                      << "1000" << m269;
    // Zero is a valid value for this entry and switches it off. A conversion that turns "zehn"
    // into 0 would pass the range check and switch the percentage off by a typing error, so the
    // text must be refused before the range is looked at.
    QTest::newRow("269 letters refused, not stored as 0") << 269 << QVariant(15) << "15"
                                                          << "zehn" << m269;
    // An empty field is refused here and does not mean 0. Node 292 treats an empty field the other
    // way.
    QTest::newRow("269 empty refused") << 269 << QVariant(15) << "15"
                                       << "" << m269;
    QTest::newRow("271 no row shows 45") << 271 << QVariant() << "45"
                                         << "100" << QString();
    QTest::newRow("271 101 refused") << 271 << QVariant(45) << "45"
                                     << "101" << m271;
    QTest::newRow("271 -1 refused") << 271 << QVariant(45) << "45"
                                    << "-1" << m271;
}

void TestDispatchNodes260to319::rangedNumbers()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The name and the label follow from the node, so the data rows need not repeat them. A
    // further node needs a branch in both expressions, since the last branch takes whatever is not
    // 266 or 269.
    const QString name = node == 266 ? "AutoAuftrVK" : node == 269 ? "VKProzent" : "KunFToleranz";
    const QString label = node == 266   ? "VK festlegen (1-6):"
                          : node == 269 ? "Prozent-Wert (0=Ausschalten):"
                                        : "Neue Tage (0=Ausschalten):";
    if (stored.isValid())
        h.exec(insertParam(name.toUpper(), "1", stored.toString()));
    // A customer with a tolerance of 14 is present for all three nodes. A stored value of 271 must
    // overwrite it, and a refusal or another node must leave it alone.
    h.exec("INSERT INTO ~KUN (ADRNR,FaelligkeitsToleranz) VALUES (1,14)");
    // A stored value of 266 leads to the question whether prices are to be copied, and an
    // unexpected message would fail the test. It is answered with No, since copying is tested in
    // priceLevelCopiesPrices. The expected text is just the beginning of the question.
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    else if (node == 266)
        ui->expectMessage(mrNo, "Wollen Sie den VK 1 nun in den VK " + typed + " übernehmen?",
                          MsgDlgType::Confirmation);
    InputSeen seen;
    scriptInput(h, seen, {typed});
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.labels, QStringList{label + '=' + shown});
    QCOMPARE(seen.heading,
             node == 271 ? QStringLiteral("Knoten eingeben. Ändert auch die Tage bei bestehenden Kunden!")
                         : QStringLiteral("Knoten eingeben"));
    const QVariant after = h.value("PARAMINT1", name, "1");
    // On success the number is compared as text with what was typed. On a refusal the old row must
    // be unchanged, and comparing isValid first keeps a missing row from passing as the number 0.
    if (message.isEmpty()) {
        QCOMPARE(after.toString(), typed);
        QCOMPARE(h.journalTexts(), QStringList{kChanged});
    } else {
        QCOMPARE(after.isValid(), stored.isValid());
        QCOMPARE(after.toInt(), stored.toInt());
        QVERIFY(h.journal.isEmpty());
    }
    // The count of customers still at 14 drops to 0 for an accepted value of 271, for example 100.
    // In each other case the one customer must still be counted.
    QCOMPARE(h.count("KUN", "FaelligkeitsToleranz=14"), message.isEmpty() && node == 271 ? 0 : 1);
}

// 266: Yes copies sales price 1 into the empty prices of the level, only for
// articles of kind 1; nothing is copied when the parameter could not be stored.
void TestDispatchNodes260to319::priceLevelCopiesPrices_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // 0: not asked
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("prices"); // ARTNR:VKPREIS3 after
    // A price of NULL is written as an empty string after the colon, so "B:" differs from "A:0".
    // Both count as empty for the copy, while C has a price of its own and D is an article of kind
    // 2.
    const QStringList before{"A:0", "B:", "C:5", "D:0"};
    QTest::newRow("Yes copies into empty prices of kind 1")
        << "3" << int(mrYes) << false << QStringList{"A:10", "B:10", "C:5", "D:0"};
    // The typed text has blanks around it. The level must be used as the parsed number, both in
    // the question, which then reads "VK 3", and in choosing the price column VKPREIS3.
    QTest::newRow("the level's number as parsed")
        << " 3 " << int(mrYes) << false << QStringList{"A:10", "B:10", "C:5", "D:0"};
    QTest::newRow("No copies nothing") << "3" << int(mrNo) << false << before;
    // The question follows the storing of the parameter. If that fails, it must not appear, and
    // the answer 0 marks that no question is expected.
    QTest::newRow("parameter refused: not asked, nothing copied") << "3" << 0 << true << before;
}

void TestDispatchNodes260to319::priceLevelCopiesPrices()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, refuse);
    QFETCH(QStringList, prices);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertParam("AUTOAUFTRVK", "1", "1"));
    h.exec("INSERT INTO ~MART (ARTNR,ARTIKELART,VKPREIS1,VKPREIS3) VALUES ('A',1,10,0)");
    h.exec("INSERT INTO ~MART (ARTNR,ARTIKELART,VKPREIS1,VKPREIS3) VALUES ('B',1,10,NULL)");
    h.exec("INSERT INTO ~MART (ARTNR,ARTIKELART,VKPREIS1,VKPREIS3) VALUES ('C',1,10,5)");
    h.exec("INSERT INTO ~MART (ARTNR,ARTIKELART,VKPREIS1,VKPREIS3) VALUES ('D',2,10,0)");
    // The stored level is already 1 at this point, so the refusal hits the update of an existing
    // row. In this branch the error is the single message expected; a question in addition would
    // be an unexpected one.
    if (refuse) {
        refuseWritesOf(h, ofName("AutoAuftrVK"));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    } else {
        ui->expectMessage(
            answer,
            "Wollen Sie den VK 1 nun in den VK 3 übernehmen?\r\n(Bestehende Preise werden NICHT "
            "überschrieben!)",
            MsgDlgType::Confirmation);
    }
    InputSeen seen;
    scriptInput(h, seen, {typed});
    h.run(266, kNode);
    QVERIFY(ui->verifyAllConsumed());
    // The buttons are checked for the question alone. In the refused case the first message is the
    // error.
    if (!refuse)
        QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYesNo));
    QStringList after;
    OpenQryAdo(h.q(), QStringList{"SELECT ARTNR, VKPREIS3 FROM ~MART ORDER BY ARTNR"});
    // The prices are read back through the harness's own query. It has to be closed after the
    // loop, because h.value and the helpers that follow use the database again.
    for (; !h.q()->eof(); h.q()->next()) {
        const QVariant price = h.q()->fieldByName("VKPREIS3").value();
        after << h.q()->fieldByName("ARTNR").asString() + ':' +
                     (price.isNull() ? QString() : QString::number(price.toDouble()));
    }
    h.q()->close();
    QCOMPARE(after, prices);
    // The setup stored 1, so after a refusal 1 must still be there, and both accepted inputs, "3"
    // and " 3 ", must give 3.
    QCOMPARE(h.value("PARAMINT1", "AutoAuftrVK", "1").toInt(), refuse ? 1 : 3);
    QCOMPARE(h.journalTexts(), refuse ? QStringList() : QStringList{kChanged});
}

// 271: the new tolerance goes to every customer, only once it is stored.
void TestDispatchNodes260to319::toleranceOfEveryCustomer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("customers");
    QTest::newRow("30 for every customer") << "30" << false << QStringList{"1:30", "2:30", "3:30"};
    QTest::newRow("0 switches off") << "0" << false << QStringList{"1:0", "2:0", "3:0"};
    // The second character is the letter o. A lenient conversion that stopped at it would store 3
    // and spread it to the customers.
    QTest::newRow("a typo changes nobody") << "3o" << false << QStringList{"1:10", "2:", "3:45"};
    // The customers may be changed only after the parameter is stored. If its write fails, the old
    // values 10, NULL and 45 have to stay, so the test would notice a customer update that came
    // first.
    QTest::newRow("parameter refused: nobody changed") << "30" << true << QStringList{"1:10", "2:", "3:45"};
}

void TestDispatchNodes260to319::toleranceOfEveryCustomer()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, typed);
    QFETCH(bool, refuse);
    QFETCH(QStringList, customers);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec("INSERT INTO ~KUN (ADRNR,FaelligkeitsToleranz) VALUES (1,10)");
    // A customer without a tolerance is included on purpose for the comparison: an update limited
    // to filled values would leave it empty, while the expected result gives it the new number as
    // well.
    h.exec("INSERT INTO ~KUN (ADRNR,FaelligkeitsToleranz) VALUES (2,NULL)");
    h.exec("INSERT INTO ~KUN (ADRNR,FaelligkeitsToleranz) VALUES (3,45)");
    // No parameter row exists in this test, so the refused write is an insert, in contrast to the
    // price level test.
    if (refuse) {
        refuseWritesOf(h, ofName("KunFToleranz"));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    } else if (typed == "3o") {
        ui->expectMessage(mrOk, "Falsche Eingabe! Nur 0-100 zulässig!", MsgDlgType::Error);
    }
    InputSeen seen;
    scriptInput(h, seen, {typed});
    h.run(271, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QStringList after;
    OpenQryAdo(h.q(), QStringList{"SELECT ADRNR, FaelligkeitsToleranz AS T FROM ~KUN ORDER BY ADRNR"});
    for (; !h.q()->eof(); h.q()->next())
        after << h.q()->fieldByName("ADRNR").asString() + ':' + h.q()->fieldByName("T").asString();
    h.q()->close();
    QCOMPARE(after, customers);
    // Whether the value was accepted is read off the expected customers and not from a column of
    // its own. This works as long as no accepted case sets the first customer to 10, so a new data
    // row must avoid that value.
    const bool stored = customers.first() != "1:10";
    QCOMPARE(h.paramCount("PARAMNAME='KUNFTOLERANZ'"), stored ? 1 : 0);
    QCOMPARE(h.journalTexts(), stored ? QStringList{kChanged} : QStringList());
}

// 267 and 268: three rows in one transaction; the texts formatted, the hours 1 to 48.
void TestDispatchNodes260to319::reminderForwarding_data()
{
    // The typed values come in the order of the fields: group, person, hours. The expected rows
    // are sorted by variant instead, so the person stands first there. In "ANPERS:Meier||" the two
    // empty places are the missing number and the missing description.
    QTest::addColumn<int>("node");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message"); // refusal
    QTest::addColumn<bool>("refuseLast");
    QTest::addColumn<QStringList>("rows"); // VARIANT:PARAMTEXT1|PARAMINT1|BESCHREIBUNG after
    const QStringList before{"ANPERS:Meier||", "FUNKTION:Lager||", "FUNKTIONSTD:|8|"};
    // The apostrophe is stored as an acute accent, "O´Neil". 48 is the highest number of hours
    // accepted. The description goes to the two text rows, while the hours row keeps none.
    QTest::newRow("267 stored, an apostrophe formatted")
        << 267 << QStringList{"Monteure", "O'Neil", "48"} << QString() << false
        << QStringList{"ANPERS:O´Neil||Erinnerung Gruppe", "FUNKTION:Monteure||Erinnerung Gruppe",
                       "FUNKTIONSTD:|48|"};
    // One hour is the lowest value accepted. The entry writes the same three variants as 267, but
    // under another name and with another description.
    QTest::newRow("268 description") << 268 << QStringList{"Lager", "MM", "1"} << QString() << false
                                     << QStringList{"ANPERS:MM||Verspätete Erinnerung Gruppe",
                                                    "FUNKTION:Lager||Verspätete Erinnerung Gruppe",
                                                    "FUNKTIONSTD:|1|"};
    QTest::newRow("267 49 hours refused") << 267 << QStringList{"Monteure", "MM", "49"}
                                          << "Falsche Eingabe! Nur 1-48 Stunden zulässig!" << false << before;
    QTest::newRow("267 letters refused") << 267 << QStringList{"Monteure", "MM", "acht"}
                                         << "Falsche Eingabe! Nur 1-48 Stunden zulässig!" << false << before;
    QTest::newRow("268 0 hours refused") << 268 << QStringList{"Monteure", "MM", "0"}
                                         << "Falsche Eingabe! Nur 1-48 Stunden zulässig!" << false << before;
    // Group and hours are valid, and the write of the person is refused. The other two rows must
    // return to Lager and 8, which needs all three writes in one transaction.
    QTest::newRow("267 last write refused: nothing changed")
        << 267 << QStringList{"Monteure", "MM", "12"} << kRefused << true << before;
}

void TestDispatchNodes260to319::reminderForwarding()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(bool, refuseLast);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The two entries differ in the name of their rows. The setup fills just the name under test,
    // so the count of three rows at the end also shows that nothing was written under the other
    // one.
    const QString name = node == 267 ? "ERINNWEITER" : "ERINNWEITER2";
    h.exec(insertText(name, "ANPERS", "PARAMTEXT1", "Meier"));
    h.exec(insertText(name, "FUNKTION", "PARAMTEXT1", "Lager"));
    h.exec(insertParam(name, "FUNKTIONSTD", "8"));
    // Refuses the update of the person's row alone and lets those of the group and the hours pass.
    // The rows exist from the setup, so an update is the write to stop.
    if (refuseLast)
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, "NEW.PARAMVARIANTE='ANPERS'");
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    InputSeen seen;
    scriptInput(h, seen, typed);
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.heading, QStringLiteral("Knoten festlegen:"));
    QCOMPARE(seen.labels,
             (QStringList{"Gruppe, die überwacht werden soll:=Lager",
                          "Person, zu der weitergeleitet werden soll:=Meier", "Ab wieviel Stunden:=8"}));
    QVERIFY(seen.personPanel);
    // Just the beginning of the hint is compared, which is enough to tell the hint of 267 from
    // that of 268.
    QVERIFY(seen.htmlHint.startsWith(node == 267
                                         ? "Legt fest, dass Erinnerungen für Personen einer <b>bestimmten "
                                           "Gruppe</b> (anhand der Personen-Funktion"
                                         : "Legt fest, dass verspätete Erinnerungen"));
    QStringList after;
    // Each row is put together from three columns, so a value that landed in the wrong column
    // shows as a shift of the bar. The hours row reads "FUNKTIONSTD:|48|".
    for (const QString& variant : variantsOf(h, name))
        after << variant + ':' + textOf(h.value("PARAMTEXT1", name, variant)) + '|' +
                     textOf(h.value("PARAMINT1", name, variant)) + '|' +
                     textOf(h.value("BESCHREIBUNG", name, variant));
    QCOMPARE(after, rows);
    QCOMPARE(h.paramCount("1=1"), 3);
    QCOMPARE(h.journalTexts(), message.isEmpty() ? QStringList{kChanged} : QStringList());
}

// 267 as a person uses it: the search button beside the person field fills it from
// the person picker; OK stores.
void TestDispatchNodes260to319::reminderPersonPickedInTheDialog()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The picker is set on the class and not on one dialog, so it would still be in force for
    // later tests. Here it returns "KW" at once and opens no window.
    TDlgInputPara::setPersonPicker([](QWidget*) { return std::optional<QString>("KW"); });
    // The guard clears the picker when the test ends, including when a failed QCOMPARE returns
    // early.
    const auto resetPicker = qScopeGuard([] { TDlgInputPara::setPersonPicker({}); });
    // Replaces the way the entry runs its dialog: the dialog is really shown and worked with a
    // mouse click, where the scripts of the other tests set its fields directly. No script is
    // queued for this reason.
    h.dispatcher().context().runModal = [](QDialog& dlg) {
        dlg.show();
        // The click needs a window that is on the screen, and isVisible below is true just for a
        // shown dialog. If the window does not appear or the button is missing, the dialog counts
        // as rejected, nothing is stored, and the comparisons after h.run fail.
        if (!QTest::qWaitForWindowExposed(&dlg))
            return int(QDialog::Rejected);
        auto* search = dlg.findChild<QToolButton*>("btnPers2Search");
        if (!search || !search->isVisible())
            return int(QDialog::Rejected);
        QTest::mouseClick(search, Qt::LeftButton);
        // The fields 1 and 3 are typed, but field 2, the person, is left out. The "KW" stored for
        // it can therefore have come only through the search button.
        dlg.findChild<QLineEdit*>("fldInput1")->setText("Fahrer");
        dlg.findChild<QLineEdit*>("fldInput3")->setText("24");
        // click runs the handler of OK before it returns, so the dialog's result is already set
        // when the next line reads it.
        dlg.findChild<QPushButton*>("btnOK")->click();
        return dlg.result();
    };
    h.run(267, QStringLiteral("Weiterleitung"));
    QCOMPARE(h.value("PARAMTEXT1", "ErinnWeiter", "AnPers").toString(), QStringLiteral("KW"));
    QCOMPARE(h.value("PARAMTEXT1", "ErinnWeiter", "Funktion").toString(), QStringLiteral("Fahrer"));
    QCOMPARE(h.value("PARAMINT1", "ErinnWeiter", "FunktionStd").toInt(), 24);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// ---- mails to customers and automatic invoices ---------------------------------------

void TestDispatchNodes260to319::customerMailTexts_data()
{
    QTest::addColumn<int>("node");
    // The number chosen in the company selector. It decides the suffix of the stored name and the
    // company named in the hint.
    QTest::addColumn<int>("company"); // -1: selector hidden
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("refused"); // the text's write refused
    const QString head =
        "Dieser Text wird an den Anfang der Mail an den <b>Kunden gesetzt</b>.<br>Der Text kann "
        "HTML-Tags enthalten.<br>";
    const QString foot =
        "Dieser Text wird an das Ende der Mail gesetzt. Der Text kann HTML-Tags enthalten. (";
    QTest::newRow("275 without companies")
        << 275 << -1 << "AUTOKUVOKOPF" << head << "Guten Tag" << kResultSaved << false;
    // Company 2 reads and writes AUTOKUVOKOPF2, and its name is appended to the hint.
    QTest::newRow("275 company 2") << 275 << 2 << "AUTOKUVOKOPF2" << head + "Zwei GmbH"
                                   << "Hallo <b>Kunde</b>" << kResultSaved << false;
    // Company 1 has no suffix and shares the plain name with an installation that shows no company
    // selector. Data stored before companies were used thus belongs to company 1.
    QTest::newRow("275 company 1 uses the plain name") << 275 << 1 << "AUTOKUVOKOPF" << head + "Eins GmbH"
                                                       << "Hallo" << kResultSaved << false;
    // An empty text is a valid input that overwrites the old one and is journaled. It must not be
    // taken for a cancelled dialog.
    QTest::newRow("275 empty text stored")
        << 275 << -1 << "AUTOKUVOKOPF" << head << "" << kResultSaved << false;
    QTest::newRow("275 cancelled") << 275 << -1 << "AUTOKUVOKOPF" << head << "weg" << kResultCancelled
                                   << false;
    // The hint of the footer puts the company in brackets, whereas the header's hint appends it
    // bare. Without a company the brackets stay and are empty, as the next case shows.
    QTest::newRow("278 company 3") << 278 << 3 << "AUTOKUVOFUSS3" << foot + "Drei GmbH)"
                                   << "Mit freundlichen Grüßen" << kResultSaved << false;
    QTest::newRow("278 without companies") << 278 << -1 << "AUTOKUVOFUSS" << foot + ")"
                                           << "Gruß" << kResultSaved << false;
    QTest::newRow("275 write refused")
        << 275 << -1 << "AUTOKUVOKOPF" << head << "Neu" << kResultSaved << true;
    QTest::newRow("278 write refused") << 278 << 3 << "AUTOKUVOFUSS3" << foot + "Drei GmbH)"
                                       << "Neu" << kResultSaved << true;
}

void TestDispatchNodes260to319::customerMailTexts()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(int, company);
    QFETCH(QString, name);
    QFETCH(QString, hint);
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(bool, refused);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The index is the company number, so place 0 is left empty. names.value(2) is "Zwei GmbH".
    const QStringList names{"", "Eins GmbH", "Zwei GmbH", "Drei GmbH"};
    // The first argument tells whether the selector is shown; -1 hides it and passes an empty
    // name.
    h.company = makeCompanyContext(company >= 0, company, company >= 0 ? names.value(company) : QString());
    const QString base = node == 275 ? "AUTOKUVOKOPF" : "AUTOKUVOFUSS";
    // Texts are stored for the plain name and for the suffixes 2 and 3, and each contains its own
    // name. Reading or writing the wrong one of the three is then seen in the memo or in the
    // comparison afterwards.
    for (const QString& stored : {base, base + "2", base + "3"})
        h.exec("INSERT INTO ~JYVPARAMTEXT (PARAMNAME,PARAMTEXT) VALUES ('" + stored + "','Text " + stored +
               "')");
    if (refused) {
        QVERIFY(h.refuseWrites("JYVPARAMTEXT", testsupport::WriteKind::Update, "1=1"));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    // No field is typed, since these entries consist of the memo alone. The text from the data row
    // goes in as the memo.
    InputSeen seen;
    scriptInput(h, seen, {}, result, typed);
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen.heading, QStringLiteral("Text"));
    QVERIFY(seen.memoShown);
    QCOMPARE(seen.memo, "Text " + name);
    QCOMPARE(seen.htmlHint, hint);
    QVERIFY(seen.labels.isEmpty());
    if (node == 278)
        QCOMPARE(seen.height, 700);
    const bool saved = result == kResultSaved && !refused;
    // The condition reads as "this is the addressed text and it was saved"; then the typed text is
    // expected, otherwise the original. For company 2 only AUTOKUVOKOPF2 changes, and after a
    // cancel or a refusal none of them does.
    for (const QString& stored : {base, base + "2", base + "3"})
        QCOMPARE(ReadJyvParamText(h.q(), stored), stored == name && saved ? typed : "Text " + stored);
    // The save must replace the existing text and not add a second row of the same name.
    QCOMPARE(h.count("JYVPARAMTEXT", "1=1"), 3);
    QCOMPARE(h.journalTexts(), saved ? QStringList{kChanged} : QStringList());
}

// Entries whose row carries the company suffix and whose texts name the company.
void TestDispatchNodes260to319::companyInputs_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QStringList>("journal");
    const QString subject = "Betreff für das Auto-Mail. [AuftrNr] kann als Platzhalter verwendet werden. (";
    const QString bcc = "Das Format muss eingehalten werden: info@firma.de;buchhaltung@firma.de";
    // Company 2 puts its suffix on the variant, giving BETREFF2, while the name AUTOKUVO stays the
    // same. This differs from the mail texts, where the name itself takes the suffix.
    QTest::newRow("276 company 2") << 276 << 2 << "Knoten eingeben" << subject + "Zwei GmbH)"
                                   << QStringList{"Auftrag [AuftrNr]"} << "AUTOKUVO"
                                   << "BETREFF2" << QStringList{kChanged};
    QTest::newRow("276 hidden selector")
        << 276 << -1 << "Knoten eingeben" << subject + ")" << QStringList{"Auftrag"} << "AUTOKUVO"
        << "BETREFF" << QStringList{kChanged};
    // Company 1 writes the variant BCC without a suffix. The company's name appears in the heading
    // here and not in the hint.
    QTest::newRow("277 company 1") << 277 << 1 << "Knoten eingeben (Eins GmbH)" << bcc
                                   << QStringList{"x@y.de"} << "AUTOKUVO"
                                   << "BCC" << QStringList{kChanged};
    // Company 2 is chosen, yet the variant stays PARAM and the heading names no company: this
    // entry does not depend on the selector. It journals the written values first and the common
    // text after them.
    QTest::newRow("283 journal with the literals")
        << 283 << 2 << "Knoten eingeben" << QString()
        << QStringList{"Muster GmbH", "rechnung@muster.de", "Anbei"} << "AUTORECH"
        << "PARAM"
        << QStringList{"AutoRech/Param / PARAMTEXT1 = 'Muster GmbH' / PARAMTEXT2 = 'rechnung@muster.de' / "
                       "PARAMTEXT3 = 'Anbei'",
                       kChanged};
    QTest::newRow("317 company 3")
        << 317 << 3 << "Knoten eingeben (Drei GmbH)" << QString()
        << QStringList{"Drei GmbH", "d@drei.de", "Text"} << "AUTORECH"
        << "PARAMSSL3"
        << QStringList{
               "AutoRech/ParamSSL3 / PARAMTEXT1 = 'Drei GmbH' / PARAMTEXT2 = 'd@drei.de' / PARAMTEXT3 = "
               "'Text'",
               kChanged};
    // With the selector hidden, the heading keeps its empty brackets and the variant has no
    // suffix. Three empty inputs are still a valid save, and the journal shows them as empty
    // literals.
    QTest::newRow("317 hidden selector")
        << 317 << -1 << "Knoten eingeben ()" << QString() << QStringList{"", "", ""} << "AUTORECH"
        << "PARAMSSL"
        << QStringList{"AutoRech/ParamSSL / PARAMTEXT1 = '' / PARAMTEXT2 = '' / PARAMTEXT3 = ''", kChanged};
}

void TestDispatchNodes260to319::companyInputs()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(int, company);
    QFETCH(QString, heading);
    QFETCH(QString, hint);
    QFETCH(QStringList, typed);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    const QStringList names{"", "Eins GmbH", "Zwei GmbH", "Drei GmbH"};
    h.company = makeCompanyContext(company >= 0, company, company >= 0 ? names.value(company) : QString());
    // A row of the same name under another variant. These entries write a single row and may not
    // clear the name, so it has to be in the list of variants at the end.
    h.exec(insertText(name, "NACHBAR", "PARAMTEXT1", "bleibt"));
    InputSeen seen;
    scriptInput(h, seen, typed);
    h.run(node, kNode);
    QCOMPARE(seen.heading, heading);
    QCOMPARE(seen.hint, hint);
    // The two invoice entries offer the same five fields, and all are empty without a row. The
    // test types the first three, which are also the ones that the expected journal text names.
    if (node == 283 || node == 317) {
        QCOMPARE(seen.labels, (QStringList{"Firmen-Name (Absender):=", "Absender-Mail-Adresse:=",
                                           "Text für das Mail (Deutsch):=", "Text für das Mail (English):=",
                                           "Mail-Adresse für das Rechnungsprotokoll:="}));
    }
    // Field 1 goes to PARAMTEXT1, field 2 to PARAMTEXT2 and so on. A comparison through textOf
    // accepts NULL for an empty input, which the last data row needs.
    for (int i = 0; i < typed.size(); ++i)
        QCOMPARE(textOf(h.value(QStringLiteral("PARAMTEXT%1").arg(i + 1), name, variant)), typed.at(i));
    // BETREFF2 sorts before NACHBAR but PARAM after it, so the expected list is sorted before it
    // is compared.
    QStringList variants{"NACHBAR", variant};
    variants.sort();
    QCOMPARE(variantsOf(h, name), variants);
    QCOMPARE(h.journalTexts(), journal);
}

// Through the parameter journal itself: an action text longer than its column is cut.
void TestDispatchNodes260to319::journalTextCutToItsColumn()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The harness normally collects the journal texts in a list. Here they go through
    // xParameter_Ueberwachung into the table, because the cut to the column's width happens on
    // that way. The lambda holds a reference to h, which lives until the end of the test.
    h.dispatcher().context().journal = [&h](const QString& name, const QString& action) {
        xParameter_Ueberwachung(h.q(), nullptr, name, action, QStringLiteral("ADMIN"));
    };
    // Three texts of 60 characters make the journal text longer than its column: with the names,
    // quotes and slashes it has 248 characters. The cut at 160 falls into the address, after 51 of
    // its 60 letters.
    const QString sender(60, QLatin1Char('A'));
    const QString address(60, QLatin1Char('b'));
    const QString text(60, QLatin1Char('c'));
    InputSeen seen;
    scriptInput(h, seen, {sender, address, text});
    h.run(283, QStringLiteral("Rechnungs-Mail"));
    // The parameter itself is stored in full; the shortening concerns the journal alone.
    QCOMPARE(h.value("PARAMTEXT3", "AutoRech", "Param").toString(), text);
    const QString full = "AutoRech/Param / PARAMTEXT1 = '" + sender + "' / PARAMTEXT2 = '" + address +
                         "' / PARAMTEXT3 = '" + text + "'";
    // The two journal entries are read in the order of their key. The apostrophes are replaced one
    // character for one, so the length stays the same and the position of the cut does not depend
    // on whether the replacement or the cut comes first.
    QStringList actions;
    OpenQryAdo(h.q(),
               QStringList{"SELECT STRING_KENNZ_160_01 AS A FROM ~vdiv WHERE "
                           "IDENTIFIKATION_STRING='AENDERUNG_PARAMETER' ORDER BY IDENTIFIKATION_KENNZ_01"});
    for (; !h.q()->eof(); h.q()->next())
        actions << h.q()->fieldByName("A").asString();
    h.q()->close();
    // The journal writes its texts through the literal formatter: apostrophes become "´".
    QCOMPARE(actions, (QStringList{QString(full).replace('\'', QChar(0xB4)).left(160), kChanged}));
}

// 285: defaults without a row, PARAMTEXT5 emptied, the journal names every value.
void TestDispatchNodes260to319::wageSurcharges()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    InputSeen seen;
    scriptInput(h, seen, {"22:00", "06:00", "30", "125"});
    h.run(285, kNode);
    // These are the defaults for a missing row, 19:00 to 05:00 with 25 and 100 percent, although
    // other values have already been typed when the comparison is made: the script noted the
    // labels before typing.
    QCOMPARE(seen.labels, (QStringList{"Nachtzuschlag von Uhrzeit:=19:00", "bis Uhrzeit:=05:00",
                                       "Zuschlag in %:=25", "Sonn- und Feiertags-Zuschlag in %:=100"}));
    // This entry journals the values alone and does not add the common text, so the list has a
    // single element.
    QCOMPARE(h.journalTexts(),
             QStringList{"LohnZuschlag/Param / PARAMTEXT1 = '22:00' / PARAMTEXT2 = '06:00' / "
                         "PARAMTEXT3 = '30' / PARAMTEXT4 = '125'"});

    // A stored row: its values shown, the fifth text emptied on OK.
    h.exec("UPDATE ~JYVPARAM SET PARAMTEXT5='alt' WHERE PARAMNAME='LOHNZUSCHLAG'");
    // The labels are appended to, so without this reset the second list would start with the four
    // labels of the first run.
    seen = {};
    scriptInput(h, seen, {"21:00", "05:30", "20", "50"});
    h.run(285, kNode);
    QCOMPARE(seen.labels, (QStringList{"Nachtzuschlag von Uhrzeit:=22:00", "bis Uhrzeit:=06:00",
                                       "Zuschlag in %:=30", "Sonn- und Feiertags-Zuschlag in %:=125"}));
    QStringList stored;
    for (int i = 1; i <= 5; ++i)
        stored << textOf(h.value(QStringLiteral("PARAMTEXT%1").arg(i), "LohnZuschlag", "Param"));
    // The fifth column was filled by hand before and must be empty after the save. Through textOf
    // both NULL and an empty text satisfy this.
    QCOMPARE(stored, (QStringList{"21:00", "05:30", "20", "50", ""}));
    // The second save changed the existing row and did not add another.
    QCOMPARE(h.paramCount("1=1"), 1);
}

// 288: the base folder reported first; the sub-folders stored trimmed, each in its row.
void TestDispatchNodes260to319::customerSubFolders_data()
{
    QTest::addColumn<QString>("base"); // "<dir>": a folder that exists
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");
    // The folder's path is not known when the table is built, so "<dir>" marks its place in both
    // the base and the message. The test fills it in once the temporary folder exists.
    QTest::newRow("base exists")
        << "<dir>"
        << "Das für diese Funktion vorgesehene Verzeichnis (Basispfad) ist derzeit \"<dir>\""
        << int(MsgDlgType::Information) << kResultSaved;
    // A missing base folder leads to a warning, but the input goes on and is stored. The folder
    // must not be created on the way.
    QTest::newRow("base missing, not created")
        << "<dir>/fehlt"
        << "ACHTUNG: Das für diese Funktion vorgesehene Verzeichnis \"<dir>/fehlt\" existiert nicht!"
        << int(MsgDlgType::Warning) << kResultSaved;
    QTest::newRow("no base")
        << ""
        << "ACHTUNG: Sie haben noch kein Auftragsorientierter Kundenordner (Basispfad) definiert!"
        << int(MsgDlgType::Warning) << kResultSaved;
    // The message comes before the dialog and so appears although the input is cancelled
    // afterwards. Its beginning is enough for the expectation.
    QTest::newRow("cancelled") << ""
                               << "ACHTUNG: Sie haben noch kein" << int(MsgDlgType::Warning)
                               << kResultCancelled;
}

void TestDispatchNodes260to319::customerSubFolders()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, base);
    QFETCH(QString, message);
    QFETCH(int, type);
    QFETCH(int, result);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Base and message are replaced alike, so the message must contain the very path that is
    // placed in the state below.
    base.replace("<dir>", temp.path());
    message.replace("<dir>", temp.path());
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.state.s_Auftragsorientierter_Kundenordner_Basispfad = base;
    h.exec(insertText("AUFTRORIEN", "PFADAUFTUNTER2", "PARAMTEXT1", "Angebote"));
    // The base path's own row shares the name with the sub-folders. It is not one of the five and
    // has to keep its text through a save.
    h.exec(insertText("AUFTRORIEN", "PFAD", "PARAMTEXT1", "basis"));
    ui->expectMessage(mrOk, message, MsgDlgType(type));
    InputSeen seen;
    // The blanks around "Auftrag" are cut off and the two blanks of the fourth field become empty.
    // Empty fields still get a row, so a save leaves five sub-folder rows whatever was typed.
    scriptInput(h, seen, {" Auftrag ", "Angebote", "", "  ", "Rechnungen"}, result);
    h.run(288, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbOK));
    QCOMPARE(seen.labels, (QStringList{"Unterordner (Nr.1)=", "Unterordner (Nr.2)=Angebote",
                                       "Unterordner (Nr.3)=", "Unterordner (Nr.4)=", "Unterordner (Nr.5)="}));
    // Checked in each case and not just for the missing base, since no path through the entry may
    // create the folder.
    QVERIFY(!QDir(temp.filePath("fehlt")).exists());
    QStringList rows;
    for (const QString& variant : variantsOf(h, "AUFTRORIEN"))
        rows << variant + ':' + textOf(h.value("PARAMTEXT1", "AuftrOrien", variant));
    if (result == kResultSaved) {
        QCOMPARE(rows, (QStringList{"PFAD:basis", "PFADAUFTUNTER1:Auftrag", "PFADAUFTUNTER2:Angebote",
                                    "PFADAUFTUNTER3:", "PFADAUFTUNTER4:", "PFADAUFTUNTER5:Rechnungen"}));
        QCOMPARE(h.journalTexts(), QStringList{kChanged});
    } else {
        // After a cancel the two rows of the setup are all there is. The rows 1, 3, 4 and 5 must
        // not have been created by merely opening the dialog.
        QCOMPARE(rows, (QStringList{"PFAD:basis", "PFADAUFTUNTER2:Angebote"}));
        QVERIFY(h.journal.isEmpty());
    }
}

// 292: days and discount parsed here and written as numbers in one write.
void TestDispatchNodes260to319::lastMinuteDiscount_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("stored"); // "days|discount"; empty: refused
    QTest::addColumn<QString>("message");
    // The comma is the decimal sign of the input, but the value is stored as a number. "7,5" is
    // expected back as 7.5.
    QTest::newRow("German decimal") << "3"
                                    << "7,5"
                                    << "3|7.5" << QString();
    QTest::newRow("point refused")
        << "3"
        << "7.5"
        << ""
        << "\"7.5\" ist keine gültige Zahl für \"Rabatt %\": erwartet wird eine Zahl; das Dezimalzeichen ist "
           "das Komma, Tausenderpunkte sind nicht erlaubt.";
    // "1.234" could be meant as a little over one or as more than a thousand. It is refused and
    // not interpreted either way.
    QTest::newRow("thousands point refused")
        << "3"
        << "1.234"
        << ""
        << "\"1.234\" ist keine gültige Zahl für \"Rabatt %\": erwartet wird eine Zahl; das Dezimalzeichen "
           "ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    // An empty field counts as 0 here, and 0 days switches the discount off while the percentage
    // of 10 is still stored.
    QTest::newRow("empty days switch off") << ""
                                           << "10"
                                           << "0|10" << QString();
    QTest::newRow("empty discount") << "2"
                                    << ""
                                    << "2|0" << QString();
    QTest::newRow("discount letters refused")
        << "3"
        << "abc"
        << ""
        << "\"abc\" ist keine gültige Zahl für \"Rabatt %\": erwartet wird eine Zahl; das Dezimalzeichen ist "
           "das Komma, Tausenderpunkte sind nicht erlaubt.";
    // The days are a whole number, so the refusal uses another wording than the one for the
    // discount.
    QTest::newRow("days letters refused")
        << "drei"
        << "5"
        << ""
        << "\"drei\" ist keine gültige Zahl für \"Tage (Erf.datum - VA-Beginn)\": erwartet wird eine ganze "
           "Zahl (nur Ziffern, ohne Punkt und Komma).";
}

void TestDispatchNodes260to319::lastMinuteDiscount()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, days);
    QFETCH(QString, discount);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The row starts with 5 days and 2.25 percent and without a text. Both numbers differ from the
    // typed ones, so a write of just one of them would be noticed after a refusal.
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMFLOAT1) VALUES "
           "('AUFTRLASTMINUTE','1',5,"
           "2.25)");
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    InputSeen seen;
    scriptInput(h, seen, {days, discount});
    h.run(292, kNode);
    QVERIFY(ui->verifyAllConsumed());
    // The stored 2.25 is shown with a comma, the same form that the field accepts as input.
    QCOMPARE(seen.labels, (QStringList{"Tage (Erf.datum - VA-Beginn):=5", "Rabatt %:=2,25"}));
    QCOMPARE(seen.hint, QStringLiteral("Ausschalten: Tage auf 0 setzen!"));
    const QString after = h.value("PARAMINT1", "AuftrLastMinute", "1").toString() + '|' +
                          QString::number(h.value("PARAMFLOAT1", "AuftrLastMinute", "1").toDouble());
    // With "3" and a refused discount the expected result is still "5|2.25": valid days must not
    // be stored when the other field is wrong.
    QCOMPARE(after, stored.isEmpty() ? QStringLiteral("5|2.25") : stored);
    // A save also writes a describing text into the row. The setup left that column NULL, so an
    // empty result after a refusal shows that the row was not touched.
    QCOMPARE(textOf(h.value("PARAMTEXT1", "AuftrLastMinute", "1")),
             stored.isEmpty() ? QString()
                              : QStringLiteral("Last-Minute-Rabatt. Eingeschaltet wenn Tage > 0 angegeben."));
    QCOMPARE(h.journalTexts(), stored.isEmpty() ? QStringList() : QStringList{kChanged});
}

// 310: without a row the release of the calling program is offered.
void TestDispatchNodes260to319::minimumRelease()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Sets the release that the entry has to offer as long as no row is stored.
    h.state.sProgRelease_Quoran = QStringLiteral("240101");
    InputSeen seen;
    scriptInput(h, seen, {"241231"});
    h.run(310, kNode);
    QCOMPARE(seen.labels, QStringList{"Mind. Release (6 Ziffern):=240101"});
    QCOMPARE(h.value("PARAMTEXT1", "ProgRelQnMin", "1").toString(), QStringLiteral("241231"));
    // As for node 285, the values are journaled without the common text.
    QCOMPARE(h.journalTexts(), QStringList{"ProgRelQnMin/1 / PARAMTEXT1 = '241231'"});

    seen = {};
    scriptInput(h, seen, {}, kResultCancelled);
    h.run(310, kNode);
    // The state still says 240101, but the stored 241231 is shown: a row takes precedence over the
    // calling program's release.
    QCOMPARE(seen.labels, QStringList{"Mind. Release (6 Ziffern):=241231"});
    QCOMPARE(h.journal.size(), 1);
}

// 279: a cancelled company choice ends the entry without the signature editor.
void TestDispatchNodes260to319::companySignatureChoiceCancelled()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Both dialogs of the entry are given fakes, so the count below can tell whether the second
    // one was opened.
    h.fake("TDlgFirmensignaturAuswahl");
    h.fake("TDlgEMailSignaturFR");
    // With 0 as the user's company, the entry opens the company choice first.
    h.state.iUserFirmenID = 0;
    h.script(cancelled());
    h.run(279, QStringLiteral("Signatur"));
    // One dialog was created, the company choice, and it was released again. A count of 2 would
    // mean that the signature editor had opened in spite of the cancel.
    QCOMPARE(FakeEditor::created, 1);
    QCOMPARE(FakeEditor::freed, 1);
    QVERIFY(h.journal.isEmpty());
}

// ---- SMTP accounts with SSL and their test mail ------------------------------------

// "VARIANT:PARAMTEXT1|PARAMINT1|PARAMTEXT2|PARAMTEXT3" of every row of a name; the
// password rows show their password unscrambled.
QStringList accountRows(DispatchHarness& h, const QString& name)
{
    // Gives sslAccounts and sslAccountDeleteButton a readable picture of the stored accounts, one
    // string per row, in the order of variantsOf. Columns without a value stay empty but keep
    // their bar: host alt.host, port 25 and user alt give "SMTPSSL:alt.host|25|alt|".
    QStringList result;
    for (const QString& variant : variantsOf(h, name)) {
        const QString text1 = textOf(h.value("PARAMTEXT1", name, variant));
        // A password row is recognised by "PW" in its variant. Its text is stored scrambled, so it
        // is turned back before the comparison and the data tables can name the plain word.
        if (variant.contains("PW")) {
            result << variant + ":pw=" + PassEntschl64(text1);
            continue;
        }
        result << variant + ':' +
                      QStringList{text1, textOf(h.value("PARAMINT1", name, variant)),
                                  textOf(h.value("PARAMTEXT2", name, variant)),
                                  textOf(h.value("PARAMTEXT3", name, variant))}
                          .join('|');
    }
    return result;
}

void TestDispatchNodes260to319::sslAccounts_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("rows"); // after OK with the typed account
    const QStringList typed{"mail.firma.de", "465", "info@firma.de", "geheim"};
    // Company 2 has no account yet. The dialog offers empty fields and the port 587, not the data
    // of the plain row. The save adds SMTPSSL2 and SMTPSSLPW2 and leaves the plain rows as they
    // were.
    QTest::newRow("315 company 2") << 315 << 2 << "AUTOEMAIL"
                                   << "SMTP-Server-Daten mit SSL-Verschlüsselung eingeben (Zwei GmbH)"
                                   << QStringList{"Host-Server:=", "Port (Standard: 587, 465=STARTTLS):=587",
                                                  "User:=", "Passwort:="}
                                   << QStringList{"SMTPSSL:alt.host|25|alt|",
                                                  "SMTPSSL2:mail.firma.de|465|info@firma.de|",
                                                  "SMTPSSLPW2:pw=geheim"};
    // Company 1 works on the plain rows, so their values fill the dialog and are overwritten by
    // the save.
    QTest::newRow("315 company 1 uses the plain rows")
        << 315 << 1 << "AUTOEMAIL"
        << "SMTP-Server-Daten mit SSL-Verschlüsselung eingeben (Eins GmbH)"
        << QStringList{"Host-Server:=alt.host", "Port (Standard: 587, 465=STARTTLS):=25", "User:=alt",
                       "Passwort:=altpw"}
        << QStringList{"SMTPSSL:mail.firma.de|465|info@firma.de|", "SMTPSSLPW:pw=geheim"};
    QTest::newRow("318 selector hidden")
        << 318 << -1 << "AUTORECH"
        << "SMTP-Server-Daten für Automatische Rechnungserzeugung mit SSL-Verschlüsselung eingeben ()"
        << QStringList{"Host-Server:=alt.host", "Port (Standard 587):=25", "Absender:=alt", "Passwort:=altpw"}
        << QStringList{"SMTPSSL:mail.firma.de|465|info@firma.de|", "SMTPSSLPW:pw=geheim"};
    QTest::newRow("318 company 3") << 318 << 3 << "AUTORECH"
                                   << "SMTP-Server-Daten für Automatische Rechnungserzeugung mit "
                                      "SSL-Verschlüsselung eingeben (Drei GmbH)"
                                   << QStringList{"Host-Server:=", "Port (Standard 587):=587",
                                                  "Absender:=", "Passwort:="}
                                   << QStringList{"SMTPSSL:alt.host|25|alt|",
                                                  "SMTPSSL3:mail.firma.de|465|info@firma.de|",
                                                  "SMTPSSLPW3:pw=geheim"};
    // A company is chosen, but this entry takes no notice of it: the heading names none, and the
    // plain rows are read and written.
    QTest::newRow("319 no company")
        << 319 << 2 << "AUTOMAILBAM"
        << "SMTP-Server-Daten für automatische Bestell-Anfrage-Mails für Touren-Logistik mit "
           "SSL-Verschlüsselung eingeben"
        << QStringList{"Host-Server:=alt.host", "Port (Standard 587):=25", "Absender:=alt", "Passwort:=altpw"}
        << QStringList{"SMTPSSL:mail.firma.de|465|info@firma.de|", "SMTPSSLPW:pw=geheim"};
}

// Each account: its rows (with the company suffix where it has one), labels and
// prefill; OK stores both rows, deletes the SQL-server mail row where the entry
// says so and journals nothing.
void TestDispatchNodes260to319::sslAccounts()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(int, company);
    QFETCH(QString, name);
    QFETCH(QString, heading);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    const QStringList names{"", "Eins GmbH", "Zwei GmbH", "Drei GmbH"};
    h.company = makeCompanyContext(company >= 0, company, company >= 0 ? names.value(company) : QString());
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMTEXT2) VALUES ('" +
           name + "','SMTPSSL','alt.host',25,'alt')");
    // The password is stored in the scrambled form in which the entry expects it, so the dialog
    // can show "altpw" in the field.
    h.exec(insertText(name, "SMTPSSLPW", "PARAMTEXT1", PassVerschl64("altpw")));
    h.exec(insertText(name, "SQLSERVER", "PARAMTEXT1", "x"));
    // Nodes 318 and 319 get a mail row under AUTOEMAIL in addition to the one under their own
    // name. It must survive, which shows that deleting is limited to the entry's own name. For 315
    // both would be the same row, so it is not inserted twice.
    if (name != "AUTOEMAIL")
        h.exec(insertText("AUTOEMAIL", "SQLSERVER", "PARAMTEXT1", "x"));
    InputSeen seen;
    scriptInput(h, seen, {"mail.firma.de", "465", "info@firma.de", "geheim"});
    h.run(node, kNode);
    QCOMPARE(seen.heading, heading);
    QCOMPARE(seen.labels, shown);
    QVERIFY(seen.hint.startsWith("Geben Sie die SMTP/SSL-Daten an.<br><br>"));
    // Rows of the other company stay; the SQL-server mail row of the name goes for 315 and 318.
    QStringList expected = rows;
    // The data rows do not list the plain password row where a company with a suffix was saved, so
    // it is added here with its old password. Node 319 is left out because it writes the plain
    // rows even with company 2.
    if (company != 1 && company != -1 && node != 319)
        expected << "SMTPSSLPW:pw=altpw";
    // Node 319 does not delete the mail row of its name, so that row is expected with its text "x"
    // and three empty places.
    if (node == 319)
        expected << "SQLSERVER:x|||";
    // Both lists are sorted as whole strings, because that order can differ from the order of the
    // variants. "SMTPSSL2:" comes before "SMTPSSL:", since the digit sorts before the colon,
    // although SMTPSSL is the smaller variant.
    expected.sort();
    QStringList actual = accountRows(h, name);
    actual.sort();
    QCOMPARE(actual, expected);
    // Just 315 removes the row under AUTOEMAIL; after 318 and 319 it must still be counted.
    QCOMPARE(h.count("JYVPARAM", "PARAMNAME='AUTOEMAIL' AND PARAMVARIANTE='SQLSERVER'"), node == 315 ? 0 : 1);
    QVERIFY(h.journal.isEmpty());
}

void TestDispatchNodes260to319::sslAccountDeleteButton_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("answer"); // 0: not asked
    QTest::addColumn<QStringList>("rows");
    const QStringList both{"SMTPSSL:alt.host|25|alt|", "SMTPSSLPW:pw=altpw"};
    // Node 315 deletes only when the host field has been emptied. With a host in it the button
    // does nothing and does not even ask, so no message is expected.
    QTest::newRow("315 host typed: nothing deleted") << 315 << "alt.host" << 0 << both;
    // The question is answered with Yes and the account row goes. The password row stays, and so
    // it does for 318 below.
    QTest::newRow("315 empty host: account row deleted")
        << 315 << "" << int(mrYes) << QStringList{"SMTPSSLPW:pw=altpw"};
    // Unlike 315, this entry asks and deletes although the host is filled.
    QTest::newRow("318 deletes with a host")
        << 318 << "alt.host" << int(mrYes) << QStringList{"SMTPSSLPW:pw=altpw"};
    QTest::newRow("319 No keeps it") << 319 << "alt.host" << int(mrNo) << both;
}

void TestDispatchNodes260to319::sslAccountDeleteButton()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, host);
    QFETCH(int, answer);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    const QString name = node == 315 ? "AUTOEMAIL" : node == 318 ? "AUTORECH" : "AUTOMAILBAM";
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMTEXT2) VALUES ('" +
           name + "','SMTPSSL','alt.host',25,'alt')");
    h.exec(insertText(name, "SMTPSSLPW", "PARAMTEXT1", PassVerschl64("altpw")));
    // An answer of 0 registers no expectation, so a question that appears all the same counts as
    // unexpected.
    if (answer != 0)
        ui->expectMessage(answer, "Wollen Sie diesen Parameter jetzt wirklich löschen? ",
                          MsgDlgType::Confirmation);
    bool deleteShown = false;
    // The script sets the host before it ends the dialog with the result of the delete button,
    // since for 315 the entry's decision depends on the content of that field. It also notes
    // whether the button was offered at all.
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        deleteShown = !input.btnDeleteParam->isHidden();
        input.input(1)->setText(host);
        return kResultDeleteParam;
    });
    h.run(node, kNode);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(deleteShown);
    QCOMPARE(accountRows(h, name), rows);
    QVERIFY(h.journal.isEmpty());
}

// 316: asked first; Yes starts the mail sender with the test mail, No starts nothing.
void TestDispatchNodes260to319::sslTestMail_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(mrYes);
    QTest::newRow("No") << int(mrNo);
}

void TestDispatchNodes260to319::sslTestMail()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, answer);
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    // The entry is expected to find the mail program in the application folder. An empty file of
    // that name is put into a temporary folder, so the test does not depend on an installation.
    const QString program = QDir(programFolder.path()).filePath("QnAutoMail.exe");
    QFile file(program);
    // Opening for writing creates the file; nothing has to be written, because the start is merely
    // recorded by the fake user interface.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.state.strKurzname = "ADMIN";
    h.state.strPasswort = "geheim";
    h.state.strIniFile = "/etc/jyvanto/QUORAN.INI";
    // The application path leads to the temporary folder, so the full path of the started program
    // can be compared further down.
    h.state.strAppPath = programFolder.path();
    ui->expectMessage(answer, "Wollen Sie jetzt Test-Mail mit SMTP/SSL senden? ", MsgDlgType::Confirmation);
    h.run(316, QStringLiteral("Test-Mail SSL"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYesNo));
    // The whole text is compared here in addition to the expectation above, which other tests show
    // to accept the beginning of a message. The blank at the end belongs to the text.
    QCOMPARE(ui->messages().first().text, QStringLiteral("Wollen Sie jetzt Test-Mail mit SMTP/SSL senden? "));
    QVERIFY(h.journal.isEmpty());
    // The table is empty before and after: sending a test mail stores no parameter, whichever
    // answer is given.
    QCOMPARE(h.paramCount("1=1"), 0);
    // After No the list of started programs must be empty, and the checks below would have no
    // entry to look at, so the test ends here.
    if (answer != mrYes) {
        QVERIFY(ui->startedPrograms().isEmpty());
        return;
    }
    QCOMPARE(ui->startedPrograms().size(), 1);
    QCOMPARE(ui->startedPrograms().first().program, program);
    QVERIFY(ui->startedPrograms().first().arguments.contains("/CH=Test, nicht beachten!"));
}

// Supplies the main function that runs the class. The moc file is included beneath it because the
// class with Q_OBJECT is declared in this source file and not in a header; without it the
// generated code would be missing when linking.
QNADMIN_TEST_MAIN(TestDispatchNodes260to319)
#include "tst_dispatchnodes260to319.moc"
