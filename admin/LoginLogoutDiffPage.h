#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The days on which a user's logins and logouts do not match.
class LoginLogoutDiffPage : public PageWidget
{
    Q_OBJECT

public:
    LoginLogoutDiffPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
