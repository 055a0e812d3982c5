#pragma once

#include "lib/formats/GridExportData.h"

#include <optional>

class QAbstractItemModel;
class QTableView;

// The visible columns of a grid in their shown order, every row of its model (a
// model that reads its rows lazily reads them all first, in one statement from the
// first row; DbError when that fails); the title is the caption of the grid's window,
// or the grid's name when the window has none. Never part of the rows. Long work with
// progress (WorkProgress): nullopt when the person cancelled.
std::optional<GridExportData> gridExportData(const QTableView* grid);
// The same columns and at most maxRows of the rows the grid's model holds now: nothing
// is read (a sample, e.g. to size columns).
GridExportData gridRowsHeld(const QTableView* grid, int maxRows);
// Every column of a model in model order; as above.
std::optional<GridExportData> modelExportData(QAbstractItemModel* model, const QString& title);
