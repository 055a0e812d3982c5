/*
 * Scrambles passwords in two reversible forms and compares a typed password with a stored one. The
 * hex form masks each byte by itself; the short form shifts each byte by an amount that depends on
 * its position and on the length of the text. Both convert to CP1252 bytes first and work on
 * those.
 */
#include "lib/suite/xDecode.h"

#include "lib/formats/Cp1252.h"
#include "lib/ui/UiServices.h"

#include <algorithm>

namespace {

// The two constants of the suite's scrambling. Changing either makes every stored
// password unreadable: the golden vectors of the tests guard them.
constexpr quint8 kMask64 = 0xA5;    // XOR mask of the hex form
constexpr quint8 kShiftKurz = 0x2D; // shift of the short form

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

QByteArray shifted(const QByteArray& bytes, int direction)
{
    QByteArray result = bytes;
    const int length = int(bytes.size());
    for (int i = 0; i < length; ++i) {
        // "AB" has length 2, so its bytes 65 and 66 move by 47 and 48 to 112 and 114, giving "pr".
        // The length is part of the shift: going back works only on a text of the same length,
        // without added padding.
        const int value = static_cast<unsigned char>(bytes[i]) + direction * (length + i + kShiftKurz);
        // Going back can fall below zero, where % keeps the sign: 10 - 47 = -37 becomes 219.
        result[i] = char(((value % 256) + 256) % 256);
    }
    return result;
}

} // namespace

QString PassVerschl64(const QString& Str, quint8 /*Key*/)
{
    QString result;
    for (const char ch : cp1252::fromUnicode(Str)) {
        // "A" is 0x41, and 0x41 XOR 0xA5 gives "E4".
        const int scrambled = static_cast<unsigned char>(ch) ^ kMask64;
        result += QStringLiteral("%1%2")
                      .arg(uiServices().randomBelow(99), 2, 10, QLatin1Char('0'))
                      .arg(scrambled, 2, 16, QLatin1Char('0'))
                      .toUpper();
    }
    return result;
}

QString PassEntschl64(const QString& Str, quint8 /*Key*/)
{
    QByteArray bytes;
    // The two leading digits of a group are skipped, and an incomplete last group is dropped.
    for (int pos = 0; pos + 4 <= Str.size(); pos += 4) {
        const int high = hexDigit(Str[pos + 2]);
        const int low = hexDigit(Str[pos + 3]);
        // An invalid hex digit does not stop the decoding: the group counts as 80, which the mask
        // turns into 0xF5.
        const int value = (high < 0 || low < 0) ? 80 : high * 16 + low;
        bytes.append(char(value ^ kMask64));
    }
    return cp1252::toUnicode(bytes);
}

std::optional<QString> PassVerschl(const QString& Str)
{
    if (Str.size() > kPassKurzMaxLaenge)
        return std::nullopt;
    return cp1252::toUnicode(shifted(cp1252::fromUnicode(cp1252::upperCase(Str)), +1));
}

QString PassEntschl(const QString& Str)
{
    if (Str.size() > kPassKurzMaxLaenge)
        return {};
    return cp1252::toUnicode(shifted(cp1252::fromUnicode(Str), -1));
}

bool storedPasswordIsEmpty(QStringView stored)
{
    return std::all_of(stored.begin(), stored.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool storedPasswordMatches(const QString& stored, const QString& typed)
{
    bool encodable = false;
    cp1252::fromUnicode(typed, &encodable);
    const std::optional<QString> scrambled = PassVerschl(typed);
    // The typed text is scrambled instead of the stored one being decoded, because padding would
    // change the length and with it every shift. The rest is looked at only after the prefix
    // matched.
    return encodable && scrambled && stored.startsWith(*scrambled) &&
           storedPasswordIsEmpty(QStringView(stored).mid(scrambled->size()));
}
