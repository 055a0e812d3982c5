#pragma once

#include <functional>

class QWidget;

// What the main pages open when they become active; a page not built yet leaves
// its entry empty.
struct MainPageOpeners
{
    std::function<void()> MakeSQLPar;           // tsTabelle
    std::function<void()> MakeSQLLog;           // tsParameterLog
    std::function<void()> MakeSQLPromoTips;     // tsPromoTips
    std::function<void()> MakeSQLJyvUse3Lookup; // tsZugriff: the data module's object list,
    std::function<void()> MakeSQL3Lookup;       // then the object lookup
    std::function<void()> MakeSQLZugrUser;      // and the users of the access page
};

// Page switching of pagectrlMain (every change of the active page and once at the end
// of FormShow): nothing while the window is not shown yet; otherwise the queries of
// the active page (found by its name) open. A database error is shown with its text.
void pagectrlMainChange(const QWidget* activePage, bool bFormIsCreated, const MainPageOpeners& openers);
