/*
 * Carries out the database work behind the maintenance links: filling and reporting missing
 * company numbers, building the insert for the client synchronisation, and removing duplicate
 * inventory numbers. The queries are lent by the caller, and each use of one is wrapped in an
 * xQueryReset. The duplicate removal first collects the affected pairs of article and number, then
 * lists each pair and handles it on its own, and writes its script into a memo as it goes, so the
 * caller keeps that text even when a DbError ends the run. Table names carry "~" until
 * ChangeSQLTablePrefixText turns them into the form shown to the user.
 */
#include "tools/MaintenanceTools.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/FieldText.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/LazyQueryModel.h"

#include <QList>

#include <optional>

namespace tools {

namespace {

// Columns of a row that the missing-company-number listing shows.
constexpr int kListedColumns = 11;

// Count and listing share this text so that both refer to the same rows. The table name goes in
// unquoted, so it has to come from a fixed list such as firmenIdTables.
QString nullFilter(const QString& table)
{
    return QStringLiteral("~") + table + QStringLiteral(" where FirmenID is null");
}

// mid stops at the last field, so a table with four columns gives four values, each with its tab.
QString rowLine(const LazyQueryModel& rows, int row)
{
    QString line;
    const QStringList fields = rows.fieldNames().mid(0, kListedColumns);
    for (const QString& field : fields)
        line += fieldValueText(rows.value(row, field), rows.fieldKind(field)) + QLatin1Char('\t');
    return line;
}

// One group of duplicates. An article appears once for each of its numbers given more than once,
// so it can occur in several groups.
struct DuplicateNumber
{
    QString artNr;
    QString inventarNr;
};

// Collects all groups before returning, because listSingleArticles reuses the same query while the
// caller walks through the result; reading on from an open cursor would not work.
QList<DuplicateNumber> duplicateNumbers(AdoQuery* list)
{
    xQueryReset reset(list);
    // The condition on MART.FirmenID drops single articles without a matching article, so the left
    // join acts like an inner one. An article with the numbers 7, 7 and 8 gives one row, for 7.
    OpenQryAdo(list, {QStringLiteral("SELECT MARTEINZ.ARTNR as ARTNR, MARTEINZ.INVENTARNR as INVENTARNR, "
                                     "Count(MARTEINZ.INVENTARNR) as Anzahl"),
                      QStringLiteral("FROM ~MARTEINZ"),
                      QStringLiteral("left outer join ~MART MART on MART.ARTNR=MARTEINZ.ARTNR"),
                      // A single article without a number shares none with another one.
                      QStringLiteral("where MART.FirmenID=2 and MARTEINZ.INVENTARNR <> ''"),
                      QStringLiteral("group by MARTEINZ.ARTNR, MARTEINZ.INVENTARNR"),
                      QStringLiteral("having Count(MARTEINZ.INVENTARNR) > 1"),
                      QStringLiteral("order by MARTEINZ.ARTNR, MARTEINZ.INVENTARNR")});
    QList<DuplicateNumber> numbers;
    for (list->first(); !list->eof(); list->next())
        numbers.append({list->fieldByName(QStringLiteral("ARTNR")).value().toString(),
                        list->fieldByName(QStringLiteral("INVENTARNR")).value().toString()});
    return numbers;
}

// Lists the single articles of the article with the number into the memo; returns the
// LFDNR of the first one (the one kept).
int listSingleArticles(AdoQuery* list, const DuplicateNumber& d, QStringList& memo)
{
    // The ascending order makes the first row the one with the lowest LFDNR, on which the later
    // delete relies.
    xQueryReset reset(list);
    OpenQryAdo(list, {QStringLiteral("SELECT * FROM ~MARTEINZ where ARTNR=") + GetSQLStringExact(d.artNr),
                      QStringLiteral("and INVENTARNR=") + GetSQLStringExact(d.inventarNr),
                      QStringLiteral("order by LfdNr")});
    for (list->first(); !list->eof(); list->next())
        memo << QStringLiteral("  -- LFDNR=") + list->fieldByName(QStringLiteral("LFDNR")).asString() +
                    QStringLiteral(" InventarNr=") + GetSQLStringExact(d.inventarNr);
    // The loop has left the cursor at the end, so it goes back to read the kept row. This needs at
    // least one row, as there is for a pair that duplicateNumbers has just found.
    list->first();
    return list->fieldByName(QStringLiteral("LFDNR")).asInteger();
}

// The order matters: the delete must come before the count, and the count before BESTANDAKT is
// copied from it. With LFDNR 12, 15 and 20 for one number, 12 stays and the other two go; if the
// article has three more single articles with other numbers, both stock fields become 4, as the
// count covers the whole article.
QStringList duplicateStatements(const DuplicateNumber& d, int firstLfdNr)
{
    const QString artNr = GetSQLStringExact(d.artNr);
    return {QStringLiteral("delete from ~MARTEINZ where ARTNR=") + artNr +
                QStringLiteral(" and INVENTARNR=") + GetSQLStringExact(d.inventarNr) +
                QStringLiteral(" and LFDNR > ") + GetSQLInt(firstLfdNr),
            QStringLiteral("update ~MART set BESTANDSOLL= (select count(*) from ~MARTEINZ where "
                           "ARTNR=MART.ARTNR) where ARTNR=") +
                artNr,
            QStringLiteral("update ~MART set BESTANDAKT=BESTANDSOLL where ARTNR=") + artNr,
            QStringLiteral("update ~MART set EINZELARTIKEL=1,DISPOARTIKEL=1  where ARTNR=") + artNr};
}

// Writes the article's statements into the memo and, with `execute`, runs them in one
// transaction; false when one was refused: its error under it as comment lines, the
// article's statements rolled back and the rest neither written nor run.
bool handleArticle(AdoQuery* update, const DuplicateNumber& d, int firstLfdNr, bool execute,
                   QStringList& memo)
{
    // Stays empty when only the script is wanted. When set, leaving the function without commit
    // takes the statements of this group back.
    std::optional<DbTransaction> transaction;
    if (execute)
        transaction.emplace(update);
    for (const QString& statement : duplicateStatements(d, firstLfdNr)) {
        xQueryReset reset(update);
        // Written before the execution, so that an error text stands directly under the statement
        // it belongs to. The memo gets the replaced table names, while ExecQryAdo gets the form
        // with "~".
        memo << ChangeSQLTablePrefixText(statement);
        if (execute) {
            try {
                ExecQryAdo(update, {statement});
            } catch (const DbError& e) {
                // Each line of the message gets its own comment sign; otherwise the second line of
                // a longer message would stand in the script as SQL.
                for (const QString& line : e.text().split(QLatin1Char('\n')))
                    memo << QStringLiteral("-- Fehler: ") + line;
                memo << QStringLiteral("-- Die Anweisungen zu ") + d.artNr +
                            QStringLiteral(" wurden zurückgenommen.")
                     << QString();
                return false;
            }
        }
        // Ends the batch, so the memo can be run as a script in the SQL Server tools.
        memo << QStringLiteral("go") << QString();
    }
    // Reached only when all four statements have gone through.
    if (transaction)
        transaction->commit();
    return true;
}

} // namespace

// Each statement touches only rows still null, so the first source that yields a value wins and
// later ones merely fill gaps. A purchase order with ZUAUFTRNR 0 is passed over by the first
// statement, gets its clerk's company from the second, and its positions take that over in the
// third, which therefore must follow. A source without a match yields null and leaves the row to
// the next statement; a subselect with several rows makes the statement fail.
const QStringList& firmenIdRepairStatements()
{
    static const QStringList statements{
        "update ~BESTKO set FirmenID=( select FirmenID from ~MAUFKO where AUFTRNR=BESTKO.ZUAUFTRNR ) where "
        "FirmenID is null and ZUAUFTRNR > 0",
        "update ~BESTKO set FirmenID=( select FirmenID from ~PERS where KURZZEICHEN=BESTKO.BEARBEITERKURZN ) "
        "where FirmenID is null",
        "update ~BESTPO set FirmenID=( select FirmenID from ~BESTKO where BESTNR=BESTPO.BESTNR ) where "
        "FirmenID "
        "is null",
        "update ~BESTPO set FirmenID=( select FirmenID from ~MART   where ARTNR=BESTPO.ARTNR ) where "
        "FirmenID is "
        "null and ARTNR > ''",
        "update ~FERAGKOP set FirmenID=( select FirmenID from ~MART where ARTNR=FERAGKOP.FERTIGARTNR ) where "
        "FirmenID is null",
        "update ~FERAGPOS set FirmenID=( select FirmenID from ~FERAGKOP where AUFTRNR=FERAGPOS.AUFTRNR ) "
        "where "
        "FirmenID is null",
        "update ~PROT set FirmenID=( select FirmenID from ~MART where ARTNR=PROT.ARTNR ) where FirmenID is "
        "null",
        "update ~LSCHKO set FirmenID=( select FirmenID from ~MAUFKO where AUFTRNR=LSCHKO.AUFTRNR ) where "
        "FirmenID is null",
        "update ~LSCHPO set FirmenID=( select FirmenID from ~LSCHKO where LIEFSCHNR=LSCHPO.LIEFSCHNR ) where "
        "FirmenID is null",
        "update ~MAUFJOB set FirmenID=( select FirmenID from ~MAUFKO  where AUFTRNR=MAUFJOB.AUFTRNR ) where "
        "FirmenID is null and MAUFJOB.AUFTRNR > 0",
        "update ~MAUFJOB set FirmenID=( select FirmenID from ~JYVUSER where KURZNAME=MAUFJOB.PERSONEN) where "
        "FirmenID is null and MAUFJOB.PERSONEN > ''",
        "update ~RECHKO set FirmenID=( select FirmenID from ~MAUFKO where AUFTRNR=RECHKO.ZUAUFTRNR ) where "
        "FirmenID is null and ZUAUFTRNR > 0",
        "update ~RECHPO set FirmenID=( select FirmenID from ~RECHKO where RECHNR=RECHPO.RECHNR ) where "
        "FirmenID "
        "is null",
        "update ~RECHKO set FirmenID=( select FirmenID from ~PERS where KURZZEICHEN=RECHKO.BEARBEITER ) "
        "where "
        "FirmenID is null",
        "update ~RECHPROT set FirmenID=( select FirmenID from ~RECHKO where RECHNR=RECHPROT.RECHNR ) where "
        "FirmenID is null and RECHPROT.RECHNR > 0",
        "update ~RECHPROT set FirmenID=( select FirmenID from ~RECHKO where RECHNR=RECHPROT.RECHNR ) where "
        "FirmenID is null and RECHNR > 0",
        "update ~RECHPROT set FirmenID=( select FirmenID from ~MAUFKO where AUFTRNR=RECHPROT.AUFTRNR ) where "
        "FirmenID is null and AUFTRNR > 0",
        "update ~REPHISTO set FirmenID= ( select FirmenID from ~MART where ARTNR=REPHISTO.ARTNR ) where "
        "FirmenID "
        "is null",
        "update ~REPHISTO set FirmenID=( select FirmenID from ~REPAUF where REPNR=REPHISTO.REPNR ) where "
        "FirmenID is null",
        "update ~REPAUF set FirmenID= ( select FirmenID from ~MART where ARTNR=REPAUF.ARTNR ) where FirmenID "
        "is "
        "null",
        "update ~SETKOPF set FirmenID=( select FirmenID from ~ARTGRUPP where GRUPPENBEZ=SETKOPF.OBERGRUPPE ) "
        "where FirmenID is null",
        "update ~SETPOS set FirmenID=( select FirmenID from ~SETKOPF where NR=SETPOS.NR ) where FirmenID is "
        "null",
        "update ~REXIMPROT set FirmenID=( select FirmenID from ~RECHKO where RECHNR=REXIMPROT.BELEGNR ) "
        "where "
        "FirmenID is null",
        "update ~MAUFKO set FirmenID=( select FirmenID from ~PERS where KURZZEICHEN=MAUFKO.BEARBEITER ) "
        "where "
        "FirmenID is null",
    };
    return statements;
}

// Names stand without "~", which nullFilter adds. Some tables here, such as ADR, LAGORT and PERS,
// are filled by no repair statement, so their rows can still be reported after a repair.
const QStringList& firmenIdTables()
{
    static const QStringList tables{
        "ADR",      "BESTKO", "BESTPO",   "EINGANGSRECH",   "FERAGKOP",       "FERAGPOS", "LAGORT",  "PROT",
        "LSCHKO",   "LSCHPO", "MAUFKO",   "MAUFKO_VERSION", "MAUFPO_VERSION", "MAUFJOB",  "RECHKO",  "RECHPO",
        "RECHPROT", "REPAUF", "REPHISTO", "REXIMPROT",      "SETKOPF",        "SETPOS",   "JYVUSER", "PERS"};
    return tables;
}

// Opens no transaction of its own, so a failure does not take back here what earlier statements
// filled. Running it again is harmless to those rows, as they are no longer null.
void repairNullFirmenIds(AdoQuery* query)
{
    xQueryReset reset(query);
    for (const QString& statement : firmenIdRepairStatements())
        ExecQryAdo(query, {statement});
}

QStringList nullFirmenIdBlock(AdoQuery* count, DbConnection* connection, const QString& table)
{
    // Counted separately because the listing below stops early: with 250 rows the heading says 250
    // although only 100 are listed.
    int n = 0;
    {
        xQueryReset reset(count);
        OpenQryAdo(count, {QStringLiteral("select count(*) as N from ") + nullFilter(table)});
        n = count->fieldByName(QStringLiteral("N")).asInteger();
    }
    if (n <= 0)
        return {};
    QStringList lines{QString::fromLatin1(kDashLine), table + QStringLiteral(": ") + QString::number(n) +
                                                          QStringLiteral(" NULL-Datensätze!")};
    LazyQueryModel rows(connection);
    rows.setStatement(QStringLiteral("select * from ") + nullFilter(table));
    // One batch beyond the rows listed: the dialect's row limit, never the whole table.
    rows.setBatchSize(kNullRowsListed + 1);
    rows.open();
    // The model reports a failed read through a flag; turning it into a DbError gives the caller
    // one way of handling both the count and the listing.
    if (rows.readFailed())
        throw DbError(rows.readError(), rows.statement());
    lines << ChangeSQLTablePrefixText(rows.statement());
    // The batch may bring one row more than is listed, or far fewer, hence the smaller of the two.
    const int listed = qMin(rows.fetchedRowCount(), kNullRowsListed);
    for (int row = 0; row < listed; ++row)
        lines << rowLine(rows, row);
    // Tests the rows listed, not the count, so the line also appears for exactly 100 rows; with 99
    // it does not.
    if (listed == kNullRowsListed)
        lines << QString::fromLatin1(kMoreRowsLine);
    lines << QString::fromLatin1(kDashLine);
    return lines;
}

// The lines form a single statement and must be run together, unlike the repair statements, where
// each entry is run on its own. The client becomes a quoted literal repeated in each inserted row.
QStringList workshopArticleSynchStatement(const QString& client, int workshopFlag)
{
    return {QStringLiteral("insert into ~MArtMandantSynch (ArtNr,Mandant,OldArtNr,Buchart)"),
            QStringLiteral("select Artnr,") + GetSQLString(client) + QStringLiteral(",'',1 from ~MART"),
            QStringLiteral("where INAKTIV=0 and WERKSTATTARTIKEL=") + GetSQLInt(workshopFlag),
            QStringLiteral("and FirmenID=1")};
}

int removeDuplicateInventoryNumbers(AdoQuery* list, AdoQuery* update, bool execute, QStringList& memo)
{
    int refused = 0;
    // An article with two duplicated numbers comes round twice, in separate transactions, and the
    // second round recounts its stock. Refusals are counted per such pair; without `execute` the
    // result is 0.
    for (const DuplicateNumber& d : duplicateNumbers(list)) {
        memo << QStringLiteral("-- ") + d.artNr + QLatin1Char(':');
        const int first = listSingleArticles(list, d, memo);
        if (!handleArticle(update, d, first, execute, memo))
            ++refused;
    }
    return refused;
}

} // namespace tools
