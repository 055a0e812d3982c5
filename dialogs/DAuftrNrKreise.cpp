/*
 * Describes 32 numbered rows of order number ranges to the base dialog, which also gets the switch
 * for the extended ranges and its explanation. The mode is read when the dialog is constructed and
 * decides the title of the area column and how its text is converted.
 */
#include "dialogs/DAuftrNrKreise.h"

#include "lib/ui/ProgramState.h"

namespace {

// Holds umlauts as UTF-8 bytes, so the constructor has to convert it with fromUtf8().
const char* const kExplanation =
    "Mit mehreren Nummernkreisen (z.B. einem für Miete und einem für Verkauf) wird beim Anlegen "
    "eines Auftrags nach dem Nummernkreis gefragt. Ein Nummernkreis, der im Bereich \"M\" (Miete) "
    "oder \"V\" (Verkauf) bzw. im Filial-Betrieb eine Filiale enthält, wird für diesen Bereich bzw. "
    "diese Filiale ohne Nachfrage verwendet. Die Kostenstelle wird in jeden neuen Auftrag des "
    "Nummernkreises eingetragen. Ohne die erweiterten Nummernkreise gilt der Standard-Nummernkreis.";

} // namespace

SlotSpec orderRangeSlots(bool multiBranch)
{
    SlotSpec spec;
    spec.paramName = QStringLiteral("AuftrNr");
    spec.slotCount = 32;
    spec.labelTitle = QStringLiteral("Nr.Kreis");
    spec.rowLabel = SlotRowLabel::BlanksBefore;
    // Both modes use the same field, so an area stored in one mode is what the other mode reads.
    SlotColumn area{multiBranch ? QStringLiteral("Filiale") : QStringLiteral("Bereich M/V"),
                    QStringLiteral("PARAMTEXT2"),
                    SlotValueKind::Text,
                    60,
                    {}};
    // The mode is captured by value because the function is kept in the returned spec and runs
    // after this call has ended.
    area.stored = [multiBranch](const QString& typed) {
        // Trimming comes before the cut, or a leading blank would be taken as the area: " verkauf"
        // becomes "VERKAUF" and then "V", while multi-branch mode keeps the whole word.
        const QString text = typed.trimmed().toUpper();
        return multiBranch ? text : text.left(1);
    };
    spec.columns = {
        {QStringLiteral("Bezeichnung"), QStringLiteral("PARAMTEXT1"), SlotValueKind::Text, 100, {}},
        {QStringLiteral("Nächste Nummer"), QStringLiteral("PARAMINT1"), SlotValueKind::NextNumber, 0, {}},
        area,
        {QStringLiteral("Kostenstelle"), QStringLiteral("PARAMTEXT3"), SlotValueKind::Text, 60,
         [](const QString& typed) { return typed.trimmed().left(6).toUpper(); }},
    };
    return spec;
}

TDlgAuftrNrKreise::TDlgAuftrNrKreise(QWidget* parent, TDM* dm)
    : NumberRangeDialog(parent, QStringLiteral("DlgAuftrNrKreise"), dm, orderRangeSlots(multiBranchMode()),
                        {QStringLiteral("Nummernkreise für Aufträge"), QStringLiteral("AuftrNrMehr"),
                         &ProgramState::bAuftrNrMehr, QString::fromUtf8(kExplanation), true})
{}
