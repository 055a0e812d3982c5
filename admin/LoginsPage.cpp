#include "admin/LoginsPage.h"

#include "admin/UserListBar.h"
#include "lib/DataModul.h"
#include "lib/xuUser.h"

#include <QComboBox>
#include <QVBoxLayout>

LoginsPage::LoginsPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogins"), parent), m_state(state), m_dm(dm),
      m_cboLoginUser(addUserListBar(this, pageLayout(), "cboLoginUser"))
{
    pageLayout()->addStretch();
}

QStringList LoginsPage::fillUserList()
{
    xFillCboUser(m_dm.qry1, m_cboLoginUser, true);
    QStringList items;
    for (int i = 0; i < m_cboLoginUser->count(); ++i)
        items << m_cboLoginUser->itemText(i);
    return items;
}
