// The main window's pages: the start page's links, the standard menu and page switching.
#include "app/FMainQnAdmin.h"

#include "admin/AccessPage.h"
#include "admin/ObjectListPage.h"

#include "app/ConnectionPage.h"
#include "app/PageSwitching.h"
#include "app/StandardMenu.h"
#include "app/StartPage.h"
#include "lib/PageWidget.h"
#include "lib/Pager.h"
#include "paramtree/ParamTablePage.h"
#include "tools/ToolsPage.h"

#if __has_include("tools/DFirmenArtikelUmzug.h")
#include "tools/DFirmenArtikelUmzug.h"
#define QNADMIN_HAS_ARTICLE_MOVE 1
#endif

void TFrmMainQnAdmin::setUpPageHandlers()
{
    m_standardMenu = new TStandardMenu(this, labStyle);
    connect(m_pages.tsTabelle, &ParamTablePage::menuButtonClicked, m_standardMenu,
            &TStandardMenu::btnMenuClick);
    connect(m_pages.tsTabelle, &ParamTablePage::testWindowRequested, this,
            [this] { btnNurZumTestenClick(this); });
    const auto showPage = [this](const QString& name) {
        if (QWidget* page = m_pages.page(name))
            m_pages.pagectrlMain->setActivePage(page);
    };
    connect(m_pages.tsMenu, &TStartPage::showPageRequested, this, showPage);
    connect(m_pages.tsTools, &ToolsPage::showPageRequested, this, showPage);
    connect(m_pages.tsTools, &ToolsPage::statusRequested, this, &TFrmMainQnAdmin::showStatusText);
#ifdef QNADMIN_HAS_ARTICLE_MOVE
    m_pages.tsTools->setArticleMoveWizard([this] {
        TDlgFirmenArtikelUmzug wizard(*m_dm, this);
        wizard.exec();
    });
#endif
    connect(m_pages.tsConnetion, &ConnectionPage::connected, this, &TFrmMainQnAdmin::connectionTestSucceeded);
    connect(m_pages.pagectrlMain, &Pager::activePageChanged, this, [this] { pageChanged(); });
    // The object list's source lines go into the tools memo, shown on its page.
    m_pages.tsZugriff->objectListPage()->setSourceListingHost([this](const QStringList& lines) {
        m_pages.tsTools->showInMemo(lines);
        m_pages.pagectrlMain->setActivePage(m_pages.tsTools);
    });
}

void TFrmMainQnAdmin::pageChanged()
{
    pagectrlMainChange(qobject_cast<PageWidget*>(m_pages.pagectrlMain->activePage()), bFormIsCreated);
}
