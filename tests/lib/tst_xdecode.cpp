/*
 * Checks two reversible ways of scrambling a password, both working on CP1252 bytes. The long form
 * writes four characters per byte, two filler digits and two hex digits, and keeps upper and lower
 * case. The short form shifts each byte by length and position, keeps the length, but upper-cases
 * the text and refuses more than thirty characters. Round trips show that nothing else gets lost,
 * and fixed examples pin the stored forms, so a change that would make saved passwords unreadable
 * fails here. The fake UI supplies the random numbers for the filler.
 */
#include "lib/formats/Cp1252.h"
#include "lib/suite/xDecode.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QTest>

using testsupport::ScopedFakeUi;

class TestXDecode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hexFormRoundTripsEveryByte();
    void hexFormRoundTripsUmlautsAndEuro();
    void hexFormGoldenVectors_data();
    void hexFormGoldenVectors();
    void hexFormDecodingEdges_data();
    void hexFormDecodingEdges();
    void shortFormRoundTripsEveryByte();
    void shortFormGoldenVectors_data();
    void shortFormGoldenVectors();
    void shortFormUpperCases();
    void shortFormRefusesOverThirty();
};

void TestXDecode::hexFormRoundTripsEveryByte()
{
    QByteArray bytes;
    // Starts at 1, so the zero byte is left out and 255 bytes remain.
    for (int b = 1; b < 256; ++b)
        bytes.append(char(b));
    const QString text = cp1252::toUnicode(bytes);
    const QString scrambled = PassVerschl64(text, 0);
    QCOMPARE(scrambled.size(), 4 * 255);
    QCOMPARE(PassEntschl64(scrambled, 0), text);
}

void TestXDecode::hexFormRoundTripsUmlautsAndEuro()
{
    ScopedFakeUi ui;
    // Other filler numbers give other text for the same password, so two scrambled values can't be
    // compared directly; they have to be decoded first.
    ui->setRandomNumbers({5, 98, 0, 17});
    const QString password = QStringLiteral("Passwört€");
    const QString first = PassVerschl64(password, 7);
    ui->setRandomNumbers({1, 2, 3});
    const QString second = PassVerschl64(password, 7);
    QVERIFY(first != second); // the filler digits differ, the result does not
    // Decoding skips the filler, and its second argument need not match the 7 used for scrambling.
    QCOMPARE(PassEntschl64(first, 0), password);
    QCOMPARE(PassEntschl64(second, 99), password);
    // The bound 99 keeps a filler number within two decimal digits.
    QCOMPARE(ui->randomBounds().first(), 99u);
}

void TestXDecode::hexFormGoldenVectors_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("scrambled");
    // Filler digits 07, 42, 98, 00 ...; pins the XOR mask of the stored form.
    QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("07C442C798C6");
    // "ä" is byte E4, and E4 XOR A5 gives 41; "€" is byte 80 and gives 25. With the fillers 07 and
    // 42 in front this makes 0741 4225.
    QTest::newRow("ä€") << QStringLiteral("ä€") << QStringLiteral("07414225");
    QTest::newRow("empty") << QString() << QString();
}

void TestXDecode::hexFormGoldenVectors()
{
    QFETCH(QString, plain);
    QFETCH(QString, scrambled);
    ScopedFakeUi ui;
    ui->setRandomNumbers({7, 42, 98});
    QCOMPARE(PassVerschl64(plain), scrambled);
    QCOMPARE(PassEntschl64(scrambled), plain);
}

void TestXDecode::hexFormDecodingEdges_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("plain");
    // A group needs four characters; an incomplete one is dropped.
    QTest::newRow("three characters") << QStringLiteral("07C") << QString();
    QTest::newRow("seven characters use the first group") << QStringLiteral("07C442C") << QStringLiteral("a");
    QTest::newRow("lower-case hex") << QStringLiteral("07c4") << QStringLiteral("a");
    // A pair that is not hex counts as 80 (0x50 XOR mask 0xA5 = 0xF5 = "õ").
    QTest::newRow("not hex") << QStringLiteral("07ZZ") << QStringLiteral("õ");
}

void TestXDecode::hexFormDecodingEdges()
{
    QFETCH(QString, scrambled);
    QFETCH(QString, plain);
    QCOMPARE(PassEntschl64(scrambled), plain);
}

void TestXDecode::shortFormRoundTripsEveryByte()
{
    for (int b = 1; b < 256; ++b) {
        const QString one = cp1252::toUnicode(QByteArray(1, char(b)));
        const QString upper = cp1252::upperCase(one);
        // The two letters in front put the tested byte at position 2 of a text of length 3, so the
        // shift includes a position other than 0.
        const auto scrambled = PassVerschl(QStringLiteral("ab") + one);
        QVERIFY(scrambled);
        QCOMPARE(scrambled->size(), 3);
        QCOMPARE(PassEntschl(*scrambled), QStringLiteral("AB") + upper);
    }
}

void TestXDecode::shortFormGoldenVectors_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QByteArray>("scrambled"); // CP1252 bytes of the stored form
    // (byte + length + position + 0x2D) modulo 256; pins the shift of the stored form.
    QTest::newRow("7 characters") << QStringLiteral("geheim7") << QByteArray("{z~|\x81\x86q");
    // Upper-cased first, positions from 0: 'A' 65+3+0+45 = 113 'q', 'B' 66+3+1+45 = 115 's', 'C'
    // 67+3+2+45 = 117 'u'.
    QTest::newRow("3 characters") << QStringLiteral("abc") << QByteArray("qsu");
    QTest::newRow("umlaut") << QStringLiteral("ä") << QByteArray("\xf2");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestXDecode::shortFormGoldenVectors()
{
    QFETCH(QString, plain);
    QFETCH(QByteArray, scrambled);
    const auto result = PassVerschl(plain);
    QVERIFY(result);
    QCOMPARE(cp1252::fromUnicode(*result), scrambled);
    QCOMPARE(PassEntschl(cp1252::toUnicode(scrambled)), cp1252::upperCase(plain));
}

void TestXDecode::shortFormUpperCases()
{
    QCOMPARE(PassVerschl(QStringLiteral("passwört")), PassVerschl(QStringLiteral("PASSWÖRT")));
    QCOMPARE(PassEntschl(*PassVerschl(QStringLiteral("passwört"))), QStringLiteral("PASSWÖRT"));
    // "ß" stays as it is. Turning it into "SS" would lengthen the text and so change the shift of
    // every byte.
    QCOMPARE(PassEntschl(*PassVerschl(QStringLiteral("straße"))), QStringLiteral("STRAßE"));
    QCOMPARE(PassEntschl(*PassVerschl(QStringLiteral("Passwört€"))), QStringLiteral("PASSWÖRT€"));
}

void TestXDecode::shortFormRefusesOverThirty()
{
    const QString thirty(30, QLatin1Char('x'));
    QVERIFY(PassVerschl(thirty));
    QCOMPARE(PassEntschl(*PassVerschl(thirty)), thirty.toUpper());
    // Thirty-one characters give an empty optional, which a caller must check before
    // dereferencing. Decoding a text that long gives an empty string.
    QVERIFY(!PassVerschl(thirty + QLatin1Char('x')));
    QCOMPARE(PassEntschl(thirty + QLatin1Char('x')), QString());
    QVERIFY(PassVerschl(QString()).has_value()); // an empty password is not a refusal
}

QNADMIN_TEST_MAIN(TestXDecode)
#include "tst_xdecode.moc"
