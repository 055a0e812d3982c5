// The page "Zugriffsverwaltung" of the running program on SQLite and MariaDB: the user
// list with its filters, sort and current user, and the user operations with the rows
// and files they write.
#include "admin/AccessPage.h"
#include "admin/DInputUser.h"
#include "app/MainPages.h"
#include "dialogs/PickListDialog.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/NumberEdit.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/Pager.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>

using currentuserstest::CurrentUsersFixture;
using currentuserstest::StartOptions;
using testsupport::ScriptedDialogs;

namespace {

// The company block of the tests that show companies.
constexpr int kBlock = 10;

// MAYER left, MUELLER's flag is NULL, GHOST has a negative staff number; they replace the
// fixture's administrator.
bool seedUsers(const StartupFixture& db)
{
    // MAYER is the only row whose flag is 1, MUELLER's NULL has to count as not departed, and OB
    // alone has company 12 and group 7. The highest staff number is 5, from which copyUser expects
    // 6 as the proposal. The IDs are fixed because the tests select with ID=3 (MUELLER) and ID=5
    // (OB).
    QString error;
    // The DELETE has to come first: the IDs 1 to 5 and the expected lists hold only when no other
    // user is left in the table.
    const bool ok = db.exec("DELETE FROM JYVUSER") &&
                    testsupport::insertRows(db.database(), "JYVUSER",
                                            {"ID", "KURZNAME", "VORNAME", "NACHNAME", "PERSNR",
                                             "AUSGESCHKENNZ", "FirmenID", "JyvUserGruppe_ID"},
                                            {{1, "ADMIN", "Ada", "Istrator", 1, 0, 11, 0},
                                             {2, "MAYER", "Max", "Mayer", 2, 1, 11, 0},
                                             {3, "MUELLER", "Mia", "Rot", 3, QVariant(), 11, 0},
                                             {4, "GHOST", "Gus", "Geist", -1, 0, 11, 0},
                                             {5, "OB", "Otto", "O'Brien", 5, 0, 12, 7}},
                                            &error);
    // The text comes from insertRows. When the DELETE itself fails, insertRows is not run and
    // error is still empty, so that case is reported through the return value alone.
    if (!ok && !error.isEmpty())
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return ok;
}

using Prepare = std::function<bool(const StartupFixture&)>;

// A start that runs `prepare` on the database first.
StartOptions preparing(Prepare prepare)
{
    StartOptions options;
    options.prepare = std::move(prepare);
    return options;
}

// A start in an installation with the company block kBlock and its companies 11 and 12.
StartOptions withCompanies()
{
    StartOptions options;
    // kBlock 10 gives "FirmenBlock=10", and the companies 11 and 12 are the ones the seeded users
    // belong to. The two names are what the company box shows, for example "Verleih GmbH" for 11.
    options.iniOptions = {QStringLiteral("FirmenBlock=%1").arg(kBlock), "FirmenName11=Verleih GmbH",
                          "FirmenName12=Technik GmbH"};
    return options;
}

// Inserts rows; false (test failed with the reason) when one is refused.
bool insert(const StartupFixture& db, const QString& table, const QStringList& columns,
            const QList<QVariantList>& rows)
{
    QString error;
    if (testsupport::insertRows(db.database(), table, columns, rows, &error))
        return true;
    // qFail records the failure but does not leave the running function, so false has to travel
    // back through `prepare` to stop the start.
    QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return false;
}

// A script that gives the user editor these values and presses its OK button; the
// result is what the editor closed with (0 while it stays open).
ScriptedDialogs::Script editorOk(std::function<void(UserEditorValues&)> change)
{
    // `change` is captured by value, so the script can outlive the call that made it. What the
    // caller's lambda captures by reference, such as a local bool, must still exist when the
    // dialog opens; the tests meet this by clicking the button in the same function that declares
    // the locals.
    return [change](QDialog& dialog) {
        auto* editor = qobject_cast<TDlgInputUser*>(&dialog);
        if (!editor) {
            QTest::qFail("not the user editor", __FILE__, __LINE__);
            return 2;
        }
        editor->show(); // fills the branch list
        // The values are read from the open editor, changed and written back, so a field the
        // caller does not touch goes through with what the page had filled in. The tests that
        // expect unchanged rows rely on this round trip.
        UserEditorValues v = editor->values();
        change(v);
        editor->setValues(v);
        // The ticks are set on the list items themselves, from the changed values. An item whose
        // text is in slZulaessigeFilialen is ticked and any other is unticked; a name in the list
        // that the editor does not offer has no effect here.
        for (int i = 0; i < editor->CheckListBox_Filialen->count(); ++i) {
            QListWidgetItem* item = editor->CheckListBox_Filialen->item(i);
            item->setCheckState(v.slZulaessigeFilialen.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        // Zero is set before the click so that the value read afterwards comes from the OK button.
        // A refused OK leaves 0, which is returned as 2 like any result other than 1, so the
        // dialog ends as not confirmed.
        dialog.setResult(0);
        editor->btnOK()->click();
        return dialog.result() == 1 ? 1 : 2;
    };
}

// The style a grid's delegate gives a cell.
QStyleOptionViewItem cellStyle(QTableView* grid, const QModelIndex& index)
{
    struct Delegate : QStyledItemDelegate
    {
        using QStyledItemDelegate::initStyleOption;
    };
    QStyleOptionViewItem option;
    // Starting from the grid's own palette and state means that a colour the delegate leaves alone
    // stays the grid's. cellColours depends on this when it compares HighlightedText with the
    // grid's palette.
    option.initFrom(grid);
    static_cast<Delegate*>(static_cast<QStyledItemDelegate*>(grid->itemDelegate()))
        ->initStyleOption(&option, index);
    return option;
}

} // namespace

// Drives the real main window with mouse and keys and then reads the tables, files and controls. A
// test follows a fixed order: start() with the rows it needs, then the scripts for dialogs and the
// expected messages, then the click, then the comparisons. The scripts and messages must be queued
// before the click because the button's work runs inside it. cleanup() fails the test when
// something queued was not used.
class TestAccessPage : public QObject
{
    Q_OBJECT
    std::unique_ptr<CurrentUsersFixture> m_fx;
    // Holds the scripts in the order in which the dialogs come up, for example the user editor
    // first and the password dialog second. The page is given its runner in start(), and cleanup()
    // drops the program while this object still exists.
    ScriptedDialogs m_dialogs;

    // Starts the program on a database with the users above and what the options'
    // `prepare` adds, then opens "Zugriffsverwaltung" by its tab. The page's dialogs are
    // answered from m_dialogs.
    bool start(StartOptions options = {})
    {
        // The backend comes from the global table filled in initTestCase_data, so a test function
        // runs once per backend for each of its own rows.
        QFETCH_GLOBAL(QString, backend);
        // Without this reset, the new fixture would be built while the old one still exists,
        // because the assignment below releases the old one only after construction.
        m_fx.reset();
        options.page.clear();
        // The caller's function is moved out before options.prepare is replaced by the wrapper
        // that calls it. seedUsers goes first in the wrapper: it empties JYVUSER, so users the
        // caller adds would be lost in the other order, and the caller's UPDATEs need the seeded
        // rows. An empty `prepare` counts as success.
        const auto more = std::move(options.prepare);
        options.prepare = [more](const StartupFixture& db) { return seedUsers(db) && (!more || more(db)); };
        m_fx = std::make_unique<CurrentUsersFixture>(backend, options);
        if (!m_fx->started()) {
            QTest::qFail("the program did not start", __FILE__, __LINE__);
            return false;
        }
        // The runner has to be in place before a button opens a dialog, since the dialogs are
        // answered by scripts and no person is there to close them.
        page()->setModalRunner(m_dialogs.runner());
        // Clicks and positions such as sectionViewportPosition and rowAt depend on a window that
        // is shown and laid out.
        if (!QTest::qWaitForWindowExposed(m_fx->window.get())) {
            QTest::qFail("the main window is not shown", __FILE__, __LINE__);
            return false;
        }
        // Both conditions are needed: the click on the tab must succeed, and the page that is then
        // active must be the one the tests work on.
        return m_fx->clickMainTab("tsZugriff") && m_fx->window->pages().pagectrlMain->activePage() == page();
    }

    testsupport::FakeUiServices& ui() const { return m_fx->ui; }
    QStringList rows(const QString& sql) const { return m_fx->rows(sql); }
    AccessPage* page() const { return m_fx->window->pages().tsZugriff; }
    // The control of this name on the page; the running test fails without one.
    template <typename T> T* control(const char* name) const
    {
        // findChild searches the whole tree below the page and matches both name and type, so a
        // control with the right name but another class counts as missing. The failure is
        // recorded, yet nullptr is still returned to the caller.
        T* found = page()->findChild<T*>(QLatin1String(name));
        if (!found)
            QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QLatin1String(name))), __FILE__,
                         __LINE__);
        return found;
    }
    bool click(const char* name) const
    {
        // mouseClick delivers press and release before it returns. A modal dialog opened by the
        // button is therefore already finished when the caller goes on, and the database can be
        // compared at once.
        auto* button = control<QPushButton>(name);
        if (!button)
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    QTableView* grid() const { return control<QTableView>("grdUser"); }
    // Null when the grid has a model of another class; callers use the result without a check, so
    // the page must keep a LazyQueryModel on grdUser.
    LazyQueryModel* model() const { return qobject_cast<LazyQueryModel*>(grid()->model()); }
    // Short names of every user the list shows.
    QStringList shownNames() const
    {
        // The model holds just the rows read so far, so the rest is fetched before the names are
        // collected. This changes fetchedRowCount(), which is why openingReadsAScreenOfRows does
        // not use this method.
        model()->fetchAll();
        QStringList names;
        for (int row = 0; row < model()->rowCount(); ++row)
            names << model()->value(row, "KURZNAME").toString();
        return names;
    }
    // Short name of the user of the grid's current row.
    QString currentName() const
    {
        // The current user is kept twice, as the grid's current index and as the model's current
        // row. Both are read, and when they disagree the returned text matches no user name, so a
        // plain QCOMPARE with the expected name also checks that they are in step.
        const QModelIndex current = grid()->currentIndex();
        const QString shown = current.isValid() ? model()->value(current.row(), "KURZNAME").toString() : "";
        return shown == model()->currentValue("KURZNAME").toString() ? shown : "(grid and list differ)";
    }
    // Clicks the user's row of the grid.
    bool clickUser(const QString& name) const
    {
        // A user hidden by the current filter has no row, and the result is false. MAYER, for
        // instance, cannot be clicked while "chkOhneAusgeschiedene" is ticked.
        const int row = model()->locate({"KURZNAME"}, {name});
        return row >= 0 && testsupport::clickIndex(grid(), model()->index(row, 0));
    }

    // What the rights lists show: per grid its rows, the cells of each row joined.
    QStringList rightsShown() const
    {
        // Yields one line per row, such as "grdUse2men: Aufträge|1|menAuftrag". A grid that is
        // missing or has no model gives a line ending in "none" and does not fail the test, so two
        // snapshots can still be compared as lists.
        QStringList shown;
        for (const char* name : {"grdUse2men", "grdUse2Fld", "grdUse2Prg", "grdMenuUser", "grdUse2"}) {
            auto* view = page()->findChild<QTableView*>(QLatin1String(name));
            if (!view || !view->model()) {
                shown << QStringLiteral("%1: none").arg(QLatin1String(name));
                continue;
            }
            QAbstractItemModel* rights = view->model();
            // Loads the remaining rows first; otherwise two snapshots of the same user could
            // differ merely by how far each list had been read.
            while (rights->canFetchMore({}))
                rights->fetchMore({});
            for (int row = 0; row < rights->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < rights->columnCount(); ++column)
                    cells << rights->index(row, column).data(Qt::EditRole).toString();
                shown << QLatin1String(name) + QStringLiteral(": ") + cells.join('|');
            }
        }
        return shown;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void cleanup()
    {
        // The result is kept and checked last because QVERIFY returns on failure. Checked here, it
        // would skip the two resets below and carry this test's program and company block into the
        // next one.
        const bool dialogsUsed = m_dialogs.verifyAllUsed();
        // The expected messages belong to the fixture, so they are checked before it is dropped.
        // The pointer is null when the test ended before start() made a fixture.
        if (m_fx)
            m_fx->ui.verifyAllConsumed();
        m_fx.reset();
        // The company block is set outside the fixture and survives it, so a test using
        // withCompanies() would otherwise affect one that starts without companies.
        xSetFirmenBlock(kKeinFirmenBlock);
        QVERIFY(dialogsUsed);
    }

    void filters_data();
    void filters();
    void searchTypedIntoTheField();
    void titleClickSortsAndRowClickChoosesUser();
    void currentUserLocated();
    void groupChoiceAndAll();
    void cellColours();
    void openingReadsAScreenOfRows();
    void newUserGetsInvisibleRights();
    void storedUserShowsItsRights_data();
    void storedUserShowsItsRights();
    void storedUserShownUnderAGroupFilter_data();
    void storedUserShownUnderAGroupFilter();
    void newUserRefused_data();
    void newUserRefused();
    void newUserRowRefusedShowsNoHint();
    void newUserRefusedCodeSaidOnce();
    void editRenamesRightsAndRebuildsZugriff();
    void editWritesEveryField();
    void editWithNothingChangedWritesNothing();
    void numbersTypedIntoTheEditor_data();
    void numbersTypedIntoTheEditor();
    void editStaffCompanyWithTheUserRow_data();
    void editStaffCompanyWithTheUserRow();
    void refusedRenameKeepsOldNameEverywhere();
    void apostropheInTheShortNameAsStored_data();
    void apostropheInTheShortNameAsStored();
    void renameToAnInvalidNameRefused();
    void copyUser();
    void copyOfAUserGoneMeanwhile_data();
    void copyOfAUserGoneMeanwhile();
    void refusedCopyStoresNothing();
    void deleteUser_data();
    void deleteUser();
    void profileFilesThatFailAreNamed();
    void branches_data();
    void branches();
    void exportProposesUserFile();
    void exportNoProgramOpensSaysWhere_data();
    void exportNoProgramOpensSaysWhere();
};

// The "firma" of a filters row that ticks the company filter with nothing chosen in the box.
constexpr int kNoCompanyChosen = -2;

void TestAccessPage::filters_data()
{
    // In "firma", -1 leaves the company filter off, 10 is the block itself and stands for all its
    // companies, and 11 is a single company; "gruppe" 0 means no group. "names" is given in the
    // order shown, sorted by short name.
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("ohneAusgeschiedene");
    QTest::addColumn<int>("firma");
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<QStringList>("names");

    // MAYER is missing because the flag is 1, and GHOST because of the negative staff number;
    // MUELLER's NULL flag does not count as departed.
    const QStringList active{"ADMIN", "MUELLER", "OB"};
    QTest::newRow("empty search, without departed") << "" << true << -1 << 0 << active;
    // Unticking the filter brings back MAYER but not GHOST, so the negative staff number hides a
    // user regardless of the departed filter.
    QTest::newRow("star lists everybody")
        << "*" << false << -1 << 0 << QStringList{"ADMIN", "MAYER", "MUELLER", "OB"};
    // The pattern is typed in small letters and still finds the capital names. ADMIN and OB do not
    // begin with M.
    QTest::newRow("M*R with departed") << "m*r" << false << -1 << 0 << QStringList{"MAYER", "MUELLER"};
    QTest::newRow("M*R without departed") << "M*R" << true << -1 << 0 << QStringList{"MUELLER"};
    // Found through "Otto". MUELLER's last name "Rot" also contains "ot", but not at its start, so
    // that user must not appear.
    QTest::newRow("prefix of the first name") << "ot" << true << -1 << 0 << QStringList{"OB"};
    // Matches the last name "O'Brien"; the short name OB has no apostrophe. The quote has to reach
    // the database as text, or the statement would break at it.
    QTest::newRow("apostrophe in the search") << "o'b" << true << -1 << 0 << QStringList{"OB"};
    // Departed users are included here on purpose. MAYER would be left out by the other filter
    // anyway, and the empty result would then say nothing about prefix matching.
    QTest::newRow("no prefix match inside") << "ayer" << false << -1 << 0 << QStringList{};
    QTest::newRow("all companies of the block") << "" << true << 10 << 0 << active;
    // OB has company 12 and drops out, while the other two active users have 11.
    QTest::newRow("one company") << "" << true << 11 << 0 << QStringList{"ADMIN", "MUELLER"};
    // A user's company without a name leaves the box without a selection: no company filter.
    QTest::newRow("box without selection") << "" << true << kNoCompanyChosen << 0 << active;
    QTest::newRow("group") << "" << true << -1 << 7 << QStringList{"OB"};
}

// The filter controls of the bar, set as a person sets them, then "Aktualisieren".
void TestAccessPage::filters()
{
    QFETCH(QString, search);
    QFETCH(bool, ohneAusgeschiedene);
    QFETCH(int, firma);
    QFETCH(int, gruppe);
    QFETCH(QStringList, names);
    QVERIFY(start(withCompanies()));

    // The box must be visible, which shows that the company block from the options has been taken
    // up by the program.
    auto* bezug = control<QCheckBox>("chkFirmenBezug");
    QVERIFY(bezug && !bezug->isHidden());
    if (firma >= 0) {
        auto* companies = control<QComboBox>("cboFirmaSearch");
        QVERIFY(companies);
        // The index is derived from the company number and the block. The text is compared right
        // after it, so a wrong position in the box shows up here and not as an odd user list
        // later.
        companies->setCurrentIndex(companyItemIndex(firma, kBlock));
        QCOMPARE(companies->currentText(), firma == 11 ? QStringLiteral("Verleih GmbH") : "Alle Firmen");
    } else if (firma == kNoCompanyChosen) {
        control<QComboBox>("cboFirmaSearch")->setCurrentIndex(-1);
    }
    // Ticked for 10, 11 and kNoCompanyChosen alike. For the last one the filter is on while the
    // box has no selection, and the list must be the same as without a company filter.
    bezug->setChecked(firma != -1);
    control<QCheckBox>("chkOhneAusgeschiedene")->setChecked(ohneAusgeschiedene);
    // Set directly on the page without the group picker; the list takes it up when the refresh
    // button is clicked below. The path through the picker is covered by groupChoiceAndAll.
    page()->iGruppeAuswahl = gruppe;
    control<QLineEdit>("editSearchZugrUser")->setText(search);
    QVERIFY(click("btnUserSuchenRefresh"));
    QCOMPARE(shownNames(), names);
}

void TestAccessPage::searchTypedIntoTheField()
{
    QVERIFY(start());
    QCOMPARE(shownNames(), (QStringList{"ADMIN", "MUELLER", "OB"}));

    auto* search = control<QLineEdit>("editSearchZugrUser");
    QVERIFY(search);
    // Real key presses, with no click on the refresh button: typing alone has to narrow the list.
    // MAYER matches the pattern too but is still hidden as departed.
    QTest::keyClicks(search, "M*R");
    QCOMPARE(shownNames(), QStringList{"MUELLER"});

    // The departed user comes back when the box is unticked.
    auto* ohne = control<QCheckBox>("chkOhneAusgeschiedene");
    QVERIFY(ohne && ohne->isChecked());
    QTest::mouseClick(ohne, Qt::LeftButton);
    QCOMPARE(shownNames(), (QStringList{"MAYER", "MUELLER"}));

    // F8 does not run the search again.
    search->setText("ADMIN");
    QTest::keyClick(search, Qt::Key_F8);
    // The field now says ADMIN, yet the list still shows the result for "M*R". Neither setText nor
    // F8 ran the search, and the click on the button below is what does.
    QCOMPARE(shownNames(), (QStringList{"MAYER", "MUELLER"}));
    QVERIFY(click("btnUserSuchenRefresh"));
    QCOMPARE(shownNames(), QStringList{"ADMIN"});
}

void TestAccessPage::titleClickSortsAndRowClickChoosesUser()
{
    QVERIFY(start());
    // Collects the names the page announces, so the test can tell that the click on a row reached
    // the signal as well as the grid.
    QStringList chosen;
    connect(page(), &AccessPage::ReadUserData, this, [&](const QString& name) { chosen << name; });

    QHeaderView* header = grid()->horizontalHeader();
    const int column = model()->columnOfField("NACHNAME");
    // The x position is taken from the header's viewport, so it stays right when columns are moved
    // or scrolled. The click lands just inside the NACHNAME title at half the header's height.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    QCOMPARE(page()->sJyvuserSort, QStringLiteral("NACHNAME"));
    // By last name the order is Istrator, O'Brien, Rot, which puts OB before MUELLER; by short
    // name it would be the other way round. The step below uses this order when it clicks row 2
    // and expects MUELLER.
    QCOMPARE(shownNames(), (QStringList{"ADMIN", "OB", "MUELLER"}));
    QCOMPARE(header->sortIndicatorSection(), column);

    QVERIFY(testsupport::clickIndex(grid(), model()->index(2, 0)));
    QCOMPARE(currentName(), QStringLiteral("MUELLER"));
    // Checked first because last() must not be called on an empty list. Earlier announcements, for
    // example from sorting, are allowed; the final one counts.
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(chosen.last(), QStringLiteral("MUELLER"));
    QCOMPARE(control<QLabel>("labRechteFuer")->text(), QStringLiteral("Rechte für MUELLER:"));
}

void TestAccessPage::currentUserLocated()
{
    // The program is started as OB, so the "current user" differs from the ADMIN row at the head
    // of the list and a list that simply stays on its first row cannot pass.
    StartOptions asOb;
    asOb.arguments = {"/U=OB", "/P=x", "/V=5.1"};
    QVERIFY(start(asOb));
    QVERIFY(click("btnAktuellerUser"));
    QCOMPARE(control<QLineEdit>("editSearchZugrUser")->text(), QStringLiteral("OB"));
    QCOMPARE(currentName(), QStringLiteral("OB"));

    // The field is emptied so that the search for OB no longer narrows the list. The name is then
    // passed in small letters and must still stand the list on MUELLER.
    control<QLineEdit>("editSearchZugrUser")->clear();
    page()->MakeSQLZugrUser(QStringLiteral("mueller"));
    QCOMPARE(currentName(), QStringLiteral("MUELLER"));
}

void TestAccessPage::cellColours()
{
    QVERIFY(start(withCompanies()));
    // The administrator's own company is 11. OB's company 12 is therefore a foreign one, which is
    // the case the colour check at the end needs.
    QCOMPARE(m_fx->window->state().iUserFirmenID, 11);
    // MAYER is listed only once the box is unticked, so this precedes the row lookups. Row numbers
    // found before the click would no longer fit the reloaded list.
    QTest::mouseClick(control<QCheckBox>("chkOhneAusgeschiedene"), Qt::LeftButton);
    LazyQueryModel* list = model();
    const int mayer = list->locate({"KURZNAME"}, {"MAYER"});
    const int admin = list->locate({"KURZNAME"}, {"ADMIN"});
    QVERIFY(mayer >= 0 && admin >= 0);
    const int name = list->columnOfField("NACHNAME");
    const int flag = list->columnOfField("AUSGESCHKENNZ");
    QCOMPARE(cellStyle(grid(), list->index(mayer, name)).palette.color(QPalette::Text),
             QColor(0x80, 0x80, 0x80));
    QCOMPARE(cellStyle(grid(), list->index(admin, name)).palette.color(QPalette::Text), QColor(Qt::black));
    // Selected, a departed user's row keeps the highlight's own text colour: grey on the
    // highlight could not be read.
    QCOMPARE(cellStyle(grid(), list->index(mayer, name)).palette.color(QPalette::HighlightedText),
             grid()->palette().color(QPalette::HighlightedText));
    // The flag column is drawn as a tick box: 1 in MAYER's row gives a tick and 0 in ADMIN's row
    // an empty box.
    QCOMPARE(cellStyle(grid(), list->index(mayer, flag)).checkState, Qt::Checked);
    QCOMPARE(cellStyle(grid(), list->index(admin, flag)).checkState, Qt::Unchecked);
    const QStyleOptionViewItem ob = cellStyle(grid(), list->index(list->locate({"KURZNAME"}, {"OB"}), 0));
    // The expected colours come from the program's own colour function for company 12, so the test
    // holds the cell to that function and not to fixed colour values.
    QCOMPARE(ob.backgroundBrush.color(), xFirmen_Farbe(12, kBlock, true).background);
    QCOMPARE(ob.palette.color(QPalette::Text), xFirmen_Farbe(12, kBlock, true).font);
}

void TestAccessPage::groupChoiceAndAll()
{
    // The group gets ID 7 because OB's row already refers to 7; with another number the chosen
    // group would have no members.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSERGRUPPE", {"ID", "GRUPPENNAME"}, {{7, "Montage"}});
    })));
    m_dialogs.script([](QDialog& dialog) {
        auto* picker = qobject_cast<PickListDialog*>(&dialog);
        if (!picker) {
            QTest::qFail("not the group picker", __FILE__, __LINE__);
            return 2;
        }
        // A row has to be current before OK is pressed. The table holds one group, so row 0 is
        // "Montage".
        picker->grid()->setCurrentIndex(picker->grid()->model()->index(0, 0));
        picker->btnOK()->click();
        return dialog.result();
    });
    auto* choice = control<QWidget>("panBenutzerOderGruppe");
    // isHidden() asks for the control's own state, independent of whether its parents are shown.
    // The panel must start hidden, or its appearance after the choice would prove nothing.
    QVERIFY(choice && choice->isHidden());
    // "AD" fits ADMIN and not OB. Choosing a group has to empty the field, since a leftover search
    // would leave the group's list without a row.
    control<QLineEdit>("editSearchZugrUser")->setText("AD");
    QVERIFY(click("btnAuswahlGruppe"));
    QCOMPARE(page()->iGruppeAuswahl, 7);
    QCOMPARE(control<QLabel>("labGruppeAuswahl")->text(), QStringLiteral("Montage"));
    QVERIFY(!control<QLabel>("labGruppeCaption")->isHidden());
    QVERIFY(!choice->isHidden());
    QCOMPARE(control<QLineEdit>("editSearchZugrUser")->text(), QString());
    QCOMPARE(shownNames(), QStringList{"OB"});

    QVERIFY(click("btnAuswahlGruppeEntfernen"));
    // Removing the group undoes what the choice showed: the number goes back to 0, the caption and
    // panel hide, and the three active users return.
    QCOMPARE(page()->iGruppeAuswahl, 0);
    QVERIFY(control<QLabel>("labGruppeCaption")->isHidden());
    QVERIFY(choice->isHidden());
    QCOMPARE(shownNames(), (QStringList{"ADMIN", "MUELLER", "OB"}));
}

// Opening the page with many users reads the first rows only, not the table.
void TestAccessPage::openingReadsAScreenOfRows()
{
    constexpr int kUsers = 1000;
    QVERIFY(start(preparing([](const StartupFixture& db) {
        QList<QVariantList> users;
        // Makes the names U0000 to U0999, with IDs and staff numbers from 100 to 1099, clear of
        // the seeded 1 to 5. The staff numbers are positive because a negative one would keep the
        // user out of the list.
        for (int i = 0; i < kUsers; ++i)
            users << QVariantList{100 + i, QStringLiteral("U%1").arg(i, 4, 10, QLatin1Char('0')), i + 100, 0};
        // A copy of a QSqlDatabase refers to the same connection, so the rows written by insert()
        // fall into this transaction. One commit for the thousand rows saves a commit per row.
        // When insert() fails, commit is not reached.
        QSqlDatabase connection = db.database();
        return connection.transaction() &&
               insert(db, "JYVUSER", {"ID", "KURZNAME", "PERSNR", "AUSGESCHKENNZ"}, users) &&
               connection.commit();
    })));
    QVERIFY(model()->fetchedRowCount() > 0);
    // The list has 1003 users, the thousand plus three active seeded ones. A count below 1000
    // therefore means that reading stopped early.
    QVERIFY2(model()->fetchedRowCount() < kUsers, qPrintable(QString::number(model()->fetchedRowCount())));
    QVERIFY(model()->canFetchMore());
    QCOMPARE(model()->value(0, "KURZNAME").toString(), QStringLiteral("ADMIN"));
    // A list taller than one read fills itself as its last row comes into view, and still
    // does not read the table.
    const auto shownRows = [this] { return grid()->rowAt(grid()->viewport()->height() - 1) + 1; };
    // Taken before the resize, as the mark to beat: the view is full only after more rows than
    // these have been read.
    const int firstRead = model()->fetchedRowCount();
    m_fx->window->resize(m_fx->window->width(), 2400);
    // Resizing and the reading it causes go through the event loop, so the condition is polled and
    // not checked once.
    QTRY_VERIFY2(shownRows() > firstRead,
                 qPrintable(QStringLiteral("%1 of %2").arg(shownRows()).arg(firstRead)));
    QVERIFY2(model()->fetchedRowCount() < kUsers, qPrintable(QString::number(model()->fetchedRowCount())));
}

void TestAccessPage::newUserGetsInvisibleRights()
{
    // Of the three codes just "Auftrag" is expected in the new user's rights. "0Info" has a key
    // starting with 0, and "Modul" a description starting with a minus sign.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSE3", {"KEYCODE", "BEZEICHNUNG"},
                      {{"Auftrag", "Aufträge"}, {"0Info", "Infoseite"}, {"Modul", "-alt"}});
    })));
    m_dialogs.script(editorOk([](UserEditorValues& v) {
        // The name is typed in small letters and expected as NEU in both tables. The empty staff
        // number is stored as 0, not as NULL.
        v.sKurzname = "neu";
        v.sVorname = "Nina";
        v.sPersNr = "";
    }));
    ui().expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    QVERIFY(click("btnZugrUserNeu"));
    QCOMPARE(rows("SELECT KURZNAME, VORNAME, PERSNR, AUSGESCHKENNZ, JyvUserGruppe_ID FROM JYVUSER WHERE "
                  "KURZNAME='NEU'"),
             QStringList{"NEU|Nina|0|0|0"});
    QCOMPARE(rows("SELECT KEYCODE, CODE FROM JYVUSE2 WHERE USERNAME='NEU'"), QStringList{"Auftrag|1"});
    QCOMPARE(currentName(), QStringLiteral("NEU"));
}

void TestAccessPage::storedUserShowsItsRights_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Neuer User") << "btnZugrUserNeu"
                                << "NEU";
    QTest::newRow("Kopieren") << "btnZugrUserCopy"
                              << "ADMIN1";
}

// After "Neuer User" and "Kopieren" the rights lists show the stored user's rows, as
// they do when that user is chosen in the list.
void TestAccessPage::storedUserShowsItsRights()
{
    QFETCH(QString, button);
    QFETCH(QString, stored);
    // ADMIN's codes are 2 and 4, unlike the 1 a new user gets, so the rows shown later reveal
    // whether they were copied or newly made. OB has a single right, so OB's lists differ from
    // those of the stored user.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSE3", {"KEYCODE", "BEZEICHNUNG"},
                      {{"menAuftrag", "Aufträge"}, {"fldPreis", "Preis"}, {"Kalk", "Kalkulation"}}) &&
               insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"},
                      {{"ADMIN", "menAuftrag", 2},
                       {"ADMIN", "fldPreis", 2},
                       {"ADMIN", "Kalk", 4},
                       {"OB", "menAuftrag", 2}});
    })));
    QVERIFY(clickUser("ADMIN"));
    m_dialogs.script(editorOk([](UserEditorValues& v) {
        // One script serves both buttons. "Neuer User" opens the editor without a name, while
        // "Kopieren" fills in a proposal such as ADMIN1, which is left as it is.
        if (v.sKurzname.isEmpty())
            v.sKurzname = "neu";
        v.sPersNr = "";
    }));
    // The copy goes on to ask for the password in a second dialog, and "Neuer User" does not. A
    // script left over would fail the test in cleanup(), so it is added just for the copy.
    if (button == "btnZugrUserCopy")
        m_dialogs.script([](QDialog&) { return 2; }); // the password of the copy
    ui().expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    QVERIFY(click(qPrintable(button)));
    QCOMPARE(currentName(), stored);
    // Taken before another row is clicked, because choosing a user in the list loads the lists
    // anew and would hide stale contents.
    const QStringList afterStore = rightsShown();
    QVERIFY2(afterStore.contains("grdUse2men: Aufträge|" + QString(button == "btnZugrUserNeu" ? "1" : "2") +
                                 "|menAuftrag"),
             qPrintable(afterStore.join('\n')));

    // The detour over OB makes the lists change to another user. Clicking the stored user directly
    // might leave the current row where it is and read nothing again.
    QVERIFY(clickUser("OB"));
    QVERIFY(clickUser(stored));
    QCOMPARE(afterStore, rightsShown());
}

void TestAccessPage::storedUserShownUnderAGroupFilter_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("stored");
    QTest::newRow("new user") << "btnZugrUserNeu"
                              << "NEU";
    QTest::newRow("copy of OB") << "btnZugrUserCopy"
                                << "OB1";
}

// With the list filtered by a group, a new or copied user (of no group) is stored, the
// group filter is lifted and the list stands on that user.
void TestAccessPage::storedUserShownUnderAGroupFilter()
{
    QFETCH(QString, button);
    QFETCH(QString, stored);
    // OB is the one member of group 7. The copy is made from that user, so a group taken over by
    // mistake would show as 7 in the stored row.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSERGRUPPE", {"ID", "GRUPPENNAME"}, {{7, "Montage"}});
    })));
    m_dialogs.script([](QDialog& dialog) {
        auto* picker = qobject_cast<PickListDialog*>(&dialog);
        if (!picker)
            return 2;
        picker->grid()->setCurrentIndex(picker->grid()->model()->index(0, 0));
        picker->btnOK()->click();
        return dialog.result();
    });
    QVERIFY(click("btnAuswahlGruppe"));
    QCOMPARE(shownNames(), QStringList{"OB"});
    QCOMPARE(currentName(), QStringLiteral("OB"));

    m_dialogs.script(editorOk([](UserEditorValues& v) {
        if (v.sKurzname.isEmpty())
            v.sKurzname = "neu";
        v.sPersNr = "";
    }));
    if (button == "btnZugrUserCopy")
        m_dialogs.script([](QDialog&) { return 2; }); // the password of the copy
    ui().expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    QVERIFY(click(qPrintable(button)));
    // The copy of OB has group 0 although OB has 7. Under the filter for group 7 the stored user
    // would be invisible, which is why the filter has to go before the list can stand on the row.
    QCOMPARE(rows("SELECT JyvUserGruppe_ID FROM JYVUSER WHERE KURZNAME='" + stored + "'"), QStringList{"0"});
    QCOMPARE(page()->iGruppeAuswahl, 0);
    QVERIFY(control<QLabel>("labGruppeAuswahl")->isHidden());
    QVERIFY(shownNames().contains(stored));
    QCOMPARE(currentName(), stored);
    QCOMPARE(control<QLabel>("labRechteFuer")->text(), "Rechte für " + stored + ":");
}

void TestAccessPage::newUserRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("warning");
    // MAYER is departed and not in the visible list, yet the name is taken. The check must
    // therefore look at the table, and the warning shows the name in capitals although it was
    // typed small.
    QTest::newRow("hidden by the filter") << "mayer"
                                          << "\"MAYER\" ist aber schon vorhanden!";
    QTest::newRow("apostrophe") << "O'B"
                                << "Dieser Name kann aus max. 10 Buchstaben";
    QTest::newRow("slash") << "A/B"
                           << "Dieser Name kann aus max. 10 Buchstaben";
    // The name is valid here, so the staff number decides. The test enters 3 in the other rows
    // too, and there the warning about the name is the one expected: the name is checked first.
    QTest::newRow("staff number taken") << "NEU"
                                        << "Die Personal-Nummer 3 ist schon an \"MUELLER\" vergeben!";
}

void TestAccessPage::newUserRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, warning);
    QVERIFY(start());
    bool stayedOpen = false;
    m_dialogs.script([&](QDialog& dialog) {
        auto& editor = static_cast<TDlgInputUser&>(dialog);
        // Starts from empty values, not from what the editor shows, so apart from the name and the
        // number 3 nothing is filled in.
        UserEditorValues v;
        v.sKurzname = name;
        v.sPersNr = "3";
        editor.setValues(v);
        dialog.setResult(0);
        editor.btnOK()->click();
        // Still 0 means that OK did not close the editor. The script then returns 2 to end it,
        // since the name cannot be accepted.
        stayedOpen = dialog.result() == 0;
        return 2;
    });
    ui().expectMessage(mrOk, warning);
    // The rows are counted before and after instead of looking for the name, because in the first
    // case the name already exists.
    const qsizetype before = rows("SELECT ID FROM JYVUSER").size();
    QVERIFY(click("btnZugrUserNeu"));
    QVERIFY(stayedOpen);
    QCOMPARE(rows("SELECT ID FROM JYVUSER").size(), before);
}

// A refused user row shows the error and no password hint: the hint follows the stored row.
void TestAccessPage::newUserRowRefusedShowsNoHint()
{
    // The trigger compares with 'NEU', the form in which the typed "neu" is stored. The seeded
    // users do not match it, and the refusal hits the new row alone.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return testsupport::refuseStatement(db.database(), "JYVUSER", testsupport::WriteKind::Insert,
                                            "NEW.KURZNAME = 'NEU'");
    })));
    m_dialogs.script(editorOk([](UserEditorValues& v) {
        v.sKurzname = "neu";
        v.sPersNr = "";
    }));
    ui().expectMessage(mrOk, testsupport::kRefusedByTrigger);
    QVERIFY(click("btnZugrUserNeu"));
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='NEU'"), QStringList{"0"});
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='NEU'"), QStringList{"0"});
}

// One refused code-1 row beeps and is shown once; the codes are written together or not
// at all, so the user has none, not some.
void TestAccessPage::newUserRefusedCodeSaidOnce()
{
    // Three codes with the middle one refused. If the rows were kept one by one, "Auftrag" or
    // "Lager" would remain, so a count of 0 shows that they were undone together.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSE3", {"KEYCODE", "BEZEICHNUNG"},
                      {{"Auftrag", "Aufträge"}, {"Kalk", "Kalkulation"}, {"Lager", "Lager"}}) &&
               testsupport::refuseStatement(db.database(), "JYVUSE2", testsupport::WriteKind::Insert,
                                            "NEW.KEYCODE = 'Kalk'");
    })));
    m_dialogs.script(editorOk([](UserEditorValues& v) {
        v.sKurzname = "neu";
        v.sPersNr = "";
    }));
    // The password hint is queued before the error because it follows the stored user row, and the
    // codes are written after that. The user row is not part of their rollback and stays.
    ui().expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    ui().expectMessage(mrOk, testsupport::kRefusedByTrigger);
    // The counter runs from the start of the program, so the test compares the difference and not
    // the absolute number.
    const int beeps = ui().beepCount();
    QVERIFY(click("btnZugrUserNeu"));
    QCOMPARE(ui().beepCount(), beeps + 1);
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='NEU'"), QStringList{"0"});
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='NEU'"), QStringList{"1"});
    QCOMPARE(currentName(), QStringLiteral("NEU"));
}

void TestAccessPage::editRenamesRightsAndRebuildsZugriff()
{
    // ADMIN gets a row with the same key as MUELLER. It shows afterwards that the rename changes
    // rows by user name and leaves other users' rights alone.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return db.exec("UPDATE JYVUSER SET ZUGRIFF='Fremd;LagerWechseln;FilialAuftragSperre;' WHERE "
                       "KURZNAME='MUELLER'") &&
               insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"},
                      {{"MUELLER", "AUFTRAG", 3}, {"ADMIN", "AUFTRAG", 5}}) &&
               insert(db, "jyvuse2_a", {"USERNAME", "LFDNR", "ANWENDUNG", "KEYCODE", "CODE"},
                      {{"MUELLER", 1, "CRM", "X", 1}});
    })));
    bool lagerShown = false, sperreShown = false;
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        // Read before the values are changed, so these two record what the editor showed, taken
        // from the words in ZUGRIFF.
        lagerShown = v.bLagerWechseln;
        sperreShown = v.bFilialAuftragSperre;
        v.sKurzname = "mia";
        v.sNachname = "Roth";
        v.bFilialAuftragSperre = false;
        v.bDarfTranspBestFreigeben = true;
    }));
    // Row 1 is MUELLER in the order by short name: ADMIN, MUELLER, OB. The double click has to
    // open the same editor as the button.
    QVERIFY(testsupport::doubleClickIndex(grid(), model()->index(1, 0))); // MUELLER
    QVERIFY(lagerShown && sperreShown);
    // ZUGRIFF is built anew from the flags: "LagerWechseln;" stays, the unticked
    // "FilialAuftragSperre;" goes, and so does "Fremd;", for which the editor has no flag. When
    // nothing is changed the text is kept, as editWithNothingChangedWritesNothing shows.
    QCOMPARE(rows("SELECT KURZNAME, NACHNAME, ZUGRIFF, FreigabeTransportBest FROM JYVUSER WHERE ID=3"),
             QStringList{"MIA|Roth|LagerWechseln;|1"});
    QCOMPARE(rows("SELECT USERNAME, KEYCODE, CODE FROM JYVUSE2 WHERE KEYCODE='AUFTRAG' ORDER BY USERNAME"),
             (QStringList{"ADMIN|AUFTRAG|5", "MIA|AUFTRAG|3"}));
    QCOMPARE(rows("SELECT USERNAME FROM jyvuse2_a"), QStringList{"MIA"});
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='MUELLER'"), QStringList{"0"});
    // The one flag for transport orders is stored in two places, as 1 in the user row and as code
    // 4 in the rights. The rights row must already carry the new name.
    QCOMPARE(rows("SELECT CODE FROM JYVUSE2 WHERE USERNAME='MIA' AND KEYCODE='BESTELLUNGFREIGEBEN'"),
             QStringList{"4"});
    QCOMPARE(currentName(), QStringLiteral("MIA"));
}

// A number typed into a number field of the user editor is stored as typed, or refused
// naming the field and what it takes: the editor stays open with what was typed, and
// the user rows are as before. An emptied limit is stored as NULL, an emptied staff
// number as 0 (the user has none).
void TestAccessPage::numbersTypedIntoTheEditor_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");  // empty: refused
    QTest::addColumn<QString>("refusal"); // empty: stored
    // "maximum" decides which inputs are refused and appears in the range message. "emptied" is
    // what the database holds after the field was cleared, in the form in which the test reads it
    // back.
    struct Field
    {
        const char* name;
        const char* column;
        const char* title;
        qint64 maximum;
        const char* emptied;
    };
    const Field fields[] = {
        {"seditMaxRabattLimit", "MaxRabattLimit", "Rabatt-Limit max. %", 100, "NULL"},
        {"seditMaxKreditLimit", "MaxKreditLimit", "Max. Kredit-Limit", 9999999, "NULL"},
        {"editPersNr", "PERSNR", "Pers.Nr.", 999999999, "0"},
        {"spinZulRechNrBis", "ZulRechNrBis", "Rechnungsnummer Bis", 999999999, "NULL"},
    };
    for (const Field& f : fields) {
        const QString notWhole =
            QStringLiteral("\"%1\" ist keine gültige Zahl für \"%2\": erwartet wird eine "
                           "ganze Zahl (nur Ziffern, ohne Punkt und Komma).");
        const QString beyond = QStringLiteral("\"%1\" ist keine gültige Zahl für \"%2\": erwartet wird eine "
                                              "ganze Zahl von 0 bis %3.");
        const QString title = QString::fromUtf8(f.title);
        // Makes one case for the current field. The typed text and the title are filled in by a
        // single arg() call, so a percent sign or digits in one of them are not taken for a place
        // marker of the other.
        const auto row = [&](const char* typed, const QString& stored, const QString& refusal) {
            QTest::addRow("%s \"%s\"", f.column, typed)
                << QString::fromLatin1(f.name) << QString::fromLatin1(f.column) << QString::fromUtf8(typed)
                << stored << refusal.arg(QString::fromUtf8(typed), title).arg(f.maximum);
        };
        // Whether 1000 is accepted depends on the field: it is beyond the discount limit's maximum
        // of 100 and within the three others.
        row("1000", f.maximum >= 1000 ? QStringLiteral("1000") : QString(),
            f.maximum >= 1000 ? QString() : beyond);
        row("1,5", {}, notWhole);
        // A minus sign still makes a whole number, so the refusal names the range from 0 and not
        // the digits.
        row("-3", {}, beyond);
        row("abc", {}, notWhole);
        row("", QString::fromLatin1(f.emptied), {});
        // Twenty digits do not fit into 64 bits. The input must still be recognised as a number
        // that is too large, not as text or as a wrapped value.
        row("99999999999999999999", {}, beyond);
        row("0,00001", {}, notWhole);
        // The point is refused and not read as a thousands separator, so "1.234" becomes neither
        // 1234 nor 1.
        row("1.234", {}, notWhole);
        // 42 is within the range of the four fields and differs from the values stored before (5,
        // 500, 3 and 7), so finding it proves that it was written.
        row("42", QStringLiteral("42"), {});
    }
}

void TestAccessPage::numbersTypedIntoTheEditor()
{
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    // The limits get known values first. Clearing a field to NULL is then a visible change, and a
    // refused input can be shown to leave them in place.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return db.exec("UPDATE JYVUSER SET MaxRabattLimit=5, MaxKreditLimit=500, ZulRechNrBis=7 WHERE ID=3");
    })));
    const QString users = "SELECT * FROM JYVUSER ORDER BY ID";
    const QStringList before = rows(users);
    QVERIFY(clickUser("MUELLER"));
    QString left; // what the field holds when the editor is left
    m_dialogs.script([&](QDialog& dialog) {
        auto* editor = qobject_cast<TDlgInputUser*>(&dialog);
        auto* edit = editor ? editor->findChild<NumberEdit*>(field) : nullptr;
        if (!edit) {
            QTest::qFail("no such number field in the user editor", __FILE__, __LINE__);
            return 2;
        }
        editor->show();
        // The field may be on a page that is not in front. Its tab is clicked because a hidden
        // field cannot take the focus that the key presses below need.
        for (int page = 0; page < editor->pagectrlMain->count(); ++page)
            if (editor->pagectrlMain->widget(page)->isAncestorOf(edit))
                testsupport::clickTab(editor->pagectrlMain->tabBar(), editor->pagectrlMain->tabText(page));
        edit->setFocus();
        // The old content is selected, deleted and typed over as a person would do it. Setting a
        // value by code would bypass the reading of the raw text, which is what is being tested.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        dialog.setResult(0);
        editor->btnOK()->click();
        // Read while the editor still exists, straight after OK. It is compared in both outcomes,
        // so a field that reformats or cuts the input, say "1,5" to "15", fails too.
        left = edit->text();
        return dialog.result() == 1 ? 1 : 2;
    });
    if (!refusal.isEmpty())
        ui().expectMessage(mrOk, refusal);
    QVERIFY(click("btnZugrUserBearb"));
    QCOMPARE(left, typed);
    if (!refusal.isEmpty()) {
        QCOMPARE(rows(users), before);
        return;
    }
    QCOMPARE(rows(QStringLiteral("SELECT %1 FROM JYVUSER WHERE ID=3").arg(column)), QStringList{stored});
    // `before` has the five users in order of ID, so index 2 is ID 3. Leaving out that one entry
    // gives the other four, which must be untouched.
    QCOMPARE(rows(QStringLiteral("SELECT * FROM JYVUSER WHERE ID<>3 ORDER BY ID")),
             before.mid(0, 2) + before.mid(3));
}

// Everything an edit writes besides names and ZUGRIFF, with the prefill of the two
// own-documents flags from their rights rows.
void TestAccessPage::editWritesEveryField()
{
    StartOptions options = withCompanies();
    options.prepare = [](const StartupFixture& db) {
        // Two profiles, so that the name "Technik" has to be turned into its own ID 4 and not into
        // the first one. The three rights begin with code 1, which makes the later 0 and 4 visible
        // as changes.
        return insert(db, "AUFTRINFO_PROFILE", {"ID", "PROFIL_NAME"}, {{3, "Lager"}, {4, "Technik"}}) &&
               insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"},
                      {{"MUELLER", "DarfNurEigeneAuftraegeSEHEN", 1},
                       {"MUELLER", "DarfNurEigeneRechnungenSEHEN", 1},
                       {"MUELLER", "BestellungFreigeben", 1}});
    };
    QVERIFY(start(options));
    QVERIFY(clickUser("MUELLER"));
    bool ordersShown = false, invoicesShown = false;
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        // Both flags must come up set, from the rights rows with code 1, before the script gives
        // them new values.
        ordersShown = v.bNurEigeneAuftraegeSehen;
        invoicesShown = v.bNurEigeneRechnungenSehen;
        v.bNurEigeneAuftraegeSehen = true;
        v.bNurEigeneRechnungenSehen = false;
        v.bDarfTranspBestFreigeben = true;
        v.iMaxKreditLimit = 5000;
        v.iMaxRabattLimit = 15;
        v.iZulAuftrNrVon = 100;
        v.iZulAuftrNrBis = 199;
        v.iZulRechNrVon = 300;
        v.iZulRechNrBis = 399;
        v.iFirmenID = 12;
        v.sAuftrInfoProfil = "Technik";
        v.bGesperrt = true;
    }));
    QVERIFY(click("btnZugrUserBearb"));
    QVERIFY(ordersShown);
    QVERIFY(invoicesShown);
    // Templates for a column and for a key of the rights. Unticking a flag is expected to leave
    // its row with code 0, so the second query must still find one.
    const QString user = "SELECT %1 FROM JYVUSER WHERE ID=3";
    const QString right = "SELECT CODE FROM JYVUSE2 WHERE USERNAME='MUELLER' AND KEYCODE='%1'";
    const QList<std::pair<QString, QString>> stored{
        {user.arg("MaxKreditLimit"), "5000"},
        {user.arg("MaxRabattLimit"), "15"},
        {user.arg("ZulAuftrNrVon"), "100"},
        {user.arg("ZulAuftrNrBis"), "199"},
        {user.arg("ZulRechNrVon"), "300"},
        {user.arg("ZulRechNrBis"), "399"},
        {user.arg("FirmenID"), "12"},
        {user.arg("AUFTRINFO_PROFILE_ID"), "4"},
        {user.arg("AUSGESCHKENNZ"), "1"},
        {user.arg("FreigabeTransportBest"), "1"},
        {right.arg("DarfNurEigeneAuftraegeSEHEN"), "1"},
        {right.arg("DarfNurEigeneRechnungenSEHEN"), "0"},
        {right.arg("BestellungFreigeben"), "4"},
    };
    // The message carries the statement and what it returned, because a failure inside the loop
    // would otherwise not tell which value was wrong. A missing row gives an empty list and fails
    // as well.
    for (const auto& [sql, value] : stored)
        QVERIFY2(rows(sql) == QStringList{value}, qPrintable(sql + " -> " + rows(sql).join(',')));
}

// "Bearbeiten" and OK with nothing changed writes nothing back: a company outside the
// installation's block (shown as such), a limit beyond its box, a flag word of another
// program, a name in small letters and a missing staff number stay as stored.
void TestAccessPage::editWithNothingChangedWritesNothing()
{
    StartOptions options = withCompanies();
    options.prepare = [](const StartupFixture& db) {
        return db.exec("UPDATE JYVUSER SET KURZNAME='Ob', FirmenID=77, MaxKreditLimit=123456789, "
                       "ZUGRIFF='Fremd;LagerWechseln;', PERSNR=NULL, EMAIL='o@example.org' WHERE ID=5") &&
               insert(db, "PERS", {"PERSNR", "KURZZEICHEN", "TAETIGKSCHL", "FirmenID"}, {{5, "Ob", 1, 77}}) &&
               insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"}, {{"Ob", "AUFTRAG", 3}});
    };
    QVERIFY(start(options));
    const QString user = "SELECT * FROM JYVUSER WHERE ID=5";
    const QString others = "SELECT * FROM JYVUSER WHERE ID<>5 ORDER BY ID";
    const QString staff = "SELECT * FROM PERS";
    const QString codes = "SELECT USERNAME, KEYCODE, CODE, CODE2 FROM JYVUSE2 ORDER BY USERNAME, KEYCODE";
    const QStringList before = rows(user) + rows(others) + rows(staff) + rows(codes);
    // Confirms that the unusual company really is stored before the edit. Without this, equal
    // lists before and after could also come from a seed that did not arrive.
    QCOMPARE(rows("SELECT FirmenID FROM JYVUSER WHERE ID=5"), QStringList{"77"});
    QVERIFY(clickUser("Ob"));
    QString companyShown;
    m_dialogs.script(editorOk([&](UserEditorValues&) {
        // The editor is looked up as a child of the page while it is open. The callback leaves the
        // values alone, but editorOk still writes them back into the controls, so they make the
        // full way through the editor.
        auto* editor = page()->findChild<TDlgInputUser*>();
        companyShown = editor ? editor->cboFirma->currentText() : QString();
    }));
    QVERIFY(click("btnZugrUserBearb"));
    QCOMPARE(companyShown, QStringLiteral("77 (nicht im Firmenblock)"));
    QCOMPARE(rows(user) + rows(others) + rows(staff) + rows(codes), before);
    QCOMPARE(rows("SELECT FirmenID FROM JYVUSER WHERE ID=5"), QStringList{"77"});
}

void TestAccessPage::editStaffCompanyWithTheUserRow_data()
{
    QTest::addColumn<bool>("refused"); // the user row's update refused
    QTest::addColumn<QString>("staffAfter");
    QTest::newRow("stored together") << false << "12";
    QTest::newRow("user row refused: staff row unchanged") << true << "11";
}

// The staff row's company is written in the transaction of the user row.
void TestAccessPage::editStaffCompanyWithTheUserRow()
{
    QFETCH(bool, refused);
    QFETCH(QString, staffAfter);
    StartOptions options = withCompanies();
    // The trigger refuses the user row and not the staff row. If company 12 is gone from PERS
    // afterwards, it was undone together with the user row.
    options.prepare = [refused](const StartupFixture& db) {
        return insert(db, "PERS", {"PERSNR", "KURZZEICHEN", "TAETIGKSCHL", "FirmenID"},
                      {{3, "MUELLER", 1, 11}}) &&
               (!refused ||
                testsupport::refuseStatement(db.database(), "JYVUSER", testsupport::WriteKind::Update,
                                             "NEW.FirmenID = 12"));
    };
    QVERIFY(start(options));
    QVERIFY(clickUser("MUELLER"));
    m_dialogs.script(editorOk([](UserEditorValues& v) { v.iFirmenID = 12; }));
    if (refused)
        ui().expectMessage(mrOk, testsupport::kRefusedByTrigger);
    QVERIFY(click("btnZugrUserBearb"));
    // The same expected number is used for both tables: 12 in both when stored, 11 in both when
    // refused.
    QCOMPARE(rows("SELECT FirmenID FROM PERS WHERE KURZZEICHEN='MUELLER'"), QStringList{staffAfter});
    QCOMPARE(rows("SELECT FirmenID FROM JYVUSER WHERE ID=3"), QStringList{staffAfter});
}

void TestAccessPage::refusedRenameKeepsOldNameEverywhere()
{
    // The condition 1=1 refuses any update of jyvuse2_a, one of the three tables a rename touches.
    // The other two would accept it, so finding the old name there shows that the whole rename was
    // taken back.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"}, {{"MUELLER", "AUFTRAG", 3}}) &&
               insert(db, "jyvuse2_a", {"USERNAME", "LFDNR", "ANWENDUNG", "KEYCODE", "CODE"},
                      {{"MUELLER", 1, "CRM", "X", 1}}) &&
               testsupport::refuseStatement(db.database(), "jyvuse2_a", testsupport::WriteKind::Update,
                                            "1=1");
    })));
    QVERIFY(clickUser("MUELLER"));
    m_dialogs.script(editorOk([](UserEditorValues& v) { v.sKurzname = "MIA"; }));
    ui().expectMessage(mrOk, testsupport::kRefusedByTrigger);
    QVERIFY(click("btnZugrUserBearb"));
    QCOMPARE(rows("SELECT KURZNAME FROM JYVUSER WHERE ID=3"), QStringList{"MUELLER"});
    QCOMPARE(rows("SELECT USERNAME FROM JYVUSE2"), QStringList{"MUELLER"});
    QCOMPARE(rows("SELECT USERNAME FROM jyvuse2_a"), QStringList{"MUELLER"});
    QCOMPARE(currentName(), QStringLiteral("MUELLER"));
}

void TestAccessPage::apostropheInTheShortNameAsStored_data()
{
    QTest::addColumn<bool>("untick");              // "Darf Rechnungen NUR ..." unticked in the editor
    QTest::addColumn<QStringList>("codesChanged"); // O'NEIL's rows afterwards; empty: as before
    // An empty list here means that the rows are compared with those read before the edit, not
    // that the user has no rows.
    QTest::newRow("unchanged OK writes nothing") << false << QStringList{};
    // The changed flag is expected under a key in capitals. The order given holds when KEYCODE
    // sorts without regard to case; in plain byte order "DARF..." would come before "Darf...".
    QTest::newRow("a flag unticked changes its row")
        << true
        << QStringList{"O'NEIL|AUFTRAG|3", "O'NEIL|DarfNurEigeneAuftraegeSEHEN|1",
                       "O'NEIL|DARFNUREIGENERECHNUNGENSEHEN|0"};
}

// A short name another program stored with an apostrophe: the editor shows its flags,
// takes OK without a new name, and writes a flag on the user's own rows; no rows of an
// "O´NEIL" appear.
void TestAccessPage::apostropheInTheShortNameAsStored()
{
    QFETCH(bool, untick);
    QFETCH(QStringList, codesChanged);
    QVERIFY(start(preparing([](const StartupFixture& db) {
        // ID and staff number 9 are free. Such a name can only be seeded, because the editor
        // refuses an apostrophe in a new one.
        return insert(db, "JYVUSER", {"ID", "KURZNAME", "VORNAME", "NACHNAME", "PERSNR", "AUSGESCHKENNZ"},
                      {{9, "O'NEIL", "Ona", "O'Neil", 9, 0}}) &&
               insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"},
                      {{"O'NEIL", "AUFTRAG", 3},
                       {"O'NEIL", "DarfNurEigeneAuftraegeSEHEN", 1},
                       {"O'NEIL", "DarfNurEigeneRechnungenSEHEN", 1}});
    })));
    const QString users = "SELECT * FROM JYVUSER ORDER BY ID";
    const QString codes =
        "SELECT USERNAME, KEYCODE, CODE, CODE2 FROM JYVUSE2 ORDER BY USERNAME, KEYCODE, CODE";
    const QStringList usersBefore = rows(users);
    const QStringList codesBefore = rows(codes);
    QVERIFY(clickUser("O'NEIL"));
    bool flagsShown = false;
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        // Read before the second flag is set. In the unchanged case the assignment below puts back
        // true, the value the flag already had.
        flagsShown = v.bNurEigeneAuftraegeSehen && v.bNurEigeneRechnungenSehen;
        v.bNurEigeneRechnungenSehen = !untick;
    }));
    QVERIFY(click("btnZugrUserBearb"));
    QVERIFY(flagsShown);
    QCOMPARE(rows(users), usersBefore);
    // Both queries cover the whole table, not just this user, so a row written under a different
    // spelling of the name would make the comparison fail.
    if (codesChanged.isEmpty())
        QCOMPARE(rows(codes), codesBefore);
    else
        QCOMPARE(rows("SELECT USERNAME, KEYCODE, CODE FROM JYVUSE2 ORDER BY KEYCODE"), codesChanged);
    QCOMPARE(currentName(), QStringLiteral("O'NEIL"));
}

// A rename is checked, in the words of a rename; the name stays.
void TestAccessPage::renameToAnInvalidNameRefused()
{
    QVERIFY(start());
    const QStringList before = rows("SELECT * FROM JYVUSER ORDER BY ID");
    QVERIFY(clickUser("MUELLER"));
    m_dialogs.script(editorOk([](UserEditorValues& v) { v.sKurzname = "MI'A"; }));
    // The complete text and its type are expected here because the wording for a rename is the
    // point of the test. "MI'A" is short enough, so the apostrophe alone is what makes it invalid.
    ui().expectMessage(
        mrOk,
        "Sie müssen einen gültigen neuen Namen für den/die Benutzer/in angeben!\r\nDieser Name "
        "kann aus max. 10 Buchstaben oder Zahlen\r\nbestehen und darf keine Sonderzeichen "
        "beinhalten!",
        MsgDlgType::Warning);
    QVERIFY(click("btnZugrUserBearb"));
    QCOMPARE(rows("SELECT * FROM JYVUSER ORDER BY ID"), before);
}

void TestAccessPage::copyUser()
{
    // CODE2 is filled so that a copy limited to CODE would be noticed. OB's row in jyvuse2_a must
    // not end up with the copy.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE", "CODE2"},
                      {{"ADMIN", "AUFTRAG", 5, 2}}) &&
               insert(db, "jyvuse2_a", {"USERNAME", "LFDNR", "ANWENDUNG", "KEYCODE", "CODE"},
                      {{"ADMIN", 1, "CRM", "X", 1}, {"ADMIN", 2, "CRM", "Y", 3}, {"OB", 1, "CRM", "X", 2}});
    })));
    const QDir root(m_fx->db.userRoot());
    // The test puts the profile files into the fixture's folder, and this ensures that the program
    // uses the same one; otherwise it would find nothing to copy.
    QVERIFY(QDir(m_fx->window->state().strUserDirRoot) == root);
    QVERIFY(root.mkpath("ADMIN"));
    for (const char* ext : {".JUP", ".JGP"}) {
        // The file is closed at the end of each pass by its destructor, so both files are complete
        // before the copy starts.
        QFile file(root.filePath(QStringLiteral("ADMIN/ADMIN") + ext));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ext);
    }
    QVERIFY(clickUser("ADMIN"));
    QString proposedName, proposedNumber;
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        // The proposals are recorded and left unchanged: the old name with a 1 added, and 6 as the
        // number after the highest in use, 5.
        proposedName = v.sKurzname;
        proposedNumber = v.sPersNr;
    }));
    m_dialogs.script([](QDialog& dialog) {
        if (!dialog.inherits("TDlgPasswort"))
            QTest::qFail("not the password dialog", __FILE__, __LINE__);
        // The password dialog is left without OK. The new user is already stored by then and
        // stays, as the rows below show.
        return 2;
    });
    ui().expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    QVERIFY(click("btnZugrUserCopy"));
    QCOMPARE(proposedName, QStringLiteral("ADMIN1"));
    QCOMPARE(proposedNumber, QStringLiteral("6"));
    QCOMPARE(rows("SELECT KURZNAME, VORNAME, PERSNR FROM JYVUSER WHERE KURZNAME='ADMIN1'"),
             QStringList{"ADMIN1|Ada|6"});
    QCOMPARE(rows("SELECT KEYCODE, CODE, CODE2 FROM JYVUSE2 WHERE USERNAME='ADMIN1'"),
             QStringList{"AUFTRAG|5|2"});
    QCOMPARE(
        rows("SELECT LFDNR, ANWENDUNG, KEYCODE, CODE FROM jyvuse2_a WHERE USERNAME='ADMIN1' ORDER BY LFDNR"),
        (QStringList{"1|CRM|X|1", "2|CRM|Y|3"}));
    // The files are expected under the new name, both as folder and as file name, not as copies
    // called ADMIN.
    QVERIFY(QFileInfo::exists(root.filePath("ADMIN1/ADMIN1.JUP")));
    QVERIFY(QFileInfo::exists(root.filePath("ADMIN1/ADMIN1.JGP")));
    QCOMPARE(currentName(), QStringLiteral("ADMIN1"));
}

void TestAccessPage::copyOfAUserGoneMeanwhile_data()
{
    QTest::addColumn<QString>("meanwhile"); // run while the editor is open
    // Just the user row changes, while the rights under MUELLER stay. A copy that went by the
    // rights tables alone would still find them, so the zero counts below depend on the second
    // look at the user.
    QTest::newRow("deleted") << "DELETE FROM JYVUSER WHERE KURZNAME='MUELLER'";
    QTest::newRow("name now in other case") << "UPDATE JYVUSER SET KURZNAME='Mueller' WHERE ID=3";
}

// The old user is looked for again once the new row is stored: when it is gone the
// new user stays without rights, and the warning names the old user.
void TestAccessPage::copyOfAUserGoneMeanwhile()
{
    QFETCH(QString, meanwhile);
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"}, {{"MUELLER", "AUFTRAG", 3}}) &&
               insert(db, "jyvuse2_a", {"USERNAME", "LFDNR", "ANWENDUNG", "KEYCODE", "CODE"},
                      {{"MUELLER", 1, "CRM", "X", 1}});
    })));
    QVERIFY(clickUser("MUELLER"));
    // Runs while the editor is open and before its OK is pressed, so the old user has been read
    // for the proposal but is gone when the new row is stored.
    m_dialogs.script(editorOk([&](UserEditorValues&) { QVERIFY(m_fx->db.exec(meanwhile)); }));
    // The hint comes first because the new row is stored before the old user is looked for. No
    // script for the password dialog is queued: after the warning none is expected.
    ui().expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    ui().expectMessage(mrOk, "Fehler: Der Benutzer \"MUELLER\" konnte nicht gelesen werden!",
                       MsgDlgType::Warning);
    QVERIFY(click("btnZugrUserCopy"));
    QCOMPARE(rows("SELECT KURZNAME FROM JYVUSER WHERE KURZNAME='MUELLER1'"), QStringList{"MUELLER1"});
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='MUELLER1'"), QStringList{"0"});
    QCOMPARE(rows("SELECT COUNT(*) FROM jyvuse2_a WHERE USERNAME='MUELLER1'"), QStringList{"0"});
}

// A refused copy of the application flags leaves neither the new user nor any copied right.
void TestAccessPage::refusedCopyStoresNothing()
{
    // The copied rights in JYVUSE2 are not refused themselves. Their absence afterwards, like that
    // of the user row, shows that the three inserts stand or fall together.
    QVERIFY(start(preparing([](const StartupFixture& db) {
        return insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"}, {{"MUELLER", "AUFTRAG", 3}}) &&
               insert(db, "jyvuse2_a", {"USERNAME", "LFDNR", "ANWENDUNG", "KEYCODE", "CODE"},
                      {{"MUELLER", 1, "CRM", "X", 1}}) &&
               testsupport::refuseStatement(db.database(), "jyvuse2_a", testsupport::WriteKind::Insert,
                                            "NEW.USERNAME = 'MUELLER1'");
    })));
    QVERIFY(clickUser("MUELLER"));
    m_dialogs.script(editorOk([](UserEditorValues&) {}));
    ui().expectMessage(mrOk, "Fehler: Der Benutzer \"MUELLER1\" konnte nicht gespeichert werden!",
                       MsgDlgType::Warning);
    QVERIFY(click("btnZugrUserCopy"));
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='MUELLER1'"), QStringList{"0"});
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='MUELLER1'"), QStringList{"0"});
    QCOMPARE(rows("SELECT COUNT(*) FROM jyvuse2_a WHERE USERNAME='MUELLER1'"), QStringList{"0"});
    QCOMPARE(currentName(), QStringLiteral("MUELLER"));
}

void TestAccessPage::deleteUser_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    // The cast gives the exact type of the int column, which addColumn and QFETCH require.
    QTest::newRow("yes") << int(mrYes) << true;
    QTest::newRow("no") << int(mrNo) << false;
}

void TestAccessPage::deleteUser()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    QVERIFY(start(preparing([](const StartupFixture& db) {
        // OB gets one row in each of two tables. The right is to go with the user, while the
        // branch row is expected to stay whichever answer is given.
        return insert(db, "JYVUSE2", {"USERNAME", "KEYCODE", "CODE"}, {{"OB", "A", 1}}) &&
               insert(db, "jyvuserfiliale", {"JYVUSER_ID", "FILIALE"}, {{5, "HH"}});
    })));
    const QDir root(m_fx->db.userRoot());
    QVERIFY(root.mkpath("OB"));
    QFile profile(root.filePath("OB/OB.JUP"));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    // Closed before the deletion, because on some platforms an open file cannot be removed.
    profile.close();
    QVERIFY(clickUser("OB"));
    // The answer from the data row is what the question returns. With mrNo the user, the rights
    // and the file must be left as they were.
    ui().expectMessage(answer, "User \"OB\" wird nun gelöscht,");
    QVERIFY(click("btnZugrUserDelete"));
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='OB'"), QStringList{deleted ? "0" : "1"});
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='OB'"), QStringList{deleted ? "0" : "1"});
    QCOMPARE(QFileInfo::exists(root.filePath("OB/OB.JUP")), !deleted);
    QCOMPARE(rows("SELECT COUNT(*) FROM jyvuserfiliale"), QStringList{"1"});
}

// A profile file that cannot be copied or deleted is named in a message; the user is
// copied or deleted in the database all the same.
void TestAccessPage::profileFilesThatFailAreNamed()
{
    QVERIFY(start());
    const QDir root(m_fx->db.userRoot());
    QVERIFY(root.mkpath("ADMIN"));
    QFile source(root.filePath("ADMIN/ADMIN.JUP"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.close();
    // A file where the copy's folder should be: the folder cannot be made.
    QFile blocker(root.filePath("ADMIN1"));
    // Opening for writing creates the file. Copying "ADMIN/ADMIN.JUP" then needs a folder at a
    // path that is already taken by a file.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(clickUser("ADMIN"));
    m_dialogs.script(editorOk([](UserEditorValues&) {}));
    m_dialogs.script([](QDialog&) { return 2; });
    ui().expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
    // The failed copy is reported as an error and the failed deletion further down as a warning,
    // each with the full path of the file.
    ui().expectMessage(mrOk, root.filePath("ADMIN1/ADMIN1.JUP"), MsgDlgType::Error);
    QVERIFY(click("btnZugrUserCopy"));
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='ADMIN1'"), QStringList{"1"});

    // A folder where the profile file should be cannot be removed as a file.
    QVERIFY(root.mkpath("OB/OB.JUP/inhalt"));
    QVERIFY(clickUser("OB"));
    ui().expectMessage(mrYes, "User \"OB\" wird nun gelöscht,");
    ui().expectMessage(mrOk, root.filePath("OB/OB.JUP"), MsgDlgType::Warning);
    QVERIFY(click("btnZugrUserDelete"));
    QCOMPARE(rows("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='OB'"), QStringList{"0"});
}

void TestAccessPage::branches_data()
{
    // "ticked" is what the script ticks, and the home branch is HH in each row. The user starts
    // with the branches OLD and ZU.
    QTest::addColumn<bool>("multi");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("stored");
    // "ZU" has status 1: the editor does not offer it, so its row always stays.
    QTest::newRow("ticks plus home") << true << QStringList{"MUC"} << false << QStringList{"HH", "MUC", "ZU"};
    // HH is both home and ticked and must be stored once, so the result is the same as with MUC
    // alone.
    QTest::newRow("home among ticks")
        << true << QStringList{"HH", "MUC"} << false << QStringList{"HH", "MUC", "ZU"};
    QTest::newRow("ticks unchanged") << true << QStringList{"OLD"} << false << QStringList{"HH", "OLD", "ZU"};
    // Without a tick the home branch is not added either; OLD goes and ZU remains.
    QTest::newRow("none ticked") << true << QStringList{} << false << QStringList{"ZU"};
    QTest::newRow("single branch untouched")
        << false << QStringList{"MUC"} << false << QStringList{"OLD", "ZU"};
    // MUC is refused after OLD would have been given up. OLD is still there and HH is not, so the
    // removal and the inserts are undone as one.
    QTest::newRow("refused insert keeps old rows")
        << true << QStringList{"MUC"} << true << QStringList{"OLD", "ZU"};
}

void TestAccessPage::branches()
{
    QFETCH(bool, multi);
    QFETCH(QStringList, ticked);
    QFETCH(bool, refuse);
    QFETCH(QStringList, stored);
    QVERIFY(start(preparing([&](const StartupFixture& db) {
        // The branch mode is the installation's switch "MultiLager".
        return (!multi || insert(db, "JYVPARAM", {"PARAMNAME", "PARAMVARIANTE"}, {{"MultiLager", "1"}})) &&
               insert(db, "jyvuserfiliale", {"JYVUSER_ID", "FILIALE"}, {{5, "OLD"}, {5, "ZU"}}) &&
               insert(db, "FILIALEN", {"FILIALE", "BEZEICHNUNG", "STATUSNR"},
                      {{"HH", "Hamburg", 0}, {"MUC", "München", 0}, {"OLD", "Alt", 0}, {"ZU", "Zu", 1}}) &&
               (!refuse ||
                testsupport::refuseStatement(db.database(), "jyvuserfiliale", testsupport::WriteKind::Insert,
                                             "NEW.FILIALE = 'MUC'"));
    })));
    // Checks that the switch has reached the program. Otherwise the single-branch case could pass
    // for the wrong reason.
    QCOMPARE(m_fx->window->state().bMultiLager, multi);
    QVERIFY(clickUser("OB"));
    m_dialogs.script(editorOk([&](UserEditorValues& v) {
        // The script sets the home branch and the ticks together in all cases, even where the
        // program keeps a single branch and must ignore them.
        v.sFiliale = "HH";
        v.slZulaessigeFilialen = ticked;
    }));
    if (refuse)
        ui().expectMessage(mrOk, "Fehler beim Versuch, die User-Filialen zu speichern");
    QVERIFY(click("btnZugrUserBearb"));
    QCOMPARE(rows("SELECT FILIALE FROM jyvuserfiliale WHERE JYVUSER_ID=5 ORDER BY FILIALE"), stored);
}

// "Export Tabelle" proposes the file "User" (HTML) by its full path, so that a folder
// "User" beside the program (the profiles) is not opened instead; cancelled, nothing is written.
void TestAccessPage::exportProposesUserFile()
{
    QVERIFY(start());
    // An empty name answers the save dialog as cancelled. No file to open and no message is
    // expected after it.
    ui().expectSaveFileName({});
    QVERIFY(click("btnUserExportTabelle"));
    // The fake records what the program asked for, and the last request is the save dialog with
    // the proposed path.
    const QString proposal = ui().requests().last().value;
    QVERIFY2(QFileInfo(proposal).isAbsolute(), qPrintable(proposal));
    QCOMPARE(QFileInfo(proposal).fileName(), QStringLiteral("User.html"));
}

void TestAccessPage::exportNoProgramOpensSaysWhere_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("HTML") << "User.html";
    QTest::newRow("XLSX") << "User.xlsx";
}

// "Export Tabelle" to a file no program opens: the file is written and a warning says
// where it is.
void TestAccessPage::exportNoProgramOpensSaysWhere()
{
    QFETCH(QString, fileName);
    QVERIFY(start());
    // The folder is removed with its contents when the test ends, so the exported file leaves no
    // trace.
    QTemporaryDir dir;
    const QString file = dir.filePath(fileName);
    ui().expectSaveFileName(file);
    // Makes the attempt to open the file fail, as on a computer without a program for this type.
    // The attempt itself is still expected, in the line below.
    ui().setOpenUrlResult(false);
    ui().expectOpenUrl(fileName);
    ui().expectMessage(
        mrOk,
        "Die Datei wurde gespeichert, lässt sich aber mit keinem Programm öffnen.\nSie liegt hier:\n" + file,
        MsgDlgType::Warning);
    QVERIFY(click("btnUserExportTabelle"));
    // The size is read from disk, so the file must exist and have content even though opening it
    // failed.
    QVERIFY(QFileInfo(file).size() > 0);
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it has to be
// included here, after the class.
QNADMIN_TEST_MAIN(TestAccessPage)
#include "tst_accesspage.moc"
