/*
 * Ticks and requests meet in run, whose flag turns away a refresh that starts while another is
 * still working. Open questions are counted, so the timer stops with the first and restarts with
 * the last.
 */
#include "admin/AutoRefreshTimer.h"

#include "lib/ui/WorkProgress.h"

#include <QTimer>

AutoRefreshTimer::AutoRefreshTimer(const QString& objectName, int intervalMs, std::function<bool()> gate,
                                   std::function<void()> refresh, QObject* parent)
    : QObject(parent), m_timer(new QTimer(this)), m_gate(std::move(gate)), m_refresh(std::move(refresh))
{
    m_timer->setObjectName(objectName);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &AutoRefreshTimer::tick);
    m_timer->start();
}

void AutoRefreshTimer::tick()
{
    // Long work (an export reading this list) runs the event loop: the tick waits for it.
    if (m_questions > 0 || WorkProgress::running() || !m_gate())
        return;
    run();
}

void AutoRefreshTimer::refreshNow()
{
    run();
}

void AutoRefreshTimer::run()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    try {
        m_refresh();
    } catch (...) {
        // Without this reset an exception would leave the flag set and block all later refreshes.
        m_refreshing = false;
        throw;
    }
    m_refreshing = false;
}

AutoRefreshTimer::QuestionPause::QuestionPause(AutoRefreshTimer& owner) : m_owner(owner)
{
    // With two nested pauses the count goes 0, 1, 2, and only the first step stops the timer.
    if (m_owner.m_questions++ == 0)
        m_owner.m_timer->stop();
}

AutoRefreshTimer::QuestionPause::~QuestionPause()
{
    if (--m_owner.m_questions == 0)
        m_owner.m_timer->start();
}
