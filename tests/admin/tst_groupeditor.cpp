// The group editor and the group picker on SQLite and MariaDB: deleting a group,
// adding members (with the rights of a member who was there before), removing one,
// the member grid's keys, driven through their widgets.
#include "admin/DBenutzerGruppen.h"
#include "admin/DSuchBenutzergruppen.h"
#include "admin/UserGroups.h"
#include "dialogs/DSuchJyvUser.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "tests/admin/AdminDialogFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

using testsupport::ScopedFakeUi;

namespace {

// Shows what the group editor and the group picker write to and read from the group, user and
// rights tables. Before each test init connects to the current backend and seeds these tables;
// cleanup disconnects again. A dialog test announces the expected messages, and the choice to make
// in a nested picker, before the click that raises them, because the click returns only when those
// dialogs are through. Afterwards it compares the table rows, and often the dialog's own models,
// with literal lists. Rows are found by the text in column 0, so no test has to know the position
// of a name in a list.
int rowWith(const QAbstractItemModel* model, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == text)
            return row;
    // Told apart from row 0, which is a valid hit; clickRow turns it into a test failure.
    return -1;
}

// Returns false when the row is missing, so callers wrap it in QVERIFY to stop there.
bool clickRow(QAbstractItemView* view, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
    const int row = rowWith(view->model(), text);
    if (row < 0) {
        // qFail records the failure but does not leave the function, hence the return below it.
        QTest::qFail(qPrintable("no row " + text), __FILE__, __LINE__);
        return false;
    }
    if (modifiers == Qt::NoModifier)
        return testsupport::clickIndex(view, view->model()->index(row, 0));
    // The click goes to the centre of the cell in viewport coordinates, so the row has to be
    // scrolled into view already.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                      view->visualRect(view->model()->index(row, 0)).center());
    return true;
}

} // namespace

// Q_OBJECT and the slots section are what QTest finds the tests by; helpers above that section are
// not run as tests.
class TestGroupEditor : public QObject
{
    Q_OBJECT

    AdminDialogFixture f;

    // Verwaltung (1): MARIA, ZORA (both staff number 0); Lager (2): OTHER; Leer (3).
    bool seed()
    {
        // The values are chosen so that a wrong copy of rights shows: MARIA has a CODE2 (7) that
        // must not travel, ZORA has the same key K1 with another code (9), and NEU1 starts with a
        // key K9 that a copy has to replace. The tests compare whole tables, so connect() has to
        // deliver them without other rows.
        QString error;
        const bool ok =
            testsupport::insertRows(f.database(), "JYVUSERGRUPPE",
                                    {"ID", "GRUPPENNAME", "WiedervorlageArtikelNeu", "AuftrVerwaltung"},
                                    {{1, "Verwaltung", 0, 0}, {2, "Lager", 1, 0}, {3, "Leer", 0, 1}},
                                    &error) &&
            testsupport::insertRows(
                f.database(), "JYVUSER",
                {"ID", "KURZNAME", "NACHNAME", "PERSNR", "JyvUserGruppe_ID", "AUSGESCHKENNZ"},
                {{1, "MARIA", "Maier", 0, 1, 0},
                 {2, "ZORA", "Zorn", 0, 1, 0},
                 {3, "NEU1", "Eins", 3, 0, 0},
                 {4, "NEU2", "Zwei", 4, 0, 0},
                 {5, "OTHER", "Andere", 5, 2, 0}},
                &error) &&
            testsupport::insertRows(f.database(), "JYVUSE2", {"USERNAME", "KEYCODE", "CODE", "CODE2"},
                                    {{"MARIA", "K1", 4, 7},
                                     {"MARIA", "K2", 2, QVariant()},
                                     {"ZORA", "K1", 9, QVariant()},
                                     {"NEU1", "K9", 1, QVariant()},
                                     {"OTHER", "K1", 5, QVariant()}},
                                    &error);
        // The && chain stops at the first failing insert, so error holds the text of that one.
        if (!ok)
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return ok;
    }
    // One string per right, the columns joined by '|' and a missing value written as NULL: MARIA's
    // first one reads "K1|4|7". The name goes into the SQL as it is, which suits the seeded names
    // without apostrophes.
    QStringList rights(const QString& user) const
    {
        return f.rows(
            QStringLiteral("SELECT KEYCODE, CODE, CODE2 FROM JYVUSE2 WHERE USERNAME = '%1' ORDER BY KEYCODE")
                .arg(user));
    }
    // Rows such as "MARIA|1"; group 0 stands for a user without a group. The fixed order lets two
    // snapshots be compared as lists.
    QStringList membership() const
    {
        return f.rows("SELECT KURZNAME, JyvUserGruppe_ID FROM JYVUSER ORDER BY KURZNAME");
    }
    QStringList groups() const { return f.rows("SELECT ID, GRUPPENNAME FROM JYVUSERGRUPPE ORDER BY ID"); }

    // Chooses the users in the picker the next Hinzufügen opens (Ctrl-clicks) and confirms.
    std::shared_ptr<testsupport::ModalStep> pickUsers(const QStringList& users)
    {
        // The names are captured by value, because the step runs when the picker opens, after
        // pickUsers has returned. A failing check inside it leaves just the lambda, and if no
        // picker opens it does not run at all. That is why callers test step->ran after the click.
        return testsupport::onNextModal([users](QWidget* modal) {
            auto* picker = qobject_cast<TDlgSuchJyvUser*>(modal);
            QVERIFY(picker);
            // With Ctrl each click adds to the selection; a plain click would drop the user chosen
            // before.
            for (const QString& user : users)
                QVERIFY(clickRow(picker->grid(), user, Qt::ControlModifier));
            QTest::mouseClick(picker->btnOK(), Qt::LeftButton);
        });
    }

private Q_SLOTS:
    // A global data row per backend: QTest runs every test, with each of its own data rows, once
    // for each backend.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        // Fetched with the global variant because the column comes from initTestCase_data and not
        // from the test's own data function.
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(f.connect(backend));
        QVERIFY(seed());
    }
    void cleanup() { f.disconnect(); }

    void deleteGroup_data();
    void deleteGroup();
    void deleteRefusedKeepsMembers();
    void addWithRightsCopy();
    void refusedCopyKeepsRights();
    void addToGroupWithoutOtherMember();
    void emptyChoiceChangesNothing();
    void removeMemberSharingStaffNumber();
    void memberGridKeys();
    void memberStaffNumberUnique_data();
    void memberStaffNumberUnique();
    void newGroupStaysCurrent();
    void unnamedNewGroupNotStoredByOk();
    void withoutGroupNothingIsAdded();
    void groupPicker();
    void groupPickerUnreadable();
    void editorUnreadableSaysWhat();
};

void TestGroupEditor::deleteGroup_data()
{
    // QTest wants a cell to have exactly the type of its column, so the dialog answers are cast to
    // int.
    QTest::addColumn<int>("firstAnswer");
    QTest::addColumn<int>("secondAnswer"); // 0: not asked
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes, yes") << int(mrYes) << int(mrYes) << true;
    QTest::newRow("no") << int(mrNo) << 0 << false;
    QTest::newRow("yes, no") << int(mrYes) << int(mrNo) << false;
}

// Deleting a group with members asks twice and leaves them without a group.
void TestGroupEditor::deleteGroup()
{
    QFETCH(int, firstAnswer);
    QFETCH(int, secondAnswer);
    QFETCH(bool, deleted);
    // Taken before the dialog exists, to prove that an answer of no leaves the memberships
    // untouched.
    const QStringList before = membership();
    // Declared before the dialog and so destroyed after it: messages from the dialog's constructor
    // and destructor meet the fake too.
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(clickRow(dlg.grdGruppen, "Verwaltung"));
    // Clicking the group has to load its members, MARIA and ZORA, into the second grid.
    QCOMPARE(dlg.memberModel()->rowCount(), 2);
    // Expectations are queued in the order in which the questions come.
    ui->expectMessage(firstAnswer, "Wollen Sie die Gruppe Verwaltung wirklich löschen?",
                      MsgDlgType::Confirmation);
    // After a no to the first question the second one must not appear, so none is announced.
    if (secondAnswer != 0)
        ui->expectMessage(
            secondAnswer,
            "In der Gruppe sind 2 Benutzer/innen!\r\n\r\nWollen Sie die Gruppe trotzdem löschen?\r\n(Die "
            "Gruppen-Zugehörigkeit wird ebenfalls entfernt!)",
            MsgDlgType::Confirmation);
    QTest::mouseClick(dlg.btnLoeschen, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    if (!deleted) {
        QCOMPARE(groups(), (QStringList{"1|Verwaltung", "2|Lager", "3|Leer"}));
        QCOMPARE(membership(), before);
        return;
    }
    QCOMPARE(groups(), (QStringList{"2|Lager", "3|Leer"}));
    // The former members are set to 0; OTHER in group 2 shows that the other groups are left
    // alone.
    QCOMPARE(membership(), (QStringList{"MARIA|0", "NEU1|0", "NEU2|0", "OTHER|2", "ZORA|0"}));
    // The open dialog has to follow as well: three groups less the deleted one.
    QCOMPARE(dlg.groupModel()->rowCount(), 2);
}

void TestGroupEditor::deleteRefusedKeepsMembers()
{
    // The condition 1=1 makes the database refuse any delete on the group table, so both questions
    // are answered with yes and the failure comes from the statement itself.
    QVERIFY(
        testsupport::refuseStatement(f.database(), "JYVUSERGRUPPE", testsupport::WriteKind::Delete, "1=1"));
    const QStringList before = membership();
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(clickRow(dlg.grdGruppen, "Verwaltung"));
    ui->expectMessage(mrYes, "wirklich löschen?");
    ui->expectMessage(mrYes, "In der Gruppe sind 2");
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg.btnLoeschen, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    // The first line says what failed, the database's own text follows. section() cuts at the
    // newline alone, so a carriage return in front of it would break the comparison.
    QCOMPARE(ui->messages().last().text.section('\n', 0, 0),
             QStringLiteral("Die Gruppe wurde nicht gelöscht:"));
    QCOMPARE(groups(), (QStringList{"1|Verwaltung", "2|Lager", "3|Leer"}));
    // Emptying the memberships and deleting the group belong together: when the delete fails,
    // MARIA and ZORA must still be in group 1.
    QCOMPARE(membership(), before);
}

// Both added users get exactly the codes of MARIA, the first member by short name
// (CODE2 is not copied); ZORA and OTHER keep theirs.
void TestGroupEditor::addWithRightsCopy()
{
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(clickRow(dlg.grdGruppen, "Verwaltung"));
    // Clicked here to prove that the box reacts to the mouse; the other tests set it directly.
    QTest::mouseClick(dlg.chkRechteAusGruppe, Qt::LeftButton);
    QVERIFY(dlg.chkRechteAusGruppe->isChecked());
    // NEU2 is chosen before NEU1, so the result must not depend on the order of the choice. The
    // step is kept in a variable to ask it later whether it ran.
    const auto step = pickUsers({"NEU2", "NEU1"});
    QTest::mouseClick(dlg.btnHinzufuegen, Qt::LeftButton);
    QVERIFY(step->ran);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(membership(), (QStringList{"MARIA|1", "NEU1|1", "NEU2|1", "OTHER|2", "ZORA|1"}));
    // MARIA's codes with CODE2 left empty: her K1 with 4 and 7 arrives as "K1|4|NULL". NEU1's old
    // K9 is not in the list, so the copy replaces the rights and does not add to them.
    const QStringList template_{"K1|4|NULL", "K2|2|NULL"};
    QCOMPARE(rights("NEU1"), template_);
    QCOMPARE(rights("NEU2"), template_);
    QCOMPARE(rights("MARIA"), (QStringList{"K1|4|7", "K2|2|NULL"}));
    // ZORA was in the group already, so her own K1 with code 9 must survive.
    QCOMPARE(rights("ZORA"), QStringList{"K1|9|NULL"});
    QCOMPARE(rights("OTHER"), QStringList{"K1|5|NULL"});
    // The two members from before and the two added ones.
    QCOMPARE(dlg.memberModel()->rowCount(), 4);
}

// A copy the database refuses halfway (after the delete) leaves the user's codes and
// the group's members as they were, and says once what could not be done.
void TestGroupEditor::refusedCopyKeepsRights()
{
    // The trigger looks at the user name of the new row: removing NEU1's old codes passes, writing
    // the copied ones fails.
    QVERIFY(testsupport::refuseStatement(f.database(), "JYVUSE2", testsupport::WriteKind::Insert,
                                         "NEW.USERNAME = 'NEU1'"));
    const QStringList before = membership();
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(clickRow(dlg.grdGruppen, "Verwaltung"));
    dlg.chkRechteAusGruppe->setChecked(true);
    const auto step = pickUsers({"NEU1"});
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg.btnHinzufuegen, Qt::LeftButton);
    QVERIFY(step->ran);
    QVERIFY(ui->verifyAllConsumed());
    // K9 is back, which takes a rollback of the delete that had already gone through.
    QCOMPARE(rights("NEU1"), QStringList{"K9|1|NULL"});
    QCOMPARE(membership(), before);
    // One message for the whole operation, not one for each user or statement.
    QCOMPARE(ui->messages().size(), 1);
    QCOMPARE(ui->messages().first().text.section('\n', 0, 0),
             QStringLiteral("Die Benutzer wurden nicht in die Gruppe aufgenommen:"));
}

void TestGroupEditor::addToGroupWithoutOtherMember()
{
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    // "Leer" has no members, so there is nobody whose rights could be copied although the box is
    // checked.
    QVERIFY(clickRow(dlg.grdGruppen, "Leer"));
    dlg.chkRechteAusGruppe->setChecked(true);
    const auto step = pickUsers({"NEU1"});
    QTest::mouseClick(dlg.btnHinzufuegen, Qt::LeftButton);
    QVERIFY(step->ran);
    QCOMPARE(f.rows("SELECT JyvUserGruppe_ID FROM JYVUSER WHERE KURZNAME = 'NEU1'"), QStringList{"3"});
    // Without a template the old codes have to stay; deleting them first would leave NEU1 with no
    // rights at all.
    QCOMPARE(rights("NEU1"), QStringList{"K9|1|NULL"});
}

// No users chosen: no statement at all (an empty "in ()" would be refused).
void TestGroupEditor::emptyChoiceChangesNothing()
{
    const QStringList before = membership();
    // Called directly, without the dialog, to hand over an empty list for group 1.
    addGroupMembers(f.dm()->qry1, 1, {}, true);
    QCOMPARE(membership(), before);
    QCOMPARE(rights("NEU1"), QStringList{"K9|1|NULL"});
}

// MARIA and ZORA share staff number 0: only the chosen one leaves the group.
void TestGroupEditor::removeMemberSharingStaffNumber()
{
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(clickRow(dlg.grdGruppen, "Verwaltung"));
    // Works by short name because KURZNAME is the first column of the member grid.
    QVERIFY(clickRow(dlg.grdBenutzer, "ZORA"));
    ui->expectMessage(mrYes, "Benutzer aus der Gruppe Verwaltung entfernen?", MsgDlgType::Confirmation);
    QTest::mouseClick(dlg.btnEntfernen, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    // A statement that picked the user by PERSNR 0 would have taken MARIA out as well.
    QCOMPARE(f.rows("SELECT KURZNAME FROM JYVUSER WHERE JyvUserGruppe_ID = 1"), QStringList{"MARIA"});
    QCOMPARE(dlg.memberModel()->rowCount(), 1);
}

// Short name and ID are not edited in the member grid; a name is, and is stored.
void TestGroupEditor::memberGridKeys()
{
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(clickRow(dlg.grdGruppen, "Verwaltung"));
    EditableGridModel* members = dlg.memberModel();
    const int shortName = members->columnOfField("KURZNAME");
    // The short name is the key by which JYVUSE2 refers to a user, so a change in the grid would
    // cut the user off from the rights.
    QVERIFY(!(members->flags(members->index(0, shortName)) & Qt::ItemIsEditable));
    // columnOfField gives -1 for a field without a column: the ID is not shown at all.
    QCOMPARE(members->columnOfField("ID"), -1);
    const QModelIndex name = members->index(0, members->columnOfField("NACHNAME"));
    QVERIFY(members->flags(name) & Qt::ItemIsEditable);
    dlg.grdBenutzer->setCurrentIndex(name);
    dlg.grdBenutzer->setFocus();
    // F2 opens the editor inside the cell; indexWidget then returns it, and the cast fails if no
    // line edit has opened.
    QTest::keyClick(dlg.grdBenutzer, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(dlg.grdBenutzer->indexWidget(name));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "Meier");
    // OK is clicked while the cell editor is still open, so the dialog has to take over the typed
    // text before it saves and closes.
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(f.rows("SELECT NACHNAME FROM JYVUSER WHERE KURZNAME = 'MARIA'"), QStringList{"Meier"});
}

void TestGroupEditor::memberStaffNumberUnique_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("stored");
    // Number 5 belongs to OTHER in group 2, so the check must look beyond the members shown in the
    // grid. MARIA keeps 0.
    QTest::newRow("number of another user")
        << "5"
        << "Die Personal-Nummer 5 ist schon an \"OTHER\" vergeben!\r\nBitte eine andere Nummer angeben."
        << "0";
    // An empty refusal means that no message is expected and the dialog closes.
    QTest::newRow("free number") << "7" << QString() << "7";
}

// A staff number typed into the member grid follows the user editor's rule: one
// user per number.
void TestGroupEditor::memberStaffNumberUnique()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, stored);
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(clickRow(dlg.grdGruppen, "Verwaltung"));
    QVERIFY(clickRow(dlg.grdBenutzer, "MARIA"));
    EditableGridModel* members = dlg.memberModel();
    // The row comes from the click on MARIA, so the cell stays right if the order of the grid
    // changes.
    const QModelIndex cell = members->index(members->currentRow(), members->columnOfField("PERSNR"));
    dlg.grdBenutzer->setCurrentIndex(cell);
    dlg.grdBenutzer->setFocus();
    QTest::keyClick(dlg.grdBenutzer, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(dlg.grdBenutzer->indexWidget(cell));
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    if (!refusal.isEmpty())
        ui->expectMessage(mrOk, refusal, MsgDlgType::Error);
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    // A refused number keeps the dialog open with result 0, so that the user can correct it.
    QCOMPARE(dlg.result(), refusal.isEmpty() ? 1 : 0);
    QCOMPARE(f.rows("SELECT PERSNR FROM JYVUSER WHERE KURZNAME = 'MARIA'"), QStringList{stored});
}

// A new group keeps the cursor once saved, so that members go to it.
void TestGroupEditor::newGroupStaysCurrent()
{
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QTest::mouseClick(dlg.navGruppen->button(NavButton::Neu), Qt::LeftButton);
    EditableGridModel* model = dlg.groupModel();
    const QModelIndex name = model->index(model->currentRow(), 0);
    // Set through the model: the test is about the cursor after saving, not about typing.
    QVERIFY(model->setData(name, "Aaa Neu"));
    QTest::mouseClick(dlg.navGruppen->button(NavButton::Speichern), Qt::LeftButton);
    // The name sorts before the seeded ones, so a reload may put the new row elsewhere. Whatever
    // row is current after saving must be the new group.
    QCOMPARE(model->fieldValue(model->currentRow(), "GRUPPENNAME").toString(), QStringLiteral("Aaa Neu"));
    const auto step = pickUsers({"NEU1"});
    QTest::mouseClick(dlg.btnHinzufuegen, Qt::LeftButton);
    QVERIFY(step->ran);
    // Joined by name, because the ID of the new group is not known to the test.
    QCOMPARE(f.rows("SELECT g.GRUPPENNAME FROM JYVUSER u JOIN JYVUSERGRUPPE g ON g.ID = u.JyvUserGruppe_ID "
                    "WHERE u.KURZNAME = 'NEU1'"),
             QStringList{"Aaa Neu"});
}

// "&Neu", then OK: the group without a name is discarded, never stored.
void TestGroupEditor::unnamedNewGroupNotStoredByOk()
{
    ScopedFakeUi ui;
    const QStringList before = f.rows("SELECT ID, GRUPPENNAME FROM JYVUSERGRUPPE ORDER BY ID");
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QTest::mouseClick(dlg.navGruppen->button(NavButton::Neu), Qt::LeftButton);
    // Makes sure that an unsaved new row exists; otherwise the test would pass with nothing to
    // discard.
    QVERIFY(dlg.groupModel()->pendingIsNew());
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    // The pending row must not block the dialog: OK closes it as usual.
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(f.rows("SELECT ID, GRUPPENNAME FROM JYVUSERGRUPPE ORDER BY ID"), before);
    QVERIFY(ui->verifyAllConsumed());
}

void TestGroupEditor::withoutGroupNothingIsAdded()
{
    // Deleted before the dialog opens, so that no group can be current in it.
    QVERIFY(f.exec("DELETE FROM JYVUSERGRUPPE"));
    ScopedFakeUi ui;
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    ui->expectMessage(mrOk, "Bitte zuerst Gruppe festlegen!", MsgDlgType::Warning);
    // The warning has to come before the picker opens, so no step for a modal dialog is prepared.
    QTest::mouseClick(dlg.btnHinzufuegen, Qt::LeftButton);
    ui->expectMessage(mrOk, "Bitte zuerst Gruppe festlegen!", MsgDlgType::Warning);
    QTest::mouseClick(dlg.btnEntfernen, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    // The export does not need a group: it still writes its page and asks to open it.
    ui->expectOpenUrl("ADMINGridExport.html");
    QTest::mouseClick(dlg.btnExportHtml, Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
}

void TestGroupEditor::groupPicker()
{
    ScopedFakeUi ui;
    TDlgSuchBenutzergruppen dlg(nullptr, f.dm()->ADOConnection1);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Benutzergruppen"));
    // Until something is chosen the result is empty with ID 0, which a caller can tell from a real
    // group.
    QCOMPARE(dlg.sAuswahl(), QString());
    QCOMPARE(dlg.iAuswahlID(), 0);
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QAbstractItemModel* model = dlg.grid()->model();
    QCOMPARE(model->rowCount(), 3);
    // The list is sorted by name: "Lager" comes first although its ID is 2.
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Lager"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Gruppenname"));
    // A double click chooses the row and closes the dialog as OK does.
    QVERIFY(testsupport::doubleClickIndex(dlg.grid(), model->index(rowWith(model, "Verwaltung"), 0)));
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(dlg.sAuswahl(), QStringLiteral("Verwaltung"));
    QCOMPARE(dlg.iAuswahlID(), 1);
}

// A list that cannot be read is shown with its error, and stays empty.
void TestGroupEditor::groupPickerUnreadable()
{
    QVERIFY(f.exec("DROP TABLE JYVUSERGRUPPE"));
    ScopedFakeUi ui;
    // Announced before the dialog is built, because the constructor already reads the list: the
    // message is checked as consumed without the dialog being shown.
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    TDlgSuchBenutzergruppen dlg(nullptr, f.dm()->ADOConnection1);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(dlg.grid()->model()->rowCount(), 0);
    // Two outcomes are right: OK is disabled, or a click on it leaves the result at 0. The comma
    // operator clicks first and then reads the result, and the click happens just when the button
    // is enabled.
    QVERIFY(!dlg.btnOK()->isEnabled() || (QTest::mouseClick(dlg.btnOK(), Qt::LeftButton), dlg.result() == 0));
}

// Groups that cannot be read are said once, with what could not be done first.
void TestGroupEditor::editorUnreadableSaysWhat()
{
    QVERIFY(f.exec("DROP TABLE JYVUSERGRUPPE"));
    ScopedFakeUi ui;
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    TDlgBenutzerGruppen dlg(nullptr, f.dm());
    QVERIFY(AdminDialogFixture::showActive(dlg));
    QVERIFY(ui->verifyAllConsumed());
    // Member grid and group grid hang on the same failed read, yet the user gets one message.
    QCOMPARE(ui->messages().size(), 1);
    QCOMPARE(ui->messages().first().text.section('\n', 0, 0),
             QStringLiteral("Die Benutzergruppen konnten nicht gelesen werden:"));
}

// The class with Q_OBJECT sits in a .cpp, so its moc file has to be included after the class.
QNADMIN_TEST_MAIN(TestGroupEditor)
#include "tst_groupeditor.moc"
