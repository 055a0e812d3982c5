#pragma once

#include "lib/formats/GridExportData.h"
#include "lib/ui/PrintPages.h"

#include <QFont>
#include <QList>

// What one page of a grid report shows: a run of rows in one set of columns.
struct ReportPageContent
{
    int firstRow = 0;
    int rowCount = 0;
    QList<int> columns;
};

// A report of grid data on landscape pages (gridReportPageLayout), each page laid out
// when it is painted: the heading, the row of column titles and a fixed number of rows,
// every row one line (a text wider than its column ends in "…"). Each column is as wide
// as its title and its longest text, up to half a page; the columns that do not fit a
// page follow on further pages (the first column opening each again), after every row
// of the columns before.
class GridReportPages : public PrintPages
{
public:
    // The rows are the texts as shown. totalRows, when given, is the number of rows the
    // report will have and the data only a sample of them (for its page count).
    explicit GridReportPages(GridExportData data, qint64 totalRows = -1);

    int pageCount() const override;
    QSizeF pageSize() const override;
    void paintPage(QPainter& painter, int page) const override;

    // The rows and columns of a page (0: the first); nothing outside the pages.
    ReportPageContent pageContent(int page) const;
    int rowsPerPage() const { return m_rowsPerPage; }
    // The columns of each page, in order, and the width of every column (units of
    // pageSize()).
    const QList<QList<int>>& columnSets() const { return m_columnSets; }
    const QList<qreal>& columnWidths() const { return m_widths; }

private:
    // The width of a column: its title and the texts of the first rows and of the rows
    // with its longest texts.
    qreal measureColumn(int column, const QList<int>& longestRows) const;
    qint64 rowPages() const;

    GridExportData m_data;
    qint64 m_rows;
    QFont m_font;
    QFont m_titleFont;
    QFont m_headingFont;
    qreal m_rowHeight = 0;
    qreal m_headingHeight = 0;
    int m_rowsPerPage = 1;
    QList<qreal> m_widths;
    QList<QList<int>> m_columnSets;
};
