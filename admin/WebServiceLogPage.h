#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The log of the web service (inner page "Web-Service" of the journal page).
class WebServiceLogPage : public PageWidget
{
    Q_OBJECT

public:
    WebServiceLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
