// The qualification tree routines on SQLite and MariaDB.
#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "lib/suite/xMegaBaum.h"
#include "lib/suite/xMegaBaumQualifikation.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using testsupport::ScopedFakeUi;
using testsupport::TestDatabase;

namespace {

// Aggregate for one table row. The two fields with defaults stand last, so a plain row needs five
// values; a row with a remark must spell out the 0 for deleted as well.
struct Row
{
    int id;
    int parent;
    int depth;
    int sort;
    QString name;
    int deleted = 0;
    QString remark = {};
};

QString text(const QModelIndex& index)
{
    return index.data().toString();
}

// toInt() turns a role that was never set into 0, so a comparison with 0 also holds for a node
// without that value.
int slot(const QModelIndex& index, int role)
{
    return index.data(role).toInt();
}

// A tree view over a model with nodes A, B (child B1), C at the top.
struct SmallTree
{
    // Declared before the view so that it is destroyed after it; the view refers to the model but
    // does not own it.
    QStandardItemModel model;
    QTreeView view;
    SmallTree()
    {
        view.setModel(&model);
        for (const char* name : {"A", "B", "C"})
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        // B is the only node with a child, which the move and expand tests rely on.
        model.item(1)->appendRow(new QStandardItem("B1"));
    }
    QStringList topTexts() const
    {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.item(row)->text();
        return texts;
    }
};

} // namespace

// The build tests run against a database once per backend row; the add, delete, move and expand
// tests need no database and work on a SmallTree alone.
class TestQualificationTree : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Reads the backend from the current data row, so each test calling this needs a _data
    // function with that column. The rows go in through a separate connection before the data
    // module connects. The result is null when no database could be created, hence the QVERIFY(dm)
    // in the callers.
    std::unique_ptr<TDM> connectedWith(const QList<Row>& rows)
    {
        QFETCH(QString, backend);
        const TestDatabase db = testsupport::createTestDatabase(backend);
        if (db.database.isEmpty())
            return nullptr;
        {
            // The connection handle and the queries live in this block so that they are gone
            // before removeDatabase() below; Qt warns about a connection still in use otherwise.
            QSqlDatabase sql = testsupport::openTestDatabase(db, "fill");
            for (const Row& r : rows) {
                QSqlQuery q(sql);
                q.prepare(
                    "INSERT INTO PERS_QUALIFIKATIONEN (ID, ID_PARENT, BAUM_TIEFE, BAUM_SORTIERUNG, "
                    "QUALIFIKATIONEN, BEMERKUNG, DELETE_KENNZ, ID_STRING) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
                // The values follow the column list of the statement, not the order of the fields
                // in Row: the remark is bound before the delete mark.
                for (const QVariant& v : {QVariant(r.id), QVariant(r.parent), QVariant(r.depth),
                                          QVariant(r.sort), QVariant(r.name), QVariant(r.remark),
                                          QVariant(r.deleted), QVariant(QString("Q-%1").arg(r.id))})
                    q.addBindValue(v);
                // A failed insert only logs a warning; the test goes on and shows the gap in its
                // later comparisons.
                if (!q.exec())
                    qWarning("insert failed: %s", qPrintable(q.lastError().text()));
            }
            sql.close();
        }
        QSqlDatabase::removeDatabase("fill");
        return testsupport::connectDataModule(db, m_dir.filePath("QUORAN.ini"));
    }

private Q_SLOTS:
    void build_data() { testsupport::addBackendColumn(); }
    void build()
    {
        // Only 5, 9, 10 and 6 are expected in the tree. The others each have a reason to be left
        // out: 12 names a parent 77 that does not exist, 3 has a blank name, 4 is marked deleted,
        // 11 hangs below the deleted 4, and 13 has the depth -1.
        auto dm = connectedWith({{5, 0, 0, 1, "Elektrik", 0, "Strom"},
                                 {9, 5, 1, 1, "Starkstrom"},
                                 {12, 77, 1, 2, "X"},
                                 {3, 0, 0, 2, "   "},
                                 {4, 0, 0, 3, "Gelöscht", 1},
                                 {6, 0, 0, 4, " Licht "},
                                 {10, 9, 2, 1, "Hochspannung"},
                                 {11, 4, 1, 3, "Kind von Gelöscht"},
                                 {13, 0, -1, 1, "Negative Tiefe"}});
        QVERIFY(dm);
        QStandardItemModel model;
        QTreeView view;
        view.setModel(&model);
        // A node from before the build. The row count of 2 further down holds only if the build
        // empties the model first.
        model.appendRow(new QStandardItem("alt"));
        QVERIFY(xQualifikation_Baum_Aufbauen(dm->qry1, &view, true, false, false));

        QCOMPARE(model.rowCount(), 2);
        const QModelIndex elektrik = model.index(0, 0);
        QCOMPARE(text(elektrik), QString("Elektrik"));
        // ImageIndex carries the ID of the database row and NumericTag the ID of its parent: 5 and
        // 0 for Elektrik, 9 and 5 for Starkstrom below it.
        QCOMPARE(slot(elektrik, TreeNodeRole::ImageIndex), 5);
        QCOMPARE(slot(elektrik, TreeNodeRole::NumericTag), 0);
        QCOMPARE(slot(elektrik, TreeNodeRole::SelectedIndex), -1);
        QCOMPARE(elektrik.data(TreeNodeRole::StringData2).toString(), QString("Strom"));
        QCOMPARE(elektrik.data(TreeNodeRole::StringData1).toString(), QString());
        QCOMPARE(model.rowCount(elektrik), 1);
        const QModelIndex stark = model.index(0, 0, elektrik);
        QCOMPARE(text(stark), QString("Starkstrom"));
        QCOMPARE(slot(stark, TreeNodeRole::ImageIndex), 9);
        QCOMPARE(slot(stark, TreeNodeRole::NumericTag), 5);
        QCOMPARE(text(model.index(0, 0, stark)), QString("Hochspannung"));
        QCOMPARE(text(model.index(1, 0)), QString("Licht"));
        QVERIFY(view.isExpanded(stark));
        // With the flags true, false, false the first node ends selected and has no check box. The
        // check box test passes false, true, true and expects the reverse.
        QCOMPARE(view.selectionModel()->selectedIndexes(), QModelIndexList{elektrik});
        QVERIFY(!model.item(0)->isCheckable());
        // The query belongs to the data module and is shared, so the build must not leave a result
        // set open on it.
        QVERIFY(!dm->qry1->active());
    }

    void buildWithCheckBoxes_data() { testsupport::addBackendColumn(); }
    void buildWithCheckBoxes()
    {
        auto dm = connectedWith({{1, 0, 0, 1, "Technik"}, {2, 1, 1, 1, "Ton"}});
        QVERIFY(dm);
        QStandardItemModel model;
        QTreeView view;
        view.setModel(&model);
        QVERIFY(xQualifikation_Baum_Aufbauen(dm->qry1, &view, false, true, true));
        QVERIFY(model.item(0)->isCheckable());
        QVERIFY(model.item(0)->child(0)->isCheckable());
        QVERIFY(view.selectionModel()->selectedIndexes().isEmpty());
    }

    void buildErrorIsReported_data() { testsupport::addBackendColumn(); }
    void buildErrorIsReported()
    {
        auto dm = connectedWith({});
        QVERIFY(dm);
        // Dropping the table makes the build's own SELECT fail, while the connection itself stays
        // usable.
        QSqlQuery drop(dm->ADOConnection1->database());
        QVERIFY(drop.exec("DROP TABLE PERS_QUALIFIKATIONEN"));
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, "Der Qualifikations-Baum konnte nicht", MsgDlgType::Error);
        QStandardItemModel model;
        QTreeView view;
        view.setModel(&model);
        QVERIFY(!xQualifikation_Baum_Aufbauen(dm->qry1, &view, true, false, false));
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(ui->verifyAllConsumed());
    }

    void addNodes()
    {
        ScopedFakeUi ui;
        SmallTree t;
        // The parent's ID. The new child must take it over as its NumericTag, while its own
        // ImageIndex stays 0.
        t.model.item(1)->setData(42, TreeNodeRole::ImageIndex);
        QVERIFY(xBaumQualifikationen_Add(&t.view, t.model.item(1), "  Neu  ", " Bem ", true, true));
        QStandardItem* added = t.model.item(1)->child(1);
        QCOMPARE(added->text(), QString("Neu"));
        QCOMPARE(added->data(TreeNodeRole::StringData2).toString(), QString("Bem"));
        QCOMPARE(added->data(TreeNodeRole::ImageIndex).toInt(), 0);
        QCOMPARE(added->data(TreeNodeRole::NumericTag).toInt(), 42);
        QCOMPARE(added->data(TreeNodeRole::SelectedIndex).toInt(), -1);
        QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{added->index()});

        // A null parent adds at the top level, with 0 as the parent ID. With false for the last
        // flag the earlier selection stays where it was.
        QVERIFY(xBaumQualifikationen_Add(&t.view, nullptr, "Oben", "", false, false));
        QCOMPARE(t.topTexts(), (QStringList{"A", "B", "C", "Oben"}));
        QCOMPARE(t.model.item(3)->data(TreeNodeRole::NumericTag).toInt(), 0);
        QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{added->index()});
        QVERIFY(ui->messages().isEmpty());
    }

    void addRefusesBlankName()
    {
        ScopedFakeUi ui;
        ui->expectMessage(mrOk, "Eine Quallifikation ohne Bezeichnung kann leider NICHT eingefügt werden.",
                          MsgDlgType::Error);
        SmallTree t;
        QVERIFY(!xBaumQualifikationen_Add(&t.view, nullptr, "   ", "x", false, true));
        QCOMPARE(t.model.rowCount(), 3);
        QVERIFY(ui->verifyAllConsumed());
    }

    void deleteSelected()
    {
        SmallTree t;
        QVERIFY(!xBaumDeleteKnoten(&t.view));
        QVERIFY(!xBaumDeleteKnoten(nullptr));
        // select() does not set the current index, so the deletion has to find B through the
        // selection.
        t.view.selectionModel()->select(t.model.item(1)->index(), QItemSelectionModel::Select);
        QVERIFY(xBaumDeleteKnoten(&t.view));
        QCOMPARE(t.topTexts(), (QStringList{"A", "C"}));
    }

    void moveAmongSiblings_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("up") << 1 << true << true << QStringList{"B", "A", "C"};
        QTest::newRow("down") << 1 << false << true << QStringList{"A", "C", "B"};
        // At either end there is no sibling to change places with: the call returns false and the
        // order stays as it was.
        QTest::newRow("first up") << 0 << true << false << QStringList{"A", "B", "C"};
        QTest::newRow("last down") << 2 << false << false << QStringList{"A", "B", "C"};
    }
    void moveAmongSiblings()
    {
        QFETCH(int, row);
        QFETCH(bool, up);
        QFETCH(bool, result);
        QFETCH(QStringList, order);
        SmallTree t;
        QStandardItem* node = t.model.item(row);
        QCOMPARE(xKnotenInerhalbEinerEbene_Verschieben(&t.view, node, up), result);
        QCOMPARE(t.topTexts(), order);
        // B keeps its child wherever it goes.
        const int b = order.indexOf("B");
        QCOMPARE(t.model.item(b)->child(0)->text(), QString("B1"));
        // Checked for refused moves too: a view left with its updates off would no longer repaint.
        QVERIFY(t.view.updatesEnabled());
    }

    void moveKeepsSubtreeOpen()
    {
        SmallTree t;
        // Gives B1 a child of its own, so that there is a second level whose open state can be
        // lost.
        t.model.item(1)->child(0)->appendRow(new QStandardItem("B1a"));
        xBaumTreeViewFullExpanded(&t.view);
        t.view.selectionModel()->setCurrentIndex(t.model.item(1)->index(),
                                                 QItemSelectionModel::ClearAndSelect);
        QVERIFY(xKnotenInerhalbEinerEbene_Verschieben(&t.view, t.model.item(1), true));
        QCOMPARE(t.topTexts(), (QStringList{"B", "A", "C"}));
        // A view forgets the expansion and selection of rows taken out of its model, so the move
        // has to restore both. B is looked up again at row 0, its new place.
        QVERIFY(t.view.isExpanded(t.model.item(0)->index()));
        QVERIFY(t.view.isExpanded(t.model.item(0)->child(0)->index()));
        QCOMPARE(t.view.selectionModel()->selectedIndexes(), QModelIndexList{t.model.item(0)->index()});
    }

    void moveFirstChildUpRefused()
    {
        SmallTree t;
        // B1 is the first child of B: moving up must not carry it out of its level.
        QVERIFY(!xKnotenInerhalbEinerEbene_Verschieben(&t.view, t.model.item(1)->child(0), true));
        QVERIFY(!xKnotenInerhalbEinerEbene_Verschieben(&t.view, nullptr, true));
    }

    void fullExpand()
    {
        SmallTree t;
        int expandedSignals = 0;
        connect(&t.view, &QTreeView::expanded, this, [&] { ++expandedSignals; });
        xBaumTreeViewFullExpanded(&t.view);
        QVERIFY(t.view.isExpanded(t.model.item(1)->index()));
        // Expanding everything must not emit expanded(), or slots connected to it would run for
        // each node.
        QCOMPARE(expandedSignals, 0);
        QVERIFY(t.view.updatesEnabled());
        // Collapsed first because expand() emits nothing for a node already open. The single
        // signal then shows that signals work again after the full expansion.
        t.view.collapseAll();
        t.view.expand(t.model.item(1)->index());
        QCOMPARE(expandedSignals, 1);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
QNADMIN_TEST_MAIN(TestQualificationTree)
#include "tst_qualificationtree.moc"
