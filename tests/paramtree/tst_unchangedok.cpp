// Every tree node opened over hostile stored values and left without a change: OK
// writes nothing (or writes back exactly what was read) and still does what the
// entry is for. One row per node, on SQLite and MariaDB; the rows are in
// UnchangedOkEntryRows.cpp and UnchangedOkEditorRows.cpp.
#include "dialogs/EditorDialogBase.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/ParamCatalogue.h"
#include "tests/dialogs/EveryDialog.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/paramtree/UnchangedOkRows.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QSet>
#include <QtTest>

using namespace unchangedok;
using dispatchtest::DispatchHarness;

namespace {

const QList<UnchangedRow>& allRows()
{
    static const QList<UnchangedRow> rows = entryRows() + editorRows();
    return rows;
}

QString tagOf(const UnchangedRow& row)
{
    QString tag = QStringLiteral("node %1").arg(row.node);
    if (!row.what.isEmpty())
        tag += QLatin1Char(' ') + row.what;
    return tag;
}

QString captionOf(int node)
{
    for (const ParamCatalogueEntry& entry : paramCatalogue())
        if (entry.number == node)
            return QString::fromUtf8(entry.caption);
    return QStringLiteral("Knoten %1").arg(node);
}

// Every row of every table, the table names in upper case (MariaDB has them in lower case).
QStringList everyTable(const QSqlDatabase& db)
{
    QStringList rows;
    const QStringList tables = db.tables();
    for (const QString& table : tables)
        for (const QString& row : testsupport::queryRows(db, QStringLiteral("SELECT * FROM ") + table))
            rows << table.toUpper() + QStringLiteral(": ") + row;
    rows.sort();
    return rows;
}

// The rows of `from` missing from `to` (each row as often as it is missing), marked.
QStringList missingFrom(QStringList from, const QStringList& to, const QString& mark)
{
    for (const QString& row : to)
        from.removeOne(row);
    for (QString& row : from)
        row.prepend(mark);
    return from;
}

// The differences the row does not name, and the names that meet no difference.
QStringList unexpected(const QStringList& differences, const QStringList& named)
{
    QStringList result;
    for (const QString& difference : differences) {
        bool meets = false;
        for (const QString& name : named)
            meets = meets || difference.startsWith(name);
        if (!meets)
            result << QStringLiteral("unerwartet: ") + difference;
    }
    for (const QString& name : named) {
        bool meets = false;
        for (const QString& difference : differences)
            meets = meets || difference.startsWith(name);
        if (!meets)
            result << QStringLiteral("fehlt: ") + name;
    }
    return result;
}

// The dialogs see the dispatch's program state, as in the program, for one run.
class ProgramStateInUse
{
public:
    explicit ProgramStateInUse(ProgramState& state) { EditorDialogBase::setProgramState(&state); }
    ~ProgramStateInUse() { EditorDialogBase::setProgramState(nullptr); }
    ProgramStateInUse(const ProgramStateInUse&) = delete;
    ProgramStateInUse& operator=(const ProgramStateInUse&) = delete;
};

} // namespace

class TestUnchangedOk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void unchangedOk_data();
    void unchangedOk();
    void everyNodeHasARow();
};

void TestUnchangedOk::unchangedOk_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < allRows().size(); ++i)
        if (allRows().at(i).notOpened.isEmpty())
            QTest::newRow(qPrintable(tagOf(allRows().at(i)))) << i;
}

void TestUnchangedOk::unchangedOk()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, row);
    const UnchangedRow& r = allRows().at(row);
    testsupport::ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.factory = testsupport::everyDialog();
    const ProgramStateInUse stateInUse(h.state);
    for (const QString& statement : r.seed)
        h.exec(statement);
    if (r.seedOnBackend)
        for (const QString& statement : r.seedOnBackend())
            h.exec(statement);
    Run run{h, *ui};
    const QStringList before = everyTable(h.database());
    if (r.answers)
        r.answers(run);
    h.run(r.node, captionOf(r.node));
    const QStringList after = everyTable(h.database());

    const QStringList differences =
        missingFrom(before, after, QStringLiteral("-")) + missingFrom(after, before, QStringLiteral("+"));
    const QStringList wrong = unexpected(differences, r.changes);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    QStringList journal;
    for (const auto& [name, action] : h.journal)
        journal << action;
    if (r.journal)
        QCOMPARE(journal, *r.journal);
    if (r.verify)
        r.verify(run);
    QVERIFY(ui->verifyAllConsumed());
}

// A node with an entry has a row here or the reason why it cannot be opened this way.
void TestUnchangedOk::everyNodeHasARow()
{
    QSet<int> listed;
    for (const UnchangedRow& row : allRows()) {
        QVERIFY2(row.node >= 1 && row.node <= 375, qPrintable(tagOf(row)));
        listed.insert(row.node);
    }
    QStringList missing;
    for (int node = 1; node <= 375; ++node)
        if (dispatchtest::entryPattern(node) != dispatchtest::None && !listed.contains(node))
            missing << QString::number(node);
    QCOMPARE(missing, QStringList());
}

QNADMIN_TEST_MAIN(TestUnchangedOk)
#include "tst_unchangedok.moc"
