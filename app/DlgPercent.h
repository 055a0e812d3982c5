#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The start-up log window: a caption, a progress bar and the start-up log.
// The log memo stays hidden; its lines are collected all the same.
class TDlgPercent : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgPercent(QWidget* parent = nullptr);

    void addLine(const QString& line);
    QStringList lines() const { return m_lines; }
    QString logText() const;

    void setProgress(int percent);
    int progress() const;
    // Every value the progress bar took, in order.
    QList<int> progressHistory() const { return m_progressHistory; }

private:
    QLabel* labCaption;
    QProgressBar* ProgressBar;
    QPlainTextEdit* memoProt;
    QStringList m_lines;
    QList<int> m_progressHistory;
};
