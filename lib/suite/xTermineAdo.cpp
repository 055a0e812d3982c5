/*
 * Writes task rows into MAUFJOB and maintains the rights of companion applications.
 * InsertWiedervorlage looks up the address identifier, tests for an equal task if asked to, then
 * inserts, all on one query. Rights pass through three stages: a catalogue is rewritten,
 * xRECHTE_An_Benutzer_Verteilen turns its rows into missing flags per user, and
 * xAlle_Rechte_Vergeben or xAlle_Rechte_Entziehen sets the flags that exist. A stage works on rows
 * stored by the one before, so the order of calls matters. The helpers hold an xQueryReset while
 * they work, which lets one AdoQuery serve several statements in turn.
 */
#include "lib/suite/xTermineAdo.h"

#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/UiServices.h"

namespace {

// Subjects are cut to the width of MAUFJOB.BETREFF.
constexpr int kBetreffLength = 100;
// Handed to GetSQLString as the length of PRODMITTEL, as kBetreffLength is for the subject.
constexpr int kProdMittelLength = 512;

// Compares the subject with the same length limit the insert uses. A subject of 120 characters is
// stored as its first 100, so comparing the full text would miss the row written earlier and
// create a second one.
bool reminderExists(AdoQuery* qry, int iAuftrNr, const QString& sAdrIdString, const QString& sBetreff)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("select count(*) as N from ~MAUFJOB"),
                     QStringLiteral("where AUFTRNR=") + GetSQLInt(iAuftrNr),
                     QStringLiteral("and   ADR_ID_STRING=") + GetSQLString(sAdrIdString),
                     QStringLiteral("and   BETREFF=") + GetSQLString(sBetreff, false, kBetreffLength)});
    // The count is read before the guard's destructor runs, so resetting the query does not
    // disturb the result.
    return xGetFieldAsInteger(qry, QStringLiteral("N")) > 0;
}

} // namespace

QString GetADR_ID_STRING(AdoQuery* qry, int iAdrNr)
{
    // The guard frees the query on return, because InsertWiedervorlage goes on to use the same one
    // for its own statements.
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
    // The query may arrive with a result still open; it is closed before the first lookup.
    CloseQry(qry);
    // Looked up before the duplicate test because the test and the insert both need it, and both
    // must use the same value.
    const QString sAdrIdString = GetADR_ID_STRING(qry, iAdrNr);
    if (bNurWennNochNichtVorhanden && reminderExists(qry, iAuftrNr, sAdrIdString, sBetreff))
        return;

    // Start, end and reminder share these two literals: a task at 14:30 gets 14:30 in UHRZEITVON,
    // UHRZEITBIS and ERINNERN_ZEIT, and the same day in the three date columns.
    const QString datum = GetSQLDate(dDatumVon);
    const QString zeit = GetSQLString(sZeitVon);
    // Entry and change columns both take this day and strKurzname, so a new row counts as last
    // changed by its creator.
    const QString today = GetSQLDate(uiServices().today());
    const QString user = GetSQLString(strKurzname);
    const QString empty = GetSQLString(QString());
    // The order must match the column list of the insert below, since SQL pairs the two by
    // position only. A new column needs its entry at the same place in both; a swap between
    // columns of the same type would raise no error.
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
    // A comma follows each value but the last: the 29 values get 28 commas, and the closing
    // bracket comes on a line of its own.
    for (int i = 0; i < values.size(); ++i)
        lines << values.at(i) + (i + 1 < values.size() ? QStringLiteral(",") : QString());
    lines << QStringLiteral(")");
    // Guards the insert alone; the lookups above have already reset the query through guards of
    // their own.
    xQueryReset reset(qry);
    ExecQryAdo(qry, lines);
}

// ---- Rights of the companion applications ------------------------------------------

namespace {

// Deletes and reinserts instead of comparing, so rights dropped from the program's table vanish
// from the catalogue too. If companionRightsOf yields nothing, the deletion is still committed and
// the catalogue ends up empty. The result is true on each normal return; failure leaves as an
// exception.
bool rewriteCatalogue(AdoQuery* qry, const QString& anwendung)
{
    const QString application = GetSQLString(anwendung);
    xQueryReset reset(qry);
    // Declared after the guard and therefore destroyed first: when a statement throws, the
    // transaction ends before the query is reset.
    DbTransaction transaction(qry);
    ExecQryAdo(
        qry, {QStringLiteral("DELETE FROM ~jyvuse3_a "), QStringLiteral("WHERE ANWENDUNG = ") + application});
    // Takes the plain application name, while the statements use the quoted literal made from it.
    for (const CompanionRight& right : companionRightsOf(anwendung)) {
        ExecQryAdo(qry,
                   {QStringLiteral("INSERT INTO ~jyvuse3_a "),
                    QStringLiteral("(LFDNR, ANWENDUNG, KEYCODE, BEZEICHNUNG )"), QStringLiteral("VALUES ("),
                    GetSQLInt(right.lfdnr) + QStringLiteral(", "), application + QStringLiteral(", "),
                    GetSQLString(right.keycode) + QStringLiteral(", "), GetSQLString(right.germanText),
                    QStringLiteral("       )")});
    }
    transaction.commit();
    return true;
}

// One catalogue entry held in memory, so that the query which read it is free again before flags
// are written.
struct CatalogueRow
{
    int lfdnr = 0;
    QString keycode;
};

// Expects application as a finished SQL literal, not as plain text; it is put into the statement
// unchanged.
QList<CatalogueRow> catalogueOf(AdoQuery* QryOpen, const QString& application)
{
    xQueryReset reset(QryOpen);
    OpenQryAdo(QryOpen,
               {QStringLiteral("SELECT LFDNR, KEYCODE FROM ~jyvuse3_a"),
                QStringLiteral("WHERE ANWENDUNG = ") + application, QStringLiteral("ORDER BY LFDNR")});
    QList<CatalogueRow> rows;
    for (; !QryOpen->eof(); QryOpen->next())
        rows.append({xGetFieldAsInteger(QryOpen, QStringLiteral("LFDNR")),
                     xGetFieldAsString(QryOpen, QStringLiteral("KEYCODE"))});
    return rows;
}

// Collects the names before any flag is written, so no result set stays open during the inserts.
QStringList allUsers(AdoQuery* QryHelp)
{
    xQueryReset reset(QryHelp);
    OpenQryAdo(QryHelp,
               {QStringLiteral("SELECT KURZNAME FROM ~jyvuser"), QStringLiteral("ORDER BY KURZNAME")});
    QStringList users;
    for (; !QryHelp->eof(); QryHelp->next())
        users.append(xGetFieldAsString(QryHelp, QStringLiteral("KURZNAME")));
    return users;
}

// User, application and key must already be SQL literals. Together they identify a flag; LFDNR and
// CODE play no part, so a flag whose right was renumbered still counts as present.
bool flagExists(AdoQuery* QrySklave, const QString& user, const QString& application, const QString& key)
{
    xQueryReset reset(QrySklave);
    OpenQryAdo(QrySklave,
               {QStringLiteral("SELECT ID FROM ~jyvuse2_a"), QStringLiteral("WHERE USERNAME  = ") + user,
                QStringLiteral("  AND ANWENDUNG = ") + application,
                QStringLiteral("  AND KEYCODE   = ") + key});
    // One row is enough: a result not at its end right after opening means the flag exists.
    return !QrySklave->eof();
}

// Updates existing rows only. A user without flag rows in this application gets none here, and the
// update then changes nothing. QueryLive may be null, in which case only the update runs.
void setAllFlags(AdoQuery* qry, EditableGridModel* QueryLive, const QString& s_ANWENDUNG,
                 const QString& s_KURZNAME, int code)
{
    // Row, ID and statement are taken before the grid is closed, as they are needed to restore it.
    // Without a grid or a current row the ID is 0.
    const int row = QueryLive ? QueryLive->currentRow() : -1;
    const int id = row >= 0 ? QueryLive->fieldValue(row, QStringLiteral("ID")).toInt() : 0;
    const QStringList lines = QueryLive ? QueryLive->query()->SQL().lines() : QStringList();
    if (QueryLive)
        QueryLive->close();
    // Used on both the success and the failure path. A grid that had no statement is left closed.
    const auto reopen = [&] {
        if (QueryLive && !lines.isEmpty())
            QueryLive->openStatement(lines, QStringLiteral("ID"), id);
    };
    // The guard lives inside the try block, so the query is already reset when the handler reopens
    // the grid.
    try {
        xQueryReset reset(qry);
        ExecQryAdo(qry, {QStringLiteral("update ~jyvuse2_a"), QStringLiteral("SET CODE=") + GetSQLInt(code),
                         QStringLiteral("WHERE USERNAME=") + GetSQLStringExact(s_KURZNAME),
                         QStringLiteral("AND ANWENDUNG=") + GetSQLString(s_ANWENDUNG)});
    } catch (const DbError&) {
        // A second failure while reopening is swallowed, so that the caller receives the error of
        // the update, which is the cause, and not the one that followed from it.
        try {
            reopen(); // the grid shows the flags as they are
        } catch (const DbError&) {
        }
        throw;
    }
    // Outside the try block: an error here reaches the caller although the update itself has
    // succeeded.
    reopen();
}

} // namespace

// This function and the next three differ only in the application constant. They fill the
// catalogue that xRECHTE_An_Benutzer_Verteilen reads, so they have to run before it.
bool xTERMIN_RECHTE_Erzeugen(AdoQuery* qry)
{
    return rewriteCatalogue(qry, kAnwendungTermin);
}

bool xCRM_RECHTE_Erzeugen(AdoQuery* qrySklave)
{
    return rewriteCatalogue(qrySklave, kAnwendungCrm);
}

bool xTRANSPORT_RECHTE_Erzeugen(AdoQuery* qrySklave)
{
    return rewriteCatalogue(qrySklave, kAnwendungTransporte);
}

bool xJyvantoSync_RECHTE_Erzeugen(AdoQuery* qrySklave)
{
    return rewriteCatalogue(qrySklave, kAnwendungJyvantoSync);
}

void xRECHTE_An_Benutzer_Verteilen(AdoQuery* QryHelp, AdoQuery* QryOpen, AdoQuery* QrySklave,
                                   const QString& s_ANWENDUNG, const QString& s_KURZNAME)
{
    // A given name is used without looking it up in JYVUSER; QryHelp is needed only when the name
    // is empty.
    const QStringList users = s_KURZNAME.isEmpty() ? allUsers(QryHelp) : QStringList{s_KURZNAME};
    if (users.isEmpty())
        return;
    const QString application = GetSQLString(s_ANWENDUNG);
    const QList<CatalogueRow> catalogue = catalogueOf(QryOpen, application);
    // Without catalogue rows there is nothing to hand out, and no transaction is opened.
    if (catalogue.isEmpty())
        return;
    // Begun only after both lists are in memory, and on the query that does the writing.
    DbTransaction transaction(QrySklave);
    for (const QString& name : users) {
        // The name goes in exactly as read, because it serves as a key.
        const QString user = GetSQLStringExact(name);
        // Each user is checked against each right: 10 users and 20 rights make 200 lookups, plus
        // one insert for each missing flag.
        for (const CatalogueRow& right : catalogue) {
            const QString key = GetSQLStringExact(right.keycode);
            // Runs within the transaction and so sees rows just inserted. A key code listed twice
            // in the catalogue therefore gives a user one flag, not two. It also makes a repeated
            // call harmless to flags already set.
            if (flagExists(QrySklave, user, application, key))
                continue;
            // Scoped to one pass of the loop, so the next lookup finds the query reset.
            xQueryReset reset(QrySklave);
            ExecQryAdo(QrySklave,
                       {QStringLiteral("INSERT INTO ~jyvuse2_a "),
                        QStringLiteral("(LFDNR, USERNAME, ANWENDUNG, KEYCODE, CODE )"),
                        QStringLiteral("VALUES ("), GetSQLInt(right.lfdnr) + QStringLiteral(", "),
                        user + QStringLiteral(", "), application + QStringLiteral(", "),
                        key + QStringLiteral(", "), QStringLiteral("0 "), QStringLiteral("       )")});
        }
    }
    transaction.commit();
}

// Flag rows must exist first, so a right added to the catalogue has to be distributed before this
// call can grant it.
void xAlle_Rechte_Vergeben(AdoQuery* qry, EditableGridModel* QueryLive, const QString& s_ANWENDUNG,
                           const QString& s_KURZNAME)
{
    setAllFlags(qry, QueryLive, s_ANWENDUNG, s_KURZNAME, 1);
}

// The rows stay with CODE 0 instead of being deleted, so a later distribution finds them and adds
// nothing.
void xAlle_Rechte_Entziehen(AdoQuery* qry, EditableGridModel* QueryLive, const QString& s_ANWENDUNG,
                            const QString& s_KURZNAME)
{
    setAllFlags(qry, QueryLive, s_ANWENDUNG, s_KURZNAME, 0);
}
