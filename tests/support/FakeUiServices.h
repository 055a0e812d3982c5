#pragma once

#include "lib/ui/UiServices.h"

#include <QList>
#include <QQueue>

#include <memory>
#include <optional>

namespace testsupport {

enum class UiRequestKind
{
    Message,
    InputQuery,
    OpenFileName,
    SaveFileName,
    ExistingDirectory,
    Font,
    Color,
    Printer,
    PrintPreview,
    OpenUrl,
};

QString kindName(UiRequestKind kind);

// One request the code under test made of the person.
struct UiRequest
{
    UiRequestKind kind = UiRequestKind::Message;
    MsgDlgType type = MsgDlgType::Information; // messages only
    MsgDlgButtons buttons;                     // messages only
    QString caption;
    QString text;  // message text, input prompt
    QString value; // input value offered, folder offered, current printer
    QString filter;
    InputEcho echo = InputEcho::Normal; // input queries only
    bool scrolling = false;             // a message whose details (value) scroll
};

// Pages shown in the print preview: the texts painted on them.
struct PreviewedDocument
{
    QString caption;
    QString plainText; // every text of every page, one a line
    QList<QStringList> pageTexts;
};

// One step a progress window showed: its caption, text and amount of work.
struct ProgressStep
{
    QString caption;
    QString text;
    qint64 total = 0;
};

// Started program.
struct StartedProgram
{
    QString program;
    QStringList arguments;
    QString workingDir;
};

// Scripted UiServices for tests: answers requests from a queue of expectations and
// records everything. A request nobody expected (queue empty or another kind, or a
// message, URL or text whose text or type does not match) is a failure: it is recorded, a warning
// is printed, the request gets a harmless answer (mrCancel, cancelled picker) and the
// current test is failed when the fake is destroyed, unless the test took the
// failures with takeFailures(). Expectations left over also fail the test.
class FakeUiServices : public UiServices
{
public:
    FakeUiServices();
    ~FakeUiServices() override;

    // Script. textContains and type, when given, must match the message.
    void expectMessage(int modalResult, const QString& textContains = {},
                       std::optional<MsgDlgType> type = std::nullopt);
    void expectInputQuery(std::optional<QString> answer); // nullopt: cancelled
    void expectOpenFileName(const QString& answer);       // empty: cancelled
    void expectSaveFileName(const QString& answer);
    void expectExistingDirectory(const QString& answer);
    void expectFont(std::optional<QFont> answer);
    void expectColor(std::optional<QColor> answer);
    void expectPrinter(std::optional<QString> answer);
    // The next shell "open" of an address or file; urlContains, when given, must be
    // part of it. The open succeeds unless setOpenUrlResult(false).
    void expectOpenUrl(const QString& urlContains = {});
    // The next print preview; captionContains, when given, must be part of its caption.
    void expectPrintPreview(const QString& captionContains = {});

    // The next progress window: the person cancels it at its n-th update (1: the first),
    // or never (0). Progress windows nobody scripted run to their end: the desktop shows
    // them only after a second, so a quick test need not expect them. A scripted window
    // that never came fails the test.
    void expectProgress(int cancelAtUpdate = 0);

    const QList<UiRequest>& requests() const { return m_requests; }
    QList<UiRequest> messages() const;
    int pendingExpectations() const { return int(m_expected.size()); }
    // Failures so far; takeFailures() also clears them (for tests of failure paths).
    const QStringList& failures() const { return m_failures; }
    QStringList takeFailures();
    // True when every expectation was used and nothing unexpected happened; reports
    // leftovers as failures.
    bool verifyAllConsumed();

    // Desktop state.
    void setNow(const QDateTime& now) { m_now = now; }
    void setUserName(const QString& name) { m_userName = name; }
    void setComputerName(const QString& name) { m_computerName = name; }
    void setPrinterNames(const QStringList& names) { m_printerNames = names; }
    // Random numbers returned in order; when used up, 0.
    void setRandomNumbers(const QList<quint32>& numbers) { m_random = QQueue<quint32>(numbers); }
    void setOpenUrlResult(bool ok) { m_openUrlResult = ok; }
    // Result of every startProgram (default: started).
    void setStartProgramResult(StartProgramResult result) { m_startResult = std::move(result); }

    const QList<QUrl>& openedUrls() const { return m_openedUrls; }
    const QList<PreviewedDocument>& previewedDocuments() const { return m_previews; }
    const QMimeData* clipboardMimeData() const { return m_clipboardMime.get(); }
    const QList<StartedProgram>& startedPrograms() const { return m_started; }
    // Every step of every progress window, in order, and the windows started.
    const QList<ProgressStep>& progressSteps() const { return m_progressSteps; }
    int progressWindowCount() const { return m_progressWindows; }
    int beepCount() const { return m_beeps; }
    int busyCursorDepth() const { return m_busyDepth; }
    const QList<quint32>& randomBounds() const { return m_randomBounds; }

    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   const QString& caption = {}) override;
    // Taken as a message (expectMessage matches its text); the details are recorded
    // in the request's value.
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
    QStringList printerNames() override { return m_printerNames; }
    // Records the texts of every page (paintedPageTexts).
    void printPreview(const PrintPages& pages, const QString& caption,
                      const QPageLayout& pageLayout) override;
    bool openUrl(const QUrl& url) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override { return m_clipboardText; }
    void setClipboardMimeData(std::unique_ptr<QMimeData> data) override;
    void beep() override { ++m_beeps; }
    StartProgramResult startProgram(const QString& program, const QStringList& arguments,
                                    const QString& workingDir) override;
    QDateTime now() override { return m_now; }
    quint32 randomBelow(quint32 bound) override;
    QString userName() override { return m_userName; }
    QString computerName() override { return m_computerName; }
    void pushBusyCursor() override { ++m_busyDepth; }
    void popBusyCursor() override { --m_busyDepth; }
    std::unique_ptr<ProgressWindow> startProgress(const QString& caption) override;

private:
    struct Expectation
    {
        UiRequestKind kind;
        std::optional<MsgDlgType> type;
        QString textContains;
        int modalResult = mrCancel;
        std::optional<QString> text;
        std::optional<QFont> font;
        std::optional<QColor> color;
    };

    // Records the request and returns the matching expectation, or nullopt (failure).
    std::optional<Expectation> take(const UiRequest& request);
    void fail(const QString& why);

    QQueue<Expectation> m_expected;
    QList<UiRequest> m_requests;
    QStringList m_failures;
    QDateTime m_now;
    QString m_userName = QStringLiteral("testuser");
    QString m_computerName = QStringLiteral("TESTPC");
    QStringList m_printerNames;
    QQueue<quint32> m_random;
    QList<quint32> m_randomBounds;
    bool m_openUrlResult = true;
    StartProgramResult m_startResult{true, {}};
    QList<QUrl> m_openedUrls;
    QList<PreviewedDocument> m_previews;
    QString m_clipboardText;
    std::unique_ptr<QMimeData> m_clipboardMime;
    QList<StartedProgram> m_started;
    int m_beeps = 0;
    int m_busyDepth = 0;
    QQueue<int> m_progressCancels;
    QList<ProgressStep> m_progressSteps;
    int m_progressWindows = 0;
    int m_openProgressWindows = 0;
};

// A FakeUiServices installed as the program-wide instance for one test.
class ScopedFakeUi
{
public:
    ScopedFakeUi() : m_install(m_fake) {}
    FakeUiServices& operator*() { return m_fake; }
    FakeUiServices* operator->() { return &m_fake; }

private:
    FakeUiServices m_fake;
    ScopedUiServices m_install;
};

} // namespace testsupport
