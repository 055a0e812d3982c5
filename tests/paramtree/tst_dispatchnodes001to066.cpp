// The dispatch entries of the nodes 1 to 66 on SQLite and MariaDB: what each
// node shows, stores and journals, and that a refused write leaves the rows as
// they were.
#include "dialogs/CheckListDialog.h"
#include "dialogs/DInputPara.h"
#include "dialogs/DTextAutoZusatzKapitel.h"
#include "lib/db/AdoQuery.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibParamAdo.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <variant>

using namespace dispatch;
using namespace dispatchtest;
using testsupport::ScopedFakeUi;

namespace {

// Turns the event word of a data row into the kind of write a trigger refuses. Any text other than
// INSERT or UPDATE, the empty string included, comes out as Delete, so the tests that take the
// word from a row call this only after checking that it is not empty.
testsupport::WriteKind writeKind(const QString& statement)
{
    return statement == QLatin1String("INSERT")   ? testsupport::WriteKind::Insert
           : statement == QLatin1String("UPDATE") ? testsupport::WriteKind::Update
                                                  : testsupport::WriteKind::Delete;
}

// Builds a statement for one parameter row. The number is pasted without quotes, so the default
// text NULL becomes a real SQL NULL, while ("AUTODISPO","X","4") gives VALUES ('AUTODISPO','X',4).
// Name and variant go between quotes unescaped: neither may contain an apostrophe. Rows that need
// other columns are written out as full statements in the tests.
QString insertParam(const QString& name, const QString& variant, const QString& int1 = QStringLiteral("NULL"))
{
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1) VALUES ('%1','%2',%3)")
        .arg(name, variant, int1);
}

} // namespace

// Qt Test calls each private slot as a test and the slot of the same name with _data before it to
// fill the rows. The class holds no fields: a test that needs a database builds its own
// DispatchHarness and ScopedFakeUi, so no rows, triggers or expected messages pass from one test
// to the next and their order does not matter.
class TestDispatchNodes001to066 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test reads global data from this slot and repeats each test function for each global row,
    // combined with the function's own rows. The column set up here is the one the tests fetch
    // with QFETCH_GLOBAL as backend; without it those fetches would fail.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void entriesOfTheRange_data();
    void entriesOfTheRange();
    void secondEntryForANodeRefused();

    void numberInputs_data();
    void numberInputs();
    void nextOrderNumber_data();
    void nextOrderNumber();
    void severalValues_data();
    void severalValues();
    void orderTimesJournal();
    void refusedNumberKeepsTheDialogOpen();

    void yesNoEntries_data();
    void yesNoEntries();
    void articleNumbers_data();
    void articleNumbers();
    void multiWarehouse_data();
    void multiWarehouse();

    void storedValueOutsideTheItems();
    void choices_data();
    void choices();

    void folders_data();
    void folders();
    void standardFont();
    void chapterPrintFlag_data();
    void chapterPrintFlag();
    void accountsMessage();

    void clickedInTheTree();
};

// ---- the table ----------------------------------------------------------------

void TestDispatchNodes001to066::entriesOfTheRange_data()
{
    // Expected kind of entry by node number. Nodes 40 to 51, 54 and 66 are in none of the lists
    // and so have no key; addRangeRows receives the range and the map and decides what is expected
    // of them. A node put into two lists would silently keep the later kind, because the
    // assignment overwrites, so a node that changes its kind must be moved, not copied.
    QMap<int, int> patterns;
    for (int n : {1, 2, 3, 14, 17, 22, 24, 25, 26, 28, 32, 33, 34})
        patterns[n] = Input;
    for (int n : {4, 5, 10, 18, 19, 20, 21, 29, 30, 31, 37, 39, 60, 61, 62, 63, 64, 65})
        patterns[n] = Editor;
    for (int n : {7, 8, 11, 12, 13, 15, 16, 35, 38, 52, 53, 56, 57, 58})
        patterns[n] = YesNo;
    for (int n : {6, 9, 27})
        patterns[n] = Picker;
    for (int n : {23, 55, 59})
        patterns[n] = Choice;
    patterns[36] = Message;
    addRangeRows(1, 66, patterns);
}

// Compares only the kind of the entry and opens neither a database nor a dialog. What an entry
// does is tested by the functions below; this one notices a node that gets lost or changes its
// kind.
void TestDispatchNodes001to066::entriesOfTheRange()
{
    QFETCH(int, node);
    QFETCH(int, pattern);
    QCOMPARE(entryPattern(node), pattern);
}

// A node number may be added to a table once. The second add must throw std::logic_error and leave
// the first entry in place, so a number used twice by mistake shows up as an error when the table
// is built and does not replace a working entry.
void TestDispatchNodes001to066::secondEntryForANodeRefused()
{
    DispatchTable table;
    table.add(36, MessageSpec{QStringLiteral("erste")});
    QVERIFY_THROWS_EXCEPTION(std::logic_error, table.add(36, MessageSpec{QStringLiteral("zweite")}));
    // Reads back the entry after the refused add: the text must still be that of the first.
    // std::get also checks the kind, since it throws if the entry held something other than a
    // MessageSpec.
    QCOMPARE(std::get<MessageSpec>(*table.find(36)).text, QStringLiteral("erste"));
    // Every node of the range is in the program's table once: adding them again is refused.
    DispatchTable program = standardDispatchTable();
    // Both fillers run on the same, already complete table and both have to throw. This also
    // proves that the standard table contains at least one node of each filler.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, addEntries001to066(program));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, addEditorOpeners(program));
}

// ---- inputs -------------------------------------------------------------------

void TestDispatchNodes001to066::numberInputs_data()
{
    // The values of a row are matched to these columns by position and type. A value for a
    // QVariant column must therefore be streamed as a QVariant, as in QVariant(1001); a plain 1001
    // would be an int and not fit. String literals are taken as QString by Qt Test.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QVariant>("stored"); // invalid: no row
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected"); // invalid: refused, the row as before
    QTest::addColumn<QString>("message");   // the refusal shown
    QTest::addColumn<bool>("refuseWrite");
    // One invalid QVariant serves two columns: under "stored" it means that no row exists before,
    // under "expected" that the input is refused and the row must stay as it was.
    const QVariant none;
    const QString noText;
    // Without a row the field shows 1. Typing 1001 has to create the row, so afterwards the name
    // has two rows: the new one and the neighbour that the test adds.
    QTest::newRow("1 no row shows 1") << 1 << "LiefSchNr"
                                      << "1" << none << "Nächste Nummer:" << noText << "1"
                                      << "1001" << QVariant(1001) << noText << false;
    // The label is the caption handed to the run, "Knoten", with a colon added. Node 1 above has a
    // fixed label of its own instead and ignores the caption there.
    QTest::newRow("2 label from the node") << 2 << "AuftrNr"
                                           << "Vermietung" << QVariant(17) << "Knoten:" << noText << "17"
                                           << "18" << QVariant(18) << noText << false;
    QTest::newRow("3") << 3 << "RechNr"
                       << "1" << QVariant(40) << "Knoten:" << noText << "40"
                       << "41" << QVariant(41) << noText << false;
    QTest::newRow("14") << 14 << "AdrNr"
                        << "Nummer" << none << "Knoten:" << noText << "1"
                        << "500" << QVariant(500) << noText << false;
    // This entry differs twice from its neighbours: the caption is used as label without a colon,
    // and a missing row shows 2 instead of 1.
    QTest::newRow("26 label without colon, default 2") << 26 << "RechPoKomma"
                                                       << "1" << none << "Knoten" << noText << "2"
                                                       << "3" << QVariant(3) << noText << false;
    QTest::newRow("32 days before") << 32 << "EingRech"
                                    << "RechDat" << none << "Anzahl Tage vom Tagesdatum +/-:"
                                    << "Standard: -3 Tage, also 3 Tage VOR dem aktuellen Tagesdatum!"
                                    << "-3"
                                    << "-5" << QVariant(-5) << noText << false;
    // An emptied field counts as the number 0 and not as a refusal: the stored 14 becomes 0 and
    // the change is journaled.
    QTest::newRow("33 empty gives 0")
        << 33 << "EingRech"
        << "FaelligDat" << QVariant(14) << "Anzahl Tage vom Tagesdatum +:"
        << "Standard: 10 Tage, also Standard-Fälligkeit 10 Tage NACH dem aktuellen Tagesdatum!"
        << "14"
        << "" << QVariant(0) << noText << false;
    QTest::newRow("34 no row shows 10")
        << 34 << "EingRech"
        << "ZahlDat" << none << "Anzahl Tage vom Tagesdatum +:"
        << "Standard: 10 Tage, also Standard-Zahldatum 10 Tage NACH dem aktuellen Tagesdatum!"
        << "10"
        << "12" << QVariant(12) << noText << false;
    // The refusal quotes the typed text and the label without its trailing colon: "Nächste
    // Nummer:" becomes "Nächste Nummer". The 5 stays stored and nothing is journaled.
    QTest::newRow("1 letters refused") << 1 << "LiefSchNr"
                                       << "1" << QVariant(5) << "Nächste Nummer:" << noText << "5"
                                       << "12a" << none
                                       << "\"12a\" ist keine gültige Zahl für \"Nächste Nummer\": erwartet "
                                          "wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma)."
                                       << false;
    QTest::newRow("32 letters refused")
        << 32 << "EingRech"
        << "RechDat" << QVariant(-3) << "Anzahl Tage vom Tagesdatum +/-:"
        << "Standard: -3 Tage, also 3 Tage VOR dem aktuellen Tagesdatum!"
        << "-3"
        << "drei" << none
        << "\"drei\" ist keine gültige Zahl für \"Anzahl Tage vom Tagesdatum +/-\": erwartet wird eine ganze "
           "Zahl (nur Ziffern, ohne Punkt und Komma)."
        << false;
    // Here the typed 18 is a valid number and it is the database that refuses the write. The
    // message is then the text of the refusal, and the 17 must still be stored.
    QTest::newRow("2 write refused") << 2 << "AuftrNr"
                                     << "Vermietung" << QVariant(17) << "Knoten:" << noText << "17"
                                     << "18" << none << kRefused << true;
    QTest::newRow("26 write refused") << 26 << "RechPoKomma"
                                      << "1" << QVariant(2) << "Knoten" << noText << "2"
                                      << "4" << none << kRefused << true;
}

// Runs one number entry from the opened dialog to the stored row. Rows, triggers and the expected
// message are set up before the run, the script looks at the dialog and types, and only afterwards
// are the dialog texts, the row and the journal compared. A failed compare inside the script would
// leave just the lambda, which is why the script only collects.
void TestDispatchNodes001to066::numberInputs()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QVariant, stored);
    QFETCH(QString, label);
    QFETCH(QString, hint);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    QFETCH(QString, message);
    QFETCH(bool, refuseWrite);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (stored.isValid())
        h.exec(insertParam(name, variant, stored.toString()));
    // A second row with the same name but another variant. A write whose condition forgot the
    // variant would change its 99, which is checked at the end.
    h.exec(insertParam(name, QStringLiteral("NACHBAR"), QStringLiteral("99")));
    // Both kinds are refused because an entry can store by changing its row or by inserting one.
    // With only one trigger the test would depend on which way the entry takes.
    if (refuseWrite) {
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofName(name));
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName(name));
    }
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    QString seenLabel, seenHint, seenValue, seenHeading;
    // The script is called with the dialog the entry opens and its return value acts as the result
    // of that dialog. It writes to locals by reference, so they must live until the run is over.
    // The static_cast does not check the type: the entry must open a TDlgInputPara.
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        seenLabel = input.label(1)->text();
        seenHint = input.labHinweis->text();
        seenValue = input.input(1)->text();
        seenHeading = input.labText->text();
        return typeInputs({typed})(dlg);
    });
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seenLabel, label);
    QCOMPARE(seenHint, hint);
    QCOMPARE(seenValue, shown);
    QCOMPARE(seenHeading, QStringLiteral("Knoten eingeben"));
    const QVariant after = h.value("PARAMINT1", name, variant);
    // An expected value means one stored number and one journal text. Otherwise the row must be as
    // before; isNull is compared as well as the number, because toInt gives 0 for a missing value
    // and for a stored 0 alike.
    if (expected.isValid()) {
        QCOMPARE(after.toInt(), expected.toInt());
        QCOMPARE(h.journalTexts(), QStringList{kChanged});
    } else {
        QCOMPARE(after.isNull(), stored.isNull());
        QCOMPARE(after.toInt(), stored.toInt());
        QVERIFY(h.journal.isEmpty());
    }
    QCOMPARE(h.value("PARAMINT1", name, "NACHBAR").toInt(), 99);
    // One row is the neighbour, the second the row of the entry, whether it was there before or
    // has just been created. A larger count would mean that the entry inserted a duplicate instead
    // of changing its row.
    QCOMPARE(h.paramCount("PARAMNAME='" + name.toUpper() + "'"),
             stored.isValid() || expected.isValid() ? 2 : 1);
}

// Shows when the next order number is taken from the existing orders. Only a stored value of 0 or
// below asks for the highest order plus 1; a missing row gives 1 even though an order 40 exists.
void TestDispatchNodes001to066::nextOrderNumber_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: no row
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no row: 1") << QVariant() << QStringList{"40"} << "1";
    QTest::newRow("stored 5 stays") << QVariant(5) << QStringList{"40"} << "5";
    // The third order has no number. It must not disturb the maximum: of 40, 41 and NULL the
    // highest is 41, so the field shows 42.
    QTest::newRow("stored 0: highest order + 1") << QVariant(0) << QStringList{"40", "41", "NULL"} << "42";
    QTest::newRow("stored -2: highest order + 1") << QVariant(-2) << QStringList{"7"} << "8";
    // With no orders there is no maximum to add to; the entry has to turn that into 1 and not into
    // an empty field.
    QTest::newRow("stored 0, no orders: 1") << QVariant(0) << QStringList() << "1";
}

// The script types nothing and only confirms, so the number proposed in the field is the one that
// gets stored. This ties the value shown and the row together: both are compared with the same
// text.
void TestDispatchNodes001to066::nextOrderNumber()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(QVariant, stored);
    QFETCH(QStringList, orders);
    QFETCH(QString, shown);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (stored.isValid())
        h.exec(insertParam("BESTNR", "0", stored.toString()));
    // The order number is pasted into the statement as it stands, which lets the data row pass the
    // word NULL to create an order without a number.
    for (const QString& order : orders)
        h.exec("INSERT INTO ~BESTKO (BESTNR) VALUES (" + order + ")");
    QString seen;
    h.script([&](QDialog& dlg) {
        seen = static_cast<TDlgInputPara&>(dlg).input(1)->text();
        return kResultSaved;
    });
    h.run(24, QStringLiteral("Nächste Bestellnummer"));
    QCOMPARE(seen, shown);
    QCOMPARE(h.value("PARAMINT1", "BESTNR", "0").toString(), shown);
    // A stored number left as shown is not written again, nor journaled.
    QCOMPARE(h.journalTexts(), shown == stored.toString() ? QStringList() : QStringList{kChanged});
}

// Entries with more than one value: prefills, one write, every field checked first.
void TestDispatchNodes001to066::severalValues_data()
{
    // The lists for labels, shown and typed run in parallel, one element for each field of the
    // dialog. The expected rows are written as text, for example "1:12|4|10" for variant 1 with
    // the three numbers 12, 4 and 10.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("setup"); // statement run before, may be empty
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("rows"); // "VARIANT:col1|col2|..." after
    QTest::addColumn<QString>("message");  // refusal shown
    const QStringList lengths{
        "Länge Artikelnr. (max.20):", "Länge Lfd.Nr. (max.4):", "Länge Inv.Nr. (max.14):"};
    const QString lengthsRow =
        "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMINT2,PARAMINT3) VALUES "
        "('NRLAENGE','1',8,3,6)";
    QTest::newRow("25 no row") << 25 << "NrLaenge" << QString() << lengths << QStringList{"0", "0", "0"}
                               << QStringList{"12", "4", "10"} << QStringList{"1:12|4|10"} << QString();
    // The emptied third field is stored as 0 and not refused. The second field is typed as it was,
    // 3, and stays 3 in the row.
    QTest::newRow("25 stored, third as text may be empty")
        << 25 << "NrLaenge" << lengthsRow << lengths << QStringList{"8", "3", "6"}
        << QStringList{"9", "3", ""} << QStringList{"1:9|3|0"} << QString();
    // The first two inputs are valid and only the third is wrong, yet the row keeps 8|3|6. An
    // entry that stored each field right after checking it would leave 9|4|6 behind, and this row
    // would fail.
    QTest::newRow("25 third field refused before any write")
        << 25 << "NrLaenge" << lengthsRow << lengths << QStringList{"8", "3", "6"}
        << QStringList{"9", "4", "x"} << QStringList{"1:8|3|6"}
        << "\"x\" ist keine gültige Zahl für \"Länge Inv.Nr. (max.14)\": erwartet wird eine ganze Zahl (nur "
           "Ziffern, ohne Punkt und Komma).";
    QTest::newRow("28 no row shows D")
        << 28 << "Sprache" << QString() << QStringList{"Standard-Sprache (D/E/F/I...):"} << QStringList{"D"}
        << QStringList{"E"} << QStringList{"1:E"} << QString();
    // The factor is shown and typed with a decimal comma and four places, but stored as a number:
    // "1,1234" becomes 1.1234. Without a row the field shows 10,0000.
    QTest::newRow("22 German factor")
        << 22 << "GKZuschlag" << QString() << QStringList{"Gemeinkostenzuschl.Faktor :"}
        << QStringList{"10,0000"} << QStringList{"1,1234"} << QStringList{"MIETE:1.1234"} << QString();
    // A point is refused instead of being read as a decimal sign or dropped as a thousands
    // separator, which would turn 2.5 into 25. The stored 1.2 is shown as 1,2000 and stays.
    QTest::newRow("22 point refused")
        << 22 << "GKZuschlag"
        << "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMFLOAT1) VALUES ('GKZUSCHLAG','MIETE',1.2)"
        << QStringList{"Gemeinkostenzuschl.Faktor :"} << QStringList{"1,2000"} << QStringList{"2.5"}
        << QStringList{"MIETE:1.2"}
        << "\"2.5\" ist keine gültige Zahl für \"Gemeinkostenzuschl.Faktor\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
    QTest::newRow("22 letters refused")
        << 22 << "GKZuschlag"
        << "INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMFLOAT1) VALUES ('GKZUSCHLAG','MIETE',1.2)"
        << QStringList{"Gemeinkostenzuschl.Faktor :"} << QStringList{"1,2000"} << QStringList{"1,1x"}
        << QStringList{"MIETE:1.2"}
        << "\"1,1x\" ist keine gültige Zahl für \"Gemeinkostenzuschl.Faktor\": erwartet wird eine Zahl; das "
           "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.";
}

// Same course as numberInputs, but for one to three fields. The number of labels in the data row
// says how many fields are read, so a row may not list more labels than the dialog has fields.
// Fields are counted from 1, as in label(1) and input(1).
void TestDispatchNodes001to066::severalValues()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, setup);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    if (!setup.isEmpty())
        h.exec(setup);
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    QStringList seenLabels, seenValues;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        for (int i = 1; i <= labels.size(); ++i) {
            seenLabels << input.label(i)->text();
            seenValues << input.input(i)->text();
        }
        return typeInputs(typed)(dlg);
    });
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seenLabels, labels);
    QCOMPARE(seenValues, shown);
    QStringList columns;
    // The entries store in different columns: node 25 in three whole numbers, node 22 in a
    // floating-point number and the remaining one, node 28, in a text. A data row for another node
    // needs its columns added here, otherwise its text column is compared.
    if (node == 25)
        columns = {"PARAMINT1", "PARAMINT2", "PARAMINT3"};
    else if (node == 22)
        columns = {"PARAMFLOAT1"};
    else
        columns = {"PARAMTEXT1"};
    QStringList after;
    // A row comes as "variant:value"; only the part before the first colon is used and the columns
    // are then read one by one. Going through all rows of the name also reveals an extra row that
    // an entry inserted by mistake.
    for (const QString& variantRow : h.rows(name, "PARAMVARIANTE")) {
        const QString variant = variantRow.section(':', 0, 0);
        QStringList values;
        for (const QString& column : columns) {
            const QVariant v = h.value(column, name, variant);
            // Floating-point values go through double and QString::number, so that both databases
            // give the same text, such as 1.1234, however they would print the column themselves.
            values << (column.startsWith("PARAMFLOAT") ? QString::number(v.toDouble()) : v.toString());
        }
        after << variant + ':' + values.join('|');
    }
    QCOMPARE(after, rows);
    if (message.isEmpty()) {
        // Node 22 adds the value to its journal text, exactly as typed and so with the comma: ":
        // 1,1234". The other entries journal only the general text. After a refusal the journal
        // must be empty.
        const QStringList expected =
            node == 22 ? QStringList{kChanged + ": " + typed.first()} : QStringList{kChanged};
        QCOMPARE(h.journalTexts(), expected);
    } else {
        QVERIFY(h.journal.isEmpty());
    }
}

// OK with a refused number keeps the dialog open with every input and the focus on
// the refused field; corrected, OK stores all three.
void TestDispatchNodes001to066::refusedNumberKeepsTheDialogOpen()
{
    // Here the script works the real OK button by mouse and keyboard instead of using typeInputs,
    // because it has to look at the dialog between two clicks on OK.
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMINT2,PARAMINT3) VALUES "
           "('NRLAENGE','1',8,3,6)");
    QStringList keptAfterRefusal;
    bool focusOnThird = false;
    // Starts at a value that differs from the expected 0, so the later compare fails if the script
    // is never run.
    int resultAfterRefusal = -1;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        // The dialog has to be shown before the keys and clicks: whether it is still open after
        // the refusal is judged by isVisible further down.
        dlg.show();
        const QStringList typed{"12", "4", "x7"};
        for (int i = 0; i < typed.size(); ++i) {
            input.input(i + 1)->setFocus();
            // The fields are prefilled with 8, 3 and 6. Selecting the content first makes the
            // typed text replace it; otherwise typing 12 into the first field would add to the 8.
            input.input(i + 1)->selectAll();
            QTest::keyClicks(input.input(i + 1), typed.at(i));
        }
        // The message must be announced before the click, because the click handles OK at once and
        // the refusal is shown before mouseClick returns.
        ui->expectMessage(mrOk,
                          "\"x7\" ist keine gültige Zahl für \"Länge Inv.Nr. (max.14)\": erwartet wird eine "
                          "ganze Zahl (nur Ziffern, ohne Punkt und Komma).",
                          MsgDlgType::Error);
        QTest::mouseClick(input.btnOK(), Qt::LeftButton);
        // A result of 0 alone does not prove that the dialog is still open, since QDialog uses 0
        // for Rejected too. The visibility taken on the next line settles it.
        resultAfterRefusal = dlg.result();
        // focusWidget names the field within the dialog that has the focus even if the window
        // itself is not the active one, so the check does not depend on the window system
        // activating the test window.
        focusOnThird = dlg.isVisible() && dlg.focusWidget() == input.input(3);
        for (int i = 1; i <= 3; ++i)
            keptAfterRefusal << input.input(i)->text();
        // Only a 7 is typed and 7 is the value expected in the end. That works only if the refusal
        // left "x7" selected; with the cursor merely placed in the field the text would still
        // contain the x and be refused again.
        QTest::keyClicks(input.input(3), "7"); // replaces the selected refused text
        QTest::mouseClick(input.btnOK(), Qt::LeftButton);
        return dlg.result();
    });
    h.run(25, QStringLiteral("Nummernlängen"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(resultAfterRefusal, 0);
    QVERIFY(focusOnThird);
    QCOMPARE(keptAfterRefusal, (QStringList{"12", "4", "x7"}));
    QCOMPARE(h.value("PARAMINT1", "NrLaenge", "1").toInt(), 12);
    QCOMPARE(h.value("PARAMINT2", "NrLaenge", "1").toInt(), 4);
    QCOMPARE(h.value("PARAMINT3", "NrLaenge", "1").toInt(), 7);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// Checks the entry with three texts, which writes a more detailed journal than the others. No row
// exists before, so the fields show 08:00, 18:00 and Tage, and all three values must end up in a
// single new row.
void TestDispatchNodes001to066::orderTimesJournal()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    QStringList labels, values;
    h.script([&](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        for (int i = 1; i <= 3; ++i) {
            labels << input.label(i)->text();
            values << input.input(i)->text();
        }
        // The second value contains an apostrophe, the character that ends a text in SQL. The
        // write must get through with it, and the journal must show the value in the form in which
        // it was stored.
        return typeInputs({"07:30", "O'Clock", "Tage"})(dlg);
    });
    h.run(17, QStringLiteral("Arbeitszeit"));
    QCOMPARE(
        labels,
        (QStringList{"Uhrzeit VON (Mit : angeben!):", "Uhrzeit BIS (Mit : angeben!):", "Standard-Einheit:"}));
    QCOMPARE(values, (QStringList{"08:00", "18:00", "Tage"}));
    QCOMPARE(h.value("PARAMTEXT1", "AUFTR", "ZEIT").toString(), QStringLiteral("07:30"));
    QCOMPARE(h.value("PARAMTEXT3", "AUFTR", "ZEIT").toString(), QStringLiteral("Tage"));
    // The journal shows each value as its literal (an apostrophe as the formatter writes it).
    const QString second = h.value("PARAMTEXT2", "AUFTR", "ZEIT").toString();
    // Two journal texts are expected in this order: first the one with the column values, then the
    // general one. The expected text is put together with the value read back from the row, so the
    // test does not fix how the apostrophe is written, only that row and journal agree.
    QCOMPARE(h.journalTexts(), (QStringList{"Auftr / Zeit :  / PARAMTEXT1 = '07:30' / PARAMTEXT2 = '" +
                                                second + "' / PARAMTEXT3 = 'Tage'",
                                            kChanged}));
    QCOMPARE(h.paramCount("1=1"), 1);
}

// ---- yes/no -------------------------------------------------------------------

void TestDispatchNodes001to066::yesNoEntries_data()
{
    // "before" and "after" list the variants of the name, "after" in the order in which the
    // harness returns the rows. An empty journal text means that nothing may be journaled, as
    // after Cancel or a refused write.
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("before"); // variants of the name
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question"); // start of the text shown
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("refuse"); // event of a refusing trigger, empty: none
    const int confirm = int(MsgDlgType::Confirmation), warn = int(MsgDlgType::Warning);
    const QString q7 =
        "Doppelte Kundennummern zulassen:\r\n\r\nJa     : Doppelte Kundenummern zulassen\r\n\r\nNein : "
        "Doppelte Kundenummern NICHT zulassen";
    // For node 7 the row CHECKINDEX stands for the check against duplicates, so Yes, which allows
    // duplicates, deletes it and No inserts it. The row MAX has the same name but must outlive
    // both answers.
    QTest::newRow("7 Yes deletes the check row, MAX stays")
        << 7 << "KundenNr" << QStringList{"CHECKINDEX", "MAX"} << int(mrYes) << q7 << confirm
        << QStringList{"MAX"} << "Doppelte Kundenummern zulassen" << QString();
    QTest::newRow("7 No inserts the check row")
        << 7 << "KundenNr" << QStringList{"MAX"} << int(mrNo) << q7 << confirm
        << QStringList{"CHECKINDEX", "MAX"} << "Doppelte Kundenummern NICHT zulassen" << QString();
    // No on an existing check row must not insert a second one, nor replace it: the old value 7
    // has to be still there afterwards. The answer is journaled all the same.
    QTest::newRow("7 No keeps an existing check row")
        << 7 << "KundenNr" << QStringList{"CHECKINDEX", "MAX"} << int(mrNo) << q7 << confirm
        << QStringList{"CHECKINDEX", "MAX"} << "Doppelte Kundenummern NICHT zulassen" << QString();
    QTest::newRow("7 No refused") << 7 << "KundenNr" << QStringList{"MAX"} << int(mrNo) << q7 << confirm
                                  << QStringList{"MAX"} << QString() << "INSERT";
    QTest::newRow("7 Cancel") << 7 << "KundenNr" << QStringList{"CHECKINDEX", "MAX"} << int(mrCancel) << q7
                              << confirm << QStringList{"CHECKINDEX", "MAX"} << QString() << QString();
    QTest::newRow("8 No")
        << 8 << "LiefernNr" << QStringList{} << int(mrNo)
        << "Doppelte Lieferantennummern zulassen:\r\n\r\nJa     : Doppelte Lieferantennummern "
           "zulassen\r\n\r\nNein : Doppelte Lieferantennummern NICHT zuassen\r\n"
        << confirm << QStringList{"CHECKINDEX"} << "Doppelte Lieferantennummern NICHT zulassen" << QString();
    // Yes removes all variants of the name, "0" as well as the odd "X", and leaves just the
    // variant "1". Compare node 52 below, where the other variants have to stay.
    QTest::newRow("11 Yes, every row replaced")
        << 11 << "AutoDispo" << QStringList{"0", "X"} << int(mrYes)
        << "Wollen Sie in der Auftragsverwaltung die automatische Dispo-Prüfung?" << confirm
        << QStringList{"1"} << "AUFTRAG : Aktiviert" << QString();
    // The trigger refuses the new row, while Yes otherwise also removes the old ones. Both old
    // rows must still exist, so deleting and inserting have to succeed or fail together.
    QTest::newRow("11 Yes refused") << 11 << "AutoDispo" << QStringList{"0", "X"} << int(mrYes)
                                    << "Wollen Sie in der Auftragsverwaltung" << confirm
                                    << QStringList{"0", "X"} << QString() << "INSERT";
    QTest::newRow("12 No") << 12 << "KUNARTPREISE" << QStringList{"1"} << int(mrNo)
                           << "Wollen Sie die Kunden-/Artikelpreise verwenden?" << confirm << QStringList{"0"}
                           << "Dieser Parameter wurde deaktiviert" << QString();
    QTest::newRow("13 Yes") << 13 << "AdrNrIstKundNr" << QStringList{} << int(mrYes)
                            << "Wollen Sie die Adressnummer als Kundennummer verwenden?" << confirm
                            << QStringList{"1"} << "Adressnummer als Kundennummer verwenden" << QString();
    QTest::newRow("15 No") << 15 << "AufErfBearbLeer" << QStringList{"1"} << int(mrNo)
                           << "Bearbeiter*in in einem neuen Auftrag leer lassen:\r\n\r\nJa      : " << warn
                           << QStringList{"0"} << "Bearbeiter wird mit aktuellem Benutzer gefüllt"
                           << QString();
    QTest::newRow("35 Yes") << 35 << "WaKoLoeschen" << QStringList{"0"} << int(mrYes)
                            << "Warenkorb eines Auftrag nach der Benutzung löschen?\r\nDas verhindert" << warn
                            << QStringList{"1"} << "Warenkorb eines Auftrag nach der Benutzung löschen"
                            << QString();
    QTest::newRow("38 No") << 38 << "TERMANAGAB" << QStringList{"1"} << int(mrNo)
                           << "Eintrag in das Auftragsbuch einfügen,\r\nwenn der Status AUFTRAG vergeben "
                              "wird:\r\n\r\nJa    : Eintrag"
                           << warn << QStringList{"0"} << "Kein Eintrag in Auftragsbuch" << QString();
    QTest::newRow("52 Yes keeps the other variants")
        << 52 << "KALENDER" << QStringList{"1"} << int(mrYes)
        << "Benutzernamen in den Terminen als Ordnernamen verwenden?\r\nTermine" << confirm
        << QStringList{"1", "USERORDNER"} << "Benutzernamen in den Terminen als Ordnernamen verwenden!"
        << QString();
    // Two rows before, one after: No takes away USERORDNER and must leave the variant "1" with its
    // value. A delete by name alone would empty both.
    QTest::newRow("52 No deletes only its variant")
        << 52 << "KALENDER" << QStringList{"1", "USERORDNER"} << int(mrNo) << "Benutzernamen in den Terminen"
        << confirm << QStringList{"1"} << "Benutzernamen in den Terminen als Ordnernamen NICHT verwenden!"
        << QString();
    QTest::newRow("56 Yes") << 56 << "TrmNeuZtBisVon" << QStringList{} << int(mrYes)
                            << "Bei einem neuen Auftragstermin die \"Zeit-Bis\"\r\nauf \"Zeit-Von\""
                            << confirm << QStringList{"1"} << "Dieser Parameter wurde aktiviert" << QString();
    QTest::newRow("57 Yes refused keeps the row")
        << 57 << "KUNDENARTNR" << QStringList{"2"} << int(mrYes) << "Wollen Sie die Bestellnummer\r\nin"
        << confirm << QStringList{"2"} << QString() << "INSERT";
    // Of the variants "1" and "2" only "1" belongs to this entry. No deletes it and writes no "0"
    // in its place, unlike node 12 above.
    QTest::newRow("58 No")
        << 58 << "ARTEK" << QStringList{"1", "2"} << int(mrNo)
        << "Wollen Sie das Feld \"Aktueller EK\" anstelle von \"Durchschn.EK\"\r\nin" << confirm
        << QStringList{"2"}
        << "AUFTRAG: das Feld \"Aktueller EK\" anstelle von \"Durchschn.EK\" NICHT verwenden" << QString();
}

// Expects the question and, with a refusing trigger, the error after it; both are queued before
// the run in the order in which they appear. Afterwards the remaining variants, their values, the
// neighbour and the journal are compared.
void TestDispatchNodes001to066::yesNoEntries()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QStringList, before);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(int, type);
    QFETCH(QStringList, after);
    QFETCH(QString, journal);
    QFETCH(QString, refuse);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Each row set up here carries the number 7. An entry inserts its own rows without a number,
    // so the 7 later tells a row that was kept from one that was deleted and written again.
    for (const QString& variant : before)
        h.exec(insertParam(name, variant, "7"));
    // A row of a completely different name, which catches a delete without a condition on the
    // name.
    h.exec(insertParam("NACHBAR", "1"));
    if (!refuse.isEmpty())
        h.refuseWrites("JYVPARAM", writeKind(refuse), ofName(name));
    ui->expectMessage(answer, question, MsgDlgType(type));
    if (!refuse.isEmpty())
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    // The data rows hold only the start of longer questions, so the text is compared by its
    // beginning. The buttons are checked separately: Cancel has to be offered next to Yes and No.
    QVERIFY(ui->messages().first().text.startsWith(question));
    QCOMPARE(ui->messages().first().buttons, mbYesNoCancel);
    QStringList variants;
    for (const QString& row : h.rows(name))
        variants << row.section(':', 0, 0);
    QCOMPARE(variants, after);
    // Rows kept keep their values; new ones carry none.
    for (const QString& row : h.rows(name))
        QCOMPARE(row.section(':', 1), before.contains(row.section(':', 0, 0)) ? QString("7") : QString());
    QCOMPARE(h.paramCount("PARAMNAME='NACHBAR'"), 1);
    QCOMPARE(h.journalTexts(), journal.isEmpty() ? QStringList() : QStringList{journal});
    // Only a check row that the entry inserted itself has the description. The row set up by the
    // test has none, and the empty text expected for it shows that the entry did not touch it.
    if (node == 7 && answer == mrNo && refuse.isEmpty())
        QCOMPARE(h.value("BESCHREIBUNG", name, "CheckIndex").toString(),
                 before.contains("CHECKINDEX") ? QString()
                                               : QStringLiteral("Kundennummern-Eindeutigkeits Prüfung"));
}

// Covers an entry that asks first and then, after Yes, opens a dialog for four widths. It works on
// two names, AUTOARTNR for the widths and AUTOARTNRNUMER for a second row, and both appear in the
// expected rows so that a half-finished change is noticed.
void TestDispatchNodes001to066::articleNumbers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("typed"); // empty: the widths dialog cancelled
    QTest::addColumn<QString>("refuse");    // event of a refusing trigger on AUTOARTNRNUMER
    QTest::addColumn<QStringList>("rows");  // NAME/VARIANT:PARAMINT1..4 after
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QString>("message");
    const QStringList before{"AUTOARTNR/GRUPPE:2|3|4|5", "AUTOARTNRNUMER/1:9|0|0|0"};
    // Only the widths change, from 2|3|4|5 to 3|2|2|4, in the order of the fields. The 9 in
    // AUTOARTNRNUMER must survive a new choice of widths.
    QTest::newRow("Yes with four widths")
        << int(mrYes) << QStringList{"3", "2", "2", "4"} << QString()
        << QStringList{"AUTOARTNR/GRUPPE:3|2|2|4", "AUTOARTNRNUMER/1:9|0|0|0"}
        << QStringList{"Artikelnummer wird automatisch erzeugt"} << QString();
    // Yes alone stores nothing: if the widths dialog is then cancelled, both rows stay and no
    // journal text is written.
    QTest::newRow("Yes, then Abbrechen")
        << int(mrYes) << QStringList() << QString() << before << QStringList() << QString();
    QTest::newRow("Yes, a letter refused before any write")
        << int(mrYes) << QStringList{"3", "2", "2", "x"} << QString() << before << QStringList()
        << "\"x\" ist keine gültige Zahl für \"Breite laufende Nummer (max.5)\": erwartet wird eine ganze "
           "Zahl (nur Ziffern, ohne Punkt und Komma).";
    QTest::newRow("No deletes both names")
        << int(mrNo) << QStringList() << QString() << QStringList()
        << QStringList{"Artikelnummer muss manuell angegeben werden"} << QString();
    // The trigger sits on AUTOARTNRNUMER only, so deleting the widths alone would be allowed. That
    // the widths are expected to be there as well means that the two deletes must take effect
    // together or not at all.
    QTest::newRow("No refused midway")
        << int(mrNo) << QStringList() << "DELETE" << before << QStringList() << kRefused;
    QTest::newRow("Cancel") << int(mrCancel) << QStringList() << QString() << before << QStringList()
                            << QString();
}

// The question is expected for each answer, the widths dialog only after Yes. An empty "typed"
// list together with Yes means that the dialog is cancelled, not that empty fields are confirmed.
void TestDispatchNodes001to066::articleNumbers()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, answer);
    QFETCH(QStringList, typed);
    QFETCH(QString, refuse);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, journal);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMINT2,PARAMINT3,PARAMINT4) VALUES "
           "('AUTOARTNR','GRUPPE',2,3,4,5)");
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMINT2,PARAMINT3,PARAMINT4) VALUES "
           "('AUTOARTNRNUMER','1',9,0,0,0)");
    // ARTNR looks like the two names of the entry but does not belong to it. It must still be
    // there after No, which would not hold if the entry deleted by a part of the name.
    h.exec(insertParam("ARTNR", "1", "1"));
    if (!refuse.isEmpty())
        h.refuseWrites("JYVPARAM", writeKind(refuse), ofName("AUTOARTNRNUMER", "OLD"));
    ui->expectMessage(
        answer,
        "Artikelnummer vom Programm automatisch\r\nanhand der Gruppen-Sort.-Kennzeichen vergeben "
        "lassen?\r\n\r\nJa      : Artikelnummer wird automatisch erzeugt\r\nNein : Artikelnummer muss "
        "manuell angegeben werden",
        MsgDlgType::Warning);
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    QStringList shown;
    // A script is set only for Yes, because the other answers open no dialog. With No or Cancel
    // "shown" stays empty and is not compared.
    if (answer == mrYes)
        h.script([&](QDialog& dlg) {
            auto& input = static_cast<TDlgInputPara&>(dlg);
            shown << input.windowTitle() << input.labText->text() << input.labHinweis->text();
            for (int i = 1; i <= 4; ++i)
                shown << input.label(i)->text() + '=' + input.input(i)->text();
            return typed.isEmpty() ? kResultCancelled : typeInputs(typed)(dlg);
        });
    h.run(16, QStringLiteral("Automatische Artikelnummer"));
    QVERIFY(ui->verifyAllConsumed());
    if (answer == mrYes)
        QCOMPARE(shown,
                 (QStringList{
                     "Breite (Stellenanzahl) für die Gruppen-Sortierkennzeichen:",
                     "Breite (Stellenanzahl) für die Gruppen-Sortierkennzeichen: eingeben",
                     "Legen Sie hier die Breite (Stellenzahl) für die verschiedenen Bereiche fest. Bei der "
                     "Nummernvergabe werden die Bereiche jeweils links mit Nullen aufgefüllt.",
                     "Breite Obergruppe (max.5):=2", "Breite Gruppe (max.5):=3",
                     "Breite Untergruppe (max.5)=4", "Breite laufende Nummer (max.5)=5"}));
    QStringList after;
    // The names are read in a fixed order, so the result can be compared with the data row as one
    // list. Reading the four columns of each row gives texts such as "AUTOARTNR/GRUPPE:3|2|2|4";
    // after a successful No the list is empty.
    for (const QString& name : QStringList{"AUTOARTNR", "AUTOARTNRNUMER"})
        for (const QString& row : h.rows(name)) {
            const QString variant = row.section(':', 0, 0);
            QStringList values;
            for (const char* column : {"PARAMINT1", "PARAMINT2", "PARAMINT3", "PARAMINT4"})
                values << h.value(column, name, variant).toString();
            after << name + '/' + variant + ':' + values.join('|');
        }
    QCOMPARE(after, rows);
    QCOMPARE(h.paramCount("PARAMNAME='ARTNR'"), 1);
    QCOMPARE(h.journalTexts(), journal);
}

// The rows differ in whether a branch exists. Without one, switching on must also create the
// branch STND and give it to the users who have none; with one, the users are left alone even if
// they have no branch.
void TestDispatchNodes001to066::multiWarehouse_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("branches");
    QTest::addColumn<bool>("refuseUpdate");
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<QStringList>("branchesAfter");
    QTest::addColumn<QStringList>("usersAfter"); // KURZNAME:FILIALE
    QTest::addColumn<QStringList>("journal");
    // Users A and B have no branch, A with NULL and B with an empty text, which both read as "A:"
    // and "B:" here. C already has HH and must keep it in each case.
    const QStringList untouched{"A:", "B:", "C:HH"};
    const QStringList given{"A:STND", "B:STND", "C:HH"};
    QTest::newRow("Yes without a branch") << int(mrYes) << QStringList() << false << true
                                          << QStringList{"STND"} << given << QStringList{"Wurde aktiviert"};
    QTest::newRow("Yes with a branch") << int(mrYes) << QStringList{"01"} << false << true
                                       << QStringList{"01"} << untouched << QStringList{"Wurde aktiviert"};
    QTest::newRow("No") << int(mrNo) << QStringList() << false << false << QStringList() << untouched
                        << QStringList{"Wurde deaktiviert"};
    // The branch would be created before or along with the user update that is refused. Afterwards
    // there must be neither a branch nor the switch nor a journal text, so all steps of switching
    // on belong together.
    QTest::newRow("Yes, user update refused")
        << int(mrYes) << QStringList() << true << false << QStringList() << untouched << QStringList();
}

// Sets up branches, users and parameter rows, answers the question and then reads all three tables
// back. If the branch was created, the entry is run once more on the result to show that it
// creates nothing twice.
void TestDispatchNodes001to066::multiWarehouse()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, answer);
    QFETCH(QStringList, branches);
    QFETCH(bool, refuseUpdate);
    QFETCH(bool, switchedOn);
    QFETCH(QStringList, branchesAfter);
    QFETCH(QStringList, usersAfter);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    for (const QString& branch : branches)
        h.exec("INSERT INTO ~FILIALEN (FILIALE,BEZEICHNUNG) VALUES ('" + branch + "','Zentrale')");
    h.exec("INSERT INTO ~JYVUSER (KURZNAME,FILIALE) VALUES ('A',NULL)");
    h.exec("INSERT INTO ~JYVUSER (KURZNAME,FILIALE) VALUES ('B','')");
    h.exec("INSERT INTO ~JYVUSER (KURZNAME,FILIALE) VALUES ('C','HH')");
    // Variant "2" belongs to the same name but not to this switch; it must still be there after
    // Yes as well as after No. The variant "1" is added only for No, so that switching off has a
    // row to remove.
    h.exec(insertParam("MULTILAGER", "2"));
    if (answer == mrNo)
        h.exec(insertParam("MULTILAGER", "1"));
    // The condition refuses only a write that sets the branch to STND, the very step that follows
    // the missing branch. Other changes to users would pass.
    if (refuseUpdate)
        h.refuseWrites("JYVUSER", testsupport::WriteKind::Update, "NEW.FILIALE='STND'");
    const QString question =
        "MultiLager-System aktivieren?\r\n\r\nDen Benutzer*innen müssen Lager zugewiesen werden "
        "(Benutzerverwaltung).\r\n\r\nBenutzer*innen müssen bei der Anmeldung das Lager "
        "bestätigen oder ein anderes Lager auswählen!\r\n\r\nNein: MultiLager ausschalten!";
    // The extra notice appears only if the branch was really created: none existed, the answer was
    // Yes and the update went through. The same flag decides about the second run at the end.
    const bool created = branches.isEmpty() && answer == mrYes && !refuseUpdate;
    ui->expectMessage(answer, question, MsgDlgType::Confirmation);
    if (refuseUpdate)
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    if (created)
        ui->expectMessage(mrOk,
                          "Da es keine Filiale in den Stammdaten gibt,\r\nwurde die Filiale \"STND\" "
                          "angelegt\r\nund den Benutzer*innen zugewiesen!",
                          MsgDlgType::Information);
    h.run(53, QStringLiteral("MultiLager"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(CheckParam(h.q(), "MultiLager", "1"), switchedOn);
    QVERIFY(CheckParam(h.q(), "MultiLager", "2"));
    QStringList branchRows;
    OpenQryAdo(h.q(), QStringList{"SELECT FILIALE, BEZEICHNUNG FROM ~FILIALEN ORDER BY FILIALE"});
    for (; !h.q()->eof(); h.q()->next())
        branchRows << h.q()->fieldByName("FILIALE").asString();
    // The same query object is used for the next statement, so it is closed after each loop. The
    // loop reads field values only while eof is false.
    h.q()->close();
    QCOMPARE(branchRows, branchesAfter);
    QStringList users;
    OpenQryAdo(h.q(), QStringList{"SELECT KURZNAME, FILIALE FROM ~JYVUSER ORDER BY KURZNAME"});
    for (; !h.q()->eof(); h.q()->next())
        users << h.q()->fieldByName("KURZNAME").asString() + ':' + h.q()->fieldByName("FILIALE").asString();
    h.q()->close();
    QCOMPARE(users, usersAfter);
    QCOMPARE(h.journalTexts(), journal);
    if (created) {
        QCOMPARE(h.count("FILIALEN", "BEZEICHNUNG='Standard-Filiale'"), 1);
        // A second Yes finds the standard branch: nothing more is created or shown.
        ui->expectMessage(mrYes, question, MsgDlgType::Confirmation);
        h.run(53, QStringLiteral("MultiLager"));
        QVERIFY(ui->verifyAllConsumed());
        QCOMPARE(h.count("FILIALEN", "1=1"), 1);
        QCOMPARE(h.journalTexts(), (QStringList{"Wurde aktiviert", "Wurde aktiviert"}));
    }
}

// ---- choices ------------------------------------------------------------------

void TestDispatchNodes001to066::choices_data()
{
    // "field" is the value the main window holds in memory, "rows" what the database holds. Both
    // are given before and after, since an entry has to change them together. A "chosen" of -1
    // means cancelled.
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("field");         // the main-window field before
    QTest::addColumn<QStringList>("setup"); // statements
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<int>("chosen");       // -1: cancelled
    QTest::addColumn<QString>("refuse");   // parameter name whose writes a trigger refuses
    QTest::addColumn<QStringList>("rows"); // NAME/VARIANT:PARAMINT1 of the names of the entry
    QTest::addColumn<int>("fieldAfter");
    QTest::addColumn<bool>("autoDispo"); // bAutoDispo after (false before)
    QTest::addColumn<QStringList>("journal");
    const QString p23 = "Zeitraum für die Miet-Berechnung:";
    const QStringList i23{"Aus dem Dispo-Zeitraum", "Aus dem Veranstl.-Zeitraum",
                          "Keine Berechnung, immer 1 vorgeben"};
    const QString p55 =
        "Legen Sie hier fest, wie das Programm Unterdeckungen in der Auftragsverwaltung behandeln soll:";
    const QStringList i55{"Standard: Nur Anzeige",
                          "Erweitert: Anzeige, AutoDispo, ANFR/Fremdmenge erzeugen, ANFR im Lager verbieten"};
    const QString p59 = "Berechnung der Geräteversicherung im Auftrag";
    const QStringList i59{"Von der UNRABATTIERTEN Kalkulationssumme", "Von der RABATTIERTEN Positionssumme"};
    // Start for the rows of node 55: two variants of AUTODISPO, the switch SHORTAGE/ENHANCED at 0
    // and a neighbour SHORTAGE/OTHER that must keep its 5 whatever is chosen.
    const QStringList autoDispo{insertParam("AUTODISPO", "0"), insertParam("AUTODISPO", "X", "4"),
                                insertParam("SHORTAGE", "ENHANCED", "0"),
                                insertParam("SHORTAGE", "OTHER", "5")};
    // The items count from 0, the stored values of this entry from 1: field 1 ticks item 0, and
    // item 2 is stored as 3. Row, field and journal text all carry the 3.
    QTest::newRow("23 item 2 stores 3")
        << 23 << 1 << QStringList{insertParam("MIETEBERBASIS", "2", "8")} << p23 << i23 << 0 << 2 << QString()
        << QStringList{"MIETEBERBASIS/1:3", "MIETEBERBASIS/2:8"} << 3 << false
        << QStringList{kChanged + ": 3"};
    // Field 7 would be item 6, which does not exist, so item 0 is ticked. Confirming it stores 1
    // and brings the field back into range.
    QTest::newRow("23 field outside the items")
        << 23 << 7 << QStringList() << p23 << i23 << 0 << 0 << QString() << QStringList{"MIETEBERBASIS/1:1"}
        << 1 << false << QStringList{kChanged + ": 1"};
    QTest::newRow("23 refused") << 23 << 2 << QStringList{insertParam("MIETEBERBASIS", "1", "2")} << p23
                                << i23 << 1 << 2 << "MIETEBERBASIS" << QStringList{"MIETEBERBASIS/1:2"} << 2
                                << false << QStringList();
    // Node 55 stores the item number itself, without adding 1. Item 1 also replaces both old
    // AUTODISPO rows by the single variant "1" and sets bAutoDispo; the journal holds the text of
    // the item, not its number.
    QTest::newRow("55 item 1 switches AutoDispo on")
        << 55 << 0 << autoDispo << p55 << i55 << 0 << 1 << QString()
        << QStringList{"AUTODISPO/1:", "SHORTAGE/ENHANCED:1", "SHORTAGE/OTHER:5"} << 1 << true
        << QStringList{"AUFTRAG : " + i55.at(1)};
    QTest::newRow("55 item 0 leaves AutoDispo")
        << 55 << 1 << autoDispo << p55 << i55 << 1 << 0 << QString()
        << QStringList{"AUTODISPO/0:", "AUTODISPO/X:4", "SHORTAGE/ENHANCED:0", "SHORTAGE/OTHER:5"} << 0
        << false << QStringList{"AUFTRAG : " + i55.at(0)};
    // The refused name is AUTODISPO, the second part of the change. SHORTAGE/ENHANCED must
    // nevertheless be back at 0, and neither iShortage nor bAutoDispo may have changed, so the
    // fields have to follow the successful write.
    QTest::newRow("55 AutoDispo refused")
        << 55 << 0 << autoDispo << p55 << i55 << 0 << 1 << "AUTODISPO"
        << QStringList{"AUTODISPO/0:", "AUTODISPO/X:4", "SHORTAGE/ENHANCED:0", "SHORTAGE/OTHER:5"} << 0
        << false << QStringList();
    // Cancelling must not tidy up: item 0 is ticked for the invalid 4, but the field keeps its 4
    // and the rows stay.
    QTest::newRow("55 field outside the items, cancelled")
        << 55 << 4 << autoDispo << p55 << i55 << 0 << -1 << QString()
        << QStringList{"AUTODISPO/0:", "AUTODISPO/X:4", "SHORTAGE/ENHANCED:0", "SHORTAGE/OTHER:5"} << 4
        << false << QStringList();
    QTest::newRow("59 item 0") << 59 << 1 << QStringList{insertParam("GERVERSICH", "BERECH", "1")} << p59
                               << i59 << 1 << 0 << QString() << QStringList{"GERVERSICH/BERECH:0"} << 0
                               << false << QStringList{kChanged};
    // For node 59 a field outside the items ticks item 1, not item 0 as for nodes 23 and 55. Each
    // entry has its own fallback.
    QTest::newRow("59 field outside the items")
        << 59 << -1 << QStringList() << p59 << i59 << 1 << 1 << QString()
        << QStringList{"GERVERSICH/BERECH:1"} << 1 << false << QStringList{kChanged};
}

// Whatever the preselection comes from, a value outside the items ticks the
// "no row" item, so that OK stores a choice.
void TestDispatchNodes001to066::storedValueOutsideTheItems()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Stored is 9, while the three items below are numbered 0 to 2.
    h.exec(insertParam("WAHL", "1", "9"));
    ChoiceSpec spec;
    spec.key = {QStringLiteral("Wahl"), QStringLiteral("1")};
    spec.items = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    spec.noRowItem = 1;
    // The entry is tested in a small table of its own, with the number 200 outside the range 1 to
    // 66, and the harness is given this table to dispatch from. The table is moved, so it must not
    // be used here afterwards.
    DispatchTable table;
    table.add(200, spec);
    h.dispatcher(std::move(table));
    int ticked = -2;
    h.script([&](QDialog& dlg) {
        auto& chk = static_cast<CheckListDialog&>(dlg);
        ticked = chk.defaultValue();
        // Confirms what is already ticked, as a user does who just presses OK. The 9 is thereby
        // replaced by the 1 of the fallback item.
        chk.setResult(chk.defaultValue());
        return int(QDialog::Accepted);
    });
    h.run(200, QStringLiteral("Wahl"));
    QCOMPARE(ticked, 1);
    QCOMPARE(h.value("PARAMINT1", "Wahl", "1").toInt(), 1);
}

// Sets the main-window field and the rows, lets the script read the dialog and choose, and then
// compares rows, field and journal. A second opening at the end shows that the choice is taken up
// without a restart.
void TestDispatchNodes001to066::choices()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(int, field);
    QFETCH(QStringList, setup);
    QFETCH(QString, prompt);
    QFETCH(QStringList, items);
    QFETCH(int, preselected);
    QFETCH(int, chosen);
    QFETCH(QString, refuse);
    QFETCH(QStringList, rows);
    QFETCH(int, fieldAfter);
    QFETCH(bool, autoDispo);
    QFETCH(QStringList, journal);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Pointer to the field that belongs to the node, so one test body serves all three entries. A
    // node other than 23 and 55 falls to iGerVersichMethode; a new choice entry needs its own case
    // here.
    int ProgramState::*member = node == 23   ? &ProgramState::iMieteBerBasis
                                : node == 55 ? &ProgramState::iShortage
                                             : &ProgramState::iGerVersichMethode;
    h.state.*member = field;
    for (const QString& sql : setup)
        h.exec(sql);
    if (!refuse.isEmpty()) {
        // Inserts and updates are both refused, since the entry may use either. Deletes are let
        // through, so a part of the change can already be done when the refusal comes.
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Insert, ofName(refuse));
        h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofName(refuse));
        ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    }
    QStringList shown;
    // A start value that is neither an item nor the -1 of "nothing", so a script that was not run
    // cannot pass as a matching preselection.
    int ticked = -2;
    h.script([&](QDialog& dlg) {
        auto& chk = static_cast<CheckListDialog&>(dlg);
        shown << chk.captionTitle() << chk.prompt() << chk.items();
        ticked = chk.defaultValue();
        return chosen < 0 ? int(QDialog::Rejected) : choose(chosen)(dlg);
    });
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(shown, QStringList{"Auswahl"} << prompt << items);
    QCOMPARE(ticked, preselected);
    QStringList after;
    // All names used by the three entries are read in this order, and the expected rows follow it.
    // An entry that wrote under the name of another would therefore be noticed.
    for (const QString& name : QStringList{"MIETEBERBASIS", "AUTODISPO", "SHORTAGE", "GERVERSICH"})
        for (const QString& row : h.rows(name))
            after << name + '/' + row;
    QCOMPARE(after, rows);
    QCOMPARE(h.state.*member, fieldAfter);
    QCOMPARE(h.state.bAutoDispo, autoDispo);
    QCOMPARE(h.journalTexts(), journal);

    // Reopening preselects the item now in force.
    if (chosen >= 0 && refuse.isEmpty()) {
        // The second opening is cancelled, so it only reads. It must tick the chosen item, which
        // for node 23 means translating the stored 3 back to item 2. Cancelled and refused cases
        // are skipped because nothing new is in force there.
        h.script([&](QDialog& dlg) {
            ticked = static_cast<CheckListDialog&>(dlg).defaultValue();
            return int(QDialog::Rejected);
        });
        h.run(node, QStringLiteral("Knoten"));
        QCOMPARE(ticked, chosen);
    }
}

// ---- pickers and message ------------------------------------------------------

void TestDispatchNodes001to066::folders_data()
{
    // Paths: "<dir>" a folder that exists, "<bad>" one that cannot be made (below a
    // file), "<public>" the shared documents folder of the program.
    QTest::addColumn<int>("node");
    // The placeholders are replaced only in the test, because the temporary folder does not exist
    // yet when the rows are filled. "alt" is no path but the text of the stored row and contains
    // no placeholder, so it passes through unchanged.
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("publicUsable");
    QTest::addColumn<QString>("chosen"); // empty: cancelled
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("missingShown");
    QTest::addColumn<QString>("after"); // the field and the stored row afterwards ("alt": unchanged)
    QTest::newRow("6 cancelled") << 6 << "<dir>" << true << QString() << "<dir>" << false << "alt";
    QTest::newRow("6 chosen") << 6 << "<dir>" << true << "<dir>/neu"
                              << "<dir>" << false << "<dir>/neu";
    // The current folder does not exist and cannot be made, so the user is told and the picker
    // starts in Dokumente below the shared folder. Cancelling must leave the field at the missing
    // path and the row at "alt": the substitute start is not stored.
    QTest::newRow("6 missing folder starts in the shared documents, cancel keeps all")
        << 6 << "<bad>" << true << QString() << "<public>Dokumente" << true << "alt";
    QTest::newRow("6 Windows path is not created")
        << 6 << "D:\\Dokumente" << true << QString() << "<public>Dokumente" << true << "alt";
    // Current folder and shared folder both lie below a file, so neither can be used and the
    // picker starts at "/". A folder chosen from there is stored as usual.
    QTest::newRow("6 shared folder unusable too: the root") << 6 << "<bad>" << false << "<dir>"
                                                            << "/" << true << "<dir>";
    // The characters that are easily damaged on the way into SQL or by path conversion. The chosen
    // path must arrive unchanged both in the field and in the row.
    QTest::newRow("6 apostrophe, umlaut and backslash stored exactly")
        << 6 << "<dir>" << true << "<dir>/Doks Bär's \\ Ablage"
        << "<dir>" << false << "<dir>/Doks Bär's \\ Ablage";
    QTest::newRow("9 chosen") << 9 << "<dir>" << true << "<dir>/vorlagen"
                              << "<dir>" << false << "<dir>/vorlagen";
    QTest::newRow("9 missing folder starts in the shared documents")
        << 9 << "<bad>" << true << QString() << "<public>Dokumente" << true << "alt";
}

// Nodes 6 and 9 share this test and differ in variant and main-window field. The test follows one
// path from the current folder through the start of the picker to the stored text, with the
// folders made in a temporary directory that is removed at the end.
void TestDispatchNodes001to066::folders()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, current);
    QFETCH(bool, publicUsable);
    QFETCH(QString, chosen);
    QFETCH(QString, start);
    QFETCH(bool, missingShown);
    QFETCH(QString, after);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    // An ordinary file named "datei". No folder can be created below a file, so "datei/sub" is a
    // path that fails for certain, without relying on access rights.
    QFile blocker(temp.filePath("datei"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Takes its text by value because replace changes it in place. "<public>" ends in a slash, as
    // the program's field does here, so "<public>Dokumente" becomes the folder "public/Dokumente"
    // or, if unusable, "datei/Dokumente". An empty text stays empty and so still means cancelled.
    const auto path = [&](QString p) {
        return p.replace("<dir>", temp.path())
            .replace("<bad>", temp.filePath("datei/sub"))
            .replace("<public>", publicUsable ? temp.filePath("public") + '/' : temp.filePath("datei") + '/');
    };
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    const QString variant = node == 6 ? "Pfad" : "Vorlagen";
    QString ProgramState::*field = node == 6 ? &ProgramState::strDocDir : &ProgramState::strVorlageDir;
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1) VALUES ('DOKUMENTE','" +
           variant.toUpper() + "','alt')");
    h.state.sPublicFolder = path("<public>");
    h.state.*field = path(current);
    // Announced before the picker, since the notice about the missing folder comes first.
    if (missingShown)
        ui->expectMessage(mrOk, "Das angegebene Verzeichnis \"" + path(current) + "\" existiert nicht!",
                          MsgDlgType::Information);
    ui->expectExistingDirectory(path(chosen));
    h.run(node, QStringLiteral("Ordner"));
    QVERIFY(ui->verifyAllConsumed());
    // The picker is the last thing shown, with or without the notice before it, so the last
    // request is the one to examine: its caption is that of the node and its value the folder it
    // starts in.
    const testsupport::UiRequest request = ui->requests().last();
    QCOMPARE(request.caption, QStringLiteral("Ordner"));
    QCOMPARE(request.value, path(start));
    // "alt" in the data row means that nothing was stored. The field must then still hold the
    // current path, while the row holds "alt"; otherwise both hold the chosen path.
    const bool changed = after != "alt";
    QCOMPARE(h.state.*field, changed ? path(after) : path(current));
    QCOMPARE(h.value("PARAMTEXT1", "Dokumente", variant).toString(), path(after));
    QCOMPARE(h.journalTexts(), changed ? QStringList{kChanged} : QStringList());
    // On systems without drive letters this text is a plain relative name, and creating it would
    // leave an oddly named folder in the working directory.
    QVERIFY(!QDir("D:\\Dokumente").exists());
}

// Three runs on one database that build on each other: without a row and cancelled, with a stored
// font replaced by another, and with a refused write. The rows and the journal of one run are the
// starting point of the next, so their order must stay.
void TestDispatchNodes001to066::standardFont()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // No row: Arial 10, neither bold nor italic; cancelled writes nothing.
    ui->expectFont(std::nullopt);
    h.run(27, QStringLiteral("Schrift"));
    // The fake picker records the font it was opened with as text, which fromString turns back
    // into a font. This is how the test sees the preselection and not the font chosen.
    QFont shown;
    QVERIFY(shown.fromString(ui->requests().last().value));
    QCOMPARE(shown.family(), QStringLiteral("Arial"));
    QCOMPARE(shown.pointSize(), 10);
    QVERIFY(!shown.bold() && !shown.italic());
    QCOMPARE(h.paramCount("1=1"), 0);
    QVERIFY(h.journal.isEmpty());

    // A bold italic font stored: the dialog starts with its style too.
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1,PARAMINT2,PARAMINT3) VALUES "
           "('SCHRIFT','TEXT','Courier',12,1,1)");
    QFont plain(QStringLiteral("Liberation Serif"));
    plain.setPointSize(14);
    ui->expectFont(plain);
    ui->expectMessage(mrYes, "Die Änderung wird erst nach dem Programm-Neustart wirksam!",
                      MsgDlgType::Warning);
    h.run(27, QStringLiteral("Schrift"));
    QVERIFY(ui->verifyAllConsumed());
    // After the picker came the restart notice, so the font request is the last but one. In the
    // first run, where nothing was stored, it was the last.
    QVERIFY(shown.fromString(ui->requests().at(ui->requests().size() - 2).value));
    QCOMPARE(shown.family(), QStringLiteral("Courier"));
    QCOMPARE(shown.pointSize(), 12);
    QVERIFY(shown.bold());
    QVERIFY(shown.italic());
    QCOMPARE(ui->messages().last().buttons, MsgDlgButtons(mbYes));
    QCOMPARE(h.value("PARAMTEXT1", "Schrift", "Text").toString(), QStringLiteral("Liberation Serif"));
    QCOMPARE(h.value("PARAMINT1", "Schrift", "Text").toInt(), 14);
    // The chosen font is neither bold nor italic. The two flags must be written as 0 over the
    // stored 1; leaving them out for a plain font would keep the old style.
    QCOMPARE(h.value("PARAMINT2", "Schrift", "Text").toInt(), 0);
    QCOMPARE(h.value("PARAMINT3", "Schrift", "Text").toInt(), 0);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});

    // A refused write: the stored font as before, no restart notice, no journal row.
    h.refuseWrites("JYVPARAM", testsupport::WriteKind::Update, ofName("Schrift"));
    ui->expectFont(QFont(QStringLiteral("Courier")));
    ui->expectMessage(mrOk, kRefused, MsgDlgType::Error);
    h.run(27, QStringLiteral("Schrift"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.value("PARAMTEXT1", "Schrift", "Text").toString(), QStringLiteral("Liberation Serif"));
    QCOMPARE(h.value("PARAMINT1", "Schrift", "Text").toInt(), 14);
    QCOMPARE(h.journalTexts(), QStringList{kChanged});
}

// Text and print flag are changed separately to show that only a changed text is journaled, while
// a changed flag is stored silently. The stored text is "Zusatz" in each row.
void TestDispatchNodes001to066::chapterPrintFlag_data()
{
    QTest::addColumn<int>("flag"); // stored print flag
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("journaled");
    QTest::newRow("only the print flag changed: stored, no text change journaled")
        << 0 << "Zusatz" << 1 << 1 << false;
    QTest::newRow("only the text changed") << 1 << "Anderes" << 1 << 1 << true;
    // Blanks around the text do not count as a change: " Zusatz " is trimmed to the stored
    // "Zusatz", so there is no journal text.
    QTest::newRow("nothing changed") << 1 << " Zusatz " << 1 << 1 << false;
    QTest::newRow("flag changed, cancelled") << 0 << "Zusatz" << 1 << 2 << false;
}

// This node opens an editor dialog and not one of the simple inputs, so the script works with the
// widgets of that dialog. Afterwards text and flag are compared with the typed or the old values,
// depending on the result.
void TestDispatchNodes001to066::chapterPrintFlag()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, flag);
    QFETCH(QString, typed);
    QFETCH(int, chosen);
    QFETCH(int, result);
    QFETCH(bool, journaled);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // Makes the dialog editors known to the harness before the run; node 19 opens its dialog
    // through one of them.
    registerDialogEditors(h.factory);
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMTEXT1,PARAMINT1) VALUES "
           "('EXTRAPOSTEXT','1','Zusatz'," +
           QString::number(flag) + ")");
    h.script([&](QDialog& dlg) {
        auto& chapter = static_cast<TDlgTextAutoZusatzKapitel&>(dlg);
        chapter.editKapitelBezeichnung->setText(typed);
        chapter.setItemIndex(chosen);
        return result;
    });
    h.run(19, QStringLiteral("Zusatz-Kapitel"));
    // Only a result of 1 counts as saved. With 2 the changed flag in the widgets must be dropped
    // and the stored one stay, although the script had already set it.
    const bool saved = result == 1;
    QCOMPARE(h.value("PARAMTEXT1", "ExtraPosText", "1").toString(),
             saved ? typed.trimmed() : QString("Zusatz"));
    QCOMPARE(h.value("PARAMINT1", "ExtraPosText", "1").toInt(), saved ? chosen : flag);
    QCOMPARE(h.journalTexts(), journaled
                                   ? QStringList{"Text für autom.angelegtes Zusatz-Kapitel wurde gändert"}
                                   : QStringList());
}

// An entry that only informs. One message with a single OK button is expected, and neither a
// parameter row nor a journal entry may result. No script is set, as no other dialog belongs to
// it.
void TestDispatchNodes001to066::accountsMessage()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    ui->expectMessage(
        mrOk,
        "Diese Daten werden ab Vers. 6.2 nicht mehr hier eingegeben!\r\nGeben Sie die Konten bitte "
        "über die \"Stammdaten -> Buchhaltung,Kalkulation,Kostenrechnung -> Konten\" ein!",
        MsgDlgType::Warning);
    h.run(36, QStringLiteral("Konten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbOK));
    QVERIFY(h.journal.isEmpty());
    QCOMPARE(h.paramCount("1=1"), 0);
}

// ---- through the widgets --------------------------------------------------------

// A click on node 23 in the tree opens the choice; a click on its third item and
// on OK stores it.
void TestDispatchNodes001to066::clickedInTheTree()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    // The field starts at 1, which belongs to the first item, so the third item clicked below is a
    // real change.
    h.state.iMieteBerBasis = 1;
    // Item 2 counted from 0 is the third one and is stored as 3, as in the choices test. The
    // returned caption must not be empty, or the compare with the journal below would prove
    // nothing.
    const QString caption = h.chooseInTree(23, 2);
    QVERIFY(!caption.isEmpty());
    QCOMPARE(h.value("PARAMINT1", "MieteBerBasis", "1").toInt(), 3);
    QCOMPARE(h.state.iMieteBerBasis, 3);
    QCOMPARE(h.journalTexts(), QStringList{kChanged + ": 3"});
    // A journal entry has two parts; the first is the caption of the node. Here it comes from the
    // tree itself and not from a text made up by the test, so the two must agree.
    QCOMPARE(h.journal.first().first, caption);
}

// Provides the program entry that runs the class. The moc output is included after it because a
// class with Q_OBJECT defined in a .cpp file needs its generated code in that same file, where the
// class is known.
QNADMIN_TEST_MAIN(TestDispatchNodes001to066)
#include "tst_dispatchnodes001to066.moc"
