#pragma once

#include <QString>

class AdoQuery;

// The calendar synchronisation choice of the parameter tree (nodes 50 and 51),
// stored as PARAMINT1 of Kalender / "1": 1 Outlook/Exchange, 0 none.

// The stored choice; 0 when the row is missing or cannot be read.
int readCalendarChoice(AdoQuery* qry);

// Writes the choice; false with the database's text when it was refused.
bool writeCalendarChoice(AdoQuery* qry, int paramInt1, QString& errorText);
