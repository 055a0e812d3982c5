#pragma once

#include "paramtree/DispatchTypes.h"
#include "paramtree/ParamTreeLogic.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class AdoQuery;
class CheckListDialog;
class EditorFactory;
class QDialog;
class QWidget;
struct ProgramState;

namespace dispatch {

// The company of the parameter page's selector, worked out once per dispatch.
struct CompanyContext
{
    int number = -1;
    QString suffix; // the number in digits when above 1
    QString name;
};

// Pure rule: hidden selector -> (-1, "", ""); else the number, its suffix above 1,
// and the given name.
CompanyContext makeCompanyContext(bool selectorVisible, int number, const QString& name);
// From the selector: its company number in the block and that company's name.
CompanyContext companyContextOf(const QWidget* selector, int iFirmenBlock);

// What the dispatch needs from the main window.
struct DispatchContext
{
    // The query of every store call and of the journal (DM->qry1); asked at each
    // dispatch, since the data module may come later than the window.
    std::function<AdoQuery*()> query;
    ProgramState* state = nullptr;
    QWidget* owner = nullptr;
    QString sProtokollText = paramtree::kParameterChangedText;
    // Writes one parameter-journal row (name of what changed, action text).
    std::function<void(const QString& name, const QString& action)> journal;
    // The company context; empty: none (-1, "", "").
    std::function<CompanyContext()> company;
    const EditorFactory* editors = nullptr;
    // Runs a dialog modally; empty: exec(). Tests script the dialogs here.
    std::function<int(QDialog&)> runModal;
    // "&Hilfe" of chkDlg.
    std::function<void()> choiceHelp;
};

// One run of one entry: the context, the node and the company context, and the
// helpers the interpreters and hooks share.
class EntryRun
{
public:
    EntryRun(DispatchContext& context, CheckListDialog& chkDlg, int node, const QString& caption,
             CompanyContext company);

    DispatchContext& context() const { return m_context; }
    CheckListDialog& chkDlg() const { return m_chkDlg; }
    int node() const { return m_node; }
    const QString& caption() const { return m_caption; }
    const CompanyContext& company() const { return m_company; }
    AdoQuery* qry() const;
    ProgramState& state() const;
    QWidget* owner() const { return m_context.owner; }
    const QString& protokollText() const { return m_context.sProtokollText; }

    // The key with the company suffix applied where it carries one.
    ParamKey resolve(const ParamKey& key) const;
    // A text as the form says (literal, node text, node text + ":").
    QString textOf(TextForm form, const QString& literal) const;

    // Runs a dialog modally through the context.
    int runModal(QDialog& dialog) const;

    // Writes one journal row with the node's caption; kProtokollText stands for
    // sProtokollText.
    void journal(const QString& action) const;
    void journal(const QStringList& actions) const;

    // What the interpreters learnt during the run, for journal and write hooks:
    // the item preselected before a choice (-1: none), the chosen item (-1: none)
    // and the converted values of an input entry.
    int previousItem() const { return m_previousItem; }
    int chosenItem() const { return m_chosenItem; }
    const InputValues& inputValues() const { return m_inputValues; }
    void setPreviousItem(int item) { m_previousItem = item; }
    void setChosenItem(int item) { m_chosenItem = item; }
    void setInputValues(InputValues values) { m_inputValues = std::move(values); }

    // What one hook of the run leaves for a later one (a write inside the
    // transaction for the message shown after the journal row).
    void setNote(const QString& key, const QVariant& value) { m_notes.insert(key, value); }
    QVariant note(const QString& key) const { return m_notes.value(key); }

private:
    DispatchContext& m_context;
    CheckListDialog& m_chkDlg;
    int m_node;
    QString m_caption;
    CompanyContext m_company;
    int m_previousItem = -1;
    int m_chosenItem = -1;
    InputValues m_inputValues;
    QVariantMap m_notes;
};

} // namespace dispatch
