/*
 * Builds a two-tab settings form, fills it from the database when the dialog is shown and writes
 * it back on save. showSettings and typedSettings are the two directions between the controls and
 * a DigiDokArchSettings value. loadOnShow reads the settings, shows them and keeps what the
 * controls then hold in m_shown; save passes the typed values together with that baseline to the
 * input check and to the writer. The switches are driven by the kArchiveSwitches table, whose
 * index ties a check box to its entry in the settings.
 */
#include "dialogs/DDigiDokArchParam.h"

#include "lib/db/DbError.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The object name is functional: switchBox finds the check box again by it, so it has to stay
// equal to the control name in kArchiveSwitches.
QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

QLineEdit* lineEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    return edit;
}

void information(const QString& text)
{
    xMessageDlg(text, {}, MsgDlgType::Information, mbOK);
}

} // namespace

TDlgDigiDokArchParam::TDlgDigiDokArchParam(QWidget* parent, AdoQuery* qry)
    : EditorDialogBase(parent, EditorFamily::SingleRecord, QStringLiteral("DlgDigiDokArchParam")), m_qry(qry)
{
    setWindowTitle(QStringLiteral("Parameter für die Digitale Dokumenten-Archivierung"));
    pcDigiDokArch = new QTabWidget(this);
    pcDigiDokArch->setObjectName(QStringLiteral("pcDigiDokArch"));
    pcDigiDokArch->addTab(buildArchivePage(), QStringLiteral("Digitale Archivierung"));
    pcDigiDokArch->addTab(buildEloPage(), QStringLiteral("ELO-Import Eingangsrechnungen"));
    contentLayout()->addWidget(pcDigiDokArch);
}

QWidget* TDlgDigiDokArchParam::buildArchivePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsDigiDokArch"));
    auto* column = new QVBoxLayout(page);

    auto* present = new QGroupBox(QStringLiteral("Archivierungssystem vorhanden?"), page);
    auto* presentLayout = new QVBoxLayout(present);
    auto* when = new QGroupBox(QStringLiteral("Archivierung bei:"), page);
    auto* whenLayout = new QVBoxLayout(when);
    // The position in kArchiveSwitches decides the place on the page: entry 0 goes into the first
    // group, entries 1 to 4 into the second, and from entry 5 on the boxes stand directly on the
    // page. Reordering the table therefore moves boxes between the groups.
    for (size_t i = 0; i < kArchiveSwitches.size(); ++i) {
        const ArchiveSwitch& s = kArchiveSwitches[i];
        if (i == 0)
            presentLayout->addWidget(checkBox(present, s.control, s.caption));
        else if (i <= 4)
            whenLayout->addWidget(checkBox(when, s.control, s.caption));
        else
            column->addWidget(checkBox(page, s.control, s.caption));
    }
    // The loop has already put the ungrouped boxes into the column, so the two groups are inserted
    // at positions 0 and 1 to stand above them.
    column->insertWidget(0, present);
    column->insertWidget(1, when);

    auto* note =
        new QLabel(QStringLiteral("Archiv-Drucker je Filiale (Doppelklick: Drucker auswählen):"), page);
    column->addWidget(note);
    sgrdDrucker = new QTableWidget(kPrinterRows, 2, page);
    sgrdDrucker->setObjectName(QStringLiteral("sgrdDrucker"));
    sgrdDrucker->setHorizontalHeaderLabels({QStringLiteral("Filiale"), QStringLiteral("Archiv-Drucker")});
    sgrdDrucker->horizontalHeader()->setStretchLastSection(true);
    // Double click is left out of the edit triggers because it opens the printer choice; typing,
    // the edit key or a click on the selected cell starts editing.
    sgrdDrucker->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                                 QAbstractItemView::SelectedClicked);
    // With this policy Qt builds the context menu from the actions added to the table, so no menu
    // code is needed.
    sgrdDrucker->setContextMenuPolicy(Qt::ActionsContextMenu);
    popDruckerAuswaehlen = new QAction(QStringLiteral("Drucker auswählen..."), sgrdDrucker);
    popDruckerAuswaehlen->setObjectName(QStringLiteral("popDruckerAuswaehlen"));
    sgrdDrucker->addAction(popDruckerAuswaehlen);
    connect(popDruckerAuswaehlen, &QAction::triggered, this, &TDlgDigiDokArchParam::chooseArchivePrinter);
    // The signal's row and column are dropped; the slot works with the table's current row, which
    // lets the menu action share it.
    connect(sgrdDrucker, &QTableWidget::cellDoubleClicked, this, &TDlgDigiDokArchParam::chooseArchivePrinter);
    column->addWidget(sgrdDrucker, 1);
    return page;
}

QWidget* TDlgDigiDokArchParam::buildEloPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsEloImport"));
    auto* form = new QFormLayout(page);
    form->addRow(
        new QLabel(QStringLiteral("Transfer-Tabelle von ELO für den Import der Eingangsrechnungen"), page));
    editEloServer = lineEdit(page, "editEloServer");
    editEloDatabase = lineEdit(page, "editEloDatabase");
    chkEloUseUser = checkBox(page, "chkEloUseUser", "Benutzername verwenden?");
    editEloUser = lineEdit(page, "editEloUser");
    editEloPassword = lineEdit(page, "editEloPassword");
    form->addRow(QStringLiteral("SQL-Server:"), editEloServer);
    form->addRow(QStringLiteral("Datenbank:"), editEloDatabase);
    form->addRow(chkEloUseUser);
    form->addRow(QStringLiteral("Benutzer:"), editEloUser);
    form->addRow(QStringLiteral("Passwort:"), editEloPassword);
    return page;
}

// Looks the box up by object name among the children, so it works only once buildArchivePage has
// created the boxes.
QCheckBox* TDlgDigiDokArchParam::switchBox(size_t index) const
{
    return findChild<QCheckBox*>(QString::fromUtf8(kArchiveSwitches.at(index).control));
}

// A cell that was never given an item yields a null pointer, which counts as empty text here.
QString TDlgDigiDokArchParam::cellText(int row, int column) const
{
    const QTableWidgetItem* item = sgrdDrucker->item(row, column);
    return item ? item->text() : QString();
}

// Fills every control from the given settings. The grid keeps at least kPrinterRows rows: 3
// printers give 99 rows, 96 of them blank, while 120 printers give 120 rows.
void TDlgDigiDokArchParam::showSettings(const DigiDokArchSettings& s)
{
    for (size_t i = 0; i < kArchiveSwitches.size(); ++i)
        switchBox(i)->setChecked(s.switches[i]);
    sgrdDrucker->clearContents();
    sgrdDrucker->setRowCount(qMax(kPrinterRows, int(s.printers.size())));
    for (int row = 0; row < sgrdDrucker->rowCount(); ++row) {
        // The branches come from the table; only the printer is typed.
        auto* branch = new QTableWidgetItem(row < s.printers.size() ? s.printers.at(row).first : QString());
        branch->setFlags(branch->flags() & ~Qt::ItemIsEditable);
        sgrdDrucker->setItem(row, 0, branch);
        sgrdDrucker->setItem(
            row, 1, new QTableWidgetItem(row < s.printers.size() ? s.printers.at(row).second : QString()));
    }
    editEloServer->setText(s.eloServer);
    editEloDatabase->setText(s.eloDatabase);
    chkEloUseUser->setChecked(s.eloUseUser);
    editEloUser->setText(s.eloUser);
    editEloPassword->setText(s.eloPassword);
}

// Reads the controls back into a settings value. Rows without a branch are skipped, so the blank
// filler rows of showSettings do not come back as entries; a branch with an empty printer is kept.
DigiDokArchSettings TDlgDigiDokArchParam::typedSettings() const
{
    DigiDokArchSettings s;
    for (size_t i = 0; i < kArchiveSwitches.size(); ++i)
        s.switches[i] = switchBox(i)->isChecked();
    for (int row = 0; row < sgrdDrucker->rowCount(); ++row)
        if (!cellText(row, 0).isEmpty())
            s.printers.append({cellText(row, 0), cellText(row, 1)});
    s.eloServer = editEloServer->text();
    s.eloDatabase = editEloDatabase->text();
    s.eloUseUser = chkEloUseUser->isChecked();
    s.eloUser = editEloUser->text();
    s.eloPassword = editEloPassword->text();
    return s;
}

void TDlgDigiDokArchParam::loadOnShow()
{
    if (!m_qry) {
        setLoadFailed(QStringLiteral("Keine Verbindung zur Datenbank"));
        return;
    }
    try {
        const ProgramState* state = programState();
        showSettings(readDigiDokArchSettings(m_qry, state && state->bMultiLager));
        // The baseline is read back from the controls instead of taken from the query result, so
        // an entry the form drops, such as one with an empty branch, does not look like a user's
        // change.
        m_shown = typedSettings();
    } catch (const DbError& e) {
        setLoadFailed(QStringLiteral("Die Archiv-Einstellungen konnten nicht gelesen werden:"), e);
    }
}

// Serves both the menu action and the double click. A current row of -1 means that no cell has
// been picked yet, and a filler row has no branch to give a printer to; both end with a message.
void TDlgDigiDokArchParam::chooseArchivePrinter()
{
    const int row = sgrdDrucker->currentRow();
    if (row < 0) {
        information(QStringLiteral("Bitte zuerst in der Tabelle eine Zeile anklicken!"));
        return;
    }
    if (cellText(row, 0).isEmpty()) {
        information(QStringLiteral("In dieser Zeile gibt es keine Filiale!"));
        return;
    }
    const std::optional<QString> printer = uiServices().choosePrinter(
        cellText(row, 1), QStringLiteral("Archiv-Drucker für %1").arg(cellText(row, 0)));
    // Without a value the cell keeps its printer. setItem hands the new item to the table, which
    // deletes the one it replaces.
    if (printer)
        sgrdDrucker->setItem(row, 1, new QTableWidgetItem(*printer));
}

// Checks the input first, then asks for confirmation, then writes; a false result means nothing
// was written. A DbError is not caught here and passes to the caller.
bool TDlgDigiDokArchParam::save()
{
    const DigiDokArchSettings typed = typedSettings();
    const QString refusal = digiDokArchInputError(typed, m_shown);
    if (!refusal.isEmpty()) {
        uiServices().messageDlg(refusal, MsgDlgType::Error, mbOK);
        return false;
    }
    // The order of the conditions matters: the database is asked only when the form has archiving
    // off, and the user only when it is stored as on. Any answer but Yes stops the save.
    if (!typed.archiving() && digiDokArchStoredOn(m_qry) &&
        xMessageDlg(
            QStringLiteral("Sie haben die Digitale Archivierung wieder ausgeschaltet![LF]Sind Sie sicher?"),
            {}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return false;
    writeDigiDokArchSettings(m_qry, typed, m_shown);
    return true;
}
