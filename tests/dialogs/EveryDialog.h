/*
 * Fills one EditorFactory with creators for dialogs, which are built only when a creator is
 * called. The tree's editors come from registerDialogEditors, and the pick and input dialogs are
 * then added under their class names.
 */
#pragma once

#include "dialogs/DAuswahlPersonen.h"
#include "dialogs/DInput.h"
#include "dialogs/DInputPara.h"
#include "dialogs/DSetStyle.h"
#include "dialogs/DSuchBearb.h"
#include "dialogs/DSuchFCodes.h"
#include "dialogs/DSuchJyvUser.h"
#include "dialogs/DSuchKoSt.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/DataModul.h"

#include <memory>

namespace testsupport {

template <class Dialog> EditorFactory::Creator onDataModuleConnection()
{
    // DM is read when the creator runs, not when it is registered, so the factory can be built
    // before a data module exists. Without one the dialog gets a null connection.
    return [](QWidget* owner) { return std::make_unique<Dialog>(owner, DM ? DM->ADOConnection1 : nullptr); };
}

// The tree's editors and the pick and input dialogs they and the pages open; the pick
// and input dialogs on the data module's connection.
inline EditorFactory everyDialog()
{
    EditorFactory factory;
    registerDialogEditors(factory);
    factory.add(QStringLiteral("TDlgAuswahlPersonen"), onDataModuleConnection<TDlgAuswahlPersonen>());
    factory.add(QStringLiteral("TDlgInput"), onDataModuleConnection<TDlgInput>());
    factory.add(QStringLiteral("TDlgSuchBearb"), onDataModuleConnection<TDlgSuchBearb>());
    factory.add(QStringLiteral("TDlgSuchFCodes"), onDataModuleConnection<TDlgSuchFCodes>());
    factory.add(QStringLiteral("TDlgSuchJyvUser"), onDataModuleConnection<TDlgSuchJyvUser>());
    factory.add(QStringLiteral("TDlgSuchKoSt"), onDataModuleConnection<TDlgSuchKoSt>());
    // This dialog and TDlgSetStyle are constructed from the owner alone, so they need creators of
    // their own.
    factory.add(QStringLiteral("TDlgInputPara"),
                [](QWidget* owner) { return std::make_unique<TDlgInputPara>(owner); });
    factory.add(QStringLiteral("TDlgSetStyle"),
                [](QWidget* owner) { return std::make_unique<TDlgSetStyle>(owner); });
    return factory;
}

} // namespace testsupport
