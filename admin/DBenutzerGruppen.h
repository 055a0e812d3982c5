#pragma once

#include "dialogs/EditorDialogBase.h"

class AdoQuery;
class EditableGridModel;
class EditableGridView;
class GridNavigator;
class QCheckBox;
class QPushButton;
class QToolButton;
class TDM;

// The user groups, edited in their grid, and the members of the current group:
// added with the user picker (optionally with the rights of a member who was in
// the group before), removed, and edited in place. OK and the close button give 1.
class TDlgBenutzerGruppen : public EditorDialogBase
{
    Q_OBJECT

public:
    TDlgBenutzerGruppen(QWidget* parent, TDM* dm);

    EditableGridModel* groupModel() const { return m_groups; }
    EditableGridModel* memberModel() const { return m_members; }

    EditableGridView* grdGruppen;
    GridNavigator* navGruppen;
    QPushButton* btnLoeschen;
    QToolButton* btnExportHtml;
    EditableGridView* grdBenutzer;
    QPushButton* btnHinzufuegen;
    QPushButton* btnEntfernen;
    QCheckBox* chkRechteAusGruppe;

    // Reopens the groups and finds the current one again.
    void MakeSQLGruppen();
    // Opens the members of the current group and finds the current member again.
    void MakeSQLGruppenUser();

protected:
    void loadOnShow() override;
    bool save() override;
    void discard() override;

private:
    int currentGroupId() const;
    QString currentGroupName() const;
    void deleteGroup();
    void addMembers();
    void removeMember();
    bool groupChosen();

    TDM* m_dm;
    AdoQuery* m_groupQuery;
    AdoQuery* m_memberQuery;
    AdoQuery* m_query;
    EditableGridModel* m_groups;
    EditableGridModel* m_members;
};
