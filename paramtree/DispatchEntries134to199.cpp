// Entries of the nodes 134 to 199 that open no editor of their own: invoices and
// incoming invoices, mandatory fields, reports, numbering gaps, the dispo check,
// transports, time recording, automatic e-mails, accessories and order locks.
// The editor nodes of this range are in DispatchOpeners.cpp.

#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xEingangsRechnungen.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/DispatchValues.h"

#include <QDialog>
#include <QLineEdit>

namespace dispatch {

namespace {

// Shown by refuseNegative, the check that countInput gives to the integer inputs of nodes 178, 185
// and 194. Node 157 words its own error instead, because its range also has an upper end.
const QString kNegativeRefused = QStringLiteral("Negative Eingaben werden hier nicht akzeptiert.");

// ---- switches -------------------------------------------------------------------

// A choice of two items whose "on" item writes the row (name, variant) and whose
// other item removes it; the other item is ticked when the row is missing.
struct SwitchRow
{
    // Key of the entry in the dispatch table. The rows of switchRows and the single add calls in
    // addEntries134to199 share one number range, so a new row must take a number that neither of
    // them uses yet.
    int node;
    QString name;
    QString variant;
    // Index, 0 or 1, of the item that stands for an existing row. It is not always the "yes"
    // answer: node 136 writes its row for item 0, node 134 for item 1, and at node 156 item 1 is
    // "Kennzeichen ausschalten", so there the row records that something is switched off. Swapping
    // two items means changing this index as well.
    int onItem;
    // Needed where several settings live under one name. Nodes 173 and 174 both use ZEITERF, with
    // the variants AUFWEND_AUS and ANDERE_AUS; with false here, saving one of them would also
    // delete the row of the other.
    bool variantOnly; // only the row of the variant is deleted, not every row of the name
    // Rows with the form Literal bring their own prompt. The rows with NodeText or NodeTextColon
    // (195, 197, 198 and 199) leave the prompt empty.
    TextForm promptForm;
    QString prompt;
    // Exactly two texts, in the order that onItem counts. switchChoice derives the other item as 1
    // - onItem, so a third item would not fit this type.
    QStringList items;
    // Called by switchChoice once the general fields are filled, so it may read the items and
    // override anything set before. Null means that the plain switch is enough.
    void (*adjust)(ChoiceSpec&) = nullptr; // what the entry does beyond the switch
    // Read by addEntries134to199, not by switchChoice: the finished choice is then wrapped by
    // onlyWithMultiWarehouse. Since the rows are filled by position, a row that sets this flag
    // without an adjust function has to pass nullptr first, as node 177 does.
    bool multiWarehouseOnly = false;
};

// Period input of working-time articles: switching it off asks first when it was on.
void askBeforeHidingPeriods(ChoiceSpec& spec)
{
    // Copied into the lambda by value, because the check runs long after this call, when the
    // reference to spec may no longer be valid.
    const int on = spec.onItem;
    spec.check = [on](EntryRun& run, int index) {
        // The question is only for the change from on to off. With on = 0 as in node 148, going
        // from item 0 to item 1 asks; choosing item 0, or choosing item 1 when it was already set,
        // passes at once.
        if (index == on || run.previousItem() != on)
            return true;
        uiServices().beep();
        const QString question =
            QStringLiteral(
                "Wenn Sie diesen Parameter auf \"Nein\" setzen, werden die Eingabefelder[LF]für die "
                "Zeitraumangabe in der Faktura ausgeblendet![LF]") +
            QStringLiteral("Bei neu erzeugten Rechnungen werden diese Daten nicht mehr übernommen.[LF][LF]") +
            QStringLiteral("Außerdem wird bei Änderungen an älteren Arbeitszeitpositionen[LF]mit "
                           "Zeitraumangaben diese Zeitraumangabe unwiederbringlich gelöscht.") +
            QStringLiteral("Wollen Sie diesen Parameter jetzt wirklich auf \"NEIN\" setzen? [LF][LF]");
        // Answering no makes the check return false, which refuses the choice; the texts above
        // warn that period data of older positions is lost for good when those positions are
        // changed.
        return xMessageDlg(question, {}, MsgDlgType::Confirmation, mbYesNo) != mrNo;
    };
}

// Transport orders: the journal row is written also when the choice is cancelled.
void journalAlsoOnCancel(ChoiceSpec& spec)
{
    spec.journalOnCancel = true;
}

// Dispo check with the past: its own caption, the chosen item as the only journal row.
void dispoCheckOfThePast(ChoiceSpec& spec)
{
    spec.caption = QStringLiteral("Dispo-Prüfung mit Vergangenheit");
    // Starts with an empty list of texts; the loop below fills perItem, so that the list follows
    // the order of the items.
    spec.journal = JournalSpec::textsInOrder({});
    // One text per item, built from the item itself, so the journal follows when an item is
    // reworded. Choosing item 1 gives "AUFTRAG : Nein, Vergangenheit nicht berücksichtigen
    // (bessere Performance)".
    for (const QString& item : spec.items)
        spec.journal.perItem.append(QStringLiteral("AUFTRAG : ") + item);
}

// No automatic dispo check for offers: switching it on is journaled with its text first.
void offersWithoutDispoCheck(ChoiceSpec& spec)
{
    // The position in the list is the item index: item 0, the automatic check for offers too, has
    // an empty text, and item 1 has its own wording. The items must be filled before this runs,
    // since at(1) needs a second element.
    spec.journal.perItem = {QString(), spec.items.at(1)};
}

// The whole table of two-item switches. It is built on the first call and kept for the rest of the
// program, so the returned reference stays valid and addEntries134to199 can walk through it
// without a copy.
const QList<SwitchRow>& switchRows()
{
    // Short names that keep the rows below readable; they have no meaning beyond the two enum
    // values.
    const auto literal = TextForm::Literal;
    const auto colon = TextForm::NodeTextColon;
    // The values of a row follow the order of the members of SwitchRow: node, name, variant,
    // onItem, variantOnly, promptForm, prompt, items, then the optional adjust and
    // multiWarehouseOnly. A new member in the middle of the struct would shift every row, so add
    // members at the end with a default.
    static const QList<SwitchRow> rows{
        {134,
         "FaktWarnLiefDat",
         "1",
         1,
         false,
         literal,
         "Faktura: Warnung bei Druck einer Rechnung und fehlendem Lieferdatum:",
         {"Nein, Keine Warnung", "Ja, Warnung beim Drucken anzeigen"}},
        {135,
         "EingRechNoDel",
         "1",
         1,
         false,
         literal,
         "Eingangsrechnungen: Löschen oder Stornieren erlaubt",
         {"Ja, Löschen von Eingangsrechnungen erlaubt", "Nein, nur Stornieren möglich"}},
        {136,
         "NNullMARTEINZ",
         "EIGENTUEMER",
         0,
         true,
         literal,
         "Artikel-Eigentümer zum Pflichtfeld machen?",
         {"Ja, Eingabe ist Pflicht", "Nein, keine Pflicht"}},
        {137,
         "NNullMAUFKO",
         "PRO_LEITER",
         0,
         true,
         literal,
         "Projektleiter im Auftragskopf zum Pflichtfeld machen?",
         {"Ja, Eingabe ist Pflicht", "Nein, keine Pflicht"}},
        {138,
         "MARTBESTAND",
         "COUNT",
         0,
         true,
         literal,
         "Mengenartikel mit Einzelartikel-Liste: Bestand zählen?",
         {"Ja, Beim Anlegen von Einzelrtikeln bei einem Mengenartikel Bestand zählen", "Nein, nicht zählen"}},
        {139,
         "FAKTKOPBEZ",
         "1",
         0,
         true,
         literal,
         "Nach dem Kopieren einer Rechnung zur Gutschrift...",
         {"Möglichkeit anbieten, die Rechnung als \"Bezahlt\" zu markieren.",
          "Nein, diese Auswahl nicht anbieten"}},
        {143,
         "CrystTabNamOpt",
         "1",
         1,
         false,
         literal,
         "Datenbankzugriff verändern:",
         {"Nein, nicht verändern", "Ja, verändern"}},
        {146,
         "CrystTabUntBer",
         "1",
         1,
         false,
         literal,
         "Erweitete Einstellungen an Unterberichte weitergeben:",
         {"Nein, nicht weitergeben", "Ja, weitergeben"}},
        {148,
         "UseZeitInFZeit",
         "1",
         0,
         false,
         literal,
         "Standardmäßig bei Arb.zeitartikeln in der Faktura eine Zeitraumangabe zulassen?",
         {"Ja", "Nein"},
         askBeforeHidingPeriods},
        {149,
         "AUTOINVNRCHANGE",
         "1",
         1,
         false,
         literal,
         "Bei eingeschalteter automatischer Vergabe manuelle  Eingabe neuer Inventarnummer ermöglichen",
         {"Nein, nicht zulassen", "Ja, neue Inventarnummer kann man auch selbst eingeben"}},
        {150,
         "NNullMART",
         "KOSTNR",
         0,
         true,
         literal,
         "Artikel-Kostenstelle zum Pflichtfeld machen?",
         {"Ja, Eingabe Kostenstelle ist Pflicht", "Nein, keine Pflicht"}},
        {151,
         "BestLiefStRab",
         "1",
         1,
         false,
         literal,
         "Standard-Rabatt aus Lieferantenstamm in Bestellung verwenden:",
         {"Nein, nicht verwenden", "Ja, verwenden"}},
        {154,
         "KundenNrLuecken",
         "1",
         1,
         false,
         literal,
         "Bei automatischer Kundenummern-Vergabe Lücken in den Nummern suchen?",
         {"Nein, KEINE Lücken suchen", "Ja, Lücken in den Nummern suchen"}},
        {156,
         "ArtWerkstKzAus",
         "1",
         1,
         false,
         literal,
         "Werkstattartikel-Kennzeichen verwenden?",
         {"Ja, Werkstattartikel-Kennzeichen verwenden (Standard)", "Kennzeichen ausschalten"}},
        {159,
         "LiefNrLuecken",
         "1",
         1,
         false,
         literal,
         "Bei automatischer Lieferantennummer-Vergabe Lücken in den Nummern suchen?",
         {"Nein, KEINE Lücken suchen", "Ja, Lücken in den Nummern suchen"}},
        {163,
         "TransportAn",
         "1",
         0,
         false,
         literal,
         "Erstellung von Transportaufträgen freigeben",
         {"Ja, Erstellung von Transportaufträgen freigeben (zulassen)",
          "Nein, Erstellung von Transportaufträgen untersagen"},
         journalAlsoOnCancel,
         true},
        {165,
         "AuftrInBearbRO",
         "1",
         1,
         false,
         literal,
         "Aufträge \"In Bearbeitung\" für andere Bearbeiter sperren?",
         {"Nein, andere Bearbeiter dürfen Änderungen machen",
          "Ja, nur der Auftrags-Bearbeiter kann den Auftrag ändern"}},
        {166,
         "ProjSummeMan",
         "1",
         1,
         false,
         literal,
         "Projekt \"Beauftrage Summe\" manuell setzen",
         {"Nein, automatisch aus Hauptauftrag holen", "Ja, Summe manuell setzen und festhalten"}},
        {169,
         "FerKalkEKPreis",
         "1",
         1,
         false,
         literal,
         "EK-Preis für die Fertigungskalkulation",
         {"Aus Listenpreis (ohne Rabatt)", "Aus EK-Preis (mit Rabatt)"}},
        {173,
         "ZEITERF",
         "AUFWEND_AUS",
         1,
         true,
         literal,
         "Zeiterfassung mit Aufwendungen und Fahrt?",
         {"Ja, diese Bereiche werden benutzt", "Nein, diese Bereiche werden nicht benutzt"}},
        {174,
         "ZEITERF",
         "ANDERE_AUS",
         1,
         true,
         literal,
         "Zeiterfassung auch für andere Personen zulassen?",
         {"Ja, eine Person darf auch für eine andere erfassen",
          "Nein, man darf nur seine eigenen Zeiten erfassen"}},
        {176,
         "DispoCheck",
         "OhneVergangene",
         1,
         true,
         literal,
         "Bei Dispo-Prüfung auch Vergangenheit prüfen?",
         {"Ja, auch vergangene (aktive) Aufträge prüfen (empfohlen, Standard)",
          "Nein, Vergangenheit nicht berücksichtigen (bessere Performance)"},
         dispoCheckOfThePast},
        {177,
         "TransportOK",
         "1",
         0,
         false,
         literal,
         "Ist Transport Genehmigung erforderlich?",
         {"Ja, Transport Genehmigung ist erforderlich", "Nein, Transport Genehmigung ist nicht erforderlich"},
         nullptr,
         true},
        {183,
         "AufTerminZwang",
         "1",
         0,
         false,
         literal,
         "Bei Miet-Aufträgen Termin-Zwang! (Zumindest ein Termin muss angelegt werden)",
         {"Zwangstermin", "Kein Zwangstermin"}},
        {184,
         "FrageBerchnTage",
         "1",
         0,
         false,
         literal,
         "Beim Änderung der Berechnen-Tage im Auftragskopf fragen, ob Positionen geändert werden sollen?",
         {"Ja, fragen und Positionen ggf. ändern", "Nein, nicht fragen"}},
        {186,
         "AutoMailAngAuf",
         "1",
         0,
         false,
         literal,
         "Bei Ändern des Auftrags-Status von ANG auf AUFTR für spezielle Kunden ein E-Mail senden?",
         {"Ja, E-Mail senden (Mail-Adresse/Adresskennzeichen: siehe nächste Punkte!)", "Nein, kein E-Mail"}},
        {189,
         "AutoMailDlg",
         "1",
         0,
         false,
         literal,
         "Beim versenden von automatischen E-Mails zuerst das E-Mail-Fenster öffnen?",
         {"Ja, E-Mail-Fenster öffnen, Mail nicht sofort senden",
          "Nein, E-Mail sofort senden ohne das E-Mail-Fenster anzuzeigen (Nicht bei SMTP!)"}},
        {190,
         "AutoMailAufFil",
         "1",
         0,
         false,
         literal,
         "Bei Ändern des Auftrags-Status auf AUFTR oder STORN ein E-Mail an die Filiale senden?",
         {"Ja, E-Mail senden (Mail-Adressen: siehe Stammdaten-->Filialen!)", "Nein, kein E-Mail"}},
        {192,
         "KommissionAN",
         "1",
         1,
         false,
         literal,
         "Kommissionierung aktiveren bzw. deaktivieren:",
         {"Kommissionierung deaktivieren", "Kommissionierung aktiveren"}},
        {195,
         "LagAusUntdeckNo",
         "1",
         1,
         false,
         TextForm::NodeText,
         {},
         {"Ja, Ausgabe nach Nachfrage zulassen (Standard)", "Nein, Ausgabe nicht zulassen"}},
        {196,
         "AUTOEMAIL",
         "SQLSERVER",
         1,
         true,
         literal,
         "Beim versenden von automatischen E-Mails den MS-SQL-Server verwenden?",
         {"Nein, E-Mail per MAPI/SMTP versenden", "Ja, E-Mail-Funktion des SQL-Servers verwenden"}},
        {197,
         "AUFTRSTATUS",
         "KONTAKTNURGEPR",
         1,
         true,
         colon,
         {},
         {"Auch ungeprüfte Kontakte können \"AUFT\" erhalten", "Kontakt muss \"Geprüft\" sein!"}},
        {198,
         "AutoDispoNBAng",
         "1",
         1,
         true,
         colon,
         {},
         {"Auch bei Angeboten den automatischen Dispo-Check",
          "Bei Angeboten keinen automatischen Dispo-Check"},
         offersWithoutDispoCheck},
        {199,
         "AuftrFixiertRO",
         "1",
         1,
         false,
         colon,
         {},
         {"Nein, Auftrag darf bearbeitet werden (\"In Bearbeitung\")",
          "Ja, nur der Bearbeiter und Admins dürfen ändern"}},
    };
    return rows;
}

// Translates a table row into the general choice description. Nothing is read from the database
// here; the key, the delete scope and the preselection only tell runChoice what to do when the
// entry is opened.
ChoiceSpec switchChoice(const SwitchRow& row)
{
    ChoiceSpec spec;
    spec.key = {row.name, row.variant};
    spec.promptForm = row.promptForm;
    spec.prompt = row.prompt;
    spec.items = row.items;
    spec.store = ChoiceStore::Switch;
    // Decides how much is removed before the new state is written. For node 174 only ZEITERF with
    // ANDERE_AUS goes; for node 134 every row named FaktWarnLiefDat goes, whatever its variant.
    spec.deleteBefore = row.variantOnly ? DeleteScope::Variant : DeleteScope::AllRows;
    spec.onItem = row.onItem;
    spec.preselect = ChoicePreselect::SwitchRow;
    // The other one of the two items is ticked when no row exists. With onItem 1 this gives 0,
    // with onItem 0 it gives 1, so a missing row always reads as the state that writes no row.
    spec.noRowItem = 1 - row.onItem;
    // Has to stay the last step: dispoCheckOfThePast and offersWithoutDispoCheck read spec.items,
    // and askBeforeHidingPeriods reads spec.onItem. Called earlier, they would work on empty or
    // default values.
    if (row.adjust)
        row.adjust(spec);
    return spec;
}

// The transport settings need the multi-warehouse system: without it only the
// information is shown, before any dialog.
DirectSpec onlyWithMultiWarehouse(ChoiceSpec choice)
{
    // The choice is moved into the lambda and lives there as long as the table entry, so it can be
    // run any number of times. The outer type becomes DirectSpec because the condition must be
    // tested before runChoice opens anything.
    return DirectSpec{[choice = std::move(choice)](EntryRun& run) {
        // Tested each time the entry is opened and not when the table is built, so a change of the
        // setting during the session takes effect without registering the entries again.
        if (!run.state().bMultiLager) {
            uiServices().messageDlg(
                QStringLiteral("Diese Funktion kann nur dann benutzt werden, wenn MultiLager "
                               "(Mehrlager) aktiviert ist."),
                MsgDlgType::Information, mbOK);
            return;
        }
        runChoice(run, choice);
    }};
}

// ---- further choices --------------------------------------------------------------

ChoiceSpec costPriceBasis()
{
    // Four ways to calculate the cost price, so the two-item switch does not fit: the row holds a
    // value for the chosen item instead of showing the state by being there or not.
    ChoiceSpec spec;
    spec.key = {QStringLiteral("SelbstKosBasis"), QStringLiteral("1")};
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Hier können Sie einstellen, wie die Selbstkosten eines Artikels im Auftrag "
                                 "(Mietauftrag) berechnet werden:");
    spec.items = {QStringLiteral("aus dem Feld \"Berechnungstage\" der Auftragsposition (Standard)"),
                  QStringLiteral("aus den Dispotagen (Aus der Auftragsposition)"),
                  QStringLiteral("aus den Veranstaltungstagen (Aus dem Auftragskopf)"),
                  QStringLiteral("mit dem Mietpreis-Faktor aus der Mietpreis-Staffel")};
    spec.store = ChoiceStore::IndexValue;
    spec.offset = 1;
    spec.preselect = ChoicePreselect::Stored;
    // Without a row the first item is ticked, the one whose text calls itself the standard. Keep
    // that item in first place, or change this index with it.
    spec.noRowItem = 0;
    return spec;
}

// Insurance and VAT: the row of the chosen item records who set it and when, and
// the caption shows that record the next time.
ChoiceSpec insuranceAndVat()
{
    // Static, so that the two lambdas below can use the name without capturing it and still find
    // it after this function has returned.
    static const QString kName = QStringLiteral("VersicherMwst");
    ChoiceSpec spec;
    // Worked out when the entry is opened, because the caption depends on the row stored at that
    // moment.
    spec.captionOf = [](EntryRun& run) {
        AdoQuery* qry = run.qry();
        xQueryReset reset(qry);
        // Compares in upper case, so the row is found although kName is written in mixed case. No
        // variant is asked for: the store hook leaves a single row of this name, and its variant
        // may be 0 or 1.
        OpenQryAdo(qry, QStringList{QStringLiteral("SELECT PARAMTEXT1 FROM ~JYVPARAM"),
                                    QStringLiteral("WHERE UPPER(PARAMNAME) = ") +
                                        GetSQLString(QStringLiteral("VERSICHERMWST"))});
        // The end of the result is tested before the field is read. A missing row and an empty
        // text both lead to the neutral caption announcing that the choice is logged.
        const QString text = qry->eof() ? QString() : xGetFieldAsString(qry, QStringLiteral("PARAMTEXT1"));
        return text.isEmpty() ? QStringLiteral("Auswahl... wird protokoliert (Name und Datum):")
                              : QStringLiteral("Letzte Änderung ") + text;
    };
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Wie soll die Versicherung im Auftrag-/Faktura-Fuss berechnet werden?");
    spec.items = {QStringLiteral("Versicherung wird immer zu dem NETTO-Betrag addiert"),
                  QStringLiteral("Versicherung fließt (laut Gesetz) nur in den Gesamtbetrag (BRUTTO) ein.")};
    spec.key = {kName, QStringLiteral("1")};
    // Used here for the preselection only, since the hook below does the storing. A row with
    // variant 1 ticks item 1; a row with variant 0 does not match the key and falls back to
    // noRowItem, which is item 0.
    spec.onItem = 1;
    spec.preselect = ChoicePreselect::SwitchRow;
    spec.noRowItem = 0;
    // The ordinary switch would write nothing for item 0. Here both answers must leave a row,
    // because the name and date of the last change are kept in it, so the entry stores its choice
    // itself.
    spec.store = ChoiceStore::Hook;
    spec.storeHook = [](EntryRun& run, int index) {
        const QString who =
            (index == 1 ? QStringLiteral("Gesetzt durch: ") : QStringLiteral("gesetzt durch: ")) +
            run.state().strKurzname + QStringLiteral(" am ") + shortDateText(uiServices().today());
        // Must come before the write. The variant changes with the choice, so the old row, for
        // example variant 0, would otherwise remain beside the new variant 1; run afterwards, the
        // delete would remove the new row too.
        deleteRows(run, ParamKey{kName, {}}, DeleteScope::AllRows);
        // The item index becomes the variant, so the order of the items is part of the stored
        // data. The text goes through GetSQLString because it contains the user's short name and
        // ends up inside an SQL assignment.
        writeAssignments(run, ParamKey{kName, QString::number(index)},
                         {QStringLiteral("PARAMTEXT1 = ") + GetSQLString(who)});
    };
    return spec;
}

ChoiceSpec vatIdCheck()
{
    ChoiceSpec spec;
    // The variant stays empty because it is not fixed for this parameter: it depends on the chosen
    // item. That is also why the preselection is VariantRow and not SwitchRow, which knows just
    // one variant.
    spec.key = {QStringLiteral("ADRUSTIDCHECK"), {}};
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Eingabe der UStID-Nummer überwachen (EU)?");
    spec.items = {
        QStringLiteral("Nein, KEINE Überwachung der Eingabe (z.B. Schweizer Anwender)"),
        QStringLiteral("Eingabe überwachen"),
        QStringLiteral("Eingabe überwachen, alternativ SteuerNr. zulassen. Sperrt Rechnungsdruck ohne "
                       "UStID/StNr!")};
    spec.store = ChoiceStore::VariantPerItem;
    spec.preselect = ChoicePreselect::VariantRow;
    spec.noRowItem = 0;
    return spec;
}

ChoiceSpec accessoryMerging()
{
    ChoiceSpec spec;
    spec.key = {QStringLiteral("ZUB_ZUSAMMEN"), {}};
    spec.promptForm = TextForm::Literal;
    spec.prompt =
        QStringLiteral("Legen Sie hier fest, wie die Zubehörartikel bei Einfügen im Auftrag behandeln "
                       "werden sollen:");
    spec.items = {
        QStringLiteral("Gleiche Zubehörartikel werden NICHT zusammengefasst (Standard)"),
        QStringLiteral(
            "Ein Zubehörartikel wird NUR innerhalb eines Kapitels zu einer Position zusammengefasst"),
        QStringLiteral("Ein Zubehörartikel wird  innerhalb des gesamtes Auftrags zu einer Position "
                       "zusammengefasst")};
    spec.store = ChoiceStore::VariantPerItem;
    spec.preselect = ChoicePreselect::Field;
    // The ticked item comes from this member of the program state instead of from a query. Storing
    // works as in vatIdCheck, with the variant depending on the item.
    spec.field.intField = &ProgramState::i_Zubehoer_Zusammenfassung;
    spec.noRowItem = 0;
    return spec;
}

// ---- inputs -----------------------------------------------------------------------

InputField field(const QString& label, const QString& column, ValueKind kind, const QVariant& noRow)
{
    InputField f;
    f.label = label;
    f.column = column;
    f.kind = kind;
    f.noRow = noRow;
    return f;
}

// Text field that starts empty without a row. An entry with two texts under one key must give the
// second one another column, as extraMenuEntry does with PARAMTEXT2.
InputField textField(const QString& label, const QString& column = QStringLiteral("PARAMTEXT1"))
{
    return field(label, column, ValueKind::Text, QString());
}

// An input of one text in PARAMTEXT1, with a hint.
InputSpec textInput(const QString& name, const QString& variant, const QString& label, const QString& hint)
{
    InputSpec spec;
    spec.key = {name, variant};
    spec.fields = {textField(label)};
    spec.hint = hint;
    return spec;
}

// An extra menu entry of the suite: program or web address, and its text.
InputSpec extraMenuEntry(const QString& variant)
{
    InputSpec spec;
    spec.key = {QStringLiteral("MEN_EXTRA"), variant};
    // Both texts belong to the same row, told apart by their column. Nodes 141 and 142 share the
    // name MEN_EXTRA and differ only in the variant, 1 and 2.
    spec.fields = {textField(QStringLiteral("Programm (incl. Pfad) oder Webseite:")),
                   textField(QStringLiteral("Text, Beschreibung:"), QStringLiteral("PARAMTEXT2"))};
    return spec;
}

InputSpec orderBranchField()
{
    InputSpec spec;
    spec.key = {QStringLiteral("AUFTRFIL"), QStringLiteral("FELD")};
    spec.prompt = QStringLiteral("Feldname (MAUFKO.xxx) eingeben (oder entfernen)");
    spec.fields = {textField(QStringLiteral("Feld:"))};
    return spec;
}

// One amount in PARAMFLOAT1: shown with the given places, or every digit it has
// (decimals below 0); the number is written as typed.
InputSpec amountInput(const QString& name, const QString& variant, const QString& label, double noRow,
                      int shownDecimals)
{
    InputSpec spec;
    spec.key = {name, variant};
    InputField amount = field(label, QStringLiteral("PARAMFLOAT1"), ValueKind::Float, noRow);
    amount.decimals = shownDecimals;
    spec.fields = {amount};
    return spec;
}

// Looks at the first value only, which is enough because countInput has a single field. 0 passes
// on purpose, as some entries use it to switch a feature off; -1 brings the message and is
// refused.
bool refuseNegative(EntryRun&, const InputValues& values)
{
    if (values.values.value(0).toInt() >= 0)
        return true;
    uiServices().messageDlg(kNegativeRefused, MsgDlgType::Error, mbOK);
    return false;
}

// One integer in PARAMINT1, written through the upsert; negative values are refused.
InputSpec countInput(const QString& name, const QString& variant, const QString& label, int noRow)
{
    InputSpec spec;
    spec.key = {name, variant};
    spec.fields = {field(label, QStringLiteral("PARAMINT1"), ValueKind::Int, noRow)};
    spec.writer = Writer::Int1Q;
    spec.check = refuseNegative;
    return spec;
}

// Next booking number of the incoming invoices: without a row, the highest one
// stored plus one.
InputSpec nextBookingNumber()
{
    // The fallback of 1 is overwritten by prepare below whenever no row exists and the dialog is
    // the expected one.
    InputSpec spec = countInput(QStringLiteral("EINGRECH"), QStringLiteral("BUCHNR"),
                                QStringLiteral("Nächste Buchungs-Nummer:"), 1);
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgInputPara*>(&dialog);
        // An existing row wins: its number is already in the field and must not be replaced. The
        // null test covers a dialog of another type, which is left as it is.
        if (!dlg || CheckParam(run.qry(), QStringLiteral("EINGRECH"), QStringLiteral("BUCHNR")))
            return;
        // With 57 as the highest stored number the field offers 58. It is only a proposal in the
        // edit field; the user can still change it, and nothing is written at this point. The
        // dialog counts its inputs from 1, while the lists in InputValues count from 0.
        dlg->input(1)->setText(QString::number(xGetEingRechMaxBuchNr(run.qry(), false) + 1));
    };
    return spec;
}

// Seconds between the availability checks of an order position: 0 to 120.
InputSpec dispoInterval()
{
    // Name and variant are static because four lambdas follow and those that read or write the row
    // use them without a capture.
    static const QString kName = QStringLiteral("DISPO_SEK");
    static const QString kVariant = QStringLiteral("DISPO_POS");
    InputSpec spec;
    spec.key = {kName, kVariant};
    spec.prompt = QStringLiteral("Sekunden-Takt zwischen 0 und 120 eingeben (Standard = 0 / Empfohlen 60 "
                                 "Sekunden)");
    // Checked by the entry itself, with its own message.
    spec.fields = {field(QStringLiteral("Prüfe Verfügbarkeit nach X-Sekunden:"), {}, ValueKind::Text, {})};
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        // Fills the field that has no column of its own; without a row the 0 from GetParamInt1
        // appears, the standard named in the prompt.
        if (auto* dlg = qobject_cast<TDlgInputPara*>(&dialog))
            dlg->input(1)->setText(QString::number(GetParamInt1(run.qry(), kName, kVariant, 0)));
    };
    spec.check = [](EntryRun&, const InputValues& values) {
        const QString typed = values.texts.value(0);
        // An empty optional means that the text is no integer, so it is tested before the range. 0
        // and 120 are both allowed: 60 passes, 121 and -1 are refused with the message below.
        const std::optional<int> seconds = parseInteger(typed, false);
        if (seconds && *seconds >= 0 && *seconds <= 120)
            return true;
        xMessageDlg(QStringLiteral("EINGABE FEHLER [S]:[LF]Es sind nur Werte zwischen 0 und 120 Sekunden "
                                   "zugelassen...[LF][LF]"),
                    {typed}, MsgDlgType::Error, mbYes);
        return false;
    };
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        // Takes the value out of the optional without a test. This relies on check having accepted
        // the same text before; parse with the same arguments in both places.
        writeInt1(run, ParamKey{kName, kVariant}, *parseInteger(values.texts.value(0), false));
    };
    spec.journal.compute = [](EntryRun& run) {
        // Parses the typed text once more, under the same condition as the write. An input of 60
        // gives "AUFTRAG : geändert auf -> 60 Sekunden".
        return QStringList{QStringLiteral("AUFTRAG : geändert auf -> ") +
                           QString::number(*parseInteger(run.inputValues().texts.value(0), false)) +
                           QStringLiteral(" Sekunden")};
    };
    return spec;
}

// Purchase-price check: the percentage replaces every row of the name.
InputSpec purchasePriceDeviation()
{
    InputSpec spec = countInput(QStringLiteral("EKUeberw"), QStringLiteral("1"),
                                QStringLiteral("EK-Preis Abweichung (in Prozent):"), 0);
    spec.promptSuffix = QStringLiteral(" definieren");
    // Takes over the storing from the general writer of countInput, because an update of one row
    // would leave rows with other variants of EKUeberw behind. The check of countInput still runs,
    // so a negative percentage does not get here.
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        const ParamKey key{QStringLiteral("EKUeberw"), QStringLiteral("1")};
        // Only the name counts for this scope, although the key also has a variant. Deleting comes
        // first so that exactly the row written next remains.
        deleteRows(run, key, DeleteScope::AllRows);
        writeInt1(run, key, values.values.value(0).toInt());
    };
    return spec;
}

InputSpec warrantyMonths()
{
    // Zero months is the documented way to switch the warranty off, and it is also the value
    // offered without a row, so an unset parameter and a switched-off one look the same in the
    // dialog.
    InputSpec spec = countInput(QStringLiteral("GARANTIE"), QStringLiteral("MON"),
                                QStringLiteral("Garantie in Monaten:"), 0);
    spec.promptSuffix = QStringLiteral(", Anzahl Monate für Garantie eingeben (0=Ausschalten)");
    return spec;
}

InputSpec priceWarningAmount()
{
    // Without a row the dialog proposes 10000, shown with two places, so a missing row does not
    // look like the 0 that switches the warning off.
    InputSpec spec = amountInput(QStringLiteral("EKPREIS"), QStringLiteral("WARNBETRAG"),
                                 QStringLiteral("Ab diesem Betrag warnen:"), 10000, 2);
    spec.promptSuffix = QStringLiteral(", Betrag eingeben (0=Ausschalten)");
    return spec;
}

// Address flag field and flag value of the customers who get the status e-mail.
InputSpec statusMailFlag()
{
    InputSpec spec;
    spec.key = {QStringLiteral("AutoMailAngAuf2"), QStringLiteral("1")};
    spec.hint = QStringLiteral("Für Kunden mit diesem Adress-Kennzeichen werden automatische E-Mails bei "
                               "Änderung des Auftrag-Status auf AUFTR gesendet.");
    InputField flag = textField(QStringLiteral("Nur bei Kennzeichen:"));
    // Gives the second field a row of its own. Both fields use PARAMTEXT1, so with the common key
    // they would share one cell. The settings have separate names and not variants of
    // AutoMailAngAuf, because node 186 deletes every row of that name when it is saved.
    flag.key = ParamKey{QStringLiteral("AutoMailAngAuf3"), QStringLiteral("1")};
    spec.fields = {textField(QStringLiteral("Adresskennzeichen-Feld (1-20):")), flag};
    return spec;
}

// ---- yes/no -----------------------------------------------------------------------

YesNoSpec mailSwitch(const QString& name, const QString& question)
{
    YesNoSpec spec;
    spec.form = YesNoForm::Switch;
    spec.key = {name, QStringLiteral("1")};
    spec.question = question;
    spec.yesText = QStringLiteral("Dieser Parameter wurde aktiviert");
    spec.noText = QStringLiteral("Dieser Parameter wurde deaktiviert");
    return spec;
}

} // namespace

// Registers the entries and opens nothing: the type of the spec passed to add decides whether a
// node becomes a choice, an input, a yes/no question, a message or a direct action. Lambdas inside
// the specs run later, each time a node is opened, with the EntryRun of that call.
void addEntries134to199(DispatchTable& table)
{
    for (const SwitchRow& row : switchRows()) {
        // A fresh spec for each row, so it can be moved into the table below. It is not used again
        // after the move.
        ChoiceSpec spec = switchChoice(row);
        if (row.multiWarehouseOnly)
            table.add(row.node, onlyWithMultiWarehouse(std::move(spec)));
        else
            table.add(row.node, std::move(spec));
    }
    table.add(141, extraMenuEntry(QStringLiteral("1")));
    table.add(142, extraMenuEntry(QStringLiteral("2")));
    table.add(144, costPriceBasis());
    table.add(147, insuranceAndVat());
    table.add(152, orderBranchField());
    table.add(155, amountInput(QStringLiteral("KundenNr"), QStringLiteral("Max"),
                               QStringLiteral("Max. Nummer:"), 999999, -1));
    table.add(157, dispoInterval());
    table.add(164, vatIdCheck());
    table.add(170,
              mailSwitch(QStringLiteral("AutoMailAufBest"),
                         QStringLiteral("Wollen Sie, dass beim Ändern eines Auftrags-Status[LF][LF]Angebot-->"
                                        "Auftrag oder Auftrag-->Storno[LF][LF]eine E-Mail an die "
                                        "Personaldisposition der zugehörigen[LF]Bestellungen geht?")));
    table.add(171,
              mailSwitch(QStringLiteral("AutoMailMindBst"),
                         QStringLiteral("Wollen Sie, dass beim Erreichen/Unterschreiten[LF]von "
                                        "Mindestbeständen eine E-Mail an die[LF]angegebene E-Mail-Adresse "
                                        "geht?")));
    // Shares the name AutoMailMindBst with the switch of node 171 and is kept apart by the variant
    // EMAIL: one row says whether mails are sent, the other where they go.
    table.add(172, textInput(QStringLiteral("AutoMailMindBst"), QStringLiteral("EMAIL"),
                             QStringLiteral("EMail-Adresse:"),
                             QStringLiteral("An diese Adresse gehen automatische EMails bei Erreichen von "
                                            "Mindestbeständen.")));
    table.add(178, nextBookingNumber());
    table.add(182, priceWarningAmount());
    table.add(185, purchasePriceDeviation());
    table.add(187, textInput(QStringLiteral("AutoMailAngAuf1"), QStringLiteral("1"),
                             QStringLiteral("EMail-Adresse:"),
                             QStringLiteral("An diese Adresse gehen automatische E-Mails bei Änderung des "
                                            "Auftrag-Status auf AUFTR für einen bestimmten Kundenkreis.")));
    table.add(188, statusMailFlag());
    // Has no parameter of its own; the node only tells the user where branches are maintained.
    table.add(191, MessageSpec{QStringLiteral("Filialen werden in den Stammdaten von QUORAN festgelegt!"),
                               MsgDlgType::Information});
    table.add(193, accessoryMerging());
    table.add(194, warrantyMonths());
}

} // namespace dispatch
