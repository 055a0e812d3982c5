#include "paramtree/DispatchValues.h"

#include "lib/AdoQuery.h"
#include "lib/xBibMessages.h"
#include "lib/xBibParamAdo.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace dispatch {

namespace {

QLocale german()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectLeadingZeroInExponent);
    return locale;
}

} // namespace

std::optional<int> parseInteger(const QString& text, bool emptyIsZero)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return emptyIsZero ? std::optional<int>(0) : std::nullopt;
    bool ok = false;
    const int plain = QLocale::c().toInt(t, &ok);
    if (ok)
        return plain;
    const int grouped = QLocale(QLocale::German, QLocale::Germany).toInt(t, &ok);
    if (ok)
        return grouped;
    return std::nullopt;
}

std::optional<double> parseDecimal(const QString& text, bool emptyIsZero)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return emptyIsZero ? std::optional<double>(0.0) : std::nullopt;
    bool ok = false;
    double value = 0;
    if (t.contains(QLatin1Char(',')))
        value = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
    else
        value = QLocale::c().toDouble(t, &ok);
    // "inf" and "nan" convert but are no number a column can hold.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString integerConversionMessage(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text);
}

QString decimalConversionMessage(const QString& text)
{
    return QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text);
}

QString tooLongMessage(const QString& label, int width)
{
    return inputTooLongMessage(label, width);
}

int jyvParamTextWidth(const QString& column)
{
    const QString c = column.toUpper();
    if (c == QLatin1String("PARAMTEXT1") || c == QLatin1String("PARAMTEXT4") ||
        c == QLatin1String("PARAMTEXT5"))
        return 100;
    if (c == QLatin1String("PARAMTEXT2") || c == QLatin1String("PARAMTEXT3"))
        return 60;
    if (c == QLatin1String("BESCHREIBUNG"))
        return 200;
    if (c == QLatin1String("PARAMNAME") || c == QLatin1String("PARAMVARIANTE"))
        return kParamKeyWidth;
    return 0;
}

QString formatDecimal(double value, int decimals)
{
    return german().toString(value, 'f', decimals < 0 ? 2 : decimals);
}

std::optional<QVariantMap> readParamRow(AdoQuery* qry, const QString& name, const QString& variant,
                                        const QStringList& columns)
{
    if (xGetAllParamFields(qry, name, variant) == 0) {
        qry->close();
        return std::nullopt;
    }
    QVariantMap row;
    for (const QString& column : columns)
        row.insert(column.toUpper(), qry->fieldByName(column).value());
    qry->close();
    return row;
}

} // namespace dispatch
