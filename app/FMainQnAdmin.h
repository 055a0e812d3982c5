#pragma once

#include "app/CommandLine.h"
#include "app/MainPages.h"
#include "lib/ui/ProgramState.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class DbError;
class ParamTreePage;
struct CurrentUsersHost;
struct ParamTreeHost;
class QColor;
class QLabel;
class QStatusBar;
class TDlgPercent;
class TDM;
class TStandardMenu;

// The main window. Creating it runs the whole start-up: command line, INI, start-up
// log, data module, connection, parameters, journal row, user check and the branch and
// company selectors. Showing it the first time runs the update check and restores the
// placement from the user's profile.
class TFrmMainQnAdmin : public QMainWindow
{
    Q_OBJECT

public:
    // arguments: the command line without the program name.
    explicit TFrmMainQnAdmin(const QStringList& arguments, QWidget* parent = nullptr);
    ~TFrmMainQnAdmin() override;

    // The program-wide state that pages and dialogs read.
    ProgramState& state() { return m_state; }
    const ProgramState& state() const { return m_state; }
    TDM* dataModule() const { return m_dm; }
    TDlgPercent* startupLog() const { return DlgPercent; }
    const MainPages& pages() const { return m_pages; }
    ParamTreePage* paramTreePage() const { return m_pages.tsEinstellungen; }

    // The start was refused (user check): the program ends with exitCode() at once.
    bool startRefused() const { return m_startRefused; }
    // The end of the program was requested (refused start, updater started).
    bool endRequested() const { return m_endRequested; }
    int exitCode() const { return m_exitCode; }
    // False after a failed connection or a failed start-up step: only the connection
    // and tools pages can be used until completeStartUp() succeeds.
    bool startUpComplete() const { return m_startUpComplete; }
    bool formIsCreated() const { return bFormIsCreated; }

    // Runs the steps that need the database (parameters, user lists, user check,
    // journal row, branch and company selectors) once the connection stands. Called by
    // the start-up and, after a failed connection, by a successful connection test.
    // False when a step failed or the start was refused.
    bool completeStartUp();

    // One journal row (the main window's form of the journal routine).
    void xParameter_Ueberwachung(const QString& name, const QString& action);

    // Handlers (public for tests).
    void FormShow();
    void FormClose();
    void FormActivate();
    bool FormKeyDown(int key);
    void ShowHint(const QString& hint);
    // A status text on a background of its own (ShowHint takes the background back).
    void showStatusText(const QString& text, const QColor& background);
    bool CheckNeueVersion();

    static QString applicationTitle();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QStringList& arguments);
    void buildStatusBar();
    void buildPageControls();
    void setUpPages();
    ParamTreeHost paramTreeHost();
    CurrentUsersHost currentUsersHost();
    void applyCommandLine(const CommandLineOptions& options);
    void showPageAlone();
    void applyStyle();
    void applyLanguage();
    void log(const QString& line);
    void connectDatabase();
    void connectionFailed(const QString& errorText);
    void stepFailed(const QString& errorText);
    // The connection was made, but the database's tables cannot be read: a file that is
    // no database, or a database without the suite's tables.
    void databaseUnreadable(const DbError& error);
    bool CheckAnmeldung();
    void makeUserFolders();
    void refuseStart(const QString& message);
    void createArtBaum();
    void showBranch();
    void prepareSelectors();
    void setDegraded(bool degraded);
    // The start page's links, the standard menu, the tool-bar buttons and page switching.
    void setUpPageHandlers();
    void pageChanged();
    // The connection page connected: the skipped start-up steps run, the page goes.
    void connectionTestSucceeded();
    void requestEnd(int exitCode);

    ProgramState m_state;
    TDM* m_dm = nullptr;
    TDlgPercent* DlgPercent = nullptr;
    MainPages m_pages;

    // Status bar.
    QStatusBar* panStatus = nullptr;
    QLabel* labUser = nullptr;
    QWidget* panUser = nullptr;
    QLabel* labVers = nullptr;
    QLabel* labDB = nullptr;
    QLabel* panFiliale = nullptr;
    QLabel* labStyle = nullptr;
    QLabel* labMandant = nullptr;

    bool bFormIsCreated = false;
    QString sProtokollText;

    bool m_connected = false;
    bool m_startUpComplete = false;
    bool m_startRefused = false;
    bool m_endRequested = false;
    int m_exitCode = 0;
    bool m_shownOnce = false;
    TStandardMenu* m_standardMenu = nullptr;
};

// The main window while one exists.
extern TFrmMainQnAdmin* FrmMainQnAdmin;
