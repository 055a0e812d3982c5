/*
 * Describes the whole database schema as data: tables with their columns, keys and indexes,
 * independent of any SQL dialect. The first call of schemaTables() runs buildTables(), which joins
 * the table groups and then attaches the indexes to the finished list by table name. After that
 * the list is constant and shared by all callers, and the lookups hand out pointers into it. No
 * foreign keys are described, so related rows are tied only by equal values and the tables can be
 * created in any order.
 */
#include "db/SchemaDefinition.h"

#include <QSet>

namespace qndb {

namespace {

// Key and name columns that the servers compare without regard to case.
bool isNoCaseColumn(const QString& name)
{
    // The name is raised to upper case before the lookup, so entries must be written in upper
    // case. Only the column name decides, not the table: KURZNAME is affected in JYVUSER, ADR and
    // ADRKENNZ alike, and adding a name here changes every table that has such a text column.
    static const QSet<QString> names{"PARAMNAME", "PARAMVARIANTE", "KURZNAME", "USERNAME",    "KEYCODE",
                                     "ANWENDUNG", "KURZZEICHEN",   "FILIALE",  "USERKURZNAME"};
    return names.contains(name.toUpper());
}

// The flag also reaches the keys: in SQLite a unique key uses the collation of its column, so
// "ADMIN" and "admin" collide in JYVUSER.KURZNAME. The false before it marks the column as no
// identity.
ColumnDef txt(const QString& name, int width)
{
    return {name, ColumnType::Text, width, false, isNoCaseColumn(name)};
}

// Columns defined by their type alone.
template <ColumnType type> ColumnDef typed(const QString& name)
{
    // Width and flags keep their defaults, which only text and identity columns need to set.
    return {name, type};
}
// Function pointers, so that the table lists below can call them like txt() and addNumbered() can
// take them as its make argument. No case rule applies to these columns, whatever their name.
const auto memo = &typed<ColumnType::Memo>;
const auto integer = &typed<ColumnType::Int>;
const auto smallint = &typed<ColumnType::SmallInt>;
const auto decimal = &typed<ColumnType::Decimal>;
const auto datetime = &typed<ColumnType::DateTime>;
const auto date = &typed<ColumnType::Date>;

// The width is unused for an integer. The DDL for this column already contains the primary key, so
// a table that starts with identity() passes no primaryKey to table().
ColumnDef identity(const QString& name = QStringLiteral("ID"))
{
    return {name, ColumnType::Int, 0, true};
}

// name_01 .. name_nn (two digits) or nameN (plain digits), each made by make(name).
template <typename Make>
void addNumbered(QList<ColumnDef>& cols, const QString& prefix, int from, int to, bool twoDigits, Make make)
{
    // Both bounds are included: 1 to 3 with two digits gives IDENTIFIKATION_KENNZ_01 to
    // IDENTIFIKATION_KENNZ_03, while PARAMINT from 1 to 6 gives PARAMINT1 to PARAMINT6. With from
    // above to, nothing is added.
    for (int i = from; i <= to; ++i)
        cols.append(make(prefix + (twoDigits ? QString::asprintf("%02d", i) : QString::number(i))));
}

void addNumberedText(QList<ColumnDef>& cols, const QString& prefix, int from, int to, bool twoDigits,
                     int width)
{
    // make receives only the name, so the lambda carries the width that all columns of the run
    // share.
    addNumbered(cols, prefix, from, to, twoDigits, [width](const QString& n) { return txt(n, width); });
}

// The key lists name columns by the exact spelling used in cols. Each entry of unique is a
// separate one-column key, whereas the entries of primaryKey form one key together. The index list
// stays empty here and is filled later by addIndex().
TableDef table(const char* name, QList<ColumnDef> cols, QStringList primaryKey = {}, QStringList unique = {})
{
    return {QString::fromLatin1(name), std::move(cols), std::move(primaryKey), std::move(unique), {}};
}

QList<TableDef> parameterTables()
{
    // The inner blocks give each table with numbered columns its own list c, built in the order in
    // which the columns will appear in the table.
    QList<TableDef> t;
    {
        QList<ColumnDef> c{txt("PARAMNAME", 15),  txt("PARAMVARIANTE", 15), txt("PARAMTEXT1", 100),
                           txt("PARAMTEXT2", 60), txt("PARAMTEXT3", 60),    txt("PARAMTEXT4", 100),
                           txt("PARAMTEXT5", 100)};
        addNumbered(c, "PARAMINT", 1, 6, false, integer);
        addNumbered(c, "PARAMFLOAT", 1, 5, false, decimal);
        c.append(txt("BESCHREIBUNG", 200));
        // The only table whose primary key is named by its columns. Name and variant are unique as
        // a pair, so one PARAMNAME may occur with several variants; both columns become NOT NULL
        // and ignore case.
        t.append(table("JYVPARAM", c, {"PARAMNAME", "PARAMVARIANTE"}));
    }
    t.append(table("JYVPARAMTEXT", {identity(), txt("PARAMNAME", 15), memo("PARAMTEXT"), txt("KENNZ1", 6)}));
    {
        QList<ColumnDef> c{identity(), txt("IDENTIFIKATION_STRING", 30)};
        addNumbered(c, "IDENTIFIKATION_KENNZ_", 1, 3, true, integer);
        // The three digits in the prefix are the width of the column: STRING_KENNZ_005_01 holds 5
        // characters and STRING_KENNZ_200_02 holds 200. Keep the last argument in step with the
        // prefix.
        addNumberedText(c, "STRING_KENNZ_005_", 1, 2, true, 5);
        addNumberedText(c, "STRING_KENNZ_010_", 1, 5, true, 10);
        addNumberedText(c, "STRING_KENNZ_020_", 1, 2, true, 20);
        addNumberedText(c, "STRING_KENNZ_030_", 1, 1, true, 30);
        addNumberedText(c, "STRING_KENNZ_040_", 1, 2, true, 40);
        addNumberedText(c, "STRING_KENNZ_160_", 1, 1, true, 160);
        addNumberedText(c, "STRING_KENNZ_200_", 1, 2, true, 200);
        addNumbered(c, "INTEGER_", 1, 3, true, integer);
        addNumbered(c, "DATETIME_", 1, 4, true, datetime);
        c.append(memo("MEMO_01"));
        // One table for rows of many kinds, told apart by IDENTIFIKATION_STRING. That is why its
        // columns are numbered by type and width and why most of its indexes begin with that
        // column.
        t.append(table("vdiv", c));
    }
    t.append(table("Promotips", {txt("ModulName", 50), datetime("TipDate")}));
    return t;
}

QList<TableDef> userTables()
{
    QList<TableDef> t;
    // KURZNAME is unique beside the identity key but may be NULL. SQLite and MySQL accept several
    // rows with NULL there, MSSQL only one.
    t.append(table("JYVUSER",
                   {identity(),
                    txt("KURZNAME", 10),
                    txt("VORNAME", 20),
                    txt("NACHNAME", 30),
                    txt("EMAIL", 100),
                    txt("FILIALE", 5),
                    integer("PERSNR"),
                    smallint("AUSGESCHKENNZ"),
                    datetime("AUSGESCHDATUM"),
                    integer("MaxKreditLimit"),
                    integer("MaxRabattLimit"),
                    integer("ZulAuftrNrVon"),
                    integer("ZulAuftrNrBis"),
                    integer("ZulRechNrVon"),
                    integer("ZulRechNrBis"),
                    integer("FirmenID"),
                    integer("JyvUserGruppe_ID"),
                    txt("ZUGRIFF", 255),
                    txt("PASSWORT", 10),
                    datetime("LOGINDATUM"),
                    txt("LOGINZEIT", 8),
                    txt("BEARBEITER", 20),
                    txt("ArtGruppen_FavoritenName", 30),
                    integer("AUFTRINFO_PROFILE_ID"),
                    integer("FreigabeTransportBest"),
                    integer("InfoArtikelAusgebucht"),
                    integer("SyncMitZentrale"),
                    integer("KOSTNR"),
                    txt("STATUS", 2),
                    txt("NICKNAME", 15),
                    txt("GRUPPE", 5),
                    txt("ZEITKENNZCH", 1),
                    integer("BUEROTAETGK"),
                    txt("ID_STRING", 255),
                    integer("CurrentLine")},
                   {}, {"KURZNAME"}));
    // There is no key here, so the database itself accepts the same USERNAME and KEYCODE twice. In
    // JYVUSE3 below, each KEYCODE can occur only once.
    t.append(
        table("JYVUSE2", {txt("USERNAME", 10), txt("KEYCODE", 60), smallint("CODE"), smallint("CODE2")}));
    t.append(table("JYVUSE3", {txt("KEYCODE", 60), txt("BEZEICHNUNG", 250), integer("KeyGroup")}, {},
                   {"KEYCODE"}));
    // KEYCODE is not unique in this table, unlike in JYVUSE3, so one code can appear in several
    // rows, for example under different ANWENDUNG values. BEZEICHNUNG is a memo here and has no
    // width limit, against 250 characters there.
    t.append(table("jyvuse3_a", {identity(), integer("LFDNR"), txt("ANWENDUNG", 20), txt("KEYCODE", 60),
                                 memo("BEZEICHNUNG")}));
    t.append(table("jyvuse2_a", {identity(), integer("LFDNR"), txt("USERNAME", 10), txt("ANWENDUNG", 20),
                                 txt("KEYCODE", 60), integer("CODE")}));
    t.append(table("JYVUSERGRUPPE", {identity(), txt("GRUPPENNAME", 50), integer("WiedervorlageArtikelNeu"),
                                     integer("AuftrVerwaltung")}));
    // JYVUSER_ID holds a value of JYVUSER.ID, but nothing in the schema enforces it: deleting a
    // user leaves the rows here and in JyvUserAccounts in place.
    t.append(table("jyvuserfiliale",
                   {integer("JYVUSER_ID"), txt("FILIALE", 5), datetime("ERFDAT"), txt("ERFUSER", 10)}));
    t.append(table("JyvUserAccounts", {identity(), integer("JYVUSER_ID"), txt("AccountName", 100),
                                       datetime("ERFDAT"), txt("ERFUSER", 10)}));
    t.append(table("AUFTRINFO_PROFILE", {identity(), txt("PROFIL_NAME", 50)}));
    // Its columns differ from those of KENNZ1 to KENNZ5, so it is defined by itself and not in the
    // loop of articleTables().
    t.append(table("KENNZ9", {txt("KENNZ", 10), txt("TEXT2", 50), txt("VARIANTE", 100), datetime("ERFDATUM"),
                              txt("ERFZEIT", 10), txt("TEXT3", 50), datetime("DATUM"), txt("TEXT1", 50),
                              integer("ZAHL1"), integer("ZAHL2"), txt("ERFUSER", 10), datetime("ANDDATUM"),
                              txt("ANDZEIT", 10), txt("ANDUSER", 10)}));
    // DATUM is a pure date and the time stands beside it as text. The indexes sort ZEIT as text,
    // which follows the clock only with leading zeros: "09:05:00" sorts before "10:00:00", but
    // "9:05:00" would sort after it.
    t.append(table("LOGINS", {identity(), txt("USERKURZNAME", 10), txt("AccountName", 50), txt("PCNAME", 100),
                              integer("VORGANGSART"), date("DATUM"), txt("ZEIT", 10), txt("FILIALE", 5),
                              txt("PROGVERSION", 15)}));
    return t;
}

QList<TableDef> staffTables()
{
    QList<TableDef> t;
    t.append(table("PERS",
                   {integer("PERSNR"), txt("KURZZEICHEN", 10), txt("VORNAME", 50), txt("NACHNAME", 50),
                    txt("FUNKTION", 50), txt("TELEFON", 50), txt("TELEFAX", 50), txt("MAIL", 100),
                    txt("DURCHWAHL", 50), txt("MOBIL", 50), txt("ORDNERNAME", 100), txt("EINSATZGEBIET", 50),
                    integer("TAETIGKSCHL"), integer("INAKTIV"), integer("FirmenID")}));
    // FILIALE is 5 characters wide in every table that has it. Widen them together, since the
    // SQLite length check of a narrower column would refuse the longer value.
    t.append(table("FILIALEN", {txt("FILIALE", 5), txt("BEZEICHNUNG", 50), integer("STATUSNR")}));
    t.append(table("ARTGRUPPEN_FAVORITEN", {txt("FAVORITENNAME", 30)}));
    t.append(table("KOST", {integer("KoStNr"), txt("KoStBez", 50), txt("AbtLeiter", 30), txt("Anrede", 30),
                            integer("INAKTIV")}));
    t.append(table("FEHLCODE", {txt("Fehlercode", 20), txt("Text", 255), txt("Bemerkung", 255)}));
    // ID_PARENT is a plain integer. The database does not check that the parent row exists, so
    // code that removes a row has to deal with its children itself.
    t.append(table("PERS_QUALIFIKATIONEN",
                   {identity(), integer("ID_PARENT"), integer("BAUM_TIEFE"), integer("BAUM_SORTIERUNG"),
                    txt("QUALIFIKATIONEN", 30), txt("BEMERKUNG", 30), txt("ID_STRING", 30),
                    integer("DELETE_KENNZ"), datetime("DELETEDAT"), txt("DELETEUSER", 10), datetime("ERFDAT"),
                    txt("ERFUSER", 10), datetime("AENDDAT"), txt("AENDUSER", 10)}));
    // Pairs a PERSNR with an ID from the table above; without a key the same pair can be stored
    // more than once.
    t.append(table("PERS_QUALIBAUM_IDS", {integer("PERSNR"), integer("ID_PERS_QUALIFIKATIONEN")}));
    return t;
}

QList<TableDef> articleTables()
{
    QList<TableDef> t;
    t.append(table("ARTGRUPP", {identity(), integer("ID_ID"), txt("GRUPPENBEZ", 50), txt("BEZEICHNUNG", 50),
                                integer("SORTKENNZ"), integer("FirmenID")}));
    // The two group tables differ by one level: AGRUPPEN identifies a row by OBERGRUPPE and
    // GRUPPE, AGRUPP2 adds UNTGRUPPE. Both name the groups by text, so a renamed group must be
    // changed in each table that repeats it, MART included.
    t.append(table("AGRUPPEN",
                   {txt("OBERGRUPPE", 50), txt("GRUPPE", 50), txt("BEZEICHNUNG", 50), integer("SORTKENNZ")}));
    t.append(table("AGRUPP2", {txt("OBERGRUPPE", 50), txt("GRUPPE", 50), txt("UNTGRUPPE", 50),
                               txt("BEZEICHNUNG", 50), integer("SORTKENNZ")}));
    {
        QList<ColumnDef> c{txt("ARTNR", 50),      txt("BEZEICHNUNG", 255), txt("TYP", 50),
                           integer("ARTIKELART"), txt("OBERGRUPPE", 50),   txt("GRUPPE", 50),
                           txt("UNTGRUPPE", 50),  txt("EINHEIT", 50)};
        // Adds VKPREIS1 to VKPREIS6 between the descriptive columns and the rest, as
        // DECIMAL(19,4), so prices keep four decimal places.
        addNumbered(c, "VKPREIS", 1, 6, false, decimal);
        c.append({integer("FirmenID"), txt("KENNZ5", 50), integer("INAKTIV"), integer("WERKSTATTARTIKEL"),
                  decimal("BESTANDSOLL"), decimal("BESTANDAKT"), integer("EINZELARTIKEL"),
                  integer("DISPOARTIKEL")});
        t.append(table("MART", c));
    }
    // ARTNR is 50 characters wide wherever it occurs and is not among the columns that ignore
    // case. In SQLite "a1" and "A1" are therefore two articles, while the MySQL table collation
    // treats them as equal.
    t.append(table("MARTEINZ", {txt("ARTNR", 50), txt("INVENTARNR", 50), integer("LFDNR")}));
    t.append(table("MARTZUB", {txt("ARTNR", 50), txt("MASTERARTNR", 50)}));
    t.append(table("MArtMandantSynch",
                   {txt("ArtNr", 50), txt("Mandant", 50), txt("OldArtNr", 50), txt("Buchart", 50)}));
    t.append(table("SETKOPF", {integer("NR"), txt("OBERGRUPPE", 50), integer("FirmenID")}));
    t.append(table("SETPOS", {integer("NR"), txt("ARTNR", 50), integer("SORTIERUNG"), integer("FirmenID")}));
    t.append(table("FERSLPOS", {txt("ARTNR", 50), txt("ARTNRPOS", 50)}));
    t.append(table("FER_STLIS_STANDARD", {txt("ARTNR", 50), datetime("ERFDAT"), txt("ERFUSER", 10)}));
    t.append(table("MAUFKO", {integer("AUFTRNR"), txt("BEARBEITER", 20), txt("BEREICH", 50),
                              integer("STATUSNR"), txt("KENNZ10", 50), integer("IsTransferOrder"),
                              datetime("VERANSTVONDAT"), integer("FirmenID")}));
    // Rows are told apart by AUFTRNR together with VERSIONNR, and MAUFPO_VERSION adds POSNR. No
    // unique key guards these numbers, so the writing code must keep them distinct.
    t.append(table("MAUFKO_VERSION", {integer("AUFTRNR"), integer("VERSIONNR"), datetime("ERFDAT"),
                                      txt("ERFUSER", 10), integer("FirmenID")}));
    t.append(table("MAUFPO_VERSION", {integer("AUFTRNR"), integer("VERSIONNR"), integer("POSNR"),
                                      txt("ARTNR", 50), integer("FirmenID")}));
    // Start, end and reminder each consist of a datetime column and a separate text column of 10
    // characters for the time. Code that moves an entry has to change both parts.
    t.append(table("MAUFJOB", {identity(),
                               txt("AUFTRAGSBUCH", 50),
                               integer("TERMINART"),
                               txt("PERSONEN", 255),
                               datetime("DATUM"),
                               txt("UHRZEITVON", 10),
                               datetime("DATUMBIS"),
                               txt("UHRZEITBIS", 10),
                               integer("ERINNERN"),
                               datetime("ERINNERN_DATUM"),
                               txt("ERINNERN_ZEIT", 10),
                               txt("ENTRYID", 255),
                               txt("JOBART", 50),
                               txt("PRODMITTEL", 50),
                               integer("STATUS_KALENDER"),
                               txt("ORT", 100),
                               txt("TEXT", 255),
                               txt("BETREFF", 100),
                               txt("ADRKURZNAME", 50),
                               datetime("ERFDAT"),
                               txt("ERFUSER", 10),
                               datetime("AENDDAT"),
                               txt("AENDUSER", 10),
                               memo("MEMO"),
                               txt("ARTNR", 50),
                               integer("AUFTRNR"),
                               integer("EINGANGSRECH_ID"),
                               txt("ADR_ID_STRING", 50),
                               txt("ADRANSPR_ID_STRING", 50),
                               txt("ID_STRING", 50),
                               integer("FirmenID")}));
    // Head and position tables share a number column: BESTNR joins BESTKO and BESTPO, AUFTRNR
    // joins FERAGKOP and FERAGPOS, LIEFSCHNR joins LSCHKO and LSCHPO, RECHNR joins RECHKO and
    // RECHPO. Positions must be deleted along with their head by the program, as the schema does
    // not do it.
    t.append(table("BESTKO", {integer("BESTNR"), integer("ZUAUFTRNR"), txt("BEARBEITERKURZN", 10),
                              integer("FirmenID")}));
    t.append(table("BESTPO", {integer("BESTNR"), txt("ARTNR", 50), integer("FirmenID")}));
    t.append(table("FERAGKOP", {integer("AUFTRNR"), txt("FERTIGARTNR", 50), integer("FirmenID")}));
    t.append(table("FERAGPOS", {integer("AUFTRNR"), integer("FirmenID")}));
    t.append(table("PROT", {txt("ARTNR", 50), integer("FirmenID")}));
    t.append(table("LSCHKO", {integer("AUFTRNR"), integer("LIEFSCHNR"), integer("FirmenID")}));
    t.append(table("LSCHPO", {integer("LIEFSCHNR"), integer("FirmenID")}));
    t.append(table("RECHKO",
                   {integer("RECHNR"), integer("ZUAUFTRNR"), txt("BEARBEITER", 20), integer("FirmenID")}));
    t.append(table("RECHPO", {integer("RECHNR"), integer("FirmenID")}));
    t.append(table("RECHPROT", {integer("RECHNR"), integer("AUFTRNR"), integer("FirmenID")}));
    t.append(table("REXIMPROT", {txt("BELEGNR", 50), integer("FirmenID")}));
    t.append(table("REPAUF", {integer("REPNR"), txt("ARTNR", 50), txt("KOTRBEZ", 50), integer("FirmenID")}));
    t.append(table("REPHISTO", {integer("REPNR"), txt("ARTNR", 50), integer("FirmenID")}));
    {
        QList<ColumnDef> c{integer("ADRNR"), txt("KURZNAME", 50), txt("ID_STRING", 50)};
        // Plain numbering gives KENNZ1 to KENNZ20, not KENNZ01. ADRANSPR repeats the same twenty
        // columns with the same width, so change both calls together.
        addNumberedText(c, "KENNZ", 1, 20, false, 10);
        c.append(integer("FirmenID"));
        t.append(table("ADR", c));
    }
    {
        QList<ColumnDef> c{integer("ADRNR"), txt("ID_STRING", 50)};
        addNumberedText(c, "KENNZ", 1, 20, false, 10);
        t.append(table("ADRANSPR", c));
    }
    // KURZNAME has only 6 characters here, against 50 in ADR and 10 in JYVUSER; the same column
    // name does not mean the same width.
    t.append(table("ADRKENNZ",
                   {identity(), integer("FUER_KENNZ"), txt("KURZNAME", 6), txt("BEZEICHNUNG", 50),
                    datetime("ERFDATUM"), txt("ERFUSER", 10), datetime("AENDDATUM"), txt("AENDUSER", 10)}));
    t.append(table("KUN", {integer("ADRNR"), integer("FaelligkeitsToleranz")}));
    t.append(table("EINGANGSRECH", {identity(), integer("BUCHNR"), integer("FirmenID")}));
    t.append(table("LAGORT", {txt("LAGORT", 50), txt("BEZEICHNUNG", 50), integer("FirmenID")}));
    t.append(table("VERSART", {txt("Bezeichnung", 50)}));
    for (int i = 1; i <= 5; ++i) {
        // Makes the tables KENNZ1 to KENNZ5, which are separate from the ADR columns of the same
        // names. The byte array is a local variable so that the pointer from constData() stays
        // valid while table() turns it into a QString.
        const QByteArray name = "KENNZ" + QByteArray::number(i);
        t.append(table(name.constData(), {txt("KENNZEICHEN", 50), txt("BEZEICHNUNG", 50)}));
    }
    // The text is a memo, so its length is not limited by the schema, while SPRACHE takes a single
    // character and longer codes fail the SQLite check.
    t.append(table("FormText", {identity(), integer("FormNr"), integer("Bereich"), integer("Teil"),
                                txt("SPRACHE", 1), txt("FILIALE", 5), memo("STANDARDTEXT")}));
    t.append(table("ZEITTAETSCHL", {integer("TAETSCHLUESSEL"), txt("TAETBEZ", 50)}));
    t.append(table("KOSTENART", {identity(), txt("KONTO", 10), txt("BEZEICHNUNG", 100), txt("KENNZ1", 50)}));
    t.append(table("PROVISIONEN", {identity(), txt("KURZZEICHEN", 10), integer("WARENGRUPPE"),
                                   txt("BEZEICHNUNG", 100), decimal("PROVPROZ")}));
    t.append(table("WARENGRUPPEN", {identity(), txt("ID_STRING", 30), integer("WARENGRUPPEN_NR"),
                                    txt("BEZEICHNUNG", 100), decimal("PROVPROZ")}));
    t.append(
        table("auftragsarten", {identity(), smallint("AUFTRAGSART"), txt("AUFTRAGSART_BEZEICHNUNG", 30)}));
    t.append(table("repagrund", {identity(), txt("RepaGrundText", 50), txt("ID_STRING", 30)}));
    // The two time columns hold 5 characters, enough for "08:30" but not for a time with seconds.
    t.append(
        table("ProjektTimingArt", {integer("TimingArt"), txt("Bezeichnung", 50), integer("DatumPlusMinus"),
                                   integer("DatumPlusMinusBasis"), integer("Standard"),
                                   txt("StandardZeitVon", 5), txt("StandardZeitBis", 5), integer("Color")}));
    return t;
}

QList<TableDef> journalTables()
{
    QList<TableDef> t;
    t.append(table("JyvantoCopyScan",
                   {identity(), datetime("ProcessDateTime"), txt("Directory", 255), txt("FileName", 255),
                    datetime("DruckdatumZeit"), integer("Status"), txt("FormularArt", 50),
                    txt("TargetDirectory", 255), txt("TargetFileName", 255), integer("AdrNr"),
                    integer("AuftrNr"), integer("LieferscheinNr"), integer("RechNr"), integer("BestNr"),
                    integer("WerkstattNr"), integer("EingangsrechnungNr"), integer("TransportProjektNr"),
                    integer("AktuelleSeitenNr"), integer("GesamtSeitenAnzahl")}));
    // SEND_DATETIME and ERFDAT are separate columns, and only ERFDAT has an index. A filter on
    // SEND_DATETIME has to read the whole table.
    t.append(
        table("SMTP_PROTOCOL",
              {identity(), datetime("SEND_DATETIME"), txt("MAIL_SENDER", 255), txt("MAIL_RECIPIENT", 255),
               txt("MAIL_SUBJECT", 255), memo("MAIL_BODY"), txt("StatusText", 255), integer("AUFTRNR"),
               integer("BESTNR"), integer("RECHNR"), integer("ADRNR"), txt("ERFUSER", 10), datetime("ERFDAT"),
               txt("MAIL_CC", 255), txt("MAIL_BCC", 255), memo("SMTP_Error"), integer("VorgangNr")}));
    // SMTP_PROTOCOL_ID refers to the ID of the mail, so the mail row must be inserted first to
    // know its number. FilePath is a memo and takes paths beyond the 255 characters of FileName.
    t.append(table("SMTP_PROTOCOL_Attachments",
                   {identity(), integer("SMTP_PROTOCOL_ID"), txt("FileName", 255), memo("FilePath")}));
    t.append(table("WS_LOG", {identity(), datetime("ACTION_DATE"), txt("ACTION_TEXT", 255),
                              integer("ACTION_STATUS"), integer("AUFTRNR"), integer("LIEFSCHNR"),
                              txt("PLZ", 10), txt("FILENAME", 255), integer("ACTION_TYPE")}));
    return t;
}

// Columns are written as names, with an optional " DESC" that createIndexStatements() splits off;
// the suffix needs exactly this spelling. Memo columns do not fit, because MySQL demands a prefix
// length for them and MSSQL refuses NVARCHAR(MAX) as an index key. Index names must differ across
// the whole schema, since SQLite keeps them in one namespace, so each name carries a part for its
// table.
void addIndex(QList<TableDef>& tables, const QString& table, const QString& name, const QStringList& columns)
{
    for (TableDef& t : tables) {
        // The comparison is exact, unlike in findTable(): "vdiv" matches, "VDIV" does not. A name
        // without a match adds no index and raises no error, so renaming a table means changing
        // its addIndex() calls too.
        if (t.name == table)
            t.indexes.append({name, columns});
    }
}

// Login journal (LOGINS): the activities list filters by user and sorts by a column, then by
// date and time, newest first; the login/logout counts look up user, day and kind.
void addLoginJournalIndexes(QList<TableDef>& tables)
{
    // With the user fixed, the entries already lie in the wanted order, so the newest rows of one
    // user can be read from the front without sorting. The next index does the same for lists
    // without a user filter.
    addIndex(tables, "LOGINS", "IX_LOGINS_USER_DATUM", {"USERKURZNAME", "DATUM DESC", "ZEIT DESC"});
    addIndex(tables, "LOGINS", "IX_LOGINS_DATUM", {"DATUM DESC", "ZEIT DESC"});
    addIndex(tables, "LOGINS", "IX_LOGINS_VORGANGSART", {"VORGANGSART", "DATUM DESC", "ZEIT DESC"});
    // No direction is needed here, because the counts look for equal values in all three columns.
    addIndex(tables, "LOGINS", "IX_LOGINS_USER_DAY_KIND", {"USERKURZNAME", "DATUM", "VORGANGSART"});
}

// Journal pages "Logbuch": what their lists filter and sort by. The parameter journal
// (vdiv rows of one kind) sorts by the running number, alone or after the parameter or
// the user; the scan, SMTP and web-service logs filter by day, status, process and
// numbers and sort by numbers and file names; the missing-pages check reads the pages of
// multi-page documents; an SMTP mail's attachments are read by the mail.
void addJournalPageIndexes(QList<TableDef>& tables)
{
    // An index helps a search only from its first column on, so the four vdiv indexes serve
    // queries that fix the kind. Within one kind, the number as last column delivers the rows in
    // running order.
    addIndex(tables, "vdiv", "IX_VDIV_KIND_NR", {"IDENTIFIKATION_STRING", "IDENTIFIKATION_KENNZ_01"});
    // Its key is the widest here: 230 characters of text take up to 920 bytes in utf8mb4, besides
    // the number. InnoDB limits a key to 3072 bytes in its usual row format, which matters when a
    // column is widened.
    addIndex(tables, "vdiv", "IX_VDIV_KIND_NAME",
             {"IDENTIFIKATION_STRING", "STRING_KENNZ_200_01", "IDENTIFIKATION_KENNZ_01"});
    addIndex(tables, "vdiv", "IX_VDIV_KIND_USER",
             {"IDENTIFIKATION_STRING", "STRING_KENNZ_010_01", "IDENTIFIKATION_KENNZ_01"});
    addIndex(tables, "vdiv", "IX_VDIV_KIND_DATE", {"IDENTIFIKATION_STRING", "DATETIME_01"});
    addIndex(tables, "JyvantoCopyScan", "IX_COPYSCAN_PROCESSED", {"ProcessDateTime"});
    addIndex(tables, "JyvantoCopyScan", "IX_COPYSCAN_STATUS", {"Status"});
    addIndex(tables, "JyvantoCopyScan", "IX_COPYSCAN_AUFTRNR", {"AuftrNr"});
    addIndex(tables, "JyvantoCopyScan", "IX_COPYSCAN_ADRNR", {"AdrNr"});
    addIndex(tables, "JyvantoCopyScan", "IX_COPYSCAN_FILENAME", {"FileName"});
    addIndex(tables, "JyvantoCopyScan", "IX_COPYSCAN_TARGETFILENAME", {"TargetFileName"});
    addIndex(tables, "JyvantoCopyScan", "IX_COPYSCAN_PAGES", {"GesamtSeitenAnzahl"});
    addIndex(tables, "SMTP_PROTOCOL", "IX_SMTP_PROTOCOL_ERFDAT", {"ERFDAT"});
    addIndex(tables, "SMTP_PROTOCOL", "IX_SMTP_PROTOCOL_VORGANG", {"VorgangNr"});
    addIndex(tables, "SMTP_PROTOCOL", "IX_SMTP_PROTOCOL_ADRNR", {"ADRNR"});
    addIndex(tables, "SMTP_PROTOCOL_Attachments", "IX_SMTP_ATTACHMENTS_MAIL", {"SMTP_PROTOCOL_ID"});
    // ADR has no key of its own, so without this index a lookup by ADRNR would read the whole
    // table.
    addIndex(tables, "ADR", "IX_ADR_ADRNR", {"ADRNR"});
    addIndex(tables, "WS_LOG", "IX_WS_LOG_ACTION_DATE", {"ACTION_DATE"});
    addIndex(tables, "WS_LOG", "IX_WS_LOG_STATUS", {"ACTION_STATUS"});
    addIndex(tables, "WS_LOG", "IX_WS_LOG_AUFTRNR", {"AUFTRNR"});
    addIndex(tables, "WS_LOG", "IX_WS_LOG_LIEFSCHNR", {"LIEFSCHNR"});
    addIndex(tables, "WS_LOG", "IX_WS_LOG_PLZ", {"PLZ"});
}

// Deleted-records viewer: its last tab reads the orders marked without an availability
// check (any kind) in running-number order. Article lists sort by the article number, and
// the standard bill-of-material list joins its articles by it.
void addDeletedRecordsAndArticleIndexes(QList<TableDef>& tables)
{
    // The kind is not fixed in this query, so the indexes that start with IDENTIFIKATION_STRING
    // cannot serve it; this one starts with the mark and then gives the running number.
    addIndex(tables, "vdiv", "IX_VDIV_MARK_NR", {"IDENTIFIKATION_KENNZ_02", "IDENTIFIKATION_KENNZ_01"});
    // Not a unique index: it speeds up sorting and joining but does not stop two articles with the
    // same number.
    addIndex(tables, "MART", "IX_MART_ARTNR", {"ARTNR"});
}

QList<TableDef> buildTables()
{
    QList<TableDef> all;
    all << parameterTables() << userTables() << staffTables() << articleTables() << journalTables();
    // The index functions search the joined list, so they must run after all groups are in it.
    // Called earlier, they would find no table and leave its indexes out without notice.
    addLoginJournalIndexes(all);
    addJournalPageIndexes(all);
    addDeletedRecordsAndArticleIndexes(all);
    return all;
}

} // namespace

bool TableDef::hasColumn(const QString& name) const
{
    return column(name) != nullptr;
}

// Case is ignored, so "artnr" finds ARTNR in MART and ArtNr in MArtMandantSynch. The result is
// null for an unknown column, and otherwise points into this object: it is valid only while the
// TableDef lives and its columns stay unchanged.
const ColumnDef* TableDef::column(const QString& name) const
{
    for (const ColumnDef& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const QList<TableDef>& schemaTables()
{
    // The static local is built on the first call, and the language guarantees that this happens
    // once even when several threads arrive together. Being constant afterwards, it can be read
    // without a lock, and references to it hold until the program ends.
    static const QList<TableDef> tables = buildTables();
    return tables;
}

// Takes a name in any case, so the spellings of dialectTableName() work too: "VDIV" and "vdiv"
// find the same table. The pointer leads into the shared list and must not be deleted; it is null
// for an unknown name, which callers have to check.
const TableDef* findTable(const QString& name)
{
    for (const TableDef& t : schemaTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

} // namespace qndb
