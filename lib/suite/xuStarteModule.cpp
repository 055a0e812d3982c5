/*
 * Builds the mail sender's arguments and starts programs from a given folder. xuStarte_QnAutoMail
 * passes the list from xuQnAutoMailArgumente to startProgramInFolder, which checks the file and
 * reports failures as text. xuQnAutoMailKommandozeile gives the same data as one string and takes
 * no part in the start.
 */
#include "lib/suite/xuStarteModule.h"

#include "lib/ui/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QString iniOhneEndung(const QString& strIniFile)
{
    QString ini = strIniFile;
    // Removes the ending in any case and only at the end: "Firma.ini" becomes "Firma",
    // "Firma.ini.bak" stays.
    if (ini.endsWith(QLatin1String(".INI"), Qt::CaseInsensitive))
        ini.chop(4);
    return ini;
}

} // namespace

QString xuQnAutoMailKommandozeile(const QString& strIniFile, const QString& sUser, const QString& sPw,
                                  const QString& sParameter)
{
    const QChar q = QLatin1Char('"');
    return QStringLiteral("/K=") + q + iniOhneEndung(strIniFile) + q + QStringLiteral(" /U=") + q + sUser +
           q + QStringLiteral(" /P=") + q + sPw + q + QLatin1Char(' ') + sParameter;
}

QStringList xuQnAutoMailArgumente(const QString& strIniFile, const QString& sUser, const QString& sPw,
                                  const QString& sParameter)
{
    // No quotes are added, since each list entry is one argument even with blanks in it. Only
    // sParameter is split: -a "b c" becomes the two entries -a and b c.
    return QStringList{QStringLiteral("/K=") + iniOhneEndung(strIniFile), QStringLiteral("/U=") + sUser,
                       QStringLiteral("/P=") + sPw} +
           QProcess::splitCommand(sParameter);
}

bool startProgramInFolder(const QString& folder, const QString& fileName, const QStringList& arguments,
                          QString* errorText)
{
    const QString program = QDir(folder).filePath(fileName);
    // Callers may pass no errorText, so the pointer is tested before each write.
    const auto failed = [&](const QString& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    // Tested before the start so that a missing file gets a message with its full path; a folder
    // of that name fails too.
    if (!QFileInfo(program).isFile())
        return failed(QStringLiteral("Das Programm %1 wurde nicht gefunden.").arg(program));
    const StartProgramResult started = uiServices().startProgram(program, arguments, folder);
    if (!started.ok)
        return failed(started.errorText);
    // Clears text left from an earlier failed call.
    if (errorText)
        errorText->clear();
    return true;
}

bool xuStarte_QnAutoMail(const QString& strIniFile, const QString& strAppPath, const QString& sUser,
                         const QString& sPw, const QString& sParameter, QString* sErrorMessage)
{
    return startProgramInFolder(strAppPath, QString::fromLatin1(kQnAutoMailProgramm),
                                xuQnAutoMailArgumente(strIniFile, sUser, sPw, sParameter), sErrorMessage);
}
