/*
 * Loads, checks and stores lists whose table, columns and keys are described by a ListDeclaration.
 * loadListRows() returns the cell texts together with the stored values and keys; parseListRows()
 * turns the edited cells into records and takes cells left as shown from the stored values.
 * keepReadKeys() can then give the records their old keys, and saveList() deletes, updates and
 * inserts in one transaction. Rows and their stored counterparts are matched by index, so the
 * ListAsRead handed on must come from the load that filled the grid.
 */
#include "dialogs/ListDeclaration.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/ExactSqlValue.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/xBibMessages.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace {

const QString kVariantField = QStringLiteral("PARAMVARIANTE");
const QString kInt1Field = QStringLiteral("PARAMINT1");
const QString kComma = QStringLiteral(",");

QString tableOf(const ListDeclaration& spec)
{
    return spec.ownTable() ? spec.table : QStringLiteral("JYVPARAM");
}

// Characters the column holds; 0 for no limit.
int widthOf(const ListDeclaration& spec, const ListColumn& column)
{
    // A column's own maxChars goes before the width of the JYVPARAM column. A column of another
    // table has no limit unless maxChars is set.
    if (column.maxChars > 0)
        return column.maxChars;
    return spec.ownTable() ? 0 : jyvParamTextWidth(column.field);
}

bool stored(const ListColumn& column)
{
    // A label exists only in the grid: select, insert and update all leave it out.
    return column.kind != ListCellKind::Label;
}

QString tooLong(const ListColumn& column, int width, const QString& text)
{
    if (column.tooLongMessage.isEmpty())
        return inputTooLongMessage(column.title, width);
    return xMessageText(column.tooLongMessage, {text});
}

QString valueText(const ListColumn& column, const QVariant& value, bool asRead)
{
    // A value left as read skips the conversion by kind, which would turn a stored null into 0 in
    // an integer column.
    if (asRead)
        return exactSqlValue(value);
    switch (column.kind) {
    case ListCellKind::Integer:
        return GetSQLInt(value.toInt());
    case ListCellKind::QuotedInteger:
        return GetSQLString(QString::number(value.toInt()));
    case ListCellKind::Text:
    case ListCellKind::Label:
        break;
    }
    return GetSQLString(value.toString());
}

QString variantText(const ListDeclaration& spec, const ListRecord& record)
{
    // A record that carries read keys repeats its stored variant, whatever its position. Otherwise
    // position 3 gives the text 03 for QuotedPosition, the number 3 for Position, the text 3 for
    // PositionText, the number 4 for RowNumber and the text 04 for QuotedRowNumber.
    if (record.read)
        return GetSQLStringExact(record.read->variant);
    switch (spec.variant) {
    case ListVariant::QuotedPosition:
        return GetSQLString(QString::asprintf("%.2d", record.position));
    case ListVariant::Position:
        return GetSQLInt(record.position);
    case ListVariant::PositionText:
        return GetSQLString(QString::number(record.position));
    case ListVariant::RowNumber:
        return GetSQLInt(record.position + 1);
    case ListVariant::QuotedRowNumber:
        return GetSQLString(QString::asprintf("%.2d", record.position + 1));
    case ListVariant::KeyColumn:
        // The variant is one of the list's own cells here, so it follows what the user typed
        // unless the cell was left as shown.
        for (int c = 0; c < spec.columns.size(); ++c)
            if (spec.columns.at(c).field == kVariantField)
                return record.valueAsRead(c) ? exactSqlValue(record.values.value(c))
                                             : GetSQLString(record.values.value(c).toString());
        break;
    case ListVariant::None:
        break;
    }
    return {};
}

// The variant of the row at a zero-based position as stored; empty for variants
// not made from the position.
QString positionVariant(const ListDeclaration& spec, int position)
{
    // The texts must match what variantText() stores, because the load finds the grid row of a
    // stored row by them and the delete picks its rows by them. Position 0 gives "00", "0", "0",
    // "1" and "01" in the order of the cases.
    switch (spec.variant) {
    case ListVariant::QuotedPosition:
        return QString::asprintf("%.2d", position);
    case ListVariant::Position:
    case ListVariant::PositionText:
        return QString::number(position);
    case ListVariant::RowNumber:
        return QString::number(position + 1);
    case ListVariant::QuotedRowNumber:
        return QString::asprintf("%.2d", position + 1);
    case ListVariant::KeyColumn:
    case ListVariant::None:
        break;
    }
    return {};
}

// The stored kept columns by the deciding text of their row.
std::map<QString, QVariantList> readKept(AdoQuery* qry, const ListDeclaration& spec)
{
    std::map<QString, QVariantList> kept;
    const QString decidingField = spec.columns.at(spec.decidingColumn).field;
    xQueryReset reset(qry);
    OpenQryAdo(qry, {QStringLiteral("Select ") + decidingField + kComma + spec.keptColumns.join(kComma) +
                     QStringLiteral(" FROM ~") + tableOf(spec) + QStringLiteral(" WHERE PARAMNAME=") +
                     GetSQLString(spec.paramName)});
    for (; !qry->eof(); qry->next()) {
        QVariantList values;
        for (const QString& field : spec.keptColumns)
            values.append(qry->fieldByName(field).value());
        // emplace keeps the first entry, so when two rows share a deciding text the columns of the
        // one read first are used.
        kept.emplace(qry->fieldByName(decidingField).value().toString(), values);
    }
    return kept;
}

QString int1Text(const ListDeclaration& spec, const ListRecord& record)
{
    // A PARAMINT1 that was null when read is written as NULL again and does not become 0.
    if (record.read)
        return record.read->int1.isNull() ? QStringLiteral("NULL")
                                          : GetSQLInt(record.read->int1.toLongLong());
    return GetSQLInt(spec.int1 == ListInt1::Position ? record.position : record.position + 1);
}

void applyPreset(const ListDeclaration& spec, int row, QStringList& cells)
{
    // Only a blank deciding cell is filled, and only where the row has a preset; a stored text is
    // never replaced.
    if (cells.value(spec.decidingColumn).trimmed().isEmpty() && !spec.presets.value(row).isEmpty())
        cells[spec.decidingColumn] = spec.presets.at(row);
}

// Sorts the rows by the number of their variant; variants that are no number
// follow in the order read.
void sortByVariantNumber(QList<QStringList>& rows, ListAsRead& read)
{
    // Every entry of read must be set here. That holds because inPositionOrder() is false for
    // rowsAtVariant lists, the only ones loaded with gaps.
    const auto number = [&](int row) {
        bool ok = false;
        const qint64 value = read.at(row)->keys.variant.trimmed().toLongLong(&ok);
        // The flag comes first in the pair, and false sorts before true, so numbers go ahead of
        // other texts. Variants "10", "x" and "2" end up as "2", "10", "x", while a text order
        // would put "10" before "2".
        return std::pair<bool, qint64>(!ok, ok ? value : 0);
    };
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted instead of the rows, so that the cells and their stored counterparts can
    // be moved by the same order and stay paired.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return number(a) < number(b); });
    QList<QStringList> sortedRows;
    ListAsRead sortedRead;
    for (const int i : order) {
        sortedRows.append(rows.at(i));
        sortedRead.append(read.at(i));
    }
    rows = sortedRows;
    read = sortedRead;
}

// The column bound to PARAMVARIANTE, or -1.
int keyColumn(const ListDeclaration& spec)
{
    for (int c = 0; c < spec.columns.size(); ++c)
        if (spec.columns.at(c).field == kVariantField)
            return c;
    return -1;
}

// Whether the variant or PARAMINT1 of a row is made from its position.
bool keyedByPosition(const ListDeclaration& spec)
{
    // Position 0 serves as a probe: positionVariant() gives a text for it exactly when the variant
    // is made from the position.
    return spec.int1 != ListInt1::None || !positionVariant(spec, 0).isEmpty();
}

// The stored row shown at a grid row, if any.
const ListReadRow* readRowAt(const ListAsRead& asRead, int row)
{
    // A row added below the loaded ones and a gap row both give null, and so count as typed
    // throughout.
    return row < asRead.size() && asRead.at(row) ? &*asRead.at(row) : nullptr;
}

bool cellAsRead(const ListReadRow* before, const QStringList& cells, int column)
{
    // The comparison is exact, without trimming: a blank added to a cell already makes it a typed
    // one.
    return before && cells.value(column) == before->shown.value(column);
}

QString uniqueKey(const QVariant& value)
{
    // Trimming and upper case make "abc " and "ABC" the same entry.
    return value.toString().trimmed().toUpper();
}

// The values of unique columns left as read, by column: the typed values must not
// repeat them, wherever they stand.
std::map<int, std::map<QString, int>>
valuesAsRead(const ListDeclaration& spec, const QList<QStringList>& rows, const ListAsRead& asRead, int count)
{
    std::map<int, std::map<QString, int>> seen;
    for (int row = 0; row < count; ++row) {
        const ListReadRow* before = readRowAt(asRead, row);
        for (int c = 0; c < spec.columns.size(); ++c)
            if (spec.columns.at(c).unique && cellAsRead(before, rows.at(row), c))
                seen[c].emplace(uniqueKey(before->values.value(c)), row);
    }
    return seen;
}

// A row read and left entirely as shown: stored again with its values as read.
ListRecord recordAsRead(int row, const ListReadRow& before)
{
    // The stored keys stay empty at this point; only keepReadKeys() fills them in.
    ListRecord record{row, before.values, std::nullopt, {}};
    record.asRead = QList<bool>(before.values.size(), true);
    return record;
}

// The columns the load reads: the list's own, and the keys a row was stored with.
QStringList selectedFields(const ListDeclaration& spec)
{
    QStringList fields;
    for (const ListColumn& column : spec.columns)
        if (stored(column))
            fields.append(column.field);
    // The keys are read along even when no column shows them, since keepReadKeys() needs them. The
    // test with contains() avoids selecting a field twice when a list column is bound to it.
    if (!spec.ownTable() && spec.variant != ListVariant::None && !fields.contains(kVariantField))
        fields.append(kVariantField);
    if (!spec.ownTable() && spec.int1 != ListInt1::None && !fields.contains(kInt1Field))
        fields.append(kInt1Field);
    return fields;
}

} // namespace

bool inPositionOrder(const ListDeclaration& spec)
{
    // Only lists of JYVPARAM loaded by PARAMVARIANTE qualify. For them the row order means the
    // number in the variant, so loadListRows() sorts again after reading. Lists with rowsAtVariant
    // are placed by their variant and need no sorting.
    if (spec.ownTable() || spec.rowsAtVariant || spec.loadOrder != kVariantField)
        return false;
    switch (spec.variant) {
    case ListVariant::QuotedPosition:
    case ListVariant::Position:
    case ListVariant::PositionText:
    case ListVariant::RowNumber:
    case ListVariant::QuotedRowNumber:
        return true;
    case ListVariant::KeyColumn:
    case ListVariant::None:
        break;
    }
    return false;
}

QStringList listTitles(const ListDeclaration& spec)
{
    QStringList titles;
    for (const ListColumn& column : spec.columns)
        titles.append(column.title);
    return titles;
}

QString storedText(const QString& typed)
{
    QString text = typed.trimmed();
    // Apostrophes become acute accents in plain text. RTF text is left alone because its \'xx
    // sequences stand for characters and would be destroyed.
    if (!text.contains(QLatin1String("\\rtf")))
        text.replace(QLatin1Char('\''), QChar(0x00B4));
    return text;
}

ListParsed parseListRows(const ListDeclaration& spec, const QList<QStringList>& rows,
                         const ListAsRead& asRead)
{
    const QStringList titles = listTitles(spec);
    ListParsed parsed;
    // Grid rows past spec.rows have no variant to be stored under when rows sit at fixed variants,
    // so they are not parsed.
    const int count = spec.rowsAtVariant ? qMin(int(rows.size()), spec.rows) : int(rows.size());
    std::map<int, std::map<QString, int>> seen =
        valuesAsRead(spec, rows, asRead, count); // column -> value -> row
    for (int row = 0; row < count; ++row) {
        const QStringList& cells = rows.at(row);
        const ListReadRow* before = readRowAt(asRead, row);
        // A row left entirely as shown skips every check below. A stored text that is too long or
        // a blank deciding cell therefore does not block the saving of other rows.
        if (before && cells == before->shown) {
            parsed.records.append(recordAsRead(row, *before));
            continue;
        }
        const QString preset = spec.presets.value(row);
        // Without a deciding text or a preset the row gives no record. If it was stored before,
        // nothing spares it from the delete in saveList(), so clearing the deciding cell is how a
        // row is removed.
        if (cells.value(spec.decidingColumn).trimmed().isEmpty() && preset.isEmpty())
            continue;
        GridRowReader reader(cells, row, titles);
        // The position is the grid row and not the number of records so far: with row 1 blank, the
        // records of rows 0 and 2 get the positions 0 and 2.
        ListRecord record{row, {}, std::nullopt, {}};
        for (int c = 0; c < spec.columns.size(); ++c) {
            const ListColumn& column = spec.columns.at(c);
            QVariant value;
            QString key;
            const bool asShown = column.kind != ListCellKind::Label && cellAsRead(before, cells, c);
            // One flag is added per column, labels included, so that the flags and the values keep
            // the same index as spec.columns.
            record.asRead.append(asShown);
            if (asShown) {
                record.values.append(before->values.value(c));
                continue;
            }
            if (column.kind == ListCellKind::Integer || column.kind == ListCellKind::QuotedInteger) {
                value = reader.integer(c);
                key = value.toString();
            } else if (column.kind == ListCellKind::Text) {
                QString text = storedText(cells.value(c));
                // Clearing the deciding cell of a row with a preset brings the preset back; it
                // then passes through the same upper-casing and width check as typed text.
                if (text.isEmpty() && c == spec.decidingColumn)
                    text = preset;
                if (column.upperCase)
                    text = text.toUpper();
                // The width is checked after upper-casing because that can lengthen a text:
                // "Straße" has 6 characters, "STRASSE" has 7.
                const int width = widthOf(spec, column);
                if (width > 0 && text.size() > width) {
                    // A text that is too long ends in one of three ways: it is cut and a notice is
                    // added, it is refused with the row's name in front, or the column's own
                    // message ends the parse at once. The last happens only while the row has no
                    // earlier problem, so the first bad cell is still the one reported.
                    if (column.length == ListLength::CutAndReport) {
                        parsed.notices.append(tooLong(column, width, text));
                        text = text.left(width);
                    } else if (column.tooLongMessage.isEmpty()) {
                        reader.refuse(c, tooLong(column, width, text), false);
                    } else if (!reader.problem()) {
                        parsed.records.clear();
                        parsed.problem = GridProblem{row, c, tooLong(column, width, text)};
                        return parsed;
                    }
                }
                value = text;
                key = text.toUpper();
            }
            // The key was built after any cut, so with a width of 3 "ABCD" and "ABCE" both count
            // as "ABC" and the second is refused. A typed value is also compared with values left
            // as read further down, because those were collected before the loop.
            if (column.unique && !reader.problem()) {
                auto& values = seen[c];
                if (const auto found = values.find(key); found != values.end())
                    reader.refuse(c, QStringLiteral("\"%1\" steht schon in Zeile %2; jeder Eintrag darf nur "
                                                    "einmal vorkommen (Groß-/Kleinschreibung zählt nicht).")
                                         .arg(value.toString())
                                         .arg(found->second + 1));
                else
                    values.emplace(key, row);
            }
            record.values.append(value);
        }
        // The first refused row ends the parse without records, so a caller gets either the whole
        // list or a problem, never a part of the list.
        if (reader.problem()) {
            parsed.records.clear();
            parsed.notices.clear();
            parsed.problem = reader.problem();
            return parsed;
        }
        parsed.records.append(record);
    }
    return parsed;
}

QStringList listSelect(const ListDeclaration& spec)
{
    const QStringList fields = selectedFields(spec);
    QString sql = QStringLiteral("Select ") + fields.join(kComma) + QStringLiteral(" FROM ~") + tableOf(spec);
    if (!spec.ownTable())
        sql += QStringLiteral(" WHERE PARAMNAME=") + GetSQLString(spec.paramName);
    // Rows the delete spares are no rows of the list.
    if (!spec.ownTable() && !spec.deleteCondition.isEmpty())
        sql += QStringLiteral(" AND ") + spec.deleteCondition;
    if (!spec.loadOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + spec.loadOrder;
    return {sql};
}

QStringList listDelete(const ListDeclaration& spec)
{
    QString sql = QStringLiteral("DELETE FROM ~") + tableOf(spec);
    // The condition 1 = 1 is true for every row; it is there so that what follows can begin with
    // AND. Without a deleteCondition the whole own table is emptied.
    sql += spec.ownTable() ? QStringLiteral(" WHERE 1 = 1")
                           : QStringLiteral(" WHERE PARAMNAME=") + GetSQLString(spec.paramName);
    if (!spec.deleteCondition.isEmpty())
        sql += QStringLiteral(" AND ") + spec.deleteCondition;
    if (spec.rowsAtVariant && spec.rows > 0) {
        // Rows at variants the grid has no row for were not shown: they stay.
        QStringList variants;
        // With 3 rows and QuotedRowNumber the delete is limited to the variants '01', '02' and
        // '03'.
        for (int row = 0; row < spec.rows; ++row)
            variants.append(GetSQLString(positionVariant(spec, row)));
        sql += QStringLiteral(" AND ") + kVariantField + QStringLiteral(" IN (") + variants.join(kComma) +
               QLatin1Char(')');
    }
    // The statement must end inside its WHERE clause, since saveList() appends another AND to the
    // last string.
    return {sql};
}

QStringList listInsert(const ListDeclaration& spec, const ListRecord& record, const QVariantList& kept)
{
    // The two lists are filled in pairs; a field added without its value would shift all values
    // after it.
    QStringList fields;
    QStringList values;
    if (!spec.ownTable()) {
        fields.append(QStringLiteral("PARAMNAME"));
        values.append(GetSQLString(spec.paramName));
    }
    if (spec.variant != ListVariant::None) {
        fields.append(kVariantField);
        values.append(variantText(spec, record));
    }
    for (int c = 0; c < spec.columns.size(); ++c) {
        const ListColumn& column = spec.columns.at(c);
        // PARAMVARIANTE is left to variantText() above, since an INSERT that names a column twice
        // fails.
        if (!stored(column) || column.field == kVariantField)
            continue;
        fields.append(column.field);
        values.append(valueText(column, record.values.value(c), record.valueAsRead(c)));
    }
    if (spec.int1 != ListInt1::None) {
        fields.append(kInt1Field);
        values.append(int1Text(spec, record));
    }
    // A text with no kept values adds none of these columns, so the database fills them with their
    // defaults.
    for (int k = 0; k < kept.size() && k < spec.keptColumns.size(); ++k) {
        fields.append(spec.keptColumns.at(k));
        values.append(exactSqlValue(kept.at(k)));
    }
    return {QStringLiteral("INSERT INTO ~") + tableOf(spec) + QStringLiteral(" (") + fields.join(kComma) +
            QStringLiteral(") VALUES(") + values.join(kComma) + QStringLiteral(")")};
}

QList<QStringList> loadListRows(AdoQuery* qry, const ListDeclaration& spec, int* notShown, ListAsRead* asRead)
{
    if (notShown)
        *notShown = 0;
    const bool byNumber = inPositionOrder(spec);
    const QStringList fields = selectedFields(spec);
    const bool withVariant = fields.contains(kVariantField);
    const bool withInt1 = fields.contains(kInt1Field);
    ListAsRead read;
    xQueryReset reset(qry);
    OpenQryAdo(qry, listSelect(spec));
    std::map<QString, int> rowOfVariant;
    if (spec.rowsAtVariant)
        for (int row = 0; row < spec.rows; ++row)
            rowOfVariant.emplace(positionVariant(spec, row), row);
    QList<QStringList> rows;
    for (; !qry->eof(); qry->next()) {
        int row = int(rows.size());
        if (spec.rowsAtVariant) {
            // The variant must match as text: a stored "1" does not find the row of "01" and is
            // counted in notShown.
            const auto found = rowOfVariant.find(xGetFieldAsString(qry, kVariantField));
            if (found == rowOfVariant.end()) {
                if (notShown)
                    ++*notShown;
                continue;
            }
            row = found->second;
            // Gaps are filled with blank rows that have no stored counterpart. If the first row
            // read belongs at position 2, rows 0 to 2 are created and only the last is filled
            // below.
            while (rows.size() <= row) {
                rows.append(QStringList(spec.columns.size(), QString()));
                read.append(std::nullopt);
            }
        }
        QStringList cells;
        ListReadRow stored;
        for (int c = 0; c < spec.columns.size(); ++c) {
            const ListColumn& column = spec.columns.at(c);
            // The raw value is kept beside the cell text, so that an untouched cell can be written
            // back unchanged even where the text shows less than the value.
            stored.values.append(column.kind == ListCellKind::Label ? QVariant()
                                                                    : qry->fieldByName(column.field).value());
            switch (column.kind) {
            case ListCellKind::Label:
                cells.append(QString());
                break;
            case ListCellKind::Integer:
            case ListCellKind::QuotedInteger:
                cells.append(QString::number(xGetFieldAsInteger(qry, column.field)));
                break;
            case ListCellKind::Text:
                cells.append(xGetFieldAsString(qry, column.field));
                break;
            }
        }
        if (withVariant)
            stored.keys.variant = qry->fieldByName(kVariantField).value().toString();
        if (withInt1)
            stored.keys.int1 = qry->fieldByName(kInt1Field).value();
        // A preset belongs to a grid row, and in a list sorted by number that row is known only
        // after the sorting below.
        if (!byNumber)
            applyPreset(spec, row, cells);
        // This branch serves lists with rowsAtVariant, where the loop above has already made the
        // row. If two stored rows have the same variant, the later one takes the place of the
        // earlier.
        if (row < rows.size()) {
            rows[row] = cells;
            read[row] = stored;
        } else {
            rows.append(cells);
            read.append(stored);
        }
    }
    if (byNumber) {
        sortByVariantNumber(rows, read);
        for (int row = 0; row < rows.size(); ++row)
            applyPreset(spec, row, rows[row]);
    }
    // The shown texts are taken last, after sorting and presets. A preset filled in by the load
    // thus counts as shown, and the row is not taken for an edited one.
    for (int row = 0; row < rows.size(); ++row)
        if (read.at(row))
            read[row]->shown = rows.at(row);
    if (asRead)
        *asRead = read;
    return rows;
}

void keepReadKeys(const ListDeclaration& spec, QList<ListRecord>& records, const ListAsRead& asRead)
{
    if (!keyedByPosition(spec) || spec.variant == ListVariant::KeyColumn)
        return;
    // Where rows have no fixed variants, the old keys are kept only if no row was added, removed
    // or left blank. Rows read as "00", "02" and "05" keep these variants when only their texts
    // change. With a fourth row added no record gets its old key, and all are written afresh as
    // "00" to "03".
    if (!spec.rowsAtVariant) {
        if (records.size() != asRead.size())
            return;
        for (int i = 0; i < records.size(); ++i)
            if (records.at(i).position != i || !asRead.at(i))
                return;
    }
    // With fixed variants each row stands for itself, so a blank row elsewhere does not cost the
    // others their keys.
    for (ListRecord& record : records)
        if (const ListReadRow* before = readRowAt(asRead, record.position))
            record.read = before->keys;
}

namespace {

// The variant a record is stored under in place: that of the row it was read from.
// Where other programs' columns belong to the deciding text, a row whose text was
// typed anew is another entry: written afresh, with the columns of its text.
std::optional<QString> storedVariant(const ListDeclaration& spec, const ListRecord& record)
{
    if (spec.ownTable() || (!spec.keptColumns.isEmpty() && !record.valueAsRead(spec.decidingColumn)))
        return std::nullopt;
    // An untouched key cell identifies the stored row. A key typed anew gives no variant here: the
    // old row is deleted and the record inserted under its new key.
    if (spec.variant == ListVariant::KeyColumn) {
        const int key = keyColumn(spec);
        if (key >= 0 && record.valueAsRead(key))
            return record.values.value(key).toString();
        return std::nullopt;
    }
    if (record.read)
        return record.read->variant;
    return std::nullopt;
}

} // namespace

QStringList listUpdate(const ListDeclaration& spec, const ListRecord& record)
{
    const std::optional<QString> variant = storedVariant(spec, record);
    // An empty result means either that the record is not stored in place or that nothing in it
    // changed. saveList() asks storedVariant() first to tell the two apart.
    if (!variant)
        return {};
    QStringList sets;
    for (int c = 0; c < spec.columns.size(); ++c) {
        const ListColumn& column = spec.columns.at(c);
        // The variant is the key in the WHERE clause and is therefore never among the values set.
        if (!stored(column) || column.field == kVariantField || record.valueAsRead(c))
            continue;
        sets.append(column.field + QLatin1Char('=') + valueText(column, record.values.value(c), false));
    }
    if (sets.isEmpty())
        return {};
    // The variant is compared in its exact stored form, so that the update reaches the very row
    // that was read.
    return {QStringLiteral("UPDATE ~JYVPARAM SET ") + sets.join(kComma) +
            QStringLiteral(" WHERE PARAMNAME=") + GetSQLString(spec.paramName) + QStringLiteral(" AND ") +
            kVariantField + QLatin1Char('=') + GetSQLStringExact(*variant)};
}

void saveList(AdoQuery* qry, const ListDeclaration& spec, const QList<ListRecord>& records,
              const std::function<void(AdoQuery*)>& beforeList)
{
    xQueryReset reset(qry);
    // The transaction begins before beforeList runs, so what it writes is committed together with
    // the list. An exception on the way leaves before commit() is reached.
    DbTransaction transaction(qry);
    if (beforeList)
        beforeList(qry);
    std::map<QString, QVariantList> kept;
    // The kept columns must be read before the delete, which removes the rows that hold them.
    if (!spec.keptColumns.isEmpty())
        kept = readKept(qry, spec);
    // Rows written again under the keys they were read with stay where they are:
    // only their changed values are written, every other column keeps its value.
    QStringList inPlace;
    // All variants to be spared are collected first, because the single delete runs before any
    // record is written.
    for (const ListRecord& record : records)
        if (const std::optional<QString> variant = storedVariant(spec, record))
            inPlace.append(GetSQLStringExact(*variant));
    QStringList deletion = listDelete(spec);
    // An empty list is skipped, since NOT IN () is not valid SQL.
    if (!inPlace.isEmpty())
        deletion.last() += QStringLiteral(" AND ") + kVariantField + QStringLiteral(" NOT IN (") +
                           inPlace.join(kComma) + QLatin1Char(')');
    // The delete comes before the inserts because a renumbered record may take a variant that an
    // old row still holds.
    ExecQryAdo(qry, deletion);
    for (const ListRecord& record : records) {
        if (storedVariant(spec, record)) {
            if (const QStringList update = listUpdate(spec, record); !update.isEmpty())
                ExecQryAdo(qry, update);
            continue;
        }
        QVariantList keptValues;
        // The lookup goes by the record's present deciding text, so a text moved to another row
        // takes its kept columns along, and a new text finds none.
        if (const auto found = kept.find(record.values.value(spec.decidingColumn).toString());
            found != kept.end())
            keptValues = found->second;
        ExecQryAdo(qry, listInsert(spec, record, keptValues));
    }
    transaction.commit();
}
