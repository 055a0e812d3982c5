/*
 * Shows the numbered rows of one parameter in a grid and writes the edits back. The constructor
 * builds the grid from the SlotSpec; loadSlots() then fills it and keeps, per slot, both the text
 * shown and the value stored. The shown text later decides whether a cell changed, while the
 * stored value is what an untouched cell gets back and what a moved number is compared with.
 * save() runs its checks and questions first and opens the transaction afterwards. Slots count
 * from 1 and data columns from 0, so a cell sits at grid row slot - 1 and grid column column + 1.
 */
#include "dialogs/SlotEditor.h"

#include "dialogs/StringGrid.h"

#include "lib/grid/TypedText.h"

#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xQueryReset.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/NamedWidget.h"
#include "lib/ui/xBibMessages.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A null that still carries the type int, unlike a default QVariant, for number columns that are
// to be cleared.
QVariant nullInteger()
{
    return QVariant(QMetaType(QMetaType::Int));
}

// Null equals nothing but null, so null and an empty text differ. Other values are compared as
// text, which makes an integer 5 and a text "5" the same.
bool sameStored(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

QString storedText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("leer") : value.toString();
}

// Positions the query on a slot row; false when there is none. Throws DbError
// when the row cannot be read.
bool positionOnSlot(AdoQuery* query, const QString& name, int slot)
{
    int code = 0;
    QString message;
    const int rows = xGetAllParamFields(query, name, QString::number(slot), code, message);
    // An error code becomes an exception here, so that false is left to mean a missing row and a
    // failed read cannot lead to an append.
    if (code != 0)
        throw DbError(message);
    return rows > 0;
}

} // namespace

// Slot 12 gives "  12" with BlanksBefore, which grows with the number, and " 12" with
// RightAligned, which keeps three characters up to 999.
QString slotRowLabel(SlotRowLabel style, int slot)
{
    if (style == SlotRowLabel::BlanksBefore)
        return QStringLiteral("  ") + QString::number(slot);
    return QString::number(slot).rightJustified(3, QLatin1Char(' '));
}

// Has three outcomes: blank input sets empty, a whole number sets number, and other text sets
// neither. Callers must test empty before they take a missing number for a typing error.
NextNumberText parseNextNumber(const QString& typed)
{
    NextNumberText result;
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        result.empty = true;
        return result;
    }
    if (const std::optional<int> number = parseInteger(text, false))
        result.number = *number;
    return result;
}

SlotEditor::SlotEditor(QWidget* parent, const QString& formName, TDM* dm, SlotSpec spec)
    : EditorDialogBase(parent, EditorFamily::Grid, formName), m_dm(dm), m_spec(std::move(spec))
{
    // One entry more than there are slots, so that the 1-based slot number is the index; entry 0
    // stays unused.
    m_loaded.resize(size_t(m_spec.slotCount) + 1);
    buildGrid();
}

SlotEditor::~SlotEditor() = default;

void SlotEditor::buildGrid()
{
    m_grid = new QTableWidget(m_spec.slotCount, int(m_spec.columns.size()) + 1, this);
    m_grid->setObjectName(QStringLiteral("grdSlots"));
    QStringList titles{m_spec.labelTitle};
    for (const SlotColumn& column : m_spec.columns)
        titles.append(column.title);
    m_grid->setHorizontalHeaderLabels(titles);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    for (int slot = 1; slot <= m_spec.slotCount; ++slot) {
        auto* label = new QTableWidgetItem(slotRowLabel(m_spec.rowLabel, slot));
        // Enabled but neither selectable nor editable, so the label column cannot be typed into.
        label->setFlags(Qt::ItemIsEnabled);
        label->setBackground(palette().button());
        m_grid->setItem(slot - 1, 0, label);
        // Each data cell gets an item here because setCellText() uses the item without testing for
        // null.
        for (int c = 0; c < m_spec.columns.size(); ++c)
            m_grid->setItem(slot - 1, c + 1, new QTableWidgetItem);
    }
    setCompactRows(m_grid);
    m_grid->resizeColumnToContents(0);
    contentLayout()->addWidget(m_grid, 1);
}

QString SlotEditor::cellText(int slot, int column) const
{
    const QTableWidgetItem* item = m_grid->item(slot - 1, column + 1);
    return item ? item->text() : QString();
}

void SlotEditor::setCellText(int slot, int column, const QString& text)
{
    m_grid->item(slot - 1, column + 1)->setText(text);
}

int SlotEditor::selectedSlot() const
{
    const int row = m_grid->currentRow();
    return row < 0 ? 0 : row + 1;
}

void SlotEditor::selectSlot(int slot)
{
    if (slot < 1 || slot > m_spec.slotCount)
        return;
    // Keeps the current column, but moves from the label column, or from no current cell, to the
    // first data column.
    m_grid->setCurrentCell(slot - 1, m_grid->currentColumn() > 0 ? m_grid->currentColumn() : 1);
}

void SlotEditor::selectCell(int slot, int column)
{
    m_grid->setCurrentCell(slot - 1, column + 1);
}

bool SlotEditor::slotExists(int slot) const
{
    return m_loaded.at(size_t(slot)).exists;
}

void SlotEditor::loadSlots()
{
    // The cells must be filled before the grid is sized, since the column widths are measured on
    // their texts.
    readSlots();
    showGridWhole(m_grid, m_spec.slotCount);
}

// Stops at the first slot that cannot be read and records why in m_loadError; the slots after it
// keep their empty defaults. loaded() is then false, which makes save() refuse, so a half-read
// grid is not written back.
void SlotEditor::readSlots()
{
    if (!m_dm) {
        m_loadError = QStringLiteral("Keine Verbindung zur Datenbank.");
        return;
    }
    AdoQuery* query = m_dm->qryJyvParamLive;
    xQueryReset reset(query);
    for (int slot = 1; slot <= m_spec.slotCount; ++slot) {
        LoadedSlot& loaded = m_loaded[size_t(slot)];
        try {
            loaded.exists = positionOnSlot(query, m_spec.paramName, slot);
        } catch (const DbError& e) {
            m_loadError = dbErrorText(kValuesUnreadable, e);
            return;
        }
        loaded.shown.clear();
        loaded.stored.clear();
        for (int c = 0; c < m_spec.columns.size(); ++c) {
            const SlotColumn& column = m_spec.columns.at(c);
            const QVariant value = loaded.exists ? query->fieldByName(column.field).value() : QVariant();
            QString shown;
            // A number that is null, 0 or negative is shown as a blank cell. The stored list still
            // holds the real value, so a stored 0 left alone is not mistaken for a cleared cell.
            if (column.kind == SlotValueKind::NextNumber)
                shown = !value.isNull() && value.toInt() > 0 ? QString::number(value.toInt()) : QString();
            else
                shown = value.isNull() ? QString() : value.toString();
            loaded.stored.append(value);
            loaded.shown.append(shown);
            setCellText(slot, c, shown);
        }
    }
}

// Reading happens during construction, where the error is merely remembered; it is reported here,
// once the dialog is being shown.
void SlotEditor::loadOnShow()
{
    if (!m_loadError.isEmpty())
        setLoadFailed(m_loadError);
}

QLabel* SlotEditor::addExplanation(const QString& text)
{
    auto* label = makeNamed<QLabel>("labErklaerung", text, this);
    label->setWordWrap(true);
    // Index 0 puts the label above the grid, although the constructor has already added the grid
    // to the layout.
    contentLayout()->insertWidget(0, label);
    return label;
}

void SlotEditor::applyMode(bool editMode)
{
    applyGridMode(m_grid, editMode);
}

// Compares with the text shown at loading, not with the stored value. Typing something and then
// restoring the old text therefore counts as unchanged, while an added blank counts as a change.
bool SlotEditor::cellChanged(int slot, int column) const
{
    return cellText(slot, column) != m_loaded.at(size_t(slot)).shown.value(column);
}

bool SlotEditor::slotChanged(int slot) const
{
    for (int c = 0; c < m_spec.columns.size(); ++c)
        if (cellChanged(slot, c))
            return true;
    return false;
}

void SlotEditor::refuseCell(int slot, int column, const QString& why)
{
    // The [s] marks are filled from the list in order: first the slot number, then the column
    // title.
    xMessageDlg(why + QStringLiteral("[LF](Zeile [s], Spalte \"[s]\")"),
                {QString::number(slot), m_spec.columns.at(column).title}, MsgDlgType::Error, mbOK);
    selectCell(slot, column);
}

// Checks what writeSlot() would write and stops at the first refusal. With EverySlot, the
// untouched cells of a slot without a row are checked too, because that row will be appended from
// them.
bool SlotEditor::cellsFit()
{
    for (int slot = 1; slot <= m_spec.slotCount; ++slot) {
        for (int c = 0; c < m_spec.columns.size(); ++c) {
            // What was read and left as it was is written back as read, unchecked.
            if (!cellChanged(slot, c) && (m_spec.write == SlotWrite::ChangedCells || slotExists(slot)))
                continue;
            const SlotColumn& column = m_spec.columns.at(c);
            const QString typed = cellText(slot, c);
            if (column.kind == SlotValueKind::NextNumber) {
                const NextNumberText number = parseNextNumber(typed);
                if (!number.empty && !number.number) {
                    refuseCell(slot, c,
                               numberRefusedMessage(column.title, typed.trimmed(), integerColumnSpec()));
                    return false;
                }
                continue;
            }
            // The length is measured after the column's rule has run, since the rule may lengthen
            // or shorten the typed text. A width of 0 means no limit.
            const QString text = column.stored ? column.stored(typed) : typed;
            if (column.width > 0 && text.size() > column.width) {
                refuseCell(slot, c, inputTooLongMessage(column.title, column.width));
                return false;
            }
        }
    }
    return true;
}

// Reads the numbers again just before saving. If 100 was loaded, the user typed 200 and the row
// now holds 105, the user is asked; if the cell was left alone, there is no question. A row that
// has gone reads as null and so counts as moved when a number was loaded.
bool SlotEditor::movedNumbersConfirmed()
{
    // Declared before the reset object, which holds a plain pointer to it and must be destroyed
    // first.
    auto reader = std::make_unique<AdoQuery>();
    reader->setConnection(m_dm->ADOConnection1);
    xQueryReset reset(reader.get());
    for (int slot = 1; slot <= m_spec.slotCount; ++slot) {
        for (int c = 0; c < m_spec.columns.size(); ++c) {
            const SlotColumn& column = m_spec.columns.at(c);
            if (column.kind != SlotValueKind::NextNumber || !cellChanged(slot, c))
                continue;
            const QVariant now = positionOnSlot(reader.get(), m_spec.paramName, slot)
                                     ? reader->fieldByName(column.field).value()
                                     : QVariant();
            const QVariant then = m_loaded.at(size_t(slot)).stored.value(c);
            if (sameStored(now, then))
                continue;
            const int answer = xMessageDlg(
                QStringLiteral("Die nächste Nummer in Zeile [s] wurde inzwischen geändert:[LF]"
                               "beim Öffnen [s], jetzt [s].[LF][LF]Wollen Sie trotzdem \"[s]\" speichern?"),
                {QString::number(slot), storedText(then), storedText(now), cellText(slot, c).trimmed()},
                MsgDlgType::Confirmation, mbYesNo);
            if (answer != mrYes) {
                selectCell(slot, c);
                return false;
            }
        }
    }
    return true;
}

// The parameter existing tells whether the row is there at writing time, slotExists() whether it
// was there at loading. The stored value is reused only if both hold; a row deleted meanwhile is
// rebuilt from the cell texts.
QVariant SlotEditor::valueToWrite(int slot, int column, bool existing) const
{
    const SlotColumn& spec = m_spec.columns.at(column);
    const QString typed = cellText(slot, column);
    // A stored slot's cell left as shown keeps its stored value exactly.
    if (existing && slotExists(slot) && !cellChanged(slot, column))
        return m_loaded.at(size_t(slot)).stored.value(column);
    if (spec.kind == SlotValueKind::Text)
        return spec.stored ? spec.stored(typed) : typed;
    const NextNumberText number = parseNextNumber(typed);
    if (!number.number)
        return nullInteger();
    // A typed 0 clears the number of an existing row to null, but is written as 0 into a new row.
    // A blank cell gives null in both cases.
    if (existing && *number.number <= 0)
        return nullInteger();
    return *number.number;
}

void SlotEditor::writeSlot(int slot)
{
    AdoQuery* query = m_dm->qryJyvParamLive;
    // Looks the row up again instead of relying on the loaded state, as it may have been added or
    // deleted since; this chooses between edit and append.
    const bool existing = positionOnSlot(query, m_spec.paramName, slot);
    if (existing) {
        query->edit();
    } else {
        query->append();
        // A new row needs its two key columns, or positionOnSlot() could not find it later.
        query->fieldByName(QStringLiteral("PARAMNAME")).setValue(m_spec.paramName);
        query->fieldByName(QStringLiteral("PARAMVARIANTE")).setValue(QString::number(slot));
    }
    for (int c = 0; c < m_spec.columns.size(); ++c)
        if (m_spec.write == SlotWrite::EverySlot || cellChanged(slot, c))
            query->fieldByName(m_spec.columns.at(c).field).setValue(valueToWrite(slot, c, existing));
    // Set after the cells, so a fixed value wins if it names the same field as a column.
    for (const SlotFixedValue& fixed : m_spec.fixed)
        query->fieldByName(fixed.field).setValue(fixed.value(slot));
    query->post();
}

bool SlotEditor::save()
{
    // A failed load also covers the missing data module, so the code below can use m_dm without
    // testing it.
    if (!loaded())
        return false;
    if (!checkCells() || !cellsFit())
        return false;
    if (m_spec.write == SlotWrite::ChangedCells && !movedNumbersConfirmed())
        return false;
    {
        // The block ends the transaction and the query reset before saved() runs. An exception
        // from a write leaves it before commit() and skips saved().
        DbTransaction transaction(m_dm->ADOConnection1);
        xQueryReset reset(m_dm->qryJyvParamLive);
        writeBeforeSlots();
        for (int slot = 1; slot <= m_spec.slotCount; ++slot)
            if (m_spec.write == SlotWrite::EverySlot || slotChanged(slot))
                writeSlot(slot);
        transaction.commit();
    }
    saved();
    return true;
}
