#pragma once

#include "dialogs/EditorDialogBase.h"
#include "dialogs/VatKeys.h"
#include "lib/ui/ProgramState.h"

#include <QMap>

#include <optional>

class AdoQuery;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
struct VatStandard;

// The VAT keys with their rates, accounts and exception periods, and the four
// standard keys (rental, sale, purchase 1 and 2). Editor in edit mode (labBearb
// visible), pick list otherwise; the standards are written at once.
class TDlgMwst : public EditorDialogBase
{
    Q_OBJECT

public:
    // qry: the shared query of the parameter store (DM.qry1).
    explicit TDlgMwst(QWidget* parent = nullptr, AdoQuery* qry = nullptr);

    QTableWidget* grdMwst;
    QLabel* labAusgew;
    QLabel* labBezeichnung;
    QLabel* labSteuerSatz;
    QLabel* labErlKonto;
    QPushButton* btnStandard;
    QPushButton* btnHelpAusnMwst;
    QWidget* panStandard;
    QCheckBox* chkBestellFussDynamisch;
    QPushButton* btnStandardSchliessen;

    // The rate of the row clicked last (0 when empty or not a number).
    double fMwst = 0;

    // Abbrechen and Esc close an open standard panel first.
    void cancelAction() override;
    // Every way of closing checks the purchase standards first.
    void done(int result) override;

protected:
    bool save() override;
    void applyMode(bool editMode) override;
    void loadOnShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildDetails();
    QWidget* buildStandardPanel();
    void loadKeys();
    void selectStandardRow();
    void showRow(int row);
    void openStandardPanel();
    void assignStandard(const VatStandard& standard);
    // The key in labAusgew when it is an integer that a grid row carries.
    std::optional<int> chosenKey() const;
    ProgramState& state();

    AdoQuery* m_qry;
    ProgramState m_ownState; // when the program has set none
    QMap<const VatStandard*, QLabel*> m_currentLabels;
    QList<VatKey> m_read;        // the keys as read, by grid row
    bool m_switchAsRead = false; // the purchase-footer switch as read
};
