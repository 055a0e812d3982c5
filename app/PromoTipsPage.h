#pragma once

#include "lib/ui/PageWidget.h"

class AdoQuery;
class DataSetModel;
class QLabel;
class QTableView;
class TDM;

// The page "Promo-Tips" (tsPromoTips): the suite's promotion tips per module, and the
// link that removes every tip of the chosen module.
class TPromoTipsPage : public PageWidget
{
    Q_OBJECT
public:
    explicit TPromoTipsPage(TDM& dm, QWidget* parent = nullptr);

    // Opens the tips; a database error is shown with its text.
    void MakeSQLPromoTips();
    // The label's link "DeletePromoTip": removes the tips of the current row's module
    // after the user agreed.
    void LMDHTMLLabelPromotipsLinkClick(const QString& link);

    QLabel* LMDHTMLLabelPromotips() const { return m_LMDHTMLLabelPromotips; }
    QTableView* grdPromotips() const { return m_grdPromotips; }
    AdoQuery* qryPromotips() const { return m_qryPromotips; }

protected:
    // Opens the tips; a database error raises DbError.
    void openQueries() override;

private:
    QString currentModulName() const;

    TDM& m_dm;
    QLabel* m_LMDHTMLLabelPromotips = nullptr;
    QTableView* m_grdPromotips = nullptr;
    AdoQuery* m_qryPromotips = nullptr;
    DataSetModel* m_datPromotips = nullptr;
};
