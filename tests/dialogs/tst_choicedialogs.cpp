// The small choice and input dialogs (article group, list parameter, free input,
// approval days, company signature, style) driven through their widgets, and the
// tree's entries that open them.
#include "dialogs/DArtBaum.h"
#include "dialogs/DAuswahlParameter.h"
#include "dialogs/DAuswahlPersonen.h"
#include "dialogs/DEMailSignaturFR.h"
#include "dialogs/DFirmensignaturAuswahl.h"
#include "dialogs/DGruppeWahl.h"
#include "dialogs/DInput.h"
#include "dialogs/DSetStyle.h"
#include "dialogs/DSuchJyvUser.h"
#include "dialogs/DTransportGenehmigungsZeitraum.h"
#include "dialogs/EditorFactory.h"
#include "dialogs/UpDown.h"
#include "lib/db/DataModul.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/StyleSettings.h"
#include "paramtree/Dispatch.h"
#include "paramtree/DispatchTypes.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Shows the window and waits until it is active, because the key clicks and focus checks that
// follow depend on an active window. QVERIFY returns only from this helper, so a timeout marks the
// test as failed while the caller runs on.
void showActive(QWidget& w)
{
    // Shown first, since a hidden window cannot become the active one.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Finds a button by its object name at any depth below the dialog; the result is null when no
// QPushButton has that name.
QPushButton* button(QWidget& dlg, const char* name)
{
    return dlg.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The tree's node with this caption (depth first), invalid when missing.
QModelIndex nodeOf(const QAbstractItemModel* model, const QString& caption, const QModelIndex& parent = {})
{
    // Walks column 0 only and tests each node before its children, so the first match in tree
    // order wins. Captions looked up this way should be unique in the seeded tree.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == caption)
            return index;
        // The recursive call returns an invalid index when the whole branch lacks the caption, and
        // the loop then goes on with the next sibling.
        const QModelIndex below = nodeOf(model, caption, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// Looks the node up afresh on each call, so no index is held across a change of the model. The
// caption is printed when the node is missing, which tells which of several clicks in a test went
// wrong.
void clickNode(QTreeView* tree, const QString& caption)
{
    const QModelIndex index = nodeOf(tree->model(), caption);
    QVERIFY2(index.isValid(), qPrintable(caption));
    QVERIFY(testsupport::clickIndex(tree, index));
}

// A double click as a person makes it: a whole click (which the tree reports),
// then the double click.
void doubleClickNode(QTreeView* tree, const QString& caption)
{
    // This click makes the node the current one before the double click arrives.
    clickNode(tree, caption);
    // visualRect is in viewport coordinates and is empty for a node below a collapsed parent, so
    // callers expand the tree first. The index is looked up again because clickNode does not hand
    // it back.
    const QPoint pos = tree->visualRect(nodeOf(tree->model(), caption)).center();
    // The event is built by hand with both the viewport position and the matching global position,
    // and goes to the viewport because that is where an item view receives its mouse events.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, tree->viewport()->mapToGlobal(pos), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers synchronously: when it returns, the dialog has already handled the double
    // click and its result can be read.
    QApplication::sendEvent(tree->viewport(), &dbl);
}

// Reads the choice from the three labels, top level first. A level that is not chosen is an empty
// string, so {"Zelte", "Pagoden", ""} means a group without a subgroup.
QStringList choiceOf(const TDlgGruppeWahl& dlg)
{
    return {dlg.labOberGruppe->text(), dlg.labGruppe->text(), dlg.labGru2->text()};
}

// Collects the texts in display order, so comparing the result checks the sorting as well as the
// content.
QStringList listTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Builds the tree used by all the group tests: Zelte holds Festzelte (with 5x10) and Pagoden (with
// +Neu), and -Alt stands alone. The && chain stops at the first failed insert, so error keeps that
// insert's text. Lower tables refer to the upper ones by name, which means a renamed group has to
// be changed in each table.
bool seedArticleGroups(const QSqlDatabase& db, QString* error)
{
    return testsupport::insertRows(db, "ARTGRUPP", {"GRUPPENBEZ", "BEZEICHNUNG", "SORTKENNZ"},
                                   {{"Zelte", "Zelte", 1}, {"-Alt", "Altbestand", 2}}, error) &&
           testsupport::insertRows(db, "AGRUPPEN", {"OBERGRUPPE", "GRUPPE", "SORTKENNZ"},
                                   {{"Zelte", "Festzelte", 1}, {"Zelte", "Pagoden", 2}}, error) &&
           testsupport::insertRows(db, "AGRUPP2", {"OBERGRUPPE", "GRUPPE", "UNTGRUPPE", "SORTKENNZ"},
                                   {{"Zelte", "Festzelte", "5x10", 1}, {"Zelte", "Pagoden", "+Neu", 1}},
                                   error);
}

} // namespace

// Runs each dialog against a fixture that is rebuilt for every test row. The program state, with
// the profile path and the article tree, is shared with the dialogs by pointer, so init() and
// cleanup() must leave nothing behind in it. Only tests that call openDatabase() have a data
// module and an article tree.
class TestChoiceDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Handed to EditorDialogBase as a raw pointer from initTestCase() to cleanupTestCase(), so it
    // has to outlive every dialog.
    ProgramState m_state;
    // Declared before m_artBaum, which is built on its connection: members are destroyed in
    // reverse order, so the tree goes first.
    testsupport::ConnectedDataModule m_db;
    std::unique_ptr<TDlgArtBaum> m_artBaum;
    EditorFactory m_factory;

    // Dereferences the data module, so it may be called only after openDatabase() has succeeded.
    QSqlDatabase db() const { return m_db.dm->ADOConnection1->database(); }
    void openDatabase(const QString& backend = QStringLiteral("sqlite"));
    // Runs the tree's entry of the node with the registered dialogs; the script
    // plays the dialog. Returns the journal texts written.
    QStringList runNode(int node, std::function<int(QDialog&)> script);

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { EditorDialogBase::setProgramState(nullptr); }
    void init();
    void cleanup();

    void gruppeWahlClicksByLevel();
    void gruppeWahlDoubleClickAndProfile();

    // The backend column makes the test run once per row, each with its own init(), openDatabase()
    // and cleanup().
    void auswahlParameterList_data() { testsupport::addBackendColumn(); }
    void auswahlParameterList();
    void auswahlParameterEmptyList();

    void inputOkRule_data();
    void inputOkRule();
    void inputPersonPanelAndHelp();

    void approvalDaysArrows();
    void approvalDaysTyped_data();
    void approvalDaysTyped();

    void companySignature();
    void companySignatureWithoutCompanies();

    void styleAppliedAtOnce();

    void openerContracts_data();
    void openerContracts();
    void treeEntries_data() { testsupport::addBackendColumn(); }
    void treeEntries();
};

// Points the user profile into the temporary directory, so window positions and remembered choices
// are written there and not into a real profile.
void TestChoiceDialogs::initTestCase()
{
    m_state.strUserProfile = m_dir.filePath("ADMIN.JUP");
    EditorDialogBase::setProgramState(&m_state);
}

// QtTest calls this before every test function and every data row, which makes the rows
// independent of their order.
void TestChoiceDialogs::init()
{
    // A leftover profile would preselect the group remembered by an earlier test, while
    // gruppeWahlClicksByLevel expects to start with nothing selected.
    QFile::remove(m_state.strUserProfile);
    m_state.iUserFirmenID = 0;
    m_state.DlgArtBaumPublic = nullptr;
    // Starts from an empty factory, so the dialog editors are registered exactly once per row.
    m_factory = EditorFactory();
    registerDialogEditors(m_factory);
}

// Takes the fixture down in the reverse order of its use: first the published pointer, then the
// tree it points to, then the database the tree was built on. Changing the order would leave a
// dangling pointer or a tree without its connection.
void TestChoiceDialogs::cleanup()
{
    m_state.DlgArtBaumPublic = nullptr;
    m_artBaum.reset();
    m_db = {};
    // The company block is global and not part of m_state, so it has to be reset here or the
    // companies of one test would show up in the next.
    xSetFirmenBlock(kKeinFirmenBlock);
}

// Connects, seeds, builds the article tree and publishes it in m_state. A failed QVERIFY leaves
// only this function; the test that called it goes on.
void TestChoiceDialogs::openDatabase(const QString& backend)
{
    m_db = testsupport::connectDataModule(backend);
    QVERIFY(m_db.dm);
    QString error;
    // Seeding comes before the tree is constructed, because fillError() is checked right after
    // construction with no separate fill step in between.
    QVERIFY2(seedArticleGroups(db(), &error), qPrintable(error));
    m_artBaum = std::make_unique<TDlgArtBaum>(m_db.dm->ADOConnection1, TDlgArtBaum::SortColumns{});
    QVERIFY2(m_artBaum->fillError().isEmpty(), qPrintable(m_artBaum->fillError()));
    // TDlgGruppeWahl gets no connection from its tests; the article tree reaches it through the
    // shared state.
    m_state.DlgArtBaumPublic = m_artBaum.get();
}

// Needs openDatabase() first, as it passes on the module's qry1. The script receives each dialog
// the entry opens and returns the dialog result the opener is to see.
QStringList TestChoiceDialogs::runNode(int node, std::function<int(QDialog&)> script)
{
    return testsupport::runTreeNodeWith(node, m_db.dm->qry1, m_state, m_factory, std::move(script));
}

// ---- TDlgGruppeWahl -------------------------------------------------------------

void TestChoiceDialogs::gruppeWahlClicksByLevel()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgGruppeWahl dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Gruppe wählen:"));
    QCOMPARE(dlg.pos(), QPoint(10, 10));
    QCOMPARE(dlg.size(), QSize(750, 550));
    showActive(dlg);
    QCOMPARE(dlg.TreeView1->model()->rowCount(), 3);                       // "*", Zelte, -Alt
    QVERIFY(dlg.TreeView1->selectionModel()->selectedIndexes().isEmpty()); // nothing remembered
    QCOMPARE(choiceOf(dlg), (QStringList{"", "", ""}));
    // Names with a leading "-" or "+" are shown bold at any level, plain names are not.
    QVERIFY(nodeOf(dlg.TreeView1->model(), "-Alt").data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(nodeOf(dlg.TreeView1->model(), "+Neu").data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!nodeOf(dlg.TreeView1->model(), "Zelte").data(Qt::FontRole).value<QFont>().bold());

    // Collapsed nodes have no rectangle to click on.
    dlg.TreeView1->expandAll();
    // The clicks go from the deepest level upwards: a subgroup fills all three labels, a group
    // empties the third, and a top group empties the second and third. This shows that no text of
    // the previous choice stays behind.
    clickNode(dlg.TreeView1, "5x10");
    QCOMPARE(choiceOf(dlg), (QStringList{"Zelte", "Festzelte", "5x10"}));
    clickNode(dlg.TreeView1, "Pagoden");
    QCOMPARE(choiceOf(dlg), (QStringList{"Zelte", "Pagoden", ""}));
    clickNode(dlg.TreeView1, "-Alt");
    QCOMPARE(choiceOf(dlg), (QStringList{"-Alt", "", ""}));
    // Fills all three labels first, so that the click on "*" has something to clear at every
    // level.
    clickNode(dlg.TreeView1, "+Neu");
    clickNode(dlg.TreeView1, "*");
    QCOMPARE(choiceOf(dlg), (QStringList{"", "", ""}));
    QTest::mouseClick(dlg.btnCancel(), Qt::LeftButton);
    QCOMPARE(dlg.btnCancel()->text(), QStringLiteral("A&bbrechen"));
    // 2 is the result of cancelling, 1 that of accepting.
    QCOMPARE(dlg.result(), 2);
}

void TestChoiceDialogs::gruppeWahlDoubleClickAndProfile()
{
    openDatabase();
    ScopedFakeUi ui;
    {
        // The inner scope destroys the dialog before the profile is read and before the second
        // dialog is built.
        TDlgGruppeWahl dlg;
        showActive(dlg);
        // Moves the window away from its default position of 10, 10, so that the stored 60 can
        // only come from this move.
        dlg.move(60, 70);
        dlg.TreeView1->expandAll();
        doubleClickNode(dlg.TreeView1, "Festzelte"); // a group does not close
        QVERIFY(dlg.isVisible());
        QCOMPARE(choiceOf(dlg), (QStringList{"Zelte", "Festzelte", ""}));
        // On the lowest level a double click accepts the dialog just as OK does.
        doubleClickNode(dlg.TreeView1, "+Neu");
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), 1);
        QCOMPARE(choiceOf(dlg), (QStringList{"Zelte", "Pagoden", "+Neu"}));
    }
    const IniFile ini(m_state.strUserProfile);
    // The default "-" tells a missing key from one that was stored empty.
    QCOMPARE(ini.ReadString("DlgGruppeWahl", "OberGruppe", "-"), QStringLiteral("Zelte"));
    QCOMPARE(ini.ReadString("DlgGruppeWahl", "Gruppe", "-"), QStringLiteral("Pagoden"));
    QCOMPARE(ini.ReadString("DlgGruppeWahl", "Grupp2", "-"), QStringLiteral("+Neu"));
    QCOMPARE(ini.ReadInteger("DlgGruppeWahl", "DlgLeft", 0), 60);
    QCOMPARE(ini.ReadInteger("DlgGruppeWahl", "DlgHeight", 0), 550);

    // The remembered choice is preselected.
    TDlgGruppeWahl again;
    // The labels already carry the remembered choice before the dialog is shown; the tree's
    // current node is checked only afterwards.
    QCOMPARE(choiceOf(again), (QStringList{"Zelte", "Pagoden", "+Neu"}));
    showActive(again);
    QCOMPARE(again.TreeView1->currentIndex().data().toString(), QStringLiteral("+Neu"));
    // The parent has to be open, or the preselected subgroup would be out of sight.
    QVERIFY(again.TreeView1->isExpanded(nodeOf(again.TreeView1->model(), "Pagoden")));
    QTest::mouseClick(again.btnOK(), Qt::LeftButton);
    QCOMPARE(again.result(), 1);
}

// ---- TDlgAuswahlParameter ---------------------------------------------------------

void TestChoiceDialogs::auswahlParameterList()
{
    QFETCH(QString, backend);
    openDatabase(backend);
    // The variants are text but sort by number: 2, 9, 10, and then the non-numeric Z. A plain text
    // sort would give 10, 2, 9, Z. The QUALIFIKATIONX row proves that the name is matched whole
    // and not as a prefix.
    QVERIFY(testsupport::insertRows(db(), "JYVPARAM", {"PARAMNAME", "PARAMVARIANTE", "PARAMTEXT1"},
                                    {{"QUALIFIKATION", "2", "Elektriker"},
                                     {"QUALIFIKATION", "10", "Staplerschein"},
                                     {"QUALIFIKATION", "Z", "ohne Nummer"},
                                     {"QUALIFIKATION", "9", "Kranführer"},
                                     {"QUALIFIKATIONX", "1", "fremd"}}));
    ScopedFakeUi ui;
    TDlgAuswahlParameter dlg(nullptr, m_db.dm->qry1);
    // Set through the property system by name, as the openers do. openerContracts checks that such
    // names are declared.
    dlg.setProperty("sPARAMNAME", QStringLiteral("QUALIFIKATION"));
    dlg.findChild<QLabel*>("Label1")->setProperty("text", QStringLiteral("Qualifikation dazu auswählen:"));
    showActive(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Auswahl:"));
    QCOMPARE(listTexts(dlg.lboxFunktionen),
             (QStringList{"Elektriker", "Kranführer", "Staplerschein", "ohne Nummer"}));
    QVERIFY(!dlg.btnOK()->isEnabled());
    // Row 1 is Kranführer, the second entry after sorting, although it was inserted fourth.
    const QListWidgetItem* item = dlg.lboxFunktionen->item(1);
    QTest::mouseClick(dlg.lboxFunktionen->viewport(), Qt::LeftButton, {},
                      dlg.lboxFunktionen->visualItemRect(item).center());
    QCOMPARE(dlg.fldInput->text(), QStringLiteral("Kranführer"));
    QVERIFY(dlg.btnOK()->isEnabled());
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    // The query belongs to the data module and is shared, so the dialog has to leave it closed for
    // the next user.
    QVERIFY(!m_db.dm->qry1->active());

    // A database error is shown; the list stays empty.
    QVERIFY(testsupport::execSql(db(), "DROP TABLE JYVPARAM"));
    // The expected message must be registered before the dialog runs its query, because the fake
    // answers it at once.
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    TDlgAuswahlParameter broken(nullptr, m_db.dm->qry1);
    broken.setSPARAMNAME(QStringLiteral("QUALIFIKATION"));
    showActive(broken);
    QCOMPARE(broken.lboxFunktionen->count(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

void TestChoiceDialogs::auswahlParameterEmptyList()
{
    openDatabase();
    ScopedFakeUi ui;
    TDlgAuswahlParameter dlg(nullptr, m_db.dm->qry1);
    // The apostrophe would end a string literal if the name were pasted into the SQL text
    // unescaped. No parameter has this name, so the list is empty and only free input is left.
    dlg.setSPARAMNAME(QStringLiteral("O'LEER"));
    showActive(dlg);
    QCOMPARE(dlg.lboxFunktionen->count(), 0);
    QVERIFY(!dlg.btnOK()->isEnabled());
    QTest::keyClick(dlg.fldInput, Qt::Key_Return); // OK disabled: stays open
    QVERIFY(dlg.isVisible());
    QTest::keyClicks(dlg.fldInput, "Neu");
    QVERIFY(dlg.btnOK()->isEnabled());
    dlg.fldInput->clear();
    QVERIFY(!dlg.btnOK()->isEnabled());
    // Blanks alone do not count as input, so OK stays disabled.
    QTest::keyClicks(dlg.fldInput, "  ");
    QVERIFY(!dlg.btnOK()->isEnabled());
    QTest::keyClick(dlg.fldInput, Qt::Key_Escape);
    QCOMPARE(dlg.result(), 2);
    QVERIFY(ui->verifyAllConsumed());
}

// ---- TDlgInput ----------------------------------------------------------------------

void TestChoiceDialogs::inputOkRule_data()
{
    QTest::addColumn<bool>("mayBeEmpty");
    QTest::addColumn<bool>("personPanel");
    QTest::addColumn<bool>("okWhenShown");
    QTest::addColumn<bool>("okWhenEmptied");
    // Either flag alone lifts the rule that text is needed: with the empty text allowed or the
    // person panel visible, OK is enabled from the start and again after the field is emptied.
    QTest::newRow("text needed") << false << false << false << false;
    QTest::newRow("may be empty") << true << false << true << true;
    QTest::newRow("person panel") << false << true << true << true;
}

void TestChoiceDialogs::inputOkRule()
{
    QFETCH(bool, mayBeEmpty);
    QFETCH(bool, personPanel);
    QFETCH(bool, okWhenShown);
    QFETCH(bool, okWhenEmptied);
    ScopedFakeUi ui;
    // No connection is passed, as this test never opens the person search.
    TDlgInput dlg(nullptr, nullptr);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Eingabe"));
    QVERIFY(dlg.panPERS->isHidden());
    QCOMPARE(dlg.bDarfLeerSein(), false);
    QVERIFY(!dlg.btnOK()->isEnabled());
    // Both settings are made between construction and showing, as an opener would do it. OK was
    // disabled a line earlier, so the rule has to be evaluated again by the time the dialog is
    // shown.
    dlg.setProperty("bDarfLeerSein", mayBeEmpty);
    dlg.panPERS->setVisible(personPanel);
    showActive(dlg);
    QCOMPARE(dlg.focusWidget(), dlg.fldInput);
    QCOMPARE(dlg.btnOK()->isEnabled(), okWhenShown);
    QTest::keyClicks(dlg.fldInput, "x");
    QVERIFY(dlg.btnOK()->isEnabled());
    QTest::keyClick(dlg.fldInput, Qt::Key_Backspace);
    QCOMPARE(dlg.btnOK()->isEnabled(), okWhenEmptied);
    // The field is empty here. Return accepts with 1 where an empty text is allowed; otherwise OK
    // is disabled and the result remains 0.
    QTest::keyClick(dlg.fldInput, Qt::Key_Return);
    QCOMPARE(dlg.result(), okWhenEmptied ? 1 : 0);
    QVERIFY(ui->verifyAllConsumed());
}

void TestChoiceDialogs::inputPersonPanelAndHelp()
{
    openDatabase();
    // The two rows differ in TAETIGKSCHL, 1 for the person and 2 for the vehicle, so the search is
    // expected to list just one of them.
    QVERIFY(testsupport::insertRows(
        db(), "PERS", {"PERSNR", "KURZZEICHEN", "VORNAME", "NACHNAME", "TAETIGKSCHL", "INAKTIV"},
        {{1, "HB", "Hans", "Berg", 1, 0}, {2, "LKW", "", "Sprinter", 2, 0}}));
    ScopedFakeUi ui;
    TDlgInput dlg(nullptr, m_db.dm->ADOConnection1);
    dlg.Label1->setText(QStringLiteral("Neuer Name:"));
    dlg.fldInput->setText(QStringLiteral("alt"));
    dlg.panPERS->show();
    showActive(dlg);
    ui->expectOpenUrl(QStringLiteral("QUORAN_Online_Bedienungsanleitung"));
    QTest::mouseClick(button(dlg, "btnHelp"), Qt::LeftButton);
    QCOMPARE(ui->openedUrls().size(), 1);
    QVERIFY(ui->openedUrls().first().toString().contains("QUORAN_Online_Bedienungsanleitung"));

    // Has to be set up before the click, because the click does not return until the modal search
    // is closed again.
    const auto step = testsupport::onNextModal([](QWidget* modal) {
        auto* persons = qobject_cast<TDlgAuswahlPersonen*>(modal);
        QVERIFY(persons);
        QCOMPARE(persons->windowTitle(), QStringLiteral("Person auswählen:"));
        QVERIFY(!persons->rgrpResArt->isEnabled());
        QCOMPARE(persons->grid()->model()->rowCount(), 1); // persons only
        // With a single row in the grid, Return takes that person and closes the search.
        QTest::keyClick(persons->searchEdit(), Qt::Key_Return);
    });
    QTest::mouseClick(dlg.btnPersSearch, Qt::LeftButton);
    // A QVERIFY inside the step leaves only the lambda, and without a modal dialog the step would
    // not run at all; this check catches the second case.
    QVERIFY(step->ran);
    // The short sign from KURZZEICHEN replaces the old text "alt", not the person's name.
    QCOMPARE(dlg.fldInput->text(), QStringLiteral("HB"));
    QTest::mouseClick(dlg.btnPersDelete, Qt::LeftButton);
    QCOMPARE(dlg.fldInput->text(), QString());
    // Deleting empties the field, yet OK stays enabled because the person panel is visible.
    QVERIFY(dlg.btnOK()->isEnabled());
    QTest::mouseClick(dlg.btnCancel(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 2);
    QVERIFY(ui->verifyAllConsumed());
}

// ---- TDlgTransportGenehmigungsZeitraum ----------------------------------------------

void TestChoiceDialogs::approvalDaysArrows()
{
    ScopedFakeUi ui;
    TDlgTransportGenehmigungsZeitraum dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Transportgenehmigungs Zeitraum"));
    QCOMPARE(dlg.edZeitraumTage->text(), QStringLiteral("5"));
    QCOMPARE(dlg.edZeitraumTage->maxLength(), 2);
    // One below the upper limit, so the first click reaches 99 and the second shows that the arrow
    // stops there and does not wrap.
    dlg.edZeitraumTage->setText(QStringLiteral("98")); // as the opener fills it
    showActive(dlg);
    QToolButton* up = dlg.udZeitraumTage->upButton();
    QToolButton* down = dlg.udZeitraumTage->downButton();
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(dlg.edZeitraumTage->text(), QStringLiteral("99"));
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(dlg.edZeitraumTage->text(), QStringLiteral("99"));
    // Selecting first makes the typed digit replace the 99. The arrows must then count from the
    // typed text: 2 goes down to 1, stays at 1 and goes back up to 2.
    dlg.edZeitraumTage->selectAll();
    QTest::keyClicks(dlg.edZeitraumTage, "2");
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(dlg.edZeitraumTage->text(), QStringLiteral("1"));
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(dlg.edZeitraumTage->text(), QStringLiteral("1"));
    QTest::mouseClick(up, Qt::LeftButton);
    QCOMPARE(dlg.edZeitraumTage->text(), QStringLiteral("2"));
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    QVERIFY(ui->verifyAllConsumed());
}

// Typed keys, the text that results and whether OK takes it. Two filters act in turn: the field
// drops characters other than digits and cuts at two, so "-3" becomes "3" and "123" becomes "12";
// OK then refuses what is not within 1 to 99, such as "0" or an empty field.
void TestChoiceDialogs::approvalDaysTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("two digits") << "42"
                                << "42" << true;
    QTest::newRow("three digits cut to two") << "123"
                                             << "12" << true;
    QTest::newRow("zero refused") << "0"
                                  << "0" << false;
    QTest::newRow("letters not taken") << "ab"
                                       << "" << false;
    QTest::newRow("minus not taken") << "-3"
                                     << "3" << true;
}

void TestChoiceDialogs::approvalDaysTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    ScopedFakeUi ui;
    // Only refused rows may produce the message; it has to be registered before OK is clicked.
    if (!accepted)
        ui->expectMessage(mrOk, "Bitte eine Anzahl von 1 bis 99 Tagen eingeben.", MsgDlgType::Error);
    TDlgTransportGenehmigungsZeitraum dlg;
    showActive(dlg);
    // Removes the initial 5. Otherwise typing "42" would give "54", as the field takes just two
    // characters.
    dlg.edZeitraumTage->clear();
    QTest::keyClicks(dlg.edZeitraumTage, typed);
    QCOMPARE(dlg.edZeitraumTage->text(), shown);
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    // A refused value keeps the dialog open with its result still 0, so the input can be
    // corrected.
    QCOMPARE(dlg.isVisible(), !accepted);
    QCOMPARE(dlg.result(), accepted ? 1 : 0);
    QVERIFY(ui->verifyAllConsumed());
}

// ---- TDlgFirmensignaturAuswahl ------------------------------------------------------

void TestChoiceDialogs::companySignature()
{
    // The block 10 covers the companies 11, 12 and 13 named below; the numbers chosen in the
    // dialog are these full company numbers.
    xSetFirmenBlock(10);
    xSetFirmenName(11, QStringLiteral("Nord GmbH"));
    xSetFirmenName(12, QStringLiteral("Süd GmbH"));
    xSetFirmenName(13, QStringLiteral("Ost GmbH"));
    // The user's own company is the last one, yet the first is shown at the start, so the dialog
    // does not preselect by user.
    m_state.iUserFirmenID = 13;
    ScopedFakeUi ui;
    TDlgFirmensignaturAuswahl dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("E-Mail Firmensignatur Auswahl"));
    // 0 stands for no choice; the number is set only on OK.
    QCOMPARE(dlg.property("iEmail_Firmensignatur_Auswahl").toInt(), 0);
    QCOMPARE(dlg.cboFirmaSearch->itemText(0), QStringLiteral("Nord GmbH"));
    QCOMPARE(dlg.cboFirmaSearch->count(), 3);
    // The combo box wears the colours of the company it shows, and they follow the selection, as
    // the checks after the Down key prove for the background and the text.
    QCOMPARE(dlg.cboFirmaSearch->palette().color(QPalette::Base), xFirmen_Farbe(11, 10, false).background);
    showActive(dlg);
    dlg.cboFirmaSearch->setFocus();
    QTest::keyClick(dlg.cboFirmaSearch, Qt::Key_Down); // the second company
    QCOMPARE(dlg.cboFirmaSearch->currentText(), QStringLiteral("Süd GmbH"));
    QCOMPARE(dlg.cboFirmaSearch->palette().color(QPalette::Base), xFirmen_Farbe(12, 10, false).background);
    QCOMPARE(dlg.cboFirmaSearch->palette().color(QPalette::Text), xFirmen_Farbe(12, 10, false).font);
    QTest::mouseClick(dlg.btnOK(), Qt::LeftButton);
    QCOMPARE(dlg.result(), 1);
    QCOMPARE(dlg.property("iEmail_Firmensignatur_Auswahl").toInt(), 12);

    // The selection is moved here as well before cancelling, which shows that moving alone does
    // not set the number.
    TDlgFirmensignaturAuswahl cancelled;
    showActive(cancelled);
    QTest::keyClick(cancelled.cboFirmaSearch, Qt::Key_Down);
    QCOMPARE(cancelled.btnCancel()->text(), QStringLiteral("Abbrechen"));
    QTest::mouseClick(cancelled.btnCancel(), Qt::LeftButton);
    QCOMPARE(cancelled.result(), 2);
    QCOMPARE(cancelled.iEmail_Firmensignatur_Auswahl(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

// Without a company block the list is empty, OK is disabled and cancelling is the one way out,
// with the number still 0.
void TestChoiceDialogs::companySignatureWithoutCompanies()
{
    xSetFirmenBlock(kKeinFirmenBlock);
    ScopedFakeUi ui;
    TDlgFirmensignaturAuswahl dlg;
    showActive(dlg);
    QCOMPARE(dlg.cboFirmaSearch->count(), 0);
    QVERIFY(!dlg.btnOK()->isEnabled());
    QTest::keyClick(dlg.cboFirmaSearch, Qt::Key_Escape);
    QCOMPARE(dlg.result(), 2);
    QCOMPARE(dlg.iEmail_Firmensignatur_Auswahl(), 0);
}

// ---- TDlgSetStyle ------------------------------------------------------------------

void TestChoiceDialogs::styleAppliedAtOnce()
{
    // The factory's keys come in no promised order; sorted without regard to case they match the
    // order of the list box.
    QStringList styles = QStyleFactory::keys();
    styles.sort(Qt::CaseInsensitive);
    // The first and last style have to differ, or the switches between them would prove nothing.
    QVERIFY(styles.size() >= 2);
    // Starts from the first style, so that becoming the last one on showing is a visible change.
    QVERIFY(applyStyleName(styles.first()));
    ScopedFakeUi ui;
    TDlgSetStyle dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Style"));
    QCOMPARE(listTexts(dlg.lboxStylesAuswahl), styles);
    QCOMPARE(dlg.findChild<QGroupBox*>("panVorschau")->title(), QStringLiteral("Vorschau mit Beispielen:"));
    dlg.labOptionenAppStyle->setText(styles.last()); // applied when shown
    showActive(dlg);
    // Compared in lower case, since the active style's name may be spelled with other capitals
    // than the factory key.
    QCOMPARE(activeStyleName().toLower(), styles.last().toLower());
    QCOMPARE(dlg.lboxStylesAuswahl->currentItem()->text(), styles.last());
    const QListWidgetItem* first = dlg.lboxStylesAuswahl->item(0);
    // A single click applies the style to the whole application, without OK.
    QTest::mouseClick(dlg.lboxStylesAuswahl->viewport(), Qt::LeftButton, {},
                      dlg.lboxStylesAuswahl->visualItemRect(first).center());
    QCOMPARE(activeStyleName().toLower(), styles.first().toLower());
    QCOMPARE(dlg.labOptionenAppStyle->text().toLower(), styles.first().toLower());
    QTest::keyClick(dlg.lboxStylesAuswahl, Qt::Key_Escape);
    // Closing gives 3 here, unlike the 2 of the cancelled dialogs, because there is nothing to
    // cancel: the style is already in effect.
    QCOMPARE(dlg.result(), 3);
    QCOMPARE(activeStyleName().toLower(), styles.first().toLower()); // not undone
}

// ---- the tree's openers --------------------------------------------------------------

void TestChoiceDialogs::openerContracts_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QStringList>("children"); // read back by the opener
    QTest::newRow("175") << 175 << "TDlgGruppeWahl" << QStringList{"labOberGruppe", "labGruppe", "labGru2"};
    QTest::newRow("180") << 180 << "TDlgTransportGenehmigungsZeitraum" << QStringList{"edZeitraumTage"};
    // These three nodes share one dialog class and one set of children, so a row is generated for
    // each number.
    for (int node : {258, 259, 260})
        QTest::addRow("%d", node) << node << "TDlgAuswahlParameter" << QStringList{"Label1", "fldInput"};
    QTest::newRow("362") << 362 << "TDlgSuchJyvUser" << QStringList{};
}

// What the openers set before showing is a declared property of the dialog or of
// a named child; what they read back exists.
void TestChoiceDialogs::openerContracts()
{
    QFETCH(int, node);
    QFETCH(QString, className);
    QFETCH(QStringList, children);
    // The opener's own description is the source of the checks, so a property added there is
    // tested without a change here.
    const dispatch::EditorSpec* spec = dispatch::editorOpener(node);
    QVERIFY(spec);
    QCOMPARE(spec->className, className);
    std::unique_ptr<QDialog> dlg = m_factory.create(className, nullptr);
    QVERIFY(dlg);
    for (const dispatch::PropertyAssignment& assignment : spec->before) {
        // An empty object name means the dialog itself; any other name is looked up among its
        // children.
        QObject* target =
            assignment.object.isEmpty() ? dlg.get() : dlg->findChild<QObject*>(assignment.object);
        QVERIFY2(target, qPrintable(assignment.object));
        // setProperty with an undeclared name would just create a dynamic property and the setting
        // would have no effect, so the meta object is asked for a declared one.
        QVERIFY2(target->metaObject()->indexOfProperty(assignment.property.constData()) >= 0,
                 assignment.property.constData());
    }
    for (const QString& child : children)
        QVERIFY2(dlg->findChild<QWidget*>(child), qPrintable(child));
    // This dialog hands back its choice through properties and not through child widgets, which is
    // why its list of children is empty.
    if (className == QLatin1String("TDlgSuchJyvUser")) {
        for (const char* result : {"sAuswahl", "sAuswahlEiner"})
            QVERIFY(dlg->metaObject()->indexOfProperty(result) >= 0);
    }
    // Does not depend on the row. This dialog is checked apart because node 279, which opens it,
    // has no row in the data.
    std::unique_ptr<QDialog> signature = m_factory.create("TDlgFirmensignaturAuswahl", nullptr);
    QVERIFY(signature && signature->metaObject()->indexOfProperty("iEmail_Firmensignatur_Auswahl") >= 0);
}

// Nodes 175, 180, 279 and 362 open the real dialogs; what the person chooses is stored.
void TestChoiceDialogs::treeEntries()
{
    QFETCH(QString, backend);
    openDatabase(backend);
    // Two users, so that node 362 can pick one that is not the first.
    QVERIFY(testsupport::insertRows(db(), "JYVUSER", {"ID", "KURZNAME", "NACHNAME", "AUSGESCHKENNZ"},
                                    {{1, "ADMIN", "Admin", 0}, {2, "MAYER", "Mayer", 0}}));
    ScopedFakeUi ui;

    // The script shows the dialog without a nested event loop: the clicks are handled
    // synchronously, so the result is ready to return. A dialog of another class gives 0, nothing
    // is stored and the checks below fail.
    runNode(175, [](QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgGruppeWahl*>(&dialog);
        if (!dlg)
            return 0;
        dlg->show();
        dlg->TreeView1->expandAll();
        doubleClickNode(dlg->TreeView1, "5x10");
        return dlg->result();
    });
    QCOMPARE(testsupport::storedParam(db(), "ZEITERF", "OBERGRUPPE"), QVariant("Zelte"));
    QCOMPARE(testsupport::storedParam(db(), "ZEITERF", "GRUPPE"), QVariant("Festzelte"));
    QCOMPARE(testsupport::storedParam(db(), "ZEITERF", "UNTGRUPPE"), QVariant("5x10"));

    runNode(180, [](QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgTransportGenehmigungsZeitraum*>(&dialog);
        // The opener has to fill in 7 before the script runs, in place of the dialog's own 5. Two
        // clicks up then give the 9 that is checked below.
        if (!dlg || dlg->edZeitraumTage->text() != QLatin1String("7"))
            return 0;
        dlg->show();
        QTest::mouseClick(dlg->udZeitraumTage->upButton(), Qt::LeftButton);
        QTest::mouseClick(dlg->udZeitraumTage->upButton(), Qt::LeftButton);
        QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
        return dlg->result();
    });
    QCOMPARE(testsupport::storedParam(db(), "TRANSGENEHMZEIT", "1", "PARAMINT1"), QVariant(9));

    runNode(362, [](QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgSuchJyvUser*>(&dialog);
        if (!dlg)
            return 0;
        dlg->show();
        // Down moves from the first user to the second, so MAYER is stored and not ADMIN.
        QTest::keyClick(dlg->searchEdit(), Qt::Key_Down);
        QTest::keyClick(dlg->searchEdit(), Qt::Key_Return);
        return dlg->result();
    });
    QCOMPARE(testsupport::storedParam(db(), "AUFTRERINNUSER", "1"), QVariant("MAYER"));

    // 279: the company's signature number, then the signature editor for it.
    xSetFirmenBlock(10);
    xSetFirmenName(11, QStringLiteral("Nord GmbH"));
    xSetFirmenName(12, QStringLiteral("Süd GmbH"));
    // Starts at -1, a value the dialog does not return, so a script that never reached the company
    // choice is noticed.
    int chosen = -1;
    QString caption;
    // Called for both dialogs of this entry: first the company choice, where Down selects 12, then
    // the signature editor. The cast tells them apart. The results are captured by reference and
    // compared after the run.
    runNode(279, [&chosen, &caption](QDialog& dialog) {
        if (auto* editor = qobject_cast<TDlgEMailSignaturFR*>(&dialog)) {
            editor->show();
            // Read while the editor is open; it shows that the company chosen in the first dialog
            // reached the second.
            caption = editor->windowTitle();
            editor->memoSignatur->setFocus();
            QTest::keyClicks(editor->memoSignatur, "Sued");
            QTest::mouseClick(editor->btnOK(), Qt::LeftButton);
            return editor->result();
        }
        auto* dlg = qobject_cast<TDlgFirmensignaturAuswahl*>(&dialog);
        if (!dlg)
            return 0;
        dlg->show();
        dlg->cboFirmaSearch->setFocus();
        QTest::keyClick(dlg->cboFirmaSearch, Qt::Key_Down);
        QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
        chosen = dlg->iEmail_Firmensignatur_Auswahl();
        return dlg->result();
    });
    QCOMPARE(caption, QStringLiteral("EMail-Signatur eingeben - Süd GmbH"));
    QSqlQuery stored(db());
    // The text is read straight from the table, to prove that the editor's OK stored it under the
    // name belonging to the second company.
    QVERIFY(stored.exec("SELECT PARAMTEXT FROM JYVPARAMTEXT WHERE PARAMNAME = 'EMAILSIGNANG2'") &&
            stored.next());
    QCOMPARE(stored.value(0).toString(), QStringLiteral("Sued"));
    QCOMPARE(chosen, 12);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestChoiceDialogs)
#include "tst_choicedialogs.moc"
