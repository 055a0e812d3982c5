#pragma once

#include "lib/ui/UiServices.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

class QDialog;
struct ProgramState;

namespace dispatch {

class EntryRun;

// Where a key carries the frame's company suffix: on the variant of a JYVPARAM
// row, or on the name of a long text of JYVPARAMTEXT.
enum class CompanySuffix
{
    None,
    OnVariant,
    OnName,
};

// The key of a parameter row.
struct ParamKey
{
    QString name;
    QString variant;
    CompanySuffix companySuffix = CompanySuffix::None;
};

// Marker in journal texts for the main window's change text (sProtokollText).
inline const QString kProtokollText = QStringLiteral("\x01sProtokollText");
// The usual text of the editor entries.
inline const QString kUsualEditorText = QStringLiteral("Dieser Parameter wurde wahrscheinlich bearbeitet");

// Which journal rows an entry writes after its change was stored.
struct JournalSpec
{
    enum class Mode
    {
        Default, // sProtokollText
        Texts,   // the texts in order (kProtokollText stands for sProtokollText)
        None,
    };
    Mode mode = Mode::Default;
    QStringList texts;
    // Choice entries: a text per item index, written before the texts above.
    QStringList perItem;
    // Rows computed by the entry (replaces the above when set); the run holds the
    // chosen item, the item preselected before and the typed values.
    std::function<QStringList(EntryRun&)> compute;

    static JournalSpec none() { return {Mode::None, {}, {}, {}}; }
    static JournalSpec text(const QString& t) { return {Mode::Texts, {t}, {}, {}}; }
    static JournalSpec textsInOrder(const QStringList& t) { return {Mode::Texts, t, {}, {}}; }
};

// A field of the program-wide state that an entry keeps in step with its row.
struct StateField
{
    int ProgramState::*intField = nullptr;
    bool ProgramState::*boolField = nullptr;
    QString ProgramState::*textField = nullptr;
    bool isSet() const { return intField || boolField || textField; }
};

// How a prompt, label or caption is made.
enum class TextForm
{
    Literal,       // the given text
    NodeText,      // the node's caption
    NodeTextColon, // the node's caption followed by ":"
};

enum class DeleteScope
{
    None,
    AllRows, // every row of the name
    Variant, // only the row of the key
};

enum class Writer
{
    Params, // ParamWriteParams with an assignment list
    Int1Q,  // upsert of PARAMINT1
};

// ---- choice entry (chkDlg) -------------------------------------------------

enum class ChoiceStore
{
    IndexValue,     // column := index + offset
    Switch,         // row (name, variant) exists exactly when onItem is chosen
    VariantPerItem, // rows of the name deleted; for index k > 0 the row (name, "k")
    Hook,           // store() writes
};

enum class ChoicePreselect
{
    Stored,     // the stored column - offset; noRowItem without a row
    SwitchRow,  // onItem when the switch row exists, else noRowItem
    VariantRow, // the highest k whose row (name, "k") exists, else 0
    Field,      // from the state field (int - offset, bool: onItem / noRowItem)
    Hook,       // preselectHook
};

struct ChoiceSpec
{
    QString caption; // empty: "Auswahl"
    // A caption made at each run (with the company name); replaces caption.
    std::function<QString(EntryRun&)> captionOf;
    TextForm promptForm = TextForm::NodeTextColon;
    QString prompt;
    QStringList items;
    QStringList hints;
    ParamKey key;
    ChoiceStore store = ChoiceStore::IndexValue;
    QString column = QStringLiteral("PARAMINT1");
    int offset = 0;
    Writer writer = Writer::Params;
    DeleteScope deleteBefore = DeleteScope::None;
    int onItem = 0;
    ChoicePreselect preselect = ChoicePreselect::Stored;
    // Preselected without a row, and for a stored value outside the items (chkDlg
    // would tick nothing, and OK with nothing ticked does nothing).
    int noRowItem = 0;
    StateField field;
    JournalSpec journal;
    // The journal rows are written also when the choice is cancelled (nothing is stored then).
    bool journalOnCancel = false;
    std::function<int(EntryRun&)> preselectHook;
    // Asked after OK, before anything is written; false ends the entry without a
    // write and without a journal row (the check has asked or shown its message).
    std::function<bool(EntryRun&, int index)> check;
    // ChoiceStore::Hook: writes the chosen index (inside the entry's transaction).
    std::function<void(EntryRun&, int index)> storeHook;
    // Further writes after the stored value, inside the same transaction.
    std::function<void(EntryRun&, int index)> afterStore;
    // After the stored value is committed and before the journal rows (follow-up
    // dialogs that belong to the change, outside the transaction).
    std::function<void(EntryRun&, int index)> afterCommit;
    // After the journal rows (a further entry opened by the choice).
    std::function<void(EntryRun&, int index)> afterJournal;
};

// ---- input entry (TDlgInputPara) -------------------------------------------

enum class ValueKind
{
    Text,
    Int,       // integer literal
    IntAsText, // integer column the original filled from the text; converted here, empty gives 0
    Float,
    LongText, // the memo, stored in JYVPARAMTEXT
};

struct InputField
{
    TextForm labelForm = TextForm::Literal;
    QString label;
    QString behind; // Label<n>_Hinten
    QString column; // "PARAMINT1", "PARAMTEXT2", ... (LongText: unused)
    ValueKind kind = ValueKind::Text;
    QVariant noRow;    // value shown when the row is missing
    int decimals = -1; // floats: shown with this many places (below 0: every digit)
    bool emptyIsZero = false;
    bool upperCase = false;
    bool password = false;
    std::optional<ParamKey> key; // another row than the entry's
};

struct InputDelete
{
    QString question;     // confirmation before deleting (xMessageDlg, Yes/No)
    QList<ParamKey> keys; // rows deleted; an empty variant deletes every row of the name
    JournalSpec journal = JournalSpec::none();
    // The button acts only when this holds for the typed texts (empty: always).
    std::function<bool(const QStringList& texts)> onlyWhen;
};

// Property of an input that an entry's preparation filled with the stored value in
// another form (a password unscrambled): left as shown, it counts as unchanged.
inline constexpr const char* kShownAsStored = "shownAsStored";

// The typed values, converted.
struct InputValues
{
    QStringList texts;   // as typed, per field
    QList<bool> changed; // per field: typed into (the text differs from the one shown)
    QList<bool> due;     // per field: to be written (typed into, or its row missing)
    // Converted: QString, int or double; a value left as shown keeps the value read.
    QList<QVariant> values;
    // The SQL literals: typed texts through GetSQLString, texts left as read exactly.
    QStringList literals;
    QString memo;
    // Nothing typed and every row shown stored: OK writes nothing and journals nothing.
    bool leftAsStored = false;
};

struct InputSpec
{
    QString caption; // empty: the node text
    QString prompt;  // empty: the node text + promptSuffix
    QString promptSuffix = QStringLiteral(" eingeben");
    QString hint;      // contains "<": shown as HTML
    bool memo = false; // long text in MemoText
    ParamKey key;
    QList<InputField> fields;
    Writer writer = Writer::Params;
    std::optional<InputDelete> deleteButton;
    JournalSpec journal;
    // Fills further controls before showing.
    std::function<void(EntryRun&, QDialog&)> prepare;
    // A check of what was typed, run by OK while the dialog is open; false keeps the
    // dialog open with the input (the check has shown its message). A value left as
    // stored is not checked again.
    std::function<bool(EntryRun&, const InputValues&)> check;
    // Writes instead of the generic writer (inside the entry's transaction).
    std::function<void(EntryRun&, const InputValues&)> writeHook;
    // Runs after the journal rows of a stored change (updates that follow from the
    // changed value).
    std::function<void(EntryRun&, const InputValues&)> afterJournal;
    // What the entry is there for (a test mail, a follow-up question): runs on every
    // OK, also when nothing was changed, after the write and journal rows of a change.
    std::function<void(EntryRun&, const InputValues&)> action;
};

// ---- editor entry (a dialog class by name) ----------------------------------

struct PropertyAssignment
{
    QString object; // child object name; empty: the dialog
    QByteArray property;
    QVariant value;
};

enum class EditorJournal
{
    AnyResult,
    OnlyOnOk,
};

struct EditorSpec
{
    QString className;
    // Created without an owner window (a dialog that frees itself when it closes).
    bool applicationOwner = false;
    bool captionFromNode = false;
    QString caption;
    bool editMode = false; // labBearb visible
    QList<PropertyAssignment> before;
    std::function<void(EntryRun&, QDialog&)> prepare;
    // Reads back after closing and writes; returns false when it wrote nothing
    // that deserves a journal row.
    std::function<bool(EntryRun&, QDialog&, int result)> after;
    JournalSpec journal = JournalSpec::text(kUsualEditorText);
    EditorJournal journalWhen = EditorJournal::AnyResult;
    // Text for results other than 1 (empty: none).
    QString otherResultText;
};

// ---- yes/no entry -----------------------------------------------------------

enum class YesNoForm
{
    SetBoth,  // Yes: (name, "1"), No: (name, "0"), all rows deleted first
    Switch,   // Yes: delete and rewrite (name, variant); No: delete it
    CheckRow, // Yes: delete the row; No: insert it when missing with the description
    Hook,
};

struct YesNoSpec
{
    QString question;
    bool platformDialog = false; // shown as it stands, without "[LF]" breaks
    MsgDlgType type = MsgDlgType::Confirmation;
    ParamKey key;
    YesNoForm form = YesNoForm::SetBoth;
    QString description;
    QStringList alsoDeleteOnNo; // names of which every row goes on No
    QString yesText;
    QString noText;
    // Further effects inside the transaction; YesNoForm::Hook writes here.
    std::function<void(EntryRun&, bool yes)> afterStore;
    // Runs after the journal row (messages, follow-up dialogs).
    std::function<void(EntryRun&, bool yes)> afterJournal;
};

// ---- picker entry -----------------------------------------------------------

enum class PickerKind
{
    Folder,
    Browse,
    File,
    Font, // PARAMTEXT1 name, PARAMINT1 size, PARAMINT2 bold, PARAMINT3 italic
};

struct PickerSpec
{
    PickerKind kind = PickerKind::Folder;
    ParamKey key;
    QString caption; // empty: the node text
    // A caption made at each run (with the company name); replaces caption.
    std::function<QString(EntryRun&)> captionOf;
    QString filter;
    StateField field; // text field: start value and updated on OK
    QString noRow;    // start value without row (and without field)
    int noRowSize = 10;
    // Start folder or file; replaces the field / stored value when set.
    std::function<QString(EntryRun&)> start;
    // The text stored (and given to the field) for the chosen one; empty: as chosen.
    std::function<QString(EntryRun&, const QString& chosen)> stored;
    std::function<void(EntryRun&)> afterStore;
    JournalSpec journal;
};

// ---- message and direct entries ---------------------------------------------

struct MessageSpec
{
    QString text;
    MsgDlgType type = MsgDlgType::Information;
};

struct DirectSpec
{
    std::function<void(EntryRun&)> run;
};

using EntrySpec =
    std::variant<ChoiceSpec, InputSpec, EditorSpec, YesNoSpec, PickerSpec, MessageSpec, DirectSpec>;

// The dispatch as data: node number -> entry.
class DispatchTable
{
public:
    // A node has one entry: a second one for the same node is a fault of the table.
    void add(int node, EntrySpec spec)
    {
        if (!m_entries.emplace(node, std::move(spec)).second)
            throw std::logic_error("dispatch table: node " + std::to_string(node) + " has an entry already");
    }
    const EntrySpec* find(int node) const
    {
        const auto it = m_entries.find(node);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    bool contains(int node) const { return m_entries.count(node) != 0; }
    int size() const { return int(m_entries.size()); }

private:
    std::map<int, EntrySpec> m_entries;
};

// The table of all entries the program has.
DispatchTable standardDispatchTable();

// The editor entries: the opener of a node's dialog (also of the dialogs a choice
// entry opens after its choice); nullptr when the node opens none.
const EditorSpec* editorOpener(int node);
// Adds the editor entries that a node opens directly.
void addEditorOpeners(DispatchTable& table);
// Adds the entries of nodes 1 to 66 that open no editor of their own.
void addEntries001to066(DispatchTable& table);
// Adds the entries of nodes 67 to 133 that open no editor of their own.
void addEntries067to133(DispatchTable& table);
// Adds the entries of nodes 134 to 199 that open no editor of their own.
void addEntries134to199(DispatchTable& table);
// Adds the entries of nodes 200 to 259 that open no editor of their own.
void addEntries200to259(DispatchTable& table);
// Adds the entries of nodes 260 to 319 that open no editor of their own.
void addEntries260to319(DispatchTable& table);
// Adds the entries of nodes 320 to 375 that open no editor of their own.
void addEntries320to375(DispatchTable& table);

} // namespace dispatch
