#include "app/MainPages.h"

#include "app/PromoTipsPage.h"
#include "app/StartPage.h"
#include "lib/NamedWidget.h"
#include "lib/Pager.h"
#include "paramtree/ParamTreePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget* newPage(const QString& name)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return page;
}

QWidget* addPage(Pager* pager, const QString& name, const QString& caption)
{
    QWidget* page = newPage(name);
    pager->addPage(page, caption);
    return page;
}

Pager* addInnerPager(QWidget* page, const QString& name)
{
    auto* pager = new Pager(page);
    pager->setObjectName(name);
    page->layout()->addWidget(pager);
    return pager;
}

QLineEdit* addEdit(QFormLayout* form, QWidget* parent, const char* name, const QString& caption)
{
    auto* edit = named(new QLineEdit(parent), name);
    form->addRow(caption, edit);
    return edit;
}

void buildConnectionControls(MainPages& p)
{
    auto* box = named(new QGroupBox(QStringLiteral("Verbindung"), p.tsConnetion), "grpConnection");
    auto* form = new QFormLayout(box);
    p.EditAlias = addEdit(form, box, "EditAlias", QStringLiteral("Alias:"));
    p.cboDBDriver = named(new QComboBox(box), "cboDBDriver");
    p.cboDBDriver->setEditable(true);
    p.cboDBDriver->addItems({QStringLiteral("MSSQL"), QStringLiteral("MYSQL"), QStringLiteral("ORACLE"),
                             QStringLiteral("SQLITE")});
    form->addRow(QStringLiteral("Treiber:"), p.cboDBDriver);
    p.editDBServer = addEdit(form, box, "editDBServer", QStringLiteral("Server:"));
    p.editDatabaseName = addEdit(form, box, "editDatabaseName", QStringLiteral("Datenbank:"));
    p.editPreFix = addEdit(form, box, "editPreFix", QStringLiteral("Tabellen-Präfix:"));
    p.chkUseWindowsSecure =
        named(new QCheckBox(QStringLiteral("Windows-Anmeldung verwenden"), box), "chkUseWindowsSecure");
    form->addRow(QString(), p.chkUseWindowsSecure);
    p.editDBUser = addEdit(form, box, "editDBUser", QStringLiteral("Benutzer:"));
    p.editDBPasswort = addEdit(form, box, "editDBPasswort", QStringLiteral("Passwort:"));
    p.editDBPasswort->setEchoMode(QLineEdit::Password);
    p.tsConnetion->layout()->addWidget(box);
    static_cast<QVBoxLayout*>(p.tsConnetion->layout())->addStretch();
}

void buildAccessControls(MainPages& p)
{
    QWidget* page = p.tsZugrQnMenus;
    auto* bar = named(new QWidget(page), "panZugrUserBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    p.labGruppeCaption = named(new QLabel(QStringLiteral("Ausgewählte Gruppe:"), bar), "labGruppeCaption");
    p.labGruppeAuswahl = named(new QLabel(bar), "labGruppeAuswahl");
    p.chkFirmenBezug = named(new QCheckBox(QStringLiteral("Firmen-Bezug aktivieren"), bar), "chkFirmenBezug");
    p.chkFirmenBezug->setToolTip(QStringLiteral("Schaltet Filter Firmen-Bezug ein"));
    p.labFirmaSearch = named(new QLabel(QStringLiteral("Firma:"), bar), "labFirmaSearch");
    p.cboFirmaSearch = named(new QComboBox(bar), "cboFirmaSearch");
    for (QWidget* w : {static_cast<QWidget*>(p.labGruppeCaption), static_cast<QWidget*>(p.labGruppeAuswahl),
                       static_cast<QWidget*>(p.chkFirmenBezug), static_cast<QWidget*>(p.labFirmaSearch),
                       static_cast<QWidget*>(p.cboFirmaSearch)})
        row->addWidget(w);
    row->addStretch();
    page->layout()->addWidget(bar);

    auto* pan = named(new QGroupBox(QStringLiteral("Rechte zuweisen an:"), page), "panBenutzerOderGruppe");
    p.panBenutzerOderGruppe = pan;
    auto* radios = new QHBoxLayout(pan);
    p.rgrpAuswahlUserRecht = new QButtonGroup(pan);
    p.rgrpAuswahlUserRecht->setObjectName(QStringLiteral("rgrpAuswahlUserRecht"));
    const QString captions[] = {QStringLiteral("Diesen User"),
                                QStringLiteral("Alle angezeigten User der Gruppe")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(captions[i], pan);
        p.rgrpAuswahlUserRecht->addButton(radio, i);
        radios->addWidget(radio);
    }
    page->layout()->addWidget(pan);
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

QComboBox* addUserList(QWidget* page, const char* name)
{
    auto* bar = new QWidget(page);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* combo = named(new QComboBox(bar), name);
    auto* caption = new QLabel(QStringLiteral("&User:"), bar);
    caption->setBuddy(combo);
    row->addWidget(caption);
    row->addWidget(combo);
    row->addStretch();
    page->layout()->addWidget(bar);
    static_cast<QVBoxLayout*>(page->layout())->addStretch();
    return combo;
}

void buildTableToolBar(MainPages& p)
{
    auto* bar = named(new QWidget(p.tsTabelle), "panTabelleToolBar");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    p.btnMenu = named(new QToolButton(bar), "btnMenu");
    p.btnMenu->setText(QStringLiteral("Menü"));
    row->addWidget(p.btnMenu);
    row->addStretch();
    p.btnNurZumTesten = named(new QToolButton(bar), "btnNurZumTesten");
    row->addWidget(p.btnNurZumTesten);
    p.tsTabelle->layout()->addWidget(bar);
}

} // namespace

MainPages MainPages::create(QWidget* owner)
{
    MainPages p;
    p.pagectrlMain = new Pager(owner);
    p.pagectrlMain->setObjectName(QStringLiteral("pagectrlMain"));
    Pager* main = p.pagectrlMain;

    p.tsMenu = addPage(main, QStringLiteral("tsMenu"), QStringLiteral("Menü"));
    p.tsEinstellungen = new ParamTreePage;
    main->addPage(p.tsEinstellungen, QStringLiteral("Parameter Einstellungen"));
    p.tsTabelle = addPage(main, QStringLiteral("tsTabelle"), QStringLiteral("Parameter-Tabelle"));
    p.tsParameterLog = addPage(main, QStringLiteral("tsParameterLog"), QStringLiteral("Logbuch"));
    p.tsZugriff = addPage(main, QStringLiteral("tsZugriff"), QStringLiteral("Zugriffsverwaltung"));
    p.tsUser = addPage(main, QStringLiteral("tsUser"), QStringLiteral("Aktuelle User"));
    p.tsConnetion = addPage(main, QStringLiteral("tsConnetion"), QStringLiteral("Connection"));
    p.tsTools = addPage(main, QStringLiteral("tsTools"), QStringLiteral("Tools"));
    p.tsPromoTips = addPage(main, QStringLiteral("tsPromoTips"), QStringLiteral("Promo-Tips"));

    p.startPage = new TStartPage(p.tsMenu);
    p.tsMenu->layout()->addWidget(p.startPage);
    p.promoTipsPage = new TPromoTipsPage(nullptr, p.tsPromoTips);
    p.tsPromoTips->layout()->addWidget(p.promoTipsPage);

    buildTableToolBar(p);
    p.grdMain = named(new QTableView(p.tsTabelle), "grdMain");
    p.tsTabelle->layout()->addWidget(p.grdMain);

    p.advOPagerLogbuch = addInnerPager(p.tsParameterLog, QStringLiteral("advOPagerLogbuch"));
    p.tsLogParameter =
        addPage(p.advOPagerLogbuch, QStringLiteral("tsLogParameter"), QStringLiteral("Parameter"));
    p.tsLogScanCopy =
        addPage(p.advOPagerLogbuch, QStringLiteral("tsLogScanCopy"), QStringLiteral("Scan-Copy"));
    p.tsLogSmtpProt =
        addPage(p.advOPagerLogbuch, QStringLiteral("tsLogSmtpProt"), QStringLiteral("SMTP-Protokoll"));
    p.tsLogWebService =
        addPage(p.advOPagerLogbuch, QStringLiteral("tsLogWebService"), QStringLiteral("Web-Service"));

    p.pagectrlZugr = addInnerPager(p.tsZugriff, QStringLiteral("pagectrlZugr"));
    p.tsZugrQnMenus = addPage(p.pagectrlZugr, QStringLiteral("tsZugrQnMenus"), QStringLiteral("QUORAN"));
    addPage(p.pagectrlZugr, QStringLiteral("tsTerminManager"), QStringLiteral("Termin-Manager"));
    addPage(p.pagectrlZugr, QStringLiteral("tsCRM"), QStringLiteral("Quoran-CRM"));
    addPage(p.pagectrlZugr, QStringLiteral("tsTransporte"), QStringLiteral("Quoran-Transporte"));
    addPage(p.pagectrlZugr, QStringLiteral("tsZugrJyvantoSync"), QStringLiteral("JyvantoSync"));
    addPage(p.pagectrlZugr, QStringLiteral("tsTransportLogistik"), QStringLiteral("Transport-Logistik"));
    p.tsZugrVexaro = addPage(p.pagectrlZugr, QStringLiteral("tsZugrVexaro"), QStringLiteral("Vexaro"));
    addPage(p.pagectrlZugr, QStringLiteral("tsQnObjektListe"), QStringLiteral("Objekt-Liste"));

    p.PageControlAktUser = addInnerPager(p.tsUser, QStringLiteral("PageControlAktUser"));
    p.tsAktBenutzer =
        addPage(p.PageControlAktUser, QStringLiteral("tsAktBenutzer"), QStringLiteral("Aktive User"));
    p.tsLogins = addPage(p.PageControlAktUser, QStringLiteral("tsLogins"), QStringLiteral("Logins"));
    p.tsLoginLogout =
        addPage(p.PageControlAktUser, QStringLiteral("tsLoginLogout"), QStringLiteral("Login/Logout"));
    addPage(p.PageControlAktUser, QStringLiteral("tsLoginLogoutDiff"),
            QStringLiteral("Login/Logout-Differenz"));

    buildConnectionControls(p);
    buildAccessControls(p);
    p.cboLoginUser = addUserList(p.tsLogins, "cboLoginUser");
    p.cboUserLoginOut = addUserList(p.tsLoginLogout, "cboUserLoginOut");
    return p;
}
