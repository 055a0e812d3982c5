#include "admin/ScanCopyLogPage.h"

#include "lib/Pager.h"

ScanCopyLogPage::ScanCopyLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogScanCopy"), parent), m_state(state), m_dm(dm)
{
    Pager* pager = addInnerPager(QStringLiteral("PageControlScanCopy"));
    for (QWidget* sheet :
         {pager->addEmptyPage(QStringLiteral("tsScanCopySuchen"), QStringLiteral("Suchen")),
          pager->addEmptyPage(QStringLiteral("tsScanCopyFehlendeSeiten"), QStringLiteral("Fehlende Seiten"))})
        pager->setTabVisible(sheet, false);
}
