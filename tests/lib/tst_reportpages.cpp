// The pages of a grid report, read back from what is painted on them: every row once
// and in order in every set of columns, landscape pages the columns fit, the preview's
// bar, and printing that writes every page or, when cancelled, nothing.
#include "lib/grid/ReportGrid.h"
#include "lib/grid/ReportPages.h"
#include "lib/ui/PagePreviewDialog.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/PaintedText.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using testsupport::paintedPageTexts;
using testsupport::ScopedFakeUi;

namespace {

// The parameter table's 19 column titles.
QStringList parameterTitles()
{
    QStringList titles{"PARAMNAME", "PARAMVARIANTE"};
    for (int i = 1; i <= 5; ++i)
        titles << QString("PARAMTEXT%1").arg(i);
    for (int i = 1; i <= 6; ++i)
        titles << QString("PARAMINT%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        titles << QString("PARAMFLOAT%1").arg(i);
    titles << "BESCHREIBUNG";
    return titles;
}

// Rows whose first cell names the row ("Zeile 7") and whose other cells name row and
// column, some of them longer texts with umlauts and a line break.
GridExportData reportData(const QStringList& titles, int rows)
{
    GridExportData data;
    data.title = "Parameter";
    data.headers = titles;
    for (int r = 0; r < rows; ++r) {
        QStringList row{QString("Zeile %1").arg(r)};
        for (int c = 1; c < titles.size(); ++c)
            row << (c == 2                 ? QString("Vorlagen\\Auftragsbestätigungen\\{JAHR}\\%1").arg(r)
                    : c == 3 && r % 7 == 0 ? QString("")
                                           : QString("Z%1 S%2").arg(r).arg(c));
        data.rows.append(row);
    }
    return data;
}

// What a page must show: the heading, the titles of its columns, then its rows cell by
// cell (an empty cell shows nothing), from the data.
QStringList expectedTexts(const GridExportData& data, const ReportPageContent& content)
{
    QStringList texts{data.title};
    for (int c : content.columns)
        texts << data.headers.at(c);
    for (int r = content.firstRow; r < content.firstRow + content.rowCount; ++r) {
        for (int c : content.columns) {
            if (!data.rows.at(r).at(c).isEmpty())
                texts << data.rows.at(r).at(c);
        }
    }
    return texts;
}

// The pages of a PDF file.
int pdfPages(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // Read back from the painted pages: in every set of columns each row comes once and
    // in order, under the heading and the titles of that set; every title comes in some set.
    void pagesHoldEveryRowOnceInOrder_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("severalPages");
        QTest::newRow("two columns, two rows") << QStringList{"Name", "Wert"} << 2 << false;
        QTest::newRow("two columns, empty") << QStringList{"Name", "Wert"} << 0 << false;
        QTest::newRow("parameter table, two rows") << parameterTitles() << 2 << true;
        QTest::newRow("parameter table, 1000 rows") << parameterTitles() << 1000 << true;
    }
    void pagesHoldEveryRowOnceInOrder()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, rows);
        QFETCH(bool, severalPages);
        const GridExportData data = reportData(titles, rows);
        const GridReportPages pages(data);
        QCOMPARE(pages.pageCount() > 1, severalPages);
        const QList<QStringList> painted = paintedPageTexts(pages);
        QCOMPARE(painted.size(), pages.pageCount());

        QStringList allRows;
        for (int r = 0; r < rows; ++r)
            allRows << QString("Zeile %1").arg(r);
        QStringList titlesShown;
        QList<int> setOfPage;
        QMap<int, QStringList> rowsBySet;
        for (int p = 0; p < painted.size(); ++p) {
            const ReportPageContent content = pages.pageContent(p);
            QCOMPARE(painted.at(p), expectedTexts(data, content));
            // The first column opens every page; its cells name the rows.
            QCOMPARE(content.columns.value(0), 0);
            const int set = int(pages.columnSets().indexOf(content.columns));
            QVERIFY(set >= 0);
            for (const QString& text : painted.at(p).mid(1 + content.columns.size())) {
                if (text.startsWith("Zeile "))
                    rowsBySet[set] << text;
            }
            titlesShown << painted.at(p).mid(1, content.columns.size());
        }
        QCOMPARE(rowsBySet.size(), pages.columnSets().size() * (rows > 0 ? 1 : 0));
        for (const QStringList& shown : rowsBySet)
            QCOMPARE(shown, allRows);
        titlesShown.removeDuplicates();
        QCOMPARE(titlesShown, titles);
    }

    // Landscape pages; the columns of each page fit it, each as wide as its longest text
    // up to half a page; a longer text ends in "…".
    void columnsFitLandscapePages()
    {
        GridExportData data = reportData(parameterTitles(), 3);
        const QString longText = QString("Ein längerer Text mit vielen Wörtern, ").repeated(8);
        data.rows[1][4] = longText;
        const GridReportPages pages(data);
        const QSizeF page = pages.pageSize();
        QVERIFY(page.width() > page.height());
        QVERIFY(pages.columnSets().size() >= 2);
        for (const QList<int>& set : pages.columnSets()) {
            qreal width = 0;
            for (int c : set)
                width += pages.columnWidths().at(c);
            QVERIFY(width <= page.width());
        }
        QVERIFY(pages.columnWidths().at(4) <= page.width() / 2 + page.width() / 50);
        QVERIFY(pages.columnWidths().at(4) > pages.columnWidths().at(5));

        QString shownLong;
        for (const QStringList& texts : paintedPageTexts(pages)) {
            for (const QString& text : texts) {
                if (text.startsWith("Ein längerer"))
                    shownLong = text;
            }
        }
        QVERIFY(shownLong.endsWith(QChar(0x2026)));
        QVERIFY(longText.startsWith(shownLong.chopped(1)));
        QVERIFY(shownLong.size() > 40);
    }

    // The page count of a sample stands for the rows to come: what the question names.
    void estimateCountsTheRowsToCome()
    {
        const GridExportData sample = reportData({"Name", "Wert"}, 50);
        const GridReportPages one(sample);
        QCOMPARE(one.pageCount(), 2);
        QCOMPARE(estimatedReportPages(sample, 100000), (100000 + one.rowsPerPage() - 1) / one.rowsPerPage());
        QCOMPARE(GridReportPages(sample, 100000).pageContent(0).rowCount, one.rowsPerPage());
    }

    // Printing to a file writes every page; a cancel while printing leaves no file and
    // an older one as it was.
    void printingWritesEveryPageOrNothing()
    {
        const GridReportPages pages(reportData(parameterTitles(), 200));
        QVERIFY(pages.pageCount() > 4);
        const QString file = m_dir.filePath("Report.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(gridReportPageLayout());
        printer.setOutputFileName(file);
        {
            ScopedFakeUi ui;
            QVERIFY(printPages(pages, printer));
            QCOMPARE(ui->progressSteps().value(0).text, QString("Die Seiten werden gedruckt ..."));
        }
        QCOMPARE(pdfPages(file), pages.pageCount());

        QFile::remove(file);
        {
            ScopedFakeUi ui;
            ui->expectProgress(3);
            QString error;
            QVERIFY(!printPages(pages, printer, &error));
            QVERIFY(error.isEmpty());
        }
        QVERIFY(!QFile::exists(file));
        QVERIFY2(QDir(m_dir.path()).entryList(QDir::Files).isEmpty(),
                 qPrintable(QDir(m_dir.path()).entryList(QDir::Files).join(", ")));

        {
            QFile older(file);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older report");
        }
        {
            ScopedFakeUi ui;
            ui->expectProgress(2);
            QVERIFY(!printPages(pages, printer));
        }
        QFile older(file);
        QVERIFY(older.open(QIODevice::ReadOnly));
        QCOMPARE(older.readAll(), QByteArray("older report"));

        // A page range prints those pages only.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        {
            ScopedFakeUi ui;
            QVERIFY(printPages(pages, printer));
        }
        QCOMPARE(pdfPages(file), 2);
    }

    // The preview's bar goes to pages by its buttons and by a page number typed.
    void previewGoesToPagesByItsBar()
    {
        const GridReportPages pages(reportData(parameterTitles(), 300));
        const int count = pages.pageCount();
        QVERIFY(count > 5);
        PagePreviewDialog dialog(pages, gridReportPageLayout(), "Parameter");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Parameter"));
        auto* bar = dialog.findChild<QToolBar*>("barPreview");
        auto* number = dialog.findChild<QSpinBox*>("edtPageNumber");
        QVERIFY(bar && number);
        QCOMPARE(dialog.findChild<QLabel*>("labPageTotal")->text().trimmed(), QString("von %1").arg(count));
        const auto press = [&](const char* name) {
            QWidget* button = bar->widgetForAction(dialog.findChild<QAction*>(name));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        };
        QCOMPARE(dialog.currentPage(), 0);
        press("actNextPage");
        QCOMPARE(dialog.currentPage(), 1);
        QCOMPARE(number->value(), 2);
        press("actLastPage");
        QCOMPARE(dialog.currentPage(), count - 1);
        QCOMPARE(number->value(), count);
        press("actPreviousPage");
        QCOMPARE(number->value(), count - 1);
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, "3");
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(dialog.currentPage(), 2);
        press("actZoomIn");
        QCOMPARE(dialog.currentPage(), 2); // zooming keeps the page
        press("actFirstPage");
        QCOMPARE(number->value(), 1);
    }
};

QNADMIN_TEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
