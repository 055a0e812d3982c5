// The dispatch entries of the nodes 200 to 259 on SQLite and MariaDB, with the
// SMTP account and test-mail procedures that later nodes share.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbConnection.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xDecode.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchSmtp.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace dispatch;
using namespace dispatchtest;
using testsupport::ScopedFakeUi;

namespace {

// The trailing blank belongs to the text: smtpSave compares the whole question with QCOMPARE, so a
// wording changed in the program has to be changed here letter for letter.
const QString kDeleteQuestion = QStringLiteral("Wollen Sie diesen Parameter jetzt wirklich löschen? ");

// Builds one INSERT for the parameter table. Name and variant are put in quotes here, while
// columns and values go in as raw SQL, so a text value must bring its own quotes and a number
// none. insertRow("RECHNNR", "1", "PARAMINT1", "9") ends in (PARAMNAME,PARAMVARIANTE,PARAMINT1)
// VALUES ('RECHNNR','1',9).
QString insertRow(const QString& name, const QString& variant, const QString& columns, const QString& values)
{
    // The comma is added together with the column and value lists, so empty lists leave a valid
    // statement with the two key columns alone and every other column unset. All four parts are
    // filled in by one arg call, which replaces them in a single pass; a percent sign inside a
    // value is therefore not taken for a further placeholder.
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE%1) VALUES ('%2','%3'%4)")
        .arg(columns.isEmpty() ? QString() : ',' + columns, name, variant,
             values.isEmpty() ? QString() : ',' + values);
}

// Gives the SQL condition that narrows h.refuseWrites to one variant. Both sides are upper case,
// so the spelling used by the program's statement does not matter: ofVariant("Pfad") and
// ofVariant("PFAD") both give UPPER(NEW.PARAMVARIANTE)='PFAD'. NEW is the row as the write would
// leave it, which exists for inserts and for updates.
QString ofVariant(const QString& variant, const QString& row = QStringLiteral("NEW"))
{
    return QStringLiteral("UPPER(%1.PARAMVARIANTE)='%2'").arg(row, variant.toUpper());
}

// The accounts the procedure is tested with: node 210 of the program's table, and
// two accounts of the later forms (company suffix with the delete button only for
// an empty host; no delete button and no older password).
SmtpAccount testAccount(const QString& form)
{
    // This form takes the account from the program itself, so the expectations for "210" test the
    // real settings, while the two other forms test the procedure with settings made up here.
    if (form == QLatin1String("210"))
        return automaticMailAccount();
    // Starts from the defaults of SmtpAccount; each branch sets just what differs. The
    // expectations in smtpPrefill_data rest on the untouched defaults too, such as the label "Port
    // (Standard 25):" of the "log" form.
    SmtpAccount account;
    if (form == QLatin1String("ssl")) {
        // With OnVariant the company number is appended to the variant: under company 2, which
        // smtpPrefill and smtpSave set, the account is row SMTPSSL2 and the password row
        // SMTPSSLPW2.
        account.account = {"AUTOEMAIL", "SMTPSSL", CompanySuffix::OnVariant};
        account.password = {"AUTOEMAIL", "SMTPSSLPW", CompanySuffix::OnVariant};
        account.prompt = "SMTP-Server-Daten mit SSL-Verschlüsselung eingeben";
        account.companyInPrompt = true;
        // Besides the prompt this changes the hint of the dialog, which then speaks of SMTP/SSL
        // data; see sslHint in smtpPrefill_data.
        account.ssl = true;
        account.portLabel = "Port (Standard: 587, 465=STARTTLS):";
        account.defaultPort = 587;
        account.senderLabel = "User:";
        // The button is visible in this form, but pressing it acts only while the host field is
        // empty. smtpSave_data has a row for each case.
        account.deleteButton = SmtpDeleteButton::OnlyWithoutHost;
        // This row goes when the account is saved, not when it is deleted: the saved "ssl" case
        // ends without SQLSERVER, and the deleted one still has it.
        account.alsoDeleted = ParamKey{"AUTOEMAIL", "SQLSERVER"};
    } else {
        // Every form name other than "210" and "ssl" lands here; the data tables use "log". The
        // account has no company suffix, so its rows are SMTP and SMTPPW even under company 2.
        account.account = {"AUTOEMAILLOG", "SMTP"};
        account.password = {"AUTOEMAILLOG", "SMTPPW"};
        account.prompt = "SMTP-Server-Daten eingeben";
        account.deleteButton = SmtpDeleteButton::Hidden;
        // With false, a password left in PARAMTEXT3 of the account row is ignored and the password
        // row alone counts. The "log" row of smtpPrefill_data stores 'alt' in the one and "neu" in
        // the other and expects "neu".
        account.passwordFromText3 = false;
    }
    return account;
}

} // namespace

// Each test follows the same path: seed rows through a DispatchHarness, queue the answers to the
// dialogs and the expected messages, run a node, then compare the rows and the journal. Queued
// answers are used in the order in which they were given, so they must be set before h.run and in
// the order the program asks. Every database test builds its own harness and fake UI, so no test
// depends on the rows of another.
class TestDispatchNodes200to259 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Data added in initTestCase_data is global in QtTest: each test function runs once per
    // backend row, multiplied by its own data rows, and reads the backend with QFETCH_GLOBAL.
    // Functions that do not read it, such as hexForm, are simply repeated.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void entriesOfTheRange_data();
    void entriesOfTheRange();

    void invoiceNumberGap_data();
    void invoiceNumberGap();
    void switches_data();
    void switches();
    void switchWriteRefused();
    void copiedOrderClerk();

    void dispositionMail();
    void dispositionAddressRefused();
    void dispositionMailRefused();
    void customerFolder_data();
    void customerFolder();

    void hexForm_data();
    void hexForm();
    void smtpPrefill_data();
    void smtpPrefill();
    void smtpSave_data();
    void smtpSave();
    void smtpShortPasswordSurvivesTwoOks();
    void testMail_data();
    void testMail();

    void orderControlMail();
    void addresses_data();
    void addresses();
    void updateNotice_data();
    void updateNotice();
    void timeOut_data();
    void timeOut();
    void freightAmounts_data();
    void freightAmounts();
    void qualificationPick_data();
    void qualificationPick();

    void smtpDialogClicked();

private:
    // Runs an SMTP account of the given form as node 315 of a table of its own, or
    // node 210 of the program's table.
    void runAccount(DispatchHarness& h, const QString& form);
    // The rows of a name, "VARIANT:PARAMTEXT1|PARAMINT1|PARAMTEXT2|PARAMTEXT3"; the
    // password rows (variant with "PW") show the password unscrambled as "pw=...".
    QStringList accountRows(DispatchHarness& h, const QString& name);
};

void TestDispatchNodes200to259::runAccount(DispatchHarness& h, const QString& form)
{
    // This branch leaves the harness's dispatcher as it is, so the entry that the program
    // registers for 210 is run.
    if (form == QLatin1String("210")) {
        h.run(210, QStringLiteral("SMTP-Server"));
        return;
    }
    // The table holds the single node 315, so nothing but the account under test can answer. It is
    // moved into the harness and must not be used here afterwards. The caption given to run is the
    // same in both branches, because smtpPrefill checks it as the window title.
    DispatchTable table;
    table.add(315, smtpAccountEntry(testAccount(form)));
    h.dispatcher(std::move(table));
    h.run(315, QStringLiteral("SMTP-Server"));
}

QStringList TestDispatchNodes200to259::accountRows(DispatchHarness& h, const QString& name)
{
    QStringList result;
    // Asking rows for PARAMVARIANTE gives strings of the form "SMTPPW:SMTPPW", variant first and
    // then the column. Only the part before the first colon is needed here; the other columns are
    // read one by one below.
    for (const QString& row : h.rows(name, "PARAMVARIANTE")) {
        const QString variant = row.section(':', 0, 0);
        const QString text1 = h.value("PARAMTEXT1", name, variant).toString();
        // Matches SMTPPW as well as SMTPSSLPW2. A password in scrambled form, or an empty one, is
        // reported as "pw=" with its plain text; everything else as "plain=". No expected list
        // contains "plain=", so a password stored unscrambled makes the comparison fail instead of
        // looking right.
        if (variant.contains(QLatin1String("PW"))) {
            // Stored scrambled, never in plain.
            result << variant + (text1.isEmpty() || hasHexScrambledForm(text1) ? ":pw=" + PassEntschl64(text1)
                                                                               : ":plain=" + text1);
            continue;
        }
        // An unset column turns into an empty string, so the four places are kept whatever is
        // stored. The row SQLSERVER with nothing but PARAMINT1 = 7 reads "SQLSERVER:|7||". Unset
        // and empty text look the same in this form.
        result << variant + ':' +
                      QStringList{text1, h.value("PARAMINT1", name, variant).toString(),
                                  h.value("PARAMTEXT2", name, variant).toString(),
                                  h.value("PARAMTEXT3", name, variant).toString()}
                          .join('|');
    }
    return result;
}

// ---- the table ------------------------------------------------------------------

void TestDispatchNodes200to259::entriesOfTheRange_data()
{
    // Maps a node to its dialog pattern. Together the entries below cover 200 to 225 and 256 to
    // 259; nodes 226 to 255 are left out on purpose of the map, and addRangeRows is given the
    // whole range so that it can see the gap. A node added to the program's table in this range
    // needs its entry here.
    QMap<int, int> patterns;
    for (int n : {200, 201, 202, 204, 207, 212, 213, 214, 215, 216, 219, 222, 258, 259})
        patterns[n] = Choice;
    for (int n : {206, 210, 211, 217, 218, 220, 223, 256, 257})
        patterns[n] = Input;
    for (int n : {203, 208, 224, 225})
        patterns[n] = Editor;
    patterns[221] = YesNo;
    patterns[209] = Picker;
    patterns[205] = Direct;
    addRangeRows(200, 259, patterns);
}

void TestDispatchNodes200to259::entriesOfTheRange()
{
    // The two columns come from addRangeRows, so their names and their int type have to agree with
    // it: QFETCH stops the test on a missing column or another type.
    QFETCH(int, node);
    QFETCH(int, pattern);
    QCOMPARE(entryPattern(node), pattern);
}

// ---- choices ----------------------------------------------------------------------

void TestDispatchNodes200to259::invoiceNumberGap_data()
{
    QTest::addColumn<QString>("stored"); // PARAMINT1 of RECHNNR/MAXLUECKE, empty: no row
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen"); // -1: cancelled
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("rows");
    // "1:9" in each expected list is a second row of the same name, seeded by the test. It proves
    // that the node replaces its own variant MAXLUECKE and not all rows of RECHNNR.
    QTest::newRow("no row: 3 preselected, 0 stored")
        << "" << 3 << 0 << false << QStringList{"1:9", "MAXLUECKE:0"};
    QTest::newRow("stored 5 preselected, 2 stored")
        << "5" << 5 << 2 << false << QStringList{"1:9", "MAXLUECKE:2"};
    QTest::newRow("cancelled writes nothing") << "4" << 4 << -1 << false << QStringList{"1:9", "MAXLUECKE:4"};
    // The old row is deleted before the new one is inserted. With the insert refused the value
    // must still be 4 afterwards, so the delete has to be undone with it.
    QTest::newRow("write refused after the delete")
        << "4" << 4 << 1 << true << QStringList{"1:9", "MAXLUECKE:4"};
}

// Node 202: six items, the index in PARAMINT1 of its variant alone.
void TestDispatchNodes200to259::invoiceNumberGap()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, stored);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(bool, refused);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // A row of another variant under the same name. If the node deleted by name alone, this row
    // would be missing from the comparison below.
    h.exec(insertRow("RECHNNR", "1", "PARAMINT1", "9"));
    if (!stored.isEmpty())
        h.exec(insertRow("RECHNNR", "MAXLUECKE", "PARAMINT1", stored));
    // Only the insert of MAXLUECKE is refused. The delete before it still works, which is what
    // makes the rollback visible. The error message has to be announced before the run, as the
    // fake UI answers it during h.run.
    if (refused) {
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofVariant("MAXLUECKE")));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    QStringList shown;
    // -2 is neither an index nor the -1 that stands for cancel, so the comparison with preselected
    // fails if the dialog was never opened.
    int ticked = -2;
    // The callback takes the place of the user: it gets the open dialog, notes what is shown and
    // returns the dialog's result. It captures locals by reference, which is fine as h.run is
    // called while they still live.
    h.script([&](QDialog& dlg) {
        auto& chk = static_cast<CheckListDialog&>(dlg);
        shown << chk.captionTitle() << chk.prompt() << chk.items();
        ticked = chk.defaultValue();
        // choose(chosen) builds an answer function, which is then called at once with this dialog.
        // The cast to int gives both branches the same type.
        return chosen < 0 ? int(QDialog::Rejected) : choose(chosen)(dlg);
    });
    h.run(202, QStringLiteral("Max. Lücke"));
    QVERIFY(ui->verifyAllConsumed());
    // The stored number is the position of the item, so "3 (Standard)" must stay the fourth item:
    // choosing it stores 3, and with no row the default 3 ticks it.
    QCOMPARE(shown, (QStringList{"Auswahl", "Max. Lücke:", "0 (=Funktion ausschalten)", "1", "2",
                                 "3 (Standard)", "4", "5"}));
    QCOMPARE(ticked, preselected);
    QCOMPARE(h.rows("RECHNNR"), rows);
    // A journal row is expected only for a choice that was really written; neither a cancelled
    // dialog nor a refused write leaves one.
    QCOMPARE(h.journalTexts(), chosen >= 0 && !refused ? QStringList{kChanged} : QStringList());
}

void TestDispatchNodes200to259::switches_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    // Index of the item that creates the row; the other of the two items removes it. It is not
    // tied to "Ja": for node 201 the row NEIN stands for item 1, the "Nein", and for node 212 the
    // row CHECK stands for item 0.
    QTest::addColumn<int>("onItem");
    QTest::addColumn<QString>("prompt"); // empty: the node text followed by ":"
    QTest::addColumn<QStringList>("items");
    // Shared by nodes 258 and 259. All texts in this table are compared letter by letter with what
    // the dialog shows, so they have to follow the program's wording exactly, odd spellings
    // included.
    const QStringList pflicht{"Nein, kein Pflichfeld", "Ja, Pflichfeld"};
    QTest::newRow("200") << 200 << "KREDITLIMIT"
                         << "CHECK" << 1 << QString()
                         << QStringList{"Nein, Kreditlimit ist rein informativ",
                                        "Ja, Kreditlimit berechnen, Auftrag \"AUFT\" drucken verhindern!"};
    // The row named NEIN means that the negative booking is forbidden. Without a row item 0, which
    // allows it, is ticked.
    QTest::newRow("201 fixed key NEIN") << 201 << "BESTANDNEGATIV"
                                        << "NEIN" << 1 << QString()
                                        << QStringList{"Ja, negavtiver Bestand kann gebucht werden!",
                                                       "Nein, negavtiver Bestand kann NICHT gebucht werden!"};
    QTest::newRow("207 fixed key NEIN") << 207 << "FREMDAUSBESTELL"
                                        << "NEIN" << 1 << QString()
                                        << QStringList{"Ja, Fremdmenge in Auftrag aus Bestellung übernehmen!",
                                                       "Nein, Fremdmenge in Auftrag NICHT ändern!"};
    // Here the first item creates the row. The expected preselections in switches are therefore 1,
    // 0, 1 instead of 0, 1, 0.
    QTest::newRow("212 on item 0") << 212 << "AUFTRDRUCKDIFF"
                                   << "CHECK" << 0 << QString()
                                   << QStringList{"Ja, Drucken verbieten bei Differenzen im Fuss!",
                                                  "Nein, Drucken erlauben!"};
    QTest::newRow("213") << 213 << "ADRSHOWDOC"
                         << "1" << 1 << QString()
                         << QStringList{"Dokumente verstecken für Benutzer/innen mit NUR-LESEN-Recht!",
                                        "Dokumente anzeigen!"};
    QTest::newRow("214") << 214 << "AUFTRFRMDSPERRE"
                         << "1" << 1 << QString()
                         << QStringList{"Fremdmenge kann manuell eingegeben werden",
                                        "Manuelle Eingabe der Fremdmenge sperren (Hilfe beachten!)"};
    QTest::newRow("215") << 215 << "BESTNACHFREIFIX"
                         << "1" << 1 << QString()
                         << QStringList{"Bestellung nicht fixieren", "Bestellung nach Freigabe fixieren"};
    QTest::newRow("216 on item 0") << 216 << "AUTOMAILBESTFR"
                                   << "1" << 0 << "Bei Freigabe einer Bestellung ein E-Mail senden?"
                                   << QStringList{"Ja, E-Mail senden an den Auftragsbearbeiter!)",
                                                  "Nein, kein E-Mail"};
    // From here on some nodes bring their own question as the prompt. An empty prompt column
    // instead means the text of the node with a colon, "Knoten:" in this test.
    QTest::newRow("219 on item 0") << 219 << "AUTOMAILFIXAUF"
                                   << "1" << 0
                                   << "Bei Änderungen von Liefer-/Rückholdaten eines fixierten Auftrags ein "
                                      "E-Mail an das Lager/die Logistik "
                                      "senden?"
                                   << QStringList{"Ja, E-Mail an das Lager/die Logistik senden!)",
                                                  "Nein, kein E-Mail"};
    QTest::newRow("222")
        << 222 << "FAKTCHANGENO"
        << "1" << 1
        << "Änderungen von Kunde, Ansprechpartner usw. einer gedruckten Rechnung zulassen bzw. "
           "verweigern?"
        << QStringList{"Ja, diese Änderungen zulassen", "Nein, Änderungen verweigern"};
    QTest::newRow("258") << 258 << "AUSLAGGENPFL"
                         << "1" << 1
                         << "Bei der Lager-Ausgabe das Feld \"Aus Lager genommen\" als Pflichtfeld festlegen?"
                         << pflicht;
    QTest::newRow("259") << 259 << "AUSKONTRPFL"
                         << "1" << 1
                         << "Bei der Lager-Ausgabe das Feld \"Kontrolliert\" als Pflichtfeld festlegen?"
                         << pflicht;
}

// Every switch of the range: texts, preselection by the row, all rows of the name
// replaced, a neighbour name untouched, one journal row.
void TestDispatchNodes200to259::switches()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(int, onItem);
    QFETCH(QString, prompt);
    QFETCH(QStringList, items);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Needed by nodes 258 and 259 only, which open this dialog after switching on. The fake is
    // given the label and the input field that the dispatcher works with.
    h.fake("TDlgAuswahlParameter", {{"Label1", ""}, {"fldInput", ""}});
    // Two witnesses: ANDERE has the node's name and another variant and must go with the first
    // write; NACHBAR has the node's variant under another name and must survive all three runs.
    h.exec(insertRow(name, "ANDERE", "PARAMINT1", "1"));
    h.exec(insertRow("NACHBAR", variant, "PARAMINT1", "1"));
    // The nodes have two items, so 1 - onItem flips the index: 1 becomes 0 and 0 becomes 1.
    const int offItem = 1 - onItem;
    QStringList shown;
    QList<int> ticked;
    // Makes an answer that picks the given item and records the dialog on the way. The item is
    // captured by value because the inner function is called after answer has returned and its
    // parameter is gone; shown and ticked belong to the test and are captured by reference.
    const auto answer = [&](int item) {
        return [&, item](QDialog& dlg) {
            auto& chk = static_cast<CheckListDialog&>(dlg);
            shown = QStringList{chk.captionTitle(), chk.prompt()} + chk.items();
            ticked << chk.defaultValue();
            return choose(item)(dlg);
        };
    };
    // Switched on: the other variant goes, the switch row comes.
    h.script(answer(onItem));
    // Switching on leads these two nodes on to the qualification dialog. Its answer has to be
    // queued after the choice, and cancelling it leaves the switch in place. Switching off asks
    // for nothing more, so the second run has a single answer.
    if (node == 258 || node == 259)
        h.script(cancelled());
    h.run(node, QStringLiteral("Knoten"));
    QCOMPARE(shown, (QStringList{"Auswahl", prompt.isEmpty() ? QString("Knoten:") : prompt} + items));
    // With PARAMVARIANTE as the column each entry reads "VARIANT:VARIANT". A list of exactly one
    // entry shows both that the switch row is there and that ANDERE is gone.
    QCOMPARE(h.rows(name, "PARAMVARIANTE"), QStringList{variant + ':' + variant});
    // Switched off: the row goes.
    h.script(answer(offItem));
    h.run(node, QStringLiteral("Knoten"));
    // Off is stored as the absence of a row and not as a 0, hence the count over the whole name.
    QCOMPARE(h.paramCount("PARAMNAME='" + name + "'"), 0);
    // Without the row the other item is preselected.
    h.script([&](QDialog& dlg) {
        ticked << static_cast<CheckListDialog&>(dlg).defaultValue();
        return int(QDialog::Rejected);
    });
    h.run(node, QStringLiteral("Knoten"));
    // One value per run, taken before the choice: at first only ANDERE existed, so the off item;
    // then the switch row, so the on item; after switching off the off item again. ANDERE alone
    // thus does not count as switched on.
    QCOMPARE(ticked, (QList<int>{offItem, onItem, offItem}));
    QCOMPARE(h.paramCount("PARAMNAME='NACHBAR'"), 1);
    // Two rows for the two written choices. The third run was rejected and adds none.
    QCOMPARE(h.journalTexts(), (QStringList{kChanged, kChanged}));
}

void TestDispatchNodes200to259::switchWriteRefused()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The other variant is what the write deletes first; it has the value 3 so that its full
    // return can be checked, not merely its existence.
    h.exec(insertRow("ADRSHOWDOC", "ANDERE", "PARAMINT1", "3"));
    // Refusing the insert of variant 1 stops the node between its delete and its insert. The row
    // list further down then shows whether both belong to one transaction.
    QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofVariant("1")));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.script(choose(1));
    h.run(213, QStringLiteral("Dokumente"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.rows("ADRSHOWDOC"), QStringList{"ANDERE:3"});
    QVERIFY(h.journal.isEmpty());
}

// Node 204 looks like the switches but stores differently: the chosen index goes to PARAMINT1 of
// the variant BEARBEITER, and other variants of AUFTRCOPY stay. It therefore has a test of its own
// instead of a row in switches_data.
void TestDispatchNodes200to259::copiedOrderClerk()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertRow("AUFTRCOPY", "ANDERE", "PARAMINT1", "7"));
    QStringList shown;
    int ticked = -2;
    h.script([&](QDialog& dlg) {
        auto& chk = static_cast<CheckListDialog&>(dlg);
        shown = QStringList{chk.prompt()} + chk.items();
        ticked = chk.defaultValue();
        return choose(1)(dlg);
    });
    h.run(204, QStringLiteral("Auftrag kopieren"));
    // No BEARBEITER row exists yet. The 7 in the row ANDERE must not influence the ticked item.
    QCOMPARE(ticked, 0);
    QCOMPARE(shown,
             (QStringList{"Auftrag kopieren:",
                          "Nein, bei Auftrag kopieren wird der ursprüngliche Bearbeiter eingetragen",
                          "Ja, bei Auftrag kopieren wird der aktuelle Benutzer als Bearbeiter eingetragen"}));
    QCOMPARE(h.rows("AUFTRCOPY"), (QStringList{"ANDERE:7", "BEARBEITER:1"}));
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// ---- 205 and 206 -------------------------------------------------------------------

void TestDispatchNodes200to259::dispositionMail()
{
    // One long sequence in which each step builds on the rows left by the one before: no address,
    // address stored by 206, switched on by 205, address cleared, switched off. Moving a step
    // changes what the later ones find.
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The two questions differ in the word NICHT alone. Which of them appears tells whether the
    // node saw the switch as off or on.
    const QString on = "Beim Ändern des Auftrags-Status ANG --> AUFT oder AUFT --> STO\r\neine E-Mail an die "
                       "Personal-Disposition senden?";
    const QString off =
        "Beim Ändern des Auftrags-Status ANG --> AUFT oder AUFT --> STO\r\neine E-Mail an die "
        "Personal-Disposition NICHT senden?";

    // Without an address: only the way to it.
    ui->expectMessage(
        mrOk,
        "ACHTUNG: Um diese Funktion nutzen zu können, müssen Sie zuerst eine E-Mail-Adresse "
        "festlegen.\r\n\r\n\r\nEine E-Mail-Adresse können Sie im folgenden Unterparameter festlegen "
        "(siehe unten im Baum): \r\n\r\n[E-Mail-Adresse der Personal-Disposition für Auto-EMail bei "
        "Auftrags-Status-Änderungen]\r\n\r\n",
        MsgDlgType::Information);
    h.run(205, "Auto-Mail Dispo");
    QVERIFY(ui->verifyAllConsumed());
    // "1=1" matches every row of the table, so this rules out a stored switch as well as an
    // address created in passing.
    QCOMPARE(h.paramCount("1=1"), 0);
    QVERIFY(h.journal.isEmpty());

    // The address of 206: prefill, hint, trimmed.
    QStringList shown;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        // Labels and inputs of this dialog are counted from 1. The empty last value in the list
        // checked below is the prefill without a stored address.
        shown << input.labText->text() << input.labHinweis->text() << input.label(1)->text()
              << input.input(1)->text();
        return typeInputs({"  dispo@example.org "})(dlg);
    });
    h.run(206, "EMail Dispo");
    QCOMPARE(shown,
             (QStringList{"EMail Dispo eingeben",
                          "An diese Adresse gehen automatische E-Mails bei der Änderung des Auftrags-Status "
                          "ANG --> AUFT oder AUFT --> STO ",
                          "EMail-Adresse:", ""}));
    QCOMPARE(h.value("PARAMTEXT1", "AUTOEMAIL", "EAUFTDISP").toString(), QStringLiteral("dispo@example.org"));

    // 205 with the address: No changes nothing, Yes switches on.
    ui->expectMessage(mrNo, on, MsgDlgType::Confirmation);
    h.run(205, "Auto-Mail Dispo");
    QCOMPARE(h.paramCount("PARAMNAME='AUTOMAILAUFDISP'"), 0);
    ui->expectMessage(mrYes, on, MsgDlgType::Confirmation);
    h.run(205, "Auto-Mail Dispo");
    // "1:" is variant 1 with an empty PARAMINT1. The existence of the row is the switch; it
    // carries no value.
    QCOMPARE(h.rows("AUTOMAILAUFDISP"), QStringList{"1:"});
    // Switched on, it asks to switch off; Cancel keeps it.
    ui->expectMessage(mrCancel, off, MsgDlgType::Confirmation);
    h.run(205, "Auto-Mail Dispo");
    QCOMPARE(h.rows("AUTOMAILAUFDISP"), QStringList{"1:"});
    QVERIFY(ui->verifyAllConsumed());
    // The first message is the hint with its single OK, so it is skipped; the three that follow
    // are the questions No, Yes and Cancel were given to. The loop has to stand before the next
    // step, which adds another plain information message.
    for (const testsupport::UiRequest& request : ui->messages().mid(1))
        QCOMPARE(request.buttons, mbYesNoCancel);

    // Clearing the address switches it off and says so; the empty address is stored.
    ui->expectMessage(
        mrOk,
        "Weil Sie keine E-Mail-Adresse angegeben haben wurde jetzt die Einstellung\r\n\r\nfür "
        "\"Änderung Auftragsstatus ANG --> AUFT oder AUFT --> STO an die Personal-Disposition\" "
        "deaktiviert.\r\n\r\n",
        MsgDlgType::Information);
    // Blanks only: after trimming nothing is left, which has to count as a cleared address just
    // like an empty field.
    h.script(typeInputs({"   "}));
    h.run(206, "EMail Dispo");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.paramCount("PARAMNAME='AUTOMAILAUFDISP'"), 0);
    // A row with an empty text and a missing row would both satisfy this comparison, as QString
    // treats null and empty as equal.
    QCOMPARE(h.value("PARAMTEXT1", "AUTOEMAIL", "EAUFTDISP").toString(), QString());
    // The entries come from storing the address, switching on and clearing the address. The
    // switch-off that comes with the clearing gets no entry of its own, and the answers No and
    // Cancel leave none.
    QCOMPARE(h.journalTexts(), (QStringList{kChanged, "Dieser Parameter wurde aktiviert", kChanged}));

    // With an address and the switch on, Yes switches off.
    h.exec("UPDATE ~JYVPARAM SET PARAMTEXT1='d@example.org' WHERE PARAMNAME='AUTOEMAIL'");
    h.exec(insertRow("AUTOMAILAUFDISP", "1", {}, {}));
    ui->expectMessage(mrYes, off, MsgDlgType::Confirmation);
    h.run(205, "Auto-Mail Dispo");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.paramCount("PARAMNAME='AUTOMAILAUFDISP'"), 0);
    QCOMPARE(h.journalTexts().last(), QStringLiteral("Dieser Parameter wurde deaktiviert"));
}

// Clearing the address with its write refused: the switch row stays, no message of
// the switch-off, no journal row.
void TestDispatchNodes200to259::dispositionAddressRefused()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertRow("AUTOEMAIL", "EAUFTDISP", "PARAMTEXT1", "'dispo@example.org'"));
    h.exec(insertRow("AUTOMAILAUFDISP", "1", {}, {}));
    // The address row exists already, so storing it is an update. The condition spares the switch
    // row: if that row were deleted before or outside the failed write, the comparison below would
    // show it.
    QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofVariant("EAUFTDISP")));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.script(typeInputs({""}));
    h.run(206, "EMail Dispo");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.rows("AUTOMAILAUFDISP"), QStringList{"1:"});
    QCOMPARE(h.value("PARAMTEXT1", "AUTOEMAIL", "EAUFTDISP").toString(), QStringLiteral("dispo@example.org"));
    QVERIFY(h.journal.isEmpty());
}

// Switching on with the write refused: nothing stored, no journal row.
void TestDispatchNodes200to259::dispositionMailRefused()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Without a stored address node 205 would show its hint and return before it asks or writes
    // anything.
    h.exec(insertRow("AUTOEMAIL", "EAUFTDISP", "PARAMTEXT1", "'dispo@example.org'"));
    // The condition goes by name here, because the switch's variant is just "1" and says nothing
    // about which parameter it belongs to.
    QVERIFY(
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, "UPPER(NEW.PARAMNAME)='AUTOMAILAUFDISP'"));
    // Only the end of the question is given. That is enough to tell the two apart, since the
    // question for switching off ends in "Personal-Disposition NICHT senden?".
    ui->expectMessage(mrYes, "Personal-Disposition senden?", MsgDlgType::Confirmation);
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.run(205, "Auto-Mail Dispo");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.paramCount("PARAMNAME='AUTOMAILAUFDISP'"), 0);
    QVERIFY(h.journal.isEmpty());
}

// ---- 209 ----------------------------------------------------------------------------

void TestDispatchNodes200to259::customerFolder_data()
{
    // Paths: "<dir>" a folder that exists, "<missing>" one that does not, "<docs>" the
    // document folder, "<app>" the program folder. Steps in order: "I:", "W:", "E:" a
    // message of that type with its text, "D:" the folder dialog with its answer
    // (empty: cancelled).
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("after"); // field and stored row ("alt": unchanged)
    // The %1 is filled with a placeholder such as "<dir>/kunden"; the real temporary folder
    // replaces it only in the test, because it does not exist while the data rows are built.
    const QString shown = "I:Das für diese Funktion vorgesehene Verzeichnis ist derzeit \"%1\"";
    // The answer of the folder dialog ends in a blank, the message and the expected result do not.
    // With no folder in force there is also no message before the dialog.
    QTest::newRow("none yet: starts in the document folder, the choice trimmed")
        << "" << false << QStringList{"D:<dir>/kunden ", shown.arg("<dir>/kunden")} << "<docs>"
        << "<dir>/kunden";
    QTest::newRow("existing folder shown and started in, cancelled")
        << "<dir>" << false << QStringList{shown.arg("<dir>"), "D:"} << "<dir>"
        << "alt";
    QTest::newRow("existing folder replaced")
        << "<dir>" << false << QStringList{shown.arg("<dir>"), "D:<dir>/neu", shown.arg("<dir>/neu")}
        << "<dir>"
        << "<dir>/neu";
    // A folder in force that cannot be found gives a warning in place of the information, and the
    // dialog then starts in the program folder and not in the document folder.
    QTest::newRow("missing folder: warning, starts in the program folder")
        << "<missing>" << false
        << QStringList{"W:ACHTUNG: Das für diese Funktion vorgesehene Verzeichnis \"<missing>\" existiert "
                       "nicht!",
                       "D:"}
        << "<app>"
        << "alt";
    // The steps include the error but no second information, so the new folder is not announced as
    // the one in force when storing it failed.
    QTest::newRow("write refused: the folder in force kept, the error shown")
        << "<dir>" << true << QStringList{shown.arg("<dir>"), "D:<dir>/neu", "E:" + kRefused} << "<dir>"
        << "alt";
}

void TestDispatchNodes200to259::customerFolder()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, current);
    QFETCH(bool, refused);
    QFETCH(QStringList, steps);
    QFETCH(QString, start);
    QFETCH(QString, after);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // Takes the text by value because replace changes the string in place. Of the four folders
    // only "<dir>" exists; the others are names inside it that are not created, so "<missing>" is
    // certain to be missing. For a temporary folder /tmp/x, "<dir>/neu" becomes /tmp/x/neu.
    const auto path = [&](QString p) {
        return p.replace("<dir>", temp.path())
            .replace("<missing>", temp.filePath("fehlt"))
            .replace("<docs>", temp.filePath("dokumente"))
            .replace("<app>", temp.filePath("programm"));
    };
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.state.strDocDir = path("<docs>");
    h.state.strAppPath = path("<app>");
    // The folder in force comes from the program state, and the stored row deliberately says
    // something else, 'alt'. The messages must show the state's folder, and an unchanged run must
    // leave both values as they were.
    h.state.s_Auftragsorientierter_Kundenordner_Basispfad = path(current);
    h.exec(insertRow("AUFTRORIEN", "PFAD", "PARAMTEXT1", "'alt'"));
    if (refused)
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofVariant("PFAD")));
    const QMap<QString, MsgDlgType> types{
        {"I", MsgDlgType::Information}, {"W", MsgDlgType::Warning}, {"E", MsgDlgType::Error}};
    for (const QString& step : steps) {
        // The first two characters are the kind of step, the rest is its text. "D:" alone leaves
        // an empty path, the cancelled dialog.
        if (step.startsWith("D:"))
            ui->expectExistingDirectory(path(step.mid(2)));
        else
            ui->expectMessage(mrOk, path(step.mid(2)), types.value(step.left(1)));
    }
    h.run(209, QStringLiteral("Kundenordner"));
    QVERIFY(ui->verifyAllConsumed());
    // Looks at what was asked, after the run: the folder dialog has to carry the node's text as
    // its caption and open in the expected folder, and each message may offer OK only.
    for (const testsupport::UiRequest& request : ui->requests()) {
        if (request.kind == testsupport::UiRequestKind::ExistingDirectory) {
            QCOMPARE(request.caption, QStringLiteral("Kundenordner"));
            QCOMPARE(request.value, path(start));
        } else {
            QCOMPARE(request.buttons, MsgDlgButtons(mbOK));
        }
    }
    const bool changed = after != "alt";
    // State and row have to change together or not at all. With the write refused, the state must
    // not already point to the new folder.
    QCOMPARE(h.state.s_Auftragsorientierter_Kundenordner_Basispfad, changed ? path(after) : path(current));
    // The key is written in another case than in the insert above; the lookup finds the row
    // regardless of case.
    QCOMPARE(h.value("PARAMTEXT1", "AuftrOrien", "Pfad").toString(), changed ? path(after) : QString("alt"));
    QCOMPARE(h.journalTexts(), changed ? QStringList{kChanged} : QStringList());
}

// ---- SMTP account ----------------------------------------------------------------

void TestDispatchNodes200to259::hexForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("plain short") << "geheim"
                                 << "geheim";
    // A scrambled password has four characters for each one of the plain text, so "abc" is stored
    // as 12; smtpShortPasswordSurvivesTwoOks checks that length.
    QTest::newRow("three characters scrambled") << PassVerschl64("abc") << "abc";
    // 25 characters are the most the dialog accepts; 26 are refused in smtpSave_data. The two rows
    // thus cover a short and the longest password.
    QTest::newRow("25 characters scrambled") << PassVerschl64(QString(25, 'x')) << QString(25, 'x');
    QTest::newRow("lower-case hex digits") << PassVerschl64("Ab").toLower() << "Ab";
    // Four valid hex digits are not enough to be taken as scrambled: this text is returned as
    // stored. The rows below do the same for a wrong length and for a character that is no hex
    // digit.
    QTest::newRow("letters where digits belong") << "A1C4"
                                                 << "A1C4";
    QTest::newRow("not a multiple of four") << "12C4A"
                                            << "12C4A";
    QTest::newRow("no hex digit") << "12G4"
                                  << "12G4";
    QTest::newRow("long plain text") << "ein langes Passwort ohne Hexform"
                                     << "ein langes Passwort ohne Hexform";
}

void TestDispatchNodes200to259::hexForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    ScopedFakeUi ui;
    QCOMPARE(storedSmtpPassword(stored), shown);
}

void TestDispatchNodes200to259::smtpPrefill_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("shown"); // labText, hint, labels=values, delete button shown
    const QString hint =
        "Geben Sie die SMTP-Daten an.<br><br>- Speichern Sie die Angaben mit <b>OK</b><br><br>- "
        "Mit <b>Abbrechen</b> bleibt der Parameter, wie er war.";
    // Works on a copy, as replace would change the constant hint itself.
    const QString sslHint = QString(hint).replace("SMTP-Daten", "SMTP/SSL-Daten");
    const QString account = "PARAMTEXT1,PARAMINT1,PARAMTEXT2,PARAMTEXT3";
    // The last entry, "Löschen", is a mark and not the real caption: smtpPrefill only checks
    // whether it differs from "-", the mark for a hidden button.
    QTest::newRow("210 no rows") << "210" << QStringList()
                                 << QStringList{"SMTP-Server-Daten eingeben",
                                                hint,
                                                "Host-Server:=",
                                                "Port (Standard 25):=25",
                                                "Absender:=",
                                                "Passwort:=",
                                                "Löschen"};
    // Both places hold a password, and the older one in PARAMTEXT3 wins. That is why saving has to
    // empty PARAMTEXT3: otherwise a new password would be stored and the old one shown again.
    QTest::newRow("210 older password in the account row")
        << "210"
        << QStringList{insertRow("AUTOEMAIL", "SMTP", account,
                                 "'mail.example.org',465,'info@example.org','alt'"),
                       insertRow("AUTOEMAIL", "SMTPPW", "PARAMTEXT1", "'" + PassVerschl64("neu") + "'")}
        << QStringList{"SMTP-Server-Daten eingeben",
                       hint,
                       "Host-Server:=mail.example.org",
                       "Port (Standard 25):=465",
                       "Absender:=info@example.org",
                       "Passwort:=alt",
                       "Löschen"};
    // PARAMTEXT3 is unset here, so the password comes from its own row and is unscrambled before
    // it is shown.
    QTest::newRow("210 short scrambled password unscrambled")
        << "210"
        << QStringList{insertRow("AUTOEMAIL", "SMTP", "PARAMTEXT1,PARAMINT1", "'h',25"),
                       insertRow("AUTOEMAIL", "SMTPPW", "PARAMTEXT1", "'" + PassVerschl64("abc") + "'")}
        << QStringList{"SMTP-Server-Daten eingeben",
                       hint,
                       "Host-Server:=h",
                       "Port (Standard 25):=25",
                       "Absender:=",
                       "Passwort:=abc",
                       "Löschen"};
    // There is a password row but no account row, so the port falls back to 25. A password that
    // does not have the scrambled form is shown as it is.
    QTest::newRow("210 plain password shown as stored")
        << "210" << QStringList{insertRow("AUTOEMAIL", "SMTPPW", "PARAMTEXT1", "'klartext'")}
        << QStringList{"SMTP-Server-Daten eingeben",
                       hint,
                       "Host-Server:=",
                       "Port (Standard 25):=25",
                       "Absender:=",
                       "Passwort:=klartext",
                       "Löschen"};
    // The row SMTPSSL of no company is there to be ignored. The account row exists without a port,
    // and the dialog then shows 0: the default port, 587 for this form, stands in for a missing
    // row, not for a missing value.
    QTest::newRow("ssl with company 2 reads the suffixed rows")
        << "ssl"
        << QStringList{insertRow("AUTOEMAIL", "SMTPSSL2", "PARAMTEXT1,PARAMTEXT2", "'smtp.zwei','zwei'"),
                       insertRow("AUTOEMAIL", "SMTPSSLPW2", "PARAMTEXT1", "'" + PassVerschl64("z2") + "'"),
                       insertRow("AUTOEMAIL", "SMTPSSL", "PARAMTEXT1", "'smtp.eins'")}
        << QStringList{"SMTP-Server-Daten mit SSL-Verschlüsselung eingeben (Firma Zwei)",
                       sslHint,
                       "Host-Server:=smtp.zwei",
                       "Port (Standard: 587, 465=STARTTLS):=0",
                       "User:=zwei",
                       "Passwort:=z2",
                       "Löschen"};
    QTest::newRow("no delete button, the older password not read")
        << "log"
        << QStringList{insertRow("AUTOEMAILLOG", "SMTP", "PARAMTEXT3", "'alt'"),
                       insertRow("AUTOEMAILLOG", "SMTPPW", "PARAMTEXT1", "'" + PassVerschl64("neu") + "'")}
        << QStringList{"SMTP-Server-Daten eingeben",
                       hint,
                       "Host-Server:=",
                       "Port (Standard 25):=0",
                       "Absender:=",
                       "Passwort:=neu",
                       "-"};
}

void TestDispatchNodes200to259::smtpPrefill()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, form);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, shown);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Set for every form, so the rows "210" and "log" show at the same time that an account
    // without the suffix setting keeps its plain variants and leaves the company out of its
    // prompt.
    h.company = makeCompanyContext(true, 2, "Firma Zwei");
    for (const QString& sql : setup)
        h.exec(sql);
    QStringList seen;
    bool masked = false;
    QList<int> widths;
    QString caption;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        caption = input.windowTitle();
        seen << input.labText->text() << input.labHinweis->text();
        for (int i = 1; i <= 4; ++i)
            seen << input.label(i)->text() + '=' + input.input(i)->text();
        // isVisibleTo asks whether the button would appear together with the dialog. Plain
        // isVisible would say no as long as the dialog itself is not on the screen.
        seen << (input.btnDeleteParam->isVisibleTo(&input) ? input.btnDeleteParam->text() : QString("-"));
        masked = input.input(4)->echoMode() == QLineEdit::Password;
        // Host and sender take no more than their columns.
        widths = {input.input(1)->maxLength(), input.input(3)->maxLength()};
        return kResultCancelled;
    });
    const int before = h.paramCount("1=1");
    runAccount(h, form);
    QCOMPARE(caption, QStringLiteral("SMTP-Server"));
    // The first six entries are the prompt, the hint and the four fields. The seventh, the button,
    // is compared apart because the expected list holds a mark and not its caption.
    QCOMPARE(seen.mid(0, 6), shown.mid(0, 6));
    QCOMPARE(seen.last().startsWith("Parameter l"), shown.last() != "-");
    QVERIFY(masked);
    QCOMPARE(widths, (QList<int>{100, 60}));
    // Cancel changes nothing and writes no journal row.
    QCOMPARE(h.paramCount("1=1"), before);
    QVERIFY(h.journal.isEmpty());
}

void TestDispatchNodes200to259::smtpSave_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("typed"); // host, port, sender, password
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("answer");     // the delete question's answer, 0: not asked
    QTest::addColumn<QString>("refuse"); // variant whose inserts and updates are refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rows"); // AUTOEMAIL rows after (accountRows)
    // The seeded rows in the form of accountRows. Every refused or declined case of form "210"
    // expects exactly this list, so nothing may have been written halfway.
    const QStringList before{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SQLSERVER:|7||"};
    const int saved = kResultSaved, del = kResultDeleteParam;
    // The password contains a quote and a blank, so it must survive both the SQL statement and the
    // scrambling. The last place of the SMTP row is empty: "alt3" is gone from PARAMTEXT3.
    QTest::newRow("210 round trip, SQLSERVER gone, older password emptied")
        << "210" << QStringList{"smtp.neu", "587", "neu@host", "Geh'eim 1"} << saved << 0 << QString()
        << QString() << QStringList{"SMTP:smtp.neu|587|neu@host|", "SMTPPW:pw=Geh'eim 1"};
    // This and the next row hold the lowest and the highest port, 1 and 65535; the rows with 0 and
    // 65536 lie one step outside. An empty password is allowed and is stored as an empty one.
    QTest::newRow("210 port 1 and 25 characters")
        << "210" << QStringList{"h", "1", "s", QString(25, 'p')} << saved << 0 << QString() << QString()
        << QStringList{"SMTP:h|1|s|", "SMTPPW:pw=" + QString(25, 'p')};
    QTest::newRow("210 port 65535 and an empty password")
        << "210" << QStringList{"h", "65535", "s", ""} << saved << 0 << QString() << QString()
        << QStringList{"SMTP:h|65535|s|", "SMTPPW:pw="};
    QTest::newRow("210 port 0 refused") << "210" << QStringList{"h", "0", "s", "pw"} << saved << 0
                                        << QString() << smtpPortMessage("0") << before;
    QTest::newRow("210 port 65536 refused") << "210" << QStringList{"h", "65536", "s", "pw"} << saved << 0
                                            << QString() << smtpPortMessage("65536") << before;
    // Text that is no number gets another message than a number out of range. It names the field
    // by its label without the colon.
    QTest::newRow("210 port abc refused")
        << "210" << QStringList{"h", "abc", "s", "pw"} << saved << 0 << QString()
        << "\"abc\" ist keine gültige Zahl für \"Port (Standard 25)\": erwartet wird eine ganze Zahl (nur "
           "Ziffern, ohne Punkt und Komma)."
        << before;
    QTest::newRow("210 26 characters refused")
        << "210" << QStringList{"h", "25", "s", QString(26, 'p')} << saved << 0 << QString()
        << smtpPasswordTooLongMessage() << before;
    // The account, the password and the removal of SQLSERVER form one unit. When the password row
    // is refused, the old host has to be back and SQLSERVER still there.
    QTest::newRow("210 password row refused: account and SQLSERVER kept")
        << "210" << QStringList{"smtp.neu", "587", "neu@host", "neu"} << saved << 0 << "SMTPPW" << kRefused
        << before;
    // Form "210" asks although a host is typed. Deleting leaves the password row and SQLSERVER
    // alone.
    QTest::newRow("210 delete confirmed: only the account row goes")
        << "210" << QStringList{"h", "25", "s", "pw"} << del << int(mrYes) << QString() << QString()
        << QStringList{"SMTPPW:pw=altpw", "SQLSERVER:|7||"};
    QTest::newRow("210 delete declined")
        << "210" << QStringList{"h", "25", "s", "pw"} << del << int(mrNo) << QString() << QString() << before;
    // The row SMTPSSL2 has the host 'a' here and in the next case. What differs is the field, "h"
    // here and empty there, so the field decides and not the stored row.
    QTest::newRow("ssl delete with a host: nothing asked, nothing deleted")
        << "ssl" << QStringList{"h", "587", "s", "pw"} << del << 0 << QString() << QString()
        << QStringList{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SMTPSSL2:a|587||",
                       "SMTPSSLPW2:pw=b", "SQLSERVER:|7||"};
    QTest::newRow("ssl delete with an empty host deletes the suffixed account row")
        << "ssl" << QStringList{"", "587", "s", "pw"} << del << int(mrYes) << QString() << QString()
        << QStringList{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SMTPSSLPW2:pw=b",
                       "SQLSERVER:|7||"};
    // Only the rows ending in 2 change. SMTP and SMTPPW belong to another account and must stay,
    // while SQLSERVER goes as with every save of an account that names it.
    QTest::newRow("ssl saved under company 2")
        << "ssl" << QStringList{"smtp.zwei", "465", "user", "pw2"} << saved << 0 << QString() << QString()
        << QStringList{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SMTPSSL2:smtp.zwei|465|user|",
                       "SMTPSSLPW2:pw=pw2"};
}

void TestDispatchNodes200to259::smtpSave()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, form);
    QFETCH(QStringList, typed);
    QFETCH(int, result);
    QFETCH(int, answer);
    QFETCH(QString, refuse);
    QFETCH(QString, message);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.company = makeCompanyContext(true, 2, "Firma Zwei");
    h.exec(insertRow("AUTOEMAIL", "SMTP", "PARAMTEXT1,PARAMINT1,PARAMTEXT2,PARAMTEXT3",
                     "'alt.host',25,'alt@host','alt3'"));
    h.exec(insertRow("AUTOEMAIL", "SMTPPW", "PARAMTEXT1", "'" + PassVerschl64("altpw") + "'"));
    h.exec(insertRow("AUTOEMAIL", "SQLSERVER", "PARAMINT1", "7"));
    // The suffixed rows are seeded for this form alone, so that the list named before in the data
    // function stays right for the form "210".
    if (form == "ssl") {
        h.exec(insertRow("AUTOEMAIL", "SMTPSSL2", "PARAMTEXT1,PARAMINT1", "'a',587"));
        h.exec(insertRow("AUTOEMAIL", "SMTPSSLPW2", "PARAMTEXT1", "'" + PassVerschl64("b") + "'"));
    }
    // Insert and update are both refused, so the case holds whichever of the two the program uses
    // to store the password.
    if (!refuse.isEmpty()) {
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofVariant(refuse)));
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofVariant(refuse)));
    }
    if (answer)
        ui->expectMessage(answer, kDeleteQuestion, MsgDlgType::Confirmation);
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    // typeInputs fills the four fields and then returns the given result. A press of the delete
    // button is therefore played by kResultDeleteParam; smtpDialogClicked presses the real one.
    h.script(typeInputs(typed, result));
    runAccount(h, form);
    QVERIFY(ui->verifyAllConsumed());
    // expectMessage is content with a part of the text, as dispositionMailRefused uses it, so the
    // full question is compared here.
    if (answer)
        QCOMPARE(ui->messages().first().text, kDeleteQuestion);
    QCOMPARE(accountRows(h, "AUTOEMAIL"), rows);
    // Holds for every case, the saved and deleted ones too: this procedure writes no journal row,
    // unlike most other nodes tested here.
    QVERIFY(h.journal.isEmpty());
}

// A short password was shown scrambled and scrambled again on the next OK: it is
// unscrambled whatever its length, so two OKs keep it.
void TestDispatchNodes200to259::smtpShortPasswordSurvivesTwoOks()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.script(typeInputs({"smtp.example.org", "25", "absender", "abc"}));
    h.run(210, QStringLiteral("SMTP"));
    const QString first = h.value("PARAMTEXT1", "AUTOEMAIL", "SMTPPW").toString();
    // Four stored characters for each of the three typed. Shown scrambled, these 12 would still
    // fit into the limit of 25 and would be scrambled a second time to 48 without any error.
    QCOMPARE(first.size(), 12);
    QString shown;
    // Presses OK without touching a field, so the second save stores exactly what the prefill put
    // there.
    h.script([&](QDialog& dlg) {
        shown = static_cast<TDlgInputPara&>(dlg).input(4)->text();
        return kResultSaved;
    });
    h.run(210, QStringLiteral("SMTP"));
    QCOMPARE(shown, QStringLiteral("abc"));
    QCOMPARE(PassEntschl64(h.value("PARAMTEXT1", "AUTOEMAIL", "SMTPPW").toString()), QStringLiteral("abc"));
    QCOMPARE(h.value("PARAMTEXT1", "AUTOEMAIL", "SMTP").toString(), QStringLiteral("smtp.example.org"));
}

// ---- test mail ---------------------------------------------------------------------

void TestDispatchNodes200to259::testMail_data()
{
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("orders"); // AUFTRNR:BEARBEITER
    QTest::addColumn<QString>("orderNumber");
    // 9999 is higher but belongs to another user, and -5 is the user's but lower. The highest
    // number of ADMIN is 4712.
    QTest::newRow("sent with the user's highest order")
        << true << kResultSaved << QStringList{"4711:ADMIN", "4712:ADMIN", "9999:OTHER", "-5:ADMIN"}
        << "4712";
    QTest::newRow("no order of the user: 0") << true << kResultSaved << QStringList{"9999:OTHER"} << "0";
    // The order number is not used in this case and the next: the test ends before the arguments
    // are compared, as no program may have been started.
    QTest::newRow("mail sender missing: the reason shown") << false << kResultSaved << QStringList() << "0";
    QTest::newRow("cancelled: nothing started") << true << kResultCancelled << QStringList() << "0";
}

void TestDispatchNodes200to259::testMail()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(bool, programThere);
    QFETCH(int, result);
    QFETCH(QStringList, orders);
    QFETCH(QString, orderNumber);
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    const QString program = QDir(programFolder.path()).filePath("QnAutoMail.exe");
    // An empty file is enough. The program only looks whether it exists; its start is recorded by
    // the fake UI and not carried out.
    if (programThere) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.state.strKurzname = "ADMIN";
    h.state.strPasswort = "geheim";
    h.state.strIniFile = "/etc/jyvanto/QUORAN.INI";
    h.state.strAppPath = programFolder.path();
    // Splits an entry such as "4711:ADMIN" at the colon: the part before goes in as a number, the
    // part after as quoted text.
    for (const QString& order : orders)
        h.exec("INSERT INTO ~MAUFKO (AUFTRNR,BEARBEITER) VALUES (" + order.section(':', 0, 0) + ",'" +
               order.section(':', 1) + "')");
    h.exec(insertRow("AUTOEMAIL", "SMTP", "PARAMTEXT1,PARAMINT1,PARAMTEXT2", "'smtp.host',587,'absender'"));
    h.exec(insertRow("AUTOEMAIL", "SMTPPW", "PARAMTEXT1", "'" + PassVerschl64("pw") + "'"));
    if (!programThere && result == kResultSaved)
        ui->expectMessage(mrOk, "Das Programm " + program + " wurde nicht gefunden.", MsgDlgType::Error);
    QStringList seen;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seen << input.windowTitle() << input.labText->text() << input.labHinweis->text();
        // Five fields: the four of the account, filled from its rows, and the recipient, which
        // starts empty.
        for (int i = 1; i <= 5; ++i)
            seen << input.label(i)->text() + '=' + input.input(i)->text();
        // What is typed here is neither checked nor stored.
        input.input(2)->setText("kein Port");
        input.input(5)->setText("test@example.org");
        return result;
    });
    h.run(211, QStringLiteral("Test-Mail"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen, (QStringList{"Test-Mail senden", "Klicken Sie auf OK, um eine SMTP-Mail zu senden",
                                "Geben Sie die SMTP-Daten an.<br>Im Empfänger können mehrere Adressen mit "
                                "<b>\";\"</b> getrennt werden.<br><br>Testen Sie das Senden mit <b>OK</b>",
                                "Host-Server:=smtp.host", "Port:=587", "Absender:=absender", "Passwort:=pw",
                                "Empfänger:="}));
    QCOMPARE(h.value("PARAMINT1", "AUTOEMAIL", "SMTP").toInt(), 587);
    // Counts the parameter table only; the two rows are the seeded account and password. The test
    // must not have added or removed one.
    QCOMPARE(h.paramCount("1=1"), 2);
    QVERIFY(h.journal.isEmpty());
    if (!programThere || result != kResultSaved) {
        QVERIFY(ui->startedPrograms().isEmpty());
        return;
    }
    QCOMPARE(ui->startedPrograms().size(), 1);
    const testsupport::StartedProgram started = ui->startedPrograms().first();
    QCOMPARE(started.program, program);
    // The arguments are passed as a list, so texts with blanks, such as the one after /CH=, stand
    // without quotes. /K= is the path of the INI file without its extension: QUORAN.INI becomes
    // QUORAN.
    QCOMPARE(started.arguments,
             (QStringList{"/K=/etc/jyvanto/QUORAN", "/U=ADMIN", "/P=geheim", "/V=1", "/UN=ADMIN",
                          "/AN=" + orderNumber, "/LN=0", "/RN=0", "/BN=0", "/PN=0", "/UP=0", "/AM=0",
                          "/AR=", "/OG=", "/CH=Test, nicht beachten!"}));
    // The same values as one command line, where quotes are needed around the texts and every
    // parameter is led by a blank. It is checked with a fixed number, apart from the orders in the
    // data rows.
    QCOMPARE(
        testMailParameters("ADMIN", 4712),
        QStringLiteral(" /V=1 /UN=\"ADMIN\" /AN=4712 /LN=0 /RN=0 /BN=0 /PN=0 /UP=0 /AM=0 /AR=\"\" /OG=\"\" "
                       "/CH=\"Test, nicht beachten!\""));
}

// ---- inputs ---------------------------------------------------------------------------

// Node 217 under company 2: the suffixed row, the company in the texts, both values.
void TestDispatchNodes200to259::orderControlMail()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.company = makeCompanyContext(true, 2, "Firma Zwei");
    // The row without suffix must be neither shown nor changed, although it would be the right one
    // if no company were in use.
    h.exec(insertRow("AUTOEMAIL", "BESTCONTROL", "PARAMTEXT1,PARAMTEXT2", "'eins@example.org','EINS'"));
    h.exec(insertRow("AUTOEMAIL", "BESTCONTROL2", "PARAMTEXT1,PARAMTEXT2", "'zwei@example.org','ZWEI'"));
    QStringList shown;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        shown << input.labText->text() << input.labHinweis->text();
        for (int i = 1; i <= 2; ++i)
            shown << input.label(i)->text() + '=' + input.input(i)->text();
        return typeInputs({"neu@example.org", "NEU"})(dlg);
    });
    h.run(217, QStringLiteral("Bestell-Kontrolle"));
    // The company appears in the heading and in the first label, but not in the label of the user
    // name.
    QCOMPARE(shown, (QStringList{"Bestell-Kontrolle eingeben Firma Zwei",
                                 "An diese Adresse gehen EMails für die Bestell-Kontrolle/Freigabe.",
                                 "EMail-Adresse Firma Zwei:=zwei@example.org",
                                 "User-Name (für die Erinnerungen):=ZWEI"}));
    QCOMPARE(h.value("PARAMTEXT1", "AUTOEMAIL", "BESTCONTROL2").toString(),
             QStringLiteral("neu@example.org"));
    QCOMPARE(h.value("PARAMTEXT2", "AUTOEMAIL", "BESTCONTROL2").toString(), QStringLiteral("NEU"));
    QCOMPARE(h.value("PARAMTEXT1", "AUTOEMAIL", "BESTCONTROL").toString(),
             QStringLiteral("eins@example.org"));
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

void TestDispatchNodes200to259::addresses_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("refuse");   // variant whose insert is refused
    QTest::addColumn<QStringList>("rows"); // VARIANT:PARAMTEXT1 after
    // Seeded for both nodes. ALT is a variant that neither of them knows, so it must go with a
    // save and come back with a failed one.
    const QStringList before{"ALT:x", "ORT:Berlin", "PLZ:10115"};
    // The empty town is stored as a row with empty text and is not left out. The expected rows
    // stand in the order of their variants, not in that of the fields.
    QTest::newRow("218 stored, other variants go, empty stored empty")
        << 218 << "HOMEADRESS" << QStringList{"PLZ:", "Ort:", "Strasse:"}
        << QStringList{"10115", "Berlin", ""} << QStringList{"20095", "", "Hauptstr. 1"} << QString()
        << QStringList{"ORT:", "PLZ:20095", "STR:Hauptstr. 1"};
    // STR belongs to the last field. By then ALT is deleted and other rows are written, and all of
    // that has to be undone.
    QTest::newRow("218 third row refused: all rows as before")
        << 218 << "HOMEADRESS" << QStringList{"PLZ:", "Ort:", "Strasse:"}
        << QStringList{"10115", "Berlin", ""} << QStringList{"20095", "Hamburg", "Hauptstr. 1"} << "STR"
        << before;
    QTest::newRow("220 four rows") << 220 << "LIEFADRESS"
                                   << QStringList{"Adresse:", "PLZ:", "Ort:", "Strasse:"}
                                   << QStringList{"", "10115", "Berlin", ""}
                                   << QStringList{"Lager Nord", "20095", "Hamburg", "Kai 2"} << QString()
                                   << QStringList{"ADR:Lager Nord", "ORT:Hamburg", "PLZ:20095", "STR:Kai 2"};
    QTest::newRow("220 refused midway: all rows as before")
        << 220 << "LIEFADRESS" << QStringList{"Adresse:", "PLZ:", "Ort:", "Strasse:"}
        << QStringList{"", "10115", "Berlin", ""} << QStringList{"Lager Nord", "20095", "Hamburg", "Kai 2"}
        << "ORT" << before;
}

void TestDispatchNodes200to259::addresses()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(QString, refuse);
    QFETCH(QStringList, rows);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertRow(name, "ALT", "PARAMTEXT1", "'x'"));
    h.exec(insertRow(name, "ORT", "PARAMTEXT1", "'Berlin'"));
    h.exec(insertRow(name, "PLZ", "PARAMTEXT1", "'10115'"));
    // The write is stopped at one variant only, so the rows before it are really written first.
    if (!refuse.isEmpty()) {
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofVariant(refuse)));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    QStringList seenLabels, seenValues;
    QString hint, htmlHint;
    QList<int> widths;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        // The number of fields follows the labels, three for node 218 and four for node 220.
        // Fields are counted from 1.
        for (int i = 1; i <= labels.size(); ++i) {
            seenLabels << input.label(i)->text();
            seenValues << input.input(i)->text();
        }
        hint = input.labHinweis->text();
        htmlHint = input.labHinweisHtml->text();
        for (int i = 1; i <= labels.size(); ++i)
            widths << input.input(i)->maxLength();
        return typeInputs(typed)(dlg);
    });
    h.run(node, QStringLiteral("Adresse"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seenLabels, labels);
    QCOMPARE(seenValues, shown);
    // One data table serves two nodes, so their fixed texts are told apart here. Only node 220
    // uses the second hint label, which holds the marked-up text; for 218 it must stay empty.
    QCOMPARE(hint, node == 218 ? QString("Heimat-Adresse für die Routen-Berechnung")
                               : QString("Adresse für die Liefer-/Rückhol-Anschrift"));
    QCOMPARE(htmlHint, node == 218 ? QString()
                                   : QString("Diese Adresse kann <b>per Mausklick</b> in die Liefer- bzw. "
                                             "Abhol-Anschrift (Auftrag und Bestellung) eingefügt werden."));
    // Builds a list with one 100 for each field, three or four of them.
    QCOMPARE(widths, QList<int>(labels.size(), 100));
    QCOMPARE(h.rows(name, "PARAMTEXT1"), rows);
    // A save gives one journal row, however many address rows it writes.
    QCOMPARE(h.journalTexts(), refuse.isEmpty() ? QStringList{kChanged} : QStringList());
}

void TestDispatchNodes200to259::updateNotice_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("journal");
    QTest::newRow("Yes") << int(mrYes) << false << QStringList{"1:"}
                         << QStringList{"Programm-Update gesetzt"};
    // Unlike the switches, No does not delete the parameter but stores it as variant 0. The rows 1
    // and X are replaced in both cases, and each answer has its own journal text.
    QTest::newRow("No leaves the row 0")
        << int(mrNo) << false << QStringList{"0:"} << QStringList{"Programm-Update entfernt"};
    QTest::newRow("Cancel") << int(mrCancel) << false << QStringList{"1:", "X:"} << QStringList();
    QTest::newRow("Yes refused") << int(mrYes) << true << QStringList{"1:", "X:"} << QStringList();
}

void TestDispatchNodes200to259::updateNotice()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, answer);
    QFETCH(bool, refused);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Both rows are seeded before the question, so Yes must remove X and leave a single row 1, and
    // Cancel must leave both.
    h.exec(insertRow("SYSTEMUPDATE", "1", {}, {}));
    h.exec(insertRow("SYSTEMUPDATE", "X", {}, {}));
    // The condition goes by name and so refuses the insert whatever variant it carries. The rows
    // deleted before it have to return.
    if (refused)
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert,
                               "UPPER(NEW.PARAMNAME)='SYSTEMUPDATE'"));
    ui->expectMessage(answer, "Wollen Sie die Benutzer auf ein Update hinweisen?", MsgDlgType::Confirmation);
    if (refused)
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.run(221, QStringLiteral("Update"));
    QVERIFY(ui->verifyAllConsumed());
    // The whole text is compared here, since expectMessage also accepts a part of it.
    QCOMPARE(ui->messages().first().text,
             QStringLiteral("Wollen Sie die Benutzer auf ein Update hinweisen?"));
    QCOMPARE(ui->messages().first().buttons, mbYesNoCancel);
    QCOMPARE(h.rows("SYSTEMUPDATE", "PARAMTEXT1"), rows);
    QCOMPARE(h.journalTexts(), journal);
}

void TestDispatchNodes200to259::timeOut_data()
{
    QTest::addColumn<QString>("stored"); // empty: no row
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after"); // empty: refused
    // The limits themselves are allowed: 30 and 300 are accepted, 29 and 301 refused. 30 is also
    // what the field shows when no row exists.
    QTest::newRow("no row shows 30, 30 accepted") << ""
                                                  << "30"
                                                  << "30"
                                                  << "30";
    QTest::newRow("300 accepted") << "60"
                                  << "60"
                                  << "300"
                                  << "300";
    QTest::newRow("29 refused") << "60"
                                << "60"
                                << "29"
                                << "";
    QTest::newRow("301 refused") << "60"
                                 << "60"
                                 << "301"
                                 << "";
    QTest::newRow("no integer refused") << "60"
                                        << "60"
                                        << "1 Minute"
                                        << "";
    QTest::newRow("empty refused") << "60"
                                   << "60"
                                   << ""
                                   << "";
}

void TestDispatchNodes200to259::timeOut()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (!stored.isEmpty())
        h.exec(insertRow("TIMEOUT", "1", "PARAMINT1", stored));
    // The message quotes the typed text as it is: "301" gives Eingabefehler "301"!, and an empty
    // field gives an empty pair of quotes. It is answered with mrYes because Yes is its only
    // button, which is checked below.
    if (after.isEmpty())
        ui->expectMessage(
            mrYes,
            "Eingabefehler \"" + typed +
                "\"!\r\n\r\nEs sind nur Werte zwischen 30 und 300 Sekunden zugelassen...\r\n\r\n",
            MsgDlgType::Error);
    QStringList seen;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seen << input.windowTitle() << input.labText->text() << input.label(1)->text()
             << input.input(1)->text();
        return typeInputs({typed})(dlg);
    });
    h.run(223, QStringLiteral("TimeOut"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen, (QStringList{"TimeOut Zeit festlegen",
                                "TimeOut Zeit zwischen 30 und 300 Sekunden eingeben (Standard = 30)",
                                "TimeOut Zeit in Sekunden:", shown}));
    // A refused input must leave the stored value and the journal alone. An accepted one has its
    // own journal text, which names the new value in seconds.
    if (after.isEmpty()) {
        QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYes));
        QCOMPARE(h.value("PARAMINT1", "TimeOut", "1").toString(), stored);
        QVERIFY(h.journal.isEmpty());
    } else {
        QCOMPARE(h.value("PARAMINT1", "TimeOut", "1").toString(), after);
        QCOMPARE(h.journalTexts(), QStringList{"TimeOut : geändert auf -> " + after + " Sekunden"});
    }
}

void TestDispatchNodes200to259::freightAmounts_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("stored"); // empty: no row
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("after"); // -1: refused, unchanged
    // Shows 0 without a row. The comma is the decimal sign in the dialog, while the stored and the
    // expected value are written with a point.
    QTest::newRow("256 no row") << 256 << "MINFRACHTBETR"
                                << "MIN"
                                << ""
                                << "Mindest-Fracht-Betrag:"
                                << "0"
                                << "12,5" << 12.5;
    QTest::newRow("257 stored") << 257 << "FRACHTAUFTR"
                                << "AB"
                                << "250.75"
                                << "Ab Netto-Auftragswert:"
                                << "250,75"
                                << "1000,5" << 1000.5;
    // A point is refused even where it could only separate thousands, so 1.000,5 is neither read
    // as 1000.5 nor cut down to 1.
    QTest::newRow("257 thousands point refused") << 257 << "FRACHTAUFTR"
                                                 << "AB"
                                                 << "250.75"
                                                 << "Ab Netto-Auftragswert:"
                                                 << "250,75"
                                                 << "1.000,5" << -1.0;
    // Four decimals have to be shown in full: rounded to two, a mere OK would change the stored
    // 0.1234 into 0.12.
    QTest::newRow("256 every digit shown") << 256 << "MINFRACHTBETR"
                                           << "MIN"
                                           << "0.1234"
                                           << "Mindest-Fracht-Betrag:"
                                           << "0,1234"
                                           << "0,5" << 0.5;
    QTest::newRow("257 letters refused") << 257 << "FRACHTAUFTR"
                                         << "AB"
                                         << "250.75"
                                         << "Ab Netto-Auftragswert:"
                                         << "250,75"
                                         << "viel" << -1.0;
}

void TestDispatchNodes200to259::freightAmounts()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, stored);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(double, after);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (!stored.isEmpty())
        h.exec(insertRow(name, variant, "PARAMFLOAT1", stored));
    // chopped(1) takes the colon off the label, as the message names the field without it: "Ab
    // Netto-Auftragswert:" becomes "Ab Netto-Auftragswert".
    if (after < 0)
        ui->expectMessage(mrOk,
                          "\"" + typed + "\" ist keine gültige Zahl für \"" + label.chopped(1) + "\": " +
                              "erwartet wird eine Zahl; das Dezimalzeichen ist das Komma, Tausenderpunkte "
                              "sind nicht erlaubt.",
                          MsgDlgType::Error);
    QStringList seen;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seen << input.label(1)->text() << input.input(1)->text();
        return typeInputs({typed})(dlg);
    });
    h.run(node, QStringLiteral("Fracht"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen, (QStringList{label, shown}));
    QCOMPARE(h.value("PARAMFLOAT1", name, variant).toDouble(), after < 0 ? stored.toDouble() : after);
    QCOMPARE(h.journalTexts(), after < 0 ? QStringList() : QStringList{kChanged});
}

// ---- qualification pick ------------------------------------------------------------

void TestDispatchNodes200to259::qualificationPick_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picked"); // empty: the picker cancelled
    QTest::addColumn<bool>("refused");   // the qualification's write refused
    QTest::newRow("258 picked") << 258 << "AUSLAGGENPFL"
                                << "Staplerschein" << false;
    // Cancelling the picker does not take back the switch chosen before it; it only keeps the
    // qualification as it was.
    QTest::newRow("258 picker cancelled: the stored qualification kept") << 258 << "AUSLAGGENPFL"
                                                                         << "" << false;
    QTest::newRow("259 picked") << 259 << "AUSKONTRPFL"
                                << "Elektrofachkraft" << false;
    // Switch and qualification are two writes of their own. When the second fails, the first stays
    // stored and in the journal, and the error is shown.
    QTest::newRow("259 qualification refused: the switch stays, shown and journaled")
        << 259 << "AUSKONTRPFL"
        << "Elektrofachkraft" << true;
}

void TestDispatchNodes200to259::qualificationPick()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, picked);
    QFETCH(bool, refused);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The picker is replaced by a fake editor with these two widgets: the label receives the
    // prompt from the dispatcher, and the input hands back the picked qualification.
    h.fake("TDlgAuswahlParameter", {{"Label1", ""}, {"fldInput", ""}});
    h.exec(insertRow(name, "1", "PARAMTEXT1", "'alt'"));
    if (refused) {
        // Refuses an update that would leave a text in PARAMTEXT1, which is how the picked
        // qualification is stored. The switch's own write has to pass, as the journal row below
        // shows.
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, "NEW.PARAMTEXT1 IS NOT NULL"));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    QStringList recorded;
    int depth = -1;
    // Two dialogs follow each other in one run: first the choice, then the picker. The answers
    // must be queued in that order.
    h.script(choose(1));
    h.script([&](QDialog& dlg) {
        recorded = static_cast<FakeEditor&>(dlg).recorded;
        recorded << dlg.findChild<QLineEdit*>("Label1")->text();
        // Read while the picker is open. A depth of 0 means that the switch is already committed
        // and no transaction waits, with its locks, for the user to pick.
        depth = h.q()->connection()->transactionDepth();
        if (picked.isEmpty())
            return kResultCancelled;
        dlg.findChild<QLineEdit*>("fldInput")->setText(picked);
        return kResultSaved;
    });
    h.run(node, QStringLiteral("Pflichtfeld"));
    QCOMPARE(recorded, (QStringList{"sPARAMNAME=QUALIFIKATION", "Qualifikation dazu auswählen:"}));
    QCOMPARE(depth, 0);
    QVERIFY(ui->verifyAllConsumed());
    // The switch was on already: its row keeps the qualification unless another is stored.
    QCOMPARE(h.rows(name, "PARAMTEXT1"),
             QStringList{"1:" + (refused || picked.isEmpty() ? QStringLiteral("alt") : picked)});
    // Every fake editor made by the dispatcher must have been destroyed when the run is over; a
    // picker left behind would make the two counters differ.
    QCOMPARE(FakeEditor::freed, FakeEditor::created);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// ---- through the widgets --------------------------------------------------------------

// The SMTP dialog as a person uses it: typed into its fields, its buttons clicked.
void TestDispatchNodes200to259::smtpDialogClicked()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Builds an answer that works the dialog through its widgets. The list and the button name are
    // captured by value, because the arguments are temporaries and the answer is called later,
    // during h.run.
    const auto clickThrough = [](const QStringList& typed, const QString& button) {
        return [typed, button](QDialog& dlg) {
            dlg.show();
            // Mouse and key events need a window on the screen. If it does not appear, the dialog
            // is rejected, and the checks on the stored rows then fail.
            if (!QTest::qWaitForWindowExposed(&dlg))
                return int(QDialog::Rejected);
            auto& input = static_cast<TDlgInputPara&>(dlg);
            for (int i = 0; i < typed.size(); ++i) {
                // The fields are prefilled, the port with 25 for example. Without clearing, the
                // typed 587 would be mixed with those digits. The list starts at 0 and the fields
                // at 1, hence i + 1.
                input.input(i + 1)->clear();
                QTest::keyClicks(input.input(i + 1), typed.at(i));
            }
            auto* pushed = dlg.findChild<QPushButton*>(button);
            if (!pushed)
                return int(QDialog::Rejected);
            QTest::mouseClick(pushed, Qt::LeftButton);
            // The click has closed the dialog by now, and its handler has set the result. It is
            // passed on as it is, so the test also covers which result each button gives.
            return dlg.result();
        };
    };
    h.script(clickThrough({"smtp.example.org", "587", "absender", "pw"}, "btnOK"));
    h.run(210, QStringLiteral("SMTP"));
    QCOMPARE(h.value("PARAMINT1", "AUTOEMAIL", "SMTP").toInt(), 587);
    QCOMPARE(PassEntschl64(h.value("PARAMTEXT1", "AUTOEMAIL", "SMTPPW").toString()), QStringLiteral("pw"));
    ui->expectMessage(mrYes, kDeleteQuestion, MsgDlgType::Confirmation);
    // With no texts given the prefilled fields stay as they are and only the button is clicked.
    h.script(clickThrough({}, "btnDeleteParam"));
    h.run(210, QStringLiteral("SMTP"));
    QVERIFY(ui->verifyAllConsumed());
    // The password row outlives its account, as in the delete cases of smtpSave.
    QCOMPARE(h.rows("AUTOEMAIL", "PARAMVARIANTE"), QStringList{"SMTPPW:SMTPPW"});
}

// The class with Q_OBJECT stands in this source and not in a header, so the moc output has to be
// included here, after the class, or its meta-object would be missing at link time.
QNADMIN_TEST_MAIN(TestDispatchNodes200to259)
#include "tst_dispatchnodes200to259.moc"
