/*
 * Compares the company in a user's staff row with the one chosen for the user and carries out the
 * result. reconcileCompany only decides, without touching the database; staffCompany supplies its
 * first argument, and the other two functions word the question for an offer and write the staff
 * row.
 */
#include "admin/UserCompanyReconciliation.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/xBibMessages.h"

CompanyReconciliation reconcileCompany(int staffCompany, int chosenItem, int firmenBlock)
{
    const int staffItem = staffCompany % 10; // -1 without a staff row
    // Only the last digit counts: 13 offers item 3, while 10 or 20 has item 0 and offers nothing.
    if (chosenItem == 0 && staffCompany > 0 && staffItem != 0)
        return {CompanyReconciliation::Step::OfferStaffCompany, staffItem, staffCompany};
    const bool knownBlock = firmenBlock == 0 || firmenBlock == 10 || firmenBlock == 20;
    // Staff company 13, item 2 and block 10 give 12; with item 3 the digits agree and nothing is
    // written.
    if (chosenItem > 0 && staffItem != chosenItem && knownBlock)
        return {CompanyReconciliation::Step::WriteStaffCompany, chosenItem, firmenBlock + chosenItem};
    return {};
}

int staffCompany(AdoQuery* query, const QString& shortName)
{
    const xQueryReset reset(query);
    OpenQryAdo(query, {QStringLiteral("SELECT FirmenID from ~PERS WHERE KURZZEICHEN = ") +
                       GetSQLStringExact(shortName)});
    return query->eof() ? -1 : xGetFieldAsInteger(query, QStringLiteral("FirmenID"));
}

QString takeStaffCompanyQuestion(const QString& shortName, int staffCompany, int firmenBlock)
{
    // The last digit is moved into the current block, 13 in block 20 becoming 23; a negative block
    // leaves the number as it is.
    const int number = firmenBlock >= 0 ? firmenBlock + staffCompany % 10 : staffCompany;
    const QString company = xGetUser_FirmenName(number, firmenBlock);
    return xMessageText(
        QStringLiteral("\"[S]\" ist in den Stammdaten -> Bearbeiter/Personen/Ressourcen [LF]zu der "
                       "Firma \"[S]\" eingetragen.\r\n\r\nHier jecoch ist für den User keine Firma "
                       "ausgewählt![LF]Jetzt Firma \"[S]\" in die Benutzerdaten übernehmen?\r\n"),
        {shortName, company, company});
}

void writeStaffCompany(AdoQuery* query, const QString& shortName, int firmenId)
{
    const xQueryReset reset(query);
    ExecQryAdo(query, {QStringLiteral("UPDATE ~PERS SET FirmenID = ") + GetSQLInt(firmenId),
                       QStringLiteral("WHERE KURZZEICHEN = ") + GetSQLStringExact(shortName)});
}
