#pragma once

#include <QString>
#include <QVariant>

// Any value read from the database, in the SQL text that stores it again unchanged:
// NULL as NULL, numbers with all their digits, texts through GetSQLStringExact
// (nothing trimmed or replaced). For values the user left as they were shown.
QString exactSqlValue(const QVariant& value);
