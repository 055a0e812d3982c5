#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Statements of the login journal (LOGINS) and the captions of its kinds of entry.

// Caption of a kind of entry (VORGANGSART); kinds without a caption show their number.
QString vorgangsartCaption(int vorgangsart);

// The column a sort or search field of the activities list stands for: the alias
// "VORGANGSART_NR" is VORGANGSART; an unknown field gives an empty text.
QString loginColumnOf(const QString& field);

// The activities list: entries whose sort field matches the search text ("*" or "%" as
// wildcard; an empty text matches nothing), of one user when user is not empty, ordered
// by the sort field and then newest first. Empty when the sort field is no column of the
// list.
QStringList loginListStatement(const QString& sortField, const QString& searchText, const QString& user);

// Logins and logouts per user and day, of one user when user is not empty.
QStringList loginLogoutStatement(const QString& user);
// The days from `from` on whose logins and logouts differ, per user.
QStringList loginLogoutDiffStatement(const QDate& from);
// Deletes the entries up to and including the day.
QStringList purgeLoginsStatement(const QDate& through);
