// Entries of the nodes 200 to 259 that open no editor of their own: credit limit
// and stock checks, automatic e-mails and their SMTP account, addresses, time-out
// and freight amounts, mandatory fields of the warehouse issue. The editor nodes of
// this range are in DispatchOpeners.cpp.

#include "dialogs/DInputPara.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xBibQueryAdo.h"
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

namespace dispatch {

namespace {

// Builds the descriptions that the dispatch table holds for its nodes and registers them under
// their numbers. The builders do no database work themselves: they fill a ChoiceSpec, InputSpec,
// PickerSpec or YesNoSpec with a key, texts and hooks, and the hooks run later with an EntryRun
// that gives them the query, the program state and the journal. Plain switches come from one list
// of rows, the other nodes from builders of their own. Nodes 205 and 206 belong together through
// two shared parameter keys: the switch needs the address, and emptying the address removes the
// switch.
const QString kLineBreak = QStringLiteral("\r\n");

// Sets the four members that the inputs here need; the rest of InputField keeps its defaults.
// noRow is the value proposed while the parameter row does not exist yet.
InputField field(const QString& label, const QString& column, ValueKind kind, const QVariant& noRow)
{
    InputField f;
    f.label = label;
    f.column = column;
    f.kind = kind;
    f.noRow = noRow;
    return f;
}

// ---- choices ------------------------------------------------------------------

// A switch: the row exists exactly when the "on" item is chosen; the other of the
// two items is preselected without the row.
struct SwitchRow
{
    int node;
    QString name;
    QString variant;
    // 0-based index into items. It decides which answer is stored as an existing row, so swapping
    // the two texts without changing it reverses the meaning of rows already stored.
    int onItem;
    QString prompt; // empty: the node text followed by ":"
    // Exactly two texts in the order shown; switchChoice works out the "off" item as the other one
    // of 0 and 1.
    QStringList items;
};

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QList<SwitchRow>& switchRows()
{
    // These two texts are shared by the rows 258 and 259.
    const QString pflicht = QStringLiteral("Nein, kein Pflichfeld");
    const QString pflichtJa = QStringLiteral("Ja, Pflichfeld");
    // The variants "NEIN" of 201 and 207 are fixed keys, whatever the language shown.
    static const QList<SwitchRow> rows{
        {200,
         "KREDITLIMIT",
         "CHECK",
         1,
         {},
         {"Nein, Kreditlimit ist rein informativ",
          "Ja, Kreditlimit berechnen, Auftrag \"AUFT\" drucken verhindern!"}},
        {201,
         "BESTANDNEGATIV",
         "NEIN",
         1,
         {},
         {"Ja, negavtiver Bestand kann gebucht werden!",
          "Nein, negavtiver Bestand kann NICHT gebucht werden!"}},
        {207,
         "FREMDAUSBESTELL",
         "NEIN",
         1,
         {},
         {"Ja, Fremdmenge in Auftrag aus Bestellung übernehmen!",
          "Nein, Fremdmenge in Auftrag NICHT ändern!"}},
        {212,
         "AUFTRDRUCKDIFF",
         "CHECK",
         0,
         {},
         {"Ja, Drucken verbieten bei Differenzen im Fuss!", "Nein, Drucken erlauben!"}},
        {213,
         "ADRSHOWDOC",
         "1",
         1,
         {},
         {"Dokumente verstecken für Benutzer/innen mit NUR-LESEN-Recht!", "Dokumente anzeigen!"}},
        {214,
         "AuftrFrmdSperre",
         "1",
         1,
         {},
         {"Fremdmenge kann manuell eingegeben werden",
          "Manuelle Eingabe der Fremdmenge sperren (Hilfe beachten!)"}},
        {215,
         "BestNachFreiFix",
         "1",
         1,
         {},
         {"Bestellung nicht fixieren", "Bestellung nach Freigabe fixieren"}},
        {216,
         "AutoMailBestFr",
         "1",
         0,
         "Bei Freigabe einer Bestellung ein E-Mail senden?",
         {"Ja, E-Mail senden an den Auftragsbearbeiter!)", "Nein, kein E-Mail"}},
        {219,
         "AutoMailFixAuf",
         "1",
         0,
         "Bei Änderungen von Liefer-/Rückholdaten eines fixierten Auftrags ein E-Mail an das Lager/die "
         "Logistik senden?",
         {"Ja, E-Mail an das Lager/die Logistik senden!)", "Nein, kein E-Mail"}},
        {222,
         "FaktChangeNo",
         "1",
         1,
         "Änderungen von Kunde, Ansprechpartner usw. einer gedruckten Rechnung zulassen bzw. verweigern?",
         {"Ja, diese Änderungen zulassen", "Nein, Änderungen verweigern"}},
        {258,
         "AusLagGenPfl",
         "1",
         1,
         "Bei der Lager-Ausgabe das Feld \"Aus Lager genommen\" als Pflichtfeld festlegen?",
         {pflicht, pflichtJa}},
        {259,
         "AusKontrPfl",
         "1",
         1,
         "Bei der Lager-Ausgabe das Feld \"Kontrolliert\" als Pflichtfeld festlegen?",
         {pflicht, pflichtJa}},
    };
    return rows;
}

// Turns one table row into the description of a two-item choice. Name and variant together form
// the key of the row whose existence is the setting.
ChoiceSpec switchChoice(const SwitchRow& row)
{
    ChoiceSpec spec;
    spec.key = {row.name, row.variant};
    // Without a prompt of its own the row leaves promptForm at the default of ChoiceSpec, which
    // shows the node text.
    if (!row.prompt.isEmpty()) {
        spec.promptForm = TextForm::Literal;
        spec.prompt = row.prompt;
    }
    spec.items = row.items;
    spec.store = ChoiceStore::Switch;
    spec.onItem = row.onItem;
    spec.preselect = ChoicePreselect::SwitchRow;
    // The item that stands for the missing row is the one that is not onItem. Node 200 has onItem
    // 1 and gets 0, "rein informativ"; node 212 has onItem 0 and gets 1, "Drucken erlauben".
    spec.noRowItem = row.onItem == 0 ? 1 : 0;
    return spec;
}

// The chosen index in PARAMINT1 of one row, which alone is deleted before.
ChoiceSpec indexChoice(const QString& name, const QString& variant, const QStringList& items, int noRowItem)
{
    ChoiceSpec spec;
    spec.key = {name, variant};
    spec.items = items;
    // Variant scope matters because other variants of the same name may hold settings that have
    // nothing to do with this choice.
    spec.deleteBefore = DeleteScope::Variant;
    // An item index, not a stored number; in both callers the two happen to be equal.
    spec.noRowItem = noRowItem;
    return spec;
}

// The position of each text equals the number it shows, so choosing "2" stores 2. Inserting or
// reordering items would change what rows already stored mean. Without a row, item 3, marked as
// the standard, is preselected.
ChoiceSpec invoiceNumberGap()
{
    return indexChoice(QStringLiteral("RechnNr"), QStringLiteral("MaxLuecke"),
                       {QStringLiteral("0 (=Funktion ausschalten)"), QStringLiteral("1"), QStringLiteral("2"),
                        QStringLiteral("3 (Standard)"), QStringLiteral("4"), QStringLiteral("5")},
                       3);
}

// Stores 0 or 1. Without a row item 0 is preselected, so the copied order shows as keeping its
// original clerk.
ChoiceSpec copiedOrderClerk()
{
    return indexChoice(
        QStringLiteral("AuftrCopy"), QStringLiteral("BEARBEITER"),
        {QStringLiteral("Nein, bei Auftrag kopieren wird der ursprüngliche Bearbeiter eingetragen"),
         QStringLiteral("Ja, bei Auftrag kopieren wird der aktuelle Benutzer als Bearbeiter eingetragen")},
        0);
}

// ---- mail to the staff disposition ------------------------------------------------

const ParamKey kDispositionMail{QStringLiteral("AutoMailAufDisp"), QStringLiteral("1")};
// Shared by dispositionMail, which reads the address before switching on, and dispositionAddress,
// which writes it. Both must use the same key or the check would look at the wrong row.
const ParamKey kDispositionAddress{QStringLiteral("AUTOEMAIL"), QStringLiteral("EAUFTDISP")};

// The setting is the mere existence of the row, which is what CheckParam asks for elsewhere.
// Switching off is therefore the delete alone, and switching on writes a row without further
// assignments.
void setDispositionMail(EntryRun& run, bool on)
{
    // Delete and write share one transaction, so the row is not lost for good between the two
    // steps; both take effect with the commit.
    DbTransaction transaction(run.qry());
    DeleteParam(run.qry(), kDispositionMail.name, kDispositionMail.variant);
    if (on)
        writeAssignments(run, kDispositionMail, {});
    transaction.commit();
    // Journaled after the commit, so an entry is not made for a change whose commit did not go
    // through.
    run.journal(on ? QStringLiteral("Dieser Parameter wurde aktiviert")
                   : QStringLiteral("Dieser Parameter wurde deaktiviert"));
}

// On only with an address (node 206): without one, the way to it is shown.
void dispositionMail(EntryRun& run)
{
    // %1 turns the same sentence into its opposite: "NICHT " with its trailing space gives "NICHT
    // senden?" for switching off, an empty text gives "senden?" for switching on.
    const QString question =
        QStringLiteral("Beim Ändern des Auftrags-Status ANG --> AUFT oder AUFT --> STO[LF]eine E-Mail an die "
                       "Personal-Disposition %1senden?");
    // An existing row means the mail is on, so the one thing to offer is switching it off. The
    // address plays no part in that and is not looked at.
    if (CheckParam(run.qry(), kDispositionMail.name, kDispositionMail.variant)) {
        // No and Cancel have the same effect here: the row stays as it is.
        if (xMessageDlg(question.arg(QStringLiteral("NICHT ")), {}, MsgDlgType::Confirmation,
                        mbYesNoCancel) == mrYes)
            setDispositionMail(run, false);
        return;
    }
    // The empty default makes a missing address row look the same as a row with an empty text.
    const QString address =
        GetParamText1(run.qry(), kDispositionAddress.name, kDispositionAddress.variant, QString());
    // Trimmed first, so an address of blanks counts as none. Nothing is written on this path; the
    // user has to fill node 206 and come back.
    if (address.trimmed().isEmpty()) {
        uiServices().messageDlg(
            QStringLiteral(
                "ACHTUNG: Um diese Funktion nutzen zu können, müssen Sie zuerst eine E-Mail-Adresse "
                "festlegen.") +
                kLineBreak.repeated(3) +
                QStringLiteral("Eine E-Mail-Adresse können Sie im folgenden Unterparameter festlegen (siehe "
                               "unten im Baum): ") +
                kLineBreak.repeated(2) +
                QStringLiteral("[E-Mail-Adresse der Personal-Disposition für Auto-EMail bei "
                               "Auftrags-Status-Änderungen]") +
                kLineBreak.repeated(2),
            MsgDlgType::Information, mbOK);
        return;
    }
    if (xMessageDlg(question.arg(QString()), {}, MsgDlgType::Confirmation, mbYesNoCancel) == mrYes)
        setDispositionMail(run, true);
}

// The address of the disposition mail; clearing it switches the mail off.
InputSpec dispositionAddress()
{
    // Name of the note by which writeHook tells afterJournal that it removed the switch. The two
    // hooks run at different times and share nothing but the EntryRun.
    static const QString kSwitchedOff = QStringLiteral("dispositionMailSwitchedOff");
    InputSpec spec;
    spec.key = kDispositionAddress;
    spec.hint = QStringLiteral("An diese Adresse gehen automatische E-Mails bei der Änderung des "
                               "Auftrags-Status ANG --> AUFT oder AUFT --> STO ");
    spec.fields = {
        field(QStringLiteral("EMail-Adresse:"), QStringLiteral("PARAMTEXT1"), ValueKind::Text, QString())};
    // Replaces the standard write, because the address is trimmed and the switch of node 205 may
    // have to go with it.
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        const QString address = values.texts.value(0).trimmed();
        // The switch row is asked for as well, so the note is set just when a mail that was on
        // gets switched off. Emptying the address while the mail is already off produces no
        // message.
        if (address.isEmpty() && CheckParam(run.qry(), kDispositionMail.name, kDispositionMail.variant)) {
            DeleteParam(run.qry(), kDispositionMail.name, kDispositionMail.variant);
            run.setNote(kSwitchedOff, true);
        }
        // An empty address is written too, as a row with empty text. The literal is made anew from
        // the trimmed text, since the prepared one in values comes from the text as typed.
        writeAssignments(run, kDispositionAddress, {QStringLiteral("PARAMTEXT1=") + GetSQLString(address)});
    };
    // The box waits until the change has been journaled and appears when the note was set during
    // the write.
    spec.afterJournal = [](EntryRun& run, const InputValues&) {
        if (run.note(kSwitchedOff).toBool())
            xMessageDlg(
                QStringLiteral("Weil Sie keine E-Mail-Adresse angegeben haben wurde jetzt die "
                               "Einstellung[LF][LF]für \"Änderung Auftragsstatus ANG --> AUFT oder AUFT "
                               "--> STO an die Personal-Disposition\" deaktiviert.[LF][LF]"),
                {}, MsgDlgType::Information, mbOK);
    };
    return spec;
}

// ---- folder of the order-oriented customer folders -------------------------------

QString customerFolderShown()
{
    // "[S]" stands for the folder that the caller passes along; the text is used before the choice
    // and again after it.
    return QStringLiteral("Das für diese Funktion vorgesehene Verzeichnis ist derzeit \"[S]\"");
}

// Starts in the folder in force when it exists (and says so), else in the program
// folder (with a warning); without one in the document folder.
QString customerFolderStart(EntryRun& run)
{
    // Taken from the program state rather than from the parameter row, so it is the folder the
    // running program works with.
    const QString current = run.state().s_Auftragsorientierter_Kundenordner_Basispfad;
    // No folder has been set yet, so there is nothing to report and the picker opens without a
    // message.
    if (current.isEmpty())
        return run.state().strDocDir;
    if (CheckDirectory(current, false, true)) {
        xMessageDlg(customerFolderShown(), {current}, MsgDlgType::Information, mbOK);
        return current;
    }
    xMessageDlg(
        QStringLiteral("ACHTUNG: Das für diese Funktion vorgesehene Verzeichnis \"[S]\" existiert nicht!"),
        {current}, MsgDlgType::Warning, mbOK);
    return run.state().strAppPath;
}

// A refused write keeps the folder in force: the frame stores before it changes the field.
PickerSpec customerFolderBase()
{
    PickerSpec spec;
    spec.kind = PickerKind::Folder;
    spec.key = {QStringLiteral("AuftrOrien"), QStringLiteral("Pfad")};
    // Pointer to the state member that follows the stored path; start and afterStore read the same
    // member.
    spec.field.textField = &ProgramState::s_Auftragsorientierter_Kundenordner_Basispfad;
    spec.start = customerFolderStart;
    // What goes into the row is the trimmed path, not the text exactly as chosen.
    spec.stored = [](EntryRun&, const QString& chosen) { return chosen.trimmed(); };
    // Reads the state instead of the chosen text, so the box shows the folder that is in force
    // after storing.
    spec.afterStore = [](EntryRun& run) {
        xMessageDlg(customerFolderShown(), {run.state().s_Auftragsorientierter_Kundenordner_Basispfad},
                    MsgDlgType::Information, mbOK);
    };
    return spec;
}

// ---- addresses and e-mail of the order control -----------------------------------

InputSpec orderControlMail()
{
    InputSpec spec;
    // OnVariant gives each company a row of its own under the name AUTOEMAIL.
    spec.key = {QStringLiteral("AUTOEMAIL"), QStringLiteral("BESTCONTROL"), CompanySuffix::OnVariant};
    spec.hint = QStringLiteral("An diese Adresse gehen EMails für die Bestell-Kontrolle/Freigabe.");
    spec.fields = {
        field(QStringLiteral("EMail-Adresse :"), QStringLiteral("PARAMTEXT1"), ValueKind::Text, QString()),
        field(QStringLiteral("User-Name (für die Erinnerungen):"), QStringLiteral("PARAMTEXT2"),
              ValueKind::Text, QString())};
    // The company is known when the entry runs, not when the table is filled, so heading and first
    // label are completed here.
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        auto* dlg = qobject_cast<TDlgInputPara*>(&dialog);
        // With another kind of dialog the texts from the field list simply stay.
        if (!dlg)
            return;
        const QString company = run.company().name;
        dlg->labText->setText(run.caption() + QStringLiteral(" eingeben ") + company);
        // Labels of the dialog count from 1, so label(1) belongs to the first entry of
        // spec.fields.
        dlg->label(1)->setText(QStringLiteral("EMail-Adresse ") + company + QLatin1Char(':'));
    };
    return spec;
}

// Several rows of one name, one field each; the name's rows are all replaced on OK,
// the fields not typed into with their text exactly as stored.
InputSpec addressRows(const QString& name, const QString& hint, const QList<QPair<QString, QString>>& rows)
{
    InputSpec spec;
    // Takes the first pair as the key of the whole input, so the list of rows must not be empty.
    spec.key = {name, rows.first().first};
    spec.hint = hint;
    for (const auto& [variant, label] : rows) {
        InputField f = field(label, QStringLiteral("PARAMTEXT1"), ValueKind::Text, QString());
        // The key on the field overrides the common one, so each field reads the row of its own
        // variant.
        f.key = ParamKey{name, variant};
        spec.fields.append(f);
    }
    // Name and rows are captured by value: the callers pass temporaries that are gone long before
    // the hook runs.
    spec.writeHook = [name, rows](EntryRun& run, const InputValues& values) {
        // The empty variant with AllRows clears the whole name. A row of that name which is not in
        // the list would be lost, so the name must belong to this input alone.
        deleteRows(run, ParamKey{name, {}}, DeleteScope::AllRows);
        // Index i pairs row and literal, because the fields were appended in the order of rows.
        // For the home address, 0 is PLZ, 1 is ORT and 2 is STR.
        for (int i = 0; i < rows.size(); ++i)
            writeAssignments(run, ParamKey{name, rows.at(i).first},
                             {QStringLiteral("PARAMTEXT1=") + values.literals.value(i)});
    };
    return spec;
}

// Three rows under HOMEADRESS, one for each part of the address.
InputSpec homeAddress()
{
    return addressRows(QStringLiteral("HOMEADRESS"),
                       QStringLiteral("Heimat-Adresse für die Routen-Berechnung"),
                       {{QStringLiteral("PLZ"), QStringLiteral("PLZ:")},
                        {QStringLiteral("ORT"), QStringLiteral("Ort:")},
                        {QStringLiteral("STR"), QStringLiteral("Strasse:")}});
}

// Four rows under LIEFADRESS; the extra one, ADR, comes first. The hint with bold type is set in
// prepare, on the label for HTML.
InputSpec deliveryAddress()
{
    InputSpec spec =
        addressRows(QStringLiteral("LIEFADRESS"), QStringLiteral("Adresse für die Liefer-/Rückhol-Anschrift"),
                    {{QStringLiteral("ADR"), QStringLiteral("Adresse:")},
                     {QStringLiteral("PLZ"), QStringLiteral("PLZ:")},
                     {QStringLiteral("ORT"), QStringLiteral("Ort:")},
                     {QStringLiteral("STR"), QStringLiteral("Strasse:")}});
    spec.prepare = [](EntryRun&, QDialog& dialog) {
        if (auto* dlg = qobject_cast<TDlgInputPara*>(&dialog))
            dlg->labHinweisHtml->setText(
                QStringLiteral("Diese Adresse kann <b>per Mausklick</b> in die Liefer- bzw. Abhol-Anschrift "
                               "(Auftrag und Bestellung) eingefügt werden."));
    };
    return spec;
}

// ---- update notice and time-out ---------------------------------------------------

YesNoSpec updateNotice()
{
    // The entry has no hooks: question, key and the two texts are all it adds, and asking and
    // storing follow from the YesNoSpec.
    YesNoSpec spec;
    spec.question = QStringLiteral("Wollen Sie die Benutzer auf ein Update hinweisen?");
    spec.platformDialog = true;
    spec.key = {QStringLiteral("SYSTEMUPDATE"), {}};
    spec.form = YesNoForm::SetBoth;
    spec.yesText = QStringLiteral("Programm-Update gesetzt");
    spec.noText = QStringLiteral("Programm-Update entfernt");
    return spec;
}

// Lower limit, itself allowed, and also the value proposed without a row. The prompt and the error
// message spell out both limits as text and must be changed with them.
constexpr int kMinTimeOut = 30;
constexpr int kMaxTimeOut = 300;

// Seconds of the database time-out: 30 to 300, anything else refused with the box of
// one button.
InputSpec databaseTimeOut()
{
    InputSpec spec;
    spec.caption = QStringLiteral("TimeOut Zeit festlegen");
    spec.prompt = QStringLiteral("TimeOut Zeit zwischen 30 und 300 Sekunden eingeben (Standard = 30)");
    spec.key = {QStringLiteral("TimeOut"), QStringLiteral("1")};
    // Read as text: a text that is no number gets the range message too.
    spec.fields = {field(QStringLiteral("TimeOut Zeit in Sekunden:"), QStringLiteral("PARAMINT1"),
                         ValueKind::Text, kMinTimeOut)};
    // Runs before the write and refuses by returning false. The two later hooks rely on it having
    // accepted the text.
    spec.check = [](EntryRun&, const InputValues& values) {
        const QString typed = values.texts.value(0);
        const std::optional<int> seconds = parseInteger(typed, false);
        // Both limits are included: "30" and "300" pass, while "29", "301" and "abc" bring the
        // message with the text as typed.
        if (seconds && *seconds >= kMinTimeOut && *seconds <= kMaxTimeOut)
            return true;
        xMessageDlg(
            QStringLiteral("Eingabefehler \"[S]\"![LF][LF]Es sind nur Werte zwischen 30 und 300 Sekunden "
                           "zugelassen...[LF][LF]"),
            {typed}, MsgDlgType::Error, mbYes);
        return false;
    };
    // The result of parseInteger is dereferenced without a test because check has already parsed
    // the same text. Removing or loosening the check would make this undefined behaviour.
    spec.writeHook = [](EntryRun& run, const InputValues& values) {
        writeInt1(run, run.resolve(ParamKey{QStringLiteral("TimeOut"), QStringLiteral("1")}),
                  *parseInteger(values.texts.value(0), false));
    };
    // Parses the text again from the values kept in the run, under the same condition as the
    // write. An input of 60 gives "TimeOut : geändert auf -> 60 Sekunden".
    spec.journal.compute = [](EntryRun& run) {
        return QStringList{QStringLiteral("TimeOut : geändert auf -> ") +
                           QString::number(*parseInteger(run.inputValues().texts.value(0), false)) +
                           QStringLiteral(" Sekunden")};
    };
    return spec;
}

// ---- freight ----------------------------------------------------------------------

InputSpec amountInput(const QString& name, const QString& variant, const QString& label)
{
    // Serves the nodes 256 and 257, one decimal amount in PARAMFLOAT1 with 0.0 proposed while the
    // row is missing. There is no check or hook, so the standard write applies.
    InputSpec spec;
    spec.key = {name, variant};
    spec.fields = {field(label, QStringLiteral("PARAMFLOAT1"), ValueKind::Float, 0.0)};
    return spec;
}

} // namespace

// Registers the nodes of this range. A node number given here must match the tree, since the
// number is the sole link between a node and its description.
void addEntries200to259(DispatchTable& table)
{
    for (const SwitchRow& row : switchRows()) {
        const ChoiceSpec spec = switchChoice(row);
        // The two mandatory fields of the warehouse issue also need the qualification belonging to
        // them, so their switches are wrapped before they are added.
        table.add(row.node, row.node == 258 || row.node == 259 ? withQualification(spec) : spec);
    }
    table.add(202, invoiceNumberGap());
    table.add(204, copiedOrderClerk());
    // dispositionMail asks its own questions and stores by itself, so it is registered as a
    // function and not as a description.
    table.add(205, DirectSpec{dispositionMail});
    table.add(206, dispositionAddress());
    table.add(209, customerFolderBase());
    table.add(210, smtpAccountEntry(automaticMailAccount()));
    table.add(211, testMailEntry(automaticMailAccount()));
    table.add(217, orderControlMail());
    table.add(218, homeAddress());
    table.add(220, deliveryAddress());
    table.add(221, updateNotice());
    table.add(223, databaseTimeOut());
    table.add(256, amountInput(QStringLiteral("MinFrachtBetr"), QStringLiteral("Min"),
                               QStringLiteral("Mindest-Fracht-Betrag:")));
    table.add(257, amountInput(QStringLiteral("FrachtAuftr"), QStringLiteral("Ab"),
                               QStringLiteral("Ab Netto-Auftragswert:")));
}

} // namespace dispatch
