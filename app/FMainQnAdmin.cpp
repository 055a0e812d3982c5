#include "app/FMainQnAdmin.h"

#include "app/DlgPercent.h"
#include "app/PromoTipsPage.h"
#include "app/StartupSteps.h"
#include "lib/StyleSettings.h"
#include "lib/DataModul.h"
#include "lib/IniFile.h"
#include "lib/Pager.h"
#include "lib/UiServices.h"
#include "lib/xAdoBib.h"
#include "lib/xBib.h"
#include "lib/xBibFilesWindows.h"
#include "lib/xBibParamAdo.h"
#include "lib/xFirmenID.h"
#include "lib/xShowForms.h"
#include "lib/xTwwDbGrid.h"
#include "lib/xuUser.h"
#include "paramtree/Dispatch.h"
#include "paramtree/ParamTreeCalendar.h"
#include "paramtree/ParamTreeLogic.h"
#include "paramtree/ParamTreePage.h"
#include "paramtree/ParameterJournal.h"

#if __has_include("dialogs/DArtBaum.h")
#include "dialogs/DArtBaum.h"
#define QNADMIN_HAS_ARTBAUM 1
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

QLabel* statusLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QWidget* statusPanel(QWidget* parent, const char* name, QLabel* content)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(content);
    return panel;
}

} // namespace

TFrmMainQnAdmin::TFrmMainQnAdmin(const QStringList& arguments, QWidget* parent) : QMainWindow(parent)
{
    if (!FrmMainQnAdmin)
        FrmMainQnAdmin = this;
    setObjectName(QStringLiteral("FrmMainQnAdmin"));
    setWindowTitle(applicationTitle());

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = MainPages::create(central);
    layout->addWidget(m_pages.pagectrlMain);
    setCentralWidget(central);
    m_paramTree = m_pages.tsEinstellungen;
    m_paramTree->setProgramState(&m_state);
    ParamTreeHost host;
    host.writeJournal = [this](const QString& name, const QString& action) {
        xParameter_Ueberwachung(name, action);
    };
    host.writeCalendar = [this](int paramInt1, QString& error) {
        if (m_connected && m_dm)
            return writeCalendarChoice(m_dm->qry1, paramInt1, error);
        error = QStringLiteral("Keine Verbindung zur Datenbank.");
        return false;
    };
    m_paramTree->setHost(std::move(host));
    // The tree's chosen setting runs its entry (fcTreeView1DblClick).
    dispatch::TreeDispatch* treeDispatch = dispatch::connectTreeDispatch(
        m_paramTree, m_state, this,
        [this](const QString& name, const QString& action) { xParameter_Ueberwachung(name, action); });
    buildStatusBar();
    connect(m_pages.pagectrlMain, &Pager::activePageChanged, this, [this] { pageChanged(); });
    setUpPageHandlers();

    qApp->installEventFilter(this);
    FormCreate(arguments);
    treeDispatch->context().sProtokollText = sProtokollText;
}

TFrmMainQnAdmin::~TFrmMainQnAdmin()
{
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
    panStatus = new QStatusBar(this);
    panStatus->setObjectName(QStringLiteral("panStatus"));
    setStatusBar(panStatus);
    labUser = statusLabel(panStatus, "labUser");
    panUser = statusPanel(panStatus, "panUser", labUser);
    labVers = statusLabel(panStatus, "labVers");
    labDB = statusLabel(panStatus, "labDB");
    panFiliale = statusLabel(panStatus, "panFiliale");
    labStyle = statusLabel(panStatus, "labStyle");
    labStyle->hide();
    labMandant = statusLabel(panStatus, "labMandant");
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
    m_state.strIniFile = m_state.sPublicFolder + QStringLiteral("QUORAN.ini");
    if (!QFileInfo::exists(m_state.strIniFile))
        m_state.strIniFile =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("QUORAN.INI"));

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
        GetIni(m_state, IniFile(m_state.strIniFile),
               QCoreApplication::applicationDirPath() + QLatin1Char('/'),
               [this](const QString& line) { log(line); });
        showConnectionSettings();
        log(QStringLiteral("Creating DataModule..."));
        m_dm = new TDM(this);
        m_pages.promoTipsPage->setDataModule(m_dm);
        log(QStringLiteral("DataModule created..."));
        connectDatabase();
    } catch (const std::exception& e) {
        stepFailed(errorText(e));
    }
}

void TFrmMainQnAdmin::setUpPages()
{
    m_pages.pagectrlMain->setActivePage(m_pages.tsMenu);
    m_pages.PageControlAktUser->setActivePage(m_pages.tsAktBenutzer);
    m_pages.pagectrlZugr->setActivePage(m_pages.tsZugrQnMenus);
    m_pages.pagectrlMain->setTabVisible(m_pages.tsConnetion, false);
    m_pages.pagectrlZugr->setTabVisible(m_pages.tsZugrVexaro, false);
    m_pages.advOPagerLogbuch->setActivePage(m_pages.tsLogParameter);
}

void TFrmMainQnAdmin::applyCommandLine(const CommandLineOptions& o)
{
    if (o.iniFileGiven)
        m_state.strIniFile = o.iniFile;
    m_state.strKurzname = o.kurzname;
    m_state.strPasswort = o.passwort;
    m_state.sMandantKurzname = o.mandantKurzname;
    m_state.sModulID = o.modulId;
    m_state.sProgRelease_Quoran = o.release;
    m_state.sProgVersion_Quoran = o.version;
    m_state.sSprache = o.sprache;

    switch (o.startPage) {
    case StartPage::Menu:
        break;
    case StartPage::Parameter:
        m_pages.pagectrlMain->setActivePage(m_pages.tsEinstellungen);
        break;
    case StartPage::Zugriff:
        m_pages.pagectrlMain->setActivePage(m_pages.tsZugriff);
        break;
    case StartPage::AktUser:
        m_pages.pagectrlMain->setActivePage(m_pages.tsUser);
        break;
    case StartPage::WebService:
    case StartPage::ScanCopy:
    case StartPage::Smtp:
        m_pages.pagectrlMain->setActivePage(m_pages.tsParameterLog);
        break;
    }
    if (o.logbuchPage != StartPage::Menu) {
        QWidget* inner = o.logbuchPage == StartPage::WebService ? m_pages.tsLogWebService
                         : o.logbuchPage == StartPage::ScanCopy ? m_pages.tsLogScanCopy
                                                                : m_pages.tsLogSmtpProt;
        m_pages.advOPagerLogbuch->setActivePage(inner);
    }
    if (o.hideSixTabs) {
        for (QWidget* page : {m_pages.tsMenu, static_cast<QWidget*>(m_pages.tsEinstellungen),
                              m_pages.tsTabelle, m_pages.tsZugriff, m_pages.tsUser})
            m_pages.pagectrlMain->setTabVisible(page, false);
        m_pages.advOPagerLogbuch->setTabVisible(m_pages.tsLogParameter, false);
    }
}

void TFrmMainQnAdmin::applyStyle()
{
    labStyle->setText(readStoredStyleName());
    const QString name = labStyle->text();
    if (!name.isEmpty() && !applyStyleName(name))
        uiServices().messageDlg(QStringLiteral("Style '%1' not found.").arg(name), MsgDlgType::Error, mbOK);
}

void TFrmMainQnAdmin::applyLanguage()
{
    if (m_state.sSprache.isEmpty())
        m_state.sSprache = QStringLiteral("NTV");
    QString error;
    if (!xSpracheLaden(m_state.sSprache, error)) {
        uiServices().beep();
        uiServices().messageDlg(QStringLiteral("Die Sprache konnte nicht geladen werden:\n") + error,
                                MsgDlgType::Error, mbOK);
    }
}

void TFrmMainQnAdmin::showConnectionSettings()
{
    m_pages.EditAlias->setText(m_state.strDataBase);
    m_pages.editDatabaseName->setText(m_state.strDatabaseName);
    m_pages.chkUseWindowsSecure->setChecked(!m_state.bUseSQLUser);
    m_pages.editDBServer->setText(m_state.strSQLServerName);
    m_pages.cboDBDriver->setCurrentText(m_state.sDriverID);
    m_pages.editPreFix->setText(m_state.strTblPrefix);
    m_pages.editDBUser->setText(m_state.sSQLUser);
    m_pages.editDBPasswort->setText(m_state.sSQLPW);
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
    if (iErrorCode > 0) {
        connectionFailed(sErrorMessage);
        return;
    }
    m_connected = true;
    log(QStringLiteral("Connected to Database!"));
    DlgPercent->setProgress(30);
    SetAllAdoQueriesConnection(this, m_dm->ADOConnection1);
    completeStartUp();
}

bool TFrmMainQnAdmin::completeStartUp()
{
    if (m_startUpComplete)
        return true;
    if (m_startRefused || !m_dm)
        return false;
    m_connected = true;
    try {
        AdoQuery* qry = m_dm->qry1;
        log(QStringLiteral("GetParameter..."));
        GetParameter(m_state, qry);
        m_paramTree->showCalendarChoice(readCalendarChoice(qry));
        createArtBaum();
        fillUserLists();
        log(QStringLiteral("CheckAnmeldung..."));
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
    } catch (const std::exception& e) {
        stepFailed(errorText(e));
        return false;
    }
    m_startUpComplete = true;
    setDegraded(false);
    return true;
}

// Both login journals offer the same user list: read once, copied to the second.
void TFrmMainQnAdmin::fillUserLists()
{
    xFillCboUser(m_dm->qry1, m_pages.cboLoginUser, true);
    m_pages.cboUserLoginOut->clear();
    for (int i = 0; i < m_pages.cboLoginUser->count(); ++i)
        m_pages.cboUserLoginOut->addItem(m_pages.cboLoginUser->itemText(i));
}

void TFrmMainQnAdmin::createArtBaum()
{
#ifdef QNADMIN_HAS_ARTBAUM
    if (m_state.DlgArtBaumPublic)
        return;
    TDlgArtBaum::SortColumns sort;
    sort.oberGruppen = m_state.sArtOberGruSort;
    sort.gruppen = m_state.sArtGruSort;
    sort.untGruppen = m_state.sArtUntGruSort;
    m_state.DlgArtBaumPublic = new TDlgArtBaum(m_dm->ADOConnection1, sort, this);
    // The program stays usable without article groups; the log tells why the tree is empty.
    if (!m_state.DlgArtBaumPublic->fillError().isEmpty())
        log(QStringLiteral("Article groups not read: ") + m_state.DlgArtBaumPublic->fillError());
#endif
}

bool TFrmMainQnAdmin::CheckAnmeldung()
{
    QString message;
    if (!xAnmeldungPruefen(m_state, m_dm->qry1, applicationTitle(), message)) {
        refuseStart(message);
        return false;
    }
    labUser->setText(m_state.strKurzname);
    for (const QString& dir : {m_state.strUserDirRoot, m_state.strUserDir}) {
        int code = 0;
        QString text;
        if (!CheckDirectory(dir, code, text))
            log(text);
    }
    panUser->setToolTip(m_state.strKurzname + QStringLiteral(" (") + m_state.strLangname +
                        QStringLiteral(") in ") + m_state.strUserProfile);
    return true;
}

void TFrmMainQnAdmin::refuseStart(const QString& message)
{
    m_startRefused = true;
    uiServices().messageDlg(message, MsgDlgType::Error, mbOK);
    requestEnd(1);
}

void TFrmMainQnAdmin::requestEnd(int exitCode)
{
    m_endRequested = true;
    m_exitCode = exitCode;
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

void TFrmMainQnAdmin::showBranch()
{
    if (!CheckParam(m_dm->qry1, QStringLiteral("MultiLager"), QStringLiteral("1")))
        return;
    m_state.bMultiLager = true;
    // The user check has read the user's branch already.
    panFiliale->setText(m_state.sFiliale);
}

void TFrmMainQnAdmin::prepareSelectors()
{
    const int block = xFirmenBlock();
    QComboBox* cboFirmaParam = m_paramTree->companySelector();
    xGetUser_Firma_ItemsAdd(m_pages.cboFirmaSearch, block, false);
    xGetUser_Firma_ItemsAdd(cboFirmaParam, block, false);
    const bool companies = m_state.iUserFirmenID >= 0;
    for (QWidget* w :
         {static_cast<QWidget*>(m_pages.labFirmaSearch), static_cast<QWidget*>(m_pages.cboFirmaSearch),
          static_cast<QWidget*>(m_pages.chkFirmenBezug), static_cast<QWidget*>(cboFirmaParam),
          static_cast<QWidget*>(m_paramTree->companyLabel())})
        w->setVisible(companies);
    if (companies) {
        const int index = xFirmenItemIndex(m_state.iUserFirmenID, block);
        m_pages.cboFirmaSearch->setCurrentIndex(index);
        cboFirmaParam->setCurrentIndex(index);
    } else {
        m_pages.chkFirmenBezug->setChecked(false);
    }
    m_pages.labGruppeCaption->hide();
    m_pages.labGruppeAuswahl->hide();
    m_pages.panBenutzerOderGruppe->hide();
    if (QAbstractButton* first = m_pages.rgrpAuswahlUserRecht->button(0))
        first->setChecked(true);
    if (!m_state.sMandantKurzname.isEmpty()) {
        labMandant->setText(m_state.sMandantKurzname);
        labMandant->show();
    }
}

void TFrmMainQnAdmin::connectionFailed(const QString& text)
{
    log(QStringLiteral("Error on Connecting: ") + logQuoted(text));
    log(QStringLiteral("Start-Log is now in Clipbpard!"));
    PutTextInClipBoard(DlgPercent->logText());
    setDegraded(true);
}

void TFrmMainQnAdmin::stepFailed(const QString& text)
{
    log(QStringLiteral("Error on Start-Up: ") + logQuoted(text));
    setDegraded(true);
    uiServices().messageDlg(QStringLiteral("Fehler beim Programmstart:\n") + text, MsgDlgType::Error, mbOK);
}

void TFrmMainQnAdmin::setDegraded(bool degraded)
{
    const QList<QWidget*> restricted{m_pages.tsMenu,         m_pages.tsEinstellungen, m_pages.tsTabelle,
                                     m_pages.tsParameterLog, m_pages.tsZugriff,       m_pages.tsUser,
                                     m_pages.tsPromoTips};
    for (QWidget* page : restricted)
        page->setEnabled(!degraded);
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
    QString error;
    try {
        CheckNeueVersion();
        BusyCursor busy;
        const QRect screen = this->screen() ? this->screen()->geometry() : QRect(0, 0, 1024, 768);
        const FormPlacement p = ReadFormPlacement(m_state.strUserProfile, screen.width(), screen.height());
        setGeometry(p.left, p.top, p.width, p.height);
        m_pages.grdMain->resize(p.gridWidth, m_pages.grdMain->height());
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    DlgPercent->show();
    DlgPercent->setProgress(80);
    DlgPercent->setProgress(90);
    DlgPercent->hide();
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
    const QString update = QDir(m_state.strUpdatePath).filePath(QFileInfo(local).fileName());
    IniFile ini(m_state.strIniFile);
    const qint64 declined =
        ini.ReadString(kOptions, QStringLiteral("UpdateAgeDispoExport"), QStringLiteral("-1")).toLongLong();
    if (!xUpdateAnbieten(xDateiAlter(local), xDateiAlter(update), declined))
        return false;
    if (uiServices().messageDlg(
            QStringLiteral("Es gibt eine neuere Programmversion! Wollen Sie nun ein Update durchführen?"),
            MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return false;
    ini.WriteInteger(kOptions, QStringLiteral("UpdateAgeDispoExport"), -1);
    const QString updater = QDir(m_state.strUpdatePath).filePath(kUpdater);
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
    if (m_startRefused || !bFormIsCreated || m_state.strUserProfile.isEmpty())
        return;
    FormPlacement p;
    const QRect g = geometry();
    p.left = g.x();
    p.top = g.y();
    p.height = g.height();
    p.width = g.width();
    p.gridWidth = m_pages.grdMain->width();
    WriteFormPlacement(m_state.strUserProfile, p);
}

void TFrmMainQnAdmin::FormActivate()
{
    xuCheckAndSetFormPosition(this);
}

void TFrmMainQnAdmin::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFrmMainQnAdmin::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    panStatus->showMessage(QStringLiteral("%1 x %2").arg(width()).arg(height()));
}

bool TFrmMainQnAdmin::FormKeyDown(int key)
{
    if (key < Qt::Key_F1 || key > Qt::Key_F24)
        return false;
    if (key == Qt::Key_F1 && m_pages.pagectrlMain->activePage() == m_pages.tsEinstellungen)
        m_paramTree->showWikiHelp(false);
    else if (key == Qt::Key_F3)
        m_paramTree->search();
    return true;
}

void TFrmMainQnAdmin::ShowHint(const QString& hint)
{
    panStatus->setStyleSheet(QString());
    panStatus->showMessage(hint);
}

bool TFrmMainQnAdmin::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ToolTip)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::KeyPress)
        return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    if (!widget->toolTip().isEmpty())
        ShowHint(widget->toolTip());
    return false;
}
