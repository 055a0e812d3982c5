/*
 * Deletes one module's rows from Promotips with a single statement; the guard resets the query
 * even when it throws.
 */
#include "lib/suite/xuPromotips.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"

void xuDeletePromoTip_ModulName(AdoQuery* Query, const QString& sModulName)
{
    xQueryReset reset(Query);
    ExecQryAdo(Query, {QStringLiteral("delete from ~Promotips where ModulName=") + GetSQLString(sModulName)});
}
