#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The access codes of the user chosen on the access page (inner page "QUORAN"), with its
// sheets for menus, program parts, fields and all objects.
class AccessCodesPage : public PageWidget
{
    Q_OBJECT

public:
    AccessCodesPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
