/*
 * Puts dialogs, file opening, clipboard, program start and system queries behind one replaceable
 * object. uiServices() returns the installed object or, without one, a QtUiServices built at first
 * use. The message, input, font, colour and printer dialogs run modally over the active window and
 * report a cancel as mrCancel, false or an empty optional. openFile() and openWrittenFile() rest
 * on openUrl() and messageDlg(), so they follow whatever an installed object does there.
 */
#include "lib/ui/UiServices.h"

#include "lib/ui/FileDialogs.h"
#include "lib/ui/LongMessageDialog.h"
#include "lib/ui/PagePreviewDialog.h"
#include "lib/ui/ProgressDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace {

// Not owned: whoever installs an object keeps it alive until it is replaced.
UiServices* g_installed = nullptr;

QtUiServices& defaultServices()
{
    static QtUiServices services;
    return services;
}

// Ties a requested button flag to the Qt button that shows it and to the modal result it gives.
struct ButtonInfo
{
    MsgDlgBtn button;
    QMessageBox::StandardButton standard;
    int result;
};

// The order counts: messageDlg() adds the buttons in this order and makes the first requested one
// the default unless OK is among them. Qt has no standard button for mbAll, so NoButton marks it
// as one that needs its own text.
constexpr std::array<ButtonInfo, 12> kButtons{{
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::NoButton, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrHelp},
    {mbClose, QMessageBox::Close, mrClose},
}};

QMessageBox::Icon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return QMessageBox::Warning;
    case MsgDlgType::Error:
        return QMessageBox::Critical;
    case MsgDlgType::Information:
        return QMessageBox::Information;
    case MsgDlgType::Confirmation:
        return QMessageBox::Question;
    case MsgDlgType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// Takes a single flag. A combination of flags equals no row of the table and gives mrNone.
int modalResultOf(MsgDlgBtn button)
{
    for (const auto& info : kButtons) {
        if (info.button == button)
            return info.result;
    }
    return mrNone;
}

QString defaultCaption(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("Warnung");
    case MsgDlgType::Error:
        return QStringLiteral("Fehler");
    case MsgDlgType::Information:
        return QStringLiteral("Information");
    case MsgDlgType::Confirmation:
        return QStringLiteral("Bestätigen");
    case MsgDlgType::Custom:
        break;
    }
    return QGuiApplication::applicationDisplayName();
}

UiServices::~UiServices() = default;

bool UiServices::openFile(const QString& path)
{
    return openUrl(QUrl::fromLocalFile(path));
}

bool UiServices::openWrittenFile(const QString& path)
{
    // The file is already saved at this point, so a failure to open it is only a warning that
    // tells the user where it lies.
    if (openFile(path))
        return true;
    messageDlg(QStringLiteral("Die Datei wurde gespeichert, lässt sich aber mit keinem Programm öffnen.\n"
                              "Sie liegt hier:\n%1")
                   .arg(QDir::toNativeSeparators(path)),
               MsgDlgType::Warning, mbOK);
    return false;
}

UiServices& uiServices()
{
    return g_installed ? *g_installed : defaultServices();
}

// Returns the former object so that the caller can put it back later; null brings back the default
// services.
UiServices* setUiServices(UiServices* services)
{
    return std::exchange(g_installed, services);
}

int QtUiServices::messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                             const QString& caption)
{
    QString shown = text;
    // Windows line ends are reduced to plain line feeds, so the box does not receive stray
    // carriage returns.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(iconOf(type), caption.isEmpty() ? defaultCaption(type) : caption, shown,
                    QMessageBox::NoButton, QApplication::activeWindow());
    // An empty set would match no row below and leave the choice of button to Qt.
    if (buttons == mbNone)
        buttons = mbOK;
    // Remembers the result for each added button, because the "Alle" button has no standard code
    // by which it could be told apart after exec().
    QList<std::pair<QAbstractButton*, int>> results;
    QAbstractButton* defaultButton = nullptr;
    for (const auto& info : kButtons) {
        if (!buttons.testFlag(info.button))
            continue;
        QAbstractButton* button = info.standard != QMessageBox::NoButton
                                      ? box.addButton(info.standard)
                                      : box.addButton(QStringLiteral("Alle"), QMessageBox::AcceptRole);
        results.append({button, info.result});
        // The first requested button stays the default until OK takes its place: Yes, No and
        // Cancel default to Yes, while Yes and OK default to OK.
        if (info.button == mbOK || !defaultButton)
            defaultButton = button;
        // With Cancel present, Escape and closing the window count as Cancel; otherwise Qt looks
        // for a fitting button itself.
        if (info.button == mbCancel)
            box.setEscapeButton(button);
    }
    if (auto* push = qobject_cast<QPushButton*>(defaultButton))
        box.setDefaultButton(push);
    box.exec();
    for (const auto& [button, result] : results) {
        if (box.clickedButton() == button)
            return result;
    }
    // A box that ends without one of the added buttons being clicked counts as cancelled.
    return mrCancel;
}

void QtUiServices::longMessageDlg(const QString& text, const QString& details, MsgDlgType type,
                                  const QString& caption)
{
    LongMessageDialog box(text, details, type, caption, QApplication::activeWindow());
    box.exec();
}

bool QtUiServices::inputQuery(const QString& caption, const QString& prompt, QString& value, InputEcho echo)
{
    // value serves as the initial text and as the result; a cancel leaves it untouched.
    bool ok = false;
    const QLineEdit::EchoMode mode = echo == InputEcho::Password ? QLineEdit::Password : QLineEdit::Normal;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), caption, prompt, mode, value, &ok);
    if (ok)
        value = text;
    return ok;
}

QString QtUiServices::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return pickFile(QApplication::activeWindow(), {FilePickKind::Open, caption, dir, filter});
}

QString QtUiServices::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return pickFile(QApplication::activeWindow(), {FilePickKind::Save, caption, dir, filter});
}

QString QtUiServices::existingDirectory(const QString& caption, const QString& dir)
{
    return pickFile(QApplication::activeWindow(), {FilePickKind::Folder, caption, dir, QString()});
}

std::optional<QFont> QtUiServices::chooseFont(const QFont& initial, const QString& caption)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), caption);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QColor> QtUiServices::chooseColor(const QColor& initial, const QString& caption)
{
    const QColor colour = QColorDialog::getColor(initial, QApplication::activeWindow(), caption);
    // Qt reports a cancelled colour dialog as an invalid colour.
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

std::optional<QString> QtUiServices::choosePrinter(const QString& current, const QString& caption)
{
    const QStringList names = printerNames();
    bool ok = false;
    // A current printer that is not in the list has index -1, which is raised to 0 and so
    // preselects the first entry. The false makes the list a pure choice without free typing.
    const QString chosen = QInputDialog::getItem(QApplication::activeWindow(), caption, QString(), names,
                                                 std::max(0, int(names.indexOf(current))), false, &ok);
    return ok ? std::optional<QString>(chosen) : std::nullopt;
}

QStringList QtUiServices::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

void QtUiServices::printPreview(const PrintPages& pages, const QString& caption,
                                const QPageLayout& pageLayout)
{
    PagePreviewDialog dialog(pages, pageLayout, caption, QApplication::activeWindow());
    dialog.exec();
}

namespace {

// Tenths of a second the desktop's opener may take to say whether a program took the
// file; an opener still busy then runs the program in the foreground: it is opened.
constexpr int kOpenerVerdictTenths = 20;

// A local file or an address through the desktop's opener "xdg-open", which ends with
// an error when no program takes it (Qt starts it detached and never hears of that). The shell
// waits a limited time and leaves an opener that is still busy running. Nothing when
// there is no such opener.
std::optional<bool> openWithDesktopOpener(const QString& path)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // No verdict is possible here, which differs from a failed opening: openUrl() then falls back
    // to Qt.
    if (opener.isEmpty())
        return std::nullopt;
    // kill -0 only tests whether the opener still runs. The loop sleeps 0.1 s up to 20 times; at i
    // = 21, after about 2 s, the shell ends with 0. An opener that ends sooner passes its own exit
    // code on through wait. Opener and target arrive as $0 and $1 instead of being pasted into the
    // script, so blanks and quotes in a file name need no escaping.
    const QString script = QStringLiteral("\"$0\" \"$1\" >/dev/null 2>&1 & p=$!; i=0; "
                                          "while kill -0 $p 2>/dev/null; do i=$((i+1)); "
                                          "[ $i -gt %1 ] && exit 0; sleep 0.1; done; wait $p")
                               .arg(kOpenerVerdictTenths);
    QProcess shell;
    // With the null device instead of pipes, an opener left running does not depend on this
    // short-lived QProcess for its input or output.
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.setStandardErrorFile(QProcess::nullDevice());
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, opener, path});
    if (!shell.waitForStarted())
        return std::nullopt;
    // The limit is 20 * 100 + 3000 = 5000 ms: the script's own 2 s and 3 s to spare for a slow
    // start. A shell still busy after that counts as opened, too.
    if (!shell.waitForFinished(kOpenerVerdictTenths * 100 + 3000))
        return true;
    return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

} // namespace

bool QtUiServices::openUrl(const QUrl& url)
{
    // The opener gets a local file as a plain path and anything else as the address text.
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
    // A definite false is returned as it is; Qt is asked only when the opener gave no verdict.
    if (const std::optional<bool> opened = openWithDesktopOpener(target))
        return *opened;
    return QDesktopServices::openUrl(url);
}

void QtUiServices::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtUiServices::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtUiServices::setClipboardMimeData(std::unique_ptr<QMimeData> data)
{
    // The clipboard takes ownership of the data, hence release(); keeping it in the pointer would
    // delete it twice.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void QtUiServices::beep()
{
    QApplication::beep();
}

StartProgramResult QtUiServices::startProgram(const QString& program, const QStringList& arguments,
                                              const QString& workingDir)
{
    const QFileInfo info(program);
    // Only an absolute path is checked beforehand. A bare name is searched for in PATH at the
    // start, so its absence shows up as a failed start below.
    if (info.isAbsolute() && !info.exists())
        return {false, QStringLiteral("Programm nicht gefunden: %1").arg(program)};
    if (QProcess::startDetached(program, arguments, workingDir))
        return {true, {}};
    return {false, QStringLiteral("Programm konnte nicht gestartet werden: %1").arg(program)};
}

QDateTime QtUiServices::now()
{
    return QDateTime::currentDateTime();
}

quint32 QtUiServices::randomBelow(quint32 bound)
{
    // The result lies between 0 and bound - 1. A bound of 0 has no such range and gives 0.
    return bound == 0 ? 0 : QRandomGenerator::global()->bounded(bound);
}

QString QtUiServices::userName()
{
    // The account entry of the real user id comes first; the environment variable serves only when
    // there is no entry.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString QtUiServices::computerName()
{
    return QSysInfo::machineHostName();
}

void QtUiServices::pushBusyCursor()
{
    // Qt keeps override cursors on a stack, so each push needs its own pop. Without a GUI
    // application there is no cursor to set; popBusyCursor() makes the same test, which keeps the
    // pairs balanced.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUiServices::popBusyCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

std::unique_ptr<ProgressWindow> QtUiServices::startProgress(const QString& caption)
{
    // The caller owns the window, and destroying it removes the dialog. The dialog appears during
    // an update() call once 1000 ms have passed, so shorter work shows none.
    return std::make_unique<ProgressDialogWindow>(caption, kProgressShowAfterMs);
}
