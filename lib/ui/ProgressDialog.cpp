#include "lib/ui/ProgressDialog.h"

#include <QApplication>
#include <QLocale>
#include <QProgressDialog>

#include <limits>

namespace {

// Milliseconds between two passes of the event loop while work runs.
constexpr int kRepaintEveryMs = 200;
// The bar's range is an int: large amounts are shown in thousandths.
constexpr qint64 kBarSteps = 1000;

} // namespace

ProgressWindow::~ProgressWindow() = default;

ProgressDialogWindow::ProgressDialogWindow(const QString& caption, int showAfterMs)
    : m_dialog(new QProgressDialog(QApplication::activeWindow())), m_showAfterMs(showAfterMs)
{
    m_dialog->setObjectName(QStringLiteral("dlgProgress"));
    m_dialog->setWindowTitle(caption);
    m_dialog->setCancelButtonText(QStringLiteral("Abbrechen"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    // The dialog shows when this object says so, not by its own estimate.
    m_dialog->setMinimumDuration(std::numeric_limits<int>::max());
    m_dialog->setMinimumWidth(360);
    m_dialog->hide();
    m_running.start();
}

ProgressDialogWindow::~ProgressDialogWindow()
{
    delete m_dialog.data();
}

QProgressDialog* ProgressDialogWindow::dialog() const
{
    return m_dialog.data();
}

void ProgressDialogWindow::setStep(const QString& text, qint64 total)
{
    m_text = text;
    m_total = qMax<qint64>(0, total);
    m_sinceEvents.invalidate(); // the next update shows the new step at once
    if (!m_dialog)
        return;
    m_dialog->setRange(0, m_total > 0 ? int(kBarSteps) : 0);
    showText(0);
}

void ProgressDialogWindow::showText(qint64 done)
{
    if (m_total > 0)
        m_dialog->setLabelText(m_text);
    else if (done > 0)
        m_dialog->setLabelText(m_text + QStringLiteral("\n") +
                               QLocale(QLocale::German, QLocale::Germany).toString(done) +
                               QStringLiteral(" Zeilen"));
    else
        m_dialog->setLabelText(m_text);
}

bool ProgressDialogWindow::update(qint64 done)
{
    if (m_cancelled || !m_dialog)
        return false;
    if (m_dialog->wasCanceled()) {
        m_cancelled = true;
        return false;
    }
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < kRepaintEveryMs)
        return true;
    m_sinceEvents.restart();
    if (!m_dialog->isVisible() && m_running.elapsed() >= m_showAfterMs) {
        m_dialog->show();
        m_dialog->raise();
    }
    if (m_dialog->isVisible()) {
        showText(done);
        if (m_total > 0)
            m_dialog->setValue(int(qMin(kBarSteps, done * kBarSteps / m_total)));
        QCoreApplication::processEvents();
    } else {
        // Before the dialog shows, nothing may start other work by a click or a key.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_dialog && m_dialog->wasCanceled())
        m_cancelled = true;
    return !m_cancelled;
}
