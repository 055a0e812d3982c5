#pragma once

#include <QString>

class DbError;

// What could not be done when a caller names nothing more precise.
extern const QString kDbStatementFailedHeading;

// A failed database step for the person: beep, then one error box with the German
// heading (what could not be done), the database's text and the statement (dbErrorText).
void showDbError(const DbError& error, const QString& heading = kDbStatementFailedHeading);
// The same for an error known only by its text.
void showDbErrorText(const QString& heading, const QString& databaseText);
