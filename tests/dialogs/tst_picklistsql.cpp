// Statements of the search pick lists on real cost-centre, staff and error-code
// tables, on SQLite and MariaDB.
#include "dialogs/PickListSql.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xBibFields.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QtTest>

#include <map>

using namespace picklist;

namespace {

// One seeded database per backend, shared by every test of the class (the
// statements only read).
class SeededDatabases
{
public:
    // Connects and seeds a backend at its first request and hands out the same data module
    // afterwards. The map keeps ownership, so callers must not delete the pointer. Returns null
    // when connecting or seeding fails.
    TDM* get(const QString& backend)
    {
        auto found = m_databases.find(backend);
        if (found == m_databases.end()) {
            testsupport::ConnectedDataModule connected = testsupport::connectDataModule(backend);
            if (!connected.dm || !seed(*connected.dm))
                return nullptr;
            // Stored only once seeding has succeeded: a half-filled database is dropped on the
            // early return above, and the next request for that backend starts over.
            found = m_databases.emplace(backend, std::move(connected)).first;
        }
        // Set on cached hits too, because modules of several backends live side by side in the map
        // and the dialect in force may still be that of the one used before.
        iDB_SQL_DRV = found->second.database.dialect;
        return found->second.dm.get();
    }

private:
    // Fills the three tables; the && chain stops at the first failed insert, so error holds the
    // text of that one. The expected lists further down depend on these exact rows: 400 is the
    // inactive cost centre, 700 has no name, person 4 is inactive and has an apostrophe, person 8
    // has no short name, and person 9 has a backslash in the last name.
    static bool seed(TDM& dm)
    {
        const QSqlDatabase db = dm.ADOConnection1->database();
        QString error;
        const bool seeded =
            testsupport::insertRows(db, "KOST", {"KoStNr", "KoStBez", "AbtLeiter", "Anrede", "INAKTIV"},
                                    {{100, "Verwaltung", "Becker", "Herr", 0},
                                     {200, "Lager", "Müller", "Herr", 0},
                                     {300, "Lagerhalle Süd", "Kunz", "Frau", 0},
                                     {400, "Lager alt", "Kunz", "Frau", 1},
                                     {500, "Müllabfuhr", "Ott", "Herr", 0},
                                     {600, "O'Brien Projekt", "Ott", "Herr", 0},
                                     {700, QVariant(), QVariant(), QVariant(), 0}},
                                    &error) &&
            testsupport::insertRows(
                db, "PERS", {"PERSNR", "KURZZEICHEN", "VORNAME", "NACHNAME", "TAETIGKSCHL", "INAKTIV"},
                {{1, "AB", "Anna", "Berg", 1, 0},
                 {2, "ABC", "Albert", "Brandt", 1, 0},
                 {3, "MUE", "Jürgen", "Müller", 1, 0},
                 {4, "ON", "Owen", "O'Neil", 1, 1},
                 {5, "FREI", "Karl", "Becker", 6, 0},
                 {6, "LKW1", "", "Sprinter", 2, 0},
                 {7, "RAUM1", "", "Saal", 3, 0},
                 {8, QVariant(), "Ohne", "Kurzname", 1, 0},
                 {9, "BS", "Bea", "Back\\slash", 1, 0}},
                &error) &&
            testsupport::insertRows(
                db, "FEHLCODE", {"Fehlercode", "Text"},
                {{"M100", "Motor überhitzt"}, {"E001", "Gerät startet nicht"}, {"H010", "Anzeige dunkel"}},
                &error);
        // The reason for a failure shows up only here, as the caller gets a plain false.
        if (!seeded)
            qWarning() << error;
        return seeded;
    }

    // Keyed by backend name. Entries stay until the test object is destroyed, which keeps the
    // connections open across test functions.
    std::map<QString, testsupport::ConnectedDataModule> m_databases;
};

} // namespace

// Runs the generated statements against the seeded rows rather than comparing just their text, so
// a statement that one backend rejects or reads differently shows up as a wrong list of keys.
class TestPickListSql : public QObject
{
    Q_OBJECT

    SeededDatabases m_databases;

    // The values of one column of the statement's rows, in order.
    QStringList column(const QStringList& statement, const QString& field)
    {
        QFETCH_GLOBAL(QString, backend);
        TDM* dm = m_databases.get(backend);
        // A marker instead of QVERIFY, which cannot leave a function that returns a value. The
        // marker matches no expected list, so the caller's QCOMPARE fails and prints the cause.
        if (!dm)
            return {QStringLiteral("<no database>")};
        QStringList values;
        try {
            OpenQryAdo(dm->qry1, statement);
            for (; !dm->qry1->eof(); dm->qry1->next())
                values << dm->qry1->fieldByName(field).asString();
        } catch (const DbError& e) {
            // A database error becomes one more list entry. Cases that expect an empty list
            // therefore also prove that the statement ran without an error.
            values << QStringLiteral("<error> ") + e.text();
        }
        // Reached after an error as well, since the next call opens the same qry1 again.
        CloseQry(dm->qry1);
        return values;
    }

private Q_SLOTS:
    // Global data: each test function runs once per backend row, and column() fetches the current
    // one.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void searchTextAndMinimum_data();
    void searchTextAndMinimum();
    void sortFieldValidated();

    void costCentres_data();
    void costCentres();
    void costCentresFallback();

    void staff_data();
    void staff();
    void staffFallbackKeepsTheKind();

    void persons_data();
    void persons();

    void errorCodes();
    void earlierChoiceAndResult();
};

void TestPickListSql::searchTextAndMinimum_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<bool>("runs");
    // The replacement text "*" is what gets measured: its length 1 satisfies a minimum of 1, but
    // not the minimum of 3 in the next row.
    QTest::newRow("empty field stands for all") << ""
                                                << "1"
                                                << "*" << true;
    QTest::newRow("empty field, minimum 3") << ""
                                            << "3"
                                            << "*" << false;
    QTest::newRow("two of three") << "ab"
                                  << "3"
                                  << "ab" << false;
    QTest::newRow("three of three") << "abc"
                                    << "3"
                                    << "abc" << true;
    // An unreadable minimum does not block the search; one character is enough here.
    QTest::newRow("minimum not a number") << "a"
                                          << "x"
                                          << "a" << true;
    QTest::newRow("minimum with blanks") << "ab"
                                         << " 2 "
                                         << "ab" << true;
}

void TestPickListSql::searchTextAndMinimum()
{
    QFETCH(QString, typed);
    QFETCH(QString, minimum);
    QFETCH(QString, searched);
    QFETCH(bool, runs);
    QCOMPARE(searchTextOrAll(typed), searched);
    // longEnough() receives the replaced text, not the typed one, just as the rows above assume
    // for the empty field.
    QCOMPARE(longEnough(searchTextOrAll(typed), minimum), runs);
}

// The sort field ends up in ORDER BY, where it cannot be quoted like a value, so anything outside
// the column list has to give way to the default.
void TestPickListSql::sortFieldValidated()
{
    QCOMPARE(validSortField(koStColumns(), "KOSTBEZ", kKoStDefaultSort), QStringLiteral("KOSTBEZ"));
    QCOMPARE(validSortField(koStColumns(), "", kKoStDefaultSort), QStringLiteral("KOSTNR"));
    // INAKTIV is a real column of KOST but not one of the offered ones, so it falls back like an
    // unknown name.
    QCOMPARE(validSortField(koStColumns(), "INAKTIV", kKoStDefaultSort), QStringLiteral("KOSTNR"));
    // The whole text has to match a column; a valid name at the beginning is not enough.
    QCOMPARE(validSortField(bearbColumns(), "KURZZEICHEN; DROP TABLE PERS", kBearbDefaultSort),
             QStringLiteral("KURZZEICHEN"));
    QCOMPARE(validSortField(bearbColumns(), "Telefax", kBearbDefaultSort), QStringLiteral("Telefax"));
}

void TestPickListSql::costCentres_data()
{
    QTest::addColumn<QString>("sortField");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("numbers");
    // 400 is missing because it is inactive. 700 has no name and still appears, so "*" must not
    // turn into a LIKE on the sort column, which would drop NULL.
    QTest::newRow("all active, rows without a name too")
        << "KOSTNR"
        << "*" << QStringList{"100", "200", "300", "500", "600", "700"};
    // The search matches from the start and ignores case: "lag" finds Lager and Lagerhalle Süd,
    // while Lager alt is inactive.
    QTest::newRow("beginning of the name, by name") << "KOSTBEZ"
                                                    << "lag" << QStringList{"200", "300"};
    QTest::newRow("star inside") << "KoStBez"
                                 << "la*süd" << QStringList{"300"};
    QTest::newRow("umlaut in any case") << "KOSTBEZ"
                                        << "mü*" << QStringList{"500"};
    // The blank stands for any run of characters, so "m r" matches Müller by way of "üll" and "e"
    // in between.
    QTest::newRow("blank as wildcard") << "ABTLEITER"
                                       << "m r" << QStringList{"200"};
    QTest::newRow("number prefix") << "KOSTNR"
                                   << "2" << QStringList{"200"};
    // A trailing plus turns the prefix search into a comparison: 500 and above instead of numbers
    // beginning with 500.
    QTest::newRow("number at least") << "KOSTNR"
                                     << "500+" << QStringList{"500", "600", "700"};
    QTest::newRow("number field, text searched") << "KOSTNR"
                                                 << "abc" << QStringList{};
    // The search becomes "ob", which does not match the stored "O'Brien Projekt"; the empty list
    // is the expected outcome.
    QTest::newRow("apostrophe is dropped") << "KOSTBEZ"
                                           << "o'b" << QStringList{};
    // Without its apostrophes the text cannot end the SQL literal and stays one harmless pattern
    // that no name fits.
    QTest::newRow("injection attempt") << "KOSTBEZ"
                                       << "x' OR '1'='1" << QStringList{};
}

void TestPickListSql::costCentres()
{
    QFETCH(QString, sortField);
    QFETCH(QString, search);
    QFETCH(QStringList, numbers);
    const QStringList statement = koStSearchStatement(sortField, search);
    QCOMPARE(statement.first(), QStringLiteral("Select * FROM ~KOST"));
    // The statement is a list of lines with fixed places; index 1, the search condition, varies by
    // case and is covered by the rows found.
    QCOMPARE(statement.at(2), QStringLiteral("AND INAKTIV = 0"));
    // The sort field comes out in capitals, so "KoStBez" has to give ORDER BY KOSTBEZ.
    QCOMPARE(statement.last(), QStringLiteral("ORDER BY ") + sortField.toUpper());
    QCOMPARE(column(statement, "KoStNr"), numbers);
}

void TestPickListSql::costCentresFallback()
{
    // The same six rows as the "*" search: the fallback also leaves out inactive cost centres and
    // sorts by number.
    QCOMPARE(column(koStFallbackStatement(), "KoStNr"),
             (QStringList{"100", "200", "300", "500", "600", "700"}));
}

void TestPickListSql::staff_data()
{
    QTest::addColumn<QString>("sortField");
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("freeStaff");
    QTest::addColumn<QStringList>("shortNames");
    // Kind 0 sets no limit on TAETIGKSCHL. Person 8 is missing for want of a short name, whereas
    // the inactive person 4 (ON) is listed, unlike inactive cost centres.
    QTest::newRow("all kinds, rows with a short name")
        << "KURZZEICHEN"
        << "*" << 0 << false << QStringList{"AB", "ABC", "BS", "FREI", "LKW1", "MUE", "ON", "RAUM1"};
    QTest::newRow("persons") << "KURZZEICHEN"
                             << "*" << 1 << false << QStringList{"AB", "ABC", "BS", "MUE", "ON"};
    // The box adds TAETIGKSCHL 6 to kind 1, which brings in FREI.
    QTest::newRow("persons and free staff")
        << "KURZZEICHEN"
        << "*" << 1 << true << QStringList{"AB", "ABC", "BS", "FREI", "MUE", "ON"};
    QTest::newRow("vehicles, free-staff box ignored") << "KURZZEICHEN"
                                                      << "*" << 2 << true << QStringList{"LKW1"};
    QTest::newRow("prefix of the short name") << "KURZZEICHEN"
                                              << "ab" << 0 << false << QStringList{"AB", "ABC"};
    QTest::newRow("last name with umlaut") << "NACHNAME"
                                           << "MÜ" << 1 << false << QStringList{"MUE"};
    // The order follows the last names, not the short names shown: Back\slash, Becker, Berg,
    // Brandt.
    QTest::newRow("by last name") << "NACHNAME"
                                  << "b" << 0 << true << QStringList{"BS", "FREI", "AB", "ABC"};
    QTest::newRow("apostrophe dropped") << "NACHNAME"
                                        << "o'n" << 0 << false << QStringList{};
    // A trailing minus means at most, so "2-" finds staff numbers 1 and 2.
    QTest::newRow("staff number at most") << "PERSNR"
                                          << "2-" << 0 << false << QStringList{"AB", "ABC"};
}

void TestPickListSql::staff()
{
    QFETCH(QString, sortField);
    QFETCH(QString, search);
    QFETCH(int, kind);
    QFETCH(bool, freeStaff);
    QFETCH(QStringList, shortNames);
    QCOMPARE(column(bearbSearchStatement(sortField, search, kind, freeStaff), "KURZZEICHEN"), shortNames);
}

void TestPickListSql::staffFallbackKeepsTheKind()
{
    // Compared as exact text, including the blank at the end of the first line.
    QCOMPARE(bearbFallbackStatement(1, true),
             (QStringList{"SELECT * FROM ~PERS WHERE KURZZEICHEN is not null ",
                          "AND (( TAETIGKSCHL = 1 ) OR ( TAETIGKSCHL = 6 ))", "ORDER BY KURZZEICHEN"}));
    QCOMPARE(column(bearbFallbackStatement(3, false), "KURZZEICHEN"), QStringList{"RAUM1"});
    // Nine persons are seeded, and the one without a short name drops out.
    QCOMPARE(column(bearbFallbackStatement(0, false), "KURZZEICHEN").size(), 8);
}

void TestPickListSql::persons_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shortNames");
    // Person 8 is included here; the NULL short name reads back as "" and sorts first.
    QTest::newRow("empty: all") << "" << 0
                                << QStringList{"", "AB", "ABC", "BS", "FREI", "LKW1", "MUE", "ON", "RAUM1"};
    // FREI has a "b" in Becker, but kind 1 keeps TAETIGKSCHL 6 out.
    QTest::newRow("contained in the short name") << "b" << 1 << QStringList{"AB", "ABC", "BS"};
    QTest::newRow("first name, lower case") << "rgen" << 0 << QStringList{"MUE"};
    QTest::newRow("last name with umlaut") << "üll" << 0 << QStringList{"MUE"};
    // This search takes its text literally, so "a*" looks for a real star, and no name has one.
    QTest::newRow("star is no wildcard") << "a*" << 0 << QStringList{};
    // The apostrophe is kept and finds O'Neil, whereas the staff search above drops it.
    QTest::newRow("apostrophe") << "o'n" << 0 << QStringList{"ON"};
    // The C++ literal is k\s. MariaDB treats a backslash as an escape character by default and
    // SQLite does not, so the statement has to suit both.
    QTest::newRow("backslash") << "k\\s" << 0 << QStringList{"BS"};
    QTest::newRow("vehicles") << "" << 2 << QStringList{"LKW1"};
    QTest::newRow("injection attempt") << "') OR ('1'='1" << 0 << QStringList{};
}

void TestPickListSql::persons()
{
    QFETCH(QString, search);
    QFETCH(int, kind);
    QFETCH(QStringList, shortNames);
    QCOMPARE(column(personenSearchStatement(search, kind), "KURZZEICHEN"), shortNames);
}

void TestPickListSql::errorCodes()
{
    QCOMPARE(column(fehlercodeStatement("Fehlercode"), "Fehlercode"), (QStringList{"E001", "H010", "M100"}));
    // Sorted by text, the order is Anzeige, Gerät, Motor; the column name is accepted in capitals.
    QCOMPARE(column(fehlercodeStatement("TEXT"), "Fehlercode"), (QStringList{"H010", "E001", "M100"}));
    QCOMPARE(fehlercodeStatement("Text; DELETE FROM FEHLCODE"),
             QStringList{"SELECT * FROM ~FEHLCODE ORDER BY Fehlercode"});
}

void TestPickListSql::earlierChoiceAndResult()
{
    QCOMPARE(shortNamesOf("ABC;"), QStringList{"ABC"});
    // Entries are trimmed and empty ones skipped. "b" repeats "B" regardless of case, and the
    // first spelling and position win.
    QCOMPARE(shortNamesOf(" B ; A;;b;"), (QStringList{"B", "A"}));
    QCOMPARE(shortNamesOf(""), QStringList{});
    // No choice keeps the current text, a single name stands bare, and several names each end in a
    // semicolon, a form that shortNamesOf() can read again.
    QCOMPARE(choiceText({}, "CUR"), QStringLiteral("CUR"));
    QCOMPARE(choiceText({"B"}, "CUR"), QStringLiteral("B"));
    QCOMPARE(choiceText({"B", "A"}, "CUR"), QStringLiteral("B;A;"));
}

QNADMIN_TEST_MAIN(TestPickListSql)
#include "tst_picklistsql.moc"
