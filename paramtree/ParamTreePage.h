#pragma once

#include "lib/ui/PageWidget.h"

#include <QModelIndex>

#include <functional>

class QAction;
class QComboBox;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class QTreeView;
struct ProgramState;
class TDM;

// What the page needs from the main window.
struct ParamTreeHost
{
    // Writes PARAMINT1 of the calendar parameter (Kalender / "1"); false with the
    // error text when it could not be stored.
    std::function<bool(int paramInt1, QString& errorText)> writeCalendar;
    // Writes a parameter-journal row (name, action text).
    std::function<void(const QString& name, const QString& action)> writeJournal;
};

// The page "Parameter Einstellungen": the parameter tree, its hint panel, the
// node number, the floating help button, the search and tree bar and the popup
// menu. A node that should run its setting is handed on with nodeActivated.
class ParamTreePage : public PageWidget
{
    Q_OBJECT

public:
    // The tree alone, without program state or database (no user, no language).
    explicit ParamTreePage(QWidget* parent = nullptr);
    // The page of the main window: user short name and language (sSprache) come from the
    // state, the stored choices from the data module.
    ParamTreePage(const ProgramState& state, TDM& dm, ParamTreeHost host, QWidget* parent = nullptr);
    ~ParamTreePage() override;

    // User short name and language (sSprache) are read from here when set.
    void setProgramState(const ProgramState* state) { m_state = state; }
    void setHost(ParamTreeHost host) { m_host = std::move(host); }

    // Shows the stored calendar choice.
    void startUpCompleted() override;
    // The company selector: the installation's companies (block base iFirmenBlock) with the
    // user's company chosen; hidden when the user has no company (iUserFirmenID below 0).
    void showCompanies(int iFirmenBlock, int iUserFirmenID);

    QTreeView* treeView() const { return m_tree; }
    QStandardItemModel* model() const { return m_model; }
    QComboBox* companySelector() const { return m_cboFirmaParam; }
    QLabel* companyLabel() const { return m_labFirmaParam; }

    // Rebuilds the tree from the catalogue (no database needed).
    void xBaum_Dynamisch_Erzeugen();
    // Shows the stored calendar choice (PARAMINT1 of Kalender / "1") on the
    // nodes 50 and 51: 1 marks "Outlook/Exchange", anything else "Nicht verwenden".
    void showCalendarChoice(int paramInt1);

    // The selected node (invalid when none).
    QModelIndex selectedNode() const;
    void selectNode(const QModelIndex& index);

    // Handlers, callable by the main window (F1, F3) and by tests.
    void nodeClicked(const QModelIndex& index);
    void nodeHovered(const QModelIndex& index, const QPoint& viewportPos);
    void search();
    void openNodeHelp();
    void showWikiHelp(bool english);
    void updatePopupItems();
    void openChoiceDialogHelp();
    void exportTree();
    void expandAllNodes();
    void collapseAllNodes();

Q_SIGNALS:
    // A node was double-clicked, a leaf clicked or Enter pressed on a node.
    void nodeActivated(int number, const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void showNode(const QModelIndex& index, bool furtherOptions);
    void activate(const QModelIndex& index);
    void toggleCalendarChoice(const QModelIndex& index);
    void nodeExpanded();
    void showPopup(const QPoint& globalPos);
    bool showCaptionToolTip(QHelpEvent* event);
    QStandardItem* itemNumbered(int number) const;
    QString language() const;
    QString userShortName() const;

    const ProgramState* m_state = nullptr;
    TDM* m_dm = nullptr;
    ParamTreeHost m_host;
    QStandardItemModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QLabel* m_htmllabHinweis = nullptr;
    QLabel* m_labParamNr = nullptr;
    QToolButton* m_panWikiHelp = nullptr;
    QLineEdit* m_editSuchen = nullptr;
    QComboBox* m_cboFirmaParam = nullptr;
    QLabel* m_labFirmaParam = nullptr;
    QPushButton* m_btnTreeViewExport = nullptr;
    QPushButton* m_btnParamBaumOpen = nullptr;
    QPushButton* m_btnParamBaumClose = nullptr;
    QPushButton* m_btnParamBaumSuchen = nullptr;
    QPushButton* m_btnOnlineHelp = nullptr;
    QMenu* m_popFcTreeView1 = nullptr;
    QAction* m_wikiD = nullptr;
    QAction* m_wikiE = nullptr;
};
