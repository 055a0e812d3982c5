#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class QComboBox;
class TDM;

// The activities of the login journal (inner page "Aktivitäten" of the current-users page).
class LoginsPage : public PageWidget
{
    Q_OBJECT

public:
    LoginsPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // Reads the users into the user list (an empty first item); the items read.
    QStringList fillUserList();

private:
    ProgramState& m_state;
    TDM& m_dm;
    QComboBox* m_cboLoginUser;
};
