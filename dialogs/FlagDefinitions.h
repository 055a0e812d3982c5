#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AdoQuery;

// Statements of the flag definitions of addresses and contact persons (ADRKENNZ):
// the values of one flag, the flags' names, and what keeps the flags stored in
// ADR and ADRANSPR in step with a renamed or deleted value. No widgets.
namespace flagdefs {

inline constexpr int kFlagCount = 20;
inline constexpr int kContactOffset = 100;
inline constexpr int kShortNameWidth = 6;
inline constexpr int kFlagNameWidth = 12;
inline constexpr const char* kNameRowShortName = "xxxxxx";

// FUER_KENNZ of the values of flag n (1..20): n for addresses (table choice 1),
// 100 + n for contact persons (2).
int valueFlagNumber(int tableChoice, int flag);

// The stored column of a value's flag: table (with "~") and column; none for a
// flag number outside 1..20 and 101..120.
struct StoredFlagColumn
{
    QString table;
    QString column;
};
std::optional<StoredFlagColumn> storedFlagColumn(int fuerKennz);

// The values of one flag, ordered by short name.
QStringList valuesStatement(int fuerKennz);
// The name rows of all flags of the table choice.
QStringList nameRowsStatement(int tableChoice);
// The name row of the flag of these values (FUER_KENNZ = -fuerKennz).
QStringList nameRowStatement(int fuerKennz);
// The button (1..20) a name row belongs to; 0 when none.
int flagOfNameRow(int fuerKennz);

// Rows of the flag with this short name ignoring case (another row than exceptId
// when it is above 0).
QStringList duplicateStatement(int fuerKennz, const QString& shortName, int exceptId);
// Stored flags holding the value (as stored or in upper case).
QStringList countStatement(const StoredFlagColumn& column, const QString& oldName);
QStringList renameStatement(const StoredFlagColumn& column, const QString& oldName, const QString& newName);
QStringList clearStatement(const StoredFlagColumn& column, const QString& oldName);

// Whether another value of the flag has this short name; DbError when the check fails.
bool hasDuplicate(AdoQuery* helper, int fuerKennz, const QString& shortName, int exceptId);
// Stored flags holding the value; DbError when the count fails.
int countStoredFlags(AdoQuery* helper, const StoredFlagColumn& column, const QString& oldName);

} // namespace flagdefs
