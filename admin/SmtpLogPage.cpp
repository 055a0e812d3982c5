#include "admin/SmtpLogPage.h"

#include <QVBoxLayout>

SmtpLogPage::SmtpLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogSmtpProt"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addStretch();
}
