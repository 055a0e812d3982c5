#pragma once

#include "lib/ui/PageWidget.h"

#include <functional>

class ActiveUsersPage;
class AutoRefreshTimer;
class LoginLogoutDiffPage;
class LoginLogoutPage;
class LoginsPage;
struct ProgramState;
class TDM;

// What the page needs from the main window.
struct CurrentUsersHost
{
    // This page is the main window's active page.
    std::function<bool()> isActivePage;
};

// The page "Aktuelle User" (tsUser): the running programs and the login journal on the
// inner pager PageControlAktUser. Opening the page fills its lists at once (the
// activities when they are the inner page shown, and when they become it); its timer
// refreshes them every ten seconds while the page is shown and the refresh is not
// paused.
class CurrentUsersPage : public PageWidget
{
    Q_OBJECT

public:
    CurrentUsersPage(ProgramState& state, TDM& dm, CurrentUsersHost host, QWidget* parent = nullptr);

    // Fills the user lists of the login journal (read once, shared by both lists).
    void startUpCompleted() override;

    // The refresh of the timer and of the refresh button.
    void refresh();

    AutoRefreshTimer* refreshTimer() const { return m_timer; }
    ActiveUsersPage* activeUsers() const { return m_activeUsers; }
    LoginsPage* logins() const { return m_logins; }
    LoginLogoutPage* loginLogout() const { return m_loginLogout; }
    LoginLogoutDiffPage* loginLogoutDiff() const { return m_loginLogoutDiff; }

protected:
    void openQueries() override;

private:
    bool mayRefreshByTimer() const;

    CurrentUsersHost m_host;
    ActiveUsersPage* m_activeUsers;
    LoginsPage* m_logins;
    LoginLogoutPage* m_loginLogout;
    LoginLogoutDiffPage* m_loginLogoutDiff;
    AutoRefreshTimer* m_timer;
};
