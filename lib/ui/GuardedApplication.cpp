/*
 * Delivers events inside a try block, so that a throwing handler costs only its own event. Both
 * notify overrides pass the base class call to guarded(), which on an exception clears the busy
 * cursor first, then has the text logged and shown, and reports the event as not handled.
 */
#include "lib/ui/GuardedApplication.h"

#include "lib/ui/UiServices.h"

#include <QGuiApplication>
#include <QtDebug>

namespace errorguard {

namespace {

bool g_showing = false;
int g_escaped = 0;

// An hourglass whose owner was unwound past its pop, or set without one.
void takeBackBusyCursor()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Override cursors are a stack: a single restore would only uncover the one set before.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

template <typename Notify> bool guarded(Notify&& notify)
{
    try {
        return notify();
    } catch (const std::exception& e) {
        takeBackBusyCursor();
        showEscapedError(escapedErrorText(e));
    } catch (...) {
        takeBackBusyCursor();
        showEscapedError(QStringLiteral("Unbekannter Fehler"));
    }
    return false;
}

} // namespace

QString escapedErrorText(const std::exception& e)
{
    // Every error of the program keeps its text in UTF-8 (a DbError its text()).
    return QString::fromUtf8(e.what());
}

int escapedErrorCount()
{
    return g_escaped;
}

void showEscapedError(const QString& text)
{
    // Counted before the check of g_showing, so errors that are only logged count too.
    ++g_escaped;
    qWarning().noquote() << "error reached the event loop:" << text;
    if (g_showing)
        return;
    g_showing = true;
    // An exception leaving here would escape notify() and leave g_showing set, which would silence
    // later messages.
    try {
        uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
    } catch (...) {
        qWarning("the error message could not be shown");
    }
    g_showing = false;
}

} // namespace errorguard

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    return errorguard::guarded([&] { return QApplication::notify(receiver, event); });
}

bool GuardedCoreApplication::notify(QObject* receiver, QEvent* event)
{
    return errorguard::guarded([&] { return QCoreApplication::notify(receiver, event); });
}
