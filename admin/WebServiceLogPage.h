#pragma once

#include "lib/ui/PageWidget.h"

class JournalGrid;
class LogSearchControls;
struct ProgramState;
class TDM;

// The log of the web service (inner page "Web-Service" of the journal page), filtered by
// order number, delivery-note number or postcode, status and day.
class WebServiceLogPage : public PageWidget
{
    Q_OBJECT

public:
    WebServiceLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    JournalGrid* grid() const { return m_grid; }
    LogSearchControls* searchControls() const { return m_search; }

    // Opens the log for the filters; false when a filter was refused (message shown).
    // DbError passes on.
    bool MakeSQLWebService();
    void btnWSRefreshSuchenClick();
    void btnWSHilfeClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ProgramState& m_state;
    TDM& m_dm;
    LogSearchControls* m_search = nullptr;
    JournalGrid* m_grid = nullptr;
};
