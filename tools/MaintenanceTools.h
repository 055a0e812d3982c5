#pragma once

#include <QString>
#include <QStringList>

class AdoQuery;
class DbConnection;

// The maintenance tools' database work, apart from the page that shows it. Database
// errors raise DbError unless said otherwise.
namespace tools {

// The statements that fill missing company numbers from the related order, document,
// article or clerk, in the order they run.
const QStringList& firmenIdRepairStatements();
// The tables the missing-company-number report checks, in its order.
const QStringList& firmenIdTables();

// Runs the repair statements one after another on the query; the first that fails
// stops the rest (DbError).
void repairNullFirmenIds(AdoQuery* query);

// Rows listed per table at most; a table that reaches it ends with kMoreRowsLine.
inline constexpr int kNullRowsListed = 100;
inline constexpr const char* kMoreRowsLine = "...and more...";
inline constexpr const char* kDashLine = "-----------------------------";

// The report's block for one table: nothing when every row has a company number,
// otherwise the dash line, "<table>: <N> NULL-Datensätze!", the statement, one line
// per row (the first eleven columns, each followed by a tab; at most kNullRowsListed
// rows, never more read) and the dash line again. `count` runs the count.
QStringList nullFirmenIdBlock(AdoQuery* count, DbConnection* connection, const QString& table);

// The insert of the active workshop articles of the head office (company 1) into the
// client synchronisation table, as statement lines.
QStringList workshopArticleSynchStatement(const QString& client, int workshopFlag);

// Removal of duplicate inventory numbers of single articles: per article of company 2
// and inventory number given to more than one of its single articles, the listing and
// the four statements that keep the first single article (lowest LFDNR) and set the
// article's stock and flags. The script goes into `memo` (each statement followed by
// "go" and an empty line). With `execute`, each article's statements run in one
// transaction; a refused statement gets its error written under it and the article's
// statements are rolled back, the next article goes on. Listing errors raise DbError
// (the memo keeps what was written so far). Returns the number of articles whose
// statements were refused.
int removeDuplicateInventoryNumbers(AdoQuery* list, AdoQuery* update, bool execute, QStringList& memo);

} // namespace tools
