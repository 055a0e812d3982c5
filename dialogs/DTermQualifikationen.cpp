/*
 * Describes the QUALIFIKATION parameter rows as a list of one visible column and opens ListEditor
 * on it, loading the rows as the last step of the constructor.
 */
#include "dialogs/DTermQualifikationen.h"

ListDeclaration qualificationList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("QUALIFIKATION");
    spec.rows = 99;
    spec.columns = {{QStringLiteral("Überschriften"), QStringLiteral("PARAMTEXT1"), 360}};
    spec.loadOrder = QStringLiteral("PARAMTEXT1");
    spec.variant = ListVariant::Position;
    // These columns have no column in the grid, so they are named separately.
    spec.keptColumns = {QStringLiteral("PARAMINT1"), QStringLiteral("PARAMTEXT2"),
                        QStringLiteral("PARAMTEXT3")};
    return spec;
}

TDlgTermQualifikationen::TDlgTermQualifikationen(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgTermQualifikationen"), qry, qualificationList())
{
    setWindowTitle(QStringLiteral("Qualifikationen für DaduduZudevez"));
    resize(420, 520);
    loadList();
}
