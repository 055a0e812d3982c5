#pragma once

#include "lib/db/DbConnection.h"

#include <QString>

// Builds the connection string for the server type, sets the dialect and opens
// the connection. Code 0 means connected. The ODBC driver names may be set in the
// INI file's [Options]; a MariaDB connection that needed the second variant is
// remembered there.
bool xMakeADOConnection(DbConnection* Connection, const QString& strIniFile, const QString& sServerType,
                        bool bUseSQLUser, const QString& sSQLUser, const QString& sSQLPW,
                        const QString& strDataBaseName, const QString& sServerName,
                        int iMySQLConncetionVariante, int iAdoOracleTreiber, int& iErrorCode,
                        QString& sErrorMessage, const QString& strDataBase);
