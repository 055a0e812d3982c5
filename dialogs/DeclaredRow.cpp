/*
 * Finds, opens and posts a single table row from its RowDeclaration. The key pairs serve three
 * times: as the WHERE clause, as the columns that identify the row on posting, and as the first
 * values of a new row. postRowValues() runs the whole cycle on a query from createRowQuery().
 */
#include "dialogs/DeclaredRow.h"

#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"

RowDeclaration RowDeclaration::jyvParam(const QString& name, const QString& variant)
{
    RowDeclaration row;
    row.table = QStringLiteral("JYVPARAM");
    row.keys = {{QStringLiteral("PARAMNAME"), name}, {QStringLiteral("PARAMVARIANTE"), variant}};
    row.fields = jyvParamFieldDefs();
    return row;
}

QString declaredRowSelect(const RowDeclaration& row)
{
    QStringList conditions;
    // At least one key is needed, otherwise the statement ends in a bare WHERE.
    for (const auto& [column, value] : row.keys)
        conditions.append(column + QLatin1Char('=') +
                          (row.exactKeys ? GetSQLStringExact(value) : GetSQLString(value)));
    QString sql =
        QStringLiteral("SELECT * FROM ~%1 WHERE %2").arg(row.table, conditions.join(QStringLiteral(" AND ")));
    if (!row.orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + row.orderBy;
    return sql;
}

AdoQuery* createRowQuery(QObject* parent, DbConnection* connection, const RowDeclaration& row)
{
    auto* query = new AdoQuery(parent);
    query->setObjectName(row.query);
    query->setConnection(connection);
    query->setReadOnly(false);
    QStringList keyColumns;
    for (const auto& key : row.keys)
        keyColumns.append(key.first);
    query->setUpdateTable(row.table, row.updateKeys.isEmpty() ? keyColumns : row.updateKeys);
    query->setFieldDefs(row.fields);
    return query;
}

void openDeclaredRow(AdoQuery* query, const RowDeclaration& row)
{
    CloseQry(query);
    OpenQryAdo(query, QStringList{declaredRowSelect(row)});
    if (!query->isEmpty()) {
        query->edit();
        return;
    }
    // Keys are set before the defaults, so a default for a key column would replace the key's
    // value.
    query->append();
    for (const auto& [column, value] : row.keys)
        query->fieldByName(column).setValue(value);
    for (const auto& [column, value] : row.newRowDefaults)
        query->fieldByName(column).setValue(value);
}

void postRowValues(AdoQuery* query, const RowDeclaration& row, const QList<QPair<QString, QVariant>>& values)
{
    // Declared first so that the reset also happens when opening or posting throws. The caller's
    // values are set after keys and defaults and win over both.
    xQueryReset reset(query);
    openDeclaredRow(query, row);
    for (const auto& [column, value] : values)
        query->fieldByName(column).setValue(value);
    query->post();
}
