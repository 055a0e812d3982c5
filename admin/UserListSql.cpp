/*
 * Assembles the select on JYVUSER as lines, each active filter adding a condition and the sort
 * order closing it.
 */
#include "admin/UserListSql.h"

#include "lib/suite/xBibFields.h"

QStringList userListStatement(const UserListFilter& filter)
{
    QStringList lines{QStringLiteral("select * from ~JYVUSER where (Persnr >= 0 or Persnr is null)")};
    const QString search = filter.search;
    if (!search.isEmpty() && search != QLatin1String("*")) {
        QString x = search;
        x.replace(QLatin1Char('*'), QLatin1Char('%'));
        // The appended % makes every search match beginnings: "me" finds names starting with ME.
        const QString pattern = likePattern(sqlUpper(x)) + QLatin1Char('%');
        lines << QStringLiteral("and ( upper(KURZNAME) like ('%1')").arg(pattern)
              << QStringLiteral("or UPPER(NACHNAME) like ('%1')").arg(pattern)
              << QStringLiteral("or UPPER(VORNAME) like ('%1') )").arg(pattern);
    }
    // Multiples of ten stand for a whole block, so 20 adds no condition while 21 does; negative
    // numbers add none either.
    if (filter.iFirmenID >= 0 && filter.iFirmenID % 10 > 0)
        lines << QStringLiteral("and FirmenID = %1").arg(filter.iFirmenID);
    if (filter.iGruppeAuswahl > 0)
        lines << QStringLiteral("and JyvUserGruppe_ID=%1").arg(filter.iGruppeAuswahl);
    if (filter.bOhneAusgeschiedene)
        lines << QStringLiteral("and (AUSGESCHKENNZ <> 1 or AUSGESCHKENNZ is null)");
    const QString sort = filter.sJyvuserSort.isEmpty() ? QStringLiteral("KURZNAME") : filter.sJyvuserSort;
    lines << QStringLiteral("ORDER BY ") + sort;
    return lines;
}
