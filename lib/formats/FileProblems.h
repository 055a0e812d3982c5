#pragma once

#include <QString>

// Why the folder cannot be made, why the file cannot be written or read: one German
// sentence without the path, for a message that names the path itself. Every message
// about a file names its reason through these, never through the system's own text.
QString folderProblem(const QString& sDirectory);
QString fileWriteProblem(const QString& sFileName);
QString fileReadProblem(const QString& sFileName);
