// The appointment kinds and types editor on SQLite and MariaDB: kind numbers, the
// bar-colour switch on every close, colours, read-only mode, refused writes and the
// tree's node that opens it.
#include "dialogs/AppointmentSettings.h"
#include "dialogs/DTerminarten.h"
#include "dialogs/EditorFactory.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "paramtree/Dispatch.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// The two ways a test can end the dialog. Data tables carry this as a column, and close() turns it
// into a click or a key press.
enum class Close
{
    Ok,
    Esc,
};

// Column of the kinds grid.
enum KindColumn
{
    // Positions in the kinds model. The tests pass the same numbers to the grid helpers, so a
    // column added or moved in the model must be followed here, or clicks and checks land in the
    // wrong cell.
    kNr = 0,
    kText = 2,
    kBackground = 8,
    kFont = 9,
};

} // namespace
// Lets a Close travel through QVariant, which addColumn<Close>() and QFETCH need. The macro
// specialises a Qt template and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Close)

class TestTerminarten : public QObject
{
    Q_OBJECT

    EditorDbFixture m_f;

    // Opens the database named by the global "backend" column. Each test calls this before it
    // touches m_f.db() or opens the dialog, and wraps it in QVERIFY so that a backend that fails
    // to start ends the test there.
    bool start()
    {
        QFETCH_GLOBAL(QString, backend);
        return m_f.start(backend);
    }
    bool exec(const QString& sql) { return testsupport::execSql(m_f.db(), sql); }
    QStringList rows(const QString& sql) const { return testsupport::queryRows(m_f.db(), sql); }
    // Returns every variant of the switch, not just "1", so stray rows left by a close show up in
    // a comparison. The ORDER BY keeps the list in the same order on both backends.
    QStringList switchRows() const
    {
        return rows(
            "SELECT PARAMVARIANTE FROM JYVPARAM WHERE PARAMNAME = 'QZ_COL_TERMART' ORDER BY PARAMVARIANTE");
    }
    // Each row comes back as one string with its columns joined by "|" and SQL NULL written as
    // NULL. A kind whose colours were never set reads "01|Anlieferung|NULL|NULL", while one with
    // zeros reads "01|Anlieferung|0|0".
    QStringList kindRows() const
    {
        return rows("SELECT PARAMVARIANTE, PARAMTEXT1, PARAMINT4, PARAMINT5 FROM JYVPARAM "
                    "WHERE PARAMNAME = 'TERMINART' ORDER BY PARAMVARIANTE");
    }
    // Colours left out are stored as 0, not NULL, so rows made here end in "|0|0" where rows
    // entered through the dialog end in "|NULL|NULL". The text goes into the SQL as it is and must
    // not contain a single quote.
    bool addKind(const QString& nr, const QString& text, qint64 background = 0, qint64 font = 0)
    {
        // The two-string arg() fills %1 and %2 in one pass. Each later arg() fills the lowest
        // place marker left, so background must come before font.
        return exec(QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT4, "
                                   "PARAMINT5) VALUES ('TERMINART', '%1', '%2', %3, %4)")
                        .arg(nr, text)
                        .arg(background)
                        .arg(font));
    }
    // Shows the dialog without running a modal loop, so the test keeps control and can read
    // result() and the models after a close. The returned pointer belongs to the test and dies
    // when the test function returns, before cleanup() stops the database.
    std::unique_ptr<TDlgTerminarten> open(bool readOnly = false)
    {
        auto dlg = std::make_unique<TDlgTerminarten>(nullptr, m_f.dm());
        // Set before show(), so the mode is already in place when the dialog first appears.
        dlg->setProperty("b_Nur_Lesen", readOnly);
        dlg->show();
        // Key presses and focus depend on an active window. A window that does not become active
        // only gives a warning, which helps explain a later failure about typing.
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    // Gives false for a button that is missing or not visible. True means only that the click was
    // sent: a disabled button ignores it, so callers still check the effect.
    static bool click(QWidget& dlg, const char* name)
    {
        auto* button = dlg.findChild<QPushButton*>(name);
        if (!button || !button->isVisible())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // Ends the dialog as a user would and returns nothing, because a close may be refused. Callers
    // look at result() or isVisible() afterwards.
    static void close(TDlgTerminarten& dlg, Close how)
    {
        if (how == Close::Ok) {
            QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
        } else if (dlg.kindsGrid()->isEnabled()) {
            // The grid gets the key first, as it would with the cursor in it. With an edit pending
            // the key could be used up there, so callers choose Esc only when no edit is open.
            dlg.kindsGrid()->setFocus();
            QTest::keyClick(dlg.kindsGrid(), Qt::Key_Escape); // nothing pending: reaches the form
        } else {
            // A disabled grid, as in read-only mode, takes no key input, so the key goes straight
            // to the dialog.
            QTest::keyClick(&dlg, Qt::Key_Escape);
        }
    }

private Q_SLOTS:
    // Global data: Qt Test runs every test function once for each backend row, multiplied by the
    // rows of the function's own data table.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // Runs after each data row, also when a QVERIFY has left the test early, so the next start()
    // does not meet a database still open.
    void cleanup() { m_f.stop(); }

    void kindNumbers_data();
    void kindNumbers();
    void everyNumberTaken();
    void numberUnreadable();
    void switchOnEveryClose_data();
    void switchOnEveryClose();
    void okStoresPendingTypeEdit();
    void readOnlyStoresNothing_data();
    void readOnlyStoresNothing();
    void pickedBackgroundAndPair();
    void systemColourKeptAndReset();
    void typeRowInItsColour();
    void deleteAsks();
    void sortByTitleClick();
    void hintPanelByHelp();
    void refusedWrites_data();
    void refusedWrites();
    void throughTheTree();
    void colourOfNewTypePostedWithRow();
    void resetColoursOfThePageShown();
    void takenNumberRefused_data();
    void takenNumberRefused();
};

// "5" is padded to "05", and "123" shows that longer numbers are not cut. An empty "typed" means
// the number cell is left alone, so the offered "01" is what gets stored.
void TestTerminarten::kindNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("one digit") << "5"
                               << "05";
    QTest::newRow("not a number") << "x"
                                  << "99";
    QTest::newRow("three digits") << "123"
                                  << "123";
    QTest::newRow("as offered") << ""
                                << "01";
}

// "Neu" offers "01" on an empty table; what is typed over it is stored with at least
// two digits, 99 for a text that is no number.
void TestTerminarten::kindNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    QVERIFY(click(*dlg, "btnNeu"));
    EditableGridModel* kinds = dlg->kinds();
    // The new row counts in rowCount() before it is saved; the table itself is still empty here.
    QCOMPARE(kinds->rowCount(), 1);
    QCOMPARE(kinds->data(kinds->index(0, kNr)).toString(), "01");
    QVERIFY(testsupport::typeIntoCell(dlg->kindsGrid(), 0, kText, "Anlieferung"));
    if (!typed.isEmpty())
        QVERIFY(testsupport::typeIntoCell(dlg->kindsGrid(), 0, kNr, typed));
    QVERIFY(click(*dlg, "btnSpeichern"));
    // No colour was picked, so both colour columns are stored as NULL rather than 0.
    QCOMPARE(kindRows(), QStringList{stored + "|Anlieferung|NULL|NULL"});
    // The grid must show the number as stored, for example "05" after "5" was typed, and not the
    // raw input.
    QCOMPARE(kinds->data(kinds->index(0, kNr)).toString(), stored);
    QVERIFY(ui->verifyAllConsumed());
}

// With 99 taken, "Neu" says so and inserts no row.
void TestTerminarten::everyNumberTaken()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // One row is enough: 01 to 98 are free, yet "Neu" refuses. The next number follows the highest
    // one in use, and gaps below it are not filled.
    QVERIFY(addKind("99", "Letzte"));
    auto dlg = open();
    ui->expectMessage(mrOk, "Es sind bereits alle Terminarten (01 bis 99) vergeben.", MsgDlgType::Warning);
    QVERIFY(click(*dlg, "btnNeu"));
    // Only the stored row is left. A row inserted despite the warning would make this 2.
    QCOMPARE(dlg->kinds()->rowCount(), 1);
    QVERIFY(!dlg->kinds()->hasPending());
    QVERIFY(ui->verifyAllConsumed());
}

// A number that cannot be read is shown as an error; no row is inserted (never "01").
void TestTerminarten::numberUnreadable()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addKind("03", "Aufbau"));
    auto dlg = open();
    // Dropped after the dialog has loaded, so opening works and only the lookup of the next number
    // fails. The row read earlier stays in the model, which is why the count below is 1.
    QVERIFY(exec("DROP TABLE JYVPARAM"));
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    QVERIFY(click(*dlg, "btnNeu"));
    QCOMPARE(dlg->kinds()->rowCount(), 1);
    QVERIFY(!dlg->kinds()->hasPending());
    QVERIFY(ui->verifyAllConsumed());
}

void TestTerminarten::switchOnEveryClose_data()
{
    QTest::addColumn<Close>("how");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QStringList>("before");
    // No row at all, the regular row, and the regular row among stray ones. With two ways to close
    // and two box states this gives 12 cases per backend, such as "OK, ticked, rows before:
    // 0,1,X".
    const QList<QStringList> befores{{}, {"1"}, {"0", "1", "X"}};
    for (Close how : {Close::Ok, Close::Esc}) {
        for (bool ticked : {true, false}) {
            for (const QStringList& before : befores) {
                QTest::addRow("%s, %s, rows before: %s", how == Close::Ok ? "OK" : "Esc",
                              ticked ? "ticked" : "unticked", qPrintable(before.join(',')))
                    << how << ticked << before;
            }
        }
    }
}

// Closing by OK or Esc leaves exactly the row "1" when the box is ticked, none when not.
void TestTerminarten::switchOnEveryClose()
{
    QFETCH(Close, how);
    QFETCH(bool, ticked);
    QFETCH(QStringList, before);
    ScopedFakeUi ui;
    QVERIFY(start());
    for (const QString& variant : before)
        QVERIFY(exec(
            QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE) VALUES ('QZ_COL_TERMART', '%1')")
                .arg(variant)));
    auto dlg = open();
    auto* box = dlg->findChild<QCheckBox*>("cbBalkenFarbe");
    QVERIFY(box);
    QCOMPARE(box->text(), "Balken-Farbe mit Terminarten-Farbe");
    // The box starts ticked as soon as a row "1" exists, whatever other variants stand beside it.
    QCOMPARE(box->isChecked(), before.contains("1"));
    // Clicked only when the state has to change. With "0", "1", "X" before and a ticked box
    // wanted, nothing is clicked, and the close alone must reduce the rows to "1". The point 4
    // pixels from the left lies on the box itself; the middle of a stretched checkbox can miss its
    // clickable area.
    if (box->isChecked() != ticked)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QCOMPARE(box->isChecked(), ticked);
    close(*dlg, how);
    // Esc ends with 2, not with QDialog's usual 0. A dialog that was never closed also has 0, so
    // the 2 proves that the close went through.
    QCOMPARE(dlg->result(), how == Close::Ok ? 1 : 2);
    QCOMPARE(switchRows(), ticked ? QStringList{"1"} : QStringList{});
    QVERIFY(ui->verifyAllConsumed());
}

// OK posts a pending type edit as well as a kind edit.
void TestTerminarten::okStoresPendingTypeEdit()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addKind("01", "Anlieferung"));
    QVERIFY(exec(
        "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('TERMINTYP', '1', 'Logistik')"));
    auto dlg = open();
    // This edit is never saved with "Speichern". The types page is in front when OK is clicked, so
    // OK has to cover the page that is not shown as well.
    QVERIFY(testsupport::typeIntoCell(dlg->kindsGrid(), 0, kText, "Lieferung"));
    QVERIFY(testsupport::clickTab(dlg->findChild<QTabWidget*>("pcTerminarten")->tabBar(), "Termin-Typen"));
    QVERIFY(testsupport::typeIntoCell(dlg->typesGrid(), 0, 1, "Logistik neu"));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(
        rows("SELECT PARAMNAME, PARAMTEXT1 FROM JYVPARAM WHERE PARAMNAME LIKE 'TERMIN%' ORDER BY PARAMNAME"),
        (QStringList{"TERMINART|Lieferung", "TERMINTYP|Logistik neu"}));
    QVERIFY(ui->verifyAllConsumed());
}

void TestTerminarten::readOnlyStoresNothing_data()
{
    QTest::addColumn<Close>("how");
    QTest::newRow("OK") << Close::Ok;
    QTest::newRow("Esc") << Close::Esc;
}

// Read-only: no Speichern and Verwerfen, no edits, and closing stores nothing, the
// switch rows included.
void TestTerminarten::readOnlyStoresNothing()
{
    QFETCH(Close, how);
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addKind("01", "Anlieferung"));
    QVERIFY(exec(
        "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('TERMINTYP', '1', 'Logistik')"));
    // With only "X" stored the box is unticked, and a normal close would remove this row. Its
    // survival shows that a read-only close leaves the switch alone.
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE) VALUES ('QZ_COL_TERMART', 'X')"));
    const QString everything = "SELECT PARAMNAME, PARAMVARIANTE, PARAMTEXT1 FROM JYVPARAM ORDER BY PARAMNAME";
    const QStringList before = rows(everything);
    auto dlg = open(true);
    QVERIFY(dlg->findChild<QPushButton*>("btnSpeichern")->isHidden());
    QVERIFY(dlg->findChild<QPushButton*>("btnVerwerfen")->isHidden());
    QVERIFY(!dlg->kindsGrid()->isEnabled());
    // Either outcome is accepted: the button is hidden, or it can be clicked but adds no row to
    // the one stored.
    QVERIFY(!click(*dlg, "btnNeu") || dlg->kinds()->rowCount() == 1);
    QVERIFY(testsupport::clickTab(dlg->findChild<QTabWidget*>("pcTerminarten")->tabBar(), "Termin-Typen"));
    // False here means that no text could be entered, which is the wanted result.
    QVERIFY(!testsupport::typeIntoCell(dlg->typesGrid(), 0, 1, "geändert"));
    QVERIFY(!dlg->types()->hasPending());
    close(*dlg, how);
    // Refusing edits must not block closing: both OK and Esc still have to take the dialog off the
    // screen.
    QVERIFY(!dlg->isVisible());
    QCOMPARE(rows(everything), before);
    QVERIFY(ui->verifyAllConsumed());
}

// A background picked in its colour cell is stored in PARAMINT4; both colour cells
// show the pair.
void TestTerminarten::pickedBackgroundAndPair()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // Colour numbers hold red in the lowest byte, then green, then blue, so 0x0000FF is a red
    // font. The background 0 counts as no colour, and the cell therefore has no background brush
    // at first.
    QVERIFY(addKind("01", "Anlieferung", 0, 0x0000FF));
    auto dlg = open();
    EditableGridModel* kinds = dlg->kinds();
    QVERIFY(!kinds->data(kinds->index(0, kBackground), Qt::BackgroundRole).isValid());
    // The answer has to be queued before F2 opens the colour choice in the cell.
    ui->expectColor(QColor(0, 128, 255));
    testsupport::clickCell(dlg->kindsGrid(), 0, kBackground);
    QTest::keyClick(dlg->kindsGrid(), Qt::Key_F2);
    for (int c : {kBackground, kFont}) {
        QCOMPARE(kinds->data(kinds->index(0, c), Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 255));
        QCOMPARE(kinds->data(kinds->index(0, c), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    }
    QVERIFY(!kinds->data(kinds->index(0, kText), Qt::BackgroundRole).isValid());
    // In the pending row until the row is posted.
    QVERIFY(kinds->hasPending());
    QCOMPARE(kindRows(), QStringList{"01|Anlieferung|0|255"});
    QVERIFY(click(*dlg, "btnSpeichern"));
    // QColor(0, 128, 255) becomes 0 + 128 * 256 + 255 * 65536 = 16744448. The font stays at 255.
    QCOMPARE(kindRows(), QStringList{"01|Anlieferung|16744448|255"});
    QVERIFY(ui->verifyAllConsumed());
}

// A system colour shows a stand-in and is kept through an edit of another column;
// "Farben zurücksetzen" stores 0 and 0.
void TestTerminarten::systemColourKeptAndReset()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // A negative number is no plain RGB value, and the grid shows white for it. Writing the shown
    // colour back would store 16777215 and lose the original, so the check after the text edit
    // expects -16777211 unchanged.
    QVERIFY(addKind("01", "Anlieferung", -16777211, 255));
    auto dlg = open();
    EditableGridModel* kinds = dlg->kinds();
    QCOMPARE(kinds->data(kinds->index(0, kBackground), Qt::BackgroundRole).value<QColor>(),
             QColor(Qt::white));
    QVERIFY(testsupport::typeIntoCell(dlg->kindsGrid(), 0, kText, "Lieferung"));
    QVERIFY(click(*dlg, "btnSpeichern"));
    QCOMPARE(kindRows(), QStringList{"01|Lieferung|-16777211|255"});
    QVERIFY(click(*dlg, "btnFarbenZuruecksetzen"));
    // The reset only changes the row in the grid; nothing reaches the table until "Speichern".
    QVERIFY(kinds->hasPending());
    QVERIFY(click(*dlg, "btnSpeichern"));
    QCOMPARE(kindRows(), QStringList{"01|Lieferung|0|0"});
    QVERIFY(ui->verifyAllConsumed());
}

// A type row whose colour is above 0 is painted in it, every cell.
void TestTerminarten::typeRowInItsColour()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // 65280 is 255 * 256, pure green with red in the lowest byte. The second type has 0 and must
    // stay unpainted in every column.
    QVERIFY(exec(
        "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT2) VALUES ('TERMINTYP', '1', "
        "'Logistik', 65280)"));
    QVERIFY(exec(
        "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT2) VALUES ('TERMINTYP', '2', "
        "'Timing', 0)"));
    auto dlg = open();
    EditableGridModel* types = dlg->types();
    QCOMPARE(types->headerData(0, Qt::Horizontal).toString(), "Termin-\nTyp");
    for (int c = 0; c < types->columnCount(); ++c) {
        QCOMPARE(types->data(types->index(0, c), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
        QVERIFY(!types->data(types->index(1, c), Qt::BackgroundRole).isValid());
    }
}

// "Löschen" asks with the row's number; No keeps the row, Yes deletes it.
void TestTerminarten::deleteAsks()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addKind("01", "Anlieferung"));
    QVERIFY(addKind("02", "Abholung"));
    auto dlg = open();
    // Deleting acts on the current row, so the second row is made current first. It stays current
    // after the No, and the next click asks about 02 again.
    testsupport::clickCell(dlg->kindsGrid(), 1, kText);
    ui->expectMessage(mrNo, "Eintrag 02 löschen?", MsgDlgType::Confirmation);
    QVERIFY(click(*dlg, "btnLoeschen"));
    QCOMPARE(kindRows().size(), 2);
    ui->expectMessage(mrYes, "Eintrag 02 löschen?", MsgDlgType::Confirmation);
    QVERIFY(click(*dlg, "btnLoeschen"));
    QCOMPARE(kindRows(), QStringList{"01|Anlieferung|0|0"});
    QVERIFY(ui->verifyAllConsumed());
}

// A click on a column title sorts the kinds by it and marks that title.
void TestTerminarten::sortByTitleClick()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // The texts run against the numbers, so the order by number and the order by text put
    // different rows first. That makes the effect of the click visible.
    QVERIFY(addKind("01", "Zelt"));
    QVERIFY(addKind("02", "Abholung"));
    auto dlg = open();
    EditableGridModel* kinds = dlg->kinds();
    QCOMPARE(kinds->data(kinds->index(0, kText)).toString(), "Zelt");
    QHeaderView* header = dlg->kindsGrid()->horizontalHeader();
    // The middle of the section keeps clear of its edges, where a press would start resizing. The
    // position is relative to the viewport, which is also the widget that receives header clicks.
    const QPoint title(header->sectionViewportPosition(kText) + header->sectionSize(kText) / 2,
                       header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    QCOMPARE(dlg->sOrderByTerminarten, "PARAMTEXT1");
    QCOMPARE(kinds->data(kinds->index(0, kText)).toString(), "Abholung");
    QCOMPARE(header->sortIndicatorSection(), int(kText));
}

// The help button shows and hides the hint panel.
void TestTerminarten::hintPanelByHelp()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    auto* hint = dlg->findChild<QLabel*>("panHinweis");
    // isHidden() asks whether the label itself was hidden, so the result does not depend on the
    // state of its parents.
    QVERIFY(hint && hint->isHidden());
    QVERIFY(click(*dlg, "btnHilfe"));
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains("Milestone"));
    QVERIFY(click(*dlg, "btnHilfe"));
    QVERIFY(hint->isHidden());
}

// There is no row for a kind post with Esc, since close() relies on nothing being pending when it
// sends that key.
void TestTerminarten::refusedWrites_data()
{
    QTest::addColumn<QString>("refused"); // what the database refuses
    QTest::addColumn<Close>("how");
    QTest::newRow("switch insert, OK") << "switch" << Close::Ok;
    QTest::newRow("switch insert, Esc") << "switch" << Close::Esc;
    QTest::newRow("kind post, OK") << "kind" << Close::Ok;
}

// A refused write shows the error and keeps the dialog open; the rows stored before
// are all still there.
void TestTerminarten::refusedWrites()
{
    QFETCH(QString, refused);
    QFETCH(Close, how);
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addKind("01", "Anlieferung"));
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE) VALUES ('QZ_COL_TERMART', '1')"));
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE) VALUES ('QZ_COL_TERMART', 'X')"));
    const QString everything =
        "SELECT PARAMNAME, PARAMVARIANTE, PARAMTEXT1 FROM JYVPARAM ORDER BY PARAMNAME, "
        "PARAMVARIANTE";
    const QStringList before = rows(everything);
    // The refusal is set up after the fixture rows are in; earlier, it would have turned away the
    // inserts of the switch rows too. Each condition matches only the write under test, so other
    // statements still pass.
    if (refused == "switch")
        QVERIFY(testsupport::refuseStatement(m_f.db(), "JYVPARAM", testsupport::WriteKind::Insert,
                                             "NEW.PARAMNAME = 'QZ_COL_TERMART'", "abgelehnt"));
    else
        QVERIFY(testsupport::refuseStatement(m_f.db(), "JYVPARAM", testsupport::WriteKind::Update,
                                             "NEW.PARAMTEXT1 = 'VERBOTEN'", "abgelehnt"));
    auto dlg = open();
    if (refused == "kind")
        QVERIFY(testsupport::typeIntoCell(dlg->kindsGrid(), 0, kText, "VERBOTEN"));
    // Exactly one message is queued: the close has to stop at the first refused write.
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    close(*dlg, how);
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->result(), 0);
    // A close with the box ticked reduces the switch rows to "1". When its insert is refused, both
    // "1" and "X" must still be there, so no deletion may outlast the failed insert.
    QCOMPARE(rows(everything), before);
    // The refused text stays in the grid, so the user can correct it instead of typing it again.
    // In the switch cases no row was being edited.
    QCOMPARE(dlg->kinds()->hasPending(), refused == "kind");
    QVERIFY(ui->verifyAllConsumed());
}

// Node 336 opens the editor: "Neu", a text typed, the box ticked and OK store the kind
// "01" and the switch; the journal row follows.
void TestTerminarten::throughTheTree()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // The factory, the journal and the scripted dialogs are used by the context through pointers
    // or references. They are declared before the tree so that they outlive it.
    EditorFactory factory;
    registerDialogEditors(factory);
    QStringList journal;
    testsupport::ScriptedDialogs dialogs;
    QString caption;
    // Runs in place of the modal loop when the tree opens the editor. It sees only a QDialog and
    // so finds its widgets by object name; its return value is the result handed back to the tree.
    dialogs.script([&](QDialog& dlg) {
        dlg.show();
        if (!QTest::qWaitForWindowActive(&dlg))
            qWarning("dialog not active");
        caption = dlg.windowTitle();
        auto* grid = dlg.findChild<QTableView*>("grdTerminarten");
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnNeu"), Qt::LeftButton);
        // QVERIFY contains a plain return and cannot be used in a lambda that returns an int. A
        // failed step only warns here, and the row checks after the double click fail in its
        // place.
        if (!testsupport::typeIntoCell(grid, 0, kText, "Anlieferung"))
            qWarning("no cell editor");
        auto* box = dlg.findChild<QCheckBox*>("cbBalkenFarbe");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        return dlg.result();
    });
    dispatch::DispatchContext context;
    context.query = [this] { return m_f.q(); };
    context.state = &m_f.state();
    context.editors = &factory;
    context.journal = [&journal](const QString&, const QString& action) { journal.append(action); };
    context.runModal = dialogs.runner();
    dispatch::TreeDispatch tree(std::move(context), dispatch::standardDispatchTable());
    tree.fcTreeView1DblClick(336, QStringLiteral("Termin-Arten und -Typen"));
    QVERIFY(dialogs.verifyAllUsed());
    QCOMPARE(caption, "Termin-Arten und -Typen");
    QCOMPARE(kindRows(), QStringList{"01|Anlieferung|NULL|NULL"});
    QCOMPARE(switchRows(), QStringList{"1"});
    // One journal entry for one double click, added when the dialog has come back.
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
    QVERIFY(ui->verifyAllConsumed());
}

// A colour picked in a new type row without a number stays in the row; the row is
// stored with it once its number is typed.
void TestTerminarten::colourOfNewTypePostedWithRow()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    // "Neu" and "Speichern" work on the page shown, so the types page has to be in front before
    // they are clicked.
    QVERIFY(testsupport::clickTab(dlg->findChild<QTabWidget*>("pcTerminarten")->tabBar(), "Termin-Typen"));
    QVERIFY(click(*dlg, "btnNeu"));
    EditableGridModel* types = dlg->types();
    QVERIFY(types->hasPending());
    ui->expectColor(QColor(0, 255, 0));
    // Column 4 is the colour cell of the types grid.
    testsupport::clickCell(dlg->typesGrid(), 0, 4);
    QTest::keyClick(dlg->typesGrid(), Qt::Key_F2);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(types->hasPending());
    const QString typeRows = "SELECT PARAMVARIANTE, PARAMINT2 FROM JYVPARAM WHERE PARAMNAME = 'TERMINTYP'";
    // Picking a colour must not post the row, because it has no number to be stored under yet.
    QCOMPARE(rows(typeRows), QStringList{});
    QVERIFY(testsupport::typeIntoCell(dlg->typesGrid(), 0, 0, "7"));
    QVERIFY(click(*dlg, "btnSpeichern"));
    // The colour chosen before the number was known is still in the row: QColor(0, 255, 0) is
    // stored as 255 * 256 = 65280.
    QCOMPARE(rows(typeRows), QStringList{"7|65280"});
    QVERIFY(ui->verifyAllConsumed());
}

// On the types page "Farben zurücksetzen" clears the current type's colour and leaves
// the kinds as they are.
void TestTerminarten::resetColoursOfThePageShown()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // Both colours are non-zero, so a reset that wrongly reached the kinds would change this row.
    QVERIFY(addKind("01", "Anlieferung", 8454143, 255));
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT2) VALUES "
                 "('TERMINTYP', '1', 'Logistik', 65280)"));
    auto dlg = open();
    QVERIFY(testsupport::clickTab(dlg->findChild<QTabWidget*>("pcTerminarten")->tabBar(), "Termin-Typen"));
    // Makes the type row current, since the reset acts on the current row of the page shown.
    testsupport::clickCell(dlg->typesGrid(), 0, 1);
    QVERIFY(click(*dlg, "btnFarbenZuruecksetzen"));
    QVERIFY(!dlg->kinds()->hasPending());
    // The colour disappears from the grid at once, while the stored 65280 is replaced by 0 only
    // with the save below.
    QVERIFY(!dlg->types()->data(dlg->types()->index(0, 1), Qt::BackgroundRole).isValid());
    QVERIFY(click(*dlg, "btnSpeichern"));
    QCOMPARE(kindRows(), QStringList{"01|Anlieferung|8454143|255"});
    QCOMPARE(rows("SELECT PARAMVARIANTE, PARAMINT2 FROM JYVPARAM WHERE PARAMNAME = 'TERMINTYP'"),
             QStringList{"1|0"});
    QVERIFY(ui->verifyAllConsumed());
}

// The kind is compared after padding: "1" becomes "01", meets the stored "01", and the message
// names the padded form. The type is compared without regard to case: "a" meets "A", and the
// message quotes what was typed.
void TestTerminarten::takenNumberRefused_data()
{
    QTest::addColumn<bool>("kinds");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("kind 1 as 01") << true << "1"
                                  << "Die Terminart \"01\" gibt es schon.";
    QTest::newRow("type a as A") << false << "a"
                                 << "Den Termin-Typ \"a\" gibt es schon.";
}

// A number another kind or type has is refused with a German message before the write;
// the stored rows stay as they were and the typed row stays pending.
void TestTerminarten::takenNumberRefused()
{
    QFETCH(bool, kinds);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addKind("01", "Anlieferung"));
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('TERMINTYP', 'A', "
                 "'Logistik')"));
    const QString everything =
        "SELECT PARAMNAME, PARAMVARIANTE, PARAMTEXT1 FROM JYVPARAM ORDER BY PARAMNAME, PARAMVARIANTE";
    const QStringList before = rows(everything);
    auto dlg = open();
    if (!kinds)
        QVERIFY(
            testsupport::clickTab(dlg->findChild<QTabWidget*>("pcTerminarten")->tabBar(), "Termin-Typen"));
    QVERIFY(click(*dlg, "btnNeu"));
    EditableGridView* grid = kinds ? dlg->kindsGrid() : dlg->typesGrid();
    // Each table already holds one row, so the place of the new row is asked of the model rather
    // than assumed.
    const int row = grid->gridModel()->pendingRow();
    QVERIFY(testsupport::typeIntoCell(grid, row, 0, typed));
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    // The click itself succeeds even though the save is refused; the message, the pending row and
    // the unchanged table below show the refusal.
    QVERIFY(click(*dlg, "btnSpeichern"));
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(grid->gridModel()->hasPending());
    QCOMPARE(rows(everything), before);
}

// Supplies main() for this test. The class is declared in a .cpp file, so its moc output has to be
// included after it.
QNADMIN_TEST_MAIN(TestTerminarten)
#include "tst_terminarten.moc"
