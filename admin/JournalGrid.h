#pragma once

#include "lib/DataSetModel.h"

#include <QObject>
#include <QStringList>

class AdoQuery;
class DbConnection;
class QAbstractItemModel;
class QAbstractProxyModel;
class QTableView;
class QWidget;

// A read-only grid over one statement of a journal: the query, its model and the view
// (row selection, no editing). A statement that fails leaves an empty list.
class JournalGrid : public QObject
{
    Q_OBJECT

public:
    // proxy, when given, stands between the model and the view (colours, captions).
    JournalGrid(const QString& queryName, const QString& gridName, const QList<GridColumn>& columns,
                QWidget* parent, QAbstractProxyModel* proxy = nullptr);

    QTableView* view() const { return m_view; }
    AdoQuery* query() const { return m_query; }
    // The model the view shows.
    QAbstractItemModel* shownModel() const;

    // Runs the statement ("~" table markers allowed); on a database error the list is
    // empty and the error text (with the statement) is given back.
    bool open(DbConnection* connection, const QStringList& lines, QString& error);
    // Empties the list.
    void clear();

    // The field shown in a column of the view.
    QString fieldOfColumn(int column) const;
    // The value of a field in a row of the view.
    QVariant value(int row, const QString& field) const;
    // The view's current row, or -1.
    int currentRow() const;
    // Makes the row whose field holds the value the current one; false when there is none.
    bool selectRowWhere(const QString& field, const QVariant& value);

private:
    int columnOf(const QString& field) const;

    AdoQuery* m_query;
    DataSetModel* m_model;
    QAbstractProxyModel* m_proxy;
    QTableView* m_view;
};
