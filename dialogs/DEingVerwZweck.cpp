/*
 * Edits the three purpose lines that are formed for each payment of an export. The constructor
 * creates the edits, registers them as template edits and declares one row whose columns
 * PARAMTEXT1 to PARAMTEXT3 hold the lines. The number at the end of an edit's object name decides
 * its column.
 */
#include "dialogs/DEingVerwZweck.h"

#include "lib/ui/NamedWidget.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TDlgEingVerwZweck::TDlgEingVerwZweck(QWidget* parent, DbConnection* connection)
    : SingleRowEditor(parent, QStringLiteral("DlgEingVerwZweck"), connection)
{
    setWindowTitle(QStringLiteral("Verwendungszweck für den Zahlungsexport"));
    addInstructions(QStringLiteral("Geben Sie hier den Verwendungszweck an, der beim Zahlungsexport für jede "
                                   "Zahlung gebildet wird.<br>%1")
                        .arg(placeholderHowTo()));

    editVerwZweck1 = makeNamed<QLineEdit>("editVerwZweck1", this);
    editVerwZweck2 = makeNamed<QLineEdit>("editVerwZweck2", this);
    editVerwZweck3 = makeNamed<QLineEdit>("editVerwZweck3", this);
    editVerwZweck1->setMinimumWidth(420);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Verwendungszweck 1*:"), editVerwZweck1);
    // The empty label puts the hint into the field column, right under the first line, to which it
    // refers.
    form->addRow(QString(),
                 makeNamed<QLabel>("labSepa",
                                   QStringLiteral("Wird für SEPA-Format verwendet! Max. 70 Zeichen "
                                                  "sind möglich."),
                                   this));
    form->addRow(QStringLiteral("Verwendungszweck 2:"), editVerwZweck2);
    form->addRow(QStringLiteral("Verwendungszweck 3:"), editVerwZweck3);
    contentLayout()->addLayout(form);
    for (QLineEdit* edit : {editVerwZweck1, editVerwZweck2, editVerwZweck3})
        addTemplateEdit(edit);
    // These tokens stand in angle brackets, unlike the braces of the file-name and folder
    // templates. They are stored as part of the text, so changing their spelling would leave saved
    // templates with the old one.
    contentLayout()->addWidget(placeholderBar({{"Lieferbezeichnung", "<LIEFERBEZEICHNUNG>"},
                                               {"Rechnungsnummer", "<RECHNR>"},
                                               {"Bestell-Nr.", "<BESTELLNR>"},
                                               {"Ihre Nr. bei Lief", "<LIEFKUNDNR>"},
                                               {"Zahlungshinweis", "<ZAHLHINWEIS>"},
                                               {"Rechn.datum", "<RECHDAT>"},
                                               {"IBAN", "<IBAN>"},
                                               {"SWIFT", "<SWIFT>"},
                                               {"Buchungsnummer der Eingangsrechnung", "<BUCHNR>"},
                                               {"Lieferanten-Kundennummer", "<LIEFERNR>"},
                                               {"Skonto \"abzgl. Skt. x.xx\"", "<SKONTO>"}},
                                              3));
    editVerwZweck1->setFocus();

    RowDeclaration row = RowDeclaration::jyvParam(QStringLiteral("VERWZWECK"), QStringLiteral("1"));
    // The loop counts from 1 because i becomes part of the names: i = 2 binds editVerwZweck2 to
    // PARAMTEXT2 and labels it "Verwendungszweck 2". An edit renamed above, or a fourth line, has
    // to be matched here.
    for (int i = 1; i <= 3; ++i)
        row.bindings.append({QStringLiteral("editVerwZweck%1").arg(i), QStringLiteral("PARAMTEXT%1").arg(i),
                             50, QStringLiteral("Verwendungszweck %1").arg(i)});
    declareRow(row);
}
