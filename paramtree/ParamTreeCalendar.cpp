/*
 * Reads and writes the calendar choice through the suite's parameter functions, turning a DbError
 * on writing into a text.
 */
#include "paramtree/ParamTreeCalendar.h"

#include "lib/db/DbError.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibParamAdo.h"

namespace {

const QString kCalendarParamName = QStringLiteral("Kalender");
const QString kCalendarVariant = QStringLiteral("1");

} // namespace

int readCalendarChoice(AdoQuery* qry)
{
    int code = 0;
    QString message;
    const int value = GetParamInt1(qry, kCalendarParamName, kCalendarVariant, 0, code, message);
    // A failed read gives 0 just like a stored 0, so callers cannot tell them apart.
    return code == 0 ? value : 0;
}

bool writeCalendarChoice(AdoQuery* qry, int paramInt1, QString& errorText)
{
    try {
        if (ParamWriteParams(qry, kCalendarParamName, kCalendarVariant, QStringLiteral("PARAMINT1=") + GetSQLInt(paramInt1)))
            return true;
        errorText = qry->lastError();
    } catch (const DbError& e) {
        errorText = e.text();
    }
    // A refusal may come without a text.
    if (errorText.isEmpty())
        errorText = QStringLiteral("Es wurde kein Wert geschrieben.");
    return false;
}
