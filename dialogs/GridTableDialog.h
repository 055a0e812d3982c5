#pragma once

#include "dialogs/EditorDialogBase.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"

class AdoQuery;
class TDM;

// Base of the editors that show one table in an editable grid and store each row
// when it is posted: a query of the dialog's own on the program's connection, the
// grid and its navigation bar. OK commits the open cell and posts the pending row
// (a refused post keeps the dialog open), a new row still without a required cell is
// discarded; Abbrechen and Esc discard it. Rows posted before stay stored either way.
class GridTableDialog : public EditorDialogBase
{
    Q_OBJECT

public:
    GridTableDialog(QWidget* parent, TDM* dm, const QString& formName, const QString& caption);

    AdoQuery* query() const { return m_query; }
    EditableGridModel* model() const { return m_model; }
    EditableGridView* grid() const { return m_grid; }
    GridNavigator* navigator() const { return m_navigator; }

protected:
    // Builds the model over the table, the grid and the navigation bar.
    void setUpGrid(const QString& table, const QStringList& keyFields, QList<EditableColumn> columns,
                   const QList<NavButton>& buttons);
    // Opens the rows of the query's SQL; a failure is shown and disables OK, the
    // grid and its navigation bar.
    bool openRows();
    // Keeps target at the integer field of the current row (-1 when the table is
    // closed or the field empty), for a caller that uses the dialog as a pick list.
    void followCurrentRow(const QString& fieldName, int& target);
    bool save() override;
    void discard() override;

    TDM* dataModule() const { return m_dm; }

private:
    TDM* m_dm;
    AdoQuery* m_query;
    EditableGridModel* m_model = nullptr;
    EditableGridView* m_grid = nullptr;
    GridNavigator* m_navigator = nullptr;
};
