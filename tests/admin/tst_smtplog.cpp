// The SMTP log of the page "Logbuch": the search guard, every searched column, the
// process and date filters, the order toggle, the failure message and the tab "Details",
// on SQLite and MariaDB.
#include "admin/JournalStatements.h"
#include "admin/SmtpLogPage.h"
#include "app/MainPages.h"
#include "lib/db/DbConnection.h"
#include "lib/grid/JournalGrid.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/Pager.h"
#include "tests/admin/JournalFixture.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using journaltest::columnValues;
using journaltest::JournalFixture;

namespace {

// Drives the page through its own widgets, found by object name, and compares what the grid and
// the detail fields then show with four seeded mails. A fresh fixture is built, seeded and opened
// before each data row, so a test may drop tables or change filters freely. The last test calls
// the statement builder directly. The seed keeps the cases apart: each mail has its own process
// number, the first three carry one document number each, only mail 2 has an attachment, and
// "firma" occurs in all four senders.
const QStringList kRows{
    "INSERT INTO ADR (ADRNR, KURZNAME) VALUES (5, 'MUELLERBAU')",
    "INSERT INTO ADR (ADRNR, KURZNAME) VALUES (6, 'KUNDEIE')",
    "INSERT INTO SMTP_PROTOCOL (ID, SEND_DATETIME, MAIL_SENDER, MAIL_RECIPIENT, MAIL_SUBJECT, MAIL_BODY, "
    "StatusText, AUFTRNR, ADRNR, ERFUSER, ERFDAT, VorgangNr) VALUES (1, '2026-03-10 08:00:00', "
    "'info@firma.de', 'kunde@beispiel.de', 'Auftrag', 'Sehr geehrte Damen', 'OK', 4712, 5, 'ADMIN', "
    "'2026-03-10 08:00:00', 0)",
    "INSERT INTO SMTP_PROTOCOL (ID, SEND_DATETIME, MAIL_SENDER, MAIL_RECIPIENT, MAIL_SUBJECT, MAIL_BODY, "
    "StatusText, RECHNR, ADRNR, ERFUSER, ERFDAT, VorgangNr) VALUES (2, '2026-03-12 09:30:00', "
    "'buchhaltung@firma.de', 'o''neil@kunde.ie', 'Rechnung', 'Anbei die Rechnung', 'OK', 8150, 6, 'MAYER', "
    "'2026-03-12 09:30:00', 1)",
    "INSERT INTO SMTP_PROTOCOL (ID, SEND_DATETIME, MAIL_SENDER, MAIL_RECIPIENT, MAIL_SUBJECT, MAIL_BODY, "
    "StatusText, BESTNR, ERFUSER, ERFDAT, VorgangNr) VALUES (3, '2026-03-13 10:00:00', 'werkstatt@firma.de', "
    "'max@muster.de', 'Reparatur fertig', 'Ihr Gerät ist fertig', 'OK', 9922, 'ADMIN', '2026-03-13 "
    "10:00:00', 3)",
    "INSERT INTO SMTP_PROTOCOL (ID, SEND_DATETIME, MAIL_SENDER, MAIL_RECIPIENT, MAIL_SUBJECT, MAIL_BODY, "
    "StatusText, ERFUSER, ERFDAT, VorgangNr) VALUES (4, '2026-03-14 07:00:00', 'info@firma.de', "
    "'lager@partner.de', 'Protokoll', 'xyzbody', 'Fehler', 'ADMIN', '2026-03-14 07:00:00', 2)",
    "INSERT INTO SMTP_PROTOCOL_Attachments (ID, SMTP_PROTOCOL_ID, FileName, FilePath) VALUES "
    "(1, 2, 'rechnung.pdf', '/archiv/rechnung.pdf')",
};

} // namespace

// The tests share only the fixture, which init() replaces and cleanup() destroys. The helpers
// dereference it, so they work only between those two calls.
class TestSmtpLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<JournalFixture> m_fx;

    SmtpLogPage* smtp() const { return m_fx->page()->smtpLog(); }
    // The ids come in grid order, so comparing them checks the sorting as well as the hits.
    QStringList shownIds() const { return columnValues(smtp()->grid(), "ID"); }
    QLineEdit* searchField() const { return m_fx->control<QLineEdit>("editSMTPSearch"); }
    QString detail(const char* name) const { return m_fx->control<QLineEdit>(name)->text(); }
    // A failed QVERIFY in here marks the test as failed but by default returns only from this
    // helper; the calling test runs on.
    void search(const QString& text) const
    {
        searchField()->setText(text);
        QVERIFY(m_fx->click("btnSMTPRefreshSuchen"));
    }
    void chooseProcess(const QString& text) const
    {
        // The buttons are matched by their whole caption, so "Auto-Rechnung" does not also pick
        // "Auto-Rechnungsprotokoll". The click goes near the left edge, onto the round indicator,
        // because the middle of a wide button can lie outside its clickable area. A caption that
        // is not found clicks nothing.
        for (auto* item : m_fx->control<QWidget>("rgrpSMTPVorgangFilter")->findChildren<QRadioButton*>())
            if (item->text() == text)
                QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(4, item->height() / 2));
    }

private Q_SLOTS:
    // Global data: every test function runs once per backend, and init() reads the current one
    // with QFETCH_GLOBAL.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_fx = std::make_unique<JournalFixture>(backend);
        QVERIFY(m_fx->ok());
        // The rows are stored before the journal opens, so anything read on opening already finds
        // them.
        QVERIFY(m_fx->seed(kRows));
        QVERIFY(m_fx->showJournal("tsLogSmtpProt"));
    }
    void cleanup()
    {
        // Must come before the reset, since the scripted messages belong to the fixture.
        m_fx->ui.verifyAllConsumed();
        m_fx.reset();
    }

    void searchText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        const QStringList all{"1", "2", "3", "4"};
        QTest::newRow("empty: everything") << "" << all;
        // A lone star is a single character and still lists everything, unlike the short texts
        // refused in statementText().
        QTest::newRow("a star: everything") << "*" << all;
        // From here each word occurs in one column of one mail only, so a column missing from the
        // condition gives an empty list.
        QTest::newRow("sender") << "buchhaltung" << QStringList{"2"};
        QTest::newRow("recipient") << "muster" << QStringList{"3"};
        QTest::newRow("subject, any case") << "reparatur" << QStringList{"3"};
        QTest::newRow("text") << "xyzbody" << QStringList{"4"};
        // The name is stored in ADR, not in the mail; mail 1 reaches it through ADRNR 5.
        QTest::newRow("contact") << "muellerbau" << QStringList{"1"};
        QTest::newRow("order number") << "4712" << QStringList{"1"};
        QTest::newRow("invoice number") << "8150" << QStringList{"2"};
        QTest::newRow("purchase order number") << "9922" << QStringList{"3"};
        QTest::newRow("blank and star stand for any text") << "info fir*.de" << QStringList{"1", "4"};
        QTest::newRow("apostrophe") << "o'neil" << QStringList{"2"};
        // If the quote ended the SQL literal, the condition would hold for every row and four ids
        // would come back instead of none.
        QTest::newRow("injection stays a text") << "') or ('1'='1" << QStringList{};
    }
    void searchText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        search(text);
        QCOMPARE(shownIds(), ids);
    }

    void shortTextRunsNoQuery()
    {
        // Leaves one known row in the list. Had clear() searched, all four would appear; had "re"
        // searched, mails 2 and 3 would.
        search("rechnung");
        QCOMPARE(shownIds(), QStringList{"2"});
        // Typed key by key: one and two characters keep the list, the third searches.
        searchField()->clear();
        searchField()->setFocus();
        QTest::keyClicks(searchField(), "re");
        QCOMPARE(shownIds(), QStringList{"2"});
        QTest::keyClicks(searchField(), "p");
        QCOMPARE(shownIds(), QStringList{"3"});
    }

    void processAndDateFilters_data()
    {
        QTest::addColumn<QString>("process");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("all, no date") << "Alle"
                                      << "" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("order mails") << "Auto-Auftrag"
                                     << "" << QStringList{"1"};
        QTest::newRow("invoices") << "Auto-Rechnung"
                                  << "" << QStringList{"2"};
        // Process numbers do not follow the ids: mail 4 has number 2 and mail 3 has number 3, so
        // mixing up the two captions shows.
        QTest::newRow("invoice journal") << "Auto-Rechnungsprotokoll"
                                         << "" << QStringList{"4"};
        QTest::newRow("workshop") << "Werkstatt"
                                  << "" << QStringList{"3"};
        // The day itself counts: mail 3 was sent on the 13th at 10:00.
        QTest::newRow("from a day") << "Alle"
                                    << "13.03.2026" << QStringList{"3", "4"};
        QTest::newRow("from a day, short year") << "Alle"
                                                << "12.3.26" << QStringList{"2", "3", "4"};
        // Both filters must hold: the only workshop mail is from the 13th, one day too early.
        QTest::newRow("both") << "Werkstatt"
                              << "14.03.2026" << QStringList{};
    }
    void processAndDateFilters()
    {
        QFETCH(QString, process);
        QFETCH(QString, from);
        QFETCH(QStringList, ids);
        chooseProcess(process);
        m_fx->control<QLineEdit>("ddateSMTPSucheAbDatumVon")->setText(from);
        // The click comes after both filters are set, so this one search applies them together.
        search("");
        QCOMPARE(shownIds(), ids);
    }

    void unreadableDateIsRefused()
    {
        search("");
        m_fx->control<QLineEdit>("ddateSMTPSucheAbDatumVon")->setText("32.13.2026");
        // Registered before the click, because the message appears while the click is still being
        // handled.
        m_fx->ui.expectMessage(mrOk, "'32.13.2026' ist kein gültiges Datum", MsgDlgType::Error);
        search("firma");
        QCOMPARE(shownIds(), (QStringList{"1", "2", "3", "4"}));
    }

    void orderToggle()
    {
        search("firma");
        QCOMPARE(shownIds(), (QStringList{"1", "2", "3", "4"}));
        // The button alone reorders the list; no new search is started by the test.
        QVERIFY(m_fx->click("btnSMTPSortieren"));
        QCOMPARE(shownIds(), (QStringList{"4", "3", "2", "1"}));
        QVERIFY(m_fx->click("btnSMTPSortieren"));
        QCOMPARE(shownIds(), (QStringList{"1", "2", "3", "4"}));
    }

    void failureIsReported()
    {
        // Dropped only after the page is open, so it is the search that fails.
        QVERIFY(m_fx->db.exec("DROP TABLE SMTP_PROTOCOL"));
        m_fx->ui.expectMessage(mrOk,
                               "E-Mail-Protokoll-Suche (SMTP) war nicht erfolgreich:", MsgDlgType::Warning);
        search("firma");
        QCOMPARE(m_fx->ui.beepCount(), 1);
        // The wait cursor has to be taken back on the error path too.
        QCOMPARE(m_fx->ui.busyCursorDepth(), 0);
        // The full text must also carry the database's own error, recognised by the table name;
        // its letter case can differ between backends.
        const QString shown = m_fx->ui.messages().value(0).text;
        QVERIFY2(shown.startsWith("E-Mail-Protokoll-Suche (SMTP) war nicht erfolgreich:") &&
                     shown.contains("SMTP_PROTOCOL", Qt::CaseInsensitive),
                 qPrintable(shown));
    }

    void detailsFollowTheRow()
    {
        search("");
        // No row has been clicked yet: the first mail fills the details right after the search.
        QCOMPARE(detail("edSMTPDetailSender"), QString("info@firma.de"));
        QCOMPARE(detail("edSMTPDetailKontakt"), QString("MUELLERBAU"));
        QCOMPARE(detail("edSMTPDetailAuftrNr"), QString("4712"));

        QTableView* list = smtp()->grid()->view();
        // Row index 1 is mail 2; the column does not matter for the details.
        QVERIFY(testsupport::clickIndex(list, list->model()->index(1, 2)));
        QCOMPARE(detail("edSMTPDetailSender"), QString("buchhaltung@firma.de"));
        QCOMPARE(detail("edSMTPDetailEmpfaenger"), QString("o'neil@kunde.ie"));
        QCOMPARE(detail("edSMTPDetailBetreff"), QString("Rechnung"));
        QCOMPARE(detail("edSMTPDetailRechNr"), QString("8150"));
        QCOMPARE(detail("edSMTPDetailGesendet"), QString("12.03.2026 09:30:00"));
        QCOMPARE(m_fx->control<QPlainTextEdit>("memoSMTPDetailText")->toPlainText(),
                 QString("Anbei die Rechnung"));
        auto* attachments = m_fx->control<QListWidget>("lboxSMTPDetailAnhaenge");
        QCOMPARE(attachments->count(), 1);
        QCOMPARE(attachments->item(0)->text(), QString("rechnung.pdf (/archiv/rechnung.pdf)"));
        QVERIFY(m_fx->control<QLineEdit>("edSMTPDetailSender")->isReadOnly());

        // Page Down in the search field moves ten mails on (here: to the last one).
        searchField()->setFocus();
        QTest::keyClick(searchField(), Qt::Key_PageDown);
        QCOMPARE(detail("edSMTPDetailSender"), QString("info@firma.de"));
        // Mails 1 and 4 share the sender, so only the subject proves that the last row was
        // reached.
        QCOMPARE(detail("edSMTPDetailBetreff"), QString("Protokoll"));
        // The attachment of mail 2 must not stay behind when a mail without any is shown.
        QCOMPARE(attachments->count(), 0);
        QTest::keyClick(searchField(), Qt::Key_Up);
        QCOMPARE(detail("edSMTPDetailBetreff"), QString("Reparatur fertig"));

        // A search without rows empties the details.
        search("nichtvorhanden");
        QVERIFY(detail("edSMTPDetailSender").isEmpty());
    }

    void statementText()
    {
        QCOMPARE(smtpSearchPattern("ab c*d"), QString("AB%C%D"));
        // Two characters give no statement, and a star counts as one of them.
        QVERIFY(!smtpSearchStatement({"ab", {}, 0, false}));
        QVERIFY(!smtpSearchStatement({"a*", {}, 0, false}));
        const QStringList lines = *smtpSearchStatement({"abc", {}, 0, true});
        QCOMPARE(lines.value(3), QString("and ( Upper(SMTP_PROTOCOL.MAIL_SENDER) like ('%ABC%')"));
        // The final true asks for descending order, which is what the order button toggles.
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"ORDER BY SMTP_PROTOCOL.ID", "DESC"}));
        // Without a start date the column must not appear in the statement at all.
        QVERIFY(!lines.join(' ').contains("ERFDAT"));
    }
};

QNADMIN_TEST_MAIN(TestSmtpLog)
#include "tst_smtplog.moc"
