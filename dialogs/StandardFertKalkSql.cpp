/*
 * Builds the SQL for searching articles and for listing, adding and removing standard articles.
 * The two select functions merely return statement lines for the caller to run, whereas
 * insertStandardArticle() and removeStandardArticle() execute theirs on the query passed in. Both
 * lists take their sort column from orderColumn().
 */
#include "dialogs/StandardFertKalkSql.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibFields.h"

namespace {

// Maps the sort key to a fixed column name, so the key itself does not enter the statement. An
// empty or unknown key sorts by the number column.
QString orderColumn(const QString& orderBy, const QString& numberColumn)
{
    if (orderBy == QLatin1String("TYP"))
        return QStringLiteral("MART.TYP");
    if (orderBy == QLatin1String("BEZEICHNUNG"))
        return QStringLiteral("MART.BEZEICHNUNG");
    return numberColumn;
}

} // namespace

QStringList articleSearchSql(const ArticleSearch& s)
{
    QStringList sql{QStringLiteral("select MART.ARTNR,MART.BEZEICHNUNG,MART.TYP"),
                    QStringLiteral("from ~MART MART")};
    bool first = true;
    if (!s.text.isEmpty()) {
        const QString pattern = likePattern(s.text);
        // The brackets keep the three "or" parts together; without them a following AND would bind
        // to the last one alone.
        sql << QStringLiteral("where (MART.ARTNR like '%") + pattern + QStringLiteral("%'")
            << QStringLiteral("or MART.BEZEICHNUNG like '%") + pattern + QStringLiteral("%'")
            << QStringLiteral("or MART.TYP like '%") + pattern + QStringLiteral("%' ) ");
        first = false;
    }
    // The first condition opens with WHERE, later ones with AND. With no text and kind 2, the
    // result is "WHERE MART.ARTIKELART=2", and a group then adds " AND UPPER(...".
    const auto condition = [&](const QString& text) {
        sql << (first ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + text;
        first = false;
    };
    if (s.kind >= 1 && s.kind <= 4)
        condition(QStringLiteral("MART.ARTIKELART=") + QString::number(s.kind));
    // The two lower groups count only below a chosen main group. Both sides are put in upper case,
    // so case does not matter.
    if (s.groupsShown && !s.oberGruppe.isEmpty() && s.oberGruppe != QLatin1String(kAllArticles)) {
        condition(QStringLiteral("UPPER(MART.OBERGRUPPE) =") + GetSQLStringExact(sqlUpper(s.oberGruppe)));
        if (!s.gruppe.isEmpty())
            condition(QStringLiteral("UPPER(MART.GRUPPE) =") + GetSQLStringExact(sqlUpper(s.gruppe)));
        if (!s.untGruppe.isEmpty())
            condition(QStringLiteral("UPPER(MART.UNTGRUPPE) =") + GetSQLStringExact(sqlUpper(s.untGruppe)));
    }
    sql << QStringLiteral("ORDER BY ") + orderColumn(s.orderBy, QStringLiteral("MART.ARTNR"));
    return sql;
}

QStringList standardListSql(const QString& orderBy)
{
    return {
        QStringLiteral("select FER_STLIS_STANDARD.ARTNR,MART.BEZEICHNUNG,MART.TYP from ~FER_STLIS_STANDARD "
                       "FER_STLIS_STANDARD"),
        QStringLiteral("left outer join ~MART MART on MART.ARTNR=FER_STLIS_STANDARD.ARTNR"),
        QStringLiteral("ORDER BY ") + orderColumn(orderBy, QStringLiteral("FER_STLIS_STANDARD.ARTNR"))};
}

// Deleting first avoids a second row for the number and also renews its date and user. Both
// statements share a transaction, so that a failed insert does not cost the old entry.
void insertStandardArticle(AdoQuery* qry, const QString& artNr, const QDate& today, const QString& user)
{
    DbTransaction transaction(qry);
    ExecQryAdo(qry,
               {QStringLiteral("delete from ~FER_STLIS_STANDARD where ARTNR=") + GetSQLStringExact(artNr)});
    ExecQryAdo(qry,
               {QStringLiteral("insert into ~FER_STLIS_STANDARD"), QStringLiteral("(ARTNR,ERFDAT,ERFUSER)"),
                QStringLiteral(" values (") + GetSQLStringExact(artNr) + QStringLiteral(",") +
                    GetSQLDate(today) + QStringLiteral(",") + GetSQLString(user) + QStringLiteral(")")});
    transaction.commit();
}

// A number that is not in the list simply deletes nothing.
void removeStandardArticle(AdoQuery* qry, const QString& artNr)
{
    ExecQryAdo(qry,
               {QStringLiteral("delete from ~FER_STLIS_STANDARD where ARTNR=") + GetSQLStringExact(artNr)});
}
