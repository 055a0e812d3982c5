#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The log of the e-mails sent by SMTP (inner page "SMTP-Protokoll" of the journal page).
class SmtpLogPage : public PageWidget
{
    Q_OBJECT

public:
    SmtpLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

private:
    ProgramState& m_state;
    TDM& m_dm;
};
