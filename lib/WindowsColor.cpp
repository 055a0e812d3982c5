/*
 * Converts between QColor and packed integers by shifting the three colour bytes: 255 is pure red,
 * 0xFF0000 pure blue.
 */
#include "lib/WindowsColor.h"

QColor colorFromWindows(qint64 value)
{
    if (value < 0 || value > 0xFFFFFF)
        return {};
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor colorFromWindows(const QVariant& value)
{
    if (value.isNull())
        return {};
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? colorFromWindows(number) : QColor();
}

// An invalid colour gives 0, the same as black.
int windowsColorValue(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}
