#pragma once

#include <QString>

// Kind of a dataset field, as the search filter and the field texts need it.
enum class FieldKind
{
    String,
    Memo,
    Smallint,
    Integer,
    Word,
    LargeInt,
    AutoInc,
    Float,
    Currency,
    BCD,
    Boolean,
    Date,
    Time,
    DateTime,
    Blob,
    Other
};

// What a driver tells about one result column.
struct FieldTypeInfo
{
    QString driverName; // "QSQLITE", "QMYSQL", "QODBC"
    int metaTypeId = 0; // QMetaType::Type the driver reports
    int typeId = -1;    // the driver's own type code (MySQL field type, ODBC SQL type)
    int length = -1;    // as reported (MySQL: bytes)
    int precision = -1;
    QString declaredType;   // SQLite: declared column type, e.g. "VARCHAR(15)"
    bool autoValue = false; // auto-increment key (SQLite: declared AUTOINCREMENT)
};

FieldKind classifyField(const FieldTypeInfo& info);

// Characters of a text column as declared ("VARCHAR(15)" gives 15), or 0.
int declaredTextLength(const QString& declaredType);

bool isTextKind(FieldKind kind);
bool isDateKind(FieldKind kind);
bool isIntegerKind(FieldKind kind);
bool isFloatKind(FieldKind kind);
