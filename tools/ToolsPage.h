#pragma once

#include "lib/ui/PageWidget.h"

#include <QColor>

#include <functional>

struct ProgramState;
class TDM;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The page "Tools" (tsTools): the maintenance tools on an inner pager with the pages
// "Firmen-IDs", "Artikel", "MultiMandant" and "SMTP", each a text whose links start them.
class ToolsPage : public PageWidget
{
    Q_OBJECT

public:
    static constexpr const char* kSmtpTestProgram = "SMTPTest.exe";

    ToolsPage(ProgramState& state, TDM& dm, QWidget* parent = nullptr);

    // The memo the tools write their listings into; hidden until one does.
    QPlainTextEdit* memoTools() const { return m_memoTools; }
    // Replaces the memo's text by the lines and shows it.
    void showInMemo(const QStringList& lines);

    // Opens the article-move wizard; without one the link shows a notice.
    void setArticleMoveWizard(std::function<void()> open) { m_openArticleMove = std::move(open); }

    // The links of every tools text.
    void LMDHTMLLabelToolsLinkClick(const QString& link);

    // The tools (public for tests); each shows its own errors.
    void SetFirmenIDNull();
    void GetFirmenIDNull();
    void GetDeleteDoppelteSerInNummern();
    void MandantWerkstattArtikelSynch();
    void InsertInto_MArtMandantSynch(const QString& client, int workshopFlag);

Q_SIGNALS:
    // A link asks for the main page of this name.
    void showPageRequested(const QString& pageName);
    // A text for the main window's status bar on this background.
    void statusRequested(const QString& text, const QColor& background);

private:
    QLabel* addLinkText(QWidget* page, const char* name, const QString& html);
    void buildFirmenIdPage(QWidget* page);
    void buildArticlePage(QWidget* page);
    void buildMultiClientPage(QWidget* page);
    void buildSmtpPage(QWidget* page);
    void CheckNullFirmenID(const QString& table);
    void startSmtpTest();
    void openArticleMove();

    ProgramState& m_state;
    TDM& m_dm;
    std::function<void()> m_openArticleMove;
    QPlainTextEdit* m_memoTools = nullptr;
    QCheckBox* m_chkDoppelteInvNrnLoeschenNurScript = nullptr;
    QCheckBox* m_chkFirmenIDAuchArtGru = nullptr;
    QLineEdit* m_editToolsWerkstArtSynchMandant = nullptr;
};
