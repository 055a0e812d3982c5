#pragma once

#include <QString>
#include <QStringList>

class AdoQuery;

// Statements of the group editor on JYVUSERGRUPPE and the membership in
// JYVUSER.JyvUserGruppe_ID (0 = no group). Database errors pass to the caller as
// DbError; the query is reset after each call.

// Number of users in the group.
int groupMemberCount(AdoQuery* query, int groupId);
// Deletes the group and takes its members out of it, both or neither.
void deleteGroup(AdoQuery* query, int groupId);
// Short names of the group's members, ordered.
QStringList groupMemberNames(AdoQuery* query, int groupId);

// Puts the users into the group. With copyRights every one of them gets the access
// codes (JYVUSE2 KEYCODE and CODE) of the member who comes first by short name among
// those who were in the group before. All in one transaction: a refusal leaves the
// group and every code as they were. Without such a member no codes change. No users:
// nothing happens.
void addGroupMembers(AdoQuery* query, int groupId, const QStringList& shortNames, bool copyRights);
// Replaces the access codes of `to` by a copy of those of `from` (CODE2 is not
// copied), both statements in one transaction.
void copyAccessCodes(AdoQuery* query, const QString& from, const QString& to);
// Takes the user with this ID out of their group.
void removeGroupMember(AdoQuery* query, int userId);
