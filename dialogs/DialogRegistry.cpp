#include "dialogs/DTextAutoZusatzKapitel.h"
#include "dialogs/EditorFactory.h"

void registerDialogEditors(EditorFactory& factory)
{
    factory.add(QStringLiteral("TDlgTextAutoZusatzKapitel"),
                [](QWidget* owner) { return std::make_unique<TDlgTextAutoZusatzKapitel>(owner); });
}
