/*
 * Holds two independent database helpers, one reassigning transfer orders to a clerk and one
 * listing short names of persons. They treat errors differently: the update lets them pass to the
 * caller, the list swallows them.
 */
#include "lib/suite/xuAuftragUniversal.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/UiServices.h"

int xuSet_TransferAuftr_Bearbeiter(AdoQuery* Query, const QString& sBearbeiter)
{
    xQueryReset reset(Query);
    if (Query->active())
        Query->close();
    Query->SQL().setLines({QStringLiteral("UPDATE ~MAUFKO SET BEARBEITER=") + GetSQLString(sBearbeiter),
                           QStringLiteral("where IsTransferOrder=1 and STATUSNR in (1,2,4,7)"),
                           QStringLiteral("and VERANSTVONDAT >= ") + GetSQLDate(uiServices().today())});
    // Has to come after the text is set and before it is executed, since the statement names its
    // table with the ~ marker.
    ChangeSQLTablePrefixAdo(Query);
    return Query->execSQL();
}

void xuGet_PERS_KURZZEICHEN_Als_TStrings(AdoQuery* Query, QStringList& myStrings)
{
    // Cleared before the query runs, so an error leaves an empty list and not the names of an
    // earlier call.
    myStrings.clear();
    xQueryReset reset(Query);
    int code = 0;
    QString message;
    if (!OpenQryAdo(Query,
                    {QStringLiteral("select KURZZEICHEN from ~PERS"),
                     QStringLiteral("where TAETIGKSCHL=1 and ( INAKTIV=0 or INAKTIV is null )"),
                     QStringLiteral("order by KURZZEICHEN")},
                    code, message) ||
        code != 0)
        return;
    for (; !Query->eof(); Query->next())
        myStrings.append(xGetFieldAsString(Query, QStringLiteral("KURZZEICHEN")));
}
