#pragma once

#include <QString>

// File name of the suite's mail sender in the program folder.
inline constexpr const char* kQnAutoMailProgramm = "QnAutoMail.exe";

// Command line of the mail sender: /K="<INI path without a final .INI>" /U="<user>"
// /P="<password>" <parameters>.
QString xuQnAutoMailKommandozeile(const QString& strIniFile, const QString& sUser, const QString& sPw,
                                  const QString& sParameter);

// Starts the mail sender from strAppPath with that command line (split into arguments
// as the program's own start-up reads it). False, with the reason in sErrorMessage,
// when the program is missing or could not be started.
bool xuStarte_QnAutoMail(const QString& strIniFile, const QString& strAppPath, const QString& sUser,
                         const QString& sPw, const QString& sParameter, QString* sErrorMessage = nullptr);
