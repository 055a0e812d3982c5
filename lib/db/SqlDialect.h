#pragma once

#include <QLocale>
#include <QString>

// SQL dialect of the connected database (program-wide): 0 MSSQL, 1 MYSQL,
// 2 ORACLE, 3 SQLITE. Set at start-up from the INI and again on every connect.
enum DbDialect : int
{
    DB_MSSQL = 0,
    DB_MYSQL = 1,
    DB_ORACLE = 2,
    DB_SQLITE = 3
};

inline int iDB_SQL_DRV = DB_MSSQL;

// Dialect of a server-type text of the INI ("MSSQL", "MYSQL", "ORACLE", "SQLITE", exact
// case); -1 for any other text.
int dialectOfServerType(const QString& sServerType);

// Sets the dialect for the lifetime of the guard and restores the previous one.
class ScopedSqlDialect
{
public:
    explicit ScopedSqlDialect(int dialect) : m_previous(iDB_SQL_DRV) { iDB_SQL_DRV = dialect; }
    ~ScopedSqlDialect() { iDB_SQL_DRV = m_previous; }
    ScopedSqlDialect(const ScopedSqlDialect&) = delete;
    ScopedSqlDialect& operator=(const ScopedSqlDialect&) = delete;

private:
    int m_previous;
};

// The date part of a date-time expression in the connected dialect, to compare it with
// a date literal: MSSQL "CONVERT(DATE, x)", MySQL "DATE(x)", Oracle "TRUNC(x)",
// SQLite "date(x)".
QString sqlDatePart(const QString& expression);

// Locale of the user's number and date formats used by the SQL formatters and
// field texts: German unless set otherwise.
QLocale xUserLocale();
void xSetUserLocale(const QLocale& locale);
