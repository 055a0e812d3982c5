// The tree of detailed qualifications on SQLite and MariaDB: new nodes typed and
// added, the tree save level by level in one transaction, "Knoten speichern", the
// deletion of a branch held by staff, the closing question and the profile keys.
#include "dialogs/DDetaillierteQualifikationen.h"
#include "lib/suite/xMegaBaum.h"
#include "tests/dialogs/EditorDbFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {
// A fixed clock value for the fake UI. It lies years after the '2020-01-02' stamp used in
// untouchedEntriesKeepTheirStamp, so an AENDDAT rewritten from it would show up in that
// comparison.
const QDateTime kNow(QDate(2026, 3, 4), QTime(9, 5, 7));
}

// The tests share one database fixture and one temporary directory, while each test owns its
// dialogs and fake UI as locals. A test calls start(), puts rows or write refusals in place, and
// only then calls open(), because the dialog reads the tree while it opens. Declaring the fake UI
// before the dialog makes the dialog go first at the end of the test, and both are gone before
// cleanup() stops the database.
class TestDetaillierteQualifikationen : public QObject
{
    Q_OBJECT

    EditorDbFixture m_f;
    // Lives as long as the test object, so a profile written by one test is still on disk when the
    // next one starts.
    QTemporaryDir m_dir;

    // Returns false instead of failing by itself, so callers wrap it in QVERIFY and leave the test
    // before they touch a database that did not start.
    bool start()
    {
        QFETCH_GLOBAL(QString, backend);
        if (!m_f.start(backend))
            return false;
        // The short name that the tests later expect in ERFUSER, AENDUSER and DELETEUSER.
        m_f.state().strKurzname = QStringLiteral("MAX");
        m_f.state().strUserProfile = m_dir.filePath(QStringLiteral("MAX.JUP"));
        // The path is the same in each test. Without the removal, the unchecked box that
        // profileKeys saves on the first backend would be read on the second, and its check of the
        // default would fail.
        QFile::remove(m_f.state().strUserProfile);
        return true;
    }
    bool exec(const QString& sql) { return testsupport::execSql(m_f.db(), sql); }
    QStringList rows(const QString& sql) const { return testsupport::queryRows(m_f.db(), sql); }
    // Every entry: text, depth, sort number, parent's text (or "-"), remark.
    QStringList entries() const
    {
        // The LEFT JOIN keeps top nodes, whose ID_PARENT 0 matches no row, and COALESCE turns
        // their missing parent into "-". An empty remark leaves a trailing bar: C as first child
        // of A reads "C|1|1|A|". Rows come by depth, then sort number, so nodes of one depth that
        // share a sort number under different parents would have no fixed order.
        return rows(
            "SELECT q.QUALIFIKATIONEN, q.BAUM_TIEFE, q.BAUM_SORTIERUNG, COALESCE(p.QUALIFIKATIONEN, '-'), "
            "q.BEMERKUNG FROM PERS_QUALIFIKATIONEN q LEFT JOIN PERS_QUALIFIKATIONEN p ON p.ID = q.ID_PARENT "
            "ORDER BY q.BAUM_TIEFE, q.BAUM_SORTIERUNG");
    }
    // A snapshot of the entries with their deletion marks and of the staff assignments, both in a
    // fixed order, so that two calls can be compared to prove that nothing was written or that a
    // transaction was undone. The change stamps are not part of it.
    QStringList everything() const
    {
        return rows("SELECT ID, ID_PARENT, QUALIFIKATIONEN, BEMERKUNG, DELETE_KENNZ, DELETEUSER FROM "
                    "PERS_QUALIFIKATIONEN ORDER BY ID") +
               rows("SELECT PERSNR, ID_PERS_QUALIFIKATIONEN FROM PERS_QUALIBAUM_IDS ORDER BY PERSNR, "
                    "ID_PERS_QUALIFIKATIONEN");
    }
    // Gives -1 when no row or more than one row has this text, so a test needs distinct names. The
    // text goes into the SQL literal as it is; a quote in it would have to be doubled by the
    // caller.
    int idOf(const QString& text) const
    {
        const QStringList id = rows(
            QStringLiteral("SELECT ID FROM PERS_QUALIFIKATIONEN WHERE QUALIFIKATIONEN = '%1'").arg(text));
        return id.size() == 1 ? id.first().toInt() : -1;
    }
    // Puts a row in behind the dialog's back. Parent 0 means top level; a real parent must be
    // added first, since its ID is looked up with idOf(). DELETE_KENNZ is written as 0 because the
    // dialog's read filters on it. The text is the last argument, so a percent sign in it is not
    // taken for a placeholder.
    bool addEntry(const QString& text, int parentId, int depth, int sort)
    {
        return exec(
            QStringLiteral("INSERT INTO PERS_QUALIFIKATIONEN (ID_PARENT, BAUM_TIEFE, BAUM_SORTIERUNG, "
                           "QUALIFIKATIONEN, BEMERKUNG, DELETE_KENNZ) VALUES (%1, %2, %3, '%4', '', 0)")
                .arg(parentId)
                .arg(depth)
                .arg(sort)
                .arg(text));
    }
    // Rows, triggers and expected read errors must be in place before this call. A window that
    // does not become active only gives a warning here, because QVERIFY contains a plain return
    // and cannot be used in a function with a return value.
    std::unique_ptr<TDlgDetaillierteQualifikationen> open()
    {
        auto dlg = std::make_unique<TDlgDetaillierteQualifikationen>(nullptr, m_f.dm());
        dlg->show();
        if (!QTest::qWaitForWindowActive(dlg.get()))
            qWarning("dialog not active");
        return dlg;
    }
    // Types a new entry and presses Enter (Ctrl+Enter for a child).
    static void typeNode(TDlgDetaillierteQualifikationen& dlg, const QString& text, bool child = false)
    {
        auto* name = dlg.findChild<QLineEdit*>("edtNeueQualifikation");
        name->setFocus();
        // Typing replaces the selected text; without this, anything left in the field would end up
        // in the new node's name.
        name->selectAll();
        QTest::keyClicks(name, text);
        QTest::keyClick(name, Qt::Key_Return, child ? Qt::ControlModifier : Qt::NoModifier);
    }
    // Searches below the top level too, which MatchRecursive is needed for. The result is null
    // both for a missing text and for one that occurs twice, so "not there" checks rely on
    // distinct names within a test.
    static QStandardItem* node(TDlgDetaillierteQualifikationen& dlg, const QString& text)
    {
        const QList<QStandardItem*> found =
            dlg.treeModel()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.first() : nullptr;
    }
    // A failing QVERIFY leaves only this helper: the test is marked as failed, but its remaining
    // lines still run.
    static void select(TDlgDetaillierteQualifikationen& dlg, const QString& text)
    {
        QStandardItem* item = node(dlg, text);
        QVERIFY(item);
        QVERIFY(testsupport::clickIndex(dlg.tree(), item->index()));
    }
    static void click(QWidget& dlg, const char* name)
    {
        QTest::mouseClick(dlg.findChild<QPushButton*>(name), Qt::LeftButton);
    }
    // A, B at the top and C below A, typed as a person does.
    static void typeABC(TDlgDetaillierteQualifikationen& dlg)
    {
        typeNode(dlg, "A");
        typeNode(dlg, "B");
        select(dlg, "A");
        typeNode(dlg, "C", true);
    }

private Q_SLOTS:
    // The backend column is global test data: each test function runs once per backend row, and
    // start() fetches the value from it.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // Qt Test calls this after each test function, also after a failed one, so the next run starts
    // its own database.
    void cleanup() { m_f.stop(); }

    void saveLevels();
    void refusedInsertStoresNothing();
    void newIdNotFound();
    void childNeedsParent();
    void storeNode();
    void storeNodeRefused();
    void deleteHeldBranch();
    void deleteRefused();
    void deleteUnsavedBranch();
    void deleteTreeButtonDoesNothing();
    void closingQuestion_data();
    void closingQuestion();
    void profileKeys();
    void newNodesReadAgain();
    void failedReadSavesNothing_data();
    void failedReadSavesNothing();
    void untouchedEntriesKeepTheirStamp_data();
    void untouchedEntriesKeepTheirStamp();
};

// A, B and child C: depths 0/0/1, sort numbers 1, 2, 1, C below A; a second save
// inserts nothing.
void TestDetaillierteQualifikationen::saveLevels()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    auto dlg = open();
    typeABC(*dlg);
    QVERIFY(dlg->treeChanged());
    click(*dlg, "btnBaumSpeichern");
    QVERIFY(!dlg->treeChanged());
    const QStringList saved{"A|0|1|-|", "B|0|2|-|", "C|1|1|A|"};
    QCOMPARE(entries(), saved);
    QCOMPARE(rows("SELECT ERFUSER FROM PERS_QUALIFIKATIONEN WHERE QUALIFIKATIONEN = 'C'"),
             QStringList{"MAX"});
    // The ImageIndex role holds the node's database ID, 0 as long as it is unsaved. The save has
    // to write the new ID back, or the next save would take the node for a new one.
    QCOMPARE(node(*dlg, "C")->data(TreeNodeRole::ImageIndex).toInt(), idOf("C"));
    // The IDs are compared as well as the entries, because rows that were deleted and inserted
    // again would look the same in entries() and differ only here.
    const QStringList ids = rows("SELECT ID FROM PERS_QUALIFIKATIONEN ORDER BY ID");
    QVERIFY(dlg->Qualifikation_Baum_Speichern());
    QCOMPARE(rows("SELECT ID FROM PERS_QUALIFIKATIONEN ORDER BY ID"), ids);
    QCOMPARE(entries(), saved);
    QVERIFY(ui->verifyAllConsumed());
}

// A refused insert of C stores nothing, keeps the tree changed and the IDs at 0; once
// allowed, a save stores all three.
void TestDetaillierteQualifikationen::refusedInsertStoresNothing()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    // Only C is refused. It lies on the second level, so A and B have already been inserted when
    // the error comes, and the empty table below shows that they were rolled back.
    QVERIFY(testsupport::refuseWrites(m_f.db(), "PERS_QUALIFIKATIONEN", "NEW.QUALIFIKATIONEN = 'C'",
                                      "abgelehnt"));
    auto dlg = open();
    typeABC(*dlg);
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    click(*dlg, "btnOK");
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->treeChanged());
    QCOMPARE(entries(), QStringList{});
    // The ID in the node must be undone along with the row. If A kept an ID from the rolled-back
    // insert, the second OK would not insert it again and C would have no stored parent.
    QCOMPARE(node(*dlg, "A")->data(TreeNodeRole::ImageIndex).toInt(), 0);
    QVERIFY(ui->verifyAllConsumed());
    QVERIFY(testsupport::allowWrites(m_f.db(), "PERS_QUALIFIKATIONEN"));
    // OK closes the dialog only after a successful save: the first click left it open, this one
    // ends it with result 1.
    click(*dlg, "btnOK");
    QCOMPARE(dlg->result(), 1);
    QCOMPARE(entries(), QStringList({"A|0|1|-|", "B|0|2|-|", "C|1|1|A|"}));
    QVERIFY(ui->verifyAllConsumed());
}

// A new row whose identifier cannot be found again: the x543 message, nothing stored.
void TestDetaillierteQualifikationen::newIdNotFound()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    QVERIFY(start());
    // The stored identifier differs from the one written.
    QVERIFY(backend == "sqlite"
                ? exec("CREATE TRIGGER qn_other_id AFTER INSERT ON PERS_QUALIFIKATIONEN BEGIN UPDATE "
                       "PERS_QUALIFIKATIONEN SET ID_STRING = 'anders' WHERE ID = NEW.ID; END")
                : exec("CREATE TRIGGER qn_other_id BEFORE INSERT ON pers_qualifikationen FOR EACH ROW SET "
                       "NEW.ID_STRING = 'anders'"));
    auto dlg = open();
    typeNode(*dlg, "A");
    ui->expectMessage(
        mrOk,
        "Schwerer Programmier Fehler Nr. x543 in der unit [DDetaillierteQualifikationen]\n\nEine ID "
        "an dieser Stelle muss vorhanden sein!",
        MsgDlgType::Error);
    click(*dlg, "btnBaumSpeichern");
    QVERIFY(dlg->treeChanged());
    // The insert itself succeeded here and only the search for its ID failed, so an empty table
    // means that the transaction was rolled back.
    QCOMPARE(entries(), QStringList{});
    QCOMPARE(node(*dlg, "A")->data(TreeNodeRole::ImageIndex).toInt(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

// Ctrl+Enter without a selected node says so and adds nothing.
void TestDetaillierteQualifikationen::childNeedsParent()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    ui->expectMessage(mrOk, "Um einen [Neuer Kindknoten] einfügen zu können", MsgDlgType::Information);
    typeNode(*dlg, "A", true);
    // The database was empty, so no node could be selected, and a top-level count of 0 means that
    // the whole tree is still empty.
    QCOMPARE(dlg->treeModel()->rowCount(), 0);
    QVERIFY(!dlg->treeChanged());
    QVERIFY(ui->verifyAllConsumed());
}

// "Knoten speichern" writes a stored node at once; an empty name is refused.
void TestDetaillierteQualifikationen::storeNode()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    QVERIFY(addEntry("Alt", 0, 0, 1));
    auto dlg = open();
    select(*dlg, "Alt");
    auto* name = dlg->findChild<QLineEdit*>("edtQualifikation");
    QCOMPARE(name->text(), "Alt");
    // Blanks alone count as an empty name. The same field is filled again below, after the
    // refusal, with the node still selected.
    name->setText("  ");
    ui->expectMessage(mrOk, "zumindest einen lesbaren Zeichen", MsgDlgType::Error);
    click(*dlg, "btnKnotenSpeichern");
    // The blanks around the name are cut off before storing: " Neu " arrives as "Neu" in the row
    // and in the node.
    name->setText(" Neu ");
    dlg->findChild<QLineEdit*>("edtBemerkung")->setText("Bem");
    click(*dlg, "btnKnotenSpeichern");
    QCOMPARE(entries(), QStringList{"Neu|0|1|-|Bem"});
    // Storing an existing node is a change, so the user goes into AENDUSER, not into ERFUSER as
    // for a new row.
    QCOMPARE(rows("SELECT AENDUSER FROM PERS_QUALIFIKATIONEN"), QStringList{"MAX"});
    // The StringData2 role holds the remark. It must follow the stored row, or the tree would keep
    // showing the old value until it is read again.
    QCOMPARE(node(*dlg, "Neu")->data(TreeNodeRole::StringData2).toString(), "Bem");
    QVERIFY(ui->verifyAllConsumed());
}

// A refused "Knoten speichern" leaves the stored row and the node as they were.
void TestDetaillierteQualifikationen::storeNodeRefused()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    QVERIFY(addEntry("Alt", 0, 0, 1));
    QVERIFY(testsupport::refuseStatement(m_f.db(), "PERS_QUALIFIKATIONEN", testsupport::WriteKind::Update,
                                         "NEW.QUALIFIKATIONEN = 'Neu'", "abgelehnt"));
    auto dlg = open();
    select(*dlg, "Alt");
    dlg->findChild<QLineEdit*>("edtQualifikation")->setText("Neu");
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    click(*dlg, "btnKnotenSpeichern");
    QCOMPARE(entries(), QStringList{"Alt|0|1|-|"});
    // The node is still found under its old text, so a new name may reach the tree only when the
    // row was written.
    QVERIFY(node(*dlg, "Alt"));
    QVERIFY(ui->verifyAllConsumed());
}

// A branch whose child C is held by staff number 7: the warning lists "[7]", C is
// marked deleted, A and D are removed, C's assignments are gone.
void TestDetaillierteQualifikationen::deleteHeldBranch()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    // The branch to delete is A with the children C and D. B stands beside it with an assignment
    // of its own, to show that the deletion keeps to the branch.
    QVERIFY(addEntry("A", 0, 0, 1));
    QVERIFY(addEntry("B", 0, 0, 2));
    QVERIFY(addEntry("C", idOf("A"), 1, 1));
    QVERIFY(addEntry("D", idOf("A"), 1, 2));
    QVERIFY(
        exec(QStringLiteral("INSERT INTO PERS_QUALIBAUM_IDS (PERSNR, ID_PERS_QUALIFIKATIONEN) VALUES (7, %1)")
                 .arg(idOf("C"))));
    QVERIFY(
        exec(QStringLiteral("INSERT INTO PERS_QUALIBAUM_IDS (PERSNR, ID_PERS_QUALIFIKATIONEN) VALUES (8, %1)")
                 .arg(idOf("B"))));
    const int c = idOf("C");
    auto dlg = open();
    select(*dlg, "A");
    ui->expectMessage(mrYes, "folgenden Personalnummern: [7]\nzugewiesen.", MsgDlgType::Warning);
    click(*dlg, "btnKnotenLoeschen");
    // Only the entry in use stays as a row: C gets DELETE_KENNZ 1 and the user's short name, while
    // A and D, which no one holds, are really deleted. B is untouched, hence 0 and NULL.
    QCOMPARE(rows("SELECT QUALIFIKATIONEN, DELETE_KENNZ, DELETEUSER FROM PERS_QUALIFIKATIONEN ORDER BY "
                  "QUALIFIKATIONEN"),
             QStringList({"B|0|NULL", "C|1|MAX"}));
    QVERIFY(!rows(QStringLiteral("SELECT DELETEDAT FROM PERS_QUALIFIKATIONEN WHERE ID = %1").arg(c))
                 .contains("NULL"));
    // Staff number 7 loses C, but the assignment of number 8 to B lies outside the branch and has
    // to survive.
    QCOMPARE(rows("SELECT PERSNR FROM PERS_QUALIBAUM_IDS"), QStringList{"8"});
    // C still has a row but no node: entries marked as deleted do not belong in the tree.
    QVERIFY(!node(*dlg, "A") && !node(*dlg, "C"));
    QVERIFY(node(*dlg, "B"));
    QVERIFY(ui->verifyAllConsumed());
}

// A refused step of the deletion leaves every row and the tree as before.
void TestDetaillierteQualifikationen::deleteRefused()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    QVERIFY(addEntry("A", 0, 0, 1));
    QVERIFY(addEntry("C", idOf("A"), 1, 1));
    QVERIFY(addEntry("D", idOf("A"), 1, 2));
    QVERIFY(
        exec(QStringLiteral("INSERT INTO PERS_QUALIBAUM_IDS (PERSNR, ID_PERS_QUALIFIKATIONEN) VALUES (7, %1)")
                 .arg(idOf("C"))));
    // Refuses only the removal of D. C needs a mark and the loss of its assignment instead, so
    // whichever of these steps ran before the error must be undone as well.
    QVERIFY(testsupport::refuseStatement(m_f.db(), "PERS_QUALIFIKATIONEN", testsupport::WriteKind::Delete,
                                         "OLD.QUALIFIKATIONEN = 'D'", "abgelehnt"));
    const QStringList before = everything();
    auto dlg = open();
    select(*dlg, "A");
    // Two messages come in this order: the warning, answered with Yes, and then the database
    // error.
    ui->expectMessage(mrYes, "[7]");
    ui->expectMessage(mrOk, "abgelehnt", MsgDlgType::Error);
    click(*dlg, "btnKnotenLoeschen");
    QCOMPARE(everything(), before);
    QVERIFY(node(*dlg, "A") && node(*dlg, "C"));
    QVERIFY(ui->verifyAllConsumed());
}

// A branch of unsaved nodes is only asked about and leaves the tree on Yes.
// "Baum löschen" is there and does nothing: the tree and the stored entries stay.
void TestDetaillierteQualifikationen::deleteTreeButtonDoesNothing()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    auto dlg = open();
    typeABC(*dlg);
    // Saving first gives the test stored rows to lose and a tree that counts as unchanged, so an
    // effect of the button on either would be seen.
    click(*dlg, "btnBaumSpeichern");
    auto* button = dlg->findChild<QPushButton*>("btnBaumLoeschen");
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("Baum löschen"));
    click(*dlg, "btnBaumLoeschen");
    QVERIFY(node(*dlg, "A") && node(*dlg, "B") && node(*dlg, "C"));
    QVERIFY(!dlg->treeChanged());
    QCOMPARE(entries(), (QStringList{"A|0|1|-|", "B|0|2|-|", "C|1|1|A|"}));
    QVERIFY(ui->verifyAllConsumed());
}

// Nodes that were never saved have no row and so no staff assignments. The question therefore
// names no staff numbers, and a Yes takes A and C out of the tree without touching the database.
void TestDetaillierteQualifikationen::deleteUnsavedBranch()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    typeABC(*dlg);
    select(*dlg, "A");
    ui->expectMessage(mrYes,
                      "Wollen Sie wirklich die Qualifikation  samt Unter-Qualifikationen (falls vorhanden) "
                      "löschen? ",
                      MsgDlgType::Warning);
    click(*dlg, "btnKnotenLoeschen");
    // Checks the beginning of the text as well, so no list of staff numbers may stand in front of
    // the question.
    QVERIFY(ui->messages().last().text.startsWith("Wollen Sie wirklich"));
    QVERIFY(!node(*dlg, "A") && !node(*dlg, "C") && node(*dlg, "B"));
    QCOMPARE(entries(), QStringList{});
    QVERIFY(ui->verifyAllConsumed());
}

// The result tells how the dialog was left: Yes saves and ends with 1 as OK does, while No ends
// with 2 after "Abbrechen" and with 3 after Esc. Abort keeps the dialog open and the change
// unsaved.
void TestDetaillierteQualifikationen::closingQuestion_data()
{
    QTest::addColumn<bool>("esc");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result"); // 0: stays open
    QTest::addColumn<bool>("stored");
    QTest::newRow("Abbrechen, Yes") << false << int(mrYes) << 1 << true;
    QTest::newRow("Abbrechen, No") << false << int(mrNo) << 2 << false;
    QTest::newRow("Esc, No") << true << int(mrNo) << 3 << false;
    QTest::newRow("Esc, Abort") << true << int(mrAbort) << 0 << false;
}

// Closing with unsaved changes asks Yes/No/Abort.
void TestDetaillierteQualifikationen::closingQuestion()
{
    QFETCH(bool, esc);
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(bool, stored);
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    auto dlg = open();
    typeNode(*dlg, "A");
    ui->expectMessage(answer,
                      "Der Baum für Detaillierte Qualifikationen wurde verändert. \n\n\nWollen Sie die "
                      "Änderungen jetzt speichern? ",
                      MsgDlgType::Confirmation);
    if (esc) {
        // Esc is sent to the tree, so the test also covers that the key gets from there to the
        // dialog's closing question.
        dlg->tree()->setFocus();
        QTest::keyClick(dlg->tree(), Qt::Key_Escape);
    } else {
        click(*dlg, "btnCancel");
    }
    QCOMPARE(dlg->isVisible(), result == 0);
    // A dialog that stayed open has no result yet, so there is nothing to compare for Abort.
    if (result != 0)
        QCOMPARE(dlg->result(), result);
    QCOMPARE(entries().size(), stored ? 1 : 0);
    QVERIFY(ui->verifyAllConsumed());
}

// Three ways to save without editing an existing entry: the whole tree as it is, the tree with one
// new node, and a single node stored with its old values.
void TestDetaillierteQualifikationen::untouchedEntriesKeepTheirStamp_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("tree saved unchanged") << "tree";
    QTest::newRow("child added below C") << "child";
    QTest::newRow("node stored unchanged") << "node";
}

// An entry the user did not change keeps its name, remark and change stamp ("changed
// by/when" stays true); only new entries are written.
void TestDetaillierteQualifikationen::untouchedEntriesKeepTheirStamp()
{
    QFETCH(QString, way);
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    // addEntry() sets no change stamp, so the rows are written here with a user and date that no
    // save in this test would produce. An entry that is written again shows up as "MAX" instead of
    // "ALT".
    const QString insert = QStringLiteral(
        "INSERT INTO PERS_QUALIFIKATIONEN (ID_PARENT, BAUM_TIEFE, BAUM_SORTIERUNG, QUALIFIKATIONEN, "
        "BEMERKUNG, "
        "DELETE_KENNZ, AENDDAT, AENDUSER) VALUES (%1, %2, %3, '%4', '%5', 0, '2020-01-02', 'ALT')");
    // The doubled quotes are SQL escaping; the stored name is Kran 'groß' with two blanks at its
    // end, and the remark has blanks on both sides. A save that trimmed or escaped these values
    // again would change the row.
    QVERIFY(exec(insert.arg(0).arg(0).arg(1).arg("Kran ''groß''  ", " Bem ")));
    QVERIFY(exec(insert.arg(0).arg(0).arg(2).arg("B", "")));
    QVERIFY(exec(insert.arg(idOf("B")).arg(1).arg(1).arg("C", "")));
    // Leaves out D, the entry that the "child" run adds, so the same query fits all three runs.
    const QString stored =
        QStringLiteral("SELECT ID, ID_PARENT, BAUM_TIEFE, BAUM_SORTIERUNG, QUALIFIKATIONEN, "
                       "BEMERKUNG, AENDDAT, AENDUSER FROM PERS_QUALIFIKATIONEN "
                       "WHERE QUALIFIKATIONEN <> 'D' ORDER BY ID");
    const QStringList before = rows(stored);
    // Makes sure that the three entries are there; otherwise the comparison at the end could pass
    // on two empty lists.
    QCOMPARE(before.size(), 3);
    auto dlg = open();
    if (way == QLatin1String("node")) {
        select(*dlg, "B");
        click(*dlg, "btnKnotenSpeichern");
    } else {
        if (way == QLatin1String("child")) {
            select(*dlg, "C");
            typeNode(*dlg, "D", true);
        }
        QVERIFY(dlg->Qualifikation_Baum_Speichern());
    }
    QCOMPARE(rows(stored), before);
    // D must exist in the "child" run and only there; in the others idOf() gives -1, which makes
    // the left side false.
    QCOMPARE(idOf("D") > 0, way == QLatin1String("child"));
    QVERIFY(ui->verifyAllConsumed());
}

// The check box and the tree panel's width come from the profile and go back to it.
void TestDetaillierteQualifikationen::profileKeys()
{
    ScopedFakeUi ui;
    QVERIFY(start());
    auto dlg = open();
    auto* box = dlg->findChild<QCheckBox*>("chkFocusAnNeuerKnoten");
    QVERIFY(box->isChecked()); // default
    box->setChecked(false);
    // Nothing in the tree was changed, so the dialog closes without a question. Cancelling still
    // writes the profile: these keys do not depend on a save.
    click(*dlg, "btnCancel");
    // The defaults passed here are the opposite of the expected values, 1 for the box and 0 for
    // the width, so a key that was never written makes the check fail.
    QCOMPARE(dlg->readProfileInteger("DlgDetaillierteQualifikationen", "chkFocusAnNeuerKnoten", 1), 0);
    QVERIFY(dlg->readProfileInteger("DlgDetaillierteQualifikationen", "panTermBaum_Width", 0) > 0);
    auto again = open();
    QVERIFY(!again->findChild<QCheckBox*>("chkFocusAnNeuerKnoten")->isChecked());
    QVERIFY(ui->verifyAllConsumed());
}

// Nodes typed, moved and saved with OK are in the tree when it is opened again: the
// insert writes DELETE_KENNZ, which the tree's read asks for (the schema has no default).
void TestDetaillierteQualifikationen::newNodesReadAgain()
{
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    QVERIFY(addEntry("Technik", 0, 0, 1));
    {
        // The block ends the first dialog before the second one opens, so what is checked below
        // can only come from the database.
        auto dlg = open();
        select(*dlg, "Technik");
        typeNode(*dlg, "Lichttechnik", true);
        // Plain Enter adds a sibling, so Rigging lands below Technik beside Lichttechnik and not
        // at the top level.
        typeNode(*dlg, "Rigging");
        // Changes only the order within the parent. Finding Rigging in row 0 after reopening shows
        // that the new sort numbers were saved too.
        click(*dlg, "btnNachOben");
        click(*dlg, "btnOK");
        QCOMPARE(dlg->result(), 1);
    }
    QCOMPARE(rows("SELECT QUALIFIKATIONEN, DELETE_KENNZ FROM PERS_QUALIFIKATIONEN ORDER BY QUALIFIKATIONEN"),
             QStringList({"Lichttechnik|0", "Rigging|0", "Technik|0"}));
    auto again = open();
    QVERIFY(node(*again, "Technik"));
    QStandardItem* child = node(*again, "Lichttechnik");
    QVERIFY(child && child->parent() && child->parent()->text() == "Technik");
    // Rigging went in beside the selected child and was moved above it.
    QStandardItem* moved = node(*again, "Rigging");
    QVERIFY(moved->parent() == child->parent() && moved->row() == 0 && child->row() == 1);
    QVERIFY(ui->verifyAllConsumed());
}

// One row for each way to leave the dialog, because each could lead to a save by its own path.
void TestDetaillierteQualifikationen::failedReadSavesNothing_data()
{
    QTest::addColumn<QString>("way");
    for (const char* way : {"OK", "Abbrechen", "Esc", "close box"})
        QTest::newRow(way) << QString::fromLatin1(way);
}

// A tree that cannot be read is shown as an error; nothing can change or save it, and
// every way out closes with the stored rows as they were.
void TestDetaillierteQualifikationen::failedReadSavesNothing()
{
    QFETCH(QString, way);
    ScopedFakeUi ui;
    ui->setNow(kNow);
    QVERIFY(start());
    QVERIFY(addEntry("Technik", 0, 0, 1));
    QVERIFY(addEntry("Ton", idOf("Technik"), 1, 1));
    const QStringList before = everything();
    // Without its table the read must fail. The snapshot is taken before this, as everything()
    // needs the table under its own name.
    QVERIFY(exec("ALTER TABLE PERS_QUALIFIKATIONEN RENAME TO PQ_WEG"));
    ui->expectMessage(mrOk,
                      "Der Qualifikations-Baum konnte nicht vollständig gelesen werden:", MsgDlgType::Error);
    auto dlg = open();
    QVERIFY(ui->verifyAllConsumed());
    // The table is back before the dialog is used. A save would work again now, so unchanged rows
    // show that the dialog itself holds back, not that the database refused.
    QVERIFY(exec("ALTER TABLE PQ_WEG RENAME TO PERS_QUALIFIKATIONEN"));
    QVERIFY(!dlg->btnOK()->isEnabled());
    for (const char* name : {"btnNeuerKnoten", "btnBaumSpeichern", "btnKnotenLoeschen", "btnKnotenSpeichern"})
        QVERIFY2(!dlg->findChild<QPushButton*>(name)->isEnabled(), name);
    // Calls the save directly, past the disabled buttons: it has to refuse by itself, or an
    // incomplete tree could be written over the stored one.
    QVERIFY(!dlg->Qualifikation_Baum_Speichern());
    if (way == "OK") {
        // A click on the disabled OK has no effect, so the dialog stays visible and "Abbrechen" is
        // needed to leave it.
        click(*dlg, "btnOK");
        QVERIFY(dlg->isVisible());
        click(*dlg, "btnCancel");
    } else if (way == "Abbrechen") {
        click(*dlg, "btnCancel");
    } else if (way == "Esc") {
        dlg->tree()->setFocus();
        QTest::keyClick(dlg->tree(), Qt::Key_Escape);
    } else {
        dlg->close();
    }
    QVERIFY(!dlg->isVisible());
    QCOMPARE(everything(), before);
    QVERIFY(ui->verifyAllConsumed());
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
QNADMIN_TEST_MAIN(TestDetaillierteQualifikationen)
#include "tst_detailliertequalifikationen.moc"
