#pragma once

#include "lib/FieldKind.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <limits>

// Numbers in grid cells as a person types and reads them: German decimal comma,
// no thousands points, every digit the value has.

// What a number cell takes: whole numbers within a range, or decimals.
struct NumberCellSpec
{
    bool whole = false;
    qint64 minimum = std::numeric_limits<qint64>::min();
    qint64 maximum = std::numeric_limits<qint64>::max();
};
Q_DECLARE_METATYPE(NumberCellSpec)

// Header role of a grid column edited as a number: a NumberCellSpec (none: not a number).
inline constexpr int kNumberCellRole = Qt::UserRole + 20;

// Whether a field of this kind is edited as a number.
bool isNumberField(FieldKind kind);
// Whole numbers in the range the kind holds, decimals for the others.
NumberCellSpec numberCellSpec(FieldKind kind);

// The text a number cell editor starts with: "1,23456", "-7", "" for null; a stored
// double with all the digits it has (the shortest text that reads back the same).
QString numberCellText(const QVariant& value);

// A typed text read as the cell's number: an empty text is null; a refusal says why,
// naming the column by its title.
struct NumberCellInput
{
    bool ok = false;
    QVariant value; // qint64 or double; null for an empty text
    QString message;
};
NumberCellInput readNumberCell(const QString& text, const NumberCellSpec& spec, const QString& title);

// Whether a cell's new value is the one stored: numbers by value, texts exactly (an
// empty text is the same as null).
bool sameCellValue(const QVariant& stored, const QVariant& entered);
