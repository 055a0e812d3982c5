/*
 * Keeps the column order and widths of a table view in step with a stored layout. Signals of the
 * header and its model lead to applyColumns(), which lays m_layout over the columns, while a move
 * or resize that did not come from here goes through onUserChange() back into m_layout; m_applying
 * tells the two apart. Fitting to the visible rows follows in a queued call. The storage place has
 * to be named before setAutoStore(true), since that reads it at once; the destructor writes a
 * changed m_layout back.
 */
#include "lib/grid/GridLayoutStorage.h"

#include "lib/db/DataSetModel.h"
#include "lib/formats/IniFile.h"
#include "lib/ui/RegistrySettings.h"

#include <QAbstractItemDelegate>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace {

bool isDateCell(const QModelIndex& index)
{
    // Text counts as well as real date types: "3.12.24" and "03.12.2024 14:05" match, "1.2.34567"
    // does not, because no word boundary follows the fourth digit of the year.
    static const QRegularExpression date(QStringLiteral(R"(^\d{1,2}\.\d{1,2}\.\d{2,4}\b)"));
    const QVariant value = index.data(Qt::DisplayRole);
    const int type = value.metaType().id();
    return type == QMetaType::QDate || type == QMetaType::QDateTime ||
           date.match(value.toString()).hasMatch();
}

// Width the cell's delegate needs for its value, the grid line included.
int cellWidth(const QTableView* grid, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    // The delegate measures with the font in the option, so the grid's own is put in. The grid
    // line takes one pixel of the cell and is added on top.
    option.initFrom(grid);
    option.font = grid->font();
    option.fontMetrics = grid->fontMetrics();
    return grid->itemDelegateForIndex(index)->sizeHint(option, index).width() + (grid->showGrid() ? 1 : 0);
}

} // namespace

QString gridColumnFieldName(const QAbstractItemModel* model, int column)
{
    const QVariant name = model->headerData(column, Qt::Horizontal, kFieldNameRole);
    if (name.isValid() && !name.toString().isEmpty())
        return name.toString();
    return model->headerData(column, Qt::Horizontal).toString();
}

GridLayoutStorage* GridLayoutStorage::of(QTableView* grid)
{
    if (auto* s = grid->findChild<GridLayoutStorage*>(QString(), Qt::FindDirectChildrenOnly))
        return s;
    return new GridLayoutStorage(grid);
}

GridLayoutStorage::GridLayoutStorage(QTableView* grid) : QObject(grid), m_grid(grid)
{
    setObjectName(QStringLiteral("GridLayoutStorage"));
    QHeaderView* header = grid->horizontalHeader();
    // A count of 0 comes when the columns are taken away; there is nothing to lay out then.
    connect(header, &QHeaderView::sectionCountChanged, this, [this](int, int count) {
        if (count > 0)
            applyColumns();
    });
    connect(header, &QHeaderView::sectionMoved, this, &GridLayoutStorage::onUserChange);
    connect(header, &QHeaderView::sectionResized, this, &GridLayoutStorage::onUserChange);
    grid->installEventFilter(this);
    watchModel();
    applyColumns();
}

bool GridLayoutStorage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        fitFirstScreenLater();
    return QObject::eventFilter(watched, event);
}

void GridLayoutStorage::fitFirstScreenLater()
{
    // A burst of inserted rows or resize events asks many times; the flag folds these into one
    // measuring. The call is queued, so it runs after a reset has set the widths in
    // applyColumns().
    if (m_fitPending)
        return;
    m_fitPending = true;
    QMetaObject::invokeMethod(this, &GridLayoutStorage::fitFirstScreen, Qt::QueuedConnection);
}

// Widens the columns to the values of the rows on screen: every column when the grid
// has room for all of them, else the date columns only (a cut date is misread). Never
// narrows a column, and leaves the widths of a stored layout alone.
void GridLayoutStorage::fitFirstScreen()
{
    // Cleared before the early returns, or a call that finds no rows or a hidden grid would block
    // the later ones. A hidden grid asks again with its Show event.
    m_fitPending = false;
    const QAbstractItemModel* model = m_grid->model();
    if (!model || !m_grid->isVisible() || model->rowCount() == 0 || model->columnCount() == 0)
        return;
    QHeaderView* header = m_grid->horizontalHeader();
    const int firstRow = qMax(0, m_grid->rowAt(0));
    // rowAt gives -1 below the last row: 5 rows of 30 pixels in a viewport 400 high end at 150, so
    // the last row, 4, is taken.
    int lastRow = m_grid->rowAt(m_grid->viewport()->height() - 1);
    if (lastRow < 0)
        lastRow = model->rowCount() - 1;
    const int columns = model->columnCount();
    QList<int> need(columns, 0);
    QList<bool> dates(columns, false);
    for (int row = firstRow; row <= lastRow; ++row) {
        if (m_grid->isRowHidden(row))
            continue;
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = model->index(row, c);
            // Empty cells leave need at 0, and no column is narrower than that, so one without
            // values keeps its width.
            if (header->isSectionHidden(c) || index.data(Qt::DisplayRole).toString().trimmed().isEmpty())
                continue;
            need[c] = qMax(need[c], cellWidth(m_grid, index));
            dates[c] = dates[c] || isDateCell(index);
        }
    }
    // The stretched last column already fills the free space. Counting its present size would
    // leave no room in the sum, so its title or values count instead, and it is not resized below.
    const int stretched = header->stretchLastSection() ? header->logicalIndex(header->count() - 1) : -1;
    int total = 0;
    for (int c = 0; c < columns; ++c)
        if (!header->isSectionHidden(c))
            total += c == stretched ? qMax(need[c], header->sectionSizeHint(c))
                                    : qMax(need[c], header->sectionSize(c));
    // With widths 100 and 120 and needs 150 and 90 the sum is 150 + 120 = 270: that fits a
    // viewport of 300, and the first column grows to 150. In a viewport of 250 it grows only if it
    // holds dates.
    const bool room = total <= m_grid->viewport()->width();
    // Resizing makes the header send sectionResized; the flag keeps onUserChange() from taking
    // that for a change by the user, and it falls back at the end of the scope.
    const QScopedValueRollback applying(m_applying, true);
    for (int c = 0; c < columns; ++c) {
        if (c == stretched || header->isSectionHidden(c) || header->sectionSize(c) >= need[c] ||
            setByUser(model, c))
            continue;
        if (room || dates[c])
            header->resizeSection(c, need[c]);
    }
}

bool GridLayoutStorage::setByUser(const QAbstractItemModel* model, int column) const
{
    // Asks m_stored, which load() fills, so a width from a loaded layout holds against the
    // fitting. A stored width of 0 means none was known and does not count.
    const QString field = gridColumnFieldName(model, column);
    for (const Column& col : m_stored)
        if (col.width > 0 && col.fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

GridLayoutStorage::~GridLayoutStorage()
{
    // The grid is gone by now: what is stored is the layout kept since the last change.
    if (m_autoStore && m_changed && !m_layout.isEmpty())
        writeStored(m_layout);
}

void GridLayoutStorage::setRegistry(const QString& keyPath, const QString& section)
{
    m_useRegistry = true;
    m_keyPath = keyPath;
    m_fileName.clear();
    m_section = section;
}

void GridLayoutStorage::setIniFile(const QString& fileName, const QString& section)
{
    m_useRegistry = false;
    m_keyPath.clear();
    m_fileName = fileName;
    m_section = section;
}

void GridLayoutStorage::setAutoStore(bool on)
{
    // Whatever was moved before switching on is not written by the destructor unless a further
    // change follows.
    m_autoStore = on;
    m_changed = false;
    if (on)
        load();
}

bool GridLayoutStorage::load()
{
    Layout layout;
    if (!readStored(layout) || layout.isEmpty())
        return false;
    m_layout = layout;
    m_stored = layout;
    m_changed = false;
    applyColumns();
    return true;
}

bool GridLayoutStorage::save()
{
    // Taken from the live header, not from m_layout. An empty layout is refused, so a grid without
    // columns cannot wipe out what is stored.
    const Layout layout = currentLayout(m_grid);
    if (layout.isEmpty())
        return false;
    if (!writeStored(layout))
        return false;
    m_layout = layout;
    m_changed = false;
    return true;
}

// The header's model: a view gives its headers the model before it takes it itself.
void GridLayoutStorage::watchModel()
{
    QAbstractItemModel* model = m_grid->horizontalHeader()->model();
    if (m_model == model)
        return;
    // Without this the old model's signals would go on changing the columns of the new one.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelReset, this, &GridLayoutStorage::applyColumns);
        connect(m_model, &QAbstractItemModel::modelReset, this, &GridLayoutStorage::fitFirstScreenLater);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &GridLayoutStorage::fitFirstScreenLater);
        connect(m_model, &QAbstractItemModel::dataChanged, this, &GridLayoutStorage::fitFirstScreenLater);
        connect(m_model, &QAbstractItemModel::layoutChanged, this, &GridLayoutStorage::fitFirstScreenLater);
    }
}

void GridLayoutStorage::applyColumns()
{
    watchModel();
    const QAbstractItemModel* model = m_model;
    if (!model || model->columnCount() == 0)
        return;
    const QScopedValueRollback applying(m_applying, true);
    QHeaderView* header = m_grid->horizontalHeader();
    const int charWidth = m_grid->fontMetrics().averageCharWidth();
    for (int c = 0; c < model->columnCount(); ++c) {
        // Display widths are in characters: 10 of them at an average of 7 pixels give 10 * 7 + 8 =
        // 78. Without one the column keeps its present size.
        const int chars = model->headerData(c, Qt::Horizontal, kDisplayWidthRole).toInt();
        const int declared = chars > 0 ? chars * charWidth + 8 : header->sectionSize(c);
        // Never narrower than its title: a cut title names no column.
        header->resizeSection(c, qMax(declared, header->sectionSizeHint(c)));
    }
    // Each field found goes to the next visual place: layout C, A on columns A, B, C gives C, A,
    // B. Columns the layout does not name end up behind. A width of 0 leaves the size set above.
    int position = 0;
    for (const Column& col : m_layout) {
        int logical = -1;
        for (int i = 0; i < model->columnCount() && logical < 0; ++i) {
            if (gridColumnFieldName(model, i).compare(col.fieldName, Qt::CaseInsensitive) == 0)
                logical = i;
        }
        if (logical < 0)
            continue; // a field the data set no longer has
        header->moveSection(header->visualIndex(logical), position++);
        if (col.width > 0)
            header->resizeSection(logical, col.width);
    }
}

void GridLayoutStorage::onUserChange()
{
    watchModel();
    if (m_applying || !m_grid->model() || m_grid->model()->columnCount() == 0)
        return;
    m_layout = currentLayout(m_grid);
    m_changed = true;
}

GridLayoutStorage::Layout GridLayoutStorage::currentLayout(const QTableView* grid)
{
    Layout layout;
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return layout;
    const QHeaderView* header = grid->horizontalHeader();
    // Going by visual position is what makes the list a column order. A hidden section has size 0,
    // which applyColumns() and setByUser() read as no width.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        layout.append({gridColumnFieldName(model, logical), header->sectionSize(logical)});
    }
    return layout;
}

QString GridLayoutStorage::layoutText(const Layout& layout) const
{
    QStringList entries;
    for (const Column& c : layout)
        entries.append(c.fieldName + QLatin1Char('\t') + QString::number(c.width));
    return entries.join(m_delimiter);
}

GridLayoutStorage::Layout GridLayoutStorage::parseLayout(const QString& text) const
{
    Layout layout;
    // Tolerant of damaged text: an entry without a field name is dropped, and a missing or
    // non-numeric width becomes 0, so the column keeps its place but gets no width.
    const QStringList entries = text.split(m_delimiter, Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('\t'));
        if (parts.value(0).trimmed().isEmpty())
            continue;
        layout.append({parts.value(0).trimmed(), parts.value(1).trimmed().toInt()});
    }
    return layout;
}

bool GridLayoutStorage::readStored(Layout& layout) const
{
    if (m_section.isEmpty())
        return false;
    if (m_useRegistry) {
        RegistrySettings reg(m_keyPath + QLatin1Char('/') + m_section);
        layout = parseLayout(reg.ReadString(QString::fromLatin1(kValueName)));
        return true;
    }
    // Reading needs an existing file, while writeStored() asks only for a name.
    if (m_fileName.isEmpty() || !QFileInfo::exists(m_fileName))
        return false;
    IniFile ini(m_fileName);
    if (!ini.isValid())
        return false;
    layout = parseLayout(ini.ReadString(m_section, QString::fromLatin1(kValueName)));
    return true;
}

bool GridLayoutStorage::writeStored(const Layout& layout) const
{
    if (m_section.isEmpty())
        return false;
    const QString text = layoutText(layout);
    if (m_useRegistry) {
        RegistrySettings reg(m_keyPath + QLatin1Char('/') + m_section);
        return reg.WriteString(QString::fromLatin1(kValueName), text);
    }
    if (m_fileName.isEmpty())
        return false;
    IniFile ini(m_fileName);
    return ini.isValid() && ini.WriteString(m_section, QString::fromLatin1(kValueName), text);
}
