#include "admin/WebServiceLogPage.h"

#include <QVBoxLayout>

WebServiceLogPage::WebServiceLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogWebService"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
