#pragma once

#include <QColor>
#include <QVariant>

// Colours as the suite stores them: a Windows colour value 0x00BBGGRR (red in the
// low byte). Values with bits above the 24 colour bits set (system colours, "none")
// stand for no fixed colour.

// The colour of a stored value; invalid for NULL, a non-number or a value outside
// 0 .. 0xFFFFFF.
QColor colorFromWindows(const QVariant& value);
QColor colorFromWindows(qint64 value);
// The stored value of a colour (its alpha is ignored).
int windowsColorValue(const QColor& color);
