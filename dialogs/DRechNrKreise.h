#pragma once

#include "dialogs/NumberRangeDialog.h"

// Number ranges of the invoices and credit notes ("RechNr" 1 to 30) and the
// switch "RechNrMehr" of the extended ranges.
class TDlgRechNrKreise : public NumberRangeDialog
{
    Q_OBJECT

public:
    TDlgRechNrKreise(QWidget* parent, TDM* dm);
};

SlotSpec invoiceRangeSlots();
