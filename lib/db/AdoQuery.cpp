/*
 * Runs a query, keeps its whole result in memory and writes changed rows back one at a time.
 * open() reads the rows and builds the fields, which read and write through the query by column.
 * While a row is edited or inserted its values live in a buffer; post() sends them to the database
 * and then copies them into the rows, and cancel() drops them. Moves and changes report through
 * notify(), which stays silent while controls are disabled.
 */
#include "lib/db/AdoQuery.h"

#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/db/FieldText.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/SqlResultInfo.h"
#include "lib/db/StatementWait.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <limits>

namespace {

// Ignores case and returns the first match, or -1 if there is none.
int columnOf(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Stricter than QVariant's own comparison, which converts between numeric types: 1 and true are
// equal as variants but differ as texts, so they count as a change. Null equals only null.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b && a.toString() == b.toString();
}

} // namespace

// ---------------------------------------------------------------- SqlLines

QString SqlLines::text() const
{
    return m_lines.join(QStringLiteral("\r\n"));
}

void SqlLines::setText(const QString& text)
{
    // The pair comes first in the pattern so that "\r\n" counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    m_lines = text.split(breaks);
    // A final break doesn't add a line: "a\r\n" gives one line, and an empty text gives none. Just
    // one empty line is dropped, so "a\n\n" keeps its second, empty line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

// ---------------------------------------------------------------- AdoField

AdoField::AdoField(AdoQuery* query, int index, const QString& name, FieldKind kind, int size)
    : m_query(query), m_index(index), m_name(name), m_kind(kind), m_size(size)
{}

QVariant AdoField::value() const
{
    // m_column is the position in the result row; m_index is the position among the fields. They
    // differ when field definitions choose or reorder columns.
    return m_query->cellValue(m_column);
}

bool AdoField::isNull() const
{
    return value().isNull();
}

QString AdoField::asString() const
{
    return fieldValueText(value(), m_kind);
}

qint64 AdoField::asLargeInt() const
{
    return fieldValueToLargeInt(value(), m_name);
}

// Goes through 64 bits so that a value such as 3000000000 throws instead of being cut to a wrong
// int.
int AdoField::asInteger() const
{
    const qint64 v = asLargeInt();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw FieldConversionError(QStringLiteral("'%1' ist kein gültiger Integerwert für Feld '%2'")
                                       .arg(QString::number(v), m_name));
    return int(v);
}

double AdoField::asFloat() const
{
    return fieldValueToFloat(value(), m_name);
}

QDateTime AdoField::asDateTime() const
{
    return fieldValueToDateTime(value(), m_name);
}

// Null counts as false. A value that isn't a bool is read as a whole number, and anything but 0 is
// true, so a text that can't be converted ends as asLargeInt() handles it.
bool AdoField::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return asLargeInt() != 0;
}

void AdoField::setValue(const QVariant& value)
{
    m_query->setCellValue(m_column, value);
}

// ---------------------------------------------------------------- AdoQuery

AdoQuery::AdoQuery(QObject* parent) : QObject(parent) {}

AdoQuery::~AdoQuery() = default;

// An open result belongs to the old connection, so it is closed first, and unposted changes are
// dropped with it.
void AdoQuery::setConnection(DbConnection* connection)
{
    if (active())
        close();
    m_connection = connection;
}

void AdoQuery::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    m_updateTable = table;
    m_keyFields = keyFields;
}

// Takes effect at the next open(); fields already built stay as they are.
void AdoQuery::setFieldDefs(const QList<FieldDef>& defs)
{
    m_fieldDefs = defs;
}

QSqlDatabase AdoQuery::database() const
{
    if (!m_connection)
        throw DbError(QStringLiteral("Keine Verbindung für die Abfrage %1").arg(objectName()));
    return m_connection->openDatabase();
}

// Closes the old result first and collects the new one in local variables. The state becomes
// Browse only after everything has succeeded, so an exception leaves the query inactive.
void AdoQuery::open()
{
    if (active())
        close();
    QSqlDatabase db = database();
    const QString text = m_sql.text();
    const StatementWait waiting;
    QSqlQuery q(db);
    // The loop below reads each row once and in order, so the driver need not keep rows for going
    // back.
    q.setForwardOnly(true);
    // Decimals of a server as the exact text it sends, not a double that loses digits
    // beyond the fifteenth; SQLite stores them as doubles already.
    if (db.driverName() != QLatin1String("QSQLITE"))
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(text))
        throw DbError(sqlErrorText(q.lastError()), text);
    if (!q.isSelect())
        throw DbError(QStringLiteral("Die Anweisung liefert keine Ergebnismenge"), text);

    const QString driver = db.driverName();
    const ResultColumns described = resultColumns(q, driver);
    const QList<FieldTypeInfo>& columns = described.types;
    const QStringList& names = described.names;
    const int columnCount = int(names.size());
    QList<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(columnCount);
        for (int i = 0; i < columnCount; ++i)
            row[i] = q.value(i);
        rows.append(row);
    }
    // next() returns false both at the end and on an error. Without this check a read that broke
    // off would pass for a complete result.
    if (q.lastError().isValid())
        throw DbError(sqlErrorText(q.lastError()), text);

    buildFields(columns, names);
    m_rows = rows;
    m_openedSql = text;
    // Must be set before first(), which throws on an inactive query.
    m_state = DataSetState::Browse;
    first();
}

// Without definitions each result column gets a field, its kind derived from the column type. With
// definitions only the defined fields exist, in their order, matched to columns by name.
// m_columnNames still lists every result column, since rows, buffer and the written statements are
// laid out by it.
void AdoQuery::buildFields(const QList<FieldTypeInfo>& columns, const QStringList& names)
{
    m_fields.clear();
    m_columnNames = names;
    if (m_fieldDefs.isEmpty()) {
        for (int i = 0; i < columns.size(); ++i) {
            const FieldKind kind = classifyField(columns.at(i));
            auto f =
                std::make_unique<AdoField>(this, i, names.at(i), kind, resultFieldSize(columns.at(i), kind));
            f->m_column = i;
            f->m_decimalDigits = decimalDigits(columns.at(i));
            m_fields.push_back(std::move(f));
        }
        return;
    }
    for (int i = 0; i < m_fieldDefs.size(); ++i) {
        const FieldDef& def = m_fieldDefs.at(i);
        const int column = columnOf(names, def.name);
        if (column < 0) {
            // Leaves no half-built field list behind when a defined column is missing.
            m_fields.clear();
            throw DbError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(objectName(), def.name));
        }
        auto f = std::make_unique<AdoField>(this, i, def.name, def.kind, def.size);
        f->m_column = column;
        f->m_displayWidth = def.displayWidth;
        if (def.kind == FieldKind::BCD)
            f->m_decimalDigits = decimalDigits(columns.at(column));
        m_fields.push_back(std::move(f));
    }
}

// Destroys the field objects, so pointers and references from findField() and fieldByName() are
// invalid after this, and after a new open() too. Unposted changes are lost.
void AdoQuery::close()
{
    m_fields.clear();
    m_columnNames.clear();
    m_rows.clear();
    m_buffer.clear();
    m_current = -1;
    m_eof = m_bof = true;
    // Read before the state changes, so that closing an inactive query sends no signal.
    const bool wasActive = active();
    m_state = DataSetState::Inactive;
    if (wasActive)
        notify();
}

// For statements without a result set; rows already loaded aren't touched. The count is -1 when
// the driver can't tell it.
int AdoQuery::execSQL()
{
    QSqlDatabase db = database();
    const QString text = m_sql.text();
    const StatementWait waiting;
    QSqlQuery q(db);
    if (!q.exec(text))
        throw DbError(sqlErrorText(q.lastError()), text);
    return q.numRowsAffected();
}

void AdoQuery::first()
{
    checkBrowse();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_eof = m_bof = m_rows.isEmpty();
    notify();
}

void AdoQuery::next()
{
    checkBrowse();
    m_bof = false;
    // On the last row the position stays and only m_eof is set. With three rows, the third call
    // after first() ends a loop that runs until the end.
    if (m_current + 1 < m_rows.size())
        ++m_current;
    else
        m_eof = true;
    notify();
}

void AdoQuery::prior()
{
    checkBrowse();
    m_eof = false;
    if (m_current > 0)
        --m_current;
    else
        m_bof = true;
    // An empty result stays at its end as well, although m_eof was cleared above.
    if (m_rows.isEmpty())
        m_eof = true;
    notify();
}

void AdoQuery::moveTo(int row)
{
    checkBrowse();
    // The buffer belongs to the current row, so moving away is refused until it is posted or
    // cancelled.
    if (editing())
        throw DbError(QStringLiteral("Datensatz wird bearbeitet; zuerst speichern oder verwerfen"));
    if (m_rows.isEmpty()) {
        first();
        return;
    }
    // Out-of-range rows are clamped: with three rows, 10 goes to index 2 and -5 to index 0.
    m_current = qBound(0, row, int(m_rows.size()) - 1);
    m_eof = m_bof = false;
    notify();
}

void AdoQuery::last()
{
    checkBrowse();
    m_current = int(m_rows.size()) - 1;
    m_eof = m_bof = m_rows.isEmpty();
    notify();
}

// Unlike moveTo(), sends no signal and ignores a bad index or a wrong state instead of clamping or
// throwing.
void AdoQuery::moveToRecord(int recNo)
{
    if (m_state != DataSetState::Browse || recNo < 0 || recNo >= m_rows.size())
        return;
    m_current = recNo;
    m_eof = m_bof = false;
}

AdoField* AdoQuery::findField(const QString& name)
{
    for (auto& f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

AdoField& AdoQuery::fieldByName(const QString& name)
{
    if (AdoField* f = findField(name))
        return *f;
    throw DbError(QStringLiteral("%1: Feld '%2' nicht gefunden").arg(objectName(), name));
}

QStringList AdoQuery::fieldNames() const
{
    QStringList names;
    for (const auto& f : m_fields)
        names.append(f->fieldName());
    return names;
}

QVariant AdoQuery::cellValue(int column) const
{
    if (column < 0)
        return {};
    // During an edit or insert the fields show the buffer, so values just set can be read back
    // before post().
    if (editing())
        return m_buffer.value(column);
    if (m_current < 0 || m_current >= m_rows.size())
        return {};
    return m_rows.at(m_current).value(column);
}

void AdoQuery::setCellValue(int column, const QVariant& value)
{
    if (!editing())
        throw DbError(QStringLiteral("Datenmenge befindet sich nicht im Editier- oder Einfügemodus"));
    // Changes just the buffer, without a signal; the stored row stays as it was until post().
    m_buffer[column] = value;
}

void AdoQuery::checkBrowse() const
{
    if (m_state == DataSetState::Inactive)
        throw DbError(QStringLiteral("Operation bei geschlossener Datenmenge nicht ausführbar"));
}

void AdoQuery::checkEditable() const
{
    checkBrowse();
    if (m_readOnly)
        throw DbError(QStringLiteral("Datenmenge kann nicht bearbeitet werden (nur Lesezugriff)"));
}

void AdoQuery::edit()
{
    checkEditable();
    if (editing())
        return;
    // An empty result has no row to copy, so editing starts a new one.
    if (m_rows.isEmpty()) {
        insert();
        return;
    }
    // A copy: postEdit() needs the untouched row to find the changed columns and the old key.
    m_buffer = m_rows.at(m_current);
    m_state = DataSetState::Edit;
}

void AdoQuery::insert()
{
    checkEditable();
    // Saves a pending row first. If that throws, the insert doesn't begin and the pending values
    // stay in the buffer.
    if (editing())
        post();
    m_buffer = QVector<QVariant>(m_columnNames.size());
    // The new row goes before the current one, or to the start if there is none.
    m_insertPos = m_current < 0 ? 0 : m_current;
    m_state = DataSetState::Insert;
}

void AdoQuery::append()
{
    insert();
    // Set after insert(), which writes its own position and may first post a pending row that
    // makes the list longer.
    m_insertPos = int(m_rows.size());
}

void AdoQuery::cancel()
{
    // m_current hasn't moved, so the fields show the stored row again, also after an abandoned
    // insert.
    if (editing()) {
        m_buffer.clear();
        m_state = DataSetState::Browse;
        notify();
    }
}

QString AdoQuery::updateTableName() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // Used when no table was set: takes the first name after FROM, so "select * from KUNDE k"
    // gives KUNDE. It searches the text that was opened, as m_sql may have changed since.
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(m_openedSql);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("Tabelle der Abfrage nicht bestimmbar"), m_openedSql);
    return m.captured(1);
}

// Set key fields win; otherwise the table's primary key is looked up in the database. With neither
// it throws, because no condition could pick out the row.
QStringList AdoQuery::updateKeyColumns() const
{
    if (!m_keyFields.isEmpty())
        return m_keyFields;
    const QString table = updateTableName();
    const QSqlIndex index = database().primaryIndex(table);
    QStringList keys;
    for (int i = 0; i < index.count(); ++i)
        keys.append(index.fieldName(i));
    if (keys.isEmpty())
        throw DbError(QStringLiteral("Tabelle %1 hat keinen Schlüssel").arg(table));
    return keys;
}

namespace {

// "K1=? AND K2 IS NULL ..." for the key values of a row; binds what it uses.
QString keyCondition(const QStringList& keys, const QStringList& names, const QVector<QVariant>& row,
                     QVariantList& binds)
{
    QStringList parts;
    for (const QString& key : keys) {
        const int c = columnOf(names, key);
        if (c < 0)
            throw DbError(QStringLiteral("Schlüsselfeld %1 fehlt in der Abfrage").arg(key));
        // In SQL, a comparison with NULL by "=" is never true, so a null key needs IS NULL. It has
        // no placeholder and therefore binds nothing.
        if (row.value(c).isNull()) {
            parts.append(key + QStringLiteral(" IS NULL"));
        } else {
            parts.append(key + QStringLiteral("=?"));
            binds.append(row.value(c));
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

// Prepares the statement, binds the values in order and runs it; throws DbError.
QSqlQuery execBound(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    const StatementWait waiting;
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(sqlErrorText(q.lastError()), sql);
    // Values are bound by position, so the list must follow the order of the question marks in the
    // statement.
    for (const QVariant& v : binds)
        q.addBindValue(boundValue(v, db.driverName()));
    if (!q.exec())
        throw DbError(sqlErrorText(q.lastError()), sql);
    return q;
}

// An UPDATE (sets not empty) or DELETE of the rows that meet the condition, limited
// to one of them when oneRow is set.
QString writeStatement(const QString& table, const QString& sets, const QString& where, bool oneRow)
{
    const bool update = !sets.isEmpty();
    const QString head = update ? QStringLiteral("UPDATE %1 SET %2").arg(table, sets)
                                : QStringLiteral("DELETE FROM %1").arg(table);
    if (!oneRow)
        return head + QStringLiteral(" WHERE ") + where;
    // Each database limits a write in its own way. Every form contains the condition exactly once,
    // so the same list of bound values fits them all.
    switch (iDB_SQL_DRV) {
    case DB_SQLITE:
        return head +
               QStringLiteral(" WHERE rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(table, where);
    case DB_MYSQL:
        return head + QStringLiteral(" WHERE ") + where + QStringLiteral(" LIMIT 1");
    case DB_ORACLE:
        return head + QStringLiteral(" WHERE ") + where + QStringLiteral(" AND ROWNUM = 1");
    default:
        return update ? QStringLiteral("UPDATE TOP (1) %1 SET %2 WHERE %3").arg(table, sets, where)
                      : QStringLiteral("DELETE TOP (1) FROM %1 WHERE %2").arg(table, where);
    }
}

int runBound(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    return execBound(db, sql, binds).numRowsAffected();
}

} // namespace

// Writes just the columns whose value changed; with no change, no statement is sent. The condition
// uses the old key, so a key can itself be edited: changing ID from 5 to 7 gives "SET ID=? WHERE
// ID=?" with 7 and 5.
void AdoQuery::postEdit()
{
    const QVector<QVariant>& original = m_rows.at(m_current);
    QStringList sets;
    QVariantList binds;
    for (int c = 0; c < m_columnNames.size(); ++c) {
        if (sameValue(original.value(c), m_buffer.value(c)))
            continue;
        sets.append(m_columnNames.at(c) + QStringLiteral("=?"));
        binds.append(m_buffer.value(c));
    }
    if (!sets.isEmpty()) {
        const QSqlDatabase db = database();
        // Appends the key values behind the new column values already in binds, matching SET
        // before WHERE in the statement.
        const QString where = keyCondition(updateKeyColumns(), m_columnNames, original, binds);
        const QString sql =
            writeStatement(updateTableName(), sets.join(QStringLiteral(", ")), where, m_oneRowPerWrite);
        if (runBound(db, sql, binds) < 1)
            throw DbError(QStringLiteral("Der Datensatz wurde nicht gefunden; er wurde vielleicht von einem "
                                         "anderen Benutzer geändert oder gelöscht."),
                          sql);
    }
    // Reached only after the database took the change; an exception above leaves the stored row as
    // it was.
    m_rows[m_current] = m_buffer;
}

void AdoQuery::postInsert()
{
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (int c = 0; c < m_columnNames.size(); ++c) {
        // Null columns are left out of the statement, so the database can apply its own defaults.
        // Apart from ID, such values aren't read back and stay null in the loaded row.
        if (m_buffer.value(c).isNull())
            continue;
        columns.append(m_columnNames.at(c));
        marks.append(QStringLiteral("?"));
        binds.append(m_buffer.value(c));
    }
    if (columns.isEmpty())
        throw DbError(QStringLiteral("Der neue Datensatz enthält keine Werte"));
    const QSqlDatabase db = database();
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(updateTableName(), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    const QSqlQuery q = execBound(db, sql, binds);
    const int idColumn = columnOf(m_columnNames, QStringLiteral("ID"));
    // Takes over the number the database assigned, so that a later edit or delete can find the new
    // row by its key.
    if (idColumn >= 0 && m_buffer.value(idColumn).isNull())
        m_buffer[idColumn] = q.lastInsertId();
    const int pos = qBound(0, m_insertPos, int(m_rows.size()));
    m_rows.insert(pos, m_buffer);
    m_current = pos;
    m_eof = m_bof = false;
}

// Does nothing unless a row is being edited or inserted. If writing throws, the buffer and the
// state are kept, so the user can correct the values and post again or cancel.
void AdoQuery::post()
{
    if (m_state == DataSetState::Edit)
        postEdit();
    else if (m_state == DataSetState::Insert)
        postInsert();
    else
        return;
    m_buffer.clear();
    m_state = DataSetState::Browse;
    notify();
}

void AdoQuery::deleteRecord()
{
    checkEditable();
    // A row not yet posted exists only in the buffer, so dropping it is enough and no SQL runs.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    // Deleting during an edit discards the changes first; the stored row, with its original key,
    // is the one deleted.
    cancel();
    if (m_current < 0 || m_current >= m_rows.size())
        throw DbError(QStringLiteral("Keine Datensätze vorhanden"));
    QVariantList binds;
    const QString where = keyCondition(updateKeyColumns(), m_columnNames, m_rows.at(m_current), binds);
    const QString sql = writeStatement(updateTableName(), {}, where, m_oneRowPerWrite);
    if (runBound(database(), sql, binds) < 1)
        throw DbError(QStringLiteral("Der Datensatz wurde nicht gefunden; er wurde vielleicht von einem "
                                     "anderen Benutzer geändert oder gelöscht."),
                      sql);
    m_rows.removeAt(m_current);
    // After the removal the same index is the following row. If the last row was deleted it steps
    // back by one, and to -1 when nothing is left.
    if (m_current >= m_rows.size())
        m_current = int(m_rows.size()) - 1;
    m_eof = m_rows.isEmpty();
    m_bof = m_rows.isEmpty();
    notify();
}

void AdoQuery::enableControls()
{
    // Calls nest, and only the one that brings the count to 0 signals; a surplus call is ignored.
    if (m_disableCount > 0 && --m_disableCount == 0)
        notify();
}

void AdoQuery::notify()
{
    // Signals suppressed here aren't queued; the single one from enableControls() stands for them
    // all.
    if (m_disableCount == 0)
        Q_EMIT dataChanged();
}
