#pragma once

#include "lib/ui/PageWidget.h"

class ParameterLogPage;
class ScanCopyLogPage;
class SmtpLogPage;
class WebServiceLogPage;
struct ProgramState;
class TDM;

// The page "Logbuch" (tsParameterLog): the journals of parameter changes, the scan module,
// the SMTP mails and the web service on the inner pager advOPagerLogbuch.
class JournalPage : public PageWidget
{
    Q_OBJECT

public:
    JournalPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    ParameterLogPage* parameterLog() const { return m_parameterLog; }
    ScanCopyLogPage* scanCopyLog() const { return m_scanCopyLog; }
    SmtpLogPage* smtpLog() const { return m_smtpLog; }
    WebServiceLogPage* webServiceLog() const { return m_webServiceLog; }

    // Another journal became the shown one.
    void advOPagerLogbuchChange(QWidget* page);

protected:
    // Showing the page opens the parameter journal; the other journals open on request.
    void openQueries() override;

private:
    ParameterLogPage* m_parameterLog;
    ScanCopyLogPage* m_scanCopyLog;
    SmtpLogPage* m_smtpLog;
    WebServiceLogPage* m_webServiceLog;
};
