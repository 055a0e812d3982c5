/*
 * Shows one user's access codes on four sheets and writes the codes chosen there. reloadUserRights
 * sets m_user and opens the list queries; each grid built here reads its query through a
 * DataSetModel and a CodeDisplayProxy, which turns the code into a check box, a caption or
 * colours. The code buttons take keys and users from the grids, hand them to setAccessCodes and
 * then rebuild the lists, putting marks and current row back by key. Who receives a code depends
 * on m_user, the group radio buttons and the callbacks m_listedUsers and m_chosenGroup.
 */
#include "admin/AccessCodesPage.h"

#include "admin/AccessCodes.h"
#include "admin/AllObjectsSheet.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/ui/LabelHeight.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/Pager.h"
#include "lib/ui/ScrollingBar.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <QVBoxLayout>
#include <optional>

namespace {

const QString kKeyCode = QStringLiteral("KeyCode");
const QString kBezeichnung = QStringLiteral("Bezeichnung");
const QString kHint =
    QStringLiteral("Markieren Sie ein oder mehrere Objekte mit der Maus (+Strg/Umsch).\r\n\r\n"
                   "Klicken Sie danach auf das gewünschte Recht.\r\n ");
const QString kNoGroup =
    QStringLiteral("Programm-Fehler: Rechte sollen einer Gruppe zugeweisen werden, aber es ist "
                   "keine Gruppe ausgewählt! Bitte Support benachrichtigen!");

// How a grid shows its code column.
enum CodeDisplay
{
    CheckBoxCode, // "Sichtbar": checked 2, unchecked 1
    CaptionCode,  // the code's caption
    ColouredCode, // the caption in the colours of the code, on the whole row
};

// Shows the CODE column of a list as its sheet wants it.
class CodeDisplayProxy : public QIdentityProxyModel
{
public:
    CodeDisplayProxy(CodeDisplay display, QObject* parent) : QIdentityProxyModel(parent), m_display(display)
    {}

    // The colours are answered before the test for the code column, so in a ColouredCode grid they
    // cover the row's other cells too. A null code gets no colours here and falls through to the
    // model's answer. Roles not handled here, EditRole among them, pass through unchanged, and
    // that is the role cellOf reads.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant code = sourceCode(index.row());
        const bool codeColumn = isCodeColumn(index.column());
        if (m_display == ColouredCode && !code.isNull() &&
            (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            const CodeColours colours = otherUsersCodeColours(code.toInt());
            return role == Qt::BackgroundRole ? colours.background : colours.font;
        }
        if (!codeColumn)
            return QIdentityProxyModel::data(index, role);
        if (m_display == CheckBoxCode) {
            // Only code 2 gives a check mark; 1, a null code and higher ones such as 4 show an
            // empty box.
            if (role == Qt::CheckStateRole)
                return code.toInt() == kCodeVisible ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::DisplayRole)
                return QString();
        } else if (role == Qt::DisplayRole) {
            return code.isNull() ? QString() : accessCodeCaption(code.toInt());
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Looks at the field name, not the visible heading, because the code column is titled
    // "Sichtbar" or "Recht" in some grids. Case is ignored since the columns are declared both as
    // "Code" and as "CODE".
    bool isCodeColumn(int column) const
    {
        return sourceModel()
                   ->headerData(column, Qt::Horizontal, kFieldNameRole)
                   .toString()
                   .compare(QStringLiteral("CODE"), Qt::CaseInsensitive) == 0;
    }
    // Finds the code by field name, so the order of the columns given to makeGrid is free. Without
    // a code column the result is a null value, which data treats like a row without a code.
    QVariant sourceCode(int row) const
    {
        for (int c = 0; c < sourceModel()->columnCount(); ++c) {
            if (isCodeColumn(c))
                return sourceModel()->index(row, c).data(Qt::EditRole);
        }
        return {};
    }

    CodeDisplay m_display;
};

QString cellOf(const QAbstractItemModel* model, int row, const QString& field)
{
    return model->index(row, fieldColumn(model, field)).data(Qt::EditRole).toString();
}

// Rows marked in the grid, in order; the current row when none is marked.
QList<int> markedRows(QTableView* grid)
{
    QList<int> rows;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        rows << index.row();
    // A freshly built list has a current row but no mark, so a code button pressed then works on
    // that one row. An empty grid gives an empty list.
    if (rows.isEmpty() && grid->currentIndex().isValid())
        rows << grid->currentIndex().row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList valuesOf(QTableView* grid, const QList<int>& rows, const QString& field)
{
    QStringList values;
    for (int row : rows)
        values << cellOf(grid->model(), row, field);
    return values;
}

// Moves the grid to the row whose field equals the value (ignoring case); false when none does.
bool moveToValue(QTableView* grid, const QString& field, const QString& value)
{
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (cellOf(model, row, field).compare(value, Qt::CaseInsensitive) == 0) {
            grid->selectionModel()->setCurrentIndex(model->index(row, 0), QItemSelectionModel::NoUpdate);
            return true;
        }
    }
    return false;
}

// Remembers rows by key, not by number, because a rebuilt list may hold other rows or the same
// ones at other places. It has to be called before the query is reopened, as a model reset clears
// both the marks and the current row.
ListPlace placeOf(QTableView* grid)
{
    ListPlace place;
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        place.marked << cellOf(grid->model(), index.row(), kKeyCode);
    if (grid->currentIndex().isValid())
        place.current = cellOf(grid->model(), grid->currentIndex().row(), kKeyCode);
    return place;
}

// The marks are gathered first and set in a single select, so the selection changes once. The
// current row follows with NoUpdate and leaves them standing. Keys no longer in the list are
// passed over; if the current one is missing, the grid stays on the row it had after the reset.
void restorePlace(QTableView* grid, const ListPlace& place)
{
    const QAbstractItemModel* model = grid->model();
    QItemSelection marks;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (place.marked.contains(cellOf(model, row, kKeyCode), Qt::CaseInsensitive))
            marks.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
    }
    grid->selectionModel()->select(marks, QItemSelectionModel::ClearAndSelect);
    if (!place.current.isEmpty())
        moveToValue(grid, kKeyCode, place.current);
}

QLabel* header(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* hint(QWidget* parent)
{
    auto* label = new QLabel(kHint, parent);
    label->setWordWrap(true);
    return label;
}

// One code button of the program-part sheet: object name, caption with its shortcut letter,
// tooltip and the code it writes. The texts are read as UTF-8. Codes 3 and 9 have captions in
// programPartCodes but no button here, so this sheet can show them but not assign them.
struct CodeButton
{
    const char* name;
    const char* caption;
    const char* hint;
    int code;
};

// clang-format off
const CodeButton kProgramPartButtons[] = {
    {"btnPrgUnsichtbar", "&1 Unsichtbar", "Keine Rechte, Objekt unsichtbar", 1},
    {"btnPrgLesen", "&2 Lesen", "Objekt kann nur gelesen werden", 2},
    {"btnPrgSchreiben", "&3 Schreiben", "Lesen und Schreiben", 4},
    {"btnPrgLoeschen", "&4 Löschen", "Lesen, Schreiben und Löschen", 5},
    {"btnPrgSystem", "&5 System", "Alle Rechte", 8},
    {"btnPrgJa", "&Ja", "Ja", 10},
    {"btnPrgNein", "&Nein", "Nein", 0},
};
// clang-format on

const QStringList kMenuSearchItems{"Adressen", "App",        "Artikel",  "Auftrag",     "Bestellung",
                                   "Carnet",   "Datei",      "Faktura",  "Info-Center", "InfoCenter",
                                   "Lager",    "Stammdaten", "Optionen", "Werkstatt"};
const QStringList kProgramPartSearchItems{"Adressen", "App",        "Artikel",  "Auftrag",    "Bestellung",
                                          "Carnet",   "Datei",      "Faktura",  "InfoCenter", "Lager",
                                          "Report",   "Stammdaten", "Werkstatt"};

// Enter in a search combo runs its search.
class EnterRunsSearch : public QObject
{
public:
    // The combo is the parent and deletes the filter with itself, which is why addSearchLine can
    // create it without keeping a pointer.
    EnterRunsSearch(QComboBox* combo, std::function<void()> search)
        : QObject(combo), m_search(std::move(search))
    {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_search();
                // Returning true ends the key press here; otherwise it would go on to the combo
                // and could reach a default button of the surrounding dialog.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_search;
};

QComboBox* searchCombo(const char* name, const QStringList& items, QWidget* parent)
{
    auto* combo = makeNamed<QComboBox>(name, parent);
    combo->setEditable(true);
    combo->addItems(items);
    // addItems selects the first entry of an empty combo. Without this step the search text would
    // be "Adressen" from the start and the first list would come up narrowed.
    combo->setCurrentIndex(-1);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// A sheet's header with its search combo and button on one line (so the sheet stays low);
// the button and Enter in the combo run the search.
QComboBox* addSearchLine(QVBoxLayout* layout, const QString& title, const char* comboName,
                         const QStringList& items, const char* buttonName, QWidget* sheet,
                         const std::function<void()>& search)
{
    auto* line = new QHBoxLayout;
    line->addWidget(header(title, sheet));
    QComboBox* combo = searchCombo(comboName, items, sheet);
    auto* button = makeNamed<QPushButton>(buttonName, QStringLiteral("Suchen"), sheet);
    line->addWidget(combo, 1);
    line->addWidget(button);
    layout->addLayout(line);
    QObject::connect(button, &QPushButton::clicked, button, search);
    new EnterRunsSearch(combo, search);
    return combo;
}

} // namespace

AccessCodesPage::AccessCodesPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsZugrQnMenus"), parent), m_state(state), m_dm(dm)
{
    // Both callbacks can be called before they are set: an empty user list changes nothing in
    // setAccessCodes, and group 0 leads to the message about the missing group.
    m_listedUsers = [] { return QStringList(); };
    m_chosenGroup = [] { return 0; };
    // The build methods below pass these pointers to makeGrid, so the queries have to be there
    // first. makeQuery only names and connects them; the user's lists are opened later by
    // reloadUserRights.
    m_qryUse3Lookup = makeQuery("qryUse3Lookup");
    m_qryUse2men = makeQuery("qryUse2men");
    m_qryUse2Prg = makeQuery("qryUse2Prg");
    m_qryUse2Fld = makeQuery("qryUse2Fld");
    m_qryMenuUser = makeQuery("qryMenuUser");
    m_qryAndereUserRechte = makeQuery("qryAndereUserRechte");

    Pager* sheets = addInnerPager(QStringLiteral("pgctrlZugrQuoran"));
    sheets->addPage(buildMenuSheet(), QStringLiteral("Menüs"));
    sheets->addPage(buildProgramPartSheet(), QStringLiteral("Programmteile"));
    sheets->addPage(buildFieldSheet(), QStringLiteral("Felder"));
    m_allObjects = new AllObjectsSheet(m_dm, this);
    sheets->addPage(m_allObjects, QStringLiteral("Alle Zugriffsobjekte"));
    // A change on the all-objects sheet rereads the three user lists. That sheet is not reloaded
    // on this path, so the signal starts no circle.
    connect(m_allObjects, &AllObjectsSheet::codesChanged, this, [this] { rebuildUserLists(); });
    // Comes after the sheets because it uses the group box and radio buttons made by
    // buildMenuSheet.
    showGroupChoice(false);
}

AdoQuery* AccessCodesPage::makeQuery(const char* name)
{
    auto* query = makeNamed<AdoQuery>(name, this);
    query->setConnection(m_dm.ADOConnection1);
    return query;
}

// Stacks query, DataSetModel, CodeDisplayProxy and view; both models belong to the grid and are
// deleted with it. Row numbers in the grid equal those of the DataSetModel, because an identity
// proxy keeps them. Rows are selected whole, which markedRows and placeOf count on: selectedRows
// reports only rows selected across the full width.
QTableView* AccessCodesPage::makeGrid(const char* name, AdoQuery* query, const QList<GridColumn>& columns,
                                      int codeDisplay, QWidget* parent)
{
    auto* grid = makeNamed<QTableView>(name, parent);
    auto* model = new DataSetModel(query, grid);
    model->setColumns(columns);
    auto* proxy = new CodeDisplayProxy(CodeDisplay(codeDisplay), grid);
    proxy->setSourceModel(model);
    grid->setModel(proxy);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // A rebuilt list stands on its first row, unmarked; the key stays in the model for
    // the code buttons but is not shown.
    connect(proxy, &QAbstractItemModel::modelReset, grid, [grid] {
        // This handler was connected after setModel, so the view and its selection have already
        // been reset when it runs, and the current row set here is not cleared again.
        const int key = fieldColumn(grid->model(), kKeyCode);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            grid->setColumnHidden(c, c == key);
        if (grid->model()->rowCount() > 0)
            grid->selectionModel()->setCurrentIndex(grid->model()->index(0, 0),
                                                    QItemSelectionModel::NoUpdate);
    });
    return grid;
}

// The prefix gives each grid its own object names: "btnPrg" makes "btnPrgAlle" and "btnPrgKeine".
// clearSelection removes the marks but keeps the current row, so in grids read through markedRows
// a code button pressed after "Keine" still changes that row.
QWidget* AccessCodesPage::markButtons(const QString& prefix, QTableView* grid, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* all = makeNamed<QPushButton>(prefix + QStringLiteral("Alle"), QStringLiteral("&Alle"), row);
    auto* none = makeNamed<QPushButton>(prefix + QStringLiteral("Keine"), QStringLiteral("&Keine"), row);
    connect(all, &QPushButton::clicked, grid, &QTableView::selectAll);
    connect(none, &QPushButton::clicked, grid, &QTableView::clearSelection);
    layout->addWidget(all);
    layout->addWidget(none);
    layout->addStretch();
    return row;
}

QWidget* AccessCodesPage::buildGroupChoice(QWidget* parent)
{
    m_panBenutzerOderGruppe =
        makeNamed<QGroupBox>("panBenutzerOderGruppe", QStringLiteral("Rechte zuweisen an:"), parent);
    auto* radios = new QHBoxLayout(m_panBenutzerOderGruppe);
    m_rgrpAuswahlUserRecht = makeNamed<QButtonGroup>("rgrpAuswahlUserRecht", m_panBenutzerOderGruppe);
    const QString captions[] = {QStringLiteral("Diesen User"),
                                QStringLiteral("Alle angezeigten User der Gruppe")};
    // The index becomes the button id: 0 is the single user, 1 the listed users of the group.
    // rightsForGroup and showGroupChoice rely on these ids, and reloadUserRights writes the user's
    // name on button 0.
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(captions[i], m_panBenutzerOderGruppe);
        m_rgrpAuswahlUserRecht->addButton(radio, i);
        radios->addWidget(radio);
    }
    return m_panBenutzerOderGruppe;
}

QWidget* AccessCodesPage::buildMenuSheet()
{
    auto* sheet = makeNamed<QWidget>("tsAccessMenus", this);
    auto* columns = new QHBoxLayout(sheet);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);

    m_editSuchenMenu =
        addSearchLine(left, QStringLiteral("Zugriff auf QUORAN-Menüs (Programmteile) "), "editSuchenMenu",
                      kMenuSearchItems, "btnSuchenMenu", sheet, [this] { menuSearch(); });

    m_labUserMenu = makeNamed<QLabel>("labUserMenu", QStringLiteral("Menü-Punkte für :"), sheet);
    keepAccentsVisible(m_labUserMenu);
    left->addWidget(m_labUserMenu);
    m_grdUse2men = makeGrid("grdUse2men", m_qryUse2men,
                            {{kBezeichnung, QStringLiteral("Bezeichnung"), 40},
                             {QStringLiteral("Code"), QStringLiteral("Sichtbar"), 8},
                             {kKeyCode, kKeyCode, 20}},
                            CheckBoxCode, sheet);
    left->addWidget(m_grdUse2men, 1);
    connect(m_grdUse2men->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { MakeSQL_qryMenuUser(); });
    // A model reset clears the current row without emitting currentRowChanged. For a list with
    // rows, makeGrid's handler then sets row 0 and the signal follows; an empty list needs this
    // handler, or the other users' list would keep the rows of the menu item shown before.
    connect(m_grdUse2men->model(), &QAbstractItemModel::modelReset, this, [this] {
        if (m_grdUse2men->model()->rowCount() == 0)
            MakeSQL_qryMenuUser();
    });

    auto* buttonBar = new QWidget;
    auto* buttons = new QHBoxLayout(buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* visible = makeNamed<QPushButton>("btnMenuSichtbar", QStringLiteral("&Sichtbar"), sheet);
    auto* invisible = makeNamed<QPushButton>("btnMenuUnsichtbar", QStringLiteral("&Unsichtbar"), sheet);
    connect(visible, &QPushButton::clicked, this,
            [this] { SetPrgCodeAusGrid(kCodeVisible, m_grdUse2men, m_qryUse2men); });
    connect(invisible, &QPushButton::clicked, this,
            [this] { SetPrgCodeAusGrid(kCodeInvisible, m_grdUse2men, m_qryUse2men); });
    buttons->addWidget(visible);
    buttons->addWidget(invisible);
    buttons->addWidget(markButtons(QStringLiteral("btnMenu"), m_grdUse2men, sheet));
    left->addWidget(scrollingBar(buttonBar, sheet));
    left->addWidget(hint(sheet));
    left->addWidget(buildGroupChoice(sheet));

    columns->addWidget(buildOtherMenuUsers(sheet), 2);
    return sheet;
}

// The grid holds the users' codes for the menu item that is current in m_grdUse2men. It has no key
// column, so the buttons take only the users from here, and SetPrgCodeAusQryMenuUser takes the key
// from the menu grid.
QWidget* AccessCodesPage::buildOtherMenuUsers(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header(QStringLiteral("Andere User:"), panel));
    m_labMenuUser = makeNamed<QLabel>("labMenuUser", QString(), panel);
    layout->addWidget(m_labMenuUser);
    layout->addWidget(
        new QLabel(QStringLiteral("Andere User haben für diesen Menüpunkt diese Rechte:"), panel));
    m_grdMenuUser = makeGrid("grdMenuUser", m_qryMenuUser,
                             {{QStringLiteral("USERNAME"), QStringLiteral("USERNAME"), 12},
                              {QStringLiteral("CODE"), QStringLiteral("CODE"), 8}},
                             CheckBoxCode, panel);
    layout->addWidget(m_grdMenuUser, 1);
    auto* buttonBar = new QWidget;
    auto* buttons = new QHBoxLayout(buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* invisible = makeNamed<QPushButton>("btnMenuUserUnsichtbar", QStringLiteral("&Unsichtbar"), panel);
    auto* visible = makeNamed<QPushButton>("btnMenuUserSichtbar", QStringLiteral("&Sichtbar"), panel);
    connect(invisible, &QPushButton::clicked, this, [this] { SetPrgCodeAusQryMenuUser(kCodeInvisible); });
    connect(visible, &QPushButton::clicked, this, [this] { SetPrgCodeAusQryMenuUser(kCodeVisible); });
    buttons->addWidget(invisible);
    buttons->addWidget(visible);
    buttons->addWidget(markButtons(QStringLiteral("btnMenuUser"), m_grdMenuUser, panel));
    layout->addWidget(scrollingBar(buttonBar, panel));
    return panel;
}

QWidget* AccessCodesPage::buildProgramPartSheet()
{
    auto* sheet = makeNamed<QWidget>("tsAccessProgramParts", this);
    auto* columns = new QHBoxLayout(sheet);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 3);

    m_editSuchenProgTeile =
        addSearchLine(left, QStringLiteral("Zugriffsrechte in den Programmteilen"), "editSuchenProgTeile",
                      kProgramPartSearchItems, "btnSuchenProgTeile", sheet, [this] { MakeSQLUse2Prg(); });

    m_grdUse2Prg = makeGrid("grdUse2Prg", m_qryUse2Prg,
                            {{kBezeichnung, QStringLiteral("Bezeichnung"), 40},
                             {QStringLiteral("Code"), QStringLiteral("Recht"), 18},
                             {kKeyCode, kKeyCode, 20}},
                            CaptionCode, sheet);
    left->addWidget(m_grdUse2Prg, 1);
    auto* buttonBar = new QWidget;
    auto* buttons = new QHBoxLayout(buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    for (const CodeButton& b : kProgramPartButtons) {
        auto* button = makeNamed<QPushButton>(b.name, QString::fromUtf8(b.caption), sheet);
        button->setToolTip(QString::fromUtf8(b.hint));
        const int code = b.code;
        connect(button, &QPushButton::clicked, this,
                [this, code] { SetPrgCodeAusGrid(code, m_grdUse2Prg, m_qryUse2Prg); });
        buttons->addWidget(button);
    }
    buttons->addWidget(markButtons(QStringLiteral("btnPrg"), m_grdUse2Prg, sheet));
    left->addWidget(scrollingBar(buttonBar, sheet));
    left->addWidget(hint(sheet));

    auto* others = new QVBoxLayout;
    columns->addLayout(others, 2);
    others->addWidget(header(QStringLiteral("Andere User:"), sheet));
    others->addWidget(new QLabel(QStringLiteral("Andere User haben für diesen Punkt diese Rechte:"), sheet));
    auto* check = new QHBoxLayout;
    auto* pruefen = makeNamed<QPushButton>("btnPruefen", QStringLiteral("Prüfen!"), sheet);
    m_chkNurAbLoeschen = makeNamed<QCheckBox>("chkNurAbLoeschen", QStringLiteral("Nur ab Löschen"), sheet);
    check->addWidget(pruefen);
    check->addWidget(m_chkNurAbLoeschen);
    check->addStretch();
    others->addLayout(check);
    // Unlike on the menu sheet, this list is filled on request: moving to another row or changing
    // the check box has no effect on it until the button is pressed again.
    connect(pruefen, &QPushButton::clicked, this, [this] {
        const QModelIndex current = m_grdUse2Prg->currentIndex();
        if (current.isValid())
            MakeSQL_qryAndereUserRechte(cellOf(m_grdUse2Prg->model(), current.row(), kKeyCode));
    });
    m_grdAndereUserRechte = makeGrid("grdAndereUserRechte", m_qryAndereUserRechte,
                                     {{QStringLiteral("USERNAME"), QStringLiteral("USERNAME"), 12},
                                      {QStringLiteral("CODE"), QStringLiteral("CODE"), 18}},
                                     ColouredCode, sheet);
    others->addWidget(m_grdAndereUserRechte, 1);
    return sheet;
}

QWidget* AccessCodesPage::buildFieldSheet()
{
    auto* sheet = makeNamed<QWidget>("tsAccessFields", this);
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(header(QStringLiteral("Zugriffsrechte auf bestimmte Felder:"), sheet));
    m_grdUse2Fld = makeGrid("grdUse2Fld", m_qryUse2Fld,
                            {{kBezeichnung, QStringLiteral("Bezeichnung"), 40},
                             {QStringLiteral("Code"), QStringLiteral("Sichtbar"), 8},
                             {kKeyCode, kKeyCode, 20}},
                            CheckBoxCode, sheet);
    layout->addWidget(m_grdUse2Fld, 1);
    auto* buttonBar = new QWidget;
    auto* buttons = new QHBoxLayout(buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* visible = makeNamed<QPushButton>("btnFldSichtbar", QStringLiteral("&Sichtbar"), sheet);
    auto* invisible = makeNamed<QPushButton>("btnFldUnsichtbar", QStringLiteral("&Unsichtbar"), sheet);
    connect(visible, &QPushButton::clicked, this,
            [this] { SetPrgCodeAusGrid(kCodeVisible, m_grdUse2Fld, m_qryUse2Fld); });
    connect(invisible, &QPushButton::clicked, this,
            [this] { SetPrgCodeAusGrid(kCodeInvisible, m_grdUse2Fld, m_qryUse2Fld); });
    buttons->addWidget(visible);
    buttons->addWidget(invisible);
    buttons->addWidget(markButtons(QStringLiteral("btnFld"), m_grdUse2Fld, sheet));
    layout->addWidget(scrollingBar(buttonBar, sheet));
    layout->addWidget(hint(sheet));
    return sheet;
}

// Hiding the box also selects the single user, so a group choice made earlier cannot stay in force
// unseen. Showing it preselects the group.
void AccessCodesPage::showGroupChoice(bool shown)
{
    m_panBenutzerOderGruppe->setVisible(shown);
    if (QAbstractButton* radio = m_rgrpAuswahlUserRecht->button(shown ? 1 : 0))
        radio->setChecked(true);
}

bool AccessCodesPage::rightsForGroup() const
{
    return m_rgrpAuswahlUserRecht->checkedId() == 1;
}

void AccessCodesPage::showError(const QString& text)
{
    xMessageDlg(text, {}, MsgDlgType::Error, mbOK);
}

bool AccessCodesPage::openList(AdoQuery* query, const QStringList& lines)
{
    try {
        OpenQryAdo(query, lines);
        return true;
    } catch (const DbError& e) {
        // The failed query is closed so that its grid does not go on showing earlier rows. The
        // message appears here, so callers need only react to the false.
        CloseQry(query);
        showDbError(e, QStringLiteral("Die Zugriffsrechte konnten nicht gelesen werden:"));
        return false;
    }
}

void AccessCodesPage::MakeSQL3Lookup()
{
    openList(m_qryUse3Lookup, {QStringLiteral("select * from ~JYVUSE3 where 1=1 order by KEYCODE")});
}

// Switches the page to another user. m_user has to be set before the lists are opened, because
// each statement is built from it; the name also goes onto the menu label and the first radio
// button.
void AccessCodesPage::reloadUserRights(const QString& kurzname)
{
    m_user = kurzname;
    m_labUserMenu->setText(QStringLiteral("Menü-Punkte für ") + kurzname + QStringLiteral(":"));
    if (QAbstractButton* first = m_rgrpAuswahlUserRecht->button(0))
        first->setText(kurzname);
    // The three opens in the other branch are joined with &&, so the first failure skips the rest
    // and a single message appears.
    if (kurzname.isEmpty()) {
        // No user chosen (an empty list, or before the page is opened): empty lists.
        for (AdoQuery* query :
             {m_qryUse2men, m_qryUse2Prg, m_qryUse2Fld, m_qryMenuUser, m_qryAndereUserRechte})
            CloseQry(query);
    } else if (!(MakeSQLUse2men() && MakeSQLUse2Prg() && MakeSQLUse2Fld())) {
        // Said once; no list is left showing the rights of the user before.
        for (AdoQuery* query : {m_qryUse2men, m_qryUse2Prg, m_qryUse2Fld})
            CloseQry(query);
        return;
    }
    m_allObjects->openFor(kurzname);
}

void AccessCodesPage::menuSearch()
{
    MakeSQLUse2men();
}

// The grid takes no input while its query is reopened. openList catches DbError, so the line that
// enables the grid again is reached after a failed read as well. A key moves the list to its row;
// without one it stays on the first row, set by makeGrid's reset handler.
bool AccessCodesPage::MakeSQLUse2men(const QString& sKeyCode)
{
    m_grdUse2men->setEnabled(false);
    const bool opened = openList(m_qryUse2men, menuListStatement(m_user, m_editSuchenMenu->currentText()));
    m_grdUse2men->setEnabled(true);
    if (opened && !sKeyCode.isEmpty())
        moveToValue(m_grdUse2men, kKeyCode, sKeyCode);
    return opened;
}

bool AccessCodesPage::MakeSQLUse2Prg()
{
    m_grdUse2Prg->setEnabled(false);
    const bool opened =
        openList(m_qryUse2Prg, programPartListStatement(m_user, m_editSuchenProgTeile->currentText()));
    m_grdUse2Prg->setEnabled(true);
    return opened;
}

bool AccessCodesPage::MakeSQLUse2Fld()
{
    m_grdUse2Fld->setEnabled(false);
    const bool opened = openList(m_qryUse2Fld, fieldListStatement(m_user));
    m_grdUse2Fld->setEnabled(true);
    return opened;
}

void AccessCodesPage::MakeSQL_qryMenuUser()
{
    const QModelIndex current = m_grdUse2men->currentIndex();
    // Without a current menu item there is no key to ask for, so the list and its label are
    // emptied instead of left on the last item.
    if (!current.isValid()) {
        CloseQry(m_qryMenuUser);
        m_labMenuUser->clear();
        return;
    }
    const QAbstractItemModel* menus = m_grdUse2men->model();
    openList(m_qryMenuUser, otherUsersStatement(cellOf(menus, current.row(), kKeyCode), false));
    m_labMenuUser->setText(QStringLiteral("User-Rechte ") + cellOf(menus, current.row(), kBezeichnung) +
                           QStringLiteral(":"));
}

void AccessCodesPage::MakeSQL_qryAndereUserRechte(const QString& sKeyCode)
{
    openList(m_qryAndereUserRechte, otherUsersStatement(sKeyCode, m_chkNurAbLoeschen->isChecked()));
}

// Writes one code to the marked rows of a grid, for m_user or for the group's listed users, then
// rereads the lists. Keys and places are collected first, while the grid still holds the rows the
// user marked. The writing goes through m_dm.qry1, which leaves the list queries to the rebuild.
void AccessCodesPage::SetPrgCodeAusGrid(int iCode, QTableView* Grid, AdoQuery* Query)
{
    BusyCursor busy;
    const QList<ListPlace> places = userListPlaces();
    const QList<int> rows = markedRows(Grid);
    const QStringList keys = valuesOf(Grid, rows, kKeyCode);
    Query->disableControls();
    // An optional keeps "failed with an empty text" apart from "did not fail". Storing the error
    // instead of returning at once lets enableControls run before the message and the return.
    std::optional<QString> refused; // the codes were not stored: the lists stay as they are
    if (!rightsForGroup()) {
        QString error;
        if (!m_user.isEmpty() && !setAccessCodes(m_dm.qry1, {m_user}, keys, iCode, error))
            refused = error;
    } else if (m_chosenGroup() < 1) {
        showError(kNoGroup);
    } else {
        // Every listed user of the group, or none when the list cannot be read whole.
        QString error;
        // setAccessCodes turns its own DbError into false; the try is for m_listedUsers, which is
        // evaluated before that call starts.
        try {
            if (!setAccessCodes(m_dm.qry1, m_listedUsers(), keys, iCode, error))
                refused = error;
        } catch (const DbError& e) {
            refused = e.text();
        }
    }
    Query->enableControls();
    if (refused) {
        showDbErrorText(QStringLiteral("Die Rechte konnten nicht gespeichert werden:"), *refused);
        return;
    }
    if (rebuildUserLists(places))
        m_allObjects->reload();
}

// The order is menus, program parts, fields. rebuildUserLists pairs places with grids by position,
// so both lists must keep it.
QList<ListPlace> AccessCodesPage::userListPlaces() const
{
    QList<ListPlace> places;
    for (QTableView* grid : {m_grdUse2men, m_grdUse2Prg, m_grdUse2Fld})
        places.append(placeOf(grid));
    return places;
}

void AccessCodesPage::rebuildUserLists()
{
    rebuildUserLists(userListPlaces());
}

bool AccessCodesPage::rebuildUserLists(const QList<ListPlace>& places)
{
    // openList closes only the query that failed, and after a failed first list the other two are
    // not reopened and would still hold their old rows. Both are closed here; the menu query is
    // either freshly read or already closed.
    if (!(rebuildMenuList() && MakeSQLUse2Prg() && MakeSQLUse2Fld())) {
        for (AdoQuery* query : {m_qryUse2Prg, m_qryUse2Fld})
            CloseQry(query); // not left showing rows older than the refusal
        return false;
    }
    const QList<QTableView*> grids{m_grdUse2men, m_grdUse2Prg, m_grdUse2Fld};
    // Places are put back only once the three lists are open. The second condition allows a
    // shorter list of places: an empty one restores nothing.
    for (int i = 0; i < grids.size() && i < places.size(); ++i)
        restorePlace(grids.at(i), places.at(i));
    return true;
}

bool AccessCodesPage::rebuildMenuList()
{
    return MakeSQLUse2men();
}

// The counterpart of SetPrgCodeAusGrid: one key, that of the current menu item, for several users.
// Only marked users count, with no fallback to the current row; with none marked, setAccessCodes
// gets an empty list and returns true without an update.
void AccessCodesPage::SetPrgCodeAusQryMenuUser(int iCode)
{
    BusyCursor busy;
    const QList<ListPlace> places = userListPlaces();
    const QModelIndex current = m_grdUse2men->currentIndex();
    const QString key =
        current.isValid() ? cellOf(m_grdUse2men->model(), current.row(), kKeyCode) : QString();
    QStringList users;
    for (const QModelIndex& index : m_grdMenuUser->selectionModel()->selectedRows())
        users << cellOf(m_grdMenuUser->model(), index.row(), QStringLiteral("USERNAME"));
    QString error;
    // An empty key means there is no current menu item: nothing is written, and the lists are
    // still reread below.
    if (!key.isEmpty() && !setAccessCodes(m_dm.qry1, users, {key}, iCode, error)) {
        // The codes were not stored: the lists stay as they are.
        showDbErrorText(QStringLiteral("Die Rechte konnten nicht gespeichert werden:"), error);
        return;
    }
    if (!rebuildUserLists(places))
        return;
    if (!key.isEmpty())
        moveToValue(m_grdUse2men, kKeyCode, key);
    m_allObjects->reload();
}
