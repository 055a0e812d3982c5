#pragma once

#include "lib/db/DataSetModel.h"
#include "lib/ui/PageWidget.h"

#include <QStringList>

#include <functional>

class AdoQuery;
class AllObjectsSheet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTableView;
struct ProgramState;
class TDM;

// The marked rows and the current row of a list, by key, to be found again after the
// list is read anew.
struct ListPlace
{
    QStringList marked;
    QString current;
};

// The access codes of the user chosen on the access page (inner page "QUORAN"), with its
// sheets for menus, program parts, fields and all objects.
class AccessCodesPage : public PageWidget
{
    Q_OBJECT

public:
    AccessCodesPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // What the page takes from the user list: every listed short name and the chosen
    // group (below 1: none).
    void setListedUsers(std::function<QStringList()> source) { m_listedUsers = std::move(source); }
    void setChosenGroup(std::function<int()> source) { m_chosenGroup = std::move(source); }

    // Shows or hides the choice between the user and the group's listed users; shown,
    // the group is chosen, hidden, the user.
    void showGroupChoice(bool shown);
    // Whether codes go to every listed user of the group.
    bool rightsForGroup() const;

    // Reopens the object catalogue lookup; an error is shown.
    void MakeSQL3Lookup();
    AdoQuery* qryUse3Lookup() const { return m_qryUse3Lookup; }
    // The lists of every sheet for this user (empty: none).
    void reloadUserRights(const QString& kurzname);
    QString currentUser() const { return m_user; }

    // The three lists of the current user; the menu list moves to sKeyCode when given.
    // Each reads its list again; false (shown) when refused.
    bool MakeSQLUse2men(const QString& sKeyCode = {});
    bool MakeSQLUse2Prg();
    bool MakeSQLUse2Fld();
    // Other users' codes of the current menu item, and of a program part.
    void MakeSQL_qryMenuUser();
    void MakeSQL_qryAndereUserRechte(const QString& sKeyCode);

    // Sets the code on the marked rows of the grid (the current one when none is marked)
    // for the user or the group's listed users; the lists are rebuilt in every outcome.
    void SetPrgCodeAusGrid(int iCode, QTableView* Grid, AdoQuery* Query);
    // Sets the code of the current menu item for the users marked in the other-users grid.
    void SetPrgCodeAusQryMenuUser(int iCode);

    AllObjectsSheet* allObjectsSheet() const { return m_allObjects; }

    // Reads the menu, program-part and field lists anew, keeping their marked rows and
    // current rows.
    void rebuildUserLists();

private:
    QList<ListPlace> userListPlaces() const;
    bool rebuildUserLists(const QList<ListPlace>& places);
    bool rebuildMenuList();
    QWidget* buildMenuSheet();
    QWidget* buildProgramPartSheet();
    QWidget* buildFieldSheet();
    QWidget* buildGroupChoice(QWidget* parent);
    QWidget* buildOtherMenuUsers(QWidget* parent);
    AdoQuery* makeQuery(const char* name);
    QTableView* makeGrid(const char* name, AdoQuery* query, const QList<GridColumn>& columns, int codeDisplay,
                         QWidget* parent);
    QWidget* markButtons(const QString& prefix, QTableView* grid, QWidget* parent);
    // Opens the list query with the lines; an error is shown and the list stays empty.
    bool openList(AdoQuery* query, const QStringList& lines);
    void showError(const QString& text);
    void menuSearch();

    ProgramState& m_state;
    TDM& m_dm;
    std::function<QStringList()> m_listedUsers;
    std::function<int()> m_chosenGroup;
    QString m_user;

    AdoQuery* m_qryUse3Lookup = nullptr;
    AdoQuery* m_qryUse2men = nullptr;
    AdoQuery* m_qryUse2Prg = nullptr;
    AdoQuery* m_qryUse2Fld = nullptr;
    AdoQuery* m_qryMenuUser = nullptr;
    AdoQuery* m_qryAndereUserRechte = nullptr;
    QTableView* m_grdUse2men = nullptr;
    QTableView* m_grdUse2Prg = nullptr;
    QTableView* m_grdUse2Fld = nullptr;
    QTableView* m_grdMenuUser = nullptr;
    QTableView* m_grdAndereUserRechte = nullptr;
    QComboBox* m_editSuchenMenu = nullptr;
    QComboBox* m_editSuchenProgTeile = nullptr;
    QCheckBox* m_chkNurAbLoeschen = nullptr;
    QLabel* m_labUserMenu = nullptr;
    QLabel* m_labMenuUser = nullptr;
    QGroupBox* m_panBenutzerOderGruppe = nullptr;
    QButtonGroup* m_rgrpAuswahlUserRecht = nullptr;
    AllObjectsSheet* m_allObjects = nullptr;
};
