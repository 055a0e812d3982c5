/*
 * Runs the user administration page: a read-only user list on top and inner rights pages below
 * that follow its current row. The filter controls and the clicked column header feed one
 * statement, which MakeSQLZugrUser builds and opens. A change of the current row leads to
 * currentUserChanged, whose ReadUserData signal makes the rights pages read that user. New, edited
 * and copied users go from an input dialog into one transaction over the shared query m_dm.qry1
 * and the list model; only after the commit is the list read again. A move in the grid first posts
 * pending rights edits and is taken back when one is refused.
 */
#include "admin/AccessPage.h"

#include "admin/AccessCodesPage.h"
#include "admin/AllObjectsSheet.h"
#include "admin/CompanionRightsPage.h"
#include "admin/DBenutzerGruppen.h"
#include "admin/DImportUser.h"
#include "admin/DInputUser.h"
#include "admin/DPassw.h"
#include "admin/DSuchBenutzergruppen.h"
#include "admin/ObjectListPage.h"
#include "admin/RightsFile.h"
#include "admin/TransportLogisticsPage.h"
#include "admin/UserWrites.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/GridEndReach.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/ReportGrid.h"
#include "lib/grid/SearchKeys.h"
#include "lib/suite/xBibFilesWindows.h"
#include "lib/suite/xBibUser.h"
#include "lib/suite/xFirmenID.h"
#include "lib/suite/xuUser.h"
#include "lib/ui/LabelHeight.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/Pager.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/ScrollingBar.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The short name is the key of the whole page: the list is searched by it, rights are read and
// written under it, and it is the sort field until a header is clicked.
const QString kKurzname = QStringLiteral("KURZNAME");
const QString kUserListUnreadable = QStringLiteral("Die Benutzerliste konnte nicht gelesen werden:");
const QString kUserNotDeleted = QStringLiteral("Der Benutzer wurde nicht gelöscht:");
const QString kPageUnreadable = QStringLiteral("Die Daten der Seite konnten nicht gelesen werden:");
// Rows read at a time: about two screens of the list, which shares the page with the rights
// below it; a taller list reads the next rows as soon as its last row comes into view.
constexpr int kRowsPerBatch = 20;

// One inner rights page for a companion program. buildRightsPages makes one CompanionRightsPage
// from each row of the table below, so a further program needs only a further row.
struct CompanionPage
{
    const char* name;
    const char* caption;
    // Handed to the page's constructor beside its widget name; the caption goes only to the tab.
    const char* application;
};

// The order of the rows is the order of the tabs, after QUORAN and before Transport-Logistik. The
// texts are read as Latin-1, so they must stay plain ASCII, unlike the button texts further down,
// which are read as UTF-8.
const CompanionPage kCompanionPages[] = {
    {"tsTerminManager", "DaduduZudevez", "Termin-Manager"},
    {"tsCRM", "CRM", "Quoran-CRM"},
    {"tsTransporte", "MultiLager Transporte", "Quoran-Transporte"},
    {"tsZugrJyvantoSync", "Jyvanto Sync", "JyvantoSync"},
};

// clang-format off
const QList<GridColumn> kUserColumns{
    {"KURZNAME", "Kurzname", 10},                {"VORNAME", "Vorname", 14},
    {"NACHNAME", "Nachname", 18},                {"EMAIL", "EMail", 20},
    {"FILIALE", "Filiale", 6},                   {"PERSNR", "Pers.\nNummer", 7},
    {"AUSGESCHDATUM", "Ausge-\nschieden am", 10}, {"AUSGESCHKENNZ", "Ausgesch.-\nKennz.", 8},
    {"MaxKreditLimit", "Max.Kredit-\nLimit", 9}, {"MaxRabattLimit", "Max.Rabatt-\nLimit", 9},
    {"InfoArtikelAusgebucht", "Info\nArt.ausg.", 7},
    {"FreigabeTransportBest", "FreigabeTransportBest", 7, false},
};
// clang-format on
const QStringList kCheckBoxFields{QStringLiteral("AUSGESCHKENNZ"), QStringLiteral("InfoArtikelAusgebucht"),
                                  QStringLiteral("FreigabeTransportBest")};

// Departed users in grey; in installations with companies the short name in the
// colours of the user's company; the flag columns as check boxes (1 checked).
class UserCellDelegate : public QStyledItemDelegate
{
public:
    // The company block is taken by reference because the page sets it in showCompanies, after the
    // grid and this delegate are built; the next paint then uses the new value. A copy would keep
    // the value from the time of construction.
    UserCellDelegate(LazyQueryModel* model, const ProgramState& state, const int& iFirmenBlock,
                     QObject* parent)
        : QStyledItemDelegate(parent), m_model(model), m_state(state), m_iFirmenBlock(iFirmenBlock)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills text, colours and state from the model, so it must run first;
        // called later, it would overwrite the changes made below.
        QStyledItemDelegate::initStyleOption(option, index);
        const QString field = m_model->fieldName(index.column());
        if (kCheckBoxFields.contains(field, Qt::CaseInsensitive)) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            // Only the value 1 gives a checked box; 0 and null both read as unchecked.
            option->checkState = index.data(Qt::EditRole).toInt() == 1 ? Qt::Checked : Qt::Unchecked;
            // Without this the number itself would be painted beside the check box.
            option->text.clear();
        }
        QColor font = Qt::black;
        // The flag is looked up in the cell's row, not in its own column, so the cells of a
        // departed user turn grey in all columns.
        const bool departed = m_model->value(index.row(), QStringLiteral("AUSGESCHKENNZ")).toInt() == 1;
        if (departed)
            font = QColor(0x80, 0x80, 0x80);
        // An iUserFirmenID below 0 stands for an installation without companies, as in
        // showCompanies; 0 already counts as a company.
        if (m_state.iUserFirmenID >= 0 && field.compare(kKurzname, Qt::CaseInsensitive) == 0) {
            // Both colours go into the call holding what applies so far, and whatever they hold
            // afterwards is painted. In this column the company's colours can therefore take the
            // place of the grey set above.
            QColor brush = option->backgroundBrush.color();
            xGetUser_Firma_Farbe_Grid(m_model->value(index.row(), QStringLiteral("FirmenID")).toInt(),
                                      m_iFirmenBlock, font, brush);
            option->backgroundBrush = brush;
        }
        option->palette.setColor(QPalette::Text, font);
        // A selected row keeps the highlight's own text colour: grey on the highlight
        // could not be read.
        if (!departed)
            option->palette.setColor(QPalette::HighlightedText, font);
    }

private:
    LazyQueryModel* m_model;
    const ProgramState& m_state;
    const int& m_iFirmenBlock;
};

} // namespace

// The parts are built in the order in which they stand on the page from top to bottom. The last
// step needs two of them: currentFilter reads the controls of the list bar, and the statement goes
// into the model made by buildGrid.
AccessPage::AccessPage(ProgramState& state, TDM& dm, QWidget* parent)
    : PageWidget(QStringLiteral("tsZugriff"), parent), m_state(state), m_dm(dm)
{
    // The page opens its dialogs through runModal, which calls this function; exec is only the
    // default, so another runner can take its place without a change to the handlers.
    m_runModal = [](QDialog& dialog) { return dialog.exec(); };
    // A starting value only: connectObjectListPage, called from buildRightsPages below, sets the
    // catalogue page's filtered list as the source instead.
    m_catalogueObjectKeys = [this] { return catalogueObjectKeys(m_dm.qry1); };
    buildUserListBar();
    buildUserButtons();
    buildGrid();
    buildRightsPages(state);
    // The list has its statement before any read: an insert shows its row by running it
    // again, also when the page's first reads were refused and the list never opened.
    setUserListStatement();
}

void AccessPage::buildUserListBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_editSearchZugrUser = makeNamed<QLineEdit>("editSearchZugrUser", bar);
    // The filter sees the keys before the search field does, which lets the field move the list's
    // current row while it keeps the focus.
    m_editSearchZugrUser->installEventFilter(this);
    auto* btnAktuellerUser =
        makeNamed<QPushButton>("btnAktuellerUser", QStringLiteral("Akt. Benutzer*in"), bar);
    btnAktuellerUser->setToolTip(QStringLiteral("Zum aktuellen Benutzer"));
    auto* btnAuswahlGruppe = makeNamed<QPushButton>("btnAuswahlGruppe", QStringLiteral("Nur Gruppe..."), bar);
    auto* btnAuswahlGruppeEntfernen =
        makeNamed<QPushButton>("btnAuswahlGruppeEntfernen", QStringLiteral("Alle"), bar);
    m_labGruppeCaption = makeNamed<QLabel>("labGruppeCaption", QStringLiteral("Ausgewählte Gruppe:"), bar);
    m_labGruppeAuswahl = makeNamed<QLabel>("labGruppeAuswahl", bar);
    m_chkFirmenBezug = makeNamed<QCheckBox>("chkFirmenBezug", QStringLiteral("Firmen-Bezug aktivieren"), bar);
    m_chkFirmenBezug->setToolTip(QStringLiteral("Schaltet Filter Firmen-Bezug ein"));
    m_labFirmaSearch = makeNamed<QLabel>("labFirmaSearch", QStringLiteral("Firma:"), bar);
    m_cboFirmaSearch = makeNamed<QComboBox>("cboFirmaSearch", bar);
    m_chkOhneAusgeschiedene =
        makeNamed<QCheckBox>("chkOhneAusgeschiedene", QStringLiteral("Ohne ausgeschiedene"), bar);
    // Ticked before toggled is connected further down. The other way round, the tick would read
    // the list while buildGrid has not yet made the model.
    m_chkOhneAusgeschiedene->setChecked(true);
    // The search field and the company box keep their room when a group name joins the bar.
    m_editSearchZugrUser->setMinimumWidth(m_editSearchZugrUser->fontMetrics().averageCharWidth() * 20);
    // The width now follows from the minimum contents length set next and not from the longest
    // company name, so filling the box later does not widen the bar.
    m_cboFirmaSearch->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cboFirmaSearch->setMinimumContentsLength(20);
    auto* btnUserSuchenRefresh =
        makeNamed<QPushButton>("btnUserSuchenRefresh", QStringLiteral("Aktualisieren"), bar);
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_editSearchZugrUser, btnAktuellerUser, btnAuswahlGruppe, btnAuswahlGruppeEntfernen,
             m_labGruppeCaption, m_labGruppeAuswahl, m_chkFirmenBezug, m_labFirmaSearch, m_cboFirmaSearch,
             m_chkOhneAusgeschiedene, btnUserSuchenRefresh})
        row->addWidget(w);
    row->addStretch(1);
    pageLayout()->addWidget(scrollingBar(bar, this));
    // Below the bar: beside it, the hint would push the bar past a 1600-pixel screen.
    pageLayout()->addWidget(
        new QLabel(QStringLiteral("Zugriffsrechte werden unten angezeigt und bearbeitet.\r\n\r\nDie User "
                                  "müssen sich neu  anmelden, damit die Änderungen wirksam werden!"),
                   this));

    connect(btnAktuellerUser, &QPushButton::clicked, this, &AccessPage::btnAktuellerUserClick);
    connect(btnAuswahlGruppe, &QPushButton::clicked, this, &AccessPage::btnAuswahlGruppeClick);
    connect(btnAuswahlGruppeEntfernen, &QPushButton::clicked, this,
            &AccessPage::btnAuswahlGruppeEntfernenClick);
    // The lambda drops the signal's bool, since MakeSQLZugrUser takes the name of a user to move
    // to; called without one, it looks for nobody.
    connect(btnUserSuchenRefresh, &QPushButton::clicked, this, [this] { MakeSQLZugrUser(); });
    connect(m_chkFirmenBezug, &QCheckBox::toggled, this, [this] { MakeSQLZugrUser(); });
    connect(m_chkOhneAusgeschiedene, &QCheckBox::toggled, this, [this] { MakeSQLZugrUser(); });
    // activated comes only from a choice made by hand. When showCompanies preselects a company
    // with setCurrentIndex, this handler does not run and the list is not read.
    connect(m_cboFirmaSearch, &QComboBox::activated, this, &AccessPage::cboFirmaSearchActivated);
}

void AccessPage::buildUserButtons()
{
    struct Button
    {
        const char* name;
        const char* text;
        // Null for a button without an action; the loop below then connects nothing.
        void (AccessPage::*handler)();
    };
    // clang-format off
    static const Button kButtons[] = {
        {"btnZugrUserNeu", "Neuer User", &AccessPage::btnZugrUserNeuClick},
        {"btnZugrUserPost", "Speichern", nullptr},
        {"btnZugrUserBearb", "Bearbeiten", &AccessPage::btnZugrUserBearbClick},
        {"btnZugrUserDelete", "Löschen", &AccessPage::btnZugrUserDeleteClick},
        {"btnZugrUserCancel", "Verwerfen", nullptr},
        {"btnZugrUserCopy", "Kopieren", &AccessPage::btnZugrUserCopyClick},
        {"btnZugrUserGruppeBearb", "Gruppen bearbeiten...", &AccessPage::btnZugrUserGruppeBearbClick},
        {"btnUserPassword", "Passwort ändern...", &AccessPage::btnUserPasswordClick},
        {"btnUserRechteExport", "Rechte exportieren", &AccessPage::btnUserRechteExportClick},
        {"btnUserRechteImport", "Rechte importieren", &AccessPage::btnUserRechteImportClick},
        {"btnUserImport", "User importieren", &AccessPage::btnUserImportClick},
        {"btnUserExportTabelle", "Export Tabelle", &AccessPage::btnUserExportTabelleClick},
        {"btnUserReport", "Report", &AccessPage::btnUserReportClick},
        {"btnUserReportDesigner", "Designer", &AccessPage::btnUserReportDesignerClick},
    };
    // clang-format on
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (const Button& b : kButtons) {
        auto* button = makeNamed<QPushButton>(b.name, QString::fromUtf8(b.text), bar);
        row->addWidget(button);
        if (b.handler)
            connect(button, &QPushButton::clicked, this, b.handler);
    }
    // The list is read-only: there is never a pending edit to post or cancel.
    bar->findChild<QPushButton*>(QStringLiteral("btnZugrUserPost"))->setEnabled(false);
    bar->findChild<QPushButton*>(QStringLiteral("btnZugrUserCancel"))->setEnabled(false);
    row->addStretch();
    pageLayout()->addWidget(scrollingBar(bar, this));
}

void AccessPage::buildGrid()
{
    m_grdUser = makeNamed<QTableView>("grdUser", this);
    // The model works on the same connection on which the user operations open their transactions,
    // so that insertRecord and updateRow are committed or dropped together with the rights written
    // beside them.
    m_model = new LazyQueryModel(m_dm.ADOConnection1, this);
    m_model->setColumns(kUserColumns);
    // The user operations write through the model; the grid itself is never edited.
    m_model->setUpdateTable(QStringLiteral("~JYVUSER"), {QStringLiteral("ID")});
    m_model->setEditable(true);
    m_model->setBatchSize(kRowsPerBatch);
    m_grdUser->setModel(m_model);
    m_grdUser->setItemDelegate(new UserCellDelegate(m_model, m_state, m_iFirmenBlock, m_grdUser));
    m_grdUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at most, because everything below the list belongs to exactly one current user.
    m_grdUser->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Must come after setModel, which gives the grid a new selection model; a connection made
    // earlier would hang on the old one. It also comes before the connection to currentUserChanged
    // below: slots run in the order of connection, so the grid shows the new row before the rights
    // are read.
    followUserList();
    reachEndReadsAllRows(m_grdUser);
    QHeaderView* header = m_grdUser->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The column's field name is passed on rather than its number, since the sort is part of the
    // statement and not done by the grid.
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { grdUserTitleButtonClick(m_model->fieldName(column)); });
    connect(m_model, &LazyQueryModel::currentRowChanged, this, &AccessPage::currentUserChanged);
    connect(m_model, &LazyQueryModel::failed, this,
            [](const QString& text) { showDbErrorText(kUserListUnreadable, text); });
    connect(m_grdUser, &QTableView::doubleClicked, this, [this] { btnZugrUserBearbClick(); });
    pageLayout()->addWidget(m_grdUser, 1);

    m_labRechteFuer = makeNamed<QLabel>("labRechteFuer", QStringLiteral("Rechte für :"), this);
    keepAccentsVisible(m_labRechteFuer);
    pageLayout()->addWidget(m_labRechteFuer);
}

void AccessPage::buildRightsPages(ProgramState& state)
{
    // The inner pager must exist before the connect calls below, and each of those after the pages
    // it wires: connectCompanionRightsPages finds its pages among the children and would silently
    // miss one added later.
    Pager* rights = addInnerPager(QStringLiteral("pagectrlZugr"));
    m_accessCodes = new AccessCodesPage(state, m_dm, this);
    rights->addPage(m_accessCodes, QStringLiteral("QUORAN"));
    connectAccessCodesPage();
    for (const CompanionPage& page : kCompanionPages)
        rights->addPage(new CompanionRightsPage(QLatin1String(page.name), QLatin1String(page.application),
                                                state, m_dm, this),
                        QLatin1String(page.caption));
    auto* transportLogistics = new TransportLogisticsPage(state, m_dm, this);
    rights->addPage(transportLogistics, QStringLiteral("Transport-Logistik"));
    connect(this, &AccessPage::usersChanged, transportLogistics, &TransportLogisticsPage::usersChanged);
    // The page is added and keeps its place among the tabs, but its tab stays hidden.
    rights->setTabVisible(rights->addEmptyPage(QStringLiteral("tsZugrVexaro"), QStringLiteral("Vexaro")),
                          false);
    m_objectListPage = new ObjectListPage(state, m_dm, this);
    rights->addPage(m_objectListPage, QStringLiteral("Objekt-Liste"));
    connectObjectListPage();
    connectCompanionRightsPages();
    // The inner page shown builds itself for the current user.
    connect(rights, &Pager::activePageChanged, this, [this](QWidget* page) {
        if (auto* inner = qobject_cast<PageWidget*>(page)) {
            try {
                // Activating a page reads the database and can throw. The error is caught here
                // because Qt does not let an exception travel out of a slot through the signal
                // that called it.
                inner->activate();
            } catch (const DbError& e) {
                showDbError(e, kPageUnreadable);
            }
        }
    });
}

// Ties the grid's current row and the model's current row together in both directions. A move in
// the grid reaches the model only when pending rights edits could be posted; a move in the model,
// such as after a search for a name, is shown in the grid. m_keepingUser marks the moves made
// here, so that they are not taken for a click.
void AccessPage::followUserList()
{
    const auto showModelRow = [this] {
        const int row = m_model->currentRow();
        if (row < 0)
            return;
        // setCurrentIndex sends currentRowChanged before it returns. Without the mark, the handler
        // below would treat the page's own move as the user's and post the edits again.
        m_keepingUser = true;
        // The grid stays in the column it was in. Without a current cell that column is -1, which
        // qMax turns into the first column, 0.
        m_grdUser->selectionModel()->setCurrentIndex(
            m_model->index(row, qMax(0, m_grdUser->currentIndex().column())),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_keepingUser = false;
    };
    connect(m_grdUser->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, showModelRow](const QModelIndex& current) {
                // Three moves need nothing: the page's own, one that leaves no valid row, as when
                // the list is reset, and one to the row on which the model already stands.
                if (m_keepingUser || !current.isValid() || current.row() == m_model->currentRow())
                    return;
                // The edits are posted while the model still stands on the old user. Only
                // setCurrentRow starts the reading of the new user's rights, which replaces what
                // the grids below show.
                if (postRightsEdits()) {
                    m_model->setCurrentRow(current.row());
                    return;
                }
                // The click's own selection comes after this signal: put the list back
                // on the user whose edit was refused once the click is done.
                QTimer::singleShot(0, this, showModelRow);
            });
    // After a click the grid is already on the row, so nothing happens here and the round trip
    // ends. Only a move that began in the model has to be shown.
    connect(m_model, &LazyQueryModel::currentRowChanged, this, [this, showModelRow](int row) {
        const QModelIndex now = m_grdUser->currentIndex();
        if (row >= 0 && !(now.isValid() && now.row() == row))
            showModelRow();
    });
}

// Posts the pending edits of the all-objects sheet and then of each companion page, and stops at
// the first refusal. False therefore means that the current user must stay, and that pages after
// the refused one may still hold their edits.
bool AccessPage::postRightsEdits()
{
    if (!m_accessCodes->allObjectsSheet()->grdUse2()->postPending())
        return false;
    for (CompanionRightsPage* page : findChildren<CompanionRightsPage*>()) {
        if (!page->postPending())
            return false;
    }
    return true;
}

void AccessPage::connectAccessCodesPage()
{
    // listedKurznamen throws DbError when the list cannot be read to its end, so whoever calls
    // this source has to be ready for it.
    m_accessCodes->setListedUsers([this] { return listedKurznamen(); });
    // The lambda reads the group at the time of the call, so a later choice needs no new
    // connection; 0 stands for no group.
    m_accessCodes->setChosenGroup([this] { return iGruppeAuswahl; });
    connect(this, &AccessPage::ReadUserData, m_accessCodes, &AccessCodesPage::reloadUserRights);
}

void AccessPage::reloadRights()
{
    // The object lookup is renewed before the signal goes out, so that pages which then read the
    // user's rights again meet the new lookup and not the old one. The user has not changed, so
    // the caption above the rights is left alone.
    m_accessCodes->MakeSQL3Lookup();
    Q_EMIT ReadUserData(currentKurzname());
}

void AccessPage::connectObjectListPage()
{
    ObjectListPage* page = m_objectListPage;
    // A new user gets code 1 on the objects the catalogue lists with its filters.
    setCatalogueObjectKeys([page] {
        // With edits pending, the catalogue is taken as it stands and not read over them.
        // Otherwise it is read first, and a refused read gives an empty list, with which
        // insertInvisibleRights gives the new user no codes.
        if (!page->model()->hasPending() && !page->MakeSQLJyvUse3_Objekte())
            return QStringList();
        return page->listedObjectKeys();
    });
    page->setListedUsers([this] { return listedKurznamen(); });
    page->setModalRunner([this](QDialog& dialog) { return runModal(dialog); });
    connect(page, &ObjectListPage::reportRequested, this, &AccessPage::btnUserReportClick);
    connect(page, &ObjectListPage::reportDesignerRequested, this, &AccessPage::btnUserReportDesignerClick);
    connect(page, &ObjectListPage::objectsChanged, this, [this] {
        try {
            // When the lookup is refused, the handler ends after the message and does not read the
            // rights on top of it.
            m_dm.MakeSQLJyvUse3Lookup();
        } catch (const DbError& e) {
            showDbError(e, QStringLiteral("Die Objektliste konnte nicht gelesen werden:"));
            return;
        }
        reloadRights();
    });
    // German names: the companion-rights pages and the transport matrix show them anew.
    connect(page, &ObjectListPage::translatedToGerman, this, [this] {
        QList<PageWidget*> pages;
        for (CompanionRightsPage* companion : findChildren<CompanionRightsPage*>())
            pages << companion;
        // findChild gives null when there is no such page, hence the test in the loop.
        pages << findChild<TransportLogisticsPage*>();
        try {
            for (PageWidget* inner : pages) {
                if (inner)
                    inner->activate();
            }
        } catch (const DbError& e) {
            showDbError(e, kPageUnreadable); // the other pages are not read after a refusal
        }
    });
}

// Gives each companion page two questions it can ask at any moment, who the current user is and
// whether it is the tab now shown, and lets it follow ReadUserData. The answers are worked out at
// each call, so no page keeps a user of its own from here.
void AccessPage::connectCompanionRightsPages()
{
    Pager* rights = innerPager();
    for (CompanionRightsPage* page : findChildren<CompanionRightsPage*>()) {
        page->setSelectedUser([this] { return currentKurzname(); });
        page->setIsActivePage([rights, page] { return rights->activePage() == page; });
        connect(this, &AccessPage::ReadUserData, page, &CompanionRightsPage::MakeSQL_ZusatzProgramme);
    }
}

int AccessPage::runModal(QDialog& dialog)
{
    return m_runModal(dialog);
}

// Starts without a chosen group: the group's caption and name and the choice between user and
// group stay hidden until btnAuswahlGruppeClick shows them.
void AccessPage::startUpCompleted()
{
    m_labGruppeCaption->hide();
    m_labGruppeAuswahl->hide();
    m_accessCodes->showGroupChoice(false);
}

// Fills the company box and fits the company filter to the installation. An iUserFirmenID of 0 or
// more shows the filter and preselects that company without reading the list. With -1 the controls
// are hidden and the tick is taken away, which reads the list anew if it was set.
void AccessPage::showCompanies(int iFirmenBlock, int iUserFirmenID)
{
    m_iFirmenBlock = iFirmenBlock;
    xGetUser_Firma_ItemsAdd(m_cboFirmaSearch, iFirmenBlock, false);
    const bool companies = iUserFirmenID >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_labFirmaSearch, m_cboFirmaSearch, m_chkFirmenBezug})
        w->setVisible(companies);
    if (companies)
        m_cboFirmaSearch->setCurrentIndex(companyItemIndex(iUserFirmenID, iFirmenBlock));
    else
        m_chkFirmenBezug->setChecked(false);
}

// The first call can throw DbError, which goes on to the caller and leaves the other two undone.
// MakeSQLZugrUser shows its own errors and throws none of them.
void AccessPage::openQueries()
{
    m_dm.MakeSQLJyvUse3Lookup();
    m_accessCodes->MakeSQL3Lookup();
    MakeSQLZugrUser();
}

UserListFilter AccessPage::currentFilter() const
{
    UserListFilter filter;
    filter.search = m_editSearchZugrUser->text();
    // isHidden asks only whether the box itself was hidden. isVisible would also be false while
    // the page is not on the screen, and a list read at that time would lose its company filter.
    // An index of -1 means that no company is chosen.
    if (!m_chkFirmenBezug->isHidden() && m_chkFirmenBezug->isChecked() &&
        m_cboFirmaSearch->currentIndex() >= 0)
        filter.iFirmenID = xGetUser_Firma_ItemIndex(m_cboFirmaSearch, m_iFirmenBlock);
    filter.iGruppeAuswahl = iGruppeAuswahl;
    filter.bOhneAusgeschiedene = m_chkOhneAusgeschiedene->isChecked();
    filter.sJyvuserSort = sJyvuserSort;
    return filter;
}

void AccessPage::setUserListStatement()
{
    // An empty sort field is replaced before the filter is taken, so that the statement and later
    // the header's sort mark name the same column.
    if (sJyvuserSort.isEmpty())
        sJyvuserSort = kKurzname;
    m_model->setStatement(userListStatement(currentFilter()).join(QStringLiteral("\r\n")));
}

// Reads the list with the present filters and, when a name is given, moves to that user. False
// means that reading failed and was reported. A name that is not in the list is no failure: the
// result is still true, so a caller that needs the user must compare currentKurzname, as
// showStoredUser does.
bool AccessPage::MakeSQLZugrUser(const QString& sKurzname)
{
    setUserListStatement();
    try {
        m_model->open();
    } catch (const DbError& e) {
        showDbError(e, kUserListUnreadable);
        return false;
    }
    // Opening can also end without an exception and without an open list; this case needs its own
    // message.
    if (!m_model->isOpen()) {
        showError(QStringLiteral("Die Benutzerliste konnte nicht gelesen werden."));
        return false;
    }
    m_grdUser->horizontalHeader()->setSortIndicator(m_model->columnOfField(sJyvuserSort), Qt::AscendingOrder);
    if (!sKurzname.isEmpty()) {
        try {
            const int row = m_model->locate({kKurzname}, {sKurzname}, Qt::CaseInsensitive);
            if (row >= 0)
                m_model->setCurrentRow(row);
        } catch (const DbError& e) {
            showDbError(e, kUserListUnreadable);
            return false;
        }
    }
    // Called even if setCurrentRow has already sent its signal: after a new read the same row
    // number can hold another user, and then no change of row would be reported.
    currentUserChanged();
    return true;
}

// Handlers that work on a user treat an empty result as no current user and do nothing.
QString AccessPage::currentKurzname() const
{
    return m_model->currentValue(kKurzname).toString();
}

// Gives every user the filters let through, not only the batches shown so far. Reading that is
// broken off or fails throws DbError instead of returning a short list, because codes meant for a
// whole group would otherwise reach only some of its users.
QStringList AccessPage::listedKurznamen() const
{
    if (!m_model->fetchAll())
        throw DbError(QStringLiteral("Das Lesen der User-Liste wurde abgebrochen."));
    if (m_model->readFailed())
        throw DbError(m_model->readError());
    QStringList names;
    for (int row = 0; row < m_model->fetchedRowCount(); ++row)
        names << m_model->value(row, kKurzname).toString();
    return names;
}

// The one place from which the rights pages learn about the current user, reached from the model's
// signal and directly after a new read. An empty name goes out too, so that the pages show no
// rights instead of those of the user before.
void AccessPage::currentUserChanged()
{
    const QString name = currentKurzname();
    m_labRechteFuer->setText(QStringLiteral("Rechte für ") + name + QStringLiteral(":"));
    Q_EMIT ReadUserData(name);
}

void AccessPage::showError(const QString& text)
{
    xMessageDlg(text, {}, MsgDlgType::Error, mbOK);
}

bool AccessPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editSearchZugrUser && event->type() == QEvent::KeyPress) {
        // A key that moves the list's current row ends here; true keeps it from the search field,
        // where it would move the cursor as well.
        if (moveGridRowByKey(m_grdUser, static_cast<QKeyEvent*>(event)->key()))
            return true;
    } else if (watched == m_editSearchZugrUser && event->type() == QEvent::KeyRelease) {
        // The search runs on release and not on press: this filter sees a press before the field
        // has taken the character, so the text would still lack the last letter typed.
        const SearchKeyRule rule{ExcludedFunctionKeys::F7ToF9, true};
        if (searchRerunsOnKeyRelease(*static_cast<QKeyEvent*>(event), rule))
            MakeSQLZugrUser();
    }
    return PageWidget::eventFilter(watched, event);
}

// Looks for the signed-in user in the list as it was read. setText sends no key event, so the text
// does not start a search, and when the list does not hold the user, its current row stays.
void AccessPage::btnAktuellerUserClick()
{
    m_editSearchZugrUser->setText(m_state.strKurzname);
    try {
        const int row = m_model->locate({kKurzname}, {m_state.strKurzname}, Qt::CaseInsensitive);
        if (row >= 0)
            m_model->setCurrentRow(row);
    } catch (const DbError& e) {
        showDbError(e, kUserListUnreadable);
    }
}

void AccessPage::btnAuswahlGruppeClick()
{
    TDlgSuchBenutzergruppen dlg(this, m_dm.ADOConnection1);
    if (runModal(dlg) != mrOk)
        return;
    m_labGruppeAuswahl->setText(dlg.sAuswahl());
    // Set before the list is read, since currentFilter takes the group from here. A cancelled
    // dialog has already returned above and leaves an earlier choice in force.
    iGruppeAuswahl = dlg.iAuswahlID();
    m_accessCodes->showGroupChoice(true);
    m_labGruppeCaption->show();
    m_labGruppeAuswahl->show();
    // Text left in the search field would narrow the group's list further.
    m_editSearchZugrUser->clear();
    MakeSQLZugrUser();
}

void AccessPage::btnAuswahlGruppeEntfernenClick()
{
    clearGroupChoice();
    MakeSQLZugrUser();
}

// Only resets the group, its labels and the search text; reading is left to the caller. That way
// showStoredUser can lift the company filter as well and then read once.
void AccessPage::clearGroupChoice()
{
    m_labGruppeAuswahl->clear();
    iGruppeAuswahl = 0;
    m_editSearchZugrUser->clear();
    m_labGruppeCaption->hide();
    m_labGruppeAuswahl->hide();
    m_accessCodes->showGroupChoice(false);
}

// Shows a user who has just been stored, even when the present filters hide the row. With "XY" in
// the search field and a new user "ABC", the first read does not find the name; the search, group
// and company filters are then lifted and the second read looks again. The box for departed users
// keeps its state.
void AccessPage::showStoredUser(const QString& sKurzname)
{
    MakeSQLZugrUser(sKurzname);
    if (currentKurzname().compare(sKurzname, Qt::CaseInsensitive) == 0)
        return;
    // The search, the group or the company filter hides the user: lifted, the list
    // shows every user again.
    clearGroupChoice();
    {
        // Without the blocker, taking the tick away would read the list at once through toggled,
        // and the call below would read it a second time.
        const QSignalBlocker quiet(m_chkFirmenBezug);
        m_chkFirmenBezug->setChecked(false);
    }
    MakeSQLZugrUser(sKurzname);
}

void AccessPage::cboFirmaSearchActivated()
{
    xGetUser_Firma_Farbe_All(m_cboFirmaSearch, xGetUser_Firma_ItemIndex(m_cboFirmaSearch, m_iFirmenBlock),
                             m_iFirmenBlock, false);
    // The same test as in currentFilter: without the tick the chosen company is not part of the
    // statement, so reading again would bring nothing new.
    if (!m_chkFirmenBezug->isHidden() && m_chkFirmenBezug->isChecked())
        MakeSQLZugrUser();
}

void AccessPage::grdUserTitleButtonClick(const QString& fieldName)
{
    if (fieldName.isEmpty())
        return;
    // Only the field is remembered, not a direction: another click on the same header reads the
    // list again in the same order.
    sJyvuserSort = fieldName;
    MakeSQLZugrUser();
}

// ---- User operations -------------------------------------------------------------

namespace {

// The clash texts differ by operation. For [s], checkEditorInput passes the name in the form in
// which it would be stored, trimmed and in capitals.
const QString kNewClash = QStringLiteral(
    "Sie müssen einen NEUEN Namen für den/die neuen Benutzer/in angeben![LF]\"[s]\" ist aber schon "
    "vorhanden![LF]Wiederholen Sie den Vorgang mit einer korrekten Eingabe.");
const QString kEditClash = QStringLiteral(
    "Sie müssen einen noch nicht benutzten Namen angeben![LF]Der Name \"[s]\" ist aber schon vorhanden![LF]"
    "Wiederholen Sie den Vorgang mit einer korrekten Eingabe.");
const QString kCopyClash = QStringLiteral(
    "Sie müssen einen NEUEN Namen für den neuen Benutzer angeben![LF]Der Name \"[s]\" ist aber schon "
    "vorhanden![LF]Wiederholen Sie den Vorgang mit einer korrekten Eingabe.");
const QString kRenameInvalidWarning = QStringLiteral(
    "Sie müssen einen gültigen neuen Namen für den/die Benutzer/in angeben![LF]Dieser Name kann aus max. 10 "
    "Buchstaben oder Zahlen[LF]bestehen und darf keine Sonderzeichen beinhalten!");
const QString kNewUserHint =
    QStringLiteral("Hinweise:[LF][LF]a) Für den neuen User muss ein Passwort festgelegt werden.");

} // namespace

// The caller decides whether capitals matter. A failed read throws DbError, which is thus told
// apart from false for a user who is not there.
bool AccessPage::moveToUser(const QString& sKurzname, Qt::CaseSensitivity cs)
{
    const int row = m_model->locate({kKurzname}, {sKurzname}, cs);
    if (row < 0)
        return false;
    m_model->setCurrentRow(row);
    return true;
}

// Checks name and personnel number before a dialog's values are stored; false comes after a
// message. exceptId is the user's own ID when editing, so that the own row is no clash, and 0 for
// a new user. An empty invalidWarning means the name was not changed and skips both name checks,
// while the number is checked in either case.
bool AccessPage::checkEditorInput(const UserEditorValues& v, int exceptId, const QString& clashWarning,
                                  const QString& invalidWarning)
{
    try {
        // A name kept as stored is not checked again: another program may have stored
        // one this editor would not take (an apostrophe), and the user keeps it.
        const bool nameGiven = !invalidWarning.isEmpty();
        if (nameGiven && !kurznameIsValid(v.sKurzname)) {
            xMessageDlg(invalidWarning, {}, MsgDlgType::Warning, mbOK);
            return false;
        }
        // The same form in which the handlers store the name: "abc " is looked up as "ABC", so
        // capitals or blanks cannot hide a clash.
        const QString name = v.sKurzname.trimmed().toUpper();
        if (nameGiven && otherUserWithKurzname(m_dm.qry1, name, exceptId) > 0) {
            xMessageDlg(clashWarning, {name}, MsgDlgType::Warning, mbOK);
            return false;
        }
        const int persNr = persNrOf(v.sPersNr);
        const QString holder = otherUserWithPersNr(m_dm.qry1, persNr, exceptId);
        if (!holder.isEmpty()) {
            xMessageDlg(kPersNrTakenWarning, {QString::number(persNr), holder}, MsgDlgType::Warning, mbOK);
            return false;
        }
        return true;
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Eingaben konnten nicht geprüft werden:"));
        return false;
    }
}

// One transaction: the first refused insert ends the step with one message, and the
// user has none of the codes rather than some.
void AccessPage::insertInvisibleRights(const QString& sKurzname)
{
    BusyCursor busy;
    try {
        // The keys are fetched before the shared query is used for the inserts, because either
        // source may read the catalogue itself, and before the transaction starts, so that this
        // reading is no part of it.
        const QStringList keys = m_catalogueObjectKeys();
        xQueryReset reset(m_dm.qry1);
        DbTransaction tx(m_dm.qry1);
        for (const QString& key : keys) {
            ExecQryAdo(m_dm.qry1,
                       {QStringLiteral("INSERT INTO ~JYVUSE2"), QStringLiteral("(USERNAME,KEYCODE,CODE)"),
                        QStringLiteral("VALUES ( "), GetSQLStringExact(sKurzname) + QStringLiteral(","),
                        GetSQLStringExact(key) + QStringLiteral(",1)")});
        }
        tx.commit();
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Rechte des neuen Benutzers konnten nicht angelegt werden:"));
    }
}

// Runs after the user's row has been committed, so a failure here is only reported and the user
// stays stored. The user is named in one of two ways: a new one by 0 and the name, an edited one
// by the ID and an empty name.
void AccessPage::storeBranches(int id, const QString& name, const UserEditorValues& v)
{
    if (!m_state.bMultiLager)
        return;
    QString error;
    if (!Zulaessige_Filialen_Speichern(m_dm.qry1, id, name, v.sFiliale, v.slZulaessigeFilialen,
                                       v.slAngeboteneFilialen, m_state.strKurzname, uiServices().today(),
                                       &error)) {
        uiServices().beep();
        xMessageDlg(QStringLiteral("Fehler beim Versuch, die User-Filialen zu speichern[LF][LF][s]"), {error},
                    MsgDlgType::Error, mbOK);
    }
}

// The steps depend on each other: row first, then its display, then the start rights, then the
// branches. Each later step does its own reporting, so a refusal there no longer takes the stored
// user back. usersChanged comes last, when the pages that follow the users can read the finished
// state.
void AccessPage::btnZugrUserNeuClick()
{
    TDlgInputUser dlg(this, &m_dm);
    dlg.setWindowTitle(QStringLiteral("Neue Benutzerdaten eingeben:"));
    dlg.setValues(UserEditorValues{});
    dlg.setInputCheck([this](const UserEditorValues& v) {
        return checkEditorInput(v, 0, kNewClash, kKurznameInvalidWarning);
    });
    if (runModal(dlg) != mrOk)
        return;
    const UserEditorValues v = dlg.values();
    const QString name = v.sKurzname.trimmed().toUpper();
    try {
        // The list's own insert last: a refusal before it leaves the list as it was.
        DbTransaction tx(m_dm.ADOConnection1);
        dlg.storeStaffCompany(m_dm.qry1);
        m_model->insertRecord(newUserRow(v, m_state.bMultiLager));
        tx.commit();
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der neue Benutzer konnte nicht gespeichert werden:"));
        return;
    }
    showStoredUser(name);
    xMessageDlg(kNewUserHint, {}, MsgDlgType::Information, mbOK);
    // Has a transaction of its own after the row's commit: if the codes are refused, the new user
    // remains, only without them.
    insertInvisibleRights(name);
    // The rights lists show the codes just given.
    currentUserChanged();
    storeBranches(0, name, v);
    Q_EMIT usersChanged();
}

// Gathers what the editor shows from three sources: the list's current record, access codes, and
// the name of the order-info profile. It uses m_dm.qry1 and lets DbError through, so the caller
// must not hold an open result in that query. The row's ID also comes back through the parameter.
UserEditorValues AccessPage::editorValuesOfCurrentRow(int& id)
{
    const QVariantMap r = m_model->currentRecord();
    auto text = [&](const char* f) { return r.value(QLatin1String(f)).toString(); };
    auto number = [&](const char* f) { return r.value(QLatin1String(f)).toInt(); };
    // Keeps a null apart from 0: no limit set is not the same as a limit of 0.
    auto limit = [&](const char* f) {
        const QVariant value = r.value(QLatin1String(f));
        return value.isNull() ? std::optional<int>() : std::optional<int>(value.toInt());
    };
    UserEditorValues v;
    v.sKurzname = text("KURZNAME");
    v.sVorname = text("VORNAME");
    v.sNachname = text("NACHNAME");
    v.sBearbeiter = text("BEARBEITER");
    v.sPersNr = r.value(QStringLiteral("PERSNR")).isNull() ? QString() : text("PERSNR");
    v.sFiliale = text("FILIALE");
    v.sEmail = text("EMAIL");
    v.iMaxKreditLimit = limit("MaxKreditLimit");
    v.iMaxRabattLimit = limit("MaxRabattLimit");
    v.iZulAuftrNrVon = limit("ZulAuftrNrVon");
    v.iZulAuftrNrBis = limit("ZulAuftrNrBis");
    v.iZulRechNrVon = limit("ZulRechNrVon");
    v.iZulRechNrBis = limit("ZulRechNrBis");
    v.iFirmenID = m_state.iUserFirmenID >= 0 ? number("FirmenID") : -1;
    v.bDarfTranspBestFreigeben = number("FreigabeTransportBest") == 1;
    v.bInfoArtikelAusgebucht = number("InfoArtikelAusgebucht") == 1;
    // A mode of 1 or more ticks the box. 0, which storeEditedFlags writes when the tick is taken
    // away, and a negative mode both show it empty.
    v.bNurEigeneAuftraegeSehen =
        xGetAccessMode(m_dm.qry1, QStringLiteral("DarfNurEigeneAuftraegeSEHEN"), v.sKurzname) >= 1;
    v.bNurEigeneRechnungenSehen =
        xGetAccessMode(m_dm.qry1, QStringLiteral("DarfNurEigeneRechnungenSEHEN"), v.sKurzname) >= 1;
    CloseQry(m_dm.qry1);
    const QString zugriff = text("ZUGRIFF");
    v.bLagerWechseln = zugriffHas(zugriff, QStringLiteral("LagerWechseln"));
    // The second right counts only together with the first: a ZUGRIFF that holds
    // FilialAuftragSperre without LagerWechseln shows both boxes empty.
    v.bFilialAuftragSperre = v.bLagerWechseln && zugriffHas(zugriff, QStringLiteral("FilialAuftragSperre"));
    v.bGesperrt = number("AUSGESCHKENNZ") > 0;
    v.bSyncMitZentrale = number("SyncMitZentrale") > 0;
    v.sFavoritengruppe = text("ArtGruppen_FavoritenName");
    id = number("ID");
    v.i_JYVUSER_ID = id;
    const int profile = number("AUFTRINFO_PROFILE_ID");
    // The row holds the profile's ID, the editor shows its name. An ID of 0 or null means no
    // profile, and an ID without a stored profile leaves the name empty too.
    if (profile > 0) {
        xQueryReset reset(m_dm.qry1);
        OpenQryAdo(m_dm.qry1, {QStringLiteral("select PROFIL_NAME from ~AUFTRINFO_PROFILE where ID=") +
                               GetSQLInt(profile)});
        if (!m_dm.qry1->eof())
            v.sAuftrInfoProfil = m_dm.qry1->fieldByName(QStringLiteral("PROFIL_NAME")).asString();
    }
    return v;
}

void AccessPage::btnZugrUserBearbClick()
{
    const int row = m_model->currentRow();
    if (row < 0)
        return;
    const QString oldName = currentKurzname();
    int id = 0;
    UserEditorValues before;
    try {
        before = editorValuesOfCurrentRow(id);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Benutzerdaten konnten nicht gelesen werden:"));
        return;
    }
    TDlgInputUser dlg(this, &m_dm);
    dlg.setWindowTitle(QStringLiteral("Benutzerdaten ändern:"));
    dlg.i_JYVUSER_ID = id;
    dlg.setValues(before);
    dlg.setInputCheck([this, id, &dlg](const UserEditorValues& v) {
        // The comparison is with what the editor showed. An unchanged name passes an empty
        // warning, by which checkEditorInput knows that the name rules do not apply.
        const bool renamed = v.sKurzname != dlg.shownValues().sKurzname;
        return checkEditorInput(v, id, kEditClash, renamed ? kRenameInvalidWarning : QString());
    });
    if (runModal(dlg) != mrOk)
        return;
    // Only what the user changed in the editor is written back.
    const UserEditorValues& shown = dlg.shownValues();
    const UserEditorValues v = dlg.values();
    // Trimming and capitals apply only to a changed name. An unchanged one is kept letter by
    // letter, since otherwise a user stored as "Abc" would be renamed to "ABC" by an edit of the
    // e-mail address.
    const QString newName = v.sKurzname != shown.sKurzname ? v.sKurzname.trimmed().toUpper() : oldName;
    try {
        // Stays 0 when the profile was left as it was, emptied, or is not found under its name.
        int profileId = 0;
        if (!v.sAuftrInfoProfil.isEmpty() && v.sAuftrInfoProfil != shown.sAuftrInfoProfil) {
            xQueryReset reset(m_dm.qry1);
            OpenQryAdo(m_dm.qry1, {QStringLiteral("select ID from ~AUFTRINFO_PROFILE where PROFIL_NAME=") +
                                   GetSQLStringExact(v.sAuftrInfoProfil)});
            if (!m_dm.qry1->eof())
                profileId = m_dm.qry1->fieldByName(QStringLiteral("ID")).asInteger();
        }
        // The row, the rights under its name and its flags change together or not at
        // all; the list's own update last, so that a refusal leaves the list as stored.
        DbTransaction tx(m_dm.ADOConnection1);
        // Rights are filed under the short name and must move with it. This comes before
        // storeEditedFlags, which already writes under the new name.
        if (newName != oldName)
            renameUserRights(m_dm.qry1, oldName, newName);
        dlg.storeStaffCompany(m_dm.qry1);
        storeEditedFlags(shown, v, newName);
        const QVariantMap changed = editedUserRow(shown, v, m_state.iUserFirmenID >= 0, profileId);
        // An empty map means that no column of the row changed; the rights and flags written above
        // are still committed.
        if (!changed.isEmpty())
            m_model->updateRow(row, changed);
        tx.commit();
    } catch (const DbError& e) {
        // Nothing was stored: the list still shows the stored row and is not read again.
        showDbError(e, QStringLiteral("Die Benutzerdaten konnten nicht gespeichert werden:"));
        return;
    }
    m_state.bUserDarfLagerWechseln = v.bLagerWechseln;
    // The lists are sorted as copies, so that only a different set of branches counts as a change:
    // "B, A" against "A, B" stores nothing.
    QStringList tickedBefore = shown.slZulaessigeFilialen;
    QStringList tickedNow = v.slZulaessigeFilialen;
    tickedBefore.sort(Qt::CaseInsensitive);
    tickedNow.sort(Qt::CaseInsensitive);
    if (v.sFiliale != shown.sFiliale || tickedNow != tickedBefore)
        storeBranches(id, QString(), v);
    // The name is passed because the row may stand elsewhere after the new read, for example when
    // the sort column itself was edited.
    MakeSQLZugrUser(newName);
    // The pages that follow this signal are told of a rename; other edits of a user do not concern
    // them.
    if (newName != oldName)
        Q_EMIT usersChanged();
}

// The flags the editor shows as access codes, each only when it was changed there.
void AccessPage::storeEditedFlags(const UserEditorValues& shown, const UserEditorValues& v,
                                  const QString& sKurzname)
{
    // Only a new tick writes a code here. For example, a user with mode 0 gets 4 through
    // xSetUserRecht, while one with a negative mode gets 4 through xSetAccessMode.
    if (v.bDarfTranspBestFreigeben && !shown.bDarfTranspBestFreigeben) {
        if (xGetAccessMode(m_dm.qry1, QStringLiteral("BestellungFreigeben"), sKurzname) < 0)
            xSetAccessMode(m_dm.qry1, QStringLiteral("BestellungFreigeben"), 4, sKurzname, false);
        else
            xSetUserRecht(m_dm.qry1, sKurzname, QStringLiteral("BestellungFreigeben"), 4);
        CloseQry(m_dm.qry1);
    }
    // Written in both directions, 1 for ticked and 0 for not, which editorValuesOfCurrentRow reads
    // back with its test for 1 or more.
    if (v.bNurEigeneAuftraegeSehen != shown.bNurEigeneAuftraegeSehen)
        xSetAccessMode(m_dm.qry1, QStringLiteral("DarfNurEigeneAuftraegeSEHEN"),
                       v.bNurEigeneAuftraegeSehen ? 1 : 0, sKurzname, false);
    if (v.bNurEigeneRechnungenSehen != shown.bNurEigeneRechnungenSehen)
        xSetAccessMode(m_dm.qry1, QStringLiteral("DarfNurEigeneRechnungenSEHEN"),
                       v.bNurEigeneRechnungenSehen ? 1 : 0, sKurzname, false);
}

void AccessPage::deleteProfileFiles(const QString& sKurzname)
{
    // The files lie in a folder named after the user and carry the name again: for "ABC" these are
    // ABC/ABC.JGP and ABC/ABC.JUP below the profile root. Only these two are removed; the folder
    // and anything else in it stay.
    const QDir dir(QDir(m_state.strUserDirRoot).filePath(sKurzname));
    QStringList kept;
    for (const char* ext : {".JGP", ".JUP"}) {
        const QString file = dir.filePath(sKurzname + QLatin1String(ext));
        // A file that does not exist counts as removed. Those that could not be deleted are
        // collected, so that one message names them together.
        if (QFileInfo::exists(file) && !QFile::remove(file))
            kept << file;
    }
    if (!kept.isEmpty())
        xMessageDlg(QStringLiteral("Die Userprofil-Dateien konnten nicht gelöscht werden:[LF][s]"),
                    {kept.join(QStringLiteral("\n"))}, MsgDlgType::Warning, mbOK);
}

void AccessPage::btnZugrUserDeleteClick()
{
    const QString name = currentKurzname();
    if (name.isEmpty())
        return;
    if (xMessageDlg(
            QStringLiteral("User \"[S]\" wird nun gelöscht,[LF]ebenso die Userprofil-Dateien in [S]![LF][LF]"
                           "Willst Du das wirklich?"),
            {name, m_state.strUserDirRoot}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    bool found = false;
    try {
        // The user is looked up again after the question and must match in capitals too, so that
        // the deletion runs only for exactly the name the question showed.
        found = moveToUser(name, Qt::CaseSensitive);
    } catch (const DbError& e) {
        showDbError(e, kUserNotDeleted);
        return;
    }
    if (!found) {
        xMessageDlg(QStringLiteral("Fehler: User \"[s]\" konnte nicht gelesen werden!"), {name},
                    MsgDlgType::Warning, mbOK);
        return;
    }
    try {
        xDeleteUser(m_dm.qry1, name);
    } catch (const DbError& e) {
        showDbError(e, kUserNotDeleted);
        return;
    }
    // Files cannot be brought back by the database, so they go only after the user has been
    // deleted there; a refused deletion has returned above and keeps them.
    deleteProfileFiles(name);
    MakeSQLZugrUser();
    Q_EMIT usersChanged();
}

void AccessPage::btnZugrUserCopyClick()
{
    CopyUser();
}

// Makes a new user from the current one: names and a free number are proposed, the row and the
// rights are stored in one transaction, and then the profile files are copied and a password is
// asked for. Files and password come after the commit, since undoing the transaction would not
// undo them.
void AccessPage::CopyUser()
{
    const QString oldName = currentKurzname();
    if (oldName.isEmpty())
        return;
    UserEditorValues proposal;
    proposal.sKurzname = oldName + QStringLiteral("1");
    proposal.sVorname = m_model->currentValue(QStringLiteral("VORNAME")).toString();
    proposal.sNachname = m_model->currentValue(QStringLiteral("NACHNAME")).toString();
    try {
        xQueryReset reset(m_dm.qry1);
        // Proposes the number after the highest one stored: with 412 as the highest, the editor
        // shows 413. It is only a proposal, and the input check tests the number again when the
        // dialog is confirmed.
        OpenQryAdo(m_dm.qry1, {QStringLiteral("SELECT MAX(PERSNR) AS NEUENR FROM ~JYVUSER")});
        proposal.sPersNr = QString::number(m_dm.qry1->fieldByName(QStringLiteral("NEUENR")).asInteger() + 1);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Benutzer konnte nicht kopiert werden:"));
        return;
    }
    TDlgInputUser dlg(this, &m_dm);
    dlg.setWindowTitle(QStringLiteral("Benutzer kopieren: Neue Benutzerdaten eingeben:"));
    dlg.setValues(proposal);
    dlg.setInputCheck([this, oldName](const UserEditorValues& v) {
        // The source user's own name is turned away here with the text about valid names, before
        // the general check would report it as a clash.
        if (v.sKurzname.trimmed().toUpper() == oldName.toUpper()) {
            xMessageDlg(kKurznameInvalidWarning, {}, MsgDlgType::Warning, mbOK);
            return false;
        }
        return checkEditorInput(v, 0, kCopyClash, kKurznameInvalidWarning);
    });
    if (runModal(dlg) != mrOk)
        return;
    const UserEditorValues v = dlg.values();
    const QString newName = v.sKurzname.trimmed().toUpper();
    bool oldUserFound = false;
    try {
        // The new row and its rights are stored together or not at all; the list's own
        // insert last, so that a refusal before it leaves the list as it was.
        DbTransaction tx(m_dm.ADOConnection1);
        dlg.storeStaffCompany(m_dm.qry1);
        // The source may have been deleted or renamed by someone else while the dialog was open.
        // The new user is then stored without rights, and the result is kept for the messages
        // after the commit.
        oldUserFound = userStoredExactly(m_dm.qry1, oldName);
        if (oldUserFound)
            copyUserRights(m_dm.qry1, oldName, newName);
        m_model->insertRecord(newUserRow(v, true));
        tx.commit();
    } catch (const DbError& e) {
        // Nothing was stored: one message, and the list is not read again.
        xMessageDlg(
            QStringLiteral("Fehler: Der Benutzer \"[s]\" konnte nicht gespeichert werden![LF][LF][s]"),
            {newName, e.text()}, MsgDlgType::Warning, mbOK);
        return;
    }
    // The new user exists although the source was not found, so the list and the pages that follow
    // the users are still renewed. Only the copying of the files and the password dialog are left
    // out.
    if (!oldUserFound) {
        showStoredUser(newName);
        xMessageDlg(kNewUserHint, {}, MsgDlgType::Information, mbOK);
        xMessageDlg(QStringLiteral("Fehler: Der Benutzer \"[s]\" konnte nicht gelesen werden!"), {oldName},
                    MsgDlgType::Warning, mbOK);
        Q_EMIT usersChanged();
        return;
    }
    const QDir oldDir(QDir(m_state.strUserDirRoot).filePath(oldName));
    const QDir newDir(QDir(m_state.strUserDirRoot).filePath(newName));
    showStoredUser(newName);
    xMessageDlg(kNewUserHint, {}, MsgDlgType::Information, mbOK);
    for (const char* ext : {".JGP", ".JUP"}) {
        const QString source = oldDir.filePath(oldName + QLatin1String(ext));
        // The copy makes the folder; a failure names both files and the user stays copied.
        if (QFileInfo::exists(source))
            xCopyFileWin(source, newDir.filePath(newName + QLatin1String(ext)), true);
    }
    TDlgPasswort password(this, m_dm.ADOConnection1);
    password.setSUser(newName);
    // A user just created has no old password to enter. Leaving the dialog without setting one
    // does not take the copied user back.
    password.fldPassAlt->setEnabled(false);
    runModal(password);
    currentUserChanged();
    Q_EMIT usersChanged();
}

void AccessPage::btnZugrUserGruppeBearbClick()
{
    TDlgBenutzerGruppen dlg(this, &m_dm);
    runModal(dlg);
    if (dlg.loadFailed())
        return; // said by the dialog, which changed nothing
    // The current name is taken from the old list before that is read again, so the same user is
    // current afterwards if the group filter still lets the row through. How the dialog was closed
    // does not matter here.
    MakeSQLZugrUser(currentKurzname());
}

void AccessPage::btnUserPasswordClick()
{
    const QString name = currentKurzname();
    if (name.isEmpty())
        return;
    TDlgPasswort dlg(this, m_dm.ADOConnection1);
    dlg.setSUser(name);
    runModal(dlg);
}

void AccessPage::btnUserImportClick()
{
    {
        // The block destroys the dialog before the list is read. Its result is not asked for: the
        // list is read again however it was closed.
        TDlgImportUser dlg(this, m_dm);
        runModal(dlg);
    }
    // One message at most: a list that cannot be read is said once, and the pages that
    // follow the users are not read after it.
    if (MakeSQLZugrUser(currentKurzname()))
        Q_EMIT usersChanged();
}

void AccessPage::btnUserExportTabelleClick()
{
    // A full path: "User" alone names the profile folder when the program runs beside it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the system names no documents folder, the home folder takes its place, so that the
    // proposal is a full path in that case too.
    const QString proposal =
        QDir(documents.isEmpty() ? QDir::homePath() : documents).filePath(QStringLiteral("User.html"));
    exportGridAskingFileName(m_grdUser, proposal, QStringLiteral("User-Liste"));
}

// ---- rights file and catalogue report

namespace {

const QString kRightsFileFilter = QStringLiteral("ZugriffsRechte (*.jzr);;Alle Dateien (*.*)");

// The question before an import says how many rights the file sets for whom: a file
// that sets none takes every right the user has.
QString rightsImportQuestion(const QString& fileName, const QString& user,
                             const rightsfile::RightsFileContent& file)
{
    const qsizetype n = file.rights.size();
    // All three texts go into one arg call, which fills the places in a single pass; in chained
    // calls a "%2" inside the file name would itself be replaced. With one right the sentence has
    // "1 Zugriffsrecht", with three "3 Zugriffsrechte".
    QString text =
        QStringLiteral("Die Datei \"%1\" setzt %2 für \"%3\"")
            .arg(QDir::toNativeSeparators(fileName),
                 n == 1 ? QStringLiteral("1 Zugriffsrecht") : QStringLiteral("%1 Zugriffsrechte").arg(n),
                 user);
    if (n == 0)
        text += QStringLiteral(": alle bisherigen Rechte werden gelöscht");
    // Tells of entries that stand in the file after the announced count. With 5 rights taken over
    // and 2 rows beyond them, the text says that 2 further entries after "Count=5" are left out.
    if (file.rowsBeyondCount > 0)
        text += QStringLiteral(" (%1 weitere Einträge nach \"Count=%2\" werden nicht übernommen)")
                    .arg(file.rowsBeyondCount)
                    .arg(n);
    return text + QStringLiteral(".\n\nWollen Sie die Zugriffsrechte für den/die ausgewählten "
                                 "Benutzer/in\nimportieren und die bisherigen Rechte ersetzen?");
}

} // namespace

// The current user's access codes into a rights file.
void AccessPage::btnUserRechteExportClick()
{
    const QString user = currentKurzname();
    if (user.isEmpty())
        return;
    QString fileName = uiServices().saveFileName(
        QStringLiteral("Rechte exportieren"),
        QDir(m_state.strUserDirRoot).filePath(user + QStringLiteral(".jzr")), kRightsFileFilter);
    if (fileName.isEmpty())
        return;
    // Only a name without any ending is completed: "abc" becomes "abc.jzr", while "abc.txt" stays
    // as typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".jzr");
    // The rights are read from the database, so an edit still waiting in the grid would be absent
    // from the file. When it is refused, nothing is written.
    if (!m_accessCodes->allObjectsSheet()->grdUse2()->postPending())
        return;
    const BusyCursor hourglass;
    try {
        // There are two ways to fail: reading the rights throws DbError, while a file that cannot
        // be written gives false and its reason is asked for separately.
        if (!rightsfile::writeRightsFile(fileName, rightsfile::readUserRights(m_dm.qry1, user)))
            showError(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2")
                          .arg(QDir::toNativeSeparators(fileName), fileWriteProblem(fileName)));
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Die Rechte-Datei wurde nicht geschrieben:"));
    }
}

// Replaces the current user's access codes by those of a rights file.
void AccessPage::btnUserRechteImportClick()
{
    const QString user = currentKurzname();
    if (user.isEmpty())
        return;
    const QString fileName = uiServices().openFileName(QStringLiteral("Zugriffsrechte"),
                                                       m_state.strUserDirRoot, kRightsFileFilter);
    if (fileName.isEmpty())
        return;
    QString error;
    // The whole file is read and judged before the question and before a right is touched, so an
    // invalid file leaves the user's rights as they are.
    const std::optional<rightsfile::RightsFileContent> file = rightsfile::readRightsFile(fileName, &error);
    if (!file) {
        showError(
            QStringLiteral("Die Datei \"%1\" ist keine gültige Rechte-Datei:\n%2").arg(fileName, error));
        return;
    }
    if (uiServices().messageDlg(rightsImportQuestion(fileName, user, *file), MsgDlgType::Confirmation,
                                mbYesNo) != mrYes)
        return;
    // An edit still waiting in the grid is stored before the rights are replaced; left open, it
    // could be posted after the import and change what was just imported. A refused edit stops the
    // import.
    if (!m_accessCodes->allObjectsSheet()->grdUse2()->postPending())
        return;
    {
        const BusyCursor hourglass;
        try {
            // Replaces and does not merge: codes the user has now and the file does not name are
            // gone afterwards, and a file with no rights removes them all.
            rightsfile::replaceUserRights(m_dm.qry1, user, file->rights);
        } catch (const DbError& e) {
            // One transaction: the rights shown are still the stored ones.
            uiServices().beep();
            uiServices().messageDlg(
                dbErrorText(QStringLiteral("Die Zugriffsrechte wurden nicht importiert:"), e),
                MsgDlgType::Warning, mbOK);
            return;
        }
    }
    // The pages still show the rights from before the import, although the user is the same, so
    // the reading has to be started by hand.
    reloadRights();
}

// The report folder "AccessRights", made when missing; false after the message.
bool AccessPage::reportFolderReady()
{
    const QString folder = QDir(m_state.strRptPath).filePath(QStringLiteral("AccessRights"));
    QString reason;
    // MkDirEx is called only when there is no such folder yet, and it supplies the reason shown
    // when the folder cannot be made.
    if (QFileInfo(folder).isDir() || MkDirEx(folder, &reason))
        return true;
    showError(QStringLiteral("Der Report-Ordner \"%1\" konnte nicht angelegt werden.\n%2")
                  .arg(QDir::toNativeSeparators(folder), reason));
    return false;
}

// The object catalogue as the catalogue page filters it, in the print preview.
void AccessPage::btnUserReportClick()
{
    if (!reportFolderReady())
        return;
    ObjectListPage* catalogue = m_objectListPage;
    // The report is made from the grid, so pending edits are stored first; if one is refused,
    // there is no preview that shows values the database does not hold.
    if (!catalogue->grdObjekteImSystem()->postPending())
        return;
    // The catalogue is read only if that has not happened yet, for example because its tab was
    // never opened. An open list is printed as it stands.
    if (!catalogue->model()->isOpen() && !catalogue->MakeSQLJyvUse3_Objekte())
        return;
    showGridReport(catalogue->grdObjekteImSystem(), QStringLiteral("AccessRights"));
}

void AccessPage::btnUserReportDesignerClick()
{
    if (reportFolderReady())
        showReportDesignerNotice();
}
