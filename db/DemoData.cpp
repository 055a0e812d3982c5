/*
 * Builds the content of the demo database in memory as a list of rows and writes it in one
 * transaction. demoRows() passes one RowList through the add functions in a fixed order and takes
 * the finished list; insertDemoData() turns each row into its own INSERT with bound values and
 * rolls back at the first error. Rows refer to each other by plain numbers and names repeated in
 * several functions, so a changed key must be changed in all of them. Only the LOGINS and KENNZ9
 * rows follow the given date. demoIniText() stands apart and returns the INI text that goes with
 * this data.
 */
#include "db/DemoData.h"

#include "db/SchemaDdl.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xDecode.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <initializer_list>
#include <utility>

namespace qndb {

namespace {

using Field = std::pair<const char*, QVariant>;

// Collects rows in the order they are added, which is also the order in which they are inserted.
// Each row carries its own column list, so rows of one table may name different columns; a column
// left out is not part of the INSERT and gets the table's default.
class RowList
{
public:
    // Splits the pairs into two parallel lists, so that value i belongs to column i;
    // insertDemoData() binds by position and relies on this. Table and column names are read as
    // Latin-1 and must stay ASCII, while QVariant reads character literals as UTF-8, so umlauts
    // are possible in the values.
    void add(const char* table, std::initializer_list<Field> fields)
    {
        DemoRow row{QString::fromLatin1(table), {}, {}};
        for (const Field& f : fields) {
            row.columns << QString::fromLatin1(f.first);
            row.values << f.second;
        }
        m_rows.append(std::move(row));
    }
    // Moves the rows out without copying them. Call it once, as the last step, since the list no
    // longer holds the rows afterwards.
    QList<DemoRow> take() { return std::move(m_rows); }

private:
    QList<DemoRow> m_rows;
};

// An impossible day such as 30 February gives an invalid date, not an error.
QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}
// Local time with the seconds at 0: at(2026, 3, 4, 10, 12) reaches the database through
// bindValue() as "2026-03-04 10:12:00".
QDateTime at(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// These rows come first because later ones use their keys: the branch codes "01" to "03" and group
// ids 1 to 3 return in addUsers(), and so do the profile ids and favourite names.
void addBranchesAndGroups(RowList& r)
{
    // Status 1 keeps a branch out of the branch lists: "03" shows that rule.
    r.add("FILIALEN", {{"FILIALE", "01"}, {"BEZEICHNUNG", "Zentrale"}, {"STATUSNR", 0}});
    r.add("FILIALEN", {{"FILIALE", "02"}, {"BEZEICHNUNG", "Filiale Nord"}, {"STATUSNR", 0}});
    r.add("FILIALEN", {{"FILIALE", "03"}, {"BEZEICHNUNG", "Filiale Süd"}, {"STATUSNR", 1}});

    // The ids are fixed here because JYVUSER names them in JyvUserGruppe_ID: ADMIN and MAYER are
    // in group 1, MUELLER is in 2 and SCHULZ in 3. The two flags differ from group to group, so
    // that each group gives another combination: 1/1, 0/0 and 0/1.
    r.add("JYVUSERGRUPPE",
          {{"ID", 1}, {"GRUPPENNAME", "Verwaltung"}, {"WiedervorlageArtikelNeu", 1}, {"AuftrVerwaltung", 1}});
    r.add("JYVUSERGRUPPE",
          {{"ID", 2}, {"GRUPPENNAME", "Lager"}, {"WiedervorlageArtikelNeu", 0}, {"AuftrVerwaltung", 0}});
    r.add(
        "JYVUSERGRUPPE",
        {{"ID", 3}, {"GRUPPENNAME", "Außendienst"}, {"WiedervorlageArtikelNeu", 0}, {"AuftrVerwaltung", 1}});

    // ADMIN uses profile 1 and MUELLER profile 2; MAYER and SCHULZ carry 0, for which there is no
    // row.
    r.add("AUFTRINFO_PROFILE", {{"ID", 1}, {"PROFIL_NAME", "Standard"}});
    r.add("AUFTRINFO_PROFILE", {{"ID", 2}, {"PROFIL_NAME", "Kurzinfo Lager"}});
    // Favourites are tied to a user by name, not by number: MAYER's ArtGruppen_FavoritenName must
    // match "Beschallung" exactly.
    r.add("ARTGRUPPEN_FAVORITEN", {{"FAVORITENNAME", "Beschallung"}});
    r.add("ARTGRUPPEN_FAVORITEN", {{"FAVORITENNAME", "Standard"}});
}

// Stored form of a user's password, as the password dialog writes it.
QString kennwort(const char* plain)
{
    // PassVerschl() may give no result; the stored password is then an empty text. The plain text
    // is read as Latin-1, so it has to be ASCII to arrive unchanged.
    return PassVerschl(QString::fromLatin1(plain)).value_or(QString());
}

// Adds four users who differ in group, limits, branch and company, then the branches and account
// names assigned to them. The short names are used as keys in the rights, journal, commission and
// log-in rows, and PERSNR 1 to 4 leads to the staff rows of addStaff(), which repeat the same
// company numbers.
void addUsers(RowList& r)
{
    // The user with the widest settings: the highest limits, all three branches below and every
    // right of the companion programs. The password comes from kDemoAdminPassword, so code that
    // needs to log in can use the same constant.
    r.add("JYVUSER", {{"ID", 1},
                      {"KURZNAME", "ADMIN"},
                      {"VORNAME", "Demo"},
                      {"NACHNAME", "Administrator"},
                      {"EMAIL", "admin@demo.example"},
                      {"FILIALE", "01"},
                      {"PERSNR", 1},
                      {"AUSGESCHKENNZ", 0},
                      {"MaxKreditLimit", 9999999},
                      {"MaxRabattLimit", 100},
                      {"ZulAuftrNrVon", 0},
                      {"ZulAuftrNrBis", 0},
                      {"ZulRechNrVon", 0},
                      {"ZulRechNrBis", 0},
                      {"FirmenID", 10},
                      {"JyvUserGruppe_ID", 1},
                      {"ZUGRIFF", "LagerWechseln;"},
                      {"PASSWORT", kennwort(kDemoAdminPassword)},
                      {"AUFTRINFO_PROFILE_ID", 1},
                      {"FreigabeTransportBest", 1},
                      {"InfoArtikelAusgebucht", 1},
                      {"SyncMitZentrale", 0}});
    // The user with middle settings: branch "02", smaller limits, and the only one of the four
    // with a favourite article group. The companion rights in addObjects() are switched on for
    // this user one by one.
    r.add("JYVUSER", {{"ID", 2},
                      {"KURZNAME", "MAYER"},
                      {"VORNAME", "Hans"},
                      {"NACHNAME", "Mayer"},
                      {"EMAIL", "h.mayer@demo.example"},
                      {"FILIALE", "02"},
                      {"PERSNR", 2},
                      {"AUSGESCHKENNZ", 0},
                      {"MaxKreditLimit", 5000},
                      {"MaxRabattLimit", 10},
                      {"ZulAuftrNrVon", 0},
                      {"ZulAuftrNrBis", 0},
                      {"ZulRechNrVon", 0},
                      {"ZulRechNrBis", 0},
                      {"FirmenID", 11},
                      {"JyvUserGruppe_ID", 1},
                      {"ZUGRIFF", "LagerWechseln;"},
                      {"ArtGruppen_FavoritenName", "Beschallung"},
                      {"PASSWORT", kennwort("mayer")},
                      {"AUFTRINFO_PROFILE_ID", 0},
                      {"FreigabeTransportBest", 0},
                      {"InfoArtikelAusgebucht", 1},
                      {"SyncMitZentrale", 0}});
    // The only user with an order number range: 1000 to 1999, where the others have 0 and 0. This
    // row names no PASSWORT column, so none is written for the user; the BEARBEITER code appears
    // only here.
    r.add("JYVUSER", {{"ID", 3},
                      {"KURZNAME", "MUELLER"},
                      {"VORNAME", "Jürgen"},
                      {"NACHNAME", "Müller"},
                      {"EMAIL", "j.mueller@demo.example"},
                      {"FILIALE", "01"},
                      {"PERSNR", 3},
                      {"AUSGESCHKENNZ", 0},
                      {"MaxKreditLimit", 1000},
                      {"MaxRabattLimit", 5},
                      {"ZulAuftrNrVon", 1000},
                      {"ZulAuftrNrBis", 1999},
                      {"ZulRechNrVon", 0},
                      {"ZulRechNrBis", 0},
                      {"FirmenID", 12},
                      {"JyvUserGruppe_ID", 2},
                      {"ZUGRIFF", "FilialAuftragSperre;"},
                      {"BEARBEITER", "JM"},
                      {"AUFTRINFO_PROFILE_ID", 2},
                      {"FreigabeTransportBest", 0},
                      {"InfoArtikelAusgebucht", 0},
                      {"SyncMitZentrale", 0}});
    // The user marked as left: AUSGESCHKENNZ is 1 and only this row has an AUSGESCHDATUM. It
    // matches INAKTIV 1 of person 4 in addStaff(), and its branch "03" is the one with status 1.
    // Like MUELLER's row it names no PASSWORT column.
    r.add("JYVUSER", {{"ID", 4},
                      {"KURZNAME", "SCHULZ"},
                      {"VORNAME", "Petra"},
                      {"NACHNAME", "Schulz"},
                      {"EMAIL", "p.schulz@demo.example"},
                      {"FILIALE", "03"},
                      {"PERSNR", 4},
                      {"AUSGESCHKENNZ", 1},
                      {"AUSGESCHDATUM", day(2025, 6, 30)},
                      {"MaxKreditLimit", 0},
                      {"MaxRabattLimit", 0},
                      {"ZulAuftrNrVon", 0},
                      {"ZulAuftrNrBis", 0},
                      {"ZulRechNrVon", 0},
                      {"ZulRechNrBis", 0},
                      {"FirmenID", 11},
                      {"JyvUserGruppe_ID", 3},
                      {"ZUGRIFF", ""},
                      {"AUFTRINFO_PROFILE_ID", 0},
                      {"FreigabeTransportBest", 0},
                      {"InfoArtikelAusgebucht", 0},
                      {"SyncMitZentrale", 0}});

    // Pairs of user id and branch code. User 1 gets three branches, user 2 two and user 3 one,
    // while user 4 gets none; each pair becomes one row. A user's own branch from JYVUSER is
    // included for users 1 to 3.
    const std::pair<int, const char*> branches[] = {{1, "01"}, {1, "02"}, {1, "03"},
                                                    {2, "01"}, {2, "02"}, {3, "01"}};
    for (const auto& [id, branch] : branches) {
        r.add("jyvuserfiliale",
              {{"JYVUSER_ID", id}, {"FILIALE", branch}, {"ERFDAT", day(2026, 1, 5)}, {"ERFUSER", "ADMIN"}});
    }
    // The account names "admin" and "hmayer" appear again in the parameter journal, LOGINS and
    // KENNZ9 and have to stay the same there. Users 3 and 4 have no account row.
    r.add("JyvUserAccounts",
          {{"JYVUSER_ID", 1}, {"AccountName", "admin"}, {"ERFDAT", day(2026, 1, 5)}, {"ERFUSER", "ADMIN"}});
    r.add("JyvUserAccounts",
          {{"JYVUSER_ID", 2}, {"AccountName", "hmayer"}, {"ERFDAT", day(2026, 1, 5)}, {"ERFUSER", "ADMIN"}});
}

// Adds the staff table with people, a vehicle and a room, then cost centres, error codes and a
// small qualification tree. Numbers 1 to 4 are the users of addUsers(); 5 to 7 have no user behind
// them.
void addStaff(RowList& r)
{
    struct Person
    {
        // Written to PERSNR and also used for the extension: 10 + nr, so person 3 gets "13".
        int nr;
        const char* code;
        const char* first;
        const char* last;
        const char* function;
        // Goes to TAETIGKSCHL. The rows use 1 for the four users, 2 for the vehicle, 3 for the
        // room and 6 for the freelance technician.
        int kind;
        int inactive;
        int company;
    };
    const Person staff[] = {
        {1, "ADMIN", "Demo", "Administrator", "Administration", 1, 0, 10},
        {2, "MAYER", "Hans", "Mayer", "Vertrieb", 1, 0, 11},
        {3, "MUELLER", "Jürgen", "Müller", "Lager", 1, 0, 12},
        {4, "SCHULZ", "Petra", "Schulz", "Buchhaltung", 1, 1, 11},
        {5, "LKW1", "", "Sprinter HH-QN 101", "Transporter", 2, 0, 11},
        {6, "RAUM1", "", "Besprechungsraum", "Raum", 3, 0, 10},
        {7, "FREI1", "Karl", "Becker", "Techniker (frei)", 6, 0, 12},
    };
    for (const Person& p : staff) {
        r.add("PERS", {{"PERSNR", p.nr},
                       {"KURZZEICHEN", p.code},
                       {"VORNAME", p.first},
                       {"NACHNAME", p.last},
                       {"FUNKTION", p.function},
                       {"TELEFON", "040 123456-0"},
                       {"TELEFAX", "040 123456-99"},
                       {"MAIL", QString::fromLatin1(p.code).toLower() + "@demo.example"},
                       {"DURCHWAHL", QString::number(10 + p.nr)},
                       {"MOBIL", ""},
                       {"ORDNERNAME", p.code},
                       {"EINSATZGEBIET", "Hamburg"},
                       {"TAETIGKSCHL", p.kind},
                       {"INAKTIV", p.inactive},
                       {"FirmenID", p.company}});
    }
    // Three cost centres, of which 300 is inactive, so that lists which leave out inactive entries
    // have something to leave out.
    r.add("KOST", {{"KoStNr", 100},
                   {"KoStBez", "Verwaltung"},
                   {"AbtLeiter", "Administrator"},
                   {"Anrede", "Herr"},
                   {"INAKTIV", 0}});
    r.add(
        "KOST",
        {{"KoStNr", 200}, {"KoStBez", "Lager"}, {"AbtLeiter", "Müller"}, {"Anrede", "Herr"}, {"INAKTIV", 0}});
    r.add("KOST", {{"KoStNr", 300},
                   {"KoStBez", "Altbestand"},
                   {"AbtLeiter", "Schulz"},
                   {"Anrede", "Frau"},
                   {"INAKTIV", 1}});
    // The remark may be an empty text, as for E002 and M110; it is stored as an empty text and not
    // as NULL.
    struct ErrorCode
    {
        const char* code;
        const char* text;
        const char* remark;
    };
    const ErrorCode errorCodes[] = {
        {"E001", "Gerät startet nicht", "Netzteil und Sicherung prüfen"},
        {"E002", "Display ohne Anzeige", ""},
        {"H010", "Hydraulik verliert Öl", "Dichtungen tauschen"},
        {"M100", "Motor überhitzt", "Lüfter und Kühlmittel prüfen"},
        {"M110", "Motor läuft unruhig", ""},
    };
    for (const ErrorCode& e : errorCodes)
        r.add("FEHLCODE", {{"Fehlercode", e.code}, {"Text", e.text}, {"Bemerkung", e.remark}});
    // The root of the tree: ID_PARENT 0 and depth 0. It has to carry the ID that its child names
    // as parent.
    r.add("PERS_QUALIFIKATIONEN", {{"ID", 1},
                                   {"ID_PARENT", 0},
                                   {"BAUM_TIEFE", 0},
                                   {"BAUM_SORTIERUNG", 1},
                                   {"QUALIFIKATIONEN", "Technik"},
                                   {"BEMERKUNG", ""},
                                   {"ID_STRING", "Q-1"},
                                   {"DELETE_KENNZ", 0},
                                   {"ERFDAT", day(2026, 1, 5)},
                                   {"ERFUSER", "ADMIN"}});
    // The child of entry 1, and therefore one level deeper. Whoever moves it must change ID_PARENT
    // and BAUM_TIEFE together.
    r.add("PERS_QUALIFIKATIONEN", {{"ID", 2},
                                   {"ID_PARENT", 1},
                                   {"BAUM_TIEFE", 1},
                                   {"BAUM_SORTIERUNG", 1},
                                   {"QUALIFIKATIONEN", "Tontechnik"},
                                   {"BEMERKUNG", ""},
                                   {"ID_STRING", "Q-2"},
                                   {"DELETE_KENNZ", 0},
                                   {"ERFDAT", day(2026, 1, 5)},
                                   {"ERFUSER", "ADMIN"}});
    // Gives person 7, the freelance technician, qualification 2, the child entry and not the root.
    r.add("PERS_QUALIBAUM_IDS", {{"PERSNR", 7}, {"ID_PERS_QUALIFIKATIONEN", 2}});
}

// Fills the general parameter table. An entry is found by PARAMNAME and PARAMVARIANTE, and the
// meaning of the PARAMINT, PARAMFLOAT and PARAMTEXT columns depends on the name, so the column
// order used for one name says nothing about another. The folder is used for the document and
// template paths only.
void addParameters(RowList& r, const QString& dataFolder)
{
    // The default tax rates. The key in PARAMINT1 points to a variant of the "Mwst" rows below:
    // STD has 1, which is the 19 % rate, and STDBEST2 has 2, the 7 % rate. "MWST" and "Mwst"
    // differ only in case, but their variants do not overlap, so the pairs stay distinct even
    // where case is ignored.
    const struct
    {
        const char* variant;
        int key;
        const char* text;
    } standards[] = {{"STD", 1, "Standard-Mwst.Satz"},
                     {"STDVERK", 1, "Standard-Mwst.Satz Verkauf"},
                     {"STDBEST1", 1, "Standard-Mwst.Satz 1 f. Bestellungen"},
                     {"STDBEST2", 2, "Standard-Mwst.Satz 2 f. Bestellungen"}};
    for (const auto& s : standards) {
        r.add("JYVPARAM", {{"PARAMNAME", "MWST"},
                           {"PARAMVARIANTE", s.variant},
                           {"PARAMINT1", s.key},
                           {"BESCHREIBUNG", s.text}});
    }
    // The tax rates themselves. Variant "2", for example, is written with PARAMFLOAT1 7.0, account
    // "4300" in PARAMTEXT2, tax key 2 in PARAMINT1 and sort position 3 in PARAMINT2.
    const struct
    {
        const char* key;
        const char* text;
        double rate;
        const char* account;
        // Goes to PARAMINT1, the column that holds a reference to the rate in the "MWST" rows.
        // Here it is a number of its own: the 19 % rate is variant "1" but has tax key 3.
        int taxKey;
        int sort;
    } vat[] = {{"0", "steuerfrei", 0.0, "4100", 0, 1},
               {"1", "Normalsatz 19 %", 19.0, "4400", 3, 2},
               {"2", "ermäßigt 7 %", 7.0, "4300", 2, 3}};
    for (const auto& v : vat) {
        r.add("JYVPARAM", {{"PARAMNAME", "Mwst"},
                           {"PARAMVARIANTE", v.key},
                           {"PARAMTEXT1", v.text},
                           {"PARAMFLOAT1", v.rate},
                           {"PARAMTEXT2", v.account},
                           {"PARAMINT1", v.taxKey},
                           {"PARAMINT2", v.sort},
                           {"PARAMFLOAT2", 0.0},
                           {"PARAMFLOAT3", 0.0},
                           {"PARAMINT3", 0}});
    }
    // The variant is a running number, and the currency code lies in PARAMTEXT1. EUR has the rate
    // 1.0, against which the other two rates stand.
    const struct
    {
        const char* nr;
        const char* code;
        const char* text;
        double rate;
    } currencies[] = {
        {"0", "EUR", "Euro", 1.0}, {"1", "CHF", "Schweizer Franken", 0.95}, {"2", "USD", "US-Dollar", 1.08}};
    for (const auto& c : currencies) {
        r.add("JYVPARAM", {{"PARAMNAME", "WAEHRUNG"},
                           {"PARAMVARIANTE", c.nr},
                           {"PARAMTEXT1", c.code},
                           {"PARAMTEXT2", c.text},
                           {"PARAMFLOAT1", c.rate}});
    }
    r.add("JYVPARAM", {{"PARAMNAME", "WAEHRUNG"},
                       {"PARAMVARIANTE", "STD"},
                       {"PARAMTEXT1", "EUR"},
                       {"BESCHREIBUNG", "Standard-WÃ¤hrung"},
                       {"PARAMFLOAT1", 1.0}});
    // QDir::filePath() only joins the names: "/data/demo" gives "/data/demo/Dokumente". It neither
    // creates the folder nor checks that it exists, and a relative data folder leaves a relative
    // path in the table.
    r.add("JYVPARAM", {{"PARAMNAME", "Dokumente"},
                       {"PARAMVARIANTE", "Pfad"},
                       {"PARAMTEXT1", QDir(dataFolder).filePath("Dokumente")},
                       {"BESCHREIBUNG", "Dokumenten-Basispfad"}});
    r.add("JYVPARAM", {{"PARAMNAME", "Dokumente"},
                       {"PARAMVARIANTE", "Vorlagen"},
                       {"PARAMTEXT1", QDir(dataFolder).filePath("Vorlagen")},
                       {"BESCHREIBUNG", "Vorlagen-Verzeichnis"}});
    r.add("JYVPARAM",
          {{"PARAMNAME", "MultiLager"}, {"PARAMVARIANTE", "1"}, {"BESCHREIBUNG", "Mehrere Lager"}});
    // Single switches and names. Article flag 1 is named here, while flag 2 follows in
    // addArticleGroups() beside the values of both flags. The text "SORTKENNZ" is the name of a
    // column that the group tables there fill.
    r.add("JYVPARAM", {{"PARAMNAME", "MieteBerBasis"}, {"PARAMVARIANTE", "1"}, {"PARAMINT1", 1}});
    r.add("JYVPARAM", {{"PARAMNAME", "ArtKennz"}, {"PARAMVARIANTE", "1"}, {"PARAMTEXT1", "Farbe"}});
    r.add("JYVPARAM",
          {{"PARAMNAME", "ArtOberGruppen"}, {"PARAMVARIANTE", "Sort"}, {"PARAMTEXT1", "SORTKENNZ"}});
    // The general e-mail signature of branch 01 (rich text) and the one of invoices.
    r.add("JYVPARAMTEXT",
          {{"PARAMNAME", "EMAILSIGN"},
           {"PARAMTEXT", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                         "\\viewkind4\\uc1 \\pard\\f0\\fs20 Mit freundlichen Gr\\'fc\\'dfen\\par\r\n"
                         "\\b \\{VORNAME\\} \\{NACHNAME\\}\\b0\\par\r\n"
                         "Telefon \\{TELEFON\\}, Filiale \\{FILIALE\\}\\par\r\n}\r\n"},
           {"KENNZ1", "01"}});
    // Plain text, unlike the signature above: placeholders stand in angle brackets and umlauts are
    // written directly. In the rich text the braces of {VORNAME} need a backslash, as bare ones
    // would open an RTF group, and umlauts are hex escapes of code page 1252. No KENNZ1 is given,
    // so this row is not tied to a branch.
    r.add("JYVPARAMTEXT",
          {{"PARAMNAME", "EMAILSIGNRG"},
           {"PARAMTEXT", "Ihre Rechnung <AUFTRNR> finden Sie im Anhang.\r\nMit freundlichen Grüßen\r\n"
                         "<VORNAME> <NACHNAME>"}});

    // A change journal for the parameters. The table vdiv is shared by several kinds of records,
    // told apart by IDENTIFIKATION_STRING; other functions below put different things into the
    // same columns.
    const struct
    {
        // The running number within this kind of record; other kinds in vdiv start again at 1.
        int nr;
        const char* name;
        const char* action;
        // Only the day; the time of day is kept beside it as text, such as "08:15".
        QDate date;
        const char* time;
        const char* user;
    } journal[] = {
        {1, "ALLE PARAMETER", "Programm-Parameter Fenster wurde geöffnet", day(2026, 3, 2), "08:15", "ADMIN"},
        {2, "Mehrwertsteuersätze", "Dieser Parameter wurde wahrscheinlich bearbeitet", day(2026, 3, 2),
         "08:17", "ADMIN"},
        {3, "Währungen", "Parameter wurde geändert", day(2026, 3, 5), "14:02", "MAYER"},
        {4, "MWST", "Parameter manuell gespeichert", day(2026, 3, 9), "09:41", "ADMIN"},
    };
    // The account name is chosen from the user: "ADMIN" gives "admin" and anyone else gives
    // "hmayer". That fits only while the journal names no other users than ADMIN and MAYER.
    for (const auto& j : journal) {
        r.add("vdiv", {{"IDENTIFIKATION_KENNZ_01", j.nr},
                       {"IDENTIFIKATION_KENNZ_02", 2843},
                       {"IDENTIFIKATION_KENNZ_03", 741},
                       {"IDENTIFIKATION_STRING", "AENDERUNG_PARAMETER"},
                       {"STRING_KENNZ_200_01", j.name},
                       {"STRING_KENNZ_160_01", j.action},
                       {"DATETIME_01", j.date},
                       {"STRING_KENNZ_005_01", j.time},
                       {"STRING_KENNZ_010_01", j.user},
                       {"STRING_KENNZ_200_02", qstrcmp(j.user, "ADMIN") == 0 ? "admin" : "hmayer"},
                       {"MEMO_01", "DEMO-PC01"}});
    }
    r.add("Promotips", {{"ModulName", "DispoGrafik"}, {"TipDate", at(2026, 2, 1, 9, 0)}});
    r.add("Promotips", {{"ModulName", "TransportLogistik"}, {"TipDate", at(2026, 2, 15, 9, 0)}});
}

// Adds the protected objects with each user's code for them, then the rights of the companion
// programs. The first part uses JYVUSE3 for the objects and JYVUSE2 for the users' codes; the
// second does the same with the "_a" tables, where an application name is part of each row.
void addObjects(RowList& r)
{
    // These keys are used twice, once for the object rows and once for each user, so a new entry
    // here adds one object row and three user rows.
    const struct
    {
        const char* key;
        const char* name;
        int group;
    } objects[] = {
        {"menAuftrag", "Menü Auftrag", 0},
        {"menFakt", "Menü Faktura", 0},
        {"menStamm", "Menü Stammdaten", 0},
        {"menOptPar", "Menü Optionen Parameter", 0},
        {"menTourenLogistik", "Menü Lager -> Touren-Logistik", 0},
        {"fldEKPreisLesen", "Feld EK-Preis lesen", 0},
        {"fldEKPreisÄndern", "Feld EK-Preis ändern", 0},
        {"BestellungFreigeben", "Bestellung freigeben (auf \"Schreiben\" setzen)", 0},
        {"SelectCompany", "Darf Firma wechseln, FirmenID-Modul (auf \"Schreiben\" setzen)", 0},
        {"FrmStPfAdrADR", "Stammdaten Adressen", 0},
        {"CARNET", "-Carnet-Modul", 0},
        {"TranspLogistikStatusRollt", "Transport-Logistik:Status \"Rollt\"(auf \"Schreiben\" setzen)", 1},
        {"TranspLogistikStatusDispo", "Transport-Logistik:Status \"Dispo\"(auf \"Schreiben\" setzen)", 1},
        {"01. InfoCenter Seite Umsatz generell", "01. InfoCenter Seite Umsatz generell", 0},
        {"05.3 InfoCenter Lageberichte Kulanz-Anträge", "05.3 InfoCenter Lageberichte Kulanz-Anträge", 0},
    };
    for (const auto& o : objects)
        r.add("JYVUSE3", {{"KEYCODE", o.key}, {"BEZEICHNUNG", o.name}, {"KeyGroup", o.group}});

    // Two codes for each user: menuCode for keys that begin with "men" or "fld", partCode for the
    // rest. SCHULZ is left out and has no rows in JYVUSE2.
    const struct
    {
        const char* user;
        int menuCode;
        int partCode;
    } users[] = {{"ADMIN", 2, 8}, {"MAYER", 2, 4}, {"MUELLER", 1, 2}};
    for (const auto& u : users) {
        // Every user gets a row for every object: 3 users and 15 objects make 45 rows. For MAYER,
        // "menAuftrag" gets 2 and "CARNET" gets 4.
        for (const auto& o : objects) {
            // Read as UTF-8 because one key contains an umlaut. The prefix test respects case, so
            // a key beginning with "Men" would count as a part and not as a menu.
            const QString key = QString::fromUtf8(o.key);
            const bool visibleKind = key.startsWith("men") || key.startsWith("fld");
            r.add("JYVUSE2", {{"USERNAME", u.user},
                              {"KEYCODE", o.key},
                              {"CODE", visibleKind ? u.menuCode : u.partCode},
                              {"CODE2", 0}});
        }
    }
    // A duplicate row, as older installations have them.
    r.add("JYVUSE2", {{"USERNAME", "MAYER"}, {"KEYCODE", "menAuftrag"}, {"CODE", 1}, {"CODE2", 0}});

    // Rights of the appointment program. LFDNR and KEYCODE have to be the same in the definition
    // row and in the user's row, so both are written from the same entry.
    const struct
    {
        int nr;
        const char* key;
        const char* text;
    } terminRights[] = {
        {5, "TERMIN_MANAGER", "<b>Termin-Manager</b><br>Sieht nur eigene Termine (für mich / von mir)."},
        {10, "TERMIN_MANAGER_AUFGABEN", "<b>Aufgaben</b><br>Sieht die Seite Aufgaben."},
        {15, "TERMIN_MANAGER_PERSONEN", "<b>Personen</b><br>Sieht den Bereich Personen."},
        {55, "TERMIN_MANAGER_DELETE",
         "<b>Bearbeiten</b><br>Eigene Termine und Aufgaben anlegen, ändern, löschen."},
    };
    for (const auto& t : terminRights) {
        r.add(
            "jyvuse3_a",
            {{"LFDNR", t.nr}, {"ANWENDUNG", "Termin-Manager"}, {"KEYCODE", t.key}, {"BEZEICHNUNG", t.text}});
        // A right that is off is stored as a row with CODE 0, not left out. With the limit of 10,
        // MAYER has the rights 5 and 10, while 15 and 55 are off. No other user gets rows for this
        // program.
        r.add("jyvuse2_a", {{"LFDNR", t.nr},
                            {"USERNAME", "MAYER"},
                            {"ANWENDUNG", "Termin-Manager"},
                            {"KEYCODE", t.key},
                            {"CODE", t.nr <= 10 ? 1 : 0}});
    }

    // The other three companion programs: their whole catalogues; ADMIN holds every right,
    // MAYER a few, MUELLER none yet (his pages stay empty until the rights are distributed).
    const struct
    {
        // A reference to the catalogue's constant, not a copy; it has to live as long as the table
        // is in use.
        const QString& anwendung;
        // Key codes switched on for MAYER. A code that the catalogue does not contain has no
        // effect and raises no error, since only catalogue entries are gone through.
        QStringList mayer;
    } companions[] = {
        {kAnwendungCrm, {"CRM_KONTAKTE", "CRM_KONTAKTE_EDIT", "CRM_AUFTRAG", "CRM_BEMERKUNGEN"}},
        {kAnwendungTransporte, {"TRANS_TRANSPORTE", "TRANS_AUSGEBEN_EINBUCHEN"}},
        {kAnwendungJyvantoSync, {"OUTLOOK_QUORAN", "OUTLOOK_TERMINE_FUER_MICH", "OUTLOOK_KONTAKTE"}},
    };
    // For each right in the catalogue this writes one definition row and two user rows. ADMIN gets
    // CODE 1 without a look at the list; for MAYER the list decides, so "CRM_AUFTRAG" gives 1 and
    // a right not named there gives 0.
    for (const auto& c : companions) {
        for (const CompanionRight& right : companionRightsOf(c.anwendung)) {
            r.add("jyvuse3_a", {{"LFDNR", right.lfdnr},
                                {"ANWENDUNG", right.anwendung},
                                {"KEYCODE", right.keycode},
                                {"BEZEICHNUNG", right.germanText}});
            for (const char* user : {"ADMIN", "MAYER"}) {
                const bool on = qstrcmp(user, "ADMIN") == 0 || c.mayer.contains(right.keycode);
                r.add("jyvuse2_a", {{"LFDNR", right.lfdnr},
                                    {"USERNAME", user},
                                    {"ANWENDUNG", right.anwendung},
                                    {"KEYCODE", right.keycode},
                                    {"CODE", on ? 1 : 0}});
            }
        }
    }
}

// Adds log-ins, workstation entries and samples of the scan, mail and transfer logs. The first two
// follow the given date so that they look recent whenever the data is created; the log samples
// keep fixed dates in March 2026.
void addJournals(RowList& r, const QDate& today)
{
    // Dates are counted back from today: with 10 March 2026, ADMIN's two rows fall on 9 March,
    // MAYER's on 10 March and the last two on 3 March. An invalid date passed in would stay
    // invalid in all of them.
    const struct
    {
        const char* user;
        const char* account;
        // Goes to VORGANGSART. The list includes 1, 2, 9 and 100, so more than one kind of event
        // is present.
        int kind;
        QDate date;
        const char* time;
        const char* branch;
    } logins[] = {
        {"ADMIN", "admin", 1, today.addDays(-1), "08:14:55", "01"},
        {"ADMIN", "admin", 2, today.addDays(-1), "17:30:12", "01"},
        {"MAYER", "hmayer", 1, today, "07:58:03", "02"},
        {"MAYER", "hmayer", 100, today, "08:20:40", "02"},
        {"MUELLER", "jmueller", 1, today.addDays(-7), "06:45:00", "01"},
        {"SCHULZ", "pschulz", 9, today.addDays(-7), "07:01:30", "03"},
    };
    for (const auto& l : logins) {
        r.add("LOGINS", {{"USERKURZNAME", l.user},
                         {"AccountName", l.account},
                         {"PCNAME", "DEMO-PC01"},
                         {"VORGANGSART", l.kind},
                         {"DATUM", l.date},
                         {"ZEIT", l.time},
                         {"FILIALE", l.branch},
                         {"PROGVERSION", "8.4.1.2201"}});
    }
    // One row for each of two accounts, with different computers and program versions, so a list
    // by version has two different entries to show.
    r.add("KENNZ9", {{"KENNZ", "admin"},
                     {"TEXT2", "ADMIN"},
                     {"VARIANTE", "DEMO-PC01"},
                     {"ERFDATUM", today},
                     {"ERFZEIT", "08:14:55"},
                     {"TEXT3", "8.4.1.2201"},
                     {"ERFUSER", "ADMIN"}});
    r.add("KENNZ9", {{"KENNZ", "hmayer"},
                     {"TEXT2", "MAYER"},
                     {"VARIANTE", "DEMO-PC02"},
                     {"ERFDATUM", today},
                     {"ERFZEIT", "07:58:03"},
                     {"TEXT3", "8.4.0.2150"},
                     {"ERFUSER", "MAYER"}});

    // The three log rows belong together: order 1001 appears in each, address 5001 in the scan and
    // mail rows, and delivery note 7001 in the scan and transfer rows. Address 5001 itself is
    // created in addAddressFlags().
    r.add("JyvantoCopyScan", {{"ProcessDateTime", at(2026, 3, 4, 10, 12)},
                              {"Directory", "/scan/eingang"},
                              {"FileName", "scan_0001.pdf"},
                              {"DruckdatumZeit", at(2026, 3, 4, 10, 0)},
                              {"Status", 1},
                              {"FormularArt", "Lieferschein"},
                              {"TargetDirectory", "/archiv/auftraege/1001"},
                              {"TargetFileName", "LS_1001.pdf"},
                              {"AdrNr", 5001},
                              {"AuftrNr", 1001},
                              {"LieferscheinNr", 7001},
                              {"AktuelleSeitenNr", 1},
                              {"GesamtSeitenAnzahl", 1}});
    r.add("SMTP_PROTOCOL", {{"SEND_DATETIME", at(2026, 3, 4, 11, 30)},
                            {"MAIL_SENDER", "h.mayer@demo.example"},
                            {"MAIL_RECIPIENT", "kunde@example.org"},
                            {"MAIL_SUBJECT", "Ihr Angebot 1001"},
                            {"MAIL_BODY", "Sehr geehrte Damen und Herren, anbei unser Angebot."},
                            {"StatusText", "gesendet"},
                            {"AUFTRNR", 1001},
                            {"ADRNR", 5001},
                            {"ERFUSER", "MAYER"},
                            {"ERFDAT", at(2026, 3, 4, 11, 30)},
                            {"VorgangNr", 1}});
    r.add("WS_LOG", {{"ACTION_DATE", at(2026, 3, 5, 6, 0)},
                     {"ACTION_TEXT", "Lieferschein übertragen"},
                     {"ACTION_STATUS", 1},
                     {"AUFTRNR", 1001},
                     {"LIEFSCHNR", 7001},
                     {"PLZ", "20095"},
                     {"FILENAME", "ls_7001.xml"},
                     {"ACTION_TYPE", 3}});
}

// Builds the article groups in three levels and one article that uses them. Each level names its
// parent by text and not by id, so renaming a group means changing the levels below it, the
// article and, for "Beschallung", the user's favourite.
void addArticleGroups(RowList& r)
{
    // The top level. ID_ID repeats the ID, and the company numbers 10 and 11 are those of the
    // users. "Mobiliar" has no groups below it and so shows a branch without children.
    const struct
    {
        int id;
        const char* name;
        const char* text;
        int sort;
        int company;
    } mains[] = {{1, "Beschallung", "Ton- und Beschallungstechnik", 1, 10},
                 {2, "Licht", "Lichttechnik", 2, 10},
                 {3, "Mobiliar", "Tische, Stühle, Zelte", 3, 11}};
    for (const auto& m : mains) {
        r.add("ARTGRUPP", {{"ID", m.id},
                           {"ID_ID", m.id},
                           {"GRUPPENBEZ", m.name},
                           {"BEZEICHNUNG", m.text},
                           {"SORTKENNZ", m.sort},
                           {"FirmenID", m.company}});
    }
    // The second level; the sort number starts again at 1 under each main group, so it orders
    // siblings only.
    const struct
    {
        const char* main;
        const char* group;
        const char* text;
        int sort;
    } groups[] = {{"Beschallung", "Lautsprecher", "Aktive und passive Lautsprecher", 1},
                  {"Beschallung", "Mikrofone", "Funk- und Kabelmikrofone", 2},
                  {"Licht", "Scheinwerfer", "Scheinwerfer und Strahler", 1}};
    for (const auto& g : groups) {
        r.add("AGRUPPEN",
              {{"OBERGRUPPE", g.main}, {"GRUPPE", g.group}, {"BEZEICHNUNG", g.text}, {"SORTKENNZ", g.sort}});
    }
    // The third level, found by main group, group and name together. The description repeats the
    // name. The last entry has an empty name beneath "Scheinwerfer", next to "LED", so readers of
    // this table have to cope with an unnamed subgroup.
    const struct
    {
        const char* main;
        const char* group;
        const char* sub;
        int sort;
    } subs[] = {{"Beschallung", "Lautsprecher", "Aktiv", 1},
                {"Beschallung", "Lautsprecher", "Passiv", 2},
                {"Beschallung", "Mikrofone", "Funk", 1},
                {"Licht", "Scheinwerfer", "LED", 1},
                {"Licht", "Scheinwerfer", "", 2}};
    for (const auto& s : subs) {
        r.add("AGRUPP2", {{"OBERGRUPPE", s.main},
                          {"GRUPPE", s.group},
                          {"UNTGRUPPE", s.sub},
                          {"BEZEICHNUNG", s.sub},
                          {"SORTKENNZ", s.sort}});
    }
    // Its three group texts name an existing path through the tables above: Beschallung,
    // Lautsprecher, Aktiv. The next row refers to the article by its number.
    r.add("MART", {{"ARTNR", "LS-1000"},
                   {"BEZEICHNUNG", "Aktivlautsprecher 12\""},
                   {"TYP", "L12A"},
                   {"ARTIKELART", 1},
                   {"OBERGRUPPE", "Beschallung"},
                   {"GRUPPE", "Lautsprecher"},
                   {"UNTGRUPPE", "Aktiv"},
                   {"EINHEIT", "Stk"},
                   {"VKPREIS1", 45.0},
                   {"FirmenID", 10},
                   {"INAKTIV", 0}});
    r.add("FER_STLIS_STANDARD", {{"ARTNR", "LS-1000"}, {"ERFDAT", QDate(2026, 1, 12)}, {"ERFUSER", "ADMIN"}});
    // Values of the article flags (flag 1 "Farbe", flag 2 "Zustand").
    r.add("JYVPARAM", {{"PARAMNAME", "ArtKennz"}, {"PARAMVARIANTE", "2"}, {"PARAMTEXT1", "Zustand"}});
    // The table number follows the flag: values of flag 1 are in KENNZ1 and those of flag 2 in
    // KENNZ2. The description is joined as UTF-8 text, giving "Gehäuse Weiß"; the KENNZ2 rows name
    // no description column.
    for (const char* colour : {"Blau", "Rot", "Schwarz", "Weiß"})
        r.add("KENNZ1", {{"KENNZEICHEN", colour}, {"BEZEICHNUNG", QStringLiteral("Gehäuse ") + colour}});
    for (const char* state : {"Gebraucht", "Neu", "Vorführgerät"})
        r.add("KENNZ2", {{"KENNZEICHEN", state}});
}

// Prepares a value for binding: dates become ISO text, so their stored form does not depend on how
// the database driver writes dates. "2026-03-04" also sorts correctly as text. Numbers pass
// through unchanged, and so does an empty QVariant, which is how the add functions write NULL.
QVariant bindValue(const QVariant& v)
{
    // A date without a time stays without one, even in columns named DATETIME; only a QDateTime
    // gets the time part.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Makes character data a QString, so the driver binds it as text and not as binary data.
    if (v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::Char ||
        v.typeId() == QMetaType::QString)
        return v.toString();
    return v;
}

} // namespace

// Vocabularies of the data-aware table editors: order kinds, repair reasons,
// project timing kinds and the logistics flags of warehouse and transport.
void addTableVocabularies(RowList& r)
{
    const char* const orderKinds[] = {"Vermietung", "Verkauf", "Service", "Reparatur"};
    // Serves both as ID and as AUFTRAGSART, so the order kinds get 1 to 4 in both columns.
    int number = 0;
    for (const char* kind : orderKinds) {
        ++number;
        r.add("auftragsarten", {{"ID", number}, {"AUFTRAGSART", number}, {"AUFTRAGSART_BEZEICHNUNG", kind}});
    }
    const char* const reasons[] = {"Defekt beim Kunden", "Transportschaden", "Wartung fällig"};
    // Starts the count again; otherwise the reasons would continue at 5. The increment in the loop
    // comes before the use, so they get 1 to 3.
    number = 0;
    for (const char* reason : reasons)
        r.add("repagrund", {{"ID", ++number}, {"RepaGrundText", reason}});
    // The two kinds mirror each other: setting up has the day offset -1 with base 0, and taking
    // down has +1 with base 1. Only the first is marked as standard.
    r.add("ProjektTimingArt", {{"TimingArt", 1},
                               {"Bezeichnung", "Aufbau"},
                               {"DatumPlusMinus", -1},
                               {"DatumPlusMinusBasis", 0},
                               {"Standard", 1},
                               {"StandardZeitVon", "08:00"},
                               {"StandardZeitBis", "16:00"},
                               {"Color", 0x0000C0}});
    r.add("ProjektTimingArt", {{"TimingArt", 2},
                               {"Bezeichnung", "Abbau"},
                               {"DatumPlusMinus", 1},
                               {"DatumPlusMinusBasis", 1},
                               {"Standard", 0},
                               {"StandardZeitVon", "09:00"},
                               {"StandardZeitBis", "18:00"},
                               {"Color", 0}});
    // The area is part of the parameter name and the flag is the variant: area "L" with flag "K"
    // is stored as LOG_KENNZ_L, variant K, with its print mark in PARAMINT1. The same letter could
    // therefore be used in both areas.
    const struct
    {
        const char* area;
        const char* flag;
        const char* text;
        int print;
    } flags[] = {{"L", "K", "Kommissioniert", 1},
                 {"L", "V", "Verpackt", 0},
                 {"T", "A", "Anlieferung mit Hebebühne", 1}};
    for (const auto& f : flags) {
        r.add("JYVPARAM", {{"PARAMNAME", QStringLiteral("LOG_KENNZ_%1").arg(QLatin1String(f.area))},
                           {"PARAMVARIANTE", f.flag},
                           {"PARAMTEXT1", f.text},
                           {"PARAMINT1", f.print}});
    }
}

namespace {

// Cost types, product groups and commission rates, and two templates of the order
// budget assistant.
void addBudgetsAndCommissions(RowList& r)
{
    // Account 4900 is the only one with KENNZ1 at 0. The budget templates at the end of this
    // function use 4100, 4200 and 4300 from this list.
    const struct
    {
        const char* account;
        const char* name;
        int offered;
    } costTypes[] = {{"4100", "Personalkosten Aufbau", 1},
                     {"4200", "Transportkosten", 1},
                     {"4300", "Fremdleistungen", 1},
                     {"4400", "Mietkosten Fremdgeräte", 1},
                     {"4900", "Sonstige Kosten (intern)", 0}};
    for (const auto& c : costTypes)
        r.add("KOSTENART", {{"KONTO", c.account}, {"BEZEICHNUNG", c.name}, {"KENNZ1", c.offered}});
    // The group number is also built into the key, so 10 gives "DEMOXXXXWG10" and distinct numbers
    // keep the keys distinct. The rate is the group's own; a person's rate may differ from it.
    const struct
    {
        int number;
        const char* name;
        double rate;
    } groups[] = {{10, "Bühnentechnik", 3.5},
                  {20, "Lichttechnik", 4.0},
                  {30, "Tontechnik", 4.0},
                  {40, "Zelte und Mobiliar", 2.5},
                  {50, "Verbrauchsmaterial", 1.0}};
    for (const auto& g : groups)
        r.add("WARENGRUPPEN", {{"ID_STRING", QStringLiteral("DEMOXXXXWG%1").arg(g.number)},
                               {"WARENGRUPPEN_NR", g.number},
                               {"BEZEICHNUNG", g.name},
                               {"PROVPROZ", g.rate}});
    // Rates by person, tied to the staff by short code. MAYER has 5.0 for group 20, where the
    // group itself has 4.0, while for group 10 both are 3.5.
    const struct
    {
        const char* code;
        int group;
        const char* name;
        double rate;
    } rates[] = {
        {"MAYER", 10, "Bühnentechnik", 3.5}, {"MAYER", 20, "Lichttechnik", 5.0}, {"MUELLER", 0, "", 0}};
    // The entry for MUELLER has group 0 and no name; both tests then give an empty QVariant, so
    // description and rate are stored as NULL and not as an empty text and 0.
    for (const auto& p : rates)
        r.add("PROVISIONEN", {{"KURZZEICHEN", p.code},
                              {"WARENGRUPPE", p.group},
                              {"BEZEICHNUNG", p.name[0] ? QVariant(p.name) : QVariant()},
                              {"PROVPROZ", p.group ? QVariant(p.rate) : QVariant()}});
    // Two budget templates, BUDGASSI0 and BUDGASSI1. Variant "0" holds the template's title and
    // the two-digit variants hold its lines; the numbering may have gaps, as between "02" and
    // "05".
    const struct
    {
        const char* name;
        const char* variant;
        const char* text;
        // A null pointer and an empty text differ here: the title rows get NULL in PARAMTEXT2,
        // while the line "Reserve" gets an empty text.
        const char* account;
    } budgets[] = {
        {"BUDGASSI0", "0", "Projekt-Standard", nullptr}, {"BUDGASSI0", "01", "Personalkosten Aufbau", "4100"},
        {"BUDGASSI0", "02", "Transportkosten", "4200"},  {"BUDGASSI0", "05", "Reserve", ""},
        {"BUDGASSI1", "0", "Messebau", nullptr},         {"BUDGASSI1", "01", "Fremdleistungen", "4300"}};
    for (const auto& b : budgets)
        r.add("JYVPARAM", {{"PARAMNAME", b.name},
                           {"PARAMVARIANTE", b.variant},
                           {"PARAMTEXT1", b.text},
                           {"PARAMTEXT2", b.account ? QVariant(b.account) : QVariant()}});
}

// Names and values of a few address and contact flags, and addresses holding them.
void addAddressFlags(RowList& r)
{
    // A negative number gives a flag its name and the positive one lists its values: -1 is
    // "Kundenart", and 1 has "GK" and "KK". Numbers 1 and 2 stand for KENNZ1 and KENNZ2 of ADR,
    // and 101 for KENNZ1 of ADRANSPR.
    const struct
    {
        int flag;
        const char* shortName;
        const char* text;
    } flags[] = {{-1, "xxxxxx", "Kundenart"}, {1, "GK", "Großkunde"},      {1, "KK", "Kleinkunde"},
                 {-2, "xxxxxx", "Bonität"},   {2, "A", "Sehr gut"},        {2, "C", "Nur Vorkasse"},
                 {-101, "xxxxxx", "Funktion"}, {101, "GF", "Geschäftsführung"}, {101, "EK", "Einkauf"}};
    for (const auto& f : flags)
        r.add("ADRKENNZ", {{"FUER_KENNZ", f.flag}, {"KURZNAME", f.shortName}, {"BEZEICHNUNG", f.text}});
    // The short names must exist for the matching flag number: address 5001 with "GK" and "A"
    // reads as "Großkunde" and "Sehr gut". The contact rows use the values of flag 101.
    r.add("ADR", {{"ADRNR", 5001}, {"KURZNAME", "MUSTERBAU"}, {"KENNZ1", "GK"}, {"KENNZ2", "A"}});
    r.add("ADR", {{"ADRNR", 5002}, {"KURZNAME", "SCHMIDT"}, {"KENNZ1", "KK"}, {"KENNZ2", "C"}});
    r.add("ADRANSPR", {{"ADRNR", 5001}, {"KENNZ1", "GF"}});
    r.add("ADRANSPR", {{"ADRNR", 5002}, {"KENNZ1", "EK"}});
}

// Appointment kinds and types, shipping kinds, two job kinds and one order appointment rule.
void addAppointmentSettings(RowList& r)
{
    // Appointment kinds. The short name goes to PARAMTEXT2 and the long text to PARAMTEXT1, while
    // the two type numbers point to the TERMINTYP variants below: kind "03" has 2 and 2, which is
    // "Timing".
    const struct
    {
        const char* nr;
        const char* shortName;
        const char* text;
        int sort;
        int typeMain;
        int typeCalendar;
        // Colours are plain numbers and may be negative, as in the last entry, so code reading
        // them needs a signed type.
        qint64 background;
        qint64 font;
    } kinds[] = {
        {"01", "ANL", "Anlieferung", 1, 1, 1, 0x80FFFF, 0},
        {"02", "ABH", "Abholung", 2, 1, 1, 0xFFE0C0, 0x800000},
        {"03", "AUF", "Aufbau", 3, 2, 2, 0xC0FFC0, 0},
        {"04", "MON", "Montage", 4, 3, 3, 0, 0},
        {"10", "INT", "Interner Termin", 0, 0, 0, -16777211, 0}, // clWindow, as the suite stores it
    };
    for (const auto& k : kinds) {
        r.add("JYVPARAM", {{"PARAMNAME", "TERMINART"},
                           {"PARAMVARIANTE", k.nr},
                           {"PARAMTEXT2", k.shortName},
                           {"PARAMTEXT1", k.text},
                           {"PARAMINT1", k.sort},
                           {"PARAMINT2", k.typeMain},
                           {"PARAMINT3", k.typeCalendar},
                           {"PARAMINT4", k.background},
                           {"PARAMINT5", k.font}});
    }
    // The types the kinds refer to; removing a number used above would leave kinds without a type.
    const struct
    {
        const char* nr;
        const char* text;
        const char* description;
        int colour;
    } types[] = {{"0", "Allgemein", "", 0},
                 {"1", "Logistik", "Anlieferung, Abholung", 0xA0E0FF},
                 {"2", "Timing", "Auftragsplanung, Aufbau, Abbau", 0xC0FFC0},
                 {"3", "Arbeitszeit", "Konkreter Termin", 0},
                 {"4", "Projekt-Termin", "", 0},
                 {"5", "Milestone", "noch nicht verwendet", 0}};
    // The number is stored twice, as text in the variant and as an integer in PARAMINT1. toInt()
    // gives 0 for text that is not a number, so a variant with letters would share the number of
    // "Allgemein".
    for (const auto& t : types) {
        r.add("JYVPARAM", {{"PARAMNAME", "TERMINTYP"},
                           {"PARAMVARIANTE", t.nr},
                           {"PARAMTEXT1", t.text},
                           {"PARAMTEXT2", t.description},
                           {"PARAMINT1", QString::fromLatin1(t.nr).toInt()},
                           {"PARAMINT2", t.colour}});
    }
    for (const char* shipping : {"Anlieferung", "Selbstabholung", "Spedition"})
        r.add("VERSART", {{"Bezeichnung", shipping}});
    // The two jobs are articles with ARTIKELART 4, in the same table as ordinary articles, which
    // have 1 here. They name no group and no company.
    r.add("MART", {{"ARTNR", "JOB-AUFBAU"}, {"BEZEICHNUNG", "Aufbau"}, {"ARTIKELART", 4}, {"INAKTIV", 0}});
    r.add("MART", {{"ARTNR", "JOB-ABBAU"}, {"BEZEICHNUNG", "Abbau"}, {"ARTIKELART", 4}, {"INAKTIV", 0}});
    // One rule in the shared table vdiv, with a column layout of its own. It refers to other demo
    // rows by text: "Aufbau" is an appointment kind, "Anlieferung" a shipping kind and MUELLER a
    // user.
    r.add("vdiv", {{"IDENTIFIKATION_STRING", "AUFTRAG_TERMIN_OPTIONEN"},
                   {"IDENTIFIKATION_KENNZ_01", 1},
                   {"IDENTIFIKATION_KENNZ_02", 1},
                   {"IDENTIFIKATION_KENNZ_03", 0},
                   {"STRING_KENNZ_160_01", "Aufbau"},
                   {"STRING_KENNZ_010_01", "Aufbau"},
                   {"STRING_KENNZ_020_01", "DispoVon"},
                   {"INTEGER_02", -1},
                   {"STRING_KENNZ_005_01", "08:00"},
                   {"STRING_KENNZ_040_01", "Anlieferung"},
                   {"STRING_KENNZ_200_01", "Aufbau"},
                   {"STRING_KENNZ_020_02", "Miete"},
                   {"STRING_KENNZ_010_02", "MUELLER"},
                   {"INTEGER_03", 0}});
}

} // namespace

// Lists kept as a whole: banks, article units in the form languages, order
// cancellation reasons and the DATEV ranges for customers.
void addLists(RowList& r)
{
    // Sets the order of the form languages, D, GB and F, in PARAMTEXT1 to PARAMTEXT3. The unit
    // texts below use the same three columns in the same order.
    r.add("JYVPARAM", {{"PARAMNAME", "FormSprachen"},
                       {"PARAMVARIANTE", "1"},
                       {"PARAMTEXT1", "D"},
                       {"PARAMTEXT2", "GB"},
                       {"PARAMTEXT3", "F"}});
    r.add("JYVPARAM", {{"PARAMNAME", "BANK"},
                       {"PARAMVARIANTE", "SPK"},
                       {"PARAMTEXT1", "Stadtsparkasse"},
                       {"PARAMTEXT2", "SSKMDEMMXXX"},
                       {"PARAMTEXT3", "DE02701500000000012345"}});
    // One line for each unit, one column for each language: with i = 1 the row is variant "1" with
    // "Stk", "pcs" and "pce". The loop runs to a fixed 3, so a new line here also needs a higher
    // limit there.
    const char* const units[][3] = {{"Std", "h", "h"}, {"Stk", "pcs", "pce"}, {"Tag", "day", "jour"}};
    for (int i = 0; i < 3; ++i)
        r.add("JYVPARAM", {{"PARAMNAME", "ARTEINHEIT"},
                           {"PARAMVARIANTE", QString::number(i)},
                           {"PARAMTEXT1", units[i][0]},
                           {"PARAMTEXT2", units[i][1]},
                           {"PARAMTEXT3", units[i][2]}});
    // Names the unit by its German text, which must match PARAMTEXT1 of one of the units above.
    r.add("JYVPARAM", {{"PARAMNAME", "JOBCAL"}, {"PARAMVARIANTE", "STD"}, {"PARAMTEXT1", "Std"}});
    const char* const reasons[] = {"Zu teuer", "Termin passt nicht", "Anderer Anbieter"};
    // The variant has at least two digits, so 0 becomes "00"; this keeps the order by text equal
    // to the order by number up to 99. PARAMINT1 holds the plain number as well.
    for (int i = 0; i < 3; ++i)
        r.add("JYVPARAM", {{"PARAMNAME", "AUFTRABSAGE"},
                           {"PARAMVARIANTE", QString::asprintf("%.2d", i)},
                           {"PARAMTEXT1", reasons[i]},
                           {"PARAMINT1", i}});
    // Number ranges by initial letters. The ranges do not overlap, and the value in last lies
    // within its range: "S" has 17104 between 17100 and 17499. "SCH" has a range of its own beside
    // "S", so a lookup has to prefer the longer match.
    const struct
    {
        const char* letters;
        int last;
        int from;
        int to;
    } ranges[] = {{"A", 10012, 10000, 16999}, {"S", 17104, 17100, 17499}, {"SCH", 17500, 17500, 18299}};
    // The columns do not follow the usual order from, to, last: PARAMINT1 takes last, and the
    // limits follow in PARAMINT2 and PARAMINT3.
    for (const auto& range : ranges)
        r.add("JYVPARAM", {{"PARAMNAME", "DKR_DEBITOREN"},
                           {"PARAMVARIANTE", range.letters},
                           {"PARAMINT1", range.last},
                           {"PARAMINT2", range.from},
                           {"PARAMINT3", range.to}});
    r.add("JYVPARAM", {{"PARAMNAME", "DKR_DEBIT_USE"}, {"PARAMVARIANTE", "1"}});
}

// Single articles of company 2 whose inventory number is given twice, for the tools'
// duplicate removal; a number shared by another article stays.
void addDuplicateSingleArticles(RowList& r)
{
    // The articles come before their single pieces, which refer to them by ARTNR. Company 2
    // appears nowhere else in the demo rows.
    for (const char* artNr : {"FUNK-100", "FUNK-200"})
        r.add("MART", {{"ARTNR", artNr},
                       {"BEZEICHNUNG", QStringLiteral("Funkmikrofon ") + artNr},
                       {"ARTIKELART", 1},
                       {"EINHEIT", "Stk"},
                       {"FirmenID", 2},
                       {"INAKTIV", 0}});
    // Pieces 1 and 2 of FUNK-100 share INV-4711, which is the duplicate within one article.
    // FUNK-200 has INV-4711 too, but only once, so that is the shared number which stays. LFDNR
    // counts within each article and tells the two equal pieces apart.
    const struct
    {
        const char* artNr;
        const char* number;
        int lfdNr;
    } singles[] = {{"FUNK-100", "INV-4711", 1},
                   {"FUNK-100", "INV-4711", 2},
                   {"FUNK-100", "INV-4712", 3},
                   {"FUNK-200", "INV-4711", 1},
                   {"FUNK-200", "INV-4800", 2}};
    for (const auto& s : singles)
        r.add("MARTEINZ", {{"ARTNR", s.artNr}, {"INVENTARNR", s.number}, {"LFDNR", s.lfdNr}});
}

// Standard head and foot texts of the printed forms, as the rich edits store them.
void addFormTexts(RowList& r)
{
    // Opens the RTF group and leaves it open; the closing brace is added after each body. The
    // space at the end finishes the font size command and is not printed, so a body could even
    // begin with a digit.
    const QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                        "\\f0\\fs20 ");
    struct Text
    {
        // Form, area, part and language together identify a text; the first form has its head text
        // in two languages. Part 1 holds the opening text and part 2 the closing one.
        int form, area, part;
        const char* language;
        // RTF without the outer braces. It is read as Latin-1, so umlauts have to be written as
        // hex escapes, and inner braces must be balanced or the final brace closes the wrong
        // group.
        const char* body;
    };
    const Text texts[] = {
        {1, 2, 1, "D",
         "Sehr geehrte Damen und Herren,\\par\\par wir bedanken uns f\\'fcr Ihre Anfrage und bieten Ihnen "
         "die folgenden Mietartikel an:\\par"},
        {1, 2, 2, "D",
         "Wir freuen uns auf Ihren Auftrag.\\par\\par Mit freundlichen Gr\\'fc\\'dfen\\par "
         "{\\b <VORNAME> <NACHNAME>}\\par Telefon <TELEFON>, E-Mail <EMAIL>\\par"},
        {1, 2, 1, "E",
         "Dear Sir or Madam,\\par\\par thank you for your enquiry. We are pleased to offer:\\par"},
        {2, 1, 1, "D", "Vielen Dank f\\'fcr Ihren Auftrag. Wir liefern wie folgt:\\par"},
        {3, 2, 2, "D",
         "Zahlbar innerhalb von {\\b 14 Tagen} ohne Abzug.\\par Ihr Ansprechpartner: <VORNAME> <NACHNAME>, "
         "<FILIALE>\\par"},
        {8, 1, 2, "D", "Ware in einwandfreiem Zustand erhalten:\\par\\par ______________________\\par"},
    };
    for (const Text& t : texts)
        r.add("FormText", {{"FormNr", t.form},
                           {"Bereich", t.area},
                           {"Teil", t.part},
                           {"SPRACHE", t.language},
                           {"FILIALE", ""},
                           {"STANDARDTEXT", head + QString::fromLatin1(t.body) + QLatin1Char('}')}});
}

// Deleted and archived documents as the suite's programs record them.
void addDeletedRecords(RowList& r)
{
    // Records of deleted, archived and changed documents for the shared table vdiv. The kind
    // becomes IDENTIFIKATION_STRING, and nr starts again at 1 for each kind.
    const struct
    {
        const char* kind;
        int nr;
        int number;
        // For invoices a two-letter code such as "RE" or "GU", for orders a digit as text; the two
        // go to different columns.
        const char* status;
        QDateTime when;
        const char* user;
        int address;
        const char* shortName;
        const char* name;
    } documents[] = {
        {"GELOESCHTE_RECHNUNGEN", 1, 40112, "RE", at(2025, 11, 4, 10, 12), "MAYER", 10001, "MUSTER",
         "Muster GmbH"},
        {"GELOESCHTE_RECHNUNGEN", 2, 40187, "GU", at(2026, 2, 17, 16, 40), "ADMIN", 10002, "EVENTAG",
         "Event AG"},
        {"GELOESCHTE_AUFTRAEGE", 1, 70015, "2", at(2025, 12, 31, 23, 59), "ADMIN", 10001, "MUSTER",
         "Muster GmbH"},
        {"GELOESCHTE_AUFTRAEGE", 2, 70044, "3", at(2026, 1, 8, 9, 5), "MAYER", 10003, "STADTHALLE",
         "Stadthalle Nord"},
        {"GELOESCHTE_AUFTRAEGE", 3, 70051, "7", at(2026, 3, 2, 14, 30), "MUELLER", 10002, "EVENTAG",
         "Event AG"},
        {"ARCHIV_AUFTRAEGE", 1, 61002, "5", at(2026, 1, 15, 8, 0), "ADMIN", 10003, "STADTHALLE",
         "Stadthalle Nord"},
        {"AUFTRAG_STATUS", 1, 70060, "2", at(2026, 3, 3, 11, 20), "MAYER", 10001, "MUSTER", "Muster GmbH"},
    };
    // Fills one column layout for all kinds, with a few cases by kind. The other dates are derived
    // from the time of the record: for 4 November 2025 they are 5 October in DATETIME_01, 2
    // November in DATETIME_02 and, for an invoice, 3 November in DATETIME_04. Other kinds get NULL
    // in the last one.
    for (const auto& d : documents) {
        // Compares the text and not the pointers, as equal literals need not share an address.
        // This flag picks the column name for the status as well as the extra date.
        const bool invoice = qstrcmp(d.kind, "GELOESCHTE_RECHNUNGEN") == 0;
        const bool withoutCheck = qstrcmp(d.kind, "AUFTRAG_STATUS") == 0;
        r.add("vdiv", {{"IDENTIFIKATION_STRING", d.kind},
                       {"IDENTIFIKATION_KENNZ_01", d.nr},
                       {"IDENTIFIKATION_KENNZ_02", withoutCheck ? 4700 : 0},
                       {"INTEGER_01", d.number},
                       {invoice ? "STRING_KENNZ_010_05" : "STRING_KENNZ_005_02", d.status},
                       {"DATETIME_03", d.when},
                       {"STRING_KENNZ_005_01", d.when.toString(QStringLiteral("hh:mm"))},
                       {"STRING_KENNZ_010_04", d.user},
                       {"INTEGER_02", d.address},
                       {"STRING_KENNZ_020_01", d.shortName},
                       {"STRING_KENNZ_160_01", d.name},
                       {"STRING_KENNZ_040_01", "Hauptstraße 1"},
                       {"STRING_KENNZ_010_01", "20095"},
                       {"STRING_KENNZ_040_02", "Hamburg"},
                       {"DATETIME_01", d.when.date().addDays(-30)},
                       {"STRING_KENNZ_010_02", "MAYER"},
                       {"DATETIME_02", d.when.date().addDays(-2)},
                       {"STRING_KENNZ_010_03", d.user},
                       {"DATETIME_04", invoice ? QVariant(d.when.date().addDays(-1)) : QVariant()}});
    }
    // Deleted articles, again in vdiv but with another layout: the time of deletion is in
    // DATETIME_01 and not in DATETIME_03, and the user is in STRING_KENNZ_010_01, which holds the
    // postal code for documents. Readers must filter by IDENTIFIKATION_STRING before using a
    // column.
    const struct
    {
        int nr;
        const char* number;
        const char* type;
        const char* maker;
        const char* name;
        int kind;
        int single;
        QDateTime when;
        const char* user;
    } articles[] = {
        {1, "LS-0800", "L8A", "Klangwerk", "Aktivlautsprecher 8\"", 1, 0, at(2026, 1, 20, 15, 45), "ADMIN"},
        {2, "KAB-XLR-10", "XLR10", "Kabelmeister", "XLR-Kabel 10 m", 2, 0, at(2026, 2, 3, 9, 10), "MAYER"},
        {3, "SRV-PRUEF", "", "", "Prüfung nach DGUV V3", 3, 0, at(2026, 2, 28, 12, 0), "MUELLER"},
    };
    for (const auto& a : articles) {
        r.add("vdiv", {{"IDENTIFIKATION_STRING", "GELOESCHTE_ARTIKEL"},
                       {"IDENTIFIKATION_KENNZ_01", a.nr},
                       {"STRING_KENNZ_020_01", a.number},
                       {"STRING_KENNZ_040_01", a.type},
                       {"STRING_KENNZ_030_01", a.maker},
                       {"MEMO_01", a.name},
                       {"INTEGER_01", a.kind},
                       {"INTEGER_02", a.single},
                       {"DATETIME_01", a.when},
                       {"STRING_KENNZ_005_01", a.when.toString(QStringLiteral("hh:mm"))},
                       {"STRING_KENNZ_010_01", a.user}});
    }
}

// Fixes the order of insertion: branches and groups before users, and users before the rows that
// name them. Nothing is written here; the result depends only on the two arguments, the constants
// and the rights catalogue.
QList<DemoRow> demoRows(const QString& dataFolder, const QDate& today)
{
    RowList r;
    addBranchesAndGroups(r);
    addUsers(r);
    addStaff(r);
    addParameters(r, dataFolder);
    addObjects(r);
    addJournals(r, today);
    addArticleGroups(r);
    addTableVocabularies(r);
    addAddressFlags(r);
    addAppointmentSettings(r);
    addLists(r);
    addDuplicateSingleArticles(r);
    addFormTexts(r);
    addBudgetsAndCommissions(r);
    addDeletedRecords(r);
    return r.take();
}

// Writes all demo rows or none and returns an empty text on success, otherwise the message. It
// only inserts and does not clear the tables first, so they must already exist and be ready for
// these keys. It opens its own transaction, so the caller should not have one running on this
// connection.
QString insertDemoData(QSqlDatabase& db, SqlDialect dialect, const QString& dataFolder, const QDate& today)
{
    if (!db.isOpen())
        return QStringLiteral("Die Datenbank ist nicht geöffnet.");
    if (!db.transaction())
        return db.lastError().text();
    QSqlQuery query(db);
    for (const DemoRow& row : demoRows(dataFolder, today)) {
        // Built and prepared anew for each row, because the columns can change from row to row
        // even within a table. The table name is first passed through dialectTableName() for the
        // chosen dialect.
        const QString sql = insertStatement(dialectTableName(row.table, dialect), row.columns);
        bool ok = query.prepare(sql);
        // Binds by position, in the order of the column list. If prepare() failed, the loop is
        // skipped and the error branch below reports it.
        for (qsizetype i = 0; ok && i < row.values.size(); ++i)
            query.addBindValue(bindValue(row.values.at(i)));
        if (!ok || !query.exec()) {
            // The message is put together first, because finish() and rollback() may replace the
            // last error. The table name in front shows which row group failed.
            const QString error = row.table + QStringLiteral(": ") + query.lastError().text();
            query.finish();
            db.rollback();
            return error;
        }
    }
    // Releases the last statement before the commit, since an active statement can keep a database
    // such as SQLite from ending the transaction.
    query.finish();
    if (!db.commit()) {
        // Read before the rollback, which can set an error of its own.
        const QString error = db.lastError().text();
        db.rollback();
        return error;
    }
    return {};
}

// Returns the text only; writing it to a file is up to the caller. The company names 11 and 12 and
// the block number 10 go with the FirmenID values of the demo rows, so both have to be changed
// together.
QString demoIniText(const QString& dataFolder, const QString& databaseFile)
{
    const QDir dir(dataFolder);
    QStringList lines;
    // cleanPath() removes a trailing slash before one is added, so "/data/demo" and "/data/demo/"
    // both give "Prog=/data/demo/". The value -1 for UpdateAgeDispoExport means that no declined
    // update is recorded, as updateOffered() regards only values above 0.
    lines << "[Path]"
          << "Prog=" + QDir::cleanPath(dataFolder) + "/"
          << "User=" + dir.filePath("User") << "Update="
          << "Reports=" + dir.filePath("REPORT") << ""
          << "[Options]"
          << "Database=QUORAN-Demo"
          << "DatabaseName=" + databaseFile << "DatabaseDriverName=SQLITE"
          << "DatabaseServerName="
          << "UseSQLServerName=0"
          << "UseSQLUser=0"
          << "UseDatabaseName=1"
          << "UseODBCDriver=0"
          << "DatabaseTblPrefix="
          << "DatabaseUser="
          << "UpdateAgeDispoExport=-1"
          << "FirmenBlock=10"
          << "FirmenName11=Demo Verleih GmbH"
          << "FirmenName12=Demo Veranstaltungstechnik GmbH"
          << "";
    // Joined with Windows line ends; the empty last entry makes the text end with one, so a
    // further line can be appended directly.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace qndb
