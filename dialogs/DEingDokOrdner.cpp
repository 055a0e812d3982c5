/*
 * Builds the editors for sub-folder templates from a table of ten specs that differ in caption,
 * row variant, placeholders and a few optional texts. registerFolderEditors() passes the table to
 * the factory; the constructor lays out one dialog from its spec, with the base folder as a label
 * in front of the edit. It ends by declaring the row "DOKUMENTE" / variant, whose PARAMTEXT1 is
 * bound to the edit by object name. A new folder editor therefore needs just another entry in
 * makeFolderSpecs().
 */
#include "dialogs/DEingDokOrdner.h"

#include "lib/ui/ProgramState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kFolderParamName = QStringLiteral("DOKUMENTE");

// Each entry is filled by position: class name, caption, variant, placeholders, example, template
// of a new row, error prefix. The two QString fields after the placeholders are easy to swap: the
// first is merely displayed, the second ends up in the data. Placeholders are shared where caption
// and token agree; where the same token has another meaning, the entry spells it out, as with
// {NR}, which is the order number for order documents and the invoice number for Faktura
// documents.
QList<FolderEditorSpec> makeFolderSpecs()
{
    const Placeholder vaName = {"VA-Name", "{VANAME}"};
    const Placeholder vaOrt = {"VA-Ort", "{VAORT}"};
    const Placeholder status = {"Status", "{STATUS}"};
    const Placeholder filiale = {"Filiale", "{FILIALE}"};
    const Placeholder kontakt = {"Kontakt-Kurzname", "{KONTAKT}"};
    const Placeholder projName = {"Projekt-Name", "{PROJNAME}"};
    const Placeholder projNr = {"Projekt-Nummer", "{PROJNR}"};
    const Placeholder auftrNr = {"Auftragsnummer", "{AUFTRNR}"};
    const Placeholder typ = {"Typ", "{TYP}"};
    // Common tail of four examples. Orders show AUFTRAG\{STATUS}\{VANAME}, while Mahnungen and
    // Faktura use the tail alone; the doubled backslash in the source is a single one in the text.
    const QString statusVaName = QStringLiteral("{STATUS}\\{VANAME}");

    QList<FolderEditorSpec> specs;
    specs.append({"TDlgEingDokOrdner",
                  "Ordner für Auftragsdokumente",
                  "ORDNER_AUFTR",
                  {vaName, {"Auftragsnummer", "{NR}"}, vaOrt, status, filiale, kontakt, projName, projNr},
                  "AUFTRAG\\" + statusVaName,
                  {},
                  {}});
    specs.append({"TDlgEingDokOrdnerAdr",
                  "Ordner für allgemeine Dokumente der Kontakte",
                  "ORDNER_ADR",
                  {vaName, {"Ansprechpartner (Nachname)", "{NAME}"}, filiale, auftrNr, kontakt},
                  "Kontakte\\{KONTAKT}",
                  {},
                  {}});
    specs.append(
        {"TDlgEingDokOrdnerBest",
         "Ordner für Bestellungen",
         "ORDNER_BEST",
         {vaName, {"Bestellnummer", "{BESTNR}"}, vaOrt, status, filiale, auftrNr, kontakt, projNr, projName},
         "BESTELLUNGEN\\" + statusVaName,
         {},
         {}});
    specs.append(
        {"TDlgEingDokOrdnerMahn",
         "Ordner für Mahnungen",
         "ORDNER_MAHN",
         {vaName, {"Rechnungsnummer", "{RECHNR}"}, vaOrt, status, filiale, kontakt, projName, projNr},
         statusVaName,
         {},
         {}});
    // The empty example makes instructions() leave out the line "Beispiel:".
    specs.append({"TDlgEingDokOrdnerRep",
                  "Ordner für Werkstatt/Repararturauftrag",
                  "ORDNER_REP",
                  {{"Werkstatt-Auftragsnummer", "{NR}"},
                   filiale,
                   {"Lieferadresse (Kontakt-Kurzname)", "{KONTAKT}"},
                   typ,
                   {"Kunde (Kontakt-Kurzname)", "{KUNDE}"},
                   {"Zugehörige Auftragsnummer", "{AUFTRNR}"}},
                  {},
                  {},
                  {}});
    specs.append({"TDlgEingDokOrdnerFakt",
                  "Ordner für Faktura-Dokumente",
                  "ORDNER_FAKT",
                  {vaName, {"Rechnungsnummer", "{NR}"}, vaOrt, status, filiale, kontakt, projName, projNr},
                  statusVaName,
                  {},
                  {}});
    specs.append({"TDlgEingDokFertigung",
                  "Ordner für Fertigung",
                  "ORDNER_FERT",
                  {{"Obergruppe", "{OBERGRUPPE}"},
                   {"Gruppe", "{GRUPPE}"},
                   {"Untergruppe", "{UNTGRUPPE}"},
                   {"Artikelnummer", "{ARTNR}"},
                   typ},
                  {},
                  {},
                  {}});
    specs.append({"TDlgEingDokProjekte",
                  "Ordner für Projekte",
                  "ORDNER_PROJEKT",
                  {{"Projekt-Bezeichnung (VA-Name)", "{VANAME}"},
                   {"Projekt-Nummer", "{NR}"},
                   filiale,
                   {"Kundenname", "{KONTAKT}"}},
                  {},
                  {},
                  {}});
    // The one entry with a template for new rows: the edit is to start with
    // {KONTAKT}\Eingangsrechnungen instead of being empty. It shows no example.
    specs.append({"TDlgEingDokOrdnerEingRech",
                  "Ordner für Eingangsrechnungen",
                  "ORDNER_EINGRECH",
                  {{"ID der Eingangsrechnung", "{EINGRECHID}"},
                   filiale,
                   {"Zugehörige Bestellnummer", "{BESTNR}"},
                   {"Lieferant (Kontakt-Kurzname)", "{KONTAKT}"},
                   {"Zugehörige Auftragsnummer", "{AUFTRNR}"}},
                  {},
                  "{KONTAKT}\\Eingangsrechnungen",
                  {}});
    // The one entry with an error prefix of its own, put in front when the row cannot be opened.
    specs.append({"TDlgArtikelDokumente",
                  "Ordner für Artikel-Dokumente",
                  "ORDNER_ARTNR",
                  {{"Hersteller", "{HERSTELLER}"}, typ, {"Artikel-Nr.", "{ARTNR}"}},
                  "ARTIKEL\\{HERSTELLER}\\{ARTNR}",
                  {},
                  "Die Abfrage war nicht erfolgreich:"});
    return specs;
}

// The result is HTML, so the example is escaped before it goes between the bold tags; a "<" or "&"
// in a template then appears as typed.
QString instructions(const QString& example)
{
    QString html =
        QStringLiteral(
            "Geben Sie hier den Namen des Unterordners an, der im Basisordner angelegt wird; weitere "
            "Unterordner werden durch einen Backslash (\\) getrennt.<br>"
            "Verwenden Sie keine Sonderzeichen und keinen Backslash am Anfang oder am Ende.<br>"
            "%1<br>"
            "Der erzeugte Ordnername kann viel länger werden als die Vorlage.")
            .arg(placeholderHowTo());
    if (!example.isEmpty())
        html += QStringLiteral("<br><br>Beispiel: <b>%1</b>").arg(example.toHtmlEscaped());
    return html;
}

} // namespace

// Built once, on the first call; the reference stays valid until the program ends.
const QList<FolderEditorSpec>& folderEditorSpecs()
{
    static const QList<FolderEditorSpec> specs = makeFolderSpecs();
    return specs;
}

void registerFolderEditors(EditorFactory& factory)
{
    registerRowEditors<FolderTemplateEditor>(factory, folderEditorSpecs());
}

// The dialog is named after the class without its "T", so "TDlgEingDokOrdner" becomes
// "DlgEingDokOrdner".
FolderTemplateEditor::FolderTemplateEditor(QWidget* parent, DbConnection* connection,
                                           const FolderEditorSpec& spec)
    : SingleRowEditor(parent, spec.className.mid(1), connection)
{
    setWindowTitle(spec.caption);

    addInstructions(instructions(spec.example));

    auto* line = new QHBoxLayout;
    // There may be no program state, and the label is then empty. The base folder is read once
    // here, so a later change of strDocDir does not reach an open dialog.
    const ProgramState* state = programState();
    labBasisordner = new QLabel(state ? state->strDocDir : QString(), this);
    labBasisordner->setObjectName(QStringLiteral("labBasisordner"));
    editOrdner = new QLineEdit(this);
    editOrdner->setObjectName(QStringLiteral("editOrdner"));
    editOrdner->setMinimumWidth(360);
    line->addWidget(labBasisordner);
    // The stretch factor gives spare width to the edit, not to the label.
    line->addWidget(editOrdner, 1);
    contentLayout()->addLayout(line);
    addTemplateEdit(editOrdner);
    editOrdner->setFocus();
    contentLayout()->addWidget(placeholderBar(spec.placeholders));

    RowDeclaration row = RowDeclaration::jyvParam(kFolderParamName, spec.variant);
    // The name must equal the object name set on the edit above, since the binding holds no
    // pointer to it.
    row.bindings = {
        {QStringLiteral("editOrdner"), QStringLiteral("PARAMTEXT1"), 100, QStringLiteral("Ordner")}};
    // Without a template no default is declared at all, rather than an empty one.
    if (!spec.newRowTemplate.isEmpty())
        row.newRowDefaults = {{QStringLiteral("PARAMTEXT1"), spec.newRowTemplate}};
    row.openErrorPrefix = spec.openErrorPrefix;
    // Comes last because the row has to be complete, defaults and prefix included, when it is
    // declared.
    declareRow(row);
}
