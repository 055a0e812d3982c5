#pragma once

#include <QString>

class Pager;
class ParamTreePage;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;
class TPromoTipsPage;
class TStartPage;

// The main window's pages and inner pages, each named as the program knows it, and the
// controls of those pages that the start-up fills.
struct MainPages
{
    Pager* pagectrlMain = nullptr;
    QWidget* tsMenu = nullptr;
    ParamTreePage* tsEinstellungen = nullptr;
    QWidget* tsTabelle = nullptr;
    QWidget* tsParameterLog = nullptr;
    QWidget* tsZugriff = nullptr;
    QWidget* tsUser = nullptr;
    QWidget* tsConnetion = nullptr;
    QWidget* tsTools = nullptr;
    QWidget* tsPromoTips = nullptr;

    Pager* advOPagerLogbuch = nullptr;
    QWidget* tsLogParameter = nullptr;
    QWidget* tsLogScanCopy = nullptr;
    QWidget* tsLogSmtpProt = nullptr;
    QWidget* tsLogWebService = nullptr;

    Pager* pagectrlZugr = nullptr;
    QWidget* tsZugrQnMenus = nullptr;
    QWidget* tsZugrVexaro = nullptr;

    Pager* PageControlAktUser = nullptr;
    QWidget* tsAktBenutzer = nullptr;
    QWidget* tsLogins = nullptr;
    QWidget* tsLoginLogout = nullptr;

    // Start page (tsMenu) and promotion tips (tsPromoTips).
    TStartPage* startPage = nullptr;
    TPromoTipsPage* promoTipsPage = nullptr;

    // Parameter table page: the grid whose width the user profile keeps, and the tool
    // bar's menu button and the caption-less button of the test window.
    QWidget* grdMain = nullptr;
    QToolButton* btnMenu = nullptr;
    QToolButton* btnNurZumTesten = nullptr;

    // Connection page: the settings read from the INI.
    QLineEdit* EditAlias = nullptr;
    QLineEdit* editDatabaseName = nullptr;
    QLineEdit* editDBServer = nullptr;
    QComboBox* cboDBDriver = nullptr;
    QLineEdit* editPreFix = nullptr;
    QLineEdit* editDBUser = nullptr;
    QLineEdit* editDBPasswort = nullptr;
    QCheckBox* chkUseWindowsSecure = nullptr;

    // Access page: company filter and group choice of the user list.
    QLabel* labFirmaSearch = nullptr;
    QComboBox* cboFirmaSearch = nullptr;
    QCheckBox* chkFirmenBezug = nullptr;
    QLabel* labGruppeCaption = nullptr;
    QLabel* labGruppeAuswahl = nullptr;
    QWidget* panBenutzerOderGruppe = nullptr;
    QButtonGroup* rgrpAuswahlUserRecht = nullptr;

    // Current-users page: the user lists of the login journals.
    QComboBox* cboLoginUser = nullptr;
    QComboBox* cboUserLoginOut = nullptr;

    // Builds every page into `pagectrlMain`; pages that are not built yet show an
    // empty placeholder with the page's name.
    static MainPages create(QWidget* owner);
};
