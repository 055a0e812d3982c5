// qnadmin-demodb: creates the demo SQLite database and the demo program INI.
#include "db/DemoDatabase.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

// The exit code tells the caller what happened: 2 for a wrong number of arguments, 1 when the
// creation returns an error text, 0 when that text is empty.
int main(int argc, char* argv[])
{
    // Must exist before arguments() is called, which reads from the application object.
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    // The list starts with the program name, so three arguments give four entries.
    if (args.size() != 4) {
        err << "Aufruf: qnadmin-demodb <Datenbank-Datei> <INI-Datei> <Datenordner>\n"
               "Legt die Demo-Datenbank (SQLite) und die Demo-INI-Datei an; vorhandene werden ersetzt.\n";
        return 2;
    }
    const QString error = qndb::createDemoFiles(args.at(1), args.at(2), args.at(3));
    if (!error.isEmpty()) {
        err << "qnadmin-demodb: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "Demo-Datenbank " << args.at(1) << " und INI-Datei " << args.at(2)
                        << " angelegt.\n";
    return 0;
}
