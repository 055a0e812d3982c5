/*
 * Describes a list of six fixed rows as data and passes it to the shared list editor, which is
 * filled at the end of construction. The dialog adds just its title and size; the columns, limits
 * and storage of the rows follow from the declaration.
 */
#include "dialogs/DEingabeParamArtikle_ZusInfo.h"

ListDeclaration articleInfoCaptionList()
{
    ListDeclaration spec;
    spec.paramName = QStringLiteral("EINZ_ZUSINFO");
    spec.rows = 6;
    ListColumn standard{QStringLiteral("Standard Bez."), QString(), 180, ListCellKind::Label};
    standard.rowLabels = {QStringLiteral("Zus.Info 1 (Miete)"),   QStringLiteral("Zus.Info 2 (Miete)"),
                          QStringLiteral("Zus.Info 3 (Miete)"),   QStringLiteral("Zus.Info 1 (Verkauf)"),
                          QStringLiteral("Zus.Info 2 (Verkauf)"), QStringLiteral("Zus.Info 3 (Verkauf)")};
    ListColumn caption{QStringLiteral("Neue Bez."), QStringLiteral("PARAMTEXT1"), 320};
    caption.maxChars = 100;
    caption.tooLongMessage =
        QStringLiteral("Die Bezeichnung {[S]] enthält mehr als 100 Zeichen. [LF][LF]Allerdings "
                       "sind maximal NUR 100 Erlaubt. [LF][LF]");
    spec.columns = {standard, caption};
    // Counts from 0 in spec.columns, so 1 is the new caption and not the label column before it.
    spec.decidingColumn = 1;
    // One preset per row, in the order of rowLabels. The sale rows start again at 1: row 4 gets
    // "Zus.Info 1".
    spec.presets = {QStringLiteral("Zus.Info 1"), QStringLiteral("Zus.Info 2"), QStringLiteral("Zus.Info 3"),
                    QStringLiteral("Zus.Info 1"), QStringLiteral("Zus.Info 2"), QStringLiteral("Zus.Info 3")};
    spec.loadOrder = QStringLiteral("PARAMINT1");
    spec.variant = ListVariant::RowNumber;
    spec.int1 = ListInt1::RowNumber;
    return spec;
}

TDlgEingabeParamArtikle_ZusInfo::TDlgEingabeParamArtikle_ZusInfo(QWidget* parent, AdoQuery* qry)
    : ListEditor(parent, QStringLiteral("DlgEingabeParamArtikle_ZusInfo"), qry, articleInfoCaptionList())
{
    setWindowTitle(QStringLiteral("Eingabe"));
    resize(560, 300);
    loadList();
}
