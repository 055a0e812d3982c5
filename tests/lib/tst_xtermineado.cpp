// Tasks written for a person (MAUFJOB) and the address identifier they carry; the catalogues,
// distribution and grant/revoke of the companion applications' rights; on SQLite and MariaDB.
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xTermineAdo.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using testsupport::ScopedFakeUi;

namespace {

// The fixed clock of the task tests. The milliseconds matter because they go into ID_STRING, where
// 09:30:15.123 becomes 093015123.
const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30, 15, 123));

// Two addresses, one with an identifier and one with NULL in its place; number 99 has no row and
// serves as the unknown address. Statements run through AdoQuery name their tables with a leading
// ~, while those run directly on the QSqlDatabase name them without it.
QStringList seed()
{
    return {"insert into ~ADR (ADRNR, KURZNAME, ID_STRING) values (4711, 'MUSTER', 'ADR-4711')",
            "insert into ~ADR (ADRNR, KURZNAME, ID_STRING) values (4712, 'OHNEID', NULL)"};
}

// Every column of the only MAUFJOB row, by name.
QSqlRecord onlyTask(const QSqlDatabase& db)
{
    // A query of its own leaves qry1 as the tested function left it, so the test can still check
    // that state afterwards.
    QSqlQuery q(db);
    // An empty record stands for a failed statement and for no row, and through the second next()
    // below also for more than one row. The caller's single isEmpty() check covers the three
    // cases.
    if (!q.exec("SELECT * FROM MAUFJOB") || !q.next())
        return {};
    // The record is taken before the following next(), which moves the query off this row.
    QSqlRecord r = q.record();
    return q.next() ? QSqlRecord() : r;
}

// The catalogue writers of the companion applications.
using CatalogueWriter = bool (*)(AdoQuery*);
// The order is a contract with catalogueRewrite_data(): its writer column is an index into this
// array, from 0 for the Termin-Manager to 3 for JyvantoSync.
const CatalogueWriter kWriters[] = {&xTERMIN_RECHTE_Erzeugen, &xCRM_RECHTE_Erzeugen,
                                    &xTRANSPORT_RECHTE_Erzeugen, &xJyvantoSync_RECHTE_Erzeugen};

QString flagRow(const QString& user, const QString& anwendung, const QString& key, int code, int lfdnr = 0)
{
    // An arg() call fills the lowest-numbered places still open: first %1, then the three texts
    // together as %2 to %4, then %5. The texts go between the quotes unescaped, so they must hold
    // no apostrophe and no percent sign followed by a digit.
    return QStringLiteral("insert into ~jyvuse2_a (LFDNR, USERNAME, ANWENDUNG, KEYCODE, CODE) values "
                          "(%1, '%2', '%3', '%4', %5)")
        .arg(lfdnr)
        .arg(user, anwendung, key)
        .arg(code);
}

QString catalogueRow(int lfdnr, const QString& anwendung, const QString& key, const QString& text)
{
    // The three texts come last and are filled in one pass, so their content is not searched for
    // further places. An apostrophe in them would still end the SQL literal.
    return QStringLiteral("insert into ~jyvuse3_a (LFDNR, ANWENDUNG, KEYCODE, BEZEICHNUNG) values "
                          "(%1, '%2', '%3', '%4')")
        .arg(lfdnr)
        .arg(anwendung, key, text);
}

QDate dateOf(const QVariant& v)
{
    // SQLite keeps ISO text, MariaDB a date-time.
    return v.toDateTime().isValid() ? v.toDateTime().date()
                                    : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

// The tests count whole tables and compare full results, so they rely on init() to give them a
// database whose task, user and rights tables hold nothing yet. State is shared through m_db
// alone, which cleanup() empties again.
class TestXTermineAdo : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;

    // The connection beneath the data module, used to read results back without AdoQuery and to
    // place the triggers that refuse a write.
    QSqlDatabase db() const { return m_db.dm->ADOConnection1->database(); }

private Q_SLOTS:
    // This is QtTest's global data: the test functions run once for each backend listed here, and
    // init() fetches the name.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectAndSeed(backend, seed());
        // When this check fails, QtTest skips the test function, so the tests use m_db.dm without
        // checking it again.
        QVERIFY(m_db.dm);
    }
    void cleanup() { m_db = {}; }

    void addressIdentifier_data()
    {
        QTest::addColumn<int>("adrNr");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address with identifier") << 4711 << "ADR-4711";
        // NULL in the column and a missing address both give an empty string, so a caller cannot
        // tell the two apart.
        QTest::newRow("identifier null") << 4712 << "";
        QTest::newRow("no such address") << 99 << "";
    }
    void addressIdentifier()
    {
        QFETCH(int, adrNr);
        QFETCH(QString, expected);
        QCOMPARE(GetADR_ID_STRING(m_db.dm->qry1, adrNr), expected);
        // The query belongs to the data module and is used by one function after another. The
        // lookup must hand it back closed and without SQL text, whether or not it found a row.
        QVERIFY(!m_db.dm->qry1->active());
        QVERIFY(m_db.dm->qry1->SQL().isEmpty());
    }

    void taskColumnByColumn()
    {
        ScopedFakeUi ui;
        ui->setNow(kNow);
        // The one random number the insert may draw; it ends up as the last ten digits of
        // ID_STRING.
        ui->setRandomNumbers({42});
        // Longer than what BETREFF takes: 120 characters go in and the first 100 are expected
        // back.
        const QString longSubject = QString(120, QLatin1Char('B'));
        // The first name is the person the task is for, the second the user who writes it. The
        // flag false means that no search for an equal row is made first.
        InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", QDateTime(QDate(2026, 4, 1), QTime(0, 0)),
                            "08:15", "Der Text", longSubject, "MUSTER", 1234, 4711, 55, "ANSPR-9", false, 3,
                            "Zeile 1\r\nZeile 2", "ART-1");
        const QSqlRecord r = onlyTask(db());
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("AUFTRAGSBUCH").toString(), QString("0"));
        QCOMPARE(r.value("TERMINART").toInt(), 3);
        QCOMPARE(r.value("PERSONEN").toString(), QString("MAYER"));
        // The one due date fills start, end and reminder alike, and the same holds for the time in
        // the next loop.
        for (const char* column : {"DATUM", "DATUMBIS", "ERINNERN_DATUM"})
            QCOMPARE(dateOf(r.value(column)), QDate(2026, 4, 1));
        for (const char* column : {"UHRZEITVON", "UHRZEITBIS", "ERINNERN_ZEIT"})
            QCOMPARE(r.value(column).toString(), QString("08:15"));
        QCOMPARE(r.value("ERINNERN").toInt(), 1);
        for (const char* column : {"ENTRYID", "JOBART", "PRODMITTEL", "ORT"}) {
            // A NULL would also read as an empty string, so the comparison below could not tell
            // the two apart. These columns must hold an empty text.
            QVERIFY2(!r.isNull(column), column);
            QCOMPARE(r.value(column).toString(), QString());
        }
        QCOMPARE(r.value("STATUS_KALENDER").toInt(), 0);
        QCOMPARE(r.value("TEXT").toString(), QString("Der Text"));
        QCOMPARE(r.value("BETREFF").toString(), longSubject.left(100));
        QCOMPARE(r.value("ADRKURZNAME").toString(), QString("MUSTER"));
        QCOMPARE(dateOf(r.value("ERFDAT")), kNow.date());
        QCOMPARE(dateOf(r.value("AENDDAT")), kNow.date());
        QCOMPARE(r.value("ERFUSER").toString(), QString("ADMIN"));
        QCOMPARE(r.value("AENDUSER").toString(), QString("ADMIN"));
        QCOMPARE(r.value("MEMO").toString(), QString("Zeile 1\r\nZeile 2"));
        QCOMPARE(r.value("ARTNR").toString(), QString("ART-1"));
        QCOMPARE(r.value("AUFTRNR").toInt(), 1234);
        QCOMPARE(r.value("EINGANGSRECH_ID").toInt(), 55);
        // This value was not passed in: the insert looked it up from address number 4711. The
        // contact's identifier below was passed and is stored as given.
        QCOMPARE(r.value("ADR_ID_STRING").toString(), QString("ADR-4711"));
        QCOMPARE(r.value("ADRANSPR_ID_STRING").toString(), QString("ANSPR-9"));
        // The parts are the writing user ADMIN, the date 140326, the time 093015, the milliseconds
        // 123 and the random number 42 padded to 0000000042.
        QCOMPARE(r.value("ID_STRING").toString(), QString("ADMIN1403260930151230000000042"));
        QVERIFY(!m_db.dm->qry1->active());
    }

    // A row of the same order number, address identifier and subject stops the insert only
    // when the caller asks for it.
    void onlyWhenNotThere_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("adrNr");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("flag, same row there") << true << 4711 << "Termin" << 1;
        QTest::newRow("flag, other subject") << true << 4711 << "Anderer Termin" << 2;
        // Address 99 does not exist, so its identifier is empty and differs from the stored
        // ADR-4711. The rows count as different although order number and subject are the same.
        QTest::newRow("flag, other address") << true << 99 << "Termin" << 2;
        QTest::newRow("no flag, same row there") << false << 4711 << "Termin" << 2;
    }
    void onlyWhenNotThere()
    {
        QFETCH(bool, flag);
        QFETCH(int, adrNr);
        QFETCH(QString, subject);
        QFETCH(int, rowsAfter);
        ScopedFakeUi ui;
        ui->setNow(kNow);
        const QDateTime due(kNow.date(), QTime(0, 0));
        // This call puts the row to be found in place, always without the flag. It has order
        // number 77, address 4711 and the subject "Termin".
        InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", due, "00:01", "", "Termin", "", 77, 4711, 0, "",
                            false, -1, "", "");
        // The second call keeps order number 77 and varies the subject, the address and the flag.
        // One row afterwards means that the insert was held back, two that it was made.
        InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", due, "00:01", "", subject, "", 77, adrNr, 0, "",
                            flag, -1, "", "");
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~MAUFJOB"), rowsAfter);
    }

    void refusedInsertRaises()
    {
        ScopedFakeUi ui;
        ui->setNow(kNow);
        // The condition 1=1 holds for any row, so the trigger refuses every insert into MAUFJOB.
        QVERIFY(testsupport::refuseStatement(db(), "MAUFJOB", testsupport::WriteKind::Insert, "1=1"));
        // The refusal has to reach the caller as an exception; a task that was silently not
        // written would go unnoticed.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", kNow, "00:01", "",
                                                     "Termin", "", 0, 0, 0, "", false, -1, "", ""));
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~MAUFJOB"), 0);
        QVERIFY(!m_db.dm->qry1->active());
    }

    // ---- Companion applications' rights ------------------------------------------------

    QStringList rows(const QString& sql) const { return testsupport::queryRows(db(), sql); }

    void catalogueRewrite_data()
    {
        QTest::addColumn<int>("writer");
        QTest::addColumn<QString>("anwendung");
        // The number of keys is written out here rather than taken from the catalogue, so that a
        // right added to or lost from the program's list shows up in the test.
        QTest::addColumn<int>("keys");
        QTest::newRow("Termin-Manager") << 0 << kAnwendungTermin << 18;
        QTest::newRow("Quoran-CRM") << 1 << kAnwendungCrm << 20;
        QTest::newRow("Quoran-Transporte") << 2 << kAnwendungTransporte << 10;
        QTest::newRow("JyvantoSync") << 3 << kAnwendungJyvantoSync << 13;
    }
    // The application's rows are replaced by the program's catalogue; other applications'
    // rows and every user flag (also of a key no longer in the catalogue) stay.
    void catalogueRewrite()
    {
        QFETCH(int, writer);
        QFETCH(QString, anwendung);
        QFETCH(int, keys);
        // The foreign application must differ from the one being rewritten: it is the CRM, except
        // for the CRM itself, which gets the Termin-Manager.
        const QString other = anwendung == kAnwendungCrm ? kAnwendungTermin : kAnwendungCrm;
        // An outdated key that has to go, a foreign row that has to stay, and a user flag for the
        // outdated key that has to stay as well.
        QVERIFY(testsupport::seedRows(m_db.dm->qry1, {catalogueRow(1, anwendung, "ALTER_SCHLUESSEL", "alt"),
                                                      catalogueRow(5, other, "FREMD", "bleibt"),
                                                      flagRow("ANNA", anwendung, "ALTER_SCHLUESSEL", 1, 1)}));
        QVERIFY(kWriters[writer](m_db.dm->qry1));
        QVERIFY(!m_db.dm->qry1->active());
        // The expected rows have the form queryRows() gives, with the columns joined by a bar.
        // They follow the order of the program's list and are compared in the order of ID, so the
        // writer must insert in list order.
        QStringList expected;
        for (const CompanionRight& right : companionRightsOf(anwendung))
            expected << QString::number(right.lfdnr) + '|' + right.keycode + '|' + right.germanText;
        QCOMPARE(expected.size(), keys);
        QCOMPARE(rows("SELECT LFDNR, KEYCODE, BEZEICHNUNG FROM jyvuse3_a WHERE ANWENDUNG = '" + anwendung +
                      "' ORDER BY ID"),
                 expected);
        QCOMPARE(rows("SELECT KEYCODE FROM jyvuse3_a WHERE ANWENDUNG = '" + other + "'"),
                 QStringList{"FREMD"});
        QCOMPARE(rows("SELECT USERNAME, KEYCODE, CODE FROM jyvuse2_a"),
                 QStringList{"ANNA|ALTER_SCHLUESSEL|1"});
        // A second rewrite gives the same catalogue, not a second one.
        QVERIFY(kWriters[writer](m_db.dm->qry1));
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~jyvuse3_a", "ANWENDUNG = '" + anwendung + "'"),
                 keys);
    }

    void crmCatalogueNumbers()
    {
        QVERIFY(xCRM_RECHTE_Erzeugen(m_db.dm->qry1));
        // The numbers run in steps of five, with 47 and 63 set in between: 18 multiples of five
        // and these two make the 20 keys. Written as a literal, they also catch a change in the
        // program's own list.
        QCOMPARE(rows("SELECT LFDNR FROM jyvuse3_a ORDER BY LFDNR").join(','),
                 QString("5,10,15,20,25,30,35,40,45,47,50,55,60,63,65,70,75,80,85,90"));
    }

    // A write refused in the middle of the rewrite leaves the old catalogue whole.
    void refusedRewriteKeepsOldCatalogue()
    {
        QVERIFY(testsupport::seedRows(m_db.dm->qry1, {catalogueRow(5, kAnwendungCrm, "CRM_KONTAKTE", "alt 1"),
                                                      catalogueRow(10, kAnwendungCrm, "CRM_ALT", "alt 2")}));
        // The trigger refuses a single key, so the removal of the old rows and the inserts before
        // that key do succeed. They must be undone together for the old catalogue to remain.
        QVERIFY(testsupport::refuseStatement(db(), "jyvuse3_a", testsupport::WriteKind::Insert,
                                             "NEW.KEYCODE = 'CRM_FAKTURA'"));
        try {
            xCRM_RECHTE_Erzeugen(m_db.dm->qry1);
            // Reached when no exception came. The try block takes the place of
            // QVERIFY_THROWS_EXCEPTION because the text of the error is checked too: it must carry
            // the trigger's own message.
            QFAIL("the refused insert was not reported");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains(testsupport::kRefusedByTrigger), qPrintable(e.text()));
        }
        // The parentheses around the list are needed: braces do not keep the preprocessor from
        // splitting macro arguments at a comma.
        QCOMPARE(rows("SELECT LFDNR, KEYCODE, BEZEICHNUNG FROM jyvuse3_a ORDER BY ID"),
                 (QStringList{"5|CRM_KONTAKTE|alt 1", "10|CRM_ALT|alt 2"}));
        QVERIFY(!m_db.dm->qry1->active());
    }

    // Every user gets the missing rows with 0 and the catalogue's numbers; flags set before
    // stay; a second run adds nothing.
    void distributionToEveryUser()
    {
        // The catalogue has to be written first, because the distribution takes its keys and
        // numbers from that table.
        QVERIFY(xCRM_RECHTE_Erzeugen(m_db.dm->qry1));
        // BERND has AUSGESCHKENNZ set and still gets his rows. ANNA's CRM flag carries the number
        // 99, which is not the catalogue's, and her flag "X" belongs to another application.
        QVERIFY(testsupport::seedRows(m_db.dm->qry1,
                                      {"insert into ~JYVUSER (KURZNAME) values ('CARL')",
                                       "insert into ~JYVUSER (KURZNAME) values ('ANNA')",
                                       "insert into ~JYVUSER (KURZNAME, AUSGESCHKENNZ) values ('BERND', 1)",
                                       flagRow("ANNA", kAnwendungCrm, "CRM_KONTAKTE", 1, 99),
                                       flagRow("ANNA", kAnwendungTermin, "X", 1)}));
        // An empty user name means every user.
        xRECHTE_An_Benutzer_Verteilen(m_db.dm->qry1, m_db.dm->qry2, m_db.dm->qry3, kAnwendungCrm, QString());
        // For ANNA the 20 rows are her existing one and 19 new ones; a second row for CRM_KONTAKTE
        // would make it 21.
        for (const char* user : {"ANNA", "BERND", "CARL"})
            QCOMPARE(
                testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a",
                                       QString("USERNAME = '%1' AND ANWENDUNG = 'Quoran-CRM'").arg(user)),
                20);
        QCOMPARE(
            rows("SELECT LFDNR, CODE FROM jyvuse2_a WHERE USERNAME = 'ANNA' AND KEYCODE = 'CRM_KONTAKTE'"),
            QStringList{"99|1"});
        // 47 is the catalogue's number for this key, and a newly distributed right starts as not
        // granted.
        QCOMPARE(
            rows("SELECT LFDNR, CODE FROM jyvuse2_a WHERE USERNAME = 'CARL' AND KEYCODE = 'CRM_BEMERKUNGEN'"),
            QStringList{"47|0"});
        // These are the two flags seeded for ANNA, so no distributed row came with 1.
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a", "CODE = 1"), 2);
        const int before = testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a");
        // Three users with 20 CRM rows each, and ANNA's flag of the other application: 61 rows.
        QCOMPARE(before, 3 * 20 + 1);
        xRECHTE_An_Benutzer_Verteilen(m_db.dm->qry1, m_db.dm->qry2, m_db.dm->qry3, kAnwendungCrm, QString());
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a"), before);
        for (AdoQuery* q : {m_db.dm->qry1, m_db.dm->qry2, m_db.dm->qry3})
            QVERIFY(!q->active());
    }

    void distributionToOneUser()
    {
        QVERIFY(xTRANSPORT_RECHTE_Erzeugen(m_db.dm->qry1));
        QVERIFY(testsupport::seedRows(m_db.dm->qry1, {"insert into ~JYVUSER (KURZNAME) values ('ANNA')",
                                                      "insert into ~JYVUSER (KURZNAME) values ('BERND')"}));
        // With a name given, ANNA must get nothing, although she is in the user table too.
        xRECHTE_An_Benutzer_Verteilen(m_db.dm->qry1, m_db.dm->qry2, m_db.dm->qry3, kAnwendungTransporte,
                                      "BERND");
        QCOMPARE(rows("SELECT DISTINCT USERNAME, ANWENDUNG FROM jyvuse2_a"),
                 QStringList{"BERND|Quoran-Transporte"});
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a"), 10);
        // No catalogue of the application: nothing to distribute.
        xRECHTE_An_Benutzer_Verteilen(m_db.dm->qry1, m_db.dm->qry2, m_db.dm->qry3, kAnwendungCrm, QString());
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a"), 10);
    }

    // A refused insert stops the distribution with its error and writes none of its rows.
    void refusedDistributionWritesNothing()
    {
        QVERIFY(xJyvantoSync_RECHTE_Erzeugen(m_db.dm->qry1));
        QVERIFY(testsupport::seedRows(m_db.dm->qry1, {"insert into ~JYVUSER (KURZNAME) values ('ANNA')",
                                                      "insert into ~JYVUSER (KURZNAME) values ('BERND')"}));
        // BERND's rows alone are refused. ANNA's 13 could be written, but they have to disappear
        // with the error, so the expected count is 0.
        QVERIFY(testsupport::refuseStatement(db(), "jyvuse2_a", testsupport::WriteKind::Insert,
                                             "NEW.USERNAME = 'BERND'"));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 xRECHTE_An_Benutzer_Verteilen(m_db.dm->qry1, m_db.dm->qry2, m_db.dm->qry3,
                                                               kAnwendungJyvantoSync, {}));
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a"), 0);
    }

    // Grant and revoke change every flag of one user in one application and nothing else;
    // the grid shows the result on the row it showed.
    void grantAndRevokeOneUser()
    {
        // Seven rows: three CRM keys for each of two users, and one flag of ANNA in another
        // application. The grant may change three of them.
        QStringList seed;
        for (const char* key : {"CRM_KONTAKTE", "CRM_AUFTRAG", "CRM_ADMINISTRATOR"}) {
            seed << flagRow("ANNA", kAnwendungCrm, key, 0) << flagRow("BERND", kAnwendungCrm, key, 0);
        }
        seed << flagRow("ANNA", kAnwendungTermin, "TERMIN_MANAGER", 0);
        QVERIFY(testsupport::seedRows(m_db.dm->qry1, seed));
        // The grid has a query of its own that stays open, while the grant and the revoke run
        // their statements on qry1.
        AdoQuery live;
        live.setConnection(m_db.dm->ADOConnection1);
        EditableColumn code("CODE", "Zugriffsrecht", CellEditor::CheckBox);
        EditableGridModel grid(&live, "jyvuse2_a", {"ID"}, {EditableColumn("KEYCODE", "KeyCode"), code});
        grid.openStatement({"SELECT * FROM ~jyvuse2_a", "WHERE USERNAME = 'ANNA'",
                            "AND ANWENDUNG = 'Quoran-CRM'", "ORDER BY ID"});
        // The middle one of three rows, so that a grid which fell back to its first row after the
        // refresh would be noticed.
        grid.setCurrentRow(1);

        xAlle_Rechte_Vergeben(m_db.dm->qry1, &grid, kAnwendungCrm, "ANNA");
        // BERND's three rows and ANNA's TERMIN_MANAGER would appear here if the update missed one
        // of its two conditions, user and application.
        QCOMPARE(rows("SELECT USERNAME, ANWENDUNG, CODE FROM jyvuse2_a WHERE CODE = 1 ORDER BY ID"),
                 (QStringList{"ANNA|Quoran-CRM|1", "ANNA|Quoran-CRM|1", "ANNA|Quoran-CRM|1"}));
        QVERIFY(grid.isOpen());
        QCOMPARE(grid.currentRow(), 1);
        // Read from the grid and not from the database: the model must have fetched the changed
        // rows again.
        QCOMPARE(grid.fieldValue(0, "CODE").toInt(), 1);

        xAlle_Rechte_Entziehen(m_db.dm->qry1, &grid, kAnwendungCrm, "ANNA");
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~jyvuse2_a", "CODE = 1"), 0);
        QCOMPARE(grid.fieldValue(2, "CODE").toInt(), 0);
        QCOMPARE(grid.currentRow(), 1);
        QVERIFY(!m_db.dm->qry1->active());
    }
};

// The .moc file included below holds the meta-object code of the test class. It is needed because
// a class with Q_OBJECT is defined in a source file and not in a header.
QNADMIN_TEST_MAIN(TestXTermineAdo)
#include "tst_xtermineado.moc"
