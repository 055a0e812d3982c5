// The hidden article-group tree: build order, nesting, sort columns, group search.
#include "dialogs/DArtBaum.h"
#include "lib/DataModul.h"
#include "lib/xAdoBib.h"
#include "tests/support/TestDataModule.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

namespace {

QStringList rows()
{
    return {
        "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, BEZEICHNUNG, SORTKENNZ) VALUES ('Zelte', 'Zelte', 2)",
        "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, BEZEICHNUNG, SORTKENNZ) VALUES ('Buehne', 'Buehne', 1)",
        "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, BEZEICHNUNG, SORTKENNZ) VALUES ('Leer', 'ohne Gruppen', 3)",
        "INSERT INTO ~AGRUPPEN (OBERGRUPPE, GRUPPE, SORTKENNZ) VALUES ('Zelte', 'Pagoden', 2)",
        "INSERT INTO ~AGRUPPEN (OBERGRUPPE, GRUPPE, SORTKENNZ) VALUES ('Zelte', 'Festzelte', 1)",
        "INSERT INTO ~AGRUPPEN (OBERGRUPPE, GRUPPE, SORTKENNZ) VALUES ('Buehne', 'O''Brien', 1)",
        "INSERT INTO ~AGRUPP2 (OBERGRUPPE, GRUPPE, UNTGRUPPE, SORTKENNZ) VALUES ('Zelte', 'Festzelte', "
        "'10x20', 2)",
        "INSERT INTO ~AGRUPP2 (OBERGRUPPE, GRUPPE, UNTGRUPPE, SORTKENNZ) VALUES ('Zelte', 'Festzelte', "
        "'5x10', 1)",
        "INSERT INTO ~AGRUPP2 (OBERGRUPPE, GRUPPE, UNTGRUPPE, SORTKENNZ) VALUES ('Zelte', 'Festzelte', '', "
        "3)",
        "INSERT INTO ~AGRUPP2 (OBERGRUPPE, GRUPPE, UNTGRUPPE, SORTKENNZ) VALUES ('Buehne', 'O''Brien', "
        "'Podest', 1)",
    };
}

// Captions of the tree as "caption/image" lines, indented by depth.
QStringList dump(const QAbstractItemModel* model, const QModelIndex& parent = {}, int depth = 0)
{
    QStringList lines;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        lines << QString(depth * 2, ' ') + index.data().toString() + "/" +
                     index.data(TDlgArtBaum::ImageIndexRole).toString();
        lines << dump(model, index, depth + 1);
    }
    return lines;
}

} // namespace

class TestArtBaum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsNestedSortedTree_data() { testsupport::addBackendColumn(); }
    void buildsNestedSortedTree();
    void sortColumns_data();
    void sortColumns();
    void missingTableLeavesEmptyTree();
    void sucheGruppen_data();
    void sucheGruppen();

private:
    testsupport::ConnectedDataModule seeded(const QString& backend);
};

testsupport::ConnectedDataModule TestArtBaum::seeded(const QString& backend)
{
    auto connected = testsupport::connectDataModule(backend);
    if (connected.dm) {
        for (const QString& sql : rows())
            ExecQryAdo(connected.dm->qry1, {sql});
    }
    return connected;
}

void TestArtBaum::buildsNestedSortedTree()
{
    QFETCH(QString, backend);
    auto connected = seeded(backend);
    QVERIFY(connected.dm);
    TDlgArtBaum tree(connected.dm->ADOConnection1, {});
    QVERIFY2(tree.fillError().isEmpty(), qPrintable(tree.fillError()));
    const QStringList expected{
        "*/2",         "Buehne/17",    "  O'Brien/16", "    Podest/15", "Zelte/17", "  Festzelte/16",
        "    5x10/15", "    10x20/15", "  Pagoden/16", "Leer/17",
    };
    QCOMPARE(dump(tree.TreeView1()), expected);

    QStandardItemModel copy;
    tree.copyInto(&copy);
    QCOMPARE(dump(&copy), expected);
}

void TestArtBaum::sortColumns_data()
{
    QTest::addColumn<QString>("oberSort");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("default") << "SORTKENNZ" << QStringList{"*", "Buehne", "Zelte", "Leer"};
    QTest::newRow("lower-case column name") << "gruppenbez" << QStringList{"*", "Buehne", "Leer", "Zelte"};
    QTest::newRow("not a column falls back")
        << "GRUPPENBEZ; DROP TABLE X" << QStringList{"*", "Buehne", "Zelte", "Leer"};
}

void TestArtBaum::sortColumns()
{
    QFETCH(QString, oberSort);
    QFETCH(QStringList, order);
    auto connected = seeded("sqlite");
    QVERIFY(connected.dm);
    TDlgArtBaum::SortColumns sort;
    sort.oberGruppen = oberSort;
    TDlgArtBaum tree(connected.dm->ADOConnection1, sort);
    QVERIFY2(tree.fillError().isEmpty(), qPrintable(tree.fillError()));
    QStringList top;
    for (int row = 0; row < tree.TreeView1()->rowCount(); ++row)
        top << tree.TreeView1()->item(row)->text();
    QCOMPARE(top, order);
}

void TestArtBaum::missingTableLeavesEmptyTree()
{
    auto connected = seeded("sqlite");
    QVERIFY(connected.dm);
    ExecQryAdo(connected.dm->qry1, {"DROP TABLE ~AGRUPPEN"});
    TDlgArtBaum tree(connected.dm->ADOConnection1, {});
    QVERIFY(!tree.fillError().isEmpty());
    QVERIFY(tree.TreeView1()->rowCount() >= 1);
    QCOMPARE(tree.TreeView1()->item(0)->text(), QString("*"));
}

void TestArtBaum::sucheGruppen_data()
{
    QTest::addColumn<QString>("ober");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QString>("unt");
    QTest::addColumn<QString>("selected");
    QTest::newRow("sub-group") << "Zelte"
                               << "Festzelte"
                               << "10x20"
                               << "10x20";
    QTest::newRow("group") << "Zelte"
                           << "Pagoden"
                           << ""
                           << "Pagoden";
    QTest::newRow("main group") << "Buehne"
                                << ""
                                << ""
                                << "Buehne";
    QTest::newRow("captions compare exactly") << "zelte"
                                              << ""
                                              << ""
                                              << "";
    QTest::newRow("missing main group") << "Kuehlung"
                                        << "X"
                                        << "Y"
                                        << "";
    QTest::newRow("empty main group") << ""
                                      << "Festzelte"
                                      << ""
                                      << "";
}

void TestArtBaum::sucheGruppen()
{
    QFETCH(QString, ober);
    QFETCH(QString, gruppe);
    QFETCH(QString, unt);
    QFETCH(QString, selected);
    auto connected = seeded("sqlite");
    QVERIFY(connected.dm);
    TDlgArtBaum tree(connected.dm->ADOConnection1, {});
    QStandardItemModel copy;
    tree.copyInto(&copy);
    QTreeView view;
    view.setModel(&copy);
    TDlgArtBaum::SucheGruppen(&view, ober, gruppe, unt);
    QCOMPARE(view.currentIndex().data().toString(), selected);
    if (!selected.isEmpty())
        QVERIFY(view.isExpanded(view.currentIndex()));
}

QTEST_MAIN(TestArtBaum)
#include "tst_artbaum.moc"
