// The dispatch is complete: every numbered node of the tree has its entry, and
// every editor dialog an entry opens is registered, apart from the dialogs of
// the issues still to come, listed here.
#include "dialogs/EditorFactory.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/ParamCatalogue.h"
#include "paramtree/ParamTreeLogic.h"
#include "tests/support/TestMain.h"

#include <QMap>
#include <QSet>
#include <QtTest>

#include <variant>

using namespace dispatch;

namespace {

// Editor dialogs not built yet, each with the issue that brings it. A class leaves
// the list when its dialog is registered.
const QMap<QString, QString>& classesStillToCome()
{
    // The issues that bring them.
    const QString formTexts = QStringLiteral("form texts and report settings");
    const QString budgets = QStringLiteral("budget templates and commissions");
    static const QMap<QString, QString> classes{
        {QStringLiteral("TDlgFirmenstamm"), formTexts},
        {QStringLiteral("TDlgAuftrBudgetVorl"), budgets},
        {QStringLiteral("TDlgProvisionen"), budgets},
    };
    return classes;
}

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
    void everyOpenedDialogIsRegisteredOrToCome();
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

void TestDispatchComplete::everyOpenedDialogIsRegisteredOrToCome()
{
    EditorFactory factory;
    registerDialogEditors(factory);
    const QStringList registered = factory.classNames();
    const QSet<QString> opened = openedClasses(standardDispatchTable());
    QSet<QString> unregistered, registeredButListed, listedButNeverOpened;
    for (const QString& className : opened) {
        const bool known = registered.contains(className);
        if (!known && !classesStillToCome().contains(className))
            unregistered.insert(className);
        if (known && classesStillToCome().contains(className))
            registeredButListed.insert(className);
    }
    for (const QString& className : classesStillToCome().keys())
        if (!opened.contains(className))
            listedButNeverOpened.insert(className);
    QVERIFY2(unregistered.isEmpty(),
             qPrintable("not registered and not listed as to come: " + sorted(unregistered).join(", ")));
    QVERIFY2(registeredButListed.isEmpty(), qPrintable("registered now, to be taken off the list: " +
                                                       sorted(registeredButListed).join(", ")));
    QVERIFY2(listedButNeverOpened.isEmpty(),
             qPrintable("listed but opened by no entry: " + sorted(listedButNeverOpened).join(", ")));
}

QNADMIN_TEST_MAIN(TestDispatchComplete)
#include "tst_dispatchcomplete.moc"
