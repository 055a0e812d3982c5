#include "app/ProgramEntry.h"

#include "app/FMainQnAdmin.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installQtTranslations()
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    const QString file = QStringLiteral("qtbase_de");
    if (!translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        !translator->load(
            file, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))))
        return false;
    return QCoreApplication::installTranslator(translator.release());
}

std::unique_ptr<TFrmMainQnAdmin> openMainWindow(const QStringList& arguments)
{
    installQtTranslations();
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
