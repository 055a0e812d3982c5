/*
 * Puts four journal pages on an inner pager. Showing the page starts only the parameter journal's
 * query, and a switch of the inner page is passed on only to the scan-copy journal.
 */
#include "admin/JournalPage.h"

#include "admin/ParameterLogPage.h"
#include "admin/ScanCopyLogPage.h"
#include "admin/SmtpLogPage.h"
#include "admin/WebServiceLogPage.h"
#include "lib/ui/Pager.h"

JournalPage::JournalPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsParameterLog"), parent),
      m_parameterLog(new ParameterLogPage(state, dm, this)),
      m_scanCopyLog(new ScanCopyLogPage(state, dm, this)), m_smtpLog(new SmtpLogPage(state, dm, this)),
      m_webServiceLog(new WebServiceLogPage(state, dm, this))
{
    Pager* journals = addInnerPager(QStringLiteral("advOPagerLogbuch"));
    journals->addPage(m_parameterLog, QStringLiteral("Parameter"));
    journals->addPage(m_scanCopyLog, QStringLiteral("Scan-Copy"));
    journals->addPage(m_smtpLog, QStringLiteral("SMTP-Protokoll"));
    journals->addPage(m_webServiceLog, QStringLiteral("Web-Service"));
    // Connected after the pages are added, so a page change signalled while they are being added
    // does not reach the slot.
    connect(journals, &Pager::activePageChanged, this, &JournalPage::advOPagerLogbuchChange);
}

void JournalPage::openQueries()
{
    m_parameterLog->MakeSQLLog();
}

void JournalPage::advOPagerLogbuchChange(QWidget* page)
{
    if (page == m_scanCopyLog)
        m_scanCopyLog->pageShown();
}
