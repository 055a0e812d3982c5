#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Numbers and dates as a person types and reads them: German formats, whatever
// the machine's locale.

// Typed numbers by the one reading of lib/grid/NumberCell.h: a whole number of the 32-bit
// range is digits with an optional sign ("-3", "1234"); a decimal takes the comma
// ("1,10") and no point. Surrounding blanks are ignored; empty gives 0 when allowed.
std::optional<int> parseInteger(const QString& text, bool emptyIsZero);
std::optional<double> parseDecimal(const QString& text, bool emptyIsZero);

// Their refusals in the one wording, without a field name (numberRefusedMessage
// names the field).
QString integerConversionMessage(const QString& text);
QString decimalConversionMessage(const QString& text);

// German display of a float with a fixed number of places, without thousands points.
QString formatDecimal(double value, int decimals);
// German display of a float with as many places as it needs ("7,5", "19").
QString decimalText(double value);

// A date typed in the German short format: day.month[.year]. Without a year it is
// this year's day; a year of one or two digits lies within fifty years before
// this year and fifty after it. Invalid when unreadable.
QDate readShortDate(const QString& text);
// The short date format "dd.MM.yyyy".
QString shortDateText(const QDate& date);

// Dates stored as day numbers counted from 30.12.1899 (44013 is 01.07.2020).
QDate dateOfDayNumber(double dayNumber); // invalid for 0 and below
int dayNumberOfDate(const QDate& date);  // 0 for an invalid date
