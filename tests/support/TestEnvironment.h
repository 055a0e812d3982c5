#pragma once

#include <QString>

namespace testsupport {

// Folder of the project's sources (set by CTest for every test).
QString sourceDir();

} // namespace testsupport
