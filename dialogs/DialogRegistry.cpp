#include "dialogs/DAuftragsarten.h"
#include "dialogs/DDigiDokArchParam.h"
#include "dialogs/DEingDatName.h"
#include "dialogs/DEingDokOrdner.h"
#include "dialogs/DEingabeLogistikKennzeichen.h"
#include "dialogs/DProjektTimingArten.h"
#include "dialogs/DRepaGrund.h"
#include "dialogs/DTextAutoZusatzKapitel.h"
#include "dialogs/EditorFactory.h"
#include "lib/DataModul.h"

void registerDialogEditors(EditorFactory& factory)
{
    factory.add(QStringLiteral("TDlgTextAutoZusatzKapitel"),
                [](QWidget* owner) { return std::make_unique<TDlgTextAutoZusatzKapitel>(owner); });
    registerFolderEditors(factory);
    registerFileNameEditors(factory);
    factory.add(QStringLiteral("TDlgDigiDokArchParam"), [](QWidget* owner) {
        return std::make_unique<TDlgDigiDokArchParam>(owner, DM ? DM->qry1 : nullptr);
    });
    // The table editors work on the program's data module.
    factory.add(QStringLiteral("TDlgAuftragsarten"),
                [](QWidget* owner) { return std::make_unique<TDlgAuftragsarten>(owner, DM); });
    factory.add(QStringLiteral("TDlgRepaGrund"),
                [](QWidget* owner) { return std::make_unique<TDlgRepaGrund>(owner, DM); });
    factory.add(QStringLiteral("TDlgProjektTimingArten"),
                [](QWidget* owner) { return std::make_unique<TDlgProjektTimingArten>(owner, DM); });
    factory.add(QStringLiteral("TDlgEingabeLogistikKennzeichen"),
                [](QWidget* owner) { return std::make_unique<TDlgEingabeLogistikKennzeichen>(owner, DM); });
}
