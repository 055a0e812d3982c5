#include "lib/xEingangsRechnungen.h"

#include "lib/xAdoBib.h"
#include "lib/xBibFields.h"
#include "lib/xQueryReset.h"

int xGetEingRechMaxBuchNr(AdoQuery* Query, bool bParamBuchNrVerwenden)
{
    xQueryReset reset(Query);
    if (bParamBuchNrVerwenden) {
        const QString where = QStringLiteral("where PARAMNAME=") + GetSQLString(QStringLiteral("EINGRECH")) +
                              QStringLiteral(" and PARAMVARIANTE=") + GetSQLString(QStringLiteral("BUCHNR"));
        OpenQryAdo(Query, {QStringLiteral("select PARAMINT1 from ~JYVPARAM"), where});
        const int start = Query->eof() ? 0 : xGetFieldAsInteger(Query, QStringLiteral("PARAMINT1"));
        if (start > 0) {
            ExecQryAdo(Query, {QStringLiteral("update ~JYVPARAM set PARAMINT1=0"), where});
            return start - 1;
        }
    }
    OpenQryAdo(Query, {QStringLiteral("select MAX(BUCHNR) AS BUCHNR FROM ~EINGANGSRECH")});
    return Query->eof() ? 0 : xGetFieldAsInteger(Query, QStringLiteral("BUCHNR"));
}
