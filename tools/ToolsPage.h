#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The page "Tools" (tsTools): the maintenance tools on an inner pager with the pages
// "Firmen-IDs", "Artikel", "MultiMandant" and "SMTP".
class ToolsPage : public PageWidget
{
    Q_OBJECT

public:
    ToolsPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
