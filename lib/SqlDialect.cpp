/*
 * Keeps one locale for the whole program, German until xSetUserLocale replaces it, and maps server
 * type names to dialect numbers.
 */
#include "lib/SqlDialect.h"

#include <QHash>

namespace {
QLocale& userLocaleStorage()
{
    // Built on first use, so callers don't depend on static initialisation order.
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

// The lookup is case-sensitive: "MSSQL" is found, "mssql" gives -1.
int dialectOfServerType(const QString& sServerType)
{
    static const QHash<QString, int> types{{QStringLiteral("MSSQL"), DB_MSSQL},
                                           {QStringLiteral("MYSQL"), DB_MYSQL},
                                           {QStringLiteral("ORACLE"), DB_ORACLE},
                                           {QStringLiteral("SQLITE"), DB_SQLITE}};
    return types.value(sServerType, -1);
}
