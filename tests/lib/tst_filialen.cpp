// Branch and favourites combo boxes on SQLite and MariaDB.
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xShowForms.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Copies the entry texts in display order, blank entries included, so a test can compare the whole
// list at once instead of entry by entry.
QStringList items(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list.append(combo.itemText(i));
    return list;
}

} // namespace

// Each data row gets its own data module from connected(), which reads the row's "backend" column.
// The tests then call the fill functions on dm->qry1 and inspect a combo box that is never shown.
class TestFilialen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lists_data();
    void lists();
    void selectionAndState_data();
    void selectionAndState();
    void noBranches_data() { testsupport::addBackendColumn(); }
    void noBranches();
    void favourites_data() { testsupport::addBackendColumn(); }
    void favourites();

private:
    std::unique_ptr<TDM> connected(bool withBranches);
    QTemporaryDir m_dir;
};

// Needs a "backend" column in the running test's data. Returns null when the connection or the
// seeding fails, so callers check the pointer before using qry1. With withBranches false, it adds
// no branch rows.
std::unique_ptr<TDM> TestFilialen::connected(bool withBranches)
{
    QFETCH(QString, backend);
    auto dm = testsupport::connectDataModule(backend, m_dir.filePath("QUORAN.ini")).dm;
    if (!dm || !withBranches)
        return dm;
    // '02' goes in before '01', so a list in ascending order cannot come from insertion order
    // alone. The STATUSNR values cover NULL, 0, 1 and 2, and only user 5 has branch rows of its
    // own.
    const QStringList rows{
        "insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) values ('02', 'Ohne Status', NULL)",
        "insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) values ('01', 'Zentrale', 0)",
        "insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) values ('03', 'Geschlossen', 1)",
        "insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) values ('04', 'Status 2', 2)",
        "insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) values ('TRANS', 'Transit', 0)",
        "insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) values ('HH', 'Hamburg', 0)",
        "insert into ~jyvuserfiliale (JYVUSER_ID, FILIALE) values (5, '02')",
        "insert into ~jyvuserfiliale (JYVUSER_ID, FILIALE) values (5, '01')",
    };
    if (!testsupport::seedRows(dm->qry1, rows))
        return nullptr;
    return dm;
}

void TestFilialen::lists_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("userId");
    QTest::addColumn<bool>("userBezogen");
    QTest::addColumn<QStringList>("expected");

    // Of the six seeded branches, '03' with STATUSNR 1 and 'TRANS' are left out, while NULL and 2
    // stay in. A blank entry stands at each end, giving six entries.
    const QStringList general{"", "01", "02", "04", "HH", ""};
    for (const QString& backend : testsupport::testBackends()) {
        const QByteArray b = backend.toUtf8();
        QTest::newRow(b + ": per user") << backend << 5 << true << QStringList{"01", "02", ""};
        // User 7 has no rows of its own and falls back to the general list with one more blank in
        // front: seven entries, the first two blank.
        QTest::newRow(b + ": user without branches") << backend << 7 << true << (QStringList{""} + general);
        QTest::newRow(b + ": general list") << backend << 5 << false << general;
        // Unlike user 7, user 0 gets no extra blank, although userBezogen is true here as well.
        QTest::newRow(b + ": user 0 gets the general list") << backend << 0 << true << general;
    }
}

void TestFilialen::lists()
{
    QFETCH(int, userId);
    QFETCH(bool, userBezogen);
    QFETCH(QStringList, expected);
    auto dm = connected(true);
    QVERIFY2(dm, "no connection");
    QComboBox combo;
    // An entry from before the call must be gone afterwards; if the function only appended, "alt"
    // would show up in the comparison.
    combo.addItem("alt");
    GetAlleFilialen(dm->qry1, &combo, userId, false, false, QString(), false, userBezogen);
    QStringList got = items(combo);
    // Sorting stops before the last entry, so the closing blank must already be at the end: "02",
    // "01", "" becomes "01", "02", "".
    if (userBezogen && userId == 5) // the order of the user's rows is the database's
        std::sort(got.begin(), got.end() - 1);
    QCOMPARE(got, expected);
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.toolTip(), QString("Anzeige bezieht sich auf Lager/Filiale. Klicken, um anderes Lager "
                                      "auszuwählen. * = Alle!"));
    // The query is shared, so the function has to leave it closed for the next user.
    QVERIFY(!dm->qry1->active());
}

// The expected indexes count through the general list: blank 0, "01" 1, "02" 2, "04" 3, "HH" 4,
// blank 5.
void TestFilialen::selectionAndState_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("multiLager");
    QTest::addColumn<bool>("darfWechseln");
    QTest::addColumn<bool>("erzwingen");
    QTest::addColumn<QString>("filiale");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("multi-branch selects the branch") << "sqlite" << true << true << false << "04"
                                                     << "04" << 3 << true;
    // The match ignores case, and the text shown is the stored "HH", not the "hh" passed in.
    QTest::newRow("multi-branch, other case") << "sqlite" << true << true << false << "hh"
                                              << "HH" << 4 << true;
    // An unknown branch leaves nothing selected: index -1, not the blank entry at 0. The box stays
    // enabled.
    QTest::newRow("multi-branch, branch missing") << "sqlite" << true << true << false << "09"
                                                  << "" << -1 << true;
    QTest::newRow("multi-branch, no change allowed") << "sqlite" << true << false << false << "02"
                                                     << "02" << 2 << false;
    // Without multiLager the requested "04" is ignored and the box is disabled, even though
    // darfWechseln is true.
    QTest::newRow("single branch: first item") << "sqlite" << false << true << false << "04"
                                               << "" << 0 << false;
    // erzwingen alone enables the box; both other flags are false.
    QTest::newRow("forced display") << "sqlite" << false << false << true << ""
                                    << "" << 0 << true;
}

void TestFilialen::selectionAndState()
{
    QFETCH(bool, multiLager);
    QFETCH(bool, darfWechseln);
    QFETCH(bool, erzwingen);
    QFETCH(QString, filiale);
    QFETCH(QString, selected);
    QFETCH(int, index);
    QFETCH(bool, enabled);
    auto dm = connected(true);
    QVERIFY2(dm, "no connection");
    QComboBox combo;
    // User 0 with userBezogen false selects the general list, on which the expected indexes rest.
    GetAlleFilialen(dm->qry1, &combo, 0, multiLager, darfWechseln, filiale, erzwingen, false);
    QCOMPARE(combo.currentIndex(), index);
    QCOMPARE(combo.currentText(), selected);
    QCOMPARE(combo.isEnabled(), enabled);
}

// With no branch to list, the blank entries are left out too, so the box is empty and has no
// current index.
void TestFilialen::noBranches()
{
    auto dm = connected(false);
    QVERIFY2(dm, "no connection");
    QComboBox combo;
    GetAlleFilialen(dm->qry1, &combo, 0, false, false, QString(), false, false);
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentIndex(), -1);
}

void TestFilialen::favourites()
{
    auto dm = connected(false);
    QVERIFY2(dm, "no connection");
    QComboBox combo;
    combo.addItem("alt");
    // The result tells whether there were favourites. Even when it is false, the old entry is
    // removed.
    QVERIFY(!GetArtikelgruppenFavoriten(dm->qry1, &combo));
    QCOMPARE(combo.count(), 0);
    // "Werkzeug" is stored before "Bagger", so the order expected below shows sorting by name. No
    // blank entry is added here.
    QVERIFY(ExecQryAdo(dm->qry1, {"insert into ~ARTGRUPPEN_FAVORITEN (FAVORITENNAME) values ('Werkzeug')"}));
    QVERIFY(ExecQryAdo(dm->qry1, {"insert into ~ARTGRUPPEN_FAVORITEN (FAVORITENNAME) values ('Bagger')"}));
    QVERIFY(GetArtikelgruppenFavoriten(dm->qry1, &combo));
    QCOMPARE(items(combo), (QStringList{"Bagger", "Werkzeug"}));
    QVERIFY(!dm->qry1->active());
}

QNADMIN_TEST_MAIN(TestFilialen)
#include "tst_filialen.moc"
