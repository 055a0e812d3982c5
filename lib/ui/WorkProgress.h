#pragma once

#include <QString>

#include <memory>

class ProgressWindow;

// One piece of long work (an export, a copy, a report, a whole read): it shows its
// progress through the program's progress window (after about a second; see
// UiServices::startProgress) and learns there whether the person cancelled. Work that
// starts inside other work (a whole read inside an export) reports into the window of
// the outer work and shares its cancel. Live only on the stack.
class WorkProgress
{
public:
    explicit WorkProgress(const QString& caption);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // The step now running and its amount of work (0: not known).
    void setStep(const QString& text, qint64 total = 0);
    // The work done in this step; false once cancelled (and from then on).
    bool update(qint64 done);
    bool cancelled() const;
    // The work is over: its window closes, so that what follows (the closing message, the
    // file opened) stands alone. Closes the window of the outer work too.
    void finish();

    // Whether long work is running now (a refresh by a timer waits for it to end).
    static bool running();

private:
    WorkProgress* m_outer;
    std::unique_ptr<ProgressWindow> m_window;
    bool m_cancelled = false;
};
