/*
 * Collects what a query's driver knows about its result columns, in the form classifyField() and
 * decimalDigits() take. For SQLite it goes past Qt to the prepared statement, which alone gives
 * the declared type and the AUTOINCREMENT key. boundValue() works in the other direction and
 * prepares values for binding.
 */
#include "lib/db/SqlResultInfo.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

// Whether the column a result column comes from is the table's AUTOINCREMENT key.
bool sqliteAutoIncrement(sqlite3_stmt* stmt, int column)
{
    const char* table = sqlite3_column_table_name(stmt, column);
    const char* origin = sqlite3_column_origin_name(stmt, column);
    // An expression or a subquery's computed column has no table behind it; SQLite then returns
    // null names.
    if (!table || !origin)
        return false;
    int autoinc = 0;
    const int rc =
        sqlite3_table_column_metadata(sqlite3_db_handle(stmt), sqlite3_column_database_name(stmt, column),
                                      table, origin, nullptr, nullptr, nullptr, nullptr, &autoinc);
    return rc == SQLITE_OK && autoinc != 0;
}

sqlite3_stmt* sqliteStatement(const QSqlQuery& q)
{
    const QVariant handle = q.result() ? q.result()->handle() : QVariant();
    // The cast below is valid only for this exact handle type, so the name is compared first; any
    // other handle gives nullptr.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
        return *static_cast<sqlite3_stmt* const*>(handle.constData());
    return nullptr;
}

} // namespace

QString sqlErrorText(const QSqlError& error)
{
    // Prefers the database's own message, then the driver's, and falls back to Qt's combined text
    // when both are empty.
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    return text.isEmpty() ? error.text() : text;
}

ResultColumns resultColumns(QSqlQuery& q, const QString& driver)
{
    ResultColumns result;
    const QSqlRecord rec = q.record();
    sqlite3_stmt* stmt = driver == QLatin1String("QSQLITE") ? sqliteStatement(q) : nullptr;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        FieldTypeInfo info;
        info.driverName = driver;
        info.metaTypeId = f.metaType().id();
        info.typeId = f.typeID();
        info.length = f.length();
        info.precision = f.precision();
        info.autoValue = f.isAutoValue();
        if (stmt) {
            const char* decl = sqlite3_column_decltype(stmt, i);
            // An expression has no declared type; the empty text makes classifyField() use the
            // meta type.
            info.declaredType = decl ? QString::fromUtf8(decl) : QString();
            info.autoValue = sqliteAutoIncrement(stmt, i);
        }
        result.types.append(info);
        result.names.append(f.name());
    }
    return result;
}

int resultFieldSize(const FieldTypeInfo& info, FieldKind kind)
{
    if (!isTextKind(kind))
        return 0;
    if (info.driverName == QLatin1String("QSQLITE"))
        return declaredTextLength(info.declaredType);
    // A utf8mb4 VARCHAR(15) is reported as 60 bytes, which gives 15 characters again.
    if (info.driverName == QLatin1String("QMYSQL"))
        return info.length > 0 ? info.length / 4 : 0; // utf8mb4: bytes per character
    return qMax(0, info.length);
}

QVariant boundValue(const QVariant& value, const QString& driver)
{
    if (driver != QLatin1String("QSQLITE") || value.isNull())
        return value;
    // SQLite has no date type, so dates are bound as ISO texts, which also sort by time.
    // Milliseconds are cut off here.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    return value;
}
