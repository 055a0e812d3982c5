#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace testsupport {

// Rows of a query as "a|b|c" texts (NULL as nullText); the error text alone when the
// query fails.
inline QStringList queryRows(const QSqlDatabase& db, const QString& sql,
                             const QString& nullText = QStringLiteral("NULL"))
{
    QStringList result;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return {q.lastError().text()};
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.value(i).isNull() ? nullText : q.value(i).toString());
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

} // namespace testsupport
