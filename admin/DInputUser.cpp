/*
 * Edits one user over four tab pages and hands the result back as a UserEditorValues. The
 * constructor builds the pages and fills the choice lists, setValues puts a user into the fields,
 * loadOnShow adds what depends on that user, and values reads the form back. setValues therefore
 * has to come before the dialog is shown. save checks the input and notes a pending change of the
 * staff company, which storeStaffCompany writes later through the caller's query. The reads here
 * share m_query one after another, and m_listsUnread carries a failed list read from the
 * constructor to loadOnShow.
 */
#include "admin/DInputUser.h"

#include "admin/UserCompanyReconciliation.h"
#include "admin/UserLoginsPanel.h"
#include "dialogs/DSuchBearb.h"
#include "dialogs/DialogButtons.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/NumberEdit.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xFirmenID.h"
#include "lib/suite/xShowForms.h"
#include "lib/suite/xuAuftragUniversal.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>

namespace {

// An entry of the home-branch list that is not a branch: fillBranchList leaves it out, and
// applyHomeBranchRule replaces it in multi-branch mode.
const QString kStar = QStringLiteral("*");

const QString kInfoNurEigeneAuftraege = QStringLiteral(
    "Benutzer darf NUR eigene Aufträge SEHEN, öffnen und bearbeiten:[LF][LF][LF]"
    "Benutzer darf Aufträge erstellen, dabei wird er als BEARBEITER eingetragen.[LF][LF]"
    "Danach darf er nur seine eigenen Aufträge sehen, öffnen bzw. bearbeiten.[LF][LF]"
    "Hat der Benutzer das Recht:[LF]\"Benutzer darf Rechnungen NUR aus eigenen Aufträgen erstellen\", "
    "[LF]dann darf er auch Rechnungen aus eigenen Aufträgen erstellen.");

const QString kInfoNurEigeneRechnungen = QStringLiteral(
    "Benutzer darf Rechnungen NUR aus eigenen Aufträgen erstellen:[LF][LF][LF]"
    "Benutzer darf Rechnungen aus eigenen Aufträgen erstellen.[LF]Eigene Aufträge sind solche, in denen er "
    "als Bearbeiter eingetragen ist.[LF][LF]"
    "Danach darf er solche Rechnungen sehen, öffnen bzw. bearbeiten.[LF]Andere Rechnungen sind für ihn nicht "
    "sichtbar.[LF][LF]"
    "Voraussetzung für diese Berechtigung ist das Recht:[LF]"
    "\"Benutzer darf NUR eigene Aufträge SEHEN, öffnen und bearbeiten\"");

QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = makeNamed<QLineEdit>(name, parent);
    edit->setMaxLength(maxLength);
    return edit;
}

// A maxLength of 0 gives a pure selection list; a larger one makes the box editable. setEditable
// comes first because lineEdit() is null until the box is editable.
QComboBox* comboBox(QWidget* parent, const char* name, int maxLength)
{
    auto* box = makeNamed<QComboBox>(name, parent);
    if (maxLength > 0) {
        box->setEditable(true);
        box->lineEdit()->setMaxLength(maxLength);
    }
    return box;
}

// A whole-number field from 0 to maximum, read as every typed number is read; the
// title names it in a refusal.
NumberEdit* numberEdit(QWidget* parent, const char* name, int maximum, const QString& title)
{
    return makeNamed<NumberEdit>(name, NumberCellSpec{true, 0, maximum}, title, parent);
}

// Keeps an empty field apart from a typed 0: a null value gives nullopt, 0 gives 0. shownWhole
// goes the other way, so an unset limit is shown as a null value again and not as 0.
std::optional<int> wholeOf(const QVariant& value)
{
    return value.isNull() ? std::optional<int>() : std::optional<int>(value.toInt());
}

QVariant shownWhole(const std::optional<int>& value)
{
    return value ? QVariant(qint64(*value)) : QVariant();
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text)
{
    return makeNamed<QCheckBox>(name, text, parent);
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {})
{
    auto* button = makeNamed<QToolButton>(name, parent);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

// A control with a button beside it, as one form row.
QWidget* withButtons(QWidget* control, std::initializer_list<QWidget*> buttons)
{
    auto* row = new QWidget(control->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Control and buttons move from the page into the row, so the row owns them and one form line
    // can hold them together.
    control->setParent(row);
    layout->addWidget(control, 1);
    for (QWidget* button : buttons) {
        button->setParent(row);
        layout->addWidget(button);
    }
    return row;
}

// Selects the item that equals the branch without regard to case, keeping the
// branch as it is written.
void setBranchText(QComboBox* box, const QString& branch)
{
    // The selection goes first because it overwrites the edit text. With an item "HH" and the
    // branch "hh", the item is selected and the field then shows "hh". A branch without an item
    // still appears as text, while the selected index stays as it was.
    const int index = box->findText(branch, Qt::MatchFixedString);
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(branch);
}

QStringList tickedItems(const QListWidget* list)
{
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    return ticked;
}

const ProgramState& state()
{
    // Callers get a reference, so the empty state returned when there is no program state must
    // outlive the call; being static, it does.
    static const ProgramState none;
    const ProgramState* program = EditorDialogBase::programState();
    return program ? *program : none;
}

} // namespace

TDlgInputUser::TDlgInputUser(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgInputUser")), m_dm(dm),
      m_query(makeNamed<AdoQuery>("qryHilfe", this))
{
    // The connection must be set before fillLists runs the first queries.
    m_query->setConnection(dm->ADOConnection1);
    setMinimumSize(960, 600);

    pagectrlMain = makeNamed<QTabWidget>("pagectrlMain", this);
    tsPerson = buildPersonPage();
    // Both names point to the same widget: tsAnmeldungen serves to recognise the page,
    // panAnmeldungen to call the login panel.
    tsAnmeldungen = panAnmeldungen = makeNamed<UserLoginsPanel>("tsAnmeldungen", this, dm->ADOConnection1);
    tsMultilager = buildBranchPage();
    tsNummernkreise = buildNumbersPage();
    pagectrlMain->addTab(tsPerson, QStringLiteral("Person, Rechte"));
    pagectrlMain->addTab(tsAnmeldungen, QStringLiteral("Anmeldungen"));
    pagectrlMain->addTab(tsMultilager, QStringLiteral("MultiLager und Mandanten"));
    pagectrlMain->addTab(tsNummernkreise, QStringLiteral("Nummernkreise"));
    pagectrlMain->setCurrentWidget(tsPerson);
    contentLayout()->addWidget(pagectrlMain, 1);

    btnZurueck = namedButton(panAppBar(), QStringLiteral("btnZurueck"), QStringLiteral("Zurück"));
    btnWeiter = namedButton(panAppBar(), QStringLiteral("btnWeiter"), QStringLiteral("Weiter"));
    btnHilfe = namedButton(panAppBar(), QStringLiteral("btnHilfe"), QStringLiteral("Hilfe"));
    buttonLayout()->insertWidget(0, btnHilfe);
    buttonLayout()->insertWidget(1, btnZurueck);
    buttonLayout()->insertWidget(2, btnWeiter);
    btnOK()->setText(QStringLiteral("&Ok"));
    // With both flags off, Enter in an input field does not press OK and close the editor by
    // accident.
    btnOK()->setDefault(false);
    btnOK()->setAutoDefault(false);
    btnCancel()->setText(QStringLiteral("A&bbrechen"));

    // Key preview: F2 is OK whatever control has the focus.
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, &TDlgInputUser::okAction);
    connect(btnZurueck, &QPushButton::clicked, this,
            [this] { moveToPage(pagectrlMain->currentIndex() - 1); });
    connect(btnWeiter, &QPushButton::clicked, this, [this] { moveToPage(pagectrlMain->currentIndex() + 1); });
    connect(btnHilfe, &QPushButton::clicked, this, [] {
        showHelpPage(QStringLiteral("QUORAN_Benutzerverwaltung,_Zugriffssteuerung#Neuen_Benutzer_anlegen"));
    });
    // Connected after the tabs were added, since the first addTab already emits currentChanged and
    // pageChanged would run while the dialog is still being built.
    connect(pagectrlMain, &QTabWidget::currentChanged, this, &TDlgInputUser::pageChanged);

    // Comes last because it fills combo boxes made by the page builders.
    fillLists();
}

// Builds the controls first, with the lengths and upper limits that bound what can be entered,
// then the form rows, then the connections. Rules between check boxes hang on clicks by the user,
// so loadOnShow has to bring the controls into the same state after values were set by code.
QWidget* TDlgInputUser::buildPersonPage()
{
    auto* page = makeNamed<QWidget>("tsPerson", this);
    editPersNr = numberEdit(page, "editPersNr", 999999999, QStringLiteral("Pers.Nr."));
    btnPerNrAuto = namedButton(page, QStringLiteral("btnPerNrAuto"), QStringLiteral("Auto..."));
    btnPerNrAuto->setToolTip(QStringLiteral("Nummer automatisch vergeben."));
    EditKurzname = lineEdit(page, "EditKurzname", 10);
    btnSucheBearb =
        toolButton(page, "btnSucheBearb", QStringLiteral("..."), QStringLiteral("Bearbeiter suchen"));
    editVorname = lineEdit(page, "editVorname", 20);
    editNachname = lineEdit(page, "editNachname", 30);
    editMail = lineEdit(page, "editMail", 100);
    cboPers_BEARBEITER = comboBox(page, "cboPers_BEARBEITER", 20);
    cboAuftrInfoProfil = comboBox(page, "cboAuftrInfoProfil", 0);
    cboFavoritengruppen = comboBox(page, "cboFavoritengruppen", 30);
    chkGesperrt = checkBox(page, "chkGesperrt", QStringLiteral("Ausgeschieden/gesperrt!"));
    seditMaxRabattLimit = numberEdit(page, "seditMaxRabattLimit", 100, QStringLiteral("Rabatt-Limit max. %"));
    seditMaxKreditLimit =
        numberEdit(page, "seditMaxKreditLimit", 9999999, QStringLiteral("Max. Kredit-Limit"));
    chkNurEigeneAuftraegeSEHEN = checkBox(page, "chkNurEigeneAuftraegeSEHEN",
                                          QStringLiteral("Darf NUR EIGENE Aufträge öffnen und bearbeiten. "));
    chkNurEigeneRechnungenSEHEN =
        checkBox(page, "chkNurEigeneRechnungenSEHEN",
                 QStringLiteral("Darf Rechnungen NUR aus eigenen Aufträgen erstellen"));
    btnInfoNurEigeneAuftraege = toolButton(page, "btnInfoNurEigeneAuftraege", QStringLiteral("i"));
    btnInfoNurEigeneRechnungen = toolButton(page, "btnInfoNurEigeneRechnungen", QStringLiteral("i"));
    labFirma = makeNamed<QLabel>("labFirma", QStringLiteral("Firma:"), page);
    cboFirma = comboBox(page, "cboFirma", 0);
    chkDarfTranpBestFreigeben = checkBox(page, "chkDarfTranpBestFreigeben",
                                         QStringLiteral("Darf Transport-Bestellanfragen freigeben"));
    chkInfoArtikelAusgebucht =
        checkBox(page, "chkInfoArtikelAusgebucht", QStringLiteral("Info über Aussonderung eines Artikels"));
    auto* helpRabatt = toolButton(page, "btnHilfeRabattLimit", QStringLiteral("?"));
    auto* helpKredit = toolButton(page, "btnHilfeKreditLimit", QStringLiteral("?"));

    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Pers.Nr.:"), withButtons(editPersNr, {btnPerNrAuto}));
    form->addRow(QStringLiteral("Kurzname:"), withButtons(EditKurzname, {btnSucheBearb}));
    form->addRow(QStringLiteral("Vorname:"), editVorname);
    form->addRow(QStringLiteral("Nachname:"), editNachname);
    form->addRow(QStringLiteral("E-Mail:"), editMail);
    form->addRow(QStringLiteral("Bearbeiter-Kurzname:"), cboPers_BEARBEITER);
    form->addRow(QStringLiteral("Auftr.Info-Profil:"), cboAuftrInfoProfil);
    form->addRow(QStringLiteral("Artikel-Favoritengruppe:"), cboFavoritengruppen);
    form->addRow(QString(), chkGesperrt);
    form->addRow(QStringLiteral("Rabatt-Limit max. %:"), withButtons(seditMaxRabattLimit, {helpRabatt}));
    form->addRow(QStringLiteral("Max. Kredit-Limit:"), withButtons(seditMaxKreditLimit, {helpKredit}));
    form->addRow(QString(), withButtons(chkNurEigeneAuftraegeSEHEN, {btnInfoNurEigeneAuftraege}));
    form->addRow(QString(), withButtons(chkNurEigeneRechnungenSEHEN, {btnInfoNurEigeneRechnungen}));
    form->addRow(labFirma, cboFirma);
    form->addRow(QString(), chkDarfTranpBestFreigeben);
    form->addRow(QString(), chkInfoArtikelAusgebucht);

    // textEdited reports typing but not setText, so writing the upper-case text back does not call
    // the handler again. setText puts the caret at the end; restoring it lets the user type in the
    // middle of the name.
    connect(EditKurzname, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = EditKurzname->cursorPosition();
        EditKurzname->setText(text.toUpper());
        EditKurzname->setCursorPosition(caret);
    });
    connect(btnPerNrAuto, &QPushButton::clicked, this, &TDlgInputUser::proposeStaffNumber);
    connect(btnSucheBearb, &QToolButton::clicked, this, &TDlgInputUser::searchStaff);
    // The right on invoices builds on the restriction to own orders, so clearing the first box
    // clears and locks the second. setChecked does not emit clicked; for values set by code,
    // loadOnShow repeats the locking and save the clearing.
    connect(chkNurEigeneAuftraegeSEHEN, &QCheckBox::clicked, this, [this](bool checked) {
        if (!checked)
            chkNurEigeneRechnungenSEHEN->setChecked(false);
        chkNurEigeneRechnungenSEHEN->setEnabled(checked);
    });
    connect(btnInfoNurEigeneAuftraege, &QToolButton::clicked, this,
            [this] { showInformation(kInfoNurEigeneAuftraege); });
    connect(btnInfoNurEigeneRechnungen, &QToolButton::clicked, this,
            [this] { showInformation(kInfoNurEigeneRechnungen); });
    connect(helpRabatt, &QToolButton::clicked, this, [] {
        showHelpPage(QStringLiteral(
            "QUORAN_Benutzerverwaltung,_Zugriffssteuerung#Rabatt-Limit-.C3.9Cberschreitung_.25"));
    });
    connect(helpKredit, &QToolButton::clicked, this, [] {
        showHelpPage(QStringLiteral("QUORAN_Benutzerverwaltung,_Zugriffssteuerung#Max._Kredit-Limit"));
    });
    // currentIndexChanged also reacts to changes made by code, so setValues and save recolour the
    // box without a call of their own.
    connect(cboFirma, &QComboBox::currentIndexChanged, this, &TDlgInputUser::paintCompany);
    for (QCheckBox* box : {chkDarfTranpBestFreigeben, chkInfoArtikelAusgebucht})
        connect(box, &QCheckBox::clicked, this, &TDlgInputUser::Set_LagerWechselKennz);
    return page;
}

QWidget* TDlgInputUser::buildBranchPage()
{
    auto* page = makeNamed<QWidget>("tsMultilager", this);
    cboFiliale = comboBox(page, "cboFiliale", 5);
    chkLagerWechselKennz = checkBox(page, "chkLagerWechselKennz",
                                    QStringLiteral("Benutzer darf auch auf anderes Lager buchen!"));
    chkLagerWechselKennzImAuftrag =
        checkBox(page, "chkLagerWechselKennzImAuftrag",
                 QStringLiteral("Benutzer darf die Filiale im Auftrag NICHT ändern!"));
    // Locked from the start, since this box counts only together with the right to book on other
    // branches. setValues and Set_LagerWechselKennz unlock it.
    chkLagerWechselKennzImAuftrag->setEnabled(false);
    CheckListBox_Filialen = makeNamed<QListWidget>("CheckListBox_Filialen", page);
    chkSyncMitZentrale =
        checkBox(page, "chkSyncMitZentrale",
                 QStringLiteral("Passwort hier im Mandanten mit der Zentrale  synchronisieren"));

    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Standard-Lager:"), cboFiliale);
    form->addRow(QString(), chkLagerWechselKennz);
    form->addRow(QString(), chkLagerWechselKennzImAuftrag);
    form->addRow(QStringLiteral("Zulässige Filialen \r\ndes Benutzers:"), CheckListBox_Filialen);
    form->addRow(QString(), chkSyncMitZentrale);

    for (QCheckBox* box : {chkLagerWechselKennz, chkSyncMitZentrale})
        connect(box, &QCheckBox::clicked, this, &TDlgInputUser::Set_LagerWechselKennz);
    return page;
}

QWidget* TDlgInputUser::buildNumbersPage()
{
    auto* page = makeNamed<QWidget>("tsNummernkreise", this);
    // An empty field and a typed 0 are different here: values passes the first on as no value and
    // the second as 0.
    spinZulAuftrNrVon =
        numberEdit(page, "spinZulAuftrNrVon", 999999999, QStringLiteral("Auftragsnummer Von"));
    spinZulAuftrNrBis =
        numberEdit(page, "spinZulAuftrNrBis", 999999999, QStringLiteral("Auftragsnummer Bis"));
    spinZulRechNrVon = numberEdit(page, "spinZulRechNrVon", 999999999, QStringLiteral("Rechnungsnummer Von"));
    spinZulRechNrBis = numberEdit(page, "spinZulRechNrBis", 999999999, QStringLiteral("Rechnungsnummer Bis"));
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Auftragsnummer Von:"), spinZulAuftrNrVon);
    form->addRow(QStringLiteral("Auftragsnummer Bis:"), spinZulAuftrNrBis);
    form->addRow(QStringLiteral("Rechnungsnummer Von:"), spinZulRechNrVon);
    form->addRow(QStringLiteral("Rechnungsnummer Bis:"), spinZulRechNrBis);
    auto* note = makeNamed<QLabel>("labNummernkreiseHinweis",
                                   QStringLiteral("Die Nummern, die der Benutzer suchen darf. \"Von=0\" und "
                                                  "\"Bis=0\" bedeuten: keine Einschränkung."),
                                   page);
    note->setWordWrap(true);
    form->addRow(note);
    return page;
}

bool TDlgInputUser::hasCompanies() const
{
    // A negative number in the program state means there are no companies to choose. The company
    // fields are then hidden, setValues leaves them alone and values reports -1.
    return state().iUserFirmenID >= 0;
}

// What the form shows from the start: companies, staff, branches, favourites and
// order-info profiles. The first read refused ends the reading: the dialog then says so
// when shown and offers no OK, so nothing is stored from lists it could not read.
void TDlgInputUser::fillLists()
{
    labFirma->setVisible(hasCompanies());
    cboFirma->setVisible(hasCompanies());
    if (hasCompanies())
        xGetUser_Firma_ItemsAdd(cboFirma, xFirmenBlock(), false);

    const ProgramState& program = state();
    try {
        GetAlleFilialen(m_query, cboFiliale, 0, program.bMultiLager, program.bUserDarfLagerWechseln,
                        program.sFiliale, false, false);
        cboFiliale->setEnabled(true);
        GetArtikelgruppenFavoriten(m_query, cboFavoritengruppen);
        // Adding items to an empty box makes the first one current, so the text is cleared;
        // otherwise a new user would seem to have the first group.
        cboFavoritengruppen->setEditText(QString());
        // The empty entry stands for no profile. It has to be item 0, because setValues falls back
        // to that index when it does not find the name.
        cboAuftrInfoProfil->addItem(QString());
        const xQueryReset reset(m_query);
        OpenQryAdo(m_query,
                   {QStringLiteral("SELECT PROFIL_NAME FROM ~AUFTRINFO_PROFILE order by PROFIL_NAME")});
        for (; !m_query->eof(); m_query->next())
            cboAuftrInfoProfil->addItem(xGetFieldAsString(m_query, QStringLiteral("PROFIL_NAME")));
    } catch (const DbError& e) {
        // Kept rather than shown, because the dialog is still being constructed; loadOnShow hands
        // the text to setLoadFailed.
        m_listsUnread =
            dbErrorText(QStringLiteral("Die Auswahllisten der Benutzerdaten konnten nicht gelesen "
                                       "werden:"),
                        e.text());
        return;
    }
    QStringList staff;
    xuGet_PERS_KURZZEICHEN_Als_TStrings(m_query, staff);
    cboPers_BEARBEITER->addItems(staff);
    // As with the favourites, the first name must not look chosen before setValues has run.
    cboPers_BEARBEITER->setEditText(QString());
}

// Copies a user into the fields, before the dialog is shown or while it is open. The branch check
// list is not filled here but in loadOnShow, which reads it for i_JYVUSER_ID, so that number must
// be right by then.
void TDlgInputUser::setValues(const UserEditorValues& v)
{
    i_JYVUSER_ID = v.i_JYVUSER_ID;
    editPersNr->showValue(v.sPersNr.isEmpty() ? QVariant() : QVariant(v.sPersNr));
    EditKurzname->setText(v.sKurzname);
    editVorname->setText(v.sVorname);
    editNachname->setText(v.sNachname);
    editMail->setText(v.sEmail);
    cboPers_BEARBEITER->setEditText(v.sBearbeiter);
    cboAuftrInfoProfil->setCurrentIndex(qMax(0, cboAuftrInfoProfil->findText(v.sAuftrInfoProfil)));
    cboFavoritengruppen->setEditText(v.sFavoritengruppe);
    chkGesperrt->setChecked(v.bGesperrt);
    seditMaxRabattLimit->showValue(shownWhole(v.iMaxRabattLimit));
    seditMaxKreditLimit->showValue(shownWhole(v.iMaxKreditLimit));
    chkNurEigeneAuftraegeSEHEN->setChecked(v.bNurEigeneAuftraegeSehen);
    chkNurEigeneRechnungenSEHEN->setChecked(v.bNurEigeneRechnungenSehen);
    if (hasCompanies())
        showCompany(v.iFirmenID);
    chkDarfTranpBestFreigeben->setChecked(v.bDarfTranspBestFreigeben);
    chkInfoArtikelAusgebucht->setChecked(v.bInfoArtikelAusgebucht);
    setBranchText(cboFiliale, v.sFiliale);
    chkLagerWechselKennz->setChecked(v.bLagerWechseln);
    // setChecked does not emit clicked, so the dependent box is unlocked here directly. It is
    // ticked only when the right to change the branch is given as well.
    chkLagerWechselKennzImAuftrag->setEnabled(v.bLagerWechseln);
    chkLagerWechselKennzImAuftrag->setChecked(v.bLagerWechseln && v.bFilialAuftragSperre);
    chkSyncMitZentrale->setChecked(v.bSyncMitZentrale);
    spinZulAuftrNrVon->showValue(shownWhole(v.iZulAuftrNrVon));
    spinZulAuftrNrBis->showValue(shownWhole(v.iZulAuftrNrBis));
    spinZulRechNrVon->showValue(shownWhole(v.iZulRechNrVon));
    spinZulRechNrBis->showValue(shownWhole(v.iZulRechNrBis));
    // Values set while the editor is open are the user's input, not what it showed.
    if (!isVisible())
        m_shown = values();
}

// Selects the company by its distance from the block's own number. With block 20 and items 0 to 9,
// company 23 selects item 3, and a number of 0 or less selects item 0. Company 35 would be item
// 15, which does not exist, so it gets an entry of its own at the end.
void TDlgInputUser::showCompany(int iFirmenID)
{
    // An extra entry from an earlier call is the last item and goes first; otherwise a second one
    // would be added behind it.
    if (m_outsideCompany >= 0) {
        cboFirma->removeItem(cboFirma->count() - 1);
        m_outsideCompany = -1;
    }
    const int item = iFirmenID > 0 ? iFirmenID - xFirmenBlock() : 0;
    if (item >= 0 && item < cboFirma->count()) {
        cboFirma->setCurrentIndex(item);
        return;
    }
    // Set before the entry is added and selected, because selecting it triggers paintCompany,
    // which asks outsideCompanyChosen.
    m_outsideCompany = iFirmenID;
    cboFirma->addItem(QStringLiteral("%1 (nicht im Firmenblock)").arg(iFirmenID));
    cboFirma->setCurrentIndex(cboFirma->count() - 1);
}

bool TDlgInputUser::outsideCompanyChosen() const
{
    // Relies on the extra entry staying last in the box; an item added behind it would be taken
    // for the outside company.
    return m_outsideCompany >= 0 && cboFirma->currentIndex() == cboFirma->count() - 1;
}

// Reads the form without changing it. Dependent rights are combined here, so a ticked box whose
// precondition is off counts as not ticked.
UserEditorValues TDlgInputUser::values() const
{
    UserEditorValues v;
    v.i_JYVUSER_ID = i_JYVUSER_ID;
    v.sPersNr = editPersNr->text();
    v.sKurzname = EditKurzname->text();
    v.sVorname = editVorname->text();
    v.sNachname = editNachname->text();
    v.sEmail = editMail->text();
    v.sBearbeiter = cboPers_BEARBEITER->currentText();
    v.sAuftrInfoProfil = cboAuftrInfoProfil->currentText();
    v.sFavoritengruppe = cboFavoritengruppen->currentText();
    v.bGesperrt = chkGesperrt->isChecked();
    v.iMaxRabattLimit = wholeOf(seditMaxRabattLimit->value());
    v.iMaxKreditLimit = wholeOf(seditMaxKreditLimit->value());
    v.bNurEigeneAuftraegeSehen = chkNurEigeneAuftraegeSEHEN->isChecked();
    v.bNurEigeneRechnungenSehen = v.bNurEigeneAuftraegeSehen && chkNurEigeneRechnungenSEHEN->isChecked();
    // Three cases: -1 without companies, the stored number while the extra entry is chosen, and
    // otherwise the number xGetUser_Firma_ItemIndex derives from the box. The extra entry is
    // tested first because its position says nothing about its number.
    if (!hasCompanies())
        v.iFirmenID = -1;
    else if (outsideCompanyChosen())
        v.iFirmenID = m_outsideCompany;
    else
        v.iFirmenID = xGetUser_Firma_ItemIndex(cboFirma, xFirmenBlock());
    v.bDarfTranspBestFreigeben = chkDarfTranpBestFreigeben->isChecked();
    v.bInfoArtikelAusgebucht = chkInfoArtikelAusgebucht->isChecked();
    v.sFiliale = cboFiliale->currentText();
    v.bLagerWechseln = chkLagerWechselKennz->isChecked();
    v.bFilialAuftragSperre = v.bLagerWechseln && chkLagerWechselKennzImAuftrag->isChecked();
    v.bSyncMitZentrale = chkSyncMitZentrale->isChecked();
    v.slZulaessigeFilialen = tickedItems(CheckListBox_Filialen);
    // The offered branches go along with the ticked ones, so a branch that was left unticked can
    // be told from one that was not in the list.
    for (int i = 0; i < CheckListBox_Filialen->count(); ++i)
        v.slAngeboteneFilialen << CheckListBox_Filialen->item(i)->text();
    v.iZulAuftrNrVon = wholeOf(spinZulAuftrNrVon->value());
    v.iZulAuftrNrBis = wholeOf(spinZulAuftrNrBis->value());
    v.iZulRechNrVon = wholeOf(spinZulRechNrVon->value());
    v.iZulRechNrBis = wholeOf(spinZulRechNrBis->value());
    return v;
}

// The steps build on each other: the check list is made from the home-branch box, in multi-branch
// mode that box is then refilled from the check list, and the login panel opens last. A failed
// read ends the method early and the panel is not opened.
void TDlgInputUser::loadOnShow()
{
    // Widens a narrower window on showing and leaves a wider one alone; the minimum of 960 still
    // lets the user make it smaller afterwards.
    if (width() < 1260)
        resize(1260, height());
    if (!m_listsUnread.isEmpty()) {
        setLoadFailed(m_listsUnread);
        return;
    }
    paintCompany();
    // setValues ticked the boxes without emitting clicked, so the locking of the invoice box is
    // caught up here.
    chkNurEigeneRechnungenSEHEN->setEnabled(chkNurEigeneAuftraegeSEHEN->isChecked());
    if (!fillBranchList())
        return; // OK is off: the user's branches are not written over unread ones
    // Brings the freshly read ticks into the reference state, so they do not look like input. This
    // comes before applyHomeBranchRule, so a "*" replaced there remains a difference from m_shown.
    m_shown.slZulaessigeFilialen = values().slZulaessigeFilialen;
    if (state().bMultiLager)
        applyHomeBranchRule();
    Set_LagerWechselKennz();
    panAnmeldungen->open(i_JYVUSER_ID, EditKurzname->text());
}

// The check list: every branch of the home-branch box but "*" (and the empty
// entries); ticked are the branches stored for the user, compared without case. False
// when the user's branches could not be read: said once, and OK is off.
bool TDlgInputUser::fillBranchList()
{
    CheckListBox_Filialen->clear();
    for (int i = 0; i < cboFiliale->count(); ++i) {
        const QString branch = cboFiliale->itemText(i);
        if (branch.isEmpty() || branch == kStar)
            continue;
        auto* item = new QListWidgetItem(branch, CheckListBox_Filialen);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item is drawn with a check box only once it has a check state, so the unticked state
        // is set explicitly.
        item->setCheckState(Qt::Unchecked);
    }
    // With the number 0 there is no stored user whose branches could be read, and the boxes stay
    // unticked.
    if (i_JYVUSER_ID == 0)
        return true;
    try {
        const xQueryReset reset(m_query);
        OpenQryAdo(m_query, {QStringLiteral("SELECT FILIALE FROM ~jyvuserfiliale "),
                             QStringLiteral("WHERE JYVUSER_ID = ") + GetSQLInt(i_JYVUSER_ID)});
        for (; !m_query->eof(); m_query->next()) {
            const QString stored = xGetFieldAsString(m_query, QStringLiteral("FILIALE"));
            // "hh" in the table ticks the item "HH". A stored branch that matches no item is
            // passed over.
            for (int i = 0; i < CheckListBox_Filialen->count(); ++i) {
                QListWidgetItem* item = CheckListBox_Filialen->item(i);
                if (item->text().compare(stored, Qt::CaseInsensitive) == 0)
                    item->setCheckState(Qt::Checked);
            }
        }
    } catch (const DbError& e) {
        setLoadFailed(
            dbErrorText(QStringLiteral("Die Filialen des Benutzers konnten nicht gelesen werden:"), e));
        return false;
    }
    return true;
}

// Multi-branch mode: "*" cannot be the home branch; the branch the program runs in
// takes its place. The home-branch box then offers the branches of the check list.
void TDlgInputUser::applyHomeBranchRule()
{
    // The text is taken before clear() empties the box, and set again at the end. setBranchText
    // shows it even if the refilled list does not contain it.
    QString home = cboFiliale->currentText();
    if (home == kStar) {
        uiServices().beep();
        home = state().sFiliale;
        xMessageDlg(QStringLiteral("Ein \"Stern\" [*] als Standard-Lager ist hier nicht zulässig![LF][LF]Als "
                                   "Standard-Lager wird jetzt die aktuelle Filiale eingetragen [") +
                        home + QStringLiteral("]\r\n"),
                    {}, MsgDlgType::Warning, mbOK);
    }
    cboFiliale->clear();
    for (int i = 0; i < CheckListBox_Filialen->count(); ++i)
        cboFiliale->addItem(CheckListBox_Filialen->item(i)->text());
    setBranchText(cboFiliale, home);
}

// Passes the right to change the branch on to the box that depends on it. Taking the right away
// also clears that box, so an old tick does not come back when the right is given again.
void TDlgInputUser::Set_LagerWechselKennz()
{
    if (chkLagerWechselKennz->isChecked()) {
        chkLagerWechselKennzImAuftrag->setEnabled(true);
        CheckListBox_Filialen->setEnabled(true);
    } else {
        chkLagerWechselKennzImAuftrag->setChecked(false);
        chkLagerWechselKennzImAuftrag->setEnabled(false);
    }
}

void TDlgInputUser::paintCompany()
{
    if (!hasCompanies() || cboFirma->currentIndex() < 0)
        return;
    const int block = xFirmenBlock();
    // Back to the default colours first, so that the colour of the company chosen before does not
    // stay on an outside company, which gets none of its own.
    cboFirma->setPalette(QPalette());
    if (outsideCompanyChosen())
        return;
    xGetUser_Firma_Farbe_All(cboFirma, xGetUser_Firma_ItemIndex(cboFirma, block), block, false);
}

void TDlgInputUser::moveToPage(int index)
{
    // Back on the first page asks for -1 and Next on the last page for the page count; both are
    // ignored.
    if (index >= 0 && index < pagectrlMain->count())
        pagectrlMain->setCurrentIndex(index);
}

// Leaving the logins page posts a pending login; when that is refused the page stays.
void TDlgInputUser::pageChanged(int index)
{
    // currentChanged arrives after the switch, so the page just left has to be remembered from the
    // previous call. Going from page 1 to page 2 gives left = 1 and m_shownPage = 2.
    const int left = m_shownPage;
    m_shownPage = index;
    if (m_returning || pagectrlMain->widget(left) != tsAnmeldungen || panAnmeldungen->postPending())
        return;
    // Switching back emits currentChanged again, and the flag makes that nested call return before
    // it could post anything. In the example, page 1 is shown again and m_shownPage is back at 1.
    m_returning = true;
    pagectrlMain->setCurrentIndex(left);
    m_shownPage = left;
    m_returning = false;
}

void TDlgInputUser::searchStaff()
{
    TDlgSuchBearb picker(this, m_dm->ADOConnection1);
    if (picker.exec() != kResultSaved)
        return;
    // The picked person fills four fields and nothing is stored yet. setText does not emit
    // textEdited, so the short name is taken as the picker gives it, without the change to upper
    // case.
    EditKurzname->setText(picker.qrySearchKURZZEICHEN());
    editVorname->setText(picker.qrySearchVORNAME());
    editNachname->setText(picker.qrySearchNACHNAME());
    editPersNr->setText(QString::number(picker.qrySearchPERSNR()));
}

void TDlgInputUser::proposeStaffNumber()
{
    try {
        const xQueryReset reset(m_query);
        OpenQryAdo(m_query, {QStringLiteral("SELECT max(PERSNR) as M from ~JYVUSER")});
        // One more than the highest number in the user table: 41 gives 42. It is a proposal in an
        // editable field; nothing is written here.
        editPersNr->setText(QString::number(xGetFieldAsInteger(m_query, QStringLiteral("M")) + 1));
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die nächste Personalnummer konnte nicht ermittelt werden:"));
    }
}

void TDlgInputUser::showInformation(const QString& text)
{
    xMessageDlg(text, {}, MsgDlgType::Information, mbOK);
}

// OK: a pending login is posted, the company of the staff row is reconciled (the
// question first; the write is left to the caller, with the user row), then the
// editor closes with 1. A refusal or a database error keeps it open.
QList<NumberEdit*> TDlgInputUser::numberEdits() const
{
    // save looks through this list before it reads the values, so a new number field has to be
    // added here to be checked as well.
    return {editPersNr,        seditMaxRabattLimit, seditMaxKreditLimit, spinZulAuftrNrVon,
            spinZulAuftrNrBis, spinZulRechNrVon,    spinZulRechNrBis};
}

bool TDlgInputUser::save()
{
    // A staff company noted by an earlier attempt that did not lead to closing must not be written
    // later.
    m_staffCompany.reset();
    // The numbers are tested before the pending login is posted, so a refused number stops OK
    // while nothing has been sent off yet.
    if (NumberEdit* refused = firstRefusedNumber(numberEdits())) {
        refuseNumber(refused);
        return false;
    }
    if (!panAnmeldungen->postPendingOnClose())
        return false;
    const int block = xFirmenBlock();
    const QString shortName = EditKurzname->text();
    const int staff = hasCompanies() ? staffCompany(m_query, shortName) : -1;
    // A company outside the block was not chosen here: the staff row is left alone.
    const bool reconcile = hasCompanies() && !outsideCompanyChosen();
    if (reconcile) {
        // The first comparison may offer to take over the company of the staff row. Yes moves the
        // box to that item, which is why the comparison is made again further down with the item
        // then selected.
        const CompanyReconciliation offer = ::reconcileCompany(staff, cboFirma->currentIndex(), block);
        if (offer.step == CompanyReconciliation::Step::OfferStaffCompany &&
            xMessageDlg(takeStaffCompanyQuestion(shortName, staff, block), {}, MsgDlgType::Confirmation,
                        mbYesNo) == mrYes)
            cboFirma->setCurrentIndex(offer.item);
    }
    if (!chkNurEigeneAuftraegeSEHEN->isChecked())
        chkNurEigeneRechnungenSEHEN->setChecked(false);
    // The optional check sees the final state, with the company taken over and the invoice box
    // cleared. When it refuses, the editor stays open and no staff company has been noted.
    if (m_inputCheck && !m_inputCheck(values()))
        return false;
    if (reconcile) {
        const CompanyReconciliation write = ::reconcileCompany(staff, cboFirma->currentIndex(), block);
        if (write.step == CompanyReconciliation::Step::WriteStaffCompany) {
            // The number is kept together with the short name it belongs to, so storeStaffCompany
            // does not depend on the fields any more.
            m_staffCompany = write.firmenId;
            m_staffShortName = shortName;
        }
    }
    return true;
}

void TDlgInputUser::storeStaffCompany(AdoQuery* query) const
{
    // Does nothing unless the last save noted a company. It uses the query passed in rather than
    // m_query, so the caller decides on which connection and at what point the staff row is
    // written.
    if (m_staffCompany)
        writeStaffCompany(query, m_staffShortName, *m_staffCompany);
}
