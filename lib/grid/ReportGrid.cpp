#include "lib/grid/ReportGrid.h"

#include "lib/db/DbError.h"
#include "lib/db/FieldText.h"
#include "lib/formats/AtomicFile.h"
#include "lib/formats/HtmlExportWriter.h"
#include "lib/formats/XlsxSheetWriter.h"
#include "lib/grid/DbErrorBox.h"
#include "lib/grid/GridEndReach.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/UiServices.h"
#include "lib/ui/WorkProgress.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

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
    return value.isNull() && shown.isEmpty() ? QVariant() : QVariant(exportCellText(shown, value));
}

// The shown texts of the rows with booleans as the exports write them.
void useExportTexts(GridExportData& data)
{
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

GridExportFormat gridExportFormatOf(const QString& fileName)
{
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
    if (!data.header.isEmpty())
        sheet.addRow({data.header}, XlsxSheetWriter::Style::Bold);
    QVariantList titles;
    for (int c = 0; c < data.headers.size(); ++c) {
        titles.append(data.headers.at(c));
        const int width = data.displayWidths.value(c);
        if (width > 0)
            sheet.setColumnWidth(c, qMin(width, 60));
    }
    sheet.addRow(titles, XlsxSheetWriter::Style::Bold);
    progress.setStep(QStringLiteral("Die Datei wird geschrieben ..."), data.rows.size());
    for (int r = 0; r < data.rows.size(); ++r) {
        if (r % kRowsPerUpdate == 0 && !progress.update(r)) {
            if (errorText)
                errorText->clear();
            return false; // cancelled: nothing is written
        }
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
const QString kExportNotWrittenHeading = QStringLiteral("Die Export-Datei wurde nicht geschrieben:");
const QString kReportNotShownHeading = QStringLiteral("Der Report konnte nicht erstellt werden:");
const QString kClipboardNotFilledHeading =
    QStringLiteral("Die Tabelle konnte nicht in die Zwischenablage kopiert werden:");

std::optional<GridExportData> readWholeGrid(const QTableView* grid, const QString& heading)
{
    std::optional<DbError> error;
    {
        BusyCursor busy;
        try {
            return gridExportData(grid);
        } catch (const DbError& e) {
            error = e;
        }
    }
    showDbError(*error, heading);
    return std::nullopt;
}

bool ReportGrid(QTableView* Value, const QString& sFileName, const QString& sOptionalHtmlText)
{
    WorkProgress progress(QStringLiteral("Export"));
    std::optional<GridExportData> read = readWholeGrid(Value, kExportNotWrittenHeading);
    if (!read)
        return false;
    GridExportData& data = *read;
    data.header = sOptionalHtmlText;
    if (!sOptionalHtmlText.isEmpty())
        data.title = sOptionalHtmlText;
    bool written;
    QString error;
    if (gridExportFormatOf(sFileName) == GridExportFormat::Html) {
        data.quoteValues = false;
        useExportTexts(data);
        written = writeFileAtomically(sFileName, gridToHtml(data).toUtf8(), &error);
    } else {
        written = writeGridXlsx(data, sFileName, &error);
    }
    if (QAbstractItemModel* model = Value->model(); model && model->rowCount() > 0)
        Value->setCurrentIndex(model->index(0, qMax(0, Value->currentIndex().column())));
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

constexpr qreal kReportPointSize = 8;
constexpr int kCellPadding = 2;
constexpr qreal kCellExtra = 2 * kCellPadding + 4; // padding, borders and a little air

// Reports above this many pages are made only when the person confirms it.
constexpr int kAskAbovePages = 100;
// Rows whose texts size the columns for the page estimate.
constexpr int kRowsSizingEstimate = 500;

qreal longestWordWidth(const QFontMetricsF& metrics, const QString& text)
{
    qreal widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

// The width of each column: its whole title and its longest word, and as much of its
// longest text as a quarter of the page allows; never wider than the page.
QList<qreal> reportColumnWidths(const GridExportData& data, const QFont& font, qreal pageWidth,
                                int rowsToMeasure = -1)
{
    const int measured =
        rowsToMeasure < 0 ? int(data.rows.size()) : qMin(rowsToMeasure, int(data.rows.size()));
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF titleMetrics(bold);
    const QFontMetricsF metrics(font);
    QList<qreal> widths;
    for (int c = 0; c < data.headers.size(); ++c) {
        qreal need = titleMetrics.horizontalAdvance(data.headers.at(c));
        qreal longest = 0;
        for (int r = 0; r < measured; ++r) {
            const QString text = data.rows.at(r).value(c);
            need = qMax(need, longestWordWidth(metrics, text));
            longest = qMax(longest, metrics.horizontalAdvance(text));
        }
        const qreal want = qMax(need, qMin(longest, pageWidth / 4));
        widths.append(qMin(std::ceil(want + kCellExtra), pageWidth));
    }
    return widths;
}

// The columns of each page, in order, as many as fit; the first column opens every
// further page again when it leaves room for another column.
QList<QList<int>> reportPages(const QList<qreal>& widths, qreal pageWidth)
{
    QList<QList<int>> pages;
    QList<int> page;
    qreal used = 0;
    for (int c = 0; c < widths.size(); ++c) {
        if (!page.isEmpty() && used + widths.at(c) > pageWidth) {
            pages.append(page);
            page.clear();
            used = 0;
            if (c > 0 && widths.at(0) + widths.at(c) <= pageWidth) {
                page.append(0);
                used = widths.at(0);
            }
        }
        page.append(c);
        used += widths.at(c);
    }
    if (!page.isEmpty())
        pages.append(page);
    return pages;
}

// The table of one set of columns; nullopt when the person cancelled.
std::optional<QString> reportTable(const GridExportData& data, const QList<int>& columns,
                                   const QList<qreal>& widths, WorkProgress* progress)
{
    QString html =
        QStringLiteral(
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"%1\">\n<thead><tr bgcolor=\"#C0C0C0\">")
            .arg(kCellPadding);
    for (int c : columns)
        html += QStringLiteral("<th width=\"%1\">%2</th>")
                    .arg(int(widths.at(c)))
                    .arg(data.headers.at(c).toHtmlEscaped());
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (int r = 0; r < data.rows.size(); ++r) {
        if (progress && r % kRowsPerUpdate == 0 && !progress->update(r))
            return std::nullopt;
        html += QStringLiteral("<tr bgcolor=\"%1\">")
                    .arg(r % 2 == 0 ? QStringLiteral("#FFFFFF") : QStringLiteral("#E8EEF7"));
        for (int c : columns)
            html += QStringLiteral("<td>%1</td>").arg(data.rows.at(r).value(c).toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
    }
    return html + QStringLiteral("</tbody></table>\n");
}

} // namespace

namespace {

// A report document's font, text options and page, and the width its tables may use.
qreal prepareReportDocument(QTextDocument& document)
{
    QFont font = document.defaultFont();
    font.setPointSizeF(kReportPointSize);
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap); // lines break between words only
    document.setDefaultTextOption(option);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    const QSizeF page = gridReportPageLayout().paintRectPixels(dpi).size();
    document.setPageSize(page);
    return page.width() - 2 * document.documentMargin() - 2;
}

} // namespace

int estimatedReportPages(const GridExportData& data, qint64 totalRows)
{
    const qint64 rows = totalRows < 0 ? data.rows.size() : totalRows;
    QTextDocument document;
    const qreal usable = prepareReportDocument(document);
    const QFont font = document.defaultFont();
    const QList<qreal> widths = reportColumnWidths(data, font, usable, kRowsSizingEstimate);
    const qreal lineHeight = QFontMetricsF(font).lineSpacing() + 2 * kCellPadding + 1;
    const qreal height = document.pageSize().height() - 2 * document.documentMargin();
    // The heading and the title row take about three lines of every page.
    const int rowsPerPage = qMax(1, int(height / lineHeight) - 3);
    const int rowPages = int(qMax<qint64>(1, (rows + rowsPerPage - 1) / rowsPerPage));
    return rowPages * int(qMax<qsizetype>(1, reportPages(widths, usable).size()));
}

std::unique_ptr<QTextDocument> gridReportDocument(const GridExportData& data, WorkProgress* progress)
{
    auto document = std::make_unique<QTextDocument>();
    const qreal usable = prepareReportDocument(*document);
    const QList<qreal> widths = reportColumnWidths(data, document->defaultFont(), usable);

    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
                       .arg(data.title.toHtmlEscaped());
    const QString heading = (data.header.isEmpty() ? data.title : data.header).toHtmlEscaped();
    bool first = true;
    const QList<QList<int>> pages = reportPages(widths, usable);
    for (int p = 0; p < pages.size(); ++p) {
        if (progress)
            progress->setStep(QStringLiteral("Der Report wird aufbereitet (Spalten %1 von %2) ...")
                                  .arg(p + 1)
                                  .arg(pages.size()),
                              data.rows.size());
        html += first ? QStringLiteral("<h3>%1</h3>\n").arg(heading)
                      : QStringLiteral("<h3 style=\"page-break-before: always\">%1</h3>\n").arg(heading);
        const std::optional<QString> table = reportTable(data, pages.at(p), widths, progress);
        if (!table)
            return nullptr;
        html += *table;
        first = false;
    }
    document->setHtml(html + QStringLiteral("</body></html>\n"));
    document->setMetaInformation(QTextDocument::DocumentTitle, data.title);
    return document;
}

bool exportGridAskingFileName(QTableView* grid, const QString& suggestedName, const QString& header)
{
    QString fileName =
        uiServices().saveFileName(QStringLiteral("Export"), suggestedName,
                                  QStringLiteral("HTML-Tabellen (*.html);;Excel-Tabellen (*.xlsx)"));
    if (fileName.isEmpty())
        return false;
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
    LazyQueryModel* lazy = lazySourceModel(grid);
    if (!lazy || !lazy->isOpen())
        return grid->model() ? grid->model()->rowCount() : 0;
    try {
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
    useExportTexts(sample);
    const int pages = estimatedReportPages(sample, *rows);
    if (pages > kAskAbovePages &&
        uiServices().messageDlg(
            QStringLiteral("Der Report umfasst mindestens %1 Seiten; seine Aufbereitung kann mehrere "
                           "Minuten dauern.\r\nSoll er trotzdem erstellt werden?")
                .arg(QLocale(QLocale::German, QLocale::Germany).toString(pages)),
            MsgDlgType::Confirmation, mbYesNo) != mrYes)
        return false;
    std::optional<GridExportData> read;
    {
        WorkProgress progress(QStringLiteral("Report"));
        read = readWholeGrid(grid, kReportNotShownHeading);
    }
    if (!read)
        return false;
    GridExportData& data = *read;
    data.title = title;
    useExportTexts(data);
    std::unique_ptr<QTextDocument> document;
    {
        WorkProgress progress(QStringLiteral("Report"));
        document = gridReportDocument(data, &progress);
    }
    if (!document)
        return false; // cancelled
    uiServices().printPreview(*document, title, gridReportPageLayout());
    return true;
}
