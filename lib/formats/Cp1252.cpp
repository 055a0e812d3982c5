/*
 * Converts between CP1252 bytes and UTF-16 text unit by unit. Both directions share the kHigh
 * table: toUnicode() indexes it, byteOf() searches it, and upperCase() asks byteOf() whether a
 * capital still fits.
 */
#include "lib/formats/Cp1252.h"

#include <QStringDecoder>

#include <array>

namespace cp1252 {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Gives -1 when the page has no byte: 0x20AC is entry 0 and gives 0x80, while 0x0080 is in no
// entry and gives -1.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(kHigh.size()); ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString toUnicode(QByteArrayView bytes)
{
    QString result;
    result.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        result.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
    }
    return result;
}

QByteArray fromUnicode(QStringView text, bool* ok)
{
    QByteArray result;
    result.reserve(text.size());
    bool all = true;
    for (const QChar ch : text) {
        const int b = byteOf(ch.unicode());
        if (b < 0)
            all = false;
        result.append(char(b < 0 ? '?' : b));
    }
    if (ok)
        *ok = all;
    return result;
}

QString upperCase(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        const QChar upper = ch.toUpper();
        // ÿ becomes Ÿ, which has the byte 0x9F; a character already outside the page is changed
        // freely.
        result.append(byteOf(upper.unicode()) >= 0 || byteOf(ch.unicode()) < 0 ? upper : ch);
    }
    return result;
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work only when its result becomes a QString; without this variable
    // hasError() would have nothing to report.
    const QString ignored = decoder.decode(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}

} // namespace cp1252
