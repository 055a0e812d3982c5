#pragma once

#include "lib/db/AdoQuery.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

// Null-safe readers of one field of the current row. A closed query, a null
// value or a value that does not convert give empty/0; a field name the
// query does not have raises DbError.
QString xGetFieldAsString(AdoQuery* Query, const QString& FeldName);
// The integer field of the first row the statement reads; 0 when it fails or reads none.
int GetIntFieldFromSqlSelect(AdoQuery* Query, const QString& sSQLString, const QString& sField);
int xGetFieldAsInteger(AdoQuery* Query, const QString& FeldName);
double xGetFieldAsFloat(AdoQuery* Query, const QString& FeldName);
bool xCheckFieldAsString(AdoQuery* DataSet, const QString& FeldName, QString& sErgebnis);
bool xCheckFieldAsInteger(AdoQuery* DataSet, const QString& FeldName, int& iErgebnis, bool bNullWert);

// Upper case one character for one, as the databases' UPPER does ("ß" stays "ß").
QString sqlUpper(const QString& s);

// LIKE patterns. The text inside a LIKE literal: apostrophes doubled; on MySQL
// each backslash written as four (unescaped there twice: string literal, then
// pattern); on MSSQL "[" written as "[[]" (it opens a character class there).
// "%" and "_" stay wildcards.
QString likePattern(const QString& s);
// The pattern as a quoted literal: 'pattern'.
QString likeLiteral(const QString& pattern);
// "fieldText LIKE 's'", with "%" appended unless s ends with one; a lone "%" also
// takes the rows where the field is null: "(fieldText LIKE '%' OR (fieldUpper IS NULL))".
// The leading blank or bracket is part of the result.
QString likeCondition(const QString& fieldText, const QString& fieldUpper, const QString& s);

// Marker of the empty search: matches no row.
extern const QString sWHERE_1_0;

// One condition for the field from a user's search text, preceded by sWhere.
QString GetSQLWhereString(const AdoField& tfField, const QString& sEingabeString, const QString& sWhere,
                          const QString& sAlias = QString(), bool bChangeUnderLineToPoint = false);
// The same for a field described by its name and kind.
QString GetSQLWhereString(const QString& sFieldName, FieldKind kind, const QString& sEingabeString,
                          const QString& sWhere, const QString& sAlias = QString(),
                          bool bChangeUnderLineToPoint = false);

// Copies the current record into a new record of the same query.
void xDatensatzLiveKopieren(AdoQuery* DataSetQuelle, const QStringList& VerboteneFelder,
                            const QStringList& FeldName, const QVariantList& FeldWert, bool bPostQry);

// Closes every open dataset (query or in-memory table) owned directly by Sender.
void AllDataSetClose(QObject* Sender);
