#include "tests/support/ScriptedDialogs.h"

#include <QTest>

namespace testsupport {

int ScriptedDialogs::run(QDialog& dialog)
{
    m_shown.append(&dialog);
    if (m_scripts.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted dialog %1 (\"%2\")")
                                    .arg(dialog.objectName(), dialog.windowTitle())),
                     __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    return m_scripts.dequeue()(dialog);
}

bool ScriptedDialogs::verifyAllUsed()
{
    const int left = pending();
    m_scripts.clear();
    m_shown.clear();
    if (left == 0)
        return true;
    if (QTest::currentTestFunction() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("%1 dialog script(s) never used").arg(left)), __FILE__,
                     __LINE__);
    return false;
}

ScriptedDialogs::Script closeWith(int result)
{
    return [result](QDialog&) { return result; };
}

} // namespace testsupport
