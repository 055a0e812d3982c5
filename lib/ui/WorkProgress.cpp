/*
 * Nested pieces of work form a chain from g_innermost outwards; the outermost alone asks for a
 * window, and steps, progress and cancelling of inner ones climb to it.
 */
#include "lib/ui/WorkProgress.h"

#include "lib/ui/UiServices.h"

namespace {

WorkProgress* g_innermost = nullptr;

} // namespace

WorkProgress::WorkProgress(const QString& caption) : m_outer(g_innermost)
{
    if (!m_outer)
        m_window = uiServices().startProgress(caption);
    g_innermost = this;
}

WorkProgress::~WorkProgress()
{
    // Correct only when objects end in reverse order of their creation.
    g_innermost = m_outer;
}

void WorkProgress::setStep(const QString& text, qint64 total)
{
    if (m_outer)
        m_outer->setStep(text, total);
    else if (m_window)
        m_window->setStep(text, total);
}

bool WorkProgress::update(qint64 done)
{
    // Keeps a cancel final without asking the window again.
    if (m_cancelled)
        return false;
    const bool goOn = m_outer ? m_outer->update(done) : !m_window || m_window->update(done);
    m_cancelled = !goOn;
    return goOn;
}

bool WorkProgress::cancelled() const
{
    return m_cancelled || (m_outer && m_outer->cancelled());
}

void WorkProgress::finish()
{
    if (m_outer)
        m_outer->finish();
    else
        m_window.reset();
}

bool WorkProgress::running()
{
    return g_innermost != nullptr;
}
