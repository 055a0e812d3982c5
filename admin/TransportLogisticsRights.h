#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class AdoQuery;

// The transport-logistics rights matrix without widgets: which users and rights it
// shows, their codes, and the store of changed cells. Database errors raise DbError
// unless a function says otherwise.

// A tick grants code 4 ("Lesen + Schreiben"), an empty cell is code 1 ("Unsichtbar");
// codes of 2 or more show ticked.
inline constexpr int kTransLogCodeGranted = 4;
inline constexpr int kTransLogCodeDenied = 1;
inline constexpr int kTransLogCodeShownTicked = 2;

// Widths of the matrix in pixels.
inline constexpr int kTransLogRightColumnWidth = 250;
inline constexpr int kTransLogKeyColumnWidth = 180;
inline constexpr int kTransLogUserColumnMinWidth = 40;
inline constexpr int kTransLogUserColumnMaxWidth = 120;

// Width of each user column: (grid width - 180) / users in whole numbers, kept within
// 40 to 120; 0 without users.
int transLogUserColumnWidth(int gridWidth, int users);

// Display name of a right: "TransportLogistik", "Transport-Logistik:" and "(Schreiben)"
// removed in this order, ignoring case, then trimmed.
QString transLogRightName(const QString& bezeichnung);

// Which users become columns.
struct TransLogUserFilter
{
    QString text;               // part of the short name; empty: any
    bool onlyWithAccess = true; // only users with a code on "menTourenLogistik"
    bool withRight = false;     // only users with a code on rightKey (wins over onlyWithAccess)
    QString rightKey;           // as stored
};

// Users with a code of 2 or more (on the key the filter names), by short name.
QStringList transLogUserStatement(const TransLogUserFilter& filter);
// The rights: objects of KeyGroup 1 except "TransportLogistik", by key.
QStringList transLogRightsStatement();
// The codes of every user on those rights, one row per JYVUSE2 row.
QStringList transLogCodesStatement();

struct TransLogRight
{
    QString key; // as stored
    QString name;
};

// The codes read for one fill: for each user and right the highest code of its rows,
// absent when the user has no row for the key.
struct TransLogMatrix
{
    QStringList users; // as stored
    QList<TransLogRight> rights;
    QHash<QString, int> codes; // cellId(user, key) -> code

    static QString cellId(const QString& user, const QString& key);
    bool hasRow(const QString& user, const QString& key) const { return codes.contains(cellId(user, key)); }
    bool ticked(const QString& user, const QString& key) const
    {
        return codes.value(cellId(user, key), -1) >= kTransLogCodeShownTicked;
    }
};

// Reads users, rights and codes with three statements on the query.
TransLogMatrix readTransLogMatrix(AdoQuery* query, const TransLogUserFilter& filter);

// One cell whose tick the user changed.
struct TransLogChange
{
    QString user; // as stored
    QString key;  // as stored
    bool ticked = false;
    bool hasRow = true; // the user has a JYVUSE2 row for the key
};

// Writes the changed cells in one transaction: existing rows of a tick get code 4 (every
// duplicate row alike), of a cleared cell code 1; a tick without a row inserts one with
// code 4. The cells of a user who is no longer in JYVUSER are not written; that user is
// added to goneUsers. False with the database's text in error; then nothing is changed.
bool storeTransLogChanges(AdoQuery* query, const QList<TransLogChange>& changes, QString& error,
                          QStringList* goneUsers = nullptr);
