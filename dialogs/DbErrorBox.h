#pragma once

#include <QString>

class DbError;

// A failed query for the person: beep, then an error box with the heading (when
// given), the database's text and the statement.
void showDbError(const DbError& error, const QString& heading = {});
