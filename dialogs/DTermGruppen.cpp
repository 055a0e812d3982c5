/*
 * Edits the TERMGRUPPEN list: appointmentGroupList describes its single text column, loaded in the
 * order of that same field, and the constructor hands this description to ListEditor before
 * loading the rows.
 */
#include "dialogs/DTermGruppen.h"

ListDeclaration appointmentGroupList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("TERMGRUPPEN");
    spec.rows = 99;
    spec.columns = {{QStringLiteral("Termingruppen"), QStringLiteral("PARAMTEXT1"), 360}};
    spec.loadOrder = QStringLiteral("PARAMTEXT1");
    spec.variant = ListVariant::Position;
    return spec;
}

TDlgTermGruppen::TDlgTermGruppen(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgTermGruppen"), qry, appointmentGroupList())
{
    setWindowTitle(QStringLiteral("Termingruppen"));
    resize(420, 520);
    loadList();
}
