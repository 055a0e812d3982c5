#pragma once

#include "dialogs/NumberRangeDialog.h"

// Number ranges of the orders ("AuftrNr" 1 to 32) with area and cost centre, and
// the switch "AuftrNrMehr" of the extended ranges.
class TDlgAuftrNrKreise : public NumberRangeDialog
{
    Q_OBJECT

public:
    TDlgAuftrNrKreise(QWidget* parent, TDM* dm);
};

// The slots of the order ranges: the area column is a branch in multi-branch mode.
SlotSpec orderRangeSlots(bool multiBranch);
