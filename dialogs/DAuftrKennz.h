#pragma once

#include "dialogs/SlotEditor.h"

// The twelve free flags of the order head ("AuftrKennz" 1 to 12): caption, input
// mask, choices (separated by ";", each at most 10 characters) and default.
class TDlgAuftrKennz : public SlotEditor
{
    Q_OBJECT

public:
    TDlgAuftrKennz(QWidget* parent, TDM* dm);

protected:
    void applyMode(bool editMode) override;
    bool checkCells() override;
};

SlotSpec orderFlagSlots();
