#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QQueue>

#include <functional>

namespace testsupport {

// Stands in for the modal run of the dialogs a piece of code opens through a
// run-modal hook: each dialog is answered by the next script, which may fill in
// the dialog and returns its result. A dialog without a script fails the running
// test and is rejected; scripts left unused fail it in verifyAllUsed(), which a
// test class calls from cleanup().
class ScriptedDialogs
{
public:
    using Script = std::function<int(QDialog&)>;

    void script(Script script) { m_scripts.enqueue(std::move(script)); }
    // The modal run: the dialog's result from the next script.
    int run(QDialog& dialog);
    // run() as a hook.
    std::function<int(QDialog&)> runner()
    {
        return [this](QDialog& dialog) { return run(dialog); };
    }

    // Dialogs shown so far (null once freed).
    const QList<QPointer<QDialog>>& shown() const { return m_shown; }
    int pending() const { return int(m_scripts.size()); }
    // False, and the running test failed, when scripts were left unused; forgets
    // everything either way.
    bool verifyAllUsed();

private:
    QQueue<Script> m_scripts;
    QList<QPointer<QDialog>> m_shown;
};

// A script that only closes the dialog with the result.
ScriptedDialogs::Script closeWith(int result);

} // namespace testsupport
