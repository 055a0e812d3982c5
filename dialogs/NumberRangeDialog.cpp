/*
 * Runs a slot grid in two modes: in edit mode it stores the ranges together with a switch row in
 * the parameter store, otherwise the user picks one range that must carry a positive next number.
 * The constructor builds the controls, loads the slots and then looks for the one that fits the
 * user's company, so that applyMode can select it. The selected slot goes to the profile on OK and
 * is read back when the mode is applied. The switch lives twice: as a stored row, written by
 * writeBeforeSlots, and as a field of the program state, which applyMode reads and saved updates.
 */
#include "dialogs/NumberRangeDialog.h"

#include "lib/db/DataModul.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/xBibMessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kLastKey = QStringLiteral("Last");

} // namespace

bool multiBranchMode()
{
    // Without a program state the answer is false, so callers need no check of their own.
    const ProgramState* state = EditorDialogBase::programState();
    return state && state->bMultiLager;
}

NumberRangeDialog::NumberRangeDialog(QWidget* parent, const QString& formName, TDM* dm, SlotSpec spec,
                                     NumberRangeSettings settings)
    : SlotEditor(parent, formName, dm, std::move(spec)), m_settings(std::move(settings))
{
    setWindowTitle(m_settings.caption);
    labErklaerung = addExplanation(m_settings.explanation);
    chkNrKreiseMehr = new QCheckBox(QStringLiteral("Diese erweiterten Nummernkreise verwenden!"), this);
    chkNrKreiseMehr->setObjectName(QStringLiteral("chkNrKreiseMehr"));
    chkNrKreiseMehr->setToolTip(
        QStringLiteral("Angehakt: die Nummernkreise werden nach Bereich, Filiale oder Firma gewählt."));
    contentLayout()->addWidget(chkNrKreiseMehr);
    labAusgew = new QLabel(this);
    labAusgew->setObjectName(QStringLiteral("labAusgew"));
    contentLayout()->addWidget(labAusgew);

    loadSlots();
    // Must follow loadSlots, because it compares the names shown in the grid's cells.
    markCompanyRange();

    // Selection changes are ignored until applyMode has ended; the slot it selects itself
    // therefore does not fill labAusgew by this path.
    connect(grid(), &QTableWidget::currentCellChanged, this, [this] {
        if (m_selectionShown)
            showSelected();
    });
    // In edit mode a double-click does not accept the dialog.
    connect(grid(), &QTableWidget::cellDoubleClicked, this, [this] {
        if (!isEditMode())
            okAction();
    });
}

bool NumberRangeDialog::rangeOfCompany(const QString& companyName, const QString& rangeName)
{
    return xUser_Firma_in_FirmenNamen_Enthalten(companyName, rangeName, 0) ||
           xUser_Firma_in_FirmenNamen_Enthalten(companyName, rangeName, 5);
}

void NumberRangeDialog::markCompanyRange()
{
    // Leaving early keeps iNrKreis_Markierung at -1, and applyMode then selects the slot from the
    // profile.
    const ProgramState* state = programState();
    if (!state || state->iUserFirmenID < 0)
        return;
    const QString company = xGetUser_FirmenName(state->iUserFirmenID, xFirmenBlock());
    if (company.trimmed().isEmpty())
        return;
    // The loop runs on after a hit, so the last match wins: with slots 2 and 5 matching, the
    // result is 5.
    for (int slot = 1; slot <= slotCount(); ++slot)
        if (slotExists(slot) && rangeOfCompany(company, cellText(slot, 0)))
            iNrKreis_Markierung = slot;
}

void NumberRangeDialog::showSelected()
{
    const int slot = selectedSlot();
    labAusgew->setText(slot > 0 ? QString::number(slot) : QString());
}

void NumberRangeDialog::applyMode(bool editMode)
{
    SlotEditor::applyMode(editMode);
    chkNrKreiseMehr->setVisible(editMode);
    labErklaerung->setVisible(editMode);
    const ProgramState* state = programState();
    // The flag is a pointer to a member and may be null; without it or without a program state the
    // extended ranges count as off.
    const bool extended = state && m_settings.flag && state->*m_settings.flag;
    chkNrKreiseMehr->setChecked(extended);
    int slot = readProfileInteger(kLastKey, 1);
    if (extended && iNrKreis_Markierung > 0)
        slot = iNrKreis_Markierung;
    selectSlot(slot);
    if (!m_settings.selectedShownFromClick)
        showSelected();
    // Set last, so that with selectedShownFromClick the selection made above leaves labAusgew
    // empty until the user moves in the grid.
    m_selectionShown = true;
}

bool NumberRangeDialog::save()
{
    // Stored before the check below, so a slot that is then refused is still remembered as Last.
    writeProfileInteger(kLastKey, selectedSlot());
    if (isEditMode())
        return SlotEditor::save();
    const int slot = selectedSlot();
    // No selected slot and a cell without a number both end as an empty optional, which is refused
    // just like 0 or a negative number.
    const std::optional<int> number = slot > 0 ? parseNextNumber(cellText(slot, 1)).number : std::nullopt;
    if (!number || *number <= 0) {
        xMessageDlg(
            QStringLiteral("Der ausgewählte Nummernkreis enthält keine Nummer und kann deshalb[LF]NICHT "
                           "ausgewählt werden! Bitte einen anderen Nummernkreis wählen."),
            {}, MsgDlgType::Warning, mbOK);
        return false;
    }
    return true;
}

void NumberRangeDialog::writeBeforeSlots()
{
    const QString variant = QStringLiteral("1");
    // Unchecking removes the row, since a row with any value would count as switched on.
    if (!chkNrKreiseMehr->isChecked())
        DeleteParam(dm()->qry1, m_settings.switchName, variant);
    // The row's existence is the switch: a stored row stays as it is.
    else if (!CheckParam(dm()->qry1, m_settings.switchName, variant))
        ParamWriteParams(dm()->qry1, m_settings.switchName, variant, QStringLiteral("PARAMINT1=1"));
}

void NumberRangeDialog::saved()
{
    // Keeps the running program in step with the check box, without another read of the parameter
    // store.
    if (ProgramState* state = programState(); state && m_settings.flag)
        state->*m_settings.flag = chkNrKreiseMehr->isChecked();
}
