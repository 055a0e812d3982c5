#pragma once

#include "lib/ui/ProgramState.h"

#include <QString>

#include <functional>

class AdoQuery;
class IniFile;

// Writes one line of the start-up log.
using StartupLogFn = std::function<void(const QString&)>;

// A value in double quotes, as the start-up log shows names and paths.
QString logQuoted(const QString& value);

// This program's version from the build: major, minor, release and build joined by
// points, the build with at least four digits ("1.0.0.0000").
QString GetVersion();
QString GetVersion(const QString& sBuildVersion);

// Switches the program's texts to the language code: "NTV" keeps the native German texts;
// another code loads the translation "qnadmin_<code>" from the program's resources or its
// "translations" folder. "EN" also selects the English help pages and runs in German when no
// English translation is installed. False with sFehler for a language that cannot be loaded.
bool loadLanguage(const QString& sSprache, QString& sFehler);

// Reads the connection settings and folders from the program INI into the state and
// logs what it read; the driver name sets the database dialect. strUserDir becomes the user's folder below
// strUserDirRoot; no folder is created here (that waits for the user check). sProgFolder is the program's
// folder with its trailing separator. The user and report folders the INI does not name lie in the
// user's own data folder (GetUserDataFolderPath), never in the program's folder.
void GetIni(ProgramState& st, const IniFile& ini, const QString& sProgFolder, const StartupLogFn& log);

// Loads the program-wide parameters into the state (all reads through qry). Database
// errors pass to the caller. The hidden article-group tree is the caller's.
void GetParameter(ProgramState& st, AdoQuery* qry);

// The user check: the short name and password given, a short name usable as a folder
// name and a known user whose stored password matches. On success the user's data,
// strUserProfile and strUserGridProfile are set and true returned; otherwise
// sMeldung holds the text of the error box and nothing is written.
bool checkLogin(ProgramState& st, AdoQuery* qry, const QString& sAppTitle, QString& sMeldung);

// A short name that can name a folder: no path separator, not "." or "..".
bool shortNameUsableAsFolder(const QString& sKurzname);

// Whether an update copy of the program is offered: only when it is younger than the
// program file (ages in seconds, -1 for a missing file) and its age is not the one
// recorded as declined (iUpdateAgeDispoExport above 0).
bool updateOffered(qint64 iLokalAlter, qint64 iUpdateAlter, qint64 iUpdateAgeDispoExport);

// Age of a file for the update check: seconds of its last change, -1 when missing.
qint64 fileAge(const QString& sDatei);

// Window placement kept in the user profile.
struct FormPlacement
{
    int left = 1;
    int top = 1;
    int height = 0;
    int width = 0;
    int gridWidth = 700;
};
FormPlacement ReadFormPlacement(const QString& sProfile, int iScreenWidth, int iScreenHeight);
bool WriteFormPlacement(const QString& sProfile, const FormPlacement& placement);
