#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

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

// Told how many rows of a long text are built so far; false stops the building (the
// person cancelled).
using RowsBuilt = std::function<bool(qint64 rows)>;
// Rows built between two reports to a RowsBuilt.
inline constexpr int kRowsPerReport = 256;
