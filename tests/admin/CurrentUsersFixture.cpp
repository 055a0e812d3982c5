#include "tests/admin/CurrentUsersFixture.h"

#include "app/MainPages.h"
#include "lib/PageWidget.h"
#include "lib/Pager.h"

namespace currentuserstest {

CurrentUsersFixture::CurrentUsersFixture(const QString& backend) : db(backend)
{
    ui.setNow(kNow);
    if (!db.ok())
        return;
    window = std::make_unique<TFrmMainQnAdmin>(db.args({"/U=ADMIN", "/P=x", "/V=5.1"}));
    window->show();
    showMainPage(QStringLiteral("tsUser"));
}

void CurrentUsersFixture::showMainPage(const QString& name) const
{
    const MainPages& pages = window->pages();
    pages.pagectrlMain->setActivePage(pages.page(name));
}

} // namespace currentuserstest
