#pragma once

#include "admin/JournalPage.h"
#include "app/FMainQnAdmin.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/FakeUiServices.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

class JournalGrid;
class QWidget;

namespace journaltest {

// The day the tests run on: yesterday is 13.03.2026.
inline const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 0));

// The program started as ADMIN on a fresh database of the backend with the scripted
// desktop installed first, the journal tables emptied, the page "Logbuch" shown.
struct JournalFixture
{
    explicit JournalFixture(const QString& backend, const QStringList& moreArguments = {});

    StartupFixture db;
    testsupport::FakeUiServices ui;
    ScopedUiServices install{ui};
    std::unique_ptr<TFrmMainQnAdmin> window;

    bool ok() const { return db.ok() && window && window->startUpComplete(); }
    JournalPage* page() const;
    // Makes a journal (tsLogParameter, tsLogScanCopy, ...) the shown one by a click on its tab.
    bool showJournal(const QString& name) const;
    // Runs the statements on the database; false at the first that fails.
    bool seed(const QStringList& statements) const;
    template <typename T> T* control(const char* name) const { return page()->findChild<T*>(name); }
    // Clicks the button (any QAbstractButton) of this name on the page.
    bool click(const char* name) const;
};

// The values of one field in the rows of a journal list, every row read.
QStringList columnValues(JournalGrid* grid, const QString& field);

} // namespace journaltest
