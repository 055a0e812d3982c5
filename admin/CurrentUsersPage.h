#pragma once

#include "lib/PageWidget.h"

class LoginLogoutPage;
class LoginsPage;
struct ProgramState;
class TDM;

// The page "Aktuelle User" (tsUser): the running programs and the login journal on the
// inner pager PageControlAktUser.
class CurrentUsersPage : public PageWidget
{
    Q_OBJECT

public:
    CurrentUsersPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // Fills the user lists of the login journal (read once, shared by both lists).
    void startUpCompleted() override;

private:
    LoginsPage* m_logins;
    LoginLogoutPage* m_loginLogout;
};
