/*
 * Looks up one parameter row through the caller's query and copies the wanted columns into a map
 * whose keys are upper-cased, so callers have to ask for values by upper-case name.
 */
#include "paramtree/DispatchValues.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibParamAdo.h"

#include <QStringList>

namespace dispatch {

std::optional<QVariantMap> readParamRow(AdoQuery* qry, const QString& name, const QString& variant,
                                        const QStringList& columns)
{
    const xQueryReset reset(qry);
    if (xGetAllParamFields(qry, name, variant) == 0)
        return std::nullopt;
    QVariantMap row;
    for (const QString& column : columns)
        row.insert(column.toUpper(), qry->fieldByName(column).value());
    return row;
}

} // namespace dispatch
