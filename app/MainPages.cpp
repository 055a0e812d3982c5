/*
 * Creates the pager with its pages from the page table and finds the pages again by object name.
 */
#include "app/MainPages.h"

#include "app/MainPageTable.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/Pager.h"

MainPages MainPages::create(QWidget* owner, PageContext& context)
{
    MainPages pages;
    pages.pagectrlMain = makeNamed<Pager>("pagectrlMain", owner);
    for (const MainPageRow& row : mainPageTable())
        pages.pagectrlMain->addPage(row.create(pages, context), QString::fromUtf8(row.caption));
    return pages;
}

PageWidget* MainPages::page(const QString& name) const
{
    return qobject_cast<PageWidget*>(pagectrlMain->page(name));
}

// Goes by the table's names, not by the members, so a row whose name the pager cannot find would
// put a null entry into the list.
QList<PageWidget*> MainPages::all() const
{
    QList<PageWidget*> pages;
    for (const MainPageRow& row : mainPageTable())
        pages << page(QLatin1String(row.name));
    return pages;
}
