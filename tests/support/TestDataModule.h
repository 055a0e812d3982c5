#pragma once

#include "tests/support/TestDatabase.h"

#include <QString>

#include <memory>

class TDM;

namespace testsupport {

// A data module connected through xMakeADOConnection to a fresh test database of
// the given backend ("sqlite" or "mariadb"); also sets the program's SQL dialect.
// Null (and the test marked failed) when it cannot connect.
struct ConnectedDataModule
{
    TestDatabase database;
    std::unique_ptr<TDM> dm;
};
ConnectedDataModule connectDataModule(const QString& backend, const QString& iniFile = {});

} // namespace testsupport
