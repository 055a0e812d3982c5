#include "tests/support/TestEnvironment.h"

#include <QtGlobal>

namespace testsupport {

QString sourceDir()
{
    return qEnvironmentVariable("QNADMIN_SOURCE_DIR");
}

} // namespace testsupport
