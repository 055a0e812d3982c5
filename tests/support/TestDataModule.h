#pragma once

#include "tests/support/TestDatabase.h"

#include <QString>

#include <memory>

class TDM;

namespace testsupport {

// A data module connected through xMakeADOConnection to the given test database;
// also sets the program's SQL dialect. Null (and the test marked failed with the
// reason) when it cannot connect.
std::unique_ptr<TDM> connectDataModule(const TestDatabase& db, const QString& iniFile = {});

// The same on a fresh test database of the given backend ("sqlite" or "mariadb").
struct ConnectedDataModule
{
    TestDatabase database;
    std::unique_ptr<TDM> dm;
};
ConnectedDataModule connectDataModule(const QString& backend, const QString& iniFile = {});

} // namespace testsupport
