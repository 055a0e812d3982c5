#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class DbConnection;
class JournalGrid;

// Opens a journal list on the statement and makes its first row the current one, as a
// list is after each search; DbError (with the statement) when it cannot be read.
void openJournal(JournalGrid* grid, DbConnection* connection, const QStringList& statement);

// Opens the list on a statement that may not have been built: without one the list is
// emptied and the reason (error) shown. False then. DbError as openJournal.
bool openJournalOrExplain(JournalGrid* grid, DbConnection* connection,
                          const std::optional<QStringList>& statement, const QString& error);

// Runs a search of a journal page and shows a database error instead of passing it on.
void refreshShowingJournalError(const std::function<void()>& search);
