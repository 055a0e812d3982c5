#pragma once

#include "lib/ui/GuardedApplication.h"

#include <QtTest>

namespace testsupport {

// Empties the test's private home folder (QNADMIN_TEST_HOME, set by add_qt_test) so
// that nothing an earlier or aborted run left there changes a result. Does nothing
// when the variable is not set (a test started by hand keeps the caller's home).
void prepareTestHome();

// Runs the test object's functions with the strict UiServices installed: any message,
// question, picker, URL or program start that a test did not script through its own
// FakeUiServices fails the running test with the request's text and gets a harmless
// answer (cancelled) instead of a window. A request outside any test function makes
// the run fail as well.
int runTestObject(QObject* testObject, int argc, char** argv);

} // namespace testsupport

// The entry of every test executable: use instead of QTEST_MAIN / QTEST_GUILESS_MAIN.
#define QNADMIN_TEST_MAIN_WITH(TestObject, AppClass)                                                         \
    int main(int argc, char* argv[])                                                                         \
    {                                                                                                        \
        testsupport::prepareTestHome();                                                                      \
        AppClass app(argc, argv);                                                                            \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                   \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return testsupport::runTestObject(&tc, argc, argv);                                                  \
    }

// The program's guard is on: an error escaping an event handler is shown through
// uiServices(), which fails the running test unless the test scripted it.
#define QNADMIN_TEST_MAIN(TestObject) QNADMIN_TEST_MAIN_WITH(TestObject, GuardedApplication)
#define QNADMIN_TEST_GUILESS_MAIN(TestObject) QNADMIN_TEST_MAIN_WITH(TestObject, GuardedCoreApplication)
