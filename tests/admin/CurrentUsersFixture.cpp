/*
 * Starts the administration program on a test database and steers its main pager. The constructor
 * returns early when the database, the INI lines' follow-up step or the database itself is not
 * ready, which leaves window null, so a test checks started() before it uses the page methods.
 */
#include "tests/admin/CurrentUsersFixture.h"

#include "app/MainPages.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/Pager.h"
#include "tests/support/QueryRows.h"
#include "tests/support/WidgetDriving.h"

#include <QTabBar>

namespace currentuserstest {

CurrentUsersFixture::CurrentUsersFixture(const QString& backend, const StartOptions& options) : db(backend)
{
    // Set before the window exists, so that the start-up already sees the fixed time.
    ui.setNow(kNow);
    if (!db.ok())
        return;
    if (!options.iniOptions.isEmpty())
        db.writeIni(options.iniOptions);
    if (options.prepare && !options.prepare(db))
        return;
    window = std::make_unique<TFrmMainQnAdmin>(db.args(options.arguments));
    window->show();
    if (!options.page.isEmpty())
        showMainPage(options.page);
}

void CurrentUsersFixture::showMainPage(const QString& name) const
{
    const MainPages& pages = window->pages();
    pages.pagectrlMain->setActivePage(pages.page(name));
}

bool CurrentUsersFixture::clickMainTab(const QString& name) const
{
    Pager* pager = window->pages().pagectrlMain;
    const int index = pager->indexOf(window->pages().page(name));
    // A page without a tab has index -1; its name then goes on in place of a caption.
    return testsupport::clickTab(pager->tabBar(), index < 0 ? name : pager->tabBar()->tabText(index));
}

QStringList CurrentUsersFixture::rows(const QString& sql) const
{
    return testsupport::queryRows(database(), sql);
}

} // namespace currentuserstest
