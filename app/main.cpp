/*
 * Creates the application object, then passes on the arguments after the program name.
 */
#include "app/ProgramEntry.h"
#include "lib/ui/GuardedApplication.h"

int main(int argc, char* argv[])
{
    GuardedApplication app(argc, argv);
    return runApplication(QApplication::arguments().mid(1));
}
