/*
 * Shows the web service log with a search bar above a grid. The constructor only builds the
 * controls; MakeSQLWebService() turns the current filters into a statement and opens the grid with
 * it, so the grid stays unfilled until that is called or the refresh button is clicked. Row keys
 * pressed in the number field are redirected to the grid by the event filter.
 */
#include "admin/WebServiceLogPage.h"

#include "admin/JournalStatements.h"
#include "admin/LogSearchControls.h"
#include "lib/db/DataModul.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/JournalOpen.h"
#include "lib/grid/SearchKeys.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// clang-format off
const QList<GridColumn> kWebServiceLogColumns{
    {"ACTION_DATE", "Datum", 18},      {"ACTION_TEXT", "Aktion", 25},
    {"ACTION_STATUS", "Status", 5},    {"AUFTRNR", "AuftrNr", 10},
    {"LIEFSCHNR", "Liefersch.Nr.", 10}, {"PLZ", "PLZ", 10},
    {"FILENAME", "Datei", 54},         {"ACTION_TYPE", "Aktion-Nr.", 10},
};
// clang-format on

const LogSearchNames kSearchNames{"cboWSSuchenAuswahlNr", "editWebServiceSearch", "cboWSSuchenStatusNr",
                                  "rgrpWSSuchenAbDate",   "dtimeWSSuchenAmAb",    "cboWSSortierung"};

} // namespace

WebServiceLogPage::WebServiceLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogWebService"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addWidget(new QLabel(QStringLiteral("Web-Service-Protokoll"), this));
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_search = new LogSearchControls(kSearchNames, webServiceNumberKinds(), webServiceOrders(), bar);
    // The search date starts at yesterday, counted from the day uiServices() reports.
    m_search->dateEdit()->setDate(uiServices().today().addDays(-1));
    // Lets eventFilter() see the number field's keys before the field itself does.
    m_search->numberEdit()->installEventFilter(this);
    auto* help = makeNamed<QPushButton>("btnWSHilfe", QStringLiteral("Hilfe"), bar);
    auto* refresh =
        makeNamed<QPushButton>("btnWSRefreshSuchen", QStringLiteral("Anzeige aktualisieren"), bar);
    connect(help, &QPushButton::clicked, this, &WebServiceLogPage::btnWSHilfeClick);
    connect(refresh, &QPushButton::clicked, this, &WebServiceLogPage::btnWSRefreshSuchenClick);
    row->addWidget(m_search, 1);
    row->addWidget(help);
    row->addWidget(refresh);
    pageLayout()->addWidget(bar);

    // ID is handed over as the key although it is not among the displayed columns.
    m_grid = new JournalGrid(QStringLiteral("qryWS_LOG"), QStringLiteral("grdSuchen"), kWebServiceLogColumns,
                             {QStringLiteral("ID")}, this);
    pageLayout()->addWidget(m_grid->view(), 1);
}

bool WebServiceLogPage::MakeSQLWebService()
{
    QString error;
    // Either a statement comes back or error is filled; both are passed on, so a refused filter
    // ends in a message and false.
    const std::optional<QStringList> statement = webServiceLogStatement(m_search->search(), error);
    return openJournalOrExplain(m_grid, m_dm.ADOConnection1, statement, error);
}

void WebServiceLogPage::btnWSRefreshSuchenClick()
{
    // The result can be dropped because a refused filter has already been explained; the wrapper
    // is there for a DbError, which MakeSQLWebService() lets through.
    refreshShowingJournalError([this] { MakeSQLWebService(); });
}

void WebServiceLogPage::btnWSHilfeClick()
{
    xShowJyvantoWiki(QStringLiteral("JYVANTO_WebService"));
}

// editWebServiceSearchKeyDown: the row keys move the log and are consumed.
bool WebServiceLogPage::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, which is valid only for key events. Keys that move no
    // row go on to the field, so typing works as usual.
    if (watched == m_search->numberEdit() && event->type() == QEvent::KeyPress &&
        moveGridRowByKey(m_grid->view(), static_cast<QKeyEvent*>(event)->key()))
        return true;
    return PageWidget::eventFilter(watched, event);
}
