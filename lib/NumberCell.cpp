/*
 * Turns cell values into editor text with a decimal comma, reads typed text back as a number, and
 * tells whether an entry differs from what is stored. An editor's round trip starts with
 * numberCellText, goes through readNumberCell with the limits from numberCellSpec, and ends in
 * sameCellValue. The functions share no changing state, and a bad entry comes back as a result
 * with a message, not as an exception.
 */
#include "lib/NumberCell.h"

#include "lib/FieldText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

bool isWholeType(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// The number a stored value holds: a numeric type, or a text in "C" notation as
// some drivers give decimals.
std::optional<double> storedNumber(const QVariant& value)
{
    if (isNumberValue(value))
        return value.toDouble();
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// Keeps 64-bit digits that a double would lose. A text such as "1.0" is not whole here, nor is a
// value of floating type, so the caller falls back to storedNumber for them.
std::optional<qint64> storedWhole(const QVariant& value)
{
    if (isWholeType(value.typeId()))
        return value.toLongLong();
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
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

// Kinds without a case get the default spec, which means decimals. LargeInt sets just the whole
// flag and keeps the default limits, the full qint64 range.
NumberCellSpec numberCellSpec(FieldKind kind)
{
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
    if (isWholeType(value.typeId()))
        return QString::number(value.toLongLong());
    QString text;
    if (isNumberValue(value)) {
        const double number = value.toDouble();
        // Infinity and NaN have no digits to show, so they keep Qt's own text.
        if (!std::isfinite(number))
            return value.toString();
        text = QString::number(number, 'f', QLocale::FloatingPointShortest);
    } else {
        // The parsed number serves just as a test that the text is numeric. The shown digits come
        // from the text itself, so a decimal with more digits than a double holds isn't rounded.
        const std::optional<double> number = storedNumber(value);
        if (!number)
            return value.toString();
        text = trimDecimalText(value.toString().trimmed());
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

NumberCellInput readNumberCell(const QString& text, const NumberCellSpec& spec, const QString& title)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {true, QVariant(), {}};
    // Tested before the patterns so that "1.5" or "1.234" gets the message about the comma rather
    // than the general one.
    if (t.contains(QLatin1Char('.')))
        return refused(QStringLiteral("\"%1\" ist keine gültige Zahl für \"%2\": das Dezimalzeichen ist das "
                                      "Komma, Tausenderpunkte sind nicht erlaubt.")
                           .arg(text, title));
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)$"));
    if (spec.whole) {
        if (!whole.match(t).hasMatch()) {
            // The decimal pattern only picks the message here: "1,5" in a whole-number column is
            // called not whole, "abc" not a number.
            if (decimal.match(t).hasMatch())
                return refused(QStringLiteral("\"%1\" ist keine ganze Zahl; \"%2\" nimmt nur ganze Zahlen.")
                                   .arg(text, title));
            return refused(QStringLiteral("\"%1\" ist keine gültige Zahl für \"%2\".").arg(text, title));
        }
        bool ok = false;
        const qint64 number = t.toLongLong(&ok);
        // The pattern has already matched, so a failed conversion means more digits than 64 bits
        // hold; it gets the same message as 40000 in a Smallint column.
        if (!ok || number < spec.minimum || number > spec.maximum)
            return refused(QStringLiteral("Die Zahl %1 liegt außerhalb des Bereichs von \"%2\" (%3 bis %4).")
                               .arg(t, title)
                               .arg(spec.minimum)
                               .arg(spec.maximum));
        return {true, number, {}};
    }
    if (!decimal.match(t).hasMatch())
        return refused(QStringLiteral("\"%1\" ist keine gültige Zahl für \"%2\".").arg(text, title));
    bool ok = false;
    const double number = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    // The pattern sets no limit on length, so a digit string too large for a double is refused
    // here.
    if (!ok || !std::isfinite(number))
        return refused(QStringLiteral("\"%1\" ist keine gültige Zahl für \"%2\".").arg(text, title));
    return {true, number, {}};
}

bool sameCellValue(const QVariant& stored, const QVariant& entered)
{
    const auto empty = [](const QVariant& v) {
        return v.isNull() || ((v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) &&
                              v.toString().isEmpty());
    };
    if (empty(stored) || empty(entered))
        return empty(stored) && empty(entered);
    if (isNumberValue(entered) || isNumberValue(stored)) {
        // Whole numbers are compared first because doubles merge large neighbours:
        // 9007199254740992 and 9007199254740993 are equal as doubles. A stored text "2.50" and an
        // entered 2.5 aren't both whole and meet as doubles below.
        const std::optional<qint64> a = storedWhole(stored);
        const std::optional<qint64> b = storedWhole(entered);
        if (a && b)
            return *a == *b;
        const std::optional<double> x = storedNumber(stored);
        const std::optional<double> y = storedNumber(entered);
        if (x && y)
            return *x == *y;
    }
    return stored.toString() == entered.toString();
}
