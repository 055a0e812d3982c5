#include "dialogs/DDigiDokArchParam.h"
#include "dialogs/DEingDatName.h"
#include "dialogs/DEingDokOrdner.h"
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
}
