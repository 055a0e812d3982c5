#pragma once

#include "lib/formats/GridExportData.h"

#include <QString>

// The grid in SYLK: the title in the first row, the column titles in the second, then
// the rows, every value a quoted text, alternate rows shaded. Lines end with CR LF.
QString gridToSylk(const GridExportData& data);
// The grid as tab-separated text (title line, column titles, rows).
QString gridToTabText(const GridExportData& data);
