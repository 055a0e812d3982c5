/*
 * Keeps a tab bar and a page stack in step by index: tab i belongs to page i, so both must be
 * filled together. A click on a tab arrives in onTabChanged(), a change by code in
 * setActivePage(); both switch the stack and then emit activePageChanged() once. Changes that code
 * makes to the tab bar are blocked, so they do not come back as clicks.
 */
#include "lib/ui/Pager.h"

#include "lib/ui/NamedWidget.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

Pager::Pager(QWidget* parent) : QWidget(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, this, &Pager::onTabChanged);
}

void Pager::addPage(QWidget* page, const QString& caption)
{
    // The first tab becomes current by itself; adding pages is not reported as a change.
    const QSignalBlocker block(m_tabs);
    m_stack->addWidget(page);
    m_tabs->addTab(caption);
    if (m_stack->count() == 1)
        m_tabs->setCurrentIndex(0);
}

QWidget* Pager::addEmptyPage(const QString& name, const QString& caption)
{
    // Created without a parent; the stack takes ownership in addPage().
    auto* page = makeNamed<QWidget>(name);
    (new QVBoxLayout(page))->setContentsMargins(4, 4, 4, 4);
    addPage(page, caption);
    return page;
}

QWidget* Pager::page(const QString& name) const
{
    for (int i = 0; i < m_stack->count(); ++i) {
        // With duplicate names the page added first is found.
        if (m_stack->widget(i)->objectName() == name)
            return m_stack->widget(i);
    }
    return nullptr;
}

int Pager::count() const
{
    return m_stack->count();
}

int Pager::indexOf(QWidget* page) const
{
    return m_stack->indexOf(page);
}

QWidget* Pager::pageAt(int index) const
{
    return m_stack->widget(index);
}

void Pager::setActivePage(QWidget* page)
{
    const int index = m_stack->indexOf(page);
    if (index < 0 || m_stack->currentIndex() == index)
        return;
    {
        const QSignalBlocker block(m_tabs);
        // A hidden tab is not selected: the bar keeps its current tab while the stack shows the
        // page.
        if (m_tabs->isTabVisible(index))
            m_tabs->setCurrentIndex(index);
    }
    m_stack->setCurrentIndex(index);
    Q_EMIT activePageChanged(page);
}

QWidget* Pager::activePage() const
{
    return m_stack->currentWidget();
}

void Pager::setTabVisible(QWidget* page, bool visible)
{
    const int index = m_stack->indexOf(page);
    if (index < 0)
        return;
    // Hiding the current tab makes the bar select another one. Unblocked, that would switch the
    // stack away from the active page.
    const QSignalBlocker block(m_tabs);
    m_tabs->setTabVisible(index, visible);
}

bool Pager::isTabVisible(QWidget* page) const
{
    const int index = m_stack->indexOf(page);
    return index >= 0 && m_tabs->isTabVisible(index);
}

void Pager::onTabChanged(int index)
{
    // The index is -1 when no tab is current.
    if (index < 0 || index == m_stack->currentIndex())
        return;
    m_stack->setCurrentIndex(index);
    Q_EMIT activePageChanged(m_stack->currentWidget());
}
