#pragma once

#include "lib/grid/CellColors.h"
#include "lib/ui/PageWidget.h"

class JournalGrid;
class QButtonGroup;
class QLineEdit;
class QModelIndex;
class QTableView;
struct ProgramState;
class TDM;

// Colours of a cell of the parameter journal: the focused cell white with bold black
// text, the time column light red (also when focused); no colour for the others.
CellColors grdLogCalcCellColors(const QString& fieldName, bool focused);

// The journal of parameter changes (inner page "Parameter" of the journal page), filtered
// by parameter, change text and user and sorted by date, parameter or user.
class ParameterLogPage : public PageWidget
{
    Q_OBJECT

public:
    ParameterLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    JournalGrid* grid() const { return m_grid; }

    // Opens the journal for the filters and the sort choice; DbError passes on.
    void MakeSQLLog();

    void rgrdSortLogClick();
    void btnRefreshLogClick();
    void btnLogExportHtmlClick();
    void btnLogExportClipboardClick();
    void btn_wwDrucken_06Click();

protected:
    void openQueries() override;

private:
    void buildFilters();
    void buildButtons();
    // Runs MakeSQLLog and shows a database error.
    void refreshShowingErrors();

    ProgramState& m_state;
    TDM& m_dm;
    QLineEdit* m_editSearchLogParam = nullptr;
    QLineEdit* m_editSearchLogText = nullptr;
    QLineEdit* m_editSearchLogUser = nullptr;
    QButtonGroup* m_rgrdSortLog = nullptr;
    JournalGrid* m_grid = nullptr;
};
