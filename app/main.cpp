#include "app/ProgramEntry.h"
#include "lib/GuardedApplication.h"

int main(int argc, char* argv[])
{
    GuardedApplication app(argc, argv);
    return runApplication(QApplication::arguments().mid(1));
}
