/*
 * Looks up the description of an article by its number; a missing article and a NULL or blank
 * description both give an empty string.
 */
#include "lib/xuArtikel.h"

#include "lib/xAdoBib.h"
#include "lib/xBibFields.h"
#include "lib/xQueryReset.h"

QString xuGetArtikelBezeichnung(AdoQuery* qry, const QString& sArtNr)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry,
               {QStringLiteral("select Bezeichnung FROM ~MART WHERE ARTNR=") + GetSQLStringExact(sArtNr)});
    return qry->eof() ? QString() : xGetFieldAsString(qry, QStringLiteral("Bezeichnung"));
}
