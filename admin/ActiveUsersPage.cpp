#include "admin/ActiveUsersPage.h"

#include <QVBoxLayout>

ActiveUsersPage::ActiveUsersPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsAktBenutzer"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
