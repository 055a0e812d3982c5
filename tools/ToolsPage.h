#pragma once

#include "lib/PageWidget.h"

struct ProgramState;
class TDM;
class QPlainTextEdit;

// The page "Tools" (tsTools): the maintenance tools on an inner pager with the pages
// "Firmen-IDs", "Artikel", "MultiMandant" and "SMTP".
class ToolsPage : public PageWidget
{
    Q_OBJECT

public:
    ToolsPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // The memo the tools write their listings into; hidden until one does.
    QPlainTextEdit* memoTools() const { return m_memoTools; }
    // Replaces the memo's text by the lines and shows it.
    void showInMemo(const QStringList& lines);

private:
    ProgramState& m_state;
    TDM& m_dm;
    QPlainTextEdit* m_memoTools = nullptr;
};
