#pragma once

#include "lib/grid/GridExportRows.h"

#include <QPageLayout>
#include <QString>

#include <optional>

class QTableView;
class WorkProgress;

// How a grid export writes the file, by the file name's suffix.
enum class GridExportFormat
{
    Xlsx,
    Html,
};
// HTML for ".html" and ".htm" in any letter case, XLSX for every other name.
GridExportFormat gridExportFormatOf(const QString& fileName);

// The cell text of an exported value: "True"/"False" for a boolean, else the text
// the grid shows.
QString exportCellText(const QString& shown, const QVariant& value);

// Writes the rows to an XLSX file: the header text (when given) in the first row,
// then the column titles and the rows; numbers as numbers, dates as dates
// ("dd.mm.yyyy"), booleans "True"/"False", everything else as the grid shows it; the
// footer (when given) after an empty row.
// False with the reason in errorText when the file cannot be written.
bool writeGridXlsx(const GridExportData& data, const QString& fileName, QString* errorText = nullptr);

// Exports every row of the grid, in its shown columns, to the file and opens it: an
// existing file of that name is replaced, the format follows the suffix, the header
// text stands above the rows; afterwards the grid is on its first row. An error is
// shown and gives false; when the rows cannot all be read, no file is written (an
// older one stays as it was) and nothing is opened.
bool ReportGrid(QTableView* Value, const QString& sFileName, const QString& sOptionalHtmlText);

// Asks for the file to export the grid to (HTML or XLSX, the suggested name) and
// exports it under the header (ReportGrid); a name without suffix becomes ".html".
// False when cancelled or when the export failed (shown).
bool exportGridAskingFileName(QTableView* grid, const QString& suggestedName, const QString& header);

// The notice of the "Designer" buttons: reports are not designed in this program.
void showReportDesignerNotice();

// The page of grid reports: A4 landscape, 10 mm margins.
QPageLayout gridReportPageLayout();
// The pages of the report of the data (GridReportPages), for totalRows rows when given
// (the data then a sample of them, which sizes the columns): the number a report is
// asked for above.
int estimatedReportPages(const GridExportData& data, qint64 totalRows = -1);
// Shows every row of the grid, in its shown columns, in the print preview under the
// title (GridReportPages: each page laid out when it is shown or printed), reading the
// rows with progress that can be cancelled. A report of more
// than a hundred pages is asked for first ("Soll er trotzdem erstellt werden?"), before
// its rows are read (a lazily read grid counts them in the database). False
// (error shown, no preview) when the rows cannot all be read, or when the report was not
// wanted or cancelled.
bool showGridReport(QTableView* grid, const QString& title);
// Every row of the grid for an export, read as part of `work`; or nullopt when cancelled,
// or with the work finished and the read's error shown under the heading (what could not
// be done).
std::optional<GridExportData> readWholeGrid(const QTableView* grid, const QString& heading,
                                            WorkProgress& work);

// Headings of a grid's output that could not read its rows.
extern const QString kExportNotWrittenHeading;
extern const QString kReportNotShownHeading;
extern const QString kClipboardNotFilledHeading;
// The progress texts of building an HTML export and a copy's texts.
extern const QString kHtmlBuildingStep;
extern const QString kClipboardBuildingStep;
// The HTML text of an export, built as a step of `work`; nullopt when cancelled.
std::optional<QString> gridHtmlWithProgress(const GridExportData& data, WorkProgress& work);
