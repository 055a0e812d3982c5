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

const MainPageRow kMainPages[] = {
    {"tsMenu",
     "Menü",
     true,
     {},
     false,
     true,
     nullptr,
     {},
     [](MainPages& p, PageContext&) -> PageWidget* { return p.tsMenu = new TStartPage; }},
    {"tsEinstellungen",
     "Parameter Einstellungen",
     true,
     {{{"/PAGEPARAMETER"}}},
     false,
     true,
     nullptr,
     {"Programm-Parameter", "Parameter-Einstellungen"},
     [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsEinstellungen = new ParamTreePage(c.state, c.dm, c.paramTreeHost);
     }},
    {"tsTabelle",
     "Parameter-Tabelle",
     true,
     {},
     false,
     true,
     nullptr,
     {"Parameter-Tabelle"},
     [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsTabelle = new ParamTablePage(c.state, c.dm);
     }},
    {"tsParameterLog",
     "Logbuch",
     true,
     {{{"/PAGEWEBSERVICE", "tsLogWebService"},
       {"/PAGESCANCOPY", "tsLogScanCopy"},
       {"/PAGESMTP", "tsLogSmtpProt"}}},
     true,
     false,
     "tsLogParameter",
     {"Parameter-Log"},
     [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsParameterLog = new JournalPage(c.state, c.dm);
     }},
    {"tsZugriff",
     "Zugriffsverwaltung",
     true,
     {{{"/PAGEZUGRIFF"}}},
     false,
     true,
     nullptr,
     {"Zugriffsverwaltung"},
     [](MainPages& p, PageContext& c) -> PageWidget* { return p.tsZugriff = new AccessPage(c.state, c.dm); }},
    {"tsUser",
     "Aktuelle User",
     true,
     {{{"/PAGEAKTUSER"}}},
     true,
     true,
     nullptr,
     {"Aktuelle User"},
     [](MainPages& p, PageContext& c) -> PageWidget* {
         return p.tsUser = new CurrentUsersPage(c.state, c.dm);
     }},
    {"tsConnetion",
     "Connection",
     false,
     {},
     false,
     false,
     nullptr,
     {},
     [](MainPages& p, PageContext& c) -> PageWidget* { return p.tsConnetion = new ConnectionPage(c.state); }},
    {"tsTools",
     "Tools",
     false,
     {},
     false,
     false,
     nullptr,
     {},
     [](MainPages& p, PageContext& c) -> PageWidget* { return p.tsTools = new ToolsPage(c.state, c.dm); }},
    {"tsPromoTips",
     "Promo-Tips",
     true,
     {},
     false,
     false,
     nullptr,
     {},
     [](MainPages& p, PageContext& c) -> PageWidget* { return p.tsPromoTips = new TPromoTipsPage(c.dm); }},
};

} // namespace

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

QString pageOfStartLink(const QString& link)
{
    for (const MainPageRow& row : kMainPages) {
        for (const char* target : row.startLinks) {
            if (target && link == QString::fromUtf8(target))
                return QLatin1String(row.name);
        }
    }
    return {};
}
