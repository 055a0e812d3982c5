/*
 * Holds the user's locale and gives the SQL that differs by dialect. Both are program-wide state:
 * sqlDatePart() reads iDB_SQL_DRV at the time of the call, so the dialect must be set before the
 * SQL is built.
 */
#include "lib/db/SqlDialect.h"

#include <QHash>

namespace {
QLocale& userLocaleStorage()
{
    // Created on first use, so it is ready even for calls made while other globals are
    // initialised.
    static QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}
} // namespace

QLocale xUserLocale()
{
    return userLocaleStorage();
}

void xSetUserLocale(const QLocale& locale)
{
    userLocaleStorage() = locale;
}

int dialectOfServerType(const QString& sServerType)
{
    static const QHash<QString, int> types{{QStringLiteral("MSSQL"), DB_MSSQL},
                                           {QStringLiteral("MYSQL"), DB_MYSQL},
                                           {QStringLiteral("ORACLE"), DB_ORACLE},
                                           {QStringLiteral("SQLITE"), DB_SQLITE}};
    return types.value(sServerType, -1);
}

QString sqlDatePart(const QString& expression)
{
    switch (iDB_SQL_DRV) {
    case DB_MYSQL:
        return QStringLiteral("DATE(%1)").arg(expression);
    case DB_ORACLE:
        return QStringLiteral("TRUNC(%1)").arg(expression);
    case DB_SQLITE:
        return QStringLiteral("date(%1)").arg(expression);
    // Also taken for -1, the result of dialectOfServerType() for an unknown text.
    default:
        return QStringLiteral("CONVERT(DATE, %1)").arg(expression);
    }
}
