/*
 * Connects grids with their stored column layouts, row colours and exports. The layout cycle runs
 * on the tag of the query behind the grid: a load moves it from glNichtGeladen to glGeladen, a
 * change sets glGeaendert, and a save writes the layout and returns it to glNichtGeladen. The
 * exports read the whole grid first, build their complete text with cancellable progress, and
 * touch the file or clipboard last, so a cancelled export leaves the older content in place.
 */
#include "lib/grid/xTwwDbGrid.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/formats/AtomicFile.h"
#include "lib/formats/GridExportData.h"
#include "lib/formats/SylkWriter.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/GridLayoutStorage.h"
#include "lib/grid/ReportGrid.h"
#include "lib/ui/RegistrySettings.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WorkProgress.h"

#include <QAbstractProxyModel>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>

namespace {

const char* const kHandlersHooked = "qnLayoutHandlersHooked";

void setTag(const QAbstractItemModel* DataSet, int tag)
{
    if (AdoQuery* q = gridQuery(DataSet))
        q->setTag(tag);
}

void hookLayoutHandlers(QTableView* grid)
{
    // The load runs again for the same grid, and a second set of connections would report each
    // change twice.
    if (grid->property(kHandlersHooked).toBool())
        return;
    grid->setProperty(kHandlersHooked, true);
    QHeaderView* header = grid->horizontalHeader();
    GridLayoutStorage* storage = GridLayoutStorage::of(grid);
    QObject::connect(header, &QHeaderView::sectionMoved, grid, [grid, storage](int, int, int) {
        // Applying a stored layout moves and resizes sections as well; those signals must not
        // count as changes by the user.
        if (!storage->applying())
            TMeinTwwGrid::OnColumnMoved(grid);
    });
    QObject::connect(header, &QHeaderView::sectionResized, grid, [grid, storage](int, int, int) {
        if (!storage->applying())
            TMeinTwwGrid::OnColWidthChanged(grid);
    });
}

} // namespace

// Looks through any chain of proxy models, such as sorting or filtering ones, to the model that
// holds the query. A null model or one of another kind gives null, which the callers here treat as
// a grid without load state.
AdoQuery* gridQuery(const QAbstractItemModel* DataSet)
{
    const QAbstractItemModel* model = DataSet;
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    if (auto* dataSet = qobject_cast<const DataSetModel*>(model))
        return dataSet->query();
    if (auto* grid = qobject_cast<const EditableGridModel*>(model))
        return grid->query();
    return nullptr;
}

void Init_TwwDBGrid(QWidget* Frm, bool bGridSaveReg, const QString& strUserGridProfile)
{
    if (!Frm)
        return;
    const QList<QTableView*> grids = Frm->findChildren<QTableView*>();
    for (QTableView* grid : grids) {
        if (grid->window() != Frm->window())
            continue; // a grid of a dialog the form owns keeps its own storage
        if (qobject_cast<QTableWidget*>(grid))
            continue; // a grid holding its own cells lays itself out at every fill
        grid->setFrameShadow(QFrame::Plain);
        // A negative Tag is kept; an unset one reads as 0 and becomes 1.
        if (grid->property("Tag").toInt() >= 0)
            grid->setProperty("Tag", 1);
        GridLayoutStorage* storage = GridLayoutStorage::of(grid);
        // Automatic storing is off while the storage place changes and comes back on just for the
        // registry, after its section is set.
        storage->setAutoStore(false);
        const QString section = Frm->objectName() + QLatin1Char('/') + grid->objectName();
        if (bGridSaveReg) {
            storage->setRegistry(QString::fromLatin1(RegistrySettings::kUserSettingsKey), section);
            storage->setAutoStore(true);
        } else {
            storage->setIniFile(strUserGridProfile, section);
        }
    }
}

// With a query, the layout is read just in the state glNichtGeladen, so reopening the data does
// not overwrite columns the user has changed since. Without a query there is no state to check,
// and each call loads.
void xTwwGridDesignLoad(QAbstractItemModel* DataSet, QWidget* Sender, QTableView* wwGrid,
                        const QString& UserIniFile)
{
    if (!wwGrid)
        return;
    // Comes before the early return, so a grid whose query is already marked as loaded still
    // reports its changes.
    hookLayoutHandlers(wwGrid);
    AdoQuery* query = gridQuery(DataSet);
    if (query && query->tag() != glNichtGeladen)
        return;
    GridLayoutStorage* storage = GridLayoutStorage::of(wwGrid);
    // The two names are joined without a separator: "Form" and "Grid" give "FormGrid", unlike the
    // section with a slash that Init_TwwDBGrid sets. Changing either form would lose touch with
    // layouts already stored.
    storage->setIniFile(UserIniFile, (Sender ? Sender->objectName() : QString()) + wwGrid->objectName());
    storage->setDelimiter(QStringLiteral(";;"));
    storage->load();
    if (query)
        query->setTag(glGeladen);
}

void xTwwGridDesignSave(QAbstractItemModel* DataSet, QTableView* wwGrid)
{
    AdoQuery* query = gridQuery(DataSet);
    // An unchanged layout is not written, and its tag stays as it is. Without a query each call
    // saves.
    if (query && query->tag() != glGeaendert)
        return;
    if (wwGrid)
        GridLayoutStorage::of(wwGrid)->save();
    // The next xTwwGridDesignLoad reads the file again.
    setTag(DataSet, glNichtGeladen);
}

void xFlag_SaveLoadChange(QObject* Sender)
{
    if (auto* grid = qobject_cast<QTableView*>(Sender)) {
        // Set whatever the tag was before; until the save, glGeaendert also keeps a load from
        // replacing the changed layout.
        if (AdoQuery* query = gridQuery(grid->model()))
            query->setTag(glGeaendert);
    }
}

QColor xAllGridCalcCellColors(int iRowNumber, bool Highlight, const QColor& GridColor, const QColor& Color)
{
    // An invalid colour tells the delegate to leave the background alone, so the selection stays
    // visible.
    if (Highlight)
        return {};
    return iRowNumber % 2 != 0 ? GridColor : Color;
}

AlternatingRowDelegate::AlternatingRowDelegate(const QColor& color, QObject* parent)
    : QStyledItemDelegate(parent), m_color(color)
{}

void AlternatingRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool highlight = option->state.testFlag(QStyle::State_Selected);
    const QColor base = option->palette.color(QPalette::Base);
    // The colour rule counts rows from 1: model row 0 is passed as 1 and gets the base colour,
    // model row 1 as 2 and gets m_color.
    const QColor c = xAllGridCalcCellColors(index.row() + 1, highlight, base, m_color);
    if (c.isValid())
        option->backgroundBrush = c;
}

void xSetAllGridCellColors(QTableView* grid, const QColor& Color)
{
    // The view does not take ownership of a delegate, so the grid is made its parent to delete it.
    grid->setItemDelegate(new AlternatingRowDelegate(Color, grid));
}

QString gridExportFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = QDir(base).filePath(QStringLiteral("Jyvanto/QnAdmin"));
    // mkpath also succeeds for an existing folder, so the permissions are narrowed to the owner at
    // each export. The path is returned even when creating it failed; the error then appears when
    // the file is written.
    if (QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

bool ExportToHtml(QTableView* myGrid, const QString& sUser)
{
    QString user = sUser;
    // A separator in the user's name would otherwise point into a subfolder: "a/b" gives
    // "a_bGridExport.html".
    user.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString fileName = QDir(gridExportFolder()).filePath(user + QStringLiteral("GridExport.html"));
    WorkProgress progress(QStringLiteral("Export"));
    const std::optional<GridExportData> data = readWholeGrid(myGrid, kExportNotWrittenHeading, progress);
    if (!data)
        return false;
    const std::optional<QString> html = gridHtmlWithProgress(*data, progress);
    // Ends the progress on both outcomes, before an error message or the opened file appears.
    progress.finish();
    if (!html)
        return false; // cancelled: the older file stays
    // The older file is replaced only once the new one is whole.
    QString error;
    if (!writeFileAtomically(fileName, html->toUtf8(), &error)) {
        uiServices().messageDlg(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden:\r\n%2").arg(fileName, error),
            MsgDlgType::Error, mbOK);
        return false;
    }
    uiServices().openWrittenFile(fileName);
    return true;
}

bool ExportToClipboard(QTableView* myGrid)
{
    WorkProgress progress(QStringLiteral("Zwischenablage"));
    const std::optional<GridExportData> read = readWholeGrid(myGrid, kClipboardNotFilledHeading, progress);
    if (!read)
        return false;
    const GridExportData& data = *read;
    // SYLK first, then the text beside it: one bar for both.
    const qint64 rows = data.rows.size();
    // The total counts each row twice: with 50 rows, SYLK reports 0 to 50 and the text 50 to 100.
    progress.setStep(kClipboardBuildingStep, 2 * rows);
    const std::optional<QString> sylk =
        gridToSylk(data, [&progress](qint64 done) { return progress.update(done); });
    if (!sylk)
        return false; // cancelled: the clipboard stays as it was
    const std::optional<QString> text =
        gridToTabText(data, [&progress, rows](qint64 done) { return progress.update(rows + done); });
    if (!text)
        return false;
    auto mime = std::make_unique<QMimeData>();
    const QByteArray sylkBytes = sylk->toUtf8();
    // The same bytes are offered under two format names, with plain text beside them, so the
    // pasting program can take the one it knows.
    mime->setData(QStringLiteral("application/x-sylk"), sylkBytes);
    mime->setData(QStringLiteral("application/x-openoffice-sylk;windows_formatname=\"Sylk\""), sylkBytes);
    mime->setText(*text);
    // Reached once both texts are complete; ownership of the data passes to the service.
    uiServices().setClipboardMimeData(std::move(mime));
    return true;
}
