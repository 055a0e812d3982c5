#pragma once

#include "admin/UserEditorValues.h"
#include "dialogs/EditorDialogBase.h"

#include <functional>
#include <optional>

class AdoQuery;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class NumberEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDM;
class UserLoginsPanel;

// The user editor: collects a user's data on four pages for the user page, which
// fills it before showing it (setValues, i_JYVUSER_ID, caption) and writes the user
// from values() after OK. The editor itself writes only the user's Windows logins
// and, once the input was accepted, the company of the user's staff row. F2 is OK,
// Esc cancels (2).
class TDlgInputUser : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgInputUser(QWidget* parent, TDM* dm);

    // Checks the input on OK before anything is written (name clashes of the user
    // page); false keeps the editor open, the check has said why.
    using InputCheck = std::function<bool(const UserEditorValues&)>;
    void setInputCheck(InputCheck check) { m_inputCheck = std::move(check); }
    // Gives the staff row the company OK decided on (nothing when it decided none). The
    // caller runs it in the transaction that stores the user row. Database errors pass.
    void storeStaffCompany(AdoQuery* query) const;

    // Fills the controls (before showing) and reads them back.
    void setValues(const UserEditorValues& values);
    UserEditorValues values() const;
    // The values as the editor showed them when it opened: what OK compares values()
    // with, so that only what was changed is written back.
    const UserEditorValues& shownValues() const { return m_shown; }

    int i_JYVUSER_ID = 0;

    QTabWidget* pagectrlMain;
    QWidget* tsPerson;
    QWidget* tsAnmeldungen;
    QWidget* tsMultilager;
    QWidget* tsNummernkreise;
    QPushButton* btnZurueck;
    QPushButton* btnWeiter;
    QPushButton* btnHilfe;

    // "Person, Rechte"
    NumberEdit* editPersNr;
    QPushButton* btnPerNrAuto;
    QLineEdit* EditKurzname;
    QToolButton* btnSucheBearb;
    QLineEdit* editVorname;
    QLineEdit* editNachname;
    QLineEdit* editMail;
    QComboBox* cboPers_BEARBEITER;
    QComboBox* cboAuftrInfoProfil;
    QComboBox* cboFavoritengruppen;
    QCheckBox* chkGesperrt;
    NumberEdit* seditMaxRabattLimit;
    NumberEdit* seditMaxKreditLimit;
    QCheckBox* chkNurEigeneAuftraegeSEHEN;
    QCheckBox* chkNurEigeneRechnungenSEHEN;
    QToolButton* btnInfoNurEigeneAuftraege;
    QToolButton* btnInfoNurEigeneRechnungen;
    QLabel* labFirma;
    QComboBox* cboFirma;
    QCheckBox* chkDarfTranpBestFreigeben;
    QCheckBox* chkInfoArtikelAusgebucht;

    // "Anmeldungen"
    UserLoginsPanel* panAnmeldungen;

    // "MultiLager und Mandanten"
    QComboBox* cboFiliale;
    QCheckBox* chkLagerWechselKennz;
    QCheckBox* chkLagerWechselKennzImAuftrag;
    QListWidget* CheckListBox_Filialen;
    QCheckBox* chkSyncMitZentrale;

    // "Nummernkreise"
    NumberEdit* spinZulAuftrNrVon;
    NumberEdit* spinZulAuftrNrBis;
    NumberEdit* spinZulRechNrVon;
    NumberEdit* spinZulRechNrBis;

    // The branch rule: "auf anderes Lager buchen" enables "Filiale im Auftrag NICHT
    // ändern" and the branch list; otherwise the former is unchecked and disabled.
    void Set_LagerWechselKennz();

protected:
    void loadOnShow() override;
    bool save() override;

private:
    QWidget* buildPersonPage();
    QWidget* buildBranchPage();
    QWidget* buildNumbersPage();
    void fillLists();
    // False (shown, OK off) when the user's branches could not be read.
    bool fillBranchList();
    void applyHomeBranchRule();
    void paintCompany();
    // Chooses the user's company in the box; a stored company the box does not offer
    // (outside the installation's block) becomes an entry of its own, kept on OK.
    void showCompany(int iFirmenID);
    bool outsideCompanyChosen() const;
    bool hasCompanies() const;
    void moveToPage(int index);
    void pageChanged(int index);
    void searchStaff();
    void proposeStaffNumber();
    void showInformation(const QString& text);
    QList<NumberEdit*> numberEdits() const;

    TDM* m_dm;
    AdoQuery* m_query;
    InputCheck m_inputCheck;
    std::optional<int> m_staffCompany; // company for the staff row of m_staffShortName
    QString m_staffShortName;
    QString m_listsUnread; // why the lists could not be read (empty: they were)
    int m_shownPage = 0;
    bool m_returning = false;
    UserEditorValues m_shown;
    int m_outsideCompany = -1; // the stored company outside the block, as its own entry
};
