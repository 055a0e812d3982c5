#pragma once

#include <QString>
#include <QStringList>

// The statement of the parameter-table page for a search text and a sort column: rows
// whose name (as typed or upper-cased), description or text 1 match the search
// pattern, and every row without a name; ordered by the sort column (PARAMNAME when
// empty, then also by variant). The pattern enters as a formatted LIKE literal.
QStringList paramTableStatement(const QString& searchText, const QString& sortField);
