#pragma once

#include <QString>
#include <QStringList>

// File name of the suite's mail sender in the program folder.
inline constexpr const char* kQnAutoMailProgramm = "QnAutoMail.exe";

// Command line of the mail sender: /K="<INI path without a final .INI>" /U="<user>"
// /P="<password>" <parameters>.
QString xuQnAutoMailKommandozeile(const QString& strIniFile, const QString& sUser, const QString& sPw,
                                  const QString& sParameter);

// The arguments of that command line as the program receives them: the quoted values
// whole (a quote or blank inside a user name or password stays in its argument), then
// the parameters split as a command line.
QStringList xuQnAutoMailArgumente(const QString& strIniFile, const QString& sUser, const QString& sPw,
                                  const QString& sParameter);

// Starts the program of this file name from the folder, detached, with the folder as
// working folder. False, with the reason in errorText, when the program is missing
// or could not be started.
bool startProgramInFolder(const QString& folder, const QString& fileName, const QStringList& arguments,
                          QString* errorText = nullptr);

// Starts the mail sender from strAppPath with those arguments. False, with the reason
// in sErrorMessage, when the program is missing or could not be started.
bool xuStarte_QnAutoMail(const QString& strIniFile, const QString& strAppPath, const QString& sUser,
                         const QString& sPw, const QString& sParameter, QString* sErrorMessage = nullptr);
