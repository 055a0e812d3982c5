#pragma once

#include <QString>

class AdoQuery;

// Highest order number of a clerk; 0 when the clerk has none. Database errors pass to
// the caller; the query is reset afterwards.
int xLetzte_AuftragsnummerFuerBearbeiter(AdoQuery* Query, const QString& sBearbeiter);
