// The sheet "QUORAN" of the access page in the running program: the lists of the chosen
// user, the code buttons for the user and the group, the other users, the all-objects grid
// with its set-all panel and duplicate removal, and the unlock of that panel; on SQLite and
// MariaDB.
#include "admin/AccessCodes.h"
#include "admin/AccessCodesPage.h"
#include "admin/AccessPage.h"
#include "admin/AllObjectsSheet.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPages.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <memory>

using testsupport::FakeUiServices;

namespace {

// ADMIN (from the fixture) and three more users: MUELLER (flag NULL) and OB in group 3,
// MAYER has left. GHOST has rights but no user row. "Orphan" has no catalogue entry.
const QStringList kSeed{
    "INSERT INTO JYVUSERGRUPPE (ID, GRUPPENNAME) VALUES (3, 'Montage')",
    "INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, JyvUserGruppe_ID) VALUES (8, 'MUELLER', 'Jan', "
    "'Müller', 3)",
    "INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, AUSGESCHKENNZ, JyvUserGruppe_ID) VALUES (9, 'OB', "
    "'Otto', 'Bauer', 0, 3)",
    "INSERT INTO JYVUSER (ID, KURZNAME, VORNAME, NACHNAME, AUSGESCHKENNZ) VALUES (10, 'MAYER', 'Hans', "
    "'Mayer', 1)",
    "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('menAuftrag', 'Auftrag anlegen')",
    "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('menArtikel', 'Artikel suchen')",
    "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('fldPreis', 'Preis')",
    "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('Kalk', 'Kalkulation')",
    "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('Lager', 'Lagerbuchung')",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'menAuftrag', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'menArtikel', 1)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'fldPreis', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'Kalk', 4)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'Lager', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'Orphan', 5)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MUELLER', 'menAuftrag', 1)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MUELLER', 'Kalk', 5)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('OB', 'menAuftrag', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('OB', 'Lager', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MAYER', 'menAuftrag', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MAYER', 'Kalk', 8)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('GHOST', 'menAuftrag', 2)",
    "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('GHOST', 'Kalk', 9)",
};

// Reads one column from top to bottom as texts. The role decides what is compared: the caption
// shown, the value behind it with Qt::EditRole, or the check state, whose number becomes text ("0"
// for unchecked, "2" for checked).
QStringList columnTexts(const QAbstractItemModel* model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data(role).toString();
    return texts;
}

// Finds the column by its field name, so the tests do not depend on the order of the grid's
// columns.
QStringList fieldTexts(const QTableView* grid, const QString& field, int role = Qt::DisplayRole)
{
    return columnTexts(grid->model(), fieldColumn(grid->model(), field), role);
}

QString cellOf(const QAbstractItemModel* model, int row, const QString& field)
{
    return model->index(row, fieldColumn(model, field)).data().toString();
}

// Compares the edit values rather than the captions and gives the first match, or -1 when no row
// has the value.
int rowOf(const QTableView* grid, const QString& field, const QString& value)
{
    return int(fieldTexts(grid, field, Qt::EditRole).indexOf(value));
}

// Marks a row as a person does. Control is held so that a second click adds to the marked rows
// instead of replacing them.
bool ctrlClickRow(QTableView* grid, int row)
{
    const QRect rect = grid->visualRect(grid->model()->index(row, 0));
    // Row -1 from a failed rowOf() yields an invalid index and so an empty rectangle; the click is
    // then reported as false instead of landing somewhere else.
    if (!rect.isValid())
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, rect.center());
    return true;
}

} // namespace

// Drives the access page of a running program and checks the result in two places: in the grids
// and in the table JYVUSE2. init() builds database, scripted desktop and window anew for each test
// and data row, and cleanup() takes them down, so a test may change rights, add triggers or leave
// group mode on without touching the next one. Messages a step shows are announced with
// expectMessage before the click that causes them.
class TestAccessCodes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> m_db;
    std::unique_ptr<FakeUiServices> m_ui;
    // Holds on to *m_ui, so it has to go before m_ui does; the order of the members gives the same
    // order of destruction as cleanup().
    std::unique_ptr<ScopedUiServices> m_install;
    std::unique_ptr<TFrmMainQnAdmin> m_window;

    AccessPage* accessPage() const { return m_window->pages().tsZugriff; }
    AccessCodesPage* codes() const { return accessPage()->findChild<AccessCodesPage*>(); }
    // Searches the whole page by object name and type. A wrong name or type gives null, and since
    // callers use the pointer straight away, the warning tells which control was meant.
    template <typename T> T* child(const char* name) const
    {
        T* found = codes()->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    // Triggers the button directly, without the mouse, so the button need not be on the sheet that
    // is shown; a disabled button would do nothing.
    void click(const char* name) const { child<QPushButton>(name)->click(); }
    // Clicks the tab of the sheet with this caption.
    bool showSheet(const QString& caption) const
    {
        auto* sheets = codes()->findChild<Pager*>(QStringLiteral("pgctrlZugrQuoran"));
        if (!sheets)
            return false;
        QTabBar* tabs = sheets->tabBar();
        // Looks for the exact caption and clicks the middle of that tab, so the sheet changes the
        // way it does for a person; false when no tab has the caption.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == caption) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return true;
            }
        }
        return false;
    }
    // Meant for a key the user has once. Where a test duplicates keys, it counts rows for them
    // instead, because a single value would not tell which row it came from.
    int storedCode(const QString& user, const QString& key) const
    {
        return m_db->count("SELECT CODE FROM JYVUSE2 WHERE USERNAME='" + user + "' AND KEYCODE='" + key +
                           "'");
    }
    // "a|b|..." per row of a statement.
    QStringList storedRows(const QString& sql) const
    {
        // Uses the program's own connection, which also sees what that connection has written but
        // not committed. A change left open after a refused write would therefore show up here.
        QSqlQuery q(m_window->dataModule()->ADOConnection1->database());
        QStringList rows;
        // The error text becomes the single row, so a failed statement appears in the comparison
        // of the test instead of passing as an empty result.
        if (!q.exec(sql))
            return {q.lastError().text()};
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join('|');
        }
        return rows;
    }
    // Moves the current row of the user list in the model, without a mouse click; the access codes
    // page follows from there. The test of a refused edit clicks the grid instead, because there
    // the click itself is under test.
    void chooseUser(const QString& name) const
    {
        LazyQueryModel* users = accessPage()->model();
        users->setCurrentRow(users->locate({"KURZNAME"}, {name}, Qt::CaseInsensitive));
    }
    // Stops at the first statement that fails. Returning bool lets the caller put it in QVERIFY,
    // which would only leave this helper and not the test.
    bool seed(const QStringList& statements) const
    {
        for (const QString& sql : statements) {
            if (!m_db->exec(sql))
                return false;
        }
        return true;
    }

private Q_SLOTS:
    // Global data: all tests run once per backend row, on top of their own data rows.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = std::make_unique<StartupFixture>(backend);
        QVERIFY(m_db->ok());
        // Seeded before the window is built, so the program's first read already finds the users,
        // the catalogue and the rights.
        QVERIFY(seed(kSeed));
        m_ui = std::make_unique<FakeUiServices>();
        // Installed before the window is created, because a message during the start-up must
        // already reach the scripted desktop.
        m_install = std::make_unique<ScopedUiServices>(*m_ui);
        m_window = std::make_unique<TFrmMainQnAdmin>(m_db->args({"/U=ADMIN", "/P=x"}));
        QVERIFY(m_window->startUpComplete());
        m_window->show();
        const MainPages& pages = m_window->pages();
        // The page must be the active one: the tab and row clicks of the tests go to positions on
        // the screen and need visible, laid-out widgets.
        pages.pagectrlMain->setActivePage(pages.page(QStringLiteral("tsZugriff")));
        chooseUser("ADMIN");
        // Confirms that the codes page has followed the user list; the tests below count on ADMIN
        // as their starting point.
        QCOMPARE(codes()->currentUser(), QStringLiteral("ADMIN"));
    }
    void cleanup()
    {
        // The window goes first, while the desktop and the database it uses still exist. The
        // scripted answers are checked after that, so a message shown on closing counts too; then
        // the desktop is uninstalled before it is deleted, and the database goes last.
        m_window.reset();
        m_ui->verifyAllConsumed();
        m_install.reset();
        m_ui.reset();
        m_db.reset();
    }

    void listsOfTheChosenUser();
    void menuSearch_data();
    void menuSearch();
    void codeOnCurrentAndMarkedRows();
    void groupMode();
    void groupModeWithoutGroup();
    void refusedUpdateIsShownAndListsRebuilt();
    void bothViewsFollowEveryChange();
    void otherUsersOfAProgramPart_data();
    void otherUsersOfAProgramPart();
    void otherUsersOfAMenuItem();
    void otherUsersColours_data();
    void otherUsersColours();
    void setCodeOnAllObjects_data();
    void setCodeOnAllObjects();
    void setCodeOnAllObjectsRefused();
    void setAccessCodesOverSeveralLists();
    void duplicateRemoval();
    void refusedDuplicateRemovalKeepsRows();
    void inPlaceEditOfADuplicatedKey();
    void refusedEditKeepsTheValueAndTheUser();
    void searchesOfTheAllObjectsGrid();
    void unlock_data();
    void unlock();
    void reloadRightsTakesRenamedObjects();
};

// Checks how the rights of one user are spread over the lists: keys starting with "men" stand
// among the menu items, "fldPreis" among the fields and the rest among the program parts. The
// second half changes the user and expects the same grids to follow.
void TestAccessCodes::listsOfTheChosenUser()
{
    const auto* menus = child<QTableView>("grdUse2men");
    QCOMPARE(fieldTexts(menus, "Bezeichnung"), (QStringList{"Artikel suchen", "Auftrag anlegen"}));
    // The menu code appears as a check box: menArtikel has code 1 and is unchecked, menAuftrag has
    // code 2 and is checked.
    QCOMPARE(fieldTexts(menus, "Code", Qt::CheckStateRole),
             (QStringList{QString::number(Qt::Unchecked), QString::number(Qt::Checked)}));
    QVERIFY(menus->isColumnHidden(fieldColumn(menus->model(), "KeyCode")));
    QCOMPARE(fieldTexts(child<QTableView>("grdUse2Fld"), "Bezeichnung"), QStringList{"Preis"});
    const auto* parts = child<QTableView>("grdUse2Prg");
    // The rows are ordered by name, not by key. Orphan has no catalogue entry, so its name is
    // empty and it comes first, yet it stays in the list.
    QCOMPARE(fieldTexts(parts, "KeyCode", Qt::EditRole), (QStringList{"Orphan", "Kalk", "Lager"}));
    QCOMPARE(fieldTexts(parts, "Bezeichnung"), (QStringList{"", "Kalkulation", "Lagerbuchung"}));
    QCOMPARE(fieldTexts(parts, "Code"), (QStringList{"Löschen", "Lesen + Schreiben", "Lesen"}));
    QCOMPARE(child<QLabel>("labUserMenu")->text(), QStringLiteral("Menü-Punkte für ADMIN:"));
    QCOMPARE(child<QButtonGroup>("rgrpAuswahlUserRecht")->button(0)->text(), QStringLiteral("ADMIN"));
    QCOMPARE(child<QLabel>("labAlleZugriffsobjekte")->text(),
             QStringLiteral("ADMIN-Zugriffsrechte nach Zugriffs-Objekten:"));
    // All six seeded rows of ADMIN stand here together: two menu items, one field and three
    // program parts.
    QCOMPARE(codes()->allObjectsSheet()->grdUse2()->model()->rowCount(), 6);
    QVERIFY(codes()->qryUse3Lookup()->active());
    // The lookup covers the catalogue and not the user's rights: five entries are seeded, and
    // Orphan is not among them.
    QCOMPARE(codes()->qryUse3Lookup()->recordCount(), 5);

    chooseUser("MUELLER");
    QCOMPARE(fieldTexts(menus, "Bezeichnung"), QStringList{"Auftrag anlegen"});
    QCOMPARE(fieldTexts(parts, "KeyCode", Qt::EditRole), QStringList{"Kalk"});
    QCOMPARE(child<QLabel>("labUserMenu")->text(), QStringLiteral("Menü-Punkte für MUELLER:"));
}

// The search text may stand anywhere in the name. A star stands for any text between two pieces,
// so "auf*leg" finds "Auftrag anlegen". The apostrophe must reach the database as part of the
// text: it finds nothing, but it must not break the statement either.
void TestAccessCodes::menuSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty") << "" << QStringList{"Artikel suchen", "Auftrag anlegen"};
    QTest::newRow("inside, any case") << "SUCH" << QStringList{"Artikel suchen"};
    QTest::newRow("star") << "auf*leg" << QStringList{"Auftrag anlegen"};
    QTest::newRow("apostrophe") << "o'b" << QStringList{};
}

// Runs the search once with the Return key and once with the button. The second run has an empty
// text and must bring back both menu items, whatever the first one found.
void TestAccessCodes::menuSearch()
{
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    auto* combo = child<QComboBox>("editSuchenMenu");
    combo->setFocus();
    combo->lineEdit()->setText(search);
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(fieldTexts(child<QTableView>("grdUse2men"), "Bezeichnung"), names);
    combo->lineEdit()->clear();
    click("btnSuchenMenu");
    QCOMPARE(child<QTableView>("grdUse2men")->model()->rowCount(), 2);
}

// A code button works on the marked rows and, when none is marked, on the current one. The test
// goes through both cases and then through the buttons that mark all rows and none.
void TestAccessCodes::codeOnCurrentAndMarkedRows()
{
    // Nothing marked: the current (first) row only.
    auto* parts = child<QTableView>("grdUse2Prg");
    QVERIFY(parts->selectionModel()->selectedRows().isEmpty());
    // The first row is Orphan because of its empty name, so its code goes from 5 to 8 while Kalk
    // and Lager keep theirs.
    click("btnPrgSystem");
    QCOMPARE(storedCode("ADMIN", "Orphan"), 8);
    QCOMPARE(storedCode("ADMIN", "Kalk"), 4);
    QCOMPARE(storedCode("ADMIN", "Lager"), 2);

    // Two menu items marked with the mouse.
    auto* menus = child<QTableView>("grdUse2men");
    QVERIFY(ctrlClickRow(menus, 0));
    QVERIFY(ctrlClickRow(menus, 1));
    QCOMPARE(menus->selectionModel()->selectedRows().size(), 2);
    click("btnMenuUnsichtbar");
    QCOMPARE(storedCode("ADMIN", "menAuftrag"), 1);
    QCOMPARE(storedCode("ADMIN", "menArtikel"), 1);
    // Other users have the same key; OB's code 2 shows that the write was limited to the chosen
    // user.
    QCOMPARE(storedCode("MUELLER", "menAuftrag"), 1);
    QCOMPARE(storedCode("OB", "menAuftrag"), 2);
    // The rebuilt list shows the new codes, the marks kept.
    QCOMPARE(fieldTexts(menus, "Code", Qt::CheckStateRole),
             (QStringList{QString::number(Qt::Unchecked), QString::number(Qt::Unchecked)}));
    // The click has rebuilt the list, so the two marks can only be there if they were set again on
    // the new rows.
    QCOMPARE(menus->selectionModel()->selectedRows().size(), 2);
    click("btnMenuKeine");

    click("btnMenuAlle");
    QCOMPARE(menus->selectionModel()->selectedRows().size(), 2);
    click("btnMenuKeine");
    QVERIFY(menus->selectionModel()->selectedRows().isEmpty());
}

// In group mode a code goes to the group's users who already have a row for the key. Group 3
// consists of MUELLER and OB; ADMIN stands outside and serves as the control.
void TestAccessCodes::groupMode()
{
    // The group number has to be set before MakeSQLZugrUser(), which builds the user list from it;
    // showGroupChoice() then turns the buttons to the group.
    accessPage()->iGruppeAuswahl = 3;
    accessPage()->MakeSQLZugrUser();
    codes()->showGroupChoice(true);
    QVERIFY(!child<QWidget>("panBenutzerOderGruppe")->isHidden());
    QVERIFY(codes()->rightsForGroup());
    QCOMPARE(accessPage()->listedKurznamen(), (QStringList{"MUELLER", "OB"}));
    chooseUser("OB");
    // OB's program parts: Lager; MUELLER has no row for it and gets none.
    auto* parts = child<QTableView>("grdUse2Prg");
    QCOMPARE(fieldTexts(parts, "KeyCode", Qt::EditRole), QStringList{"Lager"});
    click("btnPrgLoeschen");
    QCOMPARE(storedCode("OB", "Lager"), 5);
    // The write changes rows and adds none: MUELLER still has no right for Lager after OB's has
    // gone from 2 to 5.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='MUELLER' AND KEYCODE='Lager'"), 0);
    QCOMPARE(storedCode("ADMIN", "Lager"), 2);
    // A menu item both have: both change, the user stays the chosen one.
    click("btnMenuUnsichtbar");
    QCOMPARE(storedCode("OB", "menAuftrag"), 1);
    QCOMPARE(storedCode("MUELLER", "menAuftrag"), 1);
    QCOMPARE(storedCode("ADMIN", "menAuftrag"), 2);
    QCOMPARE(accessPage()->currentKurzname(), QStringLiteral("OB"));
}

// Group mode is on but no group was chosen. The click shows the program error, then the code
// applies to the chosen user alone and the list is read again.
void TestAccessCodes::groupModeWithoutGroup()
{
    codes()->showGroupChoice(true);
    m_ui->expectMessage(mrOk,
                        "Programm-Fehler: Rechte sollen einer Gruppe zugeweisen werden, aber es ist keine "
                        "Gruppe ausgewählt! Bitte Support benachrichtigen!",
                        MsgDlgType::Error);
    // A row stored meanwhile shows that the list was rebuilt.
    QVERIFY(m_db->exec("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'Neu', 3)"));
    click("btnPrgLoeschen");
    QCOMPARE(storedCode("ADMIN", "Orphan"), 5);
    QCOMPARE(storedCode("ADMIN", "Kalk"), 4);
    // Orphan, Kalk and Lager make three; the fourth is "Neu", which was stored behind the grid's
    // back and appears only through a new read.
    QCOMPARE(child<QTableView>("grdUse2Prg")->model()->rowCount(), 4);
}

// One refused row undoes the whole step. The trigger stops the update for OB, and MUELLER, whose
// own row nothing refuses, must also keep the old code.
void TestAccessCodes::refusedUpdateIsShownAndListsRebuilt()
{
    // In group mode the refusal of one user's row keeps every user's code.
    accessPage()->iGruppeAuswahl = 3;
    accessPage()->MakeSQLZugrUser();
    codes()->showGroupChoice(true);
    QVERIFY(testsupport::refuseStatement(m_window->dataModule()->ADOConnection1->database(), "JYVUSE2",
                                         testsupport::WriteKind::Update, "NEW.USERNAME = 'OB'"));
    m_ui->expectMessage(mrOk, QString::fromUtf8(testsupport::kRefusedByTrigger), MsgDlgType::Error);
    // Taken before the extra row is stored. A list read again after the click could pick up
    // menArtikel for MUELLER, and the count would then differ.
    const int listed = child<QTableView>("grdUse2men")->model()->rowCount();
    QVERIFY(m_db->exec("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MUELLER', 'menArtikel', 2)"));
    click("btnMenuSichtbar");
    // "Sichtbar" would have made this 2, so the 1 shows that the group's write was taken back as a
    // whole.
    QCOMPARE(storedCode("MUELLER", "menAuftrag"), 1);
    QCOMPARE(storedCode("OB", "menAuftrag"), 2);
    // Nothing was stored: the step shows its one message and reads no list again.
    QCOMPARE(child<QTableView>("grdUse2men")->model()->rowCount(), listed);
}

// A code set with the buttons of "Programmteile" shows at once in "Alle Zugriffsobjekte",
// and one changed in place there at once in "Programmteile"; the marked rows and the
// current rows stay where they were.
void TestAccessCodes::bothViewsFollowEveryChange()
{
    auto* parts = child<QTableView>("grdUse2Prg");
    EditableGridView* all = codes()->allObjectsSheet()->grdUse2();
    EditableGridModel* allModel = all->gridModel();
    // Looks the key up anew on each call, because a reload may replace the rows. A missing key
    // gives a readable text, so the comparison shows the cause instead of an empty cell.
    const auto allCode = [&](const QString& key) {
        const int row = int(columnTexts(allModel, 0).indexOf(key));
        return row < 0 ? QString("(no row)")
                       : allModel->index(row, allModel->columnOfField("CODE")).data().toString();
    };
    const auto partCode = [&](const QString& key) {
        const int row = rowOf(parts, "KeyCode", key);
        return row < 0 ? QString("(no row)") : cellOf(parts->model(), row, "Code");
    };
    QCOMPARE(allCode("Kalk"), QStringLiteral("Lesen + Schreiben"));
    // This grid is ordered by key, so changing codes does not move the row and the number can be
    // used again further down.
    const int lagerRow = int(columnTexts(allModel, 0).indexOf("Lager"));
    QVERIFY(showSheet("Alle Zugriffsobjekte"));
    QVERIFY(testsupport::clickIndex(all, allModel->index(lagerRow, 0))); // the current row there

    QVERIFY(showSheet("Programmteile"));
    QVERIFY(ctrlClickRow(parts, rowOf(parts, "KeyCode", "Kalk")));
    // The last click also sets the current row: afterwards Kalk and Orphan are marked and Orphan
    // is current, which the checks below rely on.
    QVERIFY(ctrlClickRow(parts, rowOf(parts, "KeyCode", "Orphan")));
    click("btnPrgSystem");
    QCOMPARE(storedCode("ADMIN", "Kalk"), 8);
    QCOMPARE(allCode("Kalk"), QStringLiteral("System"));
    QCOMPARE(allCode("Orphan"), QStringLiteral("System"));
    // The write came from the other sheet and refreshed this grid, yet the current row must still
    // be the one clicked before.
    QCOMPARE(allModel->fieldValue(allModel->currentRow(), "KEYCODE").toString(), QStringLiteral("Lager"));
    QCOMPARE(parts->selectionModel()->selectedRows().size(), 2);
    QCOMPARE(cellOf(parts->model(), parts->currentIndex().row(), "KeyCode"), QStringLiteral("Orphan"));

    // In place: Lager becomes "Löschen", posted on leaving the row.
    QVERIFY(showSheet("Alle Zugriffsobjekte"));
    const QModelIndex cell = allModel->index(lagerRow, allModel->columnOfField("CODE"));
    all->setCurrentIndex(cell);
    static_cast<QAbstractItemView*>(all)->edit(cell); // F2 belongs to the main window here
    // While a cell is being edited, indexWidget() gives its editor, here the combo box with the
    // code captions.
    auto* box = qobject_cast<QComboBox*>(all->indexWidget(cell));
    QVERIFY(box);
    box->setCurrentIndex(box->findText("Löschen"));
    QTest::keyClick(box, Qt::Key_Return);
    // The editor may hand its value over only after the key event, so the test waits until the
    // model holds the change. It is pending then, not yet stored.
    QTRY_VERIFY(allModel->hasPending());
    // Clicking another row leaves Lager, and that posts the pending code: "Löschen" is stored as
    // 5.
    QVERIFY(testsupport::clickIndex(all, allModel->index(int(columnTexts(allModel, 0).indexOf("Kalk")), 0)));
    QCOMPARE(storedCode("ADMIN", "Lager"), 5);
    QVERIFY(showSheet("Programmteile"));
    QCOMPARE(partCode("Lager"), QStringLiteral("Löschen"));
    QCOMPARE(parts->selectionModel()->selectedRows().size(), 2);
    QCOMPARE(cellOf(parts->model(), parts->currentIndex().row(), "KeyCode"), QStringLiteral("Orphan"));
}

// Four users have Kalk: ADMIN with 4, MUELLER with 5, MAYER with 8 and GHOST with 9. The last two
// drop out whatever their code.
void TestAccessCodes::otherUsersOfAProgramPart_data()
{
    QTest::addColumn<bool>("onlyFromDelete");
    QTest::addColumn<QStringList>("users");
    // MAYER has left, GHOST has no user row; MUELLER's flag is NULL.
    QTest::newRow("all") << false << QStringList{"ADMIN", "MUELLER"};
    // "Löschen" is code 5, so ADMIN's 4 falls below the limit and MUELLER's 5 just meets it.
    QTest::newRow("Nur ab Löschen") << true << QStringList{"MUELLER"};
}

void TestAccessCodes::otherUsersOfAProgramPart()
{
    QFETCH(bool, onlyFromDelete);
    QFETCH(QStringList, users);
    QVERIFY(codes()->showInnerPage(QStringLiteral("tsAccessProgramParts")));
    auto* parts = child<QTableView>("grdUse2Prg");
    // The check looks at the current program part, so Kalk must be clicked before the button is
    // pressed.
    QVERIFY(testsupport::clickIndex(parts, parts->model()->index(rowOf(parts, "KeyCode", "Kalk"), 0)));
    child<QCheckBox>("chkNurAbLoeschen")->setChecked(onlyFromDelete);
    click("btnPruefen");
    QCOMPARE(fieldTexts(child<QTableView>("grdAndereUserRechte"), "USERNAME"), users);
}

// A click on a menu item fills the second list with the users who have it. Its buttons write to
// the users marked there and, unlike those of the main lists, do not fall back on the current row.
void TestAccessCodes::otherUsersOfAMenuItem()
{
    auto* menus = child<QTableView>("grdUse2men");
    QVERIFY(testsupport::clickIndex(menus, menus->model()->index(rowOf(menus, "KeyCode", "menAuftrag"), 0)));
    auto* others = child<QTableView>("grdMenuUser");
    // MAYER and GHOST also have menAuftrag, but one has left and the other has no user row, so
    // neither is listed.
    QCOMPARE(fieldTexts(others, "USERNAME"), (QStringList{"ADMIN", "MUELLER", "OB"}));
    QCOMPARE(child<QLabel>("labMenuUser")->text(), QStringLiteral("User-Rechte Auftrag anlegen:"));

    // Nothing marked: nothing written.
    click("btnMenuUserUnsichtbar");
    QCOMPARE(storedCode("OB", "menAuftrag"), 2);
    QVERIFY(ctrlClickRow(others, rowOf(others, "USERNAME", "OB")));
    click("btnMenuUserUnsichtbar");
    QCOMPARE(storedCode("OB", "menAuftrag"), 1);
    QCOMPARE(storedCode("ADMIN", "menAuftrag"), 2);
    // The menu list stays on the item.
    QCOMPARE(menus->currentIndex().row(), rowOf(menus, "KeyCode", "menAuftrag"));
}

// Gives the expected cell colours for a code. The numeric colours carry no alpha part, and QColor
// takes them as opaque, so they compare equal to the opaque colours of the grid.
void TestAccessCodes::otherUsersColours_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("font");
    QTest::newRow("0") << 0 << QColor(0x808080) << QColor(Qt::white);
    QTest::newRow("1") << 1 << QColor(0x6B6B6B) << QColor(Qt::white);
    QTest::newRow("2") << 2 << QColor(0x808080) << QColor(Qt::black);
    QTest::newRow("3") << 3 << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("4") << 4 << QColor(Qt::white) << QColor(Qt::red);
    QTest::newRow("5") << 5 << QColor(Qt::red) << QColor(Qt::white);
    QTest::newRow("8") << 8 << QColor(Qt::yellow) << QColor(Qt::black);
    QTest::newRow("10") << 10 << QColor(Qt::yellow) << QColor(Qt::black);
}

// Puts each code on MUELLER's Kalk row, reads the list of users for that key and checks the
// colours cell by cell, since they apply to the whole row and not just to the code column.
void TestAccessCodes::otherUsersColours()
{
    QFETCH(int, code);
    QFETCH(QColor, background);
    QFETCH(QColor, font);
    QVERIFY(m_db->exec("UPDATE JYVUSE2 SET CODE=" + QString::number(code) +
                       " WHERE USERNAME='MUELLER' AND KEYCODE='Kalk'"));
    // The code was changed directly in the database, so the list has to be read afterwards to show
    // it.
    codes()->MakeSQL_qryAndereUserRechte("Kalk");
    const auto* grid = child<QTableView>("grdAndereUserRechte");
    const int row = rowOf(grid, "USERNAME", "MUELLER");
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        QCOMPARE(grid->model()->index(row, c).data(Qt::BackgroundRole).value<QColor>(), background);
        QCOMPARE(grid->model()->index(row, c).data(Qt::ForegroundRole).value<QColor>(), font);
    }
    QCOMPARE(fieldTexts(grid, "CODE").at(row), accessCodeCaption(code));
}

// The key LAGAUSNICHTZUS is an exception to setting all codes alike: it takes codes such as 2 and
// 3 unchanged but ends on 2 when the chosen code is above 7. System (8) and Frei (9) therefore
// expect 2 in the last column.
void TestAccessCodes::setCodeOnAllObjects_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("lagAusNichtZus");
    QTest::newRow("Lesen") << "Lesen" << 2 << 2;
    QTest::newRow("Frei (entspr. LESEN)") << "Frei (entspr. LESEN)" << 3 << 3;
    QTest::newRow("System") << "System" << 8 << 2;
    QTest::newRow("Frei") << "Frei" << 9 << 2;
}

// Setting one code on all objects of a user also removes duplicate keys. The seed adds "KALK"
// beside "Kalk", which count as the same key, so one of them has to go and the second code must
// survive.
void TestAccessCodes::setCodeOnAllObjects()
{
    QFETCH(QString, caption);
    QFETCH(int, code);
    QFETCH(int, lagAusNichtZus);
    QVERIFY(seed({"UPDATE JYVUSE2 SET CODE2=7 WHERE USERNAME='ADMIN' AND KEYCODE='Kalk'",
                  "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE, CODE2) VALUES ('ADMIN', 'KALK', 5, 7)",
                  "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'LAGAUSNICHTZUS', 1)"}));
    auto* combo = child<QComboBox>("cboCodeForAllObjects");
    combo->setCurrentIndex(combo->findText(caption));
    QVERIFY(combo->currentIndex() >= 0);
    click("btnCodeToAllObjects");
    // Compared in upper case because the test leaves open which spelling remains. Both rows carry
    // 7 in CODE2, so that value is expected either way.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND UPPER(KEYCODE)='KALK'"), 1);
    QCOMPARE(m_db->count("SELECT CODE2 FROM JYVUSE2 WHERE USERNAME='ADMIN' AND UPPER(KEYCODE)='KALK'"), 7);
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND CODE<>" +
                         QString::number(code) + " AND KEYCODE<>'LAGAUSNICHTZUS'"),
             0);
    QCOMPARE(storedCode("ADMIN", "LAGAUSNICHTZUS"), lagAusNichtZus);
    // MUELLER has the same key and must not be touched by a step meant for ADMIN.
    QCOMPARE(storedCode("MUELLER", "Kalk"), 5);
    // The grid shows the stored rows again, on the first.
    EditableGridView* grid = codes()->allObjectsSheet()->grdUse2();
    // Six seeded rows plus KALK and LAGAUSNICHTZUS make eight, and the removed duplicate leaves
    // seven.
    QCOMPARE(grid->model()->rowCount(), 7);
    QCOMPARE(grid->gridModel()->currentRow(), 0);
}

// The second write of a code above 7 (LAGAUSNICHTZUS back to 2) refused: every
// code stays as it was and the error is shown.
void TestAccessCodes::setCodeOnAllObjectsRefused()
{
    QVERIFY(seed({"INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'LAGAUSNICHTZUS', 1)"}));
    // The condition on the code lets the first write through, which sets 8 on the row, and stops
    // the second, which sets it back to 2. The failure thus comes when codes have already been
    // changed.
    QVERIFY(testsupport::refuseStatement(m_window->dataModule()->ADOConnection1->database(), "JYVUSE2",
                                         testsupport::WriteKind::Update,
                                         "NEW.KEYCODE = 'LAGAUSNICHTZUS' AND NEW.CODE = 2"));
    // Hides the method codes() for the rest of this test. The order by key makes the two readings
    // comparable line by line.
    const QString codes = "SELECT KEYCODE, CODE FROM JYVUSE2 WHERE USERNAME='ADMIN' ORDER BY KEYCODE";
    const QStringList before = storedRows(codes);
    auto* combo = child<QComboBox>("cboCodeForAllObjects");
    combo->setCurrentIndex(combo->findText("System"));
    m_ui->expectMessage(mrOk, QString::fromUtf8(testsupport::kRefusedByTrigger), MsgDlgType::Error);
    click("btnCodeToAllObjects");
    QVERIFY(m_ui->verifyAllConsumed());
    // Read on the program's own connection, where a change that was not rolled back would still be
    // visible.
    QCOMPARE(storedRows(codes), before);
    QCOMPARE(storedCode("ADMIN", "Kalk"), 4);
}

// More users than one IN list takes: the second list's update refused leaves every
// user with the old code.
void TestAccessCodes::setAccessCodesOverSeveralLists()
{
    // Calls setAccessCodes() directly, without the page. The users run from U000 to U500, so the
    // refused U500 is the last one and falls into the second list.
    QStringList users;
    QStringList values;
    for (int i = 0; i < 501; ++i) {
        // Pads the number with zeros to three digits, so 7 becomes U007.
        users << QStringLiteral("U%1").arg(i, 3, 10, QLatin1Char('0'));
        values << QStringLiteral("('%1', 'Kalk', 4)").arg(users.last());
    }
    QVERIFY(m_db->exec("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES " + values.join(',')));
    QVERIFY(testsupport::refuseStatement(m_window->dataModule()->ADOConnection1->database(), "JYVUSE2",
                                         testsupport::WriteKind::Update, "NEW.USERNAME = 'U500'"));
    QString error;
    QVERIFY(!setAccessCodes(m_window->dataModule()->qry1, users, {"Kalk"}, 1, error));
    QVERIFY2(error.contains(QString::fromUtf8(testsupport::kRefusedByTrigger)), qPrintable(error));
    // All 501 rows still have code 4: the first list's update had gone through and was taken back
    // with the second.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME LIKE 'U%' AND CODE = 4"), 501);

    // The trigger stays in place. Deleting U500 is possible because it guards updates only, and
    // without that row nothing is refused any more.
    QVERIFY(testsupport::execSql(m_window->dataModule()->ADOConnection1->database(),
                                 "DELETE FROM JYVUSE2 WHERE USERNAME = 'U500'"));
    users.removeLast();
    // ADMIN replaces U500, so there are again 501 names and two lists are still needed.
    users << "ADMIN";
    QVERIFY2(setAccessCodes(m_window->dataModule()->qry1, users, {"Kalk"}, 1, error), qPrintable(error));
    // 500 remaining U users and ADMIN. MUELLER, MAYER and GHOST also have Kalk but were not in the
    // list and keep other codes.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE KEYCODE = 'Kalk' AND CODE = 1"), 501);
}

// Calls the removal directly for ADMIN. The doubled key men'x contains an apostrophe and must be
// quoted properly on the way; Lager is doubled as well, while MUELLER's doubled Kalk belongs to
// someone else and must stay.
void TestAccessCodes::duplicateRemoval()
{
    QVERIFY(seed({"INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', '', 3)",
                  "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', '', 4)",
                  "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE, CODE2) VALUES ('ADMIN', 'men''x', 2, 1)",
                  "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE, CODE2) VALUES ('ADMIN', 'men''x', 2, 1)",
                  "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'Lager', 2)",
                  "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MUELLER', 'Kalk', 5)"}));
    DoppelteDatensaetzeEnfernen(m_window->dataModule()->qry1, QStringLiteral("ADMIN"));
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND KEYCODE='men''x'"), 1);
    // The row that remains keeps its second code, so the removal must not reduce it to user, key
    // and code.
    QCOMPARE(m_db->count("SELECT CODE2 FROM JYVUSE2 WHERE USERNAME='ADMIN' AND KEYCODE='men''x'"), 1);
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND KEYCODE='Lager'"), 1);
    // Empty keys are left alone; other users are untouched.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND (KEYCODE='' OR KEYCODE IS "
                         "NULL)"),
             2);
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='MUELLER' AND KEYCODE='Kalk'"), 2);
}

// When the removal of duplicates fails, nothing of the step may stay: both spellings of Kalk are
// still there, the new code is not set and the grid shows what is stored.
void TestAccessCodes::refusedDuplicateRemovalKeepsRows()
{
    QVERIFY(seed({"INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'kalk', 5)"}));
    codes()->allObjectsSheet()->reload(); // the grid shows the duplicate, as it is stored
    QCOMPARE(codes()->allObjectsSheet()->grdUse2()->model()->rowCount(), 7);
    // Refuses inserts of any row. That the click fails on this shows that the removal writes rows
    // anew and does not just delete the surplus ones.
    QVERIFY(testsupport::refuseStatement(m_window->dataModule()->ADOConnection1->database(), "JYVUSE2",
                                         testsupport::WriteKind::Insert, "1 = 1"));
    auto* combo = child<QComboBox>("cboCodeForAllObjects");
    combo->setCurrentIndex(0);
    m_ui->expectMessage(mrOk, QString::fromUtf8(testsupport::kRefusedByTrigger), MsgDlgType::Error);
    click("btnCodeToAllObjects");
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND UPPER(KEYCODE)='KALK'"), 2);
    // menArtikel is the one seeded right of ADMIN with code 1, so the count stays at 1 when no
    // code was changed.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND CODE=1"), 1);
    QCOMPARE(codes()->allObjectsSheet()->grdUse2()->model()->rowCount(), 7);
}

// The grid has two equal rows for Kalk and the edit is made in one of them. The update goes by
// user and key, so both stored rows receive the code.
void TestAccessCodes::inPlaceEditOfADuplicatedKey()
{
    QVERIFY(seed({"INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('ADMIN', 'Kalk', 4)"}));
    // The second row was stored after the lists had been filled; without this the grid would not
    // know it.
    codes()->reloadUserRights("ADMIN");
    EditableGridView* grid = codes()->allObjectsSheet()->grdUse2();
    EditableGridModel* model = grid->gridModel();
    const int row = int(columnTexts(model, 0).indexOf("Kalk"));
    QVERIFY(row >= 0);
    const QModelIndex cell = model->index(row, model->columnOfField("CODE"));
    QVERIFY(model->setData(cell, 9));
    // setData() leaves the value pending in the model; it reaches the database here.
    QVERIFY(grid->postPending());
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='ADMIN' AND KEYCODE='Kalk' AND CODE=9"),
             2);
    QCOMPARE(storedCode("MUELLER", "Kalk"), 5);
    // The cell was given the number 9 and shows the caption that belongs to it.
    QCOMPARE(model->index(row, model->columnOfField("CODE")).data().toString(), QStringLiteral("Frei"));
}

// A code the database refuses stays typed in the grid, and the click on another user
// does not take the list away from the user it belongs to; once the database takes
// it, the same click stores it and shows the other user.
void TestAccessCodes::refusedEditKeepsTheValueAndTheUser()
{
    QVERIFY(codes()->showInnerPage(QStringLiteral("tsAccessAllObjects")));
    EditableGridView* grid = codes()->allObjectsSheet()->grdUse2();
    EditableGridModel* model = grid->gridModel();
    const int row = int(columnTexts(model, 0).indexOf("Kalk"));
    QVERIFY(row >= 0);
    // Noted before the trigger is set; in the seed this is 4.
    const int before = storedCode("ADMIN", "Kalk");
    const QSqlDatabase db = m_window->dataModule()->ADOConnection1->database();
    QVERIFY(
        testsupport::refuseStatement(db, "JYVUSE2", testsupport::WriteKind::Update, "NEW.KEYCODE = 'Kalk'"));
    const QModelIndex cell = model->index(row, model->columnOfField("CODE"));
    // Typed but not posted: the trigger has its effect when the click on another user forces the
    // value to be stored.
    QVERIFY(model->setData(cell, 9));

    // A real click on the user's row, because the grid moves its own current row on a click and
    // has to be brought back after the refusal. False when the user is not listed.
    const auto clickUser = [this](const QString& name) {
        const int userRow = int(accessPage()->listedKurznamen().indexOf(name));
        return userRow >= 0 &&
               testsupport::clickIndex(accessPage()->grdUser(), accessPage()->model()->index(userRow, 0));
    };
    m_ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QVERIFY(clickUser("MUELLER"));
    // Gives queued events a turn, so that a current row restored after the click is already in
    // place when it is checked.
    QTest::qWait(0);
    QVERIFY(m_ui->verifyAllConsumed());
    QCOMPARE(accessPage()->currentKurzname(), QStringLiteral("ADMIN"));
    // Grid and model must agree on the current user; otherwise the list would highlight MUELLER
    // while the rights still belong to ADMIN.
    QCOMPARE(accessPage()->grdUser()->currentIndex().row(), accessPage()->model()->currentRow());
    QCOMPARE(codes()->currentUser(), QStringLiteral("ADMIN"));
    // The typed 9 is still in the cell while the database keeps the old code, so the user's input
    // is not lost.
    QCOMPARE(model->data(model->index(row, model->columnOfField("CODE")), Qt::EditRole).toInt(), 9);
    QCOMPARE(storedCode("ADMIN", "Kalk"), before);

    // The name must be the one refuseStatement() gave its trigger for this table and kind of
    // write.
    QVERIFY(testsupport::execSql(db, "DROP TRIGGER refuse_jyvuse2_UPDATE"));
    QVERIFY(clickUser("MUELLER"));
    // The same click now stores the pending 9 for ADMIN first and only then moves on to MUELLER.
    QCOMPARE(storedCode("ADMIN", "Kalk"), 9);
    QCOMPARE(accessPage()->currentKurzname(), QStringLiteral("MUELLER"));
    QCOMPARE(codes()->currentUser(), QStringLiteral("MUELLER"));
}

// Two searches work on the same grid: the key must begin with the text, while the name may contain
// it anywhere. The row numbers in the checks follow from the order compared first, with fldPreis
// as row 0 and Orphan as row 5.
void TestAccessCodes::searchesOfTheAllObjectsGrid()
{
    QVERIFY(codes()->showInnerPage(QStringLiteral("tsAccessAllObjects")));
    EditableGridView* grid = codes()->allObjectsSheet()->grdUse2();
    QCOMPARE(columnTexts(grid->model(), 0),
             (QStringList{"fldPreis", "Kalk", "Lager", "menArtikel", "menAuftrag", "Orphan"}));
    auto* key = child<QLineEdit>("editKeyCodeSuchen");
    // Blanks around the text and its case do not matter, so this finds menArtikel in row 3 and, on
    // going on, menAuftrag in row 4.
    key->setText(" MEN ");
    click("btnKeyCodeSuchen");
    QCOMPARE(grid->currentIndex().row(), 3);
    click("btnKeyCodeWeiterSuchen");
    QCOMPARE(grid->currentIndex().row(), 4);
    click("btnKeyCodeWeiterSuchen"); // wraps around
    QCOMPARE(grid->currentIndex().row(), 3);
    key->setText("auf"); // not at the start of a key
    click("btnKeyCodeSuchen");
    // menAuftrag contains the text but does not begin with it; a search without a match leaves the
    // current row where it was.
    QCOMPARE(grid->currentIndex().row(), 3);

    auto* name = child<QLineEdit>("editBezeichnungSuchen");
    name->setText("buch");
    QTest::keyClick(name, Qt::Key_Return);
    // The text stands inside "Lagerbuchung", the name of the key Lager in row 2.
    QCOMPARE(grid->currentIndex().row(), 2);
}

// The answer must match exactly: another case or a blank at the end keeps the panel hidden, as
// cancelling does. Cancelling is an invalid QVariant, which keeps it apart from an empty answer.
void TestAccessCodes::unlock_data()
{
    QTest::addColumn<QVariant>("answer"); // invalid: cancelled
    QTest::addColumn<bool>("shown");
    QTest::newRow("right code") << QVariant("k47PV29#") << true;
    QTest::newRow("wrong case") << QVariant("k47pv29#") << false;
    QTest::newRow("trailing blank") << QVariant("k47PV29# ") << false;
    QTest::newRow("cancel") << QVariant() << false;
}

// The panel starts hidden, and the button asks for the password before showing it. The test also
// checks the question itself: its caption, its text and that the typing is masked.
void TestAccessCodes::unlock()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, shown);
    auto* panel = child<QWidget>("PanGeheim");
    QVERIFY(panel->isHidden());
    // The answer is laid down before the click, since the question is asked while the click is
    // being handled.
    m_ui->expectInputQuery(answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt);
    click("btnGeheimeFunktionen");
    const testsupport::UiRequest request = m_ui->requests().last();
    QCOMPARE(request.caption, QStringLiteral("Erweiterte Funktionen:"));
    QCOMPARE(request.text, QStringLiteral("Passwort:"));
    QVERIFY(request.echo == InputEcho::Password);
    QCOMPARE(child<QPushButton>("btnGeheimeFunktionen")->text(), QString());
    QCOMPARE(panel->isHidden(), !shown);
}

// Changes the catalogue after the program has read it: one object is renamed and one added.
// reloadRights() must refresh both the lists, which take their names from it, and the lookup.
void TestAccessCodes::reloadRightsTakesRenamedObjects()
{
    QVERIFY(m_db->exec("UPDATE JYVUSE3 SET BEZEICHNUNG='Artikel finden' WHERE KEYCODE='menArtikel'"));
    QVERIFY(m_db->exec("INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('Neu', 'Neues Objekt')"));
    accessPage()->reloadRights();
    QCOMPARE(fieldTexts(child<QTableView>("grdUse2men"), "Bezeichnung"),
             (QStringList{"Artikel finden", "Auftrag anlegen"}));
    // Five seeded entries and the new one; ADMIN has no right for "Neu", so the menu list above
    // does not grow.
    QCOMPARE(codes()->qryUse3Lookup()->recordCount(), 6);
}

QNADMIN_TEST_MAIN(TestAccessCodes)
#include "tst_accesscodes.moc"
