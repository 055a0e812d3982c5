#pragma once

#include "admin/UserEditorValues.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class AdoQuery;
class DbConnection;

// The warning for a short name that is empty, longer than 10 characters or holds an
// apostrophe, "\" or "/".
extern const QString kKurznameInvalidWarning;
bool kurznameIsValid(const QString& sKurzname);

// ID of the user with this short name (ignoring case) other than exceptId; 0 when
// there is none. Database errors pass to the caller.
int otherUserWithKurzname(AdoQuery* qry, const QString& sKurzname, int exceptId);
// Short name of another user (ID other than exceptId) with this staff number; empty
// when there is none or the number is 0.
QString otherUserWithPersNr(AdoQuery* qry, int iPersNr, int exceptId);
// The warning for a staff number another user has ([s]: the number, the holder).
extern const QString kPersNrTakenWarning;

// The typed staff number; 0 when it is not a number.
int persNrOf(const QString& sPersNr);
// ZUGRIFF rebuilt from the two flags; other flag words are dropped.
QString zugriffOf(bool bLagerWechseln, bool bFilialAuftragSperre);
// Whether the stored ZUGRIFF carries the flag word (case-sensitive, as stored).
bool zugriffHas(const QString& sZugriff, const QString& sWord);

// The user row of a new (or copied) user: short name upper-cased, names, staff number,
// the home branch when withBranch, and the defaults of a new row.
QVariantMap newUserRow(const UserEditorValues& v, bool withBranch);
// The columns of an edit whose value the user changed from what the editor showed
// (shown) to what it gave back (v); nothing else is written. ZUGRIFF is rebuilt from
// the two flags when either changed. FirmenID only with companies; the order-info
// profile as its ID (0: none).
QVariantMap editedUserRow(const UserEditorValues& shown, const UserEditorValues& v, bool withCompanies,
                          int iAuftrInfoProfileId);

// Renames the user's access codes and application flags (both tables); run inside the
// caller's transaction. Errors raise DbError.
void renameUserRights(AdoQuery* qry, const QString& sOld, const QString& sNew);

// Whether a user row holds exactly this short name (case-sensitive).
bool userStoredExactly(AdoQuery* qry, const QString& sKurzname);
// Copies the access codes and application flags of one user to another; run inside the
// caller's transaction. Errors raise DbError.
void copyUserRights(AdoQuery* qry, const QString& sFrom, const QString& sTo);

// Object keys the catalogue lists with its filters at start (info-centre pages and
// unused modules left out).
QStringList catalogueObjectKeys(AdoQuery* qry);

// Replaces the permitted branches of the user (by ID, else by short name) in one
// transaction: the rows of the branches the editor offered (offered) give way to the
// ticked branches, plus the home branch when it is not among them; without ticks none.
// Rows of branches the editor does not offer (left out by their status) stay. False,
// with nothing changed, on a database error.
bool Zulaessige_Filialen_Speichern(AdoQuery* qry, int i_JYVUSER_ID, const QString& s_USER_KURZNAME,
                                   const QString& s_Standard_Filiale, const QStringList& filialen,
                                   const QStringList& offered, const QString& strKurzname, const QDate& today,
                                   QString* error = nullptr);
