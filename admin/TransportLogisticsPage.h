#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The transport-logistics rights of the user chosen on the access page.
class TransportLogisticsPage : public PageWidget
{
    Q_OBJECT

public:
    TransportLogisticsPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
