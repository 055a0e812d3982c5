#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QAbstractItemModel;
class QTableView;

// What a grid export writes: a title, the column titles and the rows as the grid
// shows them, with the stored values behind them (for typed cells). HTML pages show
// the header above the table (the title when empty) and the footer below it.
struct GridExportData
{
    QString title;
    QStringList headers;
    QList<QStringList> rows;
    QList<QVariantList> values;
    QList<int> displayWidths; // characters; 0: none given
    QString header;
    QString footer;
    bool quoteValues = true; // each value in double quotes
};

// The visible columns of a grid in their shown order, every row of its model (a
// model that reads its rows lazily reads the rest first, in one statement; DbError
// when that fails); the title is the caption of the grid's window, or the grid's
// name when the window has none. Never part of the rows.
GridExportData gridExportData(const QTableView* grid);
// Every column of a model in model order; DbError as above.
GridExportData modelExportData(QAbstractItemModel* model, const QString& title);
