// The main window's pages: the start page's links, the standard menu and page switching.
#include "app/FMainQnAdmin.h"

#include "app/PageSwitching.h"
#include "app/StandardMenu.h"
#include "app/StartPage.h"
#include "lib/PageWidget.h"
#include "lib/Pager.h"
#include "paramtree/ParamTablePage.h"

void TFrmMainQnAdmin::setUpPageHandlers()
{
    m_standardMenu = new TStandardMenu(this, labStyle);
    connect(m_pages.tsTabelle, &ParamTablePage::menuButtonClicked, m_standardMenu,
            &TStandardMenu::btnMenuClick);
    connect(m_pages.tsTabelle, &ParamTablePage::testWindowRequested, this,
            [this] { btnNurZumTestenClick(this); });
    connect(m_pages.tsMenu, &TStartPage::showPageRequested, this, [this](const QString& name) {
        if (QWidget* page = m_pages.page(name))
            m_pages.pagectrlMain->setActivePage(page);
    });
    connect(m_pages.pagectrlMain, &Pager::activePageChanged, this, [this] { pageChanged(); });
}

void TFrmMainQnAdmin::pageChanged()
{
    pagectrlMainChange(qobject_cast<PageWidget*>(m_pages.pagectrlMain->activePage()), bFormIsCreated);
}
