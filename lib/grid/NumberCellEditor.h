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
// other cells as QStyledItemDelegate edits them.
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

private:
    void refuse(NumberCellEditor* editor) const;
    mutable bool m_refusing = false;
};

// Edits the number columns of a grid in number cell editors.
void useNumberCellEditors(class QAbstractItemView* view);
