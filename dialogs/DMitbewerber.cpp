/*
 * Declares the competitors as a list with one text column and 99 rows, and builds the dialog that
 * edits them from this declaration.
 */
#include "dialogs/DMitbewerber.h"

ListDeclaration competitorList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("MITBEWERBER");
    spec.rows = 99;
    spec.columns = {{QStringLiteral("Mitbewerber"), QStringLiteral("PARAMTEXT1"), 360}};
    spec.loadOrder = QStringLiteral("PARAMVARIANTE");
    spec.variant = ListVariant::QuotedPosition;
    spec.int1 = ListInt1::Position;
    return spec;
}

TDlgMitbewerber::TDlgMitbewerber(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgMitbewerber"), qry, competitorList())
{
    setWindowTitle(QStringLiteral("Mitbewerber"));
    resize(420, 520);
    // Loads in the constructor, so a failing read already shows up there.
    loadList();
}
