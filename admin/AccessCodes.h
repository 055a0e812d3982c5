#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class AdoQuery;

// Access codes of JYVUSE2 and the statements of the access-code sheets; nothing here
// shows a window.

// A code and its caption in the code combo boxes.
struct AccessCode
{
    int code;
    const char* caption;
};

// The seven codes of the all-objects grid and of the setter for all objects, in their order.
const QList<AccessCode>& allObjectsCodes();
// The nine codes of the program-part grid and of the other-users grid, in their order.
const QList<AccessCode>& programPartCodes();
// Caption of a code (empty for a code without one).
QString accessCodeCaption(int code);

// Menu items and fields show the code as "Sichtbar": checked 2, unchecked 1.
inline constexpr int kCodeVisible = 2;
inline constexpr int kCodeInvisible = 1;

// Colours of a code in the other-users grid.
struct CodeColours
{
    QColor background;
    QColor font;
};
CodeColours otherUsersCodeColours(int code);

// Statements of the three lists of a user; the search text ("*" as wildcard) narrows
// menus and program parts to names that contain it.
QStringList menuListStatement(const QString& user, const QString& search);
QStringList fieldListStatement(const QString& user);
QStringList programPartListStatement(const QString& user, const QString& search);
// The codes other users have on a key: only users still employed (a NULL flag counts as
// employed), never rows without a user; with onlyFromDelete codes of 5 and more.
QStringList otherUsersStatement(const QString& key, bool onlyFromDelete);

// Sets the code on the rows of every user for every key (existing rows only), in one
// transaction. False with the database's text in error.
bool setAccessCodes(AdoQuery* query, const QStringList& users, const QStringList& keys, int code,
                    QString& error);

// Removes a user's duplicate rows (same key in any letter case): each pass keeps one
// row per key with the code and second code of the repeated row, its delete and insert
// in one transaction. At most maxPasses keys are merged. Rows with an empty key are
// left alone. Database errors raise DbError; the passes done before stay.
void DoppelteDatensaetzeEnfernen(AdoQuery* query, const QString& sUser, int maxPasses = 300);

// Sets one code on every object of the user; codes above 7 leave "LAGAUSNICHTZUS" at 2.
// Both updates in one transaction; database errors raise DbError.
void setCodeOnAllObjects(AdoQuery* query, const QString& user, int code);
