#pragma once

#include <QString>

class AdoQuery;
class QWidget;

// Name of this computer (host name without domain, at most 15 characters).
QString GetComputerName2();
// Name of the logged-on user (at most 255 characters).
QString GetUserName2();

void PutTextInClipBoard(const QString& sText);

// Row identifier of 30 characters (29 for an empty short name): the first five
// characters of the short name filled up with "X", date "ddMMyy", time "hhmmsszzz" and
// a ten-digit random number; a start text (not blank, under 30 characters) overwrites
// the beginning.
QString ID_Zufallsgenerator(const QString& strKurzname, const QString& s_Anfang_String = {});

// fPreis rounded to iStellen decimals (at most 9), ties to the even neighbour.
double Rund2Preis(double fPreis, int iStellen);

// sNummer left-filled with zeros to iLen characters, keeping its last iLen
// characters; iLen 0 (or less) gives the text unchanged.
QString GetVornullen(const QString& sNummer, int iLen);

// Focuses the widget when it can take the focus; true when it did.
bool xSetFocus(QWidget* Sender, bool bSelectAll = false);

// Dialect code from a driver name: "ORACLE" 2, "MYSQL" 1, "SQLITE" 3, anything else 0
// (exact case).
int GetDatabaseType(const QString& sDriverID);

// Login data of a user. Code 11 without a password; code 10 ("ungültig") for an
// unknown user or, when the user has a stored password, a password that does not match
// it (compared in the short scrambled form; the stored form may be padded with
// blanks); code 1000 for a database error. A user without a stored password (empty or
// blanks only) is let in. strUserPasswort gets the password given.
// bUserDarfLagerWechseln is only ever set to true. The query is reset afterwards.
bool xGetUserAnmeldung(AdoQuery* qry, const QString& strKurzname, const QString& strPasswort,
                       QString& strLangname, QString& strVorname, QString& strNachname,
                       QString& strUserPasswort, QString& sFiliale, QString& strUserTelefon,
                       QString& strUserFax, QString& strUserEMail, QString& strDurchwahl,
                       QString& strUserMobil, bool& bUserDarfLagerWechseln, int& iErrorCode,
                       QString& sErrorMessage);

// Number of different program versions among the registered running instances
// (KENNZ9.TEXT3). Database errors pass to the caller; the query is reset afterwards.
int GetAnzahlUnterschiedlicherAktuellerProgrammversionen(AdoQuery* Query);
