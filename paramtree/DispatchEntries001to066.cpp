// Entries of the nodes 1 to 66 that open no editor of their own: numbering,
// document folders, standard font and language, incoming invoices, stock and
// order handling. The editor nodes of this range are in DispatchOpeners.cpp.

#include "dialogs/DInputPara.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibFilesWindows.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/DispatchValues.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>

namespace dispatch {

namespace {

// The label counts only with TextForm::Literal. The node text forms take the caption instead,
// which is why the rows using them pass an empty label. noRow is the value that stands in when the
// parameter row is missing.
InputField intField(TextForm form, const QString& label, const QString& column, ValueKind kind, int noRow)
{
    InputField field;
    field.labelForm = form;
    field.label = label;
    field.column = column;
    field.kind = kind;
    field.noRow = noRow;
    return field;
}

InputField textField(const QString& label, const QString& column, const QString& noRow)
{
    InputField field;
    field.label = label;
    field.column = column;
    field.noRow = noRow;
    return field;
}

// ---- one integer in PARAMINT1 -------------------------------------------------

// Next order number: a stored number below 1 gives the highest order number plus one.
void nextOrderNumber(EntryRun& run, QDialog& dialog)
{
    // A prepare hook receives a plain QDialog. If it is not the input dialog, the hook leaves it
    // unchanged.
    auto* dlg = qobject_cast<TDlgInputPara*>(&dialog);
    if (!dlg)
        return;
    // The decision rests on what the field shows, not on a new read of the row. Text that gives no
    // integer is treated like a number below 1 and goes on to the query.
    const std::optional<int> shown = parseInteger(dlg->input(1)->text(), true);
    if (shown && *shown >= 1)
        return;
    AdoQuery* qry = run.qry();
    xQueryReset reset(qry);
    OpenQryAdo(qry, QStringList{QStringLiteral("SELECT max(BESTNR) as N FROM ~BESTKO")});
    // With 1041 as the highest BESTNR the field shows 1042. Only the field text changes here; the
    // hook writes nothing to the database, so the user can still alter the proposal.
    dlg->input(1)->setText(QString::number(xGetFieldAsInteger(qry, QStringLiteral("N")) + 1));
}

// One row describes a node that edits a single integer. numberInput() copies it into an InputSpec,
// so a further node of this kind needs a row and no new function. prepare is empty except for node
// 24, which has to work out its proposal.
struct NumberRow
{
    int node;
    QString name;
    QString variant;
    TextForm labelForm;
    QString label;
    ValueKind kind;
    int noRow;
    Writer writer;
    QString hint;
    std::function<void(EntryRun&, QDialog&)> prepare;
};

// The values are positional and must follow the member order of NumberRow. Nodes 32 to 34 share
// the name EingRech and are told apart by the variant alone. Their hints spell out the default
// that noRow holds, such as -3 for node 32, so both have to change together.
const QList<NumberRow>& numberRows()
{
    const auto int1Q = Writer::Int1Q;
    const auto params = Writer::Params;
    const auto colon = TextForm::NodeTextColon;
    static const QList<NumberRow> rows{
        {1, "LiefSchNr", "1", TextForm::Literal, "Nächste Nummer:", ValueKind::Int, 1, int1Q, {}, {}},
        {2, "AuftrNr", "Vermietung", colon, {}, ValueKind::Int, 1, int1Q, {}, {}},
        {3, "RechNr", "1", colon, {}, ValueKind::Int, 1, int1Q, {}, {}},
        {14, "AdrNr", "Nummer", colon, {}, ValueKind::Int, 1, int1Q, {}, {}},
        {24, "BESTNR", "0", colon, {}, ValueKind::Int, 1, int1Q, {}, nextOrderNumber},
        {26, "RechPoKomma", "1", TextForm::NodeText, {}, ValueKind::Int, 2, params, {}, {}},
        {32,
         "EingRech",
         "RechDat",
         TextForm::Literal,
         "Anzahl Tage vom Tagesdatum +/-:",
         ValueKind::IntAsText,
         -3,
         params,
         "Standard: -3 Tage, also 3 Tage VOR dem aktuellen Tagesdatum!",
         {}},
        {33,
         "EingRech",
         "FaelligDat",
         TextForm::Literal,
         "Anzahl Tage vom Tagesdatum +:",
         ValueKind::IntAsText,
         10,
         params,
         "Standard: 10 Tage, also Standard-Fälligkeit 10 Tage NACH dem aktuellen Tagesdatum!",
         {}},
        {34,
         "EingRech",
         "ZahlDat",
         TextForm::Literal,
         "Anzahl Tage vom Tagesdatum +:",
         ValueKind::IntAsText,
         10,
         params,
         "Standard: 10 Tage, also Standard-Zahldatum 10 Tage NACH dem aktuellen Tagesdatum!",
         {}},
    };
    return rows;
}

// The column is fixed to PARAMINT1 for these rows; they differ in key, label, conversion, default
// and writer. An empty hint or prepare is passed on as it is.
InputSpec numberInput(const NumberRow& row)
{
    InputSpec spec;
    spec.key = {row.name, row.variant};
    spec.fields = {intField(row.labelForm, row.label, QStringLiteral("PARAMINT1"), row.kind, row.noRow)};
    spec.writer = row.writer;
    spec.hint = row.hint;
    spec.prepare = row.prepare;
    return spec;
}

// ---- inputs of several values -------------------------------------------------

// Widths of the group sort keys of the automatic article numbers.
InputSpec articleNumberWidths()
{
    InputSpec spec;
    spec.caption = QStringLiteral("Breite (Stellenanzahl) für die Gruppen-Sortierkennzeichen:");
    spec.prompt = spec.caption + QStringLiteral(" eingeben");
    spec.hint =
        QStringLiteral("Legen Sie hier die Breite (Stellenzahl) für die verschiedenen Bereiche fest. "
                       "Bei der Nummernvergabe werden die Bereiche jeweils links mit Nullen aufgefüllt.");
    // This key has to stay equal to the one in automaticArticleNumbers(), because answering No
    // there removes the row that is written here.
    spec.key = {QStringLiteral("AUTOARTNR"), QStringLiteral("GRUPPE")};
    const auto literal = TextForm::Literal;
    // The order runs from the widest group to the running number and matches PARAMINT1 to
    // PARAMINT4. As the hint tells the user, a part is filled with zeros on the left: with a width
    // of 3, the sort key 7 appears as 007.
    spec.fields = {
        intField(literal, QStringLiteral("Breite Obergruppe (max.5):"), "PARAMINT1", ValueKind::Int, 0),
        intField(literal, QStringLiteral("Breite Gruppe (max.5):"), "PARAMINT2", ValueKind::Int, 0),
        intField(literal, QStringLiteral("Breite Untergruppe (max.5)"), "PARAMINT3", ValueKind::IntAsText, 0),
        intField(literal, QStringLiteral("Breite laufende Nummer (max.5)"), "PARAMINT4", ValueKind::IntAsText,
                 0),
    };
    spec.journal = JournalSpec::text(QStringLiteral("Artikelnummer wird automatisch erzeugt"));
    return spec;
}

// Yes asks for the widths (journaled only when they are stored); No removes the scheme.
YesNoSpec automaticArticleNumbers()
{
    YesNoSpec spec;
    spec.question =
        QStringLiteral("Artikelnummer vom Programm automatisch[LF]anhand der Gruppen-Sort.-Kennzeichen "
                       "vergeben lassen?[LF][LF]") +
        QStringLiteral("Ja      : Artikelnummer wird automatisch erzeugt[LF]Nein : Artikelnummer muss "
                       "manuell angegeben werden");
    spec.type = MsgDlgType::Warning;
    spec.key = {QStringLiteral("AUTOARTNR"), QStringLiteral("GRUPPE")};
    spec.form = YesNoForm::Hook;
    // No removes this second row as well as the GRUPPE row. The spelling AUTOARTNRNUMER is part of
    // the key and has to match the stored rows.
    spec.alsoDeleteOnNo = {QStringLiteral("AUTOARTNR"), QStringLiteral("AUTOARTNRNUMER")};
    // There is no yesText to go with this: the Yes case gets its journal text from
    // articleNumberWidths().
    spec.noText = QStringLiteral("Artikelnummer muss manuell angegeben werden");
    // The input runs as a second step on the same EntryRun, so it shares node, caption and company
    // with the question, and its values land in that run.
    spec.afterJournal = [](EntryRun& run, bool yes) {
        if (yes)
            runInput(run, articleNumberWidths());
    };
    return spec;
}

InputSpec orderTimes()
{
    InputSpec spec;
    spec.key = {QStringLiteral("Auftr"), QStringLiteral("Zeit")};
    // The times are kept as text, not as time values, which is why the labels ask for the colon.
    // The third argument is the default of the field, for example 08:00 for the start.
    spec.fields = {textField(QStringLiteral("Uhrzeit VON (Mit : angeben!):"), "PARAMTEXT1", "08:00"),
                   textField(QStringLiteral("Uhrzeit BIS (Mit : angeben!):"), "PARAMTEXT2", "18:00"),
                   textField(QStringLiteral("Standard-Einheit:"), "PARAMTEXT3", "Tage")};
    // Gives two journal rows, first the stored values and then the general text, for which
    // journal() replaces kProtokollText. The positions 0 to 2 follow the order of spec.fields, so
    // moving a field also moves its value in the text. value() yields an empty string for a
    // missing position instead of failing. The key is written out again in the text and has to
    // follow a change of spec.key.
    spec.journal.compute = [](EntryRun& run) {
        const QStringList& literals = run.inputValues().literals;
        return QStringList{QStringLiteral("Auftr / Zeit :  / PARAMTEXT1 = ") + literals.value(0) +
                               QStringLiteral(" / PARAMTEXT2 = ") + literals.value(1) +
                               QStringLiteral(" / PARAMTEXT3 = ") + literals.value(2),
                           kProtokollText};
    };
    return spec;
}

InputSpec overheadFactor()
{
    InputSpec spec;
    const QString nl = QStringLiteral("\r\n");
    // The prompt defines the number as a factor, not a percentage. An article bought for 7300 and
    // spread over 365 days and 4 years costs 5.00 a day; a surcharge of 10% is entered as 1,10 and
    // gives 5.50.
    spec.promptSuffix = QStringLiteral(":") + nl + QStringLiteral("Geben Sie den Zuschlag als Faktor an.") +
                        nl + QStringLiteral("Mit diesem Faktor wird der Tagespreis") + nl +
                        QStringLiteral("(Durchschn.EK/Tage/Jahre) multipliziert.") + nl +
                        QStringLiteral("(z.B. 10%=1,10 20%=1,20 100%=2 usw.)");
    spec.key = {QStringLiteral("GKZuschlag"), QStringLiteral("Miete")};
    InputField factor;
    factor.label = QStringLiteral("Gemeinkostenzuschl.Faktor :");
    factor.column = QStringLiteral("PARAMFLOAT1");
    factor.kind = ValueKind::Float;
    factor.decimals = 4;
    factor.noRow = 10.0;
    spec.fields = {factor};
    spec.journal.compute = [](EntryRun& run) {
        // The general text is fetched through protokollText() because journal() replaces the
        // placeholder only when it is the whole action. With the value appended, it would no
        // longer be recognised.
        return QStringList{run.protokollText() + QStringLiteral(": ") + run.inputValues().texts.value(0)};
    };
    return spec;
}

InputSpec numberLengths()
{
    InputSpec spec;
    spec.key = {QStringLiteral("NrLaenge"), QStringLiteral("1")};
    const auto literal = TextForm::Literal;
    // The three lengths share the one row NrLaenge / 1 and fill PARAMINT1 to PARAMINT3 in this
    // order. A length without a stored row starts at 0.
    spec.fields = {
        intField(literal, QStringLiteral("Länge Artikelnr. (max.20):"), "PARAMINT1", ValueKind::Int, 0),
        intField(literal, QStringLiteral("Länge Lfd.Nr. (max.4):"), "PARAMINT2", ValueKind::Int, 0),
        intField(literal, QStringLiteral("Länge Inv.Nr. (max.14):"), "PARAMINT3", ValueKind::IntAsText, 0),
    };
    return spec;
}

InputSpec standardLanguage()
{
    InputSpec spec;
    spec.key = {QStringLiteral("Sprache"), QStringLiteral("1")};
    InputField language = textField(QStringLiteral("Standard-Sprache (D/E/F/I...):"), "PARAMTEXT1", "D");
    // Language codes are compared and listed as capitals in the label, so an entered "e" is taken
    // as "E".
    language.upperCase = true;
    spec.fields = {language};
    return spec;
}

// ---- folders and font ---------------------------------------------------------

// A folder the program can start in (created when missing). A path of the
// Windows programs ("D:\Dokumente") is relative here and never created.
bool usableFolder(const QString& path)
{
    int code = 0;
    QString message;
    // The order of the two tests matters. CheckDirectory creates a missing folder, so a relative
    // path has to be turned away first, or a folder would appear below the current working
    // directory. Code and message are only needed for the call; the callers get a plain yes or no.
    return QDir::isAbsolutePath(path) && CheckDirectory(path, code, message);
}

void folderMissing(const QString& folder)
{
    // The folder takes the place of [S]. The notice does not end the entry: both callers go on and
    // offer another starting folder.
    xMessageDlg(QStringLiteral("Das angegebene Verzeichnis \"[S]\" existiert nicht!"), {folder},
                MsgDlgType::Information, mbOK);
}

QString sharedDocuments(EntryRun& run)
{
    // No separator is added, so sPublicFolder has to end with one: "/srv/public/" gives
    // "/srv/public/Dokumente".
    return run.state().sPublicFolder + QStringLiteral("Dokumente");
}

// The document folder only changes when a folder is chosen: the fallbacks are
// where the dialog starts.
QString documentFolderStart(EntryRun& run)
{
    // Tries the current folder, then the shared documents folder, then the file system root, so
    // the dialog gets a starting point in each case. The notice names the configured folder only;
    // falling back from the shared folder to the root is silent.
    const QString current = run.state().strDocDir;
    if (usableFolder(current))
        return current;
    folderMissing(current);
    const QString fallback = sharedDocuments(run);
    return usableFolder(fallback) ? fallback : QDir::rootPath();
}

QString templateFolderStart(EntryRun& run)
{
    const QString current = run.state().strVorlageDir;
    if (usableFolder(current))
        return current;
    folderMissing(current);
    // Unlike documentFolderStart(), this returns the shared folder untested. It is therefore not
    // created here, and the root is not used as a last resort.
    return sharedDocuments(run);
}

// The pointer to member names the path in ProgramState that belongs to the variant, so one builder
// serves both folder nodes. start is kept as a function and not called here, because the table is
// built before a run exists and the folder may change between two runs.
PickerSpec folderPicker(const QString& variant, QString ProgramState::*field, QString (*start)(EntryRun&))
{
    PickerSpec spec;
    spec.kind = PickerKind::Folder;
    spec.key = {QStringLiteral("Dokumente"), variant};
    spec.field.textField = field;
    spec.start = start;
    return spec;
}

PickerSpec standardFont()
{
    PickerSpec spec;
    spec.kind = PickerKind::Font;
    spec.key = {QStringLiteral("Schrift"), QStringLiteral("Text")};
    spec.noRow = QStringLiteral("Arial");
    spec.noRowSize = 10;
    // The stored font has no effect on the running program, so the user is told to restart. There
    // is a single button and its result is not used.
    spec.afterStore = [](EntryRun&) {
        uiServices().messageDlg(QStringLiteral("Die Änderung wird erst nach dem Programm-Neustart wirksam!"),
                                MsgDlgType::Warning, mbYes);
    };
    return spec;
}

// ---- yes/no -------------------------------------------------------------------

struct YesNoRow
{
    int node;
    YesNoForm form;
    QString name;
    QString variant;
    MsgDlgType type;
    // Set for nodes 11 to 13 only; the remaining rows leave it false.
    bool platformDialog;
    QString question;
    // yesText and noText are the journal texts of the two answers, not button labels.
    QString yesText;
    QString noText;
    QString description; // check rows: BESCHREIBUNG of the inserted row
};

// The form decides which columns matter. The check rows 7 and 8 carry a description for the
// inserted row, the SetBoth rows leave the variant empty, and the Switch rows name a fixed
// variant. [LF] marks a line break in the question. The values are positional and must follow the
// member order of YesNoRow.
const QList<YesNoRow>& yesNoRows()
{
    const auto both = YesNoForm::SetBoth;
    const auto sw = YesNoForm::Switch;
    const auto check = YesNoForm::CheckRow;
    const auto confirm = MsgDlgType::Confirmation;
    const auto warn = MsgDlgType::Warning;
    static const QList<YesNoRow> rows{
        {7, check, "KundenNr", "CheckIndex", confirm, false,
         "Doppelte Kundennummern zulassen:[LF][LF]Ja     : Doppelte Kundenummern zulassen[LF][LF]Nein : "
         "Doppelte "
         "Kundenummern NICHT zulassen",
         "Doppelte Kundenummern zulassen", "Doppelte Kundenummern NICHT zulassen",
         "Kundennummern-Eindeutigkeits Prüfung"},
        {8, check, "LiefernNr", "CheckIndex", confirm, false,
         "Doppelte Lieferantennummern zulassen:[LF][LF]Ja     : Doppelte Lieferantennummern "
         "zulassen[LF][LF]Nein "
         ": Doppelte Lieferantennummern NICHT zuassen[LF]",
         "Doppelte Lieferantennummern zulassen", "Doppelte Lieferantennummern NICHT zulassen",
         "Lieferantennummern-Eindeutigkeits Prüfung"},
        {11,
         both,
         "AutoDispo",
         {},
         confirm,
         true,
         "Wollen Sie in der Auftragsverwaltung die automatische Dispo-Prüfung?",
         "AUFTRAG : Aktiviert",
         "AUFTRAG : Deaktiviert",
         {}},
        {12,
         both,
         "KUNARTPREISE",
         {},
         confirm,
         true,
         "Wollen Sie die Kunden-/Artikelpreise verwenden?",
         "Dieser Parameter wurde aktiviert",
         "Dieser Parameter wurde deaktiviert",
         {}},
        {13,
         both,
         "AdrNrIstKundNr",
         {},
         confirm,
         true,
         "Wollen Sie die Adressnummer als Kundennummer verwenden?",
         "Adressnummer als Kundennummer verwenden",
         "Adressnummer als Kundennummer NICHT verwenden",
         {}},
        {15,
         both,
         "AufErfBearbLeer",
         {},
         warn,
         false,
         "Bearbeiter*in in einem neuen Auftrag leer lassen:[LF][LF]Ja      : Bearbeiter*in wird leer "
         "gelassen[LF][LF]Nein : Bearbeiter wird mit akt. Benutzer*in gefüllt",
         "Bearbeiter wird leer gelassen",
         "Bearbeiter wird mit aktuellem Benutzer gefüllt",
         {}},
        {35,
         both,
         "WaKoLoeschen",
         {},
         warn,
         false,
         "Warenkorb eines Auftrag nach der Benutzung löschen?[LF]Das verhindert das Überquellen der "
         "Datenbank, "
         "vermindert aber etwas die[LF]Geschwindigkeit beim Einfügen des Warenkorbs.",
         "Warenkorb eines Auftrag nach der Benutzung löschen",
         "Warenkorb eines Auftrag nach der Benutzung NICHT löschen",
         {}},
        {38,
         both,
         "TERMANAGAB",
         {},
         warn,
         false,
         "Eintrag in das Auftragsbuch einfügen,[LF]wenn der Status AUFTRAG vergeben wird:[LF][LF]Ja    : "
         "Eintrag "
         "in Auftragsbuch[LF]Nein : Kein Eintrag in Auftragsbuch",
         "Eintrag in Auftragsbuch (nach Abfrage J/N)",
         "Kein Eintrag in Auftragsbuch",
         {}},
        {52,
         sw,
         "KALENDER",
         "USERORDNER",
         confirm,
         false,
         "Benutzernamen in den Terminen als Ordnernamen verwenden?[LF]Termine werden dann automatisch in "
         "Unterordnern des Terminordners angelegt,[LF]die den Namen der ausgewählten Personen haben. Die "
         "Ordner "
         "müssen manuell angelegt werden!",
         "Benutzernamen in den Terminen als Ordnernamen verwenden!",
         "Benutzernamen in den Terminen als Ordnernamen NICHT verwenden!",
         {}},
        {56,
         sw,
         "TrmNeuZtBisVon",
         "1",
         confirm,
         false,
         "Bei einem neuen Auftragstermin die \"Zeit-Bis\"[LF]auf \"Zeit-Von\" (Dispo-Datum Von) setzen?",
         "Dieser Parameter wurde aktiviert",
         "Dieser Parameter wurde deaktiviert",
         {}},
        {57,
         sw,
         "KUNDENARTNR",
         "1",
         confirm,
         false,
         "Wollen Sie die Bestellnummer[LF]in den Artikelstammdaten verwenden?",
         "Bestellnummer in den Artikelstammdaten verwenden!",
         "Bestellnummer in den Artikelstammdaten NICHT verwenden!",
         {}},
        {58,
         sw,
         "ARTEK",
         "1",
         confirm,
         false,
         "Wollen Sie das Feld \"Aktueller EK\" anstelle von \"Durchschn.EK\"[LF]in der Auftragsverwaltung "
         "und dem "
         "Bestellwesen verwenden?",
         "AUFTRAG: Das Feld \"Aktueller EK\" anstelle von \"Durchschn.EK\" verwenden",
         "AUFTRAG: das Feld \"Aktueller EK\" anstelle von \"Durchschn.EK\" NICHT verwenden",
         {}},
    };
    return rows;
}

// Copies the row and sets no hooks. A question that has to do more than store its answer gets its
// own builder instead, as multiWarehouse() and automaticArticleNumbers() do.
YesNoSpec yesNo(const YesNoRow& row)
{
    YesNoSpec spec;
    spec.form = row.form;
    spec.key = {row.name, row.variant};
    spec.type = row.type;
    spec.platformDialog = row.platformDialog;
    spec.question = row.question;
    spec.yesText = row.yesText;
    spec.noText = row.noText;
    spec.description = row.description;
    return spec;
}

// Multi-warehouse: switching on without any branch creates the standard branch
// and gives it to the users without one (inside the switch's transaction).
YesNoSpec multiWarehouse()
{
    // Static, so that both hooks can use the key without capturing it and it is still there when
    // they run, long after this function has returned.
    static const QString kBranchCreated = QStringLiteral("standardBranchCreated");
    YesNoSpec spec;
    spec.form = YesNoForm::Switch;
    spec.key = {QStringLiteral("MultiLager"), QStringLiteral("1")};
    spec.question = QStringLiteral(
        "MultiLager-System aktivieren?[LF][LF]Den Benutzer*innen müssen Lager zugewiesen werden "
        "(Benutzerverwaltung).[LF][LF]Benutzer*innen müssen bei der Anmeldung das Lager bestätigen oder ein "
        "anderes Lager auswählen![LF][LF]Nein: MultiLager ausschalten!");
    spec.yesText = QStringLiteral("Wurde aktiviert");
    spec.noText = QStringLiteral("Wurde deaktiviert");
    spec.afterStore = [](EntryRun& run, bool yes) {
        // Switching off leaves the branches and the users' assignments untouched.
        if (!yes)
            return;
        AdoQuery* qry = run.qry();
        xQueryReset reset(qry);
        OpenQryAdo(qry, QStringList{QStringLiteral("SELECT FILIALE FROM ~FILIALEN")});
        // Being at the end right after opening means that the table is empty. A single existing
        // branch is enough to leave everything as it is, including users who have none.
        if (!qry->eof())
            return;
        // The branch is inserted before the users are pointed to it, so no user refers to a branch
        // that does not exist yet.
        ExecQryAdo(qry,
                   QStringList{QStringLiteral(
                       "insert into ~FILIALEN (FILIALE,BEZEICHNUNG) values ('STND','Standard-Filiale' )")});
        // NULL and the empty string are different values in SQL, so both are tested. Users who
        // already have a branch keep it.
        ExecQryAdo(qry, QStringList{QStringLiteral(
                            "update ~JYVUSER set FILIALE='STND' where FILIALE is null or FILIALE='' ")});
        run.setNote(kBranchCreated, true);
    };
    spec.afterJournal = [](EntryRun& run, bool) {
        // A note that was never set reads as an invalid QVariant, which toBool() turns into false,
        // so the message appears only after the branch was created in this same run. Showing it
        // here rather than in afterStore keeps the transaction from waiting for the user's click.
        if (run.note(kBranchCreated).toBool())
            xMessageDlg(QStringLiteral("Da es keine Filiale in den Stammdaten gibt,[LF]wurde die Filiale "
                                       "\"STND\" angelegt[LF]und den Benutzer*innen zugewiesen!"),
                        {}, MsgDlgType::Information, mbOK);
    };
    return spec;
}

// ---- choices ------------------------------------------------------------------

// A choice stored as the index in PARAMINT1 of one row (no delete before),
// preselected and followed by a main-window field.
ChoiceSpec indexChoice(const QString& name, const QString& variant, const QString& prompt,
                       const QStringList& items, int ProgramState::*field, int offset, int noRowItem)
{
    // The offset lies between list position and stored number: with offset 1 the first item is
    // stored as 1, with offset 0 as 0. The preselection comes from the ProgramState member, and
    // noRowItem names the item that applies when the row is missing.
    ChoiceSpec spec;
    spec.key = {name, variant};
    spec.promptForm = TextForm::Literal;
    spec.prompt = prompt;
    spec.items = items;
    spec.offset = offset;
    spec.preselect = ChoicePreselect::Field;
    spec.field.intField = field;
    spec.noRowItem = noRowItem;
    return spec;
}

ChoiceSpec rentalPeriodBasis()
{
    ChoiceSpec spec =
        indexChoice(QStringLiteral("MieteBerBasis"), QStringLiteral("1"),
                    QStringLiteral("Zeitraum für die Miet-Berechnung:"),
                    {QStringLiteral("Aus dem Dispo-Zeitraum"), QStringLiteral("Aus dem Veranstl.-Zeitraum"),
                     QStringLiteral("Keine Berechnung, immer 1 vorgeben")},
                    &ProgramState::iMieteBerBasis, 1, 0);
    // Adds 1 to the chosen item to match the offset of 1 above, so the journal shows the stored
    // number. Choosing the second item, position 1, is journaled with ": 2". Offset and journal
    // have to change together.
    spec.journal.compute = [](EntryRun& run) {
        return QStringList{run.protokollText() + QStringLiteral(": ") +
                           QString::number(run.chosenItem() + 1)};
    };
    return spec;
}

// Shortage handling: the enhanced form also switches on the automatic dispo check.
ChoiceSpec shortageHandling()
{
    const QStringList items{
        QStringLiteral("Standard: Nur Anzeige"),
        QStringLiteral("Erweitert: Anzeige, AutoDispo, ANFR/Fremdmenge erzeugen, ANFR im Lager verbieten")};
    ChoiceSpec spec =
        indexChoice(QStringLiteral("Shortage"), QStringLiteral("Enhanced"),
                    QStringLiteral("Legen Sie hier fest, wie das Programm Unterdeckungen in der "
                                   "Auftragsverwaltung behandeln soll:"),
                    items, &ProgramState::iShortage, 0, 0);
    spec.journal = JournalSpec::textsInOrder({});
    // One text per item, in the order of the list. A further choice needs its own text here.
    spec.journal.perItem = {QStringLiteral("AUFTRAG : ") + items.at(0),
                            QStringLiteral("AUFTRAG : ") + items.at(1)};
    spec.afterStore = [](EntryRun& run, int index) {
        // Going back to the standard form does not switch the automatic dispo check off again;
        // that remains the task of node 11, which uses the same AutoDispo name.
        if (index != 1)
            return;
        // The old AutoDispo rows are removed first, whatever their variant, so that the row with
        // variant "1" written next is the only one left. It carries no further column values,
        // hence the empty assignments.
        deleteRows(run, ParamKey{QStringLiteral("AutoDispo"), {}}, DeleteScope::AllRows);
        writeAssignments(run, ParamKey{QStringLiteral("AutoDispo"), QStringLiteral("1")}, {});
    };
    // The flag in memory follows only after the commit. Set in afterStore, it would stay true if
    // the transaction were rolled back, and the program would then disagree with the database.
    spec.afterCommit = [](EntryRun& run, int index) {
        if (index == 1)
            run.state().bAutoDispo = true;
    };
    return spec;
}

ChoiceSpec equipmentInsurance()
{
    // With offset 0 the stored number is the list position itself, so changing the order of the
    // items would change the meaning of rows already stored. Without a row the second item
    // applies, the discounted sum.
    return indexChoice(QStringLiteral("GerVersich"), QStringLiteral("Berech"),
                       QStringLiteral("Berechnung der Geräteversicherung im Auftrag"),
                       {QStringLiteral("Von der UNRABATTIERTEN Kalkulationssumme"),
                        QStringLiteral("Von der RABATTIERTEN Positionssumme")},
                       &ProgramState::iGerVersichMethode, 0, 1);
}

} // namespace

// Only descriptions are collected here; the database and the program state are first touched when
// an entry runs. Each node number occurs once across the two row tables and the single calls
// below, and a new entry should keep to that.
void addEntries001to066(DispatchTable& table)
{
    for (const NumberRow& row : numberRows())
        table.add(row.node, numberInput(row));
    for (const YesNoRow& row : yesNoRows())
        table.add(row.node, yesNo(row));
    table.add(6, folderPicker(QStringLiteral("Pfad"), &ProgramState::strDocDir, documentFolderStart));
    table.add(9, folderPicker(QStringLiteral("Vorlagen"), &ProgramState::strVorlageDir, templateFolderStart));
    table.add(16, automaticArticleNumbers());
    table.add(17, orderTimes());
    table.add(22, overheadFactor());
    table.add(23, rentalPeriodBasis());
    table.add(25, numberLengths());
    table.add(27, standardFont());
    table.add(28, standardLanguage());
    // Node 36 has nothing left to edit. Its entry only tells the user where the accounts are now
    // entered, which also keeps the dispatch from reporting the node as not yet available.
    table.add(
        36, MessageSpec{QStringLiteral("Diese Daten werden ab Vers. 6.2 nicht mehr hier eingegeben![LF]Geben "
                                       "Sie die Konten bitte über die \"Stammdaten -> "
                                       "Buchhaltung,Kalkulation,Kostenrechnung -> Konten\" ein!"),
                        MsgDlgType::Warning});
    table.add(53, multiWarehouse());
    table.add(55, shortageHandling());
    table.add(59, equipmentInsurance());
}

} // namespace dispatch
