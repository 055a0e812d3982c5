// The tree dispatch: frame, company context, the seven pattern interpreters and
// the editor factory, on SQLite and MariaDB with a scripted UiServices.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "dialogs/DTextAutoZusatzKapitel.h"
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/Dispatch.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchValues.h"
#include "paramtree/ParamTreePage.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace dispatch;
using testsupport::closeWith;

using namespace dispatchtest;
using testsupport::ScopedFakeUi;

// Runs the tree dispatch against a database that init() connects before each test row. A test
// queues the messages it expects on a fake UI and the dialog scripts on m_dialogs, describes an
// entry as a spec, dispatches a node through run() or dispatcher(), then compares table rows, the
// recorded journal and the main-window fields. q() and the helpers built on it dereference m_dm
// without a check, so they work between init() and cleanup() and nowhere else.
class TestDispatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The global data table: QtTest repeats the test functions for each row added here, and init()
    // fetches the "backend" column of the current row. A test function needs no backend column of
    // its own; what differs between databases is decided through m_backend.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init();
    void cleanup();

    void frameNodeZeroAndNodesWithoutEntry();
    void frameNodeNotBuiltYet();
    void companyContext_data();
    void companyContext();
    void companySuffixOnKeys();

    void choice_data();
    void choice();
    void choiceSettings();
    void choiceCancelledWritesNothing();
    void choiceWriteRefused_data();
    void choiceWriteRefused();

    void inputNumbers_data();
    void inputNumbers();
    void inputPrefillAndLayout();
    void inputRowsInOneTransaction();
    void inputTooLongText();
    void inputCancelAndDelete_data();
    void inputCancelAndDelete();
    void inputJournalWithLiterals();
    void inputOwnCheck();

    void editorJournal_data();
    void editorJournal();
    void editorOpenerContract();
    void editorNotRegistered();
    void editorReadBackFailure();

    void yesNo_data();
    void yesNo();
    void yesNoCheckRowKeepsDescription();
    void yesNoWriteRefused_data();
    void yesNoWriteRefused();

    void pickerFolder();
    void pickerFont();
    void pickerCancelled();

    void messageEntry();
    void databaseErrorShownAtDispatch();
    void wiredToTheTreePage();

    void choiceJournalOnCancelAndOnChange();
    void inputHeadingAndMemo();
    void inputDeleteOnlyWhen();

    void openerTable_data();
    void openerTable();
    void openerChapterText_data();
    void openerChapterText();
    void openerVatAndCurrencies_data();
    void openerVatAndCurrencies();
    void openerApprovalDays_data();
    void openerApprovalDays();
    void openerReadBacks();
    void openerReadBackRefused_data();
    void openerReadBackRefused();
    void openerSelfFreeingDialog();
    void openerCompanySignature_data();
    void openerCompanySignature();

    void choiceFollowUpDialogs();
    void choiceOwnCheck_data();
    void choiceOwnCheck();
    void choiceOpensEditorAfterJournal_data();
    void choiceOpensEditorAfterJournal();
    void inputFollowUpAfterJournal_data();
    void inputFollowUpAfterJournal();

private:
    // The entries under test get this same query object through the dispatch context. A check that
    // opens a result set therefore closes it again before the next dispatch uses the query.
    AdoQuery* q() { return m_dm->qry1; }
    void exec(const QString& sql) { testsupport::seedRows(q(), {sql}); }
    // The condition goes behind WHERE as it stands, so "1=1" counts the whole table. Names and
    // variants in it are compared in the form the program stored them, which is why the tests
    // write them in upper case.
    int count(const QString& where);
    // "VARIANT:PARAMINT1:PARAMTEXT1;..." of the rows of a name, by variant.
    QString rowsOf(const QString& name);
    // The database refuses the writes to JYVPARAM the condition holds for.
    // condition over NEW.<column>, for deletes over OLD.<column>.
    bool refuseWrites(const QString& condition);
    bool refuseDeletes(const QString& condition);
    // An invalid QVariant means there is no such row. Its toString() is empty and its toInt() is
    // 0, so a comparison with "" or 0 does not prove that a row exists; such a test needs count()
    // or a second column with a real value.
    QVariant value(const QString& column, const QString& name, const QString& variant);
    // The returned reference lives until the next call of dispatcher() or run(), which replaces
    // m_dispatch. A test that dispatches several nodes on one object keeps the reference and calls
    // fcTreeView1DblClick on it directly.
    TreeDispatch& dispatcher(DispatchTable table);
    void run(int node, const EntrySpec& spec, const QString& caption = QStringLiteral("Knoten"));
    // Queues one answer for one dialog. Dialogs take the scripts in the order they open, so a
    // choice followed by an editor needs two calls, the choice first.
    void script(Script s) { m_dialogs.script(std::move(s)); }
    // A fake editor registered under the class name (also its object name), with
    // line edits of the given names and texts.
    void fake(const QString& className, const QMap<QString, QString>& children = {});
    QStringList journalTexts() const;

    // Kept for the tests whose SQL depends on the database, such as the typeof() check in
    // inputNumbers().
    QString m_backend;
    std::unique_ptr<TDM> m_dm;
    ProgramState m_state;
    // Pairs of node caption and action text, in the order the dispatch reported them. The journal
    // callback of dispatcher() appends here instead of writing a table, so tests can also count
    // the rows while a dialog is still open.
    QList<QPair<QString, QString>> m_journal;
    testsupport::ScriptedDialogs m_dialogs;
    EditorFactory m_factory;
    // Read through a callback at the time of the dispatch, not copied when the dispatcher is
    // built. Changing it between two dispatches changes the company the next entry sees.
    CompanyContext m_company;
    // Declared last so that it is destroyed first: its context holds pointers to m_state and
    // m_factory, and callbacks that reach m_dm, m_journal and m_company through this.
    std::unique_ptr<TreeDispatch> m_dispatch;
};

// QtTest calls this before each data row. The test object itself lives on through the whole run,
// so everything a former row may have left in the members is put back to its default here.
void TestDispatch::init()
{
    QFETCH_GLOBAL(QString, backend);
    m_backend = backend;
    auto connected = testsupport::connectDataModule(backend);
    m_dm = std::move(connected.dm);
    // Ends init() when no connection came about. Without it the first use of q() would dereference
    // a null pointer instead of reporting a failure.
    QVERIFY(m_dm);
    m_state = ProgramState();
    m_journal.clear();
    m_company = CompanyContext();
    m_factory = EditorFactory();
    // The counters are static members of the fake editor and would go on counting across tests.
    // Comparisons such as "created is 1" hold because they start at 0 here.
    FakeEditor::created = 0;
    FakeEditor::freed = 0;
}

// Runs after each data row, also when the test function returned early from a failed comparison.
// The dispatcher goes before the data module because its query callback reads m_dm; in the other
// order it would for a moment hold a callback onto a null pointer.
void TestDispatch::cleanup()
{
    // Checks the script queue while the test that filled it is still the current one, so a dialog
    // that was expected but did not open is reported there and not in a later test.
    m_dialogs.verifyAllUsed();
    m_dispatch.reset();
    m_dm.reset();
}

int TestDispatch::count(const QString& where)
{
    return testsupport::countRows(q(), QStringLiteral("~JYVPARAM"), where);
}

// Turns the rows of one name into a single string, so that the state before and after a refused
// write can be compared at once. Rows X/1 with 2 and X/7 with 4, both without a text, give
// "1:2:;7:4:". ORDER BY is needed because SQL promises no row order without it, and two equal
// states could otherwise give different strings.
QString TestDispatch::rowsOf(const QString& name)
{
    OpenQryAdo(q(),
               QStringList{"SELECT PARAMVARIANTE, PARAMINT1, PARAMTEXT1 FROM ~JYVPARAM WHERE PARAMNAME=" +
                           GetSQLString(name) + " ORDER BY PARAMVARIANTE"});
    QStringList rows;
    for (; !q()->eof(); q()->next())
        rows << q()->fieldByName("PARAMVARIANTE").asString() + ':' +
                    q()->fieldByName("PARAMINT1").asString() + ':' +
                    q()->fieldByName("PARAMTEXT1").asString();
    // Frees the shared query before the caller dispatches an entry, which works on the same
    // object.
    q()->close();
    return rows.join(';');
}

// Lets the database itself refuse, with kRefused as its error text, so that the tests see the real
// error path down to the message box. Call it after seeding: a seed row that meets the condition
// would be refused as well. The result tells whether the refusal could be set up, and the callers
// check it with QVERIFY.
bool TestDispatch::refuseWrites(const QString& condition)
{
    return testsupport::refuseWrites(m_dm->ADOConnection1->database(), QStringLiteral("JYVPARAM"), condition,
                                     kRefused);
}

// The counterpart for deletes. There is no new row in a delete, so the condition looks at OLD, for
// example "OLD.PARAMNAME='Z'".
bool TestDispatch::refuseDeletes(const QString& condition)
{
    return testsupport::refuseDeletes(m_dm->ADOConnection1->database(), QStringLiteral("JYVPARAM"), condition,
                                      kRefused);
}

QVariant TestDispatch::value(const QString& column, const QString& name, const QString& variant)
{
    const auto row = readParamRow(q(), name, variant, {column});
    return row ? row->value(column) : QVariant();
}

// Builds a dispatcher whose surroundings are all replaced by members of this test: the journal
// goes to a list, modal dialogs go to the scripts, editors come from m_factory. A test that wants
// an owner window sets it afterwards through context().
TreeDispatch& TestDispatch::dispatcher(DispatchTable table)
{
    DispatchContext context;
    // A callback and not a pointer, so the query is looked up in m_dm each time the dispatch asks
    // for it.
    context.query = [this] { return q(); };
    context.state = &m_state;
    context.journal = [this](const QString& name, const QString& action) {
        m_journal.append({name, action});
    };
    context.company = [this] { return m_company; };
    // A pointer to the member, so editors a test registers after this call are found too.
    context.editors = &m_factory;
    // Takes the place of the modal event loop: the script is called with the dialog and its return
    // value counts as the dialog's result. Without it a dialog would wait for a person and the
    // test would hang.
    context.runModal = m_dialogs.runner();
    m_dispatch = std::make_unique<TreeDispatch>(std::move(context), std::move(table));
    return *m_dispatch;
}

// The short way for tests with a single entry: a table that holds this one node. A node number
// used here need not match the real tree, since the standard table is not involved.
void TestDispatch::run(int node, const EntrySpec& spec, const QString& caption)
{
    DispatchTable table;
    table.add(node, spec);
    dispatcher(std::move(table)).fcTreeView1DblClick(node, caption);
}

// ---- frame ------------------------------------------------------------------

void TestDispatch::frameNodeZeroAndNodesWithoutEntry()
{
    ScopedFakeUi ui; // any message would fail the test
    DispatchTable table;
    // The one entry of the table belongs to node 7, which is not clicked. If a click on another
    // number reached it, its message would come unexpected.
    table.add(7, MessageSpec{QStringLiteral("nie"), MsgDlgType::Information});
    TreeDispatch& d = dispatcher(std::move(table));
    d.fcTreeView1DblClick(0, QStringLiteral("Überschrift"));
    // These three numbers have no entry, yet the dispatch stays silent. That sets them apart from
    // node 1 in the next test, which has no entry either but answers with a notice.
    d.fcTreeView1DblClick(50, QStringLiteral("Outlook/Exchange"));
    d.fcTreeView1DblClick(51, QStringLiteral("Nicht verwenden"));
    d.fcTreeView1DblClick(40, QStringLiteral("keine Nummer im Baum"));
    QVERIFY(m_journal.isEmpty());
    QVERIFY(ui->requests().isEmpty());
}

void TestDispatch::frameNodeNotBuiltYet()
{
    ScopedFakeUi ui;
    // With {} the expectation leaves the text open; the full wording is compared below. It is
    // queued before the click because the message is answered while the dispatch runs.
    ui->expectMessage(mrOk, {}, MsgDlgType::Information);
    dispatcher({}).fcTreeView1DblClick(1, QStringLiteral("Lieferschein-Nummer"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().text,
             QStringLiteral("Diese Einstellung ist in dieser Version noch nicht verfügbar."));
    QVERIFY(m_journal.isEmpty());
    QCOMPARE(count("1=1"), 0);
}

// The number is the block plus the index in the selector: block 10 with index 2 gives company 12.
// A hidden selector gives -1. The suffix is the number as text from company 2 on and stays empty
// for -1, 0 and 1, so these share the plain parameter keys.
void TestDispatch::companyContext_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("name");
    QTest::newRow("selector hidden") << false << 0 << 2 << -1 << ""
                                     << "";
    QTest::newRow("block 0, company 2") << true << 0 << 2 << 2 << "2"
                                        << "Zweite GmbH";
    QTest::newRow("block 0, company 1") << true << 0 << 1 << 1 << ""
                                        << "Erste GmbH";
    QTest::newRow("block 0, all companies") << true << 0 << 0 << 0 << ""
                                            << "";
    QTest::newRow("block 10, company 12") << true << 10 << 2 << 12 << "12"
                                          << "Zwölfte AG";
}

void TestDispatch::companyContext()
{
    QFETCH(bool, visible);
    QFETCH(int, block);
    QFETCH(int, comboIndex);
    // Two names in the block starting at 0 and two in the one starting at 10. With different names
    // at the same index, a number computed without its block would show up as a wrong company
    // name.
    xSetFirmenName(1, QStringLiteral("Erste GmbH"));
    xSetFirmenName(2, QStringLiteral("Zweite GmbH"));
    xSetFirmenName(11, QStringLiteral("Elfte AG"));
    xSetFirmenName(12, QStringLiteral("Zwölfte AG"));
    QComboBox selector;
    // Fills the selector for one block; index 0 stands for all companies and index 1 for the first
    // company of the block.
    xGetUser_Firma_ItemsAdd(&selector, block, false);
    selector.setCurrentIndex(comboIndex);
    selector.setVisible(visible);
    if (!visible)
        selector.hide();
    const CompanyContext company = companyContextOf(&selector, block);
    // QTEST compares with the data column of that name directly, so these three columns need no
    // QFETCH.
    QTEST(company.number, "number");
    QTEST(company.suffix, "suffix");
    QTEST(company.name, "name");
}

// Checks where the company suffix lands in a key. With company 2, OnVariant turns AUTOKUVO/BCC
// into AUTOKUVO/BCC2, while OnName turns the long text AUTOKUVOKOPF into AUTOKUVOKOPF2. Company 1
// has an empty suffix and therefore uses the plain key.
void TestDispatch::companySuffixOnKeys()
{
    ScopedFakeUi ui;
    m_company = makeCompanyContext(true, 2, QStringLiteral("Zweite GmbH"));
    InputSpec spec;
    spec.key = {QStringLiteral("AUTOKUVO"), QStringLiteral("BCC"), CompanySuffix::OnVariant};
    spec.fields = {InputField{TextForm::Literal, QStringLiteral("BCC:"), {}, QStringLiteral("PARAMTEXT1")}};
    script(typeInputs({QStringLiteral("a@b.de")}));
    run(277, spec);
    QCOMPARE(value("PARAMTEXT1", "AUTOKUVO", "BCC2").toString(), QStringLiteral("a@b.de"));
    // The plain row must stay absent. Finding BCC2 alone would not show that the value was not
    // written to the key of company 1 too.
    QCOMPARE(count("PARAMVARIANTE='BCC'"), 0);

    // A long text carries the suffix on its name.
    InputSpec text;
    text.key = {QStringLiteral("AUTOKUVOKOPF"), {}, CompanySuffix::OnName};
    // A memo entry edits one long text in place of input lines. It is read back with
    // ReadJyvParamText and not through JYVPARAM.
    text.memo = true;
    script([](QDialog& dlg) {
        static_cast<TDlgInputPara&>(dlg).MemoText->setPlainText(QStringLiteral("Kopf"));
        return kResultSaved;
    });
    run(275, text);
    QCOMPARE(ReadJyvParamText(q(), QStringLiteral("AUTOKUVOKOPF2")), QStringLiteral("Kopf"));

    // Company 1 uses the plain keys.
    m_company = makeCompanyContext(true, 1, QStringLiteral("Erste GmbH"));
    script(typeInputs({QStringLiteral("c@d.de")}));
    run(277, spec);
    QCOMPARE(value("PARAMTEXT1", "AUTOKUVO", "BCC").toString(), QStringLiteral("c@d.de"));
}

// ---- choice -------------------------------------------------------------------

namespace {

// One data row of choice(). The cases share the key X/1 and the items 0 to 2 of base() and differ
// in how the index is stored, which rows are deleted first, what is preselected and what goes to
// the journal.
struct ChoiceCase
{
    const char* name;
    // A function that builds the spec when the case runs, so each run starts from a fresh one and
    // the case list stays free of shared state.
    std::function<ChoiceSpec()> spec;
    QStringList setup; // statements run before
    // The item the dialog should mark on opening, worked out from the setup rows before anything
    // is chosen.
    int expectedPreselection;
    int chosen;
    QString expectedRows; // "VARIANT:PARAMINT1;..." of the rows of name X, sorted
    QStringList expectedJournal;
    // 0 stands for "not compared", so a case that expects 0 in the field could not be expressed
    // here.
    int stateInt = 0; // iMieteBerBasis afterwards (field cases)
};

// The common ground of the choice cases: three items, so that index 0, a middle one and the last
// one can be told apart, and the key X/1. Whatever is not set here keeps the default of
// ChoiceSpec.
ChoiceSpec base(ChoiceStore store)
{
    ChoiceSpec spec;
    spec.key = {QStringLiteral("X"), QStringLiteral("1")};
    spec.items = {QStringLiteral("null"), QStringLiteral("eins"), QStringLiteral("zwei")};
    spec.store = store;
    return spec;
}

// The list is built once and kept, and the data rows carry an index into it, since the functions
// inside a case do not fit into a test data column as they are.
const QList<ChoiceCase>& choiceCases()
{
    static const QList<ChoiceCase> cases{
        {"index value, stored preselection",
         [] { return base(ChoiceStore::IndexValue); },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('X','1',2)"},
         2,
         1,
         "1:1",
         {"Parameter wurde geändert"}},
        {"index value, no row preselects the default",
         [] {
             ChoiceSpec s = base(ChoiceStore::IndexValue);
             // There is no row, so the preselection comes from here and not from the table. Item 0
             // is then chosen and stored as 0, which shows that 0 is a value of its own and not
             // "no row".
             s.noRowItem = 1;
             return s;
         },
         {},
         1,
         0,
         "1:0",
         {"Parameter wurde geändert"}},
        {"index + 1 with the upsert after deleting all rows",
         [] {
             ChoiceSpec s = base(ChoiceStore::IndexValue);
             // The stored value is the index plus 1, in both directions: the stored 2 preselects
             // item 1, and choosing item 2 stores 3.
             s.offset = 1;
             s.writer = Writer::Int1Q;
             // Variant 9 belongs to the same name and has to be gone afterwards, although the
             // choice itself writes variant 1 and nothing else.
             s.deleteBefore = DeleteScope::AllRows;
             return s;
         },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('X','1',2)",
          "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('X','9',9)"},
         1,
         2,
         "1:3",
         {"Parameter wurde geändert"}},
        {"switch on, item text then the change text",
         [] {
             ChoiceSpec s = base(ChoiceStore::Switch);
             // The preselection asks for the row of the key's own variant. The table holds X/7 and
             // not X/1, so the switch counts as off and noRowItem marks item 1.
             s.preselect = ChoicePreselect::SwitchRow;
             s.noRowItem = 1;
             // A text per item comes before the general change text. Item 0 is chosen, so the
             // journal gets "eingeschaltet" and then the usual row.
             s.journal.perItem = {QStringLiteral("eingeschaltet"), QStringLiteral("ausgeschaltet")};
             return s;
         },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','7')"},
         1,
         0,
         "1:",
         {"eingeschaltet", "Parameter wurde geändert"}},
        {"switch off deletes every row of the name",
         [] {
             // Item 0 is the "on" item when nothing else is set, so choosing item 1 switches off.
             // Both rows of the name go, X/7 included, and JournalSpec::none() keeps the journal
             // empty although the table changed.
             ChoiceSpec s = base(ChoiceStore::Switch);
             s.preselect = ChoicePreselect::SwitchRow;
             s.noRowItem = 1;
             s.journal = JournalSpec::none();
             return s;
         },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','1')",
          "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','7')"},
         0,
         1,
         "",
         {}},
        {"switch of the named variant keeps the other rows",
         [] {
             ChoiceSpec s = base(ChoiceStore::Switch);
             s.preselect = ChoicePreselect::SwitchRow;
             // Narrows the delete to X/1. The neighbour X/7 keeps its value 4, so the expected
             // rows are "1:;7:4", where the empty part after "1:" is a PARAMINT1 that was not set.
             s.deleteBefore = DeleteScope::Variant;
             s.journal = JournalSpec::text(QStringLiteral("nur dieser"));
             return s;
         },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('X','7',4)"},
         0,
         0,
         "1:;7:4",
         {"nur dieser"}},
        {"one variant per item",
         [] {
             ChoiceSpec s = base(ChoiceStore::VariantPerItem);
             // Here the variant of the row is the choice: row X/2 means item 2. Choosing item 1
             // has to remove X/2 and write X/1, or two items would be marked at once.
             s.preselect = ChoicePreselect::VariantRow;
             return s;
         },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','2')"},
         2,
         1,
         "1:",
         {"Parameter wurde geändert"}},
        {"one variant per item, the highest existing row preselects",
         [] {
             ChoiceSpec s = base(ChoiceStore::VariantPerItem);
             // Two items have a row at the same time. The higher one wins the preselection, and
             // saving it leaves one row, which brings the table back to a single choice.
             s.preselect = ChoicePreselect::VariantRow;
             return s;
         },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','1')",
          "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','2')"},
         2,
         2,
         "2:",
         {"Parameter wurde geändert"}},
        {"one variant per item, item 0 leaves no row",
         [] {
             ChoiceSpec s = base(ChoiceStore::VariantPerItem);
             // Item 0 has no row of its own: choosing it removes the others and writes nothing, so
             // an empty set of rows stands for item 0.
             s.preselect = ChoicePreselect::VariantRow;
             return s;
         },
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','2')"},
         2,
         0,
         "",
         {"Parameter wurde geändert"}},
        {"main-window field preselects and follows",
         [] {
             ChoiceSpec s = base(ChoiceStore::IndexValue);
             s.offset = 1;
             // The preselection comes from the main-window field and not from the table. choice()
             // sets the field to 3, and with offset 1 that marks item 2. Choosing item 0 stores 1
             // in the table and in the field.
             s.preselect = ChoicePreselect::Field;
             s.field.intField = &ProgramState::iMieteBerBasis;
             // The texts are computed after the field has taken the new value: the second one is
             // expected to end in ": 1", while the field still held 3 when the dialog opened.
             s.journal.compute = [](EntryRun& run) {
                 return QStringList{kProtokollText + QString(),
                                    run.protokollText() + QStringLiteral(": ") +
                                        QString::number(run.state().iMieteBerBasis)};
             };
             return s;
         },
         {},
         2,
         0,
         "1:1",
         {"Parameter wurde geändert", "Parameter wurde geändert: 1"},
         1},
    };
    return cases;
}

} // namespace

void TestDispatch::choice_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < choiceCases().size(); ++i)
        QTest::newRow(choiceCases().at(i).name) << i;
}

// Runs one case from setup to journal. The script reads the preselected item while the dialog is
// open and then chooses, so both sides of the dialog are covered by one dispatch.
void TestDispatch::choice()
{
    QFETCH(int, index);
    const ChoiceCase& c = choiceCases().at(index);
    ScopedFakeUi ui;
    for (const QString& sql : c.setup)
        exec(sql);
    // Start value for the case that preselects from the field: 3 less the offset 1 gives item 2.
    m_state.iMieteBerBasis = 3;
    // A value none of the cases expects. If the script did not run, the comparison below fails
    // with it and does not pass by chance.
    int preselected = -2;
    script([&](QDialog& dlg) {
        preselected = static_cast<CheckListDialog&>(dlg).defaultValue();
        return choose(c.chosen)(dlg);
    });
    run(23, c.spec(), QStringLiteral("Miet-Berechnung"));
    QCOMPARE(preselected, c.expectedPreselection);

    OpenQryAdo(q(), QStringList{"SELECT PARAMVARIANTE, PARAMINT1 FROM ~JYVPARAM WHERE PARAMNAME='X' "
                                "ORDER BY PARAMVARIANTE"});
    QStringList rows;
    // Variant and number, and nothing after the colon when PARAMINT1 is NULL. That is how the
    // cases tell a bare switch row ("1:") from a stored 0 ("1:0").
    for (; !q()->eof(); q()->next())
        rows << q()->fieldByName("PARAMVARIANTE").asString() + ':' + q()->fieldByName("PARAMINT1").asString();
    q()->close();
    QCOMPARE(rows.join(';'), c.expectedRows);

    QStringList journal;
    for (const auto& row : m_journal) {
        QCOMPARE(row.first, QStringLiteral("Miet-Berechnung"));
        journal << row.second;
    }
    QCOMPARE(journal, c.expectedJournal);
    if (c.stateInt)
        QCOMPARE(m_state.iMieteBerBasis, c.stateInt);
}

// Two entries that share one choice dialog. The second sets a different caption and prompt form
// and has no hints, so anything the first entry left in the dialog would be seen.
void TestDispatch::choiceSettings()
{
    ScopedFakeUi ui;
    ChoiceSpec spec = base(ChoiceStore::IndexValue);
    spec.items = {QStringLiteral("a"), QStringLiteral("b")};
    spec.hints = {QStringLiteral("Hinweis a"), QStringLiteral("Hinweis b")};
    // May be used after the dispatch has returned, because the choice dialog is kept and used
    // again. The input dialog is freed after its entry, see inputPrefillAndLayout().
    CheckListDialog* seen = nullptr;
    script([&](QDialog& dlg) {
        seen = qobject_cast<CheckListDialog*>(&dlg);
        return int(QDialog::Rejected);
    });
    DispatchTable table;
    // The table takes a copy here. The changes to spec below belong to node 332 alone, and node 98
    // still shows its hints.
    table.add(98, spec);
    spec.captionOf = [](EntryRun& run) { return "Auswahl (" + run.company().name + ")"; };
    m_company = makeCompanyContext(true, 2, "Zweite GmbH");
    // The prompt becomes the bare node text, "DMS-System". Node 98 keeps the default form, which
    // adds a colon: "Knoten:".
    spec.promptForm = TextForm::NodeText;
    spec.hints.clear();
    table.add(332, spec);
    TreeDispatch& d = dispatcher(std::move(table));
    d.fcTreeView1DblClick(98, QStringLiteral("Knoten"));
    QVERIFY(seen);
    QCOMPARE(seen->objectName(), QStringLiteral("chkDlg"));
    QCOMPARE(seen->captionTitle(), QStringLiteral("Auswahl"));
    QCOMPARE(seen->prompt(), QStringLiteral("Knoten:"));
    QCOMPARE(seen->items(), (QStringList{"a", "b"}));
    // The item widgets are numbered from 0, so chkItem1 is the second item and carries the second
    // hint.
    QCOMPARE(seen->findChild<QWidget*>("chkItem1")->toolTip(), QStringLiteral("Hinweis b"));
    QCOMPARE(seen->width(), 500);

    // The next entry overwrites every setting of the same dialog.
    CheckListDialog* first = seen;
    script([&](QDialog& dlg) {
        seen = qobject_cast<CheckListDialog*>(&dlg);
        return int(QDialog::Rejected);
    });
    d.fcTreeView1DblClick(332, QStringLiteral("DMS-System"));
    // The same object again. This is what makes the two checks on the hints worth having: the
    // tooltip of the first entry would still be there if it were not cleared.
    QCOMPARE(seen, first);
    QCOMPARE(seen->captionTitle(), QStringLiteral("Auswahl (Zweite GmbH)"));
    QCOMPARE(seen->prompt(), QStringLiteral("DMS-System"));
    QVERIFY(seen->hints().isEmpty());
    QCOMPARE(seen->findChild<QWidget*>("chkItem1")->toolTip(), QString());
}

// A cancelled choice must leave three things alone: the switch row, the journal and the field. The
// field starts as true, the state that matches the stored row, so a write of "off" would show in
// both.
void TestDispatch::choiceCancelledWritesNothing()
{
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('X','1')");
    ChoiceSpec spec = base(ChoiceStore::Switch);
    spec.onItem = 1;
    spec.field.boolField = &ProgramState::bAutoDispo;
    m_state.bAutoDispo = true;
    script(cancelled());
    run(5, spec);
    QCOMPARE(count("PARAMNAME='X'"), 1);
    QVERIFY(m_journal.isEmpty());
    QVERIFY(m_state.bAutoDispo);
}

namespace {

// A choice whose write the database refuses. In the cases with a delete first, the rows are
// already gone inside the transaction when the write fails, so the test sees whether they come
// back.
struct RefusedChoice
{
    const char* name;
    std::function<ChoiceSpec()> spec;
    int chosen;
};

const QList<RefusedChoice>& refusedChoices()
{
    static const QList<RefusedChoice> cases{
        {"index value: every row deleted, then the upsert",
         [] {
             ChoiceSpec s = base(ChoiceStore::IndexValue);
             s.offset = 1;
             s.writer = Writer::Int1Q;
             s.deleteBefore = DeleteScope::AllRows;
             return s;
         },
         2},
        {"switch on: every row deleted, then the switch row",
         [] {
             ChoiceSpec s = base(ChoiceStore::Switch);
             // The chosen item is the "on" item, so a row has to be written. Switching off would
             // only delete and would not meet the refusal, which covers writes.
             s.onItem = 1;
             return s;
         },
         1},
        {"switch of the named variant",
         [] {
             ChoiceSpec s = base(ChoiceStore::Switch);
             s.key.variant = QStringLiteral("5"); // not stored yet: switching on writes it
             s.onItem = 1;
             s.deleteBefore = DeleteScope::Variant;
             return s;
         },
         1},
        {"one variant per item",
         [] {
             ChoiceSpec s = base(ChoiceStore::VariantPerItem);
             // Item 2 has no row yet, as the seed holds the variants 1 and 7. Choosing it needs an
             // insert, and that insert is refused.
             s.onItem = 2;
             return s;
         },
         2},
        {"own store",
         [] {
             ChoiceSpec s = base(ChoiceStore::Hook);
             s.onItem = 1;
             // The entry stores through its own code. It deletes and writes in two steps without
             // any transaction handling of its own, and the dispatch is expected to undo both when
             // the second step fails.
             s.storeHook = [](EntryRun& run, int index) {
                 deleteRows(run, {"X", {}}, DeleteScope::AllRows);
                 // With an empty list of assignments the row consists of its key alone.
                 writeAssignments(run, {"X", QString::number(index)}, {});
             };
             return s;
         },
         1},
    };
    return cases;
}

} // namespace

void TestDispatch::choiceWriteRefused_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < refusedChoices().size(); ++i)
        QTest::newRow(refusedChoices().at(i).name) << i;
}

// The write after the delete is refused by the database: the rows stored before are
// all still there, the error is shown, no journal row, the main-window field stays.
void TestDispatch::choiceWriteRefused()
{
    QFETCH(int, index);
    const RefusedChoice& c = refusedChoices().at(index);
    ScopedFakeUi ui;
    // Seeded before the refusal is set up, because these inserts meet its condition too. X/7 is
    // there to show that rows of other variants come back as well.
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('X','1',2)");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('X','7',4)");
    const QString before = rowsOf("X");
    QVERIFY(refuseWrites("NEW.PARAMNAME='X'"));
    ChoiceSpec spec = c.spec();
    // Added to each case so that a field set before the write went through would be noticed: the
    // chosen item is the "on" item of the switch cases and would turn bAutoDispo to true.
    spec.field.boolField = &ProgramState::bAutoDispo;
    m_state.bAutoDispo = false;
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    script(choose(c.chosen));
    run(23, spec);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(rowsOf("X"), before);
    QVERIFY(m_journal.isEmpty());
    QVERIFY(!m_state.bAutoDispo);
}

// ---- input --------------------------------------------------------------------

void TestDispatch::inputNumbers_data()
{
    // The enumeration travels as int and is turned back into ValueKind in the test. An empty
    // message means the input is accepted; an invalid "stored" means it is refused and the old
    // value stays.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("emptyIsZero");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored"); // invalid: refused
    QTest::addColumn<QString>("message");
    const int i = int(ValueKind::Int), t = int(ValueKind::IntAsText), f = int(ValueKind::Float);
    QTest::newRow("integer plain") << i << false << "-3" << QVariant(-3) << "";
    QTest::newRow("integer with blanks") << i << false << " 42 " << QVariant(42) << "";
    // In German notation "1.234" could mean a thousand and more, in another one a fraction. The
    // field takes neither reading and refuses the input.
    QTest::newRow("integer German thousands refused")
        << i << false << "1.234" << QVariant()
        << "\"1.234\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine ganze Zahl (nur Ziffern, "
           "ohne Punkt und Komma).";
    QTest::newRow("integer comma refused") << i << false << "1,000" << QVariant()
                                           << "\"1,000\" ist keine gültige Zahl für \"Knoten\": erwartet "
                                              "wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("integer letters") << i << false << "12a" << QVariant()
                                     << "\"12a\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine "
                                        "ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("integer empty refused") << i << false << "" << QVariant()
                                           << "\"\" ist keine gültige Zahl für \"Knoten\": erwartet wird "
                                              "eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    // An empty integer field is an error unless the entry asks for 0 through emptyIsZero. The row
    // above has the same input without the flag.
    QTest::newRow("integer empty gives 0") << i << true << "" << QVariant(0) << "";
    QTest::newRow("as text: integer literal") << t << false << "7" << QVariant(7) << "";
    // IntAsText takes an empty field as 0 without the flag, yet it still refuses letters, as the
    // next row shows.
    QTest::newRow("as text: empty gives 0") << t << false << "" << QVariant(0) << "";
    QTest::newRow("as text: letters refused") << t << false << "x" << QVariant()
                                              << "\"x\" ist keine gültige Zahl für \"Knoten\": erwartet wird "
                                                 "eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("float German") << f << false << "1,1" << QVariant(1.1) << "";
    // The point is refused even though "1.25" would be a number elsewhere. Read as a thousands
    // point it would give 125, so a silent guess could be wrong by a factor of 100.
    QTest::newRow("float point refused")
        << f << false << "1.25" << QVariant()
        << "\"1.25\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine Zahl; das Dezimalzeichen ist "
           "das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("float German grouped refused")
        << f << false << "1.234,5" << QVariant()
        << "\"1.234,5\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine Zahl; das Dezimalzeichen "
           "ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    // Six places are typed while the test sets four decimals. The input is refused with the limits
    // named and is not rounded to 0,1235, so what is stored equals what was typed.
    QTest::newRow("float more places than the column")
        << f << false << "0,123456" << QVariant()
        << "\"0,123456\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine Zahl mit höchstens 15 "
           "Stellen vor und 4 Stellen nach dem Komma.";
    QTest::newRow("float letters")
        << f << false << "abc" << QVariant()
        << "\"abc\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine Zahl; das Dezimalzeichen ist "
           "das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("float infinity")
        << f << false << "inf" << QVariant()
        << "\"inf\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine Zahl; das Dezimalzeichen ist "
           "das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("float nan") << f << false << "nan" << QVariant()
                               << "\"nan\" ist keine gültige Zahl für \"Knoten\": erwartet wird eine Zahl; "
                                  "das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
}

void TestDispatch::inputNumbers()
{
    QFETCH(int, kind);
    QFETCH(bool, emptyIsZero);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    // Both columns start with a known value, 5 and 2.5. After a refused input they must still hold
    // them, which a row without values could not show.
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMFLOAT1) VALUES ('N','1',5,2.5)");
    const QString column = kind == int(ValueKind::Float) ? "PARAMFLOAT1" : "PARAMINT1";
    InputSpec spec;
    spec.key = {"N", "1"};
    InputField field{TextForm::NodeTextColon, {}, {}, column, ValueKind(kind)};
    field.emptyIsZero = emptyIsZero;
    field.decimals = 4;
    spec.fields = {field};
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    script(typeInputs({typed}));
    run(1, spec);
    QVERIFY(ui->verifyAllConsumed());

    // SQLite keeps what the statement gave: an integer literal stays an integer.
    const bool sqlite = m_backend == QLatin1String("sqlite");
    // typeof() exists in SQLite. For the other database the query selects the constant 'integer'
    // in its place, so the comparison further down needs no second branch.
    const QString typeOf = sqlite ? "typeof(" + column + ")" : QStringLiteral("'integer'");
    OpenQryAdo(q(), QStringList{"SELECT " + column + " AS V, " + typeOf +
                                " AS T FROM ~JYVPARAM WHERE PARAMNAME='N'"});
    // Read before close(), since the field values belong to the open result set.
    const QVariant v = q()->fieldByName("V").value();
    const QString type = q()->fieldByName("T").asString();
    q()->close();
    if (!stored.isValid()) {
        // The untouched start value, 5 for the integer column and 2.5 for the float column. The
        // empty journal shows that a refused input counts as no change at all.
        QCOMPARE(v.toDouble(), column == "PARAMINT1" ? 5.0 : 2.5);
        QVERIFY(m_journal.isEmpty());
        return;
    }
    if (kind == int(ValueKind::Float)) {
        QCOMPARE(v.toDouble(), stored.toDouble());
    } else {
        QCOMPARE(v.toInt(), stored.toInt());
        // The point of the IntAsText rows: a typed 7 must arrive as an integer literal and not as
        // a quoted text.
        QCOMPARE(type, QStringLiteral("integer"));
    }
    QCOMPARE(m_journal.size(), 1);
    QCOMPARE(m_journal.first().second, QStringLiteral("Parameter wurde geändert"));
}

// Looks at the input dialog before anything is typed: caption, labels, prefilled values, length
// limits and the hidden delete button. It leaves with Abbrechen, so the journal must stay empty.
void TestDispatch::inputPrefillAndLayout()
{
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMFLOAT1) VALUES ('P','1','abc',1.1)");
    InputSpec spec;
    spec.key = {"P", "1"};
    spec.hint = QStringLiteral("Standard: -3 Tage");
    InputField text{TextForm::Literal, "Text:", "Tage", "PARAMTEXT1", ValueKind::Text};
    text.upperCase = true;
    // The default 10.0 is not used because the row has a value. The stored 1.1 is shown with four
    // decimals and a comma: "1,1000".
    InputField number{TextForm::Literal, "Faktor:", {}, "PARAMFLOAT1", ValueKind::Float, QVariant(10.0), 4};
    InputField missing{TextForm::NodeTextColon, {}, {}, "PARAMINT1", ValueKind::Int, QVariant(7)};
    // A key of its own for one field. There is no such row, so the field shows its default 7.
    missing.key = ParamKey{"P", "fehlt"};
    InputField secret{TextForm::Literal, "Kennwort:", {}, "PARAMTEXT2", ValueKind::Text};
    secret.password = true;
    spec.fields = {text, number, missing, secret};
    // Becomes null by itself when the dialog is destroyed, so the test can check after the run
    // that the entry freed it.
    QPointer<TDlgInputPara> seen;
    script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seen = &input;
        // QCOMPARE and QVERIFY leave the enclosing function with a plain return, which does not
        // compile in a lambda that returns an int. The inner lambda returns void and is called on
        // the spot. A failed check ends it early, and the script still returns a result.
        [&] {
            QCOMPARE(input.windowTitle(), QStringLiteral("Zeitraum"));
            QCOMPARE(input.labText->text(), QStringLiteral("Zeitraum eingeben"));
            QCOMPARE(input.label(1)->text(), QStringLiteral("Text:"));
            QCOMPARE(input.behindLabel(1)->text(), QStringLiteral("Tage"));
            QCOMPARE(input.input(1)->text(), QStringLiteral("abc"));
            // The limit follows the column and not the spec, which names none: 100 characters for
            // PARAMTEXT1 here and 60 for PARAMTEXT2 further down.
            QCOMPARE(input.input(1)->maxLength(), 100);
            QCOMPARE(input.input(2)->text(), QStringLiteral("1,1000"));
            QCOMPARE(input.label(3)->text(), QStringLiteral("Zeitraum:"));
            QCOMPARE(input.input(3)->text(), QStringLiteral("7"));
            QCOMPARE(input.input(4)->echoMode(), QLineEdit::Password);
            QCOMPARE(input.input(4)->maxLength(), 60);
            QCOMPARE(input.labHinweis->text(), QStringLiteral("Standard: -3 Tage"));
            QVERIFY(input.btnDeleteParam->isHidden());
            // The stored "abc" is shown unchanged when the dialog opens. The first key turns the
            // whole text to upper case, so "abc" plus "d" reads "ABCD".
            QTest::keyClicks(input.input(1), QStringLiteral("d"));
            QCOMPARE(input.input(1)->text(), QStringLiteral("ABCD"));
        }();
        return int(kResultCancelled);
    });
    run(32, spec, QStringLiteral("Zeitraum"));
    QVERIFY(seen.isNull()); // freed after the entry
    QVERIFY(m_journal.isEmpty());
}

// Two fields with different keys mean two rows written one after the other. The first would
// succeed on its own, so a count of 0 afterwards shows that both belong to one transaction.
void TestDispatch::inputRowsInOneTransaction()
{
    ScopedFakeUi ui;
    InputSpec spec;
    spec.key = {"A", "1"};
    InputField first{TextForm::Literal, "Eins:", {}, "PARAMTEXT1", ValueKind::Text};
    InputField second{TextForm::Literal, "Zwei:", {}, "PARAMTEXT1", ValueKind::Text};
    second.key = ParamKey{"A", QStringLiteral("VARIANTE_VIEL_ZU_LANG")}; // refused by the key width
    spec.fields = {first, second};
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    script(typeInputs({"x", "y"}));
    run(315, spec);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(count("PARAMNAME='A'"), 0); // the first row went back with the second
    QVERIFY(m_journal.isEmpty());
}

// The length is checked again when the dialog closes, apart from the limit of the input line. 61
// characters are one more than PARAMTEXT2 takes, and the message names the field without its
// colon.
void TestDispatch::inputTooLongText()
{
    ScopedFakeUi ui;
    InputSpec spec;
    spec.key = {"L", "1"};
    spec.fields = {InputField{TextForm::Literal, "Betreff:", {}, "PARAMTEXT2", ValueKind::Text}};
    ui->expectMessage(mrOk, QStringLiteral("Die Eingabe \"Betreff\" ist zu lang: höchstens 60 Zeichen."),
                      MsgDlgType::Error);
    script([](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        input.input(1)->setMaxLength(200); // as if it came in some other way
        input.input(1)->setText(QString(61, QLatin1Char('x')));
        return kResultSaved;
    });
    run(276, spec);
    QCOMPARE(count("PARAMNAME='L'"), 0);
    QVERIFY(m_journal.isEmpty());
}

// Covers the ways out of an input dialog that do not save. Two rows exist at the start, so
// rowsLeft is 2 when nothing was deleted and 0 after a confirmed delete.
void TestDispatch::inputCancelAndDelete_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("confirm"); // answer to the question, 0: none asked
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<bool>("databaseRefuses"); // the delete of the second row
    QTest::newRow("cancelled") << int(kResultCancelled) << 0 << 2 << QStringList{} << false;
    QTest::newRow("delete confirmed")
        << int(kResultDeleteParam) << int(mrYes) << 0 << QStringList{"gelöscht"} << false;
    QTest::newRow("delete refused") << int(kResultDeleteParam) << int(mrNo) << 2 << QStringList{} << false;
    QTest::newRow("second delete refused by the database")
        << int(kResultDeleteParam) << int(mrYes) << 2 << QStringList{} << true;
}

void TestDispatch::inputCancelAndDelete()
{
    QFETCH(int, result);
    QFETCH(int, confirm);
    QFETCH(int, rowsLeft);
    QFETCH(QStringList, journal);
    QFETCH(bool, databaseRefuses);
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUTOEMAIL','SMTPSSL','host')");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUTOEMAIL','SMTPSSLPW','pw')");
    // The refusal hits the second key of the delete list below. By then the first row is already
    // deleted, and it has to come back with the rollback.
    if (databaseRefuses)
        QVERIFY(refuseDeletes("OLD.PARAMVARIANTE='SMTPSSLPW'"));
    InputSpec spec;
    spec.key = {"AUTOEMAIL", "SMTPSSL"};
    spec.fields = {InputField{TextForm::Literal, "Host:", {}, "PARAMTEXT1", ValueKind::Text}};
    spec.deleteButton = InputDelete{QStringLiteral("Parameter löschen?"),
                                    {ParamKey{"AUTOEMAIL", "SMTPSSL"}, ParamKey{"AUTOEMAIL", "SMTPSSLPW"}},
                                    JournalSpec::text(QStringLiteral("gelöscht"))};
    // 0 stands for "no question expected". The expectation is then not queued, and a question that
    // came up all the same would find no answer.
    if (confirm)
        ui->expectMessage(confirm, QStringLiteral("Parameter löschen?"), MsgDlgType::Confirmation);
    if (databaseRefuses)
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        [&] { QVERIFY(!input.btnDeleteParam->isHidden()); }();
        // A changed text that must not reach the table: neither Abbrechen nor the delete button
        // saves the fields. The row is compared with "host" afterwards.
        input.input(1)->setText(QStringLiteral("anders"));
        return result;
    });
    run(318, spec);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(count("PARAMNAME='AUTOEMAIL'"), rowsLeft);
    if (rowsLeft)
        QCOMPARE(value("PARAMTEXT1", "AUTOEMAIL", "SMTPSSL").toString(), QStringLiteral("host"));
    if (rowsLeft)
        QCOMPARE(value("PARAMTEXT1", "AUTOEMAIL", "SMTPSSLPW").toString(), QStringLiteral("pw"));
    QStringList written;
    for (const auto& row : m_journal)
        written << row.second;
    QCOMPARE(written, journal);
}

void TestDispatch::inputJournalWithLiterals()
{
    ScopedFakeUi ui;
    InputSpec spec;
    spec.key = {"Auftr", "Zeit"};
    // No row is seeded, so the fields show their defaults. The third one is left as it is and
    // still gets stored, because saving writes the shown value of each field and not just the
    // changed ones.
    spec.fields = {InputField{TextForm::Literal, "Von:", {}, "PARAMTEXT1", ValueKind::Text, "08:00"},
                   InputField{TextForm::Literal, "Bis:", {}, "PARAMTEXT2", ValueKind::Text, "18:00"},
                   InputField{TextForm::Literal, "Einheit:", {}, "PARAMTEXT3", ValueKind::Text, "Tage"}};
    QStringList literals;
    // The check gets the typed values also as finished SQL literals, quotes included: 08:00
    // arrives as '08:00'. Keeping them here lets the journal text below repeat exactly what was
    // written.
    spec.check = [&](EntryRun&, const InputValues& values) {
        literals = values.literals;
        return true;
    };
    // Relies on the order of steps: the check has filled the literals by the time the journal is
    // computed. at() would fail on the empty list if the journal came first. Two texts make two
    // journal rows.
    spec.journal.compute = [&](EntryRun&) {
        return QStringList{"Auftr / Zeit :  / PARAMTEXT1 = " + literals.at(0) +
                               " / PARAMTEXT2 = " + literals.at(1) + " / PARAMTEXT3 = " + literals.at(2),
                           kProtokollText};
    };
    script([](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        [&] {
            QCOMPARE(input.input(1)->text(), QStringLiteral("08:00"));
            QCOMPARE(input.input(3)->text(), QStringLiteral("Tage"));
        }();
        input.input(2)->setText(QStringLiteral("19:30"));
        return kResultSaved;
    });
    run(17, spec);
    // The spec says Auftr/Zeit, while the row is found under AUFTR/ZEIT: keys are stored in upper
    // case.
    QCOMPARE(value("PARAMTEXT2", "AUFTR", "ZEIT").toString(), QStringLiteral("19:30"));
    QCOMPARE(value("PARAMTEXT3", "AUFTR", "ZEIT").toString(), QStringLiteral("Tage"));
    QCOMPARE(m_journal.size(), 2);
    QCOMPARE(m_journal.at(0).second,
             QStringLiteral(
                 "Auftr / Zeit :  / PARAMTEXT1 = '08:00' / PARAMTEXT2 = '19:30' / PARAMTEXT3 = 'Tage'"));
    QCOMPARE(m_journal.at(1).second, QStringLiteral("Parameter wurde geändert"));
}

void TestDispatch::inputOwnCheck()
{
    ScopedFakeUi ui;
    InputSpec spec;
    spec.key = {"R", "1"};
    spec.fields = {InputField{TextForm::Literal, "Tage:", {}, "PARAMINT1", ValueKind::Int}};
    spec.writer = Writer::Int1Q;
    // The entry's own limit, asked after the text has become a number and before anything is
    // written. It shows its message itself, and returning false ends the entry without a further
    // one. 100 is still allowed, 101 is not.
    spec.check = [](EntryRun&, const InputValues& values) {
        if (values.values.at(0).toInt() <= 100)
            return true;
        uiServices().messageDlg(QStringLiteral("Höchstens 100!"), MsgDlgType::Error, mbOK);
        return false;
    };
    ui->expectMessage(mrOk, QStringLiteral("Höchstens 100!"));
    script(typeInputs({"101"}));
    run(266, spec);
    QCOMPARE(count("PARAMNAME='R'"), 0);
    script(typeInputs({"100"}));
    run(266, spec);
    QCOMPARE(value("PARAMINT1", "R", "1").toInt(), 100);
    // One row for two runs: the refused 101 left none, the accepted 100 left this one.
    QCOMPARE(m_journal.size(), 1);
}

// ---- editor -------------------------------------------------------------------

void TestDispatch::editorJournal_data()
{
    // The result 1 stands for OK, 2 for Abbrechen and 3 for an aborted dialog. With AnyResult the
    // journal gets its row however the dialog ends, since the dispatch cannot know whether the
    // editor has stored something in the meantime.
    QTest::addColumn<int>("when");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("otherText");
    QTest::addColumn<QStringList>("journal");
    const int any = int(EditorJournal::AnyResult), ok = int(EditorJournal::OnlyOnOk);
    const QString usual = QStringLiteral("Dieser Parameter wurde wahrscheinlich bearbeitet");
    QTest::newRow("any result, OK") << any << 1 << "" << QStringList{usual};
    QTest::newRow("any result, Abbrechen") << any << 2 << "" << QStringList{usual};
    QTest::newRow("any result, aborted") << any << 3 << "" << QStringList{usual};
    QTest::newRow("only on OK, OK") << ok << 1 << "" << QStringList{usual};
    QTest::newRow("only on OK, Abbrechen") << ok << 2 << "" << QStringList{};
    // The other text replaces the usual one when the dialog did not end with OK. With OK the usual
    // text stays, as this row shows; the next one has the same setting with Abbrechen.
    QTest::newRow("other text, OK") << any << 1 << "möglicherweise" << QStringList{usual};
    QTest::newRow("other text, Abbrechen") << any << 2 << "möglicherweise" << QStringList{"möglicherweise"};
}

void TestDispatch::editorJournal()
{
    QFETCH(int, when);
    QFETCH(int, result);
    QFETCH(QString, otherText);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    m_factory.add("TDlgFake", [](QWidget* owner) { return std::make_unique<FakeEditor>(owner); });
    EditorSpec spec;
    spec.className = "TDlgFake";
    spec.journalWhen = EditorJournal(when);
    spec.otherResultText = otherText;
    script([result](QDialog&) { return result; });
    run(39, spec);
    QStringList written;
    for (const auto& row : m_journal)
        written << row.second;
    QCOMPARE(written, journal);
    // The dialog is created once and freed once for each way it can end. A dialog left alive would
    // show as freed 0.
    QCOMPARE(FakeEditor::created, 1);
    QCOMPARE(FakeEditor::freed, 1);
}

// Follows an editor entry through its steps: the properties in "before", then "prepare", then the
// dialog, then "after" and the journal. The fake editor records the properties it is given, so
// their order can be compared.
void TestDispatch::editorOpenerContract()
{
    ScopedFakeUi ui;
    m_factory.add("TDlgFake", [](QWidget* owner) { return std::make_unique<FakeEditor>(owner); });
    m_company = makeCompanyContext(true, 2, "Zweite GmbH");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('EXTRAPOSTEXT','1','alt')");
    EditorSpec spec;
    spec.className = "TDlgFake";
    spec.captionFromNode = true;
    spec.editMode = true;
    // Each item names an object, a property and a value. An empty name addresses the dialog
    // itself, while "edFake" addresses a child by its object name.
    spec.before = {{{}, "sBereich", "L"}, {"edFake", "toolTip", "Hinweis"}};
    // Runs after the properties and before the dialog opens. It hands over company 2 as a number
    // and as a suffix and fills the edit from the database.
    spec.prepare = [](EntryRun& run, QDialog& dlg) {
        dlg.setProperty("iFirmenID", run.company().number);
        dlg.setProperty("sFirmenID", run.company().suffix);
        static_cast<FakeEditor&>(dlg).edit->setText(GetParamText1(run.qry(), "ExtraPosText", "1", ""));
    };
    // Its return value decides about the journal: false means nothing was changed. The text is
    // trimmed first, so "alt " would count as unchanged and "  neu " is stored as "neu".
    spec.after = [](EntryRun& run, QDialog& dlg, int result) {
        const QString text = static_cast<FakeEditor&>(dlg).edit->text().trimmed();
        if (result != kResultSaved || text == "alt")
            return false;
        writeAssignments(run, {"ExtraPosText", "1"}, {"PARAMTEXT1=" + GetSQLString(text)});
        return true;
    };
    spec.journalWhen = EditorJournal::OnlyOnOk;
    spec.journal = JournalSpec::text("Text für autom.angelegtes Zusatz-Kapitel wurde gändert");
    QStringList recorded;
    script([&](QDialog& dlg) {
        auto& fake = static_cast<FakeEditor&>(dlg);
        // Copied first, while it holds just what the dispatch set before opening the dialog.
        recorded = fake.recorded;
        [&] {
            QCOMPARE(fake.windowTitle(), QStringLiteral("Zusatz-Kapitel"));
            QVERIFY(!fake.labBearb->isHidden());
            QCOMPARE(fake.edit->toolTip(), QStringLiteral("Hinweis"));
            QCOMPARE(fake.edit->text(), QStringLiteral("alt"));
        }();
        fake.edit->setText(QStringLiteral("  neu "));
        return kResultSaved;
    });
    run(19, spec, "Zusatz-Kapitel");
    QCOMPARE(recorded, (QStringList{"sBereich=L", "iFirmenID=2", "sFirmenID=2"}));
    QCOMPARE(value("PARAMTEXT1", "EXTRAPOSTEXT", "1").toString(), QStringLiteral("neu"));
    QCOMPARE(m_journal.size(), 1);

    // Unchanged text: nothing written, no journal row.
    script([](QDialog&) { return kResultSaved; });
    m_journal.clear();
    // Puts the old text back after the first part stored "neu". The dialog then shows "alt" and
    // returns it untouched, so "after" returns false and the journal stays empty in spite of the
    // OK.
    exec("UPDATE ~JYVPARAM SET PARAMTEXT1='alt' WHERE PARAMNAME='EXTRAPOSTEXT'");
    run(19, spec, "Zusatz-Kapitel");
    QVERIFY(m_journal.isEmpty());
    QCOMPARE(FakeEditor::created, 2);
    QCOMPARE(FakeEditor::freed, 2);
}

// An entry may name a dialog the factory does not know. The person gets a notice with the class
// name, no dialog opens and nothing is journaled, as nothing can have been edited.
void TestDispatch::editorNotRegistered()
{
    ScopedFakeUi ui;
    ui->expectMessage(mrOk, {}, MsgDlgType::Information);
    EditorSpec spec;
    spec.className = "TDlgNochNichtDa";
    run(4, spec);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().text,
             QStringLiteral("Der Dialog \"TDlgNochNichtDa\" ist in dieser Version noch nicht verfügbar."));
    QVERIFY(m_journal.isEmpty());
    QVERIFY(m_dialogs.shown().isEmpty());
}

void TestDispatch::editorReadBackFailure()
{
    ScopedFakeUi ui;
    m_factory.add("TDlgFake", [](QWidget* owner) { return std::make_unique<FakeEditor>(owner); });
    EditorSpec spec;
    spec.className = "TDlgFake";
    // Writes a row and then fails, as a database error halfway through reading back would. The
    // error has to reach the message box, the row has to go back, and the dialog has to be freed
    // on this way out too.
    spec.after = [](EntryRun& run, QDialog&, int) {
        writeAssignments(run, {"G", "1"}, {"PARAMTEXT1='a'"});
        throw DbError(QStringLiteral("Schreiben abgelehnt"));
        // Is not reached, but gives the lambda its bool result. Without a return statement it
        // would be deduced as void and would not fit the callback.
        return true;
    };
    ui->expectMessage(mrOk, QStringLiteral("Schreiben abgelehnt"), MsgDlgType::Error);
    script([](QDialog&) { return kResultSaved; });
    run(175, spec);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(count("PARAMNAME='G'"), 0);
    QVERIFY(m_journal.isEmpty());
    QCOMPARE(FakeEditor::freed, 1);
}

// ---- yes/no -------------------------------------------------------------------

void TestDispatch::yesNo_data()
{
    // The rows Y/5 and Y/X exist at the start. SetBoth replaces them by one row "1" or "0". Switch
    // keeps or removes X and leaves 5 alone. CheckRow works the other way round: its row stands
    // for No, so Yes deletes it. Cancel changes nothing in the SetBoth row, where it is tried.
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("rows"); // variants of name Y, sorted
    QTest::addColumn<QStringList>("journal");
    const int both = int(YesNoForm::SetBoth), sw = int(YesNoForm::Switch), check = int(YesNoForm::CheckRow);
    QTest::newRow("set both, Yes") << both << int(mrYes) << "1" << QStringList{"an"};
    QTest::newRow("set both, No") << both << int(mrNo) << "0" << QStringList{"aus"};
    QTest::newRow("set both, Cancel") << both << int(mrCancel) << "5;X" << QStringList{};
    QTest::newRow("switch, Yes") << sw << int(mrYes) << "5;X" << QStringList{"an"};
    QTest::newRow("switch, No") << sw << int(mrNo) << "5" << QStringList{"aus"};
    QTest::newRow("check row, Yes") << check << int(mrYes) << "5" << QStringList{"an"};
    QTest::newRow("check row, No") << check << int(mrNo) << "5;X" << QStringList{"aus"};
}

void TestDispatch::yesNo()
{
    QFETCH(int, form);
    QFETCH(int, answer);
    QFETCH(QString, rows);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('Y','5')");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('Y','X')");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('Z','1')");
    YesNoSpec spec;
    spec.question = QStringLiteral("Einschalten?[LF]Ja: an");
    spec.key = {"Y", "X"};
    spec.form = YesNoForm(form);
    spec.yesText = "an";
    spec.noText = "aus";
    // A further name whose rows go along with a No. Y/Z stay apart in the checks: Z must survive a
    // Yes and a Cancel and be gone after a No, whatever the form.
    spec.alsoDeleteOnNo = {"Z"};
    // The mark [LF] in the question becomes a CR LF in the message. The platform dialog in the
    // next test leaves it as it is.
    ui->expectMessage(answer, QStringLiteral("Einschalten?\r\nJa: an"), MsgDlgType::Confirmation);
    run(52, spec);
    QCOMPARE(ui->messages().first().buttons, mbYesNoCancel);
    OpenQryAdo(q(),
               QStringList{"SELECT PARAMVARIANTE FROM ~JYVPARAM WHERE PARAMNAME='Y' ORDER BY PARAMVARIANTE"});
    QStringList variants;
    for (; !q()->eof(); q()->next())
        variants << q()->fieldByName("PARAMVARIANTE").asString();
    q()->close();
    QCOMPARE(variants.join(';'), rows);
    QCOMPARE(count("PARAMNAME='Z'"), answer == mrNo ? 0 : 1);
    QStringList written;
    for (const auto& row : m_journal)
        written << row.second;
    QCOMPARE(written, journal);
}

// The description is written together with a new row. If the row is already there, a second No
// must not overwrite a text someone has changed meanwhile: "eigene" stays, although the journal
// gets its second row.
void TestDispatch::yesNoCheckRowKeepsDescription()
{
    ScopedFakeUi ui;
    YesNoSpec spec;
    spec.platformDialog = true;
    spec.question = QStringLiteral("Zulassen?[LF]");
    spec.key = {"KundenNr", "CheckIndex"};
    spec.form = YesNoForm::CheckRow;
    spec.description = QStringLiteral("Kundennummern-Eindeutigkeits Prüfung");
    spec.noText = QStringLiteral("Doppelte Kundenummern NICHT zulassen");
    ui->expectMessage(mrNo, QStringLiteral("Zulassen?[LF]")); // the platform dialog shows the text as it is
    run(7, spec);
    QCOMPARE(value("BESCHREIBUNG", "KUNDENNR", "CHECKINDEX").toString(), spec.description);
    exec("UPDATE ~JYVPARAM SET BESCHREIBUNG='eigene' WHERE PARAMNAME='KUNDENNR'");
    ui->expectMessage(mrNo);
    run(7, spec);
    QCOMPARE(value("BESCHREIBUNG", "KUNDENNR", "CHECKINDEX").toString(), QStringLiteral("eigene"));
    QCOMPARE(m_journal.size(), 2);
    QCOMPARE(m_journal.at(1).second, spec.noText);
}

// Each row picks the statement that fails so that something has gone before it or has to be
// created by it. Conditions on NEW refuse a write, those on OLD a delete.
void TestDispatch::yesNoWriteRefused_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("deleteRefused"); // else the write
    QTest::addColumn<QString>("condition");
    const int both = int(YesNoForm::SetBoth), sw = int(YesNoForm::Switch), check = int(YesNoForm::CheckRow);
    const bool insert = false, del = true;
    QTest::newRow("set both, Yes: new row refused")
        << both << int(mrYes) << "X" << insert << "NEW.PARAMNAME='Y'";
    QTest::newRow("set both, No: new row refused")
        << both << int(mrNo) << "X" << insert << "NEW.PARAMNAME='Y'";
    // Variant N does not exist, so Yes has to insert a row. With X, which is seeded, there would
    // be nothing to write and nothing to refuse.
    QTest::newRow("switch, Yes: new row refused") << sw << int(mrYes) << "N" << insert << "NEW.PARAMNAME='Y'";
    QTest::newRow("switch, No: the further delete refused")
        << sw << int(mrNo) << "X" << del << "OLD.PARAMNAME='Z'";
    // CheckRow stores its No as a row. W is new, so it is written before the delete of Z fails,
    // and it has to disappear again.
    QTest::newRow("check row, No: the further delete refused")
        << check << int(mrNo) << "W" << del << "OLD.PARAMNAME='Z'";
}

void TestDispatch::yesNoWriteRefused()
{
    QFETCH(int, form);
    QFETCH(int, answer);
    QFETCH(QString, variant);
    QFETCH(bool, deleteRefused);
    QFETCH(QString, condition);
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('Y','5')");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('Y','X')");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('Z','1')");
    // Both names in one string, as a No touches both. The separator keeps the rows of Y and Z
    // apart.
    const QString before = rowsOf("Y") + '|' + rowsOf("Z");
    QVERIFY(deleteRefused ? refuseDeletes(condition) : refuseWrites(condition));
    YesNoSpec spec;
    spec.question = QStringLiteral("Einschalten?");
    spec.key = {"Y", variant};
    spec.form = YesNoForm(form);
    spec.yesText = "an";
    spec.noText = "aus";
    spec.alsoDeleteOnNo = {"Z"};
    // Queued in the order they appear: the question first, then the error of the database.
    ui->expectMessage(answer, QStringLiteral("Einschalten?"), MsgDlgType::Confirmation);
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    run(52, spec);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(rowsOf("Y") + '|' + rowsOf("Z"), before);
    QVERIFY(m_journal.isEmpty());
}

// ---- picker, message ----------------------------------------------------------

void TestDispatch::pickerFolder()
{
    // Three runs over folder pickers: one bound to a main-window field, one with a company key and
    // a changed stored form, and one whose result does not fit the column.
    ScopedFakeUi ui;
    m_state.strDocDir = QStringLiteral("/daten/dokumente");
    PickerSpec spec;
    spec.kind = PickerKind::Folder;
    spec.key = {"Dokumente", "Pfad"};
    // The field serves both ways. Its old path is where the picker starts, and the chosen path is
    // written to it and to the row.
    spec.field.textField = &ProgramState::strDocDir;
    ui->expectExistingDirectory(QStringLiteral("/daten/neu"));
    run(6, spec, QStringLiteral("Dokumenten-Ordner"));
    const testsupport::UiRequest request = ui->requests().first();
    QCOMPARE(request.caption, QStringLiteral("Dokumenten-Ordner"));
    QCOMPARE(request.value, QStringLiteral("/daten/dokumente"));
    QCOMPARE(value("PARAMTEXT1", "DOKUMENTE", "PFAD").toString(), QStringLiteral("/daten/neu"));
    QCOMPARE(m_state.strDocDir, QStringLiteral("/daten/neu"));
    QCOMPARE(m_journal.size(), 1);
    QCOMPARE(m_journal.first(),
             qMakePair(QStringLiteral("Dokumenten-Ordner"), QStringLiteral("Parameter wurde geändert")));

    // A caption with the company name, a company-specific key and the browse dialog.
    m_company = makeCompanyContext(true, 3, "Dritte GmbH");
    PickerSpec browse;
    browse.kind = PickerKind::Browse;
    browse.key = {"DMS", "PATH", CompanySuffix::OnVariant};
    browse.captionOf = [](EntryRun& run) { return "Ordner wählen (" + run.company().name + ")"; };
    // Changes the chosen path into the form that is stored, here with a backslash at the end.
    // "/archiv/3" is stored as "/archiv/3\".
    browse.stored = [](EntryRun&, const QString& chosen) { return chosen + QLatin1Char('\\'); };
    ui->expectExistingDirectory(QStringLiteral("/archiv/3"));
    run(333, browse, QStringLiteral("DMS-Pfad"));
    QCOMPARE(ui->requests().last().caption, QStringLiteral("Ordner wählen (Dritte GmbH)"));
    QCOMPARE(value("PARAMTEXT1", "DMS", "PATH3").toString(), QStringLiteral("/archiv/3\\"));

    // The stored form is what must fit the column.
    ui->expectExistingDirectory(QString(100, QLatin1Char('d')));
    ui->expectMessage(mrOk, QStringLiteral("höchstens 100 Zeichen"), MsgDlgType::Error);
    run(333, browse, QStringLiteral("DMS-Pfad"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(value("PARAMTEXT1", "DMS", "PATH3").toString(), QStringLiteral("/archiv/3\\"));
    // Two rows for three runs: the refused path left none.
    QCOMPARE(m_journal.size(), 2);
}

// A font is spread over four columns of one row: the family in PARAMTEXT1, the point size in
// PARAMINT1, and 1 in PARAMINT2 and PARAMINT3 for a font that is bold and italic. The seeded
// Courier 12 makes sure that an existing row is updated.
void TestDispatch::pickerFont()
{
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
         "('SCHRIFT','TEXT','Courier',12)");
    PickerSpec spec;
    spec.kind = PickerKind::Font;
    spec.key = {"Schrift", "Text"};
    spec.noRow = "Arial";
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    chosen.setItalic(true);
    ui->expectFont(chosen);
    run(27, spec);
    QCOMPARE(value("PARAMTEXT1", "SCHRIFT", "TEXT").toString(), QStringLiteral("Liberation Serif"));
    QCOMPARE(value("PARAMINT1", "SCHRIFT", "TEXT").toInt(), 14);
    QCOMPARE(value("PARAMINT2", "SCHRIFT", "TEXT").toInt(), 1);
    QCOMPARE(value("PARAMINT3", "SCHRIFT", "TEXT").toInt(), 1);
    QCOMPARE(m_journal.size(), 1);
}

void TestDispatch::pickerCancelled()
{
    ScopedFakeUi ui;
    m_state.strVorlageDir = QStringLiteral("/vorlagen");
    PickerSpec spec;
    spec.key = {"Dokumente", "Vorlagen"};
    spec.field.textField = &ProgramState::strVorlageDir;
    // An empty path is how a cancelled folder dialog answers. It must not be stored as a value: no
    // row, no journal, and the field keeps its folder.
    ui->expectExistingDirectory({});
    run(9, spec);
    QCOMPARE(count("1=1"), 0);
    QCOMPARE(m_state.strVorlageDir, QStringLiteral("/vorlagen"));
    QVERIFY(m_journal.isEmpty());
}

void TestDispatch::messageEntry()
{
    ScopedFakeUi ui;
    // The expected text is a part of the message, which goes on after "Geben". It spans the line
    // break, so it also checks that [LF] became CR LF.
    ui->expectMessage(mrOk, QStringLiteral("nicht mehr hier eingegeben!\r\nGeben"), MsgDlgType::Warning);
    run(36, MessageSpec{QStringLiteral("nicht mehr hier eingegeben![LF]Geben Sie ..."), MsgDlgType::Warning});
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(m_journal.isEmpty());
}

void TestDispatch::databaseErrorShownAtDispatch()
{
    ScopedFakeUi ui;
    ChoiceSpec spec = base(ChoiceStore::Switch);
    // This variant is wider than its column, so the write fails in the database layer and not in a
    // check of the entry. The error has to end as a message at the dispatch and not leave it as an
    // exception.
    spec.key = {"X", QStringLiteral("VARIANTE_VIEL_ZU_LANG")};
    spec.onItem = 0;
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    script(choose(0));
    DispatchTable table;
    table.add(5, spec);
    TreeDispatch& d = dispatcher(std::move(table));
    d.fcTreeView1DblClick(5, "Knoten");
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(m_journal.isEmpty());
    // The next dispatch works normally.
    ui->expectMessage(mrOk, {}, MsgDlgType::Error);
    script(choose(0));
    // The same dispatcher object again, without rebuilding it. A transaction or a busy mark left
    // over from the first error would get in the way of this second run.
    d.fcTreeView1DblClick(5, "Knoten");
    QVERIFY(ui->verifyAllConsumed());
}

// Uses the real connection between tree page and dispatch in place of the members of this test.
// The signal of the page starts the entries, and the journal goes to its table and not to
// m_journal.
void TestDispatch::wiredToTheTreePage()
{
    ScopedFakeUi ui;
    m_state.strKurzname = QStringLiteral("ADMIN");
    ParamTreePage page;
    page.xBaum_Dynamisch_Erzeugen();
    // The page is the parent of the dispatcher and frees it, so d is valid as long as page is and
    // must not be deleted here.
    TreeDispatch* d = connectTreeDispatch(&page, m_state, nullptr);
    QCOMPARE(d->parent(), &page);
    // Only the entries this test names; the program's entries have tests of their own.
    d->table() = DispatchTable();
    d->table().add(107, *editorOpener(107));
    // Its dialog taken out of the registry, so the node stands for one not built yet.
    d->editorFactory().remove(QStringLiteral("TDlgAuftrBudgetVorl"));

    // No entry yet: a notice, nothing written.
    ui->expectMessage(mrOk, entryNotBuiltMessage(), MsgDlgType::Information);
    Q_EMIT page.nodeActivated(1, QStringLiteral("Lieferschein-Nummer"));
    QVERIFY(ui->verifyAllConsumed());
    Q_EMIT page.nodeActivated(0, QStringLiteral("Überschrift"));

    // An editor entry whose dialog is not built yet: a notice naming it, no journal row.
    ui->expectMessage(mrOk, QStringLiteral("\"TDlgAuftrBudgetVorl\""), MsgDlgType::Information);
    Q_EMIT page.nodeActivated(107, QStringLiteral("Budget-Vorlagen"));
    QVERIFY(ui->verifyAllConsumed());

    // An entry runs on the data module's query and journals through the parameter journal.
    YesNoSpec spec;
    spec.question = QStringLiteral("Aktivieren?");
    // The variant is left empty, and the row is expected under variant '1'. The name is stored in
    // upper case as AUTODISPO.
    spec.key = {"AutoDispo", {}};
    spec.yesText = QStringLiteral("AUFTRAG : Aktiviert");
    d->table().add(11, spec);
    ui->expectMessage(mrYes, QStringLiteral("Aktivieren?"));
    // The blanks around the caption are there on purpose: the journal row is expected with the
    // trimmed text.
    Q_EMIT page.nodeActivated(11, QStringLiteral(" Automatische Dispo-Prüfung "));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(count("PARAMNAME='AUTODISPO' AND PARAMVARIANTE='1'"), 1);
    // Reads the journal row the way it is stored: the caption of the node, the action text and the
    // short name from m_state, each under its own column of one record kind.
    OpenQryAdo(q(), QStringList{
                        "SELECT STRING_KENNZ_200_01 AS N, STRING_KENNZ_160_01 AS A, STRING_KENNZ_010_01 AS U "
                        "FROM ~vdiv WHERE IDENTIFIKATION_STRING='AENDERUNG_PARAMETER'"});
    QCOMPARE(q()->recordCount(), 1);
    QCOMPARE(q()->fieldByName("N").asString(), QStringLiteral("Automatische Dispo-Prüfung"));
    QCOMPARE(q()->fieldByName("A").asString(), QStringLiteral("AUFTRAG : Aktiviert"));
    QCOMPARE(q()->fieldByName("U").asString(), QStringLiteral("ADMIN"));
    q()->close();
}

// The pick dialog of node 175: a group chosen in its tree (the labels it sets), then OK.
Script groupsPicked(const QString& top, const QString& group, const QString& sub)
{
    // The three texts are captured by value because the script runs later, when the arguments are
    // gone. The names look like labels, but the fake dialog creates them as line edits; a dialog
    // without them would give null pointers here.
    return [top, group, sub](QDialog& dlg) {
        dlg.findChild<QLineEdit*>("labOberGruppe")->setText(top);
        dlg.findChild<QLineEdit*>("labGruppe")->setText(group);
        dlg.findChild<QLineEdit*>("labGru2")->setText(sub);
        return kResultSaved;
    };
}

// Lets the standard entries run without their real dialogs. Register the class before the
// dispatch; children that an entry reads or writes have to be listed, because the entry looks them
// up by object name.
void TestDispatch::fake(const QString& className, const QMap<QString, QString>& children)
{
    // Captures copies, since the factory calls this when the editor opens, long after the caller's
    // map may have gone.
    m_factory.add(className, [className, children](QWidget* owner) {
        auto dlg = std::make_unique<FakeEditor>(owner);
        dlg->setObjectName(className);
        // The dialog is the parent of each line edit and deletes it, so the plain new has an owner
        // from the start.
        for (auto it = children.begin(); it != children.end(); ++it)
            (new QLineEdit(it.value(), dlg.get()))->setObjectName(it.key());
        return dlg;
    });
}

QStringList TestDispatch::journalTexts() const
{
    QStringList texts;
    for (const auto& row : m_journal)
        texts << row.second;
    return texts;
}

// ---- further forms of the patterns --------------------------------------------

void TestDispatch::choiceJournalOnCancelAndOnChange()
{
    ScopedFakeUi ui;
    ChoiceSpec spec = base(ChoiceStore::Switch);
    spec.onItem = 1;
    spec.preselect = ChoicePreselect::SwitchRow;
    // Journals a cancelled choice too, while the table stays untouched. The default is the
    // opposite, see choiceCancelledWritesNothing().
    spec.journalOnCancel = true;
    script(cancelled());
    run(163, spec);
    QCOMPARE(count("PARAMNAME='X'"), 0);
    QCOMPARE(journalTexts(), QStringList{"Parameter wurde geändert"});

    // A journal row only when the choice changed the state.
    spec.journalOnCancel = false;
    // previousItem() is the item the stored state stands for and chosenItem() the new one. Equal
    // items give an empty list, and an empty list means no journal row.
    spec.journal.compute = [](EntryRun& run) {
        if (run.chosenItem() == run.previousItem())
            return QStringList();
        return QStringList{run.chosenItem() == 1 ? QStringLiteral("auf JA (vorher war NEIN)")
                                                 : QStringLiteral("auf NEIN (vorher war JA)")};
    };
    // Three runs on the same table: switching on from nothing, choosing "on" again, and switching
    // off. The middle one must not journal anything. As item 1 is "on", the number of rows
    // afterwards equals the item.
    const QList<QPair<int, QStringList>> steps{
        {1, {"auf JA (vorher war NEIN)"}}, {1, {}}, {0, {"auf NEIN (vorher war JA)"}}};
    for (const auto& [item, rows] : steps) {
        m_journal.clear();
        script(choose(item));
        run(289, spec);
        QCOMPARE(count("PARAMNAME='X'"), item);
        QCOMPARE(journalTexts(), rows);
    }
}

void TestDispatch::inputHeadingAndMemo()
{
    ScopedFakeUi ui;
    InputSpec spec;
    // The caption of the entry replaces the window title only. The heading inside the dialog is
    // still built from the node text: "Arbeitszeit eingeben".
    spec.caption = QStringLiteral("Eigene Überschrift");
    spec.key = {"Auftr", "Zeit"};
    spec.fields = {InputField{TextForm::Literal, "Von:", {}, "PARAMTEXT1", ValueKind::Text}};
    QString title, heading;
    const Script look = [&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        title = input.windowTitle();
        heading = input.labText->text();
        return kResultCancelled;
    };
    script(look);
    run(17, spec, "Arbeitszeit");
    QCOMPARE(title, QStringLiteral("Eigene Überschrift"));
    QCOMPARE(heading, QStringLiteral("Arbeitszeit eingeben"));

    // Long texts: the memo shows the stored text and the heading stays "Text".
    exec("INSERT INTO ~JYVPARAMTEXT (PARAMNAME,PARAMTEXT) VALUES ('AUTOKUVOKOPF2','Kopf')");
    // The key has no variant and takes the suffix on its name, so with company 2 the memo shows
    // the row AUTOKUVOKOPF2 seeded above and writes back to it.
    InputSpec memo;
    memo.memo = true;
    memo.key = {"AUTOKUVOKOPF", {}, CompanySuffix::OnName};
    m_company = makeCompanyContext(true, 2, "Zweite GmbH");
    QString shown;
    script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        heading = input.labText->text();
        // An empty string for a hidden memo, so the comparison with "Kopf" fails also when the
        // text is set but not to be seen.
        shown = input.MemoText->isHidden() ? QString() : input.MemoText->toPlainText();
        input.MemoText->setPlainText(QStringLiteral("Kopf neu"));
        return kResultSaved;
    });
    run(275, memo, "Kopf der Kundenvorlage");
    QCOMPARE(heading, QStringLiteral("Text"));
    QCOMPARE(shown, QStringLiteral("Kopf"));
    QCOMPARE(ReadJyvParamText(q(), "AUTOKUVOKOPF2"), QStringLiteral("Kopf neu"));
}

void TestDispatch::inputDeleteOnlyWhen()
{
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUTOEMAIL','SMTPSSL','host')");
    InputSpec spec;
    spec.key = {"AUTOEMAIL", "SMTPSSL"};
    spec.fields = {InputField{TextForm::Literal, "Host:", {}, "PARAMTEXT1", ValueKind::Text}};
    spec.deleteButton = InputDelete{QStringLiteral("Parameter löschen?"), {ParamKey{"AUTOEMAIL", "SMTPSSL"}}};
    // Decides from the typed texts, not from the stored ones, whether the delete button may work.
    // value(0) gives an empty text for an empty list, where at(0) would fail.
    spec.deleteButton->onlyWhen = [](const QStringList& texts) { return texts.value(0).isEmpty(); };

    // A host in the field: the button does nothing, not even ask.
    script(typeInputs({"host"}, kResultDeleteParam));
    run(315, spec);
    // No request at all, so not even the question came up. The row count alone could not show
    // that.
    QVERIFY(ui->requests().isEmpty());
    QCOMPARE(count("PARAMNAME='AUTOEMAIL'"), 1);

    ui->expectMessage(mrYes, QStringLiteral("Parameter löschen?"), MsgDlgType::Confirmation);
    script(typeInputs({""}, kResultDeleteParam));
    run(315, spec);
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(count("PARAMNAME='AUTOEMAIL'"), 0);
}

// ---- the editor entries of the tree ----------------------------------------------

void TestDispatch::openerTable_data()
{
    // Checks the entries of the standard table against fake dialogs: the title and the edit mode
    // they are opened with, the properties handed over before, the owner, and the journal for the
    // given result. An empty title means the entry leaves the dialog its own.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<QStringList>("recorded");
    QTest::addColumn<bool>("ownerless");
    QTest::addColumn<QStringList>("journal");
    const QString changed = QStringLiteral("Parameter wurde geändert");
    const QString usualText = kUsualEditorText;
    QTest::newRow("4 VAT, cancelled")
        << 4 << "TDlgMwst" << 2 << "Knoten" << true << QStringList() << false << QStringList{changed};
    QTest::newRow("5 currencies") << 5 << "TDlgWaehrungen" << 1 << "Knoten" << true << QStringList() << false
                                  << QStringList{changed};
    QTest::newRow("10 headings") << 10 << "TDlgUeberschriften" << 2 << "" << false << QStringList() << false
                                 << QStringList{"Parameter wurde wahrscheinlich bearbeitet"};
    QTest::newRow("21 invoice numbers, aborted")
        << 21 << "TDlgRechNrKreise" << 3 << "" << true << QStringList() << false << QStringList{usualText};
    // Opened without an owner. The same class can free itself on closing, which
    // openerSelfFreeingDialog() tries with nodes 30 and 31.
    QTest::newRow("31 contact flags") << 31 << "TDlgKennzeichenOptionen" << 2 << "" << false
                                      << QStringList{"iTabellenWahl=2"} << true << QStringList{usualText};
    QTest::newRow("65 invoice folders") << 65 << "TDlgEingDokOrdnerFakt" << 2 << "" << false << QStringList()
                                        << false << QStringList{usualText};
    QTest::newRow("208 saved") << 208 << "TDlgDetaillierteQualifikationen" << 1 << "" << false
                               << QStringList() << false << QStringList{changed};
    QTest::newRow("208 cancelled") << 208 << "TDlgDetaillierteQualifikationen" << 2 << "" << false
                                   << QStringList() << false
                                   << QStringList{"Parameter wurde möglicherweise geändert."};
    // With Abbrechen this entry journals nothing, while 208 above has a text of its own for that
    // case. Both share the text for OK.
    QTest::newRow("225 cancelled") << 225 << "TDlgZonen_Einsatzgebiete" << 2 << "" << false << QStringList()
                                   << false << QStringList();
    QTest::newRow("225 saved") << 225 << "TDlgZonen_Einsatzgebiete" << 1 << "" << false << QStringList()
                               << false << QStringList{changed};
    QTest::newRow("296 transport flags") << 296 << "TDlgEingabeLogistikKennzeichen" << 2 << "" << false
                                         << QStringList{"sBereich=T"} << false << QStringList{usualText};
    QTest::newRow("297 follow-up texts")
        << 297 << "TDlgEingabeParamText1Universal" << 2 << "Hinweise für Nachverfolgung" << false
        << QStringList{"sParamName=CRM_NV_TEXT"} << false << QStringList{usualText};
    // The company goes to the dialog in two forms, as the number 2 and as the suffix "2". The two
    // differ for company 1, whose suffix is empty.
    QTest::newRow("324 consent departments, company 2")
        << 324 << "TDlgMIZustimmungsAbteilungen" << 2 << "" << false
        << QStringList{"iFirmenID=2", "sFirmenID=2"} << false << QStringList{"Parameter wurde bearbeitet"};
    QTest::newRow("336 appointment kinds")
        << 336 << "TDlgTerminarten" << 1 << "" << false << QStringList() << false << QStringList{usualText};
}

void TestDispatch::openerTable()
{
    QFETCH(int, node);
    QFETCH(QString, className);
    QFETCH(int, result);
    QFETCH(QString, title);
    QFETCH(bool, editMode);
    QFETCH(QStringList, recorded);
    QFETCH(bool, ownerless);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    QWidget mainWindow;
    fake(className);
    m_company = makeCompanyContext(true, 2, "Zweite GmbH");
    TreeDispatch& d = dispatcher(standardDispatchTable());
    d.context().owner = &mainWindow;
    QString shownTitle;
    QStringList shownProperties;
    bool shownEditMode = false;
    QWidget* parent = nullptr;
    // Copies what is to be compared while the dialog exists. It is freed before
    // fcTreeView1DblClick returns, so a kept reference would dangle.
    script([&](QDialog& dlg) {
        auto& fake = static_cast<FakeEditor&>(dlg);
        shownTitle = fake.windowTitle();
        shownEditMode = !fake.labBearb->isHidden();
        shownProperties = fake.recorded;
        parent = fake.parentWidget();
        return result;
    });
    d.fcTreeView1DblClick(node, QStringLiteral("Knoten"));
    QCOMPARE(m_dialogs.shown().size(), 1);
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownEditMode, editMode);
    QCOMPARE(shownProperties, recorded);
    QCOMPARE(parent, ownerless ? nullptr : &mainWindow);
    QCOMPARE(journalTexts(), journal);
    for (const auto& row : m_journal)
        QCOMPARE(row.first, QStringLiteral("Knoten"));
    QCOMPARE(FakeEditor::freed, 1);
    QVERIFY(ui->requests().isEmpty());

    // The dialogs a choice opens after its choice are no editor entries of their own.
    for (const int followUp : {132, 258, 259, 260}) {
        const EntrySpec* entry = d.table().find(followUp);
        // The node may have no entry or one of another kind, such as a choice that opens the
        // editor afterwards. What it must not have is an editor entry, as a click would then skip
        // the choice.
        QVERIFY(!entry || !std::holds_alternative<EditorSpec>(*entry));
        QVERIFY(editorOpener(followUp));
    }
    QVERIFY(editorOpener(132)->editMode);
}

void TestDispatch::openerChapterText_data()
{
    // The seeded flag is 2 whenever a text is stored. The expected flag follows the chosen item
    // after OK and stays 2 after Abbrechen.
    QTest::addColumn<QString>("stored"); // empty: no row
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("journaled");
    QTest::newRow("changed text") << "alt"
                                  << "  neu " << 4 << 1 << "neu" << 4 << true;
    // Text and flag are judged apart. "alt " is the same text once trimmed, so there is no journal
    // row, yet the new flag 1 is stored.
    QTest::newRow("same text, other flag: the flag stored, no text change journaled")
        << "alt"
        << "alt " << 1 << 1 << "alt" << 1 << false;
    QTest::newRow("cancelled") << "alt"
                               << "neu" << 3 << 2 << "alt" << 2 << false;
    QTest::newRow("no row") << ""
                            << "Zusatz" << 0 << 1 << "Zusatz" << 0 << true;
}

void TestDispatch::openerChapterText()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(int, item);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(int, flag);
    QFETCH(bool, journaled);
    ScopedFakeUi ui;
    // This entry runs with the real dialog and not a fake, so the test also covers reading its
    // edit and its item.
    registerDialogEditors(m_factory);
    if (!stored.isEmpty())
        exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
             "('EXTRAPOSTEXT','1','" +
             stored + "',2)");
    QString shownText;
    int shownItem = -2;
    script([&](QDialog& dlg) {
        // Another dialog would give null here. The script then closes it as rejected, and the
        // comparisons below report the failure where a crash would hide it.
        auto* chapter = qobject_cast<TDlgTextAutoZusatzKapitel*>(&dlg);
        if (!chapter)
            return int(QDialog::Rejected);
        shownText = chapter->editKapitelBezeichnung->text();
        shownItem = chapter->itemIndex();
        chapter->editKapitelBezeichnung->setText(typed);
        chapter->setItemIndex(item);
        return result;
    });
    dispatcher(standardDispatchTable()).fcTreeView1DblClick(19, QStringLiteral("Zusatz-Kapitel"));
    QCOMPARE(shownText, stored);
    QCOMPARE(shownItem, stored.isEmpty() ? 0 : 2);
    QCOMPARE(value("PARAMTEXT1", "EXTRAPOSTEXT", "1").toString(), text);
    QCOMPARE(value("PARAMINT1", "EXTRAPOSTEXT", "1").toInt(), flag);
    QCOMPARE(journalTexts(), journaled ? QStringList{"Text für autom.angelegtes Zusatz-Kapitel wurde gändert"}
                                       : QStringList());
}

// A period must be a positive number of days. Zero, negative values and letters all end as 7, the
// value the field also shows when there is no row. Abbrechen keeps the stored 3.
void TestDispatch::openerApprovalDays_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no row
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("days");
    QTest::newRow("no row, typed 14") << QVariant() << "7"
                                      << "14" << 1 << 14;
    QTest::newRow("zero gives 7") << QVariant(3) << "3"
                                  << "0" << 1 << 7;
    QTest::newRow("negative gives 7") << QVariant(3) << "3"
                                      << "-5" << 1 << 7;
    QTest::newRow("letters give 7") << QVariant(3) << "3"
                                    << "abc" << 1 << 7;
    QTest::newRow("cancelled") << QVariant(3) << "3"
                               << "20" << 2 << 3;
}

void TestDispatch::openerApprovalDays()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(int, days);
    ScopedFakeUi ui;
    // The edit starts empty in the fake, so the text seen in the script was put there by the
    // entry.
    fake("TDlgTransportGenehmigungsZeitraum", {{"edZeitraumTage", ""}});
    if (stored.isValid())
        exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('TRANSGENEHMZEIT','1'," +
             stored.toString() + ")");
    QString shownDays;
    script([&](QDialog& dlg) {
        auto* edit = dlg.findChild<QLineEdit*>("edZeitraumTage");
        shownDays = edit->text();
        edit->setText(typed);
        return result;
    });
    dispatcher(standardDispatchTable()).fcTreeView1DblClick(180, QStringLiteral("Genehmigungszeitraum"));
    QCOMPARE(shownDays, shown);
    QCOMPARE(value("PARAMINT1", "TRANSGENEHMZEIT", "1").toInt(), days);
    QCOMPARE(journalTexts(), result == 1 ? QStringList{"Parameter wurde geändert"} : QStringList());
}

// Two entries that read values back from a pick dialog: node 175 writes three rows, node 362
// replaces the rows of a name by one. Both are tried with a result they must not store as well.
void TestDispatch::openerReadBacks()
{
    ScopedFakeUi ui;
    // The group fields hold texts from the start. Cancelling the first run must not store them,
    // which empty fields could not show.
    fake("TDlgGruppeWahl", {{"labOberGruppe", "Montage"}, {"labGruppe", "Team A"}, {"labGru2", "Nord"}});
    fake("TDlgSuchJyvUser");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUFTRERINNUSER','1','ALT')");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUFTRERINNUSER','2','ZWEI')");
    TreeDispatch& d = dispatcher(standardDispatchTable());

    // Cancelled: nothing read back, nothing written.
    script([](QDialog&) { return kResultCancelled; });
    d.fcTreeView1DblClick(175, QStringLiteral("Gruppen"));
    QCOMPARE(count("PARAMNAME='ZEITERF'"), 0);
    QVERIFY(m_journal.isEmpty());

    // A group longer than its column: refused, and the rows written before it are undone.
    ui->expectMessage(mrOk, QStringLiteral("höchstens 100 Zeichen"), MsgDlgType::Error);
    script([](QDialog& dlg) {
        // One character more than PARAMTEXT1 takes, and in the second of the three groups.
        // "Montage" is valid and comes before it, so the count of 0 shows that it was not kept.
        dlg.findChild<QLineEdit*>("labGruppe")->setText(QString(101, QLatin1Char('x')));
        return kResultSaved;
    });
    d.fcTreeView1DblClick(175, QStringLiteral("Gruppen"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(count("PARAMNAME='ZEITERF'"), 0);
    QVERIFY(m_journal.isEmpty());

    script(groupsPicked("Montage", "Team A", "Nord"));
    d.fcTreeView1DblClick(175, QStringLiteral("Gruppen"));
    QCOMPARE(value("PARAMTEXT1", "ZEITERF", "OBERGRUPPE").toString(), QStringLiteral("Montage"));
    QCOMPARE(value("PARAMTEXT1", "ZEITERF", "GRUPPE").toString(), QStringLiteral("Team A"));
    QCOMPARE(value("PARAMTEXT1", "ZEITERF", "UNTGRUPPE").toString(), QStringLiteral("Nord"));
    QCOMPARE(journalTexts(), QStringList{"Parameter wurde geändert"});

    // The one reminded user replaces all rows; no journal row.
    m_journal.clear();
    QStringList recorded;
    script([&](QDialog& dlg) {
        recorded = static_cast<FakeEditor&>(dlg).recorded;
        dlg.setProperty("sAuswahlEiner", QStringLiteral("MM"));
        return kResultSaved;
    });
    d.fcTreeView1DblClick(362, QStringLiteral("Erinnerung"));
    // The entry hands over the user stored under variant 1 as the start value. Variant 2 holds
    // "ZWEI" and is not used.
    QCOMPARE(recorded, (QStringList{"iJyvUserGruppe_ID=0", "sStartKurzname=ALT"}));
    // The seed had two rows for this name. One is left, under variant 1 with the new user, so the
    // old rows were deleted and not merely updated.
    QCOMPARE(count("PARAMNAME='AUFTRERINNUSER'"), 1);
    QCOMPARE(value("PARAMTEXT1", "AUFTRERINNUSER", "1").toString(), QStringLiteral("MM"));
    QVERIFY(m_journal.isEmpty());

    // OK with nobody picked keeps the user stored.
    script([](QDialog& dlg) {
        // Nobody picked is not the same as "delete the user". The entry has to stop before its
        // delete, or the name would end up without a row.
        dlg.setProperty("sAuswahlEiner", QString());
        return kResultSaved;
    });
    d.fcTreeView1DblClick(362, QStringLiteral("Erinnerung"));
    QCOMPARE(count("PARAMNAME='AUFTRERINNUSER'"), 1);
    QCOMPARE(value("PARAMTEXT1", "AUFTRERINNUSER", "1").toString(), QStringLiteral("MM"));
    QVERIFY(m_journal.isEmpty());
}

namespace {

// An entry of the standard table whose values, read back from the dialog, are refused by the
// database. The seed always stores something first, so a lost row and a half-written one both
// differ from the state before.
struct RefusedReadBack
{
    const char* name;
    int node;
    QStringList seed;
    QString refusedName; // the rows of this name are compared
    QString condition;
    Script answer;
};

const QList<RefusedReadBack>& refusedReadBacks()
{
    static const QList<RefusedReadBack> cases{
        {"19 chapter text: the update refused",
         19,
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
          "('EXTRAPOSTEXT','1','alt',2)"},
         "EXTRAPOSTEXT",
         "NEW.PARAMNAME='EXTRAPOSTEXT'",
         [](QDialog& dlg) {
             // Node 19 opens the real chapter dialog, so the edit is reached through its class and
             // not looked up by object name as in the fakes.
             auto* chapter = qobject_cast<TDlgTextAutoZusatzKapitel*>(&dlg);
             if (chapter)
                 chapter->editKapitelBezeichnung->setText(QStringLiteral("neu"));
             return kResultSaved;
         }},
        {"175 groups: the third row refused",
         175,
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('ZEITERF','OBERGRUPPE','A')",
          "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('ZEITERF','GRUPPE','B')",
          "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('ZEITERF','UNTGRUPPE','C')"},
         "ZEITERF",
         "NEW.PARAMVARIANTE='UNTGRUPPE'",
         groupsPicked("Montage", "Team A", "Nord")},
        {"180 approval days: the update refused",
         180,
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('TRANSGENEHMZEIT','1',3)"},
         "TRANSGENEHMZEIT",
         "NEW.PARAMNAME='TRANSGENEHMZEIT'",
         [](QDialog& dlg) {
             dlg.findChild<QLineEdit*>("edZeitraumTage")->setText(QStringLiteral("14"));
             return kResultSaved;
         }},
        {"362 reminded user: every row deleted, the new one refused",
         362,
         {"INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUFTRERINNUSER','1','ALT')",
          "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('AUFTRERINNUSER','2','ZWEI')"},
         "AUFTRERINNUSER",
         "NEW.PARAMNAME='AUFTRERINNUSER'",
         [](QDialog& dlg) {
             dlg.setProperty("sAuswahlEiner", QStringLiteral("MM"));
             return kResultSaved;
         }},
    };
    return cases;
}

} // namespace

void TestDispatch::openerReadBackRefused_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < refusedReadBacks().size(); ++i)
        QTest::newRow(refusedReadBacks().at(i).name) << i;
}

// A write of the values read back from an editor is refused by the database: every
// row of the entry is as before, the error is shown, no journal row.
void TestDispatch::openerReadBackRefused()
{
    QFETCH(int, index);
    const RefusedReadBack& c = refusedReadBacks().at(index);
    ScopedFakeUi ui;
    // Node 19 uses the real dialog from this registration, while nodes 175, 180 and 362 work on
    // the fakes below. All are registered for each case, which keeps the cases free of setup of
    // their own.
    registerDialogEditors(m_factory);
    fake("TDlgGruppeWahl", {{"labOberGruppe", "Montage"}, {"labGruppe", "Team A"}, {"labGru2", "Nord"}});
    fake("TDlgTransportGenehmigungsZeitraum", {{"edZeitraumTage", ""}});
    fake("TDlgSuchJyvUser");
    for (const QString& sql : c.seed)
        exec(sql);
    const QString before = rowsOf(c.refusedName);
    QVERIFY(refuseWrites(c.condition));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    script(c.answer);
    dispatcher(standardDispatchTable()).fcTreeView1DblClick(c.node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(rowsOf(c.refusedName), before);
    QVERIFY(m_journal.isEmpty());
    // Compares the two counters with each other and not with 1: for node 19 no fake editor is
    // created, and both are 0.
    QCOMPARE(FakeEditor::freed, FakeEditor::created);
}

void TestDispatch::openerSelfFreeingDialog()
{
    ScopedFakeUi ui;
    fake("TDlgKennzeichenOptionen");
    TreeDispatch& d = dispatcher(standardDispatchTable());
    for (int node : {30, 31}) {
        script([](QDialog& dlg) {
            // After this the reference is dead and the dispatch must neither touch nor delete the
            // dialog again. The counter would show a second delete as more than 2 freed, if the
            // program got that far.
            delete &dlg; // frees itself when it closes
            return kResultCancelled;
        });
        d.fcTreeView1DblClick(node, QStringLiteral("Kennzeichen"));
    }
    QCOMPARE(FakeEditor::created, 2);
    QCOMPARE(FakeEditor::freed, 2);
    QCOMPARE(journalTexts(), (QStringList{kUsualEditorText, kUsualEditorText}));
}

void TestDispatch::openerCompanySignature_data()
{
    // A user without a company skips the choice, and the editor gets number 0. With a company the
    // choice dialog comes first, and the editor opens if a signature other than 0 was chosen with
    // OK. The journal row belongs to the editor, so it is absent when the editor does not open.
    QTest::addColumn<int>("userCompany");
    QTest::addColumn<int>("choiceResult");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("number"); // handed to the signature editor
    QTest::addColumn<bool>("journaled");
    const QStringList both{"TDlgFirmensignaturAuswahl", "TDlgEMailSignaturFR"};
    QTest::newRow("user without company")
        << -1 << 0 << 0 << QStringList{"TDlgEMailSignaturFR"} << "0" << true;
    QTest::newRow("signature 2 chosen") << 0 << 1 << 2 << both << "2" << true;
    QTest::newRow("choice cancelled")
        << 3 << 2 << 2 << QStringList{"TDlgFirmensignaturAuswahl"} << "" << false;
    QTest::newRow("no signature chosen")
        << 1 << 1 << 0 << QStringList{"TDlgFirmensignaturAuswahl"} << "" << false;
}

void TestDispatch::openerCompanySignature()
{
    QFETCH(int, userCompany);
    QFETCH(int, choiceResult);
    QFETCH(int, chosen);
    QFETCH(QStringList, shown);
    QFETCH(QString, number);
    QFETCH(bool, journaled);
    ScopedFakeUi ui;
    fake("TDlgFirmensignaturAuswahl");
    fake("TDlgEMailSignaturFR");
    m_state.iUserFirmenID = userCompany;
    QString handed;
    QStringList seen;
    // Queues a script for each dialog that is expected and none beyond that. The choice comes
    // first if the user has a company, the signature editor second.
    if (userCompany >= 0)
        script([&](QDialog& dlg) {
            seen << dlg.objectName();
            // The choice dialog hands its result over in a property, and the entry passes it on in
            // the same property of the editor, where the second script reads it.
            dlg.setProperty("iEmail_Firmensignatur_Auswahl", chosen);
            return choiceResult;
        });
    if (shown.contains("TDlgEMailSignaturFR"))
        script([&](QDialog& dlg) {
            seen << dlg.objectName();
            handed = dlg.property("iEmail_Firmensignatur_Auswahl").toString();
            return kResultCancelled;
        });
    dispatcher(standardDispatchTable()).fcTreeView1DblClick(279, QStringLiteral("Firmensignatur"));
    QCOMPARE(seen, shown);
    QCOMPARE(FakeEditor::freed, FakeEditor::created);
    QCOMPARE(handed, number);
    QCOMPARE(journalTexts(), journaled ? QStringList{kUsualEditorText} : QStringList());
}

namespace {

// A switch as the tree uses it: the row of the key exists when the switch is on, and the
// preselection looks for that row. The caller says which item means "on", since some lists begin
// with yes and others with no.
ChoiceSpec switchChoice(const ParamKey& key, const QStringList& items, int onItem)
{
    ChoiceSpec spec;
    spec.key = key;
    spec.items = items;
    spec.store = ChoiceStore::Switch;
    spec.onItem = onItem;
    spec.preselect = ChoicePreselect::SwitchRow;
    return spec;
}

} // namespace

// A switch whose "on" item asks for the qualification that goes with it: the
// dialog runs after the switch row is committed and before the one journal row.
void TestDispatch::choiceFollowUpDialogs()
{
    ScopedFakeUi ui;
    fake("TDlgAuswahlParameter", {{"Label1", ""}, {"fldInput", ""}});
    ChoiceSpec spec = switchChoice({"AusLagGenPfl", "1"}, {"Nein, kein Pflichfeld", "Ja, Pflichfeld"}, 1);
    int depthInDialog = -1;
    int journalInDialog = -1;
    // Runs when the choice is committed. It refers to the local spec, which outlives run(); the
    // table works on its own copy.
    spec.afterCommit = [&](EntryRun& run, int index) {
        if (index == spec.onItem)
            runEditor(run, *editorOpener(258));
    };
    script(choose(1));
    script([&](QDialog& dlg) {
        // 0 means no transaction is open while the person looks at the dialog. Otherwise the rows
        // would stay locked for as long as it is on the screen.
        depthInDialog = q()->connection()->transactionDepth();
        journalInDialog = int(m_journal.size());
        // The editor writes its text into the row the switch has just committed, AUSLAGGENPFL/1.
        // It needs that row first, which is why the dialog comes after the commit.
        dlg.findChild<QLineEdit*>("fldInput")->setText(QStringLiteral("Staplerschein"));
        return kResultSaved;
    });
    run(258, spec);
    QCOMPARE(depthInDialog, 0);
    QCOMPARE(journalInDialog, 0);
    QCOMPARE(value("PARAMTEXT1", "AUSLAGGENPFL", "1").toString(), QStringLiteral("Staplerschein"));
    QCOMPARE(journalTexts(), QStringList{"Parameter wurde geändert"});

    // Item 0: the row goes, no dialog, the journal row all the same.
    m_journal.clear();
    script(choose(0));
    run(258, spec);
    QCOMPARE(count("PARAMNAME='AUSLAGGENPFL'"), 0);
    // Still the one editor of the first part, so item 0 opened none.
    QCOMPARE(FakeEditor::created, 1);
    QCOMPARE(journalTexts(), QStringList{"Parameter wurde geändert"});
}

void TestDispatch::choiceOwnCheck_data()
{
    // The seeded row means "Ja", item 0. Leaving it on asks nothing and still journals one row;
    // refusing the question keeps the row and journals none.
    QTest::addColumn<int>("answer"); // 0: not asked
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("journalRows");
    QTest::newRow("switched off, confirmed") << int(mrYes) << 1 << "" << 1;
    QTest::newRow("switched off, refused") << int(mrNo) << 1 << "0" << 0;
    QTest::newRow("left on, not asked") << 0 << 0 << "0" << 1;
}

// A choice that asks before switching off: a refusal writes nothing and no journal row.
void TestDispatch::choiceOwnCheck()
{
    QFETCH(int, answer);
    QFETCH(int, chosen);
    QFETCH(QString, rows);
    QFETCH(int, journalRows);
    ScopedFakeUi ui;
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('USEZEITINFZEIT','0')");
    ChoiceSpec spec = switchChoice({"UseZeitInFZeit", "0"}, {"Ja", "Nein"}, 0);
    spec.noRowItem = 1;
    // Asks in one case, the change from "Ja" to "Nein". Any other combination goes through without
    // a question, and false stops the entry before it deletes the row.
    spec.check = [](EntryRun& run, int index) {
        if (run.previousItem() != 0 || index != 1)
            return true;
        return xMessageDlg("Wirklich auf \"NEIN\" setzen?", {}, MsgDlgType::Confirmation, mbYesNo) == mrYes;
    };
    if (answer)
        ui->expectMessage(answer, QStringLiteral("NEIN"), MsgDlgType::Confirmation);
    script(choose(chosen));
    run(148, spec);
    QVERIFY(ui->verifyAllConsumed());
    QStringList variants;
    OpenQryAdo(q(), QStringList{"SELECT PARAMVARIANTE FROM ~JYVPARAM WHERE PARAMNAME='USEZEITINFZEIT'"});
    for (; !q()->eof(); q()->next())
        variants << q()->fieldByName("PARAMVARIANTE").asString();
    q()->close();
    QCOMPARE(variants.join(';'), rows);
    QCOMPARE(int(m_journal.size()), journalRows);
}

void TestDispatch::choiceOpensEditorAfterJournal_data()
{
    // Item 0 stores variant 0, journals the change and then opens the editor, which adds its own
    // row. Item 1 stores variant 1 and does neither. Cancelling leaves the seeded row alone.
    QTest::addColumn<int>("item"); // -1: cancelled
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("editors");
    QTest::newRow("automatic: journal, then the range editor")
        << 0 << "0" << QStringList{"Parameter wurde geändert", kUsualEditorText} << 1;
    QTest::newRow("manual: no journal, no editor") << 1 << "1" << QStringList() << 0;
    QTest::newRow("cancelled") << -1 << "" << QStringList() << 0;
}

void TestDispatch::choiceOpensEditorAfterJournal()
{
    QFETCH(int, item);
    QFETCH(QString, variant);
    QFETCH(QStringList, journal);
    QFETCH(int, editors);
    ScopedFakeUi ui;
    fake("TDlgProjNrKreise");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES ('PROJNRMANUEL','1')");
    ChoiceSpec spec;
    spec.key = {"ProjNrManuel", "1"};
    spec.items = {"Automatische Nummer Vergabe", "Manuelle Nummer Vergabe"};
    spec.store = ChoiceStore::Hook;
    // Keeps exactly one row, with the index as its variant. The old row goes first because the
    // variant is part of the key, and an insert alone would leave both.
    spec.storeHook = [](EntryRun& run, int index) {
        deleteRows(run, {"ProjNrManuel", {}}, DeleteScope::AllRows);
        writeAssignments(run, {"ProjNrManuel", QString::number(index)}, {});
    };
    spec.preselect = ChoicePreselect::SwitchRow;
    spec.onItem = 1;
    spec.journal = JournalSpec::textsInOrder({});
    // One text for two items. Item 0 gets it, item 1 has none and therefore leaves no journal row.
    spec.journal.perItem = {kProtokollText};
    QStringList journalWhenShown{"-"};
    spec.afterJournal = [](EntryRun& run, int index) {
        if (index == 0)
            runEditor(run, *editorOpener(132));
    };
    script(item < 0 ? cancelled() : choose(item));
    bool editMode = false;
    if (editors)
        script([&](QDialog& dlg) {
            // Taken while the editor is open. It has to hold the row of the choice and not yet
            // that of the editor, which proves the order of the two.
            journalWhenShown = journalTexts();
            editMode = !static_cast<FakeEditor&>(dlg).labBearb->isHidden();
            return kResultCancelled;
        });
    run(132, spec, QStringLiteral("Projektnummern"));
    QCOMPARE(journalTexts(), journal);
    QCOMPARE(FakeEditor::created, editors);
    if (editors) {
        QCOMPARE(journalWhenShown, QStringList{"Parameter wurde geändert"});
        QVERIFY(editMode);
    }
    QCOMPARE(count("PARAMNAME='PROJNRMANUEL'"), 1);
    if (!variant.isEmpty())
        QVERIFY(CheckParam(q(), "ProjNrManuel", variant));
}

void TestDispatch::inputFollowUpAfterJournal_data()
{
    // The follow-up runs when the value was accepted, and by then its journal row exists, so it
    // sees 1. In the three other cases it must not run, and seen keeps its -1.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("journalAtFollowUp"); // -1: no follow-up
    QTest::newRow("accepted") << int(kResultSaved) << "3" << 1;
    QTest::newRow("refused by the range check") << int(kResultSaved) << "9" << -1;
    QTest::newRow("no number") << int(kResultSaved) << "drei" << -1;
    QTest::newRow("cancelled") << int(kResultCancelled) << "3" << -1;
}

void TestDispatch::inputFollowUpAfterJournal()
{
    QFETCH(int, result);
    QFETCH(QString, typed);
    QFETCH(int, journalAtFollowUp);
    ScopedFakeUi ui;
    if (typed == "9")
        ui->expectMessage(mrOk, QStringLiteral("Nur 1-6"), MsgDlgType::Error);
    // The message for a wrong number and not that of the entry's own check. "drei" is refused
    // before the check runs; with a value of 0 the check would complain about the range.
    if (typed == "drei")
        ui->expectMessage(mrOk,
                          QStringLiteral("\"drei\" ist keine gültige Zahl für \"Stufe\": erwartet wird eine "
                                         "ganze Zahl (nur Ziffern, ohne Punkt und Komma)."),
                          MsgDlgType::Error);
    InputSpec spec;
    spec.key = {"VKStufe", "1"};
    // Replaces the usual " eingeben" behind the node text, so the heading reads "VK-Stufe
    // festlegen:".
    spec.promptSuffix = QStringLiteral(" festlegen:");
    spec.fields = {InputField{TextForm::Literal, "Stufe:", {}, "PARAMINT1", ValueKind::Int}};
    spec.check = [](EntryRun&, const InputValues& values) {
        const int level = values.values.value(0).toInt();
        if (level >= 1 && level <= 6)
            return true;
        uiServices().messageDlg(QStringLiteral("Falsche Eingabe! Nur 1-6 zulässig!"), MsgDlgType::Error,
                                mbOK);
        return false;
    };
    int seen = -1;
    // Notes how many journal rows exist at the moment it is called, which shows both that it ran
    // and that it ran after the journal.
    spec.afterJournal = [&](EntryRun&, const InputValues&) { seen = int(m_journal.size()); };
    QString heading;
    script([&](QDialog& dlg) {
        heading = static_cast<TDlgInputPara&>(dlg).labText->text();
        return typeInputs({typed}, result)(dlg);
    });
    run(266, spec, QStringLiteral("VK-Stufe"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(heading, QStringLiteral("VK-Stufe festlegen:"));
    QCOMPARE(seen, journalAtFollowUp);
    QCOMPARE(count("PARAMNAME='VKSTUFE'"), journalAtFollowUp < 0 ? 0 : 1);
}

void TestDispatch::openerVatAndCurrencies_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("firstRowText");
    QTest::newRow("4 VAT keys") << 4 << "Mwst.Sätze ändern"
                                << "TDlgMwst"
                                << "Normal";
    QTest::newRow("5 currencies") << 5 << "Währungen"
                                  << "TDlgWaehrungen"
                                  << "EUR";
}

// The registered dialogs open in edit mode with the node's caption, show the
// stored rows, and their Abbrechen is journaled like any other result.
void TestDispatch::openerVatAndCurrencies()
{
    QFETCH(int, node);
    QFETCH(QString, caption);
    QFETCH(QString, className);
    QFETCH(QString, firstRowText);
    ScopedFakeUi ui;
    // Unlike openerTable(), which uses fakes for these two nodes, this test opens the dialogs the
    // program registers, so their grids are filled from the database.
    registerDialogEditors(m_factory);
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('Mwst','1','Normal')");
    exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('WAEHRUNG','0','EUR')");
    QString shownClass;
    QString shownTitle;
    QString shownText;
    bool shownEditMode = false;
    script([&](QDialog& dlg) {
        auto* editor = qobject_cast<EditorDialogBase*>(&dlg);
        // With an unexpected dialog the strings stay empty and the comparisons fail, which names
        // the problem better than a crash on a null pointer.
        if (!editor)
            return int(QDialog::Rejected);
        shownClass = QString::fromLatin1(dlg.metaObject()->className());
        shownTitle = dlg.windowTitle();
        shownEditMode = editor->isEditMode();
        if (auto* grid = dlg.findChild<QTableWidget*>())
            shownText = grid->item(0, 1)->text();
        // The dialog is shown so that the click goes to a visible button. The script then returns
        // the result the dialog set for itself, not one made up by the test.
        dlg.show();
        QTest::mouseClick(editor->btnCancel(), Qt::LeftButton);
        return dlg.result();
    });
    dispatcher(standardDispatchTable()).fcTreeView1DblClick(node, caption);
    QCOMPARE(shownClass, className);
    QCOMPARE(shownTitle, caption);
    QVERIFY(shownEditMode);
    QCOMPARE(shownText, firstRowText);
    QCOMPARE(journalTexts(), QStringList{QStringLiteral("Parameter wurde geändert")});
    QVERIFY(ui->requests().isEmpty());
}

QNADMIN_TEST_MAIN(TestDispatch)
#include "tst_dispatch.moc"
