#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The journal of parameter changes (inner page "Parameter" of the journal page).
class ParameterLogPage : public PageWidget
{
    Q_OBJECT

public:
    ParameterLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
