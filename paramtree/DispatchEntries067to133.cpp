// Entries of the nodes 70 to 133 that open no editor of their own: automatic
// e-mails of the order and warehouse processes, inventory numbers, order sums and
// the disposition, the Swiss rounding, text and time defaults, reports and
// numbering. The editor nodes of this range are in DispatchOpeners.cpp.

#include "dialogs/DInputPara.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/TypingLimit.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/DispatchValues.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace dispatch {

namespace {

// Prefix that choiceJournal() puts before an item's text. It ends in a blank because the item text
// is joined on directly, as in "AUFTRAG : Interne Reparatur" written by the same rule.
const QString kOrder = QStringLiteral("AUFTRAG : ");

// Builds a field on a text column and leaves the kind at the default of InputField. noRow is the
// start text for a parameter without a row; callers with no such text leave it empty.
InputField textField(const QString& label, const QString& column, const QString& noRow = {})
{
    InputField field;
    field.label = label;
    field.column = column;
    field.noRow = noRow;
    return field;
}

// Builds a field that is fixed to PARAMINT1. The kind decides how the typed text is treated, so
// the same column serves Int, IntAsText and plain Text entries. Without a key of its own the field
// belongs to the key of its InputSpec; two such fields in one spec would therefore meet in the
// same column, and the second needs its own key, as in revenueAccounts().
InputField intField(const QString& label, ValueKind kind, int noRow, std::optional<ParamKey> key = {})
{
    InputField field;
    field.label = label;
    field.column = QStringLiteral("PARAMINT1");
    field.kind = kind;
    field.noRow = noRow;
    field.key = std::move(key);
    return field;
}

// ---- yes/no: switches of the automatic e-mails and the program lock -----------

struct YesNoEntry
{
    int node;
    YesNoSpec spec;
};

// Fills the parts that the yes/no entries have in common and leaves all other members at their
// defaults. An entry that needs more, such as the message type of programLock(), sets it on the
// returned copy.
YesNoSpec yesNo(YesNoForm form, const ParamKey& key, const QString& question, const QString& yesText,
                const QString& noText)
{
    YesNoSpec spec;
    spec.question = question;
    spec.key = key;
    spec.form = form;
    spec.yesText = yesText;
    spec.noText = noText;
    return spec;
}

// The automatic e-mails differ only in parameter name and texts: each is a Switch entry on variant
// "1" of its name.
YesNoSpec mailSwitch(const QString& name, const QString& question, const QString& yesText,
                     const QString& noText)
{
    return yesNo(YesNoForm::Switch, {name, QStringLiteral("1")}, question, yesText, noText);
}

// The program lock, read by the suite's other programs.
YesNoSpec programLock()
{
    // Unlike the mail switches, this key carries no variant and uses the SetBoth form, so it must
    // not be built with mailSwitch().
    YesNoSpec spec = yesNo(
        YesNoForm::SetBoth, {QStringLiteral("SYSTEMSTOP"), {}},
        QStringLiteral("Wollen Sie den Zugriff der Benutzer (ausser Administratoren!)[LF]auf das Programm "
                       "sperren?Wählen Sie JA, um die Sperre zu setzen[LF]Wählen Sie NEIN um die Sperre "
                       "aufzuheben:"),
        QStringLiteral("Programm Sperre wurde gesetzt"), QStringLiteral("Programm Sperre wurde entfernt"));
    // Set after the build because yesNo() has no argument for the message type.
    spec.type = MsgDlgType::Warning;
    return spec;
}

// Hands out a reference to a function-local static list, which is built on the first call and
// stays valid until the program ends. Each entry pairs the node number with a finished spec, and
// addEntries067to133() only copies them into the table.
const QList<YesNoEntry>& yesNoEntries()
{
    const QString editorGets = QStringLiteral("Der Auftragsbearbeiter bekommt automatisch eine E-Mail");
    const QString editorGetsNot =
        QStringLiteral("Der Auftragsbearbeiter bekommt NICHT automatisch eine E-Mail");
    // Two negative wordings are in use: nodes 70 and 71 take the NICHT text, nodes 72 to 75 the
    // KEINE text. Merging them would change the texts of one group.
    const QString editorGetsNone = QStringLiteral("Der Auftragsbearbeiter bekommt KEINE automatische E-Mail");
    static const QList<YesNoEntry> entries{
        {70, mailSwitch(
                 "AutoMailAusg",
                 "Wollen Sie, dass der Auftragsbearbeiter automatisch vom Programm eine E-Mail[LF]über den "
                 "Beginn der Lagerausgabe erhält?",
                 editorGets, editorGetsNot)},
        {71, mailSwitch(
                 "AutoMailLS",
                 "Wollen Sie, dass der Auftragsbearbeiter automatisch vom Programm eine E-Mail[LF]über den "
                 "Druck eines Lieferscheins erhält?",
                 editorGets, editorGetsNot)},
        {72, mailSwitch(
                 "AutoMailAbge",
                 "Wollen Sie, dass der Auftragsbearbeiter automatisch eine E-Mail[LF]über das Abschliessen "
                 "eines Auftrags durch die Lagerrücknahme erhält?",
                 editorGets, editorGetsNone)},
        {73,
         mailSwitch("AutoMailRueck",
                    "Wollen Sie, dass der Auftragsbearbeiter automatisch eine E-Mail[LF]über den Beginn der "
                    "Lagerrücknahme erhält?",
                    editorGets, editorGetsNone)},
        {74,
         mailSwitch("AutoMailAufSto",
                    "Wollen Sie, dass der Auftragsbearbeiter automatisch eine E-Mail[LF]über das Stornieren "
                    "eines Auftrags mit Fremdmengen erhält?",
                    editorGets, editorGetsNone)},
        {75,
         mailSwitch("AutoMailAufNMng",
                    "Wollen Sie, dass der Auftragsbearbeiter automatisch eine E-Mail[LF]über das Ändern von "
                    "Auftragsmengen bei ausgegebenen Positionen erhält?",
                    editorGets, editorGetsNone)},
        {76, mailSwitch(
                 "AutoMailAufAuft",
                 "Wollen Sie, dass das Lager automatisch eine E-Mail[LF]beim Ändern eines Auftrags-Status "
                 "auf AUFTR erhält?",
                 "Das Lager bekommt automatisch eine E-Mail", "Das Lager bekommt KEINE automatische E-Mail")},
        {96, programLock()},
    };
    return entries;
}

// ---- choices stored as a switch row --------------------------------------------

enum class Preselect
{
    FromRow,        // the switch row
    FromField,      // the main-window field (its start-up value)
    // The value read is also written to the field while the preselection is worked out, so the
    // running program follows the row before the user has chosen anything.
    FieldRefreshed, // the field, first read again from the switch row
};

enum class ChoiceJournal
{
    Default,             // sProtokollText
    ItemText,            // the chosen item's text alone
    OrderItem,           // "AUFTRAG : " and the item's text alone
    OrderItemAndDefault, // "AUFTRAG : " and the item's text, then sProtokollText
};

struct SwitchChoiceRow
{
    int node;
    QString name;
    // Index of the item that stands for the switch being set. The other item is computed as 1 -
    // onItem, so a row of this table must have exactly two items and onItem must be 0 or 1.
    int onItem;
    QString prompt; // empty: the node text
    // The order matters: the index of an item is what onItem refers to, and choiceJournal() keeps
    // the same order for its texts.
    QStringList items;
    // Pointer to the ProgramState member that mirrors the switch, or null for a parameter without
    // one. FromField and FieldRefreshed both work on this member, so a row using either must name
    // it; the rows that leave it null use FromRow.
    bool ProgramState::*field = nullptr;
    Preselect preselect = Preselect::FromRow;
    ChoiceJournal journal = ChoiceJournal::Default;
    // This and the other members with initialisers may be left off at the end of a table row. A
    // row that needs a later one has to spell out those before it, which is why some rows give
    // nullptr and fromRow explicitly.
    QString caption{};
    // Texts by position. Node 98 leaves the first one empty so that its worked example stands at
    // index 1, beside the item that rounds up.
    QStringList hints{};
};

// One row per two-way choice, filled by position in the order of the members of SwitchChoiceRow. A
// new member therefore belongs at the end and needs an initialiser, or the existing rows would
// shift. The list is built once on the first call; switchChoice() turns each row into a
// ChoiceSpec.
const QList<SwitchChoiceRow>& switchChoiceRows()
{
    // Short names for the enumerators, used only while the static list below is built.
    const auto fromField = Preselect::FromField;
    const auto refreshed = Preselect::FieldRefreshed;
    const auto fromRow = Preselect::FromRow;
    const auto standard = ChoiceJournal::Default;
    static const QList<SwitchChoiceRow> rows{
        {84,
         "InvNrDigitsOnly",
         1,
         "Wollen Sie, dass in der Inventarnummer nur Ziffern möglich sind?",
         {"Nein, Ziffern und Buchstaben möglich",
          "Ja, nur Ziffern erlaubt, alles andere wird bei der Eingabe ausgefiltert"},
         &ProgramState::bInvNrDigitsOnly,
         fromField},
        {85,
         "CalcAufKapSum",
         1,
         "Wie soll die Auftragssumme berechnet werden?",
         {"Aus den einzelnen Positionssummen (event. Rundungsdiff. bei Pauschal möglich!)",
          "Aus den KAPITELSUMMEN (keine Diff. zw. Kapitel- und Endsumme)"},
         &ProgramState::bCalcAufKapSum,
         fromField},
        {87,
         "UseAuftrBest",
         1,
         "Wie sollen Bestellungen aus Aufträgen erzeugt werden?",
         {"Fremdleistungsblatt (Fremdmengen werden vom Programm beim Dispo-Check erzeugt)",
          "Auftragsbestellungen (Fremdmengen werden eingegeben und zu Bestellungen gemacht)"},
         &ProgramState::bUseAuftrBest,
         fromField},
        {88,
         "UseZahlBanken",
         1,
         "Welche Konten wollen Sie bei der Errfassung des Zahlungseingangs verwenden?",
         {"Buchhaltungskonten (aus dem Kontenplan)", "Bank-Konten (aus den Programm-Parametern)"},
         &ProgramState::bUseZahlBanken,
         refreshed},
        {89,
         "UseZeitInAZeit",
         0,
         "Standardmäßig bei Arb.zeitartikeln im Auftrag eine Zeitraumangabe zulassen?",
         {"Ja", "Nein"},
         &ProgramState::bUseZeitInAZeit,
         refreshed},
        {92,
         "SchweizRundung",
         1,
         "Schweizer Rundung auf 5 Rp. verwenden? (gilt für Auftrag/Faktura/Bestellungen!)",
         {"Nein, keine Rundung", "Ja, Beträge auf 5 Rp. runden"},
         &ProgramState::bSchweizRundung,
         refreshed},
        {93,
         "ShortageZazoVo",
         0,
         "Bei ERWEITERTER Unterdeckungsbehandlung ALLE Auftragspos. live aktualisieren:",
         {"Alle Konfliktpositionen live aktualisieren (Kann langsam sein!)",
          "Konfliktpositionen markieren, nicht live aktualisieren (Empfohlen)"},
         &ProgramState::bShortageZazoVo,
         refreshed,
         ChoiceJournal::ItemText},
        {95,
         "VerkArtNoDelete",
         1,
         "Behandlung von verkauften Artikeln:",
         {"Aus der Artikelstammdaten-Tabelle entfernen und in VERKAUFT eintragen",
          "In der Artikelstammdaten-Tabelle belassen und als VERKAUFT markieren"},
         &ProgramState::bVerkArtNoDelete,
         fromField},
        {97,
         "FaktWarnNullPos",
         1,
         "Faktura: Warnung bei Druck einer Rechnung mit Positionen ohne Betrag:",
         {"Nein, Keine Warnung", "Ja, Warnung beim Drucken anzeigen"}},
        {98,
         "RundArtVerpEinh",
         1,
         "Auftrag: Artikel-Verpackungseinheit mit Reservemenge füllen/aufrunden:",
         {"Nein", "Ja, bei Mengeneingabe autom. Reservemenge bis zur Verp.einh. aufrunden."},
         nullptr,
         fromRow,
         standard,
         {},
         {{},
          "Beispiel: Verp.Einheit=3, Eingabe Auftragsmenge 4, Reservemenge wird zu 2, damit die "
          "Verp.menge 6 teilbar durch 3 ist!"}},
        {103,
         "AuftrStdTxtFest",
         1,
         "Auftrag: Positionstexte standardmäßig fest beibehalten:",
         {"Nein, Texte nicht fest, werden bei Statuswechsel neu aus Stammdaten geholt",
          "Ja, Text fest, werden bei Statuswechsel nicht geändert"}},
        {104,
         "AuftrDispoIstVA",
         1,
         "Dispo- bzw. VA-Zeitraum",
         {"Individuelle Eingabe (Standard)",
          "Immer identisch, automatische Übernahme in das jeweils andere Feld"},
         nullptr,
         fromRow,
         ChoiceJournal::OrderItemAndDefault,
         "Dispo-Zeitraum = VA-Zeitraum"},
        {105,
         "RemoveSpecChar",
         1,
         "Sonderzeichen aus Dokumentenpfaden entfernen?",
         {"Nein, Pfadangaben nicht überprüfen", "Ja, Sonderzeichen entfernen / ersetzen durch \"_\""},
         nullptr,
         fromRow,
         standard,
         "Sonderzeichen in Dokumentenpfaden"},
        {106,
         "DispoCheckVk",
         0,
         "Auftrag->Dispo-Check: Auch Verkaufsware prüfen/anzeigen?",
         {"Ja, auch Verkauf im Dispo-Check", "Nein, nur Miete (Bei Verk.aufträgen wird IMMER geprüft)"},
         nullptr,
         fromRow,
         ChoiceJournal::OrderItem},
        {111,
         "AuftrZeitPrNeu",
         0,
         "Bei Zeitraumänderung im Auftrag Preise neu holen?",
         {"Ja, standardmäßig Option \"Preise neu...\" aktivieren", "Nein, nicht aktivieren"}},
        {119, "AuftrTermAZAuto", 0, {}, {"Ja", "Nein"}},
        {120,
         "RepAufInt",
         0,
         "Bei Anlage eines neuen Werkstatt-Auftrags standardmäßig...",
         {"Interne Reparatur", "Externe Reparatur"}},
        {122,
         "AufVersArtZwang",
         0,
         "Bei Anlage eines neuen Auftrags Versandart...",
         {"Zwangseingabe", "Keine Zwangseingabe"}},
        {124,
         "RepKundeAn",
         0,
         "Im Werkstattauftrag Kunde standardmäßig...",
         {"...anzeigen", "...ausblenden"}},
        {127,
         "LagAusMitVA",
         1,
         "Lager bei Lagerausgabe heute VA-Von auch berücksichtigen:",
         {"VA-Von-Datum NICHT berücksichtigen", "VA-Von-Datum auch berücksichtigen"}},
        {128,
         "LagAusMitAMenge",
         1,
         "Im Lager bei Übersicht Feld \"Auftragsmenge\" in Positionen berechnen:",
         {"Auftragsmenge nicht berechnen", "Auftragsmenge berechnen"}},
        {130,
         "StdZeitInVAZeit",
         1,
         {},
         {"VA-Uhrzeit nicht füllen", "VA-Uhrzeit auch füllen"},
         nullptr,
         fromRow,
         ChoiceJournal::OrderItemAndDefault},
        {133,
         "LagPackList",
         1,
         "Auftragspositionen: Feld \"Packlistenmenge\" als Ausgabemenge oder Konzernmenge benutzen:",
         {"Konzernmenge", "Ausgabemenge (Anweisung für das Lager)"}},
    };
    return rows;
}

// Default gives an empty JournalSpec, which leaves the text to the standard rule. The other forms
// fill perItem with one text per item in the order of the items, so that the index of the choice
// finds its text. For node 106, item 1 gives "AUFTRAG : Nein, nur Miete (Bei Verk.aufträgen wird
// IMMER geprüft)"; for node 93 the item's text stands without the prefix.
JournalSpec choiceJournal(ChoiceJournal form, const QStringList& items)
{
    if (form == ChoiceJournal::Default)
        return {};
    // Only OrderItemAndDefault keeps the standard text as well; ItemText and OrderItem start from
    // an empty list, so the item's text stands alone.
    JournalSpec journal = form == ChoiceJournal::OrderItemAndDefault
                              ? JournalSpec::textsInOrder({kProtokollText})
                              : JournalSpec::textsInOrder({});
    for (const QString& item : items)
        journal.perItem.append(form == ChoiceJournal::ItemText ? item : kOrder + item);
    return journal;
}

// Translates a table row into the general ChoiceSpec: the choice is stored as the presence of the
// row "1" under the given name, and the preselection comes from the row, from the mirrored field
// or from a hook that brings both together.
ChoiceSpec switchChoice(const SwitchChoiceRow& row)
{
    ChoiceSpec spec;
    spec.caption = row.caption;
    // Nodes 119 and 130 have no prompt in the table and show the node text; the other rows show
    // their own.
    spec.promptForm = row.prompt.isEmpty() ? TextForm::NodeText : TextForm::Literal;
    spec.prompt = row.prompt;
    spec.items = row.items;
    spec.hints = row.hints;
    spec.key = {row.name, QStringLiteral("1")};
    spec.store = ChoiceStore::Switch;
    spec.onItem = row.onItem;
    // A missing row means the switch is off, so the item opposite to onItem applies. Node 84 has
    // onItem 1 and falls back to item 0 (letters allowed); node 89 has onItem 0 and falls back to
    // item 1 ("Nein").
    spec.noRowItem = 1 - row.onItem;
    // Null for rows without a mirrored member; there is then no field to keep in step.
    spec.field.boolField = row.field;
    spec.journal = choiceJournal(row.journal, row.items);
    // Written without a default branch, so that the compiler can point here when Preselect gains
    // an enumerator.
    switch (row.preselect) {
    case Preselect::FromRow:
        spec.preselect = ChoicePreselect::SwitchRow;
        break;
    case Preselect::FromField:
        spec.preselect = ChoicePreselect::Field;
        break;
    case Preselect::FieldRefreshed: {
        spec.preselect = ChoicePreselect::Hook;
        // Key, item and member pointer are copied into locals and captured by value. The hook runs
        // long after this function has returned, when the local spec no longer exists, so a
        // capture by reference would dangle.
        const ParamKey key = spec.key;
        const int on = spec.onItem;
        bool ProgramState::*field = row.field;
        spec.preselectHook = [key, on, field](EntryRun& run) {
            const bool stored = CheckParam(run.qry(), key.name, key.variant);
            // The member is refreshed before the item is worked out, so dialog and program start
            // from the same value.
            run.state().*field = stored;
            // For node 88, with on = 1, a stored row selects item 1 and a missing one item 0. For
            // node 93, with on = 0, it is the other way round: stored gives 0, missing gives 1.
            return stored ? on : 1 - on;
        };
        break;
    }
    }
    return spec;
}

// ---- further choices ------------------------------------------------------------

// The order protocol: none, for every dispo check, or for deletions only; each
// form has a switch row of its own.
ChoiceSpec orderProtocol()
{
    // Static so that the hooks below can use both names without capturing them and still find them
    // after this function has returned.
    static const QString kUsed = QStringLiteral("UseVorgProt");
    static const QString kDeletions = QStringLiteral("UseVorgProtDel");
    ChoiceSpec spec;
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Soll das Vorgangsprotokoll für die Dispo benutzt werden?");
    spec.items = {QStringLiteral("Nein, kein Protokoll (erzeugt weniger Datenverkehr)"),
                  QStringLiteral("Ja, Vorgangsprotokoll verwenden (beim man./autom. Dispo-Check)"),
                  QStringLiteral("Vorgangsprotokoll nur für Löschungen verwenden")};
    // Names the first of the two switches only. The second has no place in the spec, which is why
    // preselecting and storing both go through hooks.
    spec.key = {kUsed, QStringLiteral("1")};
    spec.store = ChoiceStore::Hook;
    spec.preselect = ChoicePreselect::Hook;
    // Reads the running program's flags, not the table. The deletions flag is tested first, so
    // item 2 would win if both flags were set; with neither set the result is item 0.
    spec.preselectHook = [](EntryRun& run) {
        return run.state().bUseVorgProtDel ? 2 : run.state().bUseVorgProt ? 1 : 0;
    };
    spec.storeHook = [](EntryRun& run, int index) {
        // An empty variant with AllRows clears the whole name. Both names are cleared before
        // anything is written, so at most one of the two switches exists afterwards, and item 0
        // needs no write at all because "no protocol" is the absence of both.
        deleteRows(run, ParamKey{kUsed, {}}, DeleteScope::AllRows);
        deleteRows(run, ParamKey{kDeletions, {}}, DeleteScope::AllRows);
        if (index == 1)
            writeAssignments(run, ParamKey{kUsed, QStringLiteral("1")}, {});
        else if (index == 2)
            writeAssignments(run, ParamKey{kDeletions, QStringLiteral("1")}, {});
    };
    // The flags change in this hook and not while the rows are being written, so they do not run
    // ahead of the stored choice. Item 0 clears both, item 1 sets only bUseVorgProt, item 2 only
    // bUseVorgProtDel; this is the reverse of what the preselect hook reads.
    spec.afterCommit = [](EntryRun& run, int index) {
        run.state().bUseVorgProt = index == 1;
        run.state().bUseVorgProtDel = index == 2;
    };
    spec.journal = choiceJournal(ChoiceJournal::OrderItem, spec.items);
    return spec;
}

// Standard delivery time of orders: item k is k + 1 days.
ChoiceSpec deliveryTime()
{
    ChoiceSpec spec;
    spec.caption = QStringLiteral("Standard-Lieferzeit für Bestellungen");
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Auswahl:");
    // The singular needs its own text; the loop adds "2 Tage" to "20 Tage", which makes 20 items
    // with the indexes 0 to 19.
    spec.items = {QStringLiteral("1 Tag")};
    for (int days = 2; days <= 20; ++days)
        spec.items.append(QStringLiteral("%1 Tage").arg(days));
    spec.key = {QStringLiteral("AufBestLiefZeit"), QStringLiteral("1")};
    spec.store = ChoiceStore::IndexValue;
    // Turns an index into days: item 0 is stored as 1, item 4 ("5 Tage") as 5 and item 19 as 20.
    // It depends on the list starting at one day without gaps.
    spec.offset = 1;
    spec.writer = Writer::Int1Q;
    // Older rows of the name go first, so one row with the chosen number is left.
    spec.deleteBefore = DeleteScope::AllRows;
    spec.preselect = ChoicePreselect::Stored;
    // This is an item index, not a number of days: without a stored row the dialog starts on "2
    // Tage".
    spec.noRowItem = 1;
    return spec;
}

// The installed report runtime: one variant row per version above the first.
ChoiceSpec reportRuntime()
{
    ChoiceSpec spec;
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Welche CrystalReports RUNTIME-Version ist installiert?");
    spec.items = {QStringLiteral("Version 6.0 bis 8.5 (eingebaute Runtime)"),
                  QStringLiteral("Version 9 oder höher (nicht mehr unterstützt!)"),
                  QStringLiteral("CRRUN11 (nicht mehr unterstützt!)"), QStringLiteral("CRRUN12")};
    spec.key = {QStringLiteral("CRVERSION"), QStringLiteral("1")};
    spec.store = ChoiceStore::VariantPerItem;
    spec.preselect = ChoicePreselect::VariantRow;
    // The first version has no row of its own, so a missing row has to select it.
    spec.noRowItem = 0;
    return spec;
}

// How a contact person goes into the forms: the row "0" or "1", rewritten only
// when the choice changed.
ChoiceSpec contactPersonFormat()
{
    // Static, so the store hook can use the name without a capture after this function has
    // returned.
    static const QString kName = QStringLiteral("AutoAnsprPartn");
    ChoiceSpec spec;
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Legen Sie hier fest, wie ein Ansprechpartner in die entsprechenden "
                                 "Formulare eingefügt werden soll:");
    spec.items = {QStringLiteral("Es wird der Kurzname eingefügt"),
                  QStringLiteral("Es werden der Vorname und der Nachname eingefügt")};
    spec.key = {kName, QStringLiteral("1")};
    spec.preselect = ChoicePreselect::SwitchRow;
    // The preselection looks at the row "1" of the key. If it is there, item 1 (first and last
    // name) is selected; with the row "0", or with no row, item 0 (short name) is.
    spec.onItem = 1;
    spec.noRowItem = 0;
    spec.store = ChoiceStore::Hook;
    spec.storeHook = [](EntryRun& run, int index) {
        if (index == run.previousItem())
            return;
        // Both variants are removed, since "0" and "1" are alternatives. Writing "0" beside a
        // remaining "1" would leave item 1 selected the next time.
        deleteRows(run, ParamKey{kName, {}}, DeleteScope::AllRows);
        writeAssignments(run, ParamKey{kName, QString::number(index)}, {});
    };
    return spec;
}

// Project numbers: automatic numbering leads on to the number-range editor.
ChoiceSpec projectNumbering()
{
    // Static for the same reason as in the other hook-based choices: the store hook uses it
    // without capturing it.
    static const QString kName = QStringLiteral("ProjNrManuel");
    ChoiceSpec spec;
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Legen Sie hier fest, wie die Nummernkreisen Vergabe erfolgen sollte:");
    spec.items = {QStringLiteral("Automatische Nummer Vergabe"), QStringLiteral("Manuelle Nummer Vergabe")};
    spec.key = {kName, QStringLiteral("1")};
    spec.preselect = ChoicePreselect::SwitchRow;
    spec.onItem = 1;
    spec.noRowItem = 0;
    spec.store = ChoiceStore::Hook;
    // Decides by the stored rows and not by the previously shown item, which is where it differs
    // from contactPersonFormat(). With no row at all, item 0 is shown, and confirming it still
    // writes the row "0". If both rows are stored, neither choice counts as unchanged, and the
    // rewrite leaves just the chosen one.
    spec.storeHook = [](EntryRun& run, int index) {
        // The numbering chosen again keeps its row as it is.
        if (CheckParam(run.qry(), kName, QString::number(index)) &&
            !CheckParam(run.qry(), kName, QString::number(1 - index)))
            return;
        deleteRows(run, ParamKey{kName, {}}, DeleteScope::AllRows);
        writeAssignments(run, ParamKey{kName, QString::number(index)}, {});
    };
    // Looks only at the index, not at whether the store hook wrote anything. Choosing the
    // automatic numbering leads to the number ranges, while the manual one ends here. The opener
    // is looked up under the node number 132, the same number this choice is registered under, and
    // one has to exist there.
    spec.afterJournal = [](EntryRun& run, int index) {
        if (index == 0)
            runEditor(run, *editorOpener(132));
    };
    return spec;
}

// ---- next inventory numbers per company ------------------------------------------

// One shown field of the inventory numbers: its place in the dialog (1 to 3), its
// company (-1: none), the row it shows and writes.
struct InventoryField
{
    // Counted from 1, as label(), input() and behindLabel() of the dialog take it. The lists in
    // InputValues count from 0, so the write side uses place - 1.
    int place;
    int company;
    QString variant;
    QString column;
};

// Which fields a user's company number shows: the companies of the user's block
// of ten; a user without a company gets one field, a number past the blocks none.
QList<InventoryField> inventoryFields(int node, int iUserFirmenID)
{
    // For users with a company both nodes share the rows of AUTOINVNR: node 82 uses the first
    // float column and node 83 the second column of the same variant.
    const QString column = node == 82 ? QStringLiteral("PARAMFLOAT1") : QStringLiteral("PARAMFLOAT2");
    // Has to come before the block is computed. In C++ -1 % 10 is -1, so -1 - (-1) gives block 0,
    // and a user without a company would be shown the fields of companies 1 and 2. Here the nodes
    // are kept apart by variant, "1" for node 82 and "2" for node 83.
    if (iUserFirmenID < 0)
        // Both nodes keep this number in PARAMFLOAT1, read and written alike.
        return {
            {1, -1, node == 82 ? QStringLiteral("1") : QStringLiteral("2"), QStringLiteral("PARAMFLOAT1")}};
    // Rounds down to the block of ten: 7 gives 0, 12 gives 10, 25 gives 20.
    const int block = iUserFirmenID - iUserFirmenID % 10;
    // These blocks have two companies, 1 and 2 or 21 and 22. They are put at places 1 and 3, so
    // place 2 stays unused; the variant counts within the block, so companies 1 and 21 both use
    // the row "1".
    if (block == 0 || block == 20)
        return {{1, block + 1, QStringLiteral("1"), column}, {3, block + 2, QStringLiteral("2"), column}};
    // The only block with three companies, and so the only one that uses place 2 and the variant
    // "3".
    if (block == 10)
        return {{1, 11, QStringLiteral("1"), column},
                {2, 12, QStringLiteral("2"), column},
                {3, 13, QStringLiteral("3"), column}};
    // Reached from company number 30 upwards. The callers loop over an empty list, so nothing is
    // filled in and nothing is written.
    return {};
}

// Start number for a variant without a row. Only "3", which belongs to company 13, begins at
// 2000000; "1" and "2" begin at 1000000.
double inventoryDefault(const QString& variant)
{
    return variant == QLatin1String("3") ? 2000000.0 : 1000000.0;
}

const QString kInventoryName = QStringLiteral("AUTOINVNR");

// Runs as the prepare hook of the dialog and replaces the neutral zeros of the spec by labels and
// numbers for the fields that inventoryFields() names. Places not named there are left as the spec
// made them.
void showInventoryFields(EntryRun& run, int node, QDialog& dialog)
{
    auto* dlg = qobject_cast<TDlgInputPara*>(&dialog);
    if (!dlg)
        return;
    const int user = run.state().iUserFirmenID;
    // For a user without a company this also gives 0, but the value is not used then: the only
    // field has company -1 and the loop continues before the block is needed.
    const int block = user - user % 10;
    for (const InventoryField& field : inventoryFields(node, user)) {
        const auto row = readParamRow(run.qry(), kInventoryName, field.variant, {field.column});
        // The default applies only when the row is missing. An existing row decides by its column,
        // even if nothing has been entered in that column yet. The column name is put in upper
        // case to match the keys of the row.
        const double value =
            row ? row->value(field.column.toUpper()).toDouble() : inventoryDefault(field.variant);
        dlg->label(field.place)->setText(QStringLiteral("Nächste Inventarnummer:"));
        // Without decimals, so that 1000000 appears as a plain whole number.
        dlg->input(field.place)->setText(formatDecimal(value, 0));
        // The single field of a user without a company gets neither a colour nor a company name.
        if (field.company < 0)
            continue;
        xGetUser_Firma_Farbe_All(dlg->input(field.place), field.company, block, false);
        dlg->behindLabel(field.place)
            ->setText(QStringLiteral("für ") + xGetUser_FirmenName(field.company, block));
    }
}

// Works out the same field list as showInventoryFields() from the node and the user's company, so
// each typed number goes back to the row it was shown from. Both sides must keep using
// inventoryFields(), or numbers would land in the row of another company.
void writeInventoryFields(EntryRun& run, int node, const InputValues& values)
{
    // A field is skipped only if it is unchanged and its row exists. A default that was merely
    // confirmed, such as 1000000, is therefore written when there is no row yet. A missing changed
    // flag counts as changed, so in doubt the number is written.
    for (const InventoryField& field : inventoryFields(node, run.state().iUserFirmenID)) {
        // Left as shown: a stored number stays as it is, every digit.
        if (!values.changed.value(field.place - 1, true) &&
            CheckParam(run.qry(), kInventoryName, field.variant))
            continue;
        const double number = values.values.value(field.place - 1).toDouble();
        // Both are filled by the write call; only the message is used afterwards.
        int code = 0;
        QString message;
        // The column chosen in inventoryFields() picks the writer. A user without a company goes
        // through PARAMFLOAT1 on node 83 too.
        const bool written =
            field.column == QLatin1String("PARAMFLOAT1")
                ? ParamWriteParaFloat1Q(run.qry(), kInventoryName, field.variant, number, code, message)
                : ParamWriteParaFloat2Q(run.qry(), kInventoryName, field.variant, number, code, message);
        // A refused write is raised as an exception, so the remaining fields are not tried. If the
        // call left no message, a general one takes its place.
        if (!written)
            throw DbError(message.isEmpty() ? QStringLiteral("Der Parameter konnte nicht gespeichert werden.")
                                            : message);
    }
}

// Nodes 82 (rental) and 83 (sale). The three places are filled by the user's
// company; the places not shown hold 0 and are never written.
InputSpec inventoryNumbers(int node)
{
    // Builds only the frame of the dialog. Which fields count, and for which rows, depends on the
    // user's company, which is known through the run and not when the table is set up; this is why
    // showing and writing are hooks.
    InputSpec spec;
    spec.promptSuffix = QStringLiteral(":");
    spec.key = {kInventoryName, QStringLiteral("1")};
    // Creates all three places in any case, so that every place inventoryFields() can name has an
    // input and an index in the values. The fields carry no column, because the hooks choose it.
    for (int place = 1; place <= 3; ++place) {
        InputField field;
        field.kind = ValueKind::Float;
        field.decimals = 0;
        field.noRow = 0.0;
        spec.fields.append(field);
    }
    // The node is captured by value: the hooks outlive this call, and they need it to tell the two
    // columns apart.
    spec.prepare = [node](EntryRun& run, QDialog& dialog) { showInventoryFields(run, node, dialog); };
    spec.writeHook = [node](EntryRun& run, const InputValues& values) {
        writeInventoryFields(run, node, values);
    };
    return spec;
}

// ---- inputs ---------------------------------------------------------------------

InputSpec emailAddress(const QString& variant, const QString& hint, const QString& promptSuffix)
{
    // The addresses share the name AUTOEMAIL and are told apart by the variant, so each caller has
    // to pass a different one.
    InputSpec spec;
    spec.key = {QStringLiteral("AUTOEMAIL"), variant};
    spec.promptSuffix = promptSuffix;
    spec.hint = hint;
    spec.fields = {textField(QStringLiteral("EMail-Adresse:"), QStringLiteral("PARAMTEXT1"))};
    return spec;
}

InputSpec reminderInterval()
{
    InputSpec spec;
    spec.key = {QStringLiteral("TermErinner"), QStringLiteral("Intervall")};
    spec.hint = QStringLiteral("Sekunden");
    // Without a stored row the interval starts at 60 seconds.
    spec.fields = {intField(QStringLiteral("Sekunden:"), ValueKind::IntAsText, 60)};
    return spec;
}

InputSpec orderAppointmentTimes()
{
    InputSpec spec;
    spec.key = {QStringLiteral("AuftrTerm"), QStringLiteral("Zeit")};
    // Both times are columns of one row, so they are stored under the same key. Without a row the
    // span starts as 08:00 to 18:00.
    spec.fields = {textField(QStringLiteral("Uhrzeit VON (Mit : angeben!):"), "PARAMTEXT1", "08:00"),
                   textField(QStringLiteral("Uhrzeit BIS (Mit : angeben!):"), "PARAMTEXT2", "18:00")};
    return spec;
}

InputSpec singleText(const QString& name)
{
    // One text in PARAMTEXT1 of variant "1". repairChapterText() also builds on this spec and adds
    // only its layout.
    InputSpec spec;
    spec.key = {name, QStringLiteral("1")};
    spec.fields = {textField(QStringLiteral("Text:"), QStringLiteral("PARAMTEXT1"))};
    return spec;
}

// Permitted revenue accounts: a lower and an upper bound, each in a row of its own.
InputSpec revenueAccounts()
{
    // The spec's own key is the lower bound. The first field carries no key and uses it.
    InputSpec spec;
    spec.key = {QStringLiteral("ERLKTO"), QStringLiteral("VON")};
    spec.promptSuffix = QStringLiteral(" eingeben (0=Keine Überwachung)");
    // Both bounds lie in PARAMINT1, so the second field names the row BIS; without its key it
    // would share the row of the lower bound. Both start at 0, which the prompt explains as no
    // monitoring.
    spec.fields = {intField(QStringLiteral("Zulässige Kontonummer VON:"), ValueKind::Int, 0),
                   intField(QStringLiteral("Zulässige Kontonummer BIS:"), ValueKind::Int, 0,
                            ParamKey{QStringLiteral("ERLKTO"), QStringLiteral("BIS")})};
    return spec;
}

// Order insurance: a standard text of at most 50 characters and a percentage.
constexpr int kInsuranceTextWidth = 50;

InputSpec orderInsurance()
{
    InputSpec spec;
    spec.key = {QStringLiteral("AUFTRVERSICH"), QStringLiteral("1")};
    // Text and percentage are different columns of the same row.
    spec.fields = {textField(QStringLiteral("Standard-Text (maximal 50 Zeichen):"), "PARAMTEXT1"),
                   intField(QStringLiteral("Standard %:"), ValueKind::Int, 0)};
    // A longer text stored before is shown whole and refused on OK, never cut.
    spec.prepare = [](EntryRun&, QDialog& dialog) {
        // The dialog counts its inputs from 1, so input(1) is the text; the check below finds the
        // same field at index 0 of the texts.
        if (auto* dlg = qobject_cast<TDlgInputPara*>(&dialog))
            limitTyping(dlg->input(1), kInsuranceTextWidth);
    };
    // Catches what limiting the typing cannot, namely a longer text that was already in the field.
    // Exactly 50 characters pass; with 51 the message appears and the result false refuses the
    // input. The length is that of the QString, which counts UTF-16 units.
    spec.check = [](EntryRun&, const InputValues& values) {
        if (values.texts.value(0).size() <= kInsuranceTextWidth)
            return true;
        uiServices().messageDlg(
            tooLongMessage(QStringLiteral("Standard-Text (maximal 50 Zeichen):"), kInsuranceTextWidth),
            MsgDlgType::Error, mbOK);
        return false;
    };
    return spec;
}

InputSpec repairChapterText()
{
    InputSpec spec = singleText(QStringLiteral("RepRechKap"));
    // Changes only the layout: the dialog becomes wider at its present height, and the input gets
    // a minimum width so that it takes up the room. With a dialog of another class the cast gives
    // null and nothing is changed.
    spec.prepare = [](EntryRun&, QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgInputPara*>(&dialog);
        if (!dlg)
            return;
        dlg->resize(1024, dlg->height());
        dlg->input(1)->setMinimumWidth(730);
    };
    return spec;
}

InputSpec invoiceStatus()
{
    InputSpec spec;
    spec.key = {QStringLiteral("Faktura"), QStringLiteral("Status")};
    // The three statuses are text columns of one row. Without it, rental and sale start with RE
    // and the workshop with WRE.
    spec.fields = {textField(QStringLiteral("Miete:"), "PARAMTEXT1", "RE"),
                   textField(QStringLiteral("Verkauf:"), "PARAMTEXT2", "RE"),
                   textField(QStringLiteral("Werkstatt:"), "PARAMTEXT3", "WRE")};
    return spec;
}

// ---- numeric article numbers ------------------------------------------------------

const QString kAutomatic = QStringLiteral("Artikelnummer wird automatisch erzeugt");
const QString kManual = QStringLiteral("Artikelnummer muss manuell angegeben werden");
// Key of a note on the run that links two entries: the hooks of nextArticleNumber() set it, and
// numericArticleNumbers() reads it to see whether a number was submitted at all.
const QString kNumberTyped = QStringLiteral("articleNumberTyped");

// A next article number of 1 or more; otherwise says why it cannot be set.
bool acceptedArticleNumber(const QString& typed)
{
    // The result is empty if the text is not a number, so it is tested before it is used. "1" and
    // "250" are accepted; "0", "-5" and "abc" lead to the message.
    const std::optional<int> number = parseInteger(typed, false);
    if (number && *number >= 1)
        return true;
    // Shown here so that the check and the action of nextArticleNumber() refuse a number in the
    // same words.
    xMessageDlg(QStringLiteral("Die angegebene nächste Artikelnummer=\"[S]\" ist kein numerischer (größer "
                               "Null) Wert[LF]Die automatische Vergabe von Artikelnummer konnte nicht "
                               "gesetzt werden.[LF][LF]"),
                {typed}, MsgDlgType::Warning, mbYes);
    return false;
}

// The next article number: a number of 1 or more switches the numeric scheme on
// and the group-key scheme off; the refusals carry their own messages. OK on the
// stored number keeps it and switches all the same.
InputSpec nextArticleNumber()
{
    InputSpec spec;
    spec.key = {QStringLiteral("AUTOARTNRNUMER"), QStringLiteral("1")};
    // Read as text: the entry judges the typed number itself.
    spec.fields = {intField(QStringLiteral("Nächste Artikelnummer:"), ValueKind::Text, 1)};
    // The note is set before the number is judged. A refused number has already been explained to
    // the user, and the caller must not add its own message to it.
    spec.check = [](EntryRun& run, const InputValues& values) {
        run.setNote(kNumberTyped, true);
        return acceptedArticleNumber(values.texts.value(0));
    };
    // Clears both schemes before writing the new number, so the numeric one is the only one left.
    // The parsed value is used without another test, which relies on the check having accepted the
    // same text beforehand.
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        deleteRows(run, ParamKey{QStringLiteral("AUTOARTNRNUMER"), {}}, DeleteScope::AllRows);
        deleteRows(run, ParamKey{QStringLiteral("AUTOARTNR"), {}}, DeleteScope::AllRows);
        writeInt1(run, ParamKey{QStringLiteral("AUTOARTNRNUMER"), QStringLiteral("1")},
                  *parseInteger(values.texts.value(0), false));
    };
    spec.journal = JournalSpec::text(kAutomatic);
    // Covers the case in which the stored number was confirmed unchanged and the write hook did
    // not do the switching. The number's own row stays, and only the group-key scheme is removed.
    spec.action = [](EntryRun& run, const InputValues& values) {
        if (!values.leftAsStored)
            return; // the write hook has switched
        // Set here as well, so the caller sees the confirmed number as submitted without depending
        // on the check.
        run.setNote(kNumberTyped, true);
        if (!acceptedArticleNumber(values.texts.value(0)))
            return;
        {
            // This path opens its own transaction for the delete. The inner block ends it before
            // the journal entry, and if the delete throws, neither the commit nor the journal line
            // is reached.
            DbTransaction transaction(run.qry());
            deleteRows(run, ParamKey{QStringLiteral("AUTOARTNR"), {}}, DeleteScope::AllRows);
            transaction.commit();
        }
        // Written only after the commit, with the same text the changed number gets through
        // spec.journal.
        run.journal(kAutomatic);
    };
    return spec;
}

YesNoSpec numericArticleNumbers()
{
    // The question has three outcomes: "no" removes both schemes, "yes" with a number switches to
    // the numeric one through nextArticleNumber(), and "yes" without a number ends with a message
    // that nothing was set.
    YesNoSpec spec;
    spec.question =
        QStringLiteral("Sie können bestimmen, ob die Artikelnummern vom Programm[LF]automatisch fortlaufend, "
                       "numerisch vergeben werden.[LF][LF]") +
        QStringLiteral("Wenn Sie hier mit [Ja oder Nein] antworten, wird die[LF]\"Automatische Vergabe der "
                       "Artikelnummer[LF]anhand der Sortierkenneichen in den Artikelgruppen)\",[LF]falls "
                       "aktiv, ausgeschaltet.[LF][LF]") +
        QStringLiteral("Ja      :Artikelnummer wird automatisch erzeugt") + QStringLiteral("[LF][LF]") +
        QStringLiteral("Nein : Artikelnummer muss manuell angegeben werden") + QStringLiteral("[LF]");
    spec.type = MsgDlgType::Warning;
    spec.key = {QStringLiteral("AUTOARTNRNUMER"), QStringLiteral("1")};
    spec.form = YesNoForm::Hook;
    // "No" removes the rows of both names, so neither automatic scheme remains and numbers are
    // entered by hand.
    spec.alsoDeleteOnNo = {QStringLiteral("AUTOARTNR"), QStringLiteral("AUTOARTNRNUMER")};
    // Only "no" has a text here. The text for "yes" comes from nextArticleNumber(), because the
    // answer alone does not yet switch anything on.
    spec.noText = kManual;
    spec.afterJournal = [](EntryRun& run, bool yes) {
        if (!yes)
            return;
        // Gets the same run, which is how the note set inside the input reaches the test below.
        runInput(run, nextArticleNumber());
        // The note is missing when the input ended without a number being submitted, for instance
        // by cancelling. A number that was refused has set the note and had its own message, so
        // the user does not see two.
        if (!run.note(kNumberTyped).toBool())
            xMessageDlg(QStringLiteral("Die automatische, numerische Vergabe von Artikelnummer wurde nicht "
                                       "gesetzt.[LF][LF]"),
                        {}, MsgDlgType::Information, mbYes);
    };
    return spec;
}

// ---- the order memo template ------------------------------------------------------

PickerSpec orderMemoTemplate()
{
    PickerSpec spec;
    spec.kind = PickerKind::File;
    spec.key = {QStringLiteral("AuftrStdMemo"), QStringLiteral("1")};
    // The ";;" separates the filters in the form Qt's file dialogs expect, and the first one, RTF,
    // matches the suggested file.
    spec.filter = QStringLiteral("RTF-Dateien (*.rtf);;Word-Dokumente (*.doc);;Word-Vorlagen (*.dot);;Alle "
                                 "Dateien (*.*)");
    // Worked out when the entry is opened, so it follows the template directory of the running
    // program and not its value when the table was set up. The path is only put together; whether
    // the file exists is not tested.
    spec.start = [](EntryRun& run) {
        return QDir(run.state().strVorlageDir).filePath(QStringLiteral("Vorlage.rtf"));
    };
    return spec;
}

} // namespace

// Fills the table with finished specs; no parameter is read here, since that is left to the hooks
// and the run of an entry. The two lists supply the uniform entries, and the calls below add those
// with a builder of their own. Each node number is added once in this function.
void addEntries067to133(DispatchTable& table)
{
    for (const YesNoEntry& entry : yesNoEntries())
        table.add(entry.node, entry.spec);
    for (const SwitchChoiceRow& row : switchChoiceRows())
        table.add(row.node, switchChoice(row));
    // The number is given twice: as the place in the table and to the builder, where it selects
    // column and variant. The two have to agree, or rental and sale numbers would be mixed up.
    table.add(82, inventoryNumbers(82));
    table.add(83, inventoryNumbers(83));
    table.add(86, orderProtocol());
    // Warehouse address; the variant keeps it apart from the address of node 125, which uses the
    // same parameter name.
    table.add(94, emailAddress(QStringLiteral("WAREHOUSE"),
                               QStringLiteral("An diese Adresse gehen automatische EMails z.B. bei "
                                              "nachträglichen Mengenänderungen einer Auftragsposition."),
                               QStringLiteral(":")));
    table.add(100, reminderInterval());
    table.add(102, orderMemoTemplate());
    table.add(108, orderAppointmentTimes());
    table.add(109, deliveryTime());
    table.add(113, singleText(QStringLiteral("ExtraPosZeit")));
    table.add(115, reportRuntime());
    table.add(116, revenueAccounts());
    table.add(118, orderInsurance());
    table.add(121, repairChapterText());
    table.add(125,
              emailAddress(QStringLiteral("TRANSAUF"),
                           QStringLiteral("An diese Adresse gehen automatische EMails z.B. bei stornieren "
                                          "eines Auftrags mit Transportaufträgen."),
                           QStringLiteral(" eingeben")));
    table.add(126, contactPersonFormat());
    table.add(129, invoiceStatus());
    table.add(131, numericArticleNumbers());
    // projectNumbering() asks for the editor opener under this same number, so moving the entry
    // means changing the number there too.
    table.add(132, projectNumbering());
}

} // namespace dispatch
