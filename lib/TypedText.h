#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Numbers and dates as a person types and reads them: German formats, whatever
// the machine's locale.

// A typed integer: plain ("-3", "1234") or German with thousands points
// ("1.234"); surrounding blanks are ignored. Empty gives 0 when allowed.
std::optional<int> parseInteger(const QString& text, bool emptyIsZero);
// A typed number: German ("1,10", "1.234,5") or plain ("1.10"); a text with a
// comma is read German, otherwise plain. Empty gives 0 when allowed.
std::optional<double> parseDecimal(const QString& text, bool emptyIsZero);

// The conversion messages.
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
