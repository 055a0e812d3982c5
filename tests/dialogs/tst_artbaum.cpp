// The hidden article-group tree: build order, nesting, sort columns, group search.
#include "dialogs/DArtBaum.h"
#include "dialogs/DGruppeWahl.h"
#include "lib/db/DataModul.h"
#include "lib/db/xAdoBib.h"
#include "lib/formats/IniFile.h"
#include "lib/ui/ProgramState.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {

// Rows go in out of sort order, Zelte (2) before Buehne (1) and Pagoden (2) before Festzelte (1),
// so a tree that merely follows insertion order fails. BEZEICHNUNG differs from GRUPPENBEZ for
// Leer and D'Or, which shows the column that supplies the caption. The sub-group with an empty
// UNTGRUPPE has no line in kDefaultTree, so the fill has to skip it. Doubled apostrophes are SQL
// escapes: 'D''Or' is stored as D'Or.
QStringList rows()
{
    return {
        "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, BEZEICHNUNG, SORTKENNZ) VALUES ('Zelte', 'Zelte', 2)",
        "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, BEZEICHNUNG, SORTKENNZ) VALUES ('Buehne', 'Buehne', 1)",
        "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, BEZEICHNUNG, SORTKENNZ) VALUES ('Leer', 'ohne Gruppen', 3)",
        "INSERT INTO ~ARTGRUPP (GRUPPENBEZ, BEZEICHNUNG, SORTKENNZ) VALUES ('D''Or', 'Gold', 4)",
        "INSERT INTO ~AGRUPPEN (OBERGRUPPE, GRUPPE, SORTKENNZ) VALUES ('Zelte', 'Pagoden', 2)",
        "INSERT INTO ~AGRUPPEN (OBERGRUPPE, GRUPPE, SORTKENNZ) VALUES ('D''Or', 'Blatt', 1)",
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
        "INSERT INTO ~AGRUPP2 (OBERGRUPPE, GRUPPE, UNTGRUPPE, SORTKENNZ) VALUES ('D''Or', 'Blatt', 'Fein', "
        "1)",
    };
}

// Captions of the tree as "caption/image" lines, indented by depth.
QStringList dump(const QAbstractItemModel* model, const QModelIndex& parent = {}, int depth = 0)
{
    // Walks depth first, so a node's children follow directly after it, two blanks further in:
    // Podest at depth 2 with image 15 becomes "    Podest/15". The invalid default parent stands
    // for the top level, where "*" and the main groups are siblings.
    QStringList lines;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        lines << QString(depth * 2, ' ') + index.data().toString() + "/" +
                     index.data(TDlgArtBaum::ImageIndexRole).toString();
        lines << dump(model, index, depth + 1);
    }
    return lines;
}

// The fixture's tree with every sort column at SORTKENNZ.
const QStringList kDefaultTree{
    "*/2",         "Buehne/17",    "  O'Brien/16", "    Podest/15", "Zelte/17", "  Festzelte/16",
    "    5x10/15", "    10x20/15", "  Pagoden/16", "Leer/17",       "D'Or/17",  "  Blatt/16",
    "    Fein/15",
};

// First line of the failure message. The tests match it as the start of the text, because the
// database's own wording follows it and can differ between backends.
const QString kUnreadable = QStringLiteral("Die Artikelgruppen konnten nicht gelesen werden:");

// Rows "<backend>: <case>" with a "backend" column first.
template <typename AddCase> void forEachBackend(AddCase addCase)
{
    // Calls addCase at once, so a callback may capture locals of the _data function by reference.
    for (const QString& backend : testsupport::testBackends())
        addCase(backend);
}

} // namespace

// Qt Test fills a slot's table from the slot of the same name with the _data suffix. Each test run
// seeds its data again through seeded(), which matters because some runs delete rows or drop
// tables. In each test the connection is declared before the tree, so it outlives the tree that
// uses it.
class TestArtBaum : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsNestedSortedTree_data() { testsupport::addBackendColumn(); }
    void buildsNestedSortedTree();
    void sortColumns_data();
    void sortColumns();
    void missingTableLeavesEmptyTree_data();
    void missingTableLeavesEmptyTree();
    void sucheGruppen_data();
    void sucheGruppen();
    void unreadTreeOffersNoChoice_data();
    void unreadTreeOffersNoChoice();

private:
    testsupport::ConnectedDataModule seeded(const QString& backend);
};

// The caller checks dm before using it and keeps the returned object for as long as a tree works
// on its ADOConnection1.
testsupport::ConnectedDataModule TestArtBaum::seeded(const QString& backend)
{
    return testsupport::connectAndSeed(backend, rows());
}

void TestArtBaum::buildsNestedSortedTree()
{
    QFETCH(QString, backend);
    auto connected = seeded(backend);
    QVERIFY(connected.dm);
    TDlgArtBaum tree(connected.dm->ADOConnection1, {});
    // Checked before the comparison, so a failed read reports the database's text instead of a
    // tree difference. The constructor has already filled the tree at this point.
    QVERIFY2(tree.fillError().isEmpty(), qPrintable(tree.fillError()));
    QCOMPARE(dump(tree.TreeView1()), kDefaultTree);

    QStandardItemModel copy;
    // The target starts with a foreign row because copyInto() has to replace the content;
    // appending would leave "left over" as the first line of the dump.
    copy.appendRow(new QStandardItem("left over"));
    tree.copyInto(&copy);
    QCOMPARE(dump(&copy), kDefaultTree);

    // A second fill reads the tables again and does not add to the old nodes.
    ExecQryAdo(connected.dm->qry1, {"DELETE FROM ~AGRUPP2"});
    QVERIFY(tree.TreeView1Fill());
    // With AGRUPP2 empty the third level is gone, while the groups stay under their main groups.
    // Nodes kept from the first fill would show up as extra lines.
    QCOMPARE(dump(tree.TreeView1()),
             (QStringList{"*/2", "Buehne/17", "  O'Brien/16", "Zelte/17", "  Festzelte/16", "  Pagoden/16",
                          "Leer/17", "D'Or/17", "  Blatt/16"}));
}

void TestArtBaum::sortColumns_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("oberSort");
    QTest::addColumn<QString>("gruSort");
    QTest::addColumn<QString>("untSort");
    QTest::addColumn<QStringList>("tree");
    // Only the main groups are sorted by name here: Buehne, D'Or, Leer, Zelte. The lower levels
    // stay at SORTKENNZ, so Festzelte (1) still precedes Pagoden (2).
    const QStringList byName{
        "*/2",         "Buehne/17",    "  O'Brien/16", "    Podest/15", "D'Or/17",
        "  Blatt/16",  "    Fein/15",  "Leer/17",      "Zelte/17",      "  Festzelte/16",
        "    5x10/15", "    10x20/15", "  Pagoden/16",
    };
    // Sub-groups sort as text, not by size: "10x20" comes before "5x10" because '1' is less than
    // '5'. The rest of the default tree is unchanged.
    QStringList subByName = kDefaultTree;
    subByName.swapItemsAt(subByName.indexOf("    5x10/15"), subByName.indexOf("    10x20/15"));
    forEachBackend([&](const QString& b) {
        const QByteArray p = b.toLatin1() + ": ";
        QTest::newRow(p + "defaults") << b << "SORTKENNZ"
                                      << "SORTKENNZ"
                                      << "SORTKENNZ" << kDefaultTree;
        QTest::newRow(p + "empty texts mean SORTKENNZ") << b << ""
                                                        << ""
                                                        << "" << kDefaultTree;
        QTest::newRow(p + "lower-case column name") << b << "gruppenbez"
                                                    << "SORTKENNZ"
                                                    << "SORTKENNZ" << byName;
        QTest::newRow(p + "sub-group column") << b << "SORTKENNZ"
                                              << "SORTKENNZ"
                                              << "untgruppe" << subByName;
        // None of the three texts is a plain column name, although "SORTKENNZ DESC" and "1" would
        // work in an ORDER BY. Each level therefore has to fall back to ascending SORTKENNZ, and
        // the text must not reach the statement.
        QTest::newRow(p + "not a column falls back") << b << "GRUPPENBEZ; DROP TABLE AGRUPPEN"
                                                     << "SORTKENNZ DESC"
                                                     << "1" << kDefaultTree;
        // These names are real columns, but not of the table they are given for: ARTGRUPP has no
        // UNTGRUPPE and AGRUPP2 no GRUPPENBEZ. The check has to be made per table, not against one
        // common list.
        QTest::newRow(p + "column of another table falls back") << b << "UNTGRUPPE"
                                                                << "UNTGRUPPE"
                                                                << "GRUPPENBEZ" << kDefaultTree;
    });
}

void TestArtBaum::sortColumns()
{
    QFETCH(QString, backend);
    QFETCH(QString, oberSort);
    QFETCH(QString, gruSort);
    QFETCH(QString, untSort);
    QFETCH(QStringList, tree);
    auto connected = seeded(backend);
    QVERIFY(connected.dm);
    // The sort texts go in by level: main group, group, sub-group.
    TDlgArtBaum artBaum(connected.dm->ADOConnection1, {oberSort, gruSort, untSort});
    QVERIFY2(artBaum.fillError().isEmpty(), qPrintable(artBaum.fillError()));
    QCOMPARE(dump(artBaum.TreeView1()), tree);
}

void TestArtBaum::missingTableLeavesEmptyTree_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sort");
    forEachBackend([](const QString& b) {
        // Each table is dropped once with the default sort column and once with GRUPPENBEZ, which
        // has to be looked up among the table's columns first. That lookup meets the missing table
        // too and must end in the same single message.
        for (const char* table : {"ARTGRUPP", "AGRUPPEN", "AGRUPP2"}) {
            QTest::newRow(qPrintable(b + ": " + table)) << b << table << "SORTKENNZ";
            QTest::newRow(qPrintable(b + ": " + table + ", sort column checked"))
                << b << table << "GRUPPENBEZ";
        }
    });
}

void TestArtBaum::missingTableLeavesEmptyTree()
{
    QFETCH(QString, backend);
    QFETCH(QString, table);
    QFETCH(QString, sort);
    auto connected = seeded(backend);
    QVERIFY(connected.dm);
    ExecQryAdo(connected.dm->qry1, {"DROP TABLE ~" + table});
    testsupport::ScopedFakeUi ui;
    // Queued before the tree is built, because the constructor reads the tables and shows the
    // message itself.
    ui->expectMessage(mrOk, kUnreadable, MsgDlgType::Error);
    TDlgArtBaum tree(connected.dm->ADOConnection1, {sort, sort, sort});
    QVERIFY(!tree.fillError().isEmpty());
    QVERIFY(tree.fillFailed());
    // Just the root is left, even when AGRUPP2 alone is missing and the two upper levels could
    // still be read. A partly read tree is not kept.
    QCOMPARE(dump(tree.TreeView1()), QStringList{"*/2"});
    // Shown once: the German first line, then the database's text.
    QVERIFY(ui->verifyAllConsumed());
    const QList<testsupport::UiRequest> shown = ui->messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().text.startsWith(kUnreadable), qPrintable(shown.first().text));
    QVERIFY2(shown.first().text.contains(tree.fillError()), qPrintable(shown.first().text));
}

void TestArtBaum::sucheGruppen_data()
{
    QTest::addColumn<QString>("ober");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QString>("unt");
    // Caption of the node that is current after the search; empty means that no node became
    // current.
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
    QTest::newRow("main group with an apostrophe") << "D'Or"
                                                   << "Blatt"
                                                   << "Fein"
                                                   << "Fein";
    // Festzelte exists, but under Zelte. The search looks below the main group it found, so it
    // stops at Buehne.
    QTest::newRow("group of another main group") << "Buehne"
                                                 << "Festzelte"
                                                 << "5x10"
                                                 << "Buehne";
    QTest::newRow("missing sub-group keeps the group") << "Zelte"
                                                       << "Festzelte"
                                                       << "3x3"
                                                       << "Festzelte";
    QTest::newRow("captions compare exactly") << "zelte"
                                              << ""
                                              << ""
                                              << "";
    QTest::newRow("missing main group") << "Kuehlung"
                                        << "X"
                                        << "Y"
                                        << "";
    // Without a main group the search does not start, although Festzelte exists further down.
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
    // One backend is enough: SucheGruppen() gets just a view and three texts, and the view shows a
    // copy of the tree.
    auto connected = seeded("sqlite");
    QVERIFY(connected.dm);
    TDlgArtBaum tree(connected.dm->ADOConnection1, {});
    QStandardItemModel copy;
    tree.copyInto(&copy);
    QTreeView view;
    view.setModel(&copy);
    TDlgArtBaum::SucheGruppen(&view, ober, gruppe, unt);
    // An invalid current index yields an empty text, so this line also covers the rows that expect
    // no selection.
    QCOMPARE(view.currentIndex().data().toString(), selected);
    // The path down to the selected node is expanded; a miss leaves every node closed.
    QStringList expanded;
    // A std::function, because the lambda has to call itself by name. It visits closed nodes as
    // well, so an open node below a closed one is noticed.
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < copy.rowCount(parent); ++row) {
            const QModelIndex index = copy.index(row, 0, parent);
            if (view.isExpanded(index))
                expanded << index.data().toString();
            walk(index);
        }
    };
    walk({});
    QStringList path;
    // Climbs from the current node to the top level; for 10x20 the path is Zelte, Festzelte,
    // 10x20. The selected node belongs to the path, so it has to be marked as expanded too, even
    // as a leaf.
    for (QModelIndex i = view.currentIndex(); i.isValid(); i = i.parent())
        path.prepend(i.data().toString());
    for (const QString& node : path)
        QVERIFY2(expanded.contains(node), qPrintable(node));
    // After a miss the path is empty and the loop above checks nothing, so closed nodes need a
    // check of their own.
    if (selected.isEmpty())
        QCOMPARE(expanded, QStringList{});
}

void TestArtBaum::unreadTreeOffersNoChoice_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("way");
    forEachBackend([](const QString& b) {
        for (const char* way : {"Abbrechen", "Esc", "close box"})
            QTest::newRow(qPrintable(b + ": " + way)) << b << QString::fromLatin1(way);
    });
}

// The group picker on a tree that could not be read: no second message, OK off,
// the root node chooses nothing, every way out closes and the remembered choice
// stays as it was.
void TestArtBaum::unreadTreeOffersNoChoice()
{
    QFETCH(QString, backend);
    QFETCH(QString, way);
    auto connected = seeded(backend);
    QVERIFY(connected.dm);
    ExecQryAdo(connected.dm->qry1, {"DROP TABLE ~AGRUPP2"});
    testsupport::ScopedFakeUi ui;
    // One message is queued, for the tree's own failure. The picker opened later must not add
    // another, which the message count at the end confirms.
    ui->expectMessage(mrOk, kUnreadable, MsgDlgType::Error);
    TDlgArtBaum tree(connected.dm->ADOConnection1, {});

    QTemporaryDir dir;
    ProgramState state;
    state.strUserProfile = dir.filePath("ADMIN.JUP");
    // The picker takes its tree and the path of its settings file from the program state, so both
    // are set before the dialog is built.
    state.DlgArtBaumPublic = &tree;
    EditorDialogBase::setProgramState(&state);
    // Clears the global pointer to the local state even when a failed check returns early. The
    // guard is declared last of these locals, so it runs before state and tree are destroyed.
    const auto reset = qScopeGuard([] { EditorDialogBase::setProgramState(nullptr); });
    {
        // The inner block ends the writer before the picker opens the same file.
        IniFile ini(state.strUserProfile);
        ini.WriteString("DlgGruppeWahl", "OberGruppe", "Zelte");
        ini.WriteString("DlgGruppeWahl", "Gruppe", "Festzelte");
        ini.WriteString("DlgGruppeWahl", "Grupp2", "5x10");
    }
    {
        TDlgGruppeWahl dlg;
        dlg.show();
        // The click below needs a laid-out tree, since its position comes from visualRect().
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(!dlg.btnOK()->isEnabled());
        QCOMPARE(dlg.TreeView1->model()->rowCount(), 1);
        const QModelIndex root = dlg.TreeView1->model()->index(0, 0);
        QTest::mouseClick(dlg.TreeView1->viewport(), Qt::LeftButton, {},
                          dlg.TreeView1->visualRect(root).center());
        // The labels still show the remembered choice, so the click on the root neither replaced
        // nor emptied it.
        QCOMPARE(dlg.labOberGruppe->text(), QStringLiteral("Zelte"));
        QCOMPARE(dlg.labGru2->text(), QStringLiteral("5x10"));
        // Return would normally press the default button; with OK disabled the dialog has to stay
        // open.
        QTest::keyClick(&dlg, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        if (way == "Abbrechen")
            QTest::mouseClick(dlg.btnCancel(), Qt::LeftButton);
        else if (way == "Esc")
            QTest::keyClick(&dlg, Qt::Key_Escape);
        else
            dlg.close();
        QVERIFY(!dlg.isVisible());
        // The three ways out have to end with the same result, so a caller need not tell them
        // apart.
        QCOMPARE(dlg.result(), 2);
    }
    QVERIFY(ui->verifyAllConsumed());
    QCOMPARE(ui->messages().size(), 1);
    // Read after the dialog is destroyed, so a write on closing would be seen. The default "-"
    // differs from the stored values, so a deleted key fails as well.
    const IniFile ini(state.strUserProfile);
    QCOMPARE(ini.ReadString("DlgGruppeWahl", "OberGruppe", "-"), QStringLiteral("Zelte"));
    QCOMPARE(ini.ReadString("DlgGruppeWahl", "Gruppe", "-"), QStringLiteral("Festzelte"));
    QCOMPARE(ini.ReadString("DlgGruppeWahl", "Grupp2", "-"), QStringLiteral("5x10"));
}

// The Q_OBJECT class lives in this .cpp, so its moc output has to be included after the class,
// under the name of the source file.
QNADMIN_TEST_MAIN(TestArtBaum)
#include "tst_artbaum.moc"
