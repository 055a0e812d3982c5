/*
 * Edits fifteen numbered questions for the check sheet, each with two possible answers.
 * checkSheetSlots() describes the columns and how the slots are written, and SlotEditor does the
 * loading and storing from that description.
 */
#include "dialogs/DPruefzettelAbfragen.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Gives QString::trimmed() the form of a plain function, so that it can be put into the column
// descriptions below.
QString trimmed(const QString& typed)
{
    return typed.trimmed();
}

} // namespace

SlotSpec checkSheetSlots()
{
    SlotSpec spec;
    spec.paramName = QStringLiteral("Pruefzettel");
    spec.slotCount = 15;
    spec.labelTitle = QStringLiteral("Nr.");
    spec.columns = {
        {QStringLiteral("Abfrage"), QStringLiteral("PARAMTEXT1"), SlotValueKind::Text, 100, trimmed},
        {QStringLiteral("Auswahl 1"), QStringLiteral("PARAMTEXT2"), SlotValueKind::Text, 60, trimmed},
        {QStringLiteral("Auswahl 2"), QStringLiteral("PARAMTEXT3"), SlotValueKind::Text, 60, trimmed},
    };
    // PARAMINT1 is not shown as a column; it gets the slot's own number, so slot 3 carries 3.
    spec.fixed = {{QStringLiteral("PARAMINT1"), [](int slot) { return QVariant(slot); }}};
    spec.write = SlotWrite::EverySlot;
    return spec;
}

TDlgPruefzettelAbfragen::TDlgPruefzettelAbfragen(QWidget* parent, TDM* dm)
    : SlotEditor(parent, QStringLiteral("DlgPruefzettelAbfragen"), dm, checkSheetSlots())
{
    setWindowTitle(QStringLiteral("Prüfzettel-Abfragen bearbeiten"));
    addExplanation(
        QStringLiteral("\"Abfrage\" ist die Frage, die auf dem Prüfzettel erscheint (bitte kurz halten); "
                       "\"Auswahl 1\" und \"Auswahl 2\" sind die angebotenen Antworten, z.B. \"Ja\" oder "
                       "\"i.O.\" und \"Nein\" oder \"Fehler!\"."));
    loadSlots();
}

// Ignores the requested mode and hands true to the base class each time.
void TDlgPruefzettelAbfragen::applyMode(bool)
{
    SlotEditor::applyMode(true);
}
