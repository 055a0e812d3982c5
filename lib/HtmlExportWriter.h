#pragma once

#include "lib/GridExportData.h"

#include <QString>

// An HTML page of the grid: the title, a table with the column titles and the rows,
// each value in double quotes, alternate rows coloured. Every text is escaped.
QString gridToHtml(const GridExportData& data);
