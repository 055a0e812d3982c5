#pragma once

#include "lib/db/AdoQuery.h"
#include "lib/db/SqlDialect.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Resetting and dataset state.
void CloseQry(AdoQuery* Query);
void SetEditMode(AdoQuery* Query);
void SetInsertMode(AdoQuery* Query);
bool PostQry(AdoQuery* Query);
void xQueryDelete(AdoQuery* Query);

// "~" table markers: rewrites them in the query's SQL text.
void ChangeSQLTablePrefix(AdoQuery* Query);
// The rewrite on a text (what both rewrite routines do to the SQL text).
QString ChangeSQLTablePrefixText(const QString& s);
// Table name after the first "~" of s, in the dialect's case.
bool GetTabellenName(const QString& s, QString& TabName);

// Runs the query's SQL after the rewrite; errors raise DbError.
bool ExecQry(AdoQuery* Query);
// Replaces the query's SQL with the lines, rewrites the "~" markers and runs it; returns
// the number of rows the statement changed. Errors raise DbError.
int execCounted(AdoQuery* Query, const QStringList& lines);

// Literal formatters: the text that goes into an SQL statement.
QString GetSQLString(const QString& s, bool bNULL = false, int iMaxLen = 0);
QString GetSQLString(const AdoField& fString, bool bNULL = false, int iMaxLen = 0);
// A value read from the database, to find its row again: kept exactly as stored
// (nothing trimmed, cut or replaced), only quoted.
QString GetSQLStringExact(const QString& s);

inline QString GetSQLString(const char* s, bool bNULL = false, int iMaxLen = 0)
{
    return GetSQLString(QString::fromUtf8(s), bNULL, iMaxLen);
}

QString GetSQLInt(int iInt);
QString GetSQLInt(qint64 iInt);
QString GetSQLInt(const QString& sInt, bool bNULL = false);
QString GetSQLInt(const AdoField& fInt, bool bNULL = false);
inline QString GetSQLInt(const char* sInt, bool bNULL = false)
{
    return GetSQLInt(QString::fromUtf8(sInt), bNULL);
}

QString GetSQLFloat(double fDouble);
QString GetSQLFloat(const QString& sDouble, bool bNULL = false);
QString GetSQLFloat(double fDouble, int iKommaStellen);
QString GetSQLFloat(const QString& sDouble, int iKommaStellen, bool bNULL);
QString GetSQLFloat(const AdoField& fDouble, bool bNULL = false);
inline QString GetSQLFloat(const char* sDouble, bool bNULL = false)
{
    return GetSQLFloat(QString::fromUtf8(sDouble), bNULL);
}

// Date text "dd.mm.yyyy" or a date value as the dialect's date literal.
QString GetSQLDate(const QString& sDate);
QString GetSQLDate(const QDate& dDate);
QString GetSQLDate(const QDateTime& dDate);
inline QString GetSQLDate(const char* sDate)
{
    return GetSQLDate(QString::fromUtf8(sDate));
}
