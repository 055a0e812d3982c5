// Rows of tst_unchangedok for the grid and option editors.
#include "tests/paramtree/UnchangedOkRows.h"

namespace unchangedok {

namespace {

// The nodes whose rows are still to be written, each with the dialog it opens.
const QList<QPair<int, QString>>& pendingNodes()
{
    static const QList<QPair<int, QString>> nodes{
        {18, "TDlgAuftrKennz"},
        {30, "TDlgKennzeichenOptionen"},
        {31, "TDlgKennzeichenOptionen"},
        {101, "TDlgAuftrTermine"},
        {110, "TDlgProvisionen"},
        {112, "TDlgPhoneParam"},
        {140, "TDlgFerKalkParam"},
        {153, "TDlgArtEinheit"},
        {158, "TDlgStandardFertKalkArtikel"},
        {161, "TDlgDATEVKontenrahmenKreditoren"},
        {179, "TDlgHelferQualifikationen"},
        {295, "TDlgEingabeLogistikKennzeichen"},
        {296, "TDlgEingabeLogistikKennzeichen"},
        {300, "TDlgRepaGrund"},
        {324, "TDlgMIZustimmungsAbteilungen"},
        {325, "TDlgProjektTimingArten"},
        {336, "TDlgTerminarten"},
    };
    return nodes;
}

} // namespace

QList<UnchangedRow> gridAndOptionRows()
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
