/*
 * Holds the rows of one statement for a view and reads them in batches as the view scrolls. open()
 * reads the first batch and learns the fields, fetchMore() continues at the offset of the rows
 * held, and refresh(), fetchAll() and searches that need more read again from the first row with
 * one statement. m_atEnd and m_oneStatement together say whether the rows held are complete and of
 * one moment. m_shown maps view columns to fields. Changes go to the update table by key and reach
 * the rows held once the database has taken them.
 */
#include "lib/grid/LazyQueryModel.h"

#include "lib/db/DbConnection.h"
#include "lib/db/DbError.h"
#include "lib/db/FieldText.h"
#include "lib/db/SqlDialect.h"
#include "lib/db/SqlResultInfo.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/NumberCell.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WorkProgress.h"
#include "lib/ui/xBibMessages.h"

#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>

namespace {

const QString kRowGone = QStringLiteral("Der Datensatz wurde nicht gefunden; er wurde vielleicht von einem "
                                        "anderen Benutzer geändert oder gelöscht.");
const QString kReadingCaption = QStringLiteral("Tabelle lesen");
const QString kReadingText = QStringLiteral("Die Zeilen der Tabelle werden gelesen ...");
// Rows read between two reports to the progress window.
constexpr int kRowsPerProgressUpdate = 256;
const QString kNoStatement = QStringLiteral(
    "Für die Tabelle ist keine Abfrage festgelegt; es wurde nichts an die Datenbank gesendet.");

int indexOfName(const QStringList& names, const QString& name)
{
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Position of the last "ORDER BY" outside literals and brackets, or -1.
int topLevelOrderBy(const QString& sql)
{
    // Brackets are counted and quoted text is skipped, so the ORDER BY of a subquery or a window
    // does not count: in SELECT A, ROW_NUMBER() OVER (ORDER BY B) FROM T ORDER BY A the second one
    // is found.
    int depth = 0;
    int found = -1;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote, as in 'it''s', closes the text and opens it again at once, which comes
        // to the same.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 && (c == QLatin1Char('O') || c == QLatin1Char('o')) &&
                   (i == 0 || !sql.at(i - 1).isLetterOrNumber())) {
            // The character before was tested first, so the ORDER inside REORDER BY is no start. A
            // later hit replaces an earlier one, since the loop runs on.
            static const QRegularExpression orderBy(QStringLiteral("^ORDER\\s+BY\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
            if (orderBy.match(QStringView(sql).mid(i)).hasMatch())
                found = i;
        }
    }
    return found;
}

// The column names an ORDER BY list sorts by (first word of each item, upper case).
QStringList orderedColumns(const QString& list)
{
    // k.NAME DESC, Nr gives NAME and NR: the direction and the table prefix fall away, which lets
    // batchStatement() compare with bare key names.
    QStringList names;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QString name = item.trimmed().section(QLatin1Char(' '), 0, 0);
        names.append(name.section(QLatin1Char('.'), -1).toUpper());
    }
    return names;
}

bool sameFieldNames(const QSqlRecord& record, const QStringList& names)
{
    if (record.count() != names.size())
        return false;
    for (int i = 0; i < record.count(); ++i) {
        if (record.fieldName(i) != names.at(i))
            return false;
    }
    return true;
}

bool sameKeyValue(const QVariant& stored, const QVariant& wanted, Qt::CaseSensitivity cs)
{
    // Null equals null here, unlike in SQL. Other values are compared as text, so the number 5
    // matches the string 5.
    if (stored.isNull() || wanted.isNull())
        return stored.isNull() == wanted.isNull();
    return stored.toString().compare(wanted.toString(), cs) == 0;
}

} // namespace

LazyQueryModel::LazyQueryModel(DbConnection* connection, QObject* parent)
    : QAbstractTableModel(parent), m_connection(connection)
{}

LazyQueryModel::~LazyQueryModel() = default;

void LazyQueryModel::setConnection(DbConnection* connection)
{
    // The rows held belong to the old connection; the statement and the columns stay for the next
    // open().
    close();
    m_connection = connection;
}

void LazyQueryModel::setStatement(const QString& sql, const QVariantList& bindValues)
{
    m_statement = sql;
    m_bindValues = bindValues;
}

void LazyQueryModel::setColumns(const QList<GridColumn>& columns)
{
    m_columns = columns;
    if (!m_open)
        return;
    beginResetModel();
    try {
        // A column naming an unknown field throws here. The reset has begun by then and must be
        // ended, so the model falls back to showing every field, which needs no lookup, and passes
        // the error on.
        buildShown();
    } catch (const DbError&) {
        m_columns.clear();
        buildShown();
        endResetModel();
        throw;
    }
    endResetModel();
}

void LazyQueryModel::setColumnVisible(const QString& fieldName, bool visible)
{
    // An empty list stands for every field, so it is written out before one of them can be marked.
    // While no field names are known it stays empty and the call changes nothing.
    if (m_columns.isEmpty()) {
        for (const QString& name : m_fieldNames)
            m_columns.append({name, name, 0});
    }
    for (GridColumn& c : m_columns) {
        if (c.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            c.visible = visible;
    }
    setColumns(m_columns);
}

void LazyQueryModel::setBatchSize(int rows)
{
    // With a batch of 0 the read loop would not run and its result would count as exhausted,
    // leaving the list empty.
    m_batchSize = qMax(1, rows);
}

QString LazyQueryModel::driverName() const
{
    // Callers use m_connection after this call and rely on the exception for the null case.
    if (!m_connection)
        throw DbError(QStringLiteral("Keine Verbindung für die Tabelle"));
    return m_connection->driverName();
}

QString LazyQueryModel::runnableStatement() const
{
    // Trailing semicolons have to go, since clauses are appended to the text and countRows() puts
    // it in brackets.
    QString sql = ChangeSQLTablePrefixText(m_statement).trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

void LazyQueryModel::requireStatement() const
{
    if (runnableStatement().isEmpty())
        throw DbError(kNoStatement);
}

QString LazyQueryModel::batchStatement(int offset, int count) const
{
    QString sql = runnableStatement();
    if (sql.isEmpty())
        return sql; // nothing to limit or order: never " ORDER BY <key> LIMIT ..."
    const int orderAt = topLevelOrderBy(sql);
    // Rows that tie in the caller's order get the key as a last order, so that a
    // batch neither repeats nor skips rows of the one before.
    QStringList tieBreak;
    // With key ID and batches of 64, SELECT * FROM T ORDER BY NAME gets ", ID LIMIT 64 OFFSET 64"
    // appended for the second batch. A key the caller sorts by already is not added twice.
    const QStringList sorted = orderAt < 0 ? QStringList() : orderedColumns(sql.mid(orderAt + 8));
    for (const QString& key : m_keyFields) {
        if (!sorted.contains(key.toUpper()))
            tieBreak.append(key);
    }
    if (!tieBreak.isEmpty())
        sql += (orderAt < 0 ? QStringLiteral(" ORDER BY ") : QStringLiteral(", ")) +
               tieBreak.join(QStringLiteral(", "));

    const QString driver = m_connection ? m_connection->driverName() : QString();
    const bool limitSyntax = driver == QLatin1String("QSQLITE") || driver == QLatin1String("QMYSQL") ||
                             iDB_SQL_DRV == DB_MYSQL || iDB_SQL_DRV == DB_SQLITE;
    if (count < 0 && offset <= 0)
        return sql;
    if (limitSyntax) {
        // Both need a limit before an offset: the largest one stands for "no limit".
        const bool sqlite =
            driver == QLatin1String("QSQLITE") || (driver.isEmpty() && iDB_SQL_DRV == DB_SQLITE);
        const QString limit = count >= 0 ? QString::number(count)
                              : sqlite   ? QStringLiteral("-1")
                                         : QStringLiteral("18446744073709551615");
        return sql + QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit).arg(offset);
    }
    // SQL Server accepts OFFSET only after an ORDER BY; sorting by a constant subquery satisfies
    // the syntax without asking for an order.
    if (orderAt < 0 && tieBreak.isEmpty() && iDB_SQL_DRV == DB_MSSQL)
        sql += QStringLiteral(" ORDER BY (SELECT NULL)");
    sql += QStringLiteral(" OFFSET %1 ROWS").arg(offset);
    if (count >= 0)
        sql += QStringLiteral(" FETCH NEXT %1 ROWS ONLY").arg(count);
    return sql;
}

void LazyQueryModel::readBatch()
{
    // The first batch is read as usual; the next request then reads the statement as a whole, in
    // place of the rows held.
    if (m_restInOnePass && !m_rows.isEmpty()) {
        readWhole({});
        return;
    }
    const bool continued = !m_rows.isEmpty();
    const ReadResult read = runStatement(int(m_rows.size()), m_batchSize, {}, nullptr);
    if (read.otherFields)
        failRead(QStringLiteral("Die Abfrage liefert andere Felder als zuvor."), read.sql);
    // A second list, because appendRows() moves from the one it gets and read.rows is asked again
    // below.
    QList<QVector<QVariant>> rows = read.rows;
    // The rows read before a failure are in order: they stay.
    appendRows(rows);
    // Rows of a further statement may be of a later moment, with others inserted or deleted in
    // between. An empty batch brings in none of these.
    if (continued && !read.rows.isEmpty())
        m_oneStatement = false; // continued from the rows held
    if (!read.error.isEmpty())
        failRead(read.error, read.sql);
    m_readError.clear();
    // A full batch does not show the end: with 128 rows and batches of 64 a third read, which
    // gives no row, sets it.
    m_atEnd = read.exhausted;
}

void LazyQueryModel::failRead(const QString& text, const QString& sql)
{
    // m_atEnd stops the view from asking for the same failing batch again and again; m_readError
    // records that the rows are not complete.
    m_readError = text;
    m_atEnd = true;
    throw DbError(text, sql);
}

LazyQueryModel::ReadResult LazyQueryModel::runStatement(int offset, int count, const RowTest& found,
                                                        WorkProgress* progress)
{
    ReadResult result;
    const QString driver = driverName();
    if (runnableStatement().isEmpty())
        failRead(kNoStatement, {});
    const BusyCursor busy; // also while a lock held elsewhere is waited for
    QSqlQuery q(m_connection->openDatabase());
    q.setForwardOnly(true);
    result.sql = batchStatement(offset, count);
    const QString& sql = result.sql;
    bool ok;
    if (m_bindValues.isEmpty()) {
        ok = q.exec(sql);
    } else {
        // Values are bound in the order of their placeholders. A failed prepare is carried in ok,
        // and exec is then not called.
        ok = q.prepare(sql);
        for (const QVariant& v : m_bindValues)
            q.addBindValue(boundValue(v, driver));
        ok = ok && q.exec();
    }
    if (!ok)
        failRead(sqlErrorText(q.lastError()), sql);
    if (!q.isSelect())
        failRead(QStringLiteral("Die Anweisung liefert keine Ergebnismenge"), sql);

    // Names are empty after clearRows(), so the first run of an open() describes the fields.
    // Kinds, sizes and number rules share the index of the names and are filled together.
    if (m_fieldNames.isEmpty()) {
        const ResultColumns described = resultColumns(q, driver);
        m_fieldNames = described.names;
        m_fieldKinds.clear();
        m_fieldSizes.clear();
        m_numberSpecs.clear();
        for (const FieldTypeInfo& info : described.types) {
            const FieldKind kind = classifyField(info);
            m_fieldKinds.append(kind);
            m_fieldSizes.append(resultFieldSize(info, kind));
            m_numberSpecs.append(numberCellSpec(info));
        }
        buildShown();
    } else if (!sameFieldNames(q.record(), m_fieldNames)) {
        // Rows held and m_shown go by field position, so rows of another shape must not be mixed
        // in; the caller decides what to do.
        result.otherFields = true;
        return result;
    }
    const int width = int(m_fieldNames.size());
    // -1 means not found yet. When the match is row 500, counted from 0, and the batch is 64, 64
    // more rows follow and 565 are read, so the view has rows below the match.
    int stopAfter = -1; // rows still to read once the row sought was found
    result.exhausted = true;
    while (stopAfter != 0 && (count < 0 || result.rows.size() < count)) {
        if (!q.next()) {
            result.exhausted = true;
            break;
        }
        QVector<QVariant> row(width);
        QVariant* cells = row.data(); // filled in place: no detach check per cell
        for (int i = 0; i < width; ++i)
            cells[i] = q.value(i);
        if (stopAfter < 0 && found && found(row))
            stopAfter = m_batchSize;
        else if (stopAfter > 0)
            --stopAfter;
        result.rows.append(std::move(row));
        result.exhausted = false;
        // Cancelling is possible at rows 256, 512 and so on; readWhole() then drops what was read
        // and keeps the rows held.
        if (progress && result.rows.size() % kRowsPerProgressUpdate == 0 &&
            !progress->update(result.rows.size())) {
            result.cancelled = true;
            return result;
        }
    }
    // next() returns false at the end as well as on a failure; the last error tells which.
    // exhausted is true in both cases, so callers look at error first.
    if (q.lastError().isValid())
        result.error = sqlErrorText(q.lastError());
    return result;
}

bool LazyQueryModel::readWhole(const RowTest& found, int count)
{
    WorkProgress progress(kReadingCaption);
    progress.setStep(kReadingText);
    ReadResult read = runStatement(0, count, found, &progress);
    if (read.cancelled)
        return false;
    if (read.otherFields) {
        open(); // the statement gives other fields now: read afresh
        return true;
    }
    if (!read.error.isEmpty()) {
        // The rows read before the failure are those of one moment, in order: when they
        // are more than those held, they take their place. A further read tries again.
        if (read.rows.size() > m_rows.size()) {
            replaceRows(std::move(read.rows));
            m_oneStatement = true;
        }
        failRead(read.error, read.sql);
    }
    replaceRows(std::move(read.rows));
    m_readError.clear();
    m_oneStatement = true;
    // A read stopped by count or by a match leaves the end open, so the view can fetch on from
    // there.
    m_atEnd = read.exhausted;
    return true;
}

void LazyQueryModel::replaceRows(QList<QVector<QVariant>>&& rows)
{
    // Taken before any row is exchanged, since keyValues() reads from m_rows.
    const QVariantList currentKey = m_current >= 0 ? keyValues(m_current) : QVariantList();
    const int held = int(m_rows.size());
    const int now = int(rows.size());
    // From 10 rows to 7, rows 7 to 9 are removed and 0 to 6 exchanged. From 64 to 100, the first
    // 64 are exchanged and 64 to 99 inserted. No model reset is needed, which would cost the view
    // its scroll position.
    if (now < held) {
        beginRemoveRows({}, now, held - 1);
        m_rows.resize(now);
        endRemoveRows();
    }
    // The rows held take the values read and are announced as changed; the rows beyond
    // them then come in with the list read (its first rows swapped back): no row is copied.
    const int kept = qMin(held, now);
    for (int r = 0; r < kept; ++r)
        m_rows[r].swap(rows[r]);
    if (kept > 0 && !m_shown.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(kept - 1, int(m_shown.size()) - 1));
    if (now > held) {
        beginInsertRows({}, held, now - 1);
        for (int r = 0; r < kept; ++r)
            rows[r].swap(m_rows[r]);
        m_rows.swap(rows);
        endInsertRows();
    }
    if (currentKey.isEmpty())
        return;
    int found = -1;
    for (int r = 0; r < m_rows.size() && found < 0; ++r) {
        if (keyValues(r) == currentKey)
            found = r;
    }
    // Set while currentRowChanged is sent, for listeners that must tell a re-read from a move by
    // the user.
    const QScopedValueRollback replacing(m_replacing, true);
    if (found >= 0) {
        setCurrentRow(found); // the same row: announced only when it moved
        return;
    }
    // The row is gone, so the place it had is kept as far as possible: from row 5 with 3 rows left
    // to row 2, and to -1 with none.
    const int row = qMin(m_current, int(m_rows.size()) - 1);
    m_current = -2; // announced even when the index stays: another row stands there now
    setCurrentRow(row);
}

void LazyQueryModel::appendRows(QList<QVector<QVariant>>& rows)
{
    if (rows.isEmpty())
        return;
    // While the model is reset (open, refresh) the view learns the rows at its end.
    if (m_open) {
        // Both ends are inclusive: 64 rows held and 64 new ones announce 64 to 127. An empty range
        // is not allowed, hence the return above.
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size()) - 1);
        m_rows.append(std::move(rows));
        endInsertRows();
    } else {
        m_rows.append(std::move(rows));
    }
}

void LazyQueryModel::buildShown()
{
    m_shown.clear();
    if (m_columns.isEmpty()) {
        for (int i = 0; i < m_fieldNames.size(); ++i)
            m_shown.append({i, {m_fieldNames.at(i), m_fieldNames.at(i), 0}});
        return;
    }
    for (const GridColumn& c : m_columns) {
        // Hidden columns are checked too, so a wrong name shows whether or not the column is
        // visible. With no field names known the position stays -1, and data() gives nothing for
        // it.
        const int field = indexOfName(m_fieldNames, c.fieldName);
        if (field < 0 && !m_fieldNames.isEmpty())
            throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(c.fieldName));
        if (c.visible)
            m_shown.append({field, c});
    }
}

void LazyQueryModel::clearRows()
{
    // To be called inside a model reset. Statement, columns and keys stay, so open() can run
    // again.
    m_rows.clear();
    m_fieldNames.clear();
    m_fieldKinds.clear();
    m_fieldSizes.clear();
    m_numberSpecs.clear();
    m_shown.clear();
    m_current = -1;
    m_atEnd = true;
    m_oneStatement = true;
    m_open = false;
    m_readError.clear();
}

void LazyQueryModel::open()
{
    beginResetModel();
    clearRows();
    // m_open stays false while the batch is read: rows must not be announced as inserted inside a
    // reset, and appendRows() goes by this flag.
    m_atEnd = false;
    try {
        readBatch();
    } catch (const DbError& e) {
        // Also drops rows read before the failure. The error is set afterwards, because
        // clearRows() empties it.
        clearRows();
        m_readError = e.text(); // an empty grid is not all the statement gives
        endResetModel();
        Q_EMIT currentRowChanged(-1);
        throw;
    }
    m_open = true;
    m_oneStatement = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    endResetModel();
    Q_EMIT currentRowChanged(m_current);
}

void LazyQueryModel::close()
{
    if (!m_open && m_rows.isEmpty())
        return;
    beginResetModel();
    clearRows();
    endResetModel();
    Q_EMIT currentRowChanged(-1);
}

QStringList LazyQueryModel::effectiveKeys() const
{
    // Without keys a row is recognised by all its values together.
    return m_keyFields.isEmpty() ? m_fieldNames : m_keyFields;
}

void LazyQueryModel::refresh()
{
    if (!m_open) {
        open();
        return;
    }
    // Read again from the first row as many rows as are held (at least a batch past the
    // current one), in place: the view keeps its scroll position, the current row follows
    // its key values.
    const int wanted = qMax(int(m_rows.size()), m_current + m_batchSize);
    readWhole({}, m_atEnd && m_oneStatement ? -1 : wanted);
}

bool LazyQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_open && !m_atEnd;
}

void LazyQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Called by the view while it scrolls, where an exception would find no handler; hence the
    // signal.
    try {
        readBatch();
    } catch (const DbError& e) {
        Q_EMIT failed(e.text());
    }
}

qint64 LazyQueryModel::countRows() const
{
    const QString driver = driverName();
    QString sql = runnableStatement();
    if (sql.isEmpty())
        throw DbError(kNoStatement);
    const int orderAt = topLevelOrderBy(sql);
    // The order does not affect the count, and SQL Server refuses a plain ORDER BY in a derived
    // table. That table needs a name of its own, here COUNTED.
    if (orderAt >= 0)
        sql = sql.left(orderAt);
    sql = QStringLiteral("SELECT COUNT(*) FROM (%1) COUNTED").arg(sql);
    QSqlQuery q(m_connection->openDatabase());
    bool ok = q.prepare(sql);
    for (const QVariant& v : m_bindValues)
        q.addBindValue(boundValue(v, driver));
    ok = ok && q.exec() && q.next();
    if (!ok)
        throw DbError(sqlErrorText(q.lastError()), sql);
    return q.value(0).toLongLong();
}

bool LazyQueryModel::fetchAll()
{
    if (!m_open)
        return true;
    // Rows gathered batch by batch are read again even when the end was reached, since changes in
    // between may have made them repeat or miss some.
    if (m_atEnd && m_oneStatement && !readFailed())
        return true; // every row, read by one statement
    return readWhole({});
}

int LazyQueryModel::fieldIndex(const QString& fieldName) const
{
    return indexOfName(m_fieldNames, fieldName);
}

FieldKind LazyQueryModel::fieldKind(const QString& fieldName) const
{
    const int f = fieldIndex(fieldName);
    return f < 0 ? FieldKind::Other : m_fieldKinds.at(f);
}

int LazyQueryModel::fieldSize(const QString& fieldName) const
{
    const int f = fieldIndex(fieldName);
    return f < 0 ? 0 : m_fieldSizes.at(f);
}

QString LazyQueryModel::fieldName(int column) const
{
    return column >= 0 && column < m_shown.size() ? m_shown.at(column).column.fieldName : QString();
}

int LazyQueryModel::columnOfField(const QString& fieldName) const
{
    for (int c = 0; c < m_shown.size(); ++c) {
        if (m_shown.at(c).column.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QVariant LazyQueryModel::value(int row, const QString& fieldName) const
{
    const int f = fieldIndex(fieldName);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return {};
    return m_rows.at(row).at(f);
}

QVariantMap LazyQueryModel::record(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= m_rows.size())
        return values;
    for (int f = 0; f < m_fieldNames.size(); ++f)
        values.insert(m_fieldNames.at(f), m_rows.at(row).at(f));
    return values;
}

void LazyQueryModel::setCurrentRow(int row)
{
    // Rows out of range are pulled in: of 10 rows, 25 becomes 9 and -5 becomes 0. -1 comes only
    // from an empty list.
    const int bounded = m_rows.isEmpty() ? -1 : qBound(0, row, int(m_rows.size()) - 1);
    if (bounded == m_current)
        return;
    m_current = bounded;
    Q_EMIT currentRowChanged(m_current);
}

QVariant LazyQueryModel::currentValue(const QString& fieldName) const
{
    return value(m_current, fieldName);
}

QVariantMap LazyQueryModel::currentRecord() const
{
    return record(m_current);
}

int LazyQueryModel::locate(const QStringList& fieldNames, const QVariantList& values, Qt::CaseSensitivity cs)
{
    QList<int> fields;
    for (const QString& name : fieldNames) {
        const int f = fieldIndex(name);
        if (f < 0)
            return -1;
        fields.append(f);
    }
    return firstRowWhere([&](const QVector<QVariant>& row) {
        for (int i = 0; i < fields.size(); ++i) {
            // A value missing from the list is invalid and so matches null fields only.
            if (!sameKeyValue(row.at(fields.at(i)), values.value(i), cs))
                return false;
        }
        return true;
    });
}

int LazyQueryModel::locatePrefix(const QString& fieldName, const QString& prefix, Qt::CaseSensitivity cs)
{
    const int field = fieldIndex(fieldName);
    if (field < 0)
        return -1;
    return firstRowWhere(
        [&](const QVector<QVariant>& row) { return row.at(field).toString().startsWith(prefix, cs); });
}

int LazyQueryModel::firstRowWhere(const RowTest& matches)
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (matches(m_rows.at(row)))
            return row;
    }
    // Not found in a complete list is final. Otherwise the statement is read from the start,
    // because rows may have shifted since the batches, and the rows held are then searched anew.
    if (!m_open || (m_atEnd && m_oneStatement && !readFailed()))
        return -1;
    if (!readWhole(matches))
        return -1; // cancelled
    for (int row = 0; row < m_rows.size(); ++row) {
        if (matches(m_rows.at(row)))
            return row;
    }
    return -1;
}

void LazyQueryModel::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    // The keys also order the batches, so they are of use with an empty table name, which leaves
    // the model read-only.
    m_updateTable = table;
    m_keyFields = keyFields;
}

void LazyQueryModel::requireEditable() const
{
    if (!m_editable || m_updateTable.isEmpty() || m_keyFields.isEmpty())
        throw DbError(QStringLiteral("Datenmenge kann nicht bearbeitet werden (nur Lesezugriff)"));
}

int LazyQueryModel::requireRow(int row) const
{
    if (row < 0 || row >= m_rows.size())
        throw DbError(QStringLiteral("Keine Datensätze vorhanden"));
    return row;
}

QVariantList LazyQueryModel::keyValues(int row) const
{
    QVariantList values;
    for (const QString& key : effectiveKeys())
        values.append(value(row, key));
    return values;
}

QString LazyQueryModel::keyCondition(int row, QVariantList& binds) const
{
    // The row must have been checked with requireRow(). Bound values are appended behind those
    // already in binds, in the order of their placeholders.
    QStringList parts;
    for (const QString& key : m_keyFields) {
        const int f = fieldIndex(key);
        if (f < 0)
            throw DbError(QStringLiteral("Schlüsselfeld %1 fehlt in der Abfrage").arg(key));
        const QVariant v = m_rows.at(row).at(f);
        // In SQL a comparison with NULL is never true, so it needs its own form: keys NR 7 and ORT
        // null give NR=? AND ORT IS NULL with one bound value.
        if (v.isNull()) {
            parts.append(key + QStringLiteral(" IS NULL"));
        } else {
            parts.append(key + QStringLiteral("=?"));
            binds.append(v);
        }
    }
    return parts.join(QStringLiteral(" AND "));
}

namespace {

QSqlQuery runBound(const QSqlDatabase& db, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw DbError(sqlErrorText(q.lastError()), sql);
    for (const QVariant& v : binds)
        q.addBindValue(boundValue(v, db.driverName()));
    if (!q.exec())
        throw DbError(sqlErrorText(q.lastError()), sql);
    return q;
}

} // namespace

void LazyQueryModel::updateRow(int row, const QVariantMap& values)
{
    requireEditable();
    requireRow(row);
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList binds;
    QList<int> fields;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int f = fieldIndex(it.key());
        if (f < 0)
            throw DbError(QStringLiteral("Feld '%1' nicht gefunden").arg(it.key()));
        fields.append(f);
        sets.append(m_fieldNames.at(f) + QStringLiteral("=?"));
        binds.append(it.value());
    }
    // The condition uses the values as read, before the new ones replace them, so a key itself can
    // be changed: UPDATE T SET ID=? WHERE ID=? gets the new value first, then the old.
    const QString where = keyCondition(row, binds);
    const QString sql =
        ChangeSQLTablePrefixText(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                     .arg(m_updateTable, sets.join(QStringLiteral(", ")), where));
    // The rows held change only after this test; a refused update leaves them as they were.
    if (runBound(m_connection->openDatabase(), sql, binds).numRowsAffected() < 1)
        throw DbError(kRowGone, sql);
    int i = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++i)
        m_rows[row][fields.at(i)] = it.value();
    Q_EMIT dataChanged(index(row, 0), index(row, qMax(0, columnCount() - 1)));
    Q_EMIT rowPosted(record(row));
}

int LazyQueryModel::insertRecord(const QVariantMap& values)
{
    requireEditable();
    // The new row is shown by running the statement again: without one, nothing is written.
    requireStatement();
    QStringList columns;
    QStringList marks;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Left out, a column gets the database's default instead of an explicit NULL.
        if (it.value().isNull())
            continue;
        columns.append(it.key());
        marks.append(QStringLiteral("?"));
        binds.append(it.value());
    }
    if (columns.isEmpty())
        throw DbError(QStringLiteral("Der neue Datensatz enthält keine Werte"));
    const QString sql = ChangeSQLTablePrefixText(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(m_updateTable, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    runBound(m_connection->openDatabase(), sql, binds);

    QVariantList key;
    for (const QString& k : m_keyFields) {
        auto it = values.constBegin();
        for (; it != values.constEnd(); ++it) {
            if (it.key().compare(k, Qt::CaseInsensitive) == 0)
                break;
        }
        // A key the caller did not give, such as one the database assigns, is sought as null, so
        // the stored row may not be found and -1 returned.
        key.append(it == values.constEnd() ? QVariant() : it.value());
    }
    int row = -1;
    try {
        open();
        row = locate(m_keyFields, key, Qt::CaseInsensitive);
    } catch (const DbError&) {
        Q_EMIT rowPosted(values); // stored, though it cannot be shown
        throw;
    }
    if (row >= 0)
        setCurrentRow(row);
    Q_EMIT rowPosted(row >= 0 ? record(row) : values);
    return row;
}

void LazyQueryModel::deleteRow(int row)
{
    requireEditable();
    requireRow(row);
    QVariantList binds;
    const QString where = keyCondition(row, binds);
    const QString sql =
        ChangeSQLTablePrefixText(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_updateTable, where));
    if (runBound(m_connection->openDatabase(), sql, binds).numRowsAffected() < 1)
        throw DbError(kRowGone, sql);
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // Announced even when the index stays: another row stands there now.
    m_current = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
    // Deleting row 9 of 10 makes 8 current; deleting row 3 leaves 3, where the next row now
    // stands.
    Q_EMIT currentRowChanged(m_current);
}

int LazyQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LazyQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant LazyQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_shown.size())
        return {};
    const int field = m_shown.at(index.column()).field;
    if (field < 0)
        return {};
    const QVariant v = m_rows.at(index.row()).at(field);
    switch (role) {
    case Qt::DisplayRole:
        return fieldValueText(v, m_fieldKinds.at(field));
    case Qt::EditRole:
        return v;
    case Qt::TextAlignmentRole: {
        const FieldKind kind = m_fieldKinds.at(field);
        if (isIntegerKind(kind) || isFloatKind(kind))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    default:
        return {};
    }
}

QVariant LazyQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_shown.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = m_shown.at(section).column;
    switch (role) {
    case Qt::DisplayRole:
        return c.title.isEmpty() ? c.fieldName : c.title;
    case kFieldNameRole:
        return c.fieldName;
    case kDisplayWidthRole:
        // In characters; GridLayoutStorage turns it into pixels, and 0 keeps the present width
        // there.
        return c.displayWidth;
    case kNumberCellRole: {
        const int field = m_shown.at(section).field;
        if (field < 0 || !isNumberField(m_fieldKinds.at(field)))
            return {};
        return QVariant::fromValue(m_numberSpecs.value(field, numberCellSpec(m_fieldKinds.at(field))));
    }
    default:
        return {};
    }
}

Qt::ItemFlags LazyQueryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The same conditions as in requireEditable(), so a cell offered for editing is not refused
    // for them later.
    if (index.isValid() && m_editable && !m_updateTable.isEmpty() && !m_keyFields.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool LazyQueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString field = fieldName(index.column());
    const FieldKind kind = fieldKind(field);
    const QString title = headerData(index.column(), Qt::Horizontal).toString();
    QVariant stored = value;
    // Typed text has to pass readNumberCell(); a value that is not a string is taken as it is.
    if (isNumberField(kind)) {
        if (value.typeId() == QMetaType::QString) {
            const NumberCellInput input = readNumberCell(
                value.toString(), m_numberSpecs.value(fieldIndex(field), numberCellSpec(kind)), title);
            if (!input.ok) {
                Q_EMIT cellRefused(notStoredText(input.message));
                return false;
            }
            stored = input.value;
        }
    } else if (isTextKind(kind)) {
        const int width = fieldSize(field);
        if (width > 0 && value.toString().size() > width) {
            Q_EMIT cellRefused(notStoredText(inputTooLongMessage(title, width)));
            return false;
        }
    } else if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()) {
        // In the kinds that are neither number nor text, emptied input means null.
        stored = QVariant();
    }
    // Stands after the conversion, so that typed text is compared in its stored form.
    if (sameCellValue(this->value(index.row(), field), stored))
        return true; // left as it was: nothing is written
    try {
        if (m_cellCheck) {
            // The check sees the converted value, and a non-empty answer is the reason for
            // refusing. It stands inside the try, so a database error it raises is reported as a
            // refusal too.
            const QString refusal = m_cellCheck(index.row(), field, stored);
            if (!refusal.isEmpty()) {
                Q_EMIT cellRefused(notStoredText(refusal));
                return false;
            }
        }
        updateRow(index.row(), {{field, stored}});
    } catch (const DbError& e) {
        Q_EMIT cellRefused(notStoredText(e.text()));
        return false;
    }
    return true;
}

void LazyQueryModel::sort(int column, Qt::SortOrder order)
{
    const QString field = fieldName(column);
    // The rows held may be a part of the result, so sorting them here would give a wrong order;
    // the wish is passed on as a signal instead.
    if (!field.isEmpty())
        Q_EMIT sortRequested(field, order);
}

void followCurrentRow(QTableView* view, LazyQueryModel* model)
{
    // setModel() gives the view a new selection model, so this has to be called after it. The two
    // directions cannot chase each other, because setCurrentRow() is silent on an unchanged row
    // and the second handler returns when the view is there already.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [model](const QModelIndex& current) {
                         if (current.isValid())
                             model->setCurrentRow(current.row());
                     });
    QObject::connect(model, &LazyQueryModel::currentRowChanged, view, [view, model](int row) {
        const QModelIndex now = view->currentIndex();
        if (row < 0 || (now.isValid() && now.row() == row))
            return;
        // Rows read again in place: the view stays where the reader left it.
        const int scrolled = view->verticalScrollBar()->value();
        view->setCurrentIndex(model->index(row, now.isValid() ? now.column() : 0));
        if (model->replacingRows())
            view->verticalScrollBar()->setValue(scrolled);
    });
}
