// The search pick lists for cost centres, staff, error codes and persons, driven
// through their widgets on a real database.
#include "dialogs/DAuswahlPersonen.h"
#include "dialogs/DInputPara.h"
#include "dialogs/DSuchBearb.h"
#include "dialogs/DSuchFCodes.h"
#include "dialogs/DSuchKoSt.h"
#include "dialogs/EditorFactory.h"
#include "lib/DataModul.h"
#include "lib/DataSetModel.h"
#include "lib/IniFile.h"
#include "lib/ProgramState.h"
#include "lib/xTwwDbGrid.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Waits until the window is active, because keyboard focus and the key events that depend on it
// are only reliable from then on. A QVERIFY that fails here returns from this helper alone; the
// failure is recorded, but the calling test runs on.
void showActive(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The values of one column of the grid, top to bottom.
QStringList gridColumn(const QTableView* grid, const QString& field)
{
    const QAbstractItemModel* model = grid->model();
    // An unknown field name gives a negative column. The loop condition tests that first, so the
    // result is an empty list rather than a list of blanks.
    const int column = fieldColumn(model, field);
    QStringList values;
    for (int row = 0; column >= 0 && row < model->rowCount(); ++row)
        values << model->index(row, column).data().toString();
    return values;
}

// The point is in coordinates of the header's viewport, scrolling included, so the click has to be
// sent to header->viewport() and not to the header or the grid.
QPoint sectionCentre(const QHeaderView* header, int section)
{
    return {header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
            header->height() / 2};
}

QPoint rowCentre(const QTableView* grid, int row)
{
    // visualRect answers in viewport coordinates, so this point fits events sent to
    // grid->viewport().
    return grid->visualRect(grid->model()->index(row, 0)).center();
}

// A click on the indicator of a filter item.
void clickRadio(QWidget& dlg, int item)
{
    auto* radio = dlg.findChild<QRadioButton*>(QStringLiteral("rgrpResArt_%1").arg(item));
    // A radio button reacts only within its indicator and label. The click goes 6 pixels from the
    // left edge because the centre of a button stretched by its layout can lie beyond the label,
    // where a click does nothing.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// A double click on a row, through the view's own handler.
void doubleClickRow(QTableView* grid, int row)
{
    const QPoint pos = rowCentre(grid, row);
    // The plain click must come first: an item view accepts a double click only on the index that
    // was pressed last and otherwise treats the event as another press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, pos);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, grid->viewport()->mapToGlobal(pos), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &dbl);
}

// Runs body on the next modal window, which must be a T; the window is closed after
// the body whatever it checks. The test verifies that it ran.
template <class T> std::shared_ptr<testsupport::ModalStep> whenModal(std::function<void(T*)> body)
{
    return testsupport::onNextModal([body](QWidget* modal) {
        auto* dlg = qobject_cast<T*>(modal);
        // On a wrong window type this leaves the lambda before body can use a null pointer. It
        // does not end the test, and the step object handed back is what the caller asks
        // afterwards.
        QVERIFY(dlg);
        body(dlg);
    });
}

} // namespace

// Each test calls openDatabase for freshly seeded tables, builds dialogs on connection(), drives
// their widgets and compares grid rows, result codes or profile entries. The dialogs share one
// profile file through m_state, which is how a second dialog sees what the first one stored.
// Settings are written when a dialog is destroyed, so tests that read them back put the first
// dialog in a block of its own. Expected messages are registered on the fake UI before the action
// that raises them.
class TestPickDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The dialog base class is given a pointer to this object, so it has to stay in place for the
    // whole run; cleanupTestCase resets the pointer before the member goes away.
    ProgramState m_state;
    // Filled by openDatabase and emptied in cleanup. Dialogs use its connection, so they must be
    // gone before it is replaced; as locals of the tests they are.
    testsupport::ConnectedDataModule m_db;

    DbConnection* connection() const { return m_db.dm ? m_db.dm->ADOConnection1 : nullptr; }
    // Unlike connection() this does not check for a missing data module, so it may be used only
    // after openDatabase has succeeded.
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    // The rows are chosen so that a wrong filter or sort shows. Cost centres 200, 300 and 400
    // share the prefix "Lager", with 400 inactive; the short names A, AB and ABC contain one
    // another; X is the only inactive person; FREI and LKW1 have activity keys of their own; the
    // error codes are not inserted in code order.
    bool seed()
    {
        QString error;
        // The three inserts are chained with &&, so the first failure skips the rest and error
        // still holds its text for the warning below.
        const bool ok = testsupport::insertRows(database(), "KOST",
                                                {"KoStNr", "KoStBez", "AbtLeiter", "Anrede", "INAKTIV"},
                                                {{100, "Verwaltung", "Becker", "Herr", 0},
                                                 {200, "Lager", "Müller", "Herr", 0},
                                                 {300, "Lagerhalle", "Kunz", "Frau", 0},
                                                 {400, "Lager alt", "Kunz", "Frau", 1}},
                                                &error) &&
                        testsupport::insertRows(
                            database(), "PERS",
                            {"PERSNR", "KURZZEICHEN", "VORNAME", "NACHNAME", "TAETIGKSCHL", "INAKTIV"},
                            {{1, "A", "Anna", "Berg", 1, 0},
                             {2, "AB", "Albert", "Brandt", 1, 0},
                             {3, "ABC", "Agnes", "Conrad", 1, 0},
                             {4, "B", "Bernd", "Dorn", 1, 0},
                             {5, "X", "Xaver", "Alt", 1, 1},
                             {6, "FREI", "Karl", "Becker", 6, 0},
                             {7, "LKW1", "", "Sprinter", 2, 0}},
                            &error) &&
                        testsupport::insertRows(database(), "FEHLCODE", {"Fehlercode", "Text"},
                                                {{"M100", "Motor überhitzt"},
                                                 {"E001", "Gerät startet nicht"},
                                                 {"M110", "Motor läuft unruhig"},
                                                 {"H010", "Anzeige dunkel"}},
                                                &error);
        if (!ok)
            qWarning() << error;
        return ok;
    }

    void openDatabase(const QString& backend = QStringLiteral("sqlite"))
    {
        m_db = testsupport::connectDataModule(backend);
        // Checked before seed(), which reaches through the pointer. A failure here returns to the
        // test, not out of it.
        QVERIFY(m_db.dm);
        QVERIFY(seed());
    }

    // Opens the profile anew on each call. Call it after the block of the dialog whose settings
    // are to be checked, since they are written only on destruction.
    IniFile profile() const { return IniFile(m_state.strUserProfile); }

private Q_SLOTS:
    void initTestCase()
    {
        m_state.strUserProfile = m_dir.filePath("ADMIN.JUP");
        EditorDialogBase::setProgramState(&m_state);
    }
    void cleanupTestCase() { EditorDialogBase::setProgramState(nullptr); }
    // The path is the same for the whole run, so without this the settings saved by one test would
    // become the starting values of the next. Removing a file that does not exist merely returns
    // false.
    void init() { QFile::remove(m_state.strUserProfile); }
    void cleanup()
    {
        m_db = {};
        // The pickers are set on the class and not on one dialog, so they would outlive the test
        // that registered them.
        TDlgInputPara::setPersonPicker({});
        TDlgInputPara::setErrorCodePicker({});
    }

    void placementDefaultsAndRoundTrip();
    void koStSettingsRoundTrip();
    void koStSearchThroughTheWidgets();
    // Supplies the "backend" column that the test fetches, so the fallback runs once for each
    // backend listed there.
    void koStFallbackKeepsInactiveOut_data() { testsupport::addBackendColumn(); }
    void koStFallbackKeepsInactiveOut();
    void ctrlBreakMovesToTheCorner_data();
    void ctrlBreakMovesToTheCorner();

    void bearbFilterThroughTheWidgets();
    void bearbSettingsAndResults();
    void bearbMinimumLengthEdit();
    void bearbFallbackFailsToo_data() { testsupport::addBackendColumn(); }
    void bearbFallbackFailsToo();

    void fCodesIncrementalSearch();

    void personenMarkingOrder();
    void personenInactiveRefused_data();
    void personenInactiveRefused();
    void personenEarlierChoice();
    void personenResultsAndProfile();

    void pickersOfTheInputDialog();
};

// ---- placement and TDlgSuchKoSt ------------------------------------------------

void TestPickDialogs::placementDefaultsAndRoundTrip()
{
    openDatabase();
    {
        TDlgSuchFCodes dlg(nullptr, connection());
        QCOMPARE(dlg.pos(), QPoint(10, 10));
        QCOMPARE(dlg.size(), QSize(750, 550));
        showActive(dlg);
        // Compared again after showing, because a dialog can still be centred or moved at that
        // moment.
        QCOMPARE(dlg.pos(), QPoint(10, 10)); // not centred
        // Position and size both differ from the defaults, so the values read back below cannot
        // come from a dialog that ignored the profile.
        dlg.move(230, 140);
        dlg.resize(640, 470);
    }
    const IniFile ini = profile();
    QCOMPARE(ini.ReadInteger("DlgSuchFCodes", "DlgLeft", 0), 230);
    QCOMPARE(ini.ReadInteger("DlgSuchFCodes", "DlgHeight", 0), 470);
    TDlgSuchFCodes again(nullptr, connection());
    // The stored placement must survive the showing as well, so the comparison waits until the
    // window is active.
    showActive(again);
    QCOMPARE(again.pos(), QPoint(230, 140));
    QCOMPARE(again.size(), QSize(640, 470));
}

void TestPickDialogs::koStSettingsRoundTrip()
{
    openDatabase();
    ScopedFakeUi ui;
    {
        // This dialog is never shown, so the settings found by the next one prove that saving
        // depends on destruction and not on closing a visible window.
        TDlgSuchKoSt dlg(nullptr, connection());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Gewünschte Kostenstelle auswählen:"));
        QCOMPARE(dlg.labOrderBy()->text(), QStringLiteral("KOSTNR"));
        QCOMPARE(dlg.editSQLAbStelle()->text(), QStringLiteral("1"));
        QCOMPARE(dlg.pos(), QPoint(10, 10));
        QCOMPARE(dlg.width(), 800); // the minimum width wins over 750
        QVERIFY(dlg.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(dlg.findChild<QPushButton*>("BtnOk")->isDefault());
        QCOMPARE(dlg.findChild<QPushButton*>("BtnAbbruch")->text(), QStringLiteral("A&bbrechen"));
        // The expectation has to be in place before the click, since the button opens the address
        // at once.
        ui->expectOpenUrl(QStringLiteral("QUORAN_Online_Bedienungsanleitung"));
        dlg.findChild<QPushButton*>("BtnHilfe")->click();
        QCOMPARE(ui->openedUrls().size(), 1);
        QVERIFY(ui->openedUrls().first().toString().contains("QUORAN_Online_Bedienungsanleitung"));
        // Two steps up from the default of 1 give the 3 expected below.
        QTest::mouseClick(dlg.UpDown1()->upButton(), Qt::LeftButton);
        QTest::mouseClick(dlg.UpDown1()->upButton(), Qt::LeftButton);
        QCOMPARE(dlg.editSQLAbStelle()->text(), QStringLiteral("3"));
        dlg.editSQLAbStelle()->setText("10");
        QTest::keyClick(dlg.editSQLAbStelle(), Qt::Key_Backspace);      // "1" typed
        // The step has to start from the typed 1. Had the buttons kept the 3 from the clicks
        // above, one step down would show 2; from the 10 set in between it would show 9.
        QTest::mouseClick(dlg.UpDown1()->downButton(), Qt::LeftButton); // stays at 1
        QCOMPARE(dlg.editSQLAbStelle()->text(), QStringLiteral("1"));
        // The key is appended to the "1" in the field, which makes "10", the upper limit; the step
        // up that follows may not pass it.
        QTest::keyClicks(dlg.editSQLAbStelle(), "0");
        QTest::mouseClick(dlg.UpDown1()->upButton(), Qt::LeftButton); // stays at 10
        QCOMPARE(dlg.editSQLAbStelle()->text(), QStringLiteral("10"));
        // Seven steps down from 10 leave 3, the value the next dialog has to load.
        for (int i = 0; i < 7; ++i)
            QTest::mouseClick(dlg.UpDown1()->downButton(), Qt::LeftButton);
        QCOMPARE(dlg.editSQLAbStelle()->text(), QStringLiteral("3"));
        dlg.labOrderBy()->setText("KoStBez");
        dlg.move(40, 50);
    }
    TDlgSuchKoSt again(nullptr, connection());
    QCOMPARE(again.labOrderBy()->text(), QStringLiteral("KoStBez"));
    QCOMPARE(again.editSQLAbStelle()->text(), QStringLiteral("3"));
    QCOMPARE(again.UpDown1()->value(), 3);
    QCOMPARE(again.pos(), QPoint(40, 50));

    // A sort field the list does not show (a stale or edited profile) falls back.
    IniFile ini(m_state.strUserProfile);
    // The dialog called again is still alive here. It writes its own settings only at the end of
    // the test, so it cannot overwrite this entry before the next dialog reads it.
    QVERIFY(ini.WriteString("DlgSuchKoSt", "OrderBy", "INAKTIV desc; --"));
    TDlgSuchKoSt stale(nullptr, connection());
    QCOMPARE(stale.labOrderBy()->text(), QStringLiteral("KOSTNR"));
}

void TestPickDialogs::koStSearchThroughTheWidgets()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgSuchKoSt dlg(nullptr, connection());
    showActive(dlg);
    QTableView* grid = dlg.findChild<QTableView*>("grdMain");
    QLineEdit* search = dlg.findChild<QLineEdit*>("EditSearch");
    QCOMPARE(search->text(), QStringLiteral("*"));
    // Cost centre 400 is inactive and stays out although the search text is the match-all "*".
    QCOMPARE(gridColumn(grid, "KoStNr"), (QStringList{"100", "200", "300"}));
    QCOMPARE(dlg.focusWidget(), search);

    // A click on the title of the name column sorts and searches by name.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      sectionCentre(grid->horizontalHeader(), 1));
    QCOMPARE(dlg.labOrderBy()->text(), QStringLiteral("KoStBez"));
    // Order by name: Lager (200), Lagerhalle (300), Verwaltung (100).
    QCOMPARE(gridColumn(grid, "KoStNr"), (QStringList{"200", "300", "100"}));

    // Selecting first lets the typed text replace the "*" instead of being appended to it. The
    // lower-case "lag" must find Lager and Lagerhalle, so case does not count.
    search->selectAll();
    QTest::keyClicks(search, "lag");
    QCOMPARE(gridColumn(grid, "KoStNr"), (QStringList{"200", "300"}));

    // Shorter than the minimum: no search, the rows stay.
    dlg.editSQLAbStelle()->setText("4");
    search->selectAll();
    QTest::keyClicks(search, "v");
    QCOMPARE(gridColumn(grid, "KoStNr"), (QStringList{"200", "300"}));
    dlg.editSQLAbStelle()->setText("1");
    // Keys that run no search: function keys, navigation.
    QTest::keyClick(search, Qt::Key_F5);
    QTest::keyClick(search, Qt::Key_End);
    QCOMPARE(gridColumn(grid, "KoStNr"), (QStringList{"200", "300"}));
    // The cursor is at the end, so Delete removes nothing, but it does run the search, now with
    // the "v" that had been held back: only Verwaltung matches.
    QTest::keyClick(search, Qt::Key_Delete);
    QCOMPARE(gridColumn(grid, "KoStNr"), QStringList{"100"});
    search->setText("l");
    // Removing the last character leaves an empty field, which the dialog turns back into "*" and
    // so lists all active rows again.
    QTest::keyClick(search, Qt::Key_Backspace);
    QCOMPARE(search->text(), QStringLiteral("*"));
    QCOMPARE(gridColumn(grid, "KoStNr"), (QStringList{"200", "300", "100"}));
    search->setText("l");
    QTest::keyClick(search, Qt::Key_Delete);
    QCOMPARE(gridColumn(grid, "KoStNr"), (QStringList{"200", "300"}));

    // The search field passes the arrow and page keys on to the list: Down moves from 200 to 300,
    // PageUp goes back to the first row. The focus stays where the user types.
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(search->cursorPosition(), 1); // the key did not reach the field
    QCOMPARE(dlg.qrySearchKoStNr(), 300);
    QTest::keyClick(search, Qt::Key_PageUp);
    QCOMPARE(dlg.qrySearchKoStNr(), 200);
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(dlg.result(), 1);
    QVERIFY(!dlg.isVisible());
    // The chosen row must still be readable once the dialog has closed, since an opener asks for
    // it only then.
    QCOMPARE(dlg.qrySearchKoStNr(), 200);
    // The same value is also offered as a Qt property, for callers that know the dialog only as a
    // QObject.
    QCOMPARE(dlg.property("qrySearchKoStNr").toInt(), 200);
}

void TestPickDialogs::koStFallbackKeepsInactiveOut()
{
    QFETCH(QString, backend);
    openDatabase(backend);
    // A cost-centre table without the column the sort label names.
    QSqlQuery q(database());
    // Anrede is a column the list shows, so the sort name from the profile passes the check made
    // on loading. The error arises only when the database runs the statement.
    QVERIFY(q.exec("DROP TABLE KOST"));
    QVERIFY(q.exec("CREATE TABLE KOST (KoStNr INTEGER, KoStBez VARCHAR(50), INAKTIV INTEGER)"));
    QVERIFY(testsupport::insertRows(database(), "KOST", {"KoStNr", "KoStBez", "INAKTIV"},
                                    {{20, "Aktiv", 0}, {10, "Inaktiv", 1}, {5, "Auch aktiv", 0}}));
    QVERIFY(IniFile(m_state.strUserProfile).WriteString("DlgSuchKoSt", "OrderBy", "Anrede"));

    ScopedFakeUi ui;
    // The first search runs while the dialog is being shown, so the message is registered before
    // that. The label still reads "Anrede" up to then.
    ui->expectMessage(mrOk, "Die Suche konnte nicht ausgeführt werden", MsgDlgType::Error);
    TDlgSuchKoSt dlg(nullptr, connection());
    QCOMPARE(dlg.labOrderBy()->text(), QStringLiteral("Anrede"));
    dlg.show();
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(ui->messages().first().text.contains("Anrede"));
    QCOMPARE(dlg.labOrderBy()->text(), QStringLiteral("KOSTNR"));
    // The fallback gives up the sort field but not the filter: 10 is inactive and stays out, and 5
    // comes before 20 although it was inserted after it.
    QCOMPARE(gridColumn(dlg.grid(), "KoStNr"), (QStringList{"5", "20"}));
    QVERIFY(dlg.btnOK()->isEnabled()); // the list without the sort can be picked from
    // The wait cursor must be released on the failing path too; a depth above 0 would leave it on
    // the screen.
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestPickDialogs::ctrlBreakMovesToTheCorner_data()
{
    QTest::addColumn<QString>("dialog");
    // The modifiers travel through the test table as a plain int and are cast back to
    // Qt::KeyboardModifiers where the keys are sent.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::newRow("cost centres, Ctrl+Break") << "KoSt" << int(Qt::ControlModifier) << true;
    QTest::newRow("cost centres, Break alone") << "KoSt" << int(Qt::NoModifier) << false;
    QTest::newRow("staff, Ctrl+Break") << "Bearb" << int(Qt::ControlModifier) << true;
    QTest::newRow("error codes, Ctrl+Break") << "FCodes" << int(Qt::ControlModifier) << false;
}

void TestPickDialogs::ctrlBreakMovesToTheCorner()
{
    QFETCH(QString, dialog);
    QFETCH(int, modifiers);
    QFETCH(bool, moves);
    openDatabase();
    std::unique_ptr<PickListDialog> dlg;
    if (dialog == "KoSt")
        dlg = std::make_unique<TDlgSuchKoSt>(nullptr, connection());
    else if (dialog == "Bearb")
        dlg = std::make_unique<TDlgSuchBearb>(nullptr, connection());
    else
        dlg = std::make_unique<TDlgSuchFCodes>(nullptr, connection());
    showActive(*dlg);
    // A place away from both the opening position and the corner, so that moving and staying put
    // give different results.
    dlg->move(300, 200);
    dlg->grid()->setFocus();
    // Break arrives as Key_Pause. It is sent to the grid, so the dialog has to notice a key meant
    // for one of its child widgets.
    QTest::keyPress(dlg->grid(), Qt::Key_Pause, Qt::KeyboardModifiers(modifiers));
    QTest::keyRelease(dlg->grid(), Qt::Key_Pause, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dlg->pos(), moves ? QPoint(1, 1) : QPoint(300, 200));
    QVERIFY(dlg->isVisible());
}

// ---- TDlgSuchBearb -------------------------------------------------------------

void TestPickDialogs::bearbFilterThroughTheWidgets()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgSuchBearb dlg(nullptr, connection());
    showActive(dlg);
    QTableView* grid = dlg.findChild<QTableView*>("grdPers");
    auto* freeStaff = dlg.findChild<QCheckBox*>("chkFreieMitarbeiter");
    QCOMPARE(dlg.labOrderBy()->text(), QStringLiteral("KURZZEICHEN"));
    // With no filter chosen the list holds all seven persons and resources, the inactive X among
    // them; this dialog does not leave inactive rows out.
    QCOMPARE(gridColumn(grid, "KURZZEICHEN"), (QStringList{"A", "AB", "ABC", "B", "FREI", "LKW1", "X"}));
    QVERIFY(!freeStaff->isVisible());

    // Filter item 2 leaves the resource with activity key 2. Item 1 below leaves the persons with
    // key 1, and the check box that becomes visible with it adds FREI, whose key is 6.
    clickRadio(dlg, 2);
    QCOMPARE(gridColumn(grid, "KURZZEICHEN"), QStringList{"LKW1"});
    clickRadio(dlg, 1);
    QVERIFY(freeStaff->isVisible());
    QCOMPARE(gridColumn(grid, "KURZZEICHEN"), (QStringList{"A", "AB", "ABC", "B", "X"}));
    QTest::mouseClick(freeStaff, Qt::LeftButton);
    QCOMPARE(gridColumn(grid, "KURZZEICHEN"), (QStringList{"A", "AB", "ABC", "B", "FREI", "X"}));

    // The sort column's title is bold italic; rows alternate colours.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      sectionCentre(grid->horizontalHeader(), 1));
    QCOMPARE(dlg.labOrderBy()->text(), QStringLiteral("NACHNAME"));
    QCOMPARE(gridColumn(grid, "NACHNAME"),
             (QStringList{"Alt", "Becker", "Berg", "Brandt", "Conrad", "Dorn"}));
    const QFont sorted = grid->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>();
    const QFont other = grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>();
    QVERIFY(sorted.bold() && sorted.italic());
    QVERIFY(!other.bold() && !other.italic());
    auto* colours = qobject_cast<AlternatingRowDelegate*>(grid->itemDelegate());
    QVERIFY(colours);
    QCOMPARE(colours->color(), QColor(0xFF, 0xFF, 0x9F));
}

void TestPickDialogs::bearbSettingsAndResults()
{
    openDatabase();
    ScopedFakeUi ui;
    {
        TDlgSuchBearb dlg(nullptr, connection());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Person/Ressource auswählen"));
        QVERIFY(!(dlg.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(dlg.findChild<QGroupBox*>("rgrpResArt")->title(), QStringLiteral("Filter"));
        QVERIFY(dlg.findChild<QRadioButton*>("rgrpResArt_0")->isChecked());
        showActive(dlg);
        dlg.setResourceKind(1);
        dlg.chkFreieMitarbeiter->setChecked(true);
        dlg.labOrderBy()->setText("VORNAME");
        // The filter, the check box and the sort label are set from code here, so the search is
        // run explicitly; MakeSQL takes the sort field from the label's text.
        dlg.MakeSQL();
        QCOMPARE(gridColumn(dlg.grid(), "VORNAME"),
                 (QStringList{"Agnes", "Albert", "Anna", "Bernd", "Karl", "Xaver"}));
        // A double click on a row chooses it.
        doubleClickRow(dlg.grid(), 4);
        QCOMPARE(dlg.result(), 1);
        QCOMPARE(dlg.qrySearchKURZZEICHEN(), QStringLiteral("FREI"));
        QCOMPARE(dlg.qrySearchVORNAME(), QStringLiteral("Karl"));
        QCOMPARE(dlg.qrySearchNACHNAME(), QStringLiteral("Becker"));
        QCOMPARE(dlg.qrySearchPERSNR(), 6);
    }
    const IniFile ini = profile();
    QCOMPARE(ini.ReadString("DlgSuchBearb", "OrderBy", ""), QStringLiteral("VORNAME"));
    QCOMPARE(ini.ReadInteger("DlgSuchBearb", "chkFreieMitarbeiter", 0), 1);
    QVERIFY(!ini.ValueExists("DlgSuchBearb", "DlgLeft")); // centred, no placement kept
    // Not shown before the checks: the stored settings have to be loaded by the constructor
    // already.
    TDlgSuchBearb again(nullptr, connection());
    QVERIFY(again.chkFreieMitarbeiter->isChecked());
    QCOMPARE(again.labOrderBy()->text(), QStringLiteral("VORNAME"));
}

void TestPickDialogs::bearbMinimumLengthEdit()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgSuchBearb dlg(nullptr, connection());
    showActive(dlg);
    dlg.editSQLAbStelle()->setFocus();
    dlg.editSQLAbStelle()->selectAll();
    QTest::keyClicks(dlg.editSQLAbStelle(), "3x");
    // Registered after the typing, because the contents are checked when the field loses the
    // focus. The bad "3x" is then replaced by 1 and the dialog stays open.
    ui->expectMessage(mrOk, "In dem Feld für die Stellenanzahl sind nur Zahlen erlaubt!",
                      MsgDlgType::Warning);
    dlg.searchEdit()->setFocus(); // leaving the field
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(dlg.editSQLAbStelle()->text(), QStringLiteral("1"));
    QVERIFY(dlg.isVisible());
}

void TestPickDialogs::bearbFallbackFailsToo()
{
    QFETCH(QString, backend);
    openDatabase(backend);
    QSqlQuery q(database());
    // With the table gone the search fails, and so does the retry with the default sort, which
    // reads the same table.
    QVERIFY(q.exec("ALTER TABLE PERS RENAME TO PERS_WEG"));
    ScopedFakeUi ui;
    // One message: the list could not be read at all (not a promise of the list unsearched).
    ui->expectMessage(mrOk, "Tabelle konnte nicht geöffnet werden.", MsgDlgType::Error);
    TDlgSuchBearb dlg(nullptr, connection());
    // Differs from the default, so finding KURZZEICHEN afterwards shows that the retry really took
    // place.
    dlg.labOrderBy()->setText("NACHNAME");
    dlg.show();
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(dlg.labOrderBy()->text(), QStringLiteral("KURZZEICHEN"));
    QCOMPARE(dlg.grid()->model()->rowCount(), 0);
    QVERIFY(!dlg.searchQuery()->active());
    // Without an open result the getter returns an empty string, so an opener can ask without
    // checking the query first.
    QCOMPARE(dlg.qrySearchKURZZEICHEN(), QString());
    // Nothing to take over: OK is off, Enter picks nothing.
    QVERIFY(!dlg.btnOK()->isEnabled());
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    // The next search that works offers OK again.
    QVERIFY(q.exec("ALTER TABLE PERS_WEG RENAME TO PERS"));
    // The failure must not stick: once the table is back, an ordinary search in the same dialog
    // opens the query and enables OK again.
    dlg.MakeSQL();
    QVERIFY(dlg.searchQuery()->active());
    QVERIFY(dlg.btnOK()->isEnabled());
}

// ---- TDlgSuchFCodes ------------------------------------------------------------

void TestPickDialogs::fCodesIncrementalSearch()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgSuchFCodes dlg(nullptr, connection());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Fehlercodes"));
    showActive(dlg);
    QLineEdit* search = dlg.findChild<QLineEdit*>("isSearch");
    QTableView* grid = dlg.findChild<QTableView*>("grdMain");
    QCOMPARE(gridColumn(grid, "Fehlercode"), (QStringList{"E001", "H010", "M100", "M110"}));
    search->setFocus();
    QTest::keyClicks(search, "m1");
    // "m1" selects the first code that begins with it, in either case. The list is not narrowed,
    // the current row just moves, which is why PageUp below reaches E001 while the field still
    // holds "m1".
    QCOMPARE(dlg.tblSearchFehlercode(), QStringLiteral("M100"));
    QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(dlg.tblSearchFehlercode(), QStringLiteral("M110"));
    QTest::keyClick(search, Qt::Key_PageUp);
    QCOMPARE(dlg.tblSearchFehlercode(), QStringLiteral("E001"));
    QTest::keyClick(search, Qt::Key_Backspace);
    // Shortening the text searches again from the top: "m" leads back to M100, away from the E001
    // that PageUp had chosen.
    QCOMPARE(dlg.tblSearchFehlercode(), QStringLiteral("M100"));
    QCOMPARE(search->text(), QStringLiteral("m"));

    auto* sort = dlg.findChild<QComboBox*>("cbkeySort");
    sort->setCurrentIndex(sort->findText("Text"));
    // Order by text: Anzeige, Gerät, Motor läuft, Motor überhitzt.
    QCOMPARE(gridColumn(grid, "Fehlercode"), (QStringList{"H010", "E001", "M110", "M100"}));
    search->clear();
    QTest::keyClicks(search, "ger");
    // The search follows the sort field: "ger" matches no code but does match the text of E001,
    // and Enter takes that row.
    QTest::keyClick(search, Qt::Key_Return);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(dlg.tblSearchFehlercode(), QStringLiteral("E001"));
    QCOMPARE(dlg.tblSearchText(), QStringLiteral("Gerät startet nicht"));
}

// ---- TDlgAuswahlPersonen -------------------------------------------------------

void TestPickDialogs::personenMarkingOrder()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgAuswahlPersonen dlg(nullptr, connection());
    showActive(dlg);
    QTableView* grid = dlg.findChild<QTableView*>("grdPers");
    QCOMPARE(gridColumn(grid, "KURZZEICHEN"), (QStringList{"A", "AB", "ABC", "B", "FREI", "LKW1", "X"}));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down); // B
    QTest::keyClick(grid, Qt::Key_Space);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier); // A
    QTest::keyClick(grid, Qt::Key_Space);
    // The marks keep the order in which they were set, B before A, and not the order of the list.
    // The result text below depends on it.
    QCOMPARE(dlg.markedShortNames(), (QStringList{"B", "A"}));
    QCOMPARE(grid->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(grid->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // Space in the search field marks too and types nothing.
    QTest::keyClick(grid, Qt::Key_Down); // AB
    dlg.searchEdit()->setFocus();
    // Space is taken by the dialog as the marking key for the current row before the field can
    // insert it.
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Space);
    QCOMPARE(dlg.searchEdit()->text(), QString());
    QCOMPARE(dlg.markedShortNames(), (QStringList{"B", "A", "AB"}));
    QTest::keyClick(dlg.searchEdit(), Qt::Key_Space); // unmarks AB
    QCOMPARE(dlg.markedShortNames(), (QStringList{"B", "A"}));

    // Marks stay while the search narrows the list.
    QTest::keyClicks(dlg.searchEdit(), "fr");
    QCOMPARE(gridColumn(grid, "KURZZEICHEN"), QStringList{"FREI"});
    dlg.findChild<QPushButton*>("BtnOk")->click();
    QCOMPARE(dlg.result(), 1);
    // Neither B nor A is in the narrowed list any more; the result comes from the marks. With
    // several marks each short name is followed by a semicolon.
    QCOMPARE(dlg.editKurznamenSelected->text(), QStringLiteral("B;A;"));

    TDlgAuswahlPersonen one(nullptr, connection());
    showActive(one);
    one.grid()->setCurrentIndex(one.grid()->model()->index(3, 0));
    one.toggleCurrentMark();
    one.grid()->setCurrentIndex(one.grid()->model()->index(0, 0));
    one.btnOK()->click();
    // A single mark gives the bare short name without a semicolon, and it outranks the current
    // row, which is A here.
    QCOMPARE(one.editKurznamenSelected->text(), QStringLiteral("B"));

    TDlgAuswahlPersonen none(nullptr, connection());
    showActive(none);
    none.grid()->setCurrentIndex(none.grid()->model()->index(2, 0));
    // click() also works on a button that is not visible. Marking all takes in the inactive person
    // too, hence 7; the refusal of inactive rows comes only when the choice is confirmed.
    none.btnAlle->click();
    QCOMPARE(none.markedShortNames().size(), 7);
    none.btnKeine->click();
    QVERIFY(none.markedShortNames().isEmpty());
    QVERIFY(none.btnAlle->isHidden());
    none.btnOK()->click();
    // Without a mark the current row is the choice, here row 2, ABC.
    QCOMPARE(none.editKurznamenSelected->text(), QStringLiteral("ABC"));
}

void TestPickDialogs::personenInactiveRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("markedInactive"); // else the current row is inactive
    // Four ways of confirming, each with two places for the inactive person, give eight cases. All
    // of them must pass through the same check.
    for (const char* path : {"OK", "Enter in search", "Enter in grid", "double click"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, current row").arg(path))) << path << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, marked row").arg(path))) << path << true;
    }
}

void TestPickDialogs::personenInactiveRefused()
{
    QFETCH(QString, path);
    QFETCH(bool, markedInactive);
    openDatabase();
    ScopedFakeUi ui;
    TDlgAuswahlPersonen dlg(nullptr, connection());
    showActive(dlg);
    QTableView* grid = dlg.grid();
    // X sorts last among the seven short names, hence row 6 counted from 0; the comparison that
    // follows guards this number.
    const int inactiveRow = 6; // X
    QCOMPARE(grid->model()->index(inactiveRow, 0).data().toString(), QStringLiteral("X"));
    QCOMPARE(grid->model()->index(inactiveRow, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    QVERIFY(!grid->model()->index(0, 1).data(Qt::ForegroundRole).isValid());
    grid->setCurrentIndex(grid->model()->index(inactiveRow, 0));
    if (markedInactive) {
        dlg.toggleCurrentMark();
        // Moves the current row to A, who is active, so that only the mark on X can cause the
        // refusal.
        grid->setCurrentIndex(grid->model()->index(0, 0));
    }
    // Read after the move, so the double click lands on the row that is current: X in the one
    // case, A in the other.
    const int row = grid->currentIndex().row();

    ui->expectMessage(mrOk, "Inaktive Ressource kann nicht ausgewählt werden!", MsgDlgType::Warning);
    if (path == "OK") {
        QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    } else if (path == "Enter in search") {
        dlg.searchEdit()->setFocus();
        QTest::keyClick(dlg.searchEdit(), Qt::Key_Return);
    } else if (path == "Enter in grid") {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        doubleClickRow(grid, row);
    }
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg.isVisible());
    // A refused choice leaves no trace: the result code is still 0, the dialog stays open and no
    // short name has been handed over.
    QCOMPARE(dlg.result(), 0);
    QCOMPARE(dlg.editKurznamenSelected->text(), QString());
}

void TestPickDialogs::personenEarlierChoice()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgAuswahlPersonen whole(nullptr, connection());
    // The earlier choice is filled in before showing, as the marks are taken from it at that
    // point. The text is split at the semicolons and compared as whole names.
    whole.labeditBisher->setPlainText("ABC;");
    showActive(whole);
    QVERIFY(whole.grpBisherVerwendet->isVisible());
    QCOMPARE(whole.markedShortNames(), QStringList{"ABC"}); // neither A nor AB

    TDlgAuswahlPersonen order(nullptr, connection());
    order.labeditBisher->setPlainText("B;A;");
    showActive(order);
    order.btnOK()->click();
    // The earlier order is kept when nothing is changed; list order would have given "A;B;".
    QCOMPARE(order.editKurznamenSelected->text(), QStringLiteral("B;A;"));

    TDlgAuswahlPersonen empty(nullptr, connection());
    showActive(empty);
    QVERIFY(!empty.grpBisherVerwendet->isVisible());
    QVERIFY(empty.markedShortNames().isEmpty());
}

void TestPickDialogs::personenResultsAndProfile()
{
    openDatabase();
    ScopedFakeUi ui;
    QVERIFY(IniFile(m_state.strUserProfile).WriteInteger("TerminManagerAuswPers", "rgrpResArt", 2));
    {
        TDlgAuswahlPersonen dlg(nullptr, connection());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Personen/Ressourcen"));
        QCOMPARE(dlg.rgrpResArt->title(), QStringLiteral("Filter Ressourcen-Art:"));
        showActive(dlg);
        QCOMPARE(dlg.resourceKind(), 2);
        QCOMPARE(gridColumn(dlg.grid(), "KURZZEICHEN"), QStringList{"LKW1"});
        clickRadio(dlg, 1);
        QCOMPARE(gridColumn(dlg.grid(), "KURZZEICHEN"), (QStringList{"A", "AB", "ABC", "B", "X"}));
        QTest::keyClick(dlg.searchEdit(), Qt::Key_Escape);
        // Escape ends the dialog with 3 and the cancel button further down with 2, so an opener
        // can tell them apart. The filter chosen before is stored even so.
        QCOMPARE(dlg.result(), 3);
    }
    QCOMPARE(profile().ReadInteger("TerminManagerAuswPers", "rgrpResArt", -1), 1);

    // With the filter fixed by the opener the profile is neither read nor written.
    TDlgAuswahlPersonen fixed(nullptr, connection());
    // Both steps come before the showing: the disabled filter group is what keeps the stored 1
    // from replacing the 4, and the 4 from being stored on closing.
    fixed.setResourceKind(4);
    fixed.rgrpResArt->setEnabled(false);
    showActive(fixed);
    QCOMPARE(fixed.resourceKind(), 4);
    fixed.btnCancel()->click();
    QCOMPARE(fixed.result(), 2);
    QCOMPARE(profile().ReadInteger("TerminManagerAuswPers", "rgrpResArt", -1), 1);

    // The contained-in search and "Anzeige aktualisieren" (persons, as kept above).
    TDlgAuswahlPersonen search(nullptr, connection());
    showActive(search);
    QTest::keyClicks(search.searchEdit(), "er");
    // "er" is found inside Berg, Albert, Bernd and Xaver. Becker and Sprinter contain it too, but
    // the stored filter 1 leaves out FREI and LKW1.
    QCOMPARE(gridColumn(search.grid(), "KURZZEICHEN"), (QStringList{"A", "AB", "B", "X"}));
    // Inserted behind the dialog's back, so only a new query can show the row. Meyer fits the text
    // still in the field, and the missing first name must not prevent the match.
    QVERIFY(testsupport::insertRows(database(), "PERS",
                                    {"PERSNR", "KURZZEICHEN", "NACHNAME", "TAETIGKSCHL", "INAKTIV"},
                                    {{8, "NEU", "Meyer", 1, 0}}));
    QTest::mouseClick(search.btnAnzeigeAktualisieren, Qt::LeftButton);
    QCOMPARE(gridColumn(search.grid(), "KURZZEICHEN"), (QStringList{"A", "AB", "B", "NEU", "X"}));
}

// ---- openers -------------------------------------------------------------------

void TestPickDialogs::pickersOfTheInputDialog()
{
    openDatabase();
    ScopedFakeUi ui;
    EditorFactory factory;
    // Needed before the search buttons are used; the dialogs they open are the ones registered
    // here.
    registerDialogEditors(factory);
    TDlgInputPara input;
    input.panPERS2->setVisible(true);
    // Old text that matches no seeded person, so the "B" found later can only come from the
    // dialog.
    input.input(2)->setText("ALT");

    // Registered before the click, because the click returns only after the modal dialog has
    // closed. The lambda runs in between.
    auto step = whenModal<TDlgAuswahlPersonen>([](TDlgAuswahlPersonen* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Person auswählen:"));
        QVERIFY(!dlg->rgrpResArt->isEnabled());
        QCOMPARE(dlg->resourceKind(), 1);
        QCOMPARE(gridColumn(dlg->grid(), "KURZZEICHEN"), (QStringList{"A", "AB", "ABC", "B", "X"}));
        // Row 3 of the persons-only list checked above is B.
        dlg->grid()->setCurrentIndex(dlg->grid()->model()->index(3, 0));
        QTest::keyClick(dlg->searchEdit(), Qt::Key_Return);
    });
    input.btnPers2Search->click();
    // Without this the test would also go on if no dialog had opened, as none of the checks inside
    // the lambda would have run.
    QVERIFY(step->ran);
    QCOMPARE(input.input(2)->text(), QStringLiteral("B"));

    step = whenModal<TDlgAuswahlPersonen>([](TDlgAuswahlPersonen* dlg) { dlg->reject(); });
    input.btnPers2Search->click();
    QVERIFY(step->ran);
    // A cancelled dialog must leave the field as it was and not empty it.
    QCOMPARE(input.input(2)->text(), QStringLiteral("B"));

    step = whenModal<TDlgSuchFCodes>([](TDlgSuchFCodes* dlg) {
        QTest::keyClicks(dlg->searchEdit(), "h");
        dlg->findChild<QPushButton*>("BtnOk")->click();
    });
    input.btnSuchFehlercode->click();
    QVERIFY(step->ran);
    // One choice fills two places: the code goes to the input field and its text to the memo.
    QCOMPARE(input.input(1)->text(), QStringLiteral("H010"));
    QCOMPARE(input.MemoText->toPlainText(), QStringLiteral("Anzeige dunkel"));
}

QNADMIN_TEST_MAIN(TestPickDialogs)
#include "tst_pickdialogs.moc"
