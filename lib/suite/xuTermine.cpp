/*
 * Proposes the next appointment-kind number by scanning the stored TERMINART variants for the
 * highest number.
 */
#include "lib/suite/xuTermine.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

#include <algorithm>

QString xGetNextTerminart(AdoQuery* Query, int& iErrorCode, QString& sErrorMessage)
{
    const QString first = QStringLiteral("01");
    xQueryReset reset(Query);
    // The caller still gets a usable "01" here, so the error code must be checked to tell it from
    // a real result.
    if (!OpenQryAdo(Query,
                    {QStringLiteral("select PARAMVARIANTE as S from ~Jyvparam where PARAMNAME=") +
                     GetSQLString(QStringLiteral("TERMINART"))},
                    iErrorCode, sErrorMessage) ||
        iErrorCode != 0)
        return first;
    int highest = 0;
    for (; !Query->eof(); Query->next()) {
        bool ok = false;
        const int value = xGetFieldAsString(Query, QStringLiteral("S")).toInt(&ok);
        if (ok)
            highest = std::max(highest, value);
    }
    // Checked before formatting, as 100 would no longer fit two digits.
    if (highest >= 99) {
        iErrorCode = kTerminartenVergeben;
        sErrorMessage = QStringLiteral("Es sind bereits alle Terminarten (01 bis 99) vergeben.");
        return {};
    }
    // Gaps are not refilled: 01, 02 and 05 give "06".
    return QStringLiteral("%1").arg(highest + 1, 2, 10, QLatin1Char('0'));
}
