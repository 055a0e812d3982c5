#include <QApplication>
#include <QLabel>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QUORAN Admin"));
    QApplication::setApplicationVersion(QStringLiteral(QNADMIN_VERSION));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    QLabel placeholder(QStringLiteral("QUORAN Admin"));
    placeholder.setWindowTitle(QStringLiteral("QUORAN Admin"));
    placeholder.resize(480, 200);
    placeholder.show();
    return QApplication::exec();
}
