#pragma once

#include "lib/ui/UiServices.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QProgressDialog;

// The desktop's progress window: a modal progress dialog with "Abbrechen" that shows
// itself once the work has run `showAfterMs`. Until then the program is repainted but
// takes no input; afterwards the dialog takes it (its cancel button) and the windows
// behind it stay repainted.
class ProgressDialogWindow : public ProgressWindow
{
public:
    ProgressDialogWindow(const QString& caption, int showAfterMs);
    ~ProgressDialogWindow() override;

    void setStep(const QString& text, qint64 total) override;
    bool update(qint64 done) override;

    // The dialog (for tests that press its button).
    QProgressDialog* dialog() const;

private:
    void showText(qint64 done);

    QPointer<QProgressDialog> m_dialog;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceEvents;
    int m_showAfterMs;
    QString m_text;
    qint64 m_total = 0;
    bool m_cancelled = false;
};

// Milliseconds long work runs before its progress window appears.
inline constexpr int kProgressShowAfterMs = 1000;
