#pragma once

namespace qndb {

// Database dialects; the values are those of the program's iDB_SQL_DRV.
enum class SqlDialect
{
    Mssql = 0,
    Mysql = 1,
    Oracle = 2,
    Sqlite = 3
};

} // namespace qndb
