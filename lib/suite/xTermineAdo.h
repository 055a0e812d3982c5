#pragma once

#include <QDateTime>
#include <QString>

class AdoQuery;
class EditableGridModel;

// The ID_STRING of address iAdrNr in ADR; empty when there is none. The query is reset
// afterwards; database errors raise DbError.
QString GetADR_ID_STRING(AdoQuery* qry, int iAdrNr);

// Writes one task row into MAUFJOB for sPerson, due on dDatumVon at sZeitVon with a
// reminder at the same moment, recorded as created by strKurzname. With
// bNurWennNochNichtVorhanden nothing is written when a row of the same order number,
// address identifier and subject exists. Database errors raise DbError; nothing is
// written then.
void InsertWiedervorlage(AdoQuery* qry, const QString& sPerson, const QString& strKurzname,
                         const QDateTime& dDatumVon, const QString& sZeitVon, const QString& sText,
                         const QString& sBetreff, const QString& sKontaktKurzname, int iAuftrNr, int iAdrNr,
                         int iEingangsrechID, const QString& sADRANSPR_ID_STRING,
                         bool bNurWennNochNichtVorhanden, int iTerminArt, const QString& sMemo,
                         const QString& sArtNr);

// ---- Rights of the companion applications (jyvuse3_a catalogue, jyvuse2_a flags) -----

// Rewrite one application's catalogue in jyvuse3_a: its rows are deleted and written again
// from the program's own table, in LFDNR order, in one transaction. The users' flags are not
// touched. True; database errors raise DbError and leave the old catalogue as it was.
bool xTERMIN_RECHTE_Erzeugen(AdoQuery* qry);
bool xCRM_RECHTE_Erzeugen(AdoQuery* qrySklave);
bool xTRANSPORT_RECHTE_Erzeugen(AdoQuery* qrySklave);
bool xJyvantoSync_RECHTE_Erzeugen(AdoQuery* qrySklave);

// Creates the missing flag rows (CODE 0) of one application for one user, or for every user
// of JYVUSER when s_KURZNAME is empty; existing flags are never changed. All rows are written
// in one transaction. The queries are reset afterwards; database errors raise DbError.
void xRECHTE_An_Benutzer_Verteilen(AdoQuery* QryHelp, AdoQuery* QryOpen, AdoQuery* QrySklave,
                                   const QString& s_ANWENDUNG, const QString& s_KURZNAME);

// Sets every flag of one user in one application to 1 (Vergeben) or 0 (Entziehen), with no
// coupling rule. QueryLive, the page's rights grid, is closed before (a change not posted is
// dropped) and reopened after on the row it showed. Database errors raise DbError.
void xAlle_Rechte_Vergeben(AdoQuery* qry, EditableGridModel* QueryLive, const QString& s_ANWENDUNG,
                           const QString& s_KURZNAME);
void xAlle_Rechte_Entziehen(AdoQuery* qry, EditableGridModel* QueryLive, const QString& s_ANWENDUNG,
                            const QString& s_KURZNAME);
