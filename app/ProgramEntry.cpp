#include "app/ProgramEntry.h"

#include "app/FMainQnAdmin.h"
#include "lib/db/StatementWait.h"
#include "lib/ui/UiServices.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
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

namespace {

// Test hook for the package test: with QNADMIN_QUIT_WHEN_SHOWN set, the program says
// that its main window is shown, with the window's title, and once the message loop runs
// closes it as a person would (which keeps the window's placement in the user profile) and ends.
void quitOnceShownIfAsked(TFrmMainQnAdmin& window)
{
    if (!qEnvironmentVariableIsSet("QNADMIN_QUIT_WHEN_SHOWN"))
        return;
    QTimer::singleShot(0, &window, [&window] {
        const bool shown = window.isVisible();
        if (shown)
            QTextStream(stdout) << "main window shown: " << window.windowTitle() << Qt::endl;
        window.close();
        QApplication::exit(shown ? 0 : 1);
    });
}

// The hourglass while a statement runs or waits for a lock.
void showStatementWaits(bool begins)
{
    if (begins)
        uiServices().pushBusyCursor();
    else
        uiServices().popBusyCursor();
}

} // namespace

int runApplication(const QStringList& arguments)
{
    StatementWait::setIndicator(showStatementWaits);
    const std::unique_ptr<TFrmMainQnAdmin> window = openMainWindow(arguments);
    if (window->endRequested())
        return window->exitCode();
    quitOnceShownIfAsked(*window);
    return QApplication::exec();
}
