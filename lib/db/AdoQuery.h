#pragma once

#include "lib/db/FieldKind.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class AdoQuery;
class DbConnection;

// The SQL text of a query, held as lines.
class SqlLines
{
public:
    void clear() { m_lines.clear(); }
    void add(const QString& line) { m_lines.append(line); }
    int count() const { return int(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    QString operator[](int i) const { return m_lines.at(i); }
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }
    // The lines joined by CR LF.
    QString text() const;
    // Splits at line breaks (CR LF, LF or CR).
    void setText(const QString& text);

private:
    QStringList m_lines;
};

// Declared field of a query (name, kind, width), fixing its field list.
struct FieldDef
{
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0;
    int displayWidth = 0;
};

enum class DataSetState
{
    Inactive,
    Browse,
    Edit,
    Insert
};

// One field of a query: reads and writes the value in the current row.
class AdoField
{
public:
    AdoField(AdoQuery* query, int index, const QString& name, FieldKind kind, int size);

    QString fieldName() const { return m_name; }
    FieldKind kind() const { return m_kind; }
    int size() const { return m_size; }
    // The digits of a decimal column as the driver describes it (none: not a decimal, or not told).
    std::optional<DecimalDigits> decimalDigits() const { return m_decimalDigits; }
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int width) { m_displayWidth = width; }
    int index() const { return m_index; }

    QVariant value() const;
    bool isNull() const;
    // German field texts: numbers with decimal comma, dates "dd.MM.yyyy [hh:mm:ss]".
    QString asString() const;
    // These throw FieldConversionError for a value that does not convert.
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;

    // Writing needs the query in edit or insert state (DbError otherwise).
    void setValue(const QVariant& value);
    void setAsString(const QString& value) { setValue(value); }
    void setAsInteger(int value) { setValue(value); }
    void setAsFloat(double value) { setValue(value); }
    void clear() { setValue(QVariant()); }

private:
    friend class AdoQuery;
    AdoQuery* m_query;
    int m_index;
    int m_column = -1; // column of the cached result
    QString m_name;
    FieldKind m_kind;
    int m_size;
    std::optional<DecimalDigits> m_decimalDigits;
    int m_displayWidth = 0;
};

// Stand-in for the ADO query: SQL as lines, opened into an in-memory result,
// read row by row; editable queries write the current row back with bound
// values through the key of their table.
class AdoQuery : public QObject
{
    Q_OBJECT
public:
    explicit AdoQuery(QObject* parent = nullptr);
    ~AdoQuery() override;

    DbConnection* connection() const { return m_connection; }
    void setConnection(DbConnection* connection);

    SqlLines& SQL() { return m_sql; }
    const SqlLines& SQL() const { return m_sql; }

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    int commandTimeout() const { return m_commandTimeout; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    // Table and key columns used when posting; without them the table of the
    // first FROM and its primary key are used.
    void setUpdateTable(const QString& table, const QStringList& keyFields);
    // The key columns may match several identical rows (a table without a key of its
    // own): an update or delete of the current row then changes exactly one of them.
    void setOneRowPerWrite(bool oneRow) { m_oneRowPerWrite = oneRow; }
    // Fixes the field list to these fields, in this order.
    void setFieldDefs(const QList<FieldDef>& defs);
    const QList<FieldDef>& fieldDefs() const { return m_fieldDefs; }

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Runs the SQL and keeps its rows; throws DbError.
    void open();
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    // Runs the SQL as a command; returns the rows affected; throws DbError.
    int execSQL();

    void first();
    void next();
    void prior();
    void last();
    // Moves to the row (0-based, clamped to the rows there are); refused while editing.
    void moveTo(int row);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int recordCount() const { return int(m_rows.size()); }
    int recNo() const { return m_current; }
    // Moves to the record (0-based) without telling the controls: for a grid whose
    // own current row drives the query. Out of range or not browsing: nothing.
    void moveToRecord(int recNo);

    int fieldCount() const { return int(m_fields.size()); }
    AdoField& field(int index) { return *m_fields.at(index); }
    // Throws DbError when the query has no field of that name.
    AdoField& fieldByName(const QString& name);
    AdoField* findField(const QString& name);
    QStringList fieldNames() const;

    DataSetState state() const { return m_state; }
    // Whether the current row is being edited or inserted (not yet posted).
    bool editing() const { return m_state == DataSetState::Edit || m_state == DataSetState::Insert; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    // Deletes the current row; DbError when no row was deleted (gone meanwhile).
    void deleteRecord();

    // Data-aware controls are told nothing while disabled.
    void disableControls() { ++m_disableCount; }
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Text of the last error the swallowing execute kept.
    QString lastError() const { return m_lastError; }
    void setLastError(const QString& text) { m_lastError = text; }

Q_SIGNALS:
    void dataChanged();

private:
    friend class AdoField;
    QSqlDatabase database() const;
    QVariant cellValue(int column) const;
    void setCellValue(int column, const QVariant& value);
    void buildFields(const QList<FieldTypeInfo>& columns, const QStringList& names);
    void checkEditable() const;
    void checkBrowse() const;
    QString updateTableName() const;
    QStringList updateKeyColumns() const;
    void postEdit();
    void postInsert();
    void notify();

    DbConnection* m_connection = nullptr;
    SqlLines m_sql;
    bool m_readOnly = true;
    int m_commandTimeout = 300;
    int m_tag = 0;
    QString m_updateTable;
    QStringList m_keyFields;
    bool m_oneRowPerWrite = false;
    QList<FieldDef> m_fieldDefs;
    QString m_openedSql;

    std::vector<std::unique_ptr<AdoField>> m_fields;
    QStringList m_columnNames;
    QList<QVector<QVariant>> m_rows;
    QVector<QVariant> m_buffer;
    int m_current = -1;
    int m_insertPos = 0;
    bool m_eof = true;
    bool m_bof = true;
    DataSetState m_state = DataSetState::Inactive;
    int m_disableCount = 0;
    QString m_lastError;
};
