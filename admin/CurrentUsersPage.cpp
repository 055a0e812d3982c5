/*
 * Joins four inner pages to one refresh path: opening the page and the timer both end in
 * refresh(), while a switch to the activities loads that list alone. The timer gets
 * mayRefreshByTimer() as its condition and is shared with two of the inner pages.
 */
#include "admin/CurrentUsersPage.h"

#include "admin/ActiveUsersPage.h"
#include "admin/AutoRefreshTimer.h"
#include "admin/LoginLogoutDiffPage.h"
#include "admin/LoginLogoutPage.h"
#include "admin/LoginsPage.h"
#include "lib/ui/Pager.h"

namespace {

constexpr int kRefreshIntervalMs = 10000;

} // namespace

CurrentUsersPage::CurrentUsersPage(ProgramState& state, TDM& dm, CurrentUsersHost host, QWidget* parent)
    : PageWidget(QStringLiteral("tsUser"), parent), m_host(std::move(host)),
      m_activeUsers(new ActiveUsersPage(state, dm, this)), m_logins(new LoginsPage(state, dm, this)),
      m_loginLogout(new LoginLogoutPage(state, dm, this)),
      m_loginLogoutDiff(new LoginLogoutDiffPage(state, dm, this)),
      m_timer(new AutoRefreshTimer(
          QStringLiteral("TimerAktUser"), kRefreshIntervalMs, [this] { return mayRefreshByTimer(); },
          [this] { refresh(); }, this))
{
    Pager* pages = addInnerPager(QStringLiteral("PageControlAktUser"));
    pages->addPage(m_activeUsers, QStringLiteral("Aktive User"));
    pages->addPage(m_logins, QStringLiteral("Aktivitäten"));
    pages->addPage(m_loginLogout, QStringLiteral("Login/Logout"));
    pages->addPage(m_loginLogoutDiff, QStringLiteral("Login/Logout Differenzen"));
    m_activeUsers->setRefreshTimer(m_timer);
    m_logins->setRefreshTimer(m_timer);
    connect(pages, &Pager::activePageChanged, this, [this](QWidget* page) {
        if (page == m_logins)
            m_logins->MakeSQLLogins();
    });
}

void CurrentUsersPage::openQueries()
{
    refresh();
}

void CurrentUsersPage::startUpCompleted()
{
    // The list read by the activities page is passed on, which saves a second query.
    m_loginLogout->setUserList(m_logins->fillUserList());
}

bool CurrentUsersPage::mayRefreshByTimer() const
{
    // A host without the callback counts as not active, so the empty function is not called.
    return m_host.isActivePage && m_host.isActivePage() && !m_activeUsers->refreshPaused();
}

void CurrentUsersPage::refresh()
{
    m_activeUsers->MakeSQLAktUser();
    // The activities are skipped while hidden; the handler of activePageChanged loads them when
    // they are shown.
    if (innerPager()->activePage() == m_logins)
        m_logins->MakeSQLLogins();
}
