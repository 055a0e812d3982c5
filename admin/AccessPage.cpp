#include "admin/AccessPage.h"

#include "admin/AccessCodesPage.h"
#include "admin/CompanionRightsPage.h"
#include "admin/ObjectListPage.h"
#include "admin/TransportLogisticsPage.h"
#include "lib/DataModul.h"
#include "lib/NamedWidget.h"
#include "lib/Pager.h"
#include "lib/xFirmenID.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct CompanionPage
{
    const char* name;
    const char* caption;
    const char* application;
};

const CompanionPage kCompanionPages[] = {
    {"tsTerminManager", "DaduduZudevez", "Termin-Manager"},
    {"tsCRM", "CRM", "Quoran-CRM"},
    {"tsTransporte", "MultiLager Transporte", "Quoran-Transporte"},
    {"tsZugrJyvantoSync", "Jyvanto Sync", "JyvantoSync"},
};

} // namespace

AccessPage::AccessPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsZugriff"), parent), m_dm(dm)
{
    buildUserListBar();
    buildRightsPages(state);
}

void AccessPage::buildUserListBar()
{
    auto* bar = makeNamed<QWidget>("panZugrUserBar", this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_labGruppeCaption = makeNamed<QLabel>("labGruppeCaption", QStringLiteral("Ausgewählte Gruppe:"), bar);
    m_labGruppeAuswahl = makeNamed<QLabel>("labGruppeAuswahl", bar);
    m_chkFirmenBezug = makeNamed<QCheckBox>("chkFirmenBezug", QStringLiteral("Firmen-Bezug aktivieren"), bar);
    m_chkFirmenBezug->setToolTip(QStringLiteral("Schaltet Filter Firmen-Bezug ein"));
    m_labFirmaSearch = makeNamed<QLabel>("labFirmaSearch", QStringLiteral("Firma:"), bar);
    m_cboFirmaSearch = makeNamed<QComboBox>("cboFirmaSearch", bar);
    for (QWidget* w : std::initializer_list<QWidget*>{m_labGruppeCaption, m_labGruppeAuswahl,
                                                      m_chkFirmenBezug, m_labFirmaSearch, m_cboFirmaSearch})
        row->addWidget(w);
    row->addStretch();
    pageLayout()->addWidget(bar);

    auto* choice = makeNamed<QGroupBox>("panBenutzerOderGruppe", QStringLiteral("Rechte zuweisen an:"), this);
    m_panBenutzerOderGruppe = choice;
    auto* radios = new QHBoxLayout(choice);
    m_rgrpAuswahlUserRecht = makeNamed<QButtonGroup>("rgrpAuswahlUserRecht", choice);
    const QString captions[] = {QStringLiteral("Diesen User"),
                                QStringLiteral("Alle angezeigten User der Gruppe")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(captions[i], choice);
        m_rgrpAuswahlUserRecht->addButton(radio, i);
        radios->addWidget(radio);
    }
    pageLayout()->addWidget(choice);
}

void AccessPage::buildRightsPages(ProgramState& state)
{
    Pager* rights = addInnerPager(QStringLiteral("pagectrlZugr"));
    rights->addPage(new AccessCodesPage(state, m_dm, this), QStringLiteral("QUORAN"));
    for (const CompanionPage& page : kCompanionPages)
        rights->addPage(new CompanionRightsPage(QLatin1String(page.name), QLatin1String(page.application),
                                                state, m_dm, this),
                        QLatin1String(page.caption));
    rights->addPage(new TransportLogisticsPage(state, m_dm, this), QStringLiteral("Transport-Logistik"));
    rights->setTabVisible(rights->addEmptyPage(QStringLiteral("tsZugrVexaro"), QStringLiteral("Vexaro")),
                          false);
    rights->addPage(new ObjectListPage(state, m_dm, this), QStringLiteral("Objekt-Liste"));
}

void AccessPage::startUpCompleted()
{
    m_labGruppeCaption->hide();
    m_labGruppeAuswahl->hide();
    m_panBenutzerOderGruppe->hide();
    if (QAbstractButton* first = m_rgrpAuswahlUserRecht->button(0))
        first->setChecked(true);
}

void AccessPage::showCompanies(int iFirmenBlock, int iUserFirmenID)
{
    xGetUser_Firma_ItemsAdd(m_cboFirmaSearch, iFirmenBlock, false);
    const bool companies = iUserFirmenID >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_labFirmaSearch, m_cboFirmaSearch, m_chkFirmenBezug})
        w->setVisible(companies);
    if (companies)
        m_cboFirmaSearch->setCurrentIndex(companyItemIndex(iUserFirmenID, iFirmenBlock));
    else
        m_chkFirmenBezug->setChecked(false);
}

void AccessPage::openQueries()
{
    m_dm.MakeSQLJyvUse3Lookup();
}
