/*
 * Edits the rows of a model in a table, with a widget picked per column, and keeps the cursors of
 * view and model on the same row. Typed text goes through the delegate into the model, whose
 * failed signal reports a refusal; commitData turns that into flags which closeEditor,
 * currentChanged and commitOpenEditor read to hold the editor open. A move to another row runs
 * through run, so an error is shown and the view goes back to the model's row. Posting, choosing a
 * colour and the navigation bar commit the open editor first and go on only when that succeeds.
 */
#include "lib/grid/EditableGridView.h"

#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/GridLayoutStorage.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/ui/TypingLimit.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WindowsColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>

namespace {

const EditableGridModel* gridModelOf(const QModelIndex& index)
{
    // Null for an invalid index or one of another model, a proxy included; callers test for it.
    return qobject_cast<const EditableGridModel*>(index.model());
}

void fillItems(QComboBox* box, const EditableColumn& column)
{
    for (const ListItem& item : column.items)
        box->addItem(item.text, item.value);
}

// The text of a cell editor.
QString editorText(const QWidget* editor)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    if (const auto* box = qobject_cast<const QComboBox*>(editor))
        return box->currentText();
    return {};
}

// A number its cell editor refuses.
bool isRefusedNumber(const QWidget* editor)
{
    const auto* number = qobject_cast<const NumberCellEditor*>(editor);
    // A number that was not changed is never refused, so opening a cell and leaving it again
    // cannot trap the user.
    return number && number->changed() && !number->input().ok;
}

// Upper-cases what is typed, keeping the caret where it was.
void typeInUpperCase(QLineEdit* edit)
{
    // textEdited comes from typing only, not from setText, so the slot does not call itself.
    // setText puts the caret at the end: "b" typed between "A" and "C" leaves it at 2, setText
    // moves it to 3, and the last line brings it back to 2.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int caret = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(caret);
    });
}

} // namespace

// ---------------------------------------------------------------- delegate

QWidget* EditableGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    const EditableGridModel* model = gridModelOf(index);
    // Number columns and indexes of a foreign model take the number delegate's editor; below this
    // line the model is known.
    if (!model || model->numberSpec(index.column()))
        return NumberCellDelegate::createEditor(parent, option, index);
    const EditableColumn& column = model->column(index.column());
    const int width = model->textWidth(index.column());
    switch (column.editor) {
    case CellEditor::Text: {
        // A text against the column's pattern is checked when it is entered: what is
        // typed stays visible, a refusal names the column.
        auto* edit = new QLineEdit(parent);
        // A width of 0 or less means that the column sets no limit.
        if (width > 0)
            limitTyping(edit, width);
        if (column.upperCase)
            typeInUpperCase(edit);
        return edit;
    }
    case CellEditor::FixedList: {
        auto* box = new QComboBox(parent);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        fillItems(box, column);
        return box;
    }
    case CellEditor::EditableCombo: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        fillItems(box, column);
        if (width > 0)
            limitTyping(box->lineEdit(), width);
        if (column.upperCase)
            typeInUpperCase(box->lineEdit());
        return box;
    }
    // These get no widget here: the view opens no editor for a null one. Colour cells are served
    // by EditableGridView::edit instead.
    case CellEditor::SpinBox: // a number column: above
    case CellEditor::CheckBox:
    case CellEditor::Colour:
        break;
    }
    return nullptr;
}

void EditableGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    NumberCellDelegate::updateEditorGeometry(editor, option, index);
    // The base class has fitted the editor to the cell; a box only grows from there. A cell of 60
    // pixels with a size hint of 110 gives a box of 110, one of 150 stays at 150. The height is
    // kept.
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->width() < box->sizeHint().width())
            box->resize(box->sizeHint().width(), box->height());
    }
}

void EditableGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    // The number editor is asked for first, here and in setModelData, so that it reaches the base
    // class whatever widget it is built on.
    if (qobject_cast<NumberCellEditor*>(editor)) {
        NumberCellDelegate::setEditorData(editor, index);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        showStoredText(edit, value.toString()); // whole, though longer than what may be typed
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->isEditable())
            showStoredText(box->lineEdit(), value.toString());
        else
            box->setCurrentIndex(value.isNull() ? -1 : box->findData(value.toString(), Qt::UserRole));
        // findData looks for a string and can miss an entry whose data has another type, so a
        // second pass compares both sides as text: a stored 3 then finds an entry holding the
        // number 3. With several matches the last one wins; with none the box stays at -1.
        if (!box->isEditable() && box->currentIndex() < 0 && !value.isNull()) {
            for (int i = 0; i < box->count(); ++i)
                if (box->itemData(i).toString() == value.toString())
                    box->setCurrentIndex(i);
        }
    } else {
        NumberCellDelegate::setEditorData(editor, index);
    }
}

void EditableGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    if (qobject_cast<NumberCellEditor*>(editor)) {
        NumberCellDelegate::setModelData(editor, model, index);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text());
    } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // An editable box gives its text, which need not be in the list; a fixed list gives the
        // data of the chosen entry. With nothing chosen (-1) nothing is written, so a stored value
        // the list does not know survives opening and closing the editor.
        if (box->isEditable())
            model->setData(index, box->currentText());
        else if (box->currentIndex() >= 0)
            model->setData(index, box->currentData());
    } else {
        NumberCellDelegate::setModelData(editor, model, index);
    }
}

void EditableGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    NumberCellDelegate::initStyleOption(option, index);
    const EditableGridModel* model = gridModelOf(index);
    if (model && model->column(index.column()).editor == CellEditor::CheckBox) {
        option->text.clear(); // the check shows the value; the text stays for exports
        option->features &= ~QStyleOptionViewItem::HasDisplay;
    }
}

// ---------------------------------------------------------------- view

void EditableGridView::widenListColumns()
{
    if (!m_model)
        return;
    // The text margins of an item view's cell, left and right.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const EditableColumn& column = m_model->column(c);
        if (column.editor != CellEditor::FixedList || isColumnHidden(c))
            continue;
        int need = 0;
        // For example, with a focus margin of 2 the margins are 2 * (2 + 1) = 6; an entry 80
        // pixels wide then needs 87 with the grid line. A column of 70 becomes 87, one of 120
        // stays.
        for (const ListItem& item : column.items)
            need = qMax(need, fontMetrics().horizontalAdvance(item.text) + margins + (showGrid() ? 1 : 0));
        if (columnWidth(c) < need)
            setColumnWidth(c, need);
    }
}

EditableGridView::EditableGridView(QWidget* parent) : QTableView(parent)
{
    GridLayoutStorage::of(this); // display widths, titles readable
    setItemDelegate(new EditableGridDelegate(this));
    // No model is set yet, so this sets up the view alone.
    setEditMode(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

// The model must not be null: its cursor is read at the end. The order of the connections around
// setModel matters, because Qt calls slots in the order they were connected.
void EditableGridView::setGridModel(EditableGridModel* model)
{
    m_model = model;
    // Rows the model inserts, removes or reloads move the view's current index; that
    // is no move of the user's. Connected before the selection model connects itself,
    // so the guard is up before the selection model moves its current index.
    const auto quiet = [this] { ++m_restructuring; };
    const auto loud = [this] { --m_restructuring; };
    // A counter, not a flag: each "about to" signal raises it and its counterpart lowers it, so
    // nested changes stay guarded until the outermost one is done.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, quiet);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, quiet);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, quiet);
    // A reset closes every editor, a refused one too.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keepEditor = false; });
    setModel(model);
    // Connected after setModel, so the guard falls only after the view and its selection model
    // have dealt with the change.
    connect(model, &QAbstractItemModel::rowsInserted, this, loud);
    connect(model, &QAbstractItemModel::rowsRemoved, this, loud);
    connect(model, &QAbstractItemModel::modelReset, this, loud);
    connect(model, &EditableGridModel::currentRowChanged, this, &EditableGridView::followModelCursor);
    // A failure during commitData marks the text being entered as refused. One that comes at
    // another time is only shown.
    connect(model, &EditableGridModel::failed, this, [this](const QString& text) {
        if (m_committing)
            m_refused = true;
        if (!m_quietRefusal)
            showError(text);
    });
    // The model may have a current row already; the view takes it over without waiting for the
    // next signal.
    followModelCursor(model->currentRow());
}

void EditableGridView::setEditMode(bool editMode)
{
    if (editMode) {
        // Double click is not among the triggers, yet edit() still receives it and uses it for
        // colour cells.
        setEditTriggers(SelectedClicked | EditKeyPressed | AnyKeyPressed);
        setSelectionBehavior(SelectItems);
    } else {
        setEditTriggers(NoEditTriggers);
        setSelectionBehavior(SelectRows);
    }
    setTabKeyNavigation(editMode);
    // Only a model that is set already hears of the mode; one chosen before setGridModel changes
    // the view alone.
    if (m_model)
        m_model->setEditable(editMode);
}

void EditableGridView::showError(const QString& text)
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

bool EditableGridView::run(const std::function<void()>& action, const QString& heading)
{
    // A stopped post gives false without a second message. Exceptions of other types pass through
    // to the caller.
    try {
        action();
        return true;
    } catch (const PostStopped&) {
        // the post check has told why
    } catch (const DbError& e) {
        showError(gridErrorText(e, heading.isEmpty() ? kDbStatementFailedHeading : heading));
    }
    return false;
}

bool EditableGridView::commitOpenEditor()
{
    // The test for null below matters: m_refusedEditor is null when nothing was refused, and two
    // null pointers would compare equal.
    QWidget* open = indexWidget(currentIndex());
    // A refused text keeps its editor open even when the view has left its editing state.
    if (state() != EditingState && !(open && open == m_refusedEditor))
        return true;
    if (QWidget* editor = open) {
        // The flag makes commitData enter a refused text again even when it is unchanged, and show
        // the reason. It is reset on every way out of the block.
        const QScopedValueRollback explicitCommit(m_explicitCommit, true);
        commitData(editor);
        if (m_keepEditor)
            return false;
        // Reached only when the text was accepted; m_keepEditor is false then, so closeEditor
        // really closes.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

bool EditableGridView::focusMovedToButton(const QWidget* editor) const
{
    const QWidget* focus = QApplication::focusWidget();
    // A button in another window does not count, since its click would not lead to a commit in
    // this one. During an explicit commit the answer is false, or the reason would never be shown.
    return !m_explicitCommit && focus && focus != editor && qobject_cast<const QAbstractButton*>(focus) &&
           focus->window() == window();
}

void EditableGridView::commitData(QWidget* editor)
{
    // The message of a refusal takes the focus from the editor: that is no second commit.
    if (m_committing)
        return;
    // Leaving a refused text unchanged (the focus moving on) refuses it again silently;
    // OK and the buttons of the bar say why once more.
    if (!m_explicitCommit && m_keepEditor && editor == m_refusedEditor && editorText(editor) == m_refusedText)
        return;
    // The focus leaving for a button of the window: the button's own commit (OK, the
    // bar) says why a text is refused, so this one refuses silently.
    const QScopedValueRollback quiet(m_quietRefusal, focusMovedToButton(editor));
    // Set while the text is entered: the failed signal then counts as a refusal, and commitData
    // and closeEditor called from inside, as when a message takes the focus, return at once.
    m_committing = true;
    // A number the number cell refuses never reaches the model: it is a refusal too.
    m_refused = isRefusedNumber(editor);
    // A refused number in a quiet commit skips the base class altogether. In all other cases the
    // base class passes the text through the delegate to the model, which may set m_refused by its
    // failed signal.
    if (!m_refused || !m_quietRefusal)
        QTableView::commitData(editor);
    m_committing = false;
    m_refused = m_refused || isRefusedNumber(editor);
    // These three change together. An accepted text clears them, which lets the editor close and
    // the cursor move again.
    m_keepEditor = m_refused;
    m_refusedEditor = m_refused ? editor : nullptr;
    m_refusedText = m_refused ? editorText(editor) : QString();
}

void EditableGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Whether the text is refused is not settled yet, so a request to close in the middle of a
    // commit is dropped.
    if (m_committing)
        return;
    if (hint == QAbstractItemDelegate::RevertModelCache)
        m_keepEditor = false; // Esc: the typed text is given up
    if (m_keepEditor) {
        // Refused: the editor stays with what was typed, for the user to correct.
        editor->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->selectAll();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

bool EditableGridView::postPending()
{
    if (!commitOpenEditor())
        return false;
    // Without a model there is nothing to post, which counts as success.
    return !m_model || run([this] { m_model->post(); }, GridHeading::kSaveRow);
}

bool EditableGridView::postPendingOnClose()
{
    if (!commitOpenEditor())
        return false;
    // Asked only after the open editor was committed, because its text may be what completes the
    // row. The editor is closed by then, so the commit inside postPending finds nothing to do.
    if (m_model && m_model->pendingIsUnfinished())
        m_model->cancel();
    return postPending();
}

bool EditableGridView::chooseRowColour(int row)
{
    if (!m_model)
        return false;
    // Takes the first colour column that may be written; a row with several needs
    // chooseCellColour.
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (m_model->column(c).editor == CellEditor::Colour && !m_model->column(c).readOnly)
            return chooseCellColour(m_model->index(row, c));
    return false;
}

bool EditableGridView::chooseCellColour(const QModelIndex& index)
{
    // The index must belong to the model itself, not to a proxy, because its row is used directly
    // as a row of the model.
    if (!m_model || !m_model->editable() || !index.isValid() || index.model() != m_model)
        return false;
    const int row = index.row();
    const EditableColumn& column = m_model->column(index.column());
    if (column.editor != CellEditor::Colour || column.readOnly)
        return false;
    // Before the dialog opens: a refused text in another cell ends the choice here, and an
    // accepted one is in the row before the colour.
    if (!commitOpenEditor())
        return false;
    const QString field = column.fieldName;
    QColor initial = colorForDisplay(m_model->fieldValue(row, field));
    // A cell without a usable colour starts the dialog at black; cancelling still leaves the cell
    // as it was.
    if (!initial.isValid())
        initial = Qt::black;
    const std::optional<QColor> chosen = uiServices().chooseColor(initial, QString());
    if (!chosen)
        return false;
    return run(
        [&] {
            // Setting and posting share one run, so a failure of either gives false under the same
            // heading.
            m_model->setFieldValue(row, field, windowsColorValue(*chosen));
            if (m_colourPostsRow)
                m_model->post();
        },
        GridHeading::kSetValue);
}

void EditableGridView::setCornerCopiesGrid(bool on)
{
    auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (!corner)
        return;
    corner->setObjectName(QStringLiteral("cornerButton"));
    // Removes every connection from the button to this view, the table's own "select all"
    // included. Without it a click would do both, and repeated calls would add up.
    disconnect(corner, nullptr, this, nullptr);
    if (on)
        connect(corner, &QAbstractButton::clicked, this, [this] { ExportToClipboard(this); });
    else
        connect(corner, &QAbstractButton::clicked, this, &QTableView::selectAll);
}

void EditableGridView::followModelCursor(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // A reload forgets the view's current index: the column the cursor went to stays.
    const int column = currentIndex().isValid() ? currentIndex().column() : qMax(0, m_cursorColumn);
    // setCurrentIndex leads to currentChanged, which must not hand this move back to the model as
    // one of the user's.
    m_following = true;
    // The column is held within the model: column 5 in a model of 4 columns becomes 3.
    setCurrentIndex(m_model->index(row, qMin(column, m_model->columnCount() - 1)));
    m_following = false;
}

void EditableGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Going back calls this method again with m_following set, so that inner call neither bounces
    // the cursor once more nor moves the model.
    if (m_keepEditor && !m_following && previous.isValid()) {
        // The text of the cell left was refused: the cursor stays with its editor.
        m_following = true;
        setCurrentIndex(previous);
        m_following = false;
        return;
    }
    // While rows are inserted, removed or reloaded the current index jumps about; the column
    // remembered is the one from before.
    if (current.isValid() && m_restructuring == 0)
        m_cursorColumn = current.column();
    // A move within the same row ends here, so a pending row stays pending while the user goes
    // from cell to cell.
    if (m_following || m_restructuring > 0 || !m_model || !current.isValid() ||
        current.row() == m_model->currentRow())
        return;
    // Copied, because the move may change the model and with it the index that current refers to.
    const int row = current.row();
    // When the model cannot leave its row, the view returns to the row the model still has.
    if (!run([this, row] { m_model->setCurrentRow(row); }, GridHeading::kMoveRow))
        followModelCursor(m_model->currentRow());
}

void EditableGridView::keyPressEvent(QKeyEvent* event)
{
    // Esc inside an open editor is left to the editor, which gives up its text only; a second Esc
    // then discards the pending row.
    if (event->key() == Qt::Key_Escape && state() != EditingState) {
        if (m_model && m_model->hasPending()) {
            m_model->cancel();
            event->accept();
        } else {
            event->ignore(); // the dialog's Esc
        }
        return;
    }
    QTableView::keyPressEvent(event);
}

bool EditableGridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // False tells the view that no editor was opened. Any other key on a colour cell goes on to
    // the base class, where createEditor yields no widget.
    if (m_model && index.isValid() && m_model->column(index.column()).editor == CellEditor::Colour &&
        (trigger == EditKeyPressed || trigger == DoubleClicked)) {
        chooseCellColour(index);
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

// ---------------------------------------------------------------- navigator

namespace {

struct ButtonText
{
    NavButton which;
    const char* objectName;
    const char* caption;
};

// A button without an entry here is passed over by the constructor. The order of the bar comes
// from the list given there, not from this table.
const ButtonText kButtons[] = {
    {NavButton::Neu, "btnNeu", "Neu"},
    {NavButton::Bearbeiten, "btnBearbeiten", "Bearbeiten"},
    {NavButton::Speichern, "btnSpeichern", "Speichern"},
    {NavButton::Verwerfen, "btnVerwerfen", "Verwerfen"},
    {NavButton::Loeschen, "btnLoeschen", "Löschen"},
};

} // namespace

GridNavigator::GridNavigator(EditableGridView* grid, const QList<NavButton>& buttons, QWidget* parent)
    : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("navGrid"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (NavButton which : buttons) {
        for (const ButtonText& b : kButtons) {
            if (b.which != which)
                continue;
            auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
            button->setObjectName(QString::fromLatin1(b.objectName));
            // In a dialog, Enter would otherwise press a button of the bar that has the focus or
            // comes first.
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, which] { trigger(which); });
            row->addWidget(button);
            m_buttons[which] = button;
        }
    }
    row->addStretch(1);
}

QPushButton* GridNavigator::button(NavButton which) const
{
    const auto it = m_buttons.find(which);
    // Null for a button this bar was not given, so callers must test the result.
    return it == m_buttons.end() ? nullptr : it->second;
}

void GridNavigator::setAccelerators(bool on)
{
    // The caption is built from the table each time, so repeated calls do not pile up "&" and
    // switching off restores the plain text. A caption set elsewhere is overwritten.
    for (const ButtonText& b : kButtons) {
        if (QPushButton* button = this->button(b.which))
            button->setText((on ? QStringLiteral("&") : QString()) + QString::fromUtf8(b.caption));
    }
}

namespace {

const QString& navigatorHeading(NavButton which)
{
    switch (which) {
    case NavButton::Neu:
        return GridHeading::kNewRow;
    case NavButton::Bearbeiten:
        return GridHeading::kEditRow;
    case NavButton::Speichern:
        return GridHeading::kSaveRow;
    case NavButton::Verwerfen:
        return GridHeading::kDiscard;
    // Leaves the switch for the return at the end, which also gives the function a result on every
    // path.
    case NavButton::Loeschen:
        break;
    }
    return GridHeading::kDeleteRow;
}

} // namespace

void GridNavigator::trigger(NavButton which)
{
    EditableGridModel* model = m_grid->gridModel();
    if (!model)
        return;
    // A refused text stops every button, Verwerfen included; the reason has been shown by then.
    if (!m_grid->commitOpenEditor())
        return;
    // The result is not needed: run has shown an error already, and the focus returns to the grid
    // either way.
    m_grid->run(
        [&] {
            switch (which) {
            case NavButton::Neu:
                if (m_append)
                    model->appendRow();
                else
                    model->insertRow();
                break;
            case NavButton::Bearbeiten:
                model->editCurrent();
                break;
            case NavButton::Speichern:
                model->post();
                break;
            case NavButton::Verwerfen:
                model->cancel();
                break;
            case NavButton::Loeschen:
                model->deleteCurrent();
                break;
            }
        },
        navigatorHeading(which));
    m_grid->setFocus();
}
