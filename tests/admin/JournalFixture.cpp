/*
 * Starts the administration program for the journal tests and reads and clicks its journal page.
 * The constructor builds the window, empties vdiv and then opens the page, and returns early when
 * the database or the clean-up fails. The other methods go through page(), which needs the window,
 * so ok() is checked first.
 */
#include "tests/admin/JournalFixture.h"

#include "app/MainPages.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "tests/support/WidgetDriving.h"

#include <QAbstractButton>
#include <QTabBar>
#include <QTest>

namespace journaltest {

JournalFixture::JournalFixture(const QString& backend, const QStringList& moreArguments) : db(backend)
{
    ui.setNow(kNow);
    ui.setUserName(QStringLiteral("admin"));
    if (!db.ok())
        return;
    window = std::make_unique<TFrmMainQnAdmin>(db.args(QStringList{"/U=ADMIN", "/P=x"} + moreArguments));
    window->show();
    // The start-up's own journal row would stand among the rows of each test.
    if (!seed({"DELETE FROM vdiv"}))
        return;
    // Opened after the DELETE, so that the page becomes active over an empty table.
    const MainPages& pages = window->pages();
    pages.pagectrlMain->setActivePage(pages.tsParameterLog);
}

JournalPage* JournalFixture::page() const
{
    return window->pages().tsParameterLog;
}

bool JournalFixture::showJournal(const QString& name) const
{
    Pager* journals = page()->innerPager();
    QWidget* journal = journals->page(name);
    // An unknown name gives false without recording a failure here; click() records one itself.
    if (!journal)
        return false;
    return testsupport::clickTab(journals->tabBar(), journals->tabBar()->tabText(journals->indexOf(journal)));
}

bool JournalFixture::seed(const QStringList& statements) const
{
    for (const QString& sql : statements) {
        if (!db.exec(sql))
            return false;
    }
    return true;
}

bool JournalFixture::click(const char* name) const
{
    auto* button = control<QAbstractButton>(name);
    if (!button) {
        QTest::qFail(qPrintable(QStringLiteral("no button %1").arg(QLatin1String(name))), __FILE__, __LINE__);
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

QStringList columnValues(JournalGrid* grid, const QString& field)
{
    // Must come before the loop: rows not yet fetched would be missing from rowCount() and so from
    // the result.
    grid->model()->fetchAll();
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->value(row, field).toString();
    return values;
}

} // namespace journaltest
