// The user editor on SQLite and MariaDB: the company reconciliation with the staff
// row, the Windows logins, the home branch and the permitted branches, its keys,
// rules and texts, driven through its widgets.
#include "admin/DInputUser.h"
#include "admin/UserLoginsPanel.h"
#include "dialogs/DSuchBearb.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/suite/xFirmenID.h"
#include "tests/admin/AdminDialogFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using testsupport::ScopedFakeUi;

namespace {

// A fixed clock for the fake UI. The login test hands it over before building the editor, so the
// date stamped on a new login can be compared with 2026-03-05 on whatever day the test runs.
const QDateTime kNow(QDate(2026, 3, 5), QTime(10, 0));

// The base record for most tests. ID, short name, names and staff number repeat the seeded JYVUSER
// row 5, so the seeded logins and branches belong to this user. Tests that need another case
// change single fields of this copy; fields not set here keep the defaults of UserEditorValues.
UserEditorValues anna()
{
    UserEditorValues v;
    v.i_JYVUSER_ID = 5;
    v.sKurzname = QStringLiteral("ANNA");
    v.sVorname = QStringLiteral("Anna");
    v.sNachname = QStringLiteral("Alt");
    v.sPersNr = QStringLiteral("41");
    return v;
}

// Returns the texts in list order, so comparing the result checks the sorting and any blank entry
// as well as the content.
QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Clicks the check box's indicator (the box may be wider than its text).
void clickCheckBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Exact, case-sensitive search in column 0. The first match wins; -1 means that no row has the
// text. Callers look rows up by text because a row's position may change once new logins have been
// posted.
int rowWith(const QAbstractItemModel* model, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == text)
            return row;
    return -1;
}

} // namespace

// Each test function runs once per database backend, and a data-driven one once per backend and
// data row. Qt calls init() before and cleanup() after each of these runs, so each starts from
// freshly seeded rows and reset settings in the shared fixture f. The tests follow one order:
// settings and extra rows first, then ScopedFakeUi, then the dialog. An expected message is queued
// before the action that raises it, and verifyAllConsumed() later proves that it was shown.
class TestUserEditor : public QObject
{
    Q_OBJECT

    AdminDialogFixture f;

    // Returns a bool because QVERIFY leaves a function with a plain return and so cannot be used
    // in one that has a result. init() checks the bool.
    bool seed()
    {
        QString error;
        // The && chain stops at the first insert that fails, so error holds the text of that
        // insert. Several rows are chosen for later tests: the branch is stored as "hh" while the
        // list has "HH", the profiles are not in alphabetical order, and 41 is the highest staff
        // number in JYVUSER.
        const bool ok =
            testsupport::insertRows(f.database(), "FILIALEN", {"FILIALE", "BEZEICHNUNG", "STATUSNR"},
                                    {{"*", "Alle", 0}, {"HH", "Hamburg", 0}, {"MUC", "München", 0}},
                                    &error) &&
            testsupport::insertRows(
                f.database(), "JYVUSER", {"ID", "KURZNAME", "VORNAME", "NACHNAME", "PERSNR"},
                {{5, "ANNA", "Anna", "Alt", 41}, {6, "BERT", "Bert", "Berg", 7}}, &error) &&
            testsupport::insertRows(f.database(), "jyvuserfiliale", {"JYVUSER_ID", "FILIALE"}, {{5, "hh"}},
                                    &error) &&
            testsupport::insertRows(f.database(), "JyvUserAccounts", {"JYVUSER_ID", "AccountName", "ERFUSER"},
                                    {{5, "anna.alt", "ALT"}}, &error) &&
            testsupport::insertRows(f.database(), "LOGINS", {"USERKURZNAME", "AccountName", "PCNAME"},
                                    {{"ANNA", "anna.pc", "PC1"},
                                     {"ANNA", "anna.pc", "PC1"},
                                     {"ANNA", QVariant(), "PC2"},
                                     {"BERT", "bert.pc", "PC3"}},
                                    &error) &&
            testsupport::insertRows(f.database(), "AUFTRINFO_PROFILE", {"PROFIL_NAME"},
                                    {{"Standard"}, {"Kurz"}}, &error) &&
            testsupport::insertRows(f.database(), "ARTGRUPPEN_FAVORITEN", {"FAVORITENNAME"}, {{"Fav1"}},
                                    &error);
        // Records the database's own error text as the failure; the false result then ends init()
        // through its QVERIFY.
        if (!ok)
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return ok;
    }
    // Reads the logins of all users straight from the table, past the editor's model, so it shows
    // what has really been written. Each row is one string with its columns joined by "|", such as
    // "anna.alt|5|ALT"; ORDER BY keeps the order the same on both backends.
    QStringList accounts() const
    {
        return f.rows("SELECT AccountName, JYVUSER_ID, ERFUSER FROM JyvUserAccounts ORDER BY AccountName");
    }

private Q_SLOTS:
    // Qt's hook for global test data: the backend column added here is what init() fetches, and it
    // multiplies every test function by the backends.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        // The connection has to exist before seed() can insert. resetState() comes before the
        // assignments below it, so it cannot undo them.
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(f.connect(backend));
        QVERIFY(seed());
        f.resetState();
        f.state().iUserFirmenID = -1;
        // The administrator's current branch. starHomeBranchReplaced() expects exactly this value
        // in place of a "*".
        f.state().sFiliale = QStringLiteral("HH");
        // The company block is set through a free function and not held in the fixture, so it
        // would outlast a test. It is cleared here and again in cleanup(), because
        // companyReconciliation() sets block 10 while valuesRoundTrip() relies on there being
        // none.
        xSetFirmenBlock(kKeinFirmenBlock);
    }
    // Qt also calls this after a failed test, so a block set by that test does not reach the next
    // one.
    void cleanup()
    {
        xSetFirmenBlock(kKeinFirmenBlock);
        f.disconnect();
    }

    void companyReconciliation_data();
    void companyReconciliation();
    void loginsNewAppendDelete();
    void loginsOfUnsavedUser();
    void loginsOfAShortNameWithApostrophe();
    void refusedLoginKeepsEditorOpen_data();
    void refusedLoginKeepsEditorOpen();
    void starHomeBranchReplaced();
    void branchTicksIgnoreCase();
    void unreadableBranchesTurnOkOff();
    void unreadableLoginNamesSaidOnce();
    void valuesRoundTrip();
    void keysAndRules();
    void informationAndHelp();
    void staffNumberAndStaffPicker();
};

// staff and staffAfter are company numbers, while item and itemAfter are positions in the company
// box. With block 10 the number is 10 plus the position: position 2 is company 12, and position 0
// is "Alle Firmen".
void TestUserEditor::companyReconciliation_data()
{
    QTest::addColumn<int>("staff");  // FirmenID of the staff row; -1: none
    QTest::addColumn<int>("item");   // company chosen for the user
    QTest::addColumn<int>("answer"); // to the offer of the staff company; 0: not asked
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("staffAfter");
    QTest::addColumn<int>("itemAfter");
    // The offer is made only when the user has no company and the staff row has one. Yes moves the
    // box to position 2, company 12; the staff row already says 12 and stays so.
    QTest::newRow("staff 12, none chosen, taken") << 12 << 0 << int(mrYes) << true << 12 << 2;
    QTest::newRow("staff 12, none chosen, declined") << 12 << 0 << int(mrNo) << true << 12 << 0;
    // Once a company is chosen for the user it wins without a question: storing changes the staff
    // row from 11 to 12.
    QTest::newRow("staff 11, 12 chosen: staff row follows") << 11 << 2 << 0 << true << 12 << 2;
    // The same input as the row before, but the check refuses it. The box keeps the choice, and
    // the staff row stays at 11 even though storeStaffCompany() is still called.
    QTest::newRow("input refused: staff row unchanged") << 11 << 2 << 0 << false << 11 << 2;
    QTest::newRow("same company") << 12 << 2 << 0 << true << 12 << 2;
    // Without a staff row there is nothing to compare or to follow, and storing must not create
    // one.
    QTest::newRow("no staff row") << -1 << 1 << 0 << true << -1 << 1;
}

// Block 10: companies 11 Nord, 12 Süd, 13 Ost.
void TestUserEditor::companyReconciliation()
{
    QFETCH(int, staff);
    QFETCH(int, item);
    QFETCH(int, answer);
    QFETCH(bool, accepted);
    QFETCH(int, staffAfter);
    QFETCH(int, itemAfter);
    // Block, names and the administrator's company are set before the dialog is built, because the
    // box is already filled after construction, ahead of setValues().
    xSetFirmenBlock(10);
    xSetFirmenName(11, QStringLiteral("Nord"));
    xSetFirmenName(12, QStringLiteral("Süd"));
    xSetFirmenName(13, QStringLiteral("Ost"));
    f.state().iUserFirmenID = 10;
    // The seed leaves PERS without a row for ANNA, so -1 gives the case without a staff row.
    // Otherwise the row carries the short name and staff number that anna() has.
    if (staff >= 0)
        QVERIFY(testsupport::insertRows(f.database(), "PERS",
                                        {"PERSNR", "KURZZEICHEN", "TAETIGKSCHL", "FirmenID"},
                                        {{41, "ANNA", 1, staff}}));
    ScopedFakeUi ui;
    TDlgInputUser dlg(nullptr, f.dm());
    QVERIFY(dlg.labFirma->isVisibleTo(&dlg));
    QCOMPARE(itemTexts(dlg.cboFirma), (QStringList{"Alle Firmen", "Nord", "Süd", "Ost"}));
    UserEditorValues values = anna();
    values.iFirmenID = 10 + item;
    dlg.setValues(values);
    // Counts the calls, so that the test notices if OK skips the input check or runs it twice, for
    // instance once before and once after the question.
    int checks = 0;
    dlg.setInputCheck([&](const UserEditorValues&) {
        ++checks;
        return accepted;
    });
    QVERIFY(AdminDialogFixture::showActive(dlg));
    // Queued before the click, since the question is asked and answered while the click is being
    // handled. In the rows with answer 0 nothing is queued, as no question belongs there.
    if (answer != 0)
        ui->expectMessage(
            answer,
            "\"ANNA\" ist in den Stammdaten -> Bearbeiter/Personen/Ressourcen \r\nzu der Firma \"Süd\" "
            "eingetragen.\r\n\r\nHier jecoch ist für den User keine Firma ausgewählt!\r\nJetzt Firma "
            "\"Süd\" in die Benutzerdaten übernehmen?\r\n",
            MsgDlgType::Confirmation);
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(checks, 1);
    // The editor's results are 1 for OK and 2 for cancel. 0 is the starting value of a QDialog, so
    // here it means that the refused editor has not been closed.
    QCOMPARE(dlg.result(), accepted ? 1 : 0);
    QCOMPARE(dlg.cboFirma->currentIndex(), itemAfter);
    QCOMPARE(dlg.values().iFirmenID, 10 + itemAfter);
    // OK leaves the write to the caller, which stores it with the user row.
    QCOMPARE(f.rows("SELECT FirmenID FROM PERS WHERE KURZZEICHEN = 'ANNA'"),
             staff < 0 ? QStringList() : QStringList{QString::number(staff)});
    // Called for refused input too, which proves that the method itself holds back the write: in
    // that row FirmenID must still be 11 afterwards. The query object comes from the caller.
    dlg.storeStaffCompany(f.dm()->qry1);
    QCOMPARE(f.rows("SELECT FirmenID FROM PERS WHERE KURZZEICHEN = 'ANNA'"),
             staffAfter < 0 ? QStringList() : QStringList{QString::number(staffAfter)});
}

// The short name read from the user list is the key as stored, an apostrophe included.
void TestUserEditor::loginsOfAShortNameWithApostrophe()
{
    ScopedFakeUi ui;
    QString error;
    // ID 7 and this short name are not in the seed, so the single login found below can only come
    // from these two rows.
    QVERIFY2(testsupport::insertRows(f.database(), "JYVUSER", {"ID", "KURZNAME"}, {{7, "O'HARA"}}, &error) &&
                 testsupport::insertRows(f.database(), "LOGINS", {"USERKURZNAME", "AccountName", "PCNAME"},
                                         {{"O'HARA", "ohara.pc", "PC9"}}, &error),
             qPrintable(error));
    TDlgInputUser dlg(nullptr, f.dm());
    UserEditorValues values;
    values.i_JYVUSER_ID = 7;
    values.sKurzname = QStringLiteral("O'HARA");
    dlg.setValues(values);
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(testsupport::clickTab(dlg.pagectrlMain->tabBar(), "Anmeldungen"));
    // Put into SQL text as it stands, the apostrophe would end the literal after the O and the
    // read would fail. Escaped twice, it would match no row. One row shows that the key arrived
    // unchanged.
    QCOMPARE(dlg.panAnmeldungen->grdLogins()->model()->rowCount(), 1);
    QVERIFY(ui->verifyAllConsumed());
}

// "Neu", a double click on a login used before, "Speichern" and "Löschen": each row
// is stamped with the user, today and the administrator; nothing is asked.
void TestUserEditor::loginsNewAppendDelete()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    TDlgInputUser dlg(nullptr, f.dm());
    dlg.setValues(anna());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(testsupport::clickTab(dlg.pagectrlMain->tabBar(), "Anmeldungen"));
    UserLoginsPanel* logins = dlg.panAnmeldungen;
    // ANNA has three LOGINS rows: two are identical and count once, and the third has a null
    // account and is left out. BERT's row belongs to another user.
    QCOMPARE(logins->grdLogins()->model()->rowCount(), 1); // distinct, without the empty account
    QCOMPARE(logins->accountsModel()->rowCount(), 1);
    QVERIFY(logins->btnNeu()->isEnabled());

    // The earlier login "anna.pc" is taken over as a new row beside "anna.alt", so the accounts go
    // from 1 to 2.
    QVERIFY(testsupport::doubleClickIndex(logins->grdLogins(), logins->grdLogins()->model()->index(0, 0)));
    QCOMPARE(logins->accountsModel()->rowCount(), 2);
    QTest::mouseClick(dlg.btnWeiter, Qt::LeftButton); // leaving the page posts
    QCOMPARE(dlg.pagectrlMain->currentWidget(), dlg.tsMultilager);
    // Only the new row carries ADMIN. "anna.alt" keeps ALT, so posting does not stamp rows that
    // were there before.
    QCOMPARE(accounts(), (QStringList{"anna.alt|5|ALT", "anna.pc|5|ADMIN"}));
    // Comparing only the start leaves the form of the time part open. value(0) gives an empty
    // string when no row is found, so the check fails instead of reading past the end of the list.
    QVERIFY(f.rows("SELECT ERFDAT FROM JyvUserAccounts WHERE AccountName = 'anna.pc'")
                .value(0)
                .startsWith("2026-03-05"));

    QTest::mouseClick(dlg.btnZurueck, Qt::LeftButton);
    QTest::mouseClick(logins->btnNeu(), Qt::LeftButton);
    EditableGridModel* model = logins->accountsModel();
    // "Neu" makes the added row the current one, so currentRow() has to be read after that click.
    QVERIFY(model->setData(model->index(model->currentRow(), 0), "anna.neu"));
    QTest::mouseClick(logins->findChild<QPushButton*>("btnSpeichern"), Qt::LeftButton);
    QCOMPARE(accounts(), (QStringList{"anna.alt|5|ALT", "anna.neu|5|ADMIN", "anna.pc|5|ADMIN"}));

    // "Löschen" works on the current row, so the row is clicked first. The list now holds three
    // logins, and the row is looked up by its name.
    QVERIFY(testsupport::clickIndex(logins->grdAccounts(), model->index(rowWith(model, "anna.alt"), 0)));
    QTest::mouseClick(logins->findChild<QPushButton*>("btnLoeschen"), Qt::LeftButton);
    QCOMPARE(accounts(), (QStringList{"anna.neu|5|ADMIN", "anna.pc|5|ADMIN"}));
    QTest::mouseClick(dlg.btnCancel(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 2);
    QCOMPARE(accounts().size(), 2); // the logins are the editor's own writes
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserEditor::refusedLoginKeepsEditorOpen_data()
{
    // Two ways to the same write: "Speichern" posts directly, OK posts on its way to closing. A
    // failed post must stop the closing as well.
    QTest::addColumn<QString>("button"); // what posts the new login
    QTest::newRow("OK") << "btnOK";
    QTest::newRow("Speichern") << "btnSpeichern";
}

// A refused login is shown; the editor stays open with the login pending and the
// stored logins unchanged.
void TestUserEditor::refusedLoginKeepsEditorOpen()
{
    QFETCH(QString, button);
    ScopedFakeUi ui;
    // The trigger refuses only inserts of this one name, so reading the logins and the stored
    // "anna.alt" are not affected.
    QVERIFY(testsupport::refuseStatement(f.database(), "JyvUserAccounts", testsupport::WriteKind::Insert,
                                         "NEW.AccountName = 'anna.neu'"));
    TDlgInputUser dlg(nullptr, f.dm());
    dlg.setValues(anna());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(testsupport::clickTab(dlg.pagectrlMain->tabBar(), "Anmeldungen"));
    UserLoginsPanel* logins = dlg.panAnmeldungen;
    QTest::mouseClick(logins->btnNeu(), Qt::LeftButton);
    EditableGridModel* model = logins->accountsModel();
    QVERIFY(model->setData(model->index(model->currentRow(), 0), "anna.neu"));
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    // OK comes from the dialog's accessor, "Speichern" from a search by object name. That search
    // gives null if the name does not match, hence the check before the click.
    QAbstractButton* post = button == "btnOK" ? dlg.btnOK() : logins->findChild<QPushButton*>("btnSpeichern");
    QVERIFY(post);
    QTest::mouseClick(post, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.result(), 0);
    // The refused row is still pending in the model, so what was typed is not lost and can be
    // corrected or posted again.
    QVERIFY(model->hasPending());
    QCOMPARE(accounts(), QStringList{"anna.alt|5|ALT"});
}

// A user not yet saved has no ID: no login can be added for nobody.
void TestUserEditor::loginsOfUnsavedUser()
{
    ScopedFakeUi ui;
    TDlgInputUser dlg(nullptr, f.dm());
    UserEditorValues values = anna();
    // Only the ID is cleared. The short name stays, so the earlier logins, which are found by
    // short name, still give a row to double-click below.
    values.i_JYVUSER_ID = 0;
    dlg.setValues(values);
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(testsupport::clickTab(dlg.pagectrlMain->tabBar(), "Anmeldungen"));
    UserLoginsPanel* logins = dlg.panAnmeldungen;
    QVERIFY(!logins->btnNeu()->isEnabled());
    QCOMPARE(logins->accountsModel()->rowCount(), 0);
    // The double click is a second way to add a login, and the disabled "Neu" button does not
    // cover it. It has to be refused by itself, here without a message.
    QVERIFY(testsupport::doubleClickIndex(logins->grdLogins(), logins->grdLogins()->model()->index(0, 0)));
    QCOMPARE(logins->accountsModel()->rowCount(), 0);
    // An empty login page must not block saving a new user: OK closes with 1, and no login with ID
    // 0 is written.
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(accounts(), QStringList{"anna.alt|5|ALT"});
}

// A stored "*" stands for all branches and cannot be a home branch. The warning is queued after
// setValues() and before showing, so the replacement by the current branch takes place when the
// editor is shown.
void TestUserEditor::starHomeBranchReplaced()
{
    f.state().bMultiLager = true;
    ScopedFakeUi ui;
    TDlgInputUser dlg(nullptr, f.dm());
    UserEditorValues values = anna();
    values.sFiliale = QStringLiteral("*");
    dlg.setValues(values);
    ui->expectMessage(
        mrOk,
        "Ein \"Stern\" [*] als Standard-Lager ist hier nicht zulässig!\r\n\r\nAls Standard-Lager wird "
        "jetzt die aktuelle Filiale eingetragen [HH]\r\n",
        MsgDlgType::Warning);
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->beepCount(), 1);
    // The "*" row of FILIALEN is not offered, so it cannot be chosen again by hand.
    QCOMPARE(itemTexts(dlg.cboFiliale), (QStringList{"HH", "MUC"}));
    // The replacement also reaches values(), so it is what the caller gets to store.
    QCOMPARE(dlg.values().sFiliale, QStringLiteral("HH"));
}

// "hh" stored for the user ticks the listed "HH"; the home branch keeps its spelling.
void TestUserEditor::branchTicksIgnoreCase()
{
    f.state().bMultiLager = true;
    ScopedFakeUi ui;
    TDlgInputUser dlg(nullptr, f.dm());
    UserEditorValues values = anna();
    values.sFiliale = QStringLiteral("muc");
    dlg.setValues(values);
    QVERIFY(AdminDialogFixture::showActive(dlg));
    // FILIALEN has three rows; "*" is left out of the ticks as well.
    QCOMPARE(dlg.CheckListBox_Filialen->count(), 2);
    QCOMPARE(dlg.CheckListBox_Filialen->item(0)->text(), QStringLiteral("HH"));
    QCOMPARE(dlg.CheckListBox_Filialen->item(0)->checkState(), Qt::Checked);
    QCOMPARE(dlg.CheckListBox_Filialen->item(1)->checkState(), Qt::Unchecked);
    // "muc" is matched to the listed "MUC" at position 1, yet values() returns the stored
    // spelling. An editor opened and closed without a change therefore does not alter the home
    // branch.
    QCOMPARE(dlg.cboFiliale->currentIndex(), 1);
    QCOMPARE(dlg.values().sFiliale, QStringLiteral("muc"));
    // The permitted branches behave the other way: they come from the ticked items, so the stored
    // "hh" comes back in the listed spelling "HH".
    QCOMPARE(dlg.values().slZulaessigeFilialen, QStringList{"HH"});
}

// Branches that could not be read are said once, in German first; OK is off so no
// tick can replace the stored branches, and Abbrechen still closes.
void TestUserEditor::unreadableBranchesTurnOkOff()
{
    f.state().bMultiLager = true;
    QVERIFY(f.exec("DROP TABLE jyvuserfiliale"));
    ScopedFakeUi ui;
    // The expected text is only the beginning of the message. The whole text, with the database
    // error in it, is checked below through messages().
    ui->expectMessage(mrOk, "Die Filialen des Benutzers", MsgDlgType::Warning);
    TDlgInputUser dlg(nullptr, f.dm());
    dlg.setValues(anna());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().text.section('\n', 0, 0),
             QStringLiteral("Die Filialen des Benutzers konnten nicht gelesen werden:"));
    // After the first line comes the database's own error, which must name the table. Case is
    // ignored because the backends may spell the table name differently.
    QVERIFY(ui->messages().first().text.section('\n', 1).contains("jyvuserfiliale", Qt::CaseInsensitive));
    QVERIFY(!dlg.btnOK()->isEnabled());
    QTest::mouseClick(dlg.btnCancel(), Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
}

// Neither the login names nor the earlier logins can be read: one message, naming
// the first read; the second is not tried.
void TestUserEditor::unreadableLoginNamesSaidOnce()
{
    // Both tables are dropped so that a second read, if it were tried, would fail as well and
    // raise a message that is not queued.
    QVERIFY(f.exec("DROP TABLE JyvUserAccounts"));
    QVERIFY(f.exec("DROP TABLE LOGINS"));
    ScopedFakeUi ui;
    ui->expectMessage(mrOk, "Die Anmeldenamen des Benutzers konnten nicht gelesen werden:\n",
                      MsgDlgType::Error);
    TDlgInputUser dlg(nullptr, f.dm());
    dlg.setValues(anna());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(ui->verifyAllConsumed());
    // The error names JyvUserAccounts and not LOGINS, which fixes the order of the two reads.
    QVERIFY(ui->messages().first().text.section('\n', 1).contains("JyvUserAccounts", Qt::CaseInsensitive));
}

void TestUserEditor::valuesRoundTrip()
{
    ScopedFakeUi ui;
    TDlgInputUser dlg(nullptr, f.dm());
    // Sorted by name, although "Standard" was inserted before "Kurz". The blank first entry allows
    // a user without a profile.
    QCOMPARE(itemTexts(dlg.cboAuftrInfoProfil), (QStringList{"", "Kurz", "Standard"}));
    QVERIFY(!dlg.labFirma->isVisibleTo(&dlg));
    UserEditorValues v = anna();
    v.sEmail = "anna@example.org";
    v.sBearbeiter = "AA";
    v.sAuftrInfoProfil = "Standard";
    v.sFavoritengruppe = "Fav1";
    v.bGesperrt = true;
    v.iMaxRabattLimit = 15;
    v.iMaxKreditLimit = 5000;
    // This right has to be set together with the next one: the invoice right depends on it, and
    // the editor clears the invoice box when the order box is not ticked, as keysAndRules() shows.
    v.bNurEigeneAuftraegeSehen = true;
    v.bNurEigeneRechnungenSehen = true;
    v.bDarfTranspBestFreigeben = true;
    v.bInfoArtikelAusgebucht = true;
    v.sFiliale = "HH";
    v.bLagerWechseln = true;
    v.bFilialAuftragSperre = true;
    v.bSyncMitZentrale = true;
    v.iZulAuftrNrVon = 100;
    // The upper limit of nine nines still fits an int. A spin box with a smaller range would cut
    // it down, and the comparison below would then fail.
    v.iZulAuftrNrBis = 999999999;
    v.iZulRechNrVon = 3;
    v.iZulRechNrBis = 4;
    dlg.setValues(v);
    QVERIFY(AdminDialogFixture::showActive(dlg));
    const UserEditorValues back = dlg.values();
    QCOMPARE(back.sKurzname, v.sKurzname);
    QCOMPARE(back.sPersNr, v.sPersNr);
    QCOMPARE(back.sEmail, v.sEmail);
    QCOMPARE(back.sBearbeiter, v.sBearbeiter);
    QCOMPARE(back.sAuftrInfoProfil, v.sAuftrInfoProfil);
    QCOMPARE(back.sFavoritengruppe, v.sFavoritengruppe);
    QCOMPARE(back.bGesperrt, true);
    // Comparing with a filled optional tells a real 15 from a limit that is not set, which would
    // otherwise be easy to confuse with 0.
    QCOMPARE(back.iMaxRabattLimit, std::optional<int>(15));
    QCOMPARE(back.iMaxKreditLimit, std::optional<int>(5000));
    QCOMPARE(back.bNurEigeneRechnungenSehen, true);
    QCOMPARE(back.bDarfTranspBestFreigeben, true);
    QCOMPARE(back.bInfoArtikelAusgebucht, true);
    QCOMPARE(back.sFiliale, QStringLiteral("HH"));
    QCOMPARE(back.bFilialAuftragSperre, true);
    QCOMPARE(back.bSyncMitZentrale, true);
    QCOMPARE(back.iZulAuftrNrBis, std::optional<int>(999999999));
    QCOMPARE(back.iZulRechNrVon, std::optional<int>(3));
    // Without a company block the company choice is hidden, and the values carry -1 instead of a
    // number from a block.
    QCOMPARE(back.iFirmenID, -1);
    QVERIFY(dlg.width() >= 1260);
}

// Two editors are needed, because F2 and Escape each close the one they are pressed in.
void TestUserEditor::keysAndRules()
{
    ScopedFakeUi ui;
    {
        TDlgInputUser dlg(nullptr, f.dm());
        dlg.setValues(anna());
        QVERIFY(AdminDialogFixture::showActive(dlg));
        QVERIFY(!dlg.chkNurEigeneRechnungenSEHEN->isEnabled());
        clickCheckBox(dlg.chkNurEigeneAuftraegeSEHEN);
        QVERIFY(dlg.chkNurEigeneRechnungenSEHEN->isEnabled());
        // Ticked directly, so that unticking the order box below has something to clear.
        dlg.chkNurEigeneRechnungenSEHEN->setChecked(true);
        clickCheckBox(dlg.chkNurEigeneAuftraegeSEHEN);
        QVERIFY(!dlg.chkNurEigeneRechnungenSEHEN->isEnabled());
        // Being disabled is not enough: a box left ticked while disabled could still be read as a
        // granted right.
        QVERIFY(!dlg.chkNurEigeneRechnungenSEHEN->isChecked());

        QVERIFY(testsupport::clickTab(dlg.pagectrlMain->tabBar(), "MultiLager und Mandanten"));
        // The same rule for the second pair of boxes. Their tab is opened first, because the
        // simulated clicks need a visible box.
        QVERIFY(!dlg.chkLagerWechselKennzImAuftrag->isEnabled());
        clickCheckBox(dlg.chkLagerWechselKennz);
        QVERIFY(dlg.chkLagerWechselKennzImAuftrag->isEnabled());
        dlg.chkLagerWechselKennzImAuftrag->setChecked(true);
        clickCheckBox(dlg.chkLagerWechselKennz);
        QVERIFY(!dlg.chkLagerWechselKennzImAuftrag->isEnabled());
        QVERIFY(!dlg.chkLagerWechselKennzImAuftrag->isChecked());

        QTest::mouseClick(dlg.btnWeiter, Qt::LeftButton);
        QCOMPARE(dlg.pagectrlMain->currentWidget(), dlg.tsNummernkreise);
        QTest::mouseClick(dlg.btnWeiter, Qt::LeftButton); // no page past the last
        QCOMPARE(dlg.pagectrlMain->currentWidget(), dlg.tsNummernkreise);

        // F2 is sent to the spin box and not to the dialog, so this also proves that the key still
        // means OK while a number is being typed.
        QTest::keyClicks(dlg.spinZulAuftrNrVon, "7");
        QTest::keyClick(dlg.spinZulAuftrNrVon, Qt::Key_F2);
        QCOMPARE(dlg.result(), 1);
    }
    {
        TDlgInputUser dlg(nullptr, f.dm());
        dlg.setValues(anna());
        QVERIFY(AdminDialogFixture::showActive(dlg));
        // The lower-case "x" arrives as a capital: short names are turned to upper case while
        // typing, so "ANNA" becomes "ANNAX".
        QTest::keyClicks(dlg.EditKurzname, "x");
        QCOMPARE(dlg.EditKurzname->text(), QStringLiteral("ANNAX"));
        QCOMPARE(dlg.EditKurzname->maxLength(), 10);
        // Escape gives the same result as the cancel button, 2, and not the 0 with which a plain
        // QDialog is rejected.
        QTest::keyClick(dlg.EditKurzname, Qt::Key_Escape);
        QCOMPARE(dlg.result(), 2);
    }
    QVERIFY(ui->verifyAllConsumed());
}

void TestUserEditor::informationAndHelp()
{
    ScopedFakeUi ui;
    TDlgInputUser dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    ui->expectMessage(
        mrOk,
        "Benutzer darf NUR eigene Aufträge SEHEN, öffnen und bearbeiten:\r\n\r\n\r\nBenutzer darf Aufträge "
        "erstellen, dabei wird er als BEARBEITER eingetragen.\r\n\r\nDanach darf er nur seine eigenen "
        "Aufträge "
        "sehen, öffnen bzw. bearbeiten.\r\n\r\nHat der Benutzer das Recht:\r\n\"Benutzer darf Rechnungen NUR "
        "aus "
        "eigenen Aufträgen erstellen\", \r\ndann darf er auch Rechnungen aus eigenen Aufträgen erstellen.",
        MsgDlgType::Information);
    QTest::mouseClick(dlg.btnInfoNurEigeneAuftraege, Qt::LeftButton);
    ui->expectMessage(
        mrOk,
        "Benutzer darf Rechnungen NUR aus eigenen Aufträgen erstellen:\r\n\r\n\r\nBenutzer darf Rechnungen "
        "aus "
        "eigenen Aufträgen erstellen.\r\nEigene Aufträge sind solche, in denen er als Bearbeiter eingetragen "
        "ist.\r\n\r\nDanach darf er solche Rechnungen sehen, öffnen bzw. bearbeiten.\r\nAndere Rechnungen "
        "sind für "
        "ihn nicht sichtbar.\r\n\r\nVoraussetzung für diese Berechtigung ist das Recht:\r\n\"Benutzer darf "
        "NUR "
        "eigene Aufträge SEHEN, öffnen und bearbeiten\"",
        MsgDlgType::Information);
    QTest::mouseClick(dlg.btnInfoNurEigeneRechnungen, Qt::LeftButton);
    // Object name of each help button with the section that it must open. The logins button stands
    // last, because its tab has to be opened and the other buttons are clicked before that.
    const QList<std::pair<const char*, const char*>> help{
        {"btnHilfe", "#Neuen_Benutzer_anlegen"},
        {"btnHilfeRabattLimit", "#Rabatt-Limit-.C3.9Cberschreitung_.25"},
        {"btnHilfeKreditLimit", "#Max._Kredit-Limit"},
        {"btnHilfeAnmeldungen", "#Anmeldungen"}};
    for (const auto& [button, page] : help) {
        auto* widget = dlg.findChild<QAbstractButton*>(button);
        // Reports the button's name when the search finds nothing, as the line number alone would
        // not tell which pass of the loop failed.
        QVERIFY2(widget, button);
        // Queued for one button at a time, so a button that opens another button's section is
        // noticed at its own click.
        ui->expectOpenUrl(QStringLiteral("QUORAN_Benutzerverwaltung,_Zugriffssteuerung") + page);
        if (QString::fromLatin1(button) == "btnHilfeAnmeldungen")
            QVERIFY(testsupport::clickTab(dlg.pagectrlMain->tabBar(), "Anmeldungen"));
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    QVERIFY(ui->verifyAllConsumed());
}

// "Auto..." proposes the highest staff number plus 1; "Bearbeiter suchen" takes the
// chosen person's short name, names and staff number.
void TestUserEditor::staffNumberAndStaffPicker()
{
    // Inserted before the dialog is built, since the staff box is already filled when the editor
    // opens.
    QVERIFY(testsupport::insertRows(
        f.database(), "PERS", {"PERSNR", "KURZZEICHEN", "VORNAME", "NACHNAME", "TAETIGKSCHL", "INAKTIV"},
        {{77, "CARL", "Carl", "Claus", 1, 0}}));
    ScopedFakeUi ui;
    TDlgInputUser dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QCOMPARE(itemTexts(dlg.cboPers_BEARBEITER), QStringList{"CARL"});
    QTest::mouseClick(dlg.btnPerNrAuto, Qt::LeftButton);
    // The seeded users have 41 and 7, so 41 + 1 = 42 is proposed. CARL's 77 in PERS does not
    // count; otherwise the proposal would be 78.
    QCOMPARE(dlg.editPersNr->text(), QStringLiteral("42"));
    // Has to be set up before the click on "Bearbeiter suchen": the picker is modal, so that click
    // returns only after this step has chosen a row and closed it.
    const auto step = testsupport::onNextModal([](QWidget* modal) {
        auto* picker = qobject_cast<TDlgSuchBearb*>(modal);
        QVERIFY(picker);
        QVERIFY(picker->grid()->model()->rowCount() > 0);
        picker->grid()->setCurrentIndex(picker->grid()->model()->index(0, 0));
        QTest::mouseClick(picker->btnOK(), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.btnSucheBearb, Qt::LeftButton);
    // Proves that the picker really opened and the step ran, so a failure here is told apart from
    // one in taking over the person.
    QVERIFY(step->ran);
    QCOMPARE(dlg.EditKurzname->text(), QStringLiteral("CARL"));
    QCOMPARE(dlg.editVorname->text(), QStringLiteral("Carl"));
    QCOMPARE(dlg.editNachname->text(), QStringLiteral("Claus"));
    // The person's own number replaces the 42 proposed before.
    QCOMPARE(dlg.editPersNr->text(), QStringLiteral("77"));
}

QNADMIN_TEST_MAIN(TestUserEditor)
#include "tst_usereditor.moc"
