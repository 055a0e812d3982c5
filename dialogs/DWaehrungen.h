#pragma once

#include "dialogs/Currencies.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/ui/ProgramState.h"

class AdoQuery;
class QLabel;
class QPushButton;
class QTableWidget;
class QToolButton;

// The ten currencies with their rates and the standard currency. Editor in edit
// mode (labBearb visible), pick list otherwise; Enter anywhere is OK. The
// standard is written at once.
class TDlgWaehrungen : public EditorDialogBase
{
    Q_OBJECT

public:
    // qry: the shared query of the parameter store (DM.qry1).
    explicit TDlgWaehrungen(QWidget* parent = nullptr, AdoQuery* qry = nullptr);

    QTableWidget* grdWaehrung;
    QLabel* labStandard;
    QLabel* labAusgew;
    QWidget* panNavBarBearb;
    QPushButton* btnStandard;
    QToolButton* sbStandard;

protected:
    bool save() override;
    void applyMode(bool editMode) override;

private:
    void loadRows();
    void showRow(int row);
    void makeStandard();
    ProgramState& state();

    AdoQuery* m_qry;
    QList<Currency> m_stored; // as read, rates with all their digits
    ProgramState m_ownState;  // when the program has set none
};
