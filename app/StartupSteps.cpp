/*
 * Provides the separate steps of the program start: language, INI file, login, parameters from the
 * database, update comparison and window placement. GetIni, checkLogin and GetParameter share
 * their results through ProgramState. GetIni has to come before checkLogin, because it sets the
 * root folder under which checkLogin places the user's folder and profiles. Failures of the login
 * and the language go back as a return value and a text, so that the caller decides how to show
 * them.
 */
#include "app/StartupSteps.h"

#include "lib/db/SqlDialect.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/formats/IniFile.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibFilesWindows.h"
#include "lib/suite/xBibOptionen.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xDecode.h"
#include "lib/suite/xFirmenID.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include <memory>

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kPath = QStringLiteral("Path");
// This section and the next are used by both ReadFormPlacement and WriteFormPlacement; a new name
// would leave placements saved earlier unread.
const QString kPosSection = QStringLiteral("FrmMainQnAdminPos");
const QString kGridSection = QStringLiteral("FrmMainQnAdminGrdMain");
const QString kSortDefault = QStringLiteral("SORTKENNZ");

// The SQL password: the hex form, else the short form, else plain text; the first that
// gives a password decides and is logged.
QString readPassword(const IniFile& ini, const StartupLogFn& log)
{
    QString password = PassEntschl64(ini.ReadString(kOptions, QStringLiteral("DPW2")), 20);
    if (!password.isEmpty()) {
        log(QStringLiteral("Using new encryption!"));
        return password;
    }
    password = PassEntschl(ini.ReadString(kOptions, QStringLiteral("DPW")));
    if (!password.isEmpty()) {
        log(QStringLiteral("Using encryption!"));
        return password;
    }
    password = ini.ReadString(kOptions, QStringLiteral("DatabasePW"));
    if (!password.isEmpty())
        log(QStringLiteral("Using none encryption!"));
    // May be empty when none of the three entries gives a password; then nothing is logged. The
    // log names the form that was used, not the password.
    return password;
}

// This helper and the next two let GetParameter pass plain literals. They convert from Latin-1, so
// names with characters beyond it would not survive.
bool exists(AdoQuery* qry, const char* name, const char* variante)
{
    return CheckParam(qry, QString::fromLatin1(name), QString::fromLatin1(variante));
}

int int1(AdoQuery* qry, const char* name, const char* variante, int def)
{
    return GetParamInt1(qry, QString::fromLatin1(name), QString::fromLatin1(variante), def);
}

QString text1(AdoQuery* qry, const char* name, const char* variante, const QString& def)
{
    return GetParamText1(qry, QString::fromLatin1(name), QString::fromLatin1(variante), def);
}

int jyvUserId(AdoQuery* qry, const QString& kurzname)
{
    xQueryReset reset(qry);
    OpenQryAdo(
        qry, {QStringLiteral("SELECT ID FROM ~jyvuser WHERE KURZNAME=") + GetSQLString(kurzname.toUpper())});
    // Starts at 0 so that the result is defined even when the field call leaves it untouched.
    int id = 0;
    xCheckFieldAsInteger(qry, QStringLiteral("ID"), id, false);
    return id;
}

} // namespace

QString logQuoted(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

QString GetVersion()
{
    return GetVersion(QStringLiteral(QNADMIN_VERSION));
}

QString GetVersion(const QString& sBuildVersion)
{
    QStringList parts = sBuildVersion.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    // Filling up to four parts keeps the index in the loop below within range.
    while (parts.size() < 4)
        parts.append(QStringLiteral("0"));
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers.append(QString::number(parts.at(i).toInt()));
    // Only pads: a last number of five digits stays whole.
    numbers[3] = numbers[3].rightJustified(4, QLatin1Char('0'));
    return numbers.join(QLatin1Char('.'));
}

// Trims and upper-cases the code first, so " en " looks for "qnadmin_en". "NTV" needs no
// translator and succeeds at once. sFehler is empty whenever the result is true.
bool loadLanguage(const QString& sSprache, QString& sFehler)
{
    sFehler.clear();
    const QString code = sSprache.trimmed().toUpper();
    if (code == QLatin1String("NTV"))
        return true;
    const QString file = QStringLiteral("qnadmin_") + code.toLower();
    // The unique_ptr deletes the translator when no file loads. After a successful load, release
    // leaves it to its parent, the application object, since it must live as long as its texts are
    // used.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // The file built into the program wins; the folder beside the program is tried only when that
    // load fails.
    if (translator->load(file, QStringLiteral(":/i18n")) ||
        translator->load(
            file, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")))) {
        QCoreApplication::installTranslator(translator.release());
        return true;
    }
    // "EN" counts as success even without a file, so no message arises. For other codes the
    // message shows the language as it was given, not the trimmed form.
    if (code == QLatin1String("EN"))
        return true;
    sFehler = QStringLiteral("Für die Sprache \"%1\" gibt es keine Übersetzung; das Programm zeigt seine "
                             "deutschen Texte.")
                  .arg(sSprache);
    return false;
}

// Needs st.strIniFile and st.strKurzname to be set already: the first is written to the log, the
// second forms the user folder at the end. Each read brings its own default, so an INI file with
// few entries still gives a complete state.
void GetIni(ProgramState& st, const IniFile& ini, const QString& sProgFolder, const StartupLogFn& log)
{
    log(QStringLiteral("Loading Ini: ") + logQuoted(st.strIniFile) + QStringLiteral("..."));
    st.strAppPath = ini.ReadString(kPath, QStringLiteral("Prog"), sProgFolder);
    // The folders the program writes lie in the user's own data folder unless the INI names
    // them: the program's folder belongs to the installation and is not written.
    const QDir userData(GetUserDataFolderPath());
    st.strUserDirRoot =
        ini.ReadString(kPath, QStringLiteral("User"), userData.filePath(QStringLiteral("User")));
    st.strUpdatePath = ini.ReadString(kPath, QStringLiteral("Update"));
    st.strDataBase = ini.ReadString(kOptions, QStringLiteral("Database"), QStringLiteral("QUORAN"));
    st.strDatabaseName = ini.ReadString(kOptions, QStringLiteral("DatabaseName"), QStringLiteral("QUORAN"));
    log(QStringLiteral("DatabaseName: ") + logQuoted(st.strDatabaseName));
    st.bUseSQLServerName = ini.ReadBool(kOptions, QStringLiteral("UseSQLServerName"), false);
    st.bUseSQLUser = ini.ReadBool(kOptions, QStringLiteral("UseSQLUser"), false);
    st.bUseDatabaseName = ini.ReadBool(kOptions, QStringLiteral("UseDatabaseName"), false);
    st.bUseODBCDriver = ini.ReadBool(kOptions, QStringLiteral("UseODBCDriver"), true);
    st.strSQLServerName = ini.ReadString(kOptions, QStringLiteral("DatabaseServerName"));
    log(QStringLiteral("SQLServerName: ") + logQuoted(st.strSQLServerName));
    st.sDriverID = ini.ReadString(kOptions, QStringLiteral("DatabaseDriverName"), QStringLiteral("MSSQL"));
    // iDB_SQL_DRV is a global and not part of st, so this line sets the database type for the
    // whole program and not just for this state.
    iDB_SQL_DRV = GetDatabaseType(st.sDriverID);
    st.strTblPrefix = ini.ReadString(kOptions, QStringLiteral("DatabaseTblPrefix"));
    st.sSQLUser = ini.ReadString(kOptions, QStringLiteral("DatabaseUser"), QStringLiteral("QUORAN"));
    log(QStringLiteral("SQLUser: ") + logQuoted(st.sSQLUser));
    st.sSQLPW = readPassword(ini, log);
    st.strRptPath =
        ini.ReadString(kPath, QStringLiteral("Reports"), userData.filePath(QStringLiteral("REPORT")));
    xBibOptionenLaden(ini);

    // A first value built from the name as given; checkLogin replaces it with the stored spelling.
    // Only the path is put together here, no folder is created.
    st.strUserDir = QDir(st.strUserDirRoot).filePath(st.strKurzname);
    log(QStringLiteral("Checking UserDir: ") + logQuoted(st.strUserDir) + QStringLiteral("..."));
}

// Reads all parameters through the one query it is given, one after another. st.strKurzname and
// st.sPublicFolder must be set before the call, as the user lookups and the document folders build
// on them.
void GetParameter(ProgramState& st, AdoQuery* qry)
{
    st.bAuftrNrMehr = exists(qry, "AuftrNrMehr", "1");
    st.bRechNrMehr = exists(qry, "RechNrMehr", "1");

    st.i_JYVUSER_ID = jyvUserId(qry, st.strKurzname);

    st.iStandMwstKennz = int1(qry, "MWST", "STD", 1);
    st.iStandMwstKennzVerk = int1(qry, "MWST", "STDVERK", 1);
    st.iStandMwstKennzBest1 = int1(qry, "MWST", "STDBEST1", 1);
    st.iStandMwstKennzBest2 = int1(qry, "MWST", "STDBEST2", 2);

    st.sStandWaehrung = text1(qry, "WAEHRUNG", "STD", QString());
    st.fStandKurs = GetParamFloat1(qry, QStringLiteral("WAEHRUNG"), QStringLiteral("STD"), 1.0);
    CloseQry(qry);

    // The folder names are appended without a separator, so sPublicFolder has to end with one:
    // "D:/Data/" gives "D:/Data/Dokumente".
    st.strDocDir = text1(qry, "Dokumente", "Pfad", st.sPublicFolder + QStringLiteral("Dokumente"));
    st.strVorlageDir = text1(qry, "Dokumente", "Vorlagen", st.sPublicFolder + QStringLiteral("Vorlagen"));

    st.iUserFirmenID = xUser_Firma(qry, st.strKurzname, xFirmenBlock());

    st.iMieteBerBasis = int1(qry, "MieteBerBasis", "1", 1);
    st.bAutoDispo = exists(qry, "AutoDispo", "1");
    st.iShortage = int1(qry, "Shortage", "Enhanced", 0);
    // Has to follow the reading of AutoDispo, because it overrides it: with Shortage at 2
    // bAutoDispo becomes true even if its own parameter is missing, while 0 leaves it as read.
    if (st.iShortage > 0)
        st.bAutoDispo = true;
    st.iGerVersichMethode = int1(qry, "GerVersich", "Berech", 1);

    st.bInvNrDigitsOnly = exists(qry, "InvNrDigitsOnly", "1");
    st.bCalcAufKapSum = exists(qry, "CalcAufKapSum", "1");
    st.bUseVorgProt = exists(qry, "UseVorgProt", "1");
    st.bUseVorgProtDel = exists(qry, "UseVorgProtDel", "1");
    st.bUseAuftrBest = exists(qry, "UseAuftrBest", "1");
    st.bVerkArtNoDelete = exists(qry, "VerkArtNoDelete", "1");

    st.sArtOberGruSort = text1(qry, "ArtOberGruppen", "Sort", kSortDefault);
    st.sArtGruSort = text1(qry, "ArtGruppen", "Sort", kSortDefault);
    st.sArtUntGruSort = text1(qry, "ArtUntGruppen", "Sort", kSortDefault);

    // Trimmed, so that a path made of blanks counts as empty.
    st.s_Auftragsorientierter_Kundenordner_Basispfad = text1(qry, "AuftrOrien", "Pfad", QString()).trimmed();
    st.bElektronische_Signatur_EingangsRechnungen_Aktiv = exists(qry, "ElektrSignEingR", "1");

    // Variant "1" is asked first and wins if both are stored; with neither the value is 0.
    if (exists(qry, "ZUB_ZUSAMMEN", "1"))
        st.i_Zubehoer_Zusammenfassung = 1;
    else if (exists(qry, "ZUB_ZUSAMMEN", "2"))
        st.i_Zubehoer_Zusammenfassung = 2;
    else
        st.i_Zubehoer_Zusammenfassung = 0;
    CloseQry(qry);
}

namespace {

// The user's short name as the user table holds it (the login compares it in upper
// case); the upper-cased given name when it cannot be read.
QString storedKurzname(AdoQuery* qry, const QString& sKurzname)
{
    // Cut after upper-casing, because that can lengthen the name: "ß" becomes "SS", so ten
    // characters with one "ß" grow to eleven before the cut back to ten.
    const QString given = sKurzname.toUpper().left(10);
    const xQueryReset reset(qry);
    int code = 0;
    QString message;
    // A failed opening, an error code and an empty result all lead to the given name. eof is asked
    // last, so it is not called after a failed opening.
    if (!OpenQryAdo(qry,
                    {QStringLiteral("Select KURZNAME FROM ~JYVUSER WHERE KURZNAME=") + GetSQLString(given)},
                    code, message) ||
        code != 0 || qry->eof())
        return given;
    const QString stored = xGetFieldAsString(qry, QStringLiteral("KURZNAME"));
    return stored.isEmpty() ? given : stored;
}

} // namespace

// Tells whether the name can be one folder below the user root. "a/b", "x..y" and a single dot are
// refused, because joined to the root they could lead to another folder or to the root itself;
// "m.meier" passes. An empty name passes too, so checkLogin tests for that beforehand.
bool shortNameUsableAsFolder(const QString& sKurzname)
{
    return !sKurzname.contains(QLatin1Char('/')) && !sKurzname.contains(QLatin1Char('\\')) &&
           !sKurzname.contains(QLatin1String("..")) && sKurzname.trimmed() != QLatin1String(".");
}

// Goes from the cheap checks to the database: name and password present, name usable as a folder,
// login accepted, stored name usable. The first failure fills sMeldung and ends the check. The
// folder and profile paths are set only after all four have passed.
bool checkLogin(ProgramState& st, AdoQuery* qry, const QString& sAppTitle, QString& sMeldung)
{
    sMeldung.clear();
    if (st.strKurzname.isEmpty() || st.strPasswort.isEmpty()) {
        sMeldung = sAppTitle + QStringLiteral(": Dieses Programm muss aus QUORAN heraus gestartet werden!");
        return false;
    }
    if (!shortNameUsableAsFolder(st.strKurzname)) {
        sMeldung = sAppTitle + QStringLiteral(": Der Benutzername \"%1\" ist ungültig!").arg(st.strKurzname);
        return false;
    }
    QString storedPassword;
    bool bDarfLagerWechseln = false;
    int iErrorCode = 0;
    QString sErrorMessage;
    if (!xGetUserAnmeldung(qry, st.strKurzname, st.strPasswort, st.strLangname, st.strVorname, st.strNachname,
                           storedPassword, st.sFiliale, st.strUserTelefon, st.strUserFax, st.strUserEMail,
                           st.strDurchwahl, st.strUserMobil, bDarfLagerWechseln, iErrorCode, sErrorMessage)) {
        sMeldung = sAppTitle + QStringLiteral(": ") + sErrorMessage;
        return false;
    }
    // Folder and profiles carry the short name as stored, whatever case was given: the
    // user page copies and deletes them under that name.
    const QString folderName = storedKurzname(qry, st.strKurzname);
    // The stored spelling comes from the database and may differ from the name tested above, so it
    // goes through the same test before it becomes part of a path.
    if (!shortNameUsableAsFolder(folderName)) {
        sMeldung = sAppTitle + QStringLiteral(": Der Benutzername \"%1\" ist ungültig!").arg(folderName);
        return false;
    }
    st.strUserDir = QDir(st.strUserDirRoot).filePath(folderName);
    // A stored name "Meier" gives the folder "Meier" with "Meier.JUP" and "Meier.JGP" in it.
    // st.strKurzname itself keeps the spelling it was given.
    st.strUserProfile = QDir(st.strUserDir).filePath(folderName + QStringLiteral(".JUP"));
    st.strUserGridProfile = QDir(st.strUserDir).filePath(folderName + QStringLiteral(".JGP"));
    return true;
}

// The ages are points in time, so the larger one is newer. Local 100 and update 200 give true,
// equal values give false.
bool updateOffered(qint64 iLokalAlter, qint64 iUpdateAlter, qint64 iUpdateAgeDispoExport)
{
    if (iUpdateAlter <= iLokalAlter)
        return false;
    // A third value equal to the update's suppresses the offer: with 200 an update of 200 is not
    // offered, but a later one of 300 is. Zero or less suppresses nothing.
    return !(iUpdateAgeDispoExport > 0 && iUpdateAgeDispoExport == iUpdateAlter);
}

// Returns the last change in seconds since 1970, or -1 for a missing file or a folder. In
// updateOffered a missing update file therefore gives no offer, while a missing local file lets an
// existing update win.
qint64 fileAge(const QString& sDatei)
{
    const QFileInfo info(sDatei);
    if (!info.isFile())
        return -1;
    return info.lastModified().toSecsSinceEpoch();
}

// Without a profile path the window gets the screen size, and the other fields keep the defaults
// of FormPlacement. With a profile, each missing entry has its own default: 1 for left and top,
// the screen size for height and width, 700 for the grid.
FormPlacement ReadFormPlacement(const QString& sProfile, int iScreenWidth, int iScreenHeight)
{
    FormPlacement p;
    p.width = iScreenWidth;
    p.height = iScreenHeight;
    if (sProfile.isEmpty())
        return p;
    const IniFile ini(sProfile);
    p.left = ini.ReadInteger(kPosSection, QStringLiteral("Left"), 1);
    p.top = ini.ReadInteger(kPosSection, QStringLiteral("Top"), 1);
    p.height = ini.ReadInteger(kPosSection, QStringLiteral("Height"), iScreenHeight);
    p.width = ini.ReadInteger(kPosSection, QStringLiteral("Width"), iScreenWidth);
    p.gridWidth = ini.ReadInteger(kGridSection, QStringLiteral("Width"), 700);
    return p;
}

bool WriteFormPlacement(const QString& sProfile, const FormPlacement& placement)
{
    IniFile ini(sProfile);
    // With automatic saving off, the five values are collected and go to the file in the single
    // UpdateFile call, whose result tells the caller whether saving worked.
    ini.setAutoSave(false);
    ini.WriteInteger(kPosSection, QStringLiteral("Left"), placement.left);
    ini.WriteInteger(kPosSection, QStringLiteral("Top"), placement.top);
    ini.WriteInteger(kPosSection, QStringLiteral("Height"), placement.height);
    ini.WriteInteger(kPosSection, QStringLiteral("Width"), placement.width);
    ini.WriteInteger(kGridSection, QStringLiteral("Width"), placement.gridWidth);
    return ini.UpdateFile();
}
