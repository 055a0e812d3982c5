// The started program while the database is locked by another connection (SQLite:
// BEGIN EXCLUSIVE; MariaDB: LOCK TABLES ... WRITE, the program's session waiting only
// briefly). For each action of the table, driven through the widgets: the program goes
// on, exactly one message is shown where it happened (not by the event loop's guard),
// its first line says in German what could not be done and the database's text follows,
// no stored row changes, and the same action works once the lock is released.
#include "admin/AccessCodesPage.h"
#include "admin/AccessPage.h"
#include "admin/AutoRefreshTimer.h"
#include "admin/CurrentUsersPage.h"
#include "admin/JournalPage.h"
#include "admin/ObjectListPage.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPages.h"
#include "app/PromoTipsPage.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/GuardedApplication.h"
#include "lib/ui/Pager.h"
#include "paramtree/ParamTablePage.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/DatabaseRefusal.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"
#include "tools/DFirmenArtikelUmzug.h"
#include "tools/ToolsPage.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using testsupport::DatabaseRefusal;
using testsupport::FakeUiServices;

namespace {

// The strict fake, except that errors and warnings are collected instead of scripted:
// how many a refused action shows depends on how many reads it makes.
class CollectingUi : public FakeUiServices
{
public:
    // Texts of errors and warnings in the order shown. Tests clear it before a step and then count
    // what that step added.
    QStringList shown;
    // Where either outcome of an action is right, its notes are collected too: every
    // message then goes to `told`, in order, errors and warnings marked.
    bool collectNotes = false;
    QStringList told;
    // Errors and warnings are answered with OK and need no script. Information is accepted the
    // same way while collectNotes is set. Whatever is left, such as a confirmation, goes to the
    // strict fake and must have been expected beforehand, even if its text was already added to
    // told.
    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   const QString& caption) override
    {
        const bool fault = type == MsgDlgType::Error || type == MsgDlgType::Warning;
        if (collectNotes)
            told << (fault ? QStringLiteral("FEHLER: ") : QString()) + text;
        if (fault) {
            shown << text;
            return mrOk;
        }
        if (collectNotes && type == MsgDlgType::Information)
            return mrOk;
        return FakeUiServices::messageDlg(text, type, buttons, caption);
    }
};

// Added to the user ADMIN that StartupFixture creates, which makes three users. The rights are
// uneven on purpose: Kalk belongs to ADMIN alone and menAuftrag to ADMIN and ANNA, so that
// distributing, copying and deleting each leave a count that can be told from the start.
const QStringList kSeed{
    "INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME) VALUES (8, 'ANNA', 'Anna', 'Berg')",
    "INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME) VALUES (9, 'BERND', 'Bernd', 'Kuhn')",
    "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('Kalk', 'Kalkulation')",
    "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('menAuftrag', 'Auftrag anlegen')",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'Kalk', 4)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'menAuftrag', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ANNA', 'menAuftrag', 2)",
    "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('Farbe', 'STANDARD', 'rot')",
    "INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1) VALUES ('Format', 'STANDARD', 'A4')",
};

// Tables whose rows must stay as they were while the database refused.
const QStringList kWatchedTables{"JYVUSER",  "JYVUSE2", "jyvuse2_a", "JYVUSE3",
                                 "JYVPARAM", "vdiv",    "Promotips"};

} // namespace

// Each test starts the real main window on a fresh database, locks that database through
// m_refusal, drives the widgets and reads the outcome from m_ui and from the fixture's own
// connection. The table in actions() describes the single steps, and
// refusedActionIsShownAndWorksAgain runs each of them once locked and once unlocked.
class TestDatabaseFaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> m_db;
    std::unique_ptr<DatabaseRefusal> m_refusal;
    std::unique_ptr<CollectingUi> m_ui;
    // Puts m_ui in place as the program's user interface services, so it has to be created after
    // m_ui and released before it.
    std::unique_ptr<ScopedUiServices> m_install;
    std::unique_ptr<TFrmMainQnAdmin> m_window;
    // Where an export is expected to write. init sets it for each test, and the export of a user's
    // rights points it to its own file.
    QString m_exportFile;

    const MainPages& pages() const { return m_window->pages(); }
    AccessPage* access() const { return pages().tsZugriff; }

    // Every row of the watched tables, as text.
    QStringList storedRows() const { return testsupport::tableRows(m_db->database(), kWatchedTables); }

    // Clicks the tab as a user would. A page whose tab is hidden or missing cannot be clicked, so
    // it is activated directly.
    void showMainPage(const QString& name) const
    {
        Pager* pager = pages().pagectrlMain;
        const int index = pager->indexOf(pages().page(name));
        QTabBar* bar = pager->tabBar();
        if (index >= 0 && bar->isTabVisible(index))
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        else
            pager->setActivePage(pages().page(name));
    }
    void showAccessSheet(const QString& innerName) const { showSheet("tsZugriff", innerName); }
    // A page of a main page's inner pager, chosen by its tab.
    void showSheet(const QString& mainName, const QString& innerName) const
    {
        showMainPage(mainName);
        Pager* inner = pages().page(mainName)->innerPager();
        const int index = inner->indexOf(inner->page(innerName));
        QTabBar* bar = inner->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Returns null after a warning that names the control, so a failing test shows which name was
    // not found.
    template <typename T> T* child(QObject* parent, const char* name) const
    {
        T* found = parent->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    void clickButton(QObject* parent, const char* name) const
    {
        if (auto* button = child<QAbstractButton>(parent, name))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    // Types key by key, so the field reacts as it does to a user. It is cleared first because the
    // second run of an action finds the text of the first run still in it.
    void typeSearch(QObject* parent, const char* name, const QString& text) const
    {
        auto* edit = child<QLineEdit>(parent, name);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Dialogs the pages open: shown, the script fills them, then OK is clicked; one that
    // stays open (its check refused) is closed as cancelled.
    std::function<void(QDialog&)> m_fillDialog;
    // Shows the dialog without exec(), so no nested event loop waits for a user and the test keeps
    // control. The page gets the result code as if the dialog had been run modally.
    int runDialog(QDialog& dialog)
    {
        dialog.show();
        if (m_fillDialog)
            m_fillDialog(dialog);
        if (auto* ok = dialog.findChild<QAbstractButton*>("btnOK"))
            QTest::mouseClick(ok, Qt::LeftButton);
        const int result = dialog.isVisible() ? int(mrCancel) : dialog.result();
        dialog.hide();
        return result;
    }
    // A name that is not listed arrives here as row -1 and gives false, which makes the
    // preparation of the action fail instead of clicking some other row.
    bool clickRow(QAbstractItemView* grid, int row) const
    {
        return row >= 0 && testsupport::clickIndex(grid, grid->model()->index(row, 0));
    }
    // Makes the object list show its objects and puts it on this one.
    bool chooseObject(const QString& key)
    {
        showAccessSheet("tsQnObjektListe");
        ObjectListPage* page = access()->objectListPage();
        if (!page->MakeSQLJyvUse3_Objekte())
            return false;
        const QStringList keys = page->listedObjectKeys();
        return clickRow(page->grdObjekteImSystem(), int(keys.indexOf(key)));
    }
    bool chooseUser(const QString& name)
    {
        showMainPage("tsZugriff");
        return clickRow(access()->grdUser(), int(access()->listedKurznamen().indexOf(name)));
    }

    // One action of the table: what is made ready while the database answers, then the
    // action itself (run once refused, once answered).
    struct Action
    {
        // Runs before both passes, each time with the database answering, so it must be possible
        // to repeat it. False ends the test.
        std::function<bool(TestDatabaseFaults&)> prepare;
        // The flag tells which messages to script: a note of success may be expected just when the
        // database answers, as an expectation that is not used up fails the test.
        std::function<void(TestDatabaseFaults&, bool refused)> act;
        // What the answered action left (none: no check beyond the absence of errors).
        std::function<bool(TestDatabaseFaults&)> worked = {};
    };
    static bool nothing(TestDatabaseFaults&) { return true; }
    // The lambda keeps the bare pointers and runs later, which works because the callers pass
    // string literals.
    static std::function<bool(TestDatabaseFaults&)> onSheet(const char* main, const char* inner)
    {
        return [main, inner](TestDatabaseFaults& t) {
            t.showSheet(main, inner);
            return true;
        };
    }
    int count(const QString& sql) const { return m_db->count(sql); }
    // Shows the page the action is on while the database answers: the switch is an
    // action of its own (lockedPageSaysSoOnce).
    static std::function<bool(TestDatabaseFaults&)> onPage(const char* name)
    {
        return [name](TestDatabaseFaults& t) {
            t.showMainPage(name);
            return true;
        };
    }
    // The message names what could not be done, then gives the database's text.
    void verifyExplained(const QString& message) const
    {
        QVERIFY2(m_refusal->unexplained(message).isEmpty(), qPrintable(m_refusal->unexplained(message)));
    }

    // Builds the table anew on each call. The key is both the name of the test row and the way to
    // find the action again. The lambdas receive the test object when they run, so building the
    // table touches neither the window nor the database.
    QMap<QString, Action> actions() const
    {
        return {
            {"refresh the parameter table",
             {onPage("tsTabelle"),
              [](TestDatabaseFaults& t, bool) { t.clickButton(t.pages().tsTabelle, "LMDSpeedButton2"); }}},
            {"report empty company ids",
             {onPage("tsTools"),
              [](TestDatabaseFaults& t, bool) {
                  t.pages().tsTools->showInnerPage("tsToolsFirmenID");
                  testsupport::activateLink(t.pages().tsTools->findChild<QLabel*>("LMDHTMLLabelTools"),
                                            "GetFirmenIDNull");
              }}},
            {"open the article-move wizard and close it",
             {nothing,
              [](TestDatabaseFaults& t, bool refused) {
                  // The wizard is opened and closed within the action. Closing stores its
                  // settings: while locked it has to say that they were not saved, and afterwards
                  // a parameter ARTUMZUG must exist.
                  TDlgFirmenArtikelUmzug wizard(*t.m_window->dataModule(), t.m_window.get());
                  wizard.show();
                  if (refused)
                      t.m_ui->expectMessage(mrOk, "Die Einstellungen wurden nicht gespeichert, weil sie",
                                            MsgDlgType::Information);
                  t.clickButton(&wizard, "btnClose");
              },
              [](TestDatabaseFaults& t) {
                  return t.m_db->count("SELECT COUNT(*) FROM JYVPARAM WHERE PARAMNAME = 'ARTUMZUG'") > 0;
              }}},
            {"new user",
             {onPage("tsZugriff"),
              [](TestDatabaseFaults& t, bool refused) {
                  // The name is typed as carla in lower case, while the check looks for CARLA, so
                  // the change to upper case is covered as well. The script stays in m_fillDialog
                  // until another action replaces it.
                  t.m_fillDialog = [](QDialog& dialog) {
                      if (auto* name = dialog.findChild<QLineEdit*>("EditKurzname")) {
                          name->setFocus();
                          QTest::keyClicks(name, "carla");
                      }
                  };
                  // The note after storing a user comes just when the user was stored. While
                  // refused, no note is scripted, and one that appeared would reach the strict
                  // fake unexpected.
                  if (!refused)
                      t.m_ui->expectMessage(mrOk, "Hinweise:", MsgDlgType::Information);
                  t.clickButton(t.access(), "btnZugrUserNeu");
              },
              [](TestDatabaseFaults& t) {
                  return t.m_db->count("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME = 'CARLA'") == 1;
              }}},
            {"search the parameter table",
             {onPage("tsTabelle"),
              [](TestDatabaseFaults& t, bool) { t.typeSearch(t.pages().tsTabelle, "editSearch", "F"); }}},
            {"refresh the parameter journal",
             {onPage("tsParameterLog"),
              [](TestDatabaseFaults& t, bool) {
                  // The search for the button starts at the inner page, so a button of the same
                  // name on another part of the journal is not clicked by mistake.
                  QWidget* log = t.pages().tsParameterLog->findChild<QWidget*>("tsLogParameter");
                  if (auto* refresh = t.child<QAbstractButton>(log, "btnRefreshLog"))
                      QTest::mouseClick(refresh, Qt::LeftButton);
              }}},
            {"search the user list",
             {onPage("tsZugriff"),
              [](TestDatabaseFaults& t, bool) { t.typeSearch(t.access(), "editSearchZugrUser", "A"); }}},
            {"open the user groups and close them with OK",
             {onPage("tsZugriff"),
              [](TestDatabaseFaults& t, bool) {
                  // Removes a script an earlier action may have left, so the dialog is just shown
                  // and closed with OK.
                  t.m_fillDialog = {};
                  t.clickButton(t.access(), "btnZugrUserGruppeBearb");
              }}},
            {"refresh of current users by the timer",
             {onPage("tsUser"),
              [](TestDatabaseFaults& t, bool) { t.pages().tsUser->refreshTimer()->tick(); }}},
            {"open a user and press OK",
             {[](TestDatabaseFaults& t) { return t.chooseUser("ANNA"); },
              [](TestDatabaseFaults& t, bool) {
                  t.m_fillDialog = [](QDialog& dialog) {
                      if (auto* name = dialog.findChild<QLineEdit*>("editVorname"))
                          name->setText("Annette");
                  };
                  t.clickButton(t.access(), "btnZugrUserBearb");
              },
              [](TestDatabaseFaults& t) {
                  return t.m_db->value("SELECT VORNAME FROM JYVUSER WHERE KURZNAME = 'ANNA'") == "Annette";
              }}},
            {"set an access code",
             {[](TestDatabaseFaults& t) {
                  t.showAccessSheet("tsZugrQnMenus");
                  return true;
              },
              [](TestDatabaseFaults& t, bool) { t.clickButton(t.access(), "btnPrgLesen"); }}},
            {"rename an object",
             {[](TestDatabaseFaults& t) { return t.chooseObject("Kalk"); },
              [](TestDatabaseFaults& t, bool) {
                  // Renames Kalk to Kalkulation. The refused pass must have left Kalk in place, or
                  // the preparation for the second pass would no longer find it. The right that
                  // ADMIN holds on the object has to carry the new key too.
                  t.m_fillDialog = [](QDialog& dialog) {
                      if (auto* input = dialog.findChild<QLineEdit*>("fldInput"))
                          input->setText("Kalkulation");
                  };
                  t.clickButton(t.access()->objectListPage(), "btnObjektUmbenennen");
              },
              [](TestDatabaseFaults& t) {
                  return t.m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE KEYCODE = 'Kalkulation'") == 1;
              }}},
            {"distribute an object to every user",
             {[](TestDatabaseFaults& t) { return t.chooseObject("Kalk"); },
              [](TestDatabaseFaults& t, bool) {
                  t.clickButton(t.access()->objectListPage(), "btnObjektVerteilen");
              },
              [](TestDatabaseFaults& t) {
                  // Three users exist, ADMIN, ANNA and BERND, and just ADMIN held Kalk before, so
                  // the count has to rise from 1 to 3.
                  return t.m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE KEYCODE = 'Kalk'") == 3;
              }}},
            {"export the parameter table",
             {onPage("tsTabelle"),
              [](TestDatabaseFaults& t, bool refused) {
                  // The file name is asked for in both passes, and the finished file is opened
                  // just in the answered one. The refused pass must not leave a file behind, which
                  // the test checks after it.
                  t.m_ui->expectSaveFileName(t.m_exportFile);
                  if (!refused)
                      t.m_ui->expectOpenUrl("Parameter.xlsx");
                  t.clickButton(t.pages().tsTabelle, "btnParamExport");
              },
              [](TestDatabaseFaults& t) { return QFile::exists(t.m_exportFile); }}},
            {"copy a user",
             {[](TestDatabaseFaults& t) { return t.chooseUser("ANNA"); },
              [](TestDatabaseFaults& t, bool refused) {
                  t.m_fillDialog = {}; // the proposed copy ANNA1 as it is; no password set
                  if (!refused)
                      t.m_ui->expectMessage(mrOk, "Hinweise:", MsgDlgType::Information);
                  t.clickButton(t.access(), "btnZugrUserCopy");
              },
              [](TestDatabaseFaults& t) {
                  // The copy needs its own user row and ANNA's right on menAuftrag with the same
                  // CODE 2.
                  return t.count("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME = 'ANNA1'") == 1 &&
                         t.count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME = 'ANNA1' AND "
                                 "KEYCODE = 'menAuftrag' AND CODE = 2") == 1;
              }}},
            {"delete a promo tip",
             {[](TestDatabaseFaults& t) {
                  // The preparation runs twice and the refused delete leaves the tip in place, so
                  // a row is added just when the table is empty. Exactly one tip at the start lets
                  // the final check ask for zero.
                  if (t.count("SELECT COUNT(*) FROM Promotips") == 0 &&
                      !t.m_db->exec(
                          "INSERT INTO Promotips (ModulName, TipDate) VALUES ('Kalkulation', NULL)"))
                      return false;
                  t.showMainPage("tsPromoTips");
                  return t.clickRow(t.child<QTableView>(t.pages().tsPromoTips, "grdPromotips"), 0);
              },
              [](TestDatabaseFaults& t, bool) {
                  // The question comes before the database is touched, so it is scripted in both
                  // passes and answered with yes each time.
                  t.m_ui->expectMessage(mrYes, "wirklich entfernen?", MsgDlgType::Confirmation);
                  testsupport::activateLink(t.child<QLabel>(t.pages().tsPromoTips, "LMDHTMLLabelPromotips"),
                                            "DeletePromoTip");
              },
              [](TestDatabaseFaults& t) { return t.count("SELECT COUNT(*) FROM Promotips") == 0; }}},
            {"repair empty company ids",
             {onPage("tsTools"),
              [](TestDatabaseFaults& t, bool) {
                  t.pages().tsTools->showInnerPage("tsToolsFirmenID");
                  testsupport::activateLink(t.pages().tsTools->findChild<QLabel*>("LMDHTMLLabelTools"),
                                            "SetFirmenIDNull");
              }}},
            {"synchronise the workshop articles",
             {onPage("tsTools"),
              [](TestDatabaseFaults& t, bool) {
                  t.pages().tsTools->showInnerPage("tsMultiMandant");
                  // The mandant typed here has to come back in the question, which shows that the
                  // action took the value from the field.
                  t.typeSearch(t.pages().tsTools, "editToolsWerkstArtSynchMandant", "M2");
                  t.m_ui->expectMessage(mrYes, "zum Mandanten \"M2\"", MsgDlgType::Confirmation);
                  testsupport::activateLink(t.pages().tsTools->findChild<QLabel*>("LMDHTMLLabel7"),
                                            "MandantWerkstattArtikelSynch");
              }}},
            {"delete a user",
             {[](TestDatabaseFaults& t) { return t.chooseUser("BERND"); },
              [](TestDatabaseFaults& t, bool) {
                  t.m_ui->expectMessage(mrYes, "wird nun gelöscht", MsgDlgType::Confirmation);
                  t.clickButton(t.access(), "btnZugrUserDelete");
              },
              [](TestDatabaseFaults& t) {
                  // Checks ANNA as well, so that a delete reaching more than the chosen user would
                  // be noticed.
                  return t.count("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME = 'BERND'") == 0 &&
                         t.count("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME = 'ANNA'") == 1;
              }}},
            {"delete an object",
             {[](TestDatabaseFaults& t) { return t.chooseObject("menAuftrag"); },
              [](TestDatabaseFaults& t, bool) {
                  t.m_ui->expectMessage(mrYes, "Hiermit wird das ausgewählte Objekt",
                                        MsgDlgType::Confirmation);
                  t.clickButton(t.access()->objectListPage(), "btnObjektLoeschen");
              },
              [](TestDatabaseFaults& t) {
                  // The object must vanish from the object table and from the rights of both users
                  // that held it, while Kalk stays as it was.
                  return t.count("SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE = 'menAuftrag'") == 0 &&
                         t.count("SELECT COUNT(*) FROM JYVUSE2 WHERE KEYCODE = 'menAuftrag'") == 0 &&
                         t.count("SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE = 'Kalk'") == 1;
              }}},
            {"translate the objects to German",
             {[](TestDatabaseFaults& t) { return t.chooseObject("Kalk"); },
              [](TestDatabaseFaults& t, bool) {
                  t.clickButton(t.access()->objectListPage(), "btnTranslatetObjectsD");
              }}},
            {"export a user's rights",
             {[](TestDatabaseFaults& t) {
                  // Set before the file check of the refused pass, so that the check looks for
                  // this file and not for the parameter export.
                  t.m_exportFile = t.m_db->folder() + "/ANNA.jzr";
                  return t.chooseUser("ANNA");
              },
              [](TestDatabaseFaults& t, bool) {
                  t.m_ui->expectSaveFileName(t.m_exportFile);
                  t.clickButton(t.access(), "btnUserRechteExport");
              },
              [](TestDatabaseFaults& t) { return QFile::exists(t.m_exportFile); }}},
            {"take every companion right from a user",
             {[](TestDatabaseFaults& t) {
                  // Gives ANNA a companion right with CODE 1, so there is something to take away.
                  // The row is written before the test notes the stored rows and so does not count
                  // as a change.
                  if (!t.m_db->exec("INSERT INTO jyvuse2_a (USERNAME, ANWENDUNG, KEYCODE, CODE) "
                                    "VALUES ('ANNA', 'Quoran-CRM', 'CrmKontakte', 1)"))
                      return false;
                  if (!t.chooseUser("ANNA"))
                      return false;
                  t.showAccessSheet("tsCRM");
                  return true;
              },
              [](TestDatabaseFaults& t, bool) { t.clickButton(t.access(), "btnAlleRechteEntfernen_CRM"); },
              [](TestDatabaseFaults& t) {
                  // Taking a right away means storing CODE 0 and not deleting the row: at least
                  // one such row must exist and none with another code.
                  return t.count("SELECT COUNT(*) FROM jyvuse2_a WHERE USERNAME = 'ANNA' AND CODE = 0") > 0 &&
                         t.count("SELECT COUNT(*) FROM jyvuse2_a WHERE USERNAME = 'ANNA' AND CODE <> 0") == 0;
              }}},
            {"close the user import, the transport logistics rights shown",
             {onSheet("tsZugriff", "tsTransportLogistik"),
              [](TestDatabaseFaults& t, bool) {
                  // Closes the import without importing anything. The refused pass still demands
                  // one message, so closing the dialog has to lead to a read for the rights page
                  // that is showing.
                  t.m_fillDialog = [](QDialog& dialog) {
                      if (auto* close = dialog.findChild<QAbstractButton*>("btnCancel"))
                          QTest::mouseClick(close, Qt::LeftButton);
                  };
                  t.clickButton(t.access(), "btnUserImport");
              }}},
            {"refresh the transport logistics rights",
             {onSheet("tsZugriff", "tsTransportLogistik"),
              [](TestDatabaseFaults& t, bool) {
                  t.clickButton(t.access(), "btnTransLogUserRechteRefresh");
              }}},
            {"search the SMTP journal",
             {onSheet("tsParameterLog", "tsLogSmtpProt"),
              [](TestDatabaseFaults& t, bool) {
                  t.clickButton(t.pages().tsParameterLog, "btnSMTPRefreshSuchen");
              }}},
            {"rebuild the list of current users",
             {onSheet("tsUser", "tsAktBenutzer"),
              [](TestDatabaseFaults& t, bool) {
                  t.m_ui->expectMessage(mrYes, "Benutzertabelle neu aufgebaut", MsgDlgType::Confirmation);
                  t.clickButton(t.pages().tsUser, "btnResetUserTable");
              }}},
        };
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }

    // The order matters. The data is stored while nothing is locked, the login of m_refusal is set
    // before the INI is written, the fake services are in place before the window can show a
    // message, and the waits are shortened on the connection the window has opened.
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = std::make_unique<StartupFixture>(backend);
        QVERIFY(m_db->ok());
        for (const QString& sql : kSeed)
            QVERIFY(m_db->exec(sql));
        // Enough parameters that the grid reads them in several batches.
        QList<QVariantList> params;
        // Adds P000 to P299 to the two seeded parameters, so a search or refresh meets more rows
        // than one batch holds.
        for (int i = 0; i < 300; ++i)
            params.append({QString("P%1").arg(i, 3, 10, QLatin1Char('0')), "V"});
        QString error;
        QVERIFY2(testsupport::insertRows(m_db->database(), "JYVPARAM", {"PARAMNAME", "PARAMVARIANTE"}, params,
                                         &error),
                 qPrintable(error));
        m_refusal = std::make_unique<DatabaseRefusal>(m_db->db());
        QVERIFY(m_refusal->ok());
        // useLogin affects the next writeIni, so the INI the fixture wrote in its constructor is
        // replaced here.
        m_db->useLogin(m_refusal->login().user, m_refusal->login().password);
        m_db->writeIni();
        m_ui = std::make_unique<CollectingUi>();
        m_install = std::make_unique<ScopedUiServices>(*m_ui);
        m_window = std::make_unique<TFrmMainQnAdmin>(m_db->args({"/U=ADMIN", "/P=x"}));
        QVERIFY(m_window->startUpComplete());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Without this, the program's session would wait for the lock with its usual patience
        // before each error appeared.
        QVERIFY(m_refusal->shortenWaits(m_window->dataModule()->ADOConnection1->database()));
        m_exportFile = m_db->folder() + "/Parameter.xlsx";
        // The start itself must be free of errors, as the tests count messages from here on.
        QVERIFY(m_ui->shown.isEmpty());
    }
    // Releases the lock first, so that closing the window cannot hang on it. The window goes
    // before the services it talks to, the installed services before the object they refer to, and
    // the database last. The null checks are needed because init may have stopped halfway.
    void cleanup()
    {
        if (m_refusal)
            m_refusal->answer();
        m_window.reset();
        if (m_ui)
            m_ui->verifyAllConsumed();
        m_install.reset();
        m_ui.reset();
        m_refusal.reset();
        m_db.reset();
    }

    // One page after the other, each shown while the database is locked: a page that
    // reads when shown says once that it could not.
    void lockedPageSaysSoOnce()
    {
        const QStringList before = storedRows();
        const int escapedBefore = errorguard::escapedErrorCount();
        for (PageWidget* page : pages().all()) {
            showMainPage("tsMenu");
            m_ui->shown.clear();
            QVERIFY(m_refusal->refuse());
            showMainPage(page->objectName());
            // Lets events already queued by the page switch run while the database is still
            // locked; after the release they would succeed and hide an error.
            QTest::qWait(0);
            QVERIFY(m_refusal->answer());
            QVERIFY2(m_ui->shown.size() <= 1,
                     qPrintable(page->objectName() + ": " + m_ui->shown.join("\n----\n")));
            if (!m_ui->shown.isEmpty())
                verifyExplained(m_ui->shown.first());
        }
        QCOMPARE(errorguard::escapedErrorCount(), escapedBefore);
        QCOMPARE(storedRows(), before);
        QVERIFY(m_window->isVisible());
    }

    // "Neuer User" while the database is locked, the lock released while the dialog is
    // open, a short name typed and OK clicked: the user is stored whole (its row and the
    // rights of every object), or the dialog offered no OK and said once why; never an
    // error after the note that the user was stored, never a user stored in part.
    void newUserWhenTheLockEndsInTheDialog_data()
    {
        QTest::addColumn<bool>("pageShownLocked");
        QTest::addColumn<bool>("clickedLocked");
        // The fourth combination, page shown before and click after, is left out: the lock would
        // begin and end with nothing happening in between.
        QTest::newRow("page shown before, click locked") << false << true;
        QTest::newRow("page shown locked, click locked") << true << true;
        QTest::newRow("page shown locked, click after") << true << false;
    }
    // Follows one lock across page switch, click and dialog. The dialog runner ends the lock while
    // the dialog is open, then uses OK if it is offered and Cancel if not. Which of the two
    // happens is left open, but the stored rows and the messages must fit the one that did.
    void newUserWhenTheLockEndsInTheDialog()
    {
        QFETCH(bool, pageShownLocked);
        QFETCH(bool, clickedLocked);
        const int escapedBefore = errorguard::escapedErrorCount();
        if (!pageShownLocked)
            showMainPage("tsZugriff");
        QVERIFY(m_refusal->refuse());
        if (pageShownLocked) {
            showMainPage("tsZugriff");
            QTest::qWait(0);
            QVERIFY2(m_ui->shown.size() <= 1, qPrintable(m_ui->shown.join("\n----\n")));
            if (!m_ui->shown.isEmpty())
                verifyExplained(m_ui->shown.first());
            m_ui->shown.clear();
        }
        if (!clickedLocked)
            QVERIFY(m_refusal->answer());

        bool offeredOk = false;
        // Stays -1 when no dialog came up, which is told apart below from a dialog that opened
        // without a message.
        int shownAtOpening = -1;
        // The runner captures locals by reference, so it may be used just while this function
        // runs; the window that holds it is destroyed in cleanup.
        access()->setModalRunner([&](QDialog& dialog) {
            dialog.show();
            QTest::qWait(0);
            // Taken before the lock is released, so it counts the messages caused by opening the
            // dialog and not those caused by storing.
            shownAtOpening = int(m_ui->shown.size());
            if (!m_refusal->answer())
                return int(mrCancel);
            auto* ok = dialog.findChild<QAbstractButton*>("btnOK");
            // Read after the release but before typing: what counts is whether the dialog offers
            // OK although its own reads may have been refused.
            offeredOk = ok && ok->isVisible() && ok->isEnabled();
            auto* name = dialog.findChild<QLineEdit*>("EditKurzname");
            if (!name)
                return int(mrCancel);
            name->setFocus();
            QTest::keyClicks(name, "carla");
            QTest::mouseClick(offeredOk ? ok : dialog.findChild<QAbstractButton*>("btnCancel"),
                              Qt::LeftButton);
            const int result = dialog.isVisible() ? int(mrCancel) : dialog.result();
            dialog.hide();
            return result;
        });
        // The note of a stored user is right in one outcome and wrong in the other, so it is
        // collected instead of scripted and judged afterwards.
        m_ui->collectNotes = true;
        clickButton(access(), "btnZugrUserNeu");
        QTest::qWait(0);
        // In the usual course the runner has released the lock already. The call covers a click
        // that opened no dialog, so that the queries below are not blocked.
        QVERIFY(m_refusal->answer());

        const QString told = m_ui->told.join("\n----\n");
        QVERIFY2(shownAtOpening >= 0, "the dialog did not open");
        const int stored = m_db->count("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME = 'CARLA'");
        if (offeredOk) {
            QVERIFY2(m_ui->shown.isEmpty(), qPrintable(told));
            QCOMPARE(stored, 1);
            // Counting with both conditions fails if either column was left NULL, which a user
            // stored in part could have.
            QCOMPARE(
                m_db->count("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME = 'CARLA' AND AUSGESCHKENNZ = 0 "
                            "AND JyvUserGruppe_ID = 0"),
                1);
            // The new user must hold a right with CODE 1 on each of the two seeded objects. A
            // missing one would mean that the dialog stored rights from a list it could not read.
            QCOMPARE(
                testsupport::queryRows(m_db->database(),
                                       "SELECT KEYCODE FROM JYVUSE2 WHERE USERNAME = 'CARLA' AND CODE = 1 "
                                       "ORDER BY KEYCODE"),
                QStringList({"Kalk", "menAuftrag"}));
            QVERIFY2(m_ui->told.size() == 1 && m_ui->told.first().startsWith("Hinweise:"), qPrintable(told));
        } else {
            // Without OK the one message must have come at opening and nothing may follow it;
            // neither the user nor a single right may be stored.
            QVERIFY2(shownAtOpening == 1 && m_ui->shown.size() == 1, qPrintable(told));
            verifyExplained(m_ui->shown.first());
            QCOMPARE(stored, 0);
            QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME = 'CARLA'"), 0);
        }
        QCOMPARE(errorguard::escapedErrorCount(), escapedBefore);
        QVERIFY(m_window->isVisible());
    }

    // Qt calls this before init, when there is no window yet. That works because actions() just
    // builds the table. The keys come sorted by name, so the rows do not run in the order in which
    // the table is written.
    void refusedActionIsShownAndWorksAgain_data()
    {
        QTest::addColumn<QString>("action");
        for (const QString& name : actions().keys())
            QTest::newRow(qPrintable(name)) << name;
    }
    // Runs the chosen action twice on the same window. The first pass, under the lock, must give
    // one explained message and change nothing; the second, after the release, must run without
    // errors and leave what worked asks for.
    void refusedActionIsShownAndWorksAgain()
    {
        QFETCH(QString, action);
        const Action run = actions().value(action);
        access()->setModalRunner([this](QDialog& dialog) { return runDialog(dialog); });
        QVERIFY(run.prepare(*this));
        QVERIFY2(m_ui->shown.isEmpty(), qPrintable(m_ui->shown.join('\n')));
        // Taken after the preparation, which may add rows of its own, such as a promo tip or a
        // companion right.
        const QStringList before = storedRows();
        const int escapedBefore = errorguard::escapedErrorCount();

        QVERIFY(m_refusal->refuse());
        run.act(*this, true);
        // Work the action has put off must also meet the lock, so the queue is emptied before the
        // release.
        QTest::qWait(0);
        QVERIFY(m_refusal->answer());
        // None would mean that the failure was swallowed, and more than one that the same failure
        // was reported again by a later step.
        QVERIFY2(m_ui->shown.size() == 1, qPrintable(m_ui->shown.join("\n----\n")));
        verifyExplained(m_ui->shown.first());
        // An error caught by the event loop's guard would raise this counter, even if the user saw
        // a single message.
        QCOMPARE(errorguard::escapedErrorCount(), escapedBefore);
        QCOMPARE(storedRows(), before);
        QVERIFY(!QFile::exists(m_exportFile));
        QVERIFY(m_window->isVisible());

        m_ui->shown.clear();
        // Prepared again because the refused pass may have changed the page or the selection the
        // action starts from.
        QVERIFY(run.prepare(*this));
        run.act(*this, false);
        QTest::qWait(0);
        QVERIFY2(m_ui->shown.isEmpty(), qPrintable(m_ui->shown.join('\n')));
        QVERIFY(m_ui->verifyAllConsumed());
        // Actions without a check of their own leave worked empty, and calling an empty
        // std::function would throw.
        if (run.worked)
            QVERIFY(run.worked(*this));
    }
};

QNADMIN_TEST_MAIN(TestDatabaseFaults)
#include "tst_databasefaults.moc"
