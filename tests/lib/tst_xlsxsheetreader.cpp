// The XLSX reader: files of our own writer and small packages built here in the forms
// other spreadsheet programs write (shared strings, prefixed names, odd sheet parts).
#include "lib/formats/XlsxSheetReader.h"
#include "lib/formats/XlsxSheetWriter.h"
#include "tests/support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

// Checks that XlsxSheetReader returns cells with the right value and type, for files built here
// and for files of XlsxSheetWriter. For the first kind, package() wraps sheet data in workbook,
// relationship, string and style parts, writePackage() zips them into a temporary directory, and
// the reader opens the result. Rows passed to cell() count from 1 and columns from 0, so cell(2,
// 2) is C2. Further tests cover files that must be refused and two static helpers that need no
// file.
const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

using Parts = QList<QPair<QString, QByteArray>>;

// Keeps the order of the list in the zip, which package() relies on to put the wrong sheet before
// the right one.
bool writePackage(const QString& fileName, const Parts& parts)
{
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, bytes] : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return false;
        file.write(bytes);
        // The zip takes one open entry at a time, so this one must be closed before the next is
        // opened.
        file.close();
    }
    zip.close();
    // Asked after close(), because closing writes the central directory and can fail itself.
    return zip.getZipError() == 0;
}

QByteArray rels(const QByteArray& body)
{
    return R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)" +
           body + "</Relationships>";
}

QByteArray rel(const char* id, const char* type, const char* target)
{
    return QByteArray("<Relationship Id=\"") + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + type +
           "\" Target=\"" + target + "\"/>";
}

// A package with the first sheet "data/first.xml" (second in the zip, not sheet1.xml),
// shared strings, a date style and the given sheet data; the workbook lives in "wb/".
Parts package(const QByteArray& sheetData, bool absoluteTargets = false, bool prefixed = false)
{
    // Only the workbook and the first sheet get the prefix; the other parts keep the default
    // namespace. The caller must prefix the elements in sheetData itself.
    const QByteArray pre = prefixed ? "x:" : "";
    const QByteArray ns =
        prefixed ? QByteArray("xmlns:x=\"") + kMainNs + "\"" : QByteArray("xmlns=\"") + kMainNs + "\"";
    // The sheet listed first has the higher sheetId and points to rId7. A reader that goes by
    // sheetId, by the name sheet1.xml or by the order in the zip ends up in the sheet with
    // "falsch".
    const QByteArray workbook =
        "<?xml version=\"1.0\"?><" + pre + "workbook " + ns +
        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><" + pre +
        "sheets><" + pre + "sheet name=\"Erste\" sheetId=\"2\" r:id=\"rId7\"/><" + pre +
        "sheet name=\"Zweite\" sheetId=\"1\" r:id=\"rId1\"/></" + pre + "sheets></" + pre + "workbook>";
    // Cells refer to these by index: 0 is "Eins", 1 is "Rich Text", joined from two runs without
    // the phonetic text, and 2 has outer blanks that must survive.
    const QByteArray shared =
        "<?xml version=\"1.0\"?><sst " + QByteArray("xmlns=\"") + kMainNs +
        "\"><si><t>Eins</t></si><si><r><rPr><b/></rPr><t xml:space=\"preserve\">Rich </t></r>"
        "<r><t>Text</t></r><rPh><t>phonetic</t></rPh></si><si><t xml:space=\"preserve\">  "
        "Leer  </t></si></sst>";
    // A cell's s attribute is an index into cellXfs, not a numFmtId: s="1" leads to the custom
    // format 170, s="2" to the built-in 14, which needs no numFmt entry, and s="3" to 171.
    const QByteArray styles = "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + QByteArray(kMainNs) +
                              "\"><numFmts><numFmt numFmtId=\"170\" formatCode=\"[$-407]dd/mm/yy;@\"/>"
                              "<numFmt numFmtId=\"171\" formatCode=\"#,##0.00\\ &quot;€&quot;\"/></numFmts>"
                              "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"170\"/><xf numFmtId=\"14\"/>"
                              "<xf numFmtId=\"171\"/></cellXfs></styleSheet>";
    const QByteArray sheet = "<?xml version=\"1.0\"?><" + pre + "worksheet " + ns + "><" + pre +
                             "sheetData>" + sheetData + "</" + pre + "sheetData></" + pre + "worksheet>";
    const QByteArray other =
        "<?xml version=\"1.0\"?><worksheet xmlns=\"" + QByteArray(kMainNs) +
        "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>falsch</t></is></c></row>"
        "</sheetData></worksheet>";
    // Relative targets start from the workbook's folder, so "../data/first.xml" seen from wb/ is
    // data/first.xml; a leading slash means the package root.
    const char* sheetTarget = absoluteTargets ? "/data/first.xml" : "../data/first.xml";
    const char* sharedTarget = absoluteTargets ? "/wb/strings.xml" : "strings.xml";
    return {
        {QStringLiteral("_rels/.rels"), rels(rel("rId1", "officeDocument", "wb/book.xml"))},
        {QStringLiteral("wb/book.xml"), workbook},
        {QStringLiteral("wb/_rels/book.xml.rels"),
         rels(rel("rId1", "worksheet", "../data/sheet1.xml") + rel("rId7", "worksheet", sheetTarget) +
              rel("rId3", "sharedStrings", sharedTarget) + rel("rId4", "styles", "styles.xml"))},
        {QStringLiteral("data/sheet1.xml"), other},
        {QStringLiteral("data/first.xml"), sheet},
        {QStringLiteral("wb/strings.xml"), shared},
        {QStringLiteral("wb/styles.xml"), styles},
    };
}

// Row 1 is a title row; the cells of row 2 in the forms the reader must handle.
const QByteArray kCells = R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>
<row r="2"><c r="A2" t="s"><v>1</v></c><c r="C2"><v>4711</v></c><c r="D2"><v>1.5E3</v></c>
<c r="E2" t="b"><v>1</v></c><c r="F2" s="1"><v>45292</v></c><c r="G2" t="str"><f>A1&amp;"x"</f><v>Einsx</v></c>
<c r="H2" s="3"/><c r="I2" t="s"><v>2</v></c><c r="J2"><v>2.25</v></c><c r="K2" s="2"><v>45292.5</v></c>
<c r="L2" t="inlineStr"><is><t>inline</t></is></c></row>
<row r="4"><c r="B4"><v>7</v></c></row>)";

} // namespace

class TestXlsxSheetReader : public QObject
{
    Q_OBJECT

private slots:
    void cellsOfOtherPrograms_data();
    void cellsOfOtherPrograms();
    void cellsWithoutReference();
    void ownWriterReadBack();
    void noXlsxIsAnError_data();
    void noXlsxIsAnError();
    void cellTexts_data();
    void cellTexts();
    void columnNames();

private:
    // Shared by the tests and removed with the test object. The rows of a data-driven test write
    // the same file name again.
    QTemporaryDir m_dir;
};

// Qt Test runs this first and then calls the test once per row. QFETCH looks the columns up by
// name, so names and types must agree with addColumn.
void TestXlsxSheetReader::cellsOfOtherPrograms_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<bool>("prefixed");
    QTest::newRow("relative targets") << false << false;
    QTest::newRow("absolute targets") << true << false;
    QTest::newRow("prefixed element names") << false << true;
}

void TestXlsxSheetReader::cellsOfOtherPrograms()
{
    QFETCH(bool, absolute);
    QFETCH(bool, prefixed);
    QByteArray cells = kCells;
    // Works on a copy, so kCells stays unchanged for the other rows. "<c " with its blank is
    // enough as long as each cell has attributes; a bare "<c>" would stay without prefix.
    if (prefixed)
        cells.replace("<row", "<x:row")
            .replace("</row", "</x:row")
            .replace("<c ", "<x:c ")
            .replace("</c>", "</x:c>")
            .replace("<v>", "<x:v>")
            .replace("</v>", "</x:v>")
            .replace("<is>", "<x:is>")
            .replace("</is>", "</x:is>")
            .replace("<t>", "<x:t>")
            .replace("</t>", "</x:t>")
            .replace("<f>", "<x:f>")
            .replace("</f>", "</x:f>");
    const QString file = m_dir.filePath(QStringLiteral("other.xlsx"));
    QVERIFY(writePackage(file, package(cells, absolute, prefixed)));
    XlsxSheetReader reader;
    QString error;
    QVERIFY2(reader.open(file, &error), qPrintable(error));
    // The highest row number, not the count of row elements: there are three of them, and row 3 is
    // missing.
    QCOMPARE(reader.lastRow(), 4);
    QCOMPARE(reader.cell(1, 0), QVariant(QStringLiteral("Eins")));
    QCOMPARE(reader.cell(2, 0), QVariant(QStringLiteral("Rich Text")));
    QVERIFY(!reader.cell(2, 1).isValid()); // left out of the XML
    QCOMPARE(reader.cell(2, 2), QVariant(4711.0));
    QCOMPARE(reader.cell(2, 3), QVariant(1500.0));
    QCOMPARE(reader.cell(2, 4), QVariant(true));
    // Serial 45292 is 2024-01-01. Only the date format behind s="1" tells it from a plain number
    // such as C2.
    QCOMPARE(reader.cell(2, 5), QVariant(QDate(2024, 1, 1)));
    QCOMPARE(reader.cell(2, 6), QVariant(QStringLiteral("Einsx")));
    QVERIFY(!reader.cell(2, 7).isValid()); // styled, no value
    QCOMPARE(reader.cell(2, 8), QVariant(QStringLiteral("  Leer  ")));
    QCOMPARE(reader.cell(2, 9), QVariant(2.25));
    // The fraction .5 is half a day, so a time of 12:00 is expected even though format 14 is a
    // plain date format.
    QCOMPARE(reader.cell(2, 10), QVariant(QDateTime(QDate(2024, 1, 1), QTime(12, 0))));
    QCOMPARE(reader.cell(2, 11), QVariant(QStringLiteral("inline")));
    QVERIFY(!reader.cell(3, 0).isValid());
    QCOMPARE(reader.cell(4, 1), QVariant(7.0));
}

void TestXlsxSheetReader::cellsWithoutReference()
{
    const QString file = m_dir.filePath(QStringLiteral("noref.xlsx"));
    // A cell without r takes the column after the previous cell: "Eins" is A1, 2 is B1, D1 jumps
    // over C1, and 5 follows in E1. The second row becomes row 2 and starts again at column A.
    QVERIFY(writePackage(
        file, package(R"(<row><c t="s"><v>0</v></c><c><v>2</v></c><c r="D1"><v>4</v></c><c><v>5</v></c></row>
<row><c><v>9</v></c></row>)")));
    XlsxSheetReader reader;
    QVERIFY(reader.open(file));
    QCOMPARE(reader.cell(1, 0), QVariant(QStringLiteral("Eins")));
    QCOMPARE(reader.cell(1, 1), QVariant(2.0));
    QVERIFY(!reader.cell(1, 2).isValid());
    QCOMPARE(reader.cell(1, 3), QVariant(4.0));
    QCOMPARE(reader.cell(1, 4), QVariant(5.0));
    QCOMPARE(reader.cell(2, 0), QVariant(9.0));
}

void TestXlsxSheetReader::ownWriterReadBack()
{
    XlsxSheetWriter writer;
    writer.addRow({QStringLiteral("Kurzname"), QStringLiteral("Datum")}, XlsxSheetWriter::Style::Bold);
    // The empty QVariant must still take up its column, or -0.5 would not be found in column 4.
    // The int 4711 is expected back as a double.
    writer.addRow({QStringLiteral("Müller <&>"), QDate(2023, 2, 28), 4711, QVariant(), -0.5});
    writer.addRow({QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))});
    const QString file = m_dir.filePath(QStringLiteral("own.xlsx"));
    QVERIFY(writer.save(file));
    XlsxSheetReader reader;
    QVERIFY(reader.open(file));
    QCOMPARE(reader.lastRow(), 3);
    QCOMPARE(reader.cell(1, 0), QVariant(QStringLiteral("Kurzname")));
    QCOMPARE(reader.cell(2, 0), QVariant(QStringLiteral("Müller <&>")));
    QCOMPARE(reader.cell(2, 1), QVariant(QDate(2023, 2, 28)));
    QCOMPARE(reader.cell(2, 2), QVariant(4711.0));
    QVERIFY(!reader.cell(2, 3).isValid());
    QCOMPARE(reader.cell(2, 4), QVariant(-0.5));
    // 86398/86400 of a day has no exact binary form, so a serial number for this time must be
    // rounded when read to compare equal.
    QCOMPARE(reader.cell(3, 0), QVariant(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58))));
}

void TestXlsxSheetReader::noXlsxIsAnError_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("zipped");
    QTest::newRow("text file") << QByteArray("Kurzname;Vorname\nAB;Anna\n") << false;
    QTest::newRow("zip without workbook") << QByteArray("x") << true;
}

void TestXlsxSheetReader::noXlsxIsAnError()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, zipped);
    const QString file = m_dir.filePath(QStringLiteral("bad.xlsx"));
    // Both rows use this name, so the file of the previous row is deleted; on the first row there
    // is none.
    QFile::remove(file);
    if (zipped) {
        QVERIFY(writePackage(file, {{QStringLiteral("readme.txt"), content}}));
    } else {
        // Leaving this block destroys f, which flushes and closes the file before the reader opens
        // it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    XlsxSheetReader reader;
    QString error;
    QVERIFY(!reader.open(file, &error));
    // The same text, path included, is expected for a file that is no zip and for a zip that has
    // no workbook.
    QCOMPARE(error, QStringLiteral("Die Datei %1 ist keine lesbare Excel-Datei (xlsx).").arg(file));
    QVERIFY(!reader.open(m_dir.filePath(QStringLiteral("missing.xlsx")), &error));
}

void TestXlsxSheetReader::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Whole doubles must show no decimals; other numbers get a decimal comma but no thousands
    // separator.
    QTest::newRow("whole number") << QVariant(4711.0) << QStringLiteral("4711");
    QTest::newRow("negative") << QVariant(-3.0) << QStringLiteral("-3");
    QTest::newRow("decimal") << QVariant(1234.5) << QStringLiteral("1234,5");
    QTest::newRow("bool") << QVariant(false) << QStringLiteral("False");
    QTest::newRow("date") << QVariant(QDate(5, 3, 1)) << QStringLiteral("01.03.0005");
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(8, 5, 0)))
                               << QStringLiteral("02.01.2024 08:05:00");
    QTest::newRow("text") << QVariant(QStringLiteral(" a ")) << QStringLiteral(" a ");
}

void TestXlsxSheetReader::cellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(XlsxSheetReader::cellText(value), text);
}

void TestXlsxSheetReader::columnNames()
{
    QCOMPARE(XlsxSheetReader::columnIndex(QStringLiteral("A")), 0);
    QCOMPARE(XlsxSheetReader::columnIndex(QStringLiteral("h")), 7);
    // Letters count as digits to base 26 with A as 1, less one at the end: 1 * 26 + 2 - 1 = 27.
    QCOMPARE(XlsxSheetReader::columnIndex(QStringLiteral("AB")), 27);
    QCOMPARE(XlsxSheetReader::columnIndex(QStringLiteral("")), -1);
    // Digits are not skipped, so a full cell reference must lose its row number before it is
    // passed in.
    QCOMPARE(XlsxSheetReader::columnIndex(QStringLiteral("A1")), -1);
}

QNADMIN_TEST_GUILESS_MAIN(TestXlsxSheetReader)
#include "tst_xlsxsheetreader.moc"
