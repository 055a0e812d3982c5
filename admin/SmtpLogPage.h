#pragma once

#include "lib/ui/PageWidget.h"

#include <QMap>

class JournalGrid;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
struct ProgramState;
class TDM;

// The log of the e-mails sent by SMTP (inner page "SMTP-Protokoll" of the journal page):
// a search over sender, recipient, subject, text, contact and numbers, restricted by a
// first day and the process, in ascending or descending order; the tab "Details" shows
// the mail of the list's current row.
class SmtpLogPage : public PageWidget
{
    Q_OBJECT

public:
    SmtpLogPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    JournalGrid* grid() const { return m_grid; }

    // Searches the log; false when nothing was searched (text too short, a date that
    // cannot be read) or the search failed (message shown).
    bool MakeSQLSMTPSuchen();
    void btnSMTPRefreshSuchenClick();
    void btnSMTPSortierenClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchTab();
    QWidget* buildDetailsTab();
    QWidget* buildSearchGroup(QWidget* parent);
    QWidget* buildFilterGroups(QWidget* parent);
    // Shows the mail of the list's row in the tab "Details" (-1: none).
    void showDetails(int row);
    void showAttachments(const QVariant& mailId);

    ProgramState& m_state;
    TDM& m_dm;
    QLineEdit* m_editSMTPSearch = nullptr;
    QLineEdit* m_ddateSMTPSucheAbDatumVon = nullptr;
    QButtonGroup* m_rgrpSMTPVorgangFilter = nullptr;
    QToolButton* m_btnSMTPSortieren = nullptr;
    JournalGrid* m_grid = nullptr;
    QMap<QString, QLineEdit*> m_detailFields;
    QPlainTextEdit* m_detailText = nullptr;
    QListWidget* m_detailAttachments = nullptr;
};
