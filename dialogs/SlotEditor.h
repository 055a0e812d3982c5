#pragma once

#include "dialogs/EditorDialogBase.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class AdoQuery;
class QLabel;
class QTableWidget;
class TDM;

// How a column of a slot row is shown and written.
enum class SlotValueKind
{
    Text,      // a text column; written through the column's rule
    NextNumber // PARAMINT1 of a number range: shown when above 0, written by the range rules
};

// A column of the slot grid bound to a column of the slot's row.
struct SlotColumn
{
    QString title;
    QString field; // PARAMTEXT1 ...
    SlotValueKind kind = SlotValueKind::Text;
    int width = 0; // characters the column holds, checked on the text written
    // The text written for the typed cell (none: as typed).
    std::function<QString(const QString& typed)> stored;
};

// Columns every written slot gets, whatever the cells say (PARAMINT1 = slot number ...).
struct SlotFixedValue
{
    QString field;
    std::function<QVariant(int slot)> value;
};

enum class SlotRowLabel
{
    BlanksBefore, // "  1" ... "  32": two blanks before the number
    RightAligned  // "  1" ... " 10": right-aligned to three characters
};

enum class SlotWrite
{
    ChangedCells, // only the cells the user changed, in the slots that have one
    EverySlot     // every slot with every column, empty or not
};

// Numbered slots of one parameter name: variants "1" to slotCount, one grid row each.
struct SlotSpec
{
    QString paramName;
    int slotCount = 0;
    QString labelTitle; // title of the row-label column
    SlotRowLabel rowLabel = SlotRowLabel::RightAligned;
    QList<SlotColumn> columns;
    QList<SlotFixedValue> fixed;
    SlotWrite write = SlotWrite::ChangedCells;
};

// The row label of a slot.
QString slotRowLabel(SlotRowLabel style, int slot);

// What a cell of a number column means: empty, a whole number, or not a number.
struct NextNumberText
{
    bool empty = false;
    std::optional<int> number; // set for a whole number
};
NextNumberText parseNextNumber(const QString& typed);

// Slot editor: a grid of the slots of one parameter, read and written one by one
// through the data module's live parameter query. A slot that cannot be read is
// shown and disables saving. OK checks every cell first (row and column named),
// then writes in one transaction: with ChangedCells only what the user changed
// (a changed next number is compared with the stored one first, which the suite
// may have moved meanwhile), with EverySlot every slot. A refused write rolls all
// back, shows the error and keeps the dialog open.
class SlotEditor : public EditorDialogBase
{
    Q_OBJECT

public:
    SlotEditor(QWidget* parent, const QString& formName, TDM* dm, SlotSpec spec);
    ~SlotEditor() override;

    const SlotSpec& spec() const { return m_spec; }
    QTableWidget* grid() const { return m_grid; }
    int slotCount() const { return m_spec.slotCount; }

    // Cell text of a slot (1-based) and a column (0-based among the data columns).
    QString cellText(int slot, int column) const;
    void setCellText(int slot, int column, const QString& text);
    // The selected slot (1-based), 0 without one.
    int selectedSlot() const;
    void selectSlot(int slot);
    // Makes a cell of a slot the current one.
    void selectCell(int slot, int column);
    // Whether the slot's row existed when the dialog was loaded.
    bool slotExists(int slot) const;
    // Whether every slot could be read.
    bool loaded() const { return m_loadError.isEmpty(); }

protected:
    // Reads every slot into the grid and makes room for it. Called by the dialog's
    // constructor.
    void loadSlots();
    // The explanation above the grid (labErklaerung).
    QLabel* addExplanation(const QString& text);
    // Shows the load error (once the dialog exists) and disables OK.
    void loadOnShow() override;
    void applyMode(bool editMode) override;
    bool save() override;

    // The dialog's own checks before anything is written; false stops the save
    // (the dialog has said why).
    virtual bool checkCells() { return true; }
    // Writes done in the save's transaction before the slots (the switch rows).
    virtual void writeBeforeSlots() {}
    // After a committed save.
    virtual void saved() {}

    TDM* dm() const { return m_dm; }
    // Whether a cell differs from what was loaded.
    bool cellChanged(int slot, int column) const;
    // A refused input: names the slot's row and the column, and selects the cell.
    void refuseCell(int slot, int column, const QString& why);

private:
    void readSlots();
    struct LoadedSlot
    {
        bool exists = false;
        QStringList shown;   // cell texts as loaded
        QVariantList stored; // the columns' stored values as loaded
    };

    void buildGrid();
    bool cellsFit();
    bool slotChanged(int slot) const;
    // Asks for each changed next number whose stored value moved since loading;
    // false when the user said No to one.
    bool movedNumbersConfirmed();
    QVariant valueToWrite(int slot, int column, bool existing) const;
    void writeSlot(int slot);

    TDM* m_dm;
    SlotSpec m_spec;
    QTableWidget* m_grid = nullptr;
    std::vector<LoadedSlot> m_loaded;
    QString m_loadError;
};
