#pragma once

#include "tests/support/TestDatabase.h"

#include <QString>
#include <QStringList>

#include <memory>

class AdoQuery;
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

// connectDataModule(backend) with the statements run on it ("~" table markers allowed).
// A statement that fails fails the running test with its text and the database's
// reason, and leaves `dm` null.
ConnectedDataModule connectAndSeed(const QString& backend, const QStringList& statements);
// Runs the statements on the query; false (and the running test failed) at the first
// that fails.
bool seedRows(AdoQuery* query, const QStringList& statements);

// Rows of the table ("~" marker allowed) that meet the condition (none: all rows);
// -1 when they cannot be counted, so that a count compared with 0 fails on an error.
int countRows(AdoQuery* query, const QString& table, const QString& where = {});

} // namespace testsupport
