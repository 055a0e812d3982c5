/*
 * Edits the yes/no rights of one user in one companion application. A row of kPages supplies what
 * differs between the applications, and the page reads it through m_spec. Two queries feed the
 * page: m_rights fills the grid with the chosen user's flags, m_catalogue holds the descriptions
 * looked up for the current row. Reloads and side buttons post the pending edit first, and a
 * refused post stops them before the grid is closed or an action runs. After a post,
 * applyRulesOfPostedRow switches the dependent flags in the database.
 */
#include "admin/CompanionRightsPage.h"

#include "admin/CompanionRightRules.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xShowForms.h"
#include "lib/suite/xTermineAdo.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

// What tells the four application pages apart.
struct CompanionPageSpec
{
    // A reference, so the table holds no copy of the name; the constant behind it must live as
    // long as kPages.
    const QString& anwendung;
    // Read as Latin-1 by name(), while the captions below are decoded as UTF-8: umlauts belong in
    // the captions, not here.
    const char* suffix; // of the names of the page's query, grid and label
    const char* panelCaption;
    const char* saveCaption;
    const char* distributeCaption;
    bool (*writeCatalogue)(AdoQuery*);
};

namespace {

// clang-format off
const CompanionPageSpec kPages[] = {
    {kAnwendungTermin, "TERMIN", "Spezielle Funktionen für den DaduduZudevez:", " Speichern",
     "Rechte an alle User\nverteilen", &xTERMIN_RECHTE_Erzeugen},
    {kAnwendungCrm, "CRM", "Spezielle Funktionen für QUORAN-CRM:", " Speichern",
     "Rechte an alle User\nverteilen", &xCRM_RECHTE_Erzeugen},
    {kAnwendungTransporte, "TRANSPORTE", "Spezielle Funktionen für MultiLager-Transporte:", "Speichern",
     "Rechte an alle User\nverteilen", &xTRANSPORT_RECHTE_Erzeugen},
    {kAnwendungJyvantoSync, "JyvantoSync", "Spezielle Funktionen für JyvantoSync:", "Speichern",
     "Rechte an alle Benutzer\nverteilen", &xJyvantoSync_RECHTE_Erzeugen},
};
// clang-format on

const CompanionPageSpec& specOf(const QString& anwendung)
{
    // The result refers into the static table, so the m_spec taken from it stays valid for the
    // life of the page.
    for (const CompanionPageSpec& spec : kPages)
        if (spec.anwendung == anwendung)
            return spec;
    // Raised while the constructor initialises m_spec, so no page exists without its row; a
    // further application needs an entry in kPages first.
    throw std::invalid_argument("unknown companion application");
}

struct RightsColumn
{
    const char* field;
    const char* title;
    int width; // characters
};
// The sequence is the grid's column order: rightsColumns() builds the list from it and buildGrid()
// sets the widths by the same index.
const RightsColumn kColumns[] = {
    {"USERNAME", "Benutzer", 17},
    {"ANWENDUNG", "Anwendung", 25},
    {"KEYCODE", "KeyCode", 51},
    {"CODE", "Zugriffsrecht", 11},
};

QList<EditableColumn> rightsColumns()
{
    QList<EditableColumn> columns;
    for (const RightsColumn& c : kColumns) {
        // CODE alone becomes an editable check box; user, application and key identify the right
        // and stay read-only.
        const bool flag = qstrcmp(c.field, "CODE") == 0;
        EditableColumn column(QLatin1String(c.field), QString::fromUtf8(c.title),
                              flag ? CellEditor::CheckBox : CellEditor::Text);
        column.readOnly = !flag;
        columns.append(column);
    }
    return columns;
}

// Joins base and suffix to the object name of this page's widget or query: "DBGrid_" and "CRM"
// give "DBGrid_CRM".
QString name(const char* base, const CompanionPageSpec& spec)
{
    return QLatin1String(base) + QLatin1String(spec.suffix);
}

} // namespace

CompanionRightsPage::CompanionRightsPage(const QString& objectName, const QString& application,
                                         ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(objectName, parent), m_application(application), m_spec(specOf(application)), m_state(state),
      m_dm(dm)
{
    // Defaults until the owner sets its own callbacks; calling an empty std::function would throw.
    m_selectedUser = [] { return QString(); };
    m_isActivePage = [] { return true; };
    // Creates m_grid, which the layout below needs. It also connects showDescription, which writes
    // to m_description; that label is made later, so no statement may be opened before the
    // constructor is through.
    buildGrid();
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_grid, 1);
    m_description = makeNamed<QLabel>(name("htmllabHinweis_", m_spec), this);
    m_description->setTextFormat(Qt::RichText);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for five text lines, so the label does not collapse when a right has no
    // description.
    m_description->setMinimumHeight(fontMetrics().height() * 5);
    left->addWidget(m_description);
    auto* save =
        makeNamed<QPushButton>(name("btnSpeichern_", m_spec), QString::fromUtf8(m_spec.saveCaption), this);
    connect(save, &QPushButton::clicked, this, &CompanionRightsPage::btnSpeichernClick);
    left->addWidget(save, 0, Qt::AlignLeft);
    row->addLayout(left, 1);
    row->addWidget(buildSidePanel());
    pageLayout()->addLayout(row, 1);
}

void CompanionRightsPage::buildGrid()
{
    m_rights = makeNamed<AdoQuery>(name("qry_jyvuse2_a_", m_spec), this);
    m_rights->setConnection(m_dm.ADOConnection1);
    m_model = new EditableGridModel(m_rights, QStringLiteral("jyvuse2_a"), {QStringLiteral("ID")},
                                    rightsColumns(), this);
    // Runs the coupling rules on the row just written, whichever way the post was started.
    m_model->setAfterPost([this](AdoQuery& row) { applyRulesOfPostedRow(row); });
    m_grid = makeNamed<EditableGridView>(name("DBGrid_", m_spec), this);
    m_grid->setGridModel(m_model);
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    // The wider of the planned width and the header's own need wins. With characters 7 pixels
    // wide, CODE gets 11 * 7 + 8 = 85 pixels, or more if its title needs it.
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_grid->setColumnWidth(
            c, qMax(kColumns[c].width * charWidth + 8, m_grid->horizontalHeader()->sectionSizeHint(c)));
    connect(m_model, &EditableGridModel::currentRowChanged, this, &CompanionRightsPage::showDescription);

    m_catalogue = makeNamed<AdoQuery>("qry_jyvuse3_a", this);
    m_catalogue->setConnection(m_dm.ADOConnection1);
    m_catalogueModel = new DataSetModel(m_catalogue, this);
    // showDescription() reads the description by its position, column 2, so BEZEICHNUNG must stay
    // third.
    m_catalogueModel->setColumns({{QStringLiteral("ANWENDUNG"), QStringLiteral("ANWENDUNG")},
                                  {QStringLiteral("KEYCODE"), QStringLiteral("KEYCODE")},
                                  {QStringLiteral("BEZEICHNUNG"), QStringLiteral("BEZEICHNUNG")}});
    // The catalogue is not shown in a view; this selection model serves as the cursor that the
    // lookup moves.
    m_catalogueCursor = new QItemSelectionModel(m_catalogueModel, this);
}

QWidget* CompanionRightsPage::buildSidePanel()
{
    auto* panel = makeNamed<QGroupBox>(name("panSpezielleFunktionen_", m_spec),
                                       QString::fromUtf8(m_spec.panelCaption), this);
    auto* column = new QVBoxLayout(panel);
    struct Button
    {
        const char* base;
        QString caption;
        void (CompanionRightsPage::*handler)();
    };
    const Button buttons[] = {
        {"btnAlleRechteErzeugen_", QStringLiteral("Alle Rechte\nerzeugen"),
         &CompanionRightsPage::btnRechteErzeugenClick},
        {"btnRechteVerteilen_", QString::fromUtf8(m_spec.distributeCaption),
         &CompanionRightsPage::btnRechteVerteilenClick},
        {"btnAlleRechteZuweisen_", QStringLiteral("Aktueller User:\nAlle Rechte zuweisen"),
         &CompanionRightsPage::btnAlleRechteZuweisenClick},
        {"btnAlleRechteEntfernen_", QStringLiteral("Aktueller User:\nAlle Rechte entfernen"),
         &CompanionRightsPage::btnAlleRechteEntfernenClick},
    };
    for (const Button& b : buttons) {
        auto* button = makeNamed<QPushButton>(name(b.base, m_spec), b.caption, panel);
        connect(button, &QPushButton::clicked, this, b.handler);
        column->addWidget(button);
        // Keeps the first button made, because btnRechteErzeugenClick() disables it later. The
        // entry btnAlleRechteErzeugen_ must therefore stay at the head of the array.
        if (!m_btnRechteErzeugen)
            m_btnRechteErzeugen = button;
    }
    column->addStretch(1);
    return panel;
}

void CompanionRightsPage::openQueries()
{
    // A refused edit stays in the grid with its user's rows.
    if (!postPending())
        return;
    m_model->close();
    m_rights->SQL().clear();
    const QString kurzname = m_selectedUser();
    // Without a user the grid stays closed and the old description is wiped.
    if (kurzname.isEmpty()) {
        showDescription();
        return;
    }
    // Read before the rights: opening those can change the current row, and showDescription()
    // gives no text while the catalogue is closed.
    reloadDescriptions();
    openRightsOf(kurzname);
}

// Expects that the caller has posted the pending edit, closed the model and ruled out an empty
// name. A DbError passes on to the caller.
void CompanionRightsPage::openRightsOf(const QString& kurzname)
{
    m_model->openStatement({QStringLiteral("SELECT * FROM ~jyvuse2_a"),
                            QStringLiteral("WHERE USERNAME  = ") + GetSQLStringExact(kurzname),
                            QStringLiteral("AND ANWENDUNG = ") + GetSQLString(m_application),
                            QStringLiteral("ORDER BY LFDNR")});
}

// Read at every build, so that a rewritten or translated catalogue shows at once.
void CompanionRightsPage::reloadDescriptions()
{
    m_catalogue->close();
    m_catalogue->SQL().setLines({QStringLiteral("SELECT * from ~jyvuse3_a")});
    // Works on the stored statement, so it has to run after setLines() and before open().
    ChangeSQLTablePrefix(m_catalogue);
    m_catalogue->open();
}

void CompanionRightsPage::showDescription()
{
    // Cleared first, so that the early returns below leave an empty label and not the text of the
    // previous row.
    m_description->clear();
    const int row = m_model->currentRow();
    if (row < 0 || !m_catalogue->active())
        return;
    const QString key = m_model->fieldValue(row, QStringLiteral("KEYCODE")).toString();
    // Both fields are compared, since the catalogue is read for all applications and a key alone
    // need not be unique in it.
    if (!xLocateHardFirstTwo(m_catalogueCursor, QStringLiteral("ANWENDUNG"), QStringLiteral("KEYCODE"),
                             m_application, key))
        return;
    const QModelIndex found = m_catalogueCursor->currentIndex();
    m_description->setText(m_catalogueModel->index(found.row(), 2).data(Qt::EditRole).toString());
}

// Takes the user from the posted row, not from m_selectedUser(). When the choice moves from user A
// to user B, the pending row of A is posted while B may already be the chosen one, and the rules
// must still change the flags of A.
void CompanionRightsPage::applyRulesOfPostedRow(AdoQuery& row)
{
    applyCouplingRules(m_dm.qry1, m_application, row.fieldByName(QStringLiteral("USERNAME")).asString(),
                       row.fieldByName(QStringLiteral("KEYCODE")).asString(),
                       row.fieldByName(QStringLiteral("CODE")).asInteger());
}

bool CompanionRightsPage::postPending()
{
    return m_grid->postPending();
}

void CompanionRightsPage::MakeSQL_ZusatzProgramme(const QString& kurzname)
{
    if (!postPending())
        return;
    m_model->close();
    m_rights->SQL().clear();
    // Tested after the post, so a pending change is stored even when the page is hidden or no user
    // is chosen.
    if (kurzname.isEmpty() || !m_isActivePage())
        return;
    try {
        // A change of user keeps an open catalogue; openQueries() is the one that reads it afresh.
        if (!m_catalogue->active())
            reloadDescriptions();
        openRightsOf(kurzname);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Zugriffsrechte konnten nicht gelesen werden:"));
    }
}

// Catches DbError alone; other exceptions pass through. If the action ends with rebuild(), an
// error while reading again appears under the same heading.
void CompanionRightsPage::runAfterPost(const std::function<void()>& action, const QString& heading)
{
    if (!postPending())
        return;
    try {
        action();
    } catch (const DbError& e) {
        showDbError(e, heading);
    }
}

void CompanionRightsPage::rebuild()
{
    openQueries();
}

void CompanionRightsPage::btnRechteErzeugenClick()
{
    runAfterPost(
        [this] {
            // If this throws, the next line is not reached and the button stays enabled for
            // another try.
            m_spec.writeCatalogue(m_dm.qry1);
            // A catalogue is written once per program run.
            m_btnRechteErzeugen->setEnabled(false);
            rebuild();
        },
        QStringLiteral("Die Zugriffsobjekte wurden nicht angelegt:"));
}

void CompanionRightsPage::btnRechteVerteilenClick()
{
    runAfterPost(
        [this] {
            {
                // The inner block ends the life of busy before the page is rebuilt; if the call
                // throws, unwinding ends it before the error is shown.
                BusyCursor busy;
                xRECHTE_An_Benutzer_Verteilen(m_dm.qry1, m_dm.qry2, m_dm.qry3, m_application, QString());
            }
            rebuild();
        },
        QStringLiteral("Die Rechte wurden nicht an die Benutzer verteilt:"));
}

void CompanionRightsPage::btnAlleRechteZuweisenClick()
{
    const QString kurzname = m_selectedUser();
    if (kurzname.isEmpty())
        return;
    // kurzname may be captured by reference because runAfterPost() calls the action before it
    // returns. The model is handed over along with the query.
    runAfterPost([&] { xAlle_Rechte_Vergeben(m_dm.qry1, m_model, m_application, kurzname); },
                 QStringLiteral("Die Rechte wurden nicht vergeben:"));
}

void CompanionRightsPage::btnAlleRechteEntfernenClick()
{
    const QString kurzname = m_selectedUser();
    if (kurzname.isEmpty())
        return;
    runAfterPost([&] { xAlle_Rechte_Entziehen(m_dm.qry1, m_model, m_application, kurzname); },
                 QStringLiteral("Die Rechte wurden nicht entzogen:"));
}

void CompanionRightsPage::btnSpeichernClick()
{
    // The result can be dropped: a refusal has been shown by then, and the edit is still in the
    // grid.
    postPending();
}
