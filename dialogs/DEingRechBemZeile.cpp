/*
 * Edits the templates for the remark and the delivery text suggested when an incoming invoice is
 * entered. The constructor does it all: it creates the two edits, offers both the same
 * placeholders and declares one row that holds both texts.
 */
#include "dialogs/DEingRechBemZeile.h"

#include "lib/ui/NamedWidget.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TDlgEingRechBemZeile::TDlgEingRechBemZeile(QWidget* parent, DbConnection* connection)
    : SingleRowEditor(parent, QStringLiteral("DlgEingRechBemZeile"), connection)
{
    setWindowTitle(QStringLiteral("Bemerkung/Lieferbez. für Eingangsrechnungen"));
    addInstructions(
        QStringLiteral("Geben Sie hier die Vorlagen für die Bemerkung und die Lieferbezeichnung an, "
                       "die beim Erfassen einer Eingangsrechnung vorgeschlagen werden.<br>%1")
            .arg(placeholderHowTo()));

    // The names given here are repeated in the bindings below; renaming an edit in one place alone
    // would break its link to the column.
    editBem = makeNamed<QLineEdit>("editBem", this);
    editLieferBez = makeNamed<QLineEdit>("editLieferBez", this);
    editBem->setMinimumWidth(420);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bemerkung:"), editBem);
    form->addRow(QStringLiteral("Lieferbez.:"), editLieferBez);
    contentLayout()->addLayout(form);
    addTemplateEdit(editBem);
    addTemplateEdit(editLieferBez);
    contentLayout()->addWidget(placeholderBar({{"VA-Name", "{VANAME}"},
                                               {"Lieferanten-Kurzname", "{KURZNAME}"},
                                               {"Lieferanten-Nummer", "{LIEFNR}"},
                                               {"Bestellnummer", "{BESTNR}"},
                                               {"Auftragsnummer", "{AUFTRNR}"},
                                               {"Rechnungsnummer", "{RECHNR}"}},
                                              3));
    editBem->setFocus();

    // Both edits share the row "EINGRECH" / "BEM": the remark goes to PARAMTEXT1, the delivery
    // text to PARAMTEXT2, so they are loaded and saved together.
    RowDeclaration row = RowDeclaration::jyvParam(QStringLiteral("EINGRECH"), QStringLiteral("BEM"));
    row.bindings = {
        {QStringLiteral("editBem"), QStringLiteral("PARAMTEXT1"), 100, QStringLiteral("Bemerkung")},
        {QStringLiteral("editLieferBez"), QStringLiteral("PARAMTEXT2"), 60, QStringLiteral("Lieferbez.")}};
    declareRow(row);
}
