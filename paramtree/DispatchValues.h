#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class AdoQuery;

namespace dispatch {

// A typed integer: plain ("-3", "1234") or German with thousands points
// ("1.234"); surrounding blanks are ignored. Empty gives 0 when allowed.
std::optional<int> parseInteger(const QString& text, bool emptyIsZero);
// A typed number: German ("1,10", "1.234,5") or plain ("1.10"); a text with a
// comma is read German, otherwise plain. Empty gives 0 when allowed.
std::optional<double> parseDecimal(const QString& text, bool emptyIsZero);

// The conversion messages.
QString integerConversionMessage(const QString& text);
QString decimalConversionMessage(const QString& text);
// Refusal of a text longer than its column.
QString tooLongMessage(const QString& label, int width);

// Width of a text column of JYVPARAM (0 for columns that are no text).
int jyvParamTextWidth(const QString& column);
inline constexpr int kParamKeyWidth = 15;

// German display of a float with a fixed number of places, without thousands points.
QString formatDecimal(double value, int decimals);

// The values of some columns of one parameter row; nullopt when the row is missing.
std::optional<QVariantMap> readParamRow(AdoQuery* qry, const QString& name, const QString& variant,
                                        const QStringList& columns);

} // namespace dispatch
