// The main window's start page, page switching and standard menu.
#include "app/FMainQnAdmin.h"

#include "app/PageSwitching.h"
#include "app/PromoTipsPage.h"
#include "app/StandardMenu.h"
#include "app/StartPage.h"
#include "lib/DataModul.h"
#include "lib/Pager.h"

#include <QToolButton>

void TFrmMainQnAdmin::setUpPageHandlers()
{
    m_standardMenu = new TStandardMenu(this, labStyle);
    connect(m_pages.btnMenu, &QToolButton::clicked, m_standardMenu,
            [this] { m_standardMenu->btnMenuClick(m_pages.btnMenu); });
    connect(m_pages.btnNurZumTesten, &QToolButton::clicked, this, [this] { btnNurZumTestenClick(this); });
    connect(m_pages.startPage, &TStartPage::showPageRequested, this, [this](const QString& name) {
        if (QWidget* page = m_pages.pagectrlMain->page(name))
            m_pages.pagectrlMain->setActivePage(page);
    });
}

void TFrmMainQnAdmin::pageChanged()
{
    // After a failed start-up the pages that need the database stay shut.
    if (!m_startUpComplete || !m_dm)
        return;
    MainPageOpeners openers;
    openers.MakeSQLPromoTips = [this] { m_pages.promoTipsPage->MakeSQLPromoTips(); };
    openers.MakeSQLJyvUse3Lookup = [this] { m_dm->MakeSQLJyvUse3Lookup(); };
    pagectrlMainChange(m_pages.pagectrlMain->activePage(), bFormIsCreated, openers);
}
