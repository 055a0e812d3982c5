#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;

// The yes/no rights of one companion application for the user chosen on the access page.
class CompanionRightsPage : public PageWidget
{
    Q_OBJECT

public:
    // application: the application's value in the rights tables ("Termin-Manager", ...).
    CompanionRightsPage(const QString& objectName, const QString& application, ProgramState& state, TDM& dm,
                        QWidget* parent = nullptr);

    const QString& application() const { return m_application; }

private:
    QString m_application;
    ProgramState& m_state;
    TDM& m_dm;
};
