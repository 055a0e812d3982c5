// The digital-archiving settings on SQLite and MariaDB: switches, archive
// printers per branch, the ELO connection and the refused save.
#include "dialogs/DDigiDokArchParam.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Shared by the tests that clear the main switch, so the expected wording stands in one place.
const QString kSwitchOffQuestion =
    QStringLiteral("Sie haben die Digitale Archivierung wieder ausgeschaltet!\r\nSind Sie sicher?");

// Turns a missing row into a text of its own, so that a comparison fails with readable output
// instead of reading an empty optional. If the row is gone, a check for "Aktiviert" reports
// "<keine Zeile>" as the actual value.
QVariant value(const std::optional<QVariant>& stored)
{
    return stored ? *stored : QVariant(QStringLiteral("<keine Zeile>"));
}

} // namespace

// Each test gets its own data module from init. It puts rows in with store, drives the real dialog
// with mouse and keys, and then reads the table directly with stored, so a fault in the dialog's
// own reading cannot hide one in its writing.
class TestDigiDokArch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void switchesStoredAndShown_data();
    void switchesStoredAndShown();
    void singleBranchStandardPrinter();
    void switchingOffAsks();
    void printerPerBranch();
    void eloConnectionByteExact();
    void refusedWriteKeepsEverything();

private:
    QSqlDatabase db() const { return m_dm->ADOConnection1->database(); }
    std::unique_ptr<TDlgDigiDokArchParam> shown();
    // An empty optional means there is no such row, which the tests keep apart from a row whose
    // text is empty. The default column holds the switch texts and the printer names.
    std::optional<QVariant> stored(const QString& name, const QString& variant,
                                   const QString& column = QStringLiteral("PARAMTEXT1"))
    {
        return testsupport::storedParam(db(), name, variant, column);
    }
    void store(const QString& name, const QString& variant, const QString& text1 = {});
    // Goes through the button itself, so the dialog's own checks, questions and saving run as they
    // do for a user.
    static void clickOk(QDialog& dlg)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    }
    // The viewport receives the mouse events of an item view, and visualRect gives its
    // coordinates. The single click before the double-click makes the cell the current one, as
    // with a real mouse. The cell has to be on a visible page.
    static void doubleClickCell(QTableWidget* grid, int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    std::unique_ptr<TDM> m_dm;
    // Given to the dialogs by address, so a test can still change it after init, provided it does
    // so before opening the dialog.
    ProgramState m_state;
};

void TestDigiDokArch::init()
{
    QFETCH_GLOBAL(QString, backend);
    m_dm = testsupport::connectDataModule(backend).dm;
    QVERIFY(m_dm);
    // Resets the multi-branch switch that printerPerBranch turns on, so that it does not reach the
    // next test.
    m_state = ProgramState();
    EditorDialogBase::setProgramState(&m_state);
}

void TestDigiDokArch::cleanup()
{
    // The pointer is cleared first, so no dialog base keeps an address from a finished test.
    EditorDialogBase::setProgramState(nullptr);
    m_dm.reset();
}

std::unique_ptr<TDlgDigiDokArchParam> TestDigiDokArch::shown()
{
    // The dialog works with a query of the data module, so it must be destroyed before cleanup
    // resets m_dm. As a local of each test, it is.
    auto dlg = std::make_unique<TDlgDigiDokArchParam>(nullptr, m_dm->qry1);
    dlg->show();
    // Null if the window never appears, which callers catch with QVERIFY before using it.
    if (!QTest::qWaitForWindowExposed(dlg.get()))
        return nullptr;
    return dlg;
}

// Fills only PARAMTEXT1. A failed insert is recorded as a test failure, but the calling test goes
// on.
void TestDigiDokArch::store(const QString& name, const QString& variant, const QString& text1)
{
    QVERIFY(testsupport::execSql(
        db(),
        QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('%1','%2','%3')")
            .arg(name, variant, text1)));
}

void TestDigiDokArch::switchesStoredAndShown_data()
{
    // control is the object name of the check box; name and variant are the key of the row it is
    // stored under.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::newRow("archive") << "chkDigiDokArch"
                             << "DIGIDOKARCH"
                             << "1";
    QTest::newRow("print") << "chkDigiDokArchDruck"
                           << "DRUCK"
                           << "1";
    QTest::newRow("preview") << "chkDigiDokArchVorschau"
                             << "VORSCHAU"
                             << "1";
    QTest::newRow("e-mail") << "chkDigiDokArchEMail"
                            << "EMAIL"
                            << "1";
    QTest::newRow("fax") << "chkDigiDokArchFax"
                         << "FAX"
                         << "1";
    QTest::newRow("ask in preview") << "chkDigiDokVorschauFragen"
                                    << "DIGIDOKARCH_VOR"
                                    << "1";
    QTest::newRow("no standard reports") << "chkDigiDokReportsNicht"
                                         << "DIGIDOKARCH_RPT"
                                         << "1";
    // The one switch whose variant is a word and not "1".
    QTest::newRow("ELO user") << "chkEloUseUser"
                              << "ELO2QUORAN"
                              << "USESQLUSER";
}

// Ticked: the switch row is written with "Aktiviert" and shown again; cleared: deleted.
void TestDigiDokArch::switchesStoredAndShown()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    ScopedFakeUi ui;
    {
        auto dlg = shown();
        QVERIFY(dlg);
        // On a database without switch rows all boxes must start cleared, otherwise the single
        // click below would clear one instead of ticking it.
        for (QCheckBox* box : dlg->findChildren<QCheckBox*>())
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        auto* box = dlg->findChild<QCheckBox*>(control);
        // The box may lie on a page that is not in front, where a mouse click would not reach it.
        // The page containing it is therefore made current first.
        for (int i = 0; i < dlg->pcDigiDokArch->count(); ++i)
            if (dlg->pcDigiDokArch->widget(i)->isAncestorOf(box))
                dlg->pcDigiDokArch->setCurrentIndex(i);
        // A check box reacts only on its indicator and text, so a click in the centre of a wide
        // box with a short text could miss. With a height of 20 this clicks at (6, 10).
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); // on the indicator
        clickOk(*dlg);
        QCOMPARE(dlg->result(), 1);
    }
    QCOMPARE(value(stored(name, variant)), QVariant("Aktiviert"));
    {
        // A second dialog, created after the first was destroyed, so its boxes can only come from
        // the database.
        auto dlg = shown();
        // Checks every box and not just the one clicked. A switch stored under another one's key
        // would tick the wrong box here.
        for (QCheckBox* box : dlg->findChildren<QCheckBox*>())
            QCOMPARE(box->isChecked(), box->objectName() == control);
        dlg->findChild<QCheckBox*>(control)->setChecked(false);
        // Only the main switch asks before it is turned off. For the other rows an unexpected
        // question would go against the script.
        if (name == "DIGIDOKARCH")
            ui->expectMessage(mrYes, kSwitchOffQuestion, MsgDlgType::Confirmation);
        clickOk(*dlg);
        QCOMPARE(dlg->result(), 1);
    }
    // Clearing a switch must remove the row, not leave it with another text.
    QVERIFY(!stored(name, variant));
    QVERIFY(ui->verifyAllConsumed());
}

// Without multi-branch mode the one printer row is "STANDARD"; a double-click
// picks the printer, a row without branch is refused.
void TestDigiDokArch::singleBranchStandardPrinter()
{
    ScopedFakeUi ui;
    auto dlg = shown();
    QVERIFY(dlg);
    QTableWidget* grid = dlg->sgrdDrucker;
    // The grid has a fixed number of rows, however few branches there are. The surplus rows stay
    // without a branch, which the refusal below makes use of.
    QCOMPARE(grid->rowCount(), TDlgDigiDokArchParam::kPrinterRows);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Filiale"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Archiv-Drucker"));
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("STANDARD"));
    QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsEditable));

    // With no current cell the menu action has no row to work on and must ask for one.
    grid->setCurrentIndex({});
    ui->expectMessage(mrOk, "Bitte zuerst in der Tabelle eine Zeile anklicken!", MsgDlgType::Information);
    dlg->popDruckerAuswaehlen->trigger();
    ui->expectMessage(mrOk, "In dieser Zeile gibt es keine Filiale!", MsgDlgType::Information);
    // Row 1 has no branch in single-branch mode, so the message comes and no printer choice is
    // scripted for it.
    doubleClickCell(grid, 1, 1);
    ui->expectPrinter(QStringLiteral("Archiv-PDF"));
    doubleClickCell(grid, 0, 1);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Archiv-PDF"));

    clickOk(*dlg);
    QCOMPARE(dlg->result(), 1);
    // The printer shares the parameter name with the main switch. Only the variant tells them
    // apart: the branch name here, "1" for the switch.
    QCOMPARE(value(stored("DIGIDOKARCH", "STANDARD")), QVariant("Archiv-PDF"));
}

// Switching archiving off asks once per OK; No saves nothing and keeps the dialog open.
void TestDigiDokArch::switchingOffAsks()
{
    ScopedFakeUi ui;
    store("DIGIDOKARCH", "1", "Aktiviert");
    store("DRUCK", "1", "Aktiviert");
    // Together with the two switches above this gives three stored values, each of which gets a
    // pending change in the dialog.
    store("DIGIDOKARCH", "STANDARD", "P1");
    auto dlg = shown();
    QVERIFY(dlg);
    QVERIFY(dlg->switchBox(0)->isChecked());
    QCOMPARE(dlg->sgrdDrucker->item(0, 1)->text(), QStringLiteral("P1"));
    dlg->switchBox(0)->setChecked(false);
    dlg->switchBox(1)->setChecked(false);
    dlg->sgrdDrucker->item(0, 1)->setText(QStringLiteral("P2"));

    // After No, none of the three pending changes may reach the table, not even the printer, which
    // has nothing to do with the question.
    ui->expectMessage(mrNo, kSwitchOffQuestion, MsgDlgType::Confirmation);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QVERIFY(stored("DIGIDOKARCH", "1"));
    QVERIFY(stored("DRUCK", "1"));
    QCOMPARE(value(stored("DIGIDOKARCH", "STANDARD")), QVariant("P1"));

    // The same dialog asks again on the next OK. Its pending changes have survived the No and are
    // now saved together.
    ui->expectMessage(mrYes, kSwitchOffQuestion, MsgDlgType::Confirmation);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(dlg->result(), 1);
    QVERIFY(!stored("DIGIDOKARCH", "1"));
    QVERIFY(!stored("DRUCK", "1"));
    QCOMPARE(value(stored("DIGIDOKARCH", "STANDARD")), QVariant("P2"));
}

// Multi-branch mode: one row per branch with its printer; every listed branch is
// rewritten (an empty printer as an empty text), a branch no longer listed stays.
void TestDigiDokArch::printerPerBranch()
{
    ScopedFakeUi ui;
    // Must be set before the dialog is opened, since the grid is already filled with the branches
    // when the test looks at it.
    m_state.bMultiLager = true;
    // Inserted out of order on purpose: HH, B, M must appear in the grid as B, HH, M.
    for (const char* branch : {"HH", "B", "M"})
        QVERIFY(testsupport::execSql(
            db(), QStringLiteral("INSERT INTO FILIALEN (FILIALE) VALUES ('%1')").arg(branch)));
    // HH has a printer from before and must show it. ALT has one too but is not among the
    // branches, so it must neither appear in the grid nor be lost on saving.
    store("DIGIDOKARCH", "HH", "Drucker HH");
    store("DIGIDOKARCH", "ALT", "Drucker alt");
    auto dlg = shown();
    QVERIFY(dlg);
    QTableWidget* grid = dlg->sgrdDrucker;
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("B"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("HH"));
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("M"));
    QCOMPARE(grid->item(3, 0)->text(), QString());
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("Drucker HH"));

    // Selects the row without the mouse, so here the choice comes from the menu action and not
    // from a double-click.
    grid->setCurrentCell(0, 1);
    ui->expectPrinter(QStringLiteral("Drucker B"));
    dlg->popDruckerAuswaehlen->trigger();
    QVERIFY(ui->verifyAllConsumed());
    clickOk(*dlg);
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(value(stored("DIGIDOKARCH", "B")), QVariant("Drucker B"));
    QCOMPARE(value(stored("DIGIDOKARCH", "HH")), QVariant("Drucker HH"));
    // Also proves that the row exists: without one, value would give "<keine Zeile>" and not an
    // empty text.
    QCOMPARE(value(stored("DIGIDOKARCH", "M")).toString(), QString());
    QCOMPARE(value(stored("DIGIDOKARCH", "ALT")), QVariant("Drucker alt"));
}

// The ELO fields; the password is stored and shown again byte for byte.
void TestDigiDokArch::eloConnectionByteExact()
{
    ScopedFakeUi ui;
    // Each odd character guards against one kind of change: the outer blanks against trimming, the
    // apostrophe against faulty SQL quoting, the accent against a wrong encoding. The doubled
    // backslash is one backslash in the text, followed by the letter r, and no carriage return.
    const QString password = QStringLiteral(" Pa'ss´w\\rt ");
    {
        auto dlg = shown();
        QVERIFY(dlg);
        dlg->editEloServer->setText(QStringLiteral("elo-sql\\ELO"));
        dlg->editEloDatabase->setText(QStringLiteral("ELO_TRANSFER"));
        dlg->editEloUser->setText(QStringLiteral("elo"));
        dlg->editEloPassword->setFocus();
        QTest::keyClicks(dlg->editEloPassword, password);
        // F3 pressed inside the field has to save and close just as the OK button does.
        QTest::keyClick(dlg->editEloPassword, Qt::Key_F3);
        QCOMPARE(dlg->result(), 1);
    }
    // Two rows hold the four fields: DB1 has the server and the database, DB2 the user and the
    // password, each pair in PARAMTEXT1 and PARAMTEXT2.
    QCOMPARE(value(stored("ELO2QUORAN", "DB2", "PARAMTEXT2")), QVariant(password));
    QCOMPARE(value(stored("ELO2QUORAN", "DB2")), QVariant("elo"));
    QCOMPARE(value(stored("ELO2QUORAN", "DB1")), QVariant("elo-sql\\ELO"));
    QCOMPARE(value(stored("ELO2QUORAN", "DB1", "PARAMTEXT2")), QVariant("ELO_TRANSFER"));
    auto again = shown();
    QCOMPARE(again->editEloPassword->text(), password);
    QCOMPARE(again->editEloServer->text(), QStringLiteral("elo-sql\\ELO"));
    QCOMPARE(again->editEloDatabase->text(), QStringLiteral("ELO_TRANSFER"));
    QCOMPARE(again->editEloUser->text(), QStringLiteral("elo"));
}

// A write refused late in the save: the error is shown, the dialog stays open and
// every row stored before is as it was.
void TestDigiDokArch::refusedWriteKeepsEverything()
{
    ScopedFakeUi ui;
    store("DRUCK", "1", "Aktiviert");
    store("DIGIDOKARCH", "STANDARD", "P1");
    // Written directly because store cannot fill PARAMTEXT2.
    QVERIFY(testsupport::execSql(db(), "INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2) "
                                       "VALUES ('ELO2QUORAN','DB2','alt','geheim')"));
    // The condition fits only the row that carries the new password. The writes for the switch and
    // the printer are let through, so the old values can only remain if the whole save is undone.
    QVERIFY(testsupport::refuseWrites(db(), "JYVPARAM", "NEW.PARAMTEXT2 = 'neu'", "Passwort abgelehnt"));
    auto dlg = shown();
    QVERIFY(dlg);
    // One change for each kind of row: a switch to delete, a printer to replace, and a user and
    // password to update.
    dlg->switchBox(1)->setChecked(false);
    dlg->sgrdDrucker->item(0, 1)->setText(QStringLiteral("P2"));
    dlg->editEloUser->setText(QStringLiteral("neuer"));
    dlg->editEloPassword->setText(QStringLiteral("neu"));
    ui->expectMessage(mrOk, "Passwort abgelehnt", MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    // The input stays in the dialog, so the user can correct it and need not type it again.
    QCOMPARE(dlg->editEloPassword->text(), QStringLiteral("neu"));
    QVERIFY(stored("DRUCK", "1"));
    QCOMPARE(value(stored("DIGIDOKARCH", "STANDARD")), QVariant("P1"));
    QCOMPARE(value(stored("ELO2QUORAN", "DB2")), QVariant("alt"));
    QCOMPARE(value(stored("ELO2QUORAN", "DB2", "PARAMTEXT2")), QVariant("geheim"));

    // An over-long input is refused before anything is written.
    dlg->editEloPassword->setText(QString(61, QLatin1Char('x')));
    // 61 characters are one more than the limit. The text does not match the refusing condition,
    // so this message comes from the dialog's own length check and not from the database.
    ui->expectMessage(mrOk, "Die Eingabe \"Passwort\" ist zu lang: höchstens 60 Zeichen.", MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    // The print switch is still cleared in the dialog, so a save that had begun would have deleted
    // this row.
    QVERIFY(stored("DRUCK", "1"));
}

QNADMIN_TEST_MAIN(TestDigiDokArch)
#include "tst_digidokarch.moc"
