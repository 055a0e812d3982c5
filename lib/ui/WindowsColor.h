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

// The colour a stored value shows in a grid: its own colour, or for a Windows system
// colour (0x800000nn or 0xFF0000nn, nn its index) a stand-in, the colour Windows gives
// it by default; invalid for NULL and values standing for no colour.
QColor colorForDisplay(const QVariant& value);

// The name the suite gives a stored Windows system colour ("clWindow" for 0xFF000005 or
// 0x80000005); empty for any other value.
QString windowsSystemColourName(const QVariant& value);
