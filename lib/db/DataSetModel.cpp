/*
 * Copies the rows of a query into its own lists and serves a Qt view from those copies, so
 * painting does not move the query's cursor. The query's change signal leads to a refresh, which
 * resets the model and walks the query from first to last row. Columns come from the declared grid
 * columns or, without them, from the query's fields. The query is held by a guarded pointer that
 * turns null when the query is destroyed, hence the null tests.
 */
#include "lib/db/DataSetModel.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/xQueryReset.h"

DataSetModel::DataSetModel(AdoQuery* query, QObject* parent) : QAbstractTableModel(parent), m_query(query)
{
    if (m_query)
        connect(m_query, &AdoQuery::dataChanged, this, &DataSetModel::refresh);
    refresh();
}

void DataSetModel::setColumns(const QList<GridColumn>& columns)
{
    // While a row is edited the refresh returns early, so new columns show up at the next refresh
    // after the edit.
    m_columns = columns;
    refresh();
}

void DataSetModel::refresh()
{
    // Reading the rows disables and re-enables the query's controls, which can signal a change and
    // lead back here; the flag stops a second reset inside the first.
    if (m_loading)
        return;
    // An inactive query passes this test, so closing the query empties the grid.
    if (m_query && m_query->active() && m_query->state() != DataSetState::Browse)
        return; // a row being edited keeps the rows shown
    m_loading = true;
    beginResetModel();
    takeRows();
    endResetModel();
    m_loading = false;
}

void DataSetModel::requery()
{
    if (!m_query)
        return;
    m_query->close();
    m_query->open();
}

void DataSetModel::takeRows()
{
    // Cleared before the test below, so a closed or destroyed query leaves neither rows nor
    // columns.
    m_shown.clear();
    m_values.clear();
    m_texts.clear();
    if (!m_query || !m_query->active())
        return;

    QList<AdoField*> fields;
    if (m_columns.isEmpty()) {
        for (int i = 0; i < m_query->fieldCount(); ++i) {
            AdoField& f = m_query->field(i);
            fields.append(&f);
            m_shown.append({f.fieldName(), f.fieldName(), f.displayWidth()});
        }
    } else {
        for (const GridColumn& c : m_columns) {
            // Hidden columns and those without a matching field are dropped, so model columns
            // count the shown ones: with the second of three hidden, the third is model column 1.
            AdoField* f = m_query->findField(c.fieldName);
            if (!f || !c.visible)
                continue;
            fields.append(f);
            m_shown.append({f->fieldName(), c.title.isEmpty() ? f->fieldName() : c.title,
                            c.displayWidth > 0 ? c.displayWidth : f->displayWidth()});
        }
    }

    const xControlsDisabled quiet(m_query);
    // The walk below moves the query's own cursor, so its position is kept and restored
    // afterwards.
    const int position = m_query->recNo();
    m_query->first();
    while (!m_query->eof()) {
        QVector<QVariant> values;
        QVector<QString> texts;
        for (AdoField* f : fields) {
            values.append(f->value());
            texts.append(f->asString());
        }
        // Values and texts grow in step with each other and with the shown columns; data() uses
        // the same row and column for both.
        m_values.append(values);
        m_texts.append(texts);
        m_query->next();
    }
    m_query->first();
    // Steps forward from the first row: position 3 takes three steps, while 0 or -1 stays on the
    // first. The end test stops the loop if there are fewer rows.
    for (int i = 0; i < position && !m_query->eof(); ++i)
        m_query->next();
}

QString DataSetModel::fieldName(int column) const
{
    return column >= 0 && column < m_shown.size() ? m_shown.at(column).fieldName : QString();
}

int DataSetModel::displayWidth(int column) const
{
    return column >= 0 && column < m_shown.size() ? m_shown.at(column).displayWidth : 0;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_values.size());
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_values.size() || index.column() >= m_shown.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_texts.at(index.row()).at(index.column());
    // Gives the raw value, so callers can work with a number or date instead of its German text.
    case Qt::EditRole:
        return m_values.at(index.row()).at(index.column());
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers go to Qt's default, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_shown.at(section).title;
    if (role == kFieldNameRole)
        return m_shown.at(section).fieldName;
    if (role == kDisplayWidthRole)
        return m_shown.at(section).displayWidth;
    return {};
}

int fieldColumn(const QAbstractItemModel* model, const QString& field)
{
    for (int c = 0; c < model->columnCount(); ++c) {
        // A model that does not know the role answers with an invalid variant, which reads as
        // empty text and does not match a real field name. The first match wins.
        if (model->headerData(c, Qt::Horizontal, kFieldNameRole)
                .toString()
                .compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}
