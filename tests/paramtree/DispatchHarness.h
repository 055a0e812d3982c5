#pragma once

// A tree dispatch over a fresh test database with scripted dialogs: the pieces
// every test of the dispatch entries shares.
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/Dispatch.h"
#include "paramtree/DispatchContext.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDataModule.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class AdoQuery;
class QLabel;
class QLineEdit;
class TDM;

namespace dispatchtest {

// How a test answers one modal dialog of an entry: it looks at the dialog,
// fills it in and returns the modal result.
using Script = testsupport::ScriptedDialogs::Script;

// chkDlg: ticks the item and presses OK.
Script choose(int index);
// Any dialog closed without a choice.
Script cancelled();
// TDlgInputPara: types the texts into fldInput1... and closes with the result.
Script typeInputs(const QStringList& texts, int result = kResultSaved);

// Pattern index of the entry variant (see EntrySpec), -1 for no entry.
enum Pattern
{
    None = -1,
    Choice = 0,
    Input = 1,
    Editor = 2,
    YesNo = 3,
    Picker = 4,
    Message = 5,
    Direct = 6,
};

// The pattern of the node's entry in the program's table; None without one.
int entryPattern(int node);
// Rows "node N" (columns node, pattern) for the nodes first to last; a node
// missing from the map has no entry.
void addRangeRows(int first, int last, const QMap<int, int>& patterns);

inline const QString kChanged = QStringLiteral("Parameter wurde geändert");
inline const QString kRefused = QString::fromUtf8(testsupport::kRefusedByTrigger);

// Condition of a refusing trigger: the write concerns rows of this parameter name.
QString ofName(const QString& name, const QString& row = QStringLiteral("NEW"));

class DispatchHarness;
// The variants of the rows of a name, in order.
QStringList variantsOf(DispatchHarness& h, const QString& name);

// What a chkDlg showed: caption, prompt, items, hints and the ticked item.
struct ChoiceSeen
{
    QString caption;
    QString prompt;
    QStringList items;
    QStringList hints;
    int ticked = -2;
};

// Records the chkDlg and ticks the item (-1: cancels).
Script recordChoice(ChoiceSeen& seen, int chosen);

// An editor registered under a class name: records the dynamic properties the
// opener set and counts how many were created and freed.
class FakeEditor : public QDialog
{
public:
    explicit FakeEditor(QWidget* parent);
    ~FakeEditor() override;
    bool event(QEvent* e) override;

    QLabel* labBearb;
    QLineEdit* edit;
    QStringList recorded;
    static inline int created = 0;
    static inline int freed = 0;
};

// A dispatch over a fresh database of one backend ("sqlite" or "mariadb"). Every
// modal dialog of an entry takes the next script (testsupport::ScriptedDialogs); a
// dialog without one, and scripts left over at the end, fail the running test.
class DispatchHarness
{
public:
    explicit DispatchHarness(const QString& backend);
    ~DispatchHarness();
    DispatchHarness(const DispatchHarness&) = delete;
    DispatchHarness& operator=(const DispatchHarness&) = delete;

    bool connected() const { return m_dm != nullptr; }
    const QString& backend() const { return m_backend; }
    AdoQuery* q() const;
    // The connection of the dispatch, for reads of whole tables.
    QSqlDatabase database() const;

    // SQL with "~" table markers; a failing statement fails the test.
    void exec(const QString& sql);
    // Rows of a table ("~" marker added) meeting the condition.
    int count(const QString& table, const QString& where);
    int paramCount(const QString& where) { return count(QStringLiteral("JYVPARAM"), where); }
    // One column of a parameter row; invalid when the row is missing.
    QVariant value(const QString& column, const QString& name, const QString& variant);
    // "VARIANT:value of column" of every row of a name, in variant order.
    QStringList rows(const QString& name, const QString& column = QStringLiteral("PARAMINT1"));
    // The database refuses the writes of that kind to the table that the condition
    // (over NEW, OLD for deletes) holds for, with testsupport::kRefusedByTrigger.
    bool refuseWrites(const QString& table, testsupport::WriteKind kind, const QString& condition);

    // The dispatch over the table (the program's table by default).
    dispatch::TreeDispatch& dispatcher();
    dispatch::TreeDispatch& dispatcher(dispatch::DispatchTable table);
    // Runs the node of the program's table with the caption.
    void run(int node, const QString& caption);

    void script(Script s) { m_dialogs.script(std::move(s)); }
    // A fake editor registered under the class name (also its object name), with
    // line edits of the given names and texts.
    void fake(const QString& className, const QMap<QString, QString>& children = {});

    QStringList journalTexts() const;

    // Runs a choice node as a person does: a click on the node in the parameter
    // page's tree, then on the item's radio button and on OK, with the program's
    // table and wiring on this database. Returns the node's caption; empty when the
    // node is not in the tree or no choice dialog was shown.
    QString chooseInTree(int node, int item);

    ProgramState state;
    dispatch::CompanyContext company;
    EditorFactory factory;
    QList<QPair<QString, QString>> journal; // (name, action)

private:
    QString m_backend;
    testsupport::ConnectedDataModule m_connection;
    TDM* m_dm = nullptr;
    testsupport::ScriptedDialogs m_dialogs;
    std::unique_ptr<dispatch::TreeDispatch> m_dispatch;
};

} // namespace dispatchtest
