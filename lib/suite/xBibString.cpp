#include "lib/suite/xBibString.h"

#include "lib/ui/UiServices.h"

namespace {

QString asciiLower(const QString& text)
{
    QString result = text;
    for (QChar& ch : result) {
        if (ch.unicode() >= 'A' && ch.unicode() <= 'Z')
            ch = QChar(ch.unicode() + ('a' - 'A'));
    }
    return result;
}

} // namespace

QString TeilStrErsetzen(const QString& strHaupt, const QString& strErsetzen, const QString& strEinfuegen,
                        int ErsetzungAnzahl, bool Gross_Klein_Unterschied)
{
    if (strHaupt.isEmpty() || strErsetzen.isEmpty() || ErsetzungAnzahl < 0)
        return strHaupt;
    const QString haystack = Gross_Klein_Unterschied ? strHaupt : asciiLower(strHaupt);
    const QString needle = Gross_Klein_Unterschied ? strErsetzen : asciiLower(strErsetzen);
    QString result;
    qsizetype from = 0;
    int done = 0;
    while (ErsetzungAnzahl == 0 || done < ErsetzungAnzahl) {
        const qsizetype found = haystack.indexOf(needle, from);
        if (found < 0)
            break;
        result += QStringView(strHaupt).mid(from, found - from);
        result += strEinfuegen;
        from = found + needle.size();
        ++done;
    }
    result += QStringView(strHaupt).mid(from);
    return result;
}

bool xString_Am_Ende_Delete(QString& s, const QString& strAmEnde, bool bGrossKlein)
{
    const Qt::CaseSensitivity cs = bGrossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (s.isEmpty() || strAmEnde.isEmpty() || !s.contains(strAmEnde, cs))
        return false;
    if (s.size() == strAmEnde.size()) {
        s.clear();
        return false;
    }
    if (!s.endsWith(strAmEnde, cs))
        return false;
    s.chop(strAmEnde.size());
    return true;
}

QString GetNextSubStr(QString& Str, QChar Trennzch)
{
    qsizetype start = 0;
    while (start < Str.size() && Str[start] == Trennzch)
        ++start;
    qsizetype end = Str.indexOf(Trennzch, start);
    if (end < 0)
        end = Str.size();
    const QString part = Str.mid(start, end - start);
    Str.remove(0, end);
    return part;
}

QString GetProtokollDateTime()
{
    return uiServices().now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss:zzz")) + QStringLiteral(" : ");
}
