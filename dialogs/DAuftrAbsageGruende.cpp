/*
 * Sets up ListEditor for a single column of up to 99 reasons and loads it on construction.
 */
#include "dialogs/DAuftrAbsageGruende.h"

ListDeclaration cancellationReasonList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("AUFTRABSAGE");
    spec.rows = 99;
    spec.columns = {{QStringLiteral("Absage-Gründe"), QStringLiteral("PARAMTEXT1"), 360}};
    // Rows are read in the order of PARAMVARIANTE, not sorted by their text.
    spec.loadOrder = QStringLiteral("PARAMVARIANTE");
    spec.variant = ListVariant::QuotedPosition;
    spec.int1 = ListInt1::Position;
    return spec;
}

TDlgAuftrAbsageGruende::TDlgAuftrAbsageGruende(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgAuftrAbsageGruende"), qry, cancellationReasonList())
{
    setWindowTitle(QStringLiteral("Absage-Begründungen"));
    resize(420, 520);
    loadList();
}
