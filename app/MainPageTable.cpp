/*
 * Keeps the table from which the main window's pages are built and found. A row ties a page's
 * object name to its caption, switches, start links and factory, and the row order becomes the tab
 * order when MainPages::create walks the table. A factory stores the new page in its typed
 * MainPages member and returns the same object as a PageWidget for the pager. The two lookups scan
 * from the top and stop at the first match, so a name or link target repeated further down would
 * not be found.
 */
#include "app/MainPageTable.h"

#include "admin/AccessPage.h"
#include "admin/CurrentUsersPage.h"
#include "admin/JournalPage.h"
#include "app/ConnectionPage.h"
#include "app/MainPages.h"
#include "app/PromoTipsPage.h"
#include "app/StartPage.h"
#include "paramtree/ParamTablePage.h"
#include "tools/ToolsPage.h"

namespace {

// clang-format off
const MainPageRow kMainPages[] = {
    {.name = "tsMenu", .caption = "Menü", .hiddenWhenAlone = true,
     .create = [](MainPages& p, PageContext&) -> PageWidget* { return p.tsMenu = new TStartPage; }},
    {.name = "tsEinstellungen", .caption = "Parameter Einstellungen",
     .switches = {{{"/PAGEPARAMETER"}}}, .hiddenWhenAlone = true,
     .startLinks = {"Programm-Parameter", "Parameter-Einstellungen"},
     .create = [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsEinstellungen = new ParamTreePage(c.state, c.dm, c.paramTreeHost);
     }},
    {.name = "tsTabelle", .caption = "Parameter-Tabelle", .hiddenWhenAlone = true,
     .startLinks = {"Parameter-Tabelle"},
     .create = [](MainPages& p, PageContext& c) -> PageWidget* {
         p.tsTabelle = new ParamTablePage(c.state, c.dm);
         // Hands the table page the same journal writer that the parameter tree receives in its
         // host, before the page reaches the pager.
         p.tsTabelle->setJournalWriter(c.paramTreeHost.writeJournal);
         return p.tsTabelle;
     }},
    {.name = "tsParameterLog", .caption = "Logbuch",
     .switches = {{{"/PAGEWEBSERVICE", "tsLogWebService"},
                   {"/PAGESCANCOPY", "tsLogScanCopy"},
                   {"/PAGESMTP", "tsLogSmtpProt"}}},
     .switchShowsAlone = true, .innerTabHiddenWhenAlone = "tsLogParameter",
     .startLinks = {"Parameter-Log"},
     .create = [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsParameterLog = new JournalPage(c.state, c.dm);
     }},
    {.name = "tsZugriff", .caption = "Zugriffsverwaltung",
     .switches = {{{"/PAGEZUGRIFF"}}}, .hiddenWhenAlone = true,
     .startLinks = {"Zugriffsverwaltung"},
     .create = [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsZugriff = new AccessPage(c.state, c.dm);
     }},
    {.name = "tsUser", .caption = "Aktuelle User",
     .switches = {{{"/PAGEAKTUSER"}}}, .switchShowsAlone = true, .hiddenWhenAlone = true,
     .startLinks = {"Aktuelle User"},
     .create = [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsUser = new CurrentUsersPage(c.state, c.dm, c.currentUsersHost);
     }},
    {.name = "tsConnetion", .caption = "Connection", .needsDatabase = false,
     .create = [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsConnetion = new ConnectionPage(c.state, c.dm);
     }},
    {.name = "tsTools", .caption = "Tools", .needsDatabase = false,
     .create = [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsTools = new ToolsPage(c.state, c.dm);
     }},
    {.name = "tsPromoTips", .caption = "Promo-Tips",
     .create = [](MainPages& p, PageContext& c) -> PageWidget* { return p.tsPromoTips = new TPromoTipsPage(c.dm); }},
};
// clang-format on

} // namespace

// The span refers to a static array, so it and the pointers from mainPageRow stay valid while the
// program runs; callers own neither.
std::span<const MainPageRow> mainPageTable()
{
    return kMainPages;
}

const MainPageRow* mainPageRow(const QString& name)
{
    for (const MainPageRow& row : kMainPages) {
        if (name == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

// Two targets may lead to one page: "Programm-Parameter" and "Parameter-Einstellungen" both give
// "tsEinstellungen". "Deleted" stands in no row and gives an empty string, by which TStartPage
// knows that it has to handle the link itself.
QString pageOfStartLink(const QString& link)
{
    for (const MainPageRow& row : kMainPages) {
        for (const char* target : row.startLinks) {
            // Unfilled slots of startLinks are null. Without the test they would turn into empty
            // strings, and an empty link would match the first row, "tsMenu".
            if (target && link == QString::fromUtf8(target))
                return QLatin1String(row.name);
        }
    }
    return {};
}
