#include "tests/support/TestDataModule.h"

#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xAdoConnection.h"

#include <QtTest>

namespace testsupport {

std::unique_ptr<TDM> connectDataModule(const TestDatabase& db, const QString& iniFile)
{
    auto dm = std::make_unique<TDM>();
    int code = -1;
    QString message;
    const bool ok = xMakeADOConnection(dm->ADOConnection1, iniFile, db.serverType, true, db.user, db.password,
                                       db.database, db.server, 1, 0, code, message, QString());
    if (!ok || code != 0) {
        QTest::qFail(qPrintable(QStringLiteral("connection failed: %1 %2 (%3)")
                                    .arg(code)
                                    .arg(message, dm->ADOConnection1->lastError())),
                     __FILE__, __LINE__);
        return nullptr;
    }
    return dm;
}

ConnectedDataModule connectDataModule(const QString& backend, const QString& iniFile)
{
    ConnectedDataModule result;
    result.database = createTestDatabase(backend);
    if (!result.database.database.isEmpty())
        result.dm = connectDataModule(result.database, iniFile);
    return result;
}

bool seedRows(AdoQuery* query, const QStringList& statements)
{
    for (const QString& sql : statements) {
        QString error;
        try {
            if (ExecQryAdo(query, QStringList{sql}))
                continue;
            error = QStringLiteral("not run");
        } catch (const DbError& e) {
            error = e.text();
        }
        QTest::qFail(qPrintable(QStringLiteral("seed row refused: %1 (%2)").arg(sql, error)), __FILE__,
                     __LINE__);
        return false;
    }
    return true;
}

ConnectedDataModule connectAndSeed(const QString& backend, const QStringList& statements)
{
    ConnectedDataModule result = connectDataModule(backend);
    if (result.dm && !seedRows(result.dm->qry1, statements))
        result.dm.reset();
    return result;
}

int countRows(AdoQuery* query, const QString& table, const QString& where)
{
    QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    int code = 0;
    QString message;
    int rows = -1;
    try {
        if (OpenQryAdo(query, QStringList{sql}, code, message) && code == 0 && !query->eof())
            rows = query->fieldByName(QStringLiteral("N")).asInteger();
    } catch (const DbError& e) {
        message = e.text();
    }
    CloseQry(query);
    if (rows < 0)
        qWarning("countRows: %s failed: %s", qPrintable(sql), qPrintable(message));
    return rows;
}

} // namespace testsupport
