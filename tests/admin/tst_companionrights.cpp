// The four companion application pages of "Zugriffsverwaltung" in the running program, on
// SQLite and MariaDB: the chosen user's flags, the description of the current right, a
// toggled flag posted with its coupled flags, and the side buttons.
#include "admin/AccessPage.h"
#include "admin/CompanionRightsPage.h"
#include "app/MainPages.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xTermineAdo.h"
#include "lib/ui/Pager.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using currentuserstest::CurrentUsersFixture;

namespace {

// Ties together the names a page goes by. name is what showPage takes and what the page carries as
// objectName, caption is the tab text to click, and suffix ends the object names of its buttons.
// For tsCRM the save button is found as "btnSpeichern_" + "CRM".
struct PageCase
{
    const char* name;
    const char* caption;
    const char* suffix;
};

// The suffixes must match the widgets' object names letter for letter, since findChild compares
// case: three are in capitals, "JyvantoSync" is not.
const PageCase kPageCases[] = {
    {"tsTerminManager", "DaduduZudevez", "TERMIN"},
    {"tsCRM", "CRM", "CRM"},
    {"tsTransporte", "MultiLager Transporte", "TRANSPORTE"},
    {"tsZugrJyvantoSync", "Jyvanto Sync", "JyvantoSync"},
};

// Finds the row by exact name. A name that is not in the table yields the first row, so a new page
// needs its own row here before showPage and button can reach it.
const PageCase& caseOf(const QString& name)
{
    for (const PageCase& c : kPageCases)
        if (name == QLatin1String(c.name))
            return c;
    return kPageCases[0];
}

// Column of the check box, counted from 0. toggle clicks here, while the tests click column 2 when
// they only want to move to a row. userFlagsAndDescription ties the number to the heading
// "Zugriffsrecht", so a moved column shows up there.
constexpr int kCodeColumn = 3;

} // namespace

// Drives the pages by mouse clicks and then compares both sides, the page's model and the tables
// behind it. Each test starts from the state init builds: ANNA and BERND have a row for each right
// of the four applications, and ANNA is chosen. The helpers return false, nullptr or -1 rather
// than failing themselves, so that QVERIFY in the test reports the place and leaves the test.
class TestCompanionRights : public QObject
{
    Q_OBJECT

    std::unique_ptr<CurrentUsersFixture> m_fx;

    AccessPage* access() const { return m_fx->window->pages().tsZugriff; }
    TDM* dm() const { return m_fx->window->dataModule(); }
    int flag(const QString& user, const QString& key) const
    {
        // count hands back the first value of the result as a number, so here it is the CODE
        // itself, 0 or 1, and not a number of rows.
        return m_fx->db.count(
            QString("SELECT CODE FROM jyvuse2_a WHERE USERNAME = '%1' AND KEYCODE = '%2'").arg(user, key));
    }
    int flagsOn(const QString& user, const QString& anwendung) const
    {
        // Counts only ticked flags of one application. Next to flag it shows that nothing beyond
        // the expected keys was set: three keys checked and a count of 3 leave no room for a
        // fourth.
        return m_fx->db.count(QString("SELECT COUNT(*) FROM jyvuse2_a WHERE USERNAME = '%1' AND ANWENDUNG = "
                                      "'%2' AND CODE = 1")
                                  .arg(user, anwendung));
    }

    // Chooses the user by a click on the user list.
    bool chooseUser(const QString& user)
    {
        // The position in the list of names is used as the row of the model. A name that is not
        // listed gives -1 and false without a click. True means that the click was made, not that
        // the user changed: a refused post keeps the old user although this returns true.
        const int row = int(access()->listedKurznamen().indexOf(user));
        return row >= 0 && testsupport::clickIndex(access()->grdUser(), access()->model()->index(row, 0));
    }
    // Shows the inner page by a click on its tab.
    CompanionRightsPage* showPage(const QString& name)
    {
        if (!testsupport::clickTab(access()->innerPager()->tabBar(), QString::fromUtf8(caseOf(name).caption)))
            return nullptr;
        // The cast gives nullptr when the active page is of another type, so callers check the
        // pointer before they use it.
        return qobject_cast<CompanionRightsPage*>(access()->innerPager()->activePage());
    }
    static int rowOfKey(const CompanionRightsPage* page, const QString& key)
    {
        // Searches the rows as they are now. A row number must be fetched again after another
        // user's flags are loaded, and -1 stands for a key the page does not show.
        for (int row = 0; row < page->model()->rowCount(); ++row)
            if (page->model()->fieldValue(row, "KEYCODE").toString() == key)
                return row;
        return -1;
    }
    static QPushButton* button(const CompanionRightsPage* page, const QString& base)
    {
        // Builds the object name from the page's own name, so the same base finds the matching
        // button on each of the four pages, for example "btnRechteVerteilen_TERMIN" on
        // tsTerminManager.
        return page->findChild<QPushButton*>(base + caseOf(page->objectName()).suffix);
    }
    static bool toggle(CompanionRightsPage* page, const QString& key)
    {
        const int row = rowOfKey(page, key);
        // Inverts the flag shown and leaves the change pending in the model. Nothing reaches the
        // table until a save, a change of row or user, or a side button posts it.
        return row >= 0 && testsupport::clickCheckBox(page->grid(), page->model()->index(row, kCodeColumn));
    }

private Q_SLOTS:
    // Global data: the whole set of tests runs once for each backend row, and init reads the
    // backend of the current run.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        // Each test and each data row gets a new fixture, so flags, triggers and disabled buttons
        // do not carry over. The helpers dereference m_fx and may be used only from here on.
        m_fx = std::make_unique<CurrentUsersFixture>(backend);
        QVERIFY(m_fx->started());
        QVERIFY(m_fx->db.exec("INSERT INTO JYVUSER (ID, KURZNAME) VALUES (8, 'ANNA')"));
        QVERIFY(m_fx->db.exec("INSERT INTO JYVUSER (ID, KURZNAME) VALUES (9, 'BERND')"));
        // The calls inside report database errors as DbError. Catching it here puts its text into
        // the test's failure message instead of letting the exception leave the slot.
        try {
            QVERIFY(xTERMIN_RECHTE_Erzeugen(dm()->qry1) && xCRM_RECHTE_Erzeugen(dm()->qry1) &&
                    xTRANSPORT_RECHTE_Erzeugen(dm()->qry1) && xJyvantoSync_RECHTE_Erzeugen(dm()->qry1));
            // Gives both users rows with CODE 0 in all four applications. BERND is the control:
            // the tests look at his flags to see that an action on ANNA did not touch them.
            for (const QString& a :
                 {kAnwendungTermin, kAnwendungCrm, kAnwendungTransporte, kAnwendungJyvantoSync})
                for (const char* user : {"ANNA", "BERND"})
                    xRECHTE_An_Benutzer_Verteilen(dm()->qry1, dm()->qry2, dm()->qry3, a, user);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
        m_fx->showMainPage("tsZugriff");
        QVERIFY(chooseUser("ANNA"));
    }
    void cleanup()
    {
        // The expected messages belong to the fixture, so they are checked before reset destroys
        // it.
        m_fx->ui.verifyAllConsumed();
        m_fx.reset();
    }

    void userFlagsAndDescription_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("anwendung");
        QTest::newRow("Termin-Manager") << "tsTerminManager" << kAnwendungTermin;
        QTest::newRow("Quoran-CRM") << "tsCRM" << kAnwendungCrm;
        QTest::newRow("Quoran-Transporte") << "tsTransporte" << kAnwendungTransporte;
        QTest::newRow("JyvantoSync") << "tsZugrJyvantoSync" << kAnwendungJyvantoSync;
    }
    // The page shows the chosen user's flags in catalogue order; the description follows
    // the row clicked, and the next user's flags follow a click on the user list.
    void userFlagsAndDescription()
    {
        QFETCH(QString, page);
        QFETCH(QString, anwendung);
        CompanionRightsPage* p = showPage(page);
        QVERIFY(p);
        const QVector<CompanionRight> rights = companionRightsOf(anwendung);
        // The number of rows is compared first: the loop walks the catalogue only, so surplus rows
        // of the page would otherwise go unnoticed.
        QCOMPARE(p->model()->rowCount(), rights.size());
        for (int row = 0; row < rights.size(); ++row) {
            QCOMPARE(p->model()->fieldValue(row, "KEYCODE").toString(), rights.at(row).keycode);
            QCOMPARE(p->model()->fieldValue(row, "USERNAME").toString(), QString("ANNA"));
        }
        // No row has been clicked yet, so this shows that opening the page puts the cursor on the
        // first row and fills the description from it.
        QCOMPARE(p->descriptionLabel()->text(), rights.at(0).germanText);
        QVERIFY(testsupport::clickIndex(p->grid(), p->model()->index(3, 2)));
        QCOMPARE(p->descriptionLabel()->text(), rights.at(3).germanText);
        QVERIFY(chooseUser("BERND"));
        QCOMPARE(p->model()->fieldValue(0, "USERNAME").toString(), QString("BERND"));
        // The cursor stood on row 3 before the change of user. The first description shows that it
        // went back to the top with the new rows.
        QCOMPARE(p->descriptionLabel()->text(), rights.at(0).germanText);
        QCOMPARE(p->grid()->model()->headerData(kCodeColumn, Qt::Horizontal).toString(),
                 QString("Zugriffsrecht"));
    }

    // A click on a check box is kept until saved; saving stores it with its coupled flags,
    // stays on the row and shows the coupled rows.
    void toggleSavedWithCoupledFlags()
    {
        CompanionRightsPage* p = showPage("tsCRM");
        QVERIFY(p);
        QVERIFY(toggle(p, "CRM_BEMERKUNGEN_DELETE"));
        QVERIFY(p->model()->hasPending());
        // The tick is in the model but the table still holds 0, which shows that the click alone
        // writes nothing.
        QCOMPARE(flag("ANNA", "CRM_BEMERKUNGEN_DELETE"), 0);
        QTest::mouseClick(button(p, "btnSpeichern_"), Qt::LeftButton);
        QVERIFY(!p->model()->hasPending());
        // Ticking the first key brings the two others with it. Both the table and the model are
        // read, because a correct table with stale coupled rows in the grid would still mislead
        // the user.
        for (const char* key : {"CRM_BEMERKUNGEN_DELETE", "CRM_BEMERKUNGEN", "CRM_KONTAKTE"}) {
            QCOMPARE(flag("ANNA", key), 1);
            QCOMPARE(p->model()->fieldValue(rowOfKey(p, key), "CODE").toInt(), 1);
        }
        QCOMPARE(flagsOn("ANNA", kAnwendungCrm), 3);
        QCOMPARE(flagsOn("BERND", kAnwendungCrm), 0);
        QCOMPARE(p->model()->currentRow(), rowOfKey(p, "CRM_BEMERKUNGEN_DELETE"));
        // Index 10 is the place of CRM_BEMERKUNGEN_DELETE in the CRM catalogue. The number has to
        // follow if rights are inserted before it.
        QCOMPARE(p->descriptionLabel()->text(), companionRightsOf(kAnwendungCrm).at(10).germanText);
    }

    // Leaving the row posts the toggle; the cursor goes to the row clicked.
    void rowChangePostsToggle()
    {
        CompanionRightsPage* p = showPage("tsTransporte");
        QVERIFY(p);
        QVERIFY(toggle(p, "TRANS_MULTI_MANUELL_TEILEN"));
        // This click both posts the toggle of the row left and moves the cursor. The post also
        // refreshes coupled rows, and the checks on row 1 below show that it does not pull the
        // cursor back.
        QVERIFY(testsupport::clickIndex(p->grid(), p->model()->index(1, 2)));
        QCOMPARE(flag("ANNA", "TRANS_MULTI_MANUELL_TEILEN"), 1);
        QCOMPARE(flag("ANNA", "TRANS_MANUELL_TEILEN"), 1);
        QCOMPARE(flag("ANNA", "TRANS_TRANSPORTE"), 1);
        QCOMPARE(p->model()->currentRow(), 1);
        QCOMPARE(p->descriptionLabel()->text(), companionRightsOf(kAnwendungTransporte).at(1).germanText);
    }

    // A pending toggle is stored before another user's flags are shown.
    void pendingToggleBeforeUserChange()
    {
        // The CRM page is opened first so that it holds ANNA's flags when it is hidden again.
        // Without the isOpen check here, the last line of the test could pass on a page that had
        // never loaded anything.
        CompanionRightsPage* before = showPage("tsCRM");
        QVERIFY(before && before->model()->isOpen());
        CompanionRightsPage* p = showPage("tsZugrJyvantoSync");
        QVERIFY(p);
        QVERIFY(toggle(p, "OUTLOOK_KONTAKTE_QUORAN"));
        // The post has to happen while ANNA is still the page's user. The checks below cover both
        // halves: her two flags are 1 and BERND has none.
        QVERIFY(chooseUser("BERND"));
        QCOMPARE(flag("ANNA", "OUTLOOK_KONTAKTE_QUORAN"), 1);
        QCOMPARE(flag("ANNA", "OUTLOOK_KONTAKTE"), 1);
        QCOMPARE(flagsOn("BERND", kAnwendungJyvantoSync), 0);
        QCOMPARE(p->model()->fieldValue(0, "USERNAME").toString(), QString("BERND"));
        // Only the page shown reads the new user's flags.
        QVERIFY(!before->model()->isOpen());
    }

    // A pending toggle is stored before a side button acts; grant and revoke change the
    // chosen user's flags only.
    void sideButtonsPostFirstAndActOnTheUser()
    {
        CompanionRightsPage* p = showPage("tsTerminManager");
        QVERIFY(p);
        QVERIFY(toggle(p, "TERMIN_MANAGER_AUFGABEN"));
        QTest::mouseClick(button(p, "btnRechteVerteilen_"), Qt::LeftButton);
        QCOMPARE(flag("ANNA", "TERMIN_MANAGER_AUFGABEN"), 1);
        QCOMPARE(flag("ANNA", "TERMIN_MANAGER"), 1);
        // The count has no condition on ANWENDUNG. 18 is the number of rights of this page's
        // application, so it also shows that the button gave ADMIN no rows of the other three.
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM jyvuse2_a WHERE USERNAME = 'ADMIN'"), 18);

        // Moves off the first row so that the later check on row 4 can tell a kept cursor from one
        // that was reset by the reload.
        QVERIFY(testsupport::clickIndex(p->grid(), p->model()->index(4, 2)));
        QTest::mouseClick(button(p, "btnAlleRechteZuweisen_"), Qt::LeftButton);
        QCOMPARE(flagsOn("ANNA", kAnwendungTermin), 18);
        QCOMPARE(flagsOn("ANNA", kAnwendungCrm), 0);
        QCOMPARE(flagsOn("BERND", kAnwendungTermin), 0);
        QCOMPARE(p->model()->fieldValue(17, "CODE").toInt(), 1);
        QCOMPARE(p->model()->currentRow(), 4);

        // All 18 flags are 1 by now, so this click unticks one and leaves that change pending when
        // the revoke button is pressed.
        QVERIFY(toggle(p, "TERMIN_MANAGER_ADMINISTRATOR"));
        QTest::mouseClick(button(p, "btnAlleRechteEntfernen_"), Qt::LeftButton);
        QCOMPARE(flagsOn("ANNA", kAnwendungTermin), 0);
        QCOMPARE(p->model()->fieldValue(0, "CODE").toInt(), 0);
    }

    // A user without flags sees an empty page until the distribution gives him rows with 0.
    void newUserGetsRowsByDistribution()
    {
        QVERIFY(m_fx->db.exec("INSERT INTO JYVUSER (ID, KURZNAME) VALUES (10, 'CARL')"));
        // CARL was inserted after init had shown the user list, so he is chosen by this call and
        // not by a click.
        access()->MakeSQLZugrUser("CARL");
        CompanionRightsPage* p = showPage("tsCRM");
        QVERIFY(p);
        QCOMPARE(p->model()->rowCount(), 0);
        QCOMPARE(p->descriptionLabel()->text(), QString());
        QTest::mouseClick(button(p, "btnRechteVerteilen_"), Qt::LeftButton);
        QCOMPARE(p->model()->rowCount(), 20);
        // Again without a condition on ANWENDUNG: the 20 rows are all CARL has, so the button
        // served only the application of its page, and each flag starts at 0.
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM jyvuse2_a WHERE USERNAME = 'CARL' AND CODE = 0"), 20);
    }

    // A refused rewrite keeps the old catalogue, shows the error and leaves the button
    // enabled.
    void refusedCatalogueRewrite()
    {
        const QSqlDatabase db = dm()->ADOConnection1->database();
        // Marks all 20 descriptions, so that rows of the old catalogue can be told from rewritten
        // ones. It comes before showPage because the page must read the marked text.
        QVERIFY(
            m_fx->db.exec("UPDATE jyvuse3_a SET BEZEICHNUNG = 'von Hand' WHERE ANWENDUNG = 'Quoran-CRM'"));
        CompanionRightsPage* crm = showPage("tsCRM");
        QVERIFY(crm);
        QCOMPARE(crm->descriptionLabel()->text(), QString("von Hand"));
        // Only the insert of this one key is refused, the others would pass. That all 20 marked
        // rows are still there afterwards shows that the rewrite is undone as a whole.
        QVERIFY(testsupport::refuseStatement(db, "jyvuse3_a", testsupport::WriteKind::Insert,
                                             "NEW.KEYCODE = 'CRM_FAKTURA'"));
        // The message opens while the click is being handled, so the expected answer has to be
        // queued before it.
        m_fx->ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        QTest::mouseClick(button(crm, "btnAlleRechteErzeugen_"), Qt::LeftButton);
        QVERIFY(button(crm, "btnAlleRechteErzeugen_")->isEnabled());
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM jyvuse3_a WHERE ANWENDUNG = 'Quoran-CRM' AND "
                                "BEZEICHNUNG = 'von Hand'"),
                 20);
    }

    // The rewritten catalogue's descriptions show at once; the button serves once a run.
    void catalogueRewrittenOncePerRun()
    {
        CompanionRightsPage* sync = showPage("tsZugrJyvantoSync");
        QVERIFY(sync);
        QVERIFY(
            m_fx->db.exec("UPDATE jyvuse3_a SET BEZEICHNUNG = 'von Hand' WHERE ANWENDUNG = 'JyvantoSync'"));
        QTest::mouseClick(button(sync, "btnAlleRechteErzeugen_"), Qt::LeftButton);
        QVERIFY(!button(sync, "btnAlleRechteErzeugen_")->isEnabled());
        // Counts the rows that no longer carry the mark. 13 is the whole catalogue of this
        // application, so no description was left over.
        QCOMPARE(m_fx->db.count("SELECT COUNT(*) FROM jyvuse3_a WHERE ANWENDUNG = 'JyvantoSync' AND "
                                "BEZEICHNUNG <> 'von Hand'"),
                 13);
        QCOMPARE(sync->descriptionLabel()->text(), companionRightsOf(kAnwendungJyvantoSync).at(0).germanText);
        QCOMPARE(sync->model()->rowCount(), 13);
    }

    // A flag the database refuses stays ticked in the grid, and the click on another
    // user does not take the page away from the user it belongs to; once the database
    // takes it, the same click stores it and shows the other user's flags.
    void refusedToggleKeepsTheRowAndTheUser()
    {
        const QSqlDatabase db = dm()->ADOConnection1->database();
        CompanionRightsPage* p = showPage("tsCRM");
        QVERIFY(p);
        QVERIFY(testsupport::refuseStatement(db, "jyvuse2_a", testsupport::WriteKind::Update,
                                             "NEW.KEYCODE = 'CRM_KONTAKTE'"));
        // The toggle succeeds although the trigger is in place, because it only changes the model.
        // The refusal comes with the post, which the click on BERND starts.
        QVERIFY(toggle(p, "CRM_KONTAKTE"));
        m_fx->ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        QVERIFY(chooseUser("BERND"));
        // Lets queued events run, so that the user list has settled before its current row is
        // read.
        QTest::qWait(0);
        QVERIFY(m_fx->ui.verifyAllConsumed());
        QCOMPARE(access()->currentKurzname(), QString("ANNA"));
        // The highlighted row of the view and the current row of the model must agree again,
        // otherwise the list would point at BERND while the page shows ANNA.
        QCOMPARE(access()->grdUser()->currentIndex().row(), access()->model()->currentRow());
        QCOMPARE(p->model()->fieldValue(rowOfKey(p, "CRM_KONTAKTE"), "USERNAME").toString(), QString("ANNA"));
        QCOMPARE(p->model()->fieldValue(rowOfKey(p, "CRM_KONTAKTE"), "CODE").toInt(), 1);
        QCOMPARE(flag("ANNA", "CRM_KONTAKTE"), 0);

        // The trigger's name is put together from the table and the kind of statement. With it
        // gone, the change still pending in the grid can be posted without a new tick.
        QVERIFY(testsupport::execSql(db, "DROP TRIGGER refuse_jyvuse2_a_UPDATE"));
        QVERIFY(chooseUser("BERND"));
        QCOMPARE(flag("ANNA", "CRM_KONTAKTE"), 1);
        QCOMPARE(access()->currentKurzname(), QString("BERND"));
        QCOMPARE(p->model()->fieldValue(0, "USERNAME").toString(), QString("BERND"));
    }

    // A refused coupled flag undoes the posted one too, and the error is shown.
    void refusedCoupledFlagUndoesThePost()
    {
        const QSqlDatabase db = dm()->ADOConnection1->database();
        QVERIFY(testsupport::refuseStatement(db, "jyvuse2_a", testsupport::WriteKind::Update,
                                             "NEW.KEYCODE = 'CRM_KONTAKTE'"));
        CompanionRightsPage* p = showPage("tsCRM");
        QVERIFY(p);
        // The trigger lets this key's own update pass and refuses only the coupled CRM_KONTAKTE.
        // The post therefore fails at the coupled flag, and a count of 0 shows that the first
        // update was taken back.
        QVERIFY(toggle(p, "CRM_KATEGORIE_DELETE"));
        m_fx->ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        QTest::mouseClick(button(p, "btnSpeichern_"), Qt::LeftButton);
        QCOMPARE(flagsOn("ANNA", kAnwendungCrm), 0);
        // Unlike a refusal of the toggled flag itself, which stays ticked and pending, a refused
        // coupled flag leaves the row at 0 with nothing to post.
        QCOMPARE(p->model()->fieldValue(rowOfKey(p, "CRM_KATEGORIE_DELETE"), "CODE").toInt(), 0);
        QVERIFY(!p->model()->hasPending());
    }
};

QNADMIN_TEST_MAIN(TestCompanionRights)
#include "tst_companionrights.moc"
