#pragma once

#include "lib/db/FieldKind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlError;
class QSqlQuery;

// The database's own text of an error, else the driver's.
QString sqlErrorText(const QSqlError& error);

// What the driver tells about the columns of an executed SELECT (SQLite: with the
// declared types and AUTOINCREMENT keys the driver itself does not report).
struct ResultColumns
{
    QStringList names;
    QList<FieldTypeInfo> types;
};
ResultColumns resultColumns(QSqlQuery& query, const QString& driverName);

// Characters a text column holds (0: unknown or not text).
int resultFieldSize(const FieldTypeInfo& info, FieldKind kind);

// A value as it is bound for the driver (SQLite keeps dates as ISO text).
QVariant boundValue(const QVariant& value, const QString& driverName);
