/*
 * Builds a small fixed-size start-up window and keeps a record of what is reported to it. A line
 * goes to the hidden memo and to a string list, a percentage to the bar and to a history, so
 * callers can read the whole course of the start afterwards.
 */
#include "app/DlgPercent.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

// CustomizeWindowHint drops the default title-bar buttons and only the title is asked for again,
// so no close button is requested.
TDlgPercent::TDlgPercent(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DlgPercent"));
    setWindowTitle(QStringLiteral("QUORAN-Admin"));
    setFixedSize(360, 110);
    setStyleSheet(QStringLiteral("TDlgPercent { background: white; }"));
    setCursor(Qt::WaitCursor);

    labCaption = new QLabel(QStringLiteral("Wird geladen..."), this);
    labCaption->setObjectName(QStringLiteral("labCaption"));
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    memoProt = new QPlainTextEdit(this);
    memoProt->setObjectName(QStringLiteral("memoProt"));
    memoProt->setReadOnly(true);
    memoProt->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labCaption);
    layout->addWidget(ProgressBar);
    layout->addWidget(memoProt);

    // Centred on the screen, not over the main window that is not shown yet.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TDlgPercent::addLine(const QString& line)
{
    m_lines.append(line);
    memoProt->appendPlainText(line);
}

QString TDlgPercent::logText() const
{
    return m_lines.join(QLatin1Char('\n'));
}

void TDlgPercent::setProgress(int percent)
{
    ProgressBar->setValue(percent);
    // A repeated value is recorded again: 80 set twice gives two entries, while progress() still
    // reads 80.
    m_progressHistory.append(percent);
}

int TDlgPercent::progress() const
{
    return ProgressBar->value();
}
