#pragma once

#include "dialogs/SlotEditor.h"

class QCheckBox;
class QLabel;
struct ProgramState;

// What sets the order and invoice ranges apart.
struct NumberRangeSettings
{
    QString caption;
    QString switchName;                 // "AuftrNrMehr"
    bool ProgramState::*flag = nullptr; // main-window field of the switch
    QString explanation;
    // labAusgew shows the selected row only after the first click on the grid.
    bool selectedShownFromClick = false;
};

// Order and invoice number ranges: editor and pick list. Edit mode shows the switch
// of the extended ranges and the explanations; the row selected first is the
// profile's Last, or, with the extended ranges on, the range named like the user's
// company. OK keeps the selected row as Last; in select mode the selected range
// must carry a next number.
class NumberRangeDialog : public SlotEditor
{
    Q_OBJECT
    Q_PROPERTY(int iNrKreis_Markierung MEMBER iNrKreis_Markierung)

public:
    NumberRangeDialog(QWidget* parent, const QString& formName, TDM* dm, SlotSpec spec,
                      NumberRangeSettings settings);

    QCheckBox* chkNrKreiseMehr;
    QLabel* labAusgew;
    QLabel* labErklaerung;

    // Slot named like the user's company (-1: none).
    int iNrKreis_Markierung = -1;
    // Error reports of the parameter store (not shown).
    QString sErrorMessage;
    int iErrorCode = 0;

    // Whether the slot's name belongs to the company (equal, or holding the first
    // five characters of its name, both trimmed and upper-cased).
    static bool rangeOfCompany(const QString& companyName, const QString& rangeName);

protected:
    void applyMode(bool editMode) override;
    bool save() override;
    void writeBeforeSlots() override;
    void saved() override;

private:
    void markCompanyRange();
    void showSelected();

    NumberRangeSettings m_settings;
    bool m_selectionShown = false; // labAusgew follows the grid once the dialog is shown
};

// Whether the program runs with several branches (areas become branches).
bool multiBranchMode();
