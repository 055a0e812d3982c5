#pragma once

#include <QString>

#include <stdexcept>

// A database error: the driver's text and the statement that failed.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& text, const QString& sql = QString())
        : std::runtime_error(text.toStdString()), m_text(text), m_sql(sql)
    {}
    QString text() const { return m_text; }
    QString sql() const { return m_sql; }

private:
    QString m_text;
    QString m_sql;
};

// The text shown when the database refused to store a row that every check let pass:
// a German first line, then the database's own text.
inline QString notStoredText(const QString& databaseText)
{
    return QStringLiteral("Der Datensatz konnte nicht gespeichert werden:\n") + databaseText;
}

// A field value that cannot be read as the requested type.
class FieldConversionError : public std::runtime_error
{
public:
    explicit FieldConversionError(const QString& text) : std::runtime_error(text.toStdString()) {}
};
