/*
 * Prepares SQL text for the dialect named by iDB_SQL_DRV and handles the editing state of a query.
 * The rewrite scans a statement for keywords, drops the "~" before table names and sets their
 * case; ExecQry and execCounted apply it just before running. The formatters turn values into
 * literals that callers join into statements. String and date literals depend on the dialect, so
 * iDB_SQL_DRV must be right before they are built. Number texts are read by the user's locale, and
 * what is no number becomes 0, or NULL with bNULL.
 */
#include "lib/db/xBibQueryAdo.h"

#include "lib/db/FieldText.h"

#include <QRegularExpression>

namespace {

// A keyword the rewrite looks for: tableContext tells whether a "~" after it marks a table name,
// step how many characters the scan moves on after a hit.
struct Keyword
{
    const char* text;
    bool tableContext;
    int step;
};

// Where a table context begins, the step is one less than the text, so the closing blank can also
// open the next keyword: in " CREATE TABLE ~x" the scan moves 7 characters and finds " TABLE "
// there. "UPDATE " and "INSERT INTO " have no leading blank and so are found at the very start of
// a statement.
constexpr Keyword kKeywords[] = {
    {" FROM ", true, 5},     {"UPDATE ", true, 6},   {"INSERT INTO ", true, 11}, {" TABLE ", true, 6},
    {" SEQUENCE ", true, 9}, {" TRIGGER ", true, 8}, {" SELECT ", true, 7},      {" CREATE ", true, 7},
    {" INDEX ", true, 6},    {" WHERE ", false, 7},  {" SET ", false, 5},        {" VALUES ", false, 8},
    {" BEGIN ", false, 6},   {" END IF", false, 7},
};

QString emptyOrNull(bool bNULL, const char* empty)
{
    return bNULL ? QStringLiteral("NULL") : QString::fromLatin1(empty);
}

// Doubles the apostrophes within the text, so that it cannot end the literal early: it's becomes
// 'it''s'.
QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool isPlainInteger(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    return re.match(text).hasMatch();
}

bool isThousandsGrouping(const QString& digits, QChar sep)
{
    const QStringList parts = digits.split(sep);
    if (parts.first().isEmpty() || parts.first().size() > 3)
        return false;
    for (int i = 1; i < parts.size(); ++i) {
        if (parts.at(i).size() != 3)
            return false;
    }
    return true;
}

// Trimmed integer text without the locale's thousands separators; empty when the
// separators do not group by thousands ("12.5" is no integer, "1.234" is 1234).
QString integerText(const QString& text)
{
    QString t = text.trimmed();
    const QString group = xUserLocale().groupSeparator();
    if (group.size() != 1 || !t.contains(group))
        return t;
    // The sign is set aside because it would count towards the first group: "-123" has four
    // characters, and -123.456 would be refused.
    QString sign;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        sign = t.left(1);
        t = t.mid(1);
    }
    if (!isThousandsGrouping(t, group.at(0)))
        return QString();
    return sign + t.remove(group.at(0));
}

bool isPlainDecimal(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]+(\\.[0-9]*)?$"));
    return re.match(text).hasMatch();
}

// A number typed by a user as "C" text ("-1234.5"); both "," and "." are read
// as the decimal point where that is unambiguous. Empty when there is no
// number; *ok false when the text is no number.
QString normalizeNumberText(const QString& input, bool* ok)
{
    *ok = true;
    QString t = input.trimmed();
    if (t.isEmpty())
        return QString();
    QString sign;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        if (t.startsWith(QLatin1Char('-')))
            sign = QStringLiteral("-");
        // A plus is dropped, since isPlainDecimal accepts only a minus.
        t = t.mid(1);
    }
    for (const QChar c : std::as_const(t)) {
        // isDigit is also true for digits of other scripts; the comparison with '9' leaves just 0
        // to 9.
        if (!c.isDigit() || c.unicode() > '9') {
            if (c != QLatin1Char(',') && c != QLatin1Char('.')) {
                *ok = false;
                return QString();
            }
        }
    }
    const QChar decimal = xUserLocale().decimalPoint().at(0);
    const QChar group =
        xUserLocale().groupSeparator().isEmpty() ? QChar() : xUserLocale().groupSeparator().at(0);
    const int commas = int(t.count(QLatin1Char(',')));
    const int points = int(t.count(QLatin1Char('.')));
    QString intPart = t;
    QString fracPart;
    bool hasPoint = false;
    // Splits at the last decimalSep and strips the grouping from the whole part. False when a
    // separator follows the split or the whole part is not grouped by thousands.
    auto splitAt = [&](QChar decimalSep, QChar groupSep) {
        const int pos = int(t.lastIndexOf(decimalSep));
        intPart = t.left(pos);
        fracPart = t.mid(pos + 1);
        hasPoint = true;
        if (fracPart.contains(groupSep) || fracPart.contains(decimalSep))
            return false;
        if (intPart.contains(groupSep)) {
            if (!isThousandsGrouping(intPart, groupSep))
                return false;
            intPart.remove(groupSep);
        }
        return true;
    };
    bool valid = true;
    if (commas > 0 && points > 0) {
        // With both characters present the later one is the decimal point, whatever the locale:
        // 1.234,5 and 1,234.5 both give 1234.5.
        const QChar last = t.lastIndexOf(QLatin1Char(',')) > t.lastIndexOf(QLatin1Char('.'))
                               ? QLatin1Char(',')
                               : QLatin1Char('.');
        valid = splitAt(last, last == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
    } else if (commas + points > 0) {
        const QChar sep = commas > 0 ? QLatin1Char(',') : QLatin1Char('.');
        const int count = commas + points;
        const int after = int(t.size() - t.lastIndexOf(sep) - 1);
        // A repeated separator can only group. A single one groups when it is the locale's group
        // separator and three digits follow: with "." for groups and "," for decimals, 1.234 is
        // 1234, but 1.23 stays 1.23 and 1,234 becomes 1.234.
        const bool grouping = count > 1 || (sep == group && sep != decimal && after == 3);
        if (grouping) {
            valid = isThousandsGrouping(t, sep);
            intPart = QString(t).remove(sep);
        } else {
            valid = splitAt(sep, sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
        }
    }
    // A lone "," or "." has no digits on either side and is no number, whereas ",5" goes on and
    // becomes 0.5.
    if (!valid || (intPart.isEmpty() && fracPart.isEmpty())) {
        *ok = false;
        return QString();
    }
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    return sign + intPart + (hasPoint ? QStringLiteral(".") + fracPart : QString());
}

QString floatLiteral(const QString& normalized, bool bNULL)
{
    if (normalized.isEmpty())
        return emptyOrNull(bNULL, "0");
    QString t = normalized;
    if (t.endsWith(QLatin1Char('.')))
        t += QLatin1Char('0');
    // Last gate before the text enters a statement: other than an optional minus, digits and one
    // point, nothing passes.
    return isPlainDecimal(t) ? t : emptyOrNull(bNULL, "0");
}

// Cuts, does not round: 2.789 with two places gives 2.78, with none 2.0. A negative count is taken
// as none, and text without a point is returned unchanged.
QString truncateDecimals(QString t, int iKommaStellen)
{
    const int dot = int(t.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return t;
    t = t.left(dot + 1 + qMax(0, iKommaStellen));
    if (t.endsWith(QLatin1Char('.')))
        t += QLatin1Char('0');
    return t;
}

// Picks day, month and year by position, so both day and month need two digits: 31.12.1999 with
// "-" gives 1999-12-31.
QString dateByPositions(const QString& s, QChar sep)
{
    return s.mid(6, 4) + sep + s.mid(3, 2) + sep + s.mid(0, 2);
}

} // namespace

// ---------------------------------------------------------------- state

void CloseQry(AdoQuery* Query)
{
    if (!Query)
        return;
    // An edit not yet posted is given up before the query closes. xQueryReset relies on this
    // function for its cleanup, null query included.
    Query->cancel();
    if (Query->active())
        Query->close();
    Query->SQL().clear();
}

void SetEditMode(AdoQuery* Query)
{
    if (!Query->editing())
        Query->edit();
}

void SetInsertMode(AdoQuery* Query)
{
    // Posts the record being edited, so that its changes are kept when the new one begins.
    if (Query->editing())
        Query->post();
    Query->insert();
}

bool PostQry(AdoQuery* Query)
{
    if (Query->editing())
        Query->post();
    return true;
}

void xQueryDelete(AdoQuery* Query)
{
    if (!Query || !Query->active())
        return;
    Query->deleteRecord();
}

// ---------------------------------------------------------------- rewrite

bool GetTabellenName(const QString& s, QString& TabName)
{
    QString t = s;
    // A line break thus ends the name just as a blank does.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const int marker = int(t.indexOf(QLatin1Char('~')));
    // Without a marker the name is taken from the start of s.
    if (marker >= 0)
        t = t.mid(marker + 1);
    const int blank = int(t.indexOf(QLatin1Char(' ')));
    if (blank >= 0)
        t = t.left(blank);
    t = t.trimmed();
    // "~Tab where" gives "tab" on MySQL and "TAB" on the other dialects.
    TabName = iDB_SQL_DRV == DB_MYSQL ? t.toLower() : t.toUpper();
    return !TabName.isEmpty();
}

QString ChangeSQLTablePrefixText(const QString& input)
{
    // One pass from left to right, in which the latest keyword decides whether a "~" is a table
    // marker. Outside MySQL, "SELECT A FROM ~tab WHERE B='~x'" becomes "SELECT A FROM TAB WHERE
    // B='~x'".
    QString s = input;
    bool tableContext = false;
    bool inLiteral = false;
    int i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        // Text inside quoted literals is data: no keywords, no markers.
        if (c == QLatin1Char('\'')) {
            // A doubled apostrophe inside a literal switches twice and so leaves the scan within
            // the literal.
            inLiteral = !inLiteral;
            ++i;
            continue;
        }
        if (inLiteral) {
            ++i;
            continue;
        }
        // A line break counts as one blank, so keywords at the start of a line are found too. 14
        // characters are enough for the longest keyword, "INSERT INTO " with 12.
        const QString window = s.mid(i, 14).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).toUpper();
        const Keyword* hit = nullptr;
        for (const Keyword& k : kKeywords) {
            if (window.startsWith(QLatin1String(k.text))) {
                hit = &k;
                break;
            }
        }
        if (hit) {
            tableContext = hit->tableContext;
            i += hit->step;
            continue;
        }
        if (tableContext && c == QLatin1Char('~')) {
            QString name;
            GetTabellenName(s.mid(i), name);
            // The marker, any blanks the name search skipped and the name itself.
            int end = i + 1;
            // When no name follows directly, only the "~" itself is removed.
            if (!name.isEmpty()) {
                const int at = int(s.indexOf(name, i + 1, Qt::CaseInsensitive));
                end = at >= 0 ? at + int(name.size()) : i + 1;
            }
            s.replace(i, end - i, name);
        }
        ++i;
    }
    return s;
}

void ChangeSQLTablePrefix(AdoQuery* Query)
{
    Query->SQL().setText(ChangeSQLTablePrefixText(Query->SQL().text()));
}

bool ExecQry(AdoQuery* Query)
{
    ChangeSQLTablePrefix(Query);
    Query->execSQL();
    // Reached only when execSQL did not throw, so false is never returned.
    return true;
}

int execCounted(AdoQuery* Query, const QStringList& lines)
{
    CloseQry(Query);
    Query->SQL().setLines(lines);
    ChangeSQLTablePrefix(Query);
    return Query->execSQL();
}

// ---------------------------------------------------------------- formatters

QString GetSQLString(const QString& s, bool bNULL, int iMaxLen)
{
    // Trimming and cutting come before escaping: iMaxLen then counts characters of the value, and
    // no doubled backslash or apostrophe is cut in half.
    QString t = s.trimmed();
    if (iMaxLen > 0)
        t = t.left(iMaxLen);
    if (t.isEmpty())
        return emptyOrNull(bNULL, "''");
    // MySQL by default reads a backslash in a literal as an escape character, so it is doubled
    // there.
    if (iDB_SQL_DRV == DB_MYSQL)
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // Apostrophes become acute accents, except in RTF, where \'e4 stands for a character and would
    // be destroyed. There quoted() doubles them instead.
    if (!t.contains(QLatin1String("\\rtf")))
        t.replace(QLatin1Char('\''), QChar(0x00B4));
    return quoted(t);
}

QString GetSQLStringExact(const QString& s)
{
    QString t = s;
    if (iDB_SQL_DRV == DB_MYSQL)
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted(t);
}

QString GetSQLString(const AdoField& fString, bool bNULL, int iMaxLen)
{
    // A null field and a blank text thus give the same literal.
    if (fString.isNull())
        return emptyOrNull(bNULL, "''");
    return GetSQLString(fString.asString(), bNULL, iMaxLen);
}

QString GetSQLInt(int iInt)
{
    return QString::number(iInt);
}

QString GetSQLInt(qint64 iInt)
{
    return QString::number(iInt);
}

QString GetSQLInt(const QString& sInt, bool bNULL)
{
    // With "." as the locale's group separator, "1.234" gives 1234, while "12.5" and "abc" give 0
    // or NULL. The digits stay text throughout, so no integer range limits them.
    QString t = integerText(sInt);
    if (!isPlainInteger(t))
        return emptyOrNull(bNULL, "0");
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    return t;
}

QString GetSQLInt(const AdoField& fInt, bool bNULL)
{
    if (fInt.isNull())
        return emptyOrNull(bNULL, "0");
    return GetSQLInt(fInt.asString(), bNULL);
}

QString GetSQLFloat(const QString& sDouble, bool bNULL)
{
    bool ok = false;
    const QString t = normalizeNumberText(sDouble, &ok);
    return ok ? floatLiteral(t, bNULL) : emptyOrNull(bNULL, "0");
}

QString GetSQLFloat(double fDouble)
{
    return floatLiteral(floatToPlainText(fDouble), false);
}

QString GetSQLFloat(const QString& sDouble, int iKommaStellen, bool bNULL)
{
    bool ok = false;
    const QString t = normalizeNumberText(sDouble, &ok);
    if (!ok)
        return emptyOrNull(bNULL, "0");
    return floatLiteral(truncateDecimals(t, iKommaStellen), bNULL);
}

QString GetSQLFloat(double fDouble, int iKommaStellen)
{
    return floatLiteral(truncateDecimals(floatToPlainText(fDouble), iKommaStellen), false);
}

QString GetSQLFloat(const AdoField& fDouble, bool bNULL)
{
    if (fDouble.isNull())
        return emptyOrNull(bNULL, "0");
    const QVariant v = fDouble.value();
    // Floating-point values go straight to plain text, without the locale rules for typed input.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return floatLiteral(floatToPlainText(v.toDouble()), bNULL);
    // A plain decimal from the database is taken digit by digit. Through the rules for typed text,
    // 1.234 could be read as 1234 where "." groups thousands, and through a double it could lose
    // digits.
    const QString raw = v.toString().trimmed();
    if (isPlainDecimal(raw))
        return floatLiteral(trimDecimalText(raw), bNULL);
    return GetSQLFloat(fDouble.asString(), bNULL);
}

QString GetSQLDate(const QString& sDate)
{
    const QString s = sDate.trimmed();
    // Expects dd.mm.yyyy: 31.12.1999 becomes '1999/12/31' on MySQL and '1999-12-31' on SQLite; the
    // other dialects get the text in its own order. Empty text gives the first day of 1900, but ''
    // on MySQL.
    switch (iDB_SQL_DRV) {
    case DB_MYSQL:
        return s.isEmpty() ? QStringLiteral("''") : quoted(dateByPositions(s, QLatin1Char('/')));
    case DB_ORACLE:
        if (s.isEmpty())
            return QStringLiteral("TO_DATE('01.01.1900', 'DD.MM.YYYY')");
        return QStringLiteral("TO_DATE(%1,'DD.MM.YYYY')").arg(quoted(s));
    case DB_SQLITE:
        return s.isEmpty() ? QStringLiteral("'1900-01-01'") : quoted(dateByPositions(s, QLatin1Char('-')));
    default:
        return s.isEmpty() ? QStringLiteral("'01.01.1900'") : quoted(s);
    }
}

QString GetSQLDate(const QDate& dDate)
{
    // Dates up to 30.12.1899, day zero of OLE Automation dates, count as no date, like an invalid
    // one. They give 0 on MySQL and NULL elsewhere, not the 1900 date of the text form.
    const bool positive = dDate.isValid() && dDate > QDate(1899, 12, 30);
    switch (iDB_SQL_DRV) {
    case DB_MYSQL:
        return positive ? quoted(dDate.toString(QStringLiteral("yyyy/MM/dd"))) : QStringLiteral("0");
    case DB_ORACLE:
        return positive ? QStringLiteral("TO_DATE('%1','DD.MM.YYYY')")
                              .arg(dDate.toString(QStringLiteral("dd.MM.yyyy")))
                        : QStringLiteral("NULL");
    case DB_SQLITE:
        return positive ? quoted(dDate.toString(QStringLiteral("yyyy-MM-dd"))) : QStringLiteral("NULL");
    default:
        return positive ? quoted(dDate.toString(QStringLiteral("dd.MM.yyyy"))) : QStringLiteral("NULL");
    }
}

QString GetSQLDate(const QDateTime& dDate)
{
    // The time of day is dropped; an invalid value is passed on as an invalid date and so ends as
    // "no date".
    return GetSQLDate(dDate.isValid() ? dDate.date() : QDate());
}
