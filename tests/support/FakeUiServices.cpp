/*
 * Stands in for the person and the desktop while a test runs. The expect functions append answers
 * to one first-in, first-out queue; a dialog, preview or URL call builds a UiRequest and hands it
 * to take, which logs it, compares it with the head of the queue and returns the answer or records
 * a failure. Progress windows are scripted through a queue of their own, so their order relative
 * to the dialogs is not checked. An answer must be queued before the request it is meant for.
 * Failures gather in m_failures until the destructor turns them into a failed test.
 */
#include "tests/support/FakeUiServices.h"

#include "tests/support/PaintedText.h"

#include <QTest>
#include <QtDebug>

namespace testsupport {

QString kindName(UiRequestKind kind)
{
    switch (kind) {
    case UiRequestKind::Message:
        return QStringLiteral("message");
    case UiRequestKind::InputQuery:
        return QStringLiteral("input query");
    case UiRequestKind::OpenFileName:
        return QStringLiteral("open file");
    case UiRequestKind::SaveFileName:
        return QStringLiteral("save file");
    case UiRequestKind::ExistingDirectory:
        return QStringLiteral("folder");
    case UiRequestKind::Font:
        return QStringLiteral("font");
    case UiRequestKind::Color:
        return QStringLiteral("colour");
    case UiRequestKind::Printer:
        return QStringLiteral("printer");
    case UiRequestKind::PrintPreview:
        return QStringLiteral("print preview");
    case UiRequestKind::OpenUrl:
        return QStringLiteral("URL");
    }
    // The switch has no default, so a compiler can warn when a new kind lacks a case; a value
    // outside the enum ends here with a null string.
    return {};
}

// The clock stands at noon on 15 January 2026 and moves only through setNow, so results that
// depend on now() do not change from run to run.
FakeUiServices::FakeUiServices() : m_now(QDate(2026, 1, 15), QTime(12, 0)) {}

FakeUiServices::~FakeUiServices()
{
    // Has to come first: it turns leftover expectations into failures, which the condition below
    // looks at.
    verifyAllConsumed();
    if (m_failures.isEmpty() || !QTest::currentTestFunction() || QTest::currentTestFailed())
        return;
    // The location reported is this one and not the test's own, so the joined reasons have to say
    // what went wrong.
    QTest::qFail(qPrintable(QStringLiteral("FakeUiServices: ") + m_failures.join(QStringLiteral("; "))),
                 __FILE__, __LINE__);
}

void FakeUiServices::expectMessage(int modalResult, const QString& textContains,
                                   std::optional<MsgDlgType> type)
{
    // Filled by position: kind, type, text to find, modal result, then the text, font and colour
    // answers. A member added anywhere but at the end of Expectation would shift the values in the
    // expect functions.
    Expectation e{UiRequestKind::Message, type, textContains, modalResult, {}, {}, {}};
    m_expected.enqueue(e);
}

void FakeUiServices::expectInputQuery(std::optional<QString> answer)
{
    // A nullopt answer is queued as it is, and inputQuery reads it as a cancelled dialog. mrNone
    // only fills the place of the modal result, which messageDlg alone reads.
    m_expected.enqueue({UiRequestKind::InputQuery, {}, {}, mrNone, std::move(answer), {}, {}});
}

void FakeUiServices::expectOpenFileName(const QString& answer)
{
    m_expected.enqueue({UiRequestKind::OpenFileName, {}, {}, mrNone, answer, {}, {}});
}

void FakeUiServices::expectSaveFileName(const QString& answer)
{
    m_expected.enqueue({UiRequestKind::SaveFileName, {}, {}, mrNone, answer, {}, {}});
}

void FakeUiServices::expectExistingDirectory(const QString& answer)
{
    m_expected.enqueue({UiRequestKind::ExistingDirectory, {}, {}, mrNone, answer, {}, {}});
}

void FakeUiServices::expectFont(std::optional<QFont> answer)
{
    m_expected.enqueue({UiRequestKind::Font, {}, {}, mrNone, {}, std::move(answer), {}});
}

void FakeUiServices::expectColor(std::optional<QColor> answer)
{
    m_expected.enqueue({UiRequestKind::Color, {}, {}, mrNone, {}, {}, answer});
}

void FakeUiServices::expectPrinter(std::optional<QString> answer)
{
    m_expected.enqueue({UiRequestKind::Printer, {}, {}, mrNone, std::move(answer), {}, {}});
}

void FakeUiServices::expectOpenUrl(const QString& urlContains)
{
    m_expected.enqueue({UiRequestKind::OpenUrl, {}, urlContains, mrNone, {}, {}, {}});
}

void FakeUiServices::expectPrintPreview(const QString& captionContains)
{
    m_expected.enqueue({UiRequestKind::PrintPreview, {}, captionContains, mrNone, {}, {}, {}});
}

QList<UiRequest> FakeUiServices::messages() const
{
    // Messages shown by longMessageDlg are included, since they are recorded with the same kind.
    QList<UiRequest> result;
    for (const UiRequest& request : m_requests) {
        if (request.kind == UiRequestKind::Message)
            result.append(request);
    }
    return result;
}

QStringList FakeUiServices::takeFailures()
{
    // Empties the list in the same step, so the destructor fails the test only for what is
    // recorded after this call.
    return std::exchange(m_failures, {});
}

void FakeUiServices::expectProgress(int cancelAtUpdate)
{
    m_progressCancels.enqueue(cancelAtUpdate);
}

namespace {

// A progress window that records its steps and cancels at the scripted update; it counts
// itself among the open windows while it lives.
class FakeProgressWindow : public ProgressWindow
{
public:
    // Keeps references to the fake's step list and window counter, so the window must be destroyed
    // before the fake that made it.
    FakeProgressWindow(QList<ProgressStep>& steps, QString caption, int cancelAt, int& open)
        : m_steps(steps), m_caption(std::move(caption)), m_cancelAt(cancelAt), m_open(open)
    {
        ++m_open;
    }
    ~FakeProgressWindow() override { --m_open; }
    void setStep(const QString& text, qint64 total) override { m_steps.append({m_caption, text, total}); }
    // True means go on. With m_cancelAt = 3 the first two updates give 1 < 3 and 2 < 3, the third
    // gives 3 < 3 and cancels, and later ones stay cancelled. With 0 the count is not even
    // advanced.
    bool update(qint64) override { return m_cancelAt <= 0 || ++m_updates < m_cancelAt; }

private:
    QList<ProgressStep>& m_steps;
    QString m_caption;
    int m_cancelAt;
    int m_updates = 0;
    int& m_open;
};

} // namespace

std::unique_ptr<ProgressWindow> FakeUiServices::startProgress(const QString& caption)
{
    ++m_progressWindows;
    // Without a script the window gets 0 and is not cancelled. A queued 0 acts the same in the
    // window, but verifyAllConsumed reports it if no window takes it.
    const int cancelAt = m_progressCancels.isEmpty() ? 0 : m_progressCancels.dequeue();
    return std::make_unique<FakeProgressWindow>(m_progressSteps, caption, cancelAt, m_openProgressWindows);
}

bool FakeUiServices::verifyAllConsumed()
{
    // Both queues are emptied while they are reported, so a second call, such as the destructor's,
    // does not add the same leftovers again.
    while (!m_progressCancels.isEmpty()) {
        m_progressCancels.dequeue();
        fail(QStringLiteral("expected progress window was never started"));
    }
    while (!m_expected.isEmpty()) {
        const Expectation e = m_expected.dequeue();
        fail(QStringLiteral("expected %1 was never requested%2")
                 .arg(kindName(e.kind), e.textContains.isEmpty()
                                            ? QString()
                                            : QStringLiteral(" (\"%1\")").arg(e.textContains)));
    }
    // Counts earlier failures too: a mismatch from the middle of the test gives false here even
    // when both queues were empty.
    return m_failures.isEmpty();
}

void FakeUiServices::fail(const QString& why)
{
    qWarning().noquote() << "FakeUiServices:" << why;
    m_failures.append(why);
}

std::optional<FakeUiServices::Expectation> FakeUiServices::take(const UiRequest& request)
{
    // Recorded before any check, so requests() also shows the requests that failed to match.
    m_requests.append(request);
    const QString what = QStringLiteral("%1 \"%2\"").arg(kindName(request.kind), request.text);
    // What ends a piece of work is said once its progress window has closed.
    if (m_openProgressWindows > 0)
        fail(QStringLiteral("%1 over a running progress window").arg(what));
    // A request over a progress window has failed the test by now but is still matched, so it can
    // get its scripted answer.
    if (m_expected.isEmpty()) {
        fail(QStringLiteral("unexpected %1").arg(what));
        return std::nullopt;
    }
    // The expectation is used up even when it does not match. With a message and then a URL
    // scripted, a URL request that comes first consumes the message's entry; the message after it
    // then meets the URL's entry and fails too.
    const Expectation e = m_expected.dequeue();
    if (e.kind != request.kind) {
        fail(QStringLiteral("unexpected %1 (expected %2)").arg(what, kindName(e.kind)));
        return std::nullopt;
    }
    if (e.type && *e.type != request.type) {
        fail(
            QStringLiteral("%1 has type %2, expected %3").arg(what).arg(int(request.type)).arg(int(*e.type)));
        return std::nullopt;
    }
    if (!e.textContains.isEmpty() && !request.text.contains(e.textContains)) {
        fail(QStringLiteral("%1 does not contain \"%2\"").arg(what, e.textContains));
        return std::nullopt;
    }
    return e;
}

int FakeUiServices::messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                               const QString& caption)
{
    UiRequest request{UiRequestKind::Message, type, buttons, caption, text, {}, {}};
    const auto e = take(request);
    return e ? e->modalResult : int(mrCancel);
}

void FakeUiServices::longMessageDlg(const QString& text, const QString& details, MsgDlgType type,
                                    const QString& caption)
{
    UiRequest request{UiRequestKind::Message, type, mbOK, caption, text, details, {}};
    request.scrolling = true;
    take(request);
}

bool FakeUiServices::inputQuery(const QString& caption, const QString& prompt, QString& value, InputEcho echo)
{
    const auto e =
        take({UiRequestKind::InputQuery, MsgDlgType::Information, {}, caption, prompt, value, {}, echo});
    // On a cancelled or unmatched query the caller's value stays untouched.
    if (!e || !e->text)
        return false;
    value = *e->text;
    return true;
}

QString FakeUiServices::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
    const auto e = take({UiRequestKind::OpenFileName, MsgDlgType::Information, {}, caption, {}, dir, filter});
    return e ? e->text.value_or(QString()) : QString();
}

QString FakeUiServices::saveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    const auto e = take({UiRequestKind::SaveFileName, MsgDlgType::Information, {}, caption, {}, dir, filter});
    return e ? e->text.value_or(QString()) : QString();
}

QString FakeUiServices::existingDirectory(const QString& caption, const QString& dir)
{
    const auto e =
        take({UiRequestKind::ExistingDirectory, MsgDlgType::Information, {}, caption, {}, dir, {}});
    return e ? e->text.value_or(QString()) : QString();
}

std::optional<QFont> FakeUiServices::chooseFont(const QFont& initial, const QString& caption)
{
    const auto e =
        take({UiRequestKind::Font, MsgDlgType::Information, {}, caption, {}, initial.toString(), {}});
    return e ? e->font : std::nullopt;
}

std::optional<QColor> FakeUiServices::chooseColor(const QColor& initial, const QString& caption)
{
    const auto e = take({UiRequestKind::Color, MsgDlgType::Information, {}, caption, {}, initial.name(), {}});
    return e ? e->color : std::nullopt;
}

std::optional<QString> FakeUiServices::choosePrinter(const QString& current, const QString& caption)
{
    const auto e = take({UiRequestKind::Printer, MsgDlgType::Information, {}, caption, {}, current, {}});
    return e ? e->text : std::nullopt;
}

void FakeUiServices::printPreview(const PrintPages& pages, const QString& caption, const QPageLayout&)
{
    // The pages are painted before the request is matched, so their texts are kept even when the
    // preview was not expected.
    const QList<QStringList> texts = paintedPageTexts(pages);
    QStringList all;
    for (const QStringList& page : texts)
        all += page;
    m_previews.append({caption, all.join(QLatin1Char('\n')), texts});
    // The caption is passed a second time as the text, because take searches only the text for
    // captionContains.
    take({UiRequestKind::PrintPreview, MsgDlgType::Information, {}, caption, caption, {}, {}});
}

bool FakeUiServices::openUrl(const QUrl& url)
{
    m_openedUrls.append(url);
    const auto e = take({UiRequestKind::OpenUrl, MsgDlgType::Information, {}, {}, url.toString(), {}, {}});
    return e && m_openUrlResult;
}

void FakeUiServices::setClipboardText(const QString& text)
{
    m_clipboardText = text;
    m_clipboardMime.reset();
}

void FakeUiServices::setClipboardMimeData(std::unique_ptr<QMimeData> data)
{
    // Must read the text before the next line moves data away. Null data, or data without text,
    // leaves the clipboard text empty.
    m_clipboardText = data && data->hasText() ? data->text() : QString();
    m_clipboardMime = std::move(data);
}

StartProgramResult FakeUiServices::startProgram(const QString& program, const QStringList& arguments,
                                                const QString& workingDir)
{
    m_started.append({program, arguments, workingDir});
    return m_startResult;
}

quint32 FakeUiServices::randomBelow(quint32 bound)
{
    m_randomBounds.append(bound);
    const quint32 value = m_random.isEmpty() ? 0 : m_random.dequeue();
    // Brings the scripted number below the bound: 7 with a bound of 5 gives 2. A bound of 0 would
    // divide by zero, so it gives 0, though it still uses up a number.
    return bound == 0 ? 0 : value % bound;
}

} // namespace testsupport
