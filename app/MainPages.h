#pragma once

#include <QList>
#include <QString>

class AccessPage;
class ConnectionPage;
class CurrentUsersPage;
class JournalPage;
class PageWidget;
class Pager;
class ParamTablePage;
class ParamTreePage;
class TPromoTipsPage;
class TStartPage;
class ToolsPage;
struct PageContext;
class QWidget;

// The main window's pager and its pages, each named as the program knows it. The page
// table (MainPageTable.h) says which pages there are and in what order.
struct MainPages
{
    Pager* pagectrlMain = nullptr;
    TStartPage* tsMenu = nullptr;
    ParamTreePage* tsEinstellungen = nullptr;
    ParamTablePage* tsTabelle = nullptr;
    JournalPage* tsParameterLog = nullptr;
    AccessPage* tsZugriff = nullptr;
    CurrentUsersPage* tsUser = nullptr;
    ConnectionPage* tsConnetion = nullptr;
    ToolsPage* tsTools = nullptr;
    TPromoTipsPage* tsPromoTips = nullptr;

    // Builds every page of the page table into `pagectrlMain`.
    static MainPages create(QWidget* owner, PageContext& context);

    // The page of this object name, or nothing.
    PageWidget* page(const QString& name) const;
    // Every page, in the order of the tabs.
    QList<PageWidget*> all() const;
};
