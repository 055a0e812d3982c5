// Tasks written for a person (MAUFJOB) and the address identifier they carry, on SQLite and
// MariaDB.
#include "lib/DataModul.h"
#include "lib/DbError.h"
#include "lib/xTermineAdo.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using testsupport::ScopedFakeUi;

namespace {

const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30, 15, 123));

QStringList seed()
{
    return {"insert into ~ADR (ADRNR, KURZNAME, ID_STRING) values (4711, 'MUSTER', 'ADR-4711')",
            "insert into ~ADR (ADRNR, KURZNAME, ID_STRING) values (4712, 'OHNEID', NULL)"};
}

// Every column of the only MAUFJOB row, by name.
QSqlRecord onlyTask(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec("SELECT * FROM MAUFJOB") || !q.next())
        return {};
    QSqlRecord r = q.record();
    return q.next() ? QSqlRecord() : r;
}

QDate dateOf(const QVariant& v)
{
    // SQLite keeps ISO text, MariaDB a date-time.
    return v.toDateTime().isValid() ? v.toDateTime().date()
                                    : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

class TestXTermineAdo : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;

    QSqlDatabase db() const { return m_db.dm->ADOConnection1->database(); }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectAndSeed(backend, seed());
        QVERIFY(m_db.dm);
    }
    void cleanup() { m_db = {}; }

    void addressIdentifier_data()
    {
        QTest::addColumn<int>("adrNr");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address with identifier") << 4711 << "ADR-4711";
        QTest::newRow("identifier null") << 4712 << "";
        QTest::newRow("no such address") << 99 << "";
    }
    void addressIdentifier()
    {
        QFETCH(int, adrNr);
        QFETCH(QString, expected);
        QCOMPARE(GetADR_ID_STRING(m_db.dm->qry1, adrNr), expected);
        QVERIFY(!m_db.dm->qry1->active());
        QVERIFY(m_db.dm->qry1->SQL().isEmpty());
    }

    void taskColumnByColumn()
    {
        ScopedFakeUi ui;
        ui->setNow(kNow);
        ui->setRandomNumbers({42});
        const QString longSubject = QString(120, QLatin1Char('B'));
        InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", QDateTime(QDate(2026, 4, 1), QTime(0, 0)),
                            "08:15", "Der Text", longSubject, "MUSTER", 1234, 4711, 55, "ANSPR-9", false, 3,
                            "Zeile 1\r\nZeile 2", "ART-1");
        const QSqlRecord r = onlyTask(db());
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("AUFTRAGSBUCH").toString(), QString("0"));
        QCOMPARE(r.value("TERMINART").toInt(), 3);
        QCOMPARE(r.value("PERSONEN").toString(), QString("MAYER"));
        for (const char* column : {"DATUM", "DATUMBIS", "ERINNERN_DATUM"})
            QCOMPARE(dateOf(r.value(column)), QDate(2026, 4, 1));
        for (const char* column : {"UHRZEITVON", "UHRZEITBIS", "ERINNERN_ZEIT"})
            QCOMPARE(r.value(column).toString(), QString("08:15"));
        QCOMPARE(r.value("ERINNERN").toInt(), 1);
        for (const char* column : {"ENTRYID", "JOBART", "PRODMITTEL", "ORT"}) {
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
        QCOMPARE(r.value("ADR_ID_STRING").toString(), QString("ADR-4711"));
        QCOMPARE(r.value("ADRANSPR_ID_STRING").toString(), QString("ANSPR-9"));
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
        InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", due, "00:01", "", "Termin", "", 77, 4711, 0, "",
                            false, -1, "", "");
        InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", due, "00:01", "", subject, "", 77, adrNr, 0, "",
                            flag, -1, "", "");
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~MAUFJOB"), rowsAfter);
    }

    void refusedInsertRaises()
    {
        ScopedFakeUi ui;
        ui->setNow(kNow);
        QVERIFY(testsupport::refuseStatement(db(), "MAUFJOB", testsupport::WriteKind::Insert, "1=1"));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 InsertWiedervorlage(m_db.dm->qry1, "MAYER", "ADMIN", kNow, "00:01", "",
                                                     "Termin", "", 0, 0, 0, "", false, -1, "", ""));
        QCOMPARE(testsupport::countRows(m_db.dm->qry1, "~MAUFJOB"), 0);
        QVERIFY(!m_db.dm->qry1->active());
    }
};

QNADMIN_TEST_MAIN(TestXTermineAdo)
#include "tst_xtermineado.moc"
