/*
 * Converts the typed cells of one grid row into values and keeps the first cell that cannot be
 * converted. The readers take trimmed text and report a bad cell through refuse(), but they still
 * return a value for it. A caller can therefore read all columns of a row in one go, and must look
 * at problem() before using any of the results.
 */
#include "dialogs/GridCells.h"

#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/NumberCell.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/xBibMessages.h"

QString exactNumberLiteral(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    // A decimal comma becomes a point first: "12,5" reaches GetSQLFloat as "12.5".
    return GetSQLFloat(numberCellText(value).replace(QLatin1Char(','), QLatin1Char('.')));
}

GridRowReader::GridRowReader(const QStringList& cells, int row, const QStringList& titles)
    : GridRowReader(cells, row, titles, QStringLiteral("Zeile %1").arg(row + 1))
{}

GridRowReader::GridRowReader(const QStringList& cells, int row, const QStringList& titles,
                             const QString& rowName)
    : m_cells(cells), m_row(row), m_titles(titles), m_rowName(rowName)
{}

QString GridRowReader::text(int column, const QString& dbColumn)
{
    const QString value = cell(column);
    const int width = jyvParamTextWidth(dbColumn);
    if (value.size() > width)
        refuse(column, inputTooLongMessage(m_titles.value(column), width), false);
    return value;
}

int GridRowReader::integer(int column)
{
    // A null variant converts to 0, so an empty cell and a refused one look alike here; only
    // problem() tells them apart.
    return wholeNumber(column).toInt();
}

QVariant GridRowReader::wholeNumber(int column)
{
    const NumberCellInput value = readNumberCell(cell(column), integerColumnSpec(), m_titles.value(column));
    if (!value.ok) {
        refuse(column, value.message, false);
        return {};
    }
    return value.value.isNull() ? QVariant() : QVariant(value.value.toInt());
}

std::optional<double> GridRowReader::decimal(int column)
{
    const QVariant value = exactDecimal(column);
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

QVariant GridRowReader::exactDecimal(int column)
{
    const NumberCellInput value =
        readNumberCell(cell(column), decimalColumnSpec(19, 4), m_titles.value(column));
    if (!value.ok) {
        refuse(column, value.message, false);
        return {};
    }
    return value.value;
}

int GridRowReader::dayNumber(int column)
{
    if (cell(column).isEmpty())
        return 0;
    const int day = dayNumberOfDate(readShortDate(cell(column)));
    // Empty cells have already returned 0 above, so zero or less here means text that gives no
    // usable date.
    if (day <= 0)
        refuse(column, QStringLiteral("'%1' ist kein gültiges Datum").arg(cell(column)));
    return day;
}

void GridRowReader::refuse(int column, const QString& message, bool namingColumn)
{
    // The first refusal wins: later ones in the same row are dropped, so the message names the
    // leftmost bad cell when columns are read in order.
    if (m_problem)
        return;
    const QString where = namingColumn
                              ? QStringLiteral("%1, Spalte \"%2\": ").arg(m_rowName, m_titles.value(column))
                              : m_rowName + QStringLiteral(": ");
    m_problem = GridProblem{m_row, column, where + message};
}
