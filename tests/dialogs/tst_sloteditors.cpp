// The slot editors on SQLite and MariaDB: order, invoice and project number
// ranges, order flags and check-sheet questions; changed cells only, the moved
// counter, the switches, company preselection, select mode and refused saves.
#include "dialogs/DAuftrKennz.h"
#include "dialogs/DAuftrNrKreise.h"
#include "dialogs/DProjNrKreise.h"
#include "dialogs/DPruefzettelAbfragen.h"
#include "dialogs/DRechNrKreise.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Turns a missing row into a marker text, so that a comparison fails with a readable value instead
// of reading an empty optional. A row holding NULL stays distinguishable from no row.
QVariant value(const std::optional<QVariant>& stored)
{
    return stored ? *stored : QVariant(QStringLiteral("<keine Zeile>"));
}

// Goes through the button rather than accept(), so the dialog's own checks and save steps run. The
// button is found by its object name, which must stay "btnOK".
void clickOk(QDialog& dlg)
{
    QTest::mouseClick(dlg.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
}

// Row and column count from 0, and column 0 is the slot label. The point is in viewport
// coordinates, so clicks have to be sent to grid->viewport().
QPoint cellCentre(QTableWidget* grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Puts the dialog in edit mode as the tree's opener does, and shows it.
template <class Dialog> bool showDialog(Dialog& dlg, bool editMode)
{
    // The visibility of this label is what tells the dialog its mode, so it has to be set before
    // show().
    dlg.labBearb()->setVisible(editMode);
    dlg.show();
    return QTest::qWaitForWindowExposed(&dlg);
}

} // namespace

// Slots count from 1 and grid rows from 0. The column passed to cellText() and setCellText()
// leaves out the label column, so column 1 there is column 2 of the grid.
class TestSlotEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void orderRangesLoadEveryColumn();
    void orderRangeColumnRules_data();
    void orderRangeColumnRules();
    void clickedRowIsKeptAsLast();
    void untouchedSlotsAreNotWritten();
    void movedCounterAsks();
    void switchRowsAndFlag_data();
    void switchRowsAndFlag();
    void companyPreselection();
    void selectModeRefusesRangeWithoutNumber();
    void invalidCellsRefusedBeforeWriting_data();
    void invalidCellsRefusedBeforeWriting();
    void refusedWriteKeepsEverySlot();
    void unreadableSlotDisablesSaving();
    void projectCostCentres();
    void orderFlagsChoicesChecked();
    void orderFlagsStored();
    void checkSheetLabelsAndEverySlot();
    void checkSheetRefusedWrite();
    void checkSheetUntouchedCellsStayExact_data();
    void checkSheetUntouchedCellsStayExact();
    void registeredInTheFactory();

private:
    QSqlDatabase db() const { return m_dm->ADOConnection1->database(); }
    // Empty when the slot has no row at all. The variant is the slot number as text, and the
    // default column holds the first text cell of a slot.
    std::optional<QVariant> stored(const QString& name, const QString& variant,
                                   const QString& column = QStringLiteral("PARAMTEXT1"))
    {
        return testsupport::storedParam(db(), name, variant, column);
    }
    // Adds a row and does not update one. The dialogs read their slots in the constructor, so this
    // has to be called before the dialog is built.
    void storeSlot(const QString& name, int slot, const QVariant& text1, const QVariant& int1,
                   const QVariant& text2 = {}, const QVariant& text3 = {});

    std::unique_ptr<TDM> m_dm;
    // EditorDialogBase holds a pointer to this object, so a test can change a field between two
    // dialogs and the next one sees it.
    ProgramState m_state;
    QTemporaryDir m_dir;
};

// Runs before each test and each data row, with a newly connected data module for the current
// backend.
void TestSlotEditors::init()
{
    QFETCH_GLOBAL(QString, backend);
    m_dm = testsupport::connectDataModule(backend).dm;
    QVERIFY(m_dm);
    m_state = ProgramState();
    // Together with the company block below this is the neutral start without a company;
    // companyPreselection() replaces both.
    m_state.iUserFirmenID = -1;
    m_state.strUserProfile = m_dir.filePath(QStringLiteral("ADMIN.JUP"));
    // The directory lasts as long as the test object, so a "Last" entry from an earlier test would
    // otherwise preselect a slot in this one.
    QFile::remove(m_state.strUserProfile);
    EditorDialogBase::setProgramState(&m_state);
    xSetFirmenBlock(kKeinFirmenBlock);
}

void TestSlotEditors::cleanup()
{
    // Program state and picker are static and outlive the test. The picker may be a lambda that
    // refers to a local variable of the finished test, so it must not stay set.
    EditorDialogBase::setProgramState(nullptr);
    TDlgProjNrKreise::setCostCentrePicker({});
    m_dm.reset();
}

void TestSlotEditors::storeSlot(const QString& name, int slot, const QVariant& text1, const QVariant& int1,
                                const QVariant& text2, const QVariant& text3)
{
    QVERIFY(testsupport::insertRows(
        db(), QStringLiteral("JYVPARAM"),
        {"PARAMNAME", "PARAMVARIANTE", "PARAMTEXT1", "PARAMINT1", "PARAMTEXT2", "PARAMTEXT3"},
        {{name, QString::number(slot), text1, int1, text2, text3}}));
}

void TestSlotEditors::orderRangesLoadEveryColumn()
{
    storeSlot("AuftrNr", 1, "Miete", 1000, "M", "KST1");
    // NULL and 0 both show as an empty number cell; the rest of the row is still loaded.
    storeSlot("AuftrNr", 2, "Ohne Nummer", QVariant(), "V", "KST2");
    storeSlot("AuftrNr", 3, "Null", 0, "M", "KST3");
    TDlgAuftrNrKreise dlg(nullptr, m_dm.get());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Nummernkreise für Aufträge"));
    // Order labels get two blanks in front whatever their length ("  1", "  32"), while the
    // invoice labels checked below are filled to three characters (" 10").
    QCOMPARE(dlg.grid()->item(0, 0)->text(), QStringLiteral("  1"));
    QCOMPARE(dlg.grid()->item(31, 0)->text(), QStringLiteral("  32"));
    QCOMPARE(dlg.grid()->horizontalHeaderItem(3)->text(), QStringLiteral("Bereich M/V"));
    const QStringList expected[] = {{"Miete", "1000", "M", "KST1"},
                                    {"Ohne Nummer", "", "V", "KST2"},
                                    {"Null", "", "M", "KST3"},
                                    {"", "", "", ""}};
    // Slot 4 has no row and must show four empty cells.
    for (int slot = 1; slot <= 4; ++slot)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(dlg.cellText(slot, c), expected[slot - 1].at(c));

    // The heading is decided while the dialog is built, so the state is changed first and a second
    // dialog opened.
    m_state.bMultiLager = true;
    TDlgAuftrNrKreise branches(nullptr, m_dm.get());
    QCOMPARE(branches.grid()->horizontalHeaderItem(3)->text(), QStringLiteral("Filiale"));

    TDlgRechNrKreise invoices(nullptr, m_dm.get());
    // Label, name and number: invoice ranges have neither area nor cost centre.
    QCOMPARE(invoices.grid()->columnCount(), 3);
    QCOMPARE(invoices.grid()->rowCount(), 30);
    QCOMPARE(invoices.grid()->item(9, 0)->text(), QStringLiteral(" 10"));
}

void TestSlotEditors::orderRangeColumnRules_data()
{
    QTest::addColumn<bool>("multiBranch");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("costCentre");
    QTest::addColumn<QVariant>("storedNumber");
    QTest::addColumn<QString>("storedArea");
    QTest::addColumn<QString>("storedCostCentre");
    // A typed NULL. The test compares isNull() first and looks at the number only when one is
    // expected.
    const QVariant null(QMetaType(QMetaType::Int));
    // Without branches the area shrinks to its first letter in capitals, and the cost centre is
    // put in capitals and cut to six characters: "kst12345" becomes "KST123".
    QTest::newRow("new, rental") << false << false << "500"
                                 << "miete"
                                 << "kst12345" << QVariant(500) << "M"
                                 << "KST123";
    // The leading blank is removed before the first letter is taken; otherwise the area would be a
    // blank instead of "V".
    QTest::newRow("new, empty number") << false << false << ""
                                       << " verkauf"
                                       << "k1" << null << "V"
                                       << "K1";
    // A new slot keeps a typed 0, whereas the next row shows that an existing slot stores NULL for
    // the same input.
    QTest::newRow("new, zero as typed") << false << false << "0"
                                        << ""
                                        << "" << QVariant(0) << ""
                                        << "";
    QTest::newRow("existing, zero") << false << true << "0"
                                    << "x"
                                    << "" << null << "X"
                                    << "";
    // Numbers below zero also end as NULL in an existing slot.
    QTest::newRow("existing, negative") << false << true << "-3"
                                        << "v"
                                        << "" << null << "V"
                                        << "";
    QTest::newRow("existing, positive") << false << true << "77"
                                        << "m"
                                        << "" << QVariant(77) << "M"
                                        << "";
    // With several branches the area is a branch name, so it is put in capitals but not cut to one
    // letter.
    QTest::newRow("branch") << true << false << "1"
                            << "hamburg"
                            << "" << QVariant(1) << "HAMBURG"
                            << "";
}

void TestSlotEditors::orderRangeColumnRules()
{
    QFETCH(bool, multiBranch);
    QFETCH(bool, existing);
    QFETCH(QString, number);
    QFETCH(QString, area);
    QFETCH(QString, costCentre);
    QFETCH(QVariant, storedNumber);
    QFETCH(QString, storedArea);
    QFETCH(QString, storedCostCentre);
    m_state.bMultiLager = multiBranch;
    // A stored row 5 takes the save through changing a slot instead of adding one; the two treat 0
    // differently.
    if (existing)
        storeSlot("AuftrNr", 5, "Alt", 10, "A", "KST");
    TDlgAuftrNrKreise dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    dlg.setCellText(5, 0, QStringLiteral("Kreis 5"));
    dlg.setCellText(5, 1, number);
    dlg.setCellText(5, 2, area);
    dlg.setCellText(5, 3, costCentre);
    clickOk(dlg);
    // 1 is the result of a dialog that saved and closed; a refused save leaves it open.
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(value(stored("AuftrNr", "5")), QVariant("Kreis 5"));
    // The row must exist before its NULL state means anything, because a missing row also has no
    // number.
    const std::optional<QVariant> numberStored = stored("AuftrNr", "5", "PARAMINT1");
    QVERIFY(numberStored);
    QCOMPARE(numberStored->isNull(), storedNumber.isNull());
    if (!storedNumber.isNull())
        QCOMPARE(numberStored->toInt(), storedNumber.toInt());
    QCOMPARE(value(stored("AuftrNr", "5", "PARAMTEXT2")).toString(), storedArea);
    QCOMPARE(value(stored("AuftrNr", "5", "PARAMTEXT3")).toString(), storedCostCentre);
}

void TestSlotEditors::clickedRowIsKeptAsLast()
{
    TDlgAuftrNrKreise dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTableWidget* grid = dlg.grid();
    // Grid row 1 is slot 2, and the label shows the slot number.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
    QCOMPARE(dlg.labAusgew->text(), QStringLiteral("2"));
    dlg.setCellText(2, 0, QStringLiteral("Getippt"));
    clickOk(dlg);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(value(stored("AuftrNr", "2")), QVariant("Getippt"));
    // OK writes the slot number, not the grid row, into the user profile, from where the next
    // dialog can preselect it.
    QCOMPARE(IniFile(m_state.strUserProfile).ReadInteger("DlgAuftrNrKreise", "Last", 0), 2);
}

// Guards the counters: writing back the numbers read at opening would set them back and hand out
// numbers twice.
void TestSlotEditors::untouchedSlotsAreNotWritten()
{
    storeSlot("AuftrNr", 1, "Miete", 1000, "M", "KST1");
    storeSlot("AuftrNr", 2, "Verkauf", 2000, "V", "KST2");
    TDlgAuftrNrKreise dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    // The suite hands out numbers while the dialog is open.
    QVERIFY(testsupport::execSql(db(), "UPDATE JYVPARAM SET PARAMINT1=1017 WHERE PARAMVARIANTE='1'"));
    // The dialog still shows 1000 and 2000 at this point, so any number it wrote without need
    // would be visible below.
    QVERIFY(testsupport::execSql(db(), "UPDATE JYVPARAM SET PARAMINT1=2003 WHERE PARAMVARIANTE='2'"));
    dlg.setCellText(2, 0, QStringLiteral("Verkauf neu"));
    clickOk(dlg);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(value(stored("AuftrNr", "1", "PARAMINT1")), QVariant(1017));
    // Slot 2 is saved for its new name, yet its number cell was not touched and so must not
    // replace 2003 with 2000.
    QCOMPARE(value(stored("AuftrNr", "2", "PARAMINT1")), QVariant(2003));
    QCOMPARE(value(stored("AuftrNr", "2")), QVariant("Verkauf neu"));
    // Slots that were empty and stayed empty get no row.
    QCOMPARE(testsupport::paramRowCount(db(), "AuftrNr"), 2);
}

// Covers the case in which the user did change the number while the suite moved it as well, so
// neither value can win silently.
void TestSlotEditors::movedCounterAsks()
{
    ScopedFakeUi ui;
    storeSlot("RechNr", 1, "Rechnungen", 5000, {}, {});
    TDlgRechNrKreise dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    QVERIFY(testsupport::execSql(db(), "UPDATE JYVPARAM SET PARAMINT1=5042 WHERE PARAMNAME='RechNr'"));
    dlg.setCellText(1, 0, QStringLiteral("Umbenannt"));
    dlg.setCellText(1, 1, QStringLiteral("6000"));

    // The answer is queued before the click, because the message appears and is answered while
    // clickOk() is still running. The text names both the number seen at opening and the current
    // one.
    ui->expectMessage(mrNo, "beim Öffnen 5000, jetzt 5042", MsgDlgType::Confirmation);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    QCOMPARE(value(stored("RechNr", "1", "PARAMINT1")), QVariant(5042));
    // Answering No stops the whole save: the new name, which was not in dispute, is not written
    // either.
    QCOMPARE(value(stored("RechNr", "1")), QVariant("Rechnungen"));
    QVERIFY(!stored("RechNrMehr", "1"));

    // The question returns on the second click, as the stored 5042 still differs from the 5000
    // read at opening.
    ui->expectMessage(mrYes, "Wollen Sie trotzdem \"6000\" speichern?", MsgDlgType::Confirmation);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(value(stored("RechNr", "1", "PARAMINT1")), QVariant(6000));
    QCOMPARE(value(stored("RechNr", "1")), QVariant("Umbenannt"));
}

void TestSlotEditors::switchRowsAndFlag_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("switchName");
    QTest::newRow("orders") << "TDlgAuftrNrKreise"
                            << "AuftrNrMehr";
    QTest::newRow("invoices") << "TDlgRechNrKreise"
                              << "RechNrMehr";
}

void TestSlotEditors::switchRowsAndFlag()
{
    QFETCH(QString, dialog);
    QFETCH(QString, switchName);
    // A pointer to member picks the state flag that belongs to the dialog under test, so the same
    // checks serve both dialogs.
    bool ProgramState::*flag =
        dialog == "TDlgAuftrNrKreise" ? &ProgramState::bAuftrNrMehr : &ProgramState::bRechNrMehr;
    // Returns the common base class, which holds the check box used below.
    auto open = [&]() -> std::unique_ptr<NumberRangeDialog> {
        if (dialog == "TDlgAuftrNrKreise")
            return std::make_unique<TDlgAuftrNrKreise>(nullptr, m_dm.get());
        return std::make_unique<TDlgRechNrKreise>(nullptr, m_dm.get());
    };

    auto on = open();
    QVERIFY(showDialog(*on, true));
    QVERIFY(on->chkNrKreiseMehr->isVisible());
    QVERIFY(!on->chkNrKreiseMehr->isChecked());
    QTest::mouseClick(on->chkNrKreiseMehr, Qt::LeftButton);
    clickOk(*on);
    QCOMPARE(on->result(), 1);
    // On is a row with variant 1 and number 1; off is no row at all, as the second half shows.
    QCOMPARE(value(stored(switchName, "1", "PARAMINT1")), QVariant(1));
    // The running program's state follows the save at once, without a restart or a reload.
    QVERIFY(m_state.*flag);

    // A new dialog, so that the tick is proved to come from what the first one saved.
    auto off = open();
    QVERIFY(showDialog(*off, true));
    QVERIFY(off->chkNrKreiseMehr->isChecked());
    off->chkNrKreiseMehr->setChecked(false);
    clickOk(*off);
    QVERIFY(!stored(switchName, "1"));
    QVERIFY(!(m_state.*flag));
}

void TestSlotEditors::companyPreselection()
{
    xSetFirmenBlock(0);
    xSetFirmenName(1, QStringLiteral("Company Alpha"));
    m_state.iUserFirmenID = 1;
    storeSlot("AuftrNr", 1, "Standard", 100, {}, {});
    storeSlot("AuftrNr", 2, "COMPANY BETA", 200, {}, {});
    storeSlot("AuftrNr", 3, "Anderes", 300, {}, {});
    // A remembered slot different from 2, so the two dialogs below can be told apart by the row
    // they select.
    IniFile(m_state.strUserProfile).WriteInteger("DlgAuftrNrKreise", "Last", 3);

    m_state.bAuftrNrMehr = true;
    TDlgAuftrNrKreise extended(nullptr, m_dm.get());
    // The mark is already set by the constructor, while the selected row is checked after the
    // dialog is shown.
    QCOMPARE(extended.iNrKreis_Markierung, 2);
    QVERIFY(showDialog(extended, true));
    QCOMPARE(extended.selectedSlot(), 2);
    QVERIFY(extended.chkNrKreiseMehr->isChecked());
    QCOMPARE(extended.labAusgew->text(), QString()); // order ranges: from the first click on

    // With the switch off the remembered slot counts, so Last = 3 selects slot 3.
    m_state.bAuftrNrMehr = false;
    TDlgAuftrNrKreise standard(nullptr, m_dm.get());
    QVERIFY(showDialog(standard, true));
    QCOMPARE(standard.selectedSlot(), 3);
    QVERIFY(!standard.chkNrKreiseMehr->isChecked());

    // The comparison ignores case and surrounding blanks, but needs the whole name: neither a
    // beginning such as "Comp" nor an empty range name counts as a match.
    QVERIFY(NumberRangeDialog::rangeOfCompany(" company alpha ", "COMPANY ALPHA"));
    QVERIFY(!NumberRangeDialog::rangeOfCompany("Comp", "COMPANY BETA"));
    QVERIFY(!NumberRangeDialog::rangeOfCompany("", "COMPANY BETA"));
}

// Select mode serves to pick a range to draw numbers from, so one without a number cannot be
// accepted; in edit mode the same row would be fine.
void TestSlotEditors::selectModeRefusesRangeWithoutNumber()
{
    ScopedFakeUi ui;
    storeSlot("RechNr", 1, "Mit Nummer", 700, {}, {});
    storeSlot("RechNr", 2, "Ohne Nummer", QVariant(), {}, {});
    TDlgRechNrKreise dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, false));
    QVERIFY(!dlg.chkNrKreiseMehr->isVisible());
    QCOMPARE(dlg.grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The invoice dialog names the selected slot without a click, whereas the order dialog leaves
    // the label empty until the first one.
    QCOMPARE(dlg.labAusgew->text(), QStringLiteral("1"));
    QTableWidget* grid = dlg.grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 1, 1));
    QCOMPARE(dlg.labAusgew->text(), QStringLiteral("2"));
    ui->expectMessage(
        mrOk,
        "Der ausgewählte Nummernkreis enthält keine Nummer und kann deshalb\r\nNICHT ausgewählt "
        "werden! Bitte einen anderen Nummernkreis wählen.",
        MsgDlgType::Warning);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 1));
    // A double click accepts the row like OK does, and it also stores the slot as the last one.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 0, 1));
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(dlg.selectedSlot(), 1);
    QCOMPARE(IniFile(m_state.strUserProfile).ReadInteger("DlgRechNrKreise", "Last", 0), 1);
    // Picking a range must leave the table alone, including the row that was refused before.
    QCOMPARE(value(stored("RechNr", "2")), QVariant("Ohne Nummer")); // nothing written
    QVERIFY(!stored("RechNrMehr", "1"));
}

void TestSlotEditors::invalidCellsRefusedBeforeWriting_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The message counts rows from 1, so it names the slot number and not the grid row.
    QTest::newRow("number")
        << 7 << 1 << "12a"
        << "\"12a\" ist keine gültige Zahl für \"Nächste Nummer\": erwartet wird eine ganze Zahl (nur "
           "Ziffern, ohne Punkt und Komma).\r\n(Zeile 7, Spalte \"Nächste Nummer\")";
    // One character more than the 100 allowed.
    QTest::newRow("name") << 9 << 0 << QString(101, 'n')
                          << "Die Eingabe \"Bezeichnung\" ist zu lang: höchstens 100 Zeichen.\r\n(Zeile 9, "
                             "Spalte \"Bezeichnung\")";
}

void TestSlotEditors::invalidCellsRefusedBeforeWriting()
{
    QFETCH(int, slot);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    storeSlot("AuftrNrMehr", 1, {}, 1, {}, {});
    m_state.bAuftrNrMehr = true;
    TDlgAuftrNrKreise dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    // Two valid changes, the switch and slot 1, are pending next to the bad cell. Both have to
    // wait, which shows that the cells are checked before the first write.
    dlg.chkNrKreiseMehr->setChecked(false);
    dlg.setCellText(1, 0, QStringLiteral("Gültig"));
    dlg.setCellText(slot, column, typed);
    ui->expectMessage(mrOk, message, MsgDlgType::Error);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    // The grid moves to the offending row, so the user lands on the cell to correct.
    QCOMPARE(dlg.grid()->currentRow(), slot - 1);
    QVERIFY(!stored("AuftrNr", "1"));
    QVERIFY(stored("AuftrNrMehr", "1"));
    // The state flag may change only after a successful save; otherwise program and table would
    // disagree.
    QVERIFY(m_state.bAuftrNrMehr);
}

// Here the cells are valid and the database itself refuses, so the save fails midway instead of
// before the first write.
void TestSlotEditors::refusedWriteKeepsEverySlot()
{
    ScopedFakeUi ui;
    storeSlot("AuftrNr", 1, "Eins", 100, "M", {});
    storeSlot("AuftrNr", 2, "Zwei", 200, "V", {});
    storeSlot("AuftrNrMehr", 1, {}, 1, {}, {});
    m_state.bAuftrNrMehr = true;
    // Makes the database reject a row whose name is "Abgelehnt", which affects slot 2 alone; slot
    // 1 could be saved by itself.
    QVERIFY(testsupport::refuseWrites(db(), "JYVPARAM", "NEW.PARAMTEXT1 = 'Abgelehnt'", "Kreis abgelehnt"));
    TDlgAuftrNrKreise dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    dlg.chkNrKreiseMehr->setChecked(false);
    dlg.setCellText(1, 0, QStringLiteral("Eins neu"));
    dlg.setCellText(1, 1, QStringLiteral("150"));
    dlg.setCellText(2, 0, QStringLiteral("Abgelehnt"));
    ui->expectMessage(mrOk, "Kreis abgelehnt", MsgDlgType::Error);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    // The typed text survives the failure, so the user can correct it without entering everything
    // again.
    QCOMPARE(dlg.cellText(2, 0), QStringLiteral("Abgelehnt"));
    QCOMPARE(value(stored("AuftrNr", "1")), QVariant("Eins"));
    // Slot 1 was acceptable and still has its old values, so the slots and the switch are saved
    // together or not at all.
    QCOMPARE(value(stored("AuftrNr", "1", "PARAMINT1")), QVariant(100));
    QCOMPARE(value(stored("AuftrNr", "2")), QVariant("Zwei"));
    QVERIFY(stored("AuftrNrMehr", "1"));
    QVERIFY(m_state.bAuftrNrMehr);

    // Mended, the same dialog saves everything.
    dlg.setCellText(2, 0, QStringLiteral("Zwei neu"));
    clickOk(dlg);
    QCOMPARE(dlg.result(), 1);
    // The number typed before the failed attempt is still counted as a change and now reaches the
    // table.
    QCOMPARE(value(stored("AuftrNr", "1", "PARAMINT1")), QVariant(150));
    QCOMPARE(value(stored("AuftrNr", "2")), QVariant("Zwei neu"));
    QVERIFY(!stored("AuftrNrMehr", "1"));
}

void TestSlotEditors::unreadableSlotDisablesSaving()
{
    ScopedFakeUi ui;
    // Without the table the read in the constructor fails, which loaded() reports.
    QVERIFY(testsupport::execSql(db(), "DROP TABLE JYVPARAM"));
    TDlgPruefzettelAbfragen dlg(nullptr, m_dm.get());
    QVERIFY(!dlg.loaded());
    // Queued after the constructor has run, since the warning appears when the dialog is shown and
    // not while it is being built.
    ui->expectMessage(mrOk, "Fehler bei einer Datenbank-Abfrage!", MsgDlgType::Warning);
    QVERIFY(showDialog(dlg, false));
    QVERIFY(ui->verifyAllConsumed());
    // Saving after a failed read would write empty cells over slots that were never seen, so OK
    // stays disabled.
    QVERIFY(!dlg.btnOK()->isEnabled());
    QCOMPARE(ui->beepCount(), 1);
}

void TestSlotEditors::projectCostCentres()
{
    // For projects the first text column holds a comma-separated list of cost centres instead of a
    // name.
    storeSlot("ProjNr", 1, "100", QVariant(), {}, {});
    storeSlot("ProjNr", 2, "200", 5, {}, {});
    int picks = 0;
    // Stands in for the cost-centre dialog: the first call picks 4711, the later ones cancel by
    // returning nothing.
    TDlgProjNrKreise::setCostCentrePicker([&picks](QWidget*) -> std::optional<int> {
        ++picks;
        return picks == 1 ? std::optional<int>(4711) : std::nullopt;
    });
    TDlgProjNrKreise dlg(nullptr, m_dm.get());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Nummernkreise für Projekte"));
    QCOMPARE(dlg.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Lfd.Nr"));
    QCOMPARE(dlg.cellText(1, 0), QStringLiteral("100")); // shown although the range has no number
    QCOMPARE(dlg.cellText(1, 1), QString());
    QVERIFY(showDialog(dlg, true));
    // The two entries for adding and removing cost centres are attached to the grid itself.
    QCOMPARE(dlg.grid()->actions().size(), 2);
    dlg.selectSlot(1);
    dlg.menKoStHinzufuegen->trigger();
    QCOMPARE(dlg.cellText(1, 0), QStringLiteral("100,4711"));
    dlg.menKoStHinzufuegen->trigger(); // cancelled: unchanged
    QCOMPARE(dlg.cellText(1, 0), QStringLiteral("100,4711"));
    dlg.selectSlot(3);
    dlg.setCellText(3, 0, QString());
    TDlgProjNrKreise::setCostCentrePicker([](QWidget*) -> std::optional<int> { return 12; });
    dlg.menKoStHinzufuegen->trigger();
    // An empty cell takes the number alone; the comma is added only behind an existing entry, as
    // in "100,4711".
    QCOMPARE(dlg.cellText(3, 0), QStringLiteral("12"));
    dlg.selectSlot(2);
    dlg.menKoStEntfernen->trigger();
    // Removing empties the whole cell, not just the last number of the list.
    QCOMPARE(dlg.cellText(2, 0), QString());
    clickOk(dlg);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(value(stored("ProjNr", "1")), QVariant("100,4711"));
    // A cleared list is stored as an empty text, not as NULL.
    QCOMPARE(value(stored("ProjNr", "2")), QVariant(""));
    // The range's number was not edited and stays 5 although its row is written.
    QCOMPARE(value(stored("ProjNr", "2", "PARAMINT1")), QVariant(5));
    QCOMPARE(value(stored("ProjNr", "3")), QVariant("12"));
    QCOMPARE(testsupport::paramRowCount(db(), "ProjNr"), 3);
}

void TestSlotEditors::orderFlagsChoicesChecked()
{
    ScopedFakeUi ui;
    TDlgAuftrKennz dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, false));
    // The dialog is opened without edit mode here and its cells can be edited all the same.
    QCOMPARE(dlg.grid()->editTriggers(), QAbstractItemView::AllEditTriggers); // always an editor
    dlg.setCellText(1, 0, QStringLiteral("Farbe"));
    // "Vielleicht!!" has 12 characters where each choice may have 10. Column index 2 appears as
    // "Spalte 3" in the message, which counts from 1.
    dlg.setCellText(4, 2, QStringLiteral("Ja;Nein;Vielleicht!!"));
    ui->expectMessage(
        mrOk,
        "ACHTUNG: Speichern nicht möglich!\r\n\r\nGrund:\r\n\r\nEin Auswahl-Kennzeichen ist auf 10 "
        "Zeichen beschränkt!\r\n\r\nKorrigieren Sie: \"Vielleicht!!\" (Zeile: 4, Spalte 3)",
        MsgDlgType::Error);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    // The valid flag in slot 1 is not saved either.
    QCOMPARE(testsupport::paramRowCount(db(), "AuftrKennz"), 0);
}

void TestSlotEditors::orderFlagsStored()
{
    // PARAMTEXT5 has no cell in this dialog, so its value can show whether saving touches a row
    // that the user left alone.
    QVERIFY(testsupport::insertRows(db(), "JYVPARAM",
                                    {"PARAMNAME", "PARAMVARIANTE", "PARAMTEXT1", "PARAMTEXT4", "PARAMTEXT5"},
                                    {{"AuftrKennz", "2", "Bleibt", "x", "fremd"}}));
    TDlgAuftrKennz dlg(nullptr, m_dm.get());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Auftragskennzeichen bearbeiten"));
    QCOMPARE(dlg.cellText(2, 0), QStringLiteral("Bleibt"));
    QVERIFY(showDialog(dlg, true));
    dlg.setCellText(1, 0, QStringLiteral(" Farbe "));
    // The blanks here are kept on saving, whereas those around name, choices and default are
    // removed.
    dlg.setCellText(1, 1, QStringLiteral(" >AA "));
    dlg.setCellText(1, 2, QStringLiteral(" rot ; grün "));
    dlg.setCellText(1, 3, QStringLiteral(" rot "));
    clickOk(dlg);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(value(stored("AuftrKennz", "1")), QVariant("Farbe"));
    QCOMPARE(value(stored("AuftrKennz", "1", "PARAMTEXT2")), QVariant(" >AA "));
    // Blanks are cut at the ends of the whole cell only; those around the semicolon stay.
    QCOMPARE(value(stored("AuftrKennz", "1", "PARAMTEXT3")), QVariant("rot ; grün"));
    QCOMPARE(value(stored("AuftrKennz", "1", "PARAMTEXT4")), QVariant("rot"));
    // A new flag also gets the columns that have no cell: an empty PARAMTEXT5, the slot number in
    // PARAMINT1 and 0 in PARAMINT2.
    QCOMPARE(value(stored("AuftrKennz", "1", "PARAMTEXT5")), QVariant(""));
    QCOMPARE(value(stored("AuftrKennz", "1", "PARAMINT1")), QVariant(1));
    QCOMPARE(value(stored("AuftrKennz", "1", "PARAMINT2")), QVariant(0));
    // The untouched flag keeps what another program stored.
    QCOMPARE(value(stored("AuftrKennz", "2", "PARAMTEXT5")), QVariant("fremd"));
    QCOMPARE(testsupport::paramRowCount(db(), "AuftrKennz"), 2);
}

void TestSlotEditors::checkSheetLabelsAndEverySlot()
{
    // The stored 99 does not match slot 3, which lets the check after saving show that the number
    // is renewed.
    storeSlot("Pruefzettel", 3, "Alt?", 99, "Ja", "Nein");
    TDlgPruefzettelAbfragen dlg(nullptr, m_dm.get());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Prüfzettel-Abfragen bearbeiten"));
    QCOMPARE(dlg.grid()->rowCount(), 15);
    for (int slot = 1; slot <= 15; ++slot)
        QCOMPARE(dlg.grid()->item(slot - 1, 0)->text(), QString::number(slot).rightJustified(3, ' '));
    const QStringList titles{"Nr.", "Abfrage", "Auswahl 1", "Auswahl 2"};
    for (int c = 0; c < titles.size(); ++c)
        QCOMPARE(dlg.grid()->horizontalHeaderItem(c)->text(), titles.at(c));
    QCOMPARE(dlg.cellText(3, 0), QStringLiteral("Alt?"));
    QVERIFY(showDialog(dlg, false));
    dlg.setCellText(5, 0, QStringLiteral("  Reifen geprüft?  "));
    dlg.setCellText(5, 1, QStringLiteral(" i.O. "));
    clickOk(dlg);
    QCOMPARE(dlg.result(), 1);
    // Unlike the number ranges, this dialog writes its 15 slots even when they are empty, though
    // just slot 5 was typed.
    QCOMPARE(testsupport::paramRowCount(db(), "Pruefzettel"), 15);
    // PARAMINT1 always ends up as the slot number, so the 99 of slot 3 has become 3.
    for (int slot = 1; slot <= 15; ++slot)
        QCOMPARE(value(stored("Pruefzettel", QString::number(slot), "PARAMINT1")), QVariant(slot));
    QCOMPARE(value(stored("Pruefzettel", "3")), QVariant("Alt?"));
    QCOMPARE(value(stored("Pruefzettel", "5")), QVariant("Reifen geprüft?"));
    QCOMPARE(value(stored("Pruefzettel", "5", "PARAMTEXT2")), QVariant("i.O."));
    // An empty cell in a new row is stored as empty text and not as NULL.
    QCOMPARE(value(stored("Pruefzettel", "5", "PARAMTEXT3")), QVariant(""));
    QCOMPARE(value(stored("Pruefzettel", "15")), QVariant(""));
}

void TestSlotEditors::checkSheetUntouchedCellsStayExact_data()
{
    QTest::addColumn<bool>("typed"); // the first choice of slot 4 typed
    QTest::newRow("OK only") << false;
    QTest::newRow("one cell typed") << true;
}

// Every slot is written, but a cell left as shown keeps its stored value exactly
// (apostrophes, blanks, NULL); only the typed cell changes.
void TestSlotEditors::checkSheetUntouchedCellsStayExact()
{
    QFETCH(bool, typed);
    ScopedFakeUi ui;
    // Slot 2 carries apostrophes and outer blanks that trimming or poor quoting would alter; the
    // choices of the others are NULL, which a careless write would turn into empty text.
    for (int slot = 1; slot <= 15; ++slot)
        storeSlot("Pruefzettel", slot,
                  slot == 2 ? QVariant("Öl 'ok'?  ") : QVariant(QString("Frage %1").arg(slot)), slot,
                  slot == 2 ? QVariant(" Ja ") : QVariant(), QVariant());
    // PARAMINT1 equals the slot here, so the row of slot n is found at index n - 1. Reading whole
    // rows also catches changes in columns the dialog does not show.
    const QString everything =
        QStringLiteral("SELECT * FROM JYVPARAM WHERE PARAMNAME = 'Pruefzettel' ORDER BY PARAMINT1");
    QStringList expected = testsupport::queryRows(db(), everything);
    QCOMPARE(expected.size(), 15);
    TDlgPruefzettelAbfragen dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    if (typed) {
        // typeIntoCell() gets plain grid positions: row 3 is slot 4, and column 2 is the first
        // choice, stored in PARAMTEXT2. It types like a user, where setCellText() sets the text
        // directly.
        QVERIFY(testsupport::typeIntoCell(dlg.grid(), 3, 2, QStringLiteral("Gut")));
        // The expected list is changed in just this one value, so any other difference after
        // saving fails the test.
        expected[3] = testsupport::withValue(db(), "JYVPARAM", expected[3], "PARAMTEXT2", "Gut");
    }
    clickOk(dlg);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(testsupport::queryRows(db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

void TestSlotEditors::checkSheetRefusedWrite()
{
    ScopedFakeUi ui;
    storeSlot("Pruefzettel", 1, "Erste?", 1, "Ja", "Nein");
    // Slot 10 is refused, so slots before it may already have been written when the error comes;
    // the count of 1 below proves they were undone.
    QVERIFY(testsupport::refuseWrites(db(), "JYVPARAM", "NEW.PARAMVARIANTE = '10'", "Slot abgelehnt"));
    TDlgPruefzettelAbfragen dlg(nullptr, m_dm.get());
    QVERIFY(showDialog(dlg, true));
    dlg.setCellText(1, 0, QStringLiteral("Geändert?"));
    ui->expectMessage(mrOk, "Slot abgelehnt", MsgDlgType::Error);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    QCOMPARE(testsupport::paramRowCount(db(), "Pruefzettel"), 1);
    QCOMPARE(value(stored("Pruefzettel", "1")), QVariant("Erste?"));

    // One character too many. The database would still refuse slot 10, so getting the message
    // about the cell instead shows that the check comes before writing.
    dlg.setCellText(2, 0, QString(101, 'q'));
    ui->expectMessage(mrOk, "(Zeile 2, Spalte \"Abfrage\")", MsgDlgType::Error);
    clickOk(dlg);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(testsupport::paramRowCount(db(), "Pruefzettel"), 1);
}

// The editors are looked up by class name as text, so renaming a class without its registration
// would go unnoticed by the compiler.
void TestSlotEditors::registeredInTheFactory()
{
    EditorFactory factory;
    registerDialogEditors(factory);
    for (const char* name : {"TDlgAuftrKennz", "TDlgAuftrNrKreise", "TDlgRechNrKreise", "TDlgProjNrKreise",
                             "TDlgPruefzettelAbfragen"})
        QVERIFY2(factory.contains(QString::fromLatin1(name)), name);
}

QNADMIN_TEST_MAIN(TestSlotEditors)
#include "tst_sloteditors.moc"
