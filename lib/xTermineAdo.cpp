/*
 * Writes reminder rows into ~MAUFJOB with SQL assembled as text. InsertWiedervorlage first looks
 * up the address identifier, then, if asked, uses it to search for an existing row, and only after
 * that builds and executes the insert. These steps share the caller's one query, so each runs
 * under an xQueryReset that resets it at the end of its scope, and a result set the caller had
 * open in it is lost.
 */
#include "lib/xTermineAdo.h"

#include "lib/UiServices.h"
#include "lib/xAdoBib.h"
#include "lib/xBib.h"
#include "lib/xBibFields.h"
#include "lib/xQueryReset.h"

namespace {

// Subjects are cut to the width of MAUFJOB.BETREFF.
constexpr int kBetreffLength = 100;
constexpr int kProdMittelLength = 512;

// Compares order number, address identifier and subject; person, date and text play no part, so a
// second reminder that differs only in these counts as present.
bool reminderExists(AdoQuery* qry, int iAuftrNr, const QString& sAdrIdString, const QString& sBetreff)
{
    xQueryReset reset(qry);
    // The subject is cut to the same 100 characters as in the insert; comparing an uncut subject
    // of 140 characters would not find its stored row.
    OpenQryAdo(qry, {QStringLiteral("select count(*) as N from ~MAUFJOB"),
                     QStringLiteral("where AUFTRNR=") + GetSQLInt(iAuftrNr),
                     QStringLiteral("and   ADR_ID_STRING=") + GetSQLString(sAdrIdString),
                     QStringLiteral("and   BETREFF=") + GetSQLString(sBetreff, false, kBetreffLength)});
    // count(*) delivers one row even without a match, so the number itself decides.
    return xGetFieldAsInteger(qry, QStringLiteral("N")) > 0;
}

} // namespace

QString GetADR_ID_STRING(AdoQuery* qry, int iAdrNr)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("select ID_STRING from ~ADR where ADRNR=") + GetSQLInt(iAdrNr)});
    return xGetFieldAsString(qry, QStringLiteral("ID_STRING"));
}

void InsertWiedervorlage(AdoQuery* qry, const QString& sPerson, const QString& strKurzname,
                         const QDateTime& dDatumVon, const QString& sZeitVon, const QString& sText,
                         const QString& sBetreff, const QString& sKontaktKurzname, int iAuftrNr, int iAdrNr,
                         int iEingangsrechID, const QString& sADRANSPR_ID_STRING,
                         bool bNurWennNochNichtVorhanden, int iTerminArt, const QString& sMemo,
                         const QString& sArtNr)
{
    CloseQry(qry);
    // An unknown address gives an empty identifier and does not stop the insert.
    const QString sAdrIdString = GetADR_ID_STRING(qry, iAdrNr);
    if (bNurWennNochNichtVorhanden && reminderExists(qry, iAuftrNr, sAdrIdString, sBetreff))
        return;

    // Start, end and reminder use these same two literals, so the task has no duration and its
    // reminder falls due at its start.
    const QString datum = GetSQLDate(dDatumVon);
    const QString zeit = GetSQLString(sZeitVon);
    // A new row counts as last changed by its creator on the day of creation, so date and user
    // fill both pairs of columns.
    const QString today = GetSQLDate(uiServices().today());
    const QString user = GetSQLString(strKurzname);
    const QString empty = GetSQLString(QString());
    // The order must match the column list of the statement below, 29 entries each: the database
    // assigns by position, so a new column needs its value at the same place in both.
    const QStringList values{
        GetSQLInt(0),                                              // AUFTRAGSBUCH
        GetSQLInt(iTerminArt),                                     // TERMINART
        GetSQLString(sPerson),                                     // PERSONEN
        datum,                                                     // DATUM
        zeit,                                                      // UHRZEITVON
        datum,                                                     // DATUMBIS
        zeit,                                                      // UHRZEITBIS
        GetSQLInt(1),                                              // ERINNERN
        datum,                                                     // ERINNERN_DATUM
        zeit,                                                      // ERINNERN_ZEIT
        empty,                                                     // ENTRYID
        empty,                                                     // JOBART
        GetSQLString(QString(), false, kProdMittelLength),         // PRODMITTEL
        GetSQLInt(0),                                              // STATUS_KALENDER
        empty,                                                     // ORT
        GetSQLString(sText),                                       // TEXT
        GetSQLString(sBetreff, false, kBetreffLength),             // BETREFF
        GetSQLString(sKontaktKurzname),                            // ADRKURZNAME
        today,                                                     // ERFDAT
        user,                                                      // ERFUSER
        today,                                                     // AENDDAT
        user,                                                      // AENDUSER
        GetSQLString(sMemo),                                       // MEMO
        GetSQLString(sArtNr),                                      // ARTNR
        GetSQLInt(iAuftrNr),                                       // AUFTRNR
        GetSQLInt(iEingangsrechID),                                // EINGANGSRECH_ID
        GetSQLString(sAdrIdString),                                // ADR_ID_STRING
        GetSQLString(sADRANSPR_ID_STRING),                         // ADRANSPR_ID_STRING
        GetSQLString(ID_Zufallsgenerator(strKurzname, QString())), // ID_STRING
    };
    QStringList lines{
        QStringLiteral("insert into ~MAUFJOB (AUFTRAGSBUCH,TERMINART,PERSONEN,DATUM,UHRZEITVON,DATUMBIS,"
                       "UHRZEITBIS,ERINNERN,ERINNERN_DATUM,ERINNERN_ZEIT,ENTRYID,JOBART,"),
        QStringLiteral("PRODMITTEL,STATUS_KALENDER,ORT,TEXT,BETREFF,ADRKURZNAME,ERFDAT,ERFUSER,AENDDAT,"
                       "AENDUSER,MEMO,"),
        QStringLiteral("ARTNR, AUFTRNR, EINGANGSRECH_ID, ADR_ID_STRING,ADRANSPR_ID_STRING,ID_STRING)"),
        QStringLiteral("VALUES(")};
    // A comma follows each value but the last; one before the closing bracket would make the SQL
    // invalid.
    for (int i = 0; i < values.size(); ++i)
        lines << values.at(i) + (i + 1 < values.size() ? QStringLiteral(",") : QString());
    lines << QStringLiteral(")");
    xQueryReset reset(qry);
    ExecQryAdo(qry, lines);
}
