#pragma once

#include "lib/db/DataSetModel.h"
#include "lib/db/DbConnection.h"
#include "lib/db/FieldKind.h"
#include "lib/grid/NumberCell.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

class QTableView;
class WorkProgress;

// Table model over a SELECT whose rows are read in batches as a view scrolls:
// opening reads one batch, further batches follow through canFetchMore/fetchMore,
// so a large table never has to be read whole to show its first screen. Each batch
// is the statement with a row limit and offset added; the statement keeps its own
// WHERE and ORDER BY, and a different filter or order is a new statement (the model
// never sorts or filters the rows it holds). A whole read (fetchAll, locate of a row
// not read yet, refresh) runs the statement once from its first row and puts its rows
// in place of those held, so that they are the rows of one moment: never a row twice,
// never one missing that exists throughout. It shows its progress after about a second
// and can be cancelled (WorkProgress); the rows held then stay as they were.
//
// Read-only unless made editable with an update table and its key columns: edits,
// inserts and deletes then run as bound statements keyed on the stored key values.
// A cell set to the value it holds writes nothing; a number field takes numbers only
// (typed text German: "1,5"; see NumberCellDelegate for its editor). Operations throw
// DbError with the database's text; what setData refuses is reported through
// cellRefused() under the German first line of notStoredText: a refused write, a typed
// text longer than its column, a text that is no number, a refusal of the cell check.
// failed() reports a batch that could not be read.
class LazyQueryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit LazyQueryModel(DbConnection* connection, QObject* parent = nullptr);
    ~LazyQueryModel() override;

    DbConnection* connection() const { return m_connection; }
    void setConnection(DbConnection* connection);

    // The SELECT ("~" table markers allowed) with values for its "?" placeholders.
    // Used from the next open() or refresh() on.
    void setStatement(const QString& sql, const QVariantList& bindValues = {});
    QString statement() const { return m_statement; }
    QVariantList bindValues() const { return m_bindValues; }

    // The columns shown, in this order (none: every field under its own name).
    // A hidden column is not shown but its values can still be read by field name.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    void setColumnVisible(const QString& fieldName, bool visible);

    // Rows read per batch (at least 1).
    void setBatchSize(int rows);
    int batchSize() const { return m_batchSize; }
    // After the first batch, the next read takes all the rest in one statement (for
    // statements that aggregate the whole table again for every batch, such as groups).
    void setReadsRestInOnePass(bool onePass) { m_restInOnePass = onePass; }
    bool readsRestInOnePass() const { return m_restInOnePass; }

    // Runs the statement and reads the first batch; the current row is the first.
    // On an error the model is left empty and closed, and says readFailed().
    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Runs the statement again from its first row, as many rows as are held, in place of
    // them (the view keeps its scroll position), and puts the current row back on the row
    // with the same key values (the key columns, else every field), or on the same
    // position. Cancelled, the rows stay as they were.
    void refresh();

    // Rows read from the database since the last open or refresh.
    int fetchedRowCount() const { return int(m_rows.size()); }
    bool allFetched() const { return m_atEnd; }
    // The rows are being put in place of those held (a whole read, a refresh): a view
    // following the current row keeps its scroll position meanwhile.
    bool replacingRows() const { return m_replacing; }
    // The next batch for a view; a read that fails stops the reading (no further
    // batches are offered) and is reported through failed().
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;
    // Reads every row with one statement from the first row, in place of the rows held
    // (nothing to do when they are all there from one statement); DbError with the
    // database's text when that fails, the rows held staying. False when the person
    // cancelled (the rows held stay).
    bool fetchAll();
    // Whether the last read failed: the rows held are not all the statement gives.
    bool readFailed() const { return !m_readError.isEmpty(); }
    QString readError() const { return m_readError; }

    // The number of rows the statement gives now: one COUNT over it (its order left
    // out); DbError with the database's text when it cannot run.
    qint64 countRows() const;

    // Fields of the result (every column the statement gives).
    QStringList fieldNames() const { return m_fieldNames; }
    int fieldIndex(const QString& fieldName) const;
    FieldKind fieldKind(const QString& fieldName) const;
    // Characters a text field holds (0: unknown).
    int fieldSize(const QString& fieldName) const;
    // The field behind a shown column, and the shown column of a field (-1: none).
    QString fieldName(int column) const;
    int columnOfField(const QString& fieldName) const;

    QVariant value(int row, const QString& fieldName) const;
    QVariantMap record(int row) const;

    // The caller's current row (-1: none); setting it clamps to the rows read.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    QVariant currentValue(const QString& fieldName) const;
    QVariantMap currentRecord() const;
    // First row whose fields equal the values (texts compared as cs says); -1 when
    // there is none (or the reading was cancelled). A row not held is searched by a whole
    // read that stops a batch after the row found; DbError as fetchAll.
    int locate(const QStringList& fieldNames, const QVariantList& values,
               Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // First row whose field, as text, begins with the prefix (compared as cs says),
    // reading a row not read yet as locate does; -1 when there is none.
    int locatePrefix(const QString& fieldName, const QString& prefix,
                     Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // Table and key columns the edits write to; the keys also keep the batches in a
    // stable order and find the current row again after a refresh.
    void setUpdateTable(const QString& table, const QStringList& keyFields);
    QString updateTable() const { return m_updateTable; }
    QStringList keyFields() const { return m_keyFields; }
    void setEditable(bool editable) { m_editable = editable; }
    bool editable() const { return m_editable; }

    // Writes the given fields of the row (the others stay) with a bound UPDATE keyed
    // on the row's stored key values; DbError when refused or when no row matched.
    // The row then shows the written values.
    void updateRow(int row, const QVariantMap& values);
    // Writes a new row with a bound INSERT of its non-null values, runs the statement
    // again and makes the new row current (found by its key values); returns its row
    // (-1 when the statement does not list it).
    int insertRecord(const QVariantMap& values);
    // Deletes the row with a bound DELETE keyed on its stored key values; DbError
    // when refused or when no row was deleted (gone meanwhile).
    void deleteRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // A check of a typed cell before it is written (row, field, the value to store): a
    // text refuses the value with that message (reported through failed()), an empty
    // text lets it pass. A DbError it throws is reported as a refused write.
    using CellCheck = std::function<QString(int row, const QString& fieldName, const QVariant& value)>;
    void setCellCheck(CellCheck check) { m_cellCheck = std::move(check); }
    // Asks the owner for a new statement (sortRequested); the rows are not touched.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The statement of one batch as it is run; a count below 0 reads to the end. Empty
    // when the statement is: a read then fails with a German DbError before anything is
    // sent, and insertRecord writes nothing.
    QString batchStatement(int offset, int count) const;

Q_SIGNALS:
    void currentRowChanged(int row);
    // updateRow, insertRecord or an edit in the grid stored a row (its values now).
    void rowPosted(const QVariantMap& record);
    void sortRequested(const QString& fieldName, Qt::SortOrder order);
    void failed(const QString& text);
    void cellRefused(const QString& text);

private:
    struct Shown
    {
        int field = -1;
        GridColumn column;
    };
    using RowTest = std::function<bool(const QVector<QVariant>&)>;
    struct ReadResult
    {
        QList<QVector<QVariant>> rows;
        QString sql;
        QString error;            // the reading broke off after these rows
        bool exhausted = true;    // no row after these
        bool cancelled = false;   // by the person
        bool otherFields = false; // the statement gives other fields than those held
    };
    // The next batch after the rows held.
    void readBatch();
    // Runs the statement from row `offset`, `count` rows (below 0: to the end); with
    // `found`, the reading ends a batch after the first row it accepts. DbError when the
    // statement cannot run.
    ReadResult runStatement(int offset, int count, const RowTest& found, WorkProgress* progress);
    // A whole read from the first row (below 0: every row) in place of the rows held;
    // false when cancelled.
    bool readWhole(const RowTest& found, int count = -1);
    // Puts the rows in place of those held, the current row following its key values.
    void replaceRows(QList<QVector<QVariant>>&& rows);
    [[noreturn]] void failRead(const QString& text, const QString& sql);
    // The first row the test accepts, for locate and locatePrefix.
    int firstRowWhere(const RowTest& matches);
    void appendRows(QList<QVector<QVariant>>& rows);
    void buildShown();
    void clearRows();
    QString driverName() const;
    // The statement as it is sent, without a closing ";" (empty: none set).
    QString runnableStatement() const;
    void requireStatement() const;
    QStringList effectiveKeys() const;
    QVariantList keyValues(int row) const;
    QString keyCondition(int row, QVariantList& binds) const;
    void requireEditable() const;
    int requireRow(int row) const;

    QPointer<DbConnection> m_connection;
    QString m_statement;
    QVariantList m_bindValues;
    QList<GridColumn> m_columns;
    int m_batchSize = 256;
    bool m_restInOnePass = false;
    QString m_readError;

    bool m_open = false;
    bool m_atEnd = true;
    bool m_oneStatement = true; // the rows held come from one run of the statement
    bool m_replacing = false;
    QStringList m_fieldNames;
    QList<FieldKind> m_fieldKinds;
    QList<int> m_fieldSizes;
    QList<NumberCellSpec> m_numberSpecs;
    QList<Shown> m_shown;
    QList<QVector<QVariant>> m_rows;
    int m_current = -1;

    QString m_updateTable;
    QStringList m_keyFields;
    bool m_editable = false;
    CellCheck m_cellCheck;
};

// Keeps the view's current row and the model's current row in step, both ways.
void followCurrentRow(QTableView* view, LazyQueryModel* model);
