#include "admin/AccessCodesPage.h"

#include "lib/Pager.h"

AccessCodesPage::AccessCodesPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsZugrQnMenus"), parent), m_state(state), m_dm(dm)
{
    Pager* sheets = addInnerPager(QStringLiteral("pgctrlZugrQuoran"));
    sheets->addEmptyPage(QStringLiteral("tsAccessMenus"), QStringLiteral("Menüs"));
    sheets->addEmptyPage(QStringLiteral("tsAccessProgramParts"), QStringLiteral("Programmteile"));
    sheets->addEmptyPage(QStringLiteral("tsAccessFields"), QStringLiteral("Felder"));
    sheets->addEmptyPage(QStringLiteral("tsAccessAllObjects"), QStringLiteral("Alle Zugriffsobjekte"));
}
