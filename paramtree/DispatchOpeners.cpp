// The editor entries of the tree: which dialog each node opens, what it sets
// before showing it, what it reads back after and which journal rows it writes.

#include "dialogs/DFirmenstamm.h"
#include "dialogs/DTextAutoZusatzKapitel.h"
#include "dialogs/DTransportGenehmigungsZeitraum.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/DispatchPatterns.h"
#include "paramtree/DispatchTypes.h"
#include "paramtree/DispatchValues.h"

#include <QDialog>
#include <QLineEdit>

#include <map>
#include <memory>

namespace dispatch {

namespace {

const QString kSomewhatChanged = QStringLiteral("Parameter wurde möglicherweise geändert.");
const QString kEdited = QStringLiteral("Parameter wurde bearbeitet");

EditorSpec usual(const QString& className)
{
    EditorSpec spec;
    spec.className = className;
    return spec;
}

EditorSpec withText(const QString& className, const QString& text,
                    EditorJournal when = EditorJournal::AnyResult)
{
    EditorSpec spec = usual(className);
    spec.journal = text == kProtokollText ? JournalSpec{} : JournalSpec::text(text);
    spec.journalWhen = when;
    return spec;
}

EditorSpec editMode(EditorSpec spec, bool captionFromNode = false)
{
    spec.editMode = true;
    spec.captionFromNode = captionFromNode;
    return spec;
}

EditorSpec with(EditorSpec spec, QList<PropertyAssignment> before)
{
    spec.before = std::move(before);
    return spec;
}

// The text of a child control of the dialog ("text" of an edit or a label).
QString childText(QDialog& dialog, const QString& objectName)
{
    return requiredChild(dialog, objectName).property("text").toString();
}

// How a text reaches its literal: typed by the user (GetSQLString) or picked from
// stored names, kept exactly.
enum class TextOrigin
{
    Typed,
    Picked,
};

// PARAMTEXT1 of a row; a text longer than the column is refused, never cut.
void writeText1(EntryRun& run, const QString& name, const QString& variant, const QString& text,
                TextOrigin origin = TextOrigin::Typed)
{
    const int width = jyvParamTextWidth(QStringLiteral("PARAMTEXT1"));
    if (text.size() > width)
        throw DbError(tooLongMessage(name + QStringLiteral(" / ") + variant, width));
    const QString literal = origin == TextOrigin::Picked ? GetSQLStringExact(text) : GetSQLString(text);
    writeAssignments(run, ParamKey{name, variant}, {QStringLiteral("PARAMTEXT1=") + literal});
}

// Chapter text and print flag of the chapter added automatically to an order: OK
// writes what was changed (the text as typed, trimmed) and journals a changed text.
EditorSpec extraChapter()
{
    EditorSpec spec = withText(QStringLiteral("TDlgTextAutoZusatzKapitel"),
                               QStringLiteral("Text für autom.angelegtes Zusatz-Kapitel wurde gändert"),
                               EditorJournal::OnlyOnOk);
    static const char* const kLoaded = "loadedKapitelBezeichnung";
    static const char* const kLoadedFlag = "loadedDruckkennzeichen";
    static const char* const kMissing = "extraChapterMissing";
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        dialog.setProperty(kMissing,
                           !CheckParam(run.qry(), QStringLiteral("ExtraPosText"), QStringLiteral("1")));
        // The text exactly as stored, outer blanks too.
        const auto row = readParamRow(run.qry(), QStringLiteral("ExtraPosText"), QStringLiteral("1"),
                                      {"PARAMTEXT1", "PARAMINT1"});
        const QString text = row ? row->value(QStringLiteral("PARAMTEXT1")).toString() : QString();
        const int flag = row ? row->value(QStringLiteral("PARAMINT1")).toInt() : 0;
        dialog.setProperty(kLoaded, text);
        dialog.setProperty(kLoadedFlag, flag);
        if (auto* dlg = qobject_cast<TDlgTextAutoZusatzKapitel*>(&dialog)) {
            dlg->editKapitelBezeichnung->setText(text);
            dlg->setItemIndex(flag);
        }
    };
    spec.after = [](EntryRun& run, QDialog& dialog, int result) {
        auto* dlg = qobject_cast<TDlgTextAutoZusatzKapitel*>(&dialog);
        if (result != kResultSaved || !dlg)
            return false;
        const QString text = dlg->editKapitelBezeichnung->text();
        const bool textChanged = text != dialog.property(kLoaded).toString();
        // A missing row is written whole.
        const bool missing = dialog.property(kMissing).toBool();
        QStringList assignments;
        if (textChanged || missing)
            assignments << QStringLiteral("PARAMTEXT1=") + GetSQLString(text.trimmed());
        if (missing || dlg->itemIndex() != dialog.property(kLoadedFlag).toInt())
            assignments << QStringLiteral("PARAMINT1=") + GetSQLInt(dlg->itemIndex());
        if (!assignments.isEmpty())
            writeAssignments(run, ParamKey{QStringLiteral("ExtraPosText"), QStringLiteral("1")}, assignments);
        return textChanged && text.trimmed() != dialog.property(kLoaded).toString();
    };
    return spec;
}

// The rows of the time recording's groups and the labels of the pick dialog that show them.
const QList<QPair<QString, QString>>& timeRecordingGroupRows()
{
    static const QList<QPair<QString, QString>> rows{
        {QStringLiteral("OBERGRUPPE"), QStringLiteral("labOberGruppe")},
        {QStringLiteral("GRUPPE"), QStringLiteral("labGruppe")},
        {QStringLiteral("UNTGRUPPE"), QStringLiteral("labGru2")},
    };
    return rows;
}

// Group, upper group and sub-group of the time recording, as the pick dialog shows them.
// The dialog opens on the stored groups; OK writes the groups that differ from them,
// as the tree names them (the names are keys of the article groups).
EditorSpec timeRecordingGroups()
{
    EditorSpec spec = withText(QStringLiteral("TDlgGruppeWahl"), kProtokollText, EditorJournal::OnlyOnOk);
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        for (const auto& [variant, label] : timeRecordingGroupRows()) {
            const auto row = readParamRow(run.qry(), QStringLiteral("ZEITERF"), variant, {"PARAMTEXT1"});
            const QString stored = row ? row->value(QStringLiteral("PARAMTEXT1")).toString() : QString();
            requiredChild(dialog, label).setProperty("text", stored);
            dialog.setProperty(qPrintable(QStringLiteral("stored") + variant),
                               row ? QVariant(stored) : QVariant());
        }
    };
    spec.after = [](EntryRun& run, QDialog& dialog, int result) {
        if (result != kResultSaved)
            return false;
        bool wrote = false;
        for (const auto& [variant, label] : timeRecordingGroupRows()) {
            const QString chosen = childText(dialog, label);
            const QVariant stored = dialog.property(qPrintable(QStringLiteral("stored") + variant));
            if (stored.isValid() && stored.toString() == chosen)
                continue;
            writeText1(run, QStringLiteral("ZEITERF"), variant, chosen, TextOrigin::Picked);
            wrote = true;
        }
        return wrote;
    };
    return spec;
}

// Days of the transport approval period: 7 when missing or below 1. A refused read
// ends the entry before the dialog opens: OK would store 7 over the days stored. The
// stored days are shown whole; OK on them writes nothing.
EditorSpec transportApprovalDays()
{
    constexpr int kDefaultDays = 7;
    static const char* const kShown = "shownDays";
    EditorSpec spec = withText(QStringLiteral("TDlgTransportGenehmigungsZeitraum"), kProtokollText,
                               EditorJournal::OnlyOnOk);
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        int code = 0;
        QString message;
        const bool stored = CheckParam(run.qry(), QStringLiteral("TransGenehmZeit"), QStringLiteral("1"));
        const int days = GetParamInt1(run.qry(), QStringLiteral("TransGenehmZeit"), QStringLiteral("1"),
                                      kDefaultDays, code, message);
        if (code != 0)
            throw DbError(message);
        const QString shown = QString::number(days);
        // Without a row OK stores the days shown.
        dialog.setProperty(kShown, stored && days >= 1 ? shown : QString());
        if (auto* dlg = qobject_cast<TDlgTransportGenehmigungsZeitraum*>(&dialog))
            dlg->showStoredDays(shown);
        else if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("edZeitraumTage")))
            edit->setText(shown);
    };
    spec.after = [](EntryRun& run, QDialog& dialog, int result) {
        if (result != kResultSaved)
            return false;
        const QString text = childText(dialog, QStringLiteral("edZeitraumTage"));
        if (text == dialog.property(kShown).toString())
            return false;
        const std::optional<int> typed = parseInteger(text, false);
        const int days = typed && *typed >= 1 ? *typed : kDefaultDays;
        writeInt1(run, ParamKey{QStringLiteral("TransGenehmZeit"), QStringLiteral("1")}, days);
        return true;
    };
    return spec;
}

// The qualification that goes with a switched-on check (opened by the choice entry):
// it opens on the stored qualification, and OK on that one or a cancel keeps it.
EditorSpec qualificationOf(const QString& switchName)
{
    auto stored = std::make_shared<QString>();
    EditorSpec spec = usual(QStringLiteral("TDlgAuswahlParameter"));
    spec.before = {{QStringLiteral("Label1"), "text", QStringLiteral("Qualifikation dazu auswählen:")},
                   {{}, "sPARAMNAME", QStringLiteral("QUALIFIKATION")}};
    spec.journal = JournalSpec::none();
    spec.prepare = [switchName, stored](EntryRun& run, QDialog& dialog) {
        *stored = GetParamText1(run.qry(), switchName, QStringLiteral("1"), {});
        requiredChild(dialog, QStringLiteral("fldInput")).setProperty("text", *stored);
    };
    spec.after = [switchName, stored](EntryRun& run, QDialog& dialog, int result) {
        const QString chosen = childText(dialog, QStringLiteral("fldInput"));
        if (result == kResultSaved && chosen != *stored)
            writeText1(run, switchName, QStringLiteral("1"), chosen);
        return false;
    };
    return spec;
}

// The user reminded of orders: one row with the chosen user's short name. The list
// opens on the stored user; OK on that user, or with no user chosen, keeps the rows.
EditorSpec orderReminderUser()
{
    auto stored = std::make_shared<QString>();
    EditorSpec spec = with(usual(QStringLiteral("TDlgSuchJyvUser")), {{{}, "iJyvUserGruppe_ID", 0}});
    spec.journal = JournalSpec::none();
    spec.prepare = [stored](EntryRun& run, QDialog& dialog) {
        const auto row =
            readParamRow(run.qry(), QStringLiteral("AuftrErinnUser"), QStringLiteral("1"), {"PARAMTEXT1"});
        *stored = row ? row->value(QStringLiteral("PARAMTEXT1")).toString() : QString();
        dialog.setProperty("sStartKurzname", *stored);
    };
    spec.after = [stored](EntryRun& run, QDialog& dialog, int result) {
        if (result != kResultSaved)
            return false;
        const QString user = dialog.property("sAuswahlEiner").toString();
        if (user.trimmed().isEmpty() || user.trimmed().compare(stored->trimmed(), Qt::CaseInsensitive) == 0)
            return false;
        deleteRows(run, ParamKey{QStringLiteral("AuftrErinnUser"), {}}, DeleteScope::AllRows);
        // The short name as the user list holds it.
        writeText1(run, QStringLiteral("AuftrErinnUser"), QStringLiteral("1"), user, TextOrigin::Picked);
        return false;
    };
    return spec;
}

EditorSpec consentDepartments()
{
    EditorSpec spec = withText(QStringLiteral("TDlgMIZustimmungsAbteilungen"), kEdited);
    spec.prepare = [](EntryRun& run, QDialog& dialog) {
        dialog.setProperty("iFirmenID", run.company().number);
        dialog.setProperty("sFirmenID", run.company().suffix);
    };
    return spec;
}

// Company texts, form titles and report engines: OK journals only when it stored
// something; Abbrechen journals as with every usual editor.
EditorSpec companyFormTexts()
{
    EditorSpec spec = usual(QStringLiteral("TDlgFirmenstamm"));
    spec.after = [](EntryRun&, QDialog& dialog, int result) {
        const auto* dlg = qobject_cast<const TDlgFirmenstamm*>(&dialog);
        return result != kResultSaved || !dlg || dlg->storedChanges();
    };
    return spec;
}

EditorSpec flagOptions(int tableChoice)
{
    EditorSpec spec =
        with(usual(QStringLiteral("TDlgKennzeichenOptionen")), {{{}, "iTabellenWahl", tableChoice}});
    spec.applicationOwner = true;
    return spec;
}

const std::map<int, EditorSpec>& openers()
{
    static const std::map<int, EditorSpec> table = [] {
        std::map<int, EditorSpec> t;
        t[4] = editMode(withText(QStringLiteral("TDlgMwst"), kProtokollText), true);
        t[5] = editMode(withText(QStringLiteral("TDlgWaehrungen"), kProtokollText), true);
        t[10] = withText(QStringLiteral("TDlgUeberschriften"),
                         QStringLiteral("Parameter wurde wahrscheinlich bearbeitet"));
        t[18] = usual(QStringLiteral("TDlgAuftrKennz"));
        t[19] = extraChapter();
        t[20] = editMode(usual(QStringLiteral("TDlgAuftrNrKreise")));
        t[21] = editMode(usual(QStringLiteral("TDlgRechNrKreise")));
        t[29] = companyFormTexts();
        t[30] = flagOptions(1);
        t[31] = flagOptions(2);
        t[37] = usual(QStringLiteral("TDlgEingRechBemZeile"));
        t[39] = usual(QStringLiteral("TDlgBanken"));
        const QStringList folders{
            QStringLiteral("TDlgEingDokOrdner"),     QStringLiteral("TDlgEingDokOrdnerAdr"),
            QStringLiteral("TDlgEingDokOrdnerBest"), QStringLiteral("TDlgEingDokOrdnerMahn"),
            QStringLiteral("TDlgEingDokOrdnerRep"),  QStringLiteral("TDlgEingDokOrdnerFakt")};
        for (int i = 0; i < folders.size(); ++i)
            t[60 + i] = usual(folders.at(i));
        t[80] = usual(QStringLiteral("TDlgEMailSignatur"));
        t[81] = usual(QStringLiteral("TDlgLiefschNrFormat"));
        t[90] = usual(QStringLiteral("TDlgTermGruppen"));
        t[91] = usual(QStringLiteral("TDlgTermQualifikationen"));
        t[99] = usual(QStringLiteral("TDlgZeitTaetigkeiten"));
        t[101] = usual(QStringLiteral("TDlgAuftrTermine"));
        t[107] = usual(QStringLiteral("TDlgAuftrBudgetVorl"));
        t[110] = usual(QStringLiteral("TDlgProvisionen"));
        t[112] = usual(QStringLiteral("TDlgPhoneParam"));
        t[114] = usual(QStringLiteral("TDlgEigentuemer"));
        t[117] = usual(QStringLiteral("TDlgEingDatNameAuftrDok"));
        t[123] = usual(QStringLiteral("TDlgEingVerwZweck"));
        t[132] = editMode(usual(QStringLiteral("TDlgProjNrKreise")));
        t[140] = usual(QStringLiteral("TDlgFerKalkParam"));
        t[145] = usual(QStringLiteral("TDlgDigiDokArchParam"));
        t[153] = usual(QStringLiteral("TDlgArtEinheit"));
        t[158] = usual(QStringLiteral("TDlgStandardFertKalkArtikel"));
        t[160] = usual(QStringLiteral("TDlgDATEVKontenrahmenDebitoren"));
        t[161] = usual(QStringLiteral("TDlgDATEVKontenrahmenKreditoren"));
        t[162] = usual(QStringLiteral("TDlgEingDokFertigung"));
        t[167] = usual(QStringLiteral("TDlgSMSEinstellungen"));
        t[168] = usual(QStringLiteral("TDlgEingDokProjekte"));
        t[175] = timeRecordingGroups();
        t[179] = usual(QStringLiteral("TDlgHelferQualifikationen"));
        t[180] = transportApprovalDays();
        t[181] = usual(QStringLiteral("TDlgAuftragsarten"));
        t[203] = usual(QStringLiteral("TDlgPruefzettelAbfragen"));
        EditorSpec qualifications =
            withText(QStringLiteral("TDlgDetaillierteQualifikationen"), kProtokollText);
        qualifications.otherResultText = kSomewhatChanged;
        t[208] = qualifications;
        t[224] = usual(QStringLiteral("TDlgEingabeParamAuftragMaterial"));
        t[225] =
            withText(QStringLiteral("TDlgZonen_Einsatzgebiete"), kProtokollText, EditorJournal::OnlyOnOk);
        t[258] = qualificationOf(QStringLiteral("AusLagGenPfl"));
        t[259] = qualificationOf(QStringLiteral("AusKontrPfl"));
        t[260] = qualificationOf(QStringLiteral("AusVerlaPfl"));
        t[280] = usual(QStringLiteral("TDlgEingabeParamArtikle_ZusInfo"));
        t[281] = usual(QStringLiteral("TDlgArtikelDokumente"));
        t[293] = usual(QStringLiteral("TDlgAuftrAbsageGruende"));
        t[294] = usual(QStringLiteral("TDlgMitbewerber"));
        t[295] = with(usual(QStringLiteral("TDlgEingabeLogistikKennzeichen")),
                      {{{}, "sBereich", QStringLiteral("L")}});
        t[296] = with(usual(QStringLiteral("TDlgEingabeLogistikKennzeichen")),
                      {{{}, "sBereich", QStringLiteral("T")}});
        EditorSpec followUp = with(usual(QStringLiteral("TDlgEingabeParamText1Universal")),
                                   {{{}, "sParamName", QStringLiteral("CRM_NV_TEXT")}});
        followUp.caption = QStringLiteral("Hinweise für Nachverfolgung");
        t[297] = followUp;
        t[300] = usual(QStringLiteral("TDlgRepaGrund"));
        t[307] = usual(QStringLiteral("TDlgEingDatNameBestellDok"));
        t[324] = consentDepartments();
        t[325] = withText(QStringLiteral("TDlgProjektTimingArten"), kEdited);
        t[326] = usual(QStringLiteral("TDlgEingDokOrdnerEingRech"));
        t[336] = usual(QStringLiteral("TDlgTerminarten"));
        t[362] = orderReminderUser();
        t[371] = usual(QStringLiteral("TDlgArtikelKennz"));
        return t;
    }();
    return table;
}

// Opened by a choice entry, not by the node itself.
bool isFollowUp(int node)
{
    return node == 132 || node == 258 || node == 259 || node == 260;
}

// Company signature: first the company's signature number (for users of a company),
// then the signature editor for it.
void companySignature(EntryRun& run)
{
    int number = 0;
    if (run.state().iUserFirmenID >= 0) {
        EditorSpec choice = usual(QStringLiteral("TDlgFirmensignaturAuswahl"));
        choice.journal = JournalSpec::none();
        choice.after = [&number](EntryRun&, QDialog& dialog, int result) {
            if (result == kResultSaved)
                number = dialog.property("iEmail_Firmensignatur_Auswahl").toInt();
            return false;
        };
        runEditor(run, choice);
        if (number < 1)
            return;
    }
    runEditor(run, with(usual(QStringLiteral("TDlgEMailSignaturFR")),
                        {{{}, "iEmail_Firmensignatur_Auswahl", number}}));
}

} // namespace

const EditorSpec* editorOpener(int node)
{
    const auto it = openers().find(node);
    return it == openers().end() ? nullptr : &it->second;
}

void addEditorOpeners(DispatchTable& table)
{
    for (const auto& [node, spec] : openers())
        if (!isFollowUp(node))
            table.add(node, spec);
    table.add(279, DirectSpec{companySignature});
}

} // namespace dispatch
