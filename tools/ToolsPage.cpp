/*
 * Builds the tools page, whose inner tabs consist mainly of labels with links, and carries out
 * what a clicked link asks for. All labels report to one slot, which compares the link target with
 * fixed strings; a target in the page text and its string in the slot therefore have to be changed
 * together. The database work itself lies in the tools functions, which run on the queries of the
 * data module, while this code asks for confirmation, shows the busy cursor and turns a DbError
 * into a message. Reports and scripts share one memo above the tabs, hidden until there is
 * something to show.
 */
#include "tools/ToolsPage.h"

#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/suite/xuStarteModule.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/Pager.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WorkProgress.h"
#include "tools/MaintenanceTools.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

// Width of MArtMandantSynch.Mandant.
constexpr int kClientWidth = 50;

// Gives null when the page has no vertical box layout. The builders use the result unchecked, so
// they may only be given pages that have one.
QVBoxLayout* layoutOf(QWidget* page)
{
    return qobject_cast<QVBoxLayout*>(page->layout());
}

// Title and explanation are escaped, the target is not, so it must be a plain word without quotes
// or markup. The three texts are put in by one arg call, so a "%1" inside one of them would stay
// as it is.
QString linkItem(const char* target, const QString& text, const QString& explanation)
{
    return QStringLiteral("<p><a href=\"%1\">%2</a><br>%3</p>")
        .arg(QString::fromUtf8(target), text.toHtmlEscaped(), explanation.toHtmlEscaped());
}

} // namespace

ToolsPage::ToolsPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsTools"), parent), m_state(state), m_dm(dm)
{
    // Created before the tabs and added first, so it stands above them. The page is its parent and
    // deletes it.
    m_memoTools = makeNamed<QPlainTextEdit>("memoTools", this);
    m_memoTools->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memoTools->hide();
    pageLayout()->addWidget(m_memoTools, 1);
    Pager* tools = addInnerPager(QStringLiteral("pagectrlTools"));
    buildFirmenIdPage(tools->addEmptyPage(QStringLiteral("tsToolsFirmenID"), QStringLiteral("Firmen-IDs")));
    buildArticlePage(tools->addEmptyPage(QStringLiteral("tsArtikel"), QStringLiteral("Artikel")));
    buildMultiClientPage(
        tools->addEmptyPage(QStringLiteral("tsMultiMandant"), QStringLiteral("MultiMandant")));
    buildSmtpPage(tools->addEmptyPage(QStringLiteral("tsToolsSMTP"), QStringLiteral("SMTP")));
}

// Every link text on the page is made here and ends in the same slot, so a target must be unique
// across all tabs, not just within its own label.
QLabel* ToolsPage::addLinkText(QWidget* page, const char* name, const QString& html)
{
    auto* label = makeNamed<QLabel>(name, page);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Must stay off: a QLabel that opens links itself hands them to the desktop and does not emit
    // linkActivated, so the clicks would never reach the slot.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setText(html);
    connect(label, &QLabel::linkActivated, this, &ToolsPage::LMDHTMLLabelToolsLinkClick);
    layoutOf(page)->addWidget(label);
    return label;
}

// Two of these links, SetFirmenIDArt and SetFirmenIDAll, lead only to a message that the function
// is disabled; the slot decides that, not this text.
void ToolsPage::buildFirmenIdPage(QWidget* page)
{
    addLinkText(
        page, "LMDHTMLLabelTools",
        linkItem("SetFirmenIDArt", QStringLiteral("FirmenID für alle Artikel setzen"),
                 QStringLiteral("Trägt bei allen Artikeln eine Firmen-ID ein.")) +
            linkItem(
                "SetFirmenIDAll", QStringLiteral("FirmenID für alle Vorgänge, Kontakte und User setzen"),
                QStringLiteral("Trägt bei allen Vorgängen, Kontakten und Benutzern eine Firmen-ID ein.")) +
            linkItem("GetFirmenIDNull", QStringLiteral("Leere FirmenID für alle Vorgänge ermitteln"),
                     QStringLiteral("Listet je Tabelle die Datensätze ohne Firmen-ID auf (höchstens 100 je "
                                    "Tabelle); es wird nichts geändert.")) +
            linkItem(
                "SetFirmenIDNull", QStringLiteral("Leere FirmenID für alle Vorgänge korrigieren"),
                QStringLiteral("Übernimmt fehlende Firmen-IDs vom zugehörigen Auftrag, Beleg, Artikel oder "
                               "Bearbeiter.")) +
            linkItem("FirmenArtikelUmzug", QStringLiteral("Artikel-Firmen-Umzug"),
                     QStringLiteral("Verschiebt Artikel von einer Firma in eine andere.")));
    m_chkFirmenIDAuchArtGru =
        makeNamed<QCheckBox>("chkFirmenIDAuchArtGru",
                             QStringLiteral("Dabei auch die Artikelgruppen auf die FirmanID setzen!"), page);
    layoutOf(page)->addWidget(m_chkFirmenIDAuchArtGru);
    layoutOf(page)->addStretch();
}

void ToolsPage::buildArticlePage(QWidget* page)
{
    addLinkText(
        page, "LMDHTMLLabel5",
        linkItem("GetDeleteDoppelteSerInNummern",
                 QStringLiteral("Doppelte Serien-/Inventarnummern bei Einzelartikel finden und löschen"),
                 QStringLiteral("Sucht bei den Artikeln der Firma 2 Einzelartikel, deren Serien-/"
                                "Inventarnummer beim selben Artikel mehrfach vorkommt; der erste bleibt, "
                                "die übrigen werden gelöscht und der Bestand des Artikels neu gesetzt. "
                                "Die Anweisungen stehen danach im Protokoll oben.")));
    m_chkDoppelteInvNrnLoeschenNurScript =
        makeNamed<QCheckBox>("chkDoppelteInvNrnLoeschenNurScript",
                             QStringLiteral("Nur SQL-Script erzeugen, nichts löschen!"), page);
    // Ticked from the start, so a run only writes the script until the user deliberately clears
    // the box.
    m_chkDoppelteInvNrnLoeschenNurScript->setChecked(true);
    layoutOf(page)->addWidget(m_chkDoppelteInvNrnLoeschenNurScript);
    layoutOf(page)->addStretch();
}

void ToolsPage::buildMultiClientPage(QWidget* page)
{
    // Put together by hand instead of with linkItem, because here the explanation comes first and
    // the link follows in a paragraph of its own. Only the explanation is escaped, as the rest has
    // to remain markup.
    addLinkText(
        page, "LMDHTMLLabel7",
        QStringLiteral("<p>%1</p><p><a href=\"MandantWerkstattArtikelSynch\">Vorgang starten!</a></p>")
            .arg(QStringLiteral("Alle aktiven Werkstattartikel der Firma 1 (Zentrale) werden in die "
                                "Synchronisationstabelle des unten eingetragenen Mandanten "
                                "eingetragen.")
                     .toHtmlEscaped()));
    auto* form = new QFormLayout;
    m_editToolsWerkstArtSynchMandant = makeNamed<QLineEdit>("editToolsWerkstArtSynchMandant", page);
    // Limits the input to the width of the column, so a client name typed here always fits the
    // insert.
    m_editToolsWerkstArtSynchMandant->setMaxLength(kClientWidth);
    // Half the permitted length, about 25 average characters, is shown; longer names scroll within
    // the field.
    m_editToolsWerkstArtSynchMandant->setMaximumWidth(
        m_editToolsWerkstArtSynchMandant->fontMetrics().averageCharWidth() * (kClientWidth / 2));
    form->addRow(QStringLiteral("Mandant:"), m_editToolsWerkstArtSynchMandant);
    layoutOf(page)->addLayout(form);
    layoutOf(page)->addStretch();
}

void ToolsPage::buildSmtpPage(QWidget* page)
{
    addLinkText(page, "LMDHTMLLabel6",
                linkItem("SMTPTest", QStringLiteral("SMTP-Test"),
                         QStringLiteral("Startet das Testprogramm für den Mailversand (SMTPTest.exe aus dem "
                                        "Programmordner).")) +
                    linkItem("Parameter-Einstellungen", QStringLiteral("Parameter-Einstellungen"),
                             QStringLiteral("Die SMTP-Konten werden in den Parameter-Einstellungen "
                                            "eingetragen.")));
    layoutOf(page)->addStretch();
}

// Replaces whatever the memo held. The company number report works differently: it clears the memo
// once and then appends table by table.
void ToolsPage::showInMemo(const QStringList& lines)
{
    m_memoTools->setPlainText(lines.join(QLatin1Char('\n')));
    m_memoTools->show();
}

// The comparison is exact and case-sensitive, and a target that matches no branch does nothing.
void ToolsPage::LMDHTMLLabelToolsLinkClick(const QString& link)
{
    if (link == QLatin1String("FirmenArtikelUmzug"))
        openArticleMove();
    else if (link == QLatin1String("MandantWerkstattArtikelSynch"))
        MandantWerkstattArtikelSynch();
    else if (link == QLatin1String("Parameter-Einstellungen"))
        Q_EMIT showPageRequested(QStringLiteral("tsEinstellungen"));
    else if (link == QLatin1String("SMTPTest"))
        startSmtpTest();
    else if (link == QLatin1String("SetFirmenIDArt") || link == QLatin1String("SetFirmenIDAll"))
        uiServices().messageDlg(
            QStringLiteral("Diese Funktion ist aus Sicherheitsgründen deaktiviert!\nWenden "
                           "Sie sich an den Support, um die Aktivierung zu veranlassen!"),
            MsgDlgType::Information, mbOK);
    else if (link == QLatin1String("SetFirmenIDNull"))
        SetFirmenIDNull();
    else if (link == QLatin1String("GetFirmenIDNull"))
        GetFirmenIDNull();
    else if (link == QLatin1String("GetDeleteDoppelteSerInNummern")) {
        // The call returns only after the run or a refusal. The memo is shown in both cases, so
        // after a No it appears with its earlier content.
        GetDeleteDoppelteSerInNummern();
        m_memoTools->show();
    }
}

// The wizard is reached through a callable that may be unset; then the user gets a message instead
// of a call into nothing.
void ToolsPage::openArticleMove()
{
    if (m_openArticleMove)
        m_openArticleMove();
    else
        uiServices().messageDlg(
            QStringLiteral("Der Artikel-Firmen-Umzug ist in dieser Version noch nicht verfügbar."),
            MsgDlgType::Information, mbOK);
}

void ToolsPage::startSmtpTest()
{
    QString error;
    // The program is looked for in the program folder and started without arguments; when that
    // fails, the text in `error` is what the user sees.
    if (!startProgramInFolder(m_state.strAppPath, QString::fromLatin1(kSmtpTestProgram), {}, &error))
        uiServices().messageDlg(error, MsgDlgType::Error, mbOK);
}

// Success brings no message; what is still without a company number can be seen with the report
// link. After a failure the link can be used again, since only empty company numbers are filled.
void ToolsPage::SetFirmenIDNull()
{
    BusyCursor busy;
    try {
        tools::repairNullFirmenIds(m_dm.qryUpdate);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die leeren Firmen-IDs konnten nicht gesetzt werden:"));
    }
}

void ToolsPage::GetFirmenIDNull()
{
    // Keeps the error beyond the inner block, so that the message opens only after the busy cursor
    // and the progress display are gone.
    std::optional<DbError> error;
    {
        BusyCursor busy;
        m_memoTools->clear();
        WorkProgress progress(QStringLiteral("Firmen-IDs prüfen"));
        const QStringList tables = tools::firmenIdTables();
        // The number of tables is the end value of the progress, and the loop reports its index
        // before each table is checked.
        progress.setStep(QStringLiteral("Die Tabellen werden geprüft ..."), tables.size());
        try {
            // Cancelled, the tables checked so far stay listed.
            for (int i = 0; i < tables.size() && progress.update(i); ++i)
                CheckNullFirmenID(tables.at(i));
        } catch (const DbError& e) {
            error = e;
        }
        // Sent after a complete run, a cancelled one and a failed one alike, because the yellow
        // "Check" text of the last table would otherwise remain in the status.
        Q_EMIT statusRequested(QStringLiteral("Fertig"), palette().color(QPalette::Button));
    }
    // Shown even after an error, so the tables checked before it can still be read under the
    // message.
    m_memoTools->show();
    if (error)
        showDbError(*error,
                    QStringLiteral("Die Prüfung auf leere Firmen-IDs konnte nicht ausgeführt werden:"));
}

// Errors are not caught here but pass to GetFirmenIDNull, where they end the loop.
void ToolsPage::CheckNullFirmenID(const QString& table)
{
    Q_EMIT statusRequested(QStringLiteral("Check ") + table, QColor(Qt::yellow));
    // The block is complete before its first line is appended, so a table whose check fails leaves
    // no half block in the memo. A table without gaps gives no lines and leaves no trace.
    const QStringList lines = tools::nullFirmenIdBlock(m_dm.qry1, m_dm.ADOConnection1, table);
    for (const QString& line : lines)
        m_memoTools->appendPlainText(line);
}

void ToolsPage::GetDeleteDoppelteSerInNummern()
{
    // Asked in both modes, also when the ticked box means that only the script is written.
    if (uiServices().messageDlg(QStringLiteral("Wollen Sie nun wirklich doppelte Serien-/Inventarnummern bei "
                                               "Artikel suchen und löschen?"),
                                MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    // Filled by reference and declared outside the try, so that the part of the script written
    // before an error can still be shown.
    QStringList memo;
    std::optional<DbError> error;
    {
        BusyCursor busy;
        try {
            // The box says "script only", so its state is negated to give `execute`. The returned
            // number of refusals is not used; each refusal can be read in the memo as comment
            // lines under its statement.
            tools::removeDuplicateInventoryNumbers(m_dm.qry1, m_dm.qryUpdate,
                                                   !m_chkDoppelteInvNrnLoeschenNurScript->isChecked(), memo);
        } catch (const DbError& e) {
            error = e;
        }
    }
    // The script goes into the memo before the error message opens, so both are on the screen
    // together.
    showInMemo(memo);
    if (error)
        showDbError(*error, QStringLiteral("Die doppelten Serien-/Inventarnummern konnten nicht bereinigt "
                                           "werden:"));
}

void ToolsPage::MandantWerkstattArtikelSynch()
{
    const QString client = m_editToolsWerkstArtSynchMandant->text();
    // Blanks alone count as no entry. Otherwise the text goes on as typed, with leading and
    // trailing blanks, and the question shows it in quotation marks so that they can be noticed.
    if (client.trimmed().isEmpty()) {
        uiServices().messageDlg(QStringLiteral("Mandant muss eingetragen werden!"), MsgDlgType::Warning,
                                mbYes);
        return;
    }
    // Only a Yes starts the insert. The 1 passed on selects the articles with WERKSTATTARTIKEL=1.
    if (uiServices().messageDlg(
            QStringLiteral("Willst Du wirklich alle aktiven Werkstattartikel\nzum Mandanten "
                           "\"%1\" synchronisieren lassen?")
                .arg(client),
            MsgDlgType::Confirmation, mbYesNo) == mrYes)
        InsertInto_MArtMandantSynch(client, 1);
}

void ToolsPage::InsertInto_MArtMandantSynch(const QString& client, int workshopFlag)
{
    BusyCursor busy;
    try {
        // Lives inside the try block, so it has already ended when the error message opens.
        xQueryReset reset(m_dm.qryUpdate);
        ExecQryAdo(m_dm.qryUpdate, tools::workshopArticleSynchStatement(client, workshopFlag));
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Werkstattartikel konnten nicht synchronisiert werden:"));
    }
}
