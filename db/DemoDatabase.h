#pragma once

#include <QString>

namespace qndb {

// Creates the demo SQLite database (schema and demo data) at databaseFile and the demo program
// INI at iniFile; documents, templates, user and report folders are made below dataFolder.
// Existing files are replaced. Every target is checked before anything is written, so a
// refusal changes nothing. Returns an empty text on success, otherwise the German error.
QString createDemoFiles(const QString& databaseFile, const QString& iniFile, const QString& dataFolder);

} // namespace qndb
