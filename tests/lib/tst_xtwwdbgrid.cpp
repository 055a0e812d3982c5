// Grid layouts (profile file and registry), row colours and the grid exports.
#include "lib/db/DataModul.h"
#include "lib/db/DataSetModel.h"
#include "lib/db/xAdoBib.h"
#include "lib/formats/IniFile.h"
#include "lib/formats/SylkWriter.h"
#include "lib/grid/EditableGridView.h"
#include "lib/grid/GridLayoutStorage.h"
#include "lib/grid/ReportGrid.h"
#include "lib/grid/xTwwDbGrid.h"
#include "lib/ui/ProgressDialog.h"
#include "lib/ui/RegistrySettings.h"
#include "tests/support/FakeUiServices.h"
#include "tests/support/TestDataModule.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestMain.h"

#include <QDialog>
#include <QHeaderView>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::ScopedFakeUi;

namespace {

using testsupport::readFileBytes;
using testsupport::writeFileBytes;

// The field names in the order the columns stand on screen, which after a move differs from the
// order in the model.
QStringList shownFields(const QTableView& grid)
{
    QStringList fields;
    for (const auto& c : GridLayoutStorage::currentLayout(&grid))
        fields.append(c.fieldName);
    return fields;
}

// Looks the width up by field name, so that it does not depend on the column's position. -1 means
// that the layout does not hold the field.
int widthOf(const QTableView& grid, const QString& field)
{
    for (const auto& c : GridLayoutStorage::currentLayout(&grid)) {
        if (c.fieldName == field)
            return c.width;
    }
    return -1;
}

// A model of three fields standing for no query.
std::unique_ptr<QStandardItemModel> plainModel()
{
    // Title and field name start out equal but are held under separate roles. Tests can therefore
    // change a title while layouts still find the column by its field name. The caller keeps the
    // model, since a view does not take ownership of it.
    auto model = std::make_unique<QStandardItemModel>(2, 3);
    const QStringList fields{"FILIALE", "BEZEICHNUNG", "STATUSNR"};
    for (int c = 0; c < 3; ++c) {
        model->setHeaderData(c, Qt::Horizontal, fields.at(c));
        model->setHeaderData(c, Qt::Horizontal, fields.at(c), kFieldNameRole);
    }
    return model;
}

} // namespace

// The tests share one SQLite data module, but each gets a new query, whose tag carries the state
// of the layout. Loading sets glGeladen, a move by the user glGeaendert. Saving writes in the
// changed state alone and then goes back to glNichtGeladen, so that the layout can be loaded
// again.
class TestXTwwDbGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loadFromProfileSection();
    void movedColumnIsSaved();
    void unchangedLayoutIsNotWritten();
    void loadOnlyOnce();
    void layoutSurvivesRequery();
    void mainWindowWidthsSurviveRestart();
    void mainWindowUnchangedGridWritesNothing();
    void initSetsGridTag();
    void titlesAreReadableUnlessTheUserSaysOtherwise();
    void gridWithOwnCellsKeepsNoLayout();

    void rowColors_data();
    void rowColors();

    void htmlExport();
    void htmlExportReplacesOlderFile();
    void sylkText();
    void copiedCellsQuoted_data();
    void copiedCellsQuoted();
    void clipboardExport();
    void buildingShowsProgressAndCancelLeavesNothing_data();
    void buildingShowsProgressAndCancelLeavesNothing();

private:
    QTableView* grid(QWidget* form);
    QTableView* loadedGrid(QWidget& dlg, const QString& profile);
    std::unique_ptr<TDM> m_dm;
    AdoQuery* m_query = nullptr;
    QTemporaryDir m_dir;
};

void TestXTwwDbGrid::initTestCase()
{
    m_dm = testsupport::connectDataModule("sqlite", m_dir.filePath("QUORAN.ini")).dm;
    QVERIFY(m_dm);
    // The two names hold characters with a meaning in the export formats: angle brackets and an
    // ampersand here, a semicolon in the next row. The clipboard test looks for both names.
    QVERIFY(ExecQryAdo(m_dm->qry1, {"insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) "
                                    "values ('01', 'Zentrale <Nord> & Co', 0)"}));
    QVERIFY(ExecQryAdo(m_dm->qry1, {"insert into ~FILIALEN (FILIALE, BEZEICHNUNG, STATUSNR) "
                                    "values ('02', 'Lager; Süd', 1)"}));
}

void TestXTwwDbGrid::init()
{
    // A new query for each test, because a tag left by the test before would keep the layout from
    // being loaded.
    m_query = new AdoQuery(m_dm.get());
    m_query->setConnection(m_dm->ADOConnection1);
    m_query->SQL().add("select FILIALE, BEZEICHNUNG, STATUSNR from ~FILIALEN order by FILIALE");
    QVERIFY(OpenQryAdo(m_query));
    // Layouts of main window grids are kept in these settings. Without this, one test would find
    // what another had stored, and the check that nothing was written would fail.
    RegistrySettings(RegistrySettings::kUserSettingsKey).DeleteKey();
}

void TestXTwwDbGrid::cleanup()
{
    // The models of the tests use this query. Their views are locals of the test functions or
    // children of such locals, so they are gone by now.
    delete m_query;
    m_query = nullptr;
}

QTableView* TestXTwwDbGrid::grid(QWidget* form)
{
    auto* view = new QTableView(form);
    // The object name is part of the key a layout is stored under, so it has to match the
    // "grdTest" in the profile sections and registry paths below.
    view->setObjectName("grdTest");
    // The view is the model's parent, as the form is the view's, so destroying the form clears
    // away both.
    view->setModel(new DataSetModel(m_query, view));
    return view;
}

// The grid on form "DlgTest" with its layout loaded from the profile.
QTableView* TestXTwwDbGrid::loadedGrid(QWidget& dlg, const QString& profile)
{
    // The name has to be set before loading: the section in the profile is made of form name and
    // grid name, here "DlgTest" and "grdTest" to "DlgTestgrdTest".
    dlg.setObjectName("DlgTest");
    QTableView* view = grid(&dlg);
    xTwwGridDesignLoad(view->model(), &dlg, view, profile);
    return view;
}

void TestXTwwDbGrid::loadFromProfileSection()
{
    const QString profile = m_dir.filePath("load.JUP");
    IniFile ini(profile);
    // A layout is a list of field, tab and width, separated by double semicolons. This one names a
    // field the query does not have and leaves out BEZEICHNUNG.
    QVERIFY(ini.WriteString("DlgTestgrdTest", "Selected", "STATUSNR\t55;;FILIALE\t120;;GIBTSNICHT\t10"));
    QWidget dlg;
    QTableView* view = loadedGrid(dlg, profile);
    // The stored fields come first in their stored order, the unknown one is passed over, and the
    // field missing from the layout is put at the end.
    QCOMPARE(shownFields(*view), (QStringList{"STATUSNR", "FILIALE", "BEZEICHNUNG"}));
    QCOMPARE(widthOf(*view, "STATUSNR"), 55);
    QCOMPARE(widthOf(*view, "FILIALE"), 120);
    QCOMPARE(m_query->tag(), int(glGeladen));
}

void TestXTwwDbGrid::movedColumnIsSaved()
{
    const QString profile = m_dir.filePath("moved.JUP");
    // A foreign section, to show that saving changes the grid's own entry and does not write the
    // file anew.
    QVERIFY(writeFileBytes(profile, "[Andere]\r\nWert=1\r\n"));
    QWidget dlg;
    QTableView* view = loadedGrid(dlg, profile); // nothing stored yet
    QCOMPARE(m_query->tag(), int(glGeladen));

    // The third column moves to the front, which gives STATUSNR, FILIALE, BEZEICHNUNG. The signal
    // of the header is enough to mark the layout as changed.
    view->horizontalHeader()->moveSection(2, 0);
    QCOMPARE(m_query->tag(), int(glGeaendert));
    // resizeSection() counts in the order of the model, not of the screen: section 0 is still
    // FILIALE, although it now stands second.
    view->horizontalHeader()->resizeSection(0, 77);

    xTwwGridDesignSave(view->model(), view);
    // After writing, the tag is back at the start, so a later load reads the profile again.
    QCOMPARE(m_query->tag(), int(glNichtGeladen));
    IniFile ini(profile);
    const QString stored = ini.ReadString("DlgTestgrdTest", "Selected");
    QCOMPARE(stored.split(";;").size(), 3);
    QVERIFY2(stored.startsWith("STATUSNR\t"), qPrintable(stored));
    QVERIFY2(stored.contains("FILIALE\t77"), qPrintable(stored));
    QCOMPARE(ini.ReadString("Andere", "Wert"), QString("1")); // the rest of the profile stays
}

void TestXTwwDbGrid::unchangedLayoutIsNotWritten()
{
    const QString profile = m_dir.filePath("unchanged.JUP");
    IniFile(profile).WriteString("DlgTestgrdTest", "Selected", "BEZEICHNUNG\t90;;FILIALE\t60;;STATUSNR\t40");
    QWidget dlg;
    QTableView* view = loadedGrid(dlg, profile);
    QCOMPARE(m_query->tag(), int(glGeladen));

    // The profile is overwritten behind the grid's back. Had the save written anything, even the
    // same layout, the word would be gone.
    QVERIFY(writeFileBytes(profile, "sentinel"));
    xTwwGridDesignSave(view->model(), view);
    QCOMPARE(readFileBytes(profile), QByteArray("sentinel"));
    // A save with nothing to write leaves the state as it is and does not reset it, unlike the
    // save of a changed layout.
    QCOMPARE(m_query->tag(), int(glGeladen));
}

void TestXTwwDbGrid::loadOnlyOnce()
{
    const QString profile = m_dir.filePath("once.JUP");
    IniFile(profile).WriteString("DlgTestgrdTest", "Selected", "STATUSNR\t50;;FILIALE\t60;;BEZEICHNUNG\t70");
    QWidget dlg;
    QTableView* view = loadedGrid(dlg, profile);
    // Position 2 holds BEZEICHNUNG in the loaded order, so this field comes to the front. A second
    // load from the profile would put STATUSNR there again.
    view->horizontalHeader()->moveSection(2, 0); // the user's order
    QCOMPARE(m_query->tag(), int(glGeaendert));
    xTwwGridDesignLoad(view->model(), &dlg, view, profile); // tag not 0: nothing loaded
    QCOMPARE(shownFields(*view).first(), QString("BEZEICHNUNG"));
    QCOMPARE(m_query->tag(), int(glGeaendert));
}

void TestXTwwDbGrid::layoutSurvivesRequery()
{
    const QString profile = m_dir.filePath("requery.JUP");
    IniFile(profile).WriteString("DlgTestgrdTest", "Selected", "STATUSNR\t50;;FILIALE\t61;;BEZEICHNUNG\t70");
    QWidget dlg;
    QTableView* view = loadedGrid(dlg, profile);
    QVERIFY(OpenQryAdo(m_query)); // the grid's query runs again
    QCOMPARE(view->model()->rowCount(), 2);
    // Order and widths must come through the repeated query. Both differ from the plain column
    // order, so a header that fell back to its defaults would be noticed.
    QCOMPARE(shownFields(*view), (QStringList{"STATUSNR", "FILIALE", "BEZEICHNUNG"}));
    QCOMPARE(widthOf(*view, "FILIALE"), 61);
    QCOMPARE(m_query->tag(), int(glGeladen)); // putting the layout back is no change of the user
}

void TestXTwwDbGrid::mainWindowWidthsSurviveRestart()
{
    {
        // The first of two program runs. The block ends the window's life, and that is the moment
        // the layout is stored.
        QWidget main;
        main.setObjectName("FrmMainQnAdmin");
        QTableView* view = grid(&main);
        Init_TwwDBGrid(&main, true, QString());
        // Section 1 is BEZEICHNUNG, and the move in the next line brings STATUSNR to the front.
        // Both changes are looked for in the second run.
        view->horizontalHeader()->resizeSection(1, 233);
        view->horizontalHeader()->moveSection(2, 0);
    } // the window closes: the grid stores its layout

    // In the registry the form and the grid are two levels of the path, whereas in the profile of
    // a dialog their names are simply joined.
    const RegistrySettings reg(QString(RegistrySettings::kUserSettingsKey) + "/FrmMainQnAdmin/grdTest");
    QVERIFY(reg.ReadString("Selected").contains("BEZEICHNUNG\t233"));

    QWidget main;
    main.setObjectName("FrmMainQnAdmin");
    auto* view = new QTableView(&main);
    view->setObjectName("grdTest");
    // The grid has no model yet, hence no columns to put the layout on. It must be kept until the
    // query opens and the fields are known.
    Init_TwwDBGrid(&main, true, QString()); // at start-up, before the query opens
    m_query->close();
    view->setModel(new DataSetModel(m_query, view));
    QVERIFY(OpenQryAdo(m_query));
    QCOMPARE(widthOf(*view, "BEZEICHNUNG"), 233);
    QCOMPARE(shownFields(*view).first(), QString("STATUSNR"));
}

void TestXTwwDbGrid::mainWindowUnchangedGridWritesNothing()
{
    {
        QWidget main;
        main.setObjectName("FrmMainQnAdmin");
        grid(&main);
        Init_TwwDBGrid(&main, true, QString());
        // Neither setting up the grid nor running its query again may count as a change by the
        // user; otherwise closing the window would store a layout.
        QVERIFY(OpenQryAdo(m_query));
    }
    QVERIFY(!RegistrySettings(QString(RegistrySettings::kUserSettingsKey) + "/FrmMainQnAdmin/grdTest")
                 .KeyExists());
}

void TestXTwwDbGrid::initSetsGridTag()
{
    QWidget main;
    main.setObjectName("FrmMainQnAdmin");
    auto* a = new QTableView(&main);
    a->setObjectName("grdA");
    auto* b = new QTableView(&main);
    b->setObjectName("grdB");
    // A tag set beforehand has to survive. The grid without one gets 1.
    b->setProperty("Tag", -1);
    // The dialog is a child of the main window, so a plain search through all children would reach
    // its grid too. It has to be left out.
    auto* dialog = new QDialog(&main);
    auto* dialogGrid = new QTableView(dialog);
    dialogGrid->setObjectName("grdDialog");
    const QString profile = m_dir.filePath("grid.JGP");
    Init_TwwDBGrid(&main, false, profile);
    QVERIFY(!dialogGrid->findChild<GridLayoutStorage*>()); // the dialog's grid is its own
    QCOMPARE(a->property("Tag").toInt(), 1);
    QCOMPARE(b->property("Tag").toInt(), -1);
    GridLayoutStorage* storage = GridLayoutStorage::of(a);
    // With false as second argument the storage neither saves by itself nor uses the registry; it
    // works on the given file. The main window tests above pass true and an empty file name.
    QVERIFY(!storage->autoStore());
    QVERIFY(!storage->useRegistry());
    QCOMPARE(storage->fileName(), profile);
    // Here the section has a slash between form and grid, unlike the "DlgTestgrdTest" form that
    // xTwwGridDesignLoad() uses.
    QCOMPARE(storage->section(), QString("FrmMainQnAdmin/grdA"));
}

// A column is at least as wide as its title, also where its display width is smaller
// or none is given; a width the user stored holds.
void TestXTwwDbGrid::titlesAreReadableUnlessTheUserSaysOtherwise()
{
    // Column 0 gets a long title with a display width of just 3, column 1 a long title without a
    // display width, and column 2 keeps its short one.
    auto model = plainModel();
    model->setHeaderData(0, Qt::Horizontal, "Datum letzte Registrierung");
    model->setHeaderData(0, Qt::Horizontal, 3, kDisplayWidthRole);
    model->setHeaderData(1, Qt::Horizontal, "Bezeichnung der Filiale im Kassensystem");
    EditableGridView grid; // every grid of the program has its layout storage
    grid.setModel(model.get());
    QHeaderView* header = grid.horizontalHeader();
    for (int c = 0; c < 2; ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        // Strictly wider than the text itself, since the header also needs some margin around the
        // title.
        QVERIFY2(header->sectionSize(c) > header->fontMetrics().horizontalAdvance(title), qPrintable(title));
    }
    QCOMPARE(header->sectionSize(2), header->defaultSectionSize()); // a short title: as it was

    const QString profile = m_dir.filePath("titles.JUP");
    IniFile ini(profile);
    // The width 40 is less than the long title needs. The entry names the field BEZEICHNUNG, not
    // the title shown, and leaves out the other two fields.
    QVERIFY(ini.WriteString("DlgTitelgrdTitel", "Selected", "BEZEICHNUNG\t40"));
    QWidget dlg;
    dlg.setObjectName("DlgTitel");
    auto* stored = new QTableView(&dlg);
    stored->setObjectName("grdTitel");
    stored->setModel(model.get());
    xTwwGridDesignLoad(stored->model(), &dlg, stored, profile);
    // The stored width wins over the width of the title. Column 0 has no entry in the profile and
    // is therefore widened to its title, as the next check shows.
    QCOMPARE(stored->horizontalHeader()->sectionSize(1), 40);
    QVERIFY(stored->horizontalHeader()->sectionSize(0) >
            stored->horizontalHeader()->fontMetrics().horizontalAdvance("Datum letzte Registrierung"));
}

// A grid holding its own cells sets its widths at every fill: they are no layout of the
// user's and are not stored when the window closes.
void TestXTwwDbGrid::gridWithOwnCellsKeepsNoLayout()
{
    const QString section = QString(RegistrySettings::kUserSettingsKey) + "/FrmMainQnAdmin/grdMatrix";
    {
        QWidget main;
        main.setObjectName("FrmMainQnAdmin");
        auto* matrix = new QTableWidget(2, 3, &main);
        matrix->setObjectName("grdMatrix");
        Init_TwwDBGrid(&main, true, QString());
        QVERIFY(!matrix->findChild<GridLayoutStorage*>());
        // The same kind of changes that make an ordinary grid of the main window store its layout;
        // here they must leave no key behind.
        matrix->horizontalHeader()->resizeSection(1, 77);
        matrix->horizontalHeader()->moveSection(2, 0);
    }
    QVERIFY(!RegistrySettings(section).KeyExists());
}

void TestXTwwDbGrid::rowColors_data()
{
    QTest::addColumn<int>("rowNumber");
    QTest::addColumn<bool>("highlight");
    QTest::addColumn<QColor>("expected");
    // Rows are numbered from 1: odd rows get the first colour, even rows the second. A highlighted
    // row gets the invalid QColor(), whatever its number, so no stripe colour is set for it.
    QTest::newRow("first row") << 1 << false << QColor(Qt::white);
    QTest::newRow("second row") << 2 << false << QColor(Qt::yellow);
    QTest::newRow("third row") << 3 << false << QColor(Qt::white);
    QTest::newRow("highlighted") << 2 << true << QColor();
}

void TestXTwwDbGrid::rowColors()
{
    QFETCH(int, rowNumber);
    QFETCH(bool, highlight);
    QFETCH(QColor, expected);
    QCOMPARE(xAllGridCalcCellColors(rowNumber, highlight, Qt::white, Qt::yellow), expected);
}

void TestXTwwDbGrid::htmlExport()
{
    ScopedFakeUi ui;
    QWidget form;
    // The window title goes into the page as well, and its angle brackets must be escaped like
    // those of a cell.
    form.setWindowTitle("Filialen <alle>");
    auto* view = new QTableView(&form);
    auto model = plainModel();
    model->setHeaderData(1, Qt::Horizontal, "Bez & Name");
    model->setData(model->index(0, 0), "01");
    // The text already looks like markup with an entity. Its ampersand must be escaped again, to
    // "&amp;amp;", or the browser would show a plain "&" in place of what was stored.
    model->setData(model->index(0, 1), "<b>&amp;");
    model->setData(model->index(1, 1), "Zweite \"Filiale\"");
    view->setModel(model.get());

    // The file name is made of the user name and "GridExport.html". The opening has to be
    // announced to the fake, which records the address and starts no browser.
    ui->expectOpenUrl(QStringLiteral("ADMINGridExport.html"));
    QVERIFY(ExportToHtml(view, "ADMIN"));
    const QString file = QDir(gridExportFolder()).filePath("ADMINGridExport.html");
    QCOMPARE(ui->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(file)});
    const QString html = QString::fromUtf8(readFileBytes(file));
    QVERIFY(!html.contains("<b>&amp;"));
    // The cell is set in quotation marks first and escaped afterwards, so the added marks come out
    // as &quot; too.
    QVERIFY2(html.contains("&quot;&lt;b&gt;&amp;amp;&quot;"), qPrintable(html));
    QVERIFY(html.contains("Bez &amp; Name"));
    QVERIFY(html.contains("Filialen &lt;alle&gt;"));
    // Marks inside the cell are not doubled here, as they are in the SYLK text; they are escaped
    // like the outer ones.
    QVERIFY(html.contains("&quot;Zweite &quot;Filiale&quot;&quot;"));
    QVERIFY(!html.contains("<alle>"));

    // The folder is the user's own, not the shared temporary folder.
    // (Compared with the cache folder: the test's home may itself lie below the temporary folder.)
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QCOMPARE(QFileInfo(file).absolutePath(), QDir(cache).filePath("Jyvanto/QnAdmin"));
    QVERIFY(QDir(QFileInfo(file).absolutePath()) != QDir(QDir::tempPath()));
    // The folder must be closed to the group and to others, for reading as well as for writing.
    const QFile::Permissions perms = QFileInfo(gridExportFolder()).permissions();
    QVERIFY(!(perms & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup)));
}

void TestXTwwDbGrid::htmlExportReplacesOlderFile()
{
    ScopedFakeUi ui;
    const QString file = QDir(gridExportFolder()).filePath("ADMINGridExport.html");
    // The older file is filled with 10000 bytes of x. If the export wrote over it without cutting
    // it off, some of them would remain after the new page.
    QVERIFY(writeFileBytes(file, QByteArray(10000, 'x')));
    QTableView view;
    auto model = plainModel();
    view.setModel(model.get());
    ui->expectOpenUrl(QStringLiteral("ADMINGridExport.html"));
    QVERIFY(ExportToHtml(&view, "ADMIN"));
    const QByteArray html = readFileBytes(file);
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    QVERIFY(!html.contains("xxxx"));
}

void TestXTwwDbGrid::sylkText()
{
    GridExportData data;
    data.title = "Filialen";
    data.headers = {"Filiale", "Bezeichnung"};
    // One cell for each rule of the format: a semicolon, a line break and quotation marks.
    data.rows = {{"01", "Zentrale; Nord"}, {"02", "Zeile\nzwei"}, {"03", "Er sagt \"ja\""}};
    const QString sylk = gridToSylk(data);
    // The title takes row 1 and the headers row 2, so the third record stands in Y5. Its inner
    // quotation marks are doubled within the outer pair.
    QVERIFY(sylk.contains("C;Y5;X2;K\"Er sagt \"\"ja\"\"\"\r\n"));
    QVERIFY(sylk.startsWith("ID;P"));
    QVERIFY(sylk.endsWith("E\r\n"));
    // A semicolon separates the fields of a SYLK line and is therefore doubled within a text. A
    // line break would end the line and becomes a blank.
    for (const char* cell :
         {"C;Y1;X1;K\"Filialen\"", "C;Y2;X1;K\"Filiale\"", "C;Y2;X2;K\"Bezeichnung\"", "C;Y3;X1;K\"01\"",
          "C;Y3;X2;K\"Zentrale;; Nord\"", "C;Y4;X1;K\"02\"", "C;Y4;X2;K\"Zeile zwei\""})
        QVERIFY2(sylk.contains(QString(cell) + "\r\n"), cell);
    // Y3 is the first data row and stays plain; Y4 is the second and is shaded.
    QVERIFY(sylk.contains("F;SS;Y4;X1")); // every other row shaded
    QVERIFY(!sylk.contains("F;SS;Y3"));
}

// A cell on the clipboard as tab-separated text: what spreadsheets read as one cell.
void TestXTwwDbGrid::copiedCellsQuoted_data()
{
    // A cell is quoted if it holds a tab or a line break or begins with a quotation mark; marks
    // within other cells stay single. In a quoted cell they are doubled: a, line feed, "b" becomes
    // "a, line feed, ""b""".
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("copied");
    QTest::newRow("plain") << "Lager Süd"
                           << "Lager Süd";
    QTest::newRow("quote inside") << "Er sagt \"ja\""
                                  << "Er sagt \"ja\"";
    QTest::newRow("CR LF kept, quoted") << "Zeile 1\r\nZeile 2"
                                        << "\"Zeile 1\r\nZeile 2\"";
    QTest::newRow("LF and quote") << "a\n\"b\""
                                  << "\"a\n\"\"b\"\"\"";
    QTest::newRow("tab") << "a\tb"
                         << "\"a\tb\"";
    QTest::newRow("leading quote") << "\"x"
                                   << "\"\"\"x\"";
}

void TestXTwwDbGrid::copiedCellsQuoted()
{
    QFETCH(QString, stored);
    QFETCH(QString, copied);
    GridExportData data;
    data.title = "T";
    data.headers = {"Nr", "Text"};
    data.rows = {{"1", stored}};
    // The text has one line for the title, one for the headers and one for the record, with a line
    // feed after each, the last included.
    QCOMPARE(gridToTabText(data), QString("T\nNr\tText\n1\t") + copied + "\n");
}

void TestXTwwDbGrid::clipboardExport()
{
    ScopedFakeUi ui;
    QTableView view;
    view.setModel(new DataSetModel(m_query, &view));
    // Section 2 is STATUSNR. Hiding it in the view must be enough to keep it out of the copy,
    // though the model still holds it.
    view.horizontalHeader()->hideSection(2);
    ExportToClipboard(&view);
    const QMimeData* mime = ui->clipboardMimeData();
    QVERIFY(mime);
    // The clipboard carries the same table in two forms, SYLK and tab-separated text, so the
    // receiving program can choose.
    const QString sylk = QString::fromUtf8(mime->data("application/x-sylk"));
    QVERIFY(sylk.startsWith("ID;P"));
    QVERIFY(sylk.contains("K\"Zentrale <Nord> & Co\""));
    QVERIFY(sylk.contains("K\"Lager;; Süd\""));
    QVERIFY(!sylk.contains("STATUSNR")); // hidden column left out
    QVERIFY(mime->text().contains("01\tZentrale <Nord> & Co"));
}

namespace {

// The desktop's own progress windows, shown from the first report on.
class ShownProgressUi : public testsupport::FakeUiServices
{
public:
    // The progress window alone is real here. Clipboard and opened addresses still go to the fake,
    // where the test below can look at them.
    std::unique_ptr<ProgressWindow> startProgress(const QString& caption) override
    {
        return std::make_unique<ProgressDialogWindow>(caption, 0);
    }
};

} // namespace

void TestXTwwDbGrid::buildingShowsProgressAndCancelLeavesNothing_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("HTML of the grid button") << "html";
    QTest::newRow("export to a chosen HTML file") << "export";
    QTest::newRow("corner copy") << "clipboard";
}

// Building the text of an export or a copy shows in the progress window; its
// "Abbrechen" there leaves the older file and the clipboard as they were.
void TestXTwwDbGrid::buildingShowsProgressAndCancelLeavesNothing()
{
    QFETCH(QString, output);
    // The work must be long enough for progress to be reported while the text is built. The rows
    // are numbered from 0, so the last one reads "Zeile 2999".
    QStandardItemModel model(3000, 2);
    model.setHorizontalHeaderLabels({"Nr", "Text"});
    for (int r = 0; r < model.rowCount(); ++r) {
        model.setData(model.index(r, 0), r);
        model.setData(model.index(r, 1), QString("Zeile %1").arg(r));
    }
    QTableView view;
    view.setModel(&model);
    const QString file = output == "html" ? QDir(gridExportFolder()).filePath("ADMINGridExport.html")
                                          : QDir(m_dir.path()).filePath("Liste.html");
    // Put there for the clipboard run too, where nothing may touch it.
    QVERIFY(writeFileBytes(file, "older export"));
    const QString step = output == "clipboard" ? kClipboardBuildingStep : kHtmlBuildingStep;
    // The three calls return the same type, true for finished and false for cancelled, so one
    // lambda can stand for them.
    const auto run = [&] {
        if (output == "html")
            return ExportToHtml(&view, "ADMIN");
        if (output == "export")
            return ReportGrid(&view, file, "Liste");
        return ExportToClipboard(&view);
    };

    ShownProgressUi ui;
    // The object ui is declared before this one and so outlives it; the installed services stay
    // valid until they are taken back.
    ScopedUiServices install(ui);
    QStringList seen;
    bool cancel = true;
    QTimer watcher;
    // The export runs within run() and does not return before it ends, so the cancel button has to
    // be pressed from a timer. It fires when the export lets events through.
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != "dlgProgress" || !dialog->isVisible())
            return;
        // On an empty list the index is -1, for which value() gives an empty string and not an
        // error. A label is noted when it differs from the last one, so repeated ticks add
        // nothing.
        if (seen.value(seen.size() - 1) != dialog->labelText())
            seen << dialog->labelText();
        // The click waits for the building step, so an earlier step does not end the run before
        // the part being tested.
        if (cancel && dialog->labelText() == step)
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
    });
    // An interval of 0 lets the timer fire each time events are handled, so that a short step is
    // not missed.
    watcher.start(0);
    QVERIFY(!run());
    QVERIFY2(seen.contains(step), qPrintable(seen.join(" | ")));
    // The file keeps its old content, so the cancelled export must not have emptied it before the
    // text was complete. Nor may it have filled the clipboard or called on the user interface, as
    // the next two checks show.
    QCOMPARE(readFileBytes(file), QByteArray("older export"));
    QCOMPARE(ui.clipboardMimeData(), nullptr);
    QVERIFY(ui.requests().isEmpty());

    // Not cancelled, the same work ends with every row.
    cancel = false;
    seen.clear();
    // Both file exports open their result at the end, a copy opens nothing. The last check of the
    // test makes sure that the announced opening took place.
    if (output != "clipboard")
        ui.expectOpenUrl(QFileInfo(file).fileName());
    QVERIFY(run());
    QVERIFY(seen.contains(step));
    const QString written =
        output == "clipboard" ? ui.clipboardMimeData()->text() : QString::fromUtf8(readFileBytes(file));
    QVERIFY(written.contains("Zeile 2999"));
    QVERIFY(ui.verifyAllConsumed());
}

QNADMIN_TEST_MAIN(TestXTwwDbGrid)
#include "tst_xtwwdbgrid.moc"
