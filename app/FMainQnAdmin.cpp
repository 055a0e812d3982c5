/*
 * Builds the main window and drives the start in one pass from the constructor: paths and command
 * line, style and language, INI, connection, then the steps that need the database. What these
 * steps learn is kept in m_state, which the pages and dialogs share. A failure does not end the
 * program: it disables the pages that need the database and opens the connection page, whose
 * successful test runs completeStartUp() again. Only a refused user check or a started updater
 * asks for the end. The first show restores the placement, closing saves it, and an
 * application-wide event filter handles function keys and hints.
 */
#include "app/FMainQnAdmin.h"

#include "admin/AccessPage.h"
#include "app/ConnectionPage.h"
#include "app/DlgPercent.h"
#include "app/MainPageTable.h"
#include "app/StartPage.h"
#include "app/StartupSteps.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/formats/IniFile.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/suite/xAdoConnection.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xBibFilesWindows.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/suite/xFirmenID.h"
#include "lib/suite/xShowForms.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/Pager.h"
#include "lib/ui/StyleSettings.h"
#include "lib/ui/UiServices.h"
#include "paramtree/Dispatch.h"
#include "paramtree/ParamTablePage.h"
#include "paramtree/ParamTreeCalendar.h"
#include "paramtree/ParamTreeLogic.h"
#include "paramtree/ParamTreePage.h"
#include "paramtree/ParameterJournal.h"

#if __has_include("dialogs/DArtBaum.h")
#include "dialogs/DArtBaum.h"
// Without this macro createArtBaum() compiles to an empty function, so the program also builds
// when the header is absent.
#define QNADMIN_HAS_ARTBAUM 1
#endif

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

TFrmMainQnAdmin* FrmMainQnAdmin = nullptr;

namespace {

const QString kOptions = QStringLiteral("Options");
const QString kUpdater = QStringLiteral("ZAZOVO.EXE");

// A DbError's what() carries its text too.
QString errorText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

// Wraps a label in a named widget of its own. The layout makes the panel the label's parent,
// whatever parent the label was created with.
QWidget* statusPanel(QWidget* parent, const char* name, QLabel* content)
{
    auto* panel = makeNamed<QWidget>(name, parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(content);
    return panel;
}

} // namespace

TFrmMainQnAdmin::TFrmMainQnAdmin(const QStringList& arguments, QWidget* parent) : QMainWindow(parent)
{
    // The first window claims the global pointer and a further one leaves it alone. The destructor
    // clears it only when it points to the window being destroyed.
    if (!FrmMainQnAdmin)
        FrmMainQnAdmin = this;
    setObjectName(QStringLiteral("FrmMainQnAdmin"));
    setWindowTitle(applicationTitle());
    // Every dialog of every page reads the program's state through the dialog base.
    EditorDialogBase::setProgramState(&m_state);

    // The pages keep the data module from their creation on; it connects in FormCreate.
    m_dm = new TDM(this);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    // The context hands out references to m_state and the data module, so both must exist before
    // the pages are created and stay alive as long as they do.
    PageContext context{m_state, *m_dm, paramTreeHost(), currentUsersHost()};
    m_pages = MainPages::create(central, context);
    layout->addWidget(m_pages.pagectrlMain);
    setCentralWidget(central);
    // The tree's chosen setting runs its entry (fcTreeView1DblClick).
    dispatch::TreeDispatch* treeDispatch = dispatch::connectTreeDispatch(
        m_pages.tsEinstellungen, m_state, this,
        [this](const QString& name, const QString& action) { xParameter_Ueberwachung(name, action); });
    // The labels must exist before FormCreate(): applyStyle() writes to labStyle, and the user
    // check and the selectors write to the other labels.
    buildStatusBar();
    setUpPageHandlers();

    // Installed on the application, not on this window, because key and tool-tip events go to the
    // child widgets.
    qApp->installEventFilter(this);
    FormCreate(arguments);
    // FormCreate() assigns sProtokollText, so the copy has to follow it. Taken where the dispatch
    // is connected above, the text would still be empty.
    treeDispatch->context().sProtokollText = sProtokollText;
}

ParamTreeHost TFrmMainQnAdmin::paramTreeHost()
{
    ParamTreeHost host;
    host.writeJournal = [this](const QString& name, const QString& action) {
        xParameter_Ueberwachung(name, action);
    };
    host.writeCalendar = [this](int paramInt1, QString& error) {
        // Tested when the calendar is written, not when the host is built: the host is made before
        // there is a connection, and a later connection test can still bring one.
        if (m_connected)
            return writeCalendarChoice(m_dm->qry1, paramInt1, error);
        error = QStringLiteral("Keine Verbindung zur Datenbank.");
        return false;
    };
    return host;
}

CurrentUsersHost TFrmMainQnAdmin::currentUsersHost()
{
    // Evaluated at each call, so the answer follows the page switches. The null test covers a call
    // made while the pages are still being created and m_pages is unfilled.
    return {[this] { return m_pages.pagectrlMain && m_pages.pagectrlMain->activePage() == m_pages.tsUser; }};
}

TFrmMainQnAdmin::~TFrmMainQnAdmin()
{
    // Taken out first, so that events during the teardown no longer reach eventFilter() of a
    // window that is partly destroyed.
    qApp->removeEventFilter(this);
    if (FrmMainQnAdmin == this)
        FrmMainQnAdmin = nullptr;
}

QString TFrmMainQnAdmin::applicationTitle()
{
    return QStringLiteral("QUORAN Admin");
}

void TFrmMainQnAdmin::buildStatusBar()
{
    panStatus = makeNamed<QStatusBar>("panStatus", this);
    setStatusBar(panStatus);
    labUser = makeNamed<QLabel>("labUser", panStatus);
    panUser = statusPanel(panStatus, "panUser", labUser);
    labVers = makeNamed<QLabel>("labVers", panStatus);
    labDB = makeNamed<QLabel>("labDB", panStatus);
    panFiliale = makeNamed<QLabel>("panFiliale", panStatus);
    labStyle = makeNamed<QLabel>("labStyle", panStatus);
    // Stays hidden here; applyStyle() uses the label to hold the stored style name.
    labStyle->hide();
    labMandant = makeNamed<QLabel>("labMandant", panStatus);
    // Shown by prepareSelectors() only when the state holds a short name for it.
    labMandant->hide();
    panStatus->addPermanentWidget(labMandant);
    panStatus->addPermanentWidget(labStyle);
    panStatus->addPermanentWidget(panUser);
    panStatus->addPermanentWidget(statusPanel(panStatus, "panVers", labVers));
    panStatus->addPermanentWidget(statusPanel(panStatus, "panDB", labDB));
    panStatus->addPermanentWidget(panFiliale);
}

void TFrmMainQnAdmin::log(const QString& line)
{
    // Needs DlgPercent, so no step may log before FormCreate() has created that window.
    DlgPercent->addLine(line);
}

// ---------------------------------------------------------------------------
// Start-up

void TFrmMainQnAdmin::FormCreate(const QStringList& arguments)
{
    m_state.sProgVersion = GetVersion();
    m_state.strProgKurzname = QStringLiteral("QnAdmin");
    sProtokollText = paramtree::kParameterChangedText;

    setUpPages();

    m_state.sPublicFolder =
        QDir(GetPublicFolderPath()).filePath(QStringLiteral("Jyvanto")) + QLatin1Char('/');
    // The INI in the public folder wins; the one beside the program is taken only if the first
    // does not exist. A file given on the command line replaces either of them below.
    m_state.strIniFile = m_state.sPublicFolder + QStringLiteral("QUORAN.ini");
    if (!QFileInfo::exists(m_state.strIniFile))
        m_state.strIniFile =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QUORAN.INI"));

    // Must come before applyLanguage(), which uses the language from the command line, and before
    // GetIni(), which reads the INI file chosen here.
    applyCommandLine(parseCommandLine(arguments));
    applyStyle();
    applyLanguage();

    DlgPercent = new TDlgPercent(this);
    DlgPercent->show();
    log(QStringLiteral("Start..."));
    DlgPercent->setWindowTitle(QStringLiteral("QUORAN-Admin"));
    DlgPercent->setProgress(10);

    BusyCursor busy;
    try {
        // Fills the state that showSettings() and connectDatabase() read next, so the order of the
        // three is fixed. An exception from any of them ends in stepFailed(), and the window still
        // comes up.
        GetIni(m_state, IniFile(m_state.strIniFile),
               QCoreApplication::applicationDirPath() + QLatin1Char('/'),
               [this](const QString& line) { log(line); });
        m_pages.tsConnetion->showSettings();
        // The data module was made with the pages, which hold it; it connects below.
        log(QStringLiteral("Creating DataModule..."));
        log(QStringLiteral("DataModule created..."));
        connectDatabase();
    } catch (const std::exception& e) {
        stepFailed(errorText(e));
    }
}

void TFrmMainQnAdmin::setUpPages()
{
    m_pages.pagectrlMain->setActivePage(m_pages.tsMenu);
    // The tab comes back only through setDegraded(true).
    m_pages.pagectrlMain->setTabVisible(m_pages.tsConnetion, false);
}

void TFrmMainQnAdmin::applyCommandLine(const CommandLineOptions& o)
{
    // Only the INI path depends on being given. The values below are taken over even when empty.
    if (o.iniFileGiven)
        m_state.strIniFile = o.iniFile;
    m_state.strKurzname = o.kurzname;
    m_state.strPasswort = o.passwort;
    m_state.sMandantKurzname = o.mandantKurzname;
    m_state.sModulID = o.modulId;
    m_state.sProgRelease_Quoran = o.release;
    m_state.sProgVersion_Quoran = o.version;
    m_state.sSprache = o.sprache;

    // A name that finds no page leaves the menu page active, as setUpPages() set it.
    if (PageWidget* page = m_pages.page(o.startPage))
        m_pages.pagectrlMain->setActivePage(page);
    if (PageWidget* owner = m_pages.page(o.innerPageOwner))
        owner->showInnerPage(o.innerPage);
    if (o.hideSixTabs)
        showPageAlone();
}

// A caller opens the program on one journal or on the current users alone.
void TFrmMainQnAdmin::showPageAlone()
{
    for (const MainPageRow& row : mainPageTable()) {
        PageWidget* page = m_pages.page(QLatin1String(row.name));
        // The page is used without a null test, so each table row with one of these marks must
        // name a page that m_pages.page() knows.
        if (row.hiddenWhenAlone)
            m_pages.pagectrlMain->setTabVisible(page, false);
        if (row.innerTabHiddenWhenAlone)
            page->setInnerTabVisible(QLatin1String(row.innerTabHiddenWhenAlone), false);
    }
}

void TFrmMainQnAdmin::applyStyle()
{
    labStyle->setText(readStoredStyleName());
    // An empty name means no stored style: nothing is applied and no message appears.
    const QString name = labStyle->text();
    if (!name.isEmpty() && !applyStyleName(name))
        uiServices().messageDlg(
            QStringLiteral("Die Darstellung \"%1\" gibt es nicht; es bleibt die bisherige.").arg(name),
            MsgDlgType::Error, mbOK);
}

void TFrmMainQnAdmin::applyLanguage()
{
    // Written back to the state, so later readers see the language in use and not an empty string.
    if (m_state.sSprache.isEmpty())
        m_state.sSprache = QStringLiteral("NTV");
    QString error;
    // A language that cannot be loaded is reported, but the start goes on.
    if (!loadLanguage(m_state.sSprache, error)) {
        uiServices().beep();
        uiServices().messageDlg(QStringLiteral("Die Sprache konnte nicht geladen werden:\n") + error,
                                MsgDlgType::Error, mbOK);
    }
}

void TFrmMainQnAdmin::connectDatabase()
{
    log(QStringLiteral("Connecting to Database ") + logQuoted(m_state.strDatabaseName) +
        QStringLiteral(" on Server ") + logQuoted(m_state.strSQLServerName) + QStringLiteral("..."));
    int iErrorCode = 0;
    QString sErrorMessage;
    xMakeADOConnection(m_dm->ADOConnection1, m_state.strIniFile, m_state.sDriverID, m_state.bUseSQLUser,
                       m_state.sSQLUser, m_state.sSQLPW, m_state.strDatabaseName, m_state.strSQLServerName,
                       m_state.iMySQLConncetionVariante, 0, iErrorCode, sErrorMessage, m_state.strDataBase);
    // The outcome comes back in iErrorCode, and only a value above 0 counts as a failure. The
    // return leaves m_connected false and skips the remaining steps until a connection test
    // succeeds.
    if (iErrorCode > 0) {
        connectionFailed(sErrorMessage);
        return;
    }
    m_connected = true;
    log(QStringLiteral("Connected to Database!"));
    DlgPercent->setProgress(30);
    // The queries must be bound to the connection before completeStartUp(), whose first step
    // already reads through qry1.
    SetAllAdoQueriesConnection(this, m_dm->ADOConnection1);
    completeStartUp();
}

bool TFrmMainQnAdmin::completeStartUp()
{
    // A repeated call after success does nothing and reports true. After a refused user check it
    // reports false for good, so a new connection test cannot get round the refusal.
    if (m_startUpComplete)
        return true;
    if (m_startRefused || !m_dm)
        return false;
    // Set here as well because a connection test comes in through connectionTestSucceeded() and
    // does not pass connectDatabase().
    m_connected = true;
    try {
        AdoQuery* qry = m_dm->qry1;
        log(QStringLiteral("GetParameter..."));
        GetParameter(m_state, qry);
        createArtBaum();
        // The pages are told before the user check, so their startUpCompleted() must not count on
        // an accepted user.
        for (PageWidget* page : m_pages.all())
            page->startUpCompleted();
        log(QStringLiteral("CheckAnmeldung..."));
        // No setDegraded() here: refuseStart() has already shown the message and requested the
        // end.
        if (!CheckAnmeldung())
            return false;
        ::xParameter_Ueberwachung(qry, nullptr, QStringLiteral("ALLE PARAMETER"),
                                  QStringLiteral("Programm-Parameter Fenster wurde geöffnet"),
                                  m_state.strKurzname);
        DlgPercent->setProgress(60);
        Init_TwwDBGrid(this, true, m_state.strUserGridProfile);
        showBranch();
        DlgPercent->setProgress(80);
        log(QStringLiteral("Get UserFirma ID..."));
        prepareSelectors();
    } catch (const DbError& e) {
        // Caught ahead of the general handler because this case also puts an explanation on the
        // connection page. As in the handler below, m_startUpComplete stays false, so the next
        // successful test runs all the steps again from GetParameter().
        databaseUnreadable(e);
        return false;
    } catch (const std::exception& e) {
        stepFailed(errorText(e));
        return false;
    }
    // Reached only when no step failed. Enabling the pages then undoes what an earlier failure
    // disabled.
    m_startUpComplete = true;
    setDegraded(false);
    return true;
}

void TFrmMainQnAdmin::createArtBaum()
{
#ifdef QNADMIN_HAS_ARTBAUM
    // completeStartUp() can run again after a failed step; a tree made in the earlier run is kept
    // and not created twice.
    if (m_state.DlgArtBaumPublic)
        return;
    TDlgArtBaum::SortColumns sort;
    sort.oberGruppen = m_state.sArtOberGruSort;
    sort.gruppen = m_state.sArtGruSort;
    sort.untGruppen = m_state.sArtUntGruSort;
    m_state.DlgArtBaumPublic = new TDlgArtBaum(m_dm->ADOConnection1, sort, this);
    // The program stays usable without article groups; the fill has shown why the tree is empty.
    if (!m_state.DlgArtBaumPublic->fillError().isEmpty())
        log(QStringLiteral("Article groups not read: ") + m_state.DlgArtBaumPublic->fillError());
#endif
}

bool TFrmMainQnAdmin::CheckAnmeldung()
{
    QString message;
    if (!checkLogin(m_state, m_dm->qry1, applicationTitle(), message)) {
        refuseStart(message);
        return false;
    }
    labUser->setText(m_state.strKurzname);
    // Done only after the login has passed, so a refused user gets no folders.
    makeUserFolders();
    panUser->setToolTip(m_state.strKurzname + QStringLiteral(" (") + m_state.strLangname +
                        QStringLiteral(") in ") + m_state.strUserProfile);
    return true;
}

// The folder of the user folders and this user's folder, made when missing. The first that
// cannot be made is said once; the program goes on without keeping the user's settings.
void TFrmMainQnAdmin::makeUserFolders()
{
    for (const QString& dir : {m_state.strUserDirRoot, m_state.strUserDir}) {
        int code = 0;
        QString text;
        if (CheckDirectory(dir, code, text))
            continue;
        log(text);
        uiServices().messageDlg(
            text + QStringLiteral(
                       "\r\nFensterposition und Einstellungen des Benutzers werden nicht gespeichert."),
            MsgDlgType::Warning, mbOK);
        return;
    }
}

void TFrmMainQnAdmin::refuseStart(const QString& message)
{
    // Set before the message opens: from here on completeStartUp() refuses to run and FormClose()
    // writes no placement.
    m_startRefused = true;
    uiServices().messageDlg(message, MsgDlgType::Error, mbOK);
    requestEnd(1);
}

void TFrmMainQnAdmin::requestEnd(int exitCode)
{
    m_endRequested = true;
    m_exitCode = exitCode;
    // exit() has an effect only on a running event loop. During construction before exec() the
    // level is 0, so the caller has to read endRequested() and exitCode() instead.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

void TFrmMainQnAdmin::showBranch()
{
    // Without the parameter at "1" the branch panel stays empty and bMultiLager keeps its value.
    if (!CheckParam(m_dm->qry1, QStringLiteral("MultiLager"), QStringLiteral("1")))
        return;
    m_state.bMultiLager = true;
    // The user check has read the user's branch already.
    panFiliale->setText(m_state.sFiliale);
}

void TFrmMainQnAdmin::prepareSelectors()
{
    const int block = xFirmenBlock();
    m_pages.tsZugriff->showCompanies(block, m_state.iUserFirmenID);
    m_pages.tsEinstellungen->showCompanies(block, m_state.iUserFirmenID);
    if (!m_state.sMandantKurzname.isEmpty()) {
        labMandant->setText(m_state.sMandantKurzname);
        labMandant->show();
    }
}

void TFrmMainQnAdmin::connectionTestSucceeded()
{
    SetAllAdoQueriesConnection(this, m_dm->ADOConnection1);
    // On failure the connection page stays open, so the user can try other values.
    if (!completeStartUp())
        return;
    // FormShow() fills this label only at the first show, so a connection made later has to set it
    // here.
    labDB->setText(m_state.strDataBase);
    m_pages.pagectrlMain->setTabVisible(m_pages.tsConnetion, false);
    m_pages.pagectrlMain->setActivePage(m_pages.tsMenu);
}

void TFrmMainQnAdmin::connectionFailed(const QString& text)
{
    log(QStringLiteral("Error on Connecting: ") + logQuoted(text));
    log(QStringLiteral("Start-Log is now in Clipbpard!"));
    // Copied after both lines above are logged, so the clipboard text includes the error itself.
    PutTextInClipBoard(DlgPercent->logText());
    setDegraded(true);
}

void TFrmMainQnAdmin::stepFailed(const QString& text)
{
    log(QStringLiteral("Error on Start-Up: ") + logQuoted(text));
    // Switched before the message, so the connection page is already in front behind the dialog.
    setDegraded(true);
    uiServices().messageDlg(QStringLiteral("Fehler beim Programmstart:\n") + text, MsgDlgType::Error, mbOK);
}

void TFrmMainQnAdmin::databaseUnreadable(const DbError& error)
{
    log(QStringLiteral("Error on Start-Up: ") + logQuoted(error.text()));
    setDegraded(true);
    m_pages.tsConnetion->explainUnreadableDatabase(m_state.strDatabaseName);
    uiServices().messageDlg(
        dbErrorText(
            QStringLiteral("Fehler beim Programmstart:\nDie Datenbank \"%1\" ist verbunden, aber ihre "
                           "Tabellen lassen sich nicht lesen. Sie ist keine Datenbank dieses "
                           "Programms, oder es fehlen ihr Tabellen:")
                .arg(m_state.strDatabaseName),
            error),
        MsgDlgType::Error, mbOK);
}

void TFrmMainQnAdmin::setDegraded(bool degraded)
{
    // Works both ways for the pages marked in the table, but the connection tab is only ever shown
    // here. Hiding it again is left to connectionTestSucceeded().
    for (const MainPageRow& row : mainPageTable()) {
        if (row.needsDatabase)
            m_pages.page(QLatin1String(row.name))->setEnabled(!degraded);
    }
    if (degraded) {
        m_pages.pagectrlMain->setTabVisible(m_pages.tsConnetion, true);
        m_pages.pagectrlMain->setActivePage(m_pages.tsConnetion);
    }
}

void TFrmMainQnAdmin::xParameter_Ueberwachung(const QString& name, const QString& action)
{
    if (m_dm)
        ::xParameter_Ueberwachung(m_dm->qry1, nullptr, name, action, m_state.strKurzname);
}

// ---------------------------------------------------------------------------
// Showing and closing

void TFrmMainQnAdmin::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and must not start FormShow().
    if (!m_shownOnce && !event->spontaneous()) {
        m_shownOnce = true;
        FormShow();
    }
}

void TFrmMainQnAdmin::FormShow()
{
    labVers->setText(m_state.sProgVersion);
    labUser->setText(m_state.strKurzname);
    labDB->setText(m_state.strDataBase);
    log(QStringLiteral("Show Form..."));
    // An error is kept until the end, so that the log window is hidden and the main window is in
    // front before the message opens.
    QString error;
    try {
        // Runs before the busy cursor is set, because it may ask the user a question.
        CheckNeueVersion();
        BusyCursor busy;
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
        const FormPlacement p = ReadFormPlacement(m_state.strUserProfile, screen.width(), screen.height());
        setGeometry(p.left, p.top, p.width, p.height);
        m_pages.tsTabelle->setGridWidth(p.gridWidth);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    DlgPercent->show();
    DlgPercent->setProgress(80);
    DlgPercent->setProgress(90);
    DlgPercent->hide();
    // Allows FormClose() to save the placement. A window closed before this point would otherwise
    // overwrite the stored one with a geometry that was never restored.
    bFormIsCreated = true;
    log(QStringLiteral("FormShow ended!"));
    raise();
    activateWindow();
    pageChanged();
    if (!error.isEmpty())
        uiServices().messageDlg(error, MsgDlgType::Error, mbOK);
}

bool TFrmMainQnAdmin::CheckNeueVersion()
{
    if (m_state.strUpdatePath.isEmpty())
        return false;
    int code = 0;
    QString text;
    CheckDirectory(m_state.strUpdatePath, code, text);

    const QString local = QCoreApplication::applicationFilePath();
    // The update is looked for under the running program's own file name: a local Admin.exe is
    // compared with Admin.exe in the update folder.
    const QString update = QDir(m_state.strUpdatePath).filePath(QFileInfo(local).fileName());
    IniFile ini(m_state.strIniFile);
    // A missing entry gives -1; text that is not a number gives 0, because toLongLong() returns 0
    // when it fails.
    const qint64 declined =
        ini.ReadString(kOptions, QStringLiteral("UpdateAgeDispoExport"), QStringLiteral("-1")).toLongLong();
    if (!updateOffered(fileAge(local), fileAge(update), declined))
        return false;
    if (uiServices().messageDlg(
            QStringLiteral("Es gibt eine neuere Programmversion! Wollen Sie nun ein Update durchführen?"),
            MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return false;
    ini.WriteInteger(kOptions, QStringLiteral("UpdateAgeDispoExport"), -1);
    const QString updater = QDir(m_state.strUpdatePath).filePath(kUpdater);
    // The list begins with the updater's own path, followed by its switches; /A= carries the
    // running program's path and /N= the path of the newer one.
    const StartProgramResult started =
        uiServices().startProgram(updater,
                                  {updater, QStringLiteral("/ZMN"), QStringLiteral("/CP"),
                                   QStringLiteral("/A=") + local, QStringLiteral("/N=") + update},
                                  m_state.strUpdatePath);
    if (!started.ok) {
        uiServices().messageDlg(
            QStringLiteral("Das Update-Programm \"%1\" konnte nicht gestartet werden:\n%2")
                .arg(updater, started.errorText),
            MsgDlgType::Error, mbOK);
        return false;
    }
    // A started updater is announced through this request, not through the return value. If it
    // could not be started, the function has returned above and the program keeps running.
    requestEnd(0);
    return false;
}

void TFrmMainQnAdmin::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TFrmMainQnAdmin::FormClose()
{
    // Nothing is saved after a refused start, before the first show has finished, or when there is
    // no profile to write to.
    if (m_startRefused || !bFormIsCreated || m_state.strUserProfile.isEmpty())
        return;
    FormPlacement p;
    const QRect g = geometry();
    p.left = g.x();
    p.top = g.y();
    p.height = g.height();
    p.width = g.width();
    p.gridWidth = m_pages.tsTabelle->gridWidth();
    WriteFormPlacement(m_state.strUserProfile, p);
}

void TFrmMainQnAdmin::FormActivate()
{
    xuCheckAndSetFormPosition(this);
}

void TFrmMainQnAdmin::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // ActivationChange arrives on losing the focus too; the second test keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFrmMainQnAdmin::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Shows for example "1024 x 768" and replaces any hint on display.
    panStatus->showMessage(QStringLiteral("%1 x %2").arg(width()).arg(height()));
}

bool TFrmMainQnAdmin::FormKeyDown(int key)
{
    // Qt numbers F1 to F24 without gaps, from 0x01000030 to 0x01000047, so two comparisons cover
    // them. True is returned for the whole range, even without an action: F5 does nothing here,
    // yet the focused widget does not get it.
    if (key < Qt::Key_F1 || key > Qt::Key_F24)
        return false;
    if (key == Qt::Key_F1 && m_pages.pagectrlMain->activePage() == m_pages.tsEinstellungen)
        m_pages.tsEinstellungen->showWikiHelp(false);
    else if (key == Qt::Key_F3)
        m_pages.tsEinstellungen->search();
    return true;
}

void TFrmMainQnAdmin::ShowHint(const QString& hint)
{
    panStatus->setStyleSheet(QString());
    panStatus->showMessage(hint);
}

void TFrmMainQnAdmin::showStatusText(const QString& text, const QColor& background)
{
    // name() gives the form #rrggbb, so pure red becomes "background-color: #ff0000".
    panStatus->setStyleSheet(QStringLiteral("QStatusBar { background-color: %1; }").arg(background.name()));
    panStatus->showMessage(text);
    // Paints at once, so the text is visible even if the caller goes on working without returning
    // to the event loop.
    panStatus->repaint();
}

bool TFrmMainQnAdmin::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter sees the events of the whole application, so the two types of interest are sorted
    // out before any cast.
    if (type != QEvent::KeyPress && type != QEvent::ToolTip)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Widgets in dialogs have another window() and keep their keys and hints; watched objects that
    // are not widgets drop out as well.
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::KeyPress)
        return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    if (!widget->toolTip().isEmpty())
        ShowHint(widget->toolTip());
    // False lets the event go on, so the usual tool tip appears in addition to the status bar
    // text.
    return false;
}
