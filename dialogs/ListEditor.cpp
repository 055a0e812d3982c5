/*
 * Shows a declared list in a string grid and writes the edited texts back as a whole. The
 * constructor builds the grid, loadList() fills it and keeps two records of what was read: the
 * stored rows (m_asRead) and the texts on screen (m_shownRows). save() hands the grid's texts and
 * m_asRead to the parse, key and save routines of the declaration, so it relies on the last load.
 * An event filter on the open cell editors lets double-clicks and the grid's pop-up menu work over
 * a cell being edited.
 */
#include "dialogs/ListEditor.h"

#include "dialogs/StringGrid.h"
#include "lib/db/DbError.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The cell editors pass a double-click on to the dialog: the editor is open on
// the current cell, so a person's double-click lands on it, not on the grid.
class DoubleClickDelegate : public QStyledItemDelegate
{
public:
    DoubleClickDelegate(QObject* watcher, QObject* parent) : QStyledItemDelegate(parent), m_watcher(watcher)
    {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base class may return no editor for a cell, so the filter goes only on a real one.
        if (editor)
            editor->installEventFilter(m_watcher);
        return editor;
    }

private:
    QObject* m_watcher;
};

// Whether a row the list always stores (one with a preset) has no stored row yet.
bool presetRowMissing(const ListDeclaration& spec, const ListAsRead& asRead)
{
    // A preset row counts as missing when it lies beyond the rows read or is a gap among them.
    // With presets "A", "", "B" and two rows read, row 2 is past the end and the answer is true.
    for (int row = 0; row < spec.presets.size(); ++row)
        if (!spec.presets.at(row).isEmpty() && (row >= asRead.size() || !asRead.at(row)))
            return true;
    return false;
}

} // namespace

ListEditor::ListEditor(QWidget* parent, const QString& formName, AdoQuery* qry, ListDeclaration spec)
    : EditorDialogBase(parent, EditorFamily::Grid, formName), m_qry(qry), m_spec(std::move(spec))
{
    // From here on only m_spec may be used, as spec has been moved from.
    m_grid = makeStringGrid(this, QStringLiteral("sgrd"), listTitles(m_spec), m_spec.rows);
    m_grid->setShowGrid(true);
    for (int c = 0; c < m_spec.columns.size(); ++c) {
        m_grid->setColumnWidth(c, m_spec.columns.at(c).width);
        if (m_spec.columns.at(c).kind == ListCellKind::Label)
            setColumnFixed(m_grid, c);
    }
    applyGridMode(m_grid, true);
    m_grid->setItemDelegate(new DoubleClickDelegate(this, m_grid));
    contentLayout()->addWidget(m_grid, 1);
    resetRows();

    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (m_doubleClickSaves)
            okAction();
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { reportLongCell(row, column); });
}

bool ListEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The cast is valid only because isWidgetType() is tested first.
    const bool cellEditor = watched->isWidgetType() && m_grid->isAncestorOf(static_cast<QWidget*>(watched));
    if (cellEditor && event->type() == QEvent::MouseButtonDblClick && m_doubleClickSaves) {
        okAction();
        // Returning true ends the event here, so the cell editor does not also act on the
        // double-click.
        return true;
    }
    // The grid's pop-up menu, not the editor's own, over an open cell.
    if (cellEditor && event->type() == QEvent::ContextMenu && !m_grid->actions().isEmpty()) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("popGrid"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The actions stay the grid's own: the menu only borrows them and deletes itself on
        // closing.
        menu->addActions(m_grid->actions());
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return EditorDialogBase::eventFilter(watched, event);
}

QList<QStringList> ListEditor::gridRows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        rows.append(rowTexts(m_grid, row));
    return rows;
}

void ListEditor::setColumnTitle(int column, const QString& title)
{
    // The column must be a valid index, since it is not checked here.
    m_spec.columns[column].title = title;
    m_grid->setHorizontalHeaderLabels(listTitles(m_spec));
}

void ListEditor::resetRows()
{
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < m_spec.columns.size(); ++c) {
            const ListColumn& column = m_spec.columns.at(c);
            // value() gives an empty text past the end, so labels and presets may be shorter than
            // the grid.
            if (column.kind == ListCellKind::Label)
                cells.append(column.rowLabels.value(row));
            else if (c == m_spec.decidingColumn)
                cells.append(m_spec.presets.value(row));
            else
                cells.append(QString());
        }
        setRowTexts(m_grid, row, cells);
    }
}

void ListEditor::loadList()
{
    // What an earlier load left is dropped first, so a repeated load starts from the declared
    // number of rows.
    m_loadError.clear();
    m_asRead.clear();
    setStringGridRows(m_grid, m_spec.rows);
    resetRows();
    if (!m_qry)
        return;
    try {
        BusyCursor busy;
        const QList<QStringList> rows = loadListRows(m_qry, m_spec, nullptr, &m_asRead);
        // Every stored row is shown (and so written back): more rows than declared
        // make the grid longer.
        if (rows.size() > m_grid->rowCount()) {
            // With 99 rows declared and 120 stored, the grid grows to 120. The label columns are
            // then fixed again and the texts reset, to cover the added rows too.
            setStringGridRows(m_grid, int(rows.size()));
            for (int c = 0; c < m_spec.columns.size(); ++c)
                if (m_spec.columns.at(c).kind == ListCellKind::Label)
                    setColumnFixed(m_grid, c);
            resetRows();
        }
        for (int row = 0; row < rows.size(); ++row) {
            QStringList cells = rows.at(row);
            for (int c = 0; c < m_spec.columns.size(); ++c)
                if (m_spec.columns.at(c).kind == ListCellKind::Label)
                    cells[c] = m_spec.columns.at(c).rowLabels.value(row);
            setRowTexts(m_grid, row, cells);
        }
    } catch (const DbError& e) {
        // The error is only kept here; loadOnShow() passes it on.
        m_loadError = dbErrorText(kListUnreadable, e);
    }
    // Taken after a failed load too, so the comparison in reportLongCell() then runs against the
    // reset grid.
    m_shownRows = gridRows();
}

void ListEditor::loadOnShow()
{
    if (!m_loadError.isEmpty())
        setLoadFailed(m_loadError);
    m_grid->setFocus();
}

// A typed text longer than its column allows is reported when its cell becomes
// the current one (its editor opens), as it will be on save; a stored text left
// as shown is kept whole.
void ListEditor::reportLongCell(int row, int column)
{
    // Qt reports -1 when no cell is current.
    if (column < 0 || column >= m_spec.columns.size())
        return;
    const ListColumn& spec = m_spec.columns.at(column);
    if (spec.length != ListLength::CutAndReport || spec.maxChars <= 0)
        return;
    const QString text = cellText(m_grid, row, column).trimmed();
    // Both sides are trimmed, so added blanks at the ends alone do not make a stored text count as
    // typed.
    if (m_shownRows.value(row).value(column).trimmed() == text)
        return;
    if (text.size() > spec.maxChars)
        uiServices().messageDlg(xMessageText(spec.tooLongMessage, {text}), MsgDlgType::Error, mbOK);
}

bool ListEditor::save()
{
    // Text still in an open cell editor must reach the grid before the rows are compared and read.
    commitActiveEditor(m_grid);
    if (!m_qry)
        return false;
    // The write is skipped only when all three hold; a preset row not yet stored forces it even if
    // nothing was typed.
    if (gridAsLoaded() && !changedBesideList() && !presetRowMissing(m_spec, m_asRead))
        return true;
    const ListParsed parsed = parseListRows(m_spec, gridRows(), m_asRead);
    if (parsed.problem) {
        uiServices().messageDlg(parsed.problem->message, MsgDlgType::Warning, mbOK);
        m_grid->setCurrentCell(parsed.problem->row, parsed.problem->column);
        return false;
    }
    for (const QString& notice : parsed.notices)
        uiServices().messageDlg(notice, MsgDlgType::Error, mbOK);
    // Rows neither emptied nor added keep the keys they were read with.
    QList<ListRecord> records = parsed.records;
    // Must come before saveList(), which spares rows from the delete by their read keys.
    keepReadKeys(m_spec, records, m_asRead);
    BusyCursor busy;
    // writeBeforeList() runs inside the list's transaction, so both succeed or fail together. A
    // DbError is not caught here and goes to the caller.
    saveList(m_qry, m_spec, records, [this](AdoQuery* qry) { writeBeforeList(qry); });
    return true;
}
