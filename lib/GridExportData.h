#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QTableView;

// What a grid export writes: a title, the column titles and the rows as the grid
// shows them.
struct GridExportData
{
    QString title;
    QStringList headers;
    QList<QStringList> rows;
};

// The visible columns of a grid in their shown order; the title is the caption of
// the grid's window, or the grid's name when the window has none.
GridExportData gridExportData(const QTableView* grid);
// Every column of a model in model order.
GridExportData modelExportData(const QAbstractItemModel* model, const QString& title);
