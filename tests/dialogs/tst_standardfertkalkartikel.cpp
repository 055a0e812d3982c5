// The standard production articles on SQLite and MariaDB, driven through the
// window: the search keys, a failing search, the group tree, "Einfügen" and
// "Entfernen" with their refused writes, drag and drop between the lists, the
// double click on a type, the profile values and the tree node that opens it.
#include "dialogs/DArtBaum.h"
#include "dialogs/DStandardFertKalkArtikel.h"
#include "dialogs/EditorFactory.h"
#include "lib/grid/LazyQueryModel.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// The fixed time handed to the fake UI before a write. It differs from the date that
// storeStandard() puts into its rows, so a row written by the dialog can be told from one that was
// there before.
const QDateTime kNow(QDate(2026, 3, 5), QTime(9, 30));

// ARTNR values of every row of the list, in its order.
QStringList listed(LazyQueryModel* model)
{
    // The model loads its rows in portions, so rowCount() gives the full number only after
    // everything has been fetched.
    model->fetchAll();
    QStringList numbers;
    for (int row = 0; row < model->rowCount(); ++row)
        numbers << model->value(row, "ARTNR").toString();
    return numbers;
}

// Clicks the radio button of the article kind on its circle.
void clickKind(QWidget* dialog, int kind)
{
    auto* radio = dialog->findChild<QWidget*>(QStringLiteral("rgrpArtikelart_%1").arg(kind));
    // QVERIFY leaves only this helper. The calling test goes on, which is why the callers check
    // checkedId() or the list afterwards.
    QVERIFY(radio);
    // A radio button reacts only on its circle and label. In a widget stretched wider than its
    // text, the default click in the centre could miss both.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

QString current(LazyQueryModel* model)
{
    // Without a current row the result is an empty string, so a comparison with an article number
    // fails instead of reading a row that does not exist.
    return model->currentRow() < 0 ? QString() : model->currentValue("ARTNR").toString();
}

// Drags the data over the target and drops it there, as the desktop does; true when
// the target took it.
bool dropOn(QWidget* target, const QMimeData* mime)
{
    const QPoint at = target->rect().center();
    // The enter event has to come first, as in a real drag: a target that refuses it is never
    // offered the drop. The events only borrow the data, so the caller keeps it alive during the
    // call.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    // Starts from "not accepted", so a positive answer can only come from a handler that accepted
    // the event itself.
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

} // namespace

// Each test runs against a freshly filled database: init() starts the backend, fills the article
// and group tables and publishes the group tree, and cleanup() takes it all down again. The tests
// then store standard articles, open the dialog with shown(), drive it by mouse and keyboard, and
// compare the lists on screen with what stored() reads from the table.
class TestStandardFertKalkArtikel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global test data: every test function runs once per backend row, multiplied by its own data
    // rows. A test with two rows of its own therefore runs twice on each backend.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void opensWithBothLists();
    void searchKeys();
    void failingSearchFallsBackToNumber();
    void treeClickSetsPathAndSearches();
    void einfuegenKeepsOneRow();
    void refusedWriteKeepsTheRows_data();
    void refusedWriteKeepsTheRows();
    void dragAndDrop();
    void doubleClickFindsTheType();
    void profileKeptFromCloseToCreation_data();
    void profileKeptFromCloseToCreation();
    void throughTheTree();

private:
    // Opens the dialog without blocking and waits until it is active, since keys and focus depend
    // on that. A timeout only gives a warning, because QVERIFY cannot be used in a function that
    // returns a value.
    std::unique_ptr<TDlgStandardFertKalkArtikel> shown()
    {
        auto dlg = std::make_unique<TDlgStandardFertKalkArtikel>(nullptr, m_fx.dm());
        dlg->show();
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    // Reads the table directly, past the dialog and its models. Each row is one string with the
    // columns joined by "|", for example beginning "ST-1|2026-01-02", and the fixed order lets two
    // snapshots be compared as a whole.
    QStringList stored() const
    {
        return testsupport::queryRows(m_fx.db(),
                                      "SELECT ARTNR, ERFDAT, ERFUSER FROM FER_STLIS_STANDARD ORDER BY ARTNR");
    }
    // Writes a row past the dialog, with a date and user that differ from kNow and "ADMIN". A test
    // can thus see whether the dialog has rewritten the row or left it alone.
    void storeStandard(const QString& artNr)
    {
        QVERIFY(testsupport::execSql(
            m_fx.db(), QStringLiteral("INSERT INTO FER_STLIS_STANDARD (ARTNR, ERFDAT, ERFUSER) VALUES "
                                      "('%1', '2026-01-02', 'MEIER')")
                           .arg(artNr)));
    }
    // Makes the row of the article current by a click on it.
    bool clickArticle(QTableView* grid, LazyQueryModel* model, const QString& artNr)
    {
        // A negative row means the article is not in the list. The helper then returns false
        // without clicking, so the caller's QVERIFY stops the test there.
        const int row = model->locate({"ARTNR"}, {artNr});
        return row >= 0 && testsupport::clickIndex(grid, model->index(row, 0));
    }

    QTemporaryDir m_profileDir;
    EditorDbFixture m_fx;
    // Owned here, while the application state holds only a plain pointer to it.
    std::unique_ptr<TDlgArtBaum> m_artBaum;
};

void TestStandardFertKalkArtikel::init()
{
    QFETCH_GLOBAL(QString, backend);
    QVERIFY(m_fx.start(backend));
    // One profile per backend, removed before each test. The dialog saves its search text, kind,
    // sorting and group on closing, so a leftover file would let one test change the starting
    // state of the next.
    m_fx.state().strUserProfile = m_profileDir.filePath(backend + QStringLiteral(".JUP"));
    QFile::remove(m_fx.state().strUserProfile);
    // This short name ends up in ERFUSER of rows the dialog writes, and the trigger condition for
    // the refused insert relies on it.
    m_fx.state().strKurzname = QStringLiteral("ADMIN");
    // The rows are picked for their edge cases: types that differ only in case (L12A and l12a),
    // apostrophes in a description and in a group, a number that begins another one (ST-1 and
    // ST-10), and all four kinds. Changing a row shifts the counts and lists expected in several
    // tests.
    QList<QVariantList> articles{
        {"LS-1000", "Aktivlautsprecher 12\"", "L12A", 1, "Beschallung", "Lautsprecher", "Aktiv"},
        {"LS-1001", "Passivlautsprecher", "l12a", 1, "Beschallung", "Lautsprecher", "Passiv"},
        {"KA-12", "Kabel 12m", "K", 2, "Kunde's", "Kabel", ""},
        {"ST-1", "O'Neill Stativ", "X12", 3, "Licht", "Stative", "Klein"},
        {"ST-10", "Stativ groß", "S", 4, "Licht", "Stative", "Groß"},
    };
    // Enough rows for a page key: LED-00 to LED-19.
    for (int i = 0; i < 20; ++i)
        articles.append({QStringLiteral("LED-%1").arg(i, 2, 10, QLatin1Char('0')), "Scheinwerfer", "LED", 1,
                         "Licht", "Scheinwerfer", "LED"});
    QVERIFY(testsupport::insertRows(
        m_fx.db(), "MART", {"ARTNR", "BEZEICHNUNG", "TYP", "ARTIKELART", "OBERGRUPPE", "GRUPPE", "UNTGRUPPE"},
        articles));
    // SORTKENNZ sets the order of the top nodes, and the tests address them by position: after the
    // root in row 0 come Beschallung 1, Licht 2, Kunde's 3 and +Sonder 4. Articles refer to
    // GRUPPENBEZ, so "Kunde's" has to match there and not in BEZEICHNUNG.
    QVERIFY(testsupport::insertRows(m_fx.db(), "ARTGRUPP", {"GRUPPENBEZ", "BEZEICHNUNG", "SORTKENNZ"},
                                    {{"Beschallung", "Beschallung", 1},
                                     {"Licht", "Licht", 2},
                                     {"Kunde's", "Kunde", 3},
                                     {"+Sonder", "Sonder", 4}}));
    // The sort key puts Stative before Scheinwerfer, against the alphabet. The first child of
    // Licht is therefore Stative, which the tree tests rely on.
    QVERIFY(testsupport::insertRows(m_fx.db(), "AGRUPPEN", {"OBERGRUPPE", "GRUPPE", "SORTKENNZ"},
                                    {{"Licht", "Stative", 1}, {"Licht", "Scheinwerfer", 2}}));
    QVERIFY(testsupport::insertRows(m_fx.db(), "AGRUPP2", {"OBERGRUPPE", "GRUPPE", "UNTGRUPPE", "SORTKENNZ"},
                                    {{"Licht", "Stative", "Groß", 1}, {"Licht", "Stative", "Klein", 2}}));
    m_artBaum = std::make_unique<TDlgArtBaum>(m_fx.dm()->ADOConnection1, TDlgArtBaum::SortColumns{});
    m_fx.state().DlgArtBaumPublic = m_artBaum.get();
}

void TestStandardFertKalkArtikel::cleanup()
{
    // The order matters: the shared pointer is cleared before its object goes, and the tree goes
    // before the fixture stops, because it was built on the fixture's connection.
    m_fx.state().DlgArtBaumPublic = nullptr;
    m_artBaum.reset();
    m_fx.stop();
}

void TestStandardFertKalkArtikel::opensWithBothLists()
{
    storeStandard("ST-1");
    storeStandard("WEG-1"); // no longer an article: listed without description
    auto dlg = shown();
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Standard-Fertigungsstücklisten-Artikel"));
    QCOMPARE(dlg->btnOK()->text(), QStringLiteral("Fertig!"));
    // All 25 articles of init(), with kinds 1 to 4 mixed: the checked id 0 below does not narrow
    // the list.
    QCOMPARE(listed(dlg->qryVon).size(), 25);
    QCOMPARE(listed(dlg->qryNach), QStringList({"ST-1", "WEG-1"}));
    QCOMPARE(dlg->labOrderByVon->text(), QStringLiteral("ARTNR"));
    QCOMPARE(dlg->rgrpArtikelart()->checkedId(), 0);
    // The detail panel shows the current article.
    QCOMPARE(dlg->editArtNr->text(), QStringLiteral("KA-12"));
    QCOMPARE(dlg->editBezeichnung->text(), QStringLiteral("Kabel 12m"));
    QCOMPARE(dlg->editTyp->text(), QStringLiteral("K"));
}

void TestStandardFertKalkArtikel::searchKeys()
{
    auto dlg = shown();
    QLineEdit* edit = dlg->editSearchArtNrVon;
    // A released letter or digit searches: number, description or type containing it.
    QTest::keyClicks(edit, "12");
    // Each row matches in its own way: KA-12 and LED-12 by number, LS-1000, LS-1001 and ST-1 by
    // their types L12A, l12a and X12.
    QCOMPARE(listed(dlg->qryVon), QStringList({"KA-12", "LED-12", "LS-1000", "LS-1001", "ST-1"}));
    // F8 does not search, F10 does.
    edit->setText(QStringLiteral("o'ne"));
    QTest::keyClick(edit, Qt::Key_F8);
    QCOMPARE(listed(dlg->qryVon).size(), 5);
    QTest::keyClick(edit, Qt::Key_F10);
    QCOMPARE(listed(dlg->qryVon), QStringList({"ST-1"}));
    // Backspace searches again.
    edit->setText(QStringLiteral("LED-1x"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(listed(dlg->qryVon).size(), 10);

    // Page and arrow keys move the list and never reach the edit.
    edit->setCursorPosition(2);
    QCOMPARE(dlg->qryVon->currentRow(), 0);
    QTest::keyClick(edit, Qt::Key_PageDown);
    // With ten rows one page down ends on the last one, row 9. Page up then returns to row 0 and
    // the down key goes on to row 1, LED-11.
    QCOMPARE(dlg->qryVon->currentRow(), 9);
    QTest::keyClick(edit, Qt::Key_PageUp);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(current(dlg->qryVon), QStringLiteral("LED-11"));
    // The model's current row and the view's current index have to move together, otherwise the
    // highlighted row and the article used by the buttons would differ.
    QCOMPARE(dlg->grdVon->currentIndex().row(), 1);
    QCOMPARE(edit->text(), QStringLiteral("LED-1"));
    QCOMPARE(edit->cursorPosition(), 2);
    // Enter neither searches nor closes the window.
    QTest::keyClick(edit, Qt::Key_Return);
    // In a dialog the Return key can press a default button, which would close the window here.
    QVERIFY(dlg->isVisible());
}

void TestStandardFertKalkArtikel::failingSearchFallsBackToNumber()
{
    // Declared before the dialog and so destroyed after it: the fake still answers while the
    // dialog is being torn down.
    ScopedFakeUi ui;
    auto dlg = shown();
    // Header clicks go to the header's viewport. The x position is taken from the section, five
    // pixels inside it, so it holds for any column width or scroll position.
    QTest::mouseClick(dlg->grdVon->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(dlg->grdVon->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(dlg->labOrderByVon->text(), QStringLiteral("TYP"));
    QCOMPARE(listed(dlg->qryVon).first(), QStringLiteral("KA-12"));
    // Without the article table the next search fails in the database itself, whatever its text or
    // sorting.
    QVERIFY(testsupport::execSql(m_fx.db(), "DROP TABLE MART"));
    // Has to be announced before the key press, because the message comes up while that key is
    // still being handled.
    ui->expectMessage(mrOk, "Die Artikel-Datenbank-Abfrage war nicht erfolgreich:", MsgDlgType::Error);
    QTest::keyClick(dlg->editSearchArtNrVon, Qt::Key_A);
    QVERIFY(ui->verifyAllConsumed());
    const QString shownText = ui->messages().last().text;
    // The message quotes the statement that failed, still sorted by type. The label checked below
    // has already gone back to ARTNR, so the message text must be built from the failed search and
    // not from the fallback.
    QVERIFY2(shownText.contains("ORDER BY MART.TYP"), qPrintable(shownText));
    QCOMPARE(ui->beepCount(), 1);
    QCOMPARE(dlg->labOrderByVon->text(), QStringLiteral("ARTNR"));
    // The table is still missing, so the list stays empty after the fallback too. The user gets
    // one message and one beep, not a second round for the number.
    QCOMPARE(dlg->qryVon->rowCount(), 0);
    QVERIFY(dlg->isVisible());
}

void TestStandardFertKalkArtikel::treeClickSetsPathAndSearches()
{
    auto dlg = shown();
    QTreeView* tree = dlg->TreeView1;
    auto* model = qobject_cast<QStandardItemModel*>(tree->model());
    QVERIFY(model);
    // "*", Beschallung, Licht, Kunde's, +Sonder: the marked node is bold.
    QCOMPARE(model->rowCount(), 5);
    // Row 4 is "+Sonder", the only group here whose name starts with a plus sign.
    QVERIFY(model->item(4)->font().bold());
    QVERIFY(!model->item(2)->font().bold());

    const QModelIndex licht = model->index(2, 0);
    // A child has a place on screen that can be clicked only once its parent is expanded, so both
    // levels are opened from the top down.
    tree->expand(licht);
    const QModelIndex stative = model->index(0, 0, licht);
    tree->expand(stative);
    QVERIFY(testsupport::clickIndex(tree, model->index(0, 0, stative))); // Groß
    QCOMPARE(dlg->labOberGruppe->text(), QStringLiteral("Licht"));
    QCOMPARE(dlg->labGruppe->text(), QStringLiteral("Stative"));
    QCOMPARE(dlg->labUntGruppe->text(), QStringLiteral("Groß"));
    // isHidden() reports whether a widget itself was hidden, so the result does not depend on the
    // visibility of its parents.
    QVERIFY(!dlg->linGruppe->isHidden() && !dlg->linUntGruppe->isHidden());
    QVERIFY(dlg->labAlleArtikel->isHidden());
    // The full path counts: ST-1 lies in the same group but under "Klein" and drops out.
    QCOMPARE(listed(dlg->qryVon), QStringList{"ST-10"});

    QVERIFY(testsupport::clickIndex(tree, model->index(3, 0))); // Kunde's
    // A click on a top node has to clear the deeper levels left by the previous click, otherwise
    // the search would still ask for Stative.
    QCOMPARE(dlg->labGruppe->text(), QString());
    QVERIFY(dlg->linGruppe->isHidden() && dlg->linUntGruppe->isHidden());
    QCOMPARE(listed(dlg->qryVon), QStringList{"KA-12"});

    // The kind takes effect with the next search.
    clickKind(dlg.get(), 1);
    QCOMPARE(dlg->rgrpArtikelart()->checkedId(), 1);
    // KA-12 is of kind 2 and still listed although kind 1 is checked, which shows that the radio
    // button alone starts no search.
    QCOMPARE(listed(dlg->qryVon), QStringList{"KA-12"});
    QVERIFY(testsupport::clickIndex(tree, licht));
    // In Licht only the LED articles are of kind 1; ST-1 is of kind 3 and ST-10 of kind 4. The
    // index of Licht is used again here, so the tree model must not be rebuilt by the clicks in
    // between.
    QCOMPARE(listed(dlg->qryVon).size(), 20); // the LED rental articles

    QVERIFY(testsupport::clickIndex(tree, model->index(0, 0))); // the root: every group
    QCOMPARE(dlg->labOberGruppe->text(), QString());
    QVERIFY(!dlg->labAlleArtikel->isHidden());
    // The root lifts the group but not the kind: 20 LED articles plus LS-1000 and LS-1001 make 22.
    QCOMPARE(listed(dlg->qryVon).size(), 22);
}

void TestStandardFertKalkArtikel::einfuegenKeepsOneRow()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    // ST-1 is already a standard article with an old date and user, so the first "Einfügen" below
    // meets an existing row.
    storeStandard("ST-1");
    auto dlg = shown();
    QVERIFY(clickArticle(dlg->grdVon, dlg->qryVon, "ST-1"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnEinfuegen"), Qt::LeftButton);
    QVERIFY(clickArticle(dlg->grdVon, dlg->qryVon, "KA-12"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnEinfuegen"), Qt::LeftButton);
    const QStringList rows = stored();
    // Two rows, not three: inserting ST-1 again leaves a single row for it, and the loop below
    // shows that this row now carries the new date and user.
    QCOMPARE(rows.size(), 2);
    for (const QString& row : rows)
        QVERIFY2(row.contains("|2026-03-05") && row.endsWith("|ADMIN"), qPrintable(row));
    QCOMPARE(listed(dlg->qryNach), QStringList({"KA-12", "ST-1"}));
    QCOMPARE(current(dlg->qryNach), QStringLiteral("KA-12"));

    // Inserted while sorted by type: the list stands on that article, not on one
    // whose number merely begins with it.
    QTest::mouseClick(dlg->grdNach->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(dlg->grdNach->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QCOMPARE(dlg->labOrderByNach->text(), QStringLiteral("TYP"));
    // Stored past the open dialog, it shows up in the list once the next insert has read the table
    // again.
    storeStandard("ST-10");
    QVERIFY(clickArticle(dlg->grdVon, dlg->qryVon, "ST-1"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnEinfuegen"), Qt::LeftButton);
    // Sorted by type: K, S, X12. ST-10 stands before ST-1, so a lookup by the beginning of the
    // number would stop at the wrong row.
    QCOMPARE(listed(dlg->qryNach), QStringList({"KA-12", "ST-10", "ST-1"}));
    QCOMPARE(current(dlg->qryNach), QStringLiteral("ST-1"));

    QVERIFY(clickArticle(dlg->grdNach, dlg->qryNach, "ST-10"));
    QTest::mouseClick(dlg->findChild<QPushButton*>("btnEntfernen"), Qt::LeftButton);
    QCOMPARE(listed(dlg->qryNach), QStringList({"KA-12", "ST-1"}));
    // After the removal of row 1 the following article moves up and becomes current, so the list
    // keeps its place.
    QCOMPARE(current(dlg->qryNach), QStringLiteral("ST-1"));
    QCOMPARE(stored().size(), 2);
}

void TestStandardFertKalkArtikel::refusedWriteKeepsTheRows_data()
{
    // The kind travels as int, which QTest can store without registering the enum; the test casts
    // it back.
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("condition");
    QTest::newRow("Einfügen") << "btnEinfuegen" << int(testsupport::WriteKind::Insert)
                              << "NEW.ERFUSER = 'ADMIN'";
    QTest::newRow("Entfernen") << "btnEntfernen" << int(testsupport::WriteKind::Delete)
                               << "OLD.ARTNR = 'ST-1'";
}

void TestStandardFertKalkArtikel::refusedWriteKeepsTheRows()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(QString, condition);
    ScopedFakeUi ui;
    ui->setNow(kNow);
    storeStandard("ST-1");
    const QStringList before = stored();
    // The trigger is created after storeStandard(), so the starting row is already in place when
    // writes begin to be refused.
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "FER_STLIS_STANDARD", testsupport::WriteKind(kind),
                                         condition));
    auto dlg = shown();
    // This click chooses the article for "Einfügen". "Entfernen" works on the standard list, where
    // ST-1 is the only row.
    QVERIFY(clickArticle(dlg->grdVon, dlg->qryVon, "ST-1"));
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(ui->verifyAllConsumed());
    // The snapshot includes date and user, so it is not enough that ST-1 still exists: a refused
    // insert must also leave its old values, with nothing half done.
    QCOMPARE(stored(), before);
    QCOMPARE(listed(dlg->qryNach), QStringList{"ST-1"});
    QVERIFY(dlg->isVisible());
}

void TestStandardFertKalkArtikel::dragAndDrop()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    storeStandard("LED-05");
    auto dlg = shown();
    QVERIFY(clickArticle(dlg->grdVon, dlg->qryVon, "ST-1"));

    // The search list onto the standard list inserts.
    const std::unique_ptr<QMimeData> fromSearch = dlg->dragData(dlg->grdVon->viewport());
    QVERIFY(fromSearch);
    QVERIFY(!dropOn(dlg->grdVon->viewport(), fromSearch.get())); // not onto itself
    QVERIFY(dropOn(dlg->grdNach->viewport(), fromSearch.get()));
    QCOMPARE(listed(dlg->qryNach), QStringList({"LED-05", "ST-1"}));

    // The detail panel onto the standard list's panel inserts its article.
    QVERIFY(clickArticle(dlg->grdVon, dlg->qryVon, "KA-12"));
    // The drag starts on the type field, whose text is "K", yet KA-12 arrives in the list: the
    // data carries the current article and not the text of the field.
    const std::unique_ptr<QMimeData> fromDetail = dlg->dragData(dlg->editTyp);
    QVERIFY(dropOn(dlg->grdNach->parentWidget(), fromDetail.get()));
    QCOMPARE(listed(dlg->qryNach), QStringList({"KA-12", "LED-05", "ST-1"}));

    // The standard list onto the search list removes; not onto itself.
    QVERIFY(clickArticle(dlg->grdNach, dlg->qryNach, "LED-05"));
    const std::unique_ptr<QMimeData> fromStandard = dlg->dragData(dlg->grdNach->viewport());
    QVERIFY(!dropOn(dlg->grdNach->viewport(), fromStandard.get()));
    QVERIFY(dropOn(dlg->grdVon->viewport(), fromStandard.get()));
    QCOMPARE(listed(dlg->qryNach), QStringList({"KA-12", "ST-1"}));

    // Anything else is not taken.
    QMimeData text;
    // The text names an existing article and is refused all the same, so a number dragged in as
    // plain text is not enough.
    text.setText(QStringLiteral("LED-07"));
    QVERIFY(!dropOn(dlg->grdNach->viewport(), &text));
    QCOMPARE(stored().size(), 2);
}

void TestStandardFertKalkArtikel::doubleClickFindsTheType()
{
    for (const char* number : {"KA-12", "LS-1001", "ST-10"})
        storeStandard(number);
    auto dlg = shown();
    QCOMPARE(current(dlg->qryNach), QStringLiteral("KA-12"));
    // LS-1000 itself is not in the standard list, so a hit can only come from its type. The double
    // click lands in column 1, the description, to show that the column clicked does not matter.
    const int row = dlg->qryVon->locate({"ARTNR"}, {"LS-1000"});
    QVERIFY(testsupport::doubleClickIndex(dlg->grdVon, dlg->qryVon->index(row, 1)));
    // "L12A" finds "l12a".
    QCOMPARE(current(dlg->qryNach), QStringLiteral("LS-1001"));
    QCOMPARE(dlg->grdNach->currentIndex().row(), 1);
}

void TestStandardFertKalkArtikel::profileKeptFromCloseToCreation_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("Fertig!") << false;
    QTest::newRow("Esc") << true;
}

void TestStandardFertKalkArtikel::profileKeptFromCloseToCreation()
{
    QFETCH(bool, byEsc);
    {
        // The inner block destroys the first dialog before the second one is created, so the
        // values can only pass between them through the profile.
        auto dlg = shown();
        QTest::keyClicks(dlg->editSearchArtNrVon, "ativ");
        clickKind(dlg.get(), 4);
        QCOMPARE(dlg->rgrpArtikelart()->checkedId(), 4);
        QHeaderView* titles = dlg->grdVon->horizontalHeader();
        // The two lists are sorted by different columns, description here and type below, so
        // mixed-up profile values would be noticed.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(1) + 5, 5));
        titles = dlg->grdNach->horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(2) + 5, 5));
        auto* tree = qobject_cast<QStandardItemModel*>(dlg->TreeView1->model());
        const QModelIndex licht = tree->index(2, 0);
        dlg->TreeView1->expand(licht);
        QVERIFY(testsupport::clickIndex(dlg->TreeView1, tree->index(0, 0, licht)));
        // All three conditions meet in ST-10: "ativ" in the description, the group Stative and
        // kind 4. ST-1 fulfils the first two but is of kind 3. The click on the tree has also put
        // the kind chosen earlier into effect.
        QCOMPARE(listed(dlg->qryVon), QStringList{"ST-10"});
        if (byEsc)
            QTest::keyClick(dlg->editSearchArtNrVon, Qt::Key_Escape);
        else
            QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
    }
    auto dlg = shown();
    QCOMPARE(dlg->editSearchArtNrVon->text(), QStringLiteral("ativ"));
    QCOMPARE(dlg->rgrpArtikelart()->checkedId(), 4);
    QCOMPARE(dlg->labOrderByVon->text(), QStringLiteral("BEZEICHNUNG"));
    QCOMPARE(dlg->labOrderByNach->text(), QStringLiteral("TYP"));
    QCOMPARE(dlg->labOberGruppe->text(), QStringLiteral("Licht"));
    QCOMPARE(dlg->labGruppe->text(), QStringLiteral("Stative"));
    QCOMPARE(dlg->labUntGruppe->text(), QString());
    // No key was pressed in the new dialog, so it applied the remembered text, kind and group
    // while opening.
    QCOMPARE(listed(dlg->qryVon), QStringList{"ST-10"});
    // The remembered group is selected in the tree.
    QCOMPARE(dlg->TreeView1->currentIndex().data().toString(), QStringLiteral("Stative"));

    // The second dialog is still open here, so what the file contains was written when the first
    // one closed.
    QFile profile(m_fx.state().strUserProfile);
    QVERIFY(profile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(profile.readAll());
    QVERIFY2(text.contains("[StandardFertKalkArtikel]") && text.contains("rgrpArtikelart=4"),
             qPrintable(text));
}

void TestStandardFertKalkArtikel::throughTheTree()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    EditorFactory factory;
    registerDialogEditors(factory);
    // The callback stands in for the user while the node's dialog is open. It knows only a QDialog
    // and so finds the widgets by object name; renaming them in the dialog would break this test.
    const QStringList journal =
        testsupport::runTreeNode(158, m_fx.q(), m_fx.state(), factory, [this](QDialog& dialog) {
            dialog.show();
            if (!QTest::qWaitForWindowActive(&dialog))
                qWarning("dialog not active");
            auto* edit = dialog.findChild<QLineEdit*>("editSearchArtNrVon");
            auto* grid = dialog.findChild<QTableView*>("grdVon");
            auto* model = qobject_cast<LazyQueryModel*>(grid->model());
            QTest::keyClicks(edit, "stativ");
            // The callback returns the dialog result, so QVERIFY cannot be used and a wrong search
            // only gives a warning. The row checks after the run decide the outcome.
            if (listed(model) != QStringList({"ST-1", "ST-10"}))
                qWarning("search gave %s", qPrintable(listed(model).join(',')));
            // Row 1 of the two hits is ST-10. Choosing the second row shows that the click counts
            // and not the row that was current after the search.
            testsupport::clickIndex(grid, model->index(1, 0));
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnEinfuegen"), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
            return dialog.result();
        });
    // Nothing was stored beforehand, so the single row comes from the button pressed in the
    // callback.
    QCOMPARE(stored().size(), 1);
    QVERIFY2(stored().at(0).startsWith("ST-10|2026-03-05"), qPrintable(stored().at(0)));
    QCOMPARE(journal, QStringList{"Dieser Parameter wurde wahrscheinlich bearbeitet"});
}

QNADMIN_TEST_MAIN(TestStandardFertKalkArtikel)
#include "tst_standardfertkalkartikel.moc"
