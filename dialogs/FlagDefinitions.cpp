/*
 * Builds the SQL for flag values and their names as lists of lines, and runs the two checks that
 * need an answer. One number ties everything together: a positive FUER_KENNZ marks the values of a
 * flag, its negative the row that names the flag, and an offset of 100 separates contact persons
 * from addresses.
 */
#include "dialogs/FlagDefinitions.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"

namespace flagdefs {

namespace {

QString whereOldName(const StoredFlagColumn& column, const QString& oldName)
{
    // Both placeholders are filled in one arg() call, so a percent sign within the name is not
    // taken for a placeholder.
    return QStringLiteral("WHERE %1 = %2 OR %1 = UPPER(%2)").arg(column.column, GetSQLStringExact(oldName));
}

} // namespace

int valueFlagNumber(int tableChoice, int flag)
{
    // Flag 5 stays 5 for addresses and becomes 105 for contact persons.
    return tableChoice == 2 ? kContactOffset + flag : flag;
}

std::optional<StoredFlagColumn> storedFlagColumn(int fuerKennz)
{
    if (fuerKennz >= 1 && fuerKennz <= kFlagCount)
        return StoredFlagColumn{QStringLiteral("~ADR"), QStringLiteral("KENNZ%1").arg(fuerKennz)};
    // 105 gives KENNZ5 of ~ADRANSPR, while 100 and 121 fall through to no column.
    if (fuerKennz > kContactOffset && fuerKennz <= kContactOffset + kFlagCount)
        return StoredFlagColumn{QStringLiteral("~ADRANSPR"),
                                QStringLiteral("KENNZ%1").arg(fuerKennz - kContactOffset)};
    return std::nullopt;
}

QStringList valuesStatement(int fuerKennz)
{
    return {QStringLiteral("SELECT * FROM ~ADRKENNZ"), QStringLiteral("WHERE FUER_KENNZ=") +
                                                           GetSQLInt(fuerKennz) +
                                                           QStringLiteral(" order by KURZNAME")};
}

QStringList nameRowsStatement(int tableChoice)
{
    if (tableChoice == 2)
        return {QStringLiteral("SELECT *  FROM ~ADRKENNZ"),
                QStringLiteral("WHERE  FUER_KENNZ < -100 order by KURZNAME")};
    // Address names lie in -99 to -1 and contact names below -100, so -100 itself belongs to
    // neither list.
    return {QStringLiteral("SELECT *  FROM ~ADRKENNZ"),
            QStringLiteral("WHERE  FUER_KENNZ >= -99 AND FUER_KENNZ <= -1 order by KURZNAME")};
}

QStringList nameRowStatement(int fuerKennz)
{
    return {QStringLiteral("SELECT *  FROM ~ADRKENNZ"), QStringLiteral("WHERE FUER_KENNZ = ") +
                                                            GetSQLInt(-fuerKennz) +
                                                            QStringLiteral(" order by KURZNAME")};
}

int flagOfNameRow(int fuerKennz)
{
    // The remainder keeps the sign in C++: -105 gives -5 and so flag 5. A positive number turns
    // negative here and ends as 0, as does -25, whose 25 is above the limit.
    const int flag = -(fuerKennz % kContactOffset);
    return flag >= 1 && flag <= kFlagCount ? flag : 0;
}

QStringList duplicateStatement(int fuerKennz, const QString& shortName, int exceptId)
{
    QStringList sql{QStringLiteral("SELECT *  FROM ~ADRKENNZ"),
                    QStringLiteral("WHERE  FUER_KENNZ = ") + GetSQLInt(fuerKennz),
                    QStringLiteral("AND UPPER(KURZNAME) = UPPER(") + GetSQLStringExact(shortName) +
                        QStringLiteral(")")};
    // An exceptId of 0 or less compares with every row, which suits a value without an ID yet.
    if (exceptId > 0)
        sql.append(QStringLiteral("AND  ID <> ") + GetSQLInt(exceptId));
    return sql;
}

QStringList countStatement(const StoredFlagColumn& column, const QString& oldName)
{
    return {QStringLiteral("SELECT COUNT(*) AS ANZAHL FROM ") + column.table, whereOldName(column, oldName)};
}

QStringList renameStatement(const StoredFlagColumn& column, const QString& oldName, const QString& newName)
{
    return {QStringLiteral("UPDATE ") + column.table,
            QStringLiteral("SET %1=%2").arg(column.column, GetSQLStringExact(newName)),
            whereOldName(column, oldName)};
}

QStringList clearStatement(const StoredFlagColumn& column, const QString& oldName)
{
    return {QStringLiteral("UPDATE ") + column.table, QStringLiteral("SET %1=NULL").arg(column.column),
            whereOldName(column, oldName)};
}

bool hasDuplicate(AdoQuery* helper, int fuerKennz, const QString& shortName, int exceptId)
{
    // Reopens the helper, so it must not be a query whose rows the caller is still reading.
    OpenQryAdo(helper, duplicateStatement(fuerKennz, shortName, exceptId));
    const bool found = !helper->isEmpty();
    helper->close();
    return found;
}

int countStoredFlags(AdoQuery* helper, const StoredFlagColumn& column, const QString& oldName)
{
    OpenQryAdo(helper, countStatement(column, oldName));
    // COUNT(*) without grouping yields one row even when nothing matches, so the field can be read
    // without an empty check.
    const int count = helper->fieldByName(QStringLiteral("ANZAHL")).asInteger();
    helper->close();
    return count;
}

} // namespace flagdefs
