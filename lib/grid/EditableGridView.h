#pragma once

#include "lib/grid/NumberCellEditor.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <map>

class EditableGridModel;

// Cell editors of an editable grid, chosen by the column's CellEditor; number
// columns are edited in the number cell editor.
class EditableGridDelegate : public NumberCellDelegate
{
    Q_OBJECT
public:
    using NumberCellDelegate::NumberCellDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A list box wider than its cell grows to show its longest entry whole.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    // The grid keeps refused editors itself.
    bool keepsRefusedText() const override { return false; }
};

// Grid over an EditableGridModel: follows the model's cursor, posts the pending row
// when the user leaves it, Esc discards the pending row (and reaches the dialog when
// there is none), colour cells open the colour dialog. Errors are shown.
class EditableGridView : public QTableView
{
    Q_OBJECT
public:
    explicit EditableGridView(QWidget* parent = nullptr);

    void setGridModel(EditableGridModel* model);
    EditableGridModel* gridModel() const { return m_model; }

    // Writes the text of an open cell editor into the row and closes the editor; false
    // when the text is refused (shown): the editor then stays open with it.
    bool commitOpenEditor();
    // Runs an action on the model; a database error is shown, giving false: under the
    // heading (what could not be done; a general one when none is given), with its text
    // and statement. A refusal the model has worded already is shown as it is.
    bool run(const std::function<void()>& action, const QString& heading = {});
    // Commits the open editor and posts the pending row; false (error shown) when refused.
    bool postPending();
    // The same before the grid's window closes, but a new row still unfinished (a cell it
    // needs empty) is discarded: closing never stores half a row.
    bool postPendingOnClose();
    // Chooses the colour of a row in the colour dialog and posts it at once (see
    // setColourPostsRow).
    bool chooseRowColour(int row);
    // The same for the colour cell at the index (a row may have several).
    bool chooseCellColour(const QModelIndex& index);
    // Off: a chosen colour goes into the pending row and is posted with it, when the
    // cursor leaves the row or on request (on by default).
    void setColourPostsRow(bool on) { m_colourPostsRow = on; }
    // The corner button copies the grid to the clipboard (SYLK).
    void setCornerCopiesGrid(bool on);
    // Edit mode: cells are edited in place; select mode: whole rows, no editing.
    void setEditMode(bool editMode);
    // Widens each column of a fixed list to its widest entry: a cell shows the entry it
    // holds whole also when it is not being edited ("VA-Datum von", "VA-Datum bis" cut
    // alike are misread). Never narrows a column.
    void widenListColumns();

protected:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // True while the focus leaves the editor for a button of the window (not during an
    // explicit commit).
    bool focusMovedToButton(const QWidget* editor) const;
    void followModelCursor(int row);
    void showError(const QString& text);

    EditableGridModel* m_model = nullptr;
    bool m_following = false;
    int m_cursorColumn = 0; // the column of the cursor, kept over reloads
    int m_restructuring = 0;
    bool m_committing = false; // a cell's text is being entered
    bool m_refused = false;    // the model refused it
    bool m_keepEditor = false; // so the editor stays open
    bool m_explicitCommit = false;
    bool m_quietRefusal = false; // a refusal is kept without a message
    bool m_colourPostsRow = true;
    QPointer<QWidget> m_refusedEditor; // the editor of the text refused last, and the text
    QString m_refusedText;
};

// Buttons of a grid's navigation bar.
enum class NavButton
{
    Neu,
    Bearbeiten,
    Speichern,
    Verwerfen,
    Loeschen,
};

// Navigation bar of an editable grid: each button commits the open cell editor and
// runs its action on the model ("Neu" inserts before the current row, or appends).
class GridNavigator : public QWidget
{
    Q_OBJECT
public:
    GridNavigator(EditableGridView* grid, const QList<NavButton>& buttons, QWidget* parent = nullptr);

    QPushButton* button(NavButton which) const;
    void setAppendOnNew(bool append) { m_append = append; }
    // Captions with an accelerator ("&Neu").
    void setAccelerators(bool on);

private:
    void trigger(NavButton which);

    EditableGridView* m_grid;
    std::map<NavButton, QPushButton*> m_buttons;
    bool m_append = false;
};
