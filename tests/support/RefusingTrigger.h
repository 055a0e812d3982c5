#pragma once

#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// Text of the error the refusing trigger raises.
inline constexpr const char* kRefusedByTrigger = "refused by the test trigger";

// Makes the database refuse every insert into the table whose new row meets the
// condition (written with NEW., e.g. "NEW.PARAMVARIANTE = '7'"), as a server
// trigger would: the statement fails with kRefusedByTrigger. dialect: the
// program's iDB_SQL_DRV value (3 SQLite, 1 MySQL). False with the reason when
// the trigger cannot be made.
bool refuseInsertsWhen(const QSqlDatabase& db, int dialect, const QString& table, const QString& condition,
                       QString* error);

} // namespace testsupport
