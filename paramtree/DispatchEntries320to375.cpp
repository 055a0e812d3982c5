// Entries of the nodes 320 to 375 that open no editor of their own: transport
// offers, order reminders, mail footers and senders, document management, job
// calendar, warehouse issue, the drivers' mail account and the last switches of
// the tree. The editor nodes of this range (324, 325, 326, 336, 362, 371) are in
// DispatchOpeners.cpp.

#include "dialogs/DInputPara.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xuAuftragUniversal.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/TypingLimit.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchSmtp.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/DispatchValues.h"
#include "paramtree/ParamCatalogue.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace dispatch {

namespace {

// Width of a user short name (JYVUSER.KURZNAME).
constexpr int kShortNameWidth = 10;
// Width of the standard text of the device insurance in sales.
constexpr int kInsuranceTextWidth = 50;

// Sets the five members that the fields here share; the rest of InputField keeps its defaults.
// Callers that need more, such as decimals, a key of their own or a label taken from the node,
// change the returned copy before they put it into a spec.
InputField field(TextForm form, const QString& label, const QString& column, ValueKind kind,
                 const QVariant& noRow)
{
    InputField f;
    f.labelForm = form;
    f.label = label;
    f.column = column;
    f.kind = kind;
    f.noRow = noRow;
    return f;
}

// The default for noRow is a null QString, which still reaches the field as a string-typed
// QVariant and not as an invalid one.
InputField textField(const QString& label, const QString& column, const QString& noRow = {})
{
    return field(TextForm::Literal, label, column, ValueKind::Text, noRow);
}

// An integer typed by the administrator: an empty field is 0, anything else that
// is no integer is refused before a write.
InputField numberField(const QString& label, const QString& column, int noRow)
{
    // The int noRow becomes a QVariant of type int, matching ValueKind::Int.
    InputField f = field(TextForm::Literal, label, column, ValueKind::Int, noRow);
    f.emptyIsZero = true;
    return f;
}

// Yields null when the dialog is of another class, so each prepare hook tests the result before it
// touches a label or an input. The pointer is only a view of the dialog passed in; the caller must
// not delete it.
TDlgInputPara* inputDialog(QDialog& dialog)
{
    return qobject_cast<TDlgInputPara*>(&dialog);
}

// Only shows the message. A check hook must still return false itself to reject the input, as both
// callers in this namespace do right after the call.
void refuse(const QString& text)
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

// ---- switches -------------------------------------------------------------------

// A row that exists exactly when the "on" item is chosen; the other item of the
// two is preselected without the row.
struct SwitchRow
{
    int node;
    QString name;
    // Together with the name this forms the key. Node 339 shows why it is not fixed to "1": its
    // switch is the variant STORNO_DELETE of FAHRZEUGDISPO, and its scope spares other variants of
    // that name.
    QString variant;
    // Index into items of the choice that the row stands for, 0 or 1. It need not be the
    // affirmative item: for node 350 it is 0, "Nein", so the row PauschNichtBest records the
    // negative answer and "Ja" is shown while the row is missing.
    int onItem;
    DeleteScope scope; // AllRows: every row of the name goes first
    TextForm promptForm;
    // Filled only together with TextForm::Literal, as for nodes 348 and 349; the rows with
    // NodeText leave it empty.
    QString prompt;
    QStringList items;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Each row needs exactly two items, because switchChoice() derives the index of the
// second choice from onItem.
const QList<SwitchRow>& switchRows()
{
    const auto all = DeleteScope::AllRows;
    // Limits the delete to the row's own variant. Changing a row from this to AllRows would also
    // remove what other entries may keep under the same name with another variant.
    const auto own = DeleteScope::Variant;
    const auto node = TextForm::NodeText;
    const auto literal = TextForm::Literal;
    static const QList<SwitchRow> rows{
        {327, "LagRueckVdeDat", "1", 0, all, node, {}, {"Ja", "Nein"}},
        {335, "FaktorManuell", "1", 1, all, node, {}, {"Nein", "Ja"}},
        {338,
         "ZUB_AUTOAUSG",
         "1",
         1,
         all,
         node,
         {},
         {"Nein, Zubehör wird manuell ausgegeben (Standard)", "Ja, Zubehör automatisch ausgeben"}},
        {339,
         "FAHRZEUGDISPO",
         "STORNO_DELETE",
         1,
         own,
         node,
         {},
         {"Nein, Fahraufträge NICHT automatisch löschen (Standard)",
          "Ja, alle Fahraufträge zu dem Auftrag automatisch löschen"}},
        {340,
         "AuftrDatEingDlg",
         "1",
         1,
         own,
         node,
         {},
         {"Direkte Eingabe VA-/Dispo-Datum ist zulässig (Standard)",
          "VA-/Dispo-Datum über Popup-Dialog, bei OK wird erst gerechnet und DispoChek gemacht"}},
        {341,
         "NURVERKAUF",
         "1",
         1,
         own,
         node,
         {},
         {"Gemischter Betrieb mit Miete und Verkauf",
          "QUORAN wird mit dieser Datenbank nur im Verkauf eingesetzt!"}},
        {342,
         "JOBCALAUTOCLOSE",
         "1",
         1,
         own,
         node,
         {},
         {"Job-Kalender geöffnet lassen", "Job-Kalender beenden, wenn Job-Fenster geschlossen wird"}},
        {345,
         "JOBCALLOGTERMCH",
         "1",
         1,
         own,
         node,
         {},
         {"Logistik-Termine darf man im Job-Kalender ändern",
          "Logistik-Termine darf man im Job-Kalender nicht ändern!"}},
        {346,
         "LagAusMitAZeit",
         "1",
         1,
         own,
         node,
         {},
         {"Nur Miet- und Verkaufsartikel anbieten (Standard)",
          "Auch Arbeitszeit und Dienstleistung zur Ausgabe anbieten"}},
        {348,
         "AUFTRCHKLIAN",
         "1",
         0,
         all,
         literal,
         "Drucken verbieten, wenn keine Liefer- und Rückliefer-Adresse im Auftrag vorhanden?",
         {"Ja", "Nein (Standard)"}},
        {349,
         "BESTFREIGANFR",
         "1",
         1,
         all,
         literal,
         "Beim Freigeben einer Bestell-Anfrage Status auf \"Auftrag\" setzen?",
         {"Ja (Standard)",
          "Nein, Status auf \"Anfrage\" lassen. \"Anfrage\" muss manuell auf \"Auftrag\" gestellt werden!"}},
        {350, "PauschNichtBest", "1", 0, all, node, {}, {"Nein", "Ja"}},
        {351, "BestNichtVK", "1", 0, all, node, {}, {"Nein", "Ja (Standard)"}},
        {352, "AuftrInaktArt", "1", 1, all, node, {}, {"Nein (Standard)", "Ja, inaktive Artikel zulassen"}},
        {354,
         "JOBCALNOHISTO",
         "1",
         1,
         own,
         node,
         {},
         {"In Bestellungen History in Kapitel 9000 verwenden (Standard)",
          "Kapitel 9000 verwenden aber verstecken"}},
        {355,
         "JOBCALNOSTORNO",
         "1",
         1,
         own,
         node,
         {},
         {"Bestellung NICHT stornieren (Standard)",
          "Bestellung stornieren, wenn keine aktive Position vorhanden ist"}},
        {356,
         "JobCalBestAnfNo",
         "1",
         1,
         own,
         node,
         {},
         {"Bestellung auf Anfrage setzen (Standard)", "Bestell-Status NICHT ändern"}},
        {358,
         "StockSuchPickPt",
         "1",
         1,
         own,
         node,
         {},
         {"NICHT in PickingPoint suchen (Standard)", "Artikel auch in PickingPoint suchen!"}},
        {361,
         "AutoErinnAbge",
         "1",
         1,
         own,
         node,
         {},
         {"Keine Erinnerung",
          "Erinnerung an Auftragsbearbeiter/Stellvertreter*in oder an speziellen User (s.u.)"}},
        {365,
         "LagAusBeiAusg",
         "1",
         1,
         own,
         node,
         {},
         {"Nicht zulassen", "Automatisch zurückbuchen und dann ausbuchen"}},
        {368, "PDFEXP_NOT_HIGH", "1", 1, all, node, {}, {"Hochauflösende Grafiken", "Nicht hochauflösend"}},
        {374,
         "StockLogVirtFA",
         "1",
         1,
         all,
         node,
         {},
         {"Keinen virtuellen Fahrauftrag anlegen", "Virtuellen, abgeschlossenen Fahrauftrag anlegen"}},
        {375,
         "UseGebrVerkBest",
         "1",
         1,
         all,
         node,
         {},
         {"Gebrauchtverkaufsmenge nicht verwenden", "Gebrauchtverkaufsmenge verwenden!"}},
    };
    return rows;
}

// Turns a table row into a spec whose information is the mere existence of the database row; no
// column carries the choice. The journal setting is not touched, so switches keep the default of
// ChoiceSpec, unlike the index entries that turn it off.
ChoiceSpec switchChoice(const SwitchRow& row)
{
    ChoiceSpec spec;
    spec.key = {row.name, row.variant};
    spec.promptForm = row.promptForm;
    spec.prompt = row.prompt;
    spec.items = row.items;
    spec.store = ChoiceStore::Switch;
    spec.deleteBefore = row.scope;
    spec.onItem = row.onItem;
    spec.preselect = ChoicePreselect::SwitchRow;
    // Gives the index of the other item: onItem 1 leads to 0, onItem 0 leads to 1. For node 327
    // the row means item 0, "Ja", so without the row item 1, "Nein", is preselected. With a third
    // item this formula would no longer name a unique alternative.
    spec.noRowItem = 1 - row.onItem;
    return spec;
}

// ---- index values -----------------------------------------------------------------

// PARAMINT1 := item index + offset, either upserted after the delete or written
// into the row as it is.
struct IndexRow
{
    int node;
    QString name;
    QString variant;
    TextForm promptForm;
    QStringList items;
    // An index into items, not the number stored in the database. For node 320 it is 1, which
    // preselects the item "2", and that item stands for the stored value 2 because of the offset.
    int noRowItem;
    // Goes in step with deleteBefore: the entries that delete first use Int1Q, and those that
    // write into the existing row use Params with DeleteScope::None. Keep the pairing when adding
    // a row; a delete in front of Params would lose the other columns of the row.
    Writer writer;
    DeleteScope deleteBefore;
    // False switches the journal off in indexChoice(); true leaves the default of the spec in
    // place. Only nodes 320 and 344 are journaled.
    bool journaled;
    // Needed where the first item does not stand for 0. Only node 320 sets it: its items run from
    // "1" to "5", so index 0 is stored as 1 and index 4 as 5.
    int offset = 0;
};

// Shared by nodes 357, 367 and 369. The position in the list is the number of days that gets
// stored, so index 3 means 3 days. Inserting or reordering items would change the stored values of
// all three entries.
const QStringList& dayItems()
{
    static const QStringList items{"0 Aussschalten", "1 Tag", "2 Tage", "3 Tage", "4 Tage"};
    return items;
}

// The position of each item is what ends up in PARAMINT1, so the order of the items is part of the
// data format. For node 328 the SMTP item sits at index 3 and is stored as 3; moving it would give
// existing rows another meaning. New choices belong at the end of a list.
const QList<IndexRow>& indexRows()
{
    const auto upsert = Writer::Int1Q;
    const auto plain = Writer::Params;
    const auto own = DeleteScope::Variant;
    // Nodes 367 and 369 share the name MissImp and differ only in the variant. Writing without a
    // delete keeps each of them from touching the other's row; AllRows would wipe both.
    const auto none = DeleteScope::None;
    const auto colon = TextForm::NodeTextColon;
    const auto node = TextForm::NodeText;
    static const QList<IndexRow> rows{
        {320,
         "TRAPOBESTANFR",
         "1",
         node,
         {"1", "2", "3", "4", "5"},
         1,
         upsert,
         DeleteScope::AllRows,
         true,
         1},
        {328,
         "AUTOSIGNMAIL",
         "METHODE",
         colon,
         {"0 - Outlook", "1 - MAPI", "2 - FastReport (derzeit nicht unterstützt)", "3 - SMTP (Empfohlen)",
          "4 - Kein automatisches Mail nach dem signieren!"},
         3,
         upsert,
         own,
         false},
        {334,
         "MWST_AUSNAHME",
         "CHECK",
         colon,
         {"0 - Keine Prüfung auf Ausnahme-Mehrwertsteuer",
          "1 - Mwst. anhand Dispo-Datum-Von prüfen/korrigieren, Rechnung wird bei Anlieferung erstellt.",
          "2 - Mwst. anhand Dispo-Datum-Bis prüfen/korrigieren, Rechnung wird nach Veranstaltung erstellt.",
          "3 - Mwst. anhand VA-Von-Datum prüfen/korrigieren, entscheidend ist das Datum des Anlasses."},
         0,
         upsert,
         own,
         false},
        {344, "JobCalTextVar", "1", node, {"Standard", "Erweitert"}, 0, upsert, own, true},
        {360, "MVPREISGRUPPE", "1", colon, {"0 Keine", "1", "2", "3", "4", "5", "6"}, 0, plain, none, false},
        {367, "MissImp", "DaysBefore", colon, dayItems(), 0, plain, none, false},
        {369, "MissImp", "DaysReduce", colon, dayItems(), 0, plain, none, false},
        {372,
         "ProMonSync",
         "1",
         colon,
         {"Aussschalten", "Synchronisation einschalten"},
         0,
         plain,
         none,
         false},
        {373,
         "AutoOrder",
         "1",
         colon,
         {"Nicht verwenden, eingebaute Funktion wird aufgerufen",
          "Verwenden, Modul \"Auto-Auftrag\" wird aufgerufen"},
         0,
         plain,
         none,
         false},
    };
    return rows;
}

// Builds the spec for an item whose index is the value. The store mode is left at its default, in
// contrast to switchChoice(). documentSystem() also starts from this function and then adds the
// company parts.
ChoiceSpec indexChoice(const IndexRow& row)
{
    ChoiceSpec spec;
    spec.key = {row.name, row.variant};
    spec.promptForm = row.promptForm;
    spec.items = row.items;
    // Added to the index when storing, so node 320 with index 2 and offset 1 yields 3, while the
    // other rows with offset 0 store the index unchanged.
    spec.offset = row.offset;
    spec.writer = row.writer;
    spec.deleteBefore = row.deleteBefore;
    spec.noRowItem = row.noRowItem;
    if (!row.journaled)
        spec.journal = JournalSpec::none();
    return spec;
}

// Document-management system per company: the caption names the company.
ChoiceSpec documentSystem()
{
    // Kept out of indexRows() because IndexRow has no place for a company suffix or a computed
    // caption. The temporary row omits the offset, so "1 - DokuBit" is stored as 1. Its scope must
    // stay Variant: the name DMS also holds the folder under PATH, which AllRows would delete.
    ChoiceSpec spec = indexChoice({332,
                                   "DMS",
                                   "SYSTEM",
                                   TextForm::NodeTextColon,
                                   {"0 - Keines", "1 - DokuBit"},
                                   0,
                                   Writer::Int1Q,
                                   DeleteScope::Variant,
                                   false});
    // The suffix goes to the variant, so the companies share the name DMS and differ in the second
    // part of the key. documentSystemFolder() places it the same way.
    spec.key.companySuffix = CompanySuffix::OnVariant;
    // The caption is computed when the entry runs, because the company is known only from the
    // EntryRun and not while the table is being filled.
    spec.captionOf = [](EntryRun& run) {
        return QStringLiteral("Auswahl (") + run.company().name + QLatin1Char(')');
    };
    return spec;
}

// Start page of the job calendar: two switch rows behind three items.
ChoiceSpec jobCalendarStart()
{
    // Static, so that the hooks below can use the keys without capturing them; the hooks run long
    // after this function has returned.
    static const ParamKey dispoList{QStringLiteral("STARTDISPOLIST"), QStringLiteral("1")};
    static const ParamKey persons{QStringLiteral("STARTPERS"), QStringLiteral("1")};
    ChoiceSpec spec;
    // The spec has room for one key only. The second row, STARTPERS, is known to the two hooks
    // alone, which is why both reading and storing go through hooks here.
    spec.key = dispoList;
    spec.promptForm = TextForm::NodeText;
    // The hooks refer to these items by index: 0 means neither row, 1 the row STARTDISPOLIST, 2
    // the row STARTPERS. Changing the order here requires changing both hooks.
    spec.items = {QStringLiteral("Ohne Auftr.Nr.: Job-Kalender mit Seite \"Aufträge\" öffnen"),
                  QStringLiteral("Ohne Auftr.Nr.: Job-Kalender mit Seite \"Dispo-Listen\" öffnen"),
                  QStringLiteral("DavUvazudev immer mit der Seite \"Personen/Ressourcen\" starten")};
    spec.store = ChoiceStore::Hook;
    spec.preselect = ChoicePreselect::Hook;
    spec.preselectHook = [](EntryRun& run) {
        // Checked first, so that the persons page wins if both rows exist; item 2 is then
        // preselected and STARTDISPOLIST is not looked at.
        if (CheckParam(run.qry(), persons.name, persons.variant))
            return 2;
        return CheckParam(run.qry(), dispoList.name, dispoList.variant) ? 1 : 0;
    };
    spec.storeHook = [](EntryRun& run, int index) {
        // Both rows go before anything is written, whichever item was chosen. That leaves at most
        // one of them afterwards, and for index 0 the two deletes are all there is to do.
        deleteRows(run, dispoList, DeleteScope::Variant);
        deleteRows(run, persons, DeleteScope::Variant);
        if (index == 1)
            writeAssignments(run, dispoList, {});
        else if (index == 2)
            writeAssignments(run, persons, {});
    };
    return spec;
}

// Days added to the dispo end of a new order: PARAMINT2; PARAMINT1 is written back
// as it was read (0 when missing). Nothing is deleted and nothing journaled.
ChoiceSpec dispoDaysAdded()
{
    static const ParamKey key{QStringLiteral("DispoPlusMinus"), QStringLiteral("1")};
    ChoiceSpec spec;
    spec.key = key;
    spec.items = dayItems();
    // Names the column that holds the choice; it has to match the column that the store hook reads
    // and writes.
    spec.column = QStringLiteral("PARAMINT2");
    spec.store = ChoiceStore::Hook;
    // PARAMINT1 is kept as it is; a missing row gets 0 there.
    spec.storeHook = [](EntryRun& run, int index) {
        // Reading the row first separates three cases: no row, a row with PARAMINT2 empty, and a
        // row with a number. Each is handled differently below.
        const auto row = readParamRow(run.qry(), key.name, key.variant, {QStringLiteral("PARAMINT2")});
        if (!row) {
            // The only place where PARAMINT1 is set. Choosing "2 Tage" without a row writes
            // PARAMINT2=2 and PARAMINT1=0.
            writeAssignments(
                run, key, {QStringLiteral("PARAMINT2=") + GetSQLInt(index), QStringLiteral("PARAMINT1=0")});
            return;
        }
        const QVariant stored = row->value(QStringLiteral("PARAMINT2"));
        // The null test is needed because toInt() turns a null into 0: choosing index 0 on a row
        // with an empty PARAMINT2 would otherwise look unchanged and not be written. A stored 2
        // with index 2 writes nothing; with index 3 only PARAMINT2 is updated.
        if (stored.isNull() || stored.toInt() != index)
            writeAssignments(run, key, {QStringLiteral("PARAMINT2=") + GetSQLInt(index)});
    };
    spec.journal = JournalSpec::none();
    return spec;
}

// ---- inputs -------------------------------------------------------------------------

// "Name/Variant / COLUMN = literal / COLUMN = literal": the journal text of the
// entries that record what they stored.
QString storedValuesText(const QString& nameAndVariant, const QStringList& columns,
                         const QStringList& literals)
{
    QString text = nameAndVariant;
    // Columns and literals are matched by position. value(i) yields an empty string past the end,
    // so a list of literals that is too short gives an empty value in the text instead of an
    // out-of-range access.
    for (int i = 0; i < columns.size(); ++i)
        text += QStringLiteral(" / ") + columns.at(i) + QStringLiteral(" = ") + literals.value(i);
    return text;
}

InputSpec systemBoxes()
{
    InputSpec spec;
    spec.key = {QStringLiteral("Systembox"), QStringLiteral("Auto")};
    spec.fields = {
        textField(QStringLiteral("Nur Artikel aus der Obergruppe:"), QStringLiteral("PARAMTEXT1")),
        textField(QStringLiteral("Überschrift des neuen Kapitels:"), QStringLiteral("PARAMTEXT2"))};
    // Runs with the entry, when the input values exist. The columns named here must stay in the
    // order of spec.fields, because the literals come in field order.
    spec.journal.compute = [](EntryRun& run) {
        return QStringList{storedValuesText(QStringLiteral("Systembox/Auto"),
                                            {QStringLiteral("PARAMTEXT1"), QStringLiteral("PARAMTEXT2")},
                                            run.inputValues().literals)};
    };
    return spec;
}

// Reminder of an invoice to the order's clerk: days relative to the event start and
// the reminder text. The journal shows both as text literals.
InputSpec invoiceReminder(const QString& variant, const QString& daysLabel, const QString& defaultText)
{
    // The variant keeps the two reminders apart, AnzRechn for node 322 and Rechn for node 323.
    // Whether the days count before or after the event start is not stored with the number; it
    // follows from the variant and shows only in the label.
    InputSpec spec;
    spec.key = {QStringLiteral("AuftrAutoErinn"), variant};
    spec.fields = {
        numberField(daysLabel, QStringLiteral("PARAMINT1"), 30),
        textField(QStringLiteral("Text für die Erinnerung:"), QStringLiteral("PARAMTEXT1"), defaultText)};
    spec.prepare = [](EntryRun&, QDialog& dialog) {
        if (auto* dlg = inputDialog(dialog))
            dlg->labHinweisHtml->setText(
                QStringLiteral("Die Erinnerung wird beim Wechsel auf den Status \"Auftrag\" erstellt."));
    };
    // The variant is captured by value on purpose. The parameter refers to a temporary of the
    // caller that is gone by the time the journal text is computed, so a capture by reference
    // would dangle.
    spec.journal.compute = [variant](EntryRun& run) {
        const InputValues& values = run.inputValues();
        // The day count is taken from the typed text and quoted with GetSQLString, since its own
        // literal would be that of a number. The reminder text already has a text literal and is
        // taken from position 1, the second field.
        return QStringList{storedValuesText(QStringLiteral("AuftrAutoErinn/") + variant,
                                            {QStringLiteral("PARAMINT1"), QStringLiteral("PARAMTEXT1")},
                                            {GetSQLString(values.texts.value(0)), values.literals.value(1)})};
    };
    return spec;
}

InputSpec mailSender()
{
    InputSpec spec;
    spec.prompt = QStringLiteral("SMTP-Absender-Daten eingeben");
    spec.key = {QStringLiteral("AUTOEMAIL"), QStringLiteral("Abs")};
    spec.fields = {textField(QStringLiteral("Name:"), QStringLiteral("PARAMTEXT1")),
                   textField(QStringLiteral("E-Mail:"), QStringLiteral("PARAMTEXT2"))};
    spec.journal = JournalSpec::none();
    return spec;
}

// Footer of the automatic invoice mails, one long text per company.
QString invoiceMailFooterHint(EntryRun& run)
{
    const CompanyContext& company = run.company();
    QString hint = QStringLiteral("Dieser Text wird an das Ende der Mail gesetzt. Der Text kann HTML-Tags "
                                  "enthalten.<br> (") +
                   company.name + QStringLiteral(")<br>") +
                   QStringLiteral("Variablen: [AuftrNr] [RechNr] [DatumBis] [BearbeiterName] "
                                  "[BearbeiterMail]<br><br>");
    // The line naming the company, with the request to choose another one above, appears only if
    // the user's company number is greater than 0. The company name in the first part is shown in
    // either case.
    if (run.state().iUserFirmenID > 0)
        hint += QStringLiteral("<b>Firma ") + company.suffix + QStringLiteral(" = ") + company.name +
                QStringLiteral("</b><br>Firma ggf. oben auswählen!");
    return hint;
}

InputSpec invoiceMailFooter()
{
    InputSpec spec;
    spec.memo = true;
    // Here the company suffix belongs to the name and the variant stays empty, the reverse of the
    // DMS entries. Moving it would make the entry look for a different row.
    spec.key = {QStringLiteral("AUTORECHFUSS"), {}, CompanySuffix::OnName};
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        if (auto* dlg = inputDialog(dialog))
            dlg->labHinweisHtml->setText(invoiceMailFooterHint(run));
        // Stands outside the cast test and so applies to whatever dialog is passed. Only the
        // height is fixed, to give the long text room; the width stays as it was.
        dialog.resize(dialog.width(), 700);
    };
    return spec;
}

// The node's hint as the tree's catalogue holds it.
QString catalogueHint(int node)
{
    const auto entries = paramCatalogue();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [node](const ParamCatalogueEntry& e) { return e.number == node; });
    // A node without a catalogue entry gives a null string, so the hint label simply becomes
    // empty. The catalogue text is decoded as UTF-8, which keeps umlauts intact.
    return it == entries.end() ? QString() : QString::fromUtf8(it->hint);
}

InputSpec queryRowLimit()
{
    InputSpec spec;
    spec.prompt = QStringLiteral("Abfrage-Beschränkung festlegen (Nur bei MS-SQL-Server!)");
    spec.key = {QStringLiteral("SQL"), QStringLiteral("MaxRows")};
    spec.fields = {
        numberField(QStringLiteral("Max. Anzahl Zeilen (0=Ausschalten):"), QStringLiteral("PARAMINT1"), 0)};
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        // The node number comes from the run and is not repeated here, so the hint follows the
        // number under which the entry is registered in addEntries320to375().
        if (auto* dlg = inputDialog(dialog))
            dlg->labHinweisHtml->setText(catalogueHint(run.node()));
    };
    spec.journal = JournalSpec::none();
    return spec;
}

// Folder of the document-management system per company, stored with a trailing "\".
PickerSpec documentSystemFolder()
{
    PickerSpec spec;
    spec.kind = PickerKind::Browse;
    spec.key = {QStringLiteral("DMS"), QStringLiteral("PATH"), CompanySuffix::OnVariant};
    spec.captionOf = [](EntryRun& run) {
        return QStringLiteral("Ordner wählen (") + run.company().name + QLatin1Char(')');
    };
    spec.start = [](EntryRun& run) {
        // GetParamText1 takes a plain name and variant, so the company suffix has to be resolved
        // by hand. The key must equal spec.key; otherwise the dialog would start in a folder read
        // from a different row than the one written.
        const ParamKey key =
            run.resolve({QStringLiteral("DMS"), QStringLiteral("PATH"), CompanySuffix::OnVariant});
        QString folder = GetParamText1(run.qry(), key.name, key.variant, {});
        // Takes off the separator that the stored hook adds: "D:\Akten\" starts the dialog with
        // "D:\Akten". The size test keeps a lone "\" from turning into an empty string.
        if (folder.size() > 1 && folder.endsWith(QLatin1Char('\\')))
            folder.chop(1);
        return folder;
    };
    // A folder that ends with a separator already (a root) gets none more.
    spec.stored = [](EntryRun&, const QString& chosen) {
        // "D:\Akten" is stored as "D:\Akten\", while "D:/Akten/" stays as it is; forward slashes
        // are accepted as an ending but not converted.
        return chosen.endsWith(QLatin1Char('\\')) || chosen.endsWith(QLatin1Char('/'))
                   ? chosen
                   : chosen + QLatin1Char('\\');
    };
    // The journal gets a fixed sentence, so it shows that the folder was edited but not which one
    // was chosen.
    spec.journal = JournalSpec::text(QStringLiteral("Parameter wurde bearbeitet"));
    return spec;
}

// Clerk of new transfer orders; on request also of the current ones from today on.
InputSpec transferOrderClerk()
{
    InputSpec spec;
    spec.hint =
        QStringLiteral("Dieser User wird als Bearbeiter in einen neuen Transfer-Auftrag eingetragen.");
    spec.key = {QStringLiteral("Transfer"), QStringLiteral("Bearbeiter")};
    spec.fields = {textField(QStringLiteral("User-Name (nur EIN Name!):"), QStringLiteral("PARAMTEXT1"))};
    spec.check = [](EntryRun&, const InputValues& values) {
        // Blanks around the name do not count: ten characters pass, eleven are refused. An empty
        // name passes too, and the action below then returns without asking.
        if (values.texts.value(0).trimmed().size() <= kShortNameWidth)
            return true;
        refuse(tooLongMessage(QStringLiteral("User-Name (nur EIN Name!):"), kShortNameWidth));
        return false;
    };
    // Asked on every OK, also when the stored clerk was kept.
    spec.action = [](EntryRun& run, const InputValues& values) {
        const QString name = values.texts.value(0);
        if (name.trimmed().isEmpty())
            return;
        // [S] is the place for the name from the list and [LF] a line break. Any answer other than
        // Yes leaves the existing transfer orders alone.
        if (xMessageDlg(
                QStringLiteral("Willst Du [S] als Bearbeiter[LF]in die aktuellen Transferaufträge (ab "
                               "heute)[LF]übernehmen?"),
                {name}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
            return;
        // The return value is the number of orders reported to the user in the next message, which
        // therefore also appears when it is 0.
        const int changed = xuSet_TransferAuftr_Bearbeiter(run.qry(), name);
        xMessageDlg(QStringLiteral("[S] Aufträge geändert!"), {QString::number(changed)},
                    MsgDlgType::Information, mbOK);
    };
    return spec;
}

InputSpec documentProgramStart()
{
    InputSpec spec;
    spec.prompt = QStringLiteral("Aufruf festlegen");
    spec.key = {QStringLiteral("AuftrExtStart"), QStringLiteral("1")};
    // The button text comes first on screen but lives in PARAMTEXT2; the start parameter follows
    // and lives in PARAMTEXT1. Field position and column number are crossed here, which matters to
    // code that addresses the values by index.
    spec.fields = {
        textField(QStringLiteral("Text im Button (Auftragsdokumente):"), QStringLiteral("PARAMTEXT2")),
        textField(QStringLiteral("Start-Parameter"), QStringLiteral("PARAMTEXT1"))};
    spec.journal = JournalSpec::none();
    return spec;
}

// Lowest release of FormPrint; without a row today's date as "yymmdd".
InputSpec formPrintRelease()
{
    InputSpec spec;
    spec.key = {QStringLiteral("ProgRelJFPMin"), QStringLiteral("1")};
    spec.fields = {textField(QStringLiteral("Mind. Release (6 Ziffern):"), QStringLiteral("PARAMTEXT1"))};
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        auto* dlg = inputDialog(dialog);
        // The date is filled in only if the row is missing, so a stored release is not
        // overwritten. It is set here and not as the field's noRow value, because that would be
        // fixed when the table is filled instead of when the dialog opens. input() counts from 1.
        if (dlg && !CheckParam(run.qry(), QStringLiteral("ProgRelJFPMin"), QStringLiteral("1")))
            dlg->input(1)->setText(uiServices().today().toString(QStringLiteral("yyMMdd")));
    };
    spec.journal.compute = [](EntryRun& run) {
        return QStringList{storedValuesText(QStringLiteral("ProgRelJFPMin/1"), {QStringLiteral("PARAMTEXT1")},
                                            run.inputValues().literals)};
    };
    return spec;
}

// Device insurance in sales: standard text (50 characters) and percent; every row
// of the name is replaced.
InputSpec salesInsurance()
{
    static const ParamKey key{QStringLiteral("AUFTRVERSICHVK"), QStringLiteral("1")};
    // Used for the field and for the refusal alike, so the message names the field exactly as the
    // dialog shows it.
    static const QString textLabel = QStringLiteral("Standard-Text (maximal 50 Zeichen):");
    InputSpec spec;
    spec.key = key;
    InputField percent = field(TextForm::Literal, QStringLiteral("Standard %:"),
                               QStringLiteral("PARAMFLOAT1"), ValueKind::Float, 0.0);
    percent.decimals = 2;
    percent.emptyIsZero = true;
    spec.fields = {textField(textLabel, QStringLiteral("PARAMTEXT1")), percent};
    // A longer text stored before stays whole in the field and is kept unless changed;
    // a changed one is refused.
    spec.prepare = [](EntryRun&, QDialog& dialog) {
        if (auto* dlg = inputDialog(dialog))
            limitTyping(dlg->input(1), kInsuranceTextWidth);
    };
    spec.check = [](EntryRun&, const InputValues& values) {
        // An old text of 60 characters passes as long as it is not changed. Once it is edited, 50
        // characters after trimming are accepted and 51 are refused. The changed flag and the text
        // both use index 0, the first field.
        if (!values.changed.value(0) || values.texts.value(0).trimmed().size() <= kInsuranceTextWidth)
            return true;
        refuse(tooLongMessage(textLabel, kInsuranceTextWidth));
        return false;
    };
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        // This removes the row together with all other variants of the name, so both values must
        // be written again afterwards, including one the user did not change.
        deleteRows(run, key, DeleteScope::AllRows);
        writeAssignments(run, key, {QStringLiteral("PARAMTEXT1=") + values.literals.value(0)});
        writeAssignments(run, key,
                         {QStringLiteral("PARAMFLOAT1=") + GetSQLFloat(values.values.value(1).toDouble())});
    };
    return spec;
}

InputSpec inOutDispoText()
{
    InputSpec spec;
    spec.promptSuffix = QStringLiteral(":");
    spec.hint = QStringLiteral("Variablen: {AuftrNr} {Kunde} {Menge} {Fahrzeug} {Fzg}=(Kurzform)");
    spec.key = {QStringLiteral("InOutDispo"), QStringLiteral("Text")};
    InputField removed = textField(QStringLiteral("Aus Kennzeichen entfernen:"), QStringLiteral("PARAMTEXT1"),
                                   QStringLiteral("DO-NL "));
    // Gives this field a row of its own. Both fields use PARAMTEXT1, so without this key they
    // would share the row InOutDispo/Text and collide in one column.
    removed.key = ParamKey{QStringLiteral("InOutDispo"), QStringLiteral("Delete")};
    // The default text begins with a blank, and the default of the other field ends with one.
    // These blanks are part of the values and must survive any tidying of the strings.
    spec.fields = {textField(QStringLiteral("Textvorgabe:"), QStringLiteral("PARAMTEXT1"),
                             QStringLiteral(" {Menge} x {AuftrNr} von {Kunde} {Fzg}")),
                   removed};
    return spec;
}

InputSpec shortageSurcharge()
{
    InputSpec spec;
    spec.promptSuffix = QStringLiteral(":\r\nProzent eingeben. 0 = Ausschalten");
    spec.key = {QStringLiteral("ZuschlBeiUnt"), QStringLiteral("1")};
    InputField percent = numberField({}, QStringLiteral("PARAMINT1"), 0);
    // The label passed above is empty because the node's own text serves as the label; the form
    // has to be switched for that, since numberField() sets it to Literal.
    percent.labelForm = TextForm::NodeText;
    spec.fields = {percent};
    spec.journal.compute = [](EntryRun& run) {
        // Records the text as typed after the node's journal text, so an input of 15 ends the
        // entry with ": 15".
        return QStringList{run.protokollText() + QStringLiteral(": ") + run.inputValues().texts.value(0)};
    };
    return spec;
}

// SMTP account of the mails the transport module sends to drivers: no delete button,
// the password from its own row only.
InputSpec driverMailAccount()
{
    SmtpAccount account;
    account.account = {QStringLiteral("AUTOEMAILLOG"), QStringLiteral("SMTP")};
    // The password row shares the name AUTOEMAILLOG with the account row and differs in the
    // variant, so a delete by name alone would take both.
    account.password = {QStringLiteral("AUTOEMAILLOG"), QStringLiteral("SMTPPW")};
    account.prompt = QStringLiteral("SMTP-Server-Daten eingeben");
    account.deleteButton = SmtpDeleteButton::Hidden;
    account.passwordFromText3 = false;
    return smtpAccountEntry(account);
}

// ---- direct ---------------------------------------------------------------------------

// Removes the user reminded of finished orders after asking.
void removeReminderUser(EntryRun& run)
{
    // Read only to show the user in the question; the delete below does not depend on the value.
    const QString user = GetParamText1(run.qry(), QStringLiteral("AuftrErinnUser"), QStringLiteral("1"), {});
    if (xMessageDlg(QStringLiteral("User \"[S]\" für automatische Erinnerung entfernen?"), {user},
                    MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    // Opened after the question has been answered, so no transaction stays open while the message
    // box waits for the user.
    DbTransaction transaction(run.qry());
    // The variant is left empty because AllRows goes by the name alone.
    deleteRows(run, ParamKey{QStringLiteral("AuftrErinnUser"), {}}, DeleteScope::AllRows);
    transaction.commit();
}

} // namespace

// Registers each node of the range once, apart from the editor nodes listed at the top. A node
// added to one of the two row tables is picked up by the loops; it must not be added by hand below
// as well.
void addEntries320to375(DispatchTable& table)
{
    for (const SwitchRow& row : switchRows())
        table.add(row.node, switchChoice(row));
    for (const IndexRow& row : indexRows())
        table.add(row.node, indexChoice(row));
    table.add(321, systemBoxes());
    table.add(322, invoiceReminder(QStringLiteral("AnzRechn"),
                                   QStringLiteral("Anzahl Tage vor VA-Beginn (0=Keine Erinnerung):"),
                                   QStringLiteral("Anzahlungsrechnung erstellt?")));
    table.add(323, invoiceReminder(QStringLiteral("Rechn"),
                                   QStringLiteral("Anzahl Tage nach VA-Beginn (0=Keine Erinnerung):"),
                                   QStringLiteral("Schlussrechnung erstellt?")));
    table.add(329, mailSender());
    table.add(330, invoiceMailFooter());
    table.add(331, queryRowLimit());
    table.add(332, documentSystem());
    table.add(333, documentSystemFolder());
    table.add(337, transferOrderClerk());
    table.add(343, jobCalendarStart());
    table.add(347, documentProgramStart());
    table.add(353, formPrintRelease());
    table.add(357, dispoDaysAdded());
    table.add(359, salesInsurance());
    // The only entry here without a choice, input or picker spec: it hands over a function that
    // does its own asking and deleting.
    table.add(363, DirectSpec{removeReminderUser});
    table.add(364, inOutDispoText());
    table.add(366, shortageSurcharge());
    table.add(370, driverMailAccount());
}

} // namespace dispatch
