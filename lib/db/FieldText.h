#pragma once

#include "lib/db/FieldKind.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// Conversions of stored values as the fields of a query give them.

// The number with up to 15 significant digits, "." as decimal point, no
// exponent and no trailing zeros ("12.5", "12", "-0.3").
QString floatToPlainText(double value);

// The number with every digit it holds (the shortest text that reads back the same
// double), "." as decimal point, no exponent: "123456789.12345679".
QString exactNumberText(double value);

// A decimal text in "C" notation ("1.2000", "-3") with its trailing zeros and
// a trailing point removed; other texts unchanged.
QString trimDecimalText(const QString& text);

// Whether the type is one of Qt's whole-number types (char types included).
bool isWholeNumberType(int typeId);
// Whether the value holds a number (an integer or floating-point type).
bool isNumberValue(const QVariant& value);

// Field text in the user's format: numbers with every stored digit, the locale's
// decimal point and no grouping, dates "dd.MM.yyyy" (with " hh:mm:ss" when the time is not 0).
QString fieldValueText(const QVariant& value, FieldKind kind);

// These throw FieldConversionError for values that do not convert.
qint64 fieldValueToLargeInt(const QVariant& value, const QString& fieldName);
double fieldValueToFloat(const QVariant& value, const QString& fieldName);
QDateTime fieldValueToDateTime(const QVariant& value, const QString& fieldName);

// Multi-line plain text as the suite's programs store it: lines separated by CR LF.
// Lines separated by LF or CR alone are separated by CR LF.
QString storedLines(const QString& shown);
// Multi-line plain text as an edit takes it: lines separated by LF, whether they
// were stored with CR LF, LF or CR.
QString shownLines(const QString& stored);
