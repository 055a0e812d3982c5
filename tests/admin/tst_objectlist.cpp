// The page "Objekt-Liste" in the running program: list, new object, delete, rename,
// distribution, the two translations and the source listing, on SQLite and MariaDB.
#include "admin/AccessPage.h"
#include "admin/DInputUser.h"
#include "admin/ObjectListPage.h"
#include "admin/ObjectNameTable.h"
#include "app/FMainQnAdmin.h"
#include "app/MainPages.h"
#include "dialogs/DInput.h"
#include "dialogs/EditorFactory.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/suite/CompanionRightCatalogue.h"
#include "lib/ui/Pager.h"
#include "tests/admin/CurrentUsersFixture.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"
#include "tools/ToolsPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>

#include <memory>

using currentuserstest::CurrentUsersFixture;
using currentuserstest::StartOptions;
using testsupport::ScriptedDialogs;
using testsupport::WriteKind;

namespace {

// Five catalogue rows as pairs of KEYCODE and BEZEICHNUNG, written as UTF-8. Each plays a part in
// the filter rows: a name starting with "-" is hidden by "ohne unbenutzte", the "01. InfoCenter X"
// page by the other filter, and O'Key tests quoting. Tests rely on the number: a refused new
// object leaves 5, and the translations expect 321 + 4 because one seeded key, menStamm, is in the
// name table. A sixth row here means changing those counts.
const char* const kSeedObjects[][2] = {
    {"AUFTRAG", "Auftrag bearbeiten"},        {"menStamm", "Menü Stammdaten"},
    {"01. InfoCenter X", "01. InfoCenter X"}, {"AltModul", "-Altes Modul"},
    {"O'Key", "Schlüssel mit Apostroph"},
};

// The program started as ADMIN on a fresh database with two more users and a small
// catalogue, the page "Objekt-Liste" shown.
struct ObjectListFixture
{
    // The program starts in the initializer list, with the data already prepared. The body then
    // attaches the dialog scripts and opens the inner page.
    explicit ObjectListFixture(const QString& backend) : program(backend, startOptions())
    {
        // After a failed start the window is not touched; init() reports the failure through
        // started().
        if (!program.started())
            return;
        AccessPage* access = program.window->pages().tsZugriff;
        // Dialogs opened by the access page go to the scripts, so this must be set before a test
        // clicks a button that opens one.
        access->setModalRunner(dialogs.runner());
        access->showInnerPage(QStringLiteral("tsQnObjektListe"));
    }

    // Static because it is called while the member program is still being constructed.
    static StartOptions startOptions()
    {
        StartOptions options;
        options.page = QStringLiteral("tsZugriff");
        // Returns false as soon as one insert fails. MUELLER gets AUSGESCHKENNZ 1 and so counts as
        // having left: distribution skips her, saving a new object does not. MAYER's code 4 on
        // AUFTRAG is the one right that delete, rename and distribution are checked against.
        options.prepare = [](const StartupFixture& db) {
            bool ok = db.exec("INSERT INTO JYVUSER (KURZNAME, VORNAME, NACHNAME, AUSGESCHKENNZ) "
                              "VALUES ('MAYER', 'Max', 'Mayer', 0)") &&
                      db.exec("INSERT INTO JYVUSER (KURZNAME, VORNAME, NACHNAME, AUSGESCHKENNZ) "
                              "VALUES ('MUELLER', 'Mia', 'Müller', 1)") &&
                      db.exec("INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MAYER', 'AUFTRAG', 4)");
            // The key's apostrophe is doubled for SQL, O'Key becoming 'O''Key'. The name goes in
            // as it is, so a seeded name must not contain an apostrophe. After the first failure
            // the && skips the remaining inserts.
            for (const auto& row : kSeedObjects)
                ok = ok &&
                     db.exec(
                         QStringLiteral("INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('%1', '%2')")
                             .arg(QString::fromUtf8(row[0]).replace("'", "''"), QString::fromUtf8(row[1])));
            return ok;
        };
        return options;
    }

    bool started() const { return program.started(); }
    // Valid only after a successful start, since it goes through the program's window.
    ObjectListPage* page() const { return program.window->pages().tsZugriff->objectListPage(); }

    CurrentUsersFixture program;
    ScriptedDialogs dialogs;
};

// Finds a widget by object name at any depth below the page. A missing one marks the test as
// failed with the name in the message; qFail does not leave the calling function, so null is still
// returned.
template <typename T> T* child(QWidget* page, const char* name)
{
    auto* widget = page->findChild<T*>(name);
    if (!widget)
        QTest::qFail(qPrintable(QStringLiteral("no %1").arg(name)), __FILE__, __LINE__);
    return widget;
}

// The keys in the order of the model's rows, so one comparison checks both the filter and the
// sorting.
QStringList listedKeys(ObjectListPage* page)
{
    QStringList keys;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        keys << page->model()->fieldValue(row, "KEYCODE").toString();
    return keys;
}

// Selects by a real click in the grid, so that the page reacts as it does for a user. The key must
// match exactly, including case, and must be listed under the current filters; otherwise the row
// is -1, nothing is clicked and the result is false.
bool selectKey(ObjectListPage* page, const QString& key)
{
    const int row = int(listedKeys(page).indexOf(key));
    return row >= 0 && testsupport::clickIndex(page->grdObjekteImSystem(), page->model()->index(row, 0));
}

// The rename dialog answered with OK and the typed key.
ScriptedDialogs::Script renameTo(const QString& key)
{
    // The key is captured by value because the script runs later, when the click on "Umbenennen"
    // opens the dialog.
    return [key](QDialog& dialog) {
        auto* input = qobject_cast<TDlgInput*>(&dialog);
        // An unexpected dialog is cancelled, so the click can return and the test ends with a
        // failure.
        if (!input) {
            QTest::qFail("not the input dialog", __FILE__, __LINE__);
            return int(mrCancel);
        }
        // A wrong caption is recorded as a failure, but the dialog is still answered.
        if (dialog.windowTitle() != "Zugriffsobjekt umbenennen:")
            QTest::qFail("wrong caption", __FILE__, __LINE__);
        input->fldInput->setText(key);
        return int(mrOk);
    };
}

// Builds keys of an exact length, such as the 61 characters that are one over the limit.
QString repeat(QChar c, int n)
{
    return QString(n, c);
}

} // namespace

// Each test row runs against its own program and database, built by init() and dropped by
// cleanup(), and the whole set is repeated per backend. Tests can therefore change data freely and
// need no order among themselves. Most results are read back by SQL rather than from the page, so
// that what is stored is checked.
class TestObjectList : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectListFixture> m_fx;

    // Usable between init() and cleanup() only, while the fixture exists.
    ObjectListPage* page() const { return m_fx->page(); }
    int count(const QString& sql) const { return m_fx->program.db.count(sql); }
    QString value(const QString& sql) const { return m_fx->program.db.value(sql); }
    // The user's code on the key; -1 when there is no row.
    int code(const QString& user, const QString& key) const
    {
        // Both statements share this condition. User and key are put in unescaped, so this helper
        // is for values without an apostrophe.
        const QString where =
            QStringLiteral(" FROM JYVUSE2 WHERE USERNAME='%1' AND KEYCODE='%2'").arg(user, key);
        // Rows are counted first because a missing row must be told apart from a stored code 0: a
        // new object gives its users 0, while a deleted one must leave no row.
        return count("SELECT COUNT(*)" + where) == 0 ? -1 : value("SELECT CODE" + where).toInt();
    }
    void click(const char* name) { child<QPushButton>(page(), name)->click(); }
    // Uses isHidden() because it looks at the button's own state and not at whether its parents
    // are on screen. The result is true only if both buttons are shown, so its negation already
    // holds when one of them is hidden.
    bool newObjectButtonsShown() const
    {
        return !page()->findChild<QPushButton*>("btnObjektSpeichern")->isHidden() &&
               !page()->findChild<QPushButton*>("btnObjektAbbrechen")->isHidden();
    }
    // Starts a new object and types its name and key into the two edits.
    void typeNewObject(const QString& name, const QString& key)
    {
        // The button comes first: the key edit accepts typing only while a new object is being
        // entered, which the read-only check below confirms. A failed QVERIFY leaves this helper,
        // not the test that called it.
        click("btnNeuesObjekt");
        QVERIFY(newObjectButtonsShown());
        auto* bez = child<QLineEdit>(page(), "dbeObjektBez");
        auto* code = child<QLineEdit>(page(), "dbeObjektCode");
        QVERIFY(!code->isReadOnly());
        QTest::keyClicks(bez, name);
        // An empty key types nothing; newObjectRefused uses this and sets the key in the model
        // afterwards.
        QTest::keyClicks(code, key);
    }

private Q_SLOTS:
    // Global test data: every test function of the class runs once per backend row, and init()
    // fetches the current one.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        m_fx = std::make_unique<ObjectListFixture>(backend);
        QVERIFY(m_fx->started());
        // An open model means the list has been loaded, which the tests take for granted when they
        // select rows.
        QVERIFY(page()->model()->isOpen());
    }
    // Scripts and expected messages left over are reported here, so a test that announces a
    // message also checks that it appeared. This has to happen before reset(), as both belong to
    // the fixture.
    void cleanup()
    {
        m_fx->dialogs.verifyAllUsed();
        m_fx->program.ui.verifyAllConsumed();
        m_fx.reset();
    }

    // The search text, the order, the two filters and the keys expected from them. In the row by
    // code, AltModul stands before AUFTRAG: the order ignores case, since a bytewise one would put
    // the capital U before the small l.
    void listFiltersAndSort_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<bool>("ohneInfoCenter");
        QTest::addColumn<bool>("ohneUnbenutzt");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("start: both filters, by name")
            << "" << false << true << true << QStringList{"AUFTRAG", "menStamm", "O'Key"};
        QTest::newRow("no filters, by code")
            << "" << true << false << false
            << QStringList{"01. InfoCenter X", "AltModul", "AUFTRAG", "menStamm", "O'Key"};
        QTest::newRow("unused modules shown, by name")
            << "" << false << true << false << QStringList{"AltModul", "AUFTRAG", "menStamm", "O'Key"};
        // The search covers the names as well: "Menü " is found in "Menü Stammdaten", not in the
        // key menStamm.
        QTest::newRow("item \"Menü \" keeps its blank")
            << "Menü " << false << true << true << QStringList{"menStamm"};
        QTest::newRow("part of the key, any case")
            << "uftr" << false << true << true << QStringList{"AUFTRAG"};
        // Only the key contains this text, so the row shows both that keys are searched and that
        // the apostrophe survives the way into the query.
        QTest::newRow("apostrophe") << "O'K" << true << true << true << QStringList{"O'Key"};
        QTest::newRow("info page found only without the filter")
            << "InfoCenter" << true << false << true << QStringList{"01. InfoCenter X"};
        QTest::newRow("info page hidden by the filter")
            << "InfoCenter" << true << true << true << QStringList{};
    }
    void listFiltersAndSort()
    {
        QFETCH(QString, search);
        QFETCH(bool, byCode);
        QFETCH(bool, ohneInfoCenter);
        QFETCH(bool, ohneUnbenutzt);
        QFETCH(QStringList, keys);
        // Id 1, the order by name, is the state at the start. It is checked before the row sets
        // its own order.
        QCOMPARE(child<QButtonGroup>(page(), "rgrpObjekteOrderBy")->checkedId(), 1);
        child<QCheckBox>(page(), "chkObjekteOhneInfoCenterSeiten")->setChecked(ohneInfoCenter);
        child<QCheckBox>(page(), "chkObjekteOhneUnbenutzteModule")->setChecked(ohneUnbenutzt);
        const auto radios = child<QButtonGroup>(page(), "rgrpObjekteOrderBy")->buttons();
        // A mouse click rather than setChecked(), because only a click makes the button emit
        // clicked(). Index 0 is the order by code, index 1 by name.
        QTest::mouseClick(radios.at(byCode ? 0 : 1), Qt::LeftButton);
        // Setting the text alone is not enough for the test: the search button is pressed last, so
        // the list is compared with all settings in force.
        child<QComboBox>(page(), "editSuchenObjekte")->setEditText(search);
        click("btnSuchenObjekte");
        QCOMPARE(listedKeys(page()), keys);
    }

    // Enter must start the search without the button. The item is looked up with its trailing
    // blank; were it missing, findText() would give -1, the box would be emptied and the list
    // would not be reduced to menStamm.
    void enterInTheSearchBox()
    {
        auto* box = child<QComboBox>(page(), "editSuchenObjekte");
        box->setCurrentIndex(box->findText("Menü "));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(listedKeys(page()), QStringList{"menStamm"});
    }

    void newObjectDistributesCodeZero()
    {
        // MAYER already has a code on the key; ADMIN and MUELLER have none.
        QVERIFY(m_fx->program.db.exec(
            "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MAYER', 'NeuObj', 5)"));
        // The spy is set up before the save so that it sees the signal sent during the click.
        QSignalSpy changed(page(), &ObjectListPage::objectsChanged);
        typeNewObject("Neues Objekt", "NeuObj");
        // Three users exist and MAYER has a code already, so 3 - 1 = 2 rights are entered. The
        // message must be announced before the click, because it appears while click() is still
        // running.
        m_fx->program.ui.expectMessage(mrOk, "2 Rechte eingetragen!", MsgDlgType::Information);
        click("btnObjektSpeichern");
        QVERIFY(!newObjectButtonsShown());
        QCOMPARE(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='NeuObj'"), QString("Neues Objekt"));
        QCOMPARE(code("ADMIN", "NeuObj"), 0);
        // MUELLER gets the code although she has left, unlike with "Verteilen", which goes by the
        // listed users.
        QCOMPARE(code("MUELLER", "NeuObj"), 0);
        // An existing code is kept and not reset to 0.
        QCOMPARE(code("MAYER", "NeuObj"), 5);
        // One signal for the whole save, not one per right.
        QCOMPARE(changed.count(), 1);
        // Stored now: the key is changed only by "Umbenennen".
        const int row = page()->model()->currentRow();
        QCOMPARE(page()->model()->fieldValue(row, "KEYCODE").toString(), QString("NeuObj"));
        // The key is closed in both places where it could be typed: the grid cell in column 1 and
        // the edit below.
        QVERIFY(!(page()->model()->flags(page()->model()->index(row, 1)) & Qt::ItemIsEditable));
        QVERIFY(child<QLineEdit>(page(), "dbeObjektCode")->isReadOnly());
    }

    // Changing the name of a stored object is an ordinary edit: the new-object buttons stay away
    // and no rights are handed out. No message is announced either.
    void editedObjectReportsNothing()
    {
        QVERIFY(selectKey(page(), "AUFTRAG"));
        QTest::keyClicks(child<QLineEdit>(page(), "dbeObjektBez"), " neu");
        QVERIFY(!newObjectButtonsShown());
        // Writes the typed name to the database; the checks below read it from there.
        QVERIFY(page()->grdObjekteImSystem()->postPending());
        QCOMPARE(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='AUFTRAG'"),
                 QString("Auftrag bearbeiten neu"));
        // Still just MAYER's seeded right, so the edit was not taken for a new object.
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE2 WHERE KEYCODE='AUFTRAG'"), 1);
    }

    // Keys that must not be saved. "auftrag" is refused because of the seeded AUFTRAG, so the
    // check for duplicates ignores case; 61 characters is the first length over the limit of 60.
    void newObjectRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Bitte geben Sie einen Objekt-Code ein.";
        QTest::newRow("blanks only") << "   "
                                     << "Bitte geben Sie einen Objekt-Code ein.";
        QTest::newRow("exists in another case") << "auftrag"
                                                << "Das Zugriffsobjekt \"auftrag\" gibt es schon.";
        QTest::newRow("61 characters") << repeat('k', 61) << "höchstens 60 Zeichen";
    }
    void newObjectRefused()
    {
        QFETCH(QString, key);
        QFETCH(QString, message);
        typeNewObject("Objekt", QString());
        ObjectListPage* p = page();
        // The key is set in the model and not typed, so that the check on saving meets exactly
        // this value, whatever the edit would do with blanks or long text.
        p->model()->setFieldValue(p->model()->currentRow(), "KEYCODE", key);
        m_fx->program.ui.expectMessage(mrOk, message, MsgDlgType::Error);
        click("btnObjektSpeichern");
        // The entry stays open after the refusal, so the user can correct the key or cancel.
        QVERIFY(newObjectButtonsShown());
        // The seeded numbers, 5 objects and 1 right: nothing was stored on the way to the refusal.
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3"), 5);
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE2"), 1);
        click("btnObjektAbbrechen");
        QVERIFY(!newObjectButtonsShown());
        // Cancelling also takes the unsaved row out of the list, which is again the one shown at
        // the start.
        QCOMPARE(listedKeys(page()), (QStringList{"AUFTRAG", "menStamm", "O'Key"}));
    }

    // The two tables written when a new object is saved, each refused in turn. Whichever insert
    // fails, neither table may keep a row.
    void refusedNewObjectWritesNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("catalogue row refused") << "JYVUSE3";
        QTest::newRow("users' codes refused") << "JYVUSE2";
    }
    void refusedNewObjectWritesNothing()
    {
        QFETCH(QString, table);
        // The condition 1=1 refuses every insert into the table. It is set after the fixture has
        // stored its seeds, which would otherwise be refused as well.
        QVERIFY(testsupport::refuseStatement(m_fx->program.database(), table, WriteKind::Insert, "1=1"));
        typeNewObject("Neues Objekt", "NeuObj");
        m_fx->program.ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        click("btnObjektSpeichern");
        QVERIFY(newObjectButtonsShown());
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE='NeuObj'"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE2 WHERE KEYCODE='NeuObj'"), 0);
        // MAYER's seeded right is the one that remains.
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE2"), 1);
    }

    // The answer to the question, whether the database refuses the delete, and whether the object
    // is gone afterwards.
    void deleteObject_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("gone");
        QTest::newRow("yes") << int(mrYes) << false << true;
        QTest::newRow("no") << int(mrNo) << false << false;
        QTest::newRow("catalogue delete refused") << int(mrYes) << true << false;
    }
    void deleteObject()
    {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(bool, gone);
        if (refused)
            QVERIFY(
                testsupport::refuseStatement(m_fx->program.database(), "JYVUSE3", WriteKind::Delete, "1=1"));
        QVERIFY(selectKey(page(), "AUFTRAG"));
        // The question names the object by its BEZEICHNUNG, not by its key.
        m_fx->program.ui.expectMessage(answer, "Wollen Sie das Objekt \"Auftrag bearbeiten\" wirklich",
                                       MsgDlgType::Confirmation);
        // With "yes" and a refused delete two messages follow each other, the question and then
        // the error, and they are announced in that order.
        if (refused)
            m_fx->program.ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        click("btnObjektLoeschen");
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE='AUFTRAG'"), gone ? 0 : 1);
        // The rights go with the object or stay with it: -1 after a delete, MAYER's 4 after "no"
        // or a refusal. A refused catalogue delete must therefore not cost him his right.
        QCOMPARE(code("MAYER", "AUFTRAG"), gone ? -1 : 4);
        QCOMPARE(listedKeys(page()).contains("AUFTRAG"), !gone);
    }

    void renameObject_data()
    {
        QTest::addColumn<QString>("newKey");
        QTest::addColumn<QString>("refusal");    // expected warning; empty: none
        QTest::addColumn<bool>("secondRefused"); // the update of JYVUSE2 refused
        QTest::addColumn<QString>("stored");     // the key afterwards
        // Two rows belong together: "MENSTAMM" is refused because menStamm exists in another case,
        // yet "Auftrag" is allowed for AUFTRAG, as the only key it resembles is the object's own.
        QTest::newRow("renamed, codes kept") << "AUFTRAG2"
                                             << "" << false << "AUFTRAG2";
        QTest::newRow("only the case changed") << "Auftrag"
                                               << "" << false << "Auftrag";
        QTest::newRow("onto an existing key")
            << "MENSTAMM"
            << "Das Zugriffsobjekt \"MENSTAMM\" gibt es schon." << false << "AUFTRAG";
        QTest::newRow("empty") << ""
                               << "Bitte geben Sie einen Objekt-Code ein." << false << "AUFTRAG";
        QTest::newRow("second update refused") << "AUFTRAG2"
                                               << "" << true << "AUFTRAG";
        QTest::newRow("unchanged") << "AUFTRAG"
                                   << "" << false << "AUFTRAG";
    }
    void renameObject()
    {
        QFETCH(QString, newKey);
        QFETCH(QString, refusal);
        QFETCH(bool, secondRefused);
        QFETCH(QString, stored);
        if (secondRefused)
            QVERIFY(
                testsupport::refuseStatement(m_fx->program.database(), "JYVUSE2", WriteKind::Update, "1=1"));
        QVERIFY(selectKey(page(), "AUFTRAG"));
        // The answer must be in place before the click that opens the dialog.
        m_fx->dialogs.script(renameTo(newKey));
        if (!refusal.isEmpty())
            m_fx->program.ui.expectMessage(mrOk, refusal, MsgDlgType::Warning);
        if (secondRefused)
            m_fx->program.ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        // Stored meanwhile: shows whether the list is read again. It is, unless the rename
        // was refused: nothing changed then, and the step reads nothing more.
        QVERIFY(m_fx->program.db.exec("INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('ZZNEU', 'Neu')"));
        QSignalSpy changed(page(), &ObjectListPage::objectsChanged);
        click("btnObjektUmbenennen");
        QCOMPARE(listedKeys(page()).contains("ZZNEU"), !secondRefused);
        // The signal goes with the reading of the list: it also comes after a warning about an
        // empty or existing key and after an unchanged one, and is missing only when the database
        // refused the update.
        QCOMPARE(changed.count(), secondRefused ? 0 : 1);
        // Looked up by the name, since the key is what may have changed. The comparison in C++ is
        // exact, so "Auftrag" and "AUFTRAG" differ here whatever the database thinks of case.
        QCOMPARE(value("SELECT KEYCODE FROM JYVUSE3 WHERE BEZEICHNUNG='Auftrag bearbeiten'"), stored);
        // The right must carry the same key as the catalogue. In the refused row this shows that
        // the change in JYVUSE3 did not stay behind alone.
        QCOMPARE(value("SELECT KEYCODE FROM JYVUSE2 WHERE USERNAME='MAYER'"), stored);
        QCOMPARE(value("SELECT CODE FROM JYVUSE2 WHERE USERNAME='MAYER'"), QString("4"));
        const int row = page()->model()->currentRow();
        // The selection is on the object after the list was read again, under its new or its old
        // key.
        QCOMPARE(page()->model()->fieldValue(row, "KEYCODE").toString(), stored);
    }

    void distributeToListedUsers()
    {
        // MUELLER has left and is not listed; MAYER keeps his code.
        QCOMPARE(m_fx->program.window->pages().tsZugriff->listedKurznamen(), (QStringList{"ADMIN", "MAYER"}));
        QVERIFY(selectKey(page(), "AUFTRAG"));
        QSignalSpy changed(page(), &ObjectListPage::objectsChanged);
        click("btnObjektVerteilen");
        // Distribution gives code 1, whereas saving a new object gives 0.
        QCOMPARE(code("ADMIN", "AUFTRAG"), 1);
        QCOMPARE(code("MAYER", "AUFTRAG"), 4);
        QCOMPARE(code("MUELLER", "AUFTRAG"), -1);
        QCOMPARE(changed.count(), 1);
    }

    void loopOverRowsSaysOnce_data()
    {
        QTest::addColumn<QString>("refusedRow"); // condition of the refused JYVUSE2 insert
        QTest::addColumn<bool>("newUser");       // "Neuer User", else "Verteilen" of menStamm
        // The refused row is the second of its loop. ADMIN comes before MAYER among the listed
        // users, and AUFTRAG before menStamm among the listed objects, so one insert has succeeded
        // when the refusal comes.
        QTest::newRow("distribution, the second user refused") << "NEW.USERNAME = 'MAYER'" << false;
        QTest::newRow("new user, the second object refused") << "NEW.KEYCODE = 'menStamm'" << true;
    }
    // A loop over users or objects whose first insert is stored and a later one refused
    // says so once, and leaves the codes as they were: no box per row.
    void loopOverRowsSaysOnce()
    {
        QFETCH(QString, refusedRow);
        QFETCH(bool, newUser);
        // Sorted by every selected column, so the lists before and after can be compared as they
        // are.
        const QString codes = "SELECT USERNAME, KEYCODE, CODE FROM JYVUSE2 ORDER BY USERNAME, KEYCODE, CODE";
        const QStringList before = m_fx->program.rows(codes);
        QVERIFY(
            testsupport::refuseStatement(m_fx->program.database(), "JYVUSE2", WriteKind::Insert, refusedRow));
        // Messages from before the action are left out of the count below.
        const qsizetype earlier = m_fx->program.ui.messages().size();
        if (newUser) {
            m_fx->dialogs.script([](QDialog& dialog) {
                auto* editor = qobject_cast<TDlgInputUser*>(&dialog);
                // Cancelling a wrong dialog creates no user, and the test then fails on the count
                // of NEU.
                if (!editor)
                    return int(mrCancel);
                // Starts from the dialog's own values and changes the short name only; the other
                // fields keep what the editor filled in.
                UserEditorValues v = editor->values();
                v.sKurzname = "NEU";
                editor->setValues(v);
                return int(mrOk);
            });
            m_fx->program.ui.expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.",
                                           MsgDlgType::Information);
            m_fx->program.ui.expectMessage(
                mrOk, "Die Rechte des neuen Benutzers konnten nicht angelegt werden:", MsgDlgType::Error);
            // This button is on the access page, outside the object list, so the helper click() is
            // not used.
            child<QPushButton>(m_fx->program.window->pages().tsZugriff, "btnZugrUserNeu")->click();
            // The user stays even though the rights were refused; only the rights are taken back
            // as a whole.
            QCOMPARE(count("SELECT COUNT(*) FROM JYVUSER WHERE KURZNAME='NEU'"), 1);
        } else {
            QVERIFY(selectKey(page(), "menStamm"));
            m_fx->program.ui.expectMessage(mrOk,
                                           "Das Objekt konnte nicht verteilt werden:", MsgDlgType::Error);
            click("btnObjektVerteilen");
        }
        // Checked here and not left to cleanup(), so that the count of errors below rests on
        // messages that really came.
        QVERIFY(m_fx->program.ui.verifyAllConsumed());
        int errors = 0;
        for (const testsupport::UiRequest& message : m_fx->program.ui.messages().mid(earlier))
            errors += message.type == MsgDlgType::Error ? 1 : 0;
        QCOMPARE(errors, 1);
        QCOMPARE(m_fx->program.rows(codes), before);
    }

    // A new user gets rights on the objects listed at that moment, not on the whole catalogue. The
    // search leaves menStamm alone in the list, so NEU ends up with exactly one row, with code 1.
    void newUserGetsCodeOneOnListedObjects()
    {
        child<QComboBox>(page(), "editSuchenObjekte")->setEditText("Menü ");
        click("btnSuchenObjekte");
        m_fx->dialogs.script([](QDialog& dialog) {
            auto* editor = qobject_cast<TDlgInputUser*>(&dialog);
            if (!editor)
                return int(mrCancel);
            editor->show();
            UserEditorValues v = editor->values();
            v.sKurzname = "NEU";
            v.sVorname = "Nina";
            editor->setValues(v);
            return int(mrOk);
        });
        m_fx->program.ui.expectMessage(mrOk, "Für den neuen User muss ein Passwort festgelegt werden.");
        child<QPushButton>(m_fx->program.window->pages().tsZugriff, "btnZugrUserNeu")->click();
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE2 WHERE USERNAME='NEU'"), 1);
        QCOMPARE(code("NEU", "menStamm"), 1);
    }

    void englishTranslation()
    {
        // menBuKonten and DispoExport are keys the translation removes, while the two rows of
        // jyvuse3_a are there to have their descriptions replaced.
        QVERIFY(m_fx->program.db.exec(
            "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('menBuKonten', 'alt')"));
        QVERIFY(m_fx->program.db.exec(
            "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('DispoExport', 'alt')"));
        QVERIFY(m_fx->program.db.exec(
            "INSERT INTO JYVUSE2 (USERNAME, KEYCODE, CODE) VALUES ('MAYER', 'DispoExport', 2)"));
        QVERIFY(m_fx->program.db.exec("INSERT INTO jyvuse3_a (LFDNR, ANWENDUNG, KEYCODE, BEZEICHNUNG) VALUES "
                                      "(100, 'Quoran-CRM', 'CRM_ADMINISTRATOR', 'alt')"));
        QVERIFY(m_fx->program.db.exec("INSERT INTO jyvuse3_a (LFDNR, ANWENDUNG, KEYCODE, BEZEICHNUNG) VALUES "
                                      "(5, 'Quoran-Transporte', 'TRANS_TRANSPORTE', 'alt')"));
        QSignalSpy changed(page(), &ObjectListPage::objectsChanged);
        QSignalSpy german(page(), &ObjectListPage::translatedToGerman);
        click("btnTranslatetObjectsE");
        // 321 objects of the table plus the four seeded ones it does not know.
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3"), 321 + 4);
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE IN ('menBuKonten', 'DispoExport')"), 0);
        // Removing an object from the catalogue this way leaves the users' codes alone, unlike
        // "Löschen".
        QCOMPARE(code("MAYER", "DispoExport"), 2);
        // Names compared character by character, including quotation marks, the double blank in
        // the first key and the unpaired quotation mark after "Set to".
        const QList<std::pair<QString, QString>> telling{
            {"08.2.1 InfoCenter Artikel-Auslastung  Auslastung", "08.2.1 InfoCenter \"Item utilization 1\""},
            {"AbStatusAuftrBearbVerboten",
             "Order processing forbidden from status \"ORDR\" (set to \"Write\")"},
            {"LagAusNichtZus", "No right to output additional material on Delivery: Set to \"Write"},
            {"TranspLogistikStatusRollt", "TransportLogistics:Status \"Rollt\"(auf \"Schreiben\" setzen)"},
            {"menOptZugriff", "Menu File -> Admin-Options -> User management, access rights"},
            {"menAuftrag", "Menu JobManagement -> (Main menu)"},
            {"UpdateLanguage", "Update translated language in program folder"},
        };
        for (const auto& [key, name] : telling)
            QCOMPARE(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='" + key + "'"), name);
        // This description is German after the English run too; the one for TRANS_TRANSPORTE below
        // is English.
        QCOMPARE(
            value("SELECT BEZEICHNUNG FROM jyvuse3_a WHERE KEYCODE='CRM_ADMINISTRATOR'"),
            QString(
                "<br><br><b>ADMINISTRATOR: Hat in dem Programm \"Quoran-CRM\" ALLE Zugriffsrechte!!!</b>"));
        QCOMPARE(
            value("SELECT BEZEICHNUNG FROM jyvuse3_a WHERE KEYCODE='TRANS_TRANSPORTE'"),
            QString("<br><b>User can only see QUORAN transports (\"MultiLager\" module).<br><br>ATTENTION: "
                    "Without this right, a user CANNOT work with the transport program!</b>"));
        QVERIFY(listedKeys(page()).contains("AbStatusAuftrBearbVerboten"));
        QCOMPARE(changed.count(), 1);
        // translatedToGerman belongs to the German run alone.
        QCOMPARE(german.count(), 0);
    }

    void germanTranslation()
    {
        // A name changed by hand is overwritten by the translation, as the check on menStamm below
        // shows.
        QVERIFY(m_fx->program.db.exec("UPDATE JYVUSE3 SET BEZEICHNUNG='von Hand' WHERE KEYCODE='menStamm'"));
        QSignalSpy german(page(), &ObjectListPage::translatedToGerman);
        click("btnTranslatetObjectsD");
        for (const QString& key : obsoleteObjectKeys())
            QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3 WHERE KEYCODE='" + key + "'"), 0);
        // Key and name are the same text here, with an umlaut that has to come through unchanged.
        QCOMPARE(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='05.3 InfoCenter Lageberichte "
                       "Kulanz-Anträge'"),
                 QString("05.3 InfoCenter Lageberichte Kulanz-Anträge"));
        QCOMPARE(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='menStammSets'"),
                 QString("Menü Stammdaten -> Sets"));
        QVERIFY(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='menStamm'") != "von Hand");
        // The same objects as after the English run.
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3"), 321 + 4);
        QCOMPARE(german.count(), 1);
    }

    // The translation is all or nothing. The refusal hits its last step, when names and removals
    // have already been carried out, and these must be undone.
    void refusedTranslationChangesNothing()
    {
        QVERIFY(m_fx->program.db.exec(
            "INSERT INTO JYVUSE3 (KEYCODE, BEZEICHNUNG) VALUES ('DispoExport', 'alt')"));
        // The trigger fires per updated row, so without this row the update would find nothing and
        // would not be refused.
        QVERIFY(m_fx->program.db.exec("INSERT INTO jyvuse3_a (LFDNR, ANWENDUNG, KEYCODE, BEZEICHNUNG) VALUES "
                                      "(100, 'Quoran-CRM', 'CRM_ADMINISTRATOR', 'alt')"));
        // The last step, the rights' descriptions, is refused.
        QVERIFY(
            testsupport::refuseStatement(m_fx->program.database(), "jyvuse3_a", WriteKind::Update, "1=1"));
        QSignalSpy german(page(), &ObjectListPage::translatedToGerman);
        m_fx->program.ui.expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        click("btnTranslatetObjectsD");
        // The 5 seeded objects and DispoExport: nothing was added, and the removal of DispoExport
        // was undone.
        QCOMPARE(count("SELECT COUNT(*) FROM JYVUSE3"), 6);
        QCOMPARE(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='menStamm'"),
                 QString("Menü Stammdaten"));
        QCOMPARE(value("SELECT BEZEICHNUNG FROM JYVUSE3 WHERE KEYCODE='DispoExport'"), QString("alt"));
        QCOMPARE(german.count(), 0);
    }

    void sourceListingInTheToolsMemo()
    {
        const MainPages& pages = m_fx->program.window->pages();
        auto* memo = child<QPlainTextEdit>(pages.tsTools, "memoTools");
        // Hidden at the start, so its being visible later is the effect of the button.
        QVERIFY(memo->isHidden());
        click("btnCreateTranslateJyvUse3");
        // The button also switches to the tools page. The cast gives both sides the same pointer
        // type, which QCOMPARE needs.
        QCOMPARE(pages.pagectrlMain->activePage(), static_cast<QWidget*>(pages.tsTools));
        // isVisible() depends on the parents too, so it also shows that the memo's page is the one
        // displayed.
        QVERIFY(memo->isVisible());
        const QStringList lines = memo->toPlainText().split('\n');
        // One line per object and no line break at the end, which split() would turn into a sixth,
        // empty line. AltModul is among them although the filters hide it at the start: the
        // listing covers the whole catalogue.
        QCOMPARE(lines.size(), 5);
        // The apostrophe in the key appears in the listing as it is, not doubled.
        QVERIFY(lines.contains("Set_JyvUse3_Bezeichnung( 'O'Key','Schlüssel mit Apostroph');"));
        QVERIFY(lines.contains("Set_JyvUse3_Bezeichnung( 'AltModul','-Altes Modul');"));
    }
};

// Supplies main(). The include after it is needed because the class with Q_OBJECT is defined in
// this source file and not in a header.
QNADMIN_TEST_MAIN(TestObjectList)
#include "tst_objectlist.moc"
