// Grid exports and the grid report: XLSX read back, HTML escaped, the format chosen
// by the suffix, every row of a lazily read grid, and the print preview.
#include "lib/db/DataModul.h"
#include "lib/formats/XlsxSheetWriter.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/grid/ReportGrid.h"
#include "lib/grid/xTwwDbGrid.h"
#include "tests/support/DatabaseRefusal.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/StatementCounter.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Unpacks one entry of a zip archive, which is what an XLSX file is. A missing archive or entry
// gives an empty array, so the callers find no cells or no name instead of stopping.
QByteArray zipEntry(const QString& zipName, const QString& entry)
{
    QuaZip zip(zipName);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(entry))
        return {};
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The cells of the first sheet by reference ("A1"), as text: shared strings resolved,
// numbers as written.
QMap<QString, QString> xlsxCells(const QString& fileName)
{
    // Read before the sheet, because a cell holds only an index into this list. Without a shared
    // string entry the reader stops with an error at once and the list stays empty.
    QStringList shared;
    QXmlStreamReader strings(zipEntry(fileName, "xl/sharedStrings.xml"));
    while (!strings.atEnd()) {
        // Each t element takes the next index, which matches the file's numbering as long as a
        // string consists of a single text run.
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            shared.append(strings.readElementText());
    }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(zipEntry(fileName, "xl/worksheets/sheet1.xml"));
    // ref and type are remembered from the c element until its v or t child arrives, since the
    // reader only moves forward.
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == u"t" && type == "inlineStr") {
            cells.insert(ref, sheet.readElementText());
        } else if (sheet.name() == u"v") {
            const QString v = sheet.readElementText();
            // For a cell of type s the value is an index: a v of 1 in A2 stores the second shared
            // string under A2. Numbers keep the text of the file, such as 12.5.
            cells.insert(ref, type == "s" ? shared.value(v.toInt()) : v);
        }
    }
    return cells;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
QString readText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestReportGrid : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QStandardItemModel m_model;
    QTableView m_grid;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Qt Test calls this before each test function and each of its data rows, so rows that one
    // test appends do not reach the next.
    void init()
    {
        // Columns Name, Menge (hidden), Preis, Datum, Aktiv; the view shows Preis first.
        m_model.clear();
        m_model.setHorizontalHeaderLabels({"Name", "Menge", "Preis", "Datum", "Aktiv"});
        // The texts contain what HTML has to escape (angle brackets, an ampersand, double quotes),
        // and the other columns hold a number, a date and a truth value.
        const QList<QVariantList> rows{
            {"<b>Müller & Söhne</b>", 3, 12.5, QDate(2026, 3, 1), true},
            {"O'Neil \"Ltd\"", 7, 0.25, QDate(2025, 12, 24), false},
        };
        for (const QVariantList& values : rows) {
            QList<QStandardItem*> items;
            for (const QVariant& v : values) {
                auto* item = new QStandardItem;
                // The value is stored as a QVariant of its own type, not as text, so the export
                // can still tell a number or a date from a string.
                item->setData(v, Qt::EditRole);
                items.append(item);
            }
            m_model.appendRow(items);
        }
        m_grid.setModel(&m_model);
        m_grid.setColumnHidden(1, true);
        // moveSection() takes visual positions: Name, Menge, Preis becomes Preis, Name, Menge.
        // With Menge hidden, the exports must show Preis, Name, Datum, Aktiv.
        m_grid.horizontalHeader()->moveSection(2, 0);
        // Starts on the second row, so that row 0 after the XLSX export is an effect of the export
        // and not the initial state.
        m_grid.setCurrentIndex(m_model.index(1, 0));
    }

    void formatBySuffix_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("html");
        QTest::newRow("html") << "Liste.html" << true;
        QTest::newRow("HTM upper case") << "LISTE.HTM" << true;
        QTest::newRow("xlsx") << "Liste.xlsx" << false;
        // Only the end of the name counts, and a name without a suffix is not HTML either.
        QTest::newRow("html only inside the name") << "html-Liste.xlsx" << false;
        QTest::newRow("no suffix") << "Parameter" << false;
    }
    void formatBySuffix()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, html);
        QCOMPARE(gridExportFormatOf(fileName) == GridExportFormat::Html, html);
    }

    void xlsxHoldsHeaderColumnsAndTypedRows()
    {
        ScopedFakeUi ui;
        const QString file = path("Liste.xlsx");
        // The temporary QFile closes at the end of this statement, so no open handle is in the way
        // when the export replaces the file.
        QVERIFY(QFile(file).open(QIODevice::WriteOnly)); // an older file is replaced
        ui->expectOpenUrl("Liste.xlsx");
        QVERIFY(ReportGrid(&m_grid, file, "Programm-Parameter"));
        const QMap<QString, QString> cells = xlsxCells(file);
        // The title takes the first row, which moves the headers to row 2 and the data to row 3.
        // The lazy export below passes an empty title and finds its header in A1.
        QCOMPARE(cells.value("A1"), QString("Programm-Parameter"));
        QCOMPARE(QStringList({cells.value("A2"), cells.value("B2"), cells.value("C2"), cells.value("D2")}),
                 QStringList({"Preis", "Name", "Datum", "Aktiv"}));
        QCOMPARE(cells.value("A3"), QString("12.5"));
        QCOMPARE(cells.value("B3"), QString("<b>Müller & Söhne</b>"));
        // The serial counts days: 01.01.2026 is 46023, and the 31 days of January and 28 of
        // February make 46082.
        QCOMPARE(cells.value("C3").toDouble(), 46082.0); // 01.03.2026 as a spreadsheet date
        QCOMPARE(cells.value("D3"), QString("True"));
        QCOMPARE(cells.value("B4"), QString("O'Neil \"Ltd\""));
        QCOMPARE(cells.value("D4"), QString("False"));
        // Four visible columns fill A to D; the hidden Menge leaves neither a column nor a gap.
        QVERIFY(!cells.contains("E2"));
        // QDir::Hidden is needed to list names that start with a dot, so a leftover temporary file
        // would be found under such a name too.
        QVERIFY(!QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).join(',').contains("partial"));
        QCOMPARE(m_grid.currentIndex().row(), 0);
    }

    void htmlIsEscapedAndCarriesTheHeader()
    {
        ScopedFakeUi ui;
        const QString file = path("LISTE.HTM");
        ui->expectOpenUrl("LISTE.HTM");
        QVERIFY(ReportGrid(&m_grid, file, "Programm-Parameter"));
        const QString html = readText(file);
        QVERIFY(html.contains("<title>Programm-Parameter</title>"));
        QVERIFY(html.contains("<h3>Programm-Parameter</h3>"));
        QVERIFY(html.contains("<td>&lt;b&gt;Müller &amp; Söhne&lt;/b&gt;</td>"));
        QVERIFY(html.contains("<td>O'Neil &quot;Ltd&quot;</td>"));
        QVERIFY(html.contains("<td>True</td>"));
        // Either decimal separator is accepted, because the text of a number may follow the
        // locale.
        QVERIFY(html.contains("<td>12,5</td>") || html.contains("<td>12.5</td>"));
        QVERIFY(!html.contains("<th>Menge</th>"));
        QVERIFY(html.indexOf("<th>Preis</th>") < html.indexOf("<th>Name</th>"));
    }

    void unwritableFileIsReportedAndNotOpened()
    {
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, "kann nicht geschrieben werden", MsgDlgType::Error);
        // The folder is never created, so the file cannot be opened for writing. Both formats are
        // tried, and each must report its own error.
        QVERIFY(!ReportGrid(&m_grid, path("fehlt/Liste.xlsx"), "x"));
        ui->expectMessage(mrOk, "kann nicht geschrieben werden", MsgDlgType::Error);
        QVERIFY(!ReportGrid(&m_grid, path("fehlt/Liste.html"), "x"));
        QVERIFY(ui->openedUrls().isEmpty());
    }

    void reportReachesThePrintPreview()
    {
        ScopedFakeUi ui;
        ui->expectPrintPreview("Parameter");
        showGridReport(&m_grid, "Parameter");
        QCOMPARE(ui->previewedDocuments().size(), 1);
        const QString text = ui->previewedDocuments().at(0).plainText;
        // Plain text that still shows the tags proves that the cell was escaped; read as markup,
        // they would have vanished from the document.
        QVERIFY2(text.contains("<b>Müller & Söhne</b>"), qPrintable(text));
        QVERIFY(text.contains("O'Neil \"Ltd\""));
        QVERIFY(text.contains("Parameter"));
        QVERIFY(!text.contains("Menge"));
    }

    // A report of many pages is asked for first; "Nein" shows nothing, "Ja" shows it, and a
    // cancel while its rows are read shows nothing either.
    void largeReportIsAskedForFirst()
    {
        for (int i = 0; i < 6000; ++i)
            m_model.appendRow({new QStandardItem(QString("Zeile %1").arg(i)), new QStandardItem("1"),
                               new QStandardItem("2"), new QStandardItem("3"), new QStandardItem("4")});
        GridExportData data;
        data.headers = {"Name"};
        for (int i = 0; i < 6000; ++i)
            data.rows.append({QString("Zeile %1").arg(i)});
        // More than 100 pages for 6000 rows means fewer than 60 rows to a page, while the first 30
        // must still fit on one.
        QVERIFY(estimatedReportPages(data) > 100);
        data.rows = data.rows.mid(0, 30);
        QCOMPARE(estimatedReportPages(data), 1);

        ScopedFakeUi ui;
        ui->expectMessage(mrNo, "Soll er trotzdem erstellt werden?", MsgDlgType::Confirmation);
        QVERIFY(!showGridReport(&m_grid, "Parameter"));
        QVERIFY(ui->messages().value(0).text.startsWith("Der Report umfasst mindestens "));
        QVERIFY(ui->previewedDocuments().isEmpty());

        ui->expectMessage(mrYes, "Soll er trotzdem erstellt werden?", MsgDlgType::Confirmation);
        // Two progress displays are expected in this order. The second one breaks off the read, so
        // the call returns false and shows no preview although the question was answered with
        // mrYes.
        ui->expectProgress();  // the sample that sizes the columns
        ui->expectProgress(3); // the read
        QVERIFY(!showGridReport(&m_grid, "Parameter"));
        QVERIFY(ui->previewedDocuments().isEmpty());

        // The same grid is reported again, which also shows that the cancelled run left it usable.
        ui->expectMessage(mrYes, "Soll er trotzdem erstellt werden?", MsgDlgType::Confirmation);
        ui->expectPrintPreview("Parameter");
        QVERIFY(showGridReport(&m_grid, "Parameter"));
        const QString shown = ui->previewedDocuments().value(0).plainText;
        // The first and the last appended row are both looked for, so a report cut short would
        // fail.
        QVERIFY(shown.contains("Zeile 0\n") && shown.contains("Zeile 5999\n"));
    }

    // The export of a grid that reads its rows lazily holds every row, not the ones
    // fetched for the screen.
    void lazyGridExportsEveryRow()
    {
        auto db = testsupport::connectAndSeed("sqlite", {});
        QVERIFY(db.dm);
        QList<QVariantList> rows;
        // Padded to four digits so that the text order of the query equals the number order;
        // without the zeros, N99 would sort after N299 and the last row would be another one.
        for (int i = 0; i < 300; ++i)
            rows.append({QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), "V"});
        QVERIFY(testsupport::insertRows(db.dm->ADOConnection1->database(), "JYVPARAM",
                                        {"PARAMNAME", "PARAMVARIANTE"}, rows));
        LazyQueryModel model(db.dm->ADOConnection1);
        model.setStatement("SELECT PARAMNAME FROM ~JYVPARAM ORDER BY PARAMNAME");
        model.setBatchSize(40);
        model.open();
        QTableView grid;
        grid.setModel(&model);
        ScopedFakeUi ui;
        ui->expectOpenUrl();
        // Created after open(), so the query that filled the first batch is not counted. Reading
        // the remaining 260 rows in batches of 40 would take seven more.
        testsupport::StatementCounter counter(db.dm->ADOConnection1->database());
        QVERIFY(ReportGrid(&grid, path("alle.xlsx"), ""));
        QCOMPARE(counter.selects(), 1); // the rest in one read
        const QMap<QString, QString> cells = xlsxCells(path("alle.xlsx"));
        QCOMPARE(cells.value("A1"), QString("PARAMNAME"));
        // The header is in row 1 and N0000 in row 2, so N0299, the 300th row, is in row 301.
        QCOMPARE(cells.value("A301"), QString("N0299"));
    }

    void sheetNameASpreadsheetAccepts_data()
    {
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Programm-Parameter"
                               << "Programm-Parameter";
        // Each forbidden character becomes one underscore, so the length stays the same: the three
        // in a row before the 1 stand for ?, * and [.
        QTest::newRow("forbidden characters") << "Benutzer: A/B\\C?*[1]"
                                              << "Benutzer_ A_B_C___1_";
        QTest::newRow("longer than 31") << QString(40, 'x') << QString(31, 'x');
        QTest::newRow("apostrophes at the ends") << "'Liste'"
                                                 << "Liste";
        QTest::newRow("empty") << ""
                               << "Tabelle1";
        // Nothing is left once the apostrophes are removed, so the fallback name must be chosen
        // after that step and not before.
        QTest::newRow("only apostrophes") << "''"
                                          << "Tabelle1";
        QTest::newRow("reserved") << "history"
                                  << "history_";
    }
    // A name a spreadsheet refuses makes a file readers reject: it is mended.
    void sheetNameASpreadsheetAccepts()
    {
        QFETCH(QString, wanted);
        QFETCH(QString, written);
        XlsxSheetWriter sheet(wanted);
        sheet.addRow({"x"});
        QVERIFY(sheet.save(path("blatt.xlsx")));
        // The name is read from the workbook entry, where XLSX keeps the sheet names, and not from
        // the sheet itself.
        QXmlStreamReader workbook(zipEntry(path("blatt.xlsx"), "xl/workbook.xml"));
        QString name;
        while (!workbook.atEnd()) {
            if (workbook.readNext() == QXmlStreamReader::StartElement && workbook.name() == u"sheet")
                name = workbook.attributes().value("name").toString();
        }
        QCOMPARE(name, written);
    }
    // A read that fails after the first screen: no output with part of the rows, an
    // older file as it was, nothing opened, the database's text shown.
    void failedReadGivesNoPartialOutput_data()
    {
        // The value serves as the file name and also selects the call below. For the report and
        // the clipboard copy the file is only a bystander that must stay unchanged.
        QTest::addColumn<QString>("output");
        QTest::newRow("xlsx export") << "alle.xlsx";
        QTest::newRow("html export") << "alle.html";
        QTest::newRow("report") << "report";
        QTest::newRow("corner copy") << "clipboard";
    }
    void failedReadGivesNoPartialOutput()
    {
        QFETCH(QString, output);
        auto db = testsupport::connectAndSeed("sqlite", {});
        QVERIFY(db.dm);
        QList<QVariantList> rows;
        for (int i = 0; i < 100; ++i)
            rows.append({QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')), "V"});
        QVERIFY(testsupport::insertRows(db.dm->ADOConnection1->database(), "JYVPARAM",
                                        {"PARAMNAME", "PARAMVARIANTE"}, rows));
        LazyQueryModel model(db.dm->ADOConnection1);
        model.setStatement("SELECT PARAMNAME FROM ~JYVPARAM ORDER BY PARAMNAME");
        model.setBatchSize(40);
        model.open();
        QTableView grid;
        grid.setModel(&model);
        const QString file = path(output);
        {
            QFile older(file);
            QVERIFY(older.open(QIODevice::WriteOnly));
            older.write("older export");
        }
        // Set up only after open(): the first 40 of the 100 rows are on hand, and the read of the
        // others is what fails.
        testsupport::DatabaseRefusal refusal(db.database);
        QVERIFY(refusal.ok());
        QVERIFY(refusal.shortenWaits(db.dm->ADOConnection1->database()));
        QVERIFY(refusal.refuse());

        ScopedFakeUi ui;
        // The expected text comes from the refusal itself, so the message has to pass on what the
        // database said and not just a general sentence.
        ui->expectMessage(mrOk, refusal.refusalText(), MsgDlgType::Error);
        bool done = true;
        if (output == "report")
            done = showGridReport(&grid, "Parameter");
        else if (output == "clipboard")
            done = ExportToClipboard(&grid);
        else
            done = ReportGrid(&grid, file, "Programm-Parameter");
        QVERIFY(!done);
        QVERIFY(ui->verifyAllConsumed());
        QVERIFY(ui->openedUrls().isEmpty());
        QVERIFY(ui->previewedDocuments().isEmpty());
        QCOMPARE(ui->clipboardMimeData(), nullptr);
        QCOMPARE(readText(file), QString("older export"));
        // The busy cursor has to be taken back on the failing path too, or the application would
        // keep showing it.
        QCOMPARE(ui->busyCursorDepth(), 0);

        // Once the database answers again, the same export holds every row.
        QVERIFY(refusal.answer());
        // The model is not reopened: the failed read must leave it able to fetch the rest. N0099
        // is the 100th row and lies below the header, hence A101.
        if (output.endsWith(".xlsx")) {
            ui->expectOpenUrl("alle.xlsx");
            QVERIFY(ReportGrid(&grid, file, ""));
            QCOMPARE(xlsxCells(file).value("A101"), QString("N0099"));
        }
    }
};

QNADMIN_TEST_MAIN(TestReportGrid)
#include "tst_reportgrid.moc"
