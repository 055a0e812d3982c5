/*
 * Shows the journal of parameter changes in a grid, with three search fields, a choice of sort
 * order, and export and print buttons. MakeSQLLog collects the controls into a filter, has a
 * statement built from it and opens the grid with that. It is reached in two ways: directly from
 * openQueries, where a database error goes on to the caller, and through refreshShowingErrors from
 * the controls, where the error is shown. The export handlers work on the grid view as it was last
 * opened.
 */
#include "admin/ParameterLogPage.h"

#include "admin/JournalStatements.h"
#include "lib/db/DataModul.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/JournalOpen.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WindowsColor.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

namespace {

// This column holds the time of the change and is the one grdLogCalcCellColors marks.
const QString kTimeField = QStringLiteral("STRING_KENNZ_005_01");
// Windows colour of the time column: a light red.
constexpr int kTimeColumnColor = 9079551;

// clang-format off
const QList<GridColumn> kParameterLogColumns{
    {"STRING_KENNZ_200_01", "Parameter Bezeichnung", 36},
    {"STRING_KENNZ_160_01", "Parameter Änderung auf:", 37},
    {"DATETIME_01", "Änd. Datum", 18},
    {"STRING_KENNZ_005_01", "Änd. Uhrzeit", 12},
    {"STRING_KENNZ_010_01", "Quoran User", 16},
    {"STRING_KENNZ_200_02", "Windows User", 28},
    {"MEMO_01", "Computer Name", 27},
};
// clang-format on

struct FilterField
{
    // Object name of the line edit, by which the widget can be found.
    const char* name;
    const char* label;
    int width; // of the column searched
};
// The order must match the edits array in buildFilters, which pairs the entries with the member
// pointers by index.
const FilterField kFilters[] = {
    {"editSearchLogParam", "Parameter:", 200},
    {"editSearchLogText", "Änderung:", 160},
    {"editSearchLogUser", "User:", 10},
};

// The position of an entry becomes its button id and then its ParameterLogOrder value in
// MakeSQLLog, so the order here has to follow that enum.
const char* const kSortItems[] = {"Datum/Uhrzeit", "Parameter-Name und Datum/Uhrzeit",
                                  "QUORAN User und Datum/Uhrzeit"};

} // namespace

CellColors grdLogCalcCellColors(const QString& fieldName, bool focused)
{
    CellColors colors;
    if (focused) {
        colors.background = Qt::white;
        colors.text = Qt::black;
        colors.bold = true;
    }
    // Comes after the focus colours so that it replaces their background: a focused time cell
    // keeps bold black text but is light red, not white. Windows stores colours as blue, green,
    // red, so 9079551 (hex 8A8AFF) means red 255, green 138, blue 138.
    if (fieldName.compare(kTimeField, Qt::CaseInsensitive) == 0)
        colors.background = colorFromWindows(kTimeColumnColor);
    return colors;
}

ParameterLogPage::ParameterLogPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsLogParameter"), parent), m_state(state), m_dm(dm)
{
    pageLayout()->addWidget(new QLabel(QStringLiteral("Parameter-Logbuch"), this));
    buildFilters();
    m_grid = new JournalGrid(QStringLiteral("qryParamLog"), QStringLiteral("grdLog"), kParameterLogColumns,
                             {QStringLiteral("ID")}, this);
    m_grid->setCellColors(grdLogCalcCellColors);
    pageLayout()->addWidget(m_grid->view(), 1);
    buildButtons();
}

void ParameterLogPage::buildFilters()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Addresses of the members, so that the loop can fill all three from the kFilters table.
    QLineEdit** edits[] = {&m_editSearchLogParam, &m_editSearchLogText, &m_editSearchLogUser};
    for (int i = 0; i < int(std::size(kFilters)); ++i) {
        auto* edit = makeNamed<QLineEdit>(kFilters[i].name, bar);
        edit->setPlaceholderText(QStringLiteral("Suchbegriff ohne * eingeben"));
        // Limits the input to the width of the searched column, for example 10 characters for the
        // user; longer text could not match.
        edit->setMaxLength(kFilters[i].width);
        auto* label = new QLabel(QString::fromUtf8(kFilters[i].label), bar);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit, 1);
        connect(edit, &QLineEdit::returnPressed, this, &ParameterLogPage::btnRefreshLogClick);
        *edits[i] = edit;
    }
    auto* refresh = makeNamed<QToolButton>("btnRefreshLog", bar);
    refresh->setText(QStringLiteral("↻"));
    refresh->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    connect(refresh, &QToolButton::clicked, this, &ParameterLogPage::btnRefreshLogClick);
    row->addWidget(refresh);

    auto* sort = makeNamed<QGroupBox>("rgrdSortLog", QStringLiteral("Sortiert nach:"), bar);
    auto* sortRow = new QHBoxLayout(sort);
    m_rgrdSortLog = new QButtonGroup(sort);
    for (int i = 0; i < int(std::size(kSortItems)); ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(kSortItems[i]), sort);
        m_rgrdSortLog->addButton(item, i);
        sortRow->addWidget(item);
    }
    // Gives the first opening a defined order, by date and time. idClicked reports clicks by the
    // user, so this does not start a query.
    m_rgrdSortLog->button(0)->setChecked(true);
    connect(m_rgrdSortLog, &QButtonGroup::idClicked, this, &ParameterLogPage::rgrdSortLogClick);
    row->addWidget(sort);
    pageLayout()->addWidget(bar);
}

void ParameterLogPage::buildButtons()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* print = makeNamed<QToolButton>("btn_wwDrucken_06", bar);
    print->setText(QStringLiteral("Drucken"));
    print->setToolTip(QStringLiteral("Tabellen Inhalt drucken..."));
    connect(print, &QToolButton::clicked, this, &ParameterLogPage::btn_wwDrucken_06Click);
    auto* html = makeNamed<QPushButton>("btnLogExportHtml", QStringLiteral("Export"), bar);
    connect(html, &QPushButton::clicked, this, &ParameterLogPage::btnLogExportHtmlClick);
    auto* clipboard = makeNamed<QPushButton>("btnLogExportClipboard", QStringLiteral("Zwischenablage"), bar);
    connect(clipboard, &QPushButton::clicked, this, &ParameterLogPage::btnLogExportClipboardClick);
    row->addWidget(print);
    row->addStretch();
    row->addWidget(html);
    row->addWidget(clipboard);
    pageLayout()->addWidget(bar);
}

// Calls MakeSQLLog without the error wrapper, so a DbError reaches whoever opens the page.
void ParameterLogPage::openQueries()
{
    MakeSQLLog();
}

void ParameterLogPage::MakeSQLLog()
{
    ParameterLogFilter filter;
    filter.parameter = m_editSearchLogParam->text();
    filter.change = m_editSearchLogText->text();
    filter.user = m_editSearchLogUser->text();
    // checkedId returns -1 when no button is checked; qMax turns that into 0, the date order,
    // before the cast.
    filter.order = static_cast<ParameterLogOrder>(qMax(0, m_rgrdSortLog->checkedId()));
    openJournal(m_grid, m_dm.ADOConnection1, parameterLogStatement(filter));
}

// Common path of the sort buttons, the refresh button and Return in a search field, so a failed
// query is reported in the same way for all of them.
void ParameterLogPage::refreshShowingErrors()
{
    refreshShowingJournalError([this] { MakeSQLLog(); });
}

void ParameterLogPage::rgrdSortLogClick()
{
    refreshShowingErrors();
}

void ParameterLogPage::btnRefreshLogClick()
{
    refreshShowingErrors();
}

void ParameterLogPage::btnLogExportHtmlClick()
{
    // Exports what the grid shows now: text typed into a search field has no effect until Return
    // or the refresh button has run the query.
    ExportToHtml(m_grid->view(), m_state.strKurzname);
}

void ParameterLogPage::btnLogExportClipboardClick()
{
    ExportToClipboard(m_grid->view());
}

void ParameterLogPage::btn_wwDrucken_06Click()
{
    ExportToHtml(m_grid->view(), m_state.strKurzname);
}
