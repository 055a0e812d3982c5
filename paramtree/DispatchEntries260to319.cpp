// Entries of the nodes 260 to 319 that open no editor of their own: automatic
// orders, reminders, mails to customers, automatic invoices, dispo checks and the
// SMTP settings. The editor nodes of this range are in DispatchOpeners.cpp.

#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFilesWindows.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchSmtp.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/DispatchValues.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

namespace dispatch {

namespace {

// Fills the dispatch table for its nodes, mostly from three lists of rows (switches, list choices,
// ranged numbers) and otherwise from builders that add hooks to a description. When an entry runs,
// prepare adapts the dialog, check may refuse the input, a write or store hook replaces the
// standard storing, and journal, action and afterJournal hooks do the follow-up work. The hooks
// hold no changing state of their own; what one must pass to another travels in the EntryRun, as
// notes, typed values or the chosen item. Builders that look up a row by node throw when there is
// none, which shows while the table is being filled.
void showError(const QString& text)
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

// Gives the hooks a reference they can use without a null test. Another kind of dialog is a
// mistake in the entry, not in the user's input, so it ends in a logic_error.
TDlgInputPara& inputDialog(QDialog& dialog)
{
    auto* dlg = qobject_cast<TDlgInputPara*>(&dialog);
    if (!dlg)
        throw std::logic_error("input entry without TDlgInputPara");
    return *dlg;
}

// The kind stays at the default of InputField. Without a third argument an empty text is proposed
// for a missing row.
InputField textField(const QString& label, const QString& column, const QVariant& noRow = QString())
{
    InputField field;
    field.label = label;
    field.column = column;
    field.noRow = noRow;
    return field;
}

// The column is PARAMINT1 in any case, but the kind may still be Text. The ranged inputs use that,
// so that their check sees what was typed and can refuse it with its own message.
InputField numberField(const QString& label, ValueKind kind, const QVariant& noRow)
{
    InputField field = textField(label, QStringLiteral("PARAMINT1"), noRow);
    field.kind = kind;
    return field;
}

// "name/variant / PARAMTEXT1 = 'a' / PARAMTEXT2 = 'b' ..." over the first count literals.
QString literalsText(EntryRun& run, const ParamKey& key, int count)
{
    // Resolving puts in the company part, so the journal names the row that was really used.
    const ParamKey resolved = run.resolve(key);
    QString text = resolved.name + QLatin1Char('/') + resolved.variant;
    const QStringList& literals = run.inputValues().literals;
    // Literal 0 is labelled PARAMTEXT1, literal 1 PARAMTEXT2 and so on. That is right only for
    // inputs whose fields lie in the columns PARAMTEXT1 onwards in the same order.
    for (int i = 0; i < count; ++i)
        text += QStringLiteral(" / PARAMTEXT%1 = ").arg(i + 1) + literals.value(i);
    return text;
}

// ---- switches -----------------------------------------------------------------

struct SwitchRow
{
    int node;
    QString name;
    QString variant;
    // 0-based index of the item that makes the row exist; the other of the two items means no row.
    int onItem;
    TextForm promptForm;
    // Used with the literal form; rows that show the node text leave it empty.
    QString prompt;
    QStringList items;
    // By default the rows of the whole name are deleted before writing. A name that also carries
    // other variants needs DeleteScope::Variant, as the rows 303 and 298 have it.
    DeleteScope scope = DeleteScope::AllRows;
};

// The order of the rows has no meaning, since they are added and looked up by node number; 298
// stands at the end. Some of them are not added as they are but go through a builder below.
const QList<SwitchRow>& switchRows()
{
    const auto literal = TextForm::Literal;
    const auto node = TextForm::NodeText;
    const auto colon = TextForm::NodeTextColon;
    const QString ja = QStringLiteral("Ja");
    const QString nein = QStringLiteral("Nein");
    static const QList<SwitchRow> rows{
        {260,
         "AusVerlaPfl",
         "1",
         1,
         literal,
         "Bei der Lager-Ausgabe das Feld \"Verladen\" als Pflichtfeld festlegen?",
         {"Nein, kein Pflichfeld", "Ja, Pflichfeld"}},
        {261,
         "RundMngVerpEinh",
         "1",
         1,
         literal,
         "Auftrag: Mengeneingabe auf Artikel-Verpackungseinheit aufrunden:",
         {nein, ja}},
        {263,
         "AusgDatVonCheck",
         "1",
         1,
         literal,
         "Bei Lagerausgabe das [Datum-Von] in der jeweiligen Position auf das tatsächliche (vorzeitige) "
         "Ausgabe Datum setzen.",
         {"[Datum-Von] bleibt unverändert", "Neues [Datum-Von] bei vorzeitigen Lagerausgabe, setzen"}},
        {270,
         "StatusInt2Auf",
         "1",
         1,
         literal,
         "Beim Statuswechsel eines Auftrags von INT zu AUFT neue Auftragsnummer vergeben?",
         {"Nein, Auftragsnummer NICHT ändern (Standard)", "Ja, Auftragsnummer neu aus Nummernkreis holen"}},
        {272,
         "AutoMailNoPack",
         "1",
         0,
         literal,
         "Auto-EMail an Auftragsbearbeiter, wenn Packliste nicht gedruckt werden konnte?",
         {"Ja, E-Mail senden (Optional auch an Vertriebsleiter, wenn Mail-Adresse angegeben wurde)",
          "Nein, kein E-Mail"}},
        {274,
         "TraDisOhneVerg",
         "1",
         1,
         literal,
         "In der Dispo der Transport-Logistik vergangen Aufträge berücksichtigen?",
         {"Ja, auch aktive Aufträge berücksichtigen, die in der in der Vergangenheit enden!", nein}},
        {286,
         "EingRechErinner",
         "1",
         1,
         literal,
         "Bei Erfassen einer Eingangsrechnung Erinnerung an Auftragsbearbeiter erzeugen:",
         {nein, ja}},
        {287,
         "AuftrDispoNiAnz",
         "1",
         1,
         literal,
         "Nach Dispo-Check im Auftrag die Dispo-Seite öffnen?",
         {ja, nein}},
        {289,
         "ElektrSignEingR",
         "1",
         1,
         literal,
         "Elektronische Signatur erforderlich (Eingangsrechnungen)",
         {nein, ja}},
        {290,
         "MwstSatzKunNull",
         "1",
         1,
         literal,
         "Mwst.Sätze bei allen Kunden (Stammdaten/Adressen) deaktivieren?",
         {"Nein, Mwst.Sätze bei allen Kunden (Stammdaten/Adressen) bleiben aktiv",
          "Ja, Mwst.Sätze bei allen Kunden (Stammdaten/Adressen) DEAKTIVIEREN"}},
        {291,
         "ZeitArtUebAktiv",
         "1",
         1,
         literal,
         "Zeitart aus Auftrag in Zeiterfassung überwachen?",
         {"Nein, Zeitart aus Auftrag in Zeiterfassung wird nicht überwacht",
          "Ja, Zeitart aus Auftrag in Zeiterfassung wird überwacht"}},
        {299,
         "UseOnlEntfMess",
         "1",
         1,
         literal,
         "Online-Entfernungsmessung benutzen?",
         {"Nein, nur die interne Entfernungstabelle der Datenbank benutzen",
          "Ja, Entfernung übers Internet messen, falls nicht in Entfernungstabelle enthalten"}},
        {301,
         "AutoErinnAusg",
         "1",
         1,
         literal,
         "Bei vollständiger Ausgabe Erinnerung an Bearbeiter, dass Rechnung geschrieben werden kann.",
         {"Nein, keine Erinnerung", "Ja, Erinnerung an Auftragsbearbeiter erzeugen"}},
        {302,
         "DispoCheckMiVk",
         "1",
         0,
         literal,
         "Im Dispo-Check auch Miet-Verkaufs-Aufträge berücksichtigen?",
         {ja, nein}},
        {303, "NNullMAUFKO", "PRO_NR", 0, node, {}, {ja, nein}, DeleteScope::Variant},
        {304,
         "DispoCheckFerBs",
         "1",
         0,
         literal,
         "Im Dispo-Check den virtuellen Bestand aus Fertigungsaufträgen berücksichtigen?",
         {ja, nein}},
        {305,
         "AUFTRCHKMEMOS",
         "1",
         0,
         literal,
         "Drucken verbieten, wenn kein Memo-Text im Auftrag vorhanden?",
         {ja, nein}},
        {308,
         "BESTVONBISTEXT",
         "1",
         0,
         literal,
         "In Bestellung Anmietung von/bis Versandtexte einblenden?",
         {ja, nein}},
        {309, "ADRMITFIL", "1", 0, node, {}, {ja, nein}},
        {298,
         "DispoOhneAngebo",
         "1",
         1,
         colon,
         {},
         {"JA, Angebote werden beim DispoCheck IMMER berücksichtigt",
          "NEIN, Angebote werden beim DispoCheck NICHT berücksichtigt"},
         DeleteScope::Variant},
    };
    return rows;
}

// The row exists exactly when the "on" item is chosen; without it the other item is ticked.
ChoiceSpec switchChoice(const SwitchRow& row)
{
    ChoiceSpec spec;
    spec.key = {row.name, row.variant};
    spec.promptForm = row.promptForm;
    spec.prompt = row.prompt;
    spec.items = row.items;
    spec.store = ChoiceStore::Switch;
    // The scope comes from the row here, so it decides whether other variants of the name survive
    // a change.
    spec.deleteBefore = row.scope;
    spec.onItem = row.onItem;
    spec.preselect = ChoicePreselect::SwitchRow;
    // Gives the index of the "off" item. Node 260 has onItem 1 and gets 0, "Nein, kein
    // Pflichfeld"; node 272 has onItem 0 and gets 1, "Nein, kein E-Mail".
    spec.noRowItem = row.onItem == 0 ? 1 : 0;
    return spec;
}

// Lets a builder start from the table row and change just what differs, so key, items and scope of
// a node stay in one place.
ChoiceSpec switchOf(int node)
{
    for (const SwitchRow& row : switchRows())
        if (row.node == node)
            return switchChoice(row);
    // A node number without a row fails here instead of giving an entry with an empty key.
    throw std::logic_error("no switch row for node " + std::to_string(node));
}

// Offers in the dispo check: the question is journaled before the change text.
ChoiceSpec offersInDispoCheck()
{
    ChoiceSpec spec = switchOf(298);
    // The question is spelled out because the row itself holds none: its prompt is the node text,
    // put in when the entry runs.
    spec.journal = JournalSpec::textsInOrder(
        {QStringLiteral("Sollen Angebote beim DispoCheck berücksichtigt werden?"), kProtokollText});
    return spec;
}

// Rounding to the packing unit: one empty item hint.
ChoiceSpec roundToPackingUnit()
{
    ChoiceSpec spec = switchOf(261);
    spec.hints = {QString()};
    return spec;
}

// The switch is that of row 290; only the caption differs, telling the user that the choice
// concerns the rental side alone.
ChoiceSpec vatRatesOfCustomers()
{
    ChoiceSpec spec = switchOf(290);
    spec.caption = QStringLiteral("Auswahl (gilt nur für den Bereich Miete)");
    return spec;
}

// "Loaded" as a mandatory field of the warehouse issue; switched on, the
// qualification that may confirm it is asked for.
ChoiceSpec loadedMandatory()
{
    return withQualification(switchOf(260));
}

// Electronic signature of incoming invoices: journaled only when the state changes.
ChoiceSpec electronicSignature()
{
    // Name of the note that carries the old state from check to the journal.
    static const QString kPrevious = QStringLiteral("signatureBefore");
    ChoiceSpec spec = switchOf(289);
    // Storing also changes this member of the state, so after the write it no longer tells what
    // was set before.
    spec.field.boolField = &ProgramState::bElektronische_Signatur_EingangsRechnungen_Aktiv;
    // Used as the moment before storing, not as a real check: it notes the old state and accepts
    // either item.
    spec.check = [](EntryRun& run, int) {
        run.setNote(kPrevious, run.state().bElektronische_Signatur_EingangsRechnungen_Aktiv);
        return true;
    };
    spec.journal.compute = [](EntryRun& run) {
        const bool before = run.note(kPrevious).toBool();
        // Item 1 is "Ja" in row 289; a change of the item order there has to be followed here.
        const bool now = run.chosenItem() == 1;
        // Confirming the state that was already set returns an empty list, so nothing is
        // journaled.
        if (before == now)
            return QStringList();
        // Switching from off to on adds " auf JA (vorher war NEIN)" to the usual text, switching
        // back the opposite.
        return QStringList{run.protokollText() + (now ? QStringLiteral(" auf JA (vorher war NEIN)")
                                                      : QStringLiteral(" auf NEIN (vorher war JA)"))};
    };
    return spec;
}

// ---- values chosen from a list ---------------------------------------------------

struct IndexRow
{
    int node;
    QString name;
    QStringList items;
    // Added to the item index to get the stored number. With offset 1 the item "3 Jahre", index 2,
    // is stored as 3.
    int offset;
    // An item index like onItem above, not a stored number. For node 311 the value 1 therefore
    // means "2 Jahre".
    int noRowItem;
};

// Stored numbers follow from the position of an item, so new items belong at the end of a list.
// Inserting one earlier would give existing rows another meaning.
const QList<IndexRow>& indexRows()
{
    static const QList<IndexRow> rows{
        {311,
         "MVDISPOJAHRE",
         {"1 Jahr", "2 Jahre", "3 Jahre", "4 Jahre", "5 Jahre", "6 Jahre", "7 Jahre", "8 Jahre", "9 Jahre",
          "10 Jahre"},
         1,
         1},
        {312,
         "SMTPTLS",
         {"Kein TLS (NoTLSSupport)", "Explicites TLS (UseExplicitTLS/STARTLS)",
          "Implicites TLS (UseImplicitTLS)", "Require TLS (UseRequireTLS)"},
         0,
         0},
        {313,
         "SMTSSLIOHANDLER",
         {"Kein SSL-IO-Handling",
          "SSL-Handler verwenden. (Benötigt Open-SSL-DLL-Dateien \"ssleay32.dll\" und \"libeay32.dll\" im "
          "Programmverzeichnis)"},
         0,
         0},
        {314, "SMTAUTHTYPE", {"Keine Authentifizierung (None)", "Default", "SASL"}, 0, 0},
    };
    return rows;
}

// Every row of the name replaced by (name, "1") with the item's value in PARAMINT1;
// a stored value outside the items ticks the "no row" item.
ChoiceSpec indexChoice(const IndexRow& row)
{
    ChoiceSpec spec;
    spec.key = {row.name, QStringLiteral("1")};
    spec.promptForm = TextForm::NodeText;
    spec.items = row.items;
    // The same offset must serve for reading and writing, otherwise the dialog would tick a
    // neighbour of the item that was stored.
    spec.offset = row.offset;
    spec.writer = Writer::Int1Q;
    spec.deleteBefore = DeleteScope::AllRows;
    spec.preselect = ChoicePreselect::Stored;
    spec.noRowItem = row.noRowItem;
    return spec;
}

// Automatic invoices as print (0) or as mail with a PDF (3); the row keeps its other values.
ChoiceSpec automaticInvoiceKind()
{
    // Static, so the hooks can use it without capturing it and it outlives this function. Node 283
    // keeps its texts in this same row.
    static const ParamKey kKey{QStringLiteral("AutoRech"), QStringLiteral("Param")};
    ChoiceSpec spec;
    spec.key = kKey;
    spec.promptForm = TextForm::Literal;
    spec.prompt = QStringLiteral("Wie sollen automatische Rechnungen erzeugt werden:");
    spec.items = {QStringLiteral("Als Ausdruck"), QStringLiteral("Als Mail mit PDF-Anhang")};
    // The stored numbers 0 and 3 do not follow from index plus offset, so both preselecting and
    // storing need hooks.
    spec.preselect = ChoicePreselect::Hook;
    spec.preselectHook = [](EntryRun& run) {
        const auto row = readParamRow(run.qry(), kKey.name, kKey.variant, {QStringLiteral("PARAMINT1")});
        // A missing row, a null and any number other than 3 all tick item 0, the printout.
        return row && !row->value("PARAMINT1").isNull() && row->value("PARAMINT1").toInt() == 3 ? 1 : 0;
    };
    spec.store = ChoiceStore::Hook;
    spec.storeHook = [](EntryRun& run, int index) {
        const int value = index == 1 ? 3 : 0;
        const auto row = readParamRow(run.qry(), kKey.name, kKey.variant, {QStringLiteral("PARAMINT1")});
        // Null is not taken for 0: choosing the printout on a row whose PARAMINT1 is null still
        // writes the 0.
        if (row && !row->value("PARAMINT1").isNull() && row->value("PARAMINT1").toInt() == value)
            return; // stored already
        // Assigns this one column without deleting the row first; a delete would take the mail
        // texts of node 283 with it.
        writeAssignments(run, kKey, {QStringLiteral("PARAMINT1=") + GetSQLInt(value)});
    };
    return spec;
}

// ---- plain inputs ---------------------------------------------------------------

InputSpec plainInput(const QString& name, const QString& variant, const InputField& field,
                     const QString& hint = {})
{
    InputSpec spec;
    spec.key = {name, variant};
    spec.fields = {field};
    spec.hint = hint;
    // Whole numbers get the writer for PARAMINT1; with the other kinds the default writer of
    // InputSpec stays.
    if (field.kind == ValueKind::Int)
        spec.writer = Writer::Int1Q;
    return spec;
}

// Proposes "Auto-Auftrag {AUFTRNR}" while the row is missing. The placeholder is stored as it
// stands, since the number is put in when an order is made.
InputSpec orderText()
{
    static const ParamKey kKey{QStringLiteral("AutoAuftrText"), QStringLiteral("1")};
    InputSpec spec = plainInput(
        kKey.name, kKey.variant,
        textField(QStringLiteral("Text:"), QStringLiteral("PARAMTEXT1"),
                  QStringLiteral("Auto-Auftrag {AUFTRNR}")),
        QStringLiteral("Dieser Text wird als VA-Name in den Auftrag genommen. Verwenden Sie die Variable "
                       "<b>{AUFTRNR}</b>, um die Auftragsnummer zur Laufzeit einzusetzen."));
    // Has its own write because a description goes into the row together with the text.
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        xSetFullParam_Text(run.qry(), kKey.name, kKey.variant, values.texts.value(0),
                           QStringLiteral("VA-Text für Auto-Auftrag"));
    };
    return spec;
}

// The minimum release of the suite's programs; without a row the caller's release.
InputSpec minimumRelease()
{
    // The field is given a null proposal on purpose: the right one depends on the running program
    // and is filled in by prepare.
    static const ParamKey kKey{QStringLiteral("ProgRelQnMin"), QStringLiteral("1")};
    InputSpec spec = plainInput(
        kKey.name, kKey.variant,
        textField(QStringLiteral("Mind. Release (6 Ziffern):"), QStringLiteral("PARAMTEXT1"), QVariant()));
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        // An existing row keeps its stored release in the field. The release of the calling
        // program is proposed just when there is no row.
        if (!CheckParam(run.qry(), kKey.name, kKey.variant))
            inputDialog(dialog).input(1)->setText(run.state().sProgRelease_Quoran);
    };
    // Journals the row with the value as it was written, in place of the usual text.
    spec.journal.compute = [](EntryRun& run) { return QStringList{literalsText(run, kKey, 1)}; };
    return spec;
}

// ---- whole numbers within a range ---------------------------------------------------

// A typed whole number within the range; a text that is no number is refused like a
// number outside it (never read as 0).
std::optional<int> numberInRange(const QString& text, int low, int high)
{
    const std::optional<int> number = parseInteger(text, false);
    // Both ends belong to the range. For 1 to 6, "6" returns 6, while "7" and "x" return nothing.
    if (number && *number >= low && *number <= high)
        return number;
    return std::nullopt;
}

// One input of a single whole number with its limits. A row supplies everything that rangedNumber
// needs.
struct RangedRow
{
    int node;
    QString name;
    QString label;
    // The number proposed without a row, not an item index; it should lie between low and high or
    // a plain OK would be refused.
    int noRow;
    int low;
    int high;
    // Repeats the limits as text, so it has to be changed together with low and high.
    QString message;
};

const QList<RangedRow>& rangedRows()
{
    static const QList<RangedRow> rows{
        {266, "AutoAuftrVK", "VK festlegen (1-6):", 1, 1, 6, "Falsche Eingabe! Nur 1-6 zulässig!"},
        {269, "VKProzent", "Prozent-Wert (0=Ausschalten):", 0, 0, 999,
         "Falsche Eingabe! Nur 0-999 zulässig!"},
        {271, "KunFToleranz", "Neue Tage (0=Ausschalten):", 45, 0, 100,
         "Falsche Eingabe! Nur 0-100 zulässig!"},
    };
    return rows;
}

// Returns a reference into the static list, which stays valid after the call. A node without a row
// is a programming mistake and throws.
const RangedRow& rangedRow(int node)
{
    for (const RangedRow& row : rangedRows())
        if (row.node == node)
            return row;
    throw std::logic_error("no ranged row for node " + std::to_string(node));
}

// The number typed into field n (0-based), once the check has accepted it.
int acceptedNumber(const InputValues& values, int field)
{
    // The fallback 0 is there for the type alone. Use this after numberInRange has accepted the
    // same text, as otherwise an unreadable text would count as 0.
    return parseInteger(values.texts.value(field), false).value_or(0);
}

// Check and write both start from the typed text: the first refuses what lies outside the limits,
// the second parses it again and stores it. The callers add their follow-up steps to the result.
InputSpec rangedNumber(const RangedRow& row)
{
    const ParamKey key{row.name, QStringLiteral("1")};
    InputSpec spec;
    spec.key = key;
    // Kind Text although the column holds a number, so a text such as "abc" reaches the check and
    // brings the message of the row.
    spec.fields = {numberField(row.label, ValueKind::Text, row.noRow)};
    // The limits and the message are copied into the hook, so it does not depend on the row it was
    // built from. For node 269, "0" passes and "1000" is refused.
    spec.check = [low = row.low, high = row.high, message = row.message](EntryRun&,
                                                                         const InputValues& values) {
        if (numberInRange(values.texts.value(0), low, high))
            return true;
        showError(message);
        return false;
    };
    spec.writeHook = [key](EntryRun& run, const InputValues& values) {
        writeInt1(run, key, acceptedNumber(values, 0));
    };
    return spec;
}

// Price level of the automatic order; afterwards sales price 1 may be copied into the
// empty prices of that level.
InputSpec orderPriceLevel()
{
    const RangedRow& row = rangedRow(266);
    InputSpec spec = rangedNumber(row);
    // Asked on every OK; a stored level outside the range has no price column to copy into.
    spec.action = [low = row.low, high = row.high](EntryRun& run, const InputValues& values) {
        if (!numberInRange(values.texts.value(0), low, high))
            return;
        // Made from the parsed number and not from the typed text, because it becomes part of a
        // column name in the statement below. After the test above it is a digit from 1 to 6.
        const QString level = QString::number(acceptedNumber(values, 0));
        if (xMessageDlg(QStringLiteral("Wollen Sie den VK 1 nun in den VK [S] übernehmen?[LF](Bestehende "
                                       "Preise werden NICHT überschrieben!)"),
                        {level}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
            return;
        // Level 3 gives "update ~MART set VKPREIS3=VKPREIS1 where (VKPREIS3=0 or VKPREIS3 is null)
        // and ARTIKELART=1". Prices other than 0 stay, as the question promises.
        const QString price = QStringLiteral("VKPREIS") + level;
        AdoQuery* qry = run.qry();
        // Stands before the statement so that it covers the use of the query, which belongs to the
        // run and not to this hook.
        xQueryReset reset(qry);
        ExecQryAdo(qry, QStringList{QStringLiteral("update ~MART set ") + price + QStringLiteral("=VKPREIS1"),
                                    QStringLiteral("where (") + price + QStringLiteral("=0 or ") + price +
                                        QStringLiteral(" is null) and ARTIKELART=1")});
    };
    return spec;
}

// Payment tolerance of new customers, also given to every customer there is.
InputSpec customerTolerance()
{
    InputSpec spec = rangedNumber(rangedRow(271));
    spec.promptSuffix = QStringLiteral(" eingeben. Ändert auch die Tage bei bestehenden Kunden!");
    // Only days the user typed go to the customers: OK on the proposal of a missing row
    // stores the row and leaves every customer's days as they are.
    spec.afterJournal = [](EntryRun& run, const InputValues& values) {
        // changed tells whether the user typed into the field, which the value alone cannot show:
        // 45 may be the proposal or an input.
        if (!values.changed.value(0))
            return;
        AdoQuery* qry = run.qry();
        xQueryReset reset(qry);
        // Reaches all rows of ~KUN, whatever tolerance they had before. A typed 30 sets 30 days
        // for each of them.
        ExecQryAdo(qry, QStringList{QStringLiteral("update ~KUN set FaelligkeitsToleranz=") +
                                    GetSQLInt(acceptedNumber(values, 0)) + QStringLiteral(" where 1=1")});
    };
    return spec;
}

// Unconfirmed reminders of a group forwarded to a person after some hours.
InputSpec reminderForwarding(const QString& name, const QString& hint, const QString& description)
{
    // Three rows under one name make up a rule: the group watched, the person who receives the
    // reminder, and the hours to wait. Two rules can exist side by side because the nodes 267 and
    // 268 pass different names.
    const ParamKey group{name, QStringLiteral("Funktion")};
    const ParamKey person{name, QStringLiteral("AnPers")};
    const ParamKey hours{name, QStringLiteral("FunktionStd")};
    InputSpec spec;
    // Serves the first field, which has no key of its own; the other two fields carry theirs.
    spec.key = group;
    spec.promptSuffix = QStringLiteral(" festlegen:");
    spec.hint = hint;
    InputField personField =
        textField(QStringLiteral("Person, zu der weitergeleitet werden soll:"), QStringLiteral("PARAMTEXT1"));
    personField.key = person;
    // Read as text for the check below; 6 hours are proposed while the row is missing.
    InputField hoursField = numberField(QStringLiteral("Ab wieviel Stunden:"), ValueKind::Text, 6);
    hoursField.key = hours;
    // The order fixes the indexes used in check and write: 0 is the group, 1 the person, 2 the
    // hours.
    spec.fields = {
        textField(QStringLiteral("Gruppe, die überwacht werden soll:"), QStringLiteral("PARAMTEXT1")),
        personField, hoursField};
    spec.prepare = [](EntryRun&, QDialog& dialog) { inputDialog(dialog).panPERS2->setVisible(true); };
    // Covers the hours alone, with 1 and 48 both allowed. A refusal stops all three rows from
    // being written, not just this one.
    spec.check = [](EntryRun&, const InputValues& values) {
        if (numberInRange(values.texts.value(2), 1, 48))
            return true;
        showError(QStringLiteral("Falsche Eingabe! Nur 1-48 Stunden zulässig!"));
        return false;
    };
    spec.writeHook = [group, person, hours, description](EntryRun& run, const InputValues& values) {
        // The texts typed into (or whose row is missing); the others keep their text and
        // get the description.
        if (values.due.value(2))
            writeInt1(run, hours, acceptedNumber(values, 2));
        // Pairs each text row with the index of its field, so both go through the same branch
        // below.
        const QList<std::pair<ParamKey, int>> texts{{group, 0}, {person, 1}};
        for (const auto& [key, field] : texts) {
            if (values.due.value(field))
                xSetFullParam_Text(run.qry(), key.name, key.variant, values.texts.value(field), description);
            else
                writeAssignments(run, key, {QStringLiteral("BESCHREIBUNG=") + GetSQLString(description)});
        }
    };
    return spec;
}

// ---- mails to customers -----------------------------------------------------------

// Head or footer of the automatic mail to customers, a long text per company.
InputSpec customerMailText(const QString& name, const QString& hintBefore, const QString& hintAfter,
                           int height)
{
    InputSpec spec;
    spec.memo = true;
    // The company part goes to the name here and the variant stays empty, whereas subject and
    // blind copies put it on the variant. Mixing up the two would address different rows.
    spec.key = {name, {}, CompanySuffix::OnName};
    // The hint texts are captured by value, as the arguments no longer exist when the dialog
    // opens.
    spec.prepare = [hintBefore, hintAfter, height](EntryRun& run, QDialog& dialog) {
        TDlgInputPara& dlg = inputDialog(dialog);
        // The company stands between the two parts of the hint. Node 278 passes an opening bracket
        // at the end of the first and ")" as the second, so the name appears in brackets.
        dlg.labHinweisHtml->setText(hintBefore + run.company().name + hintAfter);
        dlg.labHinweisHtml->show();
        // A height of 0 means the dialog keeps its own size, as for node 275; node 278 asks for
        // 700. The width is left alone in either case.
        if (height > 0)
            dlg.resize(dlg.width(), height);
    };
    return spec;
}

InputSpec customerMailSubject()
{
    InputSpec spec;
    // One row for each company, next to the blind copies under the same name AUTOKUVO; the variant
    // keeps them apart.
    spec.key = {QStringLiteral("AUTOKUVO"), QStringLiteral("BETREFF"), CompanySuffix::OnVariant};
    spec.fields = {textField(QStringLiteral("Betreff:"), QStringLiteral("PARAMTEXT1"))};
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        TDlgInputPara& dlg = inputDialog(dialog);
        // Label from 10 to 100, the field from 100 on, 650 wide.
        dlg.label(1)->setFixedWidth(90);
        dlg.input(1)->setMinimumWidth(650);
        dlg.labHinweis->setText(QStringLiteral("Betreff für das Auto-Mail. [AuftrNr] kann als Platzhalter "
                                               "verwendet werden. (") +
                                run.company().name + QLatin1Char(')'));
    };
    return spec;
}

// The heading names the company whose row is edited.
void companyHeading(EntryRun& run, QDialog& dialog)
{
    // Has the signature of a prepare hook, so it is assigned directly by the blind copies and by
    // the invoice texts kept per company.
    inputDialog(dialog).labText->setText(run.caption() + QStringLiteral(" eingeben (") + run.company().name +
                                         QLatin1Char(')'));
}

InputSpec customerMailBlindCopies()
{
    InputSpec spec;
    spec.key = {QStringLiteral("AUTOKUVO"), QStringLiteral("BCC"), CompanySuffix::OnVariant};
    spec.fields = {textField(QStringLiteral("Zusätzliche EMail-Adressen für BCC (BlindCopy):"),
                             QStringLiteral("PARAMTEXT1"))};
    // The example shows the form expected: several addresses in one text, separated by a semicolon
    // without a blank.
    spec.hint = QStringLiteral("Das Format muss eingehalten werden: ") + QStringLiteral("info@firma.de") +
                QLatin1Char(';') + QStringLiteral("buchhaltung@firma.de");
    spec.prepare = companyHeading;
    return spec;
}

// ---- automatic invoices -------------------------------------------------------------

// Sender, address, mail texts and journal address of the automatic invoices; the
// journal names the first three values as they were written.
InputSpec automaticInvoiceTexts(const ParamKey& key)
{
    // Used for two rows with the same five columns: node 283 without a company part, node 317 with
    // one. The key says which, and the rest is common.
    InputSpec spec;
    spec.key = key;
    spec.fields = {
        textField(QStringLiteral("Firmen-Name (Absender):"), QStringLiteral("PARAMTEXT1")),
        textField(QStringLiteral("Absender-Mail-Adresse:"), QStringLiteral("PARAMTEXT2")),
        textField(QStringLiteral("Text für das Mail (Deutsch):"), QStringLiteral("PARAMTEXT3")),
        textField(QStringLiteral("Text für das Mail (English):"), QStringLiteral("PARAMTEXT4")),
        textField(QStringLiteral("Mail-Adresse für das Rechnungsprotokoll:"), QStringLiteral("PARAMTEXT5"))};
    // The key is captured unresolved and resolved when the journal is written, so the entry names
    // the row of the company in force. The usual text follows as a second one.
    spec.journal.compute = [key](EntryRun& run) {
        return QStringList{literalsText(run, key, 3), kProtokollText};
    };
    return spec;
}

InputSpec automaticInvoiceTextsPerCompany()
{
    // Row ParamSSL exists once per company, so the dialog needs a heading that tells the user
    // whose texts are being edited.
    InputSpec spec = automaticInvoiceTexts(
        {QStringLiteral("AutoRech"), QStringLiteral("ParamSSL"), CompanySuffix::OnVariant});
    spec.prepare = companyHeading;
    return spec;
}

// Night and holiday surcharges of the wages; PARAMTEXT5 is emptied with them.
InputSpec wageSurcharges()
{
    static const ParamKey kKey{QStringLiteral("LohnZuschlag"), QStringLiteral("Param")};
    InputSpec spec;
    spec.key = kKey;
    spec.fields = {
        textField(QStringLiteral("Nachtzuschlag von Uhrzeit:"), QStringLiteral("PARAMTEXT1"), "19:00"),
        textField(QStringLiteral("bis Uhrzeit:"), QStringLiteral("PARAMTEXT2"), "05:00"),
        textField(QStringLiteral("Zuschlag in %:"), QStringLiteral("PARAMTEXT3"), "25"),
        textField(QStringLiteral("Sonn- und Feiertags-Zuschlag in %:"), QStringLiteral("PARAMTEXT4"), "100")};
    // Needed because PARAMTEXT5 has no field in the dialog, so the standard write of the fields
    // would not cover it.
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        QStringList assignments;
        // Field i goes to column i + 1: the start time, index 0, to PARAMTEXT1 and the holiday
        // percentage, index 3, to PARAMTEXT4.
        for (int i = 0; i < 4; ++i)
            assignments << QStringLiteral("PARAMTEXT%1=").arg(i + 1) + values.literals.value(i);
        assignments << QStringLiteral("PARAMTEXT5=") + GetSQLString(QString());
        // All five assignments go into one call, so the row is changed as a whole.
        writeAssignments(run, kKey, assignments);
    };
    spec.journal.compute = [](EntryRun& run) { return QStringList{literalsText(run, kKey, 4)}; };
    return spec;
}

// Last-minute discount: days and percentage parsed here and written as numbers.
InputSpec lastMinuteDiscount()
{
    static const ParamKey kKey{QStringLiteral("AuftrLastMinute"), QStringLiteral("1")};
    InputSpec spec;
    spec.key = kKey;
    InputField days = numberField(QStringLiteral("Tage (Erf.datum - VA-Beginn):"), ValueKind::Int, 0);
    // A cleared field counts as 0, and 0 days is the value that switches the discount off, so
    // emptying the field is a valid way to do that.
    days.emptyIsZero = true;
    // textField supplies label, column and proposal; the kind is then changed so that the
    // percentage is read as a decimal number.
    InputField discount = textField(QStringLiteral("Rabatt %:"), QStringLiteral("PARAMFLOAT1"), 0.0);
    discount.kind = ValueKind::Float;
    discount.emptyIsZero = true;
    spec.fields = {days, discount};
    spec.hint = QStringLiteral("Ausschalten: Tage auf 0 setzen!");
    // Writes the two numbers and a fixed explanation in PARAMTEXT1, for which the dialog has no
    // field. Literal 0 is the days and literal 1 the percentage, after the order of spec.fields.
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        writeAssignments(
            run, kKey,
            {QStringLiteral("PARAMINT1=") + values.literals.value(0),
             QStringLiteral("PARAMFLOAT1=") + values.literals.value(1),
             QStringLiteral("PARAMTEXT1=") +
                 GetSQLString(QStringLiteral("Last-Minute-Rabatt. Eingeschaltet wenn Tage > 0 angegeben."))});
    };
    return spec;
}

// ---- order-oriented customer folders ---------------------------------------------------

// Before the sub-folders are asked, the base folder they lie in is reported.
void reportBaseFolder(EntryRun& run, QDialog&)
{
    // The same member that the picker of node 209 keeps up to date, so a folder chosen there is
    // reported here without reading the row again.
    const QString base = run.state().s_Auftragsorientierter_Kundenordner_Basispfad;
    // Leaves after the warning, since there is no path to test. It is a notice and nothing more:
    // the hook returns no result, so it does not stop the input.
    if (base.isEmpty()) {
        uiServices().messageDlg(
            QStringLiteral(
                "ACHTUNG: Sie haben noch kein Auftragsorientierter Kundenordner (Basispfad) definiert!"),
            MsgDlgType::Warning, mbOK);
        return;
    }
    if (CheckDirectory(base, false, true))
        xMessageDlg(
            QStringLiteral("Das für diese Funktion vorgesehene Verzeichnis (Basispfad) ist derzeit \"[S]\""),
            {base}, MsgDlgType::Information, mbOK);
    else
        xMessageDlg(QStringLiteral(
                        "ACHTUNG: Das für diese Funktion vorgesehene Verzeichnis \"[S]\" existiert nicht!"),
                    {base}, MsgDlgType::Warning, mbOK);
}

InputSpec customerSubFolders()
{
    InputSpec spec;
    spec.key = {QStringLiteral("AuftrOrien"), QStringLiteral("PfadAuftUnter1")};
    // Five fields, each with a row of its own: n runs from 1 to 5 and gives the variants
    // PfadAuftUnter1 to PfadAuftUnter5. The key of the whole input equals that of the first.
    for (int n = 1; n <= 5; ++n) {
        InputField field =
            textField(QStringLiteral("Unterordner (Nr.%1)").arg(n), QStringLiteral("PARAMTEXT1"));
        field.key = ParamKey{QStringLiteral("AuftrOrien"), QStringLiteral("PfadAuftUnter%1").arg(n)};
        spec.fields.append(field);
    }
    spec.prepare = reportBaseFolder;
    return spec;
}

// ---- SMTP accounts with SSL and the test mail -----------------------------------------

SmtpAccount sslAccount(const QString& name, bool perCompany, const QString& prompt)
{
    // Account and password lie in two rows and take the same suffix, so both are kept per company
    // or both are shared. A different suffix for one of them would pair an account with the wrong
    // password.
    const CompanySuffix suffix = perCompany ? CompanySuffix::OnVariant : CompanySuffix::None;
    SmtpAccount account;
    account.account = {name, QStringLiteral("SMTPSSL"), suffix};
    account.password = {name, QStringLiteral("SMTPSSLPW"), suffix};
    account.prompt = prompt;
    account.companyInPrompt = perCompany;
    account.ssl = true;
    account.portLabel = QStringLiteral("Port (Standard 587):");
    // The number also stands in the port label above and has to be changed there too.
    account.defaultPort = 587;
    return account;
}

// The automatic e-mails over SSL; the delete button acts only while the host is empty.
SmtpAccount automaticMailSslAccount()
{
    // Starts from the common SSL account and changes what differs: labels, the behaviour of the
    // delete button and a further row to delete.
    SmtpAccount account = sslAccount(QStringLiteral("AUTOEMAIL"), true,
                                     QStringLiteral("SMTP-Server-Daten mit SSL-Verschlüsselung eingeben"));
    account.portLabel = QStringLiteral("Port (Standard: 587, 465=STARTTLS):");
    account.senderLabel = QStringLiteral("User:");
    account.deleteButton = SmtpDeleteButton::OnlyWithoutHost;
    // This key carries no company part, unlike the account and password rows, so it names one row
    // shared by the companies.
    account.alsoDeleted = ParamKey{QStringLiteral("AUTOEMAIL"), QStringLiteral("SQLSERVER")};
    return account;
}

SmtpAccount automaticInvoiceSslAccount()
{
    SmtpAccount account = sslAccount(
        QStringLiteral("AUTORECH"), true,
        QStringLiteral(
            "SMTP-Server-Daten für Automatische Rechnungserzeugung mit SSL-Verschlüsselung eingeben"));
    // Here too the further row has no company part, although the account is kept per company. The
    // delete button stays at its default.
    account.alsoDeleted = ParamKey{QStringLiteral("AUTORECH"), QStringLiteral("SQLSERVER")};
    return account;
}

// One account for all companies, so the prompt names none and the rows carry no suffix.
SmtpAccount orderRequestSslAccount()
{
    return sslAccount(QStringLiteral("AUTOMAILBAM"), false,
                      QStringLiteral("SMTP-Server-Daten für automatische Bestell-Anfrage-Mails für "
                                     "Touren-Logistik mit SSL-Verschlüsselung eingeben"));
}

// Asks first because a mail is really sent; with any answer but Yes nothing happens. startTestMail
// gets just the run and takes what else it needs from there.
void sslTestMail(EntryRun& run)
{
    if (uiServices().messageDlg(QStringLiteral("Wollen Sie jetzt Test-Mail mit SMTP/SSL senden? "),
                                MsgDlgType::Confirmation, mbYesNo) == mrYes)
        startTestMail(run);
}

} // namespace

// Plain rows are added in loops, the other nodes one by one. A switch row that gets a builder of
// its own must be listed in ownForms as well, otherwise its node would be added twice.
void addEntries260to319(DispatchTable& table)
{
    // Switches with more to them are added below.
    const QList<int> ownForms{260, 261, 289, 290, 298};
    for (const SwitchRow& row : switchRows())
        if (!ownForms.contains(row.node))
            table.add(row.node, switchChoice(row));
    for (const IndexRow& row : indexRows())
        table.add(row.node, indexChoice(row));
    table.add(260, loadedMandatory());
    table.add(261, roundToPackingUnit());
    // One day is proposed here and four for node 264. Both are of kind Int, so plainInput selects
    // the PARAMINT1 writer.
    table.add(262, plainInput(QStringLiteral("AutoAuftrTage"), QStringLiteral("1"),
                              numberField(QStringLiteral("Tage:"), ValueKind::Int, 1)));
    table.add(264, plainInput(QStringLiteral("AutoAuftrKulanz"), QStringLiteral("1"),
                              numberField(QStringLiteral("Tage:"), ValueKind::Int, 4)));
    table.add(265, orderText());
    table.add(266, orderPriceLevel());
    table.add(267, reminderForwarding(
                       QStringLiteral("ErinnWeiter"),
                       QStringLiteral(
                           "Legt fest, dass Erinnerungen für Personen einer <b>bestimmten Gruppe</b> (anhand "
                           "der Personen-Funktion in den Stammdaten) an eine <b>andere Person</b> "
                           "weitergeleitet werden, wenn diese nicht innerhalb einer gewissen Zeit "
                           "<b>bestätigt</b> wurden."),
                       QStringLiteral("Erinnerung Gruppe")));
    table.add(268,
              reminderForwarding(
                  QStringLiteral("ErinnWeiter2"),
                  QStringLiteral("Legt fest, dass verspätete Erinnerungen für Personen einer <b>bestimmten "
                                 "Gruppe</b> an eine <b>andere Person</b> weitergeleitet werden, wenn diese "
                                 "nicht innerhalb einer gewissen Zeit <b>bestätigt</b> wurden."),
                  QStringLiteral("Verspätete Erinnerung Gruppe")));
    // Of the ranged rows this one needs no follow-up; 266 and 271 go through builders that change
    // other tables afterwards.
    table.add(269, rangedNumber(rangedRow(269)));
    table.add(271, customerTolerance());
    table.add(273, plainInput(QStringLiteral("AutoMailNoPack1"), QStringLiteral("1"),
                              textField(QStringLiteral("EMail-Adresse des Vertriebsleiters:"),
                                        QStringLiteral("PARAMTEXT1")),
                              QStringLiteral("Ohne diese Adresse gehen automatische E-Mails nur an den "
                                             "Auftragsbearbeiter.")));
    table.add(275, customerMailText(QStringLiteral("AUTOKUVOKOPF"),
                                    QStringLiteral("Dieser Text wird an den Anfang der Mail an den <b>Kunden "
                                                   "gesetzt</b>.<br>Der Text kann HTML-Tags enthalten.<br>"),
                                    {}, 0));
    table.add(276, customerMailSubject());
    table.add(277, customerMailBlindCopies());
    table.add(278,
              customerMailText(QStringLiteral("AUTOKUVOFUSS"),
                               QStringLiteral("Dieser Text wird an das Ende der Mail gesetzt. Der Text kann "
                                              "HTML-Tags enthalten. ("),
                               QStringLiteral(")"), 700));
    table.add(282, automaticInvoiceKind());
    // Same row as node 282: that entry sets the kind of invoice in PARAMINT1, this one the five
    // texts beside it.
    table.add(283, automaticInvoiceTexts({QStringLiteral("AutoRech"), QStringLiteral("Param")}));
    table.add(284, plainInput(QStringLiteral("CompanyManual"), QStringLiteral("PathAndFile"),
                              textField(QStringLiteral("Pfad und Dateiname:"), QStringLiteral("PARAMTEXT1"),
                                        QStringLiteral("CompanyManual.docx")),
                              QStringLiteral("Der Pfad und die Datei müssen existieren!")));
    table.add(285, wageSurcharges());
    table.add(288, customerSubFolders());
    table.add(289, electronicSignature());
    table.add(290, vatRatesOfCustomers());
    table.add(292, lastMinuteDiscount());
    table.add(298, offersInDispoCheck());
    table.add(306, plainInput(QStringLiteral("AutoMailZugBest"), QStringLiteral("1"),
                              textField(QStringLiteral("EMail-Adresse(n):"), QStringLiteral("PARAMTEXT1")),
                              QStringLiteral(
                                  "An diese Mail-Adresse(n) gehen automatische E-Mails beim <b>Buchen des "
                                  "Lagerzugangs aufgrund einer Bestellung</b>.<br><br>Mehrere Adressen sind "
                                  "möglich und müssen mit <b>;</b> getrennt werden.<br><br>Leer: Funktion "
                                  "ausgeschaltet!")));
    table.add(310, minimumRelease());
    table.add(315, smtpAccountEntry(automaticMailSslAccount()));
    // Registered as a function, since it consists of a question and a call and has no value to
    // store.
    table.add(316, DirectSpec{sslTestMail});
    table.add(317, automaticInvoiceTextsPerCompany());
    table.add(318, smtpAccountEntry(automaticInvoiceSslAccount()));
    table.add(319, smtpAccountEntry(orderRequestSslAccount()));
}

} // namespace dispatch
