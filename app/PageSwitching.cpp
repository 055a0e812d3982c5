#include "app/PageSwitching.h"

#include "lib/DbError.h"
#include "lib/UiServices.h"

#include <QWidget>

namespace {

void run(const std::function<void()>& opener)
{
    if (opener)
        opener();
}

} // namespace

void pagectrlMainChange(const QWidget* activePage, bool bFormIsCreated, const MainPageOpeners& openers)
{
    if (!bFormIsCreated || !activePage)
        return;
    const QString page = activePage->objectName();
    try {
        if (page == QLatin1String("tsTabelle")) {
            run(openers.MakeSQLPar);
        } else if (page == QLatin1String("tsParameterLog")) {
            run(openers.MakeSQLLog);
        } else if (page == QLatin1String("tsPromoTips")) {
            run(openers.MakeSQLPromoTips);
        } else if (page == QLatin1String("tsZugriff")) {
            run(openers.MakeSQLJyvUse3Lookup);
            run(openers.MakeSQL3Lookup);
            run(openers.MakeSQLZugrUser);
        }
    } catch (const DbError& e) {
        uiServices().messageDlg(e.text(), MsgDlgType::Error, mbOK);
    }
}
