#pragma once

#include <QString>

#include <optional>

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

// Digits a decimal(precision, scale) column holds.
struct DecimalDigits
{
    int precision = 0;
    int scale = 0;
};
// The digits of a decimal column as the driver describes it: SQLite from the declared
// type, MariaDB from the display length and decimals, ODBC (MSSQL, Oracle) from the
// column size and decimal digits. None for other columns or where the driver does not tell.
std::optional<DecimalDigits> decimalDigits(const FieldTypeInfo& info);

// Characters of a text column as declared ("VARCHAR(15)" gives 15), or 0.
int declaredTextLength(const QString& declaredType);

bool isTextKind(FieldKind kind);
bool isDateKind(FieldKind kind);
bool isIntegerKind(FieldKind kind);
bool isFloatKind(FieldKind kind);
