/*
 * Exports a grid to a file or shows it as a printable report. Both ways first read the whole grid
 * into a GridExportData. An export then picks HTML or a spreadsheet by the file's suffix, writes
 * the file and has it opened; a report turns the same HTML into a text document for the print
 * preview. Failures of reading, writing or opening are shown to the user here, and the caller gets
 * a bool.
 */
#include "lib/ReportGrid.h"

#include "lib/AtomicFile.h"
#include "lib/DbError.h"
#include "lib/FieldText.h"
#include "lib/HtmlExportWriter.h"
#include "lib/UiServices.h"
#include "lib/XlsxSheetWriter.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFileInfo>
#include <QTableView>
#include <QTextDocument>

#include <optional>

namespace {

// Numbers and dates keep their type; everything else is written as exported text.
QVariant xlsxCell(const QString& shown, const QVariant& value)
{
    const int type = value.typeId();
    if (isNumberValue(value) || type == QMetaType::QDate || type == QMetaType::QDateTime)
        return value;
    // A null value with no shown text becomes an empty cell rather than an empty string; a null
    // value with a shown text keeps that text.
    return value.isNull() && shown.isEmpty() ? QVariant() : QVariant(exportCellText(shown, value));
}

// The shown texts of the rows with booleans as the exports write them.
void useExportTexts(GridExportData& data)
{
    // Overwrites the shown texts in place, pairing rows and values by position. A missing value
    // reads as a null QVariant, which leaves the text as it was.
    for (int r = 0; r < data.rows.size(); ++r) {
        for (int c = 0; c < data.rows[r].size(); ++c)
            data.rows[r][c] = exportCellText(data.rows[r][c], data.values.value(r).value(c));
    }
}

} // namespace

QString exportCellText(const QString& shown, const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return shown;
}

// Only html and htm, in either case, select HTML. Every other name, also one without a suffix,
// gives a spreadsheet.
GridExportFormat gridExportFormatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0 ||
        suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
        return GridExportFormat::Html;
    return GridExportFormat::Xlsx;
}

// Row order in the sheet: the optional header, the column titles, the data, then an empty row and
// the footer if there is one.
bool writeGridXlsx(const GridExportData& data, const QString& fileName, QString* errorText)
{
    XlsxSheetWriter sheet;
    if (!data.header.isEmpty())
        sheet.addRow({data.header}, XlsxSheetWriter::Style::Bold);
    QVariantList titles;
    for (int c = 0; c < data.headers.size(); ++c) {
        titles.append(data.headers.at(c));
        const int width = data.displayWidths.value(c);
        // A missing width reads as 0 and leaves the column's width unset; larger ones are capped,
        // so 80 becomes 60.
        if (width > 0)
            sheet.setColumnWidth(c, qMin(width, 60));
    }
    sheet.addRow(titles, XlsxSheetWriter::Style::Bold);
    for (int r = 0; r < data.rows.size(); ++r) {
        const QStringList& shown = data.rows.at(r);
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
    return sheet.save(fileName, errorText);
}

// Every row of the grid, or nothing with the read's error shown.
std::optional<GridExportData> readWholeGrid(const QTableView* grid)
{
    try {
        // Lives inside the try block, so it is already destroyed when the handler shows its
        // message.
        BusyCursor busy;
        return gridExportData(grid);
    } catch (const DbError& e) {
        uiServices().messageDlg(e.text(), MsgDlgType::Error, mbOK);
        return std::nullopt;
    }
}

// Returns true once the file is written, even if it can't be opened afterwards; false means that
// reading or writing failed.
bool ReportGrid(QTableView* Value, const QString& sFileName, const QString& sOptionalHtmlText)
{
    std::optional<GridExportData> read = readWholeGrid(Value);
    if (!read)
        return false;
    GridExportData& data = *read;
    data.header = sOptionalHtmlText;
    // Without a header text, the title that came with the read data stays.
    if (!sOptionalHtmlText.isEmpty())
        data.title = sOptionalHtmlText;
    bool written;
    QString error;
    if (gridExportFormatOf(sFileName) == GridExportFormat::Html) {
        data.quoteValues = false;
        // Needed for HTML only: writeGridXlsx converts booleans itself, cell by cell, in xlsxCell.
        useExportTexts(data);
        written = writeFileAtomically(sFileName, gridToHtml(data).toUtf8(), &error);
    } else {
        written = writeGridXlsx(data, sFileName, &error);
    }
    // Puts the grid on its first row in the same column, whether or not the write succeeded. With
    // no current cell the column is -1, which qMax turns into 0.
    if (QAbstractItemModel* model = Value->model(); model && model->rowCount() > 0)
        Value->setCurrentIndex(model->index(0, qMax(0, Value->currentIndex().column())));
    if (!written) {
        uiServices().messageDlg(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden:\r\n%2").arg(sFileName, error),
            MsgDlgType::Error, mbOK);
        return false;
    }
    if (!uiServices().openFile(sFileName)) {
        uiServices().messageDlg(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(sFileName),
                                MsgDlgType::Warning, mbOK);
    }
    return true;
}

// Works on a copy because the caller's data is const and quoting must be off for the report. The
// texts are taken as they are, so showGridReport runs useExportTexts first.
std::unique_ptr<QTextDocument> gridReportDocument(const GridExportData& data)
{
    GridExportData report = data;
    report.quoteValues = false;
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(gridToHtml(report));
    document->setMetaInformation(QTextDocument::DocumentTitle, data.title);
    return document;
}

bool exportGridAskingFileName(QTableView* grid, const QString& suggestedName, const QString& header)
{
    QString fileName =
        uiServices().saveFileName(QStringLiteral("Export"), suggestedName,
                                  QStringLiteral("HTML-Tabellen (*.html);;Excel-Tabellen (*.xlsx)"));
    // No file name ends the export without a message.
    if (fileName.isEmpty())
        return false;
    // The suffix is added before ReportGrid sees the name, since it would write a spreadsheet for
    // a bare one: "liste" becomes "liste.html".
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

bool showGridReport(QTableView* grid, const QString& title)
{
    std::optional<GridExportData> read = readWholeGrid(grid);
    if (!read)
        return false;
    GridExportData& data = *read;
    data.title = title;
    useExportTexts(data);
    // The document is destroyed when this function returns, so printPreview must be finished with
    // it by then.
    const std::unique_ptr<QTextDocument> document = gridReportDocument(data);
    uiServices().printPreview(*document, title);
    return true;
}
