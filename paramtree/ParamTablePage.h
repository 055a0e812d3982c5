#pragma once

#include "dialogs/EditorFactory.h"
#include "lib/ui/PageWidget.h"

#include <QAbstractButton>
#include <QVariantMap>

#include <functional>

class LazyQueryModel;
class ParamEditPanel;
class QButtonGroup;
class QLineEdit;
class QTableView;
class QToolButton;
struct ProgramState;
class TDM;

// The page "Parameter-Tabelle" (tsTabelle): the parameter table JYVPARAM in the grid
// grdMain, searched and sorted by statement, edited in the grid or in the edit panel
// beside it, with copy, delete, colour values, description, report and export. Every
// stored or deleted row gets a parameter-journal row once it is stored.
class ParamTablePage : public PageWidget
{
    Q_OBJECT

public:
    using JournalWriter = std::function<void(const QString& name, const QString& action)>;

    ParamTablePage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);
    ~ParamTablePage() override;

    void setJournalWriter(JournalWriter writer) { m_writeJournal = std::move(writer); }
    // The dialog classes the description button creates.
    EditorFactory& editorFactory() { return m_editors; }

    // The width of grdMain, which the user profile keeps.
    int gridWidth() const;
    void setGridWidth(int width);

    QTableView* grdMain() const { return m_grdMain; }
    LazyQueryModel* model() const { return m_model; }
    ParamEditPanel* editPanel() const { return m_panel; }
    QString sParamSort() const { return m_sParamSort; }
    bool dataChanged() const { return m_bDataChanged; }
    // Whether the edit panel holds a row being edited or a new row.
    bool editing() const { return m_rowState != RowState::Browse; }

    // Reopens the rows for the search text and sort column and returns to the row
    // that was current; a row being edited is stored first. DbError passes on.
    void MakeSQLPar();

    void btnParamNeuClick();
    void btnParamEditClick();
    // Stores the row being edited; false (message shown, input kept) when refused.
    bool btnParamPostClick();
    void btnParamCancelClick();
    void btnParamDeleteClick();
    void btnParamCopyClick();
    void btnParamDescriptionClick();
    void btnParamReportClick();
    void btnParamReportDesignerClick();
    void btnParamExportClick();
    void grdMainTitleButtonClick(const QString& fieldName);
    void grdMainIButtonClick();
    void rgrpGridZeilenClick(int index);
    // The colour button of "Zahl 1:" (1) or "Zahl 2:" (2).
    void selectColorClick(int number);

Q_SIGNALS:
    // The menu button btnMenu was pressed: the standard menu belongs below it.
    void menuButtonClicked(QAbstractButton* button);
    // The caption-less button btnNurZumTesten was pressed.
    void testWindowRequested();

protected:
    void openQueries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RowState
    {
        Browse,
        Edit,
        Insert
    };

    void buildToolBar();
    void buildSearchBar();
    void buildGrid();
    void startEditing(RowState state);
    void currentRowChanged(int row);
    void showCurrentRow();
    // True, after telling the person, when the key of the row to store (new, or renamed)
    // belongs to another row already.
    bool keyTaken(const QVariantMap& values);
    // The refusal of a key typed into the grid: empty, or the key of another row; empty
    // when it may be written.
    QString typedKeyRefusal(int row, const QString& field, const QVariant& value) const;
    void afterPost(const QVariantMap& record);
    void moveBy(int step);
    void runSearch();
    void showError(const QString& text);
    void journal(const QString& name, const QString& action);

    ProgramState& m_state;
    TDM& m_dm;
    EditorFactory m_editors;
    JournalWriter m_writeJournal;
    QToolButton* m_btnMenu = nullptr;
    QToolButton* m_btnNurZumTesten = nullptr;
    QLineEdit* m_editSearch = nullptr;
    QButtonGroup* m_rgrpGridZeilen = nullptr;
    QTableView* m_grdMain = nullptr;
    LazyQueryModel* m_model = nullptr;
    ParamEditPanel* m_panel = nullptr;

    QString m_sParamSort;
    QString m_sPARAMNAME_Global;
    QString m_sPARAMVARIANTE_Global;
    bool m_bDataChanged = false;
    RowState m_rowState = RowState::Browse;
    int m_editedRow = -1;
    bool m_posting = false;
};
