/*
 * Tells one program-wide indicator when a statement begins and ends, through an object that lives
 * for as long as the statement runs.
 */
#include "lib/db/StatementWait.h"

namespace {

StatementWait::Indicator g_statementIndicator = nullptr;

} // namespace

StatementWait::Indicator StatementWait::setIndicator(Indicator indicator)
{
    const Indicator before = g_statementIndicator;
    g_statementIndicator = indicator;
    return before;
}

StatementWait::StatementWait() : m_indicator(g_statementIndicator)
{
    if (m_indicator)
        m_indicator(true);
}

StatementWait::~StatementWait()
{
    if (m_indicator)
        m_indicator(false);
}
