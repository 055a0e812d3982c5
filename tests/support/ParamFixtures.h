#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace testsupport {

enum class WriteKind
{
    Insert,
    Update,
    Delete,
};
// The error text of the refusing triggers made by refuseStatement.
inline constexpr const char* kRefusedByTrigger = "Schreiben vom Test verweigert";

// Makes the database refuse one kind of statement on a table for rows that meet the
// condition (SQL over NEW.<column>, OLD.<column> for deletes), with the message as
// the error text. False (and the test failed with the reason) when it cannot be made.
bool refuseStatement(const QSqlDatabase& db, const QString& table, WriteKind kind, const QString& condition,
                     const QString& message = QString::fromUtf8(kRefusedByTrigger));

// Makes the database refuse inserts and updates of a table for new rows that meet
// the condition (SQL over NEW.<column>), with this message as the error text.
// False (and the test failed with the reason) when the triggers cannot be made.
bool refuseWrites(const QSqlDatabase& db, const QString& table, const QString& condition,
                  const QString& message);
// Drops the triggers of refuseWrites.
bool allowWrites(const QSqlDatabase& db, const QString& table);
// The same for deletes of rows that meet the condition (SQL over OLD.<column>).
bool refuseDeletes(const QSqlDatabase& db, const QString& table, const QString& condition,
                   const QString& message);

// A column of one JYVPARAM row exactly as stored; nullopt when the row is missing.
std::optional<QVariant> storedParam(const QSqlDatabase& db, const QString& name, const QString& variant,
                                    const QString& column = QStringLiteral("PARAMTEXT1"));
// Number of JYVPARAM rows of a name.
int paramRowCount(const QSqlDatabase& db, const QString& name);

// Runs a statement; false (and the test failed with the reason) when it is refused.
bool execSql(const QSqlDatabase& db, const QString& sql);

} // namespace testsupport
