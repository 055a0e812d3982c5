/*
 * Turns colour numbers held in variants or integers into QColor and back. Two readings are kept
 * apart: plain values give their own colour, and numbers marked in the top byte are looked up by
 * index in two parallel tables, one of colours and one of names. colorForDisplay tries the table
 * first and then falls back to the plain reading.
 */
#include "lib/ui/WindowsColor.h"

#include <iterator>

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

int windowsColorValue(const QColor& color)
{
    // Converted first, so that a colour held as HSV or CMYK also gives its RGB parts; red 255,
    // green 128, blue 0 gives 0x0080FF.
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

namespace {

// Default colours of the Windows system colours, by index (COLOR_SCROLLBAR .. COLOR_MENUBAR).
constexpr QRgb kSystemColours[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x0078D7, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0xF0F0F0, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

// Their names as the suite's programs give them, by the same index.
const char* const kSystemColourNames[] = {
    "clScrollBar",
    "clBackground",
    "clActiveCaption",
    "clInactiveCaption",
    "clMenu",
    "clWindow",
    "clWindowFrame",
    "clMenuText",
    "clWindowText",
    "clCaptionText",
    "clActiveBorder",
    "clInactiveBorder",
    "clAppWorkSpace",
    "clHighlight",
    "clHighlightText",
    "clBtnFace",
    "clBtnShadow",
    "clGrayText",
    "clBtnText",
    "clInactiveCaptionText",
    "clBtnHighlight",
    "cl3DDkShadow",
    "cl3DLight",
    "clInfoText",
    "clInfoBk",
    "",
    "clHotLight",
    "clGradientActiveCaption",
    "clGradientInactiveCaption",
    "clMenuHighlight",
    "clMenuBar",
};
// One index serves both tables, but it is checked against the size of kSystemColours alone.
static_assert(std::size(kSystemColourNames) == std::size(kSystemColours));

// The index of a stored system colour, or -1.
int systemColourIndex(const QVariant& value)
{
    if (value.isNull())
        return -1;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok)
        return -1;
    // Keeps the low 32 bits, so the signed and unsigned forms of a stored value agree: -16777211
    // and 4278190085 both become 0xFF000005, index 5.
    const quint32 bits = quint32(number);
    const quint32 high = bits >> 24;
    const quint32 index = bits & 0xFFFFFF;
    if ((high == 0x80 || high == 0xFF) && index < std::size(kSystemColours))
        return int(index);
    return -1;
}

} // namespace

QColor colorForDisplay(const QVariant& value)
{
    const int system = systemColourIndex(value);
    // The table is written 0xRRGGBB, the reverse of stored values, so it must not go through
    // colorFromWindows.
    if (system >= 0)
        return QColor::fromRgb(kSystemColours[system]);
    return colorFromWindows(value);
}

QString windowsSystemColourName(const QVariant& value)
{
    const int system = systemColourIndex(value);
    return system >= 0 ? QString::fromLatin1(kSystemColourNames[system]) : QString();
}
