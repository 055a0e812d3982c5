#pragma once

#include "lib/formats/FileProblems.h"

#include <QString>

// Reads the first ":\Programme" of a Windows path as ":\Program Files".
QString xProgrammePfad(const QString& sDirectory);

// True when the folder exists. With b_Nur_Pruefung a missing folder gives false;
// otherwise it beeps, with bExist tells the user first, and creates the folder; when
// that fails it beeps, warns and gives false.
bool CheckDirectory(const QString& sDirectory, bool bExist, bool b_Nur_Pruefung);
// The same without dialogs: code 2000 and a message when the folder cannot be made.
bool CheckDirectory(const QString& sDirectory, int& iErrorCode, QString& sErrorMessage);

// Creates a folder with all missing parents; true when it stands afterwards. The
// error text is the German reason of folderProblem.
bool MkDirEx(const QString& sDirectory, QString* sErrorText = nullptr);

// The suite's shared-documents folder.
QString GetPublicFolderPath();
// This user's own Jyvanto folder, ${XDG_DATA_HOME:-~/.local/share}/Jyvanto, without a final
// separator: the place of the folders the INI does not name, which an installed program
// cannot keep beside itself.
QString GetUserDataFolderPath();
// The temporary folder with its final separator; empty when there is none.
QString GetTempFolderPath();

// Copies a file to a file name or into an existing folder, creating missing target
// folders. Without bUeberschreibenOhneFrage an existing target is replaced only after
// the user agreed. Shows "Das Kopieren ..." with the reason and gives false when the
// copy fails; false without a message when the user declined. A progress window
// titled "Kopieren" shows for long copies.
bool xCopyFileWin(const QString& sSource, const QString& sDest, bool bUeberschreibenOhneFrage);
