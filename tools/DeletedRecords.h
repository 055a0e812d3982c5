#pragma once

#include "lib/db/DataSetModel.h"
#include "lib/grid/CellColors.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// The deleted and archived documents that the suite's programs record in vdiv, one
// list per kind, read-only.

enum class DeletedList
{
    Invoices,
    Orders,
    ArchivedOrders,
    Articles,
    OrdersWithoutDispoCheck,
};

// Marker of the orders set to "Auftr" without an availability check
// (IDENTIFIKATION_KENNZ_02, whatever the kind).
inline constexpr int kWithoutDispoCheckMarker = 4700;

// One list: its tab, its grid and what it reads.
struct DeletedListSpec
{
    DeletedList list;
    QString tabName;
    QString caption;
    QString queryName;
    QString gridName;
    QString printButtonName;
    // IDENTIFIKATION_STRING of the rows; empty: the rows marked kWithoutDispoCheckMarker.
    QString kind;
    QList<GridColumn> columns;
    // The order filter bar (number and year of deletion).
    bool filtered = false;
    // Fields shown light cyan (the number) and light red (the deletion event); none:
    // the grid keeps its plain colours.
    QStringList numberFields;
    QStringList eventFields;
};

// The five lists in the order of their tabs.
const QList<DeletedListSpec>& deletedListSpecs();
const DeletedListSpec& deletedListSpec(DeletedList list);

// The calculated article kind shown for INTEGER_01 of a deleted article.
inline constexpr const char* kArticleKindField = "ArtikelArt_Berechnet";
// 1 "Miete", 2 "Verkauf", 3 "Dienstleistungen", 4 "Arbeitszeit", anything else empty.
QString articleKindText(const QVariant& kind);

// The filter of the order lists: nothing set restricts nothing.
struct DeletedOrderFilter
{
    std::optional<int> orderNumber;
    std::optional<int> year;
};

// Reads the typed filter: an empty text sets nothing; a number that is no whole number
// or a year outside 1 to 9998 gives nullopt and the message in `error`.
std::optional<DeletedOrderFilter> readDeletedOrderFilter(const QString& orderNumber, const QString& year,
                                                         QString& error);

// The statement of a list ("~" marker): its columns, its kind, the filter where the
// list has one, ordered by IDENTIFIKATION_KENNZ_01. The year is a range of DATETIME_03.
QStringList deletedListStatement(const DeletedListSpec& spec, const DeletedOrderFilter& filter = {});

// Colours of a cell: every cell in the regular font; the highlighted cell white with
// bold black text; the number field light cyan and the event fields light red (also
// when highlighted). Invalid colours: the grid's own.
CellColors deletedCellColors(const DeletedListSpec& spec, const QString& field, bool highlighted);
inline const QColor kNumberColumnColor{179, 255, 255};
inline const QColor kEventColumnColor{255, 138, 138};
