/*
 * Builds the SELECT of the parameter table as a list of lines, turning a blank search text into
 * the match-all pattern before it is formatted as a LIKE literal.
 */
#include "paramtree/ParamTableSql.h"

#include "lib/suite/xBibFields.h"
#include "lib/suite/xShowForms.h"

QStringList paramTableStatement(const QString& searchText, const QString& sortField)
{
    const QString text = searchText.trimmed().isEmpty() ? QStringLiteral("*") : searchText;
    const QString t = likeLiteral(SetQryParam(text));
    const QString T = likeLiteral(sqlUpper(SetQryParam(text)));
    // Unlike the search text, the sort field enters the statement unquoted, so it must be valid
    // after ORDER BY.
    const QString sort = sortField.isEmpty() ? QStringLiteral("PARAMNAME") : sortField;
    QStringList lines{
        QStringLiteral("SELECT * FROM ~JYVPARAM "),
        QStringLiteral("WHERE ((PARAMNAME LIKE %1)").arg(t),
        QStringLiteral("OR (PARAMNAME LIKE %1)").arg(T),
        QStringLiteral("OR (Beschreibung LIKE %1)").arg(t),
        QStringLiteral("OR (PARAMTEXT1 LIKE %1)").arg(t),
        QStringLiteral("OR (PARAMNAME Is NULL ))"),
        QStringLiteral("ORDER BY ") + sort,
    };
    if (sort.compare(QLatin1String("PARAMNAME"), Qt::CaseInsensitive) == 0)
        lines.append(QStringLiteral(", PARAMVARIANTE"));
    return lines;
}
