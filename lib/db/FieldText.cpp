/*
 * Converts stored values between QVariant, the text shown to the user and plain C++ numbers and
 * dates. fieldValueText() chooses the format from both the field's kind and the value's own type,
 * because a driver may deliver a decimal or a date as text. The fieldValueTo functions go the
 * other way: they turn null into a zero or invalid value and throw FieldConversionError through
 * conversionFailed() for text they cannot read. Number texts stay in "C" notation until
 * localeNumber() puts in the decimal point of xUserLocale().
 */
#include "lib/db/FieldText.h"

#include "lib/db/DbError.h"
#include "lib/db/SqlDialect.h"

#include <QLocale>

#include <cmath>

namespace {

// Being noreturn, it lets a caller such as fieldValueToLargeInt() end with this call and no return
// statement.
[[noreturn]] void conversionFailed(const QVariant& value, const QString& fieldName, const char* what)
{
    throw FieldConversionError(QStringLiteral("'%1' ist kein gültiger %2 für Feld '%3'")
                                   .arg(value.toString(), QString::fromLatin1(what), fieldName));
}

bool isFloatType(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

// Expects "C" notation. Zeros are trimmed first because trimDecimalText() looks for ".": with the
// German locale "1.2000" becomes "1.2" and then "1,2".
QString localeNumber(const QString& cText)
{
    QString t = trimDecimalText(cText);
    return t.replace(QLatin1Char('.'), xUserLocale().decimalPoint());
}

// The day of a text that is a date alone ("yyyy-MM-dd"), else an invalid date. Read
// before the formats with a time: no local time is worked out for it.
QDate isoDateOnly(const QString& trimmed)
{
    if (trimmed.size() != 10)
        return {};
    return QDate::fromString(trimmed, QStringLiteral("yyyy-MM-dd"));
}

// Tries the formats in order and takes the first that fits the whole text. Success is reported
// through ok, and a text without a time gets midnight.
QDateTime parseDateTimeText(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    const QDate day = isoDateOnly(t);
    if (day.isValid()) {
        *ok = true;
        return QDateTime(day, QTime(0, 0));
    }
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss",
                                          "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy-MM-dd HH:mm:ss.zzz",
                                          "yyyy-MM-ddTHH:mm:ss.zzz",
                                          "yyyy-MM-dd HH:mm",
                                          "dd.MM.yyyy HH:mm:ss",
                                          "dd.MM.yyyy"};
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) {
            *ok = true;
            return dt;
        }
    }
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (d.isValid()) {
        *ok = true;
        return QDateTime(d, QTime(0, 0));
    }
    const QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (tm.isValid()) {
        *ok = true;
        // A time alone gets the day 1899-12-30, the zero day of OLE Automation dates.
        // fieldValueToDateTime() uses the same day for a QTime, so both routes give equal values.
        return QDateTime(QDate(1899, 12, 30), tm);
    }
    *ok = false;
    return {};
}

} // namespace

bool isWholeNumberType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isNumberValue(const QVariant& value)
{
    return !value.isNull() && (isWholeNumberType(value.typeId()) || isFloatType(value.typeId()));
}

QString floatToPlainText(double value)
{
    if (!std::isfinite(value))
        return QString();
    const double a = std::fabs(value);
    // Digits before the point: 12.5 has log10 of about 1.1, so 2, which leaves 13 decimals. Values
    // below 1 count as one digit, which also keeps log10 away from 0.
    int before = a < 1.0 ? 1 : int(std::floor(std::log10(a))) + 1;
    const int decimals = qMax(0, 15 - before);
    return trimDecimalText(QString::number(value, 'f', decimals));
}

QString exactNumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // FloatingPointShortest makes Qt pick the fewest digits that read back as the same double, and
    // 'f' keeps the exponent out.
    return trimDecimalText(QString::number(value, 'f', QLocale::FloatingPointShortest));
}

QString trimDecimalText(const QString& text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    // Without a point the zeros at the end carry value: "100" must not become "1".
    if (dot < 0)
        return text;
    // Leaves anything but a plain decimal alone. In "1.50e10" the final 0 belongs to the exponent,
    // and cutting it would change the number.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isDigit() && c != QLatin1Char('.') &&
            !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return text;
    }
    QString t = text;
    // The point stops the loop, so "10.00" becomes "10." and then "10", keeping the zero of the
    // whole part.
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    // "-0.00" has shrunk to "-0" and ".0" to nothing by now; both are written as "0".
    if (t == QLatin1String("-0") || t.isEmpty() || t == QLatin1String("-"))
        t = QStringLiteral("0");
    return t;
}

// The order of the branches decides mixed cases: a floating-point value is written as a number
// even if the kind says Date or Boolean.
QString fieldValueText(const QVariant& value, FieldKind kind)
{
    if (value.isNull())
        return QString();
    const int type = value.typeId();
    if (isFloatKind(kind) || isFloatType(type)) {
        if (isFloatType(type))
            return localeNumber(exactNumberText(value.toDouble()));
        if (isWholeNumberType(type))
            return value.toString();
        // A decimal delivered as text is parsed merely to see that it is a number. The output
        // comes from the text itself, so digits beyond a double's precision survive.
        bool ok = false;
        value.toString().trimmed().toDouble(&ok);
        return ok ? localeNumber(value.toString().trimmed()) : value.toString();
    }
    if (type == QMetaType::Bool || kind == FieldKind::Boolean)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isDateKind(kind) || type == QMetaType::QDateTime || type == QMetaType::QDate ||
        type == QMetaType::QTime) {
        if (type == QMetaType::QTime || kind == FieldKind::Time) {
            const QTime t =
                type == QMetaType::QTime ? value.toTime() : QTime::fromString(value.toString(), "HH:mm:ss");
            if (t.isValid())
                return t.toString(QStringLiteral("HH:mm:ss"));
        }
        if (type == QMetaType::QString) {
            // A day stored as text is shown without working out its local time.
            const QDate day = isoDateOnly(value.toString().trimmed());
            if (day.isValid())
                return day.toString(QStringLiteral("dd.MM.yyyy"));
        }
        // A text that is no readable date is shown as stored instead of failing the display. The
        // field name is empty because the exception's message is dropped here.
        try {
            const QDateTime dt = fieldValueToDateTime(value, QString());
            // Midnight counts as no time given, so a DateTime of exactly 00:00:00 shows its day
            // alone.
            if (kind == FieldKind::Date || type == QMetaType::QDate || dt.time() == QTime(0, 0))
                return dt.toString(QStringLiteral("dd.MM.yyyy"));
            return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        } catch (const FieldConversionError&) {
            return value.toString();
        }
    }
    if (type == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

qint64 fieldValueToLargeInt(const QVariant& value, const QString& fieldName)
{
    if (value.isNull())
        return 0;
    const int type = value.typeId();
    if (isWholeNumberType(type) || type == QMetaType::Bool)
        return value.toLongLong();
    // Rounds to the nearest whole number with halves away from zero: 2.5 gives 3, -2.5 gives -3.
    if (isFloatType(type))
        return qRound64(value.toDouble());
    const QString t = value.toString().trimmed();
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (ok)
        return v;
    const double d = t.toDouble(&ok);
    // Text with a point is rounded, so "12.7" gives 13. The point is required so that a whole
    // number too large for qint64 is reported as an error and not passed through a double.
    if (ok && std::isfinite(d) && t.contains(QLatin1Char('.')))
        return qRound64(d);
    conversionFailed(value, fieldName, "Integerwert");
}

double fieldValueToFloat(const QVariant& value, const QString& fieldName)
{
    if (value.isNull())
        return 0.0;
    const int type = value.typeId();
    if (isWholeNumberType(type) || isFloatType(type) || type == QMetaType::Bool)
        return value.toDouble();
    const QString t = value.toString().trimmed();
    bool ok = false;
    double d = t.toDouble(&ok);
    // The "C" reading comes first, so "1.234" is 1.234 even with the German locale, where the
    // point groups digits. "1,5" fails there and is read as 1.5 by that locale.
    if (!ok)
        d = xUserLocale().toDouble(t, &ok);
    if (!ok)
        conversionFailed(value, fieldName, "Gleitkommawert");
    return d;
}

QDateTime fieldValueToDateTime(const QVariant& value, const QString& fieldName)
{
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::QDateTime)
        return value.toDateTime();
    if (type == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    if (type == QMetaType::QTime)
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    bool ok = false;
    const QDateTime dt = parseDateTimeText(value.toString(), &ok);
    if (!ok)
        conversionFailed(value, fieldName, "Datumswert");
    return dt;
}

QString shownLines(const QString& stored)
{
    QString text = stored;
    // CR LF has to go first: replacing lone CRs before it would turn one line break into two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString storedLines(const QString& shown)
{
    // Reducing every break to LF first keeps a text that already has CR LF from ending up with CR
    // CR LF.
    return shownLines(shown).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}
