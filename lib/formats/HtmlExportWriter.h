#pragma once

#include "lib/formats/GridExportData.h"

#include <QString>

#include <optional>

// An HTML page of the grid: the title, the header, a table with the column titles and
// the rows (each value in double quotes unless the data says otherwise), alternate
// rows coloured, then the footer. Every text is escaped.
QString gridToHtml(const GridExportData& data);
// The same, telling rowsBuilt its progress; nullopt when it stopped the building.
std::optional<QString> gridToHtml(const GridExportData& data, const RowsBuilt& rowsBuilt);
