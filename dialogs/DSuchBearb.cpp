/*
 * Lets the user search staff and resources and hands the chosen row's fields to the opener. The
 * constructor builds the search field, sort label, filters and grid, and takes the sort field and
 * the free-staff choice from the profile. Showing the dialog runs the first search, and a click on
 * a filter runs it again. MakeSQL reads its input from the widgets each time, so they are the
 * search state; the destructor stores the sort field and check box.
 */
#include "dialogs/DSuchBearb.h"

#include "dialogs/RadioGroup.h"
#include "lib/grid/xTwwDbGrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

using namespace picklist;

namespace {

// Row colour of every second row ($009FFFFF).
const QColor kSecondRowColour(0xFF, 0xFF, 0x9F);

} // namespace

TDlgSuchBearb::TDlgSuchBearb(QWidget* parent, DbConnection* connection)
    : PickListDialog(parent, QStringLiteral("DlgSuchBearb"), connection)
{
    setWindowTitle(QStringLiteral("Person/Ressource auswählen"));
    setMinimumWidth(1000);
    nameButtons(true);
    setMoveToCornerOnCtrlBreak(true);
    searchQuery()->setObjectName(QStringLiteral("qrySearch"));

    createSearchEdit(QStringLiteral("EditSearch"), QStringLiteral("&Suchen:"), SearchKeyRule{});
    createOrderByLabel(validSortField(bearbColumns(), readProfileString(QStringLiteral("OrderBy"), QString()),
                                      QString::fromLatin1(kBearbDefaultSort)));
    createMinimumLength(QStringLiteral("1"));

    auto* filters = new QWidget(this);
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    rgrpResArt = createResourceKindFilter(QStringLiteral("Filter"), m_kinds);
    chkFreieMitarbeiter = new QCheckBox(QStringLiteral("Auch freie Mitarbeiter anzeigen"), filters);
    chkFreieMitarbeiter->setObjectName(QStringLiteral("chkFreieMitarbeiter"));
    chkFreieMitarbeiter->setChecked(readProfileInteger(QStringLiteral("chkFreieMitarbeiter"), 0) != 0);
    row->addWidget(rgrpResArt);
    row->addWidget(chkFreieMitarbeiter);
    row->addStretch(1);
    contentLayout()->addWidget(filters);

    createGrid(QStringLiteral("grdPers"), bearbColumns());
    setSortTitleEmphasis(true);
    xSetAllGridCellColors(grid(), kSecondRowColour);

    // idClicked reports clicks by the user, not checks made in code. An opener can therefore
    // preset the kind with setResourceKind without starting a query; loadOnShow runs it later.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this] {
        showFreeStaffChoice();
        MakeSQL();
    });
    connect(chkFreieMitarbeiter, &QCheckBox::clicked, this, &TDlgSuchBearb::MakeSQL);
}

// The child widgets still exist here, because QWidget deletes them only in its own destructor,
// which runs after this body.
TDlgSuchBearb::~TDlgSuchBearb()
{
    writeProfileString(QStringLiteral("OrderBy"), labOrderBy()->text());
    writeProfileInteger(QStringLiteral("chkFreieMitarbeiter"), chkFreieMitarbeiter->isChecked() ? 1 : 0);
}

int TDlgSuchBearb::resourceKind() const
{
    // checkedId() is -1 while no button is checked; max turns that into kAllKinds, and a checked
    // kind such as 3 stays 3.
    return std::max(m_kinds->checkedId(), int(kAllKinds));
}

void TDlgSuchBearb::setResourceKind(int kind)
{
    checkRadioId(*m_kinds, kind);
    showFreeStaffChoice();
}

QString TDlgSuchBearb::qrySearchKURZZEICHEN() const
{
    return currentText(QStringLiteral("KURZZEICHEN"));
}

QString TDlgSuchBearb::qrySearchVORNAME() const
{
    return currentText(QStringLiteral("VORNAME"));
}

QString TDlgSuchBearb::qrySearchNACHNAME() const
{
    return currentText(QStringLiteral("NACHNAME"));
}

int TDlgSuchBearb::qrySearchPERSNR() const
{
    return currentInteger(QStringLiteral("PERSNR"));
}

void TDlgSuchBearb::showFreeStaffChoice()
{
    // Hiding does not uncheck the box: MakeSQL passes its state on for the other kinds too.
    chkFreieMitarbeiter->setVisible(resourceKind() == kPersons);
}

void TDlgSuchBearb::loadOnShow()
{
    showFreeStaffChoice();
    MakeSQL();
    searchEdit()->setFocus();
}

void TDlgSuchBearb::MakeSQL()
{
    const std::optional<QString> text = searchTextToRun();
    if (!text)
        return;
    if (labOrderBy()->text().isEmpty())
        labOrderBy()->setText(QString::fromLatin1(kBearbDefaultSort));
    const int kind = resourceKind();
    const bool freeStaff = chkFreieMitarbeiter->isChecked();
    openSearch(
        bearbSearchStatement(labOrderBy()->text(), *text, kind, freeStaff),
        [this, kind, freeStaff] {
            // The label must follow the fallback order, since the next search and the destructor
            // read the sort field from it. The captured kind and freeStaff keep the filter the
            // same in both statements.
            labOrderBy()->setText(QString::fromLatin1(kBearbDefaultSort));
            return bearbFallbackStatement(kind, freeStaff);
        },
        QStringLiteral("Tabelle konnte nicht geöffnet werden."));
}
