/*
 * Turns a QVariant into SQL text by its stored type and leaves the writing of the literal to
 * GetSQLInt, GetSQLFloat and GetSQLStringExact.
 */
#include "lib/db/ExactSqlValue.h"

#include "lib/db/xBibQueryAdo.h"

#include <QDate>
#include <QDateTime>

QString exactSqlValue(const QVariant& value)
{
    // Comes before the switch because a null QVariant can still carry a type: a null QString would
    // otherwise be written as a text.
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        return GetSQLInt(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return GetSQLInt(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return GetSQLFloat(value.toDouble());
    case QMetaType::QDateTime:
        return GetSQLStringExact(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    case QMetaType::QDate:
        return GetSQLStringExact(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    default:
        return GetSQLStringExact(value.toString());
    }
}
