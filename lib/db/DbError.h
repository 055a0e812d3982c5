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

// The text of a database error for the person: a German first line saying what could
// not be done ("Die Parameter-Tabelle konnte nicht gelesen werden:"), then the
// database's own text, then the statement, when one is given, on a line of its own.
inline QString dbErrorText(const QString& heading, const QString& databaseText, const QString& statement = {})
{
    QString text = heading + QStringLiteral("\n") + databaseText;
    if (!statement.isEmpty())
        text += QStringLiteral("\n\n") + statement;
    return text;
}

// The same for a DbError, with its statement.
inline QString dbErrorText(const QString& heading, const DbError& error)
{
    return dbErrorText(heading, error.text(), error.sql());
}

// The text shown when the database refused to store a row that every check let pass.
inline QString notStoredText(const QString& databaseText)
{
    return dbErrorText(QStringLiteral("Der Datensatz konnte nicht gespeichert werden:"), databaseText);
}

// A field value that cannot be read as the requested type.
class FieldConversionError : public std::runtime_error
{
public:
    explicit FieldConversionError(const QString& text) : std::runtime_error(text.toStdString()) {}
};
