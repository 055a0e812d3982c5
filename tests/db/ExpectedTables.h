/*
 * Builds a list of table names with their column names, against which tests can hold the real
 * schema. The list is made anew on each call and returned by value, so callers share no state.
 * Columns are written as space-separated text that one local helper splits, while a second helper
 * generates runs of numbered names. Entries hold names alone, without types, lengths, keys or
 * indexes, so those need tests of their own.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The suite tables and the columns the program relies on, written down independently of
// db/SchemaDefinition so that a slip in either shows.
struct ExpectedTable
{
    // Kept in the spelling typed below, which mixes cases. A caller has to fold it to the form its
    // dialect creates: tst_ddltext turns Promotips into promotips for MySQL and PROMOTIPS for the
    // others.
    QString name;
    // May be empty, as for SMTP_PROTOCOL_Attachments; a loop over the columns then checks nothing
    // for that table.
    QStringList columns;
};

// Being inline, the function can be included by several test sources without duplicate definitions
// at link time.
inline QList<ExpectedTable> expectedTables()
{
    // Adjacent literals are joined by the compiler with nothing between them, so each continued
    // line must end with a space. Without it "PARAMTEXT5 " and "PARAMINT1" would become one name,
    // PARAMTEXT5PARAMINT1. Doubled or trailing spaces do no harm because empty parts are dropped.
    auto cols = [](const char* text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    // Both ends are included, and from greater than to gives an empty list. With twoDigits the
    // number 1 becomes 01; without it the prefix KENNZ gives KENNZ1.
    auto numbered = [](const QString& prefix, int from, int to, bool twoDigits) {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << prefix + (twoDigits ? QString::asprintf("%02d", i) : QString::number(i));
        return out;
    };
    QList<ExpectedTable> t;
    // These 19 columns stand in the same order as in the CREATE TABLE text that tst_ddltext
    // expects for MSSQL. A new column has to be entered in both places.
    t.append({"JYVPARAM",
              cols("PARAMNAME PARAMVARIANTE PARAMTEXT1 PARAMTEXT2 PARAMTEXT3 PARAMTEXT4 PARAMTEXT5 "
                   "PARAMINT1 PARAMINT2 PARAMINT3 PARAMINT4 PARAMINT5 PARAMINT6 PARAMFLOAT1 PARAMFLOAT2 "
                   "PARAMFLOAT3 PARAMFLOAT4 PARAMFLOAT5 BESCHREIBUNG")});
    t.append({"JYVPARAMTEXT", cols("ID PARAMNAME PARAMTEXT KENNZ1")});
    // The counters are part of the names and keep their leading zeros, as in STRING_KENNZ_200_01.
    // The index tests in tst_ddltext rely on IDENTIFIKATION_STRING, STRING_KENNZ_200_01 and the
    // first two IDENTIFIKATION_KENNZ columns.
    t.append(
        {"vdiv",
         cols("ID IDENTIFIKATION_STRING IDENTIFIKATION_KENNZ_01 IDENTIFIKATION_KENNZ_02 "
              "IDENTIFIKATION_KENNZ_03 STRING_KENNZ_005_01 STRING_KENNZ_005_02 STRING_KENNZ_010_01 "
              "STRING_KENNZ_010_02 STRING_KENNZ_010_03 STRING_KENNZ_010_04 STRING_KENNZ_010_05 "
              "STRING_KENNZ_020_01 STRING_KENNZ_020_02 STRING_KENNZ_030_01 STRING_KENNZ_040_01 "
              "STRING_KENNZ_040_02 STRING_KENNZ_160_01 STRING_KENNZ_200_01 STRING_KENNZ_200_02 "
              "INTEGER_01 INTEGER_02 INTEGER_03 DATETIME_01 DATETIME_02 DATETIME_03 DATETIME_04 MEMO_01")});
    t.append({"Promotips", cols("ModulName TipDate")});
    // Upper-case and mixed-case column names stand side by side here. They are passed on as typed,
    // since the helper splits the text and changes no letter.
    t.append({"JYVUSER",
              cols("ID KURZNAME VORNAME NACHNAME EMAIL FILIALE PERSNR AUSGESCHKENNZ AUSGESCHDATUM "
                   "MaxKreditLimit MaxRabattLimit ZulAuftrNrVon ZulAuftrNrBis ZulRechNrVon ZulRechNrBis "
                   "FirmenID JyvUserGruppe_ID ZUGRIFF PASSWORT LOGINDATUM LOGINZEIT BEARBEITER "
                   "ArtGruppen_FavoritenName AUFTRINFO_PROFILE_ID FreigabeTransportBest "
                   "InfoArtikelAusgebucht SyncMitZentrale KOSTNR STATUS NICKNAME GRUPPE ZEITKENNZCH "
                   "BUEROTAETGK ID_STRING CurrentLine")});
    t.append({"JYVUSE2", cols("USERNAME KEYCODE CODE CODE2")});
    t.append({"JYVUSE3", cols("KEYCODE BEZEICHNUNG KeyGroup")});
    // This name begins with that of the entry before it, JYVUSE3, apart from case. A search for a
    // table therefore has to match the name up to its closing quote, or one table could pass for
    // the other.
    t.append({"jyvuse3_a", cols("ID LFDNR ANWENDUNG KEYCODE BEZEICHNUNG")});
    t.append({"jyvuse2_a", cols("ID LFDNR USERNAME ANWENDUNG KEYCODE CODE")});
    t.append({"JYVUSERGRUPPE", cols("ID GRUPPENNAME WiedervorlageArtikelNeu AuftrVerwaltung")});
    t.append({"jyvuserfiliale", cols("JYVUSER_ID FILIALE ERFDAT ERFUSER")});
    t.append({"JyvUserAccounts", cols("ID JYVUSER_ID AccountName ERFDAT ERFUSER")});
    t.append({"AUFTRINFO_PROFILE", cols("ID PROFIL_NAME")});
    // Written out on its own because its columns differ from those of KENNZ1 to KENNZ5, which the
    // loop further down adds.
    t.append({"KENNZ9",
              cols("KENNZ TEXT2 VARIANTE ERFDATUM ERFZEIT TEXT3 DATUM TEXT1 ZAHL1 ZAHL2 ERFUSER ANDDATUM "
                   "ANDZEIT ANDUSER")});
    // The same nine columns, in the same order, appear in the MSSQL text that tst_ddltext
    // compares.
    t.append(
        {"LOGINS", cols("ID USERKURZNAME AccountName PCNAME VORGANGSART DATUM ZEIT FILIALE PROGVERSION")});
    t.append(
        {"PERS", cols("PERSNR KURZZEICHEN VORNAME NACHNAME FUNKTION TELEFON TELEFAX MAIL DURCHWAHL MOBIL "
                      "ORDNERNAME EINSATZGEBIET TAETIGKSCHL INAKTIV FirmenID")});
    t.append({"FILIALEN", cols("FILIALE BEZEICHNUNG STATUSNR")});
    t.append({"ARTGRUPPEN_FAVORITEN", cols("FAVORITENNAME")});
    t.append({"KOST", cols("KoStNr KoStBez AbtLeiter Anrede INAKTIV")});
    t.append({"FEHLCODE", cols("Fehlercode Text Bemerkung")});
    t.append(
        {"PERS_QUALIFIKATIONEN", cols("ID ID_PARENT BAUM_TIEFE BAUM_SORTIERUNG QUALIFIKATIONEN BEMERKUNG "
                                      "ID_STRING DELETE_KENNZ DELETEDAT DELETEUSER ERFDAT ERFUSER AENDDAT "
                                      "AENDUSER")});
    t.append({"PERS_QUALIBAUM_IDS", cols("PERSNR ID_PERS_QUALIFIKATIONEN")});
    t.append({"ARTGRUPP", cols("ID ID_ID GRUPPENBEZ BEZEICHNUNG SORTKENNZ FirmenID")});
    t.append({"AGRUPPEN", cols("OBERGRUPPE GRUPPE BEZEICHNUNG SORTKENNZ")});
    // Has the columns of AGRUPPEN plus UNTGRUPPE, one level deeper. MART below carries OBERGRUPPE,
    // GRUPPE and UNTGRUPPE too, so a renamed level touches several entries.
    t.append({"AGRUPP2", cols("OBERGRUPPE GRUPPE UNTGRUPPE BEZEICHNUNG SORTKENNZ")});
    t.append({"MART",
              cols("ARTNR BEZEICHNUNG TYP ARTIKELART OBERGRUPPE GRUPPE UNTGRUPPE EINHEIT VKPREIS1 VKPREIS2 "
                   "VKPREIS3 VKPREIS4 VKPREIS5 VKPREIS6 FirmenID KENNZ5 INAKTIV WERKSTATTARTIKEL "
                   "BESTANDSOLL BESTANDAKT EINZELARTIKEL DISPOARTIKEL")});
    t.append({"MARTEINZ", cols("ARTNR INVENTARNR LFDNR")});
    t.append({"MARTZUB", cols("ARTNR MASTERARTNR")});
    t.append({"MArtMandantSynch", cols("ArtNr Mandant OldArtNr Buchart")});
    t.append({"SETKOPF", cols("NR OBERGRUPPE FirmenID")});
    t.append({"SETPOS", cols("NR ARTNR SORTIERUNG FirmenID")});
    t.append({"FERSLPOS", cols("ARTNR ARTNRPOS")});
    t.append({"FER_STLIS_STANDARD", cols("ARTNR ERFDAT ERFUSER")});
    t.append({"MAUFKO",
              cols("AUFTRNR BEARBEITER BEREICH STATUSNR KENNZ10 IsTransferOrder VERANSTVONDAT FirmenID")});
    // With one column listed, a test that goes by this entry can confirm the table and FirmenID
    // and nothing more.
    t.append({"MAUFKO_VERSION", cols("FirmenID")});
    t.append({"MAUFPO_VERSION", cols("FirmenID")});
    t.append({"MAUFJOB",
              cols("AUFTRAGSBUCH TERMINART PERSONEN DATUM UHRZEITVON DATUMBIS UHRZEITBIS ERINNERN "
                   "ERINNERN_DATUM ERINNERN_ZEIT ENTRYID JOBART PRODMITTEL STATUS_KALENDER ORT TEXT BETREFF "
                   "ADRKURZNAME ERFDAT ERFUSER AENDDAT AENDUSER MEMO ARTNR AUFTRNR EINGANGSRECH_ID "
                   "ADR_ID_STRING ADRANSPR_ID_STRING ID_STRING FirmenID")});
    t.append({"BESTKO", cols("BESTNR ZUAUFTRNR BEARBEITERKURZN FirmenID")});
    t.append({"BESTPO", cols("BESTNR ARTNR FirmenID")});
    t.append({"FERAGKOP", cols("AUFTRNR FERTIGARTNR FirmenID")});
    t.append({"FERAGPOS", cols("AUFTRNR FirmenID")});
    t.append({"PROT", cols("ARTNR FirmenID")});
    t.append({"LSCHKO", cols("AUFTRNR LIEFSCHNR FirmenID")});
    t.append({"LSCHPO", cols("LIEFSCHNR FirmenID")});
    t.append({"RECHKO", cols("RECHNR ZUAUFTRNR BEARBEITER FirmenID")});
    t.append({"RECHPO", cols("RECHNR FirmenID")});
    t.append({"RECHPROT", cols("RECHNR AUFTRNR FirmenID")});
    t.append({"REXIMPROT", cols("BELEGNR FirmenID")});
    t.append({"REPAUF", cols("REPNR ARTNR KOTRBEZ FirmenID")});
    t.append({"REPHISTO", cols("REPNR ARTNR FirmenID")});
    // The sum appends the second list to the first: 4 named columns and KENNZ1 to KENNZ20 make 24.
    // There is no leading zero, so the first is KENNZ1 and not KENNZ01.
    t.append({"ADR", cols("ADRNR KURZNAME ID_STRING FirmenID") + numbered("KENNZ", 1, 20, false)});
    // The same twenty generated names as in ADR, here as the whole list.
    t.append({"ADRANSPR", numbered("KENNZ", 1, 20, false)});
    t.append({"ADRKENNZ", cols("ID FUER_KENNZ KURZNAME BEZEICHNUNG ERFDATUM ERFUSER AENDDATUM AENDUSER")});
    t.append({"KUN", cols("FaelligkeitsToleranz")});
    t.append({"EINGANGSRECH", cols("BUCHNR FirmenID")});
    t.append({"LAGORT", cols("FirmenID")});
    t.append({"VERSART", cols("Bezeichnung")});
    // Here KENNZ1 to KENNZ5 are table names, each with the single column KENNZEICHEN. In ADR and
    // ADRANSPR the same words are columns.
    for (int i = 1; i <= 5; ++i)
        t.append({QStringLiteral("KENNZ%1").arg(i), cols("KENNZEICHEN")});
    t.append({"FormText", cols("ID FormNr Bereich Teil SPRACHE FILIALE STANDARDTEXT")});
    t.append({"ZEITTAETSCHL", cols("TAETSCHLUESSEL TAETBEZ")});
    t.append({"KOSTENART", cols("ID KONTO BEZEICHNUNG KENNZ1")});
    t.append({"PROVISIONEN", cols("ID KURZZEICHEN WARENGRUPPE BEZEICHNUNG PROVPROZ")});
    t.append({"WARENGRUPPEN", cols("ID ID_STRING WARENGRUPPEN_NR BEZEICHNUNG PROVPROZ")});
    t.append({"auftragsarten", cols("ID AUFTRAGSART AUFTRAGSART_BEZEICHNUNG")});
    t.append({"repagrund", cols("ID RepaGrundText ID_STRING")});
    t.append({"ProjektTimingArt", cols("TimingArt Bezeichnung DatumPlusMinus DatumPlusMinusBasis Standard "
                                       "StandardZeitVon StandardZeitBis Color")});
    t.append(
        {"JyvantoCopyScan", cols("ID ProcessDateTime Directory FileName DruckdatumZeit Status FormularArt "
                                 "TargetDirectory TargetFileName AdrNr AuftrNr LieferscheinNr RechNr BestNr "
                                 "WerkstattNr EingangsrechnungNr TransportProjektNr AktuelleSeitenNr "
                                 "GesamtSeitenAnzahl")});
    t.append({"SMTP_PROTOCOL",
              cols("ID SEND_DATETIME MAIL_SENDER MAIL_RECIPIENT MAIL_SUBJECT MAIL_BODY StatusText "
                   "AUFTRNR BESTNR RECHNR ADRNR ERFUSER ERFDAT MAIL_CC MAIL_BCC SMTP_Error VorgangNr")});
    // No columns are listed, so this entry asks for the table's existence alone.
    t.append(ExpectedTable{"SMTP_PROTOCOL_Attachments", {}});
    t.append({"WS_LOG",
              cols("ID ACTION_DATE ACTION_TEXT ACTION_STATUS AUFTRNR LIEFSCHNR PLZ FILENAME ACTION_TYPE")});
    return t;
}
