// qnadmin-demodb: creates the demo SQLite database and the demo program INI.
#include "db/DemoDatabase.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: qnadmin-demodb <database file> <ini file> <data folder>\n";
        return 2;
    }
    const QString error = qndb::createDemoFiles(args.at(1), args.at(2), args.at(3));
    if (!error.isEmpty()) {
        err << "qnadmin-demodb: " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "demo database " << args.at(1) << ", INI " << args.at(2) << "\n";
    return 0;
}
