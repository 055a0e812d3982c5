#pragma once

#include "lib/formats/GridExportData.h"

class QAbstractItemModel;
class QTableView;

// The visible columns of a grid in their shown order, every row of its model (a
// model that reads its rows lazily reads the rest first, in one statement; DbError
// when that fails); the title is the caption of the grid's window, or the grid's
// name when the window has none. Never part of the rows.
GridExportData gridExportData(const QTableView* grid);
// Every column of a model in model order; DbError as above.
GridExportData modelExportData(QAbstractItemModel* model, const QString& title);
