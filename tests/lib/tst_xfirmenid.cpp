/*
 * Checks how a user's company is found, named, listed, coloured and matched. Numbers come in
 * blocks of ten: the base (0, 10, 20) stands for all companies, the numbers above it for single
 * ones, and a negative block means that there are none. Most lookups read a table of names shared
 * by the whole program, which initTestCase() fills. The test of the ini file overwrites that table
 * and has to restore it for the tests that follow. No database is used; user and staff numbers are
 * passed in directly.
 */
#include "lib/formats/IniFile.h"
#include "lib/suite/xFirmenID.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TestXFirmenID : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesFromTheProgramIni();
    void userCompanyAgainstStaff_data();
    void userCompanyAgainstStaff();
    void warningNamesBothCompanies();
    void companyName_data();
    void companyName();
    void comboItems_data();
    void comboItems();
    void valueMappedComboStoresTheNumber();
    void comboSelectionToNumber_data();
    void comboSelectionToNumber();
    void colours_data();
    void colours();
    void paintsControlsAndCaption();
    void nameMatching_data();
    void nameMatching();
    void signatureKind_data();
    void signatureKind();
};

void TestXFirmenID::initTestCase()
{
    // Names for all three blocks. The later tests expect exactly these, and numbers left out, such
    // as 15 or 19, count as having no name.
    xSetFirmenName(1, QStringLiteral("Nord"));
    xSetFirmenName(2, QStringLiteral("Süd"));
    xSetFirmenName(11, QStringLiteral("Alpha"));
    xSetFirmenName(12, QStringLiteral("Beta"));
    xSetFirmenName(13, QStringLiteral("Gamma"));
    xSetFirmenName(21, QStringLiteral("Eins"));
    xSetFirmenName(22, QStringLiteral("Zwei"));
}

void TestXFirmenID::namesFromTheProgramIni()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QUORAN.ini"));
    {
        // The inner block ends the writing object before the file is opened again for loading.
        IniFile ini(path);
        QVERIFY(ini.WriteInteger("Options", "FirmenBlock", 10));
        // The blanks around the name are cut off when it is loaded.
        QVERIFY(ini.WriteString("Options", "FirmenName11", " Ini-Alpha "));
    }
    xFirmenAusIniLaden(IniFile(path));
    QCOMPARE(xFirmenBlock(), 10);
    QCOMPARE(aFirmenNamen()[11], QStringLiteral("Ini-Alpha"));
    // Was "Beta" before. Loading therefore empties names that the ini does not mention instead of
    // keeping the old ones.
    QCOMPARE(aFirmenNamen()[12], QString()); // not configured
    // The base of the block gets its fixed name without an entry in the ini.
    QCOMPARE(aFirmenNamen()[10], QStringLiteral("Alle Firmen"));
    {
        IniFile ini(path);
        // 5 is not the start of a block, so it has to be treated as no block at all instead of
        // being rounded.
        QVERIFY(ini.WriteInteger("Options", "FirmenBlock", 5));
    }
    xFirmenAusIniLaden(IniFile(path));
    QCOMPARE(xFirmenBlock(), kKeinFirmenBlock);
    // Qt Test runs the slots in the order of their declaration, so the tests after this one would
    // otherwise find the names from the ini.
    initTestCase();
}

void TestXFirmenID::userCompanyAgainstStaff_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("user"); // -1: no row
    QTest::addColumn<int>("pers");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("warning");
    QTest::newRow("10: same company") << 10 << 12 << 12 << 12 << false;
    // The number from the user table is kept; the difference only adds the warning.
    QTest::newRow("10: staff in another") << 10 << 12 << 11 << 12 << true;
    // 2 lies below block 10 and is read as 10 + 2 = 12 on both sides, so nothing differs.
    QTest::newRow("10: old numbering moved") << 10 << 2 << 2 << 12 << false;
    QTest::newRow("10: no staff row is none") << 10 << 12 << -1 << 12 << false;
    QTest::newRow("10: no rows at all") << 10 << -1 << -1 << 10 << false;
    QTest::newRow("0: null user, no staff") << 0 << 0 << -1 << 0 << false;
    // Without a user row the number from the staff table is used.
    QTest::newRow("0: staff only") << 0 << -1 << 2 << 2 << false;
    QTest::newRow("-1: no block") << -1 << 12 << 11 << -1 << false;
}

void TestXFirmenID::userCompanyAgainstStaff()
{
    QFETCH(int, block);
    QFETCH(int, user);
    QFETCH(int, pers);
    QFETCH(int, expected);
    QFETCH(bool, warning);
    // Only works out number and warning text from the values given. Showing the message is left to
    // the caller, so no fake UI is needed.
    const FirmenPruefung result = xUser_Firma_Auswerten(QStringLiteral("MAX"), user, pers, block);
    QCOMPARE(result.iFirmenID, expected);
    QCOMPARE(!result.sWarnung.isEmpty(), warning);
}

void TestXFirmenID::warningNamesBothCompanies()
{
    const QString text = xUser_Firma_Auswerten(QStringLiteral("MAX"), 12, 11, 10).sWarnung;
    QVERIFY(text.startsWith(
        QStringLiteral("ACHTUNG: Logischer Fehler bei der Firmen-Zuordnung für den Benutzer [MAX]\r\n\r\n"
                       "Firma (Benutzerverwaltung, Zugriffssteuerung) [Beta] <> Firma "
                       "(Bearbeiter/Personen/Ressourcen) [Alpha]\r\n")));
    // The blank before the line breaks is part of the expected text.
    QVERIFY(text.endsWith(QStringLiteral("gleiche Firma wie in den [Benutzer-Daten] auswählen. \r\n\r\n")));
    QCOMPARE(text, QStringLiteral(
                       "ACHTUNG: Logischer Fehler bei der Firmen-Zuordnung für den Benutzer [MAX]\r\n\r\n"
                       "Firma (Benutzerverwaltung, Zugriffssteuerung) [Beta] <> Firma "
                       "(Bearbeiter/Personen/Ressourcen) [Alpha]\r\n\r\n"
                       "Firmen-Zuordnung muss sowohl in den [Benutzer-Daten] als auch in den "
                       "[Bearbeiter/Personen/Ressourcen/Fahrzeuge] gleich sein.\r\n\r\n"
                       "Hinweis für den Administrator:\r\n\r\n\r\n"
                       "Firmen-Zugehörigkeit definiert man an zwei Stellen:\r\n\r\n\r\n"
                       "1.) \r\n"
                       "a.) Im Quoran das Menü [Datei/Admin Optionen/Benutzerverwaltung, Zugriffssteuerung] "
                       "auswählen.\r\n"
                       "b.) In der Tabelle (oben) den betroffenen Benutzer auswählen. \r\n"
                       "c.) Per Doppelklick auf den Benutzer gelang man in den Dialog [Benutzer-Daten]. \r\n"
                       "d.) Hier in dem Feld [Firma:] entsprechende Firma auswählen.\r\n\r\n"
                       "2.) \r\n"
                       "a.) Im Quoran das Menü [Stammdaten/ Bearbeiter, Personen, Ressourcen, Fahrzeuge] "
                       "auswählen.\r\n"
                       "b.) Den betroffenen Benutzer auswählen. \r\n"
                       "c.) Hier in dem Feld [Firma:] gleiche Firma wie in den [Benutzer-Daten] auswählen. "
                       "\r\n\r\n"));
    // A number without a name (19 in block 10) is written "Keine Firma".
    QVERIFY(xUser_Firma_Auswerten(QStringLiteral("MAX"), 12, 19, 10)
                .sWarnung.contains(QStringLiteral("(Bearbeiter/Personen/Ressourcen) [Keine Firma]")));
}

void TestXFirmenID::companyName_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("name");
    QTest::newRow("12 in 10") << 12 << 10 << "Beta";
    // The base has the name "Alle Firmen" in the table, but it is not a user's own company and
    // gives an empty name here.
    QTest::newRow("block base") << 10 << 10 << "";
    // A 2 is not moved into block 10 here, unlike in xUser_Firma_Auswerten; it has to be converted
    // beforehand.
    QTest::newRow("other block") << 2 << 10 << "";
    QTest::newRow("no block") << 12 << -1 << "";
    QTest::newRow("2 in 0") << 2 << 0 << "Süd";
}

void TestXFirmenID::companyName()
{
    QFETCH(int, number);
    QFETCH(int, block);
    QFETCH(QString, name);
    QCOMPARE(xGetUser_FirmenName(number, block), name);
}

void TestXFirmenID::comboItems_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("withoutAll");
    QTest::addColumn<QStringList>("items");
    // The base comes first, so the position in the list plus the block gives the number: item 2 is
    // company 12. Numbers without a name, 14 to 19, are left out.
    QTest::newRow("10 with all") << 10 << false << QStringList{"Alle Firmen", "Alpha", "Beta", "Gamma"};
    // Without the base everything moves up by one, and item 0 is company 11.
    QTest::newRow("10 without all") << 10 << true << QStringList{"Alpha", "Beta", "Gamma"};
    QTest::newRow("0") << 0 << false << QStringList{"Alle Firmen", "Nord", "Süd"};
    // With no block the combo isn't even cleared.
    QTest::newRow("no block untouched") << -1 << false << QStringList{"vorher"};
}

void TestXFirmenID::comboItems()
{
    QFETCH(int, block);
    QFETCH(bool, withoutAll);
    QFETCH(QStringList, items);
    QComboBox combo;
    combo.addItem(QStringLiteral("vorher"));
    xGetUser_Firma_ItemsAdd(&combo, block, withoutAll);
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    QCOMPARE(texts, items);
    QCOMPARE(combo.currentIndex(), 0);
    // An ordinary combo carries no number with its items; only the property used in the next test
    // adds it.
    QVERIFY(!combo.itemData(0).isValid() || block < 0);
}

void TestXFirmenID::valueMappedComboStoresTheNumber()
{
    QComboBox combo;
    // Has to be set before filling, as the numbers are stored while the items are added.
    combo.setProperty(kFirmenValueMapProperty, true);
    xGetUser_Firma_ItemsAdd(&combo, 10, false);
    QCOMPARE(combo.itemText(0), QStringLiteral("Alle Firmen"));
    QCOMPARE(combo.itemData(0).toInt(), 10);
    QCOMPARE(combo.itemData(3).toInt(), 13);
}

void TestXFirmenID::comboSelectionToNumber_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("number");
    // Block plus position: 10 + 2 = 12.
    QTest::newRow("item 2 in 10") << 10 << 2 << 12;
    // The index -1 is added like any other: 10 - 1 = 9, a number outside the block. Callers can't
    // test for a negative result to find an empty selection.
    QTest::newRow("nothing selected") << 10 << -1 << 9;
    // Without a block the bare position is returned.
    QTest::newRow("no block") << -1 << 2 << 2;
}

void TestXFirmenID::comboSelectionToNumber()
{
    QFETCH(int, block);
    QFETCH(int, index);
    QFETCH(int, number);
    QComboBox combo;
    combo.addItems({"a", "b", "c", "d"});
    combo.setCurrentIndex(index);
    QCOMPARE(xGetUser_Firma_ItemIndex(&combo, block), number);
    QLineEdit edit;
    // A widget that is not a combo box gives -1, and so does a null pointer.
    QCOMPARE(xGetUser_Firma_ItemIndex(&edit, block), -1);
    QCOMPARE(xGetUser_Firma_ItemIndex(nullptr, block), -1);
}

void TestXFirmenID::colours_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("font");
    QTest::newRow("2 control") << 2 << 0 << false << QColor(0xE3000B) << QColor(Qt::white);
    // Company 2 is the one entry in the table below whose grid colours differ from those of a
    // control: light red with black text instead of strong red with white.
    QTest::newRow("2 grid") << 2 << 0 << true << QColor(0xF8BABE) << QColor(Qt::black);
    // In block 0 only the last digit counts, so 22 gets the colours of 2 and not its own from
    // block 20.
    QTest::newRow("22 in block 0 is 2") << 22 << 0 << false << QColor(0xE3000B) << QColor(Qt::white);
    QTest::newRow("12") << 12 << 10 << true << QColor(0x002E5F) << QColor(Qt::white);
    QTest::newRow("all companies") << 20 << 20 << false << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("unknown") << 15 << 10 << false << QColor(Qt::white) << QColor(Qt::black);
    // Every row of the colour table, numbers taken as they are (no block).
    struct Row
    {
        int number;
        // QColor ignores the alpha byte of a QRgb, so the six-digit values below give opaque
        // colours.
        QRgb background, font, gridBackground, gridFont;
    };
    // Block -1 switches off the conversion to a block, so 22 shows its own colours here. 3 and 29
    // have none of their own and fall back to black on white.
    const Row table[] = {
        {0, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},  {10, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},
        {20, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000}, {1, 0xDFDFFF, 0x000000, 0xDFDFFF, 0x000000},
        {2, 0xE3000B, 0xFFFFFF, 0xF8BABE, 0x000000},  {11, 0x59B031, 0xFFFFFF, 0x59B031, 0xFFFFFF},
        {12, 0x002E5F, 0xFFFFFF, 0x002E5F, 0xFFFFFF}, {13, 0x008CCC, 0xFFFFFF, 0x008CCC, 0xFFFFFF},
        {21, 0xFFFFA8, 0x000000, 0xFFFFA8, 0x000000}, {22, 0xD9FFEC, 0x000000, 0xD9FFEC, 0x000000},
        {3, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},  {29, 0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000},
    };
    for (const Row& r : table) {
        QTest::addRow("table %d control", r.number)
            << r.number << -1 << false << QColor(r.background) << QColor(r.font);
        QTest::addRow("table %d grid", r.number)
            << r.number << -1 << true << QColor(r.gridBackground) << QColor(r.gridFont);
    }
}

void TestXFirmenID::colours()
{
    QFETCH(int, number);
    QFETCH(int, block);
    QFETCH(bool, grid);
    QFETCH(QColor, background);
    QFETCH(QColor, font);
    const FirmenFarbe farbe = xFirmen_Farbe(number, block, grid);
    QCOMPARE(farbe.background, background);
    QCOMPARE(farbe.font, font);
    if (grid) {
        // Green appears nowhere in the table, so a colour the call failed to set would be noticed.
        // The font comes before the background in this function.
        QColor f(Qt::green), b(Qt::green);
        xGetUser_Firma_Farbe_Grid(number, block, f, b);
        QCOMPARE(f, font);
        QCOMPARE(b, background);
    }
}

void TestXFirmenID::paintsControlsAndCaption()
{
    QLabel panel;
    // 22 is read as 2 in block 0, for the colours as well as for the name "Süd". The last argument
    // asks for the name to be written into the control.
    xGetUser_Firma_Farbe_All(&panel, 22, 0, true);
    QCOMPARE(panel.palette().color(QPalette::Window), QColor(0xE3000B));
    QCOMPARE(panel.palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(panel.text(), QStringLiteral("Süd"));
    // The base has no name as a user's company, so the text from the call before is cleared.
    xGetUser_Firma_Farbe_All(&panel, 10, 10, true);
    QCOMPARE(panel.text(), QString());

    QLineEdit edit(QStringLiteral("unverändert"));
    // A number of -1 leaves the text alone even though writing the name was asked for.
    xGetUser_Firma_Farbe_All(&edit, -1, 10, true);
    QCOMPARE(edit.text(), QStringLiteral("unverändert"));
    xGetUser_Firma_Farbe_All(&edit, 13, 10, false);
    // A line edit shows its background through the Base colour, a label through Window, so the
    // role depends on the kind of control.
    QCOMPARE(edit.palette().color(QPalette::Base), QColor(0x008CCC));
    QCOMPARE(edit.text(), QStringLiteral("unverändert"));
    xGetUser_Firma_Farbe_All(nullptr, 13, 10, true); // nothing to paint
}

void TestXFirmenID::nameMatching_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("company");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("match");
    // Blanks at the ends and upper or lower case don't matter. With length 3 the first three
    // characters, ABC, may stand anywhere in the company name.
    QTest::newRow("first 3 inside") << " abc "
                                    << "XABCY" << 3 << true;
    // Length 0 asks for equal names, so being contained in XABCY is not enough.
    QTest::newRow("equal required") << " abc "
                                    << "XABCY" << 0 << false;
    QTest::newRow("equal") << "abc"
                           << " ABC" << 0 << true;
    // "AB" does occur in XABCY, but a user name shorter than the required length never matches.
    QTest::newRow("too short") << "ab"
                               << "XABCY" << 3 << false;
    // An empty user name must not count as contained in every company.
    QTest::newRow("empty") << ""
                           << "X" << 0 << false;
}

void TestXFirmenID::nameMatching()
{
    QFETCH(QString, user);
    QFETCH(QString, company);
    QFETCH(int, length);
    QFETCH(bool, match);
    QCOMPARE(xUser_Firma_in_FirmenNamen_Enthalten(user, company, length), match);
}

void TestXFirmenID::signatureKind_data()
{
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("kind");
    // The last digit of the number is appended once it is above 1: 12 gives AUF2 and 23 gives
    // AUF3, while 10 and 11 keep the plain kind.
    QTest::newRow("12") << 12 << "AUF2";
    QTest::newRow("11") << 11 << "AUF";
    QTest::newRow("10") << 10 << "AUF";
    QTest::newRow("23") << 23 << "AUF3";
}

void TestXFirmenID::signatureKind()
{
    QFETCH(int, company);
    QFETCH(QString, kind);
    QCOMPARE(xFirmen_Email_SignaturArt(QStringLiteral("AUF"), company), kind);
}

QNADMIN_TEST_MAIN(TestXFirmenID)
#include "tst_xfirmenid.moc"
