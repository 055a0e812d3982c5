/*
 * Gives a page its margins, its opening sequence and an optional inner pager, to which calls by
 * page name are passed on.
 */
#include "lib/ui/PageWidget.h"

#include "lib/ui/NamedWidget.h"
#include "lib/ui/Pager.h"

#include <QVBoxLayout>

PageWidget::PageWidget(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(objectName);
    m_layout->setContentsMargins(4, 4, 4, 4);
}

void PageWidget::activate()
{
    // The signal follows the opening: if openQueries() throws, activated() is not emitted.
    openQueries();
    Q_EMIT activated();
}

bool PageWidget::showInnerPage(const QString& name)
{
    QWidget* page = m_innerPager ? m_innerPager->page(name) : nullptr;
    if (!page)
        return false;
    m_innerPager->setActivePage(page);
    return true;
}

void PageWidget::setInnerTabVisible(const QString& name, bool visible)
{
    // An unknown name gives a null page, which the pager ignores.
    if (m_innerPager)
        m_innerPager->setTabVisible(m_innerPager->page(name), visible);
}

Pager* PageWidget::addInnerPager(const QString& name)
{
    m_innerPager = makeNamed<Pager>(name, this);
    m_layout->addWidget(m_innerPager, 1);
    return m_innerPager;
}
