#pragma once

#include "db/SchemaDefinition.h"
#include "db/SqlDialect.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace qndb {

// Name a table is created under: upper case for SQLite, MSSQL and Oracle, lower case for MariaDB
// (the same rule as the "~" table marker).
QString dialectTableName(const QString& table, SqlDialect dialect);

// CREATE TABLE statement of one table; empty for a dialect without DDL (Oracle).
QString createTableStatement(const TableDef& table, SqlDialect dialect);

// CREATE INDEX statements of the table's secondary indexes; none for Oracle.
QStringList createIndexStatements(const TableDef& table, SqlDialect dialect);

// CREATE TABLE statements of the whole schema, then its CREATE INDEX statements.
QStringList ddlStatements(SqlDialect dialect);

// INSERT statement of the columns, each taking one bound value ("?").
QString insertStatement(const QString& table, const QStringList& columns);

// Creates every table on an open connection. Returns an empty text on success, otherwise the
// failing statement with the database's error text.
QString createSchema(QSqlDatabase& db, SqlDialect dialect);

} // namespace qndb
