// The editable grid kit: the model over one table on SQLite and MariaDB, driven
// through its grid view, and the Windows colour values.
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
#include "lib/db/FieldText.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/WindowsColor.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/GridInput.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

namespace {

// Each value picks one branch of the switch in steps(). steps_data() pairs it with the rows,
// current row, error and pending row expected afterwards, so a new value needs both a branch and a
// data row.
enum class Step
{
    EditAndLeaveRow,
    InsertAndSave,
    DeleteRow,
    CancelEdit,
    RefusedPost,
    DeleteRowGoneElsewhere,
    DeleteUnsavedNewRow,
};

} // namespace
// addColumn<Step> and QFETCH carry the value through the meta-type system, which needs this
// declaration. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace and before the first use.
Q_DECLARE_METATYPE(Step)

class TestEditableGrid : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;
    // The model is given this query as a plain pointer, so the query has to outlive it. cleanup()
    // keeps to that order.
    std::unique_ptr<AdoQuery> m_query;
    std::unique_ptr<EditableGridView> m_view;
    std::unique_ptr<EditableGridModel> m_model;

    // The returned handle refers to the data module's own connection, so fixture statements and
    // checks run on the connection the grid uses. Needs a connected m_db.
    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    // A failing statement marks the test as failed, but QVERIFY2 returns from this helper only and
    // the caller runs on. A fixture with a broken INSERT therefore still opens its grid.
    void exec(const QString& sql)
    {
        QSqlQuery q(database());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    // Reads the table with a query of its own, past the model, so a pending edit does not show
    // here. Ordering by ID makes positions comparable with the expected lists. If the SELECT
    // fails, the error text comes back as the only entry and appears in the failed comparison.
    QStringList stored()
    {
        QStringList texts;
        QSqlQuery q(database());
        if (!q.exec("SELECT RepaGrundText FROM repagrund ORDER BY ID"))
            return {q.lastError().text()};
        while (q.next())
            texts.append(q.value(0).toString());
        return texts;
    }

    // The grid over repagrund with the rows A, B, C.
    bool openGrid()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        if (!m_db.dm)
            return false;
        // The rows get their IDs from the database in this order, which is what puts A, B and C at
        // the grid rows 0, 1 and 2 that the tests address.
        for (const char* text : {"A", "B", "C"})
            exec(QStringLiteral("INSERT INTO repagrund (RepaGrundText) VALUES ('%1')").arg(text));
        m_query = std::make_unique<AdoQuery>();
        m_query->setConnection(m_db.dm->ADOConnection1);
        m_query->SQL().add("SELECT * FROM repagrund ORDER BY ID");
        EditableColumn id("ID", "ID");
        id.readOnly = true;
        m_model = std::make_unique<EditableGridModel>(m_query.get(), "repagrund", QStringList{"ID"},
                                                      QList<EditableColumn>{id, {"RepaGrundText", "Grund"}});
        m_view = std::make_unique<EditableGridView>();
        m_view->setGridModel(m_model.get());
        m_model->open();
        m_view->show();
        return true;
    }

    // Column 1 because ID takes column 0. The index is built afresh on each call and means a
    // position, not a record: after insertRow() above B, text(1) is the new row and B is text(2).
    QModelIndex text(int row) const { return m_model->index(row, 1); }

    // The grid over the parameter rows "PROV"/"1" and "PROV"/"2" with their decimal
    // PARAMFLOAT1 (decimal(19,4)) as the column "Prov.%".
    bool openDecimalGrid()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectDataModule(backend);
        if (!m_db.dm)
            return false;
        exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMFLOAT1) VALUES ('PROV', '1', 2.5)");
        exec("INSERT INTO JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMFLOAT1) VALUES ('PROV', '2', 7)");
        m_query = std::make_unique<AdoQuery>();
        m_query->setConnection(m_db.dm->ADOConnection1);
        // PARAMNAME has no grid column, but it is half of the key given to the model below, so the
        // query has to select it.
        m_query->SQL().add(
            "SELECT PARAMNAME, PARAMVARIANTE, PARAMFLOAT1 FROM JYVPARAM ORDER BY PARAMVARIANTE");
        EditableColumn variant("PARAMVARIANTE", "Nr.");
        variant.readOnly = true;
        m_model = std::make_unique<EditableGridModel>(
            m_query.get(), "JYVPARAM", QStringList{"PARAMNAME", "PARAMVARIANTE"},
            QList<EditableColumn>{variant, {"PARAMFLOAT1", "Prov.%"}});
        m_view = std::make_unique<EditableGridView>();
        m_view->setGridModel(m_model.get());
        m_model->open();
        m_view->show();
        return true;
    }
    // The stored rates as the database holds them, every digit ("C" notation).
    QStringList storedRates()
    {
        QSqlQuery q(database());
        // Has to be set before the SELECT runs. It asks the driver for numbers as text; as a
        // double, a value of nineteen digits would already have lost its last ones before the
        // comparison.
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!q.exec("SELECT PARAMVARIANTE, PARAMFLOAT1 FROM JYVPARAM ORDER BY PARAMVARIANTE"))
            return {q.lastError().text()};
        QStringList rates;
        // A NULL rate gives "1|", which stays distinct from a stored zero, "1|0". Trimming drops
        // trailing zeros, so 2.5000 and 2.5 both compare as "2.5" whichever scale the backend
        // returns.
        while (q.next())
            rates.append(q.value(0).toString() + '|' +
                         (q.value(1).isNull() ? QString() : trimDecimalText(q.value(1).toString())));
        return rates;
    }

private Q_SLOTS:
    // Global data: every test function runs once per backend row, and QFETCH_GLOBAL reads the
    // current one.
    void initTestCase_data() { testsupport::addBackendColumn(); }
    // Runs after every data row, also a failed one. Users go before what they use: the view before
    // its model, the model before its query, the query before the connection. Tests that work with
    // local objects leave the first three empty, and resetting those does nothing.
    void cleanup()
    {
        m_view.reset();
        m_model.reset();
        m_query.reset();
        m_db.dm.reset();
    }

    void steps_data();
    void steps();
    void checksBeforePost();
    void typingTwiceIntoOneCell();
    void storedValueBesideTyped();
    void colourCellChoosesWindowsValue();
    void textColourOfRow();
    void windowsColours_data();
    void windowsColours();
    void decimalTypedIntoCell_data();
    void decimalTypedIntoCell();
    void nineteenDigitsReadBackExactly();
};

void TestEditableGrid::steps_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("rows");
    // Checked against both the model's current row and the view's.
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("error"); // a part of the error shown; empty: none
    QTest::addColumn<int>("pending");   // pending row afterwards (-1: none)
    QTest::newRow("edit, then leave the row")
        << Step::EditAndLeaveRow << QStringList{"A2", "B", "C"} << 2 << "" << -1;
    // The saved new row stays current: found again by the identity it got.
    QTest::newRow("insert and save") << Step::InsertAndSave << QStringList{"A", "B", "C", "N"} << 3 << ""
                                     << -1;
    // C moves up into the place of the deleted B, so the current row stays 1.
    QTest::newRow("delete") << Step::DeleteRow << QStringList{"A", "C"} << 1 << "" << -1;
    QTest::newRow("cancel") << Step::CancelEdit << QStringList{"A", "B", "C"} << 0 << "" << -1;
    // The step tries to move to row 2. Row 0 has to stay current and pending, with the table
    // unchanged.
    QTest::newRow("refused post") << Step::RefusedPost << QStringList{"A", "B", "C"} << 0 << "abgelehnt" << 0;
    QTest::newRow("delete of a row gone meanwhile")
        << Step::DeleteRowGoneElsewhere << QStringList{"A", "C"} << 1 << "nicht gefunden" << -1;
    QTest::newRow("delete of a new row not saved")
        << Step::DeleteUnsavedNewRow << QStringList{"A", "B", "C"} << 1 << "" << -1;
}

// Runs one step on a fresh grid, then applies the same checks to all of them: the table, the
// pending row, the current row on both sides and the messages shown.
void TestEditableGrid::steps()
{
    QFETCH(Step, step);
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    QFETCH(QString, error);
    QFETCH(int, pending);
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    QVERIFY(openGrid());
    // The answer has to be queued before the step, because the message box is opened while the
    // step is still running.
    if (!error.isEmpty())
        ui->expectMessage(mrOk, error, MsgDlgType::Error);

    switch (step) {
    case Step::EditAndLeaveRow:
        QVERIFY(m_model->setData(text(0), "A2"));
        QCOMPARE(stored().at(0), "A"); // nothing written while the row is pending
        // Leaving the row is the only save in this case; no post is called. The check of stored()
        // after the switch proves that the move wrote A2.
        m_view->setCurrentIndex(text(2));
        break;
    case Step::InsertAndSave:
        m_view->setCurrentIndex(text(1));
        // The new row opens at the current position, so it becomes row 1 and B slides to row 2.
        // Once saved, it sorts by its new ID to the end, which is why the data row expects 3 as
        // the current row.
        m_model->insertRow();
        QCOMPARE(m_model->rowCount(), 4);
        QCOMPARE(m_model->pendingRow(), 1);
        QVERIFY(m_model->setData(text(1), "N"));
        QVERIFY(m_view->postPending());
        break;
    case Step::DeleteRow:
        m_view->setCurrentIndex(text(1));
        QVERIFY(m_view->run([this] { m_model->deleteCurrent(); }));
        break;
    case Step::CancelEdit:
        QVERIFY(m_model->setData(text(0), "X"));
        m_view->setFocus();
        // The key goes to the view itself, since setData() opened no editor. Escape therefore has
        // to drop the whole pending row, not just close a cell.
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        break;
    case Step::RefusedPost: {
        // The condition catches only an update that writes VERBOTEN, so the refusal comes from the
        // database during the post. Its text has to contain the error part given in steps_data().
        QVERIFY(testsupport::refuseStatement(database(), "repagrund", testsupport::WriteKind::Update,
                                             "NEW.RepaGrundText = 'VERBOTEN'", "abgelehnt"));
        QVERIFY(m_model->setData(text(0), "VERBOTEN"));
        // A real click on another row, to take the same path as a user. The checks below then
        // demand that neither the model nor the view has moved.
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(text(2)).center());
        break;
    }
    case Step::DeleteRowGoneElsewhere:
        // Deleted behind the model's back: the grid still shows three rows, so text(1) still
        // points at B. The failed delete must also refresh the grid, leaving C as row 1.
        exec("DELETE FROM repagrund WHERE RepaGrundText = 'B'");
        m_view->setCurrentIndex(text(1));
        QVERIFY(!m_view->run([this] { m_model->deleteCurrent(); }));
        break;
    case Step::DeleteUnsavedNewRow:
        m_view->setCurrentIndex(text(1));
        m_model->insertRow();
        QVERIFY(m_model->setData(text(1), "N"));
        // The new row was never written, so the table must keep all three rows, and B is back at
        // row 1.
        QVERIFY(m_view->run([this] { m_model->deleteCurrent(); }));
        break;
    }

    QCOMPARE(stored(), rows);
    QCOMPARE(m_model->pendingRow(), pending);
    QCOMPARE(m_model->currentRow(), current);
    // The model and the view each report a current row; a refused or repeated move could leave
    // them apart, so both are compared.
    QCOMPARE(m_view->currentIndex().row(), current);
    if (step == Step::RefusedPost)
        QCOMPARE(m_model->data(text(0)).toString(), "VERBOTEN"); // the typed value is kept
    QVERIFY(ui->verifyAllConsumed());
}

// Required cells and over-long texts are refused before anything is written.
void TestEditableGrid::checksBeforePost()
{
    ScopedFakeUi ui;
    QVERIFY(openGrid());
    EditableColumn reason("RepaGrundText", "Grund");
    reason.requiredMessage = "Grund fehlt!";
    reason.upperCase = true;
    // A second model over the same query with the text as its only column: here the text is column
    // 0, while in m_model it is column 1.
    EditableGridModel model(m_query.get(), "repagrund", {"ID"}, {reason});
    model.open();
    QVERIFY(model.setData(model.index(0, 0), "klein"));
    QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toString(), "KLEIN");
    QVERIFY(model.setData(model.index(0, 0), ""));
    // The empty text was accepted by setData(); the required check comes only with the post.
    // Calling post() directly throws instead of showing a message, so none is queued here. The row
    // stays pending for correction.
    QVERIFY_THROWS_EXCEPTION(DbError, model.post());
    QVERIFY(model.hasPending());

    ui->expectMessage(mrOk, "zu lang", MsgDlgType::Error);
    // Length is checked earlier than the required text: setData() itself shows the error and
    // returns false.
    QVERIFY(!m_model->setData(text(1), QString(51, QLatin1Char('x'))));
    QCOMPARE(stored(), (QStringList{"A", "B", "C"}));
    QVERIFY(ui->verifyAllConsumed());
}

// One cell typed into twice, with a pause: the second click lands on the current,
// selected cell, where a click only starts the delayed edit; the typing reaches an
// editor all the same.
void TestEditableGrid::typingTwiceIntoOneCell()
{
    ScopedFakeUi ui;
    QVERIFY(openGrid());
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    for (const QString typed : {"A2", "A3"}) {
        // Waiting past the double-click interval keeps the second round's click from joining the
        // first into a double click, which could open the editor another way and hide the case
        // under test.
        QTest::qWait(QApplication::doubleClickInterval() + 100); // a person's pause
        QLineEdit* editor = testsupport::typeIntoCell(m_view.get(), 0, 1, typed);
        QVERIFY2(editor, qPrintable(typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_model->data(text(0)).toString(), typed); // the delegate commits queued
        // The cell has to remain current and selected after Return; the second round depends on
        // starting from exactly that state.
        QCOMPARE(m_view->currentIndex(), text(0));
        QVERIFY(m_view->selectionModel()->isSelected(text(0)));
    }
    QVERIFY(m_view->postPending());
    // Both edits belonged to one pending row, so a single post writes only the last text.
    QCOMPARE(stored(), (QStringList{"A3", "B", "C"}));
    QVERIFY(ui->verifyAllConsumed());
}

// While a row is edited, its stored value stays apart from the typed one (a check before
// the post tells them apart); a new row has none; after the post the typed one is stored.
void TestEditableGrid::storedValueBesideTyped()
{
    ScopedFakeUi ui;
    QVERIFY(openGrid());
    QVERIFY(m_model->setData(text(1), "B neu"));
    QCOMPARE(m_model->fieldValue(1, "RepaGrundText").toString(), QStringLiteral("B neu"));
    QCOMPARE(m_model->storedFieldValue(1, "RepaGrundText").toString(), QStringLiteral("B"));
    QCOMPARE(m_model->storedFieldValue(2, "RepaGrundText").toString(), QStringLiteral("C"));
    QVERIFY(m_view->postPending());
    QCOMPARE(m_model->storedFieldValue(1, "RepaGrundText").toString(), QStringLiteral("B neu"));
    m_model->appendRow();
    const int added = m_model->pendingRow();
    QVERIFY(m_model->storedFieldValue(added, "RepaGrundText").isNull());
    // The appended row is the last, at index 3 after A, B and C, so this asks for a row past the
    // end and has to get an invalid value.
    QCOMPARE(m_model->storedFieldValue(added + 1, "RepaGrundText"), QVariant());
    QCOMPARE(m_model->storedFieldValue(2, "RepaGrundText").toString(), QStringLiteral("C"));
    m_model->cancel();
    QVERIFY(ui->verifyAllConsumed());
}

// F2 on a colour cell opens the colour dialog; the choice is stored at once in
// Windows order (red in the low byte).
void TestEditableGrid::colourCellChoosesWindowsValue()
{
    QFETCH_GLOBAL(QString, backend);
    ScopedFakeUi ui;
    m_db = testsupport::connectDataModule(backend);
    QVERIFY(m_db.dm);
    exec("INSERT INTO ProjektTimingArt (TimingArt, Bezeichnung, Color) VALUES (1, 'Aufbau', 0)");
    AdoQuery query;
    query.setConnection(m_db.dm->ADOConnection1);
    query.SQL().add("SELECT * FROM ProjektTimingArt");
    // The key includes Color, the very field being changed. The update must find the row by its
    // old value 0 while writing the new one.
    EditableGridModel model(&query, "ProjektTimingArt", {"TimingArt", "Bezeichnung", "Color"},
                            {{"Bezeichnung", "Bezeichnung"}, {"Color", "Farbe", CellEditor::Colour}});
    EditableGridView view;
    view.setGridModel(&model);
    model.open();
    view.show();
    view.setCurrentIndex(model.index(0, 1));
    ui->expectColor(QColor(0, 128, 255));
    QTest::keyClick(&view, Qt::Key_F2);
    QSqlQuery q(database());
    // Nothing was posted explicitly, so the value can be in the table only if the choice itself
    // saved the row.
    QVERIFY(q.exec("SELECT Color FROM ProjektTimingArt") && q.next());
    // Blue 255 is the high byte FF, green 128 the middle byte 80 and red 0 the low byte 00, giving
    // 0xFF8000.
    QCOMPARE(q.value(0).toInt(), 0xFF8000);
    QCOMPARE(model.data(model.index(0, 1), Qt::DecorationRole).value<QColor>(), QColor(0, 128, 255));
    QVERIFY(ui->verifyAllConsumed());
}

// The row's colour field colours its text; 0 or empty leaves the default colour.
void TestEditableGrid::textColourOfRow()
{
    QFETCH_GLOBAL(QString, backend);
    m_db = testsupport::connectDataModule(backend);
    QVERIFY(m_db.dm);
    exec("INSERT INTO ProjektTimingArt (TimingArt, Color) VALUES (1, 255)");
    exec("INSERT INTO ProjektTimingArt (TimingArt, Color) VALUES (2, 0)");
    exec("INSERT INTO ProjektTimingArt (TimingArt) VALUES (3)");
    AdoQuery query;
    query.setConnection(m_db.dm->ADOConnection1);
    query.SQL().add("SELECT * FROM ProjektTimingArt ORDER BY TimingArt");
    EditableGridModel model(&query, "ProjektTimingArt", {"TimingArt"}, {{"TimingArt", "Art"}});
    // The colour field needs no grid column; it only has to be among the fields the query selects.
    model.setTextColourField("Color");
    model.open();
    QCOMPARE(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QVERIFY(!model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
    QVERIFY(!model.data(model.index(2, 0), Qt::ForegroundRole).isValid());
}

void TestEditableGrid::windowsColours_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QColor>("colour"); // invalid: no fixed colour
    QTest::newRow("orange-blue") << QVariant(0xFF8000) << QColor(0, 128, 255);
    QTest::newRow("red") << QVariant(255) << QColor(255, 0, 0);
    // Here 0 is a real colour, black. Reading 0 as "no colour" is the grid's rule for a row's
    // text, not the conversion's.
    QTest::newRow("black") << QVariant(0) << QColor(0, 0, 0);
    QTest::newRow("white") << QVariant(0xFFFFFF) << QColor(255, 255, 255);
    // Written as qint64 because the value does not fit a signed 32-bit integer.
    QTest::newRow("system colour") << QVariant(qint64(0x80000005)) << QColor();
    QTest::newRow("negative") << QVariant(-1) << QColor();
    QTest::newRow("NULL") << QVariant() << QColor();
    QTest::newRow("text") << QVariant("abc") << QColor();
}

void TestEditableGrid::windowsColours()
{
    QFETCH(QVariant, stored);
    QFETCH(QColor, colour);
    QCOMPARE(colorFromWindows(stored), colour);
    // The way back is checked only for valid colours: several stored values give the invalid
    // colour, so it has no single value to return to.
    if (colour.isValid())
        QCOMPARE(windowsColorValue(colour), stored.toInt());
}

// A number typed into a decimal grid cell is held to the digits its column holds
// (decimal(19,4): 15 before and 4 after the comma), read as every typed number is read,
// and stored as typed; a refusal names the column, the editor keeps what was typed and
// the rows are as they were. An emptied cell stores NULL.
void TestEditableGrid::decimalTypedIntoCell_data()
{
    QTest::addColumn<QString>("typed");
    // Read only for accepted input; a refused row is compared with the rates from before, so its
    // empty text here is not an expected NULL.
    QTest::addColumn<QString>("stored");  // the rate of row 1 afterwards
    QTest::addColumn<QString>("refusal"); // empty: none
    const QString limit = QStringLiteral("ist keine gültige Zahl für \"Prov.%\": erwartet wird eine Zahl mit "
                                         "höchstens 15 Stellen vor und 4 Stellen nach dem Komma.");
    const QString notNumber =
        QStringLiteral("ist keine gültige Zahl für \"Prov.%\": erwartet wird eine Zahl; "
                       "das Dezimalzeichen ist das Komma, Tausenderpunkte sind nicht "
                       "erlaubt.");
    QTest::newRow("1000") << "1000"
                          << "1000"
                          << "";
    QTest::newRow("1,5") << "1,5"
                         << "1.5"
                         << "";
    QTest::newRow("-3") << "-3"
                        << "-3"
                        << "";
    QTest::newRow("abc") << "abc"
                         << ""
                         << "\"abc\" " + notNumber;
    QTest::newRow("emptied") << ""
                             << ""
                             << "";
    QTest::newRow("twenty digits") << "99999999999999999999"
                                   << ""
                                   << "\"99999999999999999999\" " + limit;
    // Too many places are refused, not rounded; rounding to four would silently store 0.
    QTest::newRow("five places") << "0,00001"
                                 << ""
                                 << "\"0,00001\" " + limit;
    // A point could mean 1234 or 1,234, so it is refused instead of being read either way.
    QTest::newRow("point") << "1.234"
                           << ""
                           << "\"1.234\" " + notNumber;
    // The typed number equals the stored 2.5, so this also covers a post that changes nothing in
    // value.
    QTest::newRow("as stored, with zeros") << "2,50"
                                           << "2.5"
                                           << "";
}

void TestEditableGrid::decimalTypedIntoCell()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    ScopedFakeUi ui;
    QVERIFY(openDecimalGrid());
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    const QStringList before = storedRates();
    QCOMPARE(before, (QStringList{"1|2.5", "2|7"}));
    if (!refusal.isEmpty())
        ui->expectMessage(mrOk, refusal, MsgDlgType::Error);
    // An empty text has no key to open the editor with, so a "0" is typed first and then removed
    // with Ctrl+A and Delete.
    QLineEdit* editor = testsupport::typeIntoCell(m_view.get(), 0, 1, typed.isEmpty() ? "0" : typed);
    QVERIFY(editor);
    if (typed.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    if (!refusal.isEmpty()) {
        // Polls, because the commit and its message arrive through the event loop after Return.
        // The editor pointer may be used afterwards only because a refusal leaves the editor open.
        QTRY_VERIFY(ui->verifyAllConsumed());
        QCOMPARE(editor->text(), typed); // the editor stays open with what was typed
        QVERIFY(!m_model->hasPending());
        QCOMPARE(storedRates(), before);
        return;
    }
    QTest::qWait(50); // the delegate commits queued
    QVERIFY(m_view->postPending());
    QCOMPARE(storedRates(), (QStringList{"1|" + stored, "2|7"}));
    QVERIFY(ui->verifyAllConsumed());
}

// A decimal of nineteen digits typed into a grid cell is stored and read back with every
// digit where the database keeps decimals exactly (MariaDB); the grid shows them all.
void TestEditableGrid::nineteenDigitsReadBackExactly()
{
    QFETCH_GLOBAL(QString, backend);
    if (backend == QLatin1String("sqlite"))
        QSKIP("SQLite keeps a decimal column's values as doubles (15 to 17 digits)");
    ScopedFakeUi ui;
    QVERIFY(openDecimalGrid());
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    // Fifteen digits before and four after the comma fill decimal(19,4) completely, more than a
    // double can carry. A conversion to double anywhere on the way would change the last digits.
    const QString typed = QStringLiteral("-123456789012345,6789");
    QLineEdit* editor = testsupport::typeIntoCell(m_view.get(), 0, 1, typed);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The commit is queued; without this wait the post could run before the model has the typed
    // value.
    QTest::qWait(50);
    QVERIFY(m_view->postPending());
    QCOMPARE(storedRates(), (QStringList{"1|-123456789012345.6789", "2|7"}));
    // Reopening replaces the typed value in the model with what the database returns; otherwise
    // the comparisons could pass on the typed text alone.
    m_model->open(); // read again
    QCOMPARE(m_model->data(m_model->index(0, 1)).toString(), typed);
    // The edit value may carry a point or a comma; only its digits and sign have to match.
    QCOMPARE(m_model->data(m_model->index(0, 1), Qt::EditRole).toString().replace('.', ','), typed);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestEditableGrid)
#include "tst_editablegrid.moc"
