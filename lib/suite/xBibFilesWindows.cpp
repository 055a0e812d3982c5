/*
 * Checks and creates folders, supplies standard paths and copies a file with questions and
 * messages to the user. MkDirEx does the creating for both CheckDirectory variants and for
 * xCopyFileWin; one variant talks to the user, the other reports through code and text.
 * xCopyFileWin passes its checks one after another through a shared error text: the first problem
 * skips the remaining steps and ends in a single message. The contents go through QSaveFile, so an
 * existing target is replaced only once the copy is complete.
 */
#include "lib/suite/xBibFilesWindows.h"

#include "lib/ui/PublicFolder.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSaveFile>
#include <QStandardPaths>

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

const QString kNl = QStringLiteral("\r\n");
const QString kNichtAngelegt = QStringLiteral("Verzeichnis konnte nicht angelegt werden:");

bool folderExists(const QString& path)
{
    // A file of the same name does not count as a folder.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Copies in pieces so that a progress window can follow; throws nothing.
bool copyContents(const QString& source, const QString& target, QString& error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = fileReadProblem(source);
        return false;
    }
    // The data goes to a temporary file first. Until commit succeeds, an existing target keeps its
    // old contents, also when reading or writing fails midway.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        error = fileWriteProblem(target);
        return false;
    }
    std::unique_ptr<QProgressDialog> progress;
    // A progress window needs a QApplication; in a console program the copy runs without one. The
    // empty button text leaves out the cancel button, so the loop has no cancellation to handle.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progress = std::make_unique<QProgressDialog>(QFileInfo(source).fileName(), QString(), 0, 1000);
        progress->setWindowTitle(QStringLiteral("Kopieren"));
        progress->setMinimumDuration(1000);
    }
    // The lower limit of 1 keeps the division for the progress from dividing by zero.
    const qint64 total = std::max<qint64>(in.size(), 1);
    qint64 done = 0;
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            error = fileReadProblem(source);
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            error = fileWriteProblem(target);
            out.cancelWriting();
            return false;
        }
        done += chunk.size();
        // Progress counts in thousandths, because byte counts of large files do not fit the int
        // the window takes. The product is formed in 64 bits: 3 of 4 MiB give 750.
        if (progress)
            progress->setValue(int(done * 1000 / total));
    }
    if (!out.commit()) {
        error = fileWriteProblem(target);
        return false;
    }
    // Set after the commit, when the target exists under its final name. A failure here does not
    // make the copy fail.
    QFile::setPermissions(target, in.permissions());
    return true;
}

} // namespace

QString xProgrammePfad(const QString& sDirectory)
{
    QString path = sDirectory;
    // The 11 characters replaced are the colon, the backslash and "Programme", so the drive letter
    // and the rest stay: "C:\Programme\X" becomes "C:\Program Files\X".
    const qsizetype at = path.indexOf(QLatin1String(":\\Programme"));
    if (at >= 0)
        path.replace(at, 11, QStringLiteral(":\\Program Files"));
    return path;
}

bool MkDirEx(const QString& sDirectory, QString* sErrorText)
{
    const QString path = sDirectory.trimmed();
    if (path.isEmpty()) {
        if (sErrorText)
            *sErrorText = QStringLiteral("Kein Verzeichnis angegeben");
        return false;
    }
    std::error_code ec;
    // The error_code form reports failures without throwing. What counts is whether the folder is
    // there afterwards, so an error is ignored if it exists.
    std::filesystem::create_directories(std::filesystem::path(path.toStdString()), ec);
    if (ec && !folderExists(path)) {
        if (sErrorText)
            *sErrorText = folderProblem(path);
        return false;
    }
    // Can be false without an error text having been set; callers therefore supply a text of their
    // own when theirs is empty.
    return folderExists(path);
}

bool CheckDirectory(const QString& sDirectory, bool bExist, bool b_Nur_Pruefung)
{
    const QString path = xProgrammePfad(sDirectory);
    if (folderExists(path))
        return true;
    // A pure check ends here, without sound, message or change on disk.
    if (b_Nur_Pruefung)
        return false;
    uiServices().beep();
    if (bExist)
        uiServices().messageDlg(path + kNl +
                                    QStringLiteral("existiert nicht. Es wird daher jetzt neu angelegt!"),
                                MsgDlgType::Information, mbOK);
    // The result is not used; the folder is looked up again, and that decides about the warning.
    MkDirEx(path);
    if (!folderExists(path)) {
        uiServices().beep();
        uiServices().messageDlg(path + kNl + QStringLiteral(" konnte nicht angelegt werden!"),
                                MsgDlgType::Warning, mbOK);
        return false;
    }
    return true;
}

bool CheckDirectory(const QString& sDirectory, int& iErrorCode, QString& sErrorMessage)
{
    iErrorCode = 0;
    sErrorMessage.clear();
    const QString path = xProgrammePfad(sDirectory);
    if (folderExists(path))
        return true;
    QString error;
    if (!MkDirEx(path, &error)) {
        iErrorCode = 2000;
        sErrorMessage =
            error.isEmpty() ? kNichtAngelegt + kNl + path : kNichtAngelegt + kNl + error + kNl + path;
        return false;
    }
    return true;
}

QString GetPublicFolderPath()
{
    return publicFolderPath();
}

QString GetUserDataFolderPath()
{
    // Only the path is built here; the folder is not created.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(QDir::cleanPath(data)).filePath(QStringLiteral("Jyvanto"));
}

QString GetTempFolderPath()
{
    // canonicalPath is empty for a missing folder, and the appended slash would then name the
    // root; such a case returns an empty text instead. The slash lets callers append a file name
    // directly.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir())
        return {};
    return QDir(temp).canonicalPath() + QLatin1Char('/');
}

bool xCopyFileWin(const QString& sSource, const QString& sDest, bool bUeberschreibenOhneFrage)
{
    // An existing folder as destination takes the source's file name: "a.txt" to "/b" is written
    // to "/b/a.txt".
    QString target = sDest;
    if (QFileInfo(sDest).isDir())
        target = QDir(sDest).filePath(QFileInfo(sSource).fileName());

    QString error;
    const QFileInfo source(sSource);
    if (!source.exists())
        error = QStringLiteral("Die Quelldatei existiert nicht.");
    else if (!source.isFile())
        error = QStringLiteral("Die Quelle ist keine Datei.");
    else if (QFileInfo(target).exists() &&
             QFileInfo(target).canonicalFilePath() == source.canonicalFilePath())
        error = QStringLiteral("Quelle und Ziel sind dieselbe Datei.");

    // Asked before a folder is created or data written. Any answer but Yes returns false without
    // the error message below, since the user made that choice.
    if (error.isEmpty() && QFileInfo(target).exists() && !bUeberschreibenOhneFrage) {
        const int answer =
            xMessageDlg(QStringLiteral("Die Datei [s] existiert bereits.[LF]Soll sie ersetzt werden?"),
                        {target}, MsgDlgType::Confirmation, mbYesNo);
        if (answer != mrYes)
            return false;
    }
    if (error.isEmpty()) {
        const QString folder = QFileInfo(target).absolutePath();
        if (!folderExists(folder) && !MkDirEx(folder, &error) && error.isEmpty())
            error = kNichtAngelegt + kNl + folder;
    }
    if (error.isEmpty()) {
        // The block ends the busy cursor before the error message appears.
        BusyCursor busy;
        if (copyContents(sSource, target, error))
            return true;
    }
    uiServices().messageDlg(QStringLiteral("Das Kopieren ") + kNl + QStringLiteral("von %1 ").arg(sSource) +
                                kNl + QStringLiteral("nach %1 konnte nicht durchgeführt werden!").arg(sDest) +
                                kNl + error,
                            MsgDlgType::Error, mbOK);
    return false;
}
