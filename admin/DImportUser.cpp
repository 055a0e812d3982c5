/*
 * Lets the user pick an Excel file, a field mapping and a company, then imports the rows as users
 * in one run. btnStartImportUserVar1Click drives the work: it asks for confirmation, settles the
 * company number, stores the settings, has readFile fill cdsImportUser, and passes that data set
 * with the options to runUserImport. The company number travels in iUserFirmenID, which
 * Delete_User also reads, so it must be settled before that question is put. m_readStats carries
 * the reading figures from readFile to the import. The settings are stored when a run starts and
 * again when the dialog closes.
 */
#include "admin/DImportUser.h"

#include "admin/UserImport.h"
#include "lib/db/DataModul.h"
#include "lib/db/XClientDataSet.h"
#include "lib/suite/xFirmenID.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/RegistrySettings.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kExcelFilter = QStringLiteral("Excel-Dateien (*.xlsx);;Alle Dateien (*.*)");
const QString kTemplateFilter = QStringLiteral("Vorlagen (*.jyd);;Alle Dateien (*.*)");

// Names of the values under the registry key. loadSettings and saveSettings must use the same
// ones, or a stored setting is not found again.
const QString kKeyAutomatik = QStringLiteral("KurznamenAutomatik");
const QString kKeyExcel = QStringLiteral("ExcelDatei");
const QString kKeyTemplate = QStringLiteral("VorlageDatei");
const QString kKeyMapping = QStringLiteral("Mapping");

// An empty name comes back unchanged, as does one that already has an ending. So "users" with
// "xlsx" becomes "users.xlsx", while "users.v2" keeps "v2" as its ending.
QString withDefaultSuffix(const QString& fileName, const QString& suffix)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + u'.' + suffix;
}

// The stretch of 1 gives the spare width to the edit field; the buttons keep their own size.
QWidget* fileRow(QWidget* parent, QLineEdit* edit, QPushButton* pick, QPushButton* extra = nullptr)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(pick);
    if (extra)
        layout->addWidget(extra);
    return row;
}

void error(const QString& text)
{
    xMessageDlg(text, {}, MsgDlgType::Error, mbOK);
}

} // namespace

TDlgImportUser::TDlgImportUser(QWidget* parent, TDM& dm)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgImportUser")),
      fldExcelDatei(makeNamed<QLineEdit>("fldExcelDatei", this)),
      fldVorlage(makeNamed<QLineEdit>("fldVorlage", this)),
      memoMappingUserVar1(makeNamed<QPlainTextEdit>("memoMappingUserVar1", this)),
      chkImportUserDeleteUserVar1(
          makeNamed<QCheckBox>("chkImportUserDeleteUserVar1",
                               QStringLiteral("Bearbeiter vor dem Import komplett löschen!"), this)),
      chkImportUserKurznamenAutomatik(makeNamed<QCheckBox>(
          "chkImportUserKurznamenAutomatik",
          QStringLiteral("Kurzname automatisch aus 1. Buchstaben Vorname + . + Nachname"), this)),
      cboFirma(makeNamed<QComboBox>("cboFirma", this)),
      btnStartImportUserVar1(
          makeNamed<QPushButton>("btnStartImportUserVar1", QStringLiteral("Import starten"), this)),
      cdsImportUser(makeNamed<ClientDataSet>("cdsImportUser", this)), m_dm(dm)
{
    setWindowTitle(QStringLiteral("Import User"));
    // The base dialog's OK has no part here: the import starts from its own button, and the dialog
    // stays open afterwards for another run.
    btnOK()->hide();
    btnCancel()->setText(QStringLiteral("Schließen"));

    auto* title = new QLabel(QStringLiteral("User/Bearbeiter/-innen importieren:"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    contentLayout()->addWidget(title);

    auto* form = new QFormLayout;
    auto* pickExcel = makeNamed<QPushButton>("btnExcelDatei", QStringLiteral("..."), this);
    auto* pickTemplate = makeNamed<QPushButton>("btnVorlage", QStringLiteral("..."), this);
    auto* saveTemplate = makeNamed<QPushButton>("btnVorlageSpeichern", QStringLiteral("Speichern"), this);
    form->addRow(QStringLiteral("Excel-Datei:"), fileRow(this, fldExcelDatei, pickExcel));
    form->addRow(QStringLiteral("Vorlage:"), fileRow(this, fldVorlage, pickTemplate, saveTemplate));
    // The default mapping is a starting value. loadSettings at the end of the constructor replaces
    // it when one is stored, so that call has to come after this line.
    memoMappingUserVar1->setPlainText(defaultUserImportMapping().join(u'\n'));
    form->addRow(QStringLiteral("Feld-Zurordnung:"), memoMappingUserVar1);

    auto* options = new QVBoxLayout;
    options->addWidget(chkImportUserDeleteUserVar1);
    options->addWidget(chkImportUserKurznamenAutomatik);
    chkImportUserKurznamenAutomatik->setChecked(true);
    form->addRow(QStringLiteral("Optionen:"), options);

    fillCompanies();
    auto* firma = new QVBoxLayout;
    firma->addWidget(cboFirma);
    firma->addWidget(
        new QLabel(QStringLiteral("Bestehende User mit dieser FirmenID werden vor dem Import "
                                  "gelöscht!\r\nAlle Datensätze bekommen diese FirmenID beim Import."),
                   this));
    form->addRow(QStringLiteral("Firma:"), firma);
    contentLayout()->addLayout(form);
    contentLayout()->addWidget(new QLabel(
        QStringLiteral(
            "Die User-Rechte werden vom User \"STANDARD\" geholt!. Dieser muss in QUORAN angelegt werden!"),
        this));
    contentLayout()->addWidget(btnStartImportUserVar1);

    connect(pickExcel, &QPushButton::clicked, this, &TDlgImportUser::pickExcelFile);
    connect(pickTemplate, &QPushButton::clicked, this, [this] { this->pickTemplate(false); });
    connect(saveTemplate, &QPushButton::clicked, this, [this] { this->pickTemplate(true); });
    connect(btnStartImportUserVar1, &QPushButton::clicked, this,
            &TDlgImportUser::btnStartImportUserVar1Click);
    loadSettings();
}

// The installation's companies, the block's own number (all companies) first, as the
// user editor offers them; "0" alone without companies. A number may still be typed.
void TDlgImportUser::fillCompanies()
{
    const QList<std::pair<QString, int>> companies = xFirmen_ComboEintraege(xFirmenBlock(), false);
    // The number goes into the text first and the name last, so a percent sign in a company name
    // is not taken for a placeholder. chosenCompany reads the number back from this text, so it
    // has to stay in front.
    for (const auto& [name, number] : companies)
        cboFirma->addItem(QStringLiteral("%1 %2").arg(number).arg(name), number);
    // With no entry at all the box would hold no number and chosenCompany would give -1.
    if (companies.isEmpty())
        cboFirma->addItem(QStringLiteral("0"), 0);
    cboFirma->setEditable(true);
    cboFirma->setCurrentIndex(0);
}

// The number in front of the combo's text; -1 when there is none.
int TDlgImportUser::chosenCompany() const
{
    bool ok = false;
    // The text is read rather than the item data, so that a typed number counts too. "12 Nord" and
    // "12" both give 12; "Nord" and an empty field fail the conversion and give -1.
    const int number = cboFirma->currentText().trimmed().section(u' ', 0, 0).toInt(&ok);
    return ok ? number : -1;
}

void TDlgImportUser::loadSettings()
{
    const RegistrySettings reg(QString::fromLatin1(RegistrySettings::kImportUserKey));
    chkImportUserKurznamenAutomatik->setChecked(reg.ReadBool(kKeyAutomatik, true));
    fldExcelDatei->setText(reg.ReadString(kKeyExcel));
    fldVorlage->setText(reg.ReadString(kKeyTemplate));
    // ValueExists separates a mapping never stored, which keeps the default lines, from one stored
    // as empty text, which empties the field.
    if (reg.ValueExists(kKeyMapping))
        memoMappingUserVar1->setPlainText(reg.ReadString(kKeyMapping));
}

void TDlgImportUser::saveSettings() const
{
    RegistrySettings reg(QString::fromLatin1(RegistrySettings::kImportUserKey));
    reg.WriteBool(kKeyAutomatik, chkImportUserKurznamenAutomatik->isChecked());
    reg.WriteString(kKeyExcel, fldExcelDatei->text());
    reg.WriteString(kKeyTemplate, fldVorlage->text());
    reg.WriteString(kKeyMapping, memoMappingUserVar1->toPlainText());
}

// QDialog leads both accept and reject through done, so the fields are stored after a cancel too,
// and without an import.
void TDlgImportUser::done(int result)
{
    saveSettings();
    EditorDialogBase::done(result);
}

void TDlgImportUser::pickExcelFile()
{
    const QString name =
        uiServices().openFileName(QStringLiteral("Excel-Datei"), fldExcelDatei->text(), kExcelFilter);
    if (!name.isEmpty())
        fldExcelDatei->setText(withDefaultSuffix(name, QStringLiteral("xlsx")));
}

// The template field keeps the chosen file name only.
void TDlgImportUser::pickTemplate(bool forSaving)
{
    const QString name =
        forSaving ? uiServices().saveFileName(QStringLiteral("Vorlage"), fldVorlage->text(), kTemplateFilter)
                  : uiServices().openFileName(QStringLiteral("Vorlage"), fldVorlage->text(), kTemplateFilter);
    if (!name.isEmpty())
        fldVorlage->setText(withDefaultSuffix(name, QStringLiteral("jyd")));
}

// Puts the question and deletes nothing itself: the answer goes into bDeleteFirst, which is handed
// to runUserImport. The wording follows iUserFirmenID, so the user is told whether all companies
// or a single number are affected.
bool TDlgImportUser::Delete_User()
{
    const QString question =
        importDeletesAllCompanies(iUserFirmenID, xFirmenBlock())
            ? QStringLiteral(
                  "Hiermit werden ALLE User- und Bearbeiter Daten (ausser Admin) gelöscht. Wollen Sie das "
                  "wirklich?")
            : QStringLiteral(
                  "Hiermit werden ALLE User- und Bearbeiter mit der FirmenID %1 (ausser Admin) gelöscht. "
                  "Wollen Sie das wirklich?")
                  .arg(iUserFirmenID);
    return xMessageDlg(question, {}, MsgDlgType::Confirmation, mbYesNo) == mrYes;
}

// Mapping and file into cdsImportUser; false (shown) when either cannot be read.
bool TDlgImportUser::readFile()
{
    QMap<QString, int> mapping;
    QString text;
    // The mapping is parsed before the file is touched; on failure text holds the reason that is
    // shown.
    if (!parseUserImportMapping(memoMappingUserVar1->toPlainText().split(u'\n'), &mapping, &text)) {
        error(text);
        return false;
    }
    createImportUserDataSet(cdsImportUser);
    UserImportReadStats stats;
    bool read = false;
    {
        // The inner block ends the busy cursor before a message box can open.
        BusyCursor busy;
        read = readUserImportFile(fldExcelDatei->text(), mapping, cdsImportUser, &stats, &text);
    }
    if (!read) {
        uiServices().beep();
        error(QStringLiteral("Fehler beim XLS-Import: \r\n\r\n") + text);
        return false;
    }
    // Taken over after a successful read, so a failed one leaves m_readStats as it was. The
    // figures are needed again when the import runs.
    m_readStats = stats;
    if (cdsImportUser->recordCount() == 0) {
        error(QStringLiteral("Es wurden keine Daten in der Datei gefunden!"));
        return false;
    }
    return true;
}

// Runs one import from the confirmation to the closing message. A refusal on the way returns with
// the dialog still open and before runUserImport has been called.
void TDlgImportUser::btnStartImportUserVar1Click()
{
    if (xMessageDlg(
            QStringLiteral("Hiermit werden die User und Bearbeiter*innen aus der Excel-Datei importiert. "
                           "Wollen Sie das nun durchführen?"),
            {}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    const int block = xFirmenBlock();
    // The number as the rest of the program reads it: 0..9 are the block's companies.
    iUserFirmenID = companyIntoBlock(chosenCompany(), block);
    if (iUserFirmenID < 0) {
        xMessageDlg(QStringLiteral("Ungültige FirmenID \"[S]\"!"), {cboFirma->currentText()},
                    MsgDlgType::Error, mbOK);
        return;
    }
    // A block spans ten numbers: with block 20, the numbers 20 to 29 pass and 30 is refused. With
    // a negative block this upper limit is not applied.
    if (block >= 0 && iUserFirmenID > block + 9) {
        xMessageDlg(QStringLiteral("Ungültige FirmenID \"[S]\"![LF]Die Firmen dieser Installation haben die "
                                   "Nummern [S] bis [S]."),
                    {cboFirma->currentText(), QString::number(block), QString::number(block + 9)},
                    MsgDlgType::Error, mbOK);
        return;
    }
    // Stored before the reading, so the entries are kept even when the mapping or the file is
    // refused.
    saveSettings();
    if (!readFile())
        return;
    UserImportOptions options;
    options.iUserFirmenID = iUserFirmenID;
    options.bAutoKurzname = chkImportUserKurznamenAutomatik->isChecked();
    // The deletion question is put when the box is ticked, and after the file has been read, so
    // nobody confirms a deletion for a file that cannot be used. Answering No leaves bDeleteFirst
    // false, and the import goes on without deleting.
    options.bDeleteFirst = chkImportUserDeleteUserVar1->isChecked() && Delete_User();
    options.iFirmenBlock = block;
    if (const ProgramState* state = programState())
        options.sLoggedInUser = state->strKurzname;
    UserImportResult result;
    {
        BusyCursor busy;
        result = runUserImport(m_dm.qry3, *cdsImportUser, options, m_readStats);
    }
    if (!result.ok) {
        // A row number above 0 says that a row failed, and the message names it; otherwise the
        // failure is reported as one of the deletion.
        error(result.failedRow > 0
                  ? xMessageText(
                        QStringLiteral("Der Import wurde in Zeile [S] (Kurzname \"[S]\") abgebrochen, es "
                                       "wurde nichts gespeichert:[LF][LF][S]"),
                        {QString::number(result.failedRow), result.failedKurzname, result.error})
                  : xMessageText(QStringLiteral("Die User konnten nicht gelöscht werden, es wurde nichts "
                                                "gespeichert:[LF][LF][S]"),
                                 {result.error}));
        return;
    }
    // Once true, it stays true over later runs in the same dialog. A deletion that ran counts even
    // when no row was imported, because the stored users may have changed.
    m_imported = m_imported || result.imported > 0 || result.deleted.ran;
    // One closing message, always: the counts, and below them every row left out or
    // changed in a list that scrolls.
    const UserImportReport report = userImportReport(result);
    uiServices().longMessageDlg(report.summary, report.rows,
                                report.warning ? MsgDlgType::Warning : MsgDlgType::Information);
}
