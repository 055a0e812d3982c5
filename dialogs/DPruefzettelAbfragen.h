#pragma once

#include "dialogs/SlotEditor.h"

// The fifteen questions of the check sheet ("Pruefzettel" 1 to 15): the question
// and its two answers. OK writes every slot, empty or not.
class TDlgPruefzettelAbfragen : public SlotEditor
{
    Q_OBJECT

public:
    TDlgPruefzettelAbfragen(QWidget* parent, TDM* dm);

protected:
    void applyMode(bool editMode) override;
};

SlotSpec checkSheetSlots();
