#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <climits>
#include <functional>

#include "lib/db/AdoQuery.h"
#include "lib/db/DbError.h"
#include "lib/grid/NumberCell.h"

#include <optional>

// How a grid cell is edited and what it stores.
enum class CellEditor
{
    Text,          // line edit, limited to the field's width
    FixedList,     // drop-down list showing texts, storing the value of the chosen item
    EditableCombo, // drop-down list of proposals; any text may be typed
    CheckBox,      // stores 1 (checked) or 0
    SpinBox,       // whole number between minimum and maximum, typed in the number cell editor
    Colour,        // Windows colour value, chosen in the colour dialog
};

// One entry of a list cell: the text shown and the value stored.
struct ListItem
{
    QString text;
    QVariant value;
};

// A column of an editable grid.
struct EditableColumn
{
    EditableColumn(const QString& field, const QString& columnTitle, CellEditor cellEditor = CellEditor::Text)
        : fieldName(field), title(columnTitle), editor(cellEditor)
    {}

    QString fieldName;
    QString title; // "~" breaks the title into two lines
    CellEditor editor = CellEditor::Text;
    QList<ListItem> items; // FixedList and EditableCombo
    int maxLength = 0;     // text: 0 = the field's width
    int minimum = INT_MIN; // SpinBox
    int maximum = INT_MAX; // SpinBox
    bool readOnly = false;
    bool readOnlyWhenStored = false; // editable only in a new row not yet written (keys)
    bool upperCase = false;          // text typed is stored in upper case
    QString requiredMessage;         // not empty: the row is not posted while the cell is empty
    QString pattern;                 // text: what an entered text must match (an empty text always may)

    // Field whose Windows colour paints this column's cells (0 or empty: none).
    QString backgroundField;
    // Field whose Windows colour is the text colour of this column's cells.
    QString foregroundField;
    // Fixed colour of this column's cells (invalid: none).
    QColor background;
};

// What a post check decides about the pending row.
enum class PostVerdict
{
    Post,    // write it
    Stop,    // keep it pending, as it is
    Discard, // give up its changes
};

// A refusal whose text is whole for the person: a check's German message, or a
// database error the model has already headed with what could not be done.
class GridRefusal : public DbError
{
public:
    using DbError::DbError;
};

// What the person reads about an error of a grid action: a refusal as it is, any
// other database error under the heading saying what could not be done.
QString gridErrorText(const DbError& error, const QString& heading);

// What could not be done, for the actions every editable grid offers.
namespace GridHeading {
extern const QString kNewRow;    // "Die neue Zeile konnte nicht angelegt werden:"
extern const QString kEditRow;   // "Die Zeile konnte nicht bearbeitet werden:"
extern const QString kSaveRow;   // "Die Zeile konnte nicht gespeichert werden:"
extern const QString kDiscard;   // "Die Änderungen der Zeile konnten nicht verworfen werden:"
extern const QString kDeleteRow; // "Die Zeile konnte nicht gelöscht werden:"
extern const QString kSetValue;  // "Der Wert konnte nicht übernommen werden:"
extern const QString kMoveRow;   // "Die Zeile konnte nicht gewechselt werden:"
} // namespace GridHeading

// A post stopped by the model's post check, which has told the person why: callers
// drop it without a message of their own.
class PostStopped : public DbError
{
public:
    PostStopped() : DbError(QStringLiteral("Speichern abgebrochen")) {}
};

// Editable model over a query on one table: every row the query gives, one pending
// row (edited or inserted) at a time, written when it is posted: when the cursor
// leaves it, or on request. A post checks the row, writes it with bound values
// through the table's key columns, reopens the query and puts the cursor back on
// the posted row (a new row is found by the key it has after the write, an
// identity included; on the first row when it has none). A cell set to the value it
// holds changes nothing; a number column takes numbers only (typed text German:
// "1,5"). Operations throw DbError; errors met inside setData are reported through failed().
class EditableGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    EditableGridModel(AdoQuery* query, const QString& table, const QStringList& keyFields,
                      QList<EditableColumn> columns, QObject* parent = nullptr);

    AdoQuery* query() const { return m_query; }
    const EditableColumn& column(int c) const { return m_columns.at(c); }
    const QList<EditableColumn>& gridColumns() const { return m_columns; }
    int columnOfField(const QString& fieldName) const;
    // Longest text a text column takes (its own limit or the field's width; 0: none).
    int textWidth(int c) const;
    // What a number column takes: SpinBox columns and text columns over number
    // fields (none: not a number column).
    std::optional<NumberCellSpec> numberSpec(int c) const;

    // Fills the fields of a new row (called in insert state, before it is shown).
    void setNewRowDefaults(std::function<void(AdoQuery&)> fill) { m_newRowDefaults = std::move(fill); }
    // Fills fields of the pending row just before each post (edited or new rows).
    void setBeforePost(std::function<void(AdoQuery&)> fill) { m_beforePost = std::move(fill); }
    // Statements stored together with the pending row: they run just before the row is
    // written, in one transaction with it (isNew: the row is a new one). When they or
    // the write fail, neither is kept.
    void setWriteWith(std::function<void(AdoQuery&, bool isNew)> statements)
    {
        m_writeWith = std::move(statements);
    }
    // Runs right after the pending row was written, in one transaction with the write (the
    // written row is the query's current one). When it throws, the write is undone, the rows
    // are read again and the error passes on.
    void setAfterPost(std::function<void(AdoQuery&)> action) { m_afterPost = std::move(action); }
    // A new row, or a row whose key was typed anew, is refused before anything is written
    // when another stored row has that key (compared without regard to case): DbError
    // with the text the function gives for the typed key values.
    void setTakenKeyMessage(std::function<QString(const QVariantList& key)> message)
    {
        m_takenKeyMessage = std::move(message);
    }
    // Field whose Windows colour value colours the text of its row (0 or empty: default).
    void setTextColourField(const QString& fieldName) { m_textColourField = fieldName; }
    // Field whose Windows colour value paints every cell of its row (0 or empty: default);
    // a column's own background comes first.
    void setBackgroundColourField(const QString& fieldName) { m_backgroundColourField = fieldName; }
    // Runs before each post, after the before-post fill and before the column checks; it
    // may ask the person. Stop and Discard end the post with PostStopped.
    void setPostCheck(std::function<PostVerdict(AdoQuery&)> check) { m_postCheck = std::move(check); }
    // Select mode: nothing can be edited.
    void setEditable(bool editable);
    bool editable() const { return m_editable; }

    // Runs the query's SQL (again) and takes its rows; the cursor on the first row.
    void open();
    // Closes, gives the query these lines ("~" table markers rewritten) and opens it;
    // the cursor goes to the row whose integer key field holds keyValue (above 0),
    // else to the first row.
    void openStatement(const QStringList& lines, const QString& keyField = {}, int keyValue = 0);
    // Discards a pending row and closes the query.
    void close();
    bool isOpen() const;

    int currentRow() const { return m_current; }
    // Moves the cursor; leaving the pending row posts it first (when that fails the
    // cursor stays on it).
    void setCurrentRow(int row);
    int pendingRow() const { return m_pendingRow; }
    bool hasPending() const { return m_pendingRow >= 0; }
    bool pendingIsNew() const { return m_pendingNew; }
    // A new row not yet written with a cell it needs (requiredMessage) still empty.
    bool pendingIsUnfinished() const;

    // Posts a pending row and puts the current row into edit.
    void editCurrent();
    // Posts a pending row and inserts a new row before the current one, or at the end.
    void insertRow();
    void appendRow();
    // Checks and writes the pending row (nothing when there is none).
    void post();
    // Discards the pending row.
    void cancel();
    // Deletes the current row; a new row not yet posted is only discarded. A refused
    // delete throws a DbError whose text says first that the row was not deleted.
    void deleteCurrent();

    QVariant fieldValue(int row, const QString& fieldName) const;
    // The field of the row as it was read, before any change of the pending edit; null
    // for a new row.
    QVariant storedFieldValue(int row, const QString& fieldName) const;
    // Puts the row into edit (posting another pending row) and sets the field.
    void setFieldValue(int row, const QString& fieldName, const QVariant& value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    void currentRowChanged(int row);
    void failed(const QString& text);
    // A pending row was written and the rows read again (wasNew: it was a new row).
    void rowWritten(bool wasNew);

private:
    int storedIndex(int row) const;
    int fieldIndex(const QString& fieldName) const;
    QVariant rowValue(int row, int field) const;
    QVariantList keyOf(int row) const;
    int rowOfKey(const QVariantList& key) const;
    void takeRows();
    void reopenAt(const QVariantList& key, int fallbackRow);
    void ensurePending(int row);
    void startNewRow(int at, bool append);
    void checkPending() const;
    // Throws DbError when the pending row's typed key is another stored row's.
    void refuseTakenKey() const;
    // Fills, checks and writes the pending row; the key of the written row.
    QVariantList writePending();
    // Writes the checked pending row; the key of the written row.
    QVariantList writeChecked();
    QVariant storedForm(int c, const QVariant& value) const;
    bool setNumber(const QModelIndex& index, const NumberCellSpec& spec, const QVariant& value);
    // Sets the cell of the row (putting it into edit) unless it holds the value already.
    bool writeCell(const QModelIndex& index, const QVariant& stored);
    void moveCurrent(int row);
    void rowChanged(int row);
    QVariant colourOfField(int row, const QString& fieldName) const;

    QPointer<AdoQuery> m_query;
    QString m_table;
    QStringList m_keyFields;
    QList<EditableColumn> m_columns;
    QList<int> m_columnField; // field index of each column
    QStringList m_fieldNames;
    QList<QVector<QVariant>> m_rows;
    std::function<void(AdoQuery&)> m_newRowDefaults;
    std::function<void(AdoQuery&)> m_beforePost;
    std::function<void(AdoQuery&, bool)> m_writeWith;
    std::function<void(AdoQuery&)> m_afterPost;
    std::function<QString(const QVariantList&)> m_takenKeyMessage;
    QString m_textColourField;
    QString m_backgroundColourField;
    std::function<PostVerdict(AdoQuery&)> m_postCheck;
    bool m_editable = true;
    int m_current = -1;
    int m_pendingRow = -1;
    bool m_pendingNew = false;
    bool m_lastWriteWasNew = false;
};
