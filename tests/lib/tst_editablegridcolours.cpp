// The editable grid kit's cell colours (per column from a row field, fixed per column,
// per row) and its post check, on SQLite and MariaDB.
#include "lib/db/AdoQuery.h"
#include "lib/db/DataModul.h"
#include "lib/grid/EditableGridModel.h"
#include "lib/grid/EditableGridView.h"
#include "lib/ui/WindowsColor.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/ParamFixtures.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using testsupport::ScopedFakeUi;

Q_DECLARE_METATYPE(PostVerdict)

class TestEditableGridColours : public QObject
{
    Q_OBJECT

    testsupport::ConnectedDataModule m_db;
    std::unique_ptr<AdoQuery> m_query;
    std::unique_ptr<EditableGridModel> m_model;

    QSqlDatabase database() const { return m_db.dm->ADOConnection1->database(); }

    // Rows K1 (background 255, text 0xFF0000), K2 (none), K3 (system colour as the
    // suite stores it) of the name FARBE; columns text, background and text colour.
    bool open()
    {
        QFETCH_GLOBAL(QString, backend);
        m_db = testsupport::connectAndSeed(
            backend, {"INSERT INTO ~JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT4, PARAMINT5) "
                      "VALUES ('FARBE', 'K1', 'Rot', 255, 16711680)",
                      "INSERT INTO ~JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT4, PARAMINT5) "
                      "VALUES ('FARBE', 'K2', 'Ohne', 0, NULL)",
                      "INSERT INTO ~JYVPARAM (PARAMNAME, PARAMVARIANTE, PARAMTEXT1, PARAMINT4, PARAMINT5) "
                      "VALUES ('FARBE', 'K3', 'System', -16777211, 0)"});
        if (!m_db.dm)
            return false;
        m_query = std::make_unique<AdoQuery>();
        m_query->setConnection(m_db.dm->ADOConnection1);
        m_query->SQL().add("SELECT * FROM JYVPARAM WHERE PARAMNAME = 'FARBE' ORDER BY PARAMVARIANTE");
        EditableColumn background{"PARAMINT4", "Hintergrund", CellEditor::Colour};
        EditableColumn font{"PARAMINT5", "Schrift", CellEditor::Colour};
        for (EditableColumn* c : {&background, &font}) {
            c->backgroundField = "PARAMINT4";
            c->foregroundField = "PARAMINT5";
        }
        EditableColumn fixed{"PARAMVARIANTE", "Nr."};
        fixed.background = QColor(Qt::yellow);
        m_model = std::make_unique<EditableGridModel>(
            m_query.get(), "JYVPARAM", QStringList{"PARAMNAME", "PARAMVARIANTE"},
            QList<EditableColumn>{fixed, {"PARAMTEXT1", "Text"}, background, font});
        m_model->open();
        return true;
    }
    QVariant role(int row, int column, int r) const { return m_model->data(m_model->index(row, column), r); }

private Q_SLOTS:
    void initTestCase_data() { testsupport::addBackendColumn(); }
    void cleanup()
    {
        m_model.reset();
        m_query.reset();
        m_db.dm.reset();
    }

    void columnColoursFromRowFields();
    void rowBackground();
    void systemColourStandIn_data();
    void systemColourStandIn();
    void eachColourCellChoosesItsField();
    void systemColourKeptThroughOtherEdit();
    void postCheck_data();
    void postCheck();
};

// The two colour columns preview the row's pair; other columns keep their own look; a
// fixed column colour stays whatever the row holds.
void TestEditableGridColours::columnColoursFromRowFields()
{
    QVERIFY(open());
    QCOMPARE(role(0, 2, Qt::DecorationRole).value<QColor>(), QColor(255, 0, 0));
    for (int c : {2, 3}) {
        QCOMPARE(role(0, c, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
        QCOMPARE(role(0, c, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
        QVERIFY(!role(1, c, Qt::BackgroundRole).isValid()); // 0: none
        QVERIFY(!role(1, c, Qt::ForegroundRole).isValid()); // NULL: none
        QVERIFY(!role(1, c, Qt::DecorationRole).isValid()); // no swatch for none either
    }
    QVERIFY(!role(0, 1, Qt::BackgroundRole).isValid());
    QVERIFY(!role(0, 1, Qt::ForegroundRole).isValid());
    for (int r = 0; r < 3; ++r)
        QCOMPARE(role(r, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
}

// A row field paints every cell of the row; a column's own colour comes first.
void TestEditableGridColours::rowBackground()
{
    QVERIFY(open());
    m_model->setBackgroundColourField("PARAMINT5");
    QCOMPARE(role(0, 1, Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 255));
    QCOMPARE(role(0, 2, Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0)); // the column's own
    QCOMPARE(role(0, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    QVERIFY(!role(1, 1, Qt::BackgroundRole).isValid());
}

void TestEditableGridColours::systemColourStandIn_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QColor>("shown"); // invalid: none
    QTest::addColumn<QString>("name"); // of a system colour
    QTest::newRow("clWindow as Delphi stores it")
        << QVariant(-16777211) << QColor(255, 255, 255) << "clWindow";
    QTest::newRow("COLOR_HIGHLIGHT, API form")
        << QVariant(qint64(0x8000000D)) << QColor(0x00, 0x78, 0xD7) << "clHighlight";
    QTest::newRow("clBtnFace unsigned")
        << QVariant(qint64(0xFF00000F)) << QColor(0xF0, 0xF0, 0xF0) << "clBtnFace";
    QTest::newRow("clMenuBar, the last")
        << QVariant(qint64(0xFF00001E)) << QColor(0xF0, 0xF0, 0xF0) << "clMenuBar";
    QTest::newRow("clNone") << QVariant(0x1FFFFFFF) << QColor() << "";
    QTest::newRow("unknown system index") << QVariant(qint64(0xFF000040)) << QColor() << "";
    QTest::newRow("plain red") << QVariant(255) << QColor(255, 0, 0) << "";
    QTest::newRow("NULL") << QVariant() << QColor() << "";
}

void TestEditableGridColours::systemColourStandIn()
{
    QFETCH(QVariant, stored);
    QFETCH(QColor, shown);
    QFETCH(QString, name);
    QCOMPARE(colorForDisplay(stored), shown);
    QCOMPARE(windowsSystemColourName(stored), name);
}

// F2 on either colour cell of a row chooses the colour of that cell's field.
void TestEditableGridColours::eachColourCellChoosesItsField()
{
    ScopedFakeUi ui;
    QVERIFY(open());
    EditableGridView view;
    view.setGridModel(m_model.get());
    view.show();
    view.setCurrentIndex(m_model->index(1, 3));
    ui->expectColor(QColor(0, 128, 0));
    QTest::keyClick(&view, Qt::Key_F2);
    QCOMPARE(testsupport::storedParam(database(), "FARBE", "K2", "PARAMINT5")->toInt(), 0x008000);
    QCOMPARE(testsupport::storedParam(database(), "FARBE", "K2", "PARAMINT4")->toInt(), 0);
    QVERIFY(ui->verifyAllConsumed());
}

// A system colour is shown by its stand-in and stored unchanged when another column of
// the row is edited.
void TestEditableGridColours::systemColourKeptThroughOtherEdit()
{
    ScopedFakeUi ui;
    QVERIFY(open());
    QCOMPARE(role(2, 2, Qt::DecorationRole).value<QColor>(), QColor(255, 255, 255));
    QCOMPARE(role(2, 2, Qt::DisplayRole).toString(), QStringLiteral("clWindow"));
    QVERIFY(m_model->setData(m_model->index(2, 1), "System neu"));
    m_model->post();
    QCOMPARE(testsupport::storedParam(database(), "FARBE", "K3", "PARAMINT4")->toLongLong(), -16777211);
    QCOMPARE(testsupport::storedParam(database(), "FARBE", "K3")->toString(), "System neu");
}

void TestEditableGridColours::postCheck_data()
{
    QTest::addColumn<PostVerdict>("verdict");
    QTest::addColumn<bool>("throughButton"); // the navigation bar's Speichern, else the model
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("pending");
    QTest::newRow("post") << PostVerdict::Post << true << "Neu"
                          << "Neu" << false;
    QTest::newRow("stop, through the button") << PostVerdict::Stop << true << "Rot"
                                              << "Neu" << true;
    QTest::newRow("stop") << PostVerdict::Stop << false << "Rot"
                          << "Neu" << true;
    QTest::newRow("discard, through the button") << PostVerdict::Discard << true << "Rot"
                                                 << "Rot" << false;
}

// The post check runs after the fill before a post and decides it; a stopped post
// shows no error box of the kit's (the strict fake fails on any).
void TestEditableGridColours::postCheck()
{
    QFETCH(PostVerdict, verdict);
    QFETCH(bool, throughButton);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(bool, pending);
    ScopedFakeUi ui;
    QVERIFY(open());
    QString filledBeforeCheck;
    m_model->setBeforePost([](AdoQuery& row) { row.fieldByName("PARAMTEXT2").setValue("gefüllt"); });
    m_model->setPostCheck([&](AdoQuery& row) {
        filledBeforeCheck = row.fieldByName("PARAMTEXT2").value().toString();
        return verdict;
    });
    EditableGridView view;
    view.setGridModel(m_model.get());
    GridNavigator nav(&view, {NavButton::Speichern});
    view.show();
    QVERIFY(m_model->setData(m_model->index(0, 1), "Neu"));
    if (throughButton) {
        QTest::mouseClick(nav.button(NavButton::Speichern), Qt::LeftButton);
    } else {
        QVERIFY_THROWS_EXCEPTION(PostStopped, m_model->post());
    }
    QCOMPARE(filledBeforeCheck, "gefüllt");
    QCOMPARE(testsupport::storedParam(database(), "FARBE", "K1")->toString(), stored);
    QCOMPARE(m_model->data(m_model->index(0, 1)).toString(), shown);
    QCOMPARE(m_model->hasPending(), pending);
    QVERIFY(ui->verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestEditableGridColours)
#include "tst_editablegridcolours.moc"
