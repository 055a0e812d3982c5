#include "admin/ParameterLogPage.h"

#include <QVBoxLayout>

ParameterLogPage::ParameterLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogParameter"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
