#include "tests/support/RefusingTrigger.h"

#include "lib/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

namespace testsupport {

bool refuseInsertsWhen(const QSqlDatabase& db, int dialect, const QString& table, const QString& condition,
                       QString* error)
{
    const QString message = QString::fromLatin1(kRefusedByTrigger);
    QString sql;
    if (dialect == DB_MYSQL) {
        sql = QStringLiteral("CREATE TRIGGER qn_refuse_insert BEFORE INSERT ON %1 FOR EACH ROW BEGIN IF %2 "
                             "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = '%3'; END IF; END")
                  .arg(table.toLower(), condition, message);
    } else {
        sql = QStringLiteral("CREATE TRIGGER qn_refuse_insert BEFORE INSERT ON %1 WHEN %2 BEGIN "
                             "SELECT RAISE(ABORT, '%3'); END")
                  .arg(table.toUpper(), condition, message);
    }
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

} // namespace testsupport
