#pragma once

class QSqlDatabase;

// Replaces SQLite's ASCII-only UPPER on an open QSQLITE connection by one that upper-cases
// every letter the way the servers do (ä -> Ä; one character for one, so ß stays ß).
// Returns false when the connection is not an open SQLite connection.
bool registerSqliteUnicodeUpper(const QSqlDatabase& db);
