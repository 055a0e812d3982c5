#pragma once

#include <QColor>

// Colours of one grid cell; an invalid colour keeps the grid's own.
struct CellColors
{
    QColor background;
    QColor text;
    bool bold = false;
};
