// Rights files, the catalogue report and the catalogue export of "Zugriffsverwaltung"
// in the running program, on SQLite and MariaDB.
#include "admin/AccessPage.h"
#include "admin/ObjectListPage.h"
#include "app/MainPages.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/ProgramState.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using currentuserstest::CurrentUsersFixture;
using currentuserstest::StartOptions;

namespace {

// Results are compared as whole lists, and a database promises no row order without ORDER BY, so
// all three columns take part in the sort. Two rows of one user with the same key are then still
// told apart by their code.
const char* const kAllCodes = "SELECT USERNAME, KEYCODE, CODE FROM JYVUSE2 ORDER BY USERNAME, KEYCODE, CODE";

// ADMIN holds three codes (one key with an apostrophe), MAYER one.
bool seed(const StartupFixture& db)
{
    // The rows go in with menB before menA, so a list in key order cannot come from insertion
    // order. In SQL a doubled apostrophe stands for one, so 'O''Key' is stored as O'Key.
    const char* const rows[] = {
        "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG, KeyGroup) VALUES ('menA', 'Menü A', 0)",
        "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG, KeyGroup) VALUES ('menB', 'Menü B', 0)",
        "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG, KeyGroup) VALUES ('O''Key', 'Schlüssel', 1)",
        "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'menB', 4)",
        "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'menA', 2)",
        "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'O''Key', 1)",
        "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MAYER', 'menA', 8)",
    };
    // The literals hold umlauts and are decoded as UTF-8. The first statement that fails ends the
    // loop, and the later ones are not tried.
    for (const char* sql : rows)
        if (!db.exec(QString::fromUtf8(sql)))
            return false;
    return true;
}

// What kAllCodes gives straight after seed(), the columns joined by a bar. O'Key stands behind
// menB, so both databases must sort the key without regard to case; by character code the capital
// O would come before the small m. Tests in which nothing may change compare with this list, which
// also covers MAYER.
const QStringList kSeeded{"ADMIN|menA|2", "ADMIN|menB|4", "ADMIN|O'Key|1", "MAYER|menA|8"};

// Opens without text mode, so the \r\n of the test contents reach the disk unchanged on each
// platform. An existing file is emptied first. The QFile closes when the function returns, so the
// bytes are on disk before the program opens the file. A failing QVERIFY leaves only this helper;
// the calling test runs on with the failure recorded.
void writeBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The placeholder keeps a file that cannot be opened apart from an empty one, and it shows up
// readably in a failed comparison. Without text mode the line ends are compared byte for byte.
QByteArray readBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Drives the page tsZugriff of a real main window, with file dialogs and messages answered by the
// fake services of the fixture. A dialog is answered while the click is still running, so its
// answer has to be queued before the click, in the order in which the dialogs appear. Effects are
// then read from the table JYVUSE2, from the files in the scratch folder and from the record of
// requests and messages.
class TestRightsFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<CurrentUsersFixture> m_fx;
    // Scratch folder of one test run. init() replaces it, which deletes the earlier folder with
    // its files, so the same file names can be used again in each test.
    std::unique_ptr<QTemporaryDir> m_dir;

    // This and the next accessors reach through m_fx, so they may be called only between a
    // successful init() and the reset in cleanup().
    AccessPage* page() const { return m_fx->window->pages().tsZugriff; }
    testsupport::FakeUiServices& ui() const { return m_fx->ui; }
    QStringList codes() const { return m_fx->rows(kAllCodes); }
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // The result tells whether the button was found, not whether its handler did anything: a
    // disabled button ignores the mouse and still gives true. Callers wrap the call in QVERIFY so
    // that a wrong name ends the test.
    bool click(const char* name) const
    {
        auto* button = m_fx->window->findChild<QPushButton*>(QLatin1String(name));
        if (!button) {
            // qFail only records the failure, under the name of the missing button, and does not
            // leave the function, hence the return below.
            QTest::qFail(name, __FILE__, __LINE__);
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // Makes the user the current one of the user list by a click on the row.
    bool chooseUser(const QString& name) const
    {
        auto* grid = page()->findChild<QTableView*>(QStringLiteral("grdUser"));
        auto* model = qobject_cast<LazyQueryModel*>(grid->model());
        // The row is looked up by the short name, so the test does not depend on how the user list
        // is sorted.
        const int row = model->locate({"KURZNAME"}, {name});
        // A negative row means that the user is not in the list; the chain stops there and no
        // index is made from it. The last term checks that the page has taken over the selection,
        // not just that the grid was clicked.
        return row >= 0 && testsupport::clickIndex(grid, model->index(row, 0)) &&
               page()->currentKurzname() == name;
    }
    // Runs one import up to the answer of the question. With mrYes the file replaces the user's
    // codes, with mrNo the table stays. It fits only files that pass the check, because an invalid
    // one brings an error message instead of the question.
    void importFile(const QString& fileName, int answer = mrYes)
    {
        ui().expectOpenFileName(fileName);
        // The expected text is a part of the message: the real one begins with the file name and
        // the number of rights, as questionNamesWhatTheFileSets() checks.
        ui().expectMessage(answer,
                           "Wollen Sie die Zugriffsrechte für den/die ausgewählten Benutzer/in\nimportieren",
                           MsgDlgType::Confirmation);
        QVERIFY(click("btnUserRechteImport"));
    }

private Q_SLOTS:
    // The column is global, so each test, and each data row of a test, runs once per database.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        // Made before the fixture, since path() needs the folder as soon as a test starts.
        m_dir = std::make_unique<QTemporaryDir>();
        StartOptions options;
        options.page = QStringLiteral("tsZugriff");
        // The rows are handed over with the start options, not inserted after the window is up.
        options.prepare = seed;
        m_fx = std::make_unique<CurrentUsersFixture>(backend, options);
        QVERIFY(m_fx->started());
        // The clicks that follow aim at positions inside widgets, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_fx->window.get()));
        // Export and import work on the current user of the list. Tests for another user call
        // chooseUser() again.
        QVERIFY(chooseUser("ADMIN"));
    }
    void cleanup()
    {
        // A queued answer that no dialog has fetched fails the test here, so a message that never
        // appeared is noticed even where the test does not ask for it. Without a fixture ui()
        // would dereference a null pointer, hence the guard.
        if (m_fx)
            QVERIFY(ui().verifyAllConsumed());
        // The window goes here, while the scratch folder still exists; the folder is removed
        // later, when init() replaces it.
        m_fx.reset();
    }

    void exportOverAnEarlierFile();
    void exportOfAUserWithoutCodes();
    void exportToAFileThatCannotBeWritten();
    void importReplacesTheUsersCodes();
    void importTakesEveryOfferedCode();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row, with init() and cleanup() around each run. Rows therefore cannot influence
    // each other through the table.
    void whatAnExportWritesIsImported_data();
    void whatAnExportWritesIsImported();
    void roundTripKeepsTheRows_data();
    void roundTripKeepsTheRows();
    void questionNamesWhatTheFileSets_data();
    void questionNamesWhatTheFileSets();
    void invalidFilesChangeNothing_data();
    void invalidFilesChangeNothing();
    void refusedInsertKeepsTheOldCodes();
    void encodingsReadAlike_data();
    void encodingsReadAlike();
    void apostropheKeptThroughExportAndImport();
    void cancelChangesNothing();
    void reportOfTheCatalogue_data();
    void reportOfTheCatalogue();
    void reportFolderThatCannotBeMade();
    void designerNotice();
    void catalogueExport();
};

// The section is written anew: no key of an earlier, longer export remains; another
// section of the file stays.
void TestRightsFile::exportOverAnEarlierFile()
{
    const QString file = path("admin.jzr");
    // Five old entries against the three codes of ADMIN: if the export merely overwrote matching
    // keys, Right4, Value4, Right5 and Value5 would survive and the endsWith() below would fail.
    writeBytes(file,
               "[Other]\r\nX=1\r\n[Fields]\r\nRight1=a\r\nValue1=1\r\nRight2=b\r\nValue2=1\r\nRight3=c\r\n"
               "Value3=1\r\nRight4=d\r\nValue4=1\r\nRight5=e\r\nValue5=1\r\nCount=5\r\n");
    ui().expectSaveFileName(file);
    QVERIFY(click("btnUserRechteExport"));
    const QString text = QString::fromLatin1(readBytes(file));
    QVERIFY2(text.startsWith("[Other]\r\nX=1\r\n"), qPrintable(text));
    // Fixes the layout as well as the contents: entries numbered from 1 in key order, each key
    // followed by its code, and Count at the end. Nothing may follow the section.
    QVERIFY2(text.endsWith("[Fields]\r\nRight1=menA\r\nValue1=2\r\nRight2=menB\r\nValue2=4\r\n"
                           "Right3=O'Key\r\nValue3=1\r\nCount=3\r\n"),
             qPrintable(text));
    // The first request is the save dialog. It has to propose the short name of the user with the
    // suffix, inside the user folder of the program state.
    const testsupport::UiRequest request = ui().requests().first();
    QCOMPARE(request.value, QDir(m_fx->window->state().strUserDirRoot).filePath("ADMIN.jzr"));
    QCOMPARE(request.filter, QStringLiteral("ZugriffsRechte (*.jzr);;Alle Dateien (*.*)"));
}

void TestRightsFile::exportOfAUserWithoutCodes()
{
    // The rows vanish behind the page's back and nothing is refreshed, so Count=0 can only be
    // right if the export reads the table at the click.
    QVERIFY(m_fx->db.exec("DELETE FROM JYVUSE2 WHERE USERNAME = 'ADMIN'"));
    ui().expectSaveFileName(path("leer")); // no suffix: ".jzr" is added
    QVERIFY(click("btnUserRechteExport"));
    // An export without codes is still a complete file. It can be imported again, and then removes
    // the user's codes, because Count is present and is 0.
    QCOMPARE(QString::fromLatin1(readBytes(path("leer.jzr"))), QStringLiteral("[Fields]\r\nCount=0\r\n"));
}

// A file that cannot be written is reported; nothing is made.
void TestRightsFile::exportToAFileThatCannotBeWritten()
{
    // A plain file stands where the path needs a folder. Opening a file below it fails for any
    // account, whereas a write-protected folder would not stop a privileged one.
    writeBytes(path("datei"), "kein Ordner");
    const QString file = path("datei/admin.jzr");
    ui().expectSaveFileName(file);
    ui().expectMessage(mrOk, "konnte nicht geschrieben werden", MsgDlgType::Error);
    QVERIFY(click("btnUserRechteExport"));
    // The blocking file must not be replaced by a folder or be written to.
    QCOMPARE(readBytes(path("datei")), QByteArray("kein Ordner"));
    // A German sentence of our own; the path once.
    QCOMPARE(ui().messages().last().text, QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n"
                                                         "Statt ihres Ordners liegt dort eine Datei.")
                                              .arg(file));
}

// The user's codes are replaced by the file's; other users keep theirs.
void TestRightsFile::importReplacesTheUsersCodes()
{
    const QString file = path("neu.jzr");
    // menA exists with code 2 and has to become 5. neuKey is not in the catalogue table JYVUSE3
    // and is accepted all the same. The old rows menB and O'Key, absent from the file, have to go.
    writeBytes(file, "[Fields]\r\nRight1=menA\r\nValue1=5\r\nRight2=neuKey\r\nValue2=3\r\nCount=2\r\n");
    importFile(file);
    QCOMPARE(codes(), (QStringList{"ADMIN|menA|5", "ADMIN|neuKey|3", "MAYER|menA|8"}));
}

void TestRightsFile::invalidFilesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason"); // names the first bad entry
    // The entries under the misnamed section are no substitute: the missing section is reported
    // before Count or Right1 is looked at.
    QTest::newRow("no section Fields")
        << QByteArray("[Felder]\r\nCount=1\r\nRight1=menA\r\n") << "Der Abschnitt [Fields] fehlt.";
    // Some reasons are only the start of the sentence, which is enough because the expected
    // message is matched as a part of the shown one.
    QTest::newRow("Count x") << QByteArray("[Fields]\r\nCount=x\r\nRight1=menA\r\n")
                             << "\"Count\" ist keine Anzahl";
    QTest::newRow("Count -1") << QByteArray("[Fields]\r\nCount=-1\r\n") << "\"Count\" ist keine Anzahl";
    QTest::newRow("no Count") << QByteArray("[Fields]\r\nRight1=menA\r\n") << "\"Count\" ist keine Anzahl";
    // The check has to end at the first gap, Right2, and must not walk or reserve room for a
    // hundred million entries.
    QTest::newRow("Count far beyond the rows")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=5\r\nCount=100000000\r\n")
        << "\"Count\" ist 100000000, der Eintrag \"Right2\" fehlt aber.";
    QTest::newRow("Count beyond the rows")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=5\r\nCount=1000\r\n")
        << "\"Count\" ist 1000, der Eintrag \"Right2\" fehlt aber.";
    // Value2 and the complete third entry are there, yet the gap is neither skipped nor closed by
    // renumbering.
    QTest::newRow("a key missing in between")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=5\r\nValue2=4\r\nRight3=menB\r\nValue3=2\r\n"
                      "Count=3\r\n")
        << "\"Count\" ist 3, der Eintrag \"Right2\" fehlt aber.";
    // Right3 has no code either, but with Count=2 it lies outside the counted entries; the message
    // names Value2, the first gap inside them.
    QTest::newRow("a code missing")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=5\r\nRight2=menB\r\nRight3=x\r\nCount=2\r\n")
        << "\"Count\" ist 2, der Eintrag \"Value2\" fehlt aber.";
    // The value is a single blank, so blanks do not make a key. The entry exists, hence "ist leer"
    // and not "fehlt".
    QTest::newRow("empty key") << QByteArray("[Fields]\r\nRight1= \r\nValue1=5\r\nCount=1\r\n")
                               << "Der Eintrag \"Right1\" ist leer.";
    // The first entry is fine and is not taken over either: one bad code refuses the whole file.
    // 99999 lies above 32767, the upper end of a signed 16-bit column.
    QTest::newRow("code beyond the column")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=5\r\nRight2=menB\r\nValue2=99999\r\nCount=2\r\n")
        << "Der Eintrag \"Value2=99999\" ist kein Zugriffs-Code (eine ganze Zahl von -32768 bis 32767).";
    QTest::newRow("code not a number") << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=vier\r\nCount=1\r\n")
                                       << "Der Eintrag \"Value1=vier\" ist kein Zugriffs-Code";
    // With Count=0 entry 4 would never be imported, but the repetition is still refused, so the
    // search for duplicates covers the whole section and not just the counted part.
    QTest::newRow("a code given twice")
        << QByteArray("[Fields]\r\nRight4=menA\r\nValue4=2\r\nValue4=5\r\nCount=0\r\n")
        << "Der Eintrag \"Value4\" steht mehrmals in der Datei.";
    // Entry names are compared without regard to case. Otherwise Count=1 and COUNT=0 would stand
    // side by side, one meaning a single right and the other the removal of all.
    QTest::newRow("Count given twice, in other letters")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=2\r\nCount=1\r\nCOUNT=0\r\n")
        << "Der Eintrag \"Count\" steht mehrmals in der Datei.";
}

// The file is refused before the question; the message names the file and the first bad
// entry, and every stored code stays.
void TestRightsFile::invalidFilesChangeNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString file = path("kaputt.jzr");
    writeBytes(file, content);
    ui().expectOpenFileName(file);
    ui().expectMessage(
        mrOk, QStringLiteral("Die Datei \"%1\" ist keine gültige Rechte-Datei:\n%2").arg(file, reason),
        MsgDlgType::Error);
    QVERIFY(click("btnUserRechteImport"));
    QCOMPARE(codes(), kSeeded);
}

// Every code the access-code views offer is taken as it is.
void TestRightsFile::importTakesEveryOfferedCode()
{
    const QString file = path("codes.jzr");
    // 6 and 7 are not in the list; whatAnExportWritesIsImported_data() has a row that imports a 6
    // nevertheless.
    const QList<int> offered{0, 1, 2, 3, 4, 5, 8, 9, 10};
    QByteArray content("[Fields]\r\n");
    // Entries count from 1 and the list from 0: n = 7 writes Right7=k7 and Value7=8, as
    // offered.at(6) is 8.
    for (int n = 1; n <= offered.size(); ++n)
        content += QStringLiteral("Right%1=k%1\r\nValue%1=%2\r\n").arg(n).arg(offered.at(n - 1)).toLatin1();
    content += "Count=" + QByteArray::number(offered.size()) + "\r\n";
    writeBytes(file, content);
    importFile(file);
    QStringList expected;
    for (int n = 1; n <= offered.size(); ++n)
        expected << QStringLiteral("k%1|%2").arg(n).arg(offered.at(n - 1));
    // Text order equals number order only because the keys end at k9; a tenth would sort as k10
    // before k2 and break the comparison.
    QCOMPARE(m_fx->rows("SELECT KEYCODE, CODE FROM JYVUSE2 WHERE USERNAME = 'ADMIN' ORDER BY KEYCODE"),
             expected);
}

void TestRightsFile::whatAnExportWritesIsImported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("stored"); // ADMIN's rows afterwards, "key|code" by key and code
    // The three entries have to become three rows: menA is neither merged nor overwritten by its
    // second appearance.
    QTest::newRow("the same key twice")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=5\r\nRight2=menB\r\nValue2=4\r\nRight3=menA\r\n"
                      "Value3=1\r\nCount=3\r\n")
        << QStringList{"menA|1", "menA|5", "menB|4"};
    // MENA comes first in the expected list because the test sorts by character code, where
    // capitals precede small letters.
    QTest::newRow("the same key in other letters")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=5\r\nRight2=MENA\r\nValue2=4\r\nCount=2\r\n")
        << QStringList{"MENA|4", "menA|5"};
    QTest::newRow("code 6, offered nowhere")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=6\r\nCount=1\r\n") << QStringList{"menA|6"};
    QTest::newRow("negative code") << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=-7\r\nCount=1\r\n")
                                   << QStringList{"menA|-7"};
    // Reading stops at Count: with Count=1 the pair Right2 and Value2 is ignored, although it is
    // complete and valid.
    QTest::newRow("rows of an earlier export after Count")
        << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=2\r\nCount=1\r\nRight2=menB\r\nValue2=5\r\n")
        << QStringList{"menA|2"};
}

// Rows as an export writes them are inserted as they are.
void TestRightsFile::whatAnExportWritesIsImported()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, stored);
    const QString file = path("rechte.jzr");
    writeBytes(file, content);
    importFile(file);
    QStringList admin = m_fx->rows("SELECT KEYCODE, CODE FROM JYVUSE2 WHERE USERNAME = 'ADMIN'");
    // Sorted here and not in SQL, because a case-insensitive column treats menA and MENA as equal
    // and leaves their order open.
    admin.sort(Qt::CaseSensitive);
    QCOMPARE(admin, stored);
    QCOMPARE(m_fx->rows("SELECT KEYCODE, CODE FROM JYVUSE2 WHERE USERNAME = 'MAYER'"), QStringList{"menA|8"});
}

void TestRightsFile::roundTripKeepsTheRows_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("rows"); // the user's JYVUSE2 rows before the export, "key|code"
    // menAuftrag appears with two codes, and the higher one is inserted first.
    QTest::newRow("duplicate rows") << "MAYER" << QStringList{"menAuftrag|2", "menAuftrag|1", "menA|8"};
    QTest::newRow("codes the views do not offer") << "ADMIN" << QStringList{"menA|6", "menB|-3", "O'Key|1"};
    QTest::newRow("apostrophe in the short name") << "O'NEIL" << QStringList{"menA|2", "menB|4", "O'Key|5"};
}

// Exported, the rows changed, the file imported: the table is as it was at the export.
void TestRightsFile::roundTripKeepsTheRows()
{
    QFETCH(QString, user);
    QFETCH(QStringList, rows);
    // The doubled apostrophe is for SQL text only: O'NEIL becomes O''NEIL in statements, while the
    // user list and the question need the plain name. The copy is needed because replace() changes
    // the string it is called on.
    const QString quoted = QString(user).replace("'", "''");
    // ADMIN is already in the user list; the other two need a row in JYVUSER to be selectable. The
    // ID comes from the length of the name, so MAYER gets 25 and O'NEIL 26.
    if (user != "ADMIN")
        QVERIFY(
            m_fx->db.exec(QStringLiteral("INSERT INTO JYVUSER (ID, KURZNAME, PERSNR) VALUES (%1, '%2', 0)")
                              .arg(user.size() + 20)
                              .arg(quoted)));
    // Removes the rows of seed(), for MAYER the row menA|8, so that the number in the question
    // equals rows.size().
    QVERIFY(m_fx->db.exec(QStringLiteral("DELETE FROM JYVUSE2 WHERE USERNAME = '%1'").arg(quoted)));
    // section('|', 0, 0) is the key and section('|', 1) the rest: "menB|-3" gives menB and -3. The
    // key is quoted in the same way as the user name.
    for (const QString& row : rows)
        QVERIFY(m_fx->db.exec(
            QStringLiteral("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('%1', '%2', %3)")
                .arg(quoted, row.section('|', 0, 0).replace("'", "''"), row.section('|', 1))));
    // The user was inserted directly into the table, so the list has to be read again before
    // chooseUser() can find the row.
    QVERIFY(click("btnUserSuchenRefresh"));
    QVERIFY(chooseUser(user));
    // Taken before the export and for all users, so the last comparison also catches changes to
    // other people's rows.
    const QStringList exported = codes();
    const QString file = path("rund.jzr");
    ui().expectSaveFileName(file);
    QVERIFY(click("btnUserRechteExport"));
    // Changed codes together with the extra key neu make the table differ in values and in number
    // of rows; an import that only updated or only added would not restore it.
    QVERIFY(m_fx->db.exec(QStringLiteral("UPDATE JYVUSE2 SET CODE = 0 WHERE USERNAME = '%1'").arg(quoted)));
    QVERIFY(m_fx->db.exec(
        QStringLiteral("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('%1', 'neu', 1)").arg(quoted)));
    // importFile() is not used here, because this question is checked for the number of rights and
    // the plain user name.
    ui().expectOpenFileName(file);
    ui().expectMessage(mrYes,
                       QStringLiteral("setzt %1 Zugriffsrechte für \"%2\".").arg(rows.size()).arg(user),
                       MsgDlgType::Confirmation);
    QVERIFY(click("btnUserRechteImport"));
    QCOMPARE(codes(), exported);
}

void TestRightsFile::questionNamesWhatTheFileSets_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sets");
    // Count=0 followed by fifteen complete pairs looks like a full file but means that no right is
    // taken over.
    QByteArray fifteen("[Fields]\r\nCount=0\r\n");
    for (int n = 1; n <= 15; ++n)
        fifteen += QStringLiteral("Right%1=k%1\r\nValue%1=2\r\n").arg(n).toLatin1();
    // The wording must warn of the deletion and count the ignored entries by pair, 15 and not 30.
    // The closing blank line shows that the sentence ends there.
    QTest::newRow("Count=0 with 15 entries") << fifteen
                                             << "setzt 0 Zugriffsrechte für \"ADMIN\": alle bisherigen "
                                                "Rechte werden gelöscht (15 weitere Einträge "
                                                "nach \"Count=0\" werden nicht übernommen).\n\n";
    // A single right takes the singular, "Zugriffsrecht".
    QTest::newRow("one right") << QByteArray("[Fields]\r\nRight1=menA\r\nValue1=2\r\nCount=1\r\n")
                               << "setzt 1 Zugriffsrecht für \"ADMIN\".\n\n";
}

// The question names the number of rights and the user before anything is replaced.
void TestRightsFile::questionNamesWhatTheFileSets()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, sets);
    const QString file = path("frage.jzr");
    writeBytes(file, content);
    // Answered with No, so the text can be examined while the table still has to equal kSeeded.
    importFile(file, mrNo);
    QVERIFY2(ui().messages().last().text.contains(sets), qPrintable(ui().messages().last().text));
    QVERIFY(ui().messages().last().text.startsWith(QStringLiteral("Die Datei \"%1\"").arg(file)));
    QCOMPARE(codes(), kSeeded);
}

// A refused insert leaves the user's old codes; the error names the key.
void TestRightsFile::refusedInsertKeepsTheOldCodes()
{
    // The database itself refuses a row with the key verboten and accepts others. The import thus
    // fails although the file is valid.
    QVERIFY(testsupport::refuseStatement(m_fx->database(), "JYVUSE2", testsupport::WriteKind::Insert,
                                         "NEW.KEYCODE = 'verboten'", "abgelehnt"));
    const QString file = path("teil.jzr");
    writeBytes(file, "[Fields]\r\nRight1=menA\r\nValue1=5\r\nRight2=verboten\r\nValue2=3\r\nCount=2\r\n");
    ui().expectOpenFileName(file);
    // Two messages are queued in order: the question first, then the warning raised by the insert
    // that fails.
    ui().expectMessage(mrYes, "Wollen Sie die Zugriffsrechte", MsgDlgType::Confirmation);
    ui().expectMessage(mrOk, "Fehler beim Einfügen des Zugriffsrechtes:\n\n", MsgDlgType::Warning);
    QVERIFY(click("btnUserRechteImport"));
    // The old codes of ADMIN have to be back in full and menA must not show its new code 5, so
    // removing and inserting have to succeed or fail as one.
    QCOMPARE(codes(), kSeeded);
    const QString shown = ui().messages().last().text;
    // The text of the database says why, the key says which entry; both are needed to find the
    // line in the file.
    QVERIFY2(shown.contains("abgelehnt") && shown.contains("verboten"), qPrintable(shown));
}

void TestRightsFile::encodingsReadAlike_data()
{
    QTest::addColumn<QByteArray>("key");
    // The byte C4 is Ä in CP1252. Followed by the letter n it is not valid UTF-8, where Ä is the
    // pair C3 84, so the two encodings can be told apart by their bytes.
    QTest::newRow("CP1252") << QByteArray("fldEKPreis\xC4ndern");
    QTest::newRow("UTF-8") << QString::fromUtf8("fldEKPreisÄndern").toUtf8();
}

void TestRightsFile::encodingsReadAlike()
{
    QFETCH(QByteArray, key);
    const QString file = path("kodiert.jzr");
    writeBytes(file, "[Fields]\r\nRight1=" + key + "\r\nValue1=4\r\nCount=1\r\n");
    importFile(file);
    // Both rows have to end in the same stored key; a wrong guess would leave two characters for
    // the Ä or a replacement sign.
    QCOMPARE(m_fx->rows("SELECT KEYCODE, CODE FROM JYVUSE2 WHERE USERNAME = 'ADMIN'"),
             QStringList{QString::fromUtf8("fldEKPreisÄndern|4")});
}

void TestRightsFile::apostropheKeptThroughExportAndImport()
{
    const QString file = path("rund.jzr");
    ui().expectSaveFileName(file);
    QVERIFY(click("btnUserRechteExport"));
    // With the table emptied for ADMIN, the rows compared below can only come from the file. O'Key
    // stands there with a single apostrophe, so the import has to quote it for SQL itself.
    QVERIFY(m_fx->db.exec("DELETE FROM JYVUSE2 WHERE USERNAME = 'ADMIN'"));
    importFile(file);
    QCOMPARE(codes(), kSeeded);
}

// Cancelling either file dialog or answering No changes nothing.
void TestRightsFile::cancelChangesNothing()
{
    // An empty file name is the answer of a cancelled dialog. No message is queued for either
    // button, so cancelling has to be silent.
    ui().expectSaveFileName({});
    QVERIFY(click("btnUserRechteExport"));
    ui().expectOpenFileName({});
    QVERIFY(click("btnUserRechteImport"));
    const QString file = path("nein.jzr");
    // The harshest valid file: answered with Yes it would delete all codes of ADMIN, so a No that
    // is ignored would show at once.
    writeBytes(file, "[Fields]\r\nCount=0\r\n");
    importFile(file, mrNo);
    QCOMPARE(codes(), kSeeded);
    // The file written by this test is the only one in the folder; the cancelled export has left
    // nothing behind.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files) == QStringList{"nein.jzr"});
}

void TestRightsFile::reportOfTheCatalogue_data()
{
    // Both buttons have to lead to the same report, so the expectations in the test do not depend
    // on the row.
    QTest::addColumn<QString>("button");
    QTest::newRow("user page") << "btnUserReport";
    QTest::newRow("catalogue page") << "btnObjektlisteReport";
}

// The preview holds the catalogue as the catalogue page filters it.
void TestRightsFile::reportOfTheCatalogue()
{
    QFETCH(QString, button);
    ObjectListPage* catalogue = page()->objectListPage();
    ui().expectPrintPreview("AccessRights");
    // The catalogue page need not be in front for its row: QPushButton::click() triggers the
    // button without a mouse position.
    if (button == "btnUserReport")
        QVERIFY(click("btnUserReport"));
    else
        catalogue->findChild<QPushButton*>(button)->click();
    const QString text = ui().previewedDocuments().last().plainText;
    // Keys and descriptions are both looked for, among them the umlauts and the apostrophe, which
    // are the likeliest to suffer on the way into the document.
    for (const char* shown : {"Menü A", "menB", "O'Key", "Schlüssel"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    // Running the report also has to create its folder below the report path.
    QVERIFY(QFileInfo(QDir(m_fx->window->state().strRptPath).filePath("AccessRights")).isDir());
}

// A report folder that cannot be made stops the report with the path.
void TestRightsFile::reportFolderThatCannotBeMade()
{
    writeBytes(path("berichte"), "kein Ordner");
    // Set while the program runs, so the path has to be read at the click and not remembered from
    // the start.
    m_fx->window->state().strRptPath = path("berichte");
    const QString folder = QDir(path("berichte")).filePath("AccessRights");
    // A German sentence of our own; the path once.
    const QString message = QStringLiteral("Der Report-Ordner \"%1\" konnte nicht angelegt werden.\n"
                                           "Ein Teil des Pfades ist eine Datei, kein Ordner.")
                                .arg(folder);
    // The expectation accepts a part of the text; the exact comparison after the click makes sure
    // that nothing is added, such as the path a second time.
    ui().expectMessage(mrOk, message, MsgDlgType::Error);
    QVERIFY(click("btnUserReport"));
    QVERIFY(ui().previewedDocuments().isEmpty());
    QCOMPARE(ui().messages().last().text, message);
    ui().expectMessage(mrOk, message, MsgDlgType::Error);
    // The designer button needs the same folder and has to stop with the same message, before its
    // own notice about report design.
    QVERIFY(click("btnUserReportDesigner"));
    QCOMPARE(ui().messages().last().text, message);

    // A file of the folder's own name.
    QVERIFY(QDir(m_dir->path()).mkpath("bericht2"));
    // Now the parent folder exists and only the last part of the path is taken by a file, which
    // calls for the other sentence.
    writeBytes(path("bericht2/AccessRights"), "kein Ordner");
    m_fx->window->state().strRptPath = path("bericht2");
    ui().expectMessage(mrOk, "An seiner Stelle liegt eine Datei gleichen Namens.", MsgDlgType::Error);
    QVERIFY(click("btnUserReport"));
    QCOMPARE(ui().messages().last().text,
             QStringLiteral("Der Report-Ordner \"%1\" konnte nicht angelegt werden.\n"
                            "An seiner Stelle liegt eine Datei gleichen Namens.")
                 .arg(path("bericht2/AccessRights")));
}

void TestRightsFile::designerNotice()
{
    // The report path is usable here, so the click gets past the folder and reaches the notice.
    ui().expectMessage(mrOk, "Die Gestaltung von Reports ist in dieser Version nicht verfügbar.",
                       MsgDlgType::Information);
    QVERIFY(click("btnUserReportDesigner"));
    ui().expectMessage(mrOk, "Die Gestaltung von Reports", MsgDlgType::Information);
    page()->objectListPage()->findChild<QPushButton*>(QStringLiteral("btnObjektlisteDesigner"))->click();
}

// "Export" of the catalogue writes the file under the header "AccessRights" and opens it.
void TestRightsFile::catalogueExport()
{
    // Chosen without a suffix: the program appends ".html", and both the opened address and the
    // file read below carry it.
    const QString file = path("AccessRights");
    ui().expectSaveFileName(file);
    ui().expectOpenUrl("AccessRights.html");
    page()->objectListPage()->findChild<QPushButton*>(QStringLiteral("btnObjektlisteExport"))->click();
    const QString html = QString::fromUtf8(readBytes(file + ".html"));
    QVERIFY(html.contains("AccessRights"));
    QVERIFY(html.contains(QString::fromUtf8("Menü A")));
    // The save dialog has to propose the bare report name, without folder or suffix.
    QCOMPARE(ui().requests().first().value, QStringLiteral("AccessRights"));
}

QNADMIN_TEST_MAIN(TestRightsFile)
#include "tst_rightsfile.moc"
