#include "lib/ui/FileDialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The columns of Qt's file model.
constexpr int kFileSizeColumn = 1;
constexpr int kFileTypeColumn = 2;
constexpr int kFileDateColumn = 3;

// The longest values of the size and date columns.
QString widestFileSize()
{
    return QLocale().formattedDataSize(Q_INT64_C(1'073'000'000'000));
}

QString widestFileDate()
{
    return QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
}

// The width a value of the view needs: its text and the cell's margins on both sides.
int cellWidthFor(const QWidget* view, const QString& text)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return QFontMetrics(view->font()).horizontalAdvance(text) + 2 * margin;
}

void applyKind(QFileDialog& dialog, FilePickKind kind)
{
    switch (kind) {
    case FilePickKind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FilePickKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FilePickKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
}

// Qt's file model writes sizes and dates in the machine's formats ("14 Dec 2026"), not in
// the program's: this view of it writes them in the default locale's, set at start.
class LocalFileDetailsModel : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

QVariant LocalFileDetailsModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == kFileSizeColumn && !files->isDir(source))
        return QLocale().formattedDataSize(files->size(source));
    if (index.column() == kFileDateColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
}

// Widens every section narrower than its title and sort marker need, and the size and
// date sections to the longest value of their kind.
void fitFileDetailSections(QHeaderView* header)
{
    const QWidget* view = header->parentWidget() ? header->parentWidget() : header;
    for (int section = 0; section < header->count(); ++section) {
        int width = std::max(header->sectionSize(section), header->sectionSizeHint(section));
        if (section == kFileSizeColumn)
            width = std::max(width, cellWidthFor(view, widestFileSize()));
        else if (section == kFileDateColumn)
            width = std::max(width, cellWidthFor(view, widestFileDate()));
        header->resizeSection(section, width);
    }
}

// Once a folder is read: the type column as wide as its longest type ("Excel-Tabelle"),
// and the dialog as wide as all columns need, as far as the screen allows.
void showWholeDetails(QFileDialog& dialog, QTreeView* details)
{
    QHeaderView* header = details->header();
    const int before = header->sectionSize(kFileTypeColumn);
    details->resizeColumnToContents(kFileTypeColumn);
    header->resizeSection(kFileTypeColumn, std::max(before, header->sectionSize(kFileTypeColumn)));
    const int missing = header->length() - details->viewport()->width();
    if (missing <= 0 || !dialog.isVisible())
        return;
    const int room = dialog.screen()->availableGeometry().width() - dialog.frameGeometry().width();
    dialog.resize(dialog.width() + std::min(missing, std::max(0, room)), dialog.height());
}

} // namespace

QString pickFile(QWidget* parent, const FilePickRequest& request)
{
    const bool forFolder = request.kind == FilePickKind::Folder;
    QFileDialog dialog(parent, request.caption, request.start, forFolder ? QString() : request.filter);
    // Qt's own dialog on every desktop: a desktop's dialog shows the desktop's language and formats.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    applyKind(dialog, request.kind);
    dialog.setProxyModel(new LocalFileDetailsModel(&dialog));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (details && files) {
        fitFileDetailSections(details->header());
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &dialog,
                         [&dialog, details] { showWholeDetails(dialog, details); });
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}
