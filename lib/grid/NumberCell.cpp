/*
 * Converts numbers between the stored QVariant, the cell's text with a decimal comma, and the
 * exact decimal text with a point that an entered decimal becomes. numberCellText makes the
 * editor's text from a stored value; readNumberCell checks a typed text against a NumberCellSpec
 * and returns a value or a refusal message. sameNumberValue and sameCellValue then tell whether an
 * entered value differs from the stored one, comparing normalised texts instead of doubles so that
 * no digit is rounded away. Apart from the compiled patterns nothing is kept between calls.
 */
#include "lib/grid/NumberCell.h"

#include "lib/db/FieldText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// The number a stored value holds: a numeric type, or a text in "C" notation as
// some drivers give decimals.
std::optional<double> storedNumber(const QVariant& value)
{
    if (isNumberValue(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    bool ok = false;
    // The "C" locale reads the point as the decimal sign whatever locale the program runs in.
    const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The value as a 64-bit whole number, or nullopt. The text "12" gives 12, while "1.50" and any
// double give nullopt, which sends sameNumberValue on to its decimal comparison.
std::optional<qint64> storedWhole(const QVariant& value)
{
    if (isWholeNumberType(value.typeId()))
        return value.toLongLong();
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// A typed decimal ("-1,50", ",5", "+7,") in "C" notation with every digit it has
// ("-1.5", "0.5", "7").
QString exactDecimalText(const QString& typed)
{
    // For "-01,50" the sign is set aside, "01,50" becomes "01.50", then "1.50", and the sign
    // returns before the zeros at the end are trimmed: "-1.5".
    QString t = typed;
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    // Stops at a single digit and before the point, so "000" keeps one "0" and "00.5" becomes
    // "0.5".
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')) && t.at(1) != QLatin1Char('.'))
        t.remove(0, 1);
    // A whole number such as "100" goes on as "100.0", so the text has a point before
    // trimDecimalText gets it.
    if (!t.contains(QLatin1Char('.')))
        t.append(QStringLiteral(".0"));
    return trimDecimalText(negative ? QLatin1Char('-') + t : t);
}

// The exact decimal a value holds, in "C" notation without trailing zeros: whole
// numbers, doubles (the shortest text that reads back the same) and decimal texts.
std::optional<QString> exactDecimalOf(const QVariant& value)
{
    if (isWholeNumberType(value.typeId()))
        return QString::number(value.toLongLong());
    if (isNumberValue(value)) {
        const double number = value.toDouble();
        // Infinity and NaN have no decimal notation; sameNumberValue then falls back to comparing
        // texts.
        if (!std::isfinite(number))
            return std::nullopt;
        return trimDecimalText(QString::number(number, 'f', QLocale::FloatingPointShortest));
    }
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    // Only digits with an optional sign and point count as a decimal here. A text like "1e5" gives
    // nullopt and is compared as text.
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]*)?$"));
    const QString t = value.toString().trimmed();
    if (!plain.match(t).hasMatch())
        return std::nullopt;
    // exactDecimalText expects the typed notation, so the point is turned into a comma first.
    // Stored and typed decimals thus go through the same normalisation.
    return exactDecimalText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
}

NumberCellInput refused(const QString& message)
{
    return {false, {}, message};
}

} // namespace

bool isNumberField(FieldKind kind)
{
    return isIntegerKind(kind) || isFloatKind(kind);
}

NumberCellSpec numberCellSpec(FieldKind kind)
{
    // The braces fill whole, minimum and maximum in that order. LargeInt keeps the full qint64
    // range from the defaults, and every kind not listed gets a decimal without digit limits, also
    // one that is no number at all.
    switch (kind) {
    case FieldKind::Smallint:
        return {true, -32768, 32767};
    case FieldKind::Word:
        return {true, 0, 65535};
    case FieldKind::Integer:
    case FieldKind::AutoInc:
        return {true, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    case FieldKind::LargeInt:
        return {true};
    default:
        return {};
    }
}

QString numberCellText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    if (isWholeNumberType(value.typeId()))
        return QString::number(value.toLongLong());
    QString text;
    if (isNumberValue(value)) {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return value.toString();
        // The format 'f' keeps very large and very small numbers free of an exponent, which
        // readNumberCell would refuse.
        text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    } else {
        // The double only proves that the text is a number. The text itself is shown, because a
        // decimal with more digits than a double holds would lose some on the way.
        const std::optional<double> number = storedNumber(value);
        if (!number)
            return value.toString();
        text = trimDecimalText(value.toString().trimmed());
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

NumberCellSpec numberCellSpec(const FieldTypeInfo& info)
{
    return numberCellSpec(classifyField(info), decimalDigits(info));
}

NumberCellSpec numberCellSpec(FieldKind kind, const std::optional<DecimalDigits>& digits)
{
    // Only a BCD field with known digits gets digit limits; without them it falls back to the spec
    // of its kind alone.
    if (kind == FieldKind::BCD && digits)
        return decimalColumnSpec(digits->precision, digits->scale);
    return numberCellSpec(kind);
}

NumberCellSpec integerColumnSpec()
{
    return numberCellSpec(FieldKind::Integer);
}

NumberCellSpec decimalColumnSpec(int precision, int scale)
{
    NumberCellSpec spec;
    // The precision counts all digits, so decimal(10,2) leaves 8 before the comma and 2 after it.
    spec.integerDigits = precision - scale;
    spec.decimals = scale;
    return spec;
}

namespace {

QString expectedNumber(const NumberCellSpec& spec, bool beyondLimit)
{
    // beyondLimit means that the text did read as a number but broke a limit, so the limit is
    // named; otherwise the notation is explained. Both digit limits are tested together before
    // either alone, or the message would name just one of them.
    if (spec.whole) {
        if (beyondLimit)
            return QStringLiteral("eine ganze Zahl von %1 bis %2").arg(spec.minimum).arg(spec.maximum);
        return QStringLiteral("eine ganze Zahl (nur Ziffern, ohne Punkt und Komma)");
    }
    if (beyondLimit && spec.integerDigits >= 0 && spec.decimals >= 0)
        return QStringLiteral("eine Zahl mit höchstens %1 Stellen vor und %2 Stellen nach dem Komma")
            .arg(spec.integerDigits)
            .arg(spec.decimals);
    if (beyondLimit && spec.decimals >= 0)
        return QStringLiteral("eine Zahl mit höchstens %1 Stellen nach dem Komma").arg(spec.decimals);
    if (beyondLimit && spec.integerDigits >= 0)
        return QStringLiteral("eine Zahl mit höchstens %1 Stellen vor dem Komma").arg(spec.integerDigits);
    return QStringLiteral("eine Zahl; das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt");
}

// Digits of the whole part without leading zeros, and of the fraction without trailing ones.
std::pair<int, int> significantDigits(const QString& number)
{
    // "-007,50" counts as one digit before and one after the comma. Zeros that add no value
    // therefore never break a column's limits: "0,5" has no whole digits and fits a column that
    // allows none.
    const qsizetype comma = number.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? number : number.left(comma);
    QString fraction = comma < 0 ? QString() : number.mid(comma + 1);
    if (!whole.isEmpty() && (whole.front() == QLatin1Char('+') || whole.front() == QLatin1Char('-')))
        whole.remove(0, 1);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return {int(whole.size()), int(fraction.size())};
}

} // namespace

QString numberRefusedMessage(const QString& field, const QString& typed, const NumberCellSpec& spec,
                             bool beyondLimit)
{
    const QString forField = field.isEmpty() ? QString() : QStringLiteral(" für \"%1\"").arg(field);
    // The three texts go in with one arg call, so a "%2" inside the typed text stays as typed and
    // is not replaced.
    return QStringLiteral("\"%1\" ist keine gültige Zahl%2: erwartet wird %3.")
        .arg(typed, forField, expectedNumber(spec, beyondLimit));
}

NumberCellInput readNumberCell(const QString& text, const NumberCellSpec& spec, const QString& title)
{
    const QString t = text.trimmed();
    // An empty text is accepted as null whatever the spec says; whether the column allows null is
    // not decided here.
    if (t.isEmpty())
        return {true, QVariant(), {}};
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    // Takes "1,5", "1," and ",5" but not a lone comma. A point matches nowhere, so "1.500" is
    // refused and not taken for 1500 or 1,5.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)$"));
    if (spec.whole) {
        if (!whole.match(t).hasMatch())
            return refused(numberRefusedMessage(title, text, spec));
        bool ok = false;
        const qint64 number = t.toLongLong(&ok);
        // The pattern has already matched, so a failed conversion can only mean a number outside
        // 64 bits; it is reported as beyond the limit.
        if (!ok || number < spec.minimum || number > spec.maximum)
            return refused(numberRefusedMessage(title, text, spec, true));
        return {true, number, {}};
    }
    if (!decimal.match(t).hasMatch())
        return refused(numberRefusedMessage(title, text, spec));
    const auto [integerDigits, decimals] = significantDigits(t);
    if ((spec.integerDigits >= 0 && integerDigits > spec.integerDigits) ||
        (spec.decimals >= 0 && decimals > spec.decimals))
        return refused(numberRefusedMessage(title, text, spec, true));
    // Kept as text and not as a double, so that every typed digit reaches the caller.
    return {true, exactDecimalText(t), {}};
}

namespace {

bool isEmptyCell(const QVariant& v)
{
    return v.isNull() || ((v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) &&
                          v.toString().isEmpty());
}

} // namespace

bool sameNumberValue(const QVariant& stored, const QVariant& entered)
{
    // Null is settled before any conversion, since a null integer would convert to 0 and pass for
    // an entered 0.
    if (isEmptyCell(stored) || isEmptyCell(entered))
        return isEmptyCell(stored) && isEmptyCell(entered);
    const std::optional<qint64> a = storedWhole(stored);
    const std::optional<qint64> b = storedWhole(entered);
    if (a && b)
        return *a == *b;
    // Reached when at least one side is not whole: the double 2.5 and the text "2.50" both become
    // "2.5" and are equal.
    const std::optional<QString> x = exactDecimalOf(stored);
    const std::optional<QString> y = exactDecimalOf(entered);
    if (x && y)
        return *x == *y;
    return stored.toString() == entered.toString();
}

bool sameCellValue(const QVariant& stored, const QVariant& entered)
{
    if (isEmptyCell(stored) || isEmptyCell(entered))
        return isEmptyCell(stored) && isEmptyCell(entered);
    // One side with a numeric type is enough to compare as numbers. Two texts are compared
    // character by character, so "007" and "7" differ here, though sameNumberValue takes them as
    // equal.
    if (isNumberValue(entered) || isNumberValue(stored))
        return sameNumberValue(stored, entered);
    return stored.toString() == entered.toString();
}
