#include "tests/support/TestDataModule.h"

#include "lib/DataModul.h"
#include "lib/xAdoBib.h"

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

} // namespace testsupport
