/*
 * Couples a table view with a lazily read query model, with an optional proxy between them. Rows
 * and columns of the view are used on the query model without mapping, so a proxy must leave their
 * positions alone. open() decides between a fresh start and reading the same statement again in
 * place; in the second case the current row and scroll position are carried over. Errors of
 * opening go back as text, those of later batches come by the model's failed signal.
 */
#include "lib/grid/JournalGrid.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/GridEndReach.h"
#include "lib/grid/GridLayoutStorage.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <utility>

namespace {

// A screen or two of rows: opening a journal reads no more than that.
constexpr int kRowsPerBatch = 64;

// Paints the cells of a journal grid in the colours of a rule.
class CellColorDelegate : public QStyledItemDelegate
{
public:
    CellColorDelegate(JournalGrid* grid, JournalGrid::CellColorRule colors)
        : QStyledItemDelegate(grid->view()), m_grid(grid), m_colors(std::move(colors))
    {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills the option from the model first, so that it does not overwrite the
        // rule's colours.
        QStyledItemDelegate::initStyleOption(option, index);
        const bool current = index == m_grid->view()->currentIndex();
        const CellColors colors = m_colors(m_grid->fieldOfColumn(index.column()), current);
        if (colors.background.isValid()) {
            option->backgroundBrush = colors.background;
            // With this state set the style would paint the highlight over the background brush.
            option->state &= ~QStyle::State_Selected;
        }
        if (colors.text.isValid())
            option->palette.setColor(QPalette::Text, colors.text);
        option->font.setBold(colors.bold);
    }

private:
    JournalGrid* m_grid;
    JournalGrid::CellColorRule m_colors;
};

} // namespace

const QString kJournalUnreadable = QStringLiteral("Das Logbuch konnte nicht gelesen werden:");

void showJournalError(const QString& text)
{
    showDbErrorText(kJournalUnreadable, text);
}

JournalGrid::JournalGrid(const QString& queryName, const QString& gridName, const QList<GridColumn>& columns,
                         const QStringList& keyFields, QWidget* parent, QAbstractProxyModel* proxy)
    : QObject(parent), m_model(makeNamed<LazyQueryModel>(queryName, nullptr, this)), m_proxy(proxy),
      m_view(makeNamed<QTableView>(gridName, parent))
{
    m_model->setColumns(columns);
    m_model->setBatchSize(kRowsPerBatch);
    // Without a table name the keys do not make the rows editable; they order the batches and
    // identify the current row on a refresh.
    if (!keyFields.isEmpty())
        m_model->setUpdateTable(QString(), keyFields);
    connect(m_model, &LazyQueryModel::failed, this, &showJournalError);
    if (m_proxy) {
        // From here on the grid owns the proxy.
        m_proxy->setParent(this);
        m_proxy->setSourceModel(m_model);
    }
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->setModel(shownModel());
    reachEndReadsAllRows(m_view);
    GridLayoutStorage::of(m_view); // display widths, titles readable
}

QAbstractItemModel* JournalGrid::shownModel() const
{
    return m_proxy ? static_cast<QAbstractItemModel*>(m_proxy) : m_model;
}

bool JournalGrid::open(DbConnection* connection, const QStringList& lines, QString& error)
{
    SqlLines statement; // lines joined as a query joins them, so that every "~" is found
    statement.setLines(lines);
    // Compared before the calls below change what the model holds. After a failed attempt the
    // model is closed, so the next call starts afresh.
    const bool sameList =
        m_model->isOpen() && m_model->connection() == connection && m_model->statement() == statement.text();
    // setConnection() closes the model, so an unchanged connection must not be set again, or
    // nothing would be left to refresh.
    if (m_model->connection() != connection)
        m_model->setConnection(connection);
    m_model->setStatement(statement.text());
    try {
        if (sameList)
            refreshInPlace();
        else
            m_model->open();
        return true;
    } catch (const DbError& e) {
        m_model->close();
        error = e.text();
        if (!e.sql().isEmpty())
            error += QStringLiteral("\n\n") + e.sql();
        return false;
    }
}

void JournalGrid::refreshInPlace()
{
    const int scrolled = m_view->verticalScrollBar()->value();
    const int current = currentRow();
    // The model has a current row of its own, and its refresh follows that one's key values, so
    // the view's row is handed over first.
    m_model->setCurrentRow(current);
    m_model->refresh(); // the model's current row follows its key values
    // Given -1, the model falls back to row 0 when it has rows; a view without a current row is to
    // stay without one.
    const int row = current >= 0 ? m_model->currentRow() : -1;
    if (row >= 0) {
        const QModelIndex index = shownModel()->index(row, qMax(0, m_view->currentIndex().column()));
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    }
    // Last, because making an index current can scroll the view to it.
    m_view->verticalScrollBar()->setValue(scrolled);
}

void JournalGrid::clear()
{
    m_model->close();
}

void JournalGrid::setCellColors(CellColorRule colors)
{
    m_view->setItemDelegate(new CellColorDelegate(this, std::move(colors)));
}

QString JournalGrid::fieldOfColumn(int column) const
{
    return m_model->fieldName(column);
}

QVariant JournalGrid::value(int row, const QString& field) const
{
    if (row < 0 || row >= m_model->rowCount())
        return {};
    return m_model->value(row, field);
}

int JournalGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool JournalGrid::selectRowWhere(const QString& field, const QVariant& wanted, int rowsToSearch)
{
    if (currentRow() >= 0 && m_model->value(currentRow(), field) == wanted)
        return true; // already there: the view stays where it is
    for (int row = 0;; ++row) {
        // Rows already held are searched in full; the limit governs reading. With 64 rows held and
        // rowsToSearch 100, one more batch of 64 is read, and at row 128 the search ends.
        if (row >= m_model->rowCount()) {
            if (row >= rowsToSearch || !m_model->canFetchMore())
                return false;
            m_model->fetchMore();
            // A fetch that adds no row, at the end or on an error, ends the search.
            if (row >= m_model->rowCount())
                return false;
        }
        if (m_model->value(row, field) == wanted) {
            m_view->setCurrentIndex(shownModel()->index(row, 0));
            return true;
        }
    }
}
