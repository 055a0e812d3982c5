// The data-aware table editors on SQLite and MariaDB: order kinds, repair
// reasons, project timing kinds and the logistics flags.
#include "dialogs/DAuftragsarten.h"
#include "dialogs/DEingabeLogistikKennzeichen.h"
#include "dialogs/DProjektTimingArten.h"
#include "dialogs/DRepaGrund.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/SqlDialect.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <functional>
#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Which dialog a failure row opens.
enum class Editor
{
    Auftragsarten,
    RepaGrund,
    ProjektTimingArten,
    LogistikKennzeichen,
};

} // namespace
// Lets the enum travel as a column of the test tables, through addColumn and QFETCH. The macro
// specialises a global template, so it has to stand outside the namespace.
Q_DECLARE_METATYPE(Editor)

class TestTableEditors : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;

    // Opens the data module for the backend of the current global row and keeps it in m_db. Tests
    // call it inside QVERIFY before anything that touches the database. Inside this class the name
    // hides QObject::connect.
    bool connect()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        return m_db.dm != nullptr;
    }
    // Needs a successful connect() first: it goes through the data module's own connection, so the
    // tests seed and read the same database the dialogs work on.
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }
    // Runs one statement and shows its text together with the database's error when it fails.
    // QVERIFY2 returns from this helper only; the calling test is marked as failed but runs on.
    void exec(const QString& sql)
    {
        QSqlQuery q(database());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + " / " + sql));
    }
    QStringList rows(const QString& sql) { return testsupport::queryRows(database(), sql, QString()); }
    // Finds the button by its object name and sends it a mouse event instead of calling a slot, so
    // its enabled state counts as it does for a person.
    static void click(GridTableDialog& dlg, const char* button)
    {
        auto* b = dlg.findChild<QPushButton*>(button);
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Opens the editor of the current cell with F2 and types the text into it.
    static void typeIntoCell(GridTableDialog& dlg, int row, int column, const QString& text)
    {
        EditableGridView* grid = dlg.grid();
        // Moving to another row posts the row edited before; moving within the same row keeps it
        // pending. Tests use both: logisticsChecks() fills two cells of one new row this way
        // before saving.
        grid->setCurrentIndex(dlg.model()->index(row, column));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F2);
        // indexWidget() returns the open cell editor, or null when F2 opened none. The editor is
        // left open with the typed text not yet committed; the caller decides whether Enter, a
        // button or a change of cell takes it over.
        auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(edit);
        // With everything selected the first key replaces the old content. An empty text sends no
        // key and so leaves the cell as it was; tests that empty a cell send Backspace or Delete
        // themselves.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Two flags for area L and none for T, one with PARAMINT1 set and one without, so the areas
    // and the check column can be told apart.
    void seedFlags()
    {
        exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1) "
             "VALUES ('LOG_KENNZ_L', 'K', 'Kommissioniert', 1)");
        exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1) "
             "VALUES ('LOG_KENNZ_L', 'V', 'Verpackt', 0)");
    }
    // Reads the flags of both areas with their parameter name, so a row written to the wrong area
    // shows up in the comparison.
    QStringList flags()
    {
        return rows("SELECT PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT1 FROM JYVPARAM "
                    "WHERE PARAMNAME LIKE 'LOG%' ORDER BY PARAMNAME, PARAMVARIANTE");
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // Runs after each test row. The dialogs are locals of the test functions and hold a pointer to
    // the module, so they are gone before it is released here.
    void cleanup() { m_db.dm.reset(); }

    void nextOrderKind_data();
    void nextOrderKind();
    void nextOrderKindUnreadable();
    void takenOrderKindRefused();
    void unreadableOrderKindsOfferNoEditing();
    void repositionAfterPost();
    void typedCellStoredByOk_data();
    void typedCellStoredByOk();
    void cancelDiscardsPendingRow();
    void numberCellsStoreWhatWasTyped_data();
    void numberCellsStoreWhatWasTyped();
    void doubleClickAccepts();
    void okDiscardsUnfinishedNewRow_data();
    void okDiscardsUnfinishedNewRow();
    void clickedCellEditedAfterRowPost();
    void refusedTypedValueKept_data();
    void refusedTypedValueKept();
    void logisticsFlags();
    void logisticsChecks();
    void timingColourDoubleClick();
    void timingColourColumnOpensOneDialog();
    void timingIdenticalRows_data();
    void timingIdenticalRows();
    void cornerButtonCopiesSylk();
    void refusedSaveKeepsRowsAndDialog_data();
    void refusedSaveKeepsRowsAndDialog();
    void repairReasonsNameTheirTableByDialect();
    void registeredForTheTree();
};

void TestTableEditors::nextOrderKind_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<int>("next");
    // Tells the highest number plus 1 from the other ways to count: the first gap would be 3 and
    // the number of rows plus 1 would be 4.
    QTest::newRow("1, 2, 5") << QList<int>{1, 2, 5} << 6;
    // Compared as texts, "9" is greater than "10", and the proposal would be 10, which is already
    // taken.
    QTest::newRow("9, 10 (numbers, not texts)") << QList<int>{9, 10} << 11;
    QTest::newRow("empty") << QList<int>{} << 1;
}

// "Neu" proposes the highest stored order kind plus 1.
void TestTableEditors::nextOrderKind()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, next);
    // Stands in for message boxes and the like while the test runs. Declared before the dialog, it
    // is destroyed after it.
    ScopedFakeUi ui;
    QVERIFY(connect());
    for (int kind : stored)
        exec(QStringLiteral(
                 "INSERT INTO auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES (%1, 'A%1')")
                 .arg(kind));
    TDlgAuftragsarten dlg(nullptr, m_db.dm.get());
    dlg.show();
    // Showing the dialog already makes the first row current and publishes its number; -1 stands
    // for no row.
    QCOMPARE(dlg.iAuftragsart, stored.isEmpty() ? -1 : stored.first());
    click(dlg, "btnNeu");
    const int row = dlg.model()->currentRow();
    // The new row exists only in the model at this point and is current as well as pending;
    // "Speichern" below writes it.
    QCOMPARE(dlg.model()->pendingRow(), row);
    QCOMPARE(dlg.model()->data(dlg.model()->index(row, 0), Qt::EditRole).toInt(), next);
    typeIntoCell(dlg, row, 1, "Neu");
    click(dlg, "btnSpeichern");
    // Selecting by the proposed number checks number and name together: a row stored under another
    // number would give an empty list.
    QCOMPARE(rows(QStringLiteral("SELECT AUFTRAGSART_BEZEICHNUNG FROM auftragsarten WHERE AUFTRAGSART = %1")
                      .arg(next)),
             QStringList{"Neu"});
}

// A table that cannot be read gives an error, never the number 1 again.
void TestTableEditors::nextOrderKindUnreadable()
{
    QVERIFY(connect());
    exec("DROP TABLE auftragsarten");
    QVERIFY_THROWS_EXCEPTION(DbError, nextAuftragsart(m_db.dm->qry1));
    // qry1 belongs to the data module and is shared, so the failed read has to leave it closed for
    // the next user.
    QVERIFY(!m_db.dm->qry1->active());
}

// The order-kind number is the table's key for the suite: a number another row has is
// refused with a message naming it, nothing is written.
void TestTableEditors::takenOrderKindRefused()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    for (int kind : {1, 2})
        exec(QStringLiteral(
                 "INSERT INTO auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES (%1, 'A%1')")
                 .arg(kind));
    // All columns are compared, ID included, so neither a changed nor an added row can pass
    // unnoticed.
    const QString everything = QStringLiteral("SELECT * FROM auftragsarten ORDER BY ID");
    const QStringList before = rows(everything);
    TDlgAuftragsarten dlg(nullptr, m_db.dm.get());
    dlg.show();
    click(dlg, "btnNeu");
    const int row = dlg.model()->currentRow();
    // "Neu" would propose 3 here. Setting 2 in the model puts the clash in place without going
    // through the cell editor; the check under test comes at saving.
    QVERIFY(dlg.model()->setData(dlg.model()->index(row, 0), 2, Qt::EditRole));
    typeIntoCell(dlg, row, 1, "Doppelt");
    // The expectation goes in before the click, because the message is shown and answered while
    // the click is still being handled.
    ui->expectMessage(mrOk, "Die Auftragsart Nr. 2 gibt es schon.", MsgDlgType::Error);
    click(dlg, "btnSpeichern");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(rows(everything), before);
    // A stored row keeps its own number when its name is changed.
    dlg.model()->cancel();
    typeIntoCell(dlg, 1, 1, "Zwei");
    click(dlg, "btnSpeichern");
    QCOMPARE(rows("SELECT AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG FROM auftragsarten ORDER BY ID"),
             (QStringList{"1|A1", "2|Zwei"}));
    QVERIFY(ui->verifyAllConsumed());
}

// With the table unreadable the dialog offers nothing that needs it.
void TestTableEditors::unreadableOrderKindsOfferNoEditing()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("DROP TABLE auftragsarten");
    // Queued before the dialog is built, since the failed read can be reported as early as the
    // constructor.
    ui->expectMessage(mrOk, QString(), MsgDlgType::Warning);
    TDlgAuftragsarten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(ui->verifyAllConsumed());
    for (const char* button : {"btnNeu", "btnBearbeiten", "btnSpeichern", "btnLoeschen"})
        QVERIFY2(!dlg.findChild<QPushButton*>(button)->isEnabled(), button);
    QVERIFY(!dlg.grid()->isEnabled());
    QVERIFY(!dlg.btnOK()->isEnabled());
    // Leaving has to stay possible although the grid and OK are disabled.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
}

// Saving an edited row keeps the cursor on it after the reload; so does saving a
// new row, found by the identity it got.
void TestTableEditors::repositionAfterPost()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    for (const char* text : {"A", "B", "C"})
        exec(QStringLiteral("INSERT INTO repagrund (RepaGrundText) VALUES ('%1')").arg(text));
    TDlgRepaGrund dlg(nullptr, m_db.dm.get());
    dlg.show();
    // The middle of three rows is edited: a reload that put the cursor on the first or the last
    // row would fail the checks below.
    typeIntoCell(dlg, 1, 1, "B2");
    click(dlg, "btnSpeichern");
    QCOMPARE(dlg.model()->currentRow(), 1);
    QCOMPARE(dlg.grid()->currentIndex().row(), 1);
    QCOMPARE(dlg.model()->data(dlg.model()->index(1, 1)).toString(), "B2");
    // Model, grid and the ID published to the caller have to name the same row after the reload; a
    // stale ID would hand over another reason than the one marked.
    QCOMPARE(dlg.iRepaGrund_ID, dlg.model()->data(dlg.model()->index(1, 0), Qt::EditRole).toInt());

    // Starts from the last row, C. The list is ordered by ID and D gets the highest one, so after
    // saving it is found at index 3.
    dlg.grid()->setCurrentIndex(dlg.model()->index(2, 1));
    click(dlg, "btnNeu");
    typeIntoCell(dlg, dlg.model()->currentRow(), 1, "D");
    click(dlg, "btnSpeichern");
    QCOMPARE(dlg.model()->currentRow(), 3);
    QCOMPARE(dlg.grid()->currentIndex().row(), 3);
    QCOMPARE(dlg.model()->data(dlg.model()->index(3, 1)).toString(), "D");
    QCOMPARE(rows("SELECT RepaGrundText FROM repagrund ORDER BY ID"), (QStringList{"A", "B2", "C", "D"}));
}

void TestTableEditors::typedCellStoredByOk_data()
{
    QTest::addColumn<bool>("pressEnter"); // Enter in the cell before OK
    QTest::newRow("OK with the cell editor open") << false;
    QTest::newRow("Enter, then OK") << true;
}

// Typing into a cell and pressing OK without leaving the row stores the value.
void TestTableEditors::typedCellStoredByOk()
{
    QFETCH(bool, pressEnter);
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO repagrund (RepaGrundText) VALUES ('Alt')");
    TDlgRepaGrund dlg(nullptr, m_db.dm.get());
    dlg.show();
    typeIntoCell(dlg, 0, 1, "Neu");
    if (pressEnter)
        QTest::keyClick(dlg.grid()->indexWidget(dlg.grid()->currentIndex()), Qt::Key_Return);
    // click() on the button moves no focus, so the open cell editor is not closed by losing it.
    // Without Enter, OK itself has to take over the text before it posts the row.
    dlg.btnOK()->click();
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(rows("SELECT RepaGrundText FROM repagrund"), QStringList{"Neu"});
    // OK also closes the table, so the query holds no open result after the dialog has ended.
    QVERIFY(!dlg.query()->active());
}

// Abbrechen and Esc discard the row being edited; rows posted before stay.
void TestTableEditors::cancelDiscardsPendingRow()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO repagrund (RepaGrundText) VALUES ('A')");
    exec("INSERT INTO repagrund (RepaGrundText) VALUES ('B')");
    TDlgRepaGrund dlg(nullptr, m_db.dm.get());
    dlg.show();
    typeIntoCell(dlg, 0, 1, "A2");
    dlg.grid()->setCurrentIndex(dlg.model()->index(1, 1)); // posts A2
    typeIntoCell(dlg, 1, 1, "B2");
    QTest::keyClick(dlg.grid()->indexWidget(dlg.grid()->currentIndex()), Qt::Key_Return);
    QTRY_VERIFY(dlg.model()->hasPending()); // Enter commits the cell through the event loop
    // Puts the focus on the grid itself, so that Esc arrives there and not in a cell editor.
    dlg.grid()->setFocus();
    QTest::keyClick(dlg.grid(), Qt::Key_Escape); // the grid discards the pending row
    QVERIFY(!dlg.model()->hasPending());
    QVERIFY(dlg.isVisible());
    QTest::keyClick(dlg.grid(), Qt::Key_Escape); // nothing pending: the dialog's Esc
    // Cancelling ends with 2, not with QDialog::Rejected, which is 0. The tests read 0 as a dialog
    // that has not been ended.
    QCOMPARE(dlg.result(), 2);
    // A2 was posted by the change of row and survives; B2 had only been committed to the model and
    // is gone.
    QCOMPARE(rows("SELECT RepaGrundText FROM repagrund ORDER BY ID"), (QStringList{"A2", "B"}));
}

void TestTableEditors::numberCellsStoreWhatWasTyped_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");    // null: opened and left as it was
    QTest::addColumn<QString>("expected"); // the row as stored: number|text
    QTest::addColumn<QString>("message");  // part of the refusal, none when empty
    // The row as seeded, expected wherever the text is refused or the cell is left alone.
    const QString kept = "5|Vermietung";
    QTest::newRow("number opened and left") << 0 << QString() << kept << "";
    QTest::newRow("whole number") << 0 << "12"
                                  << "12|Vermietung"
                                  << "";
    QTest::newRow("decimal refused") << 0 << "1,5" << kept
                                     << "\"1,5\" ist keine gültige Zahl für \"Auftr.Art Nr.\": erwartet wird "
                                        "eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("text refused") << 0 << "abc" << kept
                                  << "\"abc\" ist keine gültige Zahl für \"Auftr.Art Nr.\": erwartet wird "
                                     "eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    // A whole number, but above 32767, the largest value the column takes: it is refused by range,
    // with another wording than the rows above.
    QTest::newRow("beyond the column")
        << 0 << "40000" << kept << "erwartet wird eine ganze Zahl von 0 bis 32767.";
    QTest::newRow("emptied") << 0 << ""
                             << "NULL|Vermietung"
                             << "";
    QTest::newRow("text opened and left") << 1 << QString() << kept << "";
}

// The order kinds' number column as a person edits it (F2, keys, Enter, "Speichern"):
// whole numbers only, an emptied cell stores NULL, a refused text stays in the editor,
// and a cell left as it was writes nothing (an update would be refused here).
void TestTableEditors::numberCellsStoreWhatWasTyped()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES (5, 'Vermietung')");
    // Refuses every update of the table, so even writing back the same value would fail. It is set
    // only for the rows that open a cell and leave it.
    if (typed.isNull())
        QVERIFY(
            testsupport::refuseStatement(database(), "auftragsarten", testsupport::WriteKind::Update, "1=1"));
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    TDlgAuftragsarten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    EditableGridView* grid = dlg.grid();
    grid->setCurrentIndex(dlg.model()->index(0, column));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(edit);
    // Null and empty differ here: null leaves the editor untouched, while the row "emptied" passes
    // an empty text and has to get through the Backspace below.
    if (!typed.isNull()) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed);
    }
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits queued
    if (!message.isEmpty()) {
        // Compares the widget itself, so an editor closed and opened again with the old value
        // would not do.
        QCOMPARE(grid->indexWidget(grid->currentIndex()), edit); // still open with the text
        QCOMPARE(edit->text(), typed);
        // Esc gives up the refused text and closes the cell editor; the row must then count as
        // unchanged.
        QTest::keyClick(edit, Qt::Key_Escape);
    }
    // Pending only when a text was typed and accepted: true for "12" and for the emptied cell,
    // false for "1,5" and for a cell opened and left.
    QCOMPARE(dlg.model()->hasPending(), !typed.isNull() && message.isEmpty());
    // Pressed in every case: with nothing pending it must leave the stored row as it is.
    click(dlg, "btnSpeichern");
    // Spells NULL out, so that an emptied number cannot be confused with an empty text or a zero.
    QCOMPARE(rows("SELECT CASE WHEN AUFTRAGSART IS NULL THEN 'NULL' ELSE AUFTRAGSART END, "
                  "AUFTRAGSART_BEZEICHNUNG FROM auftragsarten"),
             QStringList{expected});
}

// A double click in the order kinds' grid ends the dialog like OK: the row being
// edited is stored.
void TestTableEditors::doubleClickAccepts()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES (1, 'Vermietung')");
    TDlgAuftragsarten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    typeIntoCell(dlg, 0, 1, "Miete");
    QTest::keyClick(dlg.grid()->indexWidget(dlg.grid()->currentIndex()), Qt::Key_Return);
    QTRY_VERIFY(dlg.model()->hasPending());
    // visualRect() gives viewport coordinates, which is why the mouse events go to the viewport
    // and not to the grid.
    const QPoint cell = dlg.grid()->visualRect(dlg.model()->index(0, 0)).center();
    // An item view takes a double click only on the cell it last saw pressed, so a plain click
    // comes first. The cell is in the edited row, so the click does not change rows and post it
    // early.
    QTest::mouseClick(dlg.grid()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(dlg.grid()->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(dlg.result(), 1);
    // Shows that the double click stored the row: up to then Miete was only pending in the model.
    QCOMPARE(rows("SELECT AUFTRAGSART_BEZEICHNUNG FROM auftragsarten"), QStringList{"Miete"});
    QCOMPARE(dlg.iAuftragsart, -1); // the table is closed
}

void TestTableEditors::okDiscardsUnfinishedNewRow_data()
{
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<bool>("doubleClick"); // OK by a double click on the grid
    QTest::addColumn<QString>("typed");    // typed into the required cell; empty: nothing
    QTest::newRow("order kinds, OK") << Editor::Auftragsarten << false << QString();
    QTest::newRow("order kinds, double click") << Editor::Auftragsarten << true << QString();
    QTest::newRow("order kinds, finished row stored") << Editor::Auftragsarten << false << "Neu";
    QTest::newRow("repair reasons, OK") << Editor::RepaGrund << false << QString();
    QTest::newRow("repair reasons, double click") << Editor::RepaGrund << true << QString();
    QTest::newRow("timing kinds, OK") << Editor::ProjektTimingArten << false << QString();
    QTest::newRow("timing kinds, finished row stored") << Editor::ProjektTimingArten << false << "Neu";
    QTest::newRow("logistics flags, OK") << Editor::LogistikKennzeichen << false << QString();
}

// "Neu", then OK (or the double click that is OK): a new row whose required cell is still
// empty is discarded, never stored; a row finished by typing is stored.
void TestTableEditors::okDiscardsUnfinishedNewRow()
{
    QFETCH(Editor, editor);
    QFETCH(bool, doubleClick);
    QFETCH(QString, typed);
    ScopedFakeUi ui;
    QVERIFY(connect());
    // One row in each of the four tables, so that whichever dialog is opened has something to show
    // and a wrong write to any of them is seen.
    exec("INSERT INTO auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES (1, 'Vermietung')");
    exec("INSERT INTO repagrund (RepaGrundText) VALUES ('Defekt')");
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung) VALUES (1, 'Aufbau')");
    seedFlags();
    // The leading letter marks the table a row comes from, and UNION ALL keeps equal rows apart
    // where UNION would merge them.
    const QString everything =
        "SELECT 'a', AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG FROM auftragsarten UNION ALL "
        "SELECT 'r', ID, RepaGrundText FROM repagrund UNION ALL "
        "SELECT 't', TimingArt, Bezeichnung FROM ProjektTimingArt UNION ALL "
        "SELECT 'p', PARAMVARIANTE, PARAMTEXT1 FROM JYVPARAM";
    const QStringList before = rows(everything);
    std::unique_ptr<GridTableDialog> dlg;
    // The required cell is the description in column 1, except for the logistics flags, where it
    // is the flag itself in column 0.
    int requiredColumn = 1;
    switch (editor) {
    case Editor::Auftragsarten:
        dlg = std::make_unique<TDlgAuftragsarten>(nullptr, m_db.dm.get());
        break;
    case Editor::RepaGrund:
        dlg = std::make_unique<TDlgRepaGrund>(nullptr, m_db.dm.get());
        break;
    case Editor::ProjektTimingArten:
        dlg = std::make_unique<TDlgProjektTimingArten>(nullptr, m_db.dm.get());
        break;
    case Editor::LogistikKennzeichen:
        dlg = std::make_unique<TDlgEingabeLogistikKennzeichen>(nullptr, m_db.dm.get());
        // The pointer is of the base type, so the area is set by property name. It has to be set
        // before show(), because the dialog picks its rows by it.
        dlg->setProperty("sBereich", "L");
        requiredColumn = 0;
        break;
    }
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    click(*dlg, "btnNeu");
    // Makes sure there is an unfinished new row to discard; without one the comparison at the end
    // would pass for nothing.
    QVERIFY(dlg->model()->pendingIsNew());
    const int row = dlg->model()->pendingRow();
    if (!typed.isEmpty()) {
        typeIntoCell(*dlg, row, requiredColumn, typed);
        QTest::keyClick(dlg->grid()->indexWidget(dlg->grid()->currentIndex()), Qt::Key_Return);
        // The commit runs through the event loop. Once the cell editor is gone, the typed value
        // has reached the model.
        QTRY_VERIFY(!dlg->grid()->indexWidget(dlg->grid()->currentIndex()));
    }
    if (doubleClick) {
        // A cell of the new row itself: clicking another row would move the cursor and post or
        // discard the new row before the double click.
        const QPoint cell = dlg->grid()->visualRect(dlg->model()->index(row, 0)).center();
        QTest::mouseClick(dlg->grid()->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(dlg->grid()->viewport(), Qt::LeftButton, {}, cell);
    } else {
        QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    }
    // Discarding the unfinished row is no failure: the dialog ends as accepted, and no message is
    // expected.
    QCOMPARE(dlg->result(), 1);
    QVERIFY(ui->verifyAllConsumed());
    const QStringList after = rows(everything);
    if (typed.isEmpty()) {
        QCOMPARE(after, before);
    } else {
        // Exactly one row more, and the typed text stands at the end of a row, where each branch
        // of the statement has its description.
        QCOMPARE(after.size(), before.size() + 1);
        QVERIFY(after.join(';').contains("|" + typed));
    }
}

// A click on a cell of another row posts the row edited before; F2 then edits the
// clicked cell, not the first cell of that row.
void TestTableEditors::clickedCellEditedAfterRowPost()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, DatumPlusMinus) VALUES (1, 'Aufbau', 0)");
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, DatumPlusMinus) VALUES (2, 'Abbau', 0)");
    TDlgProjektTimingArten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    // The editor in row 0 stays open; the click below has to commit its text and post the row in
    // one go.
    typeIntoCell(dlg, 0, 1, "Aufbau neu");
    EditableGridView* grid = dlg.grid();
    // Column 2 of the other row: neither the first column nor the one edited before, so a cursor
    // set back to either would be noticed.
    const QModelIndex days = dlg.model()->index(1, 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(days).center());
    QCOMPARE(rows("SELECT Bezeichnung FROM ProjektTimingArt ORDER BY TimingArt"),
             (QStringList{"Aufbau neu", "Abbau"}));
    // The index is asked for again, because posting reloads the rows and an index taken before may
    // no longer be valid.
    QCOMPARE(grid->currentIndex(), dlg.model()->index(1, 2));
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(grid->indexWidget(dlg.model()->index(1, 2)));
    // A reload that restored only the row would put the cursor, and with it the editor, in the
    // first column.
    QVERIFY(!grid->indexWidget(dlg.model()->index(1, 0)));
    QVERIFY(ui->verifyAllConsumed());
}

void TestTableEditors::refusedTypedValueKept_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QString>("stored");  // the row afterwards
    QTest::addColumn<bool>("enterFirst"); // Enter in the cell before OK
    // Plain literals, so that the loop below can add each case twice: four cases, with and without
    // Enter first, give eight rows.
    struct Case
    {
        const char* name;
        int column;
        const char* typed;
        const char* message;
        const char* corrected;
        const char* stored;
    };
    // Column 2 holds the days and columns 5 and 6 the times. The stored text lists kind, name,
    // days, from and to, so the last case, corrected to nothing, ends in an empty field.
    const Case cases[] = {
        {"days as a word", 2, "zwei",
         "\"zwei\" ist keine gültige Zahl für \"Datum + / -\": erwartet wird eine ganze Zahl (nur Ziffern, "
         "ohne Punkt und Komma).",
         "-2", "1|Aufbau|-2|08:00|16:00"},
        {"days with a decimal", 2, "1,5",
         "\"1,5\" ist keine gültige Zahl für \"Datum + / -\": erwartet wird eine ganze Zahl (nur Ziffern, "
         "ohne Punkt und Komma).",
         "3", "1|Aufbau|3|08:00|16:00"},
        {"hour 25", 5, "25:99", "\"25:99\" ist kein gültiger Wert für \"Standard-Zeit Von\".", "07:30",
         "1|Aufbau|0|07:30|16:00"},
        {"letters as time", 6, "abc", "\"abc\" ist kein gültiger Wert für \"Bis\".", "", "1|Aufbau|0|08:00|"},
    };
    // After Enter the text has already been refused once when OK is pressed; at once, OK is the
    // first to look at it. Both ways must end alike.
    for (bool enterFirst : {true, false}) {
        for (const Case& c : cases) {
            QTest::addRow("%s, %s", c.name, enterFirst ? "Enter, then OK" : "OK at once")
                << c.column << QString::fromUtf8(c.typed) << QString::fromUtf8(c.message)
                << QString::fromUtf8(c.corrected) << QString::fromUtf8(c.stored) << enterFirst;
        }
    }
}

// Text typed into a number or time cell of the timing kinds that the column cannot take
// is refused with a message naming the column, on Enter and on each OK, once per key or
// click; the cell editor keeps the text, the dialog stays open and nothing is written.
// Corrected, it is stored.
void TestTableEditors::refusedTypedValueKept()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, corrected);
    QFETCH(QString, stored);
    QFETCH(bool, enterFirst);
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, DatumPlusMinus, StandardZeitVon, "
         "StandardZeitBis) VALUES (1, 'Aufbau', 0, '08:00', '16:00')");
    const QString row = "SELECT TimingArt, Bezeichnung, DatumPlusMinus, StandardZeitVon, StandardZeitBis "
                        "FROM ProjektTimingArt";
    const QStringList before = rows(row);
    TDlgProjektTimingArten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    typeIntoCell(dlg, 0, column, typed);
    // The pointer is kept to show later that the very same editor is still open after each
    // refusal.
    auto* editor = qobject_cast<QLineEdit*>(dlg.grid()->indexWidget(dlg.model()->index(0, column)));
    QVERIFY(editor);
    QCOMPARE(editor->text(), typed); // nothing typed is swallowed
    if (enterFirst) {
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
        QTest::keyClick(editor, Qt::Key_Return);
        // The refusal after Enter comes through the event loop, so the test waits until the
        // expected message has been used up.
        QTRY_COMPARE(ui->pendingExpectations(), 0);
        QCOMPARE(dlg.grid()->indexWidget(dlg.model()->index(0, column)), editor);
        QCOMPARE(editor->text(), typed);
    }

    // Two clicks with one expectation each: the second must be refused again, and must not slip
    // through because the text was reported before.
    for (int click = 0; click < 2; ++click) {
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
        QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
        QVERIFY(ui->verifyAllConsumed());
        QVERIFY(dlg.isVisible());
        // 0 means that the dialog has not been ended, neither accepted nor cancelled.
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(dlg.grid()->indexWidget(dlg.model()->index(0, column)), editor);
        QCOMPARE(editor->text(), typed);
        QCOMPARE(rows(row), before);
    }

    editor->selectAll();
    // keyClicks() with an empty text would send nothing and leave the refused text in place, so
    // emptying takes the Delete key.
    if (corrected.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, corrected);
    // The corrected text is still in the open editor; OK takes it over, posts the row and closes,
    // this time without a message.
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(rows(row), QStringList{stored});
    QVERIFY(ui->verifyAllConsumed());
}

// Flags of the two areas are separate rows; typed letters are stored upper-case.
void TestTableEditors::logisticsFlags()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedFlags();
    for (const char* area : {"L", "T"}) {
        TDlgEingabeLogistikKennzeichen dlg(nullptr, m_db.dm.get());
        // setProperty() returns true only for a declared property. Without the declaration it
        // would create a dynamic one, return false, and the dialog would never see the area.
        QVERIFY(dlg.setProperty("sBereich", QString::fromLatin1(area)));
        dlg.show();
        // The area letter completes the parameter name, for example LOG_KENNZ_L, and that name
        // keeps the rows of the two areas apart.
        QCOMPARE(dlg.sParamVariante, QStringLiteral("LOG_KENNZ_") + area);
        QCOMPARE(dlg.findChild<QLabel*>("labCaption")->text(),
                 QStringLiteral("Logistik-Kennzeichen ") + area);
        QCOMPARE(dlg.windowTitle(), "Eingabe");
        QVERIFY(dlg.btnCancel()->isHidden());
        // The two seeded flags belong to L; T starts empty and must not show them.
        QCOMPARE(dlg.model()->rowCount(), area == QLatin1String("L") ? 2 : 0);
        click(dlg, "btnNeu");
        QCOMPARE(dlg.model()->pendingRow(), dlg.model()->rowCount() - 1); // appended
        // The same letter goes into both areas: a flag has to be unique within its area only. It
        // is typed in lower case and expected as "A" below.
        typeIntoCell(dlg, dlg.model()->pendingRow(), 0, "a");
        typeIntoCell(dlg, dlg.model()->pendingRow(), 1, "Mit Aufzug");
        dlg.btnOK()->click();
        QCOMPARE(dlg.result(), 1);
    }
    // The new rows carry 0 in PARAMINT1 although the test never sets that cell, so a new flag
    // starts unchecked.
    QCOMPARE(flags(), (QStringList{"LOG_KENNZ_L|A|Mit Aufzug|0", "LOG_KENNZ_L|K|Kommissioniert|1",
                                   "LOG_KENNZ_L|V|Verpackt|0", "LOG_KENNZ_T|A|Mit Aufzug|0"}));
}

// An empty flag, an empty description and a duplicate flag are refused; the row
// stays in edit and nothing is written.
void TestTableEditors::logisticsChecks()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedFlags();
    const QStringList before = flags();
    TDlgEingabeLogistikKennzeichen dlg(nullptr, m_db.dm.get());
    dlg.sBereich = "L";
    dlg.show();
    click(dlg, "btnNeu");
    QCOMPARE(dlg.navigator()->button(NavButton::Speichern)->text(), "&Speichern");
    // The new row fails three checks in turn: no flag, then no description, then a taken flag.
    // Each step fills in just enough to reach the next message.
    ui->expectMessage(mrOk, "Kennzeichen muss einen Wert haben!", MsgDlgType::Error);
    click(dlg, "btnSpeichern");
    typeIntoCell(dlg, dlg.model()->pendingRow(), 0, "x");
    ui->expectMessage(mrOk, "Beschreibung", MsgDlgType::Error);
    click(dlg, "btnSpeichern");
    typeIntoCell(dlg, dlg.model()->pendingRow(), 1, "doppelt");
    // Typed in lower case on purpose: the stored flag is "K", so the clash is found only if the
    // letter is raised before comparing.
    typeIntoCell(dlg, dlg.model()->pendingRow(), 0, "k");
    ui->expectMessage(mrOk, "Das Kennzeichen \"K\" ist bereits vorhanden.", MsgDlgType::Error);
    click(dlg, "btnSpeichern");
    QVERIFY(dlg.model()->hasPending());
    // The refusal must not cost the person the text already typed in the other cell.
    QCOMPARE(dlg.model()->fieldValue(dlg.model()->pendingRow(), "PARAMTEXT1").toString(), "doppelt");
    QCOMPARE(flags(), before);
    click(dlg, "btnVerwerfen");
    // Discarding takes the new row out of the model, leaving the two seeded ones: K at index 0, V
    // at index 1.
    QCOMPARE(dlg.model()->rowCount(), 2);

    // A stored flag changed to another row's flag: refused as well; its own flag is no clash.
    typeIntoCell(dlg, 1, 0, "k");
    ui->expectMessage(mrOk, "Das Kennzeichen \"K\" ist bereits vorhanden.", MsgDlgType::Error);
    click(dlg, "btnSpeichern");
    QVERIFY(dlg.model()->hasPending());
    QCOMPARE(flags(), before);
    // "v" becomes "V", which is the flag this row has in the database. The search for duplicates
    // has to leave the row itself out, or its description could not be changed.
    typeIntoCell(dlg, 1, 0, "v");
    typeIntoCell(dlg, 1, 1, "Verpackt!");
    click(dlg, "btnSpeichern");
    QVERIFY(!dlg.model()->hasPending());
    QCOMPARE(flags(), (QStringList{"LOG_KENNZ_L|K|Kommissioniert|1", "LOG_KENNZ_L|V|Verpackt!|0"}));
    QVERIFY(ui->verifyAllConsumed());
}

// A double click in the timing grid chooses the row's colour and stores it at once
// in Windows order; the row's text shows in it.
void TestTableEditors::timingColourDoubleClick()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    // Kind 2 goes in first and has a colour; kind 1 follows without one. So the order has to come
    // from the statement, and both ways to show the text appear.
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, DatumPlusMinusBasis, Standard, Color) "
         "VALUES (2, 'Abbau', 1, 1, 0)");
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, DatumPlusMinusBasis, Standard) "
         "VALUES (1, 'Aufbau', 3, 0)");
    TDlgProjektTimingArten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    EditableGridModel* model = dlg.model();
    QCOMPARE(model->data(model->index(0, 1)).toString(), "Aufbau"); // ordered by TimingArt
    // The basis is stored as the number 3 and shown as its text.
    QCOMPARE(model->data(model->index(0, 3)).toString(), "Dispo-Datum bis");
    QCOMPARE(model->data(model->index(1, 4), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), "Datum +/-\nBasis");
    QVERIFY(!model->data(model->index(0, 1), Qt::ForegroundRole).isValid()); // no colour: default text

    // The colour the fake dialog will answer with. Its three parts differ, so red and blue in the
    // wrong order would be noticed.
    ui->expectColor(QColor(0, 128, 255));
    const QRect cell = dlg.grid()->visualRect(model->index(1, 1));
    QTest::mouseClick(dlg.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(dlg.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    // Windows order keeps red in the lowest byte: 0 + 128 * 256 + 255 * 65536 = 16744448. The
    // value is in the table although "Speichern" was not pressed.
    QCOMPARE(rows("SELECT Color FROM ProjektTimingArt WHERE TimingArt = 2"), QStringList{"16744448"});
    // Reading has to turn the order back: the same number taken as RGB would be the colour (255,
    // 128, 0).
    QCOMPARE(model->data(model->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 255));
    QVERIFY(ui->verifyAllConsumed());
}

// A double click on the colour column opens one colour dialog, also after a
// cancelled one.
void TestTableEditors::timingColourColumnOpensOneDialog()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, Color) VALUES (1, 'Aufbau', 0)");
    TDlgProjektTimingArten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The column is looked up by field name, so the test does not depend on where it stands in the
    // grid.
    const QModelIndex colour = dlg.model()->index(0, dlg.model()->columnOfField("Color"));
    const QPoint centre = dlg.grid()->visualRect(colour).center();
    // No value means that the colour dialog is cancelled. One answer is queued for one double
    // click.
    ui->expectColor(std::nullopt);
    QTest::mouseClick(dlg.grid()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(dlg.grid()->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(ui->verifyAllConsumed());
    ui->expectColor(QColor(255, 0, 0));
    // No plain click is needed this time, since this cell is still the one last pressed. The
    // cancelled dialog must not keep the next one from opening.
    QTest::mouseDClick(dlg.grid()->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(ui->verifyAllConsumed());
    // Red alone fills the lowest byte, hence 255; the 0 stored before was left alone by the
    // cancelled dialog.
    QCOMPARE(rows("SELECT Color FROM ProjektTimingArt"), QStringList{"255"});
}

void TestTableEditors::timingIdenticalRows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");
    // An update that finds its row by the old values alone would change both and give "1|Abbau"
    // twice.
    QTest::newRow("change one of two") << "change" << QString() << QStringList{"1|Abbau", "1|Aufbau"};
    QTest::newRow("delete one of two") << "delete" << QString() << QStringList{"1|Aufbau"};
    QTest::newRow("new row like another") << "new"
                                          << "Eine Timing-Art mit genau diesen Werten ist schon vorhanden."
                                          << QStringList{"1|Aufbau", "1|Aufbau", "2|Abbau"};
    QTest::newRow("change into another") << "into"
                                         << "Eine Timing-Art mit genau diesen Werten ist schon vorhanden."
                                         << QStringList{"1|Aufbau", "1|Aufbau", "2|Abbau"};
}

// The table has no key: a change or delete acts on exactly one of two identical
// rows, and a row identical to another is refused with the row kept pending.
void TestTableEditors::timingIdenticalRows()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    ScopedFakeUi ui;
    QVERIFY(connect());
    // Only the kind and the name vary; the other six columns are fixed, so two rows with the same
    // arguments are equal in every column.
    const QString insert = "INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, DatumPlusMinus, "
                           "DatumPlusMinusBasis, Standard, StandardZeitVon, StandardZeitBis, Color) "
                           "VALUES (%1, '%2', -1, 2, 1, '08:00', '17:00', 255)";
    exec(insert.arg(1).arg("Aufbau"));
    exec(insert.arg(1).arg("Aufbau"));
    // The third row is needed only where a row is refused for being equal to another; change and
    // delete work on the two identical rows alone.
    if (action != "change" && action != "delete")
        exec(insert.arg(2).arg("Abbau"));
    TDlgProjektTimingArten dlg(nullptr, m_db.dm.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    EditableGridModel* model = dlg.model();
    if (action == "change") {
        typeIntoCell(dlg, 0, 1, "Abbau");
    } else if (action == "delete") {
        dlg.grid()->setCurrentIndex(model->index(1, 1));
        click(dlg, "btnLoeschen");
    } else if (action == "new") {
        const QStringList fields{"TimingArt", "Bezeichnung",     "DatumPlusMinus",  "DatumPlusMinusBasis",
                                 "Standard",  "StandardZeitVon", "StandardZeitBis", "Color"};
        // Copies all eight values of the first row before "Neu" adds a row. With a single column
        // left different, the new row would be no duplicate and would be stored.
        QVariantList first;
        for (const QString& field : fields)
            first << model->fieldValue(0, field);
        click(dlg, "btnNeu");
        const int row = model->pendingRow();
        for (int i = 0; i < fields.size(); ++i)
            model->setFieldValue(row, fields.at(i), first.at(i));
    } else {
        // Row 2 is kind 2, "Abbau". Changing its number and its name makes it equal to the first
        // two, as its other columns are already the same.
        dlg.grid()->setCurrentIndex(model->index(2, 1));
        model->setFieldValue(2, "TimingArt", 1);
        typeIntoCell(dlg, 2, 1, "Aufbau");
    }
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    dlg.btnOK()->click();
    // Open and pending go together: a refused row keeps the dialog open for correction, an
    // accepted change leaves nothing pending and closes it.
    QCOMPARE(dlg.isVisible(), !message.isEmpty());
    QCOMPARE(model->hasPending(), !message.isEmpty());
    QCOMPARE(rows("SELECT TimingArt, Bezeichnung FROM ProjektTimingArt ORDER BY TimingArt, Bezeichnung"),
             stored);
    QVERIFY(ui->verifyAllConsumed());
}

// The corner button copies the grid as SYLK under the caption.
void TestTableEditors::cornerButtonCopiesSylk()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    seedFlags();
    TDlgEingabeLogistikKennzeichen dlg(nullptr, m_db.dm.get());
    dlg.sBereich = "L";
    dlg.show();
    auto* corner = dlg.grid()->findChild<QAbstractButton*>("cornerButton");
    QVERIFY(corner);
    QTest::mouseClick(corner, Qt::LeftButton);
    // The copy lands in the fake's clipboard, so the test neither reads nor overwrites the one of
    // the desktop.
    const QMimeData* mime = ui->clipboardMimeData();
    QVERIFY(mime);
    const QString sylk = QString::fromUtf8(mime->data("application/x-sylk"));
    // In a SYLK cell record Y is the row, X the column and K the value. Row 1 is the caption, row
    // 2 the headings, and the flags follow from row 3: K in row 3, V in row 4.
    for (const char* line : {"C;Y1;X1;K\"Eingabe\"", "C;Y2;X1;K\"Kennz.\"", "C;Y2;X3;K\"Drucken?\"",
                             "C;Y3;X1;K\"K\"", "C;Y3;X3;K\"1\"", "F;SS;Y4;X1", "C;Y4;X2;K\"Verpackt\""})
        QVERIFY2(sylk.contains(QString::fromLatin1(line) + "\r\n"), line);
}

void TestTableEditors::refusedSaveKeepsRowsAndDialog_data()
{
    QTest::addColumn<Editor>("editor");
    QTest::newRow("order kinds, new row refused") << Editor::Auftragsarten;
    QTest::newRow("repair reasons, change refused") << Editor::RepaGrund;
    QTest::newRow("timing kinds, change refused") << Editor::ProjektTimingArten;
    QTest::newRow("logistics flags, new row refused") << Editor::LogistikKennzeichen;
}

// OK with a row the database refuses: the error is shown, the dialog stays open
// with the row pending, and the rows stored before are unchanged.
void TestTableEditors::refusedSaveKeepsRowsAndDialog()
{
    QFETCH(Editor, editor);
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    QVERIFY(connect());
    exec("INSERT INTO auftragsarten (AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG) VALUES (1, 'Vermietung')");
    exec("INSERT INTO repagrund (RepaGrundText) VALUES ('Defekt')");
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung) VALUES (1, 'Aufbau')");
    seedFlags();
    const QString everything =
        "SELECT 'a', AUFTRAGSART, AUFTRAGSART_BEZEICHNUNG FROM auftragsarten UNION ALL "
        "SELECT 'r', ID, RepaGrundText FROM repagrund UNION ALL "
        "SELECT 't', TimingArt, Bezeichnung FROM ProjektTimingArt UNION ALL "
        "SELECT 'p', PARAMVARIANTE, PARAMTEXT1 FROM JYVPARAM";
    // Taken before the refusal is set and the dialog opened, so it holds just the seeded rows.
    const QStringList before = rows(everything);
    // Makes the database itself refuse one kind of write to one table, with "abgelehnt" as its
    // error text. The conditions below fit only the text typed by the test; other writes go
    // through.
    const auto refuse = [&](const char* table, testsupport::WriteKind kind, const char* condition) {
        QVERIFY(testsupport::refuseStatement(database(), table, kind, condition, "abgelehnt"));
    };
    std::unique_ptr<GridTableDialog> dlg;
    switch (editor) {
    // Each editor gets one way to be refused: inserts for the order kinds and logistics flags,
    // updates for the repair reasons and timing kinds. The last cell editor stays open in each
    // case, so OK has to commit the text first and then fail at posting.
    case Editor::Auftragsarten:
        refuse("auftragsarten", testsupport::WriteKind::Insert, "NEW.AUFTRAGSART_BEZEICHNUNG = 'VERBOTEN'");
        dlg = std::make_unique<TDlgAuftragsarten>(nullptr, m_db.dm.get());
        dlg->show();
        click(*dlg, "btnNeu");
        typeIntoCell(*dlg, dlg->model()->currentRow(), 1, "VERBOTEN");
        break;
    case Editor::RepaGrund:
        refuse("repagrund", testsupport::WriteKind::Update, "NEW.RepaGrundText = 'VERBOTEN'");
        dlg = std::make_unique<TDlgRepaGrund>(nullptr, m_db.dm.get());
        dlg->show();
        typeIntoCell(*dlg, 0, 1, "VERBOTEN");
        break;
    case Editor::ProjektTimingArten:
        refuse("ProjektTimingArt", testsupport::WriteKind::Update, "NEW.Bezeichnung = 'VERBOTEN'");
        dlg = std::make_unique<TDlgProjektTimingArten>(nullptr, m_db.dm.get());
        dlg->show();
        typeIntoCell(*dlg, 0, 1, "VERBOTEN");
        break;
    case Editor::LogistikKennzeichen:
        refuse("JYVPARAM", testsupport::WriteKind::Insert, "NEW.PARAMTEXT1 = 'VERBOTEN'");
        dlg = std::make_unique<TDlgEingabeLogistikKennzeichen>(nullptr, m_db.dm.get());
        dlg->setProperty("sBereich", "L");
        dlg->show();
        click(*dlg, "btnNeu");
        // Flag and description are both filled in, so that the dialog's own checks pass and the
        // database is the one to refuse.
        typeIntoCell(*dlg, dlg->model()->pendingRow(), 0, "X");
        typeIntoCell(*dlg, dlg->model()->pendingRow(), 1, "VERBOTEN");
        break;
    }
    // The dialog's sentence and the database's own text on the next line: the reason for the
    // refusal must reach the person.
    ui->expectMessage(mrOk, "Der Datensatz konnte nicht gespeichert werden:\nabgelehnt", MsgDlgType::Error);
    dlg->btnOK()->click();
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->result(), 0);
    // The typed row is not lost; it can be corrected and saved again, or discarded.
    QVERIFY(dlg->model()->hasPending());
    QCOMPARE(rows(everything), before);
    QVERIFY(ui->verifyAllConsumed());
}

// The repair reasons' table is named in the dialect's case: upper case for MSSQL (here
// on SQLite, which takes either), lower case for MariaDB; rows read and stored alike.
void TestTableEditors::repairReasonsNameTheirTableByDialect()
{
    ScopedFakeUi ui;
    QVERIFY(connect());
    QFETCH_GLOBAL(QString, backend);
    const bool mariadb = backend != "sqlite";
    // Set before the dialog is built, so that opening, editing and saving use the same dialect.
    // Both branches fix it explicitly and do not depend on what was set before.
    ScopedSqlDialect d(mariadb ? int(DB_MYSQL) : int(DB_MSSQL));
    exec("INSERT INTO repagrund (RepaGrundText) VALUES ('Alt')");
    TDlgRepaGrund dlg(nullptr, m_db.dm.get());
    dlg.show();
    // On MariaDB table names can be case-sensitive, depending on the server's settings, so the
    // spelling in the statement matters and is compared exactly.
    QCOMPARE(dlg.query()->SQL().lines(), QStringList{mariadb ? "SELECT * FROM repagrund ORDER BY ID"
                                                             : "SELECT * FROM REPAGRUND ORDER BY ID"});
    QCOMPARE(dlg.model()->rowCount(), 1);
    typeIntoCell(dlg, 0, 1, "Neu");
    // Saving has to find the table as well, so the round trip is checked and not only the select.
    click(dlg, "btnSpeichern");
    QCOMPARE(rows("SELECT RepaGrundText FROM repagrund"), QStringList{"Neu"});
}

// The tree's nodes 181, 295/296, 300 and 325 find their dialogs; the area letter is
// the property the opener sets.
void TestTableEditors::registeredForTheTree()
{
    // A factory of its own, filled by the registration alone, so a name found below can only have
    // come from there.
    EditorFactory factory;
    registerDialogEditors(factory);
    // The names are texts looked up at run time: a renamed class would still build, and the
    // missing entry shows only here. No dialog is created, so this test needs no connection.
    for (const char* name :
         {"TDlgAuftragsarten", "TDlgRepaGrund", "TDlgProjektTimingArten", "TDlgEingabeLogistikKennzeichen"})
        QVERIFY2(factory.contains(QString::fromLatin1(name)), name);
}

QNADMIN_TEST_MAIN(TestTableEditors)
#include "tst_tableeditors.moc"
