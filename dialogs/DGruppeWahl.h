#pragma once

#include "dialogs/EditorDialogBase.h"

class QLabel;
class QModelIndex;
class QStandardItemModel;
class QTreeView;

// Choice of an article group from a copy of the hidden article-group tree: a
// click on a node sets the main group, group and sub-group labels by the node's
// level; a double click on a sub-group is OK. The last choice and the window's
// placement are kept in the user profile and the remembered path is selected
// when the dialog opens.
class TDlgGruppeWahl : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgGruppeWahl(QWidget* parent = nullptr);
    ~TDlgGruppeWahl() override;

    QTreeView* TreeView1;
    QLabel* labOberGruppe;
    QLabel* labGruppe;
    QLabel* labGru2;

    // Sets the labels by the level of the node.
    void nodeClicked(const QModelIndex& index);

protected:
    void loadOnShow() override;

private:
    void nodeDoubleClicked(const QModelIndex& index);
    void setChoice(const QString& oberGruppe, const QString& gruppe, const QString& untGruppe);

    QStandardItemModel* m_tree;
};
