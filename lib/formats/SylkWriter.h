#pragma once

#include "lib/formats/GridExportData.h"

#include <QString>

#include <optional>

// The grid in SYLK: the title in the first row, the column titles in the second, then
// the rows, every value a quoted text (";" and '"' doubled, line breaks as blanks),
// alternate rows shaded. Lines end with CR LF.
QString gridToSylk(const GridExportData& data);
// The same, telling rowsBuilt its progress; nullopt when it stopped the building.
std::optional<QString> gridToSylk(const GridExportData& data, const RowsBuilt& rowsBuilt);
// The grid as tab-separated text (title line, column titles, rows); a cell with a tab,
// a line break or a leading '"' in double quotes, its '"' doubled.
QString gridToTabText(const GridExportData& data);
std::optional<QString> gridToTabText(const GridExportData& data, const RowsBuilt& rowsBuilt);
