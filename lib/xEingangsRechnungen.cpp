/*
 * Determines the number before the next booking number, either from a one-time start parameter or
 * from the highest number stored in ~EINGANGSRECH.
 */
#include "lib/xEingangsRechnungen.h"

#include "lib/DbError.h"
#include "lib/xAdoBib.h"
#include "lib/xBibFields.h"
#include "lib/xBibParamAdo.h"
#include "lib/xQueryReset.h"

int xGetEingRechMaxBuchNr(AdoQuery* Query, bool bParamBuchNrVerwenden)
{
    const QString name = QStringLiteral("EINGRECH");
    const QString variante = QStringLiteral("BUCHNR");
    if (bParamBuchNrVerwenden) {
        const int start = GetParamInt1(Query, name, variante, 0);
        if (start > 0) {
            // Used once: a start number left standing would hand out its numbers again.
            int code = 0;
            QString message;
            if (!ParamWriteParaInt1Q(Query, name, variante, 0, code, message))
                throw DbError(message);
            // With a start number of 500 this returns 499, and the caller's addition makes it 500.
            return start - 1;
        }
    }
    xQueryReset reset(Query);
    OpenQryAdo(Query, {QStringLiteral("select MAX(BUCHNR) AS BUCHNR FROM ~EINGANGSRECH")});
    // MAX over an empty table yields one row holding NULL, which xGetFieldAsInteger turns into 0.
    return Query->eof() ? 0 : xGetFieldAsInteger(Query, QStringLiteral("BUCHNR"));
}
