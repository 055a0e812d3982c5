/*
 * Maps a driver's description of a result column to one FieldKind. classifyField() picks the
 * reader by driver name: SQLite goes by the declared type text, MySQL and ODBC by the driver's
 * numeric type code. Other drivers go by Qt's meta type, which is also the fallback for codes the
 * MySQL and ODBC readers do not list. decimalDigits() builds on that result, so a column has to
 * come out as BCD before its digits are read.
 */
#include "lib/db/FieldKind.h"

#include <QMetaType>
#include <QRegularExpression>

namespace {

// Text columns up to this many characters are strings; longer ones memos.
constexpr int kMaxStringChars = 8000;

// The length matters for QString alone. An unknown length (-1) is not above the limit and so gives
// String, not Memo.
FieldKind fromMetaType(int metaTypeId, int length)
{
    switch (metaTypeId) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return FieldKind::Smallint;
    case QMetaType::Int:
        return FieldKind::Integer;
    // An unsigned 32-bit value reaches 4294967295, beyond a signed Integer, so it takes the next
    // larger kind.
    case QMetaType::UInt:
        return FieldKind::LargeInt;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return FieldKind::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::Bool:
        return FieldKind::Boolean;
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QTime:
        return FieldKind::Time;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    case QMetaType::QString:
        return (length > kMaxStringChars) ? FieldKind::Memo : FieldKind::String;
    default:
        return FieldKind::Other;
    }
}

// The tests run from specific to general and the first match wins, so their order is part of the
// result. The comparison is on upper-case text, which makes the declaration's case irrelevant.
FieldKind fromSqliteDecl(const QString& decl, int metaTypeId, bool autoIncrement)
{
    const QString t = decl.trimmed().toUpper();
    // An expression such as COUNT(*) has no declared type in SQLite, so the type of the value
    // decides.
    if (t.isEmpty())
        return fromMetaType(metaTypeId, -1);
    if (autoIncrement)
        return FieldKind::AutoInc;
    // BIGINT, SMALLINT and TINYINT must be tested before the general "INT" below, which they
    // contain as well.
    if (t.startsWith("BIGINT"))
        return FieldKind::LargeInt;
    if (t.startsWith("SMALLINT") || t.startsWith("TINYINT"))
        return FieldKind::Smallint;
    if (t.contains("INT"))
        return FieldKind::Integer;
    // Has to precede the DATE and TIME tests: "DATETIME" also starts with "DATE" and "TIMESTAMP"
    // with "TIME", and either would lose half of its value's meaning.
    if (t.contains("DATETIME") || t.contains("TIMESTAMP"))
        return FieldKind::DateTime;
    if (t.startsWith("DATE"))
        return FieldKind::Date;
    if (t.startsWith("TIME"))
        return FieldKind::Time;
    if (t.contains("CHAR") || t.contains("CLOB") || t.contains("TEXT") || t.contains("MEMO")) {
        // VARCHAR(15) gives 15 and becomes String; TEXT declares no length, gives 0 and becomes
        // Memo, as does VARCHAR(9000) for being over the limit.
        const int n = declaredTextLength(t);
        return (n > 0 && n <= kMaxStringChars) ? FieldKind::String : FieldKind::Memo;
    }
    if (t.startsWith("DECIMAL") || t.startsWith("NUMERIC") || t.startsWith("MONEY"))
        return FieldKind::BCD;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB"))
        return FieldKind::Float;
    if (t.startsWith("BOOL") || t.startsWith("BIT"))
        return FieldKind::Boolean;
    if (t.contains("BLOB"))
        return FieldKind::Blob;
    return FieldKind::Other;
}

// MySQL/MariaDB field types (enum_field_types).
FieldKind fromMysqlType(const FieldTypeInfo& info)
{
    switch (info.typeId) {
    case 0:   // DECIMAL
    case 246: // NEWDECIMAL
        return FieldKind::BCD;
    case 1: // TINY
    case 2: // SHORT
        return FieldKind::Smallint;
    case 3: // LONG
    case 9: // INT24
        // The auto-value flag takes precedence over the size, here and for LONGLONG, so a key is
        // AutoInc whichever of these integer types it has.
        return info.autoValue ? FieldKind::AutoInc : FieldKind::Integer;
    case 8: // LONGLONG
        return info.autoValue ? FieldKind::AutoInc : FieldKind::LargeInt;
    case 4: // FLOAT
    case 5: // DOUBLE
        return FieldKind::Float;
    case 7:  // TIMESTAMP
    case 12: // DATETIME
        return FieldKind::DateTime;
    case 10: // DATE
    case 14: // NEWDATE
        return FieldKind::Date;
    case 11: // TIME
        return FieldKind::Time;
    case 13: // YEAR
        return FieldKind::Smallint;
    case 16: // BIT
        return FieldKind::Boolean;
    case 249: // TINY_BLOB
    case 250: // MEDIUM_BLOB
    case 251: // LONG_BLOB
    case 252: // BLOB (also TEXT)
        // TEXT and BLOB columns share these codes. Qt reports binary data as QByteArray, so the
        // meta type tells them apart; the same test separates BINARY from CHAR columns below.
        return info.metaTypeId == QMetaType::QByteArray ? FieldKind::Blob : FieldKind::Memo;
    case 15:  // VARCHAR
    case 253: // VAR_STRING
    case 254: // STRING
        return info.metaTypeId == QMetaType::QByteArray ? FieldKind::Blob : FieldKind::String;
    default:
        // The length is withheld because MySQL reports bytes, not the characters kMaxStringChars
        // counts. A QString column therefore ends up as String here.
        return fromMetaType(info.metaTypeId, -1);
    }
}

// ODBC SQL data types (sql.h / sqlext.h).
FieldKind fromOdbcType(const FieldTypeInfo& info)
{
    switch (info.typeId) {
    case 1:  // SQL_CHAR
    case 12: // SQL_VARCHAR
    case -8: // SQL_WCHAR
    case -9: // SQL_WVARCHAR
        // A reported length of 0 is treated like one over the limit and gives Memo; -1, no length
        // known, stays String.
        return (info.length > kMaxStringChars || info.length == 0) ? FieldKind::Memo : FieldKind::String;
    case -1:  // SQL_LONGVARCHAR
    case -10: // SQL_WLONGVARCHAR
        return FieldKind::Memo;
    case 2: // SQL_NUMERIC
    case 3: // SQL_DECIMAL
        return FieldKind::BCD;
    case 4: // SQL_INTEGER
        return info.autoValue ? FieldKind::AutoInc : FieldKind::Integer;
    case 5:  // SQL_SMALLINT
    case -6: // SQL_TINYINT
        return FieldKind::Smallint;
    case -5: // SQL_BIGINT
        // Unlike SQL_INTEGER, this code does not look at the auto-value flag: a BIGINT key is
        // LargeInt.
        return FieldKind::LargeInt;
    case 6: // SQL_FLOAT
    case 7: // SQL_REAL
    case 8: // SQL_DOUBLE
        return FieldKind::Float;
    case -7: // SQL_BIT
        return FieldKind::Boolean;
    case 9:  // SQL_DATE
    case 91: // SQL_TYPE_DATE
        return FieldKind::Date;
    case 10: // SQL_TIME
    case 92: // SQL_TYPE_TIME
        return FieldKind::Time;
    case 11: // SQL_TIMESTAMP
    case 93: // SQL_TYPE_TIMESTAMP
        return FieldKind::DateTime;
    case -2: // SQL_BINARY
    case -3: // SQL_VARBINARY
    case -4: // SQL_LONGVARBINARY
        return FieldKind::Blob;
    default:
        return fromMetaType(info.metaTypeId, info.length);
    }
}

} // namespace

int declaredTextLength(const QString& declaredType)
{
    // Matches a single number in parentheses, blanks allowed. "DECIMAL(10,2)" has a comma and does
    // not match, so it gives 0, as does a number too large for int.
    static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto m = re.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The driver names must match exactly. Callers fill FieldTypeInfo from the driver; for SQLite the
// declared type matters most, for the others the type code.
FieldKind classifyField(const FieldTypeInfo& info)
{
    if (info.driverName == QLatin1String("QSQLITE"))
        return fromSqliteDecl(info.declaredType, info.metaTypeId, info.autoValue);
    if (info.driverName == QLatin1String("QMYSQL") || info.driverName == QLatin1String("QMARIADB"))
        return fromMysqlType(info);
    if (info.driverName == QLatin1String("QODBC"))
        return fromOdbcType(info);
    return fromMetaType(info.metaTypeId, info.length);
}

bool isTextKind(FieldKind kind)
{
    return kind == FieldKind::String || kind == FieldKind::Memo;
}

bool isDateKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

bool isIntegerKind(FieldKind kind)
{
    return kind == FieldKind::Smallint || kind == FieldKind::Integer || kind == FieldKind::Word ||
           kind == FieldKind::LargeInt || kind == FieldKind::AutoInc;
}

bool isFloatKind(FieldKind kind)
{
    return kind == FieldKind::Float || kind == FieldKind::Currency || kind == FieldKind::BCD;
}

// The meaning of length and precision depends on the driver, so each branch reads them its own
// way. FieldTypeInfo::precision holds the number of decimals here, not the total digits.
std::optional<DecimalDigits> decimalDigits(const FieldTypeInfo& info)
{
    if (classifyField(info) != FieldKind::BCD)
        return std::nullopt;
    if (info.driverName == QLatin1String("QSQLITE")) {
        // Both numbers are required: "numeric( 8 , 3 )" gives precision 8 and scale 3, while
        // "DECIMAL(10)" and "MONEY" are BCD too but give no digits.
        static const QRegularExpression declared(
            QStringLiteral("^\\s*(DECIMAL|NUMERIC)\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)"),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = declared.match(info.declaredType);
        if (!m.hasMatch())
            return std::nullopt;
        return DecimalDigits{m.captured(2).toInt(), m.captured(3).toInt()};
    }
    if (info.driverName == QLatin1String("QMYSQL") || info.driverName == QLatin1String("QMARIADB")) {
        if (info.length <= 0 || info.precision < 0)
            return std::nullopt;
        // The display length counts the sign and, with decimals, the point.
        const int precision = info.length - (info.precision > 0 ? 2 : 1);
        // Length 12 with 2 decimals gives 10 digits, length 11 with none also 10. Length 3 with 2
        // decimals would leave 1 digit, fewer than the decimals, so no answer is given.
        if (precision < info.precision)
            return std::nullopt;
        return DecimalDigits{precision, info.precision};
    }
    if (info.driverName == QLatin1String("QODBC")) {
        // The column size is the precision; the driver gives the scale, -1 for none.
        if (info.length <= 0)
            return std::nullopt;
        // With a column size of 18, a reported scale of -1 becomes 0 and the result is 18 digits
        // without decimals.
        const int scale = qMax(0, info.precision);
        if (scale > info.length)
            return std::nullopt;
        return DecimalDigits{info.length, scale};
    }
    return std::nullopt;
}
