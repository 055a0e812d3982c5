#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// The whole file; empty when it cannot be read.
QByteArray readFileBytes(const QString& path);

// Replaces the file's content; false when it cannot be written completely.
bool writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace testsupport
