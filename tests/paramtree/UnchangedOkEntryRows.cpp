// Rows of tst_unchangedok for the input, choice, yes/no, picker and message
// entries and for the editors the dispatch builds itself. A node without a row of
// its own gets one made from its entry: its rows seeded with hostile values in every
// column it shows and in columns it does not, then left with the stored choice.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "dialogs/EditorDialogBase.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/DispatchTypes.h"
#include "tests/paramtree/UnchangedOkRows.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace dispatch;
using dispatchtest::Script;

namespace unchangedok {

using Columns = QList<QPair<QString, QString>>;

// ---- scripts and seeds --------------------------------------------------------------

Script pressOk()
{
    return [](QDialog& dialog) {
        // qobject_cast gives null for a dialog that does not derive from EditorDialogBase. qFail
        // only records the failure and returns, so the explicit return is needed to keep the null
        // pointer from being used below.
        auto* editor = qobject_cast<EditorDialogBase*>(&dialog);
        if (!editor) {
            QTest::qFail("OK: kein Dialog mit OK-Knopf", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        // Shown first: a dialog fills its lists when it is shown.
        dialog.show();
        // The value -1 is neither Rejected (0) nor Accepted (1). If it is still there after the
        // click, the click has closed nothing.
        dialog.setResult(-1);
        // The click is delivered synchronously, so whatever the OK handler does, messages
        // included, is over when result() is read on the next line.
        QTest::mouseClick(editor->btnOK(), Qt::LeftButton);
        if (dialog.result() == -1)
            QTest::qFail("OK hat den Dialog nicht geschlossen", __FILE__, __LINE__);
        // After an OK that left the dialog open this is still the -1 set above, so the caller gets
        // neither of the two usual codes.
        return dialog.result();
    };
}

// Answers a check list without a click. The dialog's result() is set to its own default value, and
// the return value separately says Accepted. Unlike pressOk, the script does not show the dialog.
Script keepChoice()
{
    return [](QDialog& dialog) {
        auto* chk = qobject_cast<CheckListDialog*>(&dialog);
        // A dialog of another class is rejected here without a recorded failure, where pressOk
        // would record one.
        if (!chk)
            return int(QDialog::Rejected);
        chk->setResult(chk->defaultValue());
        return int(QDialog::Accepted);
    };
}

// Makes an SQL string literal. Apostrophes are doubled before the outer quotes go on, because the
// other order would double those quotes too: O'Neil becomes 'O''Neil'. Blanks and line breaks pass
// through untouched, which the seeds with such characters depend on.
QString literal(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// Builds the INSERT for one seeded row. Name and variant are put in upper case, where storedRow
// takes them as given. The column values must already be SQL: text goes through literal() first,
// numbers are given bare, as in {"PARAMINT1", "587"}.
QString paramRow(const QString& name, const QString& variant, const Columns& columns)
{
    QString names = QStringLiteral("PARAMNAME,PARAMVARIANTE");
    QString values = literal(name.toUpper()) + QLatin1Char(',') + literal(variant.toUpper());
    // Both lists grow in step, so the nth name belongs to the nth value. Nothing here filters a
    // column given twice; callers avoid that by naming their columns to unshownColumns.
    for (const auto& [column, value] : columns) {
        names += QLatin1Char(',') + column;
        values += QLatin1Char(',') + value;
    }
    // The two-argument arg() fills both places in one pass. With two chained calls, a %2 inside
    // the first text would be taken for a placeholder.
    return QStringLiteral("INSERT INTO ~JYVPARAM (%1) VALUES (%2)").arg(names, values);
}

// Gives a hostile text that fits a column. A width of 0 or less, or one at least as long as
// kHostileText, gives the whole text. Other widths cut a 29-character filler: width 5 gives "
// O'ab", width 2 only " O". The width counts characters before literal() doubles the apostrophe.
QString hostileTextOf(int width)
{
    if (width <= 0 || width >= kHostileText.size())
        return kHostileText;
    // Keep the apostrophe and a trailing blank in short columns.
    return (QStringLiteral(" O'") + QStringLiteral("abcdefghijklmnopqrstuvwxyz")).left(std::max(width, 1));
}

namespace {

// Columns no dialog of the tree shows, filled in every seeded row.
Columns unshownColumns(const QStringList& shown)
{
    Columns columns;
    // The values are finished SQL, ready for paramRow: texts are quoted and the two numbers are
    // bare.
    const QList<QPair<QString, QString>> candidates{
        {QStringLiteral("PARAMTEXT5"),
         literal(hostileTextOf(jyvParamTextWidth(QStringLiteral("PARAMTEXT5"))))},
        {QStringLiteral("PARAMFLOAT5"), kHostileFloat},
        {QStringLiteral("PARAMINT6"), QString::number(kHostileInt)},
        {QStringLiteral("BESCHREIBUNG"), literal(QStringLiteral(" Beschreibung's  "))},
    };
    // A column the caller fills itself is left out, in whatever case it is written, because an
    // INSERT may not name a column twice. With PARAMTEXT5 in the list, the other three candidates
    // remain.
    for (const auto& candidate : candidates)
        if (!shown.contains(candidate.first, Qt::CaseInsensitive))
            columns << candidate;
    return columns;
}

// Gives the SQL value to seed for one input field. The field's kind decides first; for the text
// kinds the column name decides, since a text input can sit on a number column.
QString hostileValue(const InputField& field)
{
    // Without a default branch, a kind that has no case here drops out of the switch and is
    // treated by its column name, like the text kinds.
    switch (field.kind) {
    case ValueKind::Int:
    case ValueKind::IntAsText:
        return QString::number(kHostileInt);
    case ValueKind::Float:
        return kHostileFloat;
    case ValueKind::Text:
    case ValueKind::LongText:
        break;
    }
    // A quoted text does not belong in a number column, so a text field on PARAMINT or PARAMFLOAT
    // columns is seeded with a bare number.
    if (field.column.startsWith(QLatin1String("PARAMINT"), Qt::CaseInsensitive))
        return QString::number(kHostileInt);
    if (field.column.startsWith(QLatin1String("PARAMFLOAT"), Qt::CaseInsensitive))
        return kHostileFloat;
    return literal(hostileTextOf(jyvParamTextWidth(field.column)));
}

// The node's input rows, every field's column hostile.
UnchangedRow inputRow(int node, const InputSpec& spec)
{
    // Fields are gathered by name and variant first, because several of them can share one row.
    // Two fields on PARAMINT1 and PARAMTEXT1 of the same key must end in one INSERT with both
    // columns, not in two rows with the same key.
    std::map<std::pair<QString, QString>, Columns> rows;
    for (const InputField& field : spec.fields) {
        // A field may name a row of its own; without one it belongs to the row of the whole entry.
        const ParamKey key = field.key ? *field.key : spec.key;
        // Without a column there is nothing to seed, and an empty name would make the INSERT
        // invalid.
        if (field.column.isEmpty())
            continue;
        rows[{key.name, key.variant}] << qMakePair(field.column.toUpper(), hostileValue(field));
    }
    UnchangedRow row;
    row.node = node;
    // The map is walked in key order, so the seed order follows name and variant and not the order
    // of the fields. The columns gathered for a key are passed on as shown, so the extra hostile
    // columns never repeat one of them.
    for (auto& [key, columns] : rows) {
        QStringList shown;
        for (const auto& column : columns)
            shown << column.first;
        row.seed << paramRow(key.first, key.second, columns + unshownColumns(shown));
    }
    // The memo text lives in a table of its own that is seeded by name alone. This INSERT does not
    // go through paramRow, so the name keeps the case it has in the entry.
    if (spec.memo)
        row.seed << QStringLiteral("INSERT INTO ~JYVPARAMTEXT (PARAMNAME,PARAMTEXT) VALUES (%1,%2)")
                        .arg(literal(spec.key.name), literal(kHostileText));
    row.answers = [](Run& run) { run.h.script(pressOk()); };
    return row;
}

// The journal a choice writes on OK whatever the result; nullopt when the entry
// makes it from the run.
std::optional<QStringList> choiceJournal(const JournalSpec& journal, int item)
{
    // A computed journal cannot be known from the entry. The nullopt differs from the empty list
    // below, which says that no line is written.
    if (journal.compute)
        return std::nullopt;
    if (journal.mode == JournalSpec::Mode::None)
        return QStringList();
    QStringList rows;
    // The line of the chosen item comes first. The range check also serves pickerRow, which passes
    // -1 because it has no item, and an empty text adds no line.
    if (item >= 0 && item < journal.perItem.size() && !journal.perItem.at(item).isEmpty())
        rows << journal.perItem.at(item);
    // In this mode the general line follows the item's own and journal.texts is not looked at.
    // With item 1 and perItem {"Aus", "An"} the result is "An", then kChanged.
    if (journal.mode == JournalSpec::Mode::Default)
        return rows << dispatchtest::kChanged;
    // The listed texts are taken over in order; only the placeholder kProtokollText is replaced by
    // the line expected in its place.
    for (const QString& text : journal.texts)
        rows << (text == kProtokollText ? dispatchtest::kChanged : text);
    return rows;
}

// The node's choice, its stored value the last item.
UnchangedRow choiceRow(int node, const ChoiceSpec& spec)
{
    UnchangedRow row;
    row.node = node;
    // For an empty item list this is -1, which below means that no item is known: no row is seeded
    // and the journal is nullopt.
    const int last = int(spec.items.size()) - 1;
    // The item stored: the last one, or the switch's "on" item.
    int item = -1;
    // Finds the item that the stored data must stand for. A Hook preselect cannot be worked out
    // from the entry, so item stays -1.
    switch (spec.preselect) {
    case ChoicePreselect::Stored:
    case ChoicePreselect::VariantRow:
        item = last;
        break;
    case ChoicePreselect::SwitchRow:
        item = spec.onItem;
        break;
    case ChoicePreselect::Field:
        // An integer field can hold any item, so the last one is used. Without an integer field
        // the item is the "on" item, which fits the true written to a boolean field below.
        item = spec.field.intField ? last : spec.onItem;
        break;
    case ChoicePreselect::Hook:
        break;
    }
    // The rows as the store writes that item, hostile in what the choice does not show.
    const QString column = spec.column.toUpper();
    // A hook that stores the preselected column is seeded like an index value.
    const bool hookOnColumn = spec.store == ChoiceStore::Hook && spec.preselect == ChoicePreselect::Stored;
    // An unknown item takes the Hook branch and seeds nothing, whatever the entry's store is.
    // After that, a hook that works on the preselected column counts as IndexValue, and the rest
    // use their own store.
    switch (item < 0 ? ChoiceStore::Hook : hookOnColumn ? ChoiceStore::IndexValue : spec.store) {
    case ChoiceStore::IndexValue:
        // The column holds the item plus the entry's offset: with three items and an offset of 1,
        // the last item has index 2 and is stored as 3.
        row.seed << paramRow(spec.key.name, spec.key.variant,
                             Columns{{column, QString::number(item + spec.offset)}} +
                                 unshownColumns({column}));
        break;
    case ChoiceStore::Switch:
        // For a switch the existence of the row is the value. When the item to keep is not the
        // "on" item, the right seed is no row at all.
        if (item == spec.onItem)
            row.seed << paramRow(spec.key.name, spec.key.variant,
                                 Columns{{QStringLiteral("PARAMTEXT1"), literal(kHostileText)}} +
                                     unshownColumns({}));
        break;
    case ChoiceStore::VariantPerItem:
        // Here the variant is the item number, so item 2 is stored as a row with variant "2". Item
        // 0 is expressed by the missing row.
        if (item > 0)
            row.seed << paramRow(spec.key.name, QString::number(item), unshownColumns({}));
        break;
    case ChoiceStore::Hook:
        break;
    }
    // The program's field holds what was read from the rows at start-up.
    const StateField field = spec.preselect == ChoicePreselect::Field ? spec.field : StateField{};
    // The same number as in the IndexValue row above, so that the program's field and the database
    // agree when the dialog opens.
    const int fieldValue = item + spec.offset;
    // The field and the value are captured as copies. This function runs long after entryRows has
    // returned, when its table, and with it the entry behind spec, is gone. For entries not
    // preselected from a field, the StateField is empty and neither write happens.
    row.answers = [field, fieldValue](Run& run) {
        if (field.intField)
            run.h.state.*field.intField = fieldValue;
        if (field.boolField)
            run.h.state.*field.boolField = true;
        run.h.script(keepChoice());
    };
    row.journal = item >= 0 ? choiceJournal(spec.journal, item) : std::nullopt;
    return row;
}

// The node's question answered as the stored row says.
UnchangedRow yesNoRow(int node, const YesNoSpec& spec)
{
    UnchangedRow row;
    row.node = node;
    // The answer that leaves the seeded row as it is. It is Yes for each form but CheckRow.
    bool yes = true;
    switch (spec.form) {
    // This form is seeded under variant "1", whatever variant the entry's key names.
    case YesNoForm::SetBoth:
        row.seed << paramRow(spec.key.name, QStringLiteral("1"), unshownColumns({}));
        break;
    case YesNoForm::Switch:
        row.seed << paramRow(spec.key.name, spec.key.variant, unshownColumns({}));
        break;
    // The seeded row is there, and here No is the answer that goes with keeping it. The expected
    // journal line below then comes from noText instead of yesText.
    case YesNoForm::CheckRow:
        row.seed << paramRow(spec.key.name, spec.key.variant, unshownColumns({}));
        yes = false;
        break;
    case YesNoForm::Hook:
        break;
    }
    row.answers = [yes](Run& run) { run.ui.expectMessage(yes ? mrYes : mrNo); };
    const QString text = yes ? spec.yesText : spec.noText;
    // An entry without a text for this answer is expected to write no line, hence the empty list
    // and not a list with one empty string.
    row.journal = text.isEmpty() ? QStringList() : QStringList{text};
    return row;
}

// The node's picker answered with the stored folder, file or font.
UnchangedRow pickerRow(int node, const PickerSpec& spec)
{
    UnchangedRow row;
    row.node = node;
    // Both forms carry an apostrophe and a trailing blank, so a quoting error or a trim on the way
    // through the dialog would change the row.
    const QString stored = spec.kind == PickerKind::Font
                               ? QStringLiteral("O'Neil Sans ")
                               : QDir::temp().filePath(QStringLiteral("qnadmin-unchangedok/O'Neil Ordner "));
    Columns columns{{QStringLiteral("PARAMTEXT1"), literal(stored)}};
    // The 11 and the 1 go with setPointSize(11) and setBold(true) in the answer below. If only one
    // side is changed, the picked font no longer matches the stored one.
    if (spec.kind == PickerKind::Font)
        columns << qMakePair(QStringLiteral("PARAMINT1"), QStringLiteral("11"))
                << qMakePair(QStringLiteral("PARAMINT2"), QStringLiteral("1"))
                << qMakePair(QStringLiteral("PARAMINT3"), QStringLiteral("0"));
    QStringList shown;
    for (const auto& column : columns)
        shown << column.first;
    row.seed << paramRow(spec.key.name, spec.key.variant, columns + unshownColumns(shown));
    const PickerKind kind = spec.kind;
    // A pointer to a member of the program state, null when the entry has no text field. The state
    // itself exists only in the run, so the write waits until the answer is called.
    QString ProgramState::*field = spec.field.textField;
    row.answers = [kind, stored, field](Run& run) {
        // The folder is made when the row runs and not when the list of rows is built, so listing
        // the rows leaves the disk alone. A font has no path.
        if (kind != PickerKind::Font)
            QDir().mkpath(stored);
        if (field)
            run.h.state.*field = stored;
        // Each kind queues the answer for the system dialog it opens. Folder and Browse share one.
        switch (kind) {
        case PickerKind::Font: {
            QFont font(stored);
            font.setPointSize(11);
            font.setBold(true);
            run.ui.expectFont(font);
            break;
        }
        case PickerKind::File:
            run.ui.expectOpenFileName(stored);
            break;
        case PickerKind::Folder:
        case PickerKind::Browse:
            run.ui.expectExistingDirectory(stored);
            break;
        }
    };
    // A picker has no item; the -1 drops the per-item line and leaves the texts of the journal's
    // mode.
    row.journal = choiceJournal(spec.journal, -1);
    return row;
}

// A message stores nothing, so there is no seed. The first 20 characters are enough to expect it
// by, and a shorter text is used whole.
UnchangedRow messageRow(int node, const MessageSpec& spec)
{
    UnchangedRow row;
    row.node = node;
    const QString start = spec.text.left(20);
    row.answers = [start](Run& run) { run.ui.expectMessage(mrOk, start); };
    return row;
}

// The row made from the node's entry; notOpened says why there is none.
UnchangedRow madeRow(int node, const EntrySpec& entry)
{
    if (const auto* spec = std::get_if<InputSpec>(&entry))
        return inputRow(node, *spec);
    if (const auto* spec = std::get_if<ChoiceSpec>(&entry))
        return choiceRow(node, *spec);
    if (const auto* spec = std::get_if<YesNoSpec>(&entry))
        return yesNoRow(node, *spec);
    if (const auto* spec = std::get_if<PickerSpec>(&entry))
        return pickerRow(node, *spec);
    if (const auto* spec = std::get_if<MessageSpec>(&entry))
        return messageRow(node, *spec);
    UnchangedRow row;
    row.node = node;
    // An entry of a kind not handled above, an EditorSpec for instance, cannot be answered from
    // its data. The row carries the reason and gets no answers.
    if (!std::holds_alternative<DirectSpec>(entry)) {
        row.notOpened = QStringLiteral("Editor ohne eigene Zeile");
        return row;
    }
    // The switches that need the multi-warehouse system: with it, the choice opens on
    // the missing switch row and OK keeps it missing.
    row.answers = [](Run& run) {
        run.h.state.bMultiLager = true;
        run.h.script(keepChoice());
    };
    row.journal = std::nullopt;
    return row;
}

// ---- the rows of the findings and actions -----------------------------------------

const QString kAutomatic = QStringLiteral("Artikelnummer wird automatisch erzeugt");

// A script that checks what the dialog shows before the next script answers it.
Script showing(const QString& objectName, const QString& text, Script then)
{
    // Puts a check in front of another script, and calls can be nested: the outer check runs
    // first. The text is read before "then" starts, so before the show() inside pressOk. A
    // mismatch is recorded but "then" still runs, so the dialog is still answered.
    return [objectName, text, then](QDialog& dialog) {
        // Searching for a plain QObject and reading its "text" property works for labels and line
        // edits alike. A missing child fails as well and is reported with an empty text.
        auto* child = dialog.findChild<QObject*>(objectName);
        if (!child || child->property("text").toString() != text)
            QTest::qFail(qPrintable(QStringLiteral("%1 zeigt \"%2\" statt \"%3\"")
                                        .arg(objectName,
                                             child ? child->property("text").toString() : QString(), text)),
                         __FILE__, __LINE__);
        return then(dialog);
    };
}

// Types into input n of TDlgInputPara, presses OK and, when OK refused, leaves with Abbrechen.
Script typeAndOk(int n, const QString& typed)
{
    return [n, typed](QDialog& dialog) {
        // The cast is unchecked, so this script may only be queued for nodes that open a
        // TDlgInputPara.
        auto& input = static_cast<TDlgInputPara&>(dialog);
        input.input(n)->setFocus();
        // Selecting everything makes the typed text replace the old one: 12 typed over a stored 6
        // gives 12, not 612. The text goes in as key events, so the input treats it as typed by a
        // user, which setText would bypass.
        input.input(n)->selectAll();
        QTest::keyClicks(input.input(n), typed);
        return pressOk()(dialog);
    };
}

// The mail program the test mail starts, in a folder of its own.
struct MailProgram
{
    // The folder is deleted from disk when this object is destroyed, so the object must live until
    // the row's last function has run.
    QTemporaryDir folder;
    QString path() const { return QDir(folder.path()).filePath(QStringLiteral("QnAutoMail.exe")); }
};

// Confirms the mail settings unchanged and then checks that exactly one program was started, the
// one from the row's own temporary folder.
UnchangedRow testMail()
{
    // Shared by answers and verify, which run one after the other. The shared pointer also lets
    // the row be copied, since QTemporaryDir itself cannot be.
    auto program = std::make_shared<MailProgram>();
    UnchangedRow row;
    row.node = 211;
    row.what = QStringLiteral("sendet");
    row.seed << paramRow("AUTOEMAIL", "SMTP",
                         {{"PARAMTEXT1", literal("smtp.o'neil.de ")},
                          {"PARAMINT1", "587"},
                          {"PARAMTEXT2", literal(" absender")}})
             << paramRow("AUTOEMAIL", "SMTPPW", {{"PARAMTEXT1", literal("klartext")}});
    row.answers = [program](Run& run) {
        QFile file(program->path());
        // Opening for writing creates the empty file. On failure QVERIFY leaves only this lambda,
        // so the state is not set and no script is queued.
        QVERIFY(file.open(QIODevice::WriteOnly));
        run.h.state.strKurzname = QStringLiteral("ADMIN");
        run.h.state.strAppPath = program->folder.path();
        run.h.script(pressOk());
    };
    row.verify = [program](Run& run) {
        // The count is checked first because QCOMPARE returns on a mismatch, which keeps first()
        // from being called on an empty list.
        QCOMPARE(run.ui.startedPrograms().size(), 1);
        QVERIFY(run.ui.startedPrograms().first().program.endsWith(QStringLiteral("QnAutoMail.exe")));
    };
    return row;
}

// The group-key numbering is switched off when the numeric one is confirmed with the
// stored next number.
UnchangedRow numericNumbering()
{
    UnchangedRow row;
    row.node = 131;
    row.what = QStringLiteral("Ja schaltet die Gruppen-Nummerierung ab");
    row.seed << paramRow("AUTOARTNR", "1", {{"PARAMINT1", "4"}, {"PARAMTEXT1", literal(kHostileText)}})
             << paramRow("AUTOARTNRNUMER", "1",
                         Columns{{"PARAMINT1", QString::number(kHostileInt)}} + unshownColumns({}));
    // The question comes before the input dialog, and that dialog must already show the stored
    // number when OK is pressed.
    row.answers = [](Run& run) {
        run.ui.expectMessage(mrYes, QStringLiteral("Artikelnummern"));
        run.h.script(showing(QStringLiteral("fldInput1"), QString::number(kHostileInt), pressOk()));
    };
    // A minus marks a row that is gone afterwards, a plus one that is new. Only the AUTOARTNR row
    // may go; AUTOARTNRNUMER is confirmed with its old number and is therefore not listed.
    row.changes = {QStringLiteral("-JYVPARAM: AUTOARTNR|")};
    row.journal = QStringList{kAutomatic};
    return row;
}

// Confirms a stored price level of 3 and answers the question that follows with No. The expected
// question contains that 3, so the seed and the text must be changed together.
UnchangedRow priceLevelAsks()
{
    UnchangedRow row;
    row.node = 266;
    row.what = QStringLiteral("fragt");
    row.seed << paramRow("AUTOAUFTRVK", "1", Columns{{"PARAMINT1", "3"}} + unshownColumns({"PARAMINT1"}));
    row.answers = [](Run& run) {
        run.h.script(pressOk());
        run.ui.expectMessage(mrNo, QStringLiteral("VK 1 nun in den VK 3"));
    };
    return row;
}

// Confirms a stored clerk with a trailing blank in the name, then answers the question about the
// clerk with No.
UnchangedRow transferClerkAsks()
{
    UnchangedRow row;
    row.node = 337;
    row.what = QStringLiteral("fragt");
    row.seed << paramRow("TRANSFER", "BEARBEITER",
                         Columns{{"PARAMTEXT1", literal("mayer ")}} + unshownColumns({}));
    row.answers = [](Run& run) {
        run.h.script(pressOk());
        // The two blanks after the name are meant: the first belongs to the stored "mayer ", the
        // second to the sentence. A trimmed name would give only one.
        run.ui.expectMessage(mrNo, QStringLiteral("mayer  als Bearbeiter"));
    };
    return row;
}

// A refused clerk keeps the dialog open with what was typed.
UnchangedRow transferClerkTooLong()
{
    UnchangedRow row;
    row.node = 337;
    row.what = QStringLiteral("zu lang bleibt offen");
    row.seed << paramRow("TRANSFER", "BEARBEITER", Columns{{"PARAMTEXT1", literal("MAYER")}});
    row.answers = [](Run& run) {
        // Queued before the script, because the refusal appears while the click below is still
        // being handled.
        run.ui.expectMessage(mrOk, QStringLiteral("höchstens 10 Zeichen"));
        // pressOk cannot be used here, since it records a failure when the dialog stays open, and
        // staying open is what this row expects.
        run.h.script([](QDialog& dialog) {
            auto& input = static_cast<TDlgInputPara&>(dialog);
            // These are 13 characters, three over the limit of 10 named in the message.
            input.input(1)->setText(QStringLiteral("MAYER-MUELLER"));
            dialog.setResult(-1);
            QTest::mouseClick(input.btnOK(), Qt::LeftButton);
            // Both halves matter: the -1 shows that the dialog was neither accepted nor rejected,
            // and the text shows that the refused input was not reset to MAYER.
            if (dialog.result() != -1 || input.input(1)->text() != QLatin1String("MAYER-MUELLER"))
                QTest::qFail("Die Ablehnung hat den Dialog geschlossen oder die Eingabe verloren", __FILE__,
                             __LINE__);
            return int(QDialog::Rejected);
        });
    };
    return row;
}

// Checks that the stored 365 days reach the input before OK is pressed, so a dialog that opened on
// another number would be noticed.
UnchangedRow approvalDays()
{
    UnchangedRow row;
    row.node = 180;
    row.seed << paramRow("TRANSGENEHMZEIT", "1",
                         Columns{{"PARAMINT1", "365"}} + unshownColumns({"PARAMINT1"}));
    row.answers = [](Run& run) { run.h.script(showing(QStringLiteral("edZeitraumTage"), "365", pressOk())); };
    return row;
}

// Three rows feed one dialog. The upper group and the group are checked on screen, including the
// trailing blank of "Zelte ", before OK; the lower group is covered only by the comparison of the
// rows.
UnchangedRow timeRecordingGroups()
{
    UnchangedRow row;
    row.node = 175;
    row.seed << paramRow("ZEITERF", "OBERGRUPPE",
                         Columns{{"PARAMTEXT1", literal("Zelte ")}} + unshownColumns({}))
             << paramRow("ZEITERF", "GRUPPE", Columns{{"PARAMTEXT1", literal("O'Neil Zelte")}})
             << paramRow("ZEITERF", "UNTGRUPPE", Columns{{"PARAMTEXT1", literal("5x10")}});
    row.answers = [](Run& run) {
        run.h.script(showing(QStringLiteral("labOberGruppe"), "Zelte ",
                             showing(QStringLiteral("labGruppe"), "O'Neil Zelte", pressOk())));
    };
    return row;
}

// Seeds two users and stores the second, MAYER. With ADMIN there as well, OK keeps the row only if
// the dialog has selected the stored user and not simply the first.
UnchangedRow reminderUser()
{
    UnchangedRow row;
    row.node = 362;
    row.seed << QStringLiteral("INSERT INTO ~JYVUSER (KURZNAME,VORNAME,NACHNAME,AUSGESCHKENNZ) VALUES "
                               "('ADMIN','Anna','Admin',0)")
             << QStringLiteral("INSERT INTO ~JYVUSER (KURZNAME,VORNAME,NACHNAME,AUSGESCHKENNZ) VALUES "
                               "('MAYER','Max','Mayer',0)")
             << paramRow("AUFTRERINNUSER", "1",
                         Columns{{"PARAMTEXT1", literal("MAYER")}} + unshownColumns({}));
    row.answers = [](Run& run) { run.h.script(pressOk()); };
    return row;
}

// The qualification picker that follows the switch opens on the stored qualification;
// OK on it or a cancel keeps it.
UnchangedRow qualificationKept(int node, const QString& name, bool cancelled)
{
    UnchangedRow row;
    row.node = node;
    // "Stapler" is the second of the two qualifications. A picker that opened on the first would
    // show "Kran" and fail the check.
    row.seed << paramRow(name, "1", Columns{{"PARAMTEXT1", literal("Stapler")}} + unshownColumns({}))
             << paramRow("QUALIFIKATION", "1", {{"PARAMTEXT1", literal("Kran")}})
             << paramRow("QUALIFIKATION", "2", {{"PARAMTEXT1", literal("Stapler")}});
    // Two dialogs are answered in order, first the switch and then the picker. The bool parameter
    // hides the function of the same name, so that one has to be called with its namespace.
    row.answers = [cancelled](Run& run) {
        run.h.script(keepChoice());
        run.h.script(showing(QStringLiteral("fldInput"), "Stapler",
                             cancelled ? dispatchtest::cancelled() : pressOk()));
    };
    row.journal = std::nullopt;
    return row;
}

// Without a row the proposed days are stored; the customers keep theirs.
UnchangedRow customerTolerance()
{
    UnchangedRow row;
    row.node = 271;
    // The customers' 10 and 20 differ from the proposed 45, so overwriting them would show. The
    // expected changes name only the new parameter row.
    row.seed << QStringLiteral("INSERT INTO ~KUN (ADRNR,FaelligkeitsToleranz) VALUES (1,10)")
             << QStringLiteral("INSERT INTO ~KUN (ADRNR,FaelligkeitsToleranz) VALUES (2,20)");
    row.answers = [](Run& run) { run.h.script(showing(QStringLiteral("fldInput1"), "45", pressOk())); };
    row.changes = {QStringLiteral("+JYVPARAM: KUNFTOLERANZ|1|")};
    row.journal = QStringList{dispatchtest::kChanged};
    return row;
}

// One field typed into: the row of that field changes, every other stays as it was.
UnchangedRow oneFieldTyped(int node, const QString& what, const QStringList& seed, int field,
                           const QString& typed, const QStringList& changes,
                           std::optional<QStringList> journal = QStringList{dispatchtest::kChanged})
{
    // The answer goes through typeAndOk, so the node must open a TDlgInputPara. A journal of
    // nullopt can be passed when its text is not known beforehand.
    UnchangedRow row;
    row.node = node;
    row.what = what;
    row.seed = seed;
    row.answers = [field, typed](Run& run) { run.h.script(typeAndOk(field, typed)); };
    row.changes = changes;
    row.journal = std::move(journal);
    return row;
}

// A direct entry whose question is answered so that what is stored stays.
UnchangedRow questionKept(int node, const QStringList& seed, const QString& question, int answer)
{
    UnchangedRow row;
    row.node = node;
    row.seed = seed;
    row.answers = [question, answer](Run& run) { run.ui.expectMessage(answer, question); };
    return row;
}

// A stored value of a row, compared after the run.
std::function<void(Run&)> keeps(const QString& name, const QString& variant, const QString& column,
                                const QString& value)
{
    // The arguments are captured as copies because the check runs later. Mind the order: keeps
    // takes the column third, while value() wants it first.
    return [name, variant, column, value](Run& run) {
        QCOMPARE(run.h.value(column, name, variant).toString(), value);
    };
}

// Used for the seed and for both checks, so the apostrophe and the two trailing blanks are
// compared exactly.
const QString kChapter = QStringLiteral("Zusatz'kapitel  ");

// With flag 0 the chapter is only confirmed and the row must stay. With a flag above 0 the radio
// button at that index is clicked first, and the row must change in its flag but not in its text.
UnchangedRow extraChapter(const QString& what, int flag)
{
    UnchangedRow row;
    row.node = 19;
    row.what = what;
    row.seed << paramRow("EXTRAPOSTEXT", "1",
                         Columns{{"PARAMTEXT1", literal(kChapter)}, {"PARAMINT1", "0"}} + unshownColumns({}));
    row.answers = [flag](Run& run) {
        run.h.script(showing(QStringLiteral("editKapitelBezeichnung"), kChapter, [flag](QDialog& dialog) {
            dialog.show();
            if (flag > 0) {
                // The click goes to a point near the button's left edge instead of the default
                // centre, because a radio button reacts only on its indicator and label, and the
                // centre of a wide one can lie beyond them. An index past the last button clicks
                // nothing.
                const auto buttons = dialog.findChildren<QRadioButton*>();
                if (flag < buttons.size())
                    QTest::mouseClick(buttons.at(flag), Qt::LeftButton, {}, QPoint(4, 4));
            }
            return pressOk()(dialog);
        }));
    };
    if (flag > 0) {
        // A rewritten row appears as its old form gone and its new form added. This pair says only
        // that the row differs, so verify looks at the columns one by one.
        row.changes = {QStringLiteral("-JYVPARAM: EXTRAPOSTEXT|1|"),
                       QStringLiteral("+JYVPARAM: EXTRAPOSTEXT|1|")};
        row.verify = [](Run& run) {
            QCOMPARE(run.h.value("PARAMTEXT1", "EXTRAPOSTEXT", "1").toString(), kChapter);
            // The 1 is fixed, so this check fits flag 1, the only value above 0 that ownRows
            // passes.
            QCOMPARE(run.h.value("PARAMINT1", "EXTRAPOSTEXT", "1").toInt(), 1);
        };
    }
    return row;
}

// Yes to the group-key numbering: the widths asked next are left as stored.
UnchangedRow groupKeyNumbering()
{
    UnchangedRow row;
    row.node = 16;
    // Three different widths, so that mixing up two of the columns would change the row.
    row.seed << paramRow("AUTOARTNR", "GRUPPE",
                         Columns{{"PARAMINT1", "2"}, {"PARAMINT2", "3"}, {"PARAMINT3", "4"}} +
                             unshownColumns({}));
    row.answers = [](Run& run) {
        run.ui.expectMessage(mrYes, QStringLiteral("Gruppen-Sort.-Kennzeichen"));
        run.h.script(pressOk());
    };
    row.journal = std::nullopt;
    return row;
}

// The standard font chosen again: stored as it was, the restart said.
UnchangedRow standardFont()
{
    UnchangedRow row;
    row.node = 27;
    row.seed << paramRow("SCHRIFT", "TEXT",
                         Columns{{"PARAMTEXT1", literal("O'Neil Sans ")},
                                 {"PARAMINT1", "11"},
                                 {"PARAMINT2", "1"},
                                 {"PARAMINT3", "0"}} +
                             unshownColumns({}));
    // The font must equal the seeded columns, with 11 points, bold and the trailing blank in the
    // family name. The font dialog comes first, then the question about the restart.
    row.answers = [](Run& run) {
        QFont font(QStringLiteral("O'Neil Sans "));
        font.setPointSize(11);
        font.setBold(true);
        run.ui.expectFont(font);
        run.ui.expectMessage(mrYes, QStringLiteral("Neustart"));
    };
    row.journal = QStringList{dispatchtest::kChanged};
    return row;
}

// Yes to the multi-warehouse system that is on, with a branch: nothing to create.
UnchangedRow multiWarehouse()
{
    UnchangedRow row;
    row.node = 53;
    // The switch row is already there, so Yes writes what is stored, and the branch NORD means
    // that one exists.
    row.seed << paramRow("MULTILAGER", "1", unshownColumns({}))
             << QStringLiteral("INSERT INTO ~FILIALEN (FILIALE,BEZEICHNUNG) VALUES ('NORD','Nord')");
    row.answers = [](Run& run) {
        run.ui.expectMessage(mrYes, QStringLiteral("MultiLager-System aktivieren?"));
    };
    row.journal = QStringList{QStringLiteral("Wurde aktiviert")};
    return row;
}

// The row made from the entry, with the changes the entry makes on every OK.
UnchangedRow madeRowChanging(int node, const QStringList& changes)
{
    // The result of find() is dereferenced without a check, so the node must be in the table.
    UnchangedRow row = madeRow(node, *standardDispatchTable().find(node));
    row.changes = changes;
    return row;
}

// A picker answered with the folder stored (the entry's own form of it).
UnchangedRow folderKept(int node, const QString& name, const QString& variant, const QString& stored,
                        const QString& answer, const QStringList& messages,
                        std::optional<QStringList> journal)
{
    UnchangedRow row;
    row.node = node;
    row.seed << paramRow(name, variant,
                         Columns{{"PARAMTEXT1", literal(stored)}} + unshownColumns({"PARAMTEXT1"}));
    row.answers = [answer, messages](Run& run) {
        QDir().mkpath(answer);
        // Set for every caller, whether or not its entry reads this path.
        run.h.state.s_Auftragsorientierter_Kundenordner_Basispfad = answer;
        // The first message is expected before the folder dialog and the rest after it. With two
        // messages that is one on each side; with an empty list mid() gives nothing and only the
        // dialog remains.
        for (const QString& message : messages.mid(0, 1))
            run.ui.expectMessage(mrOk, message);
        run.ui.expectExistingDirectory(answer);
        for (const QString& message : messages.mid(1))
            run.ui.expectMessage(mrOk, message);
    };
    row.journal = std::move(journal);
    return row;
}

// A choice answered with its stored item; the rows seeded as given.
UnchangedRow choiceKept(int node, const QStringList& seed, std::optional<QStringList> journal)
{
    UnchangedRow row;
    row.node = node;
    row.seed = seed;
    row.answers = [](Run& run) { run.h.script(keepChoice()); };
    row.journal = std::move(journal);
    return row;
}

// The hand-written rows, for nodes whose seed, answers or expected changes do not follow from the
// entry. A node named here gets no made row in entryRows, so nodes that need a made row with small
// changes, such as 55, 147 and 288, call madeRow from here.
QList<UnchangedRow> ownRows()
{
    const Columns unshown = unshownColumns({"PARAMTEXT1"});
    QList<UnchangedRow> rows{
        groupKeyNumbering(),
        standardFont(),
        multiWarehouse(),
        testMail(),
        numericNumbering(),
        priceLevelAsks(),
        transferClerkAsks(),
        transferClerkTooLong(),
        approvalDays(),
        timeRecordingGroups(),
        reminderUser(),
        qualificationKept(258, "AUSLAGGENPFL", true),
        qualificationKept(259, "AUSKONTRPFL", false),
        qualificationKept(260, "AUSVERLAPFL", true),
        customerTolerance(),
        questionKept(205,
                     {paramRow("AUTOMAILAUFDISP", "1", unshownColumns({})),
                      paramRow("AUTOEMAIL", "EAUFTDISP", {{"PARAMTEXT1", literal("dispo@x.de")}})},
                     QStringLiteral("NICHT senden?"), mrNo),
        questionKept(316, {}, QStringLiteral("Test-Mail mit SMTP/SSL"), mrNo),
        questionKept(363, {paramRow("AUFTRERINNUSER", "1", {{"PARAMTEXT1", literal("MAYER")}})},
                     QStringLiteral("User \"MAYER\""), mrNo)};
    // Input 2 is the town. The neighbours hold blanks and a line break on purpose: they are not in
    // the expected changes, so trimming them while saving would fail the row.
    rows << oneFieldTyped(
        218, QStringLiteral("Ort geändert"),
        {paramRow("HOMEADRESS", "PLZ", Columns{{"PARAMTEXT1", literal(" 01234 ")}}),
         paramRow("HOMEADRESS", "ORT", Columns{{"PARAMTEXT1", literal("Alt")}}),
         paramRow("HOMEADRESS", "STR", Columns{{"PARAMTEXT1", literal("Weg 1\r\n")}})},
        2, QStringLiteral("Neustadt"),
        {QStringLiteral("-JYVPARAM: HOMEADRESS|ORT|"), QStringLiteral("+JYVPARAM: HOMEADRESS|ORT|")});
    rows << oneFieldTyped(
        220, QStringLiteral("PLZ geändert"),
        {paramRow("LIEFADRESS", "ADR", Columns{{"PARAMTEXT1", literal("Lager O'Neil ")}}),
         paramRow("LIEFADRESS", "PLZ", Columns{{"PARAMTEXT1", literal("01234")}}),
         paramRow("LIEFADRESS", "ORT", Columns{{"PARAMTEXT1", literal(" Ort")}}),
         paramRow("LIEFADRESS", "STR", Columns{{"PARAMTEXT1", literal("Weg 1\r\n")}})},
        2, QStringLiteral("04321"),
        {QStringLiteral("-JYVPARAM: LIEFADRESS|PLZ|"), QStringLiteral("+JYVPARAM: LIEFADRESS|PLZ|")});
    // Only the third input is typed into, yet all three rows are expected to be rewritten.
    rows << oneFieldTyped(
        267, QStringLiteral("Stunden geändert"),
        {paramRow("ERINNWEITER", "FUNKTION", Columns{{"PARAMTEXT1", literal(" Lager's ")}} + unshown),
         paramRow("ERINNWEITER", "ANPERS", Columns{{"PARAMTEXT1", literal("mayer ")}}),
         paramRow("ERINNWEITER", "FUNKTIONSTD", Columns{{"PARAMINT1", "6"}})},
        3, QStringLiteral("12"),
        // The texts keep their characters; they get the entry's description.
        {QStringLiteral("-JYVPARAM: ERINNWEITER|FUNKTION|"),
         QStringLiteral("+JYVPARAM: ERINNWEITER|FUNKTION|"), QStringLiteral("-JYVPARAM: ERINNWEITER|ANPERS|"),
         QStringLiteral("+JYVPARAM: ERINNWEITER|ANPERS|"),
         QStringLiteral("-JYVPARAM: ERINNWEITER|FUNKTIONSTD|"),
         QStringLiteral("+JYVPARAM: ERINNWEITER|FUNKTIONSTD|")});
    // The expected changes show only that the rows were replaced, not that their texts survived,
    // so these are compared here. last() means the row just added, so this must stay directly
    // behind it.
    rows.last().verify = [](Run& run) {
        QCOMPARE(run.h.value("PARAMTEXT1", "ERINNWEITER", "FUNKTION").toString(),
                 QStringLiteral(" Lager's "));
        QCOMPARE(run.h.value("PARAMTEXT1", "ERINNWEITER", "ANPERS").toString(), QStringLiteral("mayer "));
    };
    UnchangedRow wages = oneFieldTyped(
        285, QStringLiteral("Zuschlag geändert"),
        {paramRow("LOHNZUSCHLAG", "PARAM",
                  {{"PARAMTEXT1", literal(" 19:00 ")},
                   {"PARAMTEXT2", literal("05'00")},
                   {"PARAMTEXT3", literal("25")},
                   {"PARAMTEXT4", literal("100\r\n")}})},
        3, QStringLiteral("30"),
        {QStringLiteral("-JYVPARAM: LOHNZUSCHLAG|PARAM|"), QStringLiteral("+JYVPARAM: LOHNZUSCHLAG|PARAM|")},
        std::nullopt);
    // All four values share one row, so changing the third replaces the row as a whole. Each
    // column is compared to show that the other three kept their blanks, apostrophe and line
    // break.
    wages.verify = [](Run& run) {
        QCOMPARE(run.h.value("PARAMTEXT1", "LOHNZUSCHLAG", "PARAM").toString(), QStringLiteral(" 19:00 "));
        QCOMPARE(run.h.value("PARAMTEXT2", "LOHNZUSCHLAG", "PARAM").toString(), QStringLiteral("05'00"));
        QCOMPARE(run.h.value("PARAMTEXT3", "LOHNZUSCHLAG", "PARAM").toString(), QStringLiteral("30"));
        QCOMPARE(run.h.value("PARAMTEXT4", "LOHNZUSCHLAG", "PARAM").toString(), QStringLiteral("100\r\n"));
    };
    rows << wages;
    // The percentage is seeded with a point, as SQL wants it, and typed with a comma, as the user
    // does. The long text beside it must come through whole, which the verify below checks.
    UnchangedRow insurance = oneFieldTyped(
        359, QStringLiteral("Prozent geändert"),
        {paramRow("AUFTRVERSICHVK", "1",
                  {{"PARAMTEXT1", literal(" Versicherung's Text, länger als fünfzig Zeichen insgesamt ")},
                   {"PARAMFLOAT1", "2.5"}})},
        2, QStringLiteral("3,5"),
        {QStringLiteral("-JYVPARAM: AUFTRVERSICHVK|1|"), QStringLiteral("+JYVPARAM: AUFTRVERSICHVK|1|")});
    insurance.verify = keeps("AUFTRVERSICHVK", "1", "PARAMTEXT1",
                             " Versicherung's Text, länger als fünfzig Zeichen insgesamt ");
    // The enhanced shortage handling switches the automatic dispo check on again.
    rows << madeRowChanging(55, {QStringLiteral("+JYVPARAM: AUTODISPO|1|")});
    // Each confirmation of the insurance's VAT is recorded with its user and time.
    rows << madeRowChanging(147, {QStringLiteral("+JYVPARAM: VERSICHERMWST|0|")});
    rows << choiceKept(132, {paramRow("PROJNRMANUEL", "1", unshownColumns({}))}, std::nullopt)
         << choiceKept(282, {paramRow("AUTORECH", "PARAM", Columns{{"PARAMINT1", "3"}} + unshownColumns({}))},
                       std::nullopt);
    const QString folder = QDir::temp().filePath(QStringLiteral("qnadmin-unchangedok/O'Neil"));
    // Node 209 shows the same message before and after the folder dialog, hence two entries. Node
    // 333 shows none, and its path is stored and answered with a trailing slash.
    rows << folderKept(209, "AUFTRORIEN", "PFAD", folder, folder,
                       {QStringLiteral("vorgesehene Verzeichnis"), QStringLiteral("vorgesehene Verzeichnis")},
                       QStringList{dispatchtest::kChanged})
         << folderKept(333, "DMS", "PATH", folder + QLatin1Char('/'), folder + QLatin1Char('/'), {},
                       QStringList{QStringLiteral("Parameter wurde bearbeitet")});
    UnchangedRow subFolders = madeRow(288, *standardDispatchTable().find(288));
    // The seed made from the entry is kept and only the answers are replaced: this node first
    // shows a message with the base path, so the folder must exist and be in the program state
    // before OK.
    subFolders.answers = [folder](Run& run) {
        QDir().mkpath(folder);
        run.h.state.s_Auftragsorientierter_Kundenordner_Basispfad = folder;
        run.ui.expectMessage(mrOk, QStringLiteral("Basispfad"));
        run.h.script(pressOk());
    };
    rows << subFolders;
    rows << insurance << extraChapter({}, 0) << extraChapter(QStringLiteral("Druckkennzeichen geändert"), 1);
    return rows;
}

// Editor nodes whose rows are in UnchangedOkEditorRows.cpp.
bool editorFileNode(int node, const EntrySpec& entry)
{
    if (node == 279) // the signature editors, opened by a direct entry
        return true;
    // These four editors have their rows in this file: extraChapter, timeRecordingGroups,
    // approvalDays and reminderUser.
    return std::holds_alternative<EditorSpec>(entry) && !QList<int>{19, 175, 180, 362}.contains(node);
}

} // namespace

// Returns the hand-written rows first, then one made row in node order for each remaining entry
// that does not belong to the editor rows.
QList<UnchangedRow> entryRows()
{
    QList<UnchangedRow> rows = ownRows();
    // A set, since a node can have several rows of its own, as 19 and 337 do.
    QSet<int> covered;
    for (const UnchangedRow& row : rows)
        covered.insert(row.node);
    // Kept in a local variable because find() returns pointers that are used through the loop. The
    // rows copy what they need, so the table may go when the function returns.
    const DispatchTable table = standardDispatchTable();
    // The range is fixed: an entry with a node above 375 gets no made row until this bound is
    // raised. Numbers without an entry give a null pointer and are skipped.
    for (int node = 1; node <= 375; ++node) {
        const EntrySpec* entry = table.find(node);
        if (!entry || covered.contains(node) || editorFileNode(node, *entry))
            continue;
        rows << madeRow(node, *entry);
    }
    return rows;
}

} // namespace unchangedok
