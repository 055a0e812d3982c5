#pragma once

class PageWidget;

// Page switching of pagectrlMain (every change of the active page and once at the end
// of FormShow): nothing while the window is not shown yet, nothing on a page that is
// shut (a page that needs the database after a failed start-up); otherwise the active
// page opens what it shows. A database error is shown with its text.
void pagectrlMainChange(PageWidget* activePage, bool bFormIsCreated);
