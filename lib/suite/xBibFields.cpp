/*
 * Reads fields without failing on nulls, turns a user's search text into one SQL condition, and
 * copies or closes datasets. The public readers share readField and differ only in the converter
 * and the default they pass. GetSQLWhereString first normalises the text, then handles dates,
 * signs and number checks, and last builds a LIKE or a comparison according to the field kind.
 * Pattern escaping and memo handling depend on the global iDB_SQL_DRV, so the dialect must be set
 * before a condition is built.
 */
#include "lib/suite/xBibFields.h"

#include "lib/grid/TypedText.h"

#include "lib/db/DbError.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/XClientDataSet.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/ui/UiServices.h"

#include <algorithm>
#include <optional>

namespace {

// The field's value through read, or nothing when the query is closed, the value
// is null or does not convert. A missing field raises DbError.
template <typename T>
std::optional<T> readField(AdoQuery* Query, const QString& FeldName, T (*read)(const AdoField&))
{
    // Tested before the field lookup, so a closed query gives the default even for a field name it
    // does not have.
    if (!Query || !Query->active())
        return std::nullopt;
    AdoField& f = Query->fieldByName(FeldName);
    if (f.isNull())
        return std::nullopt;
    // Only the conversion is guarded. The lookup above stays outside, so a wrong field name still
    // reaches the caller as an exception.
    try {
        return read(f);
    } catch (const FieldConversionError&) {
        return std::nullopt;
    }
}

QString trimmedText(const AdoField& f)
{
    return f.asString().trimmed();
}

int integerValue(const AdoField& f)
{
    return f.asInteger();
}

double floatValue(const AdoField& f)
{
    return f.asFloat();
}

} // namespace

QString xGetFieldAsString(AdoQuery* Query, const QString& FeldName)
{
    return readField(Query, FeldName, trimmedText).value_or(QString());
}

int xGetFieldAsInteger(AdoQuery* Query, const QString& FeldName)
{
    return readField(Query, FeldName, integerValue).value_or(0);
}

double xGetFieldAsFloat(AdoQuery* Query, const QString& FeldName)
{
    return readField(Query, FeldName, floatValue).value_or(0.0);
}

bool xCheckFieldAsString(AdoQuery* DataSet, const QString& FeldName, QString& sErgebnis)
{
    // The reader trims, so a field holding only blanks counts as missing. sErgebnis is overwritten
    // in either case.
    sErgebnis = xGetFieldAsString(DataSet, FeldName);
    return !sErgebnis.isEmpty();
}

bool xCheckFieldAsInteger(AdoQuery* DataSet, const QString& FeldName, int& iErgebnis, bool bNullWert)
{
    // Works on the optional instead of xGetFieldAsInteger, because a stored 0 must return true
    // while a null returns false.
    if (const auto value = readField(DataSet, FeldName, integerValue)) {
        iErgebnis = *value;
        return true;
    }
    // Without bNullWert the caller's previous value survives a missing one and can serve as a
    // default.
    if (bNullWert)
        iErgebnis = 0;
    return false;
}

// ---------------------------------------------------------------- search filter

const QString sWHERE_1_0 = QStringLiteral("##LEERSTRING##");

namespace {

QString noMatch(const QString& sWhere)
{
    // An always false condition keeps the statement valid and the caller's prefix in place, while
    // no row matches.
    return sWhere + QStringLiteral(" 1=0 ");
}

bool readsAsInteger(const QString& s)
{
    // Empty text does not convert either, so an empty search on an Integer field ends in a
    // condition without matches.
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

bool readsAsFloat(const QString& s)
{
    // The SQL converter itself is the test, so a text accepted here is also one it can write as a
    // literal later.
    return GetSQLFloat(s, true) != QLatin1String("NULL");
}

bool isNumericGroup(FieldKind kind)
{
    return kind == FieldKind::Smallint || kind == FieldKind::Integer || kind == FieldKind::Float ||
           kind == FieldKind::BCD || kind == FieldKind::LargeInt;
}

} // namespace

QString sqlUpper(const QString& s)
{
    // QString::toUpper would turn "ß" into "SS" and change the length; converting each character
    // alone avoids that.
    QString upper = s;
    for (QChar& c : upper)
        c = c.toUpper();
    return upper;
}

QString likePattern(const QString& s)
{
    // On MySQL A\B becomes A\\\\B, on MSSQL A[1 becomes A[[]1. Other dialects only get their
    // apostrophes doubled.
    QString pattern = s;
    if (iDB_SQL_DRV == DB_MYSQL)
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\\\\\"));
    else if (iDB_SQL_DRV == DB_MSSQL)
        pattern.replace(QLatin1Char('['), QStringLiteral("[[]"));
    return pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString likeLiteral(const QString& pattern)
{
    return QStringLiteral("'") + likePattern(pattern) + QStringLiteral("'");
}

QString likeCondition(const QString& fieldText, const QString& fieldUpper, const QString& s)
{
    // Only a lone "%" brings in the null rows. An empty s also ends up as LIKE '%', but without
    // the null part.
    const bool all = s == QLatin1String("%");
    QString r = all ? QStringLiteral("(") : QStringLiteral(" ");
    r += fieldText + QStringLiteral(" LIKE '") + likePattern(s);
    r += s.endsWith(QLatin1Char('%')) ? QStringLiteral("'") : QStringLiteral("%'");
    if (all)
        r += QStringLiteral(" OR (") + fieldUpper + QStringLiteral(" IS NULL))");
    return r;
}

QString GetSQLWhereString(const AdoField& tfField, const QString& sEingabeString, const QString& sWhere,
                          const QString& sAlias, bool bChangeUnderLineToPoint)
{
    return GetSQLWhereString(tfField.fieldName(), tfField.kind(), sEingabeString, sWhere, sAlias,
                             bChangeUnderLineToPoint);
}

QString GetSQLWhereString(const QString& sFieldName, FieldKind kind, const QString& sEingabeString,
                          const QString& sWhere, const QString& sAlias, bool bChangeUnderLineToPoint)
{
    QString name = sFieldName;
    // Lets a field name carry a one-character table alias: "K_NAME" becomes "K.NAME". Only the
    // second character is looked at, so later underscores stay.
    if (bChangeUnderLineToPoint && name.size() > 1 && name.at(1) == QLatin1Char('_'))
        name[1] = QLatin1Char('.');
    const QString field = sAlias + name;
    const QString fieldUpper = sAlias + name.toUpper();

    QString s = sEingabeString;
    // Stars, question marks and blanks all become "%", so "meier gmbh*" searches for
    // "MEIER%GMBH%". Apostrophes are dropped, so "o'neil" searches for "ONEIL".
    s.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('%'));
    s.replace(QLatin1Char(' '), QLatin1Char('%'));
    s = sqlUpper(s);
    s.remove(QLatin1Char('\''));

    // Decided before the field kind matters, so the marker works the same for dates, numbers and
    // texts.
    if (sEingabeString == sWHERE_1_0)
        return sWhere + QStringLiteral("(0 = 1)");

    if (isDateKind(kind)) {
        // Wildcards next to a date are dropped, while a lone "%" stays. That one and an empty text
        // both become 01.01.1900 below, the start of the range searched.
        if (s.size() > 1)
            s.remove(QLatin1Char('%'));
        if (!s.isEmpty() && !s.contains(QLatin1Char('%'))) {
            QDate d = readShortDate(s);
            if (!d.isValid())
                return noMatch(sWhere);
            // Earlier years are lifted to 1900. The day is limited to the month's length there,
            // because 1900 was no leap year: 29.02.1896 becomes 28.02.1900.
            if (d.year() < 1900)
                d.setDate(1900, d.month(), qMin(d.day(), QDate(1900, d.month(), 1).daysInMonth()));
            s = d.toString(QStringLiteral("dd.MM.yyyy"));
        }
        if (s.isEmpty() || s == QLatin1String("%"))
            s = QStringLiteral("01.01.1900");
        s = GetSQLDate(s);
    }

    if (isFloatKind(kind) && s.isEmpty())
        s = QStringLiteral("0");

    QString op;
    if (!s.contains(QLatin1Char('%'))) {
        const bool signed_ = kind == FieldKind::Integer || kind == FieldKind::Float || kind == FieldKind::BCD;
        // A trailing sign asks for a range: "100+" becomes >= 100 and "100-" becomes <= 100. A
        // sign alone compares with 0. The sign has to go before the number check, which would
        // otherwise judge it as part of the number.
        if (signed_ && (s.endsWith(QLatin1Char('+')) || s.endsWith(QLatin1Char('-')))) {
            op = s.endsWith(QLatin1Char('+')) ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
            s.chop(1);
            if (s.isEmpty())
                s = QStringLiteral("0");
        }
        // Text that is no number, such as "12x" for an Integer field, gives no rows instead of an
        // SQL conversion error. Text with "%" skips this check, since it is used as a pattern.
        bool valid = true;
        if (kind == FieldKind::Integer)
            valid = readsAsInteger(s);
        else if (kind == FieldKind::Float || kind == FieldKind::BCD)
            valid = readsAsFloat(s);
        if (!valid)
            return noMatch(sWhere);
    }

    QString result = sWhere + QLatin1Char(' ');
    if (isNumericGroup(kind)) {
        if (!op.isEmpty()) {
            const QString literal = kind == FieldKind::Integer ? GetSQLInt(s) : GetSQLFloat(s);
            return result + QLatin1Char(' ') + field + op + literal;
        }
        // The pattern is compared with the number's text, so the decimal comma becomes a point:
        // "12,5" searches LIKE '12.5%'. Being a prefix search, "12" also finds 120.
        if (isFloatKind(kind))
            s.replace(QLatin1Char(','), QLatin1Char('.'));
        return result + likeCondition(field, fieldUpper, s);
    }
    // Text fields compare upper-cased; memos as they are, except on SQLite, whose LIKE
    // ignores the case of ASCII letters only.
    const QString upperField = QStringLiteral("UPPER(") + field + QLatin1Char(')');
    if (kind == FieldKind::String)
        return result + likeCondition(upperField, fieldUpper, s);
    if (kind == FieldKind::Memo)
        return result + likeCondition(iDB_SQL_DRV == DB_SQLITE ? upperField : field, fieldUpper, s);

    // These kinds and the dates are compared with >= or =, not with LIKE.
    const bool digitsOnly = kind == FieldKind::Word || kind == FieldKind::Boolean ||
                            kind == FieldKind::Currency || kind == FieldKind::AutoInc;
    if (!isDateKind(kind) && !digitsOnly)
        return noMatch(sWhere); // a kind the filter does not know
    if (!isDateKind(kind))
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    // The value goes into the SQL without quotes, so only digits and the wildcard are kept: "A12*"
    // becomes "12%".
    if (digitsOnly) {
        QString kept;
        for (const QChar c : std::as_const(s)) {
            if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('%'))
                kept.append(c);
        }
        s = kept;
    }
    // A comparison cannot hold a wildcard, so it turns into a lower bound: "12%" becomes >=12. A
    // lone "%" becomes >=0 and, through the last step, also takes the null rows.
    if (s.contains(QLatin1Char('%'))) {
        s.remove(QLatin1Char('%'));
        if (s.isEmpty())
            s = QStringLiteral("0");
        result += QStringLiteral("(") + fieldUpper + QStringLiteral(">=") + s;
    } else {
        if (s.isEmpty())
            s = QStringLiteral("0");
        // Without a wildcard, Currency and dates still mean "from this value on"; Word, Boolean
        // and AutoInc must be equal.
        const bool atLeast = kind == FieldKind::Currency || isDateKind(kind);
        result +=
            QStringLiteral("(") + fieldUpper + (atLeast ? QStringLiteral(">=") : QStringLiteral("=")) + s;
    }
    // Null counts as 0 here, so a search for 0 includes empty fields. Both branches close the
    // bracket opened above.
    result += s == QLatin1String("0") ? QStringLiteral(" OR ") + fieldUpper + QStringLiteral(" IS NULL)")
                                      : QStringLiteral(")");
    return result;
}

// ---------------------------------------------------------------- record copy

void xDatensatzLiveKopieren(AdoQuery* DataSetQuelle, const QStringList& VerboteneFelder,
                            const QStringList& FeldName, const QVariantList& FeldWert, bool bPostQry)
{
    if (!DataSetQuelle || !DataSetQuelle->active() || DataSetQuelle->eof())
        return;
    PostQry(DataSetQuelle);
    // The values are saved before insert mode starts, because from then on the fields belong to
    // the new record.
    QVariantList values;
    for (int i = 0; i < DataSetQuelle->fieldCount(); ++i)
        values.append(DataSetQuelle->field(i).value());
    SetInsertMode(DataSetQuelle);
    for (int i = 0; i < DataSetQuelle->fieldCount(); ++i) {
        AdoField& f = DataSetQuelle->field(i);
        // This test comes first, so a field in VerboteneFelder stays unset even if FeldName lists
        // a value for it.
        if (VerboteneFelder.contains(f.fieldName(), Qt::CaseInsensitive))
            continue;
        const auto over = std::find_if(FeldName.cbegin(), FeldName.cend(), [&f](const QString& name) {
            return name.compare(f.fieldName(), Qt::CaseInsensitive) == 0;
        });
        // FeldName and FeldWert belong together by position; a name without a partner gets an
        // invalid QVariant. Null source values are not written, which leaves the field as the new
        // record started it.
        if (over != FeldName.cend())
            f.setValue(FeldWert.value(int(over - FeldName.cbegin())));
        else if (!values.at(i).isNull())
            f.setValue(values.at(i));
    }
    // Without bPostQry the record stays unposted, so the caller can change it further and must
    // post it.
    if (bPostQry)
        PostQry(DataSetQuelle);
}

void AllDataSetClose(QObject* Sender)
{
    if (!Sender)
        return;
    // Datasets below a child object are not found and stay open.
    const auto queries = Sender->findChildren<AdoQuery*>(QString(), Qt::FindDirectChildrenOnly);
    for (AdoQuery* q : queries) {
        if (q->active())
            q->close();
    }
    const auto tables = Sender->findChildren<ClientDataSet*>(QString(), Qt::FindDirectChildrenOnly);
    for (ClientDataSet* t : tables) {
        if (t->active())
            t->close();
    }
}

int GetIntFieldFromSqlSelect(AdoQuery* Query, const QString& sSQLString, const QString& sField)
{
    CloseQry(Query);
    xQueryReset reset(Query);
    int iErrorCode = 0;
    QString sErrorMessage;
    // Failure gives 0, which the caller cannot tell from a stored 0. A field name missing from the
    // result still raises an exception.
    if (!OpenQryAdo(Query, QStringList{sSQLString}, iErrorCode, sErrorMessage) || iErrorCode != 0)
        return 0;
    return xGetFieldAsInteger(Query, sField);
}
