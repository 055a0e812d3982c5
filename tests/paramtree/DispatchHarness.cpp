#include "tests/paramtree/DispatchHarness.h"

#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "lib/AdoQuery.h"
#include "lib/DataModul.h"
#include "lib/xAdoBib.h"
#include "paramtree/DispatchValues.h"

#include <QDynamicPropertyChangeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <utility>

using namespace dispatch;

namespace dispatchtest {

Script choose(int index)
{
    return [index](QDialog& dlg) {
        auto* chk = qobject_cast<CheckListDialog*>(&dlg);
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
        for (int i = 0; i < texts.size(); ++i)
            input->input(i + 1)->setText(texts.at(i));
        return result;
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
    FakeEditor::created = 0;
    FakeEditor::freed = 0;
}

DispatchHarness::~DispatchHarness()
{
    m_dispatch.reset();
    noteUnusedScripts();
    if (m_failures.isEmpty() || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    QTest::qFail(qPrintable(QStringLiteral("DispatchHarness: ") + m_failures.join(QStringLiteral("; "))),
                 __FILE__, __LINE__);
}

AdoQuery* DispatchHarness::q() const
{
    return m_dm ? m_dm->qry1 : nullptr;
}

void DispatchHarness::exec(const QString& sql)
{
    ExecQryAdo(q(), QStringList{sql});
}

int DispatchHarness::count(const QString& table, const QString& where)
{
    OpenQryAdo(q(), QStringList{QStringLiteral("SELECT COUNT(*) AS N FROM ~%1 WHERE %2").arg(table, where)});
    const int n = q()->fieldByName(QStringLiteral("N")).asInteger();
    q()->close();
    return n;
}

QVariant DispatchHarness::value(const QString& column, const QString& name, const QString& variant)
{
    const auto row = readParamRow(q(), name, variant, {column});
    return row ? row->value(column.toUpper()) : QVariant();
}

QStringList DispatchHarness::rows(const QString& name, const QString& column)
{
    OpenQryAdo(q(), QStringList{QStringLiteral("SELECT PARAMVARIANTE AS V, %1 AS C FROM ~JYVPARAM WHERE "
                                               "PARAMNAME='%2' ORDER BY PARAMVARIANTE")
                                    .arg(column, name.toUpper())});
    QStringList result;
    for (; !q()->eof(); q()->next())
        result << q()->fieldByName(QStringLiteral("V")).asString() + QLatin1Char(':') +
                      q()->fieldByName(QStringLiteral("C")).asString();
    q()->close();
    return result;
}

void DispatchHarness::refuseWrites(const QString& table, const QString& event, const QString& condition)
{
    const QString name = QStringLiteral("refuse_%1").arg(++m_triggers);
    if (m_backend == QLatin1String("mariadb"))
        exec(
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON ~%3 FOR EACH ROW BEGIN IF %4 THEN SIGNAL SQLSTATE "
                           "'45000' SET MESSAGE_TEXT = '%5'; END IF; END")
                .arg(name, event, table, condition, kRefusedText));
    else
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON ~%3 WHEN %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                 .arg(name, event, table, condition, kRefusedText));
}

TreeDispatch& DispatchHarness::dispatcher()
{
    return dispatcher(standardDispatchTable());
}

TreeDispatch& DispatchHarness::dispatcher(DispatchTable table)
{
    DispatchContext context;
    context.query = [this] { return q(); };
    context.state = &state;
    context.journal = [this](const QString& name, const QString& action) { journal.append({name, action}); };
    context.company = [this] { return company; };
    context.editors = &factory;
    context.runModal = [this](QDialog& dlg) {
        if (m_scripts.isEmpty()) {
            const QString why =
                QStringLiteral("unscripted dialog %1 \"%2\"").arg(dlg.objectName(), dlg.windowTitle());
            qWarning().noquote() << "DispatchHarness:" << why;
            m_failures.append(why);
            return int(QDialog::Rejected);
        }
        return m_scripts.dequeue()(dlg);
    };
    m_dispatch = std::make_unique<TreeDispatch>(std::move(context), std::move(table));
    return *m_dispatch;
}

void DispatchHarness::run(int node, const QString& caption)
{
    if (!m_dispatch)
        dispatcher();
    m_dispatch->fcTreeView1DblClick(node, caption);
}

void DispatchHarness::fake(const QString& className, const QMap<QString, QString>& children)
{
    factory.add(className, [className, children](QWidget* owner) {
        auto dlg = std::make_unique<FakeEditor>(owner);
        dlg->setObjectName(className);
        for (auto it = children.begin(); it != children.end(); ++it)
            (new QLineEdit(it.value(), dlg.get()))->setObjectName(it.key());
        return dlg;
    });
}

void DispatchHarness::noteUnusedScripts()
{
    if (!m_scripts.isEmpty())
        m_failures.append(QStringLiteral("%1 dialog script(s) not used").arg(m_scripts.size()));
    m_scripts.clear();
}

QStringList DispatchHarness::takeFailures()
{
    noteUnusedScripts();
    return std::exchange(m_failures, {});
}

QStringList DispatchHarness::journalTexts() const
{
    QStringList texts;
    for (const auto& row : journal)
        texts << row.second;
    return texts;
}

} // namespace dispatchtest
