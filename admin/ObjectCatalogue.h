#pragma once

#include <QString>
#include <QStringList>

class AdoQuery;

// The catalogue of protectable objects (JYVUSE3) and the users' codes on them
// (JYVUSE2): statements without widgets. Database errors raise DbError.

// What the object list shows and how it is sorted.
struct ObjectListFilter
{
    QString search;                     // part of the key or the name; empty: every object
    bool sortByName = true;             // BEZEICHNUNG, else KEYCODE
    bool withoutInfoCenterPages = true; // keys beginning "0" or "1" left out
    bool withoutUnusedModules = true;   // names beginning "-" left out
};

// The object list's SELECT ("~" marker, one line a clause); the search text enters
// both LIKE patterns formatted.
QStringList objectListStatement(const ObjectListFilter& filter);

// Widest object key.
inline constexpr int kObjectKeyWidth = 60;
// Widest display name.
inline constexpr int kObjectNameWidth = 250;

// Why a key cannot be given to a new or renamed object (empty: it can): empty, wider
// than the column, or held by another object (ignoring case; sOldKey is the object's
// own key when renaming).
QString objectKeyProblem(AdoQuery* qry, const QString& sKey, const QString& sOldKey = {});

// Gives every user who has no code on the key the code 0; the number of codes written.
QStringList distributeNewObjectStatement(const QString& sKeyCode);
int distributeNewObject(AdoQuery* qry, const QString& sKeyCode);

// Renames the key in the catalogue and in the users' codes, in one transaction.
void renameObject(AdoQuery* qry, const QString& sOldKey, const QString& sNewKey);

// Deletes the object and the users' codes on it, in one transaction.
void deleteObjectWithRights(AdoQuery* qry, const QString& sKeyCode);

// Gives each user who has no code on the key the code 1, in one transaction: the first
// refused statement ends it with nothing written (DbError). The number of codes written.
int distributeToUsers(AdoQuery* qry, const QString& sKeyCode, const QStringList& users);

// Writes the display name of the object, creating it when it is missing.
void Set_JyvUse3_Bezeichnung(AdoQuery* qry, const QString& sKeyCode, const QString& sBezeichnung);
void Delete_JyvUse3(AdoQuery* qry, const QString& sKeyCode);
// Deletes the objects that the suite no longer uses; the users' codes on them stay.
void DeleteUnUsedObjects_JyvUse3(AdoQuery* qry);
// Writes the description of an existing companion-application right.
void Update_jyvuse3_a_Bezeichnung(AdoQuery* qry, const QString& sANWENDUNG, const QString& sKEYCODE,
                                  const QString& sBEZEICHNUNG);

enum class ObjectLanguage
{
    German,
    English,
};

// Rewrites the display names of every known object and the descriptions of the
// companion-application rights in the language, and deletes the obsolete objects: all
// in one transaction.
void translateObjects(AdoQuery* qry, ObjectLanguage language);

// The catalogue as source lines "Set_JyvUse3_Bezeichnung( 'key','name');", values as
// stored, ordered by key.
QStringList objectSourceListing(AdoQuery* qry);
