#pragma once

#include "dialogs/EditorDialogBase.h"
#include "dialogs/PickListSql.h"
#include "dialogs/UpDown.h"
#include "lib/AdoQuery.h"
#include "lib/DbErrorBox.h"
#include "lib/SearchKeys.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class DataSetModel;
class DbConnection;
class DbError;
class QButtonGroup;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;

// Base of the search pick lists: a read-only grid over a query of its own, a
// search field with the pick-list keys (Enter accepts; Page Up/Down move ten rows,
// Up/Down one; a released key re-runs the search by the dialog's key rule), the
// sort label labOrderBy set by a click on a column title, the minimum search
// length editSQLAbStelle with its up-down, placement from the user profile and
// Ctrl+Break moving the dialog to 1,1. OK gives 1, Abbrechen and Esc 2; a double
// click on a row is OK. The dialog builds what it needs in its constructor.
class PickListDialog : public EditorDialogBase
{
    Q_OBJECT

public:
    PickListDialog(QWidget* parent, const QString& formName, DbConnection* connection);
    ~PickListDialog() override;

    AdoQuery* searchQuery() const { return m_query; }
    QTableView* grid() const { return m_grid; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QLabel* labOrderBy() const { return m_labOrderBy; }
    QLineEdit* editSQLAbStelle() const { return m_editSQLAbStelle; }
    UpDown* UpDown1() const { return m_upDown; }

    // Text of a field in the grid's current row (empty without one).
    QString currentText(const QString& field) const;
    int currentInteger(const QString& field) const;

    // Runs the search as the dialog's keys and clicks do.
    virtual void MakeSQL() = 0;

protected:
    // Builders, called once by the constructor of the dialog.
    QTableView* createGrid(const QString& name, const picklist::PickColumns& columns);
    // Without a rule a released key runs no search.
    QLineEdit* createSearchEdit(const QString& name, const QString& caption,
                                const std::optional<SearchKeyRule>& rule);
    // "Sortiert nach:" with labOrderBy; a click on a column title then puts that
    // column's field into it and runs the search.
    QLabel* createOrderByLabel(const QString& field);
    // The minimum search length (1 to 10 on the up-down); a text that is not a
    // number is reset to 1 with a warning when the field is left.
    QLineEdit* createMinimumLength(const QString& value);
    // The resource-kind filter of the staff lists (ids 0 to 5), three columns.
    QGroupBox* createResourceKindFilter(const QString& title, QButtonGroup*& items);
    // A captioned control in the search bar; the hint goes to both.
    void addToSearchBar(const QString& captionName, const QString& caption, QWidget* control,
                        const QString& hint = {});
    // The text a search runs with: an empty field becomes "*" (shown); nothing when
    // the text is shorter than the minimum length.
    std::optional<QString> searchTextToRun();
    // The bar with the search controls, above the grid.
    QWidget* searchBar() const { return m_searchBar; }

    // OK, Abbrechen and the help button: named BtnOk, BtnAbbruch and BtnHilfe.
    void nameButtons(bool withHelp);
    void setMoveToCornerOnCtrlBreak(bool on) { m_ctrlBreak = on; }

    // Opens the statement with the hourglass and the grid's controls suspended.
    // When it fails, shows why and opens the fallback the caller builds (none: the
    // error only); when the fallback fails too, only its error is shown, after
    // fallbackFailedMessage. False when the search failed and nothing else was opened
    // (the query is closed).
    bool openSearch(const QStringList& statement, const std::function<QStringList()>& fallback = {},
                    const QString& fallbackFailedMessage = {});

    // Form-level key press before any control sees it; true consumes it.
    virtual bool formKeyPress(QKeyEvent* event);
    // Extra data of a grid row (text colour, check mark); invalid for none.
    virtual QVariant rowData(int row, int column, int role) const;
    // Bold italic title for the sort column.
    void setSortTitleEmphasis(bool on);
    // The grid shows rows anew (after each search).
    virtual void rowsChanged() {}
    // Tells the grid that rowData changed for every row.
    void refreshRowData();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncCurrentRow();
    void titleClicked(int section);
    bool searchEditKey(QKeyEvent* event);

    AdoQuery* m_query;
    DataSetModel* m_model = nullptr;
    class PickListModel* m_view = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_searchBar = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    std::optional<SearchKeyRule> m_keyRule;
    QLabel* m_labOrderBy = nullptr;
    QLineEdit* m_editSQLAbStelle = nullptr;
    UpDown* m_upDown = nullptr;
    bool m_ctrlBreak = false;
};
