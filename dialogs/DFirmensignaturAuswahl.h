#pragma once

#include "dialogs/EditorDialogBase.h"

class QComboBox;

// Choice of the company whose e-mail signature is edited next: the companies of
// the installation's block without "Alle Firmen". After OK the opener reads
// iEmail_Firmensignatur_Auswahl (the company number chosen); it stays 0 otherwise.
class TDlgFirmensignaturAuswahl : public EditorDialogBase
{
    Q_OBJECT
    Q_PROPERTY(int iEmail_Firmensignatur_Auswahl READ iEmail_Firmensignatur_Auswahl)

public:
    explicit TDlgFirmensignaturAuswahl(QWidget* parent = nullptr);

    QComboBox* cboFirmaSearch;

    int iEmail_Firmensignatur_Auswahl() const { return m_auswahl; }

protected:
    bool save() override;

private:
    // Company number of the combo's entry.
    int chosenCompany() const;
    void paintChosenCompany();

    int m_auswahl = 0;
};
