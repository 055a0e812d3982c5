#pragma once

#include "dialogs/SlotEditor.h"

#include <functional>
#include <optional>

class QAction;

// Number ranges of the projects ("ProjNr" 1 to 10): the cost centres of a range
// (numbers separated by commas) and its next number. A pop-up on the grid adds a
// cost centre chosen in the cost-centre pick list or empties the cell.
class TDlgProjNrKreise : public SlotEditor
{
    Q_OBJECT

public:
    TDlgProjNrKreise(QWidget* parent, TDM* dm);

    QAction* menKoStHinzufuegen;
    QAction* menKoStEntfernen;

    // Picks a cost centre number; nullopt when cancelled. By default the
    // cost-centre pick list TDlgSuchKoSt.
    using CostCentrePicker = std::function<std::optional<int>(QWidget* owner)>;
    static void setCostCentrePicker(CostCentrePicker picker);

    void addCostCentre();
    void removeCostCentres();
};

SlotSpec projectRangeSlots();
