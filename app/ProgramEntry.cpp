#include "app/ProgramEntry.h"

#include "app/FMainQnAdmin.h"

#include <QApplication>
#include <QLocale>

std::unique_ptr<TFrmMainQnAdmin> openMainWindow(const QStringList& arguments)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setApplicationName(TFrmMainQnAdmin::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(QNADMIN_VERSION));
    auto window = std::make_unique<TFrmMainQnAdmin>(arguments);
    if (!window->endRequested())
        window->show();
    return window;
}

int runApplication(const QStringList& arguments)
{
    const std::unique_ptr<TFrmMainQnAdmin> window = openMainWindow(arguments);
    if (window->endRequested())
        return window->exitCode();
    return QApplication::exec();
}
