#include "db/SchemaDdl.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qndb {

namespace {

QString quoteIdentifier(const QString& name, SqlDialect dialect)
{
    switch (dialect) {
    case SqlDialect::Mysql:
        return QLatin1Char('`') + name + QLatin1Char('`');
    case SqlDialect::Mssql:
        return QLatin1Char('[') + name + QLatin1Char(']');
    default:
        return QLatin1Char('"') + name + QLatin1Char('"');
    }
}

QString sqliteColumn(const ColumnDef& c)
{
    const QString name = quoteIdentifier(c.name, SqlDialect::Sqlite);
    if (c.identity)
        return name + " INTEGER PRIMARY KEY AUTOINCREMENT";
    QString def = name + QLatin1Char(' ');
    switch (c.type) {
    case ColumnType::Text:
        def += QStringLiteral("VARCHAR(%1)").arg(c.width);
        if (c.noCase)
            def += " COLLATE NOCASE";
        def += QStringLiteral(" CHECK(length(%1) <= %2)").arg(name).arg(c.width);
        return def;
    case ColumnType::Memo:
        return def + "TEXT";
    case ColumnType::Int:
        return def + "INTEGER";
    case ColumnType::SmallInt:
        return def + "SMALLINT";
    case ColumnType::Decimal:
        return def + "DECIMAL(19,4)";
    case ColumnType::DateTime:
        return def + "DATETIME";
    case ColumnType::Date:
        return def + "DATE";
    }
    return def;
}

QString mysqlColumn(const ColumnDef& c)
{
    const QString name = quoteIdentifier(c.name, SqlDialect::Mysql);
    if (c.identity)
        return name + " INT NOT NULL AUTO_INCREMENT PRIMARY KEY";
    QString def = name + QLatin1Char(' ');
    switch (c.type) {
    case ColumnType::Text:
        return def + QStringLiteral("VARCHAR(%1)").arg(c.width);
    case ColumnType::Memo:
        return def + "LONGTEXT";
    case ColumnType::Int:
        return def + "INT";
    case ColumnType::SmallInt:
        return def + "SMALLINT";
    case ColumnType::Decimal:
        return def + "DECIMAL(19,4)";
    case ColumnType::DateTime:
        return def + "DATETIME";
    case ColumnType::Date:
        return def + "DATE";
    }
    return def;
}

QString mssqlColumn(const ColumnDef& c)
{
    const QString name = quoteIdentifier(c.name, SqlDialect::Mssql);
    if (c.identity)
        return name + " INT IDENTITY(1,1) NOT NULL PRIMARY KEY";
    QString def = name + QLatin1Char(' ');
    switch (c.type) {
    case ColumnType::Text:
        def += QStringLiteral("NVARCHAR(%1)").arg(c.width);
        if (c.noCase)
            def += " COLLATE Latin1_General_CI_AS";
        return def;
    case ColumnType::Memo:
        return def + "NVARCHAR(MAX)";
    case ColumnType::Int:
        return def + "INT";
    case ColumnType::SmallInt:
        return def + "SMALLINT";
    case ColumnType::Decimal:
        return def + "DECIMAL(19,4)";
    case ColumnType::DateTime:
        return def + "DATETIME";
    case ColumnType::Date:
        return def + "DATE";
    }
    return def;
}

QString columnDefinition(const ColumnDef& c, bool inPrimaryKey, SqlDialect dialect)
{
    QString def;
    switch (dialect) {
    case SqlDialect::Sqlite:
        def = sqliteColumn(c);
        break;
    case SqlDialect::Mysql:
        def = mysqlColumn(c);
        break;
    case SqlDialect::Mssql:
        def = mssqlColumn(c);
        break;
    case SqlDialect::Oracle:
        return {};
    }
    if (inPrimaryKey && !c.identity)
        def += " NOT NULL";
    return def;
}

QString quotedList(const QStringList& names, SqlDialect dialect)
{
    QStringList quoted;
    for (const QString& n : names)
        quoted << quoteIdentifier(n, dialect);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QString dialectTableName(const QString& table, SqlDialect dialect)
{
    return dialect == SqlDialect::Mysql ? table.toLower() : table.toUpper();
}

QString createTableStatement(const TableDef& table, SqlDialect dialect)
{
    if (dialect == SqlDialect::Oracle)
        return {};
    const QString tableName = quoteIdentifier(dialectTableName(table.name, dialect), dialect);
    QStringList parts;
    for (const ColumnDef& c : table.columns)
        parts << columnDefinition(c, table.primaryKey.contains(c.name), dialect);
    if (!table.primaryKey.isEmpty()) {
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(quoteIdentifier(QStringLiteral("PK_") + dialectTableName(table.name, dialect),
                                          dialect),
                          quotedList(table.primaryKey, dialect));
    }
    for (const QString& u : table.uniqueKeys) {
        parts << QStringLiteral("CONSTRAINT %1 UNIQUE (%2)")
                     .arg(quoteIdentifier(
                              QStringLiteral("UQ_%1_%2").arg(dialectTableName(table.name, dialect), u),
                              dialect),
                          quoteIdentifier(u, dialect));
    }
    QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName, parts.join(QStringLiteral(", ")));
    if (dialect == SqlDialect::Mysql)
        sql += " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci";
    return sql;
}

QStringList ddlStatements(SqlDialect dialect)
{
    QStringList statements;
    if (dialect == SqlDialect::Oracle)
        return statements;
    for (const TableDef& t : schemaTables())
        statements << createTableStatement(t, dialect);
    return statements;
}

QString createSchema(QSqlDatabase& db, SqlDialect dialect)
{
    if (!db.isOpen())
        return QStringLiteral("Die Datenbank ist nicht geöffnet.");
    const QStringList statements = ddlStatements(dialect);
    if (statements.isEmpty())
        return QStringLiteral("Für diesen Datenbanktyp gibt es kein Schema.");
    QSqlQuery query(db);
    for (const QString& sql : statements) {
        if (!query.exec(sql))
            return sql + QStringLiteral("\n") + query.lastError().text();
    }
    return {};
}

} // namespace qndb
