#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole new content of the file: the old content stays
// until everything is written. On failure errorText (when given) gets the reason.
bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* errorText = nullptr);
