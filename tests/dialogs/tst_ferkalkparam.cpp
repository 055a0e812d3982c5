// The production calculation defaults on SQLite and MariaDB: defaults of an empty
// database, the writes of OK and F3, stored values shown with every digit and kept
// exactly by OK, numbers read with the decimal comma, nothing written by Abbrechen
// and Esc, and a refused write that stores none of them.
#include "dialogs/DFerKalkParam.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestMain.h"

#include "lib/grid/NumberEdit.h"

#include <QPushButton>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

// One default for each of the 17 stored values, in the order in which typedValues() returns them.
// The tests index into it: 4 is MENGE5, 10 is FOLGEKOSTBETR and 15 is SKONTOPROZ, so inserting or
// moving an entry means changing those indexes too.
const QList<double> kDefaults{50, 100, 200, 500, 0, 0, 5.0, 5.0, 1.0, 1.0, 1.0, 0, 0, 1.0, 100.0, 3.0, 35.0};
const QString kName = QStringLiteral("FERKALK");

// Replaces the text of an edit by key events, as a user would, so that the edit's own input
// handling runs. The edit must be on a dialog that is already open.
void type(NumberEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    // Delete empties the edit even when text is empty. keyClicks sends no key for an empty string,
    // so without this step the "emptied" rows of typedNumbersRead would keep the old number.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

// Each test opens the dialog on a database started by init(), drives it by keys and clicks, and
// then reads the stored rows back with stored() and paramRowCount(). The backend is a global data
// column, so every test and data row runs once for each backend.
class TestFerKalkParam : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        // init() runs before each test function and each data row, and cleanup() after it. The
        // tests rely on this: several expect a row count of 0 or exactly 17, which rows left by an
        // earlier test would upset.
        QFETCH_GLOBAL(QString, backend);
        QVERIFY(m_fx.start(backend));
    }
    void cleanup() { m_fx.stop(); }

    void defaultsOnEmptyDatabase();
    void okWritesEveryValueAsTyped();
    void f3Writes();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void refusedWriteStoresNone();
    void storedValuesKeptByOk();
    void typedNumbersRead_data();
    void typedNumbersRead();

private:
    // Reads one column of one FERKALK row. A missing row comes back as the text "<keine Zeile>"
    // and not as a null value, so a test can tell "no row" from "row without a value", and a
    // failed comparison prints the reason.
    QVariant stored(const char* variant, const char* column) const
    {
        const auto value = testsupport::storedParam(m_fx.db(), kName, QString::fromLatin1(variant),
                                                    QString::fromLatin1(column));
        return value ? *value : QVariant(QStringLiteral("<keine Zeile>"));
    }

    EditorDbFixture m_fx;
};

void TestFerKalkParam::defaultsOnEmptyDatabase()
{
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    // Compares the whole list at once, then four texts below. The texts matter separately because
    // they fix the display: 1.0 is shown as "1" and 35.0 as "35", without decimal places.
    QCOMPARE(dlg->typedValues(), kDefaults);
    QCOMPARE(dlg->findChild<NumberEdit*>("editFOLGEKOSTBETR")->text(), QStringLiteral("1"));
    QCOMPARE(dlg->findChild<NumberEdit*>("editFOLGEKOSTSTD")->text(), QStringLiteral("0"));
    QCOMPARE(dlg->findChild<NumberEdit*>("editRABATTPROZ")->text(), QStringLiteral("35"));
    QCOMPARE(dlg->findChild<NumberEdit*>("editMENGE1")->text(), QStringLiteral("50"));
}

// Typed values reach their own column; every row is written, and a stored value is
// what the next opening shows.
void TestFerKalkParam::okWritesEveryValueAsTyped()
{
    // One row exists before the dialog opens, so OK meets both cases: SKONTOPROZ is already there
    // and the other 16 rows are missing. A count of 17 afterwards shows that the existing row was
    // not stored a second time.
    m_fx.exec(
        {"insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,PARAMFLOAT1) values ('FERKALK','SKONTOPROZ',2.5)"});
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    // Index 15 is SKONTOPROZ: the stored 2.5 takes the place of the default 3.0.
    QCOMPARE(dlg->typedValues().at(15), 2.5);
    type(dlg->findChild<NumberEdit*>("editMENGE5"), "1000");
    type(dlg->findChild<NumberEdit*>("editFOLGEKOSTBETR"), "12,34");
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 17);
    QCOMPARE(stored("MENGE1", "PARAMINT1").toInt(), 50);
    // Quantities are stored in PARAMINT1 and the other values in PARAMFLOAT1. "12,34" typed with a
    // comma must arrive as the number 12.34.
    QCOMPARE(stored("MENGE5", "PARAMINT1").toInt(), 1000);
    QCOMPARE(stored("FOLGEKOSTBETR", "PARAMFLOAT1").toDouble(), 12.34);
    QCOMPARE(stored("SKONTOPROZ", "PARAMFLOAT1").toDouble(), 2.5);
    QCOMPARE(stored("GEWINNSPANNE", "PARAMFLOAT1").toDouble(), 100.0);

    // A second dialog reads everything from the database again. Only the two typed values and the
    // stored discount differ from the defaults, which also shows that no value landed in the
    // column or row of another.
    auto again = m_fx.open<TDlgFerKalkParam>();
    QList<double> expected = kDefaults;
    expected[4] = 1000;
    expected[10] = 12.34;
    expected[15] = 2.5;
    QCOMPARE(again->typedValues(), expected);
}

void TestFerKalkParam::f3Writes()
{
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    // The key goes to the dialog itself and not to an edit, so this checks F3 as a shortcut of the
    // whole form. It must end like OK, with kResultSaved and all 17 rows.
    QTest::keyClick(dlg.get(), Qt::Key_F3);
    QCOMPARE(dlg->result(), kResultSaved);
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 17);
}

void TestFerKalkParam::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Abbrechen") << false;
    QTest::newRow("Esc") << true;
}

void TestFerKalkParam::cancelWritesNothing()
{
    QFETCH(bool, escape);
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    // A changed value makes the test meaningful: without the 77 there would be no input that
    // closing the dialog could wrongly store.
    type(dlg->findChild<NumberEdit*>("editMENGE1"), "77");
    if (escape)
        QTest::keyClick(dlg.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
    QVERIFY(!dlg->isVisible());
    QCOMPARE(dlg->result(), kResultAborted);
    // The table must stay empty. Even the defaults that the dialog showed may not be written when
    // it is left this way.
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 0);
}

void TestFerKalkParam::refusedWriteStoresNone()
{
    ScopedFakeUi ui;
    // The trigger refuses a single insert, that of RABATTPROZ. The other 16 rows would be
    // accepted, so the count of 0 below proves that OK stores either all rows or none.
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "JYVPARAM", testsupport::WriteKind::Insert,
                                         "NEW.PARAMVARIANTE = 'RABATTPROZ'"));
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    // The expected message is set before the click, because the dialog shows the error while
    // mouseClick is still running.
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QVERIFY(dlg->isVisible());
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 0);
    // The dialog stays open after the failure and still holds its values, so the user can try
    // again.
    QCOMPARE(dlg->typedValues(), kDefaults);
}

// Stored values with more places than the old boxes showed, and a negative quantity:
// shown exactly, and OK without a change writes none of them (a write would be
// refused by the database) and leaves each as stored.
void TestFerKalkParam::storedValuesKeptByOk()
{
    ScopedFakeUi ui;
    // One stored value: its row, its column, the number as an SQL literal, and the text the edit
    // must show for it, with a decimal comma.
    struct Stored
    {
        const char* variant;
        const char* column;
        const char* sql;
        const char* shown;
    };
    const Stored rows[] = {
        {"MENGE1", "PARAMINT1", "-5", "-5"},
        {"MATGEMKOSTPROZ", "PARAMFLOAT1", "5.25", "5,25"},
        {"FOLGEKOSTBETR", "PARAMFLOAT1", "1.2345", "1,2345"},
        {"FOLGEKOSTSTD", "PARAMFLOAT1", "2.5", "2,5"},
        {"SKONTOPROZ", "PARAMFLOAT1", "-0.75", "-0,75"},
    };
    for (const Stored& row : rows)
        m_fx.exec(
            {QStringLiteral("insert into ~JYVPARAM (PARAMNAME,PARAMVARIANTE,%1) values ('FERKALK','%2',%3)")
                 .arg(QLatin1String(row.column), QLatin1String(row.variant), QLatin1String(row.sql))});
    // The values are read back before the dialog opens, in the form the backend returns them.
    // Comparing with these, and not with the literals, keeps the check independent of how each
    // driver formats a number.
    QList<QVariant> before;
    for (const Stored& row : rows)
        before << stored(row.variant, row.column);
    QStringList variants;
    for (const Stored& row : rows)
        variants << QStringLiteral("'%1'").arg(QLatin1String(row.variant));
    // The trigger refuses updates of the five prepared rows only. Inserts stay allowed, because
    // the same OK still has to add the 12 rows that are missing.
    QVERIFY(testsupport::refuseStatement(m_fx.db(), "JYVPARAM", testsupport::WriteKind::Update,
                                         "NEW.PARAMVARIANTE IN (" + variants.join(',') + ")"));
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    for (const Stored& row : rows)
        QCOMPARE(dlg->findChild<NumberEdit*>(QStringLiteral("edit") + QLatin1String(row.variant))->text(),
                 QString::fromUtf8(row.shown));
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    QCOMPARE(dlg->result(), kResultSaved);
    // An exact comparison as text, which would notice a value that had been rounded and written
    // back.
    for (int i = 0; i < int(std::size(rows)); ++i)
        QCOMPARE(stored(rows[i].variant, rows[i].column).toString(), before.at(i).toString());
    QCOMPARE(stored("FOLGEKOSTSTD", "PARAMFLOAT1").toDouble(), 2.5);
    QCOMPARE(stored("MENGE1", "PARAMINT1").toInt(), -5);
    // The rows that were missing are stored with the values shown.
    QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 17);
    QCOMPARE(stored("RABATTPROZ", "PARAMFLOAT1").toDouble(), 35.0);
}

void TestFerKalkParam::typedNumbersRead_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    // The expected column has three meanings: an invalid QVariant means the input is refused, the
    // text "NULL" means the row is stored without a value, and a number is the value that must be
    // stored.
    QTest::addColumn<QVariant>("expected"); // invalid: refused
    QTest::addColumn<QString>("message");
    // Three texts for three reasons: decimal for input that is no number in this notation, whole
    // for the quantities, and limit further down for a number with too many digits before or after
    // the comma.
    const QString decimal = QStringLiteral(
        "erwartet wird eine Zahl; das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.");
    const QString whole =
        QStringLiteral("erwartet wird eine ganze Zahl (nur Ziffern, ohne Punkt und Komma).");
    // A point is refused and not read as a decimal sign. Otherwise "2.5" and "2,5" would both be
    // accepted, and "1.000" could mean one or one thousand.
    QTest::newRow("point in Skonto") << "editSKONTOPROZ"
                                     << "2.5" << QVariant()
                                     << "\"2.5\" ist keine gültige Zahl für \"Skonto %\": " + decimal;
    QTest::newRow("point 0.5") << "editSKONTOPROZ"
                               << "0.5" << QVariant()
                               << "\"0.5\" ist keine gültige Zahl für \"Skonto %\": " + decimal;
    QTest::newRow("comma in Skonto") << "editSKONTOPROZ"
                                     << "2,5" << QVariant(2.5) << QString();
    // Four places are the most that is accepted, so 12,3456 is kept in full, while the five places
    // of 1,23456 are refused and not rounded.
    QTest::newRow("every digit") << "editFOLGEKOSTBETR"
                                 << "12,3456" << QVariant(12.3456) << QString();
    QTest::newRow("hours with places") << "editFOLGEKOSTSTD"
                                       << "2,5" << QVariant(2.5) << QString();
    QTest::newRow("five places")
        << "editRABATTPROZ"
        << "1,23456" << QVariant()
        << "\"1,23456\" ist keine gültige Zahl für \"Rabatt %\": erwartet wird eine Zahl "
           "mit höchstens 15 Stellen vor und 4 Stellen nach dem Komma.";
    QTest::newRow("quantity with a point")
        << "editMENGE2"
        << "1.000" << QVariant() << "\"1.000\" ist keine gültige Zahl für \"Stück (2. Menge)\": " + whole;
    QTest::newRow("negative quantity") << "editMENGE3"
                                       << "-3" << QVariant(-3) << QString();
    const QString field = QStringLiteral("für \"Materialgemeinkosten %\": ");
    const QString limit = QStringLiteral("erwartet wird eine Zahl mit höchstens 15 Stellen vor und 4 Stellen "
                                         "nach dem Komma.");
    QTest::newRow("percent 1000") << "editMATGEMKOSTPROZ"
                                  << "1000" << QVariant(1000.0) << QString();
    QTest::newRow("percent 1,5") << "editMATGEMKOSTPROZ"
                                 << "1,5" << QVariant(1.5) << QString();
    QTest::newRow("percent -3") << "editMATGEMKOSTPROZ"
                                << "-3" << QVariant(-3.0) << QString();
    QTest::newRow("percent abc") << "editMATGEMKOSTPROZ"
                                 << "abc" << QVariant()
                                 << "\"abc\" ist keine gültige Zahl " + field + decimal;
    QTest::newRow("percent emptied") << "editMATGEMKOSTPROZ"
                                     << "" << QVariant(QStringLiteral("NULL")) << QString();
    // Twenty digits exceed the 15 allowed before the comma, and 0,00001 in the next row has five
    // places where four are allowed. Both are valid numbers in form, so they get the limit text
    // and not the decimal one.
    QTest::newRow("percent twenty digits")
        << "editMATGEMKOSTPROZ"
        << "99999999999999999999" << QVariant()
        << "\"99999999999999999999\" ist keine gültige Zahl " + field + limit;
    QTest::newRow("percent 0,00001") << "editMATGEMKOSTPROZ"
                                     << "0,00001" << QVariant()
                                     << "\"0,00001\" ist keine gültige Zahl " + field + limit;
    QTest::newRow("percent 1.234") << "editMATGEMKOSTPROZ"
                                   << "1.234" << QVariant()
                                   << "\"1.234\" ist keine gültige Zahl " + field + decimal;
    // The quantities are stored in the integer column, so emptying one is tested separately from
    // the percentage above.
    QTest::newRow("quantity emptied") << "editMENGE1"
                                      << "" << QVariant(QStringLiteral("NULL")) << QString();
}

// Typed into one edit and OK clicked: a valid number is stored as typed; a refused
// one gets the message, the dialog stays open with the text, and nothing is written.
void TestFerKalkParam::typedNumbersRead()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QVariant, expected);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    auto dlg = m_fx.open<TDlgFerKalkParam>();
    auto* field = dlg->findChild<NumberEdit*>(edit);
    // Stops here when the name in the data row is wrong, before the pointer is used.
    QVERIFY(field);
    type(field, typed);
    if (!message.isEmpty())
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
    QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
    // Checked for accepted input too: with an empty message nothing was expected, and with a
    // message this proves that it really appeared.
    QVERIFY(ui->verifyAllConsumed());
    // The edits are named "edit" followed by the variant, so cutting four characters gives the
    // row: "editMENGE2" becomes MENGE2 and is read from PARAMINT1, "editSKONTOPROZ" becomes
    // SKONTOPROZ and is read from PARAMFLOAT1.
    const QString variant = edit.mid(4);
    const char* column = variant.startsWith("MENGE") ? "PARAMINT1" : "PARAMFLOAT1";
    if (!expected.isValid()) {
        QVERIFY(dlg->isVisible());
        QCOMPARE(field->text(), typed);
        QCOMPARE(testsupport::paramRowCount(m_fx.db(), kName), 0);
        return;
    }
    QCOMPARE(dlg->result(), kResultSaved);
    if (expected.toString() == QLatin1String("NULL")) { // emptied: no value, never a silent 0
        // A missing row would return the text "<keine Zeile>", which is not null, so this fails
        // unless the row exists and holds no value. The second dialog then shows that the null
        // comes back as an empty edit and not as the default.
        const QVariant value = stored(variant.toLatin1().constData(), column);
        QVERIFY2(value.isNull(), qPrintable(value.toString()));
        auto again = m_fx.open<TDlgFerKalkParam>();
        QCOMPARE(again->findChild<NumberEdit*>(edit)->text(), QString());
        return;
    }
    QCOMPARE(stored(variant.toLatin1().constData(), column).toDouble(), expected.toDouble());
}

// Q_OBJECT is used in a source file and not in a header, so the moc output has to be included
// below, after the class.
QNADMIN_TEST_MAIN(TestFerKalkParam)
#include "tst_ferkalkparam.moc"
