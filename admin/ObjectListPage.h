#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The catalogue of protectable objects and their display names.
class ObjectListPage : public PageWidget
{
    Q_OBJECT

public:
    ObjectListPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
