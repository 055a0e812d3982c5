#pragma once

#include "lib/ui/PageWidget.h"

class JournalGrid;
class QDateEdit;
struct ProgramState;
class TDM;

// The days on which a user's logins and logouts do not match (inner page
// "Login/Logout Differenzen" of the current-users page), from a chosen day on.
class LoginLogoutDiffPage : public PageWidget
{
    Q_OBJECT

public:
    LoginLogoutDiffPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // Handler (public for tests).
    void btnLoginLogoutDiffRefreshClick();

    JournalGrid* grid() const { return m_grid; }

private:
    TDM& m_dm;
    QDateEdit* m_editLoginLogoutDiffAb;
    JournalGrid* m_grid;
};
