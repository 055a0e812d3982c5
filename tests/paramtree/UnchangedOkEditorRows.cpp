// Rows of tst_unchangedok for the nodes that open editor dialogs and list editors:
// the dialog opened over hostile stored rows and closed with OK without a change.
#include "tests/paramtree/UnchangedOkRows.h"

namespace unchangedok {

namespace {

// The editor nodes whose rows are still to be written, each with the dialog it opens.
const QList<QPair<int, QString>>& editorNodes()
{
    static const QList<QPair<int, QString>> nodes{
        {4, "TDlgMwst"},
        {5, "TDlgWaehrungen"},
        {10, "TDlgUeberschriften"},
        {18, "TDlgAuftrKennz"},
        {20, "TDlgAuftrNrKreise"},
        {21, "TDlgRechNrKreise"},
        {29, "TDlgFirmenstamm"},
        {30, "TDlgKennzeichenOptionen"},
        {31, "TDlgKennzeichenOptionen"},
        {37, "TDlgEingRechBemZeile"},
        {39, "TDlgBanken"},
        {60, "TDlgEingDokOrdner"},
        {61, "TDlgEingDokOrdnerAdr"},
        {62, "TDlgEingDokOrdnerBest"},
        {63, "TDlgEingDokOrdnerMahn"},
        {64, "TDlgEingDokOrdnerRep"},
        {65, "TDlgEingDokOrdnerFakt"},
        {80, "TDlgEMailSignatur"},
        {81, "TDlgLiefschNrFormat"},
        {90, "TDlgTermGruppen"},
        {91, "TDlgTermQualifikationen"},
        {99, "TDlgZeitTaetigkeiten"},
        {101, "TDlgAuftrTermine"},
        {107, "TDlgAuftrBudgetVorl"},
        {110, "TDlgProvisionen"},
        {112, "TDlgPhoneParam"},
        {114, "TDlgEigentuemer"},
        {117, "TDlgEingDatNameAuftrDok"},
        {123, "TDlgEingVerwZweck"},
        {140, "TDlgFerKalkParam"},
        {145, "TDlgDigiDokArchParam"},
        {153, "TDlgArtEinheit"},
        {158, "TDlgStandardFertKalkArtikel"},
        {160, "TDlgDATEVKontenrahmenDebitoren"},
        {161, "TDlgDATEVKontenrahmenKreditoren"},
        {162, "TDlgEingDokFertigung"},
        {167, "TDlgSMSEinstellungen"},
        {168, "TDlgEingDokProjekte"},
        {179, "TDlgHelferQualifikationen"},
        {181, "TDlgAuftragsarten"},
        {203, "TDlgPruefzettelAbfragen"},
        {208, "TDlgDetaillierteQualifikationen"},
        {224, "TDlgEingabeParamAuftragMaterial"},
        {225, "TDlgZonen_Einsatzgebiete"},
        {279, "TDlgFirmensignaturAuswahl, TDlgEMailSignaturFR"},
        {280, "TDlgEingabeParamArtikle_ZusInfo"},
        {281, "TDlgArtikelDokumente"},
        {293, "TDlgAuftrAbsageGruende"},
        {294, "TDlgMitbewerber"},
        {295, "TDlgEingabeLogistikKennzeichen"},
        {296, "TDlgEingabeLogistikKennzeichen"},
        {297, "TDlgEingabeParamText1Universal"},
        {300, "TDlgRepaGrund"},
        {307, "TDlgEingDatNameBestellDok"},
        {324, "TDlgMIZustimmungsAbteilungen"},
        {325, "TDlgProjektTimingArten"},
        {326, "TDlgEingDokOrdnerEingRech"},
        {336, "TDlgTerminarten"},
        {371, "TDlgArtikelKennz"},
    };
    return nodes;
}

} // namespace

QList<UnchangedRow> editorRows()
{
    QList<UnchangedRow> rows;
    for (const auto& [node, dialog] : editorNodes()) {
        UnchangedRow row;
        row.node = node;
        row.notOpened = QStringLiteral("Editor-Dialog %1: Zeilen folgen").arg(dialog);
        rows << row;
    }
    return rows;
}

} // namespace unchangedok
