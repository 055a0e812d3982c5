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

// Every row of the tables as "TABLE: a|b|c", sorted: compared before and after a step
// that must not change them.
inline QStringList tableRows(const QSqlDatabase& db, const QStringList& tables)
{
    QStringList rows;
    for (const QString& table : tables) {
        for (const QString& row : queryRows(db, QStringLiteral("SELECT * FROM ") + table))
            rows << table + QStringLiteral(": ") + row;
    }
    rows.sort();
    return rows;
}

} // namespace testsupport
