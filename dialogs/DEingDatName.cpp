#include "dialogs/DEingDatName.h"

#include "dialogs/EditorFactory.h"
#include "lib/DataModul.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

const QString kDokumente = QStringLiteral("DOKUMENTE");

Placeholder p(const char* caption, const char* text)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(text)};
}

QList<FileNameEditorSpec> makeSpecs()
{
    const Placeholder datum = p("Datum (JJJJ-MM-TT)", "{DATE}");
    const Placeholder datumDe = p("Datum (TT-MM-JJJJ)", "{DATUM}");
    const Placeholder zeit = p("Zeit (HH-MM)", "{TIME}");
    const Placeholder filiale = p("Filiale", "{FILIALE}");
    const Placeholder report = p("Report-Name", "{REPORT}");
    return {
        {"TDlgEingDatNameAuftrDok",
         "Dateinamen für Auftrags-/Faktura-Dokumente",
         117,
         {{{}, {}, "FILENAME_AUF", {}}},
         {datum, p("Auftrags-/Rechnungsnummer", "{NR}"), zeit,
          p("Status (Angebot/Auftrag/Rechnung/Gutschrift)", "{STATUS}"), filiale, report, datumDe,
          p("VA-Name", "{VA-NAME}"), p("Empfänger-Kurzname", "{ADRKURZNAME}")}},
        {"TDlgEingDatNameBestellDok",
         "Dateinamen und Betreff für Bestell-Dokumente",
         307,
         {{"Allgemein", "tsAllgemein", "FILENAME_BST", {}},
          {"Einkauf", "tsEinkauf", "FILENAME_BST_E", "_E"},
          {"Anmietung", "tsAnmietung", "FILENAME_BST_A", "_A"},
          {"Personal/Dienstleister", "tsPersonal", "FILENAME_BST_P", "_P"}},
         {report, p("Bestellungsnummer", "{NR}"), datum, datumDe, zeit,
          p("Status (Bestellung/Anfrage)", "{STATUS}"), filiale, p("Zu VA-Name", "{VA-NAME}"),
          p("Lieferant-Kurzname", "{ADRKURZNAME}")}},
    };
}

QString instructions(bool several)
{
    QString html = QStringLiteral(
        "Geben Sie hier die Vorlage für den Dateinamen (ohne die Endung \".PDF\") und für den Betreff "
        "der E-Mail an.<br>"
        "Verwenden Sie keine Sonderzeichen, die im Dateinamen nicht erlaubt sind.<br>"
        "Klicken Sie zuerst in das Eingabefeld an die Stelle, an der der Platzhalter stehen soll, und "
        "dann auf den Platzhalter.<br>"
        "Lassen Sie den Dateinamen leer, wenn das Programm die Dateinamen selbst bilden soll.");
    if (several)
        html += QStringLiteral("<br>Die Vorlage \"Allgemein\" gilt für jede Bestellart ohne eigene Vorlage.");
    html += QStringLiteral("<br><br>Beispiel: <b>{REPORT}-{DATE}</b>");
    return html;
}

} // namespace

const QList<FileNameEditorSpec>& fileNameEditorSpecs()
{
    static const QList<FileNameEditorSpec> specs = makeSpecs();
    return specs;
}

void registerFileNameEditors(EditorFactory& factory)
{
    for (const FileNameEditorSpec& spec : fileNameEditorSpecs()) {
        factory.add(spec.className, [&spec](QWidget* owner) {
            return std::make_unique<FileNameTemplateEditor>(owner, DM ? DM->ADOConnection1 : nullptr, spec);
        });
    }
}

FileNameTemplateEditor::FileNameTemplateEditor(QWidget* parent, DbConnection* connection,
                                               const FileNameEditorSpec& spec)
    : SingleRowEditor(parent, spec.className.mid(1), connection)
{
    setWindowTitle(spec.caption);
    const bool several = spec.pages.size() > 1;

    auto* hint = new QLabel(instructions(several), this);
    hint->setObjectName(QStringLiteral("labAnleitung"));
    hint->setTextFormat(Qt::RichText);
    hint->setWordWrap(true);
    contentLayout()->addWidget(hint);

    if (several) {
        pages = new QTabWidget(this);
        pages->setObjectName(QStringLiteral("pcDateinamen"));
        contentLayout()->addWidget(pages);
    }
    QLineEdit* firstFileName = nullptr;
    for (const FileNamePage& page : spec.pages) {
        QWidget* sheet = this;
        if (several) {
            sheet = new QWidget(pages);
            sheet->setObjectName(page.sheet);
            pages->addTab(sheet, page.title);
        }
        auto* form = new QFormLayout;
        auto* fileName = new QLineEdit(sheet);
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

        RowDeclaration row = RowDeclaration::jyvParam(kDokumente, page.variant);
        row.query = QStringLiteral("qryJyvParam") + page.suffix;
        const QString title = page.title.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(page.title);
        row.bindings = {
            {fileName->objectName(), QStringLiteral("PARAMTEXT1"), 100, QStringLiteral("Dateiname") + title},
            {subject->objectName(), QStringLiteral("PARAMTEXT2"), 60, QStringLiteral("Betreff") + title}};
        declareRow(row);
    }
    contentLayout()->addWidget(placeholderBar(spec.placeholders));
    firstFileName->setFocus();
}
