/*
 * Helper functions for names, identifiers, numbers, focus and login. Computer name, user name,
 * clipboard and clock come through uiServices(); the text and number helpers keep no state. The
 * login check and the version count run on the caller's query under an xQueryReset guard, so
 * results must be taken out before they return. The login opens that one query twice, first for
 * the user row and then for the person row.
 */
#include "lib/suite/xBib.h"

#include "lib/db/SqlDialect.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/formats/Cp1252.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xDecode.h"
#include "lib/ui/UiServices.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

QString GetComputerName2()
{
    // The domain is cut off before the length limit applies: "workstation-berlin.lan" gives
    // "workstation-ber".
    const QString host = uiServices().computerName();
    return host.section(QLatin1Char('.'), 0, 0).left(15);
}

QString GetUserName2()
{
    return uiServices().userName().left(255);
}

void PutTextInClipBoard(const QString& sText)
{
    uiServices().setClipboardText(sText);
}

QString ID_Zufallsgenerator(const QString& strKurzname, const QString& s_Anfang_String)
{
    // Four "X" are enough because a name that is not empty brings at least one character: "A"
    // gives "AXXXX", "ABCDEFG" gives "ABCDE".
    const QString head =
        strKurzname.isEmpty() ? QStringLiteral("XXXX") : (strKurzname + QStringLiteral("XXXX")).left(5);
    const QDateTime now = uiServices().now();
    QString result =
        head + now.toString(QStringLiteral("ddMMyy")) + now.toString(QStringLiteral("hhmmsszzz")) +
        QStringLiteral("%1").arg(uiServices().randomBelow(1000000000u), 10, 10, QLatin1Char('0'));
    // The start text replaces exactly as many characters as it has, so the identifier keeps its
    // length. A start text of 30 or more characters is ignored, not cut.
    if (!s_Anfang_String.trimmed().isEmpty() && s_Anfang_String.size() < 30)
        result.replace(0, std::min(s_Anfang_String.size(), result.size()),
                       s_Anfang_String.left(result.size()));
    return result;
}

double Rund2Preis(double fPreis, int iStellen)
{
    // With two decimals 0.125 becomes 12.5, then 12, and so 0.12. The tie rule is that of
    // nearbyint under the default rounding mode.
    const double factor = std::pow(10.0, std::min(iStellen, 9));
    return std::nearbyint(fPreis * factor) / factor;
}

QString GetVornullen(const QString& sNummer, int iLen)
{
    if (iLen <= 0)
        return sNummer;
    // The padding supplies 30 zeros, which covers lengths up to 30 for every text. "42" with
    // length 5 gives "00042", "123456" with length 4 gives "3456".
    return (QString(30, QLatin1Char('0')) + sNummer).right(iLen);
}

bool xSetFocus(QWidget* Sender, bool /*bSelectAll*/)
{
    // isVisible is also false while a parent is hidden, so the window must be shown before this
    // can succeed.
    if (!Sender || !Sender->isEnabled() || !Sender->isVisible() || Sender->focusPolicy() == Qt::NoFocus)
        return false;
    Sender->setFocus(Qt::OtherFocusReason);
    return true;
}

int GetDatabaseType(const QString& sDriverID)
{
    const int dialect = dialectOfServerType(sDriverID);
    return dialect < 0 ? DB_MSSQL : dialect;
}

bool xGetUserAnmeldung(AdoQuery* qry, const QString& strKurzname, const QString& strPasswort,
                       QString& strLangname, QString& strVorname, QString& strNachname,
                       QString& strUserPasswort, QString& sFiliale, QString& strUserTelefon,
                       QString& strUserFax, QString& strUserEMail, QString& strDurchwahl,
                       QString& strUserMobil, bool& bUserDarfLagerWechseln, int& iErrorCode,
                       QString& sErrorMessage)
{
    iErrorCode = 0;
    sErrorMessage.clear();
    // Checked before the query is touched, so a missing password costs no database access.
    if (strPasswort.isEmpty()) {
        iErrorCode = 11;
        sErrorMessage = QStringLiteral("Benutzername oder Passwort ist nicht angegeben!");
        return false;
    }
    xQueryReset reset(qry);
    const QStringList userSql{QStringLiteral("Select * FROM ~JYVUSER WHERE KURZNAME=") +
                              GetSQLString(strKurzname.toUpper().left(10))};
    if (!OpenQryAdo(qry, userSql, iErrorCode, sErrorMessage) || iErrorCode != 0)
        return false;
    // An unknown user and a wrong password end here with the same code and text; the caller cannot
    // tell them apart.
    const auto refused = [&] {
        iErrorCode = 10;
        sErrorMessage =
            QStringLiteral("Benutzername oder Passwort ist ungültig!\r\nUser=\"%1\"").arg(strKurzname);
        return false;
    };
    if (qry->eof())
        return refused();
    const AdoField& stored = qry->fieldByName(QStringLiteral("PASSWORT"));
    // No stored password (also a blank-padded empty one): the user is let in.
    const QString gespeichert = stored.isNull() ? QString() : stored.asString();
    if (!storedPasswordIsEmpty(gespeichert) && !storedPasswordMatches(gespeichert, strPasswort))
        return refused();

    // The output parameters stay untouched until the password is accepted. If the person query
    // below fails, those set here keep their new values although the result is false.
    strUserPasswort = strPasswort;
    // Taken from the row, not from the input, and kept in a local because opening the person query
    // replaces the user row.
    const QString kurzname = xGetFieldAsString(qry, QStringLiteral("KURZNAME"));
    strVorname = xGetFieldAsString(qry, QStringLiteral("VORNAME"));
    strNachname = xGetFieldAsString(qry, QStringLiteral("NACHNAME"));
    strLangname = strVorname + QLatin1Char(' ') + strNachname;
    sFiliale = xGetFieldAsString(qry, QStringLiteral("FILIALE"));
    if (xGetFieldAsString(qry, QStringLiteral("ZUGRIFF")).contains(QLatin1String("LagerWechseln")))
        bUserDarfLagerWechseln = true;

    const QStringList persSql{
        QStringLiteral("select TELEFON,TELEFAX,MAIL,DURCHWAHL,MOBIL from ~PERS where KURZZEICHEN=") +
        GetSQLString(kurzname)};
    if (!OpenQryAdo(qry, persSql, iErrorCode, sErrorMessage) || iErrorCode != 0)
        return false;
    // A user without a person row still logs in; the five contact values are then set to empty.
    const bool person = !qry->eof();
    const auto persField = [&](const char* name) {
        return person ? xGetFieldAsString(qry, QString::fromLatin1(name)) : QString();
    };
    strUserTelefon = persField("TELEFON");
    strUserFax = persField("TELEFAX");
    strUserEMail = persField("MAIL");
    strDurchwahl = persField("DURCHWAHL");
    strUserMobil = persField("MOBIL");
    return true;
}

int GetAnzahlUnterschiedlicherAktuellerProgrammversionen(AdoQuery* Query)
{
    xQueryReset reset(Query);
    // DISTINCT leaves one row per TEXT3 value, so the row count is the result. It is read before
    // the guard resets the query.
    OpenQryAdo(Query, QStringList{QStringLiteral("select distinct TEXT3 from ~KENNZ9 order by TEXT3")});
    return Query->recordCount();
}
