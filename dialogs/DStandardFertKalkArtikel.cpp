/*
 * Maintains the list of standard articles by moving articles into it from a searchable list, with
 * buttons or by drag and drop. The labels and controls hold the state: MakeSQLVon and MakeSQLListe
 * build their statements from the sort labels, the group labels and the search field, and openList
 * runs them. The constructor restores these values from the profile, loadOnShow then reads the
 * lists, and done writes the values back. Inserting and removing change the database at once and
 * reopen the standard list, so closing the window has no article changes left to save.
 */
#include "dialogs/DStandardFertKalkArtikel.h"

#include "dialogs/DArtBaum.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/StandardFertKalkSql.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/GridLayoutStorage.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/SearchKeys.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kSection = QStringLiteral("StandardFertKalkArtikel");
const QString kArtNr = QStringLiteral("ARTNR");
const QString kTyp = QStringLiteral("TYP");
// Rows read per batch: a screen or two of either list.
constexpr int kRowsPerBatch = 50;
const QString kFailedHeading = QStringLiteral("Die Artikel-Datenbank-Abfrage war nicht erfolgreich:");

// Drags between the lists carry the list they come from and the article number.
const QString kDragFormat = QStringLiteral("application/x-qnadmin-standard-article");
const QString kFromSearch = QStringLiteral("Von");
const QString kFromStandard = QStringLiteral("Nach");

const QList<GridColumn> kArticleColumns{{kArtNr, QStringLiteral("Artikel-Nr."), 16},
                                        {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30},
                                        {kTyp, QStringLiteral("Typ"), 14}};

// The position in this list is the button's id, the kind passed to the search and the number kept
// in the profile, so a new order would change what saved profiles mean.
const QStringList kKindItems{QStringLiteral("A&lle"), QStringLiteral("&Miete"), QStringLiteral("&Verk."),
                             QStringLiteral("&Dienst."), QStringLiteral("&Arb.")};

struct DraggedArticle
{
    QString from;
    QString artNr;
};

// Takes apart what dragData packed: "Von\n4711" gives from "Von" and artNr "4711". The first line
// break separates, so the rest belongs to the number. Drags in another format, or without a line
// break, give nothing.
std::optional<DraggedArticle> draggedArticle(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(kDragFormat))
        return std::nullopt;
    const QString text = QString::fromUtf8(mime->data(kDragFormat));
    const qsizetype split = text.indexOf(QLatin1Char('\n'));
    if (split < 0)
        return std::nullopt;
    return DraggedArticle{text.left(split), text.mid(split + 1)};
}

// An empty string stands for no current row; insertArticle, removeArticle, dragData and positionOn
// all take it as nothing to do.
QString currentArtNr(const LazyQueryModel* model)
{
    return model->currentRow() < 0 ? QString() : model->currentValue(kArtNr).toString();
}

// Puts the list on the article with this number, else on the first whose number
// begins with it (case ignored); nothing for an empty number. DbError when the rows
// still to read cannot be read.
void positionOn(LazyQueryModel* model, const QString& artNr)
{
    if (artNr.isEmpty())
        return;
    // The exact search comes first, so "100" finds article 100 even when 1000 stands before it in
    // the current sort. Only if it fails does the prefix count.
    int row = model->locate({kArtNr}, {artNr}, Qt::CaseInsensitive);
    if (row < 0)
        row = model->locatePrefix(kArtNr, artNr, Qt::CaseInsensitive);
    if (row >= 0)
        model->setCurrentRow(row);
}

// Runs the list's statement under the hourglass and positions it; a failure is shown
// with the statement and the list's sort falls back to the article number.
void openList(LazyQueryModel* model, const QStringList& sql, const QString& artNr, QLabel* orderBy)
{
    // The error is carried out of the block so that the hourglass is gone before the message box
    // opens.
    std::optional<DbError> failure;
    {
        const BusyCursor hourglass;
        model->setStatement(sql.join(QStringLiteral("\r\n")));
        try {
            model->open();
            positionOn(model, artNr);
        } catch (const DbError& e) {
            failure = e;
        }
    }
    if (!failure)
        return;
    // Closed even if only the positioning failed, so isOpen tells callers whether the whole step
    // worked. The statement is not run again here; the sort put back to ARTNR counts from the next
    // opening.
    model->close();
    showDbError(*failure, kFailedHeading);
    orderBy->setText(kArtNr);
}

QLabel* captionFor(QWidget* control, const QString& objectName, const QString& text, QWidget* parent)
{
    auto* label = makeNamed<QLabel>(objectName, text, parent);
    // The buddy makes the & shortcut in the caption move the focus to the control.
    label->setBuddy(control);
    return label;
}

} // namespace

// Without a dm both models get a null connection and m_qry is null; insertArticle and
// removeArticle then return without doing anything.
TDlgStandardFertKalkArtikel::TDlgStandardFertKalkArtikel(QWidget* parent, TDM* dm)
    : EditorDialogBase(parent, EditorFamily::Passive, QStringLiteral("DlgStandardFertKalkArtikel")), m_dm(dm),
      m_qry(dm ? dm->qry1 : nullptr), m_tree(new QStandardItemModel(this))
{
    setWindowTitle(QStringLiteral("Standard-Fertigungsstücklisten-Artikel"));
    btnOK()->setText(QStringLiteral("Fertig!"));
    btnOK()->setToolTip(QStringLiteral("Fenster schließen (ESC)"));
    // Enter in the search field must not close the window.
    btnOK()->setDefault(false);
    btnOK()->setAutoDefault(false);
    btnCancel()->hide();

    DbConnection* connection = dm ? dm->ADOConnection1 : nullptr;
    qryVon = new LazyQueryModel(connection, this);
    qryVon->setObjectName(QStringLiteral("qryVon"));
    qryVon->setColumns(kArticleColumns);
    qryVon->setBatchSize(kRowsPerBatch);
    qryNach = new LazyQueryModel(connection, this);
    qryNach->setObjectName(QStringLiteral("qryNach"));
    qryNach->setColumns(kArticleColumns);
    qryNach->setBatchSize(kRowsPerBatch);

    auto* row = new QHBoxLayout;
    // The search list first: it is the dialog's first grid.
    QWidget* search = buildSearchPanel();
    row->addWidget(buildGroupPanel());
    row->addWidget(search, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    btnEinfuegen = makeNamed<QPushButton>("btnEinfuegen", QStringLiteral("Einfügen"), this);
    btnEinfuegen->setToolTip(QStringLiteral("Den gewählten Artikel in die Standard-Liste übernehmen"));
    btnEntfernen = makeNamed<QPushButton>("btnEntfernen", QStringLiteral("Entfernen"), this);
    btnEntfernen->setToolTip(QStringLiteral("Den gewählten Standard-Artikel aus der Liste nehmen"));
    for (QPushButton* button : {btnEinfuegen, btnEntfernen}) {
        button->setAutoDefault(false);
        moves->addWidget(button);
    }
    moves->addStretch(1);
    row->addLayout(moves);
    row->addWidget(buildStandardPanel(), 1);
    contentLayout()->addLayout(row, 1);

    // Only the values are restored here, and no list is opened. loadOnShow builds the first
    // statements after all of them are set. Both sorts start with ARTNR when the profile has no
    // entry.
    labOrderByVon->setText(readProfileString(kSection, QStringLiteral("labOrderByVon"), kArtNr));
    labOrderByNach->setText(readProfileString(kSection, QStringLiteral("labOrderByNach"), kArtNr));
    editSearchArtNrVon->setText(readProfileString(kSection, QStringLiteral("editSearchArtNrVon"), {}));
    checkRadioId(*m_kinds, readProfileInteger(kSection, QStringLiteral("rgrpArtikelart"), 0));
    setGroupPath(readProfileString(kSection, QStringLiteral("labOberGruppe"), {}),
                 readProfileString(kSection, QStringLiteral("labGruppe"), {}),
                 readProfileString(kSection, QStringLiteral("labUntGruppe"), {}));
    resize(1500, 820);

    connect(btnEinfuegen, &QPushButton::clicked, this, &TDlgStandardFertKalkArtikel::btnEinfuegenClick);
    connect(btnEntfernen, &QPushButton::clicked, this, &TDlgStandardFertKalkArtikel::btnEntfernenClick);
    connect(TreeView1, &QTreeView::clicked, this, &TDlgStandardFertKalkArtikel::TreeView1Click);
    // A double click does not insert the article; it moves the standard list to an entry of the
    // same type, so the user can see what is already there.
    connect(grdVon, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            positionStandardOnType();
    });
    connect(qryVon, &LazyQueryModel::currentRowChanged, this, [this] { showCurrentArticle(); });
    // Errors the models report by signal do not pass through openList, so they are shown here
    // under the same heading.
    for (LazyQueryModel* model : {qryVon, qryNach})
        connect(model, &LazyQueryModel::failed, this,
                [](const QString& text) { showDbError(DbError(text), kFailedHeading); });
    for (LazyQueryModel* model : {qryVon, qryNach})
        connect(model, &LazyQueryModel::cellRefused, this,
                [](const QString& text) { uiServices().messageDlg(text, MsgDlgType::Error, mbOK); });
}

QWidget* TDlgStandardFertKalkArtikel::buildGroupPanel()
{
    panGruppen = makeNamed<QWidget>("panGruppen", this);
    auto* column = new QVBoxLayout(panGruppen);
    column->setContentsMargins(0, 0, 0, 0);

    auto* kinds = makeNamed<QGroupBox>("rgrpArtikelart", QStringLiteral("Artikelart"), panGruppen);
    auto* kindRows = new QGridLayout(kinds);
    m_kinds = new QButtonGroup(kinds);
    for (int i = 0; i < kKindItems.size(); ++i) {
        auto* radio =
            makeNamed<QRadioButton>(QStringLiteral("rgrpArtikelart_%1").arg(i), kKindItems.at(i), kinds);
        m_kinds->addButton(radio, i);
        // Fills the grid column by column with three rows each: items 0 to 2 go into the first
        // column, and item 3 lands in row 0 of the second.
        kindRows->addWidget(radio, i % 3, i / 3);
    }
    column->addWidget(kinds);

    auto* path = makeNamed<QGroupBox>("panGruppenPfad", QStringLiteral("Artikelgruppe"), panGruppen);
    auto* pathRows = new QGridLayout(path);
    labOberGruppe = makeNamed<QLabel>("labOberGruppe", path);
    labGruppe = makeNamed<QLabel>("labGruppe", path);
    labUntGruppe = makeNamed<QLabel>("labUntGruppe", path);
    linGruppe = makeNamed<QLabel>("linGruppe", QStringLiteral("└"), path);
    linUntGruppe = makeNamed<QLabel>("linUntGruppe", QStringLiteral("└"), path);
    labAlleArtikel = makeNamed<QLabel>("labAlleArtikel", QString::fromUtf8(kAllArticles), path);
    labAlleArtikel->setEnabled(false);
    // This label and labOberGruppe share one cell; setGroupPath shows exactly one of them.
    pathRows->addWidget(labAlleArtikel, 0, 0, 1, 3);
    pathRows->addWidget(labOberGruppe, 0, 0, 1, 3);
    pathRows->addWidget(linGruppe, 1, 0);
    pathRows->addWidget(labGruppe, 1, 1, 1, 2);
    pathRows->addWidget(linUntGruppe, 2, 1);
    pathRows->addWidget(labUntGruppe, 2, 2);
    pathRows->setColumnStretch(2, 1);
    path->setToolTip(QStringLiteral("Gruppe wählen durch Klick in den Gruppenbaum"));
    column->addWidget(path);

    TreeView1 = makeNamed<QTreeView>("TreeView1", panGruppen);
    // The model is still empty at this point; loadOnShow fills it.
    TreeView1->setModel(m_tree);
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setMinimumWidth(220);
    column->addWidget(TreeView1, 1);
    return panGruppen;
}

QTableView* TDlgStandardFertKalkArtikel::buildGrid(const QString& name, LazyQueryModel* model,
                                                   QWidget* parent)
{
    auto* grid = makeNamed<QTableView>(name, parent);
    QHeaderView* titles = grid->horizontalHeader();
    // A click on a title does not sort the rows in the view. It reaches sortBy, which reads the
    // list again with another sort field, as the model holds only the rows fetched so far.
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(true);
    titles->setToolTip(QStringLiteral("Sortierung wählen durch Klick auf die Tabellen-Überschrift"));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->viewport()->setAcceptDrops(true);
    // Mouse and drop events of an item view arrive at its viewport and not at the view itself, so
    // the filter and the drop setting belong there.
    grid->viewport()->installEventFilter(this);
    followCurrentRow(grid, model);
    GridLayoutStorage::of(grid); // display widths, titles readable; the layout is not kept
    return grid;
}

QWidget* TDlgStandardFertKalkArtikel::buildSearchPanel()
{
    auto* panel = makeNamed<QGroupBox>("panVon", QStringLiteral("Artikel"), this);
    auto* column = new QVBoxLayout(panel);
    auto* bar = new QHBoxLayout;
    editSearchArtNrVon = makeNamed<QLineEdit>("editSearchArtNrVon", panel);
    editSearchArtNrVon->setToolTip(QStringLiteral("Sucht in Artikel-Nr., Bezeichnung und Typ"));
    editSearchArtNrVon->installEventFilter(this);
    labOrderByVon = makeNamed<QLabel>("labOrderByVon", panel);
    bar->addWidget(captionFor(editSearchArtNrVon, "labSuchenVon", QStringLiteral("&Suchen:"), panel));
    bar->addWidget(editSearchArtNrVon, 1);
    bar->addWidget(makeNamed<QLabel>("labSortiertVon", QStringLiteral("Sortiert nach:"), panel));
    bar->addWidget(labOrderByVon);
    column->addLayout(bar);

    grdVon = buildGrid(QStringLiteral("grdVon"), qryVon, panel);
    connect(grdVon->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortBy(labOrderByVon, qryVon, section); });
    column->addWidget(grdVon, 1);
    column->addWidget(buildDetailPanel(panel));
    return panel;
}

QWidget* TDlgStandardFertKalkArtikel::buildDetailPanel(QWidget* parent)
{
    panArtikelDetail = makeNamed<QWidget>("panArtikelDetail", parent);
    panArtikelDetail->setToolTip(QStringLiteral("Zum Einfügen auf die Standard-Liste ziehen"));
    panArtikelDetail->installEventFilter(this);
    auto* form = new QFormLayout(panArtikelDetail);
    form->setContentsMargins(0, 0, 0, 0);
    auto field = [this](const char* name) {
        auto* edit = makeNamed<QLineEdit>(name, panArtikelDetail);
        edit->setReadOnly(true);
        edit->setToolTip(panArtikelDetail->toolTip());
        // Mouse events go to the child under the pointer, so the filter on the panel alone would
        // miss drags that begin on one of these fields.
        edit->installEventFilter(this);
        return edit;
    };
    editArtNr = field("editArtNr");
    editTyp = field("editTyp");
    editBezeichnung = field("editBezeichnung");
    form->addRow(QStringLiteral("Artikel-Nr.:"), editArtNr);
    form->addRow(QStringLiteral("Typ:"), editTyp);
    form->addRow(QStringLiteral("Bezeichnung:"), editBezeichnung);
    return panArtikelDetail;
}

QWidget* TDlgStandardFertKalkArtikel::buildStandardPanel()
{
    auto* panel =
        makeNamed<QGroupBox>("panNach", QStringLiteral("Standard-Artikel für Fertigungsstücklisten"), this);
    // The whole panel takes drops, so an article may also be let go beside the grid, on the frame
    // or the sort bar.
    panel->setAcceptDrops(true);
    panel->installEventFilter(this);
    auto* column = new QVBoxLayout(panel);
    auto* bar = new QHBoxLayout;
    labOrderByNach = makeNamed<QLabel>("labOrderByNach", panel);
    bar->addStretch(1);
    bar->addWidget(makeNamed<QLabel>("labSortiertNach", QStringLiteral("Sortiert nach:"), panel));
    bar->addWidget(labOrderByNach);
    column->addLayout(bar);
    grdNach = buildGrid(QStringLiteral("grdNach"), qryNach, panel);
    connect(grdNach->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortBy(labOrderByNach, qryNach, section); });
    column->addWidget(grdNach, 1);
    return panel;
}

void TDlgStandardFertKalkArtikel::loadOnShow()
{
    // Without a program state or a public tree the model stays empty, and the lists are read all
    // the same. The tree is copied into m_tree, the model the marking below works on.
    const ProgramState* state = programState();
    if (state && state->DlgArtBaumPublic)
        state->DlgArtBaumPublic->copyInto(m_tree);
    TDlgArtBaum::emphasiseMarkedNodes(m_tree);
    TDlgArtBaum::SucheGruppen(TreeView1, labOberGruppe->text(), labGruppe->text(), labUntGruppe->text());
    // Lists that could not be read: "Fertig!" stays off, Esc and the close box still close.
    // The first list refused ends the reading, so that it is said once.
    MakeSQLVon();
    if (qryVon->isOpen())
        MakeSQLListe();
    if (!qryVon->isOpen() || !qryNach->isOpen())
        markLoadFailed();
    editSearchArtNrVon->setFocus();
}

// Gathers the whole search from the controls each time, so callers change a control or label first
// and then call this. sArtNr names the article to stand on afterwards; empty leaves the position
// to the model.
void TDlgStandardFertKalkArtikel::MakeSQLVon(const QString& sArtNr)
{
    ArticleSearch search;
    search.text = editSearchArtNrVon->text();
    // checkedId is -1 when no button is checked; that counts as 0, the first item.
    search.kind = qMax(0, m_kinds->checkedId());
    // isHidden asks about the panel alone. isVisible would also be false while the dialog itself
    // is not yet on the screen.
    search.groupsShown = !panGruppen->isHidden();
    search.oberGruppe = labOberGruppe->text();
    search.gruppe = labGruppe->text();
    search.untGruppe = labUntGruppe->text();
    search.orderBy = labOrderByVon->text();
    openList(qryVon, articleSearchSql(search), sArtNr, labOrderByVon);
    // Read from the label only after openList, because a failure there sets the label back to
    // ARTNR.
    grdVon->horizontalHeader()->setSortIndicator(qryVon->columnOfField(labOrderByVon->text()),
                                                 Qt::AscendingOrder);
    // Called directly as well as by currentRowChanged, so the detail fields are cleared when the
    // new list has no current row.
    showCurrentArticle();
}

// The counterpart for the standard list; it has no search or group filter, so the sort label is
// its only input.
void TDlgStandardFertKalkArtikel::MakeSQLListe(const QString& sArtNr)
{
    openList(qryNach, standardListSql(labOrderByNach->text()), sArtNr, labOrderByNach);
    grdNach->horizontalHeader()->setSortIndicator(qryNach->columnOfField(labOrderByNach->text()),
                                                  Qt::AscendingOrder);
}

void TDlgStandardFertKalkArtikel::sortBy(QLabel* orderBy, LazyQueryModel* model, int column)
{
    const QString field = model->fieldName(column);
    if (field.isEmpty())
        return;
    // The label must be set before the list is read, since the statement takes its sort field from
    // there. The current article number is fetched before the reopening and passed along, so the
    // same article stays current in the new order.
    orderBy->setText(field);
    if (model == qryVon)
        MakeSQLVon(currentArtNr(qryVon));
    else
        MakeSQLListe(currentArtNr(qryNach));
}

// Shows the path as up to three indented lines. With "A", "B" and an empty third part,
// labOberGruppe and the first branch sign appear and the second sign is hidden. With all parts
// empty labAlleArtikel takes the place of the path.
void TDlgStandardFertKalkArtikel::setGroupPath(const QString& oberGruppe, const QString& gruppe,
                                               const QString& untGruppe)
{
    labOberGruppe->setText(oberGruppe);
    labGruppe->setText(gruppe);
    labUntGruppe->setText(untGruppe);
    labAlleArtikel->setVisible(oberGruppe.isEmpty());
    labOberGruppe->setVisible(!oberGruppe.isEmpty());
    // Also shown when only the lowest level is filled, so that its branch sign does not hang below
    // an empty line.
    linGruppe->setVisible(!gruppe.isEmpty() || !untGruppe.isEmpty());
    linUntGruppe->setVisible(!untGruppe.isEmpty());
}

void TDlgStandardFertKalkArtikel::TreeView1Click(const QModelIndex& index)
{
    const auto path = TDlgArtBaum::pathOfNode(index);
    // A node without a path leaves the chosen group and the list as they are.
    if (!path)
        return;
    setGroupPath(path->oberGruppe, path->gruppe, path->untGruppe);
    MakeSQLVon();
}

void TDlgStandardFertKalkArtikel::showCurrentArticle()
{
    const bool any = qryVon->currentRow() >= 0;
    editArtNr->setText(any ? qryVon->currentValue(kArtNr).toString() : QString());
    editTyp->setText(any ? qryVon->currentValue(kTyp).toString() : QString());
    editBezeichnung->setText(any ? qryVon->currentValue(QStringLiteral("BEZEICHNUNG")).toString()
                                 : QString());
}

void TDlgStandardFertKalkArtikel::positionStandardOnType()
{
    // An article from the search list is needed, and locate needs an open standard list, which is
    // missing after a failed reading.
    if (qryVon->currentRow() < 0 || !qryNach->isOpen())
        return;
    try {
        // locate may have to read further rows and can therefore throw. If no entry has this type,
        // the standard list keeps its row.
        const int row = qryNach->locate({kTyp}, {qryVon->currentValue(kTyp)}, Qt::CaseInsensitive);
        if (row >= 0)
            qryNach->setCurrentRow(row);
    } catch (const DbError& e) {
        showDbError(e, kFailedHeading);
    }
}

void TDlgStandardFertKalkArtikel::btnEinfuegenClick()
{
    insertArticle(currentArtNr(qryVon));
}

void TDlgStandardFertKalkArtikel::btnEntfernenClick()
{
    removeArticle(currentArtNr(qryNach));
}

// Shared by the button and the drop on the standard list. The row is written with today's date and
// the strKurzname of the program state, which is empty when there is no state.
void TDlgStandardFertKalkArtikel::insertArticle(const QString& artNr)
{
    if (artNr.isEmpty() || !m_qry)
        return;
    const ProgramState* state = programState();
    try {
        // Declared inside the try block, so the hourglass has ended before the catch shows its
        // message.
        const BusyCursor hourglass;
        insertStandardArticle(m_qry, artNr, uiServices().today(), state ? state->strKurzname : QString());
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Artikel wurde nicht in die Standard-Liste übernommen:"));
        return;
    }
    // Reopens the list so that the new entry appears at its sorted place, and stands on it.
    MakeSQLListe(artNr);
}

void TDlgStandardFertKalkArtikel::removeArticle(const QString& artNr)
{
    if (artNr.isEmpty() || !m_qry)
        return;
    // Remembered before the reopening, which loses the position. Of five rows, removing row 2
    // leads to row 2 again, now the former row 3; removing row 4 leads to qMin(4, 3), the new last
    // row.
    const int row = qryNach->currentRow();
    try {
        const BusyCursor hourglass;
        removeStandardArticle(m_qry, artNr);
    } catch (const DbError& e) {
        showDbError(e, QStringLiteral("Der Artikel wurde nicht aus der Standard-Liste entfernt:"));
        return;
    }
    MakeSQLListe();
    // The row that took its place, or the last one.
    if (row > 0 && qryNach->rowCount() > 0)
        qryNach->setCurrentRow(qMin(row, qryNach->rowCount() - 1));
}

// Packs the current article of the list that source belongs to. The detail panel and its fields
// stand for the search list, as they show its current row. A null result, for a foreign widget or
// no current article, means that no drag starts.
std::unique_ptr<QMimeData> TDlgStandardFertKalkArtikel::dragData(QWidget* source) const
{
    QString from;
    if (source == grdVon->viewport() || source == panArtikelDetail || source == editArtNr ||
        source == editTyp || source == editBezeichnung)
        from = kFromSearch;
    else if (source == grdNach->viewport())
        from = kFromStandard;
    if (from.isEmpty())
        return nullptr;
    const QString artNr = currentArtNr(from == kFromSearch ? qryVon : qryNach);
    if (artNr.isEmpty())
        return nullptr;
    auto mime = std::make_unique<QMimeData>();
    mime->setData(kDragFormat, (from + QLatin1Char('\n') + artNr).toUtf8());
    // The plain text lets the number be dropped into ordinary text fields too; the lists
    // themselves look only at kDragFormat.
    mime->setText(artNr);
    return mime;
}

// Turns a press and the moves after it into a drag. The cast holds because eventFilter passes on
// only MouseButtonPress and MouseMove.
bool TDlgStandardFertKalkArtikel::dragSourceEvent(QWidget* source, QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        if (mouse->button() == Qt::LeftButton) {
            m_pressedOn = source;
            m_pressedAt = mouse->position().toPoint();
        }
        return false; // the list makes the pressed row current first
    }
    // m_pressedAt is relative to the pressed widget, so it may only be compared with moves on that
    // same one. The distance adds both directions: with a start distance of 10, a move of 6 right
    // and 3 down is still a click, 6 and 4 begins a drag.
    if (m_pressedOn != source || !(mouse->buttons() & Qt::LeftButton) ||
        (mouse->position().toPoint() - m_pressedAt).manhattanLength() < QApplication::startDragDistance())
        return false;
    // Cleared before anything else, so one press starts at most one drag, and further moves do not
    // try again when there is nothing to drag.
    m_pressedOn = nullptr;
    std::unique_ptr<QMimeData> mime = dragData(source);
    if (!mime)
        return false;
    auto* drag = new QDrag(source);
    // QDrag takes ownership of the mime data, hence the release.
    drag->setMimeData(mime.release());
    // exec returns only when the drag has ended, so a drop on one of the lists, with its database
    // change and reopening, runs inside this call.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    return true;
}

// Serves entering, moving and dropping alike; the cast fits all three, since Qt derives the drag
// enter and move events from QDropEvent.
bool TDlgStandardFertKalkArtikel::dropTargetEvent(QWidget* target, QEvent* event)
{
    auto* drop = static_cast<QDropEvent*>(event);
    const auto article = draggedArticle(drop->mimeData());
    // Everything except the search grid counts as the standard side, that is, its grid and the
    // panel around it.
    const bool onStandard = target != grdVon->viewport();
    // Each list takes articles from its partner only.
    if (!article || article->from != (onStandard ? kFromSearch : kFromStandard) || article->artNr.isEmpty()) {
        // An article dragged back onto its own list is refused, and the event ends here. Drags of
        // another kind return false and get the normal handling.
        if (article) {
            drop->ignore();
            return true;
        }
        return false;
    }
    // Entering and moving must be accepted too, or Qt does not deliver the drop. Only the drop
    // itself changes data.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        if (onStandard)
            insertArticle(article->artNr);
        else
            removeArticle(article->artNr);
    }
    return true;
}

bool TDlgStandardFertKalkArtikel::searchEditKey(QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        // Enter is swallowed here, so it does not reach the dialog's buttons.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
        // Keys that move the row act on the search grid while the focus stays in the field; the
        // others go on to the edit as typing.
        return moveGridRowByKey(grdVon, key->key());
    }
    // The search runs on release, when the edit already holds the new text. A key held down sends
    // repeated releases, which are skipped, so the list is read once and not for each repeat.
    if (!key->isAutoRepeat() &&
        searchRerunsOnKeyRelease(*key, SearchKeyRule{ExcludedFunctionKeys::F7ToF9, false}))
        MakeSQLVon();
    return false;
}

// Must name the same widgets as dragData: one listed only here would swallow no event but also
// never yield a drag.
bool TDlgStandardFertKalkArtikel::isDragSource(const QObject* watched) const
{
    return watched == grdVon->viewport() || watched == grdNach->viewport() || watched == panArtikelDetail ||
           watched == editArtNr || watched == editTyp || watched == editBezeichnung;
}

bool TDlgStandardFertKalkArtikel::isDropTarget(const QObject* watched) const
{
    return watched == grdVon->viewport() || watched == grdNach->viewport() ||
           watched == grdNach->parentWidget();
}

bool TDlgStandardFertKalkArtikel::eventFilter(QObject* watched, QEvent* event)
{
    // The filters are installed while the panels are still being put together, and the checks
    // below use both grids. grdNach is the last of these widgets to be created, so once it is set
    // the others are too.
    if (!grdNach) // still being built
        return EditorDialogBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // Keys are handled for the search field only; in the grids they keep their usual effect.
        if (watched == editSearchArtNrVon)
            return searchEditKey(event);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
        if (isDragSource(watched))
            return dragSourceEvent(static_cast<QWidget*>(watched), event);
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (isDropTarget(watched))
            return dropTargetEvent(static_cast<QWidget*>(watched), event);
        break;
    default:
        break;
    }
    return EditorDialogBase::eventFilter(watched, event);
}

// The section and key names must match those the constructor reads, or the choices are lost at the
// next opening.
void TDlgStandardFertKalkArtikel::writeProfile() const
{
    writeProfileString(kSection, QStringLiteral("labOrderByVon"), labOrderByVon->text());
    writeProfileString(kSection, QStringLiteral("labOrderByNach"), labOrderByNach->text());
    writeProfileString(kSection, QStringLiteral("editSearchArtNrVon"), editSearchArtNrVon->text());
    // No checked button is stored as 0 rather than -1.
    writeProfileInteger(kSection, QStringLiteral("rgrpArtikelart"), qMax(0, m_kinds->checkedId()));
    writeProfileString(kSection, QStringLiteral("labOberGruppe"), labOberGruppe->text());
    writeProfileString(kSection, QStringLiteral("labGruppe"), labGruppe->text());
    writeProfileString(kSection, QStringLiteral("labUntGruppe"), labUntGruppe->text());
}

// Accepting and rejecting a QDialog both end in done, so sort, search text and group are kept
// however the window is closed.
void TDlgStandardFertKalkArtikel::done(int result)
{
    writeProfile();
    EditorDialogBase::done(result);
}
