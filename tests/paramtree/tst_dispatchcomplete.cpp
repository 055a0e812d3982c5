// The dispatch is complete: every numbered node of the tree has its entry, and
// every editor dialog an entry opens is registered.
#include "dialogs/EditorFactory.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/ParamCatalogue.h"
#include "paramtree/ParamTreeLogic.h"
#include "tests/support/TestMain.h"

#include <QSet>
#include <QtTest>

#include <variant>

using namespace dispatch;

namespace {

// The numbers of the tree's nodes that the dispatch must serve.
QSet<int> dispatchedNumbers()
{
    QSet<int> numbers;
    for (const ParamCatalogueEntry& entry : paramCatalogue())
        if (entry.number != 0 && !paramtree::isCalendarChoice(entry.number))
            numbers.insert(entry.number);
    return numbers;
}

// Every dialog class an entry of the table can open: the editor entries, the
// dialogs opened after a choice, and the two of the company signature.
QSet<QString> openedClasses(const DispatchTable& table)
{
    QSet<QString> classes;
    for (int node : dispatchedNumbers())
        if (const EntrySpec* entry = table.find(node))
            if (const auto* editor = std::get_if<EditorSpec>(entry))
                classes.insert(editor->className);
    for (int node : {132, 258, 259, 260})
        if (const EditorSpec* editor = editorOpener(node))
            classes.insert(editor->className);
    classes.insert(QStringLiteral("TDlgFirmensignaturAuswahl"));
    classes.insert(QStringLiteral("TDlgEMailSignaturFR"));
    return classes;
}

QStringList sorted(QSet<QString> set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

class TestDispatchComplete : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyNodeHasItsEntry();
    void everyOpenedDialogIsRegistered();
};

void TestDispatchComplete::everyNodeHasItsEntry()
{
    const DispatchTable table = standardDispatchTable();
    const QSet<int> numbers = dispatchedNumbers();
    QList<int> missing;
    for (int node : numbers)
        if (!table.contains(node))
            missing.append(node);
    std::sort(missing.begin(), missing.end());
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("nodes without an entry: ") + [&] {
                 QStringList texts;
                 for (int node : missing)
                     texts << QString::number(node);
                 return texts.join(QLatin1String(", "));
             }()));
    // Every node of the tree has its entry; the same count means no entry lacks its node.
    QCOMPARE(table.size(), int(numbers.size()));
    QVERIFY(!table.contains(0));
    for (int node : {paramtree::kCalendarOutlook, paramtree::kCalendarNone})
        QVERIFY(!table.contains(node));
}

void TestDispatchComplete::everyOpenedDialogIsRegistered()
{
    EditorFactory factory;
    registerDialogEditors(factory);
    const QStringList registered = factory.classNames();
    QSet<QString> unregistered;
    for (const QString& className : openedClasses(standardDispatchTable()))
        if (!registered.contains(className))
            unregistered.insert(className);
    QVERIFY2(unregistered.isEmpty(),
             qPrintable("opened but not registered: " + sorted(unregistered).join(", ")));
}

QNADMIN_TEST_MAIN(TestDispatchComplete)
#include "tst_dispatchcomplete.moc"
