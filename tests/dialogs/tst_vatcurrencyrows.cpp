// The conversion between the grid cells and the stored rows of the VAT and
// currency dialogs, without widgets or database: day numbers, German decimals,
// the checks before a save and the statements they write.
#include "dialogs/Currencies.h"
#include "dialogs/VatKeys.h"
#include "lib/db/SqlDialect.h"
#include "lib/grid/TypedText.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

// The stored form of one VAT key, matched field by field to sampleCells(): a value changed here
// has to be changed there too, or vatCellsReadBack() fails. 44013 and 44196 are the day numbers of
// 01.07.2020 and 31.12.2020. The account is text, while the tax key, the sort value and the
// exception key are numbers.
VatKey sampleKey()
{
    VatKey key;
    key.key = 7;
    key.description = QStringLiteral("Ermäßigt");
    key.rate = 7.5;
    key.account = QStringLiteral("4300");
    key.taxKey = 2;
    key.sort = 10;
    key.dayFrom = 44013;
    key.dayTo = 44196;
    key.exceptionKey = 8;
    return key;
}

// The same VAT key as the grid shows it. The position of a text is its column, so the order has to
// follow the column constants that the tests use as indexes.
QStringList sampleCells()
{
    return {"7", "Ermäßigt", "7,5", "4300", "2", "10", "01.07.2020", "31.12.2020", "8"};
}

QStringList withCell(QStringList cells, int column, const QString& text)
{
    cells[column] = text;
    return cells;
}

} // namespace

// Qt Test finds the tests through the private slots and runs a slot once for each row added by the
// slot of the same name ending in _data. A failed QCOMPARE or QVERIFY leaves only the current
// call, so the remaining rows still run. The VAT refusals and accepted forms change one cell of
// the shared sample at a time, which ties a failure to that cell.
class TestVatCurrencyRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dayNumbers_data();
    void dayNumbers();
    void shortDates_data();
    void shortDates();
    void vatCellsOfStoredKey_data();
    void vatCellsOfStoredKey();
    void vatCellsReadBack();
    void vatRefusals_data();
    void vatRefusals();
    void vatAcceptedForms_data();
    void vatAcceptedForms();
    void vatRowsWithoutKeySkipped();
    void vatInsertText();
    void purchaseConflict_data();
    void purchaseConflict();
    void currencyRowTexts_data();
    void currencyRowTexts();
    void currencyRates_data();
    void currencyRates();
    void currencyTextWidths();
    void currencyInsertText();
};

void TestVatCurrencyRows::dayNumbers_data()
{
    QTest::addColumn<double>("dayNumber");
    QTest::addColumn<QDate>("date");
    // Day 1 is 31.12.1899, so day 0 would be 30.12.1899. From 01.07.2020 to 31.12.2020 is 183
    // days, which is 44196 - 44013. The last row places a leap day.
    QTest::newRow("01.07.2020") << 44013.0 << QDate(2020, 7, 1);
    QTest::newRow("31.12.2020") << 44196.0 << QDate(2020, 12, 31);
    QTest::newRow("first day") << 1.0 << QDate(1899, 12, 31);
    QTest::newRow("29.02.2024") << 45351.0 << QDate(2024, 2, 29);
}

void TestVatCurrencyRows::dayNumbers()
{
    QFETCH(double, dayNumber);
    QFETCH(QDate, date);
    QCOMPARE(dateOfDayNumber(dayNumber), date);
    QCOMPARE(double(dayNumberOfDate(date)), dayNumber);
    // A time of day in the stored number does not move the date.
    QCOMPARE(dateOfDayNumber(dayNumber + 0.75), date);
    // Zero and negative numbers stand for no date, and an invalid date turns back into 0. Rows
    // without an exception period depend on this pair: 0 gives an empty cell, and an empty cell
    // gives 0.
    QVERIFY(!dateOfDayNumber(0).isValid());
    QVERIFY(!dateOfDayNumber(-3).isValid());
    QCOMPARE(dayNumberOfDate(QDate()), 0);
}

void TestVatCurrencyRows::shortDates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: refused
    QTest::newRow("full") << "01.07.2020" << QDate(2020, 7, 1);
    QTest::newRow("short parts") << "1.7.2020" << QDate(2020, 7, 1);
    QTest::newRow("two-digit year") << "31.12.20" << QDate(2020, 12, 31);
    // The missing year comes from the program's clock, which shortDates() sets to 05.03.2026. The
    // result lies after that day, so the year is taken as it is and not moved back to the most
    // recent 1 July.
    QTest::newRow("without year") << "1.7" << QDate(2026, 7, 1);
    QTest::newRow("blanks around") << " 01.07.2020 " << QDate(2020, 7, 1);
    QTest::newRow("no such day") << "31.02.2020" << QDate();
    QTest::newRow("letters") << "1.Juli.2020" << QDate();
    QTest::newRow("ISO") << "2020-07-01" << QDate();
}

void TestVatCurrencyRows::shortDates()
{
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    ScopedFakeUi ui;
    ui->setNow(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    QCOMPARE(readShortDate(typed), date);
}

void TestVatCurrencyRows::vatCellsOfStoredKey_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("dayFrom");
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QString>("fromText");
    // The rate is written without padding: 19.0 gives "19" and 2.1234 keeps its four places. Days
    // 0 and -1 both give an empty cell, not a date from 1899.
    QTest::newRow("sample") << 7.5 << 44013.0 << "7,5"
                            << "01.07.2020";
    QTest::newRow("whole rate, no date") << 19.0 << 0.0 << "19"
                                         << "";
    QTest::newRow("four places, negative day") << 2.1234 << -1.0 << "2,1234"
                                               << "";
}

void TestVatCurrencyRows::vatCellsOfStoredKey()
{
    QFETCH(double, rate);
    QFETCH(double, dayFrom);
    QFETCH(QString, rateText);
    QFETCH(QString, fromText);
    VatKey key = sampleKey();
    key.rate = rate;
    key.dayFrom = dayFrom;
    const QStringList cells = vatKeyCells(key);
    QCOMPARE(cells.size(), int(VatColumnCount));
    QCOMPARE(cells.at(VatRateColumn), rateText);
    QCOMPARE(cells.at(VatFromColumn), fromText);
    QCOMPARE(cells.at(VatToColumn), QStringLiteral("31.12.2020"));
    QCOMPARE(cells.at(VatKeyColumn), QStringLiteral("7"));
    QCOMPARE(cells.at(VatExceptionKeyColumn), QStringLiteral("8"));
}

void TestVatCurrencyRows::vatCellsReadBack()
{
    QCOMPARE(vatKeyCells(sampleKey()), sampleCells());
    const VatKeysParsed parsed = parseVatKeys({sampleCells()});
    QVERIFY(!parsed.problem);
    QCOMPARE(parsed.keys, QList<VatKey>{sampleKey()});
}

void TestVatCurrencyRows::vatRefusals_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    // Rows and columns are counted from 0 here, while the message counts rows from 1: a bad cell
    // in row 1 is reported as "Zeile 2".
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("message");
    const QStringList ok = sampleCells();
    QStringList other = withCell(ok, VatKeyColumn, "8");
    QTest::newRow("key not a number")
        << QList<QStringList>{withCell(ok, VatKeyColumn, "7a")} << 0 << int(VatKeyColumn)
        << "Zeile 1: \"7a\" ist keine gültige Zahl für \"Mwst.Schl.\": erwartet wird eine ganze Zahl (nur "
           "Ziffern, ohne Punkt und Komma).";
    // A good row comes before the bad one, so the reported row has to be the real position and not
    // a default of 0. 100 is well formed but outside 0 to 99, which is why the message names the
    // range, unlike the one for "7a".
    QTest::newRow("key 100") << QList<QStringList>{other, withCell(ok, VatKeyColumn, "100")} << 1
                             << int(VatKeyColumn)
                             << "Zeile 2: \"100\" ist keine gültige Zahl für \"Mwst.Schl.\": erwartet wird "
                                "eine ganze Zahl von 0 bis 99.";
    QTest::newRow("negative key") << QList<QStringList>{withCell(ok, VatKeyColumn, "-1")} << 0
                                  << int(VatKeyColumn)
                                  << "Zeile 1: \"-1\" ist keine gültige Zahl für \"Mwst.Schl.\": erwartet "
                                     "wird eine ganze Zahl von 0 bis 99.";
    QTest::newRow("decimal key") << QList<QStringList>{withCell(ok, VatKeyColumn, "7,5")} << 0
                                 << int(VatKeyColumn)
                                 << "Zeile 1: \"7,5\" ist keine gültige Zahl für \"Mwst.Schl.\": erwartet "
                                    "wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).";
    // Duplicates are found by value, not by text: " 07 " is trimmed and read as 7, which equals
    // the key in the first row. The message names that first row, and the problem points to the
    // later one.
    QTest::newRow("duplicate key")
        << QList<QStringList>{ok, other, withCell(ok, VatKeyColumn, " 07 ")} << 2 << int(VatKeyColumn)
        << "Zeile 3: Der Mwst.-Schlüssel 7 steht schon in Zeile 1; jeder Schlüssel "
           "darf nur einmal vorkommen.";
    QTest::newRow("rate with percent sign")
        << QList<QStringList>{withCell(ok, VatRateColumn, "7,5%")} << 0 << int(VatRateColumn)
        << "Zeile 1: \"7,5%\" ist keine gültige Zahl für \"%-Satz\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    // "1e20" is refused for its form: an exponent gets the same message as a percent sign. The row
    // after it holds 16 plain digits, one more than the 15 allowed before the comma, and gets the
    // message about the width.
    QTest::newRow("rate too large for the column")
        << QList<QStringList>{withCell(ok, VatRateColumn, "1e20")} << 0 << int(VatRateColumn)
        << "Zeile 1: \"1e20\" ist keine gültige Zahl für \"%-Satz\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("rate beyond the column")
        << QList<QStringList>{withCell(ok, VatRateColumn, "1000000000000000")} << 0 << int(VatRateColumn)
        << "Zeile 1: \"1000000000000000\" ist keine gültige Zahl für \"%-Satz\": erwartet wird eine Zahl mit "
           "höchstens 15 Stellen vor und 4 Stellen nach dem Komma.";
    // A point is refused both as decimal sign and as thousands mark, so "7.5" cannot turn into 75,
    // and "1.234,5" has to be typed as "1234,5", which vatAcceptedForms_data() lists.
    QTest::newRow("rate with point")
        << QList<QStringList>{withCell(ok, VatRateColumn, "7.5")} << 0 << int(VatRateColumn)
        << "Zeile 1: \"7.5\" ist keine gültige Zahl für \"%-Satz\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("rate with thousands")
        << QList<QStringList>{withCell(ok, VatRateColumn, "1.234,5")} << 0 << int(VatRateColumn)
        << "Zeile 1: \"1.234,5\" ist keine gültige Zahl für \"%-Satz\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("tax key with decimals")
        << QList<QStringList>{withCell(ok, VatTaxKeyColumn, "1,5")} << 0 << int(VatTaxKeyColumn)
        << "Zeile 1: \"1,5\" ist keine gültige Zahl für \"Fibu-StSchl.\": erwartet wird eine ganze Zahl (nur "
           "Ziffern, ohne Punkt und Komma).";
    QTest::newRow("sort not a number")
        << QList<QStringList>{withCell(ok, VatSortColumn, "oben")} << 0 << int(VatSortColumn)
        << "Zeile 1: \"oben\" ist keine gültige Zahl für \"Sort\": erwartet wird eine ganze Zahl (nur "
           "Ziffern, ohne Punkt und Komma).";
    // The exception key has the range of a 32-bit int and not the 0 to 99 of the key itself.
    // 99999999999 has only digits, so it fails on the range and not on the form.
    QTest::newRow("exception key beyond int")
        << QList<QStringList>{withCell(ok, VatExceptionKeyColumn, "99999999999")} << 0
        << int(VatExceptionKeyColumn)
        << "Zeile 1: \"99999999999\" ist keine gültige Zahl für \"Ausnahme Mwst.-Schl.\": erwartet wird eine "
           "ganze Zahl von -2147483648 bis 2147483647.";
    QTest::newRow("no such date")
        << QList<QStringList>{withCell(ok, VatToColumn, "31.02.2020")} << 0 << int(VatToColumn)
        << "Zeile 1, Spalte \"Ausnahme Dat.bis\": '31.02.2020' ist kein gültiges Datum";
    // A real calendar day, but 364 days before day 1: its day number would be -363, and numbers
    // below 1 mean no date. Storing it would lose the date, so it is refused.
    QTest::newRow("date before the first day")
        << QList<QStringList>{withCell(ok, VatFromColumn, "01.01.1899")} << 0 << int(VatFromColumn)
        << "Zeile 1, Spalte \"Ausnahme Dat.von\": '01.01.1899' ist kein gültiges Datum";
    // Both length rows exceed their limit by a single character, 101 against 100 and 61 against
    // 60, so a limit set even one too high fails the test.
    QTest::newRow("description too long")
        << QList<QStringList>{withCell(ok, VatDescriptionColumn, QString(101, 'x'))} << 0
        << int(VatDescriptionColumn)
        << "Zeile 1: Die Eingabe \"Bezeichnung\" ist zu lang: höchstens 100 Zeichen.";
    QTest::newRow("account too long")
        << QList<QStringList>{withCell(ok, VatAccountColumn, QString(61, '4'))} << 0 << int(VatAccountColumn)
        << "Zeile 1: Die Eingabe \"Konto\" ist zu lang: höchstens 60 Zeichen.";
}

void TestVatCurrencyRows::vatRefusals()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, message);
    const VatKeysParsed parsed = parseVatKeys(rows);
    QVERIFY(parsed.problem);
    QCOMPARE(parsed.problem->message, message);
    QCOMPARE(parsed.problem->row, row);
    QCOMPARE(parsed.problem->column, column);
    // One bad cell discards the whole result, the good rows before it included. A caller that
    // saves parsed.keys therefore cannot write half of the grid.
    QVERIFY(parsed.keys.isEmpty());
}

void TestVatCurrencyRows::vatAcceptedForms_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value"); // of the column's field; -1 for a rate: none (NULL)
    QTest::newRow("rate with comma") << int(VatRateColumn) << "7,5" << 7.5;
    QTest::newRow("rate without thousands") << int(VatRateColumn) << "1234,5" << 1234.5;
    // An empty rate becomes NULL and not 0, so a row without a rate stays different from one with
    // a rate of 0. An empty sort value or date becomes 0.
    QTest::newRow("empty rate") << int(VatRateColumn) << "" << -1.0;
    QTest::newRow("empty sort") << int(VatSortColumn) << " " << 0.0;
    QTest::newRow("empty date") << int(VatFromColumn) << "" << 0.0;
    QTest::newRow("date without leading zeros") << int(VatFromColumn) << "1.7.2020" << 44013.0;
    QTest::newRow("negative tax key") << int(VatTaxKeyColumn) << "-1" << -1.0;
}

void TestVatCurrencyRows::vatAcceptedForms()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(double, value);
    const VatKeysParsed parsed = parseVatKeys({withCell(sampleCells(), column, typed)});
    QVERIFY2(!parsed.problem, parsed.problem ? qPrintable(parsed.problem->message) : "");
    QCOMPARE(parsed.keys.size(), 1);
    const VatKey& key = parsed.keys.first();
    // Gathers the fields by column so that one table can cover several types. A column used in the
    // data must be listed here: value() returns 0.0 for a missing entry, which would let a row
    // that expects 0 pass without testing anything.
    const QMap<int, double> fields{{VatRateColumn, key.rate.isNull() ? -1.0 : key.rate.toDouble()},
                                   {VatSortColumn, double(key.sort)},
                                   {VatFromColumn, key.dayFrom},
                                   {VatTaxKeyColumn, double(key.taxKey)}};
    QCOMPARE(fields.value(column), value);
}

void TestVatCurrencyRows::vatRowsWithoutKeySkipped()
{
    // A row whose key was cleared is not stored, whatever else it holds; bad
    // texts in it do not stop the others.
    const QStringList cleared = withCell(withCell(sampleCells(), VatKeyColumn, "  "), VatRateColumn, "x");
    const QStringList zero = withCell(sampleCells(), VatKeyColumn, "0");
    // Three rows go in and one comes out: the first has blanks as its key, the second is empty
    // throughout, the third has the key 0. Zero is a real key, so the skip has to test for empty
    // text and not for the number.
    const VatKeysParsed parsed = parseVatKeys({cleared, QStringList(VatColumnCount), zero});
    QVERIFY(!parsed.problem);
    QCOMPARE(parsed.keys.size(), 1);
    QCOMPARE(parsed.keys.first().key, 0);
}

void TestVatCurrencyRows::vatInsertText()
{
    const ScopedSqlDialect sqlite(DB_SQLITE);
    VatKey key = sampleKey();
    key.description = QStringLiteral("O'Neil");
    // The values follow the column list one to one: PARAMINT1 gets the tax key 2, PARAMINT2 the
    // sort value 10, PARAMFLOAT2 and PARAMFLOAT3 the two day numbers, PARAMINT3 the exception key
    // 8. The apostrophe is replaced by ´, which keeps it from ending the SQL string. The rate is
    // written with a point, and the key is quoted as text.
    QCOMPARE(
        vatKeyInsert(key),
        (QStringList{
            "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMFLOAT1,PARAMTEXT2,PARAMINT1,",
            "PARAMINT2,PARAMFLOAT2,PARAMFLOAT3,PARAMINT3)", "VALUES('Mwst',", "'7',", "'O´Neil',", "7.5,",
            "'4300',", "2,", "10,", "44013,", "44196,", "8", ")"}));
    QCOMPARE(vatKeySelect().at(2), QStringLiteral("FROM ~JYVPARAM where PARAMNAME='Mwst'"));
}

void TestVatCurrencyRows::purchaseConflict_data()
{
    QTest::addColumn<int>("best1");
    QTest::addColumn<int>("best2");
    QTest::addColumn<bool>("conflict");
    // Two equal keys conflict unless they are 0, so two standards that were both left at 0 raise
    // no complaint.
    QTest::newRow("same key") << 3 << 3 << true;
    QTest::newRow("both 0") << 0 << 0 << false;
    QTest::newRow("different") << 1 << 2 << false;
}

void TestVatCurrencyRows::purchaseConflict()
{
    QFETCH(int, best1);
    QFETCH(int, best2);
    QFETCH(bool, conflict);
    ProgramState state;
    state.iStandMwstKennzBest1 = best1;
    state.iStandMwstKennzBest2 = best2;
    QCOMPARE(purchaseStandardsConflict(state), conflict);
}

void TestVatCurrencyRows::currencyRowTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<std::optional<double>>("rate");
    QTest::addColumn<QStringList>("cells");
    // The optional is spelled out because QTest wants exactly the type given to addColumn(); a
    // bare 1.0 would arrive as a double. The number is right-aligned in three characters, so 0
    // becomes two blanks and the digit.
    QTest::newRow("with rate") << 0 << std::optional<double>(1.0)
                               << QStringList{"  0", "EUR", "Euro", "1,00000"};
    QTest::newRow("five places") << 3 << std::optional<double>(0.93456)
                                 << QStringList{"  3", "EUR", "Euro", "0,93456"};
    QTest::newRow("no rate") << 9 << std::optional<double>() << QStringList{"  9", "EUR", "Euro", ""};
    // Five places as the list shows rates, more where the stored rate has more.
    QTest::newRow("every stored place")
        << 2 << std::optional<double>(1.123456789) << QStringList{"  2", "EUR", "Euro", "1,123456789"};
}

void TestVatCurrencyRows::currencyRowTexts()
{
    QFETCH(int, number);
    QFETCH(std::optional<double>, rate);
    QFETCH(QStringList, cells);
    const Currency currency{QStringLiteral("EUR"), QStringLiteral("Euro"), rate};
    QCOMPARE(currencyCells(number, currency), cells);
}

void TestVatCurrencyRows::currencyRates_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<double>>("rate");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("comma") << "1,0835" << std::optional<double>(1.0835) << "";
    QTest::newRow("point")
        << "1.0835" << std::optional<double>()
        << "Währung 0: \"1.0835\" ist keine gültige Zahl für \"Kurs 1:x\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("empty") << "" << std::optional<double>() << "";
    QTest::newRow("zero") << "0,00000" << std::optional<double>() << "";
    // -1 is a well-formed number, so it passes the number check and fails on its sign, with a
    // message of its own. Zero is not refused but read as no rate.
    QTest::newRow("negative") << "-1" << std::optional<double>()
                              << "Währung 0, Spalte \"Kurs 1:x\": Ein Kurs muss größer als 0 sein.";
    QTest::newRow("letters")
        << "eins" << std::optional<double>()
        << "Währung 0: \"eins\" ist keine gültige Zahl für \"Kurs 1:x\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
}

void TestVatCurrencyRows::currencyRates()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<double>, rate);
    QFETCH(QString, refusal);
    // The blanks around the short name show that it is trimmed to "CHF". Row 0 is reported as
    // "Währung 0", since currencies are counted from 0 as in their number column.
    const CurrenciesParsed parsed = parseCurrencies({{"  0", " CHF ", "Franken", typed}});
    if (!refusal.isEmpty()) {
        QVERIFY(parsed.problem);
        QCOMPARE(parsed.problem->message, refusal);
        QCOMPARE(parsed.problem->column, int(CurrencyRateColumn));
        return;
    }
    QVERIFY(!parsed.problem);
    QCOMPARE(parsed.currencies, (QList<Currency>{{"CHF", "Franken", rate}}));
}

void TestVatCurrencyRows::currencyTextWidths()
{
    // 60 characters in row 0 and 61 in row 1 test the limit from both sides: the problem names row
    // 1, so the first row was accepted.
    const QList<QStringList> rows{{"  0", "EUR", QString(60, 'e'), ""}, {"  1", "USD", QString(61, 'd'), ""}};
    const CurrenciesParsed parsed = parseCurrencies(rows);
    QVERIFY(parsed.problem);
    QCOMPARE(parsed.problem->message,
             QStringLiteral("Währung 1: Die Eingabe \"Beschreibung\" ist zu lang: höchstens 60 Zeichen."));
    QCOMPARE(parsed.problem->row, 1);
    // One chosen row is checked under its own row number.
    const CurrenciesParsed single = parseCurrencies({{"  4", QString(101, 'x'), "", ""}}, 4);
    QCOMPARE(single.problem->message,
             QStringLiteral("Währung 4: Die Eingabe \"Kurzname\" ist zu lang: höchstens 100 Zeichen."));
}

void TestVatCurrencyRows::currencyInsertText()
{
    const ScopedSqlDialect sqlite(DB_SQLITE);
    QCOMPARE(currencyInsert(2, {"USD", "Dollar", 1.0835}),
             (QStringList{"INSERT INTO ~JYVPARAM ",
                          "(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2, PARAMFLOAT1)", "values (",
                          "'WAEHRUNG',", "'2',", "'USD',", "'Dollar',", "1.0835", ")"}));
    // Without a rate the column PARAMFLOAT1 is left out of the statement, so no 0 is written in
    // its place. Empty texts are still written as ''. The last value has no comma, so the
    // description loses its comma when no rate follows.
    QCOMPARE(currencyInsert(3, {"", "", std::nullopt}),
             (QStringList{"INSERT INTO ~JYVPARAM ", "(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMTEXT2)",
                          "values (", "'WAEHRUNG',", "'3',", "'',", "''", ")"}));
    // The standard currency shares PARAMNAME 'WAEHRUNG' with the numbered ones and is told apart
    // by the variant 'STD'. It fills BESCHREIBUNG where they fill PARAMTEXT2.
    QCOMPARE(standardCurrencyInsert("CHF", 0.95),
             (QStringList{"INSERT INTO ~JYVPARAM ",
                          "(PARAMNAME, PARAMVARIANTE, PARAMTEXT1, BESCHREIBUNG, PARAMFLOAT1)", "values (",
                          "'WAEHRUNG',", "'STD',", "'CHF',", "'Standard-WÃ¤hrung',", "0.95", ")"}));
}

QNADMIN_TEST_MAIN(TestVatCurrencyRows)
#include "tst_vatcurrencyrows.moc"
