#include "tests/support/TestDataModule.h"

#include "lib/DataModul.h"
#include "lib/xAdoBib.h"

#include <QtTest>

namespace testsupport {

ConnectedDataModule connectDataModule(const QString& backend, const QString& iniFile)
{
    ConnectedDataModule result;
    result.database = createTestDatabase(backend);
    if (result.database.database.isEmpty())
        return result;
    auto dm = std::make_unique<TDM>();
    int code = -1;
    QString message;
    xMakeADOConnection(dm->ADOConnection1, iniFile, result.database.serverType, true, result.database.user,
                       result.database.password, result.database.database, result.database.server, 1, 0, code,
                       message, QString());
    if (code != 0) {
        QTest::qFail(qPrintable(QStringLiteral("connection failed: %1 %2").arg(code).arg(message)), __FILE__,
                     __LINE__);
        return result;
    }
    result.dm = std::move(dm);
    return result;
}

} // namespace testsupport
