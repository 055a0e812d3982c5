/*
 * Copies a table into plain texts for export. The two public functions differ only in which
 * columns they choose and where the title comes from; collect() then reads titles and cells from
 * the model in that column order.
 */
#include "lib/GridExportData.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace {

GridExportData collect(const QAbstractItemModel* model, const QList<int>& columns, const QString& title)
{
    GridExportData data;
    data.title = title;
    // Without a model the result has a title but no columns or rows.
    if (!model)
        return data;
    for (int c : columns)
        data.headers.append(model->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c : columns)
            row.append(model->data(model->index(r, c)).toString());
        data.rows.append(row);
    }
    return data;
}

} // namespace

GridExportData gridExportData(const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    QList<int> columns;
    if (model) {
        // Walks the positions on screen and translates each to its model column, so moved columns
        // are exported as shown: with column 2 dragged to the front, the list begins with 2.
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (!header->isSectionHidden(logical))
                columns.append(logical);
        }
    }
    QString title = grid->window() ? grid->window()->windowTitle() : QString();
    if (title.isEmpty())
        title = grid->objectName();
    return collect(model, columns, title);
}

GridExportData modelExportData(const QAbstractItemModel* model, const QString& title)
{
    QList<int> columns;
    for (int c = 0; model && c < model->columnCount(); ++c)
        columns.append(c);
    return collect(model, columns, title);
}
