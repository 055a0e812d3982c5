#include "dialogs/DDigiDokArchParam.h"
#include "dialogs/DEingDatName.h"
#include "dialogs/DEingDokOrdner.h"
#include "dialogs/DMwst.h"
#include "dialogs/DTextAutoZusatzKapitel.h"
#include "dialogs/DWaehrungen.h"
#include "dialogs/EditorFactory.h"
#include "lib/DataModul.h"

namespace {

// The query of the parameter store of the running program.
AdoQuery* parameterQuery()
{
    return DM ? DM->qry1 : nullptr;
}

} // namespace

void registerDialogEditors(EditorFactory& factory)
{
    factory.add(QStringLiteral("TDlgTextAutoZusatzKapitel"),
                [](QWidget* owner) { return std::make_unique<TDlgTextAutoZusatzKapitel>(owner); });
    registerFolderEditors(factory);
    registerFileNameEditors(factory);
    factory.add(QStringLiteral("TDlgDigiDokArchParam"), [](QWidget* owner) {
        return std::make_unique<TDlgDigiDokArchParam>(owner, parameterQuery());
    });
    factory.add(QStringLiteral("TDlgMwst"),
                [](QWidget* owner) { return std::make_unique<TDlgMwst>(owner, parameterQuery()); });
    factory.add(QStringLiteral("TDlgWaehrungen"),
                [](QWidget* owner) { return std::make_unique<TDlgWaehrungen>(owner, parameterQuery()); });
}
