/*
 * Builds a dialog whose grid shows the rows of ~JYVUSERGRUPPE, loaded at the end of the
 * constructor. save() copies the name and ID of the current row into the members that the
 * accessors read; without a current row it refuses and leaves them as they were.
 */
#include "admin/DSuchBenutzergruppen.h"

#include <QTableView>

namespace {

const picklist::PickColumns& pickedGroupColumns()
{
    static const picklist::PickColumns columns{
        {QStringLiteral("GRUPPENNAME"), QStringLiteral("Gruppenname"), 40},
        {QStringLiteral("ID"), QStringLiteral("ID"), 8, FieldKind::Integer}};
    return columns;
}

} // namespace

TDlgSuchBenutzergruppen::TDlgSuchBenutzergruppen(QWidget* parent, DbConnection* connection)
    : PickListDialog(parent, QStringLiteral("DlgSuchBenutzergruppen"), connection)
{
    setWindowTitle(QStringLiteral("Benutzergruppen"));
    nameButtons(false);
    searchQuery()->setObjectName(QStringLiteral("qryGruppen"));
    // The search field is shown but runs no search.
    createSearchEdit(QStringLiteral("EditSearch"), QStringLiteral("&Suchen:"), std::nullopt);
    createGrid(QStringLiteral("grdMain"), pickedGroupColumns());
    setPlacementFromProfile();
    // Called last, when the grid and its columns exist; inside a constructor this virtual call
    // reaches this class's own version.
    MakeSQL();
}

void TDlgSuchBenutzergruppen::MakeSQL()
{
    openSearch({QStringLiteral("Select * FROM ~JYVUSERGRUPPE order by GRUPPENNAME")});
}

bool TDlgSuchBenutzergruppen::save()
{
    if (!grid()->currentIndex().isValid())
        return false;
    m_sAuswahl = currentText(QStringLiteral("GRUPPENNAME"));
    m_iAuswahlID = currentInteger(QStringLiteral("ID"));
    return true;
}
