// The coupling rules of the companion applications' rights, applied after a posted flag, on
// SQLite and MariaDB: one table of cases, each starting from a user whose flags are all off
// or all on.
#include "admin/CompanionRightRules.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/suite/xTermineAdo.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The keys of a user's flags in the application that hold the code.
QStringList keysWithCode(const QSqlDatabase& db, const QString& user, const QString& anwendung, int code)
{
    // The query runs on the connection handed in, so it sees what the rules wrote through the data
    // module. ORDER BY only fixes the order of the rows; the comparison with the expected keys
    // sorts both sides anyway.
    QSqlQuery q(db);
    q.prepare(
        "SELECT KEYCODE FROM jyvuse2_a WHERE USERNAME = ? AND ANWENDUNG = ? AND CODE = ? ORDER BY LFDNR");
    q.addBindValue(user);
    q.addBindValue(anwendung);
    q.addBindValue(code);
    QStringList keys;
    // A failed query must not look like "no flag has this code", because the check on the second
    // user expects exactly an empty list. The one-element list makes that check fail and shows up
    // in its output.
    if (!q.exec())
        return {QStringLiteral("error")};
    while (q.next())
        keys << q.value(0).toString();
    return keys;
}

// Takes the list by value, so the caller's copy keeps its order. It lets the rows name their
// expected keys in reading order, posted key first, without depending on the row order in the
// table.
QStringList sorted(QStringList keys)
{
    keys.sort();
    return keys;
}

} // namespace

// Data-driven Qt test: the rows of rules_data() drive rules(), and the global backend column
// repeats the run for each backend. rules() checks the effect of the rules in the database,
// rulesNameCatalogueKeys() checks the rule table itself against the catalogue.
class TestCompanionRightRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Global data, which is why rules() reads the backend with QFETCH_GLOBAL and the other columns
    // with QFETCH.
    void initTestCase_data() { testsupport::addBackendColumn(); }

    // Each row posts the opposite of its start value: all off with code 1, or all on with code 0.
    // New rows must keep to this, since rules() looks for changed flags by the value 1 - start and
    // expects the posted key among them.
    void rules_data()
    {
        QTest::addColumn<QString>("anwendung");
        QTest::addColumn<bool>("startAllOn");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<int>("code");
        // The flags that no longer hold their start value (the posted one included).
        QTest::addColumn<QStringList>("changed");

        const QString crm = kAnwendungCrm;
        // The full list comes from the catalogue, so rows that expect a whole application to
        // change follow the catalogue when a right is added to it.
        QStringList allCrm;
        for (const CompanionRight& r : companionRightsOf(crm))
            allCrm << r.keycode;
        QTest::newRow("CRM administrator on") << crm << false << "CRM_ADMINISTRATOR" << 1 << allCrm;
        // Losing a single right also takes the administrator flag away, while the remaining rights
        // stay on. Contrast the next row, where switching off the contacts clears the whole
        // application.
        QTest::newRow("CRM administrator partly off")
            << crm << true << "CRM_AUFTRAG" << 0 << QStringList{"CRM_AUFTRAG", "CRM_ADMINISTRATOR"};
        QTest::newRow("CRM contacts off") << crm << true << "CRM_KONTAKTE" << 0 << allCrm;
        // Switching on pulls in what the right depends on: deleting needs the remarks, and those
        // need the contacts. The reverse row below clears the delete right and the administrator
        // but leaves CRM_KONTAKTE on.
        QTest::newRow("CRM delete remarks on")
            << crm << false << "CRM_BEMERKUNGEN_DELETE" << 1
            << QStringList{"CRM_BEMERKUNGEN_DELETE", "CRM_BEMERKUNGEN", "CRM_KONTAKTE"};
        QTest::newRow("CRM remarks off")
            << crm << true << "CRM_BEMERKUNGEN" << 0
            << QStringList{"CRM_BEMERKUNGEN", "CRM_BEMERKUNGEN_DELETE", "CRM_ADMINISTRATOR"};
        QTest::newRow("CRM delete categories on")
            << crm << false << "CRM_KATEGORIE_DELETE" << 1
            << QStringList{"CRM_KATEGORIE_DELETE", "CRM_KATEGORIE", "CRM_KONTAKTE"};
        QTest::newRow("CRM categories off")
            << crm << true << "CRM_KATEGORIE" << 0
            << QStringList{"CRM_KATEGORIE", "CRM_KATEGORIE_DELETE", "CRM_ADMINISTRATOR"};

        const QString termin = kAnwendungTermin;
        QStringList allTermin;
        for (const CompanionRight& r : companionRightsOf(termin))
            allTermin << r.keycode;
        QTest::newRow("Termin administrator on")
            << termin << false << "TERMIN_MANAGER_ADMINISTRATOR" << 1 << allTermin;
        QTest::newRow("Termin base off") << termin << true << "TERMIN_MANAGER" << 0 << allTermin;
        // TERMIN_MANAGER_AUFTRAG goes off here as a consequence, yet TERMIN_MANAGER_DELETE_ALL
        // stays on, although posting TERMIN_MANAGER_AUFTRAG off directly clears it. The row pins
        // down that effects belong to the posted key and are not chained through the flags it
        // changes.
        QTest::newRow("Termin calendar view off, delete-all kept")
            << termin << true << "TERMIN_MANAGER_KALENDAR_ANSICHT" << 0
            << QStringList{"TERMIN_MANAGER_KALENDAR_ANSICHT", "TERMIN_MANAGER_AUFTRAG", "TERMIN_MANAGER_ALLE",
                           "TERMIN_MANAGER_ADMINISTRATOR"};
        QTest::newRow("Termin calendar view on")
            << termin << false << "TERMIN_MANAGER_KALENDAR_ANSICHT" << 1
            << QStringList{"TERMIN_MANAGER_KALENDAR_ANSICHT", "TERMIN_MANAGER_AUFTRAG", "TERMIN_MANAGER"};
        // The coupling is one-sided when switching on: the calendar view brings the order area,
        // but the order area does not bring the calendar view. When switching off, each of the two
        // clears the other.
        QTest::newRow("Termin order area on leaves the calendar view")
            << termin << false << "TERMIN_MANAGER_AUFTRAG" << 1
            << QStringList{"TERMIN_MANAGER_AUFTRAG", "TERMIN_MANAGER"};
        QTest::newRow("Termin order area off")
            << termin << true << "TERMIN_MANAGER_AUFTRAG" << 0
            << QStringList{"TERMIN_MANAGER_AUFTRAG", "TERMIN_MANAGER_KALENDAR_ANSICHT", "TERMIN_MANAGER_ALLE",
                           "TERMIN_MANAGER_DELETE_ALL", "TERMIN_MANAGER_ADMINISTRATOR"};
        // Groups are not among the areas that delete-all switches on, so losing them leaves
        // delete-all alone. Persons are among them, so the next row expects delete-all to go off
        // too.
        QTest::newRow("Termin groups off, delete-all kept")
            << termin << true << "TERMIN_MANAGER_GRUPPEN" << 0
            << QStringList{"TERMIN_MANAGER_GRUPPEN", "TERMIN_MANAGER_ALLE", "TERMIN_MANAGER_ADMINISTRATOR"};
        QTest::newRow("Termin persons off")
            << termin << true << "TERMIN_MANAGER_PERSONEN" << 0
            << QStringList{"TERMIN_MANAGER_PERSONEN", "TERMIN_MANAGER_DELETE_ALL", "TERMIN_MANAGER_ALLE",
                           "TERMIN_MANAGER_ADMINISTRATOR"};
        // All areas on sets the areas, the calendar view and the base right, but neither the
        // delete rights nor the options nor the administrator.
        QTest::newRow("Termin all areas on") << termin << false << "TERMIN_MANAGER_ALLE" << 1
                                             << QStringList{"TERMIN_MANAGER_ALLE",
                                                            "TERMIN_MANAGER_PERSONEN",
                                                            "TERMIN_MANAGER_RESSOURCEN",
                                                            "TERMIN_MANAGER_FREIE_MITARBEITER",
                                                            "TERMIN_MANAGER_AUFTRAG",
                                                            "TERMIN_MANAGER_GRUPPEN",
                                                            "TERMIN_MANAGER_LAGER_WERKSTATT",
                                                            "TERMIN_MANAGER_QUALIFIKATIONEN",
                                                            "TERMIN_MANAGER_KALENDAR_ANSICHT",
                                                            "TERMIN_MANAGER"};
        // Needs only four of the areas plus the own-delete right and the base. The calendar view
        // stays off even though the order area comes on.
        QTest::newRow("Termin delete all on") << termin << false << "TERMIN_MANAGER_DELETE_ALL" << 1
                                              << QStringList{"TERMIN_MANAGER_DELETE_ALL",
                                                             "TERMIN_MANAGER_PERSONEN",
                                                             "TERMIN_MANAGER_RESSOURCEN",
                                                             "TERMIN_MANAGER_FREIE_MITARBEITER",
                                                             "TERMIN_MANAGER_AUFTRAG",
                                                             "TERMIN_MANAGER_DELETE",
                                                             "TERMIN_MANAGER"};
        QTest::newRow("Termin delete own off")
            << termin << true << "TERMIN_MANAGER_DELETE" << 0
            << QStringList{"TERMIN_MANAGER_DELETE", "TERMIN_MANAGER_DELETE_ALL",
                           "TERMIN_MANAGER_ADMINISTRATOR"};
        QTest::newRow("Termin planning options on")
            << termin << false << "TERMIN_MANAGER_OPTIONEN_PLANUNG" << 1
            << QStringList{"TERMIN_MANAGER_OPTIONEN_PLANUNG", "TERMIN_MANAGER_OPTIONEN", "TERMIN_MANAGER"};
        QTest::newRow("Termin options off")
            << termin << true << "TERMIN_MANAGER_OPTIONEN" << 0
            << QStringList{"TERMIN_MANAGER_OPTIONEN", "TERMIN_MANAGER_OPTIONEN_PLANUNG",
                           "TERMIN_MANAGER_ADMINISTRATOR"};

        const QString trans = kAnwendungTransporte;
        QStringList allTrans;
        for (const CompanionRight& r : companionRightsOf(trans))
            allTrans << r.keycode;
        QTest::newRow("Transport multi-split on")
            << trans << false << "TRANS_MULTI_MANUELL_TEILEN" << 1
            << QStringList{"TRANS_MULTI_MANUELL_TEILEN", "TRANS_MANUELL_TEILEN", "TRANS_TRANSPORTE"};
        QTest::newRow("Transport own split off")
            << trans << true << "TRANS_MANUELL_TEILEN" << 0
            << QStringList{"TRANS_MANUELL_TEILEN", "TRANS_MULTI_MANUELL_TEILEN", "TRANS_ADMINISTRATOR"};
        // Unlike the split rights above, this right takes no partner with it; only the
        // administrator falls.
        QTest::newRow("Transport multi positions off")
            << trans << true << "TRANS_MULTI_POSITIONEN_AENDERN" << 0
            << QStringList{"TRANS_MULTI_POSITIONEN_AENDERN", "TRANS_ADMINISTRATOR"};
        QTest::newRow("Transport administrator on")
            << trans << false << "TRANS_ADMINISTRATOR" << 1 << allTrans;
        QTest::newRow("Transport base off") << trans << true << "TRANS_TRANSPORTE" << 0 << allTrans;

        const QString sync = kAnwendungJyvantoSync;
        QStringList allSync;
        for (const CompanionRight& r : companionRightsOf(sync))
            allSync << r.keycode;
        // The "all" flag switches on its three partial flags and the base. The row below shows the
        // way back: one partial flag off clears the "all" flag and the administrator, while the
        // other two partial flags stay on.
        QTest::newRow("Sync tasks all on")
            << sync << false << "OUTLOOK_AUFGABEN_ALL" << 1
            << QStringList{"OUTLOOK_AUFGABEN_ALL", "OUTLOOK_AUFGABEN_FUER_MICH", "OUTLOOK_AUFGABEN_VON_MIR",
                           "OUTLOOK_AUFGABEN_DUMMY", "OUTLOOK_QUORAN"};
        QTest::newRow("Sync tasks for me off")
            << sync << true << "OUTLOOK_AUFGABEN_FUER_MICH" << 0
            << QStringList{"OUTLOOK_AUFGABEN_FUER_MICH", "OUTLOOK_AUFGABEN_ALL", "OUTLOOK_ADMINISTRATOR"};
        QTest::newRow("Sync appointments all on")
            << sync << false << "OUTLOOK_TERMINE_ALL" << 1
            << QStringList{"OUTLOOK_TERMINE_ALL", "OUTLOOK_TERMINE_FUER_MICH", "OUTLOOK_TERMINE_VON_MIR",
                           "OUTLOOK_TERMINE_DUMMY", "OUTLOOK_QUORAN"};
        QTest::newRow("Sync dummy appointments off")
            << sync << true << "OUTLOOK_TERMINE_DUMMY" << 0
            << QStringList{"OUTLOOK_TERMINE_DUMMY", "OUTLOOK_TERMINE_ALL", "OUTLOOK_ADMINISTRATOR"};
        QTest::newRow("Sync contacts both ways on")
            << sync << false << "OUTLOOK_KONTAKTE_QUORAN" << 1
            << QStringList{"OUTLOOK_KONTAKTE_QUORAN", "OUTLOOK_KONTAKTE", "OUTLOOK_QUORAN"};
        QTest::newRow("Sync contacts off")
            << sync << true << "OUTLOOK_KONTAKTE" << 0
            << QStringList{"OUTLOOK_KONTAKTE", "OUTLOOK_KONTAKTE_QUORAN", "OUTLOOK_ADMINISTRATOR"};
        // This row and the next guard the directions without side effects: the base right on
        // grants nothing further, and the administrator off revokes nothing. The two rows after
        // them show the opposite directions, which change the whole application.
        QTest::newRow("Sync on changes nothing else")
            << sync << false << "OUTLOOK_QUORAN" << 1 << QStringList{"OUTLOOK_QUORAN"};
        QTest::newRow("Sync administrator off changes nothing else")
            << sync << true << "OUTLOOK_ADMINISTRATOR" << 0 << QStringList{"OUTLOOK_ADMINISTRATOR"};
        QTest::newRow("Sync administrator on") << sync << false << "OUTLOOK_ADMINISTRATOR" << 1 << allSync;
        QTest::newRow("Sync off") << sync << true << "OUTLOOK_QUORAN" << 0 << allSync;
    }
    // The flag is stored as the grid posts it, then the rules run; another user with the
    // same flags keeps them.
    void rules()
    {
        QFETCH_GLOBAL(QString, backend);
        QFETCH(QString, anwendung);
        QFETCH(bool, startAllOn);
        QFETCH(QString, posted);
        QFETCH(int, code);
        QFETCH(QStringList, changed);
        // Codes are only 0 or 1 here, so 1 - start is the value of a flag that has changed.
        const int start = startAllOn ? 1 : 0;
        // ANNA receives the posted flag; BERND is the control user who must come out untouched.
        auto fx = testsupport::connectAndSeed(backend, {"insert into ~JYVUSER (KURZNAME) values ('ANNA')",
                                                        "insert into ~JYVUSER (KURZNAME) values ('BERND')"});
        QVERIFY(fx.dm);
        AdoQuery* qry1 = fx.dm->qry1;
        const QSqlDatabase db = fx.dm->ADOConnection1->database();
        try {
            // The rights have to be set up and handed to the users before the updates below,
            // because an UPDATE changes existing rows and adds none. All four applications are
            // filled, not just the one under test, so that the last count can notice a rule
            // reaching into another application.
            QVERIFY(xTERMIN_RECHTE_Erzeugen(qry1) && xCRM_RECHTE_Erzeugen(qry1) &&
                    xTRANSPORT_RECHTE_Erzeugen(qry1) && xJyvantoSync_RECHTE_Erzeugen(qry1));
            for (const QString& a :
                 {kAnwendungTermin, kAnwendungCrm, kAnwendungTransporte, kAnwendungJyvantoSync})
                xRECHTE_An_Benutzer_Verteilen(fx.dm->qry1, fx.dm->qry2, fx.dm->qry3, a, QString());
            // Without a WHERE clause this levels every flag of both users in all applications, so
            // any other value found later comes from the posted flag or from the rules.
            QVERIFY(testsupport::execSql(db, QString("UPDATE jyvuse2_a SET CODE = %1").arg(start)));
            QVERIFY(testsupport::execSql(
                db, QString("UPDATE jyvuse2_a SET CODE = %1 WHERE USERNAME = 'ANNA' AND KEYCODE = '%2'")
                        .arg(code)
                        .arg(posted)));
            // A positive result is demanded in every row, including those where no flag besides
            // the posted one changes.
            QVERIFY(applyCouplingRules(qry1, anwendung, "ANNA", posted, code) > 0);
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.text()));
        }
        // Compares the exact set, so a missing and an extra flag both fail. For "CRM remarks off"
        // start is 1, the query looks for CODE = 0, and only the three listed keys may come back.
        QCOMPARE(sorted(keysWithCode(db, "ANNA", anwendung, 1 - start)), sorted(changed));
        QCOMPARE(keysWithCode(db, "BERND", anwendung, 1 - start), QStringList());
        // Covers the other applications of both users: no flag there may have left the start
        // value.
        QCOMPARE(
            testsupport::countRows(qry1, "~jyvuse2_a",
                                   QString("CODE <> %1 AND ANWENDUNG <> '%2'").arg(start).arg(anwendung)),
            0);
        // The query object is shared through the data module, so it must be closed again when the
        // work is done.
        QVERIFY(!qry1->active());
    }

    // Every rule names keys of its application's catalogue.
    void rulesNameCatalogueKeys()
    {
        for (const CouplingRule& rule : couplingRules()) {
            // Built anew for each rule, since a key counts only within the application the rule
            // names.
            QStringList known;
            for (const CompanionRight& r : companionRightsOf(rule.anwendung))
                known << r.keycode;
            // An application name that the catalogue does not know yields an empty list; failing
            // here reports that name instead of the first key.
            QVERIFY2(!known.isEmpty(), qPrintable(rule.anwendung));
            // Checks posted keys and targets alike, including those of rules that no row above
            // exercises, and names the offending key.
            for (const QString& key : rule.postedKeys + rule.targets)
                QVERIFY2(known.contains(key), qPrintable(key));
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated moc file has to be included
// here, after the class.
QNADMIN_TEST_MAIN(TestCompanionRightRules)
#include "tst_companionrightrules.moc"
