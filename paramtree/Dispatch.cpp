/*
 * Turns a double-clicked tree node into a run of its table entry. connectTreeDispatch fills a
 * DispatchContext with callbacks for query, journal and company and gives it to a TreeDispatch,
 * which the page's nodeActivated signal then drives. For a node with an entry, fcTreeView1DblClick
 * builds a new EntryRun that carries context, caption and company through that one run, and hands
 * it to runEntry. The callbacks are asked during the dispatch, so a run sees the data module and
 * company as they are at that moment. A std::exception or DbError that leaves runEntry ends in a
 * message box.
 */
#include "paramtree/Dispatch.h"

#include "dialogs/CheckListDialog.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/ParamCatalogue.h"
#include "paramtree/ParamTreeLogic.h"
#include "paramtree/ParamTreePage.h"
#include "paramtree/ParameterJournal.h"

#include <QComboBox>
#include <QDialog>
#include <QWidget>

#include <stdexcept>

namespace dispatch {

// ---- company context ----------------------------------------------------------

CompanyContext makeCompanyContext(bool selectorVisible, int number, const QString& name)
{
    CompanyContext company;
    if (!selectorVisible)
        return company;
    company.number = number;
    // Company 1 and lower numbers keep the plain key. Company 3 gets the suffix "3", which
    // resolve() appends, so a variant "1" marked OnVariant becomes "13".
    if (number > 1)
        company.suffix = QString::number(number);
    company.name = name;
    return company;
}

CompanyContext companyContextOf(const QWidget* selector, int iFirmenBlock)
{
    // isHidden() looks at the selector's own flag, so a selector that is off screen only because
    // its page is not shown still counts.
    if (!selector || selector->isHidden())
        return makeCompanyContext(false, -1, {});
    const int number = xGetUser_Firma_ItemIndex(const_cast<QWidget*>(selector), iFirmenBlock);
    return makeCompanyContext(true, number, xGetUser_FirmenName(number, iFirmenBlock));
}

// ---- one run --------------------------------------------------------------------

EntryRun::EntryRun(DispatchContext& context, CheckListDialog& chkDlg, int node, const QString& caption,
                   CompanyContext company)
    : m_context(context), m_chkDlg(chkDlg), m_node(node), m_caption(caption), m_company(std::move(company))
{}

AdoQuery* EntryRun::qry() const
{
    AdoQuery* query = m_context.query ? m_context.query() : nullptr;
    // A missing callback and a null query end alike in a DbError, so callers may use the result of
    // qry() without a null check.
    if (!query)
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    return query;
}

ProgramState& EntryRun::state() const
{
    if (!m_context.state)
        throw std::logic_error("dispatch without program state");
    return *m_context.state;
}

ParamKey EntryRun::resolve(const ParamKey& key) const
{
    ParamKey resolved = key;
    if (key.companySuffix == CompanySuffix::OnVariant)
        resolved.variant += m_company.suffix;
    else if (key.companySuffix == CompanySuffix::OnName)
        resolved.name += m_company.suffix;
    // Clearing the mark makes a second resolve() harmless: the suffix is not appended twice.
    resolved.companySuffix = CompanySuffix::None;
    return resolved;
}

QString EntryRun::textOf(TextForm form, const QString& literal) const
{
    switch (form) {
    case TextForm::Literal:
        return literal;
    case TextForm::NodeText:
        return m_caption;
    case TextForm::NodeTextColon:
        return m_caption + QLatin1Char(':');
    }
    return literal;
}

int EntryRun::runModal(QDialog& dialog) const
{
    return m_context.runModal ? m_context.runModal(dialog) : dialog.exec();
}

void EntryRun::journal(const QString& action) const
{
    if (!m_context.journal)
        return;
    // The placeholder is swapped when the row is written, and only if the action equals it
    // exactly. A text that merely contains it has to be composed from protokollText(). An empty
    // text writes no row.
    const QString text = action == kProtokollText ? m_context.sProtokollText : action;
    if (text.isEmpty())
        return;
    m_context.journal(m_caption.trimmed(), text);
}

void EntryRun::journal(const QStringList& actions) const
{
    for (const QString& action : actions)
        journal(action);
}

// ---- frame ----------------------------------------------------------------------

bool isNodeWithoutEntry(int node)
{
    return paramtree::isCalendarChoice(node);
}

QString entryNotBuiltMessage()
{
    return QStringLiteral("Diese Einstellung ist in dieser Version noch nicht verfügbar.");
}

namespace {

bool isTreeNode(int node)
{
    for (const ParamCatalogueEntry& entry : paramCatalogue())
        if (entry.number == node)
            return true;
    return false;
}

} // namespace

TreeDispatch::TreeDispatch(DispatchContext context, DispatchTable table, QObject* parent)
    : QObject(parent), m_context(std::move(context)), m_table(std::move(table))
{
    // The pointer leads into this object, so editors registered after construction are found too.
    if (!m_context.editors)
        m_context.editors = &m_factory;
}

// Defined here because the unique_ptr needs the complete CheckListDialog, which the header only
// declares.
TreeDispatch::~TreeDispatch() = default;

CheckListDialog& TreeDispatch::chkDlg()
{
    // Built on first use and then shared by later runs. The QPointer turns null if the dialog is
    // destroyed with its owner, and the next call builds a new one.
    if (!m_chkDlg) {
        if (m_context.owner) {
            m_chkDlg = new CheckListDialog(m_context.owner);
        } else {
            m_ownChkDlg = std::make_unique<CheckListDialog>();
            m_chkDlg = m_ownChkDlg.get();
        }
    }
    return *m_chkDlg;
}

void TreeDispatch::fcTreeView1DblClick(int node, const QString& caption)
{
    if (node <= 0)
        return;
    const CompanyContext company = m_context.company ? m_context.company() : CompanyContext{};
    const EntrySpec* entry = m_table.find(node);
    if (!entry) {
        if (!isNodeWithoutEntry(node) && isTreeNode(node))
            uiServices().messageDlg(entryNotBuiltMessage(), MsgDlgType::Information, mbOK);
        return;
    }
    EntryRun run(m_context, chkDlg(), node, caption, company);
    // The call arrives through a signal, and Qt does not support exceptions passing through its
    // event loop, so a failing entry has to be caught here.
    try {
        runEntry(run, *entry);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("\"%1\" konnte nicht ausgeführt werden:").arg(caption.trimmed()));
    } catch (const std::exception& e) {
        uiServices().messageDlg(
            dbErrorText(QStringLiteral("\"%1\" konnte nicht ausgeführt werden:").arg(caption.trimmed()),
                        QString::fromUtf8(e.what())),
            MsgDlgType::Error, mbOK);
    }
}

TreeDispatch* connectTreeDispatch(ParamTreePage* page, ProgramState& state, QWidget* owner,
                                  std::function<void(const QString& name, const QString& action)> journal)
{
    EditorDialogBase::setProgramState(&state);
    DispatchContext context;
    context.query = [] { return DM ? DM->qry1 : nullptr; };
    context.state = &state;
    context.owner = owner;
    if (!journal) {
        // The pointer is kept and strKurzname is read for each row, so state has to outlive the
        // dispatcher.
        ProgramState* programState = &state;
        journal = [programState](const QString& name, const QString& action) {
            if (DM)
                xParameter_Ueberwachung(DM->qry1, nullptr, name, action, programState->strKurzname);
        };
    }
    context.journal = std::move(journal);
    QPointer<ParamTreePage> guardedPage(page);
    context.company = [guardedPage] {
        return guardedPage ? companyContextOf(guardedPage->companySelector(), xFirmenBlock())
                           : CompanyContext{};
    };
    context.choiceHelp = [guardedPage] {
        if (guardedPage)
            guardedPage->openChoiceDialogHelp();
    };
    auto* dispatcher = new TreeDispatch(std::move(context), standardDispatchTable(), page);
    // The editors go into the dispatcher's own factory, so it has to exist first. Registering
    // before the connect means no activation meets an empty factory.
    registerDialogEditors(dispatcher->editorFactory());
    QObject::connect(page, &ParamTreePage::nodeActivated, dispatcher, &TreeDispatch::fcTreeView1DblClick);
    return dispatcher;
}

} // namespace dispatch
