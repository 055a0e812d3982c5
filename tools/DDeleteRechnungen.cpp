/*
 * Fills a tab of grids, one per entry of m_lists, from statements built out of each tab's spec and
 * an optional filter. The constructor ties tab and spec together by index, builds the page and
 * reads it at once; later reads go through refreshList, and both ways end in readList. DeletedList
 * values serve as index into m_lists, deletedListSpecs() and the tab widget, so their order must
 * stay the same in all three. Read errors from construction wait in m_openErrors until showEvent
 * can show them, and done stores changed grid layouts before closing.
 */
#include "tools/DDeleteRechnungen.h"

#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/GridLayoutStorage.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/JournalOpen.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/suite/xShowForms.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/UiServices.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Heading above the database text, used both after a refresh and when the dialog is shown.
const QString kListUnreadable =
    QStringLiteral("Die Liste der gelöschten Belege konnte nicht gelesen werden:");
// Both years are included, so the box offers 100 entries. They do not limit typing: the box is
// editable and readDeletedOrderFilter decides on a typed year.
constexpr int kFirstListedYear = 2000;
constexpr int kLastListedYear = 2099;

// Names of the filter controls of the two filtered lists.
struct FilterNames
{
    DeletedList list;
    const char* number;
    const char* year;
    const char* refresh;
};
// A list whose spec is marked filtered needs a row here, because buildFilterBar takes its control
// names from the row it finds.
constexpr FilterNames kFilterNames[] = {
    {DeletedList::Orders, "editNurAuftrNr", "cboNurLoeschJahr", "btnRefresh"},
    {DeletedList::OrdersWithoutDispoCheck, "editNurAuftrNrOhneDispoCheck", "cboNurJahrOhneDispoCheck",
     "btnRefreshOhneDispoCheck"},
};

// The article kind shown as its text, its column named after the calculated field.
class ArticleKindProxy : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The raw value is fetched with the edit role and turned into text for display alone; a
        // caller asking for another role still gets the stored value.
        if (role == Qt::DisplayRole && isKindColumn(index.column()))
            return articleKindText(QIdentityProxyModel::data(index, Qt::EditRole));
        return QIdentityProxyModel::data(index, role);
    }

    // The new field name is given out for kFieldNameRole only, so the visible header text still
    // comes from the source model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == kFieldNameRole && isKindColumn(section))
            return QString::fromLatin1(kArticleKindField);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    // Asks the source model and not this proxy, whose headerData already reports the replaced
    // name; asking the proxy would call headerData again without end. Column numbers can be passed
    // on as they are because an identity proxy keeps them.
    bool isKindColumn(int column) const
    {
        return sourceModel() &&
               sourceModel()->headerData(column, Qt::Horizontal, kFieldNameRole).toString() ==
                   QLatin1String("INTEGER_01");
    }
};

} // namespace

TDlgDeleteRechnungen::TDlgDeleteRechnungen(TDM& dm, const QString& userProfile, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_userProfile(userProfile)
{
    setObjectName(QStringLiteral("DlgDeleteRechnungen"));
    setWindowTitle(QStringLiteral(
        "Gelöschte Rechnungen / Gelöschte Aufträge / Archivierte Aufträge / Gelöschte Artikel"));
    resize(1400, 700);
    // Must exist before buildToolBar, which fetches it through layout() and adds its row at the
    // top.
    auto* layout = new QVBoxLayout(this);
    buildToolBar();
    PageControlGeloeschteObjekte = makeNamed<QTabWidget>("PageControlGeloeschteObjekte", this);
    layout->addWidget(PageControlGeloeschteObjekte, 1);

    for (int i = 0; i < int(m_lists.size()); ++i) {
        ListTab& tab = m_lists[i];
        // Set before buildTab, which dereferences it; buildTab in turn creates the grid that
        // readList needs.
        tab.spec = &deletedListSpecs().at(i);
        PageControlGeloeschteObjekte->addTab(buildTab(tab), tab.spec->caption);
        // The invoice and order lists are read again when shown and report then.
        QString error;
        // readList stands first in the condition so that each list is read whatever its index.
        // Errors are kept from the Articles index on, and equal texts once: if two such lists fail
        // with the same message, m_openErrors holds one entry.
        if (!readList(tab, {}, error) && i >= int(DeletedList::Articles) && !m_openErrors.contains(error))
            m_openErrors << error;
    }
    PageControlGeloeschteObjekte->setCurrentIndex(int(DeletedList::Orders));
}

void TDlgDeleteRechnungen::buildToolBar()
{
    auto* bar = new QHBoxLayout;
    auto* close = makeNamed<QToolButton>("BtnAbbruch", this);
    close->setText(QStringLiteral("Schließen"));
    close->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(close, &QToolButton::clicked, this, &TDlgDeleteRechnungen::reject);
    bar->addWidget(close);
    bar->addStretch();
    static_cast<QVBoxLayout*>(this->layout())->addLayout(bar);
}

// The page is created without a parent; addTab in the constructor hands it to the tab widget,
// which then owns it.
QWidget* TDlgDeleteRechnungen::buildTab(ListTab& tab)
{
    const DeletedListSpec& spec = *tab.spec;
    auto* page = makeNamed<QWidget>(spec.tabName);
    auto* layout = new QVBoxLayout(page);
    // Comes before the grid is added, so the filter row sits above it.
    if (spec.filtered)
        buildFilterBar(tab, page);
    QAbstractProxyModel* proxy = spec.list == DeletedList::Articles ? new ArticleKindProxy : nullptr;
    tab.grid =
        new JournalGrid(spec.queryName, spec.gridName, spec.columns, {QStringLiteral("ID")}, page, proxy);
    // The lambda refers to the spec itself, so the table behind deletedListSpecs() must outlive
    // the grid.
    tab.grid->setCellColors(
        [&spec](const QString& field, bool current) { return deletedCellColors(spec, field, current); });
    xTwwGridDesignLoad(tab.grid->view()->model(), this, tab.grid->view(), m_userProfile);
    layout->addWidget(tab.grid->view(), 1);

    auto* print = makeNamed<QToolButton>(spec.printButtonName, page);
    print->setText(QStringLiteral("Drucken"));
    print->setToolTip(QStringLiteral("Tabellen Inhalt drucken..."));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addStretch();
    layout->addLayout(buttons);
    return page;
}

// Sets tab.number and tab.year together. refreshList tests number alone to see whether a tab has a
// filter and then uses year as well, so one must not be set without the other.
void TDlgDeleteRechnungen::buildFilterBar(ListTab& tab, QWidget* page)
{
    const FilterNames* names = nullptr;
    for (const FilterNames& n : kFilterNames) {
        if (n.list == tab.spec->list)
            names = &n;
    }
    Q_ASSERT(names);
    auto* bar = new QHBoxLayout;
    tab.number = makeNamed<QLineEdit>(names->number, page);
    tab.number->setMaximumWidth(120);
    auto* numberLabel = new QLabel(QStringLiteral("Nur Auftr.Nr.:"), page);
    numberLabel->setBuddy(tab.number);
    tab.year = makeNamed<QComboBox>(names->year, page);
    tab.year->setEditable(true);
    tab.year->setMinimumContentsLength(6);
    tab.year->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    tab.year->setInsertPolicy(QComboBox::NoInsert); // a typed year does not join the list
    for (int year = kFirstListedYear; year <= kLastListedYear; ++year)
        tab.year->addItem(QString::number(year));
    // Adding the first item to an empty box selects it, so without this line the filter would
    // start out with 2000 instead of no year.
    tab.year->setCurrentIndex(-1);
    tab.year->lineEdit()->setClearButtonEnabled(true);
    auto* yearLabel = new QLabel(QStringLiteral("Nur Lösch-Jahr:"), page);
    yearLabel->setBuddy(tab.year);
    auto* refresh = makeNamed<QToolButton>(names->refresh, page);
    refresh->setText(QStringLiteral("↻"));
    refresh->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    const DeletedList list = tab.spec->list;
    // The button and Enter in either field read the list again; picking a year from the drop-down
    // does not by itself.
    connect(refresh, &QToolButton::clicked, this, [this, list] { refreshList(list); });
    connect(tab.number, &QLineEdit::returnPressed, this, [this, list] { refreshList(list); });
    connect(tab.year->lineEdit(), &QLineEdit::returnPressed, this, [this, list] { refreshList(list); });
    bar->addWidget(numberLabel);
    bar->addWidget(tab.number);
    bar->addSpacing(12);
    bar->addWidget(yearLabel);
    bar->addWidget(tab.year);
    bar->addWidget(refresh);
    bar->addStretch();
    static_cast<QVBoxLayout*>(page->layout())->addLayout(bar);
}

bool TDlgDeleteRechnungen::readList(const ListTab& tab, const DeletedOrderFilter& filter, QString& error)
{
    // Lives as long as this function, so the pointer is normal again before a caller shows an
    // error box.
    const BusyCursor hourglass;
    try {
        openJournal(tab.grid, m_dm.ADOConnection1, deletedListStatement(*tab.spec, filter));
        return true;
    } catch (const DbError& e) {
        error = e.text();
        return false;
    }
}

void TDlgDeleteRechnungen::refreshList(DeletedList list)
{
    const ListTab& tab = m_lists.at(int(list));
    DeletedOrderFilter filter;
    // Tabs without filter fields keep the default filter.
    if (tab.number) {
        QString error;
        const std::optional<DeletedOrderFilter> typed =
            readDeletedOrderFilter(tab.number->text(), tab.year->currentText(), error);
        // Returns before anything is opened, so the grid is not touched by refused input.
        if (!typed) {
            uiServices().messageDlg(error, MsgDlgType::Error, mbOK);
            return;
        }
        filter = *typed;
    }
    QString error;
    if (!readList(tab, filter, error))
        showDbErrorText(kListUnreadable, error);
}

// This tab has no row in kFilterNames, so it is read with the default filter.
void TDlgDeleteRechnungen::MakeGoeleschteRechnungen()
{
    refreshList(DeletedList::Invoices);
}

void TDlgDeleteRechnungen::MakeGoeleschteAuftraege()
{
    refreshList(DeletedList::Orders);
}

void TDlgDeleteRechnungen::MakeArchivierteAuftraege()
{
    refreshList(DeletedList::ArchivedOrders);
}

void TDlgDeleteRechnungen::MakeGoeleschteArtikel()
{
    refreshList(DeletedList::Articles);
}

void TDlgDeleteRechnungen::MakeStatusAuftrOhneDispoCheck()
{
    refreshList(DeletedList::OrdersWithoutDispoCheck);
}

// Takes the same path as the button, whose clicked signal is connected to refreshList directly.
void TDlgDeleteRechnungen::btnRefreshClick()
{
    MakeGoeleschteAuftraege();
}

void TDlgDeleteRechnungen::btnRefreshOhneDispoCheckClick()
{
    MakeStatusAuftrOhneDispoCheck();
}

// Esc and the window's close box also arrive here through QDialog, so they store the layouts in
// done as the button does.
void TDlgDeleteRechnungen::reject()
{
    done(mrCancel);
}

void TDlgDeleteRechnungen::done(int result)
{
    // Runs for any result, cancel included. Grids whose layout is unchanged are skipped, and the
    // base call comes last because it hides the dialog and ends exec().
    for (const ListTab& tab : m_lists) {
        QTableView* view = tab.grid->view();
        if (GridLayoutStorage::of(view)->changed())
            xTwwGridDesignSave(view->model(), view);
    }
    QDialog::done(result);
}

void TDlgDeleteRechnungen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The order and invoice lists that could not be read are read again; what still
    // fails is shown once, with the errors of the first reads.
    QStringList errors;
    for (DeletedList list : {DeletedList::Invoices, DeletedList::Orders, DeletedList::ArchivedOrders}) {
        QString error;
        // isOpen() is tested first, so a list that the constructor read successfully is not read a
        // second time.
        if (!grid(list)->model()->isOpen() && !readList(m_lists.at(int(list)), {}, error) &&
            !errors.contains(error))
            errors << error;
    }
    // The exchange empties m_openErrors, so showing the dialog again does not repeat these texts.
    for (const QString& error : std::exchange(m_openErrors, {})) {
        if (!errors.contains(error))
            errors << error;
    }
    if (!errors.isEmpty())
        showDbErrorText(kListUnreadable, errors.join(QStringLiteral("\n\n")));
}

bool TDlgDeleteRechnungen::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // Runs on each activation of the window, not just the first, and after the base class has
    // handled the event, whose result is passed on unchanged.
    if (event->type() == QEvent::WindowActivate)
        AfterFormShow(this);
    return handled;
}
