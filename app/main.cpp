#include "app/ProgramEntry.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return xProgrammAusfuehren(QApplication::arguments().mid(1));
}
