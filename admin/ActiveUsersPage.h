#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The running programs of the suite (inner page "Aktive User" of the current-users page).
class ActiveUsersPage : public PageWidget
{
    Q_OBJECT

public:
    ActiveUsersPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
