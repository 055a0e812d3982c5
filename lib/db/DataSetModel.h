#pragma once

#include "lib/db/AdoQuery.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>

// Header role that names the field behind a grid column (the grid helpers find
// columns by it; a model without it is searched by its column titles).
inline constexpr int kFieldNameRole = Qt::UserRole + 1;
// Column of a model whose header names the field (kFieldNameRole), ignoring case; -1: none.
int fieldColumn(const QAbstractItemModel* model, const QString& field);
// Header role with a column's display width in characters (0 or none: the grid's default).
inline constexpr int kDisplayWidthRole = Qt::UserRole + 2;

// A grid column: the field it shows, its title, its display width in characters
// (0: the field's own width) and whether it is shown.
struct GridColumn
{
    QString fieldName;
    QString title;
    int displayWidth = 0;
    bool visible = true;
};

// Read-only table model over a query: the rows of the open query, refreshed
// whenever the query tells its controls (open, close, enableControls). Without
// declared columns every field is shown under its own name. The layout state of
// the grid (the query's tag) lives on the query.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(AdoQuery* query, QObject* parent = nullptr);

    AdoQuery* query() const { return m_query; }
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }

    // Takes the query's rows again.
    void refresh();
    // Closes and reopens the query (its SQL runs again); DbError passes to the caller.
    void requery();

    QString fieldName(int column) const;
    int displayWidth(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Column
    {
        QString fieldName;
        QString title;
        int displayWidth = 0;
    };
    void takeRows();

    QPointer<AdoQuery> m_query;
    QList<GridColumn> m_columns;
    QList<Column> m_shown;
    QList<QVector<QVariant>> m_values;
    QList<QVector<QString>> m_texts;
    bool m_loading = false;
};
