// TDlgMwst on SQLite and MariaDB: the load, the save of the keys in one
// transaction (a refused insert keeps every stored key), the checks before it,
// the standard keys written at once and the purchase-standard check on every
// way of closing.
#include "dialogs/DMwst.h"
#include "dialogs/StringGrid.h"
#include "dialogs/VatKeys.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/ProgramState.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using testsupport::clickCell;
using testsupport::ScopedFakeUi;
using testsupport::typeIntoCell;

// The triggers raise this text and the tests expect it in the dialog's error message, which proves
// that the database's own words reach the user. Being const, it stays local to this file even
// outside the unnamed namespace.
const QString kRefused = QStringLiteral("refused by the test trigger");

namespace {

// Builds a key whose account follows from its number, padded to two digits: 2 gives "4402", 1
// gives "4401". Tests that check the account column rely on this. The remaining fields keep their
// defaults until a test sets them.
VatKey key(int number, const QString& description, double rate, int sort)
{
    VatKey k;
    k.key = number;
    k.description = description;
    k.rate = rate;
    k.account = QStringLiteral("44%1").arg(number, 2, 10, QLatin1Char('0'));
    k.sort = sort;
    return k;
}

// Compares the displayed text, not a number, so a key stored as "07" is found as "7" if the grid
// shows it that way. Each row up to the match must hold an item in the key column. The result is
// -1 without a match, so pass it on to item() only for a key known to be listed.
int rowOfKey(const QTableWidget* grid, const QString& keyText)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, VatKeyColumn)->text() == keyText)
            return row;
    return -1;
}

// Requires the button to be visible, so a button on the standards panel can be clicked only after
// btnStandard has opened that panel. A failed check returns from this helper alone: the calling
// test is marked as failed but carries on with its next line.
void clickButton(QWidget& dlg, const char* objectName)
{
    auto* button = dlg.findChild<QPushButton*>(QString::fromLatin1(objectName));
    QVERIFY2(button && button->isVisible(), objectName);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Closes the dialog one way: "OK", "Abbrechen", "Esc" in the grid or the "close box".
void closeBy(TDlgMwst& dlg, const QString& way)
{
    // A text that matches none of the three names ends in the last branch and closes the dialog
    // like the close box, so a misspelt way would go unnoticed.
    if (way == "OK") {
        clickButton(dlg, "btnOK");
    } else if (way == "Abbrechen") {
        clickButton(dlg, "btnCancel");
    } else if (way == "Esc") {
        // Esc is sent to the grid, where the focus normally is, so the key press has to find its
        // way from there to the dialog.
        dlg.grdMwst->setFocus();
        QTest::keyClick(dlg.grdMwst, Qt::Key_Escape);
    } else {
        dlg.close();
    }
}

} // namespace

// Runs TDlgMwst against a real database. A test stores its rows, sets the standards in m_state,
// opens the dialog through the fixture, works its widgets and then reads the table again.
// Standards live twice, as MWST rows and in the program state; the dialog takes the current ones
// from the state, so a test that cares about both must set both. The expected messages are queued
// before the click that causes them.
class TestMwst : public QObject
{
    Q_OBJECT

    EditorDbFixture m_fx;
    // Refers to the fixture's own state, so a change made here before open() is what the dialog
    // sees. It must stay declared after m_fx, because members are initialised in the order of
    // their declaration.
    ProgramState& m_state = m_fx.state();

    AdoQuery* q() { return m_fx.q(); }
    QSqlDatabase db() const { return m_fx.db(); }
    void exec(const QStringList& lines) { m_fx.exec(lines); }
    void store(const VatKey& k) { exec(vatKeyInsert(k)); }
    // Standards are stored under the name MWST in capitals, the keys themselves under Mwst. The
    // row gets no BESCHREIBUNG, so a description found later was written by the dialog.
    void storeStandard(const QString& variant, int value)
    {
        exec({QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('MWST',") +
              GetSQLString(variant) + QStringLiteral(",") + GetSQLInt(value) + QStringLiteral(")")});
    }
    QVariant stored(const QString& column, const QString& name, const QString& variant)
    {
        return testsupport::storedParam(db(), name, variant, column).value_or(QStringLiteral("<no row>"));
    }
    // The condition goes into the statement as it stands, so it must be complete SQL with its own
    // quotes. The query is closed after reading because it is the fixture's one query, which the
    // other helpers use as well.
    int count(const QString& where)
    {
        OpenQryAdo(q(), {QStringLiteral("SELECT COUNT(*) AS N FROM ~JYVPARAM WHERE ") + where});
        const int n = q()->fieldByName(QStringLiteral("N")).asInteger();
        q()->close();
        return n;
    }
    // Descriptions of the stored keys by key, in key order.
    QStringList storedKeys()
    {
        OpenQryAdo(q(),
                   {QStringLiteral("SELECT PARAMVARIANTE, PARAMTEXT1 FROM ~JYVPARAM WHERE PARAMNAME='Mwst' "
                                   "ORDER BY PARAMVARIANTE")});
        QStringList keys;
        // Where the database compares text without regard to case, the condition 'Mwst' also
        // returns the MWST rows, so variants beginning with STD are dropped here. Non-numeric
        // variants such as X1 stay in the list.
        for (; !q()->eof(); q()->next())
            if (!xGetFieldAsString(q(), "PARAMVARIANTE").startsWith("STD"))
                keys.append(xGetFieldAsString(q(), "PARAMVARIANTE") + QLatin1Char('=') +
                            xGetFieldAsString(q(), "PARAMTEXT1"));
        q()->close();
        return keys;
    }

    // With editMode false the dialog opens for choosing a rate instead of editing the list, as
    // selectMode() shows.
    std::unique_ptr<TDlgMwst> open(bool editMode = true) { return m_fx.open<TDlgMwst>(editMode); }

    // Keys 1 "Normal" (sort 3), 7 "Alt" (sort 2), 2 "Ermäßigt" (sort 1) and the standards.
    void storeThreeKeys()
    {
        // The sort numbers run against the order of storing, so the grid shows key 2 in row 0, key
        // 7 in row 1 and key 1 in row 2. Tests that use fixed row numbers depend on this.
        store(key(1, "Normal", 19, 3));
        store(key(7, "Alt", 16, 2));
        store(key(2, "Ermäßigt", 7, 1));
        storeStandard("STD", 1);
        storeStandard("STDBEST1", 1);
    }

private Q_SLOTS:
    // The backend is global test data, so each test function runs once per backend, combined with
    // its own data rows.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(m_fx.start(backend));
        // The two purchase standards differ (3 and 4), so closing the dialog raises no question
        // about them. A test that wants the conflict sets them equal itself. Rental standard 1
        // makes the dialog open on the row of key 1.
        m_state.iStandMwstKennz = 1;
        m_state.iStandMwstKennzBest1 = 3;
        m_state.iStandMwstKennzBest2 = 4;
    }
    void cleanup() { m_fx.stop(); }

    void loadShowsKeysInListOrder();
    void opensWithStandardRowInView_data();
    void opensWithStandardRowInView();
    void saveStoresTypedRowsExactly();
    void refusedInsertKeepsEveryKey();
    void refusedInputChangesNothing_data();
    void refusedInputChangesNothing();
    void standardsWrittenAtOnce_data();
    void standardsWrittenAtOnce();
    void standardWriteRefused_data();
    void standardWriteRefused();
    void saveReplacesOtherSpellingsOfAKey();
    void untouchedValuesStayExact_data();
    void untouchedValuesStayExact();
    void standardNeedsKeyInGrid();
    void purchaseConflictOnEveryClose_data();
    void purchaseConflictOnEveryClose();
    void cancelClosesStandardPanelFirst_data();
    void cancelClosesStandardPanelFirst();
    void purchaseFooterSwitch();
    void selectMode();
    void helpAndWindow();
    void loadFailureDisablesOk();
};

// Loads one complete key, one with exception dates, one with nothing but its number and one
// variant that is no number, then checks the grid cell by cell and the details beside it.
void TestMwst::loadShowsKeysInListOrder()
{
    ScopedFakeUi ui;
    store(key(1, "Normal", 19, 2));
    VatKey reduced = key(2, "Ermäßigt", 7, 1);
    // Dates are stored as day numbers counted from 30.12.1899: 44013 is 01.07.2020 and 44196 is
    // 31.12.2020, the texts expected in the grid below.
    reduced.dayFrom = 44013;
    reduced.dayTo = 44196;
    reduced.exceptionKey = 1;
    store(reduced);
    // This row leaves its other columns NULL. Its sort is shown as 0, which puts it ahead of the
    // keys with sort 1 and 2.
    exec({"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('Mwst','3')"});
    exec({"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('Mwst','X','kein Schlüssel')"});
    storeStandard("STD", 1);
    storeStandard("STDVERK", 2);

    auto dlg = open();
    QTableWidget* grid = dlg->grdMwst;
    // The grid has 100 rows although three keys are loaded; the blank rows below them take new
    // keys.
    QCOMPARE(grid->rowCount(), 100);
    QCOMPARE(grid->columnCount(), 9);
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("%-Satz"));
    // Sort order (an empty sort first), the standard rows and "X" left out; a key without
    // a rate shows none (not a rate of 0).
    QCOMPARE(rowTexts(grid, 0), (QStringList{"3", "", "", "", "0", "0", "", "", "0"}));
    QCOMPARE(rowTexts(grid, 1),
             (QStringList{"2", "Ermäßigt", "7", "4402", "0", "1", "01.07.2020", "31.12.2020", "1"}));
    QCOMPARE(rowTexts(grid, 2), (QStringList{"1", "Normal", "19", "4401", "0", "2", "", "", "0"}));
    // Nine empty texts: the row after the last key is blank in each column, so neither "X" nor a
    // standard was listed.
    QCOMPARE(rowTexts(grid, 3), QStringList(9));

    // The rental standard is key 1: its row is selected, wherever it stands, and the
    // details name it beside "Ausgewählt".
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(dlg->labAusgew->text(), QStringLiteral("1"));
    QCOMPARE(dlg->labBezeichnung->text(), QStringLiteral("Normal"));
    QCOMPARE(dlg->labSteuerSatz->text(), QStringLiteral("19"));
    QCOMPARE(dlg->labErlKonto->text(), QStringLiteral("4401"));

    // A click on another row must refresh the details and fMwst, the rate of the selected key. Row
    // 1 holds key 2, hence 7.
    clickCell(grid, 1, VatDescriptionColumn);
    QCOMPARE(dlg->labAusgew->text(), QStringLiteral("2"));
    QCOMPARE(dlg->labBezeichnung->text(), QStringLiteral("Ermäßigt"));
    QCOMPARE(dlg->labSteuerSatz->text(), QStringLiteral("7"));
    QCOMPARE(dlg->labErlKonto->text(), QStringLiteral("4402"));
    QCOMPARE(dlg->fMwst, 7.0);
}

void TestMwst::opensWithStandardRowInView_data()
{
    QTest::addColumn<int>("keys"); // keys 0 to keys - 1, listed in key order
    QTest::addColumn<int>("standard");
    QTest::addColumn<int>("topRow"); // the row at the top of the grid; -1: any
    // The standard in row 1 is visible without scrolling, so the grid must still begin with row 0.
    // In the second case row 80 of 90 can't be seen from the top, and just its visibility is
    // checked.
    QTest::newRow("standard near the top: key 0 stays in view") << 10 << 1 << 0;
    QTest::newRow("standard far down: scrolled to it") << 90 << 80 << -1;
}

void TestMwst::opensWithStandardRowInView()
{
    QFETCH(int, keys);
    QFETCH(int, standard);
    QFETCH(int, topRow);
    ScopedFakeUi ui;
    // Number and sort are the same, so key k stands in row k and the standard can be compared with
    // the row number directly.
    for (int k = 0; k < keys; ++k)
        store(key(k, QStringLiteral("Satz %1").arg(k), 19, k));
    m_state.iStandMwstKennz = standard;

    auto dlg = open();
    QTableWidget* grid = dlg->grdMwst;
    QCOMPARE(grid->currentRow(), standard);
    QVERIFY(grid->viewport()->rect().contains(grid->visualItemRect(grid->currentItem())));
    // rowAt(0) is the row at the upper edge of the viewport. It would be 1 if the dialog had
    // scrolled the standard to the top without need.
    if (topRow >= 0)
        QCOMPARE(grid->rowAt(0), topRow);
    // Every column whole: the grid needs no scrolling sideways.
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
}

// One OK has to delete a key, rewrite one, add one and take over a cell still being edited. The
// values are then read from the table column by column.
void TestMwst::saveStoresTypedRowsExactly()
{
    ScopedFakeUi ui;
    storeThreeKeys();
    auto dlg = open();
    QTableWidget* grid = dlg->grdMwst;
    // Key 2 cleared: deleted. Key 7 typed anew in every column, the rate with a
    // comma; a new key 5 in an empty row.
    grid->item(rowOfKey(grid, "2"), VatKeyColumn)->setText(QString());
    // The texts follow the grid's column order. Sort 5 ends in PARAMINT2, the two dates in
    // PARAMFLOAT2 and PARAMFLOAT3 as day numbers, and the exception key 2 in PARAMINT3.
    setRowTexts(grid, rowOfKey(grid, "7"),
                {"7", "Ermäßigt 2020", "7,5", "4300", "3", "5", "01.07.2020", "31.12.2020", "2"});
    // Row 10 leaves a gap of blank rows above it, so the save must pass over blank rows rather
    // than stop at the first one.
    setRowTexts(grid, 10, {"5", "Neu", "5", "", "", "", "", "", ""});
    // The rate of key 1 typed last; its editor is still open when OK is pressed.
    QVERIFY(typeIntoCell(grid, rowOfKey(grid, "1"), VatRateColumn, "16,25"));
    // click() moves no focus, unlike a real mouse click, so the open editor isn't closed by losing
    // it. The dialog itself must take over "16,25" before it saves.
    dlg->btnOK()->click();

    QCOMPARE(dlg->result(), 1);
    QVERIFY(!dlg->isVisible());
    // Key 2 is gone and key 5 exists. The zero checks for key 5 below rely on this line, since a
    // missing row would read as 0 too.
    QCOMPARE(storedKeys(), (QStringList{"1=Normal", "5=Neu", "7=Ermäßigt 2020"}));
    QCOMPARE(stored("PARAMFLOAT1", "Mwst", "1").toDouble(), 16.25);
    QCOMPARE(stored("PARAMNAME", "Mwst", "7").toString(), QStringLiteral("Mwst"));
    QCOMPARE(stored("PARAMFLOAT1", "Mwst", "7").toDouble(), 7.5);
    QCOMPARE(stored("PARAMTEXT2", "Mwst", "7").toString(), QStringLiteral("4300"));
    QCOMPARE(stored("PARAMINT1", "Mwst", "7").toInt(), 3);
    QCOMPARE(stored("PARAMINT2", "Mwst", "7").toInt(), 5);
    QCOMPARE(stored("PARAMFLOAT2", "Mwst", "7").toDouble(), 44013.0);
    QCOMPARE(stored("PARAMFLOAT3", "Mwst", "7").toDouble(), 44196.0);
    QCOMPARE(stored("PARAMINT3", "Mwst", "7").toInt(), 2);
    // Empty numbers and dates of the new key are stored as 0.
    QCOMPARE(stored("PARAMINT2", "Mwst", "5").toInt(), 0);
    QCOMPARE(stored("PARAMFLOAT2", "Mwst", "5").toDouble(), 0.0);
    QCOMPARE(stored("PARAMTEXT2", "Mwst", "5").toString(), QString());
    // The standard rows are no keys and stay as they were.
    QCOMPARE(stored("PARAMINT1", "MWST", "STD").toInt(), 1);
    QCOMPARE(stored("PARAMINT1", "MWST", "STDBEST1").toInt(), 1);
}

// The save is one transaction: when the insert of one key fails, the keys, the footer switch and
// the standard must all be as before, and the dialog must stay open with its input.
void TestMwst::refusedInsertKeepsEveryKey()
{
    ScopedFakeUi ui;
    storeThreeKeys();
    exec({"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('BESTFUCALCMWST','SATZ1UND2')"});
    // The trigger is set after storeThreeKeys(), which would otherwise be refused itself. It
    // matches key 7, the middle row, so there is work before it that must be undone.
    QVERIFY(testsupport::refuseWrites(db(), "JYVPARAM", "NEW.PARAMVARIANTE = '7'", kRefused));
    const QStringList before = storedKeys();

    auto dlg = open();
    QTableWidget* grid = dlg->grdMwst;
    // A changed description in each of the three rows gives the save something to write for each
    // key.
    for (int row = 0; row < 3; ++row)
        grid->item(row, VatDescriptionColumn)->setText(QStringLiteral("neu %1").arg(row));
    clickButton(*dlg, "btnStandard");
    // Switching the box off asks the save to remove the BESTFUCALCMWST row, so the count below
    // shows whether that removal was held back or undone as well.
    dlg->chkBestellFussDynamisch->setChecked(false);
    clickButton(*dlg, "btnStandardSchliessen");
    // Key 2 goes in first, key 7 is refused, key 1 would follow.
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    clickButton(*dlg, "btnOK");
    QVERIFY(ui->verifyAllConsumed());

    QVERIFY(dlg->isVisible());
    // The result stays 0 as long as the dialog has not been closed; a save that went through would
    // give 1.
    QCOMPARE(dlg->result(), 0);
    QCOMPARE(storedKeys(), before);
    QCOMPARE(count("PARAMNAME='BESTFUCALCMWST'"), 1);
    QCOMPARE(count("PARAMNAME='MWST' AND PARAMVARIANTE='STD'"), 1);
    // The input is still there to be corrected.
    QCOMPARE(grid->item(1, VatDescriptionColumn)->text(), QStringLiteral("neu 1"));
}

void TestMwst::refusedInputChangesNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The row column counts from 0, the message from 1. Here row 1 (key 7) is given key 2, which
    // stands in row 0, so the message speaks of Zeile 2 and Zeile 1.
    QTest::newRow("duplicate key") << 1 << int(VatKeyColumn) << "2"
                                   << "Zeile 2: Der Mwst.-Schlüssel 2 steht schon in Zeile 1";
    QTest::newRow("key not a number") << 1 << int(VatKeyColumn) << "7b"
                                      << "Zeile 2: \"7b\" ist keine gültige Zahl für \"Mwst.Schl.\": "
                                         "erwartet wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    // Row 5 is blank before the test, so this is a new key. 120 is a whole number, but above the
    // limit of 99, and so gets a different message from "7b".
    QTest::newRow("key out of range") << 5 << int(VatKeyColumn) << "120"
                                      << "Zeile 6: \"120\" ist keine gültige Zahl für \"Mwst.Schl.\": "
                                         "erwartet wird eine ganze Zahl von 0 bis 99.";
    QTest::newRow("rate") << 0 << int(VatRateColumn) << "sieben"
                          << "Zeile 1: \"sieben\" ist keine gültige Zahl für \"%-Satz\": erwartet wird eine "
                             "Zahl; das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    // The form of the date is right, but June has 30 days, so the check must look at the calendar
    // and not just at the pattern.
    QTest::newRow("date") << 1 << int(VatToColumn) << "31.06.2021"
                          << "Zeile 2, Spalte \"Ausnahme Dat.bis\": '31.06.2021' ist kein gültiges Datum";
}

// Each wrong entry must stop the save before anything is written, be reported once, and leave the
// cursor on the cell with the typed text unchanged.
void TestMwst::refusedInputChangesNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    storeThreeKeys();
    const QStringList before = storedKeys();
    auto dlg = open();
    // Rows 0 to 2 hold the stored keys. A row further down is blank, so it gets a description too
    // and looks like a new entry.
    if (column == VatKeyColumn && row > 2)
        dlg->grdMwst->item(row, VatDescriptionColumn)->setText("neu");
    dlg->grdMwst->item(row, column)->setText(typed);
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    clickButton(*dlg, "btnOK");
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(storedKeys(), before);
    // Opening selects row 2, the standard key 1, and setText() moves no cursor. The data rows use
    // rows 0, 1 and 5, so the dialog itself must have gone to the wrong cell.
    QCOMPARE(dlg->grdMwst->currentRow(), row);
    QCOMPARE(dlg->grdMwst->currentColumn(), column);
    QCOMPARE(dlg->grdMwst->item(row, column)->text(), typed);
}

void TestMwst::standardsWrittenAtOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    // STD and STDBEST1 are already stored by storeThreeKeys(), STDVERK and STDBEST2 are not. The
    // four Yes cases therefore cover changing a stored standard as well as adding a new one.
    QTest::newRow("rental")
        << "btnStandardMiete"
        << "STD"
        << "Standard-Mwst.Satz"
        << "Wollen Sie diesen Mwst.Satz \"2\" jetzt wirklich als Standard für MIETE verwenden?" << int(mrYes);
    QTest::newRow("sale")
        << "btnStandardVerkauf"
        << "STDVERK"
        << "Standard-Mwst.Satz Verkauf"
        << "Wollen Sie diesen Mwst.Satz \"2\" jetzt wirklich als Standard für VERKAUF verwenden?"
        << int(mrYes);
    QTest::newRow("purchase 1") << "btnStandardBest1"
                                << "STDBEST1"
                                << "Standard-Mwst.Satz 1 f. Bestellungen"
                                << "Wollen Sie diesen Mwst.Satz \"2\" jetzt wirklich als Standard 1 für "
                                   "Bestellungen verwenden?"
                                << int(mrYes);
    QTest::newRow("purchase 2") << "btnStandardBest2"
                                << "STDBEST2"
                                << "Standard-Mwst.Satz 2 f. Bestellungen"
                                << "Wollen Sie diesen Mwst.Satz \"2\" jetzt wirklich als Standard 2 für "
                                   "Bestellungen verwenden?"
                                << int(mrYes);
    // A part of the question is enough for the expected message. The description stays empty
    // because the test returns before it would compare it.
    QTest::newRow("rental, answered No") << "btnStandardMiete"
                                         << "STD"
                                         << ""
                                         << "als Standard für MIETE" << int(mrNo);
}

void TestMwst::standardsWrittenAtOnce()
{
    QFETCH(QString, button);
    QFETCH(QString, variant);
    QFETCH(QString, description);
    QFETCH(QString, question);
    QFETCH(int, answer);
    ScopedFakeUi ui;
    storeThreeKeys();
    // A copy, not a reference: it must keep the old standards while the dialog changes m_state.
    const ProgramState before = m_state;
    auto dlg = open();
    clickCell(dlg->grdMwst, rowOfKey(dlg->grdMwst, "2"), VatDescriptionColumn);
    clickButton(*dlg, "btnStandard");
    QVERIFY(dlg->panStandard->isVisible());
    QCOMPARE(dlg->findChild<QLabel*>("labAktuellMiete")->text(), QStringLiteral("Aktuell: 1"));
    // No STDBEST2 row is stored, so the 4 shown here can come only from the program state set in
    // init().
    QCOMPARE(dlg->findChild<QLabel*>("labAktuellBest2")->text(), QStringLiteral("Aktuell: 4"));
    ui->expectMessage(answer, question, MsgDlgType::Confirmation);
    clickButton(*dlg, qPrintable(button));
    QVERIFY(ui->verifyAllConsumed());

    // The order of these four fields must match the order of variants below, because both are
    // addressed by the same index.
    const auto fields = [](const ProgramState& st) {
        return QList<int>{st.iStandMwstKennz, st.iStandMwstKennzVerk, st.iStandMwstKennzBest1,
                          st.iStandMwstKennzBest2};
    };
    const QStringList variants{"STD", "STDVERK", "STDBEST1", "STDBEST2"};
    // For STDBEST1 this is 2, so the loop expects key 2 in the third field and the old value in
    // the others. After No it is -1, which matches no field, so each must be unchanged.
    const int changed = answer == mrYes ? int(variants.indexOf(variant)) : -1;
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fields(m_state).at(i), i == changed ? 2 : fields(before).at(i));
    // After No the panel stays open for another choice and the stored standard is still 1.
    if (answer != mrYes) {
        QVERIFY(dlg->panStandard->isVisible());
        QCOMPARE(stored("PARAMINT1", "MWST", "STD").toInt(), 1);
        return;
    }
    QVERIFY(!dlg->panStandard->isVisible());
    QCOMPARE(stored("PARAMINT1", "MWST", variant).toInt(), 2);
    // For STD and STDBEST1 the row existed without a description, so changing a standard must
    // write BESCHREIBUNG along with the number.
    QCOMPARE(stored("BESCHREIBUNG", "MWST", variant).toString(), description);

    // Cancelling the dialog keeps the standard, in the database and in the program.
    clickButton(*dlg, "btnCancel");
    // 2 means cancelled, while 0 would mean not closed yet. No purchase question appears, since
    // the new standard 2 still differs from the other one, 3 or 4.
    QCOMPARE(dlg->result(), 2);
    QCOMPARE(stored("PARAMINT1", "MWST", variant).toInt(), 2);
    QCOMPARE(fields(m_state).at(changed), 2);
}

void TestMwst::standardWriteRefused_data()
{
    QTest::addColumn<bool>("rowStored");
    QTest::newRow("update of the stored standard refused") << true;
    QTest::newRow("insert of a new standard refused") << false;
}

// A refused standard write is shown; the old standard stays stored and in the program.
void TestMwst::standardWriteRefused()
{
    QFETCH(bool, rowStored);
    ScopedFakeUi ui;
    store(key(1, "Normal", 19, 3));
    store(key(2, "Ermäßigt", 7, 1));
    if (rowStored)
        storeStandard("STDVERK", 1);
    // The program state is made to agree with the table, so an unchanged value afterwards means
    // that the refused write did not get into the program.
    m_state.iStandMwstKennzVerk = rowStored ? 1 : 0;
    // The trigger must match the statement the dialog will use: a stored row is updated, a missing
    // one inserted. With the wrong kind nothing would be refused.
    QVERIFY(testsupport::refuseStatement(
        db(), "JYVPARAM", rowStored ? testsupport::WriteKind::Update : testsupport::WriteKind::Insert,
        "NEW.PARAMVARIANTE = 'STDVERK'", kRefused));
    auto dlg = open();
    clickCell(dlg->grdMwst, rowOfKey(dlg->grdMwst, "2"), VatDescriptionColumn);
    clickButton(*dlg, "btnStandard");
    ui->expectMessage(mrYes, "als Standard für VERKAUF", MsgDlgType::Confirmation);
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    clickButton(*dlg, "btnStandardVerkauf");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(m_state.iStandMwstKennzVerk, rowStored ? 1 : 0);
    // Compared as text so that "<no row>" differs from a stored 0: the refused insert must leave
    // no row behind.
    QCOMPARE(stored("PARAMINT1", "MWST", "STDVERK").toString(),
             rowStored ? QStringLiteral("1") : QStringLiteral("<no row>"));
    QVERIFY(dlg->panStandard->isVisible());
}

// A key stored as "07" or above 99 is shown; the save replaces it, so no second row
// of the same key stays behind.
void TestMwst::saveReplacesOtherSpellingsOfAKey()
{
    ScopedFakeUi ui;
    store(key(1, "Normal", 19, 3));
    exec({"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('Mwst','07','Alt')"});
    // 100 is above the limit for typed keys, yet a stored one must still be listed so that the
    // user can change it.
    exec({"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('Mwst','100','Hoch')"});
    exec(
        {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('Mwst','X1','kein Schlüssel')"});
    auto dlg = open();
    QTableWidget* grid = dlg->grdMwst;
    QVERIFY(rowOfKey(grid, "7") >= 0);
    const int high = rowOfKey(grid, "100");
    QVERIFY(high >= 0);
    // The key changes from 100 to 8, so the save has to remove the row under its old variant as
    // well as write the new one.
    grid->item(high, VatKeyColumn)->setText("8");
    clickButton(*dlg, "btnOK");
    QCOMPARE(dlg->result(), 1);
    // The key typed anew is stored under its number; "07", left as read, stays as stored.
    QCOMPARE(storedKeys(), (QStringList{"07=Alt", "1=Normal", "8=Hoch", "X1=kein Schlüssel"}));
}

void TestMwst::untouchedValuesStayExact_data()
{
    QTest::addColumn<QString>("key"); // the key typed in; empty: nothing typed
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field"); // the one stored value that changes
    QTest::newRow("OK only") << "" << 0 << ""
                             << "";
    QTest::newRow("another key's account") << "1" << int(VatAccountColumn) << "8400"
                                           << "PARAMTEXT2";
    QTest::newRow("the key's own account") << "2" << int(VatAccountColumn) << "8300"
                                           << "PARAMTEXT2";
}

// A stored key keeps what the user did not type exactly as stored: a description
// with apostrophes and blanks, a date with a time of day, a NULL, the columns the
// dialog does not show.
void TestMwst::untouchedValuesStayExact()
{
    // In this test key is the fetched text and hides the helper function of the same name, so the
    // rows are written out as SQL.
    QFETCH(QString, key);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    ScopedFakeUi ui;
    exec({"INSERT INTO ~JYVPARAM "
          "(PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMFLOAT1,PARAMINT1,PARAMINT2,"
          "PARAMFLOAT2,PARAMFLOAT3,PARAMINT3) VALUES ('Mwst','1','Normal','4400',19,3,1,0,0,0)"});
    // The doubled apostrophes stand for single ones in the stored text, which also ends in two
    // blanks. The half in 46100.5 is noon. PARAMTEXT4 and BESCHREIBUNG have no grid column, so a
    // save that rebuilt the row from the grid would lose them.
    exec({"INSERT INTO ~JYVPARAM "
          "(PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMFLOAT1,PARAMINT1,PARAMINT2,"
          "PARAMFLOAT2,PARAMFLOAT3,PARAMTEXT4,BESCHREIBUNG) VALUES ('Mwst','2','ermäßigt ''Lebensm.''  ',"
          "'4300',7,NULL,2,46100.5,46200.75,'frei','von Hand')"});
    // This query goes straight to the connection without the ~ prefix, so the table name must be
    // spelt as each backend has it; on MariaDB upper and lower case can matter.
    const QString table = db().driverName() == QLatin1String("QSQLITE") ? "JYVPARAM" : "jyvparam";
    const QString everything = "SELECT * FROM " + table + " WHERE PARAMNAME='Mwst' ORDER BY PARAMVARIANTE";
    QStringList expected = testsupport::queryRows(db(), everything);
    QCOMPARE(expected.size(), 2);
    auto dlg = open();
    if (!key.isEmpty()) {
        QVERIFY(typeIntoCell(dlg->grdMwst, rowOfKey(dlg->grdMwst, key), column, typed));
        // The rows are read in order of PARAMVARIANTE, so key 1 is expected[0] and key 2 is
        // expected[1]. One field is replaced there and the rest must match the rows read before
        // the dialog opened.
        const int row = key.toInt() - 1;
        expected[row] = testsupport::withValue(db(), "JYVPARAM", expected[row], field, typed);
    }
    clickButton(*dlg, "btnOK");
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(testsupport::queryRows(db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

// A standard can be set only from a selected row that has a key. Both ways of lacking one are
// tried: the current standard is not in the list, and the key of the selected row was cleared.
void TestMwst::standardNeedsKeyInGrid()
{
    ScopedFakeUi ui;
    storeThreeKeys();
    m_state.iStandMwstKennz = 5; // no row has it
    auto dlg = open();
    // The details still name 5 although no row has it, so the label alone does not show that a key
    // is selected.
    QCOMPARE(dlg->labAusgew->text(), QStringLiteral("5"));
    clickButton(*dlg, "btnStandard");
    const QString refusal =
        QStringLiteral("Bitte wählen Sie zuerst in der Liste einen Mwst.-Satz mit Schlüssel aus.");
    ui->expectMessage(mrOk, refusal, MsgDlgType::Error);
    clickButton(*dlg, "btnStandardVerkauf");
    // A row whose key was cleared offers no key either.
    dlg->grdMwst->item(0, VatKeyColumn)->setText(QString());
    clickCell(dlg->grdMwst, 0, VatDescriptionColumn);
    QCOMPARE(dlg->labAusgew->text(), QString());
    ui->expectMessage(mrOk, refusal, MsgDlgType::Error);
    // Reuses the panel opened above: a refusal must leave it open, or this button would not be
    // visible.
    clickButton(*dlg, "btnStandardMiete");
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(count("PARAMNAME='MWST' AND PARAMVARIANTE='STDVERK'"), 0);
    QCOMPARE(stored("PARAMINT1", "MWST", "STD").toInt(), 1);
    QCOMPARE(m_state.iStandMwstKennz, 5);
}

void TestMwst::purchaseConflictOnEveryClose_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result"); // when closed
    for (const char* way : {"OK", "Abbrechen", "Esc", "close box"}) {
        // OK closes with 1, the other three ways with 2. The value matters just for the No rows;
        // after Yes the dialog is still open and its result 0.
        const int result = QByteArray(way) == "OK" ? 1 : 2;
        QTest::addRow("%s, Yes: stays open", way) << way << int(mrYes) << result;
        QTest::addRow("%s, No: closes after the warning", way) << way << int(mrNo) << result;
    }
}

// Equal purchase standards raise the question on each way of closing. Yes goes back to the dialog;
// No closes it after a further warning.
void TestMwst::purchaseConflictOnEveryClose()
{
    QFETCH(QString, way);
    QFETCH(int, answer);
    QFETCH(int, result);
    ScopedFakeUi ui;
    storeThreeKeys();
    m_state.iStandMwstKennzBest1 = 3;
    m_state.iStandMwstKennzBest2 = 3;
    auto dlg = open();
    ui->expectMessage(
        answer,
        "Mwst.Satz für Bestellungen.\r\nDies führt zu schweren Fehlern beim Bestellungs-Fuß: "
        "Der Betrag wird doppelt berechnet\r\n(Aktuell ist der eingestellte Mwst.Satz für beide 3).",
        MsgDlgType::Confirmation);
    // The warning is expected only after No. After Yes a second message would be one that nobody
    // expected.
    if (answer == mrNo)
        ui->expectMessage(mrOk, "WARNUNG: Dieser Vorgang wurde protokolliert.\r\n", MsgDlgType::Warning);
    closeBy(*dlg, way);
    QVERIFY(ui->verifyAllConsumed());
    // The expected text above starts in mid-sentence, so the beginning is compared here with the
    // dialog's constant, for the first 60 characters.
    QCOMPARE(ui->messages().first().text.left(60), QString::fromUtf8(kPurchaseStandardQuestion).left(60));
    QCOMPARE(dlg->isVisible(), answer == mrYes);
    QCOMPARE(dlg->result(), answer == mrYes ? 0 : result);
}

void TestMwst::cancelClosesStandardPanelFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("panelFirst");
    QTest::newRow("Abbrechen") << "Abbrechen" << true;
    QTest::newRow("Esc") << "Esc" << true;
    // The close box leaves the dialog at once, while "Abbrechen" and Esc close an open panel first
    // and need a second press.
    QTest::newRow("close box") << "close box" << false;
}

void TestMwst::cancelClosesStandardPanelFirst()
{
    QFETCH(QString, way);
    QFETCH(bool, panelFirst);
    ScopedFakeUi ui;
    storeThreeKeys();
    auto dlg = open();
    clickButton(*dlg, "btnStandard");
    QVERIFY(dlg->panStandard->isVisible());
    closeBy(*dlg, way);
    if (panelFirst) {
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->panStandard->isVisible());
        // The first press must not set a result; 2 appears only once the second one really closes
        // the dialog.
        QCOMPARE(dlg->result(), 0);
        closeBy(*dlg, way);
    }
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), 2);
}

// The switch is stored as the mere presence of a row: checked if BESTFUCALCMWST/SATZ1UND2 exists,
// otherwise not. Both directions are saved and the keys must stay as they were.
void TestMwst::purchaseFooterSwitch()
{
    ScopedFakeUi ui;
    storeThreeKeys();
    exec({"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('BESTFUCALCMWST','SATZ1UND2')"});
    {
        auto dlg = open();
        QVERIFY(dlg->chkBestellFussDynamisch->isChecked());
        QCOMPARE(dlg->chkBestellFussDynamisch->text(),
                 QStringLiteral("Steuer im Bestell-Fuss dynamisch berechnen"));
        clickButton(*dlg, "btnStandard");
        dlg->chkBestellFussDynamisch->click();
        // OK is pressed with the panel still open and closes the dialog straight away, unlike
        // "Abbrechen", which would close just the panel.
        clickButton(*dlg, "btnOK");
        QCOMPARE(dlg->result(), 1);
    }
    QCOMPARE(count("PARAMNAME='BESTFUCALCMWST'"), 0);
    {
        // A new dialog, so the box shows what was stored and not what the first one remembered.
        auto dlg = open();
        QVERIFY(!dlg->chkBestellFussDynamisch->isChecked());
        dlg->chkBestellFussDynamisch->setChecked(true);
        clickButton(*dlg, "btnOK");
    }
    QCOMPARE(stored("BESCHREIBUNG", "BESTFUCALCMWST", "SATZ1UND2").toString(),
             QStringLiteral("Mwst-Berechnung in Bestellfuss dynamisch"));
    QCOMPARE(storedKeys(), (QStringList{"1=Normal", "2=Ermäßigt", "7=Alt"}));
}

// In select mode the dialog is there to pick a rate: the grid takes no typing, the standards can't
// be reached, and a double click on a row acts like OK.
void TestMwst::selectMode()
{
    ScopedFakeUi ui;
    storeThreeKeys();
    auto dlg = open(false);
    QVERIFY(!dlg->findChild<QPushButton*>("btnStandard")->isVisible());
    QTableWidget* grid = dlg->grdMwst;
    const int row = rowOfKey(grid, "7");
    clickCell(grid, row, VatDescriptionColumn);
    // A typed character would open a cell editor in edit mode; here the text must stay "Alt".
    QTest::keyClicks(grid, "x");
    QCOMPARE(grid->item(row, VatDescriptionColumn)->text(), QStringLiteral("Alt"));
    QVERIFY(grid->selectionModel()->isRowSelected(row, {}));
    // Added behind the dialog's back: OK in select mode rewrites no key.
    store(key(9, "Neu", 9, 9));
    // Unlike the keys, this switch is stored by OK in select mode too: no such row exists
    // beforehand, and the count at the end is 1.
    dlg->chkBestellFussDynamisch->setChecked(true);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualItemRect(grid->item(row, VatDescriptionColumn)).center());
    QCOMPARE(dlg->result(), 1);
    // The caller gets the rate of the chosen row from fMwst: key 7 has 16.
    QCOMPARE(dlg->fMwst, 16.0);
    QCOMPARE(dlg->labAusgew->text(), QStringLiteral("7"));
    QCOMPARE(storedKeys(), (QStringList{"1=Normal", "2=Ermäßigt", "7=Alt", "9=Neu"}));
    QCOMPARE(count("PARAMNAME='BESTFUCALCMWST' AND PARAMVARIANTE='SATZ1UND2'"), 1);
}

void TestMwst::helpAndWindow()
{
    ScopedFakeUi ui;
    auto dlg = open();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Mehrwertsteuersätze"));
    QVERIFY(dlg->windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(dlg->windowFlags() & Qt::WindowCloseButtonHint);
    ui->expectOpenUrl(QStringLiteral("title=Ausnahme-Mehrwertsteuer"));
    clickButton(*dlg, "btnHelpAusnMwst");
    QCOMPARE(ui->openedUrls().size(), 1);
    // The expectation above matches a part of the address; here the title must also be its end, so
    // nothing may follow it.
    QVERIFY(ui->openedUrls().first().toString().endsWith("title=Ausnahme-Mehrwertsteuer"));
    QCOMPARE(dlg->findChild<QPushButton*>("btnHelpAusnMwst")->text(),
             QStringLiteral("Online-Hilfe zur Ausnahme-Mwst."));
}

void TestMwst::loadFailureDisablesOk()
{
    ScopedFakeUi ui;
    QSqlQuery drop(db());
    QVERIFY(drop.exec("DROP TABLE JYVPARAM"));
    // An empty expected text accepts whatever the database reports, so the check further down
    // makes sure that there is some text at all.
    ui->expectMessage(mrOk, {}, MsgDlgType::Warning);
    // The dialog is built directly instead of through open(), so that the warning, the beep and
    // the disabled OK can be checked before it is shown.
    TDlgMwst dlg(nullptr, q());
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->beepCount(), 1);
    QVERIFY(!ui->messages().first().text.isEmpty());
    QVERIFY(!dlg.btnOK()->isEnabled());
    dlg.labBearb()->setVisible(true);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // click() does nothing on a disabled button, so the dialog must still be open and the failed
    // load can't be saved over the stored keys.
    dlg.btnOK()->click();
    QVERIFY(dlg.isVisible());
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QNADMIN_TEST_MAIN(TestMwst)
#include "tst_mwst.moc"
