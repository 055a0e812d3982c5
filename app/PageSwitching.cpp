/*
 * Lets the page just switched to load its data and turns a DbError into a message, so that it does
 * not escape into the signal handler that called.
 */
#include "app/PageSwitching.h"

#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/UiServices.h"

void pagectrlMainChange(PageWidget* activePage, bool bFormIsCreated)
{
    if (!bFormIsCreated || !activePage || !activePage->isEnabled())
        return;
    try {
        activePage->activate();
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Daten der Seite konnten nicht gelesen werden:"));
    }
}
