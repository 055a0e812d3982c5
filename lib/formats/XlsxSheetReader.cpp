/*
 * Reads the first worksheet of an xlsx package into m_rows, from which cell() and lastRow() answer
 * and whose values cellText() turns into display text. open() follows the package's relationships
 * from the root to the workbook and on to the sheet. Shared strings and date styles are loaded
 * before the sheet, because its cells refer to both by index. A failure at any step empties
 * m_rows, so a partly read sheet is never left behind.
 */
#include "lib/formats/XlsxSheetReader.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cmath>
#include <optional>

namespace {

const QString kRelationshipNs =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Unpacks one part of the package completely; nullopt when it is absent or cannot be read. Names
// are matched without regard to case.
std::optional<QByteArray> entry(QuaZip& zip, const QString& name)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return std::nullopt;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // The error is asked for after closing, since the checksum of an entry is only verified when
    // it is closed.
    file.close();
    if (file.getZipError() != 0)
        return std::nullopt;
    return bytes;
}

// Folder part of a package path ("xl/workbook.xml" -> "xl").
QString folderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// Target of a relationship resolved against the folder of its source part.
QString resolveTarget(const QString& baseFolder, const QString& target)
{
    // A target with a leading "/" starts at the package root, others at the base folder: "xl" and
    // "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml", while "/xl/styles.xml" gives
    // "xl/styles.xml". A ".." above the root is ignored. The result has no leading slash, as zip
    // entry names require.
    QStringList parts;
    if (!target.startsWith(u'/') && !baseFolder.isEmpty())
        parts = baseFolder.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(u'/');
}

// The rels part of a package part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
QString relsOf(const QString& part)
{
    const QString folder = folderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + name +
           QStringLiteral(".rels");
}

struct Relationship
{
    QString type;
    QString target;
};

// Relationships by Id, with targets already resolved to full part names. sourcePart is the part
// that owns the rels, empty for the package root; a repeated Id keeps the last entry.
QHash<QString, Relationship> readRelationships(const QByteArray& xml, const QString& sourcePart)
{
    QHash<QString, Relationship> rels;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship")) {
            const auto a = r.attributes();
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(),
                         resolveTarget(folderOf(sourcePart), a.value(QLatin1String("Target")).toString())});
        }
    }
    return rels;
}

// Text of the t elements below the current element (runs joined, phonetic runs left out).
QString readRichText(QXmlStreamReader& r)
{
    // Expects the reader on the start tag of the container and leaves it on the matching end tag.
    // The container's name is remembered because the same loop serves both "si" and "is".
    QString text;
    const QString end = r.name().toString();
    int phonetic = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (r.name() == QLatin1String("t") && phonetic == 0)
                text += r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("rPh"))
                --phonetic;
            else if (r.name() == end)
                break;
        }
    }
    return text;
}

QStringList readSharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Empty items are appended too; leaving one out would shift the index of every string
        // after it.
        if (r.isStartElement() && r.name() == QLatin1String("si"))
            strings.append(readRichText(r));
    }
    return strings;
}

// Number format ids that count as dates without a numFmt entry in the styles part; readDateStyles
// asks here only when the file defines no format of its own for the id.
bool isBuiltinDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

bool isDateFormatCode(QString code)
{
    // Literal parts go first, as their letters say nothing about dates: 0 "days" is left as "0 "
    // and [Red]0 as "0", whereas dd.mm.yyyy keeps its letters. Quoted text, brackets, escaped
    // characters, and the padding and fill characters after "_" and "*" are removed.
    static const QRegularExpression quoted(QStringLiteral(R"("[^"]*"|\[[^\]]*\]|\\.|_.|\*.)"));
    code.remove(quoted);
    if (code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return false;
    static const QRegularExpression dateLetters(QStringLiteral("[dmyhs]"),
                                                QRegularExpression::CaseInsensitiveOption);
    return code.contains(dateLetters);
}

// For each cell style index (cellXfs): whether its number format shows a date.
QList<bool> readDateStyles(const QByteArray& xml)
{
    QHash<int, bool> customDate;
    QList<bool> styles;
    QXmlStreamReader r(xml);
    // xf elements also occur under cellStyleXfs; counting those would shift the indexes that the
    // cells' s attribute refers to.
    bool inCellXfs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == QLatin1String("numFmt"))
                customDate.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                  isDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
            else if (r.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && r.name() == QLatin1String("xf")) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                // The numFmts element precedes cellXfs in a styles part, so the custom formats are
                // known by now, and they take priority over the built-in ids.
                styles.append(customDate.contains(id) ? customDate.value(id) : isBuiltinDateFormat(id));
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

// Turns a serial day number into a QDate, or a QDateTime when it has a time of day. In the 1900
// system 45000 is 15 March 2023, and 45000.75 is the same day at 18:00.
QVariant dateOf(double serial, bool date1904)
{
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // floor keeps the fraction non-negative for negative serials as well. Rounding to milliseconds
    // absorbs floating-point noise; should it reach a full day, addMSecs carries over into the
    // next date.
    const double days = std::floor(serial);
    const qint64 msecs = std::llround((serial - days) * 86400000.0);
    const QDate date = epoch.addDays(qint64(days));
    if (msecs == 0)
        return date;
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs);
}

// Splits "AB12" into column 27 and row 12; false when it is no cell reference.
bool splitReference(const QString& ref, int* column, int* row)
{
    qsizetype i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    // Both outputs are written even when the result is false, so callers must not use them then. A
    // reference without letters fails through the -1 of columnIndex, one without digits through
    // toInt.
    bool ok = false;
    *row = ref.mid(i).toInt(&ok);
    *column = XlsxSheetReader::columnIndex(ref.left(i));
    return ok && *column >= 0 && *row > 0;
}

} // namespace

// Zero-based column for letters in either case, -1 for anything else. The letters are digits from
// 1 to 26 in base 26: "AB" is 1 * 26 + 2 = 28, less 1 gives 27. The limit of three letters keeps
// the result at 18277 or below, so it cannot overflow.
int XlsxSheetReader::columnIndex(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int index = 0;
    for (const QChar c : letters) {
        const QChar u = c.toUpper();
        if (u < u'A' || u > u'Z')
            return -1;
        index = index * 26 + (u.unicode() - u'A' + 1);
    }
    return index - 1;
}

QString XlsxSheetReader::cellText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Whole numbers are printed without exponent or decimals; the bound also keeps the cast
        // within qint64. Others get at most 15 significant digits, which hides binary noise, and a
        // decimal comma: 1234.5 becomes "1234,5".
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15).replace(u'.', u',');
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default:
        return value.toString();
    }
}

// Highest row number holding a value, 0 for an empty sheet. Rows with nothing but formatted or
// empty cells do not count, as open() stores nothing for them.
int XlsxSheetReader::lastRow() const
{
    return m_rows.isEmpty() ? 0 : m_rows.lastKey();
}

// The row counts from 1 as in the sheet, the column from 0 as in columnIndex. A missing cell gives
// an invalid QVariant, which cellText turns into an empty string.
QVariant XlsxSheetReader::cell(int row, int column) const
{
    return m_rows.value(row).value(column);
}

// Replaces whatever was loaded before, even when opening fails. errorText may be null and is
// written only on failure.
bool XlsxSheetReader::open(const QString& fileName, QString* errorText)
{
    m_rows.clear();
    auto fail = [&](const QString& text) {
        m_rows.clear();
        if (errorText)
            *errorText = text;
        return false;
    };
    const QString notXlsx =
        QStringLiteral("Die Datei %1 ist keine lesbare Excel-Datei (xlsx).").arg(fileName);
    QuaZip zip(fileName);
    if (!zip.open(QuaZip::mdUnzip))
        return fail(notXlsx);

    // The usual location, kept when the root relationships are missing or name no office document.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (const auto rootRels = entry(zip, QStringLiteral("_rels/.rels"))) {
        for (const Relationship& rel : readRelationships(*rootRels, QString()))
            if (rel.type.endsWith(QLatin1String("/officeDocument")))
                workbookPart = rel.target;
    }
    const auto workbook = entry(zip, workbookPart);
    if (!workbook)
        return fail(notXlsx);
    QString firstSheetId;
    bool date1904 = false;
    {
        QXmlStreamReader r(*workbook);
        // Stops at the first sheet that has a relationship id. workbookPr stands before the sheets
        // in a workbook, so date1904 is settled by then; an XML error further on does not matter.
        while (!r.atEnd() && firstSheetId.isEmpty()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            if (r.name() == QLatin1String("workbookPr")) {
                const auto v = r.attributes().value(QLatin1String("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (r.name() == QLatin1String("sheet")) {
                firstSheetId = r.attributes().value(kRelationshipNs, QLatin1String("id")).toString();
            }
        }
        if (r.hasError() && firstSheetId.isEmpty())
            return fail(notXlsx);
    }
    const auto workbookRelsXml = entry(zip, relsOf(workbookPart));
    if (!workbookRelsXml || firstSheetId.isEmpty())
        return fail(notXlsx);
    const auto workbookRels = readRelationships(*workbookRelsXml, workbookPart);
    if (!workbookRels.contains(firstSheetId))
        return fail(notXlsx);
    // Both parts are optional. Without styles every number stays a number; without shared strings
    // the file still loads as long as no cell refers to one.
    QStringList shared;
    QList<bool> dateStyles;
    for (const Relationship& rel : workbookRels) {
        if (rel.type.endsWith(QLatin1String("/sharedStrings")))
            if (const auto xml = entry(zip, rel.target))
                shared = readSharedStrings(*xml);
        if (rel.type.endsWith(QLatin1String("/styles")))
            if (const auto xml = entry(zip, rel.target))
                dateStyles = readDateStyles(*xml);
    }
    const auto sheet = entry(zip, workbookRels.value(firstSheetId).target);
    if (!sheet)
        return fail(notXlsx);

    QXmlStreamReader r(*sheet);
    // Row and cell references may be left out, so the position is also counted: a row without r
    // follows the previous one, and a cell without r goes right of its predecessor, for instance
    // to C2 after B2.
    int rowNumber = 0;
    int nextColumn = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        if (r.name() == QLatin1String("row")) {
            const int given = r.attributes().value(QLatin1String("r")).toInt();
            rowNumber = given > 0 ? given : rowNumber + 1;
            nextColumn = 0;
            continue;
        }
        if (r.name() != QLatin1String("c"))
            continue;
        const auto a = r.attributes();
        int column = nextColumn;
        int row = rowNumber;
        if (a.hasAttribute(QLatin1String("r"))) {
            if (!splitReference(a.value(QLatin1String("r")).toString(), &column, &row))
                return fail(notXlsx);
            rowNumber = row;
        }
        nextColumn = column + 1;
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        QString raw;
        bool hasValue = false;
        // Reads on to the end of the cell, taking only v and is; a formula is passed over and its
        // stored result used.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement() && r.name() == QLatin1String("c"))
                break;
            if (!r.isStartElement())
                continue;
            if (r.name() == QLatin1String("v")) {
                raw = r.readElementText();
                hasValue = true;
            } else if (r.name() == QLatin1String("is")) {
                raw = readRichText(r);
                hasValue = true;
            }
        }
        // Cells that carry only a style are skipped.
        if (!hasValue)
            continue;
        QVariant value;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = raw.trimmed().toInt(&ok);
            // An index outside the table rejects the whole file instead of leaving a gap in the
            // data.
            if (!ok || index < 0 || index >= shared.size())
                return fail(notXlsx);
            value = shared.at(index);
        } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str") ||
                   type == QLatin1String("e")) {
            value = raw;
        } else if (type == QLatin1String("b")) {
            value = raw.trimmed() == QLatin1String("1") || raw.trimmed() == QLatin1String("true");
        } else if (type == QLatin1String("d")) {
            const QDateTime when = QDateTime::fromString(raw.trimmed(), Qt::ISODate);
            // Midnight counts as a date without time, matching what dateOf returns for whole
            // serials.
            value = when.time() == QTime(0, 0) ? QVariant(when.date()) : QVariant(when);
        } else {
            bool ok = false;
            const double number = raw.trimmed().toDouble(&ok);
            if (!ok)
                return fail(notXlsx);
            // A missing s attribute reads as style 0. An index beyond the known styles leaves the
            // value a plain number.
            value = style >= 0 && style < dateStyles.size() && dateStyles.at(style) ? dateOf(number, date1904)
                                                                                    : QVariant(number);
        }
        // Empty texts are not stored, so they cannot raise lastRow().
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
            continue;
        m_rows[row].insert(column, value);
    }
    // The reader's loop also ends on malformed or truncated XML; without this check such a sheet
    // would pass as a shorter one.
    if (r.hasError())
        return fail(notXlsx);
    return true;
}
