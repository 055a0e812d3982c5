#pragma once

#include "lib/ui/PageWidget.h"

class JournalGrid;
class LogSearchControls;
class Pager;
class QPlainTextEdit;
class QPushButton;
struct ProgramState;
class TDM;

// The log of the scan and archive module (inner page "Scan-Copy" of the journal page),
// with its own pager "Suchen" / "Fehlende Seiten" whose tabs stay hidden: "Zurück" and
// "Weiter" below it move between the two.
class ScanCopyLogPage : public PageWidget
{
    Q_OBJECT

public:
    ScanCopyLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    JournalGrid* grid() const { return m_grid; }
    LogSearchControls* searchControls() const { return m_search; }

    // The page became the shown journal: "Zurück" and "Weiter" show, the date picker
    // goes to yesterday and "Suchen" becomes the current tab.
    void pageShown();

    // Opens the log for the filters; false when a filter was refused (message shown).
    // DbError passes on.
    bool MakeSQLJyvantoCopyScan();

    void btnScanCopyRefreshSuchenClick();
    void btnScanCopyFehlendeSeitenClick();
    void btnScanCopyHelpClick();
    void PageControlScanCopyChange();

private:
    QWidget* buildSearchTab();
    QWidget* buildMissingPagesTab();
    void buildNavigation();
    int currentTab() const;
    void step(int by);

    ProgramState& m_state;
    TDM& m_dm;
    Pager* m_pages = nullptr;
    LogSearchControls* m_search = nullptr;
    JournalGrid* m_grid = nullptr;
    QPlainTextEdit* m_memoFehlendeSeiten = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_next = nullptr;
};
