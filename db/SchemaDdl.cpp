/*
 * Turns the table definitions of schemaTables() into the DDL text of SQLite, MySQL or MSSQL and
 * runs it on an open connection. A column becomes one definition, the definitions and constraints
 * become one CREATE TABLE, and ddlStatements() collects these before the indexes for
 * createSchema() to execute. Oracle has no DDL here: the builders return nothing for it, which
 * createSchema() reports as an error.
 */
#include "db/SchemaDdl.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace qndb {

namespace {

// Quoting lets columns carry names such as TEXT or DATUM without regard to reserved words. The
// name goes in unescaped, so it must not contain the closing quote character of the dialect.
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

// Column types of one dialect. Text columns take their width as %1.
struct DialectTypes
{
    // Follows the quoted name directly, hence the leading blank. It already declares the primary
    // key, so a table with an identity column must not list a primaryKey as well.
    const char* identity;
    const char* text;
    const char* noCase; // collation of a case-insensitive text column; empty when the server's default is
    const char* memo;
    const char* integer;
};

// Oracle would fall into the SQLite branch, but columnDefinition() returns before it asks for
// types.
const DialectTypes& dialectTypes(SqlDialect dialect)
{
    static const DialectTypes sqlite{" INTEGER PRIMARY KEY AUTOINCREMENT", "VARCHAR(%1)", " COLLATE NOCASE",
                                     "TEXT", "INTEGER"};
    static const DialectTypes mysql{" INT NOT NULL AUTO_INCREMENT PRIMARY KEY", "VARCHAR(%1)", "", "LONGTEXT",
                                    "INT"};
    static const DialectTypes mssql{" INT IDENTITY(1,1) NOT NULL PRIMARY KEY", "NVARCHAR(%1)",
                                    " COLLATE Latin1_General_CI_AS", "NVARCHAR(MAX)", "INT"};
    switch (dialect) {
    case SqlDialect::Mysql:
        return mysql;
    case SqlDialect::Mssql:
        return mssql;
    default:
        return sqlite;
    }
}

// A KURZNAME of width 10 becomes VARCHAR(10) COLLATE NOCASE CHECK(length("KURZNAME") <= 10) in
// SQLite. A NULL value passes that check, since a condition that yields NULL does not count as
// violated.
QString textType(const ColumnDef& c, const QString& name, SqlDialect dialect)
{
    const DialectTypes& types = dialectTypes(dialect);
    QString def = QString::fromLatin1(types.text).arg(c.width);
    if (c.noCase)
        def += QLatin1String(types.noCase);
    // SQLite does not enforce the width itself.
    if (dialect == SqlDialect::Sqlite)
        def += QStringLiteral(" CHECK(length(%1) <= %2)").arg(name).arg(c.width);
    return def;
}

QString columnType(const ColumnDef& c, const QString& name, SqlDialect dialect)
{
    const DialectTypes& types = dialectTypes(dialect);
    switch (c.type) {
    case ColumnType::Text:
        return textType(c, name, dialect);
    case ColumnType::Memo:
        return QLatin1String(types.memo);
    case ColumnType::Int:
        return QLatin1String(types.integer);
    case ColumnType::SmallInt:
        return QStringLiteral("SMALLINT");
    case ColumnType::Decimal:
        return QStringLiteral("DECIMAL(19,4)");
    case ColumnType::DateTime:
        return QStringLiteral("DATETIME");
    case ColumnType::Date:
        return QStringLiteral("DATE");
    }
    // Reached only by a value outside the listed types; a new ColumnType needs its own case above.
    return {};
}

QString columnDefinition(const ColumnDef& c, bool inPrimaryKey, SqlDialect dialect)
{
    if (dialect == SqlDialect::Oracle)
        return {};
    const QString name = quoteIdentifier(c.name, dialect);
    // The identity text replaces type and NOT NULL together, so nothing may be appended to it.
    if (c.identity)
        return name + QLatin1String(dialectTypes(dialect).identity);
    QString def = name + QLatin1Char(' ') + columnType(c, name, dialect);
    if (inPrimaryKey)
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
    // contains() compares with regard to case, so primaryKey must spell a column exactly as the
    // column list does; otherwise the column loses its NOT NULL.
    for (const ColumnDef& c : table.columns)
        parts << columnDefinition(c, table.primaryKey.contains(c.name), dialect);
    if (!table.primaryKey.isEmpty()) {
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(quoteIdentifier(QStringLiteral("PK_") + dialectTableName(table.name, dialect),
                                          dialect),
                          quotedList(table.primaryKey, dialect));
    }
    // Each entry is a constraint over one column, never a combined key. KURZNAME of JYVUSER gives
    // UQ_JYVUSER_KURZNAME, and UQ_jyvuser_KURZNAME in MySQL.
    for (const QString& u : table.uniqueKeys) {
        parts << QStringLiteral("CONSTRAINT %1 UNIQUE (%2)")
                     .arg(quoteIdentifier(
                              QStringLiteral("UQ_%1_%2").arg(dialectTableName(table.name, dialect), u),
                              dialect),
                          quoteIdentifier(u, dialect));
    }
    QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName, parts.join(QStringLiteral(", ")));
    // This collation ignores case for the whole table, which is why the MySQL types need no noCase
    // text.
    if (dialect == SqlDialect::Mysql)
        sql += " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci";
    return sql;
}

QStringList createIndexStatements(const TableDef& table, SqlDialect dialect)
{
    QStringList statements;
    if (dialect == SqlDialect::Oracle)
        return statements;
    for (const IndexDef& index : table.indexes) {
        QStringList columns;
        for (const QString& c : index.columns) {
            // The direction must stay outside the quotes: "DATUM DESC" loses its last five
            // characters and becomes "DATUM" DESC.
            const bool descending = c.endsWith(QLatin1String(" DESC"));
            const QString name = descending ? c.chopped(5) : c;
            columns << quoteIdentifier(name, dialect) + (descending ? QStringLiteral(" DESC") : QString());
        }
        statements << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                          .arg(quoteIdentifier(index.name, dialect),
                               quoteIdentifier(dialectTableName(table.name, dialect), dialect),
                               columns.join(QStringLiteral(", ")));
    }
    return statements;
}

QStringList ddlStatements(SqlDialect dialect)
{
    QStringList statements;
    if (dialect == SqlDialect::Oracle)
        return statements;
    // All tables come first, because an index can only be created on a table that exists.
    for (const TableDef& t : schemaTables())
        statements << createTableStatement(t, dialect);
    for (const TableDef& t : schemaTables())
        statements << createIndexStatements(t, dialect);
    return statements;
}

// Names are inserted as given, without quoting or dialect spelling. KOST with KoStNr and KoStBez
// gives INSERT INTO KOST (KoStNr, KoStBez) VALUES (?, ?), so values must be bound in column order.
QString insertStatement(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

QString createSchema(QSqlDatabase& db, SqlDialect dialect)
{
    if (!db.isOpen())
        return QStringLiteral("Die Datenbank ist nicht geöffnet.");
    const QStringList statements = ddlStatements(dialect);
    // Without this check an empty list would run no statement and count as success.
    if (statements.isEmpty())
        return QStringLiteral("Für diesen Datenbanktyp gibt es kein Schema.");
    QSqlQuery query(db);
    for (const QString& sql : statements) {
        // The first failure ends the run. No transaction is opened here, so undoing the tables
        // made before it is up to the caller.
        if (!query.exec(sql))
            return sql + QStringLiteral("\n") + query.lastError().text();
    }
    return {};
}

} // namespace qndb
