#include "dialogs/Currencies.h"

#include "lib/db/DbTransaction.h"
#include "lib/db/xAdoBib.h"
#include "lib/db/xQueryReset.h"
#include "lib/grid/TypedText.h"
#include "lib/suite/xBibFields.h"
#include "lib/suite/xBibParamAdo.h"

namespace {

const QString kWaehrung = QStringLiteral("WAEHRUNG");
const QString kStandard = QStringLiteral("STD");
// Stored so: the UTF-8 bytes of "ä" as two characters.
const QString kStandardDescription = QStringLiteral("Standard-WÃ¤hrung");

const QString kComma = QStringLiteral(",");

} // namespace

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
    const int decimals = comma < 0 ? 0 : int(exact.size() - comma - 1);
    return decimals > 5 ? exact : formatDecimal(rate, 5);
}

} // namespace

QStringList currencyCells(int number, const Currency& currency)
{
    return {QStringLiteral("  %1").arg(number), currency.shortName, currency.description,
            currency.rate ? rateText(*currency.rate) : QString()};
}

// A rate cell still showing the stored rate gives the stored rate with all its digits.
std::optional<double> rateAsShown(const QStringList& cells, int number, const QList<Currency>& stored)
{
    if (number >= stored.size() || !stored.at(number).rate)
        return std::nullopt;
    const QString shown = currencyCells(number, stored.at(number)).at(CurrencyRateColumn);
    if (cells.value(CurrencyRateColumn).trimmed() != shown)
        return std::nullopt;
    return stored.at(number).rate;
}

CurrenciesParsed parseCurrencies(const QList<QStringList>& rows, int firstRow, const QList<Currency>& stored)
{
    const QStringList titles = currencyColumnTitles();
    CurrenciesParsed parsed;
    for (int row = 0; row < rows.size(); ++row) {
        // Named by its currency number: grid row 1 holds currency 0.
        GridRowReader reader(rows.at(row), firstRow + row, titles,
                             QStringLiteral("Währung %1").arg(firstRow + row));
        Currency currency;
        currency.shortName = reader.text(CurrencyShortNameColumn, QStringLiteral("PARAMTEXT1"));
        currency.description = reader.text(CurrencyDescriptionColumn, QStringLiteral("PARAMTEXT2"));
        const std::optional<double> unchanged = rateAsShown(rows.at(row), firstRow + row, stored);
        currency.rate = unchanged ? unchanged : reader.decimal(CurrencyRateColumn);
        if (currency.rate && *currency.rate < 0)
            reader.refuse(CurrencyRateColumn, QStringLiteral("Ein Kurs muss größer als 0 sein."));
        if (currency.rate && *currency.rate == 0)
            currency.rate.reset();
        if (reader.problem()) {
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
    for (int number = 0; number < kCurrencyRows; ++number) {
        Currency currency;
        if (xGetAllParamFields(qry, kWaehrung, QString::number(number)) > 0) {
            currency.shortName = xGetFieldAsString(qry, QStringLiteral("PARAMTEXT1"));
            currency.description = xGetFieldAsString(qry, QStringLiteral("PARAMTEXT2"));
            if (!qry->fieldByName(QStringLiteral("PARAMFLOAT1")).isNull())
                currency.rate = xGetFieldAsFloat(qry, QStringLiteral("PARAMFLOAT1"));
        }
        currencies.append(currency);
    }
    return currencies;
}

QStringList currencyInsert(int number, const Currency& currency)
{
    QStringList lines{QStringLiteral("INSERT INTO ~JYVPARAM "),
                      currency.rate
                          ? QStringLiteral("(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, PARAMFLOAT1)")
                          : QStringLiteral("(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2)"),
                      QStringLiteral("values ("),
                      GetSQLString(kWaehrung) + kComma,
                      GetSQLString(QString::number(number)) + kComma,
                      GetSQLString(currency.shortName) + kComma};
    if (currency.rate) {
        lines.append(GetSQLString(currency.description) + kComma);
        lines.append(GetSQLFloat(*currency.rate));
    } else {
        lines.append(GetSQLString(currency.description));
    }
    lines.append(QStringLiteral(")"));
    return lines;
}

void saveCurrencies(AdoQuery* qry, const QList<Currency>& currencies)
{
    xQueryReset reset(qry);
    DbTransaction transaction(qry);
    for (int number = 0; number < kCurrencyRows; ++number) {
        DeleteParam(qry, kWaehrung, QString::number(number));
        ExecQryAdo(qry, currencyInsert(number, currencies.value(number)));
    }
    transaction.commit();
}

QStringList standardCurrencyInsert(const QString& shortName, double rate)
{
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
