#pragma once

#include <QWidget>

class AdoQuery;
class DataSetModel;
class QLabel;
class QTableView;
class TDM;

// The page "Promo-Tips" (tsPromoTips): the suite's promotion tips per module, and the
// link that removes every tip of the chosen module.
class TPromoTipsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TPromoTipsPage(TDM& dm, QWidget* parent = nullptr);

    // Opens the tips; a database error is shown with its text.
    void MakeSQLPromoTips();
    // The label's link "DeletePromoTip": removes the tips of the current row's module
    // after the user agreed.
    void LMDHTMLLabelPromotipsLinkClick(const QString& link);

    QLabel* LMDHTMLLabelPromotips = nullptr;
    QTableView* grdPromotips = nullptr;
    AdoQuery* qryPromotips = nullptr;
    DataSetModel* datPromotips = nullptr;

private:
    QString currentModulName() const;

    TDM& m_dm;
};
