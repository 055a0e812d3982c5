#pragma once

#include "admin/CurrentUsersPage.h"
#include "paramtree/ParamTreePage.h"

#include <QString>

#include <array>
#include <span>

struct MainPages;
class PageWidget;
struct ProgramState;
class TDM;

// What every page of the main window receives when it is created.
struct PageContext
{
    ProgramState& state;
    TDM& dm;
    ParamTreeHost paramTreeHost;
    CurrentUsersHost currentUsersHost;
};

// A command-line switch that opens the program on a page.
struct MainPageSwitch
{
    const char* argument = nullptr;  // compared upper-cased at the start of an argument
    const char* innerPage = nullptr; // the inner page it chooses as well, if any
};

// One page of the main window's pager, in the order of the tabs.
struct MainPageRow
{
    const char* name = nullptr;    // object name
    const char* caption = nullptr; // tab caption
    bool needsDatabase = true;     // shut after a failed connection until the start-up completes
    // The switches that open the program on this page.
    std::array<MainPageSwitch, 3> switches{};
    // Its switches open the program on this page alone: the tabs marked hiddenWhenAlone go.
    bool switchShowsAlone = false;
    bool hiddenWhenAlone = false;
    // An inner tab that goes as well when a page is shown alone.
    const char* innerTabHiddenWhenAlone = nullptr;
    // Targets of the start page's links that show this page.
    std::array<const char*, 2> startLinks{};
    // Creates the page and keeps it in its member of MainPages.
    PageWidget* (*create)(MainPages& pages, PageContext& context) = nullptr;
};

std::span<const MainPageRow> mainPageTable();
// The row of the page with this object name, or nothing.
const MainPageRow* mainPageRow(const QString& name);
// The page a start-page link shows; empty for another link.
QString pageOfStartLink(const QString& link);
