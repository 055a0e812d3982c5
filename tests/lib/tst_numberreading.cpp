// The one reading of typed numbers and the one wording of a refused number, as every
// grid, panel, dialog and filter uses them; the number edit of the dialogs.
#include "lib/db/FieldText.h"
#include "lib/grid/NumberCell.h"
#include "lib/grid/NumberEdit.h"
#include "lib/grid/TypedText.h"
#include "tests/support/TestMain.h"

#include <QtTest>

namespace {

// Feeds typed texts, column descriptions and stored values to the number functions of lib/grid and
// compares the results with tables of expected values and German messages. Specs built by the
// small helpers below say which digits a number may have. readNumberCell turns a text and a spec
// into a value or a refusal, and the parser, message and edit tests check that their results
// follow the same rules. The last test closes the circle: a stored value is shown as text and read
// back unchanged.
const QString kWhole = QStringLiteral("erwartet wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).");
// Both constants hold the part after the colon; the rows put the quoted text and the field in
// front. They apply where the text is no readable number, while a number beyond its limits gets a
// message naming those limits.
const QString kDecimal = QStringLiteral(
    "erwartet wird eine Zahl; das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.");

// Bounded to 32 bits although its message names no range for an unreadable text: 2147483648, one
// above the largest int, is refused.
NumberCellSpec wholeSpec()
{
    return integerColumnSpec();
}

// Accepts up to 32767. A number beyond the limits is refused with the range in the message.
NumberCellSpec smallSpec()
{
    return numberCellSpec(FieldKind::Smallint);
}

// 19 digits in total with 4 after the comma, which leaves 19 - 4 = 15 before it.
NumberCellSpec moneySpec()
{
    return decimalColumnSpec(19, 4);
}

} // namespace

// QtTest runs a slot once for each row of the slot with the same name plus "_data", so a renamed
// test must take its data slot along.
class TestNumberReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
    void wording_data();
    void wording();
    void parsersShareTheReading();
    void editShowsEveryDigitAndKnowsItsChange();
    void specOfDeclaredColumn_data();
    void specOfDeclaredColumn();
    void shownWithEveryDigit_data();
    void shownWithEveryDigit();
};

void TestNumberReading::reading_data()
{
    // The number is used directly as the index into the specs array of reading(), so reordering
    // that array changes the meaning of the rows.
    QTest::addColumn<int>("spec"); // 0 integer, 1 smallint, 2 decimal(19,4), 3 plain decimal
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("value"); // invalid: refused; text "null": empty; decimals as exact "C" text
    // A default-constructed QVariant is invalid, and reading() tells a refusal from an accepted
    // value by isValid() alone.
    const QVariant refused;
    QTest::newRow("whole digits") << 0 << "1000" << QVariant(qint64(1000));
    QTest::newRow("whole sign") << 0 << "-3" << QVariant(qint64(-3));
    QTest::newRow("whole plus") << 0 << "+7" << QVariant(qint64(7));
    QTest::newRow("whole blanks") << 0 << " 12 " << QVariant(qint64(12));
    QTest::newRow("whole point") << 0 << "1.000" << refused;
    QTest::newRow("whole comma") << 0 << "1,000" << refused;
    QTest::newRow("whole decimal") << 0 << "1,5" << refused;
    QTest::newRow("whole letters") << 0 << "abc" << refused;
    QTest::newRow("whole inner blank") << 0 << "1 000" << refused;
    // Empty input is accepted and reads as a null value, not as 0. The text "null" is just a
    // marker that reading() recognises.
    QTest::newRow("whole empty") << 0 << "" << QVariant(QStringLiteral("null"));
    // One above the 32-bit maximum. The next row does not fit into 64 bits either, so a conversion
    // that wraps around would show there.
    QTest::newRow("whole beyond") << 0 << "2147483648" << refused;
    QTest::newRow("whole far beyond") << 0 << "99999999999999999999999" << refused;
    QTest::newRow("small top") << 1 << "32767" << QVariant(qint64(32767));
    QTest::newRow("small beyond") << 1 << "32768" << refused;
    QTest::newRow("decimal comma") << 2 << "2,5" << QVariant("2.5");
    QTest::newRow("decimal point") << 2 << "2.5" << refused;
    QTest::newRow("decimal grouped") << 2 << "1.234,5" << refused;
    // The comma is the decimal sign, so this is 1 with three zero places and not one thousand. The
    // whole-number spec refuses the same text.
    QTest::newRow("decimal comma thousands") << 2 << "1,000" << QVariant("1");
    QTest::newRow("decimal leading comma") << 2 << ",5" << QVariant("0.5");
    QTest::newRow("decimal negative") << 2 << "-3" << QVariant("-3");
    QTest::newRow("decimal four places") << 2 << "0,1234" << QVariant("0.1234");
    // Six places are typed but the last two are zeros, so four remain and the value fits. The next
    // row has six real places and is refused, not rounded.
    QTest::newRow("decimal trailing zeros count not") << 2 << "0,123400" << QVariant("0.1234");
    QTest::newRow("decimal six places") << 2 << "0,123456" << refused;
    // The largest value of the spec: 15 digits before the comma and 4 after it.
    QTest::newRow("decimal fifteen digits")
        << 2 << "999999999999999,9999" << QVariant("999999999999999.9999");
    // Every typed digit is kept: the decimal is its exact text, no double on the way.
    QTest::newRow("decimal nineteen digits")
        << 2 << "-123456789012345,6789" << QVariant("-123456789012345.6789");
    QTest::newRow("decimal plus and trailing comma") << 2 << "+7," << QVariant("7");
    // Sixteen digits before the comma, one more than the 15 that decimal(19,4) leaves.
    QTest::newRow("decimal sixteen digits") << 2 << "1000000000000000" << refused;
    QTest::newRow("decimal leading zeros count not") << 2 << "0000000000000000001" << QVariant("1");
    QTest::newRow("decimal exponent") << 2 << "1e5" << refused;
    QTest::newRow("decimal inf") << 3 << "inf" << refused;
    QTest::newRow("plain decimal many places") << 3 << "0,123456789" << QVariant("0.123456789");
}

void TestNumberReading::reading()
{
    QFETCH(int, spec);
    QFETCH(QString, typed);
    QFETCH(QVariant, value);
    // The order must match the numbers in the data tables. The default-constructed spec at index 3
    // stands for a decimal without digit limits.
    const NumberCellSpec specs[] = {wholeSpec(), smallSpec(), moneySpec(), NumberCellSpec{}};
    const NumberCellInput input = readNumberCell(typed, specs[spec], QStringLiteral("Feld"));
    QCOMPARE(input.ok, value.isValid());
    if (!value.isValid()) {
        // Just the start is compared here because the ending depends on the spec; wording()
        // compares whole messages. The typed text must appear exactly as entered.
        QVERIFY(input.message.startsWith("\"" + typed +
                                         "\" ist keine gültige Zahl für \"Feld\": erwartet wird "));
        return;
    }
    QVERIFY(input.message.isEmpty());
    // Decimals are compared as text, so a reading that returned the double 2.5 instead of the
    // string "2.5" would not match.
    if (value.toString() == QLatin1String("null"))
        QVERIFY(input.value.isNull());
    else if (value.typeId() == QMetaType::Double)
        QCOMPARE(input.value.toDouble(), value.toDouble());
    else
        QCOMPARE(input.value, value);
}

// The rows hold complete messages, so a change of a single character in the wording shows up here.
void TestNumberReading::wording_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("spec"); // as in reading
    QTest::addColumn<QString>("message");
    QTest::newRow("grid cell, whole")
        << "Zahl 1"
        << "1,5" << 0 << "\"1,5\" ist keine gültige Zahl für \"Zahl 1\": " + kWhole;
    QTest::newRow("grid cell, point")
        << "Wert 1"
        << "1.5" << 2 << "\"1.5\" ist keine gültige Zahl für \"Wert 1\": " + kDecimal;
    // The apostrophe appears in the message as typed, neither doubled nor replaced.
    QTest::newRow("filter, quote in the text")
        << "Nur Auftr.Nr."
        << "7'0" << 0 << "\"7'0\" ist keine gültige Zahl für \"Nur Auftr.Nr.\": " + kWhole;
    // An empty text reads as null and is not refused by readNumberCell, so wording() gets this
    // message from numberRefusedMessage directly.
    QTest::newRow("input dialog, empty")
        << "Nächste Nummer"
        << "" << 0 << "\"\" ist keine gültige Zahl für \"Nächste Nummer\": " + kWhole;
    // With an empty field name the whole part naming the field is dropped, instead of leaving
    // empty quotes behind.
    QTest::newRow("no field named") << ""
                                    << "x" << 3 << "\"x\" ist keine gültige Zahl: " + kDecimal;
    // 40000 is a readable whole number but above 32767, so the message names the range and not the
    // permitted characters.
    QTest::newRow("range")
        << "Kennz"
        << "40000" << 1
        << "\"40000\" ist keine gültige Zahl für \"Kennz\": erwartet wird eine ganze Zahl von "
           "-32768 bis 32767.";
    // Five places where four are allowed. The limits in the message come from the spec: 19 - 4 =
    // 15 before the comma and 4 after it. "1.5" under the same spec gets the general wording,
    // because it cannot be read at all.
    QTest::newRow("digits")
        << "Skonto %"
        << "0,12345" << 2
        << "\"0,12345\" ist keine gültige Zahl für \"Skonto %\": erwartet wird eine Zahl mit "
           "höchstens 15 Stellen vor und 4 Stellen nach dem Komma.";
}

// Every refusal reads the same: the field, the typed text, what is expected.
void TestNumberReading::wording()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, spec);
    QFETCH(QString, message);
    const NumberCellSpec specs[] = {wholeSpec(), smallSpec(), moneySpec(), NumberCellSpec{}};
    if (typed.isEmpty())
        QCOMPARE(numberRefusedMessage(field, typed, specs[spec]), message);
    else
        QCOMPARE(readNumberCell(typed, specs[spec], field).message, message);
}

// The parsers of lib/grid/TypedText read as the number cells do, and their messages are
// the one wording without a field.
void TestNumberReading::parsersShareTheReading()
{
    QCOMPARE(parseInteger("1.000", false), std::nullopt);
    QCOMPARE(parseInteger("1,000", false), std::nullopt);
    QCOMPARE(parseInteger("-12", false), std::optional<int>(-12));
    // The second argument decides about empty input: true gives 0, false gives no value. It does
    // not make other texts acceptable.
    QCOMPARE(parseInteger("", true), std::optional<int>(0));
    QCOMPARE(parseInteger("", false), std::nullopt);
    QCOMPARE(parseDecimal("2.5", false), std::nullopt);
    QCOMPARE(parseDecimal("2,5", false), std::optional<double>(2.5));
    QCOMPARE(parseDecimal("", true), std::optional<double>(0.0));
    QCOMPARE(integerConversionMessage("x"), "\"x\" ist keine gültige Zahl: " + kWhole);
    QCOMPARE(decimalConversionMessage("2.5"), "\"2.5\" ist keine gültige Zahl: " + kDecimal);
}

void TestNumberReading::editShowsEveryDigitAndKnowsItsChange()
{
    NumberEdit edit(moneySpec(), QStringLiteral("Skonto %"));
    edit.showValue(5.25);
    QCOMPARE(edit.text(), QStringLiteral("5,25"));
    // Showing a value sets the state that changed() compares with, so a freshly filled edit does
    // not count as changed.
    QVERIFY(!edit.changed());
    // Six places exceed the four of the spec. The limit applies to reading, so opening a dialog
    // cannot shorten a stored value.
    edit.showValue(QVariant(0.123456)); // more places than the column: shown, never cut
    QCOMPARE(edit.text(), QStringLiteral("0,123456"));
    QVERIFY(!edit.changed());
    edit.showValue(QVariant(-7));
    QCOMPARE(edit.text(), QStringLiteral("-7"));
    edit.setFocus();
    // With the whole text selected the typed keys replace "-7"; otherwise they would be added to
    // it.
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("2.5"));
    QCOMPARE(edit.text(), QStringLiteral("2.5")); // typed as it is, refused when read
    QVERIFY(edit.changed());
    QVERIFY(!edit.input().ok);
    // The result points to the edit in the list that was refused, so a caller can go to that
    // field. With nothing refused it is nullptr, as the last line checks.
    QCOMPARE(firstRefusedNumber({&edit}), &edit);
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("2,5"));
    QCOMPARE(edit.input().value.toDouble(), 2.5);
    QCOMPARE(firstRefusedNumber({&edit}), nullptr);
}

void TestNumberReading::specOfDeclaredColumn_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<int>("decimals");
    // SQLite reports no type id, length or precision here, so the limits must come from the
    // declared text: 19 - 4 = 15 digits before the comma. REAL names no limits and gives -1 for
    // both.
    QTest::newRow("sqlite decimal") << "QSQLITE" << -1 << -1 << -1 << "DECIMAL(19,4)" << 15 << 4;
    QTest::newRow("sqlite real") << "QSQLITE" << -1 << -1 << -1 << "REAL" << -1 << -1;
    // The length counts the sign and the decimal point: 21 - 2 = 19 digits, less 4 places gives
    // 15. Without places there is no point to take off, so 11 - 1 = 10 in the next row.
    QTest::newRow("mariadb decimal") << "QMYSQL" << 246 << 21 << 4 << "" << 15 << 4;
    QTest::newRow("mariadb decimal without places") << "QMYSQL" << 246 << 11 << 0 << "" << 10 << 0;
    // ODBC as FreeTDS (MSSQL) and Oracle's driver describe decimal(19,4), NUMBER(19,4) and
    // NUMBER(10): the column size is the precision, the scale -1 when it is 0.
    QTest::newRow("mssql decimal") << "QODBC" << 3 << 19 << 4 << "" << 15 << 4;
    QTest::newRow("mssql numeric") << "QODBC" << 2 << 19 << 4 << "" << 15 << 4;
    QTest::newRow("oracle number(10)") << "QODBC" << 3 << 10 << -1 << "" << 10 << 0;
    // Size 15 and scale -1 look like a whole decimal of 15 digits. The type id tells this column
    // apart from the decimals above, so no limits are taken from the size.
    QTest::newRow("odbc double") << "QODBC" << 8 << 15 << -1 << "" << -1 << -1;
    QTest::newRow("odbc decimal of unknown size") << "QODBC" << 3 << -1 << -1 << "" << -1 << -1;
}

void TestNumberReading::specOfDeclaredColumn()
{
    QFETCH(QString, driver);
    QFETCH(int, typeId);
    QFETCH(int, length);
    QFETCH(int, precision);
    QFETCH(QString, declared);
    QFETCH(int, integerDigits);
    QFETCH(int, decimals);
    FieldTypeInfo info;
    info.driverName = driver;
    // The same for all rows, so the limits can differ only through the driver, type id, sizes and
    // declared text.
    info.metaTypeId = QMetaType::Double;
    info.typeId = typeId;
    info.length = length;
    info.precision = precision;
    info.declaredType = declared;
    const NumberCellSpec spec = numberCellSpec(info);
    // Holds for decimals without places too: NUMBER(10) stays a decimal spec with 0 places and
    // does not become a whole-number spec.
    QVERIFY(!spec.whole);
    QCOMPARE(spec.integerDigits, integerDigits);
    QCOMPARE(spec.decimals, decimals);
}

// What grids, the edit panel, exports and the clipboard show of a stored number (the
// field text) and what a cell editor starts with: every digit the value holds.
void TestNumberReading::shownWithEveryDigit_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    // Needs 17 significant digits; formatting with the usual 15 would lose the last ones.
    QTest::newRow("double of 17 digits") << QVariant(123456789.12345679) << "123456789,12345679";
    // Shown without an exponent, since the reading refuses texts such as "1e-05". The large double
    // in the next row must be written out for the same reason.
    QTest::newRow("small double") << QVariant(0.00001) << "0,00001";
    QTest::newRow("large double") << QVariant(1.0e20) << "100000000000000000000";
    // These 19 digits do not fit into a double, so the text must be shown without a conversion
    // through one.
    QTest::newRow("decimal text of a server") << QVariant("-123456789012345.6789") << "-123456789012345,6789";
    QTest::newRow("decimal text with zeros") << QVariant("1.5000") << "1,5";
    QTest::newRow("whole") << QVariant(qint64(-7)) << "-7";
}

void TestNumberReading::shownWithEveryDigit()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    // Display text and editor text must agree, otherwise opening a cell editor would seem to
    // change the number.
    QCOMPARE(fieldValueText(stored, FieldKind::BCD), shown);
    QCOMPARE(numberCellText(stored), shown);
    // Read back as typed, the editor's text is the stored value.
    QVERIFY(sameNumberValue(stored, readNumberCell(shown, NumberCellSpec{}, QString()).value));
}

// NumberEdit is a widget and needs a GUI application object, so the guiless main is not enough
// here.
QNADMIN_TEST_MAIN(TestNumberReading)
#include "tst_numberreading.moc"
