#pragma once

#include "dialogs/EditorFactory.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchTypes.h"

#include <QObject>
#include <QPointer>

#include <memory>

class CheckListDialog;
class ParamTreePage;

namespace dispatch {

// The tree dispatch: turns the chosen node into the editing action of its setting.
// Node 0 and numbers without an entry do nothing; a node of the tree whose entry
// is not built yet shows a notice. Database errors of an entry are shown with
// their text here and end the entry; its dialogs are freed on every path.
class TreeDispatch : public QObject
{
    Q_OBJECT

public:
    TreeDispatch(DispatchContext context, DispatchTable table, QObject* parent = nullptr);
    ~TreeDispatch() override;

    // Runs the entry of the node (number and caption of the selected node).
    void fcTreeView1DblClick(int node, const QString& caption);

    DispatchContext& context() { return m_context; }
    DispatchTable& table() { return m_table; }
    // The one check-list dialog of all choice entries.
    CheckListDialog& chkDlg();
    // Factory owned by the dispatch (used when the context names none).
    EditorFactory& editorFactory() { return m_factory; }

private:
    DispatchContext m_context;
    DispatchTable m_table;
    EditorFactory m_factory;
    QPointer<CheckListDialog> m_chkDlg;
    std::unique_ptr<CheckListDialog> m_ownChkDlg;
};

// Nodes of the tree that have no entry on purpose (the calendar radio nodes,
// handled by the tree's click handler).
bool isNodeWithoutEntry(int node);

// Notice for a node whose entry is not built yet.
QString entryNotBuiltMessage();

// Wires the parameter page to the dispatch: every activated node runs its entry.
// The dispatch uses DM->qry1, the page's company selector, the registered editor
// dialogs and the journal writer (name, action); without one, the rows go through
// xParameter_Ueberwachung on DM->qry1 with the user's short name. The dispatch is
// owned by the page.
TreeDispatch* connectTreeDispatch(ParamTreePage* page, ProgramState& state, QWidget* owner,
                                  std::function<void(const QString& name, const QString& action)> journal = {});

} // namespace dispatch
