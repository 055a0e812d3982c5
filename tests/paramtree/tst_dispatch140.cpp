// The dispatch entries of the nodes 200 to 259 on SQLite and MariaDB, with the
// SMTP account and test-mail procedures that later nodes share.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/AdoQuery.h"
#include "lib/xBibParamAdo.h"
#include "lib/xDecode.h"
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

// Converted from UTF-8 once here so that the expected error text in smtpSave_data can be compared
// with the message box as a QString.
const QString kRefused = QString::fromUtf8(testsupport::kRefusedByTrigger);
// The blank at the end belongs to the text: smtpSave compares the question shown with this
// constant character for character.
const QString kDeleteQuestion = QStringLiteral("Wollen Sie diesen Parameter jetzt wirklich löschen? ");

// Builds the INSERT for one parameter row. Column and value lists get their leading comma only
// when they are not empty, so a row with just name and variant is possible too. The values must
// arrive as finished SQL literals, text in quotes: insertRow("AUTOEMAIL", "SQLSERVER",
// "PARAMINT1", "7") ends in VALUES ('AUTOEMAIL','SQLSERVER',7).
QString insertRow(const QString& name, const QString& variant, const QString& columns, const QString& values)
{
    // All four texts go into one arg call, which replaces the markers in a single pass; a percent
    // sign with a digit inside a value is therefore not taken for a marker.
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE%1) VALUES ('%2','%3'%4)")
        .arg(columns.isEmpty() ? QString() : ',' + columns, name, variant,
             values.isEmpty() ? QString() : ',' + values);
}

// Gives the condition that limits a refusing trigger to one variant, whatever its case: "SMTPPW"
// becomes UPPER(NEW.PARAMVARIANTE)='SMTPPW'. It compares the whole variant, so the SMTP row beside
// it can still be written.
QString ofVariant(const QString& variant, const QString& row = QStringLiteral("NEW"))
{
    return QStringLiteral("UPPER(%1.PARAMVARIANTE)='%2'").arg(row, variant.toUpper());
}

// The accounts the procedure is tested with: node 210 of the program's table, and
// two accounts of the later forms (company suffix with the delete button only for
// an empty host; no delete button and no older password).
SmtpAccount testAccount(const QString& form)
{
    // Node 210 is tested with the account the program itself uses, so a change there shows up in
    // these tests.
    if (form == QLatin1String("210"))
        return automaticMailAccount();
    SmtpAccount account;
    if (form == QLatin1String("ssl")) {
        // With company 2, as both SMTP tests set it, the suffix turns these variants into SMTPSSL2
        // and SMTPSSLPW2.
        account.account = {"AUTOEMAIL", "SMTPSSL", CompanySuffix::OnVariant};
        account.password = {"AUTOEMAIL", "SMTPSSLPW", CompanySuffix::OnVariant};
        account.prompt = "SMTP-Server-Daten mit SSL-Verschlüsselung eingeben";
        account.companyInPrompt = true;
        account.ssl = true;
        account.portLabel = "Port (Standard: 587, 465=STARTTLS):";
        // Differs from the 25 of the other forms. The prefill case with an SMTPSSL2 row that has
        // no port still expects 0, so an existing row is not topped up with this default.
        account.defaultPort = 587;
        account.senderLabel = "User:";
        account.deleteButton = SmtpDeleteButton::OnlyWithoutHost;
        // This row goes when the account is saved, not when it is deleted: the save case for
        // company 2 expects SQLSERVER gone, the delete case expects it kept. The key carries no
        // company suffix.
        account.alsoDeleted = ParamKey{"AUTOEMAIL", "SQLSERVER"};
    } else {
        // Any form other than "210" and "ssl" ends up here; the tables call it "log". Without a
        // suffix the keys stay the same under company 2.
        account.account = {"AUTOEMAILLOG", "SMTP"};
        account.password = {"AUTOEMAILLOG", "SMTPPW"};
        account.prompt = "SMTP-Server-Daten eingeben";
        account.deleteButton = SmtpDeleteButton::Hidden;
        // PARAMTEXT3 of the account row is ignored, so the prefill comes from the SMTPPW row even
        // when an older password is still there.
        account.passwordFromText3 = false;
    }
    return account;
}

} // namespace

// Drives the SMTP account dialog and the test-mail dialog through the dispatcher and compares what
// was shown, stored, reported and started with tables of expected values. Each dialog test builds
// its own harness, inserts its rows, scripts the dialog's answer and only then runs the node,
// because the script must be in place when the dialog opens. Expected message boxes are likewise
// registered before the run and checked for completeness after it. The database is read last, with
// passwords unscrambled for the comparison.
class TestDispatch140 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test treats data added here as global, so every test function runs once per backend for
    // each of its own rows; the dialog tests read the backend with QFETCH_GLOBAL.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void hexForm_data();
    void hexForm();
    void smtpPrefill_data();
    void smtpPrefill();
    void smtpSave_data();
    void smtpSave();
    void smtpShortPasswordSurvivesTwoOks();
    void testMail_data();
    void testMail();

private:
    // Runs an SMTP account of the given form as node 315 of a table of its own, or
    // node 210 of the program's table.
    void runAccount(DispatchHarness& h, const QString& form);
    // The rows of a name, "VARIANT:PARAMTEXT1|PARAMINT1|PARAMTEXT2|PARAMTEXT3"; the
    // password rows (variant with "PW") show the password unscrambled as "pw=...".
    QStringList accountRows(DispatchHarness& h, const QString& name);
};

// Callers must have scripted the dialog before, since the run opens it.
void TestDispatch140::runAccount(DispatchHarness& h, const QString& form)
{
    if (form == QLatin1String("210")) {
        h.run(210, QStringLiteral("SMTP-Server"));
        return;
    }
    // The table holds a single entry and replaces the harness's dispatcher, so node 315 means the
    // account under test here and nothing else.
    DispatchTable table;
    table.add(315, smtpAccountEntry(testAccount(form)));
    h.dispatcher(std::move(table));
    h.run(315, QStringLiteral("SMTP-Server"));
}

// Turns the rows of a name into texts that can be compared as one list. The order of h.rows is
// kept, so the expected lists depend on it.
QStringList TestDispatch140::accountRows(DispatchHarness& h, const QString& name)
{
    QStringList result;
    for (const QString& row : h.rows(name, "PARAMVARIANTE")) {
        // Only the part before the first colon is the variant; the columns are then read one by
        // one with h.value.
        const QString variant = row.section(':', 0, 0);
        const QString text1 = h.value("PARAMTEXT1", name, variant).toString();
        // Matches SMTPPW as well as SMTPSSLPW2. An empty text counts as an empty password and
        // gives "SMTPPW:pw="; a text without the scrambled form gives ":plain=", which no expected
        // list contains, so a password stored in plain fails the test.
        if (variant.contains(QLatin1String("PW"))) {
            // Stored scrambled, never in plain.
            result << variant + (text1.isEmpty() || hasHexScrambledForm(text1) ? ":pw=" + PassEntschl64(text1)
                                                                               : ":plain=" + text1);
            continue;
        }
        // Columns without a value leave empty parts: the SQLSERVER row with only PARAMINT1 = 7
        // reads "SQLSERVER:|7||".
        result << variant + ':' +
                      QStringList{text1, h.value("PARAMINT1", name, variant).toString(),
                                  h.value("PARAMTEXT2", name, variant).toString(),
                                  h.value("PARAMTEXT3", name, variant).toString()}
                          .join('|');
    }
    return result;
}

// ---- SMTP account ----------------------------------------------------------------

void TestDispatch140::hexForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("plain short") << "geheim"
                                 << "geheim";
    QTest::newRow("three characters scrambled") << PassVerschl64("abc") << "abc";
    // 25 characters are the longest password that saving accepts, so this is the upper end of what
    // can be stored scrambled.
    QTest::newRow("25 characters scrambled") << PassVerschl64(QString(25, 'x')) << QString(25, 'x');
    // The case of the hex digits must not matter when the form is recognised.
    QTest::newRow("lower-case hex digits") << PassVerschl64("Ab").toLower() << "Ab";
    // Four characters, all of them hex digits, and still plain text: the form also fixes at which
    // places a digit has to stand.
    QTest::newRow("letters where digits belong") << "A1C4"
                                                 << "A1C4";
    QTest::newRow("not a multiple of four") << "12C4A"
                                            << "12C4A";
    QTest::newRow("no hex digit") << "12G4"
                                  << "12G4";
    // The text has 32 characters, a multiple of four, so its length alone would pass; the
    // characters that are not hex digits keep it as it is.
    QTest::newRow("long plain text") << "ein langes Passwort ohne Hexform"
                                     << "ein langes Passwort ohne Hexform";
}

void TestDispatch140::hexForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    ScopedFakeUi ui;
    QCOMPARE(storedSmtpPassword(stored), shown);
}

void TestDispatch140::smtpPrefill_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("shown"); // labText, hint, labels=values, delete button shown
    const QString hint =
        "Geben Sie die SMTP-Daten an.<br><br>- Speichern Sie die Angaben mit <b>OK</b><br><br>- "
        "Mit <b>Abbrechen</b> wird der Parameter <b>entfernt</b>!";
    // Works on a copy, because replace changes the string it is called on and hint is still needed
    // for the other forms.
    const QString sslHint = QString(hint).replace("SMTP-Daten", "SMTP/SSL-Daten");
    const QString account = "PARAMTEXT1,PARAMINT1,PARAMTEXT2,PARAMTEXT3";
    // Without an account row the port field starts with the account's default, here 25.
    QTest::newRow("210 no rows") << "210" << QStringList()
                                 << QStringList{"SMTP-Server-Daten eingeben",
                                                hint,
                                                "Host-Server:=",
                                                "Port (Standard 25):=25",
                                                "Absender:=",
                                                "Passwort:=",
                                                "Löschen"};
    // Both places hold a password; the one in PARAMTEXT3 of the account row wins over the SMTPPW
    // row.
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
    // There is a password row but no account row, so the port is still the default 25 while the
    // password is already filled in.
    QTest::newRow("210 plain password shown as stored")
        << "210" << QStringList{insertRow("AUTOEMAIL", "SMTPPW", "PARAMTEXT1", "'klartext'")}
        << QStringList{"SMTP-Server-Daten eingeben",
                       hint,
                       "Host-Server:=",
                       "Port (Standard 25):=25",
                       "Absender:=",
                       "Passwort:=klartext",
                       "Löschen"};
    // The unsuffixed SMTPSSL row is there to be ignored: "smtp.eins" in the host field would mean
    // that the company suffix was lost. The port shows 0 because the SMTPSSL2 row exists without
    // one.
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

// Opens the dialog, records what it shows, cancels, and then checks that the database is as
// before.
void TestDispatch140::smtpPrefill()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, form);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, shown);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Company 2 is set for every form, yet only the ssl form may react to it, in its keys and in
    // its prompt.
    h.company = makeCompanyContext(true, 2, "Firma Zwei");
    for (const QString& sql : setup)
        h.exec(sql);
    QStringList seen;
    bool masked = false;
    QList<int> widths;
    QString caption;
    // The lambda runs while runAccount has the dialog open and fills the locals by reference; they
    // hold nothing useful before that call.
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        caption = input.windowTitle();
        seen << input.labText->text() << input.labHinweis->text();
        for (int i = 1; i <= 4; ++i)
            seen << input.label(i)->text() + '=' + input.input(i)->text();
        // isVisibleTo asks whether the button would show if the dialog did, so the answer does not
        // depend on the window being on screen.
        seen << (input.btnDeleteParam->isVisibleTo(&input) ? input.btnDeleteParam->text() : QString("-"));
        masked = input.input(4)->echoMode() == QLineEdit::Password;
        // Host and sender take no more than their columns.
        widths = {input.input(1)->maxLength(), input.input(3)->maxLength()};
        return kResultCancelled;
    });
    // The condition 1=1 counts all parameter rows, so a row added under any name would be noticed.
    const int before = h.paramCount("1=1");
    runAccount(h, form);
    QCOMPARE(caption, QStringLiteral("SMTP-Server"));
    QCOMPARE(seen.mid(0, 6), shown.mid(0, 6));
    // The last expected entry is only a marker: "-" stands for a hidden button, anything else for
    // a visible one whose text begins with "Parameter l". That is why "Löschen" in the table need
    // not match the real caption.
    QCOMPARE(seen.last().startsWith("Parameter l"), shown.last() != "-");
    QVERIFY(masked);
    QCOMPARE(widths, (QList<int>{100, 60}));
    // Cancel changes nothing and writes no journal row.
    QCOMPARE(h.paramCount("1=1"), before);
    QVERIFY(h.journal.isEmpty());
}

void TestDispatch140::smtpSave_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("typed"); // host, port, sender, password
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("answer");     // the delete question's answer, 0: not asked
    QTest::addColumn<QString>("refuse"); // variant whose inserts and updates are refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rows"); // AUTOEMAIL rows after (accountRows)
    // The state smtpSave sets up before the dialog opens. It must be changed together with the
    // inserts there, as the refused and declined cases expect exactly these rows.
    const QStringList before{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SQLSERVER:|7||"};
    const int saved = kResultSaved, del = kResultDeleteParam;
    // The apostrophe in the password checks that it survives the trip through SQL. PARAMTEXT3 must
    // end up empty, since the prefill prefers it and would otherwise bring "alt3" back over the
    // new password.
    QTest::newRow("210 round trip, SQLSERVER gone, older password emptied")
        << "210" << QStringList{"smtp.neu", "587", "neu@host", "Geh'eim 1"} << saved << 0 << QString()
        << QString() << QStringList{"SMTP:smtp.neu|587|neu@host|", "SMTPPW:pw=Geh'eim 1"};
    // Lowest port and longest password that are accepted; 0 and 26 characters are refused below.
    QTest::newRow("210 port 1 and 25 characters")
        << "210" << QStringList{"h", "1", "s", QString(25, 'p')} << saved << 0 << QString() << QString()
        << QStringList{"SMTP:h|1|s|", "SMTPPW:pw=" + QString(25, 'p')};
    // Highest accepted port. An empty password is stored as an empty text; its row stays.
    QTest::newRow("210 port 65535 and an empty password")
        << "210" << QStringList{"h", "65535", "s", ""} << saved << 0 << QString() << QString()
        << QStringList{"SMTP:h|65535|s|", "SMTPPW:pw="};
    QTest::newRow("210 port 0 refused") << "210" << QStringList{"h", "0", "s", "pw"} << saved << 0
                                        << QString() << smtpPortMessage("0") << before;
    QTest::newRow("210 port 65536 refused") << "210" << QStringList{"h", "65536", "s", "pw"} << saved << 0
                                            << QString() << smtpPortMessage("65536") << before;
    // Text that is no number gets a message of its own, different from the one for a number out of
    // range.
    QTest::newRow("210 port abc refused") << "210" << QStringList{"h", "abc", "s", "pw"} << saved << 0
                                          << QString() << "'abc' ist kein gültiger Integerwert" << before;
    QTest::newRow("210 26 characters refused")
        << "210" << QStringList{"h", "25", "s", QString(26, 'p')} << saved << 0 << QString()
        << smtpPasswordTooLongMessage() << before;
    // The trigger stops only the password row, yet the account row keeps its old values and
    // SQLSERVER stays: the writes of one save stand or fall together.
    QTest::newRow("210 password row refused: account and SQLSERVER kept")
        << "210" << QStringList{"smtp.neu", "587", "neu@host", "neu"} << saved << 0 << "SMTPPW" << kRefused
        << before;
    QTest::newRow("210 delete confirmed: only the account row goes")
        << "210" << QStringList{"h", "25", "s", "pw"} << del << int(mrYes) << QString() << QString()
        << QStringList{"SMTPPW:pw=altpw", "SQLSERVER:|7||"};
    QTest::newRow("210 delete declined")
        << "210" << QStringList{"h", "25", "s", "pw"} << del << int(mrNo) << QString() << QString() << before;
    // The host typed in the dialog is what counts. With "h" in the field no question is expected,
    // hence the answer 0.
    QTest::newRow("ssl delete with a host: nothing asked, nothing deleted")
        << "ssl" << QStringList{"h", "587", "s", "pw"} << del << 0 << QString() << QString()
        << QStringList{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SMTPSSL2:a|587||",
                       "SMTPSSLPW2:pw=b", "SQLSERVER:|7||"};
    // The stored host is still "a" and only the field is empty, which is enough for the question
    // to come. Of the company's two rows the password row stays.
    QTest::newRow("ssl delete with an empty host deletes the suffixed account row")
        << "ssl" << QStringList{"", "587", "s", "pw"} << del << int(mrYes) << QString() << QString()
        << QStringList{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SMTPSSLPW2:pw=b",
                       "SQLSERVER:|7||"};
    // The rows without suffix are left alone, except SQLSERVER, whose key has no suffix in this
    // form.
    QTest::newRow("ssl saved under company 2")
        << "ssl" << QStringList{"smtp.zwei", "465", "user", "pw2"} << saved << 0 << QString() << QString()
        << QStringList{"SMTP:alt.host|25|alt@host|alt3", "SMTPPW:pw=altpw", "SMTPSSL2:smtp.zwei|465|user|",
                       "SMTPSSLPW2:pw=pw2"};
}

void TestDispatch140::smtpSave()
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
    // Added only for this form, because accountRows lists every AUTOEMAIL row and the expected
    // lists of node 210 do not contain these two.
    if (form == "ssl") {
        h.exec(insertRow("AUTOEMAIL", "SMTPSSL2", "PARAMTEXT1,PARAMINT1", "'a',587"));
        h.exec(insertRow("AUTOEMAIL", "SMTPSSLPW2", "PARAMTEXT1", "'" + PassVerschl64("b") + "'"));
    }
    // The trigger comes after the inserts above, which it would refuse as well. Both kinds of
    // write are covered, so the case holds whether the password row is updated or inserted anew.
    if (!refuse.isEmpty()) {
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofVariant(refuse)));
        QVERIFY(h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofVariant(refuse)));
    }
    // An answer of 0 means that no question is expected. mrNo is not 0, so a declined question is
    // still registered.
    if (answer)
        ui->expectMessage(answer, kDeleteQuestion, MsgDlgType::Confirmation);
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    h.script(typeInputs(typed, result));
    runAccount(h, form);
    // Fails when an expected message did not appear, for example when a wrong port was accepted
    // silently.
    QVERIFY(ui->verifyAllConsumed());
    if (answer)
        QCOMPARE(ui->messages().first().text, kDeleteQuestion);
    QCOMPARE(accountRows(h, "AUTOEMAIL"), rows);
    QVERIFY(h.journal.isEmpty());
}

// A short password was shown scrambled and scrambled again on the next OK: it is
// unscrambled whatever its length, so two OKs keep it.
void TestDispatch140::smtpShortPasswordSurvivesTwoOks()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.script(typeInputs({"smtp.example.org", "25", "absender", "abc"}));
    h.run(210, QStringLiteral("SMTP"));
    const QString first = h.value("PARAMTEXT1", "AUTOEMAIL", "SMTPPW").toString();
    // Three characters become twelve when scrambled, so this shows that "abc" was not stored in
    // plain.
    QCOMPARE(first.size(), 12);
    QString shown;
    // Nothing is typed the second time: OK writes back just what the dialog had filled in, and
    // that is where a wrongly shown password would do its damage.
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

void TestDispatch140::testMail_data()
{
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("orders"); // AUFTRNR:BEARBEITER
    QTest::addColumn<QString>("orderNumber");
    // 4712 is the highest number of ADMIN. 9999 is higher but belongs to another user, and -5 must
    // not get in the way.
    QTest::newRow("sent with the user's highest order")
        << true << kResultSaved << QStringList{"4711:ADMIN", "4712:ADMIN", "9999:OTHER", "-5:ADMIN"}
        << "4712";
    QTest::newRow("no order of the user: 0") << true << kResultSaved << QStringList{"9999:OTHER"} << "0";
    // Where no program is started, the order number in the last column is not compared; the test
    // returns before that.
    QTest::newRow("mail sender missing: the reason shown") << false << kResultSaved << QStringList() << "0";
    QTest::newRow("cancelled: nothing started") << true << kResultCancelled << QStringList() << "0";
}

void TestDispatch140::testMail()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(bool, programThere);
    QFETCH(int, result);
    QFETCH(QStringList, orders);
    QFETCH(QString, orderNumber);
    QTemporaryDir programFolder;
    QVERIFY(programFolder.isValid());
    // The program is looked for in strAppPath, so the temporary folder decides whether it is
    // found.
    const QString program = QDir(programFolder.path()).filePath("QnAutoMail.exe");
    // An empty file will do, as the fake user interface only records the start. The file is closed
    // at the end of the block, before the node runs.
    if (programThere) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // These values come back in the expected arguments: the short name in /U and /UN, the password
    // in /P, and the path of the ini file without its extension in /K.
    h.state.strKurzname = "ADMIN";
    h.state.strPasswort = "geheim";
    h.state.strIniFile = "/etc/jyvanto/QUORAN.INI";
    h.state.strAppPath = programFolder.path();
    // "4711:ADMIN" is split at the colon; the number goes into the statement unquoted, the user in
    // quotes.
    for (const QString& order : orders)
        h.exec("INSERT INTO ~MAUFKO (AUFTRNR,BEARBEITER) VALUES (" + order.section(':', 0, 0) + ",'" +
               order.section(':', 1) + "')");
    h.exec(insertRow("AUTOEMAIL", "SMTP", "PARAMTEXT1,PARAMINT1,PARAMTEXT2", "'smtp.host',587,'absender'"));
    h.exec(insertRow("AUTOEMAIL", "SMTPPW", "PARAMTEXT1", "'" + PassVerschl64("pw") + "'"));
    // The message belongs to OK only; the cancelled case runs with the program present and expects
    // none.
    if (!programThere && result == kResultSaved)
        ui->expectMessage(mrOk, "Das Programm " + program + " wurde nicht gefunden.", MsgDlgType::Error);
    QStringList seen;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seen << input.windowTitle() << input.labText->text() << input.labHinweis->text();
        // One field more than in the account dialog: the fifth is the recipient, which starts
        // empty.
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
    // The port field held "kein Port" when the dialog closed; the stored 587 shows that it was not
    // written back.
    QCOMPARE(h.value("PARAMINT1", "AUTOEMAIL", "SMTP").toInt(), 587);
    QCOMPARE(h.paramCount("1=1"), 2);
    QVERIFY(h.journal.isEmpty());
    // Cancelling and a missing program share this end: nothing may have been started, and there
    // are no arguments to compare.
    if (!programThere || result != kResultSaved) {
        QVERIFY(ui->startedPrograms().isEmpty());
        return;
    }
    QCOMPARE(ui->startedPrograms().size(), 1);
    const testsupport::StartedProgram started = ui->startedPrograms().first();
    QCOMPARE(started.program, program);
    // Each list element is one argument, so /CH carries its blanks without quotes.
    QCOMPARE(started.arguments,
             (QStringList{"/K=/etc/jyvanto/QUORAN", "/U=ADMIN", "/P=geheim", "/V=1", "/UN=ADMIN",
                          "/AN=" + orderNumber, "/LN=0", "/RN=0", "/BN=0", "/PN=0", "/UP=0", "/AM=0",
                          "/AR=", "/OG=", "/CH=Test, nicht beachten!"}));
    // The same parameters as a single command line: here texts need quotes, and the line begins
    // with a blank so that it can be appended. /K, /U and /P are not part of it.
    QCOMPARE(
        testMailParameters("ADMIN", 4712),
        QStringLiteral(" /V=1 /UN=\"ADMIN\" /AN=4712 /LN=0 /RN=0 /BN=0 /PN=0 /UP=0 /AM=0 /AR=\"\" /OG=\"\" "
                       "/CH=\"Test, nicht beachten!\""));
}

// The moc file included below is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QNADMIN_TEST_MAIN(TestDispatch140)
#include "tst_dispatch140.moc"
