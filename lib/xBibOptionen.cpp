/*
 * Hands the program INI to xFirmenAusIniLaden and sets the help address from its WikiAdresse
 * entry, where a blank entry selects the standard address.
 */
#include "lib/xBibOptionen.h"

#include "lib/formats/IniFile.h"
#include "lib/ui/xBibMessages.h"
#include "lib/xFirmenID.h"

void xBibOptionenLaden(const IniFile& programIni)
{
    xFirmenAusIniLaden(programIni);
    xSetJyvantoWikiAdresse(programIni.ReadString(QStringLiteral("Options"), QStringLiteral("WikiAdresse")));
}
