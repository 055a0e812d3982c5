/*
 * Supplies the generic slot editor with a description of twelve parameter rows and adds one check
 * of the typed text. orderFlagSlots() names four typed columns, each with its field and an
 * optional conversion, plus three fields filled without the user typing them. The constructor
 * hands that description to the base class and loads the slots last; checkCells() looks at the
 * choices column alone.
 */
#include "dialogs/DAuftrKennz.h"

#include "lib/ui/xBibMessages.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Zero-based index into the columns of orderFlagSlots(), so it must move with their order; the
// message in checkCells() counts from one and says column 3.
constexpr int kChoices = 2;
constexpr int kChoiceWidth = 10;

QString trimmed(const QString& typed)
{
    return typed.trimmed();
}

} // namespace

SlotSpec orderFlagSlots()
{
    SlotSpec spec;
    spec.paramName = QStringLiteral("AuftrKennz");
    spec.slotCount = 12;
    spec.labelTitle = QStringLiteral("Nr.");
    // The input mask is the one column without a conversion, so blanks around it are not trimmed
    // here.
    spec.columns = {
        {QStringLiteral("Bezeichnung"), QStringLiteral("PARAMTEXT1"), SlotValueKind::Text, 100, trimmed},
        {QStringLiteral("Eingabemaske"), QStringLiteral("PARAMTEXT2"), SlotValueKind::Text, 60, {}},
        {QStringLiteral("Auswahlmöglichkeiten"), QStringLiteral("PARAMTEXT3"), SlotValueKind::Text, 60,
         trimmed},
        {QStringLiteral("Standard"), QStringLiteral("PARAMTEXT4"), SlotValueKind::Text, 100, trimmed},
    };
    spec.fixed = {
        {QStringLiteral("PARAMTEXT5"), [](int) { return QVariant(QString()); }},
        {QStringLiteral("PARAMINT1"), [](int slot) { return QVariant(slot); }},
        {QStringLiteral("PARAMINT2"), [](int) { return QVariant(0); }},
    };
    return spec;
}

TDlgAuftrKennz::TDlgAuftrKennz(QWidget* parent, TDM* dm)
    : SlotEditor(parent, QStringLiteral("DlgAuftrKennz"), dm, orderFlagSlots())
{
    setWindowTitle(QStringLiteral("Auftragskennzeichen bearbeiten"));
    addExplanation(
        QStringLiteral("Die Bezeichnungen erscheinen im Auftragskopf (bitte kurz halten). Optional eine "
                       "Eingabemaske, die Auswahlmöglichkeiten des Auswahlfelds (durch \";\" getrennt, je "
                       "höchstens 10 Zeichen) und der Standardwert."));
    loadSlots();
}

// The requested mode is ignored: the base class is told to edit whatever the caller passes.
void TDlgAuftrKennz::applyMode(bool)
{
    SlotEditor::applyMode(true);
}

bool TDlgAuftrKennz::checkCells()
{
    for (int slot = 1; slot <= slotCount(); ++slot) {
        // Choices as stored are kept, however long: only typed ones are held to the width.
        if (!cellChanged(slot, kChoices))
            continue;
        const QStringList choices = cellText(slot, kChoices).trimmed().split(QLatin1Char(';'));
        for (const QString& choice : choices) {
            // Each part is measured without its outer blanks, so "Kurz; Mittel" gives lengths 4
            // and 6 and passes, while an 11-character part is refused. An empty part, as after a
            // trailing semicolon, has length 0 and passes.
            if (choice.trimmed().size() <= kChoiceWidth)
                continue;
            xMessageDlg(
                QStringLiteral("ACHTUNG: Speichern nicht möglich![LF][LF]Grund:[LF][LF]Ein "
                               "Auswahl-Kennzeichen ist auf 10 Zeichen beschränkt![LF][LF]Korrigieren "
                               "Sie: \"[S]\" (Zeile: [S], Spalte 3)"),
                {choice.trimmed(), QString::number(slot)}, MsgDlgType::Error, mbOK);
            selectCell(slot, kChoices);
            return false;
        }
    }
    return true;
}
