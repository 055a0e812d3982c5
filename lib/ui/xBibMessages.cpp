/*
 * Builds message texts and online help addresses, and leaves showing them and starting the browser
 * to uiServices(). xMessageDlg fills a template before it is displayed. The help functions share
 * one base address for the whole process: the setter normalises it, and the page addresses are put
 * together on the assumption that it has no trailing slash.
 */
#include "lib/ui/xBibMessages.h"

#include <QRegularExpression>

namespace {

const QString kStandardWikiAdresse = QStringLiteral("https://wiki.jyvanto.de");

QString& wikiAdresse()
{
    static QString address = kStandardWikiAdresse;
    return address;
}

} // namespace

QString xMessageText(const QString& Msg, const QStringList& Variable)
{
    static const QRegularExpression lf(QStringLiteral("\\[lf\\]"), QRegularExpression::CaseInsensitiveOption);
    QString text = Msg;
    // Doing this before the insertion is what leaves an "[LF]" inside a value untouched.
    text.replace(lf, QStringLiteral("\r\n"));
    qsizetype from = 0;
    for (const QString& value : Variable) {
        const qsizetype found = text.indexOf(QLatin1String("[s]"), from, Qt::CaseInsensitive);
        if (found < 0)
            break;
        text.replace(found, 3, value);
        // The search resumes behind the inserted text: "[s] of [s]" with "[s]" and "9" gives "[s]
        // of 9", not "9 of [s]".
        from = found + value.size();
    }
    return text;
}

int xMessageDlg(const QString& Msg, const QStringList& Variable, MsgDlgType DlgType, MsgDlgButtons Buttons,
                int /*iHelpTopic*/)
{
    return uiServices().messageDlg(xMessageText(Msg, Variable), DlgType, Buttons);
}

QString xJyvantoWikiAdresse()
{
    return wikiAdresse();
}

void xSetJyvantoWikiAdresse(const QString& sAdresse)
{
    QString address = sAdresse.trimmed();
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    // An input of " / " is trimmed and shortened to nothing, which brings back the standard
    // address.
    wikiAdresse() = address.isEmpty() ? kStandardWikiAdresse : address;
}

QString xJyvantoWikiUrl(const QString& sTitel)
{
    return sTitel.isEmpty() ? wikiAdresse() : wikiAdresse() + QStringLiteral("/index.php?title=") + sTitel;
}

void xShowJyvantoWiki(const QString& sTitel)
{
    const QString address = xJyvantoWikiUrl(sTitel);
    if (uiServices().openUrl(QUrl(address, QUrl::TolerantMode)))
        return;
    uiServices().messageDlg(
        QStringLiteral("Die Hilfe konnte nicht geöffnet werden: Es ließ sich kein Browser "
                       "starten.\r\nBitte öffnen Sie diese Adresse von Hand:\r\n") +
            address,
        MsgDlgType::Warning, mbOK);
}

QString inputTooLongMessage(const QString& label, int width)
{
    QString name = label.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return QStringLiteral("Die Eingabe \"%1\" ist zu lang: höchstens %2 Zeichen.").arg(name).arg(width);
}
