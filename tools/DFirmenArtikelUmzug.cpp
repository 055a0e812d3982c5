/*
 * Leads the user from a page of notes and settings to a start page, then runs the article move and
 * shows its protocol. The fields are filled from the stored settings at the first show and written
 * back in done, whichever way the dialog is closed. options() is the one place that reads the
 * fields: its result serves as the snapshot for later comparison, for the check before the start,
 * for the move itself and for saving. The move therefore uses what is on screen, not what is
 * stored.
 */
#include "tools/DFirmenArtikelUmzug.h"

#include "dialogs/DGruppeWahl.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xBib.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "tools/ArticleMove.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Stands in the protocol field until UmzugStarten clears it.
const QString kProtocolStart = QStringLiteral("Protokoll:");

QString notesText()
{
    const QString marker = QString::fromLatin1(kMovedCompanyMarker);
    // One arg() call fills all three places, since it replaces each occurrence of %1; with the
    // marker "F2" the text names F2 for articles, workshop orders and rental orders. The steps are
    // described in words here, so a change to what runArticleMove does needs a change to this text
    // too.
    return QStringLiteral(
               "<p>Dieses Programm zieht Artikel und Aufträge von der Firma 2 in die Firma 1 um "
               "(die FirmenID der Datensätze wird 1):</p><ol>"
               "<li>Bei allen Artikeln wird das Kennzeichen 5 geleert; die Artikel der Firma 2 bekommen "
               "im Kennzeichen 5 die Markierung \"%1\".</li>"
               "<li>Die Artikel der Firma 2 aus der Obergruppe, die unten angegeben ist, bekommen die "
               "FirmenID=1, die Obergruppe selbst auch.</li>"
               "<li>Ihre Zubehör-Artikel, ihre Set-Artikel (wenn der Artikel Hauptartikel eines Sets ist) "
               "und "
               "die Artikel ihrer Fertigungsstückliste (mit den Baugruppen eine Ebene tiefer) bekommen die "
               "FirmenID=1 und die Obergruppe und Gruppe, die unten angegeben sind.</li>"
               "<li>Alle Werkstatt-Artikel und Werkstatt-Aufträge der Firma 2 bekommen die FirmenID=1, die "
               "Werkstatt-Aufträge als Kostenträger die Markierung \"%1\".</li>"
               "<li>Wenn angehakt: die Miet-Aufträge der Firma 2 mit den Status 2 \"Auftrag/Reservierung\", "
               "3 \"Angebot\", 4 \"Intern\" und 7 \"Anfrage\" (mit \"Aktive Mietaufträge auch umziehen\" "
               "auch 1 \"Aktiv ausgegeben\") bekommen die FirmenID=1 und im Kennzeichen 10 die Markierung "
               "\"%1\".</li>"
               "<li>Rechnungen und Bestellungen bleiben unverändert.</li></ol>")
        .arg(marker);
}

// These points are for the user to confirm. The program itself checks the options in
// btnWeiterClick and asks about the backup once more.
QString checklistText()
{
    return QStringLiteral(
        "<p><b>Du kannst nun den Umzug starten! Prüfe bitte vorher folgendes:</b></p><ol>"
        "<li>Es gibt eine aktuelle Datensicherung.</li>"
        "<li>Alle User haben die QUORAN-Programme beendet, und der Zugang ist gesperrt.</li>"
        "<li>Die Obergruppen auf der vorigen Seite stimmen.</li></ol>"
        "<p>Starte dann den Vorgang mit [ Weiter ].</p>");
}

QLabel* richLabel(const QString& html, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    // Without wrapping, the long list items would force the dialog to their full width.
    label->setWordWrap(true);
    return label;
}

} // namespace

TDlgFirmenArtikelUmzug::TDlgFirmenArtikelUmzug(TDM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("DlgFirmenArtikelUmzug"));
    setWindowTitle(QStringLiteral("Firmen-Artikel Umzug"));
    resize(760, 620);
    auto* layout = new QVBoxLayout(this);
    LMDPageControl1 = makeNamed<QStackedWidget>("LMDPageControl1", this);
    tsHinweise = buildNotesPage();
    tsAngaben = makeNamed<QWidget>("tsAngaben");
    tsStarten = buildStartPage();
    // The pages have no parent until addWidget gives them to the stack, which then owns them.
    for (QWidget* page : {tsHinweise, tsAngaben, tsStarten})
        LMDPageControl1->addWidget(page);
    layout->addWidget(LMDPageControl1, 1);
    // Follows the stack because it appends its row to the dialog's layout, which puts the buttons
    // at the bottom.
    buildButtons();
    // FormCreate
    btnClose->hide();
    // Shown again, like btnClose, by UmzugStarten after a move that went through.
    btnCopyToClipboard->hide();
    LMDPageControl1->setCurrentWidget(tsHinweise);
}

QWidget* TDlgFirmenArtikelUmzug::buildNotesPage()
{
    auto* page = makeNamed<QWidget>("tsHinweise");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(richLabel(notesText(), page));
    auto* form = new QFormLayout;
    auto groupEdit = [page](const char* name) {
        auto* edit = makeNamed<QLineEdit>(name, page);
        // Limits typing to the width of the parameter column. QLineEdit also cuts a text set by
        // code to this length, which matters for the snapshot in loadSettings.
        edit->setMaxLength(jyvParamTextWidth(QStringLiteral("PARAMTEXT1")));
        edit->setToolTip(QStringLiteral("Doppelklick: Gruppe wählen"));
        return edit;
    };
    editObergruppeUmziehen = groupEdit("editObergruppeUmziehen");
    editObergruppeUmziehenFirmenId1_1 = groupEdit("editObergruppeUmziehenFirmenId1_1");
    editObergruppeUmziehenFirmenId1_2 = groupEdit("editObergruppeUmziehenFirmenId1_2");
    // QLineEdit has no double-click signal, so eventFilter catches the event and tells the fields
    // apart by comparing these pointers.
    for (QLineEdit* edit :
         {editObergruppeUmziehen, editObergruppeUmziehenFirmenId1_1, editObergruppeUmziehenFirmenId1_2})
        edit->installEventFilter(this);
    form->addRow(QStringLiteral("Diese Obergruppe bekommt die FirmenID=1"), editObergruppeUmziehen);
    form->addRow(QStringLiteral("Zubehör-, Set- und Stücklisten-Artikel bekommen die Obergruppe"),
                 editObergruppeUmziehenFirmenId1_1);
    form->addRow(QStringLiteral("und die Gruppe"), editObergruppeUmziehenFirmenId1_2);
    layout->addLayout(form);
    // The two boxes are not linked here: options() passes on both states as they stand, even if
    // the second is ticked without the first.
    chkMietauftrUmziehen =
        makeNamed<QCheckBox>("chkMietauftrUmziehen", QStringLiteral("Mietaufträge umziehen"), page);
    chkMietauftrAuchAusgUmziehen = makeNamed<QCheckBox>(
        "chkMietauftrAuchAusgUmziehen", QStringLiteral("Aktive Mietaufträge auch umziehen"), page);
    layout->addWidget(chkMietauftrUmziehen);
    layout->addWidget(chkMietauftrAuchAusgUmziehen);
    layout->addStretch();
    return page;
}

QWidget* TDlgFirmenArtikelUmzug::buildStartPage()
{
    auto* page = makeNamed<QWidget>("tsStarten");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(richLabel(checklistText(), page));
    MemoProt = makeNamed<QPlainTextEdit>("MemoProt", page);
    MemoProt->setReadOnly(true);
    // Keeps each protocol entry on one row; long ones scroll sideways.
    MemoProt->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoProt->setPlainText(kProtocolStart);
    layout->addWidget(MemoProt, 1);
    return page;
}

void TDlgFirmenArtikelUmzug::buildButtons()
{
    auto* row = new QHBoxLayout;
    auto button = [this](const char* name, const QString& text) {
        auto* b = makeNamed<QPushButton>(name, text, this);
        // Push buttons in a QDialog are auto-default, so Enter in a group field would otherwise
        // press one of them and turn the page or close the dialog.
        b->setAutoDefault(false);
        return b;
    };
    btnCopyToClipboard = button("btnCopyToClipboard", QStringLiteral("Protokoll in Zwischenablage kopieren"));
    btnZurueck = button("btnZurueck", QStringLiteral("Zurück"));
    btnWeiter = button("btnWeiter", QStringLiteral("Weiter"));
    btnClose = button("btnClose", QStringLiteral("Beenden"));
    row->addWidget(btnCopyToClipboard);
    row->addStretch();
    row->addWidget(btnZurueck);
    row->addWidget(btnWeiter);
    row->addWidget(btnClose);
    // The cast relies on the constructor having given the dialog a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(btnCopyToClipboard, &QPushButton::clicked, this,
            &TDlgFirmenArtikelUmzug::btnCopyToClipboardClick);
    connect(btnZurueck, &QPushButton::clicked, this, &TDlgFirmenArtikelUmzug::btnZurueckClick);
    connect(btnWeiter, &QPushButton::clicked, this, &TDlgFirmenArtikelUmzug::btnWeiterClick);
    // The result is mrCancel even after a successful move, so a caller cannot tell from it whether
    // the move ran.
    connect(btnClose, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Texts are taken exactly as typed, without trimming.
ArticleMoveOptions TDlgFirmenArtikelUmzug::options() const
{
    ArticleMoveOptions o;
    o.mainGroup = editObergruppeUmziehen->text();
    o.dependentMainGroup = editObergruppeUmziehenFirmenId1_1->text();
    o.dependentGroup = editObergruppeUmziehenFirmenId1_2->text();
    o.rentalOrders = chkMietauftrUmziehen->isChecked();
    o.activeRentalOrders = chkMietauftrAuchAusgUmziehen->isChecked();
    return o;
}

void TDlgFirmenArtikelUmzug::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The exchange gives the old value, false at the first show and true later, so settings are
    // loaded once and a second show keeps what the user has typed. saveSettings reads the same
    // flag.
    if (!std::exchange(m_shownOnce, true))
        loadSettings();
}

// After a failed read the fields stay as they were and the dialog remains usable: the move does
// not depend on m_settingsLoaded, only saving does.
void TDlgFirmenArtikelUmzug::loadSettings()
{
    try {
        const ArticleMoveOptions stored = readArticleMoveSettings(m_dm.qry1);
        editObergruppeUmziehen->setText(stored.mainGroup);
        editObergruppeUmziehenFirmenId1_1->setText(stored.dependentMainGroup);
        editObergruppeUmziehenFirmenId1_2->setText(stored.dependentGroup);
        chkMietauftrUmziehen->setChecked(stored.rentalOrders);
        chkMietauftrAuchAusgUmziehen->setChecked(stored.activeRentalOrders);
        // Taken from the fields and not from stored, because a field may have cut a long text.
        // Example: with a limit of 10, a stored text of 12 characters shows 10; the snapshot holds
        // the same 10, so an untouched field counts as unchanged and the stored 12 stay.
        m_settingsAsShown = options();
        m_settingsLoaded = true;
    } catch (const DbError& e) {
        // Nothing is written back over settings that could not be read.
        showDbError(e, QStringLiteral("Die Einstellungen des Umzugs konnten nicht gelesen werden:"));
    }
}

void TDlgFirmenArtikelUmzug::saveSettings()
{
    // Two cases lead here: a dialog closed without having been shown, which has nothing to save
    // and stays silent, and one whose read failed, where the user is told that the input is not
    // kept.
    if (!m_settingsLoaded) {
        if (!m_shownOnce)
            return;
        uiServices().messageDlg(QStringLiteral("Die Einstellungen wurden nicht gespeichert, weil sie beim "
                                               "Öffnen nicht gelesen werden konnten."),
                                MsgDlgType::Information, mbOK);
        return;
    }
    try {
        writeArticleMoveSettings(m_dm.qry1, options(), m_settingsAsShown);
    } catch (const DbError& e) {
        // The error is reported but not passed on, so done still closes the dialog.
        showDbError(e, QStringLiteral("Die Einstellungen konnten nicht gespeichert werden:"));
    }
}

// Also the end of Esc, of the close box and of btnZurueck on the first page, so cancelling keeps
// the edited settings as well. Saving comes first, while the dialog is still open behind a
// possible message.
void TDlgFirmenArtikelUmzug::done(int result)
{
    saveSettings();
    QDialog::done(result);
}

bool TDlgFirmenArtikelUmzug::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == editObergruppeUmziehen) {
            editObergruppeUmziehenDblClick();
            // Consumes the event, so the line edit does not also select a word.
            return true;
        }
        // Either field opens the same picker, because main group and group are chosen as a pair.
        if (watched == editObergruppeUmziehenFirmenId1_1 || watched == editObergruppeUmziehenFirmenId1_2) {
            editObergruppeUmziehenFirmenId1_1DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDlgFirmenArtikelUmzug::editObergruppeUmziehenDblClick()
{
    TDlgGruppeWahl picker(this);
    // Only the main group is taken; a group chosen in the picker is ignored here.
    if (picker.exec() == mrOk)
        editObergruppeUmziehen->setText(picker.labOberGruppe->text());
}

void TDlgFirmenArtikelUmzug::editObergruppeUmziehenFirmenId1_1DblClick()
{
    TDlgGruppeWahl picker(this);
    if (picker.exec() != mrOk)
        return;
    // Both fields are set from one choice, so the group belongs to the main group beside it. A
    // cancelled picker leaves both unchanged.
    editObergruppeUmziehenFirmenId1_1->setText(picker.labOberGruppe->text());
    editObergruppeUmziehenFirmenId1_2->setText(picker.labGruppe->text());
}

void TDlgFirmenArtikelUmzug::btnWeiterClick()
{
    // The first press only turns the page; the move can start from the start page alone.
    if (LMDPageControl1->currentWidget() == tsHinweise) {
        LMDPageControl1->setCurrentWidget(tsStarten);
        return;
    }
    if (LMDPageControl1->currentWidget() != tsStarten)
        return;
    // Checked before the question, so the user is not asked to confirm a move that cannot start.
    // The protocol is still untouched at this point.
    if (const QString problem = articleMoveProblem(options()); !problem.isEmpty()) {
        xMessageDlg(problem, {}, MsgDlgType::Warning, mbOK);
        return;
    }
    // Any answer other than yes, including closing the box, ends here without a change.
    if (xMessageDlg(
            QStringLiteral("Willst Du nun den Umzug wirklich starten?[LF]Hast Du auch eine "
                           "Datensicherung gemacht?[LF]Wenn nicht, solltest Du hier NICHT weitermachen!"),
            {}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    UmzugStarten();
}

void TDlgFirmenArtikelUmzug::UmzugStarten()
{
    // Removes the start text or the lines of an earlier failed attempt.
    MemoProt->clear();
    QString error;
    bool moved = false;
    {
        // The inner block ends the hourglass before a message box opens.
        const BusyCursor hourglass;
        // Runs in the calling thread, so the dialog takes no input until it returns. Each protocol
        // line is appended through the callback as it is reported.
        moved = runArticleMove(
            m_dm.qryUpdate, options(), [this](const QString& line) { MemoProt->appendPlainText(line); },
            error);
    }
    // The message can say that nothing was changed because runArticleMove rolls everything back
    // before it returns false. The buttons stay as they are, so the user can read the protocol,
    // correct the fields and try again.
    if (!moved) {
        uiServices().beep();
        xMessageDlg(QStringLiteral("Der Umzug wurde abgebrochen, es wurde nichts geändert:[LF][S]"), {error},
                    MsgDlgType::Error, mbOK);
        return;
    }
    // Hiding btnWeiter rules out a second run in this dialog, even after going back a page.
    // Success may still include single steps that were undone; these are named in the protocol
    // alone, which can now be copied.
    btnWeiter->hide();
    btnClose->show();
    btnCopyToClipboard->show();
}

void TDlgFirmenArtikelUmzug::btnZurueckClick()
{
    if (LMDPageControl1->currentWidget() == tsStarten)
        LMDPageControl1->setCurrentWidget(tsHinweise);
    else
        done(mrCancel);
}

void TDlgFirmenArtikelUmzug::btnCopyToClipboardClick()
{
    // The selection just shows the user what was copied; toPlainText returns the whole protocol
    // regardless of it.
    MemoProt->selectAll();
    PutTextInClipBoard(MemoProt->toPlainText());
}
