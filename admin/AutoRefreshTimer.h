#pragma once

#include <QObject>

#include <functional>

class QTimer;

// A timer that refreshes a page: each tick refreshes only while the gate allows it, no
// question of the page is open, no long work is running and no refresh is running. A refresh on request (a
// button) ignores the gate but never runs inside another refresh.
class AutoRefreshTimer : public QObject
{
    Q_OBJECT

public:
    AutoRefreshTimer(const QString& objectName, int intervalMs, std::function<bool()> gate,
                     std::function<void()> refresh, QObject* parent);

    QTimer* timer() const { return m_timer; }
    bool refreshing() const { return m_refreshing; }
    bool questionOpen() const { return m_questions > 0; }

    // The timer's handler.
    void tick();
    // Refreshes now, whatever the gate says.
    void refreshNow();

    // Stops the timer while a question of the page is open and starts it again afterwards,
    // whatever the answer or outcome.
    class QuestionPause
    {
    public:
        explicit QuestionPause(AutoRefreshTimer& owner);
        ~QuestionPause();
        QuestionPause(const QuestionPause&) = delete;
        QuestionPause& operator=(const QuestionPause&) = delete;

    private:
        AutoRefreshTimer& m_owner;
    };

private:
    void run();

    QTimer* m_timer;
    std::function<bool()> m_gate;
    std::function<void()> m_refresh;
    bool m_refreshing = false;
    int m_questions = 0;
};
