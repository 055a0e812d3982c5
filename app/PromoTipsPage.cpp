/*
 * Lists the tips in a read-only grid and removes those of a chosen module after a question. The
 * constructor chains query, model and grid but loads nothing; rows arrive when openQueries runs.
 * That method reports failure by DbError, while MakeSQLPromoTips wraps it and shows the error
 * itself. A click on the label's link takes the module name from the grid's current row, deletes
 * by that name and reloads the list.
 */
#include "app/PromoTipsPage.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xuPromotips.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The href is a key: LMDHTMLLabelPromotipsLinkClick compares it letter by letter, so both places
// must change together.
const QString kPromotipsHtml = QStringLiteral(
    "<p>Promo-Tips sind Hinweise von Jyvanto an bestimmte Benutzergruppen: Neuigkeiten und Tipps zu "
    "QUORAN und seinen Modulen, die die Programme zum Anzeige-Datum einblenden.</p>"
    "<p>Einen Tipp, der nicht mehr gezeigt werden soll, in der Liste markieren und "
    "<a href=\"DeletePromoTip\">hiermit entfernen</a>.</p>");

} // namespace

TPromoTipsPage::TPromoTipsPage(TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsPromoTips"), parent), m_dm(dm)
{
    m_LMDHTMLLabelPromotips = makeNamed<QLabel>("LMDHTMLLabelPromotips", kPromotipsHtml, this);
    m_LMDHTMLLabelPromotips->setTextFormat(Qt::RichText);
    m_LMDHTMLLabelPromotips->setWordWrap(true);
    // With external opening switched on, QLabel would hand the link to the desktop and not emit
    // linkActivated.
    m_LMDHTMLLabelPromotips->setOpenExternalLinks(false);
    m_LMDHTMLLabelPromotips->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                                     Qt::LinksAccessibleByKeyboard);
    connect(m_LMDHTMLLabelPromotips, &QLabel::linkActivated, this,
            &TPromoTipsPage::LMDHTMLLabelPromotipsLinkClick);
    pageLayout()->addWidget(m_LMDHTMLLabelPromotips);

    m_qryPromotips = makeNamed<AdoQuery>("qryPromotips", this);
    m_qryPromotips->setReadOnly(true);
    m_qryPromotips->setFieldDefs({{QStringLiteral("ModulName"), FieldKind::String, 50, 30},
                                  {QStringLiteral("TipDate"), FieldKind::DateTime, 0, 18}});

    m_datPromotips = makeNamed<DataSetModel>("datPromotips", m_qryPromotips, this);
    // ModulName has to stay the first column, because currentModulName reads column 0.
    m_datPromotips->setColumns({{QStringLiteral("ModulName"), QStringLiteral("Tipp-Name"), 30},
                                {QStringLiteral("TipDate"), QStringLiteral("Anzeige-Datum"), 18}});

    m_grdPromotips = makeNamed<QTableView>("grdPromotips", this);
    m_grdPromotips->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdPromotips->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdPromotips->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdPromotips->verticalHeader()->hide();
    m_grdPromotips->setModel(m_datPromotips);
    pageLayout()->addWidget(m_grdPromotips, 1);
}

void TPromoTipsPage::openQueries()
{
    // The connection is assigned at each opening, so the query uses the one the data module holds
    // at that moment.
    m_qryPromotips->setConnection(m_dm.ADOConnection1);
    int code = 0;
    QString message;
    {
        xControlsDisabled disabled(m_qryPromotips);
        // "distinct" merges rows with the same module and date, while a module with two dates
        // still shows two rows, the older one first.
        OpenQryAdo(
            m_qryPromotips,
            {QStringLiteral("select distinct ModulName,TipDate from ~Promotips order by TipDate,ModulName")},
            code, message);
    }
    // This form of OpenQryAdo hands back a code and a text. Code 1000 becomes a DbError here,
    // after the block above has ended the guard on the query.
    if (code == 1000)
        throw DbError(message);
}

void TPromoTipsPage::MakeSQLPromoTips()
{
    try {
        openQueries();
    } catch (const DbError& e) {
        showDbErrorText(QStringLiteral("Die PromoTips konnten nicht gelesen werden:"), e.text());
    }
}

QString TPromoTipsPage::currentModulName() const
{
    // A view has no selection model until it gets a model, so this relies on the setModel call in
    // the constructor.
    const QModelIndex current = m_grdPromotips->selectionModel()->currentIndex();
    if (!current.isValid())
        return {};
    // The row counts, not the cell: a current cell in the date column still gives the module name.
    return m_datPromotips->data(m_datPromotips->index(current.row(), 0), Qt::EditRole).toString();
}

void TPromoTipsPage::LMDHTMLLabelPromotipsLinkClick(const QString& link)
{
    if (link != QLatin1String("DeletePromoTip"))
        return;
    // The name is read before the question, so the tip the user agrees to is the one removed, even
    // if the current row changes meanwhile.
    const QString modulName = currentModulName();
    if (modulName.isEmpty())
        return;
    const int answer =
        xMessageDlg(QStringLiteral("PromoTips sind wertvolle Informationen über QUORAN und seine Module![LF]"
                                   "Willst Du den Tipp zu \"[S]\" wirklich entfernen?"),
                    {modulName}, MsgDlgType::Confirmation, mbYesNo);
    if (answer != mrYes)
        return;
    try {
        // The module name is the only key passed on, so a module listed with two dates loses both
        // rows.
        xuDeletePromoTip_ModulName(m_dm.qry1, modulName);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Tipp wurde nicht entfernt:"));
        // After a failure the list stays as it was, without a reload.
        return;
    }
    // Reloads through the variant that catches DbError, because this method runs as a signal
    // handler.
    MakeSQLPromoTips();
}
