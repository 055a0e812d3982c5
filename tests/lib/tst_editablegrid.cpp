// The editable grid kit: the model over one table on SQLite and MariaDB, driven
// through its grid view, and the Windows colour values.
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/db/DbError.h"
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
Q_DECLARE_METATYPE(Step)

class TestEditableGrid : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;
    std::unique_ptr<AdoQuery> m_query;
    std::unique_ptr<EditableGridView> m_view;
    std::unique_ptr<EditableGridModel> m_model;

    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    void exec(const QString& sql)
    {
        QSqlQuery q(database());
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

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

    QModelIndex text(int row) const { return m_model->index(row, 1); }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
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
    void colourCellChoosesWindowsValue();
    void textColourOfRow();
    void windowsColours_data();
    void windowsColours();
};

void TestEditableGrid::steps_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("error"); // a part of the error shown; empty: none
    QTest::addColumn<int>("pending");   // pending row afterwards (-1: none)
    QTest::newRow("edit, then leave the row")
        << Step::EditAndLeaveRow << QStringList{"A2", "B", "C"} << 2 << "" << -1;
    // The saved new row stays current: found again by the identity it got.
    QTest::newRow("insert and save") << Step::InsertAndSave << QStringList{"A", "B", "C", "N"} << 3 << ""
                                     << -1;
    QTest::newRow("delete") << Step::DeleteRow << QStringList{"A", "C"} << 1 << "" << -1;
    QTest::newRow("cancel") << Step::CancelEdit << QStringList{"A", "B", "C"} << 0 << "" << -1;
    QTest::newRow("refused post") << Step::RefusedPost << QStringList{"A", "B", "C"} << 0 << "abgelehnt" << 0;
    QTest::newRow("delete of a row gone meanwhile")
        << Step::DeleteRowGoneElsewhere << QStringList{"A", "C"} << 1 << "nicht gefunden" << -1;
    QTest::newRow("delete of a new row not saved")
        << Step::DeleteUnsavedNewRow << QStringList{"A", "B", "C"} << 1 << "" << -1;
}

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
    if (!error.isEmpty())
        ui->expectMessage(mrOk, error, MsgDlgType::Error);

    switch (step) {
    case Step::EditAndLeaveRow:
        QVERIFY(m_model->setData(text(0), "A2"));
        QCOMPARE(stored().at(0), "A"); // nothing written while the row is pending
        m_view->setCurrentIndex(text(2));
        break;
    case Step::InsertAndSave:
        m_view->setCurrentIndex(text(1));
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
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        break;
    case Step::RefusedPost: {
        QVERIFY(testsupport::refuseStatement(database(), "repagrund", testsupport::WriteKind::Update,
                                             "NEW.RepaGrundText = 'VERBOTEN'", "abgelehnt"));
        QVERIFY(m_model->setData(text(0), "VERBOTEN"));
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(text(2)).center());
        break;
    }
    case Step::DeleteRowGoneElsewhere:
        exec("DELETE FROM repagrund WHERE RepaGrundText = 'B'");
        m_view->setCurrentIndex(text(1));
        QVERIFY(!m_view->run([this] { m_model->deleteCurrent(); }));
        break;
    case Step::DeleteUnsavedNewRow:
        m_view->setCurrentIndex(text(1));
        m_model->insertRow();
        QVERIFY(m_model->setData(text(1), "N"));
        QVERIFY(m_view->run([this] { m_model->deleteCurrent(); }));
        break;
    }

    QCOMPARE(stored(), rows);
    QCOMPARE(m_model->pendingRow(), pending);
    QCOMPARE(m_model->currentRow(), current);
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
    EditableGridModel model(m_query.get(), "repagrund", {"ID"}, {reason});
    model.open();
    QVERIFY(model.setData(model.index(0, 0), "klein"));
    QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toString(), "KLEIN");
    QVERIFY(model.setData(model.index(0, 0), ""));
    QVERIFY_THROWS_EXCEPTION(DbError, model.post());
    QVERIFY(model.hasPending());

    ui->expectMessage(mrOk, "zu lang", MsgDlgType::Error);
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
        QTest::qWait(QApplication::doubleClickInterval() + 100); // a person's pause
        QLineEdit* editor = testsupport::typeIntoCell(m_view.get(), 0, 1, typed);
        QVERIFY2(editor, qPrintable(typed));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(m_model->data(text(0)).toString(), typed); // the delegate commits queued
        QCOMPARE(m_view->currentIndex(), text(0));
        QVERIFY(m_view->selectionModel()->isSelected(text(0)));
    }
    QVERIFY(m_view->postPending());
    QCOMPARE(stored(), (QStringList{"A3", "B", "C"}));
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
    QVERIFY(q.exec("SELECT Color FROM ProjektTimingArt") && q.next());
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
    QTest::newRow("black") << QVariant(0) << QColor(0, 0, 0);
    QTest::newRow("white") << QVariant(0xFFFFFF) << QColor(255, 255, 255);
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
    if (colour.isValid())
        QCOMPARE(windowsColorValue(colour), stored.toInt());
}

QNADMIN_TEST_MAIN(TestEditableGrid)
#include "tst_editablegrid.moc"
