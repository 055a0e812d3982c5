#include "lib/SqlDialect.h"

namespace {
QLocale& userLocaleStorage()
{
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
