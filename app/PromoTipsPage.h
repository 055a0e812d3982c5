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
    // dm: the data module; without one the program's data module (DM) is used.
    explicit TPromoTipsPage(TDM* dm = nullptr, QWidget* parent = nullptr);
    void setDataModule(TDM* dm) { m_dm = dm; }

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
    TDM* dataModule() const;

    TDM* m_dm;
};
