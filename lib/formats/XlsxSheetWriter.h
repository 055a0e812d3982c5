#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Writes a workbook of one sheet as an XLSX file (Office Open XML packed by QuaZip).
// libxlsxwriter cannot be used in this program: it reaches minizip through the same
// global symbol names that QuaZip exports, and in one process its calls end up in
// QuaZip's different functions.
class XlsxSheetWriter
{
public:
    enum class Style
    {
        Normal,
        Bold,
    };

    // The sheet's name is mended to one a spreadsheet accepts (sheetName()).
    explicit XlsxSheetWriter(const QString& sheetName = QStringLiteral("Tabelle1"));

    // A name a spreadsheet accepts: each of : \ / ? * [ ] and every control character
    // becomes "_", apostrophes at either end go, at most 31 characters, "History"
    // (reserved) gets a "_"; an empty name becomes "Tabelle1".
    static QString sheetName(const QString& wanted);

    // Column width in characters (0-based column).
    void setColumnWidth(int column, double width);
    // Cells of the next row: a number for numeric values, a date cell
    // ("dd.mm.yyyy", with " hh:mm:ss" when the time is not midnight) for dates,
    // else the text of the value; null values stay empty.
    void addRow(const QVariantList& cells, Style style = Style::Normal);
    void addEmptyRow();

    // Writes the file (replacing it); false with the reason in errorText.
    bool save(const QString& fileName, QString* errorText = nullptr) const;

    // Days since 30.12.1899 with the time as the fraction: a spreadsheet date.
    static double serialDate(const QDateTime& when);

private:
    struct Row
    {
        QVariantList cells;
        Style style = Style::Normal;
    };
    QByteArray sheetXml() const;

    QString m_sheetName;
    QList<QPair<int, double>> m_widths;
    QList<Row> m_rows;
};
