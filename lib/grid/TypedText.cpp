/*
 * Converts between the text a person types or reads and numbers or dates. Number reading and its
 * refusal messages both go through the number cell functions with the same column specs, so a
 * message matches the rule that refused the text. Dates are read by hand, and day numbers are
 * converted against one fixed base day.
 */
#include "lib/grid/TypedText.h"

#include "lib/db/FieldText.h"
#include "lib/grid/NumberCell.h"
#include "lib/ui/UiServices.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QLocale german()
{
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectLeadingZeroInExponent);
    return locale;
}

QDate dayNumberBase()
{
    return QDate(1899, 12, 30);
}

bool isAsciiDigits(const QString& part)
{
    return !part.isEmpty() &&
           std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

} // namespace

// A refused text always gives nullopt; emptyIsZero decides just the case of an accepted but empty
// one.
std::optional<int> parseInteger(const QString& text, bool emptyIsZero)
{
    const NumberCellInput input = readNumberCell(text, integerColumnSpec(), QString());
    if (!input.ok)
        return std::nullopt;
    if (input.value.isNull())
        return emptyIsZero ? std::optional<int>(0) : std::nullopt;
    return int(input.value.toLongLong());
}

std::optional<double> parseDecimal(const QString& text, bool emptyIsZero)
{
    const NumberCellInput input = readNumberCell(text, NumberCellSpec{}, QString());
    if (!input.ok)
        return std::nullopt;
    if (input.value.isNull())
        return emptyIsZero ? std::optional<double>(0.0) : std::nullopt;
    return input.value.toDouble();
}

QString integerConversionMessage(const QString& text)
{
    return numberRefusedMessage(QString(), text, integerColumnSpec());
}

QString decimalConversionMessage(const QString& text)
{
    return numberRefusedMessage(QString(), text, NumberCellSpec{});
}

QString formatDecimal(double value, int decimals)
{
    // A negative number of places means two: 1234.5 becomes "1234,50".
    return german().toString(value, 'f', decimals < 0 ? 2 : decimals);
}

QString decimalText(double value)
{
    return exactNumberText(value).replace(QLatin1Char('.'), QLatin1Char(','));
}

QDate readShortDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    for (const QString& part : parts) {
        // At most four digits keeps toInt within range, and an empty part, as in "1..2020", is
        // refused.
        if (part.size() > 4 || !isAsciiDigits(part))
            return {};
    }
    const int thisYear = uiServices().today().year();
    int year = thisYear;
    if (parts.size() == 3) {
        year = parts.at(2).toInt();
        if (parts.at(2).size() <= 2) {
            // In 2024 the base is 1974 and its century 1900: 85 becomes 1985, while 30 becomes
            // 1930, lies before the base and moves to 2030. Years of three or four digits are
            // taken as typed.
            const int base = thisYear - 50;
            year += base / 100 * 100;
            if (year < base)
                year += 100;
        }
    }
    // A day that does not exist, such as 31.2., gives an invalid date.
    return QDate(year, parts.at(1).toInt(), parts.at(0).toInt());
}

QString shortDateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate dateOfDayNumber(double dayNumber)
{
    // Written as a negation so that NaN is refused too; the upper limit keeps the later cast in
    // range.
    if (!(dayNumber >= 1) || dayNumber > 3e6)
        return {};
    // The fraction is dropped: 44013.75 is still 01.07.2020.
    return dayNumberBase().addDays(static_cast<qint64>(std::floor(dayNumber)));
}

int dayNumberOfDate(const QDate& date)
{
    if (!date.isValid())
        return 0;
    return static_cast<int>(dayNumberBase().daysTo(date));
}
