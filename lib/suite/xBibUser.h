#pragma once

#include <QString>

class AdoQuery;

// Access code of a user (short name as stored) for an object key (cut at its first
// "."); -1 without a row.
// The query stays open. Database errors pass to the caller.
int xGetAccessMode(AdoQuery* qry1, const QString& Key, const QString& strKurzname);

// Replaces a user's access code for a key (stored upper-cased): delete and, unless
// b_Nur_Delete, insert, in one transaction. Nothing happens for an empty key or user.
// Database errors pass to the caller.
void xSetAccessMode(AdoQuery* Query, const QString& s_JYVUSE2_KEYCODE, int i_JYVUSE2_CODE,
                    const QString& s_USER_KURZNAME, bool b_Nur_Delete);

// Changes an existing access code (no row is created); true. Database errors pass to
// the caller; the query is reset afterwards.
bool xSetUserRecht(AdoQuery* qry1Ado, const QString& sUsername, const QString& sKeyCode, int iCode);

// Sets the flag of one companion-application right of a user (jyvuse2_a) to i_CODE; rows are
// matched exactly as stored. No row is created. Database errors pass to the caller; the query
// is reset afterwards.
void Recht_Aendern(AdoQuery* qry1, const QString& s_KURZNAME, const QString& s_KEYCODE,
                   const QString& s_ANWENDUNG, int i_CODE);
