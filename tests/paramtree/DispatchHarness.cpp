/*
 * Runs entries of the parameter tree against a test database while scripts play the person at each
 * modal dialog. A harness connects first; the dispatch it then builds gets its query, state,
 * journal, company and editor factory from the harness's own members, so a test can seed and
 * change them and read the effects back. Dialogs opened by the dispatch go through the runner of
 * the scripted dialogs, which hands them to lambdas such as those from choose or typeInputs.
 * chooseInTree takes another path: it shows a real page and clicks through it with the mouse.
 */
#include "tests/paramtree/DispatchHarness.h"

#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbConnection.h"
#include "lib/db/xAdoBib.h"
#include "paramtree/DispatchValues.h"
#include "paramtree/ParamTreePage.h"
#include "tests/paramtree/ParamTreeLookup.h"

#include <QDynamicPropertyChangeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

using namespace dispatch;

namespace dispatchtest {

Script choose(int index)
{
    return [index](QDialog& dlg) {
        auto* chk = qobject_cast<CheckListDialog*>(&dlg);
        // A dialog of another type is answered like a cancel, so an entry that opens the wrong one
        // makes no choice here.
        if (!chk)
            return int(QDialog::Rejected);
        chk->setResult(index);
        return int(QDialog::Accepted);
    };
}

Script cancelled()
{
    return [](QDialog&) { return int(QDialog::Rejected); };
}

Script typeInputs(const QStringList& texts, int result)
{
    return [texts, result](QDialog& dlg) {
        auto* input = qobject_cast<TDlgInputPara*>(&dlg);
        if (!input)
            return int(QDialog::Rejected);
        // Inputs count from 1 and the list from 0: two texts fill input(1) and input(2), and later
        // inputs keep what the entry put there.
        for (int i = 0; i < texts.size(); ++i)
            input->input(i + 1)->setText(texts.at(i));
        return result;
    };
}

// ---- range tables and small helpers -------------------------------------------

int entryPattern(int node)
{
    static const DispatchTable table = standardDispatchTable();
    const EntrySpec* entry = table.find(node);
    // The index of the variant is returned as it is, so the values of Pattern must follow the
    // order of the alternatives in EntrySpec.
    return entry ? int(entry->index()) : int(None);
}

void addRangeRows(int first, int last, const QMap<int, int>& patterns)
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("pattern");
    // Gaps get a row as well: first 1, last 3 and a map holding only 2 give None, the pattern of
    // 2, None. An entry that turns up at an unlisted node is thus noticed.
    for (int node = first; node <= last; ++node)
        QTest::addRow("node %d", node) << node << patterns.value(node, None);
}

QString ofName(const QString& name, const QString& row)
{
    // Both sides are upper case: ofName("Mwst") gives UPPER(NEW.PARAMNAME)='MWST'. Pass OLD as the
    // row for deletes, where a trigger has no NEW.
    return QStringLiteral("UPPER(%1.PARAMNAME)='%2'").arg(row, name.toUpper());
}

QStringList variantsOf(DispatchHarness& h, const QString& name)
{
    QStringList variants;
    // A row reads "1:19"; the part before the first colon is the variant.
    for (const QString& row : h.rows(name))
        variants << row.section(':', 0, 0);
    return variants;
}

Script recordChoice(ChoiceSeen& seen, int chosen)
{
    // The script keeps a reference to seen, which must therefore outlive the dialog run.
    return [&seen, chosen](QDialog& dlg) {
        auto& chk = static_cast<CheckListDialog&>(dlg);
        // Recorded before the answer, so a cancelled dialog leaves its contents too. The values
        // must stand in the field order of ChoiceSeen.
        seen = {chk.captionTitle(), chk.prompt(), chk.items(), chk.hints(), chk.defaultValue()};
        return chosen < 0 ? int(QDialog::Rejected) : choose(chosen)(dlg);
    };
}

// ---- FakeEditor ---------------------------------------------------------------

FakeEditor::FakeEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgFake"));
    labBearb = new QLabel(this);
    labBearb->setObjectName(QStringLiteral("labBearb"));
    labBearb->hide();
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edFake"));
    ++created;
}

FakeEditor::~FakeEditor()
{
    ++freed;
}

bool FakeEditor::event(QEvent* e)
{
    // Qt sends this event when setProperty changes a property the class does not declare. The
    // value is already in place by then, so it can be read back and kept as "name=value", in the
    // order of setting.
    if (e->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        recorded.append(QString::fromUtf8(name) + QLatin1Char('=') + property(name.constData()).toString());
    }
    return QDialog::event(e);
}

// ---- DispatchHarness ----------------------------------------------------------

DispatchHarness::DispatchHarness(const QString& backend)
    : m_backend(backend), m_connection(testsupport::connectDataModule(backend))
{
    m_dm = m_connection.dm.get();
    // The counters are static, so each new harness starts them again at zero; two harnesses alive
    // together would share them.
    FakeEditor::created = 0;
    FakeEditor::freed = 0;
}

DispatchHarness::~DispatchHarness()
{
    // The dispatch goes first, so nothing it does while being destroyed can come after the check
    // for unused scripts.
    m_dispatch.reset();
    m_dialogs.verifyAllUsed();
}

AdoQuery* DispatchHarness::q() const
{
    return m_dm ? m_dm->qry1 : nullptr;
}

QSqlDatabase DispatchHarness::database() const
{
    return m_dm ? m_dm->ADOConnection1->database() : QSqlDatabase();
}

void DispatchHarness::exec(const QString& sql)
{
    testsupport::seedRows(q(), {sql});
}

int DispatchHarness::count(const QString& table, const QString& where)
{
    return testsupport::countRows(q(), QLatin1Char('~') + table, where);
}

QVariant DispatchHarness::value(const QString& column, const QString& name, const QString& variant)
{
    const auto row = readParamRow(q(), name, variant, {column});
    return row ? row->value(column.toUpper()) : QVariant();
}

QStringList DispatchHarness::rows(const QString& name, const QString& column)
{
    // The column goes into the SELECT as it stands, under the alias C, so an SQL expression works
    // too.
    OpenQryAdo(q(), QStringList{QStringLiteral("SELECT PARAMVARIANTE AS V, %1 AS C FROM ~JYVPARAM WHERE "
                                               "PARAMNAME='%2' ORDER BY PARAMVARIANTE")
                                    .arg(column, name.toUpper())});
    QStringList result;
    for (; !q()->eof(); q()->next())
        result << q()->fieldByName(QStringLiteral("V")).asString() + QLatin1Char(':') +
                      q()->fieldByName(QStringLiteral("C")).asString();
    // The dispatch is given this same query, so the result set is not left open on it.
    q()->close();
    return result;
}

bool DispatchHarness::refuseWrites(const QString& table, testsupport::WriteKind kind,
                                   const QString& condition)
{
    return testsupport::refuseStatement(m_connection.dm->ADOConnection1->database(), table, kind, condition);
}

TreeDispatch& DispatchHarness::dispatcher()
{
    return dispatcher(standardDispatchTable());
}

TreeDispatch& DispatchHarness::dispatcher(DispatchTable table)
{
    DispatchContext context;
    // The lambdas capture this and the context points at members, so the dispatch must not outlive
    // the harness. Company is read at each call, so a test may still change it after this point.
    context.query = [this] { return q(); };
    context.state = &state;
    context.journal = [this](const QString& name, const QString& action) { journal.append({name, action}); };
    context.company = [this] { return company; };
    context.editors = &factory;
    context.runModal = m_dialogs.runner();
    // Replaces the dispatch built before; references returned by earlier calls are dead from here
    // on.
    m_dispatch = std::make_unique<TreeDispatch>(std::move(context), std::move(table));
    return *m_dispatch;
}

void DispatchHarness::run(int node, const QString& caption)
{
    // A dispatch already built is reused, even one over a special table; the standard table is
    // only the fallback.
    if (!m_dispatch)
        dispatcher();
    m_dispatch->fcTreeView1DblClick(node, caption);
}

void DispatchHarness::fake(const QString& className, const QMap<QString, QString>& children)
{
    factory.add(className, [className, children](QWidget* owner) {
        auto dlg = std::make_unique<FakeEditor>(owner);
        dlg->setObjectName(className);
        // The line edits are children of the dialog and are deleted with it.
        for (auto it = children.begin(); it != children.end(); ++it)
            (new QLineEdit(it.value(), dlg.get()))->setObjectName(it.key());
        return dlg;
    });
}

QStringList DispatchHarness::journalTexts() const
{
    QStringList texts;
    for (const auto& row : journal)
        texts << row.second;
    return texts;
}

QString DispatchHarness::chooseInTree(int node, int item)
{
    ParamTreePage page;
    page.xBaum_Dynamisch_Erzeugen();
    page.resize(600, 800);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return {};
    TreeDispatch* dispatcher =
        connectTreeDispatch(&page, state, nullptr, [this](const QString& name, const QString& action) {
            journal.append({name, action});
        });
    // Query and modal runner are set after the wiring and must be in place before the click below,
    // which starts the entry.
    dispatcher->context().query = [this] { return q(); };
    bool shown = false;
    dispatcher->context().runModal = [&shown, item](QDialog& dlg) {
        dlg.show();
        shown = QTest::qWaitForWindowExposed(&dlg);
        auto* radio = dlg.findChild<QRadioButton*>(QStringLiteral("chkItem%1").arg(item));
        if (!radio)
            return int(QDialog::Rejected);
        QTest::mouseClick(radio, Qt::LeftButton, {}, radio->rect().center());
        dlg.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        // The qualified call reads the modal code of QDialog itself, even where the dialog class
        // has a result() of its own.
        return dlg.QDialog::result();
    };
    QTreeView* tree = page.treeView();
    const QModelIndex index = paramtreetest::findNumber(*page.model(), node);
    if (!index.isValid())
        return {};
    // A node under a collapsed parent has no visible rectangle to click, so its ancestors are
    // opened first.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        tree->expand(parent);
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    return shown ? index.data().toString().trimmed() : QString();
}

} // namespace dispatchtest
