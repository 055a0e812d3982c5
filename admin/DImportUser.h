#pragma once

#include "admin/UserImport.h"
#include "dialogs/EditorDialogBase.h"

class ClientDataSet;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDM;

// Imports users and staff from the first sheet of an Excel file: one staff row, one
// user row with the initial password and the rights of "STANDARD" per row, after an
// optional deletion of the users and staff of all companies or of one.
class TDlgImportUser : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgImportUser(QWidget* parent, TDM& dm);

    QLineEdit* fldExcelDatei;
    QLineEdit* fldVorlage;
    QPlainTextEdit* memoMappingUserVar1;
    QCheckBox* chkImportUserDeleteUserVar1;
    QCheckBox* chkImportUserKurznamenAutomatik;
    QComboBox* cboFirma;
    QPushButton* btnStartImportUserVar1;

    int iUserFirmenID = 0;
    ClientDataSet* cdsImportUser;

    void btnStartImportUserVar1Click();
    // Whether a run stored anything (users, staff, or the deletion before).
    bool imported() const { return m_imported; }

protected:
    void done(int result) override;

private:
    void fillCompanies();
    int chosenCompany() const;
    bool Delete_User();
    bool readFile();
    void pickExcelFile();
    void pickTemplate(bool forSaving);
    void loadSettings();
    void saveSettings() const;

    TDM& m_dm;
    UserImportReadStats m_readStats; // what reading the file cut or could not take
    bool m_imported = false;
};
