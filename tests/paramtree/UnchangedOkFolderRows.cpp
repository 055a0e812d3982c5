// Rows of tst_unchangedok for the editors of document folders, file names, number ranges and texts.
#include "tests/paramtree/UnchangedOkRows.h"

namespace unchangedok {

namespace {

// The nodes whose rows are still to be written, each with the dialog it opens.
const QList<QPair<int, QString>>& pendingNodes()
{
    static const QList<QPair<int, QString>> nodes{
        {20, "TDlgAuftrNrKreise"},
        {21, "TDlgRechNrKreise"},
        {29, "TDlgFirmenstamm"},
        {37, "TDlgEingRechBemZeile"},
        {60, "TDlgEingDokOrdner"},
        {61, "TDlgEingDokOrdnerAdr"},
        {62, "TDlgEingDokOrdnerBest"},
        {63, "TDlgEingDokOrdnerMahn"},
        {64, "TDlgEingDokOrdnerRep"},
        {65, "TDlgEingDokOrdnerFakt"},
        {80, "TDlgEMailSignatur"},
        {117, "TDlgEingDatNameAuftrDok"},
        {145, "TDlgDigiDokArchParam"},
        {162, "TDlgEingDokFertigung"},
        {168, "TDlgEingDokProjekte"},
        {279, "TDlgFirmensignaturAuswahl, TDlgEMailSignaturFR"},
        {281, "TDlgArtikelDokumente"},
        {297, "TDlgEingabeParamText1Universal"},
        {307, "TDlgEingDatNameBestellDok"},
        {326, "TDlgEingDokOrdnerEingRech"},
    };
    return nodes;
}

} // namespace

QList<UnchangedRow> folderAndTextRows()
{
    QList<UnchangedRow> rows;
    for (const auto& [node, dialog] : pendingNodes()) {
        UnchangedRow row;
        row.node = node;
        row.notOpened = QStringLiteral("Editor-Dialog %1: Zeilen folgen").arg(dialog);
        rows << row;
    }
    return rows;
}

} // namespace unchangedok
