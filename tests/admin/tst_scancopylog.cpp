// The scan log of the page "Logbuch": filters, order, the missing-pages check and the
// navigation between its two hidden tabs, on SQLite and MariaDB.
#include "admin/LogSearchControls.h"
#include "admin/ScanCopyLogPage.h"
#include "app/MainPages.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "tests/admin/JournalFixture.h"
#include "tests/support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using journaltest::columnValues;
using journaltest::JournalFixture;

namespace {

// ID, processed, source file, target file, status, AdrNr, AuftrNr, RechNr, page, pages
// (NULL: no value).
QString scanRow(int id, const char* processed, const char* file, const char* target, int status,
                const char* adrNr, const char* auftrNr, const char* rechNr, int page, int pages)
{
    // The placeholders are filled from the lowest number up, so the order of the arg() calls has
    // to follow the column list. The three document numbers stand without quotes, which lets
    // "NULL" become a real SQL null and "7" a number. Text arguments must not contain a percent
    // sign with a digit, because a later arg() would replace it.
    return QStringLiteral(
               "INSERT INTO JyvantoCopyScan (ID, ProcessDateTime, FileName, TargetFileName, Status, AdrNr, "
               "AuftrNr, RechNr, AktuelleSeitenNr, GesamtSeitenAnzahl) VALUES (%1, '%2', '%3', '%4', %5, "
               "%6, %7, %8, %9, %10)")
        .arg(id)
        .arg(QLatin1String(processed), QLatin1String(file), QLatin1String(target))
        .arg(status)
        .arg(QLatin1String(adrNr), QLatin1String(auftrNr), QLatin1String(rechNr))
        .arg(page)
        .arg(pages);
}

// Chosen so that each sort order gives a different sequence of IDs. Rows 2 and 3 lie at the first
// and the last minute of 13 March, to test the borders of a day. The status values 0, 1 and 2
// appear in the filter as Unverarbeitet, Verarbeitet and Fehler. Row 4 has no numbers and shows
// where nulls are sorted.
const QStringList kFilterRows{
    scanRow(1, "2026-03-12 09:00:00", "c.pdf", "x.pdf", 1, "7", "1000", "NULL", 1, 1),
    scanRow(2, "2026-03-13 00:00:00", "a.pdf", "z.pdf", 0, "5", "100", "200", 1, 1),
    scanRow(3, "2026-03-13 23:59:00", "b.pdf", "w.pdf", 2, "6", "2500", "NULL", 1, 1),
    scanRow(4, "2026-03-14 08:00:00", "d.pdf", "y.pdf", 1, "NULL", "NULL", "NULL", 1, 1),
};

// Documents of several pages: 300 lacks page 2, 400 is whole, the document without any
// number is whole, address 9 lacks page 1; a one-page scan is no document to check.
const QStringList kDocumentRows{
    scanRow(10, "2026-03-13 08:00:00", "a1.pdf", "t", 1, "NULL", "300", "NULL", 1, 3),
    scanRow(11, "2026-03-13 08:01:00", "a3.pdf", "t", 1, "NULL", "300", "NULL", 3, 3),
    scanRow(12, "2026-03-13 08:02:00", "b1.pdf", "t", 1, "NULL", "NULL", "400", 1, 2),
    scanRow(13, "2026-03-13 08:03:00", "b2.pdf", "t", 1, "NULL", "NULL", "400", 2, 2),
    scanRow(14, "2026-03-13 08:04:00", "c1.pdf", "t", 1, "NULL", "NULL", "NULL", 1, 2),
    scanRow(15, "2026-03-13 08:05:00", "c2.pdf", "t", 1, "NULL", "NULL", "NULL", 2, 2),
    scanRow(16, "2026-03-13 08:06:00", "d2.pdf", "t", 1, "9", "NULL", "NULL", 2, 2),
    scanRow(17, "2026-03-13 08:07:00", "e1.pdf", "t", 1, "NULL", "NULL", "NULL", 1, 1),
};

} // namespace

// Each test starts the program anew with the scan log in front and works through the named
// controls, then reads the grid or the memo. The expected dates rest on the fixture's own
// calendar: 13 March 2026 has to be yesterday, whatever the real date is.
class TestScanCopyLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<JournalFixture> m_fx;

    ScanCopyLogPage* scan() const { return m_fx->page()->scanCopyLog(); }
    Pager* tabs() const { return scan()->innerPager(); }
    // The tab headers are hidden, so the current tab is told by its object name and not by
    // anything on screen.
    QString currentTab() const { return tabs()->activePage()->objectName(); }
    QPushButton* button(const char* name) const { return m_fx->control<QPushButton>(name); }
    // An unknown text gives index -1, which clears the selection, and the false result fails the
    // caller's QVERIFY. An empty text is no special case: it has to match an empty entry of the
    // list.
    static bool choose(QComboBox* combo, const QString& item)
    {
        const int index = combo->findText(item);
        combo->setCurrentIndex(index);
        return index >= 0;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_fx = std::make_unique<JournalFixture>(backend);
        QVERIFY(m_fx->ok());
        // Showing the page is part of the setup, since it sets the date picker and the starting
        // tab.
        QVERIFY(m_fx->showJournal("tsLogScanCopy"));
    }
    void cleanup()
    {
        m_fx->ui.verifyAllConsumed();
        m_fx.reset();
    }

    void filters_data()
    {
        QTest::addColumn<QString>("dateChoice"); // "Am", "Ab" or none
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("order"); // "" : none chosen
        QTest::addColumn<QStringList>("ids");
        const QDate yesterday(2026, 3, 13);
        // Without an order the time of processing decides, latest first. The date is set but has
        // no effect, because neither "Am" nor "Ab" is chosen: rows of 12 and 14 March appear too.
        QTest::newRow("nothing chosen: newest first") << "" << yesterday << ""
                                                      << ""
                                                      << "Alle"
                                                      << "" << QStringList{"4", "3", "2", "1"};
        // Row 2 at 00:00:00 and row 3 at 23:59:00 both belong to the day. Comparing the full time
        // with the date would find only row 2.
        QTest::newRow("on a day: its date part") << "Am" << yesterday << ""
                                                 << ""
                                                 << "Alle"
                                                 << "" << QStringList{"3", "2"};
        // The chosen day is included from its first second, so row 2 stays and just row 1 of 12
        // March drops out.
        QTest::newRow("from a day") << "Ab" << yesterday << ""
                                    << ""
                                    << "Alle"
                                    << "" << QStringList{"4", "3", "2"};
        QTest::newRow("error status") << "" << yesterday << ""
                                      << ""
                                      << "Fehler"
                                      << "" << QStringList{"3"};
        QTest::newRow("unprocessed") << "" << yesterday << ""
                                     << ""
                                     << "Unverarbeitet"
                                     << "" << QStringList{"2"};
        QTest::newRow("processed") << "" << yesterday << ""
                                   << ""
                                   << "Verarbeitet"
                                   << "" << QStringList{"4", "1"};
        // Ascending, with the row without a number first: null, 100, 1000, 2500. A chosen order
        // replaces the one by time.
        QTest::newRow("by order number") << "" << yesterday << ""
                                         << ""
                                         << "Alle"
                                         << "Auftragsnummer" << QStringList{"4", "2", "1", "3"};
        // Null, 5, 6, 7, which differs from the sequence by order number in the last two places.
        QTest::newRow("by address number") << "" << yesterday << ""
                                           << ""
                                           << "Alle"
                                           << "Adressnummer" << QStringList{"4", "2", "3", "1"};
        QTest::newRow("by source file") << "" << yesterday << ""
                                        << ""
                                        << "Alle"
                                        << "Quelle Dateiname" << QStringList{"2", "3", "1", "4"};
        QTest::newRow("by target file") << "" << yesterday << ""
                                        << ""
                                        << "Alle"
                                        << "Ziel Dateiname" << QStringList{"3", "1", "4", "2"};
        QTest::newRow("invoice number") << "" << yesterday << "Rechn.Nr"
                                        << "200"
                                        << "Alle"
                                        << "" << QStringList{"2"};
        // The number is searched as a part: "100" is found in 100 and in 1000 but not in 2500. The
        // result keeps the order by time, so row 2 comes before row 1.
        QTest::newRow("part of an order number") << "" << yesterday << "Auftr.-Nummer"
                                                 << "100"
                                                 << "Alle"
                                                 << "" << QStringList{"2", "1"};
        // The blanks are cut off before the search, and 25 is then found in 2500.
        QTest::newRow("blanks around a number") << "" << yesterday << "Auftr.-Nummer"
                                                << " 25 "
                                                << "Alle"
                                                << "" << QStringList{"3"};
        // A kind alone does not filter. Row 4, which has no address number, would be missing if an
        // empty search text still became a condition.
        QTest::newRow("kind without number") << "" << yesterday << "Adr.Nr."
                                             << ""
                                             << "Alle"
                                             << "" << QStringList{"4", "3", "2", "1"};
        // The conditions are joined by "and": the day leaves rows 2 and 3, and the address number
        // and the status both leave row 3.
        QTest::newRow("everything") << "Am" << yesterday << "Adr.Nr."
                                    << "6"
                                    << "Fehler"
                                    << "Auftragsnummer" << QStringList{"3"};
    }
    void filters()
    {
        QFETCH(QString, dateChoice);
        QFETCH(QDate, date);
        QFETCH(QString, kind);
        QFETCH(QString, number);
        QFETCH(QString, status);
        QFETCH(QString, order);
        QFETCH(QStringList, ids);
        QVERIFY(m_fx->seed(kFilterRows));
        // Without a choice the radio buttons stay as the page has set them at the start.
        if (!dateChoice.isEmpty()) {
            // The click goes 4 pixels from the left edge, onto the round indicator. A radio button
            // can be wider than its text and does not react in the empty space, where its centre
            // may lie.
            for (auto* choice :
                 m_fx->control<QWidget>("rgrpScanCopySuchenAbDate")->findChildren<QRadioButton*>())
                if (choice->text() == dateChoice)
                    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(4, choice->height() / 2));
        }
        // Set for each row of the table, so the rows without "Am" or "Ab" also prove that the
        // picker is ignored then.
        m_fx->control<QDateEdit>("dtimeScanCopySuchenAmAb")->setDate(date);
        QVERIFY(choose(m_fx->control<QComboBox>("cboScanCopySuchenAuswahlNr"), kind));
        m_fx->control<QLineEdit>("editScanCopySearch")->setText(number);
        QVERIFY(choose(m_fx->control<QComboBox>("cboScanCopySuchenStatusNr"), status));
        auto* sort = m_fx->control<QComboBox>("cboScanCopySortierung");
        if (order.isEmpty())
            QCOMPARE(sort->currentIndex(), -1); // none chosen at start
        else
            QVERIFY(choose(sort, order));
        // Changing the controls is not enough; the filters are applied at this click.
        QVERIFY(m_fx->click("btnScanCopyRefreshSuchen"));
        QCOMPARE(columnValues(scan()->grid(), "ID"), ids);
    }

    void numberThatIsNoIntegerIsRefused()
    {
        QVERIFY(m_fx->seed(kFilterRows));
        QVERIFY(m_fx->click("btnScanCopyRefreshSuchen"));
        // The grid is filled first, so that the 0 at the end means a cleared grid and not one that
        // was never loaded.
        QCOMPARE(scan()->grid()->model()->rowCount(), 4);
        QVERIFY(choose(m_fx->control<QComboBox>("cboScanCopySuchenAuswahlNr"), "Rechn.Nr"));
        // The kind has to be chosen as well, since the message names it beside the refused text.
        m_fx->control<QLineEdit>("editScanCopySearch")->setText("12a");
        m_fx->ui.expectMessage(mrOk,
                               "\"12a\" ist keine gültige Zahl für \"Rechn.Nr\": erwartet wird eine ganze "
                               "Zahl (nur Ziffern, ohne Punkt und Komma).",
                               MsgDlgType::Error);
        QVERIFY(m_fx->click("btnScanCopyRefreshSuchen"));
        // Old rows must not remain under a filter that they do not belong to.
        QCOMPARE(scan()->grid()->model()->rowCount(), 0);
    }

    void missingPagesReportedOncePerDocument()
    {
        QVERIFY(m_fx->seed(kDocumentRows));
        // One click both changes to the second tab and runs the check.
        QVERIFY(m_fx->click("btnScanCopyFehlendeSeiten"));
        QCOMPARE(currentTab(), QString("tsScanCopyFehlendeSeiten"));
        auto* memo = m_fx->control<QPlainTextEdit>("memoFehlendeSeiten");
        // Order 300 has pages 1 and 3 of 3, so page 2 is missing; address 9 has page 2 of 2, so
        // page 1 is missing. The message names the first file present of the document, and whole
        // documents and the one-page scan give no line.
        const QString expected = "\"a1.pdf\": Seite 2 fehlt!\n\"d2.pdf\": Seite 1 fehlt!";
        QCOMPARE(memo->toPlainText(), expected);
        // The wait cursor has to be given back as often as it was set, or it would stay on after
        // the check.
        QCOMPARE(m_fx->ui.busyCursorDepth(), 0);

        // "Starten" checks again from an empty memo.
        QVERIFY(m_fx->seed({"INSERT INTO JyvantoCopyScan (ID, FileName, AdrNr, AktuelleSeitenNr, "
                            "GesamtSeitenAnzahl) VALUES (18, 'd1.pdf', 9, 1, 2)"}));
        // Row 18 supplies page 1 for address 9. If the memo were appended to, the two old lines
        // would still be there; instead just the line for order 300 may remain.
        QVERIFY(m_fx->click("btnScanCopyFehlendeSeitenStarten"));
        QCOMPARE(memo->toPlainText(), QString("\"a1.pdf\": Seite 2 fehlt!"));
    }

    // Documents are told apart by their run of pages, not by their numbers alone.
    void missingPagesPerDocument_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("expected");
        // The number 300 is used twice. Taken together, the pages 1, 2 and 3 are all present and
        // nothing would be reported; the second page 1 has to open a new document, which then has
        // pages 1 and 3.
        QTest::newRow("same number, second lacks a page")
            << QStringList{scanRow(1, "2026-03-13 08:00:00", "a1.pdf", "t", 1, "NULL", "300", "NULL", 1, 3),
                           scanRow(2, "2026-03-13 08:01:00", "a2.pdf", "t", 1, "NULL", "300", "NULL", 2, 3),
                           scanRow(3, "2026-03-13 08:02:00", "a3.pdf", "t", 1, "NULL", "300", "NULL", 3, 3),
                           scanRow(4, "2026-03-13 09:00:00", "b1.pdf", "t", 1, "NULL", "300", "NULL", 1, 3),
                           scanRow(5, "2026-03-13 09:01:00", "b3.pdf", "t", 1, "NULL", "300", "NULL", 3, 3)}
            << "\"b1.pdf\": Seite 2 fehlt!";
        // Without numbers the pages run 1, 2, 2. The repeated page 2 cannot belong to the finished
        // document, so it starts another one, which lacks page 1.
        QTest::newRow("no numbers, second lacks a page")
            << QStringList{scanRow(1, "2026-03-13 08:00:00", "c1.pdf", "t", 1, "NULL", "NULL", "NULL", 1, 2),
                           scanRow(2, "2026-03-13 08:01:00", "c2.pdf", "t", 1, "NULL", "NULL", "NULL", 2, 2),
                           scanRow(3, "2026-03-13 09:00:00", "f2.pdf", "t", 1, "NULL", "NULL", "NULL", 2, 2)}
            << "\"f2.pdf\": Seite 1 fehlt!";
        // The scans of two orders alternate: 1 of 300, 1 of 400, 2 of 300, 2 of 400. Cutting the
        // plain sequence in time order would give four incomplete documents, so the rows have to
        // be grouped by their numbers first.
        QTest::newRow("other numbers between the pages")
            << QStringList{scanRow(1, "2026-03-13 08:00:00", "a1.pdf", "t", 1, "NULL", "300", "NULL", 1, 2),
                           scanRow(2, "2026-03-13 08:01:00", "b1.pdf", "t", 1, "NULL", "400", "NULL", 1, 2),
                           scanRow(3, "2026-03-13 08:02:00", "a2.pdf", "t", 1, "NULL", "300", "NULL", 2, 2),
                           scanRow(4, "2026-03-13 08:03:00", "b2.pdf", "t", 1, "NULL", "400", "NULL", 2, 2)}
            << QString();
        // The page count separates documents too: g2.pdf is page 2 of 3 and does not belong to the
        // pair with 2 pages. It lacks pages 1 and 3, and each missing page gets its own line under
        // the same file name.
        QTest::newRow("same number, other page count")
            << QStringList{scanRow(1, "2026-03-13 08:00:00", "a1.pdf", "t", 1, "NULL", "300", "NULL", 1, 2),
                           scanRow(2, "2026-03-13 08:01:00", "g2.pdf", "t", 1, "NULL", "300", "NULL", 2, 3),
                           scanRow(3, "2026-03-13 08:02:00", "a2.pdf", "t", 1, "NULL", "300", "NULL", 2, 2)}
            << "\"g2.pdf\": Seite 1 fehlt!\n\"g2.pdf\": Seite 3 fehlt!";
    }

    void missingPagesPerDocument()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, expected);
        QVERIFY(m_fx->seed(rows));
        QVERIFY(m_fx->click("btnScanCopyFehlendeSeiten"));
        // Compared as a whole, so an additional line for a complete document fails as well; for
        // that case the expected text is empty.
        QCOMPARE(m_fx->control<QPlainTextEdit>("memoFehlendeSeiten")->toPlainText(), expected);
    }

    void missingPagesErrorIsShown()
    {
        // With the table gone the query itself fails, in both databases.
        QVERIFY(m_fx->db.exec("DROP TABLE JyvantoCopyScan"));
        // No wording is expected here, because SQLite and MariaDB describe a missing table
        // differently.
        m_fx->ui.expectMessage(mrOk, {}, MsgDlgType::Error);
        QVERIFY(m_fx->click("btnScanCopyFehlendeSeitenStarten"));
        // The wait cursor has to be taken back on the error path too.
        QCOMPARE(m_fx->ui.busyCursorDepth(), 0);
        // An empty memo after a message is a failed check; the message keeps it apart from a check
        // that found nothing missing.
        QVERIFY(m_fx->control<QPlainTextEdit>("memoFehlendeSeiten")->toPlainText().isEmpty());
    }

    void navigationBetweenTheHiddenTabs()
    {
        // Shown: the buttons below, yesterday in the picker, "Suchen" current.
        QVERIFY(button("btnScanCopyZurueck")->isVisible());
        QVERIFY(button("btnScanCopyWeiter")->isVisible());
        QCOMPARE(m_fx->control<QDateEdit>("dtimeScanCopySuchenAmAb")->date(), QDate(2026, 3, 13));
        QCOMPARE(currentTab(), QString("tsScanCopySuchen"));
        // With the headers hidden, the two buttons are the visible way from one tab to the other.
        for (int i = 0; i < tabs()->tabBar()->count(); ++i)
            QVERIFY(!tabs()->tabBar()->isTabVisible(i));
        // On the first tab there is nothing to go back to, and on the last nothing to go on to;
        // the buttons follow the current tab.
        QVERIFY(!button("btnScanCopyZurueck")->isEnabled());
        QVERIFY(button("btnScanCopyWeiter")->isEnabled());

        QVERIFY(m_fx->click("btnScanCopyWeiter"));
        QCOMPARE(currentTab(), QString("tsScanCopyFehlendeSeiten"));
        QVERIFY(button("btnScanCopyZurueck")->isEnabled());
        QVERIFY(!button("btnScanCopyWeiter")->isEnabled());

        QVERIFY(m_fx->click("btnScanCopyZurueck"));
        QCOMPARE(currentTab(), QString("tsScanCopySuchen"));

        // Shown again, the page starts on "Suchen" with yesterday in the picker.
        m_fx->control<QDateEdit>("dtimeScanCopySuchenAmAb")->setDate(QDate(2020, 1, 1));
        // Tab and date are both moved away from their starting values, so the checks after the
        // return cannot pass by chance.
        QVERIFY(m_fx->click("btnScanCopyWeiter"));
        // Another journal page has to come in between, because the page is reset when it is shown
        // again and not when it is already in front.
        QVERIFY(m_fx->showJournal("tsLogParameter"));
        QVERIFY(m_fx->showJournal("tsLogScanCopy"));
        QCOMPARE(currentTab(), QString("tsScanCopySuchen"));
        QCOMPARE(m_fx->control<QDateEdit>("dtimeScanCopySuchenAmAb")->date(), QDate(2026, 3, 13));
    }

    void help()
    {
        // Only a part of the address is given, the name of the help topic.
        m_fx->ui.expectOpenUrl("JYVANTO_CopyScan");
        QVERIFY(m_fx->click("btnScanCopyHelp"));
    }

    void commandLineOpensTheScanLog()
    {
        QFETCH_GLOBAL(QString, backend);
        // The window made by init() is taken down before the second one starts, so two programs
        // never run side by side on the fixture's database.
        m_fx.reset();
        // The switch has to lead to the scan log by itself; showJournal() is not called after this
        // start.
        m_fx = std::make_unique<JournalFixture>(backend, QStringList{"/PAGESCANCOPY"});
        QVERIFY(m_fx->ok());
        QCOMPARE(m_fx->page()->innerPager()->activePage(), scan());
        QVERIFY(button("btnScanCopyWeiter")->isVisible());
        // Opened in this way the page has to be prepared as by a click, with yesterday in the
        // picker.
        QCOMPARE(m_fx->control<QDateEdit>("dtimeScanCopySuchenAmAb")->date(), QDate(2026, 3, 13));
    }
};

// The .moc file is included at the end because the class with Q_OBJECT is defined in this source
// file and not in a header.
QNADMIN_TEST_MAIN(TestScanCopyLog)
#include "tst_scancopylog.moc"
