#include "admin/CurrentUsersPage.h"

#include "admin/ActiveUsersPage.h"
#include "admin/LoginLogoutDiffPage.h"
#include "admin/LoginLogoutPage.h"
#include "admin/LoginsPage.h"
#include "lib/Pager.h"

CurrentUsersPage::CurrentUsersPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsUser"), parent), m_logins(new LoginsPage(state, dm, this)),
      m_loginLogout(new LoginLogoutPage(state, dm, this))
{
    Pager* pages = addInnerPager(QStringLiteral("PageControlAktUser"));
    pages->addPage(new ActiveUsersPage(state, dm, this), QStringLiteral("Aktive User"));
    pages->addPage(m_logins, QStringLiteral("Aktivitäten"));
    pages->addPage(m_loginLogout, QStringLiteral("Login/Logout"));
    pages->addPage(new LoginLogoutDiffPage(state, dm, this), QStringLiteral("Login/Logout Differenzen"));
}

void CurrentUsersPage::startUpCompleted()
{
    m_loginLogout->setUserList(m_logins->fillUserList());
}
