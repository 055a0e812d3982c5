#include "app/PageSwitching.h"

#include "lib/DbError.h"
#include "lib/PageWidget.h"
#include "lib/UiServices.h"

void pagectrlMainChange(PageWidget* activePage, bool bFormIsCreated)
{
    if (!bFormIsCreated || !activePage || !activePage->isEnabled())
        return;
    try {
        activePage->activate();
    } catch (const DbError& e) {
        uiServices().messageDlg(e.text(), MsgDlgType::Error, mbOK);
    }
}
