/*
 * Joins heading, blank line, error text and statement in that order; an empty heading or statement
 * leaves no stray line break.
 */
#include "dialogs/DbErrorBox.h"

#include "lib/DbError.h"
#include "lib/UiServices.h"

void showDbError(const DbError& error, const QString& heading)
{
    QString text = heading.isEmpty() ? error.text() : heading + QStringLiteral("\n\n") + error.text();
    if (!error.sql().isEmpty())
        text += QStringLiteral("\n") + error.sql();
    uiServices().beep();
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}
