// The main window's pages: the start page's links, the standard menu and page switching.
#include "app/FMainQnAdmin.h"

#include "admin/AccessPage.h"
#include "admin/ObjectListPage.h"

#include "app/ConnectionPage.h"
#include "app/PageSwitching.h"
#include "app/StandardMenu.h"
#include "app/StartPage.h"
#include "lib/ui/PageWidget.h"
#include "lib/ui/Pager.h"
#include "paramtree/ParamTablePage.h"
#include "tools/DDeleteRechnungen.h"
#include "tools/DFirmenArtikelUmzug.h"
#include "tools/ToolsPage.h"

// Wires the pages to the main window. They only raise signals or call stored callbacks, and the
// code here turns those into page switches, dialogs and status texts. The pages must therefore
// exist before this runs, because each connect needs its sender.
void TFrmMainQnAdmin::setUpPageHandlers()
{
    m_standardMenu = new TStandardMenu(this, labStyle);
    connect(m_pages.tsTabelle, &ParamTablePage::menuButtonClicked, m_standardMenu,
            &TStandardMenu::btnMenuClick);
    connect(m_pages.tsTabelle, &ParamTablePage::testWindowRequested, this,
            [this] { btnNurZumTestenClick(this); });
    const auto showPage = [this](const QString& name) {
        // An unknown page name gives a null page and leaves the current tab as it is.
        if (QWidget* page = m_pages.page(name))
            m_pages.pagectrlMain->setActivePage(page);
    };
    connect(m_pages.tsMenu, &TStartPage::showPageRequested, this, showPage);
    connect(m_pages.tsTools, &ToolsPage::showPageRequested, this, showPage);
    connect(m_pages.tsTools, &ToolsPage::statusRequested, this, &TFrmMainQnAdmin::showStatusText);
    m_pages.tsTools->setArticleMoveWizard([this] {
        TDlgFirmenArtikelUmzug wizard(*m_dm, this);
        wizard.exec();
    });
    connect(m_pages.tsConnetion, &ConnectionPage::connected, this, &TFrmMainQnAdmin::connectionTestSucceeded);
    m_pages.tsMenu->setDeletedRecordsViewer([this] {
        // Tested at each click, because the callback is stored now but runs much later.
        if (!m_dm)
            return;
        TDlgDeleteRechnungen viewer(*m_dm, m_state.strUserProfile, this);
        viewer.exec();
    });
    connect(m_pages.pagectrlMain, &Pager::activePageChanged, this, [this] { pageChanged(); });
    // The object list's source lines go into the tools memo, shown on its page.
    m_pages.tsZugriff->objectListPage()->setSourceListingHost([this](const QStringList& lines) {
        m_pages.tsTools->showInMemo(lines);
        m_pages.pagectrlMain->setActivePage(m_pages.tsTools);
    });
}

void TFrmMainQnAdmin::pageChanged()
{
    // The cast gives null when no page is active or the widget is not a PageWidget, and
    // pagectrlMainChange ignores null.
    pagectrlMainChange(qobject_cast<PageWidget*>(m_pages.pagectrlMain->activePage()), bFormIsCreated);
}
