#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QFont>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QUrl>

class PrintPages;
class QPageLayout;

#include <memory>
#include <optional>

// Kind of a message dialog (icon and default caption).
enum class MsgDlgType
{
    Warning,
    Error,
    Information,
    Confirmation,
    Custom
};

// Buttons of a message dialog.
enum MsgDlgBtn : unsigned
{
    mbNone = 0,
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
    mbClose = 1u << 11,
};
Q_DECLARE_FLAGS(MsgDlgButtons, MsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

inline constexpr MsgDlgButtons mbYesNo = MsgDlgButtons(mbYes | mbNo);
inline constexpr MsgDlgButtons mbYesNoCancel = MsgDlgButtons(mbYes | mbNo | mbCancel);
inline constexpr MsgDlgButtons mbOKCancel = MsgDlgButtons(mbOK | mbCancel);
inline constexpr MsgDlgButtons mbAbortRetryIgnore = MsgDlgButtons(mbAbort | mbRetry | mbIgnore);

// Modal results (the values the suite has always used for dialog results).
enum ModalResult : int
{
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

// The modal result a button gives when pressed.
int modalResultOf(MsgDlgBtn button);

// How an input query shows the text typed: as typed, or masked ("*").
enum class InputEcho
{
    Normal,
    Password,
};

// Result of starting an external program.
struct StartProgramResult
{
    bool ok = false;
    QString errorText;
};

// The window of one piece of long work: a text, a bar and "Abbrechen". It appears
// once the work has run about a second and goes with this object.
class ProgressWindow
{
public:
    virtual ~ProgressWindow();
    // The step now running and its amount of work (0: not known, the bar moves).
    virtual void setStep(const QString& text, qint64 total) = 0;
    // The work done so far in this step; keeps the program repainted. False once the
    // person has cancelled.
    virtual bool update(qint64 done) = 0;
};

// Everything the program does with the person in front of it or with the desktop.
// The program installs QtUiServices; tests install a scripted fake.
class UiServices
{
public:
    virtual ~UiServices();

    // Message box; returns the modal result of the pressed button. An empty caption
    // means the caption belonging to the type.
    virtual int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                           const QString& caption = {}) = 0;
    // A message with a list that can be long (the rows of an import): the text on top,
    // the details in a scrolling, read-only box below, OK only; the window fits the screen.
    virtual void longMessageDlg(const QString& text, const QString& details, MsgDlgType type,
                                const QString& caption = {}) = 0;
    // Asks for one line of text; false when cancelled (value then unchanged).
    virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value,
                            InputEcho echo = InputEcho::Normal) = 0;

    // File and folder pickers; an empty result means cancelled.
    virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString existingDirectory(const QString& caption, const QString& dir) = 0;
    // Font, colour and printer pickers; nullopt means cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) = 0;
    virtual std::optional<QString> choosePrinter(const QString& current, const QString& caption) = 0;
    virtual QStringList printerNames() = 0;

    // Shows the pages in the print preview (modal) on paper of the given layout, from
    // which they are printed or saved as PDF; a page is painted when it is shown.
    virtual void printPreview(const PrintPages& pages, const QString& caption,
                              const QPageLayout& pageLayout) = 0;

    // Shell "open" of an address or a local file; false when no program takes it.
    virtual bool openUrl(const QUrl& url) = 0;
    bool openFile(const QString& path);
    // Opens a file the program has just written (an export); when no program opens it,
    // a warning says where the file was saved, and the answer is false.
    bool openWrittenFile(const QString& path);

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual void setClipboardMimeData(std::unique_ptr<QMimeData> data) = 0;

    virtual void beep() = 0;

    // Starts a program detached from this one.
    virtual StartProgramResult startProgram(const QString& program, const QStringList& arguments,
                                            const QString& workingDir) = 0;

    virtual QDateTime now() = 0;
    QDate today() { return now().date(); }
    // A random number in [0, bound).
    virtual quint32 randomBelow(quint32 bound) = 0;

    virtual QString userName() = 0;
    virtual QString computerName() = 0;

    // Hourglass while a long step runs; calls nest. Use BusyCursor.
    virtual void pushBusyCursor() = 0;
    virtual void popBusyCursor() = 0;

    // The progress window of long work under the caption (use WorkProgress).
    virtual std::unique_ptr<ProgressWindow> startProgress(const QString& caption) = 0;
};

// The program-wide instance: the installed one, else a QtUiServices.
UiServices& uiServices();
// Installs an instance (nullptr: back to the default); returns the one before.
UiServices* setUiServices(UiServices* services);

// Installs an instance for the lifetime of this object.
class ScopedUiServices
{
public:
    explicit ScopedUiServices(UiServices& services) : m_previous(setUiServices(&services)) {}
    ~ScopedUiServices() { setUiServices(m_previous); }
    ScopedUiServices(const ScopedUiServices&) = delete;
    ScopedUiServices& operator=(const ScopedUiServices&) = delete;

private:
    UiServices* m_previous;
};

// Hourglass for the lifetime of this object.
class BusyCursor
{
public:
    BusyCursor() { uiServices().pushBusyCursor(); }
    ~BusyCursor() { uiServices().popBusyCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The desktop implementation over Qt Widgets.
class QtUiServices : public UiServices
{
public:
    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   const QString& caption = {}) override;
    void longMessageDlg(const QString& text, const QString& details, MsgDlgType type,
                        const QString& caption = {}) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value,
                    InputEcho echo = InputEcho::Normal) override;
    QString openFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString existingDirectory(const QString& caption, const QString& dir) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override;
    std::optional<QString> choosePrinter(const QString& current, const QString& caption) override;
    QStringList printerNames() override;
    void printPreview(const PrintPages& pages, const QString& caption,
                      const QPageLayout& pageLayout) override;
    bool openUrl(const QUrl& url) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    void setClipboardMimeData(std::unique_ptr<QMimeData> data) override;
    void beep() override;
    StartProgramResult startProgram(const QString& program, const QStringList& arguments,
                                    const QString& workingDir) override;
    QDateTime now() override;
    quint32 randomBelow(quint32 bound) override;
    QString userName() override;
    QString computerName() override;
    void pushBusyCursor() override;
    void popBusyCursor() override;
    std::unique_ptr<ProgressWindow> startProgress(const QString& caption) override;
};

// Caption belonging to a message type ("Warnung", "Fehler", "Information", "Bestätigen").
QString defaultCaption(MsgDlgType type);
