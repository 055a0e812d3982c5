// Database errors in the editor dialogs: with the database locked by another
// connection, opening a dialog or pressing one of its buttons shows at most one message
// whose first line says in German what could not be done, followed by the database's
// text; nothing is stored, and the same button works once the lock is gone.
#include "dialogs/DAuftrBudgetVorl.h"
#include "dialogs/DProvisionen.h"
#include "dialogs/DSuchKoSt.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/ui/ProgramState.h"
#include "tests/dialogs/EveryDialog.h"
#include "tests/support/DatabaseRefusal.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using testsupport::DatabaseRefusal;
using testsupport::FakeUiServices;

namespace {

// Errors and warnings are collected; every other request follows the script.
class CollectingUi : public FakeUiServices
{
public:
    // The texts stay in the order they appeared. A test checks how many there are and clears the
    // list itself between two passes.
    QStringList shown;
    // Keeps errors and warnings out of the script, so a test can count them afterwards instead of
    // announcing each one. An unexpected second box then shows up as a wrong count.
    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   const QString& caption) override
    {
        // The answer has to be one the box offers: Yes where the box has such a button, otherwise
        // OK.
        if (type == MsgDlgType::Error || type == MsgDlgType::Warning) {
            shown << text;
            return buttons.testFlag(mbYes) ? mrYes : mrOk;
        }
        // Confirmations and information boxes end here, so an action that asks something must
        // announce the question with expectMessage first.
        return FakeUiServices::messageDlg(text, type, buttons, caption);
    }
};

// Tables the dialogs of the table write to.
const QStringList kWatchedTables{"JYVPARAM", "VDIV", "PROVISIONEN", "ProjektTimingArt", "KOSTENART"};

// The dialogs opened on a locked MariaDB: one of each base, and those that read more.
const QStringList kOnMariaDb{
    "TDlgBanken",          "TDlgAuftrKennz", "TDlgEingParamText",       "TDlgProjektTimingArten",
    "TDlgAuftrTermine",    "TDlgSuchKoSt",   "TDlgProvisionen",         "TDlgStandardFertKalkArtikel",
    "TDlgEMailSignaturFR", "TDlgMwst",       "TDlgKennzeichenOptionen", "TDlgAuftrBudgetVorl",
};

// The actions below rely on these rows: timing kind 1, appointment kind 05 and the one commission
// employee are each selected in a grid and, in the delete actions, counted afterwards. Changing a
// key here means changing the action that looks for it.
const QStringList kSeed{
    "INSERT INTO ~ProjektTimingArt (TimingArt, Bezeichnung) VALUES (1, 'Aufbau')",
    "INSERT INTO ~PROVISIONEN (KURZZEICHEN, WARENGRUPPE, BEZEICHNUNG, PROVPROZ) VALUES ('ANNA', 10, 'Bühne', "
    "3.5)",
    "INSERT INTO ~KOSTENART (KONTO, BEZEICHNUNG, KENNZ1) VALUES ('4200', 'Transport', '1')",
    "INSERT INTO ~JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('BUDGASSI2', '0', 'Bau')",
    "INSERT INTO ~JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('TERMINART', '05', 'Montage')",
    "INSERT INTO ~JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2) VALUES ('FormSprachen', '1', "
    "'D', "
    "'E')",
};

// QVERIFY2 leaves only this helper. With a missing control the failure is recorded and nothing is
// clicked, but the calling code goes on.
void click(QWidget* widget)
{
    QVERIFY2(widget, "control missing");
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Searches all descendants, not just direct children, and needs both the object name and the type
// to match. A control of another class under the same name therefore counts as missing.
template <class T> T* named(QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Makes the row of the grid that shows this text in its first column the current one, by a click.
bool clickRowShowing(QAbstractItemView* view, const QString& text)
{
    QAbstractItemModel* model = view->model();
    // The cell text is trimmed before comparing, so a key padded with blanks still matches. The
    // first matching row wins.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString().trimmed() == text)
            return testsupport::clickIndex(view, model->index(row, 0));
    // The prepare functions pass this false on, which ends the test at its QVERIFY before the
    // database is locked.
    return false;
}

} // namespace

// Both tests run on a fixture that init builds anew for each data row: a seeded database, a
// DatabaseRefusal that switches the lock on and off, and a fake user interface that collects the
// messages. Each test compares the stored rows from before the lock with those after it.
class TestDialogDbErrors : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;
    std::unique_ptr<DatabaseRefusal> m_refusal;
    std::unique_ptr<CollectingUi> m_ui;
    // Holds a reference to *m_ui, so it has to go before m_ui does, both in cleanup and in the
    // order of these members.
    std::unique_ptr<ScopedUiServices> m_install;
    // The dialogs get the address of this member, so it must stay alive until cleanup sets that
    // pointer back to null.
    ProgramState m_state;
    QTemporaryDir m_dir;

    // Every row of the watched tables, as text.
    QStringList storedRows() const
    {
        // Reads through the data module's own connection, the one that gets refused, so it is
        // called only while the database answers.
        return testsupport::tableRows(m_db.dm->ADOConnection1->database(), kWatchedTables);
    }
    int count(const QString& sql) const
    {
        QSqlQuery q(m_db.dm->ADOConnection1->database());
        // A query that fails gives -1 rather than 0. Otherwise an unreadable table would pass for
        // an emptied one in the delete checks, which expect 0.
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }

    // The message names what could not be done, then gives the database's text.
    void verifyExplained(const QString& message) const
    {
        // unexplained returns the complaint about the message, or an empty text if there is none.
        // The same text then serves as the failure output.
        QVERIFY2(m_refusal->unexplained(message).isEmpty(), qPrintable(m_refusal->unexplained(message)));
    }

    // One button of a dialog: the dialog, what is made ready while the database answers,
    // the click (run once refused, once answered) and what the answered click left.
    struct Action
    {
        QString dialog;
        // Returns false if the dialog lacks the row or cell the action needs.
        std::function<bool(EditorDialogBase&)> prepare;
        // Runs twice on the same open dialog, so it must not depend on anything the first run used
        // up. Expected questions are announced in here because each run needs its own.
        std::function<void(TestDialogDbErrors&, EditorDialogBase&, bool refused)> act;
        // May be left empty. The test then only asks that the second click shows no message.
        std::function<bool(TestDialogDbErrors&, EditorDialogBase&)> worked;
    };
    // For actions that can start from the freshly opened dialog.
    static bool nothing(EditorDialogBase&) { return true; }

    // The key doubles as the name of the data row. The test fetches only that name and looks the
    // functions up here again, so they need not pass through a test data column.
    QMap<QString, Action> actions() const
    {
        return {
            {"grid dialog: delete a row",
             {"TDlgProjektTimingArten",
              [](EditorDialogBase& dlg) {
                  return clickRowShowing(named<QTableView>(&dlg, "wwDBGrid1"), "1");
              },
              [](TestDialogDbErrors&, EditorDialogBase& dlg, bool) {
                  click(named<QWidget>(&dlg, "btnLoeschen"));
              },
              [](TestDialogDbErrors& t, EditorDialogBase&) {
                  // The seed puts a single row into this table, so a successful delete leaves 0.
                  return t.count("SELECT COUNT(*) FROM ProjektTimingArt") == 0;
              }}},
            {"appointment kinds: delete a row",
             {"TDlgTerminarten",
              [](EditorDialogBase& dlg) {
                  return clickRowShowing(named<QTableView>(&dlg, "grdTerminarten"), "05");
              },
              [](TestDialogDbErrors& t, EditorDialogBase& dlg, bool) {
                  // The question must come in the refused run too: the test checks that it was
                  // consumed after each of the two clicks.
                  t.m_ui->expectMessage(mrYes, "Eintrag 05 löschen?", MsgDlgType::Confirmation);
                  click(named<QWidget>(&dlg, "btnLoeschen"));
              },
              [](TestDialogDbErrors& t, EditorDialogBase&) {
                  return t.count("SELECT COUNT(*) FROM JYVPARAM WHERE PARAMNAME = 'TERMINART'") == 0;
              }}},
            {"list editor: OK",
             {"TDlgBanken",
              [](EditorDialogBase& dlg) {
                  auto* grid = named<QTableWidget>(&dlg, "sgrd");
                  if (!grid || !grid->item(0, 0))
                      return false;
                  // Only existing cells are filled. A grid without an item in the first row makes
                  // prepare return false.
                  grid->item(0, 0)->setText("SPK");
                  if (!grid->item(0, 1))
                      return false;
                  grid->item(0, 1)->setText("Sparkasse");
                  return true;
              },
              [](TestDialogDbErrors&, EditorDialogBase& dlg, bool) { click(dlg.btnOK()); },
              [](TestDialogDbErrors& t, EditorDialogBase& dlg) {
                  // A successful OK closes the dialog with the saved result. The count of exactly
                  // 1 also shows that the refused first attempt left no second copy of the row.
                  return !dlg.isVisible() && dlg.result() == kResultSaved &&
                         t.count("SELECT COUNT(*) FROM JYVPARAM WHERE PARAMTEXT1 = 'Sparkasse'") == 1;
              }}},
            {"commissions: delete an employee",
             {"TDlgProvisionen",
              [](EditorDialogBase& dlg) {
                  // The cast relies on the class name given for this action, from which open
                  // creates the dialog.
                  return clickRowShowing(static_cast<TDlgProvisionen&>(dlg).grdMitarbeiter, "ANNA");
              },
              [](TestDialogDbErrors& t, EditorDialogBase& dlg, bool) {
                  t.m_ui->expectMessage(mrYes, "Provisionen dieses Mitarbeiters löschen",
                                        MsgDlgType::Confirmation);
                  click(static_cast<TDlgProvisionen&>(dlg).btnLoeschen);
              },
              [](TestDialogDbErrors& t, EditorDialogBase&) {
                  return t.count("SELECT COUNT(*) FROM PROVISIONEN WHERE KURZZEICHEN = 'ANNA'") == 0;
              }}},
            {"commissions: edit an employee's rates",
             {"TDlgProvisionen",
              [](EditorDialogBase& dlg) {
                  return clickRowShowing(static_cast<TDlgProvisionen&>(dlg).grdMitarbeiter, "ANNA");
              },
              [](TestDialogDbErrors&, EditorDialogBase& dlg, bool) {
                  click(static_cast<TDlgProvisionen&>(dlg).btnBearbeiten);
              },
              [](TestDialogDbErrors&, EditorDialogBase& dlg) {
                  auto& commissions = static_cast<TDlgProvisionen&>(dlg);
                  // This button stores nothing, so its success is read from the page: the rates
                  // page must have come to the front.
                  return commissions.PageControl1->currentWidget() == commissions.tsProvisionen;
              }}},
            {"budget templates: next page",
             {"TDlgAuftrBudgetVorl", nothing,
              [](TestDialogDbErrors&, EditorDialogBase& dlg, bool) {
                  click(static_cast<TDlgAuftrBudgetVorl&>(dlg).btnWeiter);
              },
              [](TestDialogDbErrors&, EditorDialogBase& dlg) {
                  auto& budget = static_cast<TDlgAuftrBudgetVorl&>(dlg);
                  // Here too the sign of success is the page change, since going on to the
                  // contents writes no row that could be counted.
                  return budget.PageControl1->currentWidget() == budget.tsInhalt;
              }}},
            {"article units: units of the articles",
             {"TDlgArtEinheit",
              nothing,
              [](TestDialogDbErrors&, EditorDialogBase& dlg, bool) {
                  click(named<QWidget>(&dlg, "btnNeuAusArtikeln"));
              },
              {}}},
            {"flags: another flag",
             {"TDlgKennzeichenOptionen",
              nothing,
              [](TestDialogDbErrors&, EditorDialogBase& dlg, bool) {
                  click(named<QWidget>(&dlg, "btnKennzeichen2"));
              },
              {}}},
            {"cost centre search: a search term typed",
             {"TDlgSuchKoSt",
              nothing,
              [](TestDialogDbErrors&, EditorDialogBase& dlg, bool) {
                  // The search field is found by its focus and not by name, so the test also needs
                  // the dialog to put the focus there on opening.
                  QWidget* edit = QApplication::focusWidget();
                  QVERIFY2(edit && dlg.isAncestorOf(edit), "the search field has not the focus");
                  // One key is enough to start the search. The seeded cost centre account 4200
                  // begins with this digit.
                  QTest::keyClicks(edit, "4");
              },
              {}}},
        };
    }

    // Creates the dialog by class name and shows it without a modal loop, so the test keeps
    // control. The result is empty if the class is not derived from EditorDialogBase; the dialog
    // created for the check is then destroyed on return.
    std::unique_ptr<EditorDialogBase> open(const QString& className)
    {
        std::unique_ptr<QDialog> dialog = testsupport::everyDialog().create(className, nullptr);
        auto* dlg = qobject_cast<EditorDialogBase*>(dialog.get());
        if (!dlg)
            return {};
        // Ownership moves from the QDialog pointer to the typed one. Without the release both
        // would delete the same object.
        dialog.release();
        std::unique_ptr<EditorDialogBase> editor(dlg);
        editor->labBearb()->setVisible(true);
        editor->show();
        // Lets work queued by showing the dialog run now, while the lock the caller has set is
        // still in force.
        QApplication::processEvents();
        return editor;
    }

private Q_SLOTS:
    // A global data column: every test function runs once for each backend, multiplied by its own
    // data rows.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        // Seeding comes before the refusal object exists, so the rows are written while nothing
        // can block them.
        m_db = testsupport::connectAndSeed(backend, kSeed);
        QVERIFY(m_db.dm);
        // A fresh state for each data row, so nothing a dialog changed in it reaches the next one.
        // The profile path points into the temporary directory.
        m_state = ProgramState();
        m_state.strKurzname = QStringLiteral("MAX");
        m_state.strUserProfile = m_dir.filePath(QStringLiteral("MAX.JUP"));
        EditorDialogBase::setProgramState(&m_state);
        DM = m_db.dm.get();
        m_refusal = std::make_unique<DatabaseRefusal>(m_db.database);
        QVERIFY(m_refusal->ok());
        // Applied to the connection the dialogs use, because that is the one that has to wait when
        // the other connection holds the lock.
        QVERIFY(m_refusal->shortenWaits(m_db.dm->ADOConnection1->database()));
        m_ui = std::make_unique<CollectingUi>();
        m_install = std::make_unique<ScopedUiServices>(*m_ui);
    }
    // Also runs after an init that stopped at a failed QVERIFY, when the later members are still
    // null. That is why the first two steps test their pointers.
    void cleanup()
    {
        // A test that failed between refuse and answer leaves the lock in place, so it is lifted
        // before anything is taken down.
        if (m_refusal)
            m_refusal->answer();
        if (m_ui)
            m_ui->verifyAllConsumed();
        // The order matters: first the installed reference, then the fake it refers to, then the
        // global pointers, and the data module last, once nothing points to it any more.
        m_install.reset();
        m_ui.reset();
        DM = nullptr;
        EditorDialogBase::setProgramState(nullptr);
        m_refusal.reset();
        m_db.dm.reset();
    }

    void openedWhileLocked_data();
    void openedWhileLocked();
    void refusedActionIsShownAndWorksAgain_data();
    void refusedActionIsShownAndWorksAgain();
};

void TestDialogDbErrors::openedWhileLocked_data()
{
    QTest::addColumn<QString>("className");
    // The rows come from the registry of dialogs, so a dialog added there is tested without a
    // change here.
    for (const QString& name : testsupport::everyDialog().classNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Each dialog opened while the database is locked: what it could not read is said
// once, in German first; leaving it writes nothing.
void TestDialogDbErrors::openedWhileLocked()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QString, className);
    if (backend == QLatin1String("mariadb") && !kOnMariaDb.contains(className))
        QSKIP("on SQLite only: MariaDB opens one dialog of each base and those with reads of their own");
    // Read before the lock is set, because this query would be refused as well.
    const QStringList before = storedRows();
    QVERIFY(m_refusal->refuse());
    std::unique_ptr<EditorDialogBase> dlg = open(className);
    if (!dlg) {
        // The lock is lifted before the skip leaves the function.
        QVERIFY(m_refusal->answer());
        QSKIP("not an editor dialog");
    }
    if (className == QLatin1String("TDlgEingabeParamText1Universal")) {
        // Opened without the parameter its opener names, it reads nothing and says so.
        QVERIFY(m_refusal->answer());
        QSKIP("reads nothing without its opener");
    }
    // From here on the database answers again, so a write made while closing would succeed and be
    // noticed in the comparison below.
    QVERIFY(m_refusal->answer());
    // None is allowed as well, for dialogs that read nothing while opening. With two, the failure
    // output lists both texts.
    QVERIFY2(m_ui->shown.size() <= 1, qPrintable(m_ui->shown.join("\n----\n")));
    for (const QString& message : std::as_const(m_ui->shown))
        verifyExplained(message);
    // A dialog may have closed itself after the error. One still open is left by its cancel button
    // or, where that is hidden, by closing the window.
    if (dlg->isVisible()) {
        if (!dlg->btnCancel()->isHidden())
            click(dlg->btnCancel());
        else
            dlg->close();
    }
    QApplication::processEvents();
    QVERIFY(!dlg->isVisible());
    QCOMPARE(storedRows(), before);
    m_ui->takeFailures();
}

void TestDialogDbErrors::refusedActionIsShownAndWorksAgain_data()
{
    QTest::addColumn<QString>("action");
    for (const QString& name : actions().keys())
        QTest::newRow(qPrintable(name)) << name;
}

// A button pressed while the database is locked: one message, German first; nothing
// stored; the dialog stays open, and the same button works once the lock is gone.
void TestDialogDbErrors::refusedActionIsShownAndWorksAgain()
{
    QFETCH(QString, action);
    const Action run = actions().value(action);
    // Unlike in the other test, the dialog opens while the database answers, so only the click
    // meets the lock.
    std::unique_ptr<EditorDialogBase> dlg = open(run.dialog);
    QVERIFY(dlg);
    QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
    QVERIFY(run.prepare(*dlg));
    // A message left over from opening or preparing would spoil the count of exactly one below.
    QVERIFY2(m_ui->shown.isEmpty(), qPrintable(m_ui->shown.join('\n')));
    const QStringList before = storedRows();

    QVERIFY(m_refusal->refuse());
    run.act(*this, *dlg, true);
    // Work the click has queued must still run under the lock. If it ran after answer, it would
    // succeed and the refusal would go unseen.
    QApplication::processEvents();
    QVERIFY(m_refusal->answer());
    // Exactly one, where opening a dialog may also show none: a refused click without any message
    // would leave the user in the dark.
    QVERIFY2(m_ui->shown.size() == 1, qPrintable(m_ui->shown.join("\n----\n")));
    verifyExplained(m_ui->shown.first());
    QCOMPARE(storedRows(), before);
    QVERIFY(dlg->isVisible());
    QVERIFY(m_ui->verifyAllConsumed());

    // Emptied so that the check after the second click sees only messages of that click.
    m_ui->shown.clear();
    run.act(*this, *dlg, false);
    QApplication::processEvents();
    QVERIFY2(m_ui->shown.isEmpty(), qPrintable(m_ui->shown.join('\n')));
    QVERIFY(m_ui->verifyAllConsumed());
    // An empty std::function must not be called, so actions without a check of their own end here.
    if (run.worked)
        QVERIFY(run.worked(*this, *dlg));
}

QNADMIN_TEST_MAIN(TestDialogDbErrors)
#include "tst_dialogdberrors.moc"
