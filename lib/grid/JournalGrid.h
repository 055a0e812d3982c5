#pragma once

#include "lib/db/DataSetModel.h"
#include "lib/grid/CellColors.h"

#include <QObject>
#include <QStringList>

#include <functional>

class DbConnection;
class LazyQueryModel;
class QAbstractItemModel;
class QAbstractProxyModel;
class QTableView;
class QWidget;

// Shows a database error of a journal list (with a beep) under "Das Logbuch konnte nicht
// gelesen werden:".
void showJournalError(const QString& text);

// A read-only grid over one statement of a journal: rows are read in batches as the view
// scrolls (row selection, no editing). A statement that fails leaves an empty list; a
// further batch that cannot be read is shown as an error.
class JournalGrid : public QObject
{
    Q_OBJECT

public:
    // keyFields keep the batches in a stable order and find a row again; proxy, when
    // given, stands between the model and the view (colours, captions).
    JournalGrid(const QString& queryName, const QString& gridName, const QList<GridColumn>& columns,
                const QStringList& keyFields, QWidget* parent, QAbstractProxyModel* proxy = nullptr);

    QTableView* view() const { return m_view; }
    LazyQueryModel* model() const { return m_model; }

    // Runs the statement ("~" table markers allowed); on a database error the list is
    // empty and the error text (with the statement) is given back. The statement the list
    // shows already is read again in place: the current row and the scroll position stay.
    bool open(DbConnection* connection, const QStringList& lines, QString& error);
    // Empties the list.
    void clear();

    // The field shown in a column of the view.
    QString fieldOfColumn(int column) const;
    // The value of a field in a row of the view.
    QVariant value(int row, const QString& field) const;
    // The view's current row, or -1.
    int currentRow() const;
    // Makes the row whose field holds the value the current one, reading further batches
    // only up to `rowsToSearch` rows; false when it is not among them.
    bool selectRowWhere(const QString& field, const QVariant& value, int rowsToSearch);

    // Paints every cell in the colours `colors` gives for the field of its column; `current`
    // is true for the view's current cell. A coloured background hides the selection's.
    using CellColorRule = std::function<CellColors(const QString& field, bool current)>;
    void setCellColors(CellColorRule colors);

private:
    QAbstractItemModel* shownModel() const;
    void refreshInPlace();

    LazyQueryModel* m_model;
    QAbstractProxyModel* m_proxy;
    QTableView* m_view;
};
