/*
 * Opens and runs queries on top of the marker rewriting and closing of xBibQueryAdo. The open
 * forms close the query, look for "DROP DATA" and only then rewrite, open and go to the first row.
 * Forms with error arguments report a DbError as code 1000, the other open forms let it through to
 * the caller. SetParamInt1 combines these steps into a select, insert and update inside one
 * transaction.
 */
#include "lib/db/xAdoBib.h"

#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/xQueryReset.h"

namespace {

bool containsDropData(const QString& text)
{
    return text.contains(QLatin1String("DROP DATA"));
}

void openAtFirst(AdoQuery* Query)
{
    if (Query->active())
        Query->close();
    // Has to come before open, as it changes the SQL text that is to be opened.
    ChangeSQLTablePrefix(Query);
    Query->open();
    Query->first();
}

// Closes the query and loads the statement as its SQL; false, with nothing
// loaded past the offending line, when a line holds "DROP DATA".
bool loadStatement(AdoQuery* Query, const QStringList& Anweisung)
{
    if (Query->active())
        Query->close();
    Query->SQL().clear();
    for (const QString& line : Anweisung) {
        if (containsDropData(line))
            return false;
        Query->SQL().add(line);
    }
    return true;
}

// Opens at the first row; a database error becomes code 1000 with the message,
// the separator and the driver's text.
bool openReporting(AdoQuery* Query, const QString& separator, int& iErrorCode, QString& sErrorMessage)
{
    // Only a DbError becomes a code; other exceptions reach the caller.
    try {
        openAtFirst(Query);
    } catch (const DbError& e) {
        iErrorCode = 1000;
        sErrorMessage = sDbQueryErrorMessage + separator + e.text();
        return false;
    }
    return true;
}

// Code 1005 for a statement refused because of "DROP DATA"; the open counts as done.
bool refuseDropData(int& iErrorCode, QString& sErrorMessage)
{
    // Since the result is true although the query stays closed, a caller has to look at iErrorCode
    // before reading rows.
    iErrorCode = 1005;
    sErrorMessage = sDropDataMessage;
    return true;
}

} // namespace

const QString sDropDataMessage = QStringLiteral(
    "Unzulässige Anweisung \"[S]\" in einer Abfrage![LF][LF]Bitte diese Meldung an den Support "
    "schicken![LF][LF]Diese Anweisung wird ignoriert!");
const QString sDbQueryErrorMessage = QStringLiteral("Fehler bei einer Datenbank-Abfrage!");

void CloseQryAdo(AdoQuery* Query)
{
    CloseQry(Query);
}

// The result tells whether there was an edit to post, whereas PostQry returns true either way.
bool PostQryAdo(AdoQuery* Query)
{
    if (Query->editing()) {
        Query->post();
        return true;
    }
    return false;
}

void ChangeSQLTablePrefixAdo(AdoQuery* Query)
{
    ChangeSQLTablePrefix(Query);
}

bool OpenQryAdo(AdoQuery* Query)
{
    if (Query->active())
        Query->close();
    // On refusal the query is left closed and keeps its SQL text.
    if (containsDropData(Query->SQL().text()))
        return false;
    openAtFirst(Query);
    return true;
}

bool OpenQryAdo(AdoQuery* Query, int& iErrorCode, QString& sErrorMessage)
{
    iErrorCode = 0;
    sErrorMessage.clear();
    if (Query->active())
        Query->close();
    if (containsDropData(Query->SQL().text()))
        return refuseDropData(iErrorCode, sErrorMessage);
    // This form puts a line break between message and driver text, the form that takes lines puts
    // a colon.
    return openReporting(Query, QStringLiteral("\n"), iErrorCode, sErrorMessage);
}

bool OpenQryAdo(AdoQuery* Query, const QStringList& Anweisung, int& iErrorCode, QString& sErrorMessage)
{
    iErrorCode = 0;
    sErrorMessage.clear();
    if (!loadStatement(Query, Anweisung))
        return refuseDropData(iErrorCode, sErrorMessage);
    return openReporting(Query, QStringLiteral(":"), iErrorCode, sErrorMessage);
}

bool OpenQryAdo(AdoQuery* Query, const QStringList& Anweisung)
{
    if (!loadStatement(Query, Anweisung))
        return false;
    openAtFirst(Query);
    return true;
}

bool ExecQryAdo(AdoQuery* Query)
{
    // Cleared first, so that after a success no text of an earlier failure remains.
    Query->setLastError(QString());
    try {
        return ExecQry(Query);
    } catch (const DbError& e) {
        Query->setLastError(e.text());
        return false;
    }
}

bool ExecQryAdo(AdoQuery* Query, const QStringList& Anweisung)
{
    if (Query->active())
        Query->close();
    Query->SQL().setLines(Anweisung);
    // Calls ExecQry directly, because the form above would catch the DbError and turn it into
    // false.
    return ExecQry(Query);
}

void SetAllAdoQueriesConnection(QObject* Form, DbConnection* Connection)
{
    if (!Form)
        return;
    // Queries owned by children of the form are not reached and keep their connection.
    const auto queries = Form->findChildren<AdoQuery*>(QString(), Qt::FindDirectChildrenOnly);
    for (AdoQuery* q : queries)
        q->setConnection(Connection);
}

bool SetParamInt1(AdoQuery* qry, const QString& Name, const QString& Variante, int iWert)
{
    // Declared before the transaction and therefore destroyed after it: on every way out the
    // transaction object ends first, then the query is closed and cleared.
    xQueryReset reset(qry);
    // Shared by the SELECT and the UPDATE, so that both address the same row.
    const QStringList conditions{QStringLiteral("where PARAMNAME=") + GetSQLString(Name),
                                 QStringLiteral("and PARAMVARIANTE=") + GetSQLString(Variante)};
    DbTransaction transaction(qry);
    OpenQryAdo(qry,
               QStringList{QStringLiteral("SELECT PARAMNAME,PARAMVARIANTE FROM ~JYVPARAM")} + conditions);
    // Has to be read before CloseQry ends the result set.
    const bool present = !qry->isEmpty();
    CloseQry(qry);
    if (!present) {
        // CloseQry has emptied the SQL, so add begins a new statement. The new row gets only its
        // keys; the UPDATE below sets the value for new and existing rows alike.
        qry->SQL().add(QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE) VALUES(") +
                       GetSQLString(Name) + QLatin1Char(',') + GetSQLString(Variante) + QLatin1Char(')'));
        if (!ExecQryAdo(qry))
            return false;
        CloseQry(qry);
    }
    qry->SQL().setLines(QStringList{QStringLiteral("UPDATE ~JYVPARAM SET PARAMINT1=") + GetSQLInt(iWert)} +
                        conditions);
    if (!ExecQryAdo(qry))
        return false;
    // Reached only when each statement ran; the returns above leave without a commit.
    transaction.commit();
    return true;
}
