#include "lib/suite/xBibOptionen.h"

#include "lib/formats/IniFile.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/xBibMessages.h"

void xBibOptionenLaden(const IniFile& programIni)
{
    xFirmenAusIniLaden(programIni);
    xSetJyvantoWikiAdresse(programIni.ReadString(QStringLiteral("Options"), QStringLiteral("WikiAdresse")));
}
