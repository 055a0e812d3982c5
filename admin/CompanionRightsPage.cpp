#include "admin/CompanionRightsPage.h"

#include <QVBoxLayout>

CompanionRightsPage::CompanionRightsPage(const QString& objectName, const QString& application,
                                         ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(objectName, parent), m_application(application), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
