#include "admin/LoginLogoutDiffPage.h"

#include <QVBoxLayout>

LoginLogoutDiffPage::LoginLogoutDiffPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLoginLogoutDiff"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
