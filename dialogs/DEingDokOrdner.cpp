#include "dialogs/DEingDokOrdner.h"

#include "dialogs/EditorFactory.h"
#include "lib/DataModul.h"
#include "lib/ProgramState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kDokumente = QStringLiteral("DOKUMENTE");

Placeholder p(const char* caption, const char* text)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(text)};
}

QList<FolderEditorSpec> makeSpecs()
{
    const Placeholder vaName = p("VA-Name", "{VANAME}");
    const Placeholder vaOrt = p("VA-Ort", "{VAORT}");
    const Placeholder status = p("Status", "{STATUS}");
    const Placeholder filiale = p("Filiale", "{FILIALE}");
    const Placeholder kontakt = p("Kontakt-Kurzname", "{KONTAKT}");
    const Placeholder projName = p("Projekt-Name", "{PROJNAME}");
    const Placeholder projNr = p("Projekt-Nummer", "{PROJNR}");
    const Placeholder auftrNr = p("Auftragsnummer", "{AUFTRNR}");
    const Placeholder typ = p("Typ", "{TYP}");
    const QString statusVaName = QStringLiteral("{STATUS}\\{VANAME}");

    QList<FolderEditorSpec> specs;
    specs.append({"TDlgEingDokOrdner",
                  "Ordner für Auftragsdokumente",
                  60,
                  "ORDNER_AUFTR",
                  {vaName, p("Auftragsnummer", "{NR}"), vaOrt, status, filiale, kontakt, projName, projNr},
                  "AUFTRAG\\" + statusVaName,
                  {},
                  {}});
    specs.append({"TDlgEingDokOrdnerAdr",
                  "Ordner für allgemeine Dokumente der Kontakte",
                  61,
                  "ORDNER_ADR",
                  {vaName, p("Ansprechpartner (Nachname)", "{NAME}"), filiale, auftrNr, kontakt},
                  "Kontakte\\{KONTAKT}",
                  {},
                  {}});
    specs.append(
        {"TDlgEingDokOrdnerBest",
         "Ordner für Bestellungen",
         62,
         "ORDNER_BEST",
         {vaName, p("Bestellnummer", "{BESTNR}"), vaOrt, status, filiale, auftrNr, kontakt, projNr, projName},
         "BESTELLUNGEN\\" + statusVaName,
         {},
         {}});
    specs.append(
        {"TDlgEingDokOrdnerMahn",
         "Ordner für Mahnungen",
         63,
         "ORDNER_MAHN",
         {vaName, p("Rechnungsnummer", "{RECHNR}"), vaOrt, status, filiale, kontakt, projName, projNr},
         statusVaName,
         {},
         {}});
    specs.append(
        {"TDlgEingDokOrdnerRep",
         "Ordner für Werkstatt/Repararturauftrag",
         64,
         "ORDNER_REP",
         {p("Werkstatt-Auftragsnummer", "{NR}"), filiale, p("Lieferadresse (Kontakt-Kurzname)", "{KONTAKT}"),
          typ, p("Kunde (Kontakt-Kurzname)", "{KUNDE}"), p("Zugehörige Auftragsnummer", "{AUFTRNR}")},
         {},
         {},
         {}});
    specs.append({"TDlgEingDokOrdnerFakt",
                  "Ordner für Faktura-Dokumente",
                  65,
                  "ORDNER_FAKT",
                  {vaName, p("Rechnungsnummer", "{NR}"), vaOrt, status, filiale, kontakt, projName, projNr},
                  statusVaName,
                  {},
                  {}});
    specs.append({"TDlgEingDokFertigung",
                  "Ordner für Fertigung",
                  162,
                  "ORDNER_FERT",
                  {p("Obergruppe", "{OBERGRUPPE}"), p("Gruppe", "{GRUPPE}"), p("Untergruppe", "{UNTGRUPPE}"),
                   p("Artikelnummer", "{ARTNR}"), typ},
                  {},
                  {},
                  {}});
    specs.append({"TDlgEingDokProjekte",
                  "Ordner für Projekte",
                  168,
                  "ORDNER_PROJEKT",
                  {p("Projekt-Bezeichnung (VA-Name)", "{VANAME}"), p("Projekt-Nummer", "{NR}"), filiale,
                   p("Kundenname", "{KONTAKT}")},
                  {},
                  {},
                  {}});
    specs.append(
        {"TDlgEingDokOrdnerEingRech",
         "Ordner für Eingangsrechnungen",
         326,
         "ORDNER_EINGRECH",
         {p("ID der Eingangsrechnung", "{EINGRECHID}"), filiale, p("Zugehörige Bestellnummer", "{BESTNR}"),
          p("Lieferant (Kontakt-Kurzname)", "{KONTAKT}"), p("Zugehörige Auftragsnummer", "{AUFTRNR}")},
         {},
         "{KONTAKT}\\Eingangsrechnungen",
         {}});
    specs.append({"TDlgArtikelDokumente",
                  "Ordner für Artikel-Dokumente",
                  281,
                  "ORDNER_ARTNR",
                  {p("Hersteller", "{HERSTELLER}"), typ, p("Artikel-Nr.", "{ARTNR}")},
                  "ARTIKEL\\{HERSTELLER}\\{ARTNR}",
                  {},
                  "Die Abfrage war nicht erfolgreich:"});
    return specs;
}

QString instructions(const QString& example)
{
    QString html = QStringLiteral(
        "Geben Sie hier den Namen des Unterordners an, der im Basisordner angelegt wird; weitere "
        "Unterordner werden durch einen Backslash (\\) getrennt.<br>"
        "Verwenden Sie keine Sonderzeichen und keinen Backslash am Anfang oder am Ende.<br>"
        "Klicken Sie zuerst in das Eingabefeld an die Stelle, an der der Platzhalter stehen soll, und "
        "dann auf den Platzhalter.<br>"
        "Der erzeugte Ordnername kann viel länger werden als die Vorlage.");
    if (!example.isEmpty())
        html += QStringLiteral("<br><br>Beispiel: <b>%1</b>").arg(example.toHtmlEscaped());
    return html;
}

} // namespace

const QList<FolderEditorSpec>& folderEditorSpecs()
{
    static const QList<FolderEditorSpec> specs = makeSpecs();
    return specs;
}

void registerFolderEditors(EditorFactory& factory)
{
    for (const FolderEditorSpec& spec : folderEditorSpecs()) {
        factory.add(spec.className, [&spec](QWidget* owner) {
            return std::make_unique<FolderTemplateEditor>(owner, DM ? DM->ADOConnection1 : nullptr, spec);
        });
    }
}

FolderTemplateEditor::FolderTemplateEditor(QWidget* parent, DbConnection* connection,
                                           const FolderEditorSpec& spec)
    : SingleRowEditor(parent, spec.className.mid(1), connection)
{
    setWindowTitle(spec.caption);

    auto* hint = new QLabel(instructions(spec.example), this);
    hint->setObjectName(QStringLiteral("labAnleitung"));
    hint->setTextFormat(Qt::RichText);
    hint->setWordWrap(true);
    contentLayout()->addWidget(hint);

    auto* line = new QHBoxLayout;
    const ProgramState* state = programState();
    labBasisordner = new QLabel(state ? state->strDocDir : QString(), this);
    labBasisordner->setObjectName(QStringLiteral("labBasisordner"));
    editOrdner = new QLineEdit(this);
    editOrdner->setObjectName(QStringLiteral("editOrdner"));
    editOrdner->setMinimumWidth(360);
    line->addWidget(labBasisordner);
    line->addWidget(editOrdner, 1);
    contentLayout()->addLayout(line);
    addTemplateEdit(editOrdner);
    editOrdner->setFocus();
    contentLayout()->addWidget(placeholderBar(spec.placeholders));

    RowDeclaration row = RowDeclaration::jyvParam(kDokumente, spec.variant);
    row.bindings = {
        {QStringLiteral("editOrdner"), QStringLiteral("PARAMTEXT1"), 100, QStringLiteral("Ordner")}};
    if (!spec.newRowTemplate.isEmpty())
        row.newRowDefaults = {{QStringLiteral("PARAMTEXT1"), spec.newRowTemplate}};
    row.openErrorPrefix = spec.openErrorPrefix;
    declareRow(row);
}
