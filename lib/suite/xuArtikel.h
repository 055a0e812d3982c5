#pragma once

#include <QString>

class AdoQuery;

// Name of an article (trimmed); empty when it does not exist. The number is matched
// exactly as given (as read from the database). The query is reset.
QString xuGetArtikelBezeichnung(AdoQuery* qry, const QString& sArtNr);
