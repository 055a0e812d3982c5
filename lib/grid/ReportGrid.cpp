/*
 * Turns the contents of a grid into an HTML or XLSX file or into a print preview. Both ways read
 * all rows through readWholeGrid, which shows a database error itself, so callers just stop when
 * it returns nothing. ReportGrid then writes the format that the file name asks for, while
 * showGridReport lays the rows out as pages, after estimating their number from a sample and
 * asking before a large report is read. Writing reports to a WorkProgress, and a cancel there ends
 * the export without an error message.
 */
#include "lib/grid/ReportGrid.h"

#include "lib/db/DbError.h"
#include "lib/db/FieldText.h"
#include "lib/formats/AtomicFile.h"
#include "lib/formats/HtmlExportWriter.h"
#include "lib/formats/XlsxSheetWriter.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/GridEndReach.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/ReportPages.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WorkProgress.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTableView>

#include <optional>

namespace {

// Rows written between two reports to the progress window.
constexpr int kRowsPerUpdate = 256;

// Numbers and dates keep their type; everything else is written as exported text.
QVariant xlsxCell(const QString& shown, const QVariant& value)
{
    const int type = value.typeId();
    if (isNumberValue(value) || type == QMetaType::QDate || type == QMetaType::QDateTime)
        return value;
    // A null that shows nothing becomes an empty cell and not a cell with an empty text; a null
    // shown with some text keeps that text.
    return value.isNull() && shown.isEmpty() ? QVariant() : QVariant(exportCellText(shown, value));
}

// The shown texts of the rows with booleans as the exports write them.
void useExportTexts(GridExportData& data)
{
    // rows and values run in parallel by row and column. Each row must have at least as many texts
    // as values, because the assignment below writes by index.
    for (int r = 0; r < data.rows.size() && r < data.values.size(); ++r) {
        const QVariantList& values = data.values.at(r);
        for (int c = 0; c < values.size(); ++c) {
            if (values.at(c).typeId() == QMetaType::Bool)
                data.rows[r][c] = exportCellText(data.rows.at(r).value(c), values.at(c));
        }
    }
}

} // namespace

QString exportCellText(const QString& shown, const QVariant& value)
{
    // Fixed words, so an exported boolean does not depend on how the grid displays it.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return shown;
}

GridExportFormat gridExportFormatOf(const QString& fileName)
{
    // Case does not matter: "Liste.HTM" is Html. Any other ending, or none, means Xlsx.
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
        return GridExportFormat::Html;
    return GridExportFormat::Xlsx;
}

bool writeGridXlsx(const GridExportData& data, const QString& fileName, QString* errorText)
{
    WorkProgress progress(QStringLiteral("Export"));
    XlsxSheetWriter sheet;
    // The heading takes a row only when there is one, so the column titles stand in the first or
    // the second row.
    if (!data.header.isEmpty())
        sheet.addRow({data.header}, XlsxSheetWriter::Style::Bold);
    QVariantList titles;
    for (int c = 0; c < data.headers.size(); ++c) {
        titles.append(data.headers.at(c));
        // A column without a known width reads as 0 and is left as the writer has it; wide ones
        // are capped at 60.
        const int width = data.displayWidths.value(c);
        if (width > 0)
            sheet.setColumnWidth(c, qMin(width, 60));
    }
    sheet.addRow(titles, XlsxSheetWriter::Style::Bold);
    progress.setStep(QStringLiteral("Die Datei wird geschrieben ..."), data.rows.size());
    for (int r = 0; r < data.rows.size(); ++r) {
        // Asks at rows 0, 256, 512 and so on, so a cancel takes effect at the next multiple of
        // 256. The cleared errorText tells the caller that a cancel, not a failure, is behind the
        // false.
        if (r % kRowsPerUpdate == 0 && !progress.update(r)) {
            if (errorText)
                errorText->clear();
            return false; // cancelled: nothing is written
        }
        const QStringList& shown = data.rows.at(r);
        // A row without values gives null variants, and xlsxCell then writes the shown texts.
        const QVariantList values = data.values.value(r);
        QVariantList cells;
        for (int c = 0; c < shown.size(); ++c)
            cells.append(xlsxCell(shown.at(c), values.value(c)));
        sheet.addRow(cells);
    }
    if (!data.footer.isEmpty()) {
        sheet.addEmptyRow();
        sheet.addRow({data.footer});
    }
    // The file name is first used here, so a cancel in the loop leaves an existing file as it was.
    return sheet.save(fileName, errorText);
}

// Every row of the grid, or nothing with the read's error shown.
const QString kExportNotWrittenHeading = QStringLiteral("Die Export-Datei wurde nicht geschrieben:");
const QString kReportNotShownHeading = QStringLiteral("Der Report konnte nicht erstellt werden:");
const QString kClipboardNotFilledHeading =
    QStringLiteral("Die Tabelle konnte nicht in die Zwischenablage kopiert werden:");
const QString kHtmlBuildingStep = QStringLiteral("Die HTML-Datei wird aufbereitet ...");
const QString kClipboardBuildingStep = QStringLiteral("Die Zwischenablage wird gefüllt ...");

std::optional<QString> gridHtmlWithProgress(const GridExportData& data, WorkProgress& work)
{
    work.setStep(kHtmlBuildingStep, data.rows.size());
    // The callback passes on the answer of work.update, where false means cancelled. An empty
    // result counts as not written in ReportGrid.
    return gridToHtml(data, [&work](qint64 rows) { return work.update(rows); });
}

// Gives the grid's data, or shows the error under the heading and returns nullopt. DbError alone
// is caught; other exceptions go on to the caller.
std::optional<GridExportData> readWholeGrid(const QTableView* grid, const QString& heading,
                                            WorkProgress& work)
{
    std::optional<DbError> error;
    {
        BusyCursor busy;
        try {
            return gridExportData(grid);
        } catch (const DbError& e) {
            // The error is only kept here and shown below, once the busy cursor's scope has ended
            // and the progress is finished, so that neither stands in the way of the message box.
            error = e;
        }
    }
    work.finish();
    showDbError(*error, heading);
    return std::nullopt;
}

bool ReportGrid(QTableView* Value, const QString& sFileName, const QString& sOptionalHtmlText)
{
    WorkProgress progress(QStringLiteral("Export"));
    std::optional<GridExportData> read = readWholeGrid(Value, kExportNotWrittenHeading, progress);
    if (!read)
        return false;
    GridExportData& data = *read;
    data.header = sOptionalHtmlText;
    // An empty text leaves the title that gridExportData has set.
    if (!sOptionalHtmlText.isEmpty())
        data.title = sOptionalHtmlText;
    bool written;
    QString error;
    if (gridExportFormatOf(sFileName) == GridExportFormat::Html) {
        data.quoteValues = false;
        // The HTML is built from the shown texts, so booleans are replaced beforehand; for XLSX,
        // xlsxCell does this cell by cell.
        useExportTexts(data);
        const std::optional<QString> html = gridHtmlWithProgress(data, progress);
        // Without HTML nothing is written and error stays empty; the check for a cancel below
        // comes before that error could be shown.
        written = html && writeFileAtomically(sFileName, html->toUtf8(), &error);
    } else {
        written = writeGridXlsx(data, sFileName, &error);
    }
    // Moves the current cell to the first row in its column, also after a failed or cancelled
    // export. Without a current cell the column is -1, which qMax turns into 0.
    if (QAbstractItemModel* model = Value->model(); model && model->rowCount() > 0)
        Value->setCurrentIndex(model->index(0, qMax(0, Value->currentIndex().column())));
    progress.finish();
    // Must come before the test of written: a cancel also leaves that false and would otherwise
    // bring up an error message with no reason in it.
    if (progress.cancelled())
        return false; // nothing written, nothing to say
    if (!written) {
        uiServices().messageDlg(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden:\r\n%2").arg(sFileName, error),
            MsgDlgType::Error, mbOK);
        return false;
    }
    uiServices().openWrittenFile(sFileName);
    return true;
}

QPageLayout gridReportPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

namespace {

// Reports above this many pages are made only when the person confirms it.
constexpr int kAskAbovePages = 100;
// Rows whose texts size the columns for the page estimate.
constexpr int kRowsSizingEstimate = 500;

} // namespace

int estimatedReportPages(const GridExportData& data, qint64 totalRows)
{
    // The rows in data only serve as a sample, while totalRows stands for the length of the
    // report: 500 rows can be given for a grid of 20000.
    return GridReportPages(data, totalRows).pageCount();
}

bool exportGridAskingFileName(QTableView* grid, const QString& suggestedName, const QString& header)
{
    QString fileName =
        uiServices().saveFileName(QStringLiteral("Export"), suggestedName,
                                  QStringLiteral("HTML-Tabellen (*.html);;Excel-Tabellen (*.xlsx)"));
    if (fileName.isEmpty())
        return false;
    // Without this, gridExportFormatOf would take a bare name for Xlsx; "Liste" becomes
    // "Liste.html" and is written as HTML.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".html");
    return ReportGrid(grid, fileName, header);
}

void showReportDesignerNotice()
{
    uiServices().messageDlg(
        QStringLiteral("Die Gestaltung von Reports ist in dieser Version nicht verfügbar."),
        MsgDlgType::Information, mbOK);
}

namespace {

// The rows of the grid's statement now (a lazily read grid counts them in the database),
// or nullopt with the error shown.
std::optional<qint64> gridRowCount(const QTableView* grid)
{
    // A lazily read model may hold only part of its rows, so its rowCount would make the estimate
    // too small. A grid without a model counts as 0 rows.
    LazyQueryModel* lazy = lazySourceModel(grid);
    if (!lazy || !lazy->isOpen())
        return grid->model() ? grid->model()->rowCount() : 0;
    try {
        // Lives inside the try block, so the normal cursor is back before the handler shows the
        // error.
        const BusyCursor busy;
        return lazy->countRows();
    } catch (const DbError& e) {
        showDbError(e, kReportNotShownHeading);
        return std::nullopt;
    }
}

} // namespace

bool showGridReport(QTableView* grid, const QString& title)
{
    // The size is asked before the rows are read: a report too large is not read at all.
    const std::optional<qint64> rows = gridRowCount(grid);
    if (!rows)
        return false;
    GridExportData sample = gridRowsHeld(grid, kRowsSizingEstimate);
    // The sample gets the same boolean words as the report itself, so that the estimate works with
    // the texts that will be printed.
    useExportTexts(sample);
    const int pages = estimatedReportPages(sample, *rows);
    // Exactly 100 pages pass without a question, 101 ask. Any answer but yes ends here, before the
    // whole grid is read.
    if (pages > kAskAbovePages &&
        uiServices().messageDlg(
            QStringLiteral("Der Report umfasst mindestens %1 Seiten; sein Ausdruck kann mehrere "
                           "Minuten dauern.\r\nSoll er trotzdem erstellt werden?")
                .arg(QLocale(QLocale::German, QLocale::Germany).toString(pages)),
            MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return false;
    std::optional<GridExportData> read;
    {
        // The inner block ends the progress before the pages are built and the preview opens.
        WorkProgress progress(QStringLiteral("Report"));
        read = readWholeGrid(grid, kReportNotShownHeading, progress);
    }
    if (!read)
        return false; // cancelled or failed (shown)
    read->title = title;
    // Needed again because these rows are freshly read, and it has to happen before the data is
    // moved into the report.
    useExportTexts(*read);
    // Takes the data over, so read must not be used after this line.
    const GridReportPages report(std::move(*read));
    uiServices().printPreview(report, title, gridReportPageLayout());
    return true;
}
