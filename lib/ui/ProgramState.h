#pragma once

#include <QString>

class TDlgArtBaum;

// The program-wide state: the public fields of the main window that pages and
// dialogs read. Owned by the main window and handed out by reference.
// Every text starts empty, every number 0 and every flag false.
struct ProgramState
{
    // Program and caller
    QString sProgVersion;
    QString sSprache;
    QString strProgKurzname;
    QString sModulID;
    QString sMandantKurzname;
    QString sProgVersion_Quoran;
    QString sProgRelease_Quoran;

    // INI and folders
    QString strIniFile;
    QString sPublicFolder;
    QString strAppPath;
    QString strRptPath;
    QString strUserDirRoot;
    QString strUserDir;
    QString strUpdatePath;

    // Connection settings
    QString strDataBase;
    QString strDatabaseName;
    QString strSQLServerName;
    QString sDriverID;
    QString sSQLUser;
    QString sSQLPW;
    QString strTblPrefix;
    bool bUseSQLServerName = false;
    bool bUseSQLUser = false;
    bool bUseDatabaseName = false;
    bool bUseODBCDriver = false;
    int iMySQLConncetionVariante = 0;

    // The user
    QString strKurzname;
    QString strPasswort;
    QString strLangname;
    QString strVorname;
    QString strNachname;
    QString strUserTelefon;
    QString strUserFax;
    QString strUserEMail;
    QString strDurchwahl;
    QString strUserMobil;
    QString sFiliale;
    QString strUserProfile;
    QString strUserGridProfile;
    int i_JYVUSER_ID = 0;
    int iUserFirmenID = 0;
    bool bMultiLager = false;
    bool bUserDarfLagerWechseln = false;

    // Program parameters
    bool bAuftrNrMehr = false;
    bool bRechNrMehr = false;
    int iStandMwstKennz = 0;
    int iStandMwstKennzVerk = 0;
    int iStandMwstKennzBest1 = 0;
    int iStandMwstKennzBest2 = 0;
    QString sStandWaehrung;
    double fStandKurs = 0.0;
    QString strDocDir;
    QString strVorlageDir;
    int iMieteBerBasis = 0;
    int iShortage = 0;
    bool bAutoDispo = false;
    int iGerVersichMethode = 0;
    bool bInvNrDigitsOnly = false;
    bool bCalcAufKapSum = false;
    bool bUseVorgProt = false;
    bool bUseVorgProtDel = false;
    bool bUseAuftrBest = false;
    bool bVerkArtNoDelete = false;
    int i_Zubehoer_Zusammenfassung = 0;
    QString s_Auftragsorientierter_Kundenordner_Basispfad;
    bool bElektronische_Signatur_EingangsRechnungen_Aktiv = false;
    bool bUseZahlBanken = false;
    bool bUseZeitInAZeit = false;
    bool bSchweizRundung = false;
    bool bShortageZazoVo = false;
    QString sArtOberGruSort;
    QString sArtGruSort;
    QString sArtUntGruSort;

    // The hidden article-group tree, created once by the parameter load.
    TDlgArtBaum* DlgArtBaumPublic = nullptr;
};
