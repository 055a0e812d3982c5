/*
 * Runs the entries of a parameter tree from their specs: runEntry() picks the interpreter for the
 * spec's type, which shows a dialog, turns the answer into parameter rows and then writes the
 * journal. Choices, inputs, yes/no questions and pickers resolve the key first and write inside a
 * DbTransaction whose commit comes before the journal line, so a throw on the way leaves the
 * journal without it. Choices and inputs compare the answer with the stored rows and leave out a
 * write that would change nothing. EntryRun is the shared state: it carries the query, the program
 * state, the chosen item and the input values from step to step and into the hooks of the specs.
 */
#include "paramtree/DispatchPatterns.h"

#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "dialogs/EditorFactory.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/NumberCell.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/ProgramState.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/xBibMessages.h"
#include "paramtree/DispatchValues.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include <stdexcept>

namespace dispatch {

namespace {

void showError(const QString& text)
{
    uiServices().messageDlg(text, MsgDlgType::Error, mbOK);
}

// Merges several lambdas into one callable, so that std::visit in runEntry() picks the branch by
// the type the variant holds. A spec type that no lambda accepts does not compile.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Lets the braces in runEntry() deduce the lambda types, which have no name that could be written
// out.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The entry stores through the PARAMINT1 upsert rather than the assignment list.
bool writesInt1(Writer writer, const QString& column)
{
    // Column names in a spec may come in either case: the comparison ignores it here, elsewhere
    // toUpper() evens it out before the name is used.
    return writer == Writer::Int1Q && column.compare(QLatin1String("PARAMINT1"), Qt::CaseInsensitive) == 0;
}

// A chosen text for PARAMTEXT1; false (and the refusal shown) when it is longer than the column.
bool fitsText1(const QString& text, const QString& caption)
{
    const int width = jyvParamTextWidth(QStringLiteral("PARAMTEXT1"));
    // Counted in QChar units; a text exactly as long as the column still fits.
    if (text.size() <= width)
        return true;
    showError(tooLongMessage(caption, width));
    return false;
}

// ---- choice -----------------------------------------------------------------

int storedPreselection(EntryRun& run, const ChoiceSpec& spec, const ParamKey& key)
{
    // The result is an item index, not a stored value: the offset that storeItem() adds is taken
    // off again. With offset 1, a stored 3 gives item 2. The index may lie outside the items;
    // preselection() deals with that.
    switch (spec.preselect) {
    case ChoicePreselect::Stored: {
        const auto row = readParamRow(run.qry(), key.name, key.variant, {spec.column});
        // A missing row and a NULL column count alike: both give the entry's own item, not 0 minus
        // the offset.
        if (!row || row->value(spec.column.toUpper()).isNull())
            return spec.noRowItem;
        return row->value(spec.column.toUpper()).toInt() - spec.offset;
    }
    case ChoicePreselect::SwitchRow:
        return CheckParam(run.qry(), key.name, key.variant) ? spec.onItem : spec.noRowItem;
    case ChoicePreselect::VariantRow:
        // Counterpart of ChoiceStore::VariantPerItem, which stores item k as a row with variant k.
        // Searched from the last item down, so with four items and rows for 1 and 3, item 3 wins.
        // Item 0 has no row of its own and is the answer when none is found.
        for (int k = int(spec.items.size()) - 1; k >= 1; --k)
            if (CheckParam(run.qry(), key.name, QString::number(k)))
                return k;
        return 0;
    case ChoicePreselect::Field:
        // Read from the program state without a query; the integer member goes first when both are
        // set.
        if (spec.field.intField)
            return run.state().*spec.field.intField - spec.offset;
        if (spec.field.boolField)
            return run.state().*spec.field.boolField ? spec.onItem : spec.noRowItem;
        return spec.noRowItem;
    case ChoicePreselect::Hook:
        return spec.preselectHook ? spec.preselectHook(run) : spec.noRowItem;
    }
    return spec.noRowItem;
}

// The item to tick; a value outside the items falls back to the "no row" item.
int preselection(EntryRun& run, const ChoiceSpec& spec, const ParamKey& key)
{
    const int item = storedPreselection(run, spec, key);
    // With three items, a stored value that comes to 5 or -2 ends up as noRowItem. That one is
    // passed on without a range test of its own.
    return item >= 0 && item < spec.items.size() ? item : spec.noRowItem;
}

} // namespace

// Tells whether the name has rows under another variant, both compared in upper case. Stores that
// delete all rows of a name use it to find out whether their delete would remove more than the row
// at hand.
bool otherRowsOfName(EntryRun& run, const QString& name, const QString& variant)
{
    AdoQuery* qry = run.qry();
    const xQueryReset reset(qry);
    OpenQryAdo(qry,
               QStringList{QStringLiteral("SELECT COUNT(*) AS N FROM ~JYVPARAM WHERE UPPER(PARAMNAME)=") +
                           GetSQLStringExact(sqlUpper(name)) + QStringLiteral(" AND UPPER(PARAMVARIANTE)<>") +
                           GetSQLStringExact(sqlUpper(variant))});
    // COUNT(*) gives one row even when nothing matches, so the answer lies in N and not in eof().
    return !qry->eof() && qry->fieldByName(QStringLiteral("N")).asInteger() > 0;
}

namespace {

// The rows hold the item already as the store would write it: choosing it again
// leaves them alone, every column as it was. A store that deletes every row of the
// name first finds them as it leaves them only when the name has no other row.
bool itemStored(EntryRun& run, const ChoiceSpec& spec, const ParamKey& key, int index)
{
    // Each case tests for what storeItem() would leave behind for the same kind of store, so a
    // change to one of the two switches needs the same change in the other.
    switch (spec.store) {
    case ChoiceStore::IndexValue: {
        // The store would clear the other variants too. While there are any, it has work to do,
        // even if this row already holds the right value.
        if (spec.deleteBefore == DeleteScope::AllRows && otherRowsOfName(run, key.name, key.variant))
            return false;
        const auto row = readParamRow(run.qry(), key.name, key.variant, {spec.column});
        const QVariant value = row ? row->value(spec.column.toUpper()) : QVariant();
        // With offset 1, item 2 counts as stored when the column holds 3. The NULL test keeps an
        // empty column from passing as a stored 0.
        return !value.isNull() && value.toInt() == index + spec.offset;
    }
    case ChoiceStore::Switch:
        // None is treated like AllRows, because storeItem() turns None into AllRows for a switch.
        if (spec.deleteBefore != DeleteScope::Variant && otherRowsOfName(run, key.name, key.variant))
            return false;
        // Row there and onItem chosen, or row missing and another item chosen: both need no write.
        // With onItem 1, that is item 1 with the row and item 0 without it.
        return CheckParam(run.qry(), key.name, key.variant) == (index == spec.onItem);
    case ChoiceStore::VariantPerItem: {
        const QString variant = QString::number(index);
        // Item 0 is stored as no row at all, so both variant 0 and every other variant must be
        // missing.
        if (index == 0)
            return !CheckParam(run.qry(), key.name, variant) && !otherRowsOfName(run, key.name, variant);
        return CheckParam(run.qry(), key.name, variant) && !otherRowsOfName(run, key.name, variant);
    }
    case ChoiceStore::Hook:
        // What a hook writes cannot be compared here, so it runs on every choice.
        return false;
    }
    return false;
}

// Deletes first, then writes. Both run inside the transaction of runChoice(), so that a write that
// throws does not leave the delete committed alone.
void storeItem(EntryRun& run, const ChoiceSpec& spec, const ParamKey& key, int index)
{
    switch (spec.store) {
    case ChoiceStore::IndexValue: {
        // The scope decides what survives: with None the row's other columns are not cleared
        // beforehand, with Variant or AllRows the row is built anew.
        deleteRows(run, key, spec.deleteBefore);
        const int value = index + spec.offset;
        if (writesInt1(spec.writer, spec.column))
            writeInt1(run, key, value);
        else
            writeAssignments(run, key, {spec.column.toUpper() + QLatin1Char('=') + GetSQLInt(value)});
        break;
    }
    case ChoiceStore::Switch:
        // A switch is told by the presence of its row, so "off" takes effect only through a
        // delete; that is why None cannot stay None here.
        deleteRows(run, key,
                   spec.deleteBefore == DeleteScope::None ? DeleteScope::AllRows : spec.deleteBefore);
        if (index == spec.onItem)
            writeAssignments(run, key, {});
        break;
    case ChoiceStore::VariantPerItem:
        // At most one item has a row: all variants go, then the chosen one is written. Item 2
        // leaves just the row with variant 2, item 0 leaves none. The new key takes the name
        // already resolved and gets no company suffix.
        deleteRows(run, key, DeleteScope::AllRows);
        if (index > 0)
            writeAssignments(run, ParamKey{key.name, QString::number(index), CompanySuffix::None}, {});
        break;
    case ChoiceStore::Hook:
        if (spec.storeHook)
            spec.storeHook(run, index);
        break;
    }
}

// Stores the chosen item; the item stored already is not written again (the row keeps
// every column as it was), but what follows the store still runs.
void storeChoice(EntryRun& run, const ChoiceSpec& spec, const ParamKey& key, int index, bool alreadyStored)
{
    if (!alreadyStored)
        storeItem(run, spec, key, index);
    // Still inside the transaction: if the hook throws, the item is not committed either.
    if (spec.afterStore)
        spec.afterStore(run, index);
}

// Brings the program state in line with the rows. It is called after the commit, so that a failed
// store leaves the state as it was. ChoicePreselect::Field reads the same members back and relies
// on the same offset.
void updateChoiceField(EntryRun& run, const ChoiceSpec& spec, int index)
{
    if (spec.field.intField)
        run.state().*spec.field.intField = index + spec.offset;
    // For IndexValue the flag says whether the stored value differs from 0: with offset 0, items 1
    // and 2 both give true. For the other stores only onItem gives true.
    if (spec.field.boolField)
        run.state().*spec.field.boolField =
            spec.store == ChoiceStore::IndexValue ? index + spec.offset != 0 : index == spec.onItem;
}

// ---- input ------------------------------------------------------------------

ParamKey fieldKey(EntryRun& run, const InputSpec& spec, const InputField& field)
{
    // A field without a key of its own lies in the entry's row; writeInputs() gathers fields with
    // the same key into one write.
    return run.resolve(field.key ? *field.key : spec.key);
}

// A stored value as its field shows it: numbers with every digit they have, unless
// the entry fixes the places; texts as stored.
QString shownValue(const InputField& field, const QVariant& value)
{
    // NULL shows as an empty input, not as 0.
    if (value.isNull())
        return {};
    switch (field.kind) {
    case ValueKind::Int:
    case ValueKind::IntAsText:
        return numberCellText(value.toLongLong());
    case ValueKind::Float:
        // A negative decimals means that the places are not fixed. Rounding concerns the display
        // alone: 1.23456 shown as 1.23 is written back as 1.23456 while the text stays untouched,
        // because collect() then takes the value and not the text.
        return field.decimals >= 0 ? formatDecimal(value.toDouble(), field.decimals)
                                   : numberCellText(value.toDouble());
    case ValueKind::Text:
    case ValueKind::LongText:
        return value.toString();
    }
    return value.toString();
}

// What a field showed when the dialog opened: its text, the value behind it (when
// the entry read it) and whether its row was stored.
struct ShownField
{
    QString text;
    // The value at full precision, as read or as the spec gives it for a missing row.
    QVariant value;
    // Holds as long as value belongs to text; takePreparedTexts() clears it when the prepare hook
    // has put another text there.
    bool valueKnown = false;
    // Stays true for a field without a column, which has no row that could be missing.
    bool rowStored = true;
    bool offered = false; // the entry replaced the stored value by a proposal of its own
};

// The dialog before the user touches it: the measure by which collect() and leftAsStored() tell
// changed from unchanged. The entries of fields stand in the order of the spec's fields.
struct ShownInputs
{
    QList<ShownField> fields;
    QString memo;
};

// Fills labels, inputs and memo from the stored rows and notes what each input shows. The dialog
// counts its places from 1 and the spec its fields from 0, hence i + 1 throughout.
ShownInputs prefill(EntryRun& run, const InputSpec& spec, TDlgInputPara& dlg)
{
    ShownInputs shown;
    // collect() stops at the same limit of five; its index into shown.fields relies on that.
    for (int i = 0; i < spec.fields.size() && i < 5; ++i) {
        const InputField& field = spec.fields.at(i);
        dlg.label(i + 1)->setText(run.textOf(field.labelForm, field.label));
        dlg.behindLabel(i + 1)->setText(field.behind);
        QLineEdit* edit = dlg.input(i + 1);
        const int width = jyvParamTextWidth(field.column);
        // Numbers and long texts get no limit while typing; collect() refuses them on OK if they
        // do not fit the column.
        if (field.kind == ValueKind::Text && width > 0)
            edit->setMaxLength(width);
        if (field.password)
            edit->setEchoMode(QLineEdit::Password);
        if (field.upperCase)
            QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
                // setText() moves the cursor to the end, so its place is noted and put back;
                // otherwise typing in the middle of a text would jump. setText() does not emit
                // textEdited, so the slot does not call itself.
                const int pos = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(pos);
            });
        const ParamKey key = fieldKey(run, spec, field);
        ShownField start;
        // The value for a missing row holds until a row is found. A field without a column keeps
        // it with valueKnown false, so that collect() reads the input's text instead.
        start.value = field.noRow;
        if (!field.column.isEmpty()) {
            const auto row = readParamRow(run.qry(), key.name, key.variant, {field.column});
            start.rowStored = row.has_value();
            if (row)
                start.value = row->value(field.column.toUpper());
            // A NULL in an existing row is not replaced by noRow, which stands for a missing row
            // only.
            if (start.value.isNull() && row)
                start.value = field.kind == ValueKind::Text ? QVariant(QString()) : QVariant(0);
            start.valueKnown = true;
        }
        start.text = shownValue(field, start.value);
        edit->setText(start.text);
        shown.fields.append(start);
    }
    // The memo is read by the resolved name alone; the variant plays no part, nor does it when
    // writeInputs() stores the memo.
    if (spec.memo)
        dlg.showMemo(ReadJyvParamText(run.qry(), run.resolve(spec.key).name));
    // As stored (CR LF): compared with the memo as OK stores it.
    shown.memo = dlg.memoText();
    return shown;
}

// After the entry's own preparation: a text it replaced is what the field shows, and
// the value behind it is the entry's.
void takePreparedTexts(ShownInputs& shown, TDlgInputPara& dlg)
{
    // Compares each input with the text prefill() put there. It has to run after the prepare hook
    // and before the dialog opens: later, the user's typing would be taken for the starting text
    // and would no longer count as a change.
    for (int i = 0; i < shown.fields.size(); ++i) {
        ShownField& field = shown.fields[i];
        QLineEdit* input = dlg.input(i + 1);
        const QString text = input->text();
        if (text == field.text)
            continue;
        field.text = text;
        // The stored value in the form it is shown in (a password unscrambled): left as
        // it is, it is no change.
        if (input->property(kShownAsStored).toBool()) {
            // The value behind the input has another form than the text now shown, so it must not
            // be used for it. As offered stays false, the field counts as unchanged until the user
            // edits it.
            field.valueKnown = false;
            continue;
        }
        // A value the entry proposes instead of the stored one is stored by OK.
        field.offered = field.valueKnown;
        // Cleared only after offered has taken over the old state. A field without a column was
        // not known before, so a text put there by the hook is no offer and does not count as a
        // change.
        field.valueKnown = false;
    }
    shown.memo = dlg.memoText();
}

// Shows why an input is refused and puts the focus on it, its text selected.
void refuseInput(QLineEdit* input, const QString& message)
{
    showError(message);
    input->setFocus();
    input->selectAll();
}

// The name of a field in a refusal: its label without the colon.
QString fieldName(TDlgInputPara& dlg, int place)
{
    QString label = dlg.label(place)->text().trimmed();
    // Repeated, and trimmed each time, so that "Name :" and "Name::" both become "Name".
    while (label.endsWith(QLatin1Char(':')))
        label = label.chopped(1).trimmed();
    return label;
}

// A typed number by the one reading of typed numbers, held to the field's column.
std::optional<QVariant> typedNumber(const InputField& field, const QString& text, const QString& name,
                                    QString& refusal)
{
    // Returns the number, or nullopt with refusal filled for the caller to show. An empty input is
    // a case of its own, decided last.
    const bool whole = field.kind != ValueKind::Float;
    // A field without a column is held to the limits of PARAMINT1 or PARAMFLOAT1, since the number
    // must have some range to be tested against.
    const NumberCellSpec spec = jyvParamNumberSpec(
        field.column.isEmpty() ? (whole ? QStringLiteral("PARAMINT1") : QStringLiteral("PARAMFLOAT1"))
                               : field.column);
    const NumberCellInput input = readNumberCell(text, spec, name);
    if (!input.ok) {
        refusal = input.message;
        return std::nullopt;
    }
    // Accepted but null means that nothing was typed; that case goes on below.
    if (!input.value.isNull())
        return whole ? QVariant(int(input.value.toLongLong())) : QVariant(input.value.toDouble());
    // IntAsText takes an empty input as 0 by itself; Int and Float do so only when the entry sets
    // emptyIsZero, and are refused otherwise.
    if (field.emptyIsZero || field.kind == ValueKind::IntAsText)
        return whole ? QVariant(0) : QVariant(0.0);
    refusal = numberRefusedMessage(name, text, spec);
    return std::nullopt;
}

// Converts every field; shows the first refusal (the focus on its field) and returns
// nullopt. A number left as shown keeps the value behind it, every digit.
std::optional<InputValues> collect(const InputSpec& spec, TDlgInputPara& dlg, const ShownInputs& shown)
{
    // Runs from OK's check while the dialog is open. texts, changed, due, values and literals each
    // get one element per field, so that index i means the same field in all of them;
    // writeInputs() depends on it.
    InputValues values;
    values.memo = dlg.memoText();
    for (int i = 0; i < spec.fields.size() && i < 5; ++i) {
        const InputField& field = spec.fields.at(i);
        const ShownField& start = shown.fields.at(i);
        QLineEdit* input = dlg.input(i + 1);
        const QString text = input->text();
        // A proposal by the entry counts as a change although the user typed nothing; without
        // that, OK would leave the old value in the row.
        const bool changed = text != start.text || start.offered;
        values.texts.append(text);
        values.changed.append(changed);
        // Due means to be written. That includes an untouched field whose row is missing, so that
        // accepting the shown defaults creates the row.
        values.due.append(changed || !start.rowStored);
        switch (field.kind) {
        case ValueKind::Int:
        case ValueKind::IntAsText:
        case ValueKind::Float: {
            const bool whole = field.kind != ValueKind::Float;
            std::optional<QVariant> number;
            if (!changed && start.valueKnown)
                number = whole ? QVariant(start.value.toInt()) : QVariant(start.value.toDouble());
            QString refusal;
            // Reached for a changed number and for one with no known value behind it, such as a
            // field without a column.
            if (!number)
                number = typedNumber(field, text, fieldName(dlg, i + 1), refusal);
            if (!number) {
                refuseInput(input, refusal);
                return std::nullopt;
            }
            values.values.append(*number);
            // The same number twice: as a value for hooks and writeInt1(), and as SQL text for the
            // assignment list.
            values.literals.append(whole ? GetSQLInt(number->toInt()) : GetSQLFloat(number->toDouble()));
            break;
        }
        case ValueKind::Text:
        case ValueKind::LongText: {
            const int width = jyvParamTextWidth(field.column);
            // Only a changed text is held to the width, so that one left as read does not block
            // OK. A width of 0 or less sets no limit.
            if (changed && width > 0 && text.size() > width) {
                refuseInput(input, tooLongMessage(dlg.label(i + 1)->text(), width));
                return std::nullopt;
            }
            // Only what was typed goes through the typed-text conversion: a text left
            // as read is written back exactly when a hook writes the whole row.
            if (changed || !start.valueKnown) {
                values.values.append(text);
                values.literals.append(GetSQLString(text));
            } else {
                values.values.append(start.value.toString());
                values.literals.append(GetSQLStringExact(start.value.toString()));
            }
            break;
        }
        }
    }
    return values;
}

// Nothing typed and every row the fields show stored: OK leaves everything as it is.
bool leftAsStored(const InputSpec& spec, const InputValues& values, const ShownInputs& shown)
{
    // When this holds, runInput() leaves out the entry's check, the write and the journal, but
    // still runs its action. A missing row is enough to make it false, even if nothing was typed.
    if (spec.memo && values.memo != shown.memo)
        return false;
    for (int i = 0; i < values.changed.size(); ++i)
        if (values.changed.at(i) || !shown.fields.at(i).rowStored)
            return false;
    return true;
}

// Turns the collected values into row writes within the transaction of runInput(). A writeHook
// takes the place of all of it, the memo included.
void writeInputs(EntryRun& run, const InputSpec& spec, const InputValues& values, const ShownInputs& shown)
{
    if (spec.writeHook) {
        spec.writeHook(run, values);
        return;
    }
    // One assignment list per row, rows in the order of their first field; a stored
    // row gets only the fields typed into, a new row every field.
    QList<ParamKey> keys;
    // Runs parallel to keys: the list at k belongs to the row of key k.
    QList<QStringList> assignments;
    for (int i = 0; i < spec.fields.size() && i < values.literals.size(); ++i) {
        const InputField& field = spec.fields.at(i);
        if (field.column.isEmpty())
            continue;
        const bool due = values.due.value(i, true);
        const ParamKey key = fieldKey(run, spec, field);
        // Only the first field can take the upsert. It is written at once, ahead of the gathered
        // lists, and takes no part in the gathering.
        if (i == 0 && writesInt1(spec.writer, field.column)) {
            if (due)
                writeInt1(run, key, values.values.at(i).toInt());
            continue;
        }
        // Name and variant decide whether two fields share a row. With the first and third field
        // in row A and the second in row B, two writes follow: A with two assignments, then B with
        // one.
        int at = -1;
        for (int k = 0; k < keys.size(); ++k)
            if (keys.at(k).name == key.name && keys.at(k).variant == key.variant)
                at = k;
        if (at < 0) {
            keys.append(key);
            assignments.append(QStringList());
            at = int(keys.size()) - 1;
        }
        if (due)
            assignments[at].append(field.column.toUpper() + QLatin1Char('=') + values.literals.at(i));
    }
    // Rows with nothing due are passed over: an empty list given to writeAssignments() would still
    // write the row, which is how switches are turned on.
    for (int k = 0; k < keys.size(); ++k)
        if (!assignments.at(k).isEmpty())
            writeAssignments(run, keys.at(k), assignments.at(k));
    // The text write reports failure by its return value. It is turned into a DbError here so that
    // the caller does not reach its commit.
    if (spec.memo && values.memo != shown.memo &&
        !WriteJyvParamText(run.qry(), run.resolve(spec.key).name, values.memo))
        throw DbError(QStringLiteral("Der Text konnte nicht gespeichert werden."));
}

// Runs after the dialog has closed through its delete button. Condition and question come before
// the transaction opens, so that it does not stay open while the user thinks.
void deleteFromInput(EntryRun& run, const InputDelete& del, const QStringList& texts)
{
    if (del.onlyWhen && !del.onlyWhen(texts))
        return;
    if (!del.question.isEmpty() && xMessageDlg(del.question, {}, MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return;
    {
        // The keys go together: the commit is reached only when every delete has returned. The
        // block ends the transaction before the journal is written.
        DbTransaction transaction(run.qry());
        for (const ParamKey& key : del.keys) {
            const ParamKey resolved = run.resolve(key);
            DeleteParam(run.qry(), resolved.name, resolved.variant);
        }
        transaction.commit();
    }
    run.journal(journalRows(run, del.journal));
}

// ---- editor -----------------------------------------------------------------

void applyProperties(QDialog& dialog, const QList<PropertyAssignment>& assignments)
{
    for (const PropertyAssignment& assignment : assignments) {
        // An empty object name means the dialog itself; a name that is not found throws instead of
        // being passed over.
        QObject* target = assignment.object.isEmpty() ? &dialog : &requiredChild(dialog, assignment.object);
        target->setProperty(assignment.property.constData(), assignment.value);
    }
}

} // namespace

// ---- store helpers ----------------------------------------------------------

QObject& requiredChild(QDialog& dialog, const QString& objectName)
{
    // Searches the whole tree below the dialog, not just its direct children. The error thrown is
    // no DbError, so the handler in withQualification() does not catch it.
    QObject* child = dialog.findChild<QObject*>(objectName);
    if (!child)
        throw std::runtime_error(
            QStringLiteral("%1: Element \"%2\" fehlt").arg(dialog.objectName(), objectName).toStdString());
    return *child;
}

// Expects a key that has been resolved. AllRows is told to DeleteParam() by an empty variant, so a
// key without a variant comes to the same call under Variant.
void deleteRows(EntryRun& run, const ParamKey& resolvedKey, DeleteScope scope)
{
    switch (scope) {
    case DeleteScope::None:
        return;
    case DeleteScope::AllRows:
        DeleteParam(run.qry(), resolvedKey.name, QString());
        return;
    case DeleteScope::Variant:
        DeleteParam(run.qry(), resolvedKey.name, resolvedKey.variant);
        return;
    }
}

// The assignments are finished SQL such as PARAMINT1=3, joined by commas, so values must already
// have gone through the GetSQL functions. An empty list writes the row without setting a column,
// which is all a switch needs.
void writeAssignments(EntryRun& run, const ParamKey& resolvedKey, const QStringList& assignments)
{
    ParamWriteParams(run.qry(), resolvedKey.name, resolvedKey.variant, assignments.join(QLatin1Char(',')));
}

// ParamWriteParaInt1Q() reports failure by its return value. The throw gives it the same way out
// as other database errors and keeps the caller from committing.
void writeInt1(EntryRun& run, const ParamKey& resolvedKey, int value)
{
    int code = 0;
    QString message;
    if (!ParamWriteParaInt1Q(run.qry(), resolvedKey.name, resolvedKey.variant, value, code, message))
        throw DbError(message.isEmpty() ? QStringLiteral("Der Parameter konnte nicht gespeichert werden.")
                                        : message);
}

// Collects the journal lines of an entry. Mode None wins over everything, even a compute function;
// compute in turn replaces all other texts. Otherwise the line of the chosen item comes first,
// followed by the default text or the spec's own texts.
QStringList journalRows(EntryRun& run, const JournalSpec& spec, int item)
{
    if (spec.mode == JournalSpec::Mode::None)
        return {};
    if (spec.compute)
        return spec.compute(run);
    QStringList rows;
    // An item outside perItem, or one with an empty text there, adds no line of its own; the
    // common lines still follow.
    if (item >= 0 && item < spec.perItem.size() && !spec.perItem.at(item).isEmpty())
        rows.append(spec.perItem.at(item));
    if (spec.mode == JournalSpec::Mode::Default)
        rows.append(kProtokollText);
    else
        rows.append(spec.texts);
    return rows;
}

// ---- interpreters -----------------------------------------------------------

void runChoice(EntryRun& run, const ChoiceSpec& spec)
{
    // The list dialog is the run's and not made here, so clear() comes first and caption, prompt,
    // items, hints and help are all set anew.
    CheckListDialog& dlg = run.chkDlg();
    const ParamKey key = run.resolve(spec.key);
    dlg.clear();
    if (spec.captionOf)
        dlg.setCaptionTitle(spec.captionOf(run));
    else
        dlg.setCaptionTitle(spec.caption.isEmpty() ? QStringLiteral("Auswahl") : spec.caption);
    dlg.setPrompt(run.textOf(spec.promptForm, spec.prompt));
    dlg.setItems(spec.items);
    dlg.setHints(spec.hints);
    dlg.setHelpAction(run.context().choiceHelp);
    const int preselected = preselection(run, spec, key);
    // Noted before the dialog opens, so that hooks can compare the former item with the chosen
    // one.
    run.setPreviousItem(preselected);
    dlg.setDefaultValue(preselected);
    // A negative index stands for "nothing chosen", whether the dialog was cancelled or accepted
    // without an item.
    const int index = run.runModal(dlg) == QDialog::Accepted ? dlg.result() : -1;
    if (index < 0) {
        if (spec.journalOnCancel)
            run.journal(journalRows(run, spec.journal));
        return;
    }
    // Set before the check, so that the check and the later hooks already find the item in the
    // run.
    run.setChosenItem(index);
    if (spec.check && !spec.check(run, index))
        return;
    {
        DbTransaction transaction(run.qry());
        // itemStored() is evaluated as an argument, before storeChoice() starts. Asked after the
        // delete, it would no longer see the rows as they were.
        storeChoice(run, spec, key, index, itemStored(run, spec, key, index));
        transaction.commit();
    }
    updateChoiceField(run, spec, index);
    // No transaction of this function is open any more, so the hook may show a dialog and write on
    // its own, as the one from withQualification() does.
    if (spec.afterCommit)
        spec.afterCommit(run, index);
    run.journal(journalRows(run, spec.journal, index));
    if (spec.afterJournal)
        spec.afterJournal(run, index);
}

void runInput(EntryRun& run, const InputSpec& spec)
{
    auto dlg = std::make_unique<TDlgInputPara>(run.owner());
    dlg->setWindowTitle(spec.caption.isEmpty() ? run.caption() : spec.caption);
    // Long texts keep the form's heading "Text".
    if (!spec.prompt.isEmpty())
        dlg->labText->setText(spec.prompt);
    else if (!spec.memo)
        dlg->labText->setText(run.caption() + spec.promptSuffix);
    dlg->labHinweis->setText(spec.hint);
    dlg->btnDeleteParam->setVisible(spec.deleteButton.has_value());
    // The order of the next three steps counts: stored values go in, the entry may replace them,
    // and only then is the starting state fixed against which changes are measured.
    ShownInputs shown = prefill(run, spec, *dlg);
    if (spec.prepare)
        spec.prepare(run, *dlg);
    takePreparedTexts(shown, *dlg);
    // OK converts and checks the input while the dialog is open: a refused value keeps
    // every input.
    std::optional<InputValues> values;
    // Passed to the dialog as OK's check; false keeps it open. The result lands in values, which
    // is still there once the dialog has closed, and each new OK fills it afresh.
    const auto accept = [&run, &spec, &values, &dlg, &shown] {
        values = collect(spec, *dlg, shown);
        if (!values)
            return false;
        values->leftAsStored = leftAsStored(spec, *values, shown);
        // The entry's own check judges what was typed; a value left as stored passes.
        if (!values->leftAsStored && spec.check && !spec.check(run, *values)) {
            // Emptied, so that the code after the dialog cannot take refused values for accepted
            // ones.
            values.reset();
            return false;
        }
        return true;
    };
    dlg->setInputCheck(accept);

    const int result = run.runModal(*dlg);
    if (result == kResultDeleteParam && spec.deleteButton) {
        // Taken straight from the inputs, neither converted nor checked: a delete must not fail
        // because of a number typed wrongly.
        QStringList texts;
        for (int n = 1; n <= 5; ++n)
            texts.append(dlg->input(n)->text());
        deleteFromInput(run, *spec.deleteButton, texts);
        return;
    }
    if (result != kResultSaved)
        return;
    if (!values && !accept()) // closed with OK's result without OK's check
        return;
    // Handed over even if nothing is written, because the action below runs in that case too.
    run.setInputValues(*values);
    if (!values->leftAsStored) {
        {
            DbTransaction transaction(run.qry());
            writeInputs(run, spec, *values, shown);
            transaction.commit();
        }
        run.journal(journalRows(run, spec.journal));
        if (spec.afterJournal)
            spec.afterJournal(run, *values);
    }
    // Not part of the store: it comes after commit and journal, and also when the input was left
    // as stored.
    if (spec.action)
        spec.action(run, *values);
}

// Gives a choice a second step: item 1 opens the editor of the run's node once the choice is
// committed. An afterCommit already in the spec is replaced.
ChoiceSpec withQualification(ChoiceSpec spec)
{
    spec.afterCommit = [](EntryRun& run, int index) {
        const EditorSpec* qualification = editorOpener(run.node());
        if (index != 1 || !qualification)
            return;
        // The choice is committed by now. A database error from the editor is shown here, so that
        // runChoice() can go on to the journal of the choice.
        try {
            runEditor(run, *qualification);
        } catch (const DbError& e) {
            showDbError(e, QStringLiteral("Die Qualifikationen konnten nicht bearbeitet werden:"));
        }
    };
    return spec;
}

// Creates the dialog by its class name, prepares it, runs it and lets the after hook store the
// outcome. The prepare hook comes after title and properties and so can override both.
void runEditor(EntryRun& run, const EditorSpec& spec)
{
    const EditorFactory* factory = run.context().editors;
    QWidget* owner = spec.applicationOwner ? nullptr : run.owner();
    // A dialog may free itself when it closes: the guard frees only what is left.
    std::unique_ptr<QDialog> created = factory ? factory->create(spec.className, owner) : nullptr;
    // A missing factory and a class it does not create end alike: with a message, no dialog and no
    // journal line.
    if (!created) {
        uiServices().messageDlg(notBuiltMessage(spec.className), MsgDlgType::Information, mbOK);
        return;
    }
    // A unique_ptr would delete a dialog that has freed itself a second time. QPointer becomes
    // null in that case, and deleting null does nothing. The scope guard below also covers a throw
    // from one of the hooks.
    QPointer<QDialog> guard(created.release());
    const auto freeDialog = qScopeGuard([&guard] { delete guard.data(); });
    QDialog* dlg = guard.data();
    if (spec.captionFromNode)
        dlg->setWindowTitle(run.caption());
    else if (!spec.caption.isEmpty())
        dlg->setWindowTitle(spec.caption);
    if (spec.editMode) {
        // The label is optional, unlike the objects in applyProperties(), whose absence throws.
        if (auto* labBearb = dlg->findChild<QLabel*>(QStringLiteral("labBearb")))
            labBearb->setVisible(true);
    }
    applyProperties(*dlg, spec.before);
    if (spec.prepare)
        spec.prepare(run, *dlg);

    const int result = run.runModal(*dlg);
    // With AnyResult even a cancelled dialog is journaled; otherwise only the result for "saved"
    // counts.
    bool journalDue = spec.journalWhen == EditorJournal::AnyResult || result == kResultSaved;
    // The hook gets the dialog itself and is therefore left out if that is gone. The journal then
    // depends on the result alone.
    if (spec.after && guard) {
        DbTransaction transaction(run.qry());
        const bool wrote = spec.after(run, *guard, result);
        transaction.commit();
        // The hook can take the journal line away by returning false, but cannot bring one about
        // for a result that was not due.
        journalDue = journalDue && wrote;
    }
    if (!journalDue)
        return;
    // Another result than "saved" gets this far only with AnyResult. Its own text, if there is
    // one, replaces the lines of the journal spec.
    if (result != kResultSaved && !spec.otherResultText.isEmpty())
        run.journal(spec.otherResultText);
    else
        run.journal(journalRows(run, spec.journal));
}

namespace {

// The answer is what the rows say already: the form's write is left out, so that the
// rows keep every column as they are.
bool answerStored(EntryRun& run, const YesNoSpec& spec, const ParamKey& key, bool yes)
{
    // Does for yes/no what itemStored() does for choices: each case has to match what
    // writeAnswer() leaves behind.
    switch (spec.form) {
    case YesNoForm::SetBoth: {
        const QString variant = yes ? QStringLiteral("1") : QStringLiteral("0");
        // Yes is the row with variant 1, no the one with variant 0. The answer is stored only if
        // its row is the sole one of the name.
        return CheckParam(run.qry(), key.name, variant) && !otherRowsOfName(run, key.name, variant);
    }
    case YesNoForm::Switch:
        return CheckParam(run.qry(), key.name, key.variant) == yes;
    case YesNoForm::CheckRow:
    case YesNoForm::Hook:
        // These forms are not compared, so their answer goes to writeAnswer() each time.
        return false;
    }
    return false;
}

void writeAnswer(EntryRun& run, const YesNoSpec& spec, const ParamKey& key, bool yes)
{
    switch (spec.form) {
    case YesNoForm::SetBoth:
        // Clears every variant, so that the rows for yes and no do not stand side by side.
        DeleteParam(run.qry(), key.name, QString());
        writeAssignments(run, ParamKey{key.name, yes ? QStringLiteral("1") : QStringLiteral("0")}, {});
        break;
    case YesNoForm::Switch:
        DeleteParam(run.qry(), key.name, key.variant);
        if (yes)
            writeAssignments(run, key, {});
        break;
    case YesNoForm::CheckRow:
        // The other way round than Switch: here the row stands for "no" and carries the
        // description, and a yes removes it.
        if (yes)
            DeleteParam(run.qry(), key.name, key.variant);
        else
            xParamWriteOnly(run.qry(), key.name, key.variant, spec.description);
        break;
    case YesNoForm::Hook:
        // Nothing to write here; runYesNo() calls afterStore within the same transaction, where
        // such an entry can do its own writes.
        break;
    }
}

} // namespace

void runYesNo(EntryRun& run, const YesNoSpec& spec)
{
    const int answer = spec.platformDialog ? uiServices().messageDlg(spec.question, spec.type, mbYesNoCancel)
                                           : xMessageDlg(spec.question, {}, spec.type, mbYesNoCancel);
    // Cancelling ends here, before the key is resolved or anything is written.
    if (answer != mrYes && answer != mrNo)
        return;
    const bool yes = answer == mrYes;
    const ParamKey key = run.resolve(spec.key);
    {
        DbTransaction transaction(run.qry());
        if (!answerStored(run, spec, key, yes))
            writeAnswer(run, spec, key, yes);
        // Also done when the answer was stored already. The names are taken as given, without
        // resolve(), and lose all their variants.
        if (!yes)
            for (const QString& name : spec.alsoDeleteOnNo)
                DeleteParam(run.qry(), name, QString());
        if (spec.afterStore)
            spec.afterStore(run, yes);
        transaction.commit();
    }
    const QString text = yes ? spec.yesText : spec.noText;
    // An empty text means no journal line. The line is written even if the rows already held the
    // answer.
    if (!text.isEmpty())
        run.journal(text);
    if (spec.afterJournal)
        spec.afterJournal(run, yes);
}

void runPicker(EntryRun& run, const PickerSpec& spec)
{
    const QString caption = spec.captionOf           ? spec.captionOf(run)
                            : spec.caption.isEmpty() ? run.caption()
                                                     : spec.caption;
    const ParamKey key = run.resolve(spec.key);
    QStringList assignments;
    QString chosenText;

    if (spec.kind == PickerKind::Font) {
        const auto row = readParamRow(run.qry(), key.name, key.variant,
                                      {"PARAMTEXT1", "PARAMINT1", "PARAMINT2", "PARAMINT3"});
        const QString family = row ? row->value("PARAMTEXT1").toString() : spec.noRow;
        const int size = row ? row->value("PARAMINT1").toInt() : spec.noRowSize;
        QFont start(family);
        // QFont takes only sizes above 0; with none stored, the default size stays.
        if (size > 0)
            start.setPointSize(size);
        // The stored style too, so that OK without a change keeps it.
        start.setBold(row && row->value("PARAMINT2").toInt() == 1);
        start.setItalic(row && row->value("PARAMINT3").toInt() == 1);
        const std::optional<QFont> font = uiServices().chooseFont(start, caption);
        if (!font)
            return;
        // The same family chosen again keeps the name as stored (the font dialog gives it
        // without outer blanks).
        chosenText = font->family() == start.family() ? family : font->family();
        if (!fitsText1(chosenText, caption))
            return;
        // A font's name as the font dialog gives it, like a path.
        assignments << QStringLiteral("PARAMTEXT1=") + GetSQLStringExact(chosenText)
                    << QStringLiteral("PARAMINT1=") + GetSQLInt(font->pointSize())
                    << QStringLiteral("PARAMINT2=") + GetSQLInt(font->bold() ? 1 : 0)
                    << QStringLiteral("PARAMINT3=") + GetSQLInt(font->italic() ? 1 : 0);
    } else {
        QString start;
        // The first source that is set wins: the entry's own function, then the field in the
        // program state, then the stored row.
        if (spec.start)
            start = spec.start(run);
        else if (spec.field.textField)
            start = run.state().*spec.field.textField;
        else
            start = GetParamText1(run.qry(), key.name, key.variant, spec.noRow);
        if (spec.kind == PickerKind::File)
            chosenText = uiServices().openFileName(caption, start, spec.filter);
        else
            chosenText = uiServices().existingDirectory(caption, start);
        // An empty path means that the dialog was cancelled.
        if (chosenText.isEmpty())
            return;
        // Puts the path into the form the entry keeps. This comes before the width test, because
        // the result is what goes into the column.
        if (spec.stored)
            chosenText = spec.stored(run, chosenText);
        if (!fitsText1(chosenText, caption))
            return;
        // A path is stored as chosen: an apostrophe made "´" would name another folder.
        assignments << QStringLiteral("PARAMTEXT1=") + GetSQLStringExact(chosenText);
    }
    {
        DbTransaction transaction(run.qry());
        writeAssignments(run, key, assignments);
        transaction.commit();
    }
    // Set after the commit, so that a failed write does not leave the program state ahead of the
    // table.
    if (spec.field.textField)
        run.state().*spec.field.textField = chosenText;
    // Runs after the commit here, unlike in runChoice() and runYesNo(), where afterStore is still
    // part of the transaction.
    if (spec.afterStore)
        spec.afterStore(run);
    run.journal(journalRows(run, spec.journal));
}

void runMessage(EntryRun& /*run*/, const MessageSpec& spec)
{
    xMessageDlg(spec.text, {}, spec.type, mbOK);
}

// Leaves everything to the entry's function; neither a transaction nor a journal line is added.
void runDirect(EntryRun& run, const DirectSpec& spec)
{
    if (spec.run)
        spec.run(run);
}

// Returns when the chosen interpreter is done. Exceptions from hooks and writes are not caught
// here and reach the caller.
void runEntry(EntryRun& run, const EntrySpec& spec)
{
    std::visit(Overloaded{
                   [&](const ChoiceSpec& s) { runChoice(run, s); },
                   [&](const InputSpec& s) { runInput(run, s); },
                   [&](const EditorSpec& s) { runEditor(run, s); },
                   [&](const YesNoSpec& s) { runYesNo(run, s); },
                   [&](const PickerSpec& s) { runPicker(run, s); },
                   [&](const MessageSpec& s) { runMessage(run, s); },
                   [&](const DirectSpec& s) { runDirect(run, s); },
               },
               spec);
}

} // namespace dispatch
