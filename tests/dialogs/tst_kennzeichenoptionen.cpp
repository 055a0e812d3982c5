// The flag definitions of addresses and contact persons on SQLite and MariaDB:
// values and names in ADRKENNZ, and the stored flags that follow a renamed or
// deleted value.
#include "dialogs/DKennzeichenOptionen.h"
#include "dialogs/EditorFactory.h"
#include "dialogs/FlagDefinitions.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/ProgramState.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// These three texts tell refusedBeforePost which check stopped the save. A data row with an empty
// message stands for a save that is accepted, so none of the three may be empty.
const QString kNoShortName = QStringLiteral("Kennzeichen muß einen Wert haben.");
const QString kShortNameTaken = QStringLiteral("Kennzeichen-Name ist schon vorhanden.");
const QString kNoDescription = QStringLiteral("Bezeichnung muß einen Wert haben.");

// What a failure row refuses.
enum class Refused
{
    // The trigger matches the new short name B2, so the row stored earlier is not affected by it.
    ValueInsert,
    NameRow,
    // The refusal falls on the update of ADR, after the value row in ADRKENNZ has been renamed.
    // The test therefore expects the new name in ADRKENNZ and the old flag in ADR.
    RenameCascade,
    ClearingAfterDelete,
};

} // namespace
// QTest keeps table data as QVariant, so addColumn<Refused> and QFETCH need the enum as a
// metatype. The macro specialises a global Qt template and has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Refused)

class TestKennzeichenOptionen : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;

    // Reports success as a bool so that each test can wrap the call in QVERIFY; a QVERIFY in here
    // would leave this helper but not the test. The backend comes from the global table that
    // initTestCase_data fills, so each test runs once per backend. Within the class this name
    // hides QObject::connect.
    bool connect()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        return m_db.dm != nullptr;
    }
    // Dereferences the data module, so it is valid from a successful connect() until cleanup()
    // resets the pointer.
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }
    // QVERIFY2 returns from this helper alone: a failed statement marks the test as failed, but
    // the caller carries on with its next line.
    void exec(const QString& sql) { QVERIFY2(testsupport::execSql(database(), sql), qPrintable(sql)); }
    QStringList rows(const QString& sql) const { return testsupport::queryRows(database(), sql); }
    // Gives each definition as one string "flag|short name|description", for example
    // "103|A1|Aktiv". The name rows with their negative numbers are part of the list, so
    // comparisons also show changes to them.
    QStringList values() const
    {
        return rows("SELECT FUER_KENNZ, KURZNAME, BEZEICHNUNG FROM ADRKENNZ ORDER BY FUER_KENNZ, KURZNAME");
    }
    // Doubles apostrophes in the short name, so O'K goes into the statement as 'O''K'. The
    // description is inserted as it is and must not contain one. The short name and the
    // description are filled in by one arg call, so a percent sign in the first is not taken for a
    // placeholder.
    void addValue(int fuerKennz, const QString& shortName, const QString& description)
    {
        QVERIFY(testsupport::execSql(
            database(),
            QStringLiteral("INSERT INTO ADRKENNZ (FUER_KENNZ, KURZNAME, BEZEICHNUNG) VALUES (%1, '%2', '%3')")
                .arg(fuerKennz)
                .arg(QString(shortName).replace("'", "''"), description)));
    }
    // Table choice 1 opens the flags of the addresses, 2 those of the contact persons. The
    // property is set before show(), so the choice is in place when the dialog first appears. The
    // caller owns the dialog, which borrows the data module; as a local of the test it is gone
    // before cleanup() releases the module.
    std::unique_ptr<TDlgKennzeichenOptionen> open(int tableChoice)
    {
        auto dlg = std::make_unique<TDlgKennzeichenOptionen>(nullptr, m_db.dm.get());
        dlg->setProperty("iTabellenWahl", tableChoice);
        dlg->show();
        // The typing helpers need keyboard focus, which an inactive window may not get. A timeout
        // is just logged here, because a test that clicks buttons can still pass.
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    static void click(QWidget& dlg, const QString& name)
    {
        auto* button = dlg.findChild<QPushButton*>(name);
        QVERIFY2(button, qPrintable(name));
        // A disabled button ignores a mouse click. The check names the button at once instead of
        // letting a later comparison fail without a visible cause.
        QVERIFY2(button->isEnabled(), qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // "Neu", the short name and the description typed into the new row.
    static void typeNewValue(TDlgKennzeichenOptionen& dlg, const QString& shortName,
                             const QString& description)
    {
        click(dlg, "btnNeu");
        // The row is asked for after the click, because "Neu" is what creates the pending row. Its
        // position is taken from the model and not assumed to be the last one.
        const int row = dlg.model()->pendingRow();
        QVERIFY(row >= 0);
        QVERIFY(typeInto(dlg, row, 0, shortName));
        QVERIFY(typeInto(dlg, row, 1, description));
    }
    // The cell made current, opened with F2 and the text typed over what it held.
    static bool typeInto(TDlgKennzeichenOptionen& dlg, int row, int column, const QString& text)
    {
        EditableGridView* grid = dlg.grid();
        const QModelIndex cell = dlg.model()->index(row, column);
        // The order matters: F2 opens the editor of the current cell, and the key reaches the grid
        // once the grid has the focus.
        grid->setCurrentIndex(cell);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        // The open editor is found as the index widget of the cell. If the cell cannot be edited
        // there is none, and the false result lets the caller's QVERIFY fail instead of typing
        // into nothing.
        auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        if (!edit)
            return false;
        // Selecting the old text makes the first typed character replace it. With an empty text no
        // key is sent and the old content stays, so this helper cannot empty a cell. Nor is Enter
        // sent: the text is still in the open editor when the caller goes to another cell or
        // clicks a button.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return true;
    }
    // Compares with exact case and returns the first match, or -1 if the name is not shown. Tests
    // use it so that they need not assume how the two databases sort "b1" and "B2".
    static int rowOf(TDlgKennzeichenOptionen& dlg, const QString& shortName)
    {
        for (int row = 0; row < dlg.model()->rowCount(); ++row)
            if (dlg.model()->fieldValue(row, "KURZNAME").toString() == shortName)
                return row;
        return -1;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // The switch is static and keeps its value from one test to the next. Without this reset
    // flagNameCutOncePerRun would get its message on the first backend and miss it on the second.
    void init() { TDlgKennzeichenOptionen::bShowMassage = true; }
    void cleanup() { m_db.dm.reset(); }

    void contactFlagValuesAndName();
    void valuesReadableAfterSave();
    void renameFollowsStoredFlags_data();
    void renameFollowsStoredFlags();
    void valueWithApostrophe();
    void deleteClearsStoredFlags_data();
    void deleteClearsStoredFlags();
    void refusedBeforePost_data();
    void refusedBeforePost();
    void duplicateCheckFailureIsAnError();
    void failureRows_data();
    void failureRows();
    void flagNameCutOncePerRun();
    void spinWrapsToFirstFlag_data();
    void spinWrapsToFirstFlag();
    void closingQuestion_data();
    void closingQuestion();
    void throughTheTree();
};

// Contact flag 3: values stored with 103, its name with -103; buttons named from
// the name rows.
void TestKennzeichenOptionen::contactFlagValuesAndName()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    // A flag's name lives under the negated number of its values: contact flag 3 is 100 + 3 = 103,
    // so its name is stored under -103.
    exec("INSERT INTO ADRKENNZ (FUER_KENNZ, KURZNAME, BEZEICHNUNG) VALUES (-103, 'xxxxxx', 'Status')");
    // The address flag 3 has a name too. If the dialog mixed up the two ranges, button 3 would
    // read "Adresse" instead of "Status".
    exec("INSERT INTO ADRKENNZ (FUER_KENNZ, KURZNAME, BEZEICHNUNG) VALUES (-3, 'xxxxxx', 'Adresse')");
    auto dlg = open(2);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("   Kennzeichen für die Ansprechpartner definieren"));
    QCOMPARE(dlg->findChild<QPushButton*>("btnKennzeichen3")->text(), QStringLiteral("Status"));
    // A flag without a name row shows its plain number on the button.
    QCOMPARE(dlg->findChild<QPushButton*>("btnKennzeichen4")->text(), QStringLiteral("4"));
    // The dialog starts on the first flag, which is 101 in the range of the contacts. The buttons
    // and the spin box count from 1, while flagNumber() includes the offset of 100.
    QCOMPARE(dlg->flagNumber(), 101);
    click(*dlg, "btnKennzeichen3");
    QCOMPARE(dlg->flagNumber(), 103);
    QCOMPARE(dlg->findChild<QLabel*>("Ueberschrift")->text(),
             QStringLiteral("Aktuelles Kennzeichen Nr. 3: Status"));
    QCOMPARE(dlg->findChild<QSpinBox*>("SpinEditKennzeichen")->value(), 3);
    // Flag 103 has no values yet, so there is nothing to delete; the button becomes available
    // after the first save below.
    QVERIFY(!dlg->findChild<QPushButton*>("btnLoeschen")->isEnabled());
    // The outer blanks are typed on purpose: the comparison of the stored rows further down
    // expects "A1" without them.
    typeNewValue(*dlg, " A1 ", "Aktiv");
    click(*dlg, "btnSpeichern");
    QCOMPARE(dlg->model()->hasPending(), false);
    QVERIFY(dlg->findChild<QPushButton*>("btnLoeschen")->isEnabled());

    click(*dlg, "btnNameAendern");
    auto* name = dlg->findChild<QLineEdit*>("editKennzeichenName");
    QVERIFY(name->isVisible());
    name->selectAll();
    QTest::keyClicks(name, "Zustand");
    click(*dlg, "btnNameSpeichern");
    QVERIFY(!name->isVisible());
    QCOMPARE(dlg->findChild<QPushButton*>("btnKennzeichen3")->text(), QStringLiteral("Zustand"));
    // The name row was updated in place, the address name under -3 stayed as it was, and the typed
    // value was stored with its positive number.
    QCOMPARE(values(), (QStringList{"-103|xxxxxx|Zustand", "-3|xxxxxx|Adresse", "103|A1|Aktiv"}));
    // A flag without a name row gets one.
    click(*dlg, "btnKennzeichen5");
    click(*dlg, "btnNameAendern");
    name->selectAll();
    QTest::keyClicks(name, "Neu");
    click(*dlg, "btnNameSpeichern");
    QCOMPARE(rows("SELECT KURZNAME, BEZEICHNUNG FROM ADRKENNZ WHERE FUER_KENNZ = -105"),
             QStringList{"xxxxxx|Neu"});
    QVERIFY(ui->verifyAllConsumed());
}

// A value saved, the grid read again: short name and description are shown whole.
void TestKennzeichenOptionen::valuesReadableAfterSave()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    auto dlg = open(1);
    typeNewValue(*dlg, "LANG01", "Langjaehriger Kunde mit Rahmenvertrag");
    click(*dlg, "btnSpeichern");
    QCOMPARE(dlg->model()->hasPending(), false);
    // The columns may get their final width through later events, so the comparison is repeated
    // until it holds or times out.
    QTRY_COMPARE(testsupport::unreadableTexts(dlg->grid()), QStringList{});
    // Strictly wider than the text, because a cell also needs room for its margins.
    QVERIFY(dlg->grid()->columnWidth(0) > dlg->grid()->fontMetrics().horizontalAdvance("LANG01"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestKennzeichenOptionen::renameFollowsStoredFlags_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("contacts");
    // "A1" and "a1" both become "B1", while "C1" belongs to another value and stays. On No the
    // contacts keep their flags although the definition itself is renamed, which the test checks
    // for both answers.
    QTest::newRow("Yes") << int(mrYes) << QStringList{"1|B1", "2|B1", "3|C1"};
    QTest::newRow("No") << int(mrNo) << QStringList{"1|A1", "2|a1", "3|C1"};
}

// Renaming a contact value asks once with the count and rewrites the stored flags
// (as stored or in upper case) on Yes; the addresses are not touched.
void TestKennzeichenOptionen::renameFollowsStoredFlags()
{
    QFETCH(int, answer);
    QFETCH(QStringList, contacts);
    ScopedFakeUi ui;
    QVERIFY(connect());
    // The value is defined in small letters while contact 1 holds "A1" and contact 2 "a1". Both
    // spellings count, which gives the 2 in the question.
    addValue(103, "a1", "Aktiv");
    exec("INSERT INTO ADRANSPR (ADRNR, KENNZ3) VALUES (1, 'A1')");
    exec("INSERT INTO ADRANSPR (ADRNR, KENNZ3) VALUES (2, 'a1')");
    exec("INSERT INTO ADRANSPR (ADRNR, KENNZ3) VALUES (3, 'C1')");
    // The same text in the same column of the other table: a rename that went to ADR instead of
    // ADRANSPR would show up here.
    exec("INSERT INTO ADR (ADRNR, KENNZ3) VALUES (9, 'a1')");
    auto dlg = open(2);
    click(*dlg, "btnKennzeichen3");
    QVERIFY(typeInto(*dlg, 0, 0, "B1"));
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is still being handled.
    ui->expectMessage(answer,
                      "Für dieses Kennzeichen gibt es 2 Einträge in den Kontakten!\n\nWollen Sie diese "
                      "Kennzeichen nun von \"a1\" nach \"B1\" umbenennen?\n(Dringend empfohlen!)",
                      MsgDlgType::Confirmation);
    click(*dlg, "btnSpeichern");
    QCOMPARE(rows("SELECT ADRNR, KENNZ3 FROM ADRANSPR ORDER BY ADRNR"), contacts);
    QCOMPARE(rows("SELECT KENNZ3 FROM ADR"), QStringList{"a1"});
    QCOMPARE(values(), QStringList{"103|B1|Aktiv"});
    QVERIFY(ui->verifyAllConsumed());
}

// A value with an apostrophe is found, renamed and cleared as stored.
void TestKennzeichenOptionen::valueWithApostrophe()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    // Old and new name both contain an apostrophe, so searching, counting and rewriting each have
    // to quote it. An unquoted one would end the SQL string early and make the statement fail.
    addValue(1, "O'K", "In Ordnung");
    exec("INSERT INTO ADR (ADRNR, KENNZ1) VALUES (1, 'O''K')");
    auto dlg = open(1);
    QVERIFY(typeInto(*dlg, 0, 0, "D'OK"));
    ui->expectMessage(mrYes, "gibt es 1 Einträge", MsgDlgType::Confirmation);
    click(*dlg, "btnSpeichern");
    QCOMPARE(rows("SELECT KENNZ1 FROM ADR"), QStringList{"D'OK"});
    QCOMPARE(values(), QStringList{"1|D'OK|In Ordnung"});
    ui->expectMessage(mrYes,
                      "Für dieses Kennzeichen gibt es noch 1 Datensätze!\nDiese Kennzeichen nun entfernen?",
                      MsgDlgType::Confirmation);
    click(*dlg, "btnLoeschen");
    // Clearing writes a database NULL and not an empty text; queryRows shows it as the word NULL.
    QCOMPARE(rows("SELECT KENNZ1 FROM ADR"), QStringList{"NULL"});
    QVERIFY(values().isEmpty());
    QVERIFY(ui->verifyAllConsumed());
}

void TestKennzeichenOptionen::deleteClearsStoredFlags_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("stored");
    // Both spellings of the deleted value are cleared on Yes. "B2" is a value of the same flag
    // that still exists and has to stay.
    QTest::newRow("Yes") << int(mrYes) << QStringList{"1|NULL", "2|NULL", "3|B2"};
    QTest::newRow("No") << int(mrNo) << QStringList{"1|B1", "2|b1", "3|B2"};
}

// The row is deleted at once; the stored flags are cleared only on Yes.
void TestKennzeichenOptionen::deleteClearsStoredFlags()
{
    QFETCH(int, answer);
    QFETCH(QStringList, stored);
    ScopedFakeUi ui;
    QVERIFY(connect());
    addValue(2, "b1", "Eins");
    addValue(2, "B2", "Zwei");
    exec("INSERT INTO ADR (ADRNR, KENNZ2) VALUES (1, 'B1')");
    exec("INSERT INTO ADR (ADRNR, KENNZ2) VALUES (2, 'b1')");
    exec("INSERT INTO ADR (ADRNR, KENNZ2) VALUES (3, 'B2')");
    auto dlg = open(1);
    click(*dlg, "btnKennzeichen2");
    // Deleting works on the current row, so the row of "b1" is clicked first.
    testsupport::clickCell(dlg->grid(), rowOf(*dlg, "b1"), 0);
    ui->expectMessage(answer, "gibt es noch 2 Datensätze", MsgDlgType::Confirmation);
    click(*dlg, "btnLoeschen");
    // Holds for both answers: the question concerns the stored flags and not the deletion of the
    // definition.
    QCOMPARE(values(), QStringList{"2|B2|Zwei"});
    QCOMPARE(rows("SELECT ADRNR, KENNZ2 FROM ADR ORDER BY ADRNR"), stored);
    QVERIFY(ui->verifyAllConsumed());
}

void TestKennzeichenOptionen::refusedBeforePost_data()
{
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty short name") << ""
                                      << "Text" << kNoShortName;
    // Three blanks are typed here, unlike in the row above, where the cell is left untouched. Both
    // count as no short name.
    QTest::newRow("blank short name") << "   "
                                      << "Text" << kNoShortName;
    // Short names are compared without regard to case, so "abc" collides with the stored "ABC".
    QTest::newRow("abc after ABC") << "abc"
                                   << "Text" << kShortNameTaken;
    QTest::newRow("empty description") << "NEU"
                                       << "" << kNoDescription;
    // "XYZ" exists in flag 2 and the new value goes to flag 1. A short name has to be unique
    // within its flag, so this save succeeds, marked by the empty message.
    QTest::newRow("same name in another flag") << "XYZ"
                                               << "Text" << QString();
}

// The checks before a post, in order, with their texts; the row stays pending and
// nothing is stored.
void TestKennzeichenOptionen::refusedBeforePost()
{
    QFETCH(QString, shortName);
    QFETCH(QString, description);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    QVERIFY(connect());
    addValue(1, "ABC", "Vorhanden");
    addValue(2, "XYZ", "Anderes Kennzeichen");
    const QStringList before = values();
    auto dlg = open(1);
    click(*dlg, "btnNeu");
    const int row = dlg->model()->pendingRow();
    // An empty text means that the cell is not edited at all, since typeInto cannot produce an
    // empty cell.
    if (!shortName.isEmpty())
        QVERIFY(typeInto(*dlg, row, 0, shortName));
    if (!description.isEmpty())
        QVERIFY(typeInto(*dlg, row, 1, description));
    if (message.isEmpty()) {
        click(*dlg, "btnSpeichern");
        QVERIFY(values().contains("1|XYZ|Text"));
    } else {
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
        click(*dlg, "btnSpeichern");
        QVERIFY(dlg->model()->hasPending());
        QCOMPARE(values(), before);
    }
    QVERIFY(ui->verifyAllConsumed());
}

// A duplicate check that cannot run is an error, never "no duplicate".
void TestKennzeichenOptionen::duplicateCheckFailureIsAnError()
{
    QVERIFY(connect());
    exec("DROP TABLE ADRKENNZ");
    // With the table gone the query must fail. If that were reported as "no duplicate", a save
    // could go on without its check, so the failure has to arrive as an exception.
    QVERIFY_THROWS_EXCEPTION(DbError, flagdefs::hasDuplicate(m_db.dm->qry1, 1, "A", 0));
}

void TestKennzeichenOptionen::failureRows_data()
{
    QTest::addColumn<Refused>("refused");
    QTest::newRow("value insert") << Refused::ValueInsert;
    QTest::newRow("name row") << Refused::NameRow;
    QTest::newRow("rename cascade") << Refused::RenameCascade;
    QTest::newRow("clearing after delete") << Refused::ClearingAfterDelete;
}

// A refused write is shown with the database's text and leaves the stored rows as
// they were; the dialog stays open.
void TestKennzeichenOptionen::failureRows()
{
    QFETCH(Refused, refused);
    ScopedFakeUi ui;
    QVERIFY(connect());
    addValue(1, "A1", "Aktiv");
    exec("INSERT INTO ADRKENNZ (FUER_KENNZ, KURZNAME, BEZEICHNUNG) VALUES (-1, 'xxxxxx', 'Alt')");
    exec("INSERT INTO ADR (ADRNR, KENNZ1) VALUES (1, 'A1')");
    // Puts the definitions and the address flags into one list, with an empty third column for
    // ADR. One comparison thus covers both tables, for example "1|A1|Aktiv" beside "1|A1|".
    const QString everything = "SELECT FUER_KENNZ, KURZNAME, BEZEICHNUNG FROM ADRKENNZ UNION ALL "
                               "SELECT ADRNR, KENNZ1, '' FROM ADR ORDER BY 1, 2";
    const auto refuse = [&](const char* table, testsupport::WriteKind kind, const char* condition) {
        QVERIFY(testsupport::refuseStatement(database(), table, kind, condition, "abgelehnt"));
    };
    auto dlg = open(1);
    QStringList expected = rows(everything);
    switch (refused) {
    case Refused::ValueInsert:
        // The refusals are set up after the dialog is open and the test's own rows are in place,
        // so they meet just the write under test.
        refuse("ADRKENNZ", testsupport::WriteKind::Insert, "NEW.KURZNAME = 'B2'");
        typeNewValue(*dlg, "B2", "Zwei");
        ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
        click(*dlg, "btnSpeichern");
        QVERIFY(dlg->model()->hasPending());
        break;
    case Refused::NameRow: {
        // Name rows are the ones with a negative number, so this condition leaves the values
        // alone.
        refuse("ADRKENNZ", testsupport::WriteKind::Update, "NEW.FUER_KENNZ < 0");
        click(*dlg, "btnNameAendern");
        auto* name = dlg->findChild<QLineEdit*>("editKennzeichenName");
        name->selectAll();
        QTest::keyClicks(name, "Neu");
        ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
        click(*dlg, "btnNameSpeichern");
        QVERIFY(name->isVisible());
        // The button keeps the stored name "Alt"; the refused text stays in the edit field, which
        // is still visible.
        QCOMPARE(dlg->findChild<QPushButton*>("btnKennzeichen1")->text(), QStringLiteral("Alt"));
        break;
    }
    case Refused::RenameCascade:
        refuse("ADR", testsupport::WriteKind::Update, "1 = 1");
        QVERIFY(typeInto(*dlg, 0, 0, "B1"));
        // The queue follows the order of events: first the question about the one entry, then the
        // error from the update that the Yes started.
        ui->expectMessage(mrYes, "gibt es 1 Einträge", MsgDlgType::Confirmation);
        ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
        click(*dlg, "btnSpeichern");
        expected.replaceInStrings("1|A1|Aktiv", "1|B1|Aktiv"); // the value itself was stored
        break;
    case Refused::ClearingAfterDelete:
        refuse("ADR", testsupport::WriteKind::Update, "1 = 1");
        ui->expectMessage(mrYes, "gibt es noch 1 Datensätze", MsgDlgType::Confirmation);
        ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
        click(*dlg, "btnLoeschen");
        expected.removeAll("1|A1|Aktiv"); // the value itself was deleted
        break;
    }
    // Both lists are sorted again here. The query orders by two columns, so "1|A1|" and
    // "1|A1|Aktiv" may come in either order, and the replaced text in the expected list can also
    // belong at another place.
    QStringList now = rows(everything);
    now.sort();
    expected.sort();
    QCOMPARE(now, expected);
    QCOMPARE(rows("SELECT KENNZ1 FROM ADR"), QStringList{"A1"});
    QVERIFY(dlg->isVisible());
    QVERIFY(ui->verifyAllConsumed());
}

// The flag's name takes 12 characters; the message comes once per program run; an
// empty name is refused.
void TestKennzeichenOptionen::flagNameCutOncePerRun()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    auto dlg = open(1);
    click(*dlg, "btnNameAendern");
    auto* name = dlg->findChild<QLineEdit*>("editKennzeichenName");
    name->selectAll();
    ui->expectMessage(mrYes, "Bezeichnung für das Kennzeichen kann höchstens 12 Zeichen enthalten.",
                      MsgDlgType::Information);
    // The word has 13 letters. The last one exceeds the limit of 12, is cut off and brings up the
    // message.
    QTest::keyClicks(name, "Dreizehnzeich");
    QCOMPARE(name->text(), QStringLiteral("Dreizehnzeic"));
    // Checked before more is typed: the announced message must have come by now, and the next keys
    // must not bring another one.
    QVERIFY(ui->verifyAllConsumed());
    QTest::keyClicks(name, "XY"); // cut again, no second message
    QCOMPARE(name->text(), QStringLiteral("Dreizehnzeic"));
    name->clear();
    // Two blanks count as an empty name, so the save is refused and no name row is created.
    QTest::keyClicks(name, "  ");
    ui->expectMessage(mrYes, "Die Bezeichnung für das Kennzeichen muss einen Wert haben.", MsgDlgType::Error);
    click(*dlg, "btnNameSpeichern");
    QVERIFY(rows("SELECT * FROM ADRKENNZ").isEmpty());
    QVERIFY(ui->verifyAllConsumed());
}

void TestKennzeichenOptionen::spinWrapsToFirstFlag_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("flag");
    // 0 and 21 both lead to flag 1, so too large a number goes back to the start and does not stop
    // at the last flag.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("21") << 21 << 1;
    QTest::newRow("7") << 7 << 7;
}

void TestKennzeichenOptionen::spinWrapsToFirstFlag()
{
    QFETCH(int, typed);
    QFETCH(int, flag);
    ScopedFakeUi ui;
    QVERIFY(connect());
    auto dlg = open(1);
    // Starting on flag 5 makes the jump to flag 1 a real change; the dialog opens on flag 1, where
    // a missed change would go unnoticed.
    click(*dlg, "btnKennzeichen5");
    auto* spin = dlg->findChild<QSpinBox*>("SpinEditKennzeichen");
    spin->setValue(typed);
    QCOMPARE(spin->value(), flag);
    QCOMPARE(dlg->flagNumber(), flag);
    QVERIFY(dlg->findChild<QPushButton*>(QStringLiteral("btnKennzeichen%1").arg(flag))->isChecked());
}

void TestKennzeichenOptionen::closingQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QStringList>("stored");
    // Yes stores the row but leaves the dialog open, No throws the row away and closes, and Cancel
    // does neither.
    QTest::newRow("Yes saves and stays") << int(mrYes) << true << QStringList{"1|N1|Neu"};
    QTest::newRow("No discards and closes") << int(mrNo) << false << QStringList{};
    QTest::newRow("Cancel stays") << int(mrCancel) << true << QStringList{};
}

// Closing with a row still being inserted asks whether to store it.
void TestKennzeichenOptionen::closingQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(QStringList, stored);
    ScopedFakeUi ui;
    QVERIFY(connect());
    // The local bool from the data table hides the member function of the same name, hence the
    // explicit this.
    auto dlg = this->open(1);
    typeNewValue(*dlg, "N1", "Neu");
    ui->expectMessage(answer, "Änderungen speichern?", MsgDlgType::Information);
    click(*dlg, "btnBeenden");
    QCOMPARE(dlg->isVisible(), open);
    QCOMPARE(values(), stored);
    QVERIFY(ui->verifyAllConsumed());
}

// Node 31 as the tree opens it: a value of contact flag 3 typed and stored.
void TestKennzeichenOptionen::throughTheTree()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    ProgramState state;
    EditorFactory factory;
    registerDialogEditors(factory);
    const QStringList journal =
        testsupport::runTreeNode(31, m_db.dm->qry1, state, factory, [this](QDialog& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowActive(&dialog))
                qWarning("dialog not active");
            // The cast is not checked at run time, so node 31 has to open this very dialog.
            auto& dlg = static_cast<TDlgKennzeichenOptionen&>(dialog);
            click(dlg, "btnKennzeichen3");
            typeNewValue(dlg, "T3", "Telefonisch");
            click(dlg, "btnSpeichern");
            // The row has been saved, so closing asks no question and none is announced.
            click(dlg, "btnBeenden");
            return dialog.result();
        });
    // The number 103 shows that the tree opened the dialog for the contact persons: the script
    // itself makes no table choice.
    QCOMPARE(values(), QStringList{"103|T3|Telefonisch"});
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
    QVERIFY(ui->verifyAllConsumed());
}

// The class is declared in this .cpp, so the code that moc generates for Q_OBJECT has to be
// included below it for the program to link.
QNADMIN_TEST_MAIN(TestKennzeichenOptionen)
#include "tst_kennzeichenoptionen.moc"
