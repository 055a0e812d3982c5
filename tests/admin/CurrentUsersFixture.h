#pragma once

#include "admin/CurrentUsersPage.h"
#include "app/FMainQnAdmin.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/FakeUiServices.h"

#include <QDateTime>

#include <functional>
#include <memory>

namespace currentuserstest {

// The day the tests run on.
inline const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 0));

// The scripted desktop with a hook that runs whenever a message or question is shown.
class HookedUi : public testsupport::FakeUiServices
{
public:
    std::function<void()> onMessage;
    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   const QString& caption) override
    {
        if (onMessage)
            onMessage();
        return FakeUiServices::messageDlg(text, type, buttons, caption);
    }
};

// The program started as ADMIN with version "5.1" on a fresh database of the backend, the
// scripted desktop installed first.
struct CurrentUsersFixture
{
    explicit CurrentUsersFixture(const QString& backend);

    StartupFixture db;
    HookedUi ui;
    ScopedUiServices install{ui};
    std::unique_ptr<TFrmMainQnAdmin> window;

    // The database was made and the program started completely.
    bool started() const { return db.ok() && window && window->startUpComplete(); }
    CurrentUsersPage* page() const { return window->pages().tsUser; }
    // Makes "Aktuelle User" (or another page) the main window's active page.
    void showMainPage(const QString& name) const;
};

} // namespace currentuserstest
