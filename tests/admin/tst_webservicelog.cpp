// The web-service log of the page "Logbuch": filters, order, keys and help, on SQLite
// and MariaDB; the statements of the scan and web-service logs per dialect as text.
#include "admin/JournalStatements.h"
#include "admin/WebServiceLogPage.h"
#include "app/MainPages.h"
#include "lib/db/DbConnection.h"
#include "lib/db/SqlDialect.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "tests/admin/JournalFixture.h"
#include "tests/support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using journaltest::columnValues;
using journaltest::JournalFixture;

namespace {

// Builds one INSERT. The id fills both places marked %1, so row 3 gets the file name f3.xml. The
// date is quoted here, but the last three values go in as raw SQL: the caller passes 1000 for a
// number, '01067' with its own quotes for text, or NULL.
QString wsRow(int id, const char* date, int status, const char* auftrNr, const char* liefschNr,
              const char* plz)
{
    return QStringLiteral(
               "INSERT INTO WS_LOG (ID, ACTION_DATE, ACTION_TEXT, ACTION_STATUS, AUFTRNR, LIEFSCHNR, PLZ, "
               "FILENAME, ACTION_TYPE) VALUES (%1, '%2', 'Import', %3, %4, %5, %6, 'f%1.xml', 1)")
        .arg(id)
        .arg(QLatin1String(date))
        .arg(status)
        .arg(QLatin1String(auftrNr), QLatin1String(liefschNr), QLatin1String(plz));
}

// The values sit on the edges the filters must get right. Rows 2 and 3 are the first and the last
// minute of 13 March, the order numbers 100 and 1000 share a beginning, 01067 and 1067 differ just
// as text, and row 4 has NULL in every searchable column.
const QStringList kRows{
    wsRow(1, "2026-03-12 10:00:00", 1, "1000", "50", "'01067'"),
    wsRow(2, "2026-03-13 00:00:00", 0, "100", "60", "'1067'"),
    wsRow(3, "2026-03-13 23:59:00", 2, "2500", "40", "'A-1010'"),
    wsRow(4, "2026-03-14 08:00:00", 1, "NULL", "NULL", "NULL"),
};

} // namespace

class TestWebServiceLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<JournalFixture> m_fx;

    WebServiceLogPage* ws() const { return m_fx->page()->webServiceLog(); }
    // Picks an entry by its text. A missing entry gives index -1, which clears the selection and
    // returns false, so the caller's QVERIFY stops the test instead of searching with a wrong
    // setting. An empty item needs an entry with empty text in the list.
    static bool choose(QComboBox* combo, const QString& item)
    {
        const int index = combo->findText(item);
        combo->setCurrentIndex(index);
        return index >= 0;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // Every test function and data row starts with a fresh fixture. The rows are seeded before the
    // journal is shown, so the page finds them whenever it reads.
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_fx = std::make_unique<JournalFixture>(backend);
        QVERIFY(m_fx->ok());
        QVERIFY(m_fx->seed(kRows));
        QVERIFY(m_fx->showJournal("tsLogWebService"));
    }
    // The message script belongs to the fixture, so it is checked before the fixture is destroyed.
    void cleanup()
    {
        m_fx->ui.verifyAllConsumed();
        m_fx.reset();
    }

    // The filter rows "Am" and "Ab" do not set the picker themselves; their expected ids rest on
    // this starting date of 13 March 2026.
    void pickerStartsYesterday()
    {
        QCOMPARE(m_fx->control<QDateEdit>("dtimeWSSuchenAmAb")->date(), QDate(2026, 3, 13));
    }

    // An empty dateChoice or order leaves that control untouched, while kind and status are chosen
    // in each row, the empty kind being an entry of its own. The ids are listed in the order the
    // grid must show them.
    void filters_data()
    {
        QTest::addColumn<QString>("dateChoice");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("nothing chosen: newest first") << ""
                                                      << ""
                                                      << ""
                                                      << "Alle"
                                                      << "" << QStringList{"4", "3", "2", "1"};
        // The whole day counts, whatever the time: row 2 at 00:00:00 and row 3 at 23:59:00 both
        // match, while row 4 of the next morning does not.
        QTest::newRow("on yesterday") << "Am"
                                      << ""
                                      << ""
                                      << "Alle"
                                      << "" << QStringList{"3", "2"};
        // The chosen day itself is included, so row 2 at midnight is still listed and just row 1
        // of 12 March drops out.
        QTest::newRow("from yesterday") << "Ab"
                                        << ""
                                        << ""
                                        << "Alle"
                                        << "" << QStringList{"4", "3", "2"};
        // Of the stored status values 0, 1 and 2, just the 2 of row 3 counts as an error.
        QTest::newRow("errors") << ""
                                << ""
                                << ""
                                << "Fehler"
                                << "" << QStringList{"3"};
        QTest::newRow("date order") << ""
                                    << ""
                                    << ""
                                    << "Alle"
                                    << "Datum" << QStringList{"4", "3", "2", "1"};
        // Ascending with NULL in front on both databases: row 4 without a number, then 100, 1000
        // and 2500.
        QTest::newRow("by order number") << ""
                                         << ""
                                         << ""
                                         << "Alle"
                                         << "Auftragsnummer" << QStringList{"4", "2", "1", "3"};
        // Again NULL comes first, then 40, 50 and 60, which is a different row order from the one
        // by order number.
        QTest::newRow("by delivery note") << ""
                                          << ""
                                          << ""
                                          << "Alle"
                                          << "Lieferscheinnummer" << QStringList{"4", "3", "1", "2"};
        // The order number is searched by part: 100 finds both 100 and 1000 but not 2500, and the
        // hits stay newest first.
        QTest::newRow("part of an order number") << ""
                                                 << "Auftr.-Nummer"
                                                 << "100"
                                                 << "Alle"
                                                 << "" << QStringList{"2", "1"};
        QTest::newRow("delivery note") << ""
                                       << "Liefersch.Nr"
                                       << "60"
                                       << "Alle"
                                       << "" << QStringList{"2"};
        // Row 2 holds 1067 and must not be found. A comparison as numbers would drop the leading
        // zero and return both rows.
        QTest::newRow("postcode as text") << ""
                                          << "PLZ"
                                          << "01067"
                                          << "Alle"
                                          << "" << QStringList{"1"};
        QTest::newRow("foreign postcode") << ""
                                          << "PLZ"
                                          << "A-1010"
                                          << "Alle"
                                          << "" << QStringList{"3"};
        // The apostrophe has to reach the database as part of the value. If it ended the SQL
        // literal, the statement would fail instead of finding nothing.
        QTest::newRow("postcode with apostrophe") << ""
                                                  << "PLZ"
                                                  << "x'y"
                                                  << "Alle"
                                                  << "" << QStringList{};
        // A kind without a search text sets no condition, so all four rows stay, including row 4
        // whose delivery note is NULL.
        QTest::newRow("kind without value") << ""
                                            << "Liefersch.Nr"
                                            << ""
                                            << "Alle"
                                            << "" << QStringList{"4", "3", "2", "1"};
    }
    void filters()
    {
        QFETCH(QString, dateChoice);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(QString, order);
        QFETCH(QStringList, ids);
        if (!dateChoice.isEmpty()) {
            for (auto* choice : m_fx->control<QWidget>("rgrpWSSuchenAbDate")->findChildren<QRadioButton*>())
                if (choice->text() == dateChoice)
                    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(4, choice->height() / 2));
        }
        QVERIFY(choose(m_fx->control<QComboBox>("cboWSSuchenAuswahlNr"), kind));
        m_fx->control<QLineEdit>("editWebServiceSearch")->setText(value);
        QVERIFY(choose(m_fx->control<QComboBox>("cboWSSuchenStatusNr"), status));
        if (!order.isEmpty())
            QVERIFY(choose(m_fx->control<QComboBox>("cboWSSortierung"), order));
        // The grid is compared after this click, so every choice has to be made before it.
        QVERIFY(m_fx->click("btnWSRefreshSuchen"));
        QCOMPARE(columnValues(ws()->grid(), "ID"), ids);
    }

    // The text is refused with a message instead of being sent to the database, and the grid ends
    // up empty rather than showing unfiltered rows.
    void numberThatIsNoIntegerIsRefused()
    {
        QVERIFY(choose(m_fx->control<QComboBox>("cboWSSuchenAuswahlNr"), "Liefersch.Nr"));
        m_fx->control<QLineEdit>("editWebServiceSearch")->setText("12a");
        m_fx->ui.expectMessage(mrOk,
                               "\"12a\" ist keine gültige Zahl für \"Liefersch.Nr\": erwartet wird eine "
                               "ganze Zahl (nur Ziffern, ohne Punkt und Komma).",
                               MsgDlgType::Error);
        QVERIFY(m_fx->click("btnWSRefreshSuchen"));
        QCOMPARE(ws()->grid()->model()->rowCount(), 0);
    }

    // The keys are sent to the search field but move the current row of the grid, so the focus can
    // stay in the field. With four rows, Down goes from row 0 to 1, PageDown to the last row 3 and
    // PageUp back to 0. A digit must still arrive in the field as text.
    void rowKeysMoveTheLog()
    {
        QVERIFY(m_fx->click("btnWSRefreshSuchen"));
        auto* field = m_fx->control<QLineEdit>("editWebServiceSearch");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(ws()->grid()->currentRow(), 1);
        QTest::keyClick(field, Qt::Key_PageDown);
        QCOMPARE(ws()->grid()->currentRow(), 3);
        QTest::keyClick(field, Qt::Key_PageUp);
        QCOMPARE(ws()->grid()->currentRow(), 0);
        QTest::keyClicks(field, "7");
        QCOMPARE(field->text(), QString("7"));
    }

    void help()
    {
        m_fx->ui.expectOpenUrl("JYVANTO_WebService");
        QVERIFY(m_fx->click("btnWSHilfe"));
    }

    // The same day, 13 March 2026, is written differently for each dialect; Oracle also wraps the
    // literal in TO_DATE with its format.
    void datePartPerDialect_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("datePart");
        QTest::addColumn<QString>("onCondition");
        QTest::newRow("MSSQL") << int(DB_MSSQL) << "CONVERT(DATE, x)"
                               << "and CONVERT(DATE, ACTION_DATE) = '13.03.2026'";
        QTest::newRow("MYSQL") << int(DB_MYSQL) << "DATE(x)"
                               << "and DATE(ACTION_DATE) = '2026/03/13'";
        QTest::newRow("SQLITE") << int(DB_SQLITE) << "date(x)"
                                << "and date(ACTION_DATE) = '2026-03-13'";
        QTest::newRow("ORACLE") << int(DB_ORACLE) << "TRUNC(x)"
                                << "and TRUNC(ACTION_DATE) = TO_DATE('13.03.2026','DD.MM.YYYY')";
    }
    void datePartPerDialect()
    {
        QFETCH(int, dialect);
        QFETCH(QString, datePart);
        QFETCH(QString, onCondition);
        // It needs a name: an unnamed temporary would end with its own statement, before the SQL
        // below is built.
        const ScopedSqlDialect scoped(dialect);
        QCOMPARE(sqlDatePart("x"), datePart);
        LogSearch search;
        search.dateChoice = DateChoice::On;
        search.date = QDate(2026, 3, 13);
        QString error;
        const std::optional<QStringList> lines = webServiceLogStatement(search, error);
        QVERIFY(lines);
        // The date condition is the second entry of the list. value(1) yields an empty string when
        // there is none, so a missing condition fails the comparison instead of reading past the
        // end.
        QCOMPARE(lines->value(1), onCondition);
        search.dateChoice = DateChoice::From;
        // The scan log has its own date column, and "From" compares with >=. For MySQL the
        // expected text becomes: and DATE(ProcessDateTime) >= '2026/03/13'.
        QCOMPARE(scanLogStatement(search, error)->value(1),
                 QString(onCondition).replace("ACTION_DATE", "ProcessDateTime").replace(" = ", " >= "));
    }
};

QNADMIN_TEST_MAIN(TestWebServiceLog)
#include "tst_webservicelog.moc"
