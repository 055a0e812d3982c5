/*
 * Builds a complete demo installation on disk from three paths: the data folders, a freshly
 * created SQLite database and the program INI that names it. The paths are made absolute first,
 * then all targets are checked, and only then do the folders, the database and the INI follow in
 * that order. Each step reports by text, where an empty text means success, and the first text
 * that is not empty stops the chain and goes back to the caller. The INI comes last, so it is
 * written only when the database behind it was filled.
 */
#include "db/DemoDatabase.h"

#include "db/DemoData.h"
#include "db/SchemaDdl.h"
#include "lib/db/SqliteFunctions.h"
#include "lib/formats/FileProblems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace qndb {

namespace {

// The nearest part of the path that exists: a folder the program may write into.
bool folderCanBeMade(const QString& path)
{
    // The path must be absolute and clean so that the loop can climb it: with only /srv present,
    // /srv/demo/data goes to /srv/demo and then to /srv. At the root, path() returns the same
    // text, which ends the loop.
    QString nearest = QDir::cleanPath(QDir(path).absolutePath());
    while (!QFileInfo::exists(nearest) && QFileInfo(nearest).path() != nearest)
        nearest = QFileInfo(nearest).path();
    const QFileInfo info(nearest);
    // A plain file in the middle of the path also exists, but no folder can be made below it.
    return info.isDir() && info.isWritable();
}

// Why the folder cannot be used; empty when it can.
QString folderTargetProblem(const QString& what, const QString& folder)
{
    if (folderCanBeMade(folder))
        return {};
    return QStringLiteral("%1 %2 kann nicht angelegt werden:\n%3").arg(what, folder, folderProblem(folder));
}

// Why the file cannot be written or replaced; empty when it can.
QString fileTargetProblem(const QString& what, const QString& file)
{
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    // A missing folder is no refusal, because createDatabase() and writeIni() make it before they
    // write.
    if (!QFileInfo(folder).isDir()) {
        if (folderCanBeMade(folder))
            return {};
        return QStringLiteral(
                   "%1 %2 kann nicht geschrieben werden:\nIhr Ordner %3 kann nicht angelegt werden: %4")
            .arg(what, file, folder, folderProblem(folder));
    }
    // A writable file alone is not enough: the database is replaced by deleting it and the INI by
    // renaming a temporary file, and both change the folder itself.
    const bool replaceable = !info.exists() || (info.isFile() && info.isWritable());
    if (replaceable && QFileInfo(folder).isWritable())
        return {};
    return QStringLiteral("%1 %2 kann nicht geschrieben werden:\n%3").arg(what, file, fileWriteProblem(file));
}

// Every target is checked before anything is written: a refusal leaves all as it was.
QString targetProblem(const QString& databaseFile, const QString& iniFile, const QString& dataFolder)
{
    // The INI is written after the database, so with one shared path it would overwrite the new
    // database.
    if (databaseFile == iniFile)
        return QStringLiteral("Die Datenbank-Datei und die INI-Datei müssen verschiedene Dateien sein.");
    QString problem = folderTargetProblem(QStringLiteral("Der Datenordner"), dataFolder);
    if (problem.isEmpty())
        problem = fileTargetProblem(QStringLiteral("Die Datenbank-Datei"), databaseFile);
    if (problem.isEmpty())
        problem = fileTargetProblem(QStringLiteral("Die INI-Datei"), iniFile);
    return problem;
}

QString makeFolders(const QString& dataFolder)
{
    const QDir dir(dataFolder);
    // mkpath() also succeeds for a folder that exists and makes dataFolder itself on the way.
    for (const char* sub : {"User", "REPORT", "Dokumente", "Vorlagen"}) {
        const QString folder = dir.filePath(QString::fromLatin1(sub));
        if (!dir.mkpath(QString::fromLatin1(sub)))
            return QStringLiteral("Der Ordner %1 kann nicht angelegt werden:\n%2")
                .arg(folder, folderProblem(folder));
    }
    return {};
}

QString createDatabase(const QString& databaseFile, const QString& dataFolder)
{
    const QString folder = QFileInfo(databaseFile).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Der Ordner %1 kann nicht angelegt werden:\n%2")
            .arg(folder, folderProblem(folder));
    // The schema is made with plain CREATE TABLE statements, which fail on tables left in an old
    // file.
    if (QFile::exists(databaseFile) && !QFile::remove(databaseFile))
        return QStringLiteral("Die Datenbank-Datei %1 kann nicht ersetzt werden:\n%2")
            .arg(databaseFile, fileWriteProblem(databaseFile));
    // A unique name keeps addDatabase() from replacing a connection that is already open under the
    // same name.
    const QString connection =
        QStringLiteral("qnadmin-demodb-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        // The handle lives in its own block because removeDatabase() below needs every
        // QSqlDatabase copy of the connection to be gone.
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
    if (error.isEmpty())
        return {};
    return QStringLiteral("Die Demo-Datenbank %1 kann nicht angelegt werden:\n%2").arg(databaseFile, error);
}

QString writeIni(const QString& iniFile, const QString& databaseFile, const QString& dataFolder)
{
    const QString folder = QFileInfo(iniFile).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Der Ordner %1 kann nicht angelegt werden:\n%2")
            .arg(folder, folderProblem(folder));
    // QSaveFile writes to a temporary file and renames it in commit(), so an old INI stays whole
    // until then. A failed write() makes commit() return false, so its result needs no check of
    // its own.
    QSaveFile file(iniFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(demoIniText(dataFolder, databaseFile).toUtf8());
        if (file.commit())
            return {};
    }
    return QStringLiteral("Die INI-Datei %1 kann nicht geschrieben werden:\n%2")
        .arg(iniFile, fileWriteProblem(iniFile));
}

} // namespace

QString createDemoFiles(const QString& databaseFile, const QString& iniFile, const QString& dataFolder)
{
    const QString folder = QFileInfo(dataFolder).absoluteFilePath();
    const QString database = QFileInfo(databaseFile).absoluteFilePath();
    const QString ini = QFileInfo(iniFile).absoluteFilePath();
    QString error = targetProblem(database, ini, folder);
    if (error.isEmpty())
        error = makeFolders(folder);
    if (error.isEmpty())
        error = createDatabase(database, folder);
    if (error.isEmpty())
        error = writeIni(ini, database, folder);
    return error;
}

} // namespace qndb
