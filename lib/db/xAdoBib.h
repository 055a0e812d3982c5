#pragma once

#include "lib/db/AdoQuery.h"
#include "lib/db/DbConnection.h"
#include "lib/db/xBibQueryAdo.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Message of code 1005 ("[S]" and "[LF]" are filled in by the message routine).
extern const QString sDropDataMessage;
// Beginning of the message of code 1000.
extern const QString sDbQueryErrorMessage;

void CloseQryAdo(AdoQuery* Query);
bool PostQryAdo(AdoQuery* Query);
void ChangeSQLTablePrefixAdo(AdoQuery* Query);

// Open forms: close, rewrite, open, move to the first row.
bool OpenQryAdo(AdoQuery* Query);
bool OpenQryAdo(AdoQuery* Query, int& iErrorCode, QString& sErrorMessage);
bool OpenQryAdo(AdoQuery* Query, const QStringList& Anweisung, int& iErrorCode, QString& sErrorMessage);
bool OpenQryAdo(AdoQuery* Query, const QStringList& Anweisung);

// Runs the current SQL; never raises. Returns whether it ran; the error text
// is kept in Query->lastError().
bool ExecQryAdo(AdoQuery* Query);
// Replaces the SQL with the lines and runs it; errors raise DbError.
bool ExecQryAdo(AdoQuery* Query, const QStringList& Anweisung);

// Gives every query owned directly by Form the connection.
void SetAllAdoQueriesConnection(QObject* Form, DbConnection* Connection);

// Upsert of PARAMINT1 with the keys exactly as given.
bool SetParamInt1(AdoQuery* qry, const QString& Name, const QString& Variante, int iWert);
