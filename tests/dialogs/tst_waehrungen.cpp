// TDlgWaehrungen on SQLite and MariaDB: the ten currencies, their save in one
// transaction (a refused insert keeps every stored currency), Enter as OK with
// the typed cell, and the standard currency written at once.
#include "dialogs/Currencies.h"
#include "dialogs/DWaehrungen.h"
#include "dialogs/StringGrid.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::clickCell;
using testsupport::ScopedFakeUi;
using testsupport::typeIntoCell;

const QString kRefused = QStringLiteral("refused by the test trigger");

// A test first stores its currencies, then opens the dialog, which reads them. Expected messages
// have to be queued before the click that causes them, since they are answered from that queue
// while the click is still running. The dialog's result is 1 for OK, 2 for cancel and 0 while it
// is still open. The standard currency lives both in the STD row and in m_state, so the tests
// about it compare both.
class TestWaehrungen : public QObject
{
    Q_OBJECT

    EditorDbFixture m_fx;
    // Refers into m_fx, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    ProgramState& m_state = m_fx.state();

    AdoQuery* q() { return m_fx.q(); }
    QSqlDatabase db() const { return m_fx.db(); }
    void exec(const QStringList& lines) { m_fx.exec(lines); }
    QVariant stored(const QString& column, const QString& variant)
    {
        // "<no row>" keeps a missing row apart from a row whose column is NULL or empty. As a
        // number it reads as 0, so a comparison with a positive rate still fails when the row is
        // gone.
        return testsupport::storedParam(db(), "WAEHRUNG", variant, column)
            .value_or(QStringLiteral("<no row>"));
    }
    // "variant=short name/description/rate" of every WAEHRUNG row, by variant.
    QStringList storedRows()
    {
        // The variant is text, so '0' to '9' come first in numeric order and 'STD' comes last.
        OpenQryAdo(q(), {QStringLiteral(
                            "SELECT * FROM ~JYVPARAM WHERE PARAMNAME='WAEHRUNG' ORDER BY PARAMVARIANTE")});
        QStringList rows;
        for (; !q()->eof(); q()->next()) {
            // A NULL rate is written as "null" and not as 0. QString::number() gives six
            // significant digits, so 1.1734567 would appear as 1.17346; the tests about exact
            // digits use stored() or whole rows instead.
            const AdoField& rate = q()->fieldByName("PARAMFLOAT1");
            rows.append(xGetFieldAsString(q(), "PARAMVARIANTE") + QLatin1Char('=') +
                        xGetFieldAsString(q(), "PARAMTEXT1") + QLatin1Char('/') +
                        xGetFieldAsString(q(), "PARAMTEXT2") + QLatin1Char('/') +
                        (rate.isNull() ? QStringLiteral("null") : QString::number(rate.asFloat())));
        }
        q()->close();
        return rows;
    }

    // Leaves number 1 and the numbers from 4 up without a row and gives GBP no rate, so the loaded
    // grid has both kinds of gap. The program state is set to the same standard as the STD row,
    // because tests that expect an unchanged standard check both. Call it before open(), or the
    // dialog loads without these rows.
    void storeCurrencies()
    {
        exec(currencyInsert(0, {"EUR", "Euro", 1.0}));
        exec(currencyInsert(2, {"USD", "Dollar", 1.0835}));
        exec(currencyInsert(3, {"GBP", "Pfund", std::nullopt}));
        exec(standardCurrencyInsert("EUR", 1.0));
        m_state.sStandWaehrung = QStringLiteral("EUR");
        m_state.fStandKurs = 1.0;
    }

    std::unique_ptr<TDlgWaehrungen> open(bool editMode = true) { return m_fx.open<TDlgWaehrungen>(editMode); }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // The backend comes from the global data, so each test and each of its data rows runs on every
    // backend that addBackendColumn() adds. If start() fails, QVERIFY marks init() as failed and
    // Qt Test does not call the test.
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(m_fx.start(backend));
    }
    void cleanup() { m_fx.stop(); }

    void loadShowsTenRows();
    void saveWritesAllTen();
    void enterInCellStoresTypedRate();
    void refusedInsertKeepsEveryCurrency();
    void refusedRateChangesNothing();
    void untouchedValuesStayExact_data();
    void untouchedValuesStayExact();
    void standardCurrency_data();
    void standardCurrency();
    void standardWriteRefused_data();
    void standardWriteRefused();
    void standardNeedsPositiveRate_data();
    void standardNeedsPositiveRate();
    void shownRateKeepsStoredDigits();
    void selectMode();
    void windowAndEsc();
};

void TestWaehrungen::loadShowsTenRows()
{
    ScopedFakeUi ui;
    storeCurrencies();
    auto dlg = open();
    QTableWidget* grid = dlg->grdWaehrung;
    QCOMPARE(dlg->labStandard->text(), QStringLiteral("EUR"));
    QCOMPARE(grid->rowCount(), 10);
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Kurs 1:x"));
    QCOMPARE(rowTexts(grid, 0), (QStringList{"  0", "EUR", "Euro", "1,00000"}));
    // Number 1 has no stored row and number 3 has one without a rate; the grid keeps a row for
    // both and leaves the missing cells empty.
    QCOMPARE(rowTexts(grid, 1), (QStringList{"  1", "", "", ""}));
    QCOMPARE(rowTexts(grid, 2), (QStringList{"  2", "USD", "Dollar", "1,08350"}));
    QCOMPARE(rowTexts(grid, 3), (QStringList{"  3", "GBP", "Pfund", ""}));
    QCOMPARE(rowTexts(grid, 9), (QStringList{"  9", "", "", ""}));
    // The number is the variant under which the row is stored, so it must not be edited.
    QVERIFY(!(grid->item(4, CurrencyNumberColumn)->flags() & Qt::ItemIsEditable));
    QVERIFY(dlg->panNavBarBearb->isVisible());
    QCOMPARE(dlg->btnStandard->text(), QStringLiteral("&Standard!"));
    QCOMPARE(dlg->sbStandard->toolTip(), QStringLiteral("Ausgewählte Währung als Standard verwenden!"));

    clickCell(grid, 2, CurrencyDescriptionColumn);
    QCOMPARE(dlg->labAusgew->text(), QStringLiteral("USD"));
}

void TestWaehrungen::saveWritesAllTen()
{
    ScopedFakeUi ui;
    storeCurrencies();
    auto dlg = open();
    QTableWidget* grid = dlg->grdWaehrung;
    setRowTexts(grid, 1, {"  1", "CHF", "Franken", "0,95"});
    grid->item(2, CurrencyRateColumn)->setText("0"); // 0: stored without a rate
    grid->item(3, CurrencyRateColumn)->setText("1,17");
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), 1);
    // Ten rows are written, the empty ones included: 4 to 9 had no row before and now have one
    // with empty texts and no rate. The STD row has the same PARAMNAME but is not part of the
    // grid, so the save has to leave it alone.
    QCOMPARE(storedRows(), (QStringList{"0=EUR/Euro/1", "1=CHF/Franken/0.95", "2=USD/Dollar/null",
                                        "3=GBP/Pfund/1.17", "4=//null", "5=//null", "6=//null", "7=//null",
                                        "8=//null", "9=//null", "STD=EUR//1"}));
}

void TestWaehrungen::enterInCellStoresTypedRate()
{
    ScopedFakeUi ui;
    storeCurrencies();
    auto dlg = open();
    QLineEdit* editor = typeIntoCell(dlg->grdWaehrung, 2, CurrencyRateColumn, "1,1");
    QVERIFY(editor);
    // Return goes to the open cell editor, not to the grid. The dialog has to take over the
    // editor's text before it saves; otherwise the stored rate would still be 1.0835.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(stored("PARAMFLOAT1", "2").toDouble(), 1.1);
}

void TestWaehrungen::refusedInsertKeepsEveryCurrency()
{
    ScopedFakeUi ui;
    storeCurrencies();
    const QStringList before = storedRows();
    // Number 5 has no stored row, so the trigger strikes when the save adds the missing rows. The
    // edits of rows 0 and 2 belong to the same transaction and must be undone with it.
    QVERIFY(testsupport::refuseWrites(db(), "JYVPARAM", "NEW.PARAMVARIANTE = '5'", kRefused));
    auto dlg = open();
    dlg->grdWaehrung->item(0, CurrencyDescriptionColumn)->setText("Euro neu");
    dlg->grdWaehrung->item(2, CurrencyRateColumn)->setText("2");
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->result(), 0);
    QCOMPARE(storedRows(), before);
    QCOMPARE(dlg->grdWaehrung->item(0, CurrencyDescriptionColumn)->text(), QStringLiteral("Euro neu"));
}

void TestWaehrungen::refusedRateChangesNothing()
{
    ScopedFakeUi ui;
    storeCurrencies();
    const QStringList before = storedRows();
    auto dlg = open();
    dlg->grdWaehrung->item(4, CurrencyShortNameColumn)->setText("JPY");
    dlg->grdWaehrung->item(4, CurrencyRateColumn)->setText("1:160");
    // The dialog names the line in the grid, counted from 1: row 4 is "Zeile 5". parseCurrencies()
    // by default says "Währung" with the number counted from 0.
    ui->expectMessage(mrOk,
                      "Zeile 5: \"1:160\" ist keine gültige Zahl für \"Kurs 1:x\": erwartet wird eine Zahl; "
                      "das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.",
                      MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(storedRows(), before);
    QCOMPARE(dlg->grdWaehrung->currentRow(), 4);
    QCOMPARE(dlg->grdWaehrung->currentColumn(), int(CurrencyRateColumn));
}

void TestWaehrungen::untouchedValuesStayExact_data()
{
    QTest::addColumn<int>("row"); // -1: nothing typed
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field"); // the one stored value that changes
    QTest::newRow("OK only") << -1 << 0 << ""
                             << "";
    QTest::newRow("another row's description") << 0 << int(CurrencyDescriptionColumn) << "Euro neu"
                                               << "PARAMTEXT2";
    QTest::newRow("the row's own short name") << 1 << int(CurrencyShortNameColumn) << "CHF"
                                              << "PARAMTEXT1";
}

// A stored currency keeps what the user did not type exactly as stored (apostrophes,
// blanks, every digit of its rate, the columns the dialog does not show).
void TestWaehrungen::untouchedValuesStayExact()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    ScopedFakeUi ui;
    exec(currencyInsert(0, {"EUR", "Euro", 1.0}));
    // The doubled apostrophes are SQL escaping for one each, and the blanks at the ends are part
    // of the value. The rate has four decimals, which DECIMAL(19,4) on the server also holds
    // exactly.
    exec(
        {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMFLOAT1,PARAMTEXT4,"
         "BESCHREIBUNG) VALUES ('WAEHRUNG','1',' chf ','Schweizer ''Franken''  ',0.9512,'frei','von Hand')"});
    // The remaining numbers get rows as well, so the save has no missing row to add and the query
    // returns grid row n at index n. expected[row] below relies on that.
    for (int number = 2; number < kCurrencyRows; ++number)
        exec(currencyInsert(number, {}));
    // This query goes straight to the connection and so names the real table, in lower case on the
    // server, where table names can be case-sensitive.
    const QString everything =
        QStringLiteral("SELECT * FROM %1 WHERE PARAMNAME='WAEHRUNG' ORDER BY PARAMVARIANTE")
            .arg(db().driverName() == QLatin1String("QSQLITE") ? "JYVPARAM" : "jyvparam");
    QStringList expected = testsupport::queryRows(db(), everything);
    auto dlg = open();
    if (row >= 0) {
        QVERIFY(typeIntoCell(dlg->grdWaehrung, row, column, typed));
        expected[row] = testsupport::withValue(db(), "JYVPARAM", expected[row], field, typed);
    }
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(testsupport::queryRows(db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

void TestWaehrungen::standardCurrency_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("Standard!, Yes") << "btnStandard" << int(mrYes);
    QTest::newRow("second button, Yes") << "sbStandard" << int(mrYes);
    QTest::newRow("Standard!, No") << "btnStandard" << int(mrNo);
}

void TestWaehrungen::standardCurrency()
{
    QFETCH(QString, button);
    QFETCH(int, answer);
    ScopedFakeUi ui;
    storeCurrencies();
    auto dlg = open();
    // The typed, not yet saved rate of the chosen row counts.
    dlg->grdWaehrung->item(2, CurrencyRateColumn)->setText("1,09");
    clickCell(dlg->grdWaehrung, 2, CurrencyShortNameColumn);
    ui->expectMessage(answer,
                      "Wollen Sie diese Währung \"USD\" jetzt wirklich als Standard verwenden\r\nund die "
                      "bisherige \"EUR\" verwerfen?",
                      MsgDlgType::Confirmation);
    QTest::mouseClick(dlg->findChild<QAbstractButton*>(button), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    if (answer != mrYes) {
        QCOMPARE(stored("PARAMTEXT1", "STD").toString(), QStringLiteral("EUR"));
        QCOMPARE(m_state.sStandWaehrung, QStringLiteral("EUR"));
        return;
    }
    // The row, the program state and the label change at once, without OK. The standard gets the
    // typed 1.09, while the currency row itself keeps 1.0835 because it is written only by a save.
    QCOMPARE(stored("PARAMTEXT1", "STD").toString(), QStringLiteral("USD"));
    QCOMPARE(stored("BESCHREIBUNG", "STD").toString(), QStringLiteral("Standard-WÃ¤hrung"));
    QCOMPARE(stored("PARAMFLOAT1", "STD").toDouble(), 1.09);
    QCOMPARE(m_state.sStandWaehrung, QStringLiteral("USD"));
    QCOMPARE(m_state.fStandKurs, 1.09);
    QCOMPARE(dlg->labStandard->text(), QStringLiteral("USD"));

    // Cancelling afterwards keeps the new standard; the currency rows stay unsaved.
    QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
    QCOMPARE(dlg->result(), 2);
    QCOMPARE(stored("PARAMTEXT1", "STD").toString(), QStringLiteral("USD"));
    QCOMPARE(stored("PARAMFLOAT1", "2").toDouble(), 1.0835);
    QCOMPARE(m_state.sStandWaehrung, QStringLiteral("USD"));
}

void TestWaehrungen::standardWriteRefused_data()
{
    QTest::addColumn<int>("kind");
    // The standard is replaced by deleting the old row and inserting a new one. If the insert is
    // refused after the delete has run, the delete has to be rolled back, or no standard would be
    // left.
    QTest::newRow("delete of the old standard refused") << int(testsupport::WriteKind::Delete);
    QTest::newRow("insert of the new standard refused") << int(testsupport::WriteKind::Insert);
}

// A refused write of the standard keeps the old one stored and in the program.
void TestWaehrungen::standardWriteRefused()
{
    QFETCH(int, kind);
    ScopedFakeUi ui;
    storeCurrencies();
    // A delete trigger sees only the OLD row and an insert trigger only the NEW one, so the
    // condition depends on the kind.
    const QString row = kind == int(testsupport::WriteKind::Delete) ? "OLD.PARAMVARIANTE = 'STD'"
                                                                    : "NEW.PARAMVARIANTE = 'STD'";
    QVERIFY(testsupport::refuseStatement(db(), "JYVPARAM", testsupport::WriteKind(kind), row, kRefused));
    auto dlg = open();
    clickCell(dlg->grdWaehrung, 2, CurrencyShortNameColumn);
    ui->expectMessage(mrYes, "als Standard verwenden", MsgDlgType::Confirmation);
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnStandard, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(stored("PARAMTEXT1", "STD").toString(), QStringLiteral("EUR"));
    QCOMPARE(stored("PARAMFLOAT1", "STD").toDouble(), 1.0);
    QCOMPARE(m_state.sStandWaehrung, QStringLiteral("EUR"));
    QCOMPARE(m_state.fStandKurs, 1.0);
    QCOMPARE(dlg->labStandard->text(), QStringLiteral("EUR"));
    QVERIFY(dlg->isVisible());
}

// The grid shows rates with five decimals; "Standard!" and OK store the rate as the
// database holds it (seven decimals on SQLite), not the rounded text of the cell.
void TestWaehrungen::shownRateKeepsStoredDigits()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    storeCurrencies();
    exec(currencyInsert(4, {"CHF", "Franken", 1.1734567}));
    // SQLite keeps all seven decimals; the server's DECIMAL(19,4) keeps four.
    const bool sqlite = backend == QLatin1String("sqlite");
    // The rate is read back and later values are compared with it, because 1.1734567 is already
    // 1.1735 on the server.
    const double held = stored("PARAMFLOAT1", "4").toDouble();
    QCOMPARE(held, sqlite ? 1.1734567 : 1.1735);
    auto dlg = open();
    // On SQLite the cell shows 1,17346 for the stored 1.1734567, so a save that read the cell
    // would store a different rate. On the server 1,17350 equals the stored 1.1735, so only SQLite
    // reveals such a mistake.
    QCOMPARE(dlg->grdWaehrung->item(4, CurrencyRateColumn)->text(), sqlite ? "1,17346" : "1,17350");
    clickCell(dlg->grdWaehrung, 4, CurrencyShortNameColumn);
    ui->expectMessage(mrYes, "Wollen Sie diese Währung \"CHF\"", MsgDlgType::Confirmation);
    QTest::mouseClick(dlg->btnStandard, Qt::LeftButton);
    QCOMPARE(stored("PARAMFLOAT1", "STD").toDouble(), held);
    QCOMPARE(m_state.fStandKurs, held);

    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(stored("PARAMFLOAT1", "4").toDouble(), held);
    QVERIFY(ui->verifyAllConsumed());
}

void TestWaehrungen::standardNeedsPositiveRate_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("refusal");
    const QString noRate =
        QStringLiteral("Die Währung \"GBP\" hat keinen Kurs.\r\nEine Standard-Währung braucht einen "
                       "Kurs größer als 0.");
    // Row 3 is GBP, stored without a rate. An empty cell and 0 lead to the same refusal, while -2
    // is refused as input and names the cell in "Zeile 4".
    QTest::newRow("no rate") << 3 << "" << noRate;
    QTest::newRow("rate 0") << 3 << "0" << noRate;
    QTest::newRow("negative rate") << 3 << "-2"
                                   << "Zeile 4, Spalte \"Kurs 1:x\": Ein Kurs muss größer als 0 sein.";
    // Number 1 has neither a short name nor a rate; the message shows that the name is checked
    // first.
    QTest::newRow("no short name") << 1 << ""
                                   << "Bitte wählen Sie zuerst eine Währung mit Kurzname aus.";
}

void TestWaehrungen::standardNeedsPositiveRate()
{
    QFETCH(int, row);
    QFETCH(QString, rate);
    QFETCH(QString, refusal);
    ScopedFakeUi ui;
    storeCurrencies();
    auto dlg = open();
    dlg->grdWaehrung->item(row, CurrencyRateColumn)->setText(rate);
    clickCell(dlg->grdWaehrung, row, CurrencyDescriptionColumn);
    // Just the error is queued and no question, so the rate has to be checked before the user is
    // asked to confirm.
    ui->expectMessage(mrOk, refusal, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnStandard, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(stored("PARAMTEXT1", "STD").toString(), QStringLiteral("EUR"));
    QCOMPARE(stored("PARAMFLOAT1", "STD").toDouble(), 1.0);
    QCOMPARE(m_state.sStandWaehrung, QStringLiteral("EUR"));
    QCOMPARE(m_state.fStandKurs, 1.0);
}

void TestWaehrungen::selectMode()
{
    ScopedFakeUi ui;
    storeCurrencies();
    const QStringList before = storedRows();
    {
        // In this mode a currency is only chosen: the buttons are hidden, typing leaves the cell
        // as it is, and Return accepts the current row. The block ends the first dialog before the
        // second opens.
        auto dlg = open(false);
        QVERIFY(!dlg->panNavBarBearb->isVisible());
        QVERIFY(!dlg->sbStandard->isVisible());
        QTableWidget* grid = dlg->grdWaehrung;
        clickCell(grid, 2, CurrencyShortNameColumn);
        QTest::keyClicks(grid, "x");
        QCOMPARE(grid->item(2, CurrencyShortNameColumn)->text(), QStringLiteral("USD"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(dlg->result(), 1);
        QCOMPARE(dlg->labAusgew->text(), QStringLiteral("USD"));
    }
    {
        auto dlg = open(false);
        QTableWidget* grid = dlg->grdWaehrung;
        clickCell(grid, 0, CurrencyShortNameColumn);
        // The double click accepts as Return does. The position is relative to the viewport, which
        // is the widget that receives the mouse events of a table.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualItemRect(grid->item(0, CurrencyShortNameColumn)).center());
        QCOMPARE(dlg->result(), 1);
        QCOMPARE(dlg->labAusgew->text(), QStringLiteral("EUR"));
    }
    // Accepting with result 1 in this mode writes nothing, unlike OK in edit mode, which would
    // have added the missing rows.
    QCOMPARE(storedRows(), before);
}

void TestWaehrungen::windowAndEsc()
{
    ScopedFakeUi ui;
    storeCurrencies();
    auto dlg = open();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Währungen"));
    QVERIFY(dlg->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(dlg->findChild<QLabel*>("labHinweis")->text(),
             QStringLiteral("Die Währung 0 muss die Standard-Währung Ihres Landes sein!"));
    dlg->grdWaehrung->item(1, CurrencyShortNameColumn)->setText("CHF");
    dlg->grdWaehrung->setFocus();
    QTest::keyClick(dlg->grdWaehrung, Qt::Key_Escape);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), 2);
    // Escape cancels with result 2 and no message is queued, so the typed CHF is dropped without a
    // question and number 1 still has no row.
    QCOMPARE(stored("PARAMTEXT1", "1").toString(), QStringLiteral("<no row>"));
}

QNADMIN_TEST_MAIN(TestWaehrungen)
#include "tst_waehrungen.moc"
