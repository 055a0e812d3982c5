#include "dialogs/GridCells.h"

#include "lib/grid/NumberCell.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibParamAdo.h"
#include "lib/ui/xBibMessages.h"

GridRowReader::GridRowReader(const QStringList& cells, int row, const QStringList& titles)
    : m_cells(cells), m_row(row), m_titles(titles)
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
    const NumberCellInput value = readNumberCell(cell(column), integerColumnSpec(), m_titles.value(column));
    if (!value.ok)
        refuse(column, value.message, false);
    return value.value.toInt();
}

std::optional<double> GridRowReader::decimal(int column)
{
    if (cell(column).isEmpty())
        return std::nullopt;
    const NumberCellInput value =
        readNumberCell(cell(column), decimalColumnSpec(19, 4), m_titles.value(column));
    if (!value.ok) {
        refuse(column, value.message, false);
        return std::nullopt;
    }
    return value.value.toDouble();
}

int GridRowReader::dayNumber(int column)
{
    if (cell(column).isEmpty())
        return 0;
    const int day = dayNumberOfDate(readShortDate(cell(column)));
    if (day <= 0)
        refuse(column, QStringLiteral("'%1' ist kein gültiges Datum").arg(cell(column)));
    return day;
}

void GridRowReader::refuse(int column, const QString& message, bool namingColumn)
{
    if (m_problem)
        return;
    const QString where =
        namingColumn ? QStringLiteral("Zeile %1, Spalte \"%2\": ").arg(m_row + 1).arg(m_titles.value(column))
                     : QStringLiteral("Zeile %1: ").arg(m_row + 1);
    m_problem = GridProblem{m_row, column, where + message};
}
