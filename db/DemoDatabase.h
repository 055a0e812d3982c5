#pragma once

#include <QString>

namespace qndb {

// Creates the demo SQLite database (schema and demo data) at databaseFile and the demo program
// INI at iniFile; documents, templates, user and report folders are made below dataFolder.
// Existing files are replaced. Returns an empty text on success, otherwise the error.
QString createDemoFiles(const QString& databaseFile, const QString& iniFile, const QString& dataFolder);

} // namespace qndb
