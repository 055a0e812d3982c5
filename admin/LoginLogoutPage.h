#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class QComboBox;
class TDM;

// The logins and logouts per user and day (inner page "Login/Logout" of the current-users
// page).
class LoginLogoutPage : public PageWidget
{
    Q_OBJECT

public:
    LoginLogoutPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // The users of the user list, as the login journal read them.
    void setUserList(const QStringList& users);

private:
    ProgramState& m_state;
    TDM& m_dm;
    QComboBox* m_cboUserLoginOut;
};
