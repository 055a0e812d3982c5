/*
 * Reads an article's name from MART by its number and tests for an empty result before touching
 * the field.
 */
#include "lib/suite/xuArtikel.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"

QString xuGetArtikelBezeichnung(AdoQuery* qry, const QString& sArtNr)
{
    xQueryReset reset(qry);
    OpenQryAdo(qry,
               {QStringLiteral("select Bezeichnung FROM ~MART WHERE ARTNR=") + GetSQLStringExact(sArtNr)});
    return qry->eof() ? QString() : xGetFieldAsString(qry, QStringLiteral("Bezeichnung"));
}
