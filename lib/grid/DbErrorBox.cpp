/*
 * Builds the message for a failed database step with dbErrorText() and shows it after a beep
 * through uiServices(); an empty heading is replaced by kDbStatementFailedHeading in both public
 * functions.
 */
#include "lib/grid/DbErrorBox.h"

#include "lib/db/DbError.h"
#include "lib/ui/UiServices.h"

const QString kDbStatementFailedHeading =
    QStringLiteral("Die Datenbank-Anweisung konnte nicht ausgeführt werden:");

namespace {

void showText(const QString& text)
{
    uiServices().beep();
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

} // namespace

void showDbError(const DbError& error, const QString& heading)
{
    showText(dbErrorText(heading.isEmpty() ? kDbStatementFailedHeading : heading, error));
}

void showDbErrorText(const QString& heading, const QString& databaseText)
{
    showText(dbErrorText(heading.isEmpty() ? kDbStatementFailedHeading : heading, databaseText));
}
