/*
 * Runs the parameter table: a grid over a query read in batches, an edit panel for the current row
 * and a search bar that rebuilds the query. m_rowState and m_editedRow say whether the panel holds
 * a pending row; new, copy, search, report and export first call btnParamPostClick and stop when
 * it returns false. Panel values pass through changedValues and keyTaken to the model, whose
 * rowPosted signal leads to the journal. m_posting keeps the model's signals from disturbing a
 * post under way. Cells edited in the grid bypass the panel and have their keys checked by
 * typedKeyRefusal.
 */
#include "paramtree/ParamTablePage.h"

#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/GridEndReach.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/NumberCellEditor.h"
#include "lib/grid/ReportGrid.h"
#include "lib/grid/SearchKeys.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WindowsColor.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/ParamEditPanel.h"
#include "paramtree/ParamTableSql.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("PARAMNAME");
const QString kVariant = QStringLiteral("PARAMVARIANTE");
const QString kSavedAction = QStringLiteral("Parameter manuell gespeichert");
const QString kDeletedAction = QStringLiteral("Parameter wurde manuel gelöscht");
const QString kDescriptionDialog = QStringLiteral("TDlgEingParamText");
const QString kTableUnreadable = QStringLiteral("Die Parameter-Tabelle konnte nicht gelesen werden:");
// Has to agree with the width of PARAMNAME in the edit panel; btnParamCopyClick checks against it
// because a copied name never passes through that edit.
constexpr int kNameWidth = 15;

QString takenKeyMessage(const QString& name, const QString& variant)
{
    return QStringLiteral("Der Parameter \"%1\" mit der Variante \"%2\" ist bereits vorhanden.")
        .arg(name, variant);
}
// Rows read at a time: about two screens of the grid.
constexpr int kRowsPerBatch = 50;

// clang-format off
const QList<GridColumn> kColumns{
    {"PARAMNAME", "Param.name", 20},     {"PARAMVARIANTE", "Variante", 7},
    {"BESCHREIBUNG", "Beschreibung / Description", 25},
    {"PARAMTEXT1", "Text1", 12},         {"PARAMTEXT2", "Text2", 8},
    {"PARAMTEXT3", "Text3", 7},          {"PARAMTEXT4", "Text4", 100},
    {"PARAMTEXT5", "Text5", 100},        {"PARAMINT1", "Zahl 1", 7},
    {"PARAMINT2", "Zahl 2", 7},          {"PARAMINT3", "Zahl 3", 10},
    {"PARAMINT4", "Zahl 4", 10},         {"PARAMINT5", "Zahl 5", 10},
    {"PARAMINT6", "Zahl6", 10},          {"PARAMFLOAT1", "Wert 1", 10},
    {"PARAMFLOAT2", "Wert 2", 10},       {"PARAMFLOAT3", "Wert 3", 10},
    {"PARAMFLOAT4", "Wert 4", 10},       {"PARAMFLOAT5", "Wert 5", 10},
};

struct ToolButton
{
    const char* name;
    const char* text;
    // Null stands for btnParamPostClick, which returns bool and therefore does not fit this
    // pointer type; addButtons connects it separately.
    void (ParamTablePage::*handler)();
};

// The tool bar left of the menu button and right of it.
const ToolButton kLeftButtons[] = {
    {"btnParamNeu", "Neu", &ParamTablePage::btnParamNeuClick},
    {"btnParamPost", "Speichern", nullptr},
    {"btnParamEdit", "Bearbeiten", &ParamTablePage::btnParamEditClick},
    {"btnParamDelete", "Löschen", &ParamTablePage::btnParamDeleteClick},
};
const ToolButton kRightButtons[] = {
    {"btnParamCancel", "Verwerfen", &ParamTablePage::btnParamCancelClick},
    {"btnParamCopy", "Kopieren", &ParamTablePage::btnParamCopyClick},
    {"btnParamDescription", "Beschreibung", &ParamTablePage::btnParamDescriptionClick},
    {"btnParamReport", "Report", &ParamTablePage::btnParamReportClick},
    {"btnParamReportDesigner", "Designer", &ParamTablePage::btnParamReportDesignerClick},
    {"btnParamExport", "Export", &ParamTablePage::btnParamExportClick},
};
// clang-format on

// The colour rule of a row: which number edit a parameter paints with which field.
struct ColourRule
{
    const char* name;
    const char* field;
    int number;
};
const ColourRule kColourRules[] = {
    {"TERMINART", "PARAMINT1", 1},
    {"TERMINTYP", "PARAMINT2", 2},
};

// Height of a grid row that shows this many lines of text: the lines, the cell's text
// margins above and below, the grid line.
int rowHeightForLines(const QTableView* grid, int lines)
{
    // With a line spacing of 16 and a style margin of 2, the margin here is 3, so two lines need
    // 32 + 6 + 1 = 39 pixels with the grid line shown.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, grid) + 1;
    return lines * grid->fontMetrics().lineSpacing() + 2 * margin + (grid->showGrid() ? 1 : 0);
}

} // namespace

ParamTablePage::ParamTablePage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsTabelle"), parent), m_state(state), m_dm(dm)
{
    // The three builders below append to the page layout, so their order is the order on screen
    // from top to bottom. No query is opened here; that waits for openQueries.
    registerDialogEditors(m_editors);
    buildToolBar();
    buildSearchBar();
    buildGrid();
}

ParamTablePage::~ParamTablePage()
{
    // The grid and its model go after this part of the page: they must not call it.
    m_model->disconnect(this);
}

void ParamTablePage::buildToolBar()
{
    auto* bar = makeNamed<QWidget>("panTabelleToolBar", this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto addButtons = [&](const auto& buttons) {
        for (const ToolButton& b : buttons) {
            auto* button = makeNamed<QToolButton>(b.name, bar);
            button->setText(QString::fromUtf8(b.text));
            row->addWidget(button);
            if (b.handler)
                connect(button, &QToolButton::clicked, this, b.handler);
            else
                connect(button, &QToolButton::clicked, this, &ParamTablePage::btnParamPostClick);
        }
    };
    addButtons(kLeftButtons);
    m_btnMenu = makeNamed<QToolButton>("btnMenu", bar);
    m_btnMenu->setText(QStringLiteral("Menü"));
    row->addWidget(m_btnMenu);
    addButtons(kRightButtons);
    row->addStretch();
    m_btnNurZumTesten = makeNamed<QToolButton>("btnNurZumTesten", bar);
    row->addWidget(m_btnNurZumTesten);
    pageLayout()->addWidget(bar);
    connect(m_btnMenu, &QToolButton::clicked, this, [this] { Q_EMIT menuButtonClicked(m_btnMenu); });
    connect(m_btnNurZumTesten, &QToolButton::clicked, this, &ParamTablePage::testWindowRequested);
}

void ParamTablePage::buildSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("&Suchen:"), bar);
    m_editSearch = makeNamed<QLineEdit>("editSearch", bar);
    m_editSearch->setText(QStringLiteral("*"));
    m_editSearch->installEventFilter(this);
    label->setBuddy(m_editSearch);
    auto* refresh = makeNamed<QToolButton>("LMDSpeedButton2", bar);
    refresh->setText(QStringLiteral("↻"));
    connect(refresh, &QToolButton::clicked, this, &ParamTablePage::runSearch);

    auto* lines = makeNamed<QGroupBox>("rgrpGridZeilen", bar);
    lines->setTitle(QStringLiteral("Zeilen"));
    auto* linesRow = new QHBoxLayout(lines);
    m_rgrpGridZeilen = new QButtonGroup(lines);
    for (int i = 0; i < 4; ++i) {
        auto* item = new QRadioButton(QString::number(i + 1), lines);
        // The ids run from 0 to 3, one less than the number of lines; rgrpGridZeilenClick adds the
        // one back.
        m_rgrpGridZeilen->addButton(item, i);
        linesRow->addWidget(item);
    }
    // Checking by code does not raise idClicked, and the grid does not exist yet, so buildGrid
    // applies the one-line height itself.
    m_rgrpGridZeilen->button(0)->setChecked(true);
    connect(m_rgrpGridZeilen, &QButtonGroup::idClicked, this, &ParamTablePage::rgrpGridZeilenClick);

    row->addWidget(label);
    row->addWidget(m_editSearch, 1);
    row->addWidget(refresh);
    row->addWidget(lines);
    pageLayout()->addWidget(bar);
}

void ParamTablePage::buildGrid()
{
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    m_grdMain = makeNamed<QTableView>("grdMain", body);
    m_model = new LazyQueryModel(m_dm.ADOConnection1, this);
    m_model->setColumns(kColumns);
    m_model->setUpdateTable(QStringLiteral("~JYVPARAM"), {kName, kVariant});
    m_model->setEditable(true);
    m_model->setBatchSize(kRowsPerBatch);
    m_grdMain->setModel(m_model);
    useNumberCellEditors(m_grdMain);
    m_grdMain->setAlternatingRowColors(true);
    m_grdMain->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdMain->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdMain->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    m_grdMain->setWordWrap(true);
    m_grdMain->verticalHeader()->setMinimumSectionSize(rowHeightForLines(m_grdMain, 1));
    rgrpGridZeilenClick(0);
    followCurrentRow(m_grdMain, m_model);
    reachEndReadsAllRows(m_grdMain);
    // Keys typed straight into a cell never reach keyTaken, so this hook is where a blank or
    // duplicate key is caught.
    m_model->setCellCheck([this](int row, const QString& field, const QVariant& value) {
        return typedKeyRefusal(row, field, value);
    });

    QHeaderView* header = m_grdMain->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { grdMainTitleButtonClick(m_model->fieldName(column)); });

    // The corner button copies the grid instead of selecting every cell.
    if (auto* corner = m_grdMain->findChild<QAbstractButton*>()) {
        corner->setObjectName(QStringLiteral("grdMainIButton"));
        // Cuts only the connections from the button to the grid, among them Qt's own select-all;
        // the new handler is connected afterwards and is not affected.
        corner->disconnect(m_grdMain);
        connect(corner, &QAbstractButton::clicked, this, &ParamTablePage::grdMainIButtonClick);
    }
    auto* deleteKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), m_grdMain);
    // The shortcut works only while the grid itself has the focus, so Ctrl+Del in the search field
    // or in a panel edit keeps its text-editing meaning.
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &ParamTablePage::btnParamDeleteClick);

    // The panel scrolls rather than setting a minimum height for the window.
    auto* panelScroll = new QScrollArea(body);
    m_panel = new ParamEditPanel(panelScroll);
    panelScroll->setWidget(m_panel);
    panelScroll->setWidgetResizable(true);
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar's width is included because horizontal scrolling is off: once the vertical
    // bar appears, it would otherwise hide the right edge of the panel with no way to reach it.
    panelScroll->setMinimumWidth(m_panel->sizeHint().width() +
                                 panelScroll->verticalScrollBar()->sizeHint().width());
    row->addWidget(m_grdMain, 1);
    row->addWidget(panelScroll);
    pageLayout()->addWidget(body, 1);

    connect(m_model, &LazyQueryModel::currentRowChanged, this, &ParamTablePage::currentRowChanged);
    connect(m_model, &LazyQueryModel::rowPosted, this, &ParamTablePage::afterPost);
    connect(m_model, &LazyQueryModel::failed, this,
            [](const QString& text) { showDbErrorText(kTableUnreadable, text); });
    connect(m_model, &LazyQueryModel::cellRefused, this, &ParamTablePage::showError);
    // Only the first change starts an edit; later ones find the state already set, so m_editedRow
    // stays fixed. With no current row, as in an empty table, typing begins a new row.
    connect(m_panel, &ParamEditPanel::edited, this, [this] {
        if (m_rowState == RowState::Browse)
            startEditing(m_model->currentRow() < 0 ? RowState::Insert : RowState::Edit);
    });
    connect(m_panel, &ParamEditPanel::colorRequested, this, &ParamTablePage::selectColorClick);
    connect(m_panel, &ParamEditPanel::moveRequested, this, &ParamTablePage::moveBy);
    connect(m_panel, &ParamEditPanel::descriptionRequested, this, &ParamTablePage::btnParamDescriptionClick);
}

int ParamTablePage::gridWidth() const
{
    return m_grdMain->width();
}

void ParamTablePage::setGridWidth(int width)
{
    m_grdMain->setFixedWidth(qMax(50, width));
}

void ParamTablePage::openQueries()
{
    MakeSQLPar();
}

// Lets DbError through: runSearch turns it into a message, while openQueries leaves it to its
// caller.
void ParamTablePage::MakeSQLPar()
{
    // The pending row is stored before the query is reopened, because m_editedRow is a row number
    // of the present result and could point to another row in the new one.
    if (editing() && !btnParamPostClick())
        return;
    // The key is saved before the statement changes, since it is the means of finding the same
    // parameter again when its row number has moved.
    const QVariant name = m_model->currentValue(kName);
    const QVariant variant = m_model->currentValue(kVariant);
    const bool hadRow = m_model->currentRow() >= 0;
    m_model->setStatement(
        paramTableStatement(m_editSearch->text(), m_sParamSort).join(QStringLiteral("\r\n")));
    m_model->open();
    // Until a title has been clicked, the sort arrow marks PARAMNAME.
    const int sortColumn = m_model->columnOfField(m_sParamSort.isEmpty() ? kName : m_sParamSort);
    m_grdMain->horizontalHeader()->setSortIndicator(sortColumn, Qt::AscendingOrder);
    if (hadRow) {
        const int row = m_model->locate({kName, kVariant}, {name, variant}, Qt::CaseInsensitive);
        // A row that the new search no longer covers is not found, and the model's own position
        // after opening is kept.
        if (row >= 0)
            m_model->setCurrentRow(row);
    }
}

void ParamTablePage::runSearch()
{
    try {
        MakeSQLPar();
    } catch (const DbError& e) {
        showDbError(e, kTableUnreadable);
    }
}

void ParamTablePage::grdMainTitleButtonClick(const QString& fieldName)
{
    if (fieldName.isEmpty())
        return;
    m_sParamSort = fieldName;
    runSearch();
}

// A key press comes before the edit's text changes and is used only to move the grid row; a press
// that did so is swallowed. The search waits for the release, when the text already holds the new
// character.
bool ParamTablePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editSearch && event->type() == QEvent::KeyPress) {
        if (moveGridRowByKey(m_grdMain, static_cast<QKeyEvent*>(event)->key()))
            return true;
    } else if (watched == m_editSearch && event->type() == QEvent::KeyRelease) {
        const SearchKeyRule rule{ExcludedFunctionKeys::F1ToF12, true};
        if (searchRerunsOnKeyRelease(*static_cast<QKeyEvent*>(event), rule))
            runSearch();
    }
    return PageWidget::eventFilter(watched, event);
}

void ParamTablePage::startEditing(RowState state)
{
    m_rowState = state;
    // The row is fixed now because the cursor may have moved by the time of the post. If row 4 is
    // edited and the user clicks row 7, currentRowChanged(7) still stores into row 4.
    m_editedRow = state == RowState::Edit ? m_model->currentRow() : -1;
}

void ParamTablePage::btnParamNeuClick()
{
    if (editing() && !btnParamPostClick())
        return;
    // The empty record makes the panel treat this as a new row, so both key fields become
    // mandatory. It has to come after the post above, which still reads the old texts from the
    // edits.
    m_panel->showRecord({});
    startEditing(RowState::Insert);
    // At a page width of 1000 the grid gets 350 pixels; at 600 the difference would be negative,
    // so the floor of 50 applies.
    m_grdMain->setFixedWidth(qMax(50, width() - 650));
    m_panel->nameEdit()->setFocus();
}

void ParamTablePage::btnParamEditClick()
{
    if (editing() && !btnParamPostClick())
        return;
    // Without a current row there is nothing to edit, so the button acts like the one for a new
    // row.
    if (m_model->currentRow() < 0) {
        btnParamNeuClick();
        return;
    }
    startEditing(RowState::Edit);
    m_grdMain->setFixedWidth(qMax(50, width() - 650));
    m_panel->nameEdit()->setFocus();
}

// True means that nothing is pending any more and the caller may go on, which includes having had
// nothing to store. A call that arrives during a running post also gets true and leaves the work
// to the outer call.
bool ParamTablePage::btnParamPostClick()
{
    if (!editing() || m_posting)
        return true;
    QVariantMap values;
    QString error;
    if (!m_panel->changedValues(values, error)) {
        showError(error);
        return false;
    }
    // Set before the model is touched: storing can raise rowPosted and currentRowChanged, and
    // their handlers must not refresh the panel or start a second post halfway. Each way out below
    // clears it again.
    m_posting = true;
    try {
        // Inside the try block because the check queries the database and can fail like the store
        // itself.
        if (keyTaken(values)) {
            m_posting = false;
            return false;
        }
        if (m_rowState == RowState::Insert)
            m_model->insertRecord(values);
        else if (!values.isEmpty())
            m_model->updateRow(m_editedRow, values);
    } catch (const DbError& e) {
        m_posting = false;
        showDbError(e, QStringLiteral("Der Datensatz konnte nicht gespeichert werden:"));
        return false;
    }
    m_posting = false;
    // Reached only on success. After a refusal or an error the state and m_editedRow stay, so the
    // typed values remain pending for correction.
    m_rowState = RowState::Browse;
    m_editedRow = -1;
    // The handlers stayed quiet during the post, so the panel is refreshed here; this also makes
    // the stored texts the new basis for changedValues.
    showCurrentRow();
    return true;
}

// values holds only the changed fields, so the missing half of the key comes from the stored row.
// If A/1 gets the variant 2, values has no name and the pair checked is A/2. For a new row there
// is no stored half.
bool ParamTablePage::keyTaken(const QVariantMap& values)
{
    const QString variantField = QStringLiteral("PARAMVARIANTE");
    const QVariantMap stored = m_rowState == RowState::Insert ? QVariantMap() : m_model->record(m_editedRow);
    const auto storedValue = [&stored](const QString& field) {
        // Walks the record because its keys may differ in case from the field names used here.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (it.key().compare(field, Qt::CaseInsensitive) == 0)
                return it.value().toString();
        }
        return QString();
    };
    const QString oldName = storedValue(kName);
    const QString oldVariant = storedValue(variantField);
    const QString name = values.value(kName, oldName).toString();
    const QString variant = values.value(variantField, oldVariant).toString();
    // The key compares without case: a row renamed only in case stays itself.
    if (m_rowState != RowState::Insert && name.compare(oldName, Qt::CaseInsensitive) == 0 &&
        variant.compare(oldVariant, Qt::CaseInsensitive) == 0)
        return false;
    if (!CheckParam(m_dm.qry1, name, variant))
        return false;
    showError(takenKeyMessage(name, variant));
    m_panel->nameEdit()->setFocus();
    return true;
}

// Typed values are dropped by showing the current row over them; the state is reset first so that
// the panel is no longer taken for pending.
void ParamTablePage::btnParamCancelClick()
{
    m_rowState = RowState::Browse;
    m_editedRow = -1;
    showCurrentRow();
}

// Answers an empty text when the cell may be stored. Only one half of the key changes per cell: if
// the name of A/1 is typed over with B, the pair checked is B/1. Fields outside the key are never
// refused here.
QString ParamTablePage::typedKeyRefusal(int row, const QString& field, const QVariant& value) const
{
    const bool isName = field.compare(kName, Qt::CaseInsensitive) == 0;
    if (!isName && field.compare(kVariant, Qt::CaseInsensitive) != 0)
        return {};
    if (value.toString().trimmed().isEmpty())
        return ParamEditPanel::emptyKeyMessage(field);
    // The model still has to hold the old value at this point, since the comparison below
    // recognises an unchanged key by it.
    const QString oldName = m_model->value(row, kName).toString();
    const QString oldVariant = m_model->value(row, kVariant).toString();
    const QString name = isName ? value.toString() : oldName;
    const QString variant = isName ? oldVariant : value.toString();
    // The key compares without case: a row renamed only in case stays itself.
    if (name.compare(oldName, Qt::CaseInsensitive) == 0 &&
        variant.compare(oldVariant, Qt::CaseInsensitive) == 0)
        return {};
    return CheckParam(m_dm.qry1, name, variant) ? takenKeyMessage(name, variant) : QString();
}

// Handles posts from the panel and from grid cells alike, so both are journalled in one place.
void ParamTablePage::afterPost(const QVariantMap& record)
{
    m_bDataChanged = true;
    QString name;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (it.key().compare(kName, Qt::CaseInsensitive) == 0)
            name = it.value().toString();
    }
    journal(name, kSavedAction);
    // During a panel post btnParamPostClick does the refresh. If the panel holds a pending row
    // while a cell is stored, showing the current row would wipe out what the user typed.
    if (!editing() && !m_posting)
        showCurrentRow(); // an edit in the grid
}

void ParamTablePage::currentRowChanged(int row)
{
    if (m_posting)
        return;
    // The post is attempted only when the cursor really leaves the edited row; a signal for the
    // same row changes nothing.
    if (m_rowState == RowState::Edit && row != m_editedRow && !btnParamPostClick()) {
        // The row being edited could not be stored: the cursor stays on it.
        const QSignalBlocker quiet(m_model);
        m_model->setCurrentRow(m_editedRow);
        m_grdMain->setCurrentIndex(m_model->index(m_editedRow, qMax(0, m_grdMain->currentIndex().column())));
        return;
    }
    // A new row that could not be stored has no grid row to go back to. The cursor stays where it
    // moved, and the panel keeps the typed values as still pending.
    if (m_rowState == RowState::Insert && !btnParamPostClick())
        return;
    if (!editing())
        showCurrentRow();
}

void ParamTablePage::showCurrentRow()
{
    const QVariantMap record = m_model->currentRecord();
    m_panel->showRecord(record);
    // Both colours are removed first, or a row without a rule would keep the colour of the row
    // shown before it.
    m_panel->paintNumberEdit(1, {});
    m_panel->paintNumberEdit(2, {});
    const QString name = m_model->currentValue(kName).toString();
    for (const ColourRule& rule : kColourRules) {
        const QVariant value = m_model->currentValue(QString::fromLatin1(rule.field));
        // The name has to match exactly, including case. A TERMINART row with 255 in PARAMINT1
        // gets the first number edit painted; with 0 or NULL it keeps the default colour.
        if (name == QLatin1String(rule.name) && value.toLongLong() > 0)
            m_panel->paintNumberEdit(rule.number, colorFromWindows(value));
    }
}

void ParamTablePage::selectColorClick(int number)
{
    const QString field = number == 1 ? QStringLiteral("PARAMINT1") : QStringLiteral("PARAMINT2");
    const std::optional<QColor> chosen =
        uiServices().chooseColor(colorFromWindows(m_model->currentValue(field)), {});
    // Closing the dialog without a choice leaves the row and its edit state as they were.
    if (!chosen)
        return;
    m_panel->paintNumberEdit(number, *chosen);
    if (!editing())
        startEditing(m_model->currentRow() < 0 ? RowState::Insert : RowState::Edit);
    m_panel->setFieldText(field, QString::number(windowsColorValue(*chosen)));
    // The choice is stored at once, together with anything else pending in the panel. A successful
    // post shows the row again, after which the paint follows kColourRules.
    btnParamPostClick();
}

// Targets outside the rows are ignored: step -1 from row 0 gives -1, and in an empty table even
// the first row does not exist. The move goes through the grid, so leaving a pending row posts it
// as a click would.
void ParamTablePage::moveBy(int step)
{
    const int current = m_model->currentRow();
    int target = current + step;
    if (step == -2) {
        target = 0;
    } else if (step == 2) {
        try {
            // rowCount counts only the rows read so far, so the true last row is known only after
            // reading them all. If that fails, the move goes to the last row that did arrive.
            m_model->fetchAll();
        } catch (const DbError& e) {
            showDbError(e, kTableUnreadable);
        }
        target = m_model->rowCount() - 1;
    } else if (step == 1 && target >= m_model->rowCount()) {
        // With 50 rows read and the cursor on row 49, the target 50 does not exist yet; reading
        // the next batch can supply it before the range check.
        m_model->fetchMore();
    }
    if (target >= 0 && target < m_model->rowCount())
        m_grdMain->setCurrentIndex(m_model->index(target, qMax(0, m_grdMain->currentIndex().column())));
}

void ParamTablePage::btnParamDeleteClick()
{
    // A new row exists only in the panel, so deleting it means discarding it, without a question
    // or a journal entry.
    if (m_rowState == RowState::Insert) {
        btnParamCancelClick();
        return;
    }
    // Row, name and variant are taken before the question and the deletion, because the journal
    // needs the name when the row is already gone.
    const int row = m_model->currentRow();
    const QString name = m_model->currentValue(kName).toString();
    const QString variant = m_model->currentValue(kVariant).toString();
    if (row < 0 || name.isEmpty())
        return;
    if (xMessageDlg(QStringLiteral("Parameter \"[S]/[S]\" löschen?"), {name, variant},
                    MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    // Pending changes are given up before the row is removed; otherwise the cursor move caused by
    // the deletion would try to post them to a row that no longer exists.
    m_rowState = RowState::Browse;
    try {
        m_model->deleteRow(row);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Parameter konnte nicht gelöscht werden:"));
        return;
    }
    journal(name, kDeletedAction);
    showCurrentRow();
}

void ParamTablePage::btnParamCopyClick()
{
    if (editing() && !btnParamPostClick())
        return;
    const QString name = m_model->currentValue(kName).toString();
    if (name.isEmpty())
        return;
    // ABC becomes ABC2. A name that already has 15 characters would grow to 16 and is refused
    // before anything is written.
    const QString copyName = name + QLatin1Char('2');
    if (copyName.size() > kNameWidth) {
        showError(inputTooLongMessage(QStringLiteral("Parameter-Name"), kNameWidth));
        return;
    }
    QVariantMap record = m_model->currentRecord();
    // The copy must not carry the ID of its source, so the field is left out of the insert.
    record.remove(QStringLiteral("ID"));
    record.insert(kName, copyName);
    try {
        // m_posting stays false here, so afterPost not only journals the copy but also refreshes
        // the panel.
        m_model->insertRecord(record);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Parameter konnte nicht kopiert werden:"));
    }
}

void ParamTablePage::btnParamDescriptionClick()
{
    // The editor has to be registered under this name, which the constructor arranges through
    // registerDialogEditors; without it the user gets a notice instead of a dialog.
    if (!m_editors.contains(kDescriptionDialog)) {
        uiServices().messageDlg(notBuiltMessage(kDescriptionDialog), MsgDlgType::Information, mbOK);
        return;
    }
    std::unique_ptr<QDialog> dialog = m_editors.create(kDescriptionDialog, window());
    // The label is searched for by object name, so a dialog without it still opens, just without
    // the parameter's name.
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("labParamName")))
        label->setText(m_model->currentValue(kName).toString());
    dialog->exec();
}

void ParamTablePage::btnParamReportClick()
{
    // Pending values are stored first because the report is made from the grid, which does not
    // show what is only typed in the panel.
    if (editing() && !btnParamPostClick())
        return;
    showGridReport(m_grdMain, QStringLiteral("Parameter"));
}

void ParamTablePage::btnParamReportDesignerClick()
{
    showReportDesignerNotice();
}

void ParamTablePage::btnParamExportClick()
{
    // As with the report, a failed post stops the export, so no file is written without the
    // pending values.
    if (editing() && !btnParamPostClick())
        return;
    exportGridAskingFileName(m_grdMain, QStringLiteral("Parameter"), QStringLiteral("Programm-Parameter"));
}

void ParamTablePage::grdMainIButtonClick()
{
    ExportToClipboard(m_grdMain);
}

// Takes the button id, so 0 means one line and 3 means four.
void ParamTablePage::rgrpGridZeilenClick(int index)
{
    m_grdMain->verticalHeader()->setDefaultSectionSize(rowHeightForLines(m_grdMain, index + 1));
}

void ParamTablePage::showError(const QString& text)
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

void ParamTablePage::journal(const QString& name, const QString& action)
{
    // The callback is optional; without one, saving and deleting go on unrecorded.
    if (m_writeJournal)
        m_writeJournal(name, action);
}
