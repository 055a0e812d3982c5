#pragma once

#include "dialogs/GridCells.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AdoQuery;

// The ten currencies of the suite: JYVPARAM rows "WAEHRUNG"/"0" to "9", and the
// standard currency "WAEHRUNG"/"STD". No widgets here: the dialog shows and
// collects the grid's texts, these routines convert, check, read and write them.

inline constexpr int kCurrencyRows = 10;

// Grid columns, in their order.
enum CurrencyColumn
{
    CurrencyNumberColumn,
    CurrencyShortNameColumn,
    CurrencyDescriptionColumn,
    CurrencyRateColumn,
    CurrencyColumnCount
};

QStringList currencyColumnTitles();

// One currency as stored.
struct Currency
{
    QString shortName;          // PARAMTEXT1
    QString description;        // PARAMTEXT2
    std::optional<double> rate; // PARAMFLOAT1, 1 : x; none when null
    // As read: whether its row is stored and, by CurrencyColumn, the SQL text that
    // stores each value again exactly. A parsed currency keeps these for the cells
    // left as shown (empty where typed); unchanged when its whole row was left so.
    bool stored = false;
    QStringList exactSql{};
    bool unchanged = false;

    bool operator==(const Currency&) const = default;
};

// The texts of currency number's grid row: the label "  0" to "  9" and the
// rate with five decimals (empty when there is none).
QStringList currencyCells(int number, const Currency& currency);

// The currencies of the ten rows, or the first refused cell: texts within their
// columns, a rate a number with a decimal comma; an empty rate or 0 means none, a
// negative one is refused. A cell that still shows the value read (stored: the
// currencies as read, by number) keeps that value exactly (a rate with all its
// digits, a text untrimmed) and is not read again. Rows count from firstRow.
struct CurrenciesParsed
{
    QList<Currency> currencies;
    std::optional<GridProblem> problem;
};
CurrenciesParsed parseCurrencies(const QList<QStringList>& rows, int firstRow = 0,
                                 const QList<Currency>& stored = {});

// Currencies 0 to 9 (empty ones where no row exists). DbError on a database error.
QList<Currency> loadCurrencies(AdoQuery* qry);

// The insert of currency number (without PARAMFLOAT1 when it has no rate).
QStringList currencyInsert(int number, const Currency& currency);
// The update of a stored currency's values typed; empty when nothing was typed.
QStringList currencyUpdate(int number, const Currency& currency);

// OK: each currency 0 to 9 without a stored row inserted (deleted first), each
// stored one updated with the values typed, all ten in one transaction: a value
// left as shown, and every column the dialog does not show, stays as stored.
// DbError when anything is refused; then nothing has changed.
void saveCurrencies(AdoQuery* qry, const QList<Currency>& currencies);

// The insert of the standard row.
QStringList standardCurrencyInsert(const QString& shortName, double rate);
// Replaces the standard row "WAEHRUNG"/"STD" in one transaction; DbError.
void writeStandardCurrency(AdoQuery* qry, const QString& shortName, double rate);

extern const char* const kStandardCurrencyQuestion;
