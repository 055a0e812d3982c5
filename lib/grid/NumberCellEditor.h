#pragma once

#include "lib/grid/NumberEdit.h"

#include <QStyledItemDelegate>

// Cell editor of a number column: German input ("1,5"), the stored value with all
// its digits, whole numbers only for whole-number columns. A text that is not a
// number is refused with a message naming the column and stays in the editor.
class NumberCellEditor : public NumberEdit
{
    Q_OBJECT
public:
    NumberCellEditor(const NumberCellSpec& spec, const QString& title, QWidget* parent = nullptr);
};

// Item delegate of grids whose models mark number columns (kNumberCellRole): those
// cells are edited in a NumberCellEditor and write only a changed, valid number;
// other cells as QStyledItemDelegate edits them, and a text the model refuses is
// offered again in a new editor on the cell.
class NumberCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    // Whether a text editor whose text the model refused stays open with it (a delegate
    // that writes texts its own way keeps its own rule).
    virtual bool keepsRefusedText() const { return true; }

private:
    void refuse(NumberCellEditor* editor) const;
    // Writes a typed text; when the model refuses it, the cell is edited again with it.
    void storeTypedText(const QString& typed, QAbstractItemModel* model, const QModelIndex& index) const;
    mutable bool m_refusing = false;
    mutable bool m_textRefused = false; // the last text offered was refused
    mutable bool m_keyCommit = false;   // a key commits the editor now
};

// Edits the number columns of a grid in number cell editors.
void useNumberCellEditors(class QAbstractItemView* view);
