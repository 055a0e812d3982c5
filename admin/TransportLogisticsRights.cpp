/*
 * Builds the SQL that feeds the rights matrix, reads the results into memory and writes changed
 * cells back. readTransLogMatrix runs the three statements one after another on the same query and
 * files each code under cellId, the key that hasRow and ticked later look up by.
 * storeTransLogChanges sorts the changes into updates for existing rows and inserts for missing
 * ones, then runs both in a single transaction.
 */
#include "admin/TransportLogisticsRights.h"

#include "admin/AccessCodes.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

#include <QMap>

namespace {

const QString kAccessKey = QStringLiteral("menTourenLogistik");
const QString kRightsObject = QStringLiteral("TransportLogistik");
// Removed from the display names, in this order.
const char* const kNameNoise[] = {"TransportLogistik", "Transport-Logistik:", "(Schreiben)"};

QString fieldText(AdoQuery* query, const QString& name)
{
    const AdoField& field = query->fieldByName(name);
    return field.isNull() ? QString() : field.asString();
}

} // namespace

int transLogUserColumnWidth(int gridWidth, int users)
{
    if (users <= 0)
        return 0;
    // A grid 1000 wide gives 82 for 10 users; 30 users would get 27 and are raised to 40, 2 users
    // would get 410 and are cut to 120.
    return qBound(kTransLogUserColumnMinWidth, (gridWidth - kTransLogKeyColumnWidth) / users,
                  kTransLogUserColumnMaxWidth);
}

QString transLogRightName(const QString& bezeichnung)
{
    QString name = bezeichnung;
    // Every occurrence goes, so "Transport-Logistik: Touren (Schreiben)" ends as "Touren" once the
    // blanks left behind are trimmed.
    for (const char* noise : kNameNoise)
        name.remove(QLatin1String(noise), Qt::CaseInsensitive);
    return name.trimmed();
}

QStringList transLogUserStatement(const TransLogUserFilter& filter)
{
    QString condition;
    if (!filter.text.isEmpty())
        condition += QStringLiteral("and USERNAME like '%") + likePattern(filter.text) + QStringLiteral("%'");
    // CODE >= 2 and KEYCODE are tested on the same row, so the user needs the code on that very
    // key. With neither flag set, one such row on any key is enough, and distinct folds a user's
    // several rows into one.
    if (filter.withRight)
        condition += QStringLiteral(" and KEYCODE=") + GetSQLStringExact(filter.rightKey);
    else if (filter.onlyWithAccess)
        condition += QStringLiteral(" and KEYCODE=") + GetSQLStringExact(kAccessKey);
    return {QStringLiteral("select distinct USERNAME from ~jyvuse2 where CODE >= 2"), condition,
            QStringLiteral("order by USERNAME")};
}

QStringList transLogRightsStatement()
{
    return {QStringLiteral("select KEYCODE,BEZEICHNUNG from ~jyvuse3"), QStringLiteral("where KeyGroup=1"),
            QStringLiteral("and KEYCODE not in (") + GetSQLStringExact(kRightsObject) + QStringLiteral(")"),
            QStringLiteral("order by KEYCODE")};
}

QStringList transLogCodesStatement()
{
    // Not narrowed to the filtered users or the listed rights; the surplus codes stay in the hash
    // and lookups by listed user and right pass over them.
    return {QStringLiteral("select USERNAME,KEYCODE,CODE from ~jyvuse2"),
            QStringLiteral("where KEYCODE in (select KEYCODE from ~jyvuse3 where KeyGroup=1)")};
}

// The line break keeps the two parts apart, so user "AB" with key "C" and user "A" with key "BC"
// get different ids.
QString TransLogMatrix::cellId(const QString& user, const QString& key)
{
    // As the servers compare them: without letter case and trailing blanks.
    return sqlUpper(user.trimmed()) + QLatin1Char('\n') + sqlUpper(key.trimmed());
}

TransLogMatrix readTransLogMatrix(AdoQuery* query, const TransLogUserFilter& filter)
{
    xQueryReset reset(query);
    TransLogMatrix matrix;
    OpenQryAdo(query, transLogUserStatement(filter));
    for (query->first(); !query->eof(); query->next())
        matrix.users << fieldText(query, QStringLiteral("USERNAME"));

    OpenQryAdo(query, transLogRightsStatement());
    for (query->first(); !query->eof(); query->next())
        matrix.rights << TransLogRight{fieldText(query, QStringLiteral("KEYCODE")),
                                       transLogRightName(fieldText(query, QStringLiteral("BEZEICHNUNG")))};

    OpenQryAdo(query, transLogCodesStatement());
    for (query->first(); !query->eof(); query->next()) {
        const AdoField& code = query->fieldByName(QStringLiteral("CODE"));
        const QString id = TransLogMatrix::cellId(fieldText(query, QStringLiteral("USERNAME")),
                                                  fieldText(query, QStringLiteral("KEYCODE")));
        // A NULL code becomes -1: the cell counts as having a row but is not ticked.
        const int value = code.isNull() ? -1 : code.asInteger();
        // Duplicate rows keep the highest code in whatever order they arrive: 1 and then 4 gives
        // 4, and so does 4 and then 1.
        matrix.codes.insert(id, qMax(value, matrix.codes.value(id, -1)));
    }
    return matrix;
}

namespace {

bool userExists(AdoQuery* query, const QString& user)
{
    xQueryReset reset(query);
    OpenQryAdo(query, {QStringLiteral("select count(*) as N from ~JYVUSER where KURZNAME=") +
                       GetSQLStringExact(user)});
    return query->fieldByName(QStringLiteral("N")).asInteger() > 0;
}

} // namespace

bool storeTransLogChanges(AdoQuery* query, const QList<TransLogChange>& changes, QString& error,
                          QStringList* goneUsers)
{
    if (changes.isEmpty())
        return true;
    try {
        DbTransaction transaction(query);
        // Per user the keys that become 4 and those that become 1, in the order of the grid.
        QMap<QString, QPair<QStringList, QStringList>> updates;
        QStringList users;
        QStringList gone;
        // Pointers into changes, valid because that list is not altered during the call.
        QList<const TransLogChange*> inserts;
        for (const TransLogChange& change : changes) {
            if (gone.contains(change.user))
                continue;
            // The two lists remember the answer, so JYVUSER is asked once per user however many
            // cells changed.
            if (!users.contains(change.user)) {
                if (!userExists(query, change.user)) {
                    gone << change.user;
                    continue;
                }
                users << change.user;
            }
            // A cleared cell without a row needs no write, since a missing row already shows as
            // unticked.
            if (!change.hasRow) {
                if (change.ticked)
                    inserts << &change;
                continue;
            }
            auto& keys = updates[change.user];
            (change.ticked ? keys.first : keys.second) << change.key;
        }
        for (const QString& user : std::as_const(users)) {
            // A user with inserts only has no entry in updates and gets two empty lists here.
            const auto& [granted, denied] = updates.value(user);
            if (!setAccessCodes(query, {user}, granted, kTransLogCodeGranted, error) ||
                !setAccessCodes(query, {user}, denied, kTransLogCodeDenied, error))
                return false;
        }
        xQueryReset reset(query);
        for (const TransLogChange* change : std::as_const(inserts)) {
            ExecQryAdo(query, {QStringLiteral("insert into ~JYVUSE2 (USERNAME,KEYCODE,CODE)"),
                               QStringLiteral("values (") + GetSQLStringExact(change->user) +
                                   QLatin1Char(',') + GetSQLStringExact(change->key) + QLatin1Char(',') +
                                   GetSQLInt(kTransLogCodeGranted) + QLatin1Char(')')});
        }
        // Each false return leaves before this commit. goneUsers is replaced only after it, so a
        // failed store leaves the caller's list as it was.
        transaction.commit();
        if (goneUsers)
            *goneUsers = gone;
    } catch (const DbError& e) {
        error = e.text();
        return false;
    }
    return true;
}
