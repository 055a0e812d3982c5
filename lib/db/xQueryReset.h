#pragma once

#include "lib/db/xBibQueryAdo.h"

// Resets a query (closed, SQL cleared) when it goes out of scope, whatever the outcome.
class xQueryReset
{
public:
    explicit xQueryReset(AdoQuery* query) : m_query(query) {}
    ~xQueryReset() { CloseQry(m_query); }
    xQueryReset(const xQueryReset&) = delete;
    xQueryReset& operator=(const xQueryReset&) = delete;

private:
    AdoQuery* m_query;
};

// Suspends the data-aware controls of a query while it lives, whatever the outcome.
class xControlsDisabled
{
public:
    explicit xControlsDisabled(AdoQuery* query) : m_query(query) { m_query->disableControls(); }
    ~xControlsDisabled() { m_query->enableControls(); }
    xControlsDisabled(const xControlsDisabled&) = delete;
    xControlsDisabled& operator=(const xControlsDisabled&) = delete;

private:
    AdoQuery* m_query;
};
