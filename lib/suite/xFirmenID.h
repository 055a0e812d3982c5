#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

class AdoQuery;
class IniFile;
class QWidget;

// Company numbers. An installation works without companies (block -1) or owns one
// block of ten numbers with base B = 0, 10 or 20: B means all companies, B+1..B+9 are
// its companies.

inline constexpr int kKeinFirmenBlock = -1;

// Company names by number (30 entries); 0, 10 and 20 hold "Alle Firmen".
const std::array<QString, 30>& aFirmenNamen();
// Sets the name of a company (1..29, not 10 or 20).
void xSetFirmenName(int iFirmenID, const QString& sName);
// Block of the installation as configured (0, 10, 20 or -1).
int xFirmenBlock();
void xSetFirmenBlock(int iFirmenBlock);

// Reads the installation's block and company names from the program INI, section
// [Options]: "FirmenBlock" (0, 10 or 20; missing or anything else: no companies) and
// "FirmenName1" .. "FirmenName29" (name of that company number).
void xFirmenAusIniLaden(const IniFile& ini);

// The decision of xUser_Firma on the numbers read (-1: no row): the company number and
// the warning to show (empty: none).
struct FirmenPruefung
{
    int iFirmenID = 0;
    QString sWarnung;
};
FirmenPruefung xUser_Firma_Auswerten(const QString& sKurzname, int iUserFirmenID, int iPersFirmenID,
                                     int iFirmenBlock);

// Company of a user (short name), checked against the staff row; -1 without a block.
// Shows a warning when the two differ. Database errors pass to the caller.
int xUser_Firma(AdoQuery* Query, const QString& s_PERS_KURZZEICHEN, int iFirmenBlock);
// The text of that warning.
QString xUser_Firma_Warnung(const QString& sKurzname, const QString& sUserFirma, const QString& sPersFirma);

// Name of B+1..B+9 of the installation's block; empty otherwise.
QString xGetUser_FirmenName(int iUserFirmenID, int iFirmenBlock);

// Combo entries B..B+9 (without B when bItem_AlleFirmen_Entfernen), up to the first
// empty name; nothing without a block.
QList<std::pair<QString, int>> xFirmen_ComboEintraege(int iFirmenBlock, bool bItem_AlleFirmen_Entfernen);
// Property that marks a combo box storing the company number as item data (value map).
inline constexpr const char* kFirmenValueMapProperty = "MapList";
// Fills a combo box: the names, and for a value-mapped combo the number as item data;
// selects the first item. Other widgets are left alone.
void xGetUser_Firma_ItemsAdd(QWidget* Sender, int iFirmenBlock, bool bItem_AlleFirmen_Entfernen);
// Index of a company in a selector that xGetUser_Firma_ItemsAdd filled with all companies:
// the number minus the block base; -1 for no company (below 0).
int companyItemIndex(int iFirmenID, int iFirmenBlock);
// A company number as the program reads it in the installation's block: a number
// below the base (0..9 in block 10) is moved into the block; -1 (none) stays, and
// without a block every number stays.
int companyIntoBlock(int iFirmenID, int iFirmenBlock);
// Company number of a combo's selection: B + (index modulo 10), the index itself
// without a block; -1 for a missing or other widget.
int xGetUser_Firma_ItemIndex(QWidget* Sender, int iFirmenBlock);

struct FirmenFarbe
{
    QColor background;
    QColor font;
};
// Colours of a number (after normalising to the block) for controls or grid cells.
FirmenFarbe xFirmen_Farbe(int iUserFirmenID, int iFirmenBlock, bool bGrid);
// Paints a panel (label or filled widget), combo box or edit; with bCaptionZuweisen
// its text becomes the company name. Negative numbers change nothing.
void xGetUser_Firma_Farbe_All(QWidget* Sender, int iUserFirmenID, int iFirmenBlock, bool bCaptionZuweisen);
// Colours of one grid cell; negative numbers change nothing.
void xGetUser_Firma_Farbe_Grid(int iUserFirmenID, int iFirmenBlock, QColor& AFont, QColor& ABrush);

bool xUser_Firma_in_FirmenNamen_Enthalten(const QString& sUser_Firma, const QString& sFirmenName,
                                          int iUebereinstimmungFolge);
QString xFirmen_Email_SignaturArt(const QString& sSignaturArt, int iEmail_Firmensignatur_Auswahl);
