/*
 * Describes a one-column list to the shared list editor; the constructor passes zoneList() to the
 * base class, sets its own options and loads the rows last.
 */
#include "dialogs/DZonen_Einsatzgebiete.h"

ListDeclaration zoneList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("EINSATZGEBIETE");
    spec.rows = 99;
    ListColumn zone{QStringLiteral("Zonen für Einsatzgebiete"), QStringLiteral("PARAMTEXT1"), 360};
    // The refusal text below spells out the 20 itself, so the two must change together.
    zone.maxChars = 20;
    zone.tooLongMessage = QStringLiteral(
        "Einsatzgebiete können nicht gespeichert werden,[LF]sie dürfen max. 20 Zeichen enthalten.[LF][LF]Das "
        "Einsatzgebiet \"[S]\" ist zu lang![LF]");
    spec.columns = {zone};
    spec.loadOrder = QStringLiteral("PARAMTEXT1");
    spec.variant = ListVariant::Position;
    return spec;
}

TDlgZonen_Einsatzgebiete::TDlgZonen_Einsatzgebiete(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgZonen_Einsatzgebiete"), qry, zoneList())
{
    setWindowTitle(QStringLiteral("Zonen für Einsatzgebiete"));
    resize(420, 520);
    setDoubleClickSaves(false);
    loadList();
}
