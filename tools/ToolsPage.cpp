#include "tools/ToolsPage.h"

#include "lib/Pager.h"

ToolsPage::ToolsPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsTools"), parent), m_state(state), m_dm(dm)
{
    Pager* tools = addInnerPager(QStringLiteral("pagectrlTools"));
    tools->addEmptyPage(QStringLiteral("tsToolsFirmenID"), QStringLiteral("Firmen-IDs"));
    tools->addEmptyPage(QStringLiteral("tsArtikel"), QStringLiteral("Artikel"));
    tools->addEmptyPage(QStringLiteral("tsMultiMandant"), QStringLiteral("MultiMandant"));
    tools->addEmptyPage(QStringLiteral("tsToolsSMTP"), QStringLiteral("SMTP"));
}
