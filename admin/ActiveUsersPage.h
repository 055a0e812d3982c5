#pragma once

#include "admin/CurrentUsersLogic.h"
#include "lib/ui/PageWidget.h"

class AdoQuery;
class AutoRefreshTimer;
class DataSetModel;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;
struct ProgramState;
class TDM;

// The running programs of the suite (inner page "Aktive User" of the current-users page):
// the register KENNZ9, the warning about several program versions, the reset of the
// register and the reminders sent to a user.
class ActiveUsersPage : public PageWidget
{
    Q_OBJECT

public:
    ActiveUsersPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // The timer whose refreshes this page starts and pauses (set by the page that owns it).
    void setRefreshTimer(AutoRefreshTimer* timer) { m_timer = timer; }
    // "Aktualisierung anhalten" is ticked.
    bool refreshPaused() const;

    // Fills the list; the current row stays current when it is still registered.
    void MakeSQLAktUser();

    // Handlers (public for tests).
    void btnResetUserTableClick();
    void sendReminder(ReminderKind kind);

    QTableView* grid() const { return m_grdAktUser_V2; }
    DataSetModel* model() const { return m_model; }

private:
    void buildHeader();
    void buildGrid();
    void buildVersionWarning();
    void showVersionCount();
    QString currentValue(const QString& field) const;

    ProgramState& m_state;
    TDM& m_dm;
    AutoRefreshTimer* m_timer = nullptr;
    AdoQuery* m_qryAktUser;
    DataSetModel* m_model;
    QTableView* m_grdAktUser_V2 = nullptr;
    QMenu* m_popAktUser = nullptr;
    QLabel* m_labAnzahlBenutzer = nullptr;
    QCheckBox* m_chkPause = nullptr;
    QWidget* m_panHinweisProgVersionen = nullptr;
    QLabel* m_labAnzUnterschProgVers = nullptr;
};
