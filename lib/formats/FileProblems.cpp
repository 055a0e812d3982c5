/*
 * Finds the reason for a failure by looking at the path's present state, from the more specific
 * obstacles down to a general sentence. Each function returns at its first match, so the order of
 * the tests decides the wording.
 */
#include "lib/formats/FileProblems.h"

#include <QDir>
#include <QFileInfo>

QString folderProblem(const QString& sDirectory)
{
    // The nearest part of the path that exists tells why nothing can be made below it.
    QString path = QDir::cleanPath(QDir(sDirectory.trimmed()).absolutePath());
    // With only /a present, /a/b/c is shortened to /a/b and then /a, and /a is judged.
    for (;;) {
        const QFileInfo info(path);
        // A link with a missing target does not count as existing, yet it occupies the name, so it
        // ends the walk too.
        if (info.exists() || info.isSymLink()) {
            if (!info.isDir())
                return path == QDir::cleanPath(QDir(sDirectory.trimmed()).absolutePath())
                           ? QStringLiteral("An seiner Stelle liegt eine Datei gleichen Namens.")
                           : QStringLiteral("Ein Teil des Pfades ist eine Datei, kein Ordner.");
            if (!info.isWritable())
                return QStringLiteral("Es fehlt die Berechtigung, dort einen Ordner anzulegen.");
            break;
        }
        const QString parent = QFileInfo(path).path();
        // The root is its own parent; without this test the loop would not end.
        if (parent == path)
            break;
        path = parent;
    }
    return QStringLiteral("Der Ordner lässt sich dort nicht anlegen.");
}

QString fileWriteProblem(const QString& sFileName)
{
    const QFileInfo file(sFileName);
    if (file.isDir())
        return QStringLiteral("An ihrer Stelle liegt ein Ordner gleichen Namens.");
    // absolutePath() leaves out the last name, so this is the containing folder even for a
    // relative file name.
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && !folder.isDir())
        return QStringLiteral("Statt ihres Ordners liegt dort eine Datei.");
    if (!folder.isDir())
        return QStringLiteral("Ihr Ordner ist nicht vorhanden.");
    // A file not yet made passes this test and depends on its folder alone.
    if (file.exists() && !file.isWritable())
        return QStringLiteral("Die Datei ist schreibgeschützt.");
    if (!folder.isWritable())
        return QStringLiteral("Es fehlt die Berechtigung, in ihren Ordner zu schreiben.");
    return QStringLiteral("Die Datei lässt sich dort nicht schreiben.");
}

QString fileReadProblem(const QString& sFileName)
{
    const QFileInfo file(sFileName);
    // Comes first because a missing path is neither a folder nor readable.
    if (!file.exists())
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    if (file.isDir())
        return QStringLiteral("An ihrer Stelle liegt ein Ordner gleichen Namens.");
    if (!file.isReadable())
        return QStringLiteral("Es fehlt die Berechtigung, die Datei zu lesen.");
    return QStringLiteral("Die Datei lässt sich nicht lesen.");
}
