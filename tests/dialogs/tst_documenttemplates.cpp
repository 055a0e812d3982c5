// The document-folder and file-name template editors on SQLite and MariaDB:
// opened through the tree's entries, loaded, edited through their widgets and
// saved, with the refused saves that must leave the stored rows as they were.
#include "dialogs/DEingDatName.h"
#include "dialogs/DEingDokOrdner.h"
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/DataModul.h"
#include "lib/DbConnection.h"
#include "lib/ProgramState.h"
#include "paramtree/Dispatch.h"
#include "tests/dialogs/TreeNodeRun.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Journal text that every run through a tree entry must write exactly once, whether the dialog was
// saved or cancelled.
const QString kUsualText = QStringLiteral("Dieser Parameter wurde wahrscheinlich bearbeitet");

// Makes a missing row visible in comparisons: an empty optional becomes the marker "<keine
// Zeile>", so it cannot be mistaken for a row whose column is NULL or empty. It also serves for
// columns other than PARAMTEXT1.
QVariant text1(const std::optional<QVariant>& stored)
{
    return stored ? *stored : QVariant(QStringLiteral("<keine Zeile>"));
}

// Placeholder buttons are recognised by their tool tip, which must equal the placeholder including
// its braces. The first match wins, and the result is nullptr if no button has that tip.
QToolButton* placeholderButton(QWidget& dlg, const QString& placeholder)
{
    for (QToolButton* button : dlg.findChildren<QToolButton*>())
        if (button->toolTip() == placeholder)
            return button;
    return nullptr;
}

// Tests that read focusWidget() or send keys need an active window first. QVERIFY returns from
// this helper only, so after a timeout the failure is recorded but the calling test runs on.
void showActive(QWidget& dlg)
{
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
}

// The click is delivered synchronously, so the caller can read the dialog's result and the stored
// row straight afterwards.
void clickOk(QWidget& dlg)
{
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
}

// A row editor binding a line edit, a memo and a check box, with a new-row default.
class ThreeControlEditor : public SingleRowEditor
{
public:
    // The bindings refer to the controls by object name, so the names set here and those in the
    // row declaration must stay equal. The row is declared last, when all three controls exist.
    explicit ThreeControlEditor(DbConnection* connection) : SingleRowEditor(nullptr, "DlgDrei", connection)
    {
        line = new QLineEdit(this);
        line->setObjectName("edLine");
        memo = new QPlainTextEdit(this);
        memo->setObjectName("memoText");
        check = new QCheckBox(this);
        check->setObjectName("chkVerwenden");
        RowDeclaration row = RowDeclaration::jyvParam("MArtEinzDruckNr", "Format");
        row.bindings = {{"edLine", "PARAMTEXT1", 100, "Format"},
                        {"memoText", "PARAMTEXT2", 60, "Zeilen"},
                        {"chkVerwenden", "PARAMINT1", 0, {}}};
        // Applies when no row is stored yet: everyControlKindBound() expects the box to be checked
        // on first show, and 1 to be saved without anyone touching it.
        row.newRowDefaults = {{"PARAMINT1", 1}};
        declareRow(row);
    }
    // The three controls are children of the dialog, which deletes them, so these pointers are
    // valid only as long as the editor lives.
    QLineEdit* line;
    QPlainTextEdit* memo;
    QCheckBox* check;
};

} // namespace

// Each test function runs once per database backend, with its own connection, program state and
// editor factory built in init(). A test either lets runNode() open the editor from a tree node or
// builds it by class name with create(). It then works the widgets like a user and reads the
// outcome back from the database through stored(), not from the dialog. In these tests a dialog
// result of 1 means saved, 3 cancelled and 0 still open.
class TestDocumentTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global data: Qt repeats every test function for each backend row and combines it with the
    // rows of the function's own _data slot. init() fetches the same column.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void folderEditorsThroughTheTree_data();
    void folderEditorsThroughTheTree();
    void otherEditorsThroughTheTree_data();
    void otherEditorsThroughTheTree();
    void folderEditorKeys_data();
    void folderEditorKeys();
    void existingRowEditedAsTyped();
    void refusedSaveKeepsStoredRow_data();
    void refusedSaveKeepsStoredRow();
    void overlongInputRefused();
    void openErrorWarns_data();
    void openErrorWarns();

    void everyControlKindBound();

    void fileNamesForOrders();
    void purchaseOrderFourRows();
    void purchaseOrderRefusedRowStoresNone();

private:
    // QSqlDatabase is a handle, so the returned copy still refers to the data module's connection.
    QSqlDatabase db() const { return m_dm->ADOConnection1->database(); }
    std::unique_ptr<QDialog> create(const QString& className);
    // Looks only at rows whose PARAMNAME is DOKUMENTE. An empty optional means there is no such
    // row, which is different from a row with an empty column.
    std::optional<QVariant> stored(const QString& variant,
                                   const QString& column = QStringLiteral("PARAMTEXT1"))
    {
        return testsupport::storedParam(db(), QStringLiteral("DOKUMENTE"), variant, column);
    }
    // Runs the tree's entry of the node with the registered editors; the script
    // plays the dialog. Returns the journal texts written.
    QStringList runNode(int node, std::function<int(QDialog&)> script);
    void storeRow(const QString& variant, const QString& text1, const QString& text2 = QStringLiteral("alt"));

    // Holds the connection for one test run; init() creates it and cleanup() releases it.
    std::unique_ptr<TDM> m_dm;
    // EditorDialogBase is given the address of this member, so it is reset in place and the
    // pointer is withdrawn in cleanup().
    ProgramState m_state;
    EditorFactory m_factory;
};

// Runs before every data row of every test. If no data module can be connected, the QVERIFY fails
// and Qt does not run the test function.
void TestDocumentTemplates::init()
{
    QFETCH_GLOBAL(QString, backend);
    m_dm = testsupport::connectDataModule(backend).dm;
    QVERIFY(m_dm);
    // A fresh state and, below, a fresh factory keep changes made by one test from reaching the
    // next; the editors are then registered into an empty factory.
    m_state = ProgramState();
    // The folder editors show this path in labBasisordner, which folderEditorsThroughTheTree()
    // compares.
    m_state.strDocDir = QStringLiteral("/srv/quoran/Dokumente");
    EditorDialogBase::setProgramState(&m_state);
    m_factory = EditorFactory();
    registerDialogEditors(m_factory);
}

void TestDocumentTemplates::cleanup()
{
    // The pointer is static and would otherwise outlast the test, so it is cleared before the
    // connection goes.
    EditorDialogBase::setProgramState(nullptr);
    m_dm.reset();
}

// The dialog gets no parent, so the returned pointer is its sole owner and it is destroyed at the
// end of the calling test.
std::unique_ptr<QDialog> TestDocumentTemplates::create(const QString& className)
{
    return m_factory.create(className, nullptr);
}

// The script takes the place of the user: it has to show the dialog, press a button and return the
// dialog's result.
QStringList TestDocumentTemplates::runNode(int node, std::function<int(QDialog&)> script)
{
    return testsupport::runTreeNode(node, m_dm->qry1, m_state, m_factory, std::move(script));
}

void TestDocumentTemplates::storeRow(const QString& variant, const QString& text1, const QString& text2)
{
    // The arguments are placed between the quotes as they are, so they must not contain an
    // apostrophe. The multi-argument arg() fills all places in one pass, so a percent sign in a
    // value is not expanded again. PARAMINT1 is 7, a value no check box would write, which shows
    // later whether a save touched the column.
    QVERIFY(testsupport::execSql(
        db(), QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMTEXT2,PARAMINT1) "
                             "VALUES ('DOKUMENTE','%1','%2','%3',7)")
                  .arg(variant, text1, text2)));
}

// ---- folder editors ---------------------------------------------------------

void TestDocumentTemplates::folderEditorsThroughTheTree_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("shownFirst");
    // The button with this tool tip is clicked after the typing, so its text must end up last in
    // the stored template.
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("60") << 60 << "DlgEingDokOrdner"
                        << "Ordner für Auftragsdokumente"
                        << "ORDNER_AUFTR"
                        << ""
                        << "{PROJNR}";
    QTest::newRow("61") << 61 << "DlgEingDokOrdnerAdr"
                        << "Ordner für allgemeine Dokumente der Kontakte"
                        << "ORDNER_ADR"
                        << ""
                        << "{NAME}";
    QTest::newRow("62") << 62 << "DlgEingDokOrdnerBest"
                        << "Ordner für Bestellungen"
                        << "ORDNER_BEST"
                        << ""
                        << "{BESTNR}";
    QTest::newRow("63") << 63 << "DlgEingDokOrdnerMahn"
                        << "Ordner für Mahnungen"
                        << "ORDNER_MAHN"
                        << ""
                        << "{RECHNR}";
    QTest::newRow("64") << 64 << "DlgEingDokOrdnerRep"
                        << "Ordner für Werkstatt/Repararturauftrag"
                        << "ORDNER_REP"
                        << ""
                        << "{KUNDE}";
    QTest::newRow("65") << 65 << "DlgEingDokOrdnerFakt"
                        << "Ordner für Faktura-Dokumente"
                        << "ORDNER_FAKT"
                        << ""
                        << "{NR}";
    QTest::newRow("162") << 162 << "DlgEingDokFertigung"
                         << "Ordner für Fertigung"
                         << "ORDNER_FERT"
                         << ""
                         << "{UNTGRUPPE}";
    QTest::newRow("168") << 168 << "DlgEingDokProjekte"
                         << "Ordner für Projekte"
                         << "ORDNER_PROJEKT"
                         << ""
                         << "{KONTAKT}";
    QTest::newRow("281") << 281 << "DlgArtikelDokumente"
                         << "Ordner für Artikel-Dokumente"
                         << "ORDNER_ARTNR"
                         << ""
                         << "{HERSTELLER}";
    // The only row whose editor opens with a template. Expected in the database is
    // {KONTAKT}\Eingangsrechnungen, then the typed \Ablage\, then {EINGRECHID}, joined without any
    // other separator.
    QTest::newRow("326") << 326 << "DlgEingDokOrdnerEingRech"
                         << "Ordner für Eingangsrechnungen"
                         << "ORDNER_EINGRECH"
                         << "{KONTAKT}\\Eingangsrechnungen"
                         << "{EINGRECHID}";
}

// Empty table: the editor the node opens shows the base folder and its new-row
// template; typed text and a placeholder are stored as shown, backslashes kept.
void TestDocumentTemplates::folderEditorsThroughTheTree()
{
    QFETCH(int, node);
    QFETCH(QString, form);
    QFETCH(QString, caption);
    QFETCH(QString, variant);
    QFETCH(QString, shownFirst);
    QFETCH(QString, placeholder);
    ScopedFakeUi ui;
    // What the script sees is copied out and compared after runNode() returns, because QCOMPARE
    // leaves its function with a plain return and cannot be used in a lambda that returns int.
    QString seenForm, seenCaption, seenBase, seenText;
    const QStringList journal = runNode(node, [&](QDialog& dlg) {
        dlg.show();
        seenForm = dlg.objectName();
        seenCaption = dlg.windowTitle();
        seenBase = dlg.findChild<QLabel*>("labBasisordner")->text();
        auto* edit = dlg.findChild<QLineEdit*>("editOrdner");
        seenText = edit->text();
        edit->setFocus();
        // Drops any selection and puts the cursor at the end, so the keys extend the template
        // instead of replacing it.
        edit->end(false);
        QTest::keyClicks(edit, "\\Ablage\\");
        // A missing button is skipped here; the comparison of the stored text then fails because
        // the placeholder is absent.
        if (QToolButton* button = placeholderButton(dlg, placeholder))
            QTest::mouseClick(button, Qt::LeftButton);
        clickOk(dlg);
        return dlg.result();
    });

    QCOMPARE(seenForm, form);
    QCOMPARE(seenCaption, caption);
    QCOMPARE(seenBase, m_state.strDocDir);
    QCOMPARE(seenText, shownFirst);
    QCOMPARE(text1(stored(variant)), QVariant(shownFirst + "\\Ablage\\" + placeholder));
    QCOMPARE(testsupport::paramRowCount(db(), "DOKUMENTE"), 1);
    QCOMPARE(journal, QStringList{kUsualText});
}

void TestDocumentTemplates::otherEditorsThroughTheTree_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("form");
    QTest::newRow("117") << 117 << "DlgEingDatNameAuftrDok";
    QTest::newRow("145") << 145 << "DlgDigiDokArchParam";
    QTest::newRow("307") << 307 << "DlgEingDatNameBestellDok";
}

// Abbrechen: the dialog the node opens writes nothing; the journal row is written anyway.
void TestDocumentTemplates::otherEditorsThroughTheTree()
{
    QFETCH(int, node);
    QFETCH(QString, form);
    ScopedFakeUi ui;
    QString seenForm;
    // Starts at 0, so the check for 3 also fails if the script never ran.
    int seenResult = 0;
    const QStringList journal = runNode(node, [&](QDialog& dlg) {
        dlg.show();
        seenForm = dlg.objectName();
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        seenResult = dlg.result();
        return seenResult;
    });
    QCOMPARE(seenForm, form);
    QCOMPARE(seenResult, 3);
    QCOMPARE(journal, QStringList{kUsualText});
    QCOMPARE(testsupport::paramRowCount(db(), "DOKUMENTE"), 0);
    // The archive editor of node 145 is among the cases, so both parameter names are counted to
    // show that nothing was written.
    QCOMPARE(testsupport::paramRowCount(db(), "DIGIDOKARCH"), 0);
}

void TestDocumentTemplates::folderEditorKeys_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key"); // 0: the OK button
    QTest::addColumn<int>("result");
    // Two special values: a null QVariant demands a row whose text is empty, while the marker
    // "<keine Zeile>" demands that no row exists.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("OK") << "TDlgEingDokOrdner"
                        << "AUFTRAG\\{STATUS}" << 0 << 1 << QVariant("AUFTRAG\\{STATUS}");
    QTest::newRow("F3 saves like OK")
        << "TDlgEingDokOrdner"
        << "AUFTRAG\\{STATUS}" << int(Qt::Key_F3) << 1 << QVariant("AUFTRAG\\{STATUS}");
    QTest::newRow("OK with an empty edit stores the row") << "TDlgEingDokOrdner"
                                                          << "" << 0 << 1 << QVariant();
    QTest::newRow("Esc stores nothing") << "TDlgEingDokOrdner"
                                        << "AUFTRAG" << int(Qt::Key_Escape) << 3 << QVariant("<keine Zeile>");
    // This editor opens with a template already in the edit, so the case shows that a proposed
    // text alone does not create a row.
    QTest::newRow("Esc with a new-row template stores nothing")
        << "TDlgEingDokOrdnerEingRech"
        << "" << int(Qt::Key_Escape) << 3 << QVariant("<keine Zeile>");
}

void TestDocumentTemplates::folderEditorKeys()
{
    QFETCH(QString, className);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QVariant, stored);
    ScopedFakeUi ui;
    auto dlg = create(className);
    QVERIFY(dlg);
    showActive(*dlg);
    auto* edit = dlg->findChild<QLineEdit*>("editOrdner");
    // The folder edit must have the focus on opening, without a click or Tab.
    QCOMPARE(dlg->focusWidget(), edit);
    QTest::keyClicks(edit, typed);
    if (key == 0)
        clickOk(*dlg);
    else
        QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(dlg->result(), result);
    QVERIFY(!dlg->isVisible());
    // Only the two classes used in the data rows are mapped; a case with another class needs its
    // variant added here.
    const QString variant = className == "TDlgEingDokOrdner" ? "ORDNER_AUFTR" : "ORDNER_EINGRECH";
    // QFETCH declared a local variable named stored, which hides the method, hence the explicit
    // this.
    const std::optional<QVariant> row = this->stored(variant);
    // NULL and an empty string are both accepted as empty text, but the row itself must be there.
    if (stored.isNull()) {
        QVERIFY(row);
        QVERIFY(row->toString().isEmpty());
    } else {
        QCOMPARE(text1(row), stored);
    }
    // The cast requires that every class in the data rows derives from SingleRowEditor. After
    // closing, by saving or by Esc, the row's query must no longer be open.
    QVERIFY(!static_cast<SingleRowEditor*>(dlg.get())->rowQuery(0)->active());
}

// An existing row is edited: text stored byte for byte as typed (apostrophe,
// "´", backslash, blanks), the other columns left as they were.
void TestDocumentTemplates::existingRowEditedAsTyped()
{
    ScopedFakeUi ui;
    storeRow("ORDNER_BEST", "ALT", "bleibt");
    auto dlg = create("TDlgEingDokOrdnerBest");
    showActive(*dlg);
    auto* edit = dlg->findChild<QLineEdit*>("editOrdner");
    QCOMPARE(edit->text(), QStringLiteral("ALT"));
    // With everything selected, the first typed character replaces ALT. The new text begins and
    // ends with a blank, so trimming anywhere on the way would be noticed.
    edit->selectAll();
    const QString typed = QStringLiteral(" O'Neil\\{BESTNR} ´x ");
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_F3);
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(text1(stored("ORDNER_BEST")), QVariant(typed));
    QCOMPARE(text1(stored("ORDNER_BEST", "PARAMTEXT2")), QVariant("bleibt"));
    // 7 comes from storeRow(); together with PARAMTEXT2 it shows that the save left the unbound
    // columns alone.
    QCOMPARE(text1(stored("ORDNER_BEST", "PARAMINT1")).toInt(), 7);
    QCOMPARE(testsupport::paramRowCount(db(), "DOKUMENTE"), 1);
}

void TestDocumentTemplates::refusedSaveKeepsStoredRow_data()
{
    QTest::addColumn<bool>("rowExists");
    QTest::newRow("existing row") << true;
    QTest::newRow("new row") << false;
}

// The database refuses the post: the error is shown, the dialog stays open with
// the input, the stored row is unchanged; once allowed, OK stores the input.
void TestDocumentTemplates::refusedSaveKeepsStoredRow()
{
    QFETCH(bool, rowExists);
    ScopedFakeUi ui;
    if (rowExists)
        storeRow("ORDNER_MAHN", "ALT");
    // The condition looks at the new value, so the stored ALT does not match while NEU\{RECHNR}
    // does. The same rule therefore refuses the update of an existing row and the insert of a new
    // one.
    QVERIFY(testsupport::refuseWrites(db(), "JYVPARAM", "NEW.PARAMTEXT1 LIKE '%NEU%'", "Vorlage abgelehnt"));
    auto dlg = create("TDlgEingDokOrdnerMahn");
    showActive(*dlg);
    auto* edit = dlg->findChild<QLineEdit*>("editOrdner");
    edit->setText(QStringLiteral("NEU\\{RECHNR}"));
    // The expectation has to be set before the click, because the message is raised and answered
    // while the click is being handled.
    ui->expectMessage(mrOk, "Vorlage abgelehnt", MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    // 0 means the dialog has not been closed with any result yet.
    QCOMPARE(dlg->result(), 0);
    QCOMPARE(edit->text(), QStringLiteral("NEU\\{RECHNR}"));
    QCOMPARE(text1(stored("ORDNER_MAHN")), QVariant(rowExists ? "ALT" : "<keine Zeile>"));

    QVERIFY(testsupport::allowWrites(db(), "JYVPARAM"));
    // The second attempt uses the same dialog and input. The row count of 1 below shows that the
    // refused attempt left nothing behind that a retry would duplicate.
    clickOk(*dlg);
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(text1(stored("ORDNER_MAHN")), QVariant("NEU\\{RECHNR}"));
    QCOMPARE(testsupport::paramRowCount(db(), "DOKUMENTE"), 1);
}

// Checks both sides of the limit: 101 characters are refused with the text left uncut in the edit,
// 100 are stored.
void TestDocumentTemplates::overlongInputRefused()
{
    ScopedFakeUi ui;
    storeRow("ORDNER_REP", "ALT");
    auto dlg = create("TDlgEingDokOrdnerRep");
    showActive(*dlg);
    auto* edit = dlg->findChild<QLineEdit*>("editOrdner");
    edit->setText(QString(101, QLatin1Char('x')));
    // Moves the focus away first, so the later check proves that the refusal itself brings it back
    // to the offending edit.
    dlg->findChild<QPushButton*>("btnCancel")->setFocus();
    ui->expectMessage(mrOk, "Die Eingabe \"Ordner\" ist zu lang: höchstens 100 Zeichen.", MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->focusWidget(), edit);
    QCOMPARE(edit->text().size(), 101);
    QCOMPARE(text1(stored("ORDNER_REP")), QVariant("ALT"));

    edit->setText(QString(100, QLatin1Char('x')));
    clickOk(*dlg);
    QCOMPARE(text1(stored("ORDNER_REP")), QVariant(QString(100, QLatin1Char('x'))));
}

void TestDocumentTemplates::openErrorWarns_data()
{
    QTest::addColumn<QString>("className");
    // With an empty prefix the startsWith() check is true for any text, so that row rests on the
    // text being non-empty and naming the table.
    QTest::addColumn<QString>("prefix");
    QTest::newRow("article documents") << "TDlgArtikelDokumente"
                                       << "Die Abfrage war nicht erfolgreich:\r\n";
    QTest::newRow("order documents") << "TDlgEingDokOrdner"
                                     << "";
}

// The row cannot be read: a beep and a warning with the error; OK stores nothing.
void TestDocumentTemplates::openErrorWarns()
{
    QFETCH(QString, className);
    QFETCH(QString, prefix);
    ScopedFakeUi ui;
    // The table is dropped before the dialog exists, so its first read must fail. The warning is
    // expected only after create(), which means it has to come while the dialog is being shown.
    QVERIFY(testsupport::execSql(db(), "DROP TABLE JYVPARAM"));
    auto dlg = create(className);
    ui->expectMessage(mrOk, prefix, MsgDlgType::Warning);
    showActive(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->beepCount(), 1);
    // Under the first line that the stored values could not be read: the dialog's prefix.
    const QString text = ui->messages().first().text.section('\n', 1);
    QVERIFY2(text.startsWith(prefix) && text.size() > prefix.size(), qPrintable(text));
    QVERIFY(text.contains("jyvparam", Qt::CaseInsensitive));
    QVERIFY(!dlg->findChild<QPushButton*>("btnOK")->isEnabled());
    // F3 saves without going through the button, so it is tried separately from the disabled OK;
    // the dialog must stay open.
    QTest::keyClick(dlg->findChild<QLineEdit*>("editOrdner"), Qt::Key_F3);
    QVERIFY(dlg->isVisible());
}

// A new row shows its default in the check box and stores it; a memo keeps its
// line break (stored as CR LF); shown again, every control has the stored value.
void TestDocumentTemplates::everyControlKindBound()
{
    ScopedFakeUi ui;
    {
        // The block destroys the first editor before the second is built, so what the second shows
        // can only come from the database.
        ThreeControlEditor dlg(m_dm->ADOConnection1);
        showActive(dlg);
        QVERIFY(dlg.check->isChecked());
        QCOMPARE(dlg.rowQuery(0)->objectName(), QStringLiteral("qryJyvParam"));
        dlg.line->setText("<InvNr>");
        dlg.memo->setPlainText("<SerNr>\n<LfdNr>");
        clickOk(dlg);
        QCOMPARE(dlg.result(), 1);
    }
    // stored() is tied to DOKUMENTE, so this editor's row under MArtEinzDruckNr needs its own
    // reader.
    const auto row = [this](const QString& column) {
        return text1(testsupport::storedParam(db(), "MArtEinzDruckNr", "Format", column));
    };
    QCOMPARE(row("PARAMTEXT1"), QVariant("<InvNr>"));
    QCOMPARE(row("PARAMTEXT2"), QVariant("<SerNr>\r\n<LfdNr>"));
    QCOMPARE(row("PARAMINT1").toInt(), 1);
    ThreeControlEditor again(m_dm->ADOConnection1);
    showActive(again);
    QCOMPARE(again.memo->toPlainText(), QStringLiteral("<SerNr>\n<LfdNr>"));
    // Only the check box changes in the second round. 0 must be stored, and both texts must
    // survive the save, including the memo's CR LF, which the control shows as a single line feed.
    again.check->setChecked(false);
    QTest::keyClick(again.line, Qt::Key_F3);
    QCOMPARE(row("PARAMINT1").toInt(), 0);
    QCOMPARE(row("PARAMTEXT1"), QVariant("<InvNr>"));
    QCOMPARE(row("PARAMTEXT2"), QVariant("<SerNr>\r\n<LfdNr>"));
}

// ---- file-name editors ------------------------------------------------------

void TestDocumentTemplates::fileNamesForOrders()
{
    ScopedFakeUi ui;
    auto dlg = create("TDlgEingDatNameAuftrDok");
    showActive(*dlg);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Dateinamen für Auftrags-/Faktura-Dokumente"));
    auto* fileName = dlg->findChild<QLineEdit*>("editOrdner");
    auto* subject = dlg->findChild<QLineEdit*>("editBetreff");
    QCOMPARE(dlg->focusWidget(), fileName);
    // A placeholder goes into whichever edit has the focus, here the file name, and the button
    // must not keep the focus for itself: the {DATE} click below relies on the file name still
    // having it.
    QTest::mouseClick(placeholderButton(*dlg, "{REPORT}"), Qt::LeftButton);
    QTest::keyClicks(fileName, "-");
    QTest::mouseClick(placeholderButton(*dlg, "{DATE}"), Qt::LeftButton);
    subject->setFocus();
    QTest::keyClicks(subject, "Ihr Auftrag ");
    QTest::mouseClick(placeholderButton(*dlg, "{NR}"), Qt::LeftButton);
    // {NR} was clicked with the subject focused, so the file name must not contain it.
    QCOMPARE(fileName->text(), QStringLiteral("{REPORT}-{DATE}"));
    clickOk(*dlg);
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(text1(stored("FILENAME_AUF")), QVariant("{REPORT}-{DATE}"));
    // Both edits belong to one row: the file name is in PARAMTEXT1, the subject in PARAMTEXT2.
    QCOMPARE(text1(stored("FILENAME_AUF", "PARAMTEXT2")), QVariant("Ihr Auftrag {NR}"));
}

// Four rows on four sheets: a placeholder goes only into the focused edit of the
// eight, and OK stores the four rows.
void TestDocumentTemplates::purchaseOrderFourRows()
{
    ScopedFakeUi ui;
    // Only the _A row exists beforehand, so one save has to update one row and insert three, which
    // gives the count of 4 at the end.
    storeRow("FILENAME_BST_A", "alt-A", "Betreff alt");
    auto dlg = create("TDlgEingDatNameBestellDok");
    showActive(*dlg);
    auto* pages = dlg->findChild<QTabWidget*>("pcDateinamen");
    QCOMPARE(pages->count(), 4);
    QCOMPARE(pages->tabText(3), QStringLiteral("Personal/Dienstleister"));
    QCOMPARE(dlg->findChild<QLineEdit*>("editOrdner_A")->text(), QStringLiteral("alt-A"));
    // The same suffix selects the edits of a sheet and the row's PARAMVARIANTE; the empty one
    // stands for FILENAME_BST.
    const QStringList suffixes{"", "_E", "_A", "_P"};
    for (const QString& s : suffixes)
        dlg->findChild<QLineEdit*>("editOrdner" + s)->setText("{REPORT}" + s);
    // An edit on a hidden sheet cannot take the focus, so its sheet is brought to the front first.
    pages->setCurrentIndex(3);
    auto* subjectP = dlg->findChild<QLineEdit*>("editBetreff_P");
    subjectP->setFocus();
    QTest::mouseClick(placeholderButton(*dlg, "{NR}"), Qt::LeftButton);
    for (const QString& s : suffixes) {
        QCOMPARE(dlg->findChild<QLineEdit*>("editOrdner" + s)->text(), "{REPORT}" + s);
        // Expected subjects: {NR} on _P, where the button was used, the loaded text on _A, and
        // nothing on the other two.
        QCOMPARE(dlg->findChild<QLineEdit*>("editBetreff" + s)->text(), QString(s == "_P"   ? "{NR}"
                                                                                : s == "_A" ? "Betreff alt"
                                                                                            : ""));
    }
    clickOk(*dlg);
    QCOMPARE(dlg->result(), 1);
    for (const QString& s : suffixes)
        QCOMPARE(text1(stored("FILENAME_BST" + s)), QVariant("{REPORT}" + s));
    QCOMPARE(text1(stored("FILENAME_BST_P", "PARAMTEXT2")), QVariant("{NR}"));
    QCOMPARE(text1(stored("FILENAME_BST_A", "PARAMTEXT2")), QVariant("Betreff alt"));
    QCOMPARE(testsupport::paramRowCount(db(), "DOKUMENTE"), 4);
}

// The last of the four rows is refused: none of the four is stored, the rows
// stored before are unchanged and the dialog stays open with the input.
void TestDocumentTemplates::purchaseOrderRefusedRowStoresNone()
{
    ScopedFakeUi ui;
    storeRow("FILENAME_BST", "alt");
    storeRow("FILENAME_BST_E", "alt-E");
    // Only the _P variant is refused. The other three would be accepted on their own, so the test
    // shows that the save treats the four rows as one unit.
    QVERIFY(testsupport::refuseWrites(db(), "JYVPARAM", "NEW.PARAMVARIANTE = 'FILENAME_BST_P'",
                                      "Personal-Vorlage abgelehnt"));
    auto dlg = create("TDlgEingDatNameBestellDok");
    showActive(*dlg);
    const QStringList suffixes{"", "_E", "_A", "_P"};
    for (const QString& s : suffixes)
        dlg->findChild<QLineEdit*>("editOrdner" + s)->setText("neu" + s);
    ui->expectMessage(mrOk, "Personal-Vorlage abgelehnt", MsgDlgType::Error);
    clickOk(*dlg);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(dlg->isVisible());
    QCOMPARE(text1(stored("FILENAME_BST")), QVariant("alt"));
    QCOMPARE(text1(stored("FILENAME_BST_E")), QVariant("alt-E"));
    // The count of 2 covers _A and _P, which had no row before: neither may remain after the
    // refusal.
    QCOMPARE(testsupport::paramRowCount(db(), "DOKUMENTE"), 2);
    QCOMPARE(dlg->findChild<QLineEdit*>("editOrdner_P")->text(), QStringLiteral("neu_P"));

    QVERIFY(testsupport::allowWrites(db(), "JYVPARAM"));
    clickOk(*dlg);
    QCOMPARE(dlg->result(), 1);
    for (const QString& s : suffixes)
        QCOMPARE(text1(stored("FILENAME_BST" + s)), QVariant("neu" + s));
    // The subject was not edited; "alt" is the default that storeRow() put into PARAMTEXT2, and it
    // must survive both attempts.
    QCOMPARE(text1(stored("FILENAME_BST_E", "PARAMTEXT2")), QVariant("alt"));
}

// The test class is defined in this source file, so the moc output for its Q_OBJECT macro has to
// be included at the end.
QNADMIN_TEST_MAIN(TestDocumentTemplates)
#include "tst_documenttemplates.moc"
