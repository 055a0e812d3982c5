#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The log of the scan and archive module (inner page "Scan-Copy" of the journal page),
// with its own pager "Suchen" / "Fehlende Seiten" whose tabs stay hidden.
class ScanCopyLogPage : public PageWidget
{
    Q_OBJECT

public:
    ScanCopyLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
