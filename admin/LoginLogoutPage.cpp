#include "admin/LoginLogoutPage.h"

#include "admin/UserListBar.h"

#include <QComboBox>
#include <QVBoxLayout>

LoginLogoutPage::LoginLogoutPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLoginLogout"), parent), m_state(state), m_dm(dm),
      m_cboUserLoginOut(addUserListBar(this, pageLayout(), "cboUserLoginOut"))
{
    pageLayout()->addStretch();
}

void LoginLogoutPage::setUserList(const QStringList& users)
{
    m_cboUserLoginOut->clear();
    m_cboUserLoginOut->addItems(users);
}
