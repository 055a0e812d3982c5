#pragma once

#include "dialogs/GridCells.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class AdoQuery;

// A list kept as a whole: the JYVPARAM rows of one parameter name (or the rows of
// an own table), shown in a string grid of the declared number of rows (more when
// more are stored: every stored row is shown) and rewritten on save as one DELETE
// plus one INSERT per filled row (rows read and kept stay, see below). No widgets
// here: the list editor hands in the grid's texts, these routines read, check and
// write.
//
// Declaring a list:
//   ListDeclaration spec;
//   spec.paramName = "AUFTRABSAGE";                 // or spec.table for an own table
//   spec.rows = 99;                                 // data rows of the grid
//   spec.columns = {{"Absage-Gründe", "PARAMTEXT1"}};
//   spec.loadOrder = "PARAMVARIANTE";
//   spec.variant = ListVariant::QuotedPosition;     // "00", "01", ...
//   spec.int1 = ListInt1::Position;                 // PARAMINT1 = position
// The deciding column says when a row counts as filled (its trimmed text not
// empty); empty rows are skipped and keep their position, so variants taken from
// the position may have gaps ("00", "01", "03"). A list loaded by its numbered
// variants (inPositionOrder) comes in the numbers' order ("2" before "10"). While
// no row is emptied or added, the rows of a list numbered from the position keep
// the variant and PARAMINT1 they were read with, gaps and all; otherwise the rows
// are numbered by their grid position.
//
// What the user did not type is kept as read: the load hands back each row's
// stored values (ListAsRead), a cell left as shown is stored again exactly (no
// trimming, no apostrophe replaced, no re-casing, no width check), and a row kept
// under its read variant is not deleted: it gets only the values typed.
//
// Saving: parseListRows() checks every typed cell first (the first refused cell
// comes back as a GridProblem naming row and column, nothing is written), then
// saveList() deletes, inserts and updates in one DbTransaction and throws DbError
// when the database refuses anything, leaving the stored rows as they were.

// What a column holds and how it is written.
enum class ListCellKind
{
    Text,          // trimmed text, quoted through GetSQLString
    Integer,       // an integer (empty gives 0), written as a number
    QuotedInteger, // an integer (empty gives 0), written as a quoted text
    Label,         // a fixed row label: neither loaded nor stored
};

// What happens to a text longer than the column allows.
enum class ListLength
{
    Refuse,       // the save stops with a message
    CutAndReport, // the text is reported, then stored cut to the width
};

struct ListColumn
{
    ListColumn(QString title_, QString field_, int width_ = 200, ListCellKind kind_ = ListCellKind::Text)
        : title(std::move(title_)), field(std::move(field_)), width(width_), kind(kind_)
    {}

    QString title;
    QString field;   // PARAMTEXT1, PARAMVARIANTE (the key column), PARAMINT1, TAETBEZ ...
    int width = 200; // pixels on screen
    ListCellKind kind = ListCellKind::Text;
    bool upperCase = false;
    bool unique = false; // ignoring case, among the filled rows
    // Characters allowed; 0: the width of the JYVPARAM column (none for other tables).
    int maxChars = 0;
    ListLength length = ListLength::Refuse;
    // The message of a refused or cut text, "[S]" the text, "[LF]" a line break;
    // empty: "Zeile n: Die Eingabe ... ist zu lang".
    QString tooLongMessage;
    // Texts of a Label column, row by row.
    QStringList rowLabels;
};

// How the variant of a stored row is made.
enum class ListVariant
{
    QuotedPosition,  // "%.2d" of the zero-based position, quoted ("00", "01" ...)
    Position,        // the zero-based position, unquoted
    PositionText,    // the zero-based position as a quoted text ("0", "1" ...)
    RowNumber,       // the grid row number 1, 2 ... (position + 1), unquoted
    QuotedRowNumber, // "%.2d" of the grid row number, quoted ("01", "02" ...)
    KeyColumn,       // the text of the column bound to PARAMVARIANTE
    None,            // an own table without variants
};

// What PARAMINT1 gets beside the columns.
enum class ListInt1
{
    None,
    Position,  // the zero-based position
    RowNumber, // the grid row number 1, 2 ...
};

struct ListDeclaration
{
    QString paramName; // the list's PARAMNAME in JYVPARAM
    QString table;     // an own table instead (ZEITTAETSCHL); paramName stays empty
    int rows = 0;
    QList<ListColumn> columns;
    QString loadOrder;      // ORDER BY of the load (empty: none)
    int decidingColumn = 0; // a row is stored when this cell is not empty (trimmed)
    ListVariant variant = ListVariant::Position;
    ListInt1 int1 = ListInt1::None;
    // Texts of empty deciding cells, per row: shown on load and stored on save
    // (rows with a preset are always stored).
    QStringList presets;
    // Further condition of the delete ("PARAMVARIANTE <> '0'"): rows it spares stay, and
    // the load does not read them.
    QString deleteCondition;
    // Columns of a stored row carried over to the row whose deciding text is the
    // same, when it is written again (other programs' columns on the same rows).
    QStringList keptColumns;
    // The load puts each stored row on the grid row whose variant it carries (as the
    // save writes it), so gaps stay where they were; rows of other variants are not
    // shown, and the save leaves them stored (it deletes only the grid's variants).
    // For variants made from the position; the grid keeps its declared rows.
    bool rowsAtVariant = false;

    bool ownTable() const { return paramName.isEmpty(); }
};

// The keys a stored row was read with: its variant and PARAMINT1 as stored.
struct ListReadKeys
{
    QString variant;
    QVariant int1; // null when stored so
};

// A stored row as the load read it: the grid texts it was shown with, the values of
// its columns exactly as stored (null for labels and for NULLs) and its keys.
struct ListReadRow
{
    QStringList shown;
    QVariantList values;
    ListReadKeys keys;
};

// The rows read, by grid row; no value where the grid row shows no stored row (a gap
// of a list at its variants).
using ListAsRead = QList<std::optional<ListReadRow>>;

// A row to store: its zero-based grid position and the values of the columns
// (texts as stored, integers as QVariant int; labels empty). A value the user left
// as shown is the one read and is written exactly as read (asRead); only typed
// values go through the formatters. With read keys the row is written under them
// instead of keys made from the position.
struct ListRecord
{
    int position = 0;
    QVariantList values;
    std::optional<ListReadKeys> read;
    QList<bool> asRead; // per column; empty: every value typed

    bool valueAsRead(int column) const { return asRead.value(column, false); }
};

struct ListParsed
{
    QList<ListRecord> records;
    std::optional<GridProblem> problem;
    // Texts reported and cut (CutAndReport), as their messages, in row order.
    QStringList notices;
};

// Whether the list is loaded by variants numbered from the position (quoted or
// not): such a list loads in the numbers' order and keeps its read keys.
bool inPositionOrder(const ListDeclaration& spec);

// The titles of the columns in their order.
QStringList listTitles(const ListDeclaration& spec);

// The rows to store, or the first refused cell: texts within their width,
// integers readable, unique columns without repeats (ignoring case). Every row
// given is read (a grid grown beyond the declared rows included), except that a
// list at its variants reads only its declared rows. With the rows as read, a
// cell left as it was shown keeps the value read (no trimming, no re-casing, no
// width check: only what was typed is held to the column), and a row read and
// left entirely as shown is stored again even when its deciding text is empty.
ListParsed parseListRows(const ListDeclaration& spec, const QList<QStringList>& rows,
                         const ListAsRead& asRead = {});

// The statements.
QStringList listSelect(const ListDeclaration& spec);
QStringList listDelete(const ListDeclaration& spec);
// kept: the stored values of spec.keptColumns for this row (empty: none kept).
QStringList listInsert(const ListDeclaration& spec, const ListRecord& record, const QVariantList& kept = {});
// The update of a record's typed values in the row it was read from; empty when the
// record is no such row or nothing was typed.
QStringList listUpdate(const ListDeclaration& spec, const ListRecord& record);

// The grid texts of the stored rows in load order, every one of them (or at their
// variant's row, within spec.rows); label columns empty, empty deciding cells with
// their preset. notShown, when given, counts the stored rows a list at its variants
// has no row for. asRead, when given, gets each grid row's stored row as read
// (one entry per returned row). DbError on failure.
QList<QStringList> loadListRows(AdoQuery* qry, const ListDeclaration& spec, int* notShown = nullptr,
                                ListAsRead* asRead = nullptr);

// Gives the records the keys their rows were read with, when the variants are made
// from the position and the rows are the ones read one for one at their grid rows
// (none emptied, none added; a list at its variants keeps its rows' places anyway);
// otherwise the records stay numbered by their position.
void keepReadKeys(const ListDeclaration& spec, QList<ListRecord>& records, const ListAsRead& asRead);

// Rewrites the list in one transaction: beforeList runs first inside it (rows
// written together with the list), then the delete and one insert per record. A
// record written under the variant its row was read with (read keys, or a key
// column left as read) is no insert: its row is spared by the delete and gets only
// the values typed, so its other columns stay as stored. DbError when anything is
// refused; then nothing has changed.
void saveList(AdoQuery* qry, const ListDeclaration& spec, const QList<ListRecord>& records,
              const std::function<void(AdoQuery*)>& beforeList = {});

// The text as the formatters store it: trimmed, apostrophes as acute accents.
QString storedText(const QString& typed);
