#include "tests/support/TestMain.h"

#include "lib/ui/UiServices.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

namespace testsupport {

namespace {

int g_failuresOutsideTests = 0;

// The program's desktop services with every window and outside program refused:
// clock, names, random numbers, clipboard and hourglass stay real.
class StrictUiServices : public QtUiServices
{
public:
    int messageDlg(const QString& text, MsgDlgType, MsgDlgButtons, const QString&) override
    {
        refuse(QStringLiteral("message \"%1\"").arg(text));
        return mrCancel;
    }
    void longMessageDlg(const QString& text, const QString&, MsgDlgType, const QString&) override
    {
        refuse(QStringLiteral("message \"%1\"").arg(text));
    }
    bool inputQuery(const QString& caption, const QString& prompt, QString&, InputEcho) override
    {
        refuse(QStringLiteral("input query \"%1\" (\"%2\")").arg(prompt, caption));
        return false;
    }
    QString openFileName(const QString& caption, const QString&, const QString&) override
    {
        refuse(QStringLiteral("open-file picker \"%1\"").arg(caption));
        return {};
    }
    QString saveFileName(const QString& caption, const QString&, const QString&) override
    {
        refuse(QStringLiteral("save-file picker \"%1\"").arg(caption));
        return {};
    }
    QString existingDirectory(const QString& caption, const QString&) override
    {
        refuse(QStringLiteral("folder picker \"%1\"").arg(caption));
        return {};
    }
    std::optional<QFont> chooseFont(const QFont&, const QString& caption) override
    {
        refuse(QStringLiteral("font picker \"%1\"").arg(caption));
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(const QColor&, const QString& caption) override
    {
        refuse(QStringLiteral("colour picker \"%1\"").arg(caption));
        return std::nullopt;
    }
    std::optional<QString> choosePrinter(const QString&, const QString& caption) override
    {
        refuse(QStringLiteral("printer picker \"%1\"").arg(caption));
        return std::nullopt;
    }
    bool openUrl(const QUrl& url) override
    {
        refuse(QStringLiteral("URL \"%1\"").arg(url.toString()));
        return false;
    }
    StartProgramResult startProgram(const QString& program, const QStringList& arguments,
                                    const QString&) override
    {
        refuse(QStringLiteral("program start \"%1 %2\"").arg(program, arguments.join(QLatin1Char(' '))));
        return {false, QStringLiteral("refused by the test harness")};
    }

private:
    static void refuse(const QString& what)
    {
        const QString text = QStringLiteral("unexpected %1 (no FakeUiServices scripted it)").arg(what);
        if (QTest::currentTestFunction()) {
            QTest::qFail(qPrintable(text), __FILE__, __LINE__);
            return;
        }
        qWarning().noquote() << text;
        ++g_failuresOutsideTests;
    }
};

bool emptyFolder(const QString& path)
{
    QDir dir(path);
    if (dir.exists() && !dir.removeRecursively())
        return false;
    return QDir().mkpath(path);
}

} // namespace

void prepareTestHome()
{
    const QString home = qEnvironmentVariable("QNADMIN_TEST_HOME");
    if (home.isEmpty())
        return;
    if (!emptyFolder(home))
        qFatal("cannot empty the test's home folder %s", qPrintable(home));
    // The runtime folder must exist and be private, as a session's would be.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir().mkpath(runtime))
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

int runTestObject(QObject* testObject, int argc, char** argv)
{
    StrictUiServices strict;
    ScopedUiServices install(strict);
    const int result = QTest::qExec(testObject, argc, argv);
    if (g_failuresOutsideTests > 0) {
        qWarning("%d unexpected request(s) outside any test function", g_failuresOutsideTests);
        return result != 0 ? result : 1;
    }
    return result;
}

} // namespace testsupport
