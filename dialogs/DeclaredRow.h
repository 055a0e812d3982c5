#pragma once

#include "lib/db/AdoQuery.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class DbConnection;

// A control of a dialog bound to a column of its row.
struct ColumnBinding
{
    QString widget; // object name of the control
    QString column;
    int width = 0; // characters the column holds (0: no limit checked)
    QString label; // names the input when it is too long
    // A QTextEdit whose document is stored as RTF (lib/formats/RtfCodec); otherwise a
    // QTextEdit is bound as plain text.
    bool richText = false;
};

// One table row a dialog edits as a whole: the key that finds it, the controls
// bound to its columns, and what a row starts with when there is none yet.
struct RowDeclaration
{
    QString query = QStringLiteral("qryJyvParam"); // object name of the row's query
    QString table;
    QList<QPair<QString, QString>> keys; // key column and value, written as given for a new row
    // Columns that identify the row when it is posted (e.g. "ID"); empty: the keys above.
    QStringList updateKeys;
    // Several rows may match the keys: the first in this order is edited (e.g. "ID").
    QString orderBy;
    // The key values are stored names, matched exactly (nothing trimmed or replaced).
    bool exactKeys = false;
    QList<FieldDef> fields; // the query's fields; empty: the table's columns
    QList<ColumnBinding> bindings;
    QList<QPair<QString, QVariant>> newRowDefaults;
    // Put on a line of its own before the database's text when the row cannot be opened.
    QString openErrorPrefix;

    // A row of JYVPARAM by name and variant; the query has the table's widths.
    static RowDeclaration jyvParam(const QString& name, const QString& variant);
};

// "SELECT * FROM ~<table> WHERE <key>=<literal> AND ...[ ORDER BY <orderBy>]".
QString declaredRowSelect(const RowDeclaration& row);

// An editable query for the row, posting to its table through its key columns.
AdoQuery* createRowQuery(QObject* parent, DbConnection* connection, const RowDeclaration& row);

// Resets the query and opens the row: an existing row is put in edit state, a
// missing one appended with its keys and new-row defaults. Throws DbError.
void openDeclaredRow(AdoQuery* query, const RowDeclaration& row);

// Opens the row and posts these column values with bound values (text stored
// byte for byte as given); the query is reset afterwards. Throws DbError.
void postRowValues(AdoQuery* query, const RowDeclaration& row, const QList<QPair<QString, QVariant>>& values);
