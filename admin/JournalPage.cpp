#include "admin/JournalPage.h"

#include "admin/ParameterLogPage.h"
#include "admin/ScanCopyLogPage.h"
#include "admin/SmtpLogPage.h"
#include "admin/WebServiceLogPage.h"
#include "lib/Pager.h"

JournalPage::JournalPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsParameterLog"), parent)
{
    Pager* journals = addInnerPager(QStringLiteral("advOPagerLogbuch"));
    m_parameterLog = new ParameterLogPage(state, dm, this);
    journals->addPage(m_parameterLog, QStringLiteral("Parameter"));
    journals->addPage(new ScanCopyLogPage(state, dm, this), QStringLiteral("Scan-Copy"));
    journals->addPage(new SmtpLogPage(state, dm, this), QStringLiteral("SMTP-Protokoll"));
    journals->addPage(new WebServiceLogPage(state, dm, this), QStringLiteral("Web-Service"));
}

void JournalPage::openQueries()
{
    m_parameterLog->activate();
}
