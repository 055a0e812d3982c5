#pragma once

#include "admin/UserEditorValues.h"
#include "admin/UserListSql.h"
#include "lib/ui/PageWidget.h"

#include <functional>

class AccessCodesPage;
class LazyQueryModel;
class QDialog;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class ObjectListPage;
struct ProgramState;
class TDM;

// The page "Zugriffsverwaltung" (tsZugriff): the user list with its search, company,
// group and departure filters, the user operations, and the rights of the chosen user
// on the inner pager pagectrlZugr.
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

    // Rebuilds the user list and, when a short name is given, moves to that user.
    // Database errors are shown; false after one.
    bool MakeSQLZugrUser(const QString& sKurzname = {});

    // The user list and its model.
    QTableView* grdUser() const { return m_grdUser; }
    LazyQueryModel* model() const { return m_model; }
    // Short name of the current user of the list (empty: none).
    QString currentKurzname() const;
    // Short names of every user the list shows; DbError when the list cannot be read
    // to its end (never a part of the users).
    QStringList listedKurznamen() const;
    // The inner page "Objekt-Liste".
    ObjectListPage* objectListPage() const { return m_objectListPage; }

    // Runs a dialog the page opens modally (tests answer it from a script).
    using ModalRunner = std::function<int(QDialog&)>;
    void setModalRunner(ModalRunner runner) { m_runModal = std::move(runner); }

    // Object keys a new user gets code 1 ("Unsichtbar") on: those the catalogue page
    // lists; until that page says, the catalogue with its filters at start.
    using ObjectKeysSource = std::function<QStringList()>;
    void setCatalogueObjectKeys(ObjectKeysSource source) { m_catalogueObjectKeys = std::move(source); }

    // The user operations of the button row.
    void btnZugrUserNeuClick();
    void btnZugrUserBearbClick();
    void btnZugrUserDeleteClick();
    void btnZugrUserCopyClick();
    void btnZugrUserGruppeBearbClick();
    void btnUserPasswordClick();
    void btnUserImportClick();
    void btnUserExportTabelleClick();
    void btnUserReportClick();
    void btnUserReportDesignerClick();
    void btnUserRechteExportClick();
    void btnUserRechteImportClick();
    void CopyUser();
    // The access codes' object lookup reopened, then the rights lists of the current user.
    void reloadRights();

    int iGruppeAuswahl = 0;
    QString sJyvuserSort;

Q_SIGNALS:
    // The current user of the list changed: the rights lists reload for that user
    // (empty: no user).
    void ReadUserData(const QString& sKurzname);
    // Users were added, renamed or removed (new, copy, edit, delete, import).
    void usersChanged();

protected:
    // The object catalogue lookup of the data module, then the user list.
    void openQueries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUserListBar();
    void buildUserButtons();
    void buildGrid();
    void buildRightsPages(ProgramState& state);
    void connectAccessCodesPage();
    // The four companion application pages follow the chosen user.
    void connectCompanionRightsPages();
    void connectObjectListPage();
    UserListFilter currentFilter() const;
    // The list's statement from the search, filters and sort shown now (not run).
    void setUserListStatement();
    void currentUserChanged();
    void showError(const QString& text);
    bool reportFolderReady();
    bool moveToUser(const QString& sKurzname, Qt::CaseSensitivity cs);
    // Rebuilds the list on this user; filters that hide the user are lifted.
    void showStoredUser(const QString& sKurzname);
    void clearGroupChoice();
    // The short name (unless invalidWarning is empty: a name kept as stored), its clash
    // with another user and the staff number of the editor's input; false after the warning.
    bool checkEditorInput(const UserEditorValues& v, int exceptId, const QString& clashWarning,
                          const QString& invalidWarning);
    UserEditorValues editorValuesOfCurrentRow(int& id);
    void storeBranches(int id, const QString& name, const UserEditorValues& v);
    void insertInvisibleRights(const QString& sKurzname);
    void storeEditedFlags(const UserEditorValues& shown, const UserEditorValues& v, const QString& sKurzname);
    void deleteProfileFiles(const QString& sKurzname);
    // Stores the edits pending on the rights sheets; false (error shown) when refused.
    bool postRightsEdits();
    // The user list follows its model; another user is shown only when the rights
    // sheets could store what was typed for the one before.
    void followUserList();

    void btnAktuellerUserClick();
    void btnAuswahlGruppeClick();
    void btnAuswahlGruppeEntfernenClick();
    void cboFirmaSearchActivated();
    void grdUserTitleButtonClick(const QString& fieldName);

    int runModal(QDialog& dialog);

    ProgramState& m_state;
    ModalRunner m_runModal;
    ObjectKeysSource m_catalogueObjectKeys;
    TDM& m_dm;
    int m_iFirmenBlock = 0;
    QLineEdit* m_editSearchZugrUser = nullptr;
    QLabel* m_labGruppeCaption = nullptr;
    QLabel* m_labGruppeAuswahl = nullptr;
    QCheckBox* m_chkFirmenBezug = nullptr;
    QLabel* m_labFirmaSearch = nullptr;
    QComboBox* m_cboFirmaSearch = nullptr;
    QCheckBox* m_chkOhneAusgeschiedene = nullptr;
    AccessCodesPage* m_accessCodes = nullptr;
    QTableView* m_grdUser = nullptr;
    LazyQueryModel* m_model = nullptr;
    QLabel* m_labRechteFuer = nullptr;
    ObjectListPage* m_objectListPage = nullptr;
    bool m_keepingUser = false;
};
