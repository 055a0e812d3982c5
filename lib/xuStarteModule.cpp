/*
 * Starts the mail sender and turns a failure into a message for the caller. The switches can be
 * built as one quoted line of text or as a list of arguments; the start uses the list, after
 * checking that the program file exists.
 */
#include "lib/xuStarteModule.h"

#include "lib/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// Cuts one ending, in any case: "C:\Data\Main.ini" becomes "C:\Data\Main"; a name without it stays
// as it is.
QString iniOhneEndung(const QString& strIniFile)
{
    QString ini = strIniFile;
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
    // Each element is one argument of its own, so a path with spaces needs no quotes here.
    // sParameter is split at spaces outside double quotes: /A "b c" gives /A and b c.
    return QStringList{QStringLiteral("/K=") + iniOhneEndung(strIniFile), QStringLiteral("/U=") + sUser,
                       QStringLiteral("/P=") + sPw} +
           QProcess::splitCommand(sParameter);
}

bool xuStarte_QnAutoMail(const QString& strIniFile, const QString& strAppPath, const QString& sUser,
                         const QString& sPw, const QString& sParameter, QString* sErrorMessage)
{
    const QString program = QDir(strAppPath).filePath(QString::fromLatin1(kQnAutoMailProgramm));
    const auto failed = [&](const QString& text) {
        if (sErrorMessage)
            *sErrorMessage = text;
        return false;
    };
    if (!QFileInfo(program).isFile())
        return failed(QStringLiteral("Das Programm %1 wurde nicht gefunden.").arg(program));
    const StartProgramResult started = uiServices().startProgram(
        program, xuQnAutoMailArgumente(strIniFile, sUser, sPw, sParameter), strAppPath);
    if (!started.ok)
        return failed(started.errorText);
    // Removes a text left over from an earlier call, so that it is not taken for a failure of this
    // one.
    if (sErrorMessage)
        sErrorMessage->clear();
    return true;
}
