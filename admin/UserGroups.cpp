/*
 * Maintains user groups in the database. Membership is the group number in the user's JYVUSER row,
 * with 0 for no group, so a user row belongs to at most one group. addGroupMembers ties the
 * functions together: it takes the source of the rights from groupMemberNames and has
 * copyAccessCodes replace the codes of the users it adds.
 */
#include "admin/UserGroups.h"

#include "dialogs/PickListSql.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

int groupMemberCount(AdoQuery* query, int groupId)
{
    const xQueryReset reset(query);
    OpenQryAdo(query, {QStringLiteral("select count(*) as N from ~JYVUSER where JyvUserGruppe_ID=") +
                       GetSQLInt(groupId)});
    return query->eof() ? 0 : xGetFieldAsInteger(query, QStringLiteral("N"));
}

void deleteGroup(AdoQuery* query, int groupId)
{
    const xQueryReset reset(query);
    // Members are released and the group row deleted together, so no user is left pointing at a
    // group that is gone.
    DbTransaction transaction(query);
    ExecQryAdo(query, {QStringLiteral("update ~JYVUSER set JyvUserGruppe_ID=0 where JyvUserGruppe_ID=") +
                       GetSQLInt(groupId)});
    ExecQryAdo(query, {QStringLiteral("delete from ~JYVUSERGRUPPE where ID=") + GetSQLInt(groupId)});
    transaction.commit();
}

QStringList groupMemberNames(AdoQuery* query, int groupId)
{
    const xQueryReset reset(query);
    OpenQryAdo(query,
               {QStringLiteral("select KURZNAME from ~JYVUSER where JyvUserGruppe_ID=") + GetSQLInt(groupId),
                QStringLiteral("order by KURZNAME")});
    QStringList names;
    for (; !query->eof(); query->next())
        names << query->fieldByName(QStringLiteral("KURZNAME")).asString();
    return names;
}

void addGroupMembers(AdoQuery* query, int groupId, const QStringList& shortNames, bool copyRights)
{
    if (shortNames.isEmpty())
        return;
    // Has to be read before the update, which would mix in the new names: when ADAM joins a group
    // holding MEIER, ADAM would then come first and be taken as the source.
    const QStringList before = copyRights ? groupMemberNames(query, groupId) : QStringList();
    DbTransaction transaction(query); // members and their codes together or not at all
    {
        // The block ends this reset before copyAccessCodes uses the same query.
        const xQueryReset reset(query);
        ExecQryAdo(query, {QStringLiteral("update ~JYVUSER set JyvUserGruppe_ID=") + GetSQLInt(groupId),
                           QStringLiteral("where KURZNAME in (") + picklist::quotedNameList(shortNames) +
                               QStringLiteral(")")});
    }
    for (const QString& name : before.isEmpty() ? QStringList() : shortNames) {
        if (name.compare(before.first(), Qt::CaseInsensitive) != 0) // never from itself: that empties it
            copyAccessCodes(query, before.first(), name);
    }
    transaction.commit();
}

void copyAccessCodes(AdoQuery* query, const QString& from, const QString& to)
{
    const xQueryReset reset(query);
    DbTransaction transaction(query);
    // The old rows go first, so the target ends with exactly the source's codes, and with none if
    // the source has none.
    ExecQryAdo(query, {QStringLiteral("DELETE FROM ~JYVUSE2 where USERNAME=") + GetSQLStringExact(to)});
    ExecQryAdo(query, {QStringLiteral("insert into ~JYVUSE2 (USERNAME,KEYCODE,CODE)"),
                       QStringLiteral("select ") + GetSQLStringExact(to) + QStringLiteral(",KEYCODE,CODE"),
                       QStringLiteral("from ~JYVUSE2"),
                       QStringLiteral("where USERNAME=") + GetSQLStringExact(from)});
    transaction.commit();
}

// Only the membership ends; the user's access codes stay as they are.
void removeGroupMember(AdoQuery* query, int userId)
{
    const xQueryReset reset(query);
    ExecQryAdo(query,
               {QStringLiteral("update ~JYVUSER set JyvUserGruppe_ID=0 where ID=") + GetSQLInt(userId)});
}
