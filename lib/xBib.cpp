/*
 * Small helpers without state of their own: what depends on the machine (names, clipboard, clock,
 * random numbers) is fetched through uiServices(), the rest works on its arguments.
 */
#include "lib/xBib.h"

#include "lib/UiServices.h"

#include <QWidget>

#include <cmath>

QString GetComputerName2()
{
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

// Joins head, date, time with milliseconds and a ten-digit random number: "AB" gives "ABXXX" plus
// 6, 9 and 10 digits, 30 characters; an empty name has a head of 4 and so gives 29.
QString ID_Zufallsgenerator(const QString& strKurzname, const QString& s_Anfang_String)
{
    const QString head =
        strKurzname.isEmpty() ? QStringLiteral("XXXX") : (strKurzname + QStringLiteral("XXXX")).left(5);
    const QDateTime now = uiServices().now();
    QString result =
        head + now.toString(QStringLiteral("ddMMyy")) + now.toString(QStringLiteral("hhmmsszzz")) +
        QStringLiteral("%1").arg(uiServices().randomBelow(1000000000u), 10, 10, QLatin1Char('0'));
    // Overwrites the front in place, so the length stays; a blank start text or one of 30 or more
    // characters is ignored.
    if (!s_Anfang_String.trimmed().isEmpty() && s_Anfang_String.size() < 30)
        result.replace(0, std::min(s_Anfang_String.size(), result.size()),
                       s_Anfang_String.left(result.size()));
    return result;
}

double Rund2Preis(double fPreis, int iStellen)
{
    const double factor = std::pow(10.0, std::min(iStellen, 9));
    // In the default rounding mode halves go to the even digit: 0.125 with 2 places becomes 12.5,
    // then 12, then 0.12.
    return std::nearbyint(fPreis * factor) / factor;
}

QString GetVornullen(const QString& sNummer, int iLen)
{
    if (iLen <= 0)
        return sNummer;
    // "123" with 5 gives "00123"; "12345" with 3 loses its front and gives "345".
    return (QString(30, QLatin1Char('0')) + sNummer).right(iLen);
}

bool xSetFocus(QWidget* Sender, bool /*bSelectAll*/)
{
    if (!Sender || !Sender->isEnabled() || !Sender->isVisible() || Sender->focusPolicy() == Qt::NoFocus)
        return false;
    Sender->setFocus(Qt::OtherFocusReason);
    return true;
}

int GetDatabaseType(const QString& sDriverID)
{
    if (sDriverID == QLatin1String("ORACLE"))
        return 2;
    if (sDriverID == QLatin1String("MYSQL"))
        return 1;
    if (sDriverID == QLatin1String("SQLITE"))
        return 3;
    return 0;
}
