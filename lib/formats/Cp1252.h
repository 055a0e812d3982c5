#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows code page 1252, the suite's single-byte text encoding. The five bytes the
// code page leaves undefined (81, 8D, 8F, 90, 9D) map to the C1 controls of the same
// value, as Windows does, so every byte survives a round trip.
namespace cp1252 {

QString toUnicode(QByteArrayView bytes);
// Characters outside the code page become '?'; ok (when given) tells whether all fitted.
QByteArray fromUnicode(QStringView text, bool* ok = nullptr);
// Upper case as the single-byte code page knows it: a letter whose upper case lies
// outside the page (ß, µ) stays as it is; the length never changes.
QString upperCase(QStringView text);
// True when the bytes are well-formed UTF-8.
bool isValidUtf8(QByteArrayView bytes);

} // namespace cp1252
