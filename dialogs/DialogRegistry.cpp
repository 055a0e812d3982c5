/*
 * Fills an EditorFactory with one creation function per dialog, stored under the dialog's class
 * name as text. The functions differ in what the dialog is given besides its owner: nothing, the
 * data module DM, the parameter query DM->qry1 or the program's connection. No dialog is built
 * during registration; DM and the connection are looked up when a creation function runs.
 * registerDialogEditors() is the entry point, calls the helpers above it and also gives
 * TDlgInputPara its two pickers.
 */
#include "dialogs/DArtEinheit.h"
#include "dialogs/DArtikelKennz.h"
#include "dialogs/DAuftrAbsageGruende.h"
#include "dialogs/DAuftrBudgetVorl.h"
#include "dialogs/DAuftrKennz.h"
#include "dialogs/DAuftrNrKreise.h"
#include "dialogs/DAuftrTermine.h"
#include "dialogs/DAuftragsarten.h"
#include "dialogs/DAuswahlParameter.h"
#include "dialogs/DAuswahlPersonen.h"
#include "dialogs/DBanken.h"
#include "dialogs/DDATEVKontenrahmen.h"
#include "dialogs/DDetaillierteQualifikationen.h"
#include "dialogs/DDigiDokArchParam.h"
#include "dialogs/DEMailSignatur.h"
#include "dialogs/DEMailSignaturFR.h"
#include "dialogs/DEigentuemer.h"
#include "dialogs/DEingDatName.h"
#include "dialogs/DEingDokOrdner.h"
#include "dialogs/DEingParamText.h"
#include "dialogs/DEingRechBemZeile.h"
#include "dialogs/DEingVerwZweck.h"
#include "dialogs/DEingabeLogistikKennzeichen.h"
#include "dialogs/DEingabeParamArtikle_ZusInfo.h"
#include "dialogs/DEingabeParamAuftragMaterial.h"
#include "dialogs/DEingabeParamText1Universal.h"
#include "dialogs/DFerKalkParam.h"
#include "dialogs/DFirmensignaturAuswahl.h"
#include "dialogs/DFirmenstamm.h"
#include "dialogs/DGruppeWahl.h"
#include "dialogs/DHelferQualifikationen.h"
#include "dialogs/DInputPara.h"
#include "dialogs/DKennzeichenOptionen.h"
#include "dialogs/DLiefschNrFormat.h"
#include "dialogs/DMIZustimmungsAbteilungen.h"
#include "dialogs/DMitbewerber.h"
#include "dialogs/DMwst.h"
#include "dialogs/DPhoneParam.h"
#include "dialogs/DProjNrKreise.h"
#include "dialogs/DProjektTimingArten.h"
#include "dialogs/DProvisionen.h"
#include "dialogs/DPruefzettelAbfragen.h"
#include "dialogs/DRechNrKreise.h"
#include "dialogs/DRepaGrund.h"
#include "dialogs/DSMSEinstellungen.h"
#include "dialogs/DStandardFertKalkArtikel.h"
#include "dialogs/DSuchFCodes.h"
#include "dialogs/DSuchJyvUser.h"
#include "dialogs/DTermGruppen.h"
#include "dialogs/DTermQualifikationen.h"
#include "dialogs/DTerminarten.h"
#include "dialogs/DTextAutoZusatzKapitel.h"
#include "dialogs/DTransportGenehmigungsZeitraum.h"
#include "dialogs/DUeberschriften.h"
#include "dialogs/DWaehrungen.h"
#include "dialogs/DZeitTaetigkeiten.h"
#include "dialogs/DZonen_Einsatzgebiete.h"
#include "dialogs/EditorFactory.h"
#include "dialogs/SingleRowEditor.h"
#include "lib/db/DataModul.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QWidget>

namespace {

// Hands on the picker's result unchanged, so an empty optional reaches the caller as such. The
// connection is asked for at each call and not kept.
std::optional<QString> pickPersons(QWidget* owner)
{
    return pickPersonShortNames(owner, programConnection());
}

// Runs the error code search as a modal dialog and returns the code first and its text second. The
// dialog lives on the stack, so both are taken out before it goes away.
std::optional<std::pair<QString, QString>> pickErrorCode(QWidget* owner)
{
    TDlgSuchFCodes dlg(owner, programConnection());
    // Every other way of closing the dialog counts as no choice. The caller can thus tell a
    // cancelled search from a saved one whose strings are empty.
    if (dlg.exec() != kResultSaved)
        return std::nullopt;
    return std::make_pair(dlg.tblSearchFehlercode(), dlg.tblSearchText());
}

// The slot editors: number ranges, order flags and check-sheet questions.
template <class Dialog> void addSlotEditor(EditorFactory& factory, const QString& className)
{
    // The lambda captures nothing and reads DM when the dialog is created. Registration may
    // therefore run before DM is set, and a later change of DM is seen by the next dialog. The
    // dialog type and its name are passed separately and nothing ties them together, so renaming a
    // class means changing both.
    factory.add(className, [](QWidget* owner) { return std::make_unique<Dialog>(owner, DM); });
}

// These dialogs receive the data module itself and not its parameter query, unlike the list
// editors below.
void registerSlotEditors(EditorFactory& factory)
{
    addSlotEditor<TDlgAuftrKennz>(factory, QStringLiteral("TDlgAuftrKennz"));
    addSlotEditor<TDlgAuftrNrKreise>(factory, QStringLiteral("TDlgAuftrNrKreise"));
    addSlotEditor<TDlgRechNrKreise>(factory, QStringLiteral("TDlgRechNrKreise"));
    addSlotEditor<TDlgProjNrKreise>(factory, QStringLiteral("TDlgProjNrKreise"));
    addSlotEditor<TDlgPruefzettelAbfragen>(factory, QStringLiteral("TDlgPruefzettelAbfragen"));
}

// An editor on the program's connection.
template <class Dialog> void addConnectionEditor(EditorFactory& factory, const QString& className)
{
    // programConnection() is called inside the lambda, so each dialog gets the connection in force
    // when it is opened, not the one at registration. The dialog is returned as a unique_ptr and
    // belongs to whoever receives it.
    factory.add(className,
                [](QWidget* owner) { return std::make_unique<Dialog>(owner, programConnection()); });
}

// The list editors on a string grid, each on the parameter query.
template <class Dialog> void addListEditor(EditorFactory& factory, const QString& className)
{
    // Without a data module the dialog is still created, with a null query: TDlgBanken opened
    // while DM is null gets nullptr instead of a read through a null pointer. The expression is
    // the same as in parameterQuery() further down, so a change to one belongs in the other.
    factory.add(className,
                [](QWidget* owner) { return std::make_unique<Dialog>(owner, DM ? DM->qry1 : nullptr); });
}

// A new list editor needs a constructor taking owner and query in that order, its header above and
// one line here. The two DATEV entries are separate classes, each with its own name.
void registerListEditors(EditorFactory& factory)
{
    addListEditor<TDlgUeberschriften>(factory, QStringLiteral("TDlgUeberschriften"));
    addListEditor<TDlgBanken>(factory, QStringLiteral("TDlgBanken"));
    addListEditor<TDlgTermGruppen>(factory, QStringLiteral("TDlgTermGruppen"));
    addListEditor<TDlgTermQualifikationen>(factory, QStringLiteral("TDlgTermQualifikationen"));
    addListEditor<TDlgZeitTaetigkeiten>(factory, QStringLiteral("TDlgZeitTaetigkeiten"));
    addListEditor<TDlgEigentuemer>(factory, QStringLiteral("TDlgEigentuemer"));
    addListEditor<TDlgArtEinheit>(factory, QStringLiteral("TDlgArtEinheit"));
    addListEditor<TDlgDATEVKontenrahmenDebitoren>(factory, QStringLiteral("TDlgDATEVKontenrahmenDebitoren"));
    addListEditor<TDlgDATEVKontenrahmenKreditoren>(factory,
                                                   QStringLiteral("TDlgDATEVKontenrahmenKreditoren"));
    addListEditor<TDlgEingabeParamAuftragMaterial>(factory,
                                                   QStringLiteral("TDlgEingabeParamAuftragMaterial"));
    addListEditor<TDlgZonen_Einsatzgebiete>(factory, QStringLiteral("TDlgZonen_Einsatzgebiete"));
    addListEditor<TDlgEingabeParamArtikle_ZusInfo>(factory,
                                                   QStringLiteral("TDlgEingabeParamArtikle_ZusInfo"));
    addListEditor<TDlgAuftrAbsageGruende>(factory, QStringLiteral("TDlgAuftrAbsageGruende"));
    addListEditor<TDlgMitbewerber>(factory, QStringLiteral("TDlgMitbewerber"));
    addListEditor<TDlgEingabeParamText1Universal>(factory, QStringLiteral("TDlgEingabeParamText1Universal"));
}

// The query of the parameter store of the running program.
AdoQuery* parameterQuery()
{
    // Called from within the creation functions, so the null test is made anew for each dialog.
    // All dialogs served this way share the one query object with the list editors; none gets a
    // copy of its own.
    return DM ? DM->qry1 : nullptr;
}

} // namespace

// Each call binds one name to one class. To add a dialog, choose the form by its constructor's
// second parameter: owner alone, DM, parameterQuery(), or programConnection() through
// addConnectionEditor().
void registerDialogEditors(EditorFactory& factory)
{
    factory.add(QStringLiteral("TDlgTextAutoZusatzKapitel"),
                [](QWidget* owner) { return std::make_unique<TDlgTextAutoZusatzKapitel>(owner); });
    // The factory is passed on here, so a dialog name that does not appear in this function may be
    // registered by one of these two.
    registerFolderEditors(factory);
    registerFileNameEditors(factory);
    // Takes the parameter query and not DM, since its settings are read and written through an
    // AdoQuery.
    factory.add(QStringLiteral("TDlgDigiDokArchParam"), [](QWidget* owner) {
        return std::make_unique<TDlgDigiDokArchParam>(owner, parameterQuery());
    });
    // The table editors work on the program's data module.
    factory.add(QStringLiteral("TDlgAuftragsarten"),
                [](QWidget* owner) { return std::make_unique<TDlgAuftragsarten>(owner, DM); });
    factory.add(QStringLiteral("TDlgRepaGrund"),
                [](QWidget* owner) { return std::make_unique<TDlgRepaGrund>(owner, DM); });
    factory.add(QStringLiteral("TDlgProjektTimingArten"),
                [](QWidget* owner) { return std::make_unique<TDlgProjektTimingArten>(owner, DM); });
    factory.add(QStringLiteral("TDlgEingabeLogistikKennzeichen"),
                [](QWidget* owner) { return std::make_unique<TDlgEingabeLogistikKennzeichen>(owner, DM); });
    factory.add(QStringLiteral("TDlgKennzeichenOptionen"),
                [](QWidget* owner) { return std::make_unique<TDlgKennzeichenOptionen>(owner, DM); });
    factory.add(QStringLiteral("TDlgTerminarten"),
                [](QWidget* owner) { return std::make_unique<TDlgTerminarten>(owner, DM); });
    factory.add(QStringLiteral("TDlgAuftrTermine"),
                [](QWidget* owner) { return std::make_unique<TDlgAuftrTermine>(owner, DM); });
    factory.add(QStringLiteral("TDlgHelferQualifikationen"),
                [](QWidget* owner) { return std::make_unique<TDlgHelferQualifikationen>(owner, DM); });
    factory.add(QStringLiteral("TDlgMIZustimmungsAbteilungen"),
                [](QWidget* owner) { return std::make_unique<TDlgMIZustimmungsAbteilungen>(owner, DM); });
    factory.add(QStringLiteral("TDlgDetaillierteQualifikationen"),
                [](QWidget* owner) { return std::make_unique<TDlgDetaillierteQualifikationen>(owner, DM); });
    factory.add(QStringLiteral("TDlgAuftrBudgetVorl"),
                [](QWidget* owner) { return std::make_unique<TDlgAuftrBudgetVorl>(owner, DM); });
    factory.add(QStringLiteral("TDlgProvisionen"),
                [](QWidget* owner) { return std::make_unique<TDlgProvisionen>(owner, DM); });

    // Gets the owner only; whatever data it needs has to come from elsewhere than this call.
    factory.add(QStringLiteral("TDlgGruppeWahl"),
                [](QWidget* owner) { return std::make_unique<TDlgGruppeWahl>(owner); });
    factory.add(QStringLiteral("TDlgAuswahlParameter"), [](QWidget* owner) {
        return std::make_unique<TDlgAuswahlParameter>(owner, parameterQuery());
    });
    factory.add(QStringLiteral("TDlgTransportGenehmigungsZeitraum"),
                [](QWidget* owner) { return std::make_unique<TDlgTransportGenehmigungsZeitraum>(owner); });
    factory.add(QStringLiteral("TDlgFirmensignaturAuswahl"),
                [](QWidget* owner) { return std::make_unique<TDlgFirmensignaturAuswahl>(owner); });
    // A single dialog on the connection written out in full; it does the same as
    // addConnectionEditor() would.
    factory.add(QStringLiteral("TDlgSuchJyvUser"),
                [](QWidget* owner) { return std::make_unique<TDlgSuchJyvUser>(owner, programConnection()); });
    registerSlotEditors(factory);
    registerListEditors(factory);

    // The pickers are set on the class, not on an instance or in the factory. They hold for every
    // TDlgInputPara from here on, and a second registration simply sets the same two functions
    // again.
    TDlgInputPara::setPersonPicker(pickPersons);
    TDlgInputPara::setErrorCodePicker(pickErrorCode);
    // From here on the query again comes from parameterQuery(), so the dialog must cope with a
    // null pointer when there is no data module.
    factory.add(QStringLiteral("TDlgMwst"),
                [](QWidget* owner) { return std::make_unique<TDlgMwst>(owner, parameterQuery()); });
    factory.add(QStringLiteral("TDlgWaehrungen"),
                [](QWidget* owner) { return std::make_unique<TDlgWaehrungen>(owner, parameterQuery()); });
    // Text templates.
    addConnectionEditor<TDlgEingRechBemZeile>(factory, QStringLiteral("TDlgEingRechBemZeile"));
    addConnectionEditor<TDlgLiefschNrFormat>(factory, QStringLiteral("TDlgLiefschNrFormat"));
    addConnectionEditor<TDlgPhoneParam>(factory, QStringLiteral("TDlgPhoneParam"));
    addConnectionEditor<TDlgEingVerwZweck>(factory, QStringLiteral("TDlgEingVerwZweck"));
    addConnectionEditor<TDlgEMailSignatur>(factory, QStringLiteral("TDlgEMailSignatur"));
    addConnectionEditor<TDlgEMailSignaturFR>(factory, QStringLiteral("TDlgEMailSignaturFR"));
    addConnectionEditor<TDlgEingParamText>(factory, QStringLiteral("TDlgEingParamText"));
    factory.add(QStringLiteral("TDlgSMSEinstellungen"), [](QWidget* owner) {
        return std::make_unique<TDlgSMSEinstellungen>(owner, parameterQuery());
    });
    factory.add(QStringLiteral("TDlgFerKalkParam"),
                [](QWidget* owner) { return std::make_unique<TDlgFerKalkParam>(owner, parameterQuery()); });
    // This dialog and the next one take DM, although their neighbours here take the parameter
    // query. The argument must match the constructor, not the group it stands in.
    factory.add(QStringLiteral("TDlgArtikelKennz"),
                [](QWidget* owner) { return std::make_unique<TDlgArtikelKennz>(owner, DM); });
    factory.add(QStringLiteral("TDlgStandardFertKalkArtikel"),
                [](QWidget* owner) { return std::make_unique<TDlgStandardFertKalkArtikel>(owner, DM); });
    factory.add(QStringLiteral("TDlgFirmenstamm"),
                [](QWidget* owner) { return std::make_unique<TDlgFirmenstamm>(owner, parameterQuery()); });
}
