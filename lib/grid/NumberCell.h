#pragma once

#include "lib/db/FieldKind.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <limits>

// Numbers in grid cells as a person types and reads them: German decimal comma,
// no thousands points, every digit the value has.

// What a number field takes: whole numbers within a range, or decimals with at most
// so many digits before and after the comma (below 0: any).
struct NumberCellSpec
{
    bool whole = false;
    qint64 minimum = std::numeric_limits<qint64>::min();
    qint64 maximum = std::numeric_limits<qint64>::max();
    int integerDigits = -1;
    int decimals = -1;
};
Q_DECLARE_METATYPE(NumberCellSpec)

// Header role of a grid column edited as a number: a NumberCellSpec (none: not a number).
inline constexpr int kNumberCellRole = Qt::UserRole + 20;

// Whether a field of this kind is edited as a number.
bool isNumberField(FieldKind kind);
// Whole numbers in the range the kind holds, decimals for the others.
NumberCellSpec numberCellSpec(FieldKind kind);
// The limits of a result column as the driver describes it: the range of a whole-number
// kind, the digits of a decimal(p,s) column where the driver tells them.
NumberCellSpec numberCellSpec(const FieldTypeInfo& info);
// The same for a field of a kind with the digits its driver told (AdoField::decimalDigits).
NumberCellSpec numberCellSpec(FieldKind kind, const std::optional<DecimalDigits>& digits);
// A whole number of a 32-bit integer column.
NumberCellSpec integerColumnSpec();
// A decimal of a decimal(precision, scale) column.
NumberCellSpec decimalColumnSpec(int precision, int scale);

// The text a number cell editor starts with: "1,23456", "-7", "" for null; a stored
// double with all the digits it has (the shortest text that reads back the same).
QString numberCellText(const QVariant& value);

// A typed text read as the field's number, the one reading of every typed number: a
// whole number is digits with an optional sign; a decimal takes the comma as its
// separator (a point is refused, never read as thousands); every digit is kept; a
// number beyond the cell's limits is refused naming the limit. Blanks around the text are
// ignored; an empty text is null. A refusal says why, naming the field by its title.
struct NumberCellInput
{
    bool ok = false;
    QVariant value; // qint64, or a decimal as its exact text in "C" notation ("-1.5"); null for empty
    QString message;
};
NumberCellInput readNumberCell(const QString& text, const NumberCellSpec& spec, const QString& title);

// The one wording of a refused number: the field (may be empty), the typed text and
// what the field expects; beyondLimit names the cell's limit.
QString numberRefusedMessage(const QString& field, const QString& typed, const NumberCellSpec& spec,
                             bool beyondLimit = false);

// Whether a cell's new value is the one stored: numbers by their exact decimal value
// (a decimal text "1.50" is the double 1.5), texts exactly (an empty text is the same as null).
bool sameCellValue(const QVariant& stored, const QVariant& entered);
// Whether a number cell's new value is the one stored, also when both are decimal texts
// ("1.5000" as a server gives it and "1.5" as typed).
bool sameNumberValue(const QVariant& stored, const QVariant& entered);
