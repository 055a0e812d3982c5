#pragma once

#include <QChar>
#include <QString>

// Replaces the first ErsetzungAnzahl occurrences of strErsetzen (0: all), comparing
// exactly or without regard to ASCII case. One pass from left to right: an inserted
// text is never searched again. An empty text or search text, or a negative count,
// return strHaupt unchanged.
QString TeilStrErsetzen(const QString& strHaupt, const QString& strErsetzen, const QString& strEinfuegen,
                        int ErsetzungAnzahl, bool Gross_Klein_Unterschied);

// Removes strAmEnde from the end of s; true when it did. A text equal to strAmEnde is
// emptied and gives false.
bool xString_Am_Ende_Delete(QString& s, const QString& strAmEnde, bool bGrossKlein);

// Skips leading separators, returns the text up to the next separator and removes the
// skipped separators and that text from Str (the next separator stays at the front).
QString GetNextSubStr(QString& Str, QChar Trennzch);

// Journal time stamp of now: "dd.MM.yyyy hh:mm:ss:zzz : ".
QString GetProtokollDateTime();
