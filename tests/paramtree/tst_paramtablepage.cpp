// The parameter-table page on SQLite and MariaDB: search and sort by statement, the
// edit panel's saves, copy, delete, colour values, description, report and export,
// each save with its journal row and its refused write.
#include "dialogs/DEingParamText.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/SqlDialect.h"
#include "lib/formats/RtfCodec.h"
#include "lib/grid/LazyQueryModel.h"
#include "lib/ui/ProgramState.h"
#include "paramtree/ParamEditPanel.h"
#include "paramtree/ParamTablePage.h"
#include "paramtree/ParamTableSql.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

using testsupport::ScopedFakeUi;
using testsupport::WriteKind;

namespace {

// The journal is recorded by parameter name without the variant. The defaulted comparison lets
// whole lists be compared, so an extra or missing entry fails as surely as a wrong one.
struct JournalRow
{
    QString name;
    QString action;
    bool operator==(const JournalRow&) const = default;
};

// Compared letter for letter with what the page hands to its journal writer.
const QString kSaved = "Parameter manuell gespeichert";
const QString kDeleted = "Parameter wurde manuel gelöscht";
// A cell opened and left without typing.
const char* const kLeave = "<offen gelassen>";

} // namespace

// Each test that needs a page opens its own through openPage(), drives it with clicks and keys,
// and then checks three things separately: what the page shows, what the database holds and what
// was journaled. The database is read directly and not through the page, so a page that only
// displays a change without storing it is caught.
class TestParamTablePage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    testsupport::ConnectedDataModule m_db;
    ProgramState m_state;
    // The page is built on a reference to the data module in m_db, so it must go first. cleanup()
    // does that explicitly, and declaring it after m_db gives the same order when the test object
    // itself is destroyed.
    std::unique_ptr<ParamTablePage> m_page;
    QList<JournalRow> m_journal;

    // The same connection the page uses; tests go through it to read what was stored and to change
    // or block rows behind the page's back.
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    // A page on a fresh database with these parameters (name, variant, text 1,
    // int 1, description), opened.
    bool openPage(const QList<QVariantList>& params)
    {
        // Fetched here and not in the tests, so any test that opens a page needs a "backend"
        // column in its data function, even if it never mentions the backend itself.
        QFETCH(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        if (!m_db.dm)
            return false;
        QString error;
        if (!testsupport::insertRows(
                database(), "JYVPARAM",
                {"PARAMNAME", "PARAMVARIANTE", "PARAMTEXT1", "PARAMINT1", "BESCHREIBUNG"}, params, &error)) {
            // qFail() records the failure but does not leave the function. The false return is
            // what makes the caller's QVERIFY end the test.
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
            return false;
        }
        m_journal.clear();
        m_page = std::make_unique<ParamTablePage>(m_state, *m_db.dm);
        // Replaces the journal writer with a list in memory, set before activate() so that no save
        // can go past it. The list was emptied above because the test object lives on from one
        // data row to the next.
        m_page->setJournalWriter([this](const QString& name, const QString& action) {
            m_journal.append({name, action});
        });
        // The width matters to newRowSaves(), which measures the grid against the page, and clicks
        // need a window that is really shown.
        m_page->resize(1400, 600);
        m_page->show();
        if (!QTest::qWaitForWindowExposed(m_page.get()))
            return false;
        m_page->activate();
        return true;
    }

    bool openStandardPage()
    {
        // Chosen for what the tests need: two variants of one name, to show that a change hits
        // only one of them; a TERMINART whose 255 is read as a colour; and a ZAHLUNG with neither
        // number nor description, so that empty fields can be told from filled ones. Sorted by
        // name and variant, MWST/ERM comes before MWST/STD.
        return openPage({
            {"MWST", "STD", "19", 19, "Mehrwertsteuer"},
            {"MWST", "ERM", "7", 7, QVariant()},
            {"TERMINART", "1", "Besuch", 255, QVariant()},
            {"ZAHLUNG", "1", "bar", QVariant(), QVariant()},
        });
    }

    template <typename T> T* child(const char* name) const
    {
        // A missing widget fails the test, yet null is still returned because the failure does not
        // interrupt anything. click() and typeInto() therefore look at the pointer before they use
        // it.
        T* widget = m_page->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            QTest::qFail(qPrintable(QString("no widget %1").arg(name)), __FILE__, __LINE__);
        return widget;
    }

    // Takes any kind of button through the common base class. The click runs to its end before
    // this returns, so messages, file names or colours the page will ask for must be announced to
    // the fake services beforehand.
    void click(const char* buttonName)
    {
        if (auto* button = child<QAbstractButton>(buttonName))
            button->click();
    }

    // Gives the rows in the model's order as "NAME/VARIANT", so a comparison covers the sorting as
    // well as the selection.
    QStringList listed() const
    {
        QStringList rows;
        const LazyQueryModel* model = m_page->model();
        for (int r = 0; r < model->rowCount(); ++r)
            rows.append(model->value(r, "PARAMNAME").toString() + "/" +
                        model->value(r, "PARAMVARIANTE").toString());
        return rows;
    }

    // Clicks the row of this name and variant in the grid.
    bool selectRow(const QString& name, const QString& variant)
    {
        // The row is looked up first, because its position depends on the current sort and search.
        // True means only that the row was found and clicked, not that the page moved there: when
        // the pending save is refused, the page stays on the edited row and this still returns
        // true.
        LazyQueryModel* model = m_page->model();
        const int row = model->locate({"PARAMNAME", "PARAMVARIANTE"}, {name, variant});
        if (row < 0)
            return false;
        return testsupport::clickIndex(m_page->grdMain(), model->index(row, 0));
    }

    // A NULL and an empty text both come back as an empty string here. Tests that must see a NULL
    // use storedParam(...).value_or(0).isNull() instead, where a missing row turns into 0, which
    // is not null, and so fails as well.
    QString stored(const QString& name, const QString& variant, const QString& column = "PARAMTEXT1")
    {
        const auto value = testsupport::storedParam(database(), name, variant, column);
        return value ? value->toString() : QString("<missing>");
    }

    void typeInto(const char* editName, const QString& text)
    {
        // Typing replaces the old content only because it is selected first. With an empty text no
        // key is pressed and the old content stays, so a field that has to be emptied needs
        // clear().
        if (auto* edit = child<QLineEdit>(editName)) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
    }

private Q_SLOTS:
    // Runs after each data row, also after a failed one, so the next row starts without a page or
    // a connection.
    void cleanup()
    {
        m_page.reset();
        m_db = {};
    }

    void statementText_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("lines");
        // An empty sort falls back to the name. Sorting by name adds the variant as second key on
        // a line of its own, while other sort fields stand alone.
        QTest::newRow("plain text, sorted by name")
            << int(DB_SQLITE) << "abc"
            << "" << QStringList{"SELECT * FROM ~JYVPARAM ",    "WHERE ((PARAMNAME LIKE 'abc%')",
                                 "OR (PARAMNAME LIKE 'ABC%')",  "OR (Beschreibung LIKE 'abc%')",
                                 "OR (PARAMTEXT1 LIKE 'abc%')", "OR (PARAMNAME Is NULL ))",
                                 "ORDER BY PARAMNAME",          ", PARAMVARIANTE"};
        // The apostrophe is doubled. The one backslash typed becomes four in the statement: MySQL
        // halves them when it reads the string literal and LIKE halves them again when it reads
        // the pattern, which leaves one to be matched.
        QTest::newRow("apostrophe and backslash are formatted, sorted by variant")
            << int(DB_MYSQL) << "O'Neil\\x"
            << "PARAMVARIANTE"
            << QStringList{"SELECT * FROM ~JYVPARAM ",
                           "WHERE ((PARAMNAME LIKE 'O''Neil\\\\\\\\x%')",
                           "OR (PARAMNAME LIKE 'O''NEIL\\\\\\\\X%')",
                           "OR (Beschreibung LIKE 'O''Neil\\\\\\\\x%')",
                           "OR (PARAMTEXT1 LIKE 'O''Neil\\\\\\\\x%')",
                           "OR (PARAMNAME Is NULL ))",
                           "ORDER BY PARAMVARIANTE"};
        // The blanks are trimmed away, so only the closing percent sign remains and matches any
        // name.
        QTest::newRow("blank search finds all")
            << int(DB_SQLITE) << "   "
            << "PARAMNAME" << QStringList{"SELECT * FROM ~JYVPARAM ", "WHERE ((PARAMNAME LIKE '%')",
                                          "OR (PARAMNAME LIKE '%')",  "OR (Beschreibung LIKE '%')",
                                          "OR (PARAMTEXT1 LIKE '%')", "OR (PARAMNAME Is NULL ))",
                                          "ORDER BY PARAMNAME",       ", PARAMVARIANTE"};
        // Blanks and stars inside the text both become percent signs, so "a b*c" is searched as
        // 'a%b%c%' and may have anything between the letters.
        QTest::newRow("inner blanks and stars") << int(DB_SQLITE) << "a b*c"
                                                << "PARAMTEXT1"
                                                << QStringList{"SELECT * FROM ~JYVPARAM ",
                                                               "WHERE ((PARAMNAME LIKE 'a%b%c%')",
                                                               "OR (PARAMNAME LIKE 'A%B%C%')",
                                                               "OR (Beschreibung LIKE 'a%b%c%')",
                                                               "OR (PARAMTEXT1 LIKE 'a%b%c%')",
                                                               "OR (PARAMNAME Is NULL ))",
                                                               "ORDER BY PARAMTEXT1"};
    }
    void statementText()
    {
        QFETCH(int, dialect);
        QFETCH(QString, search);
        QFETCH(QString, sort);
        QFETCH(QStringList, lines);
        // No connection is opened here, so the dialect has to be set by hand before the statement
        // is built.
        const ScopedSqlDialect scoped(dialect);
        QCOMPARE(paramTableStatement(search, sort), lines);
    }

    // Typing a search lists the rows whose name begins with it (as typed or upper
    // case) and those whose description or text 1 begins with it; a row that matches
    // only by its variant is not listed.
    void searchTypedIntoTheField_data() { testsupport::addBackendColumn(); }
    void searchTypedIntoTheField()
    {
        // The first four rows match by name, by name in the other case, by description and by text
        // 1. QQQ has the search text only in its variant, and XYZ has it inside its texts but not
        // at the beginning, so neither may be listed.
        QVERIFY(openPage({
            {"ABCX", "1", "", 0, ""},
            {"abcy", "1", "", 0, ""},
            {"ZZZ1", "1", "", 0, "abc Beschreibung"},
            {"ZZZ2", "1", "abcdef", 0, ""},
            {"QQQ", "abc", "", 0, ""},
            {"XYZ", "1", "xabc", 0, "xabc"},
            {"O'NEIL", "1", "", 0, ""},
        }));
        QCOMPARE(listed().size(), 7);
        ScopedFakeUi ui;
        auto* search = child<QLineEdit>("editSearch");
        search->selectAll();
        QTest::keyClicks(search, "abc");
        // Read directly after the last key without waiting, so the list must already be up to date
        // when the key has been handled.
        QCOMPARE(listed(), QStringList({"ABCX/1", "abcy/1", "ZZZ1/1", "ZZZ2/1"}));

        search->selectAll();
        QTest::keyClicks(search, "O'Neil");
        QCOMPARE(listed(), QStringList({"O'NEIL/1"}));

        // An apostrophe that broke the statement would show up here as an error message.
        QVERIFY(ui->messages().isEmpty());
    }

    // Page Up/Down and the arrows in the search field move the grid's row.
    void searchFieldKeysMoveTheRow_data() { testsupport::addBackendColumn(); }
    void searchFieldKeysMoveTheRow()
    {
        QList<QVariantList> params;
        // The numbers are padded to two digits so that sorting by name gives the numeric order,
        // P00 to P29.
        for (int i = 0; i < 30; ++i)
            params.append({QString("P%1").arg(i, 2, 10, QLatin1Char('0')), "1", "", 0, ""});
        QVERIFY(openPage(params));
        auto* search = child<QLineEdit>("editSearch");
        QTest::keyClick(search, Qt::Key_PageDown);
        // Page Down moves ten rows, from P00 to P10, and the arrow then goes back one. The search
        // text must remain "*", as these keys serve the grid and not the text.
        QCOMPARE(m_page->model()->currentValue("PARAMNAME").toString(), QString("P10"));
        QTest::keyClick(search, Qt::Key_Up);
        QCOMPARE(m_page->model()->currentValue("PARAMNAME").toString(), QString("P09"));
        QCOMPARE(search->text(), QString("*"));
    }

    void sortByTitle_data() { testsupport::addBackendColumn(); }
    void sortByTitle()
    {
        // Inserted out of order, so the first comparison already proves the sorting by name and
        // then variant.
        QVERIFY(openPage({{"B", "1", "", 0, ""}, {"A", "2", "", 0, ""}, {"A", "1", "", 0, ""}}));
        QCOMPARE(listed(), QStringList({"A/1", "A/2", "B/1"}));
        QHeaderView* header = m_page->grdMain()->horizontalHeader();
        const int variantColumn = m_page->model()->columnOfField("PARAMVARIANTE");
        // Clicks five pixels inside the left edge of the title. The position comes from the
        // header, so it follows the column widths and any scrolling.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(variantColumn) + 5, 5));
        QCOMPARE(m_page->sParamSort(), QString("PARAMVARIANTE"));
        QVERIFY(m_page->model()->statement().endsWith("ORDER BY PARAMVARIANTE"));
        QCOMPARE(listed().mid(0, 2), QStringList({"A/1", "B/1"}));
        QCOMPARE(header->sortIndicatorSection(), variantColumn);

        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, 5));
        // The lines of the statement are joined with CR and LF. Going back to the name must bring
        // back the second key too, otherwise A/1 and A/2 would have no fixed order.
        QVERIFY(m_page->model()->statement().endsWith("ORDER BY PARAMNAME\r\n, PARAMVARIANTE"));
        QCOMPARE(listed(), QStringList({"A/1", "A/2", "B/1"}));
    }

    // A sort or search keeps the current row.
    void searchReturnsToTheCurrentRow_data() { testsupport::addBackendColumn(); }
    void searchReturnsToTheCurrentRow()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("TERMINART", "1"));
        m_page->grdMainTitleButtonClick("PARAMTEXT1");
        QCOMPARE(m_page->model()->currentValue("PARAMNAME").toString(), QString("TERMINART"));
        // The model's current row and the grid's current index are two separate values, and a new
        // sort has to set both. If they drifted apart, the edit panel would show a row other than
        // the highlighted one.
        QCOMPARE(m_page->grdMain()->currentIndex().row(), m_page->model()->currentRow());
    }

    void editPanelSaves_data() { testsupport::addBackendColumn(); }
    void editPanelSaves()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("MWST", "ERM"));
        QCOMPARE(child<QLineEdit>("dbedText1")->text(), QString("7"));
        typeInto("dbedText1", "sieben");
        typeInto("editWert1", "1,5");
        QVERIFY(m_page->editing());
        click("btnParamPost");
        QVERIFY(!m_page->editing());
        QCOMPARE(stored("MWST", "ERM"), QString("sieben"));
        // Typed with a decimal comma and stored as the number 1.5.
        QCOMPARE(stored("MWST", "ERM", "PARAMFLOAT1").toDouble(), 1.5);
        // The other variant of the same name must keep its text, which shows that the update
        // selects by name and variant together.
        QCOMPARE(stored("MWST", "STD"), QString("19"));
        // Two fields changed in one save make one journal entry.
        QCOMPARE(m_journal, QList<JournalRow>({{"MWST", kSaved}}));
        QVERIFY(m_page->dataChanged());
        QCOMPARE(m_page->model()->currentValue("PARAMTEXT1").toString(), QString("sieben"));
    }

    // The edit panel reads a decimal comma; a point is refused, not read as thousands.
    void editPanelRefusesAThousandsPoint_data() { testsupport::addBackendColumn(); }
    void editPanelRefusesAThousandsPoint()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("MWST", "ERM"));
        typeInto("editWert1", "1.234");
        ScopedFakeUi ui;
        // "1.234" could mean 1234 or a little more than one, so it is refused. The row stays in
        // editing, and the column must still be NULL and not hold either reading.
        ui->expectMessage(mrOk,
                          "\"1.234\" ist keine gültige Zahl für \"Wert 1\": erwartet wird eine Zahl; das "
                          "Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht erlaubt.",
                          MsgDlgType::Error);
        click("btnParamPost");
        QVERIFY(m_page->editing());
        QVERIFY(testsupport::storedParam(database(), "MWST", "ERM", "PARAMFLOAT1").value_or(0).isNull());
        QVERIFY(m_journal.isEmpty());
    }

    // A cell typed into in the grid is stored at once and journaled; one the database
    // refuses says so in German before the database's text, stores nothing and shows
    // the stored value again.
    void gridEditStoresAndJournals_data() { testsupport::addBackendColumn(); }
    void gridEditStoresAndJournals()
    {
        QVERIFY(openStandardPage());
        LazyQueryModel* model = m_page->model();
        // The index is kept for the whole test. That works because text 1 is not the sort key, so
        // storing it leaves the row where it is.
        const QModelIndex cell =
            model->index(model->locate({"PARAMNAME"}, {"ZAHLUNG"}), model->columnOfField("PARAMTEXT1"));
        auto typeIntoCell = [&](const QString& text) {
            QVERIFY(testsupport::doubleClickIndex(m_page->grdMain(), cell));
            // An item view creates its editor as a child of the viewport, so that is where it has
            // to be looked for.
            auto* editor = m_page->grdMain()->viewport()->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the delegate commits queued
            // A closed editor is deleted later through a posted event, which processEvents() alone
            // may leave waiting. Without this line the next findChild() could return the old
            // editor.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        typeIntoCell("Karte");
        QCOMPARE(stored("ZAHLUNG", "1"), QString("Karte"));
        QCOMPARE(child<QLineEdit>("dbedText1")->text(), QString("Karte"));
        QCOMPARE(m_journal, QList<JournalRow>({{"ZAHLUNG", kSaved}}));

        // Set up only after the first save has gone through. From here on the condition 1=1
        // refuses an update of any row.
        QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Update, "1=1"));
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, notStoredText(QString::fromUtf8(testsupport::kRefusedByTrigger)),
                          MsgDlgType::Error);
        typeIntoCell("Scheck");
        QVERIFY(ui->verifyAllConsumed());
        QCOMPARE(stored("ZAHLUNG", "1"), QString("Karte"));
        QCOMPARE(model->data(cell).toString(), QString("Karte"));
        // Still only the entry for "Karte": the journal is written for a stored change and not for
        // an attempt.
        QCOMPARE(m_journal.size(), 1);
    }

    // A key typed into the grid is checked before the write: empty, or the key of another
    // row, is refused in German naming the field or the key (never the database's text),
    // nothing is written and the stored key shows again. A free key, or one changed
    // only in case, is stored.
    void gridKeysCheckedBeforeTheWrite_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("variant"); // of the MWST row typed into
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // the refusal; empty: stored as typed
        struct Case
        {
            const char* name;
            const char* variant;
            const char* field;
            const char* typed;
            const char* message;
        };
        // A single blank counts as empty. "std" collides with the stored "STD" because keys are
        // compared without case, while "Mwst" is accepted since the only row it matches is the one
        // being edited.
        const Case cases[] = {
            {"name emptied", "ERM", "PARAMNAME", "", "Feld 'Parameter-Name' muss einen Wert haben."},
            {"variant emptied", "ERM", "PARAMVARIANTE", " ", "Feld 'Variante' muss einen Wert haben."},
            {"variant of the other row", "ERM", "PARAMVARIANTE", "std",
             "Der Parameter \"MWST\" mit der Variante \"std\" ist bereits vorhanden."},
            {"name of another parameter", "STD", "PARAMNAME", "zahlung",
             "Der Parameter \"zahlung\" mit der Variante \"STD\" ist bereits vorhanden."},
            {"free variant", "ERM", "PARAMVARIANTE", "RED", ""},
            {"name in another case", "ERM", "PARAMNAME", "Mwst", ""},
        };
        for (const QString& backend : testsupport::testBackends()) {
            for (const Case& c : cases)
                QTest::newRow(qPrintable(backend + ": " + c.name))
                    << backend << c.variant << c.field << c.typed << QString::fromUtf8(c.message);
        }
    }
    void gridKeysCheckedBeforeTheWrite()
    {
        QFETCH(QString, variant);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // ZAHLUNG has the variant STD here and not 1 as on the standard page, so renaming MWST/STD
        // to "zahlung" meets an existing key.
        QVERIFY(openPage({{"MWST", "STD", "19", 19, QVariant()},
                          {"MWST", "ERM", "7", 7, QVariant()},
                          {"ZAHLUNG", "STD", "bar", QVariant(), QVariant()}}));
        LazyQueryModel* model = m_page->model();
        const int row = model->locate({"PARAMNAME", "PARAMVARIANTE"}, {"MWST", variant});
        QVERIFY(row >= 0);
        const QModelIndex cell = model->index(row, model->columnOfField(field));
        const QString before = model->data(cell).toString();
        ScopedFakeUi ui;
        if (!message.isEmpty())
            ui->expectMessage(mrOk, message, MsgDlgType::Error);

        QVERIFY(testsupport::doubleClickIndex(m_page->grdMain(), cell));
        auto* editor = m_page->grdMain()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        // For the empty case no characters follow, so the old content must be removed by a key of
        // its own.
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
        QVERIFY(ui->verifyAllConsumed());

        const QStringList keys = {"MWST/ERM", "MWST/STD", "ZAHLUNG/STD"};
        if (message.isEmpty()) {
            QCOMPARE(model->data(cell).toString(), typed);
            QCOMPARE(m_journal.size(), 1);
            // The row is looked up under its new key, made of the typed part and the unchanged
            // part. For the variant "RED" that is MWST/RED, and reading the field back also proves
            // that the case was kept as typed.
            QCOMPARE(
                stored(field == "PARAMNAME" ? typed : "MWST", field == "PARAMNAME" ? variant : typed, field),
                typed);
        } else {
            QCOMPARE(model->data(cell).toString(), before);
            QVERIFY(m_journal.isEmpty());
            QStringList storedKeys;
            QSqlQuery q(database());
            QVERIFY(
                q.exec("SELECT PARAMNAME, PARAMVARIANTE FROM JYVPARAM ORDER BY PARAMNAME, PARAMVARIANTE"));
            while (q.next())
                storedKeys.append(q.value(0).toString() + "/" + q.value(1).toString());
            // Compares the keys of the whole table, so a refused edit that changed or added
            // another row would be noticed too.
            QCOMPARE(storedKeys, keys);
        }
    }

    // Cells of the grid as a person edits them: double-click, keys, Enter. Numbers are
    // German and keep every digit; a cell left as it was writes nothing (an update
    // would be refused here and show its error), a refused text stays in the editor.
    void gridCellsStoreWhatWasTyped_data()
    {
        // The "expected" column steers the test: "unchanged" wants the old value and an empty
        // journal, "NULL" wants a null in the database, and anything else is compared as a number.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");    // kLeave: opened and left as it was
        QTest::addColumn<QString>("expected"); // "unchanged", "NULL" or the value stored
        QTest::addColumn<QString>("message");  // part of the refusal, none when empty
        struct Case
        {
            const char* name;
            const char* field;
            const char* typed;
            const char* expected;
            const char* message;
        };
        // The two messages for "Wert 1" differ: a text that is no number gets the rule about comma
        // and points, a number with too many places gets the permitted lengths. The description
        // that is NULL and only opened must stay NULL and not turn into an empty text.
        const Case cases[] = {
            {"number opened and left", "PARAMFLOAT1", kLeave, "unchanged", ""},
            {"German decimal", "PARAMFLOAT1", "2,5", "2.5", ""},
            {"not a number", "PARAMFLOAT1", "abc", "unchanged",
             "\"abc\" ist keine gültige Zahl für \"Wert 1\": erwartet wird eine Zahl; das Dezimalzeichen ist "
             "das Komma, Tausenderpunkte sind nicht erlaubt."},
            {"more places than the column", "PARAMFLOAT1", "0,123456", "unchanged",
             "\"0,123456\" ist keine gültige Zahl für \"Wert 1\": erwartet wird eine Zahl mit höchstens 15 "
             "Stellen "
             "vor und 4 Stellen nach dem Komma."},
            {"thousands point", "PARAMFLOAT1", "1.234", "unchanged", "Tausenderpunkte sind nicht erlaubt"},
            {"decimal in a whole-number column", "PARAMINT1", "1,5", "unchanged",
             "\"1,5\" ist keine gültige Zahl für \"Zahl 1\": erwartet wird eine ganze Zahl (nur Ziffern, "
             "ohne Punkt und Komma)."},
            {"whole number", "PARAMINT1", "-42", "-42", ""},
            {"emptied number", "PARAMINT1", "", "NULL", ""},
            {"text opened and left", "PARAMTEXT1", kLeave, "unchanged", ""},
            {"empty text opened and left", "BESCHREIBUNG", kLeave, "NULL", ""},
            {"text longer than its column", "PARAMTEXT3",
             "sechzig Zeichen sind zu wenig fuer diesen Text, der ist laenger!", "unchanged",
             "Der Datensatz konnte nicht gespeichert werden:"},
        };
        for (const QString& backend : testsupport::testBackends()) {
            for (const Case& c : cases)
                QTest::newRow(qPrintable(backend + ": " + c.name))
                    << backend << c.field << QString::fromUtf8(c.typed) << c.expected
                    << QString::fromUtf8(c.message);
        }
    }
    void gridCellsStoreWhatWasTyped()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        QVERIFY(openPage({{"ZAHLUNG", "1", "bar", 5, QVariant()}}));
        // Gives the column more decimal places than the four that may be typed, so merely opening
        // and leaving the cell must neither round the value nor refuse it. The value is read back
        // below instead of being assumed, as a backend may keep fewer places.
        QVERIFY(testsupport::execSql(database(), "UPDATE JYVPARAM SET PARAMFLOAT1 = 1.23456"));
        // Reads the rows again; the page was opened before the update and would otherwise still
        // show the number without a value.
        m_page->MakeSQLPar();
        const QString before = stored("ZAHLUNG", "1", field);
        const bool changes = expected != "unchanged" && typed != kLeave;
        // Must come after the update above, which the trigger would refuse too. It makes a
        // needless write visible, since an update without any change would produce an error
        // message.
        if (!changes)
            QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Update, "1=1"));
        ScopedFakeUi ui;
        if (!message.isEmpty())
            ui->expectMessage(mrOk, message, MsgDlgType::Error);

        LazyQueryModel* model = m_page->model();
        const QModelIndex cell = model->index(0, model->columnOfField(field));
        QVERIFY(testsupport::doubleClickIndex(m_page->grdMain(), cell));
        auto* editor = m_page->grdMain()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        if (typed == kLeave && field == "PARAMFLOAT1")
            QCOMPARE(editor->text(), QString(before).replace('.', ',')); // every digit stored
        if (typed != kLeave) {
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, typed);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
        // After a refusal the editor must still be open, so its text can be read through the
        // pointer fetched earlier. Escape then closes it without another attempt to store.
        if (!message.isEmpty()) {
            QCOMPARE(editor->text(), typed); // refused: still open with what was typed
            QTest::keyClick(editor, Qt::Key_Escape);
        }
        QCoreApplication::processEvents();

        if (expected == "unchanged") {
            QCOMPARE(stored("ZAHLUNG", "1", field), before);
            QVERIFY(m_journal.isEmpty());
        } else if (expected == "NULL") {
            QVERIFY(testsupport::storedParam(database(), "ZAHLUNG", "1", field).value_or(0).isNull());
            // Both cases end with NULL, but only the emptied number was a change and has a journal
            // entry.
            QCOMPARE(m_journal.isEmpty(), typed == kLeave);
        } else {
            // Compared as numbers, so it does not matter whether a backend returns trailing zeros.
            QCOMPARE(stored("ZAHLUNG", "1", field).toDouble(), expected.toDouble());
            QCOMPARE(m_journal, QList<JournalRow>({{"ZAHLUNG", kSaved}}));
        }
    }

    // Leaving the row stores it, as the grid's row change does.
    void leavingTheRowStoresIt_data() { testsupport::addBackendColumn(); }
    void leavingTheRowStoresIt()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("ZAHLUNG", "1"));
        typeInto("dbedText1", "Karte");
        // Selecting another row has to store the pending edit first. The order shows in the
        // results: ZAHLUNG holds the new text, and the panel already shows the 19 of MWST/STD.
        QVERIFY(selectRow("MWST", "STD"));
        QCOMPARE(stored("ZAHLUNG", "1"), QString("Karte"));
        QCOMPARE(child<QLineEdit>("dbedText1")->text(), QString("19"));
        QCOMPARE(m_journal, QList<JournalRow>({{"ZAHLUNG", kSaved}}));
    }

    void refusedSaveKeepsRowAndInput_data() { testsupport::addBackendColumn(); }
    void refusedSaveKeepsRowAndInput()
    {
        QVERIFY(openStandardPage());
        // Blocks updates before anything is typed, so the first attempt to save already fails.
        QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Update, "1=1"));
        QVERIFY(selectRow("MWST", "ERM"));
        typeInto("dbedText1", "neu");
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        click("btnParamPost");
        QVERIFY(m_page->editing());
        QCOMPARE(child<QLineEdit>("dbedText1")->text(), QString("neu"));
        QCOMPARE(stored("MWST", "ERM"), QString("7"));
        QVERIFY(m_journal.isEmpty());

        // Clicking another row tries again and stays on the edited row.
        ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        QVERIFY(selectRow("ZAHLUNG", "1"));
        QCOMPARE(m_page->model()->currentValue("PARAMVARIANTE").toString(), QString("ERM"));
        // The click had already moved the highlight in the grid, so the page must set it back to
        // the row that is still being edited.
        QCOMPARE(m_page->grdMain()->currentIndex().row(), m_page->model()->currentRow());
        // Cancel drops the typed "neu" without writing, and the field returns to the stored 7.
        click("btnParamCancel");
        QCOMPARE(child<QLineEdit>("dbedText1")->text(), QString("7"));
    }

    void numberThatIsNoNumberIsRefused_data() { testsupport::addBackendColumn(); }
    void numberThatIsNoNumberIsRefused()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("MWST", "ERM"));
        typeInto("editZahl3", "zwanzig");
        ScopedFakeUi ui;
        // The message names the field by its label on the page, "Zahl 3", and not by its column.
        // For a whole number the rule quoted is the one without any comma.
        ui->expectMessage(mrOk,
                          "\"zwanzig\" ist keine gültige Zahl für \"Zahl 3\": erwartet wird eine ganze Zahl "
                          "(nur Ziffern, ohne Punkt und Komma).",
                          MsgDlgType::Error);
        click("btnParamPost");
        QVERIFY(m_page->editing());
        QVERIFY(testsupport::storedParam(database(), "MWST", "ERM", "PARAMINT3").value_or(0).isNull());
        QVERIFY(m_journal.isEmpty());
    }

    void newRowSaves_data() { testsupport::addBackendColumn(); }
    void newRowSaves()
    {
        QVERIFY(openStandardPage());
        click("btnParamNeu");
        QVERIFY(child<QLineEdit>("dbedPrimary")->text().isEmpty());
        typeInto("dbedPrimary", "NEU");
        typeInto("dbedVariante", "1");
        typeInto("editZahl2", "42");
        click("btnParamPost");
        QCOMPARE(stored("NEU", "1", "PARAMINT2"), QString("42"));
        // After the save the new row must be the current one, although the sort places it between
        // MWST and TERMINART and not at the end.
        QCOMPARE(m_page->model()->currentValue("PARAMNAME").toString(), QString("NEU"));
        QCOMPARE(m_journal, QList<JournalRow>({{"NEU", kSaved}}));
        // At the page width of 1400 this allows the grid at most 750 pixels, which leaves 650 for
        // the edit panel.
        QVERIFY(m_page->grdMain()->width() <= m_page->width() - 650);
    }

    void refusedNewRowStoresNothing_data() { testsupport::addBackendColumn(); }
    void refusedNewRowStoresNothing()
    {
        QVERIFY(openStandardPage());
        QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Insert, "1=1"));
        click("btnParamNeu");
        typeInto("dbedPrimary", "NEU");
        typeInto("dbedVariante", "1");
        ScopedFakeUi ui;
        ui->expectMessage(mrOk,
                          QString("Der Datensatz konnte nicht gespeichert werden:\n") +
                              testsupport::kRefusedByTrigger,
                          MsgDlgType::Error);
        click("btnParamPost");
        QVERIFY(m_page->editing());
        QCOMPARE(child<QLineEdit>("dbedPrimary")->text(), QString("NEU"));
        // Checked in the database and in the list, because a row that was only added to the
        // display would pass the first check and fail the second.
        QCOMPARE(testsupport::paramRowCount(database(), "NEU"), 0);
        QCOMPARE(listed().size(), 4);
        QVERIFY(m_journal.isEmpty());
    }

    // A new row is checked before it is written: an empty key field and a key that is
    // taken (compared without case) are named in German; the input stays.
    void newRowKeyChecks_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        for (const QString& backend : testsupport::testBackends()) {
            const QByteArray b = backend.toLatin1();
            // With both key fields empty the name is reported first. The last column is the field
            // that has the focus after the refusal, so the user can go on typing where the mistake
            // is; for a taken key that is the name.
            QTest::addRow("%s, only text 1", b.constData()) << backend << ""
                                                            << ""
                                                            << "Feld 'Parameter-Name' muss einen Wert haben."
                                                            << "dbedPrimary";
            QTest::addRow("%s, blank name", b.constData()) << backend << "  "
                                                           << "1"
                                                           << "Feld 'Parameter-Name' muss einen Wert haben."
                                                           << "dbedPrimary";
            QTest::addRow("%s, no variant", b.constData()) << backend << "NEU"
                                                           << ""
                                                           << "Feld 'Variante' muss einen Wert haben."
                                                           << "dbedVariante";
            QTest::addRow("%s, key taken", b.constData())
                << backend << "mwst"
                << "erm"
                << "Der Parameter \"mwst\" mit der Variante \"erm\" ist bereits vorhanden."
                << "dbedPrimary";
        }
    }
    void newRowKeyChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, variant);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        QVERIFY(openStandardPage());
        click("btnParamNeu");
        // An empty name or variant types nothing, which is enough here because the fields of a new
        // row start out empty.
        typeInto("dbedPrimary", name);
        typeInto("dbedVariante", variant);
        typeInto("dbedText1", "Rabatt");
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, message, MsgDlgType::Error);
        click("btnParamPost");
        QVERIFY(m_page->editing());
        QCOMPARE(child<QLineEdit>("dbedPrimary")->text(), name);
        QCOMPARE(child<QLineEdit>("dbedVariante")->text(), variant);
        QCOMPARE(child<QLineEdit>("dbedText1")->text(), QString("Rabatt"));
        // The focus is checked after the message has been answered, so it must be set again once
        // the dialog is gone.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(qPrintable(focused)));
        // The row whose key was typed in again must not be overwritten by the new input.
        QCOMPARE(stored("MWST", "ERM"), QString("7"));
        QCOMPARE(listed().size(), 4);
        QVERIFY(m_journal.isEmpty());
    }

    // A stored row renamed onto another row's key is refused; renamed only in case it is
    // itself and is stored; an emptied key field is named.
    void editedRowKeyChecks_data() { testsupport::addBackendColumn(); }
    void editedRowKeyChecks()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("ZAHLUNG", "1"));
        ScopedFakeUi ui;
        typeInto("dbedPrimary", "Terminart");
        ui->expectMessage(mrOk, "Der Parameter \"Terminart\" mit der Variante \"1\" ist bereits vorhanden.",
                          MsgDlgType::Error);
        click("btnParamPost");
        QVERIFY(m_page->editing());
        QCOMPARE(stored("ZAHLUNG", "1"), QString("bar"));

        // typeInto() cannot empty a field, hence clear(). The name is put back in the next line so
        // that the missing variant is the only thing left to refuse.
        child<QLineEdit>("dbedVariante")->clear();
        typeInto("dbedPrimary", "ZAHLUNG");
        ui->expectMessage(mrOk, "Feld 'Variante' muss einen Wert haben.", MsgDlgType::Error);
        click("btnParamPost");
        QVERIFY(m_page->editing());

        typeInto("dbedVariante", "1");
        // Differs from the stored name only in case, so the check finds the edited row itself and
        // must let it pass.
        typeInto("dbedPrimary", "Zahlung");
        click("btnParamPost");
        QVERIFY(!m_page->editing());
        // One row is left, so the change of case updated the row and did not add a second one.
        QCOMPARE(testsupport::paramRowCount(database(), "ZAHLUNG"), 1);
        QCOMPARE(m_page->model()->currentValue("PARAMNAME").toString(), QString("Zahlung"));
    }

    void copyMakesNameTwo_data() { testsupport::addBackendColumn(); }
    void copyMakesNameTwo()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("MWST", "STD"));
        click("btnParamCopy");
        // The copy has "2" added to the name and keeps the variant, so MWST/STD becomes MWST2/STD.
        // It is stored at once without an edit, and its journal entry carries the new name.
        QCOMPARE(stored("MWST2", "STD"), QString("19"));
        QCOMPARE(stored("MWST2", "STD", "PARAMINT1"), QString("19"));
        QCOMPARE(stored("MWST2", "STD", "BESCHREIBUNG"), QString("Mehrwertsteuer"));
        QCOMPARE(m_page->model()->currentValue("PARAMNAME").toString(), QString("MWST2"));
        QCOMPARE(m_journal, QList<JournalRow>({{"MWST2", kSaved}}));
    }

    void copyRefused_data() { testsupport::addBackendColumn(); }
    void copyRefused()
    {
        QVERIFY(openPage({{"FUENFZEHNZEICHN", "1", "x", 0, ""}, {"KURZ", "1", "y", 0, ""}}));
        ScopedFakeUi ui;
        // A name of 15 characters has no room for the "2".
        QVERIFY(selectRow("FUENFZEHNZEICHN", "1"));
        // With the "2" the name would have 16 characters. Inserts are not yet blocked at this
        // point, so the refusal comes from the length check and not from the trigger.
        ui->expectMessage(mrOk, "höchstens 15 Zeichen", MsgDlgType::Error);
        click("btnParamCopy");
        // A refused write stores nothing.
        QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Insert, "1=1"));
        QVERIFY(selectRow("KURZ", "1"));
        ui->expectMessage(mrOk, testsupport::kRefusedByTrigger, MsgDlgType::Error);
        click("btnParamCopy");
        QCOMPARE(testsupport::paramRowCount(database(), "KURZ2"), 0);
        QCOMPARE(listed(), QStringList({"FUENFZEHNZEICHN/1", "KURZ/1"}));
        QVERIFY(m_journal.isEmpty());
    }

    void deleteAsksAndJournalsAfterwards_data() { testsupport::addBackendColumn(); }
    void deleteAsksAndJournalsAfterwards()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("MWST", "STD"));
        ScopedFakeUi ui;
        // Answering no must leave both variants and the journal as they are. The question names
        // name and variant, since the name alone would fit two rows.
        ui->expectMessage(mrNo, "Parameter \"MWST/STD\" löschen?", MsgDlgType::Confirmation);
        click("btnParamDelete");
        QCOMPARE(testsupport::paramRowCount(database(), "MWST"), 2);
        QVERIFY(m_journal.isEmpty());

        ui->expectMessage(mrYes, "Parameter \"MWST/STD\" löschen?");
        click("btnParamDelete");
        // Goes from two to one: only STD is removed, although ERM has the same name.
        QCOMPARE(testsupport::paramRowCount(database(), "MWST"), 1);
        QCOMPARE(listed(), QStringList({"MWST/ERM", "TERMINART/1", "ZAHLUNG/1"}));
        QCOMPARE(m_journal, QList<JournalRow>({{"MWST", kDeleted}}));
    }

    void failedDeleteIsNotJournaled_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("goneMeanwhile");
        for (const QString& backend : testsupport::testBackends()) {
            QTest::addRow("%s, gone meanwhile", qPrintable(backend)) << backend << true;
            QTest::addRow("%s, refused", qPrintable(backend)) << backend << false;
        }
    }
    void failedDeleteIsNotJournaled()
    {
        QFETCH(bool, goneMeanwhile);
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("ZAHLUNG", "1"));
        if (goneMeanwhile)
            QVERIFY(testsupport::execSql(database(), "DELETE FROM JYVPARAM WHERE PARAMNAME = 'ZAHLUNG'"));
        else
            QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Delete, "1=1"));
        ScopedFakeUi ui;
        ui->expectMessage(mrYes, "löschen?");
        // The question comes first and the error second, in the order in which the page must show
        // them.
        ui->expectMessage(mrOk, goneMeanwhile ? "nicht gefunden" : testsupport::kRefusedByTrigger,
                          MsgDlgType::Error);
        click("btnParamDelete");
        QVERIFY(m_journal.isEmpty());
        // Holds in both cases: even a row that has meanwhile gone stays listed after the failed
        // delete.
        QCOMPARE(listed().size(), 4);
        QCOMPARE(testsupport::paramRowCount(database(), "MWST"), 2);
    }

    // The colour of TERMINART's Zahl 1 shows in its edit and goes with the row; the
    // colour button stores the chosen colour as a Windows value.
    void colourFields_data() { testsupport::addBackendColumn(); }
    void colourFields()
    {
        QVERIFY(openStandardPage());
        auto* zahl1 = child<QLineEdit>("editZahl1");
        const QColor normal = child<QLineEdit>("dbedPrimary")->palette().color(QPalette::Base);
        QVERIFY(selectRow("TERMINART", "1"));
        // A Windows colour keeps red in its lowest byte, so the stored 255 (0x0000FF) is pure red.
        QCOMPARE(zahl1->palette().color(QPalette::Base), QColor(Qt::red));
        QVERIFY(selectRow("MWST", "STD"));
        // The 19 of MWST is an ordinary number, so the field must return to the normal background,
        // taken here from an edit that is never coloured.
        QCOMPARE(zahl1->palette().color(QPalette::Base), normal);

        QVERIFY(selectRow("TERMINART", "1"));
        ScopedFakeUi ui;
        ui->expectColor(QColor(0, 0, 255));
        click("btnSelectColor");
        // Blue sits in the third byte of a Windows colour, so QColor(0, 0, 255) is stored as
        // 0xFF0000, which is 16711680.
        QCOMPARE(stored("TERMINART", "1", "PARAMINT1"), QString::number(0xFF0000));
        QCOMPARE(zahl1->palette().color(QPalette::Base), QColor(Qt::blue));
        QCOMPARE(m_journal, QList<JournalRow>({{"TERMINART", kSaved}}));
        // No colour stands for a cancelled dialog: nothing is stored and the journal keeps its one
        // entry.
        ui->expectColor(std::nullopt);
        click("btnSelectColor2");
        QCOMPARE(m_journal.size(), 1);
    }

    void descriptionOpensTheTextEditor_data() { testsupport::addBackendColumn(); }
    void descriptionOpensTheTextEditor()
    {
        QVERIFY(openStandardPage());
        QVERIFY(selectRow("ZAHLUNG", "1"));
        ScopedFakeUi ui;
        QString shownName;
        // Registered before the click, because the click returns only when the dialog has been
        // closed. A failed check inside the handler leaves just the handler, so the results are
        // carried out and compared afterwards, together with whether it ran at all.
        const auto typed = testsupport::onNextModal([&](QWidget* shown) {
            auto* dlg = qobject_cast<TDlgEingParamText*>(shown);
            QVERIFY(dlg);
            shownName = dlg->labParamName->text();
            QTest::keyClicks(dlg->wwDBRichEdit1, "Zahlungsweise");
            QTest::mouseClick(dlg->btnOK(), Qt::LeftButton);
        });
        click("btnHinweise");
        QVERIFY(typed->ran);
        QCOMPARE(shownName, QString("ZAHLUNG"));
        QSqlQuery q(database());
        QVERIFY(q.exec("SELECT PARAMTEXT FROM JYVPARAMTEXT WHERE PARAMNAME = 'ZAHLUNG'") && q.next());
        // The description is stored as RTF in a table of its own, so the typed words are compared
        // only after the formatting has been taken off.
        QVERIFY(q.value(0).toString().startsWith("{\\rtf"));
        QCOMPARE(rtf::plainText(q.value(0).toString()), QString("Zahlungsweise"));

        // "Beschreibung" opens the same description.
        QString shownText;
        const auto again = testsupport::onNextModal([&](QWidget* shown) {
            auto* dlg = qobject_cast<TDlgEingParamText*>(shown);
            QVERIFY(dlg);
            shownText = dlg->wwDBRichEdit1->toPlainText();
            QTest::mouseClick(dlg->btnCancel(), Qt::LeftButton);
        });
        click("btnParamDescription");
        QVERIFY(again->ran);
        QCOMPARE(shownText, QString("Zahlungsweise"));
    }

    void exportWritesHtmlByDefault_data() { testsupport::addBackendColumn(); }
    void exportWritesHtmlByDefault()
    {
        QVERIFY(openStandardPage());
        ScopedFakeUi ui;
        // The name is given without an extension; the page adds ".html", and that is the file that
        // is then opened.
        ui->expectSaveFileName(m_dir.filePath("Parameter"));
        ui->expectOpenUrl("Parameter.html");
        click("btnParamExport");
        QFile file(m_dir.filePath("Parameter.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains("<h3>Programm-Parameter</h3>"));
        QVERIFY(html.contains("<th>Beschreibung / Description</th>"));
        QVERIFY(html.contains("<td>Mehrwertsteuer</td>"));
        // An empty name stands for a cancelled file dialog. No further URL is announced, so
        // nothing may be opened.
        ui->expectSaveFileName({});
        click("btnParamExport");
    }

    // An export cancelled in its progress window writes nothing: an older file stays as it
    // was, nothing is opened and nothing is said.
    void cancelledExportWritesNothing_data() { testsupport::addBackendColumn(); }
    void cancelledExportWritesNothing()
    {
        QVERIFY(openStandardPage());
        const QString target = m_dir.filePath("Parameter.xlsx");
        {
            // The braces close the file before the export starts, so the old content is really on
            // disk by then.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        ScopedFakeUi ui;
        ui->expectSaveFileName(target);
        ui->expectProgress(1);
        click("btnParamExport");
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("alt"));
        // The hidden file beside the target is where the export would collect its output; a
        // cancelled run must not leave it behind.
        QVERIFY(!QFile::exists(m_dir.filePath(".Parameter.xlsx.partial")));
        QVERIFY(ui->messages().isEmpty());
        QVERIFY(ui->openedUrls().isEmpty());
    }

    void reportAndDesigner_data() { testsupport::addBackendColumn(); }
    void reportAndDesigner()
    {
        QVERIFY(openStandardPage());
        ScopedFakeUi ui;
        ui->expectPrintPreview("Parameter");
        click("btnParamReport");
        QVERIFY(ui->previewedDocuments().value(0).plainText.contains("TERMINART"));
        // The designer button only reports that it is not available; the report itself goes to the
        // preview, where the text is checked for a row of the table.
        ui->expectMessage(mrOk, "nicht verfügbar", MsgDlgType::Information);
        click("btnParamReportDesigner");
    }

    void cornerButtonCopiesEveryRow_data() { testsupport::addBackendColumn(); }
    void cornerButtonCopiesEveryRow()
    {
        QList<QVariantList> params;
        for (int i = 0; i < 600; ++i)
            params.append({QString("P%1").arg(i, 3, 10, QLatin1Char('0')), "1", "", 0, ""});
        QVERIFY(openPage(params));
        // Makes sure that not all rows have been read yet. Otherwise copying only the loaded rows
        // would pass as well, and the search for P599 below would prove nothing.
        QVERIFY(m_page->model()->fetchedRowCount() < 600);
        ScopedFakeUi ui;
        click("grdMainIButton");
        QVERIFY(ui->clipboardMimeData());
        const QString text = ui->clipboardMimeData()->text();
        QVERIFY(text.contains("P000") && text.contains("P599"));
    }

    // "Zeilen: n" gives rows that hold n lines of text and not one more; the choice
    // made first is in force when the page opens.
    void rowHeightFollowsTheLineChoice_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("lines");
        // openPage() fetches the backend, so the column is needed although only SQLite is used
        // here.
        for (int lines : {1, 2, 3, 4, 1})
            QTest::addRow("Zeilen: %d", lines) << QStringLiteral("sqlite") << lines;
    }
    void rowHeightFollowsTheLineChoice()
    {
        QFETCH(int, lines);
        QVERIFY(openPage({{"ZEILEN", "1", "eins zwei drei vier fünf sechs sieben acht", 0, "Zeilen"}}));
        auto* grid = m_page->grdMain();
        const QList<QRadioButton*> items =
            m_page->findChild<QWidget*>("rgrpGridZeilen")->findChildren<QRadioButton*>();
        QCOMPARE(items.size(), 4);
        const auto textLines = [grid] {
            // Whole lines that fit after two pixels of margin, rounded down. With a line spacing
            // of 17, a row of 36 pixels gives 34 / 17 = 2, and so does any height up to 52; at 53
            // it would be 3. Equality therefore bounds the height from below and above.
            return (grid->rowHeight(0) - 2) / grid->fontMetrics().lineSpacing();
        };
        QVERIFY(items.at(0)->isChecked());
        QCOMPARE(textLines(), 1);
        // The buttons stand in the order of their line counts, so the choice of n lines is at
        // index n - 1.
        QTest::mouseClick(items.at(lines - 1), Qt::LeftButton);
        QVERIFY(items.at(lines - 1)->isChecked());
        QCOMPARE(textLines(), lines);
        QVERIFY(grid->rowHeight(0) >= lines * grid->fontMetrics().lineSpacing() + 2);
    }
};

QNADMIN_TEST_MAIN(TestParamTablePage)
#include "tst_paramtablepage.moc"
