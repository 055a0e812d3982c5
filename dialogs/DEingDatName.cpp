/*
 * Builds the editors for file-name and e-mail subject templates from a table of specs, one spec
 * per dialog. registerFileNameEditors() hands the table to the factory, and the constructor turns
 * each page of its spec into two edits and one declared row. The bindings refer to the edits by
 * object name, so the names must differ within a dialog; the page suffix sees to that.
 */
#include "dialogs/DEingDatName.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString kFileNameParamName = QStringLiteral("DOKUMENTE");

// The initialisers are positional, so a new struct field in the middle would shift the values. A
// lone page leaves title, sheet and suffix empty because no tab is made for it. The same token can
// carry another caption per editor: {NR} is the order or invoice number in the first and the
// purchase order number in the second.
QList<FileNameEditorSpec> makeFileNameSpecs()
{
    const Placeholder datum = {"Datum (JJJJ-MM-TT)", "{DATE}"};
    const Placeholder datumDe = {"Datum (TT-MM-JJJJ)", "{DATUM}"};
    const Placeholder zeit = {"Zeit (HH-MM)", "{TIME}"};
    const Placeholder filiale = {"Filiale", "{FILIALE}"};
    const Placeholder report = {"Report-Name", "{REPORT}"};
    return {
        {"TDlgEingDatNameAuftrDok",
         "Dateinamen für Auftrags-/Faktura-Dokumente",
         {{{}, {}, "FILENAME_AUF", {}}},
         {datum,
          {"Auftrags-/Rechnungsnummer", "{NR}"},
          zeit,
          {"Status (Angebot/Auftrag/Rechnung/Gutschrift)", "{STATUS}"},
          filiale,
          report,
          datumDe,
          {"VA-Name", "{VA-NAME}"},
          {"Empfänger-Kurzname", "{ADRKURZNAME}"}}},
        {"TDlgEingDatNameBestellDok",
         "Dateinamen und Betreff für Bestell-Dokumente",
         {{"Allgemein", "tsAllgemein", "FILENAME_BST", {}},
          {"Einkauf", "tsEinkauf", "FILENAME_BST_E", "_E"},
          {"Anmietung", "tsAnmietung", "FILENAME_BST_A", "_A"},
          {"Personal/Dienstleister", "tsPersonal", "FILENAME_BST_P", "_P"}},
         {report,
          {"Bestellungsnummer", "{NR}"},
          datum,
          datumDe,
          zeit,
          {"Status (Bestellung/Anfrage)", "{STATUS}"},
          filiale,
          {"Zu VA-Name", "{VA-NAME}"},
          {"Lieferant-Kurzname", "{ADRKURZNAME}"}}},
    };
}

// With several pages the text also explains that "Allgemein" is the fallback, which would make no
// sense in an editor with one row.
QString instructions(bool several)
{
    QString html =
        QStringLiteral(
            "Geben Sie hier die Vorlage für den Dateinamen (ohne die Endung \".PDF\") und für den Betreff "
            "der E-Mail an.<br>"
            "Verwenden Sie keine Sonderzeichen, die im Dateinamen nicht erlaubt sind.<br>"
            "%1<br>"
            "Lassen Sie den Dateinamen leer, wenn das Programm die Dateinamen selbst bilden soll.")
            .arg(placeholderHowTo());
    if (several)
        html += QStringLiteral("<br>Die Vorlage \"Allgemein\" gilt für jede Bestellart ohne eigene Vorlage.");
    html += QStringLiteral("<br><br>Beispiel: <b>{REPORT}-{DATE}</b>");
    return html;
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QList<FileNameEditorSpec>& fileNameEditorSpecs()
{
    static const QList<FileNameEditorSpec> specs = makeFileNameSpecs();
    return specs;
}

void registerFileNameEditors(EditorFactory& factory)
{
    registerRowEditors<FileNameTemplateEditor>(factory, fileNameEditorSpecs());
}

// mid(1) drops the leading "T": "TDlgEingDatNameAuftrDok" becomes the name
// "DlgEingDatNameAuftrDok".
FileNameTemplateEditor::FileNameTemplateEditor(QWidget* parent, DbConnection* connection,
                                               const FileNameEditorSpec& spec)
    : SingleRowEditor(parent, spec.className.mid(1), connection)
{
    setWindowTitle(spec.caption);
    const bool several = spec.pages.size() > 1;

    addInstructions(instructions(several));

    if (several) {
        pages = new QTabWidget(this);
        pages->setObjectName(QStringLiteral("pcDateinamen"));
        contentLayout()->addWidget(pages);
    }
    QLineEdit* firstFileName = nullptr;
    for (const FileNamePage& page : spec.pages) {
        // Without tabs the dialog itself is the parent of the edits, and their form goes straight
        // into the content layout.
        QWidget* sheet = this;
        if (several) {
            sheet = new QWidget(pages);
            sheet->setObjectName(page.sheet);
            pages->addTab(sheet, page.title);
        }
        auto* form = new QFormLayout;
        auto* fileName = new QLineEdit(sheet);
        // Suffix "_E" gives editOrdner_E, editBetreff_E and qryJyvParam_E; an empty suffix leaves
        // the plain names.
        fileName->setObjectName(QStringLiteral("editOrdner") + page.suffix);
        fileName->setMinimumWidth(360);
        auto* subject = new QLineEdit(sheet);
        subject->setObjectName(QStringLiteral("editBetreff") + page.suffix);
        form->addRow(QStringLiteral("Dateiname:"), fileName);
        form->addRow(QStringLiteral("Betreff:"), subject);
        if (several)
            sheet->setLayout(form);
        else
            contentLayout()->addLayout(form);
        addTemplateEdit(fileName);
        addTemplateEdit(subject);
        if (!firstFileName)
            firstFileName = fileName;

        RowDeclaration row = RowDeclaration::jyvParam(kFileNameParamName, page.variant);
        row.query = QStringLiteral("qryJyvParam") + page.suffix;
        // Tells the tabs apart in the field labels: "Dateiname (Einkauf)", but just "Dateiname"
        // when there is one page.
        const QString title = page.title.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(page.title);
        row.bindings = {
            {fileName->objectName(), QStringLiteral("PARAMTEXT1"), 100, QStringLiteral("Dateiname") + title},
            {subject->objectName(), QStringLiteral("PARAMTEXT2"), 60, QStringLiteral("Betreff") + title}};
        declareRow(row);
    }
    contentLayout()->addWidget(placeholderBar(spec.placeholders));
    // Relies on the spec having at least one page, as both specs do.
    firstFileName->setFocus();
}
