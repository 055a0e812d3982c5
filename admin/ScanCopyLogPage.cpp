/*
 * Builds the scan log page: a search tab with filters and a grid, a tab that lists missing pages
 * in a text field, and the buttons that move between them. The search controls supply the filters,
 * MakeSQLJyvantoCopyScan turns them into a statement and the grid opens it. The missing-pages
 * check takes none of those filters and writes its result as text. Tab changes, by button or by
 * code, come back through PageControlScanCopyChange, which keeps the two navigation buttons in
 * step with the tab.
 */
#include "admin/ScanCopyLogPage.h"

#include "admin/JournalStatements.h"
#include "admin/LogSearchControls.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/JournalOpen.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/Pager.h"
#include "lib/ui/ScrollingBar.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Field names of the log, which also serve as the captions; their order here is the order of the
// grid's columns.
const char* const kColumnNames[] = {"ProcessDateTime",
                                    "Directory",
                                    "FileName",
                                    "DruckdatumZeit",
                                    "Status",
                                    "FormularArt",
                                    "TargetDirectory",
                                    "TargetFileName",
                                    "AdrNr",
                                    "AuftrNr",
                                    "LieferscheinNr",
                                    "RechNr",
                                    "BestNr",
                                    "WerkstattNr",
                                    "EingangsrechnungNr",
                                    "TransportProjektNr",
                                    "AktuelleSeitenNr",
                                    "GesamtSeitenAnzahl",
                                    "ID"};

QList<GridColumn> scanColumns()
{
    QList<GridColumn> columns;
    for (const char* name : kColumnNames)
        columns.append({QLatin1String(name), QLatin1String(name), 0});
    return columns;
}

const LogSearchNames kSearchNames{"cboScanCopySuchenAuswahlNr", "editScanCopySearch",
                                  "cboScanCopySuchenStatusNr",  "rgrpScanCopySuchenAbDate",
                                  "dtimeScanCopySuchenAmAb",    "cboScanCopySortierung"};

} // namespace

ScanCopyLogPage::ScanCopyLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogScanCopy"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addWidget(new QLabel(QStringLiteral("JYVANTO-ScanCopy-Protokolll"), this));
    m_pages = addInnerPager(QStringLiteral("PageControlScanCopy"));
    // Each builder adds its sheet to the pager, and a braced list runs left to right, so "Suchen"
    // comes before "Fehlende Seiten". The navigation buttons follow that order.
    for (QWidget* sheet : {buildSearchTab(), buildMissingPagesTab()})
        m_pages->setTabVisible(sheet, false);
    // Connected only after the sheets are added: the slot uses m_back and m_next, which are null
    // until buildNavigation has run. The call at the end then sets their first state.
    connect(m_pages, &Pager::activePageChanged, this, &ScanCopyLogPage::PageControlScanCopyChange);
    buildNavigation();
    PageControlScanCopyChange();
}

QWidget* ScanCopyLogPage::buildSearchTab()
{
    auto* sheet = makeNamed<QWidget>("tsScanCopySuchen");
    auto* column = new QVBoxLayout(sheet);
    auto* bar = new QWidget(sheet);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_search = new LogSearchControls(kSearchNames, scanNumberKinds(), scanOrders(), bar);
    row->addWidget(m_search, 1);
    auto* help = makeNamed<QPushButton>("btnScanCopyHelp", QStringLiteral("Hilfe"), bar);
    auto* refresh = makeNamed<QPushButton>("btnScanCopyRefreshSuchen", QStringLiteral("↻"), bar);
    refresh->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    auto* missing =
        makeNamed<QPushButton>("btnScanCopyFehlendeSeiten", QStringLiteral("Fehlende Seiten"), bar);
    for (QPushButton* button : {help, refresh, missing})
        row->addWidget(button);
    connect(help, &QPushButton::clicked, this, &ScanCopyLogPage::btnScanCopyHelpClick);
    connect(refresh, &QPushButton::clicked, this, &ScanCopyLogPage::btnScanCopyRefreshSuchenClick);
    // The tab is switched first, so the check clears and fills a text field the user can already
    // see.
    connect(missing, &QPushButton::clicked, this, [this] {
        m_pages->setActivePage(m_pages->page(QStringLiteral("tsScanCopyFehlendeSeiten")));
        btnScanCopyFehlendeSeitenClick();
    });
    column->addWidget(scrollingBar(bar, sheet));

    m_grid = new JournalGrid(QStringLiteral("qryJyvantoCopyScan"), QStringLiteral("grdScanCopySuchen"),
                             scanColumns(), {QStringLiteral("ID")}, sheet);
    column->addWidget(m_grid->view(), 1);
    m_pages->addPage(sheet, QStringLiteral("Suchen"));
    return sheet;
}

QWidget* ScanCopyLogPage::buildMissingPagesTab()
{
    auto* sheet = makeNamed<QWidget>("tsScanCopyFehlendeSeiten");
    auto* column = new QVBoxLayout(sheet);
    auto* text =
        new QLabel(QStringLiteral("Hier können Sie anhand des Protokolls ermitteln, ob es bei "
                                  "mehrseitigen Dokumenten Seiten  gibt, die nicht gescannt wurden."),
                   sheet);
    text->setWordWrap(true);
    auto* start =
        makeNamed<QPushButton>("btnScanCopyFehlendeSeitenStarten", QStringLiteral("Starten"), sheet);
    connect(start, &QPushButton::clicked, this, &ScanCopyLogPage::btnScanCopyFehlendeSeitenClick);
    m_memoFehlendeSeiten = makeNamed<QPlainTextEdit>("memoFehlendeSeiten", sheet);
    m_memoFehlendeSeiten->setReadOnly(true);
    auto* row = new QHBoxLayout;
    row->addWidget(text, 1);
    row->addWidget(start);
    column->addLayout(row);
    column->addWidget(m_memoFehlendeSeiten, 1);
    m_pages->addPage(sheet, QStringLiteral("Fehlende Seiten"));
    return sheet;
}

void ScanCopyLogPage::buildNavigation()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_back = makeNamed<QPushButton>("btnScanCopyZurueck", QStringLiteral("Zurück"), bar);
    m_next = makeNamed<QPushButton>("btnScanCopyWeiter", QStringLiteral("Weiter"), bar);
    row->addStretch();
    row->addWidget(m_back);
    row->addWidget(m_next);
    m_back->setVisible(false);
    m_next->setVisible(false);
    connect(m_back, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(1); });
    pageLayout()->addWidget(bar);
}

int ScanCopyLogPage::currentTab() const
{
    return m_pages->indexOf(m_pages->activePage());
}

void ScanCopyLogPage::step(int by)
{
    // A target outside the pager is ignored: with two tabs, step(1) on tab 1 gives 2, which equals
    // count(), and step(-1) on tab 0 gives -1.
    const int target = currentTab() + by;
    if (target >= 0 && target < m_pages->count())
        m_pages->setActivePage(m_pages->pageAt(target));
}

void ScanCopyLogPage::PageControlScanCopyChange()
{
    // With two tabs, tab 0 enables only "Weiter" (0 < 1) and tab 1 only "Zurück" (1 > 0, but not 1
    // < 1).
    const int tab = currentTab();
    m_back->setEnabled(tab > 0);
    m_next->setEnabled(tab < m_pages->count() - 1);
}

void ScanCopyLogPage::pageShown()
{
    m_back->setVisible(true);
    m_next->setVisible(true);
    // Set on every call, so a date the user picked earlier is replaced when the page is shown
    // again; the other filters are left alone.
    m_search->dateEdit()->setDate(uiServices().today().addDays(-1));
    m_pages->setActivePage(m_pages->page(QStringLiteral("tsScanCopySuchen")));
}

bool ScanCopyLogPage::MakeSQLJyvantoCopyScan()
{
    // scanLogStatement gives either a statement or, in error, the reason for a refusal; both go to
    // openJournalOrExplain, whose result is the answer here.
    QString error;
    const std::optional<QStringList> statement = scanLogStatement(m_search->search(), error);
    return openJournalOrExplain(m_grid, m_dm.ADOConnection1, statement, error);
}

void ScanCopyLogPage::btnScanCopyRefreshSuchenClick()
{
    // The result can be dropped because a refused filter has already been reported; a DbError
    // leaves the lambda, so the wrapper is what has to handle it.
    refreshShowingJournalError([this] { MakeSQLJyvantoCopyScan(); });
}

void ScanCopyLogPage::btnScanCopyFehlendeSeitenClick()
{
    // Cleared before the query, so after a DbError the field is empty and doesn't show the lines
    // of an earlier run as if they were current.
    m_memoFehlendeSeiten->clear();
    BusyCursor busy;
    try {
        // Uses the shared query qry1. An empty list gives an empty field, so the user gets no
        // separate message when nothing is missing.
        const QStringList missing = findMissingPages(m_dm.qry1);
        m_memoFehlendeSeiten->setPlainText(missing.join(QLatin1Char('\n')));
    } catch (const DbError& e) {
        showJournalError(e.text());
    }
}

void ScanCopyLogPage::btnScanCopyHelpClick()
{
    xShowJyvantoWiki(QStringLiteral("JYVANTO_CopyScan"));
}
