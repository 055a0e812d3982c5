/*
 * Carries ten numbered currencies from the database to grid texts and back. Loading keeps each
 * value twice, as a value and as exact SQL text; parsing formats the loaded currencies again and
 * compares, so that it can tell typed cells from those left alone; saving then writes only what
 * was typed. In the lists loaded and saved, the position is the currency number. The standard
 * currency is a separate row, replaced as a whole.
 */
#include "dialogs/Currencies.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/ExactSqlValue.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"

#include <array>

namespace {

const QString kWaehrung = QStringLiteral("WAEHRUNG");
const QString kStandard = QStringLiteral("STD");
// Stored so: the UTF-8 bytes of "ä" as two characters.
const QString kStandardDescription = QStringLiteral("Standard-WÃ¤hrung");

const QString kComma = QStringLiteral(",");

} // namespace

// The first [S] stands for the new standard currency, the second for the one it replaces, so the
// arguments must come in that order.
const char* const kStandardCurrencyQuestion =
    "Wollen Sie diese Währung \"[S]\" jetzt wirklich als Standard verwenden[LF]und die bisherige \"[S]\" "
    "verwerfen?";

QStringList currencyColumnTitles()
{
    return {QStringLiteral("Nr."), QStringLiteral("Kurzname"), QStringLiteral("Beschreibung"),
            QStringLiteral("Kurs 1:x")};
}

namespace {

// Five decimals, or more where the stored rate has more: no stored digit is hidden.
QString rateText(double rate)
{
    const QString exact = decimalText(rate);
    const qsizetype comma = exact.indexOf(QLatin1Char(','));
    // Counts the digits after the comma: "1,95583" has 7 characters with the comma at 1, so 7 - 1
    // - 1 = 5 and five decimals are enough. "0,1234567" gives 7 and is shown as it is.
    const int decimals = comma < 0 ? 0 : int(exact.size() - comma - 1);
    return decimals > 5 ? exact : formatDecimal(rate, 5);
}

} // namespace

QStringList currencyCells(int number, const Currency& currency)
{
    // parseCurrencies calls this again to find out which cells were left alone, so the same
    // currency must give the same texts each time.
    return {QStringLiteral("  %1").arg(number), currency.shortName, currency.description,
            currency.rate ? rateText(*currency.rate) : QString()};
}

namespace {

// Must follow the order of CurrencyColumn, because exactSql is filled from this list and then read
// by column: PARAMFLOAT1 has to land at CurrencyRateColumn.
const std::array<const char*, CurrencyColumnCount> kLoadedFields{"PARAMVARIANTE", "PARAMTEXT1", "PARAMTEXT2",
                                                                 "PARAMFLOAT1"};

// The values of the cells left as shown are the ones read, stored again exactly.
void keepCurrencyCellsAsRead(Currency& currency, const QStringList& cells, const Currency& before, int number)
{
    // Carried over even when every cell was typed, so that saveCurrencies updates the existing row
    // instead of replacing it.
    currency.stored = before.stored;
    keepCellsAsRead(currency, cells, currencyCells(number, before), before,
                    shownAt(CurrencyShortNameColumn, &Currency::shortName),
                    shownAt(CurrencyDescriptionColumn, &Currency::description),
                    shownAt(CurrencyRateColumn, &Currency::rate));
}

} // namespace

CurrenciesParsed parseCurrencies(const QList<QStringList>& rows, int firstRow, const QList<Currency>& stored)
{
    const QStringList titles = currencyColumnTitles();
    CurrenciesParsed parsed;
    for (int row = 0; row < rows.size(); ++row) {
        const int number = firstRow + row;
        const Currency* before = number < stored.size() ? &stored.at(number) : nullptr;
        // An untouched row is taken over before any check, so a stored value that would be refused
        // when typed does not block the other rows.
        if (before && rows.at(row) == currencyCells(number, *before)) {
            Currency currency = *before;
            currency.unchanged = true;
            parsed.currencies.append(currency);
            continue;
        }
        // A working copy: texts left as shown are blanked in it to get past the reader's length
        // check. The original row goes to keepCurrencyCellsAsRead afterwards, which puts the
        // stored texts back.
        QStringList cells = rows.at(row);
        if (before) // a stored text left as shown is not held to its column
            for (const int column : {CurrencyShortNameColumn, CurrencyDescriptionColumn})
                if (cells.value(column).trimmed() == currencyCells(number, *before).at(column).trimmed())
                    cells[column].clear();
        // Named by its currency number: grid row 1 holds currency 0.
        GridRowReader reader(cells, number, titles, QStringLiteral("Währung %1").arg(number));
        Currency currency;
        currency.shortName = reader.text(CurrencyShortNameColumn, QStringLiteral("PARAMTEXT1"));
        currency.description = reader.text(CurrencyDescriptionColumn, QStringLiteral("PARAMTEXT2"));
        // A rate left as shown is taken from the stored number and not parsed from its text.
        const bool rateAsShown = before && before->rate &&
                                 cells.value(CurrencyRateColumn).trimmed() ==
                                     currencyCells(number, *before).at(CurrencyRateColumn);
        currency.rate = rateAsShown ? before->rate : reader.decimal(CurrencyRateColumn);
        if (before)
            keepCurrencyCellsAsRead(currency, rows.at(row), *before, number);
        if (currency.rate && *currency.rate < 0)
            reader.refuse(CurrencyRateColumn, QStringLiteral("Ein Kurs muss größer als 0 sein."));
        // A typed 0 means no rate and is dropped. A stored 0 that was left as shown still has its
        // exact SQL text here and stays 0.
        if (currency.rate && *currency.rate == 0 && currency.exactSql.value(CurrencyRateColumn).isEmpty())
            currency.rate.reset();
        if (reader.problem()) {
            // One refused cell discards the rows already parsed, so a caller gets either the whole
            // list or a problem, not a part.
            parsed.currencies.clear();
            parsed.problem = reader.problem();
            return parsed;
        }
        parsed.currencies.append(currency);
    }
    return parsed;
}

QList<Currency> loadCurrencies(AdoQuery* qry)
{
    xQueryReset reset(qry);
    QList<Currency> currencies;
    // Asks for each number in turn, so the list has ten entries even where rows are missing and
    // index 3 is still currency 3.
    for (int number = 0; number < kCurrencyRows; ++number) {
        Currency currency;
        if (xGetAllParamFields(qry, kWaehrung, QString::number(number)) > 0) {
            currency.shortName = xGetFieldAsString(qry, QStringLiteral("PARAMTEXT1"));
            currency.description = xGetFieldAsString(qry, QStringLiteral("PARAMTEXT2"));
            // Without the null test a missing rate could not be told from a stored number.
            if (!qry->fieldByName(QStringLiteral("PARAMFLOAT1")).isNull())
                currency.rate = xGetFieldAsFloat(qry, QStringLiteral("PARAMFLOAT1"));
            currency.stored = true;
            // Only a stored row fills exactSql. For the others value(column) gives an empty
            // string, which the writing functions take as typed.
            for (const char* field : kLoadedFields)
                currency.exactSql.append(exactSqlValue(qry->fieldByName(QString::fromLatin1(field)).value()));
        }
        currencies.append(currency);
    }
    return currencies;
}

QStringList currencyInsert(int number, const Currency& currency)
{
    // The column list and the values below both depend on whether there is a rate: five of each
    // with one, four without. In the second case the description comes last and must have no
    // comma.
    QStringList lines{
        QStringLiteral("INSERT INTO ~JYVPARAM "),
        currency.rate ? QStringLiteral("(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, PARAMFLOAT1)")
                      : QStringLiteral("(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2)"),
        QStringLiteral("values ("),
        GetSQLString(kWaehrung) + kComma,
        GetSQLString(QString::number(number)) + kComma,
        columnSql(currency.exactSql, CurrencyShortNameColumn, GetSQLString(currency.shortName)) + kComma};
    const QString description =
        columnSql(currency.exactSql, CurrencyDescriptionColumn, GetSQLString(currency.description));
    if (currency.rate) {
        lines.append(description + kComma);
        lines.append(columnSql(currency.exactSql, CurrencyRateColumn, GetSQLFloat(*currency.rate)));
    } else {
        lines.append(description);
    }
    lines.append(QStringLiteral(")"));
    return lines;
}

QStringList currencyUpdate(int number, const Currency& currency)
{
    if (!currency.stored || currency.unchanged)
        return {};
    QStringList sets;
    // An empty exactSql entry marks a typed value; the others are left out of the SET list. A rate
    // that was cleared is written as NULL, so the old one does not remain.
    if (currency.exactSql.value(CurrencyShortNameColumn).isEmpty())
        sets.append(QStringLiteral("PARAMTEXT1=") + GetSQLString(currency.shortName));
    if (currency.exactSql.value(CurrencyDescriptionColumn).isEmpty())
        sets.append(QStringLiteral("PARAMTEXT2=") + GetSQLString(currency.description));
    if (currency.exactSql.value(CurrencyRateColumn).isEmpty())
        sets.append(QStringLiteral("PARAMFLOAT1=") +
                    (currency.rate ? GetSQLFloat(*currency.rate) : QStringLiteral("NULL")));
    if (sets.isEmpty())
        return {};
    return {QStringLiteral("UPDATE ~JYVPARAM SET ") + sets.join(kComma),
            QStringLiteral("WHERE PARAMNAME=") + GetSQLString(kWaehrung) +
                QStringLiteral(" AND PARAMVARIANTE=") + GetSQLString(QString::number(number))};
}

void saveCurrencies(AdoQuery* qry, const QList<Currency>& currencies)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    for (int number = 0; number < kCurrencyRows; ++number) {
        // The list should hold all ten currencies: for a number beyond its end, value() gives a
        // default one, which counts as not stored and replaces that row with an empty one.
        const Currency& currency = currencies.value(number);
        if (currency.stored) {
            if (const QStringList update = currencyUpdate(number, currency); !update.isEmpty())
                ExecQryAdo(qry, update);
            continue;
        }
        // Clears a row that may have been added under this number since loading, which would
        // otherwise be there twice.
        DeleteParam(qry, kWaehrung, QString::number(number));
        ExecQryAdo(qry, currencyInsert(number, currency));
    }
    transaction.commit();
}

QStringList standardCurrencyInsert(const QString& shortName, double rate)
{
    // The description goes into BESCHREIBUNG here, not into PARAMTEXT2 as for the numbered
    // currencies.
    return {QStringLiteral("INSERT INTO ~JYVPARAM "),
            QStringLiteral("(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, BESCHREIBUNG, PARAMFLOAT1)"),
            QStringLiteral("values ("),
            GetSQLString(kWaehrung) + kComma,
            GetSQLString(kStandard) + kComma,
            GetSQLString(shortName) + kComma,
            GetSQLString(kStandardDescription) + kComma,
            GetSQLFloat(rate),
            QStringLiteral(")")};
}

void writeStandardCurrency(AdoQuery* qry, const QString& shortName, double rate)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    DeleteParam(qry, kWaehrung, kStandard);
    ExecQryAdo(qry, standardCurrencyInsert(shortName, rate));
    transaction.commit();
}
