#pragma once

#include "db/SqlDialect.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlDatabase;

namespace qndb {

// Password of the demo administrator ADMIN (handed to the program by scripts/demo).
inline constexpr const char* kDemoAdminPassword = "demo";

struct DemoRow
{
    QString table;
    QStringList columns;
    QVariantList values; // QString, int, double, QDate (date) or QDateTime (date and time)
};

// The demo data set. dataFolder is the folder of the demo's files (documents, templates);
// the document parameters point below it. The login journal and the register of running
// programs are dated around today, so that the pages filtered from today on show rows.
QList<DemoRow> demoRows(const QString& dataFolder, const QDate& today);

// Inserts the demo data set with bound values, all in one transaction. Returns an empty
// text on success, otherwise the failing table and the database's error text.
QString insertDemoData(QSqlDatabase& db, SqlDialect dialect, const QString& dataFolder,
                       const QDate& today = QDate::currentDate());

// The program INI of the demo: SQLite database file, user, report and document folders
// below dataFolder, no update folder.
QString demoIniText(const QString& dataFolder, const QString& databaseFile);

} // namespace qndb
