/*
 * Declares a nine-row list of sort number and caption, and opens it in the shared list editor. The
 * rows are read during construction, after title and size are set.
 */
#include "dialogs/DEingabeParamAuftragMaterial.h"

ListDeclaration orderMaterialList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("AUFTRMAT");
    spec.rows = 9;
    spec.columns = {{QStringLiteral("Sortierung"), QStringLiteral("PARAMINT1"), 90, ListCellKind::Integer},
                    {QStringLiteral("Bezeichnung"), QStringLiteral("PARAMTEXT1"), 320}};
    // Index into spec.columns from 0: the caption, so a sort number alone does not decide.
    spec.decidingColumn = 1;
    spec.loadOrder = QStringLiteral("PARAMINT1");
    spec.variant = ListVariant::RowNumber;
    return spec;
}

TDlgEingabeParamAuftragMaterial::TDlgEingabeParamAuftragMaterial(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgEingabeParamAuftragMaterial"), qry, orderMaterialList())
{
    setWindowTitle(QStringLiteral("Eingabe"));
    resize(460, 520);
    loadList();
}
