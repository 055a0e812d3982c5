#pragma once

// A tree dispatch over a fresh test database with scripted dialogs: the pieces
// every test of the dispatch entries shares.
#include "dialogs/EditorDialogBase.h"
#include "dialogs/EditorFactory.h"
#include "lib/ProgramState.h"
#include "paramtree/Dispatch.h"
#include "paramtree/DispatchContext.h"
#include "tests/support/TestDataModule.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QQueue>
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
using Script = std::function<int(QDialog&)>;

// chkDlg: ticks the item and presses OK.
Script choose(int index);
// Any dialog closed without a choice.
Script cancelled();
// TDlgInputPara: types the texts into fldInput1... and closes with the result.
Script typeInputs(const QStringList& texts, int result = kResultSaved);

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
// modal dialog of an entry takes the next script; a dialog without one, and
// scripts left over at the end, fail the running test.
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

    // SQL with "~" table markers.
    void exec(const QString& sql);
    int count(const QString& table, const QString& where);
    int paramCount(const QString& where) { return count(QStringLiteral("JYVPARAM"), where); }
    // One column of a parameter row; invalid when the row is missing.
    QVariant value(const QString& column, const QString& name, const QString& variant);
    // "VARIANT:value of column" of every row of a name, in variant order.
    QStringList rows(const QString& name, const QString& column = QStringLiteral("PARAMINT1"));
    // A trigger that refuses the writes (INSERT or UPDATE) of a table matching the
    // condition over NEW (e.g. "NEW.PARAMNAME='X'") with kRefusedText.
    void refuseWrites(const QString& table, const QString& event, const QString& condition);
    static inline const QString kRefusedText = QStringLiteral("Schreiben abgelehnt");

    // The dispatch over the table (the program's table by default).
    dispatch::TreeDispatch& dispatcher();
    dispatch::TreeDispatch& dispatcher(dispatch::DispatchTable table);
    // Runs the node of the program's table with the caption.
    void run(int node, const QString& caption);

    void script(Script s) { m_scripts.enqueue(std::move(s)); }
    // A fake editor registered under the class name (also its object name), with
    // line edits of the given names and texts.
    void fake(const QString& className, const QMap<QString, QString>& children = {});

    QStringList journalTexts() const;
    // The failures so far (unscripted dialogs, scripts left over), cleared; for
    // tests of the harness itself.
    QStringList takeFailures();

    ProgramState state;
    dispatch::CompanyContext company;
    EditorFactory factory;
    QList<QPair<QString, QString>> journal; // (name, action)

private:
    void noteUnusedScripts();

    QString m_backend;
    testsupport::ConnectedDataModule m_connection;
    TDM* m_dm = nullptr;
    QQueue<Script> m_scripts;
    QStringList m_failures;
    std::unique_ptr<dispatch::TreeDispatch> m_dispatch;
    int m_triggers = 0;
};

} // namespace dispatchtest
