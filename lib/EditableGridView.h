#pragma once

#include "lib/NumberCellEditor.h"

#include <QList>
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

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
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

    // Writes the text of an open cell editor into the row and closes the editor.
    void commitOpenEditor();
    // Runs an action on the model; a database error is shown, giving false.
    bool run(const std::function<void()>& action);
    // Commits the open editor and posts the pending row; false (error shown) when refused.
    bool postPending();
    // Chooses the colour of a row in the colour dialog and posts it at once.
    bool chooseRowColour(int row);
    // The same for the colour cell at the index (a row may have several).
    bool chooseCellColour(const QModelIndex& index);
    // The corner button copies the grid to the clipboard (SYLK).
    void setCornerCopiesGrid(bool on);
    // Edit mode: cells are edited in place; select mode: whole rows, no editing.
    void setEditMode(bool editMode);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void followModelCursor(int row);
    void showError(const QString& text);

    EditableGridModel* m_model = nullptr;
    bool m_following = false;
    int m_restructuring = 0;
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
