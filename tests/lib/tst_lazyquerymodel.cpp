// The lazy grid model: batches read as the view scrolls, statements instead of
// in-memory sorting, bound edits, and the current row across a refresh; on SQLite
// and MariaDB.
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/SqlDialect.h"
#include "lib/grid/GridEndReach.h"
#include "lib/grid/GridExportRows.h"
#include "lib/grid/LazyQueryModel.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/StatementCounter.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"
#include "tests/support/WidgetDriving.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <memory>

using testsupport::WriteKind;

namespace {

// Orders by the same two columns that paramModel() names as the key, so the order is already
// unique. The "~" prefix is resolved per dialect, as batchStatementText shows.
const QString kAllParams = QStringLiteral("SELECT * FROM ~JYVPARAM ORDER BY PARAMNAME, PARAMVARIANTE");

// Zero padding to five digits makes text order equal number order (P00009 before P00010), so in a
// list ordered by name, row i holds parameter i. The row numbers expected in the tests depend on
// this.
QString paramName(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace

// Most tests follow one pattern: connect and fill JYVPARAM, build a model with paramModel(),
// change the table directly through database() where needed, then compare the model's rows with
// what is stored. Tests without a data function run on SQLite only.
class TestLazyQueryModel : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;

    // Gives the tests a way to read and write past the model. Usable only after a connect helper
    // has succeeded, since it dereferences the data module.
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    // A fresh database with `count` parameters P00000.. (variant "A" or "B" by parity,
    // PARAMINT1 = the number).
    bool connectWithParams(int count)
    {
        // The calling test must have a "backend" column, which its data function adds.
        QFETCH(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        if (!m_db.dm)
            return false;
        QList<QVariantList> rows;
        // For i = 7 the row is "P00007", "B", "Text 7", 7. Tests that look up a stored parameter
        // need the matching variant: "A" for even numbers, "B" for odd ones.
        for (int i = 0; i < count; ++i)
            rows.append({paramName(i), i % 2 ? "B" : "A", QStringLiteral("Text %1").arg(i), i});
        QString error;
        const bool ok = testsupport::insertRows(
            database(), "JYVPARAM", {"PARAMNAME", "PARAMVARIANTE", "PARAMTEXT1", "PARAMINT1"}, rows, &error);
        // Records the database's own error text; the caller's QVERIFY would only report that the
        // result was false.
        if (!ok)
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return ok;
    }

    // A fresh SQLite database with `count` parameters P00000.. of variant "A".
    bool connectSqliteWithParams(int count)
    {
        // Names the backend directly instead of fetching it, so tests without a data function can
        // use this helper.
        m_db = testsupport::connectDataModule(QStringLiteral("sqlite"));
        if (!m_db.dm)
            return false;
        QList<QVariantList> rows;
        for (int i = 0; i < count; ++i)
            rows.append({paramName(i), "A", i});
        return testsupport::insertRows(database(), "JYVPARAM", {"PARAMNAME", "PARAMVARIANTE", "PARAMINT1"},
                                       rows);
    }

    // Returns the model unopened, so a test can still replace the statement, set columns or allow
    // editing before the first read. The key columns given here also serve as tie-breakers in the
    // batch order and identify rows for edits and refreshes.
    std::unique_ptr<LazyQueryModel> paramModel(int batchSize = 50)
    {
        auto model = std::make_unique<LazyQueryModel>(m_db.dm->ADOConnection1);
        model->setStatement(kAllParams);
        model->setBatchSize(batchSize);
        model->setUpdateTable("~JYVPARAM", {"PARAMNAME", "PARAMVARIANTE"});
        return model;
    }

    // Lists only the rows the model holds at the moment and does not ask for more. For the
    // complete table, the model must have been read to its end first.
    static QStringList names(const LazyQueryModel& model)
    {
        QStringList result;
        for (int r = 0; r < model.rowCount(); ++r)
            result.append(model.value(r, "PARAMNAME").toString());
        return result;
    }

private Q_SLOTS:
    void init() { QVERIFY(!QTest::currentTestFailed()); }
    // Runs after every data row, also a failed one. The test's local models and views are
    // destroyed by then, so no model outlives the connection it reads from.
    void cleanup() { m_db = {}; }

    void openReadsOneBatchAndScrollingReadsTheRest_data() { testsupport::addBackendColumn(); }
    void openReadsOneBatchAndScrollingReadsTheRest()
    {
        QVERIFY(connectWithParams(1000));
        auto model = paramModel();
        QTableView view;
        view.resize(400, 300);
        view.setModel(model.get());
        model->open();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        // Two batches of 50 at most: the one open() reads and one more that the view may request
        // while it is laid out.
        QVERIFY2(model->fetchedRowCount() <= 100, qPrintable(QString::number(model->fetchedRowCount())));
        QVERIFY(model->canFetchMore());
        // open() makes the first row current without any selection in the view.
        QCOMPARE(model->currentRow(), 0);

        // Scrolling to the bottom again and again reads the following batches.
        for (int i = 0; i < 100 && model->canFetchMore(); ++i) {
            // Reaching the maximum makes the view fetch one batch, which raises the maximum again,
            // hence the repetition. 1000 rows need 20 batches; the limit of 100 passes only ends
            // the loop if reading stalls.
            view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
        QCOMPARE(model->rowCount(), 1000);
        QVERIFY(!model->canFetchMore());
        QStringList expected;
        for (int i = 0; i < 1000; ++i)
            expected.append(paramName(i));
        // Comparing the full list in order would reveal a row missing, repeated or misplaced where
        // two batches meet.
        QCOMPARE(names(*model), expected);
    }

    // Ties in the caller's order are broken by the key, so batches never repeat or
    // skip rows.
    void batchesOfATiedOrderListEveryRowOnce_data() { testsupport::addBackendColumn(); }
    void batchesOfATiedOrderListEveryRowOnce()
    {
        QVERIFY(connectWithParams(300));
        // Each variant has 150 rows that tie, and a batch of 7 ends in the middle of the "A" rows.
        // Without a tie-breaker, the next statement could order the ties differently.
        auto model = paramModel(7);
        // Only the statement is replaced; the key columns set by paramModel() stay and complete
        // the order.
        model->setStatement("SELECT * FROM ~JYVPARAM ORDER BY PARAMVARIANTE");
        model->open();
        model->fetchAll();
        QStringList listed = names(*model);
        QCOMPARE(listed.size(), 300);
        QCOMPARE(model->value(0, "PARAMVARIANTE").toString(), QString("A"));
        QCOMPARE(model->value(299, "PARAMVARIANTE").toString(), QString("B"));
        listed.sort();
        listed.removeDuplicates();
        // 300 rows were listed and 300 remain without duplicates, so with 300 in the table none
        // was skipped either.
        QCOMPARE(listed.size(), 300);
    }

    // The expected texts belong to the call batchStatement(40, 20): skip 40 rows, read 20.
    void batchStatementText_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        const QStringList keys{"PARAMNAME", "PARAMVARIANTE"};
        // Only PARAMNAME is appended, because PARAMVARIANTE already takes part in the order. The
        // closing semicolon has to go, or the LIMIT clause would follow it.
        QTest::newRow("sqlite, key completes the order")
            << int(DB_SQLITE) << "SELECT * FROM ~JYVPARAM ORDER BY PARAMVARIANTE;" << keys
            << "SELECT * FROM JYVPARAM ORDER BY PARAMVARIANTE, PARAMNAME LIMIT 20 OFFSET 40";
        // A key column counts as present even with a table prefix and a direction:
        // "j.PARAMVARIANTE desc" matches PARAMVARIANTE, so nothing is added.
        QTest::newRow("mysql, order already unique")
            << int(DB_MYSQL) << "SELECT * FROM ~JYVPARAM ORDER BY PARAMNAME, j.PARAMVARIANTE desc" << keys
            << "SELECT * FROM jyvparam ORDER BY PARAMNAME, j.PARAMVARIANTE desc LIMIT 20 OFFSET 40";
        // Neither the parenthesised ORDER BY nor the quoted one orders the outer statement, so the
        // key is added as a new ORDER BY clause at the end.
        QTest::newRow("order by inside a subquery or literal is not the statement's")
            << int(DB_SQLITE) << "SELECT * FROM T WHERE A IN (SELECT A FROM U ORDER BY A) AND B<>'ORDER BY'"
            << QStringList{"ID"}
            << "SELECT * FROM T WHERE A IN (SELECT A FROM U ORDER BY A) AND B<>'ORDER BY' ORDER BY ID LIMIT "
               "20 "
               "OFFSET 40";
        // SQL Server accepts OFFSET ... FETCH only after an ORDER BY. With neither an order nor a
        // key, a constant order fills that place, and it gives the rows no defined sequence.
        QTest::newRow("mssql without order") << int(DB_MSSQL) << "SELECT * FROM ~LOGINS" << QStringList()
                                             << "SELECT * FROM LOGINS ORDER BY (SELECT NULL) OFFSET 40 ROWS "
                                                "FETCH NEXT 20 ROWS ONLY";
        QTest::newRow("oracle with order")
            << int(DB_ORACLE) << "SELECT * FROM ~LOGINS ORDER BY DATUM" << QStringList{"ID"}
            << "SELECT * FROM LOGINS ORDER BY DATUM, ID OFFSET 40 ROWS FETCH NEXT "
               "20 ROWS ONLY";
    }
    void batchStatementText()
    {
        QFETCH(int, dialect);
        QFETCH(QString, statement);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        // The dialect has to be in effect before the text is built, since it decides the table
        // name's spelling and the paging clause.
        const ScopedSqlDialect scoped(dialect);
        // No connection is needed, because batchStatement() only composes text.
        LazyQueryModel model(nullptr);
        model.setStatement(statement);
        model.setUpdateTable("T", keys);
        QCOMPARE(model.batchStatement(40, 20), expected);
    }

    // The header asks for a sort; the rows only change when the owner sets a new
    // statement, and then they come from the database, not from the rows held.
    void sortAndFilterRunANewStatement_data() { testsupport::addBackendColumn(); }
    void sortAndFilterRunANewStatement()
    {
        QVERIFY(connectWithParams(20));
        // A batch of 5 is smaller than the six rows the filter below leaves, so the result spans
        // two batches.
        auto model = paramModel(5);
        model->setColumns({{"PARAMNAME", "Param.name", 20}, {"PARAMINT1", "Zahl 1", 7}});
        QTableView view;
        view.setModel(model.get());
        view.setSortingEnabled(true);
        model->open();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Attached only now because setSortingEnabled(true) itself triggers a sort; requests from
        // before the click must not count.
        QSignalSpy asked(model.get(), &LazyQueryModel::sortRequested);
        // The point lies five pixels inside the left edge of the second header section, which is
        // PARAMINT1.
        QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(view.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
        QVERIFY(!asked.isEmpty());
        // The signal carries the field name rather than a column number, so the owner can put it
        // into an ORDER BY.
        QCOMPARE(asked.last().at(0).toString(), QString("PARAMINT1"));
        QCOMPARE(model->value(0, "PARAMNAME").toString(), paramName(0));

        // Written past the model: its own copy of P00003 still holds 3, and a filter over the rows
        // held would drop it.
        QVERIFY(testsupport::execSql(database(),
                                     "UPDATE JYVPARAM SET PARAMINT1 = 100 WHERE PARAMNAME = 'P00003'"));
        // The 15 is bound to the placeholder. Numbers 15 to 19 pass the filter, and P00003 with
        // its new value 100 comes first in descending order.
        model->setStatement("SELECT * FROM ~JYVPARAM WHERE PARAMINT1 >= ? ORDER BY PARAMINT1 DESC", {15});
        model->open();
        model->fetchAll();
        QCOMPARE(names(*model), QStringList({"P00003", "P00019", "P00018", "P00017", "P00016", "P00015"}));
        QCOMPARE(model->data(model->index(0, 1)).toString(), QString("100"));
    }

    void hiddenColumnIsReadableButNotShown_data() { testsupport::addBackendColumn(); }
    void hiddenColumnIsReadableButNotShown()
    {
        QVERIFY(connectWithParams(3));
        auto model = paramModel();
        // The fourth value false hides the column: it has no section in the view, yet its field is
        // still read.
        model->setColumns({{"PARAMNAME", "Param.name", 20}, {"PARAMTEXT1", "Text1", 12, false}});
        model->open();
        QCOMPARE(model->columnCount(), 1);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("Param.name"));
        QCOMPARE(model->headerData(0, Qt::Horizontal, kDisplayWidthRole).toInt(), 20);
        // Read by field name from row 0, which open() made current; a hidden field has no column
        // index to ask for.
        QCOMPARE(model->currentValue("PARAMTEXT1").toString(), QString("Text 0"));
        // Takes effect without another open(), and the column appears at its place in the
        // definition, index 1.
        model->setColumnVisible("PARAMTEXT1", true);
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->fieldName(1), QString("PARAMTEXT1"));
        // The field's size, not the display width of 12 given in the column definition.
        QCOMPARE(model->fieldSize("PARAMTEXT1"), 100);
    }

    // An edit typed into the grid posts with bound values: quotes and SQL text are
    // stored as typed, and the row shows what was stored.
    void editInTheGridPostsBoundValues_data() { testsupport::addBackendColumn(); }
    void editInTheGridPostsBoundValues()
    {
        QVERIFY(connectWithParams(3));
        auto model = paramModel();
        // Needed before any edit, because a model is read-only by default.
        model->setEditable(true);
        model->setColumns({{"PARAMNAME", "Param.name", 20}, {"PARAMTEXT1", "Text1", 12}});
        QTableView view;
        view.setModel(model.get());
        model->open();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Row 1 is P00001 with variant "B", and column 1 is PARAMTEXT1; the lookup of the stored
        // value below uses the same key.
        const QModelIndex cell = model->index(1, 1);
        QVERIFY(testsupport::doubleClickIndex(&view, cell));
        // The delegate creates its editor as a child of the viewport, so it can be found only
        // after the double click has opened it.
        auto* editor = view.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // Selecting everything makes the typed text replace "Text 1" instead of being added to it.
        editor->selectAll();
        // The apostrophe would end a quoted literal, and the rest would read as a second statement
        // if the text were pasted into the SQL.
        const QString typed = "O'Neil'); DELETE FROM JYVPARAM; --";
        QTest::keyClicks(editor, typed);
        QSignalSpy failed(model.get(), &LazyQueryModel::cellRefused);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
        // The conditional keeps at(0) from being called on an empty spy when nothing was refused.
        QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.at(0).at(0).toString()));
        QCOMPARE(testsupport::storedParam(database(), "P00001", "B").value_or(QVariant()).toString(), typed);
        QCOMPARE(model->data(cell).toString(), typed);
        // Another row is still there, so the DELETE in the typed text was stored and not run.
        QCOMPARE(testsupport::paramRowCount(database(), "P00000"), 1);
    }

    // Refused writes leave the stored rows and the rows shown as they were and say why.
    void refusedWritesKeepRows_data() { testsupport::addBackendColumn(); }
    void refusedWritesKeepRows()
    {
        QVERIFY(connectWithParams(3));
        auto model = paramModel();
        model->setEditable(true);
        model->open();
        // An over-long value is refused by the column's width: typed, before it is
        // written; written, by the database.
        QSignalSpy tooLong(model.get(), &LazyQueryModel::cellRefused);
        // 61 characters are one more than the field takes. setData() answers false and gives the
        // reason through cellRefused, as a view's delegate cannot handle an exception.
        QVERIFY(!model->setData(model->index(1, model->columnOfField("PARAMTEXT2")), QString(61, 'x')));
        // value(0) yields an empty default if no signal came, so the comparison fails normally
        // instead of reading out of range.
        QCOMPARE(tooLong.value(0).value(0).toString(),
                 notStoredText(QString("Die Eingabe \"PARAMTEXT2\" ist zu lang: höchstens 60 Zeichen.")));
        // updateRow() reports by exception, unlike setData(). PARAMTEXT2 was never filled, so the
        // row must still show null afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError, model->updateRow(1, {{"PARAMTEXT2", QString(61, 'x')}}));
        QVERIFY(model->value(1, "PARAMTEXT2").isNull());
        // The condition 1=1 refuses every update and delete on the table. Set up only after the
        // length checks, so those refusals cannot come from here.
        QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Update, "1=1"));
        QVERIFY(testsupport::refuseStatement(database(), "JYVPARAM", WriteKind::Delete, "1=1"));

        // A second spy, since the first already holds the refusal for length and the count of 1
        // below is meant for this write alone.
        QSignalSpy failed(model.get(), &LazyQueryModel::cellRefused);
        QVERIFY(!model->setData(model->index(0, model->columnOfField("PARAMTEXT1")), "neu"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(),
                 notStoredText(QString::fromUtf8(testsupport::kRefusedByTrigger)));
        QCOMPARE(model->value(0, "PARAMTEXT1").toString(), QString("Text 0"));

        // The row may leave the model only after the database has deleted it, so a refused delete
        // keeps all three rows.
        QVERIFY_THROWS_EXCEPTION(DbError, model->deleteRow(2));
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(testsupport::storedParam(database(), "P00000", "A").value_or(QVariant()).toString(),
                 QString("Text 0"));
        QCOMPARE(testsupport::paramRowCount(database(), "P00002"), 1);
    }

    void deleteOfARowGoneMeanwhileFails_data() { testsupport::addBackendColumn(); }
    void deleteOfARowGoneMeanwhileFails()
    {
        QVERIFY(connectWithParams(3));
        auto model = paramModel();
        model->setEditable(true);
        model->open();
        // Removes the row past the model, which goes on showing P00001 in row 1.
        QVERIFY(testsupport::execSql(database(), "DELETE FROM JYVPARAM WHERE PARAMNAME = 'P00001'"));
        // No stored row matches the key any more. Both the delete and the update treat that as an
        // error rather than as success, and the outdated row stays listed.
        QVERIFY_THROWS_EXCEPTION(DbError, model->deleteRow(1));
        QVERIFY_THROWS_EXCEPTION(DbError, model->updateRow(1, {{"PARAMTEXT1", "x"}}));
        QCOMPARE(model->rowCount(), 3);

        model->setCurrentRow(2);
        // Attached after setCurrentRow(), so the only change counted is the one the delete causes.
        QSignalSpy moved(model.get(), &LazyQueryModel::currentRowChanged);
        model->deleteRow(2);
        QCOMPARE(names(*model), QStringList({"P00000", "P00001"}));
        // The last row was current and is gone, so the row before it takes over, announced by
        // exactly one signal.
        QCOMPARE(model->currentRow(), 1);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(testsupport::paramRowCount(database(), "P00002"), 0);
    }

    // A refresh finds the current row by its key, also when rows came before it or
    // it now lies in a later batch.
    void refreshKeepsTheCurrentRow_data() { testsupport::addBackendColumn(); }
    void refreshKeepsTheCurrentRow()
    {
        QVERIFY(connectWithParams(30));
        auto model = paramModel(10);
        model->setEditable(true);
        model->open();
        model->setCurrentRow(8);
        QList<QVariantList> earlier;
        // "A0" to "A4" sort before every "P" name and push the current row from 8 to 13.
        for (int i = 0; i < 5; ++i)
            earlier.append({QStringLiteral("A%1").arg(i), "X"});
        QVERIFY(testsupport::insertRows(database(), "JYVPARAM", {"PARAMNAME", "PARAMVARIANTE"}, earlier));
        model->refresh();
        QCOMPARE(model->currentValue("PARAMNAME").toString(), paramName(8));
        QCOMPARE(model->currentRow(), 13);
        // The table now has 35 rows. Row 13 lies in the second batch of 10, and the refresh must
        // stop before reading the whole table.
        QVERIFY(model->fetchedRowCount() < 35);

        // The current row gone: the same position.
        QVERIFY(testsupport::execSql(database(), "DELETE FROM JYVPARAM WHERE PARAMNAME = 'P00008'"));
        model->refresh();
        QCOMPARE(model->currentRow(), 13);
        // Five "A" rows and P00000 to P00007 fill positions 0 to 12, so position 13 now holds
        // P00009.
        QCOMPARE(model->currentValue("PARAMNAME").toString(), paramName(9));

        // locate ignoring case reads further batches.
        const int row = model->locate({"PARAMNAME", "PARAMVARIANTE"}, {"p00029", "b"}, Qt::CaseInsensitive);
        // Number 29 is odd, hence variant "b" in the search. Both key fields are compared without
        // regard to case.
        QCOMPARE(model->value(row, "PARAMNAME").toString(), paramName(29));
        QCOMPARE(model->locate({"PARAMNAME"}, {"nicht da"}), -1);
    }

    // A prefix found in a later batch, ignoring case or not.
    void locatePrefixReadsFurtherBatches_data() { testsupport::addBackendColumn(); }
    void locatePrefixReadsFurtherBatches()
    {
        QVERIFY(connectWithParams(30));
        auto model = paramModel(10);
        model->open();
        // P00020 to P00029 all match; the first of them is returned, row 20, which lies in the
        // third batch.
        const int row = model->locatePrefix("PARAMNAME", "p0002", Qt::CaseInsensitive);
        QCOMPARE(model->value(row, "PARAMNAME").toString(), paramName(20));
        // Case counts unless stated otherwise, so the lower-case prefix finds nothing.
        QCOMPARE(model->locatePrefix("PARAMNAME", "p0002"), -1);
        QCOMPARE(model->locatePrefix("PARAMNAME", "P0000"), 0);
        // A field the statement does not return gives -1 instead of an exception.
        QCOMPARE(model->locatePrefix("KEINFELD", "P"), -1);
    }

    void insertRecordShowsTheNewRow_data() { testsupport::addBackendColumn(); }
    void insertRecordShowsTheNewRow()
    {
        QVERIFY(connectWithParams(30));
        auto model = paramModel(10);
        model->setEditable(true);
        model->open();
        // The name sorts after P00025 in row 25 and before P00026, so the new row is 26, beyond
        // the first batch of 10. The call returns that row and makes it current; the empty
        // QVariant is stored as NULL.
        const int row = model->insertRecord({{"PARAMNAME", "P00025X"},
                                             {"PARAMVARIANTE", "Z"},
                                             {"PARAMTEXT1", "neu"},
                                             {"PARAMINT2", QVariant()}});
        QCOMPARE(row, 26);
        QCOMPARE(model->currentRow(), 26);
        QCOMPARE(model->currentValue("PARAMTEXT1").toString(), QString("neu"));
        QVERIFY(model->currentValue("PARAMINT2").isNull());
        // A duplicate key is refused and shows nothing new.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 model->insertRecord({{"PARAMNAME", "P00001"}, {"PARAMVARIANTE", "B"}}));
        // P00001 with variant "B" already exists, so the count must stay at one.
        QCOMPARE(testsupport::paramRowCount(database(), "P00001"), 1);
    }

    // Reading to the end, and finding a row not read yet, run the statement once from
    // the rows held on: never batch after batch.
    void wholeReadsRunOneStatement_data() { testsupport::addBackendColumn(); }
    void wholeReadsRunOneStatement()
    {
        QVERIFY(connectWithParams(1000));
        QStringList all;
        for (int i = 0; i < 1000; ++i)
            all.append(paramName(i));
        auto model = paramModel(50);
        model->open();
        // Created after open(), so the select for the first batch is not counted.
        testsupport::StatementCounter counter(database());
        model->fetchAll();
        // The remaining 950 rows come from a single select, where batches of 50 would have taken
        // 19.
        QCOMPARE(counter.selects(), 1);
        QCOMPARE(names(*model), all);
        QVERIFY(!model->canFetchMore());

        // Opening again drops back to the first batch, so each search below starts with 50 rows
        // held. The counter is reset after it for the same reason as above.
        model->open();
        counter.reset();
        QCOMPARE(model->locate({"PARAMNAME", "PARAMVARIANTE"}, {"p00999", "b"}, Qt::CaseInsensitive), 999);
        QCOMPARE(counter.selects(), 1);

        // A row in the middle: the read stops a batch after it, and the rows after it
        // follow as before, each once.
        model->open();
        counter.reset();
        QCOMPARE(model->locate({"PARAMNAME"}, {paramName(400)}), 400);
        QCOMPARE(counter.selects(), 1);
        // Row 400 is the 401st row; one batch of 50 after it makes 451.
        QCOMPARE(model->fetchedRowCount(), 451);
        QVERIFY(model->canFetchMore());
        model->fetchAll();
        // The second read continues at row 451; an overlap or a gap at that point would change the
        // list.
        QCOMPARE(names(*model), all);

        // A row that is not there costs one read too.
        model->open();
        counter.reset();
        QCOMPARE(model->locate({"PARAMNAME"}, {"P99999"}), -1);
        QCOMPARE(counter.selects(), 1);
        // Only the end of the data proves that a name is missing, so the failed search leaves all
        // rows held.
        QCOMPARE(model->rowCount(), 1000);

        // The same for a prefix.
        model->open();
        counter.reset();
        QCOMPARE(model->locatePrefix("PARAMNAME", "P9"), -1);
        QCOMPARE(counter.selects(), 1);
        // All rows are held after the search for "P9", so this one is answered from memory and the
        // counter stays at 1.
        QCOMPARE(model->locatePrefix("PARAMNAME", "p0099", Qt::CaseInsensitive), 990);
        QCOMPARE(counter.selects(), 1);
    }

    // A read that fails stops the reading and says so: the view's batch reports it,
    // a whole read throws the database's text, the rows read stay; once the table can
    // be read again, the whole read completes the rows.
    void aFailedReadIsReported_data() { testsupport::addBackendColumn(); }
    void aFailedReadIsReported()
    {
        QVERIFY(connectWithParams(120));
        auto model = paramModel(50);
        model->open();
        QSignalSpy failed(model.get(), &LazyQueryModel::failed);
        // Renaming the table makes the next read fail on both backends, while the 50 rows already
        // read remain in the model.
        QVERIFY(testsupport::execSql(database(), "ALTER TABLE JYVPARAM RENAME TO JYVPARAM_WEG"));

        // A view calls fetchMore() while it scrolls and has no way to catch an exception, so the
        // failure arrives as a signal.
        model->fetchMore();
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.at(0).at(0).toString().contains("JYVPARAM", Qt::CaseInsensitive),
                 qPrintable(failed.at(0).at(0).toString()));
        QVERIFY(model->readFailed());
        QCOMPARE(model->readError(), failed.at(0).at(0).toString());
        // After a failure the model offers no more rows, which keeps a view from sending the
        // failing statement again at every scroll.
        QVERIFY(!model->canFetchMore());
        QCOMPARE(model->rowCount(), 50);

        // An explicit whole read or search tries again despite the earlier failure, and throws
        // because its caller needs all the rows.
        QVERIFY_THROWS_EXCEPTION(DbError, model->fetchAll());
        QVERIFY_THROWS_EXCEPTION(DbError, model->locate({"PARAMNAME"}, {paramName(100)}));
        QVERIFY(model->readFailed());
        QCOMPARE(model->rowCount(), 50);

        QVERIFY(testsupport::execSql(database(), "ALTER TABLE JYVPARAM_WEG RENAME TO JYVPARAM"));
        // Continues after the 50 rows held, up to 120, and a successful read clears the failure
        // state.
        model->fetchAll();
        QVERIFY(!model->readFailed());
        QCOMPARE(model->rowCount(), 120);
        QCOMPARE(model->value(119, "PARAMNAME").toString(), paramName(119));
    }

    // On SQLite a row can fail while it is read: the rows before it stay, in order.
    void aReadFailingInTheMiddleKeepsTheRowsBefore()
    {
        QVERIFY(connectSqliteWithParams(100));
        LazyQueryModel model(m_db.dm->ADOConnection1);
        model.setBatchSize(10);
        // abs() of the smallest integer overflows: an error raised by row 70.
        model.setStatement("SELECT PARAMNAME, CASE WHEN PARAMINT1 >= 70 THEN abs(-9223372036854775807 - 1) "
                           "ELSE 0 END AS X FROM ~JYVPARAM ORDER BY PARAMNAME");
        // Succeeds, because the first batch ends at row 9 and never evaluates the failing
        // expression.
        model.open();
        try {
            model.fetchAll();
            // Reached only if nothing was thrown; without it the test would go on as if the error
            // had occurred.
            QFAIL("the read did not fail");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains("overflow", Qt::CaseInsensitive), qPrintable(e.text()));
        }
        QVERIFY(model.readFailed());
        // Rows 0 to 69 remain: ten from open() and the sixty the failing statement delivered
        // before row 70.
        QCOMPARE(model.rowCount(), 70);
        QCOMPARE(model.value(69, "PARAMNAME").toString(), paramName(69));
    }

    // Another program deletes a row and inserts one while the grid shows its first rows:
    // a whole read (an export) lists exactly the rows of the table, each once.
    void wholeReadIsOneMomentWhileAnotherProgramWrites_data() { testsupport::addBackendColumn(); }
    void wholeReadIsOneMomentWhileAnotherProgramWrites()
    {
        QVERIFY(connectWithParams(400));
        auto model = paramModel(50);
        QTableView view;
        view.setModel(model.get());
        model->open();
        model->fetchMore(); // 100 rows shown
        QCOMPARE(model->rowCount(), 100);
        // Row 60 is P00060; the delete below removes a row above it.
        model->setCurrentRow(60);
        {
            // A second connection plays the other program. The inner block destroys the query and
            // the connection object before removeDatabase(), which Qt requires to be called with
            // neither still in use.
            QSqlDatabase other = QSqlDatabase::cloneDatabase(database(), "otherProgram");
            QVERIFY2(other.open(), qPrintable(other.lastError().text()));
            QSqlQuery write(other);
            // P00010 is among the 100 rows held. Simply reading on from offset 100 would keep this
            // deleted row and skip P00100, which has moved up to position 99.
            QVERIFY(write.exec("DELETE FROM JYVPARAM WHERE PARAMNAME = 'P00010'"));
            // This name sorts after P00150, beyond the rows held, so only a read of the table can
            // bring it in.
            QVERIFY(write.exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMINT1) "
                               "VALUES ('P00150X', 'A', 0)"));
        }
        QSqlDatabase::removeDatabase("otherProgram");

        const std::optional<GridExportData> exported = gridExportData(&view);
        QVERIFY(exported);
        QStringList stored;
        // The reference list comes straight from the table, in the order of the model's statement.
        QSqlQuery read(database());
        QVERIFY(read.exec("SELECT PARAMNAME FROM JYVPARAM ORDER BY PARAMNAME, PARAMVARIANTE"));
        while (read.next())
            stored << read.value(0).toString();
        QStringList listed;
        for (const QStringList& row : exported->rows)
            listed << row.at(0);
        QCOMPARE(listed, stored);
        QCOMPARE(names(*model), stored);
        // The current row is still the row it was, one place up now.
        QCOMPARE(model->currentRow(), 59);
        QCOMPARE(model->currentValue("PARAMNAME").toString(), paramName(60));
    }

    // Ctrl+End on a lazily read list goes to its last row: every row is read first.
    void ctrlEndReachesTheLastRow()
    {
        QVERIFY(connectSqliteWithParams(10000));
        auto model = paramModel(100);
        QTableView view;
        view.resize(400, 300);
        view.setModel(model.get());
        // Ties the view's current index to the model's current row; the check of currentValue()
        // after the key press depends on it.
        followCurrentRow(&view, model.get());
        reachEndReadsAllRows(&view);
        model->open();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        // Gives the key press a defined starting point in the first row.
        view.setCurrentIndex(model->index(0, 0));
        // With only the first batch of 100 held, the view alone would stop at row 99. All rows
        // have to be there before it works out the last one.
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(model->rowCount(), 10000);
        QCOMPARE(view.currentIndex().row(), 9999);
        QCOMPARE(model->currentValue("PARAMNAME").toString(), paramName(9999));

        // The scroll bar's end command does the same on a list read afresh.
        model->open();
        QCOMPARE(model->rowCount(), 100);
        // Sends the scroll bar's own end command. Setting the value to the maximum, as in the
        // first test, only brings in one batch at a time.
        view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(model->rowCount(), 10000);
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    }

    // A cancelled whole read leaves the rows held as they were.
    void cancelledWholeReadKeepsTheRows_data() { testsupport::addBackendColumn(); }
    void cancelledWholeReadKeepsTheRows()
    {
        QVERIFY(connectWithParams(1000));
        // Takes the place of the real user interface, so the progress window can be answered
        // without a user.
        testsupport::ScopedFakeUi ui;
        auto model = paramModel(50);
        model->open();
        ui->expectProgress(2);
        // Cancelling is reported by the return value false, not by an exception and not as a read
        // failure.
        QVERIFY(!model->fetchAll());
        QCOMPARE(model->rowCount(), 50);
        // The model must still offer the remaining rows; a cancel is not the end of the data.
        QVERIFY(model->canFetchMore());
        QCOMPARE(ui->progressWindowCount(), 1);
        // Runs through to the end this time, starting from the same 50 rows.
        QVERIFY(model->fetchAll());
        QCOMPARE(model->rowCount(), 1000);
    }

    // A refresh reads again in place: the current row stays on its row, the view where it was.
    void refreshKeepsTheRowAndTheScrollPosition_data() { testsupport::addBackendColumn(); }
    void refreshKeepsTheRowAndTheScrollPosition()
    {
        QVERIFY(connectWithParams(600));
        auto model = paramModel(100);
        QTableView view;
        view.resize(400, 300);
        view.setModel(model.get());
        followCurrentRow(&view, model.get());
        model->open();
        // Two more batches make 300 rows held, so the refresh has several batches to restore.
        model->fetchMore();
        model->fetchMore();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(model->index(150, 0));
        // Set after the current index, because choosing an index scrolls to it. Position 240 is
        // well away from row 150, so a refresh that scrolled to the current row would be noticed.
        view.verticalScrollBar()->setValue(240);
        QVERIFY(testsupport::execSql(database(), "DELETE FROM JYVPARAM WHERE PARAMNAME = 'P00003'"));
        model->refresh();
        // As many rows as before are read again; 599 remain in the table, so the batch count alone
        // does not limit this.
        QCOMPARE(model->rowCount(), 300);
        QCOMPARE(model->currentValue("PARAMNAME").toString(), paramName(150));
        // P00003 lay above the current row, so P00150 moves from 150 to 149.
        QCOMPARE(view.currentIndex().row(), 149);
        QCOMPARE(view.verticalScrollBar()->value(), 240);
    }

    // A statement left empty (its owner never set it, e.g. after a refused read) is
    // refused before anything is sent: no " ORDER BY <key> LIMIT ..." reaches the
    // database, the reason is German, and an insert writes nothing.
    void anEmptyStatementIsRefusedUnsent_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("statement");
        // Blanks, line breaks and semicolons alone count as no statement, just like one that was
        // never set.
        const QList<std::pair<const char*, QString>> statements{{"never set", QString()},
                                                                {"blanks", "   "},
                                                                {"a semicolon", ";"},
                                                                {"semicolons, lines", " ;\r\n; "}};
        // Every backend is combined with every statement, and both names form the row's label.
        for (const QString& backend : testsupport::testBackends()) {
            for (const auto& [name, statement] : statements)
                QTest::addRow("%s, %s", qPrintable(backend), name) << backend << statement;
        }
    }
    void anEmptyStatementIsRefusedUnsent()
    {
        // Fetches the "backend" column itself, so only the statement is fetched here.
        QVERIFY(connectWithParams(3));
        QFETCH(QString, statement);
        LazyQueryModel model(m_db.dm->ADOConnection1);
        model.setStatement(statement);
        model.setUpdateTable("~JYVPARAM", {"PARAMNAME", "PARAMVARIANTE"});
        model.setEditable(true);
        // Without a statement the batch text is empty as well, although key columns are set that
        // could otherwise form an ORDER BY.
        QCOMPARE(model.batchStatement(0, 50), QString());

        // Counts from before open(), so the check for zero selects covers the whole attempt.
        testsupport::StatementCounter counter(database());
        try {
            model.open();
            QFAIL("an empty statement was run");
        } catch (const DbError& e) {
            QVERIFY2(e.text().startsWith(QStringLiteral("Für die Tabelle ist keine Abfrage")),
                     qPrintable(e.text()));
            QVERIFY2(!e.text().contains("ORDER", Qt::CaseInsensitive), qPrintable(e.text()));
        }
        QVERIFY(!model.isOpen());
        QVERIFY(model.readFailed());
        QCOMPARE(counter.selects(), 0);

        // The insert has to fail before it writes, since the model has no statement with which to
        // show the new row. The table is checked directly for that.
        QVERIFY_THROWS_EXCEPTION(DbError, model.insertRecord({{"PARAMNAME", "NEU"}, {"PARAMVARIANTE", "A"}}));
        QCOMPARE(testsupport::paramRowCount(database(), "NEU"), 0);
        QCOMPARE(testsupport::paramRowCount(database(), paramName(0)), 1);
    }

    void readOnlyByDefaultAndErrorsOnOpen_data() { testsupport::addBackendColumn(); }
    void readOnlyByDefaultAndErrorsOnOpen()
    {
        QVERIFY(connectWithParams(3));
        LazyQueryModel model(m_db.dm->ADOConnection1);
        model.setStatement(kAllParams);
        model.open();
        // Neither setEditable() nor an update table was given, so the cells lack the editable
        // flag.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        // The refusal takes the same two forms as elsewhere: setData() returns false, deleteRow()
        // throws.
        QVERIFY(!model.setData(model.index(0, 0), "x"));
        QVERIFY_THROWS_EXCEPTION(DbError, model.deleteRow(0));

        // The model still holds three rows from the first statement. A failed open() must drop
        // them, unlike a failed later batch, which keeps the rows read; the current row falls back
        // to -1.
        model.setStatement("SELECT * FROM ~GIBTESNICHT");
        QVERIFY_THROWS_EXCEPTION(DbError, model.open());
        QVERIFY(!model.isOpen());
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.currentRow(), -1);
    }
};

QNADMIN_TEST_MAIN(TestLazyQueryModel)
#include "tst_lazyquerymodel.moc"
