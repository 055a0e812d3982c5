#pragma once

#include "lib/ui/PageWidget.h"

#include <QList>

class JournalGrid;
class QComboBox;
struct ProgramState;
class TDM;
struct GridColumn;

// The columns of the login and logout counts per user and day.
QList<GridColumn> loginCountColumns();

// The logins and logouts per user and day (inner page "Login/Logout" of the current-users
// page); a day whose logins and logouts differ is drawn yellow with red text.
class LoginLogoutPage : public PageWidget
{
    Q_OBJECT

public:
    LoginLogoutPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // The users of the user list, as the login journal read them.
    void setUserList(const QStringList& users);

    // Handler (public for tests).
    void btnLoginLogoutRefreshClick();

    JournalGrid* grid() const { return m_grid; }

private:
    TDM& m_dm;
    QComboBox* m_cboUserLoginOut;
    JournalGrid* m_grid;
};
