#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// The SQL literal of a number as read or typed (an int, a double, a decimal's "C" text)
// with every digit it has; "NULL" for null.
QString exactNumberLiteral(const QVariant& value);

// A member of a grid row's values and the column that shows it.
template <class Row, class Value> using ShownMember = std::pair<int, Value Row::*>;
template <class Row, class Value> ShownMember<Row, Value> shownAt(int column, Value Row::*member)
{
    return {column, member};
}

// The values read where a grid row still shows them (outer blanks aside): each member
// of a column left as shown is taken from before, and row.exactSql gets, by column, the
// SQL text read for the cells left as shown (empty for the cells typed). shown holds
// the cells of before as the grid showed them.
template <class Row, class... Values>
void keepCellsAsRead(Row& row, const QStringList& cells, const QStringList& shown, const Row& before,
                     ShownMember<Row, Values>... members)
{
    const auto asShown = [&](int column) {
        return cells.value(column).trimmed() == shown.value(column).trimmed();
    };
    ((asShown(members.first) ? void(row.*members.second = before.*members.second) : void()), ...);
    row.exactSql = QStringList(shown.size());
    for (int column = 0; column < shown.size(); ++column)
        if (asShown(column))
            row.exactSql[column] = before.exactSql.value(column);
}

// The SQL text of a column's value: the one read when its cell was left as shown
// (exactSql as keepCellsAsRead made it), else the typed value's.
inline QString columnSql(const QStringList& exactSql, int column, const QString& typed)
{
    const QString exact = exactSql.value(column);
    return exact.isEmpty() ? typed : exact;
}

// A refused cell of a string grid: its row and column (0-based) and the message.
struct GridProblem
{
    int row = -1;
    int column = -1;
    QString message;
};

// Reads the typed texts of one grid row into values; the first cell it refuses
// is kept as the row's problem, with the row number and column title.
class GridRowReader
{
public:
    GridRowReader(const QStringList& cells, int row, const QStringList& titles);
    // Names the row in a refusal by rowName ("Währung 2") instead of its number.
    GridRowReader(const QStringList& cells, int row, const QStringList& titles, const QString& rowName);

    const std::optional<GridProblem>& problem() const { return m_problem; }

    // The text, trimmed; refused when longer than the JYVPARAM column.
    QString text(int column, const QString& dbColumn);
    // A whole number; empty gives 0.
    int integer(int column);
    // A whole number of a 32-bit column; empty gives null.
    QVariant wholeNumber(int column);
    // A number with a decimal comma that a decimal(19,4) column holds; empty gives nullopt.
    std::optional<double> decimal(int column);
    // The same as its exact text in "C" notation ("1234.5678"), no digit lost; empty gives null.
    QVariant exactDecimal(int column);
    // A date "dd.mm.yyyy" as its day number; empty gives 0.
    int dayNumber(int column);

    // Refuses the cell: "Zeile n, Spalte "title": message", or "Zeile n: message" (the
    // row's name instead of "Zeile n" where it has one).
    void refuse(int column, const QString& message, bool namingColumn = true);

private:
    QString cell(int column) const { return m_cells.value(column).trimmed(); }

    QStringList m_cells;
    int m_row;
    QStringList m_titles;
    QString m_rowName;
    std::optional<GridProblem> m_problem;
};
