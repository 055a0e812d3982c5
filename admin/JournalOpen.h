#pragma once

#include <QStringList>

class DbConnection;
class JournalGrid;

// Opens a journal list on the statement and makes its first row the current one, as a
// list is after each search; DbError (with the statement) when it cannot be read.
void openJournal(JournalGrid* grid, DbConnection* connection, const QStringList& statement);
