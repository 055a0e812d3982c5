#pragma once

#include <QDateTime>
#include <QString>

class AdoQuery;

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
