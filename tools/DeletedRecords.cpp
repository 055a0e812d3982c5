/*
 * Describes the lists of deleted and archived documents as plain data and derives each list's
 * SELECT and cell colours from that description. The table of descriptions is built once on first
 * use; a list is then picked by its enum value, and its entry decides the columns, the row
 * selection and whether the order filter applies. Typed filter texts go through
 * readDeletedOrderFilter first, so that the statement builder gets whole numbers and a year from
 * which dates can be made. No query runs here, and the table is the only state kept.
 */
#include "tools/DeletedRecords.h"

#include "lib/db/xBibQueryAdo.h"
#include "lib/grid/NumberCell.h"
#include "lib/grid/TypedText.h"

#include <QDate>

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9998; // the range ends before 1 January of the next year

// Holds the invoice number, the order number or, in the article list, the article kind, depending
// on the rows being read.
const QString kNumberField = QStringLiteral("INTEGER_01");
// The event date of the invoice and order lists only; the article list has its deletion date in
// DATETIME_01. The year filter is tied to this field, so it suits only lists that record their
// event here.
const QString kDeletedOnField = QStringLiteral("DATETIME_03");

// The columns after the deletion event: the address, entry and change of the document.
// clang-format off
const QList<GridColumn> kAddressColumns{
    {"INTEGER_02", "AdrNr", 10},
    {"STRING_KENNZ_020_01", "Adr-Kurzname", 12},
    {"STRING_KENNZ_160_01", "Adresse", 29},
    {"STRING_KENNZ_040_01", "Str", 20},
    {"STRING_KENNZ_010_01", "PLZ", 7},
    {"STRING_KENNZ_040_02", "Ort", 16},
    {"DATETIME_01", "Erf.Datum", 11},
    {"STRING_KENNZ_010_02", "Erf.User", 10},
    {"DATETIME_02", "Änd.Datum", 12},
    {"STRING_KENNZ_010_03", "Änd.User", 10},
};
// clang-format on

// An order list: number, status, the three event columns with their titles, the rest.
QList<GridColumn> orderColumns(const char* onTitle, const char* atTitle, const char* byTitle)
{
    // The titles come in as narrow literals with umlauts, hence fromUtf8; a Latin-1 conversion
    // would garble the "ö" of "gelöscht".
    QList<GridColumn> columns{
        {kNumberField, QStringLiteral("AuftrNr"), 10},
        {QStringLiteral("STRING_KENNZ_005_02"), QStringLiteral("Status"), 10},
        {kDeletedOnField, QString::fromUtf8(onTitle), 18},
        {QStringLiteral("STRING_KENNZ_005_01"), QString::fromUtf8(atTitle), 15},
        {QStringLiteral("STRING_KENNZ_010_04"), QString::fromUtf8(byTitle), 17},
    };
    // The sum is a new list, so the shared address columns stay unchanged for the next caller.
    return columns + kAddressColumns;
}

// Invoices cannot use orderColumns: their status stands in STRING_KENNZ_010_05 instead of
// STRING_KENNZ_005_02, and a print date follows the address columns.
QList<GridColumn> invoiceColumns()
{
    QList<GridColumn> columns{
        {kNumberField, QStringLiteral("RechnNr"), 10},
        {QStringLiteral("STRING_KENNZ_010_05"), QStringLiteral("Status"), 10},
        {kDeletedOnField, QStringLiteral("Rech. gelöscht am:"), 18},
        {QStringLiteral("STRING_KENNZ_005_01"), QStringLiteral("Rech. gelöscht um:"), 15},
        {QStringLiteral("STRING_KENNZ_010_04"), QStringLiteral("Rech. gelöscht durch:"), 17},
    };
    columns += kAddressColumns;
    columns.append({QStringLiteral("DATETIME_04"), QStringLiteral("Druck.Datum"), 18});
    return columns;
}

// The article kind is read as INTEGER_01 and shown as its text (kArticleKindField).
QList<GridColumn> articleColumns()
{
    // Article rows use the generic fields differently, so kAddressColumns must not be added here:
    // INTEGER_02 is the address number there but the single-article column here, and DATETIME_01
    // is the entry date there but the deletion date here.
    return {
        {QStringLiteral("STRING_KENNZ_020_01"), QStringLiteral("Artikelnummer"), 20},
        {QStringLiteral("STRING_KENNZ_040_01"), QStringLiteral("Typ"), 30},
        {QStringLiteral("STRING_KENNZ_030_01"), QStringLiteral("Hersteller"), 20},
        {QStringLiteral("MEMO_01"), QStringLiteral("Bezeichnung"), 50},
        {kNumberField, QStringLiteral("Artikelart"), 20},
        {QStringLiteral("INTEGER_02"), QStringLiteral("Einezlartikel"), 10},
        {QStringLiteral("DATETIME_01"), QStringLiteral("Artikel gelöscht am:"), 18},
        {QStringLiteral("STRING_KENNZ_005_01"), QStringLiteral("Artikel gelöscht um:"), 20},
        {QStringLiteral("STRING_KENNZ_010_01"), QStringLiteral("Artikel gelöscht durch:"), 30},
    };
}

const QStringList kOrderEventFields{kDeletedOnField, QStringLiteral("STRING_KENNZ_005_01"),
                                    QStringLiteral("STRING_KENNZ_010_04")};

// The entries must stand in the order of the DeletedList enumerators, because deletedListSpec uses
// the enum value as index: Articles has the value 3 and is therefore the fourth entry. The members
// are filled by position, so a new member inside DeletedListSpec has to be added at the same place
// in each entry.
QList<DeletedListSpec> makeSpecs()
{
    return {
        {DeletedList::Invoices,
         QStringLiteral("tsGeloeschteRechnungen"),
         QStringLiteral("Gelöschte Rechnungen (Faktura)"),
         QStringLiteral("qryGeloeschteRechnungen"),
         QStringLiteral("grdGeloeschteRechnungen"),
         QStringLiteral("btnDruckenGeloeschteRechnungen"),
         QStringLiteral("GELOESCHTE_RECHNUNGEN"),
         invoiceColumns(),
         false,
         {kNumberField},
         kOrderEventFields},
        {DeletedList::Orders,
         QStringLiteral("tsGeloeschteAuftraege"),
         QStringLiteral("Gelöschte Aufträge"),
         QStringLiteral("qryGeloeschteAuftraege"),
         QStringLiteral("grdGeloeschteAuftraege"),
         QStringLiteral("btnDruckenGeloeschteAuftraege"),
         QStringLiteral("GELOESCHTE_AUFTRAEGE"),
         orderColumns("Auftr. gelöscht am:", "Auftr. gelöscht um:", "Auftr. gelöscht durch:"),
         true,
         {kNumberField},
         kOrderEventFields},
        {DeletedList::ArchivedOrders,
         QStringLiteral("tsArchivierteAuftraege"),
         QStringLiteral("Archivierte Auftraege"),
         QStringLiteral("qryArchivierteAuftraege"),
         QStringLiteral("grdArchivierteAuftraege"),
         QStringLiteral("btnDruckenArchivierteAuftraege"),
         QStringLiteral("ARCHIV_AUFTRAEGE"),
         orderColumns("Auftr. archiviert am:", "Auftr. archiviert um:", "Auftr. archiviert durch:"),
         false,
         {kNumberField},
         kOrderEventFields},
        {DeletedList::Articles,
         QStringLiteral("tsGeloeschteArtikel"),
         QStringLiteral("Gelöschte Artikel (Stammdaten/Artikel)"),
         QStringLiteral("qryGeloeschteArtikel"),
         QStringLiteral("grdGeloeschteArtikel"),
         QStringLiteral("btnDruckenGeloeschteArtikel"),
         QStringLiteral("GELOESCHTE_ARTIKEL"),
         articleColumns(),
         false,
         {QStringLiteral("STRING_KENNZ_020_01")},
         {QStringLiteral("DATETIME_01"), QStringLiteral("STRING_KENNZ_005_01"),
          QStringLiteral("STRING_KENNZ_010_01")}},
        {DeletedList::OrdersWithoutDispoCheck,
         QStringLiteral("tsStatusAuftrOhneDispoCheck"),
         QStringLiteral("Status \"Auftr\" ohne DispoCheck"),
         QStringLiteral("qryStatusAuftrOhneDispoCheck"),
         QStringLiteral("grdStatusAuftrOhneDispoCheck"),
         QStringLiteral("btnDruckenStatusAuftrOhneDispoCheck"),
         QString(),
         orderColumns("Datum", "Zeit", "User"),
         true,
         {},
         {}},
    };
}

} // namespace

const QList<DeletedListSpec>& deletedListSpecs()
{
    // Initialised by the first call, which C++ makes thread-safe. makeSpecs reads constants of
    // this source file, so the first call must not come from the initialiser of a global object
    // elsewhere, which could run before them.
    static const QList<DeletedListSpec> specs = makeSpecs();
    return specs;
}

const DeletedListSpec& deletedListSpec(DeletedList list)
{
    return deletedListSpecs().at(int(list));
}

QString articleKindText(const QVariant& kind)
{
    if (kind.isNull())
        return {};
    bool ok = false;
    // Numeric text converts as well, so a field delivered as "2" still gives "Verkauf"; ok tells
    // text that is no number from a real value.
    const int value = kind.toInt(&ok);
    if (!ok)
        return {};
    switch (value) {
    case 1:
        return QStringLiteral("Miete");
    case 2:
        return QStringLiteral("Verkauf");
    case 3:
        return QStringLiteral("Dienstleistungen");
    case 4:
        return QStringLiteral("Arbeitszeit");
    default:
        return {};
    }
}

// Blank inputs give a filter with nothing set, which is different from nullopt, the refusal. The
// order number is checked first and the first refusal ends the reading, so `error` describes one
// input at a time and stays untouched on success.
std::optional<DeletedOrderFilter> readDeletedOrderFilter(const QString& orderNumber, const QString& year,
                                                         QString& error)
{
    DeletedOrderFilter filter;
    if (!orderNumber.trimmed().isEmpty()) {
        filter.orderNumber = parseInteger(orderNumber, false);
        if (!filter.orderNumber) {
            error = numberRefusedMessage(QStringLiteral("Nur Auftr.Nr."), orderNumber.trimmed(),
                                         integerColumnSpec());
            return std::nullopt;
        }
    }
    if (!year.trimmed().isEmpty()) {
        filter.year = parseInteger(year, false);
        if (!filter.year) {
            error =
                numberRefusedMessage(QStringLiteral("Nur Lösch-Jahr"), year.trimmed(), integerColumnSpec());
            return std::nullopt;
        }
        // Keeps both dates of the statement's year range valid: Qt knows no year 0, and 9998 still
        // ends at 1 January 9999. So 0 and 9999 are refused, 1 and 9998 accepted.
        if (*filter.year < kFirstYear || *filter.year > kLastYear) {
            error = QStringLiteral("'%1' ist kein gültiges Jahr.").arg(year.trimmed());
            return std::nullopt;
        }
    }
    return filter;
}

// The result is one statement spread over several lines. Some lines end without a blank, such as
// the one with the marker, so they must be joined with a blank or line break. The "~" stays in the
// text and has to be replaced before the database sees it.
QStringList deletedListStatement(const DeletedListSpec& spec, const DeletedOrderFilter& filter)
{
    QStringList fields;
    for (const GridColumn& column : spec.columns)
        fields << column.fieldName;
    QStringList lines{QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QLatin1Char(' '),
                      QStringLiteral("FROM ~vdiv ")};
    // Both branches open the WHERE, so the filter conditions below can begin with AND. The marked
    // rows are selected by the marker alone, without a kind and without the test on
    // IDENTIFIKATION_KENNZ_01.
    if (spec.kind.isEmpty()) {
        lines << QStringLiteral("WHERE IDENTIFIKATION_KENNZ_02=%1").arg(kWithoutDispoCheckMarker);
    } else {
        lines << QStringLiteral("WHERE IDENTIFIKATION_STRING =") + GetSQLString(spec.kind)
              << QStringLiteral("AND IDENTIFIKATION_KENNZ_01 > 0 ");
    }
    // A filter handed over for a list without the filter bar is ignored rather than applied.
    if (spec.filtered && filter.orderNumber)
        lines << QStringLiteral(" AND INTEGER_01=") + GetSQLInt(*filter.orderNumber);
    if (spec.filtered && filter.year) {
        // A half-open range keeps rows with a time of day on the last day: for 2023 it runs from 1
        // January 2023 up to but not including 1 January 2024, so 31 December 2023 at 18:30 is
        // still found.
        lines << QStringLiteral(" AND %1 >= ").arg(kDeletedOnField) + GetSQLDate(QDate(*filter.year, 1, 1)) +
                     QStringLiteral(" AND %1 < ").arg(kDeletedOnField) +
                     GetSQLDate(QDate(*filter.year + 1, 1, 1));
    }
    lines << QStringLiteral("ORDER BY IDENTIFIKATION_KENNZ_01 ");
    return lines;
}

// The highlight is applied first and the field colour afterwards, replacing only the background: a
// highlighted order number is bold black on light cyan, a highlighted town bold black on white.
CellColors deletedCellColors(const DeletedListSpec& spec, const QString& field, bool highlighted)
{
    CellColors colors;
    // A list without coloured fields leaves here before the highlight, so even its highlighted
    // cell keeps the grid's own colours.
    if (spec.numberFields.isEmpty() && spec.eventFields.isEmpty())
        return colors;
    if (highlighted) {
        colors.background = Qt::white;
        colors.text = Qt::black;
        colors.bold = true;
    }
    if (spec.numberFields.contains(field, Qt::CaseInsensitive))
        colors.background = kNumberColumnColor;
    else if (spec.eventFields.contains(field, Qt::CaseInsensitive))
        colors.background = kEventColumnColor;
    return colors;
}
