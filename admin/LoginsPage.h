#pragma once

#include "lib/ui/PageWidget.h"

class AutoRefreshTimer;
class JournalGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;
struct ProgramState;
class TDM;

// The activities of the login journal (inner page "Aktivitäten" of the current-users page):
// search, sort by a column title, user filter and the purge of old entries.
class LoginsPage : public PageWidget
{
    Q_OBJECT

public:
    LoginsPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // Reads the users into the user list (an empty first item); the items read.
    QStringList fillUserList();
    // The timer paused while the purge question is open.
    void setRefreshTimer(AutoRefreshTimer* timer) { m_timer = timer; }

    // Fills the list; the current entry stays current when it is still listed.
    void MakeSQLLogins();

    // Handlers (public for tests).
    void grdLoginTitleButtonClick(int column);
    void labAlteLoginsLoeschenClick();
    void btnAlteLoginsLoeschenOKClick();
    void btnAlteLoginsLoeschenAbbruchClick();

    JournalGrid* grid() const { return m_grid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSearchBar();
    void buildPurgePanel();

    ProgramState& m_state;
    TDM& m_dm;
    AutoRefreshTimer* m_timer = nullptr;
    QComboBox* m_cboLoginUser;
    QLineEdit* m_editSearchLogins = nullptr;
    QLabel* m_labOrderBy = nullptr;
    JournalGrid* m_grid = nullptr;
    QWidget* m_panAlteLoginLoeschen = nullptr;
    QDateEdit* m_editDatumAlteLoginsLoeschen = nullptr;
};
