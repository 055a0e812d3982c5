#pragma once

#include <QStringList>

#include <memory>

class TFrmMainQnAdmin;

// Installs Qt's own German texts ("qtbase_de": standard buttons, file and folder pickers)
// from Qt's translations folder or the program's "translations" folder. False when no
// file was found; the program then runs with Qt's English texts.
bool installQtTranslations();

// The program entry up to the message loop: Qt's German texts, German number and date formats, the
// application title, the main window (whose creation runs the start-up), shown unless
// the start was refused. arguments: the command line without the program name.
std::unique_ptr<TFrmMainQnAdmin> openMainWindow(const QStringList& arguments);

// The whole program: the entry, then the message loop unless the program was told to
// end during start-up. Returns the exit code.
int runApplication(const QStringList& arguments);
