#pragma once

#include "admin/CurrentUsersPage.h"
#include "app/FMainQnAdmin.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/FakeUiServices.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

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

// How the program is started.
struct StartOptions
{
    QStringList arguments{"/U=ADMIN", "/P=x", "/V=5.1"};
    // More [Options] lines of the program INI (key=value).
    QStringList iniOptions;
    // Runs on the fresh database before the program starts; false stops the start.
    std::function<bool(const StartupFixture&)> prepare;
    // The main page made the active one after the start; empty: the start page stays.
    QString page = QStringLiteral("tsUser");
};

// The program started (as ADMIN with version "5.1" on "Aktuelle User" unless the options
// say otherwise) on a fresh database of the backend, the scripted desktop installed first.
struct CurrentUsersFixture
{
    explicit CurrentUsersFixture(const QString& backend, const StartOptions& options = {});

    StartupFixture db;
    HookedUi ui;
    ScopedUiServices install{ui};
    std::unique_ptr<TFrmMainQnAdmin> window;

    // The database was made and the program started completely.
    bool started() const { return db.ok() && window && window->startUpComplete(); }
    CurrentUsersPage* page() const { return window->pages().tsUser; }
    // Makes "Aktuelle User" (or another page) the main window's active page.
    void showMainPage(const QString& name) const;
    // Clicks the main pager's tab of the page, as a person opens it; false (test failed)
    // when the page has no visible tab.
    bool clickMainTab(const QString& name) const;
    // The fixture's own connection to the program's database.
    QSqlDatabase database() const { return db.database(); }
    // The rows of a query on that connection as "a|b|c" texts (NULL as "NULL").
    QStringList rows(const QString& sql) const;
};

} // namespace currentuserstest
