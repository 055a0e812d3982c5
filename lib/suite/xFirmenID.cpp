/*
 * Keeps the company names and the configured company block for the whole process and derives from
 * them the checks, selector entries and colours of a user's company. xFirmenAusIniLaden fills both
 * and has to run before names are asked for. The other functions take the block as a parameter and
 * do not read the configured one themselves. Numbers from the database or from a caller may lie
 * below the block base and are moved into the block before they are compared or coloured.
 */
#include "lib/suite/xFirmenID.h"

#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xBibFields.h"
#include "lib/ui/UiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kAlleFirmen = QStringLiteral("Alle Firmen");
const QString kKeineFirma = QStringLiteral("Keine Firma");

std::array<QString, 30>& namen()
{
    // Built on the first call and shared from then on by the setter and the readers. The entries
    // for 0, 10 and 20 are filled here only, since xSetFirmenName refuses these numbers.
    static std::array<QString, 30> table = [] {
        std::array<QString, 30> t;
        t[0] = t[10] = t[20] = kAlleFirmen;
        return t;
    }();
    return table;
}

// Only xSetFirmenBlock writes this, so it holds 0, 10, 20 or kKeinFirmenBlock.
int g_firmenBlock = kKeinFirmenBlock;

bool isBlockBase(int block)
{
    return block == 0 || block == 10 || block == 20;
}

// A stored number below the base is moved into the block; -1 (no row) stays.
int inBlock(int value, int block)
{
    // In block 10 the number 3 becomes 13, while 13 stays 13, so a second call changes nothing.
    // With block -1 the condition cannot hold and the value comes back as it is.
    return (value >= 0 && value < block) ? value + block : value;
}

int normalised(int value, int block)
{
    // Unlike inBlock, this keeps just the last digit and so also maps numbers of another block: 23
    // in block 10 becomes 13.
    return block < 0 ? value : block + value % 10;
}

// A company number with a name slot (block bases 0, 10, 20 have none of their own).
bool isFirmenNummer(int number)
{
    // Also the bounds check for the table of 30 names: numbers outside 1..29 must not reach the
    // index.
    return number > 0 && number < 30 && number % 10 != 0;
}

QString nameOf(int number)
{
    return isFirmenNummer(number) ? namen()[number] : QString();
}

// Colours of one company, in one pair for controls and one for grid cells. The number is the full
// one, including the block base, so companies 2 and 12 have separate entries.
struct Farben
{
    int number;
    QRgb background;
    QRgb font;
    QRgb gridBackground;
    QRgb gridFont;
};

// Only company 2 has different colours in a grid: a lighter background with black text. A number
// without an entry is shown black on white by xFirmen_Farbe.
constexpr std::array<Farben, 7> kFarben{{
    {1, 0xDFDFFF, 0x000000, 0xDFDFFF, 0x000000},
    {2, 0xE3000B, 0xFFFFFF, 0xF8BABE, 0x000000},
    {11, 0x59B031, 0xFFFFFF, 0x59B031, 0xFFFFFF},
    {12, 0x002E5F, 0xFFFFFF, 0x002E5F, 0xFFFFFF},
    {13, 0x008CCC, 0xFFFFFF, 0x008CCC, 0xFFFFFF},
    {21, 0xFFFFA8, 0x000000, 0xFFFFA8, 0x000000},
    {22, 0xD9FFEC, 0x000000, 0xD9FFEC, 0x000000},
}};

} // namespace

const std::array<QString, 30>& aFirmenNamen()
{
    // The caller gets a reference to the live table, so names set later show through it.
    return namen();
}

void xSetFirmenName(int iFirmenID, const QString& sName)
{
    if (isFirmenNummer(iFirmenID))
        namen()[iFirmenID] = sName;
}

int xFirmenBlock()
{
    return g_firmenBlock;
}

void xSetFirmenBlock(int iFirmenBlock)
{
    // A value such as 5 is not rounded to a base but switches companies off.
    g_firmenBlock = isBlockBase(iFirmenBlock) ? iFirmenBlock : kKeinFirmenBlock;
}

void xFirmenAusIniLaden(const IniFile& ini)
{
    const QString section = QStringLiteral("Options");
    xSetFirmenBlock(ini.ReadInteger(section, QStringLiteral("FirmenBlock"), kKeinFirmenBlock));
    // Each name slot is written, so loading again replaces all earlier names. Trimming turns a
    // name of blanks into an empty one, which ends the list in xFirmen_ComboEintraege.
    for (int number = 1; number < 30; ++number) {
        if (isFirmenNummer(number))
            xSetFirmenName(number,
                           ini.ReadString(section, QStringLiteral("FirmenName%1").arg(number)).trimmed());
    }
}

QString xUser_Firma_Warnung(const QString& sKurzname, const QString& sUserFirma, const QString& sPersFirma)
{
    const QString nl = QStringLiteral("\r\n");
    // The values are joined with + and not put in through arg(), so a percent sign in a name stays
    // as it is.
    return QStringLiteral("ACHTUNG: Logischer Fehler bei der Firmen-Zuordnung für den Benutzer [") +
           sKurzname + QStringLiteral("]") + nl + nl +
           QStringLiteral("Firma (Benutzerverwaltung, Zugriffssteuerung) [") + sUserFirma +
           QStringLiteral("] <> Firma (Bearbeiter/Personen/Ressourcen) [") + sPersFirma +
           QStringLiteral("]") + nl + nl +
           QStringLiteral("Firmen-Zuordnung muss sowohl in den [Benutzer-Daten] als auch in den "
                          "[Bearbeiter/Personen/Ressourcen/Fahrzeuge] gleich sein.") +
           nl + nl + QStringLiteral("Hinweis für den Administrator:") + nl + nl + nl +
           QStringLiteral("Firmen-Zugehörigkeit definiert man an zwei Stellen:") + nl + nl + nl +
           QStringLiteral("1.) ") + nl +
           QStringLiteral(
               "a.) Im Quoran das Menü [Datei/Admin Optionen/Benutzerverwaltung, Zugriffssteuerung] "
               "auswählen.") +
           nl + QStringLiteral("b.) In der Tabelle (oben) den betroffenen Benutzer auswählen. ") + nl +
           QStringLiteral(
               "c.) Per Doppelklick auf den Benutzer gelang man in den Dialog [Benutzer-Daten]. ") +
           nl + QStringLiteral("d.) Hier in dem Feld [Firma:] entsprechende Firma auswählen.") + nl + nl +
           QStringLiteral("2.) ") + nl +
           QStringLiteral("a.) Im Quoran das Menü [Stammdaten/ Bearbeiter, Personen, Ressourcen, Fahrzeuge] "
                          "auswählen.") +
           nl + QStringLiteral("b.) Den betroffenen Benutzer auswählen. ") + nl +
           QStringLiteral(
               "c.) Hier in dem Feld [Firma:] gleiche Firma wie in den [Benutzer-Daten] auswählen. ") +
           nl + nl;
}

// Decides without database or dialog, so the caller does the reading and the showing. The number
// from the user table wins over the one from the staff table, and a single number found is taken
// without a warning. In block 10, user 2 and staff 13 become 12 and 13: the result is 12 with a
// warning.
FirmenPruefung xUser_Firma_Auswerten(const QString& sKurzname, int iUserFirmenID, int iPersFirmenID,
                                     int iFirmenBlock)
{
    if (iFirmenBlock < 0)
        return {kKeinFirmenBlock, {}};
    // Both numbers are moved before they are compared; otherwise 3 and 13 in block 10, the same
    // company, would raise a warning.
    const int user = inBlock(iUserFirmenID, iFirmenBlock);
    const int pers = inBlock(iPersFirmenID, iFirmenBlock);
    FirmenPruefung result;
    if (user < 0 || pers < 0) {
        // With neither row the result is 0, which the inBlock call at the end turns into the block
        // base, meaning all companies.
        result.iFirmenID = user >= 0 ? user : (pers >= 0 ? pers : 0);
    } else {
        result.iFirmenID = user;
        if (pers != user) {
            // The block base has no name in xGetUser_FirmenName, so a user of all companies
            // appears in the warning as "Keine Firma", just like an unnamed company.
            const auto shown = [&](int number) {
                const QString name = xGetUser_FirmenName(number, iFirmenBlock);
                return name.isEmpty() ? kKeineFirma : name;
            };
            result.sWarnung = xUser_Firma_Warnung(sKurzname, shown(user), shown(pers));
        }
    }
    result.iFirmenID = inBlock(result.iFirmenID, iFirmenBlock);
    return result;
}

namespace {

// FirmenID of the first row (null reads 0); -1 without a row.
int firmenIdOf(AdoQuery* Query, const QString& table, const QString& keyColumn, const QString& kurzname)
{
    // Both sides are upper-cased, so the short name matches in any case.
    OpenQryAdo(Query,
               {QStringLiteral("SELECT FirmenID FROM ~%1 ").arg(table),
                QStringLiteral("WHERE UPPER(%1) = ").arg(keyColumn) + GetSQLString(kurzname.toUpper())});
    return Query->eof() ? -1 : xGetFieldAsInteger(Query, QStringLiteral("FirmenID"));
}

} // namespace

int xUser_Firma(AdoQuery* Query, const QString& s_PERS_KURZZEICHEN, int iFirmenBlock)
{
    // Without a block the database is not touched at all.
    if (iFirmenBlock < 0)
        return kKeinFirmenBlock;
    xQueryReset reset(Query);
    // Both lookups use the same query, so the first number has to be read out before the second
    // one opens.
    const int pers =
        firmenIdOf(Query, QStringLiteral("PERS"), QStringLiteral("KURZZEICHEN"), s_PERS_KURZZEICHEN);
    const int user =
        firmenIdOf(Query, QStringLiteral("JYVUSER"), QStringLiteral("KURZNAME"), s_PERS_KURZZEICHEN);
    // The user number goes in before the staff number; swapping them would change which one wins.
    const FirmenPruefung result = xUser_Firma_Auswerten(s_PERS_KURZZEICHEN, user, pers, iFirmenBlock);
    if (!result.sWarnung.isEmpty())
        uiServices().messageDlg(result.sWarnung, MsgDlgType::Warning, mbOK);
    return result.iFirmenID;
}

QString xGetUser_FirmenName(int iUserFirmenID, int iFirmenBlock)
{
    // The base itself is left out: in block 10 only 11 to 19 have a name here, and 10 gives an
    // empty text.
    if (iFirmenBlock < 0 || iUserFirmenID <= iFirmenBlock || iUserFirmenID > iFirmenBlock + 9)
        return {};
    return nameOf(iUserFirmenID);
}

QList<std::pair<QString, int>> xFirmen_ComboEintraege(int iFirmenBlock, bool bItem_AlleFirmen_Entfernen)
{
    QList<std::pair<QString, int>> items;
    // Other bases are refused because the loop indexes the name table directly; 20 + 9 = 29 is its
    // last entry.
    if (!isBlockBase(iFirmenBlock))
        return items;
    for (int number = iFirmenBlock + (bItem_AlleFirmen_Entfernen ? 1 : 0); number <= iFirmenBlock + 9;
         ++number) {
        const QString& name = namen()[number];
        // Stopping at the first gap keeps list position and number in step. In block 10 with names
        // for 11, 12 and 14, the entries are 10, 11 and 12.
        if (name.isEmpty())
            break;
        items.append({name, number});
    }
    return items;
}

void xGetUser_Firma_ItemsAdd(QWidget* Sender, int iFirmenBlock, bool bItem_AlleFirmen_Entfernen)
{
    auto* combo = qobject_cast<QComboBox*>(Sender);
    // This check comes before clear(), so a combo box keeps its entries when there is no valid
    // block.
    if (!combo || !isBlockBase(iFirmenBlock))
        return;
    // The property has to be set before filling, because it decides here whether the items carry
    // their number.
    const bool valueMapped = combo->property(kFirmenValueMapProperty).toBool();
    combo->clear();
    for (const auto& [name, number] : xFirmen_ComboEintraege(iFirmenBlock, bItem_AlleFirmen_Entfernen))
        combo->addItem(name, valueMapped ? QVariant(number) : QVariant());
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
}

int companyIntoBlock(int iFirmenID, int iFirmenBlock)
{
    return inBlock(iFirmenID, iFirmenBlock);
}

int xGetUser_Firma_ItemIndex(QWidget* Sender, int iFirmenBlock)
{
    const auto* combo = qobject_cast<QComboBox*>(Sender);
    if (!combo)
        return -1;
    const int index = combo->currentIndex();
    // Position 2 in block 10 gives 12. The list must begin with the entry for all companies, since
    // position 0 stands for the base.
    return iFirmenBlock < 0 ? index : iFirmenBlock + index % 10;
}

FirmenFarbe xFirmen_Farbe(int iUserFirmenID, int iFirmenBlock, bool bGrid)
{
    // In block 10 the number 2 becomes 12 and gets the colours of 12. Without a block the number
    // is looked up unchanged.
    const int number = normalised(iUserFirmenID, iFirmenBlock);
    for (const Farben& f : kFarben) {
        // QColor ignores the alpha part of a QRgb, so the table values without one still give
        // opaque colours.
        if (f.number == number)
            return bGrid ? FirmenFarbe{QColor(f.gridBackground), QColor(f.gridFont)}
                         : FirmenFarbe{QColor(f.background), QColor(f.font)};
    }
    return {QColor(Qt::white), QColor(Qt::black)};
}

void xGetUser_Firma_Farbe_All(QWidget* Sender, int iUserFirmenID, int iFirmenBlock, bool bCaptionZuweisen)
{
    if (!Sender || iUserFirmenID < 0)
        return;
    auto* label = qobject_cast<QLabel*>(Sender);
    auto* combo = qobject_cast<QComboBox*>(Sender);
    auto* edit = qobject_cast<QLineEdit*>(Sender);
    // A plain widget counts as a panel only if it already fills its background; other widgets are
    // left alone.
    const bool panel = label || (Sender->autoFillBackground() && !combo && !edit);
    if (!panel && !combo && !edit)
        return;
    const FirmenFarbe farbe = xFirmen_Farbe(iUserFirmenID, iFirmenBlock, false);
    QPalette palette = Sender->palette();
    // Labels, edits and buttons draw from different palette roles, so background and font are each
    // set for three of them.
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, farbe.background);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, farbe.font);
    Sender->setPalette(palette);
    // Without this a label would not paint the new Window colour behind its text.
    Sender->setAutoFillBackground(true);
    if (!bCaptionZuweisen)
        return;
    // Block bases and unnamed companies give an empty name here, which clears a label or an edit.
    const QString name = nameOf(normalised(iUserFirmenID, iFirmenBlock));
    if (label)
        label->setText(name);
    else if (edit)
        edit->setText(name);
    else if (combo && combo->isEditable())
        combo->setEditText(name);
    else if (combo)
        combo->setCurrentIndex(combo->findText(name));
}

void xGetUser_Firma_Farbe_Grid(int iUserFirmenID, int iFirmenBlock, QColor& AFont, QColor& ABrush)
{
    // The caller's own colours stay in both references, so they have to be set before the call.
    if (iUserFirmenID < 0)
        return;
    const FirmenFarbe farbe = xFirmen_Farbe(iUserFirmenID, iFirmenBlock, true);
    AFont = farbe.font;
    ABrush = farbe.background;
}

bool xUser_Firma_in_FirmenNamen_Enthalten(const QString& sUser_Firma, const QString& sFirmenName,
                                          int iUebereinstimmungFolge)
{
    const QString user = sUser_Firma.trimmed().toUpper();
    const QString firma = sFirmenName.trimmed().toUpper();
    if (user.isEmpty() || firma.isEmpty())
        return false;
    // With a positive length, that many leading characters of the user's company must occur
    // anywhere in the name: "Nordbau" with 4 looks for "NORD" and finds it in "Bau Nordsee". A
    // text shorter than the length never matches. With 0 or less, both must be equal apart from
    // case and outer blanks.
    if (iUebereinstimmungFolge > 0)
        return user.size() >= iUebereinstimmungFolge && firma.contains(user.left(iUebereinstimmungFolge));
    return user == firma;
}

QString xFirmen_Email_SignaturArt(const QString& sSignaturArt, int iEmail_Firmensignatur_Auswahl)
{
    // Only the last digit counts: 2, 12 and 22 add "2", while 1, 11, 10 and 0 leave the name
    // without a suffix.
    const int company = iEmail_Firmensignatur_Auswahl % 10;
    return company > 1 ? sSignaturArt + QString::number(company) : sSignaturArt;
}

int companyItemIndex(int iFirmenID, int iFirmenBlock)
{
    if (iFirmenID < 0)
        return -1;
    // In block 10 the number 13 gives 3. A number below the base has to go through
    // companyIntoBlock first, or the index would be negative.
    return iFirmenBlock > 0 ? iFirmenID - iFirmenBlock : iFirmenID;
}
