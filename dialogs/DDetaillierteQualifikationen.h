#pragma once

#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeView;
class QWidget;

// The free tree of detailed qualifications (table PERS_QUALIFIKATIONEN): new nodes,
// edits and moves are stored by saving the tree; "Knoten speichern" on a stored node
// and every deletion write at once.
class TDlgDetaillierteQualifikationen : public EditorDialogBase
{
    Q_OBJECT

public:
    explicit TDlgDetaillierteQualifikationen(QWidget* parent = nullptr, TDM* dm = DM);

    QTreeView* tree() const { return m_tree; }
    QStandardItemModel* treeModel() const { return m_model; }
    QListWidget* pickList() const { return m_pickList; }
    bool treeChanged() const { return b_Baum_Sollte_Gespeichert_Werden; }

    // Saves the tree; false (error shown, tree still changed) when refused.
    bool Qualifikation_Baum_Speichern();

    // "&Abbrechen" ends with Cancel, Esc with Abort, both after the closing question.
    void cancelAction() override;
    void reject() override;
    void done(int result) override;

protected:
    bool save() override;
    void loadOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildInput(QWidget* panel);
    void buildEdit(QWidget* panel);
    QStandardItem* selectedNode() const;
    void addNode(bool asChild);
    void showSelected();
    void storeNode();
    void deleteNode();
    void moveNode(bool up);
    void togglePickList();
    void hidePickList();
    void closeWith(int result);
    void markChanged() { b_Baum_Sollte_Gespeichert_Werden = true; }
    void showError(const QString& text) const;

    TDM* m_dm;
    QStandardItemModel* m_model;
    QTreeView* m_tree = nullptr;
    QWidget* m_treePanel = nullptr;
    QWidget* m_sidePanel = nullptr; // inputs and buttons that change the tree
    QLineEdit* m_newName = nullptr;
    QLineEdit* m_newRemark = nullptr;
    QCheckBox* m_focusNew = nullptr;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editRemark = nullptr;
    QPushButton* m_btnStore = nullptr;
    QPushButton* m_btnPick = nullptr;
    QListWidget* m_pickList = nullptr;
    QTimer* m_pickTimer = nullptr;
    bool b_Baum_Sollte_Gespeichert_Werden = false;
    bool m_loaded = false;
};
