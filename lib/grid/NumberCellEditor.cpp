#include "lib/grid/NumberCellEditor.h"

#include "lib/ui/UiServices.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

std::optional<NumberCellSpec> numberSpecOf(const QModelIndex& index)
{
    if (!index.isValid())
        return std::nullopt;
    const QVariant spec = index.model()->headerData(index.column(), Qt::Horizontal, kNumberCellRole);
    if (!spec.canConvert<NumberCellSpec>() || spec.typeId() != qMetaTypeId<NumberCellSpec>())
        return std::nullopt;
    return spec.value<NumberCellSpec>();
}

bool isCommitKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

QString columnTitle(const QModelIndex& index)
{
    return index.model()
        ->headerData(index.column(), Qt::Horizontal)
        .toString()
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

NumberCellEditor::NumberCellEditor(const NumberCellSpec& spec, const QString& title, QWidget* parent)
    : NumberEdit(spec, title, parent)
{
    setObjectName(QStringLiteral("numberCellEditor"));
}

QWidget* NumberCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    const std::optional<NumberCellSpec> spec = numberSpecOf(index);
    if (!spec)
        return QStyledItemDelegate::createEditor(parent, option, index);
    return new NumberCellEditor(*spec, columnTitle(index), parent);
}

void NumberCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* number = qobject_cast<NumberCellEditor*>(editor)) {
        // Once opened the editor keeps what is typed, whatever the model repaints.
        if (number->property("qnShown").toBool())
            return;
        number->setProperty("qnShown", true);
        number->showValue(index.data(Qt::EditRole));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void NumberCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const
{
    auto* number = qobject_cast<NumberCellEditor*>(editor);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && !number) {
        storeTypedText(line->text(), model, index);
        return;
    }
    if (!number) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    if (!number->changed())
        return;
    if (!number->input().ok) {
        refuse(number);
        return;
    }
    // The model reads the typed text itself, by the same reading and its column's limits.
    model->setData(index, number->text());
}

void NumberCellDelegate::storeTypedText(const QString& typed, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    bool stored;
    {
        // The model's message takes the focus: the editor must not commit once more.
        const QScopedValueRollback guard(m_refusing, true);
        stored = model->setData(index, typed);
    }
    m_textRefused = !stored;
    auto* view = qobject_cast<QAbstractItemView*>(parent());
    if (stored || m_keyCommit || !view)
        return; // a key's commit keeps the editor open itself
    // Refused as the editor lost the focus: the view closes it; a new one opens on the
    // cell with the text typed, so that nothing typed is lost.
    const QPersistentModelIndex cell(index);
    QTimer::singleShot(0, view, [view, cell, typed] {
        if (!cell.isValid())
            return;
        view->setCurrentIndex(cell);
        view->edit(cell);
        if (auto* reopened = qobject_cast<QLineEdit*>(view->indexWidget(cell)))
            reopened->setText(typed);
    });
}

void NumberCellDelegate::refuse(NumberCellEditor* editor) const
{
    if (m_refusing)
        return;
    // The message box takes the focus: the editor stays open with what was typed.
    const QScopedValueRollback guard(m_refusing, true);
    uiServices().messageDlg(editor->input().message, MsgDlgType::Error, mbOK);
}

bool NumberCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && m_refusing)
        return true;
    auto* number = qobject_cast<NumberCellEditor*>(object);
    if (!number) {
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line && keepsRefusedText() && event->type() == QEvent::KeyPress &&
            isCommitKey(static_cast<QKeyEvent*>(event)->key())) {
            // The text is offered first; a refused one stays in the open editor.
            m_textRefused = false;
            {
                const QScopedValueRollback keyCommit(m_keyCommit, true);
                Q_EMIT commitData(line);
            }
            if (m_textRefused) {
                line->setFocus();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
    const bool refused = number->changed() && !number->input().ok;
    if (!refused)
        return QStyledItemDelegate::eventFilter(object, event);
    // A refused text goes to the view as every entered text does: the view asks for it
    // (setModelData refuses it with the message) and learns that it was refused, so a
    // view that keeps refused editors keeps this one too.
    if (event->type() == QEvent::KeyPress) {
        if (isCommitKey(static_cast<QKeyEvent*>(event)->key())) {
            Q_EMIT commitData(number);
            number->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut)
        Q_EMIT commitData(number); // the base then closes the editor unless the view keeps it
    return QStyledItemDelegate::eventFilter(object, event);
}

void useNumberCellEditors(QAbstractItemView* view)
{
    view->setItemDelegate(new NumberCellDelegate(view));
}
