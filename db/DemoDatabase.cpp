#include "db/DemoDatabase.h"

#include "db/DemoData.h"
#include "db/SchemaDdl.h"
#include "lib/db/SqliteFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace qndb {

namespace {

QString makeFolders(const QString& dataFolder)
{
    const QDir dir(dataFolder);
    for (const char* sub : {"User", "REPORT", "Dokumente", "Vorlagen"}) {
        if (!dir.mkpath(QString::fromLatin1(sub)))
            return QStringLiteral("Ordner %1 kann nicht angelegt werden.")
                .arg(dir.filePath(QString::fromLatin1(sub)));
    }
    return {};
}

QString createDatabase(const QString& databaseFile, const QString& dataFolder)
{
    if (!QDir().mkpath(QFileInfo(databaseFile).absolutePath()))
        return QStringLiteral("Ordner für %1 kann nicht angelegt werden.").arg(databaseFile);
    if (QFile::exists(databaseFile) && !QFile::remove(databaseFile))
        return QStringLiteral("%1 kann nicht ersetzt werden.").arg(databaseFile);
    const QString connection =
        QStringLiteral("qnadmin-demodb-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databaseFile);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            registerSqliteUnicodeUpper(db);
            error = createSchema(db, SqlDialect::Sqlite);
            if (error.isEmpty())
                error = insertDemoData(db, SqlDialect::Sqlite, dataFolder);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}

QString writeIni(const QString& iniFile, const QString& databaseFile, const QString& dataFolder)
{
    if (!QDir().mkpath(QFileInfo(iniFile).absolutePath()))
        return QStringLiteral("Ordner für %1 kann nicht angelegt werden.").arg(iniFile);
    QSaveFile file(iniFile);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(demoIniText(dataFolder, databaseFile).toUtf8());
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace

QString createDemoFiles(const QString& databaseFile, const QString& iniFile, const QString& dataFolder)
{
    const QString folder = QFileInfo(dataFolder).absoluteFilePath();
    const QString database = QFileInfo(databaseFile).absoluteFilePath();
    QString error = makeFolders(folder);
    if (error.isEmpty())
        error = createDatabase(database, folder);
    if (error.isEmpty())
        error = writeIni(iniFile, database, folder);
    return error;
}

} // namespace qndb
