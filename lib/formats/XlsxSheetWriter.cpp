/*
 * Collects rows and column widths in memory and turns them into a minimal XLSX package when save()
 * is called. save() packs fixed parts (content types, relationships, styles) together with two
 * generated ones, the workbook and the sheet, into a temporary archive that then takes the
 * target's place. sheetXml() chooses for each cell between number, date and inline text and gives
 * it a style index that points into kStyles. The parts refer to each other by path and
 * relationship id, so a renamed part must be changed in each place that names it.
 */
#include "lib/formats/XlsxSheetWriter.h"

#include "lib/formats/FileProblems.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {

// A cell written as a number: a value of one of Qt's number types.
bool isNumberCell(const QVariant& value)
{
    // Compared by exact type id, so a bool or a text made of digits is no number here and is
    // written as text.
    static const QSet<int> numberTypes{
        QMetaType::Int,    QMetaType::UInt,   QMetaType::LongLong, QMetaType::ULongLong, QMetaType::Short,
        QMetaType::UShort, QMetaType::Char,   QMetaType::SChar,    QMetaType::UChar,     QMetaType::Long,
        QMetaType::ULong,  QMetaType::Double, QMetaType::Float};
    return !value.isNull() && numberTypes.contains(value.typeId());
}

// Style indexes of styles.xml: 0 normal, 1 bold, 2 date, 3 date and time.
enum StyleIndex
{
    // The value is the position of an xf in the cellXfs list of kStyles, counted from 0, so enum
    // and list must change together.
    kNormal = 0,
    kBold = 1,
    kDate = 2,
    kDateTime = 3,
};

// The .rels parts are covered by the default for their extension; the workbook, sheet and styles
// parts need an Override, because plain "xml" does not tell a reader their role.
const char* const kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>
)";

// The entry point of the package: a reader finds the workbook through this relationship.
const char* const kRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>
)";

// Targets are relative to xl/. rId1 must stay the id that workbookXml() writes for the sheet.
const char* const kWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>
)";

// Own number formats start at 164 because lower ids are reserved for built-in ones. The
// backslashes make the points and the blank literal characters. Spreadsheets reserve the first two
// fills, so both stand here although the cells use only fill 0.
const char* const kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="dd\.mm\.yyyy"/><numFmt numFmtId="165" formatCode="dd\.mm\.yyyy\ hh:mm:ss"/></numFmts>
<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="4">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>
<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="165" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
</cellXfs>
</styleSheet>
)";

// "A", "B", ... "Z", "AA" ...
QString columnName(int column)
{
    QString name;
    // There is no digit for zero, hence the c - 1 in both places. Column 27: c = 28 gives 27 % 26
    // = 1, "B", then c = 27 / 26 = 1 gives "A", so "AB". Column 25: c = 26 gives "Z" and c becomes
    // 0.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// XML 1.0 cannot hold most control characters.
QString xmlSafe(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    // Forbidden characters are dropped, not replaced; tab, line feed and carriage return are the
    // control characters that XML allows.
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
            safe.append(c);
    }
    return safe;
}

QByteArray workbookXml(const QString& sheetName)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("workbook"));
    w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    // Declared on the root so that the id below is written as r:id, the attribute that links the
    // sheet to its part.
    w.writeNamespace(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                     QStringLiteral("r"));
    w.writeStartElement(QStringLiteral("sheets"));
    w.writeEmptyElement(QStringLiteral("sheet"));
    w.writeAttribute(QStringLiteral("name"), sheetName);
    w.writeAttribute(QStringLiteral("sheetId"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"),
                     QStringLiteral("id"), QStringLiteral("rId1"));
    w.writeEndDocument();
    return xml;
}

// Writes one part and closes it before the next begins, as the archive takes one open entry at a
// time.
bool addEntry(QuaZip& zip, const QString& name, const QByteArray& bytes)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    // A short write counts as failure. The zip error is read after close(), since closing finishes
    // the entry and can fail itself.
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.getZipError() == 0;
}

} // namespace

// Mended once here, so workbookXml() can use m_sheetName as it is.
XlsxSheetWriter::XlsxSheetWriter(const QString& name) : m_sheetName(sheetName(name)) {}

QString XlsxSheetWriter::sheetName(const QString& wanted)
{
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    QString name;
    for (const QChar c : wanted)
        name.append(forbidden.contains(c) || c.unicode() < 0x20 ? QLatin1Char('_') : c);
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    // The limit counts UTF-16 units. If unit 30, the last one kept, is the first half of a
    // surrogate pair, the cut moves to 30 so that no half character remains.
    if (name.size() > 31)
        name.truncate(name.at(30).isHighSurrogate() ? 30 : 31);
    // The cut can bring an inner apostrophe to the end, so the end is checked again.
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    // Trimmed only for the test: a name with some visible character keeps its outer blanks.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Tabelle1");
    // Runs after the cut, but the seven letters plus "_" stay far below the limit.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        name += QLatin1Char('_');
    return name;
}

void XlsxSheetWriter::setColumnWidth(int column, double width)
{
    // Kept in call order, without sorting or merging; sheetXml() writes one col element for each
    // entry.
    m_widths.append({column, width});
}

void XlsxSheetWriter::addRow(const QVariantList& cells, Style style)
{
    m_rows.append({cells, style});
}

void XlsxSheetWriter::addEmptyRow()
{
    // A row without cells still takes a row number, so the rows after it move down by one.
    m_rows.append(Row{});
}

double XlsxSheetWriter::serialDate(const QDateTime& when)
{
    // This start makes the serials agree with spreadsheets from 01.03.1900 on, which count a
    // 29.02.1900 that never was: 01.03.1900 is day 61.
    static const QDate epoch(1899, 12, 30);
    // 86400000 is the milliseconds of a day, so 18:00 adds 64800000 / 86400000 = 0.75.
    return double(epoch.daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

QByteArray XlsxSheetWriter::sheetXml() const
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("worksheet"));
    w.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    // The format wants cols before sheetData and allows no empty cols element, hence the test.
    if (!m_widths.isEmpty()) {
        w.writeStartElement(QStringLiteral("cols"));
        for (const auto& [column, width] : m_widths) {
            w.writeEmptyElement(QStringLiteral("col"));
            // min and max name a range of 1-based columns; the same number in both limits the
            // width to one column.
            w.writeAttribute(QStringLiteral("min"), QString::number(column + 1));
            w.writeAttribute(QStringLiteral("max"), QString::number(column + 1));
            w.writeAttribute(QStringLiteral("width"), QString::number(width));
            w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("sheetData"));
    for (int r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows.at(r);
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QString::number(r + 1));
        for (int c = 0; c < row.cells.size(); ++c) {
            const QVariant& v = row.cells.at(c);
            // A skipped cell leaves a gap; the cells after it keep their place because each one
            // carries its own reference, such as "C5".
            if (v.isNull() || !v.isValid())
                continue;
            w.writeStartElement(QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), columnName(c) + QString::number(r + 1));
            const int bold = row.style == Style::Bold ? kBold : kNormal;
            if (isNumberCell(v)) {
                if (bold)
                    w.writeAttribute(QStringLiteral("s"), QString::number(bold));
                // 17 significant digits are enough to read the same double back.
                w.writeTextElement(QStringLiteral("v"), QString::number(v.toDouble(), 'g', 17));
            } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                // A plain QDate becomes midnight and so gets the date style. The cell itself is
                // only a number; the style makes it show as a date, and it takes the place of
                // bold.
                const QDateTime when = v.toDateTime();
                w.writeAttribute(QStringLiteral("s"),
                                 QString::number(when.time() == QTime(0, 0) ? kDate : kDateTime));
                w.writeTextElement(QStringLiteral("v"), QString::number(serialDate(when), 'g', 17));
            } else {
                // Texts stand in the cell itself, so the package needs no shared strings part.
                // Booleans also end up here.
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                if (bold)
                    w.writeAttribute(QStringLiteral("s"), QString::number(bold));
                w.writeStartElement(QStringLiteral("is"));
                w.writeStartElement(QStringLiteral("t"));
                // Without this a reader may drop blanks at the start and end of the text.
                w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                w.writeCharacters(xmlSafe(v.toString()));
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // Also closes the elements still open, sheetData and worksheet.
    w.writeEndDocument();
    return xml;
}

bool XlsxSheetWriter::save(const QString& fileName, QString* errorText) const
{
    // Packed beside the target and renamed, so a failed export leaves no half file.
    const QFileInfo target(fileName);
    const QString partial = target.dir().filePath(QStringLiteral(".%1.partial").arg(target.fileName()));
    // Clears what an interrupted earlier run may have left under this name.
    QFile::remove(partial);
    // The one way out for failures: removes the partial file and reports the reason if the caller
    // wants it.
    auto fail = [&](const QString& text) {
        QFile::remove(partial);
        if (errorText)
            *errorText = text;
        return false;
    };
    {
        // The inner block ends the archive object before the file is renamed.
        QuaZip zip(partial);
        if (!zip.open(QuaZip::mdCreate))
            return fail(fileWriteProblem(fileName));
        // The chain stops at the first part that fails.
        const bool packed = addEntry(zip, QStringLiteral("[Content_Types].xml"), kContentTypes) &&
                            addEntry(zip, QStringLiteral("_rels/.rels"), kRootRels) &&
                            addEntry(zip, QStringLiteral("xl/workbook.xml"), workbookXml(m_sheetName)) &&
                            addEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRels) &&
                            addEntry(zip, QStringLiteral("xl/styles.xml"), kStyles) &&
                            addEntry(zip, QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml());
        // Closing writes the archive's directory, so success is known only afterwards.
        zip.close();
        if (!packed || zip.getZipError() != 0)
            return fail(fileWriteProblem(fileName));
    }
    // QFile::rename() does not overwrite, so the old file has to go first.
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        return fail(fileWriteProblem(fileName));
    if (!QFile::rename(partial, fileName))
        return fail(fileWriteProblem(fileName));
    return true;
}
