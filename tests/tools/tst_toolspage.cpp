// The page "Tools" on a real database: its links drive the repair, the report, the
// duplicate removal, the synchronisation and the SMTP test.
#include "lib/db/DataModul.h"
#include "lib/db/xBibQueryAdo.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"
#include "tools/MaintenanceTools.h"
#include "tools/ToolsPage.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// A page on a seeded database, shown, with the status texts it asked for.
struct Tools
{
    // Members are destroyed from the last to the first. The page is built on the state and the
    // data module, so both have to stand before it and outlive it.
    testsupport::ConnectedDataModule db;
    ProgramState state;
    std::unique_ptr<ToolsPage> page;
    // Kept in the order of the signals, so a test can check the sequence and not just the last
    // text.
    QList<std::pair<QString, QColor>> statuses;

    // The page's own connection. Triggers, dropped tables and session counters set or read through
    // it concern the same session that the tools work in.
    QSqlDatabase sql() const { return db.dm->ADOConnection1->database(); }
    // Empty lines are kept, because the script contains them and articleScript() lists them too.
    // An empty memo gives a list with one empty string, not an empty list.
    QStringList memo() const { return page->memoTools()->toPlainText().split(QLatin1Char('\n')); }

    // Activates the link on its inner page, as a click does.
    bool clickLink(const char* innerPage, const char* label, const QString& href) const
    {
        // The inner page is brought to the front first, so that the link is activated on a label a
        // user could see.
        page->showInnerPage(QString::fromLatin1(innerPage));
        return testsupport::activateLink(page->findChild<QLabel*>(label), href);
    }

    // Gives the first column of the first row. NULL comes back as the word NULL, and a failed
    // statement or an empty result as the error text in angle brackets. Neither can be taken for a
    // number, so a comparison fails with something readable. The parameter hides the method sql(),
    // hence the this->.
    QString value(const QString& sql) const
    {
        QSqlQuery q(this->sql());
        if (!q.exec(ChangeSQLTablePrefixText(sql)) || !q.next())
            return QStringLiteral("<%1>").arg(q.lastError().text());
        return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
    }
};

// The struct lives on the heap because the lambda keeps a plain pointer to it and the page was
// given its state: both need an address that doesn't change when the result is handed on. Null
// means that the database or the window did not come up, so callers check it first.
std::unique_ptr<Tools> openTools(const QString& backend, const QStringList& seed)
{
    auto tools = std::make_unique<Tools>();
    tools->db = testsupport::connectAndSeed(backend, seed);
    if (!tools->db.dm)
        return nullptr;
    tools->page = std::make_unique<ToolsPage>(tools->state, *tools->db.dm);
    // Connected before the page is shown, so no status text can be missed.
    QObject::connect(tools->page.get(), &ToolsPage::statusRequested,
                     [t = tools.get()](const QString& text, const QColor& colour) {
                         t->statuses.append({text, colour});
                     });
    tools->page->resize(1000, 700);
    tools->page->show();
    if (!QTest::qWaitForWindowExposed(tools->page.get()))
        return nullptr;
    return tools;
}

// Replaces the table mark in the same way as the program does, so that expected texts name the
// tables as the memo and the messages do.
QString sqlText(const QString& statement)
{
    return ChangeSQLTablePrefixText(statement);
}

// Articles of company 2 with single articles: A1 and A4 have an inventory number twice
// or more, A2 shares one with A1 and has two without a number, A3 belongs to company 1.
const QStringList kSingleArticles{
    "INSERT INTO ~MART (ARTNR, FirmenID) VALUES ('A1', 2)",
    "INSERT INTO ~MART (ARTNR, FirmenID) VALUES ('A2', 2)",
    "INSERT INTO ~MART (ARTNR, FirmenID) VALUES ('A3', 1)",
    "INSERT INTO ~MART (ARTNR, FirmenID) VALUES ('A4', 2)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A1', 'INV1', 3)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A1', 'INV1', 1)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A1', 'INV1', 2)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A1', 'INV2', 4)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A2', 'INV1', 1)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A2', '', 2)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A2', '', 3)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A3', 'INV9', 1)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A3', 'INV9', 2)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A4', 'X7', 5)",
    "INSERT INTO ~MARTEINZ (ARTNR, INVENTARNR, LFDNR) VALUES ('A4', 'X7', 2)",
};

QStringList articleScript(const QString& artNr, const QString& number, const QList<int>& lfdNrs)
{
    QStringList lines{"-- " + artNr + ":"};
    for (int lfdNr : lfdNrs)
        lines << QStringLiteral("  -- LFDNR=%1 InventarNr='%2'").arg(lfdNr).arg(number);
    const QString a = "'" + artNr + "'";
    // The order counts: BESTANDSOLL is counted after the delete and BESTANDAKT is then copied from
    // it. Run earlier, both would still include the removed rows.
    for (const QString& statement : {"delete from ~MARTEINZ where ARTNR=" + a + " and INVENTARNR='" + number +
                                         "' and LFDNR > " + QString::number(lfdNrs.first()),
                                     "update ~MART set BESTANDSOLL= (select count(*) from ~MARTEINZ where "
                                     "ARTNR=MART.ARTNR) where ARTNR=" +
                                         a,
                                     "update ~MART set BESTANDAKT=BESTANDSOLL where ARTNR=" + a,
                                     "update ~MART set EINZELARTIKEL=1,DISPOARTIKEL=1  where ARTNR=" + a})
        lines << sqlText(statement) << "go"
              << "";
    return lines;
}

const char* const kDisabled =
    "Diese Funktion ist aus Sicherheitsgründen deaktiviert!\nWenden Sie sich an den "
    "Support, um die Aktivierung zu veranlassen!";
const char* const kDuplicatesQuestion =
    "Wollen Sie nun wirklich doppelte Serien-/Inventarnummern bei Artikel suchen und löschen?";

} // namespace

class TestToolsPage : public QObject
{
    Q_OBJECT

    QString backend() const
    {
        // The macro declares a local variable and works only while a test is running, so it is
        // wrapped in a method for use inside expressions.
        QFETCH_GLOBAL(QString, backend);
        return backend;
    }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }

    void repairFillsEachTable();
    void repairStopsAtARefusedStatement();
    void nullReport_data();
    void nullReport();
    void nullReportEndsAfterAnError();
    void nullListingReadsOneBatch();
    void duplicatesScriptOnly();
    void duplicatesRemoved();
    void duplicatesRefusedArticleRolledBack();
    void duplicatesNotConfirmed();
    void synchronisation_data();
    void synchronisation();
    void synchronisationRefused();
    void disabledFunctions();
    void smtpTest();
    void otherLinks();
};

// -------------------------------------------------------------------- repair

namespace {

// Rows whose company number the repair takes from the related row; the sources carry
// 11 (order 1), 12 (clerk P1), 13 (article A1), 14 (user U1), 15 (group G1), 16 (repair 19),
// 18 (order 3), 23 (article A2). Rows with a company number of 77 and above already had
// one: each is related to a source that would give it another.
const QStringList kRepairRows{
    "INSERT INTO ~MAUFKO (AUFTRNR, FirmenID) VALUES (1, 11)",
    "INSERT INTO ~MAUFKO (AUFTRNR, FirmenID) VALUES (3, 18)",
    "INSERT INTO ~PERS (KURZZEICHEN, FirmenID) VALUES ('P1', 12)",
    "INSERT INTO ~MART (ARTNR, FirmenID) VALUES ('A1', 13)",
    "INSERT INTO ~MART (ARTNR, FirmenID) VALUES ('A2', 23)",
    "INSERT INTO ~JYVUSER (KURZNAME, FirmenID) VALUES ('U1', 14)",
    "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, FirmenID) VALUES ('G1', 15)",
    "INSERT INTO ~REPAUF (REPNR, ARTNR, FirmenID) VALUES (19, 'ZZ', 16)",
    "INSERT INTO ~BESTKO (BESTNR, ZUAUFTRNR) VALUES (1, 1)",
    "INSERT INTO ~BESTKO (BESTNR, ZUAUFTRNR, BEARBEITERKURZN) VALUES (2, 0, 'P1')",
    "INSERT INTO ~BESTKO (BESTNR, ZUAUFTRNR, FirmenID) VALUES (3, 1, 77)",
    "INSERT INTO ~BESTKO (BESTNR, ZUAUFTRNR, BEARBEITERKURZN, FirmenID) VALUES (4, 0, 'P1', 79)",
    "INSERT INTO ~BESTPO (BESTNR, ARTNR) VALUES (1, '')",
    "INSERT INTO ~BESTPO (BESTNR, ARTNR) VALUES (99, 'A1')",
    "INSERT INTO ~BESTPO (BESTNR, ARTNR, FirmenID) VALUES (3, 'A1', 78)",
    "INSERT INTO ~FERAGKOP (AUFTRNR, FERTIGARTNR) VALUES (5, 'A1')",
    "INSERT INTO ~FERAGKOP (AUFTRNR, FERTIGARTNR, FirmenID) VALUES (6, 'A1', 80)",
    "INSERT INTO ~FERAGPOS (AUFTRNR) VALUES (5)",
    "INSERT INTO ~FERAGPOS (AUFTRNR, FirmenID) VALUES (6, 81)",
    "INSERT INTO ~PROT (ARTNR) VALUES ('A1')",
    "INSERT INTO ~PROT (ARTNR, FirmenID) VALUES ('A2', 82)",
    "INSERT INTO ~LSCHKO (AUFTRNR, LIEFSCHNR) VALUES (1, 8)",
    "INSERT INTO ~LSCHKO (AUFTRNR, LIEFSCHNR, FirmenID) VALUES (1, 9, 83)",
    "INSERT INTO ~LSCHPO (LIEFSCHNR) VALUES (8)",
    "INSERT INTO ~LSCHPO (LIEFSCHNR, FirmenID) VALUES (9, 84)",
    "INSERT INTO ~MAUFJOB (AUFTRNR, PERSONEN, TEXT) VALUES (1, '', 'job10')",
    "INSERT INTO ~MAUFJOB (AUFTRNR, PERSONEN, TEXT, FirmenID) VALUES (1, '', 'job10k', 85)",
    "INSERT INTO ~MAUFJOB (AUFTRNR, PERSONEN, TEXT) VALUES (0, 'U1', 'job11')",
    "INSERT INTO ~MAUFJOB (AUFTRNR, PERSONEN, TEXT, FirmenID) VALUES (0, 'U1', 'job11k', 86)",
    "INSERT INTO ~RECHKO (RECHNR, ZUAUFTRNR) VALUES (12, 1)",
    "INSERT INTO ~RECHKO (RECHNR, ZUAUFTRNR, FirmenID) VALUES (13, 1, 87)",
    "INSERT INTO ~RECHPO (RECHNR) VALUES (12)",
    "INSERT INTO ~RECHPO (RECHNR, FirmenID) VALUES (13, 88)",
    "INSERT INTO ~RECHKO (RECHNR, ZUAUFTRNR, BEARBEITER) VALUES (14, 0, 'P1')",
    "INSERT INTO ~RECHKO (RECHNR, ZUAUFTRNR, BEARBEITER, FirmenID) VALUES (15, 0, 'P1', 89)",
    "INSERT INTO ~RECHPROT (RECHNR, AUFTRNR) VALUES (12, 0)",
    "INSERT INTO ~RECHPROT (RECHNR, AUFTRNR, FirmenID) VALUES (13, 0, 90)",
    "INSERT INTO ~RECHPROT (RECHNR, AUFTRNR) VALUES (0, 1)",
    "INSERT INTO ~RECHPROT (RECHNR, AUFTRNR, FirmenID) VALUES (0, 3, 91)",
    "INSERT INTO ~REPHISTO (REPNR, ARTNR) VALUES (0, 'A1')",
    "INSERT INTO ~REPHISTO (REPNR, ARTNR, FirmenID) VALUES (0, 'A2', 92)",
    "INSERT INTO ~REPHISTO (REPNR, ARTNR) VALUES (19, '')",
    "INSERT INTO ~REPHISTO (REPNR, ARTNR, FirmenID) VALUES (19, 'A9', 93)",
    "INSERT INTO ~REPAUF (REPNR, ARTNR) VALUES (20, 'A1')",
    "INSERT INTO ~REPAUF (REPNR, ARTNR, FirmenID) VALUES (21, 'A2', 94)",
    "INSERT INTO ~SETKOPF (NR, OBERGRUPPE) VALUES (21, 'G1')",
    "INSERT INTO ~SETKOPF (NR, OBERGRUPPE, FirmenID) VALUES (22, 'G1', 95)",
    "INSERT INTO ~SETPOS (NR) VALUES (21)",
    "INSERT INTO ~SETPOS (NR, FirmenID) VALUES (22, 96)",
    "INSERT INTO ~REXIMPROT (BELEGNR) VALUES ('12')",
    "INSERT INTO ~REXIMPROT (BELEGNR, FirmenID) VALUES ('13', 97)",
    "INSERT INTO ~MAUFKO (AUFTRNR, BEARBEITER) VALUES (2, 'P1')",
    "INSERT INTO ~MAUFKO (AUFTRNR, BEARBEITER, FirmenID) VALUES (4, 'P1', 98)",
};

// Per repair statement (in their order) a row only it fills, with the number it must get,
// and a row it must leave alone. The two identical RECHPROT statements share one entry:
// either fills the row.
const struct
{
    // Only a label for the failure text; the order of the statements themselves is not read from
    // it.
    const char* statements;
    // Table and condition, put behind "select FirmenID from ". It must match a single row, since
    // value() looks at the first one only.
    const char* filled;
    const char* company;
    // A row that had a number before. Its relations lead to a source with another number, so a
    // statement that forgets to ask for NULL would change it.
    const char* left;
    const char* kept;
} kRepaired[] = {
    {"1", "~BESTKO where BESTNR=1", "11", "~BESTKO where BESTNR=3", "77"},
    {"2", "~BESTKO where BESTNR=2", "12", "~BESTKO where BESTNR=4", "79"},
    {"3", "~BESTPO where BESTNR=1", "11", "~BESTPO where BESTNR=3", "78"},
    {"4", "~BESTPO where BESTNR=99", "13", "~BESTPO where BESTNR=3", "78"},
    {"5", "~FERAGKOP where AUFTRNR=5", "13", "~FERAGKOP where AUFTRNR=6", "80"},
    {"6", "~FERAGPOS where AUFTRNR=5", "13", "~FERAGPOS where AUFTRNR=6", "81"},
    {"7", "~PROT where ARTNR='A1'", "13", "~PROT where ARTNR='A2'", "82"},
    {"8", "~LSCHKO where LIEFSCHNR=8", "11", "~LSCHKO where LIEFSCHNR=9", "83"},
    {"9", "~LSCHPO where LIEFSCHNR=8", "11", "~LSCHPO where LIEFSCHNR=9", "84"},
    {"10", "~MAUFJOB where TEXT='job10'", "11", "~MAUFJOB where TEXT='job10k'", "85"},
    {"11", "~MAUFJOB where TEXT='job11'", "14", "~MAUFJOB where TEXT='job11k'", "86"},
    {"12", "~RECHKO where RECHNR=12", "11", "~RECHKO where RECHNR=13", "87"},
    {"13", "~RECHPO where RECHNR=12", "11", "~RECHPO where RECHNR=13", "88"},
    {"14", "~RECHKO where RECHNR=14", "12", "~RECHKO where RECHNR=15", "89"},
    {"15, 16", "~RECHPROT where RECHNR=12", "11", "~RECHPROT where RECHNR=13", "90"},
    {"17", "~RECHPROT where AUFTRNR=1", "11", "~RECHPROT where AUFTRNR=3", "91"},
    {"18", "~REPHISTO where ARTNR='A1'", "13", "~REPHISTO where ARTNR='A2'", "92"},
    {"19", "~REPHISTO where REPNR=19 and ARTNR=''", "16", "~REPHISTO where ARTNR='A9'", "93"},
    {"20", "~REPAUF where REPNR=20", "13", "~REPAUF where REPNR=21", "94"},
    {"21", "~SETKOPF where NR=21", "15", "~SETKOPF where NR=22", "95"},
    {"22", "~SETPOS where NR=21", "15", "~SETPOS where NR=22", "96"},
    {"23", "~REXIMPROT where BELEGNR='12'", "11", "~REXIMPROT where BELEGNR='13'", "97"},
    {"24", "~MAUFKO where AUFTRNR=2", "12", "~MAUFKO where AUFTRNR=4", "98"},
};

} // namespace

// Several rows get their number in two steps within the same run. Order 1 gives 11 to BESTKO 1,
// and only then can BESTPO 1 take 11 from there. In the same way A1 gives 13 to FERAGKOP 5 and
// that to FERAGPOS 5, and G1 gives 15 to SETKOPF 21 and that to SETPOS 21. Moving a position's
// statement ahead of its header's would leave NULL.
void TestToolsPage::repairFillsEachTable()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), kRepairRows);
    QVERIFY(tools);
    // BESTKO 1 and 2 start without a number. This makes sure that the values found afterwards come
    // from the repair and not from the seed.
    QCOMPARE(tools->value("select count(*) from ~BESTKO where FirmenID is null"), QString("2"));
    QVERIFY(tools->clickLink("tsToolsFirmenID", "LMDHTMLLabelTools", "SetFirmenIDNull"));
    // The table of expected rows has 23 entries for 24 statements, as two share one. A new
    // statement needs an entry there as well as a new count here.
    QCOMPARE(tools::firmenIdRepairStatements().size(), 24);
    // Mismatches are collected instead of ending the test at the first, so one run names all the
    // statements concerned.
    QStringList wrong;
    for (const auto& r : kRepaired) {
        for (const auto& [row, company] : {std::pair{r.filled, r.company}, std::pair{r.left, r.kept}}) {
            const QString stored = tools->value(QStringLiteral("select FirmenID from ") + row);
            if (stored != QLatin1String(company))
                wrong << QStringLiteral("statement %1: %2 holds %3, not %4")
                             .arg(r.statements, row, stored, company);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    // Zero means that every busy cursor that was set has been taken back.
    QCOMPARE(ui->busyCursorDepth(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

void TestToolsPage::repairStopsAtARefusedStatement()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), kRepairRows);
    QVERIFY(tools);
    // Statement 3 is the first that updates BESTPO.
    QVERIFY(testsupport::refuseStatement(tools->sql(), "BESTPO", testsupport::WriteKind::Update, "1=1"));
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QVERIFY(tools->clickLink("tsToolsFirmenID", "LMDHTMLLabelTools", "SetFirmenIDNull"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->busyCursorDepth(), 0);
    // The repair is not one transaction: what statements 1 and 2 wrote stays, and nothing after
    // the refused one runs. The last check looks at statement 24 to show that the end of the list
    // isn't reached either.
    QCOMPARE(tools->value("select FirmenID from ~BESTKO where BESTNR=2"), QString("12")); // ran before
    QCOMPARE(tools->value("select FirmenID from ~BESTPO where BESTNR=1"), QString("NULL"));
    QCOMPARE(tools->value("select FirmenID from ~FERAGKOP where AUFTRNR=5"), QString("NULL")); // not run
    QCOMPARE(tools->value("select FirmenID from ~MAUFKO where AUFTRNR=2"), QString("NULL"));
}

// -------------------------------------------------------------------- report

void TestToolsPage::nullReport_data()
{
    // At most 100 rows are listed. The remark that there are more appears as soon as 100 are
    // reached, so exactly 100 shows it too, although nothing is left; 99 is the largest number
    // without it.
    QTest::addColumn<int>("nullRows");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("more");
    QTest::newRow("150") << 150 << 100 << true;
    QTest::newRow("exactly 100") << 100 << 100 << true;
    QTest::newRow("99") << 99 << 99 << false;
    QTest::newRow("none") << 0 << 0 << false;
}

void TestToolsPage::nullReport()
{
    QFETCH(int, nullRows);
    QFETCH(int, listed);
    QFETCH(bool, more);
    ScopedFakeUi ui;
    auto tools = openTools(backend(), {});
    QVERIFY(tools);
    QStringList columns{"ADRNR", "KURZNAME", "ID_STRING", "FirmenID"};
    for (int i = 1; i <= 20; ++i)
        columns << QStringLiteral("KENNZ%1").arg(i);
    QList<QVariantList> rows;
    // The three additional rows have a company number. They must be neither counted nor listed,
    // which the total in the heading would show.
    for (int n = 1; n <= nullRows + 3; ++n) {
        QVariantList row{n, QStringLiteral("K%1").arg(n), QVariant(),
                         n <= nullRows ? QVariant() : QVariant(1)};
        for (int i = 1; i <= 20; ++i)
            row << QStringLiteral("k%1").arg(i);
        rows << row;
    }
    QString error;
    QVERIFY2(testsupport::insertRows(tools->sql(), "ADR", columns, rows, &error), qPrintable(error));

    // Old text must be gone afterwards, even if the report finds nothing and leaves the memo
    // empty.
    tools->page->memoTools()->setPlainText("alt");
    QVERIFY(tools->clickLink("tsToolsFirmenID", "LMDHTMLLabelTools", "GetFirmenIDNull"));

    QVERIFY(tools->page->memoTools()->isVisible());
    const QString memo = tools->page->memoTools()->toPlainText();
    if (nullRows == 0) {
        QCOMPARE(memo, QString());
    } else {
        const QStringList lines = tools->memo();
        // Two dash lines, the heading and the select make 4. With 150 rows the memo has 4 + 100 +
        // 1 = 105 lines, with 99 it has 4 + 99 = 103.
        QCOMPARE(lines.size(), 4 + listed + (more ? 1 : 0));
        QCOMPARE(lines.first(), QString(tools::kDashLine));
        QCOMPARE(lines.at(1), QStringLiteral("ADR: %1 NULL-Datensätze!").arg(nullRows));
        QCOMPARE(lines.at(2), sqlText("select * from ~ADR where FirmenID is null"));
        // The first eleven columns, each followed by a tab.
        QCOMPARE(lines.at(3), QString("1\tK1\t\tk1\tk2\tk3\tk4\tk5\tk6\tk7\tk8\t"));
        for (int i = 0; i < listed; ++i)
            QCOMPARE(lines.at(3 + i).count('\t'), 11);
        if (more)
            QCOMPARE(lines.at(3 + listed), QString("...and more..."));
        QCOMPARE(lines.last(), QString(tools::kDashLine));
    }
    // Each table in turn on yellow, then "Fertig" in the button colour.
    QCOMPARE(tools->statuses.size(), tools::firmenIdTables().size() + 1);
    for (int i = 0; i < tools::firmenIdTables().size(); ++i) {
        QCOMPARE(tools->statuses.at(i).first, "Check " + tools::firmenIdTables().at(i));
        QCOMPARE(tools->statuses.at(i).second, QColor(Qt::yellow));
    }
    QCOMPARE(tools->statuses.last().first, QString("Fertig"));
    QCOMPARE(tools->statuses.last().second, tools->page->palette().color(QPalette::Button));
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestToolsPage::nullReportEndsAfterAnError()
{
    ScopedFakeUi ui;
    // This row would give PERS a block of its own in the report. Its absence at the end shows that
    // the tables after the failing one were left out.
    auto tools = openTools(backend(), {"INSERT INTO ~PERS (KURZZEICHEN) VALUES ('P1')"});
    QVERIFY(tools);
    QSqlQuery drop(tools->sql());
    QVERIFY(drop.exec(sqlText("DROP TABLE ~SETPOS")));
    // The message has to carry the statement that failed, so that the table can be told from it.
    ui->expectMessage(mrOk, sqlText("select count(*) as N from ~SETPOS"), MsgDlgType::Error);
    QVERIFY(tools->clickLink("tsToolsFirmenID", "LMDHTMLLabelTools", "GetFirmenIDNull"));
    QVERIFY(ui->verifyAllConsumed());
    // "Fertig" comes after an error as well, or the status line would stay on the last table. The
    // entry before it is the table at which the report stopped.
    QCOMPARE(tools->statuses.last().first, QString("Fertig"));
    QCOMPARE(tools->statuses.at(tools->statuses.size() - 2).first, QString("Check SETPOS"));
    QVERIFY(tools->page->memoTools()->isVisible());
    QVERIFY(!tools->page->memoTools()->toPlainText().contains("PERS")); // never reached
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestToolsPage::nullListingReadsOneBatch()
{
    if (backend() != "mariadb")
        QSKIP("the rows a session was sent are counted by MariaDB");
    ScopedFakeUi ui;
    auto tools = openTools(backend(), {});
    QVERIFY(tools);
    QList<QVariantList> rows;
    for (int n = 1; n <= 1000; ++n)
        rows << QVariantList{n};
    QVERIFY(testsupport::insertRows(tools->sql(), "LAGORT", {"BEZEICHNUNG"}, rows));
    // SHOW STATUS answers with a name and a value, hence column 1. The counter belongs to the
    // session, so it has to be read on the connection that the listing uses.
    const auto rowsSent = [&] {
        QSqlQuery q(tools->sql());
        return q.exec("SHOW SESSION STATUS LIKE 'Rows_sent'") && q.next() ? q.value(1).toInt() : -1;
    };
    const int before = rowsSent();
    // Called directly and for one table only, so that the queries for the other tables don't
    // count.
    const QStringList block =
        tools::nullFirmenIdBlock(tools->db.dm->qry1, tools->db.dm->ADOConnection1, "LAGORT");
    const int sent = rowsSent() - before;
    QCOMPARE(block.at(1), QString("LAGORT: 1000 NULL-Datensätze!"));
    QCOMPARE(block.size(), 4 + 100 + 1);
    // Fetching the whole table would send at least 1000 rows and go far beyond the limit of 104.
    QVERIFY2(sent <= 101 + 3, qPrintable(QString::number(sent))); // the count, the batch, the status rows
}

// -------------------------------------------------------------------- duplicates

void TestToolsPage::duplicatesScriptOnly()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), kSingleArticles);
    QVERIFY(tools);
    // The box is ticked from the start: unless somebody unticks it, the function writes the script
    // and changes nothing.
    QVERIFY(tools->page->findChild<QCheckBox*>("chkDoppelteInvNrnLoeschenNurScript")->isChecked());
    ui->expectMessage(mrYes, kDuplicatesQuestion, MsgDlgType::Confirmation);
    QVERIFY(tools->clickLink("tsArtikel", "LMDHTMLLabel5", "GetDeleteDoppelteSerInNummern"));
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(tools->page->memoTools()->isVisible());
    // Only two groups qualify. INV2 exists once, the two blanks of A2 are no number, INV1 at A2 is
    // not a duplicate of the one at A1 because each article is looked at by itself, and A3 is of
    // company 1. A1's rows were inserted as 3, 1, 2 and must be listed in ascending order.
    QCOMPARE(tools->memo(), articleScript("A1", "INV1", {1, 2, 3}) + articleScript("A4", "X7", {2, 5}));
    // 4 rows of A1, 3 of A2, 2 of A3 and 2 of A4 are all still there.
    QCOMPARE(tools->value("select count(*) from ~MARTEINZ"), QString("11"));
    QCOMPARE(tools->value("select count(*) from ~MART where BESTANDSOLL is not null or EINZELARTIKEL is not "
                          "null"),
             QString("0"));
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestToolsPage::duplicatesRemoved()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), kSingleArticles);
    QVERIFY(tools);
    tools->page->showInnerPage("tsArtikel");
    auto* scriptOnly = tools->page->findChild<QCheckBox*>("chkDoppelteInvNrnLoeschenNurScript");
    // A check box reacts only on its indicator and text. If the widget is wider than these, a
    // click in its middle would miss, so the click goes near the left edge.
    QTest::mouseClick(scriptOnly, Qt::LeftButton, {}, QPoint(8, scriptOnly->height() / 2));
    QVERIFY(!scriptOnly->isChecked());
    ui->expectMessage(mrYes, kDuplicatesQuestion);
    QVERIFY(tools->clickLink("tsArtikel", "LMDHTMLLabel5", "GetDeleteDoppelteSerInNummern"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(tools->memo(), articleScript("A1", "INV1", {1, 2, 3}) + articleScript("A4", "X7", {2, 5}));
    const auto lfdNrs = [&](const QString& artNr) {
        QSqlQuery q(tools->sql());
        q.exec(sqlText("select INVENTARNR, LFDNR from ~MARTEINZ where ARTNR='" + artNr + "' order by LFDNR"));
        QStringList rows;
        while (q.next())
            rows << q.value(0).toString() + "/" + q.value(1).toString();
        return rows;
    };
    // The lowest LFDNR of each number stays. A1 keeps one INV1 and its INV2, which makes the stock
    // of 2 checked below.
    QCOMPARE(lfdNrs("A1"), QStringList({"INV1/1", "INV2/4"}));
    QCOMPARE(lfdNrs("A4"), QStringList({"X7/2"}));
    QCOMPARE(lfdNrs("A2"), QStringList({"INV1/1", "/2", "/3"})); // shares a number with A1; blanks kept
    QCOMPARE(lfdNrs("A3"), QStringList({"INV9/1", "INV9/2"}));   // company 1
    // Compared as numbers, because the two databases need not write a stock figure in the same
    // way.
    QCOMPARE(tools->value("select BESTANDSOLL from ~MART where ARTNR='A1'").toDouble(), 2.0);
    QCOMPARE(tools->value("select BESTANDAKT from ~MART where ARTNR='A1'").toDouble(), 2.0);
    // 1 + 1. If one of the two flags were still NULL, the sum would be NULL as well.
    QCOMPARE(tools->value("select EINZELARTIKEL + DISPOARTIKEL from ~MART where ARTNR='A1'"), QString("2"));
    QCOMPARE(tools->value("select BESTANDSOLL from ~MART where ARTNR='A4'").toDouble(), 1.0);
    QCOMPARE(tools->value("select BESTANDSOLL from ~MART where ARTNR='A2'"), QString("NULL"));
}

void TestToolsPage::duplicatesRefusedArticleRolledBack()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), kSingleArticles);
    QVERIFY(tools);
    // Only updates of A1 are refused. Its delete from MARTEINZ still runs, so there is something
    // to take back, and A4 can go through.
    QVERIFY(testsupport::refuseStatement(tools->sql(), "MART", testsupport::WriteKind::Update,
                                         "NEW.ARTNR = 'A1'"));
    tools->page->findChild<QCheckBox*>("chkDoppelteInvNrnLoeschenNurScript")->setChecked(false);
    ui->expectMessage(mrYes, kDuplicatesQuestion);
    QVERIFY(tools->clickLink("tsArtikel", "LMDHTMLLabel5", "GetDeleteDoppelteSerInNummern"));
    QVERIFY(ui->verifyAllConsumed());

    // The delete ran, the next statement was refused: the article's statements are undone.
    const QStringList a1 = articleScript("A1", "INV1", {1, 2, 3});
    const QStringList memo = tools->memo();
    const int refused = memo.indexOf(a1.at(7));
    QVERIFY(refused > 0);
    // Eight lines, 0 to 7: the refused statement is written before it is run, and the error
    // follows it where "go" would have been.
    QCOMPARE(memo.mid(0, refused + 1), a1.mid(0, 8));
    QVERIFY(memo.at(refused + 1).startsWith("-- Fehler: "));
    QVERIFY(memo.at(refused + 1).contains(testsupport::kRefusedByTrigger));
    QVERIFY(memo.contains("-- Die Anweisungen zu A1 wurden zurückgenommen."));
    QVERIFY(!memo.contains(a1.at(10))); // the rest of A1 neither written nor run
    // The failure ends A1 only. A4 must have its complete block and, below, its row removed.
    QVERIFY(memo.mid(refused).join('\n').contains(articleScript("A4", "X7", {2, 5}).join('\n')));
    // The delete had taken 2 of the 4 rows; finding 4 again shows that it was undone and not just
    // followed by a message.
    QCOMPARE(tools->value("select count(*) from ~MARTEINZ where ARTNR='A1'"), QString("4"));
    QCOMPARE(tools->value("select count(*) from ~MARTEINZ where ARTNR='A4'"), QString("1"));
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestToolsPage::duplicatesNotConfirmed()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), kSingleArticles);
    QVERIFY(tools);
    // Switched to real removal, so that a "no" that was ignored would show in the row count.
    tools->page->findChild<QCheckBox*>("chkDoppelteInvNrnLoeschenNurScript")->setChecked(false);
    tools->page->memoTools()->setPlainText("alt");
    ui->expectMessage(mrNo, kDuplicatesQuestion);
    QVERIFY(tools->clickLink("tsArtikel", "LMDHTMLLabel5", "GetDeleteDoppelteSerInNummern"));
    QVERIFY(ui->verifyAllConsumed());
    // The question comes before the memo is touched, so even the old text has to stay.
    QCOMPARE(tools->page->memoTools()->toPlainText(), QString("alt"));
    QCOMPARE(tools->value("select count(*) from ~MARTEINZ"), QString("11"));
}

// -------------------------------------------------------------------- synchronisation

void TestToolsPage::synchronisation_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<int>("answer"); // to the question; 0: none asked
    QTest::addColumn<QStringList>("inserted");
    QTest::newRow("no client") << "" << 0 << QStringList();
    QTest::newRow("blank client") << "   " << 0 << QStringList();
    QTest::newRow("no") << "Filiale Nord" << int(mrNo) << QStringList();
    // One line per inserted row with its fields joined by '|'. The gap between the two bars is the
    // empty OldArtNr.
    QTest::newRow("yes") << "Filiale Nord" << int(mrYes) << QStringList{"W1|Filiale Nord||1"};
}

void TestToolsPage::synchronisation()
{
    QFETCH(QString, client);
    QFETCH(int, answer);
    QFETCH(QStringList, inserted);
    ScopedFakeUi ui;
    // W1 meets all the conditions. Each of the others misses one: W2 is inactive, W3 belongs to
    // company 2 and W4 is no workshop article.
    auto tools = openTools(
        backend(), {"INSERT INTO ~MART (ARTNR, INAKTIV, WERKSTATTARTIKEL, FirmenID) VALUES ('W1', 0, 1, 1)",
                    "INSERT INTO ~MART (ARTNR, INAKTIV, WERKSTATTARTIKEL, FirmenID) VALUES ('W2', 1, 1, 1)",
                    "INSERT INTO ~MART (ARTNR, INAKTIV, WERKSTATTARTIKEL, FirmenID) VALUES ('W3', 0, 1, 2)",
                    "INSERT INTO ~MART (ARTNR, INAKTIV, WERKSTATTARTIKEL, FirmenID) VALUES ('W4', 0, 0, 1)"});
    QVERIFY(tools);
    tools->page->showInnerPage("tsMultiMandant");
    auto* edit = tools->page->findChild<QLineEdit*>("editToolsWerkstArtSynchMandant");
    QTest::keyClicks(edit, client);
    // The warning offers Yes as its only button, so it is answered with mrYes, but this is no
    // consent: nothing may be inserted. A client made of blanks counts as missing.
    if (answer == 0)
        ui->expectMessage(mrYes, "Mandant muss eingetragen werden!", MsgDlgType::Warning);
    else
        ui->expectMessage(answer,
                          "Willst Du wirklich alle aktiven Werkstattartikel\nzum Mandanten \"" + client +
                              "\" synchronisieren lassen?",
                          MsgDlgType::Confirmation);
    QVERIFY(tools->clickLink("tsMultiMandant", "LMDHTMLLabel7", "MandantWerkstattArtikelSynch"));
    QVERIFY(ui->verifyAllConsumed());
    if (answer == 0)
        QCOMPARE(ui->messages().first().buttons, MsgDlgButtons(mbYes));
    QSqlQuery q(tools->sql());
    QVERIFY(q.exec(sqlText("select ArtNr, Mandant, OldArtNr, Buchart from ~MArtMandantSynch")));
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString()}
                    .join('|');
    // Checked in every case, so the rows with "no" and without a client also prove that the table
    // stayed empty. NULL and an empty text look the same here.
    QCOMPARE(rows, inserted);
    QCOMPARE(ui->busyCursorDepth(), 0);
}

void TestToolsPage::synchronisationRefused()
{
    ScopedFakeUi ui;
    auto tools = openTools(
        backend(), {"INSERT INTO ~MART (ARTNR, INAKTIV, WERKSTATTARTIKEL, FirmenID) VALUES ('W1', 0, 1, 1)"});
    QVERIFY(tools);
    QVERIFY(testsupport::refuseStatement(tools->sql(), "MArtMandantSynch", testsupport::WriteKind::Insert,
                                         "1=1"));
    tools->page->findChild<QLineEdit*>("editToolsWerkstArtSynchMandant")->setText("Nord");
    // Two messages in this order: first the question, recognised by the client's name and agreed
    // to, then the error from the refused insert.
    ui->expectMessage(mrYes, "Nord");
    ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
    QVERIFY(tools->clickLink("tsMultiMandant", "LMDHTMLLabel7", "MandantWerkstattArtikelSynch"));
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(tools->value("select count(*) from ~MArtMandantSynch"), QString("0"));
    QCOMPARE(ui->busyCursorDepth(), 0);
}

// -------------------------------------------------------------------- the other links

void TestToolsPage::disabledFunctions()
{
    ScopedFakeUi ui;
    // An article without a company number is what these functions would change. It must still be
    // without one at the end.
    auto tools = openTools(backend(), {"INSERT INTO ~MART (ARTNR) VALUES ('A1')"});
    QVERIFY(tools);
    for (const char* link : {"SetFirmenIDArt", "SetFirmenIDAll"}) {
        ui->expectMessage(mrOk, kDisabled, MsgDlgType::Information);
        QVERIFY(tools->clickLink("tsToolsFirmenID", "LMDHTMLLabelTools", link));
        QCOMPARE(ui->messages().last().text, QString(kDisabled));
        QCOMPARE(ui->messages().last().buttons, MsgDlgButtons(mbOK));
    }
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(tools->value("select count(*) from ~MART where FirmenID is null"), QString("1"));
}

void TestToolsPage::smtpTest()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), {});
    QVERIFY(tools);
    QTemporaryDir folder;
    // An empty temporary folder stands in for the program's own, so the result doesn't depend on
    // what is installed on the machine.
    tools->state.strAppPath = folder.path() + "/";

    // Missing: reported, nothing started.
    ui->expectMessage(mrOk, "SMTPTest.exe", MsgDlgType::Error);
    QVERIFY(tools->clickLink("tsToolsSMTP", "LMDHTMLLabel6", "SMTPTest"));
    QVERIFY(ui->startedPrograms().isEmpty());

    // An empty file will do: the start is only recorded by the fake services, and what counts is
    // that the file exists.
    QFile program(folder.filePath("SMTPTest.exe"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    QVERIFY(tools->clickLink("tsToolsSMTP", "LMDHTMLLabel6", "SMTPTest"));
    QCOMPARE(ui->startedPrograms().size(), 1);
    // Canonical paths are compared, since the temporary folder can be reached through a link or be
    // written with other separators. They are empty for a file that doesn't exist, so the file has
    // to be in place by now.
    QCOMPARE(QFileInfo(ui->startedPrograms().first().program).canonicalFilePath(),
             QFileInfo(program).canonicalFilePath());
    QVERIFY(ui->startedPrograms().first().arguments.isEmpty());

    // Present but refused by the system.
    ui->setStartProgramResult({false, "Zugriff verweigert"});
    ui->expectMessage(mrOk, "Zugriff verweigert", MsgDlgType::Error);
    QVERIFY(tools->clickLink("tsToolsSMTP", "LMDHTMLLabel6", "SMTPTest"));
    QVERIFY(ui->verifyAllConsumed());
}

void TestToolsPage::otherLinks()
{
    ScopedFakeUi ui;
    auto tools = openTools(backend(), {});
    QVERIFY(tools);
    QStringList pages;
    // The page does not open the other page itself. It sends the name as a signal and leaves the
    // change to whoever is connected.
    connect(tools->page.get(), &ToolsPage::showPageRequested, this,
            [&](const QString& name) { pages << name; });
    QVERIFY(tools->clickLink("tsToolsSMTP", "LMDHTMLLabel6", "Parameter-Einstellungen"));
    QCOMPARE(pages, QStringList{"tsEinstellungen"});

    // The article-move link opens what the main window gave, else says it is missing.
    ui->expectMessage(mrOk, "Artikel-Firmen-Umzug", MsgDlgType::Information);
    QVERIFY(tools->clickLink("tsToolsFirmenID", "LMDHTMLLabelTools", "FirmenArtikelUmzug"));
    int opened = 0;
    // The same link as before now calls the given function, exactly once.
    tools->page->setArticleMoveWizard([&] { ++opened; });
    QVERIFY(tools->clickLink("tsToolsFirmenID", "LMDHTMLLabelTools", "FirmenArtikelUmzug"));
    QCOMPARE(opened, 1);
    QVERIFY(ui->verifyAllConsumed());
}

// The test class is declared in a source file and not in a header, so what moc generates for its
// Q_OBJECT has to be included after it.
QNADMIN_TEST_MAIN(TestToolsPage)
#include "tst_toolspage.moc"
