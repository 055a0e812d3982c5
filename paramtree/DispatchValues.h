#pragma once

#include "lib/grid/TypedText.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/xBibMessages.h"

#include <QString>
#include <QVariant>

#include <optional>

class AdoQuery;

namespace dispatch {

// Typed numbers, their messages and column widths, from the library.
using ::decimalConversionMessage;
using ::formatDecimal;
using ::integerConversionMessage;
using ::jyvParamTextWidth;
using ::kParamKeyWidth;
using ::parseDecimal;
using ::parseInteger;

// Refusal of a text longer than its column.
inline QString tooLongMessage(const QString& label, int width)
{
    return inputTooLongMessage(label, width);
}

// The values of some columns of one parameter row; nullopt when the row is missing.
std::optional<QVariantMap> readParamRow(AdoQuery* qry, const QString& name, const QString& variant,
                                        const QStringList& columns);

} // namespace dispatch
