/*
 * Runs a statement through m_query and shows its rows in a table view, either straight from
 * m_model or through a proxy. open() replaces the list, clear() closes the query, and the lookups
 * find a column by field name and then read m_model. Row and column numbers pass between the view
 * and m_model without mapping, so a proxy must keep rows and columns in the same places.
 */
#include "admin/JournalGrid.h"

#include "lib/AdoQuery.h"
#include "lib/DbError.h"
#include "lib/NamedWidget.h"
#include "lib/xAdoBib.h"
#include "lib/xQueryReset.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTableView>

// m_model is built from m_query, so the order of the member declarations matters. A proxy handed
// in becomes a child of this object and is deleted with it.
JournalGrid::JournalGrid(const QString& queryName, const QString& gridName, const QList<GridColumn>& columns,
                         QWidget* parent, QAbstractProxyModel* proxy)
    : QObject(parent), m_query(makeNamed<AdoQuery>(queryName, parent)),
      m_model(new DataSetModel(m_query, this)), m_proxy(proxy),
      m_view(makeNamed<QTableView>(gridName, parent))
{
    m_query->setReadOnly(true);
    m_model->setColumns(columns);
    if (m_proxy) {
        m_proxy->setParent(this);
        m_proxy->setSourceModel(m_model);
    }
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->setModel(shownModel());
}

QAbstractItemModel* JournalGrid::shownModel() const
{
    return m_proxy ? static_cast<QAbstractItemModel*>(m_proxy) : m_model;
}

bool JournalGrid::open(DbConnection* connection, const QStringList& lines, QString& error)
{
    m_query->setConnection(connection);
    const xControlsDisabled quiet(m_query);
    CloseQry(m_query);
    try {
        OpenQryAdo(m_query, lines);
        return true;
    } catch (const DbError& e) {
        // The failed query is closed again, which leaves the list empty; exceptions other than
        // DbError pass on to the caller.
        CloseQry(m_query);
        error = e.text();
        if (!e.sql().isEmpty())
            error += QStringLiteral("\n") + e.sql();
        return false;
    }
}

void JournalGrid::clear()
{
    CloseQry(m_query);
}

int JournalGrid::columnOf(const QString& field) const
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->fieldName(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString JournalGrid::fieldOfColumn(int column) const
{
    return m_model->fieldName(column);
}

QVariant JournalGrid::value(int row, const QString& field) const
{
    const int column = columnOf(field);
    // An unknown field or a row outside the model, such as the -1 of currentRow(), gives an
    // invalid QVariant.
    if (column < 0 || row < 0 || row >= m_model->rowCount())
        return {};
    return m_model->data(m_model->index(row, column), Qt::EditRole);
}

int JournalGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

bool JournalGrid::selectRowWhere(const QString& field, const QVariant& wanted)
{
    const int column = columnOf(field);
    if (column < 0)
        return false;
    // The first match wins; without one, the current row stays as it was.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->data(m_model->index(row, column), Qt::EditRole) == wanted) {
            m_view->setCurrentIndex(shownModel()->index(row, 0));
            return true;
        }
    }
    return false;
}
