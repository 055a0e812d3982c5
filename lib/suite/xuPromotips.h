#pragma once

#include <QString>

class AdoQuery;

// Removes the promotion tips of a module. Database errors pass to the caller; the
// query is reset afterwards.
void xuDeletePromoTip_ModulName(AdoQuery* Query, const QString& sModulName);
