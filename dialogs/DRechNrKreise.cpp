/*
 * Describes the invoice number ranges as thirty slots of two columns and hands that description,
 * with the switch and the explanation, to NumberRangeDialog; the class adds no behaviour of its
 * own.
 */
#include "dialogs/DRechNrKreise.h"

#include "lib/ui/ProgramState.h"

namespace {

const char* const kExplanation =
    "Mit mehreren Nummernkreisen wird beim Anlegen einer Rechnung oder Gutschrift nach dem "
    "Nummernkreis gefragt. Ohne die erweiterten Nummernkreise gilt der Standard-Nummernkreis.";

} // namespace

SlotSpec invoiceRangeSlots()
{
    SlotSpec spec;
    spec.paramName = QStringLiteral("RechNr");
    spec.slotCount = 30;
    spec.labelTitle = QStringLiteral("Nr.Kreis");
    // Each column pairs a heading with the field it edits; the NextNumber kind sets the counter in
    // PARAMINT1 apart from the plain text in PARAMTEXT1.
    spec.columns = {
        {QStringLiteral("Bezeichnung"), QStringLiteral("PARAMTEXT1"), SlotValueKind::Text, 100, {}},
        {QStringLiteral("Nächste Nummer"), QStringLiteral("PARAMINT1"), SlotValueKind::NextNumber, 0, {}},
    };
    return spec;
}

TDlgRechNrKreise::TDlgRechNrKreise(QWidget* parent, TDM* dm)
    : NumberRangeDialog(parent, QStringLiteral("DlgRechNrKreise"), dm, invoiceRangeSlots(),
                        {QStringLiteral("Nummernkreise für Rechnungen"), QStringLiteral("RechNrMehr"),
                         &ProgramState::bRechNrMehr, QString::fromUtf8(kExplanation), false})
{}
