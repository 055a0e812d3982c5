#include "lib/grid/GridExportRows.h"

#include "lib/db/DataSetModel.h"
#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/WorkProgress.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTableView>

namespace {

// Rows prepared between two reports to the progress window.
constexpr int kRowsPerUpdate = 256;

// Reads every row of the model: a lazy model in one statement (DbError passes on);
// false when the person cancelled.
bool readToTheEnd(QAbstractItemModel* model)
{
    QAbstractItemModel* source = model;
    while (auto* proxy = qobject_cast<QAbstractProxyModel*>(source))
        source = proxy->sourceModel();
    if (auto* lazy = qobject_cast<LazyQueryModel*>(source)) {
        // A grid whose opening failed holds no rows but is not empty: it is read again.
        if (!lazy->isOpen() && lazy->readFailed())
            lazy->open();
        if (!lazy->fetchAll())
            return false;
        if (lazy->readFailed())
            throw DbError(lazy->readError());
    }
    while (model->canFetchMore({}))
        model->fetchMore({});
    return true;
}

// The rows of the model in the columns; below 0 every row (read first), else at most
// that many of the rows the model holds, nothing read.
std::optional<GridExportData> collect(QAbstractItemModel* model, const QList<int>& columns,
                                      const QString& title, int heldRows = -1)
{
    GridExportData data;
    data.title = title;
    if (!model)
        return data;
    WorkProgress progress(QStringLiteral("Tabelle ausgeben"));
    if (heldRows < 0 && !readToTheEnd(model))
        return std::nullopt;
    const int rows = heldRows < 0 ? model->rowCount() : qMin(heldRows, model->rowCount());
    progress.setStep(QStringLiteral("Die Zeilen werden aufbereitet ..."), rows);
    for (int c : columns) {
        data.headers.append(model->headerData(c, Qt::Horizontal).toString());
        data.displayWidths.append(model->headerData(c, Qt::Horizontal, kDisplayWidthRole).toInt());
    }
    data.rows.reserve(rows);
    data.values.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        if (r % kRowsPerUpdate == 0 && !progress.update(r))
            return std::nullopt;
        QStringList row;
        QVariantList values;
        row.reserve(columns.size());
        values.reserve(columns.size());
        for (int c : columns) {
            const QModelIndex index = model->index(r, c);
            row.append(model->data(index).toString());
            values.append(model->data(index, Qt::EditRole));
        }
        data.rows.append(row);
        data.values.append(values);
    }
    return data;
}

QList<int> shownColumns(const QTableView* grid)
{
    QAbstractItemModel* model = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    QList<int> columns;
    if (model) {
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                columns.append(logical);
        }
    }
    return columns;
}

QString gridTitle(const QTableView* grid)
{
    QString title = grid->window() ? grid->window()->windowTitle() : QString();
    return title.isEmpty() ? grid->objectName() : title;
}

} // namespace

std::optional<GridExportData> gridExportData(const QTableView* grid)
{
    return collect(grid->model(), shownColumns(grid), gridTitle(grid));
}

GridExportData gridRowsHeld(const QTableView* grid, int maxRows)
{
    return collect(grid->model(), shownColumns(grid), gridTitle(grid), qMax(0, maxRows))
        .value_or(GridExportData());
}

std::optional<GridExportData> modelExportData(QAbstractItemModel* model, const QString& title)
{
    QList<int> columns;
    for (int c = 0; model && c < model->columnCount(); ++c)
        columns.append(c);
    return collect(model, columns, title);
}
