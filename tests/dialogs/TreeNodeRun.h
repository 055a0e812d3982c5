#pragma once

// Opens a dialog as a person does: a double-click on the node of the parameter tree,
// served by the standard dispatch table with the editors of a factory.
#include "dialogs/EditorFactory.h"
#include "lib/ProgramState.h"
#include "paramtree/Dispatch.h"
#include "tests/support/ScriptedDialogs.h"

#include <QString>
#include <QStringList>

#include <functional>

class AdoQuery;

namespace testsupport {

// Runs the node's entry; the script plays the one dialog it opens (an unscripted
// dialog, or the script left unused, fails the running test). Returns the journal
// actions written.
inline QStringList runTreeNode(int node, AdoQuery* query, ProgramState& state, EditorFactory& editors,
                               ScriptedDialogs::Script script)
{
    QStringList journal;
    ScriptedDialogs dialogs;
    dialogs.script(std::move(script));
    dispatch::DispatchContext context;
    context.query = [query] { return query; };
    context.state = &state;
    context.editors = &editors;
    context.journal = [&journal](const QString&, const QString& action) { journal.append(action); };
    context.runModal = dialogs.runner();
    dispatch::TreeDispatch tree(std::move(context), dispatch::standardDispatchTable());
    tree.fcTreeView1DblClick(node, QStringLiteral("Knoten"));
    dialogs.verifyAllUsed();
    return journal;
}

} // namespace testsupport
