// Typed numbers in the input entries of the tree, on SQLite and MariaDB: one reading
// (digits with a sign for whole numbers, the decimal comma for decimals, the column's
// limits), stored values shown with every digit, and OK without a change writing and
// journaling nothing. Everything is typed into the dialog and OK is clicked.
#include "dialogs/DInputPara.h"
#include "tests/paramtree/DispatchHarness.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace dispatchtest;
using testsupport::ScopedFakeUi;
using testsupport::WriteKind;

namespace {

const QString kWhole = QStringLiteral("erwartet wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).");
const QString kDecimal = QStringLiteral(
    "erwartet wird eine Zahl; das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.");

QString refusal(const QString& typed, const QString& field, const QString& expected)
{
    return QStringLiteral("\"%1\" ist keine gültige Zahl für \"%2\": %3").arg(typed, field, expected);
}

// One input entry with one number in PARAMINT1 or PARAMFLOAT1 of its row.
struct NumberEntry
{
    int node;
    const char* caption;
    const char* name;
    const char* variant;
    const char* column;
    const char* field; // the label without its colon
    const char* storedSql;
};

const NumberEntry kWholeEntry{
    1, "Nächste Lieferschein-Nummer", "LiefSchNr", "1", "PARAMINT1", "Nächste Nummer", "5"};
const NumberEntry kDecimalEntry{
    22, "Gemeinkostenzuschlag", "GKZuschlag", "Miete", "PARAMFLOAT1", "Gemeinkostenzuschl.Faktor", "1.5"};
const NumberEntry kAmountEntry{256,           "Mindest-Frachtbetrag",  "MinFrachtBetr", "Min",
                               "PARAMFLOAT1", "Mindest-Fracht-Betrag", "1234.5678"};

QString insertSql(const NumberEntry& e)
{
    return QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,%1) VALUES ('%2','%3',%4)")
        .arg(QLatin1String(e.column), QLatin1String(e.name), QLatin1String(e.variant),
             QLatin1String(e.storedSql));
}

// Types the text into fldInput1 as a person does (its old text selected and replaced)
// and clicks OK; a refused text gets the message, then "Abbrechen" closes the dialog.
// Records the text the field showed when the dialog opened.
Script typeAndOk(const QString& typed, QString* shown, ScopedFakeUi& ui, const QString& refused)
{
    return [typed, shown, &ui, refused](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        dlg.show();
        if (!QTest::qWaitForWindowExposed(&dlg))
            return int(QDialog::Rejected);
        if (shown)
            *shown = input.input(1)->text();
        input.input(1)->setFocus();
        input.input(1)->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(input.input(1), Qt::Key_Delete);
        else
            QTest::keyClicks(input.input(1), typed);
        if (!refused.isEmpty())
            ui->expectMessage(mrOk, refused, MsgDlgType::Error);
        QTest::mouseClick(input.btnOK(), Qt::LeftButton);
        if (dlg.isVisible())
            QTest::mouseClick(input.btnCancel(), Qt::LeftButton);
        return dlg.result();
    };
}

// Clicks OK without typing anything; records the text shown.
Script okUnchanged(QString* shown)
{
    return [shown](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        dlg.show();
        if (!QTest::qWaitForWindowExposed(&dlg))
            return int(QDialog::Rejected);
        *shown = input.input(1)->text();
        QTest::mouseClick(input.btnOK(), Qt::LeftButton);
        return dlg.result();
    };
}

} // namespace

class TestDispatchNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void typedNumbers_data();
    void typedNumbers();
    void beyondTheColumn_data();
    void beyondTheColumn();
    void okWithoutChangeWritesNothing_data();
    void okWithoutChangeWritesNothing();
    void changedFieldWrittenAlone();
};

void TestDispatchNumbers::typedNumbers_data()
{
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("expected"); // invalid: refused, the stored value kept
    QTest::addColumn<QString>("message");
    const QVariant refused;
    const auto whole = [](const QString& t) { return refusal(t, kWholeEntry.field, kWhole); };
    const auto decimal = [](const QString& t) { return refusal(t, kDecimalEntry.field, kDecimal); };
    struct Row
    {
        const char* typed;
        QVariant whole;
        QVariant decimal;
    };
    const Row rows[] = {
        {"1000", 1000, 1000.0},
        {"1.000", refused, refused},
        {"1,000", refused, 1.0},
        {"1,5", refused, 1.5},
        {"2.5", refused, refused},
        {"2,5", refused, 2.5},
        {"-3", -3, -3.0},
        {"abc", refused, refused},
        {"", refused, refused},
        {" 42 ", 42, 42.0},
        {"+7", 7, 7.0},
        {"1.234,5", refused, refused},
        {"12345678", 12345678, 12345678.0},
    };
    for (const Row& row : rows) {
        const QString typed = QString::fromUtf8(row.typed);
        QTest::addRow("whole \"%s\"", row.typed)
            << false << typed << row.whole << (row.whole.isValid() ? QString() : whole(typed));
        QTest::addRow("decimal \"%s\"", row.typed)
            << true << typed << row.decimal << (row.decimal.isValid() ? QString() : decimal(typed));
    }
}

// A whole-number entry (node 1) and a decimal entry (node 22): each text is stored as
// the number it means or refused with the one wording, the stored value kept.
void TestDispatchNumbers::typedNumbers()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(bool, decimal);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    QFETCH(QString, message);
    const NumberEntry& entry = decimal ? kDecimalEntry : kWholeEntry;
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertSql(entry));
    const QVariant before = h.value(entry.column, entry.name, entry.variant);
    QString shown;
    h.script(typeAndOk(typed, &shown, ui, message));
    h.run(entry.node, QString::fromUtf8(entry.caption));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(shown, decimal ? QStringLiteral("1,5000") : QStringLiteral("5"));
    const QVariant stored = h.value(entry.column, entry.name, entry.variant);
    if (!expected.isValid()) {
        QCOMPARE(stored.toString(), before.toString());
        QVERIFY(h.journalTexts().isEmpty());
        return;
    }
    if (decimal)
        QCOMPARE(stored.toDouble(), expected.toDouble());
    else
        QCOMPARE(stored.toLongLong(), expected.toLongLong());
    QCOMPARE(h.journalTexts().size(), 1);
}

void TestDispatchNumbers::beyondTheColumn_data()
{
    QTest::addColumn<int>("entry"); // 0 whole, 1 amount
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString intRange = QStringLiteral("erwartet wird eine ganze Zahl von -2147483648 bis 2147483647.");
    const QString digits =
        QStringLiteral("erwartet wird eine Zahl mit höchstens 15 Stellen vor und 4 Stellen nach dem Komma.");
    QTest::newRow("above the integer")
        << 0 << "2147483648" << refusal("2147483648", kWholeEntry.field, intRange);
    QTest::newRow("below the integer")
        << 0 << "-2147483649" << refusal("-2147483649", kWholeEntry.field, intRange);
    QTest::newRow("six decimals") << 1 << "0,123456" << refusal("0,123456", kAmountEntry.field, digits);
    QTest::newRow("sixteen digits") << 1 << "1234567890123456"
                                    << refusal("1234567890123456", kAmountEntry.field, digits);
}

// A number the column cannot hold is refused naming the limit; nothing is written.
void TestDispatchNumbers::beyondTheColumn()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, entry);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const NumberEntry& e = entry == 0 ? kWholeEntry : kAmountEntry;
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(insertSql(e));
    const QVariant before = h.value(e.column, e.name, e.variant);
    h.script(typeAndOk(typed, nullptr, ui, message));
    h.run(e.node, QString::fromUtf8(e.caption));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(h.value(e.column, e.name, e.variant).toString(), before.toString());
    QVERIFY(h.journalTexts().isEmpty());
}

void TestDispatchNumbers::okWithoutChangeWritesNothing_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("256 every digit") << 256 << "MinFrachtBetr"
                                     << "Min"
                                     << "PARAMFLOAT1"
                                     << "0.1234"
                                     << "0,1234";
    QTest::newRow("256 large amount") << 256 << "MinFrachtBetr"
                                      << "Min"
                                      << "PARAMFLOAT1"
                                      << "123456789.0125"
                                      << "123456789,0125";
    QTest::newRow("182 fixed two places") << 182 << "EKPREIS"
                                          << "WARNBETRAG"
                                          << "PARAMFLOAT1"
                                          << "10.126"
                                          << "10,13";
    QTest::newRow("22 fixed four places") << 22 << "GKZuschlag"
                                          << "Miete"
                                          << "PARAMFLOAT1"
                                          << "1.1"
                                          << "1,1000";
    QTest::newRow("155 every digit") << 155 << "KundenNr"
                                     << "Max"
                                     << "PARAMFLOAT1"
                                     << "99999.5"
                                     << "99999,5";
    QTest::newRow("1 whole") << 1 << "LiefSchNr"
                             << "1"
                             << "PARAMINT1"
                             << "-42"
                             << "-42";
}

// A stored number is shown with every digit it has (or in the entry's fixed format)
// and OK without a change writes nothing (a write would be refused by the database
// and shown) and journals nothing; the stored value is exactly as before.
void TestDispatchNumbers::okWithoutChangeWritesNothing()
{
    QFETCH_GLOBAL(QString, backend);
    QFETCH(int, node);
    QFETCH(QString, name);
    QFETCH(QString, variant);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec(QStringLiteral("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,%1) VALUES ('%2','%3',%4)")
               .arg(column, name, variant, stored));
    const QVariant before = h.value(column, name, variant);
    QVERIFY(h.refuseWrites(QStringLiteral("JYVPARAM"), WriteKind::Update, ofName(name)));
    QVERIFY(h.refuseWrites(QStringLiteral("JYVPARAM"), WriteKind::Insert, ofName(name)));
    QVERIFY(
        h.refuseWrites(QStringLiteral("JYVPARAM"), WriteKind::Delete, ofName(name, QStringLiteral("OLD"))));
    QString seen;
    h.script(okUnchanged(&seen));
    h.run(node, QStringLiteral("Knoten"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(seen, shown);
    QCOMPARE(h.value(column, name, variant).toString(), before.toString());
    QCOMPARE(h.value(column, name, variant).toDouble(), stored.toDouble());
    QVERIFY(h.journalTexts().isEmpty());
}

// Of two values of one row, only the one typed into is written: the other keeps
// every digit (node 292: days typed, the discount stored with four places).
void TestDispatchNumbers::changedFieldWrittenAlone()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    DispatchHarness h(backend);
    QVERIFY(h.connected());
    h.exec("INSERT INTO ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMINT1,PARAMFLOAT1) VALUES "
           "('AuftrLastMinute','1',3,2.3456)");
    QStringList shown;
    h.script([&shown](QDialog& dlg) {
        auto& input = static_cast<TDlgInputPara&>(dlg);
        dlg.show();
        shown << input.input(1)->text() << input.input(2)->text();
        input.input(1)->setFocus();
        input.input(1)->selectAll();
        QTest::keyClicks(input.input(1), QStringLiteral("5"));
        QTest::mouseClick(input.btnOK(), Qt::LeftButton);
        return dlg.result();
    });
    h.run(292, QStringLiteral("Last-Minute"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(shown, (QStringList{"3", "2,3456"}));
    QCOMPARE(h.value("PARAMINT1", "AuftrLastMinute", "1").toInt(), 5);
    QCOMPARE(h.value("PARAMFLOAT1", "AuftrLastMinute", "1").toDouble(), 2.3456);
    QCOMPARE(h.journalTexts().size(), 1);
}

QNADMIN_TEST_MAIN(TestDispatchNumbers)
#include "tst_dispatchnumbers.moc"
