/*
 * Finds a clerk's highest order number in MAUFKO with a single aggregate query, ignoring numbers
 * of zero or below.
 */
#include "lib/suite/xuAuftragLager.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

int xLetzte_AuftragsnummerFuerBearbeiter(AdoQuery* Query, const QString& sBearbeiter)
{
    xQueryReset reset(Query);
    OpenQryAdo(Query, {QStringLiteral("SELECT max(AUFTRNR) as LETZTE_AUFTRNR FROM ~MAUFKO "),
                       QStringLiteral("WHERE AUFTRNR > 0"),
                       QStringLiteral("and BEARBEITER=") + GetSQLString(sBearbeiter)});
    // An aggregate without grouping returns one row even when no order matches; its value is then
    // NULL, which is read as 0.
    return Query->eof() ? 0 : xGetFieldAsInteger(Query, QStringLiteral("LETZTE_AUFTRNR"));
}
