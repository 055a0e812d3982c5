#include "tools/ToolsPage.h"

#include "lib/NamedWidget.h"
#include "lib/Pager.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

ToolsPage::ToolsPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsTools"), parent), m_state(state), m_dm(dm)
{
    m_memoTools = makeNamed<QPlainTextEdit>("memoTools", this);
    m_memoTools->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memoTools->hide();
    pageLayout()->addWidget(m_memoTools, 1);
    Pager* tools = addInnerPager(QStringLiteral("pagectrlTools"));
    tools->addEmptyPage(QStringLiteral("tsToolsFirmenID"), QStringLiteral("Firmen-IDs"));
    tools->addEmptyPage(QStringLiteral("tsArtikel"), QStringLiteral("Artikel"));
    tools->addEmptyPage(QStringLiteral("tsMultiMandant"), QStringLiteral("MultiMandant"));
    tools->addEmptyPage(QStringLiteral("tsToolsSMTP"), QStringLiteral("SMTP"));
}

void ToolsPage::showInMemo(const QStringList& lines)
{
    m_memoTools->setPlainText(lines.join(QLatin1Char('\n')));
    m_memoTools->show();
}
