#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the whole new content of the file: the old content stays
// until everything is written. On failure errorText (when given) gets the German reason
// (fileWriteProblem), for a message that names the file itself.
bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* errorText = nullptr);
