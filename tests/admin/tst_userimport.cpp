// The user import on SQLite and MariaDB: rows of a spreadsheet become staff, users and
// the rights of "STANDARD"; the optional deletion, refused input and a refused write.
#include "admin/DImportUser.h"
#include "lib/formats/XlsxSheetWriter.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/LongMessageDialog.h"
#include "lib/ui/RegistrySettings.h"
#include "tests/admin/AdminDialogFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

using testsupport::ScopedFakeUi;

namespace {

// The opening words of the question asked before an import. The expected texts in these tests are
// fragments: "2 Fehler aufgetreten." is accepted for a message in which it stands on the second
// line, so the full wording is compared separately in verifyClosing().
const QString kStart = QStringLiteral("Hiermit werden die User und Bearbeiter*innen");
const QString kTitles = QStringLiteral("FirmenID|Kurzname|Vorname|Nachname|Telefon|Mobil|Mail|Funktion");

// Users ADMIN, STANDARD, QZ (no company), MUELLER (1), OB (2); their persons, a vehicle
// of company 2; codes and application flags of STANDARD, MUELLER and OB.
const QStringList kSeed = {
    "INSERT INTO JYVUSER (ID,KURZNAME,VORNAME,NACHNAME,PERSNR,FirmenID) VALUES (1,'ADMIN','Ad','Min',1,0)",
    "INSERT INTO JYVUSER (ID,KURZNAME,PERSNR,FirmenID) VALUES (2,'STANDARD',0,0)",
    "INSERT INTO JYVUSER (ID,KURZNAME,PERSNR,FirmenID) VALUES (3,'QZ',0,0)",
    "INSERT INTO JYVUSER (ID,KURZNAME,VORNAME,NACHNAME,PERSNR,FirmenID) VALUES "
    "(4,'MUELLER','Max','Müller',12,1)",
    "INSERT INTO JYVUSER (ID,KURZNAME,VORNAME,NACHNAME,PERSNR,FirmenID) VALUES (5,'OB','Otto','Berg',20,2)",
    "INSERT INTO PERS (PERSNR,KURZZEICHEN,TAETIGKSCHL,FirmenID) VALUES (1,'ADMIN',1,0)",
    "INSERT INTO PERS (PERSNR,KURZZEICHEN,TAETIGKSCHL,FirmenID) VALUES (12,'MUELLER',1,1)",
    "INSERT INTO PERS (PERSNR,KURZZEICHEN,TAETIGKSCHL,FirmenID) VALUES (20,'OB',NULL,2)",
    "INSERT INTO PERS (PERSNR,KURZZEICHEN,TAETIGKSCHL,FirmenID) VALUES (30,'LKW1',2,2)",
    "INSERT INTO JYVUSE2 (USERNAME,KEYCODE,CODE,CODE2) VALUES ('STANDARD','menStamm',1,0)",
    "INSERT INTO JYVUSE2 (USERNAME,KEYCODE,CODE,CODE2) VALUES ('STANDARD','menFakt',2,1)",
    "INSERT INTO JYVUSE2 (USERNAME,KEYCODE,CODE,CODE2) VALUES ('MUELLER','menStamm',1,0)",
    "INSERT INTO JYVUSE2 (USERNAME,KEYCODE,CODE,CODE2) VALUES ('OB','menStamm',1,0)",
    "INSERT INTO jyvuse2_a (LFDNR,USERNAME,ANWENDUNG,KEYCODE,CODE) VALUES "
    "(5,'MUELLER','Quoran-CRM','CRM_KONTAKTE',1)",
    "INSERT INTO jyvuse2_a (LFDNR,USERNAME,ANWENDUNG,KEYCODE,CODE) VALUES "
    "(5,'OB','Quoran-CRM','CRM_KONTAKTE',1)",
};

// The rows come back as text, columns joined by "|" and a database null written as NULL, so an
// empty string and a null can be told apart: an imported user without a mail address shows "||",
// the seeded ADMIN shows "|NULL|". Sorting by short name fixes the positions that the tests index.
const QString kUsers = QStringLiteral("SELECT KURZNAME,VORNAME,NACHNAME,EMAIL,PERSNR,FirmenID,PASSWORT,"
                                      "AUSGESCHKENNZ FROM JYVUSER ORDER BY KURZNAME");
// Sorted by number, so new persons follow the four seeded ones (1, 12, 20, 30) and can be picked
// with mid(4).
const QString kPersons =
    QStringLiteral("SELECT PERSNR,KURZZEICHEN,VORNAME,NACHNAME,TELEFON,MAIL,FUNKTION,INAKTIV,FirmenID FROM "
                   "PERS ORDER BY PERSNR");
// Together with kUsers and kPersons this gives a snapshot: taken before and after a refused
// import, the lists must be equal.
const QString kCodes =
    QStringLiteral("SELECT USERNAME,KEYCODE,CODE,CODE2 FROM JYVUSE2 ORDER BY USERNAME,KEYCODE");
const QString kFlags = QStringLiteral("SELECT USERNAME,KEYCODE,CODE FROM jyvuse2_a ORDER BY USERNAME");

} // namespace

// Each test writes a workbook with sheet(), queues the answers to the expected messages in a
// ScopedFakeUi, opens the dialog and calls start(), then compares messages and tables. The answers
// have to be queued before start(), because the whole import, questions included, runs inside the
// button click.
class TestUserImport : public QObject
{
    Q_OBJECT

    AdminDialogFixture f;
    // Holds the workbook of the running test. The file name is fixed, so a second call of sheet()
    // replaces the first workbook.
    QTemporaryDir m_dir;

    // The titles take sheet row 1, so the entry with index i lands in row i + 2: the second entry
    // is the one the messages call "Zeile 3". An empty list becomes an empty row, and cells left
    // off at the end of a row stay unset. The result is an empty string if saving fails.
    QString sheet(const QList<QVariantList>& rows)
    {
        XlsxSheetWriter writer;
        writer.addRow(
            {"FirmenID", "Kurzname", "Vorname", "Nachname", "Telefon", "Mobil", "Mail", "Funktion"});
        for (const QVariantList& row : rows) {
            if (row.isEmpty())
                writer.addEmptyRow();
            else
                writer.addRow(row);
        }
        const QString file = m_dir.filePath(QStringLiteral("user.xlsx"));
        return writer.save(file) ? file : QString();
    }
    // Fills in a dialog without showing it. Both check boxes are set explicitly, since the dialog
    // restores the choices of an earlier one; relying on its defaults would make a test depend on
    // the tests run before it. The company is set as text, which also allows entries that are not
    // in the list, such as "x".
    std::unique_ptr<TDlgImportUser> dialog(const QString& file, const QString& firma = "0",
                                           bool deleteFirst = false, bool automatic = true)
    {
        auto dlg = std::make_unique<TDlgImportUser>(nullptr, *f.dm());
        dlg->fldExcelDatei->setText(file);
        dlg->cboFirma->setCurrentText(firma);
        dlg->chkImportUserDeleteUserVar1->setChecked(deleteFirst);
        dlg->chkImportUserKurznamenAutomatik->setChecked(automatic);
        return dlg;
    }
    // Returns when the import has finished, so the tables can be read right after it. A failed
    // check in here leaves this helper only; the calling test carries on with its own checks.
    static void start(TDlgImportUser& dlg)
    {
        QVERIFY(AdminDialogFixture::showActive(dlg));
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnStartImportUserVar1")),
                          Qt::LeftButton);
    }
    // The closing message: its counts and the list of rows below them.
    static void verifyClosing(testsupport::FakeUiServices& ui, const QString& summary, const QString& rows)
    {
        // The closing message has to be the last one recorded, so this must follow start()
        // directly, with no further dialog in between.
        const testsupport::UiRequest closing = ui.messages().last();
        QVERIFY(closing.scrolling);
        QCOMPARE(closing.text, summary);
        // The list of rows is kept apart from the text, and expectMessage() is given the text
        // only. This comparison is what notices a missing, additional or reordered line.
        QCOMPARE(closing.value, rows);
    }
    QStringList userNames() const
    {
        return f.rows(QStringLiteral("SELECT KURZNAME FROM JYVUSER ORDER BY KURZNAME"));
    }

private Q_SLOTS:
    // Global test data: each test, and each data row of a test, runs once per backend.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // Runs before each data row as well, so a test finds the seed and nothing from the test
    // before. If the connection or a seed statement fails, Qt Test skips the test function instead
    // of letting it run on half a seed.
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(f.connect(backend));
        for (const QString& sql : kSeed)
            QVERIFY(f.exec(sql));
    }
    void cleanup() { f.disconnect(); }

    void importsRowsWithAutomaticShortName();
    void shortNameTakenUnchanged();
    void invalidCompanyRefused();
    void deleteAllSparesProtectedUsersAndResources();
    void deleteOfOneCompany();
    void existingPersonAndUser();
    void nothingDeletedWithoutData_data();
    void nothingDeletedWithoutData();
    void standardWithoutCodes();
    void refusedInsertRollsBackEverything();
    void everyRowLeftOutOrChangedNamed_data();
    void everyRowLeftOutOrChangedNamed();
    void defaultsInACompanyBlock_data();
    void defaultsInACompanyBlock();
    void companyOutsideTheBlockRefused_data();
    void companyOutsideTheBlockRefused();
    void rowsAfterTheEmptyRowNamed();
    void closingMessageForAThousandRows();
    void settingsKept();
};

// The short name is the first letter of the first name, a dot and the last name, in capitals and
// cut to 10 characters: "anna" and "Schmidt-Meyer" give "A.SCHMIDT-". The typed "egal" is ignored
// in this mode. The second row has no company and takes the 3 of the row before it.
void TestUserImport::importsRowsWithAutomaticShortName()
{
    const QString file = sheet({
        {3, "egal", "anna", "Schmidt-Meyer", 4711, "0170", "anna@example.de", "Disposition"},
        {QVariant(), "", "Bernd", "Braun und ein sehr langer Nachname", "", "", "", ""},
    });
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrOk, "2 Datensätze importiert.", MsgDlgType::Information);
    auto dlg = dialog(file);
    start(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    // A shortened name counts as a change, not as an error, so the message stays of type
    // Information although it lists a row.
    verifyClosing(*ui,
                  "2 Datensätze importiert.\r\n0 Fehler aufgetreten.\r\n0 Zeilen übersprungen.\r\n"
                  "Davon mit Änderungen übernommen: 1.",
                  "Zeile 3 (Bernd Braun und ein sehr langer Nachname, B.BRAUN UN): Nachname beim User auf 30 "
                  "Zeichen gekürzt");
    // The highest person number in the seed is 30, so the new persons get 31 and 32 and their
    // users point to the same numbers.
    QCOMPARE(f.rows(kUsers).mid(0, 2),
             (QStringList{"A.SCHMIDT-|anna|Schmidt-Meyer|anna@example.de|31|3|wIrap|0",
                          "ADMIN|Ad|Min|NULL|1|0|NULL|NULL"}));
    // The last name has 34 characters. The user row keeps the first 30, ending in "Nach"; the
    // person row checked below keeps the whole name.
    QCOMPARE(f.rows(kUsers).value(2),
             QStringLiteral("B.BRAUN UN|Bernd|Braun und ein sehr langer Nach||32|3|wIrap|0"));
    QCOMPARE(f.rows(kPersons).mid(4),
             (QStringList{"31|A.SCHMIDT-|anna|Schmidt-Meyer|4711|anna@example.de|Disposition|0|3",
                          "32|B.BRAUN UN|Bernd|Braun und ein sehr langer Nachname||||0|3"}));
    // The rights are a copy of the two rows of STANDARD, including CODE2.
    QCOMPARE(f.rows("SELECT KEYCODE,CODE,CODE2 FROM JYVUSE2 WHERE USERNAME='A.SCHMIDT-' ORDER BY KEYCODE"),
             (QStringList{"menFakt|2|1", "menStamm|1|0"}));
    QVERIFY(!f.rows("SELECT ID_STRING FROM JYVUSER WHERE KURZNAME='A.SCHMIDT-'").value(0).isEmpty());
}

// With the automatic off the typed name is stored as it is, in mixed case. The row names no
// company, so the one chosen in the dialog, 2, is used for user and person alike.
void TestUserImport::shortNameTakenUnchanged()
{
    const QString file = sheet({{QVariant(), "ab.Cd", "Anna", "Alt"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    // A fully successful import says so too.
    ui->expectMessage(mrOk, "1 Datensätze importiert.\r\n0 Fehler aufgetreten.\r\n0 Zeilen übersprungen.",
                      MsgDlgType::Information);
    auto dlg = dialog(file, "2", false, false);
    start(*dlg);
    verifyClosing(*ui, "1 Datensätze importiert.\r\n0 Fehler aufgetreten.\r\n0 Zeilen übersprungen.", "");
    QCOMPARE(f.rows("SELECT KURZNAME,PERSNR,FirmenID FROM JYVUSER WHERE VORNAME='Anna'"),
             QStringList{"ab.Cd|31|2"});
    QCOMPARE(f.rows("SELECT KURZZEICHEN,FirmenID FROM PERS WHERE PERSNR=31"), QStringList{"ab.Cd|2"});
    // Written, not left to a column default: the person pickers read INAKTIV = 0 and
    // TAETIGKSCHL = 1.
    QCOMPARE(f.rows("SELECT INAKTIV,TAETIGKSCHL FROM PERS WHERE PERSNR=31"), QStringList{"0|1"});
}

// Deletion is switched on here, but the invalid company has to stop the run before the second
// question. The five seeded users must still be there afterwards.
void TestUserImport::invalidCompanyRefused()
{
    const QString file = sheet({{1, "", "Anna", "Alt"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrOk, QStringLiteral("Ungültige FirmenID \"x\"!"), MsgDlgType::Error);
    auto dlg = dialog(file, "x", true);
    start(*dlg);
    QCOMPARE(userNames(), (QStringList{"ADMIN", "MUELLER", "OB", "QZ", "STANDARD"}));
}

// MUELLER and OB go, each with one person, one right and one application flag, which gives the
// four times 2 in the message. ADMIN, QZ and STANDARD stay. OB's person has no TAETIGKSCHL: a
// plain "not equal 2" in SQL would pass over that null and leave the row behind. LKW1 with
// TAETIGKSCHL 2 is kept.
void TestUserImport::deleteAllSparesProtectedUsersAndResources()
{
    const QString file = sheet({{QVariant(), "", "Anna", "Alt"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(
        mrYes, QStringLiteral("Hiermit werden ALLE User- und Bearbeiter Daten (ausser Admin) gelöscht. "
                              "Wollen Sie das wirklich?"));
    ui->expectMessage(mrOk,
                      "Vor dem Import gelöscht: 2 User, 2 Bearbeiter, 2 Zugriffsrechte und 2 Rechte der "
                      "Zusatzprogramme.",
                      MsgDlgType::Information);
    auto dlg = dialog(file, "0", true);
    start(*dlg);
    QCOMPARE(userNames(), (QStringList{"A.ALT", "ADMIN", "QZ", "STANDARD"}));
    QCOMPARE(f.rows("SELECT KURZZEICHEN FROM PERS ORDER BY KURZZEICHEN"),
             (QStringList{"A.ALT", "ADMIN", "LKW1"}));
    QCOMPARE(f.rows(kFlags), QStringList());
    // The rights of STANDARD must survive the deletion, because the user imported afterwards gets
    // his from them.
    QCOMPARE(f.rows("SELECT DISTINCT USERNAME FROM JYVUSE2 ORDER BY USERNAME"),
             (QStringList{"A.ALT", "STANDARD"}));
}

// Only OB belongs to company 2 among the users, hence the counts of 1. LKW1 has the same company
// and still stays, so the company does not override the exception for TAETIGKSCHL 2. MUELLER of
// company 1 keeps user, person, rights and flag.
void TestUserImport::deleteOfOneCompany()
{
    const QString file = sheet({{QVariant(), "", "Anna", "Alt"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrYes,
                      QStringLiteral("Hiermit werden ALLE User- und Bearbeiter mit der FirmenID 2 (ausser "
                                     "Admin) gelöscht. Wollen Sie das wirklich?"));
    ui->expectMessage(mrOk,
                      "Vor dem Import gelöscht: 1 User, 1 Bearbeiter, 1 Zugriffsrechte und 1 Rechte der "
                      "Zusatzprogramme.",
                      MsgDlgType::Information);
    auto dlg = dialog(file, "2", true);
    start(*dlg);
    QCOMPARE(userNames(), (QStringList{"A.ALT", "ADMIN", "MUELLER", "QZ", "STANDARD"}));
    QCOMPARE(f.rows(kFlags), QStringList{"MUELLER|CRM_KONTAKTE|1"});
    QCOMPARE(f.rows("SELECT DISTINCT USERNAME FROM JYVUSE2 ORDER BY USERNAME"),
             (QStringList{"A.ALT", "MUELLER", "STANDARD"}));
    QCOMPARE(f.rows("SELECT KURZZEICHEN FROM PERS ORDER BY KURZZEICHEN"),
             (QStringList{"A.ALT", "ADMIN", "LKW1", "MUELLER"}));
}

// Covers two half-present cases: a person A.ALT without a user, and a user B.BRAUN without a
// person. The import adds the missing half and reports the half that was there. The counters
// overlap: these two rows are counted as imported, as errors and as changed.
void TestUserImport::existingPersonAndUser()
{
    QVERIFY(f.exec("INSERT INTO PERS (PERSNR,KURZZEICHEN,TAETIGKSCHL) VALUES (77,'A.ALT',1)"));
    QVERIFY(f.exec("INSERT INTO JYVUSER (KURZNAME,PERSNR) VALUES ('B.BRAUN',0)"));
    const QString file = sheet({{QVariant(), "", "Anna", "Alt"}, {QVariant(), "", "Bernd", "Braun"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrOk, "2 Fehler aufgetreten.", MsgDlgType::Warning);
    auto dlg = dialog(file);
    start(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    verifyClosing(*ui,
                  "2 Datensätze importiert.\r\n2 Fehler aufgetreten.\r\n0 Zeilen übersprungen.\r\n"
                  "Davon mit Änderungen übernommen: 2.",
                  "Zeile 2 (Anna Alt, A.ALT): Person A.ALT existiert schon!\r\n"
                  "Zeile 3 (Bernd Braun, B.BRAUN): User B.BRAUN existiert schon!");
    // The new user is linked to the person already there, number 77, instead of a second person
    // being created.
    QCOMPARE(f.rows("SELECT PERSNR FROM JYVUSER WHERE KURZNAME='A.ALT'"), QStringList{"77"});
    // 77 is now the highest number, so the new person gets 78. No rights are copied for a user who
    // existed before, which is why the count below is 0.
    QCOMPARE(f.rows("SELECT PERSNR,VORNAME FROM PERS WHERE KURZZEICHEN='B.BRAUN'"), QStringList{"78|Bernd"});
    QCOMPARE(f.rows("SELECT count(*) FROM JYVUSE2 WHERE USERNAME='B.BRAUN'"), QStringList{"0"});
}

// In the first case the empty row is sheet row 2. Reading ends there, so Anna in row 3 is not seen
// and the file counts as having no data.
void TestUserImport::nothingDeletedWithoutData_data()
{
    QTest::addColumn<bool>("unreadable");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty second row")
        << false << QStringLiteral("Es wurden keine Daten in der Datei gefunden!");
    QTest::newRow("no xlsx file") << true << QStringLiteral("Fehler beim XLS-Import: \r\n\r\nDie Datei");
}

// The file has to be read before anything is deleted. Deletion is switched on, yet no second
// question is queued: the run ends with the error message and the tables stay as they were.
void TestUserImport::nothingDeletedWithoutData()
{
    QFETCH(bool, unreadable);
    QFETCH(QString, message);
    QString file = sheet({{}, {QVariant(), "", "Anna", "Alt"}});
    if (unreadable) {
        // Overwrites the workbook with plain text under the same .xlsx name. The QFile closes at
        // the end of this block, so the text is on disk before the dialog opens the file.
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write("Kurzname;Vorname\n");
    }
    const QStringList before = f.rows(kUsers) + f.rows(kPersons) + f.rows(kCodes);
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    auto dlg = dialog(file, "0", true);
    start(*dlg);
    QCOMPARE(f.rows(kUsers) + f.rows(kPersons) + f.rows(kCodes), before);
}

// A STANDARD without rights is no error: the user is created without rights and the closing
// message is of type Information.
void TestUserImport::standardWithoutCodes()
{
    QVERIFY(f.exec("DELETE FROM JYVUSE2 WHERE USERNAME='STANDARD'"));
    const QString file = sheet({{QVariant(), "", "Anna", "Alt"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrOk, "1 Datensätze importiert.", MsgDlgType::Information);
    auto dlg = dialog(file);
    start(*dlg);
    QCOMPARE(userNames().count("A.ALT"), 1);
    QCOMPARE(f.rows("SELECT count(*) FROM JYVUSE2 WHERE USERNAME='A.ALT'"), QStringList{"0"});
}

// The database refuses the user of sheet row 3. By then the deletion has run and Anna's row has
// been written, so this proves that deletion and import share one transaction: users, persons,
// rights and flags must equal the state before.
void TestUserImport::refusedInsertRollsBackEverything()
{
    QVERIFY(testsupport::refuseStatement(f.database(), "JYVUSER", testsupport::WriteKind::Insert,
                                         "NEW.KURZNAME = 'B.BRAUN'"));
    const QString file = sheet({{QVariant(), "", "Anna", "Alt"}, {QVariant(), "", "Bernd", "Braun"}});
    const QStringList before = f.rows(kUsers) + f.rows(kPersons) + f.rows(kCodes) + f.rows(kFlags);
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrYes, QStringLiteral("Hiermit werden ALLE User- und Bearbeiter Daten"));
    ui->expectMessage(mrOk, QStringLiteral("Der Import wurde in Zeile 3 (Kurzname \"B.BRAUN\") abgebrochen"),
                      MsgDlgType::Error);
    auto dlg = dialog(file, "0", true);
    start(*dlg);
    // The message must also pass on the database's own error text, not just the row and the short
    // name.
    QVERIFY(ui->messages().last().text.contains(QString::fromUtf8(testsupport::kRefusedByTrigger)));
    QCOMPARE(f.rows(kUsers) + f.rows(kPersons) + f.rows(kCodes) + f.rows(kFlags), before);
}

// The rows are imported with company block 10 and company 11 chosen, so valid companies are 10 to
// 19 and a row without one starts with 11. In each set the imported and the skipped rows add up to
// the seven rows of the sheet; errors and changes are counted among the imported ones.
void TestUserImport::everyRowLeftOutOrChangedNamed_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("written"); // new users: short name, last name, company
    const QString surname = QStringLiteral("Hohenzollern-Sigmaringen-Altenburgs"); // 35 characters
    // Row 5 shows that a refused company is still handed on: Dora has none of her own, takes 77
    // and is left out too. Row 7 holds just a phone number, so it is not empty and does not end
    // the reading, but no short name can be built from it. Rows 6 and 8 go in unchanged and are
    // not listed.
    QTest::newRow("automatic short names")
        << true
        << QList<QVariantList>{{QVariant(), "", "Aidan", "O'Brien"},
                               {QVariant(), "", "Bernd", surname},
                               {77, "", "Carla", "Clever"},
                               {QVariant(), "", "Dora", "Dorn"}, // takes company 77 from the row before
                               {13, "", "Emil", "Ernst"},
                               {QVariant(), "", "", "", "0170 1234"},
                               {3, "", "Fritz", "Faber"}} // company 3 of the block: 13
        << QStringLiteral("4 Datensätze importiert.\r\n0 Fehler aufgetreten.\r\n3 Zeilen übersprungen.\r\n"
                          "Davon mit Änderungen übernommen: 2.")
        << QStringLiteral(
               "Zeile 2 (Aidan O'Brien, A.O´BRIEN): Apostroph in Nachname als \"´\" gespeichert; Apostroph "
               "im "
               "Kurznamen als \"´\" gespeichert\r\n"
               "Zeile 3 (Bernd Hohenzollern-Sigmaringen-Altenburgs, B.HOHENZOL): Nachname beim User auf 30 "
               "Zeichen gekürzt\r\n"
               "Zeile 4 (Carla Clever, C.CLEVER): nicht importiert, die FirmenID 77 gehört nicht zu den "
               "Firmen dieser Installation (10 bis 19)\r\n"
               "Zeile 5 (Dora Dorn, D.DORN): nicht importiert, die FirmenID 77 gehört nicht zu den Firmen "
               "dieser Installation (10 bis 19)\r\n"
               "Zeile 7 (ohne Namen): nicht importiert, ohne Vor- und Nachnamen gibt es keinen automatischen "
               "Kurznamen")
        << QStringList{"A.O´BRIEN|O´Brien|11", "B.HOHENZOL|Hohenzollern-Sigmaringen-Alten|11",
                       "E.ERNST|Ernst|13", "F.FABER|Faber|13"};
    // "VIEL.ZU.LANG" has 12 characters and is refused, not cut as an automatic name would be. The
    // company "x" is the one error: the row is imported with 11, the company before it, and counts
    // as changed too. With rows 3, 7 and 8 that makes four changes, while rows 2, 4 and 5 are
    // skipped.
    QTest::newRow("typed short names")
        << false
        << QList<QVariantList>{{QVariant(), "", "Eva", "Ernst"},
                               {QVariant(), "o'b", "Otto", "Berg"},
                               {QVariant(), "VIEL.ZU.LANG", "Xaver", "Yps"},
                               {QVariant(), "a/b", "Anna", "Alt"},
                               {"x", "ok", "Ok", "Ok"},
                               {QVariant(), "DA", "Dario", "D'Angelo"},
                               {QVariant(), "MOE", "Müller-O'Neil", "Eva"}}
        << QStringLiteral("4 Datensätze importiert.\r\n1 Fehler aufgetreten.\r\n3 Zeilen übersprungen.\r\n"
                          "Davon mit Änderungen übernommen: 4.")
        << QStringLiteral(
               "Zeile 2 (Eva Ernst): nicht importiert, kein Kurzname angegeben\r\n"
               "Zeile 3 (Otto Berg, o´b): Apostroph im Kurznamen als \"´\" gespeichert\r\n"
               "Zeile 4 (Xaver Yps): nicht importiert, der Kurzname ist länger als 10 Zeichen\r\n"
               "Zeile 5 (Anna Alt, a/b): nicht importiert, der Kurzname \"a/b\" enthält \"\\\" oder \"/\"\r\n"
               "Zeile 6 (Ok Ok, ok): FirmenID \"x\" ist keine Zahl, übernommen wurde die FirmenID davor\r\n"
               "Zeile 7 (Dario D'Angelo, DA): Apostroph in Nachname als \"´\" gespeichert\r\n"
               "Zeile 8 (Müller-O'Neil Eva, MOE): Apostroph in Vorname als \"´\" gespeichert")
        << QStringList{"o´b|Berg|11", "ok|Ok|11", "DA|D´Angelo|11", "MOE|Eva|11"};
}

void TestUserImport::everyRowLeftOutOrChangedNamed()
{
    QFETCH(bool, automatic);
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QString, summary);
    QFETCH(QString, report);
    QFETCH(QStringList, written);
    xSetFirmenBlock(10);
    // The block is global to the program. The guard resets it even when a failed check leaves the
    // test early; otherwise the following tests would run with companies 10 to 19.
    const auto noBlock = qScopeGuard([] { xSetFirmenBlock(kKeinFirmenBlock); });
    const QStringList before = userNames();
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    // Skipped rows turn the message into a warning; changes alone do not.
    ui->expectMessage(mrOk, summary, MsgDlgType::Warning);
    auto dlg = dialog(sheet(rows), "11", false, automatic);
    start(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    verifyClosing(*ui, summary, report); // nothing more, nothing else
    QStringList added;
    // Sorted by ID, that is in the order of insertion, so the expected list can follow the order
    // of the sheet.
    for (const QString& user : f.rows("SELECT KURZNAME,NACHNAME,FirmenID FROM JYVUSER ORDER BY ID"))
        if (!before.contains(user.section('|', 0, 0)))
            added << user;
    QCOMPARE(added, written);
    // Each user has its staff row under the same short name, the last name whole.
    for (const QString& user : written)
        QCOMPARE(f.rows("SELECT count(*) FROM PERS WHERE KURZZEICHEN='" + user.section('|', 0, 0) + "'"),
                 QStringList{"1"});
    // The user row was cut to 30 characters; the person row must hold all 35.
    if (automatic)
        QCOMPARE(f.rows("SELECT NACHNAME FROM PERS WHERE KURZZEICHEN='B.HOHENZOL'"),
                 QStringList{"Hohenzollern-Sigmaringen-Altenburgs"});
}

// Both cases expect the same four users and persons. Deleting first must change only what becomes
// of the seeded users.
void TestUserImport::defaultsInACompanyBlock_data()
{
    QTest::addColumn<bool>("deleteFirst");
    QTest::newRow("import") << false;
    QTest::newRow("import after deleting all users") << true;
}

// With FirmenBlock 10 the dialog offers the block's companies, its own number first;
// the defaults import every row, the companies 0 to 9 of the sheet mapped into the block.
void TestUserImport::defaultsInACompanyBlock()
{
    QFETCH(bool, deleteFirst);
    // Block and company names have to be set before the dialog is created, because its company
    // list is already filled when the constructor returns.
    xSetFirmenBlock(10);
    xSetFirmenName(11, "Nord");
    xSetFirmenName(12, "Süd");
    const auto noBlock = qScopeGuard([] {
        xSetFirmenBlock(kKeinFirmenBlock);
        xSetFirmenName(11, {});
        xSetFirmenName(12, {});
    });
    // Company 10 is preselected and serves Anna. The 0 in the sheet becomes 10 + 0 = 10 and the 2
    // becomes 12, which Dora takes over from the row before.
    const QString file = sheet({{QVariant(), "", "Anna", "Alt"},
                                {0, "", "Bernd", "Braun"},
                                {2, "", "Carla", "Clever"},
                                {QVariant(), "", "Dora", "Dorn"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    // Company 10 stands for all companies of the block, so the question is the one about ALL
    // users, not the one that names a FirmenID.
    if (deleteFirst)
        ui->expectMessage(mrYes, "Hiermit werden ALLE User- und Bearbeiter Daten (ausser Admin) gelöscht.");
    ui->expectMessage(mrOk, "4 Datensätze importiert.\r\n0 Fehler aufgetreten.\r\n0 Zeilen übersprungen.",
                      MsgDlgType::Information);
    // Built directly instead of through dialog(), which would replace the preselected company by
    // "0".
    auto dlg = std::make_unique<TDlgImportUser>(nullptr, *f.dm());
    QStringList offered;
    for (int i = 0; i < dlg->cboFirma->count(); ++i)
        offered << dlg->cboFirma->itemText(i);
    QCOMPARE(offered, (QStringList{"10 Alle Firmen", "11 Nord", "12 Süd"}));
    QCOMPARE(dlg->cboFirma->currentText(), QStringLiteral("10 Alle Firmen"));
    dlg->fldExcelDatei->setText(file);
    dlg->chkImportUserDeleteUserVar1->setChecked(deleteFirst);
    dlg->chkImportUserKurznamenAutomatik->setChecked(true); // an earlier test's choice is kept
    start(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    // The seeded users have no password, so this filter finds the imported ones in both cases.
    QCOMPARE(f.rows("SELECT KURZNAME,FirmenID FROM JYVUSER WHERE PASSWORT='wIrap' ORDER BY KURZNAME"),
             (QStringList{"A.ALT|10", "B.BRAUN|10", "C.CLEVER|12", "D.DORN|12"}));
    // LKW1 with number 30 survives the deletion, so new numbers begin at 31 whether or not users
    // were deleted.
    QCOMPARE(f.rows("SELECT KURZZEICHEN,FirmenID FROM PERS WHERE PERSNR>30 ORDER BY KURZZEICHEN"),
             (QStringList{"A.ALT|10", "B.BRAUN|10", "C.CLEVER|12", "D.DORN|12"}));
    QCOMPARE(userNames().contains("MUELLER"), !deleteFirst);
}

// A single digit is taken as a position in the block: 5 becomes 10 + 5 = 15. A larger number has
// to lie within 10 to 19 already.
void TestUserImport::companyOutsideTheBlockRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: taken
    QTest::newRow("5, the block's fifth") << "5"
                                          << "";
    QTest::newRow("35")
        << "35"
        << "Ungültige FirmenID \"35\"!\r\nDie Firmen dieser Installation haben die Nummern 10 bis 19.";
    QTest::newRow("not a number") << "x"
                                  << "Ungültige FirmenID \"x\"!";
}

// A typed company is read as the rest of the program reads it; one outside the block is
// refused before anything is read or written.
void TestUserImport::companyOutsideTheBlockRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    xSetFirmenBlock(10);
    const auto noBlock = qScopeGuard([] { xSetFirmenBlock(kKeinFirmenBlock); });
    // Taken before the click, so that a refused company can be shown to have left users and
    // persons unchanged.
    const QStringList before = f.rows(kUsers) + f.rows(kPersons);
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    if (message.isEmpty())
        ui->expectMessage(mrOk, "1 Datensätze importiert.", MsgDlgType::Information);
    else
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    auto dlg = dialog(sheet({{QVariant(), "", "Anna", "Alt"}}), typed);
    start(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    if (message.isEmpty())
        QCOMPARE(f.rows("SELECT FirmenID FROM JYVUSER WHERE KURZNAME='A.ALT'"), QStringList{"15"});
    else
        QCOMPARE(f.rows(kUsers) + f.rows(kPersons), before);
}

// Reading stops at the first empty row: the rows after it are counted and the message
// says where reading stopped.
void TestUserImport::rowsAfterTheEmptyRowNamed()
{
    // In the sheet Anna is row 2, Bernd row 4 and Carla row 6, with rows 3 and 5 empty. Reading
    // ends at row 3. Two rows count as skipped, since the empty row 5 is not one of them, while
    // the range given in the message reaches to row 6.
    const QString file = sheet({{QVariant(), "", "Anna", "Alt"},
                                {},
                                {QVariant(), "", "Bernd", "Braun"},
                                {},
                                {QVariant(), "", "Carla", "Clever"}});
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrOk, "2 Zeilen übersprungen.", MsgDlgType::Warning);
    auto dlg = dialog(file);
    start(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    verifyClosing(*ui,
                  "1 Datensätze importiert.\r\n0 Fehler aufgetreten.\r\n2 Zeilen übersprungen.\r\n"
                  "Das Lesen endete an der leeren Zeile 3: 2 Zeilen danach wurden nicht gelesen.",
                  "Zeile 3: leer, hier endete das Lesen; nicht gelesen: 2 Zeilen bis Zeile 6");
    // Two counts cannot be negative, so a sum of 0 means that neither user exists.
    QCOMPARE(userNames().count("B.BRAUN") + userNames().count("C.CLEVER"), 0);
}

// The closing message for 1,000 rows names each of them, and its window fits the screen.
void TestUserImport::closingMessageForAThousandRows()
{
    QList<QVariantList> rows;
    // The apostrophe in the last name makes each row a changed one, which yields one line per row.
    // The short names K1 to K1000 stay below the limit of 10 characters and differ, so no row
    // fails for another reason.
    for (int n = 1; n <= 1000; ++n)
        rows.append({QVariant(), QStringLiteral("K%1").arg(n), "Eva", QStringLiteral("O'Neil %1").arg(n)});
    const QString file = sheet(rows);
    ScopedFakeUi ui;
    ui->expectMessage(mrYes, kStart);
    ui->expectMessage(mrOk, "1000 Datensätze importiert.", MsgDlgType::Information);
    auto dlg = dialog(file, "0", false, false);
    start(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    const testsupport::UiRequest closing = ui->messages().last();
    QVERIFY(closing.text.endsWith("Davon mit Änderungen übernommen: 1000."));
    const QStringList lines = closing.value.split("\r\n");
    QCOMPARE(lines.size(), 1000);
    // Row n of the data is sheet row n + 1 and line n - 1 of the list. The second arg() fills both
    // places of %2, the last name and the short name.
    for (int n = 1; n <= 1000; ++n)
        QCOMPARE(lines.at(n - 1), QStringLiteral("Zeile %1 (Eva O'Neil %2, K%2): Apostroph in Nachname als "
                                                 "\"´\" gespeichert")
                                      .arg(n + 1)
                                      .arg(n));
    QCOMPARE(f.rows("SELECT count(*) FROM JYVUSER WHERE PASSWORT='wIrap'"), QStringList{"1000"});
    // During the import the fake answered the message and no window came up, so the real dialog is
    // built here from the recorded text, list and type.
    LongMessageDialog box(closing.text, closing.value, closing.type, {});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // frameGeometry() includes the title bar and borders, so the whole window has to fit into the
    // area that task bars leave free.
    QVERIFY(box.screen()->availableGeometry().contains(box.frameGeometry()));
    // One text block per line: the "\r\n" between the rows must not produce additional blank
    // lines.
    QCOMPARE(box.detailsBox()->document()->blockCount(), 1000);
    QCOMPARE(testsupport::unreadableTexts(&box), QStringList());
    // Optional picture for looking at the layout. It is written only if the variable names a
    // folder, which has to exist because save() does not create one.
    if (const QString shots = qEnvironmentVariable("QNADMIN_LAYOUT_SHOTS"); !shots.isEmpty())
        box.grab().save(shots + "/closing-message-1000-rows.png");
}

// The entries are kept even when the dialog is cancelled: reject() is the only way the first
// dialog is closed, and a second one has to show the same values. The inner block destroys the
// first dialog before the second is created.
void TestUserImport::settingsKept()
{
    {
        auto dlg = dialog(QStringLiteral("/daten/user.xlsx"), "0", false, false);
        dlg->fldVorlage->setText(QStringLiteral("/daten/user.jyd"));
        dlg->memoMappingUserVar1->setPlainText(QStringLiteral("Kurzname=A\nVorname=B"));
        dlg->reject();
    }
    TDlgImportUser dlg(nullptr, *f.dm());
    QCOMPARE(dlg.fldExcelDatei->text(), QStringLiteral("/daten/user.xlsx"));
    QCOMPARE(dlg.fldVorlage->text(), QStringLiteral("/daten/user.jyd"));
    QVERIFY(!dlg.chkImportUserKurznamenAutomatik->isChecked());
    QCOMPARE(dlg.memoMappingUserVar1->toPlainText(), QStringLiteral("Kurzname=A\nVorname=B"));
    // With the stored settings gone, a new dialog has to show the built-in defaults: automatic
    // short names on, and a column mapping that begins with FirmenID in A and Kurzname in B, the
    // order in which sheet() writes its columns.
    RegistrySettings(QString::fromLatin1(RegistrySettings::kImportUserKey)).DeleteKey();
    TDlgImportUser fresh(nullptr, *f.dm());
    QVERIFY(fresh.chkImportUserKurznamenAutomatik->isChecked());
    QVERIFY(fresh.memoMappingUserVar1->toPlainText().startsWith(QStringLiteral("FirmenID=A\nKurzname=B")));
}

QNADMIN_TEST_MAIN(TestUserImport)
#include "tst_userimport.moc"
