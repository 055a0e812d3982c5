#pragma once

// Marks the time a statement runs, also while it waits for a lock held elsewhere.
// The database layer shows nothing itself: the program installs what shows the wait
// (its hourglass). Marks nest.
class StatementWait
{
public:
    // Called with true when a statement begins, with false when it has ended.
    using Indicator = void (*)(bool begins);
    // Installs the indicator (nullptr: none); returns the one before.
    static Indicator setIndicator(Indicator indicator);

    StatementWait();
    ~StatementWait();
    StatementWait(const StatementWait&) = delete;
    StatementWait& operator=(const StatementWait&) = delete;

private:
    Indicator m_indicator; // the one told of the beginning is told of the end
};
