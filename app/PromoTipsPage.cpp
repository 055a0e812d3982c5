#include "app/PromoTipsPage.h"

#include "lib/AdoQuery.h"
#include "lib/DataModul.h"
#include "lib/DataSetModel.h"
#include "lib/DbError.h"
#include "lib/UiServices.h"
#include "lib/xAdoBib.h"
#include "lib/xBibMessages.h"
#include "lib/xQueryReset.h"
#include "lib/xuPromotips.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kPromotipsHtml = QStringLiteral(
    "<p>Promo-Tips sind Hinweise von Jyvanto an bestimmte Benutzergruppen: Neuigkeiten und Tipps zu "
    "QUORAN und seinen Modulen, die die Programme zum Anzeige-Datum einblenden.</p>"
    "<p>Einen Tipp, der nicht mehr gezeigt werden soll, in der Liste markieren und "
    "<a href=\"DeletePromoTip\">hiermit entfernen</a>.</p>");

} // namespace

TPromoTipsPage::TPromoTipsPage(TDM* dm, QWidget* parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("PromoTipsPage"));
    auto* layout = new QVBoxLayout(this);

    LMDHTMLLabelPromotips = new QLabel(kPromotipsHtml, this);
    LMDHTMLLabelPromotips->setObjectName(QStringLiteral("LMDHTMLLabelPromotips"));
    LMDHTMLLabelPromotips->setTextFormat(Qt::RichText);
    LMDHTMLLabelPromotips->setWordWrap(true);
    LMDHTMLLabelPromotips->setOpenExternalLinks(false);
    LMDHTMLLabelPromotips->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                                   Qt::LinksAccessibleByKeyboard);
    connect(LMDHTMLLabelPromotips, &QLabel::linkActivated, this,
            &TPromoTipsPage::LMDHTMLLabelPromotipsLinkClick);
    layout->addWidget(LMDHTMLLabelPromotips);

    qryPromotips = new AdoQuery(this);
    qryPromotips->setObjectName(QStringLiteral("qryPromotips"));
    qryPromotips->setReadOnly(true);
    qryPromotips->setFieldDefs({{QStringLiteral("ModulName"), FieldKind::String, 50, 30},
                                {QStringLiteral("TipDate"), FieldKind::DateTime, 0, 18}});

    datPromotips = new DataSetModel(qryPromotips, this);
    datPromotips->setObjectName(QStringLiteral("datPromotips"));
    datPromotips->setColumns({{QStringLiteral("ModulName"), QStringLiteral("Tipp-Name"), 30},
                              {QStringLiteral("TipDate"), QStringLiteral("Anzeige-Datum"), 18}});

    grdPromotips = new QTableView(this);
    grdPromotips->setObjectName(QStringLiteral("grdPromotips"));
    grdPromotips->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPromotips->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPromotips->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPromotips->verticalHeader()->hide();
    grdPromotips->setModel(datPromotips);
    layout->addWidget(grdPromotips, 1);
}

TDM* TPromoTipsPage::dataModule() const
{
    return m_dm ? m_dm : DM;
}

void TPromoTipsPage::MakeSQLPromoTips()
{
    TDM* dm = dataModule();
    if (!dm)
        return;
    qryPromotips->setConnection(dm->ADOConnection1);
    int code = 0;
    QString message;
    {
        xControlsDisabled disabled(qryPromotips);
        OpenQryAdo(
            qryPromotips,
            {QStringLiteral("select distinct ModulName,TipDate from ~Promotips order by TipDate,ModulName")},
            code, message);
    }
    if (code == 1000)
        uiServices().messageDlg(message, MsgDlgType::Error, mbOK);
}

QString TPromoTipsPage::currentModulName() const
{
    const QModelIndex current = grdPromotips->selectionModel()->currentIndex();
    if (!current.isValid())
        return {};
    return datPromotips->data(datPromotips->index(current.row(), 0), Qt::EditRole).toString();
}

void TPromoTipsPage::LMDHTMLLabelPromotipsLinkClick(const QString& link)
{
    if (link != QLatin1String("DeletePromoTip"))
        return;
    const QString modulName = currentModulName();
    TDM* dm = dataModule();
    if (modulName.isEmpty() || !dm)
        return;
    const int answer =
        xMessageDlg(QStringLiteral("PromoTips sind wertvolle Informationen über QUORAN und seine Module![LF]"
                                   "Willst Du den Tipp zu \"[S]\" wirklich entfernen?"),
                    {modulName}, MsgDlgType::Confirmation, mbYesNo);
    if (answer != mrYes)
        return;
    try {
        xuDeletePromoTip_ModulName(dm->qry1, modulName);
    } catch (const DbError& e) {
        uiServices().messageDlg(e.text(), MsgDlgType::Error, mbOK);
    }
    MakeSQLPromoTips();
}
