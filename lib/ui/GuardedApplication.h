#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <exception>

// The last resort of the event loop: an error that escapes an event handler or a
// slot (a DbError or any std::exception) must not end the program. The guard shows
// its text as an error, takes back an hourglass left set, and the loop goes on.
// It is the net, not the handling: the code that can fail handles its own errors.
namespace errorguard {

// Shows the text of an error that reached the event loop. While one such message is
// open, further ones are only logged, so a failing repaint cannot stack windows.
void showEscapedError(const QString& text);
// The text of an escaped exception: the database's text for a DbError.
QString escapedErrorText(const std::exception& e);
// Errors that reached the guard since the program started (tests use it to tell a
// handled error from one only the guard caught).
int escapedErrorCount();

} // namespace errorguard

// QApplication with the guard around every event.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// QCoreApplication with the same guard, for programs without windows.
class GuardedCoreApplication : public QCoreApplication
{
public:
    GuardedCoreApplication(int& argc, char** argv) : QCoreApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
