#pragma once

#include "lib/formats/GridExportData.h"

#include <QString>

// An HTML page of the grid: the title, the header, a table with the column titles and
// the rows (each value in double quotes unless the data says otherwise), alternate
// rows coloured, then the footer. Every text is escaped.
QString gridToHtml(const GridExportData& data);
