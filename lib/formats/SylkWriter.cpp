/*
 * Builds a grid as one string in memory, either as SYLK records or as tab-separated lines. Both
 * builders take the title, the headers and then the rows from GridExportData and pass each value
 * through an escaping helper before appending it. The one-argument forms call the two-argument
 * ones with an empty RowsBuilt, which never stops the loop, so their fallback to an empty string
 * is not reached.
 */
#include "lib/formats/SylkWriter.h"

#include <algorithm>

namespace {

const QString kEol = QStringLiteral("\r\n");

// A SYLK text value: ";" and '"' doubled, line breaks and control characters as blanks.
QString sylkText(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char(';'))
            s += QStringLiteral(";;");
        else if (c == QLatin1Char('"'))
            s += QStringLiteral("\"\"");
        else if (c.unicode() < 0x20)
            s += QLatin1Char(' ');
        else
            s += c;
    }
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Row and column count from 1. The format record comes before the cell record it applies to, and
// the text is the last arg() so that a "%1" inside a value is not taken for a placeholder.
void addCell(QString& out, int row, int column, const QString& text, bool shaded)
{
    if (shaded)
        out += QStringLiteral("F;SS;Y%1;X%2").arg(row).arg(column) + kEol;
    out += QStringLiteral("C;Y%1;X%2;K%3").arg(row).arg(column).arg(sylkText(text)) + kEol;
}

// A cell of tab-separated text as spreadsheets read it from the clipboard: a cell holding
// a tab or a line break, or beginning with '"', is put in double quotes with its '"'
// doubled; its line breaks stay as stored.
QString tabCell(const QString& text)
{
    // A '"' further inside needs no quoting by itself: 5" pipe stays as it is, while "a becomes
    // """a".
    const bool quoted = text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n')) ||
                        text.contains(QLatin1Char('\r')) || text.startsWith(QLatin1Char('"'));
    if (!quoted)
        return text;
    QString s = text;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

QString gridToSylk(const GridExportData& data)
{
    return gridToSylk(data, RowsBuilt()).value_or(QString());
}

std::optional<QString> gridToSylk(const GridExportData& data, const RowsBuilt& rowsBuilt)
{
    int columns = int(data.headers.size());
    for (const QStringList& r : data.rows)
        columns = std::max(columns, int(r.size()));
    // The two extra rows are the title and the column titles, so 3 data rows give Y5. Rows may be
    // longer than the header, hence the maximum over all of them above.
    const int rows = int(data.rows.size()) + 2;

    QString out = QStringLiteral("ID;PQnAdmin;N;E") + kEol;
    out += QStringLiteral("B;Y%1;X%2").arg(rows).arg(std::max(columns, 1)) + kEol;
    addCell(out, 1, 1, data.title, false);
    for (int c = 0; c < data.headers.size(); ++c)
        addCell(out, 2, c + 1, data.headers.at(c), false);
    for (int r = 0; r < data.rows.size(); ++r) {
        // Asked before row r is added, first with 0 and then at each multiple of kRowsPerReport; a
        // false answer drops the text built so far.
        if (rowsBuilt && r % kRowsPerReport == 0 && !rowsBuilt(r))
            return std::nullopt;
        const QStringList& row = data.rows.at(r);
        // Data row 0 lands in sheet row 3; shading begins with data row 1, in sheet row 4.
        for (int c = 0; c < row.size(); ++c)
            addCell(out, r + 3, c + 1, row.at(c), r % 2 == 1);
    }
    out += QStringLiteral("E") + kEol;
    return out;
}

QString gridToTabText(const GridExportData& data)
{
    return gridToTabText(data, RowsBuilt()).value_or(QString());
}

std::optional<QString> gridToTabText(const GridExportData& data, const RowsBuilt& rowsBuilt)
{
    QString out = tabCell(data.title) + QLatin1Char('\n');
    QStringList cells;
    for (const QString& h : data.headers)
        cells.append(tabCell(h));
    out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < data.rows.size(); ++r) {
        if (rowsBuilt && r % kRowsPerReport == 0 && !rowsBuilt(r))
            return std::nullopt;
        const QStringList& row = data.rows.at(r);
        cells.clear();
        for (const QString& v : row)
            cells.append(tabCell(v));
        out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}
