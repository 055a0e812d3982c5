#pragma once

#include "lib/PageWidget.h"

class ParameterLogPage;
struct ProgramState;
class TDM;

// The page "Logbuch" (tsParameterLog): the journals of parameter changes, the scan module,
// the SMTP mails and the web service on the inner pager advOPagerLogbuch.
class JournalPage : public PageWidget
{
    Q_OBJECT

public:
    JournalPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

protected:
    // Showing the page opens the parameter journal; the other journals open on request.
    void openQueries() override;

private:
    ParameterLogPage* m_parameterLog;
};
