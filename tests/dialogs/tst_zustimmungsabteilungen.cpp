// The approval departments of a company on SQLite and MariaDB: the tree read from
// the stored rows, the checks at OK, one transaction for the rewrite, and node 324.
#include "dialogs/DMIZustimmungsAbteilungen.h"
#include "dialogs/EditorFactory.h"
#include "paramtree/Dispatch.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using testsupport::ScopedFakeUi;

// Drives the approval-department dialog against a live database and compares the JYVPARAM rows it
// leaves behind. A test starts the backend, stores departments as rows, opens the dialog, works
// the tree mostly by mouse and, where saving matters, clicks OK and reads the rows again. Answers
// and messages are queued on the fake UI before the click that asks for them, and
// verifyAllConsumed() at the end proves that they were used. The fixture is the only shared state
// and is stopped after each run, so every test calls start() first. The last test reaches the
// dialog through the tree dispatch instead of opening it directly.
class TestZustimmungsAbteilungen : public QObject
{
    Q_OBJECT

    EditorDbFixture m_f;

    // Stops at the first failing step and returns false, so callers wrap it in QVERIFY. The
    // default names are in alphabetical order, and the tests rely on that: child 0 of a department
    // is ANNA, child 1 is AX, child 2 is MAX.
    bool start(const QStringList& users = {"ANNA", "AX", "MAX"})
    {
        QFETCH_GLOBAL(QString, backend);
        if (!m_f.start(backend))
            return false;
        for (const QString& user : users)
            if (!exec(QStringLiteral("INSERT INTO JYVUSER (KURZNAME, AUSGESCHKENNZ) VALUES ('%1', 0)")
                          .arg(user)))
                return false;
        // ALT carries AUSGESCHKENNZ 1 and is absent from the expected user lists, so a tree that
        // stopped leaving such users out would show a fourth child and fail.
        return exec("INSERT INTO JYVUSER (KURZNAME, AUSGESCHKENNZ) VALUES ('ALT', 1)");
    }
    bool exec(const QString& sql) { return testsupport::execSql(m_f.db(), sql); }
    // The values go into the SQL text unchanged, so they must not contain an apostrophe; the test
    // that needs one writes its own INSERT. A transport of 1 marks the transport department, and
    // users is a list such as "ANNA;AX;".
    bool addDepartment(const QString& name, const QString& variant, int transport, const QString& users)
    {
        return exec(QStringLiteral("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMINT1, PARAMTEXT1) "
                                   "VALUES ('%1', '%2', %3, '%4')")
                        .arg(name, variant)
                        .arg(transport)
                        .arg(users));
    }
    // Gives one "name|transport|users" string per row, sorted by name. A NULL user text reads
    // "NULL" and so differs from an empty one, while a NULL transport reads as nothing. If the
    // query fails, the error text is the only entry and shows up in the failed comparison.
    QStringList stored(const QString& name = "MIZustAbt2") const
    {
        QStringList result;
        QSqlQuery q(m_f.db());
        if (!q.exec(
                QStringLiteral("SELECT PARAMVARIANTE, PARAMINT1, PARAMTEXT1 FROM JYVPARAM WHERE PARAMNAME = "
                               "'%1' ORDER BY PARAMVARIANTE")
                    .arg(name)))
            return {q.lastError().text()};
        while (q.next())
            result.append(QStringLiteral("%1|%2|%3")
                              .arg(q.value(0).toString(), q.value(1).toString(),
                                   q.value(2).isNull() ? QStringLiteral("NULL") : q.value(2).toString()));
        return result;
    }
    // The suffix is set before show(), so it is in place when the dialog appears. With "2" the
    // dialog works on the rows named "MIZustAbt2". A window that does not become active only gives
    // a warning, and the test goes on.
    std::unique_ptr<TDlgMIZustimmungsAbteilungen> open(const QString& suffix = "2")
    {
        auto dlg = std::make_unique<TDlgMIZustimmungsAbteilungen>(nullptr, m_f.dm());
        dlg->setProperty("sFirmenID", suffix);
        dlg->show();
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    // The department's users as "name+" (ticked) or "name-".
    static QStringList usersOf(const QTreeWidgetItem* node)
    {
        QStringList users;
        for (int i = 0; i < node->childCount(); ++i)
            users.append(node->child(i)->text(0) +
                         (node->child(i)->checkState(0) == Qt::Checked ? "+" : "-"));
        return users;
    }
    // Selects by a mouse click on the item, not by setting the current item, so the dialog goes
    // through the same events as with a user.
    static void select(TDlgMIZustimmungsAbteilungen& dlg, QTreeWidgetItem* item)
    {
        testsupport::clickIndex(dlg.tree(), dlg.tree()->indexFromItem(item));
    }
    // The name must be the button's object name, since findChild returns null for an unknown one.
    static void click(QWidget& dlg, const char* name)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(name), Qt::LeftButton);
    }

private Q_SLOTS:
    // Fills the global data from which start() fetches "backend". Each test function runs once per
    // backend, and one with its own data runs once per backend and row.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // Qt Test calls this after every run, even when a QVERIFY left the test early. The test's
    // local dialog is already destroyed by then, so it never outlives the database.
    void cleanup() { m_f.stop(); }

    void headerOnEmptyCompany();
    void usersTickedByWholeNames();
    void newRenameTransport();
    void needsSelectedDepartment();
    void refusedAtOk_data();
    void refusedAtOk();
    void lastUserOfLastDepartment();
    void writeRefused_data();
    void writeRefused();
    void untouchedDepartmentsStayExact_data();
    void untouchedDepartmentsStayExact();
    void throughTheTree();
};

// A company without departments gets "Header" with all users unticked; OK stores it
// with an empty user text.
void TestZustimmungsAbteilungen::headerOnEmptyCompany()
{
    // Declared before the dialog and therefore destroyed after it, so the fake still stands while
    // the dialog closes.
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addDepartment("MIZustAbt", "Header", 0, "ANNA;")); // the first company's
    auto dlg = open();
    QCOMPARE(dlg->tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* header = dlg->tree()->topLevelItem(0);
    QCOMPARE(header->text(0), "Header");
    // The image role tells the kinds of node apart: 1 is a plain department, 2 the transport
    // department and 3 a user.
    QCOMPARE(header->data(0, TDlgMIZustimmungsAbteilungen::kImageRole).toInt(), 1);
    QCOMPARE(usersOf(header), QStringList({"ANNA-", "AX-", "MAX-"}));
    QCOMPARE(header->child(0)->data(0, TDlgMIZustimmungsAbteilungen::kImageRole).toInt(), 3);
    click(*dlg, "btnOK");
    QCOMPARE(dlg->result(), 1);
    // The part after the last bar is empty and not "NULL", so the user text was written as an
    // empty string.
    QCOMPARE(stored(), QStringList{"Header|0|"});
    // The bare name "MIZustAbt" is a prefix of "MIZustAbt2", so this catches a read or rewrite
    // that goes by prefix instead of the whole name.
    QCOMPARE(stored("MIZustAbt"), QStringList{"Header|0|ANNA;"});
    QVERIFY(ui->verifyAllConsumed());
}

// "AX" is not ticked by "MAX;"; the stored transport department shows image 2.
void TestZustimmungsAbteilungen::usersTickedByWholeNames()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    // "MAX;" contains "AX;", so a plain substring search would tick AX as well.
    QVERIFY(addDepartment("MIZustAbt2", "Header", 0, "MAX;"));
    QVERIFY(addDepartment("MIZustAbt2", "Lager", 1, "ANNA;AX;"));
    auto dlg = open();
    QCOMPARE(dlg->tree()->topLevelItemCount(), 2);
    QCOMPARE(usersOf(dlg->tree()->topLevelItem(0)), QStringList({"ANNA-", "AX-", "MAX+"}));
    QCOMPARE(usersOf(dlg->tree()->topLevelItem(1)), QStringList({"ANNA+", "AX+", "MAX-"}));
    QCOMPARE(dlg->tree()->topLevelItem(1)->data(0, TDlgMIZustimmungsAbteilungen::kImageRole).toInt(), 2);
    QVERIFY(ui->verifyAllConsumed());
}

// A new department, renamed to 20 characters, stored with 15; the transport mark moves.
void TestZustimmungsAbteilungen::newRenameTransport()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addDepartment("MIZustAbt2", "Header", 1, ""));
    auto dlg = open();
    ui->expectInputQuery(QString("Lager"));
    click(*dlg, "btnNeueAbteilung");
    // The new department is placed behind "Header", whatever its name; only the stored rows are
    // read back by name.
    QTreeWidgetItem* node = dlg->tree()->topLevelItem(1);
    QCOMPARE(usersOf(node), QStringList({"ANNA-", "AX-", "MAX-"}));
    // Rename and transport act on the selected department, so the new one is clicked first.
    select(*dlg, node);
    // "Abteilung" has 9 characters and the digits add 11, which makes 20. The stored name keeps
    // the first 15, "Abteilung123456".
    ui->expectInputQuery(QString("Abteilung12345678901"));
    click(*dlg, "btnAbteilungUmbenennen");
    click(*dlg, "btnTransportAbteilung");
    click(*dlg, "btnOK");
    QCOMPARE(dlg->result(), 1);
    // Setting the mark on the new department cleared it on "Header", whose stored 1 became 0. The
    // renamed row comes first here because stored() sorts by name.
    QCOMPARE(stored(), QStringList({"Abteilung123456|1|", "Header|0|"}));
    QVERIFY(ui->verifyAllConsumed());
}

// Delete, rename and transport without a selected department say so and change nothing.
void TestZustimmungsAbteilungen::needsSelectedDepartment()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    select(*dlg, dlg->tree()->topLevelItem(0)->child(0)); // a user, not a department
    for (const char* button : {"btnAbteilungLoeschen", "btnAbteilungUmbenennen", "btnTransportAbteilung"}) {
        // Queued anew for each button, because one expectation covers one message.
        ui->expectMessage(mrOk, "Abteilung im Baum auswählen!", MsgDlgType::Warning);
        click(*dlg, button);
    }
    QCOMPARE(dlg->tree()->topLevelItemCount(), 1);
    // With the department itself selected, the same delete button removes it, and no question is
    // expected. OK is not clicked, so this stays in the tree.
    select(*dlg, dlg->tree()->topLevelItem(0));
    click(*dlg, "btnAbteilungLoeschen");
    QCOMPARE(dlg->tree()->topLevelItemCount(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

void TestZustimmungsAbteilungen::refusedAtOk_data()
{
    // An empty value means that no department is added, so the last row works on the stored ones
    // only. The empty name is therefore given as blanks, which count as no name.
    QTest::addColumn<QString>("newName");
    QTest::addColumn<bool>("manyUsers");
    QTest::addColumn<QString>("message");
    QTest::newRow("same name, other case") << "lager" << false << "gibt es mehrfach";
    QTest::newRow("empty name") << "   " << false << "keinen Namen";
    QTest::newRow("users over 100 characters") << "" << true << "\"Lager\" passen nicht in 100 Zeichen";
}

// Names and user texts that cannot be stored are refused at OK; nothing is written.
void TestZustimmungsAbteilungen::refusedAtOk()
{
    QFETCH(QString, newName);
    QFETCH(bool, manyUsers);
    QFETCH(QString, message);
    ScopedFakeUi ui;
    QStringList users;
    // Twelve names of 10 characters, each with a semicolon, make 132 characters. Nine would still
    // fit with 99, ten would need 110.
    for (int i = 0; i < 12; ++i)
        users.append(QStringLiteral("BENUTZER%1").arg(i, 2, 10, QLatin1Char('0'))); // 10 characters each
    QVERIFY(start(users));
    QVERIFY(addDepartment("MIZustAbt2", "Header", 0, ""));
    QVERIFY(addDepartment("MIZustAbt2", "Lager", 0, "BENUTZER00;"));
    // Taken before the dialog opens, so a refusal that comes after part of the rows was written
    // would show as a difference.
    const QStringList before = stored();
    auto dlg = open();
    if (!newName.isEmpty()) {
        ui->expectInputQuery(newName);
        click(*dlg, "btnNeueAbteilung");
    }
    if (manyUsers) {
        QTreeWidgetItem* lager = dlg->tree()->topLevelItem(1);
        for (int i = 0; i < lager->childCount(); ++i)
            lager->child(i)->setCheckState(0, Qt::Checked);
    }
    ui->expectMessage(mrOk, message, MsgDlgType::Warning);
    click(*dlg, "btnOK");
    // The dialog stays open after the warning, so the input can still be corrected.
    QVERIFY(dlg->isVisible());
    QCOMPARE(stored(), before);
    QVERIFY(ui->verifyAllConsumed());
}

// The last user of the last department, ticked by a click on its box, is stored.
void TestZustimmungsAbteilungen::lastUserOfLastDepartment()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addDepartment("MIZustAbt2", "Header", 0, ""));
    QVERIFY(addDepartment("MIZustAbt2", "Versand", 0, "ANNA;"));
    auto dlg = open();
    // MAX is the last child of the last department, so reading the tree one node short would lose
    // just this tick.
    QTreeWidgetItem* last = dlg->tree()->topLevelItem(1)->child(2);
    QVERIFY(testsupport::clickCheckBox(dlg->tree(), dlg->tree()->indexFromItem(last)));
    click(*dlg, "btnOK");
    QCOMPARE(stored(), QStringList({"Header|0|", "Versand|0|ANNA;MAX;"}));
    QVERIFY(ui->verifyAllConsumed());
}

// A new department needs an INSERT and a changed stored one an UPDATE, so the two rows cover both
// kinds of write.
void TestZustimmungsAbteilungen::writeRefused_data()
{
    QTest::addColumn<bool>("insert"); // a new department refused; else a changed one
    QTest::newRow("insert of a new department") << true;
    QTest::newRow("update of a changed department") << false;
}

// A write refused: the old departments stay, the error is shown, the dialog stays open.
void TestZustimmungsAbteilungen::writeRefused()
{
    QFETCH(bool, insert);
    ScopedFakeUi ui;
    QVERIFY(start());
    QVERIFY(addDepartment("MIZustAbt2", "Header", 0, "AX;"));
    QVERIFY(addDepartment("MIZustAbt2", "Versand", 1, "ANNA;"));
    const QStringList before = stored();
    // The condition names a single department, so the update of "Header" is let through. Only a
    // rollback of the whole transaction can then bring back the old rows.
    QVERIFY(testsupport::refuseStatement(
        m_f.db(), "JYVPARAM", insert ? testsupport::WriteKind::Insert : testsupport::WriteKind::Update,
        insert ? "NEW.PARAMVARIANTE = 'Neu'" : "NEW.PARAMVARIANTE = 'Versand'", "abgelehnt"));
    auto dlg = open();
    // The header's box first: its update is undone with the refused write.
    QTreeWidgetItem* max = dlg->tree()->topLevelItem(0)->child(2);
    QVERIFY(testsupport::clickCheckBox(dlg->tree(), dlg->tree()->indexFromItem(max)));
    if (insert) {
        ui->expectInputQuery(QString("Neu"));
        click(*dlg, "btnNeueAbteilung");
    } else {
        // This tick would turn "ANNA;" of "Versand" into "ANNA;AX;", the update that is refused.
        QTreeWidgetItem* ax = dlg->tree()->topLevelItem(1)->child(1);
        QVERIFY(testsupport::clickCheckBox(dlg->tree(), dlg->tree()->indexFromItem(ax)));
    }
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    click(*dlg, "btnOK");
    QVERIFY(dlg->isVisible());
    // "Header" must still read "AX;" and not "AX;MAX;", although its own update was allowed.
    QCOMPARE(stored(), before);
    QVERIFY(ui->verifyAllConsumed());
}

// Without a tick OK must leave both rows alone. With one, a single column of a single row may
// change.
void TestZustimmungsAbteilungen::untouchedDepartmentsStayExact_data()
{
    QTest::addColumn<bool>("tick"); // MAX ticked in the header
    QTest::newRow("OK only") << false;
    QTest::newRow("one user ticked") << true;
}

// Departments are read back by their names: one the user did not change stays as
// stored (name with an apostrophe and blanks, its user text, every other column).
void TestZustimmungsAbteilungen::untouchedDepartmentsStayExact()
{
    QFETCH(bool, tick);
    ScopedFakeUi ui;
    QVERIFY(start());
    // The NULL transport must not become 0, even when the users of this row change. A delete and a
    // new insert would also lose the texts in PARAMTEXT4 and BESCHREIBUNG.
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMINT1, PARAMTEXT1, PARAMTEXT4, "
                 "BESCHREIBUNG) VALUES ('MIZustAbt2', 'Header', NULL, 'AX;', 'frei', 'von Hand')"));
    // The doubled apostrophes store the name "Lager 'Süd' " with its blank at the end. The
    // transport value 2 and the user text without a closing semicolon differ from what the dialog
    // writes itself, so a rewrite of this row would show.
    QVERIFY(exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMINT1, PARAMTEXT1, PARAMINT2) "
                 "VALUES ('MIZustAbt2', 'Lager ''Süd'' ', 2, 'ANNA', 7)"));
    const QString everything =
        QStringLiteral("SELECT * FROM JYVPARAM WHERE PARAMNAME = 'MIZustAbt2' ORDER BY PARAMVARIANTE");
    QStringList expected = testsupport::queryRows(m_f.db(), everything);
    QCOMPARE(expected.size(), 2);
    auto dlg = open();
    if (tick) {
        QTreeWidgetItem* max = dlg->tree()->topLevelItem(0)->child(2);
        QCOMPARE(max->text(0), QStringLiteral("MAX"));
        QVERIFY(testsupport::clickCheckBox(dlg->tree(), dlg->tree()->indexFromItem(max)));
        // "Header" sorts before "Lager", so its row is the first. Only PARAMTEXT1 is replaced in
        // the expectation; the other columns keep their stored values.
        expected.first() =
            testsupport::withValue(m_f.db(), "JYVPARAM", expected.first(), "PARAMTEXT1", "AX;MAX;");
    }
    click(*dlg, "btnOK");
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(testsupport::queryRows(m_f.db(), everything), expected);
    QVERIFY(ui->verifyAllConsumed());
}

// Node 324 with company 2: a user's box ticked and OK store "MIZustAbt2".
void TestZustimmungsAbteilungen::throughTheTree()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    EditorFactory factory;
    registerDialogEditors(factory);
    QStringList journal;
    testsupport::ScriptedDialogs dialogs;
    // Set up before the double click, because the dialog is handled inside that call. The lambda
    // returns the dialog's result, so it cannot use QVERIFY, which returns without a value; a
    // failed step only warns and shows in the checks below.
    dialogs.script([](QDialog& dlg) {
        dlg.show();
        if (!QTest::qWaitForWindowActive(&dlg))
            qWarning("dialog not active");
        auto* tree = dlg.findChild<QTreeWidget*>("tvAbteilungen");
        // No department is stored, so item 0 is the default "Header" and its child 1 is AX.
        QTreeWidgetItem* ax = tree->topLevelItem(0)->child(1);
        if (!testsupport::clickCheckBox(tree, tree->indexFromItem(ax)))
            qWarning("no check box");
        QTest::mouseClick(dlg.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
        return dlg.result();
    });
    dispatch::DispatchContext context;
    // These lambdas hold references to the fixture and to local objects, which are declared before
    // the dispatch object and so outlive it.
    context.query = [this] { return m_f.q(); };
    context.state = &m_f.state();
    context.editors = &factory;
    context.company = [] {
        return dispatch::CompanyContext{2, QStringLiteral("2"), QStringLiteral("Firma 2")};
    };
    context.journal = [&journal](const QString&, const QString& action) { journal.append(action); };
    context.runModal = dialogs.runner();
    // The context is moved from here and must be complete before this line.
    dispatch::TreeDispatch tree(std::move(context), dispatch::standardDispatchTable());
    tree.fcTreeView1DblClick(324, QStringLiteral("Zustimmungs-Abteilungen"));
    // Proves that node 324 opened a dialog through runModal; without one the script would be left
    // over.
    QVERIFY(dialogs.verifyAllUsed());
    QCOMPARE(stored(), QStringList{"Header|0|AX;"});
    QCOMPARE(journal, QStringList{"Parameter wurde bearbeitet"});
    QVERIFY(ui->verifyAllConsumed());
}

// The .moc include below is needed because the Q_OBJECT class is declared in this source file and
// not in a header.
QNADMIN_TEST_MAIN(TestZustimmungsAbteilungen)
#include "tst_zustimmungsabteilungen.moc"
