/*
 * Shows the rows of a query as an editable table. m_rows holds a copy of the stored rows, while at
 * most one pending row lives in the query's edit buffer until it is written or cancelled. An edit
 * runs from setData() through writeCell() and ensurePending() into the query's field. Writing runs
 * through writePending(), with its hooks and checks, and then reopenAt(), which reads all rows
 * again and finds the cursor's row by its key. Row numbers can therefore change with a write, and
 * callers must not rely on an old one.
 */
#include "lib/grid/EditableGridModel.h"

#include "lib/grid/TypedText.h"

#include "lib/db/AdoQuery.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/DbError.h"
#include "lib/db/DbTransaction.h"
#include "lib/db/FieldText.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/NumberCell.h"
#include "lib/ui/WindowsColor.h"

#include <QRegularExpression>

namespace {

// Compared as text without regard to case, so the number 4711 equals "4711" and "ab" equals "AB".
// NULL equals only NULL.
bool sameKeyValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

bool isEmptyValue(const QVariant& value)
{
    // Text of blanks alone counts as empty, so it does not satisfy a required column.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

QString titleText(const EditableColumn& column)
{
    // A "~" in the configured title marks a line break in the header.
    QString title = column.title.isEmpty() ? column.fieldName : column.title;
    return title.replace(QLatin1Char('~'), QLatin1Char('\n'));
}

// The title on one line, for messages.
QString plainTitle(const EditableColumn& column)
{
    return titleText(column).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

} // namespace

EditableGridModel::EditableGridModel(AdoQuery* query, const QString& table, const QStringList& keyFields,
                                     QList<EditableColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_query(query), m_table(table), m_keyFields(keyFields),
      m_columns(std::move(columns))
{
    // Set before the first open: the query writes changes to this table and finds the row by these
    // key fields.
    m_query->setReadOnly(false);
    m_query->setUpdateTable(table, keyFields);
}

// Searches the columns shown, whereas fieldIndex() searches the query's fields, which may include
// ones without a column.
int EditableGridModel::columnOfField(const QString& fieldName) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int EditableGridModel::fieldIndex(const QString& fieldName) const
{
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int EditableGridModel::textWidth(int c) const
{
    // The narrower of column limit and field size, 0 for no limit: maxLength 20 with size 50 gives
    // 20, maxLength 50 with size 20 gives 20, and maxLength 20 with size 0 gives 20.
    const EditableColumn& column = m_columns.at(c);
    // m_columnField is empty while the grid is closed, so the position is tested first.
    const int field = c < m_columnField.size() ? m_columnField.at(c) : -1;
    const int size = field >= 0 && m_query && m_query->active() ? m_query->field(field).size() : 0;
    if (column.maxLength > 0 && (size == 0 || column.maxLength < size))
        return column.maxLength;
    return size;
}

std::optional<NumberCellSpec> EditableGridModel::numberSpec(int c) const
{
    const EditableColumn& column = m_columns.at(c);
    const int field = c < m_columnField.size() ? m_columnField.at(c) : -1;
    const FieldKind kind =
        field >= 0 && m_query && m_query->active() ? m_query->field(field).kind() : FieldKind::Other;
    if (column.editor == CellEditor::SpinBox) {
        // A spin box holds whole numbers even on a field of another kind, which then gets the
        // limits of Integer. The column's own limits can only narrow the range, not widen it.
        NumberCellSpec spec = numberCellSpec(isIntegerKind(kind) ? kind : FieldKind::Integer);
        spec.whole = true;
        spec.minimum = qMax<qint64>(spec.minimum, column.minimum);
        spec.maximum = qMin<qint64>(spec.maximum, column.maximum);
        return spec;
    }
    if (column.editor == CellEditor::Text && isNumberField(kind))
        return numberCellSpec(kind, m_query->field(field).decimalDigits());
    // No number cell: setData() treats the value as text, list, check or colour.
    return std::nullopt;
}

void EditableGridModel::setEditable(bool editable)
{
    m_editable = editable;
    // The flags depend on m_editable, so the views are told to ask again for all cells.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool EditableGridModel::isOpen() const
{
    return m_query && m_query->active();
}

void EditableGridModel::open()
{
    // No key to look for, so the cursor goes to the first row.
    reopenAt({}, 0);
}

void EditableGridModel::openStatement(const QStringList& lines, const QString& keyField, int keyValue)
{
    // Closing first drops a pending row without writing it, before the statement is replaced.
    close();
    m_query->SQL().setLines(lines);
    ChangeSQLTablePrefix(m_query);
    open();
    // open() has already put the cursor on the first row; it stays there for a key of 0 or less
    // and also when the key is not found.
    if (keyValue <= 0)
        return;
    for (int row = 0; row < rowCount(); ++row) {
        if (fieldValue(row, keyField).toInt() == keyValue) {
            moveCurrent(row);
            return;
        }
    }
}

void EditableGridModel::close()
{
    beginResetModel();
    if (m_query) {
        // A pending row is discarded, not written; a caller that wants to keep it calls post()
        // before.
        m_query->cancel();
        m_query->close();
    }
    // With m_columnField empty, data() answers nothing until the next open.
    m_rows.clear();
    m_columnField.clear();
    m_fieldNames.clear();
    m_pendingRow = -1;
    m_pendingNew = false;
    m_current = -1;
    endResetModel();
    Q_EMIT currentRowChanged(m_current);
}

void EditableGridModel::takeRows()
{
    m_rows.clear();
    m_fieldNames = m_query->fieldNames();
    m_columnField.clear();
    for (const EditableColumn& column : m_columns) {
        // Each column must find its field. The exception ends in reopenAt(), which leaves the grid
        // empty and closed.
        const int field = fieldIndex(column.fieldName);
        if (field < 0)
            throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(column.fieldName));
        m_columnField.append(field);
    }
    const xControlsDisabled quiet(m_query);
    for (m_query->first(); !m_query->eof(); m_query->next()) {
        QVector<QVariant> row(m_query->fieldCount());
        for (int i = 0; i < m_query->fieldCount(); ++i)
            row[i] = m_query->field(i).value();
        m_rows.append(row);
    }
}

// Reopens the query with the grid frozen and puts the cursor on the row of the
// key, else on the fallback row.
void EditableGridModel::reopenAt(const QVariantList& key, int fallbackRow)
{
    // The views hold still until endResetModel(), which therefore has to run on the failure path
    // too.
    beginResetModel();
    m_pendingRow = -1;
    m_pendingNew = false;
    m_current = -1;
    try {
        m_query->close();
        m_query->open();
        takeRows();
    } catch (...) {
        // Rows read before the failure are dropped, so the grid shows none rather than a part.
        m_rows.clear();
        m_query->close();
        endResetModel();
        Q_EMIT currentRowChanged(m_current);
        throw;
    }
    endResetModel();
    // Searched after the reset, when m_rows holds the fresh rows and no row is pending.
    const int found = key.isEmpty() ? -1 : rowOfKey(key);
    moveCurrent(found >= 0 ? found : fallbackRow);
}

void EditableGridModel::moveCurrent(int row)
{
    // Held within the rows: with 5 rows left, row 5 becomes 4; without rows it is -1. The signal
    // goes out even when the number stays the same, since the row behind it may be another.
    m_current = rowCount() == 0 ? -1 : qBound(0, row, rowCount() - 1);
    Q_EMIT currentRowChanged(m_current);
}

int EditableGridModel::storedIndex(int row) const
{
    // A new row exists in the view but not in m_rows. With 3 stored rows and the new one at 1,
    // view rows 0, 1, 2, 3 give 0, -1, 1, 2. An edited stored row shifts nothing.
    if (m_pendingNew && m_pendingRow >= 0) {
        if (row == m_pendingRow)
            return -1;
        if (row > m_pendingRow)
            return row - 1;
    }
    return row;
}

QVariant EditableGridModel::rowValue(int row, int field) const
{
    if (field < 0)
        return {};
    // The pending row is read from the query's current record, so the query must not be moved away
    // while a row is pending.
    if (row == m_pendingRow)
        return m_query->field(field).value();
    const int stored = storedIndex(row);
    if (stored < 0 || stored >= m_rows.size())
        return {};
    return m_rows.at(stored).value(field);
}

QVariant EditableGridModel::fieldValue(int row, const QString& fieldName) const
{
    return rowValue(row, fieldIndex(fieldName));
}

// The value as last read, even while the row is being edited; invalid for a new row, which has no
// stored form.
QVariant EditableGridModel::storedFieldValue(int row, const QString& fieldName) const
{
    const int field = fieldIndex(fieldName);
    const int stored = storedIndex(row);
    if (field < 0 || stored < 0 || stored >= m_rows.size())
        return {};
    return m_rows.at(stored).value(field);
}

// The key of a row; empty when it is not known yet (a single key column that is
// empty, as an identity before the insert, or all key columns empty).
QVariantList EditableGridModel::keyOf(int row) const
{
    QVariantList key;
    bool known = false;
    for (const QString& name : m_keyFields) {
        const QVariant v = rowValue(row, fieldIndex(name));
        known = known || !v.isNull();
        key.append(v);
    }
    return known ? key : QVariantList();
}

int EditableGridModel::rowOfKey(const QVariantList& key) const
{
    // Takes the first match, comparing with what the grid shows: a pending row takes part with its
    // typed key.
    for (int r = 0; r < rowCount(); ++r) {
        const QVariantList other = keyOf(r);
        if (other.size() != key.size())
            continue;
        bool same = true;
        for (int i = 0; i < key.size() && same; ++i)
            same = sameKeyValue(other.at(i), key.at(i));
        if (same)
            return r;
    }
    return -1;
}

void EditableGridModel::setCurrentRow(int row)
{
    if (row == m_current || row < 0 || row >= rowCount())
        return;
    if (m_pendingRow >= 0 && row != m_pendingRow) {
        // Read before the write, since the reopened query may return the rows in another order.
        const QVariantList target = keyOf(row);
        // The fallback if the key is not found. A new row is not counted: with it at 1, view row 3
        // falls back to 2.
        const int targetRow = m_pendingNew && row > m_pendingRow ? row - 1 : row;
        // Throws when the row is refused; then the cursor does not move to the requested row.
        writePending();
        reopenAt(target, targetRow);
        // Sent after the reopen, so a listener sees the rows as stored.
        Q_EMIT rowWritten(m_lastWriteWasNew);
        return;
    }
    moveCurrent(row);
}

void EditableGridModel::ensurePending(int row)
{
    if (m_pendingRow == row)
        return;
    // Another row is pending and is written first. That reopens the query and may renumber the
    // rows, so the wanted row is recognised by its key.
    if (m_pendingRow >= 0) {
        const QVariantList key = keyOf(row);
        setCurrentRow(row);
        // Without a key, or with the cursor elsewhere, the edit could hit the wrong row, so it is
        // refused.
        if (key.isEmpty() || rowOfKey(key) != m_current)
            throw DbError(QStringLiteral("Die Zeile ist nach dem Speichern nicht mehr vorhanden."));
        row = m_current;
    }
    // Relies on m_rows having the same order as the query's records.
    m_query->moveTo(storedIndex(row));
    m_query->edit();
    m_pendingRow = row;
    m_pendingNew = false;
    if (m_current != row)
        moveCurrent(row);
}

void EditableGridModel::editCurrent()
{
    // With no row to edit, a new one is started.
    if (rowCount() == 0) {
        appendRow();
        return;
    }
    if (m_pendingRow >= 0 && m_pendingRow != m_current)
        post();
    ensurePending(qMax(0, m_current));
}

// Expects that no row is pending; insertRow() and appendRow() call post() for that.
void EditableGridModel::startNewRow(int at, bool append)
{
    beginInsertRows({}, at, at);
    // Puts the query on the record at the new position, or on the last one when the position lies
    // behind the end.
    if (!m_rows.isEmpty())
        m_query->moveTo(qMin(at, int(m_rows.size()) - 1));
    if (append)
        m_query->append();
    else
        m_query->insert();
    m_pendingRow = at;
    m_pendingNew = true;
    try {
        // A check box starts as 0 instead of NULL; the defaults run afterwards and may set another
        // value.
        for (int c = 0; c < m_columns.size(); ++c)
            if (m_columns.at(c).editor == CellEditor::CheckBox)
                m_query->field(m_columnField.at(c)).setValue(0);
        if (m_newRowDefaults)
            m_newRowDefaults(*m_query);
    } catch (...) {
        // The insert is already announced to the views, so it is completed and then taken back as
        // a removal to keep their row count right.
        m_query->cancel();
        m_pendingRow = -1;
        m_pendingNew = false;
        endInsertRows();
        beginRemoveRows({}, at, at);
        endRemoveRows();
        throw;
    }
    endInsertRows();
    moveCurrent(at);
}

void EditableGridModel::insertRow()
{
    post();
    // Evaluated after post(), which may have moved the cursor; the new row goes before the current
    // one.
    startNewRow(m_rows.isEmpty() ? 0 : qMax(0, m_current), false);
}

void EditableGridModel::appendRow()
{
    post();
    // The size is taken after post(), so a row just written is counted.
    startNewRow(int(m_rows.size()), true);
}

bool EditableGridModel::pendingIsUnfinished() const
{
    // Only a new row can be unfinished; a stored row with an emptied required field is left to
    // checkPending().
    if (m_pendingRow < 0 || !m_pendingNew)
        return false;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).requiredMessage.isEmpty() &&
            isEmptyValue(rowValue(m_pendingRow, m_columnField.at(c))))
            return true;
    }
    return false;
}

void EditableGridModel::checkPending() const
{
    // The first offending column in display order decides the message. Nothing is written here, so
    // the row stays pending.
    for (int c = 0; c < m_columns.size(); ++c) {
        const EditableColumn& column = m_columns.at(c);
        const QVariant value = rowValue(m_pendingRow, m_columnField.at(c));
        if (!column.requiredMessage.isEmpty() && isEmptyValue(value))
            throw GridRefusal(column.requiredMessage);
        // A list's texts come from other tables and may be wider than this column.
        const bool listText = column.editor == CellEditor::FixedList &&
                              m_query->field(m_columnField.at(c)).kind() == FieldKind::String;
        // 0 switches the width check off, for editors whose value is not typed text.
        const int width =
            column.editor == CellEditor::Text || column.editor == CellEditor::EditableCombo || listText
                ? textWidth(c)
                : 0;
        // A value left as stored is kept, however long: only typed ones are held to the width.
        const bool asStored = !m_pendingNew && value == storedFieldValue(m_pendingRow, column.fieldName);
        if (width > 0 && !asStored && value.toString().size() > width)
            throw GridRefusal(QStringLiteral("Der Wert in \"%1\" ist zu lang: höchstens %2 Zeichen.")
                                  .arg(plainTitle(column))
                                  .arg(width));
    }
}

namespace GridHeading {
const QString kNewRow = QStringLiteral("Die neue Zeile konnte nicht angelegt werden:");
const QString kEditRow = QStringLiteral("Die Zeile konnte nicht bearbeitet werden:");
const QString kSaveRow = QStringLiteral("Die Zeile konnte nicht gespeichert werden:");
const QString kDiscard = QStringLiteral("Die Änderungen der Zeile konnten nicht verworfen werden:");
const QString kDeleteRow = QStringLiteral("Die Zeile konnte nicht gelöscht werden:");
const QString kSetValue = QStringLiteral("Der Wert konnte nicht übernommen werden:");
const QString kMoveRow = QStringLiteral("Die Zeile konnte nicht gewechselt werden:");
} // namespace GridHeading

QString gridErrorText(const DbError& error, const QString& heading)
{
    // A refusal is already a complete sentence for the person and needs no heading.
    if (dynamic_cast<const GridRefusal*>(&error))
        return error.text();
    return dbErrorText(heading, error);
}

// Writes the pending row and returns its key for the reopen that the caller must do. The order
// matters: the first hook may still fill fields, and the later checks have to see the final
// values.
QVariantList EditableGridModel::writePending()
{
    if (m_beforePost) {
        m_beforePost(*m_query);
        // Shows what the hook filled in.
        rowChanged(m_pendingRow);
    }
    if (m_postCheck) {
        const PostVerdict verdict = m_postCheck(*m_query);
        // Discard drops the row. Any verdict except Post ends in PostStopped, so the caller does
        // not go on as if the row were stored.
        if (verdict == PostVerdict::Discard)
            cancel();
        if (verdict != PostVerdict::Post)
            throw PostStopped();
    }
    checkPending();
    try {
        if (m_takenKeyMessage)
            refuseTakenKey();
        return writeChecked();
    } catch (const PostStopped&) {
        // Stops and refusals pass unchanged; only another database error is rewrapped, with its
        // statement kept, as a refusal that says the row was not stored.
        throw;
    } catch (const GridRefusal&) {
        throw;
    } catch (const DbError& e) {
        throw GridRefusal(notStoredText(e.text()), e.sql());
    }
}

void EditableGridModel::refuseTakenKey() const
{
    const int stored = m_pendingNew ? -1 : storedIndex(m_pendingRow);
    // A new row counts as typed anew. A stored one does so only if a key field differs by more
    // than case; otherwise the count below would find the row itself.
    bool typedAnew = stored < 0 || stored >= m_rows.size();
    QVariantList key;
    // One condition for each key field, ignoring case. NULL needs IS NULL because a comparison
    // with = is not true for it.
    QStringList where;
    for (const QString& name : m_keyFields) {
        const int field = fieldIndex(name);
        const QVariant typed = m_query->field(field).value();
        key.append(typed);
        if (!typedAnew)
            typedAnew =
                m_rows.at(stored).value(field).toString().compare(typed.toString(), Qt::CaseInsensitive) != 0;
        where.append(
            typed.isNull()
                ? name + QStringLiteral(" IS NULL")
                : QStringLiteral("UPPER(%1) = UPPER(%2)").arg(name, GetSQLStringExact(typed.toString())));
    }
    if (!typedAnew)
        return;
    // A separate query on the same connection leaves the pending edit in m_query untouched.
    AdoQuery lookup;
    lookup.setConnection(m_query->connection());
    OpenQryAdo(&lookup, {QStringLiteral("SELECT COUNT(*) AS ANZAHL FROM ") + m_table,
                         QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "))});
    if (lookup.fieldByName(QStringLiteral("ANZAHL")).asInteger() > 0)
        throw GridRefusal(m_takenKeyMessage(key));
}

QVariantList EditableGridModel::writeChecked()
{
    // Kept in a member because reopening clears m_pendingNew before rowWritten is sent.
    m_lastWriteWasNew = m_pendingNew;
    if (!m_afterPost && !m_writeWith) {
        m_query->post();
        // The posted row is the query's current one: a new row now has its identity.
        return keyOf(m_pendingRow);
    }
    // Remembered because a reopen resets m_pendingRow.
    const int row = m_pendingRow;
    // The hooks and the post succeed or fail together, so a failing m_afterPost also takes back
    // the row.
    DbTransaction transaction(m_query);
    // Refused before the write: the row stays pending with what was typed.
    if (m_writeWith)
        m_writeWith(*m_query, m_pendingNew);
    m_query->post();
    // Read right after the post, while the query still stands on the written record and before the
    // hook runs.
    const QVariantList key = keyOf(row);
    if (!m_afterPost) {
        transaction.commit();
        return key;
    }
    try {
        m_afterPost(*m_query);
        transaction.commit();
    } catch (const DbError&) {
        transaction.rollback();
        // A failing reopen is swallowed so that the caller gets the first error, the one that
        // explains the failure.
        try {
            reopenAt(key, row); // the rows as they are stored again
        } catch (const DbError&) {
        }
        throw;
    }
    return key;
}

void EditableGridModel::post()
{
    if (m_pendingRow < 0)
        return;
    // An empty key, as when none is known, puts the cursor on the first row.
    reopenAt(writePending(), 0);
    Q_EMIT rowWritten(m_lastWriteWasNew);
}

void EditableGridModel::cancel()
{
    if (m_pendingRow < 0)
        return;
    const int row = m_pendingRow;
    // A new row disappears from the view; the cursor stays at its number, now the following row,
    // or goes to the last one.
    if (m_pendingNew) {
        beginRemoveRows({}, row, row);
        m_query->cancel();
        m_pendingRow = -1;
        m_pendingNew = false;
        endRemoveRows();
        moveCurrent(row);
        return;
    }
    m_query->cancel();
    m_pendingRow = -1;
    // The row is read from m_rows again, so its cells are redrawn with the stored values.
    rowChanged(row);
}

void EditableGridModel::deleteCurrent()
{
    if (m_current < 0 || m_current >= rowCount())
        return;
    if (m_pendingRow == m_current) {
        // A new row is not in the database, so discarding it is the whole deletion. For an edited
        // stored row the changes are dropped and the row is then deleted.
        const bool onlyDiscard = m_pendingNew;
        cancel();
        if (onlyDiscard)
            return;
    } else {
        post();
    }
    const int row = m_current;
    m_query->moveTo(storedIndex(row));
    try {
        m_query->deleteRecord();
    } catch (const DbError& e) {
        throw GridRefusal(dbErrorText(QStringLiteral("Die Zeile wurde nicht gelöscht:"), e.text()), e.sql());
    }
    // Only the one row leaves the cached copy, after the database has agreed; the query is not
    // reopened. The cursor goes to the following row, or to the last.
    beginRemoveRows({}, row, row);
    m_rows.removeAt(storedIndex(row));
    endRemoveRows();
    moveCurrent(row);
}

// For program code: it also reaches fields without a column and does not ask flags(). Limits are
// checked when the row is written.
void EditableGridModel::setFieldValue(int row, const QString& fieldName, const QVariant& value)
{
    const int field = fieldIndex(fieldName);
    if (field < 0)
        throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(fieldName));
    ensurePending(row);
    m_query->field(field).setValue(value);
    // Uses m_pendingRow, not row, since ensurePending() may have renumbered the rows.
    rowChanged(m_pendingRow);
}

void EditableGridModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount() && columnCount() > 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int EditableGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A new row adds one; an edited stored row is already counted in m_rows.
    return int(m_rows.size()) + (m_pendingNew && m_pendingRow >= 0 ? 1 : 0);
}

int EditableGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant EditableGridModel::data(const QModelIndex& index, int role) const
{
    // The sizes differ while the grid is closed, and then no column has a field to read.
    if (!index.isValid() || index.row() >= rowCount() || m_columnField.size() != m_columns.size())
        return {};
    const EditableColumn& column = m_columns.at(index.column());
    const QVariant value = rowValue(index.row(), m_columnField.at(index.column()));
    switch (role) {
    case Qt::DisplayRole:
        // A system colour by its name: its stand-in may look like no colour at all.
        if (column.editor == CellEditor::Colour && !windowsSystemColourName(value).isEmpty())
            return windowsSystemColourName(value);
        // Shows the list's text for the stored value; a value that is not in the list falls
        // through to its plain text.
        if (column.editor == CellEditor::FixedList) {
            for (const ListItem& item : column.items)
                if (!value.isNull() && item.value.toString() == value.toString())
                    return item.text;
        }
        return fieldValueText(value, m_query->field(m_columnField.at(index.column())).kind());
    case Qt::EditRole:
        return value;
    case Qt::CheckStateRole:
        if (column.editor == CellEditor::CheckBox)
            return value.toInt() != 0 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        // 0 stands for no colour, as in the row colours.
        if (column.editor == CellEditor::Colour && !value.isNull() && value.toLongLong() != 0)
            return colorForDisplay(value);
        return {};
    case Qt::ForegroundRole:
        // The column's own colour field replaces the one for the whole row.
        return colourOfField(index.row(),
                             column.foregroundField.isEmpty() ? m_textColourField : column.foregroundField);
    case Qt::BackgroundRole: {
        // The fixed colour of the column wins, then the column's colour field, then the row's
        // colour.
        if (column.background.isValid())
            return column.background;
        const QVariant own = colourOfField(index.row(), column.backgroundField);
        return own.isValid() ? own : colourOfField(index.row(), m_backgroundColourField);
    }
    default:
        return {};
    }
}

// The colour a field of the row holds; invalid for none (empty name, NULL or 0).
QVariant EditableGridModel::colourOfField(int row, const QString& fieldName) const
{
    if (fieldName.isEmpty())
        return {};
    const QVariant value = fieldValue(row, fieldName);
    if (value.isNull() || value.toLongLong() == 0)
        return {};
    const QColor c = colorForDisplay(value);
    // A QVariant around an invalid QColor would itself be valid and end the fallback in data(), so
    // it becomes an empty one.
    return c.isValid() ? QVariant(c) : QVariant();
}

QVariant EditableGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return titleText(m_columns.at(section));
    if (role == kFieldNameRole)
        return m_columns.at(section).fieldName;
    if (role == kNumberCellRole) {
        // A column without number rules answers with an invalid value.
        if (const std::optional<NumberCellSpec> spec = numberSpec(section))
            return QVariant::fromValue(*spec);
    }
    return {};
}

Qt::ItemFlags EditableGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const EditableColumn& column = m_columns.at(index.column());
    if (!m_editable || column.readOnly)
        return f;
    // Such a column can be filled only while its row is new.
    if (column.readOnlyWhenStored && !(m_pendingNew && index.row() == m_pendingRow))
        return f;
    // Toggled in place, without an opened editor.
    if (column.editor == CellEditor::CheckBox)
        return f | Qt::ItemIsUserCheckable;
    // No editing in the cell, and setData() refuses it as well; setFieldValue() still can set it.
    if (column.editor == CellEditor::Colour)
        return f;
    return f | Qt::ItemIsEditable;
}

// The value as the column stores it; an invalid QVariant for a refused input
// (after failed() told why).
QVariant EditableGridModel::storedForm(int c, const QVariant& value) const
{
    const EditableColumn& column = m_columns.at(c);
    switch (column.editor) {
    case CellEditor::CheckBox:
        // Takes a check state (Checked is 2) as well as a bool and stores 1 or 0.
        return value.toInt() == Qt::Checked || value.toBool() ? 1 : 0;
    case CellEditor::SpinBox:
    case CellEditor::FixedList:
    case CellEditor::Colour:
        return value.isNull() || value.toString().isEmpty() ? QVariant() : value;
    case CellEditor::Text:
    case CellEditor::EditableCombo:
        break;
    }
    QString text = value.toString();
    if (column.upperCase)
        text = text.toUpper();
    // An emptied text is stored as NULL, typed as a string, not as an empty text.
    if (text.isEmpty())
        return QVariant(QMetaType(QMetaType::QString));
    return text;
}

bool EditableGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Follows flags(), so a read-only cell refuses a value from any caller.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const EditableColumn& column = m_columns.at(index.column());
    // A check state is taken only by a check box; otherwise only the edit role counts.
    if (role == Qt::CheckStateRole ? column.editor != CellEditor::CheckBox : role != Qt::EditRole)
        return false;
    if (const std::optional<NumberCellSpec> spec = numberSpec(index.column()))
        return setNumber(index, *spec, value);
    const QVariant stored = storedForm(index.column(), value);
    if (sameCellValue(rowValue(index.row(), m_columnField.at(index.column())), stored))
        return true; // a cell opened and left: its stored value stands, even when longer than typing allows
    const QString text = stored.toString();
    const int width = column.editor == CellEditor::Text || column.editor == CellEditor::EditableCombo
                          ? textWidth(index.column())
                          : 0;
    // Refused while typing, so the person hears of it at the cell; checkPending() tests again for
    // values that came another way.
    if (width > 0 && text.size() > width) {
        Q_EMIT failed(QStringLiteral("Der Wert in \"%1\" ist zu lang: höchstens %2 Zeichen.")
                          .arg(plainTitle(column))
                          .arg(width));
        return false;
    }
    // The pattern must match the whole text: [0-9]{2} accepts "12" but not "123". An empty text is
    // exempt, as it clears the cell.
    if (!column.pattern.isEmpty() && !text.isEmpty() &&
        !QRegularExpression(QRegularExpression::anchoredPattern(column.pattern)).match(text).hasMatch()) {
        Q_EMIT failed(
            QStringLiteral("\"%1\" ist kein gültiger Wert für \"%2\".").arg(text, plainTitle(column)));
        return false;
    }
    return writeCell(index, stored);
}

bool EditableGridModel::setNumber(const QModelIndex& index, const NumberCellSpec& spec, const QVariant& value)
{
    QVariant number = value;
    // Text is parsed and checked against the spec; a value that already has another type is taken
    // as it is.
    if (value.typeId() == QMetaType::QString) {
        const NumberCellInput input =
            readNumberCell(value.toString(), spec, plainTitle(m_columns.at(index.column())));
        if (!input.ok) {
            Q_EMIT failed(input.message);
            return false;
        }
        number = input.value;
    }
    if (number.isNull())
        number = QVariant(QMetaType(QMetaType::QString)); // an emptied cell: NULL on every driver
    if (sameNumberValue(rowValue(index.row(), m_columnField.at(index.column())), number))
        return true; // a decimal typed as stored ("1,5" for 1.5000) changes nothing
    return writeCell(index, number);
}

bool EditableGridModel::writeCell(const QModelIndex& index, const QVariant& stored)
{
    if (sameCellValue(rowValue(index.row(), m_columnField.at(index.column())), stored))
        return true; // nothing changed: the row is not put into edit, the cell keeps its value
    try {
        // May write another pending row first and so renumber the rows; afterwards only the column
        // of index is used.
        ensurePending(index.row());
        m_query->field(m_columnField.at(index.column())).setValue(stored);
    } catch (const PostStopped&) {
        return false; // the check has told why
    } catch (const DbError& e) {
        // Errors do not leave this method: the view gets false and the reason by signal.
        Q_EMIT failed(gridErrorText(e, GridHeading::kSetValue));
        return false;
    }
    rowChanged(m_pendingRow);
    return true;
}
