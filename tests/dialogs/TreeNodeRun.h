#pragma once

// Opens a dialog as a person does: a double-click on the node of the parameter tree,
// served by the standard dispatch table with the editors of a factory.
#include "dialogs/EditorFactory.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/Dispatch.h"
#include "tests/support/ScriptedDialogs.h"

#include <QString>
#include <QStringList>

#include <functional>

class AdoQuery;

namespace testsupport {

// Runs the node's entry; runModal stands in for the modal run of every dialog it
// opens. Returns the journal actions written.
inline QStringList runTreeNodeWith(int node, AdoQuery* query, ProgramState& state, EditorFactory& editors,
                                   std::function<int(QDialog&)> runModal)
{
    QStringList journal;
    dispatch::DispatchContext context;
    context.query = [query] { return query; };
    context.state = &state;
    context.editors = &editors;
    context.journal = [&journal](const QString&, const QString& action) { journal.append(action); };
    context.runModal = std::move(runModal);
    dispatch::TreeDispatch tree(std::move(context), dispatch::standardDispatchTable());
    tree.fcTreeView1DblClick(node, QStringLiteral("Knoten"));
    return journal;
}

// The same for a node that opens one dialog: the script plays it (an unscripted
// dialog, or the script left unused, fails the running test).
inline QStringList runTreeNode(int node, AdoQuery* query, ProgramState& state, EditorFactory& editors,
                               ScriptedDialogs::Script script)
{
    ScriptedDialogs dialogs;
    dialogs.script(std::move(script));
    QStringList journal = runTreeNodeWith(node, query, state, editors, dialogs.runner());
    dialogs.verifyAllUsed();
    return journal;
}

} // namespace testsupport
