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

// A row as queryRows gives it for "SELECT * FROM table" with one column's value
// replaced: the row expected after exactly that value was changed. A column the
// table lacks gives a row no query returns.
inline QString withValue(const QSqlDatabase& db, const QString& table, const QString& row,
                         const QString& column, const QString& value)
{
    QStringList cells = row.split(QLatin1Char('|'));
    const bool sqlite = db.driverName() == QLatin1String("QSQLITE");
    const int at = db.record(sqlite ? table.toUpper() : table.toLower()).indexOf(column);
    if (at < 0 || at >= cells.size())
        return row + QStringLiteral("|<keine Spalte ") + column + QLatin1Char('>');
    cells[at] = value;
    return cells.join(QLatin1Char('|'));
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
