/*
 * Hands out the basis for the next booking number of incoming invoices, either from a one-time
 * start number kept as a parameter or from the highest number stored. The start number is read and
 * then reset by an UPDATE that repeats the value read as a condition, so of several readers only
 * the one whose UPDATE changes a row gets it.
 */
#include "lib/suite/xEingangsRechnungen.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"

namespace {

const QString kName = QStringLiteral("EINGRECH");
const QString kVariant = QStringLiteral("BUCHNR");
// Readers racing for the same start number give up after this many rounds.
constexpr int kMaxAttempts = 100;

} // namespace

int readIncomingInvoiceStartNumber(AdoQuery* Query)
{
    return GetParamInt1(Query, kName, kVariant, 0);
}

bool resetIncomingInvoiceStartNumber(AdoQuery* Query, int valueRead)
{
    xQueryReset reset(Query);
    if (Query->active())
        Query->close();
    Query->SQL().setLines({QStringLiteral("UPDATE ~JYVPARAM SET PARAMINT1=0"),
                           QStringLiteral("where UPPER(PARAMNAME)=") + GetSQLString(kName),
                           QStringLiteral("and UPPER(PARAMVARIANTE)=") + GetSQLString(kVariant),
                           QStringLiteral("and PARAMINT1=") + GetSQLInt(valueRead)});
    // The statement still holds the "~" table marker, so this call has to come before execSQL.
    ChangeSQLTablePrefixAdo(Query);
    // The row count tells the outcome: 0 rows means that the value was no longer the one read.
    return Query->execSQL() > 0;
}

int takeIncomingInvoiceStartNumber(AdoQuery* Query, const std::function<void()>& betweenReadAndReset)
{
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const int start = readIncomingInvoiceStartNumber(Query);
        if (start <= 0)
            return 0;
        if (betweenReadAndReset)
            betweenReadAndReset();
        // A failed reset starts a new round with a fresh read; the old value must not be returned,
        // as another caller may have it.
        if (resetIncomingInvoiceStartNumber(Query, start))
            return start;
    }
    throw DbError(QStringLiteral("Die Start-Buchungsnummer der Eingangsrechnungen wird gerade von anderen "
                                 "Benutzern vergeben. Bitte versuchen Sie es erneut."));
}

int xGetEingRechMaxBuchNr(AdoQuery* Query, bool bParamBuchNrVerwenden)
{
    if (bParamBuchNrVerwenden) {
        const int start = takeIncomingInvoiceStartNumber(Query);
        // A start number of 5000 returns 4999, so that the caller's + 1 gives 5000.
        if (start > 0)
            return start - 1;
    }
    xQueryReset reset(Query);
    OpenQryAdo(Query, {QStringLiteral("select MAX(BUCHNR) AS BUCHNR FROM ~EINGANGSRECH")});
    // MAX over an empty table still returns a row, holding null, which reads as 0.
    return Query->eof() ? 0 : xGetFieldAsInteger(Query, QStringLiteral("BUCHNR"));
}
