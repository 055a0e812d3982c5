#pragma once

#include "admin/TransportLogisticsRights.h"
#include "lib/ui/PageWidget.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
struct ProgramState;
class TDM;

// The transport-logistics rights as a matrix: one row per right, one check-box column
// per user. Ticks stay in the grid until "Rechte übernehmen" stores the changed cells.
class TransportLogisticsPage : public PageWidget
{
    Q_OBJECT

public:
    TransportLogisticsPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    QTableWidget* grid() const { return m_grid; }
    // The users shown as columns and the rights shown as rows, in their order.
    const QStringList& shownUsers() const { return m_users; }
    const QList<TransLogRight>& shownRights() const { return m_rights; }
    // Cells whose tick differs from what was read or last stored.
    QList<TransLogChange> changedCells() const;

    // Builds the matrix anew; unsaved ticks are offered for storing first. Database
    // errors raise DbError.
    void FillTransLogUserRechte();
    void Set_Labels_grdTransLogUserRechte();
    void btnTransLogUserRechteZeileEinClick() { setCurrentRow(true); }
    void btnTransLogUserRechteZeileAusClick() { setCurrentRow(false); }
    void btnTransLogUserRechteSpalteEinClick() { setCurrentColumn(true); }
    void btnTransLogUserRechteSpalteAusClick() { setCurrentColumn(false); }
    void btnTransLogUserRechteSetzenClick();
    void btnTransLogUserRechteRefreshClick() { runFill(); }
    // The users were added, renamed or removed: a matrix already shown is built anew.
    void usersChanged();

protected:
    void openQueries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFilterRow();
    QWidget* buildColumnRow();
    QWidget* buildGridRow();
    TransLogUserFilter currentFilter() const;
    void showMatrix(const TransLogMatrix& matrix);
    void clearMatrix();
    bool isUserColumn(int column) const { return column >= 1 && column <= m_users.size(); }
    bool ticked(int row, int column) const;
    void setTicked(int row, int column, bool on);
    void setCurrentRow(bool on);
    void setCurrentColumn(bool on);
    // Stores the changed cells; false after its error was shown (the ticks stay).
    bool storeChanges();
    // Fills and shows an error.
    void runFill();
    // Builds the matrix; with askToStore unsaved ticks are offered for storing first.
    void fill(bool askToStore);

    ProgramState& m_state;
    TDM& m_dm;
    QLineEdit* m_editUser = nullptr;
    QCheckBox* m_chkNurMitZugriff = nullptr;
    QCheckBox* m_chkMitDiesemRecht = nullptr;
    QLabel* m_labSelectedRecht = nullptr;
    QLabel* m_labSpalte = nullptr;
    QPushButton* m_btnSetzen = nullptr;
    QSpinBox* m_spinWidth = nullptr;
    QTableWidget* m_grid = nullptr;

    QStringList m_users;
    QList<TransLogRight> m_rights;
    // Per row and user column: the tick as read or last stored, and whether a row exists.
    QList<QList<bool>> m_storedTicks;
    QList<QList<bool>> m_hasRow;
    bool m_filled = false; // the matrix has been built at least once
};
