/*
 * Turns the texts of a grid export into pages that are painted one at a time. The constructor does
 * the measuring once: row heights, rows per page, column widths and, from those, the column sets.
 * Page count, page content and painting then derive from these stored numbers, so any page can be
 * painted without the ones before it. Measuring and painting share the same fonts, padding and
 * line width, and have to change together.
 */
#include "lib/grid/ReportPages.h"

#include "lib/grid/ReportGrid.h"

#include <QColor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A report is laid out in 1/600 inch: fine enough that texts measure as they print.
constexpr qreal kUnitsPerInch = 600;
// One point is 600 / 72 = 8.33 units.
constexpr qreal kUnitsPerPoint = kUnitsPerInch / 72;
constexpr qreal kTextPoints = 8;
constexpr qreal kHeadingPoints = 10;
constexpr qreal kCellPadding = 12;
constexpr qreal kLineWidth = 4;
// Rows whose texts size the columns, beside the longest texts of each column.
constexpr int kRowsMeasured = 100;
constexpr int kLongestMeasured = 4;

const QColor kTitleColor(0xC0, 0xC0, 0xC0);
const QColor kRowColor(0xFF, 0xFF, 0xFF);
const QColor kAltRowColor(0xE8, 0xEE, 0xF7);

QFont reportFont(qreal points, bool bold)
{
    QFont font = QGuiApplication::font();
    // The pixel size counts in layout units, not screen pixels: 8 points give 66.7, rounded to 67.
    font.setPixelSize(qRound(points * kUnitsPerPoint));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The columns of each page, in order, as many as fit; the first column opens every
// further page again when it leaves room for another column.
QList<QList<int>> columnSetsFor(const QList<qreal>& widths, qreal pageWidth)
{
    QList<QList<int>> sets;
    QList<int> set;
    qreal used = 0;
    for (int c = 0; c < widths.size(); ++c) {
        // With a page of 1000 and widths 300, 400 and 500, the first set is {0, 1} (700 used).
        // Column 2 would reach 1200, so it starts a new set, which column 0 opens: {0, 2}. The
        // check for an empty set puts a column that is too wide on a page of its own instead of
        // adding an empty set before it.
        if (!set.isEmpty() && used + widths.at(c) > pageWidth) {
            sets.append(set);
            set.clear();
            used = 0;
            if (c > 0 && widths.at(0) + widths.at(c) <= pageWidth) {
                set.append(0);
                used = widths.at(0);
            }
        }
        set.append(c);
        used += widths.at(c);
    }
    // Without columns one empty set remains, so that the page count does not fall to zero.
    if (!set.isEmpty() || sets.isEmpty())
        sets.append(set);
    return sets;
}

// A cell's text on one line.
QString oneLine(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString line = text;
    // The pair goes first, otherwise one Windows line break would become two blanks.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// For each column, the rows with its longest texts (by characters), in one pass over
// the rows.
QList<QList<int>> longestRows(const QList<QStringList>& rows, int columns)
{
    using Entry = std::pair<qsizetype, int>; // length, row
    QList<QList<Entry>> longest(columns);
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows.at(r);
        for (int c = 0; c < columns && c < row.size(); ++c) {
            QList<Entry>& kept = longest[c];
            const qsizetype length = row.at(c).size();
            // The kept entries are sorted by falling length, so the last one is the shortest to
            // beat. On a tie the earlier row stays.
            if (kept.size() == kLongestMeasured && length <= kept.last().first)
                continue;
            kept.append({length, r});
            std::sort(kept.begin(), kept.end(),
                      [](const Entry& a, const Entry& b) { return a.first > b.first; });
            if (kept.size() > kLongestMeasured)
                kept.removeLast();
        }
    }
    QList<QList<int>> result;
    for (const QList<Entry>& kept : longest) {
        QList<int> rowsOfColumn;
        for (const Entry& entry : kept)
            rowsOfColumn.append(entry.second);
        result.append(rowsOfColumn);
    }
    return result;
}

} // namespace

// m_rows reads its count from m_data, not from the moved-from parameter, which relies on m_data
// being declared before it.
GridReportPages::GridReportPages(GridExportData data, qint64 totalRows)
    : m_data(std::move(data)), m_rows(totalRows < 0 ? m_data.rows.size() : totalRows),
      m_font(reportFont(kTextPoints, false)), m_titleFont(reportFont(kTextPoints, true)),
      m_headingFont(reportFont(kHeadingPoints, true))
{
    m_data.values.clear(); // the texts are what the report shows
    const QSizeF page = pageSize();
    m_rowHeight = std::ceil(QFontMetricsF(m_font).height() + 2 * kCellPadding);
    m_headingHeight = std::ceil(QFontMetricsF(m_headingFont).height() * 1.8);
    // The heading and the title row come off the page height first: a height of 4400 with a
    // heading of 200 and rows of 100 leaves 41 rows. The minimum of 1 keeps the division in
    // rowPages valid.
    m_rowsPerPage = qMax(1, int((page.height() - m_headingHeight - m_rowHeight) / m_rowHeight));
    const QList<QList<int>> longest = longestRows(m_data.rows, int(m_data.headers.size()));
    for (int c = 0; c < m_data.headers.size(); ++c)
        m_widths.append(measureColumn(c, longest.at(c)));
    // Needs all widths measured, and the same page width that capped them.
    m_columnSets = columnSetsFor(m_widths, page.width());
}

// Measuring each text would be slow for a large grid, so a sample stands for the column. The
// character count picks the longest texts, but fewer wide letters can take more room, which is why
// several candidates and the first rows are measured too. A wider text outside the sample is cut
// with an ellipsis when painted.
qreal GridReportPages::measureColumn(int column, const QList<int>& longestRows) const
{
    const QFontMetricsF metrics(m_font);
    qreal need = QFontMetricsF(m_titleFont).horizontalAdvance(m_data.headers.at(column));
    const int sampled = int(qMin<qsizetype>(kRowsMeasured, m_data.rows.size()));
    for (int r = 0; r < sampled; ++r)
        need = qMax(need, metrics.horizontalAdvance(oneLine(m_data.rows.at(r).value(column))));
    for (int r : longestRows)
        need = qMax(need, metrics.horizontalAdvance(oneLine(m_data.rows.at(r).value(column))));
    const qreal page = pageSize().width();
    // Half a page limits the text, and padding and line come on top: on a page 6000 wide, a text
    // of 4000 gives 3000 + 24 + 4 = 3028.
    return qMin(std::ceil(qMin(need, page / 2) + 2 * kCellPadding + kLineWidth), page);
}

QSizeF GridReportPages::pageSize() const
{
    return gridReportPageLayout().paintRect(QPageLayout::Inch).size() * kUnitsPerInch;
}

qint64 GridReportPages::rowPages() const
{
    // Rounds up: 101 rows at 40 a page make (101 + 39) / 40 = 3 pages. An empty grid still has one
    // page, with its heading and titles.
    return qMax<qint64>(1, (m_rows + m_rowsPerPage - 1) / m_rowsPerPage);
}

int GridReportPages::pageCount() const
{
    // The product is formed in 64 bits and capped before it is narrowed to int.
    return int(qMin<qint64>(std::numeric_limits<int>::max(), rowPages() * m_columnSets.size()));
}

ReportPageContent GridReportPages::pageContent(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    // The pages run through the rows of one column set before the next set begins. With 3 row
    // pages and 40 rows a page, page 4 has row page 4 % 3 = 1 and set 4 / 3 = 1, so it shows rows
    // 40 onwards in the second set.
    const qint64 rowPage = page % rowPages();
    const int first = int(rowPage * m_rowsPerPage);
    return {first, int(qMin<qint64>(m_rowsPerPage, m_rows - first)), m_columnSets.at(int(page / rowPages()))};
}

void GridReportPages::paintPage(QPainter& painter, int page) const
{
    const ReportPageContent content = pageContent(page);
    const QSizeF size = pageSize();
    painter.setFont(m_headingFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, size.width(), m_headingHeight),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     m_data.header.isEmpty() ? m_data.title : m_data.header);
    qreal tableWidth = 0;
    for (int c : content.columns)
        tableWidth += m_widths.at(c);
    // Title row and data rows share this painter; textOf supplies the text for a column, so both
    // keep the same geometry.
    const auto paintRow = [&](qreal y, const QColor& fill, const QFont& font, auto textOf) {
        painter.fillRect(QRectF(0, y, tableWidth, m_rowHeight), fill);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        qreal x = 0;
        for (int c : content.columns) {
            // Takes off exactly what measureColumn added, so a measured text below the cap fits
            // without an ellipsis.
            const qreal inner = m_widths.at(c) - 2 * kCellPadding - kLineWidth;
            const QString text = metrics.elidedText(oneLine(textOf(c)), Qt::ElideRight, inner);
            painter.drawText(QRectF(x + kCellPadding + kLineWidth / 2, y, inner, m_rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            x += m_widths.at(c);
        }
    };
    qreal y = m_headingHeight;
    paintRow(y, kTitleColor, m_titleFont, [this](int c) { return m_data.headers.at(c); });
    for (int i = 0; i < content.rowCount; ++i) {
        const int row = content.firstRow + i;
        y += m_rowHeight;
        // The shade follows the row's number in the whole report, so the alternation carries on
        // across a page break. A row beyond the data gives empty texts.
        paintRow(y, row % 2 == 0 ? kRowColor : kAltRowColor, m_font,
                 [this, row](int c) { return m_data.rows.value(row).value(c); });
    }
    // The lines of the table.
    painter.setPen(QPen(Qt::black, kLineWidth));
    const qreal bottom = y + m_rowHeight;
    // The half unit of tolerance keeps the bottom line from being lost to rounding in the summed
    // heights.
    for (qreal line = m_headingHeight; line <= bottom + 0.5; line += m_rowHeight)
        painter.drawLine(QPointF(0, line), QPointF(tableWidth, line));
    qreal x = 0;
    painter.drawLine(QPointF(0, m_headingHeight), QPointF(0, bottom));
    for (int c : content.columns) {
        x += m_widths.at(c);
        painter.drawLine(QPointF(x, m_headingHeight), QPointF(x, bottom));
    }
}
