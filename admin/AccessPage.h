#pragma once

#include "lib/PageWidget.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
struct ProgramState;
class TDM;

// The page "Zugriffsverwaltung" (tsZugriff): the user list with its company filter and
// group choice, and the rights of the chosen user on the inner pager pagectrlZugr.
class AccessPage : public PageWidget
{
    Q_OBJECT

public:
    AccessPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // Resets the group choice: no group shown, rights go to the chosen user.
    void startUpCompleted() override;
    // The company filter: the installation's companies (block base iFirmenBlock) with the
    // user's company chosen; hidden, and unticked, when the user has no company
    // (iUserFirmenID below 0).
    void showCompanies(int iFirmenBlock, int iUserFirmenID);

protected:
    // The object catalogue lookup of the data module.
    void openQueries() override;

private:
    void buildUserListBar();
    void buildRightsPages(ProgramState& state);

    TDM& m_dm;
    QLabel* m_labGruppeCaption = nullptr;
    QLabel* m_labGruppeAuswahl = nullptr;
    QCheckBox* m_chkFirmenBezug = nullptr;
    QLabel* m_labFirmaSearch = nullptr;
    QComboBox* m_cboFirmaSearch = nullptr;
    QWidget* m_panBenutzerOderGruppe = nullptr;
    QButtonGroup* m_rgrpAuswahlUserRecht = nullptr;
};
