#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

// Reads the first sheet (in workbook order) of an XLSX file into memory.
// Cell values: QString for texts (shared, inline and formula strings), double for
// numbers, bool for booleans, QDate/QDateTime for numbers in a date style.
class XlsxSheetReader
{
public:
    // False with the reason in errorText when the file is no readable XLSX workbook.
    bool open(const QString& fileName, QString* errorText = nullptr);

    // Highest row number that holds a cell (1-based); 0 for an empty sheet.
    int lastRow() const;
    // Value of a cell (row 1-based, column 0-based); invalid when the cell is empty.
    QVariant cell(int row, int column) const;

    // "A" -> 0, "AB" -> 27; -1 when the text is no column name.
    static int columnIndex(const QString& letters);
    // A cell as the user saw it, in the fixed German formats: whole numbers without
    // decimals ("4711"), decimals with ",", dates "dd.mm.yyyy" (with " hh:mm:ss" when
    // the time is not midnight), booleans "True"/"False".
    static QString cellText(const QVariant& value);

private:
    QMap<int, QMap<int, QVariant>> m_rows;
};
